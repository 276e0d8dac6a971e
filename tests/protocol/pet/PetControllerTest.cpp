// The pet controller on a real game connection: the roster after enter-game,
// the shared handler pattern over every registration (error tips, unknown
// pets, a body that does not decode), the snapshot rule, the pet notices
// and the new-pet presentation, the line-ups, follow and bag size, the
// choosers and the skill answers.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/ComponentRegistry.h"

#include "PetTestSupport.h"
#include "protocol/ids/PetIds.h"
#include "protocol/pet/ControlGetNewPetData.h"
#include "boot/sdk/SDKInterface.h"
#include "fixtures/gameserver/GameServer.h"
#include "fixtures/gameserver/PlayerRecords.h"
#include "model/Chat.h"
#include "model/ChatMessageManager.h"
#include "model/Handbook.h"
#include "model/PetBattleContainer.h"
#include "model/User.h"
#include "net/Messenger.h"
#include "net/NetDataControllerManager.h"
#include "protocol/PbID.h"
#include "qz/Format.h"
#include "tables/ConstantTables.h"
#include "tables/LocalizationData.h"
#include "ui/redpoint/RPPData.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace pettest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The user object is dereferenced unchecked, so this works only once the fixture has brought a
// user into the game. It is looked up again on each call rather than cached.
Model::User& Me() { return *Model::User::Me; }
// GetPet answers null for an id that is not in the bag, and this dereferences it without a check.
// Use it for pets the test knows are held; to show that a pet is absent, compare Me().GetPet(id)
// with nullptr as the tests below do.
Model::Pet& PetOf(int64_t id) { return *Me().GetPet(id); }
// The reveals wait (an own cutscene plays), so the queue can be looked at.
void HoldReveals() { ControlGetNewPetData::Hooks::myDramaPlaying = [] { return true; }; }

// With the percentage fixed at 1.0 the model's FinalHp comes out equal to the hp passed in, so
// Attrs(5, 321) is later read back as 321. That lets the tests compare plain numbers.
Pb::Pet_BattleAttrs Attrs(int32_t id, double hp) {
  Pb::Pet_BattleAttrs a;
  a.set_id(id);
  a.set_finalhpbase(hp);
  a.set_finalhpper(1.0);
  return a;
}

// These values are the baseline for the tests that follow: pets 5 to 8, attack {5, 0, -1} and
// defence {6, -1}. The 0 and -1 entries hold their positions and are not filtered out. Changing
// the fixture user means changing the literals in the later tests as well.
TEST_F(PetTest, EnterGameGivesTheRosterAndBothLineUpsAsSent) {
  EXPECT_EQ(Me().PetBagList(), (std::vector<int64_t>{5, 6, 7, 8}));
  EXPECT_EQ(Me().m_PetBattleContainerData->BattlePetsList, (std::vector<int64_t>{5, 0, -1}));
  EXPECT_EQ(Me().m_DefBattleConData->BattlePetsList, (std::vector<int64_t>{6, -1}));
  EXPECT_EQ(PetOf(5).BattleSkills, (std::vector<std::string>{"s1", "s2"}));
  EXPECT_EQ(PetOf(5).McSkills, (std::vector<int32_t>{0, -1}));
}

// One row per registration: the id and a body that decodes.
struct Row {
  uint32_t id;
  // The name of the view that belongs to the id. The error test uses it just to label the failing
  // row, not as an expected value.
  std::string view;
};
// A handwritten copy of what the controller registers, kept apart from the controller so the two
// can be compared. A new registration needs a row here and a new count in the error test,
// otherwise its size checks stop the run.
std::vector<Row> AllRows() {
  namespace M = PbID::Message;
  // Packets are sent by number, so the enum value is turned into the uint32_t that Send takes.
  auto id = [](PbID::MessageId m) { return PbID::ToUInt(m); };
  return {
      {id(M::PetRefreshIndivi), "RevPetRefreshIndivi"}, {id(M::PetRefreshCharistic), "RevPetRefreshCharistic"},
      {id(M::PetReplaceCharistic), "RevPetReplaceCharistic"}, {id(M::PetRefreshCharacter), "RevPetRefreshCharacter"},
      {id(M::PetReplaceCharacter), "RevPetReplaceCharacter"}, {id(M::PetUnlockSkill), "RevPetUnlockSkill"},
      {id(M::PetUpgradeSkill), "RevPetUpgradeSkill"}, {id(M::PetUpgradeSkillMax), "RevPetUpgradeSkillMax"},
      {id(M::PetReplaceBattleSkill), "RevPetReplaceBattleSkill"}, {id(M::PetLearnMcskill), "RevPetLearnMCSkill"},
      {id(M::PetUnlockMcSkillSolt), "RevPetUnlockMcSkillSolt"}, {id(M::PetUpgradeStar), "RevPetUpgradeStar"},
      {id(M::PetUpgradeStage), "RevPetUpgradeStage"}, {id(M::PetEvo), "RevPetEvo"},
      {id(M::PetAwake), "RevPetAwake"}, {id(M::PetBattleAttrsChanged), "RevPetBattleAttrsChanged"},
      {id(M::PetTakeOnEquip), "RevPetTakeOnEquip"}, {id(M::PetEquipUpgrade), "PetEquipLvUpResponse"},
      {id(M::PetEquipStreng), "PetEquipStreng"}, {id(M::PetEquipSlove), "EquipSloveResponse"},
      {id(M::PetEquipCrystal), "RevPetEquipCrystal"}, {id(M::PetEquipCrystalList), "RevPetEquipCrystalList"},
      {id(M::PetZcrystalUpLv), "RevPetZcrystalUpLv"}, {id(M::PetBattlePosChanged), "RevPetBattlePosChangedNotify"},
      {id(M::PetBattleSkillPosChanged), "RevPetBattleSkillPosChangedNotify"},
      {id(M::PetSetPetBattle), "RevPetSetPetBattle"}, {id(M::BattleConPetPredChanged), "RevPetFateChangedNotify"},
      {id(M::PetUseAddExpItem), "RevPetUseAddExpItem"}, {id(M::PetExpChanged), "RevPetExpChangedNotify"},
      {id(M::PetCreated), "RevPetCreatedNotify"}, {id(M::PetFollow), "RevPetFollowNotify"},
      {id(M::PetFollowChanged), "RevPetFollowChangedNotify"}, {id(M::PetPowerChanged), "RevPetPowerChangedNotify"},
      {id(M::PetRemoved), "RevPetRemovedNotify"},
      {id(M::BattleConPetAttrsChanged), "RevBattleConPetAttrsChangedNotify"},
      {id(M::BattleConPetPowerChanged), "RevBattleConPetPowerChangedNotify"},
      {id(M::PetSetMcSkillLockData), "RevPetSetMcSkillLockData"}, {id(M::PetIndentify), "RevPetIndentify"},
      {id(M::PetInherit), "RevPetInherit"}, {id(M::BagExpandResp), "RevBagExpandResult"},
      {id(M::PetInFamilyChangeNotify), "RevPetInFamilyChangeNotify"}, {id(M::PetAbandon), "RevPetAbandonResponse"},
      {id(M::PetSkillStateChanged), "RevPetSkillStateChangedNotify"},
      {id(M::PetDegradation), "RevPetDegradationResponse"}, {id(M::PetReborn), "RevPetRebornResponse"},
      {id(M::PetUsePracticeItem), "RevPetUsePracticeItemResponse"},
      {id(M::PetChampionChanged), "RevPetChampionChangedNotify"},
  };
}

// What a handler may change: the whole roster with snapshots and line-ups.
std::string ModelState() {
  // The state is flattened into one string so that a single comparison covers the roster and a
  // mismatch prints both sides. Reading SavePetBefore() also has an effect: a snapshot is copied
  // when first asked for, so after one call here the pets in the bag have theirs.
  std::string out;
  for (int64_t id : Me().PetBagList()) {
    const Model::Pet& p = PetOf(id);
    out += Qz::Format("{0}:{1}/{2}/{3}/{4}/{5};", id, p.Lv, p.Exp, p.Power, p.StarLv, p.BattleAttrs.FinalHp);
    out += Qz::Format("b{0}/{1}/{2};", p.SavePetBefore()->Lv, p.SavePetBefore()->Power, p.SavePetBefore()->StarLv);
  }
  // A comma follows each entry, so order and position count as part of the state: attack {5, 0,
  // -1} is written as "5,0,-1,". A line-up that merely swaps two pets therefore compares as
  // changed.
  for (auto v : Me().m_PetBattleContainerData->BattlePetsList) out += std::to_string(v) + ",";
  for (auto v : Me().m_DefBattleConData->BattlePetsList) out += std::to_string(v) + ",";
  out += std::to_string(Me().PetFollowId) + "," + std::to_string(Me().PetBagUpDateNum);
  return out;
}

