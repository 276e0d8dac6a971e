// [pets][roster][WinPetSubsetBag] The pet bag page in the pet window on the
// fake game server: pages and locks, buying cells, badges, bag-side drops
// and the guide hand, the filter and sort windows.
#include <gmock/gmock.h>

#include <functional>

#include "pets/roster/RosterWindowTest.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "ui/controls/CommonControls.h"
#include "fixtures/gameserver/PlayerRecords.h"
#include "model/Pet.h"
#include "model/User.h"
#include "net/Messenger.h"
#include "pets/roster/PetBagOrder.h"
#include "pets/roster/WinPet.h"
#include "pets/roster/WinPetSubsetBag.h"
#include "pets/roster/WinPetSubsetBagWindows.h"
#include "protocol/common/item.pb.h"
#include "support/UiDriver.h"
#include "tables/ItemTables.h"
#include "tables/LocalizationData.h"
#include "tables/PetTables.h"
#include "tables/RewardTables.h"
#include "boot/sdk/SDKInterface.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowHooks.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "ui/localization/Localization.h"
#include "ui/windows/tips/MessageBox.h"

namespace {

using engine::SceneObject;
using Bag = WinPetSubsetBag;
using Drag = WinPetParent::DragEventPetData;

// Tests the bag page inside the real pet window. OpenBag opens that window with a jump to the bag
// and keeps it in hub_, whose saveBattlePetInfo holds the edited line-up and the filtered pet list
// that page and window share. Tests change this state directly, call the page or the window to
// redraw or drop, and read back cells, tips, message boxes and server requests. SetUp fills static
// tables, stored preferences and a global hook, so the order of setting up and tearing down
// matters.
class WinPetSubsetBagTest : public rostertest::RosterWindowTest {
 protected:
  void SetUp() override {
    RosterWindowTest::SetUp();
    if (HasFatalFailure()) return;
    auto& me = *Model::User::Me;
    for (int64_t id : {5, 7}) me.GetPet(id)->isBaby = true;
    // Kind 1 and kind 2 are two families; 9 is a second pet of kind 2.
    for (int32_t kind : {1, 2}) {
      auto row = std::make_shared<Config::PetData>();
      row->pet_id = kind;
      // Kind 1 gets the entry {10, 1} and kind 2 gets {20, 1}, so the two share no evolution value
      // and count as separate families.
      row->pet_evo1 = Config::Array<Config::Array<int32_t>>{Config::Array<int32_t>{kind * 10, 1}};
      Config::PetData::PetDataConfigDic.Set(kind, row);
    }
    Pb::Pet nine = fixtures::PetRecord(9, 2, 4, 90);
    nine.set_isindentify(true);
    me.AddPet(std::make_shared<Model::Pet>(nine, false, false, false), false);
    // At most 100 cells, 27 of them open from the start, one more for each level from 20 to 40,
    // and bought cells from 50 upwards in steps of 10.
    Bags(100, 27, {20, 40}, {50, 10});
    // Filter and sort choices are kept in the preferences, so leftovers from another test would
    // change which pets the page lists.
    engine::PlayerPrefs::DeleteAll();
    // The hook asks on each call instead of storing a value, so a test can switch the flag while
    // the page is open.
    WindowHooks::isBanShuReview = [] { return SDKInterface::IsBanShuReview(); };
  }
  void TearDown() override {
    // The hook is global and would otherwise still be set when the next fixture starts.
    WindowHooks::isBanShuReview = nullptr;
    Config::BagsConstant::BagsConstantConfigDic.Clear();
    Config::PetData::PetDataConfigDic.Clear();
    RosterWindowTest::TearDown();
  }
  static void Bags(int32_t max, int32_t ini, std::vector<int32_t> range, std::vector<int32_t> cost) {
    auto row = std::make_shared<Config::BagsConstant>();
    row->bag_type = 1;
    row->max_grids_num = max;
    row->ini_grids_num = ini;
    row->unlock_lv_range = Config::Array<int32_t>(range);
    row->unlock_grid_cost = Config::Array<int32_t>(cost);
    Config::BagsConstant::BagsConstantConfigDic.Set(1, row);
  }
  // Opens the pet window with the bag page shown.
  Bag* OpenBag() {
    auto info = manager().CreateWindow<WinPet>(BundlePath::pet_ui, MainWinFile::pet);
    // The last slot names the page to jump to. With NONE there, the window decides by itself
    // whether the bag page starts open.
    info->SetParam(std::vector<std::any>{WinPet::PET_MENU::btn_property, 0, 0, 0, WinPet::JUMP_PAGE::WinPetSubsetBag});
    info->Open();
    // The page appears later than the window, so both are awaited. If the wait runs out, the null
    // result fails the caller's assertion.
    if (!StepUntil([&] { return info->Win() && static_cast<WinPet*>(info->Win())->BagPage(); })) return nullptr;
    // LineUpDrag and many tests read hub_, so OpenBag has to come before them.
    hub_ = static_cast<WinPet*>(info->Win());
    StepWithIo(10);  // the portraits load one a frame
    return hub_->BagPage();
  }
  // Builds the drag data of a line-up slot; group 1 stands for the line-up, and bag pets use group
  // 2. Pet and item are read at the time of the call, so it must be built after the line-up was
  // changed.
  Drag LineUpDrag(int slot) {
    Drag d;
    d.group = 1;
    d.index = slot;
    d.targetPet = hub_->saveBattlePetInfo.attbattlePets[static_cast<size_t>(slot)];
    d.targetItem = hub_->saveBattlePetInfo.battle_pets[static_cast<size_t>(slot)];
    return d;
  }
  int Sent(uint32_t id) {
    int n = 0;
    for (const auto& p : server_->Received(ClientType::Game)) n += p.id == id ? 1 : 0;
    return n;
  }
  // Each parse replaces what the message held before, so the last match remains. If nothing with
  // that id was received, the message comes back with default values.
  template <class M>
  M Last(uint32_t id) {
    M msg;
    for (const auto& p : server_->Received(ClientType::Game))
      if (p.id == id) msg.ParseFromArray(p.body.data(), static_cast<int>(p.body.size()));
    return msg;
  }
  WinPet* hub_ = nullptr;
};

TEST_F(WinPetSubsetBagTest, PagesLocksAndPrices) {
  auto& me = *Model::User::Me;
  me.PetBagUpDateNum = 3;  // capacity 27 + 3 = 30
  me.PetBagBuyNum = 2;
  LocalizationData::LangData["-400540"] = "Lv{0}";
  Bag* bag = OpenBag();
  ASSERT_NE(bag, nullptr);
  // Neither the page's nor its menu's controls carry a click kind.
  SceneObject* root = bag->gameObject();
  rostertest::ExpectNoClickKind({root->Find("bg/bg/close"), bag->btn_filter.get(), bag->btn_sort.get(),
                                 bag->pet_bag_page_btns[0].get(), bag->pet_bag_page_btns[1].get(), bag->Cell(0),
                                 bag->pet_property_menu.get(), bag->pet_property_menu_btns[0].get(),
                                 root->Find("bg/bg/btn_train"), root->Find("bg/bg/btn_inherit"),
                                 root->Find("bg/bg/btn_fs")});
  // A page has 24 cells, so 100 cells need four full pages and a fifth with the last 4.
  EXPECT_EQ(Bag::PageCount(), 5);
  // 27 from the start, 3 from levels and 2 bought make 32.
  EXPECT_EQ(Bag::Capacity(), 32);
  // Levels 20 to 40 each open a cell; three are open already.
  me.PetBagBuyNum = 0;
  // Cells count from 0. With 30 open, cell 29 needs no level, and cell 30 is the first locked one.
  // Cell 27 belongs to level 20, so cell 30 belongs to 23 and cell 47 to 40. No level opens cell
  // 48.
  EXPECT_EQ(Bag::UnlockLevel(29), std::nullopt);
  EXPECT_EQ(Bag::UnlockLevel(30), 23);
  EXPECT_EQ(Bag::UnlockLevel(47), 40);
  EXPECT_EQ(Bag::UnlockLevel(48), std::nullopt);
  me.PetBagBuyNum = 2;
  // The k-th cell ever bought costs 50 + 10k: cells 2, 3 and 4.
  const auto price = Bag::PriceUpTo(34);
  // With 32 cells open, buying up to cell 34 takes cells 32, 33 and 34, at 70 + 80 + 90 = 240.
  EXPECT_EQ(price.num, 3);
  EXPECT_EQ(price.price, 240);

  // The last page: cells past the maximum hidden, locks with their levels.
  me.PetBagBuyNum = 0;
  // Page 1 starts at absolute cell 24, so its cell 6 is 30 and its cell 23 is 47.
  bag->pet_bag_page_index = 1;
  bag->InitPetBag(true);
  EXPECT_EQ(bag->Cell(6)->FindChild("lock")->activeSelf(), true);  // absolute 30
  rostertest::ExpectNoClickKind({bag->Cell(6)->FindChild("lock")});
  EXPECT_EQ(bag->Cell(6)->Find("lock/text")->GetComponent<engine::Text>()->text(), "Lv23");
  EXPECT_EQ(bag->Cell(23)->Find("lock/text")->GetComponent<engine::Text>()->text(), "Lv40");  // 47
  bag->pet_bag_page_index = 2;
  bag->InitPetBag(true);
  EXPECT_EQ(bag->Cell(0)->Find("lock/text")->GetComponent<engine::Text>()->text(), "");  // 48
  bag->pet_bag_page_index = 9;  // past the last page
  bag->InitPetBag(true);
  // The index is pulled back to the last page, which starts at 96. Its cell 3 is 99, the last one
  // below the maximum of 100.
  EXPECT_EQ(bag->pet_bag_page_index, 4);
  EXPECT_TRUE(bag->Cell(3)->activeSelf());  // absolute 99
  EXPECT_FALSE(bag->Cell(4)->activeSelf());  // 100 and later
  EXPECT_FALSE(bag->Cell(23)->activeSelf());
}

TEST_F(WinPetSubsetBagTest, TheLowerBarStaysInFrontOfThePageAndItsMenuAndHandOverAll) {
  Bag* bag = OpenBag();
  ASSERT_NE(bag, nullptr);
  SceneObject* background = hub_->gameObject()->Find("bg");
  SceneObject* down = background->FindChild("down");
  ASSERT_NE(down, nullptr);
  EXPECT_EQ(bag->gameObject()->parent(), background);
  // A later sibling lies in front, so the page must come before the lower bar. Hand and menu hang
  // on the window's background instead of the page, because as children of the page they would
  // stay behind the bar as well.
  EXPECT_LT(bag->gameObject()->GetSiblingIndex(), down->GetSiblingIndex());
  const int last = background->childCount() - 1;
  EXPECT_EQ(bag->hand->parent(), background);
  EXPECT_EQ(bag->hand->GetSiblingIndex(), last);
  EXPECT_EQ(bag->pet_property_menu->parent(), background);
  EXPECT_EQ(bag->pet_property_menu->GetSiblingIndex(), last - 1);
}

TEST_F(WinPetSubsetBagTest, AReusedCellShowsTheTemplatePictureUntilItsPortraitLoads) {
  Bag* bag = OpenBag();
  ASSERT_NE(bag, nullptr);
  ASSERT_NE(bag->pic_template_img, nullptr);
  // The sprites have no texture; the check compares pointers only, so two separate objects are
  // enough.
  const auto placeholder = std::make_shared<engine::Sprite>("placeholder", nullptr, engine::SpriteData{});
  bag->pic_template_img->SetSprite(placeholder);
  // The cell still shows the pet of the page drawn before.
  auto* pic = bag->Cell(0)->Find("pet/bg/frame/pic")->GetComponent<engine::Image>();
  ASSERT_NE(pic, nullptr);
  pic->SetSprite(std::make_shared<engine::Sprite>("earlier", nullptr, engine::SpriteData{}));
  // No frame is stepped between this redraw and the check, so no portrait can have arrived yet.
  bag->InitPetBag(true);
  EXPECT_EQ(pic->sprite(), placeholder);
}

TEST_F(WinPetSubsetBagTest, BuyingCellsAsksThenSendsOrOpensTheRecharge) {
  auto& me = *Model::User::Me;
  me.PetBagUpDateNum = 3;
  me.PetBagBuyNum = 2;
  Bag* bag = OpenBag();
  ASSERT_NE(bag, nullptr);
  // One diamond less than the price of 240: confirming sends no request and leads to a second
  // question.
  me.Diamond = 239;
  bag->BuyUpTo(34);
  ASSERT_EQ(Boxes().size(), 1u);
  Boxes().front()->OnClickOK();
  StepWithIo(2);
  EXPECT_EQ(Sent(30047), 0);
  EXPECT_FALSE(Boxes().empty());  // the recharge question
  manager().CloseAllDialog();
  StepWithIo(2);

  me.Diamond = 240;
  bag->BuyUpTo(34);
  ASSERT_FALSE(Boxes().empty());
  // The newest box is the purchase question, and with exactly 240 diamonds its OK sends the
  // request.
  Boxes().back()->OnClickOK();
  ASSERT_TRUE(Pump([&] { return Sent(30047) == 1; }));
  const auto msg = Last<Pb::BagExpand>(30047);
  EXPECT_EQ(msg.bagtype(), 1);
  EXPECT_EQ(msg.expandtype(), 2);
  EXPECT_EQ(msg.num(), 3);
}

TEST_F(WinPetSubsetBagTest, BackClosesTheBagPageThenTheWindow) {
  Bag* bag = OpenBag();
  ASSERT_NE(bag, nullptr);
  ASSERT_TRUE(bag->gameObject()->activeSelf());
  EXPECT_FALSE(hub_->right->activeSelf());
  // The first call closes only the bag page and brings the right side back. The frames after it
  // show that the window itself stays until the second call.
  hub_->ClosePage();
  EXPECT_FALSE(bag->gameObject()->activeSelf());
  EXPECT_TRUE(hub_->right->activeSelf());
  StepWithIo(20);
  ASSERT_NE(WinPet::Find(), nullptr);
  hub_->ClosePage();
  EXPECT_TRUE(StepUntil([&] { return WinPet::Find() == nullptr; }));
}

TEST_F(WinPetSubsetBagTest, AMenuClickClosesTheBagPageWhichARedrawLeavesOpen) {
  Bag* bag = OpenBag();
  ASSERT_NE(bag, nullptr);
  hub_->UpdateUIInfo();
  EXPECT_TRUE(bag->gameObject()->activeSelf());
  EXPECT_FALSE(hub_->right->activeSelf());
  // The button of the menu that is already selected closes the page too, whereas UpdateUIInfo
  // above leaves it open.
  hub_->ShowPetRightUI(WinPet::PET_MENU::btn_property);
  EXPECT_FALSE(bag->gameObject()->activeSelf());
  EXPECT_TRUE(hub_->right->activeSelf());
}

TEST_F(WinPetSubsetBagTest, BadgesShowOneMarkByTable) {
  auto& me = *Model::User::Me;
  Model::Pet& pet = *me.GetPet(7);
  struct Case {
    bool inLineUp, following, identified, familyHelp;
    int badge;
  } cases[] = {
      {true, true, true, false, 2}, {true, false, true, false, 0}, {false, true, true, false, 1},
      {false, false, true, false, -1}, {true, true, false, true, 3}, {false, false, true, true, -1},
  };
  for (const auto& c : cases) {
    me.PetFollowId = c.following ? 7 : 0;
    pet.isIndentify = c.identified;
    pet.family_help_status = c.familyHelp;
    const WinPetParent::LineUp lineUp = c.inLineUp ? WinPetParent::LineUp{5, 7} : WinPetParent::LineUp{5, 0};
    EXPECT_EQ(Bag::BadgeOf(pet, lineUp), c.badge) << c.inLineUp << c.following << c.identified << c.familyHelp;
  }
}

TEST_F(WinPetSubsetBagTest, LineUpPetsLeaveForTheBagButNeverTheLast) {
  Bag* bag = OpenBag();
  ASSERT_NE(bag, nullptr);
  // This is a reference to the window's own list, so an assignment edits the line-up at once, but
  // the slots on screen follow only after UpdateUIInfo.
  auto& lineUp = hub_->saveBattlePetInfo.attbattlePets;
  ASSERT_EQ(lineUp, (std::vector<int64_t>{5, 0, -1}));
  EXPECT_FALSE(bag->DropOnBackground(LineUpDrag(0)));
  EXPECT_THAT(TipTexts(), testing::Contains("-300300"));
  EXPECT_EQ(lineUp, (std::vector<int64_t>{5, 0, -1}));

  lineUp = {5, 6, 0};
  hub_->UpdateUIInfo();
  EXPECT_TRUE(bag->DropOnBackground(LineUpDrag(1)));
  // A slot that is left becomes 0, which means free; -1 marks a slot that cannot be filled.
  EXPECT_EQ(lineUp, (std::vector<int64_t>{5, 0, 0}));
  // Slot items carry the pet id as their name, so an empty one is called 0. It also loses its drag
  // component, since there is nothing left to drag.
  EXPECT_EQ(hub_->saveBattlePetInfo.battle_pets[1]->name(), "0");
  EXPECT_EQ(hub_->saveBattlePetInfo.battle_pets[1]->GetComponent<DragEvent>(), nullptr);
  EXPECT_FALSE(hub_->saveBattlePetInfo.battle_pets[1]->Find("bg/frame")->activeSelf());
  EXPECT_TRUE(hub_->saveBattlePetInfo.battle_pets[1]->Find("bg/info")->activeSelf());

  // Pet 5 (kind 1) onto bag pet 9 (kind 2) while pet 6 of kind 2 stands in
  // the line-up: refused.
  lineUp = {5, 6, 0};
  hub_->UpdateUIInfo();
  // Pet 5 would leave and pet 9 would join, which would put two pets of kind 2, 6 and 9, side by
  // side.
  EXPECT_FALSE(bag->DropOnBagPet(LineUpDrag(0), 9));
  EXPECT_THAT(TipTexts(), testing::Contains("-300304"));
  // Onto bag pet 7 (kind 1): exchanged when the flight lands. The flying
  // copy of the cell's pet item shows; the item keeps its own (here hidden)
  // look.
  SceneObject* cell7 = nullptr;
  // Cells are named after the pet they show, so the cell is found by id wherever the sorting has
  // put it.
  for (int k = 0; k < Bag::pet_bag_item_max && !cell7; ++k)
    if (bag->Cell(k) && bag->Cell(k)->name() == "7") cell7 = bag->Cell(k);
  ASSERT_NE(cell7, nullptr);
  SceneObject* item7 = cell7->FindChild("pet");
  ASSERT_NE(item7, nullptr);
  item7->SetActive(false);
  // A true result means that the flight has started. The line-up still reads {5, 6, 0} until the
  // copy lands.
  EXPECT_TRUE(bag->DropOnBagPet(LineUpDrag(0), 7));
  // The flying copy is appended to bg_tran, so directly after the drop it is the last child.
  SceneObject* copy = bag->bg_tran->GetChild(bag->bg_tran->childCount() - 1);
  EXPECT_NE(copy, item7);
  EXPECT_TRUE(copy->activeSelf());
  EXPECT_FALSE(item7->activeSelf());
  // The pet item alone flies: neither the cell's background nor its lock.
  EXPECT_NE(copy->Find("bg/frame"), nullptr);
  EXPECT_EQ(copy->FindChild("lock"), nullptr);
  EXPECT_EQ(copy->GetComponent<engine::Image>(), nullptr);
  item7->SetActive(true);
  EXPECT_EQ(lineUp, (std::vector<int64_t>{5, 6, 0}));
  EXPECT_FALSE(bag->DropOnBagPet(LineUpDrag(1), 7));  // one flight at a time
  // The background takes a line-up pet meanwhile: only both flights block it.
  EXPECT_TRUE(bag->DropOnBackground(LineUpDrag(1)));
  EXPECT_EQ(lineUp, (std::vector<int64_t>{5, 0, 0}));
  StepWithIo(15);
  EXPECT_FALSE(bag->IsRunMoveUnBattleChangeItem);
  // On landing only slot 0 is exchanged. Slot 1, emptied during the flight, stays 0 and pet 6 does
  // not come back.
  EXPECT_EQ(lineUp, (std::vector<int64_t>{7, 0, 0}));
  EXPECT_EQ(hub_->saveBattlePetInfo.battle_pets[0]->name(), "7");
}

TEST_F(WinPetSubsetBagTest, TheFirstUnidentifiedPetOfTheShownPageIsFoundForTheGuide) {
  Bag* bag = OpenBag();
  ASSERT_NE(bag, nullptr);
  Model::User::Me->GetPet(7)->isIndentify = false;
  auto& ids = hub_->saveBattlePetInfo.filterUnBattlePets;
  // Thirty entries of an identified pet fill page 0 and the first six cells of page 1, ahead of
  // pet 7.
  ids.assign(30, 5);
  ids.push_back(7);  // absolute index 30: cell 6 of page 1
  bag->pet_bag_page_index = 0;
  // Page 0 covers the indexes 0 to 23, so the pet at 30 is not found even though it is in the
  // list.
  EXPECT_EQ(bag->GetNotIndentifyPetIndex(), -1);
  EXPECT_EQ(bag->GetNotIndentifyPetTrans(), nullptr);
  bag->pet_bag_page_index = 1;
  // The index counts over the whole list, while the object is looked up in the page: 30 - 24 =
  // cell 6.
  EXPECT_EQ(bag->GetNotIndentifyPetIndex(), 30);
  EXPECT_EQ(bag->GetNotIndentifyPetTrans(), bag->Cell(6)->FindChild("pet"));
}

TEST_F(WinPetSubsetBagTest, AnUnidentifiedPetIsRefusedWithTheOfferToAppraiseItWhoseOkClosesThePetWindow) {
  Bag* bag = OpenBag();
  ASSERT_NE(bag, nullptr);
  auto& lineUp = hub_->saveBattlePetInfo.attbattlePets;
  lineUp = {5, 0, 0};
  hub_->UpdateUIInfo();
  Model::User::Me->GetPet(7)->isIndentify = false;
  struct Case {
    const char* text;
    std::function<bool()> drop;
  } cases[] = {
      // Bag pet 7 onto the line-up's pet 5, and bag pet 7 dragged to slot 1.
      {"-1005230", [&] { return bag->DropOnBagPet(LineUpDrag(0), 7); }},
      {"-1005467",
       [&] {
         Drag d;
         // Group 2 marks a pet that comes from the bag.
         d.group = 2;
         d.targetPet = 7;
         return hub_->winPetParent->LineUpDrop(d, 1, hub_->saveBattlePetInfo);
       }},
  };
  for (const auto& c : cases) {
    // The check below expects exactly one tip, so the tip of the previous case has to be gone.
    manager().CloseAllTips();
    EXPECT_FALSE(c.drop()) << c.text;
    EXPECT_EQ(lineUp, (std::vector<int64_t>{5, 0, 0})) << c.text;
    EXPECT_THAT(TipTexts(), testing::ElementsAre(Localization::GetString("-300331").value_or(""))) << c.text;
    ASSERT_EQ(Boxes().size(), 1u) << c.text;
    EXPECT_EQ(Boxes().front()->message(), Localization::GetString(c.text).value_or("")) << c.text;
    // Cancel closes only the question; the pet window stays open for the next case.
    Boxes().front()->OnClickCancel();
    StepWithIo(3);
    EXPECT_TRUE(Boxes().empty());
    ASSERT_NE(WinPet::Find(), nullptr);
  }
  bag->DropOnBagPet(LineUpDrag(0), 7);
  ASSERT_EQ(Boxes().size(), 1u);
  Boxes().front()->OnClickOK();
  EXPECT_TRUE(StepUntil([&] { return WinPet::Find() == nullptr; }));
}

TEST_F(WinPetSubsetBagTest, ABagCellDraggedOntoAFreeSlotJoinsTheLineUp) {
  Bag* bag = OpenBag();
  ASSERT_NE(bag, nullptr);
  SceneObject* cell = nullptr;
  for (int k = 0; k < Bag::pet_bag_item_max && !cell; ++k)
    if (bag->Cell(k) && bag->Cell(k)->name() == "9") cell = bag->Cell(k);
  ASSERT_NE(cell, nullptr);
  // Slot 1 holds 0 and is free. Pet 9 is of kind 2 and pet 5 of kind 1, so nothing stands against
  // its joining.
  SceneObject* slot = hub_->saveBattlePetInfo.battle_pets[1].get();
  engine::testing::UiDriver ui(runtime(), kFrameSeconds);
  const auto a = engine::testing::UiDriver::ScreenPointOf(cell);
  const auto b = engine::testing::UiDriver::ScreenPointOf(slot);
  ASSERT_TRUE(a && b);
  // The drag starts at the cell's own point and moves by the distance to the slot, both measured
  // on screen.
  ASSERT_TRUE(ui.Drag(cell->GetPath(), {0, 0}, *b - *a, 5));
  EXPECT_EQ(hub_->saveBattlePetInfo.attbattlePets, (std::vector<int64_t>{5, 9, -1}));
  // The pet that joined also becomes the one the window shows.
  EXPECT_EQ(hub_->GetCurrShowPet()->Id, 9);
  EXPECT_EQ(Bag::BadgeOf(*Model::User::Me->GetPet(9), hub_->saveBattlePetInfo.attbattlePets), 0);
  EXPECT_TRUE(cell->Find("pet/tips/icon0")->activeSelf());
}

TEST_F(WinPetSubsetBagTest, TheGuideHandLeadsOnlyNewPlayers) {
  auto& me = *Model::User::Me;
  // The hand needs a level below 15, fewer than three pets, a slot with 0, a bag pet of a kind
  // that is not yet in the line-up, and the review flag off. Each hidden case breaks one of these.
  struct Case {
    int32_t level;
    std::vector<int64_t> lineUp;
    bool review;
    bool shown;
  } cases[] = {
      {14, {5, 0, 0}, false, true},  // pet 9 may join
      {15, {5, 0, 0}, false, false},
      {14, {5, 6, 7, 0}, false, false},  // three pets
      {14, {5, 0, 0}, true, false},
      {14, {5, -1, -1}, false, false},  // no free slot
      {14, {5, 6, 0}, false, false},    // nobody may join: both kinds stand
  };
  Bag* bag = OpenBag();
  ASSERT_NE(bag, nullptr);
  for (const auto& c : cases) {
    me.SetLv(c.level);
    SDKInterface::SetBanShuReview(c.review);
    hub_->saveBattlePetInfo.attbattlePets = c.lineUp;
    // Level, flag and line-up were changed behind the page's back, so the hand has to be worked
    // out again before it is read.
    bag->ReSetHand();
    EXPECT_EQ(bag->hand->activeSelf(), c.shown) << c.level << " " << c.lineUp.size() << " " << c.review;
  }
  // The flag is static and would reach later tests; the hand shown below needs it off as well.
  SDKInterface::SetBanShuReview(false);
  // The hand glides from the candidate to the free slot every 1.5 s.
  me.SetLv(14);
  hub_->saveBattlePetInfo.attbattlePets = {5, 0, 0};
  bag->ReSetHand();
  StepWithIo(2);
  const engine::Vector3 early = bag->NoMove_hand->position();
  // 45 frames for 1.5 seconds means a stepped clock of 30 frames a second, so this is exactly one
  // round.
  StepWithIo(45);  // 1.5 s later: the same place again
  const engine::Vector3 later = bag->NoMove_hand->position();
  EXPECT_NEAR(early.x, later.x, 1.0f);
  EXPECT_NEAR(early.y, later.y, 1.0f);
}

TEST_F(WinPetSubsetBagTest, TheFirstHandWaitsTwoFramesAfterThePageIsBuilt) {
  Model::User::Me->SetLv(14);
  // The stored line-up is set before the window opens, so the page finds a free slot while it is
  // being built.
  Model::User::Me->m_PetBattleContainerData->BattlePetsList = {5, 0, 0};
  auto info = manager().CreateWindow<WinPet>(BundlePath::pet_ui, MainWinFile::pet);
  info->SetParam(std::vector<std::any>{WinPet::PET_MENU::btn_property, 0, 0, 0, WinPet::JUMP_PAGE::WinPetSubsetBag});
  info->Open();
  Bag* bag = nullptr;
  // OpenBag is not used here because its ten extra frames would run past the two that are being
  // tested.
  ASSERT_TRUE(StepUntil([&] {
    auto* hub = static_cast<WinPet*>(info->Win());
    bag = hub ? hub->BagPage() : nullptr;
    return bag && bag->IsInitDataEnd;
  }));
  ASSERT_TRUE(bag->gameObject()->activeSelf());
  EXPECT_FALSE(bag->hand->activeSelf());
  Step();
  EXPECT_FALSE(bag->hand->activeSelf());
  Step();
  EXPECT_TRUE(bag->hand->activeSelf());
}

TEST_F(WinPetSubsetBagTest, OpenedWithALineUpThePageStartsShutAndNamesTheButton) {
  Model::User::Me->m_PetBattleContainerData->BattlePetsList = {5, 6, 0};
  // The listener shares ownership of the counter, so the callback never points to a local variable
  // that is gone.
  auto shut = std::make_shared<int>(0);
  const Messenger::Callback<> count([shut] { ++*shut; });
  // Registered before the window opens, because the notice is sent while the page is being built.
  Messenger::AddGlobalListener<>(Bag::kClosePetBagNotify, count);
  auto info = manager().CreateWindow<WinPet>(BundlePath::pet_ui, MainWinFile::pet);
  info->SetParam(std::vector<std::any>{WinPet::PET_MENU::btn_property, 0, 0, 0, WinPet::JUMP_PAGE::NONE});
  info->Open();
  Bag* bag = nullptr;
  WinPet* hub = nullptr;
  ASSERT_TRUE(StepUntil([&] {
    hub = static_cast<WinPet*>(info->Win());
    bag = hub ? hub->BagPage() : nullptr;
    return bag && bag->IsInitDataEnd;
  }));
  EXPECT_FALSE(bag->gameObject()->activeSelf());
  EXPECT_TRUE(hub->right->activeSelf());
  SceneObject* label = hub->gameObject()->Find("bg/down/bg/warehouse/Text");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->GetComponent<engine::Text>()->text(), "-100410");
  EXPECT_EQ(*shut, 1);
  // Global listeners outlast the window, so the same callback object is handed back to take it
  // out.
  Messenger::RemoveGlobalListener<>(Bag::kClosePetBagNotify, count);
}

