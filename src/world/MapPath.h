#pragma once
// MapPath: the one entry for auto-pathing. A journey is a request
// (MapPath::PathInfo) made by CreatePath, adjusted by chained setters and
// started by Go. Go decides whether the player mounts first (waiting at most
// 2 s for the mount), whether the destination lies in another city reached
// by bus or ship, whether it lies in a room entered through its gate, and
// whether a request for another map means walking to a copy's entrance or
// leaving the copy the player is in. The walking and flying itself is the
// player's movement controller's (FirstControl), which stops within the
// leg's stop distance and then calls the leg's arrival callback.
//
// Ownership. A request is shared: the caller holds it while it configures
// it; afterwards the callbacks and routines it handed out (the controller's
// arrival callback, a ride's completion callback, the mount wait on the map
// scene's component) keep it alive, and it is dropped with the last of
// them. A later journey replaces the controller's callback, so the earlier
// request silently ends.
//
// Path travel mounts through the player actor, rides through the bus and
// ship transfer, opens the appraisal window by its class name and asks the
// open HUD to leave a dungeon by name (actors/HomeWindow.h). The HUD's
// auto-fight mode and the handbook presentation are reached through
// MapPath::Hooks; an unset hook answers "no".
//
// Threads: main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actors/FirstControl.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/RoutineFwd.h"
#include "tables/Rows.h"

class NPC;
class Player;

namespace Config {
struct CityData;
struct RouteNode;
}  // namespace Config

// The tags painted on the path-finding graph, and tag masks (bit n for tag n).
struct NavigationTags {
  static constexpr int32_t WalkAble = 0;
  static constexpr int32_t NotWalkAble = 1;
  static constexpr int32_t Road = 3;
  static constexpr int32_t HighspeedRoad = 4;
  static constexpr int32_t MudRoad = 5;
  static constexpr int32_t BusLine = 6;
  static constexpr int32_t ShipLine = 7;
  static constexpr int32_t Water = 13;

  static constexpr int32_t MaskAll = -1;
  static constexpr int32_t MaskWalkAble = 1;
  static constexpr int32_t MaskNotWalkAble = 4;  // not 2: the graph's own numbering
  static constexpr int32_t MaskRoad = 8;
  static constexpr int32_t MaskHighspeedRoad = 16;
  static constexpr int32_t MaskMudRoad = 32;
  static constexpr int32_t MaskBusLine = 64;
  static constexpr int32_t MaskShipLine = 128;
  static constexpr int32_t MaskWater = 8192;
  // What an escort of a camp transport may cross: no bus or ship lines, no water.
  static constexpr int32_t MaskCampTrans = MaskWalkAble | MaskRoad | MaskHighspeedRoad | MaskMudRoad;
};

// One node of a route laid out in a scene.
class RouteNode : public engine::Component {
 public:
  int32_t nodeId = 0;
  int32_t mapId = 0;
  engine::Ref<RouteNode> lastNode;
  engine::Ref<RouteNode> nextNode;
  int32_t lastNodeId = 0;
  int32_t nextNodeId = 0;

  // Takes the row's ids and moves the node's object to the row's place.
  void SetRouteNode(const Config::RouteNode& node);
};

class MapPath {
 public:
  // The cutscene played when the player boards a ship.
  static inline int32_t shipDramaId = 27;

  struct Hooks {
    // The HUD's auto-fight mode is on (WinHome.isClickBeginFight), and its
    // handler that restarts the monster search (WinHome.ClickAutoMeetMonster).
    // Installed by WinHome::Register.
    static inline std::function<bool()> autoFightOn;
    static inline std::function<void()> clickAutoMeetMonster;
    // Clears the new-handbook-entry presentation when it shows. Stays a
    // hook: the announcement (NewIllustrationStage) lies above the map and
    // is neither a window nor a controller; it installs this itself.
    static inline std::function<void()> clearNewIllustration;
    static void Reset();
  };

  class PathInfo : public std::enable_shared_from_this<PathInfo> {
   public:
    engine::Vector3 desPos;
    FirstControl::MoveComplateCallBack callBack;
    engine::RoutineHandle _waitOnLand;
    engine::RoutineHandle _waitRideMount;
    std::vector<int32_t> busShiplist;
    int32_t busShipIndex = 0;
    float _stopDis = 2;
    bool _stopAutoMeet = true;
    int32_t _mapId = 0;
    bool _canFromWater = true;
    bool _canFromStation = true;
    int32_t _roomId = 0;

    PathInfo& SetStopDis(float dis) { _stopDis = dis; return *this; }
    PathInfo& SetStopMeetMonster(bool stop) { _stopAutoMeet = stop; return *this; }
    PathInfo& SetMapId(int32_t id) { _mapId = id; return *this; }
    PathInfo& SetCanFromWater(bool flag) { _canFromWater = flag; return *this; }
    PathInfo& SetCanFromStation(bool flag) { _canFromStation = flag; return *this; }
    PathInfo& SetRoomId(int32_t roomid) { _roomId = roomid; return *this; }

    // Starts the journey and returns at once; failures show as tips or log
    // lines. True when the journey was taken: walking or flying started, the
    // mount wait began, the first leg of a bus or ship route or the walk to
    // a copy's entrance started, or leaving the current copy was asked.
    // False when it was refused (no target, no own actor or scene, a battle,
    // a map it cannot reach, no route).
    bool Go();
    // The boarding points of a start and an end station for a trip between
    // two cities; empty when either city has no station.
    std::vector<engine::Vector3> GetBusOrShipRoute(int32_t startCity, const Config::Ptr<Config::CityData>& endCity) const;

    // False when the journey cannot start from here (see Go).
    bool StartPathFinding();
    void ChooseMoveType(engine::Vector3 pos, FirstControl::MoveComplateCallBack call, float stopDis);
    bool MoveToStartCityBusOrShip();
    void MoveToBusOrShip();
    void MoveToRoomGate();

   private:
    friend class MapPath;
    PathInfo() = default;
    void GoToRoomGate();
    FirstControl::MoveComplateCallBack Then(void (PathInfo::*step)());
    static engine::Routine WaitRideMount(std::shared_ptr<PathInfo> self);
    static engine::Routine WaitOnLand(std::shared_ptr<PathInfo> self);
    engine::Ref<engine::Component> _waitOwner;  // the scene component the mount wait runs on
  };

  static std::shared_ptr<PathInfo> CreatePath(engine::Vector3 pos, FirstControl::MoveComplateCallBack callBack);

  // The test seam of path travel: while recording, Go lists each journey
  // asked for and travels nowhere (a zero destination is still refused);
  // a test fires the arrival itself.
  struct Journey {
    engine::Vector3 point;
    int32_t mapId = 0;
    int32_t roomId = 0;
    float stopDis = 0;
    FirstControl::MoveComplateCallBack callBack;
    void Arrive() const {
      if (callBack) callBack();
    }
  };
  static void StartRecording();
  // Stops recording and forgets the list.
  static void StopRecording();
  static std::vector<Journey>& Recorded();
  // Travels to the NPC of a function kind and opens the function on arrival.
  static void GoToDestinationNPC(int32_t npcShopType);
  // True when the player's state refuses the action of the button `name`
  // (empty for a plain entry) on `npc` (or none).
  static bool CheckRoleState(const std::string& name, const NPC* npc);
  // Asks the map server to put the player at `pos` (on the ground).
  static void Teleport(engine::Vector3 pos);
};
