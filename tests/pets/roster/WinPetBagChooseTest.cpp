// [pets][roster][WinPetBagChoose] The pet chooser on the sample package
// against the fake game server: its modes, the busy rule through every
// path, the release order and the release conversation, and the batch
// release window.
#include <gmock/gmock.h>

#include "engine/ui/Text.h"

#include "engine/ui/RectTransform.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Toggle.h"
#include "fixtures/gameserver/PetBagActionScript.h"
#include "fixtures/gameserver/PlayerRecords.h"
#include "model/Pet.h"
#include "model/User.h"
#include "pets/roster/RosterWindowTest.h"
#include "pets/roster/WinPetBagChoose.h"
#include "pets/roster/WinPetBatchRelease.h"
#include "protocol/pet/NDCPet.h"
#include "qz/Tools.h"
#include "tables/PetTables.h"
#include "ui/controls/LoopScroll.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace rostertest {

using engine::SceneObject;
using Choose = WinPetBagChoose;
using Type = WinPetBagChoose::PetBagChooseType;
using Model::Pet;

// A pet in awake practice (the server clock stands at 1000).
void Practise(Pet& pet) {
  pet.practiceData.state = 1;
  pet.practiceData.endTime = 100000;
}

// The fixture player (pets 5 to 8, 5 in the attack and 6 in the defence
// line-up, 8 unidentified) with kinds 1 (stage 1) and 2 (stage 2) and the
// grade bounds 100, 200, 300, 400, 500 (a pet's score is its indiviRatio).
// The handbook level-up window a release opens belongs to the handbook
// screens above the roster: this double, under its class name, keeps the
// release answer it was given.
class HandbookUpgradeDouble : public MainWin {
 public:
  std::any param;
  void OnInit(std::any p) override { param = std::move(p); }
};

class ChooserTest : public RosterWindowTest {
 protected:
  void SetUp() override {
    RosterWindowTest::SetUp();
    if (HasFatalFailure()) return;
    engine::ComponentRegistry::Register<HandbookUpgradeDouble>("WinPetIllustratedHandbookUpgrade");
    actions_ = std::make_unique<fixtures::PetBagActionScript>(*server_, FixtureUser());
    for (int32_t kind : {3, 4}) Item(kind, "pet" + std::to_string(kind));
    for (int32_t kind : {1, 2, 3, 4}) {
      auto row = std::make_shared<Config::PetData>();
      row->pet_id = kind;
      row->pet_stage = kind;
      Config::PetData::PetDataConfigDic.Set(kind, row);
    }
    Constants().pet_score = Config::Array<int32_t>(std::vector<int32_t>{100, 200, 300, 400, 500});
    Qz::Tools::SetServerTimeSource([] { return 1000.0; });
  }
  void TearDown() override {
    Qz::Tools::SetServerTimeSource(nullptr);
    Config::PetData::PetDataConfigDic.Clear();
    actions_.reset();
    RosterWindowTest::TearDown();
  }
  // Adds an identified pet of `kind` with grade `grade` to the bag.
  static Pet& AddPet(int32_t id, int32_t kind, int32_t grade = 1) {
    Pb::Pet record = fixtures::PetRecord(id, kind, 5, 10 * id);
    record.set_isindentify(true);
    auto pet = std::make_shared<Model::Pet>(record, false, false, false);
    pet->indiviRatio = 100 * (grade - 1);
    Model::User::Me->AddPet(pet, false);
    return *Model::User::Me->GetPet(id);
  }
  Choose* Open(std::vector<std::any> param) {
    auto info = manager().CreateWindow(BundlePath::pet_ui, MainWinFile::pet_bag_choose, "WinPetBagChoose");
    info->SetParam(std::any(std::move(param))).SetShowCoverBack(true);
    info->Open();
    StepUntil([&] { return !info->Win() || static_cast<Choose*>(info->Win())->IsInitialize; });
    StepWithIo(2);
    return dynamic_cast<Choose*>(info->Win());
  }
  Choose* OpenRelease(std::vector<int64_t> ids) {
    Choose::RefreshChoosePet chosen = [this](int64_t id) { reported_.push_back(id); };
    Choose::GetPetArray refill = [](std::vector<int64_t>& list) {
      list.clear();
      Model::User::Me->GetReleasePets(list);
    };
    return Open({Type::RELEASE_PETS, ids, chosen, static_cast<WinPetParent::SaveBattlePetInfo*>(nullptr), refill});
  }
  static SceneObject* CellFor(Choose* c, int64_t id) {
    for (SceneObject* cell : c->Cells()) {
      const int index = std::stoi(cell->name().substr(5));
      if (c->pets[static_cast<size_t>(index)] == id) return cell;
    }
    return nullptr;
  }
  static bool Marked(Choose* c, int64_t id) {
    SceneObject* cell = CellFor(c, id);
    return cell && cell->Find("bg/frame/choose")->activeSelf();
  }
  void Tap(Choose* c, int64_t id) {
    SceneObject* cell = CellFor(c, id);
    ASSERT_NE(cell, nullptr) << id;
    ASSERT_TRUE(ui().Tap(cell));
  }
  // A tap on the chooser's backdrop, left of its panel.
  void TapOutside(Choose* c) {
    const auto centre = engine::testing::UiDriver::ScreenPointOf(c->gameObject());
    ASSERT_TRUE(centre);
    const engine::Vector2 at{centre->x - 400, centre->y};
    ASSERT_EQ(engine::testing::UiDriver::ObjectAt(at), c->gameObject());
    ui().FingerDown(0, at);
    Step();
    ui().FingerUp(0, at);
    Step();
  }
  int Sent(uint32_t id) {
    int n = 0;
    for (const auto& p : server_->Received(ClientType::Game)) n += p.id == id ? 1 : 0;
    return n;
  }
  std::vector<int32_t> Chosen(Choose* c) const { return c->choose_pets ? *c->choose_pets : std::vector<int32_t>{}; }

