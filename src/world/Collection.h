#pragma once
// Collection: a collection point on the map (a plant, an ore, a crate) that
// the player gathers for a gathering task. The task side creates the points
// of a row (CreateCollection(row, count)) and removes them when the task
// ends; the player walks up, taps the hand of WinEnterCollection, dismounts
// if riding and gathers: the character plays the row's animation while the
// progress bar fills for `collection_time`; one second after the bar is full
// Task_GatherItem (70008) goes to the game server and the point either
// refreshes after `time` seconds (`refuerbish` 1) or is removed (0).
//
// States: collectable -> (dismount wait) -> bar (isPause set) -> final step
// (1 s) -> not collectable -> cooldown (refreshing points) -> collectable.
// The stick, path-finding, mounting, a battle and the role's re-entry stop a
// gathering (StopCollectionAct) without a request and leave the point
// collectable.
//
// The points of the map are listed in mapCollections by `collection_id`
// (the character manager's list); a destroyed point leaves its list, and an
// emptied list goes.
//
// Ownership: the component on its own scene object; routines and loads run
// on it and end with it. Threads: main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "engine/core/SceneObject.h"
#include "net/EventKey.h"
#include "ui/windows/HideFlag.h"
#include "net/MessengerListener.h"
#include "tables/MapObjectTables.h"
#include "world/WinEnterButton.h"

class MainWin;
class Player;
class WinChestProcess;
class WinEnterCollection;

class Collection : public engine::Component {
 public:
  // A gathering point was made, or left the scene; a gathering finished.
  static constexpr EventKey<Collection*> kCreatedEvent{"CollectionCreateComplate"};
  static constexpr EventKey<Collection*> kDestroyedEvent{"CollectionDestory"};
  static constexpr EventKey<> kFinishedEvent{"CollectionFinish"};
  static constexpr float kRange = 3;

  Config::Ptr<Config::CollectionData> collection;
  engine::Ref<engine::SceneObject> CollectionFxNormal;
  engine::Ref<engine::SceneObject> CollectionOpen;
  engine::Vector3 BeginVect;
  int32_t collection_id = 0;
  std::string collection_name;
  int32_t task_id = 0;
  int32_t collection_icon = 0;
  std::string collection_model;
  std::string describe;
  int32_t Scenes = 0;
  std::vector<int32_t> copy_main_id;
  std::vector<std::vector<float>> region;
  int32_t time = 0;
  std::string describing;
  int32_t RoomId = 0;
  int32_t refuerbish = 0;
  engine::Vector3 collection_pos;
  engine::Vector3 Name_HUD_POS;
  int32_t SaveID_Index = 0;
  engine::Ref<WinEnterCollection> enterCollection;
  MessengerListener _listener;
  engine::RoutineHandle starCollection;
  engine::RoutineHandle OnCollectionRoutine;
  engine::RoutineHandle CreatFX_Routine;
  engine::RoutineHandle Creat_Routine;
  engine::RoutineHandle WaitRideoff;
  static inline bool isPause = false;
  bool inautorange = false;
  bool isCanCollection = false;
  engine::Ref<WinChestProcess> winChestProcess;

  // The map's points by collection id.
  static inline std::map<int32_t, std::vector<engine::Ref<Collection>>> mapCollections;

  // A new point at entry `index` of the row's `region`.
  static Collection* CreateCollection(const Config::Ptr<Config::CollectionData>& row, int32_t index);
  // The task side's maker (the character manager's CreateCollection(row,
  // count)): fills the row's list up to `count` points from the unused
  // `region` entries, highest index first, broadcasting
  // "CollectionCreateComplate" for each new point.
  static void CreateCollectionsUpTo(const Config::Ptr<Config::CollectionData>& row, int32_t count);

  void Init(const Config::Ptr<Config::CollectionData>& row);
  void InitModel(const Config::Ptr<Config::CollectionData>& row);
  void DestroyCollection();
  void OnCollection();
  void ShowCollection(bool show);
  void StopCollectionAct();
  void StopCollectionAct(bool ignored);
  void StopCollectionAct(Player* player);
  void OpenWinEnterCallBack(MainWin* window);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Routine LoadModel(std::string assetName, engine::Vector3 scale);
  engine::Routine LoadEffect();
  engine::Routine WaitRideOffRun();
  engine::Routine Gathering();
  engine::Routine FinishGathering();
  engine::Routine Cooldown();
  void StartGathering();
  void StopGathering();
  void CloseBar();
  void CloseHeldButton();
  void RecoverCamera();
  engine::RoutineHandle cooldown_;
};

// The hand over the nearest collection point, at (50, 70); hidden while
// `ishide` is set, the point's idle effect is not loaded or an NPC dialogue
// is open. It closes itself once its point is gone.
class WinEnterCollection : public WinEnterButton {
 public:
  static inline HideFlag ishide;
  engine::Ref<Collection> collection;

  void OnInit(std::any param) override;
  void ResetNpcData(Collection* target);
  Collection* Target() const { return collection.get(); }

 protected:
  engine::SceneObject* TargetObject() const override;
  void OnHand() override;
  bool HiddenByClass() const override;
  bool BeforePlacement() override;
};
