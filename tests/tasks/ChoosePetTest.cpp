// The reward choice of a task target on the sample package's
// "task_choose_pet": the offered rewards (a nested reward in its parent's
// place, a duplicate item once), pets with a preview each, centring a
// tapped cell, OK with the centred index, the answer closing the window,
// and the previews' textures and objects gone after the close.

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/RawImage.h"
#include "tables/PetTables.h"
#include "tasks/SideTasksFixture.h"
#include "ui/controls/ScrollFlow.h"

namespace {

constexpr int32_t kTask = 9001;
constexpr int32_t kChoice = 9950;

class ChoosePetTest : public sidetasks::SideTasksTest {
 protected:
  void SetUp() override {
    SideTasksTest::SetUp();
    if (HasFatalFailure()) return;
    Config::ConfigManager::Load<Config::PetData>(false);
    Reward(kChoice, {{4, 13080001, 1}, {4, 13080021, 1}, {2, 10040001, 1}, {3, 9951, 1}});
    Reward(9951, {{2, 10040001, 1}, {2, 10030002, 1}});
  }
  WinTaskChoosePet* OpenChoice() {
    const std::vector<std::vector<int32_t>> param{{kTask, kChoice, 0}, {0, 2}};
    auto* win = OpenWindow<WinTaskChoosePet>("task_ui", "task_choose_pet", "WinTaskChoosePet", std::any(param));
    StepFor(0.5);
    return win;
  }
  static std::string Current(WinTaskChoosePet& win) {
    UIControlScrollFlowItem* item = win.uIControl ? win.uIControl->Current.get() : nullptr;
    return item ? item->gameObject()->name() : "<none>";
  }
  static size_t Platforms() {
    size_t n = 0;
    for (engine::SceneObject* root : engine::SceneObject::SceneRoots())
      if (root && root->name() == WinTaskChoosePet::kPlatformName) ++n;
    return n;
  }
};

TEST_F(ChoosePetTest, TheOfferFlattensANestedRewardAndKeepsTheFirstOfAnItem) {
  WinTaskChoosePet* win = OpenChoice();
  ASSERT_NE(win, nullptr);
  std::vector<int32_t> offered;
  for (const auto& [id, entry] : win->data) offered.push_back(id);
  EXPECT_EQ(offered, (std::vector<int32_t>{13080001, 13080021, 10040001, 10030002}));
  // One cell per offer after the template; the pets with a preview each.
  ASSERT_EQ(win->item_list->childCount(), 5u);
  EXPECT_EQ(win->textureCount(), 2u);
  engine::SceneObject* pet = win->item_list->Find("0");
  engine::SceneObject* item = win->item_list->Find("2");
  ASSERT_TRUE(pet && item);
  EXPECT_TRUE(pet->Find("pet_bg")->activeSelf());
  EXPECT_FALSE(pet->Find("item_bg")->activeSelf());
  EXPECT_TRUE(item->Find("item_bg")->activeSelf());
  EXPECT_EQ(LabelOf(item->Find("name")), "林间宝箱");
  // Each pet's preview: its texture in "pet_bg/pet_role", the camera under it
  // drawing into that texture, and the pet's model on the platform.
  for (const char* name : {"0", "1"}) {
    SCOPED_TRACE(name);
    engine::SceneObject* role = win->item_list->Find(std::string(name) + "/pet_bg/pet_role");
    ASSERT_NE(role, nullptr);
    auto* raw = role->GetComponent<engine::RawImage>();
    ASSERT_TRUE(raw && raw->texture());
    EXPECT_EQ(raw->texture()->name(), "new:WinTaskChoosePet-texture");
    size_t drawing = 0;  // the camera may have left the cell with the model
    for (auto* camera : engine::SceneObject::FindComponentsInScene<engine::Camera>())
      if (camera->targetTexture() && camera->targetTexture() == raw->texture()) ++drawing;
    EXPECT_EQ(drawing, 1u);
  }
  ASSERT_NE(win->platform.get(), nullptr);
  EXPECT_EQ(win->platform->childCount(), 2u) << "one model per pet";
}

TEST_F(ChoosePetTest, ATapCentresASideCellAndOkSendsTheCentredIndex) {
  WinTaskChoosePet* win = OpenChoice();
  ASSERT_NE(win, nullptr);
  ASSERT_EQ(Current(*win), "1");
  // The centred cell stays where it is.
  ASSERT_TRUE(Tap(win->item_list->Find("1")));
  StepFor(1);
  EXPECT_EQ(Current(*win), "1");
  ASSERT_TRUE(Tap(win->item_list->Find("0")));
  StepFor(1);
  EXPECT_EQ(Current(*win), "0");
  ASSERT_TRUE(Tap(win->gameObject()->Find("bg/btn_ok")));
  ASSERT_TRUE(WaitSent(sidetasks::M::TaskTargetTaskSelectAward, 1));
  const auto sent = Requests<Pb::Task_TargetTaskSelectAward>(sidetasks::M::TaskTargetTaskSelectAward);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].taskid(), kTask);
  EXPECT_EQ(std::vector<int32_t>(sent[0].targetindexes().begin(), sent[0].targetindexes().end()),
            (std::vector<int32_t>{0, 2}));
  EXPECT_EQ(sent[0].selectawardindex(), 0);
  // The answer closes the window whatever it carries.
  EXPECT_TRUE(Gone("WinTaskChoosePet"));
}

TEST_F(ChoosePetTest, AfterTheCloseTheTexturesAndPreviewObjectsAreBackToBaseline) {
  const size_t textures = engine::RenderTexture::liveCount();
  const size_t platforms = Platforms();
  for (int round = 0; round < 2; ++round) {
    WinTaskChoosePet* win = OpenChoice();
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(engine::RenderTexture::liveCount(), textures + 2);
    EXPECT_EQ(Platforms(), platforms + 1);
    win->Close();
    ASSERT_TRUE(Gone("WinTaskChoosePet"));
    StepFor(0.2);
    EXPECT_EQ(engine::RenderTexture::liveCount(), textures);
    EXPECT_EQ(Platforms(), platforms);
  }
}

}  // namespace
