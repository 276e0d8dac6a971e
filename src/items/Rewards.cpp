#include "items/Rewards.h"

#include "engine/core/ComponentRegistry.h"
#include "items/RewardCells.h"
#include "items/RewardManager.h"
#include "items/RewardPopups.h"
#include "items/ShowConsumeItemInfo.h"
#include "items/WinItemReward.h"
#include "items/WinRewardChoice.h"

namespace {

template <class T>
void RegisterReal(const char* name) {
  // Stand-ins of these windows register only while no real class has the
  // name, so this runs before theirs.
  if (!engine::ComponentRegistry::Find(name)) engine::ComponentRegistry::Register<T>(name);
}

}  // namespace

namespace Rewards {

void Register() {
  RewardManager::Register();
  RewardCells::Register();
  ShowConsumeItemInfo::Register();
  RegisterReal<WinItemReward>(WinItemReward::kClassName);
  RegisterReal<WinBagBoxOpenReward>(WinBagBoxOpenReward::kClassName);
  RegisterReal<WinRewardChoice>(WinRewardChoice::kClassName);
  RegisterReal<WinFashionReward>(WinFashionReward::kClassName);
  RegisterReal<WinReward>(WinReward::kClassName);
}

}  // namespace Rewards
