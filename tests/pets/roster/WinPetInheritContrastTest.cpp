// [pets][roster][WinPetInherit][WinPetContrast] The inheritance window and
// the comparison window on the sample package against the fake game
// server: the receiver's chooser, one inheritance request and the pet
// window's redraw after a success only; the comparison's three columns,
// their close and compare buttons and the candidate lists of each column.
#include <gmock/gmock.h>

#include "engine/core/SceneObject.h"
#include "fixtures/gameserver/PetBagActionScript.h"
#include "fixtures/gameserver/PetRosterScript.h"
#include "fixtures/gameserver/PlayerRecords.h"
#include "model/Pet.h"
#include "model/User.h"
#include "pets/roster/RosterWindowTest.h"
#include "pets/roster/WinPet.h"
#include "pets/roster/WinPetBagChoose.h"
#include "pets/roster/WinPetContrast.h"
#include "pets/roster/WinPetInherit.h"
#include "pets/roster/WinPetSubsetBag.h"
#include "tables/PetTables.h"
#include "tables/RewardTables.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace rostertest {

using engine::SceneObject;
using Type = WinPetBagChoose::PetBagChooseType;

// Drives the inheritance, comparison and chooser windows, mostly by taps, and checks their fields,
// the tips shown and the requests the server received. SetUp adds pets 9 and 10 from one record
// each to both the server script and the client model, so the two sides agree on them. The usual
// path is OpenFor for the window under test, a tap that opens the chooser, Chooser to wait for it,
// then Choose to tap a pet's cell, after which the opening window's fields hold the choice. The
// expected candidate lists depend on the pets and flags set up here, so another pet changes them.
class InheritContrastTest : public RosterWindowTest {
 protected:
  void SetUp() override {
    RosterWindowTest::SetUp();
    // A failed ASSERT in the base SetUp returns only from that function; without this check the
    // lines below would run on a half-built fixture.
    if (HasFatalFailure()) return;
    actions_ = std::make_unique<fixtures::PetBagActionScript>(*server_, FixtureUser());
    Item(100, "stone");
    for (int32_t kind : {1, 2}) {
      auto row = std::make_shared<Config::PetData>();
      row->pet_id = kind;
      // The tests rely on this price of 100: they confirm with 1000 gold and are refused with 99,
      // one short.
      row->inherit_consume = Config::Array<Config::Array<int32_t>>{Config::Array<int32_t>{1, 1, 100}};
      Config::PetData::PetDataConfigDic.Set(kind, row);
    }
    Item(1, "gold");
    Model::User::InstallTableHooks();
    Model::User::Me->Gold = 1000;
    // 9: bound, kind 1; 10: a second free pet of kind 1.
    for (int32_t id : {9, 10}) {
      Pb::Pet record = fixtures::PetRecord(id, 1, 4, 90);
      record.set_isindentify(true);
      actions_->AddPet(record);
      Model::User::Me->AddPet(std::make_shared<Model::Pet>(record, false, false, false), false);
    }
    // Pet 10 comes from the same record values and is offered as a receiver, so this flag alone
    // keeps 9 out of the list.
    Model::User::Me->GetPet(9)->IsBind = true;
  }
  void TearDown() override {
    Config::PetData::PetDataConfigDic.Clear();
    // The script was built on the base fixture's server_, so it goes before the base teardown
    // runs.
    actions_.reset();
    RosterWindowTest::TearDown();
  }
  // Opens a window by its type's name and returns it, or null if none came up or it is of another
  // type, so callers assert on the result first.
  template <class T>
  T* OpenFor(MainWinFile file, std::any param) {
    auto info = manager().CreateWindow(BundlePath::pet_ui, file, engine::detail::TypeOf<T>().name);
    info->SetParam(std::move(param)).SetShowCoverBack(true);
    info->Open();
    // The window object can exist before winPetParent is set, so the wait asks for both.
    StepUntil([&] { return info->Win() && static_cast<T*>(info->Win())->winPetParent; });
    StepWithIo(2);
    return dynamic_cast<T*>(info->Win());
  }
  // Waits until the chooser exists and has initialized, since its cells and pets are read right
  // after. The result is null when no chooser opened.
  WinPetBagChoose* Chooser() {
    WinPetBagChoose* c = nullptr;
    StepUntil([&] {
      c = manager().GetWindow<WinPetBagChoose>();
      return c && c->IsInitialize;
    });
    return c;
  }
  // Finds the pet's cell through the cell's name: the text after its first five characters is an
  // index into c->pets, so a name ending in 3 there stands for pets[3]. A pet without a cell fails
  // the test, but the failure returns only from this helper.
  void Choose(WinPetBagChoose* c, int64_t id) {
    for (SceneObject* cell : c->Cells())
      if (c->pets[static_cast<size_t>(std::stoi(cell->name().substr(5)))] == id) {
        ASSERT_TRUE(ui().Tap(cell));
        StepWithIo(2);
        return;
      }
    FAIL() << "no cell for " << id;
  }
  int Sent(uint32_t id) {
    int n = 0;
    for (const auto& p : server_->Received(ClientType::Game)) n += p.id == id ? 1 : 0;
    return n;
  }
  std::unique_ptr<fixtures::PetBagActionScript> actions_;
};

