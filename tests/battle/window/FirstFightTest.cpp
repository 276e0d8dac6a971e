// The first fight's two instruction pages and the pet battle preview,
// opened from the sample package's templates through the window manager:
// the hand's sweep, the confirm callback and the once-per-device tracking
// across two pages sharing the preferences, the cutscene step that opens
// the pages and waits for the player, and the preview's formation, render
// targets, model requests, cameras and its close on a click.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/window/WinBattle.h"
#include "battle/window/WinFirstFight.h"
#include "battle/window/WinPetBattlePreview.h"
#include "boot/sdk/GMEvent.h"
#include "drama/ClipFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/RegisterRenderTypes.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "fixtures/gameserver/PlayerRecords.h"
#include "model/Pet.h"
#include "net/GlobalEvent.h"
#include "model/PetBattleContainer.h"
#include "model/User.h"
#include "support/TrackingBackend.h"
#include "support/sample/SamplePackageFixture.h"
#include "tables/ItemTables.h"
#include "tables/PetTables.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace {

using engine::SceneObject;

using testsupport::TrackingBackend;

// The path from the scene root, as the UI driver finds objects.
std::string PathOf(const SceneObject* object) {
  std::string path = object->name();
  for (const SceneObject* up = object->parent(); up; up = up->parent()) path = up->name() + "/" + path;
  return path;
}

class FirstFightTest : public engine::testing::SamplePackageFixture {
 protected:
  // Where the first fight's cutscene finds the pages.
  static constexpr const char* kBundle = "battle_ui";

  void SetUp() override {
    SamplePackageFixture::SetUp();
    UsePackage(PackageFolder::Build);
    RegisterWindowTypes();
    WinBattle::Register();
    ASSERT_NO_FATAL_FAILURE(StartBundleLoader());
    ASSERT_NO_FATAL_FAILURE(StartWindowManager());
    tracking_ = std::make_unique<TrackingBackend>(persistentFolder());
  }
  void TearDown() override {
    tracking_.reset();
    SamplePackageFixture::TearDown();
  }
  std::vector<std::string> Tracked(size_t count) {
    return tracking_->Events(count, [this] { Step(); });
  }

  // Opens a page the way the cutscene's window step does: by bundle,
  // template and class, without the cover.
  template <class Page>
  Page* OpenPage(const std::string& asset, const std::string& type) {
    manager().CreateWindow(kBundle, asset, type)->SetShowCoverBack(false).Open();
    EXPECT_TRUE(StepUntil([&] { return manager().GetWindow<Page>() != nullptr; }));
    Step();
    return manager().GetWindow<Page>();
  }
  WinFirstFightMove* OpenMove() { return OpenPage<WinFirstFightMove>("FirstFightMove", "WinFirstFightMove"); }
  WinFirstFightSkill* OpenSkill() { return OpenPage<WinFirstFightSkill>("FirstFightSkill", "WinFirstFightSkill"); }
  void Close(MainWin* win) {
    win->Close();
    ASSERT_TRUE(StepUntil([&] { return !manager().GetWindow<WinFirstFightMove>() &&
                                       !manager().GetWindow<WinFirstFightSkill>(); }));
  }

  std::unique_ptr<TrackingBackend> tracking_;
};

TEST_F(FirstFightTest, TheHandSweepsLeftToRightOnceASecondAndJumpsBack) {
  auto* win = OpenMove();
  ASSERT_NE(win, nullptr);
  ASSERT_NE(win->hand.get(), nullptr);
  auto* rect = win->hand->GetComponent<engine::RectTransform>();
  std::vector<float> xs;
  for (int i = 0; i < 9; ++i) {
    Step(0.25);
    xs.push_back(rect->anchoredPosition().x);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, -27);
  }
  int jumps = 0;
  for (size_t i = 1; i < xs.size(); ++i) {
    const float d = xs[i] - xs[i - 1];
    // A quarter of the sweep per frame; once a whole second has passed the
    // hand starts over from the left.
    if (d < 0) {
      ++jumps;
      EXPECT_NEAR(d, 103 * 0.25f - 103, 1e-3);
    } else {
      EXPECT_NEAR(d, 103 * 0.25f, 1e-3);
    }
    EXPECT_GE(xs[i], 34);
    EXPECT_LE(xs[i], 137);
  }
  EXPECT_EQ(jumps, 2);
}

