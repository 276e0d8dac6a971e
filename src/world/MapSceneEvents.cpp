// The map scene's event handlers besides units and weather: the clearing
// around a battle, server cutscenes and narration, dungeon waves and gears,
// collect actions, the ship timetable and the rescue transfer.
#include <cmath>
#include <string>

#include "actors/CharacterManager.h"
#include "boot/main/Main.h"
#include "boot/update/UILoading.h"
#include "engine/core/Routine.h"
#include "engine/system/DateTime.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "net/NetDataController.h"
#include "net/PacketDecode.h"
#include "protocol/ExtendPB.h"
#include "protocol/PbID.h"
#include "protocol/common/account.pb.h"
#include "protocol/ids/CampIds.h"
#include "protocol/ids/CommonIds.h"
#include "protocol/ids/MapIds.h"
#include "protocol/map/MapNestedDecode.h"
#include "qz/Logger.h"
#include "tables/ConstantTables.h"
#include "tables/MapTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "model/User.h"
#include "world/MapRoom.h"
#include "world/MapScene.h"
#include "world/MapTravelSite.h"
#include "world/TriggerManager.h"

namespace {

using Packet = MapScene::Packet;
// Seconds a tip stays up: refusals reported through NetDataController get the longer time, the
// scene's own notices the shorter one.
constexpr float kErrorTipSeconds = 5;
constexpr float kTipSeconds = 2;

// Copies an engine vector field by field into the protocol's own vector type, as the requests
// below carry positions in that form.
Pb::Vector3 ToPb(engine::Vector3 v) {
  Pb::Vector3 out;
  out.set_x(v.x);
  out.set_y(v.y);
  out.set_z(v.z);
  return out;
}

// Seconds of the rescue cool-down still to wait (negative: none).
double RescueRemaining(const Model::User& me) {
  // Without a constants row the cool-down counts as 0, so the result is just the negated elapsed
  // time. With a cool-down of 600 and a last transfer 100 seconds ago, 500 is returned; after 650
  // seconds it is -50.
  const auto row = Config::GameConstant::GetItemDefault();
  const double cd = row ? row->help_transfer_cd : 0;
  const double elapsed =
      (Main::ServerDateTimeUTC() - engine::DateTime::FromUnixTimeSeconds(me.LastHelpTransferTime)).TotalSeconds();
  return cd - elapsed;
}

// The cast cuts the fraction off, so 12.7 seconds left are shown as 12.
void TipRescueCoolDown(const Model::User& me) {
  templateparts::Tip(Localization::StrFormat("-300343", static_cast<int64_t>(RescueRemaining(me))), kTipSeconds, false);
}

}  // namespace

// --- The clearing around a battle ---

void MapScene::CutTreesForBattle(engine::Vector3 center) {
  // Without world services there is nothing to hide, and the clearing is left as it was.
  if (world) clearing.Cut(*world, center);
}

// Needs no check of world: the clearing itself knows what it has hidden.
void MapScene::ShowTreesHided() { clearing.Restore(); }

// --- Dramas and narration ---

void MapScene::OnDramaStart(const Packet& packet) {
  // An undecodable message ends the handler here, and so in the other handlers of this file;
  // DecodeOrLog has then left nothing to act on.
  const auto msg = Net::DecodeOrLog<Pb::DramaInfo>(packet, "OnDramaStart");
  if (!msg) return;
  Qz::Logger::LogFormat("服务器通知播放剧情：{0}", msg->id());
  if (!UILoading::isShow) {
    TriggerManager::TriggerDrama(msg->id());
    return;
  }
  // The last drama of a loading wins; it plays once the window is gone.
  if (waitDrama == 0) waitDramaRoutine = StartRoutine(WaitLoadingForDrama());
  // Must come after the test above, which uses 0 to mean that no routine is waiting. If dramas 7
  // and 9 arrive during one loading, 7 starts the routine, 9 only overwrites the number, and 9 is
  // played.
  waitDrama = msg->id();
}

// Polls the loading window ten times a second and reads waitDrama only once it is gone, which is
// what lets a later notice replace an earlier one.
engine::Routine MapScene::WaitLoadingForDrama() {
  while (UILoading::isShow) co_await engine::WaitForSeconds(0.1f);
  const int32_t id = waitDrama;
  // Cleared before the drama is triggered, so that a notice arriving from then on finds 0 and can
  // start a routine of its own.
  waitDrama = 0;
  if (id != 0) TriggerManager::TriggerDrama(id);
}

