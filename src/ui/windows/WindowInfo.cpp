/*
 * Opens a window from its record in stages: BeginOpen rejects unusable or duplicate requests and
 * lists the record, a template comes from the cache or a load, and Present builds the window from
 * it. The manager's list links the stages, since a record missing from it when its load ends
 * counts as withdrawn. Load callbacks hold a shared pointer to the record, so it survives the wait
 * even if the caller lets go. For that reason a record must be owned by a std::shared_ptr before
 * it is opened.
 */
#include "ui/windows/WindowInfo.h"

#include <algorithm>

#include "boot/loader/BundleLoader.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneObjectTemplate.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "net/Messenger.h"
#include "qz/Logger.h"
#include "ui/windows/WinInit.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/WindowHooks.h"


const std::unordered_set<std::string> WindowInfo::alwaysCacheWin = {
    "WinBattle", "UILoading", "WinPet", "WinActivity", "WinNpcDialog", "WinSpeakDramaEnter"};

namespace {

constexpr const char* kReviewBundle = "review_ui";

// Two names match when they are equal or registered for the same component type. The null test
// keeps two different unregistered names from matching merely because both lookups give null.
bool SameClass(const WindowInfo& a, const WindowInfo& b) {
  if (a.Type() == b.Type()) return true;
  const engine::ComponentType* ta = engine::ComponentRegistry::Find(a.Type());
  return ta && ta == engine::ComponentRegistry::Find(b.Type());
}

bool InReviewList(const std::string& asset) {
  const auto& names = WindowManager::reviewUIWin;
  return std::find(names.begin(), names.end(), asset) != names.end();
}

}  // namespace

WindowInfo::WindowInfo(std::string bundle, std::string asset, std::string type)
    : _type(std::move(type)), _bundle(std::move(bundle)), _asset(std::move(asset)) {}

WindowInfo& WindowInfo::SetOpenWindowCallBack(Winopencallback c) {
  _callback = std::move(c);
  return *this;
}
WindowInfo& WindowInfo::SetLayer(WindowLayer l) {
  _layer = l;
  return *this;
}
WindowInfo& WindowInfo::SetStopLowLayerEvent(bool stop) {
  _stop_low_layer_event = stop;
  return *this;
}
WindowInfo& WindowInfo::SetShowCoverBack(bool isShow) {
  _show_cover_back = isShow;
  return *this;
}
WindowInfo& WindowInfo::SetParam(std::any o) {
  _param = std::move(o);
  return *this;
}
WindowInfo& WindowInfo::SetShowDisplay(bool isShow) {
  _display = isShow;
  return *this;
}
WindowInfo& WindowInfo::SetFullScreen(bool fullscreen) {
  FullScreen_ = fullscreen;
  return *this;
}

bool WindowInfo::IsListed() const {
  WindowManager* manager = WindowManager::Instance().get();
  if (!manager) return false;
  const auto& list = manager->_winInfoList;
  return std::any_of(list.begin(), list.end(), [this](const auto& info) { return info.get() == this; });
}

// Erasing may drop the last shared reference to this record, so a caller that touches members
// afterwards must hold one.
void WindowInfo::Unlist() {
  if (WindowManager* manager = WindowManager::Instance().get())
    std::erase_if(manager->_winInfoList, [this](const auto& info) { return info.get() == this; });
}

bool WindowInfo::BeginOpen() {
  WindowManager* manager = WindowManager::Instance().get();
  if (!manager) {
    Qz::Logger::LogErrorFormat("创建窗口失败,没有WindowManager,asset:{0}", _asset);
    return false;
  }
  // A record that could never finish opening must not be listed: it would
  // stay "loading" and block every later open of its class.
  if (_bundle.empty() || _asset.empty()) {
    Qz::Logger::LogErrorFormat("创建窗口失败,bundle或asset为空,bundle:{0},asset:{1},type:{2}", _bundle, _asset,
                               _type);
    return false;
  }
  // Guard: a class nobody registered would leave the record listed with no
  // window, blocking its class for good.
  if (!engine::ComponentRegistry::Find(_type)) {
    Qz::Logger::LogErrorFormat("创建窗口失败,无法找到类型:{0},asset:{1}", _type, _asset);
    return false;
  }
  for (const auto& info : manager->_winInfoList)
    if (SameClass(*info, *this)) return false;
  // Listed before the cache is tried, so that Present finds the record already in the list and
  // skips its own duplicate check, which would otherwise be needed again.
  manager->_winInfoList.push_back(shared_from_this());
  auto cached = WindowManager::winAssetCached.find(_type);
  // False here means the work is done: the cached template has been presented within this call, so
  // the caller must not start a load.
  if (cached != WindowManager::winAssetCached.end() && cached->second) {
    Open(cached->second);
    return false;
  }
  return true;
}

void WindowInfo::Open() {
  if (!BeginOpen()) return;
  if (WindowHooks::IsBanShuReview() && InReviewList(_asset)) {
    auto self = shared_from_this();
    auto arrived = [self](std::shared_ptr<engine::Asset> asset) {
      self->OnReviewTemplateLoaded(std::dynamic_pointer_cast<engine::SceneObjectTemplate>(asset));
    };
    WindowManager::StartOnMain(
        BundleLoader::LoadAssetAsync(kReviewBundle, _asset, arrived, engine::AssetKind::SceneObjectTemplate));
    return;
  }
  LoadFromOwnBundle();
}

