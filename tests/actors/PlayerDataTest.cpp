// Role updates by mask: which fields change and which events go out.
#include <limits>

#include "actors/ActorTestSupport.h"
#include "actors/WinPlayerEnter.h"
#include "net/GlobalEvent.h"
#include "tables/ConstantTables.h"

namespace actortest {
namespace {

using M = Player::UserModType;

// Drives one remote player, id 7, through OnDataUpdate with chosen mask bits and compares its
// fields, plus the ordered log of raised events, with what the mask should have touched. The own
// player is there for the rules that depend on who is looking.
class PlayerDataTest : public ActorTest {
 protected:
  void SetUp() override {
    ActorTest::SetUp();
    // Both players exist before any listener is added, so events raised while they are made never
    // reach the log.
    AddMe();
    other_ = Add(Role(7));
    events_.Listen({Player::kNameChangedEvent, Player::kTitleChangedEvent, Player::kHonourChangedEvent,
                    Player::kFamilyChangedEvent, Player::kFamilyBattleScoreEvent, Player::kCampBattleStateEvent,
                    Player::kFamilyBattleStateEvent});
    // Events that carry arguments need a listener of the exact signature. Each one appends to the
    // same names list, so the order between different events can be compared too.
    events_.listener.AddListener<int64_t>(Player::kChangeTeamLogoEvent, engine::Delegate<void(int64_t)>([this](int64_t) {
                                            events_.names.push_back("ChangeTeamLogo");
                                          }));
    // The value goes into the logged name, which lets a test tell which decoration was announced,
    // as in "装饰_更新 901".
    events_.listener.AddListener<int32_t>(GlobalEvent_Type::装饰_更新, engine::Delegate<void(int32_t)>([this](int32_t v) {
                                            events_.names.push_back("装饰_更新 " + std::to_string(v));
                                          }));
    // Only the event's name is kept here; the gain listener below also logs its number, so a share
    // change with and without a gain read differently.
    events_.listener.AddListener<Player*, float>(
        Player::kBloodEvent, engine::Delegate<void(Player*, float)>([this](Player*, float) {
          events_.names.push_back("UpdateRoleBlood");
        }));
    events_.listener.AddListener<Player*, int32_t>(
        Player::kBloodGainEvent, engine::Delegate<void(Player*, int32_t)>([this](Player*, int32_t gain) {
          events_.names.push_back("UpdateRoleBloodValue " + std::to_string(gain));
        }));
  }
  // A record with something in every group the mask may name.
  static Pb::WorldMap_RoleData Full() {
    auto role = Role(7);
    role.set_name("renamed");
    role.set_title(3);
    role.set_currenthonourlevel(4);
    role.set_familyid(11);
    role.set_level(20);
    role.set_horse(5);
    // The mount team's owner is the player's own id, which is what later makes IsRideMount() true.
    role.set_mountteamownerid(7);
    role.set_mountteampos(1);
    (*role.mutable_decorate())[2] = 901;
    (*role.mutable_decorate())[4] = 902;
    role.mutable_fightdata()->set_fightstate(2);
    role.set_inguildbattle(true);
    role.mutable_campbattledata()->set_isincampbattle(true);
    // From a share of 0 these two give a gain of 100 * 0.5 = 50, the number expected in the HP row
    // of the mask test.
    role.set_pvptotalhp(100);
    role.set_pvptotalhpper(0.5f);
    return role;
  }
  Player* other_ = nullptr;
  EventLog events_;
};

// The robbing prompt offers an escort to a camp member who escorts nothing
// himself, and air-drop goods once the own level reaches their unlock.
TEST_F(PlayerDataTest, TheRobbingPromptQualifiesEscortsForCampMembersAndAirDropGoodsPastTheirUnlock) {
  auto unlock = std::make_shared<Config::UnlockPreviewData>();
  // The row goes into a table shared by the whole process, so it has to be removed again at the
  // end of the test.
  unlock->type = 21;
  unlock->unlock_limt = 15;
  Config::UnlockPreviewData::UnlockPreviewDataConfigs.Set(21, unlock);
  Player* me = CharacterManager::Singleton().myCharacter.get();
  ASSERT_NE(me, nullptr);
  // Creates the escort data on first use and then only flips the flag, so each case overwrites
  // what the previous one left on both players.
  auto escort = [](Player* player, bool on) {
    if (!player->m_CampTransData) player->m_CampTransData = std::make_unique<CampTrans>(player);
    player->m_CampTransData->IsInCampTrans = on;
  };
  // camp, ownEscort and level describe the own player; otherEscort and goods describe the player
  // being looked at. The last two fields are the expected offers.
  struct Case {
    const char* name;
    int32_t camp;
    bool ownEscort, otherEscort, goods;
    int32_t level;
    bool transport, airDrop;
  };
  // The limit is inclusive: with an unlock level of 15, level 15 is offered the goods and 14 is
  // not. The row at level 30 shows that level alone offers nothing when no goods are carried.
  const Case cases[] = {
      {"an escort for a camp member", 2, false, true, false, 1, true, false},
      {"no camp, no escort robbery", 0, false, true, false, 1, false, false},
      {"an escorting player robs no escort", 2, true, true, false, 1, false, false},
      {"nothing to rob", 2, false, false, false, 30, false, false},
      {"goods at the unlock level", 0, false, false, true, 15, false, true},
      {"goods below the unlock level", 0, false, false, true, 14, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    me->CampID = c.camp;
    me->Level = c.level;
    escort(me, c.ownEscort);
    escort(other_, c.otherEscort);
    // The dictionary outlives a case, so goods from an earlier row would otherwise still count.
    other_->MapAirDropItemDic.clear();
    if (c.goods) other_->MapAirDropItemDic[501] = 2;
    EXPECT_EQ(WinPlayerEnter::CheckShowTransportBtn(*other_), c.transport);
    EXPECT_EQ(WinPlayerEnter::CheckShowAirPortBtn(*other_), c.airDrop);
    // The prompt as a whole shows as soon as either of its two buttons would.
    EXPECT_EQ(WinPlayerEnter::CheckShowEnter(*other_), c.transport || c.airDrop);
  }
  // Without the unlock row nobody's goods are offered.
  Config::UnlockPreviewData::UnlockPreviewDataConfigs.Remove(21);
  EXPECT_FALSE(WinPlayerEnter::CheckShowAirPortBtn(*other_));
}

TEST_F(PlayerDataTest, EachMaskBitAppliesItsGroupOnly) {
  struct Case {
    int32_t mask;
    std::vector<std::string> events;
  };
  // The rows run in order on one player and build on each other. A repeated mask finds its values
  // already applied, so it raises no change events; the family-battle score is the exception and
  // is announced on each update.
  const std::vector<Case> cases = {
      {M::BaseUserModMark_Simple | M::BaseUserModMark_FbRecord | M::BaseUserModMark_Friends, {}},
      {M::BaseUserModMark_SimpleShow, {"CharacterNameChanged", "CharacterTitleChanged", "CharacterHonourChanged",
                                       "CharacterFamilyChanged"}},
      {M::BaseUserModMark_SimpleShow, {}},  // nothing changed the second time
      {M::BaseUserModMark_Decorate, {"装饰_更新 901", "ChangeTeamLogo", "装饰_更新 902"}},
      {M::BaseUserModMark_Decorate, {}},
      {M::BaseUserModMark_FamilyBattle, {"IsInFamilyBattleStateChange", "FamilyBattleScoreChange"}},
      {M::BaseUserModMark_FamilyBattle, {"FamilyBattleScoreChange"}},
      {M::BaseUserModeMark_CampBattle, {"IsInCampBattleStateChange"}},
      {M::BaseUserModMark_PvpPetHp, {"UpdateRoleBlood", "UpdateRoleBloodValue 50"}},
      {M::BaseUserModMark_BattlePetUnits, {"UpdateRoleBlood"}},
  };
  for (const Case& c : cases) {
    events_.names.clear();
    // The complete record is passed every time, so a group applied without its bit would show up
    // as an extra event.
    other_->OnDataUpdate(Full(), c.mask);
    EXPECT_EQ(events_.names, c.events) << "mask " << c.mask;
  }
  EXPECT_EQ(other_->nickName, "renamed");
  EXPECT_EQ(other_->Level, 20);
  EXPECT_EQ(other_->Horse, 0);  // RidePassenger was never named
  EXPECT_EQ(other_->DecorateDataDic.at(2), 901);
  // Two bits in one mask apply both groups in a single update.
  other_->OnDataUpdate(Full(), M::BaseUserModMark_RidePassenger | M::BaseUserModMark_FightData);
  EXPECT_EQ(other_->Horse, 5);
  EXPECT_TRUE(other_->IsRideMount());
  EXPECT_TRUE(other_->IsFight);
}

TEST_F(PlayerDataTest, ADecorationUpdateKeepsTheSlotsItOmits) {
  auto role = Role(7);
  (*role.mutable_decorate())[2] = 901;
  (*role.mutable_decorate())[1] = 5;
  other_->OnDataUpdate(role, M::BaseUserModMark_Decorate);
  // This record names slot 1 only. Replacing the dictionary instead of merging into it would lose
  // 901 in slot 2.
  auto partial = Role(7);
  (*partial.mutable_decorate())[1] = 6;
  events_.names.clear();
  other_->OnDataUpdate(partial, M::BaseUserModMark_Decorate);
  EXPECT_EQ(other_->DecorateDataDic, (std::map<int32_t, int32_t>{{1, 6}, {2, 901}}));
  // Only the slot whose value changed is announced; the kept 901 is not repeated.
  EXPECT_EQ(events_.names, std::vector<std::string>{"装饰_更新 6"});
}

TEST_F(PlayerDataTest, CarriedAirDropsSlowOncePerKindAndAbsenceKeepsARidersSpeed) {
  // The slow is in ten-thousandths of the speed: 2000 alone leaves a factor of 1 - 0.2 = 0.8.
  auto addItem = [](int32_t id, int32_t slow) {
    auto row = std::make_shared<Config::AirDropItemData>();
    row->id = id;
    row->slow = slow;
    Config::AirDropItemData::AirDropItemDic.Set(id, row);
  };
  addItem(1, 2000);
  addItem(2, 3000);
  addItem(3, 9000);
  auto carry = [](std::map<int32_t, int32_t> items) {
    auto role = Role(7);
    // Taking the mutable state makes it present even when no items follow, which is how an empty
    // map differs from a role without any air-drop state.
    auto* state = role.mutable_airdropstate();
    for (auto [id, count] : items) (*state->mutable_items())[id] = count;
    return role;
  };
  struct Case {
    std::optional<std::map<int32_t, int32_t>> items;  // none: no air-drop state
    bool riding;
    float speedMul;
  };
  // Order matters here. The first row gives 1 - (2000 + 3000) / 10000 = 0.5, counting kind 1 once
  // despite its two pieces, and the second row can only keep 0.5 because the first one set it. The
  // last row goes from 0.8 back to 1, since a player on foot keeps nothing.
  const Case cases[] = {
      {std::map<int32_t, int32_t>{{1, 2}, {2, 1}, {3, 0}}, false, 0.5f},  // pieces and empty kinds do not count
      {std::nullopt, true, 0.5f},                                         // absent: a rider keeps its multiplier
      {std::map<int32_t, int32_t>{}, true, 1.0f},                         // present but empty: 1 even riding
      {std::map<int32_t, int32_t>{{1, 1}}, false, 0.8f},
      {std::nullopt, false, 1.0f},
  };
  for (const Case& c : cases) {
    // Riding is decided by the owner id: 7 is the player's own id, 0 means no mount.
    other_->MountTeamOwnerID = c.riding ? 7 : 0;
    auto role = c.items ? carry(*c.items) : Role(7);
    other_->OnDataUpdate(role, M::BaseUserModMark_CarryAirDrop);
    EXPECT_FLOAT_EQ(other_->speedMul(), c.speedMul);
  }
  // However slow the goods make the player, the factor is 1 less their sum;
  // past a standstill it stays at 0 rather than walking the player backwards.
  addItem(4, 9000);
  addItem(5, 500);
  other_->OnDataUpdate(carry({{3, 1}, {5, 1}}), M::BaseUserModMark_CarryAirDrop);
  // 9000 + 500 leaves 0.05. Subtracting nearly equal floats leaves an error that is large relative
  // to so small a result, hence a tolerance instead of EXPECT_FLOAT_EQ.
  EXPECT_NEAR(other_->speedMul(), 0.05f, 1e-5f);
  // The sum of 18000 would give -0.8, which is held at 0.
  other_->OnDataUpdate(carry({{3, 1}, {4, 1}}), M::BaseUserModMark_CarryAirDrop);
  EXPECT_FLOAT_EQ(other_->speedMul(), 0.0f);
  // An item the table lacks slows nothing.
  other_->OnDataUpdate(carry({{99, 1}}), M::BaseUserModMark_CarryAirDrop);
  EXPECT_FLOAT_EQ(other_->speedMul(), 1.0f);
}

TEST_F(PlayerDataTest, HpShareEventsFollowTheGain) {
  // The total must be set first, because a gain is the rise in share times this total.
  other_->SettotalHp(10);
  events_.names.clear();
  other_->SettotalHpPer(0.5f);   // +5 HP
  other_->SettotalHpPer(0.3f);   // down
  other_->SettotalHpPer(0.39f);  // +0.9 HP
  // A fall raises the share event alone. So does the last step: 0.09 * 10 = 0.9 is cut to 0 whole
  // HP, and a gain of 0 is not named.
  EXPECT_EQ(events_.names, (std::vector<std::string>{"UpdateRoleBlood", "UpdateRoleBloodValue 5", "UpdateRoleBlood",
                                                     "UpdateRoleBlood"}));
  // Shares no number is made of, or past the range: the share is passed on,
  // and no gain beyond the HP's range, or of a NaN, is named.
  const struct {
    float from, to;
    std::vector<std::string> events;
  } cases[] = {
      {0.0f, std::numeric_limits<float>::quiet_NaN(), {"UpdateRoleBlood"}},
      {0.0f, std::numeric_limits<float>::infinity(), {"UpdateRoleBlood", "UpdateRoleBloodValue 2147483647"}},
      {0.0f, 3e38f, {"UpdateRoleBlood", "UpdateRoleBloodValue 2147483647"}},
      {0.0f, -std::numeric_limits<float>::infinity(), {"UpdateRoleBlood"}},
  };
  for (const auto& c : cases) {
    // Puts the share back to a known start after the previous row's NaN or infinity. The log is
    // cleared afterwards so that this reset's own events do not count.
    other_->SettotalHpPer(c.from);
    events_.names.clear();
    other_->SettotalHpPer(c.to);
    EXPECT_EQ(events_.names, c.events) << c.to;
  }
}

// The shown family-battle score and kills are the current city's entries cut
// to whole numbers; a number no integer is made of shows 0, one past the
// range its bound.
TEST_F(PlayerDataTest, TheFamilyBattleScoreAndKillsOfTheCityAreWholeNumbersWithinTheirRange) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max(), kMin = std::numeric_limits<int32_t>::min();
  // Cutting goes toward zero, so -3.5 shows as -3 and not -4. Scores and wins arrive in wider
  // types than the int32 shown, so 2^40 wins stop at the upper bound.
  const struct {
    double score;
    int64_t wins;
    int32_t shownScore, kills;
  } cases[] = {
      {12.9, 7, 12, 7},
      {-3.5, 0, -3, 0},
      {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<int64_t>::max(), 0, kMax},
      {1e300, int64_t{1} << 40, kMax, kMax},
      {-std::numeric_limits<double>::infinity(), std::numeric_limits<int64_t>::min(), kMin, kMin},
  };
  // The city is the key into both maps; the entry for city 5 written below must not be picked up.
  world_->city = 4;
  for (const auto& c : cases) {
    auto role = Role(7);
    (*role.mutable_guildbattlescore())[4] = c.score;
    (*role.mutable_guildbattlescore())[5] = 99;
    (*role.mutable_guildbattlewintime())[4] = c.wins;
    other_->OnDataUpdate(role, M::BaseUserModMark_FamilyBattle);
    EXPECT_EQ(other_->familyBattleScore(), c.shownScore) << c.score;
    EXPECT_EQ(other_->Kill(), c.kills) << c.wins;
  }
  // No update follows the change of city, so the zeros show that the getters look up the current
  // city when they are called.
  world_->city = 6;  // a city without entries
  EXPECT_EQ(other_->familyBattleScore(), 0);
  EXPECT_EQ(other_->Kill(), 0);
}

TEST_F(PlayerDataTest, FightDataIsIgnoredForTheOwnPlayerAndStateOneIsNotFighting) {
  Player* me = CharacterManager::Singleton().myCharacter.get();
  // The record carries fight state 2, which marks any other player as fighting, as the last steps
  // show.
  me->OnDataUpdate(Full(), M::BaseUserModMark_FightData);
  EXPECT_FALSE(me->IsFight);
  auto idle = Full();
  idle.mutable_fightdata()->set_fightstate(1);
  other_->OnDataUpdate(idle, M::BaseUserModMark_FightData);
  EXPECT_FALSE(other_->IsFight);
  other_->OnDataUpdate(Full(), M::BaseUserModMark_FightData);
  EXPECT_TRUE(other_->IsFight);
  // Sent while the flag is set, so this checks that a record without a fight state of its own
  // clears it.
  other_->OnDataUpdate(Role(7), M::BaseUserModMark_FightData);
  EXPECT_FALSE(other_->IsFight);
}

}  // namespace
}  // namespace actortest
