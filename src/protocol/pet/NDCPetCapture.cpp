/*
 * Keeps the client's picture of a pet capture course and decides whose capture is on stage. Battle
 * notices write the participant states and then tell the capture window; a course start stages one
 * participant, and when the shown one leaves, the stage moves to the next one still present or
 * ends. InCapturePet links these paths: it is set by staging and cleared by CaptureEnd, and a
 * course start that finds it set is handled as a reconnect. Notices on the game connection go to
 * the user's capture history without a view call.
 */
#include "protocol/pet/NDCPetCapture.h"

#include <cmath>
#include <utility>

#include "actors/CharacterManager.h"
#include "actors/FirstControl.h"
#include "actors/Player.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Saturate.h"
#include "model/Camp.h"
#include "model/User.h"
#include "net/Messenger.h"
#include "net/PacketDecode.h"
#include "protocol/PbID.h"
#include "protocol/ids/BattleIds.h"
#include "protocol/ids/PetIds.h"
#include "qz/Logger.h"
#include "qz/Tools.h"
#include "tables/CampTables.h"
#include "tables/PetTables.h"
#include "ui/windows/MainWin.h"
#include "ui/windows/WindowManager.h"

namespace {

namespace M = PbID::Message;

// Null until a role has entered, so callers test it before use.
Model::User* Me() { return Model::User::Me.get(); }

// Looked up anew for every call, since the window may have closed in between; null without a
// manager or an open window.
MainWin* CaptureWindow() {
  WindowManager* manager = WindowManager::Instance().get();
  return manager ? manager->GetWindow(NDCPetCapture::kCaptureWindow) : nullptr;
}

// The own player stops where it stands.
void StopMove() {
  Player* me = CharacterManager::Exists() ? CharacterManager::Singleton().myCharacter.get() : nullptr;
  if (FirstControl* control = me ? me->m_ftControl.get() : nullptr) control->StopMove(true);
}

}  // namespace

void NDCPetCapture::Register() { engine::ComponentRegistry::Register<NDCPetCapture>("NDCPetCapture"); }

void NDCPetCapture::Start() {
  NetDataController::Start();
  using Handler = void (NDCPetCapture::*)(const Packet&);
  // One table for each connection, because AppendCommands binds a whole table to a single client
  // type. Both go into the same command list, which OnDestroy hands back to unregister.
  const std::pair<PbID::MessageId, Handler> battle[] = {
      {M::BattlePetCaptureStart, &NDCPetCapture::OnPetCaptureStart},
      {M::BattlePetCaptureCapture, &NDCPetCapture::OnPetCaptureNotify},
      {M::BattlePetCaptureFinish, &NDCPetCapture::OnCaptureFinish},
      {M::BattlePetCaptureLeave, &NDCPetCapture::OnCaptureLeave},
  };
  const std::pair<PbID::MessageId, Handler> game[] = {
      {M::PetCaptureRecordAdded, &NDCPetCapture::PetCaptureRecordAdd},
      {M::PetCaptureRecordRemoved, &NDCPetCapture::PetCaptureRecordRemove},
      {M::PetCapture, &NDCPetCapture::OnPetCaptureResponse},
      {M::PetCaptureFieldCapChanged, &NDCPetCapture::OnCaptureFieldChange},
  };
  ClientNetManager::AppendCommands(commands, ClientType::Battle, this, battle);
  ClientNetManager::AppendCommands(commands, ClientType::Game, this, game);
  ClientNetManager::RegisterCommands(commands);
  // Fetched once, here. If there is no manager yet, client stays null and SendCapturePetLeave
  // sends nothing.
  if (ClientNetManager* net = ClientNetManager::Instance()) client = net->GetClient(ClientType::Battle);
}

void NDCPetCapture::OnDestroy() {
  NetDataController::OnDestroy();
  ClientNetManager::UnRegisterCommands(commands);
}

// --- Sends ---

void NDCPetCapture::SendCapturePet(int32_t captureType, int32_t actionType, bool autoBuy) {
  // The grade is the client's own word; the server has to bound what it
  // grants for it.
  Pb::PetCapture_Capture msg;
  // Nothing local changes with the send: the throw's count and result arrive with the battle
  // notice, the new rate with the answer to this message.
  msg.set_captype(captureType);
  msg.set_actiontype(actionType);
  msg.set_autobuyitem(autoBuy);
  ClientNetManager::SendPB(ClientType::Game, M::PetCapture, msg);
}

void NDCPetCapture::SendCapturePetLeave() {
  Model::User* me = Me();
  // Sent only while the player's own capture is shown; someone watching another participant sends
  // no leave.
  if (!me || showCaptureUserId != me->ID || !client) return;
  client->SendPacket(Net::NetPacket::NewPBPacket(M::BattlePetCaptureLeave, Pb::Battle_PetCapture_Leave()));
}