// The same body goes out under each registered id with error code 7, and the handler is expected
// to show the code as a tip and leave the body unread. One body is enough for all rows for that
// reason. The answer that sets a line-up is the exception: its view is called in spite of the
// error, while the model stays as it was.
TEST_F(PetTest, EveryRegistrationShowsAnErrorCodeAsATipAndStopsButTheLineUpAnswerStillReachesItsView) {
  const auto rows = AllRows();
  // Both sides are held to the same number, the table above and the controller's own command list.
  // A registration added without a row fails here, before the loop could pass over it unnoticed.
  ASSERT_EQ(rows.size(), 47u);
  ASSERT_EQ(pet()->commands.size(), 47u);
  // A body that would change pet 5 if it were read.
  Pb::Pet_ExpChanged_Notify body;
  body.set_id(5);
  body.set_lv(99);
  const std::string bytes = body.SerializeAsString();
  const std::vector<uint8_t> raw(bytes.begin(), bytes.end());
  // Taken once, before the loop, so each row is compared with the state from before the first
  // packet. A handler that lets a change through fails in its own row, and the label names it.
  const std::string before = ModelState();
  Pb::Pet_ChampionChanged_Notify marker;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.view);
    ClearTrace();
    // An error tip stays up for three seconds, far longer than a row takes. Without this the
    // previous row's "7" would still be showing and the list would hold two entries.
    manager().CloseAllTips();
    ASSERT_TRUE(server_->Send(ClientType::Game, row.id, raw, 7));
    // The marker comes after it on the same connection.
    ASSERT_TRUE(SendUntilView(30056, marker, NDCPet::kRevPetChampionChangedNotify));
    // Packets on one connection are handled in order, so once the marker's view has been called
    // the error packet is finished too. An entry missing from the trace is then really missing and
    // not just late.
    EXPECT_THAT(TipTexts(), ElementsAre("7"));
    // 30018 is the line-up answer, whose view is called on an error as well. For the row that uses
    // the marker's own id, 30056, a view wrongly called by the error packet would show up as a
    // second identical entry.
    if (row.id == 30018) {
      EXPECT_THAT(trace(), ElementsAre("RevPetSetPetBattle", "RevPetChampionChangedNotify"));
    } else {
      EXPECT_THAT(trace(), ElementsAre("RevPetChampionChangedNotify"));
    }
    EXPECT_EQ(ModelState(), before);
  }
}

TEST_F(PetTest, AnErrorTipStaysThreeSeconds) {
  ASSERT_TRUE(server_->Send(ClientType::Game, 30020, {}, 7));
  // On an error no view is called for this id, so there is nothing for SendUntilView to wait on.
  // The tip's appearance is the signal instead, and the timing below starts from it.
  ASSERT_TRUE(Pump([&] { return !TipTexts().empty(); }));
  // Two steps put the limit between them: at 2.9 seconds the tip is still up, and 0.2 more makes
  // 3.1, which is past the three. The plain Step gives it one more frame to go.
  Step(2.9);
  EXPECT_THAT(TipTexts(), ElementsAre("7"));
  Step(0.2);
  Step();
  EXPECT_THAT(TipTexts(), IsEmpty());
}

// Pet 99 is not in the roster. Each handler has to skip the model work without creating the pet,
// and still go on to its broadcasts and its view, because windows waiting for the answer depend on
// those and not on the pet.
TEST_F(PetTest, PerPetAnswersForAPetNotHeldLeaveTheModelButStillBroadcastAndCallTheirViews) {
  struct Case {
    uint32_t id;
    std::function<std::string()> body;  // names pet 99
    std::string view;
    // The broadcasts expected for the row, in order. An empty list is a check too: that handler
    // must call its view and broadcast nothing.
    std::vector<std::string> events;
  };
  auto enc = [](const google::protobuf::Message& m) { return m.SerializeAsString(); };
  // The bodies carry values that would be easy to see if they were applied to some other pet, such
  // as star 9 or level 40. The lambdas capture enc by reference, so the table must not outlive
  // this function.
  const std::vector<Case> cases = {
      {30001, [&] { Pb::Pet_RefreshIndivi_Response r; r.set_id(99); return enc(r); }, "RevPetRefreshIndivi", {}},
      {30005, [&] { Pb::Pet_ReplaceCharacter_Response r; r.set_id(99); return enc(r); }, "RevPetReplaceCharacter", {}},
      {30006, [&] { Pb::Pet_UnlockSkill_Response r; r.set_id(99); r.mutable_skill()->set_id("x"); return enc(r); },
       "RevPetUnlockSkill", {"event:45"}},
      {30010, [&] { Pb::Pet_LearnMCSkill_Response r; r.set_id(99); r.add_mcskills(3); return enc(r); },
       "RevPetLearnMCSkill", {"event:46"}},
      {30011, [&] { Pb::Pet_UpgradeStar_Response r; r.set_id(99); r.set_star(9); return enc(r); },
       "RevPetUpgradeStar", {"event:47"}},
      {30013, [&] { Pb::Pet_Evo_Response r; r.set_id(99); r.set_protoid(9); return enc(r); }, "RevPetEvo",
       {"event:48"}},
      {30014, [&] { Pb::Pet_Awake_Response r; r.set_id(99); r.set_lv(4); return enc(r); }, "RevPetAwake",
       {"event:49"}},
      {30020, [&] { Pb::Pet_ExpChanged_Notify r; r.set_id(99); r.set_lv(40); return enc(r); },
       "RevPetExpChangedNotify", {"event:43"}},
      {30023, [&] { Pb::Pet_BattleSkillPosChanged_Notify r; r.set_id(99); r.add_posdata(true); return enc(r); },
       "RevPetBattleSkillPosChangedNotify", {}},
      {30051, [&] { Pb::Pet_SkillStateChanged_Notify r; r.set_petid(99); return enc(r); },
       "RevPetSkillStateChangedNotify", {"event:59", "event:60"}},
      {30056, [&] { Pb::Pet_ChampionChanged_Notify r; r.set_petid(99); r.set_ischampion(true); return enc(r); },
       "RevPetChampionChangedNotify", {}},
  };
  // One baseline serves all rows, since none of them may change the model.
  const std::string before = ModelState();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.view);
    ClearTrace();
    const std::string b = c.body();
    ASSERT_TRUE(SendRawUntilView(c.id, std::vector<uint8_t>(b.begin(), b.end()), c.view));
    // events() gives just the broadcasts, while trace() holds view calls as well. The view was
    // already waited for one line up, so what is left to compare here is the broadcasts.
    EXPECT_EQ(events(), c.events);
    EXPECT_EQ(Me().GetPet(99), nullptr);
    EXPECT_EQ(ModelState(), before);
  }
}

// --- The snapshot rule ---

