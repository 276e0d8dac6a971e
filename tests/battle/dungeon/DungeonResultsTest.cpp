// The map scene's result handlers and the result pop-ups: the victory
// pop-up's grade, stars and items, the defeat pop-up's growth shortcuts
// behind their unlock levels, the field-battle loss that stops auto-meet,
// failed packets that open nothing, and the sweep results' two groups.

#include "DungeonFixture.h"
#include "model/User.h"
#include "protocol/ids/DungeonIds.h"

#include "actors/Player.h"
#include "fixtures/gameserver/PlayerRecords.h"
#include "model/Pet.h"
#include "boot/sdk/SDKInterface.h"
#include "pets/roster/WinPet.h"
#include "tables/ConstantTables.h"
#include "tables/ItemTables.h"
#include "engine/assets/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/pointer/UIPointerEventTrigger.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"

namespace dungeontest {
namespace {

namespace M = PbID::Message;

class DungeonResultsTest : public DungeonFixture {
 protected:
  void SetUp() override {
    DungeonFixture::SetUp();
    if (HasFatalFailure()) return;
    for (int32_t id : {3001, 3002}) {
      auto row = std::make_shared<Config::PropData>();
      row->prop_id = id;
      row->prop_icon = "7001";
      row->prop_quality = 2;
      Config::PropData::PropConfigDic.Set(id, row);
    }
    ASSERT_NO_FATAL_FAILURE(EnterCopy(9001));
  }
  void TearDown() override {
    SDKInterface::SetBanShuReview(false);
    Config::PropData::PropConfigDic.Clear();
    Config::UnlockPreviewData::UnlockPreviewDataConfigs.Clear();
    DungeonFixture::TearDown();
  }
  template <class W>
  static W* Window() {
    return WindowManager::Instance()->GetWindow<W>();
  }
  template <class W>
  W* WaitWindow() {
    Pump([] { return Window<W>() != nullptr && Window<W>()->gameObject()->Find("Mask") != nullptr; }, 300);
    Pump([] { return Window<W>() != nullptr; }, 300);
    Step();
    return Window<W>();
  }
  void Finished(bool win, int32_t star, std::vector<std::pair<int32_t, int64_t>> items, uint32_t errcode = 0) {
    Pb::Fb_Finished_Notify notice;
    notice.set_iswin(win);
    notice.set_star(star);
    fixtures::DungeonScript::AddItems(notice.mutable_items(), items);
    ASSERT_TRUE(dungeon_->Send(M::FbFinished, notice, errcode));
  }
  static bool Shown(engine::SceneObject* root, const std::string& path) {
    engine::SceneObject* node = root->Find(path);
    return node && node->activeSelf();
  }
  static void Unlock(int32_t type, int32_t level) {
    auto row = std::make_shared<Config::UnlockPreviewData>();
    row->type = type;
    row->unlock_limt = level;
    Config::UnlockPreviewData::UnlockPreviewDataConfigs.Set(type, row);
  }
};

TEST_F(DungeonResultsTest, TheVictoryPopUpGradesByStarsAndListsOnlyKnownItems) {
  struct Case {
    int32_t star;
    std::vector<std::pair<int32_t, int64_t>> items;
    const char* grade;  // the one grade shown, or none
    std::vector<bool> stars;
    std::vector<std::string> cells;
  };
  const Case cases[] = {
      {0, {{3001, 2}}, nullptr, {false, false, false}, {"3001"}},
      {3, {{3001, 2}, {4040, 1}, {3002, 7}}, "3", {true, true, true}, {"3001", "3002"}},
      {2, {}, "2", {true, true, false}, {}},
  };
  for (const Case& c : cases) {
    if (auto* open = Window<WinCopyVictoryPop>()) open->Close();
    ASSERT_TRUE(Pump([] { return Window<WinCopyVictoryPop>() == nullptr; }));
    ASSERT_NO_FATAL_FAILURE(Finished(true, c.star, c.items));
    auto* pop = WaitWindow<WinCopyVictoryPop>();
    ASSERT_NE(pop, nullptr) << c.star;
    engine::SceneObject* bg = pop->BG.get();
    ASSERT_NE(bg, nullptr);
    for (const char* grade : {"1", "2", "3"})
      EXPECT_EQ(Shown(bg, std::string("Evaluate/") + grade), c.grade && std::string(c.grade) == grade) << c.star;
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(Shown(bg, "Stars/" + std::to_string(n) + "/true"), c.stars[n - 1]);
    EXPECT_EQ(pop->RewardSummary->activeSelf(), !c.items.empty());
    std::vector<std::string> cells;
    engine::SceneObject* content = pop->Content.get();
    for (int i = 0; i < content->childCount(); ++i)
      if (content->GetChild(i)->activeSelf()) cells.push_back(content->GetChild(i)->name());
    EXPECT_EQ(cells, c.cells);
  }
  // Exit asks to leave and keeps the pop-up; Continue closes it.
  Click(Window<WinCopyVictoryPop>()->ExitCopy.get());
  ASSERT_TRUE(Pump([&] { return SentCount(M::FbExit) == 1; }));
  Click(Window<WinCopyVictoryPop>()->continueGame.get());
  EXPECT_TRUE(Pump([] { return Window<WinCopyVictoryPop>() == nullptr; }));
}

// A reward whose icon is not in its bundle logs the missing picture with
// the item's name; its cell still shows with its count.
TEST_F(DungeonResultsTest, AVictoryRewardWithoutItsIconLogsTheMissingPictureAndStillShows) {
  Config::PropData::GetItem(3002)->prop_icon = "no_such_icon";
  Config::PropData::GetItem(3002)->Setprop_name("Lost Stone");
  ExpectError("创建图片模板出错,prop_icon不存在Name:Lost Stone");
  ASSERT_NO_FATAL_FAILURE(Finished(true, 1, {{3002, 5}}));
  auto* pop = WaitWindow<WinCopyVictoryPop>();
  ASSERT_NE(pop, nullptr);
  engine::SceneObject* cell = pop->Content->Find("3002");
  ASSERT_NE(cell, nullptr);
  Pump([] { return false; }, 10);
  EXPECT_TRUE(cell->activeSelf());
  EXPECT_EQ(cell->Find("Icon")->GetComponent<engine::Image>()->sprite(), nullptr);
  EXPECT_EQ(cell->Find("num")->GetComponent<engine::Text>()->text(), "5");
}

// A lost run opens nothing. The scene's reward handlers do not look at the
// error code: the dungeon controller tips it, and the body is acted on as
// any other.
TEST_F(DungeonResultsTest, ALostRunOpensNothingAndAnErrorCodeIsTippedAndTheBodyActedOn) {
  ASSERT_NO_FATAL_FAILURE(Finished(false, 0, {{3001, 1}}));
  Settle();
  EXPECT_EQ(Window<WinCopyVictoryPop>(), nullptr);
  EXPECT_EQ(Window<WinDefeatedPop>(), nullptr);

  // A field battle lost, with an error code: the tip, the defeat pop-up and
  // auto-meet off.
  Player* me = CharacterManager::Singleton().myCharacter.get();
  me->SetIsAutoMeetMonster(true);
  Pb::FieldBattle_Finished_Notify field;
  ASSERT_TRUE(dungeon_->Send(M::FieldBattleFinished, field, 300202));
  ASSERT_TRUE(Pump([] { return LastTip() == "300202"; }));
  EXPECT_NE(WaitWindow<WinDefeatedPop>(), nullptr);
  EXPECT_FALSE(me->IsAutoMeetMonster());

  // A won run with an error code: the tip and the victory pop-up.
  ASSERT_NO_FATAL_FAILURE(Finished(true, 3, {{3001, 1}}, 300200));
  ASSERT_TRUE(Pump([] { return LastTip() == "300200"; }));
  EXPECT_NE(WaitWindow<WinCopyVictoryPop>(), nullptr);
}

// The pet window the HUD opens, on the page of the shortcut.
class DefeatShortcutsTest : public DungeonResultsTest {
 protected:
  void RegisterTypes() override {
    DungeonResultsTest::RegisterTypes();
    WinPet::Register();
  }
};

TEST_F(DefeatShortcutsTest, DefeatShortcutsTipBelowTheirLevelAndOpenThePetWindowOtherwise) {
  Unlock(WinPet::kLockStar, 30);
  Unlock(WinPet::kLockEvolvement, 30);
  Unlock(WinPet::kLockAwake, 1);
  auto pet = std::make_shared<Model::Pet>(fixtures::PetRecord(13, 1, 5), false, false, false);
  pet->isIndentify = true;
  Model::User::Me->AddPet(pet, false);
  auto open = [&] {
    ASSERT_TRUE(dungeon_->Send(M::FbBattleFinished, Pb::Fb_BattleFinished_Notify()));
    ASSERT_NE(WaitWindow<WinDefeatedPop>(), nullptr);
  };
  auto click = [](const char* button) {
    Click(Window<WinDefeatedPop>()->gameObject()->Find(std::string("PopRoot/MenueItem/") + button));
  };
  const struct {
    const char* button;
    const char* tip;  // nullptr: the pet window opens on `page`
    WinPet::PET_MENU page;
  } cases[] = {
      {"PetUpgradeStar", "-300089", {}},
      {"PetEvolve", "-300090", {}},
      {"PetUpgradeLv", nullptr, WinPet::PET_MENU::btn_property},
      {"SkillUpgrade", nullptr, WinPet::PET_MENU::btn_skill},
      {"PetPractice", nullptr, WinPet::PET_MENU::btn_awake},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    if (!Window<WinDefeatedPop>()) { ASSERT_NO_FATAL_FAILURE(open()); }
    click(c.button);
    Step();
    if (c.tip) {
      EXPECT_EQ(LastTip(), c.tip);
      Settle();
      EXPECT_EQ(WinPet::Find(), nullptr);
      EXPECT_NE(Window<WinDefeatedPop>(), nullptr);
    } else {
      // The HUD's own opener (which folds its panels) gets the page.
      ASSERT_TRUE(Pump([] { return maptest::WinHome::Called("OpenWinPetPage"); }));
      const auto* page = std::any_cast<std::vector<std::any>>(&maptest::WinHome::petPage);
      ASSERT_NE(page, nullptr);
      ASSERT_FALSE(page->empty());
      EXPECT_EQ(std::any_cast<WinPet::PET_MENU>((*page)[0]), c.page);
      EXPECT_EQ(WinPet::Find(), nullptr);
      EXPECT_TRUE(Pump([] { return Window<WinDefeatedPop>() == nullptr; }));
      maptest::WinHome::calls.clear();
    }
  }
  // Without the HUD a shortcut only closes the pop-up.
  ASSERT_NO_FATAL_FAILURE(open());
  WindowManager::Instance()->GetWindow("WinHome")->Close();
  ASSERT_TRUE(Pump([] { return WindowManager::Instance()->GetWindow("WinHome") == nullptr; }));
  maptest::WinHome::calls.clear();
  click("PetUpgradeLv");
  EXPECT_TRUE(Pump([] { return Window<WinDefeatedPop>() == nullptr; }));
  Settle();
  EXPECT_FALSE(maptest::WinHome::Called("OpenWinPetPage"));
  EXPECT_EQ(WinPet::Find(), nullptr);
  // In review the evolution and gacha shortcuts are hidden.
  SDKInterface::SetBanShuReview(true);
  ASSERT_NO_FATAL_FAILURE(open());
  engine::SceneObject* root = Window<WinDefeatedPop>()->gameObject();
  EXPECT_FALSE(Shown(root, "PopRoot/MenueItem/PetEvolve"));
  EXPECT_FALSE(Shown(root, "PopRoot/MenueItem/PetGashapon"));
  EXPECT_TRUE(Shown(root, "PopRoot/MenueItem/PetUpgradeLv"));
}

// The sweep result from its own template: one item goes into the single
// group, more into the general one, each drawn as a reward cell (its icon,
// then its count).
TEST_F(DungeonResultsTest, SweepResultsPutOneItemInTheSingleGroupAndMoreInTheGeneralOneAsRewardCells) {
  for (int32_t id : {3001, 3002}) {
    auto row = Config::PropData::GetItem(id);
    ASSERT_NE(row, nullptr) << id;
    row->prop_icon = "1";
  }
  for (const std::vector<std::pair<int32_t, int64_t>>& items :
       {std::vector<std::pair<int32_t, int64_t>>{{3001, 2}}, {{3001, 2}, {3002, 7}}}) {
    Pb::RoadHall_SweepSingleBoss_Response response;
    fixtures::DungeonScript::AddItems(response.mutable_bonuse(), items);
    WindowManager::Instance()
        ->CreateWindow(BundlePath::challengeclub_ui, MainWinFile::SweepOver, "WinSweepOver")
        ->SetParam(response)
        .SetShowCoverBack(false)
        .Open();
    WinSweepOver* window = WaitWindow<WinSweepOver>();
    ASSERT_NE(window, nullptr);
    engine::SceneObject* single = window->gameObject()->Find("Right/Mask/RewardGroup_Single");
    engine::SceneObject* general = window->gameObject()->Find("Right/Mask/RewardGroup");
    ASSERT_NE(single, nullptr);
    ASSERT_NE(general, nullptr);
    engine::SceneObject* group = items.size() == 1 ? single : general;
    EXPECT_EQ(single->childCount(), items.size() == 1 ? 1 : 0);
    EXPECT_EQ(general->childCount(), items.size() == 1 ? 0 : 2);
    ASSERT_EQ(group->childCount(), static_cast<int>(items.size()));
    ASSERT_TRUE(Pump([&] {
      for (int i = 0; i < group->childCount(); ++i)
        if (TextOf(group->GetChild(i)->Find("Num")).empty()) return false;
      return true;
    }));
    for (size_t i = 0; i < items.size(); ++i) {
      engine::SceneObject* cell = group->GetChild(static_cast<int>(i));
      EXPECT_EQ(cell->name(), std::to_string(items[i].first));
      EXPECT_EQ(TextOf(cell->Find("Num")), std::to_string(items[i].second));
      EXPECT_EQ(cell->Find("Icon")->GetComponent<engine::Image>()->sprite()->name(), "1");
    }
    // The back button sounds as a close button.
    engine::SceneObject* backButton = window->gameObject()->Find("Right/BT_Back");
    ASSERT_NE(backButton, nullptr);
    auto* back = backButton->GetComponent<UIPointerEventTrigger>();
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->delegates.size(), 1u);
    EXPECT_EQ(back->delegates[0].uiType, UIPointerEventTrigger::UIType::UICloseButton);
    window->Close();
    ASSERT_TRUE(Pump([] { return Window<WinSweepOver>() == nullptr; }));
  }
}

}  // namespace
}  // namespace dungeontest
