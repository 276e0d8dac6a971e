/*
 * Fills the collection overview once, in Start. Scene nodes are looked up by path, then the open
 * handbook supplies two count lists indexed by page and a set of named bonus totals, each of which
 * becomes one placed row. Nothing here redraws later, so the numbers are those of the moment the
 * window started. Without an open handbook the labels keep the text they came with, yet the
 * closing click is still bound.
 */
#include "pets/handbook/WinIllustrationProperty.h"

#include "engine/core/ComponentRegistry.h"
#include "pets/handbook/HandbookShared.h"
#include "pets/handbook/WinIllustration.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"

namespace {

// Node names and text ids run in parallel by page, 0 to 4: page 1 pairs Evolve1Text with -400617.
// A change of order in one array has to be made in the other too.
constexpr const char* kLineNames[] = {"InitText", "Evolve1Text", "Evolve2Text", "SuperEvolveText",
                                      "UltimateEvolveText"};
constexpr const char* kLineIds[] = {"-400616", "-400617", "-400618", "-400619", "-400620"};

}  // namespace

void WinIllustrationProperty::Register() {
  engine::ComponentRegistry::Register<WinIllustrationProperty>("WinIllustrationProperty");
}

void WinIllustrationProperty::Start() {
  MainWin::Start();
  engine::SceneObject* root = gameObject();
  _collectProgressGroup = engine::Ref<engine::SceneObject>(root->Find("CollectProgress/CollectProgressGroup"));
  for (int p = 0; p < 5; ++p)
    _pageTexts[p] = engine::Ref<engine::SceneObject>(_collectProgressGroup ? _collectProgressGroup->Find(kLineNames[p]) : nullptr);
  _propertyProgressGroup = engine::Ref<engine::SceneObject>(root->Find("PropertyProgress/Mask/PropertyProgressGroup"));
  _propertyPrefab = engine::Ref<engine::SceneObject>(root->Find("PropertyProgress/PropertyPrefab"));
  if (WinIllustration* handbook = WinIllustration::Open()) {
    for (int p = 0; p < 5; ++p) {
      // Guard: a count list shorter than the five pages reads 0 past its end.
      const auto at = [p](const std::vector<int32_t>& list) { return p < static_cast<int>(list.size()) ? list[p] : 0; };
      templateparts::SetLabel(_pageTexts[p].get(),
                              Localization::StrFormat(kLineIds[p], at(handbook->RecordCurrentOwnPetVariousTypesAllNumList),
                                                      at(handbook->VariousTypesAllNumList)));
    }
    WinIllustration::PropertyTotals totals;
    handbook->GetAllOwnIllustrationProperty(totals);
    for (const auto& [name, total] : totals) {
      // Neither node changes inside the loop, so a missing one ends it on the first pass and no
      // row is placed.
      if (!_propertyPrefab || !_propertyProgressGroup) break;
      engine::SceneObject* row = HandbookShared::Place(_propertyPrefab.get(), _propertyProgressGroup.get(), name);
      templateparts::SetLabel(row, Localization::StrFormat("-400621", name, total));
    }
  }
  AddEventCallBack(root, engine::EventTriggerType::PointerClick,
                   UIPointerCallback(engine::Ref<WinIllustrationProperty>(this), [this](engine::PointerEventData&) { Close(); }),
                   UIType::CommonButton);
}
