// WinExchange: the market panels of the buy page - the sub-type catalogue,
// the listing pages, sorting, paging and opening the item dialog.
#include <algorithm>
#include <array>
#include <charconv>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "model/ItemBase.h"
#include "model/Pet.h"
#include "model/User.h"
#include "pets/roster/WinPet.h"
#include "pets/roster/WinPetParent.h"
#include "protocol/PbID.h"
#include "protocol/ids/ShopIds.h"
#include "protocol/shop/NDCExchange.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "qz/Tools.h"
#include "shop/exchange/ExchangeParts.h"
#include "shop/exchange/WinExchange.h"
#include "tables/ShopTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

using exchangeparts::Child;
using exchangeparts::SetLabel;
using exchangeparts::Show;
using exchangeparts::TextOf;

namespace exchangemarket {

// Copies the picture and caption of a sort choice onto the sort button, so the button shows the
// order in force. Each half is copied only when its source part exists, so a choice without a
// picture still passes on its caption.
void CopySortFace(engine::SceneObject* from, engine::SceneObject* sort) {
  auto* source = from ? Child(from, "Image") : nullptr;
  auto* target = sort ? Child(sort, "Image") : nullptr;
  auto* a = source ? source->GetComponent<engine::Image>() : nullptr;
  auto* b = target ? target->GetComponent<engine::Image>() : nullptr;
  if (a && b) b->SetSprite(a->sprite());
  auto* t = from ? Child(from, "Text") : nullptr;
  auto* label = t ? t->GetComponent<engine::Text>() : nullptr;
  if (label) SetLabel(Child(sort, "Text"), label->text());
}

// Whether two listings' rows load the same pictures: the item's icon and
// frame, or the pet's picture of its kind and colouring.
bool SamePictures(const Model::ExChangeSaleItem* a, const Model::ExChangeSaleItem* b) {
  if (!a || !b || a->mainType != b->mainType || a->itemProtoId != b->itemProtoId) return false;
  // Two listings without pets match on type and kind alone. If just one of them carries a pet they
  // differ, because only two pets can be compared by kind and colouring.
  if (!a->pet || !b->pet) return !a->pet && !b->pet;
  return a->pet->ProtoId == b->pet->ProtoId && a->pet->isHeterochrome == b->pet->isHeterochrome;
}

}  // namespace exchangemarket

// --- Queries ---

void WinExchange::SendItemQuery(int32_t mainType, int32_t subType, int32_t kind, int32_t order, bool asc,
                                int32_t page) {
  Pb::ExChange_GetItemInfos ask;
  ask.set_maintype(mainType);
  ask.set_subtype(subType);
  ask.set_itemprotoid(kind);
  ask.set_ordertype(order);
  ask.set_isasc(asc);
  ask.set_page(page);
  // Without a controller the request is dropped silently: the page shown stays as it is and no
  // answer follows.
  if (NDCExchange* controller = exchange()) controller->SendExChangeGetItemInfos(ask);
}

// Asks for the current main type with -1 for both sub-type and kind, so nothing narrows the
// result. It reads itemPage as it stands, so the page must be set before the call.
void WinExchange::SendUnsortedQuery() { SendItemQuery(static_cast<int32_t>(exchange_type), -1, -1, 5, true, itemPage); }

void WinExchange::SendKindQuery() {
  // Guard: a main type without its sort pair or sub-type entry asks with
  // the item sort and every sub-type.
  const int32_t t = static_cast<int32_t>(exchange_type);
  // The pair is the order type and the direction, the same two numbers that name the sort choices.
  // {1, 1} asks for order 1 with isasc false; {1, 2} asks for order 1 with isasc true.
  const auto pair = _sort_list.count(t) ? _sort_list[t] : std::array<int32_t, 2>{1, 1};
  const int32_t index = MainTypeIndex();
  const int32_t sub = index >= 0 && static_cast<size_t>(index) < currSubType.size() ? currSubType[static_cast<size_t>(index)] : -1;
  SendItemQuery(t, sub, currItemId, pair[0], pair[1] > 1, itemPage);
}

// Opens the listing page across all kinds. The flag decides what later steps do: while it is set,
// paging and the answers to buying and booking repeat the unsorted query, and CloneItem hides the
// return and sort buttons.
void WinExchange::LoadCatalogAll() {
  isAllitemResponse = true;
  SendUnsortedQuery();
  ShowOnly({"Bg/ItemInfoList"});
}