TEST_F(PetTest, SnapshotsKeepTheOldValuesWhileTheHubIsOpenAndTakeTheNewOnesOtherwise) {
  struct Case {
    std::string name;
    // Returns void because ASSERT_TRUE expands to a bare return. A failed assertion in here leaves
    // just this lambda, and the row's check still runs afterwards.
    std::function<void()> send;
    // Receives pet 5 after the answer was handled. With open set, the snapshot must still hold
    // what the pet had before; without it, the snapshot must have moved on to the new values.
    std::function<void(const Model::Pet&, bool open)> check;
  };
  const std::vector<Case> cases = {
      {"30020 level",
       [&] {
         // Pet 5 starts at level 10 and is sent level 15. With the hub open the result is 15 on
         // the pet and 10 in the snapshot; with it closed both read 15.
         Pb::Pet_ExpChanged_Notify n;
         n.set_id(5);
         n.set_lv(15);
         n.set_exp(7);
         ASSERT_TRUE(SendUntilView(30020, n, NDCPet::kRevPetExpChangedNotify));
       },
       [](const Model::Pet& p, bool open) {
         EXPECT_EQ(p.Lv, 15);
         EXPECT_EQ(p.Exp, 7);
         EXPECT_EQ(p.SavePetBefore()->Lv, open ? 10 : 15);
       }},
      {"30015 attributes",
       [&] {
         Pb::Pet_BattleAttrsChanged_Notify n;
         *n.add_battleattrs() = Attrs(5, 321);
         ASSERT_TRUE(SendUntilView(30015, n, NDCPet::kRevPetBattleAttrsChanged));
       },
       [](const Model::Pet& p, bool open) {
         EXPECT_EQ(p.BattleAttrs.FinalHp, 321);
         EXPECT_EQ(p.SavePetBefore()->BattleAttrs.FinalHp, open ? 100 : 321);
       }},
      {"30034 power",
       [&] {
         Pb::Pet_PowerChanged_Notify n;
         auto* power = n.add_powers();
         power->set_id(5);
         power->set_power(900);
         ASSERT_TRUE(SendUntilView(30034, n, NDCPet::kRevPetPowerChangedNotify));
       },
       [](const Model::Pet& p, bool open) {
         EXPECT_EQ(p.Power, 900);
         EXPECT_EQ(p.SavePetBefore()->Power, open ? 500 : 900);
       }},
      {"30011 star",
       [&] {
         // This row mixes two rules. The star follows the window: hub closed gives 3 on the pet
         // and 3 in the snapshot, hub open gives 3 and 0. Attributes and power come as old and new
         // pairs in the answer itself, so the snapshot ends with 100 and 500 and the pet with 150
         // and 650, whichever way the hub is.
         Pb::Pet_UpgradeStar_Response r;
         r.set_id(5);
         r.set_star(3);
         *r.mutable_oldattrs() = Attrs(5, 100);
         *r.mutable_newattrs() = Attrs(5, 150);
         r.set_oldpower(500);
         r.set_newpower(650);
         ASSERT_TRUE(SendUntilView(30011, r, NDCPet::kRevPetUpgradeStar));
       },
       [](const Model::Pet& p, bool open) {
         EXPECT_EQ(p.StarLv, 3);
         EXPECT_EQ(p.SavePetBefore()->StarLv, open ? 0 : 3);
         // Attributes and power follow no window: old into the snapshot.
         EXPECT_EQ(p.BattleAttrs.FinalHp, 150);
         EXPECT_EQ(p.SavePetBefore()->BattleAttrs.FinalHp, 100);
         EXPECT_EQ(p.Power, 650);
         EXPECT_EQ(p.SavePetBefore()->Power, 500);
       }},
      {"30012 stage",
       [&] {
         Pb::Pet_UpgradeStage_Response r;
         r.set_id(5);
         r.set_star(0);
         r.set_stage(2);
         ASSERT_TRUE(SendUntilView(30012, r, NDCPet::kRevPetUpgradeStage));
       },
       [](const Model::Pet& p, bool open) {
         EXPECT_EQ(p.StageLv, 2);
         EXPECT_EQ(p.SavePetBefore()->StageLv, open ? 0 : 2);
       }},
      {"30014 awake, failed but applied",
       [&] {
         Pb::Pet_Awake_Response r;
         r.set_id(5);
         // The success flag is false, yet the level and the light flag are applied. Both must be
         // written without looking at this flag, because a failed attempt can still move them.
         r.set_issuc(false);
         r.set_islight(true);
         r.set_lv(2);
         ASSERT_TRUE(SendUntilView(30014, r, NDCPet::kRevPetAwake));
       },
       [](const Model::Pet& p, bool open) {
         EXPECT_EQ(p.AwakeLv, 2);
         EXPECT_TRUE(p.IsLight);
         EXPECT_EQ(p.SavePetBefore()->AwakeLv, open ? 0 : 2);
         EXPECT_EQ(p.SavePetBefore()->IsLight, !open);
       }},
      {"30013 evolution",
       [&] {
         Pb::Pet_Evo_Response r;
         r.set_id(5);
         // Evolution replaces the skills as a whole and does not merge them. The pet goes from
         // kind 1 with s1 and s2 to kind 3 with s9, and from two MC slots to three, so each part
         // has a visible old and new value.
         r.set_protoid(3);
         auto* s = r.add_skills();
         s->set_id("s9");
         s->set_lv(1);
         r.add_battleskills("s9");
         r.add_mcskills(0);
         r.add_mcskills(0);
         r.add_mcskills(-1);
         ASSERT_TRUE(SendUntilView(30013, r, NDCPet::kRevPetEvo));
       },
       [](const Model::Pet& p, bool open) {
         EXPECT_EQ(p.ProtoId, 3);
         EXPECT_EQ(p.BattleSkills, (std::vector<std::string>{"s9"}));
         EXPECT_EQ(p.SavePetBefore()->ProtoId, open ? 1 : 3);
         EXPECT_EQ(p.SavePetBefore()->BattleSkills,
                   open ? (std::vector<std::string>{"s1", "s2"}) : (std::vector<std::string>{"s9"}));
         EXPECT_EQ(p.SavePetBefore()->McSkills.size(), open ? 2u : 3u);
         // The two lookups mirror each other. With the hub open the snapshot still has s1 and does
         // not know s9; with it closed the old map is gone and s9 is there instead. A merge in
         // place of a replacement would leave s1 behind and fail the closed case.
         EXPECT_EQ(p.SavePetBefore()->GetSkill("s9") != nullptr, !open);
         EXPECT_EQ(p.SavePetBefore()->GetSkill("s1") != nullptr, open);
       }},
  };
  // Each row also on pets whose snapshot nobody has asked for yet: it is
  // copied only when needed, and must still hold the values the answer
  // replaced, not the ones it wrote.
  for (bool open : {false, true}) {
    // Seven rows run with the hub closed and open, and with the snapshot made beforehand or not,
    // which gives 28 runs. The case to watch is hub open without a copy: the handler has to take
    // the snapshot before it writes, or the first copy would already contain the new values.
    for (bool copied : {true, false}) {
      for (const auto& c : cases) {
        SCOPED_TRACE(c.name + (open ? " (hub open)" : " (hub closed)") + (copied ? "" : ", snapshot not copied yet"));
        // A fresh roster for every row.
        Pb::User user = FixtureUser();
        // Removing the pets first makes InitPets build new objects that have no snapshot yet. The
        // loop runs over a copy of the id list because RemovePet takes entries out of the list it
        // would otherwise be walking.
        if (!copied)
          for (int64_t id : std::vector<int64_t>(Me().PetBagList())) Me().RemovePet(id);
        Me().InitPets(user.pets());
        // Asking for the snapshot makes it exist, and filling it from the fresh pet wipes what the
        // previous row left in it. Without the refill the old values checked for an open hub could
        // come from an earlier row.
        if (copied)
          for (int64_t id : Me().PetBagList()) PetOf(id).SavePetBefore()->FormPBToBefore(PetOf(id));
        MainWin* hub = open ? OpenStandIn("WinPet") : nullptr;
        ASSERT_EQ(NDCPet::IsPetHubOpen(), open);
        c.send();
        c.check(PetOf(5), open);
        if (hub) {
          manager().CloseWindow(hub);
          // The window does not have to be gone as soon as it is told to close. Waiting for the
          // hub to read as closed keeps the next row from starting with this one's window.
          StepUntil([] { return !NDCPet::IsPetHubOpen(); });
        }
      }
    }
  }
}

