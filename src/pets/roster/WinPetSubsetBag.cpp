/*
 * Shows the player's pets page by page beside the line-up and lets pets be dragged between the
 * two. It shares one SaveBattlePetInfo with the pet window: the refresh writes the filtered and
 * sorted ids there, InitPetBag draws one page of them, and the drop handlers change the line-up
 * slots. OnInit must have stored that pointer and the hooks before Start runs, since Start opens
 * or closes the bag with them. Two flight flags keep drops from overlapping, and the guide hand is
 * worked out again after changes to the page or the line-up. Buying cells goes through a confirmed
 * quote and the NDCPet model.
 */
#include "pets/roster/WinPetSubsetBag.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/AnyParam.h"
#include "engine/core/Routine.h"
#include "protocol/pet/NDCPet.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "model/Pet.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "net/NetDataControllerManager.h"
#include "pets/roster/PetBagOrder.h"
#include "pets/roster/RosterShared.h"
#include "qz/Logger.h"
#include "tables/RewardTables.h"
#include "ui/controls/CommonControls.h"
#include "ui/localization/Localization.h"
#include "ui/windows/MainWin.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowHooks.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/MessageBox.h"

namespace {

using RosterShared::MyPet;

using Model::Pet;
using Model::User;
using engine::SceneObject;




// The capacity, page, level and price calculations all read this one row, and each of them treats
// a missing row as nothing available.
Config::Ptr<Config::BagsConstant> Bags() { return Config::BagsConstant::GetItem(1); }

// A table array that is too short reads as 0, so the formulas below need no length checks.
int32_t RangeAt(const Config::Array<int32_t>& a, size_t i) { return i < a.size() ? a[i] : 0; }

}  // namespace

void WinPetSubsetBag::Register() { engine::ComponentRegistry::Register<WinPetSubsetBag>("WinPetSubsetBag"); }

// --- Values ---

int32_t WinPetSubsetBag::Capacity() {
  const auto bags = Bags();
  if (!bags || !User::Me) return 0;
  // Three sources add up: the initial cells, those gained by level and those bought. 40 + 3 + 7
  // makes 50, so cells 0 to 49 are open.
  return bags->ini_grids_num + User::Me->PetBagUpDateNum + User::Me->PetBagBuyNum;
}

// Counts pages over the largest possible bag, not over the pets or the open cells, so pages that
// are wholly locked can be reached and bought into. The division rounds up: at 24 cells a page,
// 100 cells give (100 + 23) / 24 = 5 pages.
int32_t WinPetSubsetBag::PageCount() {
  const auto bags = Bags();
  if (!bags || bags->max_grids_num <= 0) return 0;
  return (bags->max_grids_num + pet_bag_item_max - 1) / pet_bag_item_max;
}

// The levels L0 to L1 open one cell each, and PetBagUpDateNum of them are already used. With L0 =
// 10, L1 = 19, 3 used and a capacity of 50, 19 - 10 + 1 - 3 = 7 cells remain: cell 50 opens at
// level 13 and cell 56 at level 19. Open cells, and cells from 57 on, have no level.
std::optional<int32_t> WinPetSubsetBag::UnlockLevel(int32_t i) {
  const auto bags = Bags();
  if (!bags || !User::Me) return std::nullopt;
  const int32_t L0 = RangeAt(bags->unlock_lv_range, 0);
  const int32_t L1 = RangeAt(bags->unlock_lv_range, 1);
  const int32_t capacity = Capacity();
  const int32_t levelCells = L1 - L0 + 1 - User::Me->PetBagUpDateNum;
  if (i < capacity || i >= capacity + levelCells) return std::nullopt;
  return L0 + User::Me->PetBagUpDateNum + (i - capacity);
}

// Prices every locked cell up to and including i, so cells cannot be bought with a gap before
// them. Each cell costs C1 more than the one before. With a capacity of 50, i = 52, 2 cells bought
// so far, C0 = 10 and C1 = 5, three cells cost 20 + 25 + 30 = 75.
WinPetSubsetBag::Purchase WinPetSubsetBag::PriceUpTo(int32_t i) {
  Purchase p;
  const auto bags = Bags();
  if (!bags || !User::Me) return p;
  p.num = i - Capacity() + 1;
  // A cell that is already open gives an empty quote, so that no count of 0 or below gets out;
  // BuyUpTo then stops.
  if (p.num <= 0) return {};
  const int64_t C0 = RangeAt(bags->unlock_grid_cost, 0);
  const int64_t C1 = RangeAt(bags->unlock_grid_cost, 1);
  for (int64_t k = User::Me->PetBagBuyNum; k < User::Me->PetBagBuyNum + p.num; ++k) {
    const int64_t cell = C0 + k * C1;
    p.price += cell;
    Qz::Logger::Log(fmt::format("curr_grid_diamond_num = {},diamond_num = {}", cell, p.price));
  }
  return p;
}

// The result is the number of the icon to show, matching both the "icon0" to "icon3" children and
// the sprite list in FillCell, or -1 for none. The order of the tests decides: the help state of
// an unidentified pet hides the rest, and the combined badge has to be tested before the two
// single ones.
int WinPetSubsetBag::BadgeOf(const Model::Pet& pet, const WinPetParent::LineUp& battlePets) {
  if (!pet.isIndentify && pet.family_help_status) return 3;
  const bool inLineUp = std::find(battlePets.begin(), battlePets.end(), pet.Id) != battlePets.end();
  const bool following = User::Me && User::Me->PetFollowId == pet.Id;
  if (inLineUp && following) return 2;
  if (inLineUp) return 0;
  if (following) return 1;
  return -1;
}

// --- Life ---

