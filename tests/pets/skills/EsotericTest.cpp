// [pets][skills][esoteric] The esoteric tab through the pet window's skill
// menu: the slot row, opening a slot behind its boxes and the item check
// (30053), the lock window and its refusals, and the learning list: the
// lock price, the learn sent only after the lock answer, and a bag change
// of the selected book.
#include "SkillPageTest.h"

#include "engine/ui/Toggle.h"
#include "pets/skills/WinPetSkillEsotericDetailed.h"
#include "protocol/common/item.pb.h"
#include "protocol/pet/pet.pb.h"
#include "tables/SkillTables.h"
#include "ui/pointer/UIPointerEventTrigger.h"
#include "ui/windows/tips/MessageBox.h"

namespace {

using namespace skilltest;
using ::testing::ElementsAre;

// Fixture for the esoteric tab. OpenEsoteric has to run first, because it sets hub, and Slot,
// OpenLock and Refill all reach the page through it. The other helpers change what the page reads,
// either directly in the tables (SetPos) or by a message from the fake server (BagCount), and a
// direct change shows in the slot row once Refill has run.
class EsotericTest : public SkillPageTest {
 protected:
  // Runs the base set-up first, since that loads the sample tables whose row is changed here.
  void SetUp() override {
    SkillPageTest::SetUp();
    // A fatal assertion in the base SetUp leaves that function but not this one, so without the
    // check the table lookup below could dereference a missing row.
    if (HasFatalFailure()) return;
    // The esoteric function opens at the role's level 20.
    auto row = std::make_shared<Config::UnlockPreviewData>(*Config::UnlockPreviewData::GetUnlockPreview(15));
    row->unlock_limt = 20;
    Config::UnlockPreviewData::UnlockPreviewDataConfigs.Set(15, row);
  }
  // Returns the plug, or null when the page, the tab or the plug did not come up. The wait's own
  // result is not looked at; the second GetWinPlug call gives the outcome.
  WinPetSkillEsotericDetailed* OpenEsoteric() {
    if (!OpenPage() || !ChooseTab(2)) return nullptr;
    StepUntil([&] { return hub->GetWinPlug<WinPetSkillEsotericDetailed>() != nullptr; }, 300);
    StepWithIo(3);
    return hub->GetWinPlug<WinPetSkillEsotericDetailed>();
  }
  // Slot indices count from 0, but child 0 of the list is not a slot, so slot 0 is child 1 and
  // slot 4 is child 5. The page must be open, as At's result is dereferenced unchecked.
  SceneObject* Slot(int i) { return At("bg/esoteric_item/bg/scroll/list")->GetChild(i + 1); }
  // Confirms the newest box and returns false when there is none. The steps after the click let a
  // follow-up box or request appear before the caller looks.
  bool OkBox() {
    const auto boxes = Boxes();
    if (boxes.empty()) return false;
    boxes.back()->OnClickOK();
    StepWithIo(2);
    return true;
  }
  // Replaces position pos, counted from 1, with a copy that allows `locking` locks and costs
  // `count` slot items to open. The row must already be in the table, because the copy is made
  // from it.
  void SetPos(int32_t pos, int32_t locking, int32_t count) {
    auto row = std::make_shared<Config::EsotericPos>(*Config::EsotericPos::GetItem(pos));
    row->pos_locking = locking;
    row->unlock_cost = Config::Array<Config::Array<int32_t>>(
        std::vector<Config::Array<int32_t>>{Config::Array<int32_t>(std::vector<int32_t>{2, Script::kSlotItem, count})});
    Config::EsotericPos::EsotericPosConfigDic.Set(pos, row);
  }
  // Taps a slot, counted from 0, and waits for its lock window. Null means that the tap failed or
  // the window did not appear in time.
  MainWin* OpenLock(int slot) {
    if (!Tap(Slot(slot))) return nullptr;
    StepUntil([&] { return manager().GetWindow("WinPetSkillLock") != nullptr; }, 120);
    StepWithIo(2);
    return manager().GetWindow("WinPetSkillLock");
  }
  // Fills the skill page again. Tests call it after changing the pet or a position row directly,
  // since neither change passes through the server and its notifications.
  void Refill() {
    hub->InitPetRightData(WinPet::PET_MENU::btn_skill, false);
    StepWithIo(2);
  }
  // The bag's count of a book changes on the server's word.
  void BagCount(int32_t item, int32_t instance, int32_t num) {
    // num is the new total of the bag entry, not a difference: a book at 1 drops to none with num
    // 0.
    Pb::BagItemChange_Notify notify;
    auto* changed = notify.add_updatelist();
    changed->set_configid(item);
    changed->set_instanceid(instance);
    changed->set_num(num);
    const std::string body = notify.SerializeAsString();
    server_->Send(ClientType::Game, 10301, std::span(reinterpret_cast<const uint8_t*>(body.data()), body.size()));
  }
};

TEST_F(EsotericTest, TheSlotRowShowsSkillsEmptyAndClosedSlotsWithTheStoredLocks) {
  ASSERT_NE(OpenEsoteric(), nullptr);
  // Five slots plus the leading child that Slot skips.
  ASSERT_EQ(At("bg/esoteric_item/bg/scroll/list")->childCount(), 6);
  EXPECT_TRUE(Slot(0)->Find("bg/bg0")->activeSelf());
  EXPECT_EQ(LabelOf(Slot(0)->Find("bg/bg1/lv")), "2");
  // Slot 1 is open but empty, so it shows neither a skill nor the closed mark, while slot 3 is
  // closed and shows the mark.
  EXPECT_FALSE(Slot(1)->Find("bg/bg0")->activeSelf());
  EXPECT_FALSE(Slot(1)->FindChild("lock")->activeSelf());
  EXPECT_TRUE(Slot(3)->FindChild("lock")->activeSelf());
  // The stored lock flag of slot 2.
  EXPECT_TRUE(Slot(2)->Find("bg/bg0/icon/lock")->activeSelf());
  EXPECT_FALSE(Slot(0)->Find("bg/bg0/icon/lock")->activeSelf());
  // An open empty slot allows no lock.
  EXPECT_EQ(LabelOf(At("bg/esoteric_item/bg/num")), Localization::StrFormat("-1000213", 1, 0));
}

TEST_F(EsotericTest, OpeningAsksTwiceWhenShortAndSendsTheNextPositionWhicheverClosedSlotWasTapped) {
  ASSERT_NE(OpenEsoteric(), nullptr);
  // Three slots are open: the next is position 4; the bag holds 3 charms.
  SetPos(4, 2, 4);
  // Slot 4 is the fifth and last slot, while the next to open is slot 3, which is position 4 when
  // counted from 1.
  ASSERT_TRUE(Tap(Slot(4)));
  ASSERT_EQ(Boxes().size(), 1u);
  const std::string name = Config::PropData::GetItem(Script::kSlotItem)->prop_name();
  EXPECT_EQ(Boxes().back()->message(), Localization::StrFormat("-1001572", 4, 4, name));
  // With 3 charms against a price of 4, confirming the first box sends nothing and brings up a
  // second one about the missing item.
  ASSERT_TRUE(OkBox());
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes().back()->message(), Localization::StrFormat("-1001571", name));
  ASSERT_TRUE(OkBox());
  // Confirming the shortage leads to the window that shows where to get the item, and its list
  // holds just the slot item.
  ASSERT_TRUE(StepUntil([&] { return !GetWayParam().empty(); }, 120));
  EXPECT_THAT(GetWayParam(), ElementsAre(Script::kSlotItem));
  // Both the window and any box left are closed, so that they neither cover the next tap nor stay
  // in the box count.
  manager().GetWindow("WinGetWay")->Close();
  manager().CloseAllDialog();
  StepWithIo(3);
  // The whole short path, through both boxes, must not have sent the opening request.
  EXPECT_EQ(Logged(30053), 0);

