#pragma once
// BossRoomHud: what the two boss-room HUDs share, the world and family boss
// HUD WinWorldBoss ("worldboss_ui" / "WorldBoss", on map type 3) and the
// road-hall boss HUD WinClubBoss ("challengeclub_ui" / "ClubBoss", on map
// type 4): the boss's HP bar and percentage, the attack cool-down after a
// defeat with its penalty button and buy-off, the battle result window, and
// the hand-over of the room notice to the damage board once the board
// exists.
//
// Both are plugs of the map's HUD (WinHome adds them under its boss anchors
// on their map types); the HUD reaches them by class name and named calls.
// Everything the page shows sits under its child "Control", which the HUD
// hides during a battle and with its own controls; the plug itself stays
// live meanwhile, so its notices and its count-down go on. The damage board
// is a window of its own that the page moves under "Control/
// OutputLeaderboardPos" when it opens: it hides with the page and outlives
// the battle's closing of the normal windows; the board's record goes with
// the HUD.
//
// Each HUD registers its view names with its controller while it lives. Its
// waiting routines (the cool-down count-down, the wait for the board) are
// its own and end with it, so nothing of a boss room
// keeps running after the room is left.
//
// Threads: main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/RoutineFwd.h"
#include "ui/windows/WinPlug.h"

namespace Pb {
class CommonBoss_BattleFinished_Notify;
class CommonBossUserData;
class NpcCommonBossData;
}  // namespace Pb

namespace engine {
class SceneObject;
}
class MainWin;
class NetDataController;

class BossRoomHud : public WinPlug {
 public:
  static constexpr const char* kHpText = "-400691";
  static constexpr const char* kBuyOffTitle = "-400701";
  static constexpr const char* kBuyOffText = "-400704";
  static constexpr const char* kNoDiamondText = "-300380";
  // The page's content and the board's anchor inside it.
  static constexpr const char* kControlPath = "Control";
  static constexpr const char* kBoardAnchorPath = "Control/OutputLeaderboardPos";
  // The cool-down's button; its "Text" shows the time left.
  static constexpr const char* kPenaltyButtonPath = "Control/Inspire/BT_Penalty";
  static constexpr const char* kHpBarPath = "Control/BossStatePos/BossSatae/BossHPBar";

  // The seconds left of the cool-down (0 when none runs).
  int64_t penaltySeconds = 0;
  // The boss record the HUD is bound to.
  std::shared_ptr<Pb::NpcCommonBossData> boss;

  // The percentage of the bar; 0 while its maximum is 0 (a guard: it would
  // divide by zero).
  double HpPercent() const;
  // The buy-off price: the cost per started minute of the cool-down left.
  int64_t BuyOffPrice() const;
  // Offers the buy-off (confirm box; OK with too few diamonds tips); nothing
  // while CanBuyOff does not hold.
  void CleanPenaltyTime();
  bool PenaltyRunning() const { return penaltySeconds > 0; }
  // Whether a board hand-over is waiting.
  bool WaitingForBoard() const { return _boardWait.IsRunning(); }
  // Binds a copy of the boss record; the HP bar starts from it.
  void Bind(const Pb::NpcCommonBossData& record);
  // Shows or hides the page's content (the board with it).
  void ControlActive(bool show);
  // Whether the page's content is shown (false without one).
  bool ContentShown() const;
  // Where the damage board goes: "Control/OutputLeaderboardPos", else the
  // plug's own object.
  engine::SceneObject* OutputLeaderboardPos() const;
  // Moves an opened board under OutputLeaderboardPos, placed at its origin.
  void SetParent(MainWin* board);
  using WinPlug::SetParent;

 protected:
  // The HP bar: its value and maximum, and the percentage text.
  int64_t hpValue = 0;
  int64_t hpMax = 0;
  std::string hpText;
  // The cool-down's penalty button and its text.
  bool penaltyShown = false;
  std::string penaltyText;

  // The kind's constant cost, controller, kind of result window and own
  // binding of the boss record.
  virtual int64_t PunishmentCost() const = 0;
  virtual NetDataController* Controller() const = 0;
  virtual int32_t ResultKind() const = 0;
  virtual void SendBuyOff() = 0;
  // Whether a press of the penalty button offers the buy-off: while a
  // cool-down runs.
  virtual bool CanBuyOff() const { return penaltySeconds > 0; }
  // The cool-down's text for `left` seconds (the seconds by default).
  virtual std::string CoolDownText(int64_t left) const;
  // The cool-down's button shown while it runs, with its text.
  void ShowPenalty();
  // Each second of the count-down with `left` seconds (nothing by default).
  virtual void CountDownStep(int64_t /*left*/) {}

  void SetHp(int64_t value);
  // The percentage text made again when it changed (true then).
  bool SetHpText();
  // The bar and, when it changed, its text on the page.
  void PaintHp(bool textChanged);
  // Shows `text` in place of the percentage until SetHp makes it again.
  void ReplaceHpText(std::string text) {
    hpText = std::move(text);
    _hpShownPercent.clear();
  }
  // (Re)starts the count-down from the record's deadAttCd; 0 or less only
  // hides the button.
  void RestartCoolDown(const Pb::CommonBossUserData& record);
  void StopCoolDown();
  // The result window for a result with items.
  void ShowBattleResult(const std::shared_ptr<Pb::CommonBoss_BattleFinished_Notify>& result);
  // `deliver` once `ready` holds, looking every 0.1 s for as long as the HUD
  // lives; a new hand-over replaces a waiting one.
  void HandToBoard(std::function<bool()> ready, std::function<void()> deliver);
  void OnBuyOffConfirmed();
  void OnDestroy() override;

 private:
  engine::Routine CountDown(int64_t left);
  engine::Routine WaitForBoard(std::function<bool()> ready, std::function<void()> deliver);
  engine::RoutineHandle _coolDown;
  engine::RoutineHandle _boardWait;
  int64_t _offeredPrice = 0;  // the buy-off price of the box last opened
  std::string _hpShownPercent;  // the percentage hpText was made from
};
