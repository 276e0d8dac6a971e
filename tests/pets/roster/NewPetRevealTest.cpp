// [pets][roster][WinNewPetShow] The new-pet reveal on the sample package
// against the fake game server: the queue fed by 30028 notices, the 3D stage
// with its dissolve, the side panels, and the congratulation window.
#include <gmock/gmock.h>

#include <cmath>

#include "PetShowTestSupport.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "model/Gashapon.h"
#include "pets/roster/WinNewPetShow.h"
#include "pets/roster/WinPetReward.h"
#include "boot/sdk/SDKInterface.h"
#include "tables/ConstantTables.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace {

using engine::SceneObject;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Pets reach a reveal in two ways. Created() sends notices as {id, kind} pairs, which go through
// the singleton queue and open one window after another; OpenDraw() opens a window directly and
// leaves the queue out. Shown() and WaitReveal() follow whichever reveal is open.
class NewPetRevealTest : public rostertest::PetShowTest {
 protected:
  WinNewPetShow* Reveal() { return manager().GetWindow<WinNewPetShow>(); }
  // The pet the open reveal shows (0 without one).
  int32_t Shown() {
    // Zero also covers a window that exists but has not finished starting, so a test pet must not
    // have the id 0.
    WinNewPetShow* w = Reveal();
    // Counted once the window has started.
    return w && w->PbpetData && w->winPetParent ? w->PbpetData->id() : 0;
  }
  // Waits for a particular id, so the previous reveal and the gap between two windows, where
  // Shown() gives 0, do not end the wait.
  bool WaitReveal(int32_t id) {
    return Pump([&] { return Shown() == id; });
  }
  // A tap on the reveal, then its exit (0.5 s of sliding, 0.4 s of waiting).
  void Confirm() {
    ASSERT_NE(Reveal(), nullptr);
    Reveal()->OnSure();
    // One second covers the 0.9 s exit, and the steps after it let the window close and the queue
    // move on.
    StepSeconds(1.0);
    StepWithIo(3);
  }
  // The queue outlives the windows it opens, so its contents and its Running() state can be read
  // between reveals.
  ControlGetNewPetData& Queue() { return *ControlGetNewPetData::Instance(); }
  // Opens a reveal for a gacha draw of kind `kind`.
  WinNewPetShow* OpenDraw(int32_t kind, int32_t quality, bool heterochrome = false) {
    auto info = manager().CreateWindow(BundlePath::gashapon_ui, MainWinFile::NewPetShow, "WinNewPetShow");
    // The window reads its parameters by position and type: the draw result first, then the source
    // of the pet. No cancel callback is passed, which is why a reveal opened here has no skip
    // button.
    info->SetParam(std::any(std::vector<std::any>{
        std::any(WinNewPetShow::GashapResult{kind, quality, heterochrome ? 1 : 0}), std::any(GetPetWey::Gashapon)}));
    info->Open();
    // EXPECT and not ASSERT, because ASSERT cannot be used in a method that returns a value. A
    // failed open comes back as null, and the callers check for that.
    EXPECT_TRUE(StepUntil([&] { return Reveal() != nullptr; }));
    StepWithIo(3);
    return Reveal();
  }
};

TEST_F(NewPetRevealTest, AStopKindEndsItsNoticeWhichStartsNoRevealAndTheEarlierPetsWait) {
  Kind(ControlGetNewPetData::kStopKind, 1, 101, 501);
  // The notice is read in order: pet 20 is queued, pet 21 has the stop kind and ends the reading,
  // and pet 22 behind it is not queued. That leaves one entry and no running show.
  ASSERT_TRUE(Created({{20, 1}, {21, ControlGetNewPetData::kStopKind}, {22, 2}}));
  StepWithIo(10);
  EXPECT_EQ(Reveal(), nullptr);
  EXPECT_FALSE(Queue().Running());
  ASSERT_EQ(Queue().PetsDataQue.size(), 1u);
  EXPECT_EQ(Queue().PetsDataQue.front()->id(), 20);
  // The next notice reveals the waiting pet first.
  ASSERT_TRUE(Created({{23, 2}}));
  ASSERT_TRUE(WaitReveal(20));
  // Pet 23 was added behind the waiting pet 20, so it can appear only after this tap.
  Confirm();
  ASSERT_TRUE(WaitReveal(23));
}

