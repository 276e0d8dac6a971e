// The draw-result show, the pool choice and the reward pool on a real game
// connection: the balls, flash and reveal on the stepped clock, the
// summary and its buttons; the candidates' cells, re-roll, choice and
// give-up; the reward pool's walk and order; a drawn pet in the draw's
// cutscene.

#include <gtest/gtest.h>

#include <optional>

#include "drama/DramaManager.h"
#include "engine/assets/Material.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/system/LayerMask.h"
#include "engine/ui/Image.h"
#include "model/Gashapon.h"
#include "model/Pet.h"
#include "pets/roster/WinNewPetShow.h"
#include "shop/gacha/GachaFixture.h"
#include "shop/gacha/GachaParts.h"
#include "shop/gacha/WinRewardPool.h"
#include "tables/BattleTables.h"
#include "ui/windows/WindowFiles.h"

namespace gachatest {
namespace {

constexpr int32_t kTorva = 13080001;  // stage 2, quality 1; the sample's heterochrome icon

class GachaResultTest : public GachaFixture {
 protected:
  void SetUp() override {
    GachaFixture::SetUp();
    if (HasFatalFailure()) return;
    GiveTickets(100, 100);
    Messenger::AddGlobalListener<>(WinGashaponRewardShow::kDestroyEvent,
                                   Messenger::Callback<>([this] { ++showsDestroyed_; }));
  }
  Pb::GashaponData MysteryState(int32_t count) {
    return GashaponScript::State(3, 0, 40, {GashaponScript::OpenPool(101, count, static_cast<int64_t>(ClientNow()) + 86400)});
  }
  // Opens the gacha window and draws; the result show of the answer.
  WinGashaponRewardShow* Draw(bool ten, int slot = -1) {
    WinGashapon* win = Gacha() ? Gacha() : OpenGacha();
    if (!win) return nullptr;
    if (slot >= 0) win->OnMysteryGroup(slot);
    const size_t before = Draws().size();
    if (ten) win->OnTen();
    else win->OnSingle();
    if (!WaitDraws(before + 1)) return nullptr;
    Pump([] { return Show() != nullptr; });
    StepFrames(2);
    return Show();
  }
  static WinNewPetShow* NewPet() {
    return dynamic_cast<WinNewPetShow*>(WindowManager::Instance()->GetWindow("WinNewPetShow"));
  }
  static int ShownBalls(WinGashaponRewardShow* show) {
    int n = 0;
    for (const auto& ball : show->Balls) n += ball && ball->activeSelf();
    return n;
  }
  static std::vector<engine::SceneObject*> Cells(WinGashaponRewardShow* show) {
    std::vector<engine::SceneObject*> cells;
    engine::SceneObject* list = Node(show, "RewardSummary/bg/mid");
    for (int i = 0; list && i < list->childCount(); ++i)
      if (list->GetChild(i)->activeSelf()) cells.push_back(list->GetChild(i));
    return cells;
  }
  int Count(const std::string& sound) const {
    return static_cast<int>(std::count(sounds_.begin(), sounds_.end(), sound));
  }
  int showsDestroyed_ = 0;
};

TEST_F(GachaResultTest, BallsFlashAndRevealRunOnTheClockAndEachConfirmOrCloseRevealsTheNext) {
  gacha_->SetResults({GashaponScript::Result(kTorva, 3)});
  WinGashaponRewardShow* show = Draw(false);
  ASSERT_NE(show, nullptr);
  EXPECT_EQ(show->Items.size(), 3u);
  EXPECT_EQ(ShownBalls(show), 3);
  EXPECT_EQ(Label(show, "RewardSummary/bg/Bottom/Again/Text"), gachaparts::TextOf("-300102"));
  const std::string burst = WinGashaponRewardShow::GetSoundEffectPath(1);
  StepFrames(4, 0.1);
  EXPECT_EQ(Count(burst), 0);
  StepFrames(3, 0.1);
  EXPECT_EQ(Count(burst), 1);
  // The flash lasts 2.5 s; the reveal starts 0.1 s into the mask's fade.
  for (int i = 0; i < 22; ++i) Step(0.1);
  EXPECT_EQ(NewPet(), nullptr);
  ASSERT_TRUE(Pump([] { return NewPet() != nullptr; }, 20));
  EXPECT_EQ(Count(burst), 1);
  NewPet()->ClosePage(true);
  ASSERT_TRUE(Pump([&] { return show->SingleIndex == 1 && NewPet() != nullptr; }));
  // Closed by another road: the reveal goes on as if confirmed.
  NewPet()->Close();
  ASSERT_TRUE(Pump([&] { return show->SingleIndex == 2 && NewPet() != nullptr; }));
  NewPet()->ClosePage(true);
  ASSERT_TRUE(Pump([&] { return show->summaryFilled; }));
  EXPECT_EQ(Cells(show).size(), 3u);
  EXPECT_FALSE(Shown(show, "PetMask"));
  // "Again" repeats the draw as a ten-draw (three results were shown).
  ASSERT_TRUE(Tap(show, "RewardSummary/bg/Bottom/Again"));
  ASSERT_TRUE(WaitDraws(2));
  EXPECT_EQ(Draws()[1].second.lotnum(), 10);
}

TEST_F(GachaResultTest, SkipGoesToOneSummaryWithNamesGradesAndHeterochromeIcons) {
  gacha_->SetResults({GashaponScript::Result(kTorva, 1, 2, true), GashaponScript::Result(kTorva, 1, -1),
                      GashaponScript::Result(kTorva, 1, 99), GashaponScript::Result(kTorva, 0)});
  WinGashaponRewardShow* show = Draw(true);
  ASSERT_NE(show, nullptr);
  ASSERT_EQ(show->Items.size(), 3u);
  // No control of the show carries a click kind (so no click sound).
  for (const char* path :
       {"SingleBall/Skip", "RewardSummary/bg/Bottom/Sure", "RewardSummary/bg/Bottom/Again",
        "RewardSummary/bg/Bottom/SkipAnimation", "RewardSummary/OpenGashapons", "RewardSummary/Power"})
    EXPECT_EQ(engine::testing::ClickKinds(Node(show, path)),
              std::vector<UIPointerEventTrigger::UIType>{UIPointerEventTrigger::UIType::Other})
        << path;
  ASSERT_TRUE(Tap(show, "SingleBall/Skip"));
  show->OnSkip();
  ASSERT_TRUE(show->summaryFilled);
  StepFrames(5);
  const auto cells = Cells(show);
  ASSERT_EQ(cells.size(), 3u);
  const auto constant = Config::GameConstant::GetItemDefault();
  EXPECT_EQ(Label(show, "RewardSummary/bg/mid/" + cells[0]->name() + "/Name"), Config::PropData::GetItem(kTorva)->prop_name());
  struct Case {
    bool grade;
    const char* icon;
  };
  const Case cases[] = {{true, "pet_13080001_s_b"}, {false, "pet_13080001_s"}, {false, "pet_13080001_s"}};
  for (size_t i = 0; i < cells.size(); ++i) {
    SCOPED_TRACE(i);
    engine::SceneObject* grade = cells[i]->Find("zizhi");
    EXPECT_EQ(grade->activeSelf(), cases[i].grade);
    auto* pic = cells[i]->Find("pic")->GetComponent<engine::Image>();
    ASSERT_TRUE(pic->sprite());
    EXPECT_EQ(pic->sprite()->name(), cases[i].icon);
  }
  EXPECT_EQ(cells[0]->Find("zizhi")->GetComponent<engine::Text>()->text(),
            "<color=" + constant->pet_score2color[2][0] + ">" + gachaparts::TextOf(constant->pet_score2name[2]) + "</color>");
  // No sequence runs on after the skip: no new-pet window comes.
  for (int i = 0; i < 60; ++i) Step(0.1);
  EXPECT_EQ(NewPet(), nullptr);
  EXPECT_EQ(Cells(show).size(), 3u);
}

TEST_F(GachaResultTest, EmptyAndHugeAnswersAndTheMysteryAgainFollowTheDrawsLeft) {
  gacha_->SetResults({GashaponScript::Result(kTorva, 0)});
  WinGashapon* win = OpenGacha();
  ASSERT_NE(win, nullptr);
  win->OnSingle();
  ASSERT_TRUE(WaitDraws(1));
  ASSERT_TRUE(Pump([&] { return showsDestroyed_ == 1; }));
  EXPECT_EQ(Show(), nullptr);
  StepFrames(25, 0.1);

  engine::PlayerPrefs::SetInt("SkipGashaponAnimation", 1);
  ExpectError("2147483647 results, the first 100 shown");
  gacha_->SetResults({GashaponScript::Result(kTorva, 2147483647)});
  WinGashaponRewardShow* show = Draw(true);
  ASSERT_NE(show, nullptr);
  EXPECT_EQ(show->Items.size(), 100u);
  EXPECT_EQ(ShownBalls(show), 10);
  show->Close();
  ASSERT_TRUE(Pump([] { return Show() == nullptr; }));
  StepFrames(25, 0.1);

  // After a mystery ten-draw the pool's draws left decide "Again".
  gacha_->SetResults({GashaponScript::Result(kTorva, 10)});
  for (int32_t before : {19, 20}) {
    SCOPED_TRACE(before);
    SetState(MysteryState(before));
    win->UpdateGashapon(true, true);
    show = Draw(true, 0);
    ASSERT_NE(show, nullptr);
    EXPECT_EQ(Shown(show, "RewardSummary/bg/Bottom/Again"), before - 10 >= 10);
    EXPECT_EQ(Shown(show, "RewardSummary/bg/Bottom/Again_No"), before - 10 < 10);
    ASSERT_TRUE(Tap(show, "RewardSummary/bg/Bottom/Sure"));
    ASSERT_TRUE(Pump([] { return Show() == nullptr; }));
    StepFrames(25, 0.1);
  }
}

// Notes the gacha window's selected pool each time a choice is answered
// (told after the window, which registered first).
class SelectionWatch : public engine::Component {
 public:
  std::vector<int32_t> seen;