void WinExchange::LoadCatalog() {
  const int32_t index = MainTypeIndex();
  // Guard: no main type chosen, so no sub-type entry to read.
  if (index < 0 || static_cast<size_t>(index) >= currSubType.size()) return;
  // A sub-type already answered is drawn from the cache without a request. Only answers with
  // entries are cached, so a sub-type that came back empty is asked for again on each visit.
  auto cached = subtype_list.find(currSubType[static_cast<size_t>(index)]);
  if (cached != subtype_list.end())
    CloneCatalog(cached->second);
  else
    SendSubTypeCatalog();
}

// Asks the server even when the sub-type is cached, and the answer then replaces the cached entry.
// LoadCatalog is the way in that accepts a cached list.
void WinExchange::SendSubTypeCatalog() {
  const int32_t index = MainTypeIndex();
  // Guard: no main type chosen, so no sub-type to ask for.
  if (index < 0 || static_cast<size_t>(index) >= currSubType.size()) return;
  Pb::ExChange_GetSubTypeInfos ask;
  ask.set_maintype(static_cast<int32_t>(exchange_type));
  ask.set_subtype(currSubType[static_cast<size_t>(index)]);
  if (NDCExchange* controller = exchange()) controller->SendExChangeGetSubTypeInfos(ask);
}

// --- Catalogue ---

void WinExchange::OnExChangeGetSubTypeInfos(const Pb::ExChange_GetSubTypeInfos_Response& answer) {
  std::vector<Model::ExChangeGroupSimpleInfo> list;
  // The groups come as a protobuf map, which has no set iteration order. CloneCatalog therefore
  // sorts them before drawing.
  for (const auto& [key, info] : answer.groupinfos()) list.emplace_back(info);
  const int32_t index = MainTypeIndex();
  // Guard: an answer arriving while no main type is chosen is drawn, not filed.
  if (!list.empty() && index >= 0 && static_cast<size_t>(index) < currSubType.size())
    subtype_list[currSubType[static_cast<size_t>(index)]] = list;
  // An empty answer is drawn too: it clears the rows of the previous sub-type and brings up the
  // tip.
  CloneCatalog(list);
}

void WinExchange::CloneCatalog(const std::vector<Model::ExChangeGroupSimpleInfo>& list) {
  engine::SceneObject* panel = Part("Bg/ItemTypeList");
  ClearGrid(panel);
  // The list passed in may be the cached entry itself, so the sort works on a copy.
  std::vector<Model::ExChangeGroupSimpleInfo> sorted = list;
  std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.protoId < b.protoId; });
  bool anyShown = false;
  for (const auto& info : sorted) {
    engine::SceneObject* row = NewRow(panel, "GoodsItem", std::to_string(info.protoId));
    if (!row) break;
    SetLabel(Child(row, "Name"), exchangeparts::ItemName(info.protoId));
    SetLabel(Child(row, "SellNum"), exchangeparts::SellNumText(info.count));
    SetLabel(Child(row, "MinSinglePrice/Text"), std::to_string(info.minUnitPrice));
    exchangeparts::DrawItemIcon(this, info.protoId, Child(row, "IconBord"), Child(row, "IconBord/Image"));
    // With the filter on, a kind with a count of 0 gets a hidden row and a kind with a count of 1
    // a visible one. With the filter off both are visible.
    const bool shown = !(isShow && info.count < 1);
    Show(row, shown);
    anyShown = anyShown || shown;
    // The tap runs long after this loop, when info and the sorted copy are gone, so the lambda
    // takes the kind by value.
    const int32_t kind = info.protoId;
    BindClick(row, static_cast<int>(UIType::CommonButton), [this, kind] { OnClickLoadItemList(kind); });
  }
  // The tip depends on visible rows, not on rows made: a list whose kinds are all filtered out
  // shows it just as an empty list does.
  Show(Child(panel, "Mask/Tip"), !anyShown);
}

// Applies the filter by redrawing the cached list, with no request. If nothing is cached for the
// sub-type, only the setting changes and the next CloneCatalog follows it.
void WinExchange::OnClickShowProp(bool isOn) {
  isShow = isOn;
  const int32_t index = MainTypeIndex();
  if (index >= 0 && static_cast<size_t>(index) < currSubType.size()) {
    auto cached = subtype_list.find(currSubType[static_cast<size_t>(index)]);
    if (cached != subtype_list.end()) CloneCatalog(cached->second);
  }
  // The choice is saved under the player's ID, or under 0 when there is no user, and is stored as
  // 1 or 0 in a float.
  Model::ExChangeUserData::SaveIsShowHaveItem(Model::User::Me ? Model::User::Me->ID : 0, isOn ? 1.0f : 0.0f);
}

