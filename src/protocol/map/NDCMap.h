#pragma once
// NDCMap: the map controller (NDCType 27). It takes the game server's map
// entry (100101) and hands it to the map-scene manager, passes battle
// starts (100003) to the current map scene or holds the last one until a
// scene exists, and keeps the city-occupation tables (10318) that the map,
// its NPCs and the challenge-club windows read in place.
//
// The map scenes live above this library: it reaches them through Hooks,
// which the map-scene manager installs at start-up (MapSceneManager::
// Register). Without them a map entry is logged and dropped.
//
// Threads: main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "net/CommandInfo.h"
#include "net/NetDataController.h"
#include "protocol/common/user_base_info.pb.h"
#include "protocol/map/map.pb.h"
#include "ui/windows/WindowRecordFwd.h"

class NDCMap : public NetDataController {
 public:
  using Packet = std::shared_ptr<Net::NetPacket>;

  struct Hooks {
    // MapSceneManager.GotoMap.
    static inline std::function<void(const Pb::Map_Enter&, Winopencallback)> gotoMap;
    // Whether a map scene exists now.
    static inline std::function<bool()> hasMapScene;
    // MapScene.OnCreateBattle on the current map scene.
    static inline std::function<void(const Packet&)> createBattle;
    static void Reset() {
      gotoMap = nullptr;
      hasMapScene = nullptr;
      createBattle = nullptr;
    }
  };

  std::vector<CommandInfo> commands;
  // The one held battle start (undecoded), or none.
  Packet createBattlePacket;
  std::unordered_map<int32_t, int64_t> cityFamilyIds;
  std::unordered_map<int64_t, Pb::UserBaseInfo> familyLeaders;

  void OnUserEnterMap(const Packet& packet);
  void OnCreateBattle(const Packet& packet);
  void OnCityOccInfo(const Packet& packet);

  // Closes the login, notice and role-creation windows (the window-open
  // callback handed to every map entry).
  void OnMapWindowOpen(MainWin* win);

  static void Register();

 protected:
  void Start() override;
  void OnDestroy() override;
};