TEST_F(WinPetSubsetBagTest, TheFilterWindowShowsTheStoredFlagsAsTheyStand) {
  Bag* bag = OpenBag();
  ASSERT_NE(bag, nullptr);
  const int64_t me = Model::User::Me->ID;
  // Cleared again after the page has opened, so that only the keys set below exist and the group
  // SX really has none.
  engine::PlayerPrefs::DeleteAll();
  auto set = [me](int group, int entry, int value) {
    engine::PlayerPrefs::SetInt(PetBagOrder::FilterKey(group, entry, me), value);
  };
  set(PetBagOrder::JH, 0, 1);  // "all" wins over entry 2
  set(PetBagOrder::JH, 2, 1);
  set(PetBagOrder::ZZ, 0, 0);
  set(PetBagOrder::ZZ, 3, 1);
  // Zeros that are stored differ from missing keys: this group shows no mark at all, while SX
  // without keys shows entry 0.
  for (int e = 0; e < 6; ++e) set(PetBagOrder::XJ, e, 0);  // nothing stored set
  // SX: no keys at all.
  auto info = manager().CreateWindow(BundlePath::pet_ui, MainWinFile::pet_subset_bag_filter, "WinPetSubsetBagFilter");
  // The cast matters because std::any keeps the exact pointer type, and the parameter is passed as
  // a MainWin pointer.
  info->SetParam(std::any(static_cast<MainWin*>(hub_))).Open();
  ASSERT_TRUE(StepUntil([&] { return info->Win() != nullptr; }));
  StepWithIo(1);
  auto* filter = static_cast<WinPetSubsetBagFilter*>(info->Win());
  auto yes = [](const std::vector<engine::Ref<SceneObject>>& group, int e) {
    return group[static_cast<size_t>(e)]->FindChild("yes")->activeSelf();
  };
  const struct {
    const std::vector<engine::Ref<SceneObject>>* group;
    int entry;
    bool shown;
  } cases[] = {{&filter->toggles_jh, 0, true}, {&filter->toggles_jh, 2, false}, {&filter->toggles_zz, 0, false},
               {&filter->toggles_zz, 3, true}, {&filter->toggles_xj, 0, false}, {&filter->toggles_xj, 1, false},
               {&filter->toggles_sx, 0, true}, {&filter->toggles_sx, 5, false}};
  for (const auto& c : cases) EXPECT_EQ(yes(*c.group, c.entry), c.shown) << c.entry;
  // A tap on the panel keeps the window; one on the backdrop closes it.
  engine::testing::UiDriver ui(runtime(), kFrameSeconds);
  ASSERT_TRUE(ui.Tap(filter->gameObject()->Find("bg/list")));
  StepWithIo(2);
  ASSERT_NE(manager().GetWindow("WinPetSubsetBagFilter"), nullptr);
  // Confirms that this corner belongs to the backdrop before the raw touch is sent there.
  ASSERT_EQ(engine::testing::UiDriver::ObjectAt({4, 4}), filter->gameObject()->Find("bg"));
  ui.FingerDown(0, {4, 4});
  ui.FingerUp(0, {4, 4});
  ASSERT_TRUE(StepUntil([&] { return manager().GetWindow("WinPetSubsetBagFilter") == nullptr; }));
}