  // Exactly the count: the last closed slot, position 4 all the same.
  SetPos(4, 2, 3);
  ASSERT_TRUE(Tap(Slot(4)));
  // Now 3 charms meet a price of 3, so one confirmation is enough to send the request.
  ASSERT_TRUE(OkBox());
  ASSERT_TRUE(Pump([&] { return Logged(30053) == 1; }));
  // The request carries the position counted from 1, so 4 means slot 3 although slot 4 was tapped.
  EXPECT_EQ(LastLogged<Pb::Pet_UnLockMcSkillSlot>(30053).solt(), 4);
  EXPECT_EQ(LastLogged<Pb::Pet_UnLockMcSkillSlot>(30053).petid(), Script::kBabyPet);
  // The answer opens slot 3 and refills the row.
  ASSERT_TRUE(Pump([&] { return !Slot(3)->FindChild("lock")->activeSelf(); }));
}

TEST_F(EsotericTest, LockingIsRefusedWhileASlotIsEmptyAndPastTheAllowedCountAndSendsNothing) {
  ASSERT_NE(OpenEsoteric(), nullptr);
  MainWin* lock = OpenLock(0);
  ASSERT_NE(lock, nullptr);
  // Slot 0 is not locked, so the button offers to lock it; the locked slot 2 further down gets the
  // other caption.
  EXPECT_EQ(LabelOf(lock->gameObject()->Find("bg/btn_ok/Text")), Text("-200159"));
  // Old tips are cleared so that LastTip can only return one raised by the tap that follows.
  manager().CloseAllTips();
  ASSERT_TRUE(Tap(lock->gameObject()->Find("bg/btn_ok")));
  EXPECT_EQ(LastTip(), Text("-300328"));
  // The lock window closes on a refusal too, which lets the next OpenLock wait for a fresh one.
  ASSERT_TRUE(StepUntil([&] { return manager().GetWindow("WinPetSkillLock") == nullptr; }, 60));

  // No empty slot, three open with two locks allowed; slot 2 is locked.
  Baby()->McSkills = {Script::kBook3, Script::kBook1, Script::kBook2, -1, -1};
  // With three slots open, the allowed number of locks comes from the row of position 3, here 2.
  SetPos(3, 2, 3);
  Refill();
  // The label reads locks set, then locks allowed: slot 2 is locked, so 1 of 2.
  ASSERT_EQ(LabelOf(At("bg/esoteric_item/bg/num")), Localization::StrFormat("-1000213", 1, 2));
  lock = OpenLock(0);
  ASSERT_NE(lock, nullptr);
  ASSERT_TRUE(Tap(lock->gameObject()->Find("bg/btn_ok")));
  ASSERT_TRUE(StepUntil([&] { return manager().GetWindow("WinPetSkillLock") == nullptr; }, 60));
  EXPECT_TRUE(Slot(0)->Find("bg/bg0/icon/lock")->activeSelf());
  EXPECT_EQ(LabelOf(At("bg/esoteric_item/bg/num")), Localization::StrFormat("-1000213", 2, 2));
  // Two of two locks are in use now, so a third on slot 1 must be refused with the limit of 2 in
  // the tip.
  lock = OpenLock(1);
  ASSERT_NE(lock, nullptr);
  manager().CloseAllTips();
  ASSERT_TRUE(Tap(lock->gameObject()->Find("bg/btn_ok")));
  EXPECT_EQ(LastTip(), Localization::StrFormat("-300329", 2));
  EXPECT_FALSE(Slot(1)->Find("bg/bg0/icon/lock")->activeSelf());
  // Unlocking is never refused.
  ASSERT_TRUE(StepUntil([&] { return manager().GetWindow("WinPetSkillLock") == nullptr; }, 60));
  lock = OpenLock(2);
  ASSERT_NE(lock, nullptr);
  EXPECT_EQ(LabelOf(lock->gameObject()->Find("bg/btn_ok/Text")), Text("-100433"));
  ASSERT_TRUE(Tap(lock->gameObject()->Find("bg/btn_ok")));
  EXPECT_FALSE(Slot(2)->Find("bg/bg0/icon/lock")->activeSelf());
  StepWithIo(5);
  // Locking and unlocking change the page's own flags; they go to the server with a learn. The
  // steps before this give a stray request time to reach the fake's log.
  EXPECT_EQ(Logged(30040) + Logged(30010), 0);
}

