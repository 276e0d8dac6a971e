/*
 * Fills a scrolling list with a fixed set of panels and reuses them for whichever groups of
 * characteristics are in view. Start loads the groups, sizes the open flags and builds the first
 * panels; later drags come in through AddNewItem, which refills panels by way of ShowSortOut. A
 * panel carries its group number in its object name, so a click works out the group from the panel
 * itself. Open state is kept per group in IsDirectoryOpenArray and the selection in
 * saveCharacteristicData, both apart from the panels, because a panel may show another group after
 * a drag.
 */
#include "pets/roster/WinPetPropertyDetailCharacteristic.h"

#include <algorithm>
#include <string>

#include "engine/core/AnyParam.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Routine.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "model/Pet.h"
#include "pets/roster/RosterShared.h"
#include "pets/roster/WinPet.h"
#include "qz/Logger.h"
#include "tables/ConstantTables.h"
#include "ui/controls/ScrollPool.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowFiles.h"

namespace {

using engine::SceneObject;
using Self = WinPetPropertyDetailCharacteristic;

// Wraps the localized name in a rich-text colour tag. Levels count from 1 and the colour table
// from 0, so level 3 reads entry 2. A level of 0, a level past the table or an empty entry keeps
// white, and a name without a translation shows its key.
std::string ColouredName(const Config::PetCharacteristic& row) {
  const auto constants = Config::GameConstant::GetItemDefault();
  std::string colour = "#ffffff";
  const int i = row.characteristic_lv - 1;
  if (constants && i >= 0 && static_cast<size_t>(i) < constants->pet_characteristiccolor.size() &&
      !constants->pet_characteristiccolor[static_cast<size_t>(i)].empty())
    colour = constants->pet_characteristiccolor[static_cast<size_t>(i)][0];
  return "<color=" + colour + ">" + Localization::GetString(row.characteristic_name).value_or(row.characteristic_name) +
         "</color>";
}

// The group a panel shows, kept in its name "group {0}".
int GroupOf(const SceneObject* panel) {
  // ShowSortOut writes the name this reads: "group 12" gives 12. A name without a blank gives -1,
  // which OpenGroup treats as no group.
  const std::string& name = panel->name();
  const auto blank = name.find(' ');
  return blank == std::string::npos ? -1 : std::atoi(name.c_str() + blank + 1);
}

}  // namespace

void Self::Register() {
  engine::ComponentRegistry::Register<WinPetPropertyDetailCharacteristic>("WinPetPropertyDetailCharacteristic");
}

// Only the id is kept; Start looks the pet up again by it. A missing or null parameter leaves the
// id as it was.
void Self::OnInit(std::any param) {
  if (const auto* p = engine::ParamCast<Model::Pet*>(&param); p && *p) save_pet = (*p)->Id;
}

std::vector<SceneObject*> Self::Panels() const {
  std::vector<SceneObject*> out;
  SceneObject* list = item_list.get();
  // Starts at 1 because child 0 holds the hidden templates, not a panel.
  for (int i = 1; list && i < list->childCount(); ++i) out.push_back(list->GetChild(i));
  return out;
}

std::vector<int> Self::ShownGroups() const {
  std::vector<int> out;
  for (SceneObject* panel : Panels()) out.push_back(GroupOf(panel));
  return out;
}

void Self::Start() {
  MainWin::Start();
  // When the pet is not found the group list stays empty, and the code below then builds no panels
  // and opens no group.
  if (Model::Pet* pet = RosterShared::MyPet(save_pet)) pet->GetAppointCharacteristicList(petCharacteristics);
  SceneObject* root = gameObject();
  title = engine::Ref<SceneObject>(root->Find("bg/title"));
  info = engine::Ref<SceneObject>(root->Find("bg/info"));
  item_list = engine::Ref<SceneObject>(root->Find("bg/scroll/list"));
  item_plane = engine::Ref<SceneObject>(root->Find("bg/scroll/list/templates/plane"));
  item_clone = engine::Ref<SceneObject>(root->Find("bg/scroll/list/templates/item"));
  templateparts::Show(root->Find("bg/scroll/list/templates"), false);
  AddEventCallBack(root, engine::EventTriggerType::PointerClick,
                   UIPointerCallback(engine::Ref<Self>(this), [this](engine::PointerEventData&) {
                     if (WinPet* hub = WinPet::Find()) hub->SetPetRightDetailActive(true);
                     Close();
                   }));
  // The flags must be sized before InitNewItem runs, since drawing a panel indexes them by group.
  // Group 0 starts open, if there is one.
  IsDirectoryOpenArray.assign(petCharacteristics.size(), false);
  if (!IsDirectoryOpenArray.empty()) IsDirectoryOpenArray[0] = true;
  InitNewItem();
}

