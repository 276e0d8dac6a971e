#pragma once
// WinFortuneCat: the hub's fortune cat (page "ZhaocaiMiaomiao"). Free draws
// unlock one by one with online time (the free stages, in table order); a
// diamond draw costs its stage's price. The server rolls the multiplier and
// counts the draws; the page shows one tip per item paid out.
//
// A 0.1 s loop shows the countdown to the next free draw and ends once
// every free stage has passed and been drawn (the button is then disabled).
// The page borrows the HUD's currency bar while it lives.
//
// Threads: main thread only.

#include <cstdint>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "tables/RechargeTables.h"
#include "ui/windows/MainWin.h"

struct ForTuneCatAnswer;

class WinFortuneCat : public MainWin {
 public:
  static constexpr const char* kClassName = "WinFortuneCat";
  static constexpr const char* kSound = "event:/UI/old/Djshou";

  WinFortuneCat();

  engine::Ref<engine::SceneObject> FreecountDesc, Count, FreeTarget, Free, DiamondPrice, DiamondTarget, Diamond, UIJinbi,
      CurrencyUIPos;
  int32_t freecount = 0;
  Config::Rows<Config::GameLucky> FreeGameLuckys;
  int32_t freeStage = 0;
  int32_t DiamondStage = 0;
  int32_t currentDiamondZhaocaiPrice = 0;
  bool IsCanDraw = false;
  bool IsClose = false;

  void UpdatePanel();
  void ShowAllTime();
  void OnFree();
  void OnDiamond();
  void RecForTuneCat(const std::shared_ptr<ForTuneCatAnswer>& answer);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::RoutineHandle loop_;
};