void WinPetSubsetBag::Awake() {
  WinPlug::Awake();
  Receive(NDCPet::kRevBagExpandResult, &WinPetSubsetBag::RevBagExpandResult);
  Receive(NDCPet::kRevPetCreatedNotify, &WinPetSubsetBag::RevPetCreatedNotify);
  Receive(NDCPet::kRevPetRemovedNotify, &WinPetSubsetBag::RevPetRemovedNotify);
  SceneObject* root = gameObject();
  auto find = [root](const char* path) { return engine::Ref<SceneObject>(root->Find(path)); };
  bg_tran = find("bg");
  pet_bag = engine::Ref<SceneObject>(root);
  pet_bag_list = find("bg/list");
  item_clone = engine::Ref<SceneObject>(pet_bag_list ? pet_bag_list->GetChild(0) : nullptr);
  // Entry 0 is the previous button and entry 1 the next one; Start and PageData rely on this
  // order.
  pet_bag_page_btns = {find("bg/btn_prev"), find("bg/btn_next")};
  btn_filter = find("bg/btn_filter");
  btn_sort = find("bg/btn_sort");
  pet_bag_point_list = find("bg/points");
  pet_bag_point_clone = engine::Ref<SceneObject>(pet_bag_point_list ? pet_bag_point_list->GetChild(0) : nullptr);
  page_text = find("bg/page_text");
  if (SceneObject* pic = root->Find("pic_template"))
    pic_template_img = engine::Ref<engine::Image>(pic->GetComponent<engine::Image>());
  if (bg_tran) bg1_img = engine::Ref<engine::Image>(bg_tran->GetComponent<engine::Image>());
  hand = find("hand");
  Move_hand = find("hand/Move_hand");
  NoMove_hand = find("hand/NoMove_hand");
}

void WinPetSubsetBag::OnInit(std::any param) {
  // The five entries go by position and exact type: drag layer, open flag, shared line-up info,
  // owning window, window logic. An entry of another type leaves its field as it was.
  const auto* slots = engine::ParamCast<std::vector<std::any>>(&param);
  // Guard: a parameter of fewer than 5 entries would be read out of range.
  if (!slots || slots->size() < 5) return;
  if (const auto* v = engine::ParamCast<SceneObject*>(&(*slots)[0])) saveDragItemParent = engine::Ref<SceneObject>(*v);
  if (const auto* v = engine::ParamCast<bool>(&(*slots)[1])) IsOpenPetBag = *v;
  // This pointer and winPetParent are plain pointers to objects the page does not own, so both
  // have to outlive it.
  if (const auto* v = engine::ParamCast<WinPetParent::SaveBattlePetInfo*>(&(*slots)[2])) info = *v;
  if (const auto* v = engine::ParamCast<MainWin*>(&(*slots)[3])) ParentWindow = engine::Ref<MainWin>(*v);
  if (const auto* v = engine::ParamCast<WinPetParent*>(&(*slots)[4])) winPetParent = *v;
  if (winPetParent) {
    engine::Ref<WinPetSubsetBag> self(this);
    // The hooks let the pet window call into this page. Each holds a Ref and tests it, so a call
    // after the page is gone does nothing; OnDestroy clears them as well.
    winPetParent->ReSetHand = [self] {
      if (self) self->ReSetHand();
    };
    winPetParent->IsBagFlightRunning = [self] { return self && self->IsRunMoveUnBattleChangeItem; };
    winPetParent->ShowPetBattleTipEvent = [self] {
      if (self) self->ShowPetBattleTipEvent();
    };
    winPetParent->OpenPetMenu = [self](SceneObject* cell) {
      if (!self || !cell) return;
      self->OpenPetPropertyMenu(true, true);
      self->SetPetPropertyMenuPos(cell->position() + engine::Vector3{1, 2, 0});
    };
  }
}

void WinPetSubsetBag::Start() {
  WinPlug::Start();
  // Each new page starts without a filter left over from the last visit. The sort choice is not
  // reset here.
  if (User::Me) PetBagOrder::ResetFilter(User::Me->ID);
  modelPet = engine::Ref<NDCPet>(NetDataControllerManager::Singleton().GetModel<NDCPet>());
  if (NDCPet* pet = modelPet.get()) {
    // These views match the three handlers registered in Awake, and the single RemoveView in
    // OnDestroy takes this object off the model again.
    pet->AddView(NDCPet::kRevBagExpandResult, gameObject());
    pet->AddView(NDCPet::kRevPetCreatedNotify, gameObject());
    pet->AddView(NDCPet::kRevPetRemovedNotify, gameObject());
  }
  pet_bag_page_max = PageCount();
  // The page stands where the pet window's lower bar is, so that the bar
  // stays in front; the menu and the guide hand move out beside it as the
  // background's last children, over everything.
  if (SceneObject* background = gameObject()->parent()) {
    if (SceneObject* down = background->FindChild("down")) gameObject()->SetSiblingIndex(down->GetSiblingIndex());
  }
  templateparts::Show(hand.get(), false);
  templateparts::Show(Move_hand.get(), false);
  templateparts::Show(NoMove_hand.get(), false);
  templateparts::Show(gameObject()->Find("pic_template"), false);
  SetUpMenu();
  // Once moved out, the hand no longer hides or dies with the page, which is why SetHand hides it
  // explicitly and OnDestroy destroys it.
  if (SceneObject* h = hand.get(); h && gameObject()->parent()) {
    h->SetParent(gameObject()->parent(), false);
    h->SetAsLastSibling();
  }
  templateparts::Show(item_clone.get(), false);
  const auto click = engine::EventTriggerType::PointerClick;
  AddEventCallBack(gameObject()->Find("bg/bg/close"), click, UIPointerCallback(this, &WinPetSubsetBag::OnClose));
  AddEventCallBack(btn_filter.get(), click, UIPointerCallback(this, &WinPetSubsetBag::OnOpenFilter));
  AddEventCallBack(btn_sort.get(), click, UIPointerCallback(this, &WinPetSubsetBag::OnOpenSort));
  AddEventCallBack(pet_bag_page_btns[0].get(), click, UIPointerCallback(this, &WinPetSubsetBag::OnPrev));
  AddEventCallBack(pet_bag_page_btns[1].get(), click, UIPointerCallback(this, &WinPetSubsetBag::OnNext));
  templateparts::Show(gameObject()->Find("bg/bg/close"), true);
  templateparts::Show(gameObject()->Find("bg/bg/btn_fs"), true);
  templateparts::Show(gameObject()->Find("bg/bg/btn_train"), false);
  templateparts::Show(gameObject()->Find("bg/bg/btn_inherit"), false);
  // SetHand does nothing until this is set, so it has to come before the bag is opened or closed
  // below, as both paths lead to SetHand.
  IsInitDataEnd = true;
  // The object must be active before the refresh: RefreshPetBagAllData and InitPetBag return at
  // once on an inactive page.
  gameObject()->SetActive(IsOpenPetBag);
  if (IsOpenPetBag) {
    // The window's own open callback is preferred; without one, the tips and the full refresh are
    // done here.
    if (info && info->OpenPetBag) {
      info->OpenPetBag(true, nullptr);
    } else {
      if (winPetParent && info) winPetParent->SetBattleItemTips(true, *info);
      RefreshPetBagAllData(RefreshBagType::ALL, nullptr);
    }
  } else {
    // The pet window then names the bag button and restores its own layout,
    // and the guides hear that the bag is shut.
    ClosePetBag();
  }
  if (winPetParent && info) winPetParent->SetBattleItemTips(IsOpenPetBag, *info);
}

