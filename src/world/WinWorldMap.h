#pragma once
// The full-screen world map of the open world: the player's marker and
// facing, the travel buttons (cities, dungeon copies, landmarks), the
// countdown to the next ship at each quay, where each pet species lives
// (habitat markers with a kind filter), the world bosses that are out, the
// family holding each city in the family battle and the lists of the map's
// NPCs. Opened with a pet row it centres on that pet's habitat.
//
// In publication-review mode it shows one city button (22) and nothing
// else: no copies, landmarks, lists, quay texts, habitats, bosses or
// family-battle tips.
//
// While open it asks the map server for ship times every 4 s, for the
// world bosses every 2 s once boss markers exist, and the game server for
// the family-battle holders every 2 s while that battle is open.
//
// Its routines (habitat markers, the habitat wait, boss markers) and icon
// loads run on the window and end with it.
//
// Threads: main thread only.

#include <any>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "net/CommandInfo.h"
#include "protocol/NetPacket.h"
#include "protocol/common/common.pb.h"
#include "protocol/family/family_battle.pb.h"
#include "tables/HandbookTables.h"
#include "tables/NpcTables.h"
#include "tables/PetTables.h"
#include "ui/windows/MainWin.h"

class MapScene;

namespace engine {
class Text;
}

// What the world maps reach in the features above them; each hook names
// its installer. An unset hook does nothing.
struct WorldMapHooks {
  // Ends the player's following of the captain (the captain's row of the
  // task tracker). The tracker's team tab (WinTask's teammate rows, built
  // with the rest of the team protocol) installs it; the tracker itself
  // has landed without that tab.
  static inline std::function<void(int64_t captainId)> cancelFollow;
  // Gives an NPC-list row the behaviour that walks the player to the NPC.
  // Installed by the HUD's NPC list rows (WinNPCInforSingle, registered by
  // WinNpcEnter::Register).
  static inline std::function<void(engine::SceneObject* row, Config::Ptr<Config::NPCData> npc)> initNpcRow;

  // Collapses the HUD's groups (WinHome.HideGroup) before a map opens.
  // Installed by WinHome::Register.
  static inline std::function<void()> hideHomeGroup;

  static void HideHomeGroup();
  static void Reset();
};

class WinWorldMap : public MainWin {
 public:
  enum class CityType : int32_t { BT_City_1 = 1, BT_City_11 = 11, BT_City_Count = 12 };
  enum class ReviewCityType : int32_t { BT_City_22 = 22 };
  enum class GameCopyType : int32_t { BT_Copy_1 = 1, BT_Copy_11 = 11, BT_Count = 12 };
  enum class OtherType : int32_t { BT_Arena = 1, BT_Camp_Courage, BT_Camp_Mystery, BT_Camp_Genius, BT_Dengta, BT_Count };
  // The landmark buttons in the order of OtherType.
  static inline const char* const kOtherNames[5] = {"BT_Arena", "BT_Camp_Courage", "BT_Camp_Mystery",
                                                    "BT_Camp_Genius", "BT_Dengta"};
  // Quay teleport id and the quay time group's child that shows it.
  static inline const std::pair<int32_t, const char*> kQuayTexts[4] = {{11, "5"}, {12, "8"}, {13, "9"}, {14, "10"}};

  WinWorldMap() = default;
  WinWorldMap(const WinWorldMap& other) : MainWin(other) {}

  // The open world map, if any.
  static WinWorldMap* Open();

  void OnInit(std::any param) override;
  void Close() override;

  void ClickClose() { Close(); }
  void ClickLegendBoss();
  void ClickScreen();
  void ClickShowNPC();
  void HideList();
  void OnClickCity(int32_t cityId);
  void ClickReviewCityTransmit();
  void OnClickGameCopy(int32_t copyId);
  void OnClickOther(int32_t other);
  void OnToggleCityGuildIcon(engine::SceneObject* city);
  void HideFullTip(engine::SceneObject* tip);
  void OnFamilyBattleMap(const std::shared_ptr<Net::NetPacket>& packet);

