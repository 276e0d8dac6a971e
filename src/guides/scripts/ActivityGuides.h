#pragma once
// The guides into the activity centre: a hand on the HUD's activities
// button, then, once the activity window has built its rows, a hand on one
// daily row's start button (the row moved to the top first). The tap on
// that button, or the HUD taking the focus again after it was shown, ends
// the guide as done.
//
//   16 SecurityTaskGuide          row 1
//   17 FirstArneraGuide           row 4 (the arena; gives up when the
//                                 activities button stays hidden 5 s)
//   18 PavilionChallengePerGuide  row 22
//   19 PavilionChallengeAllGuide  row 23
//   102 FirstLighthouseGuide      row 36 (its own talk on the row)
//
// Started off the HUD, or with the activities button missing, a guide
// closes unreported so a later pass may offer it again. An activity window
// closed before the row came is waited for again.
//
// FirstBattleFailGuide (104), of the same shape: the HUD's power-up
// button, then in the power-up window a pet of its list and the window's
// weakest row; the tap on that row, or the HUD's return once the window
// was reached, ends it as done.
//
// Threads: main thread only.

#include <cstdint>

#include "guides/scripts/HudGuide.h"

class WinActivity;
class WinStronger;

class ActivityRowGuide : public HudGuide {
 public:
  struct Kind {
    int32_t guideId;
    int32_t activityId;
    const char* rowTalk;
    // How long the activities button may stay hidden (0: no limit).
    double buttonSeconds;
  };
  static constexpr const char* kActivitiesBtn = "MasterControl/RightTop/Up/ButtonGroup/BT_Activities";
  static constexpr const char* kStartBtn = "Starttask";
  static constexpr double kRetrySeconds = 0.5;

  ActivityRowGuide(Row row, const Kind& kind) : HudGuide(std::move(row)), kind_(kind) {}

  static void Register();

 private:
  void GuideWinOpen() override;
  engine::Routine DelayGuide_1();
  void ClickActivityBtn(engine::PointerEventData& e);
  engine::Routine WaitActivityWinOpen();
  void ClickActivityItem(engine::PointerEventData& e);
  void FocusWinChange();
  void Done();

  Kind kind_;
  engine::Ref<WinActivity> winActivity;
};

class SecurityTaskGuide final : public ActivityRowGuide {
 public:
  static constexpr Kind kKind{16, 1, "-1004589", 0};
  explicit SecurityTaskGuide(Row row) : ActivityRowGuide(std::move(row), kKind) {}
};

class FirstArneraGuide final : public ActivityRowGuide {
 public:
  static constexpr Kind kKind{17, 4, "-1004589", 5};
  explicit FirstArneraGuide(Row row) : ActivityRowGuide(std::move(row), kKind) {}
};

class PavilionChallengePerGuide final : public ActivityRowGuide {
 public:
  static constexpr Kind kKind{18, 22, "-1004589", 0};
  explicit PavilionChallengePerGuide(Row row) : ActivityRowGuide(std::move(row), kKind) {}
};

class PavilionChallengeAllGuide final : public ActivityRowGuide {
 public:
  static constexpr Kind kKind{19, 23, "-1004589", 0};
  explicit PavilionChallengeAllGuide(Row row) : ActivityRowGuide(std::move(row), kKind) {}
};

class FirstLighthouseGuide final : public ActivityRowGuide {
 public:
  static constexpr Kind kKind{102, 36, "-1005496", 0};
  explicit FirstLighthouseGuide(Row row) : ActivityRowGuide(std::move(row), kKind) {}
};

class FirstBattleFailGuide final : public HudGuide {
 public:
  static constexpr int32_t kGuideId = 104;
  static constexpr const char* kStrongerBtn = "MasterControl/RightTop/RightGroup/BT_Intensify";
  static constexpr const char* kPetList = "Bg/Center0/Petlist";
  static constexpr double kSettleSeconds = 0.2;
  explicit FirstBattleFailGuide(Row row) : HudGuide(std::move(row)) {}

 private:
  void GuideWinOpen() override;
  engine::Routine DelayGuide_1();
  void ClickStrongerBtn(engine::PointerEventData& e);
  engine::Routine WaitStrongerWinOpen();
  void ClickPetInfo(engine::PointerEventData& e);
  void ClickZjiejing(engine::PointerEventData& e);
  void FocusWinChange();
  void Done();

  engine::Ref<WinStronger> winStronger;
};
