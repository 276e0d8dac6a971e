// [pets][roster][WinPet] The pet window on the sample package, logged in on
// the fake game server: opening, pages and their locks, line-up editing by
// drags, and the saving of the edited line-ups.
#include <gmock/gmock.h>

#include <cmath>

#include "pets/roster/RosterWindowTest.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "protocol/rank/NDCRank.h"
#include "ui/redpoint/RedPointManager.h"
#include "engine/ui/Text.h"
#include "engine/ui/RectTransform.h"
#include "pets/roster/WinPetRank.h"
#include "ui/controls/LoopScroll.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "fixtures/gameserver/PetRosterScript.h"
#include "model/User.h"
#include "HudStandIn.h"
#include "PetPageStandIn.h"
#include "pets/roster/WinPet.h"
#include "pets/roster/WinPetMainProperty.h"
#include "pets/roster/WinPetPropertyTip.h"
#include "pets/roster/WinPetRestraint.h"
#include "pets/roster/WinPetSubsetBag.h"
#include "protocol/pet/pet.pb.h"
#include "support/UiDriver.h"
#include "tables/ConstantTables.h"
#include "tables/ItemTables.h"
#include "tables/PetIndiviTables.h"
#include "tables/PetTables.h"
#include "engine/ui/Toggle.h"
#include "tables/LocalizationData.h"
#include "engine/ui/RichText.h"
#include "ui/controls/CommonControls.h"
#include "ui/hyperlink/HyperLinkManager.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace {

using engine::SceneObject;
using Menu = WinPet::PET_MENU;

class WinPetTest : public rostertest::RosterWindowTest {
 protected:
  void SetUp() override {
    // The skill page lives above this library: a recording page takes its
    // class name, so the hub's page switch stays observable here.
    if (!engine::ComponentRegistry::Find("WinPetMainSkill"))
      engine::ComponentRegistry::Register<WinPetPageStandIn<1>>("WinPetMainSkill");
    if (!engine::ComponentRegistry::Find("WinPetCrystalZ"))
      engine::ComponentRegistry::Register<WinPetPageStandIn<7>>("WinPetCrystalZ");
    rostertest::RegisterHudStandIns();
    RosterWindowTest::SetUp();
    if (HasFatalFailure()) return;
    roster_ = std::make_unique<fixtures::PetRosterScript>(*server_, *script_, FixtureUser());
    Model::User::Me->GetPet(5)->isBaby = true;
    Model::User::Me->GetPet(7)->isBaby = true;
  }
  void TearDown() override {
    Config::UnlockPreviewData::UnlockPreviewDataConfigs.Clear();
    Config::PetData::PetDataJHGroup.Clear();
    Config::PetData::PetDataConfigDic.Clear();
    roster_.reset();
    RosterWindowTest::TearDown();
  }

  WinPet* Open(std::any param = {}) {
    auto info = manager().CreateWindow<WinPet>(BundlePath::pet_ui, MainWinFile::pet);
    info->SetParam(std::move(param));
    info->Open();
    StepUntil([&] { return info->Win() != nullptr; });
    auto* hub = dynamic_cast<WinPet*>(info->Win());
    Step();
    // The top, bottom and menu regions slide in for half a second; the
    // line-up cells sit in the bottom one.
    StepSeconds(0.6);
    return hub;
  }
  SceneObject* At(WinPet* hub, const std::string& path) { return hub->gameObject()->Find(path); }
  // Cells are renamed after their slot's entry: reach them by slot.
  SceneObject* Cell(WinPet* hub, int i) { return hub->saveBattlePetInfo.battle_pets[static_cast<size_t>(i)].get(); }
  // Drags line-up cell `from` onto cell `to`.
  bool DragCell(WinPet* hub, int from, int to) {
    engine::testing::UiDriver ui(runtime(), kFrameSeconds);
    const auto a = engine::testing::UiDriver::ScreenPointOf(Cell(hub, from));
    const auto b = engine::testing::UiDriver::ScreenPointOf(Cell(hub, to));
    if (!a || !b) return false;
    return ui.Drag(Cell(hub, from)->GetPath(), {0, 0}, *b - *a, 5);
  }
  int Sent(uint32_t id) {
    int n = 0;
    for (const auto& p : server_->Received(ClientType::Game)) n += p.id == id ? 1 : 0;
    return n;
  }
  int Sent30018() { return Sent(30018); }
  static Pb::PetSingleRankInfo RankRow(int64_t role, int32_t pet, int32_t rank, const std::string& name) {
    Pb::PetSingleRankInfo row;
    row.mutable_user()->set_roleid(role);
    row.mutable_user()->set_username(name);
    (*row.mutable_user()->mutable_equipdecorates())[1] = 10;  // border
    (*row.mutable_user()->mutable_equipdecorates())[5] = 20;  // portrait
    row.set_petid(pet);
    row.set_rank(rank);
    row.set_power(100 * rank);
    return row;
  }
  Pb::Pet_SetPetBattle Last30018() {
    Pb::Pet_SetPetBattle msg;
    for (const auto& p : server_->Received(ClientType::Game))
      if (p.id == 30018) msg.ParseFromArray(p.body.data(), static_cast<int>(p.body.size()));
    return msg;
  }
  void StepSeconds(double seconds) {
    for (double t = 0; t < seconds; t += kFrameSeconds) StepAtRest();
  }
  template <int N>
  WinPetPageStandIn<N>* PageOf(WinPet* hub) {
    for (const auto& plug : hub->winPlugs)
      if (auto* p = dynamic_cast<WinPetPageStandIn<N>*>(plug.get())) return p;
    return nullptr;
  }
  // Moves pet 5 to the free slot, then asks for a chooser that waits for
  // the save; `opened` tells when it ran.
  void MoveAndWait(WinPet* hub, bool& opened) {
    ASSERT_TRUE(DragCell(hub, 0, 1));
    EXPECT_TRUE(hub->OpenWhenLineUpSaved([&opened] { opened = true; }));
  }
  // The pages created (the bag page aside).
  int Pages(WinPet* hub) {
    return static_cast<int>(std::count_if(hub->winPlugs.begin(), hub->winPlugs.end(), [](const auto& plug) {
      return plug && !dynamic_cast<WinPetSubsetBag*>(plug.get());
    }));
  }
  void Lock(int32_t type, int32_t level) {
    auto row = std::make_shared<Config::UnlockPreviewData>();
    row->type = type;
    row->unlock_limt = level;
    row->unlock_Des = "lock" + std::to_string(type);
    Config::UnlockPreviewData::UnlockPreviewDataConfigs.Set(type, row);
  }