  std::unique_ptr<fixtures::PetBagActionScript> actions_;
  std::vector<int64_t> reported_;
};

TEST_F(ChooserTest, AnEmptyOfferShowsTheNoteTheFindButtonOrClosesARelease) {
  Choose* contrast = Open({Type::SEE_CONTRAST_PETS, std::vector<int64_t>{}, Choose::RefreshChoosePet{}});
  ASSERT_NE(contrast, nullptr);
  EXPECT_TRUE(contrast->tip->activeSelf());
  EXPECT_FALSE(contrast->btn_find->activeSelf());
  contrast->Close();
  StepWithIo(2);

  Choose* evo = Open({Type::EVO_PETS, std::vector<int64_t>{}, std::make_shared<std::vector<int32_t>>(),
                      Choose::RefreshConsumePets{}, std::string("tip")});
  ASSERT_NE(evo, nullptr);
  EXPECT_TRUE(evo->tip->activeSelf());
  EXPECT_TRUE(evo->btn_find->activeSelf());
  // A kind without capture areas: logged, and the chooser stays.
  evo->pet_id = 4242;
  ASSERT_TRUE(ui().Tap(evo->btn_find.get()));
  EXPECT_TRUE(log().Contains("battle_field.json中找不到4242"));
  EXPECT_NE(manager().GetWindow<Choose>(), nullptr);
  evo->Close();
  StepWithIo(2);

  EXPECT_EQ(OpenRelease({}), nullptr);
  EXPECT_THAT(TipTexts(), testing::Contains("-300290"));
  EXPECT_EQ(reported_, (std::vector<int64_t>{0}));
  EXPECT_EQ(manager().GetWindow<Choose>(), nullptr);
}

