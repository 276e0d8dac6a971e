/*
 * Carries the camp requests to the server and brings the answers back into the player's camp model
 * and the windows. A handler first decodes its packet, then updates the model where the message
 * bears on it, and last sends the message on as a view, so receivers find the model already
 * changed. Opening the task panel is the exception: it opens a window and sends no view. The camp
 * data lives in the player object and not in this controller, so it is looked up again for each
 * packet and may be absent.
 */
#include "protocol/camp/NDCCamp.h"

#include <string>
#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "model/Camp.h"
#include "model/User.h"
#include "net/ClientNetManager.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "net/NetDataControllerManager.h"
#include "net/PacketDecode.h"
#include "protocol/camp/camp.pb.h"
#include "protocol/camp/camp_records.pb.h"
#include "protocol/common/NDCBag.h"
#include "protocol/common/player_notices.pb.h"
#include "protocol/common/test.pb.h"
#include "protocol/ids/CampIds.h"
#include "protocol/ids/MapIds.h"
#include "protocol/ids/TaskIds.h"
#include "protocol/map/map_feature.pb.h"
#include "protocol/task/task.pb.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowManager.h"

namespace {

namespace M = PbID::Message;

// Common entry of the packet handlers. It returns null both for a refused packet, whose tip is
// shown here, and for a body that does not decode. Callers must return on null before they touch
// the model or send a view.
template <class T>
std::shared_ptr<T> Decode(const NDCCamp::Packet& pkt, const char* handler) {
  if (NetDataController::Refused(pkt, NDCCamp::kErrorTipSeconds)) return nullptr;
  auto decoded = Net::DecodeOrLog<T>(pkt, handler);
  if (!decoded) return nullptr;
  // The decoded message is moved, not copied, into the shared pointer. The handler reads it and
  // then passes the same object to the view, so it should not be altered after that.
  return std::make_shared<T>(std::move(*decoded));
}

// Finds the camp data of the current player, or logs a warning with the handler's name and returns
// null when there is no player or no camp data. The pointer is borrowed from the player, so use it
// within the handler and don't store it.
Model::UserCampData* MyCamp(const char* handler) {
  Model::UserCampData* camp = Model::User::Me ? Model::User::Me->m_CampData.get() : nullptr;
  if (!camp) Qz::Logger::LogWarning(Qz::Format("{0}: 没有阵营数据", handler));
  return camp;
}

// The escort notices all carry the whole new escort record.
template <class T>
void RefreshTransport(const T& message, const char* handler) {
  // Without camp data only the model update is skipped. The calling handler still sends its view,
  // so windows hear of the change either way.
  Model::UserCampData* camp = MyCamp(handler);
  if (!camp) return;
  // An unset protobuf field reads as a default record, so without this test a message that lacks
  // the escort record would overwrite the current one with empty values.
  if (!message.has_taskinfo()) {
    Qz::Logger::LogWarning(Qz::Format("{0}: 没有运镖数据", handler));
    return;
  }
  camp->RefreshCampTransportData(message.taskinfo());
}

// Turns protobuf key and value entries into plain pairs for the reward hook. Nothing is merged or
// sorted: entries (5, 10) and (5, 3) stay two pairs, and an empty input gives an empty list.
template <class Entries>
std::vector<std::pair<int32_t, int64_t>> Items(const Entries& entries) {
  std::vector<std::pair<int32_t, int64_t>> items;
  for (const auto& entry : entries) items.emplace_back(entry.key(), entry.value());
  return items;
}

void SetReward(const std::vector<std::pair<int32_t, int64_t>>& items) {
  // The hook is optional. While none is set the items are dropped silently, and the rest of the
  // handler goes on.
  if (NDCBag::Hooks::RewardManager_SetReward) NDCBag::Hooks::RewardManager_SetReward(items);
}

// Sends on the game connection. SendCampTransRobbery is the one request that must not go through
// here.
void Send(PbID::MessageId id, const google::protobuf::Message& request) {
  ClientNetManager::SendPB(ClientType::Game, id, request);
}

}  // namespace