  std::unique_ptr<fixtures::PetRosterScript> roster_;
};

TEST_F(WinPetTest, OpensOnTheFirstAttackPetWithItsPageCreatedOnce) {
  WinPet* hub = Open();
  ASSERT_NE(hub, nullptr);
  ASSERT_NE(hub->GetCurrShowPet(), nullptr);
  EXPECT_EQ(hub->GetCurrShowPet()->Id, 5);
  ASSERT_TRUE(StepUntil([&] { return hub->GetWinPlug<WinPetMainProperty>() != nullptr; }));
  EXPECT_EQ(hub->GetWinPlug<WinPetMainProperty>()->winPet.get(), hub);
  EXPECT_TRUE(At(hub, "bg/left/menu/btn_property/yes")->activeSelf());
  // Two quick clicks on another page create it once; a click on the shown
  // page redraws it.
  hub->ShowPetRightUI(Menu::btn_skill);
  hub->ShowPetRightUI(Menu::btn_skill);
  ASSERT_TRUE(StepUntil([&] { return PageOf<1>(hub) != nullptr; }));
  StepWithIo(3);
  EXPECT_EQ(Pages(hub), 2);
  hub->ShowPetRightUI(Menu::btn_skill);
  EXPECT_EQ(PageOf<1>(hub)->redraws, 1);
  EXPECT_EQ(Pages(hub), 2);
  EXPECT_TRUE(hub->pet_menu_detail[1]->activeSelf());
  EXPECT_FALSE(hub->pet_menu_detail[0]->activeSelf());
  // The cells: pet 5, a free slot, a locked one.
  EXPECT_EQ(Cell(hub, 0)->name(), "5");
  EXPECT_EQ(Cell(hub, 1)->name(), "0");
  EXPECT_TRUE(Cell(hub, 1)->Find("bg/info")->activeSelf());
  rostertest::ExpectNoClickKind({Cell(hub, 1)->FindChild("bg")});  // the free slot opens the bag
  EXPECT_EQ(Cell(hub, 2)->name(), "-1");
  EXPECT_TRUE(Cell(hub, 2)->Find("bg/lock")->activeSelf());
  EXPECT_EQ(Cell(hub, 2)->GetComponent<DropEvent>(), nullptr);
  EXPECT_NE(Cell(hub, 1)->GetComponent<DropEvent>(), nullptr);
}

// The jump table writes the pages as numbers: the hub opens on its page.
TEST_F(WinPetTest, TheJumpTablesNumberedPageOpensThatPage) {
  WinPet* hub = Open(HyperLinkManager::GetWinpetParam(1, static_cast<int>(Menu::btn_skill), 0, 0));
  ASSERT_NE(hub, nullptr);
  ASSERT_TRUE(StepUntil([&] { return PageOf<1>(hub) != nullptr; }));
  EXPECT_TRUE(At(hub, "bg/left/menu/btn_skill/yes")->activeSelf());
  EXPECT_TRUE(hub->pet_menu_detail[1]->activeSelf());
}

TEST_F(WinPetTest, LevelLocksAndWildPetsKeepTheirPagesClosed) {
  Lock(WinPet::kLockStar, 30);  // the player is level 20
  Model::User::Me->GetPet(5)->isBaby = false;
  WinPet* hub = Open(std::vector<std::any>{Menu::btn_awake, 0, 0, 0});
  ASSERT_NE(hub, nullptr);
  // A wild first pet: back to the property page, the growth pages marked.
  EXPECT_EQ(hub->currPetMenu, Menu::btn_property);
  EXPECT_TRUE(At(hub, "bg/left/menu/btn_awake/fs_lock")->activeSelf());
  EXPECT_TRUE(At(hub, "bg/left/menu/btn_evolvement/fs_lock")->activeSelf());
  EXPECT_FALSE(At(hub, "bg/left/menu/btn_star/fs_lock")->activeSelf());  // level-locked instead
  EXPECT_TRUE(At(hub, "bg/left/menu/btn_star/lock")->activeSelf());
  EXPECT_TRUE(At(hub, "bg/center/ys_tip")->activeSelf());
  EXPECT_FALSE(At(hub, "bg/center/btn_equip")->activeSelf());
  ASSERT_TRUE(StepUntil([&] { return hub->GetWinPlug<WinPetMainProperty>() != nullptr; }));

  hub->ShowPetRightUI(Menu::btn_star);
  hub->ShowPetRightUI(Menu::btn_evolvement);
  StepWithIo(3);
  EXPECT_THAT(TipTexts(), testing::Contains("lock6"));
  EXPECT_THAT(TipTexts(), testing::Contains(testing::HasSubstr("-1000212")));
  EXPECT_EQ(Pages(hub), 1);
  EXPECT_EQ(hub->currPetMenu, Menu::btn_property);
}

// A page choice closes the bag page also when it is hidden: its close
// brings the page region back that a page had hidden. A redraw reaches the
// page while the region is hidden (behind the bag page).
TEST_F(WinPetTest, APageChoiceClosesTheBagPageAndBringsThePageRegionBackAndAHiddenPageIsRedrawn) {
  WinPet* hub = Open();
  ASSERT_NE(hub, nullptr);
  ASSERT_TRUE(StepUntil([&] { return hub->BagPage() != nullptr && hub->BagPage()->IsInitDataEnd; }));
  ASSERT_FALSE(hub->BagPage()->gameObject()->activeSelf());
  hub->SetPetRightDetailActive(false);
  hub->ShowPetRightUI(Menu::btn_skill);
  EXPECT_TRUE(At(hub, "bg/right")->activeSelf());
  ASSERT_TRUE(StepUntil([&] { return PageOf<1>(hub) != nullptr; }));
  // A redraw of the page (no choice) leaves the region as it is.
  hub->SetPetRightDetailActive(false);
  hub->InitPetRightData(Menu::btn_skill, false);
  EXPECT_FALSE(At(hub, "bg/right")->activeSelf());
  EXPECT_EQ(PageOf<1>(hub)->redraws, 1);
}