TEST_F(EsotericTest, ALockPastTheLockPricesIsLoggedAndAllowedWithinTheAllowedCount) {
  // One price in the list and one lock already set: a second lock has no price of its own, yet it
  // is within the three that position 3 allows below.
  Constants().esoteric_pos = Config::Array<int32_t>(std::vector<int32_t>{10});
  Baby()->McSkills = {Script::kBook3, Script::kBook1, Script::kBook2, -1, -1};
  ASSERT_NE(OpenEsoteric(), nullptr);
  SetPos(3, 3, 3);
  Refill();
  // The count is taken as a baseline, so earlier entries with the same text do not disturb the
  // check.
  const size_t logged = log().Count("获取技能锁数量错误");
  MainWin* lock = OpenLock(0);  // one lock is set (slot 2), one price exists
  ASSERT_NE(lock, nullptr);
  // The entry is written when the window opens, before the button is tapped.
  EXPECT_EQ(log().Count("获取技能锁数量错误"), logged + 1);
  manager().CloseAllTips();
  ASSERT_TRUE(Tap(lock->gameObject()->Find("bg/btn_ok")));
  EXPECT_TRUE(TipTexts().empty());
  EXPECT_TRUE(Slot(0)->Find("bg/bg0/icon/lock")->activeSelf());
  EXPECT_EQ(LabelOf(At("bg/esoteric_item/bg/num")), Localization::StrFormat("-1000213", 2, 3));
}