 protected:
  void Awake() override { Receive(NDCGashapon::kRecOnSelectMysteryPoolResponse, &SelectionWatch::Seen); }
  void Seen(std::shared_ptr<const Pb::SelectMysteryPool_Resp>) {
    auto* win = dynamic_cast<WinGashapon*>(WindowManager::Instance()->GetWindow(WinGashapon::kClassName));
    if (win) seen.push_back(win->CurrentGashaponID);
  }
};

// "Again" draws before the gacha window redraws: after the last free draw
// the window still offers a free one, so the free draw is asked again and
// the server's refusal shows as its tip.
TEST_F(GachaResultTest, AgainAfterTheLastFreeDrawAsksForTheFreeDrawAgain) {
  engine::PlayerPrefs::SetInt("SkipGashaponAnimation", 1);
  SetState(GashaponScript::State(2, 0, 40));
  WinGashaponRewardShow* show = Draw(false);
  ASSERT_NE(show, nullptr);
  EXPECT_TRUE(Draws()[0].second.isfree());
  constexpr uint32_t kNoFreeDraw = 300104;
  gacha_->answers().SetRefuse(PbID::ToUInt(M::GashaponLot), kNoFreeDraw);
  ASSERT_TRUE(Tap(show, "RewardSummary/bg/Bottom/Again"));
  ASSERT_TRUE(WaitDraws(2));
  EXPECT_TRUE(Draws()[1].second.isfree());
  EXPECT_EQ(Draws()[1].second.SerializeAsString(), Draws()[0].second.SerializeAsString()) << "the same free request";
  const std::string tip = gachaparts::TextOf(std::to_string(kNoFreeDraw));
  ASSERT_TRUE(Pump([&] {
    const auto tips = engine::testing::TipTexts();
    return std::find(tips.begin(), tips.end(), tip) != tips.end();
  }));
  EXPECT_EQ(Show(), nullptr) << "the refused draw shows no result";
}

// A skip during the closing flash ends the flash's steps: the flash is left
// as it was, above the summary.
TEST_F(GachaResultTest, ASkipDuringTheFlashLeavesTheFlashOn) {
  gacha_->SetResults({GashaponScript::Result(kTorva, 1)});
  WinGashaponRewardShow* show = Draw(false);
  ASSERT_NE(show, nullptr);
  auto flash = [&]() -> engine::SceneObject* {
    for (int i = 0; i < show->gameObject()->childCount(); ++i)
      if (show->gameObject()->GetChild(i)->name().rfind("zuizhong", 0) == 0) return show->gameObject()->GetChild(i);
    return nullptr;
  };
  ASSERT_TRUE(Pump([&] { return flash() != nullptr; }));
  ASSERT_TRUE(Tap(show, "SingleBall/Skip"));
  ASSERT_TRUE(show->summaryFilled);
  for (int i = 0; i < 40; ++i) Step(0.1);
  EXPECT_TRUE(Shown(show, "RewardSummary"));
  EXPECT_FALSE(Shown(show, "PetMask"));
  ASSERT_NE(flash(), nullptr);
  EXPECT_TRUE(flash()->activeSelf());
  EXPECT_EQ(NewPet(), nullptr);
}

// The pools window's candidates from the sandbox's offer.
class GachaPoolsTest : public GachaFixture {
 protected:
  WinGashaPonPools* OpenPools(const std::vector<int32_t>& candidates, int32_t refreshes) {
    SetState(GashaponScript::State(3, 0, 100, {}, candidates, refreshes));
    WinGashapon* win = OpenGacha();
    if (!win || !Tap(win, "GashaponsGroup/Content/OpenGashapons")) return nullptr;
    Pump([] { return Pools() != nullptr; });
    StepFrames(2);
    return Pools();
  }
  static std::vector<std::string> ShownCells(WinGashaPonPools* pools) {
    std::vector<std::string> names;
    for (const auto& cell : pools->pools)
      if (cell && cell->activeSelf()) names.push_back(cell->name());
    return names;
  }
  // Confirms the cell of `poolId` in its OK box.
  bool Choose(WinGashaPonPools* pools, int32_t poolId) {
    for (const auto& cell : pools->pools)
      if (cell && cell->name() == std::to_string(poolId)) {
        const size_t boxes = Boxes().size();
        pools->OnConfirm(cell.get());
        if (Boxes().size() != boxes + 1) return false;
        return TapBox(LastBox(), true);
      }
    return false;
  }
};

TEST_F(GachaPoolsTest, CellsAreReusedInOrderAndReRollsNeedOneLeftAndTheirCost) {
  GiveTickets(0, 1);
  WinGashaPonPools* pools = OpenPools({101, 102, 103}, 1);
  ASSERT_NE(pools, nullptr);
  EXPECT_EQ(ShownCells(pools), (std::vector<std::string>{"101", "102", "103"}));
  EXPECT_FALSE(Shown(pools, "Bg/Refresh/NoClick"));
  // No control of the list carries a click kind (so no click sound).
  for (engine::SceneObject* control :
       {Node(pools, "Bg/TopTitle/Exit"), Node(pools, "Bg/Abandon"), Node(pools, "Bg/Refresh"),
        pools->pools[0]->Find("LookDetail"), pools->pools[0]->Find("Confirm")})
    EXPECT_EQ(engine::testing::ClickKinds(control),
              std::vector<UIPointerEventTrigger::UIType>{UIPointerEventTrigger::UIType::Other})
        << (control ? control->name() : "missing");
  gacha_->SetCandidates({102});
  ASSERT_TRUE(Tap(pools, "Bg/Refresh"));
  ASSERT_TRUE(TapBox(LastBox(), true));
  ASSERT_TRUE(Pump([&] { return ShownCells(pools).size() == 1; }));
  EXPECT_EQ(ShownCells(pools), (std::vector<std::string>{"102"}));
  EXPECT_EQ(pools->pools.size(), 3u);
  // None left: the overlay shows and a press asks nothing.
  EXPECT_TRUE(Shown(pools, "Bg/Refresh/NoClick"));
  const size_t boxes = Boxes().size();
  pools->OnRefresh();
  EXPECT_EQ(Boxes().size(), boxes);
  // One left but not its cost: the ways to get the cost's item open instead.
  Model::User::Me->m_GashaponData->mysteryGashaponInfo->remainCount = 1;
  GiveTickets(0, 0);
  pools->OnRefresh();
  ASSERT_TRUE(TapBox(LastBox(), true));
  ASSERT_TRUE(Pump([this] { return manager().GetWindow("WinGetWay") != nullptr; }));
  StepWithIo(5);
  size_t rerolls = 0;
  for (const auto& logged : gacha_->answers().Log()) rerolls += logged.id == PbID::ToUInt(M::RefreshMysteryPool);
  EXPECT_EQ(rerolls, 1u);
}

// A pool the table lacks gets a cell that stays hidden: no blank cell whose
// confirm would choose pool 0. The template stays hidden too.
TEST_F(GachaPoolsTest, APoolTheTableLacksShowsNoCell) {
  WinGashaPonPools* pools = OpenPools({101, 999999, 103}, 1);
  ASSERT_NE(pools, nullptr);
  engine::SceneObject* content = Node(pools, "Bg/Panel/ViewPort/Content");
  ASSERT_NE(content, nullptr);
  std::vector<std::string> shown;
  for (int i = 0; i < content->childCount(); ++i)
    if (content->GetChild(i)->activeSelf()) shown.push_back(content->GetChild(i)->name());
  EXPECT_EQ(shown, (std::vector<std::string>{"101", "103"}));
  EXPECT_EQ(content->childCount(), 4) << "the template and one cell per candidate";
  ASSERT_NE(content->Find("ItemCell"), nullptr);
  EXPECT_FALSE(content->Find("ItemCell")->activeSelf());
}

TEST_F(GachaPoolsTest, AChoiceAnswerSelectsThePoolChosenLast) {
  WinGashaPonPools* pools = OpenPools({101, 102}, 0);
  ASSERT_NE(pools, nullptr);
  engine::SceneObject* watcher = engine::SceneObject::Create("selection watch");
  auto* watch = watcher->AddComponent<SelectionWatch>();
  NDCGashapon::Instance()->AddView(NDCGashapon::kRecOnSelectMysteryPoolResponse, watcher);
  gacha_->answers().SetHold(PbID::ToUInt(M::SelectMysteryPool), true);
  ASSERT_TRUE(Choose(pools, 101));
  ASSERT_TRUE(Choose(pools, 102));
  EXPECT_EQ(WinGashaPonPools::_id, 102) << "remembered before the request goes out";
  ASSERT_TRUE(Pump([&] { return gacha_->answers().Log().size() >= 2; }));
  // Each answer selects the pool chosen last.
  gacha_->answers().SetHold(PbID::ToUInt(M::SelectMysteryPool), false);
  gacha_->answers().Release(PbID::ToUInt(M::SelectMysteryPool));
  WinGashapon* win = Gacha();
  ASSERT_TRUE(Pump([&] { return ShownSlots(win) == 2; }));
  EXPECT_EQ(Pools(), nullptr);
  EXPECT_EQ(win->CurrentGashponType, WinGashapon::GashponType::Mystery);
  EXPECT_EQ(win->CurrentGashaponID, 102);
  EXPECT_EQ(win->mysterySlot, 1);
  // The first answer's state holds only pool 101, so the pool chosen last
  // finds no slot there and the window falls back to the ordinary pool; the
  // second answer's state holds 102.
  ASSERT_TRUE(Pump([&] { return watch->seen.size() == 2; }));
  EXPECT_EQ(watch->seen, (std::vector<int32_t>{1, 102}));
  engine::Destroy(watcher);
}

TEST_F(GachaPoolsTest, GivingTheOfferUpSendsItAndTheNextStateClosesTheWindow) {
  WinGashaPonPools* pools = OpenPools({101, 102}, 2);
  ASSERT_NE(pools, nullptr);
  ASSERT_TRUE(Tap(pools, "Bg/Abandon"));
  ASSERT_TRUE(TapBox(LastBox(), true));
  ASSERT_TRUE(Pump([] { return Pools() == nullptr; }));
  const auto abandons = server_->ReceivedAs<Pb::AbandonMysteryPool>(ClientType::Game, M::AbandonMysteryPool);
  ASSERT_EQ(abandons.size(), 1u);
  EXPECT_FALSE(abandons[0].isselect());
  EXPECT_TRUE(Model::User::Me->m_GashaponData->mysteryGashaponInfo->unSelectPools.empty());
}

// The reward pool's walk over test groups of the reward table.
class RewardPoolTest : public GachaFixture {
 protected:
  void Pet(int32_t id, int32_t stage) {
    auto row = std::make_shared<Config::PetData>();
    row->pet_id = id;
    row->pet_stage = stage;
    Config::PetData::PetDataConfigDic.Set(id, row);
  }
  void Group(int32_t id, const Config::Array<Config::Array<int32_t>>& entries) {
    auto row = std::make_shared<Config::Game_Reward>();
    row->reward_id = id;
    row->props_id = entries;
    Config::Game_Reward::GameRewardConfigDic.Set(id, row);
  }
  static std::vector<int32_t> Ids(const std::vector<Config::Ptr<Config::PetData>>& rows) {
    std::vector<int32_t> ids;
    for (const auto& row : rows) ids.push_back(row->pet_id);
    return ids;
  }
};

TEST_F(RewardPoolTest, TheWalkKeepsEachPetOnceRanksByStageAndEndsOnACycle) {
  Pet(91, 2), Pet(92, 5), Pet(93, 3), Pet(94, 3), Pet(95, 1);
  EXPECT_EQ(Ids(WinRewardPool::RankByPetStage({91, 92, 93})), (std::vector<int32_t>{92, 93, 91}));
  EXPECT_EQ(Ids(WinRewardPool::RankByPetStage({93, 94, 92})), (std::vector<int32_t>{92, 94, 93}));
  EXPECT_EQ(Ids(WinRewardPool::RankByPetStage({95, 93, 94})), (std::vector<int32_t>{93, 94, 95}));

  // 801 names 91 and nests 802 (93, 91 again) and 803, which nests 801
  // and, at its end, a chain of ten groups (810 to 819) down to 94.
  Group(801, {{5, 91, 1}, {3, 802, 1}, {3, 803, 1}});
  Group(802, {{5, 93, 1}, {5, 91, 1}});
  Group(803, {{5, 92, 1}, {3, 801, 1}, {5, 95, 1}, {3, 810, 1}});
  for (int32_t id = 810; id < 819; ++id) Group(id, {{3, id + 1, 1}});
  Group(819, {{5, 94, 1}});
  Group(804, {{5, 93, 1}, {3, 899, 1}, {5, 94, 1}});
  auto pool = std::make_shared<Config::GashaponItem>();
  pool->gashapon_id = 777;
  pool->gashapon_reward1 = 801;
  pool->gashapon_reward2 = 804;
  ExpectError("reward group 801 nests in itself");
  manager()
      .CreateWindow(BundlePath::gashapon_ui, MainWinFile::RewardPool, "WinRewardPool")
      ->SetShowCoverBack(true)
      .SetParam(std::any(std::vector<std::any>{pool, std::any()}))
      .Open();
  WinRewardPool* win = nullptr;
  ASSERT_TRUE(Pump([&] { return (win = dynamic_cast<WinRewardPool*>(manager().GetWindow("WinRewardPool"))) != nullptr; }));
  StepFrames(3);
  // The chain is walked to its end, however deep; in 804, 94 lies after the
  // missing group 899, whose entry ends its group's walk.
  EXPECT_EQ(win->RewardElement, (std::vector<int32_t>{91, 93, 92, 95, 94}));
  engine::SceneObject* list = Node(win, "bg/mid/ViewPort/Content");
  int cells = 0;
  for (int i = 0; i < list->childCount(); ++i) cells += list->GetChild(i)->activeSelf();
  EXPECT_EQ(cells, 5);
}

}  // namespace
}  // namespace gachatest