void MapScene::OnTalkStart(const Packet& packet) {
  // A refusal carries an error code instead of a usable body, so it is reported and dropped before
  // decoding.
  if (NetDataController::Refused(packet, kErrorTipSeconds)) return;
  const auto msg = Net::DecodeOrLog<Pb::DramaTalk_Start_Notify>(packet, "OnTalkStart");
  if (!msg) return;
  Qz::Logger::LogFormat("播放旁白对话：{0}", msg->talkid());
  WindowManager* manager = WindowManager::Instance().get();
  if (!manager) return;
  // A talk while another narration or a task reward is up is dropped.
  if (!manager->GetNormalUI("NarrationTalk") || !manager->GetNormalUI("TaskReward") || windowcreating) return;
  // Raised before the window is requested and held until its open callback runs, so a second talk
  // arriving in between does not create a second window.
  windowcreating = true;
  auto info = manager->CreateWindow(BundlePath::commonui, MainWinFile::NarrationTalk, "WinNarrationTalk");
  // The window may finish opening after the scene has been destroyed. The callback therefore holds
  // a Ref and checks it, where a plain this pointer could dangle.
  engine::Ref<MapScene> self(this);
  info->SetParam(std::any(msg->talkid()))
      .SetShowCoverBack(false)
      .SetOpenWindowCallBack(WindowManager::Winopencallback([self](MainWin*) {
        if (MapScene* scene = self.get()) scene->windowcreating = false;
      }));
  info->Open();
  // Refused or ignored at once: no callback will clear the flag.
  if (!info->IsListed()) windowcreating = false;
}

// --- Dungeon waves and gears ---

void MapScene::OnFBNextWave(const Packet& packet) {
  auto msg = Net::DecodeOrLog<Pb::Map_NextWave_Notify>(packet, "OnFBNextWave");
  if (!msg) return;
  // The tip appears for the first notice and whenever the wave number changes; a repeat of the
  // same wave only refreshes the stored data. The comparison has to precede the assignment below,
  // which replaces the old wave and moves msg away.
  if (!monsterWaveInfo || monsterWaveInfo->wave() != msg->wave())
    templateparts::Tip(Localization::StrFormat("-300342", msg->wave()), kTipSeconds, false);
  // A new object is made for each notice instead of overwriting the old one, so a listener that
  // kept the earlier pointer still sees unchanged data.
  monsterWaveInfo = std::make_shared<Pb::Map_NextWave_Notify>(std::move(*msg));
  Messenger::Broadcast(GlobalEvent_Type::副本_波次进度, monsterWaveInfo);
}

// One notice can carry several gears; each is broadcast separately as id and state, and nothing is
// stored in the scene.
void MapScene::OnFBGearDataChanged(const Packet& packet) {
  const auto msg = Net::DecodeOrLog<Pb::Map_FbGearDataChanged_Notify>(packet, "OnFBGearDataChanged");
  if (!msg) return;
  for (const auto& [gear, state] : msg->geardata()) Messenger::Broadcast(kGearChangedEvent, gear, state);
}

// --- Collect actions ---

void MapScene::SendUserCollectActionData(int32_t type, const Pb::Map_CollectActionData& actionData) {
  Player* me = CharacterManager::Singleton().myCharacter.get();
  // The user is required here because its ID goes into the message, and the actor because its
  // position does. If either or the connection is missing, the action is dropped without a tip.
  if (!mapClient || !me || !Model::User::Me) return;
  Pb::Unit_BroadcastAction action;
  action.set_type(type);
  action.set_id(Model::User::Me->ID);
  *action.mutable_pos() = ToPb(me->gameObject()->position());
  // The action's details travel as serialized bytes inside the general broadcast message, so the
  // receiver needs the type to know how to parse them.
  action.set_data(actionData.SerializeAsString());
  mapClient->SendPacket(Net::NetPacket::NewPBPacket(PbID::Message::MapRoleBroadcastAction, action));
}

// Differs from SendUserCollectActionData in that the id sent is the NPC's, not the user's, and in
// the message number. The position is still that of the own actor.
void MapScene::SendUserCollectCampTransDrop(int32_t type, const Pb::Map_CollectCampTransDrop& actionData) {
  Player* me = CharacterManager::Singleton().myCharacter.get();
  if (!mapClient || !me) return;
  Pb::Unit_BroadcastAction action;
  action.set_type(type);
  action.set_id(actionData.npcid());
  *action.mutable_pos() = ToPb(me->gameObject()->position());
  action.set_data(actionData.SerializeAsString());
  mapClient->SendPacket(Net::NetPacket::NewPBPacket(PbID::Message::MapCollectionTransDrop, action));
}

