#pragma once
// Two small windows beside the trading house:
//   - WinExchangeRecord ("exchange_ui"/"ExchangeRecord", with cover): the
//     player's recent trades, oldest first, redrawn on every record notice;
//   - WinExchangeMedalTip ("bag_ui"/"ExchangeMedalTip", with cover, the
//     asked medal type 1..3 as parameter): a tip that slides in, names the
//     medal a security task asks for and offers the bronze medal's purchase
//     (WinBuyTip, recharge type 9). Its closing slide closes the window
//     after 0.5 s; the slide tweens die with the window.
//
// Threads: main thread only.

#include <any>
#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "ui/windows/MainWin.h"

class WinExchangeRecord : public MainWin {
 public:
  static constexpr const char* kClassName = "WinExchangeRecord";
  static void Register();

  engine::Ref<engine::SceneObject> content, grid, close;

  void OnExChangeShelfBuyRecordChanged();
  static std::string GetTimeForTimeStamp(int64_t unixTime);
  void Close() override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};

class WinExchangeMedalTip : public MainWin {
 public:
  static constexpr const char* kClassName = "WinExchangeMedalTip";
  static constexpr float kSlide = 500;
  static constexpr int32_t kBronzeMedalRecharge = 9;
  static void Register();

  int32_t currMedalType = 0;
  engine::Ref<engine::SceneObject> useTip, EixtBtn, enterBtn, desc;

  void OnInit(std::any param) override;
  void OpenBuyMedal();
  void WinClose();

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Routine CloseSlide();
};