TEST_F(FirstFightTest, ActionsConfirmOnceSetAndTrackUntilTheNewPlayerRoadIsDone) {
  struct Case {
    const char* page;
    std::string event;
  };
  for (const Case& c : {Case{"move", WinFirstFightMove::kDoneEvent}, Case{"skill", WinFirstFightSkill::kDoneEvent}}) {
    SCOPED_TRACE(c.page);
    engine::PlayerPrefs::DeleteKey(GMEvent::kOncePref);
    GMEvent::ResetForTesting();
    // The back-end keeps the earlier case's events.
    const size_t before = Tracked(0).size();
    const bool move = std::string(c.page) == "move";
    auto act = [&](MainWin* win) {
      SceneObject* target = win->gameObject()->Find(move ? "stick" : "right/skill/list/item0");
      if (!target) {
        ADD_FAILURE() << "the page has no node to act on";
        return false;
      }
      return move ? ui().Drag(PathOf(target), {0, 0}, {80, 0}, 3) : ui().Tap(target);
    };
    auto open = [&]() -> MainWin* {
      if (move) return OpenMove();
      return OpenSkill();
    };
    // No callback yet: only the event (a drag sends it with each of its
    // moves); then one that counts, and the event again, since the device
    // has not finished the new-player road.
    MainWin* win = open();
    ASSERT_NE(win, nullptr);
    ASSERT_TRUE(act(win));
    std::vector<std::string> tracked = Tracked(before + 1);
    ASSERT_GE(tracked.size(), before + 1);
    for (size_t i = before; i < tracked.size(); ++i) EXPECT_EQ(tracked[i], c.event);
    const size_t first = tracked.size();
    int confirmed = 0;
    win->OnConfirmDelegate += [&confirmed] { ++confirmed; };
    ASSERT_TRUE(act(win));
    EXPECT_GE(confirmed, 1);
    tracked = Tracked(first + 1);
    ASSERT_GE(tracked.size(), first + 1);
    EXPECT_EQ(tracked.back(), c.event);
    const size_t sent = tracked.size();
    ASSERT_NO_FATAL_FAILURE(Close(win));

    // Once the road is finished (the first map login), actions confirm but
    // track nothing.
    GMEvent::SetOnceFlag();
    win = open();
    ASSERT_NE(win, nullptr);
    int again = 0;
    win->OnConfirmDelegate += [&again] { ++again; };
    ASSERT_TRUE(act(win));
    EXPECT_GE(again, 1);
    EXPECT_EQ(Tracked(sent).size(), sent);
    ASSERT_NO_FATAL_FAILURE(Close(win));
  }
}

// The preview on the pet bundle's template: six slots under "bg/center/bg",
// each a raw image with its camera.
class PetPreviewTest : public FirstFightTest {
 protected:
  static constexpr int32_t kKind = 7;

  void SetUp() override {
    // The slots' cameras come with the template.
    engine::RegisterRenderTypes();
    FirstFightTest::SetUp();
    if (HasFatalFailure()) return;
    GlobalEvent::InitEventStrings();
    Model::User::Me = std::make_shared<Model::User>(1);
    Model::User::Me->m_PetBattleContainerData = std::make_shared<Model::PetBattleContainer>();
    for (int32_t id = 1; id <= 6; ++id)
      Model::User::Me->AddPet(std::make_shared<Model::Pet>(fixtures::PetRecord(id, kKind, 5), false, false, false),
                              false);
    auto pet = std::make_shared<Config::PetData>();
    pet->pet_id = kKind;
    pet->pet_ui_position = Config::Array<double>{0.5, -1.0};
    Config::PetData::PetDataConfigDic.Set(kKind, pet);
    // The kind's model is the sample package's pet "1001".
    auto item = std::make_shared<Config::PropData>();
    item->prop_id = kKind;
    item->prop_model = "1001";
    Config::PropData::PropConfigDic.Set(kKind, item);
  }
  void TearDown() override {
    Config::PetData::PetDataConfigDic.Remove(kKind);
    Config::PropData::PropConfigDic.Remove(kKind);
    FirstFightTest::TearDown();
  }

  // Opens the preview as the pet window does; the slots' cameras are noted
  // before the window starts and moves them.
  WinPetBattlePreview* OpenPreview(const std::vector<int64_t>& lineUp) {
    Model::User::Me->m_PetBattleContainerData->BattlePetsList = lineUp;
    info_.battlePetsType = WinPetParent::BattlePetsType::ATT;
    info_.attbattlePets = lineUp;
    cameras_.clear();
    manager()
        .CreateWindow(BundlePath::pet_ui, MainWinFile::pet_battle_preview, "WinPetBattlePreview")
        ->SetParam(std::any(&info_))
        .SetShowCoverBack(true)
        .SetOpenWindowCallBack(WindowManager::Winopencallback([this](MainWin* win) {
          for (int k = 0; k < 6; ++k)
            cameras_[k] = win->gameObject()->Find("bg/center/bg/role" + std::to_string(k) + "/Camera");
        }))
        .Open();
    EXPECT_TRUE(StepUntil([&] { return manager().GetWindow<WinPetBattlePreview>() != nullptr; }));
    Step();
    return manager().GetWindow<WinPetBattlePreview>();
  }
  SceneObject* Role(WinPetBattlePreview* win, int k) { return win->bg->Find("role" + std::to_string(k)); }

