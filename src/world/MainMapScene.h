#pragma once
// MainMapScene: the map-scene component MapSceneManager creates for every
// map. It adds the start routine that builds the map over several frames
// after the scene has loaded (HUD windows, NPCs, dungeon-entry volumes, bus
// stations, the dropped-prop holder, transfer gates, rooms), ending with the
// map-server connection. The quality level it applies on the way starts the
// terrain meshes, which are built beside the rest of the entry and after it
// (the entry does not wait for them); the joystick forwarding, the background music, the
// battle-reward notices of the game server and the occlusion set-up of the
// static scenery.
//
// The start routine begins before the component's first frame update;
// Inited gates the frame step until the map-server connect begins.
//
// Threads: main thread only.

#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "engine/core/SceneObject.h"
#include "world/MapScene.h"
#include "world/MapBusStation.h"
#include "tables/NpcTables.h"

class NDCMap;

namespace Config {
struct CopyData;
struct TeleportData;
}  // namespace Config

class MainMapScene : public MapScene {
 public:
  // Battle kinds of the reward tips.
  static constexpr int kFieldBattle = 2;
  static constexpr int kFBBattle = 4;

  engine::Ref<NDCMap> ndcMap;
  std::vector<engine::Ref<BusStationTrigger>> busStations;
  engine::Ref<engine::SceneObject> GameCopyTriggerHolder;
  engine::Ref<engine::SceneObject> BusStationTriggerHolder;
  engine::Ref<engine::SceneObject> DropOutPropGroup;
  bool familyBattleInited = false;
  engine::Ref<engine::SceneObject> familyBattleHolder;
  // The fort circles and the rebirth circles; the first stands for all.
  std::vector<engine::Ref<engine::SceneObject>> familyBattleCircles;

  // NPC condition types: task complete, task not complete, task not held,
  // no held task of the plot, the sky clock's hour outside every window of
  // the row ([6, start1, end1, start2, end2, ...], inclusive hours).
  static constexpr int32_t kTaskComplete = 1;
  static constexpr int32_t kTaskNotComplete = 2;
  static constexpr int32_t kTaskNotHeld = 3;
  static constexpr int32_t kPlotNotHeld = 4;
  static constexpr int32_t kOutsideHours = 6;
  // Condition type -> the NPC rows with a row of that type (each once).
  std::map<int32_t, std::vector<Config::Ptr<Config::NPCData>>> conditionNpcs;

  static void Register();

  void PlayBgMusic(const std::string& musicname) override;
  void OnUnitMoveControl(engine::Vector3 moveVec) override;
  void OnUintMoveStop() override;

  // Battle rewards of the game server. The error code is not looked at
  // here (the dungeon controller tips it): the body is acted on as sent.
  void OnFieldBattleReward(const Packet& packet);
  void OnFBBattleReward(const Packet& packet);
  void OnFBReward(const Packet& packet);

  // Map objects.
  void CreatGameCopyTrigger(const Config::CopyData& CD);
  void CreatBusStationTrigger(std::shared_ptr<Config::TeleportData> _teleportData);
  void CreateBusShipStation();
  void CleanAllBus();
  BusStationTrigger* GetBusStationByID(int id);
  void SetTriggerIsExitByBusStationID(int id, bool flag);
  // The station nearest to the own actor; none without stations.
  BusStationTrigger* GetNearBusStation();
  void CreatDropOutPropGroup();
  engine::SceneObject* GetDropOutPropGroup() const { return DropOutPropGroup.get(); }
  void CreateMapTransferGate(engine::Vector3 pos, engine::Vector3 desPos, bool hasEndDir, engine::Vector3 endDir,
                             bool oneWay);
  void OnGuildBattleUpdate();
  void CheckFamilyBattleCircles();

  // --- NPC conditions ---
  // True for a row without conditions; else files the row and answers
  // CheckCondition. Without a player record yet it answers true and applies
  // the real answer to the NPC once the record exists.
  bool CheckNpcCondition(const Config::Ptr<Config::NPCData>& npcData);
  void AddConditionNpc(const Config::Ptr<Config::NPCData>& npcData);
  bool CheckCondition(const Config::NPCData& npcData);
  static bool CheckMeetCondition(const Config::Array<int32_t>& conditions);
  static bool HourInWindows(const Config::Array<int32_t>& row, int32_t hour);
  // Re-evaluation: a met NPC is created if missing and shown, a failing one
  // is removed.
  void OnTaskChange();
  void OnHourChange();
  void DoNpcBaseCondition(const Config::NPCData& npc);

 protected:
  void OnCreate() override;
  void Start() override;
  void OnMapDestroy() override;

  engine::Routine StartRoutineSteps();
  engine::Routine AddIOClod();
  engine::Routine OpenWindow(std::string bundle, std::string file, std::string type, int layer, std::any param);
  void CreateNpcs();
  void SubscribeConditionChanges();
  void UnsubscribeConditionChanges();
  engine::Routine WaitUserForConditions();
  engine::Routine LoadFamilyBattleObjects();

 private:
  std::vector<int32_t> npcsAwaitingUser;
  engine::RoutineHandle waitUserRoutine;
  engine::Ref<engine::Component> hourSky_;
};