TEST_F(EsotericTest, TheLockPriceSumsThePricesOfTheLocksSet) {
  Constants().esoteric_pos = Config::Array<int32_t>(std::vector<int32_t>{10, 20});
  struct Case {
    int32_t locks;
    int64_t price;
  };
  // Two locks cost 10 + 20 = 30. Three cost 30 as well, because the list ends after two prices and
  // the missing one adds nothing.
  for (const Case& c : {Case{0, 0}, Case{1, 10}, Case{2, 30}, Case{3, 30}})
    EXPECT_EQ(WinPetMainSkill::LockPrice(c.locks), c.price) << c.locks;
}

TEST_F(EsotericTest, LearningSelectsTheFirstHeldBookAndSendsTheLearnOnlyAfterTheLockAnswer) {
  WinPetSkillEsotericDetailed* list = OpenEsoteric();
  ASSERT_NE(list, nullptr);
  // Quality 1: the held book 1 is listed and selected; book 2 (learned, not
  // held) only with the toggle.
  ASSERT_TRUE(list->selected.has_value());
  // selected is an index into the data list and not a book id, hence the lookup.
  EXPECT_EQ(list->save_esoteric_skill_data_list[*list->selected].esotericSkill->esoteric_id, Script::kBook1);
  EXPECT_TRUE(list->btn_study->activeSelf());
  EXPECT_FALSE(list->btn_get->activeSelf());
  EXPECT_FALSE(list->save_esoteric_skill_data_list[1].tran->activeSelf());
  list->SetShowNotHeld(true);
  StepWithIo(1);
  EXPECT_TRUE(list->save_esoteric_skill_data_list[1].tran->activeSelf());
  list->SetShowNotHeld(false);

  // One lock set (slot 2): a box with the price, then 30040 and 30010 back
  // to back, the learn not waiting for the lock answer.
  script->SetMode(30040, Script::Mode::Hold);
  // With the lock answer held back, a learn that waited for it could not reach the log in the Pump
  // below.
  ASSERT_TRUE(Tap(list->btn_study.get()));
  ASSERT_EQ(Boxes().size(), 1u);
  // One lock costs the first of the fixture's prices 10, 20 and 40.
  EXPECT_EQ(Boxes().back()->message(), Localization::StrFormat("-1005484", 1, 10));
  ASSERT_TRUE(OkBox());
  ASSERT_TRUE(Pump([&] { return Logged(30040) == 1 && Logged(30010) == 1; }));
  // One flag for each of the five slots, in slot order; the third is the stored lock of slot 2.
  EXPECT_THAT(LastLogged<Pb::Pet_SetMcSkillLockData>(30040).lockdata(), ElementsAre(false, false, true, false, false));
  EXPECT_THAT(script->LoggedIds(), ElementsAre(30040, 30010));
  EXPECT_EQ(script->Log()[0].time, 100);
  EXPECT_EQ(script->Log()[1].time, 100);
  // The held answer is let go after the order of the two requests has been checked.
  script->Release(30040);
  const auto learn = LastLogged<Pb::Pet_LearnMCSkill>(30010);
  EXPECT_EQ(learn.id(), Script::kBabyPet);
  EXPECT_EQ(learn.mcskillid(), Script::kBook1);
  // The answer fills slot 1 and the row shows it learned.
  ASSERT_TRUE(Pump([&] { return Slot(1)->Find("bg/bg0")->activeSelf(); }));
  // Once the book is learned, either the learned button shows or the list has no selection left;
  // both count as done.
  ASSERT_TRUE(Pump([&] { return list->btn_have_study->activeSelf() || !list->selected; }));
}

