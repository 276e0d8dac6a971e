#pragma once
// WinPetIllustrationScreenEvolveType: the world map's kind filter. It shows
// only the markers of one evolution kind, the handbook's five pages: the
// first three by the core pet's first kind, the last two by its second; a
// marker is shown when its pet matches and hidden otherwise. With no match
// on the map the kind's tip shows. The same kind twice in a row does
// nothing.
//
// It works on the marker parent of the map it is part of: the picture's
// "Mask/Map/PetArea", or a "PetAreaGroup" beside it.
//
// Threads: main thread only.

#include <array>
#include <optional>
#include <cstdint>

#include "engine/core/Ref.h"
#include "pets/handbook/WinIllustration.h"
#include "ui/windows/WinPlug.h"
#include "world/HandbookOnMap.h"

class WinPetIllustrationScreenEvolveType : public WinPlug {
 public:
  // The handbook's five kinds, by the same names.
  using ButtonType = WinIllustration::ButtonType;

  // The world maps reset the filter by name (HandbookOnMap).
  WinPetIllustrationScreenEvolveType() { Receive(HandbookOnMap::kScreenEvolve, &WinPetIllustrationScreenEvolveType::ScreenEvolve); }
  WinPetIllustrationScreenEvolveType(const WinPetIllustrationScreenEvolveType& other) : WinPlug(other) {}

  std::array<engine::Ref<engine::SceneObject>, 5> BtnArray;
  int32_t _recordCurrentType = -1;

  static void Register();
  // What filter t (0 to 4) makes of a marker of these kinds: its first
  // kind, when it has one, decides against t + 1; then its second kind, when
  // it has one, decides anew against 1 for t = 3, 2 for t = 4 and t + 1
  // otherwise. None: the marker keeps its look. `matched` is set by a match
  // of either sort.
  static std::optional<bool> Decide(int32_t evolveType1, int32_t evolveType2, int t, bool& matched);
  void ScreenEvolve(int evolveType);
  void ClickEvolveType(engine::SceneObject* button);

 protected:
  void Start() override;

 private:
  engine::SceneObject* AreaGroup() const;
};
