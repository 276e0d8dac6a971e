/*
 * Runs the trading-house dialog that either puts one of the player's items or pets on sale, or
 * buys or books an existing listing. OnInit unpacks the caller's parameters into fields, and Start
 * picks the panel from them, so OnInit has to have run by then. On the shelf-up side the price and
 * count handlers change currSalePrice and currSaleNum, which OnClickShelfUp sends. On the buy side
 * SetBuyNum and DrawBuy keep the count and currAllPrice in step, and OnClickBuy asks for
 * confirmation before ConfirmDeal sends the request. Requests go out through NDCExchange, and the
 * window stays open until the matching answer handler shows a tip and closes it.
 */
#include "shop/exchange/WinExchangeItemInfo.h"

#include <algorithm>

#include "engine/core/AnyParam.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "model/Pet.h"
#include "model/User.h"
#include "pets/roster/WinPetParent.h"
#include "protocol/shop/NDCExchange.h"
#include "qz/Format.h"
#include "qz/Tools.h"
#include "tables/ItemTables.h"
#include "tables/ShopTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/MessageBox.h"

using exchangeparts::Child;
using exchangeparts::SetLabel;
using exchangeparts::Show;
using exchangeparts::TextOf;

namespace exchangeiteminfo {

// Both prefixes end in a slash so that part names can be appended directly. Where the panel itself
// is meant, the code cuts off the last character.
constexpr const char* kShelf = "ToolDetailroot/ShelfUpInfo/";
constexpr const char* kBuy = "ToolDetailroot/BuyInfo/";

}  // namespace exchangeiteminfo

using exchangeiteminfo::kBuy;
using exchangeiteminfo::kShelf;

void WinExchangeItemInfo::Register() { templateparts::RegisterOnce<WinExchangeItemInfo>(kClassName); }

WinExchangeItemInfo::WinExchangeItemInfo() = default;
WinExchangeItemInfo::~WinExchangeItemInfo() = default;

engine::SceneObject* WinExchangeItemInfo::Part(const std::string& path) const { return Child(gameObject(), path); }

// A missing button is skipped, so a layout without that part loses only the tap. The lambdas
// capture a bare this, which is valid only while the window lives; the callback is therefore built
// together with a handle to the window.
void WinExchangeItemInfo::BindClick(engine::SceneObject* button, int kind, std::function<void()> action) {
  if (!button) return;
  const engine::Ref<WinExchangeItemInfo> self(this);
  AddEventCallBack(button, engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self, [action = std::move(action)](engine::PointerEventData&) { action(); }),
                   static_cast<UIType>(kind));
}

// Binds to the press-down trigger instead of the click used by BindClick; the price and count
// steppers go through here.
void WinExchangeItemInfo::BindPress(engine::SceneObject* button, std::function<void()> action) {
  if (!button) return;
  const engine::Ref<WinExchangeItemInfo> self(this);
  AddPressEvent(button, TriggleType::按下,
                UIPointerCallback(self, [action = std::move(action)](engine::PointerEventData&) { action(); }));
}

