#pragma once
// FirstWorldMapGuide (7): from the mini map's button into the world map,
// onto one pet area (3 s after the tap), into the information window that
// area opens and onto its go-and-catch button, whose tap ends it as done;
// so do the world map closing and the HUD taking the focus again once the
// pet area was shown. Started off the HUD, or without the mini map's
// button, it closes unreported; with no mini map, or no world map 3 s after
// the tap, it stays open with nothing shown.
//
// Threads: main thread only.

#include <cstdint>

#include "guides/scripts/HudGuide.h"

class MainWin;

class FirstWorldMapGuide final : public HudGuide {
 public:
  static constexpr int32_t kGuideId = 7;
  static constexpr const char* kMiniMapBtn = "MasterControl/BT_MinMap";
  static constexpr const char* kPetArea = "Mask/Map/PetArea/13080141";
  static constexpr const char* kGoCatch = "bg/BT_GotoCatch";
  static constexpr double kWorldMapSeconds = 3;
  static constexpr double kInfoSeconds = 0.5;
  explicit FirstWorldMapGuide(Row row) : HudGuide(std::move(row)) {}

  static void Register();

 private:
  void GuideWinOpen() override;
  void ClickMap(engine::PointerEventData& e);
  engine::Routine DelayOpenWinWorldMap();
  engine::Routine CloseWorldMap();
  void OpenTip(engine::PointerEventData& e);
  engine::Routine WaiteForPetInfoOpen();
  void ClickGoBtn(engine::PointerEventData& e);
  void FocusWinChange();
  void Done();

  engine::Ref<MainWin> winworldmapPet;
};
