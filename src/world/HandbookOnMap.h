#pragma once
// The handbook's parts of the world maps, which lie above them and are
// reached by their class names: the habitat markers' behaviour
// (WinPetIllustrationInforSingle: "InitData" with a HabitatMarker,
// "SetBoolValue" for the offline-income look), the kind filter
// (WinPetIllustrationScreenEvolveType: "ScreenEvolve" with a kind) and the
// handbook window (WinIllustration: "ClickClose"). While a class is not
// registered, its step is left out.
//
// Threads: main thread only.

#include "engine/core/MessageKey.h"
#include "tables/Rows.h"

namespace Config {
struct BattleField;
}
namespace engine {
class SceneObject;
}

struct HandbookOnMap {
  static constexpr const char* kMarker = "WinPetIllustrationInforSingle";
  static constexpr const char* kFilter = "WinPetIllustrationScreenEvolveType";
  static constexpr const char* kHandbook = "WinIllustration";
  // The argument of the markers' "InitData".
  struct HabitatMarker {
    Config::Ptr<Config::BattleField> field;
    bool owned = false;
  };
  // Their named calls, each with the type it carries.
  static constexpr engine::MessageKey<HabitatMarker> kInitData{"InitData"};
  static constexpr engine::MessageKey<bool> kSetBoolValue{"SetBoolValue"};
  static constexpr engine::MessageKey<int> kScreenEvolve{"ScreenEvolve"};
  static constexpr engine::MessageKey<> kClickClose{"ClickClose"};

  // Gives a new habitat marker the handbook marker behaviour for the field,
  // in its owned look when `owned`.
  static void InitHabitatMarker(engine::SceneObject* marker, Config::Ptr<Config::BattleField> field, bool owned);
  // Switches a habitat marker to its offline-income mode.
  static void SetOfflineIncomeMode(engine::SceneObject* marker);
  // Adds the habitat filter behaviour to the filter list's parent (once).
  static void AddHabitatFilter(engine::SceneObject* listParent);
  // Resets that filter to a kind.
  static void ScreenEvolve(engine::SceneObject* listParent, int kind);
  // Closes the handbook when it is open.
  static void CloseHandbook();
};
