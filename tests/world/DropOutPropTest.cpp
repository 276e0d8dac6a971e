// Reward props: the rise and the swoop onto the running player, the chat
// line and its experience bonuses.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "MapObjectsFixture.h"
#include "model/Chat.h"
#include "model/ChatMessageManager.h"
#include "model/User.h"
#include "net/Messenger.h"
#include "protocol/common/NDCAccount.h"
#include "model/Team.h"
#include "net/NetDataControllerManager.h"
#include "protocol/dungeon/dungeon.pb.h"
#include "protocol/ids/DungeonIds.h"
#include "protocol/common/player_notices.pb.h"
#include "tables/ConstantTables.h"
#include "support/PackageTables.h"
#include "tables/ConfigManager.h"
#include "tables/ItemTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowManager.h"
#include "world/DropOutProp.h"

namespace maptest {
namespace {

using engine::Vector3;

// Follows reward props from their creation to the chat line they leave behind. Some tests build a
// prop directly, others go through the window manager's reward tip or a battle notice sent by the
// server, and one calls the bonus text alone. A listener on the chat broadcast counts lines in
// written_, which is how the tests tell that a line was or was not written. The config tables are
// global, so whatever a test fills has to be cleared again, partly in TearDown and partly at the
// end of the tests that load package tables.
class DropOutPropTest : public MapObjectsFixture {
 protected:
  void SetUp() override {
    MapObjectsFixture::SetUp();
    if (HasFatalFailure()) return;
    lines_.AddListener<>(Model::Chat::CreateChatStr, Messenger::Callback<>([this] { ++written_; }));
    // The chat template of a won battle's settlement line.
    auto line = std::make_shared<Config::MessageContent>();
    line->message_id = static_cast<int32_t>(Model::Chat::Chat_Notice_id::Battle_Settlement_Win);
    line->messageContent = "-1005540";
    Config::MessageContent::MessageContentConfigDic.Set(line->message_id, line);
  }
  void TearDown() override {
    // The callback captures this fixture, so it must be removed before the fixture is destroyed.
    lines_.RemoveAllListener();
    Config::MessageContent::MessageContentConfigDic.Clear();
    Config::GameConstant::GameConstantConfigDic.Clear();
    MapObjectsFixture::TearDown();
  }
  DropOutProp* Prop(Vector3 at, RewardTipEntry item, int32_t battleType = 2) {
    auto* object = engine::SceneObject::Create("prop");
    object->SetPosition(at);
    auto* prop = object->AddComponent<DropOutProp>();
    prop->Init(item, battleType);
    return prop;
  }
  static NDCAccount* Account() { return NetDataControllerManager::Singleton().GetModel<NDCAccount>(); }
  // The teammates are null entries under the keys 1 to n, so the team is good for its size only.
  static void TeamOf(int n) {
    auto team = std::make_shared<Model::TeamInfo>(nullptr);
    for (int i = 0; i < n; ++i) team->RecordTeammateSimpleInforDic[i + 1] = nullptr;
    Model::User::Me->m_TeamInfoData = team;
  }
  // Each pair is a team size and a rate in hundredths of a percent, so {2, 500} means 5% from two
  // teammates on.
  static void TeamExp(std::vector<std::vector<int32_t>> pairs) {
    auto row = std::make_shared<Config::GameConstant>();
    std::vector<Config::Array<int32_t>> list;
    for (const auto& p : pairs) list.emplace_back(p);
    row->TeamExp = Config::Array<Config::Array<int32_t>>(list);
    Config::GameConstant::GameConstantConfigDic.Set(1, row);
  }
  // An id that has no string comes back as itself, which keeps the expected texts usable without a
  // translation.
  static std::string Text(const char* id) { return Localization::GetString(id).value_or(id); }
  Messenger::Listener lines_;
  int written_ = 0;
};

TEST_F(DropOutPropTest, ThePropRisesThenSwoopsOntoTheRunningPlayerAndWritesItsLine) {
  me_->SetPositionNow({0, 0, 0});
  // The reference turns empty once the prop is destroyed, which is how its end is noticed below.
  engine::Ref<DropOutProp> prop(Prop({1, 0.5f, 1}, {"potion", 1001, 2, 0}));
  StepSeconds(0.5);
  ASSERT_TRUE(prop);
  // The prop climbs 4 units a second from 0.5, which gives 2.5 after half a second; the tolerance
  // leaves room for frame steps.
  EXPECT_NEAR(prop->gameObject()->position().y, 0.5f + 4 * 0.5f, 0.15f);
  StepSeconds(0.4);  // into the swoop
  ASSERT_TRUE(prop);
  const Vector3 p0 = prop->gameObject()->position();
  // The prop started at x 1 and the player stood at x 0, so a swoop at the old place would make x
  // shrink. Only a target read anew during the flight makes it grow.
  me_->SetPositionNow({6, 0, 0});  // the player runs on
  StepSeconds(0.1);
  ASSERT_TRUE(prop);
  EXPECT_GT(prop->gameObject()->position().x, p0.x) << "heading for the player's current place";
  EXPECT_EQ(written_, 0);
  // This ends at 1.2 s, just past the 1.1 s of rise and swoop; the line must come with the arrival
  // and not earlier, as the zero count at 1.0 s shows.
  StepSeconds(0.2);
  EXPECT_FALSE(prop) << "gone after 0.8 s + 0.3 s";
  EXPECT_EQ(written_, 1);
  // The line names the count with its unit, as for experience.
  auto* group = Model::User::Me->m_ChatData ? Model::User::Me->m_ChatData->GetChatGroup(7) : nullptr;
  ASSERT_TRUE(group && !group->empty());
  const auto& line = group->back();
  ASSERT_TRUE(line && line->chatAttachNamesByColor && !line->chatAttachNamesByColor->empty());
  EXPECT_NE(line->chatAttachNamesByColor->front().find("2" + Text("-1005540")), std::string::npos)
      << line->chatAttachNamesByColor->front();
}

TEST_F(DropOutPropTest, AnExperienceCountOfZeroWritesNoLine) {
  engine::Ref<DropOutProp> prop(Prop({0, 0.5f, 1}, {"exp", 100, 0, 0}));
  // The wait outlasts the 1.1 s flight, and the prop is checked to be gone, so a missing line
  // cannot be blamed on a prop still in the air.
  StepSeconds(1.3);
  EXPECT_FALSE(prop);
  EXPECT_EQ(written_, 0);
}

// A won field battle's rewards as the server sends them: every count is
// taken as sent, so an item writes its line below zero too, and only
// experience below 1 writes none.
// Each drop rebuilds the ring on the ground around where the player stands
// then, its count back at 0: the models of a burst take its places in
// turn, and a later drop starts at the first place again.
TEST_F(DropOutPropTest, EachDropPlacesItsModelsOnTheRingAroundThePlayer) {
  engine::testing::UsePackageTables();
  Config::ConfigManager::Load<Config::PropData>(false);
  Config::ConfigManager::Load<Config::GameConstant>(false);
  constexpr int64_t kBox = 10020001;  // prop type 2, model "prop_box"
  auto drop = [] { WindowManager::Instance()->ShowTip_GetNewReward_3DMove(2, "box", kBox, 1, 0, "", true); };
  // Only x and z are collected, since the height changes during the rise. The list is sorted
  // because the order in which the scene search finds props is not part of the check.
  auto spots = [] {
    std::vector<std::pair<float, float>> xz;
    for (DropOutProp* prop : engine::SceneObject::FindComponentsInScene<DropOutProp>())
      xz.emplace_back(prop->gameObject()->position().x, prop->gameObject()->position().z);
    std::sort(xz.begin(), xz.end());
    return xz;
  };
  auto near = [](std::vector<std::pair<float, float>> got, std::vector<std::pair<float, float>> want) {
    std::sort(want.begin(), want.end());
    // Sizes are compared first, so the loop cannot read past the shorter list.
    if (got.size() != want.size()) return false;
    for (size_t i = 0; i < got.size(); ++i)
      if (std::abs(got[i].first - want[i].first) > 1e-3f || std::abs(got[i].second - want[i].second) > 1e-3f)
        return false;
    return true;
  };
  me_->SetPositionNow({0, 0, 0});
  drop();
  drop();
  // The places are read as soon as both models exist, while they still rise; the swoop would carry
  // them off the ring.
  ASSERT_TRUE(Pump([&] { return spots().size() == 2; }, 60));
  // With the player at the origin the ring offsets show directly: {3, 0} for the first model and
  // {2, -2.2} for the second.
  EXPECT_TRUE(near(spots(), {{3, 0}, {2, -2.2f}})) << ::testing::PrintToString(spots());
  // The burst must be over before the next drop, which is then expected to start at the first
  // place again.
  ASSERT_TRUE(Pump([&] { return spots().empty(); }, 120));
  me_->SetPositionNow({10, 0, 0});
  drop();
  ASSERT_TRUE(Pump([&] { return spots().size() == 1; }, 60));
  // The first offset {3, 0} is added to the player's new x of 10, giving 13; a ring left at the
  // old place would give 3.
  EXPECT_TRUE(near(spots(), {{13, 0}})) << ::testing::PrintToString(spots());
  ASSERT_TRUE(Pump([&] { return spots().empty(); }, 120));
  // TearDown does not clear the prop table or reset the table source, so the test does both
  // itself; the constants are left to TearDown.
  Config::PropData::PropConfigDic.Clear();
  Config::ConfigManager::SetSource(nullptr);
}

TEST_F(DropOutPropTest, ABattleRewardWritesItsItemLineAtAnyCountAndNoExperienceLineBelowOne) {
  // The sample's item 1 and experience (100) are of prop type 1: their
  // lines are written at once.
  engine::testing::UsePackageTables();
  Config::ConfigManager::Load<Config::PropData>(false);
  Config::ConfigManager::Load<Config::GameConstant>(false);
  struct Case {
    const char* name;
    int64_t count;
    int32_t exp;
    int lines;
  };
  // The item adds one line whatever its count, and experience adds a second only from 1 up: -2 and
  // -50 give one line, 2 and 50 give two. The smallest values of both integer types are included
  // because their negation does not fit the type.
  const Case cases[] = {
      {"negative counts", -2, -50, 1},
      {"the smallest counts", std::numeric_limits<int64_t>::min(), std::numeric_limits<int32_t>::min(), 1},
      {"positive counts", 2, 50, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    written_ = 0;
    Pb::FieldBattle_Finished_Notify won;
    won.set_iswin(true);
    auto* item = won.add_items();
    item->set_key(1);
    item->set_value(c.count);
    won.set_exp(c.exp);
    ASSERT_TRUE(server_->Send(ClientType::Game, PbID::ToUInt(PbID::Message::FieldBattleFinished),
                              fixtures::GameServer::Encode(won)));
    ASSERT_TRUE(Pump([&] { return written_ == c.lines; }, 300));
    // The wait above ends as soon as the expected number is reached, so a few more frames are
    // needed to catch a surplus line.
    StepFrames(5);
    EXPECT_EQ(written_, c.lines);
  }
  Config::PropData::PropConfigDic.Clear();
  Config::ConfigManager::SetSource(nullptr);
}

TEST_F(DropOutPropTest, BonusesJoinInGreenBracketsAndTheNoticeIsUsedOnce) {
  TeamOf(3);
  // Three teammates reach the step at 2 but not the one at 4, so 500 applies and yields 5%, not
  // 10%.
  TeamExp({{2, 500}, {4, 1000}});
  auto notice = std::make_shared<Pb::User_ExpGained_Notify>();
  (*notice->mutable_extrarate())[2] = 0.05f;
  Account()->SaveUser_ExpGained_Notify = notice;
  // The prop is never attached to an object; the bonus text needs just the tip data, the battle
  // type and the account and team state set above.
  DropOutProp prop;
  prop.TipData = {"exp", 100, 50, 0};
  prop.BattleType = DropOutProp::kFieldBattle;
  // The notice's rate of 0.05 comes first and keeps two decimals, the teammate bonus follows
  // without any, and a comma joins them.
  EXPECT_EQ(prop.ExtraText(), "<color=#11A100>(" + Text("-1005966") + "5.00%," + Text("-1005538") + "5%)</color>");
  EXPECT_EQ(prop.ExtraText(), "<color=#11A100>(" + Text("-1005538") + "5%)</color>") << "the rate was used";
  prop.BattleType = 5;  // no teammate bonus outside field and dungeon battles
  // The rate is already spent and the teammate bonus does not apply, so the result is empty,
  // without brackets or colour tags.
  EXPECT_EQ(prop.ExtraText(), "");
}

}  // namespace
}  // namespace maptest