// Expects a list of at least five slots in fixed order: item, pet, listing, mode, count. A shorter
// list sets none of the fields, and a slot whose cast gives null leaves its field at the value it
// had. The casts point into param, so the base call that moves it away has to come last.
void WinExchangeItemInfo::OnInit(std::any param) {
  auto* list = engine::ParamCast<std::vector<std::any>>(&param);
  if (list && list->size() >= 5) {
    if (auto* item = engine::ParamCast<Model::ItemPtr>(&(*list)[0])) Itembase = *item;
    if (auto* pet = engine::ParamCast<std::shared_ptr<Model::Pet>>(&(*list)[1])) Petbase = *pet;
    if (auto* listing = engine::ParamCast<std::shared_ptr<Model::ExChangeSaleItem>>(&(*list)[2])) M_item = *listing;
    // The mode is read as a plain int32_t and only then turned into the enum, so callers pass the
    // number.
    if (auto* mode = engine::ParamCast<int32_t>(&(*list)[3])) BuyOrUpperType = static_cast<InitType>(*mode);
    if (auto* count = engine::ParamCast<int32_t>(&(*list)[4])) currBuyNum = *count;
    // A shelf-up takes its ids from exactly one of item and pet; if both or neither are given, the
    // ids can only come from the listing. big_type uses the same numbers as a listing's mainType:
    // 1 for an item, 2 for a pet.
    if (BuyOrUpperType == InitType::上架 && Itembase && !Petbase) {
      big_type = 1;
      _itemProtoId = Itembase->ConfigID;
      _itemInstId = Itembase->InstanceID;
    } else if (BuyOrUpperType == InitType::上架 && Petbase && !Itembase) {
      big_type = 2;
      _itemProtoId = Petbase->ProtoId;
      _itemInstId = Petbase->Id;
    } else if (M_item) {
      big_type = M_item->mainType;
      _itemProtoId = M_item->itemProtoId;
      // Only a pet listing supplies an instance id here; an item listing leaves _itemInstId as it
      // was.
      if (M_item->pet) _itemInstId = M_item->pet->Id;
    }
  }
  MainWin::OnInit(std::move(param));
}

void WinExchangeItemInfo::Awake() {
  MainWin::Awake();
  // Created here because InitShelfUp and InitBuy, both called from Start, use it to draw pets.
  winPetParent = std::make_unique<WinPetParent>(this);
}

void WinExchangeItemInfo::Start() {
  MainWin::Start();
  // Loaded before either panel is set up, since the sale times, price rule and booking check read
  // these constants.
  exchangeConstantData = Config::ExchangeConstantData::GetExchangeConstantData();
  BindClick(Part("bg"), static_cast<int>(UIType::Other), [this] { Close(); });
  // Both panels are hidden first; InitBuy or InitShelfUp shows its own again once it is filled.
  // With neither a listing nor something to sell, both stay hidden.
  Show(Part(std::string(kShelf).substr(0, std::string(kShelf).size() - 1)), false);
  Show(Part(std::string(kBuy).substr(0, std::string(kBuy).size() - 1)), false);
  // A listing decides for the buy panel whatever the mode says; the mode matters only when there
  // is none.
  if (M_item)
    InitBuy();
  else if (BuyOrUpperType == InitType::上架 && (Itembase || Petbase))
    InitShelfUp();
  // The window is registered under each answer it handles, and Receive below ties the same keys to
  // the methods. OnDestroy takes the registration back with a single RemoveView.
  if (NDCExchange* controller = NDCExchange::Instance()) {
    controller->AddView(NDCExchange::kOnExChangeBuy, gameObject());
    controller->AddView(NDCExchange::kOnExChangeShelfUp, gameObject());
    controller->AddView(NDCExchange::kOnExChangeBook, gameObject());
  }
  Receive(NDCExchange::kOnExChangeBuy, &WinExchangeItemInfo::OnExChangeBuy);
  Receive(NDCExchange::kOnExChangeShelfUp, &WinExchangeItemInfo::OnExChangeShelfUp);
  Receive(NDCExchange::kOnExChangeBook, &WinExchangeItemInfo::OnExChangeBook);
}

void WinExchangeItemInfo::OnDestroy() {
  if (NDCExchange* controller = NDCExchange::Instance()) controller->RemoveView(gameObject());
  MainWin::OnDestroy();
}

// --- Shelf-up ---