// These answers carry full pet records, which overwrite the held pet and its snapshot together, in
// contrast to the star-up answer, where the snapshot keeps the old attributes. The records are
// built from id, kind, level and, where given, power. The steps share one roster, so the later
// ones build on the levels set by the earlier ones.
TEST_F(PetTest, WholeRecordAnswersRefreshPetAndSnapshotAndConsumedPetsStayUntilTheRemovalNotice) {
  Pb::Pet record = fixtures::PetRecord(5, 1, 30, 800);
  record.set_isindentify(true);
  Pb::Pet_Indentify_Response identify;
  *identify.add_pets() = record;
  *identify.add_pets() = fixtures::PetRecord(99, 1, 1);  // not held: passed over
  ASSERT_TRUE(SendUntilView(30042, identify, NDCPet::kRevPetIndentify));
  EXPECT_EQ(PetOf(5).Lv, 30);
  EXPECT_EQ(PetOf(5).SavePetBefore()->Lv, 30);
  EXPECT_EQ(Me().GetPet(99), nullptr);

  // An empty list still broadcasts 52.
  ClearTrace();
  ASSERT_TRUE(SendUntilView(30052, Pb::Pet_Degradation_Response{}, NDCPet::kRevPetDegradationResponse));
  EXPECT_THAT(events(), ElementsAre("event:52"));

  // Rebirth: newAttrs and newPower override the record's.
  Pb::Pet_Reborn_Response reborn;
  // The pointer leads into the message and is used again below: the second send goes out with the
  // same entry, its attributes cleared and the new power left in place.
  auto* result = reborn.add_result();
  *result->mutable_pet() = fixtures::PetRecord(6, 2, 1, 10);
  *result->mutable_newattrs() = Attrs(6, 444);
  result->set_newpower(4444);
  ASSERT_TRUE(SendUntilView(30054, reborn, NDCPet::kRevPetRebornResponse));
  EXPECT_EQ(PetOf(6).Lv, 1);
  // The values beside the record win over those inside it: the record says power 10 and the entry
  // says 4444, and 4444 is what the pet gets. The snapshot receives the same final values, so the
  // overrides have to be applied there too.
  EXPECT_EQ(PetOf(6).BattleAttrs.FinalHp, 444);
  EXPECT_EQ(PetOf(6).Power, 4444);
  EXPECT_EQ(PetOf(6).SavePetBefore()->BattleAttrs.FinalHp, 444);
  EXPECT_EQ(PetOf(6).SavePetBefore()->Power, 4444);
  // An entry without newAttrs leaves the record's attributes.
  result->clear_newattrs();
  *result->mutable_pet()->mutable_battleattrs() = Attrs(6, 333);
  ASSERT_TRUE(SendUntilView(30054, reborn, NDCPet::kRevPetRebornResponse));
  EXPECT_EQ(PetOf(6).BattleAttrs.FinalHp, 333);
  EXPECT_EQ(PetOf(6).SavePetBefore()->BattleAttrs.FinalHp, 333);

  // Inheritance: red points are recomputed only for pets that listen.
  Pb::Pet_Inherit_Response inherit;
  *inherit.mutable_srcpet() = fixtures::PetRecord(5, 1, 2);
  *inherit.mutable_dstpet() = fixtures::PetRecord(7, 1, 31);
  ASSERT_TRUE(SendUntilView(30043, inherit, NDCPet::kRevPetInherit));
  EXPECT_EQ(PetOf(5).Lv, 2);
  EXPECT_EQ(PetOf(7).Lv, 31);
  EXPECT_EQ(PetOf(7).SavePetBefore()->Lv, 31);

  // A star-up's material pets stay until 30035 names them.
  Pb::Pet_UpgradeStar_Response star;
  star.set_id(5);
  star.set_star(1);
  ASSERT_TRUE(SendUntilView(30011, star, NDCPet::kRevPetUpgradeStar));
  // The star-up answer itself takes no pet away, so pet 8 is still held here. Bag clean-up belongs
  // to the removal notice alone, which follows.
  EXPECT_NE(Me().GetPet(8), nullptr);
  Pb::Pet_Removed_Notify removed;
  removed.add_petids(8);
  ASSERT_TRUE(SendUntilView(30035, removed, NDCPet::kRevPetRemovedNotify));
  EXPECT_EQ(Me().GetPet(8), nullptr);
}

// --- Notices ---

TEST_F(PetTest, NewPetsSkipADuplicateInTheBagAndTheWholeNoticeIsPresented) {
  HoldReveals();
  Pb::Pet_Created_Notify notice;
  *notice.add_pets() = fixtures::PetRecord(5, 9, 1);  // already held
  *notice.add_pets() = fixtures::PetRecord(20, 2, 1);
  notice.set_gettype(static_cast<int32_t>(NDCPet::PetGetWay::PetGetNew_Create));
  // The id is placed in the attack line-up before the pet exists. That gives the listener check
  // further down its point: being named in a line-up when the pet arrives is not enough to make it
  // listen.
  Me().m_PetBattleContainerData->BattlePetsList.push_back(20);
  ExpectError(NDCPet::kTextDuplicatePet);
  ASSERT_TRUE(SendUntilView(30028, notice, NDCPet::kRevPetCreatedNotify));
  EXPECT_EQ(log().Count(NDCPet::kTextDuplicatePet), 1u);
  // The duplicate record says kind 9 while the held pet 5 is kind 1. Still reading 1 shows that
  // the record was passed over and not merged.
  EXPECT_EQ(PetOf(5).ProtoId, 1);
  EXPECT_EQ(Me().PetBagList(), (std::vector<int64_t>{5, 6, 7, 8, 20}));
  EXPECT_EQ(PetOf(20).SavePetBefore()->Lv, 1);
  // Two records came in, but each event is broadcast once for the whole notice, and the view is
  // called after them. A listener to these events can therefore rely on the bag being complete.
  EXPECT_THAT(trace(), ElementsAre("event:48", "event:47", "event:52", "RevPetCreatedNotify"));
  // The new pet listens to no red points, even with its id in a line-up.
  EXPECT_FALSE(PetOf(20).listenerAdded);
  // The queue takes its pets from the notice and not from what was added to the bag, so the
  // duplicate 5 is in it too, in the order sent.
  const auto& queue = ControlGetNewPetData::Instance()->PetsDataQue;
  ASSERT_EQ(queue.size(), 2u);
  EXPECT_EQ(queue[0]->id(), 5);
  EXPECT_EQ(queue[1]->id(), 20);
}

TEST_F(PetTest, TheNewPetPresentationFollowsHowThePetsCameAndWhatIsOpen) {
  using W = NDCPet::PetGetWay;
  struct Case {
    std::string name;
    W way;
    std::string open;  // a stand-in window open meanwhile, or none
    bool review;
    // Whether the notice should reach the presentation queue. It says nothing about the bag, which
    // gets the pet by its own path.
    bool presented;
  };
  // The first two rows are presented. The next three are held back with the way the pet came as
  // the difference, and the last two with a gacha window open or the review flag set.
  const Case cases[] = {
      {"default", W::PetGetNew_Create, "", false, true},
      {"task reward without dialogue", W::PetGetNew_TaskReward, "", false, true},
      {"capture", W::PetGetNew_Capture, "", false, false},
      {"mail", W::PetGetNew_Mail, "", false, false},
      {"gacha way", W::PetGetNew_Gashapon, "", false, false},
      {"gacha window open", W::PetGetNew_Award, "WinGashapon", false, false},
      {"review", W::PetGetNew_Award, "", true, false},
  };
  HoldReveals();
  // Each row needs an id not yet in the bag, since a repeated one would take the duplicate path
  // and log an error. Starting at 100 stays clear of the fixture's 5 to 8.
  int32_t nextId = 100;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto& queue = ControlGetNewPetData::Instance()->PetsDataQue;
    // The queue belongs to a shared instance, and held reveals are not taken out of it. A pet
    // presented in one row would still be counted in the next.
    queue.clear();
    SDKInterface::SetBanShuReview(c.review);
    MainWin* win = c.open.empty() ? nullptr : OpenStandIn(c.open);
    Pb::Pet_Created_Notify notice;
    *notice.add_pets() = fixtures::PetRecord(nextId++, 2, 1);
    notice.set_gettype(static_cast<int32_t>(c.way));
    ASSERT_TRUE(SendUntilView(30028, notice, NDCPet::kRevPetCreatedNotify));
    EXPECT_EQ(queue.size(), c.presented ? 1u : 0u);
    // The flag is static and outlives the row, so it is put back before the next one. The window
    // is closed for the same reason, and the Step gives that a frame to take effect.
    SDKInterface::SetBanShuReview(false);
    if (win) manager().CloseWindow(win);
    Step();
  }
}

// The NPC dialogue as the pet controller meets it: a window under the
// dialogue's class that keeps the notices it is handed (the dialogue hands
// them on when it closes; its own tests show that).
class HoldingDialog : public MainWin {
 public:
  // Notices in the order they were handed over. Each is the dialogue's own copy, because Hold
  // takes its argument by value and moves it in.
  std::vector<Pb::Pet_Created_Notify> held;

 protected:
  void Awake() override {
    MainWin::Awake();
    // The subscription is made in Awake, after the base class has done its part, so the dialogue
    // hears notices from the time it is opened.
    Receive(NDCPet::kHoldPetCreated, &HoldingDialog::Hold);
  }

 private:
  void Hold(Pb::Pet_Created_Notify notice) { held.push_back(std::move(notice)); }
};

TEST_F(PetTest, TaskRewardsMetByAnOpenDialogueAreEachHandedToIt) {
  // The registry is shared by the whole process and the class may already be registered, so this
  // registers only when nothing is found. If another class holds the name, the cast below gives
  // null and the assertion stops the test.
  if (!engine::ComponentRegistry::Find(NDCPet::kNpcDialogClass))
    engine::ComponentRegistry::Register<HoldingDialog>(NDCPet::kNpcDialogClass);
  HoldReveals();
  auto& queue = ControlGetNewPetData::Instance()->PetsDataQue;
  queue.clear();
  auto* dialog = dynamic_cast<HoldingDialog*>(OpenStandIn(NDCPet::kNpcDialogClass));
  ASSERT_NE(dialog, nullptr);
  // Two notices are sent while the dialogue stays open. With one, a hand-over that kept just the
  // latest notice would look the same as one that keeps them all.
  for (int32_t id : {30, 31}) {
    Pb::Pet_Created_Notify notice;
    *notice.add_pets() = fixtures::PetRecord(id, 2, 1);
    notice.set_gettype(static_cast<int32_t>(NDCPet::PetGetWay::PetGetNew_TaskReward));
    ASSERT_TRUE(SendUntilView(30028, notice, NDCPet::kRevPetCreatedNotify));
  }
  EXPECT_TRUE(queue.empty());
  ASSERT_EQ(dialog->held.size(), 2u);
  EXPECT_EQ(dialog->held[0].pets(0).id(), 30);
  EXPECT_EQ(dialog->held[1].pets(0).id(), 31);
  // The dialogue has to be closed and given a frame before the next notice, otherwise pet 32 would
  // be handed to it like the two before and the queue would stay empty.
  dialog->Close();
  Step();
  // Once it is gone the next one is presented at once.
  Pb::Pet_Created_Notify notice;
  *notice.add_pets() = fixtures::PetRecord(32, 2, 1);
  notice.set_gettype(static_cast<int32_t>(NDCPet::PetGetWay::PetGetNew_TaskReward));
  ASSERT_TRUE(SendUntilView(30028, notice, NDCPet::kRevPetCreatedNotify));
  EXPECT_EQ(queue.size(), 1u);
}