void WinPetSubsetBag::OnDestroy() {
  if (NDCPet* pet = modelPet.get()) pet->RemoveView(gameObject());
  if (winPetParent) {
    winPetParent->ReSetHand = nullptr;
    winPetParent->IsBagFlightRunning = nullptr;
    winPetParent->ShowPetBattleTipEvent = nullptr;
    winPetParent->OpenPetMenu = nullptr;
  }
  // The menu stands beside the page (SetUpMenu): it goes with it.
  if (SceneObject* menu = pet_property_menu.get(); menu && menu->parent() != gameObject()) engine::Destroy(menu);
  // The hand was moved beside the page in Start and needs the same treatment as the menu.
  if (SceneObject* h = hand.get(); h && h->parent() != gameObject()) engine::Destroy(h);
  WinPlug::OnDestroy();
}

// --- Refresh and drawing ---

void WinPetSubsetBag::RefreshPetBagAllData(RefreshBagType type, Model::Pet* cur_page_pet) {
  if (!gameObject()->activeInHierarchy() || !info || !User::Me) return;
  const int64_t playerId = User::Me->ID;
  if (type == RefreshBagType::ALL || type == RefreshBagType::FILTER) {
    PetBagOrder::Filter(PetBagOrder::ReadFilter(playerId), info->filterUnBattlePets);
    UpdateFilterButton();
  }
  if (type == RefreshBagType::ALL || type == RefreshBagType::SORT) {
    PetBagOrder::Sort(PetBagOrder::ReadSort(playerId), info->filterUnBattlePets);
    UpdateSortButton();
  }
  pet_bag_page_index = 0;
  const auto& list = info->filterUnBattlePets;
  if (cur_page_pet && !list.empty()) {
    // The position in the list gives the page: at 24 cells a page, position 30 lies on page 30 /
    // 24 = 1, the second one. The result is capped at the last page.
    const auto it = std::find(list.begin(), list.end(), static_cast<int64_t>(cur_page_pet->Id));
    if (it != list.end())
      pet_bag_page_index = std::min(static_cast<int32_t>((it - list.begin()) / pet_bag_item_max),
                                    std::max(PageCount() - 1, 0));
  }
  // Given a pet, the present selection is kept; without one, the first pet drawn becomes the
  // selection.
  InitPetBag(cur_page_pet == nullptr);
}

void WinPetSubsetBag::RefreshPetBagByVisible() {
  if (gameObject()->activeInHierarchy()) RefreshPetBagAllData(RefreshBagType::ALL, nullptr);
}

void WinPetSubsetBag::UpdateFilterButton() {
  if (!btn_filter || !User::Me) return;
  // The "no" face means that the filter lets every pet through, the "yes" face that it holds some
  // back.
  const bool all = PetBagOrder::ReadFilter(User::Me->ID).IsAll();
  templateparts::Show(btn_filter->FindChild("no"), all);
  templateparts::Show(btn_filter->FindChild("yes"), !all);
}

void WinPetSubsetBag::UpdateSortButton() {
  if (!btn_sort || !User::Me) return;
  // One stored number holds both the sort key and the direction, and the helpers take it apart.
  // The arrow is turned by half a circle for the downward order.
  const int value = PetBagOrder::ReadSort(User::Me->ID);
  templateparts::SetLabel(btn_sort->FindChild("Text"),
          Localization::GetString(PetBagOrder::SortKeyText(PetBagOrder::SortKeyOf(value))).value_or(""));
  if (SceneObject* arrow = btn_sort->FindChild("arrow")) {
    engine::Vector3 angles = arrow->localEulerAngles();
    angles.z = PetBagOrder::SortIsUp(value) ? 0.0f : 180.0f;
    arrow->SetLocalEulerAngles(angles);
  }
}

// Takes a position on the page, not in the whole list. The hidden template is child 0, so position
// k is child k + 1; null comes back when the list or the cell is absent.
SceneObject* WinPetSubsetBag::Cell(int k) const {
  SceneObject* list = pet_bag_list.get();
  return list ? list->GetChild(k + 1) : nullptr;
}

// Brings the page index back into range, then draws the dots and the arrows from it. InitPetBag
// calls it before working out which ids to show, because a smaller page count would otherwise
// leave the index past the end.
void WinPetSubsetBag::PageData() {
  const int pages = PageCount();
  pet_bag_page_max = pages;
  if (pages == 0) pet_bag_page_index = 0;
  else if (pet_bag_page_index >= pages) pet_bag_page_index = pages - 1;
  if (SceneObject* dots = pet_bag_point_list.get()) {
    InitListData(dots, pet_bag_point_clone.get(), pages, 1);
    templateparts::Show(pet_bag_point_clone.get(), false);
    for (int j = 0; j < pages; ++j) {
      SceneObject* dot = dots->GetChild(j + 1);
      if (!dot) continue;
      // With a single page there is nothing to turn to, so the dots are hidden, and the two
      // buttons as well.
      dot->SetActive(pages >= 2);
      templateparts::Show(dot->FindChild("on"), j == pet_bag_page_index);
      // The dots are reused on each redraw; without this their click callbacks would pile up and
      // one press would redraw the page several times.
      RemoveAllEventCallBack(dot, engine::EventTriggerType::PointerClick);
      AddEventCallBack(dot, engine::EventTriggerType::PointerClick,
                       UIPointerCallback(engine::Ref<WinPetSubsetBag>(this), [this, j](engine::PointerEventData&) {
                         pet_bag_page_index = j;
                         InitPetBag(true);
                       }));
    }
  }
  // A button shows only when there is a page on its side: on page 0 of 3 just the next one, on
  // page 2 just the previous one.
  templateparts::Show(pet_bag_page_btns[0].get(), pages >= 2 && pet_bag_page_index > 0);
  templateparts::Show(pet_bag_page_btns[1].get(), pages >= 2 && pet_bag_page_index < pages - 1);
}