  // The boss markers again (the mirror-boss list changed), and one boss gone.
  void UpdateWorldBossPos();
  void ClearDieWorldBoss(int32_t id);
  engine::SceneObject* GetPetAreaGroup() const { return _petAreaGroup.get(); }
  engine::SceneObject* GetMapPicture() const { return _map.get(); }
  engine::SceneObject* GetWorldBossMarker(int32_t id) const;
  bool IsCanRefresh() const { return _isCanRefresh; }
  bool IsWorldBossCanRefresh() const { return _isWorldBossCanRefresh; }
  int32_t PetIllustrationCount() const { return _petIllustrationConut; }
  const std::map<int32_t, Pb::Family_Battle_CityInfo>& FamilyBattleCitys() const { return _familyBattleCitysDic; }

  // The picture position that brings a point of the map picture to the
  // middle of the window.
  static engine::Vector2 CentreOn(engine::Vector2 point, float offset = 900) {
    return {offset - point.x, offset - point.y};
  }
  // Days a family has held a city: ceil((now - since) / 3600 / 24).
  static int64_t DaysHeld(double now, int64_t since);
  // The text of a quay whose next ship comes at `shipMs` (server clock, ms).
  static std::string QuayText(int64_t shipMs, double serverNow);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  int32_t _petIllustrationID = 0;
  Config::Ptr<Config::PetData> _petIllustrationData;
  std::vector<CommandInfo> _commandsList;
  std::map<int32_t, engine::Ref<engine::Text>> _quayTextDic;
  std::map<int32_t, bool> _isCanShowWorldBossDic;
  std::map<int32_t, engine::Ref<engine::SceneObject>> _worldBossIconDic;
  std::map<int32_t, engine::Vector2Int> _worldBossPosDic;
  std::map<int32_t, Pb::Family_Battle_CityInfo> _familyBattleCitysDic;
  bool _isClickNPC = false, _isClickScreen = false, _isCreateNPC = false;
  float _nextTime = 0;
  bool _isWorldBossCanRefresh = false;
  int32_t _petIllustrationConut = 0;
  engine::RoutineHandle _watiePetIllustrationCreateDown, _initPetIllustrationArea, c_initWorldBossPos;
  engine::Ref<MapScene> scene;
  float lastSendShipTime = 0;
  bool _isCanRefresh = false;
  bool _review = false;

  std::array<engine::Ref<engine::SceneObject>, 11> CityBtnArray, GameCopyBtnArray, GuildCities;
  std::array<engine::Ref<engine::SceneObject>, 5> OtherBtnArray;
  engine::Ref<engine::SceneObject> _reviewCityBtn, _back, _screenBtn, _legendBossBtn, _showNpcBtn;
  engine::Ref<engine::SceneObject> _map, _rolePos, _userIcon, _cameraIcon, _quayTimeGroup, _worldBossGroup;
  engine::Ref<engine::SceneObject> _petAreaGroup, _petAreaMarker, _worldBossMarker, _guildBattleCity;
  engine::Ref<engine::SceneObject> _npcList, _npcRowTemplate, _npcGroup, _dramaNpcGroup, _screenList;
  engine::Ref<engine::Text> _rolePosText;

  void InitRolePos();
  void InitMapData();
  void LockRoleScreenPos();
  void RefreshQuayTexts();
  void SendFamilyBattleMap();
  void PlaceBossMarker(int32_t id, const Pb::Vector3& pos);
  engine::Vector2Int PicturePos(engine::Vector3 world) const;
  // The team-follow rule before travelling: false when the player may not.
  bool CheckTeamFollow();
  void Travel(bool found, engine::Vector3 pos);
  engine::Routine InitPetIllustrationArea();
  engine::Routine WatiePetIllustrationCreateDown(float offset);
  engine::Routine InitWorldBossPos();
  void BindClick(engine::SceneObject* button, std::function<void(WinWorldMap&)> action);
};
