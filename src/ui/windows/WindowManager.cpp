/*
 * Runs the root of the window layers: it finds the layer nodes, loads the common templates, keeps
 * the list of open windows and closes them. Awake sets the nodes and the shared instance, then
 * StartUp waits for the bundle loader before it asks for templates. Records from CreateWindow join
 * _winInfoList when they are opened; CloseWindow takes them out and undoes their share of the
 * full-screen count and the left strip. A single cover node, Mask, is moved beneath the window
 * that needs it. Update refits the layers to the safe area, and one routine handle serves the
 * typing animation.
 */
#include "ui/windows/WindowManager.h"

#include "engine/core/StaticReset.h"

#include <algorithm>

#include <fmt/format.h>

#include "boot/loader/BundleLoader.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneObjectTemplate.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"
#include "net/Messenger.h"
#include "net/NetClient.h"
#include "net/NetDataController.h"
#include "qz/Format.h"
#include "ui/windows/MainWin.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowHooks.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/tips/TipHooks.h"

// Each entry is padded to three characters, so text that cycles through them keeps its length.
const std::array<std::string, 3> WindowManager::_dots = {".  ", ".. ", "..."};
// Filled by WindowInfo::Open and keyed by class name, not by template name. Being static, it
// outlives a manager object and is emptied only by the reset set up in Register.
std::unordered_map<std::string, WindowManager::Template> WindowManager::winAssetCached;
// These are template names, compared exactly and with case, so an entry must be spelled like the
// record's asset name to be looked up in the review bundle.
std::vector<std::string> WindowManager::reviewUIWin = {
    "NewBag",      "battle",    "chat_main",      "MinMap",         "WorldMap",         "Mounts",
    "Mysteryshop", "pet",       "pet_main_property", "pet_main_skill", "pet_main_star",  "pet_skill_detail",
    "pet_subset_bag", "recharge", "recharge_cz",  "Server",         "ShopCenter",       "WinSocial",
    "Task",        "UserInfo",  "ItemReward",     "DefeatedPop"};

namespace {

// The names of the common templates in "commonui".
constexpr const char* kCommonBundle = "commonui";
constexpr const char* kReviewBundle = "review_ui";

std::string RectText(const engine::Rect& r) {
  return fmt::format("(x:{:.2f}, y:{:.2f}, width:{:.2f}, height:{:.2f})", r.x, r.y, r.width, r.height);
}

engine::RectTransform* RectOf(const engine::Ref<engine::SceneObject>& object) {
  auto* live = object.get();
  return live ? live->GetComponent<engine::RectTransform>() : nullptr;
}

// Scene-object snapshot of a node's children, last first, as Refs (the walk
// survives children being destroyed at once).
std::vector<engine::Ref<engine::SceneObject>> ChildrenLastFirst(engine::SceneObject* node) {
  std::vector<engine::Ref<engine::SceneObject>> out;
  if (!node) return out;
  for (int i = node->childCount() - 1; i >= 0; --i) out.emplace_back(node->GetChild(i));
  return out;
}

}  // namespace

WindowManager::WindowManager() = default;
WindowManager::~WindowManager() = default;

void WindowManager::Register() {
  // Records are built and looked up by class name through this registry; a window class missing
  // from it is refused by BeginOpen.
  engine::ComponentRegistry::Register<WindowManager>("WindowManager");
  engine::ComponentRegistry::Register<MainWin>("MainWin");
  engine::ComponentRegistry::Register<WinPlug>("WinPlug");
  // The window templates read so far, the first-open mark, the hooks the
  // layers above set, and the windows' shared refresh listeners.
  engine::RegisterStaticReset(
      "WindowManager",
      [] {
        winAssetCached.clear();
        Inited = false;
        WindowHooks::Reset();
        MainWin::RefreshUIInfoEvent.Clear();
      },
      [] {
        return winAssetCached.empty() && !Inited && WindowHooks::AtDefault() && MainWin::RefreshUIInfoEvent.empty();
      });
  // What the HUD, the family controller and the map objects install into
  // the tips as they register.
  engine::RegisterStaticReset("TipHooks", &TipHooks::Reset, &TipHooks::AtDefault);
}

// --- Creation, start and destruction ---

