#pragma once
// Player: the actor of one player role on a map, the own player (the
// registry's myCharacter) and every other player the map server reports,
// robots (negative id) and mirror roles included. The registry creates it
// from a role record (CreatePlayer) and feeds later records to OnDataUpdate
// with the mask of the groups that changed (UserModType).
//
// Files: Player.cpp (creation, body, role updates, display limit, prompt,
// click, removal), PlayerMovement.cpp (movement, flight, water, tilt,
// transfers, auto-meet), PlayerLooks.cpp (fashions, adornments, X-ray, foot
// decoration, slow-down effect, marks, footsteps), PlayerRiding.cpp (mount
// requests, riding data, guests), PlayerFollowers.cpp (follow pet, air-drop
// followers, team following, battle summons).
//
// Ownership: a component on "Player-{id}" under the registry's holder. The
// actor owns its body, fashion and adornment objects, marks and effects
// (children of its object); the own player's "..._followobj" is a sibling
// and outlives it. Asset loads run as routines of the actor and check again
// on arrival that what they create is still missing.
// Threads: main thread only.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "actors/CampTrans.h"
#include "actors/Character.h"
#include "actors/FirstControl.h"
#include "actors/FollowSummon.h"
#include "actors/RideMount.h"
#include "actors/TeamFollowControl.h"
#include "engine/audio/EventInstance.h"
#include "net/MessengerListener.h"

class MainWin;
class WinPlayerEnter;

namespace engine {
class CharacterController;
class Renderer;
class Asset;
class Shader;
}  // namespace engine
namespace Config {
struct UnitItem;
}
namespace Pb {
class Map_RoleUpdate_Notify;
class Unit_Transfer;
class WorldMap_RoleData;
}  // namespace Pb

class Player;

// One member in a captain's team list: the member's actor while it lives,
// and the role id it stood for, so that an actor the registry makes again
// for that role can take the entry's place.
struct TeamMemberEntry {
  TeamMemberEntry(Player* member);
  int64_t id = 0;
  engine::Ref<Player> player;
  Player* get() const { return player.get(); }
  Player* operator->() const { return get(); }
  explicit operator bool() const { return player.alive(); }
};

class Player : public Character {
 public:
  // The own player's automatic encounter switch changed (on or off).
  static constexpr EventKey<bool> kAutoMeetChangedEvent{"AutoMeetMonsterChanged"};
  // The server moved the player: the position it landed on.
  static constexpr EventKey<engine::Vector3> kTransferDoneEvent{"CharacterTransferComplate"};
  // What a role's name plate shows changed: its name, title, honour or family.
  static constexpr EventKey<Player*> kNameChangedEvent{"CharacterNameChanged"};
  static constexpr EventKey<Player*> kTitleChangedEvent{"CharacterTitleChanged"};
  static constexpr EventKey<Player*> kHonourChangedEvent{"CharacterHonourChanged"};
  static constexpr EventKey<Player*> kFamilyChangedEvent{"CharacterFamilyChanged"};
  // A role's family-battle score, or its side in the family or camp battle.
  static constexpr EventKey<Player*> kFamilyBattleScoreEvent{"FamilyBattleScoreChange"};
  static constexpr EventKey<Player*> kCampBattleStateEvent{"IsInCampBattleStateChange"};
  static constexpr EventKey<Player*> kFamilyBattleStateEvent{"IsInFamilyBattleStateChange"};
  // The own player's camp-battle death state changed.
  static constexpr EventKey<> kCampBattleDeathEvent{"阵营战死亡状态更新"};
  // The team logo over a captain: created, changed or cleared (the captain's id).
  static constexpr EventKey<int64_t> kCreateTeamLogoEvent{"CreateTeamLogo"};
  static constexpr EventKey<int64_t> kChangeTeamLogoEvent{"ChangeTeamLogo"};
  static constexpr EventKey<int64_t> kClearTeamLogoEvent{"ClearTeamLogo"};
  // A role's pet blood as a share, and a gain of blood points.
  static constexpr EventKey<Player*, float> kBloodEvent{"UpdateRoleBlood"};
  static constexpr EventKey<Player*, int32_t> kBloodGainEvent{"UpdateRoleBloodValue"};
  enum class FollowState : int32_t { Idle = 0, Following = 1, Followed = 2, TryFollow = 3 };
  struct UserModType {
    static constexpr int32_t BaseUserModMark_Simple = 1;
    static constexpr int32_t BaseUserModMark_Dresses = 2;
    static constexpr int32_t BaseUserModMark_SimpleBattlePet = 4;
    static constexpr int32_t BaseUserModMark_SimpleArenaDefPet = 8;
    static constexpr int32_t BaseUserModMark_BattlePetUnits = 16;
    static constexpr int32_t BaseUserModMark_ArenaDefPetUnits = 32;
    static constexpr int32_t BaseUserModMark_FbRecord = 64;
    static constexpr int32_t BaseUserModMark_FightData = 128;
    static constexpr int32_t BaseUserModMark_RidePassenger = 256;
    static constexpr int32_t BaseUserModMark_TeamFollow = 512;
    static constexpr int32_t BaseUserModMark_NotSync2MapServer = 1024;
    static constexpr int32_t BaseUserModMark_Decorate = 2048;
    static constexpr int32_t BaseUserModMark_SimpleShow = 4096;
    static constexpr int32_t BaseUserModMark_CaptureData = 8192;
    static constexpr int32_t BaseUserModMark_RoadHallData = 16384;
    static constexpr int32_t BaseUserModMark_SimpleRoadHallDefPet = 32768;
    static constexpr int32_t BaseUserModMark_RoadHallDefPetUnits = 65536;
    static constexpr int32_t BaseUserModMark_PKData = 131072;
    static constexpr int32_t BaseUserModMark_CarryAirDrop = 262144;
    static constexpr int32_t BaseUserModMark_CampTrans = 524288;
    static constexpr int32_t BaseUserModMark_FamilyBattle = 1048576;
    static constexpr int32_t BaseUserModMark_Friends = 2097152;
    static constexpr int32_t BaseUserModeMark_CampBattle = 4194304;
    static constexpr int32_t BaseUserModMark_PvpPetHp = 8388608;
    static constexpr int32_t BaseUserModMark_All = -1;
  };

