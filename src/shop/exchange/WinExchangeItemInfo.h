#pragma once
// WinExchangeItemInfo ("exchange_ui"/"ExchangeItemInfo", with cover): one
// trading-house deal. Buy mode shows another player's listing and buys part
// or all of it (or books it in its pre-sale period); shelf-up mode shows
// one of the player's own items or pets and sets price, count, selling form
// and duration before listing it. Opened with
//   {ItemPtr or none, shared_ptr<Pet> or none, listing or none, InitType, count}.
// The dialog closes when the server confirms; an error leaves it open.
//
// The form opens on the base value; typed and stepped prices keep to the
// bounds of exchangeparts::PriceRule (a base under 100 has step 0, so plus
// and minus never change its price).
//
// Threads: main thread only.

#include <any>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "model/Exchange.h"
#include "model/ItemBase.h"
#include "shop/exchange/ExchangeParts.h"
#include "ui/windows/MainWin.h"

namespace Config {
struct ExchangeConstantData;
}
namespace Model {
class Pet;
}
namespace Pb {
class ExChange_Buy_Response;
class ExChange_ShelfUp_Response;
class ExChange_Book_Response;
}  // namespace Pb
class WinPetParent;

class WinExchangeItemInfo : public MainWin {
 public:
  static constexpr const char* kClassName = "WinExchangeItemInfo";
  static constexpr float kTipSeconds = 2;
  enum class InitType : int32_t { 购买 = 0, 上架 = 1 };

  static void Register();

  InitType BuyOrUpperType = InitType::购买;
  Model::ItemPtr Itembase;
  std::shared_ptr<Model::Pet> Petbase;
  std::shared_ptr<Model::ExChangeSaleItem> M_item;
  int32_t big_type = 1;
  int32_t _itemProtoId = 0;
  int64_t _itemInstId = 0;
  int32_t sell_type = 1;
  int32_t _saleTimeIndex = 0;
  int64_t endTime = 0;
  int64_t currSalePrice = 0;
  int32_t currSaleNum = 1;
  int32_t currBuyNum = 1;
  int32_t min_buy_num = 1;
  int32_t max_buy_num = 1;
  int64_t currAllPrice = 0;
  bool inBooking = false;
  exchangeparts::PriceRule priceRule;
  std::shared_ptr<Config::ExchangeConstantData> exchangeConstantData;
  std::unique_ptr<WinPetParent> winPetParent;

  WinExchangeItemInfo();
  ~WinExchangeItemInfo() override;
  void OnInit(std::any param) override;

  // Shelf-up controls.
  void OnTypedPrice(const std::string& text);
  void OnPriceMinus();
  void OnPricePlus();
  void OnCountMinus();
  void OnCountPlus();
  void OnChooseTime(int32_t index);
  void OnClickShelfUp();
  // Buy controls.
  void SetBuyNum(int32_t count);
  void OnClickBuy();
  void ConfirmDeal();

  void OnExChangeBuy(const Pb::ExChange_Buy_Response& answer);
  void OnExChangeShelfUp(const Pb::ExChange_ShelfUp_Response& answer);
  void OnExChangeBook(const Pb::ExChange_Book_Response& answer);

  engine::SceneObject* Part(const std::string& path) const;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void InitShelfUp();
  void InitSaleTimes(bool presale);
  void InitBuy();
  void DrawShelfTotal();
  void DrawBuy();
  void ApplyPrice(const exchangeparts::PriceStepResult& result);
  void OpenContrast();
  void BindClick(engine::SceneObject* button, int kind, std::function<void()> action);
  void BindPress(engine::SceneObject* button, std::function<void()> action);
  std::shared_ptr<void> contrastInfo_;
};