// Draws the current page into a fixed set of cells that is built once and then reused, so
// everything a former page left on a cell has to be reset here or in FillCell. isInitChoose drops
// the selection, and the first pet drawn then takes it.
void WinPetSubsetBag::InitPetBag(bool isInitChoose) {
  if (!gameObject()->activeInHierarchy() || !info || !User::Me) return;
  // The old refreshers point at cells that are about to show other pets; FillCell adds new ones
  // for this page.
  badgeRefreshers_.clear();
  SceneObject* list = pet_bag_list.get();
  // Builds the cells on the first draw only. The template is child 0 and does not count.
  if (list && list->childCount() - 1 < pet_bag_item_max) {
    InitListData(list, item_clone.get(), pet_bag_item_max, 1);
    for (int k = 0; k < pet_bag_item_max; ++k) {
      SceneObject* cell = Cell(k);
      if (!cell) continue;
      // Six columns, four rows.
      if (auto* rect = cell->GetComponent<engine::RectTransform>())
        rect->SetAnchoredPosition({-375.0f + 150.0f * static_cast<float>(k % 6),
                                   225.0f - 150.0f * static_cast<float>(k / 6)});
      cell->SetActive(false);
    }
  }
  // The first draw places the hand two frames later through DelayedSetHand; later draws update it
  // at once.
  if (!IsOpenSetHandIE.empty()) SetHand();
  else IsOpenSetHandIE = StartRoutine(DelayedSetHand());
  if (isInitChoose) SavePetBagData.SavePetId = 0;
  // The remembered cell is cleared even when the selection stays, because the chosen pet may now
  // stand in another cell or on another page. FillCell sets it again when it meets the pet.
  SavePetBagData.SaveTran = nullptr;
  PageData();
  const auto& ids = info->filterUnBattlePets;
  const int first = pet_bag_page_index * pet_bag_item_max;
  // On a page beyond the last pet, end is smaller than first. With 10 pets and the second page of
  // 24, first is 24 and end is 10, so no cell takes a pet and the page shows free or locked cells.
  const int end = std::min(static_cast<int>(ids.size()), first + pet_bag_item_max);
  const int32_t capacity = Capacity();
  const auto bags = Bags();
  const int32_t maxGrids = bags ? bags->max_grids_num : 0;
  // i counts through the whole bag, and each cell ends in one of four looks: a pet, free, locked,
  // or hidden past the largest bag size.
  for (int i = first; i < first + pet_bag_item_max; ++i) {
    SceneObject* cell = Cell(i - first);
    if (!cell) {
      if (i < end) Qz::Logger::LogError("InitPetBag pet_bag_list tran is null!!!");
      continue;
    }
    cell->SetActive(true);
    if (auto* image = cell->GetComponent<engine::Image>()) image->SetEnabled(true);
    SceneObject* petItem = cell->FindChild("pet");
    SceneObject* lock = cell->FindChild("lock");
    templateparts::Show(petItem, false);
    // The old click would still buy up to the index of the page drawn before.
    if (lock) RemoveAllEventCallBack(lock, engine::EventTriggerType::PointerClick);
    if (i < capacity) {
      templateparts::Show(lock, false);
    } else if (lock) {
      lock->SetActive(true);
      // A cell that opens at a level names that level; one that can only be bought keeps an empty
      // label. A click offers the purchase in both cases.
      const auto level = UnlockLevel(i);
      templateparts::SetLabel(lock->FindChild("text"), level ? Localization::StrFormat("-400540", *level) : std::string());
      AddEventCallBack(
          lock, engine::EventTriggerType::PointerClick,
          UIPointerCallback(engine::Ref<WinPetSubsetBag>(this), [this, i](engine::PointerEventData&) { BuyUpTo(i); }));
    }
    // A pet wins over the lock: when there are more pets than open cells, the extra ones are still
    // shown and can be used.
    if (i < end) {
      Pet* pet = MyPet(ids[static_cast<size_t>(i)]);
      if (!pet) {
        Qz::Logger::LogError("InitPetBag pet is null!!! filterUnBattlePet_Id=" +
                             std::to_string(ids[static_cast<size_t>(i)]));
        // An id without a pet leaves its cell without a picture, and the rest of the page is still
        // drawn.
        continue;
      }
      WinPetParent::AddPetRPPListener(pet->Id, petItem, false);
      // Without a pet chosen for training yet, the first one drawn is taken; later cells find it
      // set.
      if (!info->saveTrainPetData.SavePet() && winPetParent) winPetParent->SetCurrTrainPet(pet, *info);
      FillCell(pet, cell, i);
      templateparts::Show(petItem, true);
      templateparts::Show(lock, false);
    } else if (i >= maxGrids) {
      cell->SetActive(false);
      templateparts::Show(petItem, false);
      templateparts::Show(lock, false);
    }
  }
  const int pages = PageCount();
  templateparts::SetLabel(page_text.get(), fmt::format("{}/{}", pet_bag_page_index + 1, pages < 2 ? 1 : pages));
  if (SceneObject* bg = bg_tran.get()) {
    // The component stays on the background between redraws, so it is looked up before one is
    // added; a second one would handle the same drop again.
    auto* drop = bg->GetComponent<DropEvent>();
    if (!drop) drop = bg->AddComponent<DropEvent>();
    drop->receiving = engine::Ref<engine::RectTransform>(bg->GetComponent<engine::RectTransform>());
    drop->containerImage = bg1_img;
    if (bg1_img) drop->normalColor = bg1_img->color();
    drop->OnDropEvent = DropEvent::OnDropDelegate(engine::Ref<WinPetSubsetBag>(this), [this](std::any d, std::any) {
      if (const auto* drag = engine::ParamCast<WinPetParent::DragEventPetData>(&d)) DropOnBackground(*drag);
    });
  }
  // A loader still running for the page before would go on setting icons in cells that now belong
  // to other pets.
  if (iconRoutine_.IsRunning()) iconRoutine_.Stop();
  iconRoutine_ = StartRoutine(IconRoutine(first, end));
}

