/*
 * Runs a window in which pets are dragged between a paged bag grid and a chosen list, then sent
 * together in one request for the action that curr_menu_type selects. SaveUnBattlePets holds the
 * ids on the bag side and saveChoosePetItems the ids and cells on the chosen side; a drop moves an
 * id from one to the other and InitData redraws both. OnAction checks pets and cost and sends, the
 * answer swaps the action panel for the result panel, and RefreshChoosePetItems begins a new
 * round. The kind must be set before Start, which reads it for the bag filter and the texts.
 */
#include "pets/roster/WinPetAppraisal.h"
#include "engine/core/AnyParam.h"
#include "protocol/common/NDCAccount.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Routine.h"
#include "net/ClientNetManager.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "net/NetClient.h"
#include "protocol/NetPacket.h"
#include "protocol/common/NDCBag.h"
#include "protocol/ids/PetIds.h"
#include "protocol/pet/NDCPet.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "model/Pet.h"
#include "model/User.h"
#include "net/NetDataControllerManager.h"
#include "pets/roster/RosterShared.h"
#include "pets/roster/WinPet.h"
#include "pets/roster/WinPetSubsetBag.h"
#include "qz/Logger.h"
#include "tables/PetTables.h"
#include "ui/redpoint/RPPListener.h"
#include "ui/controls/CommonControls.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace {

using engine::SceneObject;
using Model::Pet;
using Model::User;
using Menu = WinPetAppraisal::Menu_Type;
using RosterShared::MyPet;
using Triples = PetRebornEstimate::Items;

// Without a player record this answers false, so a pet then counts as standing in no line-up.
bool InLineUp(const Pet& pet) { return User::Me && User::Me->IsHaveBattlePet(pet.Id); }

// Turns merged triples into the row form that both the item lists and the affordability check
// take. Each triple gives one row of exactly three numbers, in the same order; no triples give an
// empty array.
Config::Array<Config::Array<int32_t>> ToRows(const Triples& triples) {
  std::vector<Config::Array<int32_t>> rows;
  for (const auto& t : triples) rows.emplace_back(std::vector<int32_t>{t[0], t[1], t[2]});
  return Config::Array<Config::Array<int32_t>>(std::move(rows));
}

// Adds a cost triple with the merge of the return estimate: the same kind
// and item add up, item 1 goes to the front.
void AddCost(const Config::Array<Config::Array<int32_t>>& rows, Triples& into) {
  // Rows with fewer than three numbers are skipped, because all three are read. Two pets that each
  // cost {2, 50, 3} end as the single triple {2, 50, 6}.
  for (const auto& t : rows)
    if (t.size() >= 3) PetRebornEstimate::AddItem(t[0], t[1], t[2], into, t[1] == 1);
}

}  // namespace

void WinPetAppraisal::Register() { engine::ComponentRegistry::Register<WinPetAppraisal>("WinPetAppraisal"); }

// A parameter of any other type, or none, leaves curr_menu_type at the value it already has.
void WinPetAppraisal::OnInit(std::any param) {
  if (const auto* m = engine::ParamCast<Menu_Type>(&param)) curr_menu_type = *m;
}

// --- The menu's rules ---

std::string WinPetAppraisal::MenuName() const { return tips[static_cast<size_t>(curr_menu_type)]; }

// The filter that fills the bag side. It is narrower than IsAccepted: an appraisal also leaves out
// pets with family_help_status set, and training also asks for isIndentify. A null pet is not
// offered.
bool WinPetAppraisal::IsOffered(const Model::Pet* pet) const {
  if (!pet) return false;
  switch (curr_menu_type) {
    case Menu::Appraisal: return !pet->isIndentify && !pet->family_help_status;
    case Menu::Train: return pet->isIndentify && !pet->isBaby;
    // A pet is listed for rebirth only when the estimate returns something for it, so one with an
    // empty return never reaches the list. Line-up pets are kept out as well.
    case Menu::PetReborn:
      return pet->isIndentify && pet->isBaby && !InLineUp(*pet) && !PetRebornEstimate::GetItemBase(*pet).empty();
  }
  return false;
}

// Asked at the moment of a drop, so it judges the pet's present state, which may have changed
// since the bag side was filled. It does not decide alone: DropOnChosen also wants the id in
// SaveUnBattlePets, and OnAction tests the state again before sending.
bool WinPetAppraisal::IsAccepted(const Model::Pet* pet) const {
  if (!pet) return false;
  switch (curr_menu_type) {
    case Menu::Appraisal: return !pet->isIndentify;
    case Menu::Train: return !pet->isBaby;
    case Menu::PetReborn:
      return !InLineUp(*pet) && pet->isIndentify && pet->isBaby && !PetRebornEstimate::GetItemBase(*pet).empty();
  }
  return false;
}