void WinExchange::OnClickLoadItemList(int32_t kind) {
  // Guard: a main type without its sort pair shows the item sort.
  const int32_t t = static_cast<int32_t>(exchange_type);
  const auto pair = _sort_list.count(t) ? _sort_list[t] : std::array<int32_t, 2>{1, 1};
  const std::string group = exchange_type == ExchangeType::Item ? "ItemMask/ItemSortSelect/" : "PetMask/PetSortSelect/";
  // The sort choice's object is found by name. For items with the pair {1, 1} the path is
  // Bg/ItemInfoList/ItemMask/ItemSortSelect/1_1, so the names in the scene must follow this
  // pattern.
  exchangemarket::CopySortFace(Part("Bg/ItemInfoList/" + group + Qz::Format("{0}_{1}", pair[0], pair[1])),
                               Part("Bg/ItemInfoList/Sort"));
  Show(Part("Bg/ItemTypeList"), false);
  Show(Part("Bg/ItemInfoList"), true);
  // Reopening the kind chosen last redraws the page already held and sends nothing. If that page
  // is not held, CloneItem just clears the grid.
  if (kind == currItemId) {
    CloneItem(itemPage);
    return;
  }
  ClearGrid(Part("Bg/ItemInfoList"));
  // The kind must be stored before the query, because SendKindQuery reads it from currItemId.
  currItemId = kind;
  SendKindQuery();
}

// Only switches panels. currItemId and the listings stay, which is what lets OnClickLoadItemList
// reopen the same kind without a request.
void WinExchange::OnClickOnReturn() {
  Show(Part("Bg/ItemTypeList"), true);
  Show(Part("Bg/ItemInfoList"), false);
}

void WinExchange::OnClickOpenSortSelect() {
  Show(Part("Bg/ItemInfoList/ItemMask"), exchange_type == ExchangeType::Item);
  Show(Part("Bg/ItemInfoList/PetMask"), exchange_type == ExchangeType::Pet);
}

void WinExchange::OnClickSortSelect(engine::SceneObject* pressed) {
  // Both choosers close before any check, so pressing the order already in force still closes the
  // list.
  Show(Part("Bg/ItemInfoList/ItemMask"), false);
  Show(Part("Bg/ItemInfoList/PetMask"), false);
  if (!pressed) return;
  const std::string& name = pressed->name();
  const auto underscore = name.find('_');
  if (underscore == std::string::npos) return;
  // The numbers come from the pressed object's name: "2_1" becomes {2, 1}. A part that is not a
  // number becomes 0, since atoi reports no error.
  const std::array<int32_t, 2> pair{std::atoi(name.substr(0, underscore).c_str()),
                                    std::atoi(name.substr(underscore + 1).c_str())};
  const int32_t t = static_cast<int32_t>(exchange_type);
  if (_sort_list.count(t) && _sort_list[t] == pair) return;
  // Stored per main type, so items and pets each keep their own order. It has to come before
  // SendKindQuery, which reads the pair back from here.
  _sort_list[t] = pair;
  exchangemarket::CopySortFace(pressed, Part("Bg/ItemInfoList/Sort"));
  SendKindQuery();
}

void WinExchange::OnClickLastPage() {
  const auto now = static_cast<float>(engine::Time::time());
  if (now - datatime < kPageGapSeconds) return;
  // The time is noted before the page limit is checked, so a press on the first page also starts
  // the gap. Both paging buttons share this clock, so pressing one holds back the other as well.
  datatime = now;
  if (itemPage <= 1) return;
  // The page number moves at once, while item_list still holds the old page until the answer
  // comes. In between, a tap on a row finds no listing under the new number.
  --itemPage;
  isAllitemResponse ? SendUnsortedQuery() : SendKindQuery();
}

void WinExchange::OnClickNextPage() {
  const auto now = static_cast<float>(engine::Time::time());
  if (now - datatime < kPageGapSeconds) return;
  datatime = now;
  // The limit is the page count from the latest answer: at 3 of 3 the press does nothing, at 2 of
  // 3 it asks for page 3.
  if (itemPage >= totalPage) return;
  ++itemPage;
  isAllitemResponse ? SendUnsortedQuery() : SendKindQuery();
}