TEST_F(NewPetRevealTest, NoticesDuringARevealAreRevealedAfterItInArrivalOrderAndTheLastWindowEndsTheShow) {
  ASSERT_TRUE(Created({{20, 1}, {21, 2}}));
  ASSERT_TRUE(WaitReveal(20));
  ASSERT_TRUE(Created({{22, 1}}));
  // Pet 20 left the queue when its window opened, so the two entries are 21 and 22.
  EXPECT_EQ(Queue().PetsDataQue.size(), 2u);
  // The reward queue is held back as long as reveals are still to come.
  EXPECT_EQ(Count("CheckRewardQueue"), 0);
  for (int32_t next : {21, 22}) {
    Confirm();
    ASSERT_TRUE(WaitReveal(next));
  }
  // The queue is empty while the last window is still shown: the show is
  // over already, and each closed window collected.
  StepWithIo(3);
  EXPECT_NE(Reveal(), nullptr);
  EXPECT_FALSE(Queue().Running());
  EXPECT_EQ(Count("CheckRewardQueue"), 1);
  EXPECT_EQ(Count("ShowIllustration"), 1);
  // Collection follows each closed window: pets 20 and 21 are gone, while the window of pet 22 is
  // still open.
  EXPECT_EQ(Count("DoGC"), 2);
  // A notice meanwhile starts a new run, which waits for that window.
  ASSERT_TRUE(Created({{23, 1}}));
  StepWithIo(3);
  // The new run must not replace the open window; pet 23 waits until pet 22 is confirmed.
  EXPECT_EQ(Shown(), 22);
  Confirm();
  ASSERT_TRUE(WaitReveal(23));
  Confirm();
  StepWithIo(5);
  EXPECT_EQ(Reveal(), nullptr);
  // Four windows have closed by now, for pets 20 to 23, while the reward and handbook calls count
  // runs, of which there were two.
  EXPECT_EQ(Count("DoGC"), 4);
  EXPECT_EQ(Count("CheckRewardQueue"), 2);
  EXPECT_EQ(Count("ShowIllustration"), 2);
}

TEST_F(NewPetRevealTest, SkipDropsTheRestAndTellsTheRewardManagerAndTheHandbookUnlessTheGachaIsOpen) {
  // Both passes share one fixture, so the call record is cleared and each pass uses its own pet
  // ids, 30 to 32 and then 40 to 42.
  for (bool gacha : {false, true}) {
    SCOPED_TRACE(gacha);
    calls_->clear();
    const int32_t base = gacha ? 40 : 30;
    ASSERT_TRUE(Created({{base, 1}, {base + 1, 2}, {base + 2, 1}}));
    ASSERT_TRUE(WaitReveal(base));
    // Opened after the reveal has started: what counts is whether the gacha window is there when
    // the show ends.
    MainWin* gachaWin = gacha ? OpenStandIn("WinGashapon") : nullptr;
    ASSERT_TRUE(Reveal()->skip_btn && Reveal()->skip_btn->activeSelf());
    rostertest::ExpectNoClickKind({Reveal()->gameObject()->Find("share_btn")});
    Reveal()->OnSkip();
    StepSeconds(1.0);
    StepWithIo(5);
    EXPECT_EQ(Reveal(), nullptr);
    // Skipping pet 30 must also drop 31 and 32, which were still waiting and had no window yet.
    EXPECT_TRUE(Queue().PetsDataQue.empty());
    EXPECT_EQ(Count("CheckRewardQueue"), 1);
    // The handbook call is left out while the gacha window is open, but the reward check above
    // happens in both cases.
    EXPECT_EQ(Count("ShowIllustration"), gacha ? 0 : 1);
    // Only the first of the three pets got a window, so there is one collection.
    EXPECT_EQ(Count("DoGC"), 1);
    if (gachaWin) manager().CloseWindow(gachaWin);
    StepWithIo(3);
  }
}

