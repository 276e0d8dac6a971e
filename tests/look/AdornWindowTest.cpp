// The adornment window on the sample package's adornments, on a map with
// the own player: the page it opens on, the list of the player's sex,
// wearing through the server's notice, prices, the footprint stage, and the
// world view and camera it takes and gives back.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "FashionCenterFixture.h"
#include "actors/CharacterManager.h"
#include "actors/FirstControl.h"
#include "actors/Player.h"
#include "actors/ThirdCamera.h"
#include "engine/anim/Animator.h"
#include "look/AdornItem.h"
#include "look/WinChangeAdorn.h"
#include "model/DecorateData.h"
#include "protocol/common/appearance.pb.h"
#include "protocol/shop/NDCShop.h"
#include "support/WindowProbes.h"
#include "tables/ShopTables.h"
#include "ui/windows/WindowFiles.h"

namespace looktest {
namespace {

// Drives the adornment window through a running client stack and a fake game server, then reads
// the result back from cells, labels, the preview model and the camera. SetUp gives the player a
// small stock of owned and worn adornments, and a test may change that stock before it calls
// OpenAdorn. From there a test taps or drags, pumps frames until the window or server has
// answered, and compares. The server's record of requests and the fixture's clock are shared
// state, so a test clears or sets them before the step it measures.
constexpr int32_t kStarFrame = 8001, kWaveFrame = 8002, kPetalFrame = 8003;  // sexes 3, 1, 2
// The tests find kPaws on the page of kind 2, and kCloud and kWood on the page of kind 3. SetUp
// makes kWood owned and leaves kCloud unowned, which gives kind 3 one cell to wear and one to buy.
constexpr int32_t kPaws = 8101, kCloud = 8201, kWood = 8202, kTrainerIcon = 8005, kSeaIcon = 8006;
constexpr uint32_t kAdorn = 120001;

class AdornWindowTest : public FashionCenterFixture {
 protected:
  void SetUp() override {
    FashionCenterFixture::SetUp();
    // A fatal assertion in the base SetUp only returns from that function, so without this check
    // the lines below would go on to use a player that may not exist.
    if (HasFatalFailure()) return;
    Config::ConfigManager::Load<Config::DecorateItem>(false);
    auto data = std::make_shared<Model::DecorateData>();
    for (int32_t id : {kStarFrame, kWood, kTrainerIcon}) {
      Model::Decorate owned;
      owned.id = id;
      data->decorates.Set(id, owned);
    }
    // Keys are adornment kinds, values the id worn, and 0 means nothing is worn. Kinds 2 and 3
    // start empty, so their pages must choose a cell by themselves.
    data->equipDecorates.Set(1, kStarFrame);
    data->equipDecorates.Set(2, 0);
    data->equipDecorates.Set(3, 0);
    data->equipDecorates.Set(5, kTrainerIcon);
    Model::User::Me->m_DecorateData = data;
  }
  // A param is an index counted from zero, wrapped in a vector; with none, SetParam is not called
  // at all. Returns null when the window never appears, so callers assert on the result before
  // using it.
  WinChangeAdorn* OpenAdorn(std::any param = {}) {
    auto info = manager().CreateWindow(BundlePath::userinfo_ui, MainWinFile::AdornCenter, "WinChangeAdorn");
    if (param.has_value()) info->SetParam(std::move(param));
    info->SetShowCoverBack(false).Open();
    WinChangeAdorn* win = nullptr;
    // Open once started: its cells are made at start.
    Pump([&] { return (win = WinChangeAdorn::Open()) != nullptr && !win->Cells().empty(); });
    return win;
  }
  // Hides the fixture's CellOf for the fashion centre. Unlike that one it also finds inactive
  // cells, so a cell of another page is still returned; null means the window made no cell for the
  // id.
  static AdornItem* CellOf(WinChangeAdorn* win, int32_t id) {
    for (AdornItem* cell : win->Cells())
      if (cell->DecorateId() == id) return cell;
    return nullptr;
  }
  // The placeholder text turns a missing cell into a readable mismatch instead of a null
  // dereference.
  static std::string WearOf(AdornItem* cell) { return cell ? TextAt(cell->gameObject(), "Wear") : "<no cell>"; }
  // Holds what the server has recorded since the last ClearReceived, in decoded form.
  std::vector<Pb::Decorate_Equip> AdornsSent() const {
    return server_->ReceivedAs<Pb::Decorate_Equip>(ClientType::Game, kAdorn);
  }
};

TEST_F(AdornWindowTest, OpensOnTheAskedPageClampedToTheFive) {
  struct Case {
    std::any param;
    int32_t kind;
  };
  // Kind is the index plus one, held within 1 to 5: index 2 gives kind 3, 9 would give 10 and is
  // cut to 5, -1 would give 0 and is raised to 1.
  const Case cases[] = {{std::any{}, 1}, {std::vector<std::any>{2}, 3}, {std::vector<std::any>{9}, 5}, {std::vector<std::any>{-1}, 1}};
  for (const Case& c : cases) {
    WinChangeAdorn* win = OpenAdorn(c.param);
    ASSERT_NE(win, nullptr);
    StepFrames(3);
    EXPECT_EQ(win->AdornKind(), c.kind);
    // Cells of the other kinds exist too but are inactive; the id printed on failure tells which
    // cell was wrong.
    for (AdornItem* cell : win->Cells()) EXPECT_EQ(cell->gameObject()->activeSelf(), cell->Kind() == c.kind) << cell->DecorateId();
    // The window must be gone before the next case, or OpenAdorn could find the earlier one still
    // on its old page.
    manager().CloseAllWindow();
    StepFrames(3);
  }
}

TEST_F(AdornWindowTest, AMalePlayerSeesTheRowsOfHisSexAndOfBoth) {
  WinChangeAdorn* win = OpenAdorn();
  ASSERT_NE(win, nullptr);
  std::vector<int32_t> expected, shown;
  // Sex 1 is the player's own and 3 fits both. Comparing whole vectors also fixes the order: cells
  // follow the table's iteration order.
  for (const auto& [id, row] : Config::DecorateItem::DecorateItemDic)
    if (row->sex == 1 || row->sex == 3) expected.push_back(id);
  for (AdornItem* cell : win->Cells()) shown.push_back(cell->DecorateId());
  EXPECT_EQ(shown, expected);
  // Two known rows anchor the comparison above, which would also pass if both lists were empty.
  EXPECT_NE(CellOf(win, kWaveFrame), nullptr);
  EXPECT_EQ(CellOf(win, kPetalFrame), nullptr);
}

TEST_F(AdornWindowTest, AnOwnedCellIsWornThroughTheServerAndAnUnownedOneShowsItsPrice) {
  WinChangeAdorn* win = OpenAdorn(std::vector<std::any>{2});
  ASSERT_NE(win, nullptr);
  StepFrames(3);
  // Nothing of the kind worn: its first cell is chosen and previewed.
  ASSERT_EQ(win->CurrentAdornItem(), CellOf(win, kCloud));
  // This is the label of an unowned cell; the price and the way to get the adornment take turns in
  // the detail pane, so one is empty or hidden while the other shows.
  EXPECT_EQ(WearOf(CellOf(win, kCloud)), Words("-300146"));
  engine::SceneObject* detail = win->gameObject()->Find("Bg/Bottom/AdornDetail");
  EXPECT_TRUE(ActiveAt(detail, "Price"));
  EXPECT_EQ(TextAt(detail, "Price/Text"), Localization::StrFormat("-300192", 99));
  EXPECT_EQ(TextAt(detail, "Getway"), "");
  // Drops whatever opening the window sent, so the counts below cover taps alone.
  server_->ClearReceived();
  ASSERT_NE(CellOf(win, kWood), nullptr);
  // The cell's own tap (kind Other), then the empty listener that gives the
  // tap a common button's sound.
  EXPECT_EQ(engine::testing::ClickKinds(CellOf(win, kWood)->gameObject()),
            (std::vector<UIPointerEventTrigger::UIType>{UIPointerEventTrigger::UIType::Other,
                                                        UIPointerEventTrigger::UIType::CommonButton}));
  ASSERT_TRUE(Tap(CellOf(win, kWood)->gameObject()));
  // Right after the tap the cell still reads as owned but not worn. The label changes only once
  // the server's answer has come back, which the pump below waits for.
  EXPECT_EQ(WearOf(CellOf(win, kWood)), Words("-300140"));
  ASSERT_TRUE(Pump([&] { return WearOf(CellOf(win, kWood)) == Words("-300141"); }));
  const auto sent = AdornsSent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].type(), 3);
  EXPECT_EQ(sent[0].id(), kWood);
  EXPECT_FALSE(ActiveAt(detail, "Price"));
  EXPECT_NE(TextAt(detail, "Getway").find(Words("-100341")), std::string::npos);
  // The chosen cell again: nothing sent.
  ASSERT_TRUE(Tap(CellOf(win, kWood)->gameObject()));
  // Gives an unwanted second request time to reach the server before the count is read.
  StepFrames(5);
  EXPECT_EQ(AdornsSent().size(), 1u);
  // The buy button hands the sold one to the buy panel; choosing it sends nothing.
  ASSERT_TRUE(Tap(CellOf(win, kCloud)->gameObject()));
  StepFrames(2);
  EXPECT_EQ(AdornsSent().size(), 1u);
  ASSERT_TRUE(Tap(win->gameObject()->Find("Bg/Bottom/Adorn/Buy")));
  ASSERT_TRUE(Pump([&] { return !BuyPanelStandIn::Decorates().empty(); }));
  EXPECT_EQ(BuyPanelStandIn::Decorates().back().decorateId, kCloud);
  EXPECT_EQ(BuyPanelStandIn::Decorates().back().type, fashionorders::BuyType::Decorate);
}