// --- Listing pages ---

void WinExchange::OnExChangeGetItemInfos(const Pb::ExChange_GetItemInfos_Response& answer) {
  // Only one page is held at a time, so turning back to an earlier page asks the server again and
  // never shows old listings.
  item_list.clear();
  totalPage = exchangeparts::PageCount(answer.totalcount(), exchangeparts::ItemsPerPage(configExchangeConstantData.get()),
                                       itemPage);
  SetLabel(Part("Bg/ItemInfoList/Page/PageNum"), Qz::Format("{0}/{1}", itemPage, totalPage));
  // Indexing creates the entry even when the answer has no items. CloneItem then finds an empty
  // page and shows the tip, instead of taking the path for a page not held.
  auto& page = item_list[itemPage];
  for (const auto& item : answer.items()) page.push_back(std::make_shared<Model::ExChangeSaleItem>(item));
  CloneItem(itemPage);
}

// Draws a held page, reusing as many rows as it can. Rows survive only if every overlapping one
// already shows the right pictures; after that, the old records and clocks are dropped and each
// row is filled from its new listing.
void WinExchange::CloneItem(int32_t page) {
  engine::SceneObject* panel = Part("Bg/ItemInfoList");
  auto it = item_list.find(page);
  if (it == item_list.end()) {
    ClearGrid(panel);
    return;
  }
  Show(Child(panel, "Return"), !isAllitemResponse);
  Show(Child(panel, "Sort"), !isAllitemResponse);
  Show(Child(panel, "Mask/Tip"), it->second.empty());
  // The rows shown stay and are drawn again in order; rows are made only
  // past them, and the ones left over go.
  std::vector<engine::SceneObject*> kept = Rows("Bg/ItemInfoList");
  // Pictures load in the background and may land out of order: a row is
  // kept only where it shows the same pictures, else the page is made anew.
  for (size_t i = 0; i < kept.size() && i < it->second.size(); ++i) {
    const RowData* shown = DataOf(kept[i]);
    if (!shown || !exchangemarket::SamePictures(shown->listing.get(), it->second[i].get())) {
      ClearGrid(panel);
      // The list is emptied together with the grid, so that no cleared row is drawn again or
      // destroyed a second time below.
      kept.clear();
      break;
    }
  }
  // The kept rows' records and clocks go; each row drawn files its own again.
  engine::SceneObject* content = Child(panel, "Mask/ViewPort/Content");
  // Only records under this panel's content go, along with those whose cell no longer exists. Rows
  // of other panels keep theirs.
  std::erase_if(rowData_, [content](const RowData& d) { return !d.cell || d.cell->parent() == content; });
  std::erase_if(clockInfoList, [content](const ClockInfo& c) { return !c.tran || c.tran->parent() == content; });
  // What a finished clock changed on a kept row goes back to the template's
  // state; the row's draw starts from it.
  ClockParts templateShows{};
  engine::SceneObject* tpl = Child(panel, "Mask/ViewPort/Content/GoodsItem");
  for (size_t p = 0; p < kClockParts.size(); ++p) {
    engine::SceneObject* original = tpl ? Child(tpl, kClockParts[p]) : nullptr;
    // A part missing from the template counts as hidden.
    templateShows[p] = original && original->activeSelf();
  }
  size_t drawn = 0;
  for (size_t i = 0; i < it->second.size(); ++i) {
    const Listing& listing = it->second[i];
    if (!listing) break;
    const bool reused = i < kept.size();
    engine::SceneObject* row = reused ? kept[i] : NewRow(panel, "GoodsItem", std::to_string(i));
    if (!row) break;
    // The name has to match the new position, because OnClickOpenItemInfoUI turns it back into an
    // index into the page.
    if (reused) row->SetName(std::to_string(i));
    DrawListingRow(row, listing, !reused, templateShows);
    drawn = i + 1;
  }
  // Rows past the last one drawn are removed. With 8 kept rows and 5 listings, drawn is 5 and rows
  // 5, 6 and 7 go.
  for (size_t i = drawn; i < kept.size(); ++i) engine::DestroyImmediate(kept[i]);
}

