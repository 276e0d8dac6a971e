#pragma once
// The exploration chests' windows:
//
// - BaoxiangItem: one chest of the exploration book's chest page ("Bord/
//   Icon" from "explore_icon", "Name", the opened mark "Bord/State" and the
//   clues-known mark "Bord/StateLook"); a tap opens the clue window. A clue
//   purchase answered for its chest turns the marks to clues-known.
// - WinBaoxiangDetial ("explore_ui"/"BaoxiangDetail", the chest row as its
//   parameter): the clue window. Before the clues are known it shows the
//   price against what the player owns ("Bg/Lock": "Price", its icon
//   "Price/Image" opening the ways to get the price, and the clue button
//   "Xiansuo"); once they are known, the chest's position and the
//   path-finding button ("Bg/Deblocking": "Describe", "Xunlu", "Back").
//   A clue purchase short of its price tips (item "-300028", gold
//   "-300045") or offers a recharge (diamonds); every press with the price
//   at hand sends a purchase. The price label is redrawn whenever
//   the window gets the focus back. Path-finding is refused on maps of
//   type 2 ("-300041") and for chests outside the main map ("-300042").
// - WinChestDetail ("explore_ui"/"ChestDetail", the map's Chest as its
//   parameter): the day's open chances ("Bg/BottomDescribe"), the direct
//   open ("Bg/Open/OpenDirect") or, without chances, a chance bought with
//   diamonds ("Bg/Open/OpenBuyDiomand", a purchase on every press; a
//   bought chance answered while the window is open opens the chest).
//   Opening hands over to the chest, which walks the
//   player up and opens it; a failing chest limit tips its text instead
//   and reads in red in "Bg/Describe". A pointing hand ("Bg/Open/hand")
//   shows below level 11. The map's chest opens this window by class name.
//
// All three show the chest's reward group as reward cells, nested groups
// expanded in place (WinRewardDetail::Entries, guarded against loops).
//
// Threads: main thread only.

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "net/MessengerListener.h"
#include "protocol/activity/ExploreControllers.h"
#include "ui/windows/MainWin.h"

class Chest;
namespace Config {
struct ChestItem;
struct Game_Reward;
}  // namespace Config
namespace Pb {
class ProbeLookClues_Response;
}
namespace ChestWindows {

constexpr const char* kIconBundle = "explore_icon";
constexpr const char* kChestText = "-300043";
constexpr const char* kOtherText = "-300044";
constexpr const char* kShort = "<color=#f40000>{0}</color>";
constexpr const char* kEnough = "<color=#16bd41>{0}</color>";
constexpr const char* kPosition = "({0},{1},{2})";

// Registers the three classes by name (the bag's registration calls it).
void Register();
// The reward description: "-300043" for a chest group (reward_type 1),
// else "-300044", with the chest's name.
std::string RewardDescription(const Config::ChestItem& chest);
// Clones `templ` under its parent once per leaf entry of `group` and fills
// it as a ChestRewardItem.
void BuildRewardCells(engine::SceneObject* templ, int32_t group);
// The chest's row description filled with its position: x and z as given,
// y the ground height there, written with two decimals when `twoDecimals`.
std::string PositionDescription(const Config::ChestItem& chest, bool twoDecimals);
// "{owned}/{amount}" with the owned value red below the amount, green
// otherwise; nullopt for a currency price other than gold and diamonds.
std::optional<std::string> PriceLabel(const Config::ChestItem& chest);

}  // namespace ChestWindows

class BaoxiangItem : public WinBase {
 public:
  static constexpr const char* kClassName = "BaoxiangItem";

  BaoxiangItem() = default;
  BaoxiangItem(const BaoxiangItem& other) : WinBase(other) {}

  engine::Ref<engine::SceneObject> Icon, Name, State, StateLook;
  std::shared_ptr<Config::ChestItem> chestItem;
  engine::Ref<NDCProbe> _NDCProbe;

  void InitBaoxiang(std::shared_ptr<Config::ChestItem> CI);
  void OnPointerClick();
  void RecProbeLookCluesResponse(const std::shared_ptr<Pb::ProbeLookClues_Response>& response);

 protected:
  void Start() override;
  void OnDestroy() override;
};

class WinBaoxiangDetial : public MainWin {
 public:
  static constexpr const char* kClassName = "WinBaoxiangDetial";
  static constexpr const char* kItemShortTip = "-300028";
  static constexpr const char* kGoldShortTip = "-300045";
  static constexpr const char* kMapTypeTip = "-300041";
  static constexpr const char* kOtherSceneTip = "-300042";
  static constexpr int32_t kNoPathMapType = 2;
  static constexpr int32_t kMainScene = 1;

  WinBaoxiangDetial() = default;
  WinBaoxiangDetial(const WinBaoxiangDetial& other) : MainWin(other) {}

  engine::Ref<engine::SceneObject> WinBaoxiangName, mMask, Content, cellTemplate, mLock, L_Describe, L_Price,
      consumeIcon, Xiansuo, Deblocking, D_Describe, xunlu, backbtn;
  std::shared_ptr<Config::ChestItem> chestItem;
  engine::Ref<NDCProbe> _NDCProbe;
  MessengerListener listener;

  void OnInit(std::any param) override;
  void InitPanel(const std::shared_ptr<Config::ChestItem>& CI);
  void ShowPrice();
  void FocusWinChange();
  void OnConsume();
  void OnXiansuo();
  void OnXunlu();
  void RecProbeLookCluesResponse(const std::shared_ptr<Pb::ProbeLookClues_Response>& response);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void ShowPosition(bool twoDecimals);
};

class WinChestDetail : public MainWin {
 public:
  static constexpr const char* kClassName = "WinChestDetail";
  static constexpr const char* kChancesText = "-300046";
  static constexpr const char* kLimitText = "{0}！";
  static constexpr int32_t kHandBelowLevel = 11;
  static constexpr float kTipSeconds = 5;

  WinChestDetail() = default;
  WinChestDetail(const WinChestDetail& other) : MainWin(other) {}

  engine::Ref<engine::SceneObject> WinBaoxiangName, Content, cellTemplate, Describe, Open, OpenBuyDiomand, Price,
      OpenDirect, hand, BottomDescribe, Back;
  engine::Ref<Chest> chest;
  std::shared_ptr<Config::ChestItem> chestItem;
  engine::Ref<NDCProbe> _NDCProbe;

  // The day's chances: bought ones left plus free ones not yet used.
  static int32_t Chances();
  // The chest has no limit, or its limit passes at the server's time.
  bool LimitPasses() const;

  void OnInit(std::any param) override;
  void InitPanel(const std::shared_ptr<Config::ChestItem>& CI);
  void OnOpenDirect();
  void OnOpenBuyDiomand();
  void RecAddChanceResponse(const std::shared_ptr<Pb::ProbeBuyChestCount_Response>& answer);
  void Close() override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OpenAndClose();
};
