// WinExchange: the sell page - own listings, the goods and pets that may be
// listed, shelf positions and the counters.
#include <algorithm>

#include "engine/core/SceneObject.h"
#include "model/ItemBase.h"
#include "model/Pet.h"
#include "model/PetBattleContainer.h"
#include "model/User.h"
#include "pets/roster/WinPetParent.h"
#include "protocol/shop/NDCExchange.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "shop/exchange/ExchangeGrowth.h"
#include "shop/exchange/ExchangeParts.h"
#include "shop/exchange/WinExchange.h"
#include "tables/ItemTables.h"
#include "tables/ShopTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/MessageBox.h"

using exchangeparts::Child;
using exchangeparts::SetLabel;
using exchangeparts::Show;
using exchangeparts::TextOf;

namespace exchangeshelves {

// Checks the level needed to sell and shows the tip itself, so callers simply return on false. If
// 30 is needed, 29 is refused and 30 passes. Without constants the need is 0; without a user the
// level counts as 0.
bool LevelAllows(const Config::ExchangeConstantData* constants) {
  const int32_t need = constants ? constants->sell_lv : 0;
  const int32_t level = Model::User::Me ? Model::User::Me->m_Lv : 0;
  if (level >= need) return true;
  templateparts::Tip(Localization::StrFormat("-300392", need), 2, false);
  return false;
}

// Opens the dialog in shelf-up mode, which is the 1 after the empty listing; the last 1 is the
// starting count. Callers pass either an item or a pet and leave the other null.
void OpenListingForm(std::shared_ptr<Model::ItemBase> item, std::shared_ptr<Model::Pet> pet) {
  if (auto manager = WindowManager::Instance())
    manager->CreateWindow(BundlePath::exchange_ui, MainWinFile::ExchangeItemInfo, "WinExchangeItemInfo")
        ->SetParam(std::any(std::vector<std::any>{std::move(item), std::move(pet),
                                                  std::shared_ptr<Model::ExChangeSaleItem>(), int32_t{1}, int32_t{1}}))
        .SetShowCoverBack(true)
        .Open();
}

}  // namespace exchangeshelves

void WinExchange::DrawCounters() {
  const Model::ExChangeUserData* data = Model::User::Me ? Model::User::Me->m_ExchangeData.get() : nullptr;
  // Stands in when there is no user or no exchange data, so the labels are still drawn. It must
  // live as long as data, which may point to it until the end of the method.
  const Model::ExChangeUserData none;
  if (!data) data = &none;
  const int32_t times = configExchangeConstantData ? configExchangeConstantData->sell_times : 0;
  SetLabel(Part("Bg/Info/Text1"), Localization::StrFormat("-400547", data->usePosCount, data->posCount));
  // Shows the sales left, then the total: with 10 allowed and 3 used, the label gets 7 and 10.
  SetLabel(Part("Bg/Info/Text2"), Localization::StrFormat("-400548", times - data->sellCount, times));
}

// --- Own listings ---

void WinExchange::OnExChangeGetSelfShelfItems(const Pb::ExChange_GetSelfShelfItems_Response& answer) {
  // Each answer replaces the whole list, so listings sold or withdrawn since the last one
  // disappear without being tracked one by one.
  sell_list.Clear();
  for (const auto& item : answer.items()) sell_list.Set(item.id(), std::make_shared<Model::ExChangeSaleItem>(item));
  LoadSellList();
}

