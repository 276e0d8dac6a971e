// [camp][windows] The pet sale on the sample "Camp_exchange_petChooose": the
// sellable filter and order, the points by grade, single picks with their
// refusals, the batch selection under the same rule, and the sale on the
// wire with its answer hiding the sold cells.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CampMemberFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "family/FamilyParts.h"
#include "camp/RegisterCamp.h"
#include "camp/WinCampPetChoose.h"
#include "fixtures/gameserver/AccountScript.h"
#include "fixtures/gameserver/CampScript.h"
#include "model/Camp.h"
#include "model/Pet.h"
#include "model/PetBattleContainer.h"
#include "model/User.h"
#include "net/NetDataControllerManager.h"
#include "pets/roster/WinPetBagChoose.h"
#include "pets/roster/WinPetContrast.h"
#include "qz/Tools.h"
#include "protocol/PbID.h"
#include "protocol/ids/CampIds.h"
#include "support/UiDriver.h"
#include "tables/BundleTableSource.h"
#include "tables/CampTables.h"
#include "tables/ConfigManager.h"
#include "tables/ConstantTables.h"
#include "tables/ItemTables.h"
#include "tables/PetTables.h"
#include "boot/loader/BundleLoader.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowManager.h"

namespace {

using fixtures::CampScript;

// The bag: two sellable pets (grades 1 and 3), then one each in the attack
// line-up, following, unidentified and bound.
enum : int32_t { kLow = 1, kHigh = 2, kFighting = 3, kFollowing = 4, kUnknown = 5, kBound = 6 };

class CampSaleTest : public camptest::CampMemberFixture {
 protected:
  void RegisterControllers() override {
    CampMemberFixture::RegisterControllers();
    // The pet roster's choosers, with the comparison window beside the sale.
    PetChooseWindows::Register();
  }
  void SetUp() override {
    CampMemberFixture::SetUp();
    if (HasFatalFailure()) return;
    LoadSample<Config::CampData, Config::PetData, Config::GameConstant, Config::PropData>();
  }
  static void AddPet(Pb::User& user, int32_t id, int32_t kind, int32_t ratio, bool known = true, bool bound = false) {
    Pb::Pet* pet = user.add_pets();
    pet->set_id(id);
    pet->set_protoid(kind);
    pet->set_lv(1);
    pet->set_indiviratio(ratio);
    pet->set_isindentify(known);
    pet->set_isbind(bound);
  }
  void Enter(bool withSellable) {
    Pb::User user = Member();
    user.clear_pets();
    if (withSellable) {
      AddPet(user, kHigh, 13080021, 100);
      AddPet(user, kLow, 13080001, 10);
    }
    AddPet(user, kFighting, 13080011, 10);
    AddPet(user, kFollowing, 13080001, 10);
    AddPet(user, kUnknown, 13080001, 10, false);
    AddPet(user, kBound, 13080021, 10, true, true);
    user.mutable_battlecon()->add_battlepets(kFighting);
    user.set_followpetid(kFollowing);
    ASSERT_NO_FATAL_FAILURE(EnterAs(user));
  }
  WinCampPetChoose* Open() {
    manager()
        .CreateWindow(BundlePath::camp_ui, MainWinFile::Camp_exchange_petChooose, WinCampPetChoose::kClassName)
        ->SetShowCoverBack(true)
        .Open();
    WinCampPetChoose* win = nullptr;
    Pump([&] { return (win = dynamic_cast<WinCampPetChoose*>(manager().GetWindow(WinCampPetChoose::kClassName))) != nullptr; });
    StepFrames(12);
    SetComparisonAside();
    return win;
  }
  // The sample's comparison panel stands over the list; the game's stands
  // beside it. Moved aside, so that the taps reach the cells.
  void SetComparisonAside() {
    MainWin* contrast = manager().GetWindow("WinPetContrast");
    engine::SceneObject* panel = contrast ? contrast->gameObject()->Find("bg") : nullptr;
    if (auto* rect = panel ? panel->GetComponent<engine::RectTransform>() : nullptr) rect->SetAnchoredPosition({4000, 0});
  }
  static std::string Points(WinCampPetChoose* win) {
    return win->gameObject()->Find("bg/points")->GetComponent<engine::Text>()->text();
  }
  static std::string Line(int64_t added) {
    return familyparts::TextOfId("-300799") + ":300 +<color=#acc968>" + std::to_string(added) + "</color>";
  }
  bool Tap(WinCampPetChoose* win, const std::string& path) {
    return engine::testing::UiDriver(runtime(), kFrameSeconds).Tap(win->gameObject()->Find(path));
  }
  // The pet the comparison window shows first; 0 when it is not open.
  int64_t Compared() {
    auto* contrast = dynamic_cast<WinPetContrast*>(manager().GetWindow("WinPetContrast"));
    return contrast && contrast->save_pets[0] ? contrast->save_pets[0]->Id : 0;
  }
  bool Sell(WinCampPetChoose* win) {
    win->Confirm();
    // The answer clears the picks.
    return Pump([&] { return win->choose_pets.empty(); });
  }
  std::vector<Pb::CampPetSell_Req> Sales() const {
    return server_->ReceivedAs<Pb::CampPetSell_Req>(ClientType::Game, PbID::Message::CampPetSell);
  }
};

TEST_F(CampSaleTest, OnlySellablePetsAreListedAndPicksAddTheirGradesPay) {
  ASSERT_NO_FATAL_FAILURE(Enter(true));
  WinCampPetChoose* win = Open();
  ASSERT_NE(win, nullptr);
  // Lower grade first; the busy, following, unidentified and bound pets are not listed.
  EXPECT_EQ(ChildNames(win->gameObject()->Find("bg/list")), (std::vector<std::string>{"item", "1", "2"}));
  EXPECT_FALSE(win->gameObject()->Find("bg/tip")->activeSelf());
  EXPECT_EQ(Points(win), Line(0));
  // Three rows, highest grade first: grade 1 pays the third row (100 for
  // kind 13080001), grade 3 the first (360 for kind 13080021).
  ASSERT_TRUE(Tap(win, "bg/list/1"));
  EXPECT_EQ(Points(win), Line(100));
  ASSERT_TRUE(Tap(win, "bg/list/2"));
  EXPECT_EQ(Points(win), Line(460));
  EXPECT_TRUE(win->gameObject()->Find("bg/list/1/bg/frame/choose")->activeSelf());
  EXPECT_FALSE(win->gameObject()->Find("bg/list/1/bg/frame/now")->activeSelf());
  EXPECT_TRUE(win->gameObject()->Find("bg/list/2/bg/frame/now")->activeSelf());
  ASSERT_TRUE(Tap(win, "bg/list/1"));
  EXPECT_EQ(Points(win), Line(360));
  ASSERT_TRUE(Tap(win, "bg/btn_reset"));
  EXPECT_EQ(Points(win), Line(0));
  EXPECT_FALSE(win->gameObject()->Find("bg/list/2/bg/frame/choose")->activeSelf());
}

TEST_F(CampSaleTest, BatchSelectionFollowsStageAndGradeAndSkipsLineUpsButNotPractice) {
  ASSERT_NO_FATAL_FAILURE(Enter(true));
  WinCampPetChoose* win = Open();
  ASSERT_NE(win, nullptr);
  // Stage 2 (index 1), grade 1 only.
  win->BatchReleaseSelect({{1, {true, false, false, false, false}}});
  EXPECT_EQ(Points(win), Line(100));
  // A flag cleared unpicks; stages not named keep their picks.
  ASSERT_TRUE(Tap(win, "bg/list/2"));
  win->BatchReleaseSelect({{1, {false, false, true, false, false}}, {0, {true, true, true, true, true}}});
  EXPECT_EQ(Points(win), Line(360));
  // Once in the line-up, the tap refuses the pet and the batch leaves it.
  win->Reset();
  Model::User::Me->m_PetBattleContainerData->BattlePetsList.push_back(kLow);
  ASSERT_TRUE(Tap(win, "bg/list/1"));
  EXPECT_EQ(Points(win), Line(0));
  win->BatchReleaseSelect({{1, {true, true, true, true, true}}});
  EXPECT_EQ(Points(win), Line(360));
  // In awake practice: the tap refuses the pet, the batch picks it.
  win->Reset();
  Model::User::Me->m_PetBattleContainerData->BattlePetsList.pop_back();
  Model::Pet* low = Model::User::Me->GetPet(kLow);
  ASSERT_NE(low, nullptr);
  low->practiceData.state = static_cast<int32_t>(Model::Pet::PetPracticeData::PetPracticeState::PetPracticeState_Process);
  low->practiceData.endTime = static_cast<int64_t>(Qz::Tools::ServerTime()) + 3600;
  ASSERT_TRUE(Tap(win, "bg/list/1"));
  EXPECT_EQ(Points(win), Line(0));
  win->BatchReleaseSelect({{1, {true, true, true, true, true}}});
  EXPECT_EQ(Points(win), Line(460));
}

TEST_F(CampSaleTest, TheSaleCarriesThePicksInOrderAndItsAnswerHidesThem) {
  ASSERT_NO_FATAL_FAILURE(Enter(true));
  WinCampPetChoose* win = Open();
  ASSERT_NE(win, nullptr);
  ASSERT_TRUE(Tap(win, "bg/list/2"));
  ASSERT_TRUE(Tap(win, "bg/list/1"));
  // Each press sends, before the answer too.
  script_->SetSilent(PbID::ToUInt(PbID::Message::CampPetSell), true);
  win->Confirm();
  win->Confirm();
  ASSERT_TRUE(Pump([&] { return Sales().size() == 2; }));
  script_->SetSilent(PbID::ToUInt(PbID::Message::CampPetSell), false);
  win->Confirm();
  ASSERT_TRUE(Pump([&] { return !win->gameObject()->Find("bg/list/1")->activeSelf(); }));
  const auto sales = Sales();
  ASSERT_EQ(sales.size(), 3u);
  for (const auto& sale : sales)
    EXPECT_EQ(std::vector<int32_t>(sale.pets().begin(), sale.pets().end()), (std::vector<int32_t>{kHigh, kLow}));
  EXPECT_FALSE(win->gameObject()->Find("bg/list/1")->activeSelf());
  EXPECT_FALSE(win->gameObject()->Find("bg/list/2")->activeSelf());
  EXPECT_TRUE(win->choose_pets.empty());
  EXPECT_EQ(Points(win), Line(0));
}

TEST_F(CampSaleTest, ABagOfBusyPetsShowsTheEmptyTipAndSellsNothing) {
  ASSERT_NO_FATAL_FAILURE(Enter(false));
  WinCampPetChoose* win = Open();
  ASSERT_NE(win, nullptr);
  EXPECT_TRUE(win->gameObject()->Find("bg/tip")->activeSelf());
  EXPECT_EQ(ChildNames(win->gameObject()->Find("bg/list")), (std::vector<std::string>{"item"}));
  win->Confirm();
  ASSERT_TRUE(Pump([&] { return Sales().size() == 1; }));
  EXPECT_EQ(Sales()[0].pets_size(), 0);
}

TEST_F(CampSaleTest, TheComparisonFollowsTheFirstCellThePickAndTheCellsASaleLeaves) {
  ASSERT_NO_FATAL_FAILURE(Enter(true));
  WinCampPetChoose* win = Open();
  ASSERT_NE(win, nullptr);
  ASSERT_EQ(Compared(), kLow);
  EXPECT_EQ(win->winPetContrast.get(), manager().GetWindow("WinPetContrast"));
  ASSERT_TRUE(Tap(win, "bg/list/2"));
  EXPECT_EQ(Compared(), kHigh);
  // Unpicking leaves the comparison as it was.
  ASSERT_TRUE(Tap(win, "bg/list/2"));
  EXPECT_EQ(Compared(), kHigh);
  ASSERT_TRUE(Tap(win, "bg/list/2"));
  ASSERT_TRUE(Sell(win));
  EXPECT_EQ(Compared(), kLow);
  // The last cell sold: the comparison closes, the sale stays open.
  ASSERT_TRUE(Tap(win, "bg/list/1"));
  ASSERT_TRUE(Sell(win));
  EXPECT_TRUE(Pump([&] { return manager().GetWindow("WinPetContrast") == nullptr; }));
  EXPECT_EQ(manager().GetWindow(WinCampPetChoose::kClassName), win);
}

// Each new cell opens the comparison when none is open: closed while the
// list is still being made, it comes back with the next cell's pet.
TEST_F(CampSaleTest, AComparisonClosedWhileTheListIsMadeOpensAgainForTheNextCell) {
  ASSERT_NO_FATAL_FAILURE(Enter(true));
  manager()
      .CreateWindow(BundlePath::camp_ui, MainWinFile::Camp_exchange_petChooose, WinCampPetChoose::kClassName)
      ->SetShowCoverBack(true)
      .Open();
  WinCampPetChoose* win = nullptr;
  ASSERT_TRUE(Pump([&] {
    win = dynamic_cast<WinCampPetChoose*>(manager().GetWindow(WinCampPetChoose::kClassName));
    return win && Compared() != 0;
  }));
  // Cell 0 stands, cell 1 follows after 0.1 s.
  ASSERT_EQ(win->Clone_list.size(), 1u);
  ASSERT_EQ(Compared(), kLow);
  manager().GetWindow("WinPetContrast")->Close();
  ASSERT_TRUE(Pump([&] { return manager().GetWindow("WinPetContrast") == nullptr; }));
  ASSERT_EQ(win->Clone_list.size(), 1u);
  EXPECT_TRUE(Pump([&] { return Compared() == kHigh; }));
  EXPECT_EQ(win->Clone_list.size(), 2u);
}

TEST_F(CampSaleTest, ACellLeftWithoutItsPetIsLoggedAndClosingTakesTheComparisonAlong) {
  ASSERT_NO_FATAL_FAILURE(Enter(true));
  WinCampPetChoose* win = Open();
  ASSERT_NE(win, nullptr);
  ASSERT_EQ(Compared(), kLow);
  ASSERT_TRUE(Tap(win, "bg/list/2"));
  EXPECT_EQ(Compared(), kHigh);
  // The pet of the cell the sale leaves went meanwhile.
  Model::User::Me->RemovePet(kLow);
  ExpectError("找不到这个宠物+1");
  ASSERT_TRUE(Sell(win));
  EXPECT_NE(manager().GetWindow("WinPetContrast"), nullptr);
  ASSERT_TRUE(Tap(win, "bg/close"));
  EXPECT_TRUE(Pump([&] {
    return manager().GetWindow("WinPetContrast") == nullptr && manager().GetWindow(WinCampPetChoose::kClassName) == nullptr;
  }));
}

}  // namespace
