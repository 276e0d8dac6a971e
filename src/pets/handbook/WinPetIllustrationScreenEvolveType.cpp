/*
 * Binds five filter buttons and shows or hides the map's markers by evolution kind.
 * ClickEvolveType turns the clicked button's name into an index, and ScreenEvolve finds the marker
 * parent through AreaGroup and asks Decide about each marker. _recordCurrentType is shared by
 * clicks and by the maps' named calls, so a kind set one way also counts as a repeat the other
 * way.
 */
#include "pets/handbook/WinPetIllustrationScreenEvolveType.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "pets/handbook/HandbookShared.h"
#include "pets/handbook/WinPetIllustrationInforSingle.h"
#include "ui/windows/TemplateParts.h"

namespace {

// The position is the filter number: it also picks the tip in kNoMatchTips and the name in
// WinIllustration::kTabNames, so the three lists keep one order.
constexpr const char* kButtons[] = {
    "Border/ToggleGroup/BT_Init/BT_Init_Toggle_OFF", "Border/ToggleGroup/BT_Evolve1/BT_Evolve1_Toggle_OFF",
    "Border/ToggleGroup/BT_Evolve2/BT_Evolve2_Toggle_OFF",
    "Border/ToggleGroup/BT_SuperEvolve/BT_SuperEvolve_Toggle_OFF",
    "Border/ToggleGroup/BT_UltimateEvolve/BT_UltimateEvolve_Toggle_OFF"};
constexpr const char* kNoMatchTips[] = {"-300350", "-300351", "-300352", "-300353", "-300354"};

}  // namespace

void WinPetIllustrationScreenEvolveType::Register() {
  engine::ComponentRegistry::Register<WinPetIllustrationScreenEvolveType>("WinPetIllustrationScreenEvolveType");
}

void WinPetIllustrationScreenEvolveType::Start() {
  WinPlug::Start();
  for (int i = 0; i < 5; ++i) {
    BtnArray[i] = engine::Ref<engine::SceneObject>(gameObject()->Find(kButtons[i]));
    AddEventCallBack(
        BtnArray[i].get(), engine::EventTriggerType::PointerClick,
        UIPointerCallback(engine::Ref<WinPetIllustrationScreenEvolveType>(this),
                          [this](engine::PointerEventData& e) { ClickEvolveType(e.selectedObject.get()); }));
  }
}

std::optional<bool> WinPetIllustrationScreenEvolveType::Decide(int32_t evolveType1, int32_t evolveType2, int t,
                                                                bool& matched) {
  std::optional<bool> shown;
  if (evolveType1 != 0) {
    shown = evolveType1 == t + 1;
    matched = matched || *shown;
  }
  if (evolveType2 != 0) {
    // A pet with kinds 2 and 1 under t = 3 fails the first test (2 against 4), then meets target 1
    // with its second kind and is shown.
    const int target = t == 3 ? 1 : t == 4 ? 2 : t + 1;
    shown = evolveType2 == target;
    matched = matched || *shown;
  }
  return shown;
}

engine::SceneObject* WinPetIllustrationScreenEvolveType::AreaGroup() const {
  // Climbs from this node to the top, trying the picture's path before the group name at each
  // step, so the nearest map wins.
  for (engine::SceneObject* o = gameObject(); o; o = o->parent()) {
    if (engine::SceneObject* group = o->Find("Mask/Map/PetArea")) return group;
    if (engine::SceneObject* group = o->FindChild("PetAreaGroup")) return group;
  }
  return nullptr;
}

void WinPetIllustrationScreenEvolveType::ScreenEvolve(int evolveType) {
  // Guard: a kind outside the five would read its tip out of range.
  if (evolveType < 0 || evolveType > 4) return;
  if (_recordCurrentType >= 0 && _recordCurrentType == evolveType) return;
  _recordCurrentType = evolveType;
  bool any = false;
  if (engine::SceneObject* group = AreaGroup())
    for (int i = 0; i < group->childCount(); ++i) {
      engine::SceneObject* marker = group->GetChild(i);
      auto* cell = marker->GetComponent<WinPetIllustrationInforSingle>();
      // Children that are not markers keep their state and do not count as a match.
      if (!cell) continue;
      if (const auto shown = Decide(cell->EvolveType1(), cell->EvolveType2(), evolveType, any))
        marker->SetActive(*shown);
    }
  if (!any) templateparts::Tip(kNoMatchTips[evolveType], 3);
}

void WinPetIllustrationScreenEvolveType::ClickEvolveType(engine::SceneObject* button) {
  if (!button) return;
  // An object whose name is none of the five tabs changes nothing.
  for (int i = 0; i < 5; ++i)
    if (button->name() == WinIllustration::kTabNames[i]) {
      ScreenEvolve(i);
      return;
    }
}