void WinExchange::LoadSellList() {
  engine::SceneObject* panel = Part("Bg/Sell");
  ClearGrid(panel);
  Show(Child(panel, "Mask/Tip"), sell_list.empty());
  for (const auto& [id, listing] : sell_list) {
    if (!listing) continue;
    engine::SceneObject* row = NewRow(panel, "GoodsItem", id + "_" + std::to_string(listing->itemProtoId));
    if (!row) break;
    Keep(row, {{}, listing, listing->itemProtoId, 0});
    // Sold units are the difference between the listed and the remaining count. With 10 listed, 4
    // left and a unit price of 50, 6 are sold: the income is 300, and the total price further down
    // covers the remaining 4, so 200.
    const int32_t sold = listing->maxCount - listing->curCount;
    const int64_t income = listing->unitPrice * sold;
    SetLabel(Child(row, "Bg/Name"), exchangeparts::ItemName(listing->itemProtoId));
    SetLabel(Child(row, "ExchangeNum"), Localization::StrFormat("-400559", listing->curCount, sold));
    engine::SceneObject* time = Child(row, "Time/Text");
    SetLabel(time, exchangeparts::GetTimeForTimeStamp(listing->endTime));
    // A listing without an end time gets no clock, so it never triggers the refresh in
    // OnSellClockFinisf.
    if (listing->endTime > 0)
      AddClock(row, time ? time->GetComponent<engine::Text>() : nullptr, listing,
               [this](engine::SceneObject* cell) { OnSellClockFinisf(cell); });
    Show(Child(row, "GetDiamond"), false);
    Show(Child(row, "CancelItem"), true);
    const engine::Ref<engine::SceneObject> self(row);
    BindClick(Child(row, "CancelItem"), static_cast<int>(UIType::CommonButton),
              [this, self] { OnClickCancelItem(self.get()); });
    // Its handler does nothing; the button stays hidden.
    BindClick(Child(row, "GetDiamond"), static_cast<int>(UIType::CommonButton), [] {});
    // The income label appears only once something has been sold; with 0 sold units it stays
    // hidden.
    Show(Child(row, "Income"), income > 0);
    SetLabel(Child(row, "Income"), TextOf("-400560") + std::to_string(income));
    SetLabel(Child(row, "Bg/Text"), exchangeparts::OwnListingState(sold, listing->endTime));
    SetLabel(Child(row, "SinglePrice/Num"), std::to_string(listing->unitPrice));
    SetLabel(Child(row, "AllPrice/Num"), std::to_string(listing->unitPrice * listing->curCount));
    SetLabel(Child(row, "ItemIcon/Num"), std::to_string(listing->curCount));
    Show(Child(row, "ItemIcon"), listing->mainType == 1);
    Show(Child(row, "Pet"), listing->mainType == 2);
    if (listing->mainType == 1) {
      exchangeparts::DrawItemIcon(this, listing->itemProtoId, Child(row, "ItemIcon"), Child(row, "ItemIcon/Image"));
    } else if (listing->pet && winPetParent) {
      winPetParent->RefreshPetItemInfo(listing->pet.get(), Child(row, "Pet"));
      // The tap handler shares ownership of the pet, so the pet outlives a refresh of sell_list
      // for as long as the handler exists.
      const std::shared_ptr<Model::Pet> pet = listing->pet;
      BindClick(Child(row, "Pet/bg/frame"), static_cast<int>(UIType::UICloseButton),
                [this, pet] { OpenPetContrast(pet.get()); });
    }
    Show(row, true);
  }
}

// Asks for confirmation and only then sends the withdrawal. The row is not touched here: it goes
// when OnExChangeShelfDown has asked for the list again and the answer is drawn.
void WinExchange::OnClickCancelItem(engine::SceneObject* row) {
  const RowData* data = DataOf(row);
  if (!data || !data->listing) return;
  // The id is copied because the message box stays open while the list may be redrawn, which would
  // replace the row's record that data points to.
  const std::string id = data->listing->id;
  auto manager = WindowManager::Instance();
  MessageBox* box = manager ? manager->ShowMessageBox(TextOf("-300016"),
                                                      Localization::StrFormat("-400550", exchangeparts::ItemName(data->kind)),
                                                      MessageBox::ButtonType::MB_OKCANCEL)
                            : nullptr;
  const engine::Ref<WinExchange> self(this);
  if (box)
    box->SetButtonMessage(MessageBox::IDOK, Dialog::ClickCallback(self, [this, id] {
                            Pb::ExChange_ShelfDown ask;
                            ask.set_exitemid(id);
                            if (NDCExchange* controller = exchange()) controller->SendExChangeShelfDown(ask);
                          }));
}

// The answer itself is not read. The counters come from the user's exchange data as it stands now,
// and the rows from a new request for the player's own listings.
void WinExchange::OnExChangeShelfDown(const Pb::ExChange_ShelfDown_Response&) {
  DrawCounters();
  if (NDCExchange* controller = exchange()) controller->SendExChangeGetSelfShelfItems({});
}

void WinExchange::OnExChangeShelfUp(const Pb::ExChange_ShelfUp_Response&) {
  if (NDCExchange* controller = exchange()) controller->SendExChangeGetSelfShelfItems({});
  DrawCounters();
  // The goods or pets on offer are rebuilt as well, since what was just listed may no longer be
  // held. Only the list of the current main type is redrawn.
  if (exchange_type == ExchangeType::Item) LoadShelfUpItem();
  if (exchange_type == ExchangeType::Pet) LoadShelfUpPet();
}

