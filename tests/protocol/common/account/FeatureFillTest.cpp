// The feature models of the player record, filled from a real enter-game
// answer of the fake game server: each model at its step of the one fill,
// kept (the same object, refreshed in place) by a second login of the same
// role, and bounded in its registrations over many logins.
//
// Each feature is one row of kFeatures: what it writes into the player
// record, what the filled model must show, the model object whose identity a
// second login keeps, and what the refresh changes. A feature whose model is
// dropped when its field is absent says so in its row.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <google/protobuf/unknown_field_set.h>

#include "support/AccountFixture.h"
#include "support/PlainLogin.h"
#include "engine/core/Runtime.h"
#include "fixtures/gameserver/AccountScript.h"
#include "model/Arena.h"
#include "model/Camp.h"
#include "model/ChatMessageManager.h"
#include "model/Club.h"
#include "model/DungeonModel.h"
#include "model/Exchange.h"
#include "model/Explore.h"
#include "model/Family.h"
#include "model/FeatureRecords.h"
#include "model/Friend.h"
#include "model/Gashapon.h"
#include "model/Handbook.h"
#include "model/Hangup.h"
#include "model/Mail.h"
#include "model/MountContainer.h"
#include "model/ReRecharge.h"
#include "model/Team.h"
#include "model/User.h"
#include "model/UserPetPracticeData.h"
#include "model/Welfare.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "protocol/common/account.pb.h"
#include "tables/TableHooks.h"

