#pragma once
// WinTaskShow: a second layout of the task window (main page of the eight
// road halls, branch and daily lists, the ring page). It only finds its
// controls and sets their first visibility: it has no page logic and nothing
// in the client opens it (every caller opens the task window). `Initialize`
// stays false.
//
// TalkRewardItemGrid: a reward cell with seven quality frames "1".."7", the
// icon "Item" and the count "num"; its owner sets game_prop_id ({item,
// count}) before it starts. A tap opens the item's ways to get it.
//
// Threads: main thread only.

#include <any>
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "ui/windows/MainWin.h"

namespace engine {
class Image;
class Scrollbar;
class Slider;
class Text;
class Toggle;
}  // namespace engine

class WinTaskShow : public MainWin {
 public:
  static constexpr const char* kClassName = "WinTaskShow";

  enum class Btn_type : int32_t {
    exitBtn, mainBtn, branchBtn, dailyBtn, RunningBtn, dorwBtn, upBtn,
    tessmar_club, gaddon_club, lostrel_club, merrith_club, ombrel_club, ulvane_club, welbury_club, yarrin_club,
    joinBtn, fullStarBtn, goldRefBtn, DiamondsBtn, CompleteBtn, TrackBtn, COUNT
  };
  enum class Toggle_Type : int32_t {
    displayToggle_tessmar = 1, displayToggle_gaddon, displayToggle_lostrel, displayToggle_merrith,
    displayToggle_ombrel, displayToggle_ulvane, displayToggle_welbury, displayToggle_yarrin
  };

  // One road hall's controls on the main page, halls 1 to 8 in order.
  struct Hall {
    engine::Ref<engine::SceneObject> top, club, club_finish_image;
    engine::Ref<engine::Toggle> displayToggle;
    engine::Ref<engine::Slider> club_slider;
    engine::Ref<engine::Text> club_Text;
  };

  static void Register();

  Btn_type curr_BtnType_one = Btn_type::COUNT;
  Btn_type curr_BtnType_two = Btn_type::COUNT;
  engine::Ref<engine::SceneObject> exitBtn, mainBtn, branchBtn, RunningBtn, dailyBtn;
  engine::Ref<engine::SceneObject> right_main, right_branch, right_daily, right_Run;
  engine::Ref<engine::Scrollbar> mainTaskScrollbar;
  engine::Ref<engine::SceneObject> AllMainTaskGridsRoot, main_clone, AllBranchTaskGridsRoot, branch_clone,
      AllDailyTaskGridsRoot, daily_clone;
  engine::Ref<engine::SceneObject> dorwBtn, upBtn, showTip, RoadHallRewardTran, RoadHallReward_clone;
  engine::Ref<engine::Text> introduce, introduce_count, introduce_reward;
  std::array<Hall, 8> halls;
  std::array<engine::Ref<engine::SceneObject>, 8> top_names;
  std::array<engine::Ref<engine::Toggle>, 8> displayToggle_arr;
  engine::Ref<engine::SceneObject> bgRect;
  // The ring page.
  engine::Ref<engine::SceneObject> PickBgTran, RunContent, joinBtn, begin_reward, runReward_grid_Clone, fullStarBtn,
      goldRefBtn, DiamondsBtn, CompleteBtn, TrackBtn, RefreshTran, alradyMax, taskReward_clone, taskReward_ParentNode,
      star_lightTran, RewardboxContent, rewardBox_clone;
  engine::Ref<engine::Toggle> RingTrackToggle;
  engine::Ref<engine::Text> runSurplusNum, schedule, goldnum, DiamondsNum, featText, featsAdd, taskName, Explain, super,
      CompleteCost, sliderText, medalAddNum;
  engine::Ref<engine::Slider> medalSlider;
  std::array<engine::Ref<engine::SceneObject>, 4> btnsTaskTypeArray;
  std::vector<engine::Ref<engine::SceneObject>> btnsBtnArray;
  int32_t lastMedalLv = 0;
  bool Initialize = false;

  void OnInit(std::any param) override;

 protected:
  void Awake() override;
  void Start() override;
};

class TalkRewardItemGrid : public MainWin {
 public:
  static constexpr const char* kClassName = "TalkRewardItemGrid";

  std::array<engine::Ref<engine::SceneObject>, 7> levels;  // level_1 .. level_7
  engine::Ref<engine::Image> item;
  engine::Ref<engine::Text> num;
  std::vector<int32_t> game_prop_id;
  engine::Ref<engine::SceneObject> item_btn;

  void showInit();
  void OnClickItem();

 protected:
  void Start() override;
};
