#include "items/Rewards.h"

#include <any>
#include <map>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Routine.h"
#include "items/RewardCells.h"
#include "items/RewardManager.h"
#include "items/RewardPopups.h"
#include "items/ShowConsumeItemInfo.h"
#include "items/WinItemReward.h"
#include "items/WinPublicItmeInfo.h"
#include "items/WInRewardItemInfo.h"
#include "items/WinRewardChoice.h"
#include "items/WinRewardItem.h"
#include "protocol/pyrats/NDCPyrats.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace {

template <class T>
void RegisterReal(const char* name) {
  // Stand-ins of these windows register only while no real class has the
  // name, so this runs before theirs.
  if (!engine::ComponentRegistry::Find(name)) engine::ComponentRegistry::Register<T>(name);
}

// The treasure dig's own reward window: it replaces an open one, shows the
// dig's items as they came (no filter) and closes itself after `seconds`,
// timed by the treasure controller.
void ShowDigReward(const std::map<int32_t, int64_t>& goods, float seconds) {
  auto manager = WindowManager::Instance();
  if (!manager) return;
  if (MainWin* open = manager->GetWindow(WinItemReward::kClassName)) open->Close();
  RewardManager::Items items(goods.begin(), goods.end());
  manager->CreateWindow(BundlePath::commonui, MainWinFile::ItemReward, WinItemReward::kClassName)
      ->SetOpenWindowCallBack(Winopencallback([seconds](MainWin* win) {
        auto* reward = dynamic_cast<WinItemReward*>(win);
        NDCPyrats* pyrats = NDCPyrats::Instance();
        if (reward && pyrats) pyrats->StartRoutine(reward->LateClose(seconds));
      }))
      .SetParam(std::any(std::move(items)))
      .Open();
}

}  // namespace

namespace Rewards {

void Register() {
  RewardManager::Register();
  RewardCells::Register();
  ShowConsumeItemInfo::Register();
  WinPublicItmeInfo::Register();
  RegisterReal<WinItemReward>(WinItemReward::kClassName);
  RegisterReal<WinBagBoxOpenReward>(WinBagBoxOpenReward::kClassName);
  RegisterReal<WinRewardChoice>(WinRewardChoice::kClassName);
  RegisterReal<WinFashionReward>(WinFashionReward::kClassName);
  RegisterReal<WinReward>(WinReward::kClassName);
  RegisterReal<WInRewardItemInfo>(WInRewardItemInfo::kClassName);
  RegisterReal<WinRewardItem>(WinRewardItem::kClassName);
  NDCPyrats::Hooks::showItemReward = &ShowDigReward;
}

}  // namespace Rewards