void NDCCamp::Register() { engine::ComponentRegistry::Register<NDCCamp>("NDCCamp"); }

NDCCamp* NDCCamp::Instance() { return NetDataControllerManager::Singleton().GetModel<NDCCamp>(); }

void NDCCamp::Start() {
  NetDataController::Start();
  // The social panel's robbery button reaches the controller by this name.
  Receive(kSendCampTransRobbery, &NDCCamp::SendCampTransRobbery);
  using Handler = void (NDCCamp::*)(const Packet&);
  // The table binds each id to its handler, all on the game connection. A new camp answer needs a
  // line here as well as its handler. The ids ending in Req serve both ways: the request goes out
  // and its answer comes in under the same one.
  const std::pair<PbID::MessageId, Handler> game[] = {
      {M::CampJoined, &NDCCamp::OnCampJoinedNotify},
      {M::CampTransInfo, &NDCCamp::OnCampTransInfoResponse},
      {M::CampTransAppect, &NDCCamp::OnCampTransAppectResponse},
      {M::CampTransRefresh, &NDCCamp::OnCampTransRefreshNotify},
      {M::CampTransCommit, &NDCCamp::OnCampTransCommitNotify},
      {M::CampTransAbort, &NDCCamp::OnCampTransAbortNotify},
      {M::CampTransRobFinished, &NDCCamp::OnCampTransRobFinishedNotify},
      {M::CampSaveCampConvert, &NDCCamp::OnSaveCampConvertResponse},
      {M::CampStoreExchangeReq, &NDCCamp::OnStoreExchangeResponse},
      {M::CampTransCollectionResult, &NDCCamp::OnCampTransCollectionResult},
      {M::CampRefreshExpTaskReq, &NDCCamp::OnCampRefreshExpTaskReq},
      {M::CampOpenExpTaskPanelReq, &NDCCamp::OnCampOpenExpTaskPanelReq},
      {M::CampFinishExpTaskNotify, &NDCCamp::OnCampFinishExpTaskNotify},
      {M::TaskFastCanSubmitCampExpTask, &NDCCamp::OnTaskFastCanSubmitCampExpTask},
      {M::TaskSubmitCampExpTask, &NDCCamp::OnTaskSubmitCampExpTask},
      {M::CampAddPrestigeNotify, &NDCCamp::OnCampAddPrestigeNotify},
      {M::CampPetExchange, &NDCCamp::OnCampPetExchange},
      {M::CampPetSell, &NDCCamp::OnCampPetSell},
  };
  ClientNetManager::AppendCommands(_campCommandsList, ClientType::Game, this, game);
  // Registers the whole list at once, so the table has to be appended first. OnDestroy hands the
  // same list back to unregister it.
  ClientNetManager::RegisterCommands(_campCommandsList);
}

void NDCCamp::OnDestroy() {
  NetDataController::OnDestroy();
  ClientNetManager::UnRegisterCommands(_campCommandsList);
}

// --- Requests ---

void NDCCamp::SendCampJoined(const Pb::Test_JoinCamp& request) { Send(M::CampJoined, request); }

void NDCCamp::SendGetCampTransInfo() { Send(M::CampTransInfo, Pb::Camp_TransInfoReq()); }
void NDCCamp::SendCampTransAppect() { Send(M::CampTransAppect, Pb::Camp_TransAppectReq()); }
void NDCCamp::SendCampTransRefresh() { Send(M::CampTransRefresh, Pb::Camp_TransRefreshReq()); }
void NDCCamp::SendCampTransCommit(const Pb::Camp_TransCommitReq& request) { Send(M::CampTransCommit, request); }
void NDCCamp::SendCampTransAbort() { Send(M::CampTransAbort, Pb::Camp_TransAbortReq()); }