void WinExchangeItemInfo::InitSaleTimes(bool presale) {
  const std::string s = kShelf;
  const auto* constants = exchangeConstantData.get();
  Show(Part(s + "BookTime"), presale);
  Show(Part(s + "SellTime"), !presale);
  Show(Part(s + "Dsc"), presale);
  if (presale) {
    sell_type = 3;
    SetLabel(Part(s + "BookTime/Image/Time"), Localization::StrFormat("-400543", constants ? constants->reserve_time : 0));
    return;
  }
  // Covers missing constants as well as an empty list; either way the label shows 0 and the loop
  // below makes no rows.
  const bool any = constants && !constants->time_on_sale.empty();
  endTime = any ? constants->time_on_sale[0] : 0;
  SetLabel(Part(s + "SellTime/Time/Temp/Text"), Localization::StrFormat("-400542", endTime));
  engine::SceneObject* temp = Part(s + "SellTime/Time/Temp");
  // One copy of the template is made per configured time. Each is named by its index and captures
  // that index by value, so a tap passes the position in time_on_sale and not the time itself.
  for (size_t j = 0; any && temp && j < constants->time_on_sale.size(); ++j) {
    engine::SceneObject* copy = Clone(temp, true, false);
    if (!copy) break;
    copy->SetName(std::to_string(j));
    SetLabel(Child(copy, "Text"), Localization::StrFormat("-400542", constants->time_on_sale[j]));
    const auto index = static_cast<int32_t>(j);
    BindClick(copy, static_cast<int>(UIType::Other), [this, index] { OnChooseTime(index); });
  }
  auto openList = [this, s] {
    engine::SceneObject* list = Part(s + "SellTime/Time");
    // Starts at 1 so that the first child is left alone; OnChooseTime hides the same range again.
    for (int i = 1; list && i < list->childCount(); ++i) Show(list->GetChild(i), true);
  };
  BindClick(temp, static_cast<int>(UIType::Other), openList);
  BindClick(Part(s + "SellTime/jiantou"), static_cast<int>(UIType::Other), openList);
}

// Fills the shelf-up panel for Itembase, or for Petbase when there is no item, so one of them must
// be set; Start checks this. The order matters: the base price has to be known before the price
// rule is made from it, and price and count before the total is drawn.
void WinExchangeItemInfo::InitShelfUp() {
  const std::string s = kShelf;
  const auto* constants = exchangeConstantData.get();
  if (Itembase) {
    const auto row = Config::PropData::GetItem(Itembase->ConfigID);
    SetLabel(Part(s + "Top/Title"), Qz::Format("上架{0}", TextOf(Config::ExchangeData::GetNameForType(1))));
    SetLabel(Part(s + "PropIcon/Name"), row ? row->prop_name() : std::string());
    Show(Part(s + "PropIcon/Icon"), true);
    Show(Part(s + "PropIcon/Pet"), false);
    exchangeparts::DrawItemIcon(this, Itembase->ConfigID, Part(s + "PropIcon/Icon"), Part(s + "PropIcon/Icon/Image"));
    SetLabel(Part(s + "PropIcon/Num/ToolCount"), std::to_string(Itembase->Num));
    // A non-zero precious makes an item a pre-sale, which also hides the single-sale toggle.
    const bool presale = row && row->precious != 0;
    InitSaleTimes(presale);
    Show(Part(s + "SingleToggle"), !presale);
    currSalePrice = exchangeparts::ItemBaseValue(row.get(), constants);
  } else {
    const auto row = Config::PropData::GetItem(Petbase->ProtoId);
    SetLabel(Part(s + "Top/Title"),
             Qz::Format("{0}{1}", TextOf("-400554"), TextOf(Config::ExchangeData::GetNameForType(2))));
    SetLabel(Part(s + "PropIcon/Name"), row ? row->prop_name() : std::string());
    Show(Part(s + "PropIcon/Icon"), false);
    Show(Part(s + "PropIcon/Pet"), true);
    // A pet is sold one at a time, so the count steppers are hidden and the count stays at the 1
    // set below; OnCountPlus refuses pets as well.
    Show(Part(s + "SellNum/Minus"), false);
    Show(Part(s + "SellNum/Plug"), false);
    if (winPetParent) winPetParent->RefreshPetItemInfo(Petbase.get(), Part(s + "PropIcon/Pet"));
    BindClick(Part(s + "PropIcon/Pet/bg/frame"), static_cast<int>(UIType::Other), [this] { OpenContrast(); });
    SetLabel(Part(s + "PropIcon/Num/ToolCount"), "1");
    Show(Part(s + "SingleToggle"), false);
    // A pet counts as pre-sale if its table row is precious or if the pet itself is heterochrome,
    // so the second case holds even without a row.
    InitSaleTimes((row && row->precious != 0) || Petbase->isHeterochrome);
    currSalePrice = exchangeparts::PetBaseValue(*Petbase, constants);
  }
  // The rule is built once from the base value and kept. Later steps change currSalePrice but not
  // the rule, so repeated presses are still judged against the starting price.
  priceRule = exchangeparts::MakePriceRule(currSalePrice, constants);
  if (auto* input = Part(s + "SellSinglePrice/BuyCount")
                        ? Part(s + "SellSinglePrice/BuyCount")->GetComponent<engine::InputField>()
                        : nullptr) {
    // Set without notifying, so filling in the starting price raises no change event. Typed text
    // is handled when editing ends, not on each key.
    input->SetTextWithoutNotify(std::to_string(currSalePrice));
    const engine::Ref<WinExchangeItemInfo> self(this);
    input->onEndEdit.AddListener(
        engine::Delegate<void(std::string)>(self, [this](std::string text) { OnTypedPrice(text); }));
  }
  currSaleNum = 1;
  SetLabel(Part(s + "SellNum/BuyCount/Count"), std::to_string(currSaleNum));
  DrawShelfTotal();
  Show(Part(s.substr(0, s.size() - 1)), true);
  BindClick(Part(s + "Sure"), static_cast<int>(UIType::Other), [this] { OnClickShelfUp(); });
  BindPress(Part(s + "SellSinglePrice/Minus"), [this] { OnPriceMinus(); });
  BindPress(Part(s + "SellSinglePrice/Plug"), [this] { OnPricePlus(); });
  BindPress(Part(s + "SellNum/Minus"), [this] { OnCountMinus(); });
  BindPress(Part(s + "SellNum/Plug"), [this] { OnCountPlus(); });
  if (auto* toggle = Part(s + "SingleToggle") ? Part(s + "SingleToggle")->GetComponent<engine::Toggle>() : nullptr) {
    const engine::Ref<WinExchangeItemInfo> self(this);
    toggle->onValueChanged.AddListener(engine::Delegate<void(bool)>(self, [this](bool on) {
      // The toggle switches between sale types 1 and 2. A pre-sale's 3 is left untouched, as
      // overwriting it would send the goods as an ordinary sale.
      if (sell_type != 3) sell_type = on ? 1 : 2;
    }));
  }
}

