#pragma once
// WindowManager: the single owner of everything drawn on the interface
// canvas. It lives on the scene object "UICamera/WindowManager" of the main
// layout and holds:
//   - five layer roots, its own children "SceneUI", "NormalUI",
//     "IndependentUI", "TopUI" and "FloatUI" (drawn in that order; tips and
//     message boxes go above windows);
//   - the list of open window records, _winInfoList, in opening order. A
//     record (WindowManager::WindowInfo, WindowInfo.h) joins it when its
//     window is asked to open and leaves it in CloseWindow; one record per
//     window class;
//   - the shared cover "mask", kept directly below the newest window that
//     shows it;
//   - the black strip "leftblack" of IndependentUI over the unsafe screen
//     area, counted by ShowLeftBlack / HideLeftBlack;
//   - the count of open full-screen windows, which drives the ambience sound
//     "event:/amb/open" and the follow camera;
//   - the common pop-up templates, loaded from the bundle "commonui".
//
// Window classes. A window or plug-in class is named by its registered
// component class name ("WinPet"; engine::ComponentRegistry), which is what
// the record stores as `_type` and what the jump table passes. The template
// forms (CreateWindow<T>, GetWindow<T>, GetWinInfo<T>) take the C++ class and
// use its registered name; a class must be registered before its window is
// opened, since templates carry no window class and the record attaches one
// by name.
//
// Life of a window: CreateWindow (a record; nothing loaded) - Open (listed,
// template loaded, object created under its layer root through
// SetWindowLayer, "FocusMainWindowChanged" broadcast) - MainWin::Close -
// CloseWindow (record leaves the list, the cover moves down, the object is
// destroyed, "FocusMainWindowChanged" broadcast).
//
// Start: on creation the manager binds its nodes and adds the red-point
// manager; its first frame waits for BundleLoader::initFinished, loads the
// common templates (Inited) and registers for "Net_Connected" and
// "Net_Connecting". Destruction clears Instance and Inited.
//
// Routines that must outlive windows (template loads, CreateFromTemplate)
// run on the scene object "Main" when it exists (StartOnMain).
//
// Threads: main thread only.

#include <any>
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/EventInstance.h"
#include "engine/core/Delegate.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "engine/core/SceneObject.h"
#include "net/MessengerListener.h"
#include "ui/pointer/PointerBaseComponents.h"
#include "ui/windows/MysteryshopTypes.h"
#include "ui/windows/WindowFilesFwd.h"
#include "ui/windows/WindowRecordFwd.h"

namespace engine {
class Camera;
class Canvas;
class SceneObjectTemplate;
class Text;
}  // namespace engine

class MainWin;
// --- tips, message boxes and the reconnect window (forward declarations) ---
class WindowTip;
class WindowTipGetNewReward;
class WindowTipEnterCity;
class WindowTipEnterMeetEnemy;
class NetConnectWindow;
class MessageBox;
#include <cstdint>
#include <optional>
#include "net/NetConnectWindowLogic.h"
#include "ui/windows/tips/MessageBoxButtons.h"
// --- end of tips forward declarations ---

class WindowManager : public ComponentAndUIPointerClickHandler {
 public:
  // The record and its types (WindowRecordFwd.h, WindowInfo.h) by their
  // names under the manager.
  using WindowLayer = ::WindowLayer;
  using WindowInfo = ::WindowInfo;
  using Winopencallback = ::Winopencallback;
  // Receives the object made by CreateFromTemplate.
  using CreateFromTemplateDelegate = engine::Delegate<void(engine::SceneObject*)>;
  using Template = std::shared_ptr<engine::SceneObjectTemplate>;

  static constexpr const char* kAmbienceEvent = "event:/amb/open";
  static constexpr EventKey<> kFocusChangedEvent{"FocusMainWindowChanged"};

  WindowManager();
  ~WindowManager() override;

  // The single instance, or none.
  static engine::Ref<WindowManager> Instance() { return instance_; }

  // Registers the component class "WindowManager" (and the window base
  // classes "MainWin" and "WinPlug"). Idempotent.
  static void Register();

