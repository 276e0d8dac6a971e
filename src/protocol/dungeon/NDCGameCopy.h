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

#include "engine/core/MessageKey.h"
#include "net/CommandInfo.h"
#include "model/Chat.h"
#include "net/NetDataController.h"
#include "protocol/dungeon/dungeon.pb.h"
#include "protocol/dungeon/dungeon_records.pb.h"

namespace Pb {
class Map_Closed_Notify;
}

class NDCGameCopy : public NetDataController {
 public:
  // The views it updates, each with the answer or notice it carries.
  static constexpr engine::MessageKey<Pb::Fb_Enter_Response> kRecOnFb_Enter_Response{"RecOnFb_Enter_Response"};
  static constexpr engine::MessageKey<Pb::Fb_Exit_Response> kRecFb_Exit_Response{"RecFb_Exit_Response"};
  static constexpr engine::MessageKey<Pb::Fb_Finished_Notify> kRecFb_Finished_Notify{"RecFb_Finished_Notify"};
  static constexpr engine::MessageKey<Pb::Fb_RecordChanged_Notify> kRecFb_RecordChanged_Notify{
      "RecFb_RecordChanged_Notify"};
  static constexpr engine::MessageKey<Pb::Fb_TakeFirstReward_Response> kRecFb_TakeFirstReward_Response{
      "RecFb_TakeFirstReward_Response"};
  static constexpr engine::MessageKey<Pb::Fb_Take3StarReward_Response> kRecFb_Take3StarReward_Response{
      "RecFb_Take3StarReward_Response"};
  static constexpr engine::MessageKey<Pb::Fb_Sweep_Response> kRecFb_Sweep_Response{"RecFb_Sweep_Response"};
  static constexpr engine::MessageKey<Pb::FieldBattle_Finished_Notify> kRecFieldBattle_Finished_Notify{
      "RecFieldBattle_Finished_Notify"};
  static constexpr engine::MessageKey<Pb::Fb_CountRefreshed_Notify> kRecFb_CountRefreshed_Notify{
      "RecFb_CountRefreshed_Notify"};
  static constexpr engine::MessageKey<Pb::Fb_ProcessChanged_Notify> kRecFb_ProcessChanged_Notify{
      "RecFb_ProcessChanged_Notify"};
  static constexpr engine::MessageKey<Pb::Fb_ResetProcess_Response> kOnRecFb_ResetProcess_Response{
      "OnRecFb_ResetProcess_Response"};
  static constexpr engine::MessageKey<Pb::Fb_GetFbProcess_Response> kOnRecFb_GetFbProcess_Response{
      "OnRecFb_GetFbProcess_Response"};
  static constexpr engine::MessageKey<Pb::Map_Closed_Notify> kMapClosedNotify{"MapClosedNotify"};
  static constexpr engine::MessageKey<Pb::Fb_BattleFinished_Notify> kRevFbBattleFinishedNotify{
      "RevFbBattleFinishedNotify"};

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
