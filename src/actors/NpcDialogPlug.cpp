#include "actors/NpcDialogPlug.h"

#include "actors/ActorWorld.h"
#include "actors/Npc.h"
#include "model/User.h"
#include "net/ClientNetManager.h"
#include "protocol/PbID.h"
#include "protocol/boss/boss.pb.h"
#include "protocol/map/map_feature.pb.h"
#include "tables/ConstantTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/MessageBox.h"

namespace {
int32_t PlayerLv() { return Model::User::Me ? Model::User::Me->Lv() : 0; }

void Tip(const std::string& text) {
  if (auto wm = WindowManager::Instance()) wm->ShowTip(text, 3, false, false);
}

// The unlock level of an entry, or none when the entry has no row.
std::optional<int32_t> UnlockLevel(int32_t entry) {
  auto row = Config::UnlockPreviewData::GetUnlockPreview(entry);
  if (!row) return std::nullopt;
  return row->unlock_limt;
}

void SendBoss(PbID::Message id, const NPC& npc) {
  Pb::CommonBoss_AttackBoss attack;
  Pb::CommonBoss_EnterMap enter;
  google::protobuf::Message* message = &attack;
  if (id == PbID::Message::CommonBossEnterMap) message = &enter;
  enter.set_bosstype(static_cast<int32_t>(npc.npc_BossType));
  enter.set_bossid(npc.bossid);
  attack.set_bosstype(static_cast<int32_t>(npc.npc_BossType));
  attack.set_bossid(npc.bossid);
  ClientNetManager::SendPB(ClientType::Game, id, *message);
}
}  // namespace

void NpcDialogPlug::GoToBattle() {
  NPC* owner = npc.get();
  auto& world = ActorWorld::Get();
  if (!owner || !world.HasMapScene() || world.IsInBattle()) return;
  auto wm = WindowManager::Instance();
  if (owner->HasTheShopType(NPC::NpcShopType::club)) {
    const int32_t level = UnlockLevel(13).value_or(0);
    if (PlayerLv() < level) {
      Tip(Localization::StrFormat("-300341", level));
    } else if (wm) {
      if (auto info = wm->CreateWindow("challengeclub_ui", "ClubEmblem", "WinClubEmblem"))
        info->SetParam(std::any(int32_t{1})).Open();
    }
    return;
  }
  const char* text = nullptr;
  void (NpcDialogPlug::*action)() = nullptr;
  switch (owner->npc_type) {
    case 3: text = "-400405"; action = &NpcDialogPlug::EnterFbScene; break;
    case 5:
    case 7:
      if (NpcHooks::bossPenaltyActive && NpcHooks::bossPenaltyActive(owner->npc_type)) {
        Tip(Localization::GetString("-300340").value_or("-300340"));
        return;
      }
      text = "-400406";
      action = owner->npc_type == 5 ? &NpcDialogPlug::AttackNpcWorldBoss : &NpcDialogPlug::AttackNpcClubBoss;
      break;
    case 10: text = "-400406"; action = &NpcDialogPlug::AttackNpcFamilyBoss; break;
    case 13: text = "-1005963"; action = &NpcDialogPlug::AttackNpcPyrats; break;
    default: return;
  }
  if (!wm) return;
  MessageBox* box = wm->ShowMessageBox(std::string(), Localization::GetString(text).value_or(text),
                                       MessageBox::ButtonType::MB_OKCANCEL);
  if (box) box->SetButtonMessage(MessageBox::IDOK, Dialog::ClickCallback(this, action));
}

void NpcDialogPlug::EnterFbScene() {
  NPC* owner = npc.get();
  if (!owner) return;
  if (auto level = UnlockLevel(10); level && PlayerLv() < *level) {
    Tip(Localization::StrFormat("-300341", *level));
    return;
  }
  owner->npc_BossType = NPC::BossType::CommonBossRoomType_WorldBoss;
  SendBoss(PbID::Message::CommonBossEnterMap, *owner);
}

void NpcDialogPlug::AttackNpcWorldBoss() {
  if (NPC* owner = npc.get()) {
    owner->npc_BossType = NPC::BossType::CommonBossRoomType_WorldBoss;
    SendBoss(PbID::Message::CommonBossAttackBoss, *owner);
  }
}

void NpcDialogPlug::AttackNpcClubBoss() {
  if (NPC* owner = npc.get()) {
    owner->npc_BossType = NPC::BossType::CommonBossRoomType_RoadHall;
    SendBoss(PbID::Message::CommonBossAttackBoss, *owner);
  }
}

void NpcDialogPlug::AttackNpcFamilyBoss() {
  if (NPC* owner = npc.get()) {
    owner->npc_BossType = NPC::BossType::CommonBossRoomType_GuildHall;
    SendBoss(PbID::Message::CommonBossAttackBoss, *owner);
  }
}

void NpcDialogPlug::AttackNpcPyrats() {
  NPC* owner = npc.get();
  if (!owner) return;
  Pb::Map_PyratsAttackMonster attack;
  attack.set_gamenpcid(owner->gamenpc_id);
  ClientNetManager::SendPB(ClientType::Map, PbID::Message::MapPyratsAttackMine, attack);
}
