/*
 * Carries camp task traffic both ways: static senders put a protobuf request on the game
 * connection, and Start binds one handler to each answer id. An answer goes through Refused first,
 * is decoded where its body is needed, and then reaches the windows through UpdateView under a
 * callback name. The two answers that carry a task record write it into Model::User::Me before the
 * views are told, so a redraw reads the new task. The handlers work only between Start and
 * OnDestroy.
 */
#include "tasks/WinCampTaskStandIn.h"

#include "engine/core/ComponentRegistry.h"
#include "model/Camp.h"
#include "model/User.h"
#include "net/NDCType.h"
#include "net/NetDataControllerManager.h"
#include "net/PacketDecode.h"
#include "protocol/camp/camp.pb.h"
#include "protocol/camp/camp_records.pb.h"
#include "protocol/ids/CampIds.h"
#include "protocol/ids/TaskIds.h"
#include "protocol/task/task.pb.h"
#include "ui/windows/WindowManager.h"

namespace {

// True means the caller must stop. A null packet returns true without a tip, error code 0 returns
// false, and any other code returns true after the tip, which is skipped when there is no window
// manager.
bool Refused(const CampTaskControllerStandIn::Packet& packet) {
  if (!packet || packet->errcode() == 0) return !packet;
  if (WindowManager* manager = WindowManager::Instance().get()) manager->ShowTip(packet->errcode(), 3);
  return true;
}

// Does nothing without a player or camp data, though the callers still notify their views. An
// existing record is refilled in place, so the object keeps its address; only the first answer
// allocates one.
void StoreCampTask(const Pb::UserCampTaskData& record) {
  auto& me = Model::User::Me;
  if (!me || !me->m_CampData) return;
  auto& camp = *me->m_CampData;
  if (camp.CampTaskData)
    camp.CampTaskData->FormPB(record);
  else
    camp.CampTaskData = std::make_unique<Model::UserCampData::UserCampTaskData>(record);
}

}  // namespace

void CampTaskControllerStandIn::Register() {
  if (!engine::ComponentRegistry::Find(kClassName))
    engine::ComponentRegistry::Register<CampTaskControllerStandIn>(kClassName);
}

NetDataController* CampTaskControllerStandIn::Controller() {
  return NetDataControllerManager::Singleton().GetModel(NDCType::NDCCamp);
}

void CampTaskControllerStandIn::SendCampOpenExpTaskPanelReq() {
  ClientNetManager::SendPB(ClientType::Game, PbID::Message::CampOpenExpTaskPanelReq, Pb::Camp_OpenExpTaskPannel_Req());
}

void CampTaskControllerStandIn::SendCampRefreshExpTaskReq() {
  ClientNetManager::SendPB(ClientType::Game, PbID::Message::CampRefreshExpTaskReq, Pb::Camp_RefreshExpTask_Req());
}

void CampTaskControllerStandIn::SendTaskFastCanSubmitCampExpTask() {
  ClientNetManager::SendPB(ClientType::Game, PbID::Message::TaskFastCanSubmitCampExpTask,
                           Pb::Task_FastCanSubmitExpTask());
}

void CampTaskControllerStandIn::SendTaskSubmitCampExpTask(bool isDoubleSubmit) {
  Pb::Task_SubmitCampExpTask_Request request;
  request.set_isdoublesubmit(isDoubleSubmit);
  ClientNetManager::SendPB(ClientType::Game, PbID::Message::TaskSubmitCampExpTask, request);
}

void CampTaskControllerStandIn::Start() {
  NetDataController::Start();
  using Handler = void (CampTaskControllerStandIn::*)(const Packet&);
  // Requests and answers share a message id, so this table uses the same ids as the senders above.
  const std::pair<PbID::MessageId, Handler> table[] = {
      {PbID::Message::CampOpenExpTaskPanelReq, &CampTaskControllerStandIn::OnOpenPanel},
      {PbID::Message::CampRefreshExpTaskReq, &CampTaskControllerStandIn::OnRefresh},
      {PbID::Message::TaskFastCanSubmitCampExpTask, &CampTaskControllerStandIn::OnFastFinish},
      {PbID::Message::TaskSubmitCampExpTask, &CampTaskControllerStandIn::OnSubmit},
  };
  ClientNetManager::AppendCommands(commands_, ClientType::Game, this, table);
  ClientNetManager::RegisterCommands(commands_);
}

// The commands were registered with `this` as target, so they are withdrawn before the base class
// tears down.
void CampTaskControllerStandIn::OnDestroy() {
  ClientNetManager::UnRegisterCommands(commands_);
  NetDataController::OnDestroy();
}

void CampTaskControllerStandIn::OnOpenPanel(const Packet& packet) {
  if (Refused(packet)) return;
  auto decoded = Net::DecodeOrLog<Pb::UserCampTaskData>(packet, "OnCampOpenExpTaskPanel");
  if (!decoded) return;
  StoreCampTask(*decoded);
  UpdateView("OnCampFinishExpTaskNotify");
}

void CampTaskControllerStandIn::OnRefresh(const Packet& packet) {
  if (Refused(packet)) return;
  auto decoded = Net::DecodeOrLog<Pb::UserCampTaskData>(packet, "OnCampRefreshExpTaskReq");
  if (!decoded) return;
  StoreCampTask(*decoded);
  UpdateView("OnCampRefreshExpTaskReq");
}

// Nothing is decoded or stored here; the views learn only that the request succeeded.
void CampTaskControllerStandIn::OnFastFinish(const Packet& packet) {
  if (Refused(packet)) return;
  UpdateView("OnCampFastFinishExpTask");
}

// The stored camp task stays untouched. The decoded answer is moved into a shared pointer, the
// form the window's handler takes.
void CampTaskControllerStandIn::OnSubmit(const Packet& packet) {
  if (Refused(packet)) return;
  auto decoded = Net::DecodeOrLog<Pb::Task_SubmitCampExpTask_Response>(packet, "OnTaskSubmitCampExpTask");
  if (!decoded) return;
  UpdateView("OnTaskSubmitCampExpTask", std::make_shared<Pb::Task_SubmitCampExpTask_Response>(std::move(*decoded)));
}
