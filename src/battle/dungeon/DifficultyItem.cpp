/*
 * Draws one difficulty cell and keeps a single selection across all cells through the static
 * CurrentItem. Start and UpdatePanle both go through InitPanel, which reads the dungeon row for
 * the name and the player's record for lock and stars. Selecting moves the highlight from the old
 * cell to the new one and then tells the open dungeon window which dungeon to show.
 */
#include "battle/dungeon/DifficultyItem.h"

#include <array>

#include "battle/dungeon/DungeonViews.h"
#include "battle/dungeon/WinCopy.h"
#include "engine/core/SceneObject.h"
#include "tables/DungeonTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"

namespace {

}  // namespace

const char* DifficultyItem::DifficultyTextId(int32_t difficulty) {
  static constexpr std::array<const char*, 7> kNames = {"-300069", "-300070", "-300071", "-300072",
                                                        "-300073", "-300074", "-300075"};
  // Returns an empty text rather than null, because InitPanel builds a std::string from the
  // result.
  if (difficulty < 1 || difficulty > static_cast<int32_t>(kNames.size())) return "";
  return kNames[static_cast<size_t>(difficulty - 1)];
}

void DifficultyItem::Start() {
  ClickableComponent::Start();
  engine::SceneObject* root = gameObject();
  UnLock = templateparts::NodeRef(root, "UnLock");
  UnlockIcon = templateparts::NodeRef(root, "UnLock/Icon");
  Choosed = templateparts::NodeRef(root, "Choosed");
  Nandu = templateparts::NodeRef(root, "UnLock/Nandu");
  Lock = templateparts::NodeRef(root, "Lock");
  Star = templateparts::NodeRef(root, "UnLock/Star");
  // Comes last: InitPanel draws into the parts found above.
  InitPanel();
}

bool DifficultyItem::Unlocked() const {
  const Model::CopyRecord* record = DungeonViews::Record(CopyID);
  return record && record->Unlock;
}

void DifficultyItem::InitPanel() {
  if (const auto row = Config::CopyMainData::GetCopyData(CopyID)) {
    const std::string id = DifficultyTextId(row->copy_difficulty);
    // If the localization has no text for the id, the id itself is shown.
    if (!id.empty()) templateparts::SetLabel(Nandu.get(), Localization::GetString(id).value_or(id));
  }
  const bool unlocked = Unlocked();
  templateparts::Show(UnLock, unlocked);
  templateparts::Show(Lock, !unlocked);
  if (unlocked) DungeonViews::SetStars(Star.get(), DungeonViews::Stars(CopyID));
  // IsDefalut stays set, so each redraw of a default cell comes here again; OnSelect returns at
  // once while the cell is already the current one.
  if (IsDefalut) OnSelect();
}

void DifficultyItem::UpdatePanle(int32_t ID) {
  CopyID = ID;
  InitPanel();
}

void DifficultyItem::SetDefault() {
  // The old highlight goes off before CurrentItem is emptied, since that reference is the way to
  // the old cell. The new selection only happens at the next InitPanel.
  if (DifficultyItem* current = CurrentItem.get()) templateparts::Show(current->Choosed, false);
  CurrentItem = engine::Ref<DifficultyItem>();
  IsDefalut = true;
}

void DifficultyItem::OnSelect() {
  if (CurrentItem.get() == this) return;
  if (DifficultyItem* previous = CurrentItem.get()) templateparts::Show(previous->Choosed, false);
  CurrentItem = engine::Ref<DifficultyItem>(this);
  templateparts::Show(Choosed, true);
  if (WinCopy* window = WinCopy::Open()) window->UpdateMainPanel(CopyID);
}

void DifficultyItem::OnPointerClick(engine::PointerEventData&) {
  if (Unlocked()) OnSelect();
}
