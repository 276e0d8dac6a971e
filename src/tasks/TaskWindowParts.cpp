/*
 * Gives the task windows null-tolerant access to the player's id, task manager and held tasks, and
 * loads item icons into their images asynchronously. HeldTask builds on Tasks, which yields null
 * without a current user, so a missing player and a task that is not held look the same to
 * callers.
 */
#include "tasks/TaskWindowParts.h"

#include "boot/loader/BundleLoader.h"
#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "items/RewardCells.h"
#include "model/TaskManager.h"
#include "model/User.h"
#include "qz/Logger.h"

namespace taskparts {

int64_t RoleId() { return Model::User::Me ? Model::User::Me->ID : 0; }

Model::TaskManager* Tasks() {
  const auto& me = Model::User::Me;
  return me && me->m_TaskManager ? me->m_TaskManager.get() : nullptr;
}

std::shared_ptr<Model::Task> HeldTask(int32_t id) {
  Model::TaskManager* tasks = Tasks();
  const auto* held = tasks ? tasks->GetUserTasks().Find(id) : nullptr;
  return held ? *held : nullptr;
}

void LoadItemIcon(engine::Component& host, engine::Image* image, const std::string& icon) {
  if (!image) return;
  // The callback holds a Ref instead of the raw pointer because the image can be destroyed while
  // the bundle loads; the late answer is then dropped.
  auto arrived = [target = engine::Ref<engine::Image>(image), icon](std::shared_ptr<engine::Asset> asset) {
    engine::Image* live = target.get();
    if (!live) return;
    auto sprite = std::dynamic_pointer_cast<engine::Sprite>(asset);
    if (!sprite) Qz::Logger::LogErrorFormat(ItemCell::kMissingSprite, ItemCell::kIconBundle, icon);
    live->SetSprite(std::move(sprite));
  };
  host.StartRoutine(
      BundleLoader::LoadAssetAsync(ItemCell::kIconBundle, icon, std::move(arrived), engine::AssetKind::Sprite));
}

}  // namespace taskparts
