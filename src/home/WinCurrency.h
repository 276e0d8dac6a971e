#pragma once
// WinCurrency: the one currency bar. The HUD adds it from "commonui"/
// "Currency" under its currency anchor; full-screen windows borrow it
// (MoveCurrency under an anchor of theirs, with the currency they want) and
// the window framework gives it back when they close or are destroyed
// (MoveOut, a named call on the window's `winCurrency`).
//
// The template has the ten currency children as direct children in the
// order of CurrencyType (Gold first, DiamondCoin last), each with a button
// "BT_<name>" and a count "Text". The diamond always shows; beside it the
// current type (the diamond alone for CT_Diamond). Counts read the player
// (Model::User::Me); from 1,000,000 on they read as text -300159 with the
// ten-thousands. Until the player exists the counts wait in 0.1 s steps.
//
// The bar is a view of the account controller (the seven "NDC_*Change"
// currencies) and of the bag ("RecBagItemChangeNotify": the gacha voucher
// and mystery ticket; "NDC_DiamondCoinChange"), also while lent.
//
// A tap opens the way to get more: the ways-to-get window ("WinGetWay",
// with the item id as a one-element int array), the recharge window
// ("WinReCharge" on its recharge page) for diamonds and points, or, for
// diamond coins, the open shop centre's item panel ("GoSelectPropPanel").
//
// Threads: main thread only.

#include <any>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "ui/windows/WinPlug.h"

namespace engine {
class PointerEventData;
class SceneObject;
class Text;
}  // namespace engine
class NetDataController;

class WinCurrency : public WinPlug {
 public:
  enum class CurrencyType : int {
    CT_None = 0,
    CT_Gold = 1,
    CT_Diamond = 2,
    CT_ArenaCoin = 3,
    CT_ChangeBadge = 4,
    CT_AchieveCoin = 5,
    CT_GashaponVoucher = 6,
    CT_HuntingCoin = 7,
    CT_MysteryGashapon = 8,
    CT_IntegralCoin = 9,
    CT_DiamondCoin = 10,
    CT_Count = 11,
  };
  static constexpr int kTypes = 10;
  static constexpr int64_t kGashaponVoucherItem = 10050101;
  static constexpr int64_t kMysteryGashaponItem = 10050102;
  static constexpr int64_t kDiamondCoinItem = 10050404;

  WinCurrency() = default;
  WinCurrency(const WinCurrency& other) : WinPlug(other) {}

  // The child name of a type ("Gold" ... "DiamondCoin"), empty for none.
  static const char* ChildName(CurrencyType type);

  // Lends the bar: under `anchor` at (0, 0, 0), scale 1, showing `type`
  // (gold for CT_None).
  void MoveCurrency(engine::SceneObject* anchor, CurrencyType type);
  // Gives the bar back under the HUD's currency anchor (only while lent and
  // while the HUD lives), keeping the type.
  void MoveOut();
  void ChangeCurrencyActiveByType(CurrencyType type);
  void RefreshCurrencyCount();
  void SetCurrencyActiveByType();
  void AddCurrencyObjByType(CurrencyType type);
  engine::SceneObject* GetObjByCurrencyType(CurrencyType type) const;
  void AddBtnEvent();
  void Close() override;

  CurrencyType CurrentCurrencyType() const { return _currentCurrencyType; }
  void SetCurrentCurrencyType(CurrencyType type) { _currentCurrencyType = type; }
  bool IsMoveOut() const { return _isMoveOut; }
  // The count text of a type (tests read it), empty without one.
  std::string CountText(CurrencyType type) const;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void WriteCount(CurrencyType type);
  void WriteAllCounts();
  engine::Routine WaitForPlayer();
  void RemoveViews();
  void MoveCurrencyCall(std::any loan);
  void ChangeCurrencyActiveCall(int type);

  // The views' handlers.
  void NDC_GoldChange();
  void NDC_DiamondsChange();
  void NDC_ArenaCoinChange();
  void NDC_BadgeChange();
  void NDC_AchieveCoinChange();
  void NDC_HuntingCoinChange();
  void NDC_IntegralCoinChange();
  void RecBagItemChangeNotify(std::any);
  void NDC_DiamondCoinChange();

  void ClickGold(engine::PointerEventData&);
  void ClickDiamond(engine::PointerEventData&);
  void ClickArenaCoin(engine::PointerEventData&);
  void ClickChangeBadge(engine::PointerEventData&);
  void ClickAchieveCoin(engine::PointerEventData&);
  void ClickGashaponVoucher(engine::PointerEventData&);
  void ClickHuntingCoin(engine::PointerEventData&);
  void ClickMysteryGashapon(engine::PointerEventData&);
  void ClickIntegralCoin(engine::PointerEventData&);
  void ClickDiamondCoin(engine::PointerEventData&);
  static void OpenGetWay(int64_t itemId);
  static void OpenRecharge();

  engine::Ref<NetDataController> _NDCAccount, _NDCBag;
  std::array<engine::Ref<engine::SceneObject>, kTypes> _buttons;
  std::array<engine::Ref<engine::Text>, kTypes> _texts;
  bool _isMoveOut = false;
  CurrencyType _currentCurrencyType = CurrencyType::CT_Gold;
  std::vector<engine::Ref<engine::SceneObject>> _currencyObjList;
  std::array<engine::Ref<engine::SceneObject>, kTypes> _currencyTypeObjDic;
  engine::RoutineHandle _waitPlayer;
};
