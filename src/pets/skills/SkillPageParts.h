#pragma once
// Small helpers the skill page and its dialogs share: labels, visibility,
// text ids, tips, click handlers that replace the old ones, red points that
// replace the old listener, and the item source window.
//
// Threads: main thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "net/GlobalEventFwd.h"

namespace engine {
class Component;
class SceneObject;
}  // namespace engine

namespace Model {
class Pet;
}

namespace SkillPageParts {

// The player's pet of that id, none when gone.
Model::Pet* MyPet(int64_t id);

std::string Label(engine::SceneObject* object);
// The text of an id (the id itself when the tables have none).
std::string Text(const std::string& id);
// Gives `target` a red point on `events` with `check` (a listener it
// already has takes the new check).
void RedPoint(engine::SceneObject* target, const std::vector<GlobalEvent_Type>& events, std::function<bool()> check);
// The item source window for [item id] with the cover backdrop.
void OpenGetWay(int32_t itemId);
// The first value of the first condition of a pet limit row (0 without).
int32_t FirstLimitValue(int32_t limitId);
// The sprite `name` of `bundle` into the Image of `target`, loaded on `owner`.
void Sprite(engine::Component* owner, const std::string& bundle, const std::string& name, engine::SceneObject* target);
// The same loaded on Main's object, so that it also starts while `owner` is
// hidden; it is set when it arrives if `target` and `owner` still exist.
void SpriteOnMain(engine::Component* owner, const std::string& bundle, const std::string& name,
                  engine::SceneObject* target);

}  // namespace SkillPageParts