TEST_F(WinPetSubsetBagTest, FilterAndSortWindowsStoreTheirChoiceAndRefreshThePage) {
  Bag* bag = OpenBag();
  ASSERT_NE(bag, nullptr);
  const int64_t me = Model::User::Me->ID;
  // The page starts unfiltered.
  EXPECT_TRUE(PetBagOrder::ReadFilter(me).IsAll());
  // The list holds all five pets, 5 to 9. Despite its name, line-up pet 5 is among them, as the
  // sorted result at the end shows.
  EXPECT_EQ(hub_->saveBattlePetInfo.filterUnBattlePets.size(), 5u);

  auto info = manager().CreateWindow(BundlePath::pet_ui, MainWinFile::pet_subset_bag_filter, "WinPetSubsetBagFilter");
  info->SetParam(std::any(static_cast<MainWin*>(hub_))).Open();
  ASSERT_TRUE(StepUntil([&] { return info->Win() != nullptr; }));
  StepWithIo(1);
  auto* filter = static_cast<WinPetSubsetBagFilter*>(info->Win());
  rostertest::ExpectNoClickKind({filter->toggles_zz[0].get()});
  // Entries 2 and 3 on, then both off: "all" comes back.
  filter->ClickEntry(PetBagOrder::ZZ, 2);
  filter->ClickEntry(PetBagOrder::ZZ, 3);
  EXPECT_FALSE(filter->toggles_zz[0]->FindChild("yes")->activeSelf());
  // A second click turns an entry off. Once the last one is off, entry 0 is marked again, so the
  // group never ends up without a choice.
  filter->ClickEntry(PetBagOrder::ZZ, 2);
  filter->ClickEntry(PetBagOrder::ZZ, 3);
  EXPECT_TRUE(filter->toggles_zz[0]->FindChild("yes")->activeSelf());
  // Stage entry 2 alone (stage 1): no fixture pet passes.
  filter->ClickEntry(PetBagOrder::XJ, 2);
  filter->Close();
  ASSERT_TRUE(StepUntil([&] { return manager().GetWindow("WinPetSubsetBagFilter") == nullptr; }));
  EXPECT_EQ(engine::PlayerPrefs::GetInt(PetBagOrder::FilterKey(PetBagOrder::XJ, 2, me)), 1);
  // Closing the window is enough to refresh the page; the test does not call a redraw itself.
  EXPECT_TRUE(hub_->saveBattlePetInfo.filterUnBattlePets.empty());
  EXPECT_TRUE(bag->btn_filter->FindChild("yes")->activeSelf());

  // The stage filter lets no pet through, so it has to be reset before an order can be seen.
  PetBagOrder::ResetFilter(me);
  auto sort = manager().CreateWindow(BundlePath::pet_ui, MainWinFile::pet_subset_bag_sort, "WinPetSubsetBagSort");
  sort->SetParam(std::any(static_cast<MainWin*>(hub_))).Open();
  ASSERT_TRUE(StepUntil([&] { return sort->Win() != nullptr; }));
  StepWithIo(1);
  auto* sorter = static_cast<WinPetSubsetBagSort*>(sort->Win());
  EXPECT_TRUE(sorter->sort_toggles[0]->isOn());
  // Setting the toggles without notice runs no listener, so the old entry is switched off by hand
  // and the window must read the toggles' state when it closes.
  sorter->sort_toggles[0]->SetIsOnWithoutNotify(false);
  sorter->sort_toggles[3]->SetIsOnWithoutNotify(true);  // level, ascending
  sorter->Close();
  ASSERT_TRUE(StepUntil([&] { return manager().GetWindow("WinPetSubsetBagSort") == nullptr; }));
  EXPECT_EQ(PetBagOrder::ReadSort(me), 3);
  // The filter was reset in the preferences only, so the list is built anew here before its order
  // is compared.
  bag->RefreshPetBagAllData(Bag::RefreshBagType::ALL, nullptr);
  EXPECT_EQ(hub_->saveBattlePetInfo.filterUnBattlePets, (std::vector<int64_t>{8, 9, 5, 6, 7}));
}

}  // namespace