void MapScene::SendUserCancelCollectCampDrop() {
  if (!mapClient) return;
  const Pb::CancelCampTransDropCollection cancel;
  mapClient->SendPacket(Net::NetPacket::NewPBPacket(PbID::Message::CampTransDropCollectionCancel, cancel));
}

// --- Ships ---

void MapScene::SendGetShipInfo() {
  if (!mapClient || !CharacterManager::Singleton().myCharacter.get() || !IsGlobalMap()) return;
  // The request has no body. Its answer arrives in OnGetShipInfosResponse.
  mapClient->SendPacket(Net::NetPacket::NewPBPacket(PbID::Message::MapGetShipInfos, nullptr));
}

void MapScene::OnGetShipInfosResponse(const Packet& packet) {
  if (NetDataController::Refused(packet, kErrorTipSeconds)) return;
  const auto msg = Net::DecodeOrLog<Pb::Map_GetShipInfos_Response>(packet, "OnGetShipInfosResponse");
  if (!msg) return;
  // A quay the answer leaves out keeps its time.
  for (const auto& [ship, time] : msg->shiptimes()) mapShipTimes[ship] = time;
  // Sent after the times are stored, so a listener that reads mapShipTimes finds them updated. The
  // message itself holds just the ships of this answer.
  Messenger::Broadcast(kShipInfosEvent, *msg);
}

void MapScene::OnUserShipStateChangedNotify(const Packet& packet) {
  if (NetDataController::Refused(packet, kErrorTipSeconds)) return;
  const auto msg = Net::DecodeOrLog<Pb::Map_UserShipStateChanged_Notify>(packet, "OnUserShipStateChangedNotify");
  if (!msg) return;
  if (Model::User::Me) Model::User::Me->RefreshSailingData(*msg);
}

// --- Rescue ---

void MapScene::SendHelpTransfer() {
  if (!mapConfig || mapConfig->BornPos.size() < 2) {
    templateparts::Tip("-300451", kTipSeconds);
    return;
  }
  const auto& born = mapConfig->BornPos;
  // A birth position has either two numbers, x and z, or three. {10, 20} becomes (10, 0, 20),
  // while {10, 5, 20} is taken as it stands.
  const engine::Vector3 bornPos{born[0], born.size() > 2 ? born[1] : 0, born[born.size() > 2 ? 2 : 1]};
  if (Player* me = CharacterManager::Singleton().myCharacter.get(); me && me->RoomID > 0) {
    if (MapTravelSite* site = MapTravelSite::Of(this))
      if (MapRoom* room = site->GetMapRoom(me->RoomID)) room->ToBornPos();
    // The room is left before the cool-down is looked at, so this also happens when the transfer
    // is then refused.
    me->RoomID = 0;
  }
  const Model::User* user = Model::User::Me.get();
  if (!user) return;
  // Exactly 0 seconds left still counts as waiting; the request goes out only once the result is
  // negative.
  if (RescueRemaining(*user) >= 0) {
    TipRescueCoolDown(*user);
    return;
  }
  // The transfer is asked of the game server, not the map server, so it does not depend on the map
  // connection.
  if (!gameClient) return;
  Pb::HelpTransferRequest request;
  *request.mutable_pos() = ToPb(bornPos);
  *request.mutable_dir() = ToPb({0, 0, 1});
  gameClient->SendPacket(Net::NetPacket::NewPBPacket(PbID::Message::UserHelpTransfer, request));
}

void MapScene::OnHelpTransferResponse(const Packet& packet) {
  const uint32_t code = packet->errcode();
  if (code != 0) Qz::Logger::LogFormat("救援错误码：{0}", code);
  // The cool-down refusal is the one error whose body is still read, because it brings the time
  // that the tip needs.
  if (code != 0 && code != kHelpTransferCoolDown) return;
  const auto msg = Net::DecodeOrLog<Pb::HelpTransferResponse>(packet, "OnHelpTransferResponse");
  if (!msg || !Model::User::Me) return;
  // Stored before the tip, as TipRescueCoolDown works out the remaining seconds from this field.
  Model::User::Me->LastHelpTransferTime = msg->nexthelptransfertime();
  if (code == kHelpTransferCoolDown) TipRescueCoolDown(*Model::User::Me);
}