// Rebuilds the bag side in the order of the player's bag. It does not look at saveChoosePetItems,
// so a caller must also empty the chosen side, or one pet would stand on both. Start calls it
// before anything is chosen, and RefreshChoosePetItems clears the chosen side itself.
void WinPetAppraisal::GetBagNotIdentifyPets() {
  SaveUnBattlePets.clear();
  if (!User::Me) return;
  for (int64_t id : User::Me->PetBagList()) {
    const Pet* pet = MyPet(id);
    if (IsOffered(pet)) SaveUnBattlePets.push_back(id);
  }
}

// --- Life ---

void WinPetAppraisal::Awake() {
  MainWin::Awake();
  // These bind the handlers; Start adds this window as a view for the same three names. A further
  // result needs an entry in both places.
  Receive(NDCPet::kRevPetIndentify, &WinPetAppraisal::RevPetIndentify);
  Receive(NDCPet::kRevPetDegradationResponse, &WinPetAppraisal::RevPetDegradationResponse);
  Receive(NDCPet::kRevPetRebornResponse, &WinPetAppraisal::RevPetRebornResponse);
}

void WinPetAppraisal::Start() {
  MainWin::Start();
  // MenuName uses the numeric value of the kind as the index into tips, so the order of these ids
  // must follow Menu_Type. A text that is not found is replaced by its id. This has to run before
  // InitMenuData and InitData, which build their texts from the name.
  for (size_t i = 0; i < 3; ++i) {
    static constexpr const char* kIds[3] = {"-100457", "-1004509", "-1004510"};
    tips[i] = Localization::GetString(kIds[i]).value_or(kIds[i]);
  }
  // rows_ is constructed from the dereferenced helper, so the helper has to exist first.
  winPetParent = std::make_unique<WinPetParent>(this);
  rows_ = std::make_unique<PetCostRows>(*winPetParent);
  GetBagNotIdentifyPets();
  modelPet = engine::Ref<NDCPet>(NetDataControllerManager::Singleton().GetModel<NDCPet>());
  if (NDCPet* pet = modelPet.get()) {
    pet->AddView(NDCPet::kRevPetIndentify, gameObject());
    pet->AddView(NDCPet::kRevPetDegradationResponse, gameObject());
    pet->AddView(NDCPet::kRevPetRebornResponse, gameObject());
  }

  // A path that is not found leaves an empty reference, so later uses test it or pass the null on.
  SceneObject* root = gameObject();
  auto find = [root](const std::string& path) { return engine::Ref<SceneObject>(root->Find(path)); };
  bg0 = find("bg/bg0");
  bg1 = find("bg/bg1");
  hand = find("bg/hand");
  NoMove_hand = find("bg/hand/Image");
  Move_hand = find("bg/hand/FX_ui_shou_tx01");
  bg_tran0 = find("bg/bg0/bg1");
  pet_bag_list = find("bg/bg0/bg1/scroll/list");
  // The child "item" of each list is the template its cells are cloned from. It stays in the list,
  // hidden, and is not counted as a cell.
  item_clone = engine::Ref<SceneObject>(pet_bag_list ? pet_bag_list->FindChild("item") : nullptr);
  pet_bag_page_btns = {find("bg/bg0/bg2/btn_before"), find("bg/bg0/bg2/btn_next")};
  pet_bag_point_list = find("bg/bg0/bg2/point");
  pet_bag_point_clone = engine::Ref<SceneObject>(pet_bag_point_list ? pet_bag_point_list->FindChild("item") : nullptr);
  info_btn = find("bg/bg0/bg2/btn_info");
  cs_info_text = find("bg/bg0/bg2/cs_info");
  bg0_tip_text = find("bg/bg0/bg1/tip");
  choose_pet_clone_list = find("bg/bg1/bg1/scroll/list");
  choose_pet_clone = engine::Ref<SceneObject>(choose_pet_clone_list ? choose_pet_clone_list->FindChild("item") : nullptr);
  fh_item_bg = find("bg/bg1/bg2/bg/bg0");
  fh_item_list = find("bg/bg1/bg2/bg/bg0/scroll/list");
  fh_item_clone = engine::Ref<SceneObject>(fh_item_list ? fh_item_list->FindChild("item") : nullptr);
  consume_item_bg = find("bg/bg1/bg2/bg/bg1");
  consume_item_list = find("bg/bg1/bg2/bg/bg1/scroll/list");
  consume_item_clone = engine::Ref<SceneObject>(consume_item_list ? consume_item_list->FindChild("item") : nullptr);
  choose_pet_tip = find("bg/bg1/bg1/tip");
  bg1_bg2 = find("bg/bg1/bg2");
  bg1_bg3 = find("bg/bg1/bg3");
  _rule_btn = find("bg/bg/tittle_bg/Rule");
  appraisal_btn = find("bg/bg1/bg2/btn");
  // FillCell hands this layer to every draggable cell as the parent used for dragging.
  dragItemParent = bg0;
  bg_tran1 = find("bg/bg1/bg1");
  // The order of these two moves matters: bg0 becomes the last child first, then the hand is put
  // behind it in the list, so the hand ends up last of all and bg0 directly before it.
  if (SceneObject* side = bg0.get()) side->SetSiblingIndex(side->parent()->childCount() - 1);
  if (SceneObject* h = hand.get()) h->SetSiblingIndex(h->parent()->childCount() - 1);
  for (auto* o : {NoMove_hand.get(), Move_hand.get(), item_clone.get(), choose_pet_clone.get(), hand.get()})
    templateparts::Show(o, false);
  if (SceneObject* list = pet_bag_list.get()) {
    // The bag cells are created once and reused for every page; InitData only refills or hides
    // them.
    InitListData(list, item_clone.get(), pet_bag_item_max, 1);
    for (int k = 0; k < pet_bag_item_max; ++k)
      if (SceneObject* cell = BagCell(k)) {
        // Five cells to a row, 100 units apart. Cell 7 has column 7 % 5 = 2 and row 7 / 5 = 1,
        // which puts it at x = -200 + 200 = 0 and y = 100 - 100 = 0.
        if (auto* rect = cell->GetComponent<engine::RectTransform>())
          rect->SetAnchoredPosition({-200.0f + 100.0f * static_cast<float>(k % 5), 100.0f - 100.0f * static_cast<float>(k / 5)});
        cell->SetActive(false);
      }
  }
  engine::Ref<WinPetAppraisal> self(this);
  const auto click = engine::EventTriggerType::PointerClick;
  AddEventCallBack(root->Find("bg/bg/close"), click,
                   UIPointerCallback(self, [this](engine::PointerEventData&) { Close(); }));
  AddEventCallBack(pet_bag_page_btns[0].get(), click,
                   UIPointerCallback(self, [this](engine::PointerEventData&) { Page(-1); }));
  AddEventCallBack(pet_bag_page_btns[1].get(), click,
                   UIPointerCallback(self, [this](engine::PointerEventData&) { Page(1); }));
  AddEventCallBack(appraisal_btn.get(), click,
                   UIPointerCallback(self, [this](engine::PointerEventData&) { OnAction(); }));
  AddEventCallBack(bg1_bg3 ? bg1_bg3->FindChild("btn") : nullptr, click,
                   UIPointerCallback(self, [this](engine::PointerEventData&) { RefreshChoosePetItems(true); }));
  // The button's position is read at the click, so the tip opens beside where the button stands
  // then, 1.0 along x and 0.2 along y from it.
  AddEventCallBack(info_btn.get(), click, UIPointerCallback(self, [this](engine::PointerEventData&) {
                     auto manager = WindowManager::Instance();
                     SceneObject* button = info_btn.get();
                     if (!manager || !button) return;
                     manager->CreateWindow(BundlePath::pet_ui, MainWinFile::pet_property_tip, "WinPetPropertyTip")
                         ->SetParam(std::vector<std::any>{Localization::GetString("-300659").value_or(""),
                                                          button->position() + engine::Vector3{1.0f, 0.2f, 0}})
                         .SetShowCoverBack(false)
                         .Open();
                   }));
  AddEventCallBack(_rule_btn.get(), click, UIPointerCallback(self, [this](engine::PointerEventData&) {
                     auto manager = WindowManager::Instance();
                     if (!manager) return;
                     // Only the rebirth rules use the large panel. The number passed first in the
                     // parameters has to agree with the panel chosen: 1 for large, 0 for little.
                     const bool large = curr_menu_type == Menu::PetReborn;
                     const char* text = curr_menu_type == Menu::Appraisal ? "-1004499"
                                        : curr_menu_type == Menu::Train   ? "-1004511"
                                                                          : "-1004321";
                     manager
                         ->CreateWindow(BundlePath::rule_dic_ui,
                                        large ? MainWinFile::TipPanel_Large : MainWinFile::TipPanel_Little,
                                        "WinRuleDic")
                         ->SetParam(std::vector<std::any>{static_cast<int32_t>(large ? 1 : 0),
                                                          Localization::GetString(text).value_or("")})
                         .SetShowCoverBack(false)
                         .Open();
                   }));
  InitMenuData();
  // ResultShown reads the active state of this panel, so it must be hidden here, or both drop
  // handlers would refuse every pet.
  templateparts::Show(bg1_bg3.get(), false);
  InitData();
  // This redraws the present lists and looks each pet up anew by its id; the ids themselves are
  // not collected again.
  enterGame_ = Messenger::Callback<>(self, [this] { InitData(); });
  listener_.AddListener(NDCAccount::kEnterGameEvent, enterGame_);
}