TEST_F(NewPetRevealTest, ARevealWaitsForTheHomeWindowDuringAGuideAndForTheEndOfACutscene) {
  // During a guide the run holds its pet until a window named "WinHome" exists. Opening one below
  // is enough to release it, with no second notice.
  guide_ = true;
  ASSERT_TRUE(Created({{20, 1}}));
  StepWithIo(10);
  EXPECT_EQ(Reveal(), nullptr);
  auto home = manager().CreateWindow(BundlePath::ui, MainWinFile::home, "WinHome");
  home->Open();
  ASSERT_TRUE(WaitReveal(20));
  Confirm();

  guide_ = false;
  // Set before the notice, so that the run meets the cutscene at its start. Clearing the flag
  // later lets the same run go on.
  drama_ = true;
  ASSERT_TRUE(Created({{21, 1}}));
  StepWithIo(10);
  EXPECT_EQ(Reveal(), nullptr);
  drama_ = false;
  ASSERT_TRUE(WaitReveal(21));
}

TEST_F(NewPetRevealTest, ARefusedRoleStateOrAPetGoneFromTheBagNeverStopsTheNextReveal) {
  // A refusal ends the run before a window opens, but pet 20 stays in the queue and comes first in
  // the next run. The reward check must still be made, or the held rewards would wait for another
  // show.
  roleFree_ = false;
  ASSERT_TRUE(Created({{20, 1}}));
  StepWithIo(5);
  EXPECT_EQ(Count("CheckRoleState"), 1);
  EXPECT_EQ(Reveal(), nullptr);
  EXPECT_FALSE(Queue().IsShow);
  EXPECT_EQ(Count("CheckRewardQueue"), 1);
  EXPECT_EQ(Count("DoGC"), 0);  // no window was opened

  // Pet 20 left the bag meanwhile: its window closes itself on opening.
  roleFree_ = true;
  // Pet 20 is still queued, so the next run opens its window first, finds no pet and must carry on
  // to pet 21.
  Model::User::Me->RemovePet(20);
  ASSERT_TRUE(Created({{21, 2}}));
  ASSERT_TRUE(WaitReveal(21));
  Confirm();
  StepWithIo(5);
  EXPECT_EQ(Reveal(), nullptr);
  EXPECT_EQ(Count("DoGC"), 2);  // pet 20's window and pet 21's

  // A lone pet that left the bag while it waited: its window closes itself,
  // and the empty queue still ends the show for the rewards held back.
  calls_->clear();
  // The cutscene holds the run back, which gives the test time to remove the pet between its
  // notice and its reveal.
  drama_ = true;
  ASSERT_TRUE(Created({{22, 1}}));
  Model::User::Me->RemovePet(22);
  drama_ = false;
  StepWithIo(10);
  EXPECT_EQ(Reveal(), nullptr);
  EXPECT_EQ(Count("DoGC"), 1);
  EXPECT_EQ(Count("CheckRewardQueue"), 1);
  EXPECT_FALSE(Queue().IsShow);
}

TEST_F(NewPetRevealTest, TheStageTextureFollowsTheDeviceMemoryAndTheRigAndJingleTheStage) {
  struct Case {
    int32_t memory;
    int w, h;
  };
  // The limit lies between the two cases: 2100 still gets the small texture, 2101 the large one.
  for (const Case& c : {Case{2100, 1280, 720}, Case{2101, 2160, 1080}}) {
    EXPECT_EQ(WinNewPetShow::StageSize(c.memory), std::make_pair(c.w, c.h)) << c.memory;
  }
  EXPECT_STREQ(WinNewPetShow::RigName(1), "sc_xiao");
  EXPECT_STREQ(WinNewPetShow::RigName(2), "sc_zhong");
  EXPECT_STREQ(WinNewPetShow::RigName(6), "sc_da");
  // Sizes without a sound give an empty path, and the window then plays nothing, as the check on
  // the recorded calls below confirms for size 6.
  EXPECT_EQ(WinNewPetShow::GetSoundEffectPath(6), "");
  EXPECT_EQ(WinNewPetShow::GetSoundEffectPath(0), "");

  // The memory size must be set before the window opens, because the stage texture is sized from
  // it.
  engine::DeviceDescription device;
  device.systemMemorySize = 2101;
  engine::SystemInfo::SetDescription(device);
  // Size 6 leads to the large rig, to no sound and to an effect the package lacks. The missing
  // effect must be reported as an error, yet the dissolve still has to finish.
  Kind(3, 6, 101, 0);
  ExpectError("特效 sanjiao_6 未找到！！");
  WinNewPetShow* win = OpenDraw(3, 1);
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(win->rt->width(), 2160);
  EXPECT_EQ(win->rt->name(), WinNewPetShow::kTextureName);
  ASSERT_TRUE(Pump([&] { return win->cameraObj.get() != nullptr; }));
  EXPECT_EQ(win->cameraObj->name(), "sc_da(Clone)");
  for (const auto& c : *calls_) EXPECT_THAT(c, ::testing::Not(HasSubstr("Sound")));
  // Without a cancel callback there is no skip button.
  EXPECT_FALSE(win->skip_btn->activeSelf());
  ASSERT_TRUE(Pump([&] { return win->dissolveDone; }));
  // Steps on past the dissolve, which gives the expected error time to be raised before the test
  // ends.
  StepWithIo(5);
}