  // --- Fields (in the order the game declares them) ---
  Template TipGetNewReward;
  Template TipEnterCity;
  Template TipEnterMeetEnemy;
  Template MessageBoxTemplate;
  Template TipTemplate;
  engine::Ref<engine::SceneObject> Mask;
  Template GuideTemplate;
  // The camera of the manager's parent object (the interface camera; bound
  // on creation, empty when the parent has none).
  engine::Ref<engine::Camera> UICamera;
  engine::Ref<engine::Canvas> _Canvas;
  engine::Ref<engine::SceneObject> SceneUI, NormalUI, IndependentUI, TopUI, FloatUI;
  engine::Ref<engine::SceneObject> _container;
  engine::EventInstance _fullwindowSoundInst;
  // True once the common templates are loaded; false at start and after the
  // manager is destroyed.
  static inline bool Inited = false;
  static const std::array<std::string, 3> _dots;
  MessengerListener _listener;
  float scale = 1;
  float bgWidth = 0;
  engine::Ref<engine::SceneObject> leftBlack;
  int leftBlackN = 0;
  // Templates of the always-cached window classes, by class name; never emptied.
  static std::unordered_map<std::string, Template> winAssetCached;
  // Template names with a replacement in the bundle "review_ui".
  static std::vector<std::string> reviewUIWin;
  std::vector<std::shared_ptr<WindowInfo>> _winInfoList;
  engine::RoutineHandle showAnimatorText;

  // --- Records ---
  std::shared_ptr<WindowInfo> CreateWindow(BundlePath bundle, MainWinFile asset, std::string type);
  std::shared_ptr<WindowInfo> CreateWindow(std::string bundle, std::string asset, std::string type);
  template <class T>
  std::shared_ptr<WindowInfo> CreateWindow(BundlePath bundle, MainWinFile asset) {
    return CreateWindow(bundle, asset, ClassNameOf<T>());
  }
  template <class T>
  std::shared_ptr<WindowInfo> CreateWindow(std::string_view bundle, std::string_view asset) {
    return NewRecord(bundle, asset, engine::detail::TypeOf<T>().name);
  }

  // --- Full-screen windows and the left strip ---
  int FullWindowCount() const { return _fullWindowCount; }
  void SetFullWindowCount(int value);
  static void ShowLeftBlack();
  static void HideLeftBlack();

  // --- Lookups ---
  // The window of the newest NormalUI record (none while it loads).
  MainWin* FocusNormalWin() const;
  // The window of the first record whose class is registered as `type`.
  MainWin* GetWindow(std::string_view type) const;
  // The window of the first record of class T (exactly), or none.
  template <class T>
  T* GetWindow() const {
    return dynamic_cast<T*>(WindowOfFirst(typeid(T)));
  }
  // The first record of class T, or none.
  template <class T>
  std::shared_ptr<WindowInfo> GetWinInfo() const {
    return FirstInfoOf(typeid(T));
  }
  // True when no direct child of NormalUI is named `ui`.
  bool GetNormalUI(std::string_view ui) const;

  // --- Placing and closing ---
  void SetWindowLayer(engine::SceneObject* window, WindowLayer winlayer, bool showmask);
  void CloseWindow(MainWin* win);
  // Closes every window directly under NormalUI (newest first), except
  // those named in `except` (empty entries ignored).
  void CloseNormalUIWindow();
  void CloseNormalUIWindow(const std::vector<std::string>& except);
  // Keeps "home", "MinMap", "Task", "chat_main" and "apply_chat" open.
  void CloseOpenUIWindow();
  void CloseAllWindow(std::string_view except = {});

  // --- Templates ---
  // Loads `assetname` of bundle `path` (on "Main") and, when it comes,
  // places a copy under `parent` (world position `pos` with isworldpos,
  // else local), with local angles, local scale and name `tranname`,
  // attaches class `type` when it is not empty and calls `callback` with
  // it. A missing asset creates nothing and calls nothing.
  void CreateFromTemplate(std::string path, std::string assetname, std::string tranname, engine::SceneObject* parent,
                          engine::Vector3 pos, engine::Vector3 angles, engine::Vector3 scale, std::string type,
                          bool isworldpos, CreateFromTemplateDelegate callback = {});
  // The same operation under its other name.
  void PlaceTemplate(std::string path, std::string assetname, std::string tranname, engine::SceneObject* parent,
                     engine::Vector3 pos, engine::Vector3 angles, engine::Vector3 scale, std::string type,
                     bool isworldpos, CreateFromTemplateDelegate callback = {}) {
    CreateFromTemplate(std::move(path), std::move(assetname), std::move(tranname), parent, pos, angles, scale,
                       std::move(type), isworldpos, std::move(callback));
  }
  // Loads the common templates from "commonui" (and the review message box).
  void LoadTemplates();