// After dropping its own listeners and view, the window has the comparison window and the hub's
// bag page redraw, since the pets they show may have changed here. Either may be closed, hence the
// tests.
void WinPetAppraisal::OnDestroy() {
  listener_.RemoveAllListener();
  if (NDCPet* pet = modelPet.get()) pet->RemoveView(gameObject());
  if (auto manager = WindowManager::Instance()) {
    if (MainWin* contrast = manager->GetWindow("WinPetContrast")) contrast->Invoke("InitData", 0);
    if (WinPet* hub = WinPet::Find())
      if (WinPetSubsetBag* bag = hub->BagPage()) bag->InitPetBag(false);
  }
  MainWin::OnDestroy();
}

// Sets everything that depends only on the kind. Start calls it once, so a later change of
// curr_menu_type would need another call.
void WinPetAppraisal::InitMenuData() {
  const std::string name = MenuName();
  SceneObject* root = gameObject();
  templateparts::SetLabel(root->Find("bg/bg/tittle_bg/Text"), Localization::StrFormat("-1004501", name));
  templateparts::SetLabel(choose_pet_tip.get(), Localization::StrFormat("-1004502", name));
  // Training has no button text of its own: the null makes the button show the kind's name
  // instead.
  const char* label = curr_menu_type == Menu::Appraisal ? "-1004507" : curr_menu_type == Menu::PetReborn ? "-1004508" : nullptr;
  templateparts::SetLabel(appraisal_btn ? appraisal_btn->FindChild("Text") : nullptr,
          label ? Localization::GetString(label).value_or(label) : name);
  templateparts::Show(info_btn.get(), curr_menu_type == Menu::Train);
  templateparts::SetLabel(bg1_bg3 ? bg1_bg3->FindChild("tittle") : nullptr, Localization::StrFormat("-1004503", name));
  templateparts::Show(cs_info_text.get(), curr_menu_type == Menu::PetReborn);
  if (curr_menu_type == Menu::PetReborn) templateparts::SetLabel(cs_info_text.get(), Localization::GetString("-300784").value_or("-300784"));
  templateparts::Show(fh_item_bg.get(), curr_menu_type == Menu::PetReborn);
}