// currSalePrice is the price of one piece: at 150 with a count of 3 the label reads 450. Each
// change of price or count has to call this, as nothing else refreshes the total.
void WinExchangeItemInfo::DrawShelfTotal() {
  SetLabel(Part(std::string(kShelf) + "AllPrice/Num"), std::to_string(currSalePrice * currSaleNum));
}

// Common end of typing and stepping: the exchangeparts helpers work out the price, and this method
// stores and shows it. A tipArg of 0 means the tip is plain text; otherwise the value is formatted
// into it.
void WinExchangeItemInfo::ApplyPrice(const exchangeparts::PriceStepResult& result) {
  currSalePrice = result.price;
  if (!result.tip.empty())
    templateparts::Tip(result.tipArg != 0 ? Localization::StrFormat(result.tip, result.tipArg) : TextOf(result.tip),
                       kTipSeconds, false);
  // The field is rewritten even after typing, so text that the rule turned into another price is
  // replaced by the price in effect.
  if (auto* input = Part(std::string(kShelf) + "SellSinglePrice/BuyCount")
                        ? Part(std::string(kShelf) + "SellSinglePrice/BuyCount")->GetComponent<engine::InputField>()
                        : nullptr)
    input->SetTextWithoutNotify(std::to_string(currSalePrice));
  DrawShelfTotal();
}

