#pragma once
// WinIllustrationProperty: the collection's overview over the handbook: per
// page the kinds owned against the page's total, then one row per property
// with the total bonus of all unlocked entries. It reads everything from
// the open handbook (nothing without one) and closes on any click.
//
// Threads: main thread only.

#include <array>

#include "engine/core/Ref.h"
#include "ui/windows/MainWin.h"

class WinIllustrationProperty : public MainWin {
 public:
  WinIllustrationProperty() = default;
  WinIllustrationProperty(const WinIllustrationProperty& other) : MainWin(other) {}

  std::array<engine::Ref<engine::SceneObject>, 5> _pageTexts;
  engine::Ref<engine::SceneObject> _collectProgressGroup, _propertyProgressGroup, _propertyPrefab;

  static void Register();

 protected:
  void Start() override;
};