// A time-limited adornment counts down, and at expiry its text empties and
// it loses "-300140"; the chosen unowned one beside it keeps "-300146".
TEST_F(AdornWindowTest, ATimeLimitedAdornmentLosesItsOwnedLabelAtExpiry) {
  Model::Decorate limited;
  limited.id = kWood;
  limited.isTimeLimit = true;
  limited.expiredTime = static_cast<int64_t>(kNow) + 59;
  // Replaces the permanent entry SetUp stored under the same id, and does so before the window
  // builds its cells.
  Model::User::Me->m_DecorateData->decorates.Set(kWood, limited);
  WinChangeAdorn* win = OpenAdorn(std::vector<std::any>{2});
  ASSERT_NE(win, nullptr);
  StepFrames(3);
  AdornItem* wood = CellOf(win, kWood);
  ASSERT_NE(wood, nullptr);
  EXPECT_EQ(TextAt(wood->gameObject(), "OwnState"), Localization::StrFormat("-300145", 59));
  EXPECT_EQ(WearOf(wood), Words("-300140"));
  EXPECT_TRUE(wood->CountingDown());

  // The server's notice of a change is taken at the expiry, before the
  // count-down's next frame: the count-down still empties the text.
  clock_ = kNow + 59;
  Pb::Decorate_EquipChanged_Notify notice;
  notice.set_type(3);
  notice.set_id(kCloud);
  // Handed straight to the cell, without the server, so that it arrives before the next frame runs
  // the count-down. It names kCloud, not this cell's own adornment.
  wood->gameObject()->SendMessage(NDCShop::kOnRecChangeDecorate.name, std::any(notice));
  StepFrames(3);
  EXPECT_EQ(TextAt(wood->gameObject(), "OwnState"), "");
  EXPECT_EQ(WearOf(wood), "");
  EXPECT_EQ(wood->OwnState(), FashionOwnState::Non);
  EXPECT_FALSE(wood->CountingDown());
  EXPECT_EQ(WearOf(CellOf(win, kCloud)), Words("-300146"));
}