void WinExchangeItemInfo::OnTypedPrice(const std::string& text) { ApplyPrice(exchangeparts::TypedPrice(priceRule, text)); }
void WinExchangeItemInfo::OnPriceMinus() { ApplyPrice(exchangeparts::PriceMinus(priceRule, currSalePrice)); }
void WinExchangeItemInfo::OnPricePlus() { ApplyPrice(exchangeparts::PricePlus(priceRule, currSalePrice)); }

// The count never drops below 1; a press at 1 shows a tip and redraws the same number.
void WinExchangeItemInfo::OnCountMinus() {
  if (currSaleNum > 1)
    --currSaleNum;
  else
    templateparts::Tip(TextOf("-300395"), kTipSeconds, false);
  SetLabel(Part(std::string(kShelf) + "SellNum/BuyCount/Count"), std::to_string(currSaleNum));
  DrawShelfTotal();
}

// The ceiling is the smaller of the pile limit and the owned number, and the branch picks the tip
// that names the reason. With a limit of 20 and 35 owned, the count stops at 20 with the pile tip;
// with 12 owned it stops at 12 with the other. Without constants the limit is 0, so an owned
// item's count cannot rise.
void WinExchangeItemInfo::OnCountPlus() {
  if (Petbase || !Itembase) return;
  const int32_t pile = exchangeConstantData ? exchangeConstantData->pile_num : 0;
  const int32_t owned = Itembase->Num;
  if (pile < owned) {
    if (currSaleNum < pile)
      ++currSaleNum;
    else
      templateparts::Tip(Localization::StrFormat("-300397", pile), kTipSeconds, false);
  } else {
    if (currSaleNum < owned)
      ++currSaleNum;
    else
      templateparts::Tip(TextOf("-300398"), kTipSeconds, false);
  }
  SetLabel(Part(std::string(kShelf) + "SellNum/BuyCount/Count"), std::to_string(currSaleNum));
  DrawShelfTotal();
}

// An index outside the configured times is ignored. The index is what OnClickShelfUp sends;
// endTime only feeds the label here. Choosing also folds the list by hiding the children that
// openList showed.
void WinExchangeItemInfo::OnChooseTime(int32_t index) {
  if (!exchangeConstantData || index < 0 || static_cast<size_t>(index) >= exchangeConstantData->time_on_sale.size())
    return;
  _saleTimeIndex = index;
  endTime = exchangeConstantData->time_on_sale[static_cast<size_t>(index)];
  SetLabel(Part(std::string(kShelf) + "SellTime/Time/Temp/Text"), Localization::StrFormat("-400542", endTime));
  engine::SceneObject* list = Part(std::string(kShelf) + "SellTime/Time");
  for (int i = 1; list && i < list->childCount(); ++i) Show(list->GetChild(i), false);
}

// Checks free shelf positions first and the number of sales second, and shows only the first tip
// that applies. With 4 of 4 positions used, nothing is sent. These checks use the locally held
// user data.
void WinExchangeItemInfo::OnClickShelfUp() {
  const Model::ExChangeUserData* data = Model::User::Me ? Model::User::Me->m_ExchangeData.get() : nullptr;
  // Stands in when the user has no exchange data, so the comparisons below need no null checks. It
  // is declared at function level because data may point to it until the end.
  const Model::ExChangeUserData none;
  if (!data) data = &none;
  // Without constants the limit is 0, so any sellCount from 0 up is refused.
  const int32_t times = exchangeConstantData ? exchangeConstantData->sell_times : 0;
  if (data->usePosCount >= data->posCount) {
    templateparts::Tip(TextOf("-300383"), kTipSeconds, false);
    return;
  }
  if (data->sellCount >= times) {
    templateparts::Tip(TextOf("-300384"), kTipSeconds, false);
    return;
  }
  Pb::ExChange_ShelfUp ask;
  ask.set_maintype(big_type);
  ask.set_itemprotoid(_itemProtoId);
  ask.set_count(currSaleNum);
  // The wire carries 32 bits; the server owners are asked to widen it.
  ask.set_iteminstid(static_cast<int32_t>(_itemInstId));
  ask.set_unitprice(currSalePrice);
  ask.set_saletype(sell_type);
  // A pre-sale has no selectable time, so its index goes out as 0.
  ask.set_saletimeindex(sell_type == 3 ? 0 : _saleTimeIndex);
  if (NDCExchange* controller = NDCExchange::Instance()) controller->SendExChangeShelfUp(ask);
}

