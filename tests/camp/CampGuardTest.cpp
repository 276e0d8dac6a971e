// [camp][windows] The guard exchange on the sample "CampExchange": cells per
// kind asked for, hand-ins through 220008 redrawing them, the exchange
// button that needs as many kinds as asked and the level, the exchange's answer
// clearing everything, the expected grade from the whole-number average,
// and the closes without a camp or its rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "CampMemberFixture.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RegisterRenderTypes.h"
#include "engine/ui/Text.h"
#include "family/FamilyParts.h"
#include "camp/RegisterCamp.h"
#include "camp/WinCampExchange.h"
#include "fixtures/gameserver/AccountScript.h"
#include "fixtures/gameserver/CampScript.h"
#include "model/Camp.h"
#include "model/User.h"
#include "net/NetDataControllerManager.h"
#include "protocol/PbID.h"
#include "protocol/ids/CampIds.h"
#include "support/UiDriver.h"
#include "tables/BattleTables.h"
#include "tables/BundleTableSource.h"
#include "tables/CampTables.h"
#include "tables/ConfigManager.h"
#include "tables/ConstantTables.h"
#include "tables/ItemTables.h"
#include "boot/loader/BundleLoader.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowManager.h"

namespace {

using fixtures::CampScript;
constexpr int32_t kKindA = 13080021;
constexpr int32_t kKindB = 13080011;

class CampGuardTest : public camptest::CampMemberFixture {
 protected:
  void RegisterControllers() override {
    // As the app registers them: the reward model's camera and figure first.
    engine::RegisterRenderTypes();
    engine::RegisterAnimTypes();
    CampMemberFixture::RegisterControllers();
  }
  void SetUp() override {
    CampMemberFixture::SetUp();
    if (HasFatalFailure()) return;
    LoadSample<Config::CampBaseData, Config::CampData, Config::CampExchangeData, Config::PropData, Config::GameConstant, Config::UnitItem>();
    ASSERT_NO_FATAL_FAILURE(EnterAs(Member()));
  }
  void OpenWindow() {
    manager()
        .CreateWindow(BundlePath::camp_ui, MainWinFile::CampExchange, WinCampExchange::kClassName)
        ->SetShowCoverBack(false)
        .Open();
    StepFrames(6);
  }
  WinCampExchange* Open() {
    OpenWindow();
    WinCampExchange* win = nullptr;
    Pump([&] { return (win = dynamic_cast<WinCampExchange*>(manager().GetWindow(WinCampExchange::kClassName))) != nullptr; });
    StepFrames(3);
    return win;
  }
  static bool Shown(WinCampExchange* win, const std::string& path) {
    engine::SceneObject* node = win->gameObject()->Find(path);
    return node && node->activeInHierarchy();
  }
  static std::string Cell(int32_t kind) { return "Panel/list/" + std::to_string(kind); }
  size_t Sent(PbID::MessageId id) const {
    const uint32_t want = PbID::ToUInt(id);
    const auto all = server_->Received(ClientType::Game);
    return static_cast<size_t>(std::count_if(all.begin(), all.end(), [&](const auto& p) { return p.id == want; }));
  }
  bool Tap(WinCampExchange* win, const std::string& path) {
    return engine::testing::UiDriver(runtime(), kFrameSeconds).Tap(win->gameObject()->Find(path));
  }
  static std::map<int32_t, int32_t>& Saved() { return Model::User::Me->m_CampData->ConvertConsumeSave; }
};

TEST_F(CampGuardTest, HandInsRedrawTheCellsAndTheExchangeClearsThem) {
  WinCampExchange* win = Open();
  ASSERT_NE(win, nullptr);
  for (int32_t kind : {kKindA, kKindB}) {
    SCOPED_TRACE(kind);
    ASSERT_NE(win->gameObject()->Find(Cell(kind)), nullptr);
    EXPECT_TRUE(Shown(win, Cell(kind) + "/add"));
    EXPECT_FALSE(Shown(win, Cell(kind) + "/grade"));
  }
  EXPECT_FALSE(Shown(win, "Panel/reward"));
  EXPECT_FALSE(win->ExchangeEnabled());
  ASSERT_TRUE(Tap(win, "Panel/btn_exchange"));
  StepFrames(3);
  EXPECT_EQ(Sent(PbID::Message::CampStoreExchangeReq), 0u);

  // One kind in: its cell shows the grade of score 100, the reward stays hidden.
  win->OnChoosed(kKindA);
  ASSERT_TRUE(Pump([&] { return !Shown(win, Cell(kKindA) + "/add"); }));
  const auto constant = Config::GameConstant::GetItemDefault();
  const int32_t grade = Model::User::GetPetAptitudeIndex(100);
  const std::string gradeText = "<color=" + constant->pet_score2color[grade][0] + ">" +
                                familyparts::TextOfId(constant->pet_score2name[grade]) + "</color>";
  EXPECT_EQ(win->gameObject()->Find(Cell(kKindA) + "/grade")->GetComponent<engine::Text>()->text(), gradeText);
  EXPECT_TRUE(Shown(win, Cell(kKindB) + "/add"));
  EXPECT_FALSE(Shown(win, "Panel/reward"));
  EXPECT_FALSE(win->ExchangeEnabled());

  // Both in at level 2: the reward with its expected grade, and the button opens.
  win->OnChoosed(kKindB);
  ASSERT_TRUE(Pump([&] { return Shown(win, "Panel/reward"); }));
  EXPECT_TRUE(win->ExchangeEnabled());
  EXPECT_EQ(win->gameObject()->Find("Panel/reward/grade")->GetComponent<engine::Text>()->text(), gradeText);

  ASSERT_TRUE(Tap(win, "Panel/btn_exchange"));
  ASSERT_TRUE(Pump([&] { return Saved().empty() && Shown(win, Cell(kKindA) + "/add"); }));
  EXPECT_EQ(Sent(PbID::Message::CampStoreExchangeReq), 1u);
  EXPECT_TRUE(Shown(win, Cell(kKindB) + "/add"));
  EXPECT_FALSE(Shown(win, "Panel/reward"));
  EXPECT_FALSE(win->ExchangeEnabled());
  const auto tips = TipTexts();
  EXPECT_NE(std::find(tips.begin(), tips.end(), familyparts::TextOfId("-300512")), tips.end());
}

TEST_F(CampGuardTest, EveryKindInButTooLowALevelShowsTheRewardAndSendsNothing) {
  Model::User::Me->m_CampData->PrestigueData->Prestigue = 500;  // level 1 of the 2 needed
  Saved() = {{kKindA, 100}, {kKindB, 101}};
  WinCampExchange* win = Open();
  ASSERT_NE(win, nullptr);
  EXPECT_TRUE(Shown(win, "Panel/reward"));
  EXPECT_TRUE(Shown(win, "Panel/reward/grade"));
  EXPECT_FALSE(win->ExchangeEnabled());
  ASSERT_TRUE(Tap(win, "Panel/btn_exchange"));
  StepFrames(3);
  EXPECT_EQ(Sent(PbID::Message::CampStoreExchangeReq), 0u);
  // Readiness counts the kinds handed in against the kinds asked: as many
  // as asked opens the exchange, whichever they are (the server decides).
  win->Close();
  StepFrames(2);
  Model::User::Me->m_CampData->PrestigueData->Prestigue = 1200;
  Saved() = {{kKindA, 100}, {13080001, 100}};
  win = Open();
  ASSERT_NE(win, nullptr);
  EXPECT_TRUE(win->IsCanExchange());
  EXPECT_TRUE(win->ExchangeEnabled());
  EXPECT_TRUE(Shown(win, "Panel/reward"));
}

TEST_F(CampGuardTest, TheExpectedScoreIsTheRateTimesTheWholeNumberAverage) {
  struct Case {
    std::map<int32_t, int32_t> saved;
    float score;
  };
  const Case cases[] = {{{{kKindA, 100}, {kKindB, 101}}, 100.f}, {{}, 0.f}, {{{kKindA, 59}}, 59.f}};
  for (const Case& c : cases) {
    Saved() = c.saved;
    EXPECT_FLOAT_EQ(WinCampExchange::GetTargetRewardScore(), c.score);
  }
  EXPECT_EQ(WinCampExchange::GetPetQualityIndexByScore(59.9f), Model::User::GetPetAptitudeIndex(59));
}

TEST_F(CampGuardTest, WithoutACampOrItsRowsTheWindowCloses) {
  // No exchange row for camp 3: the log line and a close.
  ExpectError(WinCampExchange::kMissingConfig);
  Model::User::Me->m_CampData->Campid = 3;
  OpenWindow();
  Pump([&] { return manager().GetWindow(WinCampExchange::kClassName) == nullptr; }, 30);
  EXPECT_EQ(manager().GetWindow(WinCampExchange::kClassName), nullptr);
  // No camp record at all: a close without the line.
  Model::User::Me->m_CampData.reset();
  OpenWindow();
  Pump([&] { return manager().GetWindow(WinCampExchange::kClassName) == nullptr; }, 30);
  EXPECT_EQ(manager().GetWindow(WinCampExchange::kClassName), nullptr);
}

}  // namespace