// Robbery is asked of the map server, so it bypasses Send and names the map connection itself.
// Start has no handler for this id; the robbery messages handled here come in under other ids, on
// the game connection.
void NDCCamp::SendCampTransRobbery(const Pb::Map_CampTransRobReq& request) {
  ClientNetManager::SendPB(ClientType::Map, M::MapCampTransRob, request);
}

void NDCCamp::SendSaveCampConvert(const Pb::Camp_ExchangeSave_Request& request) {
  Send(M::CampSaveCampConvert, request);
}
void NDCCamp::SendStoreExchange() { Send(M::CampStoreExchangeReq, Pb::Camp_Exchange_Request()); }
void NDCCamp::SendCampRefreshExpTaskReq() { Send(M::CampRefreshExpTaskReq, Pb::Camp_RefreshExpTask_Req()); }
void NDCCamp::SendCampOpenExpTaskPanelReq() { Send(M::CampOpenExpTaskPanelReq, Pb::Camp_OpenExpTaskPannel_Req()); }
void NDCCamp::SendTaskFastCanSubmitCampExpTask() {
  Send(M::TaskFastCanSubmitCampExpTask, Pb::Task_FastCanSubmitExpTask());
}
void NDCCamp::SendTaskSubmitCampExpTask(const Pb::Task_SubmitCampExpTask_Request& request) {
  Send(M::TaskSubmitCampExpTask, request);
}
void NDCCamp::SendCampPetExchange(const Pb::CampPetExChange_Req& request) { Send(M::CampPetExchange, request); }
void NDCCamp::SendCampPetSell(const Pb::CampPetSell_Req& request) { Send(M::CampPetSell, request); }

// --- Handlers ---

void NDCCamp::OnCampJoinedNotify(const Packet& pkt) {
  auto notify = Decode<Pb::Camp_Joined_Notify>(pkt, "OnCampJoinedNotify");
  if (!notify) return;
  // With no player loaded the model step is skipped, but the view below is still sent.
  if (Model::User* me = Model::User::Me.get()) {
    // Existing camp data is refreshed in place, so pointers to it stay valid when the notice comes
    // again. The object is created only for a player who has none yet.
    if (me->m_CampData)
      me->m_CampData->RefreshCampData(notify->campdata());
    else
      me->m_CampData = std::make_shared<Model::UserCampData>(notify->campdata());
  }
  UpdateView(kCampJoined, notify);
}

// Unlike the four escort handlers that follow, this one leaves the model alone: the escort
// information reaches windows only through the view.
void NDCCamp::OnCampTransInfoResponse(const Packet& pkt) {
  auto response = Decode<Pb::Camp_TransInfo_Notify>(pkt, "OnCampTransInfoResponse");
  if (!response) return;
  UpdateView(kCampTransInfo, response);
}

void NDCCamp::OnCampTransAppectResponse(const Packet& pkt) {
  auto response = Decode<Pb::Camp_TransAppect_Notify>(pkt, "OnCampTransAppectResponse");
  if (!response) return;
  // The model is refreshed before the view goes out, so a window that reads the escort from the
  // model while handling the view sees the new record. The refresh, commit and abort handlers keep
  // the same order.
  RefreshTransport(*response, "OnCampTransAppectResponse");
  UpdateView(kCampTransAppect, response);
}

void NDCCamp::OnCampTransRefreshNotify(const Packet& pkt) {
  auto notify = Decode<Pb::Camp_TransRefresh_Notify>(pkt, "OnCampTransRefreshNotify");
  if (!notify) return;
  RefreshTransport(*notify, "OnCampTransRefreshNotify");
  UpdateView(kCampTransRefresh, notify);
}

