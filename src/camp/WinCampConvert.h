#pragma once
// The camp's pet exchange, paid in camp points (item 9):
//
// - WinCampConverMain ("camp_ui"/"CampConvertMain"): the pets the camp
//   sells, one row per offer in ascending reward order, each locked behind a
//   prestige level (a locked row's tap tells the level needed), the
//   player's prestige line with its progress tip, and the camp-point
//   balance, redrawn after each purchase and whenever the newest window
//   changes. A camp id below 2 lists camp 1.
// - WinCampExchangeBuy ("camp_ui"/"Camp_exhange_buy"): how many of one pet
//   to buy (1 up to the offer's count, or 99 for an offer without a count of
//   its own), the cost, and the purchase (220017), which closes the dialog
//   at once; short of points it offers the pet sale instead.
//
// Threads: main thread only.

#include <any>
#include <cstdint>
#include <string>

#include "family/FamilyParts.h"
#include "net/MessengerListener.h"
#include "tables/Rows.h"

namespace Config {
struct Campexchange_value;
struct PetData;
}  // namespace Config

class WinCampConverMain : public FamilyWin {
 public:
  static constexpr const char* kClassName = "WinCampConverMain";
  WinCampConverMain() = default;
  WinCampConverMain(const WinCampConverMain& other) : FamilyWin(other) {}

  int32_t Campid = 0;
  // The offers shown, in row order.
  Config::Rows<Config::Campexchange_value> ShowCampShoplist;

  void OnInit(std::any param) override;
  void OnCampPetExchange();
  void WaitWinRefresh();
  void OnClickSeeDetails();
  void OnClickGetPrestigeCoin();
  void OnClickClose();
  void ShowDetailsTip();
  void HideDetailsTip();

  // "_" repeated so that it spans `width`, a "_" being `unit` wide: half
  // to even, at least one.
  static std::string UnderlineText(float width, float unit);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void BuildList();
  void FillBottom();
  void Underline(engine::SceneObject* link);
  MessengerListener _listener;
};

class WinCampExchangeBuy : public FamilyWin {
 public:
  static constexpr const char* kClassName = "WinCampExchangeBuy";
  static constexpr int32_t kUnlimitedMax = 99;
  WinCampExchangeBuy() = default;
  WinCampExchangeBuy(const WinCampExchangeBuy& other) : FamilyWin(other) {}

  Config::Ptr<Config::Campexchange_value> campexchange_Value;
  Config::Ptr<Config::PetData> PetData;
  int32_t m_CurrentCount = 1;
  int64_t currCost = 0;

  // The parameter: std::vector<std::any> {offer row, pet row}.
  void OnInit(std::any param) override;
  void OnClickMinusCount();
  void OnClickAddCount();
  void OnClickOpenCountSlider();
  void OnSlider(float value);
  void OcClickMaximum();
  void OnClickMinimum();
  void OnClcikBuy();
  void UpdateCost(int32_t count);
  void SetToolSliderValue(int32_t count);

  // The offer's own count limit (0 for none) and the most the dialog shows.
  int32_t Limit() const;
  int32_t Maximum() const;

 protected:
  void Awake() override;
  void Start() override;

 private:
  int64_t UnitPrice() const;
  void ShowCountLabel();
  // Shows the Min buttons and hides the Max ones when `atTop`, else the other way.
  void SwapEnds(bool atTop);
};

namespace CampConvert {
void Register();
}
