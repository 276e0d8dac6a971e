#include "ui/windows/MainWin.h"

#include <algorithm>

#include "boot/loader/BundleLoader.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneObjectTemplate.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "net/Messenger.h"
#include "qz/Logger.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowHooks.h"
#include "ui/windows/WindowManager.h"

engine::Event<> MainWin::RefreshUIInfoEvent;

namespace {
constexpr const char* kReviewBundle = "review_ui";
}

void MainWin::Close() {
  if (closedOrClosing) return;
  // CloseWindow may destroy this window at once; its memory stays until the
  // scope ends, so the rest of the sequence can still name it.
  engine::Runtime::CallbackScope scope;
  WinBase::Close();
  closedOrClosing = true;
  OnCloseDelegate();
  if (WinPlug* bar = winCurrency.get()) bar->Invoke(kMoveOutCall);
  if (WindowManager* manager = WindowManager::Instance().get()) manager->CloseWindow(this);
  UpdataCurrencyWenCloseWin();
  Messenger::Broadcast(kWinCloseEvent, static_cast<MainWin*>(this));
}

void MainWin::OnDestroy() {
  if (!closedOrClosing)
    if (WinPlug* bar = winCurrency.get()) bar->Invoke(kMoveOutCall);
  WinBase::OnDestroy();
}

void MainWin::OnInit(std::any param) { (void)param; }

WinPlug* MainWin::FindHomeCurrency() {
  WindowManager* manager = WindowManager::Instance().get();
  MainWin* home = manager ? manager->GetWindow("WinHome") : nullptr;
  if (!home) return nullptr;
  for (const auto& plug : home->winPlugs)
    if (WinPlug* live = plug.get(); live && live->HasReceiver(kMoveCurrencyCall)) return live;
  return nullptr;
}

bool MainWin::BorrowCurrency(engine::SceneObject* anchor, int type) {
  WinPlug* bar = FindHomeCurrency();
  if (!bar) return false;
  winCurrency = engine::Ref<WinPlug>(bar);
  bar->Invoke(kMoveCurrencyCall, CurrencyLoan{engine::Ref<engine::SceneObject>(anchor), type});
  return true;
}

void MainWin::OnInitCurrency() {}

void MainWin::AddWinPlug(BundlePath bundle, PlugWinFile asset, std::string type, engine::SceneObject* parent,
                         WinplugCompleted winCompleted) {
  std::string bundleName = GetBundlePathName(static_cast<int>(bundle)).value_or("");
  std::string assetName = GetBundleFileName(static_cast<int>(asset)).value_or("");
  StartRoutine(LoadWinPlug(std::move(bundleName), std::move(assetName), std::move(type),
                           engine::Ref<engine::SceneObject>(parent), std::move(winCompleted)));
}

engine::Routine MainWin::LoadWinPlug(std::string bundle, std::string asset, std::string type,
                                     engine::Ref<engine::SceneObject> parent, WinplugCompleted winCompleted) {
  std::shared_ptr<engine::SceneObjectTemplate> found;
  BundleLoader::AssetCallback take = [&found](std::shared_ptr<engine::Asset> loaded) {
    found = std::dynamic_pointer_cast<engine::SceneObjectTemplate>(loaded);
  };
  const auto& review = WindowManager::reviewUIWin;
  if (WindowHooks::IsBanShuReview() && std::find(review.begin(), review.end(), asset) != review.end()) {
    engine::Routine fromReview =
        BundleLoader::LoadAssetAsync(kReviewBundle, asset, take, engine::AssetKind::SceneObjectTemplate);
    co_await std::move(fromReview);
  }
  if (!found) {
    engine::Routine fromOwn = BundleLoader::LoadAssetAsync(bundle, asset, take, engine::AssetKind::SceneObjectTemplate);
    co_await std::move(fromOwn);
  }
  if (!found) {
    Qz::Logger::LogErrorFormat("创建WinPlug失败,bundle:{0}不存在asset:{1}", bundle, asset);
    // Guard: a host that adds its plugs one by one waits for each plug's
    // completion (the HUD's start does); without this call a missing
    // template would hold that wait for good, and the HUD would never add
    // its later plugs nor fill its player block. The completion gets none.
    if (winCompleted) winCompleted(nullptr);
    co_return;
  }
  engine::SceneObject* under = parent ? parent.get() : gameObject();
  engine::SceneObject* copy = engine::Instantiate(*found, under);
  if (!copy) {
    // Guard: as for a missing template, the waiting host goes on.
    if (winCompleted) winCompleted(nullptr);
    co_return;
  }
  copy->SetName(asset);
  AddWinPlug(copy, type, winCompleted);
}

WinPlug* MainWin::AddWinPlug(engine::SceneObject* obj, std::string type, WinplugCompleted winCompleted) {
  WinPlug* plug = nullptr;
  if (obj) {
    plug = dynamic_cast<WinPlug*>(obj->AddComponent(type));
    if (!plug) {
      Qz::Logger::LogError(type + " 未继承WinPlug!");
    } else {
      plug->parentWin = this;
      winPlugs.emplace_back(plug);
    }
  }
  if (winCompleted) winCompleted(plug);
  return plug;
}

void MainWin::CloseWinPlug(WinPlug* winPlug) {
  auto it = std::find_if(winPlugs.begin(), winPlugs.end(),
                         [winPlug](const engine::Ref<WinPlug>& plug) { return plug.get() == winPlug; });
  if (it != winPlugs.end()) winPlugs.erase(it);
}

void MainWin::AddRefreshUIInfoListener(RefreshUIInfoDelegate fun) { RefreshUIInfoEvent += std::move(fun); }

void MainWin::ReMoveRefreshUIInfoListener(RefreshUIInfoDelegate fun) { RefreshUIInfoEvent -= fun; }

void MainWin::RefreshUIInfo() {
  if (!RefreshUIInfoEvent.empty()) RefreshUIInfoEvent();
}

void MainWin::UpdataCurrencyWenCloseWin() {
  WindowManager* manager = WindowManager::Instance().get();
  if (!manager) return;
  if (MainWin* focus = manager->FocusNormalWin(); focus && focus->winCurrency) focus->OnInitCurrency();
  if (WinPlug* bar = FindHomeCurrency()) bar->Invoke(kAddBtnEventCall);
}

// Guard: a page that gives the bar back only when it is destroyed holds it
// inside a tree whose whole subtree is already doomed by then; the bar would
// die with it and the HUD show no gold and diamonds again.
void MainWin::GiveBackCurrencyBefore(engine::SceneObject* dying) {
  WinPlug* bar = dying ? FindHomeCurrency() : nullptr;
  if (!bar || !bar->gameObject()->IsChildOf(dying)) return;
  // The HUD itself (or a tree holding it) takes its bar along.
  if (bar->parentWin && bar->parentWin->gameObject()->IsChildOf(dying)) return;
  for (MainWin* holder : dying->GetComponentsInChildren<MainWin>(true))
    if (holder->winCurrency.get() == bar) holder->winCurrency = {};
  bar->Invoke(kMoveOutCall);
}

std::optional<std::string> MainWin::GetBundlePathName(int path) { return WindowFileNames::BundlePathName(path); }

std::optional<std::string> MainWin::GetMainWinFileName(int bundleFile) {
  return WindowFileNames::MainWinFileName(bundleFile);
}

std::optional<std::string> MainWin::GetBundleFileName(int bundleFile) {
  return WindowFileNames::PlugWinFileName(bundleFile);
}