void NDCCamp::OnCampTransCommitNotify(const Packet& pkt) {
  auto notify = Decode<Pb::Camp_TransCommit_Notify>(pkt, "OnCampTransCommitNotify");
  if (!notify) return;
  RefreshTransport(*notify, "OnCampTransCommitNotify");
  UpdateView(kCampTransCommitNotify, notify);
}

void NDCCamp::OnCampTransAbortNotify(const Packet& pkt) {
  auto notify = Decode<Pb::Camp_TransAbort_Notify>(pkt, "OnCampTransAbortNotify");
  if (!notify) return;
  RefreshTransport(*notify, "OnCampTransAbortNotify");
  UpdateView(kCampTransAbort, notify);
}

void NDCCamp::OnCampTransRobFinishedNotify(const Packet& pkt) {
  auto message = Decode<Pb::Camp_TransRobFinish>(pkt, "OnCampTransRobFinishedNotify");
  if (!message) return;
  // A message without robbery data passes null, which tells the model that there is no record.
  // Passing data() unchecked would hand it a default record instead.
  if (Model::UserCampData* camp = MyCamp("OnCampTransRobFinishedNotify"))
    camp->RefreshRobbreyData(message->has_data() ? &message->data() : nullptr);
  UpdateView(kCampTransRobFinished, message);
}

// The collection result is not stored; it is only handed to the windows.
void NDCCamp::OnCampTransCollectionResult(const Packet& pkt) {
  auto message = Decode<Pb::Camp_TransRobCollectionResult>(pkt, "OnCampTransCollectionResult");
  if (!message) return;
  UpdateView(kCampTransCollectionResult, message);
}

void NDCCamp::OnSaveCampConvertResponse(const Packet& pkt) {
  auto response = Decode<Pb::Camp_ExchangeSave_Response>(pkt, "OnSaveCampConvertResponse");
  if (!response) return;
  // The address is that of a field inside the response, so it is never null, even when the server
  // left the field empty. Missing camp data skips this step only.
  if (Model::UserCampData* camp = MyCamp("OnSaveCampConvertResponse")) camp->SetConvertConsumeSave(&response->consume());
  // The reward items are set before the view is sent, so they are in place when a window reacts to
  // it.
  SetReward(Items(response->items()));
  UpdateView(kCampExchangeSaveResponse, response);
}

void NDCCamp::OnStoreExchangeResponse(const Packet& pkt) {
  auto response = Decode<Pb::Camp_Exchange_Response>(pkt, "OnStoreExchangeResponse");
  if (!response) return;
  // The deposits are spent; unlike a deposit, the clearing broadcasts
  // nothing.
  if (Model::UserCampData* camp = MyCamp("OnStoreExchangeResponse")) camp->ConvertConsumeSave.clear();
  SetReward(Items(response->reward()));
  // The tip needs a window manager; without one it is left out and the view is still sent.
  if (WindowManager* windows = WindowManager::Instance().get()) windows->ShowTip(kExchangedText, kExchangedSeconds);
  UpdateView(kCampExchangeResponse, response);
}

void NDCCamp::OnCampRefreshExpTaskReq(const Packet& pkt) {
  auto response = Decode<Pb::Camp_RefreshExpTask_Resp>(pkt, "OnCampRefreshExpTaskReq");
  if (!response) return;
  Model::UserCampData* camp = MyCamp("OnCampRefreshExpTaskReq");
  // Only the task id is changed, in the record that already exists. The two branches keep the log
  // to one warning: MyCamp has already reported missing camp data, so the second branch speaks
  // only when the task record is missing.
  if (camp && camp->CampTaskData)
    camp->CampTaskData->TaskId = response->camptaskid();
  else if (camp)
    Qz::Logger::LogWarning("OnCampRefreshExpTaskReq: 没有阵营任务数据");
  UpdateView(kOnCampRefreshExpTaskReq, response);
}