// Fills one row from its listing. A fresh row also gets its item icon and its tap handlers; a kept
// row has both already and takes only what may differ. shows arrives by value, so changes made
// here do not reach the next row.
void WinExchange::DrawListingRow(engine::SceneObject* row, const Listing& listing, bool fresh, ClockParts shows) {
  Keep(row, {{}, listing, listing->itemProtoId, 0});
  if (engine::SceneObject* mark = Child(row, "gj"))
    WinPet::ShowPetChampionTip(mark, listing->pet && listing->pet->IsChampion, {0, 0, 0});
  SetLabel(Child(row, "Name"), exchangeparts::ItemName(listing->itemProtoId));
  SetLabel(Child(row, "SinglePrice/Num"), std::to_string(listing->unitPrice));
  const bool item = listing->mainType == 1;
  Show(Child(row, "IconBord"), item);
  Show(Child(row, "Pet"), listing->mainType == 2);
  const engine::Ref<engine::SceneObject> self(row);
  if (item) {
    // The count is set on kept rows too, since two listings with the same icon can hold different
    // amounts.
    SetLabel(Child(row, "IconBord/Num"), std::to_string(listing->curCount));
    if (fresh)
      exchangeparts::DrawItemIcon(this, listing->itemProtoId, Child(row, "IconBord"), Child(row, "IconBord/Image"));
  } else if (listing->pet && winPetParent) {
    winPetParent->RefreshPetItemInfo(listing->pet.get(), Child(row, "Pet"), 0, 0, -1, -1, !fresh);
  }
  // Taps are bound once per row and read the listing the row shows when tapped.
  if (fresh && winPetParent)
    BindClick(Child(row, "Pet/bg/frame"), static_cast<int>(UIType::UICloseButton), [this, self] {
      const RowData* data = DataOf(self.get());
      if (data && data->listing && data->listing->mainType != 1 && data->listing->pet)
        OpenPetContrast(data->listing->pet.get());
    });
  const double now = Qz::Tools::ServerTime();
  engine::SceneObject* time = Child(row, "Time/Num");
  // Each part is set once to where it ends: a part shown and hidden again in
  // one draw would wake and put to sleep its whole subtree for nothing.
  auto states = [&](bool buy, bool text, bool buyAll, bool book) {
    shows[kClockBuy] = buy;
    shows[kClockText] = text;
    shows[kClockBuyAll] = buyAll;
    shows[kClockBook] = book;
  };
  // The sale type decides which controls the row offers. Types 1 and 2 have fixed sets; type 3
  // offers booking during its booking period and the same set as type 2 afterwards.
  switch (listing->saleType) {
    case 1:
      states(true, false, true, false);
      SetLabel(time, exchangeparts::TimeText(listing->endTime, now));
      break;
    case 2:
      states(false, true, true, false);
      SetLabel(time, exchangeparts::TimeText(listing->endTime, now));
      break;
    case 3:
      if (exchangeparts::InBookingPeriod(listing->endTime, now, configExchangeConstantData.get())) {
        states(false, false, false, true);
        SetLabel(Child(row, "Book/Text2"), Localization::StrFormat("-400557", listing->bookCount));
        // During booking the clock runs to the start of the sale, not to its end. With an endTime
        // of 10000 and 3600 first-sale seconds, it counts down to 6400.
        SetLabel(time, exchangeparts::TimeText(
                           listing->endTime - exchangeparts::FirstSaleSeconds(configExchangeConstantData.get()), now));
      } else {
        states(false, true, true, false);
        SetLabel(time, exchangeparts::TimeText(listing->endTime, now));
      }
      break;
    default:
      // Another sale type gets no time text: a kept row shows the template's
      // again, as a new row would.
      if (!fresh)
        for (const char* label : {"Time/Num", "Book/Text2"})
          if (auto* original = Child(Part("Bg/ItemInfoList/Mask/ViewPort/Content/GoodsItem"), label))
            if (auto* text = original->GetComponent<engine::Text>()) SetLabel(Child(row, label), text->text());
      break;
  }
  // Parts the sale type did not set keep the template's state. This is what undoes, on a kept row,
  // the changes a finished clock made.
  for (size_t p = 0; p < kClockParts.size(); ++p) Show(Child(row, kClockParts[p]), shows[p]);
  // A listing with an endTime of 0 or less gets no clock and so never reaches OnItemClockFinish.
  if (listing->endTime >= 1)
    AddClock(row, time ? time->GetComponent<engine::Text>() : nullptr, listing,
             [this](engine::SceneObject* cell) { OnItemClockFinish(cell); });
  Show(row, true);
  if (!fresh) return;
  for (const char* button : {"Buy", "BuyAll", "Book"}) {
    const std::string name = button;
    BindClick(Child(row, button), static_cast<int>(UIType::CommonButton),
              [this, self, name] { OnClickOpenItemInfoUI(self.get(), name); });
  }
}

