#pragma once
// A stand-in of the camp controller `NDCCamp` (NDCType NDCCamp) for the camp
// experience task window, until the camps bring the real one: registered
// under "NDCCamp" only while no class holds the name. It sends the window's
// four requests (the panel's opening 220013, a refresh 220012, the instant
// finish 70052 and the hand-in 70053) and tells the window's views from the
// answers:
//
// - 220013 and 220012 carry the player's new camp task (Pb::UserCampTaskData),
//   stored in Model::User::Me's camp data; 220013 then tells
//   "OnCampFinishExpTaskNotify" (the window redraws), 220012
//   "OnCampRefreshExpTaskReq" (the window redraws on its next trigger);
// - 70052 tells "OnCampFastFinishExpTask", 70053 "OnTaskSubmitCampExpTask"
//   with its Pb::Task_SubmitCampExpTask_Response.
//
// A refusal shows its error code as a 3 s tip and tells nothing.
//
// Threads: main thread only.

#include <memory>
#include <vector>

#include "net/ClientNetManager.h"
#include "net/NetDataController.h"
#include "protocol/NetPacket.h"

class CampTaskControllerStandIn : public NetDataController {
 public:
  static constexpr const char* kClassName = "NDCCamp";
  using Packet = std::shared_ptr<Net::NetPacket>;

  // Registers the stand-in while no class holds "NDCCamp".
  static void Register();
  // The camp controller the manager made, whatever its class.
  static NetDataController* Controller();

  static void SendCampOpenExpTaskPanelReq();
  static void SendCampRefreshExpTaskReq();
  static void SendTaskFastCanSubmitCampExpTask();
  static void SendTaskSubmitCampExpTask(bool isDoubleSubmit);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnOpenPanel(const Packet& packet);
  void OnRefresh(const Packet& packet);
  void OnFastFinish(const Packet& packet);
  void OnSubmit(const Packet& packet);

  std::vector<CommandInfo> commands_;
};
