#include "model/Hangup.h"

namespace Model {

void HangUpReward::FormPB(const Pb::HangUpReward* message) {
  if (!message) return;
  userExp = message->userexp();
  petExp = message->petexp();
  reward.clear();
  for (const auto& [id, count] : message->awards()) reward[id] = count;
  if (userExp > 0) reward[kUserExpKey] = userExp;
  if (petExp > 0) reward[kPetExpKey] = petExp;
}

void HangupData::FromPB(const Pb::HangupData* message) {
  if (!message) return;
  hangUpTime = message->hanguptime();
  freeCount = message->freecount();
  PayCount = message->paycount();
  HangupSettingData.FromPB(message->has_hangupsetting() ? &message->hangupsetting() : nullptr);
  reward.FormPB(message->has_reward() ? &message->reward() : nullptr);
  currentHangupPos = message->currenthanguppos();
  capturepetHangPos = message->capturepethangpos();
  cost_balls.clear();
  for (const auto& [ball, spent] : message->costballs()) cost_balls[static_cast<int32_t>(ball)] = spent;
  captureOpen = message->captureopen();
  activedPos.assign(message->activedpos().begin(), message->activedpos().end());
}

}  // namespace Model