// --- Drawing ---

SceneObject* WinPetAppraisal::BagCell(int k) const {
  // Child 0 of the list is the hidden template, so cell k is child k + 1. The page dots are
  // addressed with the same shift.
  SceneObject* list = pet_bag_list.get();
  return list ? list->GetChild(k + 1) : nullptr;
}

void WinPetAppraisal::RefreshPetBagPageData() {
  const int count = static_cast<int>(SaveUnBattlePets.size());
  // Rounds up to whole pages. If a page held 15 cells, 16 pets would give (16 + 14) / 15 = 2
  // pages, and no pets would give 14 / 15 = 0.
  pet_bag_page_max = (count + pet_bag_item_max - 1) / pet_bag_item_max;
  // Moving the last pet off the last page removes that page, so the index is pulled back. With
  // index 1 and one page left it becomes 0. InitData relies on this before it computes its first
  // cell.
  if (pet_bag_page_max == 0)
    pet_bag_page_index = 0;
  else if (pet_bag_page_index >= pet_bag_page_max)
    pet_bag_page_index = pet_bag_page_max - 1;
  if (SceneObject* dots = pet_bag_point_list.get()) {
    InitListData(dots, pet_bag_point_clone.get(), pet_bag_page_max, 1);
    templateparts::Show(pet_bag_point_clone.get(), false);
    for (int j = 0; j < pet_bag_page_max; ++j) {
      SceneObject* dot = dots->GetChild(j + 1);
      if (!dot) continue;
      // With a single page the dots are hidden, as are the arrow buttons below.
      dot->SetActive(pet_bag_page_max >= 2);
      templateparts::Show(dot->FindChild("on"), j == pet_bag_page_index);
      // This runs on every redraw and the dots may be reused, so the old click is removed first;
      // otherwise each redraw would add another handler to the same dot.
      RemoveAllEventCallBack(dot, engine::EventTriggerType::PointerClick);
      AddEventCallBack(dot, engine::EventTriggerType::PointerClick,
                       UIPointerCallback(engine::Ref<WinPetAppraisal>(this), [this, j](engine::PointerEventData&) {
                         pet_bag_page_index = j;
                         InitData();
                       }));
    }
  }
  for (const auto& button : pet_bag_page_btns) templateparts::Show(button.get(), pet_bag_page_max >= 2);
}