namespace {

using fixtures::AccountScript;
using Model::User;

// One row per feature, held as plain function pointers, so the lambdas in the table must not
// capture anything. The tests call fill, check and model without testing for null; only clear and
// checkAbsent may be null. A check may run more than once for the same round, so it must only read
// the player.
struct FeatureCase {
  const char* name;
  // Writes the feature's fields; `round` is 0 for the first login, 1 for the
  // refreshing one.
  void (*fill)(Pb::User& user, int round);
  // Checks the filled model after the login of that round.
  void (*check)(const User& me, int round);
  // The model object a second login of the same role keeps.
  const void* (*model)(const User& me);
  // Clears the feature's field; null when the feature has none of its own.
  void (*clear)(Pb::User& user);
  // What is left of the model after a login without the field (dropped,
  // emptied or kept, as the feature has it).
  void (*checkAbsent)(const User& me);
};

// Builds the message used for both lists of the friends row, friends and blacklist. It is returned
// by value and copied into the slot that add_friends() or add_blacklist() has just made.
Pb::Friend Friend(int64_t id, const std::string& name) {
  Pb::Friend f;
  f.set_id(id);
  f.set_name(name);
  return f;
}

// The hang-up awards in the order the server sends them.
constexpr int32_t kHangUpAwards[] = {40, 7, 25, 3, 61, 12, 9};

// Record() runs all the fills on one Pb::User, so a row must write only fields that no other row
// touches. Most fills append to repeated fields and expect a fresh record; running one twice on
// the same record would double its entries. Values derived from round let a check tell a refreshed
// model from a stale one.
const FeatureCase kFeatures[] = {
    {"team",
     [](Pb::User& u, int round) {
       auto* team = u.mutable_userteaminfo();
       team->set_id(31);
       team->set_leaderid(42);
       auto* member = team->add_members();
       member->set_userid(42);
       member->set_name(round == 0 ? "Ash" : "Ash2");
       // Member 43 is sent in the first round only, so the refresh must drop it from a model
       // object that itself stays the same.
       if (round == 0) team->add_members()->set_userid(43);
       auto* request = team->add_applyreqs();
       request->set_userid(50);
       request->set_username("Brock");
     },
     [](const User& me, int round) {
       // A fatal assertion returns from this lambda alone: the null model is not dereferenced
       // below, and the loop in the test still goes on to the next row.
       ASSERT_TRUE(me.m_TeamInfoData);
       EXPECT_EQ(me.m_TeamInfoData->TeamID, 31);
       EXPECT_EQ(me.m_TeamInfoData->CaptainID, 42);
       EXPECT_EQ(me.m_TeamInfoData->RecordTeammateSimpleInforDic.size(), round == 0 ? 2u : 1u);
       EXPECT_EQ(me.m_TeamInfoData->GetTeammateInfor(42)->TeammateName, round == 0 ? "Ash" : "Ash2");
       EXPECT_EQ(me.m_TeamInfoData->GetTeamApplyReqInfor(50)->ApplyerName, "Brock");
       EXPECT_EQ(me.TeamAllNum(), round == 0 ? 2 : 1);
     },
     [](const User& me) -> const void* { return me.m_TeamInfoData.get(); }, [](Pb::User& u) { u.clear_userteaminfo(); },
     [](const User& me) {
       // The team object outlives its field but is reset: the id falls back from 31 to 0 and the
       // members go.
       ASSERT_TRUE(me.m_TeamInfoData);
       EXPECT_EQ(me.m_TeamInfoData->TeamID, 0);
       EXPECT_TRUE(me.m_TeamInfoData->RecordTeammateSimpleInforDic.empty());
     }},
    {"mails",
     [](Pb::User& u, int round) {
       auto* first = u.add_mails();
       first->set_id(1);
       first->set_title("Welcome");
       // Round 0 sends mails 1 and 2, both unread, so the unread count is 2. Round 1 sends mail 1
       // alone, now read, so one mail is left and the count is 0; a leftover mail 2 would show in
       // both numbers.
       first->set_isread(round == 1);
       if (round == 0) u.add_mails()->set_id(2);
     },
     [](const User& me, int round) {
       ASSERT_TRUE(me.m_MailData);
       // The box is the header list: a header it no longer lists is gone.
       EXPECT_EQ(me.m_MailData->mails.size(), round == 0 ? 2u : 1u);
       EXPECT_EQ(me.m_MailData->mails.at(1)->title, "Welcome");
       EXPECT_EQ(me.m_MailData->GetNotReadEmailCount(), round == 0 ? 2 : 0);
     },
     [](const User& me) -> const void* { return me.m_MailData.get(); }, [](Pb::User& u) { u.clear_mails(); },
     [](const User& me) {
       ASSERT_TRUE(me.m_MailData);
       EXPECT_TRUE(me.m_MailData->mails.empty());
     }},
    {"friends",
     [](Pb::User& u, int round) {
       auto* data = u.mutable_frienddata();
       *data->add_friends() = Friend(60, round == 0 ? "Misty" : "Misty2");
       if (round == 0) *data->add_friends() = Friend(61, "Gary");
       *data->add_blacklist() = Friend(70, "Jessie");
       auto* apply = data->add_applyreqs();
       apply->set_senderid(80);
       apply->set_sendername("Tracey");
     },
     [](const User& me, int round) {
       ASSERT_TRUE(me.m_FriendsData);
       // Friend 61 is missing from the second record, so a size of 1 shows that the list was
       // replaced, while the new name of friend 60 shows that the remaining entry was refreshed.
       EXPECT_EQ(me.m_FriendsData->friends.size(), round == 0 ? 2u : 1u);
       EXPECT_EQ(me.m_FriendsData->friends.at(60)->name, round == 0 ? "Misty" : "Misty2");
       EXPECT_TRUE(me.m_FriendsData->IsBlackList(70));
       EXPECT_EQ(me.m_FriendsData->friendApplyReqs.at(80)->senderName, "Tracey");
     },
     [](const User& me) -> const void* { return me.m_FriendsData.get(); }, [](Pb::User& u) { u.clear_frienddata(); },
     [](const User& me) {
       ASSERT_TRUE(me.m_FriendsData);
       EXPECT_TRUE(me.m_FriendsData->friends.empty());
     }},
    {"family",
     [](Pb::User& u, int round) {
       auto* tab = u.mutable_familytab();
       tab->set_fid(5);
       tab->set_title(round == 0 ? "Wolves" : "Wolves II");
       tab->set_bosstype(2);
       tab->set_monsterid(3);
       tab->set_familycontribute(70 + round);
       tab->mutable_familymember()->add_item()->set_roleid(42);
     },
     [](const User& me, int round) {
       ASSERT_TRUE(me.m_FamilyData);
       EXPECT_EQ(me.m_FamilyData->FamilyID, 5);
       EXPECT_EQ(me.m_FamilyData->FamilyName, round == 0 ? "Wolves" : "Wolves II");
       EXPECT_EQ(me.m_FamilyData->StrongStatus, 3);
       EXPECT_EQ(me.m_FamilyData->FamilyMemberList.size(), 1u);
       EXPECT_TRUE(me.m_FamilyData->IsListening());
       // What the tables read of it.
       ASSERT_EQ(Config::TableHooks::Me(), &me);
       // The contribution is read through the hook rather than from the model, which covers the
       // whole path from the record to what the tables see: 70 after the first login, 71 after the
       // second. The assertion before it makes sure the hook points at this very player.
       EXPECT_EQ(Config::TableHooks::Me()->MyselfContribute(), 70 + round);
     },
     [](const User& me) -> const void* { return me.m_FamilyData.get(); }, [](Pb::User& u) { u.clear_familytab(); },
     [](const User& me) {
       ASSERT_TRUE(me.m_FamilyData);
       EXPECT_EQ(me.m_FamilyData->FamilyID, 5);  // none empties the lists only
       EXPECT_TRUE(me.m_FamilyData->FamilyMemberList.empty());
     }},
    {"camp",
     [](Pb::User& u, int round) {
       auto* camp = u.mutable_campdata();
       camp->set_campid(2);
       camp->set_campscore(900 + round);
       camp->mutable_taskdata()->set_count(round);
     },
     [](const User& me, int round) {
       ASSERT_TRUE(me.m_CampData);
       EXPECT_EQ(me.m_CampData->Campid, 2);
       // The model holds one more than the count that was sent: 0 on the wire gives 1, and 1 gives
       // 2.
       EXPECT_EQ(me.m_CampData->CampTaskData->Count, round + 1);
       // The camp score ends up on the player itself, not on the camp model.
       EXPECT_EQ(me.CampIntegral, 900 + round);
     },
     [](const User& me) -> const void* { return me.m_CampData.get(); }, [](Pb::User& u) { u.clear_campdata(); },
     [](const User& me) { EXPECT_FALSE(me.m_CampData); }},
    {"arena",
     [](Pb::User& u, int round) {
       auto* arena = u.mutable_arenadata();
       arena->set_rank(round == 0 ? 9 : 4);
       arena->add_enemys()->set_id(50);
       (*arena->mutable_achivedata())[round + 1] = 1;
     },
     [](const User& me, int round) {
       ASSERT_TRUE(me.m_ArenaData);
       EXPECT_EQ(me.m_ArenaData->rank, round == 0 ? 9 : 4);
       EXPECT_EQ(me.m_ArenaData->enemys.size(), 1u);  // replaced, not appended
       // The map key is round + 1, so the first login sends key 1 and the second key 2. Merging
       // leaves both, size 2; replacing would leave size 1.
       EXPECT_EQ(me.m_ArenaData->achiveData.size(), round + 1u);  // merged
     },
     [](const User& me) -> const void* { return me.m_ArenaData.get(); }, [](Pb::User& u) { u.clear_arenadata(); },
     [](const User& me) { EXPECT_FALSE(me.m_ArenaData); }},
    {"dungeons",
     [](Pb::User& u, int round) {
       auto* fb = u.mutable_fbdata();
       fb->set_fbcount(round + 1);
       auto* record = fb->add_records();
       record->set_id(round == 0 ? 11 : 12);
       record->set_passstar(2);
     },
     [](const User& me, int round) {
       ASSERT_TRUE(me.m_CopyUserData);
       EXPECT_EQ(me.m_CopyUserData->SingleCopyCount, round + 1);
       EXPECT_EQ(me.m_CopyUserData->copyRecord.size(), round + 1u);  // a record not named stays
       // Record 11 is sent in round 0 only, yet this must also hold after round 1 has sent just
       // record 12.
       EXPECT_TRUE(me.m_CopyUserData->RPFirstReward(11));
     },
     [](const User& me) -> const void* { return me.m_CopyUserData.get(); }, nullptr, nullptr},
    {"challenge clubs",
     [](Pb::User& u, int round) {
       auto* hall = u.mutable_roadhalldata();
       hall->set_globaldarecount(3 - round);
       auto& boss = (*hall->mutable_singlebossdatas())[7];
       boss.set_bossid(7);
       boss.set_ispassed(round == 1);
       (*hall->mutable_medallvdata())[1] = 2 + round;
     },
     [](const User& me, int round) {
       ASSERT_TRUE(me.My_ClubIndividualChallengeData);
       // The challenge count goes down from 3 to 2 while the emblem level below goes up from 2 to
       // 3, so the refresh has to overwrite in both directions and cannot merely keep the larger
       // value.
       EXPECT_EQ(me.My_ClubIndividualChallengeData->ChallengeNumber, 3 - round);
       EXPECT_EQ(me.My_ClubIndividualChallengeData->ClubBossDataDic.Get(7)->IsPassed, round == 1);
       EXPECT_EQ(me.My_ClubIndividualChallengeData->GetEmblemLevel(1), 2 + round);
     },
     [](const User& me) -> const void* { return me.My_ClubIndividualChallengeData.get(); },
     [](Pb::User& u) { u.clear_roadhalldata(); },
     [](const User& me) {
       ASSERT_TRUE(me.My_ClubIndividualChallengeData);  // none changes nothing
       // The record with the field cleared is built from round 0, so level 2 here is the value
       // that the login before it left in the model.
       EXPECT_EQ(me.My_ClubIndividualChallengeData->GetEmblemLevel(1), 2);
     }},
    {"NPC challenges",
     [](Pb::User& u, int round) { (*u.mutable_challengeinfo()->mutable_challengeinfo())[30 + round] = 2; },
     [](const User& me, int round) {
       ASSERT_TRUE(me.m_NPCChallengeinfoData);
       // Comparing the whole map catches leftovers: after round 1 it must be {31: 2} alone,
       // without key 30 from the first login.
       EXPECT_EQ(me.m_NPCChallengeinfoData->ChallengeInfoDic,
                 (std::map<int32_t, int32_t>{{30 + round, 2}}));  // replaced
     },
     [](const User& me) -> const void* { return me.m_NPCChallengeinfoData.get(); },
     [](Pb::User& u) { u.clear_challengeinfo(); },
     [](const User& me) {
       ASSERT_TRUE(me.m_NPCChallengeinfoData);
       EXPECT_TRUE(me.m_NPCChallengeinfoData->ChallengeInfoDic.empty());
     }},
    {"handbook",
     [](Pb::User& u, int round) {
       auto* state = u.mutable_petilldata()->add_illstates();
       state->set_id(5);
       state->set_unlock(round == 1);
       state->set_lv(1);
     },
     [](const User& me, int round) {
       ASSERT_TRUE(me.m_PetIllustrationData);
       // Entry 5 arrives locked in round 0 and unlocked in round 1, so the list of owned entries
       // has size 0 and then 1, which is the round number itself.
       EXPECT_EQ(me.m_PetIllustrationData->CurrentOwnPetIllustrationList.size(), static_cast<size_t>(round));
       EXPECT_FALSE(me.m_PetIllustrationData->AnyRPShow());  // a fill never shows a new entry
     },
     [](const User& me) -> const void* { return me.m_PetIllustrationData.get(); },
     [](Pb::User& u) { u.clear_petilldata(); },
     [](const User& me) {
       ASSERT_TRUE(me.m_PetIllustrationData);  // none changes nothing
       // Entry 5 is counted here although it is still locked, as this dictionary does not depend
       // on the unlock flag the way the owned list does.
       EXPECT_EQ(me.m_PetIllustrationData->AllPetIllustrationDic.Count(), 1u);
     }},
    {"trading house",
     [](Pb::User& u, int round) {
       auto* data = u.mutable_exchangedata();
       data->set_sellcount(1 + round);
       data->set_poscount(6);
       auto* trade = data->add_records();
       trade->set_isbuy(true);
       trade->set_itemid(round == 0 ? 7 : 8);
     },
     [](const User& me, int round) {
       ASSERT_TRUE(me.m_ExchangeData);
       EXPECT_EQ(me.m_ExchangeData->sellCount, 1 + round);
       // One trade is sent per round, item 7 and then item 8. A size of 1 in both rounds shows
       // that the records are replaced, and the assertion guards the index access below.
       ASSERT_EQ(me.m_ExchangeData->records.size(), 1u);
       EXPECT_EQ(me.m_ExchangeData->records[0].itemId, round == 0 ? 7 : 8);
     },
     [](const User& me) -> const void* { return me.m_ExchangeData.get(); }, [](Pb::User& u) { u.clear_exchangedata(); },
     [](const User& me) { EXPECT_FALSE(me.m_ExchangeData); }},
    {"hang-up",
     [](Pb::User& u, int round) {
       auto* data = u.mutable_hangupdata();
       data->set_hanguptime(60 + round);
       data->mutable_reward()->set_userexp(5);
       for (int32_t place : {2, 1, 3}) data->mutable_hangupsetting()->add_balldata(place);
       // The awards in the server's order, which neither the ids nor the
       // decoded map (its hash) keep: a second hang-up record after the
       // first (the decoder merges the two), its reward's entries written
       // one by one.
       std::string reward;
       for (int32_t id : kHangUpAwards) {
         // A message holding a single map entry serializes to just that entry, and serialized
         // messages joined end to end parse as one merged message. The bytes therefore carry the
         // awards in the order of kHangUpAwards. The amount is id + round, so award 40 is worth 40
         // at first and 41 in the refresh.
         Pb::HangUpReward one;
         (*one.mutable_awards())[id] = id + round;
         reward += one.SerializeAsString();
       }
       Pb::HangupData more;
       // The field numbers given here and in the next statement must match those of the reward and
       // the hang-up record in the proto definition. A wrong number would not fail to compile; the
       // receiver would just not see these awards as part of the reward.
       more.GetReflection()->MutableUnknownFields(&more)->AddLengthDelimited(5, reward);  // the reward field
       // Unknown fields are serialized after the known ones, which is what puts this second record
       // behind the regular one written above. They are also copied along with the message, so the
       // awards survive the copy into an enter-game answer.
       u.GetReflection()->MutableUnknownFields(&u)->AddLengthDelimited(45, more.SerializeAsString());  // hangupData
     },
     [](const User& me, int round) {
       EXPECT_EQ(me.m_HangupData->hangUpTime, 60 + round);
       // Copying into a vector makes the comparison sensitive to order, which a comparison of maps
       // would not be. For round 0 the expected sequence is 40, 7, 25, 3, 61, 12, 9 with equal ids
       // and amounts, followed by (100, 5).
       std::vector<std::pair<int32_t, int64_t>> reward(me.m_HangupData->reward.reward.begin(),
                                                       me.m_HangupData->reward.reward.end());
       std::vector<std::pair<int32_t, int64_t>> sent;
       for (int32_t id : kHangUpAwards) sent.emplace_back(id, id + round);
       // The user experience of 5, sent outside the awards map, is expected as an extra entry
       // under id 100, after all the awards.
       sent.emplace_back(100, 5);
       EXPECT_EQ(reward, sent);
       // The places were sent as 2, 1, 3 and are expected as 1, 0, 2, each one lower than on the
       // wire and in the same order.
       EXPECT_EQ(me.m_HangupData->HangupSettingData.BalllistList, (std::vector<int32_t>{1, 0, 2}));
     },
     [](const User& me) -> const void* { return me.m_HangupData.get(); },
     [](Pb::User& u) {
       u.clear_hangupdata();
       // Clearing the typed field does not touch the unknown fields, where the second hang-up
       // record was put. Without this deletion the record would still carry hang-up data, and the
       // case of an absent field would not be tested.
       u.GetReflection()->MutableUnknownFields(&u)->DeleteByNumber(45);
     },
     [](const User& me) { EXPECT_EQ(me.m_HangupData->hangUpTime, 60); }},
    {"gacha",
     [](Pb::User& u, int round) {
       u.mutable_gashapon()->mutable_lotinfo()->set_alreadyfreelotcnt(1 + round);
       u.mutable_gashapon()->mutable_mysteryinfo()->set_power(10);
     },
     [](const User& me, int round) {
       ASSERT_TRUE(me.m_GashaponData);
       EXPECT_EQ(me.m_GashaponData->gashaponLotInfo->AlreadyFreeLotCnt, 1 + round);
       EXPECT_EQ(me.m_GashaponData->mysteryGashaponInfo->Power, 10);
     },
     // Rebuilt whole from every gacha record: no identity to keep.
     [](const User&) -> const void* { return nullptr; }, [](Pb::User& u) { u.clear_gashapon(); },
     [](const User& me) {
       // The model exists even without any gacha record, with its counters back at zero. This
       // differs from the rows that keep their old values when the field is absent.
       ASSERT_TRUE(me.m_GashaponData);
       EXPECT_EQ(me.m_GashaponData->gashaponLotInfo->AlreadyFreeLotCnt, 0);
     }},
    {"synthesis",
     [](Pb::User& u, int round) {
       auto& section = (*u.mutable_goldsmelt()->mutable_data())[3];
       section.set_id(3);
       section.set_lv(1 + round);
     },
     [](const User& me, int round) {
       ASSERT_TRUE(me.goldSmeltData);
       EXPECT_EQ(me.goldSmeltData->GoldSmeltDataDic.at(3)->lv, 1 + round);
     },
     [](const User& me) -> const void* { return me.goldSmeltData.get(); }, [](Pb::User& u) { u.clear_goldsmelt(); },
     [](const User& me) { EXPECT_EQ(me.goldSmeltData->GoldSmeltDataDic.size(), 1u); }},
    {"treasure wheels",
     [](Pb::User& u, int round) {
       (*u.mutable_indianadata())[1].set_accumulatevalue(40 + round);
       // Wheel 2 is sent in the first round only, so the size of 1 after the refresh proves that
       // wheels missing from the record are removed.
       if (round == 0) (*u.mutable_indianadata())[2].set_hadopencount(3);
     },
     [](const User& me, int round) {
       ASSERT_TRUE(me.m_IndianaData);
       EXPECT_EQ(me.m_IndianaData->IndianaDic.size(), round == 0 ? 2u : 1u);
       EXPECT_EQ(me.m_IndianaData->IndianaDic.at(1)->luckyVal, 40 + round);
     },
     [](const User& me) -> const void* { return me.m_IndianaData.get(); }, [](Pb::User& u) { u.clear_indianadata(); },
     [](const User& me) { EXPECT_TRUE(me.m_IndianaData->IndianaDic.empty()); }},
    {"recharge",
     [](Pb::User& u, int round) {
       u.mutable_rechargedata()->set_endtimem(1000 + round);
       u.mutable_rechargedata()->set_hadrechargeintotalgame(true);
       (*u.mutable_rechargesrecord())[5 + round] = true;
     },
     [](const User& me, int round) {
       EXPECT_EQ(me.m_ReRechargeData->MonthCardEndTime(), 1000 + round);
       EXPECT_TRUE(me.m_ReRechargeData->GetRechargesRecordItem(5 + round));
       // This looks up the key of the other round. In round 0 key 5 is set and 6 is not; in round
       // 1 key 6 is set and 5 must be gone, so the record map is replaced rather than merged.
       EXPECT_FALSE(me.m_ReRechargeData->GetRechargesRecordItem(6 - round));
       EXPECT_TRUE(Config::TableHooks::Me()->IsHadRechargeInTotalGame());
     },
     [](const User& me) -> const void* { return me.m_ReRechargeData.get(); },
     [](Pb::User& u) {
       // The feature is spread over two fields of the player record and both have to go. They
       // behave differently when absent: the month card end time stays, the recharge records are
       // emptied.
       u.clear_rechargedata();
       u.clear_rechargesrecord();
     },
     [](const User& me) {
       EXPECT_EQ(me.m_ReRechargeData->MonthCardEndTime(), 1000);  // the flags stay
       EXPECT_TRUE(me.m_ReRechargeData->RechargesRecordDic.empty());
     }},
    {"welfare",
     [](Pb::User& u, int round) {
       auto* welfare = u.mutable_welfaredata();
       (*welfare->mutable_updrgedata())[40 + round] = true;
       welfare->mutable_fortunecatdata()->set_freecount(1);
       welfare->set_onlinetime(100 * (round + 1));
     },
     [](const User& me, int round) {
       ASSERT_TRUE(me.m_WelfareData);
       // Keys 40 and then 41 are sent, one per login, so a size of 2 after the refresh means that
       // key 40 was kept.
       EXPECT_EQ(me.m_WelfareData->UpgradeData.size(), round + 1u);  // merged
       EXPECT_EQ(me.m_WelfareData->OnlineTime, 100 * (round + 1));
     },
     [](const User& me) -> const void* { return me.m_WelfareData.get(); }, nullptr, nullptr},
    {"exploration",
     [](Pb::User& u, int round) {
       auto* probe = u.mutable_userprobe();
       probe->mutable_postcard()->add_unlocklist(3 + round);
       (*probe->mutable_chest()->mutable_alreadyoplist())[7 + round] = 2;
     },
     [](const User& me, int round) {
       ASSERT_TRUE(me.m_ExploreData);
       EXPECT_EQ(me.m_ExploreData->postcardInfo->UnlockList, (std::vector<int32_t>{3 + round}));  // replaced
       // Chest 7 comes with the first login and chest 8 with the second, and the count of 2 after
       // the refresh includes both. The postcard list above is sent the same way but holds only
       // the newest entry, 3 and then 4.
       EXPECT_EQ(me.m_ExploreData->GetOpenedChestCount(), round + 1);                              // merged
     },
     [](const User& me) -> const void* { return me.m_ExploreData.get(); }, nullptr, nullptr},
    {"mounts",
     [](Pb::User& u, int round) {
       auto* mounts = u.mutable_usermountcontaniner();
       mounts->add_mounts()->set_id(500 + round);
       mounts->set_curlv(2 + round);
       mounts->set_defaultmountid(500 + round);
     },
     [](const User& me, int round) {
       ASSERT_TRUE(me.m_MountContainerData);
       EXPECT_EQ(me.m_MountContainerData->MountsIDList, std::vector<int32_t>{500 + round});  // replaced
       EXPECT_EQ(me.m_MountContainerData->CurLv, 2 + round);
       EXPECT_EQ(me.m_MountContainerData->DefaultMountID, 500 + round);
     },
     [](const User& me) -> const void* { return me.m_MountContainerData.get(); },
     [](Pb::User& u) { u.clear_usermountcontaniner(); },
     [](const User& me) {
       ASSERT_TRUE(me.m_MountContainerData);  // none changes nothing
       EXPECT_EQ(me.m_MountContainerData->MountsIDList, std::vector<int32_t>{500});
       // These are the values of round 0. An absent field must not reset the level or the default
       // mount to zero.
       EXPECT_EQ(me.m_MountContainerData->CurLv, 2);
       EXPECT_EQ(me.m_MountContainerData->DefaultMountID, 500);
     }},
    {"practice",
     [](Pb::User& u, int round) {
       auto* practice = u.mutable_practicedata();
       practice->add_unlockplaces(3 + round);
       practice->add_tidbitstates()->set_id(70 + round);
     },
     [](const User& me, int round) {
       ASSERT_TRUE(me.m_PracticeData);
       EXPECT_EQ(me.m_PracticeData->UnlockPlacesList, std::vector<int32_t>{3 + round});
       EXPECT_NE(me.m_PracticeData->GetTidbitState(70 + round), nullptr);
     },
     [](const User& me) -> const void* { return me.m_PracticeData.get(); }, [](Pb::User& u) { u.clear_practicedata(); },
     [](const User& me) {
       ASSERT_TRUE(me.m_PracticeData);  // none changes nothing
       EXPECT_EQ(me.m_PracticeData->UnlockPlacesList, std::vector<int32_t>{3});
       EXPECT_NE(me.m_PracticeData->GetTidbitState(70), nullptr);
     }},
    {"chat store", [](Pb::User&, int) {}, [](const User& me, int) { ASSERT_TRUE(me.m_ChatData); },
     [](const User& me) -> const void* { return me.m_ChatData.get(); }, nullptr, nullptr},
};

// Drives logins against the scripted server and waits for their results. Completion is observed
// through the enter-game event, which the helpers detect by watching entered_ grow.
class FeatureFillTest : public accounttest::AccountFixture {
 protected:
  void SetUp() override {
    AccountFixture::SetUp();
    // A fatal failure in the base SetUp returns only from that function, so it has to be tested
    // here; otherwise the rest would run on a fixture that is only partly set up.
    if (HasFatalFailure()) return;
    InstallPlainLogin();
    Messenger::AddGlobalListener<>(NDCAccount::kVersionRefusedEvent, Messenger::Callback<>([] {
                                     ClientNetManager::Singleton().CloseClientAndNotReconnect(ClientType::Game);
                                   }));
    Messenger::AddGlobalListener<>(NDCAccount::kEnterGameEvent, Messenger::Callback<>([this] { ++entered_; }));
    User::InstallTableHooks();
    NetDataControllerManager::Singleton().InitModels();
    AccountScript::Account acc;
    acc.roles = {AccountScript::Role(42, "Ash")};
    script_->SetDefaultAccount(acc);
    Step();
  }
  void TearDown() override {
    // The pointer is static and would otherwise carry this test's player over into the next test.
    Config::TableHooks::currentPlayer = nullptr;
    AccountFixture::TearDown();
  }