void WinPetSubsetBag::FillCell(Model::Pet* pet, SceneObject* cell, int i) {
  // DropOnBagPet finds the cell of a pet by this name, so it has to be the plain id.
  cell->SetName(std::to_string(pet->Id));
  SceneObject* item = cell->FindChild("pet");
  SceneObject* choose = item ? item->Find("choose") : nullptr;
  // With no selection the first filled cell takes it; a kept selection is recognised by its id,
  // and all other cells lose the mark that a former page may have left.
  if (SavePetBagData.SavePetId == 0 && !SavePetBagData.SaveTran) {
    SavePetBagData.SetSavePet(pet);
    SavePetBagData.SaveTran = engine::Ref<SceneObject>(cell);
    templateparts::Show(choose, true);
  } else if (SavePetBagData.SavePetId == pet->Id) {
    SavePetBagData.SaveTran = engine::Ref<SceneObject>(cell);
    templateparts::Show(choose, true);
  } else {
    templateparts::Show(choose, false);
  }
  if (winPetParent) winPetParent->RefreshPetItemInfo(pet, item, 0, 0, -1, -1, true, pic_template_img.get());
  // Badges: their sprites load with the cell, the choice is redrawn after
  // every line-up change.
  const engine::Ref<SceneObject> holder(item ? item->FindChild("tips") : nullptr);
  if (SceneObject* tips = holder.get()) {
    static constexpr const char* kSprites[4] = {"czz", "gsz", "czz", "txt_bangzhu"};
    for (int b = 0; b < 4; ++b)
      if (SceneObject* icon = tips->FindChild("icon" + std::to_string(b)))
        ChangeSpriteAsync(Localization::GetLangBundle(), kSprites[b], icon->GetComponent<engine::Image>(), this, false,
                          false);
  }
  // The refresher keeps the id and looks the pet up on each run, because it may run after the pet
  // has been removed; the badges are then hidden.
  const int64_t id = pet->Id;
  auto refresh = [this, holder, id] {
    SceneObject* tips = holder.get();
    if (!tips || !info) return;
    const Pet* p = MyPet(id);
    tips->SetActive(p != nullptr);
    if (!p) return;
    // At most one icon is shown, and a result of -1 hides all four.
    const int badge = BadgeOf(*p, info->battlePets());
    for (int b = 0; b < 4; ++b)
      if (SceneObject* icon = tips->FindChild("icon" + std::to_string(b))) icon->SetActive(b == badge);
  };
  refresh();
  badgeRefreshers_.push_back(refresh);
  // A bag cell carries its pet to the line-up, and takes a line-up pet.
  auto* drag = cell->GetComponent<DragEvent>();
  if (!drag) drag = cell->AddComponent<DragEvent>();
  if (auto* layer = saveDragItemParent ? saveDragItemParent->GetComponent<engine::RectTransform>() : nullptr)
    drag->parentTransform = engine::Ref<engine::RectTransform>(layer);
  // The data tells the drop handlers where a drag began: group 2 is a bag cell, which DropOnBagPet
  // refuses, and group 1 is the one DropOnBackground accepts.
  WinPetParent::DragEventPetData data;
  data.targetPet = pet->Id;
  data.group = 2;
  data.targetItem = engine::Ref<SceneObject>(cell);
  drag->parameter = data;
  auto* drop = cell->GetComponent<DropEvent>();
  if (!drop) drop = cell->AddComponent<DropEvent>();
  drop->receiving = engine::Ref<engine::RectTransform>(cell->GetComponent<engine::RectTransform>());
  drop->containerImage = bg1_img;
  if (bg1_img) drop->normalColor = bg1_img->color();
  drop->OnDropEvent = DropEvent::OnDropDelegate(engine::Ref<WinPetSubsetBag>(this), [this, id](std::any d, std::any) {
    if (const auto* dragData = engine::ParamCast<WinPetParent::DragEventPetData>(&d)) DropOnBagPet(*dragData, id);
  });
  // A reused cell still has the click of its former pet, which would open the menu for the wrong
  // one.
  RemoveAllEventCallBack(cell, engine::EventTriggerType::PointerClick);
  const engine::Ref<SceneObject> cellRef(cell);
  // The place within the page decides the menu offset; i itself would pass 16 on each later page.
  const int k = i % pet_bag_item_max;
  AddEventCallBack(cell, engine::EventTriggerType::PointerClick,
                   UIPointerCallback(engine::Ref<WinPetSubsetBag>(this), [this, id, cellRef,
                                                                          k](engine::PointerEventData&) {
                     // In the attack line-up a second click on the chosen pet only opens the menu
                     // again; in the other line-ups the pet is selected anew each time.
                     const bool attack = info && info->battlePetsType == WinPetParent::BattlePetsType::ATT;
                     if (!(attack && SavePetBagData.SavePetId == id)) SelectPet(MyPet(id), cellRef.get());
                     OpenPetPropertyMenu(true, false);
                     if (SceneObject* c = cellRef.get())
                       SetPetPropertyMenuPos(c->position() + (k >= 16 ? engine::Vector3{1.5f, 0, 0}
                                                                      : engine::Vector3{1.5f, -1.5f, 0}));
                   }));
}

// Moves the selection mark and the training pet to one cell. A missing pet or cell falls back to
// the front of the list and the first cell; with an empty list nothing changes.
void WinPetSubsetBag::SelectPet(Model::Pet* pet, SceneObject* cell) {
  if (!info || info->filterUnBattlePets.empty()) return;
  if (!pet || !cell) {
    pet = MyPet(info->filterUnBattlePets.front());
    cell = Cell(0);
    if (!pet) return;
  }
  // The old mark goes first, so choosing the same cell again leaves it marked.
  if (SceneObject* old = SavePetBagData.SaveTran.get()) templateparts::Show(old->Find("pet/choose"), false);
  SavePetBagData.SetSavePet(pet);
  SavePetBagData.SaveTran = engine::Ref<SceneObject>(cell);
  templateparts::Show(cell ? cell->Find("pet/choose") : nullptr, true);
  if (winPetParent) winPetParent->SetCurrTrainPet(pet, *info);
}

// Redraws only the badges on the current page, so a line-up change needs no full InitPetBag and
// keeps the page and the selection.
void WinPetSubsetBag::ShowPetBattleTipEvent() {
  for (const auto& refresh : badgeRefreshers_) refresh();
}

