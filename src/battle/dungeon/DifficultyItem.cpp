#include "battle/dungeon/DifficultyItem.h"

#include <array>

#include "battle/dungeon/DungeonViews.h"
#include "battle/dungeon/WinCopy.h"
#include "engine/core/SceneObject.h"
#include "tables/DungeonTables.h"
#include "ui/localization/Localization.h"

namespace {

engine::Ref<engine::SceneObject> Part(engine::SceneObject* root, const char* path) {
  return engine::Ref<engine::SceneObject>(root ? root->Find(path) : nullptr);
}

void Show(const engine::Ref<engine::SceneObject>& node, bool shown) {
  if (engine::SceneObject* live = node.get()) live->SetActive(shown);
}

}  // namespace

const char* DifficultyItem::DifficultyTextId(int32_t difficulty) {
  static constexpr std::array<const char*, 7> kNames = {"-300069", "-300070", "-300071", "-300072",
                                                        "-300073", "-300074", "-300075"};
  if (difficulty < 1 || difficulty > static_cast<int32_t>(kNames.size())) return "";
  return kNames[static_cast<size_t>(difficulty - 1)];
}

void DifficultyItem::Start() {
  ClickableComponent::Start();
  engine::SceneObject* root = gameObject();
  UnLock = Part(root, "UnLock");
  UnlockIcon = Part(root, "UnLock/Icon");
  Choosed = Part(root, "Choosed");
  Nandu = Part(root, "UnLock/Nandu");
  Lock = Part(root, "Lock");
  Star = Part(root, "UnLock/Star");
  InitPanel();
}

bool DifficultyItem::Unlocked() const {
  const Model::CopyRecord* record = DungeonViews::Record(CopyID);
  return record && record->Unlock;
}

void DifficultyItem::InitPanel() {
  if (const auto row = Config::CopyMainData::GetCopyData(CopyID)) {
    const std::string id = DifficultyTextId(row->copy_difficulty);
    if (!id.empty()) DungeonViews::SetText(Nandu.get(), Localization::GetString(id).value_or(id));
  }
  const bool unlocked = Unlocked();
  Show(UnLock, unlocked);
  Show(Lock, !unlocked);
  if (unlocked) DungeonViews::SetStars(Star.get(), DungeonViews::Stars(CopyID));
  if (IsDefalut) OnSelect();
}

void DifficultyItem::UpdatePanle(int32_t ID) {
  CopyID = ID;
  InitPanel();
}

void DifficultyItem::SetDefault() {
  if (DifficultyItem* current = CurrentItem.get()) Show(current->Choosed, false);
  CurrentItem = engine::Ref<DifficultyItem>();
  IsDefalut = true;
}

void DifficultyItem::OnSelect() {
  if (CurrentItem.get() == this) return;
  if (DifficultyItem* previous = CurrentItem.get()) Show(previous->Choosed, false);
  CurrentItem = engine::Ref<DifficultyItem>(this);
  Show(Choosed, true);
  if (WinCopy* window = WinCopy::Open()) window->UpdateMainPanel(CopyID);
}

void DifficultyItem::OnPointerClick(engine::PointerEventData&) {
  if (Unlocked()) OnSelect();
}