namespace gachatest {
namespace {

// A drawn pet put into the draw's cutscene by its named call, as the
// template's and the cutscene's events make it.
class GachaDramaTest : public GachaResultTest {
 protected:
  void SetUp() override {
    GachaResultTest::SetUp();
    if (HasFatalFailure()) return;
    Config::ConfigManager::Load<Config::DramaItem>(false);
    Config::ConfigManager::Load<Config::UnitItem>(false);
    dramas_ = engine::SceneObject::Create("DramaManager");
    dramas_->AddComponent<DramaManager>();
  }
  void TearDown() override {
    if (dramas_) engine::DestroyImmediate(dramas_);
    GachaResultTest::TearDown();
  }
  static std::optional<float> Height(engine::SceneObject* model) {
    auto* body = model ? model->GetComponentInChildren<engine::SkinnedMeshRenderer>(true) : nullptr;
    auto material = body ? body->sharedMaterial() : nullptr;
    if (!material || !material->HasProperty("_Height")) return std::nullopt;
    return material->GetFloat("_Height");
  }
  engine::SceneObject* dramas_ = nullptr;
};

TEST_F(GachaDramaTest, TheCutscenePetRisesInTheCutsceneAndItsEndRevealsThePet) {
  constexpr int32_t kKing = 13080051;  // stage 3, model "103" (scale 1, height 1.5)
  gacha_->SetResults({GashaponScript::Result(kKing)});
  engine::PlayerPrefs::SetInt("SkipGashaponAnimation", 0);
  WinGashaponRewardShow* show = Draw(false);
  ASSERT_NE(show, nullptr);
  Pb::Gashap_Result result;
  result.set_id(kKing);
  result.set_num(1);
  EXPECT_TRUE(show->gameObject()->SendMessage(WinGashaponRewardShow::kCreateDramaPet, result));
  DramaManager::PlayMyDrama(130);
  ASSERT_TRUE(Pump([&] { return show->dramaPet.get() != nullptr; }));
  engine::SceneObject* pet = show->dramaPet.get();
  EXPECT_EQ(pet->parent()->name(), "FX");
  EXPECT_EQ(pet->parent()->parent()->parent()->name(), "chouchong_new(Clone)");
  EXPECT_NEAR(pet->localEulerAngles().y, 180, 0.01);
  EXPECT_EQ(pet->layer(), engine::LayerMask::NameToLayer("Default"));
  ASSERT_TRUE(Height(pet).has_value()) << "the model wears its own copy of the rising material";
  EXPECT_NEAR(*Height(pet), -5.2f, 0.2f);
  // Rising at 0.6 × height a second for 3.5 s.
  StepFrames(static_cast<int>(1.0 / kFrameSeconds));
  EXPECT_NEAR(*Height(pet), -5.2f + 0.9f, 0.2f);

  // The cutscene's end shows the pet in the new-pet window (unless the
  // reveal, on a slow load, got there first), and the reveal does not open
  // it a second time.
  const bool revealed = NewPet() != nullptr;
  AllowError("关闭剧情");
  DramaManager::CloseCurDrama();
  ASSERT_TRUE(Pump([] { return DramaManager::MyDrama() == nullptr; }));
  EXPECT_FALSE(show->IfCanNext) << (revealed ? "the reveal's" : "the cutscene's end's") << " window is opening";
  ASSERT_TRUE(Pump([] { return NewPet() != nullptr; }));
  EXPECT_EQ(show->SingleIndex, 0);
}

}  // namespace
}  // namespace gachatest
