#pragma once
// The hub's two timed gifts, one page each on a common form:
// WinMondayWelfare (page "MondayWelfare", on the server's Mondays) and
// WinNightWelfare (page "NightWelfare", from 19:00 to 22:00 server time,
// both ends included). Each lists its gift's items (nested rewards in
// their place), offers the claim only inside its window and shows "Got"
// once the server says the gift is taken. The claim button's red point is
// the model's (which, unlike the button, leaves out the evening window's
// two end moments); each broadcast of its event refreshes the button too,
// through that red point's check (also while the button is hidden: a gift
// taken, then offered again by a new day's record).
//
// Threads: main thread only.

#include <cstdint>
#include <memory>

#include "engine/core/Ref.h"
#include "tables/ActivityTables.h"
#include "ui/windows/MainWin.h"

namespace Pb {
class RequestReward;
}
enum class GlobalEvent_Type : int32_t;

class WelfareGiftPage : public MainWin {
 public:
  WelfareGiftPage();

  engine::Ref<engine::SceneObject> Desc, Get, Got, RewardContent, RewardItem;

  // The gift's kind (7 Monday, 8 evening).
  virtual int32_t Kind() const = 0;
  // The claim window, on the server clock.
  virtual bool InWindow() const = 0;
  virtual bool Taken() const = 0;
  virtual bool RedPoint() const = 0;
  virtual GlobalEvent_Type Event() const = 0;
  virtual const char* MissingRowTip() const = 0;

  Config::Ptr<Config::ActivityReward> GiftRow() const;
  void UpdatePanel();
  void OnGet();
  void ShowReward();
  void RecActivityWelFare(const std::shared_ptr<Pb::RequestReward>& answer);

 protected:
  void Start() override;
  void OnDestroy() override;
};

class WinMondayWelfare : public WelfareGiftPage {
 public:
  static constexpr const char* kClassName = "WinMondayWelfare";
  int32_t Kind() const override;
  bool InWindow() const override;
  bool Taken() const override;
  bool RedPoint() const override;
  GlobalEvent_Type Event() const override;
  const char* MissingRowTip() const override { return "-300214"; }
};

class WinNightWelfare : public WelfareGiftPage {
 public:
  static constexpr const char* kClassName = "WinNightWelfare";
  int32_t Kind() const override;
  bool InWindow() const override;
  bool Taken() const override;
  bool RedPoint() const override;
  GlobalEvent_Type Event() const override;
  const char* MissingRowTip() const override { return "-300213"; }
};