TEST_F(InheritContrastTest, TheReceiverComesFromTheChooserAndEveryConfirmSends) {
  auto* w = OpenFor<WinPetInherit>(MainWinFile::pet_inherit, std::any(Model::User::Me->GetPet(7)));
  ASSERT_NE(w, nullptr);
  // Same kind, identified, unbound, not the giver.
  EXPECT_EQ(w->candidates, (std::vector<int64_t>{5, 10}));
  rostertest::ExpectNoClickKind({w->pet_item_add_new1.get(), w->ok_btn.get(), w->close_btn.get()});
  // With no receiver chosen yet, the confirm is answered by a tip.
  ASSERT_TRUE(ui().Tap(w->ok_btn.get()));
  EXPECT_THAT(TipTexts(), testing::Contains("-300465"));
  ASSERT_TRUE(ui().Tap(w->pet_item_add_new1.get()));
  WinPetBagChoose* c = Chooser();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->currPetBagChooseType, Type::INHERIT_PETS);
  Choose(c, 10);
  EXPECT_EQ(w->save_new_pet, 10);
  EXPECT_TRUE(w->pet_item_frame_new->activeSelf());
  EXPECT_FALSE(w->pet_item_add_new->activeSelf());
  // A new choice replaces the receiver.
  ASSERT_TRUE(ui().Tap(w->pet_item_add_new1.get()));
  Choose(Chooser(), 5);
  EXPECT_EQ(w->save_new_pet, 5);

  Model::User::Me->Gold = 99;
  ASSERT_TRUE(ui().Tap(w->ok_btn.get()));
  EXPECT_THAT(TipTexts(), testing::Contains("-300466"));
  Model::User::Me->Gold = 1000;
  // Holding the answers keeps the window open for a second tap; a success answer to the first
  // would close it.
  actions_->SetHold(30043, true);
  ASSERT_TRUE(ui().Tap(w->ok_btn.get()));
  ASSERT_TRUE(ui().Tap(w->ok_btn.get()));
  // No answer yet: the second confirm sends again.
  ASSERT_TRUE(Pump([&] { return Sent(30043) >= 2; }));
  // The wait above ends at two requests; these extra steps give a third one time to arrive before
  // the exact count. That count also covers the two refused confirms, which therefore sent
  // nothing.
  StepWithIo(5);
  EXPECT_EQ(Sent(30043), 2);
  const auto sent = server_->ReceivedAs<Pb::Pet_Inherit>(ClientType::Game, 30043);
  for (const auto& request : sent) {
    EXPECT_EQ(request.srcpetid(), 7);
    EXPECT_EQ(request.dstpetid(), 5);
  }
  actions_->SetHold(30043, false);
  actions_->Release(30043);
  ASSERT_TRUE(Pump([&] { return manager().GetWindow<WinPetInherit>() == nullptr; }));
  EXPECT_THAT(TipTexts(), testing::Contains("-300467"));
}

// Pet 6 has no possible receiver. The add button still opens the chooser, which then shows its tip
// object in place of cells.
TEST_F(InheritContrastTest, AGiverWithoutCandidatesGetsAnEmptyChooser) {
  auto* w = OpenFor<WinPetInherit>(MainWinFile::pet_inherit, std::any(Model::User::Me->GetPet(6)));
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->candidates.empty());
  ASSERT_TRUE(ui().Tap(w->pet_item_add_new1.get()));
  WinPetBagChoose* c = Chooser();
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(c->pets.empty());
  EXPECT_TRUE(c->tip->activeSelf());
}