// Without a locked slot there is no box, but the flags still go first; a
// refused lock request does not hold back the learn.
TEST_F(EsotericTest, ALearnWithoutLocksAsksNothingAndStillSendsItsFlagsFirst) {
  WinPetSkillEsotericDetailed* list = OpenEsoteric();
  ASSERT_NE(list, nullptr);
  // Clears the page's flags directly, including the stored lock of slot 2, so that the learn has
  // no lock to charge for.
  hub->GetWinPlug<WinPetMainSkill>()->esoteric_study_skill_locks.assign(5, false);
  script->SetMode(30040, Script::Mode::Refuse, 9);
  ASSERT_TRUE(Tap(list->btn_study.get()));
  EXPECT_TRUE(Boxes().empty());
  // Both requests are logged although the first one is refused.
  ASSERT_TRUE(Pump([&] { return Logged(30040) == 1 && Logged(30010) == 1; }));
  EXPECT_THAT(script->LoggedIds(), ElementsAre(30040, 30010));
  EXPECT_THAT(LastLogged<Pb::Pet_SetMcSkillLockData>(30040).lockdata(), ElementsAre(false, false, false, false, false));
}

TEST_F(EsotericTest, OneDiamondShortOfThreeLocksOpensTheShortageBoxAndSendsNothing) {
  Constants().esoteric_pos = Config::Array<int32_t>(std::vector<int32_t>{10, 20});
  WinPetSkillEsotericDetailed* list = OpenEsoteric();
  ASSERT_NE(list, nullptr);
  // The flags are set past the lock window and its refusals, as just the price matters here: 10 +
  // 20, with no third price, gives 30.
  hub->GetWinPlug<WinPetMainSkill>()->esoteric_study_skill_locks = {true, true, true, false, false};
  Model::User::Me->Diamond = 29;
  ASSERT_TRUE(Tap(list->btn_study.get()));
  ASSERT_EQ(Boxes().size(), 1u);
  // A box does open, but not the one asking to pay 30.
  EXPECT_NE(Boxes().back()->message(), Localization::StrFormat("-1005484", 3, 30));
  StepWithIo(5);
  EXPECT_EQ(Logged(30040) + Logged(30010), 0);
  manager().CloseAllDialog();
  StepWithIo(2);
  // Exactly the price is enough: 30 diamonds bring up the ordinary price box.
  Model::User::Me->Diamond = 30;
  ASSERT_TRUE(Tap(list->btn_study.get()));
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes().back()->message(), Localization::StrFormat("-1005484", 3, 30));
}