// The full redraw, called after every change of either list, the page or the panel. The page data
// must come first, because it corrects the page index from which the first shown pet is computed.
void WinPetAppraisal::InitData() {
  RefreshPetBagPageData();
  const int first = pet_bag_page_index * pet_bag_item_max;
  for (int k = 0; k < pet_bag_item_max; ++k) {
    SceneObject* cell = BagCell(k);
    const size_t i = static_cast<size_t>(first + k);
    if (!cell) {
      Qz::Logger::LogError("InitPetBag pet_bag_list tran is null!!!");
      continue;
    }
    // Cells are reused, so those beyond the end of the list must be hidden, or they would still
    // show pets of a fuller page.
    if (i >= SaveUnBattlePets.size()) {
      cell->SetActive(false);
      continue;
    }
    Pet* pet = MyPet(SaveUnBattlePets[i]);
    // An id whose pet can no longer be found keeps its place in the list: its cell stays hidden
    // and the cells after it do not move up.
    if (!pet) {
      Qz::Logger::LogError("InitPetBag pet is null!!! unBattlePet_Id=" + std::to_string(SaveUnBattlePets[i]));
      cell->SetActive(false);
      continue;
    }
    cell->SetActive(true);
    // Group 2 marks a cell of the bag side and group 1 one of the chosen side. The drop handlers
    // use it to ignore a pet dropped on the side it came from.
    FillCell(pet, cell, 2);
  }
  engine::Ref<WinPetAppraisal> self(this);
  // Makes a panel accept drops. The component is added once and then reused, while its fields are
  // set again on each redraw. Data that is not DragEventPetData is ignored.
  auto zone = [&](SceneObject* target, bool chosenSide) {
    if (!target) return;
    auto* drop = target->GetComponent<DropEvent>();
    if (!drop) drop = target->AddComponent<DropEvent>();
    drop->receiving = engine::Ref<engine::RectTransform>(target->GetComponent<engine::RectTransform>());
    drop->containerImage = engine::Ref<engine::Image>(target->GetComponent<engine::Image>());
    drop->OnDropEvent = DropEvent::OnDropDelegate(self, [this, chosenSide](std::any d, std::any) {
      const auto* drag = engine::ParamCast<WinPetParent::DragEventPetData>(&d);
      if (!drag) return;
      if (chosenSide)
        DropOnChosen(*drag);
      else
        DropOnBag(*drag);
    });
  };
  zone(bg_tran0.get(), false);
  // The chosen cells stand in the order chosen, four to a row: a pet taken
  // back leaves no gap.
  int n = 0;
  // The sixth chosen pet has n = 5, so column 1 and row 1: x = -150 + 100 = -50 and y = 50 - 100 =
  // -50. The counter advances even for an entry without a cell, so the places keep matching the
  // order of choice.
  for (const auto& [id, item] : saveChoosePetItems) {
    if (SceneObject* cell = item.tran.get())
      if (auto* rect = cell->GetComponent<engine::RectTransform>())
        rect->SetAnchoredPosition(
            {-150.0f + 100.0f * static_cast<float>(n % 4), 50.0f - 100.0f * static_cast<float>(n / 4)});
    ++n;
    if (Pet* pet = MyPet(id); pet && item.tran) FillCell(pet, item.tran.get(), 1);
  }
  zone(bg_tran1.get(), true);
  ConsumeItemsInfo();
  if (curr_menu_type == Menu::PetReborn) ShowGetItemBase();
  templateparts::Show(choose_pet_tip.get(), saveChoosePetItems.empty());
  // A set handle means the first placement was already started, so later redraws place the hand at
  // once. While the window is inactive nothing is started and the handle stays empty, which leaves
  // the first placement to a later redraw.
  if (!IsOpenSetHandIE.empty()) {
    ReSetHand();
  } else if (gameObject()->activeInHierarchy()) {
    // The first placement waits for the cells' layout.
    IsOpenSetHandIE = StartRoutine([this]() -> engine::Routine {
      co_await engine::NextFrame{};
      co_await engine::NextFrame{};
      SetHand();
    });
  }
  // The tip needs both sides empty. When every pet has been moved to the chosen side the bag grid
  // is empty too, but there is still something to act on.
  const bool empty = SaveUnBattlePets.empty() && saveChoosePetItems.empty();
  templateparts::Show(bg0_tip_text.get(), empty);
  if (empty)
    templateparts::SetLabel(bg0_tip_text.get(), curr_menu_type == Menu::PetReborn ? Localization::GetString("-300811").value_or("-300811")
                                                                 : Localization::StrFormat("-300812", MenuName()));
}