// Every page is redrawn also while the bag page hides the page region, and
// none of them fails for it.
TEST_F(WinPetTest, EveryPageIsRedrawnWhileTheBagPageHidesIt) {
  WinPet* hub = Open();
  ASSERT_NE(hub, nullptr);
  for (Menu m : {Menu::btn_property, Menu::btn_star, Menu::btn_evolvement, Menu::btn_awake, Menu::btn_love}) {
    SCOPED_TRACE(WinPet::MenuName(m));
    hub->ShowPetRightUI(m);
    ASSERT_TRUE(StepUntil([&] { return hub->pet_menu_detail[static_cast<size_t>(m)] != nullptr; }));
    StepWithIo(3);
    hub->SetPetRightDetailActive(false);
    hub->UpdateUIInfo();
    StepWithIo(3);
    hub->SetPetRightDetailActive(true);
  }
}

// The crystal page shows one pet: without a shown pet it is not made.
TEST_F(WinPetTest, TheCrystalPageIsMadeOnlyForAShownPet) {
  WinPet* hub = Open();
  ASSERT_NE(hub, nullptr);
  const auto shown = hub->saveBattlePetInfo.savePetData;
  hub->saveBattlePetInfo.savePetData = {};
  ASSERT_EQ(hub->GetCurrShowPet(), nullptr);
  hub->InitPetRightData(Menu::btn_shuijing, false);
  StepWithIo(5);
  EXPECT_EQ(PageOf<7>(hub), nullptr);
  EXPECT_EQ(log().Count("OpenCrystalZ pet is null!!!"), 1u);
  hub->saveBattlePetInfo.savePetData = shown;
  hub->InitPetRightData(Menu::btn_shuijing, false);
  EXPECT_TRUE(StepUntil([&] { return PageOf<7>(hub) != nullptr; }));
}

TEST_F(WinPetTest, ADragToAFreeSlotMovesThePetAndIsSavedOnceWithinThreeSeconds) {
  WinPet* hub = Open();
  ASSERT_NE(hub, nullptr);
  const int before = Sent30018();
  int lineUpChanged = 0;
  Messenger::Callback<> count([&] { ++lineUpChanged; });
  Messenger::AddGlobalListener<>(GlobalEvent::GetString(GlobalEvent_Type::宠物_出战位更新), count);
  ASSERT_TRUE(DragCell(hub, 0, 1));
  Messenger::RemoveGlobalListener<>(GlobalEvent::GetString(GlobalEvent_Type::宠物_出战位更新), count);
  EXPECT_EQ(lineUpChanged, 1);
  EXPECT_EQ(hub->saveBattlePetInfo.attbattlePets, (std::vector<int64_t>{0, 5, -1}));
  EXPECT_EQ(Cell(hub, 1)->name(), "5");
  EXPECT_EQ(Cell(hub, 0)->name(), "0");
  EXPECT_TRUE(Cell(hub, 0)->Find("bg/info")->activeSelf());
  EXPECT_EQ(Cell(hub, 0)->GetComponent<DragEvent>(), nullptr);  // the emptied cell carries nothing
  EXPECT_EQ(hub->GetCurrShowPet()->Id, 5);

  StepSeconds(3.2);
  ASSERT_TRUE(Pump([&] { return Sent30018() == before + 1; }));
  EXPECT_THAT(Last30018().petids(), testing::ElementsAre(0, 5, -1));
  EXPECT_EQ(Last30018().type(), 1);
  ASSERT_TRUE(Pump([&] { return Model::User::Me->m_PetBattleContainerData->BattlePetsList[1] == 5; }));
  // Saved: nothing more however long the window stays open.
  StepSeconds(6.5);
  EXPECT_EQ(Sent30018(), before + 1);

  // Another edit, then closing sends it once more.
  ASSERT_TRUE(DragCell(hub, 1, 0));
  hub->ClosePage();
  ASSERT_TRUE(StepUntil([&] { return WinPet::Find() == nullptr; }));
  ASSERT_TRUE(Pump([&] { return Sent30018() == before + 2; }));
  EXPECT_THAT(Last30018().petids(), testing::ElementsAre(5, 0, -1));
}

TEST_F(WinPetTest, BorrowsTheHudsCurrencyBarAndGivesItBackAsItSlidesOutThenShowsTheHudAndDropsTheLeftStrip) {
  using rostertest::CurrencyBarStandIn;
  auto home = manager().CreateWindow(BundlePath::ui, MainWinFile::home, "WinHome");
  home->Open();
  ASSERT_TRUE(StepUntil([&] { return home->Win() != nullptr; }));
  SceneObject* barObject = SceneObject::Create("CurrencyBar");
  barObject->SetParent(home->Win()->gameObject());
  home->Win()->winPlugs.emplace_back(barObject->AddComponent<CurrencyBarStandIn>());
  Step();

  SceneObject* strip = manager().leftBlack.get();
  ASSERT_NE(strip, nullptr);
  const bool stripBefore = strip->activeSelf();
  WinPet* hub = Open();
  ASSERT_NE(hub, nullptr);
  EXPECT_TRUE(strip->activeSelf());
  EXPECT_THAT(CurrencyBarStandIn::calls, testing::ElementsAre("lent CurrencyPos 0"));
  hub->ClosePage();
  Step();
  // Given back at the start of the slide, once; the HUD shows after the close.
  EXPECT_THAT(CurrencyBarStandIn::calls, testing::ElementsAre("lent CurrencyPos 0", "out"));
  EXPECT_TRUE(rostertest::WinHomeStandIn::shows.empty());
  ASSERT_TRUE(StepUntil([&] { return WinPet::Find() == nullptr; }));
  EXPECT_THAT(CurrencyBarStandIn::calls, testing::ElementsAre("lent CurrencyPos 0", "out"));
  EXPECT_THAT(rostertest::WinHomeStandIn::shows, testing::ElementsAre(true));
  Step();
  EXPECT_EQ(strip->activeSelf(), stripBefore);
}

