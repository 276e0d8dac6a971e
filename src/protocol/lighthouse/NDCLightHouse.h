#pragma once
// NDCLightHouse: the light-house controller (NDCType 35). It sends the four
// light-house requests on the game connection and hands each answer by name
// to the windows registered for it (the light-house window, the ranking
// window, the home HUD); it keeps no light-house state. The page answer goes
// out as "GetLightHousePageInfo_Resp" ("Info", not "Data").
//
// An error answer shows its code for 3 s and reaches no view. A refused
// challenge (270010) also shows the light-house window again, which hid
// itself when the challenge started; no battle result will bring it back.
// The id 270015 has no handler.
//
// Threads: main thread only.

#include <memory>
#include <vector>

#include "net/CommandInfo.h"
#include "net/NetDataController.h"

class NDCLightHouse : public NetDataController {
 public:
  using Packet = std::shared_ptr<Net::NetPacket>;
  static constexpr const char* kLightHouseWindow = "WinLightHouse";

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
  void Pass(const Packet& packet, const char* handler, const char* view);
};