TEST_F(AdornWindowTest, TheFootprintStageHoldsTwoCopiesApart) {
  WinChangeAdorn* win = OpenAdorn(std::vector<std::any>{1});
  ASSERT_NE(win, nullptr);
  ASSERT_TRUE(Pump([&] { return win->CurrentModel() != nullptr; }));
  ASSERT_TRUE(Pump([&] { return win->Footprint(0) && win->Footprint(1); }));
  EXPECT_EQ(win->CurrentAdornItem(), CellOf(win, kPaws));
  engine::SceneObject* first = win->Footprint(0);
  engine::SceneObject* second = win->Footprint(1);
  EXPECT_EQ(first->parent(), win->CurrentModel()->gameObject());
  EXPECT_EQ(second->parent(), win->CurrentModel()->gameObject());
  EXPECT_NEAR(first->localPosition().z - second->localPosition().z, WinChangeAdorn::kFootprintGap, 1e-5);
  // The figure on the stage walks.
  auto* animator = win->CurrentModel()->gameObject()->GetComponentInChildren<engine::Animator>(true);
  ASSERT_NE(animator, nullptr);
  EXPECT_EQ(animator->GetInteger("actionType"), 2);
  EXPECT_FALSE(animator->GetBool("interrupt"));
  // The reference turns false once the object is destroyed, where a plain pointer would dangle.
  engine::Ref<engine::SceneObject> body(win->CurrentModel()->gameObject());
  manager().CloseAllWindow();
  StepFrames(3);
  EXPECT_FALSE(body) << "the stage ends with the window";
}

