#include "items/RewardManager.h"

#include <algorithm>
#include <any>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Routine.h"
#include "engine/core/Saturate.h"
#include "items/WinItemReward.h"
#include "protocol/common/NDCBag.h"
#include "protocol/pet/ControlGetNewPetData.h"
#include "tables/ItemTables.h"
#include "tables/RewardTables.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace {

constexpr int32_t kPetPropType = 5;

}  // namespace

void RewardManager::Register() {
  if (!engine::ComponentRegistry::Find(kClassName)) engine::ComponentRegistry::Register<RewardManager>(kClassName);
  // The controllers hand over a response's item map.
  NDCBag::Hooks::RewardManager_SetReward = [](const Items& items) {
    if (RewardManager* manager = Instance()) manager->SetReward(items);
  };
  ControlGetNewPetData::Hooks::checkRewardQueue = [] {
    if (RewardManager* manager = Instance()) manager->CheckRewardQueue();
  };
}

void RewardManager::Awake() {
  IsPetShowOver = false;
  IsHavePet = false;
  GetItem->clear();
  instance_ = engine::Ref<RewardManager>(this);
}

void RewardManager::OnDestroy() {
  if (instance_.get() == this) instance_ = nullptr;
}

void RewardManager::SetReward(int32_t rewareGroupID) {
  const auto group = Config::Game_Reward::GetGameReward(rewareGroupID);
  if (!group) return;
  userExp = 0;
  petExp = 0;
  IsPetShowOver = false;
  IsHavePet = false;
  GetItem->clear();
  for (const auto& entry : group->props_id) {
    // Guard: a malformed entry has no item to name.
    if (entry.size() < 3) continue;
    Add(entry[1], entry[2]);
  }
  Show();
}

void RewardManager::SetReward(const ItemDictionary& items) {
  userExp = 0;
  petExp = 0;
  IsPetShowOver = false;
  IsHavePet = false;
  if (items.items.empty()) return;
  GetItem->clear();
  for (const auto& [id, count] : items.items) Add(id, count);
  Show();
}

void RewardManager::SetReward(const Items& items, int32_t exp, int32_t petexp) {
  userExp = exp;
  petExp = petexp;
  IsPetShowOver = false;
  IsHavePet = false;
  GetReward(items);
}

void RewardManager::GetReward(const Items& items) {
  GetItem->clear();
  for (const auto& [id, count] : items) Add(id, count);
  Show();
}

void RewardManager::Add(int32_t id, int64_t count) {
  const auto row = Config::PropData::GetItem(id);
  if (!row) return;
  if (row->prop_type == kPetPropType) {
    IsHavePet = true;
    return;
  }
  // The list is a map: an id named twice keeps one entry with both counts.
  auto same = std::find_if(GetItem->begin(), GetItem->end(), [id](const auto& item) { return item.first == id; });
  if (same == GetItem->end())
    GetItem->emplace_back(id, count);
  else
    same->second = engine::AddSat(same->second, count);  // held at the count's bounds, as the bag's sum
}

void RewardManager::Show() {
  // Nothing left to list, even when pets were found: the pet presentation
  // alone shows them.
  if (GetItem->empty()) return;
  if (IsHavePet)
    StartRoutine(WaiteForShowPetOver());
  else
    OpenWindow();
}

void RewardManager::CheckRewardQueue() { IsPetShowOver = true; }

void RewardManager::OpenWindow() {
  auto manager = WindowManager::Instance();
  if (!manager) return;
  const engine::Ref<RewardManager> self(this);
  manager->CreateWindow(BundlePath::commonui, MainWinFile::ItemReward, kWindowClass)
      ->SetOpenWindowCallBack(Winopencallback(self, [this](MainWin* win) { OnOpenReward(win); }))
      .SetParam(std::any(ItemRewardWindow::SharedItems(GetItem)))
      .Open();
}

engine::Routine RewardManager::WaiteForShowPetOver() {
  co_await engine::WaitForSeconds(kPetShowDelay);
  std::function<bool()> over = [this] { return IsPetShowOver; };
  co_await engine::WaitUntil(over);
  // The presentation reports its end once its last window is up; the list
  // waits until the player has closed that window too.
  std::function<bool()> noPetWindow = [] {
    auto manager = WindowManager::Instance();
    return !manager || !manager->GetWindow(kNewPetWindowClass);
  };
  co_await engine::WaitUntil(noPetWindow);
  OpenWindow();
  IsHavePet = false;
  IsPetShowOver = false;
}

void RewardManager::OnOpenReward(MainWin* win) {
  if (userExp == 0 && petExp == 0) return;
  if (auto* reward = dynamic_cast<WinItemReward*>(win)) reward->SetExp(userExp, petExp);
}