engine::Routine WinPetSubsetBag::DelayedSetHand() {
  co_await engine::NextFrame();
  co_await engine::NextFrame();
  SetHand();
}

// Loads one pet picture per frame, so a full page spreads its loading over as many frames as it
// has pets. The list is checked on each step because it can shrink between frames.
engine::Routine WinPetSubsetBag::IconRoutine(int first, int end) {
  for (int i = first; i < end; ++i) {
    // Guard: a cell past the filtered list would be read out of range.
    if (!info || static_cast<size_t>(i) >= info->filterUnBattlePets.size()) break;
    Pet* pet = MyPet(info->filterUnBattlePets[static_cast<size_t>(i)]);
    SceneObject* cell = Cell(i - first);
    SceneObject* frame = cell ? cell->Find("pet/bg/frame") : nullptr;
    if (pet && frame && winPetParent)
      winPetParent->RefreshItemIcon(pet->ProtoId, frame, WinPetParent::LoadImgType::竖版, pet->isHeterochrome, "pic");
    co_await engine::NextFrame();
  }
  co_await engine::NextFrame();
}

// --- Paging, buttons, closing ---

void WinPetSubsetBag::OnPrev(engine::PointerEventData&) {
  const int pages = PageCount();
  // Wraps from the first page to the last, as OnNext does from the last to the first, and settles
  // on 0 when there are no pages.
  pet_bag_page_index = pages == 0 ? 0 : (pet_bag_page_index == 0 ? pages - 1 : pet_bag_page_index - 1);
  InitPetBag(true);
}

void WinPetSubsetBag::OnNext(engine::PointerEventData&) {
  const int pages = PageCount();
  pet_bag_page_index = pages == 0 ? 0 : (pet_bag_page_index >= pages - 1 ? 0 : pet_bag_page_index + 1);
  InitPetBag(true);
  // A hand already moving keeps the positions it started with, so it is restarted for the pets on
  // the new page.
  ReSetHand();
}

void WinPetSubsetBag::OnOpenFilter(engine::PointerEventData&) {
  auto manager = WindowManager::Instance();
  if (!manager) return;
  // Both choice windows receive the owning window, not this page, as their parameter.
  manager->CreateWindow(BundlePath::pet_ui, MainWinFile::pet_subset_bag_filter, "WinPetSubsetBagFilter")
      ->SetParam(std::any(ParentWindow.get()))
      .SetShowCoverBack(true)
      .Open();
}

void WinPetSubsetBag::OnOpenSort(engine::PointerEventData&) {
  auto manager = WindowManager::Instance();
  if (!manager) return;
  manager->CreateWindow(BundlePath::pet_ui, MainWinFile::pet_subset_bag_sort, "WinPetSubsetBagSort")
      ->SetParam(std::any(ParentWindow.get()))
      .SetShowCoverBack(true)
      .Open();
}

void WinPetSubsetBag::OnClose(engine::PointerEventData&) {
  // Closed by hand with an empty line-up: the first identified bag pet
  // joins it.
  if (info && winPetParent && Model::User::Me && !Model::User::isHaveBattlePets(&info->battlePets()))
    for (int64_t id : Model::User::Me->PetBagList())
      if (Model::Pet* pet = Model::User::Me->GetPet(id); pet && pet->isIndentify) {
        winPetParent->AddBattle(pet, *info);
        break;
      }
  ClosePetBag();
}

void WinPetSubsetBag::ClosePetBag() {
  // The callback comes first so that SetHand sees its result: if the page is inactive by then, the
  // hand, which stands outside it, is hidden too. The broadcast follows when both are done.
  if (info && info->ClosePetBag) info->ClosePetBag();
  SetHand();
  Messenger::Broadcast(kClosePetBagNotify);
}

// --- Buying cells ---

void WinPetSubsetBag::BuyUpTo(int32_t i) {
  // The quote is kept in pending_ until the player confirms, so that the count and price shown in
  // the question are those checked in OnBuyConfirmed.
  pending_ = PriceUpTo(i);
  if (pending_.num <= 0) return;
  auto manager = WindowManager::Instance();
  if (!manager) return;
  MessageBox* box = manager->ShowMessageBox(Localization::GetString("-300016").value_or(""),
                                            Localization::StrFormat("-1005229", pending_.num, pending_.price),
                                            MessageBox::ButtonType::MB_OKCANCEL);
  if (box) box->SetButtonMessage(MessageBox::IDOK, Dialog::ClickCallback(this, &WinPetSubsetBag::OnBuyConfirmed));
}

void WinPetSubsetBag::OnBuyConfirmed() {
  if (!User::Me || pending_.num <= 0) return;
  // Exactly the price is enough. With less, nothing is sent and the recharge prompt opens instead.
  if (User::Me->Diamond < pending_.price) {
    if (auto manager = WindowManager::Instance()) manager->DiamondShortageJumpRecharge();
    return;
  }
  Pb::BagExpand msg;
  msg.set_bagtype(1);
  msg.set_expandtype(2);
  // The message carries the number of cells but no price.
  msg.set_num(pending_.num);
  if (NDCPet* pet = modelPet.get()) pet->SendBagExpand(msg);
}

void WinPetSubsetBag::RevBagExpandResult(std::any) {
  templateparts::Tip("-300318", 2);
  // The selection and the page stay as they were; only the locks and the cells change with the new
  // capacity.
  InitPetBag(false);
}

void WinPetSubsetBag::RevPetCreatedNotify(const std::any&) { RefreshPetBagByVisible(); }
void WinPetSubsetBag::RevPetRemovedNotify(std::any) { RefreshPetBagByVisible(); }

// --- Bag-side drops ---