// Ties a cell to a pet: its red point, name, look and drag data. Both sides use it, and it may be
// called repeatedly for the same cell, so each part replaces what an earlier call left.
void WinPetAppraisal::FillCell(Model::Pet* pet, SceneObject* cell, int group) {
  // A redrawn cell may show another pet: its red point follows the new one.
  if (auto* old = cell->GetComponent<RPP::RPPListener>()) engine::DestroyImmediate(old);
  const int64_t id = pet->Id;
  // The check captures the id and looks the pet up each time, so no pointer to a pet is held; a
  // pet that is gone simply gives no red point.
  cell->AddComponent<RPP::RPPListener>()
      ->RegRPPEvents(GlobalEvent::PetAllRedPoint,
                     [id] {
                       const Model::Pet* shown = MyPet(id);
                       return shown && shown->GetPetRedPoint();
                     })
      ->OnUpdateEvent();
  cell->SetName(std::to_string(pet->Id));
  if (winPetParent) winPetParent->RefreshPetItemInfo(pet, cell);
  auto* drag = cell->GetComponent<DragEvent>();
  if (!drag) drag = cell->AddComponent<DragEvent>();
  if (auto* layer = dragItemParent ? dragItemParent->GetComponent<engine::RectTransform>() : nullptr)
    drag->parentTransform = engine::Ref<engine::RectTransform>(layer);
  // The drag data also carries the id, and the drop handlers look the pet up again. Its type must
  // stay DragEventPetData, because the drop zones cast to exactly that.
  WinPetParent::DragEventPetData data;
  data.targetPet = pet->Id;
  data.targetItem = engine::Ref<SceneObject>(cell);
  data.group = group;
  drag->parameter = data;
}

// --- Drops ---

bool WinPetAppraisal::ResultShown() const { return bg1_bg3 && bg1_bg3->activeSelf(); }

// Moves a pet from the bag side to the chosen side and returns whether it did. Nothing is changed
// until all checks have passed, so a refused drop leaves both lists as they were.
bool WinPetAppraisal::DropOnChosen(const WinPetParent::DragEventPetData& drag) {
  if (drag.group != 2 || ResultShown()) return false;
  const Pet* pet = MyPet(drag.targetPet);
  if (!drag.targetItem || !IsAccepted(pet)) {
    const char* text = curr_menu_type == Menu::Appraisal ? "-1004428" : curr_menu_type == Menu::Train ? "-1004505" : "-1004506";
    templateparts::Tip(Localization::StrFormat("-1004504", Localization::GetString(text).value_or(text)), 2, false);
    return false;
  }
  // The id must still be on the bag side. This stops a pet from being chosen twice and keeps out
  // pets that the bag filter never offered.
  auto it = std::find(SaveUnBattlePets.begin(), SaveUnBattlePets.end(), drag.targetPet);
  if (it == SaveUnBattlePets.end()) return false;
  if (static_cast<int>(saveChoosePetItems.Count()) >= kMaxChosen) {
    templateparts::Tip(Localization::StrFormat("-300501", MenuName()), 2, false);
    return false;
  }
  SaveUnBattlePets.erase(it);
  // The chosen side has no fixed cells: each chosen pet gets its own clone, which DropOnBag or
  // RefreshChoosePetItems destroys later. InitData places and fills it.
  SceneObject* cell = Clone(choose_pet_clone.get(), false, true);
  saveChoosePetItems.Set(drag.targetPet, SaveChoosePetItem{drag.targetPet, engine::Ref<SceneObject>(cell)});
  Qz::Logger::Log("SaveUnBattlePets.Count = " + std::to_string(SaveUnBattlePets.size()));
  InitData();
  return true;
}

