// The NPC function menu: which buttons show, where the menu stands and when
// it hides, that a covering window's cover lies over it, what its buttons
// do, and the world map's NPC rows.
#include <gtest/gtest.h>

#include <set>

#include "NpcTalkFixture.h"
#include "actors/FirstControl.h"
#include "actors/ThirdCamera.h"
#include "boot/sdk/SDKInterface.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/WorldToCanvas.h"
#include "home/WinNPCInforSingle.h"
#include "model/Camp.h"
#include "model/Family.h"
#include "tables/CampTables.h"
#include "tables/ConstantTables.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/tips/Dialog.h"
#include "world/WinWorldMap.h"

namespace npctest {
namespace {

// Drives the NPC function menu in a running client: a test places an NPC, OpenMenuAt brings the
// player to it, and the menu is then read or clicked directly. Results are taken from the active
// children of enterTran, from the object under a screen point, or from the windows, tips and
// requests that follow a click. Menu data comes from state that outlives a single step, such as
// Model::User::Me, the config tables and NpcEnterMenu::ishide, so tests set it before refreshing
// the menu. The world map test stands apart and calls the row hook on a hand-built cell.
class NpcMenuTest : public NpcTalkTest {
 protected:
  // Walks up to `npc` and waits for its menu.
  ::testing::AssertionResult OpenMenuAt(NPC* npc) {
    // Stops one unit short of the NPC on x, so the distance stays the same wherever the NPC was
    // placed.
    Stand(npc->position().x - 1);
    // The menu can exist before its enterTran is set, or still serve another NPC, so all three
    // conditions must hold before a test may touch it.
    if (!Pump([&] { return Menu() && Menu()->enterTran && Menu()->npc.get() == npc; }))
      return ::testing::AssertionFailure() << "no menu";
    Step();
    return ::testing::AssertionSuccess();
  }
  // Names of the direct children whose own active flag is set. Because activeSelf ignores parents,
  // a button counts even while enterTran itself is hidden. The menu must already be open, as
  // Menu() is dereferenced unchecked.
  static std::set<std::string> Shown() {
    std::set<std::string> names;
    engine::SceneObject* group = Menu()->enterTran.get();
    for (int i = 0; i < group->childCount(); ++i)
      if (group->GetChild(i)->activeSelf()) names.insert(group->GetChild(i)->name());
    return names;
  }
  // Puts a level limit on one entry, keyed by the same number as the NPC's function code. The
  // table is static, so a caller has to clear it afterwards.
  static void Unlock(int32_t entry, int32_t level) {
    auto row = std::make_shared<Config::UnlockPreviewData>();
    row->type = entry;
    row->unlock_limt = level;
    Config::UnlockPreviewData::UnlockPreviewDataConfigs.Set(entry, row);
  }
};

// One NPC and one open menu serve all the cases; each case rewrites every input the buttons depend
// on, then rebuilds them.
TEST_F(NpcMenuTest, TheButtonsFollowTheFunctionsTasksLevelCampFamilyAndReview) {
  NPC* npc = Push(80, *Row(80, {7}, 10), 3);
  ASSERT_TRUE(OpenMenuAt(npc));
  Unlock(19, 10);  // running
  Unlock(5, 3);    // arena
  auto campRow = std::make_shared<Config::CampBaseData>();
  // Camp 2 lists this NPC as its shop keeper. That is why code 20 gives "prestige" for a player of
  // camp 2, while code 21 with the same camp gives nothing.
  campRow->Shop_npcid = Config::Array<int32_t>{static_cast<int32_t>(npc->id)};
  Config::CampBaseData::CampBaseDataConfigDic.Set(2, campRow);
  using T = NPC::NpcShopType;
  struct Case {
    const char* what;
    std::vector<int32_t> codes;
    bool task = false;
    int32_t camp = -1;  // -1: no camp data
    int64_t family = 0;
    bool review = false;
    std::set<std::string> shown;
  };
  // Codes without a matching button leave no trace: {22, 23} yields only "transport". Codes 5 and
  // 27 appear twice to show that the review flag alone removes both gacha buttons.
  const std::vector<Case> cases = {
      {"tasks only", {}, true, -1, 0, false, {"talk"}},
      {"neither", {}, false, -1, 0, false, {}},
      {"shop and a battle code", {7, 150}, false, -1, 0, false, {"shop", "battle"}},
      {"level locks", {static_cast<int32_t>(T::running), static_cast<int32_t>(T::arena)}, false, -1, 0, false, {"arena"}},
      {"camp store without camp", {20}, false, -1, 0, false, {}},
      {"camp store listed", {20}, false, 2, 0, false, {"prestige"}},
      {"camp store not listed", {21}, false, 2, 0, false, {}},
      {"family without family", {25}, false, -1, 0, false, {}},
      {"family", {25}, false, -1, 9, false, {"FamilyTask"}},
      {"gacha in review", {5, 27}, false, -1, 0, true, {}},
      {"gacha", {5, 27}, false, -1, 0, false, {"Gashapon", "PersonalChallengeClub"}},
      {"transfer and transport", {22, 23}, false, -1, 0, false, {"transport"}},
  };
  // Level 5 lies between the two limits set above: running needs 10 and stays hidden, arena needs
  // 3 and shows.
  Model::User::Me->SetLv(5);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    npc->shop_type.clear();
    for (int32_t code : c.codes) npc->shop_type.push_back(static_cast<T>(code));
    npc->TaskPlugin->taskList.clear();
    if (c.task) npc->TaskPlugin->taskList[1] = MakeTask(1, Model::Task::任务可接受);
    // Cleared first so that a case with camp -1 does not inherit the camp of the case before it;
    // "family without family" follows one with camp 2.
    Model::User::Me->m_CampData = nullptr;
    if (c.camp >= 0) {
      Model::User::Me->m_CampData = std::make_shared<Model::UserCampData>(Pb::UserCampData());
      Model::User::Me->m_CampData->Campid = c.camp;
    }
    // The family tab always exists here; a FamilyID of 0 is what stands for having no family.
    Model::User::Me->m_FamilyData = std::make_shared<Model::FamilyTab>();
    Model::User::Me->m_FamilyData->FamilyID = c.family;
    SDKInterface::SetBanShuReview(c.review);
    // The lines above change only data, so the buttons are rebuilt by hand and can be read at
    // once, without a frame in between.
    Menu()->InitNpcEnter();
    EXPECT_EQ(Shown(), c.shown);
  }
  // The review flag and both tables are static and would otherwise carry over into later tests.
  SDKInterface::SetBanShuReview(false);
  npc->TaskPlugin->taskList.clear();
  Config::CampBaseData::CampBaseDataConfigDic.Clear();
  Config::UnlockPreviewData::UnlockPreviewDataConfigs.Clear();
}

TEST_F(NpcMenuTest, TheMenuStandsBesideTheNpcAndHidesBehindTheCameraUnderADialogueAndWhenAsked) {
  NPC* npc = WithBody(Push(81, *Row(81, {7}, 40), 6));
  ASSERT_TRUE(OpenMenuAt(npc));
  ThirdCamera* third = FirstControl::thirdCamera.get();
  ASSERT_NE(third, nullptr);
  engine::SceneObject* camera = third->gameObject();
  ASSERT_NE(camera->GetComponent<engine::Camera>(), nullptr);
  auto* rect = Menu()->enterTran->GetComponent<engine::RectTransform>();
  // Kept so the NPC can return to exactly this spot after being moved behind the camera.
  const engine::Vector3 front = npc->position();
  // In front: at the projected head point plus (120, 0).
  Step();
  ASSERT_TRUE(Menu()->enterTran->activeSelf());
  WindowManager* manager = WindowManager::Instance().get();
  engine::Vector2 expected;
  // The head point is 2 * 1 * 0.7 = 1.4 units above the NPC's position.
  const engine::Vector3 head = npc->position() + engine::Vector3{0, 2 * 1 * 0.7f, 0};
  // Repeats the projection from the world camera to the canvas rect independently, giving the
  // anchored position to compare with. The menu should sit 120 to the right of it at the same
  // height, within half a unit.
  ASSERT_TRUE(engine::WorldToCanvasPoint(camera->GetComponent<engine::Camera>(), head, manager->UICamera.get(),
                                         manager->_Canvas->gameObject()->GetComponent<engine::RectTransform>(),
                                         &expected));
  EXPECT_NEAR(rect->anchoredPosition().x, expected.x + 120, 0.5f);
  EXPECT_NEAR(rect->anchoredPosition().y, expected.y, 0.5f);

  // Behind the camera it hides; back in front it shows on the next frame.
  const engine::Vector3 forward = camera->rotation() * engine::Vector3::forward();
  // Three units against the view direction from the camera, so the NPC's depth is -3 and it cannot
  // be in view.
  npc->SetPositionNow(camera->position() - forward * 3);
  Step();
  EXPECT_FALSE(Menu()->enterTran->activeSelf());
  npc->SetPositionNow(front);
  Step();
  EXPECT_TRUE(Menu()->enterTran->activeSelf());

  // Asked to hide, and under an open dialogue.
  NpcEnterMenu::ishide = true;
  Step();
  EXPECT_FALSE(Menu()->enterTran->activeSelf());
  // The flag is static and stays set until someone clears it; left on, it would keep the menu
  // hidden in the checks below.
  NpcEnterMenu::ishide = false;
  Step();
  EXPECT_TRUE(Menu()->enterTran->activeSelf());
  WindowManager::Instance()
      ->CreateWindow(BundlePath::commonui, MainWinFile::npcDialog, "WinNpcDialog")
      ->SetShowCoverBack(false)
      .SetParam(std::any(std::vector<std::any>{int32_t{0}, std::string("-"), int32_t{-3}}))
      .Open();
  ASSERT_TRUE(Pump([] { return Dialog() != nullptr; }));
  Step();
  EXPECT_FALSE(Menu()->enterTran->activeSelf());
  Dialog()->Close();
  ASSERT_TRUE(Pump([] { return Dialog() == nullptr; }));
  Step();
  EXPECT_TRUE(Menu()->enterTran->activeSelf());

  // The NPC it serves is destroyed: the menu closes.
  NPC* other = Push(84, *Row(84, {7}, 1), 60);
  // Points the open menu at a second NPC, although the player still stands by the first, so that
  // destroying the second one is what closes it.
  Menu()->ResetNpcData(other);
  // Has to be announced before the destruction that leads to the error.
  ExpectError("npc已经被删除：");
  engine::DestroyImmediate(other->gameObject());
  ASSERT_TRUE(Pump([&] { return Listed("WinNpcEnter") == nullptr; }));
}

TEST_F(NpcMenuTest, ACoveringWindowsCoverLiesOverTheMenu) {
  NPC* npc = WithBody(Push(84, *Row(84, {7}, 40), 6));
  ASSERT_TRUE(OpenMenuAt(npc));
  Step();
  engine::SceneObject* shop = Menu()->enterTran->FindChild("shop");
  ASSERT_TRUE(shop && shop->activeInHierarchy());
  // Taken once, before the other window opens, so all three hit tests probe the same spot.
  const std::optional<engine::Vector2> point = engine::testing::UiDriver::ScreenPointOf(shop);
  ASSERT_TRUE(point);
  // Establishes that the button takes the finger when nothing covers it; without this, the later
  // hit on the cover would prove little.
  EXPECT_EQ(engine::testing::UiDriver::ObjectAt(*point), shop);
  // A window with the cover opens on the normal layer: the cover lies
  // between it and everything beneath, the menu on the scene layer
  // included, so a finger on the menu's button meets the cover, or the
  // window itself where its own panel lies over that point.
  WindowManager* manager = WindowManager::Instance().get();
  manager->CreateWindow("gamecopy_ui", "DefeatedPop", "WinDefeatedPop")->Open();
  ASSERT_TRUE(Pump([&] { return manager->GetWindow("WinDefeatedPop") != nullptr; }));
  Step();
  // The menu must still be showing here, otherwise the changed hit could come from the menu hiding
  // instead of from the layer order.
  ASSERT_TRUE(shop->activeInHierarchy());
  engine::SceneObject* hit = engine::testing::UiDriver::ObjectAt(*point);
  ASSERT_NE(hit, nullptr);
  EXPECT_TRUE(hit == manager->Mask.get() || hit->IsChildOf(manager->GetWindow("WinDefeatedPop")->gameObject()))
      << hit->name();
  // Closed, the cover goes and the button takes the finger again.
  manager->GetWindow("WinDefeatedPop")->Close();
  Step();
  EXPECT_EQ(engine::testing::UiDriver::ObjectAt(*point), shop);
}

// Clicks are sent by name through OnClick, so a button need not be showing to be exercised.
TEST_F(NpcMenuTest, TheButtonsActByName) {
  NPC* npc = Push(82, *Row(82, {7}, 40), 3);
  ASSERT_TRUE(OpenMenuAt(npc));
  Model::User::Me->SetLv(20);
  struct Case {
    const char* button;
    const char* window;  // the window it opens, or ""
    const char* tip;     // the tip it shows, or ""
    std::function<void()> given;
  };
  // Order matters: the second "running" case only changes RunTaskState on the object the first one
  // created. The claimed state (领取) leads to the task panel, the unclaimed one (未领取) to the
  // dialogue.
  const std::vector<Case> cases = {
      {"shop", "WinShopCenter", "", nullptr},
      {"arena", "WinDuelCenter", "", nullptr},
      {"transfer", "", "-300266", nullptr},
      {"prestige", "", "-300264", [] { Model::User::Me->m_CampData = nullptr; }},
      {"CampExchange", "", "没加入阵营", [] { Model::User::Me->m_CampData = nullptr; }},
      {"running", "WinTaskPanel", "",
       [] {
         Pb::TaskRingState record;
         Model::User::Me->m_TaskRingStateData = std::make_shared<Model::TaskRingState>(record);
         Model::User::Me->m_TaskRingStateData->baseState = std::make_shared<Model::TaskRingBaseState>();
         Model::User::Me->m_TaskRingStateData->baseState->RunTaskState = Model::TaskRingBaseState::领取;
       }},
      {"running", "WinNpcDialog", "",
       [] { Model::User::Me->m_TaskRingStateData->baseState->RunTaskState = Model::TaskRingBaseState::未领取; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    if (c.given) c.given();
    Menu()->OnClick(c.button);
    if (*c.window) {
      ASSERT_TRUE(Pump([&] { return Listed(c.window) != nullptr; }));
      // Being listed does not yet mean the dialogue stands, so its node is read only after
      // Dialog() returns it, and before the shared closing code below.
      if (std::string(c.window) == "WinNpcDialog") {
        ASSERT_TRUE(Pump([] { return Dialog() != nullptr; }));
        Step();
        EXPECT_TRUE(Dialog()->Node("DialogTalk/ShowRunLvl")->activeSelf());
      }
      ASSERT_TRUE(Pump([&] { return Listed(c.window) && Listed(c.window)->Win(); }));
      Listed(c.window)->Win()->Close();
      // Waits until the entry is gone, so a later case cannot take this window for its own.
      ASSERT_TRUE(Pump([&] { return Listed(c.window) == nullptr; }));
    }
    if (*c.tip) {
      ASSERT_TRUE(Pump([] { return !Tips().empty(); }));
      // Tips given as keys are compared by their localized text; a string with no entry, where
      // GetString returns nothing, is compared as it stands.
      EXPECT_EQ(Tips().back(), Localization::GetString(c.tip).value_or(c.tip));
      // Emptied so that the next case's wait for a tip is not met by this one: "transfer",
      // "prestige" and "CampExchange" run back to back.
      WindowManager::Instance()->_winTips.clear();
    }
  }
  // The security round 0 starts the round.
  Model::User::Me->m_TaskSecurityStateData = nullptr;
  // With no security state stored, the click counts as round 0 and must send exactly the start
  // request.
  Menu()->OnClick("security");
  EXPECT_TRUE(WaitRequests<Pb::Task_StartSecurityTask>(PbID::Message::TaskStartSecurityTask, 1));
}

TEST_F(NpcMenuTest, AWorldMapRowNamesItsNpcAndClosesTheMap) {
  auto row = Row(83, {});
  row->npc_name = "Keeper";
  engine::SceneObject* cell = engine::SceneObject::Create("Row");
  engine::SceneObject::Create("Text", cell)->AddComponent<engine::Text>();
  // The inner Create makes "ON" under the cell and the outer one puts a second "Text" below it,
  // giving the paths "Text" and "ON/Text" that the row fills.
  engine::SceneObject::Create("Text", engine::SceneObject::Create("ON", cell))->AddComponent<engine::Text>();
  ASSERT_TRUE(WorldMapHooks::initNpcRow);
  WorldMapHooks::initNpcRow(cell, row);
  // The test never adds this component, so finding it shows that the hook attached it.
  auto* single = cell->GetComponent<WinNPCInforSingle>();
  ASSERT_NE(single, nullptr);
  EXPECT_EQ(single->MyNPCData(), row);
  EXPECT_EQ(cell->Find("Text")->GetComponent<engine::Text>()->text(), "Keeper");
  EXPECT_EQ(cell->Find("ON/Text")->GetComponent<engine::Text>()->text(), "Keeper");
  // The cell was created without a parent, so the test removes it itself.
  engine::DestroyImmediate(cell);
}

}  // namespace
}  // namespace npctest