TEST_F(ChooserTest, APanelTapKeepsTheChooserAndTheBackdropClosesIt) {
  AddPet(9, 1);
  Choose* c = Open({Type::INHERIT_PETS, std::vector<int64_t>{9}, Choose::RefreshChoosePet{}});
  ASSERT_NE(c, nullptr);
  ASSERT_TRUE(ui().Tap(c->tran_bg.get()));
  StepWithIo(2);
  ASSERT_EQ(manager().GetWindow<Choose>(), c);
  TapOutside(c);
  StepWithIo(2);
  EXPECT_EQ(manager().GetWindow<Choose>(), nullptr);
}

TEST_F(ChooserTest, BesideTheComparisonAnEvolutionsTipStripTakesTwoLinesOverTheGrid) {
  AddPet(9, 1);
  WinPetParent::SaveBattlePetInfo lineUp;
  Choose* c = Open({Type::EVO_PETS, std::vector<int64_t>{9}, std::make_shared<std::vector<int32_t>>(),
                    Choose::RefreshConsumePets{}, std::string("tip"), &lineUp, int32_t{1}});
  ASSERT_NE(c, nullptr);
  SceneObject* strip = c->tran_bg->Find("gz_tip");
  const auto* rect = strip->GetComponent<engine::RectTransform>();
  EXPECT_EQ(rect->sizeDelta(), (engine::Vector2{615, 60}));
  EXPECT_EQ(rect->anchoredPosition(), (engine::Vector2{-17, -24}));
  EXPECT_EQ(strip->FindChild("text")->GetComponent<engine::Text>()->horizontalOverflow(),
            engine::HorizontalWrapMode::Wrap);
  EXPECT_EQ(c->tran_bg->FindChild("gezi")->GetComponent<engine::RectTransform>()->offsetMax(),
            (engine::Vector2{0, -65}));
  EXPECT_EQ(c->tran_bg->GetComponent<engine::RectTransform>()->sizeDelta().y, 608);
  c->Close();
  StepWithIo(2);
}

TEST_F(ChooserTest, SubmitHoldsOneIdAndTheConsumeModeLeavesTheCallersListToTheCaller) {
  AddPet(9, 1);
  Choose* submit = Open({Type::SUBMIT_PETS, std::vector<int64_t>{7, 9}, Choose::RefreshChoosePet(
                                                                              [this](int64_t id) { reported_.push_back(id); })});
  ASSERT_NE(submit, nullptr);
  Tap(submit, 7);
  Tap(submit, 9);
  EXPECT_EQ(Chosen(submit), (std::vector<int32_t>{9}));
  EXPECT_FALSE(Marked(submit, 7));
  EXPECT_TRUE(Marked(submit, 9));
  ASSERT_TRUE(ui().Tap(submit->btn_submit_ok.get()));
  EXPECT_EQ(reported_, (std::vector<int64_t>{9}));
  StepWithIo(2);
  EXPECT_EQ(manager().GetWindow<Choose>(), nullptr);

  // The caller answers false once its maximum is reached: the mark stays off
  // and the list is the caller's alone.
  auto list = std::make_shared<std::vector<int32_t>>();
  std::vector<std::pair<int64_t, bool>> asked;
  Choose::RefreshConsumePets consume = [&](int64_t id, bool add) {
    asked.emplace_back(id, add);
    if (add && list->size() >= 1) return false;
    if (add) list->push_back(static_cast<int32_t>(id));
    else list->erase(std::remove(list->begin(), list->end(), id), list->end());
    return true;
  };
  Choose* c = Open({Type::CONSUME_PETS, std::vector<int64_t>{7, 9}, list, consume, std::string("tip")});
  ASSERT_NE(c, nullptr);
  Tap(c, 7);
  Tap(c, 9);
  EXPECT_EQ(*list, (std::vector<int32_t>{7}));
  EXPECT_TRUE(Marked(c, 7));
  EXPECT_FALSE(Marked(c, 9));
  Tap(c, 7);
  EXPECT_TRUE(list->empty());
  EXPECT_FALSE(Marked(c, 7));
  EXPECT_EQ(asked, (std::vector<std::pair<int64_t, bool>>{{7, true}, {9, true}, {7, false}}));
}