TEST_F(EsotericTest, ABagChangeOfTheSelectedBookUpdatesItsRowAndButtonsAtOnce) {
  WinPetSkillEsotericDetailed* list = OpenEsoteric();
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(list->btn_study->activeSelf());
  // The row is fetched once and used after both bag changes, so the test also relies on the list
  // keeping this object.
  SceneObject* row = list->save_esoteric_skill_data_list[0].tran.get();
  EXPECT_EQ(LabelOf(row->Find("bg/num")), "<color=#068137>1</color>");
  EXPECT_TRUE(row->Find("bg/choose")->activeSelf());
  BagCount(Script::kBook1, 7101, 0);
  // At 0 the study button gives way to the get button, and the row is hidden because books not
  // held are not being shown.
  ASSERT_TRUE(Pump([&] { return list->btn_get->activeSelf(); }));
  EXPECT_FALSE(list->btn_study->activeSelf());
  EXPECT_EQ(LabelOf(row->Find("bg/num")), "<color=#ff0000>0</color>");
  EXPECT_FALSE(row->activeSelf());
  BagCount(Script::kBook1, 7101, 2);
  ASSERT_TRUE(Pump([&] { return list->btn_study->activeSelf(); }));
  EXPECT_TRUE(row->activeSelf());
  // The row stays the selection, but a count change clears its marker.
  EXPECT_EQ(list->selected, std::optional<size_t>(0));
  EXPECT_FALSE(row->Find("bg/choose")->activeSelf());
}

TEST_F(EsotericTest, TheActionAndQualityButtonsTakeCommonClicksAndKeepTheirStateWhileNothingIsSelected) {
  WinPetSkillEsotericDetailed* list = OpenEsoteric();
  ASSERT_NE(list, nullptr);
  using Kind = UIPointerEventTrigger::UIType;
  std::vector<SceneObject*> buttons{list->btn_get.get(), list->btn_study.get(), list->btn_have_study.get()};
  // The quality buttons are held to the same rule as the three action buttons.
  for (const auto& quality : list->lv_menu_btns) buttons.push_back(quality.get());
  for (SceneObject* button : buttons) {
    ASSERT_NE(button, nullptr);
    SCOPED_TRACE(button->GetPath());
    auto* trigger = button->GetComponent<UIPointerEventTrigger>();
    ASSERT_NE(trigger, nullptr);
    std::vector<Kind> clicks;
    for (const auto& entry : trigger->delegates)
      if (entry.eventID == engine::EventTriggerType::PointerClick) clicks.push_back(entry.uiType);
    // Comparing the whole list demands exactly one click entry: a second handler fails as surely
    // as one of another kind.
    EXPECT_EQ(clicks, std::vector<Kind>{Kind::CommonButton});
  }
  // A quality without skills: no selection, the hint, no description; the
  // action buttons stay as the last selection set them.
  ASSERT_TRUE(list->btn_study->activeSelf());
  int empty = 0;
  // Looks for the first quality from 1 to 7 that has no skills in the table. The loop ends once
  // empty is set, and 0 afterwards means that none was found.
  for (int q = 1; q <= 7 && !empty; ++q) {
    const auto* rows = Config::EsotericSkill::GetQualityConfigsItemList(q);
    if (!rows || rows->empty()) empty = q;
  }
  ASSERT_NE(empty, 0);
  // The buttons are indexed from 0 and qualities from 1, so quality 3 would be button 2.
  ASSERT_TRUE(Tap(list->lv_menu_btns[static_cast<size_t>(empty - 1)].get()));
  // Starts at 1 because child 0 is not one of the listed rows.
  for (int k = 1; k < list->item_clone_list->childCount(); ++k)
    EXPECT_FALSE(list->item_clone_list->GetChild(k)->activeSelf());
  EXPECT_TRUE(list->item_tip_tran->activeSelf());
  EXPECT_EQ(LabelOf(list->item_info_text.get()), "");
  EXPECT_TRUE(list->btn_study->activeSelf());
  EXPECT_FALSE(list->btn_get->activeSelf());
}

}  // namespace