// The way back from the chosen side. The pet's state is not tested again; it only has to be among
// the chosen ones.
bool WinPetAppraisal::DropOnBag(const WinPetParent::DragEventPetData& drag) {
  if (drag.group != 1 || ResultShown()) return false;
  if (!drag.targetItem) {
    const char* text = curr_menu_type == Menu::Appraisal ? "-1004428" : curr_menu_type == Menu::Train ? "-1004505" : "-1004506";
    templateparts::Tip(Localization::StrFormat("-1004504", Localization::GetString(text).value_or(text)), 2, false);
    return false;
  }
  const auto* item = saveChoosePetItems.Find(drag.targetPet);
  if (!item) return false;
  // The cell is destroyed before the entry is removed, because item points into the container and
  // may not be used afterwards.
  if (SceneObject* cell = item->tran.get()) engine::Destroy(cell);
  saveChoosePetItems.Remove(drag.targetPet);
  // A pet put back goes to the end of the bag side.
  SaveUnBattlePets.push_back(drag.targetPet);
  Qz::Logger::Log("SaveUnBattlePets.Count = " + std::to_string(SaveUnBattlePets.size()));
  InitData();
  return true;
}

// --- Costs and returns ---

PetRebornEstimate::Items WinPetAppraisal::ConsumeTriples() const {
  // Adds up the cost of all chosen pets for the present kind. Appraisal and training read the cost
  // from the pet's own kind, while rebirth charges the same shared row once per pet. Three pets at
  // {2, 50, 10} give {2, 50, 30}. Pets that are gone or whose state no longer fits add nothing.
  Triples triples;
  const auto rebirth = Config::PetRebornConst::GetDefaultItem();
  for (const auto& [id, item] : saveChoosePetItems) {
    const Pet* pet = MyPet(id);
    if (!pet) continue;
    const auto kind = Config::PetData::GetPetData(pet->ProtoId);
    switch (curr_menu_type) {
      case Menu::Appraisal:
        if (!pet->isIndentify && kind) AddCost(kind->pet_identify, triples);
        break;
      case Menu::Train:
        if (!pet->isBaby && kind) AddCost(kind->pet_degradation, triples);
        break;
      case Menu::PetReborn:
        if (pet->isBaby && rebirth) AddCost(rebirth->consume, triples);
        break;
    }
  }
  return triples;
}

// An estimate shown while choosing. The rewards displayed after a rebirth come from the server's
// answer, not from here.
PetRebornEstimate::Items WinPetAppraisal::ReturnTriples() const {
  std::vector<const Model::Pet*> pets;
  for (const auto& [id, item] : saveChoosePetItems) pets.push_back(MyPet(id));
  return PetRebornEstimate::GetItemBases(pets);
}

void WinPetAppraisal::ConsumeItemsInfo() {
  const auto rows = ToRows(ConsumeTriples());
  // CONSUME_PETS is also what OnAction passes to its affordability check, so the displayed cost
  // and the check treat the rows in the same mode.
  if (rows_)
    rows_->RefreshConsumeItemList(nullptr, &rows, consume_item_list.get(), consume_item_clone.get(), &save_consume_items,
                                  PetCostRows::CONSUME_PETS);
}

void WinPetAppraisal::ShowGetItemBase() {
  const auto rows = ToRows(ReturnTriples());
  if (rows_) rows_->RefreshConsumeItemList(nullptr, &rows, fh_item_list.get(), fh_item_clone.get(), nullptr);
}

// --- The action and its answers ---

void WinPetAppraisal::OnAction() {
  // Only pets whose state still fits the action are sent; chosen pets that have changed meanwhile
  // are left out silently. If none remains, a tip is shown and no request goes out.
  google::protobuf::RepeatedField<int32_t> ids;
  for (const auto& [id, item] : saveChoosePetItems) {
    const Pet* pet = MyPet(id);
    if (!pet) continue;
    const bool ok = curr_menu_type == Menu::Appraisal ? !pet->isIndentify
                    : curr_menu_type == Menu::Train   ? pet->isIndentify && !pet->isBaby
                                                      : pet->isIndentify && pet->isBaby;
    if (ok) ids.Add(static_cast<int32_t>(id));
  }
  if (ids.empty()) {
    templateparts::Tip(Localization::StrFormat("-1004500", MenuName()), 2, false);
    return;
  }
  const auto rows = ToRows(ConsumeTriples());
  // A missing player record is handled like an unaffordable cost: the tip appears and nothing is
  // sent.
  if (!User::Me || !User::Me->IsReachConsumeItem(nullptr, rows, PetCostRows::CONSUME_PETS)) {
    if (auto manager = WindowManager::Instance()) manager->ShowTip("-300466", 2);
    return;
  }
  NDCPet* pet = modelPet.get();
  if (!pet) return;
  // Sending changes nothing in the window. The chosen pets stay as they are until the matching Rev
  // method receives the answer.
  switch (curr_menu_type) {
    case Menu::Appraisal: {
      Pb::Pet_Indentify msg;
      *msg.mutable_petids() = ids;
      pet->SendPetIndentify(msg);
      break;
    }
    case Menu::Train: {
      Pb::Pet_Degradation msg;
      *msg.mutable_petids() = ids;
      pet->SendPetDegradation(msg);
      break;
    }
    case Menu::PetReborn: {
      Pb::Pet_Reborn msg;
      *msg.mutable_petids() = ids;
      pet->SendPetReborn(msg);
      break;
    }
  }
}