// The answer itself is what opens the task window, so a refused or unreadable one opens nothing.
void NDCCamp::OnCampOpenExpTaskPanelReq(const Packet& pkt) {
  auto response = Decode<Pb::Camp_OpenExpTaskPannel_Resp>(pkt, "OnCampOpenExpTaskPanelReq");
  if (!response) return;
  Qz::Logger::LogError(Qz::Format("阵营任务id：{0}", response->taskid()));
  Model::UserCampData* camp = MyCamp("OnCampOpenExpTaskPanelReq");
  // The id is stored before the window is created, so the window starts from the task the server
  // just named. With no task record the id is not kept, but the window opens all the same.
  if (camp && camp->CampTaskData)
    camp->CampTaskData->TaskId = response->taskid();
  else if (camp)
    Qz::Logger::LogWarning("OnCampOpenExpTaskPanelReq: 没有阵营任务数据");
  // An open task window stays the one open; the manager ignores a second.
  if (WindowManager* windows = WindowManager::Instance().get())
    windows->CreateWindow(BundlePath::camp_ui, MainWinFile::CampTask, "WinCampTask")
        ->SetLayer(WindowManager::WindowLayer::NormalUI)
        .SetShowCoverBack(true)
        .Open();
}

// The packet body is the task record itself. It replaces the whole object, not just its id, so it
// also works when there was no record before. Don't keep a pointer taken from CampTaskData across
// this notice.
void NDCCamp::OnCampFinishExpTaskNotify(const Packet& pkt) {
  auto record = Decode<Pb::UserCampTaskData>(pkt, "OnCampFinishExpTaskNotify");
  if (!record) return;
  if (Model::UserCampData* camp = MyCamp("OnCampFinishExpTaskNotify"))
    camp->CampTaskData = std::make_unique<Model::UserCampData::UserCampTaskData>(*record);
  UpdateView(kOnCampFinishExpTaskNotify, record);
}

// The answers about submitting a task change nothing in the model; windows act on the view alone.
void NDCCamp::OnTaskFastCanSubmitCampExpTask(const Packet& pkt) {
  auto response = Decode<Pb::Task_FastCanSubmitExpTask_Response>(pkt, "OnTaskFastCanSubmitCampExpTask");
  if (!response) return;
  UpdateView(kOnTaskFastCanSubmitCampExpTask, response);
}

void NDCCamp::OnTaskSubmitCampExpTask(const Packet& pkt) {
  auto response = Decode<Pb::Task_SubmitCampExpTask_Response>(pkt, "OnTaskSubmitCampExpTask");
  if (!response) return;
  UpdateView(kOnTaskSubmitCampExpTask, response);
}

void NDCCamp::OnCampAddPrestigeNotify(const Packet& pkt) {
  auto notify = Decode<Pb::AddPrestige_Notify>(pkt, "OnCampAddPrestigeNotify");
  if (!notify) return;
  // The server sends the whole prestige, not an increment.
  Model::UserCampData* camp = MyCamp("OnCampAddPrestigeNotify");
  // The value is assigned, not added: with 300 stored and a quantity of 500, the result is 500.
  // Adding would count the earlier prestige twice.
  if (camp && camp->PrestigueData)
    camp->PrestigueData->Prestigue = notify->quantity();
  else if (camp)
    Qz::Logger::LogWarning("OnCampAddPrestigeNotify: 没有声望数据");
  UpdateView(kCampAddPrestigeNotify, notify);
}

// Pet exchange and pet sale answers go to the windows as they are, with no model update and no
// reward step here.
void NDCCamp::OnCampPetExchange(const Packet& pkt) {
  auto response = Decode<Pb::CampPetExChange_Resp>(pkt, "OnCampPetExchange");
  if (!response) return;
  UpdateView(kOnCampPetExchange, response);
}

void NDCCamp::OnCampPetSell(const Packet& pkt) {
  auto response = Decode<Pb::CampPetSell_Resp>(pkt, "OnCampPetSell");
  if (!response) return;
  UpdateView(kOnCampPetSell, response);
}
