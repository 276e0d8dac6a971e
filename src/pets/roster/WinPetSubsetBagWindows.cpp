/*
 * Loads a player's stored bag filter or sort choice into toggles and writes it back when the
 * window goes away. In between, the toggles are the one working copy: clicks change what they
 * show, and nothing is stored until OnDestroy reads them. OnInit keeps the host window, through
 * which OnDestroy finds the bag page to refresh. In the filter window ClickEntry keeps each
 * group's "all" entry in step with the others.
 */
#include "pets/roster/WinPetSubsetBagWindows.h"

#include <string>

#include "engine/core/AnyParam.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Toggle.h"
#include "model/User.h"
#include "pets/roster/PetBagOrder.h"
#include "pets/roster/WinPetSubsetBag.h"

namespace {

using engine::SceneObject;
using Toggles = std::vector<engine::Ref<SceneObject>>;

// A missing toggle or a missing "yes" child counts as not chosen.
bool Yes(const engine::Ref<SceneObject>& toggle) {
  SceneObject* yes = toggle ? toggle->FindChild("yes") : nullptr;
  return yes && yes->activeSelf();
}

void SetYes(const engine::Ref<SceneObject>& toggle, bool on) {
  if (SceneObject* yes = toggle ? toggle->FindChild("yes") : nullptr) yes->SetActive(on);
}

// Without a logged-in user the choices are read and written under id 0.
int64_t PlayerId() { return Model::User::Me ? Model::User::Me->ID : 0; }

// Null when the host has gone or holds no bag page; callers then leave out the refresh.
WinPetSubsetBag* BagOf(const engine::Ref<MainWin>& win) {
  MainWin* host = win.get();
  return host ? host->GetWinPlug<WinPetSubsetBag>() : nullptr;
}

// The parameter must hold exactly a MainWin*. With anything else `mainWin` stays unset: the choice
// is still stored, but no page is refreshed.
MainWin* HostOf(const std::any& param) {
  if (const auto* win = engine::ParamCast<MainWin*>(&param)) return *win;
  return nullptr;
}

// A tap on the backdrop itself closes the window; one on the panel or its
// labels, which reaches the backdrop's handler too, does not.
void CloseOnBackdrop(MainWin* win) {
  WinBase::AddEventCallBack(win->gameObject()->Find("bg"), engine::EventTriggerType::PointerClick,
                            UIPointerCallback(engine::Ref<MainWin>(win), [win](engine::PointerEventData& e) {
                              if (e.rawPointerPress.get() == win->gameObject()->Find("bg")) win->Close();
                            }));
}

}  // namespace

void PetBagWindows::Register() {
  engine::ComponentRegistry::Register<WinPetSubsetBagFilter>("WinPetSubsetBagFilter");
  engine::ComponentRegistry::Register<WinPetSubsetBagSort>("WinPetSubsetBagSort");
}

// --- Filter ---

void WinPetSubsetBagFilter::OnInit(std::any param) {
  if (MainWin* host = HostOf(param)) mainWin = engine::Ref<MainWin>(host);
}

// Returns the member itself, not a copy, since Start fills it through this reference. Any value
// other than JH, ZZ or XJ gives the SX list.
Toggles& WinPetSubsetBagFilter::Group(int group) {
  switch (group) {
    case PetBagOrder::JH: return toggles_jh;
    case PetBagOrder::ZZ: return toggles_zz;
    case PetBagOrder::XJ: return toggles_xj;
    default: return toggles_sx;
  }
}

bool WinPetSubsetBagFilter::IsOpenAllBtn(const Toggles* objs, int max, int index, bool isshow) {
  if (!objs) return true;
  // Stops at the shorter of `max` and the list. With 2 and 4 chosen, clearing 4 still finds 2 and
  // returns false; clearing 2 afterwards finds nothing and returns true.
  for (int e = 1; e < max && static_cast<size_t>(e) < objs->size(); ++e) {
    const bool on = e == index ? isshow : Yes((*objs)[static_cast<size_t>(e)]);
    if (on) return false;
  }
  return true;
}

void WinPetSubsetBagFilter::OpenAllBtn(const Toggles* objs, int max, int index, bool isshow) {
  if (!objs || objs->empty()) return;
  SetYes((*objs)[0], IsOpenAllBtn(objs, max, index, isshow));
}

// Indexes the list unchecked: the handlers that call it are bound in Start, after entry `e` has
// been added.
void WinPetSubsetBagFilter::ClickEntry(int group, int e) {
  auto& toggles = Group(group);
  const int max = PetBagOrder::GroupSize(group);
  // "All" can't be switched off by clicking it; a second click leaves it chosen.
  if (e == 0) {
    SetYes(toggles[0], true);
    for (int k = 1; k < max && static_cast<size_t>(k) < toggles.size(); ++k) SetYes(toggles[static_cast<size_t>(k)], false);
    return;
  }
  const bool now = !Yes(toggles[static_cast<size_t>(e)]);
  SetYes(toggles[static_cast<size_t>(e)], now);
  // Runs after the flip with the new state, so "all" goes off with the first specific choice and
  // comes back when the last one is cleared.
  OpenAllBtn(&toggles, max, e, now);
}

