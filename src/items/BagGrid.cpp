/*
 * Draws one stack as a grid cell and keeps a single selected cell across the grids. The owner sets
 * itemData and calls UpdateShow for a new item, or UpdateNum when just the count changed. A tap
 * goes through show, which moves the mark and CurrentGeid, and then to the BagWindow above the
 * cell. Init may run repeatedly: it finds the children once and resets their visibility on each
 * call.
 */
#include "items/BagGrid.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "items/BagWindow.h"
#include "items/RewardCells.h"
#include "model/User.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "tables/ItemTables.h"
#include "ui/windows/TemplateParts.h"

void BagGrid::Register() { engine::ComponentRegistry::Register<BagGrid>(kClassName); }

// The tap is bound for empty cells too; ShowSelectGridInfo ignores it while there is no stack.
void BagGrid::Start() {
  MainWin::Start();
  Init();
  const engine::Ref<BagGrid> self(this);
  AddEventCallBack(gameObject(), engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self, [this](engine::PointerEventData& data) { ShowSelectGridInfo(&data); }),
                   UIType::CommonButton);
}

void BagGrid::Init() {
  engine::SceneObject* root = gameObject();
  // qulity stands for the whole group: once it is found, none of the six lookups is repeated.
  if (!qulity) {
    qulity = engine::Ref<engine::SceneObject>(root->Find("qulity"));
    Item = engine::Ref<engine::SceneObject>(root->Find("Item"));
    selected = engine::Ref<engine::SceneObject>(root->Find("selected"));
    empty = engine::Ref<engine::SceneObject>(root->Find("empty"));
    use_limit = engine::Ref<engine::SceneObject>(root->Find("limit"));
    num = engine::Ref<engine::SceneObject>(root->Find("num"));
  }
  const bool held = itemData != nullptr;
  if (engine::SceneObject* look = empty.get()) look->SetActive(!held);
  if (!held)
    if (auto* button = root->GetComponent<engine::Button>()) button->SetEnabled(false);
  for (engine::SceneObject* part : {qulity.get(), Item.get(), num.get()})
    if (part) part->SetActive(held);
  // For a held stack both marks are left alone here, since they depend on the player's level and
  // on CurrentGeid; UpdateShow sets them.
  if (!held) {
    if (engine::SceneObject* mark = use_limit.get()) mark->SetActive(false);
    if (engine::SceneObject* mark = selected.get()) mark->SetActive(false);
  }
}

void BagGrid::UpdateShow() {
  Init();
  if (!itemData) return;
  const auto& row = itemData->configData;
  if (row) {
    if (engine::SceneObject* icon = Item.get())
      ChangeSpriteSync(ItemCell::kIconBundle, row->prop_icon, icon->GetComponent<engine::Image>());
    // The frame is loaded only when the quality differs from the last one drawn. BagWindow sets
    // prop_quality back to 0 when it empties a cell.
    if (row->prop_quality != prop_quality) {
      prop_quality = row->prop_quality;
      if (engine::SceneObject* frame = qulity.get())
        ChangeSpriteSync(ItemCell::kFrameBundle, ItemCell::FrameName(prop_quality), frame->GetComponent<engine::Image>());
    }
  }
  templateparts::SetLabel(num.get(), std::to_string(itemData->Num));
  if (engine::SceneObject* mark = use_limit.get()) {
    // Without a user model the level counts as 0, so a stack that needs level 1 or more shows the
    // lock.
    const int32_t level = Model::User::Me ? Model::User::Me->Lv() : 0;
    mark->SetActive(!BagWindow::UseLimitPasses(*itemData, level));
  }
  // Taken from CurrentGeid each time, so a cell that is filled again doesn't keep an outdated
  // mark.
  if (engine::SceneObject* mark = selected.get())
    mark->SetActive(CurrentGeid.get() == this);
}

// Writes into the stack the cell was given, not just the label.
void BagGrid::UpdateNum(int64_t count) {
  if (itemData) itemData->Num = count;
  templateparts::SetLabel(num.get(), std::to_string(count));
}

// A cell can be selected before its Start ran, so the children are looked up here if need be.
void BagGrid::SetSelected(bool on) {
  if (!selected) Init();
  if (engine::SceneObject* mark = selected.get()) mark->SetActive(on);
}

void BagGrid::show(engine::SceneObject* cellObject) {
  BagGrid* cell = cellObject ? cellObject->GetComponent<BagGrid>() : nullptr;
  if (!cell) return;
  if (BagGrid* earlier = CurrentGeid.get(); earlier && earlier != cell) {
    // If the earlier cell shows the same stack, as with two grids over the same goods, it keeps
    // its mark and both stay lit.
    const bool same = earlier->itemData && cell->itemData && earlier->itemData->InstanceID == cell->itemData->InstanceID;
    if (!same) earlier->SetSelected(false);
  }
  CurrentGeid = engine::Ref<BagGrid>(cell);
  cell->SetSelected(true);
}

void BagGrid::ShowSelectGridInfo(engine::PointerEventData* eventData) {
  if (!eventData) {
    Qz::Logger::Log(kNoItem);
    return;
  }
  if (!itemData) return;
  show(gameObject());
  // The cell is marked first. In a grid with no BagWindow above it, the tap does no more than
  // that.
  if (auto* bag = gameObject()->GetComponentInParent<BagWindow>()) bag->ShowSelectItemInfo(gameObject());
}