// The busy rule, one row per test: the tap's refusal, the batch selection
// and the guide target agree, except that the last two take a practising pet.
struct BusyCase {
  const char* name;
  std::function<void(Pet&)> make;
  const char* refusal;  // "" for a free pet
  friend void PrintTo(const BusyCase& c, std::ostream* os) { *os << c.name; }
};

class BusyRuleTest : public ChooserTest, public testing::WithParamInterface<BusyCase> {};

TEST_P(BusyRuleTest, TapBatchAndGuideGiveTheSameAnswerButForPractice) {
  Pet& pet = AddPet(9, 1);
  GetParam().make(pet);
  const bool free = std::string(GetParam().refusal).empty();
  const bool freeButPractising = free || std::string(GetParam().name) == "practice";
  Choose* c = OpenRelease({7, 9});
  ASSERT_NE(c, nullptr);
  // Guide target: the last free cell filled (7 is free and comes first).
  SceneObject* target = c->GetFirstNeedConsumePetTran();
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(target == CellFor(c, 9), freeButPractising);
  // Tap.
  Tap(c, 9);
  EXPECT_EQ(Marked(c, 9), free);
  if (!free) { EXPECT_THAT(TipTexts(), testing::Contains(GetParam().refusal)); }
  c->OnResetClick();
  // Batch selection of stage 1, grade 1.
  c->BatchReleaseSelect({{0, {true}}, {1, {}}, {2, {}}});
  const auto chosen = Chosen(c);
  EXPECT_EQ(std::count(chosen.begin(), chosen.end(), 9), freeButPractising ? 1 : 0);
  EXPECT_EQ(std::count(chosen.begin(), chosen.end(), 7), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, BusyRuleTest,
    testing::Values(BusyCase{"free", [](Pet&) {}, ""},
                    BusyCase{"familyHelp",
                             [](Pet& p) {
                               p.isIndentify = false;
                               p.family_help_status = true;
                             },
                             "-300494"},
                    BusyCase{"attack", [](Pet& p) { Model::User::Me->m_PetBattleContainerData->BattlePetsList.push_back(p.Id); },
                             "-300495"},
                    BusyCase{"defence", [](Pet& p) { Model::User::Me->m_DefBattleConData->BattlePetsList.push_back(p.Id); },
                             "-300496"},
                    BusyCase{"practice", [](Pet& p) { Practise(p); }, "-300634"},
                    BusyCase{"follow", [](Pet& p) { Model::User::Me->PetFollowId = static_cast<int32_t>(p.Id); },
                             "-300498"}),
    [](const testing::TestParamInfo<BusyCase>& info) { return std::string(info.param.name); });

TEST_F(ChooserTest, APractisingPetIsRefusedYetMayBeTheDefaultFocus) {
  Pet& pet = AddPet(9, 1);
  Practise(pet);
  Choose* c = OpenRelease({9});
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->nowInfoIndex, 0);
  EXPECT_TRUE(c->hasWinPetContrast);
  EXPECT_TRUE(CellFor(c, 9)->Find("bg/frame/now")->activeSelf());
  Tap(c, 9);
  EXPECT_TRUE(Chosen(c).empty());
  EXPECT_THAT(TipTexts(), testing::Contains("-300634"));
  // The comparison beside the chooser shows the focused pet; once it is
  // closed elsewhere, outside clicks no longer close the chooser.
  ASSERT_TRUE(StepUntil([&] { return manager().GetWindow("WinPetContrast") != nullptr; }));
  manager().GetWindow("WinPetContrast")->Close();
  StepWithIo(3);
  TapOutside(c);
  StepWithIo(2);
  TapOutside(c);
  StepWithIo(2);
  EXPECT_EQ(manager().GetWindow<Choose>(), c);
}