void WinExchange::OnClickOpenItemInfoUI(engine::SceneObject* row, const std::string& button) {
  // The row's name is its index in the page shown now: a page asked for and
  // not yet answered holds no listings.
  Listing listing;
  const auto page = item_list.find(itemPage);
  const std::string name = row ? row->name() : std::string();
  const char* const last = name.data() + name.size();
  size_t index = 0;
  // The whole name must be a number: "12" gives index 12, while "12x", an empty name or the
  // template's own name is refused and ends in the logged error.
  const auto parsed = std::from_chars(name.data(), last, index);
  if (page != item_list.end() && parsed.ec == std::errc() && parsed.ptr == last && index < page->second.size())
    listing = page->second[index];
  if (!listing) {
    Qz::Logger::LogError("没有找到这个道具信息");
    return;
  }
  // Buying all opens the dialog with the full remaining count. The other two buttons open it with
  // 1.
  const int32_t count = button == "BuyAll" ? listing->curCount : 1;
  // The entries follow the order the dialog expects, with 0 for buy mode. A std::any gives its
  // value back only under the exact type stored, so the empty slots are typed shared pointers and
  // the numbers int32_t.
  if (auto manager = WindowManager::Instance())
    manager->CreateWindow(BundlePath::exchange_ui, MainWinFile::ExchangeItemInfo, "WinExchangeItemInfo")
        ->SetParam(std::any(std::vector<std::any>{std::shared_ptr<Model::ItemBase>(), std::shared_ptr<Model::Pet>(),
                                                  listing, int32_t{0}, count}))
        .SetShowCoverBack(true)
        .Open();
}

void WinExchange::OpenPetContrast(Model::Pet* pet) {
  if (!pet) return;
  auto info = std::make_shared<WinPetParent::SaveBattlePetInfo>();
  info->battlePetsType = WinPetParent::BattlePetsType::ATT;
  if (Model::User::Me && Model::User::Me->m_PetBattleContainerData)
    info->attbattlePets = Model::User::Me->m_PetBattleContainerData->BattlePetsList;
  // The window receives only a raw pointer to this info, so the member keeps the object alive
  // after this method returns. It holds one at a time: the next call releases the previous one.
  contrastInfo_ = info;
  if (auto manager = WindowManager::Instance())
    manager->CreateWindow(BundlePath::pet_ui, MainWinFile::pet_contrast, "WinPetContrast")
        ->SetParam(std::vector<std::any>{std::vector<Model::Pet*>{pet, nullptr, nullptr}, info.get(),
                                         static_cast<MainWin*>(nullptr), true})
        .SetShowCoverBack(true)
        .Open();
}

// Closes an expired listing on screen only: the controls give way to the tip while the listing
// stays in item_list. The next draw of the row restores its parts.
void WinExchange::OnItemClockFinish(engine::SceneObject* cell) {
  for (const char* hidden : {"Text", "Buy", "BuyAll", "Book"}) Show(Child(cell, hidden), false);
  Show(Child(cell, "Tip"), true);
}

void WinExchange::OnExChangeBuy(const Pb::ExChange_Buy_Response&) {
  if (isAllitemResponse) {
    SendUnsortedQuery();
    return;
  }
  // Asks the server rather than calling LoadCatalog, which would draw the cached counts and prices
  // from before the purchase.
  SendSubTypeCatalog();
  Show(Part("Bg/ItemTypeList"), true);
  Show(Part("Bg/ItemInfoList"), false);
}

void WinExchange::OnExChangeBook(const Pb::ExChange_Book_Response&) {
  // Sent before the early returns, so the player's own bookings are refreshed whichever view is
  // open.
  if (NDCExchange* controller = exchange()) controller->SendExChangeGetSelfBookItems({});
  if (isAllitemResponse) {
    SendUnsortedQuery();
    return;
  }
  // 0 means no kind has been opened, so there is no listing page to ask for again.
  if (currItemId == 0) return;
  Show(Part("Bg/ItemTypeList"), false);
  Show(Part("Bg/ItemInfoList"), true);
  // The old rows go before the request, so that listings from before the booking cannot be tapped
  // while the answer is on its way.
  ClearGrid(Part("Bg/ItemInfoList"));
  SendKindQuery();
}
