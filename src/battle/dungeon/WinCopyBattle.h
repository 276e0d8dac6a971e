#pragma once
// WinCopyBattle: the home HUD's page on a dungeon map. It shows the
// dungeon's name, the wave line (current wave against the last), one row
// per kind of monster of the wave with how many of its spots are beaten,
// and the dungeon's rewards; a row with spots left walks the player to one
// of them. It holds the exit button with its confirmation, and the
// count-down to the map server's closing of the dungeon map.
//
// Monster spots are rows of the dungeon battle table; two spots are of one
// kind when their NPC rows share a body (a spot without an NPC row is a kind
// of its own, by its NPC id). Spots of numbering type 2 never show.
//
// The count-down: every closing notice starts one, and each ends with one
// exit request; an exit refused because a battle runs is not asked again.
//
// Threads: main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "net/EventKey.h"
#include "net/MessengerListener.h"
#include "pets/roster/WinPetParentCost.h"
#include "protocol/map/map.pb.h"
#include "tables/DungeonTables.h"
#include "ui/windows/WinPlug.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine
class NPC;
class NDCGameCopy;
class CopyMidGuide;

class WinCopyBattle : public WinPlug {
 public:
  // The page's battle started; the page closed after a battle.
  static constexpr EventKey<> kCopyBattleStart{"CopyBattleStart"};
  static constexpr EventKey<> kCopyBattleClose{"CopyBattleClose"};

  using Spot = Config::Ptr<Config::CopyBattleData>;
  using Group = std::vector<Spot>;

  static constexpr float kExitAreaHeight = 41;
  // The arrow's fold: the panel slides and the arrow turns over these.
  static constexpr float kPanelSlideSeconds = 0.5f;
  static constexpr float kArrowTurnSeconds = 0.2f;
  static constexpr float kCountdownAreaHeight = 61.73f;
  static constexpr const char* kListPath = "bg/right/mask/bg1/copybattlebg/scroll0/list";

  engine::Ref<engine::SceneObject> bg;
  engine::Ref<engine::RectTransform> right_bg0;
  std::array<engine::Ref<engine::SceneObject>, 3> star_items;
  engine::Ref<engine::SceneObject> close_obj;
  engine::Ref<engine::Text> remain_time_text;
  MessengerListener _listener;
  engine::Ref<engine::RectTransform> bg1;
  engine::Vector2 bg1_start_pos, bg1_end_pos;
  engine::Ref<engine::SceneObject> copybattlebg;
  engine::Ref<engine::Text> copy_main_name_text;
  engine::Ref<engine::Text> condition_item_tip;
  engine::Ref<engine::SceneObject> condition_item_list, condition_item_clone;
  engine::Ref<engine::SceneObject> reward_tip_tran, reward_item_list, reward_item_clone;
  int64_t _currWaveNum = 0;
  int64_t _waveMax = 0;
  std::vector<Group> _currWaveMonsterList;
  std::vector<Group> _currWaveSurplusMonsterList;
  std::vector<std::array<int32_t, 3>> _rewardList;
  bool isShowCopyBattlePage = true;

  void OnInit(std::any param) override;
  void MapNextWaveNotify(std::shared_ptr<Pb::Map_NextWave_Notify> notice);
  void MapNextWaveData(int64_t mapInstId, int64_t fbid, int64_t wave, const Pb::Map_NextWave_Notify* notice);
  void InitCopyBattle();
  static NPC* SearchCopyBattleNPC(const Config::CopyBattleData& spot);
  void ShowCopyBattlePage(bool show);
  void SetPageVisible(bool show) { ShowCopyBattlePage(show); }
  void OnExit();
  // True when the exit request went out.
  bool ExitCopyBattle();

  // Views of the dungeon controller.
  void RecFb_Exit_Response(std::any) {}
  void RecFb_Finished_Notify(std::any) {}
  void MapClosedNotify(std::any message);

  // The group key of a spot: its NPC row's body, or its own NPC id.
  static int64_t KindOf(const Config::CopyBattleData& spot);
  // The text colour of a count: "ff7f7f" while below, else "86ff86".
  static const char* CountColour(int64_t reached, int64_t of) { return reached < of ? "ff7f7f" : "86ff86"; }
  // Countdown text arguments: whole minutes and seconds, two digits each.
  static std::string TwoDigits(int64_t value);

  // The live page (the guide and tests reach it), or none.
  static WinCopyBattle* Current();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine EndCopyBattleTime(int64_t endTime);
  void OnRowClick(size_t group);
  void StartGuide();

  NDCGameCopy* ndc_ = nullptr;
  // The shared pet-window helper of the host window and its cost rows,
  // which draw the reward cells.
  std::unique_ptr<WinPetParent> winPetParent;
  std::unique_ptr<PetCostRows> costRows_;
};