void WindowManager::Awake() {
  engine::Log::Info(Qz::Format("safeArea {0}", RectText(engine::Screen::safeArea())));
  // The static helpers, such as ShowLeftBlack, reach the manager through this reference and return
  // without effect while it is empty.
  instance_ = this;
  engine::SceneObject* self = gameObject();
  _container = self;
  Mask = self->FindChild("mask");
  // The cover starts hidden; SetWindowLayer shows it when a window asks for it.
  if (Mask) Mask->SetActive(false);
  _Canvas = self->GetComponent<engine::Canvas>();
  // The camera is taken from the parent node, so the manager's object has to sit directly under
  // the UI camera for UICamera to be set.
  if (engine::SceneObject* parent = self->parent()) UICamera = parent->GetComponent<engine::Camera>();
  SceneUI = self->FindChild("SceneUI");
  NormalUI = self->FindChild("NormalUI");
  IndependentUI = self->FindChild("IndependentUI");
  TopUI = self->FindChild("TopUI");
  FloatUI = self->FindChild("FloatUI");
  if (IndependentUI) leftBlack = IndependentUI->FindChild("leftblack");
  _fullwindowSoundInst = engine::AudioSystem::CreateInstance(kAmbienceEvent);
  // Attached at once, whereas the network listeners are added in StartUp after the bundle loader
  // is ready.
  _listener.AddListener(NetDataController::kRefusalTipEvent, {this, &WindowManager::ShowRefusalTip});
  // The red-point manager is its own library above this one; it is added by
  // class name once that library has registered it.
  for (const char* name : {"RPP.RedPointManager", "RedPointManager"}) {
    // The loop ends at the first registered name, so at most one of the two is attached even when
    // both are known.
    if (engine::ComponentRegistry::Find(name)) {
      self->AddComponent(name);
      break;
    }
  }
}

void WindowManager::ShowRefusalTip(std::string code, float seconds) { ShowTip(std::move(code), seconds); }

void WindowManager::Start() { StartRoutine([this]() { return StartUp(); }); }

engine::Routine WindowManager::StartUp() {
  auto loaderReady = [] { return BundleLoader::initFinished; };
  co_await engine::WaitUntil(loaderReady);
  // This only starts the load. The listeners below are attached without waiting for its result, so
  // the template members may still be null at that point.
  LoadTemplates();
  _listener.AddListener(Net::NetClient::kNetConnected, {this, &WindowManager::HideNetConnectWin});
  _listener.AddListener(Net::NetClient::kNetConnecting, {this, &WindowManager::NetConnectingShowNetConnectWin});
  _listener.AddListener(Net::NetClient::kNetGaveUp, {this, &WindowManager::HideNetConnectWin});
}

void WindowManager::OnDestroy() {
  engine::Log::Warning("WindowManager OnDestroy");
  // The listeners are bound to this object, so they have to go before it does; a later event would
  // otherwise call into a destroyed manager.
  _listener.RemoveAllListener();
  Inited = false;
  // The shared instance is cleared only if it is this manager or already reads as empty. If a
  // second manager has taken over in its Awake, destroying the first leaves the new reference in
  // place.
  if (instance_.get() == this || !instance_) instance_.reset();
}

void WindowManager::LoadTemplates() {
  std::vector<std::string> names = {"MessageBox",    "Tip",   "Tip_GetNewReward", "Tip_EnterCity",
                                    "Tip_EnterMeetEnemy", "Guide"};
  // The load can finish after the manager is destroyed, so the callbacks hold a Ref and test it
  // instead of capturing the plain pointer.
  engine::Ref<WindowManager> self(this);
  auto loaded = [self](const BundleLoader::AssetDictionary& assets) {
    WindowManager* manager = self.get();
    if (!manager) return;
    // Gives null both for a name missing from the bundle and for an asset that is not a
    // scene-object template, so each member may stay null after a load.
    auto pick = [&assets](const char* name) -> Template {
      const auto* found = assets.Find(std::string(name));
      return found ? std::dynamic_pointer_cast<engine::SceneObjectTemplate>(*found) : nullptr;
    };
    manager->MessageBoxTemplate = pick("MessageBox");
    manager->TipTemplate = pick("Tip");
    manager->TipGetNewReward = pick("Tip_GetNewReward");
    manager->TipEnterCity = pick("Tip_EnterCity");
    manager->TipEnterMeetEnemy = pick("Tip_EnterMeetEnemy");
    manager->GuideTemplate = pick("Guide");
    if (assets.Count() == 0)
      engine::Log::Error(
          "WindowManager: the bundle \"commonui\" gave none of the common templates; tips and message boxes "
          "cannot be shown");
    // Marks that the load has ended, not that it succeeded: it is set even when the bundle gave
    // nothing. Code that needs a template must test that template.
    Inited = true;
    if (WindowHooks::IsBanShuReview()) {
      auto reviewBox = [self](std::shared_ptr<engine::Asset> asset) {
        auto box = std::dynamic_pointer_cast<engine::SceneObjectTemplate>(asset);
        // The review version replaces the common message box only if it arrived, so the one picked
        // above remains as the fallback.
        if (WindowManager* m = self.get(); m && box) m->MessageBoxTemplate = box;
      };
      manager->StartRoutine(BundleLoader::LoadAssetAsync(kReviewBundle, "MessageBox", reviewBox,
                                                         engine::AssetKind::SceneObjectTemplate));
    }
  };
  StartRoutine(BundleLoader::LoadAssetsAsync(kCommonBundle, std::move(names), loaded));
}

