#pragma once
// NDCGameCopy: the dungeon controller (NDCType 12). It sends the dungeon
// requests of the dungeon windows on the game connection, receives the
// dungeon answers and notices (80001 to 80013) and the map server's closing
// notice of a dungeon map (1010210), keeps the player's dungeon model
// (Model::User::Me->m_CopyUserData) current for progress, record and run
// count changes, and hands every decoded message to the views registered
// under its view name. A non-zero error code is shown as a 3 s tip of the
// code; the model and the views are then left alone.
//
// The result pop-ups are the map scene's (its own handlers of 80003, 80008
// and 80010); this controller decides nothing about outcomes.
//
// The model is dropped at logout, so a later login (of this or another
// role) starts from its own enter-game record.
//
// Threads: main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "net/CommandInfo.h"
#include "model/Chat.h"
#include "net/NetDataController.h"
#include "protocol/dungeon/dungeon.pb.h"
#include "protocol/dungeon/dungeon_records.pb.h"

class NDCGameCopy : public NetDataController {
 public:
  using Packet = std::shared_ptr<Net::NetPacket>;

  std::vector<CommandInfo> commands;

  // --- Requests (game connection) ---
  void Fb_Enter(const Pb::Fb_Enter& request);
  void Fb_Exit(const Pb::Fb_Exit& request);
  void Fb_TakeFirstReward(const Pb::Fb_TakeFirstReward& request);
  void Fb_Take3StarReward(const Pb::Fb_Take3StarReward& request);
  void Fb_Sweep(const Pb::Fb_Sweep& request);
  void Fb_ResetProcess(const Pb::Fb_ResetProcess& request);
  void Fb_GetFbProcess(const Pb::Fb_GetFbProcess& request);

  // --- Handlers ---
  void OnFb_Enter_Response(const Packet& packet);
  void OnFb_Exit_Response(const Packet& packet);
  void OnFb_Finished_Notify(const Packet& packet);
  void OnFb_RecordChanged_Notify(const Packet& packet);
  void OnFb_TakeFirstReward_Response(const Packet& packet);
  void OnFb_Take3StarReward_Response(const Packet& packet);
  void OnFb_Sweep_Response(const Packet& packet);
  void OnFieldBattle_Finished_Notify(const Packet& packet);
  void OnFb_CountRefreshed_Notify(const Packet& packet);
  void OnFb_ProcessChanged_Notify(const Packet& packet);
  void OnFb_ResetProcess_Response(const Packet& packet);
  void OnFb_GetFbProcess_Response(const Packet& packet);
  void MapClosedNotify(const Packet& packet);
  void RevFbBattleFinishedNotify(const Packet& packet);

  void OnRoleLogout() override;

  // The record of a system chat line about a won battle's settlement, on
  // `attachments`; sends nothing.
  static Model::Chat::CreateChatData CreateSystrmChatData(std::vector<Model::Chat::CreateChatAttachSaveData> attachments);

  // The preference key of the once-per-role tutorial statistic.
  static std::string StatKey(int64_t roleId);

  static NDCGameCopy* Instance();
  static void Register();

 protected:
  void Start() override;
  void OnDestroy() override;
};