  // The role's record with every feature's fields of that round.
  static Pb::User Record(int round) {
    Pb::User user = AccountScript::FullUser(42, "Ash");
    for (const auto& f : kFeatures) f.fill(user, round);
    return user;
  }

  // Fit only for the first login of a test: once entered_ has reached 1 the condition holds at
  // once and nothing would be waited for. Later logins go through Relogin or EnterAgain, which
  // compare with a count taken beforehand.
  bool Login() {
    Connect();
    return Pump([&] { return entered_ >= 1; });
  }

  // The server drops the connection and the role logs in again.
  bool Relogin(const Pb::User& user) {
    // Both errors come with the lost connection and are announced before the drop that causes
    // them, so that the fixture expects them when they are logged.
    ExpectError("NetClient.OnClose");
    ExpectError("大厅断开");
    script_->Drop();
    // The client has to notice the drop before a new connection is opened. If it does not, the
    // helper reports false instead of connecting on top of the old link.
    if (!Pump([] { return !ClientNetManager::Singleton().GetClient(ClientType::Game)->connected(); })) return false;
    script_->SetUser(user);
    // Taken before connecting, so that only an enter-game event of the new login can end the wait
    // below.
    const int before = entered_;
    Connect();
    return Pump([&] { return entered_ > before; });
  }