// --- Records ---

std::shared_ptr<WindowManager::WindowInfo> WindowManager::CreateWindow(BundlePath bundle, MainWinFile asset,
                                                                       std::string type) {
  return CreateWindow(MainWin::GetBundlePathName(static_cast<int>(bundle)).value_or(""),
                      MainWin::GetMainWinFileName(static_cast<int>(asset)).value_or(""), std::move(type));
}

std::shared_ptr<WindowManager::WindowInfo> WindowManager::CreateWindow(std::string bundle, std::string asset,
                                                                       std::string type) {
  return NewRecord(bundle, asset, type);
}

std::shared_ptr<WindowInfo> WindowManager::NewRecord(std::string_view bundle, std::string_view asset,
                                                     std::string_view type) {
  // The record is neither listed nor loading yet; that starts with its Open. It has to be made as
  // a shared pointer because opening calls shared_from_this, which throws for an object with no
  // shared owner.
  return std::make_shared<WindowInfo>(std::string(bundle), std::string(asset), std::string(type));
}

// --- Full-screen windows and the left strip ---

void WindowManager::SetFullWindowCount(int value) {
  _fullWindowCount = value;
  // The new value alone decides: 1 starts the ambience, 0 triggers its cue, and any other value
  // leaves the sound as it is. Callers pass the full new count, not a difference.
  if (value == 1) {
    // The instance made in Awake may be invalid, so it is created again on demand and the sound is
    // skipped if that fails too.
    if (!_fullwindowSoundInst.IsValid()) _fullwindowSoundInst = engine::AudioSystem::CreateInstance(kAmbienceEvent);
    if (_fullwindowSoundInst.IsValid()) _fullwindowSoundInst.Start();
  } else if (value == 0 && _fullwindowSoundInst.IsValid()) {
    _fullwindowSoundInst.TriggerCue();
  }
}

void WindowManager::ShowLeftBlack() {
  WindowManager* manager = instance_.get();
  if (!manager) return;
  // Calls are counted so that windows can overlap. With two full-screen windows the counter is 2;
  // closing one leaves 1 and the strip stays, and closing the other gives 0 and hides it. Each
  // call needs one matching HideLeftBlack.
  ++manager->leftBlackN;
  if (auto* strip = manager->leftBlack.get(); strip && !strip->activeSelf()) strip->SetActive(true);
}

void WindowManager::HideLeftBlack() {
  WindowManager* manager = instance_.get();
  if (!manager) return;
  --manager->leftBlackN;
  if (auto* strip = manager->leftBlack.get(); strip && manager->leftBlackN < 1) strip->SetActive(false);
}

// --- Lookups ---

MainWin* WindowManager::FocusNormalWin() const {
  // Walks from the newest record back. The first NormalUI record decides, so the result is null
  // while that window is still loading, even if an older one is open beneath it.
  for (auto it = _winInfoList.rbegin(); it != _winInfoList.rend(); ++it)
    if ((*it)->Layer() == WindowLayer::NormalUI) return (*it)->Win();
  return nullptr;
}

MainWin* WindowManager::GetWindow(std::string_view type) const {
  // Names are compared through their registered type, so two names of one class find the same
  // window. Null can mean an unknown name, no listed record, or a record whose window does not
  // exist yet.
  const engine::ComponentType* wanted = engine::ComponentRegistry::Find(type);
  if (!wanted) return nullptr;
  for (const auto& info : _winInfoList)
    if (engine::ComponentRegistry::Find(info->Type()) == wanted) return info->Win();
  return nullptr;
}