TEST_F(ChooserTest, TheControllersSubmitOpenerHandsTheLineUpOnSoTheComparisonStandsBeside) {
  AddPet(9, 1);
  std::vector<int64_t> handed;
  NDCPet::OpenSubmitPetBagChoose(1, [&handed](const std::vector<int64_t>& ids) { handed = ids; });
  ASSERT_TRUE(StepUntil([&] {
    Choose* c = manager().GetWindow<Choose>();
    return c && c->IsInitialize;
  }));
  StepWithIo(2);
  Choose* c = manager().GetWindow<Choose>();
  ASSERT_NE(c, nullptr);
  // With the line-up the panel moves aside and the comparison opens on the
  // first free pet (5 fights in the attack line-up, 7 is free).
  EXPECT_EQ(c->gameObject()->Find("bg")->localPosition().x, 210);
  ASSERT_TRUE(StepUntil([&] { return manager().GetWindow("WinPetContrast") != nullptr; }));
  EXPECT_TRUE(CellFor(c, 7)->Find("bg/frame/now")->activeSelf());
  Tap(c, 9);
  ASSERT_TRUE(ui().Tap(c->btn_submit_ok.get()));
  EXPECT_EQ(handed, (std::vector<int64_t>{9}));
}

TEST_F(ChooserTest, TheGuideTargetIsAnEarlyFreeCellOnly) {
  std::vector<int64_t> ids;
  for (int32_t id = 100; id < 130; ++id) {
    AddPet(id, 1 + (id % 4), 1 + id % 5);
    ids.push_back(id);
  }
  Choose* c = OpenRelease(ids);
  ASSERT_NE(c, nullptr);
  // Every pet is free; scroll so the last cells are filled.
  for (int step = 0; step < 40; ++step) {
    c->scroll->ScrollBy(120);
    StepWithIo(1, engine::testing::RuntimeFixture::kFrameSeconds, 0);
    // A cell recycled for a later pet stops being the target.
    if (SceneObject* target = c->GetFirstNeedConsumePetTran()) {
      EXPECT_LT(std::stoi(target->name().substr(5)), 24);
    }
  }
  EXPECT_GE(c->scroll->itemTypeEnd(), 29);
}

TEST_F(ChooserTest, TheReleaseOrderPutsReleasableLowStageLowGradeLowKindFirst) {
  AddPet(20, 2, 1);
  AddPet(21, 1, 3);
  AddPet(22, 1, 2);
  AddPet(23, 3, 1);
  Pet& practising = AddPet(24, 1, 1);
  Practise(practising);
  AddPet(25, 1, 2).ProtoId = 1;
  std::vector<int64_t> ids{5, 20, 21, 22, 23, 24, 25, 7};
  Choose::GetReleasePetsSort(ids);
  // 5 (attack) and 24 (practising) last; then stage, grade, kind, score.
  EXPECT_EQ(ids, (std::vector<int64_t>{7, 22, 25, 21, 20, 23, 5, 24}));
}