void WinExchangeItemInfo::OnExChangeShelfUp(const Pb::ExChange_ShelfUp_Response&) {
  templateparts::Tip(TextOf("-300403"), kTipSeconds, false);
  Close();
}

// --- Buy ---

void WinExchangeItemInfo::InitBuy() {
  const std::string b = kBuy;
  const auto row = Config::PropData::GetItem(M_item->itemProtoId);
  const bool item = M_item->mainType == 1;
  Show(Part(b + "PropIcon/Icon"), item);
  Show(Part(b + "PropIcon/Pet"), !item);
  Show(Part(b + "PropIcon/Num"), item);
  if (item) {
    exchangeparts::DrawItemIcon(this, M_item->itemProtoId, Part(b + "PropIcon/Icon"), Part(b + "PropIcon/Icon/Image"));
    // The owned number comes from the pile item if there is one, otherwise from a non-pile item
    // with the same config id, and stays 0 if neither is found.
    int32_t owned = 0;
    if (Model::User::Me) {
      if (auto stack = Model::User::Me->GetPileItemByConfig(M_item->itemProtoId))
        owned = stack->Num;
      else if (auto piece = Model::User::Me->FindNoPileItem(M_item->itemProtoId))
        owned = piece->Num;
    }
    SetLabel(Part(b + "PropIcon/Num/ToolCount"), std::to_string(owned));
  } else if (M_item->pet && winPetParent) {
    winPetParent->RefreshPetItemInfo(M_item->pet.get(), Part(b + "PropIcon/Pet"));
    BindClick(Part(b + "PropIcon/Pet/bg/frame"), static_cast<int>(UIType::Other), [this] { OpenContrast(); });
  }
  min_buy_num = 1;
  // At least 1 even for a listing with nothing left, because std::clamp needs its lower bound not
  // to exceed the upper. With 5 listed, a requested 8 becomes 5 and a requested 0 becomes 1.
  max_buy_num = std::max(1, M_item->curCount);
  currBuyNum = std::clamp(currBuyNum, min_buy_num, max_buy_num);
  // Worked out once against server time while the panel is being filled. It selects the title, the
  // button and the wording of the confirmation, but not the request: ConfirmDeal looks at saleType
  // alone.
  inBooking = M_item->saleType == 3 &&
              exchangeparts::InBookingPeriod(M_item->endTime, Qz::Tools::ServerTime(), exchangeConstantData.get());
  if (inBooking) {
    SetLabel(Part(b + "Top/Title"), TextOf("-400541"));
    // A booking covers the whole listing, so this replaces the clamped count from the caller.
    currBuyNum = M_item->curCount;
  } else {
    SetLabel(Part(b + "Top/Title"), TextOf("-200275"));
  }
  SetLabel(Part(b + "PropIcon/Name"), row ? row->prop_name() : std::string());
  SetLabel(Part(b + "PropIcon/SellNum/ToolCount"), std::to_string(M_item->curCount));
  SetLabel(Part(b + "PropDescribe"), row ? row->prop_explain() : std::string());
  SetLabel(Part(b + "Price/CurrentPrice/Single/Num"), std::to_string(M_item->unitPrice));
  Show(Part(b.substr(0, b.size() - 1)), true);
  Show(Part(b + "BookCtrl"), inBooking);
  SetLabel(Part(b + "BookCtrl/Num"), std::to_string(M_item->curCount));
  // Pre-sale listings hide the count controls both during and after the booking period, whereas
  // the Buy and Book buttons follow inBooking.
  const bool counts = M_item->saleType != 3;
  Show(Part(b + "ToolCountCtrl"), counts);
  Show(Part(b + "ToolCountSlider"), counts);
  Show(Part(b + "Buy"), !inBooking);
  Show(Part(b + "Book"), inBooking);
  if (auto* slider = Part(b + "ToolCountSlider/Slider") ? Part(b + "ToolCountSlider/Slider")->GetComponent<engine::Slider>()
                                                         : nullptr) {
    slider->SetMinValue(1);
    slider->SetMaxValue(static_cast<float>(max_buy_num));
    // The range is set before the value, and the value without notifying, so that setting up the
    // slider does not call back into SetBuyNum.
    slider->SetValueWithoutNotify(static_cast<float>(currBuyNum));
    const engine::Ref<WinExchangeItemInfo> self(this);
    slider->onValueChanged.AddListener(engine::Delegate<void(float)>(self, [this](float value) {
      // The cast drops the fraction, so 3.7 counts as 3; DrawBuy then writes the whole number back
      // to the slider.
      const auto v = static_cast<int32_t>(value);
      if (v <= min_buy_num && v >= max_buy_num) return;
      SetBuyNum(v);
    }));
  }
  BindPress(Part(b + "ToolCountCtrl/Plug"), [this] {
    if (currBuyNum < max_buy_num) SetBuyNum(currBuyNum + 1);
  });
  BindPress(Part(b + "ToolCountCtrl/Minus"), [this] {
    if (currBuyNum > 1) SetBuyNum(currBuyNum - 1);
  });
  BindClick(Part(b + "ToolCountSlider/MaxButton"), static_cast<int>(UIType::Other), [this] { SetBuyNum(max_buy_num); });
  BindClick(Part(b + "ToolCountSlider/MinButton"), static_cast<int>(UIType::Other), [this] { SetBuyNum(1); });
  BindClick(Part(b + "Buy"), static_cast<int>(UIType::Other), [this] { OnClickBuy(); });
  BindClick(Part(b + "Book"), static_cast<int>(UIType::Other), [this] { OnClickBuy(); });
  // Needed for more than the labels: it sets currAllPrice, which the confirmation text and the
  // gold check read. The label written next changes only what is shown. At a unit price of 20 with
  // 5 listed and 1 chosen, currAllPrice is 20.
  DrawBuy();
  // Until the first count change the total reads the whole listing; the
  // confirmation quotes the chosen count all along.
  SetLabel(Part(b + "Price/CurrentPrice/All/Num"), std::to_string(M_item->unitPrice * M_item->curCount));
}