std::shared_ptr<WindowManager::WindowInfo> WindowManager::FirstInfoOf(const std::type_info& type) const {
  for (const auto& info : _winInfoList) {
    const engine::ComponentType* cls = engine::ComponentRegistry::Find(info->Type());
    // The match is on the exact registered type; a record of a derived class is not found when its
    // base class is asked for.
    if (cls && cls->type == std::type_index(type)) return info;
  }
  return nullptr;
}

MainWin* WindowManager::WindowOfFirst(const std::type_info& type) const {
  auto info = FirstInfoOf(type);
  return info ? info->Win() : nullptr;
}

bool WindowManager::GetNormalUI(std::string_view ui) const {
  auto* root = NormalUI.get();
  // The result is true when no child of that name is found, or when the layer itself is gone.
  // False means that the child is there.
  return !root || !root->FindChild(ui);
}

// --- Placing and closing ---

engine::SceneObject* WindowManager::LayerRoot(WindowLayer layer) const {
  switch (layer) {
    case WindowLayer::SceneUI: return SceneUI.get();
    case WindowLayer::NormalUI: return NormalUI.get();
    case WindowLayer::IndependentUI: return IndependentUI.get();
    case WindowLayer::Top: return TopUI.get();
    case WindowLayer::FloatUI: return FloatUI.get();
    // A layer without a case of its own is placed directly in the container. A listed layer whose
    // node was not found gives null, which SetWindowLayer replaces with the manager's own object.
    default: return _container.get();
  }
}

void WindowManager::SetWindowLayer(engine::SceneObject* window, WindowLayer winlayer, bool showmask) {
  engine::SceneObject* root = LayerRoot(winlayer);
  if (!root) root = gameObject();
  // The cover is moved to the end first and the window after it, which puts the cover directly
  // beneath the window: children a, b become a, b, cover, window. Swapping the two steps would
  // draw the cover over the window.
  if (auto* mask = Mask.get(); showmask && mask) {
    mask->SetActive(true);
    if (mask->parent() == root)
      mask->SetAsLastSibling();
    else
      mask->SetParent(root, false);
  }
  if (window) {
    window->SetParent(root, false);
    window->SetAsLastSibling();  // also when it already was under the root
  }
}

void WindowManager::CloseWindow(MainWin* win) {
  engine::Runtime::CallbackScope scope;  // `win` may be destroyed at once below
  auto found = _winInfoList.end();
  for (auto it = _winInfoList.end(); it != _winInfoList.begin();) {
    --it;
    // The test for null matters because a record that is still loading also has a null window and
    // would otherwise match a null argument.
    if ((*it)->Win() == win && win) {
      found = it;
      break;
    }
  }
  // Hidden first and shown again only if a remaining window wants it, so the cover does not linger
  // after the last covering window closes.
  if (auto* mask = Mask.get()) mask->SetActive(false);
  if (found != _winInfoList.end()) {
    // This copy keeps the record alive past the erase, which may drop the list's last reference;
    // its full-screen flag is still read below.
    std::shared_ptr<WindowInfo> info = *found;
    _winInfoList.erase(found);
    for (auto it = _winInfoList.rbegin(); it != _winInfoList.rend(); ++it) {
      // The newest remaining record that wants a cover decides alone. If its window is still
      // loading, the search ends and the cover stays hidden until SetWindowLayer places that
      // window.
      if (!(*it)->Show_cover_back()) continue;
      MainWin* below = (*it)->Win();
      engine::SceneObject* mask = Mask.get();
      if (below && mask) {
        engine::SceneObject* window = below->gameObject();
        mask->SetActive(true);
        mask->SetParent(window->parent(), true);
        // Directly below the window, whichever side of it the cover came from.
        const int windowIndex = window->GetSiblingIndex();
        const int maskIndex = mask->GetSiblingIndex();
        // Moving the cover out of its old place shifts the nodes after it. With a, window, cover
        // the indices are 1 and 2, and the cover goes to 1. With cover, a, window they are 2 and
        // 0; the window drops to 1 once the cover is lifted out, so 2 - 1 = 1 is right. Both end
        // as a, cover, window.
        mask->SetSiblingIndex(maskIndex > windowIndex ? windowIndex : windowIndex - 1);
      }
      break;
    }
    // Done only for a record found in the list, so closing the same window twice lowers the
    // counters once.
    if (info->FullScreen()) {
      SetFullWindowCount(FullWindowCount() - 1);
      HideLeftBlack();
      if (engine::Component* camera = WindowHooks::FollowCamera()) camera->SetEnabled(true);
    }
  }
  // A window that was never listed is destroyed as well; being in the list matters only for the
  // bookkeeping above.
  if (win) DestroyWindowObject(win->gameObject());
  Messenger::Broadcast(kFocusChangedEvent);
}