TEST_F(NewPetRevealTest, TheModelDissolvesFromTheUnitsStartToItsEndThenTheLightsAndFinalMaterialsCome) {
  // The stage loads the model its unit row names, not the unit's id.
  Config::PetData::GetPetData(1)->pet_model = 501;
  Unit(501)->modelName = "101";
  // The second pass repeats the reveal for the colour variant, so the window is closed at the end
  // of each pass and the call record cleared at the start.
  for (bool heterochrome : {false, true}) {
    SCOPED_TRACE(heterochrome);
    calls_->clear();
    WinNewPetShow* win = OpenDraw(1, 1, heterochrome);
    ASSERT_NE(win, nullptr);
    EXPECT_THAT(*calls_, ::testing::Contains("Sound event:/UI/获得宠物/获得宠物1"));
    // The parts appear once the model is loaded and wears its dissolve materials, so the stage,
    // camera and rig can be read after this wait.
    ASSERT_TRUE(Pump([&] { return !win->dissolveParts.empty(); }));
    EXPECT_EQ(win->cameraObj->name(), "sc_xiao(Clone)");
    EXPECT_THAT(*calls_, ::testing::Contains("ChangePostProcess " + std::string(WinNewPetShow::kProfile)));
    SceneObject* camera = win->role_camera->gameObject();
    EXPECT_EQ(win->role_camera->targetTexture(), win->rt);
    SceneObject* model = camera->Find("mxxz01")->GetChild(0);
    EXPECT_FLOAT_EQ(model->localScale().x, 1.5f);
    EXPECT_FLOAT_EQ(model->localPosition().y, 0.3f);
    ASSERT_EQ(win->dissolveParts.size(), 2u);
    // A part ties a renderer to two materials. The renderer wears the dissolve one while the pet
    // appears and the final one afterwards, which the checks before and after the loop compare.
    const auto& part = win->dissolveParts[0];
    EXPECT_EQ(part.renderer->sharedMaterial(), part.dissolve);
    // The two materials number the colour variants differently: the dissolve material uses 1 and
    // 2, the final one 0 and 3, so a value cannot be carried over from one to the other.
    EXPECT_FLOAT_EQ(part.dissolve->GetFloat("_Kind"), heterochrome ? 2 : 1);
    // The lights stay off while the pet dissolves in and come on with the final materials.
    EXPECT_FALSE(camera->Find("Directional Light")->activeSelf());
    std::vector<float> heights;
    // The cap of 40 frames makes a stuck dissolve fail at the assertion below and not hang the
    // test.
    for (int i = 0; i < 40 && !win->dissolveDone; ++i) {
      heights.push_back(part.dissolve->GetFloat("_Height"));
      Step();
    }
    ASSERT_TRUE(win->dissolveDone);
    // Sampled from the first frame after the start (0.2): one frame's step on.
    EXPECT_GE(heights.front(), 0.2f);
    EXPECT_LT(heights.front(), 0.23f);
    // Accepts equal neighbours, so the rule is that the height does not fall from one frame to the
    // next.
    EXPECT_TRUE(std::is_sorted(heights.begin(), heights.end()));
    EXPECT_GT(heights.back(), 0.75f);
    // Each sample is taken before its step, so the last one belongs to the frame before the
    // dissolve finished: close to the end value 0.8, but not necessarily equal to it.
    EXPECT_LE(heights.back(), 0.8f);
    EXPECT_EQ(part.renderer->sharedMaterial(), part.finalMaterial);
    EXPECT_FLOAT_EQ(part.finalMaterial->GetFloat("_Kind"), heterochrome ? 3 : 0);
    EXPECT_TRUE(camera->Find("Directional Light")->activeSelf());
    EXPECT_TRUE(camera->Find("Directional Light (1)")->activeSelf());
    auto* rig = camera->parent()->GetComponent<engine::Animator>();
    EXPECT_EQ(rig->GetInteger("aniState"), 1);
    // The stage replaced the post-processing profile on opening, so it has to hand it back once
    // the dissolve is over.
    EXPECT_THAT(*calls_, ::testing::Contains("RecoverPostProcess"));
    // The effect is loaded on its own and may arrive after the dissolve has ended, hence the wait.
    ASSERT_TRUE(Pump([&] { return camera->Find("sanjiao")->childCount() == 1; }));
    win->OnSure();
    StepSeconds(1.0);
    StepWithIo(3);
    EXPECT_EQ(Reveal(), nullptr);
  }
}