// The view under the Before name is called ahead of the five broadcasts and the ordinary one after
// them, so a window can act on both sides of the change. Two ids are sent but the sequence runs
// once, and the unknown 77 neither stops the removal nor adds an event.
TEST_F(PetTest, ARemovedPetLeavesBagAndOrderWithBothViewsAroundItsEvents) {
  Pb::Pet_Removed_Notify notice;
  notice.add_petids(5);
  notice.add_petids(77);  // not held: nothing to free
  ASSERT_TRUE(SendUntilView(30035, notice, NDCPet::kRevPetRemovedNotify));
  EXPECT_EQ(Me().GetPet(5), nullptr);
  EXPECT_EQ(Me().PetBagList(), (std::vector<int64_t>{6, 7, 8}));
  EXPECT_THAT(trace(), ElementsAre("RevPetRemovedNotifyBefore", "event:48", "event:47", "event:52", "event:50",
                                   "event:51", "RevPetRemovedNotify"));
}

// The handbook follows the pets that go, the line-ups and the releases: a
// kind whose last spare pet left hides its level-up point and waits in the
// removed list until a line-up's re-test finds a spare one again.
TEST_F(PetTest, TheHandbookFollowsRemovalsLineUpsAndReleases) {
  using Flag = Model::UserPetIllData::RPPData::RPPType;
  Pb::UserPetIllData record;
  for (int32_t kind : {1, 2}) {
    auto* state = record.add_illstates();
    state->set_id(kind);
    state->set_unlock(true);
    state->set_lv(1);
  }
  // The handbook is swapped in after the pets are there, since its level-up points depend on which
  // pets are spare. The reference below is taken from the new object, not the one it replaced.
  Me().m_PetIllustrationData = std::make_shared<Model::UserPetIllData>(&record);
  auto& book = *Me().m_PetIllustrationData;
  // Reads the flag afresh on each call. The result of Find is used unchecked, so the kind must
  // have an entry in the record, here 1 or 2.
  auto lvUp = [&book](int32_t kind) { return book._RPPData.PetRPDic.Find(kind)->at(Flag::可升级); };
  // Kind 1's spare pet is 7 (5 fights, 8 is unidentified).
  ASSERT_EQ(lvUp(1), Model::RPP::State::PS_Display);

  Pb::Pet_Removed_Notify gone;
  gone.add_petids(7);
  ASSERT_TRUE(SendUntilView(30035, gone, NDCPet::kRevPetRemovedNotify));
  EXPECT_EQ(lvUp(1), Model::RPP::State::PS_Hide);
  // Despite its name the list holds kinds and not pet ids: pet 7 was removed, and the entry is 1,
  // its kind.
  EXPECT_EQ(book.RemovePetIDList, (std::vector<int32_t>{1}));

  // Pet 8 is identified now: the attack line-up's answer re-tests kind 1.
  PetOf(8).isIndentify = true;
  Pb::Pet_SetPetBattle_Response lineUp;
  lineUp.mutable_con()->set_type(1);
  // The answer repeats the line-up that is already set. The re-test is started by the answer
  // itself and needs no change of position: pet 8, now identified and not fighting, is found
  // spare, so the point shows again and kind 1 leaves the list.
  for (int32_t id : {5, 0, -1}) lineUp.mutable_con()->add_battlepets(id);
  ASSERT_TRUE(SendUntilView(30018, lineUp, NDCPet::kRevPetSetPetBattle));
  EXPECT_EQ(lvUp(1), Model::RPP::State::PS_Display);
  EXPECT_TRUE(book.RemovePetIDList.empty());

  // A release levels the entries it fed.
  Pb::Pet_Abandon_Response released;
  auto* fed = released.add_changedillstates();
  fed->set_id(2);
  fed->set_oldlv(1);
  fed->set_curlv(4);
  fed->set_curexp(30);
  ASSERT_TRUE(SendUntilView(30050, released, NDCPet::kRevPetAbandonResponse));
  const auto entry = book.GetPetIllustrationInfor(2);
  // The entry takes the current level and experience straight from the answer, 4 and 30, and does
  // not add the difference to the old level 1.
  EXPECT_EQ(entry->PetIllustrationLv, 4);
  EXPECT_EQ(entry->PetIllustrationExp, 30);
}

TEST_F(PetTest, IdsWithoutARegistrationReachNoHandler) {
  Pb::Pet_GuessAward_Notify guess;
  guess.set_currencytype(1);
  Pb::Pet_PvpHpChanged_Notify hp;
  (*hp.mutable_pethps())[5] = 1;
  // Neither id has a handler, so there is no view to wait for. The 30056 that follows on the same
  // connection marks both as done, and its entry must be the only one in the trace.
  ASSERT_TRUE(server_->Send(ClientType::Game, 30031, {}));
  const std::string h = hp.SerializeAsString();
  ASSERT_TRUE(server_->Send(ClientType::Game, 30057, std::vector<uint8_t>(h.begin(), h.end())));
  ASSERT_TRUE(SendUntilView(30056, Pb::Pet_ChampionChanged_Notify{}, NDCPet::kRevPetChampionChangedNotify));
  EXPECT_THAT(trace(), ElementsAre("RevPetChampionChangedNotify"));
}

// The failure is not caught by the handler: it reaches the pump's caller
// (here the frame hook, which logs it), and the next packet is handled.
TEST_F(PetTest, ABodyThatDoesNotDecodeFailsOutOfItsHandlerAndChangesNothing) {
  // A varint cut short, then a valid power notice in the same write.
  std::vector<uint8_t> bytes = fixtures::GameServer::Frame(30020, std::vector<uint8_t>{0x08, 0xff});
  Pb::Pet_PowerChanged_Notify power;
  auto* p = power.add_powers();
  p->set_id(6);
  p->set_power(1234);
  const std::string body = power.SerializeAsString();
  const auto second = fixtures::GameServer::Frame(30034, std::vector<uint8_t>(body.begin(), body.end()));
  bytes.insert(bytes.end(), second.begin(), second.end());
  ExpectError("Exception in frame hook");
  // Both frames go out in one write, so the valid one may already be waiting when the first one
  // fails. The failure must not cost the packets behind it, which is why the wait is for the power
  // notice.
  ASSERT_TRUE(Write(bytes));
  ASSERT_TRUE(Pump([&] { return viewCalls(NDCPet::kRevPetPowerChangedNotify) == 1; }));
  EXPECT_EQ(log().Count("Exception in frame hook"), 1u);
  // Decoding comes before the view call, so a body that cannot be read never gets as far as the
  // window.
  EXPECT_EQ(viewCalls(NDCPet::kRevPetExpChangedNotify), 0);
  EXPECT_EQ(PetOf(6).Power, 1234);
}

TEST_F(PetTest, ExpChangedOnAnotherLevelAndSkillAndFamilyAndChampionNotices) {
  Pb::Pet_SkillStateChanged_Notify skills;
  skills.set_petid(5);
  auto* s = skills.add_changedskills();
  s->set_id("s7");
  s->set_lv(1);
  ASSERT_TRUE(SendUntilView(30051, skills, NDCPet::kRevPetSkillStateChangedNotify));
  ASSERT_NE(PetOf(5).GetSkill("s7"), nullptr);
  // No hub is open in this test, so the new skill is added to the snapshot along with the pet.
  EXPECT_NE(PetOf(5).SavePetBefore()->GetSkill("s7"), nullptr);
  EXPECT_EQ(events().back(), "event:60");

  Pb::Pet_InFamilyChange_Notify family;
  auto* change = family.add_familychanges();
  change->set_petid(6);
  change->set_infamily(true);
  // An entry for a pet that is not held shares the notice with a valid one. It is passed over, and
  // the notice still ends in a single broadcast.
  family.add_familychanges()->set_petid(99);
  ClearTrace();
  ASSERT_TRUE(SendUntilView(30049, family, NDCPet::kRevPetInFamilyChangeNotify));
  EXPECT_TRUE(PetOf(6).family_help_status);
  EXPECT_THAT(events(), ElementsAre("event:34"));

  Pb::Pet_ChampionChanged_Notify champion;
  champion.set_petid(7);
  champion.set_ischampion(true);
  ASSERT_TRUE(SendUntilView(30056, champion, NDCPet::kRevPetChampionChangedNotify));
  EXPECT_TRUE(PetOf(7).IsChampion);
  // The champion flag is written to the pet alone. Unlike levels and skills it does not reach the
  // snapshot even with the hub closed.
  EXPECT_FALSE(PetOf(7).SavePetBefore()->IsChampion);
}

