#include "world/FamilyBattleFort.h"

#include <algorithm>

#include "engine/core/AnyParam.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "world/MapObjectHooks.h"
#include "world/MapScene.h"
#include "world/MapSceneManager.h"
#include "world/MapTravel.h"

namespace {

constexpr float kTipHeight = 1.5f;

}  // namespace

// --- The fort ---

void FamilyBattleFort::Awake() {
  scene = MapSceneManager::Sington().nowMapScene;
  if (MapScene* map = scene.get()) map->FamilyBattleForts.emplace_back(this);
}

void FamilyBattleFort::OnDestroy() {
  if (MapScene* map = scene.get()) {
    auto& forts = map->FamilyBattleForts;
    forts.erase(std::remove_if(forts.begin(), forts.end(),
                               [this](const engine::Ref<engine::Component>& f) { return !f || f.get() == this; }),
                forts.end());
  }
  // Guard: a tip whose fort is gone would stay open over nothing, anchored
  // to no object; it closes with its fort.
  if (tipRecord) tipRecord->Close();
  tipRecord.reset();
}

void FamilyBattleFort::Update() {
  const float now = engine::Time::time();
  if (now < nextCheck) return;
  // From its previous value: a fort that started late checks every frame
  // until the schedule has caught up with the clock.
  nextCheck += 1;
  CheckDistance();
}

void FamilyBattleFort::CheckDistance() {
  if (!MapObjectHooks::Me()) return;
  const float distance = EnterButtonDistance(this);
  if (distance < kReach) {
    // While another fort's tip is open the manager opens no second one, and
    // this record stays until the player leaves this fort.
    if (tipRecord) return;
    WindowManager* manager = WindowManager::Instance().get();
    if (!manager) return;
    tipRecord = manager->CreateWindow(BundlePath::objects_building, MainWinFile::FamilyBattleFort,
                                      WinFamilyBattleFortTip::kClassName);
    if (tipRecord) tipRecord->SetParam(std::any(engine::Ref<FamilyBattleFort>(this))).SetLayer(WindowLayer::SceneUI)
                       .SetShowCoverBack(false).Open();
  } else if (tipRecord) {
    tipRecord->Close();
    tipRecord.reset();
  }
}

void FamilyBattleFort::OnClickInfo() {
  if (WindowManager* manager = WindowManager::Instance().get())
    if (auto info = manager->CreateWindow(BundlePath::minmap, MainWinFile::FamilyBattleMap, "WinBattleMap"))
      info->Open();
}

// --- The tip ---

void WinFamilyBattleFortTip::Register() {
  engine::ComponentRegistry::Register<WinFamilyBattleFortTip>(kClassName);
}

void WinFamilyBattleFortTip::OnInit(std::any param) {
  MainWin::OnInit(param);
  if (const auto* owner = engine::ParamCast<engine::Ref<FamilyBattleFort>>(&param)) fort = *owner;
}

void WinFamilyBattleFortTip::ResetNpcData(FamilyBattleFort* target) {
  fort = engine::Ref<FamilyBattleFort>(target);
  InitNpcEnter();
}

engine::SceneObject* WinFamilyBattleFortTip::TargetObject() const {
  FamilyBattleFort* owner = fort.get();
  return owner ? owner->gameObject() : nullptr;
}

bool WinFamilyBattleFortTip::HiddenByClass() const { return NpcDialogOpen(); }

engine::Vector3 WinFamilyBattleFortTip::AnchorOf(const engine::SceneObject& target) const {
  return target.position() + engine::Vector3{0, kTipHeight, 0};
}

bool WinFamilyBattleFortTip::BeforePlacement() {
  if (ishide) {
    ShowOrHideUI(false);
    return false;
  }
  // Placed on every other frame; the frames between keep its place and
  // visibility.
  return engine::Time::frameCount() % 2 != 0;
}