TEST_F(WinPetTest, WhileOpenItsEditedLineUpStandsInForTheStoredOne) {
  auto& me = *Model::User::Me;
  const bool outside = me.IsNotBattleConsumePets(7);
  ASSERT_FALSE(me.IsHaveBattlePet(me.GetBattlePets(Model::User::PetType::ATT), 7));
  WinPet* hub = Open();
  ASSERT_NE(hub, nullptr);
  hub->saveBattlePetInfo.attbattlePets = {5, 7, -1};
  EXPECT_FALSE(me.IsNotBattleConsumePets(7));
  hub->ClosePage();
  ASSERT_TRUE(StepUntil([&] { return WinPet::Find() == nullptr; }));
  EXPECT_EQ(me.IsNotBattleConsumePets(7), outside);
}

TEST_F(WinPetTest, ATakenSlotSwapsAfterTheFlightAndRefusesDropsMeanwhile) {
  Model::User::Me->m_PetBattleContainerData->BattlePetsList = {5, 7, 0, -1};
  WinPet* hub = Open();
  ASSERT_NE(hub, nullptr);
  ASSERT_TRUE(DragCell(hub, 0, 1));
  EXPECT_TRUE(hub->saveBattlePetInfo.IsIsRunMoveMoveBattleChangeItem);
  // The slots and the cells change when the flight lands.
  EXPECT_EQ(hub->saveBattlePetInfo.attbattlePets, (std::vector<int64_t>{5, 7, 0, -1}));
  EXPECT_EQ(Cell(hub, 0)->name(), "5");
  // A second drop during the flight (the flying copy covers the cell, so it
  // is handed over directly) changes nothing.
  WinPetParent::DragEventPetData second;
  second.targetPet = 7;
  second.group = 1;
  second.targetItem = engine::Ref<SceneObject>(Cell(hub, 0));
  second.index = 0;
  EXPECT_FALSE(hub->winPetParent->LineUpDrop(second, 2, hub->saveBattlePetInfo));
  EXPECT_EQ(hub->saveBattlePetInfo.attbattlePets, (std::vector<int64_t>{5, 7, 0, -1}));
  StepSeconds(0.5);
  EXPECT_FALSE(hub->saveBattlePetInfo.IsIsRunMoveMoveBattleChangeItem);
  EXPECT_EQ(hub->saveBattlePetInfo.attbattlePets, (std::vector<int64_t>{7, 5, 0, -1}));
  EXPECT_EQ(Cell(hub, 0)->name(), "7");
  EXPECT_EQ(Cell(hub, 1)->name(), "5");
}

TEST_F(WinPetTest, ACellsOwnClickRunsBeforeClicksAddedToItsFrameEarlier) {
  Model::User::Me->m_PetBattleContainerData->BattlePetsList = {5, 6, 0};
  WinPet* hub = Open();
  ASSERT_NE(hub, nullptr);
  // Another listener on the free cell's frame, there before any pet is.
  SceneObject* frame = Cell(hub, 2)->Find("bg/frame");
  ASSERT_NE(frame, nullptr);
  int64_t shownAtTap = 0;
  WinBase::AddEventCallBack(frame, engine::EventTriggerType::PointerClick,
                            UIPointerCallback([&](engine::PointerEventData&) {
                              shownAtTap = hub->GetCurrShowPet() ? hub->GetCurrShowPet()->Id : 0;
                            }));
  ASSERT_TRUE(DragCell(hub, 1, 2));
  EXPECT_EQ(hub->GetCurrShowPet()->Id, 5);
  engine::testing::UiDriver ui(runtime(), kFrameSeconds);
  ASSERT_TRUE(ui.Tap(frame));
  EXPECT_EQ(shownAtTap, 6);  // the cell had chosen its pet already
  EXPECT_TRUE(frame->Find("choose")->activeSelf());
}

TEST_F(WinPetTest, ARefusedSaveKeepsTheEditAndTheOpenerAndGoesAgainThreeSecondsLater) {
  roster_->SetRefuse(1234);
  WinPet* hub = Open();
  ASSERT_NE(hub, nullptr);
  const int before = Sent30018();
  bool opened = false;
  ASSERT_NO_FATAL_FAILURE(MoveAndWait(hub, opened));
  // Waiting: the opener does not run, and a second one is refused.
  ExpectError("openPetBagChoosePageEvent is not null");
  EXPECT_FALSE(hub->OpenWhenLineUpSaved([] {}));
  ASSERT_TRUE(Pump([&] { return Sent30018() == before + 1; }));
  ASSERT_TRUE(Pump([&] { return !TipTexts().empty(); }));
  StepWithIo(3);
  // The refusal changes nothing: the edit stays on the cells and waits.
  EXPECT_EQ(hub->saveBattlePetInfo.attbattlePets, (std::vector<int64_t>{0, 5, -1}));
  EXPECT_EQ(Cell(hub, 1)->name(), "5");
  EXPECT_FALSE(opened);
  EXPECT_TRUE(hub->openPetBagChoosePageEvent);
  // The sender sends it again; accepted, the opener runs.
  roster_->SetRefuse(0);
  StepSeconds(3.2);
  ASSERT_TRUE(Pump([&] { return Sent30018() >= before + 2; }));
  ASSERT_TRUE(Pump([&] { return opened; }));
  EXPECT_FALSE(hub->openPetBagChoosePageEvent);
}

TEST_F(WinPetTest, AnUnansweredSaveHoldsNothingBackAndTheOpenerWaitsForBoth) {
  roster_->SetHold(true);
  WinPet* hub = Open();
  ASSERT_NE(hub, nullptr);
  const int before = Sent30018();
  bool opened = false;
  ASSERT_NO_FATAL_FAILURE(MoveAndWait(hub, opened));
  ASSERT_TRUE(Pump([&] { return Sent30018() == before + 1; }));
  // The defence line-up changes too; three seconds on, both go although the
  // first is unanswered.
  hub->saveBattlePetInfo.defbattlePets = {0, -1};
  StepSeconds(3.2);
  ASSERT_TRUE(Pump([&] { return Sent30018() >= before + 3; }));
  EXPECT_EQ(Last30018().type(), 2);
  EXPECT_FALSE(opened);
  roster_->SetHold(false);
  roster_->Release();
  ASSERT_TRUE(Pump([&] { return opened; }));
}