bool WinPetSubsetBag::DropOnBackground(const WinPetParent::DragEventPetData& drag) {
  if (!info || !winPetParent || drag.group != 1) return false;
  // Ignored only while both flights run: emptying a slot meanwhile puts no
  // pet anywhere, and a flight landing on that slot fills it again.
  if (IsRunMoveUnBattleChangeItem && info->IsIsRunMoveMoveBattleChangeItem) return false;
  WinPetParent::LineUp& slots = info->battlePets();
  // The line-up keeps at least one pet.
  if (!IsReduceBattlePet()) {
    templateparts::Tip("-300300", 2);
    return false;
  }
  // Guard: a slot outside the line-up would be read out of range.
  if (drag.index < 0 || static_cast<size_t>(drag.index) >= slots.size()) return false;
  // The slot is written before anything is redrawn, since the badges, the tips and the hand all
  // read the line-up.
  User::SetPetValue(slots, drag.index, Model::PetBattleContainer::UNBATTLE);
  if (Pet* pet = MyPet(drag.targetPet))
    pet->RemoveListener();
  else
    Qz::Logger::LogWarning("目标宠物为null");
  if (SceneObject* cell = drag.targetItem.get()) {
    // The empty-slot look, and no drag source left on it.
    winPetParent->SetBattleItemData(nullptr, cell, Model::PetBattleContainer::UNBATTLE, drag.index, *info);
    templateparts::Show(cell->Find("bg/frame"), false);
  }
  winPetParent->SetCurrBattlePet(nullptr, nullptr, *info);
  winPetParent->ShowPetLovePropertyChange(*info);
  if (info->UpdateUIInfo) info->UpdateUIInfo();
  ShowPetBattleTipEvent();
  // These go out after the slot and its cell are up to date, so that listeners find the new
  // line-up.
  Messenger::Broadcast(GlobalEvent_Type::红点_宠物_刷新宠物);
  Messenger::Broadcast(GlobalEvent_Type::宠物_出战位更新);
  // A slot is free now, so the hand may have a new target.
  ReSetHand();
  return true;
}

// Exchanges a line-up pet for the bag pet it is dropped on. The checks run from the bag pet's own
// state to the line-up's rules, and each has its own message. True means that the flight has
// started; the slot itself changes later, in MoveUnBattleChangeItem.
bool WinPetSubsetBag::DropOnBagPet(const WinPetParent::DragEventPetData& drag, int64_t bagPet) {
  if (!info || !winPetParent || drag.group == 2) return false;
  // Guard: either flight blocks this drop, not only both: a flight writes
  // its slot only when it lands, so an exchange meanwhile could put one pet
  // into two slots of the line-up.
  if (IsRunMoveUnBattleChangeItem || info->IsIsRunMoveMoveBattleChangeItem) return false;
  WinPetParent::LineUp& slots = info->battlePets();
  Pet* P = MyPet(bagPet);
  Pet* dragged = MyPet(drag.targetPet);
  if (!P) return false;
  // A pet already in the line-up also stands in the bag list, so without this check it could take
  // a second slot.
  if (User::IsHaveBattlePet(&slots, P->Id)) {
    templateparts::Tip("-300303", 2);
    return false;
  }
  if (!P->isIndentify) {
    RosterShared::OfferAppraisal("-1005230", winPetParent->mainwin.get());
    return false;
  }
  // The dragged pet is passed along because it leaves the line-up in this exchange.
  if (!User::IsAddBattlePet(P, dragged, &slots)) {
    templateparts::Tip("-300304", 2);
    return false;
  }
  // Guard: a slot outside the line-up would be read out of range.
  if (drag.index < 0 || static_cast<size_t>(drag.index) >= slots.size()) return false;
  // Set after the last refusal, because only the end of the flight clears it again; a return below
  // this line would block later drops.
  IsRunMoveUnBattleChangeItem = true;
  SceneObject* cell = nullptr;
  // Searches the cells of the page by the name FillCell gave them. If none matches, no copy flies,
  // but the exchange still takes place.
  for (int k = 0; k < pet_bag_item_max && !cell; ++k)
    if (SceneObject* c = Cell(k); c && c->name() == std::to_string(P->Id)) cell = c;
  // The pet item flies, without the cell's background and lock; the copy is
  // shown, the item keeps its own visibility.
  SceneObject* source = cell ? cell->FindChild("pet") : nullptr;
  SceneObject* copy = source ? Clone(source, source->activeSelf(), true) : nullptr;
  if (copy && bg_tran) {
    const engine::Vector3 at = source->position();
    // The copy moves under the background so that it can cross the page, and then gets its world
    // position, scale and size again, which the new parent could change.
    copy->SetParent(bg_tran.get(), true);
    copy->SetPosition(at);
    copy->SetLocalScale({1, 1, 1});
    if (auto* from = cell->GetComponent<engine::RectTransform>())
      if (auto* to = copy->GetComponent<engine::RectTransform>()) to->SetSizeDelta(from->sizeDelta());
    // Removes the copy after the flight time even if the routine does not get that far.
    engine::Destroy(copy, WinPetParent::kFlightSeconds);
  }
  MainWin* host = ParentWindow.get();
  engine::Routine flight = MoveUnBattleChangeItem(engine::Ref<SceneObject>(copy), drag.targetItem, P->Id,
                                                  drag.targetPet, drag.index);
  // The window runs the routine, so it does not depend on the page staying open; the page itself
  // is used only when there is no window.
  if (host)
    host->StartRoutine(std::move(flight));
  else
    StartRoutine(std::move(flight));
  return true;
}

engine::Routine WinPetSubsetBag::MoveUnBattleChangeItem(engine::Ref<SceneObject> copy,
                                                        engine::Ref<SceneObject> lineUpCell, int64_t source_pet,
                                                        int64_t receive_pet, int index) {
  // The routine runs on the pet window: the page may be gone by the end.
  engine::Ref<WinPetSubsetBag> self(this);
  // The flight is only a picture: without a copy or a target cell the wait and the exchange below
  // still happen.
  if (SceneObject* c = copy.get())
    if (SceneObject* to = lineUpCell.get()) engine::DOMove(c, to->position(), WinPetParent::kFlightSeconds);
  co_await engine::WaitForSeconds(WinPetParent::kFlightSeconds);
  if (SceneObject* c = copy.get()) engine::DestroyImmediate(c);
  if (!self) co_return;
  // Both pets are looked up after the wait, since either could have been removed during the
  // flight.
  Pet* S = MyPet(source_pet);
  Pet* R = MyPet(receive_pet);
  // The slot takes the bag pet when the flight lands.
  WinPetParent::LineUp& slots = info->battlePets();
  // This write comes first, as the badges, the slot cell and the hand below are drawn from the
  // line-up.
  if (index >= 0 && static_cast<size_t>(index) < slots.size()) User::SetPetValue(slots, index, source_pet);
  ShowPetBattleTipEvent();
  if (SceneObject* cell = lineUpCell.get()) {
    winPetParent->SetBattleItemData(S, cell, source_pet, index, *info);
    WinPetParent::AddPetRPPListener(source_pet, cell, true);
  }
  if (S) winPetParent->SetCurrBattlePet(S, nullptr, *info);
  winPetParent->ShowPetLovePropertyChange(*info);
  if (info->UpdateUIInfo) info->UpdateUIInfo();
  Messenger::Broadcast(GlobalEvent_Type::红点_宠物_刷新宠物);
  // The flag prevents a second registration for a pet that already listens. The pet that left the
  // line-up gives up its listeners below.
  if (S && !S->listenerAdded) {
    S->AddListener();
    S->RefreshPetAllRedPointInfo(true);
  }
  if (R) R->RemoveListener();
  Qz::Logger::Log(fmt::format("MoveUnBattleChangeItem source_pet={} receive_pet={}", source_pet, receive_pet));
  ReSetHand();
  Messenger::Broadcast(WinPetParent::kSetDropPetLoveChangeFetter, S);
  co_await engine::NextFrame();
  // The next drop is allowed one frame after the exchange. If the page is gone, its flag is gone
  // with it.
  if (self) self->IsRunMoveUnBattleChangeItem = false;
}