void WindowManager::DestroyWindowObject(engine::SceneObject* object) {
  if (!object) return;
  // Has to come before both branches, because the immediate destroy ends the object within this
  // call and the pointer must not be used afterwards.
  MainWin::GiveBackCurrencyBefore(object);
  if (WindowHooks::FromLaunch())
    engine::Destroy(object);
  else
    engine::DestroyImmediate(object);
}

void WindowManager::CloseNormalUIWindow() {
  for (const auto& child : ChildrenLastFirst(NormalUI.get())) {
    // Closing one window can destroy others from the snapshot, so each reference is tested again
    // when its turn comes.
    if (!child) continue;
    if (auto* win = child->GetComponent<MainWin>()) win->Close();
  }
}

void WindowManager::CloseNormalUIWindow(const std::vector<std::string>& except) {
  for (const auto& child : ChildrenLastFirst(NormalUI.get())) {
    if (!child) continue;
    auto* win = child->GetComponent<MainWin>();
    if (!win) continue;
    // The names are object names, which Present sets to the template name, not class names. They
    // are compared exactly, and an empty entry keeps nothing.
    const bool kept = std::any_of(except.begin(), except.end(),
                                  [&](const std::string& name) { return !name.empty() && name == child->name(); });
    if (!kept) win->Close();
  }
}

void WindowManager::CloseOpenUIWindow() { CloseNormalUIWindow({"home", "MinMap", "Task", "chat_main", "apply_chat"}); }

void WindowManager::CloseAllWindow(std::string_view except) {
  engine::SceneObject* container = _container.get();
  if (!container) return;
  engine::Runtime::CallbackScope scope;
  // Collected as references before anything closes, since a window's Close may destroy other
  // windows in the list.
  std::vector<engine::Ref<MainWin>> windows;
  for (MainWin* win : container->GetComponentsInChildren<MainWin>(true)) windows.emplace_back(win);
  for (const auto& ref : windows)
    if (MainWin* win = ref.get(); win && win->gameObject()->name() != except) win->Close();
  for (const auto& child : ChildrenLastFirst(IndependentUI.get())) {
    // The strip belongs to the manager and is reused by ShowLeftBlack, so it has to survive this
    // sweep.
    if (!child || child == leftBlack) continue;
    // The shared cover may sit here under a covering window of this layer;
    // it is hidden, not destroyed, so later windows still get it.
    if (child == Mask) {
      child->SetActive(false);
      continue;
    }
    DestroyWindowObject(child.get());
  }
  for (const auto& child : ChildrenLastFirst(NormalUI.get())) {
    if (!child) continue;
    // The cover is recognised here by its node name, the same one Awake looks up, and is hidden so
    // that it can be used again.
    if (child->name() == "mask")
      child->SetActive(false);
    else
      DestroyWindowObject(child.get());
  }
}

// --- Templates ---

engine::RoutineHandle WindowManager::StartOnMain(engine::Routine routine) {
  engine::Runtime* runtime = engine::Runtime::Current();
  // With no current runtime nothing is scheduled and the returned handle is empty.
  if (!runtime) return {};
  // The routine is started for the "/Main" object and not for the manager's own, unlike the
  // template loads in LoadTemplates.
  engine::SceneObject* main = engine::SceneObject::FindInScene("/Main");
  return runtime->StartRoutine(std::move(routine), engine::Ref<engine::Object>(main));
}