TEST_F(WinPetTest, TheRankingIsAskedOncePerKindAndOpensFromTheCache) {
  LocalizationData::LangData["-1005401"] = "No.{0}";
  roster_->SetRanks({RankRow(7, 1, 1, "<color=red>Red</color>"), RankRow(42, 7, 2, "Ash"), RankRow(42, 5, 4, "Ash")});
  WinPet* hub = Open();
  ASSERT_NE(hub, nullptr);
  // The panel asks for the shown pet's kind, and shows its place; from the
  // cache nothing is asked any more.
  ASSERT_TRUE(Pump([&] { return hub->PetRankDic.count(1) == 1; }));
  const int asked = Sent(30608);
  EXPECT_GE(asked, 1);
  EXPECT_EQ(At(hub, "bg/center/rank_bg/info")->GetComponent<engine::Text>()->text(), "No.4");
  hub->SeePetRankData(true, -1);
  ASSERT_TRUE(StepUntil([&] { return manager().GetWindow("WinPetRank") != nullptr; }));
  StepWithIo(2);
  auto* rank = static_cast<WinPetRank*>(manager().GetWindow("WinPetRank"));
  ASSERT_TRUE(rank->myselft_info);
  EXPECT_EQ(rank->myselft_info->rank(), 4);  // the own row of the shown pet, not the first own row
  SceneObject* first = rank->list->GetChild(1);
  SceneObject* fourth = rank->list->GetChild(3);
  rostertest::ExpectNoClickKind(
      {rank->gameObject(), rank->gameObject()->Find("bg/top/close"), rank->gameObject()->Find("bg/myseft/qh")});
  EXPECT_TRUE(first->Find("rank/1")->activeSelf());
  EXPECT_FALSE(first->Find("rank/num")->activeSelf());
  EXPECT_EQ(fourth->Find("rank/num")->GetComponent<engine::Text>()->text(), "4");
  EXPECT_FALSE(first->FindChild("choose")->activeSelf());
  EXPECT_TRUE(fourth->FindChild("choose")->activeSelf());
  EXPECT_EQ(first->FindChild("name")->GetComponent<engine::Text>()->text(),
            engine::RichText::Escape("<color=red>Red</color>"));
  EXPECT_EQ(rank->gameObject()->Find("bg/myseft/rank/num")->GetComponent<engine::Text>()->text(), "4");
  EXPECT_EQ(Sent(30608), asked);
  rank->Close();
  StepWithIo(3);

  // A power notice of the shown pet drops its kind's ranking: the next
  // redraw asks again.
  Pb::Pet_PowerChanged_Notify power;
  auto* p = power.add_powers();
  p->set_id(5);
  p->set_power(999);
  ASSERT_TRUE(SendUntilView(30034, power, NDCPet::kRevPetPowerChangedNotify));
  EXPECT_EQ(hub->PetRankDic.count(1), 0u);
  hub->UpdateUIInfo();
  ASSERT_TRUE(Pump([&] { return Sent(30608) == asked + 1; }));
}

TEST_F(WinPetTest, ALongRankingKeepsRowsOnlyForTheEntriesInViewOneUnderAnother) {
  Pb::Rank_GetPetRank_Response board;
  board.set_protoid(1);
  for (int place = 1; place <= 30; ++place) *board.add_ranks() = RankRow(1000 + place, 100 + place, place, "P");
  manager()
      .CreateWindow(BundlePath::pet_ui, MainWinFile::pet_rank, "WinPetRank")
      ->SetParam(std::vector<std::any>{static_cast<Model::Pet*>(nullptr), board, std::any{}})
      .Open();
  ASSERT_TRUE(StepUntil([&] { return manager().GetWindow("WinPetRank") != nullptr; }));
  StepWithIo(2);
  auto* rank = static_cast<WinPetRank*>(manager().GetWindow("WinPetRank"));
  ASSERT_TRUE(rank->loopVertical);
  VerticalScrollRect& loop = *rank->loopVertical;
  EXPECT_EQ(loop.totalCount(), 30);
  ASSERT_GT(loop.rowCount(), 1);
  EXPECT_LT(loop.rowCount(), 30);
  // The first rows show the first places, each below the one before.
  SceneObject* first = loop.RowAt(0);
  SceneObject* second = loop.RowAt(1);
  EXPECT_TRUE(first->Find("rank/1")->activeSelf());
  EXPECT_TRUE(second->Find("rank/2")->activeSelf());
  EXPECT_LT(second->GetComponent<engine::RectTransform>()->anchoredPosition().y,
            first->GetComponent<engine::RectTransform>()->anchoredPosition().y);
  // Scrolled to the end, the last place comes into view.
  loop.ScrollBy(1e5f);
  SceneObject* last = loop.RowAt(loop.rowCount() - 1);
  EXPECT_EQ(last->Find("rank/num")->GetComponent<engine::Text>()->text(), "30");
}

TEST_F(WinPetTest, TheKindChooserGreysUnownedKindsAndAsksThroughThePetWindow) {
  Config::Rows<Config::PetData> stage1;
  for (int64_t kind : {1, 3}) {
    auto row = std::make_shared<Config::PetData>();
    row->pet_id = kind;
    stage1.push_back(row);
  }
  Config::PetData::PetDataJHGroup.Set(1, stage1);
  Item(3, "pet3");
  WinPet* hub = Open();
  ASSERT_NE(hub, nullptr);
  ASSERT_TRUE(Pump([&] { return hub->PetRankDic.count(1) == 1; }));
  manager().CreateWindow(BundlePath::pet_ui, MainWinFile::pet_rank_choose, "WinPetRankChoose")
      ->SetParam(std::any(&hub->saveBattlePetInfo))
      .Open();
  ASSERT_TRUE(StepUntil([&] { return manager().GetWindow("WinPetRankChoose") != nullptr; }));
  StepWithIo(2);
  auto* chooser = static_cast<WinPetRankChoose*>(manager().GetWindow("WinPetRankChoose"));
  ASSERT_EQ(chooser->list->childCount(), 3);
  EXPECT_FALSE(chooser->list->GetChild(1)->Find("bg/frame/hui")->activeSelf());  // kind 1: owned
  EXPECT_TRUE(chooser->list->GetChild(2)->Find("bg/frame/hui")->activeSelf());   // kind 3: not
  // Neither the window, its tabs nor its cells carry a click kind.
  rostertest::ExpectNoClickKind({chooser->gameObject(), chooser->menu_btns[0].get(), chooser->list->GetChild(1)});
  chooser->Pick(3);
  ASSERT_TRUE(Pump([&] { return hub->PetRankDic.count(3) == 1; }));
  ASSERT_TRUE(StepUntil([&] { return manager().GetWindow("WinPetRank") != nullptr; }));
  auto* rank = static_cast<WinPetRank*>(manager().GetWindow("WinPetRank"));
  EXPECT_EQ(rank->pet, 0);  // another kind than the shown pet's
  EXPECT_EQ(rank->rr.protoid(), 3);
  // A click on either window, off its cells and tabs, closes it.
  engine::testing::UiDriver ui(runtime(), kFrameSeconds);
  const engine::Vector2 corner{3, 3};
  ASSERT_EQ(engine::testing::UiDriver::ObjectAt(corner), rank->gameObject());
  ui.FingerDown(0, corner);
  ui.FingerUp(0, corner);
  ASSERT_TRUE(StepUntil([&] { return manager().GetWindow("WinPetRank") == nullptr; }));
  ASSERT_EQ(engine::testing::UiDriver::ObjectAt(corner), chooser->gameObject());
  ui.FingerDown(0, corner);
  ui.FingerUp(0, corner);
  EXPECT_TRUE(StepUntil([&] { return manager().GetWindow("WinPetRankChoose") == nullptr; }));
}

