#pragma once
// What the pet equipment windows share: the "being opened" guards of the
// plug-ins they add (cleared when the plug-in starts, on a completion that
// brings none, so a missing template never blocks a button for good, and
// by the page that holds the flag when it is disabled),
// the equipment labels, the clamped quality lookups, the order of the page's
// list, and the one builder of the resonance and step texts.
//
// Threads: main thread only.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ui/windows/WindowInfo.h"

class MainWin;
class WinPet;
class WinPlug;

namespace engine {
class Asset;
class Component;
class SceneObject;
}  // namespace engine

namespace Model {
class ItemBase;
}

namespace PetEquipParts {

using ItemPtr = std::shared_ptr<Model::ItemBase>;

// The details being added: one flag for the whole client (the other flags
// are fields of the page that adds the plug-in).
struct Guards {
  bool isOpening = false;
};
Guards& Guard();

// Adds `type` from "petequipment_ui" to `host` under `parent` unless `flag`
// is set. `flag` is a field of `owner` (none: a flag that lives for good);
// it is set until the completion, which clears it while `owner` lives and
// passes the plug-in (none when missing) to `done`. The load runs on
// `host` and stops with it, so a page under `host` clears its own flag when
// it is disabled.
void AddGuarded(MainWin* host, engine::Component* owner, bool& flag, PlugWinFile file, const char* type,
                engine::SceneObject* parent, std::function<void(WinPlug*)> done);

// The open pet window, or none.
WinPet* Hub();

// The occupation label "name" or "name<color=#cFF>+n</color>".
std::string OccupationLabel(const Model::ItemBase& item);
std::string OccupationLabel(int32_t job, int32_t strengLv);
// The piece's row of the equipment table's job (0 without).
int32_t JobOf(const Model::ItemBase& item);
int32_t QualityOf(const Model::ItemBase& item);
// The quality clamped to 1..6 (an out-of-range value logs once).
int32_t ClampedQuality(int32_t quality);
// The name colour of a quality.
const std::string& QualityColor(int32_t quality);
// equip_coefficient of the (clamped) quality; 0 without the list.
double EquipCoefficient(int32_t quality);

// The page's order: higher quality, strengthening, level, ConfigID,
// InstanceID first. True when a goes before b.
bool EquipmentBefore(const Model::ItemBase& a, const Model::ItemBase& b);
// Every unworn piece of the player, in the page's order.
std::vector<ItemPtr> UnwornPieces();

// [level, skill id] steps of a piece.
using Step = std::array<int32_t, 2>;
// The value of a step: effect_attr[0][1] / 100, truncated (0 without a row).
int32_t StepValue(const Step& step);
// `text` with every "{0}" replaced by the values and every "{1}" by the
// levels of the steps: the grey upcoming ones (at most `firstOpen`) while
// none is reached, the green last reached one alone at the last level or
// without upcoming ones, else the green reached one followed by the grey
// upcoming ones (up to five; more gives an empty text).
std::string ResonanceText(std::string text, const std::vector<Step>& reached, const std::vector<Step>& open,
                          int32_t strengLv, int32_t lastLevel, size_t firstOpen);
// The same from the piece's equipment row at strengthening `strengLv`.
std::string ResonanceFor(int32_t itemId, int32_t strengLv, size_t firstOpen);

// The sprite `name` of `bundle` into the Image of `target` (white when it
// arrives), loaded on `owner`.
void Sprite(engine::Component* owner, const std::string& bundle, const std::string& name, engine::SceneObject* target);
// A page's sprite cache: asset name (frames and icons alike) to the loaded
// asset, kept for the page's life.
using SpriteCache = std::map<std::string, std::shared_ptr<engine::Asset>>;
// With a cache: a cached name goes into the Image of `target` at once
// (opaque white; no sprite when the asset is not one); another is loaded on
// `owner`, cached under its name when it arrives (unless cached meanwhile)
// and then set the same way. A failed load leaves the image as it was.
void CachedSprite(engine::Component* owner, const std::shared_ptr<SpriteCache>& cache, const std::string& bundle,
                  const std::string& name, engine::SceneObject* target);
// The quality frame and icon of an item into "Border" and "Icon" of `cell`
// (through `cache` when one is given).
void ItemImages(engine::Component* owner, const Model::ItemBase& item, engine::SceneObject* border,
                engine::SceneObject* icon, const std::shared_ptr<SpriteCache>& cache = nullptr);
// A double as "{0:0.##}" writes it: up to two decimals, no trailing zeros.
std::string TwoDecimals(double value);

}  // namespace PetEquipParts