void WindowInfo::LoadFromOwnBundle() {
  auto self = shared_from_this();
  auto arrived = [self](std::shared_ptr<engine::Asset> asset) {
    self->OnTemplateLoaded(std::dynamic_pointer_cast<engine::SceneObjectTemplate>(asset));
  };
  WindowManager::StartOnMain(
      BundleLoader::LoadAssetAsync(_bundle, _asset, arrived, engine::AssetKind::SceneObjectTemplate));
}

void WindowInfo::OnReviewTemplateLoaded(const Template& asset) {
  if (!asset) {
    LoadFromOwnBundle();
    return;
  }
  OnTemplateLoaded(asset);
}

void WindowInfo::OnTemplateLoaded(const Template& asset) {
  if (!asset) {
    Qz::Logger::LogErrorFormat("创建窗口失败,bundle:{0}不存在asset:{1}", _bundle, _asset);
    // Unlisted so that a later open of the class can try again.
    Unlist();
    return;
  }
  if (!IsListed()) {
    Qz::Logger::Log("创建窗口失败,当前创建的窗口已关闭！");
    return;
  }
  // An earlier load of a record that was withdrawn and opened again has
  // already made the window.
  if (_win) return;
  Open(asset);
}

void WindowInfo::Open(const Template& asset) {
  WindowManager* manager = WindowManager::Instance().get();
  if (!manager || !asset) return;
  // The cache is keyed by the exact class name and keeps the first template stored; a later load
  // of the same class does not replace it.
  if (alwaysCacheWin.contains(_type) && !WindowManager::winAssetCached.contains(_type))
    WindowManager::winAssetCached[_type] = asset;
  Present(*manager, *asset);
}

void WindowInfo::Present(WindowManager& manager, const engine::SceneObjectTemplate& asset) {
  // Open(asset) can be called without BeginOpen, so an unlisted record gets its duplicate check
  // and its listing here.
  if (!IsListed()) {
    for (const auto& info : manager._winInfoList)
      if (SameClass(*info, *this)) return;
    manager._winInfoList.push_back(shared_from_this());
  }
  if (FullScreen_) {
    // For the first full-screen window the count goes from 0 to 1, which starts the ambience.
    // CloseWindow lowers this count and the strip's counter again when the record has the same
    // flag.
    manager.SetFullWindowCount(manager.FullWindowCount() + 1);
    WindowManager::ShowLeftBlack();
    if (engine::Component* camera = WindowHooks::FollowCamera()) camera->SetEnabled(false);
  }
  engine::Runtime::CallbackScope scope;  // window code below may destroy the new object
  engine::SceneObject* created = engine::Instantiate(asset, manager.LayerRoot(_layer));
  if (!created) return;
  created->SetName(_asset);
  MainWin* win = dynamic_cast<MainWin*>(created->AddComponent(_type));
  engine::Ref<engine::SceneObject> object(created);
  engine::Ref<MainWin> winRef(win);
  if (win) {
    // The record knows its window before OnInit, so a window that closes
    // itself there is found, unlisted and counted down like any other.
    _win = winRef;
    InitWindow(win, _param);
    // OnInit may have closed or destroyed the window. Testing the Ref first avoids reading a dead
    // object, and returning keeps a closed window from being placed and announced.
    if (!winRef || winRef->closedOrClosing) return;
    winRef->OnInitCurrency();
    if (!winRef || winRef->closedOrClosing) return;
  }
  // From here on only the object is required: if the class is not a MainWin, it is still placed
  // and the callback receives null.
  if (!object) return;
  manager.SetWindowLayer(object.get(), _layer, _show_cover_back);
  if (_callback) _callback(winRef.get());
  // The object is tested again because the callback may have destroyed it.
  if (!_display && object) object->SetActive(false);
  Messenger::Broadcast(WindowManager::kFocusChangedEvent);
}

engine::Routine WindowInfo::OpenIterator() {
  if (!BeginOpen()) co_return;
  auto self = shared_from_this();
  // Shared because both the load callback and the waiting routine use it, and either may end
  // first. A failed load sets it too, so the wait also ends then.
  auto done = std::make_shared<bool>(false);
  auto arrived = [self, done](std::shared_ptr<engine::Asset> asset) {
    *done = true;
    self->OnTemplateLoaded(std::dynamic_pointer_cast<engine::SceneObjectTemplate>(asset));
  };
  WindowManager::StartOnMain(
      BundleLoader::LoadAssetAsync(_bundle, _asset, arrived, engine::AssetKind::SceneObjectTemplate));
  auto finished = [done] { return *done; };
  co_await engine::WaitUntil(finished);
}

void WindowInfo::Close() {
  // Without a window yet, removing the record is enough: OnTemplateLoaded finds it unlisted and
  // drops the template.
  if (MainWin* win = _win.get()) {
    win->Close();
    return;
  }
  Unlist();
}