  static constexpr float inWaterDepth = 1.52f;
  static constexpr int32_t LerpFrameN = 3;
  // The weather inside rooms.
  static constexpr const char* kRoomWeather = "晴天少云（晴天）";

  Player();
  ~Player() override;

  // --- Role data ---
  int32_t Level = 0;
  std::array<int32_t, 9> _dress{};
  int32_t _pet = 0;
  int64_t MountTeamOwnerID = 0;
  int32_t MountTeamPos = 0;
  int32_t Horse = 0;
  bool IsTransfering = false;
  bool IsFight = false;
  bool IsCapture = false;
  int32_t FamilyBattleCDEnd = 0;
  int64_t familyBattleReliveTime = 0;
  int32_t RoomID = 0;
  int64_t FollowCaptainID = 0;
  int32_t m_FollowState = 0;
  float FlyTime = 0;
  float NeedFlyTime = 0;
  int32_t PlayerSex = 0;
  int64_t FamilyID = 0;
  std::string FamilyName;
  int32_t FamilyPosition = 0;
  int32_t CampID = 0;
  int32_t _petquality = 0;
  bool isPetHeterochrome = false;
  bool isChampion = false;
  std::optional<std::string> oldWeather;
  engine::Ref<FollowSummon> m_FollowPet;
  // Air-drop item id -> its followers, in the order the items were first
  // carried.
  std::vector<std::pair<int32_t, std::vector<engine::Ref<FollowSummon>>>> AirDropFollowDic;
  std::unique_ptr<RideMount> m_RideMount;
  engine::Ref<FirstControl> m_ftControl;
  static inline std::shared_ptr<engine::Shader> XRayShader;
  // The UI character shader; the same object the model layer's windows
  // read (ModelPlayer::UiShader).
  static std::shared_ptr<engine::Shader>& UiShader;
  // Takes the two shaders the start-game routine loaded.
  static void TakeShaders(const std::shared_ptr<engine::Asset>& xray, const std::shared_ptr<engine::Asset>& ui);
  engine::Ref<engine::SceneObject> FightTipObj;
  engine::Ref<engine::SceneObject> CaptureTipObj;
  engine::Ref<engine::SceneObject> FootDecorate;
  engine::Ref<engine::SceneObject> JianSuEffect;
  std::array<engine::Ref<engine::SceneObject>, 3> AbornFashionObjArray;
  engine::Vector3 _flyPos;
  engine::Ref<TeamFollowControl> _teamFollow;
  engine::RoutineHandle autoMoveCoroutine;
  MessengerListener _listener;
  std::unique_ptr<CampTrans> m_CampTransData;
  bool isInCampBattle = false;
  int64_t campReliveTime = 0;
  std::vector<int64_t> _waitCreatTeamerID;
  std::vector<TeamMemberEntry> FollowPlayerList;
  std::vector<engine::Ref<Character>> SummonCharacterList;
  std::map<int32_t, int32_t> DecorateDataDic;
  std::map<int32_t, int32_t> MapAirDropItemDic;
  std::map<int32_t, double> CityScoresDic;
  std::map<int32_t, double> BattleWinTime;
  int64_t npcProtoId = 0;
  engine::Ref<engine::CharacterController> followController;
  int32_t _totalHp = 0;
  engine::Ref<WinPlayerEnter> playerEnter;  // the nearby-player prompt while it shows this player
  bool isPlayerEnterCreating = false;
  static inline int32_t playerNamesCount = 0;
  engine::Vector3 shadowPos;
  bool loadFashionComplate = false;
  bool loadAbornCompate = false;
  std::array<engine::EventInstance, 2> sound_footsteps;
  bool hasFootstepSounds = false;
  int32_t footstepn = 0;