  // The pet model loaded under a slot's camera, or none.
  static SceneObject* ModelUnder(SceneObject* camera) { return camera->FindChild(std::to_string(kKind)); }
  std::map<int, SceneObject*> cameras_;
  WinPetParent::SaveBattlePetInfo info_;
};

TEST_F(PetPreviewTest, TheTeamStandsInTheFormationOfItsSize) {
  struct Case {
    std::vector<int64_t> lineUp;
    std::vector<int> shownRoles;  // in slot order; -1: that slot is hidden
  };
  const std::vector<Case> cases = {
      {{3, -1, -1, -1, -1, -1}, {4}},
      {{1, 2, 3, 4, 5, 6}, {1, 0, 2, 3, 4, 5}},
      // An empty place hides its slot; the ones after it still show.
      {{1, 0, 2, -1, -1, -1}, {1, -1, 5}},
      {{4, 5, -1, -1, -1, -1}, {3, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.lineUp));
    WinPetBattlePreview* win = OpenPreview(c.lineUp);
    ASSERT_NE(win, nullptr);
    for (int k = 0; k < 6; ++k) ASSERT_NE(cameras_[k], nullptr) << "role " << k;
    const int n = static_cast<int>(std::count_if(c.lineUp.begin(), c.lineUp.end(), [](int64_t v) { return v != -1; }));
    const std::vector<int> order = WinPetBattlePreview::SlotOrder(n);
    ASSERT_EQ(win->tran_roles.size(), 6u);
    std::vector<engine::Ref<SceneObject>> shownCameras;
    for (size_t k = 0; k < c.shownRoles.size(); ++k) {
      const int role = c.shownRoles[k];
      if (role < 0) {
        EXPECT_FALSE(Role(win, order[k])->activeSelf()) << "slot " << k;
        continue;
      }
      ASSERT_EQ(order[k], role);
      SceneObject* slot = Role(win, role);
      EXPECT_TRUE(slot->activeSelf());
      auto texture = std::dynamic_pointer_cast<engine::RenderTexture>(slot->GetComponent<engine::RawImage>()->texture());
      ASSERT_NE(texture, nullptr);
      EXPECT_EQ(texture->width(), 1024);
      EXPECT_EQ(texture->height(), 1024);
      EXPECT_EQ(texture->depth(), 24);
      EXPECT_EQ(texture->name(), "new:WinPetBattlePreview-role");
      SceneObject* camera = cameras_[role];
      ASSERT_NE(camera->GetComponent<engine::Camera>(), nullptr);
      EXPECT_EQ(camera->GetComponent<engine::Camera>()->targetTexture(), texture);
      EXPECT_EQ(win->tran_roles_camera[k].get(), camera);
      // The slot's pet model comes under its camera at the kind's place, and
      // the camera leaves its slot for the scene root, k + 1 steps out.
      ASSERT_TRUE(StepUntil([&] { return ModelUnder(camera) != nullptr; })) << "slot " << k;
      EXPECT_FLOAT_EQ(ModelUnder(camera)->localPosition().x, 0.5f);
      EXPECT_FLOAT_EQ(ModelUnder(camera)->localPosition().y, -1.0f);
      EXPECT_EQ(camera->parent(), nullptr);
      EXPECT_FLOAT_EQ(camera->localPosition().x, -100000.0f * static_cast<float>(k + 1));
      shownCameras.emplace_back(camera);
    }
    // No model for a hidden slot.
    for (int k = 0; k < 6; ++k) {
      if (!Role(win, k)->activeSelf()) {
        EXPECT_EQ(ModelUnder(cameras_[k]), nullptr) << "role " << k;
      }
    }
    win->Close();
    ASSERT_TRUE(StepUntil([&] { return !manager().GetWindow<WinPetBattlePreview>(); }));
    StepUntil([&] { return std::all_of(shownCameras.begin(), shownCameras.end(), [](const auto& c) { return !c; }); });
    // The shown slots' cameras stood at the scene root; the window took
    // them with it.
    for (const auto& camera : shownCameras) EXPECT_EQ(camera.get(), nullptr);
  }
}

