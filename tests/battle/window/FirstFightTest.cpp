// The first fight's two instruction pages and the pet battle preview, on
// hand-built nodes: the hand's sweep, the confirm callback and the
// once-per-device tracking across two pages sharing the preferences, and
// the preview's formation, render targets, model requests and cameras.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "battle/window/WinFirstFight.h"
#include "battle/window/WinPetBattlePreview.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "fixtures/gameserver/PlayerRecords.h"
#include "model/Pet.h"
#include "net/GlobalEvent.h"
#include "model/PetBattleContainer.h"
#include "model/User.h"
#include "support/RuntimeFixture.h"
#include "support/UiBuilder.h"
#include "tables/ItemTables.h"
#include "tables/PetTables.h"

namespace {

using engine::SceneObject;

class FirstFightTest : public engine::testing::RuntimeFixture {
 protected:
  void SetUp() override {
    RuntimeFixture::SetUp();
    AddEventSystem();
    FirstFightTracking::record = [this](const std::string& event) { tracked_.push_back(event); };
  }
  void TearDown() override {
    FirstFightTracking::record = nullptr;
    RuntimeFixture::TearDown();
  }

  // "Canvas/page" with the move page's stick and hand, or the skill page's
  // first skill button.
  template <class Page>
  Page* OpenPage() {
    SceneObject* canvas = engine::testing::MakeCanvas();
    SceneObject* page = engine::testing::MakeImage(canvas, "page", {}, {1920, 1080})->gameObject();
    SceneObject* stick = engine::testing::MakeImage(page, "stick", {-600, -300}, {300, 300})->gameObject();
    engine::testing::MakeImage(stick, "hand", {34, -27}, {40, 40});
    SceneObject* right = engine::testing::MakeImage(page, "right", {600, -300}, {300, 300})->gameObject();
    SceneObject* skill = engine::testing::MakeImage(right, "skill", {}, {300, 300})->gameObject();
    SceneObject* list = engine::testing::MakeImage(skill, "list", {}, {300, 300})->gameObject();
    engine::testing::MakeImage(list, "item0", {}, {100, 100});
    Page* win = page->AddComponent<Page>();
    Step();
    return win;
  }