void WindowManager::CreateFromTemplate(std::string path, std::string assetname, std::string tranname,
                                       engine::SceneObject* parent, engine::Vector3 pos, engine::Vector3 angles,
                                       engine::Vector3 scale, std::string type, bool isworldpos,
                                       CreateFromTemplateDelegate callback) {
  // The parent may be destroyed while the template loads; the reference then gives null instead of
  // a dangling pointer.
  engine::Ref<engine::SceneObject> parentRef(parent);
  auto arrived = [=](std::shared_ptr<engine::Asset> asset) {
    auto tpl = std::dynamic_pointer_cast<engine::SceneObjectTemplate>(asset);
    if (!tpl) return;
    engine::SceneObject* copy;
    // World mode sets the position before parenting and keeps it; local mode parents first and
    // then sets an offset. With x = 10 and an unrotated, unscaled parent at x = 100, the copy ends
    // at world x 10 in the first mode and 110 in the second.
    if (isworldpos) {
      copy = engine::Instantiate(*tpl, nullptr);
      copy->SetPosition(pos);
      copy->SetParent(parentRef.get(), true);
    } else {
      copy = engine::Instantiate(*tpl, nullptr);
      copy->SetParent(parentRef.get(), false);
      copy->SetLocalPosition(pos);
    }
    // Angles and scale are local in both modes. They are set after parenting, because a move that
    // keeps the world placement would rewrite them.
    copy->SetLocalEulerAngles(angles);
    copy->SetLocalScale(scale);
    copy->SetName(tranname);
    if (!type.empty()) copy->AddComponent(type);
    // Runs last, so the callback sees the copy placed, named and with its component attached.
    if (callback) callback(copy);
  };
  StartOnMain(BundleLoader::LoadAssetAsync(std::move(path), std::move(assetname), arrived,
                                           engine::AssetKind::SceneObjectTemplate));
}

// --- Ready-made records ---

void WindowManager::CreateLoadingWin(Winopencallback callback) {
  // "UILoading" is one of the always-cached classes, so after its first load this window opens
  // within the call. The list holds the record once the temporary pointer here is gone.
  CreateWindow(BundlePath::commonui, MainWinFile::loading, "UILoading")
      ->SetLayer(WindowLayer::Top)
      .SetShowCoverBack(false)
      .SetOpenWindowCallBack(std::move(callback))
      .Open();
}

std::shared_ptr<WindowManager::WindowInfo> WindowManager::CreateGashapon() {
  auto info = CreateWindow(BundlePath::gashapon_ui, MainWinFile::Gashapon, "WinGashapon");
  // The record is returned unopened, so a caller can still change its settings before calling
  // Open.
  info->SetShowCoverBack(true).SetFullScreen(true);
  return info;
}

void WindowManager::OpenGashapon() { CreateGashapon()->Open(); }

std::shared_ptr<WindowManager::WindowInfo> WindowManager::CreateMysteryshop(MysteryshopTypes::PanelType panelType,
                                                                           MysteryshopTypes::ShopType shopType) {
  auto info = CreateWindow(BundlePath::mysteryshop_ui, MainWinFile::Mysteryshop, "WinMysteryshop");
  // The window receives two ints, panel type first and shop type second. The casts matter because
  // std::any_cast needs the exact stored type, and an enum value would not be read as an int.
  info->SetParam(std::vector<std::any>{static_cast<int>(panelType), static_cast<int>(shopType)}).SetShowCoverBack(true).SetFullScreen(true);
  return info;
}

void WindowManager::OpenMysteryshop(MysteryshopTypes::PanelType panelType, MysteryshopTypes::ShopType shopType) {
  CreateMysteryshop(panelType, shopType)->Open();
}

engine::Component* WindowManager::ShowGameGuide() {
  // Stays null until the common templates have arrived, so an early call shows nothing.
  if (!GuideTemplate) return nullptr;
  // Without its class the copy would be a bare picture nobody can close.
  if (!engine::ComponentRegistry::Find("WinGuide")) {
    engine::Log::Error("WindowManager.ShowGameGuide: no class \"WinGuide\" is registered; no guide is shown");
    return nullptr;
  }
  // The guide is built without a record: it is not in _winInfoList, so repeated calls are not
  // blocked and each makes another copy. CloseAllWindow still removes it as a child of
  // IndependentUI.
  engine::SceneObject* copy = engine::Instantiate(*GuideTemplate, IndependentUI.get());
  copy->SetName(GuideTemplate->name());
  engine::Component* guide = copy->AddComponent("WinGuide");
  SetWindowLayer(copy, WindowLayer::IndependentUI, false);
  return guide;
}

// --- Click sounds ---