// --- The course ---

void NDCPetCapture::PetCaptureStart(const Pb::PetCaptureCourse& capCourse) {
  // Cleared on a reconnect as well, so a participant the new course no longer lists does not
  // linger.
  userCaptureStates.Clear();
  // The course's length is the server's number: the end stays at the
  // clock's bounds however long it is.
  endTime = engine::AddSat(capCourse.endtime(), engine::SaturateCast<int64_t>(std::floor(Qz::Tools::ServerTime())));
  // The course's order is kept, and it decides who is shown when the player has no capture
  // running.
  for (const auto& state : capCourse.userstates()) userCaptureStates.Set(state.userid(), state);
  Model::User* me = Me();
  const int64_t myId = me ? me->ID : 0;
  if (InCapturePet) {
    // A reconnect: the scene stays; a throw the server never counted resets
    // the aim, one whose notice was lost is rebuilt from the new state.
    const Pb::UserPetCaptureState* mine = userCaptureStates.Find(myId);
    // Stays empty when there is no window or no throw is waiting, and the whole comparison below
    // is then skipped.
    PendingThrow pending;
    if (MainWin* window = CaptureWindow()) window->Invoke(kFirstPendingThrow, &pending);
    // Only while the player's own capture shows; a state the course does
    // not list has no count to compare.
    if (pending && mine && showCaptureUserId == myId) {
      const auto [number, ball] = *pending;
      // A throw made at count 2 has number 3. If the server still reports 2, the throw never
      // counted and the aim is reset; if it reports 3, only the notice was lost.
      if (mine->count() < number) {
        if (MainWin* window = CaptureWindow()) window->Invoke(kClearCapUI);
      } else {
        Pb::Battle_PetCapture_Capture_Notify rebuilt;
        rebuilt.set_userid(myId);
        rebuilt.set_captype(ball);
        *rebuilt.mutable_capstate() = *mine;
        rebuilt.set_issuc(mine->issuc());
        // Goes out under the same view name as a real notice, so the window needs no separate path
        // for it. The state itself was already stored with the course above.
        UpdateView(kCaptureResponse, rebuilt);
        Qz::Logger::LogError("重连  OnPetCaptureStart 构建Battle_PetCapture_Capture_Notify");
      }
      // Done in both cases and only after the pending throw was judged; left in place, it would be
      // judged again at the next reconnect.
      if (MainWin* window = CaptureWindow()) window->Invoke(kClearPendingThrows);
    }
    Qz::Logger::LogError("重连 OnPetCaptureStart");
    // Leaves before the stop, the staging and the start event, which belong to a fresh course.
    return;
  }
  StopMove();
  const Pb::UserPetCaptureState* mine = userCaptureStates.Find(myId);
  // The player's own capture goes first; otherwise the first participant who has not left is
  // shown. If everyone has left, nothing is staged and InCapturePet stays false, yet the start
  // event still goes out.
  if (mine && !mine->isleave()) {
    ShowPlayerCapture(myId);
  } else {
    for (const auto& [id, state] : userCaptureStates)
      if (!state.isleave()) {
        ShowPlayerCapture(id);
        break;
      }
  }
  Messenger::Broadcast(kStartEvent);
}

float NDCPetCapture::GetCampAddRate() {
  Model::User* me = Me();
  // A camp id below 1 counts as having no camp.
  if (!me || !me->m_CampData || me->m_CampData->Campid < 1) return 0;
  const Pb::UserPetCaptureState* mine = userCaptureStates.Find(me->ID);
  if (!mine) return 0;
  const auto& camp = *me->m_CampData;
  auto pet = Config::PetData::GetPetData(mine->protoid());
  auto campRow = Config::CampBaseData::GetCampBaseData(camp.Campid);
  // Without prestige data the rank stays null and is handled like a missing table row.
  auto rank = camp.PrestigueData ? Config::CampData::GetCampDataByPrestigue(camp.PrestigueData->Prestigue) : nullptr;
  if (!pet || !campRow || !rank) {
    // Missing rows would log on every throw; once is enough to find them.
    if (!campRowsMissingLogged_)
      Qz::Logger::LogWarning("NDCPetCapture: no pet, camp or prestige row for the camp bonus; none given");
    campRowsMissingLogged_ = true;
    return 0;
  }
  // Only the pet's first type is compared. capture_add holds hundredths of a percent: 250 gives
  // 2.5, and the cast before the division keeps that fraction.
  for (int32_t type : campRow->Camp_depa)
    if (type == pet->pet_depa_1) return static_cast<float>(rank->capture_add) / 100.f;
  return 0;
}

