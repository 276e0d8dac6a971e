/*
 * Checks an NPC's level or power limit and sends the challenge request when it is met. A click
 * reads the limit into the fields that Passes and Send use later, then either judges the player's
 * own values at once or asks for the captain's data. In the second case the click ends there, and
 * OnGetOtherUserInfo finishes the work when the answer arrives.
 */
#include "battle/boss/NpcChallengeSend.h"

#include "model/Team.h"
#include "protocol/common/NDCAccount.h"
#include "model/User.h"
#include "net/ClientNetManager.h"
#include "net/NetDataControllerManager.h"
#include "protocol/PbID.h"
#include "protocol/battle/battle_requests.pb.h"
#include "protocol/common/account.pb.h"
#include "protocol/ids/TaskIds.h"
#include "tables/NpcTables.h"
#include "tables/RewardTables.h"
#include "ui/windows/WindowManager.h"

namespace {
constexpr float kTipSeconds = 2;
}  // namespace

bool NpcChallengeSend::ReadLimit(int32_t npcId) {
  _npcId = npcId;
  const auto challenge = Config::NpcChallenge::GetNpcChallengeData(npcId);
  const auto limit = challenge ? Config::GameLimitItem::GetItem(challenge->limit_id) : nullptr;
  // The first condition of the row is the one read, and it needs two numbers: the kind and the
  // value to reach.
  if (!limit || limit->limit_condit.empty() || limit->limit_condit[0].size() < 2) return false;
  _condition = limit->limit_condit[0][0];
  _value = limit->limit_condit[0][1];
  _tips = limit->limit_tips;
  // Only a level or power limit can be checked; any other sends nothing.
  return _condition == kLevelCondition || _condition == kPowerCondition;
}

void NpcChallengeSend::OnClickChallenge(int32_t npcId) {
  const auto& me = Model::User::Me;
  if (!me || !ReadLimit(npcId)) return;
  const auto& team = me->m_TeamInfoData;
  const bool inTeam = team && team->TeamID != 0;
  // On a power limit even the captain asks for the record; on a level limit the captain falls
  // through and is judged by the own level.
  const bool captainCounts = inTeam && (_condition == kPowerCondition || team->CaptainID != me->ID);
  if (captainCounts) {
    auto* account = NetDataControllerManager::Singleton().GetModel<NDCAccount>();
    if (!account) return;
    Pb::GetOtherUserInfo ask;
    ask.set_id(team->CaptainID);
    account->GetOtherUserInfo(ask);
    return;
  }
  if (Passes(me->Lv(), me->SuperPower)) Send();
}

void NpcChallengeSend::OnGetOtherUserInfo(int32_t npcId, const Pb::GetOtherUserInfo_Response& answer) {
  captain_power = answer.user().power();
  // Read again, because a click on another NPC may have replaced the fields since the question
  // went out.
  if (!ReadLimit(npcId)) return;
  if (Passes(answer.user().lv(), answer.user().power())) Send();
}

bool NpcChallengeSend::Passes(int64_t level, int64_t power) {
  const int64_t have = _condition == kLevelCondition ? level : power;
  // Reaching the value is enough: with a limit of 50, 50 passes and 49 gets the tip.
  if (have >= _value) return true;
  if (auto windows = WindowManager::Instance()) windows->ShowTip(_tips, kTipSeconds);
  return false;
}

void NpcChallengeSend::Send() {
  Pb::NpcChallenge msg;
  msg.set_npcid(_npcId);
  ClientNetManager::SendPB(ClientType::Game, PbID::Message::NpcChallengeRequest, msg);
}
