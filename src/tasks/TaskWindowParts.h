#pragma once
// What the task windows share: the template steps of
// ui/windows/TemplateParts.h, the player's id, and the player's task manager
// and records.
//
// Threads: main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "ui/windows/TemplateParts.h"

namespace engine {
class Component;
class Image;
}  // namespace engine
namespace Model {
class Task;
class TaskManager;
}  // namespace Model

namespace taskparts {

using templateparts::Child;
using templateparts::NodeRef;
using templateparts::PartRef;
using templateparts::RegisterOnce;
using templateparts::SetLabel;
using templateparts::Show;

// The player's id (0 before a role entered): the key of the per-role preferences.
int64_t RoleId();
// The player's task manager; none before a role entered.
Model::TaskManager* Tasks();
// The player's current record of task `id`; none when it is not held.
std::shared_ptr<Model::Task> HeldTask(int32_t id);

// Loads item icon `icon` of the "prop_icon" bundle into `image`, the load run
// on `host`; a missing icon is logged and clears the picture.
void LoadItemIcon(engine::Component& host, engine::Image* image, const std::string& icon);

}  // namespace taskparts
