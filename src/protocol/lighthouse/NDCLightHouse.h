#pragma once
// NDCLightHouse: the light-house controller (NDCType 35). It sends the four
// light-house requests on the game connection and hands each answer by name
// to the windows registered for it (the light-house window, the ranking
// window, the home HUD); it keeps no light-house state. The page answer goes
// out as "GetLightHousePageInfo_Resp" ("Info", not "Data").
//
// An error answer shows its code for 3 s and reaches no view. A refused
// challenge (270010) is only that tip: the light-house window, which hid
// itself when the challenge started, stays hidden.
// The id 270015 has no handler.
//
// Threads: main thread only.

#include <memory>
#include <vector>

#include "engine/core/MessageKey.h"
#include "net/CommandInfo.h"
#include "net/NetDataController.h"

namespace Pb {
class GetLightHouseFirstPassInfo_Resp;
class GetLightHousePageData_Resp;
class GetLightHouseRank_Resp;
class OnLIghtHouseBattleFinish;
}  // namespace Pb

class NDCLightHouse : public NetDataController {
 public:
  using Packet = std::shared_ptr<Net::NetPacket>;
  // The views of the four answers, each handed over as a fresh copy.
  static constexpr engine::MessageKey<std::shared_ptr<Pb::GetLightHousePageData_Resp>> kGetLightHousePageInfo_Resp{
      "GetLightHousePageInfo_Resp"};
  static constexpr engine::MessageKey<std::shared_ptr<Pb::GetLightHouseFirstPassInfo_Resp>>
      kGetLightHouseFirstPassInfo_Resp{"GetLightHouseFirstPassInfo_Resp"};
  static constexpr engine::MessageKey<std::shared_ptr<Pb::OnLIghtHouseBattleFinish>> kOnLIghtHouseBattleFinish{
      "OnLIghtHouseBattleFinish"};
  static constexpr engine::MessageKey<std::shared_ptr<Pb::GetLightHouseRank_Resp>> kGetLightHouseRank_Response{
      "GetLightHouseRank_Response"};

  std::vector<CommandInfo> commands;

  void GetLightHousePageData_Req();
  void GetLightHouseFirstPassInfo_Req(int32_t layer);
  void StartChallengeLightHouse();
  void GetLightHouseRank_Req();

  void GetLightHousePageData_Resp(const Packet& packet);
  void GetLightHouseFirstPassInfo_Resp(const Packet& packet);
  void OnLIghtHouseBattleFinish(const Packet& packet);
  void GetLightHouseRank_Resp(const Packet& packet);
  void StartChallengeLightHouse_Req(const Packet& packet);

  static NDCLightHouse* Instance();
  static void Register();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  template <class T>
  void Pass(const Packet& packet, const char* handler, const engine::MessageKey<std::shared_ptr<T>>& view);
};