  // --- Properties ---
  const std::array<int32_t, 9>& Dress() const { return _dress; }
  void SetDress(const std::array<int32_t, 9>& dress);
  int32_t Pet() const { return _pet; }
  void SetPet(int32_t pet);
  bool IsRideMount() const { return MountTeamOwnerID != 0; }
  int32_t RidingHorseID() const;
  int32_t RideBaseHorseID() const;
  bool IsCampTrans() const;
  bool IsAutoMeetMonster() const { return isAutoMeetMonster_; }
  void SetIsAutoMeetMonster(bool on);
  bool IsInFamilyBattle() const { return isInFamilyBattle_; }
  void SetIsInFamilyBattle(bool on);
  int32_t familyBattleScore() const;
  int32_t Kill() const;
  bool IsHideFlag() const { return hideFlag_; }
  void SetIsHideFlag(bool on);
  bool LoadMainBodyComplate() const { return loadAbornCompate && loadFashionComplate; }
  int32_t totalHp() const { return _totalHp; }
  void SettotalHp(int32_t hp) { _totalHp = hp; }
  float totalHpPer() const { return totalHpPer_; }
  void SettotalHpPer(float per);

  // --- Creation and data ---
  static Player* CreatePlayer(const Pb::WorldMap_RoleData& msg);
  void Init(const Pb::WorldMap_RoleData& msg);
  void OnDataUpdate(const Pb::WorldMap_RoleData& msg, int32_t mask);
  void OnPlayerUpdate(const Pb::Map_RoleUpdate_Notify& msg);
  void UpdataAfterMainBody();
  void UpdatePlayerModel();
  void ShowOrHidePlayerBody(bool show);
  void CheckShowActionEnter();
  // The prompt's opened callback: a prompt that opens for an actor that has
  // gone or is switched off closes again; the actor itself is left alone.
  static void OpenWinEnterCallBack(const engine::Ref<Player>& self, MainWin* win);
  void OnPointerClick();

  // --- Animation requests ---
  void PlayAnimation(int32_t actionType);
  void PlayNotInterruptAni(const std::string& aniName, int64_t time, bool breakable);

  // --- Movement (PlayerMovement.cpp) ---
  void Move() override;
  void TransferToPos(engine::Vector3 pos, bool resetBody) override;
  void OnUnitMove(const Pb::Map_UnitMove& msg) override;
  void OnUnitStop(const Pb::Map_UnitStop& msg) override;
  void OnUnitTransfer(const Pb::Unit_Transfer& msg);
  void ChangePos(engine::Vector3 pos, engine::Vector3 dir);
  void CheckPlayerPosition(bool needLandGround);
  void MapBuildingLoadComplate();
  void ResetFollowController();
  void DoPlayerAndFollowsLandGround();
  void PlayTransferEffect(engine::Vector3 pos);
  void AutoMeetMonster(bool on);
  void AutoMeetMonster(bool on, engine::Vector3 desPos);
  // Auto-fight at a chosen field: within 3 (horizontally) of `desPos` the
  // battles start at once, farther the map path walks there (on map
  // `mapid`, to the very spot, without ending the HUD's auto-fight) and the
  // search starts on arrival.
  void AutoMeetGivenMonster(bool on, engine::Vector3 desPos, int32_t mapid);
  // Auto-fight at the field of a capturable pet kind, a core pet kind or a
  // monster (`id`); off, or with id 0, it stops.
  void AutoMeetCatchPet(bool on, int32_t id);
  void AutoMeetCatchCorePet(bool on, int32_t id);
  void AutoMeetCatchMoster(bool on, int32_t id);
  void MoveToMonsterCenterCallBack();
  void SetRunningBackAndForth(bool flag);
  bool ChangeRideMountForward();