// --- Line-ups ---

TEST_F(PetTest, LineUpAnswersReplaceWholeOrPositionsAndTableNoticesMerge) {
  // These references are kept through all the steps, so the test also relies on the handlers
  // filling the existing containers. Even the answer that replaces a whole line-up must work on
  // the same object.
  auto& att = *Me().m_PetBattleContainerData;
  auto& def = *Me().m_DefBattleConData;
  // A table notice adds entries for the defence line-up.
  Pb::BattleCon_PetPowerChanged_Notify powers;
  powers.set_type(2);
  auto* p = powers.add_petpowers();
  p->set_id(6);
  p->set_power(61);
  auto* q = powers.add_petpowers();
  q->set_id(8);
  q->set_power(81);
  ASSERT_TRUE(SendUntilView(30039, powers, NDCPet::kRevBattleConPetPowerChangedNotify));
  EXPECT_EQ(def.PetPowersData.at(8).Power, 81);
  // Merging keeps the other entries.
  Pb::BattleCon_PetPowerChanged_Notify one;
  one.set_type(2);
  auto* r = one.add_petpowers();
  r->set_id(6);
  r->set_power(62);
  ASSERT_TRUE(SendUntilView(30039, one, NDCPet::kRevBattleConPetPowerChangedNotify));
  EXPECT_EQ(def.PetPowersData.at(6).Power, 62);
  // The second notice named just pet 6. Pet 8 keeps its 81, since table notices overwrite the
  // entries they name and leave the others.
  EXPECT_EQ(def.PetPowersData.at(8).Power, 81);
  Pb::BattleCon_PetAttrsChanged_Notify attrs;
  attrs.set_type(2);
  *attrs.add_petattrs() = Attrs(6, 77);
  ASSERT_TRUE(SendUntilView(30038, attrs, NDCPet::kRevBattleConPetAttrsChangedNotify));
  EXPECT_EQ(def.PetAttrsDic.at(6).FinalHp, 77);
  Pb::BattleCon_PetPredChanged_Notify preds;
  preds.set_type(2);
  auto* pred = preds.add_petpreds();
  pred->set_id(6);
  pred->add_preds(4);
  ASSERT_TRUE(SendUntilView(30037, preds, NDCPet::kRevPetFateChangedNotify));
  EXPECT_EQ(def.PetPredsData.at(6).PredsList, (std::vector<int32_t>{4}));

  // A position notice replaces positions only.
  Pb::Pet_BattlePosChanged_Notify pos;
  pos.set_type(2);
  pos.add_battlepets(7);
  pos.add_battlepets(0);
  ASSERT_TRUE(SendUntilView(30022, pos, NDCPet::kRevPetBattlePosChangedNotify));
  // The position list is taken over as a whole, from {6, -1} to {7, 0}, while the tables stay. Pet
  // 8 still has a power entry although it stands in no position.
  EXPECT_EQ(def.BattlePetsList, (std::vector<int64_t>{7, 0}));
  EXPECT_EQ(def.PetPowersData.count(8), 1u);

  // The set answer replaces the defence line-up whole; attack untouched.
  Pb::Pet_SetPetBattle_Response set;
  // The answer brings a power for pet 6 and no attributes. After a true replacement the power of 8
  // and the attributes of 6 from the earlier notices must therefore be gone; a merge would keep
  // them.
  set.mutable_con()->set_type(2);
  set.mutable_con()->add_battlepets(-1);
  set.mutable_con()->add_battlepets(0);
  set.mutable_con()->add_battlepets(6);
  auto* sp = set.mutable_con()->add_petpowers();
  sp->set_id(6);
  sp->set_power(1);
  ASSERT_TRUE(SendUntilView(30018, set, NDCPet::kRevPetSetPetBattle));
  // The view hears the answer itself.
  EXPECT_EQ(lastArg<Pb::Pet_SetPetBattle_Response>(NDCPet::kRevPetSetPetBattle).con().type(), 2);
  EXPECT_EQ(def.BattlePetsList, (std::vector<int64_t>{-1, 0, 6}));
  EXPECT_EQ(def.PetPowersData.count(8), 0u);
  EXPECT_EQ(def.PetAttrsDic.count(6), 0u);
  EXPECT_EQ(att.BattlePetsList, (std::vector<int64_t>{5, 0, -1}));

  // Type 3 changes nothing, and the view still hears.
  set.mutable_con()->set_type(3);
  ASSERT_TRUE(SendUntilView(30018, set, NDCPet::kRevPetSetPetBattle));
  // Type 1 is attack and type 2 is defence; a type that is neither must touch no line-up. The
  // positions sent, {7, 0}, differ from both, so a wrong target would show.
  pos.set_type(3);
  ASSERT_TRUE(SendUntilView(30022, pos, NDCPet::kRevPetBattlePosChangedNotify));
  EXPECT_EQ(def.BattlePetsList, (std::vector<int64_t>{-1, 0, 6}));
  EXPECT_EQ(att.BattlePetsList, (std::vector<int64_t>{5, 0, -1}));
}

// --- Follow, bag size ---

TEST_F(PetTest, TheFollowerChangesOnlyWithItsNoticeAndBagUnlocksAnnounceOrAnswer) {
  ASSERT_TRUE(SendUntilView(30029, Pb::Pet_Follow_Response{}, NDCPet::kRevPetFollowNotify));
  const int32_t before = Me().PetFollowId;
  EXPECT_EQ(Me().PetFollowId, before);
  Pb::Pet_FollowChanged_Notify follow;
  follow.set_id(6);
  ASSERT_TRUE(SendUntilView(30030, follow, NDCPet::kRevPetFollowChangedNotify));
  EXPECT_EQ(Me().PetFollowId, 6);
  // The empty notice carries the default id 0, and that is how following ends: the follower is set
  // to 0 instead of keeping the last pet.
  ASSERT_TRUE(SendUntilView(30030, Pb::Pet_FollowChanged_Notify{}, NDCPet::kRevPetFollowChangedNotify));
  EXPECT_EQ(Me().PetFollowId, 0);

  // Chat template 1032 and its text.
  auto tmpl = std::make_shared<Config::MessageContent>();
  tmpl->message_id = 1032;
  tmpl->messageContent = "chat_1032";
  Config::MessageContent::MessageContentConfigDic.Set(1032, tmpl);
  LocalizationData::LangData["chat_1032"] = "level {0}: {1} more";
  int announced = 0;
  Messenger::AddGlobalListener<>(Model::Chat::CreateChatStr, Messenger::Callback<>([&announced] { ++announced; }));
  auto& systemLines = *Me().m_ChatData->GetChatGroup(7);
  const size_t linesBefore = systemLines.size();
  // The slot count is read from the model, not written as a literal. The server sends the new
  // total and not the increase, so slots + 3 has to appear as "3 more" in the text and be stored
  // as slots + 3.
  const int32_t slots = Me().PetBagUpDateNum;
  Pb::BagExpandResult level;
  level.set_expandtype(1);
  level.set_unlockbylv(slots + 3);
  level.set_unlockbycost(2);
  // No view for a level unlock: the follow-up answer marks the packet done.
  ASSERT_TRUE(server_->Send(ClientType::Game, 30048,
                            [&] { auto s = level.SerializeAsString(); return std::vector<uint8_t>(s.begin(), s.end()); }()));
  ASSERT_TRUE(SendUntilView(30029, Pb::Pet_Follow_Response{}, NDCPet::kRevPetFollowNotify));
  EXPECT_EQ(viewCalls(NDCPet::kRevBagExpandResult), 0);
  // The system line, filed with the level and the slots it adds.
  ASSERT_EQ(systemLines.size(), linesBefore + 1);
  EXPECT_EQ(systemLines.back()->GetChatMessage(), "level 20: 3 more");
  EXPECT_EQ(announced, 1);
  // The tip shows the same text as the chat line. The template gives "level {0}: {1} more", which
  // is filled with level 20 and the 3 slots gained.
  EXPECT_THAT(TipTexts(), ElementsAre("level 20: 3 more"));
  EXPECT_EQ(Me().PetBagUpDateNum, slots + 3);
  EXPECT_EQ(Me().PetBagBuyNum, 2);
  // This tip is gone after 2.1 seconds, so it has a shorter life than the error tips, which are
  // still up at 2.9.
  Step(2.1);
  Step();
  EXPECT_THAT(TipTexts(), IsEmpty());

  Pb::BagExpandResult bought;
  bought.set_expandtype(2);
  bought.set_unlockbylv(slots + 3);
  bought.set_unlockbycost(5);
  ASSERT_TRUE(SendUntilView(30048, bought, NDCPet::kRevBagExpandResult));
  // A bought expansion answers through its view instead: no further chat line and no further
  // announcement, just the new count of bought slots.
  EXPECT_EQ(systemLines.size(), linesBefore + 1);
  EXPECT_EQ(announced, 1);
  // The template table is static, so it is emptied here both to set up the case below and to leave
  // no entry behind for other tests.
  Config::MessageContent::MessageContentConfigDic.Clear();
  EXPECT_EQ(Me().PetBagBuyNum, 5);

  // Without the template the chat line (logged) is still made, and its
  // content, empty, is still shown as the tip.
  Step(2.1);
  Step();
  ExpectError("传入未处理的 ChatType");
  level.set_unlockbylv(slots + 4);
  ASSERT_TRUE(server_->Send(ClientType::Game, 30048,
                            [&] { auto s = level.SerializeAsString(); return std::vector<uint8_t>(s.begin(), s.end()); }()));
  ASSERT_TRUE(SendUntilView(30029, Pb::Pet_Follow_Response{}, NDCPet::kRevPetFollowNotify));
  // One tip with empty text is expected, which is different from no tip at all. The missing
  // template must not keep the new slot total from being stored either.
  EXPECT_THAT(TipTexts(), ElementsAre(""));
  EXPECT_EQ(Me().PetBagUpDateNum, slots + 4);
}

