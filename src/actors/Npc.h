#pragma once
// NPC: the actor of every non-player figure on a map (quest givers,
// shopkeepers, function buildings, bosses and their mirrors, dungeon
// monsters, chests, vehicles, camp guards). It is made from a row of the NPC
// table (a table NPC, keyed by its positive row id) or from the map server's
// NPC record on top of its row (a server NPC, keyed by the registry's
// MapNpcKey of the map NPC id). It loads its model from a bundle, stays on
// the ground, speaks and plays idle actions, walks or flies when told, shows
// warning and attack marks around dungeon monsters and switches its per-frame
// work and plug-ins off when the player is far. Further behaviour lives in
// its plug-ins (NpcPlug.h), found by exact class.
//
// Ownership: a component on the NPC's scene object; plug-ins are components
// on the same object and are held here by Ref.
// Threads: main thread only.

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "actors/Character.h"
#include "engine/core/RoutineFwd.h"
#include "net/EventKey.h"
#include "net/MessengerListener.h"
#include "engine/assets/Asset.h"
#include "engine/ui/EventInterfaces.h"
#include "tables/BossTables.h"
#include "tables/NpcTables.h"

namespace engine {
class Animator;
class BaseEventData;
}  // namespace engine
namespace Pb {
class WorldMap_NpcData;
class NpcCommonBossData;
class PyratsMineExdata;
}  // namespace Pb

class NPC;
class NpcPlug;
class NpcTaskPlug;
class NpcDialogPlug;
class NpcChallange;
class NpcMovePlug;

// Where the NPC actor hands over to the parts built above it: the camp
// fight and the HUD's boss pages. (The boss controllers take their records
// by the named call NPC::kSetBossData.)
struct NpcHooks {
  // NDCCampFight.CheckCampNpcBeated(npc) when the controller exists.
  // Installed by the camp fight controller once it is built.
  static inline std::function<void(NPC&)> checkCampNpcBeated;
  // Whether the HUD's world boss (kind 5) or club boss (kind 7) plug window
  // still counts a penalty (minutes or seconds above 0). Stays a hook: the
  // boss pages (WinWorldBoss, which installs it) lie above the actors, and
  // a named call does not answer.
  static inline std::function<bool(int32_t kind)> bossPenaltyActive;
  static void Reset() {
    bossPenaltyActive = nullptr;
    checkCampNpcBeated = nullptr;
  }
};

// The treasure data of a treasure NPC (the message's model id goes to the
// NPC's body, not into the record).
struct PyratsMineExdata {
  int64_t userId = 0;
  int64_t removeTime = 0;
  std::string npcName;
  int32_t eventId = 0;
};

class NPC : public Character, public engine::IPointerClickHandler {
 public:
  // The NPC's model was made, or taken down; the NPC left the map.
  static constexpr EventKey<NPC*> kModelCreatedEvent{"NpcModelCreateComplate"};
  static constexpr EventKey<NPC*> kModelDestroyedEvent{"NpcModelDestory"};
  static constexpr EventKey<NPC*> kDestroyedEvent{"NpcDestory"};
  // The NPC says a line over its head.
  static constexpr EventKey<NPC*> kSpeakEvent{"MapNpcSpeak"};
  // The named call by which a boss controller (NDCWorldBoss, NDCClubBoss)
  // takes the boss record of its NPC kinds as its bossData.
  static constexpr const char* kSetBossData = "SetBossData";
  enum class NpcShopType : int32_t {
    NULL_ = 0, arena = 1, running = 2, security = 3, Appraisal = 4, Gashapon = 5, talk = 6, shop = 7, rank = 8,
    mail = 9, club = 10, Open = 11, Challange = 12, AirDropExchange = 13, BusStation = 14, Quay = 15,
    Pepsihouse = 16, Battle = 17, GOFight = 18, Experience = 19, prestige = 20, Guard = 21, transfer = 22,
    transport = 23, Domestication = 24, FamilyTask = 25, FamilyShow = 26, PersonalChallengeClub = 27,
    NationalChallengeClub = 28, ClubEmblem = 29, CampExchange = 30, BeReborn = 31, Duel = 32, ToRob = 33,
    LightHouse = 34, COUNT = 100,
  };
  enum class BossType : int32_t {
    CommonBossRoomType_None = 0, CommonBossRoomType_WorldBoss = 1, CommonBossRoomType_RoadHall = 2,
    CommonBossRoomType_GuildHall = 3,
  };

  NPC() { type = CharacterType::Npc; }

