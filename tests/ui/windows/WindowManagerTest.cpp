// The window manager: covers, stacking, full-screen windows, group closes,
// lookups, click sounds, safe-area insets, templates placed on request and
// the typing animation, with windows opened from the sample bundles and
// tapped by path.

#include <gtest/gtest.h>

#include "WindowTestSupport.h"
#include "engine/audio/AudioSystem.h"
#include "engine/assets/SceneObjectTemplate.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "net/Messenger.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowHooks.h"

namespace windowtest {
namespace {

using Layer = WindowManager::WindowLayer;
using Names = std::vector<std::string>;

// Start of the scene path for taps; tests append the window's name and the control's name.
constexpr const char* kNormal = "UICamera/WindowManager/NormalUI";

class WindowManagerTest : public WindowTest {};

// Checks what a fresh manager must have in place before a window is opened: its roots, the hidden
// cover, the strip and the component found by its registered name.
TEST_F(WindowManagerTest, CreationBindsTheLayoutAndAddsTheRedPointManager) {
  EXPECT_EQ(WindowManager::Instance().get(), &manager());
  EXPECT_EQ(manager()._container.get(), manager().gameObject());
  // Loops over pointers to the members, so the manager's own references are tested and not copies.
  for (const auto* root : {&manager().SceneUI, &manager().NormalUI, &manager().IndependentUI, &manager().TopUI,
                           &manager().FloatUI})
    EXPECT_TRUE(*root);
  EXPECT_EQ(manager().leftBlack->parent(), manager().IndependentUI.get());
  EXPECT_FALSE(mask()->activeSelf());
  EXPECT_TRUE(manager()._Canvas);
  EXPECT_NE(manager().gameObject()->GetComponent("RPP.RedPointManager"), nullptr);
  EXPECT_TRUE(log().Contains("safeArea (x:0.00, y:0.00, width:1920.00, height:1080.00)"));
  EXPECT_TRUE(WindowManager::Inited);
  // The layer for a value outside the five is the manager's own node.
  EXPECT_EQ(manager().LayerRoot(Layer::All), manager().gameObject());
}

// The order of children is also the stacking order: a later child lies above an earlier one. Each
// step therefore compares the full list of names.
TEST_F(WindowManagerTest, CoveringWindowsStackWithTheCoverDirectlyUnderTheTopOne) {
  auto* pet = OpenWindow<WinPet>(manager().CreateWindow<WinPet>(BundlePath::ui, MainWinFile::pet));
  ASSERT_NE(pet, nullptr);
  EXPECT_EQ(ChildNames(normalUI()), (Names{"mask", "pet"}));
  auto* bag = OpenWindow<WinBag>(manager().CreateWindow<WinBag>(BundlePath::ui, MainWinFile::bag));
  ASSERT_NE(bag, nullptr);
  // The one cover moves instead of being doubled: it leaves its place under pet and goes between
  // pet and bag.
  EXPECT_EQ(ChildNames(normalUI()), (Names{"pet", "mask", "bag"}));
  EXPECT_TRUE(mask()->activeSelf());
  EXPECT_EQ(focusChanges(), 2);

  // The lower window's close button is under the cover and the top window.
  EXPECT_FALSE(ui().Tap(std::string(kNormal) + "/pet/btn_close"));
  EXPECT_NE(manager().GetWindow<WinPet>(), nullptr);

  // Closing through the real button takes the cover back under pet, still active. Opens and closes
  // both count as focus changes, so the total is now 3.
  EXPECT_TRUE(ui().Tap(std::string(kNormal) + "/bag/btn_close"));
  EXPECT_EQ(ChildNames(normalUI()), (Names{"mask", "pet"}));
  EXPECT_TRUE(mask()->activeSelf());
  EXPECT_EQ(focusChanges(), 3);

  EXPECT_TRUE(ui().Tap(std::string(kNormal) + "/pet/btn_close"));
  // The cover node stays in the layer and is only deactivated.
  EXPECT_EQ(ChildNames(normalUI()), (Names{"mask"}));
  EXPECT_FALSE(mask()->activeSelf());
  EXPECT_EQ(focusChanges(), 4);
  EXPECT_TRUE(manager()._winInfoList.empty());
}

TEST_F(WindowManagerTest, TheCoverLandsDirectlyUnderTheNextCoveringWindowWhateverLiesBetween) {
  // The setter returns a reference to the record; shared_from_this() turns it back into the shared
  // pointer that OpenWindow takes.
  OpenWindow<WinHome>(manager().CreateWindow<WinHome>(BundlePath::ui, MainWinFile::home)->SetShowCoverBack(false).shared_from_this());
  OpenWindow<WinPet>(manager().CreateWindow<WinPet>(BundlePath::ui, MainWinFile::pet));
  auto* bag = OpenWindow<WinBag>(manager().CreateWindow<WinBag>(BundlePath::ui, MainWinFile::bag));
  // home has no cover of its own, so it stays at the bottom and the cover goes under bag, the
  // topmost covering window.
  EXPECT_EQ(ChildNames(normalUI()), (Names{"home", "pet", "mask", "bag"}));

  bag->Close();
  // Below pet, not below the uncovered home window under it.
  EXPECT_EQ(ChildNames(normalUI()), (Names{"home", "mask", "pet"}));
  EXPECT_TRUE(mask()->activeSelf());
}

TEST_F(WindowManagerTest, TheCoverStaysHiddenWhileTheNextCoveringWindowIsStillLoading) {
  auto* bag = OpenWindow<WinBag>(manager().CreateWindow<WinBag>(BundlePath::ui, MainWinFile::bag));
  // Opened after bag but still loading when bag closes.
  auto loading = manager().CreateWindow<WinPet>(BundlePath::ui, MainWinFile::pet);
  loading->Open();
  // Guards the scenario: if the template were there at once, the close below would not meet a
  // loading record.
  ASSERT_EQ(loading->Win(), nullptr);
  bag->Close();
  // The loading record is listed but has no window to lie under, so the cover must not stay active
  // over an empty layer.
  EXPECT_FALSE(mask()->activeSelf());
  ASSERT_TRUE(StepUntil([&] { return loading->Win() != nullptr; }));
  EXPECT_EQ(ChildNames(normalUI()), (Names{"mask", "pet"}));
  // The cover returns when the window arrives, not when its open was requested.
  EXPECT_TRUE(mask()->activeSelf());
}

// Two full-screen windows overlap so that effects of the first open and last close can be told
// from those that happen at every open or close.
TEST_F(WindowManagerTest, FullScreenWindowsDriveTheStripTheAmbienceAndTheFollowCamera) {
  engine::SceneObject* cameraObject = engine::SceneObject::Create("ThirdCamera");
  auto* camera = cameraObject->AddComponent<NotAPlug>();  // stands in for the camera component
  // A Ref turns empty when its object is destroyed, so the hook would then give null instead of a
  // dangling pointer.
  engine::Ref<engine::Component> cameraRef(camera);
  WindowHooks::followCamera = [cameraRef] { return cameraRef.get(); };
  engine::SceneObject* strip = manager().leftBlack.get();
  ASSERT_NE(strip, nullptr);
  auto& audio = engine::AudioSystem::Recorder();

  auto* map = OpenWindow<WinWorldMap>(
      manager().CreateWindow<WinWorldMap>(BundlePath::ui, MainWinFile::WorldMap)->SetFullScreen(true).shared_from_this());
  EXPECT_EQ(manager().FullWindowCount(), 1);
  EXPECT_TRUE(strip->activeSelf());
  EXPECT_FALSE(camera->enabled());
  EXPECT_EQ(audio.Count(engine::AudioAction::Start, WindowManager::kAmbienceEvent), 1u);

  auto* bag = OpenWindow<WinBag>(
      manager().CreateWindow<WinBag>(BundlePath::ui, MainWinFile::bag)->SetFullScreen(true).shared_from_this());
  EXPECT_EQ(manager().FullWindowCount(), 2);
  EXPECT_EQ(manager().leftBlackN, 2);
  // Still 1: the ambience starts with the first full-screen window and not again with the second.
  EXPECT_EQ(audio.Count(engine::AudioAction::Start, WindowManager::kAmbienceEvent), 1u);

  bag->Close();
  EXPECT_EQ(manager().FullWindowCount(), 1);
  EXPECT_EQ(manager().leftBlackN, 1);
  EXPECT_TRUE(strip->activeSelf());
  EXPECT_TRUE(camera->enabled());  // at every full-screen close
  // No cue yet, because one full-screen window is still open; the cue comes when the count reaches
  // 0 below.
  EXPECT_EQ(audio.Count(engine::AudioAction::Cue, WindowManager::kAmbienceEvent), 0u);

  map->Close();
  EXPECT_EQ(manager().FullWindowCount(), 0);
  EXPECT_FALSE(strip->activeSelf());
  EXPECT_EQ(audio.Count(engine::AudioAction::Cue, WindowManager::kAmbienceEvent), 1u);
}

// The same close is followed in three settings: immediate destruction, destruction at the frame's
// end, and a window the manager never listed.
TEST_F(WindowManagerTest, ClosingIsOnceAndAWindowWithoutARecordStillGoes) {
  auto* pet = OpenWindow<WinPet>(manager().CreateWindow<WinPet>(BundlePath::ui, MainWinFile::pet));
  int closes = 0, winCloses = 0;
  pet->OnCloseDelegate += engine::Delegate<void()>([&closes] { ++closes; });
  // Adds 1 only when the event carries this very window, so closes of other windows do not change
  // the count.
  Messenger::AddGlobalListener<MainWin*>(MainWin::kWinCloseEvent,
                                         Messenger::Callback<MainWin*>([&](MainWin* w) { winCloses += w == pet; }));
  // The raw pointer cannot tell whether the window still exists; the Ref can, and it is the one
  // used after the close.
  engine::Ref<WinPet> ref(pet);
  pet->Close();
  EXPECT_FALSE(ref);  // destroyed at once outside the launcher
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(winCloses, 1);

  // Through the launcher the object goes at the end of the frame; a second
  // close does nothing.
  WindowHooks::fromLaunch = [] { return true; };
  auto* again = OpenWindow<WinPet>(manager().CreateWindow<WinPet>(BundlePath::ui, MainWinFile::pet));
  engine::Ref<WinPet> againRef(again);
  const int focusBefore = focusChanges();
  again->Close();
  // The object still exists at this point, so the call is valid. The focus count rises by one for
  // both closes together.
  again->Close();
  EXPECT_TRUE(againRef);
  EXPECT_EQ(focusChanges(), focusBefore + 1);
  Step();
  EXPECT_FALSE(againRef);

  // A window that never had a record is destroyed all the same.
  engine::SceneObject* stray = engine::SceneObject::Create("stray", normalUI());
  // The component is added by hand, without CreateWindow, so the manager has no record of this
  // window.
  auto* strayWin = stray->AddComponent<WinBag>();
  engine::Ref<engine::SceneObject> strayRef(stray);
  manager().CloseWindow(strayWin);
  EXPECT_FALSE(mask()->activeSelf());
  EXPECT_EQ(focusChanges(), focusBefore + 2);
  // The launcher hook is still set, so the stray window also goes at the end of a frame.
  Step();
  EXPECT_FALSE(strayRef);
}

TEST_F(WindowManagerTest, GroupClosesKeepTheListedWindowsAndTheSharedNodes) {
  OpenWindow<WinHome>(manager().CreateWindow<WinHome>(BundlePath::ui, MainWinFile::home));
  OpenWindow<WinPet>(manager().CreateWindow<WinPet>(BundlePath::ui, MainWinFile::pet));
  // Closes pet but leaves home, and the cover moves under the window that remains.
  manager().CloseOpenUIWindow();
  EXPECT_EQ(ChildNames(normalUI()), (Names{"mask", "home"}));
  EXPECT_EQ(manager().GetWindow<WinPet>(), nullptr);

  // A covering window on the independent layer takes the cover there.
  OpenWindow<WinBag>(
      manager().CreateWindow<WinBag>(BundlePath::ui, MainWinFile::bag)->SetLayer(Layer::IndependentUI).shared_from_this());
  // A plain object without a window component; it has to go as well, while the strip and the cover
  // on the same layer stay.
  engine::SceneObject::Create("TipPanel", manager().IndependentUI.get());
  manager().CloseAllWindow();
  EXPECT_EQ(ChildNames(manager().IndependentUI.get()), (Names{"leftblack", "mask"}));
  EXPECT_FALSE(mask()->activeSelf());
  EXPECT_TRUE(manager()._winInfoList.empty());
  // Empty even of the cover, which had moved to the independent layer with bag and stays there.
  EXPECT_TRUE(ChildNames(normalUI()).empty());
}

// The same lookups are asked while the window loads and again once it is open, since a record
// exists earlier than its window.
TEST_F(WindowManagerTest, LookupsFindRecordsAndWindows) {
  // The answer is true when the layer has no child of that name; with pet open, the call further
  // down gives false for "pet".
  EXPECT_TRUE(manager().GetNormalUI("npcDialog"));
  auto info = manager().CreateWindow<WinPet>(BundlePath::ui, MainWinFile::pet);
  info->Open();
  // Loading: the record is there, the window is not.
  EXPECT_EQ(manager().GetWinInfo<WinPet>(), info);
  EXPECT_EQ(manager().GetWindow<WinPet>(), nullptr);
  EXPECT_EQ(manager().FocusNormalWin(), nullptr);
  ASSERT_TRUE(StepUntil([&] { return info->Win() != nullptr; }));
  EXPECT_EQ(manager().GetWindow<WinPet>(), info->Win());
  EXPECT_EQ(manager().GetWindow("WinPet"), info->Win());
  EXPECT_EQ(manager().GetWindow("NoSuchWindow"), nullptr);
  EXPECT_EQ(manager().GetWindow<WinBag>(), nullptr);
  EXPECT_EQ(manager().FocusNormalWin(), info->Win());
  EXPECT_FALSE(manager().GetNormalUI("pet"));
  // A window on another layer is not the focus.
  OpenWindow<WinBag>(manager().CreateWindow<WinBag>(BundlePath::ui, MainWinFile::bag)->SetLayer(Layer::Top).shared_from_this());
  // bag was opened later but lies on the Top layer, so the focus on the normal layer remains with
  // pet.
  EXPECT_EQ(manager().FocusNormalWin(), info->Win());
}

TEST_F(WindowManagerTest, TappedControlsPlayTheirClickSound) {
  std::vector<std::string> played;
  WindowHooks::playUISound = [&played](const std::string& path) { played.push_back(path); };
  // Seven types give four sounds, so three of them stay silent. The list is compared in the order
  // of the types.
  for (int type = 0; type <= 6; ++type) manager().OnUIPointerClick(type);
  EXPECT_EQ(played, (Names{"event:/UI/old/Clickbig", "event:/UI/old/Clickll", "event:/UI/old/Cleanbb",
                           "event:/UI/old/Cleanbb"}));

  // Emptied so that only the sound of the real tap is left to compare.
  played.clear();
  OpenWindow<WinPet>(manager().CreateWindow<WinPet>(BundlePath::ui, MainWinFile::pet));
  EXPECT_TRUE(ui().Tap(std::string(kNormal) + "/pet/btn_close"));
  EXPECT_EQ(played, (Names{"event:/UI/old/Cleanbb"}));
}

// A change of the safe area takes effect with the next frame, so each change is followed by a
// step.
TEST_F(WindowManagerTest, TheSafeAreaInsetsTheNormalLayerTheCoverAndTheStrip) {
  auto offsetMin = [](const engine::Ref<engine::SceneObject>& node) {
    return node->GetComponent<engine::RectTransform>()->offsetMin();
  };
  manager().leftBlack->SetActive(true);
  // The area starts at x 90 and y 30 and ends at 90 + 1800 = 1890 and 30 + 1050 = 1080, so there
  // is an inset left, right and below but none above.
  engine::Screen::SetSafeArea({90, 30, 1800, 1050});
  Step();
  EXPECT_EQ(offsetMin(manager().NormalUI), (engine::Vector2{90, 30}));
  // The cover lies inside the inset layer, so its offsets are the negative of the layer's; that
  // way it still reaches the edges of the screen.
  EXPECT_EQ(offsetMin(manager().Mask), (engine::Vector2{-90, -30}));
  // The strip is as wide as the left inset, 90, and shrinks to 0 when the inset goes.
  EXPECT_FLOAT_EQ(manager().leftBlack->GetComponent<engine::RectTransform>()->rect().width, 90);
  EXPECT_FLOAT_EQ(manager().bgWidth, 1920);

  // Back to the whole screen: all offsets return to 0, and the static setting is left at full
  // size.
  engine::Screen::SetSafeArea({0, 0, 1920, 1080});
  Step();
  EXPECT_EQ(offsetMin(manager().NormalUI), (engine::Vector2{0, 0}));
  EXPECT_FLOAT_EQ(manager().leftBlack->GetComponent<engine::RectTransform>()->rect().width, 0);
}

TEST_F(WindowManagerTest, CreateFromTemplatePlacesACopyOrNothing) {
  engine::SceneObject* parent = engine::SceneObject::Create("holder", normalUI());
  engine::SceneObject* made = nullptr;
  // The class name adds that component to the copy. The copy is handed over through the callback,
  // since the load takes frames.
  manager().CreateFromTemplate("ui", "Task", "task_copy", parent, {10, 20, 0}, {0, 0, 90}, {2, 2, 1}, "WinTaskPlug",
                               false, WindowManager::CreateFromTemplateDelegate([&made](engine::SceneObject* o) {
                                 made = o;
                               }));
  ASSERT_TRUE(StepUntil([&] { return made != nullptr; }));
  EXPECT_EQ(made->parent(), parent);
  EXPECT_EQ(made->name(), "task_copy");
  EXPECT_EQ(made->localPosition(), (engine::Vector3{10, 20, 0}));
  EXPECT_EQ(made->localScale(), (engine::Vector3{2, 2, 1}));
  // Compared with a tolerance, since an angle read back can carry rounding errors.
  EXPECT_NEAR(made->localEulerAngles().z, 90, 1e-3);
  EXPECT_NE(made->GetComponent<WinTaskPlug>(), nullptr);

  bool called = false;
  manager().CreateFromTemplate("ui", "NoSuchTemplate", "x", parent, {}, {}, {1, 1, 1}, "", false,
                               WindowManager::CreateFromTemplateDelegate([&called](engine::SceneObject*) {
                                 called = true;
                               }));
  StepFrames(5);
  // A template that cannot be loaded gives no callback at all, not one with null, so callers must
  // not wait for it.
  EXPECT_FALSE(called);
  // Only the copy from the first call is below the parent.
  EXPECT_EQ(parent->childCount(), 1);
}

// An empty component; what matters is whether its name is registered when the guide is asked for.
class WinGuide : public engine::Component {};

// The order is essential: the first call relies on the class not being registered yet, the second
// on the registration in between.
TEST_F(WindowManagerTest, TheGameGuideNeedsItsClass) {
  ASSERT_TRUE(manager().GuideTemplate);
  const std::string name = manager().GuideTemplate->name();
  ExpectError("no class \"WinGuide\" is registered");
  EXPECT_EQ(manager().ShowGameGuide(), nullptr);
  // The copy must not be left in the scene when its component cannot be added.
  EXPECT_EQ(manager().IndependentUI->FindChild(name), nullptr) << "no bare copy of the template";

  engine::ComponentRegistry::Register<WinGuide>("WinGuide");
  engine::Component* guide = manager().ShowGameGuide();
  ASSERT_NE(guide, nullptr);
  EXPECT_EQ(guide->gameObject()->name(), name);
  // Both the name and the layer are checked, as a successful call places the copy under the
  // independent layer with the template's name.
  EXPECT_EQ(guide->gameObject()->parent(), manager().IndependentUI.get());
}

// Drives one text through typing, completion by a tap, a restart and an early end, with steps as
// long as the typing interval of 0.5.
TEST_F(WindowManagerTest, TheTypingAnimationShowsOneCharacterPerStepOrTheWholeLineAtOnce) {
  engine::SceneObject* holder = engine::SceneObject::Create("speech", normalUI());
  auto* text = holder->AddComponent<engine::Text>();
  manager().StartTextRoutine(text, "你好吗?", 0.5f);
  // The first character is shown at once, before a frame is stepped. These characters take three
  // bytes each in UTF-8, so the text has to be cut by character and not by byte.
  EXPECT_EQ(text->text(), "你");
  Step(0.5);
  EXPECT_EQ(text->text(), "你好");
  // A tap while it types shows the whole line and stops it.
  manager().OnclickBgBtn(text, "你好吗?", 0.5f, true);
  EXPECT_EQ(text->text(), "你好吗?");
  // One more interval passes to show that no typing is left that would cut the line back to fewer
  // characters.
  Step(0.5);
  EXPECT_EQ(text->text(), "你好吗?");

  // Restarting empties the text and types again; ending keeps what it shows.
  manager().OnclickBgBtn(text, "ab", 0.5f, false);
  EXPECT_EQ(text->text(), "a");
  manager().EndTextRoutine();
  // If typing still ran, this interval would add the "b".
  Step(0.5);
  EXPECT_EQ(text->text(), "a");
  EXPECT_FALSE(manager().showAnimatorText.IsRunning());
}

}  // namespace
}  // namespace windowtest