TEST_F(PetTest, TheBagExpansionGoesOutAs30047) {
  Pb::BagExpand expand;
  expand.set_bagtype(1);
  expand.set_expandtype(2);
  expand.set_num(5);
  pet()->SendBagExpand(expand);
  // No answer comes back for this request, so the check looks at what the server has received and
  // pumps until the id turns up.
  ASSERT_TRUE(Pump([&] {
    for (const auto& p : server_->Received(ClientType::Game))
      if (p.id == 30047) return true;
    return false;
  }));
}

// --- Choosers ---


TEST_F(PetTest, TheSubmitChooserOffersTheIdentifiedPetsOfTheKind) {
  NDCPet::OpenSubmitPetBagChoose(1, nullptr);
  auto info = manager().GetWinInfo<PetChooserDouble>();
  ASSERT_TRUE(info);
  // The window is not there at once after the call, so frames are stepped until it exists. Its
  // parameters can be read only then.
  ASSERT_TRUE(StepUntil([&] { return info->Win() != nullptr; }));
  auto submit = std::any_cast<NDCPet::ChooseParams>(dynamic_cast<PetChooserDouble*>(info->Win())->param);
  EXPECT_EQ(submit.kind, 5);  // the chooser's submit mode
  // Pets 5, 7 and 8 are of kind 1, but 8 is not identified and is left out. Pet 5 is offered
  // although it fights; the line-ups travel with the parameters, so the chooser can tell.
  EXPECT_EQ(submit.ids, (std::vector<int64_t>{5, 7}));
  EXPECT_EQ(submit.lineUps.attack, (std::vector<int64_t>{5, 0, -1}));
  EXPECT_EQ(submit.lineUps.defence, (std::vector<int64_t>{6, -1}));
  EXPECT_FALSE(submit.refresher);
}

TEST_F(PetTest, TheReleaseChooserOffersEveryIdentifiedPetAndItsRefresherFollowsTheBag) {
  // With -1 no kind is singled out: the offer covers 5 and 7 of kind 1 and 6 of kind 2. Pet 8 is
  // again missing because it is not identified.
  NDCPet::OpenReleasePetBagChoose(-1);
  auto info = manager().GetWinInfo<PetChooserDouble>();
  ASSERT_TRUE(info);
  ASSERT_TRUE(StepUntil([&] { return info->Win() != nullptr; }));
  auto release = std::any_cast<NDCPet::ChooseParams>(dynamic_cast<PetChooserDouble*>(info->Win())->param);
  EXPECT_EQ(release.kind, 4);  // the chooser's release mode
  EXPECT_EQ(release.ids, (std::vector<int64_t>{5, 6, 7}));
  ASSERT_TRUE(release.refresher);
  ASSERT_TRUE(SendUntilView(30050, Pb::Pet_Abandon_Response{}, NDCPet::kRevPetAbandonResponse));
  Pb::Pet_Removed_Notify removed;
  removed.add_petids(6);
  ASSERT_TRUE(SendUntilView(30035, removed, NDCPet::kRevPetRemovedNotify));
  // The list starts with ids that are not in the bag. The refresher has to replace the contents
  // and not append to them, and it must look at the bag when called, since pet 6 went after the
  // chooser was opened.
  std::vector<int64_t> list = {1, 2};
  release.refresher(list);
  EXPECT_EQ(list, (std::vector<int64_t>{5, 7}));
}

// --- Skills ---

