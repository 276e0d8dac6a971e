#pragma once
// The name-plate window: one world-space plate above every player, other
// actor and NPC of the map scene. Plates are cloned from the hidden
// templates inside the window, moved under the world canvas, filled by the
// plate records and recycled: a subject that goes frees its record, and the
// next subject of the same kind reuses a free record before a new clone is
// made. After all frame updates the plates follow their subjects' "HUD"
// anchors (mount seat anchors for riders), face the way the camera looks,
// shrink when closer than 4 units to the follow camera, and every 10th frame
// the nearer plates are drawn over the farther ones.
//
// The group switches (ShowSceneNames, ShowNpcAndPetNames) hide and show the
// live plates of their groups as well as the template groups, so photo mode
// or the evolution effect leave no plate on screen. Closing the window
// destroys every plate it made.
//
// Threads: main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "net/MessengerListener.h"
#include "ui/plates/NamePlates.h"
#include "ui/windows/MainWin.h"

class Character;
class Collection;
class FollowSummon;
class MapPet;
class MapPlayerShow;
class NPC;
class Player;

class WinSceneName : public MainWin {
 public:
  static inline engine::Ref<WinSceneName> Instance;
  static inline const char* const MountTeamPosHUD[6] = {"HUD_0", "HUD_1", "HUD_2", "HUD_3", "HUD_4", "HUD_5"};

  // A role record with the actor it was bound to.
  struct RolePlate {
    std::unique_ptr<NamePlates::RoleNameData> data;
    engine::Ref<Character> actor;
  };
  struct NpcPlate {
    std::unique_ptr<NamePlates::NpcNameData> data;
    engine::Ref<NPC> npc;
  };

  struct CollectionPlate {
    std::unique_ptr<NamePlates::CollectionNameData> data;
    engine::Ref<Collection> point;
  };
  struct SummonPlate {
    std::unique_ptr<NamePlates::FollowSummonNameData> data;
    engine::Ref<FollowSummon> summon;
  };
  struct ShowPlate {
    std::unique_ptr<NamePlates::MapPlayerShowNameData> data;
    engine::Ref<MapPlayerShow> show;
  };
  struct SpeakPlate {
    std::unique_ptr<NamePlates::MapUnitSpeakData> data;
    engine::Ref<MapPet> pet;
  };
  struct GoodPlate {
    std::unique_ptr<NamePlates::RideGoodNameData> data;
    engine::Ref<Player> player;
    engine::Ref<engine::SceneObject> good;
  };

  std::vector<RolePlate> rolenamelist;
  std::vector<NpcPlate> npcnamelist;
  std::vector<CollectionPlate> CollectionNamelist;
  std::vector<SummonPlate> playerFollowlist;
  std::vector<ShowPlate> mapPlayerShowlist;
  std::vector<SpeakPlate> mapMonsterSpeaklist;
  std::vector<GoodPlate> rideGoodNamelist;
  NamePlates::RoleNameData* myRole = nullptr;
  // The records placed in the current frame.
  std::vector<WorldUIObject*> allUIObjs;
  engine::Vector3 mainCameraPos;
  engine::Vector3 mainCameraForward;

  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;

  void CreateRoleName(Character* actor);
  // Players announce themselves and their name changes as players.
  void PlayerNameChanged(Player* player);
  void DestoryRoleName(Character* actor);
  void RoleNameChanged(Character* actor);
  void CreateNpcName(NPC* npc);
  void DestoryNpcName(NPC* npc);
  void ShowMapNpcSpeak(NPC* npc);

  void CreatCollectionName(Collection* point);
  // Frees the plate of the first live point with the same collection id at
  // exactly the same place.
  void DestoryCollectionName(Collection* point);

  // Team logos above the captain's plate (captain id): a logo is loaded only
  // into an empty holder, and one arriving after the holder was filled is
  // dropped.
  void CreateTeamLogo(int64_t captainId);
  void ChangeTeamLogo(int64_t captainId);
  void ClearTeamLogo(int64_t captainId);
  void RoleScoreChange(Player* player);
  void RoleNameColorChanged(Player* player);

  void FollowSummonCreate(FollowSummon* summon);
  void FollowSummonDestory(FollowSummon* summon);
  void CreatePlayerShowName(MapPlayerShow* show);
  void PlayerShowDestory(MapPlayerShow* show);
  void CreateMapUnitSpeaking(MapPet* pet);
  void CreateRideGoodName(Player* player, engine::SceneObject* good);
  // A map pet of that battle field is saying something.
  bool IsBattleFieldSpeaking(int32_t fieldId) const;
  // The monster-area marker on the own plate.
  void EnterMonsterArea();
  void LeaveMonsterArea();
  // The blood bar (camp and family battles) and the rising "+value".
  void RoleNameBloodChanged(Player* player, float value);
  void RoleNameBloodValueChanged(Player* player, int32_t value);

  void ShowSceneNames(bool isShow);
  void ShowNpcAndPetNames(bool isShow);
  void SetNameUIPos(WorldUIObject& nameData, engine::Vector3 pos);

  // The remaining time of a mine as the NPC plate shows it: "1:02:05",
  // "1:00:05", "10:05", "05".
  static std::string CountdownText(int64_t seconds);

 private:
  engine::SceneObject* roleTemplate_ = nullptr;
  engine::SceneObject* npcTemplate_ = nullptr;
  engine::SceneObject* collectionTemplate_ = nullptr;
  engine::SceneObject* summonTemplate_ = nullptr;
  engine::SceneObject* showTemplate_ = nullptr;
  engine::SceneObject* speakTemplate_ = nullptr;
  engine::SceneObject* goodTemplate_ = nullptr;
  bool rolesShown_ = true;
  bool npcsShown_ = true;
  MessengerListener _listener;

  engine::SceneObject* ClonePlate(engine::SceneObject* templ, const char* group, bool roleScale);
  void PlaceRoles(bool inBattle, bool showPlayer);
  void PlaceNpcs(bool inBattle);
  void PlaceCollections(bool inBattle);
  void PlaceOthers(bool inBattle);
  RolePlate* CaptainPlate(int64_t captainId, bool inUseOnly);
  void LoadTeamLogo(engine::SceneObject* holder, int32_t decorationId);
  void HideOthers();
  void PlaceAirDropAndCamp(NamePlates::RoleNameData& data, Player& player);
};
