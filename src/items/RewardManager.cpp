#include "items/RewardManager.h"

#include <algorithm>
#include <any>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "items/WinItemReward.h"
#include "protocol/common/NDCBag.h"
#include "protocol/pet/ControlGetNewPetData.h"
#include "qz/Logger.h"
#include "tables/ItemTables.h"
#include "tables/RewardTables.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace {

constexpr int32_t kPetPropType = 5;

// Drops ids the item table lacks and pets; tells whether a pet was met.
RewardManager::Items Filter(const RewardManager::Items& items, bool* holdsPet) {
  RewardManager::Items kept;
  kept.reserve(items.size());
  for (const auto& [id, count] : items) {
    const auto row = Config::PropData::GetItem(id);
    if (!row) continue;
    if (row->prop_type == kPetPropType) {
      *holdsPet = true;
      continue;
    }
    kept.emplace_back(id, count);
  }
  return kept;
}

}  // namespace

void RewardManager::Register() {
  if (!engine::ComponentRegistry::Find(kClassName)) engine::ComponentRegistry::Register<RewardManager>(kClassName);
  NDCBag::Hooks::RewardManager_SetReward = [](const Items& items) {
    if (RewardManager* manager = Instance()) manager->SetReward(items);
  };
  ControlGetNewPetData::Hooks::checkRewardQueue = [] {
    if (RewardManager* manager = Instance()) manager->CheckRewardQueue();
  };
}

void RewardManager::Awake() {
  queue_.clear();
  showing_.reset();
  instance_ = engine::Ref<RewardManager>(this);
}

void RewardManager::OnDestroy() {
  if (instance_.get() == this) instance_ = nullptr;
  queue_.clear();
}

void RewardManager::SetReward(int32_t rewareGroupID) {
  const auto group = Config::Game_Reward::GetGameReward(rewareGroupID);
  if (!group) return;
  Items items;
  // A group that lists an item twice shows it once, with the counts added.
  for (const auto& entry : group->props_id) {
    if (entry.size() < 3) continue;
    auto same = std::find_if(items.begin(), items.end(), [&](const auto& item) { return item.first == entry[1]; });
    if (same == items.end())
      items.emplace_back(entry[1], entry[2]);
    else
      same->second += entry[2];
  }
  SetReward(items);
}

void RewardManager::SetReward(const Items& items, int32_t exp, int32_t petexp) {
  Batch batch;
  batch.items = Filter(items, &batch.holdsPet);
  // Nothing but pets (or nothing known): the pet presentation alone shows it.
  if (batch.items.empty()) return;
  batch.userExp = exp;
  batch.petExp = petexp;
  batch.arrived = engine::Time::time();
  Enqueue(std::move(batch));
}

void RewardManager::Enqueue(Batch batch) {
  queue_.push_back(std::move(batch));
  Pump();
}

void RewardManager::CheckRewardQueue() {
  // The presentation that just ended is the one every waiting pet batch
  // came with; a pet batch that arrives later waits for the next one.
  for (Batch& batch : queue_)
    if (batch.holdsPet) batch.petShowOver = true;
}

void RewardManager::Update() { Pump(); }

bool RewardManager::WindowListed() const {
  auto manager = WindowManager::Instance();
  if (!manager) return false;
  return std::any_of(manager->_winInfoList.begin(), manager->_winInfoList.end(),
                     [](const auto& info) { return info && info->Type() == kWindowClass; });
}

void RewardManager::Pump() {
  if (queue_.empty()) return;
  if (showing_ && showing_->IsListed()) return;
  showing_.reset();
  // Another opener's reward window (the map's treasure chest) goes first.
  if (WindowListed()) return;
  auto manager = WindowManager::Instance();
  if (!manager) return;
  Batch& front = queue_.front();
  if (front.holdsPet) {
    const double waited = engine::Time::time() - front.arrived;
    const bool over = front.petShowOver && !manager->GetWindow(kNewPetWindowClass);
    if (waited < kPetShowDelay) return;
    if (!over && waited < kPetShowTimeout) return;
    if (!over) Qz::Logger::LogWarningFormat("RewardManager: 新宠展示未结束, {0} 秒后先显示奖励", kPetShowTimeout);
  }
  Batch batch = std::move(front);
  queue_.pop_front();
  const int32_t userExp = batch.userExp;
  const int32_t petExp = batch.petExp;
  const engine::Ref<RewardManager> self(this);
  auto info = manager->CreateWindow(BundlePath::commonui, MainWinFile::ItemReward, kWindowClass);
  info->SetOpenWindowCallBack(Winopencallback(self, [this, userExp, petExp](MainWin* win) {
        OnOpenReward(win, userExp, petExp);
      }))
      .SetParam(std::any(std::move(batch.items)));
  info->Open();
  if (info->IsListed()) showing_ = std::move(info);
}

void RewardManager::OnOpenReward(MainWin* win, int32_t userExp, int32_t petExp) {
  if (userExp == 0 && petExp == 0) return;
  if (auto* reward = dynamic_cast<WinItemReward*>(win)) reward->SetExp(userExp, petExp);
}