// Serves the first staging and a later switch to another participant alike. The id is stored
// before the broadcast, so a listener that reads showCaptureUserId finds the new one.
void NDCPetCapture::ShowPlayerCapture(int64_t id) {
  showCaptureUserId = id;
  Messenger::Broadcast(kStageEvent, id);
  InCapturePet = true;
}

void NDCPetCapture::CaptureEnd() {
  // Without a staged scene there is nothing to end; the states stay until
  // the next course replaces them.
  if (!InCapturePet) return;
  // Goes out before the states are cleared, so the listeners' teardown can still read them.
  // showCaptureUserId and endTime keep their last values.
  Messenger::Broadcast(kEndEvent);
  InCapturePet = false;
  userCaptureStates.Clear();
}

// --- Handlers ---

void NDCPetCapture::OnPetCaptureStart(const Packet& pkt) {
  auto msg = Net::DecodeOrLog<Pb::Battle_PetCapture_Start_Notify>(pkt, "NDCPetCapture.OnPetCaptureStart");
  if (msg) PetCaptureStart(msg->capcourse());
}

void NDCPetCapture::OnPetCaptureNotify(const Packet& pkt) {
  auto msg = Net::DecodeOrLog<Pb::Battle_PetCapture_Capture_Notify>(pkt, "NDCPetCapture.OnPetCaptureNotify");
  if (!msg) return;
  // Stored first, so a view that looks up the state sees the new one; it also has to come before
  // the message is moved away below.
  userCaptureStates.Set(msg->userid(), msg->capstate());
  UpdateView(kCaptureResponse, std::move(*msg));
}

// Only tells the window. The states and InCapturePet stay as they are until CaptureEnd.
void NDCPetCapture::OnCaptureFinish(const Packet&) { UpdateView(kCaptureFinish); }

void NDCPetCapture::OnCaptureLeave(const Packet& pkt) {
  auto msg = Net::DecodeOrLog<Pb::Battle_PetCapture_Leave_Notify>(pkt, "NDCPetCapture.OnCaptureLeave");
  if (!msg) return;
  // The leaver's new state has to be in place before the search below, which skips participants
  // marked as having left.
  userCaptureStates.Set(msg->userid(), msg->capstate());
  UpdateView(kCapturePlayerLeave, *msg);
  // Someone leaving who is not on stage needs no switch.
  if (msg->userid() != showCaptureUserId) return;
  for (const auto& [id, state] : userCaptureStates)
    if (!state.isleave()) {
      ShowPlayerCapture(id);
      // The message still names the player who left; the one now shown is in showCaptureUserId.
      UpdateView(kShowOtnerPlayerCap, *msg);
      return;
    }
  // Reached when the shown player left and no one else remains.
  CaptureEnd();
}

void NDCPetCapture::OnPetCaptureResponse(const Packet& pkt) {
  // Tested before decoding: a refused throw only tells the window and changes no state.
  if (pkt->errcode() != 0) {
    Qz::Logger::LogError("OnPetCaptureResponse" + std::to_string(pkt->errcode()));
    UpdateView(kCaptureOperationFail);
    return;
  }
  auto msg = Net::DecodeOrLog<Pb::PetCapture_Capture_Response>(pkt, "NDCPetCapture.OnPetCaptureResponse");
  if (msg) UpdateView(kCaptureRateChange, msg->addrate());
}

void NDCPetCapture::PetCaptureRecordAdd(const Packet& pkt) {
  auto msg = Net::DecodeOrLog<Pb::Pet_CaptureRecordAdded_Notify>(pkt, "NDCPetCapture.PetCaptureRecordAdd");
  if (!msg) return;
  if (Model::User* me = Me())
    me->AddCaptureRecord(msg->record());
  else
    Qz::Logger::LogWarning("NDCPetCapture: capture record added before a role entered; dropped");
}

void NDCPetCapture::PetCaptureRecordRemove(const Packet& pkt) {
  auto msg = Net::DecodeOrLog<Pb::Pet_CaptureRecordRemoved_Notify>(pkt, "NDCPetCapture.PetCaptureRecordRemove");
  if (!msg) return;
  Model::User* me = Me();
  if (!me) {
    Qz::Logger::LogWarning("NDCPetCapture: capture records removed before a role entered; dropped");
    return;
  }
  // Removed one by one; an empty list changes nothing.
  for (int32_t id : msg->recordids()) me->RemoveCaptureRecord(id);
}

void NDCPetCapture::OnCaptureFieldChange(const Packet& pkt) {
  auto msg = Net::DecodeOrLog<Pb::Pet_CaptureFieldCapChanged_Notify>(pkt, "NDCPetCapture.OnCaptureFieldChange");
  if (!msg) return;
  if (Model::User* me = Me())
    me->UpdateBattleFieldId(msg->fieldid());
  else
    Qz::Logger::LogWarning("NDCPetCapture: captured field changed before a role entered; dropped");
}