// Uses pet 9 as a marker: it takes no part in the inheritance from 7 to 10, so its cell can show a
// new level only if the whole page was redrawn.
TEST_F(InheritContrastTest, ThePetWindowRedrawsOnCloseOnlyAfterASuccess) {
  auto roster = std::make_unique<fixtures::PetRosterScript>(*server_, *script_, FixtureUser());
  auto bags = std::make_shared<Config::BagsConstant>();
  bags->bag_type = 1;
  bags->max_grids_num = 24;
  bags->ini_grids_num = 24;
  Config::BagsConstant::BagsConstantConfigDic.Set(1, bags);
  auto info = manager().CreateWindow<WinPet>(BundlePath::pet_ui, MainWinFile::pet);
  info->SetParam(std::vector<std::any>{WinPet::PET_MENU::btn_property, 0, 0, 0, WinPet::JUMP_PAGE::WinPetSubsetBag});
  info->Open();
  ASSERT_TRUE(StepUntil([&] { return info->Win() && static_cast<WinPet*>(info->Win())->BagPage(); }));
  WinPetSubsetBag* bag = static_cast<WinPet*>(info->Win())->BagPage();
  StepWithIo(10);
  auto levelShown = [&] {
    for (int k = 0; k < WinPetSubsetBag::pet_bag_item_max; ++k)
      if (bag->Cell(k) && bag->Cell(k)->name() == "9") return LabelOf(bag->Cell(k)->Find("pet/bg/frame/num/Text"));
    return std::string("<none>");
  };
  ASSERT_EQ(levelShown(), "4");
  // The cancelled round must come first. It expects the 4 drawn at opening, although the model
  // already says 30; after the successful round the cell shows 31.
  for (bool success : {false, true}) {
    SCOPED_TRACE(success);
    Model::User::Me->GetPet(9)->Lv = success ? 31 : 30;  // a pet the answer leaves alone
    auto* w = OpenFor<WinPetInherit>(MainWinFile::pet_inherit, std::any(Model::User::Me->GetPet(7)));
    ASSERT_NE(w, nullptr);
    if (success) {
      // Sets the receiver directly, skipping the chooser, which the first test covers.
      w->save_new_pet = 10;
      w->OnConfirm();
      ASSERT_TRUE(Pump([&] { return manager().GetWindow<WinPetInherit>() == nullptr; }));
    } else {
      w->Close();
      StepWithIo(3);
    }
    EXPECT_EQ(levelShown(), success ? "31" : "4");
  }
  Config::BagsConstant::BagsConstantConfigDic.Clear();
}