  // --- Ready-made records ---
  // The loading window ("UILoading", commonui/loading) on Top, no cover.
  void CreateLoadingWin(Winopencallback callback);
  // "WinGashapon" (gashapon_ui/Gashapon), cover and full screen.
  std::shared_ptr<WindowInfo> CreateGashapon();
  void OpenGashapon();
  // "WinMysteryshop" (mysteryshop_ui/Mysteryshop) with the parameter array
  // [panelType, shopType] (std::vector<std::any> of two ints), cover and full screen.
  std::shared_ptr<WindowInfo> CreateMysteryshop(MysteryshopTypes::PanelType panelType,
                                                MysteryshopTypes::ShopType shopType);
  void OpenMysteryshop(MysteryshopTypes::PanelType panelType, MysteryshopTypes::ShopType shopType);
  // A copy of GuideTemplate named like it, with a "WinGuide" component,
  // under IndependentUI without the cover; the WinGuide component (none
  // when there is no template or the class is not registered).
  engine::Component* ShowGameGuide();

  // --- Click sounds ---
  void OnUIPointerClick(int btnType) override;

  // --- Typing animation of speech lines ---
  void OnclickBgBtn(engine::Text* text, std::string speak, float time_cd, bool isfirst);
  void StartTextRoutine(engine::Text* text, std::string speak, float time_cd);
  // The same start under its other name.
  void StartTextAnimation(engine::Text* text, std::string speak, float time_cd) {
    StartTextRoutine(text, std::move(speak), time_cd);
  }
  engine::Routine PlaySpeak(engine::Ref<engine::Text> text, std::string speak, float time_cd);
  void EndTextRoutine();

  // --- Services of the window framework ---
  // Starts `routine` on the scene object "Main" when there is one (so it
  // outlives windows), else with no owner.
  static engine::RoutineHandle StartOnMain(engine::Routine routine);
  // Destroys a window-framework object: at the end of the frame while the
  // game runs through the launcher, at once otherwise.
  static void DestroyWindowObject(engine::SceneObject* object);
  // The root node for a layer (the manager's own node for other values).
  engine::SceneObject* LayerRoot(WindowLayer layer) const;
  // The registered class name of T.
  template <class T>
  static std::string ClassNameOf() {
    return engine::detail::TypeOf<T>().name;
  }

  // --- tips, message boxes and the reconnect window ---
  // Declared here, implemented in ui/windows/tips/ (owned by the tips work).
  // Tips and boxes are not windows: they never enter _winInfoList and do
  // not move the cover. Each list holds the open tips (boxes) of one kind;
  // a tip or box takes itself off its list when its object is destroyed.
  std::vector<engine::Ref<WindowTip>> _winTips;
  std::vector<engine::Ref<WindowTipGetNewReward>> WinTipsGetNewRewardList;
  std::vector<engine::Ref<WindowTipEnterCity>> _windowTipEnterCityList;
  std::vector<engine::Ref<WindowTipEnterMeetEnemy>> _windowTipEnterMeetEnemyList;
  std::vector<engine::Ref<MessageBox>> _winMsgBoxs;
  // The reconnect window once created; afterwards only shown and hidden.
  engine::Ref<NetConnectWindow> _netConnectWin;
  // The client kinds that are reconnecting (its _netConnetingWinsByType,
  // each kind at most once) and the rules that list and unlist them.
  Net::NetConnectWindowLogic _netConnecting;

  // Registers the component classes "NetConnectWindow", "MessageBox",
  // "WindowTip", "WindowTipGetNewReward", "WindowTipEnterCity" and
  // "WindowTipEnterMeetEnemy". Idempotent.
  static void RegisterTipTypes();
  // Lets the data tables show their tips (a capture-area search that finds
  // nothing) through the live manager; none shows while there is none.
  static void InstallTableHooks();