TEST_F(WinPetTest, AnUncachedKindIsAskedOnEveryDrawAlsoAfterARefusal) {
  roster_->SetRankError(77);
  WinPet* hub = Open();
  ASSERT_NE(hub, nullptr);
  ASSERT_TRUE(Pump([&] { return Sent(30608) >= 1; }));
  ASSERT_TRUE(Pump([&] { return !TipTexts().empty(); }));
  // Every draw asks again at once: no wait after the refusal, no request
  // held back while another is unanswered.
  const int refused = Sent(30608);
  hub->SeePetRankData(true, -1);
  hub->SeePetRankData(true, -1);
  hub->UpdateUIInfo();
  ASSERT_TRUE(Pump([&] { return Sent(30608) >= refused + 3; }));
  EXPECT_EQ(hub->PetRankDic.count(1), 0u);
  roster_->SetRankError(0);
  hub->SeePetRankData(true, -1);
  ASSERT_TRUE(Pump([&] { return manager().GetWindow("WinPetRank") != nullptr; }));
  EXPECT_EQ(hub->PetRankDic.count(1), 1u);
}

TEST_F(WinPetTest, FollowWaitsForTheNoticeAndTheModelTurnsWithTheDrag) {
  WinPet* hub = Open();
  ASSERT_NE(hub, nullptr);
  SceneObject* mark = At(hub, "bg/center/role/property/follow_bg/un_follow/following");
  hub->SetFollowPet();
  EXPECT_FALSE(mark->activeSelf());  // not before the server says so
  ASSERT_TRUE(Pump([&] { return mark->activeSelf(); }));
  Pb::Pet_Follow sent;
  for (const auto& packet : server_->Received(ClientType::Game))
    if (packet.id == 30029) sent.ParseFromArray(packet.body.data(), static_cast<int>(packet.body.size()));
  EXPECT_EQ(sent.id(), 5);
  EXPECT_EQ(Model::User::Me->PetFollowId, 5);
  hub->SetFollowPet();  // following: stop
  ASSERT_TRUE(Pump([&] { return !mark->activeSelf(); }));
  EXPECT_EQ(Model::User::Me->PetFollowId, 0);

  SceneObject* model = At(hub, "bg/center/role/roleimg/Camera/modelrole");
  hub->ModelPetRotate(30);
  EXPECT_NEAR(model->localEulerAngles().y, 330.0f, 0.01f);
}

TEST_F(WinPetTest, UpgradeGainsAreTheBondedValuesNowLessTheSavedCopys) {
  WinPet* hub = Open();
  ASSERT_NE(hub, nullptr);
  Model::Pet* pet = Model::User::Me->GetPet(5);
  ASSERT_NE(pet, nullptr);
  ASSERT_NE(pet->SavePetBefore(), nullptr);
  pet->SavePetBefore()->BattleAttrs.FinalHp = 1000;
  pet->SavePetBefore()->BattleAttrs.FinalDef = 40;
  pet->BattleAttrs.FinalHp = 1200;
  pet->BattleAttrs.FinalDef = 40;
  // A bond of flat 100 and +50% on hit points: the flat part cancels, the
  // rate applies to the gain as well.
  hub->saveBattlePetInfo.PetLovePropertyList[0] = {100.0f, 5000.0f};
  const auto& add = hub->UpgradeAddPetPropertyValues(pet);
  EXPECT_EQ(&add, &hub->pet_property_values_add);
  EXPECT_FLOAT_EQ(hub->pet_property_values_before[0], 1600.0f);
  EXPECT_FLOAT_EQ(add[0], 300.0f);
  EXPECT_FLOAT_EQ(add[5], 0.0f);

  // A second call overwrites the first one's gains.
  pet->BattleAttrs.FinalHp = 1000;
  EXPECT_FLOAT_EQ(hub->UpgradeAddPetPropertyValues(pet)[0], 0.0f);
}