// Entry point for the slider, the steppers and the two end buttons; clamping here keeps the count
// within the limits set by InitBuy.
void WinExchangeItemInfo::SetBuyNum(int32_t count) {
  currBuyNum = std::clamp(count, min_buy_num, max_buy_num);
  // The buttons swap only at the ends.
  const std::string b = kBuy;
  // The upper end is tested first, so when only one piece can be bought, 1 counts as the maximum
  // and MinButton is the one shown. Between the ends both buttons keep their last state.
  if (currBuyNum == max_buy_num) {
    Show(Part(b + "ToolCountSlider/MaxButton"), false);
    Show(Part(b + "ToolCountSlider/MinButton"), true);
  } else if (currBuyNum == 1) {
    Show(Part(b + "ToolCountSlider/MaxButton"), true);
    Show(Part(b + "ToolCountSlider/MinButton"), false);
  }
  DrawBuy();
}

// The total of the chosen count, the count texts and the slider.
void WinExchangeItemInfo::DrawBuy() {
  const std::string b = kBuy;
  currAllPrice = M_item->unitPrice * currBuyNum;
  SetLabel(Part(b + "Price/CurrentPrice/All/Num"), std::to_string(currAllPrice));
  SetLabel(Part(b + "ToolCountSlider/Count"), std::to_string(currBuyNum));
  SetLabel(Part(b + "ToolCountCtrl/BuyCount/Count"), Qz::Format("{0}/{1}", currBuyNum, M_item->curCount));
  // Written without notifying; otherwise the slider's listener would call SetBuyNum, which leads
  // back here.
  if (auto* slider = Part(b + "ToolCountSlider/Slider") ? Part(b + "ToolCountSlider/Slider")->GetComponent<engine::Slider>()
                                                         : nullptr)
    slider->SetValueWithoutNotify(static_cast<float>(currBuyNum));
}