TEST_F(PetPreviewTest, AnEmptyTeamShowsNoSlotAndKeepsNoCamera) {
  WinPetBattlePreview* win = OpenPreview({-1, -1, -1, -1, -1, -1});
  ASSERT_NE(win, nullptr);
  EXPECT_TRUE(win->tran_roles.empty());
  StepWithIo(5);
  for (int k = 0; k < 6; ++k) EXPECT_EQ(ModelUnder(cameras_[k]), nullptr) << "role " << k;
  for (const auto& camera : win->tran_roles_camera) EXPECT_EQ(camera.get(), nullptr);
  for (int k = 0; k < 6; ++k) EXPECT_EQ(cameras_[k]->parent()->name(), "role" + std::to_string(k));
}

TEST_F(PetPreviewTest, AClickAnywhereClosesThePreviewAndTakesItsCameras) {
  // On a shown slot, and on the dimmed frame in a corner of the screen,
  // away from the formation.
  for (const bool onSlot : {true, false}) {
    SCOPED_TRACE(onSlot ? "slot" : "corner");
    WinPetBattlePreview* win = OpenPreview({1, 2, -1, -1, -1, -1});
    ASSERT_NE(win, nullptr);
    const std::vector<engine::Ref<SceneObject>> cameras = {win->tran_roles_camera[0], win->tran_roles_camera[1]};
    ASSERT_NE(cameras[1].get(), nullptr);
    if (onSlot) {
      EXPECT_TRUE(ui().Tap(win->tran_roles[0].get()));
    } else {
      EXPECT_EQ(engine::testing::UiDriver::ObjectAt({20, 20}), win->gameObject());
      ui().FingerDown(0, {20, 20});
      ui().FingerUp(0, {20, 20});
    }
    ASSERT_TRUE(StepUntil([&] { return !manager().GetWindow<WinPetBattlePreview>(); }));
    EXPECT_EQ(manager().GetWinInfo<WinPetBattlePreview>(), nullptr);
    StepUntil([&] { return std::all_of(cameras.begin(), cameras.end(), [](const auto& c) { return !c; }); });
    for (const auto& camera : cameras) EXPECT_EQ(camera.get(), nullptr);
  }
}

// The real opener: the first fight's cutscene opens each page from the
// package by its window step, holds its timeline until the player acts,
// then goes on and closes the page.
class FirstFightCutsceneTest : public dramatest::ClipFixture {
 protected:
  void RegisterTypes() override {
    ClipFixture::RegisterTypes();
    WinBattle::Register();
  }
  void SetUp() override {
    ClipFixture::SetUp();
    tracking_ = std::make_unique<TrackingBackend>(persistentFolder());
  }
  void TearDown() override {
    tracking_.reset();
    ClipFixture::TearDown();
  }
  std::vector<std::string> Tracked(size_t count) {
    return tracking_->Events(count, [this] { Step(); });
  }
  std::unique_ptr<TrackingBackend> tracking_;
};

TEST_F(FirstFightCutsceneTest, ThePlayersActionResumesTheCutsceneAndClosesThePage) {
  struct Case {
    const char* asset;
    const char* type;
    const char* target;
    std::string event;
  };
  for (const Case& c : {Case{"FirstFightMove", "WinFirstFightMove", "stick", WinFirstFightMove::kDoneEvent},
                        Case{"FirstFightSkill", "WinFirstFightSkill", "right/skill/list/item0",
                             WinFirstFightSkill::kDoneEvent}}) {
    SCOPED_TRACE(c.asset);
    const size_t before = Tracked(0).size();
    auto* director = Director(
        {{Clip(0.1, 1, "DramaOpenWindow", {{"bundleName", "battle_ui"}, {"assetName", c.asset}, {"windowScript", c.type}})}},
        3);
    director->Play();
    auto* clip = Real<DramaOpenWindow>(director, 0, 0);
    ASSERT_NE(clip, nullptr);
    auto speed = [&] { return director->playableGraph()->GetRootPlayable(0).GetSpeed(); };
    ASSERT_TRUE(StepUntil([&] { return clip->window() != nullptr; }));
    MainWin* page = clip->window();
    EXPECT_EQ(page->gameObject()->name(), c.asset);
    EXPECT_EQ(speed(), 0);
    StepFrames(3);
    SceneObject* target = page->gameObject()->Find(c.target);
    ASSERT_NE(target, nullptr);
    if (std::string(c.target) == "stick")
      EXPECT_TRUE(ui().Drag(PathOf(target), {0, 0}, {80, 0}, 3));
    else
      EXPECT_TRUE(ui().Tap(target));
    EXPECT_EQ(speed(), 1);
    EXPECT_EQ(clip->window(), nullptr);
    const std::vector<std::string> tracked = Tracked(before + 1);
    ASSERT_EQ(tracked.size(), before + 1);
    EXPECT_EQ(tracked.back(), c.event);
    EXPECT_TRUE(StepUntil([&] { return !manager().GetWindow(c.type); }));
    engine::Destroy(director->gameObject());
    Step();
  }
}

}  // namespace