// Builds the starting panels: 10 groups give 7 panels for groups 0 to 6, while 4 groups give 4.
// Start must have found the list and the templates first.
void Self::InitNewItem() {
  if (SceneObject* scroll = gameObject()->Find("bg/scroll"))
    if (auto* control = scroll->GetComponent<ScrollRectControl>())
      control->OnInit(ScrollRectControl::AddNewItem(engine::Ref<Self>(this), [this](int n) { AddNewItem(n); }));
  const int shown = std::min(static_cast<int>(petCharacteristics.size()), InitPageItemNum);
  for (int g = 0; g < shown; ++g) {
    SceneObject* panel = Clone(item_plane.get(), false, true);
    if (!panel) continue;
    panel->SetParent(item_list.get(), false);
    ShowSortOut(panel, g);
  }
  // Holds the index one past the last group shown, so 7 after groups 0 to 6. AddNewItem passes it
  // on as the current end of the window.
  CurrAddItemAllNum = shown;
  StartLayoutRefresh(item_list.get());
}

void Self::StartLayoutRefresh(SceneObject* element) { ScrollRectControl::RefitAfterFrames(this, element); }

// Draws one group into a panel, new or reused. The name is set first, as clicks identify the group
// by it, and the open flag is read per group, so a group that comes back into view is drawn folded
// or open as it was left.
void Self::ShowSortOut(SceneObject* panel, int index) {
  // Guard: an index outside petCharacteristics would be read out of range.
  if (!panel || index < 0 || static_cast<size_t>(index) >= petCharacteristics.size()) return;
  panel->SetName("group " + std::to_string(index));
  const auto& group = petCharacteristics[static_cast<size_t>(index)];
  InitListData(panel, item_clone.get(), static_cast<int>(group.size()), 1);
  ShowItemPlaneInfo(panel, group.empty() ? nullptr : group[0].get(), index);
  const bool open = IsDirectoryOpenArray[static_cast<size_t>(index)];
  for (size_t i = 0; i < group.size(); ++i) {
    // Child 0 of a panel is its header, so item i sits at child i + 1.
    SceneObject* item = panel->GetChild(static_cast<int>(i) + 1);
    if (!item) {
      Qz::Logger::LogError("error tran is null index=" + std::to_string(index) + ",j=" + std::to_string(i));
      continue;
    }
    item->SetActive(open);
    ShowItemInfo(item, group[i]);
  }
}

// Labels both header states with the name of the group's first characteristic, or with nothing for
// an empty group, and shows "yes" while the group is open.
void Self::ShowItemPlaneInfo(SceneObject* panel, const Config::PetCharacteristic* first, int index) {
  SceneObject* head = panel->GetChild(0);
  const std::string name = first ? Localization::GetString(first->characteristic_name).value_or(first->characteristic_name) : "";
  const bool open = IsDirectoryOpenArray[static_cast<size_t>(index)];
  if (head) {
    templateparts::SetLabel(head->Find("no/text"), name);
    templateparts::SetLabel(head->Find("yes/text"), name);
    templateparts::Show(head->FindChild("yes"), open);
  }
  // On the first fill this records the panel of group 0, which gives OpenGroup something to fold
  // at the first click on another group.
  if ((!save_curr_characteristic_pet.tran_plane) && open) save_curr_characteristic_pet = {engine::Ref<SceneObject>(panel), index};
  // A panel is drawn again on each refill, so the earlier handler goes first; otherwise one click
  // would call OpenGroup several times. The new handler holds the panel, not the index, and the
  // group is read at click time.
  RemoveAllEventCallBack(panel, engine::EventTriggerType::PointerClick);
  const engine::Ref<SceneObject> ref(panel);
  AddEventCallBack(
      panel, engine::EventTriggerType::PointerClick,
      UIPointerCallback(engine::Ref<Self>(this), [this, ref](engine::PointerEventData&) { OpenGroup(ref.get()); }));
}

