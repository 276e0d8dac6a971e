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
std::unique_ptr<CopyMidGuide> guide;
}  // namespace

bool DungeonHooks::GuideDue(int32_t id) {
  const Model::User* me = Model::User::Me.get();
  if (!me || SDKInterface::IsBanShuReview()) return false;
  const auto& done = me->CompleteGuidesList;
  return std::find(done.begin(), done.end(), id) == done.end();
}

CopyMidGuide* CopyMidGuide::Running() {
  if (!guide || !guide->running_) return nullptr;
  // A guide whose map scene has ended is over, tapped or not: a later
  // dungeon may start its own.
  if (!guide->host_) {
    guide->Close();
    return nullptr;
  }
  return guide.get();
}

bool CopyMidGuide::StartIfNone() {
  if (Running()) return false;
  guide = std::make_unique<CopyMidGuide>();
  guide->Start();
  return true;
}

void CopyMidGuide::ResetForTesting() {
  if (guide) guide->Close();
  guide.reset();
}

bool CopyMidGuide::AtDefault() { return !guide; }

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
  while (!winCopyBattle) {
    winCopyBattle = engine::Ref<WinCopyBattle>(WinCopyBattle::Current());
    if (!winCopyBattle) co_await engine::WaitForEndOfFrame{};
  }
  engine::SceneObject* list = winCopyBattle->gameObject()->Find(WinCopyBattle::kListPath);
  engine::SceneObject* last = list && list->childCount() > 0 ? list->GetChild(list->childCount() - 1) : nullptr;
  currShowTran = engine::Ref<engine::SceneObject>(last);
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