void WinPetSubsetBagFilter::Start() {
  MainWin::Start();
  SceneObject* root = gameObject();
  const int64_t player = PlayerId();
  for (int g = 0; g < PetBagOrder::kGroups; ++g) {
    auto& toggles = Group(g);
    toggles.clear();
    for (int e = 0; e < PetBagOrder::GroupSize(g); ++e) {
      std::string path = g == PetBagOrder::SX && e == 0
                             ? "bg/list/item3/item0"
                             : "bg/list/item" + std::to_string(g) + "/item1/item" + std::to_string(e);
      // Added even when the object isn't found, so that a position in the list stays equal to the
      // entry number used by the keys and by ClickEntry.
      toggles.emplace_back(root->Find(path));
      SceneObject* toggle = toggles.back().get();
      if (!toggle) continue;
      // Drops earlier click handlers first; two of them would flip an entry twice and leave it
      // unchanged.
      RemoveAllEventCallBack(toggle, engine::EventTriggerType::PointerClick);
      AddEventCallBack(toggle, engine::EventTriggerType::PointerClick,
                       UIPointerCallback(engine::Ref<WinPetSubsetBagFilter>(this),
                                         [this, g, e](engine::PointerEventData&) { ClickEntry(g, e); }));
      // The stored flags as they stand: "all" selected when its key is
      // missing, another entry only when set while "all" is not shown.
      const std::string key = PetBagOrder::FilterKey(g, e, player);
      // Entry 0 must be handled first in each group, because the later entries test the state it
      // shows. With "all" on, a leftover flag on entry 3 is therefore not displayed.
      const bool on = e == 0 ? !engine::PlayerPrefs::HasKey(key) || engine::PlayerPrefs::GetInt(key, 0) != 0
                             : engine::PlayerPrefs::GetInt(key, 0) != 0 && !Yes(toggles.front());
      SetYes(toggles.back(), on);
    }
  }
  CloseOnBackdrop(this);
}

void WinPetSubsetBagFilter::OnDestroy() {
  PetBagOrder::FilterChoice choice;
  for (int g = 0; g < PetBagOrder::kGroups; ++g) {
    auto& toggles = Group(g);
    // The size of the stored choice sets the range; an entry without a toggle is saved as not
    // chosen.
    for (size_t e = 0; e < choice.groups[g].size(); ++e)
      choice.groups[g][e] = e < toggles.size() && Yes(toggles[e]);
  }
  // Stored before the page is refreshed, so a refresh that reads the filter finds the new one.
  PetBagOrder::WriteFilter(PlayerId(), choice);
  if (WinPetSubsetBag* bag = BagOf(mainWin)) bag->RefreshPetBagAllData(WinPetSubsetBag::RefreshBagType::ALL, nullptr);
  MainWin::OnDestroy();
}

// --- Sort ---

void WinPetSubsetBagSort::OnInit(std::any param) {
  if (MainWin* host = HostOf(param)) mainWin = engine::Ref<MainWin>(host);
}

void WinPetSubsetBagSort::Start() {
  MainWin::Start();
  SceneObject* root = gameObject();
  for (int v = 0; v < 8; ++v) {
    // Two toggles to a row: v = 5 is "item2/item1".
    SceneObject* object = root->Find("bg/list/item" + std::to_string(v / 2) + "/item" + std::to_string(v % 2));
    sort_toggles[static_cast<size_t>(v)] =
        engine::Ref<engine::Toggle>(object ? object->GetComponent<engine::Toggle>() : nullptr);
  }
  const int stored = PetBagOrder::ReadSort(PlayerId());
  // A stored value outside 0 to 7 falls back to choice 0, which also keeps the array index below
  // in range.
  const int on = stored >= 0 && stored < 8 ? stored : 0;
  // Preselects without notifying, so that showing the stored choice doesn't count as a change by
  // the player.
  if (engine::Toggle* toggle = sort_toggles[static_cast<size_t>(on)].get()) toggle->SetIsOnWithoutNotify(true);
  CloseOnBackdrop(this);
}

// Saves the first toggle found on. If none is on, the stored choice stays as it was; the page is
// refreshed either way.
void WinPetSubsetBagSort::OnDestroy() {
  for (int v = 0; v < 8; ++v) {
    if (engine::Toggle* toggle = sort_toggles[static_cast<size_t>(v)].get(); toggle && toggle->isOn()) {
      PetBagOrder::WriteSort(PlayerId(), v);
      break;
    }
  }
  if (WinPetSubsetBag* bag = BagOf(mainWin)) bag->RefreshPetBagAllData(WinPetSubsetBag::RefreshBagType::SORT, nullptr);
  MainWin::OnDestroy();
}
