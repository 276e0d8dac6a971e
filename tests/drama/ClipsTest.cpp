/*
 * Plays clips and components that change things shared by the whole client, such as the HUD,
 * cameras, clock, weather and windows, and checks the change and what remains of it afterwards. A
 * typical case builds a timeline with Director, binds its exposed names, calls Play and looks at
 * the clip through Real. How a clip ends matters: running past its end, pausing the director and
 * destroying it are separate paths, and some changes outlast the clip until the timeline is
 * destroyed. Windows and templates appear some frames after they are asked for, so tests wait for
 * them with StepUntil.
 */
#include <gtest/gtest.h>

#include "ClipFixture.h"
#include "drama/DramaActorClips.h"
#include "drama/DramaClips.h"
#include "drama/DramaSpeech.h"
#include "boot/loader/BundleLoader.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/sky/SkyWeather.h"
#include "engine/ui/Text.h"
#include "net/Messenger.h"
#include "pets/roster/WinNewPetShow.h"
#include "tables/PetTables.h"
#include "tables/ItemTables.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/MainWin.h"
#include "ui/windows/WindowManager.h"

#include "actors/NpcEnterMenu.h"
#include "actors/WinPlayerEnter.h"
#include "model/Gashapon.h"

namespace dramatest {
namespace {

using engine::PlayState;
using engine::SceneObject;

// A window a drama may open.
class TestDramaWindow : public MainWin {};

class ClipsTest : public ClipFixture {
 protected:
  void RegisterTypes() override {
    ClipFixture::RegisterTypes();
    // Lets a clip name this class in its windowScript parameter.
    engine::ComponentRegistry::Register<TestDramaWindow>("TestDramaWindow");
  }
  void SetUp() override {
    ClipFixture::SetUp();
    finishHide_ = 0;
    Messenger::AddGlobalListener<>(DramaHud::kFinishHidePlayEvent, Messenger::Callback<>([this] { ++finishHide_; }));
  }
  // Finish-hide events since SetUp; hiding players without HUD windows must leave it at 0.
  int finishHide_ = 0;
};

TEST_F(ClipsTest, HidingPlayersWithoutHudWindowsOnlyChangesTheCullingMask) {
  auto* camera = SceneObject::Create("Cam")->AddComponent<engine::Camera>();
  // All bits are set, so each cleared layer shows. Hiding layer 9 turns -1 into -513.
  camera->SetCullingMask(-1);
  auto* director = Director({{Clip(0, 1, "DramaHidePlayer", {{"playerLayer", "9"}}, {{"camera", "cam"}})}}, 2);
  director->SetReferenceValue("cam", camera);
  director->Play();
  EXPECT_EQ(camera->cullingMask() & (1 << 9), 0);
  // Putting bit 9 back gives -1 again, which proves that no other layer was cleared.
  EXPECT_EQ(camera->cullingMask() | (1 << 9), -1);
  // Destroyed while the playhead is still inside the clip, so the mask has to come back through
  // the teardown and not through a normal exit.
  engine::Destroy(director->gameObject());
  Step();
  EXPECT_EQ(camera->cullingMask(), -1);
  EXPECT_EQ(finishHide_, 0);
  EXPECT_EQ(PromptsHidden(), std::vector<bool>(4, false));
}

TEST_F(ClipsTest, TheHudSwitchHidesTheHudAndTheEntryPromptsUntilTheTimelineIsTornDown) {
  WinHome* home = WiredHome();
  ASSERT_NE(home, nullptr);
  SceneObject* content = home->_masterControl.get();
  ASSERT_NE(content, nullptr);
  ASSERT_TRUE(content->activeSelf());
  // PromptsHidden reports four flags, and the HUD switch has to move them together.
  const std::vector<bool> none(4, false), all(4, true);
  // A gathering under way when the cutscene starts; it ends meanwhile.
  Collection::isPause = true;
  auto* director = Director({{Clip(0, 0.5, "DramaHideUI")}}, 2);
  director->Play();
  Step();
  EXPECT_FALSE(content->activeSelf());
  EXPECT_EQ(PromptsHidden(), all);
  EXPECT_TRUE(NpcEnterMenu::ishide) << "the NPC menus hide with the prompts";
  EXPECT_TRUE(WinPlayerEnter::ishide) << "and the nearby player's prompt";
  EXPECT_TRUE(Collection::isPause) << "the gathering's pause is its own";
  // Time 1 lies between the clip's end at 0.5 and the timeline's end at 2, which separates leaving
  // the clip from the teardown.
  ASSERT_TRUE(StepUntil([&] { return director->time() > 1; }));
  EXPECT_FALSE(content->activeSelf()) << "past the clip the HUD stays off";
  // The gathering ends while the HUD is off. Showing the HUD again must not write back the true
  // that was there when it was hidden.
  Collection::isPause = false;
  engine::Destroy(director->gameObject());
  Step();
  EXPECT_TRUE(content->activeSelf());
  EXPECT_EQ(PromptsHidden(), none);
  EXPECT_FALSE(NpcEnterMenu::ishide);
  EXPECT_FALSE(WinPlayerEnter::ishide);
  EXPECT_FALSE(Collection::isPause) << "a gathering that ended keeps the prompts free";
  // While the NPC dialogue is open the HUD is the dialogue's: only the rest
  // switches.
  manager()
      .CreateWindow(BundlePath::commonui, MainWinFile::npcDialog, "WinNpcDialog")
      ->SetShowCoverBack(false)
      .SetParam(std::any(std::vector<std::any>{int32_t{0}, std::string("Long ago"), int32_t{-1}}))
      .Open();
  ASSERT_TRUE(StepUntil([&] { return manager().GetWindow("WinNpcDialog") != nullptr; }));
  Step();
  // Whatever the dialogue made of the HUD is recorded, and neither ShowUI call may change it while
  // the prompts still follow both.
  const bool dialogues = content->activeSelf();
  DramaHud::ShowUI(false);
  EXPECT_EQ(content->activeSelf(), dialogues);
  EXPECT_EQ(PromptsHidden(), all);
  DramaHud::ShowUI(true);
  EXPECT_EQ(content->activeSelf(), dialogues);
  EXPECT_EQ(PromptsHidden(), none);
}

TEST_F(ClipsTest, AnOpenNewPetRevealIsConfirmedWhenACutsceneHidesTheHud) {
  ASSERT_NE(WiredHome(), nullptr);
  // The pet row and the item row for id 1 are in place before the window opens, because its
  // parameters name that id.
  auto kind = std::make_shared<Config::PetData>();
  kind->pet_id = 1;
  kind->pet_model = 101;
  Config::PetData::PetDataConfigDic.Set(1, kind);
  auto item = std::make_shared<Config::PropData>();
  item->prop_id = 1;
  Config::PropData::PropConfigDic.Set(1, item);
  auto info = manager().CreateWindow(BundlePath::gashapon_ui, MainWinFile::NewPetShow, "WinNewPetShow");
  info->SetParam(std::any(std::vector<std::any>{std::any(WinNewPetShow::GashapResult{1, 1, 0}),
                                                std::any(GetPetWey::Gashapon)}));
  info->Open();
  ASSERT_TRUE(StepUntil([&] { return manager().GetWindow<WinNewPetShow>() != nullptr; }));
  StepFrames(3);
  int closed = 0;
  // Added before the HUD is hidden, so that the close event cannot be missed.
  Messenger::AddGlobalListener<>("WinNewPetShowClose", Messenger::Callback<>([&] { ++closed; }));
  DramaHud::ShowUI(false);
  // Closing takes some frames after the hide, so the wait has a limit of 120 instead of a check at
  // once.
  ASSERT_TRUE(StepUntil([&] { return manager().GetWindow<WinNewPetShow>() == nullptr; }, 120));
  EXPECT_EQ(closed, 1);
  // The switch also sets static flags such as NpcEnterMenu::ishide, so the HUD is turned on again
  // before the test ends.
  DramaHud::ShowUI(true);
}

TEST_F(ClipsTest, ADialogShowsItsSideAndHoldsTheLineEndUntilItsClick) {
  auto* director = Director({{Clip(0, 0.5, "DramaDialog", {{"rightHand", "true"}, {"talkString", "你好"}})}}, 2);
  director->Play();
  auto* dialog = Real<DramaDialog>(director, 0, 0);
  ASSERT_TRUE(dialog);
  // The overlay can exist before its template is in it, so the wait looks for the button inside
  // the clone.
  ASSERT_TRUE(StepUntil([&] { return dialog->overlay() && dialog->overlay()->Find("dialog(Clone)/Button"); }));
  SceneObject* view = dialog->overlay()->Find("dialog(Clone)");
  EXPECT_TRUE(view->Find("rightTalk")->activeSelf());
  EXPECT_FALSE(view->Find("leftTalk")->activeSelf());
  EXPECT_EQ(view->Find("talk/text")->GetComponent<engine::Text>()->text(), "你好");
  EXPECT_TRUE(dialog->overlay()->activeInHierarchy());
  // Long enough to run well past the line's end at 0.5 if nothing held it.
  StepFrames(30);
  // Held at the end of the line, the line still shown.
  EXPECT_EQ(director->state(), PlayState::Paused);
  EXPECT_NEAR(director->time(), 0.5, 0.05);
  EXPECT_TRUE(dialog->overlay()->activeSelf());
  ASSERT_TRUE(ui().Tap(view->Find("Button")));
  // Checked without a step: the tap itself resumes the director and hides the line.
  EXPECT_EQ(director->state(), PlayState::Playing);
  EXPECT_FALSE(dialog->overlay()->activeSelf());
  StepFrames(10);
  // 0.6 lies beyond the 0.05 tolerance around the hold, so the timeline has really left it.
  EXPECT_GT(director->time(), 0.6);
}

// A line whose overlay has no button does not hold the timeline: a pause
// there would hide the skip button as well and leave nothing to click.
TEST_F(ClipsTest, ALineWithoutItsButtonPlaysOnForAPausedDramaHidesItsSkipButton) {
  // This dialog template has both sides and the text but no Button, which is the one difference
  // that matters to the hold.
  Pack("dramacommon", {{"templates/dialog.json", R"({"name": "dialog", "children": [{"name": "leftTalk"},
                         {"name": "rightTalk"}, {"name": "talk", "children": [{"name": "text",
                         "components": [{"type": "Text"}]}]}]})"}});
  auto* director = Director(
      {{Clip(0, 2, "DramaHideUI", {{"istrue", "true"}})}, {Clip(0, 0.5, "DramaDialog", {{"talkString", "你好"}})}}, 3);
  director->Play();
  // The dialog is on the second track, hence index 1.
  auto* dialog = Real<DramaDialog>(director, 1, 0);
  ASSERT_TRUE(dialog);
  ASSERT_TRUE(StepUntil([&] { return dialog->overlay() && dialog->overlay()->Find("dialog(Clone)/talk"); }));
  EXPECT_FALSE(dialog->overlay()->Find("dialog(Clone)/Button"));
  SceneObject* skip = nullptr;
  ASSERT_TRUE(StepUntil([&] { return (skip = manager().NormalUI->Find("HideObjRoot/skip(Clone)/Button")); }));
  StepFrames(30);
  EXPECT_EQ(director->state(), PlayState::Playing);
  EXPECT_GT(director->time(), 0.6);
  EXPECT_FALSE(dialog->overlay()->activeSelf());
  EXPECT_TRUE(skip->activeInHierarchy());
  // Counter-check: the same skip button disappears in a real pause, so finding it visible above
  // does mean that the timeline was never held.
  director->Pause();
  EXPECT_FALSE(skip->activeInHierarchy());
}

TEST_F(ClipsTest, AnOpenedWindowFreezesTheTimelineUntilConfirmedAndAPauseClosesIt) {
  auto* director =
      Director({{Clip(0.1, 1, "DramaOpenWindow",
                      {{"bundleName", "commonui"}, {"assetName", "PlotTalk"}, {"windowScript", "TestDramaWindow"}})}},
               3);
  director->Play();
  auto* clip = Real<DramaOpenWindow>(director, 0, 0);
  // The freeze is read from the speed of the graph's root playable, 0 while frozen and 1 while
  // running. It is asked for anew at each call, as it changes during the test.
  auto root = [&] { return director->playableGraph()->GetRootPlayable(0).GetSpeed(); };
  ASSERT_TRUE(StepUntil([&] { return clip->window() != nullptr; }));
  EXPECT_EQ(root(), 0);
  const double frozen = director->time();
  StepFrames(10);
  EXPECT_EQ(director->time(), frozen);

  // A pause inside counts as an exit: closed, speed back; the resume opens it again.
  director->Pause();
  EXPECT_EQ(root(), 1);
  EXPECT_FALSE(clip->window());
  director->Resume();
  // The speed is 0 as soon as Resume returns, before the window is back, so no time passes while
  // it loads.
  EXPECT_EQ(root(), 0);
  ASSERT_TRUE(StepUntil([&] { return clip->window() != nullptr; }));

  // Confirming closes the window and restores the speed within the call; the director needs no
  // Resume.
  clip->window()->OnConfirmDelegate();
  EXPECT_EQ(root(), 1);
  EXPECT_FALSE(clip->window());
  StepFrames(5);
  EXPECT_GT(director->time(), frozen);
}

// Any window class there is may be opened; one that does not exist is
// logged and opens nothing. (WinPet here has no template to open from.)
TEST_F(ClipsTest, AWindowClassThatDoesNotExistIsNeverCreatedAndAnyOtherIsOpened) {
  ExpectError("没有找到窗口脚本NoSuchWindow");
  ExpectError("创建窗口失败,bundle或asset为空,bundle:,asset:,type:WinPet");
  // WinPet is stored without a bundle or asset name, so it gets past the class lookup and fails at
  // the empty names. NoSuchWindow fails at the lookup, hence two different errors.
  auto* director = Director({{Clip(0, 1, "DramaOpenWindow", {{"windowScript", "WinPet"}}),
                              Clip(0, 1, "DramaOpenWindow", {{"windowScript", "NoSuchWindow"}})}},
                            2);
  director->Play();
  StepFrames(5);
  EXPECT_FALSE(Real<DramaOpenWindow>(director, 0, 0)->window());
  // Covers both clips, as no window may have reached the normal layer from either.
  EXPECT_FALSE(manager().FocusNormalWin());
}

TEST_F(ClipsTest, APlayerActionPlaysOnTheFirstAnimatedChildAndResetsShortlyAfter) {
  SceneObject* parent = SceneObject::Create("Stage");
  // Comes first and has no Animator, so the search has to pass over it to reach Actor.
  SceneObject::Create("Plain", parent);
  SceneObject* actor = SceneObject::Create("Actor", parent);
  auto* animator = actor->AddComponent<engine::Animator>();
  animator->SetRuntimeAnimatorController(
      BundleLoader::LoadAssetSync<engine::AnimatorController>("character/man/animation", "role_body"));
  // Neither 0 nor 14, so the value at the end can be told from the reset and from the clip's own
  // action.
  animator->SetInteger("actionType", 3);
  auto* director = Director({{Clip(0, 1, "DramaPlayerAction", {{"aniname", "skill2_act"}}, {{"parentObj", "stage"}})}}, 2);
  director->SetReferenceValue("stage", parent);
  director->Play();
  auto* clip = Real<DramaPlayerAction>(director, 0, 0);
  EXPECT_EQ(clip->actor(), actor);
  // The action name is turned into a number: "skill2_act" sets actionType to 14.
  EXPECT_EQ(animator->GetInteger("actionType"), 14);
  EXPECT_TRUE(animator->GetBool("interrupt"));
  // 4 frames of 0.03 make 0.12 seconds: the reset comes well inside the clip, which lasts until 1.
  StepFrames(4, 0.03);
  EXPECT_EQ(animator->GetInteger("actionType"), 0);
  EXPECT_FALSE(animator->GetBool("interrupt"));
  StepFrames(40);
  // At the exit the action it found comes back.
  EXPECT_EQ(animator->GetInteger("actionType"), 3);
}

TEST_F(ClipsTest, SlowMotionHalvesTheClockAndLeavesItAtNormalSpeed) {
  // A start at 0.8 tells fixed values from relative ones: slow motion gives 0.5 and not 0.4, and
  // its end gives 1 and not the 0.8 from before.
  engine::Time::SetTimeScale(0.8f);
  SceneObject* object = SceneObject::Create("Slow");
  object->AddComponent<DramaSlowMotion>();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
  object->SetActive(false);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(ClipsTest, APauseComponentHoldsTheTimelineForItsSeconds) {
  // The clip merely keeps a timeline running long enough; the pause comes from the component
  // below.
  auto* director = Director({{Clip(0, 5, "DramaHidePlayer")}}, 5);
  director->Play();
  SceneObject* object = SceneObject::Create("Pauser");
  auto* pause = object->AddComponent<DramaPause>();
  pause->timeline = engine::Ref<engine::PlayableDirector>(director);
  object->SendMessage(DramaPause::kPause, std::string("2"));
  EXPECT_EQ(director->state(), PlayState::Paused);
  // 55 frames must fall short of the 2 seconds and 65 must exceed them, so these counts depend on
  // the fixture's frame length and have to change with it.
  StepFrames(55);
  EXPECT_EQ(director->state(), PlayState::Paused);
  StepFrames(10);
  // The component's whole object goes once the time is up, so one Pauser serves a single pause.
  EXPECT_FALSE(SceneObject::FindInScene("Pauser"));
  EXPECT_EQ(director->state(), PlayState::Playing);
}

TEST_F(ClipsTest, WeatherClipsSetTheTimeEvenForAnUnknownWeather) {
  auto* sky = SceneObject::Create("Sky")->AddComponent<engine::SkyWeather>();
  engine::WeatherType sun;
  sun.name = "sun";
  sky->AddWeatherType(sun);
  ExpectError("没有此类型的天气fog");
  // "fog" is not among the sky's weathers, yet 21:30 must still be set: the failed name does not
  // cancel the time. The second clip starts at 0.6, after a short gap.
  auto* director = Director({{Clip(0, 0.5, "DramaSelectWeater", {{"Hour", "21"}, {"Minute", "30"}, {"weatherName", "fog"}}),
                              Clip(0.6, 0.5, "DramaSelectWeater", {{"Hour", "6"}, {"weatherName", "sun"}})}},
                            2);
  director->Play();
  EXPECT_EQ(sky->hour(), 21);
  EXPECT_EQ(sky->minute(), 30);
  EXPECT_TRUE(MapWorld::DisableSystemWeather);
  // Brings the playhead into the second clip, which starts at 0.6.
  StepFrames(20);
  EXPECT_EQ(sky->hour(), 6);
  EXPECT_EQ(sky->currentWeatherName(), "sun");
  // Now past the second clip's end at 1.1, where the system weather is released again.
  StepFrames(20);
  EXPECT_FALSE(MapWorld::DisableSystemWeather);
  EXPECT_FALSE(MapWorld::DramaReplySystemWeather);
}

TEST_F(ClipsTest, ATalkBubbleWithoutFollowStillFacesTheCamera) {
  auto* camera = SceneObject::Create("Camera")->AddComponent<engine::Camera>();
  // Pitch and yaw differ, so a bubble that copies just one of them, or swaps them, fails below.
  camera->gameObject()->SetEulerAngles({10, 30, 0});
  main_->SetMainCamera(camera);
  auto* director = Director({{Clip(0, 2, "DramaTalk", {{"talkString", "话"}, {"scale", "[1,1,1]"}})}}, 2);
  director->Play();
  auto* talk = Real<DramaTalk>(director, 0, 0);
  ASSERT_TRUE(StepUntil([&] { return talk->bubble() && talk->bubble()->Find("talk(Clone)/Text"); }));
  // Gives the bubble frames in which to turn towards the camera after its template has arrived.
  StepFrames(2);
  EXPECT_TRUE(talk->bubble()->activeSelf());
  EXPECT_EQ(talk->bubble()->Find("talk(Clone)/Text")->GetComponent<engine::Text>()->text(), "话");
  const engine::Vector3 facing = talk->bubble()->eulerAngles();
  EXPECT_NEAR(facing.x, 10, 0.01);
  EXPECT_NEAR(facing.y, 30, 0.01);
}

}  // namespace
}  // namespace dramatest

namespace dramatest {
namespace {

TEST_F(ClipsTest, ASceneSwitchWithoutASceneNameOnlyRemovesTheTimeline) {
  // The timeline object is named "Stage" so that its removal can be looked up by name.
  auto* director = Director({{Clip(0, 1, "DramaOpenScene", {{"bundleName", "map"}, {"sceneName", ""}})}}, 2, "Stage");
  director->Play();
  // The switch is carried by an object of its own, which has to outlive the timeline it removes.
  SceneObject* closer = SceneObject::FindInScene("CloseDramaAndOpenScene");
  ASSERT_TRUE(closer);
  Step();
  EXPECT_FALSE(SceneObject::FindInScene("Stage"));
  StepFrames(3);
  EXPECT_TRUE(SceneObject::FindInScene("CloseDramaAndOpenScene"));

  // Outside the normal launch the clip only traces.
  Main::fromLaunch = false;
  // The first closer has to go, or the search below would find it and not tell whether the second
  // clip made one.
  engine::Destroy(closer);
  auto* other = Director({{Clip(0, 1, "DramaOpenScene", {{"sceneName", "bedroom"}})}}, 2, "Other");
  other->Play();
  Step();
  EXPECT_FALSE(SceneObject::FindInScene("CloseDramaAndOpenScene"));
  EXPECT_TRUE(SceneObject::FindInScene("Other"));
}

}  // namespace
}  // namespace dramatest

namespace dramatest {
namespace {

TEST_F(ClipsTest, ADramaCameraTakesOverTheMainCameraAndGivesItBack) {
  auto* standard = SceneObject::Create("MainCamera")->AddComponent<engine::Camera>();
  // The drama camera is expected one above this: 2 + 1 = 3.
  standard->SetDepth(2);
  main_->DefaultMainCamera = engine::Ref<engine::Camera>(standard);
  main_->SetMainCamera(standard);
  auto* dramaCamera = SceneObject::Create("DramaCam")->AddComponent<engine::Camera>();
  auto* director = Director({{Clip(0, 1, "DramaChangeMainCamera", {}, {{"dramaCamera", "cam"}})}}, 2);
  director->SetReferenceValue("cam", dramaCamera);
  director->Play();
  EXPECT_EQ(main_->MainCamera(), dramaCamera);
  EXPECT_FLOAT_EQ(dramaCamera->depth(), 3);
  EXPECT_FALSE(standard->gameObject()->activeSelf());
  StepFrames(3);
  // Three frames do not reach the clip's end at 1, so the main camera is given back by the
  // teardown.
  engine::Destroy(director->gameObject());
  Step();
  EXPECT_EQ(main_->MainCamera(), standard);
  EXPECT_TRUE(standard->gameObject()->activeSelf());
}

}  // namespace
}  // namespace dramatest