TEST_F(NewPetRevealTest, GuideThirtySevenStartsForAHighGradeOnlyForAPlayerWithoutItAndNeverInReview) {
  struct Case {
    int quality;
    bool done, review, starts;
  };
  // The first case meets all three conditions, and each of the others breaks just one: the grade
  // is 3, the guide is already done, or review mode is on.
  for (const Case& c : {Case{4, false, false, true}, Case{3, false, false, false}, Case{4, true, false, false},
                        Case{4, false, true, false}}) {
    // Packs the case into one number for the failure message: 410 is grade 4 with the guide done,
    // 401 is grade 4 in review.
    SCOPED_TRACE(c.quality * 100 + c.done * 10 + c.review);
    calls_->clear();
    Model::User::Me->CompleteGuidesList = c.done ? std::vector<int32_t>{37} : std::vector<int32_t>{};
    SDKInterface::SetBanShuReview(c.review);
    WinNewPetShow* win = OpenDraw(1, c.quality);
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(Count("StartGuide 37"), c.starts ? 1 : 0);
    // The review switch is static and outlives the window and the test, so it is put back to off.
    SDKInterface::SetBanShuReview(false);
    manager().CloseWindow(win);
    StepWithIo(3);
  }
}

// These tests set up evolution chains and grade tables first and then open a draw, since the
// window fills its side panels as it opens. Changing the chains therefore means closing the window
// and opening another.
class RevealPanelsTest : public NewPetRevealTest {
 protected:
  using E = Config::PetEvoData::PetEvoItemData;
  // The cells each column shows (0 for a hidden column).
  static std::vector<int> Columns(WinNewPetShow* win) {
    std::vector<int> kinds;
    for (const auto& column : win->jh_Item_List_trans) {
      int shown = 0;
      // The loop condition tests the column itself, so a hidden column counts 0 even when its
      // cells are active. Hidden cells add nothing, which keeps the template in column 0 out of
      // the count.
      for (int i = 0; column->activeSelf() && i < column->childCount(); ++i) shown += column->GetChild(i)->activeSelf();
      kinds.push_back(shown);
    }
    return kinds;
  }
  void SetUp() override {
    NewPetRevealTest::SetUp();
    // A failed ASSERT in the base SetUp only returns from that method, so the failure is checked
    // here before the tables are touched.
    if (HasFatalFailure()) return;
    auto& k = Constants();
    k.pet_score = {0, 100, 200, 300, 400};
    // The names have one entry more than the colours: index 0 is the "no grade" mark, so grade 1
    // is "C" and takes the first colour, aaaaaa.
    k.pet_score2name = {"-", "C", "B", "A", "S", "SS"};
    k.pet_stage = {"aaaaaa", "bbbbbb", "cccccc", "dddddd", "eeeeee"};
    k.team_role = {"none", "attacker"};
    for (int32_t kind : {3, 4, 5, 6}) Kind(kind, kind - 1, 101, 501);
  }
};