// With two pets in the line-up one may leave; the last one may not.
bool WinPetSubsetBag::IsReduceBattlePet() const { return info && User::GetBattlePetsCount(&info->battlePets()) > 1; }

// Looks through the current page only and returns a position in the whole list, or -1. On the
// second page of 24 cells, the seventh pet gives 30.
int WinPetSubsetBag::GetNotIndentifyPetIndex() const {
  if (!info) return -1;
  const auto& ids = info->filterUnBattlePets;
  const int first = pet_bag_page_index * pet_bag_item_max;
  for (int i = first; i < first + pet_bag_item_max && i < static_cast<int>(ids.size()); ++i)
    if (const Pet* pet = MyPet(ids[static_cast<size_t>(i)]); pet && !pet->isIndentify) return i;
  return -1;
}

SceneObject* WinPetSubsetBag::GetNotIndentifyPetTrans() const {
  const int index = GetNotIndentifyPetIndex();
  if (index < 0) return nullptr;
  // Turns the list position back into a cell of the page: 30 - 1 * 24 = 6.
  SceneObject* cell = Cell(index - pet_bag_page_index * pet_bag_item_max);
  return cell ? cell->FindChild("pet") : nullptr;
}

// --- The guide hand ---

void WinPetSubsetBag::ReSetHand() {
  // SetHand leaves a running animation alone, so it has to be stopped here for the hand to pick up
  // new start and end points.
  if (handRoutine_.IsRunning()) handRoutine_.Stop();
  handRunning = false;
  SetHand();
}

// Decides whether to point from a bag pet to a free slot, and starts or stops the animation to
// match. It may be called at any time: before Start has finished it returns, and while the right
// animation is running it only keeps the hand visible.
void WinPetSubsetBag::SetHand() {
  if (!IsInitDataEnd || !info || !User::Me) return;
  const WinPetParent::LineUp& slots = info->battlePets();
  const int32_t freeSlot = User::GetUnBattlePetsFristPos(&slots);
  int candidate = -1;
  const auto& ids = info->filterUnBattlePets;
  const int first = pet_bag_page_index * pet_bag_item_max;
  const int end = std::min(static_cast<int>(ids.size()), first + pet_bag_item_max);
  // Takes the first pet on the page that could join right now: allowed by the line-up's rules,
  // identified and not in a slot already.
  for (int i = first; i < end && candidate < 0; ++i) {
    const Pet* pet = MyPet(ids[static_cast<size_t>(i)]);
    if (pet && User::IsAddBattlePet(pet, nullptr, &slots) && pet->isIndentify && !User::IsHaveBattlePet(&slots, pet->Id))
      candidate = i;
  }
  SceneObject* candidateCell = candidate >= 0 ? Cell(candidate - first) : nullptr;
  // The slot number also indexes the slot cells, which may be fewer than the slots.
  SceneObject* slotCell = freeSlot >= 0 && static_cast<size_t>(freeSlot) < info->battle_pets.size()
                              ? info->battle_pets[static_cast<size_t>(freeSlot)].get()
                              : nullptr;
  // The hand is a beginner's aid: it needs a visible page, a pet and a slot to connect, a player
  // level and a line-up within the two limits, and no review mode.
  const bool show = gameObject()->activeInHierarchy() && candidateCell && slotCell &&
                    User::Me->Lv() <= kHandMaxLevel && User::GetBattlePetsCount(&slots) <= kHandMaxLineUp &&
                    !WindowHooks::IsBanShuReview();
  if (!show) {
    templateparts::Show(hand.get(), false);
    // The animation has no end of its own and would go on moving a hidden hand.
    if (handRoutine_.IsRunning()) handRoutine_.Stop();
    handRunning = false;
    return;
  }
  templateparts::Show(hand.get(), true);
  if (handRoutine_.IsRunning()) return;
  const engine::Vector3 offset{0.2f, 0, 0};
  // The two positions are fixed at this moment; cells that move later do not change the path.
  handRoutine_ = StartRoutine(HandMoveAni(Move_hand, NoMove_hand, candidateCell->position() + offset,
                                          slotCell->position() + offset, kHandSeconds));
  handRunning = true;
}

// Moves the hand from start to end over and over until handRoutine_ is stopped. The object that
// moves is NoMove_hand; Move_hand is kept hidden. Both parameters hide the members of the same
// names.
engine::Routine WinPetSubsetBag::HandMoveAni(engine::Ref<SceneObject> Move_hand, engine::Ref<SceneObject> NoMove_hand,
                                             engine::Vector3 startPos, engine::Vector3 endPos, float time) {
  float t = 0;
  while (true) {
    t += engine::Time::deltaTime();
    // Subtracting keeps the remainder, so the rhythm does not drift: with a time of 2, a t of 2.1
    // goes on at 0.1.
    if (t > time) t -= time;
    templateparts::Show(Move_hand.get(), false);
    if (SceneObject* h = NoMove_hand.get()) {
      h->SetActive(true);
      // The share of the time gives the share of the way: half the time puts the hand midway
      // between the pet and the slot.
      h->SetPosition(startPos + (endPos - startPos) * (t / time));
    }
    co_await engine::NextFrame();
  }
}
