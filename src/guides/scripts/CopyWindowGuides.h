#pragma once
// The dungeon and light-house window guides.
//
// FirstEntryCopy (28): on the first copy map's load, once the HUD hosts
// its copy panel, a talk and a highlight on the panel; reported at once,
// closed 5 s later, or as soon as a focus change finds the player off the
// copy. The player's "FirstCopy" mark (which keeps the guide table from
// offering it again) is set once the copy panel came, whether or not the
// HUD then shows the highlight.
//
// The window-button guides open their mask window at once (no HUD test),
// wait at least 0.5 s, then point a hand at one button of their window and
// end as done on its tap:
//   36 FristOpenCopyUi            WinCopy "CopyRoot/Image/RightBottom/GoChallenge"
//   100 FristGameCopyVictoryGuide WinCopyVictoryPop "DH/BG/Exit"
//   103 FirstWinLightHouseOpen    WinLightHouse "Bg/Right/Body/Chanllenge", with a talk
// A window that never comes leaves the guide waiting.
//
// Threads: main thread only.

#include <cstdint>

#include "guides/GuideBase.h"

class MainWin;
class WinCopyBattle;

class FirstEntryCopy final : public GuideBase {
 public:
  static constexpr int32_t kGuideId = 28;
  static constexpr int32_t kCopyMapType = 2;
  static constexpr const char* kGuidePos = "bg/right/GuidePos";
  static constexpr const char* kMark = "FirstCopy";
  static constexpr double kTalkSeconds = 5;
  explicit FirstEntryCopy(Row row) : GuideBase(std::move(row)) {}
  void Start() override;

 private:
  void WaitCopyBattleWindowOpen();
  engine::Routine WaiteCopyBattleWin();
  void GuideWinOpen();
  engine::Routine WaiteTalkClose();
  void WaitWindowOpen();

  engine::Ref<WinCopyBattle> winCopyBattle;
  engine::Ref<WinHome> winHome;
};

class WindowButtonGuide : public GuideBase {
 public:
  struct Kind {
    int32_t guideId;
    const char* windowClass;
    const char* routine;
    const char* control;
    const char* talk;  // none: no talk
    engine::Vector2 talkPos;
  };
  static constexpr double kFirstLookSeconds = 0.5;

  WindowButtonGuide(Row row, const Kind& kind) : GuideBase(std::move(row)), kind_(kind) {}
  void Start() override;

 private:
  void GuideWinOpen();
  engine::Routine OpenWindow_();
  void ClickGoChallenge(engine::PointerEventData& e);

  Kind kind_;
  engine::Ref<MainWin> watched;
};

class FristOpenCopyUi final : public WindowButtonGuide {
 public:
  static constexpr Kind kKind{36, "WinCopy", "OpenWinCopy", "CopyRoot/Image/RightBottom/GoChallenge", nullptr, {}};
  explicit FristOpenCopyUi(Row row) : WindowButtonGuide(std::move(row), kKind) {}
};

class FristGameCopyVictoryGuide final : public WindowButtonGuide {
 public:
  static constexpr Kind kKind{100, "WinCopyVictoryPop", "OpenWinCopy", "DH/BG/Exit", nullptr, {}};
  explicit FristGameCopyVictoryGuide(Row row) : WindowButtonGuide(std::move(row), kKind) {}
};

class FirstWinLightHouseOpen final : public WindowButtonGuide {
 public:
  static constexpr Kind kKind{103, "WinLightHouse", "OpenWinLightHouse", "Bg/Right/Body/Chanllenge", "-1005497",
                              {462, -70}};
  explicit FirstWinLightHouseOpen(Row row) : WindowButtonGuide(std::move(row), kKind) {}
};

namespace CopyWindowGuides {
void Register();
}
