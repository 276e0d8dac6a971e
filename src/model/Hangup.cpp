/*
 * Fills the hang-up models from protobuf messages, keeping map entries in the order they had on
 * the wire. HangupData::FromPB passes its nested reward on to HangUpReward::FormPB with a matching
 * WireSpot.
 */
#include "model/Hangup.h"

namespace Model {

namespace {

// These must match the field numbers in the message definitions.
constexpr int kAwardsField = 3;     // of Pb::HangUpReward
constexpr int kRewardField = 5;     // of Pb::HangupData
constexpr int kCostBallsField = 8;  // of Pb::HangupData

}  // namespace

void HangUpReward::FormPB(const Pb::HangUpReward* message, const WireSpot& wire) {
  if (!message) return;
  userExp = message->userexp();
  petExp = message->petexp();
  reward.Clear();
  for (const auto& [id, count] : ExtendPB::InWireOrder(message->awards(), wire, kAwardsField)) reward.Set(id, *count);
  // Experience joins the item awards under its own key, after them, and only when above 0.
  if (userExp > 0) reward.Set(kUserExpKey, userExp);
  if (petExp > 0) reward.Set(kPetExpKey, petExp);
}

void HangupData::FromPB(const Pb::HangupData* message, const WireSpot& wire) {
  if (!message) return;
  hangUpTime = message->hanguptime();
  freeCount = message->freecount();
  PayCount = message->paycount();
  HangupSettingData.FromPB(message->has_hangupsetting() ? &message->hangupsetting() : nullptr);
  // Without a reward in the message, null is passed and the earlier reward stays.
  reward.FormPB(message->has_reward() ? &message->reward() : nullptr, wire.At(kRewardField));
  currentHangupPos = message->currenthanguppos();
  capturepetHangPos = message->capturepethangpos();
  cost_balls.Clear();
  // A protobuf map has no defined iteration order, so the order comes from the wire data.
  for (const auto& [ball, spent] : ExtendPB::InWireOrder(message->costballs(), wire, kCostBallsField))
    cost_balls.Set(static_cast<int32_t>(ball), *spent);
  captureOpen = message->captureopen();
  activedPos.assign(message->activedpos().begin(), message->activedpos().end());
}

}  // namespace Model