TEST_F(RevealPanelsTest, SingleFormStagesFillColumnsInOrderAndBranchFormsStackInOneColumn) {
  Chains({{E{1, false, 0}, E{2, false, 0}, E{3, false, 0}}});
  WinNewPetShow* win = OpenDraw(2, 0);
  ASSERT_NE(win, nullptr);
  // Every copy is shown; the template cell stays in column 0, hidden.
  EXPECT_EQ(Columns(win), (std::vector<int>{1, 1, 1, 0, 0}));
  EXPECT_FALSE(win->jh_Item_clone->activeSelf());
  // Column 0 thus has two children, the hidden template and one shown copy, which Columns() counts
  // as 1.
  EXPECT_EQ(win->jh_Item_List_trans[0]->GetChild(0), win->jh_Item_clone.get());
  std::vector<bool> arrows;
  for (const auto& a : win->jh_Item_jt_trans) arrows.push_back(a->activeSelf());
  // An arrow stands between two neighbouring columns, so three filled columns show two arrows.
  EXPECT_THAT(arrows, ElementsAre(true, true, false, false));
  // Kind 2 was drawn, and its cell is the one in column 1. Child 0 is the right index there, as
  // the template sits in column 0 only.
  SceneObject* shown = win->jh_Item_List_trans[1]->GetChild(0);
  EXPECT_TRUE(shown->Find("choose")->activeSelf());
  EXPECT_FALSE(shown->Find("hui_bg")->activeSelf());
  EXPECT_FALSE(win->jh_Item_List_trans[2]->GetChild(0)->Find("choose")->activeSelf());
  manager().CloseWindow(win);
  StepWithIo(3);

  // Two main-line stages, then a stage on branch lines 1 and 2: both in
  // column 2, stacked; the next branch stage in column 3.
  Chains({{E{1, false, 0}}, {E{2, false, 0}}, {E{3, false, 1}, E{4, false, 2}}, {E{5, false, 1}, E{6, false, 2}}});
  win = OpenDraw(1, 0);
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(Columns(win), (std::vector<int>{1, 1, 2, 2, 0}));
  EXPECT_EQ(win->name_text->GetComponent<engine::Text>()->text(), "");  // items carry no name here
  EXPECT_EQ(win->info_text->GetComponent<engine::Text>()->text(), "about 1");
  EXPECT_EQ(win->dw_text->GetComponent<engine::Text>()->text(), "attacker");
}

TEST_F(RevealPanelsTest, QualityMarksThePointerAndTheEnlargedGradeFollowTheGrade) {
  Chains({{E{1, false, 0}}, {E{2, false, 0}}});
  for (int quality : {0, 4}) {
    SCOPED_TRACE(quality);
    WinNewPetShow* win = OpenDraw(1, quality);
    ASSERT_NE(win, nullptr);
    // Exactly one of the seven marks is on, the one whose index equals the grade; grade 0 has a
    // mark too.
    for (int k = 0; k < 7; ++k) EXPECT_EQ(win->quality_trans[static_cast<size_t>(k)]->activeSelf(), k == quality) << k;
    EXPECT_EQ(win->quality_tx->activeSelf(), quality > 3);
    ASSERT_EQ(win->zz_trans.size(), 5u);
    for (int k = 0; k < 5; ++k) {
      auto* label = win->zz_trans[static_cast<size_t>(k)]->GetComponent<engine::Text>();
      // Labels start at grade 1, so grade 4 enlarges index 3. For grade 0 the index would be -1,
      // and no label is enlarged.
      EXPECT_EQ(label->fontSize() == 24, k == quality - 1) << k;
    }
    EXPECT_EQ(win->zz_trans[0]->GetComponent<engine::Text>()->text(), "<color=#aaaaaa>C</color>");
    // The row shows the five labels with an arrow between two; both templates are hidden.
    EXPECT_FALSE(win->zz_item_clone->activeSelf());
    EXPECT_FALSE(win->zz_item_jt_clone->activeSelf());
    std::vector<std::string> row;
    // Reads the row in child order, skips hidden children and tells a label from an arrow by
    // whether its name starts with "zz".
    for (int i = 0; i < win->zz_item_list->childCount(); ++i)
      if (SceneObject* c = win->zz_item_list->GetChild(i); c->activeSelf())
        row.push_back(c->name().rfind("zz", 0) == 0 ? "label" : "arrow");
    EXPECT_THAT(row, ElementsAre("label", "arrow", "label", "arrow", "label", "arrow", "label", "arrow", "label"));
    // Grade 0 has no label to point at, so the pointer is hidden. For grade 4 it must stand at the
    // x of label index 3.
    EXPECT_EQ(win->zz_score_jt_tran->activeSelf(), quality >= 1);
    if (quality == 4) { EXPECT_FLOAT_EQ(win->zz_score_jt_tran->position().x, win->zz_trans[3]->position().x); }
    manager().CloseWindow(win);
    StepWithIo(3);
  }
}