TEST_F(WinPetTest, PropertyTipsOpenTheirBubbleAndTheSixthTypeTipTheRestraints) {
  WinPet* hub = Open();
  ASSERT_NE(hub, nullptr);
  auto& constants = Config::GameConstant::GameConstantConfigDic;
  const auto saved = constants.empty() ? nullptr : constants.begin()->second;
  auto row = saved ? std::make_shared<Config::GameConstant>(*saved) : std::make_shared<Config::GameConstant>();
  row->pet_attr_desc.Assign(std::vector<Config::Text>{"-9100", "-9101", "-9102", "-9103", "-9104", "-9105"});
  row->pet_attr_desc2.Assign(std::vector<Config::Text>{"-9200", "-9201"});
  constants.Clear();
  constants.Set(1, row);
  LocalizationData::LangData["-9100"] = "hit points";
  LocalizationData::LangData["-9201"] = "bond two";
  engine::testing::UiDriver ui(runtime(), kFrameSeconds);
  SceneObject* first = At(hub, "bg/center/rank_bg/bd_btn");
  SceneObject* sixth = At(hub, "bg/down/bg/warehouse");
  auto tipWindow = [&] { return dynamic_cast<WinPetPropertyTip*>(manager().GetWindow("WinPetPropertyTip")); };

  hub->ShowPropertyTip({first, nullptr, nullptr, nullptr, nullptr, sixth}, WinPet::Property_Tip_Type::GTZ);
  ASSERT_TRUE(ui.Tap(first));
  ASSERT_TRUE(StepUntil([&] { return tipWindow() != nullptr; }));
  StepWithIo(2);
  WinPetPropertyTip* tip = tipWindow();
  EXPECT_EQ(tip->info, "hit points");
  EXPECT_NEAR(tip->vo.y, first->position().y - 0.4f, 1e-4f);  // the first bubble sits lower, flipped
  // Half a turn about x reads back as (0, 180, 180).
  const auto angles = tip->gameObject()->Find("bg/list")->localEulerAngles();
  EXPECT_NEAR(std::fabs(angles.x) + std::fabs(angles.y - 180.0f) + std::fabs(angles.z - 180.0f), 0.0f, 0.01f);
  tip->Close();
  StepWithIo(10);
  // The touch lands on the button itself, which the driver does not count
  // as reaching it; the window that opens shows it arrived.
  ui.Tap(sixth);
  ASSERT_TRUE(StepUntil([&] { return manager().GetWindow("WinPetRestraint") != nullptr; }));
  EXPECT_EQ(WinPetRestraint::currentPet, 5);
  EXPECT_EQ(tipWindow(), nullptr);
  EXPECT_FALSE(hub->BagPage() && hub->BagPage()->gameObject()->activeSelf());  // its own click is gone

  // Other kinds read their own list at the label's place, unflipped.
  manager().GetWindow("WinPetRestraint")->Close();
  StepWithIo(10);
  hub->ShowPropertyTip({first, sixth}, WinPet::Property_Tip_Type::FAMILY);
  ui.Tap(sixth);
  ASSERT_TRUE(StepUntil([&] { return tipWindow() != nullptr; }));
  EXPECT_EQ(tipWindow()->info, "bond two");
  EXPECT_NEAR(tipWindow()->vo.y, sixth->position().y, 1e-4f);

  constants.Clear();
  if (saved) constants.Set(saved->constant_id, saved);
}

TEST_F(WinPetTest, TheTogglesSwitchLineUpsAndTheCellsCountTheirBonds) {
  // Kind 1 has two bonds: 7 with kind 2, 8 with kind 9 nobody has.
  for (int64_t kind : {1, 2}) {
    auto row = std::make_shared<Config::PetData>();
    row->pet_id = kind;
    if (kind == 1) row->pet_predestined = Config::Array<int32_t>{7, 8};
    Config::PetData::PetDataConfigDic.Set(kind, row);
  }
  for (auto [id, other] : {std::pair<int32_t, int32_t>{7, 2}, {8, 9}}) {
    auto bond = std::make_shared<Config::PetPredestined>();
    bond->feel_id = id;
    bond->pet_id = Config::Array<Config::Array<int32_t>>{Config::Array<int32_t>{other}};
    Config::PetPredestined::PetPredestinedConfigDic.Set(id, bond);
  }
  Model::User::Me->m_PetBattleContainerData->BattlePetsList = {5, 6, -1};
  // Baby pet 5 stands at stage 2 with no star: its cell glows a full row.
  Model::User::Me->GetPet(5)->StageLv = 2;
  Model::User::Me->GetPet(5)->StarLv = 0;
  WinPet* hub = Open();
  ASSERT_NE(hub, nullptr);
  EXPECT_EQ(Cell(hub, 0)->Find("bg/frame/Fetter_num")->GetComponent<engine::Text>()->text(),
            "<color=#58CD24>1</color>/2");
  EXPECT_TRUE(Cell(hub, 0)->Find("bg/frame/FX_waikuang_5x")->activeSelf());
  int shownChanged = 0;
  Messenger::Callback<> count([&] { ++shownChanged; });
  Messenger::AddGlobalListener<>(GlobalEvent::GetString(GlobalEvent_Type::红点_宠物_刷新宠物), count);
  hub->SwitchLineUp(WinPetParent::BattlePetsType::DEF);
  Messenger::RemoveGlobalListener<>(GlobalEvent::GetString(GlobalEvent_Type::红点_宠物_刷新宠物), count);
  EXPECT_GE(shownChanged, 1);
  EXPECT_EQ(hub->GetCurrShowPet()->Id, 6);
  EXPECT_EQ(Cell(hub, 0)->name(), "6");
  // The cell drawn again for wild pet 6 shows no stars and no glow.
  EXPECT_FALSE(Cell(hub, 0)->Find("bg/frame/stars")->activeSelf());
  EXPECT_FALSE(Cell(hub, 0)->Find("bg/frame/FX_waikuang_5x")->activeSelf());
  EXPECT_EQ(Cell(hub, 1)->name(), "-1");
  EXPECT_TRUE(At(hub, "bg/down/bg/myteam/def_btn")->GetComponent<engine::Toggle>()->isOn());
  hub->SwitchLineUp(WinPetParent::BattlePetsType::ATT);
  EXPECT_EQ(hub->GetCurrShowPet()->Id, 5);

  // A defence line-up of open slots only keeps the pet shown, and the menu
  // goes on working for it.
  hub->saveBattlePetInfo.defbattlePets = {0, -1};
  hub->SwitchLineUp(WinPetParent::BattlePetsType::DEF);
  ASSERT_NE(hub->GetCurrShowPet(), nullptr);
  EXPECT_EQ(hub->GetCurrShowPet()->Id, 5);
  EXPECT_EQ(Cell(hub, 0)->name(), "0");
  hub->ShowPetRightUI(Menu::btn_skill);
  EXPECT_TRUE(At(hub, "bg/left/menu/btn_skill/yes")->activeSelf());
  hub->ShowPetRightUI(Menu::btn_property);
  hub->SwitchLineUp(WinPetParent::BattlePetsType::ATT);

  // No defence line-up: the toggle refuses.
  hub->saveBattlePetInfo.defbattlePets.clear();
  hub->SwitchLineUp(WinPetParent::BattlePetsType::DEF);
  EXPECT_EQ(hub->saveBattlePetInfo.battlePetsType, WinPetParent::BattlePetsType::ATT);
  EXPECT_TRUE(At(hub, "bg/down/bg/myteam/att_btn")->GetComponent<engine::Toggle>()->isOn());
  EXPECT_THAT(TipTexts(), testing::Contains("-1000210"));

  // Training mode with a line-up pet as the training pet is refused.
  hub->saveBattlePetInfo.saveTrainPetData.SetSavePet(Model::User::Me->GetPet(5));
  hub->OpenTrain();
  EXPECT_TRUE(hub->saveBattlePetInfo.IsBattlePets);
  EXPECT_THAT(TipTexts(), testing::Contains("-300479"));
  hub->saveBattlePetInfo.saveTrainPetData.SetSavePet(Model::User::Me->GetPet(7));
  hub->OpenTrain();
  EXPECT_FALSE(hub->saveBattlePetInfo.IsBattlePets);
  EXPECT_EQ(hub->GetCurrShowPet()->Id, 7);
  EXPECT_TRUE(At(hub, "bg/down/bg/train_item")->activeSelf());
  EXPECT_FALSE(At(hub, "bg/down/bg/list")->activeSelf());
  hub->OpenMyTeam();
  EXPECT_TRUE(At(hub, "bg/down/bg/list")->activeSelf());
  Config::PetPredestined::PetPredestinedConfigDic.Clear();
}