  // Another enter-game answer on the open connection.
  bool EnterAgain(const Pb::User& user) {
    Pb::EnterGame_Response again;
    *again.mutable_user() = user;
    // The count is taken before sending, since the event may arrive as soon as pumping starts. If
    // the send fails, the short circuit returns false without waiting for an event that would not
    // come.
    const int before = entered_;
    return script_->SendNotice(10006, again) && Pump([&] { return entered_ > before; });
  }

  // Handlers on the bus over every predefined event.
  static size_t BusListeners() {
    // The event table is a list of GLOBAL_EVENT entries, and including it under this definition
    // turns each entry into one addition to n. The macro is undefined afterwards so that the name
    // can be defined anew. Handlers on events outside the table are not counted.
    size_t n = 0;
#define GLOBAL_EVENT(name, value) n += Messenger::ListenerCount(GlobalEvent::GetString(GlobalEvent_Type::name));
#include "net/GlobalEventTable.inc"
#undef GLOBAL_EVENT
    return n;
  }

  // Number of enter-game events since SetUp. It only grows, so waiting code compares it with an
  // earlier value instead of resetting it.
  int entered_ = 0;
};

TEST_F(FeatureFillTest, EnterGameFillsEveryFeatureModelAndASecondLoginKeepsThem) {
  script_->SetUser(Record(0));
  ASSERT_TRUE(Login());
  // Holding a reference keeps the first player object alive, so the later comparison with User::Me
  // cannot match a new object that happens to reuse its address.
  const std::shared_ptr<User> me = User::Me;
  ASSERT_TRUE(me);
  std::vector<const void*> models;
  for (const auto& f : kFeatures) {
    SCOPED_TRACE(f.name);
    f.check(*me, 0);
    models.push_back(f.model(*me));
  }

  ASSERT_TRUE(Relogin(Record(1)));
  ASSERT_EQ(User::Me, me);
  for (size_t i = 0; i < std::size(kFeatures); ++i) {
    SCOPED_TRACE(kFeatures[i].name);
    // Equal addresses show that the model was refreshed in place, so pointers held elsewhere stay
    // valid. The gacha row returns null both times and passes trivially.
    EXPECT_EQ(kFeatures[i].model(*me), models[i]);
    kFeatures[i].check(*me, 1);
  }
}

TEST_F(FeatureFillTest, AFeatureFieldLeftOutDropsEmptiesOrKeepsItsModel) {
  script_->SetUser(Record(0));
  ASSERT_TRUE(Login());
  // Starts from the same values as the first login, so a model that is kept shows its round 0
  // numbers, such as mount 500. Rows without a clear function leave their field in the record and
  // are not checked afterwards.
  Pb::User bare = Record(0);
  for (const auto& f : kFeatures)
    if (f.clear) f.clear(bare);
  ASSERT_TRUE(EnterAgain(bare));
  for (const auto& f : kFeatures) {
    SCOPED_TRACE(f.name);
    if (f.checkAbsent) f.checkAbsent(*User::Me);
  }
}

// An enter-game answer without its player record fills nothing: the role in
// play and every feature model stay as the last login left them.
TEST_F(FeatureFillTest, AnEnterGameAnswerWithoutThePlayerRecordFillsNothing) {
  script_->SetUser(Record(0));
  ASSERT_TRUE(Login());
  const std::shared_ptr<User> me = User::Me;
  ASSERT_TRUE(me);
  ExpectError("EnterGame_Response: no player record");
  const int before = entered_;
  ASSERT_TRUE(script_->SendNotice(10006, Pb::EnterGame_Response{}));
  // No enter-game event will come, so the log line is the sign that the answer has been handled.
  // Without this wait the checks below would pass simply because the message had not been
  // processed yet.
  ASSERT_TRUE(Pump([&] { return log().Contains("EnterGame_Response: no player record"); }));
  EXPECT_EQ(entered_, before);
  EXPECT_EQ(User::Me, me);
  EXPECT_EQ(me->ID, 42);
  for (const auto& f : kFeatures) {
    SCOPED_TRACE(f.name);
    // The round 0 checks are run again in full, which would reveal a model that had been emptied
    // or dropped by the empty answer.
    f.check(*me, 0);
  }
}

// What the tables read of the player: the family contribution and the camp
// prestige, none while there is no camp.
TEST_F(FeatureFillTest, TheTablesReadTheFamilyContributionAndTheCampPrestige) {
  Pb::User user = Record(0);
  // The camp row of the table does not set the prestige, so it is added here on top of the common
  // record.
  user.mutable_campdata()->mutable_prestiguedata()->set_prestigue(340);
  script_->SetUser(user);
  ASSERT_TRUE(Login());
  // Fetched once and used again after the second answer, which works because a login of the same
  // role keeps the same player object.
  const Config::PlayerInfo* player = Config::TableHooks::Me();
  ASSERT_EQ(player, User::Me.get());
  EXPECT_EQ(player->MyselfContribute(), 70);
  EXPECT_EQ(player->CampPrestigue(), 340);
  user.clear_campdata();
  ASSERT_TRUE(EnterAgain(user));
  // An empty optional, not zero: the player has no camp at all once the field is left out.
  EXPECT_EQ(player->CampPrestigue(), std::nullopt);
}

// A hundred more logins of the same role start no routine; each registers
// the family's five recompute handlers once more and nothing else.
TEST_F(FeatureFillTest, RegistrationsAndRoutinesOverAHundredLogins) {
  script_->SetUser(Record(0));
  ASSERT_TRUE(Login());
  ASSERT_TRUE(EnterAgain(Record(1)));
  // The baselines are taken after the second login, so anything registered just once, at the first
  // login or the first refresh, is already included and does not disturb the growth measured
  // below.
  const size_t listeners = BusListeners();
  const size_t routines = runtime().routineCount();
  const auto feedEvent = GlobalEvent::GetString(GlobalEvent_Type::家族_活动_家族守护_boss普通喂养);
  const size_t feeds = Messenger::ListenerCount(feedEvent);
  EXPECT_GE(feeds, 1u);
  // Alternating the two records makes each login change the models instead of repeating the last
  // values. The loop starts with round 0 because the login before it used round 1.
  for (int i = 0; i < 100; ++i) ASSERT_TRUE(EnterAgain(Record(i % 2))) << i;
  EXPECT_EQ(BusListeners(), listeners + 5 * 100);
  EXPECT_EQ(runtime().routineCount(), routines);
  // This event belongs to one of the five family handlers, so it gains one handler per login, 100
  // of the 500 counted above.
  EXPECT_EQ(Messenger::ListenerCount(feedEvent), feeds + 100);

  // Another role: the old record's family handlers leave with it.
  Pb::User other = Record(0);
  // A different role id makes the login replace the player record. Of the hundred and more
  // handlers gathered on this event, only the one registered for the new record may be left.
  other.set_roleid(43);
  ASSERT_TRUE(EnterAgain(other));
  EXPECT_EQ(Messenger::ListenerCount(feedEvent), 1u);
}

}  // namespace
