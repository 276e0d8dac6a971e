/*
 * Leads from the mini map to the world map, a pet area and its information window. Taps start
 * routines that wait for the next window and then point into it. Once the area is found, a watcher
 * for the world map's closing and a focus listener run beside the pointers, so the guide can end
 * at whichever comes first; these endings meet in Done.
 */
#include "guides/scripts/FirstWorldMapGuide.h"

#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/PointerEventData.h"
#include "guides/GuideBaseListen.h"
#include "guides/GuideManager.h"
#include "guides/WinGuide.h"
#include "guides/scripts/FeatureGuideKit.h"
#include "home/WinHome.h"
#include "qz/Logger.h"
#include "ui/windows/MainWin.h"
#include "ui/windows/WindowManager.h"
#include "world/WinMinMap.h"

void FirstWorldMapGuide::Register() {
  GuideManager::RegisterGuide(kGuideId, [](const Row& row) { return std::make_shared<FirstWorldMapGuide>(row); });
}

void FirstWorldMapGuide::GuideWinOpen() {
  WinHome* home = WinHome::OpenedHome.get();
  if (!home) {
    Qz::Logger::LogError("winHome未找到！");
    return;
  }
  WinMinMap* miniMap = home->GetWinPlug<WinMinMap>();
  if (!miniMap) {
    Qz::Logger::LogError("WinMinMap未找到！");
    return;
  }
  engine::SceneObject* button = FeatureGuideKit::Under(miniMap, kMiniMapBtn);
  if (!button) {
    Close();
    return;
  }
  PointAt(button, "-1004551", {273, 229}, [this](engine::PointerEventData& e) { ClickMap(e); }, Mark::Hand);
}

void FirstWorldMapGuide::ClickMap(engine::PointerEventData&) {
  if (WinGuide* win = window()) win->HideAll(false);
  Restart("DelayOpenWinWorldMap", DelayOpenWinWorldMap());
}

engine::Routine FirstWorldMapGuide::DelayOpenWinWorldMap() {
  static const engine::WaitForSeconds open{kWorldMapSeconds};
  co_await open;
  // A map absent at this first check ends only the routine. One that vanishes in the loop below
  // had been open, so its closing counts as done.
  if (!FeatureGuideKit::Opened("WinWorldMap")) co_return;
  engine::SceneObject* area = nullptr;
  for (;;) {
    // Fetched again each frame, since the map may close while its pet area is still being built.
    MainWin* world = FeatureGuideKit::Opened("WinWorldMap");
    if (!world) {
      Done();
      co_return;
    }
    if ((area = FeatureGuideKit::Under(world, kPetArea))) break;
    co_await engine::NextFrame{};
  }
  // Runs beside the later steps and ends the guide even while the information window is still
  // awaited.
  Restart("CloseWorldMap", CloseWorldMap());
  if (WinGuide* win = window()) win->HideMask();
  Listen(WindowManager::kFocusChangedEvent, "FocusWinChange", [this] { FocusWinChange(); });
  PointAt(area, "-1004552", {210, 59}, [this](engine::PointerEventData& e) { OpenTip(e); }, Mark::Hand);
}

engine::Routine FirstWorldMapGuide::CloseWorldMap() {
  while (FeatureGuideKit::Opened("WinWorldMap")) co_await engine::NextFrame{};
  Done();
}

void FirstWorldMapGuide::OpenTip(engine::PointerEventData&) {
  Restart("WaiteForPetInfoOpen", WaiteForPetInfoOpen());
}

engine::Routine FirstWorldMapGuide::WaiteForPetInfoOpen() {
  static const engine::WaitForSeconds first{kInfoSeconds};
  co_await first;
  // Shown once: a second tap on the area points nowhere new.
  if (winworldmapPet) co_return;
  MainWin* info = nullptr;
  // This wait has no time limit of its own; closing the world map or returning to the HUD ends the
  // guide meanwhile.
  while (!(info = FeatureGuideKit::Opened("WInRewardItemInfo"))) {
    co_await engine::NextFrame{};
  }
  // Also serves as the mark that the window was reached, which stops the routine of any later tap
  // on the area.
  winworldmapPet = engine::Ref<MainWin>(info);
  engine::SceneObject* button = FeatureGuideKit::Under(info, kGoCatch);
  PointAt(button, "-1004553", {-153, 79}, [this](engine::PointerEventData& e) { ClickGoBtn(e); }, Mark::Hand);
}

void FirstWorldMapGuide::ClickGoBtn(engine::PointerEventData&) { Done(); }

void FirstWorldMapGuide::FocusWinChange() {
  // Focus moving to another window, such as the information window, leaves the guide running.
  if (winHome && FeatureGuideKit::Focused(winHome.get())) Done();
}

void FirstWorldMapGuide::Done() {
  Complete();
  Close();
}
