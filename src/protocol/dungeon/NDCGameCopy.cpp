/*
 * Sends dungeon requests and routes the answers and notices to the views, updating the player's
 * dungeon model on the way where a message changes records, run count or progress. Handlers that
 * touch no model share PassThrough; the others repeat its steps and put their model change between
 * decoding and the view update. A missing model skips only that change, and the views still get
 * the message. After a logout the handlers run in that state until a new model is set.
 */
#include "protocol/dungeon/NDCGameCopy.h"

#include <utility>

#include "boot/sdk/SDKInterface.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/platform/PlayerPrefs.h"
#include "model/DungeonModel.h"
#include "model/User.h"
#include "net/ClientNetManager.h"
#include "net/NetDataControllerManager.h"
#include "net/PacketDecode.h"
#include "protocol/PbID.h"
#include "protocol/ids/DungeonIds.h"
#include "protocol/ids/MapIds.h"
#include "protocol/map/map.pb.h"
#include "qz/Format.h"
#include "ui/windows/WindowManager.h"

namespace {

namespace M = PbID::Message;

// Null when there is no player or when the player holds no dungeon model, as after OnRoleLogout;
// callers test once for both.
Model::CopyUserData* Dungeons() {
  Model::User* me = Model::User::Me.get();
  return me ? me->m_CopyUserData.get() : nullptr;
}

}  // namespace

void NDCGameCopy::Register() { engine::ComponentRegistry::Register<NDCGameCopy>("NDCGameCopy"); }

NDCGameCopy* NDCGameCopy::Instance() { return NetDataControllerManager::Singleton().GetModel<NDCGameCopy>(); }

// Role 42 gives "Stat_PoBing_42", so roles sharing a device keep separate flags.
std::string NDCGameCopy::StatKey(int64_t roleId) { return Qz::Format("Stat_PoBing_{0}", roleId); }

void NDCGameCopy::Start() {
  NetDataController::Start();
  using Handler = void (NDCGameCopy::*)(const Packet&);
  const std::pair<PbID::MessageId, Handler> game[] = {
      {M::FbEnter, &NDCGameCopy::OnFb_Enter_Response},
      {M::FbExit, &NDCGameCopy::OnFb_Exit_Response},
      {M::FbFinished, &NDCGameCopy::OnFb_Finished_Notify},
      {M::FbRecordChanged, &NDCGameCopy::OnFb_RecordChanged_Notify},
      {M::FbTakeFirstReward, &NDCGameCopy::OnFb_TakeFirstReward_Response},
      {M::FbTake3StarReward, &NDCGameCopy::OnFb_Take3StarReward_Response},
      {M::FbSweep, &NDCGameCopy::OnFb_Sweep_Response},
      {M::FieldBattleFinished, &NDCGameCopy::OnFieldBattle_Finished_Notify},
      {M::FbCountRefreshed, &NDCGameCopy::OnFb_CountRefreshed_Notify},
      {M::FbProcessChanged, &NDCGameCopy::OnFb_ProcessChanged_Notify},
      {M::FbResetProcess, &NDCGameCopy::OnFb_ResetProcess_Response},
      {M::FbGetFbProcess, &NDCGameCopy::OnFb_GetFbProcess_Response},
  };
  const std::pair<PbID::MessageId, Handler> map[] = {{M::MapClosed, &NDCGameCopy::MapClosedNotify}};
  const std::pair<PbID::MessageId, Handler> last[] = {{M::FbBattleFinished, &NDCGameCopy::RevFbBattleFinishedNotify}};
  // The connection is an argument of each call, hence a separate table for the map message. The
  // calls append to one list, which is then registered as a whole.
  ClientNetManager::AppendCommands(commands, ClientType::Game, this, game);
  ClientNetManager::AppendCommands(commands, ClientType::Map, this, map);
  ClientNetManager::AppendCommands(commands, ClientType::Game, this, last);
  ClientNetManager::RegisterCommands(commands);
}

void NDCGameCopy::OnDestroy() {
  NetDataController::OnDestroy();
  // Needs the list as Start left it, since its handlers are bound to this object.
  ClientNetManager::UnRegisterCommands(commands);
}