  // --- Looks (PlayerLooks.cpp) ---
  void UpdateFashion();
  void UpdateDressFashion(const std::array<std::string, 6>& fashionName);
  void UpdateAbornFashion(const std::array<std::string, 3>& adornFashion);
  void CreateDecorateFoot(int32_t id);
  void ShowFootDecorate(bool show);
  void CreateJianSuEffect();
  void SetCaptureState(bool capture);
  void ShowFightOrCaptureTip();
  void PlayFootStep();
  void StopFootStep();
  // Puts the X-ray shader on the own player's hand-painted materials of
  // `obj` (and its children); nothing for other players.
  void CheckXRay(engine::SceneObject* obj, bool includeChildren);
  // The footstep parameters at the actor's place (sand, grass, gravel,
  // cement, water).
  std::array<float, 5> FootstepParameters() const;

  // --- Riding (PlayerRiding.cpp) ---
  // Asks the map server to mount the own mount: true when the request went
  // out (the ride begins with the server's riding data).
  bool RideOn();
  void RideOff();
  void SwitchRidingState();
  // True (with a tip) when a mount of `mountType` cannot be ridden here.
  bool IsInWater(int32_t mountType);
  bool RideOffComplate() const;
  void UpdateRide(const Pb::WorldMap_RoleData& msg);
  void InitRideAfterBody();
  void RideMountMoveTogether();
  void RideMountTransferTogether(int32_t nowRoomId, engine::Vector3 desPos);

  // --- Followers and team following (PlayerFollowers.cpp) ---
  std::vector<FollowSummon*> FollowersInOrder() const;
  void UpdateFollowPet();
  FollowSummon* AddFollowSummon(const Config::UnitItem& unit);
  void UpdateAirDropFollows();
  void RefreshFollowsIndex();
  void ShowOrHideFollows(bool isShow);
  void TranferFollowPet(engine::Vector3 desPos);
  void TeamMoveTogether(const Pb::WorldMap_RoleData& msg);
  void FollowTeamCaptain(Player* captain, int32_t place);
  void CancelFollowCaptain();

  // --- Battle summons ---
  void AddSummonCharacter(Character* unit);
  void RemoveSummonCharacter(Character* unit);
  int32_t GetFightPetCount() const;

  void ClearCharacter() override;

  // The body bundle for this player now ("characters", or
  // "reviewcharacters" in review while no body dress is worn).
  std::string BodyBundle() const;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  bool WantsAgent() const override;

 private:
  void LoadBody(std::shared_ptr<Config::UnitItem> unit, bool cache);
  void InitTemplate(const std::shared_ptr<engine::Asset>& asset, const Config::UnitItem& unit);
  void AdjustWaterPos();
  void MoveOnSky();
  void JoystickStep();
  void StartFlightLeg();
  void SetXRay(engine::Renderer& renderer);
  void LoadFightTip();
  engine::Routine RunningBackAndForth();
  // Opens the black transition window (MapBlackMask) for this player's
  // transfer as a team member or carried guest: once it has opened the map
  // preloads around `desPos`; `confirm` runs when the window is black.
  void OpenBlackTransition(engine::Vector3 desPos, std::function<void()> confirm);
  engine::Routine WaitForMountLeader(int64_t leaderId, int32_t seat);
  engine::Routine WaitForTeamerCreate(int64_t playerid);

  bool isAutoMeetMonster_ = false;
  bool isInFamilyBattle_ = false;
  bool hideFlag_ = false;
  float totalHpPer_ = 0;
  bool bodyLoadStarted_ = false;
};