  // A floating text tip under IndependentUI: with loadLang, `content` is a
  // text id looked up first (an id without a text shows the id); with a
  // positive delaydestroy the tip rises to the local height 200 while
  // fading out over that many seconds and is then destroyed (0 or less: it
  // stays put until closed); moveDot runs the dots routine on its text. None
  // when the "Tip" template is missing.
  WindowTip* ShowTip(std::string content, float delaydestroy, bool loadLang, bool moveDot);
  WindowTip* ShowTip(std::string content) { return ShowTip(std::move(content), 3, true, false); }
  WindowTip* ShowTip(std::string content, float delaydestroy) {
    return ShowTip(std::move(content), delaydestroy, true, false);
  }
  // A server error code: its decimal digits as the text id.
  WindowTip* ShowTip(uint32_t errorcolde) { return ShowTip(std::to_string(errorcolde), 3, true, false); }
  WindowTip* ShowTip(uint32_t errorcolde, float delaydestroy) {
    return ShowTip(std::to_string(errorcolde), delaydestroy, true, false);
  }
  // The dots routine (run on the manager): `content` followed by ".  ",
  // ".. ", "..." in turn, one every 0.4 s, the first at once; it ends once
  // `text` is gone.
  engine::Routine DotText(engine::Ref<engine::Text> text, std::string content);
  // The city tip (every other tip closed first); none without its template.
  WindowTipEnterCity* ShowTip_FadeEffect(int cityId, float delaydestroy);
  // The wild-area tip; none without its template or when the area or its
  // pet has no table row.
  WindowTipEnterMeetEnemy* ShowTip_EnterMeetEnemy(int enemyID, float delaydestroy);
  // Queue a reward tip with the reward-tip queue (TipHooks): the text when
  // isHaveProp is false, else the item (name, id, num). `battleType` is the
  // battle kind's number. The 3D form drops items into the map scene instead.
  void ShowTip_GetNewReward(int battleType, std::string name, int64_t id, int64_t num, float delaydestroy,
                            std::string text, bool isHaveProp);
  void ShowTip_GetNewReward_3DMove(int battleType, std::string name, int64_t id, int64_t num, float delaydestroy,
                                   std::string text, bool isHaveProp);
  void RemoveWinTips(WindowTip* tip);
  void RemoveWinTips(WindowTipGetNewReward* tip);
  void RemoveWinTips(WindowTipEnterCity* tip);
  void RemoveWinTips(WindowTipEnterMeetEnemy* tip);
  // Destroys (at the end of the frame) the open tips list by list: text,
  // reward, city, wild-area tips. The first empty list ends the walk.
  void CloseAllTips();
  // Destroys the direct children of TopUI named "LevelUp".
  void CleanLevelUp();
  // "Net_Connected" and the logins that follow a reconnect: unlists the
  // kind when its client no longer needs to reconnect or is authenticated;
  // hides the reconnect window once no kind is listed.
  void HideNetConnectWin(int client_type);
  // A controller's refused answer (NetDataController::Refused): its code as a tip.
  void ShowRefusalTip(std::string code, float seconds);
  // "Net_Connecting": lists the kind (once) and shows the reconnect window,
  // opening it ("commonui"/"Waitting", Top, no cover) the first time.
  void NetConnectingShowNetConnectWin(int client_type);
  // A message box under TopUI (a null title or message keeps the
  // template's text); none when the template is missing.
  MessageBox* ShowMessageBox(std::optional<std::string> title, std::optional<std::string> message,
                             MessageBoxButtonType type);
  // Closes all tips and asks (OK / Cancel, "-400415") whether to go to the
  // recharge window.
  void DiamondShortageJumpRecharge();
  void RemoveMessageBox(MessageBox* box);
  // Closes every open message box.
  void CloseAllDialog();
  // --- end of tips, message boxes and the reconnect window ---

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  friend class ::WindowInfo;
  engine::Routine StartUp();
  MainWin* WindowOfFirst(const std::type_info& type) const;
  std::shared_ptr<WindowInfo> FirstInfoOf(const std::type_info& type) const;

  // A new record for CreateWindow. Records are never reused: a kept one
  // would hold its last parameter (a window's hold on the interface, say)
  // past the window's close.
  std::shared_ptr<WindowInfo> NewRecord(std::string_view bundle, std::string_view asset, std::string_view type);

  static inline engine::Ref<WindowManager> instance_;
  int _fullWindowCount = 0;
};