// Moves the open state from one group to another. With group 0 open, a click on group 2 clears
// flag 0, hides the recorded panel's items, records the clicked panel with index 2, sets flag 2
// and shows its items.
void Self::OpenGroup(SceneObject* p) {
  const int g = p ? GroupOf(p) : -1;
  if (g < 0 || IsDirectoryOpenArray[static_cast<size_t>(g)]) return;
  if (SceneObject* old = save_curr_characteristic_pet.tran_plane.get()) {
    IsDirectoryOpenArray[static_cast<size_t>(save_curr_characteristic_pet.index)] = false;
    // If the recorded panel object no longer exists, the other branch still clears the group's
    // flag, so two groups never stay flagged open.
    ShowItemVisible(old, false);
  } else if (save_curr_characteristic_pet.index >= 0) {
    IsDirectoryOpenArray[static_cast<size_t>(save_curr_characteristic_pet.index)] = false;
  }
  save_curr_characteristic_pet = {engine::Ref<SceneObject>(p), g};
  IsDirectoryOpenArray[static_cast<size_t>(g)] = true;
  ShowItemVisible(p, true);
}

// The header at child 0 stays visible and only its "yes" state changes; the items from child 1 on
// are switched. The panel's height changes with them, hence the layout refresh.
void Self::ShowItemVisible(SceneObject* panel, bool bo) {
  if (!panel) return;
  if (SceneObject* head = panel->GetChild(0)) templateparts::Show(head->FindChild("yes"), bo);
  for (int i = 1; i < panel->childCount(); ++i) panel->GetChild(i)->SetActive(bo);
  StartLayoutRefresh(panel);
}

// Draws both states of an item, so that selecting it later only toggles "yes". The first item
// drawn while nothing is selected becomes the selection.
void Self::ShowItemInfo(SceneObject* item, const Config::Ptr<Config::PetCharacteristic>& c) {
  if (!item || !c) return;
  for (const char* state : {"no", "yes"}) {
    SceneObject* s = item->FindChild(state);
    if (!s) continue;
    templateparts::SetLabel(s->FindChild("text"), ColouredName(*c));
    if (SceneObject* icon = s->FindChild("icon"))
      if (const auto bundle = GetBundlePathName(static_cast<int>(BundlePath::prop_quality)))
        ChangeSpriteAsync(*bundle, "tx_jb_" + std::to_string(c->characteristic_lv), icon->GetComponent<engine::Image>(),
                          this, false, false);
  }
  if (saveCharacteristicData.tran && saveCharacteristicData.characteristic) {
    // A refilled element shows another characteristic now, even when it
    // held the selection.
    templateparts::Show(item->FindChild("yes"), false);
  } else {
    saveCharacteristicData = {engine::Ref<SceneObject>(item), c};
    templateparts::Show(item->FindChild("yes"), true);
  }
  ShowDetail();
  // Refilling reuses items, so the old handler, which holds the earlier characteristic, has to go
  // before the new one is added.
  RemoveAllEventCallBack(item, engine::EventTriggerType::PointerClick);
  const engine::Ref<SceneObject> ref(item);
  AddEventCallBack(item, engine::EventTriggerType::PointerClick,
                   UIPointerCallback(engine::Ref<Self>(this), [this, ref, c](engine::PointerEventData&) {
                     // The old mark goes off before the new one goes on, so a second click on the
                     // selected item leaves it marked.
                     if (SceneObject* old = saveCharacteristicData.tran.get())
                       templateparts::Show(old->FindChild("yes"), false);
                     saveCharacteristicData = {ref, c};
                     templateparts::Show(ref ? ref->FindChild("yes") : nullptr, true);
                     ShowDetail();
                   }));
}

// Runs after each item drawn as well as on a click, so title and info have to be found before the
// list is built.
void Self::ShowDetail() {
  const auto& c = saveCharacteristicData.characteristic;
  if (!c) return;
  templateparts::SetLabel(title.get(), ColouredName(*c));
  templateparts::SetLabel(info.get(), Localization::GetString(c->characteristic_explain).value_or(""));
}

// Called by the scroll control with n groups to move. PageGroups refills panels through
// ShowSortOut and returns the new end of the window; an unchanged end needs no layout refresh.
void Self::AddNewItem(int n) {
  const int size = static_cast<int>(petCharacteristics.size());
  const int page = std::min(size, InitPageItemNum);
  const int end = ScrollRectControl::PageGroups(item_list.get(), size, page, CurrAddItemAllNum, n,
                                                [this](SceneObject* panel, int g) { ShowSortOut(panel, g); });
  if (end == CurrAddItemAllNum) return;
  CurrAddItemAllNum = end;
  StartLayoutRefresh(item_list.get());
}