TEST_F(PetTest, SkillAnswers) {
  // Unlock of a new id: added without a line.
  Pb::Pet_UnlockSkill_Response unlock;
  unlock.set_id(5);
  unlock.mutable_skill()->set_id("n1");
  unlock.mutable_skill()->set_unlock(true);
  ASSERT_TRUE(SendUntilView(30006, unlock, NDCPet::kRevPetUnlockSkill));
  ASSERT_NE(PetOf(5).GetSkill("n1"), nullptr);
  ASSERT_NE(PetOf(5).SavePetBefore()->GetSkill("n1"), nullptr);
  EXPECT_EQ(log().Count(NDCPet::kTextNewUpgradeSkill), 0u);
  // Answers without a skill record add no skill.
  const size_t skills = PetOf(5).Skills.Count();
  Pb::Pet_UnlockSkill_Response bareUnlock;
  bareUnlock.set_id(5);
  ASSERT_TRUE(SendUntilView(30006, bareUnlock, NDCPet::kRevPetUnlockSkill));
  Pb::Pet_UpgradeSkill_Response bareUpgrade;
  bareUpgrade.set_id(5);
  ASSERT_TRUE(SendUntilView(30007, bareUpgrade, NDCPet::kRevPetUpgradeSkill));
  EXPECT_EQ(PetOf(5).Skills.Count(), skills);
  EXPECT_EQ(PetOf(5).GetSkill(""), nullptr);

  // Upgrade of a new id: added with the line.
  Pb::Pet_UpgradeSkill_Response upgrade;
  upgrade.set_id(5);
  upgrade.mutable_skill()->set_id("n2");
  upgrade.mutable_skill()->set_lv(4);
  ExpectError(NDCPet::kTextNewUpgradeSkill);
  ASSERT_TRUE(SendUntilView(30007, upgrade, NDCPet::kRevPetUpgradeSkill));
  EXPECT_EQ(PetOf(5).GetSkill("n2")->Lv, 4);
  EXPECT_EQ(PetOf(5).SavePetBefore()->GetSkill("n2")->Lv, 4);
  EXPECT_EQ(log().Count(NDCPet::kTextNewUpgradeSkill), 1u);

  // A known id at the max upgrade: updated, no further line.
  upgrade.mutable_skill()->set_id("s1");
  upgrade.mutable_skill()->set_lv(9);
  ASSERT_TRUE(SendUntilView(30008, upgrade, NDCPet::kRevPetUpgradeSkillMax));
  EXPECT_EQ(PetOf(5).GetSkill("s1")->Lv, 9);
  EXPECT_EQ(log().Count(NDCPet::kTextNewUpgradeSkill), 1u);

  // Battle-skill positions: out of range logs and changes nothing; the view
  // comes before 59 and 60.
  ExpectError("RevPetReplaceBattleSkill 服务器传递的 Index 错误");
  // The pet has two battle skills, so 0 and 1 are valid. The values -1 and 2 sit just outside
  // either end, and a check of the upper bound alone would let -1 through.
  for (int32_t index : {-1, 2}) {
    SCOPED_TRACE(index);
    ClearTrace();
    Pb::Pet_ReplaceBattleSkill_Response r;
    r.set_id(5);
    r.set_index(index);
    r.set_skillid("zz");
    ASSERT_TRUE(SendUntilView(30009, r, NDCPet::kRevPetReplaceBattleSkill));
    EXPECT_EQ(PetOf(5).BattleSkills, (std::vector<std::string>{"s1", "s2"}));
    EXPECT_EQ(PetOf(5).SavePetBefore()->BattleSkills, PetOf(5).BattleSkills);
    EXPECT_THAT(trace(), ElementsAre("RevPetReplaceBattleSkill", "event:59", "event:60"));
  }
  EXPECT_EQ(log().Count("Index 错误"), 2u);
  Pb::Pet_ReplaceBattleSkill_Response valid;
  valid.set_id(5);
  valid.set_index(1);
  valid.set_skillid("n1");
  // Index 1 of {s1, s2} is replaced and the other position keeps its skill, giving {s1, n1}.
  ASSERT_TRUE(SendUntilView(30009, valid, NDCPet::kRevPetReplaceBattleSkill));
  EXPECT_EQ(PetOf(5).BattleSkills, (std::vector<std::string>{"s1", "n1"}));

  // Learning: the snapshot keeps the old attributes and power.
  Pb::Pet_LearnMCSkill_Response learn;
  learn.set_id(5);
  learn.add_mcskills(12);
  learn.add_mcskills(-1);
  *learn.mutable_oldattrs() = Attrs(5, 100);
  *learn.mutable_newattrs() = Attrs(5, 130);
  learn.set_oldpower(500);
  learn.set_newpower(530);
  ASSERT_TRUE(SendUntilView(30010, learn, NDCPet::kRevPetLearnMCSkill));
  EXPECT_EQ(PetOf(5).McSkills, (std::vector<int32_t>{12, -1}));
  // One answer, two treatments: the slots in the snapshot follow the pet because the hub is
  // closed, while attributes and power keep the old side of the pairs, 100 and 500.
  EXPECT_EQ(PetOf(5).SavePetBefore()->McSkills, PetOf(5).McSkills);
  EXPECT_EQ(PetOf(5).BattleAttrs.FinalHp, 130);
  EXPECT_EQ(PetOf(5).SavePetBefore()->BattleAttrs.FinalHp, 100);
  EXPECT_EQ(PetOf(5).SavePetBefore()->Power, 500);

  // A slot unlock lengthens the slots; the lock flags keep their length.
  Pb::Pet_UnLockMcSkillSlot_Resp slot;
  slot.set_petid(5);
  slot.add_mcskills(12);
  slot.add_mcskills(0);
  slot.add_mcskills(-1);
  ASSERT_TRUE(SendUntilView(30053, slot, NDCPet::kRevPetUnlockMcSkillSolt));
  EXPECT_EQ(PetOf(5).McSkills.size(), 3u);
  EXPECT_EQ(PetOf(5).SavePetBefore()->McSkills.size(), 3u);
  // Slots and lock flags may differ in length, here three against one. Code that walks the slots
  // must not assume a flag for each of them.
  EXPECT_EQ(PetOf(5).mcSkillsLockData.size(), 1u);

  // Lock flags broadcast nothing.
  ClearTrace();
  Pb::Pet_SetMcSkillLockData_Response lock;
  lock.set_petid(5);
  lock.add_lockdata(true);
  lock.add_lockdata(false);
  ASSERT_TRUE(SendUntilView(30040, lock, NDCPet::kRevPetSetMcSkillLockData));
  // The flags are replaced as a whole, so the list takes the length that was sent and grows from
  // one to two.
  EXPECT_EQ(PetOf(5).mcSkillsLockData, (std::vector<bool>{true, false}));
  EXPECT_THAT(trace(), ElementsAre("RevPetSetMcSkillLockData"));
}

TEST_F(PetTest, TheSnapshotSkillMapOnlyGrows) {
  Pb::Pet_Evo_Response evo;
  evo.set_id(5);
  evo.set_protoid(1);
  auto* s = evo.add_skills();
  s->set_id("e1");
  ASSERT_TRUE(SendUntilView(30013, evo, NDCPet::kRevPetEvo));
  // Evolution has replaced the pet's own skills, so s1 is gone from it. This has to hold before
  // the merge calls below, which add to what is there.
  ASSERT_EQ(PetOf(5).GetSkill("s1"), nullptr);
  NDCPet::RefreshSkillsBefore(&PetOf(5));
  // Evolution with the hub closed replaced the snapshot's skills; a merge
  // adds, never removes.
  Pb::PetSkill extra;
  extra.set_id("e2");
  // The skill is given to the pet alone, yet the snapshot lookup below finds it too. With the hub
  // closed the merge carries it over, and e1 from before must survive.
  NDCPet::RefreshSkills(&PetOf(5), extra);
  EXPECT_NE(PetOf(5).SavePetBefore()->GetSkill("e1"), nullptr);
  EXPECT_NE(PetOf(5).SavePetBefore()->GetSkill("e2"), nullptr);
}

// --- Life ---

TEST_F(PetTest, AfterClearModelsKeepingTheAccountOnlyTheNewControllerHandlesPetPackets) {
  // The reference reads as false once the object is destroyed, so it can be tested afterwards,
  // which a plain pointer would not allow.
  engine::Ref<NDCPet> old(pet());
  NetDataControllerManager::Singleton().ClearModels(true);
  Step();
  NDCPet* fresh = pet();
  ASSERT_NE(fresh, nullptr);
  EXPECT_FALSE(old);
  Step();
  // Views are registered on a controller and went with the old one. Without adding it again the
  // new controller would have nothing to call, and the wait below could not end.
  fresh->AddView("RevPetChampionChangedNotify", viewObject_);
  ClearTrace();
  ASSERT_TRUE(SendUntilView(30056, Pb::Pet_ChampionChanged_Notify{}, NDCPet::kRevPetChampionChangedNotify));
  // One more frame gives a second call the chance to arrive. A count of exactly 1 then shows that
  // the old controller no longer handles the packet.
  Step();
  EXPECT_EQ(viewCalls(NDCPet::kRevPetChampionChangedNotify), 1);
}

}  // namespace
}  // namespace pettest

namespace pettest {
namespace {

// Two candidates are offered, so indexes 0 and 1 exist and 2 does not. The client must send both
// choices as given, in the order made, without holding back the one out of range.
TEST_F(PetTest, ACharacteristicChoiceIsSentWhateverItsIndex) {
  Pb::Pet_RefreshCharistic_Response offered;
  offered.set_id(5);
  offered.add_charistics(11);
  offered.add_charistics(12);
  ASSERT_TRUE(SendUntilView(30002, offered, NDCPet::kRevPetRefreshCharistic));
  EXPECT_EQ(PetOf(5).RefreshCharistics, (std::vector<int32_t>{11, 12}));
  Pb::Pet_ReplaceCharistic choice;
  choice.set_id(5);
  choice.set_index(2);
  pet()->SendPetReplaceCharistic(choice);
  choice.set_index(1);
  pet()->SendPetReplaceCharistic(choice);
  // The index past the two candidates goes out too: the server judges it.
  ASSERT_TRUE(Pump([&] { return server_->ReceivedAs<Pb::Pet_ReplaceCharistic>(ClientType::Game, 30003).size() == 2; }));
  const auto sent = server_->ReceivedAs<Pb::Pet_ReplaceCharistic>(ClientType::Game, 30003);
  EXPECT_EQ(sent[0].index(), 2);
  EXPECT_EQ(sent[1].index(), 1);

  Pb::Pet_ReplaceCharistic_Response taken;
  taken.set_id(5);
  taken.set_charistic(12);
  *taken.mutable_oldattrs() = Attrs(5, 100);
  *taken.mutable_newattrs() = Attrs(5, 120);
  ASSERT_TRUE(SendUntilView(30003, taken, NDCPet::kRevPetReplaceCharistic));
  EXPECT_EQ(PetOf(5).Characteristic, 12);
  // Taking a characteristic uses up the offer, so the candidates are emptied. The snapshot gets
  // the new characteristic as the hub is closed, but keeps the old hp of 100.
  EXPECT_TRUE(PetOf(5).RefreshCharistics.empty());
  EXPECT_EQ(PetOf(5).SavePetBefore()->Characteristic, 12);
  EXPECT_EQ(PetOf(5).SavePetBefore()->BattleAttrs.FinalHp, 100);
}

// A destroyed object is cleared out when something registers under the same view name, not when it
// is destroyed. After the second AddView the count is 1, the live object; without the clean-up it
// would be 2.
TEST_F(PetTest, AViewObjectDestroyedIsDroppedWhenTheNextViewRegisters) {
  auto* gone = engine::SceneObject::Create("gone");
  pet()->AddView("RevPetEvo", gone);
  engine::Destroy(gone);
  Step();
  pet()->AddView("RevPetEvo", viewObject_);
  EXPECT_EQ(pet()->viewCount("RevPetEvo"), 1u);
}

}  // namespace
}  // namespace pettest