void WindowManager::OnUIPointerClick(int btnType) {
  switch (btnType) {
    case 0: WindowHooks::PlayUISound("event:/UI/old/Clickbig"); break;
    case 1: WindowHooks::PlayUISound("event:/UI/old/Clickll"); break;
    // Types 2 and 3 share one sound, and values outside 0 to 3 are silent.
    case 2:
    case 3: WindowHooks::PlayUISound("event:/UI/old/Cleanbb"); break;
    default: break;
  }
}

// --- Per frame ---

void WindowManager::Update() {
  if (auto* canvas = _Canvas.get()) {
    scale = canvas->scaleFactor();
    // Converts pixels to canvas units: a canvas 2400 pixels wide at scale 2 gives a width of 1200.
    if (scale != 0) bgWidth = canvas->pixelRect().width / scale;
  }
  const engine::Rect safe = engine::Screen::safeArea();
  // Logs on every 1000th frame, and only while the engine time is below 100.
  if (engine::Time::time() < 100 && engine::Time::frameCount() % 1000 == 0)
    engine::Log::Info(Qz::Format("safeArea={0},scale={1},width={2}", RectText(safe), scale, engine::Screen::width()));
  // The insets below divide by the scale. Without a canvas the scale keeps its last value, so
  // layout goes on with that.
  if (scale == 0) return;
  // The safe area is in pixels while offsets are in canvas units: a left edge of 88 pixels at
  // scale 2 becomes 44.
  const engine::Vector2 inset{safe.x / scale, safe.y / scale};
  if (auto* normal = RectOf(NormalUI)) normal->SetOffsetMin(inset);
  // The negative offset cancels the layer's own inset while the cover is under NormalUI: +44 and
  // -44 bring its edge back to the screen edge, so it also covers the unsafe area.
  if (auto* mask = RectOf(Mask)) mask->SetOffsetMin({-inset.x, -inset.y});
  if (engine::Component* joystick = WindowHooks::JoystickWindow())
    if (auto* rect = joystick->GetComponent<engine::RectTransform>()) rect->SetOffsetMin(inset);
  // The strip is as wide as the left inset, so it fills just the part that NormalUI leaves free.
  if (auto* strip = RectOf(leftBlack)) strip->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, inset.x);
}

// --- Typing animation ---

void WindowManager::StartTextRoutine(engine::Text* text, std::string speak, float time_cd) {
  if (!text) return;
  // The old routine must stop before a new one starts; otherwise both would keep adding
  // characters, and only the newer one could be stopped through the handle.
  if (showAnimatorText.IsRunning()) {
    showAnimatorText.Stop();
    showAnimatorText = {};
    text->SetText("");
  }
  showAnimatorText = StartRoutine(PlaySpeak(engine::Ref<engine::Text>(text), std::move(speak), time_cd));
}

engine::Routine WindowManager::PlaySpeak(engine::Ref<engine::Text> text, std::string speak, float time_cd) {
  if (!text) co_return;
  text->SetText("");
  // The pause follows each character, the last one included, so 20 characters at 0.05 take about
  // one second.
  const engine::WaitForSeconds wait(time_cd);
  // The text is split into code points rather than bytes, so a Chinese character of three UTF-8
  // bytes appears whole and costs one pause.
  for (char32_t character : engine::utf8::Decode(speak)) {
    // The label may have been destroyed during the pause, so it is tested before each use.
    if (!text) co_return;
    // Each step extends what the label shows at that moment, so text set from outside during the
    // animation is kept and added to.
    std::string shown = text->text();
    engine::utf8::Append(shown, character);
    text->SetText(std::move(shown));
    co_await wait;
  }
  co_await engine::Yield;
}

void WindowManager::OnclickBgBtn(engine::Text* text, std::string speak, float time_cd, bool isfirst) {
  // When isfirst is false the text is typed out from the start; when it is true any running
  // animation ends and the full text appears at once.
  if (!isfirst) {
    StartTextRoutine(text, std::move(speak), time_cd);
    return;
  }
  if (showAnimatorText.IsRunning()) showAnimatorText.Stop();
  showAnimatorText = {};
  if (text) text->SetText(std::move(speak));
}

void WindowManager::EndTextRoutine() {
  // The label is left as it is, so a text stopped halfway stays partly shown.
  if (showAnimatorText.IsRunning()) showAnimatorText.Stop();
  showAnimatorText = {};
}
