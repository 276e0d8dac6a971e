/*
 * Turns recharge rows and reward ids into what the recharge screens draw: prices, currency names,
 * icons and small reward cells. Rewards yields triples, and FillRewardCells and RewardItems both
 * read the second number as the item id and the third as the count. Lookups that find no player,
 * record or row answer null, so callers test the result before using it. Nothing is kept here
 * between calls.
 */
#include "shop/recharge/RechargeParts.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "model/ReRecharge.h"
#include "model/User.h"
#include "tables/ItemTables.h"
#include "tables/RewardTables.h"
#include "ui/windows/WinBase.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace rechargeparts {

WindowManager* Windows() { return WindowManager::Instance().get(); }

// The pointer is borrowed from the current player, so the red point checks ask for it anew on each
// run instead of storing it.
Model::ReRecharge* Record() {
  return Model::User::Me && Model::User::Me->m_ReRechargeData ? Model::User::Me->m_ReRechargeData.get() : nullptr;
}

Config::Ptr<Config::GameRecharge> FirstRow(int32_t type) {
  const auto* rows = Config::GameRecharge::GetGameRechargeList(type);
  return rows && !rows->empty() ? (*rows)[0] : nullptr;
}

// A spend of {0, 6} gives 6; a row with fewer than two numbers counts as 0.
float Price(const Config::GameRecharge& row) { return row.spend.size() > 1 ? row.spend[1] : 0.0f; }

std::string CurrencyName(const Config::GameRecharge& row) {
  const int32_t consume = row.spend.empty() ? 0 : static_cast<int32_t>(row.spend[0]);
  return Config::GameRecharge::GetRechargeConsumeTypeName(consume, row.currency_type);
}

RewardEntries Rewards(int32_t rewardId, int32_t kind) {
  RewardEntries entries;
  Config::Game_Reward::GetItemArray(rewardId, kind, &entries);
  return entries;
}

RewardEntries Rewards(const Config::Array<Config::Array<int32_t>>& list, int32_t kind) {
  RewardEntries entries;
  Config::Game_Reward::GetItemArray(list, kind, &entries);
  return entries;
}

// When the image, the item's row or the owner is missing, the node keeps the sprite it had.
void ItemIcon(WinBase* owner, engine::SceneObject* node, int32_t itemId) {
  auto* image = node ? node->GetComponent<engine::Image>() : nullptr;
  const auto item = Config::PropData::GetItem(itemId);
  if (!image || !item || !owner) return;
  owner->ChangeSpriteAsync("prop_icon", item->prop_icon, image, true, false);
}

void FillRewardCells(WinBase* owner, engine::SceneObject* list, engine::SceneObject* clone,
                     const RewardEntries& entries) {
  if (!list || !clone) return;
  WinBase::InitListData(list, clone, static_cast<int>(entries.size()), 1);
  Show(clone, false);
  for (size_t i = 0; i < entries.size(); ++i) {
    // The template holds child 0, so entry i fills child i + 1: three entries use children 1 to 3.
    engine::SceneObject* cell = list->GetChild(static_cast<int>(i) + 1);
    if (!cell) continue;
    cell->SetActive(true);
    const int32_t item = entries[i][1];
    ItemIcon(owner, Child(cell, "icon"), item);
    SetLabel(Child(cell, "num"), std::to_string(entries[i][2]));
    // The cell leads to where its item is found, as every reward and cost
    // cell does (a reused cell drops the tap of its earlier item).
    WinBase::RemoveAllEventCallBack(cell, engine::EventTriggerType::PointerClick);
    // The item id is captured by value because the entries may be gone by the time of the tap.
    auto open = [item](engine::PointerEventData&) { OpenGetWay(item); };
    WinBase::AddEventCallBack(cell, engine::EventTriggerType::PointerClick,
                              owner ? UIPointerCallback(engine::Ref<WinBase>(owner), open) : UIPointerCallback(open));
  }
}

void OpenGetWay(int32_t itemId) {
  if (WindowManager* windows = Windows())
    windows->CreateWindow(BundlePath::getway_ui, MainWinFile::GetWay, "WinGetWay")
        ->SetParam(std::vector<int32_t>{itemId})
        .SetShowCoverBack(true)
        .Open();
}

std::vector<std::pair<int32_t, int64_t>> RewardItems(const RewardEntries& entries) {
  std::vector<std::pair<int32_t, int64_t>> items;
  for (const auto& entry : entries) items.emplace_back(entry[1], entry[2]);
  return items;
}

}  // namespace rechargeparts
