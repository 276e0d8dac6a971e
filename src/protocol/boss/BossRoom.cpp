/*
 * Builds the enter and attack requests from a boss actor through one shared template, and turns a
 * refused enter into a tip chosen by error code and player level.
 */
#include "protocol/boss/BossRoom.h"

#include "actors/Npc.h"
#include "net/ClientNetManager.h"
#include "protocol/PbID.h"
#include "protocol/boss/boss.pb.h"
#include "model/User.h"
#include "protocol/ids/BossIds.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowManager.h"

namespace BossRoom {
namespace {
// Request can be any message with bosstype and bossid setters; the caller must pair it with its
// own id.
template <class Request>
void SendFor(const NPC& boss, PbID::MessageId id) {
  Request msg;
  msg.set_bosstype(static_cast<int32_t>(boss.npc_BossType));
  msg.set_bossid(boss.bossid);
  ClientNetManager::SendPB(ClientType::Game, id, msg);
}
}  // namespace

void SendEnter(const NPC& boss) { SendFor<Pb::CommonBoss_EnterMap>(boss, PbID::Message::CommonBossEnterMap); }

void SendAttack(const NPC& boss) { SendFor<Pb::CommonBoss_AttackBoss>(boss, PbID::Message::CommonBossAttackBoss); }

void TipEnterRefusal(uint32_t code, const char* lowLevelText) {
  const auto& me = Model::User::Me;
  // Code 10002 at level 9 shows lowLevelText; at level 10, or with no player yet, it falls through
  // to the number.
  if (code == kLevelTooLow && me && me->Lv() <= kEnterTextLevel) {
    templateparts::Tip(lowLevelText, kEnterTipSeconds);
    return;
  }
  templateparts::Tip(std::to_string(code), kTipSeconds);
}

}  // namespace BossRoom