// A drag to the right across the role image turns the body model to a
// smaller world yaw.
TEST_F(AdornWindowTest, ADragAcrossTheRoleImageTurnsTheBody) {
  WinChangeAdorn* win = OpenAdorn(std::vector<std::any>{1});
  ASSERT_NE(win, nullptr);
  ASSERT_TRUE(Pump([&] { return win->CurrentModel() != nullptr; }));
  std::string path = "Up/UIRoleModel/roleimg";
  engine::SceneObject* node = win->gameObject()->Find("Bg/Bottom/AdornDetail/FootprintDetail");
  // Builds the full path from the root by putting parent names in front, since the drag addresses
  // its target by path.
  for (; node; node = node->parent()) path = node->name() + "/" + path;
  const float before = win->CurrentModel()->gameObject()->eulerAngles().y;
  ui().Drag(path, {0, 0}, {30, 0}, 3);
  const float turned = win->CurrentModel()->gameObject()->eulerAngles().y - before;
  EXPECT_LT(turned, -1.0f);
  // Dragging 30 units turns the body by more than 1 and at most 30 degrees, so no more than one
  // degree per unit.
  EXPECT_GE(turned, -30.0f);
}

TEST_F(AdornWindowTest, TheWorldIsHiddenThenShownAndTheCameraLooksDownAndReturns) {
  ThirdCamera* camera = FirstControl::thirdCamera.get();
  ASSERT_NE(camera, nullptr);
  Player* me = Me();
  ASSERT_NE(me, nullptr);
  StepFor(1.5);  // the follow camera settles behind the player
  const engine::Vector3 before = camera->gameObject()->position();
  WinChangeAdorn* win = OpenAdorn();
  ASSERT_NE(win, nullptr);
  EXPECT_TRUE(win->OthersHidden());
  EXPECT_FALSE(me->gameObject()->activeSelf());
  // Both conditions must hold together: the camera has moved and the characters are shown again,
  // which happens some frames after opening.
  ASSERT_TRUE(Pump([&] { return win->CameraMoved() && !win->OthersHidden(); }));
  EXPECT_TRUE(me->gameObject()->activeSelf());
  EXPECT_NEAR(camera->gameObject()->localEulerAngles().x, 90, 0.01);
  EXPECT_FALSE(camera->IsFollowTarget());
  manager().CloseAllWindow();
  // The camera needs time to travel back, so its position is compared only after this wait.
  StepFor(0.6);
  const engine::Vector3 after = camera->gameObject()->position();
  EXPECT_NEAR(after.x, before.x, 1e-3);
  EXPECT_NEAR(after.y, before.y, 1e-3);
  EXPECT_NEAR(after.z, before.z, 1e-3);
  EXPECT_TRUE(camera->IsFollowTarget());
}

TEST_F(AdornWindowTest, ClosingWithinTwoFramesShowsEveryoneAndLeavesTheCamera) {
  ThirdCamera* camera = FirstControl::thirdCamera.get();
  ASSERT_NE(camera, nullptr);
  Player* me = Me();
  ASSERT_NE(me, nullptr);
  StepFor(1.5);  // the follow camera settles behind the player
  const engine::Vector3 before = camera->gameObject()->position();
  WinChangeAdorn* win = OpenAdorn();
  ASSERT_NE(win, nullptr);
  // Keeps the test on its own case: the close must come before the camera has moved.
  ASSERT_FALSE(win->CameraMoved());
  manager().CloseAllWindow();
  StepFrames(3);
  // Waits well past the frames in which the move would have come, so a late one would show in the
  // position.
  StepFor(0.6);
  EXPECT_TRUE(me->gameObject()->activeSelf());
  const engine::Vector3 after = camera->gameObject()->position();
  EXPECT_NEAR(after.x, before.x, 1e-3);
  EXPECT_NEAR(after.y, before.y, 1e-3);
  EXPECT_NEAR(after.z, before.z, 1e-3);
}

}  // namespace
}  // namespace looktest
