#pragma once
// What the team windows share beside the window kit: the player's team
// record and standing (read from the player model, never from the scene
// actor, which is absent while a map loads), texts by id, and opening
// a team window by class name.
//
// Threads: main thread only.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "ui/windows/WindowFilesFwd.h"

namespace engine {
class Component;
class Image;
}  // namespace engine
namespace Model {
class TeamInfo;
}
class NDCTeam;

namespace teamparts {

// The direct children, in order, leaving out those being destroyed.
std::vector<engine::SceneObject*> Children(engine::SceneObject* parent);

inline bool Shown(const engine::SceneObject* node) { return node && node->activeSelf(); }

std::string LabelOf(engine::SceneObject* node);
// The text of a text id; the id itself when no language has it.
std::string TextOf(std::string_view id);
// A name or target typed by a player, made safe for a rich-text label.
std::string Escaped(std::string_view text);
// The number an object's name spells; `fallback` for none.
int64_t NameNumber(const engine::SceneObject* node, int64_t fallback = 0);

// The player's team record; none before a role entered.
Model::TeamInfo* Team();
int64_t MyId();
bool InTeam();
bool IAmCaptain();
// The type of the current map (1 world map ... 5 sky hall); 0 during a load.
int32_t MapType();
NDCTeam* Controller();

// Opens `type` from "team_ui"/`asset`, with the dimming cover or without.
void Open(MainWinFile asset, const char* type, bool cover, std::any param = {});
void Open(BundlePath bundle, MainWinFile asset, const char* type, bool cover, std::any param);
// The open window of class `type`, if any.
engine::SceneObject* OpenWindowObject(std::string_view type);
void CloseWindow(std::string_view type);

// Loads sprite `name` of `bundle` into `image`, run on `runner`: whatever
// arrives replaces the picture (no sprite when the asset is none). `done`
// runs with the image, if it is still there, once the load has ended.
void LoadSprite(engine::Component* runner, std::string bundle, std::string name, engine::Image* image,
                std::function<void(engine::Image*)> done = {});

// The capacity of a team aiming at target `goal` (3 when it has no row).
int32_t Capacity(int32_t goal);
// Free places of a team of `members`: three seats less the members.
int32_t FreePlaces(int32_t members);

}  // namespace teamparts