void NDCGameCopy::OnRoleLogout() {
  // The dungeon model is the role's: another role, or this one logging in
  // again, starts from its own login record (a reconnect without a logout
  // still merges into the model held).
  if (Model::User* me = Model::User::Me.get()) me->m_CopyUserData.reset();
}

// --- Requests ---

void NDCGameCopy::Fb_Enter(const Pb::Fb_Enter& request) { ClientNetManager::SendPB(ClientType::Game, M::FbEnter, request); }
void NDCGameCopy::Fb_Exit(const Pb::Fb_Exit& request) { ClientNetManager::SendPB(ClientType::Game, M::FbExit, request); }
void NDCGameCopy::Fb_TakeFirstReward(const Pb::Fb_TakeFirstReward& request) {
  ClientNetManager::SendPB(ClientType::Game, M::FbTakeFirstReward, request);
}
void NDCGameCopy::Fb_Take3StarReward(const Pb::Fb_Take3StarReward& request) {
  ClientNetManager::SendPB(ClientType::Game, M::FbTake3StarReward, request);
}
// Like the other requests, this leaves the model alone; the new run count arrives with the answer
// in OnFb_Sweep_Response.
void NDCGameCopy::Fb_Sweep(const Pb::Fb_Sweep& request) { ClientNetManager::SendPB(ClientType::Game, M::FbSweep, request); }
void NDCGameCopy::Fb_ResetProcess(const Pb::Fb_ResetProcess& request) {
  ClientNetManager::SendPB(ClientType::Game, M::FbResetProcess, request);
}
void NDCGameCopy::Fb_GetFbProcess(const Pb::Fb_GetFbProcess& request) {
  ClientNetManager::SendPB(ClientType::Game, M::FbGetFbProcess, request);
}

// --- Handlers ---

namespace {

// The common road of the pass-through handlers: error test, decode, view.
template <class T>
void PassThrough(NDCGameCopy& self, const NDCGameCopy::Packet& packet, const engine::MessageKey<T>& view) {
  // A refused packet is neither decoded nor handed on, so views registered under the key see only
  // successful messages.
  if (NetDataController::Refused(packet)) return;
  // The names are literals, so their text ends in a zero.
  auto message = Net::DecodeOrLog<T>(packet, view.name.data());
  // The key's type T fixes both what is decoded and what the view receives, so the two can't drift
  // apart. The message is moved because nothing reads it afterwards.
  if (message) self.UpdateView(view, std::move(*message));
}

}  // namespace

void NDCGameCopy::OnFb_Enter_Response(const Packet& packet) {
  PassThrough(*this, packet, kRecOnFb_Enter_Response);
}

void NDCGameCopy::OnFb_Exit_Response(const Packet& packet) {
  PassThrough(*this, packet, kRecFb_Exit_Response);
}

void NDCGameCopy::OnFb_Finished_Notify(const Packet& packet) {
  // The tutorial statistic comes before the error test: the first finish
  // notice of a role on this device reports it, whatever its code.
  if (const Model::User* me = Model::User::Me.get()) {
    const std::string key = StatKey(me->ID);
    // A key never written reads as 0, which lets the report through; the 1 stored below blocks it
    // for later notices. Without a player there is no role id for the key, so the statistic is
    // skipped while the notice still goes on to the views.
    if (engine::PlayerPrefs::GetInt(key, 0) == 0) {
      SDKInterface::Stat_GameUserCompleteTutorial();
      engine::PlayerPrefs::SetInt(key, 1);
    }
  }
  PassThrough(*this, packet, kRecFb_Finished_Notify);
}

void NDCGameCopy::OnFb_RecordChanged_Notify(const Packet& packet) {
  if (Refused(packet)) return;
  auto notice = Net::DecodeOrLog<Pb::Fb_RecordChanged_Notify>(packet, "OnFb_RecordChanged_Notify");
  if (!notice) return;
  if (Model::CopyUserData* data = Dungeons()) {
    const Pb::FbRecord& record = notice->record();
    // Only a record already held is replaced; a notice for an unknown id adds nothing to the
    // model, though the views still receive it.
    if (auto it = data->copyRecord.find(record.id()); it != data->copyRecord.end())
      it->second = Model::CopyRecord(record);
  }
  // Static, so it runs even when no model is held. It follows the record change so that it works
  // on the new state.
  Model::CopyUserData::UpdateRedPointData();
  // The move must stay last: the record used above is a reference into this notice.
  UpdateView(kRecFb_RecordChanged_Notify, std::move(*notice));
}