  int32_t bossid = 0;
  bool hasShield = false;
  int32_t tesk_id = 0;
  int64_t gamenpc_id = 0;
  std::string npc_name;
  std::string Title;
  int32_t Title_colour = 0;
  int32_t npc_type = 0;
  BossType npc_BossType = BossType::CommonBossRoomType_None;
  std::vector<NpcShopType> shop_type;  // empty when the row lists none
  int32_t npc_body = 0;
  int32_t npc_mapid = 0;
  int32_t npc_cityid = 0;
  Config::Array<Config::Array<int32_t>> npc_condition;
  int32_t unit_MoveType = 0;
  Config::Array<Config::Array<float>> unit_MoveType1;
  int32_t unit_speed = 0;
  float unit_warning = 0;
  Config::Ptr<Config::NPCData> config;
  int32_t npc_talkid = 0;
  engine::Vector3 BeginVect;
  engine::Ref<engine::Animator> anima;
  float TipHight = 0;
  Config::Array<float> position_camera;
  float radius = 0;
  float lastPlayAniTime = 0;
  bool InSight = false;
  std::vector<engine::Ref<NpcPlug>> _plugList;
  std::unique_ptr<PyratsMineExdata> Npc_PyratsMineExdata;
  bool Inautorange = false;
  float FlyTime = 0;
  float NeedFlyTime = 0;
  engine::Vector3 _flyPos;
  engine::Ref<engine::SceneObject> _warnObj;
  engine::Ref<engine::SceneObject> _attackObj;
  engine::Ref<engine::SceneObject> _effGuangQuanObj;
  engine::Ref<engine::SceneObject> _effShieldObj;
  bool IsStopMove = false;
  engine::Ref<NpcTaskPlug> TaskPlugin;
  engine::Ref<NpcDialogPlug> DialogPlugin;
  engine::Ref<NpcChallange> ChallangePlugin;
  engine::Ref<NpcMovePlug> _movePlug;
  engine::RoutineHandle _modelCoroutine;
  bool IsModelLoading = false;
  int32_t Lv = 0;
  float TimeToDestroy = std::numeric_limits<float>::max();
  float DistToPlayer = 0;
  float nextSpeakTime = 0;
  int32_t familyLeaderCity = 0;
  MessengerListener _listener;

  bool _isNeedHide = false;  // IsNeedHide

  // The allNpcs key this NPC was filed under (the registry sets it).
  int64_t registryKey = 0;

  // --- Creation and data ---
  // A new scene object with the NPC, its data and plug-ins (not filed).
  static NPC* CreateNpc(const Config::NPCData& row);
  void InitNpcData(const Config::NPCData& row);
  void InitPlug();
  // `key` is the registry's key of the record's map NPC id.
  void InitServerData(const Pb::WorldMap_NpcData& r, int64_t key);
  void UpdateServerData(const Pb::WorldMap_NpcData& r);

  // --- Model ---
  engine::RoutineHandle LoadModelAsync();
  void LoadModel() { LoadModelAsync(); }
  void DestroyModel();

  // --- Place and movement ---
  void MapBuildingLoadComplate();
  void StopMove();
  void ChangePosition(engine::Vector3 pos, engine::Vector3 dir);
  void RecoverPosition();
  void Move() override;
  void OnUnitMove(const Pb::Map_UnitMove& m) override;
  void OnUnitStop(const Pb::Map_UnitStop& m) override;

  // --- Animation ---
  void PlayAnimation(int32_t action);
  void PlayActionAnimation(int32_t action);

  // --- Activity and visibility ---
  bool CheckScriptActive();
  // The map scene's model loader re-checks far NPCs through this.
  void CheckActivity() { CheckScriptActive(); }
  void EnableAllPlugs();
  void DisableAllPlugs();
  bool IsNeedHide() const { return _isNeedHide; }
  void SetIsNeedHide(bool hide);
  bool LocalAndDynamicActive() const { return npc_type == 1 || npc_type == 2 || npc_type == 14; }

  // --- Queries ---
  bool HasTheShopType(NpcShopType t) const;
  bool IsBuiding() const;
  bool HasTask() const;
  Config::Ptr<Config::RoadHall> GetBossRoadHall() const;
  int32_t GetRoadHallBossCity() const;
  bool IsFamilyLeader() const { return familyLeaderCity != 0; }

  // --- Plug-ins and functions ---
  // The automatic task dialogue of the dialogue plug-in.
  void UpdateNpcDialog();
  // Carries out one function of the NPC: a window, a request, a tip or a
  // battle start; types without a function do nothing.
  void OpenNpcShop(NpcShopType type);
  template <class T>
  T* GetNpcPlug() const;
  template <class T>
  T* AddNpcPlug();

  // Both pointer-click slots (a tap on the NPC's collider through the event
  // system's physics ray, and the base-event form): a battle start when the
  // own player is near.
  void OnPointerClick(engine::PointerEventData& eventData) override;
  void OnPointerClick(engine::BaseEventData* data);

  // Test seam of the map scene's model loader: seconds the model load waits
  // before it starts (negative: it never finishes). 0 in the game.
  float loadSeconds = 0;
  // The registry keys of the NPCs whose model load started, in order
  // (cleared with the registry).
  static inline std::vector<int64_t> loadsStarted;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  bool WantsAgent() const override { return unit_MoveType != 0; }

 private:
  engine::Routine LoadStandard(std::string bundle, std::string asset, float delay);
  engine::Routine LoadFamilyLeader(std::string modelName, float scale, std::vector<int32_t> dresses);
  void OnStandardModel(const std::shared_ptr<engine::Asset>& asset);
  void LoadMarks();
  engine::Routine ToGround();
  engine::Routine PlayIdleAnimation();
  engine::Routine ChangeAnimatorValue();
  bool AnimatorReady() const;
  void ParseExtraData(const Pb::WorldMap_NpcData& r);
  bool CampGuardDead() const;
  engine::Component* LoadHost();
  void UpdateMarks();

  bool speakLocalized_ = false;
};

#include "actors/NpcPlug.h"
#include "actors/NpcDialogPlug.h"

template <class T>
T* NPC::GetNpcPlug() const {
  for (const auto& plug : _plugList) {
    NpcPlug* p = plug.get();
    if (p && typeid(*p) == typeid(T)) return static_cast<T*>(p);
  }
  return nullptr;
}

template <class T>
T* NPC::AddNpcPlug() {
  if (T* known = GetNpcPlug<T>()) return known;
  T* plug = gameObject()->AddComponent<T>();
  _plugList.emplace_back(plug);
  return plug;
}