TEST_F(WinPetTest, TrainingModeWithoutATrainingPetShowsNoPetAndTheBagButtonLeadsBack) {
  Model::User::Me->m_PetBattleContainerData->BattlePetsList = {5, 6, -1};
  WinPet* hub = Open();
  ASSERT_NE(hub, nullptr);
  ASSERT_TRUE(StepUntil([&] { return hub->BagPage() && hub->BagPage()->IsInitDataEnd; }));
  // The bag page's draw chose a training pet; none is held now.
  hub->saveBattlePetInfo.saveTrainPetData.SetSavePet(nullptr);
  log().Clear();
  ExpectError("InitPetPropertyData pet is null");  // the property page has none to draw
  hub->OpenTrain();
  EXPECT_FALSE(hub->saveBattlePetInfo.IsBattlePets);
  EXPECT_EQ(hub->GetCurrShowPet(), nullptr);
  EXPECT_FALSE(At(hub, "bg/down/bg/train_item")->activeSelf());
  EXPECT_FALSE(At(hub, "bg/down/bg/list")->activeSelf());
  EXPECT_EQ(At(hub, "bg/down/bg/warehouse/Text")->GetComponent<engine::Text>()->text(), "-1000222");
  EXPECT_TRUE(log().Contains("OpenBabyMenuBtn pet is null"));
  // A menu choice only logs.
  hub->ShowPetRightUI(Menu::btn_skill);
  EXPECT_TRUE(log().Contains("ShowPetRightUI pet is null"));
  EXPECT_FALSE(At(hub, "bg/left/menu/btn_skill/yes")->activeSelf());

  // The bag button returns to the line-up and opens the bag.
  engine::testing::UiDriver ui(runtime(), kFrameSeconds);
  ui.Tap(At(hub, "bg/down/bg/warehouse"));
  ASSERT_TRUE(StepUntil([&] { return hub->saveBattlePetInfo.IsBattlePets; }));
  EXPECT_TRUE(hub->BagPage()->gameObject()->activeSelf());
  EXPECT_TRUE(At(hub, "bg/down/bg/list")->activeSelf());
  EXPECT_EQ(At(hub, "bg/down/bg/warehouse/Text")->GetComponent<engine::Text>()->text(), "-1000221");
  ASSERT_NE(hub->GetCurrShowPet(), nullptr);
  EXPECT_EQ(hub->GetCurrShowPet()->Id, 5);
}

TEST_F(WinPetTest, AJumpPetStaysTheShownPetAcrossTheTogglesWhileTheLineUpHoldsIt) {
  Model::User::Me->m_PetBattleContainerData->BattlePetsList = {5, 6, -1};
  Model::User::Me->m_DefBattleConData->BattlePetsList = {7, 6};
  WinPet* hub = Open(std::vector<std::any>{Menu::btn_property, 0, 0, 0, WinPet::JUMP_PAGE::NONE,
                                           Model::User::Me->GetPet(6)});
  ASSERT_NE(hub, nullptr);
  EXPECT_EQ(hub->GetCurrShowPet()->Id, 6);
  // The defence line-up holds the jump pet too: it stays shown, not the
  // defence line-up's first pet.
  hub->SwitchLineUp(WinPetParent::BattlePetsType::DEF);
  EXPECT_EQ(hub->GetCurrShowPet()->Id, 6);
  EXPECT_EQ(Cell(hub, 1)->name(), "6");
  EXPECT_TRUE(Cell(hub, 1)->Find("bg/frame/choose")->activeSelf());
  hub->SwitchLineUp(WinPetParent::BattlePetsType::ATT);
  EXPECT_EQ(hub->GetCurrShowPet()->Id, 6);
}

TEST_F(WinPetTest, RedPointsFollowTheModelEvents) {
  Model::User::Me->GetPet(5)->IsActiveLove = true;  // a red point of pet 5
  WinPet* hub = Open();
  ASSERT_NE(hub, nullptr);
  StepSeconds(1.2);
  EXPECT_TRUE(At(hub, "bg/down/bg/myteam/att_btn/RedPoint")->activeSelf());  // any attack pet
  EXPECT_FALSE(At(hub, "bg/down/bg/myteam/def_btn/RedPoint")->activeSelf());
  EXPECT_TRUE(At(hub, "bg/left/menu/btn_love/no/RedPoint")->activeSelf());
  EXPECT_FALSE(At(hub, "bg/left/menu/btn_star/no/RedPoint")->activeSelf());
  // The line-up cell of pet 5 (slot 0) carries the pet's own red point.
  SceneObject* cell = hub->saveBattlePetInfo.battle_pets[0].get();
  ASSERT_NE(cell, nullptr);
  EXPECT_TRUE(cell->Find("bg/frame/RedPoint")->activeSelf());
  Model::User::Me->GetPet(5)->IsActiveLove = false;
  Messenger::Broadcast(GlobalEvent_Type::红点_宠物_羁绊);
  StepSeconds(1.2);
  EXPECT_FALSE(At(hub, "bg/down/bg/myteam/att_btn/RedPoint")->activeSelf());
  EXPECT_FALSE(At(hub, "bg/left/menu/btn_love/no/RedPoint")->activeSelf());
  EXPECT_FALSE(cell->Find("bg/frame/RedPoint")->activeSelf());
}

}  // namespace