TEST_F(ChooserTest, EveryReleaseTapSendsTheChoiceThenTheAnswerDropsThePets) {
  AddPet(9, 1);
  AddPet(10, 2);
  actions_->SetItems({{1, 50}});
  actions_->SetHold(30050, true);
  Choose* c = OpenRelease({7, 9, 10});
  ASSERT_NE(c, nullptr);
  // None of the chooser's controls carries a click kind.
  rostertest::ExpectNoClickKind({c->gameObject(), c->gameObject()->Find("bg/close"), CellFor(c, 9),
                                 c->info_release_btn.get(), c->btn_release_reset.get(), c->btn_release_ok.get(),
                                 c->btn_release_multi.get()});
  EXPECT_TRUE(c->fs_tip_bg_tran_bg0->activeSelf());
  c->OnReleaseClick();  // (the button is hidden while nothing is chosen)
  EXPECT_THAT(TipTexts(), testing::Contains("-300492"));
  Tap(c, 10);
  Tap(c, 9);
  EXPECT_TRUE(c->fs_tip_bg_tran_bg1->activeSelf());
  ASSERT_TRUE(ui().Tap(c->btn_release_ok.get()));
  ASSERT_TRUE(ui().Tap(c->btn_release_ok.get()));
  // No answer yet: the second tap sends again.
  ASSERT_TRUE(Pump([&] { return Sent(30050) >= 2; }));
  StepWithIo(5);
  EXPECT_EQ(Sent(30050), 2);
  const auto sent = server_->ReceivedAs<Pb::Pet_Abandon>(ClientType::Game, 30050);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_THAT(sent[0].petids(), testing::ElementsAre(10, 9));
  EXPECT_THAT(sent[1].petids(), testing::ElementsAre(10, 9));

  actions_->SetHold(30050, false);
  actions_->Release(30050);
  auto offered = [&](int64_t id) { return std::count(c->pets.begin(), c->pets.end(), id) > 0; };
  ASSERT_TRUE(Pump([&] { return Model::User::Me->GetPet(9) == nullptr && !offered(9) && !offered(10); }));
  EXPECT_TRUE(offered(7));
  EXPECT_TRUE(Chosen(c).empty());
  ASSERT_TRUE(StepUntil([&] { return manager().GetWindow<HandbookUpgradeDouble>() != nullptr; }));
  auto* handbook = manager().GetWindow<HandbookUpgradeDouble>();
  const auto* answer = std::any_cast<Pb::Pet_Abandon_Response>(&handbook->param);
  ASSERT_NE(answer, nullptr);
  ASSERT_EQ(answer->items_size(), 1);
  EXPECT_EQ(answer->items(0).value(), 50);
}

TEST_F(ChooserTest, TheReleaseInformationShowsTheAbandonTipWithoutTheCover) {
  Constants().abandon_tips = "release note";
  Choose* c = OpenRelease({7});
  ASSERT_NE(c, nullptr);
  const Opened tip = TapTip(c->info_release_btn.get());
  EXPECT_EQ(tip.text, "release note");
  EXPECT_FALSE(tip.cover);
}

TEST_F(ChooserTest, ARefusedReleaseKeepsTheChoice) {
  AddPet(9, 1);
  actions_->SetRefuse(30050, 7001);
  Choose* c = OpenRelease({7, 9});
  ASSERT_NE(c, nullptr);
  Tap(c, 9);
  c->OnReleaseClick();
  ASSERT_TRUE(Pump([&] { return Sent(30050) == 1; }));
  StepWithIo(3);
  EXPECT_EQ(Chosen(c), (std::vector<int32_t>{9}));
  c->OnReleaseClick();
  EXPECT_TRUE(Pump([&] { return Sent(30050) == 2; }));
}

// --- Batch release ---

class BatchReleaseTest : public ChooserTest {
 protected:
  WinPetBatchRelease* OpenBatch() {
    auto info = manager().CreateWindow(BundlePath::pet_ui, MainWinFile::pet_batch_relase, "WinPetBatchRelease");
    info->SetShowCoverBack(true);
    info->Open();
    StepUntil([&] { return info->Win() != nullptr; });
    StepWithIo(2);
    return dynamic_cast<WinPetBatchRelease*>(info->Win());
  }
  static engine::Toggle* ToggleAt(WinPetBatchRelease* w, int r, int g) {
    return w->Toggles(r)[static_cast<size_t>(g)]->GetComponent<engine::Toggle>();
  }
};