TEST_F(RevealPanelsTest, ColumnsBendAlongTheCurveByTheirHeightInTheList) {
  // Five forms fill all five columns, so the bend is checked along the whole list.
  Chains({{E{1, false, 0}}, {E{2, false, 0}}, {E{3, false, 0}}, {E{4, false, 0}}, {E{5, false, 0}}});
  WinNewPetShow* win = OpenDraw(1, 0);
  ASSERT_NE(win, nullptr);
  const float h = win->left_list->GetComponent<engine::RectTransform>()->rect().height;
  // The curve's ends give -35, its middle +45.
  EXPECT_FLOAT_EQ(win->PositionCurve.Evaluate(0) * 80 - 35, -35);
  // The offset is the curve value times 80 minus 35: a value of 0 gives -35 and a value of 1 gives
  // 45.
  EXPECT_FLOAT_EQ(win->PositionCurve.Evaluate(0.5f) * 80 - 35, 45);
  for (const auto& column : win->jh_Item_List_trans) {
    auto* r = column->GetComponent<engine::RectTransform>();
    // The anchored y can be negative, so its size is taken and divided by the list height. A
    // column halfway down has t = 0.5 and moves to x = 45.
    const float t = std::clamp(std::fabs(r->anchoredPosition().y) / h, 0.0f, 1.0f);
    // The layout places every column at x 0 before the bend.
    EXPECT_NEAR(r->anchoredPosition().x, win->PositionCurve.Evaluate(t) * 80 - 35, 1e-3) << column->name();
  }
}

TEST_F(NewPetRevealTest, TheCongratulationWindowForNoPetIsEmptyAndItsButtonsWork) {
  auto info = manager().CreateWindow("pet_ui", "pet_reward", "WinPetReward");
  Model::Pet empty;
  // The parameter is a pointer to a local pet, so the pet has to live as long as the window may
  // read it.
  info->SetParam(std::any(&empty));
  info->Open();
  ASSERT_TRUE(StepUntil([&] { return manager().GetWindow<WinPetReward>() != nullptr; }));
  StepWithIo(2);
  auto* win = manager().GetWindow<WinPetReward>();
  EXPECT_EQ(LabelOf(win->petName.get()), "");
  EXPECT_EQ(win->ModelCamera->childCount(), 0u);
  // Clears earlier tips, so that the list checked below holds only what the share button raises.
  manager().CloseAllTips();
  win->OnClick(static_cast<int>(WinPetReward::Btn_type::ShareBtn));
  EXPECT_THAT(TipTexts(), ElementsAre(HasSubstr("-300396")));
  win->OnClick(static_cast<int>(WinPetReward::Btn_type::ConfirmBtn));
  StepWithIo(3);
  EXPECT_EQ(manager().GetWindow<WinPetReward>(), nullptr);

  // This pet is built by hand and handed over directly: the name comes from its ProtoId 2 and the
  // power label from its Power.
  Model::Pet pet;
  pet.Id = 5;
  pet.ProtoId = 2;
  pet.Power = 1234;
  auto again = manager().CreateWindow("pet_ui", "pet_reward", "WinPetReward");
  again->SetParam(std::any(&pet));
  again->Open();
  ASSERT_TRUE(StepUntil([&] { return manager().GetWindow<WinPetReward>() != nullptr; }));
  win = manager().GetWindow<WinPetReward>();
  StepWithIo(10);
  EXPECT_THAT(LabelOf(win->petName.get()), HasSubstr("<color=#FCD22A>kind2</color>"));
  EXPECT_EQ(LabelOf(win->SuperpowersText.get()), "1234");
  EXPECT_TRUE(win->attributeLists->GetChild(3)->activeSelf());
  EXPECT_TRUE(win->attributeLists->GetChild(0)->activeSelf());
  // The model is loaded after the labels are filled, so it is waited for separately; the empty pet
  // above left this parent without children.
  ASSERT_TRUE(Pump([&] { return win->ModelCamera->childCount() == 1; }));
  EXPECT_EQ(win->ModelCamera->GetChild(0)->name(), "modelrole");
}

}  // namespace
