// [protocol][NDCFamily] The family's activities on the fake game server:
// the boss page and its patches, feeds matched to their kinds, summons,
// the help page and its change table with the family-channel announcement,
// the battle's city table and the hooks it answers, duel results and the
// code-only answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "FamilyFixture.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "model/Chat.h"
#include "net/ClientNetManager.h"
#include "net/Messenger.h"
#include "net/NetClient.h"
#include "protocol/family/family.pb.h"
#include "protocol/family/family_activity.pb.h"
#include "protocol/family/family_battle.pb.h"
#include "protocol/ids/FamilyIds.h"
#include "protocol/ids/SocialIds.h"
#include "protocol/social/NDCChat.h"
#include "protocol/social/chat.pb.h"
#include "tables/ConstantTables.h"
#include "tables/FamilyTables.h"
#include "tables/ItemTables.h"
#include "support/InertMarkup.h"
#include "tables/LocalizationData.h"
#include "tables/MapTables.h"
#include "ui/hyperlink/HyperLinkManager.h"
#include "ui/windows/MainWin.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/TipHooks.h"
#include "ui/windows/tips/WindowTipEnterCity.h"

namespace familytest {
namespace {

namespace M = PbID::Message;

// Delivers server answers and pushes over the real connection and checks what they leave behind:
// the state in family(), the view calls counted by Views and the tips on screen. SetUp fills the
// global text and config tables with values that make each outcome readable from the tip's
// wording. Most steps within a test build on the state left by the step before, such as a stored
// page that a later push patches, so their order matters. ApplyHelpChange is the exception: it is
// called directly on a page built in the test.
class FamilyActivityTest : public FamilyFixture {
 protected:
  // The chat controller is registered too, since a new help request of the player's own is
  // announced through a chat request.
  void RegisterControllers() override {
    FamilyFixture::RegisterControllers();
    NDCChat::Register();
  }
  void SetUp() override {
    FamilyFixture::SetUp();
    // An ASSERT that fails in the base SetUp ends only that function, so the tables are not filled
    // on a broken fixture.
    if (HasFatalFailure()) return;
    LocalizationData::LangData.Set("-1005547", "contribution {0}");
    LocalizationData::LangData.Set("-1005541", "won {0}");
    LocalizationData::LangData.Set("-1005542", "lost {0}");
    LocalizationData::LangData.Set("-300639", "{0} asks help for {1} x{2}");
    // Contribution is kind * 10, so the tip tells the kinds apart: kind 1 reads "contribution 10"
    // and kind 2 "contribution 20".
    for (int kind : {1, 2}) {
      auto row = std::make_shared<Config::FamilyActiyBossFeed>();
      row->Feed_Type = kind;
      row->Feed_Time = 3;
      row->Feed_contribution = kind * 10;
      Config::FamilyActiyBossFeed::FamilyActiyBossFeedConfigDic.Set(kind, row);
    }
    for (int entry : {1033, 1034}) {
      auto line = std::make_shared<Config::MessageContent>();
      line->message_id = entry;
      // The content is itself a text key: entry 1033 becomes "-941033", whose text is set just
      // below.
      line->messageContent = "-94" + std::to_string(entry);
      Config::MessageContent::MessageContentConfigDic.Set(entry, line);
    }
    LocalizationData::LangData.Set("-941033", "duel won {0}");
    LocalizationData::LangData.Set("-941034", "duel lost {0}");
    auto pet = std::make_shared<Config::PropData>();
    pet->Setprop_name("Moonpup");
    // 5101 is the item Help() puts in each record; its name appears in the announcement.
    Config::PropData::PropConfigDic.Set(5101, pet);
  }
  // These tables are static, so the rows added in SetUp would otherwise still be there for the
  // next test.
  void TearDown() override {
    Config::FamilyActiyBossFeed::FamilyActiyBossFeedConfigDic.Clear();
    Config::PropData::PropConfigDic.Clear();
    Config::MessageContent::MessageContentConfigDic.Clear();
    FamilyFixture::TearDown();
  }
  // The whole text must match, so "won 1" is not found in "duel won 1".
  bool TipShown(const std::string& text) const {
    const auto tips = TipTexts();
    return std::find(tips.begin(), tips.end(), text) != tips.end();
  }
  // Earlier tips stay in the list, so tests compare running totals and not just the latest tip.
  size_t TipCount(const std::string& text) const {
    const auto tips = TipTexts();
    return static_cast<size_t>(std::count(tips.begin(), tips.end(), text));
  }
  // The chat lines A sent, decoded.
  std::vector<Pb::ChatRequest> ChatsSent() const {
    std::vector<Pb::ChatRequest> out;
    // Reads everything the server has received on the game connection since the start. Callers
    // therefore take the size before an action and compare it afterwards.
    for (const auto& packet : server_->Received(ClientType::Game)) {
      if (packet.id != PbID::ToUInt(M::ChatChatRequest)) continue;
      Pb::ChatRequest request;
      // EXPECT is used because ASSERT cannot stand in a function that returns a value.
      EXPECT_TRUE(request.ParseFromArray(packet.body.data(), static_cast<int>(packet.body.size())));
      out.push_back(request);
    }
    return out;
  }
  // Only the feed count varies. The fixed kind 3, stage 2, status 1 and boss 9100 are the starting
  // values that later patches are measured against.
  static Pb::Family_Boss_Response Page(int32_t feedCount) {
    Pb::Family_Boss_Response page;
    page.set_bossspecies(3);
    page.set_feedcount(feedCount);
    page.mutable_feedinfo()->set_strongstatus(2);
    page.mutable_feedinfo()->set_bossexp(40);
    page.mutable_traininfo()->mutable_infos()->set_bossid(9100);
    page.mutable_traininfo()->set_challestatus(1);
    return page;
  }
};

// A record with helped equal to needed is fully helped, which matters for whether an update keeps
// it in the list.
Pb::Family_Help_Record Help(int64_t id, int32_t helped, int32_t needed) {
  Pb::Family_Help_Record record;
  record.set_helpid(id);
  record.set_name("Ash");
  record.set_protoid(5101);
  record.set_helpnum(helped);
  record.set_needhelpnum(needed);
  return record;
}

// --- The boss ---

TEST_F(FamilyActivityTest, BossPageIsStoredAndPatchedOnlyOnceFetched) {
  // A pushed page before any fetch moves the kind and stage, stores nothing.
  Pb::Family_Boss_GetAllPage_Notify pushed;
  *pushed.mutable_resp() = Page(0);
  // Kind 7 differs from the 3 that Page() sets, so the later fetch can be seen to overwrite it.
  pushed.mutable_resp()->set_bossspecies(7);
  ASSERT_NO_FATAL_FAILURE(Deliver(M::FamilyBossPageChangeNotify, pushed));
  EXPECT_EQ(family().BossSpecies, 7);
  EXPECT_EQ(family().StrongStatus, 2);
  EXPECT_FALSE(family().family_Boss_Response);

  // A fight state with no page changes nothing but still reaches the views.
  Pb::Family_Boss_GetBossInfos_Response state;
  state.set_challestatus(3);
  ASSERT_NO_FATAL_FAILURE(Deliver(M::FamilyBossGetInfos, state));
  // Only the answer to a page request creates the stored page; pushes and fight states patch it
  // once it exists.
  EXPECT_FALSE(family().family_Boss_Response);
  EXPECT_EQ(Views(NDCFamily::kRevFamilyBossGetBossInfosResponse.name.data()), 1);

  ASSERT_NO_FATAL_FAILURE(Deliver(M::FamilyBossActivity, Page(1)));
  ASSERT_TRUE(family().family_Boss_Response);
  EXPECT_EQ(family().BossSpecies, 3);
  EXPECT_EQ(Views(NDCFamily::kRevFamilyBossResponse.name.data()), 1);

  // The same message is used again, now with boss data. Its status 3 replaces the page's 1, and
  // the boss's health goes from unset to 5.
  state.mutable_infos()->set_bossid(9100);
  state.mutable_infos()->set_bosshp(5);
  ASSERT_NO_FATAL_FAILURE(Deliver(M::FamilyBossGetInfos, state));
  EXPECT_EQ(family().family_Boss_Response->traininfo().challestatus(), 3);
  EXPECT_EQ(family().family_Boss_Response->traininfo().infos().bosshp(), 5);

  // A refusal changes nothing and calls no view.
  ASSERT_NO_FATAL_FAILURE(Deliver(M::FamilyBossActivity, Page(0), 300472));
  // The refused answer carries count 0 while the stored page has 1, so a page overwritten in spite
  // of the code would show here.
  EXPECT_EQ(family().family_Boss_Response->feedcount(), 1);
  EXPECT_EQ(Views(NDCFamily::kRevFamilyBossResponse.name.data()), 1);
  EXPECT_TRUE(TipShown("300472"));
}

// The feed kind comes from the answer: a count that moved from the stored
// page's is an ordinary feed, an unchanged one an advanced feed.
TEST_F(FamilyActivityTest, FeedAnswersTakeTheirKindFromThePagesCount) {
  // Without a stored page: advanced.
  Pb::FamilyBoss_Feed_Response early;
  early.set_feedtimes(1);
  ASSERT_NO_FATAL_FAILURE(Deliver(M::FamilyBossFeed, early));
  // Kind 2 pays 2 * 10 = 20, so this text stands for an advanced feed.
  EXPECT_EQ(TipCount("contribution 20"), 1u);
  ASSERT_NO_FATAL_FAILURE(Deliver(M::FamilyBossActivity, Page(1)));

  // A normal feed sends type 1 and the boss id; a page push comes between
  // it and its answer, whose feedTimes equals the pushed count: the kind
  // is taken as advanced, whatever was sent.
  Pb::FamilyBoss_Feed_Request feed;
  feed.set_bossid(9100);
  feed.set_type(NDCFamily::kNormalFeed);
  controller().SendFamilyBossFeedRequest(feed);
  ASSERT_TRUE(Pump([&] { return Sent(M::FamilyBossFeed) == 1; }));
  Pb::FamilyBoss_Feed_Request sent;
  // Goes through all packets and keeps the last match; the wait above has established that there
  // is exactly one.
  for (const auto& packet : server_->Received(ClientType::Game))
    if (packet.id == PbID::ToUInt(M::FamilyBossFeed)) {
      ASSERT_TRUE(sent.ParseFromArray(packet.body.data(), static_cast<int>(packet.body.size())));
    }
  EXPECT_EQ(sent.type(), 1);
  EXPECT_EQ(sent.bossid(), 9100);
  // The field was never set, so it reads as its default 0.
  EXPECT_EQ(sent.advfeedtype(), 0);

  Pb::Family_Boss_GetAllPage_Notify pushed;
  *pushed.mutable_resp() = Page(2);
  // The push moves the stored count from 1 to 2 before the feed is answered.
  ASSERT_NO_FATAL_FAILURE(Deliver(M::FamilyBossPageChangeNotify, pushed));
  Pb::FamilyBoss_Feed_Response answer;
  answer.set_bossexp(55);
  answer.set_feedtimes(2);
  answer.set_strongstatus(3);
  ASSERT_NO_FATAL_FAILURE(Deliver(M::FamilyBossFeed, answer));
  // The answer's 2 equals the stored 2, so the feed pays 20 although type 1 was sent.
  EXPECT_EQ(TipCount("contribution 10"), 0u);
  EXPECT_EQ(TipCount("contribution 20"), 2u);
  // The reference is used only until the next delivery; later checks go through family() again, as
  // a handler may replace the page.
  const auto& page = *family().family_Boss_Response;
  EXPECT_EQ(page.feedinfo().bossexp(), 55);
  EXPECT_EQ(page.feedcount(), 2);
  EXPECT_EQ(page.feedinfo().strongstatus(), 3);
  // The stage is held both in the page and in a field of its own, and an answer must move both.
  EXPECT_EQ(family().StrongStatus, 3);

  // A count that moves (2 to 3) is an ordinary feed; a refusal changes
  // nothing.
  answer.set_feedtimes(3);
  ASSERT_NO_FATAL_FAILURE(Deliver(M::FamilyBossFeed, answer, 300473));
  // The count must still be 2 after the refusal. Otherwise the same answer, accepted next, would
  // find 3 equal to 3 and pass for an advanced feed.
  EXPECT_EQ(family().family_Boss_Response->feedcount(), 2);
  ASSERT_NO_FATAL_FAILURE(Deliver(M::FamilyBossFeed, answer));
  EXPECT_EQ(TipCount("contribution 10"), 1u);
  // The total of advanced tips has not moved, so the last feed produced the ordinary tip alone.
  EXPECT_EQ(TipCount("contribution 20"), 2u);
  EXPECT_EQ(family().family_Boss_Response->feedcount(), 3);
}

// The HUD as the summons answer reaches it: the summoner it holds.
class SummonHud : public MainWin {
 public:
  // Static, so a test can set and read the summoner even while no HUD exists. -1 means that none
  // is held.
  static inline int64_t held = -1;
  void Awake() override {
    MainWin::Awake();
    // The handlers are bound by hook name on waking, so the summons answer reaches them only while
    // this window exists.
    Receive(NDCFamily::kSetSaveOriginatorId, &SummonHud::Set);
    Receive(NDCFamily::kTakeSaveOriginatorId, &SummonHud::Take);
  }
  void Set(const int64_t& id) { held = id; }
  // Taking also clears: the reader gets the held id and -1 stays behind, so one summons is matched
  // to one answer only.
  void Take(const std::function<void(int64_t)>& reader) { reader(std::exchange(held, -1)); }
};

TEST_F(FamilyActivityTest, SummonAnswersTellTheOwnSummonsFromAnotherMembers) {
  // Registered under the window's name, so that creating "WinHome" below builds this class.
  engine::ComponentRegistry::Register<SummonHud>("WinHome");
  struct Case {
    const char* name;
    bool hud;
    int64_t summoner;  // what the HUD holds before the answer
    uint32_t errcode;
    // An own summons counts no invitation, while another member's counts one. Without a HUD nobody
    // can hand over the summoner, so even an own summons is treated as another member's.
    int invited;   // "RevFamilyBossSummonResp" calls
    int cooldown;  // "ReFreshCallTogetherCDTime" calls
    // The end of the cooldown is stored on success and on the cooling-down code, but not on other
    // refusals.
    bool stored;
    int64_t heldAfter;
  };
  const Case cases[] = {
      {"own", true, kA, 0, 0, 0, true, -1},
      {"another member's", true, -1, 0, 1, 0, true, -1},
      {"own, without a HUD", false, kA, 0, 1, 0, true, kA},
      {"still cooling down", true, kA, NDCFamily::kSummonCoolingDown, 0, 1, true, -1},
      // Another refusal leaves the summoner held: the next answer is still
      // the player's own.
      {"other refusal", true, kA, 300478, 0, 0, false, kA},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The HUD is opened or closed only when the row needs a change. The first two rows share one,
    // the third closes it and the fourth opens a new one.
    if (c.hud && !manager().GetWindow("WinHome")) {
      manager().CreateWindow(BundlePath::guild_ui, MainWinFile::guildstart, "WinHome")->SetShowCoverBack(false).Open();
      ASSERT_TRUE(Pump([&] { return manager().GetWindow("WinHome") != nullptr; }));
    } else if (!c.hud && manager().GetWindow("WinHome")) {
      manager().GetWindow("WinHome")->Close();
      // The closing is waited out; a HUD still present would answer in the row meant to run
      // without one.
      ASSERT_TRUE(Pump([&] { return manager().GetWindow("WinHome") == nullptr; }));
    }
    // The cooldown time, the view calls and the held summoner all outlast a row, so they are reset
    // before each delivery.
    family().familyBossCallTogetherCDTime = 0;
    views_->calls.clear();
    SummonHud::held = c.summoner;
    Pb::Family_Boss_Summon_Resp answer;
    answer.set_originatorname("Bree");
    answer.set_bosssid(9100);
    // The time is sent as a whole number and compared as a double further down, which is exact at
    // this size.
    answer.set_cdendtime(1767312000);
    ASSERT_NO_FATAL_FAILURE(Deliver(M::FamilyBossOpenSummon, answer, c.errcode));
    EXPECT_EQ(SummonHud::held, c.heldAfter);
    EXPECT_EQ(Views(NDCFamily::kRevFamilyBossSummonResp.name.data()), c.invited);
    EXPECT_EQ(Views(NDCFamily::kSummonCooldownView.name.data()), c.cooldown);
    EXPECT_EQ(family().familyBossCallTogetherCDTime, c.stored ? 1767312000.0 : 0.0);
  }
}

// --- Help ---

TEST_F(FamilyActivityTest, HelpChangesFollowTheTable) {
  struct Case {
    const char* name;
    // Selects the list to edit: the player's own requests or those of the other members.
    bool own;
    // 1 adds, 2 removes and 3 updates; other values leave both lists alone. A complete record
    // leaves the others' list on update, while an own one stays there to be collected.
    int32_t type;
    Pb::Family_Help_Record record;
    // The ids are compared in order, so a replaced record must keep its place and a new one must
    // come last.
    std::vector<int64_t> ownAfter, othersAfter;
  };
  // The page: own 1, 2; others 11 (1 of 3), 12.
  const Case cases[] = {
      {"own added, present: replaced", true, 1, Help(1, 2, 3), {1, 2}, {11, 12}},
      {"own added, new: appended", true, 1, Help(3, 0, 3), {1, 2, 3}, {11, 12}},
      {"own removed", true, 2, Help(1, 0, 3), {2}, {11, 12}},
      {"own removed, absent", true, 2, Help(9, 0, 3), {1, 2}, {11, 12}},
      {"own updated, complete: kept", true, 3, Help(2, 3, 3), {1, 2}, {11, 12}},
      {"own updated, absent: never appended", true, 3, Help(9, 0, 3), {1, 2}, {11, 12}},
      {"others added, new", false, 1, Help(13, 0, 3), {1, 2}, {11, 12, 13}},
      {"others updated, open", false, 3, Help(11, 2, 3), {1, 2}, {11, 12}},
      {"others updated, fully helped: leaves", false, 3, Help(11, 3, 3), {1, 2}, {12}},
      {"others updated, absent", false, 3, Help(19, 1, 3), {1, 2}, {11, 12}},
      {"others removed", false, 2, Help(12, 0, 3), {1, 2}, {11}},
      {"unknown type", false, 4, Help(11, 0, 3), {1, 2}, {11, 12}},
      {"unknown type, own", true, 0, Help(1, 0, 3), {1, 2}, {11, 12}},
  };
  Pb::Family_Help_Page_Response page;
  *page.mutable_myself()->add_myself() = Help(1, 0, 3);
  *page.mutable_myself()->add_myself() = Help(2, 1, 3);
  *page.mutable_others()->add_others() = Help(11, 1, 3);
  *page.mutable_others()->add_others() = Help(12, 0, 3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row edits a fresh copy, so no row depends on the result of another.
    Pb::Family_Help_Page_Response edited = page;
    Pb::Family_HelpList_Change_Notify change;
    change.set_selfflage(c.own);
    change.set_changetype(c.type);
    *change.mutable_record() = c.record;
    // A static call on the page passed in: no server, stored page or view takes part.
    NDCFamily::ApplyHelpChange(edited, change);
    std::vector<int64_t> own, others;
    for (const auto& r : edited.myself().myself()) own.push_back(r.helpid());
    for (const auto& r : edited.others().others()) others.push_back(r.helpid());
    EXPECT_EQ(own, c.ownAfter);
    EXPECT_EQ(others, c.othersAfter);
    // Checks that the content was taken over and not just the id: Help(1, 2, 3) must raise request
    // 1 from 0 helpers to 2. Where the id is not in the list the loop finds nothing, and the id
    // lists above decide.
    if (c.type == 1 || c.type == 3) {
      auto& list = c.own ? edited.myself().myself() : edited.others().others();
      for (const auto& r : list)
        if (r.helpid() == c.record.helpid()) { EXPECT_EQ(r.helpnum(), c.record.helpnum()); }
    }
  }
}

TEST_F(FamilyActivityTest, HelpPageAnswersAndEachNewOwnRequestIsAnnounced) {
  // Before a page is stored, a change edits nothing but reaches the views.
  Pb::Family_HelpList_Change_Notify change;
  // This change is kept and delivered several times, so what differs between deliveries is mostly
  // the state of the stored page.
  change.set_selfflage(true);
  change.set_changetype(1);
  *change.mutable_record() = Help(5, 0, 4);
  ASSERT_NO_FATAL_FAILURE(Deliver(M::FamilyHelpListChangeNotify, change));
  EXPECT_FALSE(family().family_Help_Page_Response);
  EXPECT_EQ(Views(NDCFamily::kRevFamilyHelpListChangeNotify.name.data()), 1);

  Pb::Family_Help_Page_Response page;
  page.set_flevel(4);
  page.set_comcount(1);
  *page.mutable_myself()->add_myself() = Help(1, 3, 3);
  ASSERT_NO_FATAL_FAILURE(Deliver(M::FamilyHelpPage, page));
  // The fetched page sets the family level; the push that follows carries 9 and must not move it.
  EXPECT_EQ(family().FamliyLv, 4);

  // A pushed page keeps the level.
  Pb::Family_HelpAll_Change_Notify all;
  *all.mutable_resp() = page;
  all.mutable_resp()->set_flevel(9);
  ASSERT_NO_FATAL_FAILURE(Deliver(M::FamilyHelpPageChangeNotify, all));
  EXPECT_EQ(family().FamliyLv, 4);

  // A new own request: appended, and one family-channel line with one
  // help attachment; the same push again posts nothing.
  const size_t chatsBefore = ChatsSent().size();
  ASSERT_NO_FATAL_FAILURE(Deliver(M::FamilyHelpListChangeNotify, change));
  // Request 5 is not in the stored own list, which holds only request 1, so it counts as new and
  // is announced.
  ASSERT_TRUE(Pump([&] { return ChatsSent().size() == chatsBefore + 1; }));
  const Pb::ChatRequest line = ChatsSent().back();
  EXPECT_EQ(line.chattype(), static_cast<int64_t>(Model::Chat::ChatType::FAMILY));
  EXPECT_EQ(line.senderid(), kA);
  // The text is "{0} asks help for {1} x{2}", filled with the record's name, the name of item 5101
  // and the 4 helpers needed.
  EXPECT_EQ(line.chatcontent(), "Ash asks help for Moonpup x4");
  ASSERT_EQ(line.chatattaches_size(), 1);
  EXPECT_EQ(line.chatattaches(0).type(), NDCFamily::kHelpAnnounceAttach);
  EXPECT_TRUE(line.chatattaches(0).extradata().empty());  // an empty Fb_Enter
  // The same request with one helper more: the id is already listed, so the record is replaced in
  // place and no line is posted.
  change.mutable_record()->set_helpnum(1);
  ASSERT_NO_FATAL_FAILURE(Deliver(M::FamilyHelpListChangeNotify, change));
  // A second line would take some frames to arrive, so traffic settles before the count is
  // compared.
  Settle();
  EXPECT_EQ(ChatsSent().size(), chatsBefore + 1);
  // The list is now request 1 from the page and request 5 from the push, which makes index 1 the
  // updated record.
  ASSERT_EQ(family().family_Help_Page_Response->myself().myself_size(), 2);
  EXPECT_EQ(family().family_Help_Page_Response->myself().myself(1).helpnum(), 1);

  // Collect, cancel and help move the counters and lists.
  Pb::Family_Help_Receive_Response received;
  // Collecting takes request 1 out of the own list and sets the collected count to 2.
  received.set_helpid(1);
  received.set_comcount(2);
  ASSERT_NO_FATAL_FAILURE(Deliver(M::FamilyHelpReceive, received));
  Pb::Family_Help_Cancel_Response cancelled;
  cancelled.set_helpid(5);
  ASSERT_NO_FATAL_FAILURE(Deliver(M::FamilyHelpCancel, cancelled));
  Pb::Family_Help_Identify_Response helped;
  // Request 77 is in neither list, so only the count of given helps changes.
  helped.set_helpid(77);
  helped.set_helpcount(3);
  ASSERT_NO_FATAL_FAILURE(Deliver(M::FamilyHelpIdentify, helped));
  Pb::Family_Help_Apply_Identify_Response applied;
  *applied.mutable_helpmyselfrecord() = Help(6, 0, 2);
  ASSERT_NO_FATAL_FAILURE(Deliver(M::FamilyHelpApplyIdentify, applied));
  const auto& stored = *family().family_Help_Page_Response;
  EXPECT_EQ(stored.comcount(), 2);
  EXPECT_EQ(stored.helpnum(), 3);
  // Of the own requests 1 was collected and 5 cancelled, which leaves the newly applied 6.
  ASSERT_EQ(stored.myself().myself_size(), 1);
  EXPECT_EQ(stored.myself().myself(0).helpid(), 6);
  // An answer without its record reads as the empty record: appended as
  // request 0, as the server sent it.
  ASSERT_NO_FATAL_FAILURE(Deliver(M::FamilyHelpApplyIdentify, Pb::Family_Help_Apply_Identify_Response()));
  ASSERT_EQ(family().family_Help_Page_Response->myself().myself_size(), 2);
  EXPECT_EQ(family().family_Help_Page_Response->myself().myself(1).helpid(), 0);
  // Request 5 left with its cancel: pushed anew, it is announced anew.
  const size_t chatsThen = ChatsSent().size();
  ASSERT_NO_FATAL_FAILURE(Deliver(M::FamilyHelpListChangeNotify, change));
  // The change still carries one helper, so the announcement depends on the id being absent from
  // the list and not on a helper count of 0.
  ASSERT_TRUE(Pump([&] { return ChatsSent().size() == chatsThen + 1; }));
}

// --- The battle ---

TEST_F(FamilyActivityTest, CityMapReplacesTheTableAndAnswersTheHooks) {
  int mapEvents = 0;
  Messenger::AddGlobalListener(NDCFamily::kBattleMapEvent, Messenger::Callback<>([&] { ++mapEvents; }));
  Pb::Family_Battle_Map map;
  auto* first = map.add_cities();
  first->set_cityid(1);
  first->set_familyid(8001);
  first->set_familyname("Lanterns");
  auto* again = map.add_cities();
  again->set_cityid(1);
  again->set_familyid(8002);
  again->set_familyname("Otters");
  map.add_cities()->set_cityid(2);  // free
  ASSERT_NO_FATAL_FAILURE(Deliver(M::FamilyBattleMap, map));
  // Three entries make two cities: city 1 is listed twice and the later entry wins.
  ASSERT_EQ(controller().familyBattleCitysDic.size(), 2u);
  EXPECT_EQ(controller().familyBattleCitysDic.at(1).familyname(), "Otters");
  EXPECT_EQ(mapEvents, 1);
  EXPECT_TRUE(Model::FamilyTab::IsFamilyTerritory());
  // A name is given only for a held city. A free city and one that is not listed both answer with
  // no value.
  EXPECT_EQ(TipHooks::CityOccupier(1), std::optional<std::string>("Otters"));
  EXPECT_EQ(TipHooks::CityOccupier(2), std::nullopt);
  EXPECT_EQ(TipHooks::CityOccupier(3), std::nullopt);

  // An error code is not tested; an empty map empties the table.
  ASSERT_NO_FATAL_FAILURE(Deliver(M::FamilyBattleMap, Pb::Family_Battle_Map()));
  // The map replaces the table and is not merged into it, so cities left out of a later map are
  // gone.
  EXPECT_TRUE(controller().familyBattleCitysDic.empty());
  EXPECT_FALSE(Model::FamilyTab::IsFamilyTerritory());
  // The event is raised for the empty map as well, so views can clear what they show.
  EXPECT_EQ(mapEvents, 2);
}

// The holding family named itself: the tip on entering its city draws the
// name's tags as text.
TEST_F(FamilyActivityTest, AnOccupyingFamilysNameHoldingMarkupIsDrawnAsTextOnEnteringItsCity) {
  auto city = std::make_shared<Config::CityData>();
  city->city_id = 1;
  city->city_name = "Luna";
  Config::CityData::CityDataConfigDic.Set(1, city);
  // The family name goes into the placeholder, so this is the text in which its tags could take
  // effect.
  LocalizationData::LangData.Set(WindowTipEnterCity::kOccupierTextId, "held by {0}");
  Pb::Family_Battle_Map map;
  auto* held = map.add_cities();
  held->set_cityid(1);
  held->set_familyid(8001);
  held->set_familyname(engine::testing::kMarkupName);
  // The map must arrive before the tip is shown, because the tip's occupier comes from the battle
  // table.
  ASSERT_NO_FATAL_FAILURE(Deliver(M::FamilyBattleMap, map));
  WindowTipEnterCity* tip = WindowManager::Instance()->ShowTip_FadeEffect(1, 5);
  ASSERT_NE(tip, nullptr);
  engine::SceneObject* occupy = tip->gameObject()->Find("Occupy/Text");
  ASSERT_NE(occupy, nullptr);
  EXPECT_TRUE(engine::testing::DrawsMarkupNameAsText(occupy->GetComponent<engine::Text>()->text()));
  // This table is filled only in this test, and TearDown does not clear it.
  Config::CityData::CityDataConfigDic.Clear();
}

TEST_F(FamilyActivityTest, DuelResultsReportTheOwnPointsRoundedUp) {
  struct Case {
    const char* name;
    // Scores by player id; only the entry for kA counts, and a result without one shows nothing.
    std::map<int64_t, double> scores;
    const char* tip;  // none: nothing shown
    int32_t entry;
  };
  // The points are rounded up and the sign of the result picks the text: 0.3 becomes 1 and wins,
  // -0.3 becomes 0 and is silent, -1.5 becomes -1 and loses.
  const Case cases[] = {
      {"0.3 won", {{kA, 0.3}, {9002, -0.3}}, "won 1", 1033},
      {"-0.3 nothing", {{kA, -0.3}}, nullptr, 0},
      {"-1.5 lost", {{kA, -1.5}}, "lost -1", 1034},
      {"no own entry", {{9002, 5.0}}, nullptr, 0},
  };
  int created = 0;
  // Counts the chat lines created locally; a result that shows a tip must create exactly one.
  Messenger::AddGlobalListener<>(Model::Chat::CreateChatStr, Messenger::Callback<>([&] { ++created; }));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pb::Family_Battle_FightResult result;
    for (const auto& [id, score] : c.scores) (*result.mutable_scores())[id] = score;
    const size_t tipsBefore = TipTexts().size();
    created = 0;
    ASSERT_NO_FATAL_FAILURE(Deliver(M::FamilyBattleFightResult, result));
    if (c.tip) {
      EXPECT_TRUE(TipShown(c.tip));
      EXPECT_EQ(created, 1);
    } else {
      // The number of tips is compared, since texts from earlier rows remain in the list.
      EXPECT_EQ(TipTexts().size(), tipsBefore);
      EXPECT_EQ(created, 0);
    }
  }
}

TEST_F(FamilyActivityTest, CodeOnlyAnswersShowTheirRefusal) {
  // The three answers carry nothing but a code, so one response type serves to deliver them all.
  const uint32_t ids[] = {PbID::ToUInt(M::FamilyBattleJoin), PbID::ToUInt(M::FamilyBattleFight),
                          PbID::ToUInt(M::FamilyBattleClearReviveCd)};
  uint32_t code = 300900;
  for (uint32_t id : ids) {
    SCOPED_TRACE(id);
    // The code is raised before each use, giving 300901, 300902 and 300903, so a tip from an
    // earlier answer cannot satisfy a later check.
    ASSERT_NO_FATAL_FAILURE(Deliver(id, Pb::Family_Battle_ClearReviveCd_Response(), ++code));
    EXPECT_TRUE(TipShown(std::to_string(code)));
  }
  // Nothing here listens for the answer to leaving the battle.
  ASSERT_TRUE(script_->Push(PbID::ToUInt(M::FamilyBattleExit), Pb::Family_Battle_ClearReviveCd_Response(), 300999));
  // The condition never holds, so this simply runs the ten steps in which a tip could appear.
  Pump([] { return false; }, 10);
  EXPECT_FALSE(TipShown("300999"));
}

TEST_F(FamilyActivityTest, DuelGoesOnTheMapConnectionAndItsRefusalIsHeardOnTheGameConnection) {
  auto map = ClientNetManager::Singleton().GetClient(ClientType::Map);
  map->Connect("127.0.0.1", server_->port(ClientType::Map));
  ASSERT_TRUE(Pump([&] { return map->connected(); }));
  // No login is run on the map connection here, so the test marks it as authenticated itself.
  map->authenticated = true;
  controller().SendFamilyBattleFight(9002);
  // Collects the duel packets with their connection, which is needed to answer the same client on
  // the map side.
  auto duels = [&] {
    std::vector<fixtures::GameServer::Packet> out;
    for (const auto& packet : server_->Received(ClientType::Map))
      if (packet.id == PbID::ToUInt(M::FamilyBattleFight)) out.push_back(packet);
    return out;
  };
  ASSERT_TRUE(Pump([&] { return duels().size() == 1; }));
  Pb::Family_Battle_Fight fight;
  ASSERT_TRUE(fight.ParseFromArray(duels()[0].body.data(), static_cast<int>(duels()[0].body.size())));
  EXPECT_EQ(fight.targetid(), 9002);
  // Sent counts packets on the game connection, so 0 shows that the duel went out on the map
  // connection alone.
  EXPECT_EQ(Sent(M::FamilyBattleFight), 0u);

  // The same answer is sent on both connections with different codes, so the tip's text tells
  // which of the two was heard.
  ASSERT_TRUE(server_->SendMessageTo(ClientType::Map, duels()[0].connection, PbID::ToUInt(M::FamilyBattleFight),
                                     Pb::Family_Battle_ClearReviveCd_Response(), 300911));
  Pump([] { return false; }, 10);
  EXPECT_FALSE(TipShown("300911")) << "nothing listens for the duel on the map connection";
  ASSERT_TRUE(script_->Push(PbID::ToUInt(M::FamilyBattleFight), Pb::Family_Battle_ClearReviveCd_Response(), 300912));
  ASSERT_TRUE(Pump([&] { return TipShown("300912"); }));

  // The paid revive is a packet without a body.
  controller().SendFamilyBattleRelive();
  // The packet is awaited first; without the wait the loop below could pass with nothing to look
  // at.
  ASSERT_TRUE(Pump([&] { return Sent(M::FamilyBattleClearReviveCd) == 1; }));
  for (const auto& packet : server_->Received(ClientType::Game))
    if (packet.id == PbID::ToUInt(M::FamilyBattleClearReviveCd)) { EXPECT_TRUE(packet.body.empty()); }
}

// Another player's panel reaches the controller by name with a bare id.
TEST_F(FamilyActivityTest, ThePanelsNamedCallsSendTheApplicationAndTheDuel) {
  auto map = ClientNetManager::Singleton().GetClient(ClientType::Map);
  map->Connect("127.0.0.1", server_->port(ClientType::Map));
  ASSERT_TRUE(Pump([&] { return map->connected(); }));
  map->authenticated = true;
  // Messages go to the controller's scene object and find their handler by name, so a caller needs
  // no reference to the controller.
  engine::SceneObject* object = controller().gameObject();
  // The argument travels in a std::any, which gives back only the exact type stored. The braces
  // make it an int64_t and not a plain int.
  object->SendMessage(NDCFamily::kSendFamilyJoinRequest.name,
                      std::any(int64_t{fixtures::FamilyScript::kOtherFamilyId}));
  object->SendMessage(NDCFamily::kSendFamilyBattleFight.name, std::any(int64_t{9003}));
  // The application goes out on the game connection and the duel on the map connection, so both
  // are awaited.
  ASSERT_TRUE(Pump([&] {
    return Sent(M::FamilyJoin) == 1 &&
           server_->ReceivedAs<Pb::Family_Battle_Fight>(ClientType::Map, M::FamilyBattleFight).size() == 1;
  }));
  const auto joins = server_->ReceivedAs<Pb::Family_Join_Request>(ClientType::Game, M::FamilyJoin);
  EXPECT_EQ(joins[0].fid(), fixtures::FamilyScript::kOtherFamilyId);
  // An application to a named family must not be marked as the one-key kind.
  EXPECT_FALSE(joins[0].isonekey());
  EXPECT_EQ(server_->ReceivedAs<Pb::Family_Battle_Fight>(ClientType::Map, M::FamilyBattleFight)[0].targetid(), 9003);
}

TEST_F(FamilyActivityTest, TheModelsPageRequestsReachTheController) {
  // The hooks are std::function-like members that other code fills; they are asserted first
  // because calling an unset one would fail.
  ASSERT_TRUE(Model::FamilyTab::Hooks::sendFamilyHelpRequest);
  ASSERT_TRUE(Model::FamilyTab::Hooks::sendFamilyBossReq);
  EXPECT_TRUE(HyperLinkManager::hooks.showFamilyBossData);
  HyperLinkManager::hooks.showFamilyBossData();  // no hall, no page: nothing
  // The counts are taken just before the calls, so requests sent earlier do not matter.
  const size_t help = Sent(M::FamilyHelpPage), boss = Sent(M::FamilyBossActivity);
  Model::FamilyTab::Hooks::sendFamilyHelpRequest();
  Model::FamilyTab::Hooks::sendFamilyBossReq();
  ASSERT_TRUE(Pump([&] { return Sent(M::FamilyHelpPage) == help + 1 && Sent(M::FamilyBossActivity) == boss + 1; }));
  for (const auto& packet : server_->Received(ClientType::Game))
    if (packet.id == PbID::ToUInt(M::FamilyHelpPage) || packet.id == PbID::ToUInt(M::FamilyBossActivity)) {
      EXPECT_TRUE(packet.body.empty());
    }
}

}  // namespace
}  // namespace familytest