TEST_F(BatchReleaseTest, OnlyCombinationsOfReleasablePetsCanBeTicked) {
  // Pet 7 (kind 1) becomes stage 2 grade 1 and a practising pet stage 1
  // grade 3 (practice does not keep a pet out); the busy and unidentified
  // pets (5 attack, 6 defence, a follower, 8 unidentified) and a grade-4 pet
  // enable nothing.
  Model::User::Me->GetPet(7)->ProtoId = 2;
  AddPet(9, 3, 2).ProtoId = 3;
  Model::User::Me->PetFollowId = 9;
  Model::User::Me->GetPet(8)->ProtoId = 1;
  Practise(AddPet(10, 1, 3));
  AddPet(11, 1, 4);
  WinPetBatchRelease* w = OpenBatch();
  ASSERT_NE(w, nullptr);
  for (int r = 0; r < 3; ++r)
    for (int g = 0; g < 4; ++g) {
      SCOPED_TRACE(testing::Message() << r << "," << g);
      EXPECT_EQ(ToggleAt(w, r, g)->interactable(), (r == 1 && g == 0) || (r == 0 && g == 2));
    }
  // The backdrop and the confirm button carry no click kind.
  rostertest::ExpectNoClickKind({w->gameObject(), w->Btn_Confirm.get()});
  ASSERT_TRUE(ui().Tap(w->Toggles(0)[0]));
  EXPECT_THAT(TipTexts(), testing::Contains("-300372"));
  EXPECT_FALSE(ToggleAt(w, 0, 0)->isOn());
}

TEST_F(BatchReleaseTest, OnlyATapOnTheBackdropItselfClosesTheWindow) {
  WinPetBatchRelease* w = OpenBatch();
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(ui().Tap(w->MainBg.get()));  // the panel
  StepWithIo(2);
  ASSERT_EQ(manager().GetWindow<WinPetBatchRelease>(), w);
  ASSERT_EQ(engine::testing::UiDriver::ObjectAt({4, 4}), w->gameObject());
  ui().FingerDown(0, {4, 4});
  ui().FingerUp(0, {4, 4});
  StepWithIo(2);
  EXPECT_EQ(manager().GetWindow<WinPetBatchRelease>(), nullptr);
}

TEST_F(BatchReleaseTest, ConfirmHandsEveryToggleToTheChooserAndAGradeFourToggleStaysOff) {
  AddPet(9, 1, 4);
  AddPet(10, 1, 1);
  AddPet(11, 2, 1);
  Choose* c = OpenRelease({7, 9, 10, 11});
  ASSERT_NE(c, nullptr);
  Tap(c, 9);
  Tap(c, 11);
  WinPetBatchRelease* w = OpenBatch();
  ASSERT_NE(w, nullptr);
  // Grade 4 has no flag: its toggle cannot be ticked and explains why.
  EXPECT_FALSE(ToggleAt(w, 0, 3)->interactable());
  ASSERT_TRUE(ui().Tap(w->Toggles(0)[3]));
  EXPECT_FALSE(ToggleAt(w, 0, 3)->isOn());
  EXPECT_THAT(TipTexts(), testing::Contains("-300372"));
  ASSERT_TRUE(ui().Tap(w->Toggles(0)[0]));
  ASSERT_TRUE(ToggleAt(w, 0, 0)->isOn());
  ASSERT_TRUE(ui().Tap(w->Btn_Confirm.get()));
  StepWithIo(2);
  EXPECT_EQ(manager().GetWindow<WinPetBatchRelease>(), nullptr);
  // Grade 1 of stage 1 is ticked (10, and 7); the unticked flags unmark the
  // grade-4 pet 9 and the stage-2 pet 11.
  const auto chosen = Chosen(c);
  EXPECT_THAT(chosen, testing::Contains(10));
  EXPECT_THAT(chosen, testing::Not(testing::Contains(9)));
  EXPECT_THAT(chosen, testing::Not(testing::Contains(11)));
  EXPECT_TRUE(Marked(c, 10));
  EXPECT_FALSE(Marked(c, 9));
  EXPECT_TRUE(c->fs_tip_bg_tran_bg1->activeSelf());

  // Nothing ticked: every releasable pet of the rows is unmarked.
  OpenBatch();
  ASSERT_TRUE(ui().Tap(manager().GetWindow<WinPetBatchRelease>()->Btn_Confirm.get()));
  StepWithIo(2);
  EXPECT_TRUE(Chosen(c).empty());
  EXPECT_TRUE(c->fs_tip_bg_tran_bg0->activeSelf());
}

}  // namespace rostertest
