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

// Registers once: a second Register (a test's after the client's) keeps the
// class already there.
template <class T>
void RegisterOnce(const char* name) {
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
  RegisterOnce<WinItemReward>(WinItemReward::kClassName);
  RegisterOnce<WinBagBoxOpenReward>(WinBagBoxOpenReward::kClassName);
  RegisterOnce<WinRewardChoice>(WinRewardChoice::kClassName);
  RegisterOnce<WinFashionReward>(WinFashionReward::kClassName);
  RegisterOnce<WinReward>(WinReward::kClassName);
  RegisterOnce<WInRewardItemInfo>(WInRewardItemInfo::kClassName);
  RegisterOnce<WinRewardItem>(WinRewardItem::kClassName);
  NDCPyrats::Hooks::showItemReward = &ShowDigReward;
}

}  // namespace Rewards