// Only asks; the deal is sent from ConfirmDeal when the OK button is pressed. Without a window
// manager or a box nothing happens. The quoted total is the currAllPrice last set by DrawBuy.
void WinExchangeItemInfo::OnClickBuy() {
  const auto row = Config::PropData::GetItem(M_item->itemProtoId);
  auto manager = WindowManager::Instance();
  MessageBox* box =
      manager ? manager->ShowMessageBox(TextOf("-300016"),
                                        Localization::StrFormat("交易所花费提示", TextOf(inBooking ? "-100708" : "-200246"),
                                                                row ? row->prop_name() : std::string(), currAllPrice),
                                        MessageBox::ButtonType::MB_OKCANCEL)
              : nullptr;
  const engine::Ref<WinExchangeItemInfo> self(this);
  if (box) box->SetButtonMessage(MessageBox::IDOK, Dialog::ClickCallback(self, [this] { ConfirmDeal(); }));
}

void WinExchangeItemInfo::ConfirmDeal() {
  // Checked after the confirmation and not when the box opens, so it uses the gold held at that
  // moment. Gold exactly equal to the total is enough; a missing user is treated like too little
  // gold.
  if (!Model::User::Me || Model::User::Me->Gold < currAllPrice) {
    templateparts::Tip(TextOf("-300117"), 3, false);
    return;
  }
  NDCExchange* controller = NDCExchange::Instance();
  if (!controller) return;
  // Every purchase of a pre-sale listing goes as a booking, in and after its
  // booking period alike.
  if (M_item->saleType == 3) {
    // A booking request names only the listing and carries no count, unlike the purchase below.
    Pb::ExChange_Book ask;
    ask.set_exitemid(M_item->id);
    controller->SendExChangeBook(ask);
    return;
  }
  Pb::ExChange_Buy ask;
  ask.set_exitemid(M_item->id);
  ask.set_count(currBuyNum);
  controller->SendExChangeBuy(ask);
}

// The answer's content is not read; its arrival alone shows the tip and closes the window.
void WinExchangeItemInfo::OnExChangeBuy(const Pb::ExChange_Buy_Response&) {
  templateparts::Tip(TextOf("-300113"), kTipSeconds, false);
  Close();
}

void WinExchangeItemInfo::OnExChangeBook(const Pb::ExChange_Book_Response&) {
  templateparts::Tip(TextOf("-400541"), kTipSeconds, false);
  Close();
}

// Opens the pet comparison for the pet being sold or, failing that, the listing's pet; an item has
// none, so the call then does nothing.
void WinExchangeItemInfo::OpenContrast() {
  Model::Pet* pet = Petbase ? Petbase.get() : (M_item ? M_item->pet.get() : nullptr);
  if (!pet) return;
  auto info = std::make_shared<WinPetParent::SaveBattlePetInfo>();
  info->battlePetsType = WinPetParent::BattlePetsType::ATT;
  if (Model::User::Me && Model::User::Me->m_PetBattleContainerData)
    info->attbattlePets = Model::User::Me->m_PetBattleContainerData->BattlePetsList;
  // The parameters below carry only a raw pointer to this record, so the member keeps it alive
  // after the method returns. Opening another comparison replaces it. The pet is passed raw too
  // and stays owned by Petbase or M_item.
  contrastInfo_ = info;
  if (auto manager = WindowManager::Instance())
    manager->CreateWindow(BundlePath::pet_ui, MainWinFile::pet_contrast, "WinPetContrast")
        ->SetParam(std::vector<std::any>{std::vector<Model::Pet*>{pet, nullptr, nullptr}, info.get(),
                                         static_cast<MainWin*>(nullptr), true})
        .SetShowCoverBack(true)
        .Open();
}