void WinExchange::OnExChangeBuyShelfPos(const Pb::ExChange_BuyShelfPos_Response&) { DrawCounters(); }

// Any expired clock asks for the whole list again instead of changing its own row, so the row's
// final state comes from the server.
void WinExchange::OnSellClockFinisf(engine::SceneObject*) {
  if (NDCExchange* controller = exchange()) controller->SendExChangeGetSelfShelfItems({});
}

// --- Goods and pets that may be listed ---

void WinExchange::LoadShelfUpItem() {
  engine::SceneObject* panel = Part("Bg/SellItemList");
  ClearGrid(panel);
  std::vector<Model::ItemPtr> items;
  if (Model::User::Me)
    for (const auto& [instance, item] : Model::User::Me->PileItemsDic)
      if (item) items.push_back(item);
  // Groups the stacks by kind. The sort is stable, so several stacks of one kind keep the order
  // they have in the user's dictionary.
  std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a->ConfigID < b->ConfigID; });
  int made = 0;
  for (const auto& item : items) {
    const auto row = Config::PropData::GetItem(item->ConfigID);
    // An item is offered only if the exchange table lists it, its property row exists and that
    // row's prop_type is 2. The null test must come before prop_type is read.
    if (!Config::ExchangeData::ContainItemId(item->ConfigID) || !row || row->prop_type != 2) continue;
    engine::SceneObject* cell =
        NewRow(panel, "ItemGrid", std::to_string(item->InstanceID) + "_" + std::to_string(item->ConfigID));
    if (!cell) break;
    // The record carries the kind and the instance; the tap handler looks the goods up again by
    // the kind.
    Keep(cell, {{}, nullptr, item->ConfigID, item->InstanceID});
    exchangeparts::DrawItemIcon(this, item->ConfigID, cell, Child(cell, "Image"));
    SetLabel(Child(cell, "Num"), std::to_string(item->Num));
    const engine::Ref<engine::SceneObject> self(cell);
    BindClick(cell, static_cast<int>(UIType::CommonButton), [this, self] { OnClickShelfUpItem(self.get()); });
    Show(cell, true);
    ++made;
  }
  // Counts cells made rather than items held, so a bag full of goods that cannot be listed still
  // shows the tip.
  Show(Child(panel, "Mask/Tip"), made == 0);
}

// Returns the pets that may be listed, in the order given. Left out are ids no longer held, the
// pet following the player, pets in either line-up and bound pets. Without a user the result is
// empty.
std::vector<int64_t> WinExchange::CleanNoSellPet(const std::vector<int64_t>& ids) const {
  std::vector<int64_t> kept;
  const Model::User* me = Model::User::Me.get();
  if (!me) return kept;
  for (int64_t id : ids) {
    const Model::Pet* pet = me->GetPet(id);
    if (!pet) continue;
    if (id == me->PetFollowId) continue;
    // Both conditions must hold: an unidentified pet without the family help status stays in the
    // list, as does an identified pet with it.
    if (!pet->isIndentify && pet->family_help_status) continue;
    // A line-up that does not exist counts as not containing the pet, so a missing container
    // blocks nothing.
    const auto inLineUp = [id](const std::shared_ptr<Model::PetBattleContainer>& lineUp) {
      return lineUp && std::find(lineUp->BattlePetsList.begin(), lineUp->BattlePetsList.end(), id) !=
                           lineUp->BattlePetsList.end();
    };
    if (inLineUp(me->m_PetBattleContainerData) || inLineUp(me->m_DefBattleConData)) continue;
    if (pet->IsBind) continue;
    kept.push_back(id);
  }
  return kept;
}

void WinExchange::LoadShelfUpPet() {
  engine::SceneObject* panel = Part("Bg/SellPetList");
  ClearGrid(panel);
  Model::User* me = Model::User::Me.get();
  if (!me) return;
  // The sort comes before the list is read, because CleanNoSellPet keeps the order and the cells
  // are made in it.
  me->PetBagListSort();
  const std::vector<int64_t> bag = me->PetBagList();
  Show(Child(panel, "Mask/Tip"), bag.empty());
  CanSellPets = CleanNoSellPet(bag);
  // The cells are laid out by the content's grid, all at once: the recycling
  // list lays out one row per entry and cannot hold a grid of cells.
  for (int64_t id : CanSellPets) {
    Model::Pet* pet = me->GetPet(id);
    if (!pet) break;  // Guard: the ids were just filtered for a held pet
    engine::SceneObject* cell = NewRow(panel, "PetGrid", std::to_string(id) + "_" + std::to_string(pet->Id));
    if (!cell) break;
    // The instance slot holds the pet's id, which OnClickShelfUpPet uses to find this very pet;
    // the kind alone could fit several.
    Keep(cell, {{}, nullptr, pet->ProtoId, id});
    if (winPetParent) winPetParent->RefreshPetItemInfo(pet, cell);
    const engine::Ref<engine::SceneObject> self(cell);
    BindClick(cell, static_cast<int>(UIType::CommonButton), [this, self] { OnClickShelfUpPet(self.get()); });
    Show(cell, true);
  }
}