// Shared end of all three actions. The chosen pets stay in place and are redrawn in their new
// state; while the result panel is up, ResultShown blocks drops in both directions.
void WinPetAppraisal::ShowResult() {
  templateparts::Show(bg1_bg2.get(), false);
  templateparts::Show(bg1_bg3.get(), true);
  InitData();
}

void WinPetAppraisal::RevPetIndentify(std::any) { ShowResult(); }
void WinPetAppraisal::RevPetDegradationResponse(std::any) { ShowResult(); }

void WinPetAppraisal::RevPetRebornResponse(std::any arg) {
  // The reward display is skipped for an answer without items, but the result panel still opens.
  if (const auto* r = engine::ParamCast<Pb::Pet_Reborn_Response>(&arg); r && r->items_size() > 0) {
    std::vector<std::pair<int32_t, int64_t>> pairs;
    for (const auto& entry : r->items()) pairs.emplace_back(entry.key(), entry.value());
    // The reward display's entry: the bag controller's hook, which the reward
    // road installs.
    if (NDCBag::Hooks::RewardManager_SetReward) NDCBag::Hooks::RewardManager_SetReward(pairs);
  }
  ShowResult();
}

// Begins a new round from the result panel's button. The bag side is filtered again by present
// state, so a pet that has just been appraised, now with isIndentify set, no longer appears. With
// redraw false the caller has to call InitData itself.
void WinPetAppraisal::RefreshChoosePetItems(bool redraw) {
  templateparts::Show(bg1_bg2.get(), true);
  templateparts::Show(bg1_bg3.get(), false);
  GetBagNotIdentifyPets();
  // The cells go first, since clearing the container drops the only references this window keeps
  // to them.
  for (const auto& [id, item] : saveChoosePetItems)
    if (SceneObject* cell = item.tran.get()) engine::Destroy(cell);
  saveChoosePetItems.Clear();
  save_consume_items.clear();
  if (redraw) InitData();
}

// Turns the pages in a circle. Adding the page count keeps the left side of % from going negative:
// with 3 pages, a step of -1 from page 0 gives (0 - 1 + 3) % 3 = 2, and +1 from page 2 gives 6 % 3
// = 0. No pages is handled apart, as % 0 is undefined.
void WinPetAppraisal::Page(int step) {
  if (pet_bag_page_max == 0) {
    pet_bag_page_index = 0;
  } else {
    pet_bag_page_index = (pet_bag_page_index + step + pet_bag_page_max) % pet_bag_page_max;
  }
  InitData();
}

// The guide hand: new players with nothing chosen glide from the first bag
// cell to the chosen side's hint.
void WinPetAppraisal::SetHand() {
  // The hand is offered up to and including level 14, and only while a first bag cell exists to
  // start from. When any condition fails, the hand is hidden and its animation stopped.
  const bool show = User::Me && User::Me->Lv() <= 14 && saveChoosePetItems.empty() && !SaveUnBattlePets.empty() &&
                    BagCell(0);
  if (!show) {
    templateparts::Show(hand.get(), false);
    if (handAni_.IsRunning()) handAni_.Stop();
    return;
  }
  templateparts::Show(hand.get(), true);
  // A running animation is left alone. Its start and end positions were read when it began, so
  // ReSetHand has to stop it first for new positions to count.
  if (handAni_.IsRunning() || !choose_pet_tip) return;
  const engine::Vector3 offset{0.2f, 0, 0};
  handAni_ = StartRoutine(WinPetSubsetBag::HandMoveAni(Move_hand, NoMove_hand, BagCell(0)->position() + offset,
                                                       choose_pet_tip->position() + offset, 1.5f));
}

void WinPetAppraisal::ReSetHand() {
  if (handAni_.IsRunning()) handAni_.Stop();
  SetHand();
}
