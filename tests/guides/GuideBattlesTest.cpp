// [guides][ThreeTaskGuide][SecondCombatSkillRelease] The battle skill guides
// in real battles: the fake battle server's script answers the connect as a
// story battle (type 3) or a guide battle with its row, the client's
// releases (accepted, or refused with code 3 or 4), and sends the hits and
// the quit; the real battle window fills its skill bar and the guides point
// at its first slot once that slot can be used.
#include <gtest/gtest.h>

#include "WinBattleFixture.h"
#include "guides/GuideManager.h"
#include "guides/GuideRegistration.h"
#include "guides/WinGuide.h"
#include "guides/scripts/BattleSkillGuides.h"
#include "protocol/ids/TaskIds.h"
#include "protocol/task/task.pb.h"
#include "support/UiDriver.h"
#include "tables/TaskTables.h"
#include "ui/localization/Localization.h"

namespace maptest {
namespace {

constexpr int32_t kStoryConfig = 40101;
constexpr int32_t kGuideConfig = 40201;

class GuideBattlesTest : public WinBattleTest {
 protected:
  void SetUp() override {
    WinBattleTest::SetUp();
    if (HasFatalFailure()) return;
    Guides::Register();
    // Requests go out on a logged-in game connection.
    ClientNetManager::Singleton().GetClient(ClientType::Game)->authenticated = true;
    Config::GuideData::GuideDataConfigDic.Clear();
    Model::User::Me->CompleteGuidesList.clear();
    // The hits' skills, as the sample package has them.
    Skill(ThreeTaskGuide::kSourceSkill, 1);
    Skill("tolvik_50301", 1);
    Skill("other_1", 1);
    // The story battle's and the guide battle's rows: no NPCs to show.
    for (int32_t id : {kStoryConfig, kStoryConfig + 1}) {
      auto story = std::make_shared<Config::DramaBattle>();
      story->id = id;
      story->field_id = 1;
      Config::DramaBattle::DramaBattleConfigDic.Set(id, story);
    }
    auto guide = std::make_shared<Config::GuideBattle>();
    guide->id = kGuideConfig;
    guide->field_id = 1;
    Config::GuideBattle::GuideBattleConfigDic.Set(kGuideConfig, guide);
  }
  void TearDown() override {
    Config::GuideData::GuideDataConfigDic.Clear();
    Config::DramaBattle::DramaBattleConfigDic.Clear();
    Config::GuideBattle::GuideBattleConfigDic.Clear();
    WinBattleTest::TearDown();
  }
  static void AddGuide(int32_t id, std::vector<std::vector<int32_t>> conds) {
    auto row = std::make_shared<Config::GuideData>();
    row->Guide_id = id;
    std::vector<Config::Array<int32_t>> rows;
    for (auto& c : conds) rows.emplace_back(c);
    row->activeConds = Config::Array<Config::Array<int32_t>>(std::move(rows));
    row->Max_level = 100;
    Config::GuideData::GuideDataConfigDic.Set(id, row);
  }
  static GuideBase* Running(int32_t id) {
    auto& running = GuideManager::Sington().GuideCollection;
    auto it = running.find(id);
    return it == running.end() ? nullptr : it->second.get();
  }
  // Into a battle of `type` answered with `config`, the own pet and a
  // monster on the field, the fight started and the skill bar filled with
  // two skills the pool can pay.
  void Fight(int32_t type, int32_t config) {
    Script().SetConfigId(config);
    ASSERT_NO_FATAL_FAILURE(Open(type));
    ASSERT_NO_FATAL_FAILURE(Units({Unit(1, 2, kRoleId), Unit(2, 4, 0)}));
    ASSERT_NO_FATAL_FAILURE(StartFight());
    ASSERT_NO_FATAL_FAILURE(Bar({SkillOf("cheap", 1, kRoleId), SkillOf("cheap", 1, kRoleId)}));
    // The cards fly into their slots.
    Run(1);
  }
  SceneObject* Hand() {
    SceneObject* enable = Node(ThreeTaskGuide::kSkillPath);
    return enable ? enable->FindChild("Hand") : nullptr;
  }
  void Hit(const std::string& skill) {
    Pb::Fight_HPChange change;
    change.set_id(2);
    change.set_sourceid(1);
    change.set_sourceskillid(skill);
    change.set_hp(80);
    change.set_value(-20);
    ASSERT_TRUE(Script().Push(M::BattleHpchange, change));
  }
  // The completions the game server has seen for a guide id.
  int Completions(int32_t id) {
    Settle();
    int n = 0;
    for (const auto& msg : server_->ReceivedAs<Pb::NoviceGuideComplete_ReqOrRes>(ClientType::Game, PbID::Message::TaskUserGuideRequest))
      n += msg.guideid() == id;
    return n;
  }
  bool TalkShows(const std::string& text) {
    GuideBase* guide = Running(3) ? Running(3) : Running(35);
    WinGuide* win = guide ? guide->window() : nullptr;
    if (!win || !win->talk || !win->talk->activeSelf()) return false;
    auto* label = win->talk->Find("Textbox/Text")->GetComponent<engine::Text>();
    return label && label->text() == Localization::GetString(text).value_or(text);
  }
  void TapSlot() {
    engine::testing::UiDriver driver(runtime(), 0.05);
    ASSERT_TRUE(driver.Tap(Slot(0)));
  }
};

TEST_F(GuideBattlesTest, TheStoryBattleGuidePointsAtTheFirstSkillAndCommentsTavoksHitsThenCompletes) {
  AddGuide(ThreeTaskGuide::kGuideId, {{4, kStoryConfig}});
  ASSERT_NO_FATAL_FAILURE(Fight(3, kStoryConfig));
  ASSERT_TRUE(PumpStill([&] { return Running(3) && Hand(); })) << "the hand on the usable first slot";
  EXPECT_TRUE(TalkShows("-1004581"));
  ASSERT_NO_FATAL_FAILURE(TapSlot());
  ASSERT_TRUE(PumpStill([&] { return !Releases().empty(); })) << "the tap reached the real slot";
  ASSERT_TRUE(PumpStill([&] { return !Hand(); }));
  AllowError("petillustrationinmap_icon :");  // the hits' numbers: the sample pet has no icon picture
  ASSERT_NO_FATAL_FAILURE(Hit("other_1"));
  Settle();
  EXPECT_FALSE(TalkShows("-1004582")) << "another skill's hit says nothing";
  ASSERT_NO_FATAL_FAILURE(Hit(ThreeTaskGuide::kSourceSkill));
  ASSERT_TRUE(PumpStill([&] { return TalkShows("-1004582"); }));
  Run(1.5);
  ASSERT_NO_FATAL_FAILURE(Hit(ThreeTaskGuide::kSourceSkill));
  Settle();
  EXPECT_NE(Running(3), nullptr) << "the second hit talks again, the count runs from the first";
  Run(2);
  EXPECT_EQ(Running(3), nullptr);
  EXPECT_EQ(Completions(3), 1);
}

class StoryBattleEnd : public GuideBattlesTest, public ::testing::WithParamInterface<bool> {};

TEST_P(StoryBattleEnd, AWonStoryBattleCompletesTheGuideAndALostOneClosesItUnreported) {
  const bool won = GetParam();
  AddGuide(ThreeTaskGuide::kGuideId, {{4, kStoryConfig}});
  ASSERT_NO_FATAL_FAILURE(Fight(3, kStoryConfig));
  ASSERT_TRUE(PumpStill([&] { return Running(3) && Hand(); }));
  ExpectError("退出战斗");
  ASSERT_TRUE(Script().Quit(won, 3));
  ASSERT_TRUE(PumpStill([&] { return !Session() && !Win(); }));
  Settle();
  EXPECT_EQ(Running(3), nullptr);
  EXPECT_EQ(Completions(3), won ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Guides, StoryBattleEnd, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Won" : "Lost"; });

TEST_F(GuideBattlesTest, TheStoryBattleGuideStaysAwayFromOtherBattles) {
  AddGuide(ThreeTaskGuide::kGuideId, {{4, kStoryConfig}});
  ASSERT_NO_FATAL_FAILURE(Fight(3, kStoryConfig + 1));
  Run(1);
  EXPECT_EQ(Running(3), nullptr) << "another story battle's row";
}

// The guide battle's skill guide ends on the first answer to a release:
// accepted or refused (no points: 3; the skill not ready: 4).
class GuideBattleRelease : public GuideBattlesTest, public ::testing::WithParamInterface<uint32_t> {};

TEST_P(GuideBattleRelease, EndsOnTheReleaseAnswer) {
  const uint32_t code = GetParam();
  server_->OnPacket(ClientType::Battle, PbID::ToUInt(M::BattleReleaseSkill),
                    [code](fixtures::GameServer& s, const fixtures::GameServer::Packet& packet) {
                      Pb::Fight_ReleaseSkill release;
                      release.ParseFromArray(packet.body.data(), static_cast<int>(packet.body.size()));
                      Pb::Fight_ReleaseSkillResponse answer;
                      answer.set_unitid(release.unitid());
                      answer.set_slot(release.slot());
                      s.SendMessage(ClientType::Battle, M::BattleReleaseSkillResponse, answer, code);
                    });
  AddGuide(SecondCombatSkillRelease::kGuideId, {{15}});
  ASSERT_NO_FATAL_FAILURE(Fight(14, kGuideConfig));
  ASSERT_TRUE(PumpStill([&] { return Running(35) != nullptr; }));
  ASSERT_TRUE(PumpStill([&] { return Hand() != nullptr; })) << Shown(Node(ThreeTaskGuide::kSkillPath));
  ASSERT_NO_FATAL_FAILURE(TapSlot());
  ASSERT_TRUE(PumpStill([&] { return !Releases().empty(); }));
  ASSERT_TRUE(PumpStill([&] { return !Running(35); }));
  EXPECT_EQ(Completions(35), 1);
  EXPECT_FALSE(Hand());
}

INSTANTIATE_TEST_SUITE_P(Guides, GuideBattleRelease, ::testing::Values(0u, 3u, 4u), [](const auto& info) {
  return info.param == 0 ? std::string("Accepted") : "RefusedWith" + std::to_string(info.param);
});

// The battle's end itself goes unheard before the pointer; the battle window
// that goes with it ends the guide.
TEST_F(GuideBattlesTest, TheGuideBattleEndingBeforeTheSlotCanBeUsedClosesTheGuideUnreported) {
  AddGuide(SecondCombatSkillRelease::kGuideId, {{15}});
  Script().SetConfigId(kGuideConfig);
  ASSERT_NO_FATAL_FAILURE(Open(14));
  ASSERT_NO_FATAL_FAILURE(Units({Unit(1, 2, kRoleId), Unit(2, 4, 0)}));
  ASSERT_NO_FATAL_FAILURE(StartFight());
  ASSERT_TRUE(PumpStill([&] { return Running(35) != nullptr; }));
  EXPECT_FALSE(Hand()) << "no skill bar yet";
  ExpectError("退出战斗");
  ASSERT_TRUE(Script().Quit(true, 14));
  ASSERT_TRUE(PumpStill([&] { return !Running(35); }));
  EXPECT_EQ(Completions(35), 0);
}

}  // namespace
}  // namespace maptest