  std::vector<std::string> tracked_;
};

TEST_F(FirstFightTest, TheHandSweepsLeftToRightOnceASecondAndJumpsBack) {
  auto* win = OpenPage<WinFirstFightMove>();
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

TEST_F(FirstFightTest, ActionsConfirmOnlyOnceSetAndTrackOncePerDevice) {
  struct Case {
    const char* page;
    std::string event;
  };
  for (const Case& c : {Case{"move", WinFirstFightMove::kDoneEvent}, Case{"skill", WinFirstFightSkill::kDoneEvent}}) {
    SCOPED_TRACE(c.page);
    tracked_.clear();
    const bool move = std::string(c.page) == "move";
    auto act = [&] {
      return move ? ui().Drag("Canvas/page/stick", {0, 0}, {80, 0}, 3) : ui().Tap("Canvas/page/right/skill/list/item0");
    };
    auto open = [&]() -> MainWin* {
      if (move) return OpenPage<WinFirstFightMove>();
      return OpenPage<WinFirstFightSkill>();
    };
    // First run: no callback yet, then one that counts.
    MainWin* win = open();
    ASSERT_TRUE(act());
    EXPECT_EQ(tracked_, std::vector<std::string>{c.event});
    int confirmed = 0;
    win->OnConfirmDelegate += [&confirmed] { ++confirmed; };
    ASSERT_TRUE(act());
    EXPECT_GE(confirmed, 1);
    EXPECT_EQ(tracked_.size(), 1u);
    engine::DestroyImmediate(win->gameObject()->parent());
    Step();

    // A second run sharing the preferences confirms but tracks nothing.
    win = open();
    int again = 0;
    win->OnConfirmDelegate += [&again] { ++again; };
    ASSERT_TRUE(act());
    EXPECT_GE(again, 1);
    EXPECT_EQ(tracked_.size(), 1u);
    engine::DestroyImmediate(win->gameObject()->parent());
    Step();
  }
}

// The preview on a bg node with six slots, each a raw image with a camera.
class PetPreviewTest : public FirstFightTest {
 protected:
  static constexpr int32_t kKind = 7;

  void SetUp() override {
    FirstFightTest::SetUp();
    GlobalEvent::InitEventStrings();
    // No bundles here: the background sprite is not found.
    ExpectError("Bundle:prop_quality");
    Model::User::Me = std::make_shared<Model::User>(1);
    Model::User::Me->m_PetBattleContainerData = std::make_shared<Model::PetBattleContainer>();
    for (int32_t id = 1; id <= 6; ++id)
      Model::User::Me->AddPet(std::make_shared<Model::Pet>(fixtures::PetRecord(id, kKind, 5), false, false, false),
                              false);
    auto pet = std::make_shared<Config::PetData>();
    pet->pet_id = kKind;
    pet->pet_ui_position = Config::Array<double>{0.5, -1.0};
    Config::PetData::PetDataConfigDic.Set(kKind, pet);
    auto item = std::make_shared<Config::PropData>();
    item->prop_id = kKind;
    Config::PropData::PropConfigDic.Set(kKind, item);
    WinPetParent::createUIModel = [this](std::string, std::string, std::string name, SceneObject* camera,
                                         engine::Vector3 pos, engine::Vector3, engine::Vector3, bool,
                                         std::function<void(UICharacterModel*)> done) {
      requests_.push_back({camera, name, pos});
      done(nullptr);
    };
  }
  void TearDown() override {
    WinPetParent::createUIModel = nullptr;
    Config::PetData::PetDataConfigDic.Remove(kKind);
    Config::PropData::PropConfigDic.Remove(kKind);
    Model::User::Me.reset();
    FirstFightTest::TearDown();
  }

  WinPetBattlePreview* OpenPreview(const std::vector<int64_t>& lineUp) {
    Model::User::Me->m_PetBattleContainerData->BattlePetsList = lineUp;
    info_.battlePetsType = WinPetParent::BattlePetsType::ATT;
    info_.attbattlePets = lineUp;
    SceneObject* canvas = engine::testing::MakeCanvas();
    SceneObject* page = engine::testing::MakeImage(canvas, "preview", {}, {1920, 1080})->gameObject();
    SceneObject* bg = engine::testing::MakeImage(engine::testing::MakeImage(
        engine::testing::MakeImage(page, "bg")->gameObject(), "center")->gameObject(), "bg")->gameObject();
    for (int k = 0; k < 6; ++k) {
      SceneObject* slot = SceneObject::Create("role" + std::to_string(k), bg);
      slot->AddComponent<engine::RectTransform>();
      slot->AddComponent<engine::RawImage>();
      SceneObject* camera = SceneObject::Create("Camera", slot);
      camera->AddComponent<engine::Camera>();
      cameras_[k] = camera;
    }
    auto* win = page->AddComponent<WinPetBattlePreview>();
    win->OnInit(std::any(&info_));
    Step();
    return win;
  }
  SceneObject* Role(WinPetBattlePreview* win, int k) { return win->bg->Find("role" + std::to_string(k)); }

  struct Request {
    SceneObject* camera;
    std::string name;
    engine::Vector3 pos;
  };
  std::vector<Request> requests_;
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
    requests_.clear();
    WinPetBattlePreview* win = OpenPreview(c.lineUp);
    const int n = static_cast<int>(std::count_if(c.lineUp.begin(), c.lineUp.end(), [](int64_t v) { return v != -1; }));
    const std::vector<int> order = WinPetBattlePreview::SlotOrder(n);
    ASSERT_EQ(win->tran_roles.size(), 6u);
    size_t shown = 0;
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
      EXPECT_EQ(camera->GetComponent<engine::Camera>()->targetTexture(), texture);
      EXPECT_EQ(win->tran_roles_camera[k].get(), camera);
      // The camera left its slot for the scene root, k + 1 steps out.
      EXPECT_EQ(camera->parent(), nullptr);
      EXPECT_FLOAT_EQ(camera->localPosition().x, -100000.0f * static_cast<float>(k + 1));
      shownCameras.emplace_back(camera);
      ASSERT_LT(shown, requests_.size());
      EXPECT_EQ(requests_[shown].camera, camera);
      EXPECT_EQ(requests_[shown].name, std::to_string(kKind));
      EXPECT_FLOAT_EQ(requests_[shown].pos.x, 0.5f);
      EXPECT_FLOAT_EQ(requests_[shown].pos.y, -1.0f);
      ++shown;
    }
    EXPECT_EQ(requests_.size(), shown);
    engine::DestroyImmediate(win->gameObject()->parent());
    Step();
    // The shown slots' cameras stood at the scene root; the window took
    // them with it.
    for (const auto& camera : shownCameras) EXPECT_EQ(camera.get(), nullptr);
  }
}

TEST_F(PetPreviewTest, AnEmptyTeamShowsNoSlotAndKeepsNoCamera) {
  WinPetBattlePreview* win = OpenPreview({-1, -1, -1, -1, -1, -1});
  EXPECT_TRUE(win->tran_roles.empty());
  EXPECT_TRUE(requests_.empty());
  for (const auto& camera : win->tran_roles_camera) EXPECT_EQ(camera.get(), nullptr);
  for (int k = 0; k < 6; ++k) EXPECT_EQ(cameras_[k]->parent()->name(), "role" + std::to_string(k));
}

}  // namespace
