#include "battle/dungeon/CopyMidGuide.h"

#include "battle/dungeon/DungeonHooks.h"
#include "battle/dungeon/WinCopyBattle.h"
#include "boot/sdk/SDKInterface.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "model/User.h"
#include "ui/pointer/UIPointerEventTrigger.h"
#include "ui/windows/WinBase.h"
#include "ui/windows/WindowManager.h"
#include "world/MapScene.h"
#include "world/MapSceneManager.h"

#include <algorithm>

namespace {
// Every guide made since the last reset, oldest first; closed ones are
// freed at the next Create.
std::vector<std::unique_ptr<CopyMidGuide>> guides;
bool made = false;
}  // namespace

bool DungeonHooks::GuideDue(int32_t id) {
  const Model::User* me = Model::User::Me.get();
  if (!me || SDKInterface::IsBanShuReview()) return false;
  const auto& done = me->CompleteGuidesList;
  return std::find(done.begin(), done.end(), id) == done.end();
}

std::vector<CopyMidGuide*> CopyMidGuide::AllRunning() {
  std::vector<CopyMidGuide*> running;
  for (const auto& guide : guides) {
    if (!guide->running_) continue;
    // A guide whose map scene has ended is over, tapped or not: a later
    // dungeon may start its own.
    if (!guide->host_) {
      guide->Close();
      continue;
    }
    running.push_back(guide.get());
  }
  return running;
}

CopyMidGuide* CopyMidGuide::Running() {
  const std::vector<CopyMidGuide*> running = AllRunning();
  return running.empty() ? nullptr : running.back();
}

CopyMidGuide* CopyMidGuide::Create() {
  // The closed ones go now: callers hold a guide by its serial, not by
  // address.
  std::erase_if(guides, [](const auto& guide) {
    if (guide->running()) return false;
    guide->Close();
    return true;
  });
  static uint64_t serials = 0;
  made = true;
  guides.push_back(std::make_unique<CopyMidGuide>());
  CopyMidGuide* guide = guides.back().get();
  guide->serial_ = ++serials;
  guide->Start();
  return guide;
}

CopyMidGuide* CopyMidGuide::Find(uint64_t serial) {
  for (CopyMidGuide* guide : AllRunning())
    if (guide->serial_ == serial) return guide;
  return nullptr;
}

void CopyMidGuide::ResetForTesting() {
  for (const auto& guide : guides) guide->Close();
  guides.clear();
  made = false;
}

bool CopyMidGuide::AtDefault() { return !made && guides.empty(); }

void CopyMidGuide::Start() {
  running_ = true;
  // The overlay exists only where its class is built.
  if (WindowManager* windows = WindowManager::Instance().get(); windows && engine::ComponentRegistry::Find("WinGuide"))
    winGuide = engine::Ref<engine::Component>(windows->ShowGameGuide());
  wait_.Stop();
  wait_ = {};
  host_ = engine::Ref<MapScene>(MapSceneManager::Sington().nowMapScene.get());
  if (MapScene* scene = host_.get()) wait_ = scene->StartRoutine(Wait());
}

engine::Routine CopyMidGuide::Wait() {
  static const engine::WaitForSeconds kFirst{0.5f};
  co_await kFirst;
  for (;;) {
    if (!winCopyBattle) winCopyBattle = engine::Ref<WinCopyBattle>(WinCopyBattle::Current());
    if (WinCopyBattle* page = winCopyBattle.get()) {
      // Without the list there is no row to point at. A list holding no row
      // but its hidden template (a wave without monsters) is looked at again
      // until a row comes: a hand on the template would never be seen.
      engine::SceneObject* list = page->gameObject()->Find(WinCopyBattle::kListPath);
      if (!list) break;
      engine::SceneObject* last = list->childCount() > 0 ? list->GetChild(list->childCount() - 1) : nullptr;
      if (last && last->activeSelf()) {
        currShowTran = engine::Ref<engine::SceneObject>(last);
        break;
      }
    }
    co_await engine::WaitForEndOfFrame{};
  }
  wait_ = {};
}

void CopyMidGuide::ClickGoChallenge() {
  Complete();
  Close();
}

void CopyMidGuide::Complete() {
  // The report first: it sends only for an id the player has not completed,
  // so marking it done before would keep it from the server.
  DungeonHooks::CompleteGuide(kGuideId);
  if (Model::User* me = Model::User::Me.get()) me->AddCompleteGuide(kGuideId);
}

void CopyMidGuide::Close() {
  wait_.Stop();
  wait_ = {};
  running_ = false;
  if (engine::Component* overlay = winGuide.get()) {
    if (engine::SceneObject* object = overlay->gameObject()) engine::Destroy(object);
  }
  winGuide = {};
}