void WinExchange::OnClickShelfUpItem(engine::SceneObject* cell) {
  if (!exchangeshelves::LevelAllows(configExchangeConstantData.get())) return;
  const RowData* data = DataOf(cell);
  if (!data || !Model::User::Me) return;
  // The goods are looked up again at the moment of the tap, because the cell may be older than the
  // bag. Stacked goods of the kind are tried first, then unstacked ones.
  Model::ItemPtr item = Model::User::Me->GetPileItemByConfig(data->kind);
  if (!item) item = Model::User::Me->FindNoPileItem(data->kind);
  if (!item) {
    // Guard: the stack went meanwhile (used, sold); a listing form for no
    // goods would list nothing.
    Qz::Logger::LogWarningFormat("WinExchange: item {0} is no longer held", data->kind);
    return;
  }
  exchangeshelves::OpenListingForm(item, nullptr);
}

void WinExchange::OnClickShelfUpPet(engine::SceneObject* cell) {
  if (!exchangeshelves::LevelAllows(configExchangeConstantData.get())) return;
  const RowData* data = DataOf(cell);
  if (!data || !Model::User::Me) return;
  // Takes shared ownership, unlike the plain pointer used for drawing, because the pet is handed
  // on to the dialog.
  std::shared_ptr<Model::Pet> pet = Model::User::Me->GetPetShared(data->instance);
  if (!pet) {
    // Guard: the pet went meanwhile; a listing form for no pet would list nothing.
    Qz::Logger::LogWarningFormat("WinExchange: pet {0} is no longer held", data->instance);
    return;
  }
  // A pet for which HasGrowth is true cannot be listed. The check comes at the tap, so such a pet
  // still appears among the cells and is refused here with a tip.
  if (ExchangeGrowth::HasGrowth(*pet)) {
    templateparts::Tip(TextOf("-1006013"), 5, false);
    return;
  }
  exchangeshelves::OpenListingForm(nullptr, pet);
}

// Buys one more shelf position. The price depends on how many were bought before: with costs of
// 100, 200 and 300 and two bought, index 2 gives 300. With three bought the index is past the end
// and only the tip appears.
void WinExchange::OnClickAddColumn() {
  const Model::ExChangeUserData* data = Model::User::Me ? Model::User::Me->m_ExchangeData.get() : nullptr;
  const int32_t n = data ? data->buyPosCount : 0;
  const auto* constants = configExchangeConstantData.get();
  // Missing constants give a length of 0, so the range check below also returns in that case and
  // constants is never null when the price is read.
  const size_t length = constants ? constants->add_pos_cost.size() : 0;
  if (n < 0 || static_cast<size_t>(n) >= length) {
    templateparts::Tip(TextOf("-300389"), 3, false);
    return;
  }
  const int64_t price = constants->add_pos_cost[static_cast<size_t>(n)];
  auto manager = WindowManager::Instance();
  MessageBox* box = manager ? manager->ShowMessageBox(TextOf("-300016"), Localization::StrFormat("-400549", price),
                                                      MessageBox::ButtonType::MB_OKCANCEL)
                            : nullptr;
  const engine::Ref<WinExchange> self(this);
  if (box)
    box->SetButtonMessage(MessageBox::IDOK, Dialog::ClickCallback(self, [this, price] {
                            // Gold is checked when the player confirms, not when the box opens,
                            // since it may change in between. The price serves the question and
                            // this check only; the request does not carry it.
                            if (!Model::User::Me || Model::User::Me->Gold < price) {
                              templateparts::Tip(TextOf("-300117"), 3, false);
                              return;
                            }
                            if (NDCExchange* controller = exchange()) controller->SendExChangeBuyShelfPos({});
                          }));
}