// Fills the columns from one pet to three, tries a fourth, then closes the middle one. The pets
// stay packed to the left: 7, 10, 5 becomes 7, 5, null.
TEST_F(InheritContrastTest, ComparisonColumnsCloseShiftAndRefuseAFourthPet) {
  auto& me = *Model::User::Me;
  // std::any keeps the exact type it is given, so the null pointers are cast: a bare nullptr would
  // be stored as std::nullptr_t and could not be read back as either pointer type.
  auto* w = OpenFor<WinPetContrast>(
      MainWinFile::pet_contrast,
      std::vector<std::any>{std::vector<Model::Pet*>{me.GetPet(7), nullptr, nullptr},
                            static_cast<WinPetParent::SaveBattlePetInfo*>(nullptr), static_cast<MainWin*>(nullptr), true});
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->tran_items[0]->activeSelf());
  EXPECT_FALSE(w->tran_items[1]->activeSelf());
  // Column 0's list leaves out only pet 7.
  EXPECT_THAT(w->candidates[0], testing::UnorderedElementsAre(5, 6, 8, 9, 10));
  // The window and the compare button carry no click kind; a column's close
  // is a close-type control.
  rostertest::ExpectNoClickKind({w->gameObject(), w->tran_items[0]->Find("bg4/btn1")});
  EXPECT_EQ(engine::testing::ClickKinds(w->tran_items[0]->FindChild("close")),
            std::vector<UIPointerEventTrigger::UIType>{UIPointerEventTrigger::UIType::UICloseButton});
  // The compare button sits in column 0, but the pet chosen through it goes to the first empty
  // column, here 1.
  ASSERT_TRUE(ui().Tap(w->tran_items[0]->Find("bg4/btn1")));
  Choose(Chooser(), 10);
  EXPECT_EQ(w->save_pets[1], me.GetPet(10));
  EXPECT_TRUE(w->tran_items[1]->activeSelf());
  // Fixed when drawn: column 0 still offers 10, column 1 leaves out 7 and 10.
  EXPECT_THAT(w->candidates[0], testing::Contains(10));
  EXPECT_THAT(w->candidates[1], testing::UnorderedElementsAre(5, 6, 8, 9));
  ASSERT_TRUE(ui().Tap(w->tran_items[0]->Find("bg4/btn1")));
  Choose(Chooser(), 5);
  EXPECT_EQ(w->save_pets[2], me.GetPet(5));
  ASSERT_TRUE(ui().Tap(w->tran_items[0]->Find("bg4/btn1")));
  EXPECT_THAT(TipTexts(), testing::Contains("-300408"));
  // Gives a chooser time to appear, so that finding none means the full window refused to open it.
  StepWithIo(3);
  EXPECT_EQ(manager().GetWindow<WinPetBagChoose>(), nullptr);
  // Closing column 1 moves the third pet into it.
  ASSERT_TRUE(ui().Tap(w->tran_items[1]->FindChild("close")));
  EXPECT_EQ(w->save_pets[1], me.GetPet(5));
  EXPECT_EQ(w->save_pets[2], nullptr);
  EXPECT_TRUE(w->tran_items[1]->activeSelf());
  EXPECT_FALSE(w->tran_items[2]->activeSelf());
  EXPECT_EQ(LabelOf(w->tran_items[1]->Find("bg0/item/bg/frame/num/Text")), "10");
  // The appraise button only for an unidentified pet in column 0.
  EXPECT_FALSE(w->tran_items[0]->Find("bg4/btn0")->activeSelf());
  // Refills the open window with the same parameter layout it was opened with, now with the
  // unidentified pet 8 alone.
  w->ShowPetInfo(std::vector<std::any>{std::vector<Model::Pet*>{me.GetPet(8), nullptr, nullptr},
                                       static_cast<WinPetParent::SaveBattlePetInfo*>(nullptr),
                                       static_cast<MainWin*>(nullptr), true});
  EXPECT_TRUE(w->tran_items[0]->Find("bg4/btn0")->activeSelf());
}

// Pet 10 is the candidate and pet 7 the pet it is measured against: quality 3 beats 2, and only 10
// is given the shine here.
TEST_F(InheritContrastTest, TheEvolutionPanelMarksWhatBeatsTheShownPet) {
  auto& me = *Model::User::Me;
  me.GetPet(10)->characterQuality = 3;
  me.GetPet(7)->characterQuality = 2;
  me.GetPet(10)->IsLight = true;
  auto list = std::make_shared<std::vector<int32_t>>();
  WinPetBagChoose::RefreshConsumePets consume = [](int64_t, bool) { return true; };
  WinPetParent::SaveBattlePetInfo lineUps;
  auto info = manager().CreateWindow(BundlePath::pet_ui, MainWinFile::pet_bag_choose, "WinPetBagChoose");
  // The chooser gets a pointer to the local lineUps, so it has to be closed before the test
  // returns.
  info->SetParam(std::vector<std::any>{Type::EVO_PETS, std::vector<int64_t>{10}, list, consume, std::string("tip"), &lineUps,
                                       int32_t{1}, me.GetPet(7)});
  info->Open();
  WinPetContrast* w = nullptr;
  // No tap opens the comparison here; the chooser brings it up by itself for its candidate.
  ASSERT_TRUE(StepUntil([&] {
    w = manager().GetWindow<WinPetContrast>();
    return w && w->winPetParent;
  }));
  StepWithIo(2);
  EXPECT_EQ(w->save_pets[0], me.GetPet(10));
  SceneObject* column = w->tran_items[0].get();
  // character (row 3) and the shine (row 7) beat pet 7; the rest do not.
  EXPECT_TRUE(column->Find("bg1/bg/bg0/item1/icon")->activeSelf());
  EXPECT_TRUE(column->Find("bg1/bg/bg0/item0/icon")->activeSelf());
  EXPECT_FALSE(column->Find("bg1/title/item/icon")->activeSelf());
  EXPECT_FALSE(column->Find("bg1/bg/bg1/item2/icon")->activeSelf());
  // An outside click closes the panel and the chooser together.
  auto* chooser = manager().GetWindow<WinPetBagChoose>();
  chooser->OutsideClick();
  StepWithIo(3);
  EXPECT_EQ(manager().GetWindow<WinPetContrast>(), nullptr);
  EXPECT_EQ(manager().GetWindow<WinPetBagChoose>(), nullptr);
}

}  // namespace rostertest
