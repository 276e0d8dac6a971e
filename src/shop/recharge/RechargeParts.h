#pragma once
// What the recharge centre, its pages, the card windows and the medal
// windows share: the template steps, tips and taps of
// ui/windows/TemplateParts.h, the player's recharge record, the price text of
// a row, and the small reward cells (an item's icon and its count) the pages
// list.
//
// Threads: main thread only.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "tables/RechargeTables.h"
#include "ui/pointer/UIPointerEventTrigger.h"
#include "ui/windows/TemplateParts.h"

class WinBase;
class WindowManager;
namespace Model {
class ReRecharge;
}

namespace rechargeparts {

using templateparts::Child;
using templateparts::EarlierTaps;
using templateparts::NodeRef;
using templateparts::OnTap;
using templateparts::RegisterOnce;
using templateparts::SetLabel;
using templateparts::Show;
using templateparts::Tip;

using RewardEntries = std::vector<std::array<int32_t, 3>>;

WindowManager* Windows();
// The current player's recharge record, or none.
Model::ReRecharge* Record();
// The first row of a recharge type in the channel's currency, or none.
Config::Ptr<Config::GameRecharge> FirstRow(int32_t type);
// spend[1] of the row (0 when it has none) and the name of its consume
// type spend[0] in the row's currency.
float Price(const Config::GameRecharge& row);
std::string CurrencyName(const Config::GameRecharge& row);
// The entries of a reward group, or of a list of reward entries, with
// `kind` as their kind (nested groups expanded, repeated ids dropped).
RewardEntries Rewards(int32_t rewardId, int32_t kind);
RewardEntries Rewards(const Config::Array<Config::Array<int32_t>>& entries, int32_t kind);
// One cell per entry under `list` (the template `clone` stays child 0):
// "icon" shows the item's icon, "num" its count, and a tap on the cell
// opens the item's ways-to-get window (OpenGetWay).
void FillRewardCells(WinBase* owner, engine::SceneObject* list, engine::SceneObject* clone,
                     const RewardEntries& entries);
// The ways-to-get window of item `itemId` ("WinGetWay", with cover).
void OpenGetWay(int32_t itemId);
// Puts the icon of item `itemId` into the image of `node`.
void ItemIcon(WinBase* owner, engine::SceneObject* node, int32_t itemId);
// The reward entries as the reward display takes them: item id to count.
std::vector<std::pair<int32_t, int64_t>> RewardItems(const RewardEntries& entries);

}  // namespace rechargeparts