void NDCGameCopy::OnFb_TakeFirstReward_Response(const Packet& packet) {
  PassThrough(*this, packet, kRecFb_TakeFirstReward_Response);
}

void NDCGameCopy::OnFb_Take3StarReward_Response(const Packet& packet) {
  PassThrough(*this, packet, kRecFb_Take3StarReward_Response);
}

void NDCGameCopy::OnFb_Sweep_Response(const Packet& packet) {
  if (Refused(packet)) return;
  auto response = Net::DecodeOrLog<Pb::Fb_Sweep_Response>(packet, "OnFb_Sweep_Response");
  if (!response) return;
  // The count is replaced, not added to: if 2 is held and the answer says 3, the result is 3. A
  // repeated answer therefore does no harm.
  if (Model::CopyUserData* data = Dungeons()) data->SingleCopyCount = response->fbcount();
  Model::CopyUserData::UpdateRedPointData();
  UpdateView(kRecFb_Sweep_Response, std::move(*response));
}

void NDCGameCopy::OnFieldBattle_Finished_Notify(const Packet& packet) {
  PassThrough(*this, packet, kRecFieldBattle_Finished_Notify);
}

void NDCGameCopy::OnFb_CountRefreshed_Notify(const Packet& packet) {
  if (Refused(packet)) return;
  auto notice = Net::DecodeOrLog<Pb::Fb_CountRefreshed_Notify>(packet, "OnFb_CountRefreshed_Notify");
  if (!notice) return;
  // Overwrites the same field as a sweep answer does, so whichever message comes later decides the
  // count.
  if (Model::CopyUserData* data = Dungeons()) data->SingleCopyCount = notice->fbcount();
  Model::CopyUserData::UpdateRedPointData();
  UpdateView(kRecFb_CountRefreshed_Notify, std::move(*notice));
}

void NDCGameCopy::OnFb_ProcessChanged_Notify(const Packet& packet) {
  if (Refused(packet)) return;
  auto notice = Net::DecodeOrLog<Pb::Fb_ProcessChanged_Notify>(packet, "OnFb_ProcessChanged_Notify");
  if (!notice) return;
  if (Model::CopyUserData* data = Dungeons()) {
    auto& processes = data->copyProcess;
    // Suppose the notice names dungeon 12. If 12 is held, a process in the notice replaces the
    // entry and a missing one erases it. If 12 is not held, a process is added and a missing one
    // changes nothing.
    if (processes.contains(notice->fbid())) {
      // Presence has to be tested: reading an absent process would give a default one, and the
      // entry would be overwritten with empty progress instead of being erased.
      if (notice->has_process())
        processes.insert_or_assign(notice->fbid(), Model::CopyProcess(notice->process()));
      else
        processes.erase(notice->fbid());
    } else if (notice->has_process()) {
      // Keyed by the process's own id; an entry already there is replaced,
      // never doubled.
      processes.insert_or_assign(notice->process().id(), Model::CopyProcess(notice->process()));
    }
  }
  // Sent in each of these cases, even when the model did not change, and only after the last read
  // of the notice because it is moved from.
  UpdateView(kRecFb_ProcessChanged_Notify, std::move(*notice));
}

// The answer itself does not touch the stored progress; entries of copyProcess change in
// OnFb_ProcessChanged_Notify.
void NDCGameCopy::OnFb_ResetProcess_Response(const Packet& packet) {
  PassThrough(*this, packet, kOnRecFb_ResetProcess_Response);
}

void NDCGameCopy::OnFb_GetFbProcess_Response(const Packet& packet) {
  PassThrough(*this, packet, kOnRecFb_GetFbProcess_Response);
}

// The one handler here bound to the map connection; it only informs the views and keeps the
// dungeon model as it is.
void NDCGameCopy::MapClosedNotify(const Packet& packet) {
  PassThrough(*this, packet, kMapClosedNotify);
}

void NDCGameCopy::RevFbBattleFinishedNotify(const Packet& packet) {
  PassThrough(*this, packet, kRevFbBattleFinishedNotify);
}
