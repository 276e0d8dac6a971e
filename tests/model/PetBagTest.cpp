// The player's pet bag, its line-up questions and slot red points, the pet
// order, the material choice, the practice places, capture records, the
// ship ticket and the player's red-point defaults.
#include <gmock/gmock.h>

#include "fixtures/gameserver/PlayerRecords.h"
#include "model/Family.h"
#include "model/ModelTestSupport.h"
#include "model/MountContainer.h"
#include "model/Pet.h"
#include "model/PetBattleContainer.h"
#include "model/SubModels.h"
#include "model/UserPetPracticeData.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "tables/ConstantTables.h"
#include "engine/platform/PlayerPrefs.h"
#include "tables/ItemTables.h"
#include "tables/ZCrystalTables.h"
#include "tables/PetTables.h"
#include "ui/redpoint/RPPData.h"

namespace {

using Model::Pet;
using Model::User;
using modeltest::Wire;
using PetType = User::PetType;

// Fixture for the tests of the bag, the line-ups and the other player records. Tests that depend
// on families or evolution call LoadKinds first, then MakeMe, then Fill as often as they need a
// new record from the server.
class PetBagTest : public modeltest::ModelTest {
 protected:
  // Kinds 1 and 2 are one family (both evolve along line 10), kind 3 is
  // another.
  void LoadKinds() {
    // Each inner pair holds the evolution line and an index on it, so a shared first number makes
    // two kinds one family. Kind 4 has a pair under pet_evo2 alone, which gives GetPetEvo a case
    // without a pet_evo1 line.
    WriteTable("pet_main", R"([
      {"pet_id": 1, "pet_evo1": [[10, 1]]},
      {"pet_id": 2, "pet_evo1": [[10, 2]]},
      {"pet_id": 3, "pet_evo1": [[30, 1]]},
      {"pet_id": 4, "pet_evo2": [[40, 2]]}
    ])");
    Config::ConfigManager::Load<Config::PetData>(false);
  }
  // Takes the record through its encoding and applies it in two steps, line-ups before pets. The
  // copy in `wire` must live until the end, since the containers are handed pointers into it.
  void Fill(User& me, const Pb::User& user) {
    const Pb::User wire = Wire(user);
    // A record without this line-up passes null, which empties the container, so nothing from an
    // earlier Fill stays behind.
    me.m_PetBattleContainerData->FormPB(wire.has_battlecon() ? &wire.battlecon() : nullptr);
    me.m_DefBattleConData->FormPB(wire.has_defbattlecon() ? &wire.defbattlecon() : nullptr);
    // Comes last because the pets are set up against the line-ups: after a first Fill, pet 5
    // already has its listeners on and pet 6 does not.
    me.InitPets(wire.pets());
  }
};

TEST_F(PetBagTest, InitPetsMergesInPlaceAndRemovesExactlyTheMissingPet) {
  LoadKinds();
  auto& me = MakeMe();
  // Registered before the first Fill so that its broadcast is caught. Three new pets give a count
  // of 1, so the event goes out per fill and not per pet.
  int& evolved = Count(GlobalEvent_Type::宠物_进化更新);
  fixtures::PlayerRecordBuilder builder(1, "a");
  builder.Pet(fixtures::PetRecord(5, 1, 10)).Pet(fixtures::PetRecord(6, 3, 11)).Pet(fixtures::PetRecord(7, 3, 12));
  // In a line-up a positive number is a pet id, 0 is an open empty slot, and -1 is a slot that
  // counts as neither filled nor empty.
  builder.LineUp(1, {5, 0, -1});
  Fill(me, builder.Build());
  ASSERT_EQ(me.PetCount(), 3);
  EXPECT_EQ(me.PetBagList(), (std::vector<int64_t>{5, 6, 7}));
  EXPECT_TRUE(me.GetPet(5)->listenerAdded);  // stands in a line-up
  EXPECT_FALSE(me.GetPet(6)->listenerAdded);
  EXPECT_EQ(evolved, 1);

  // Kept across the second Fill to compare addresses. Code that holds a Pet pointer relies on the
  // merge refreshing the object in place instead of building a new one.
  Pet* five = me.GetPet(5);
  Pet* seven = me.GetPet(7);
  fixtures::PlayerRecordBuilder again(1, "a");
  again.Pet(fixtures::PetRecord(5, 1, 20)).Pet(fixtures::PetRecord(7, 3, 12));
  again.LineUp(1, {5, 0, -1});
  Fill(me, again.Build());
  EXPECT_EQ(me.GetPet(5), five);  // the same objects, refreshed with their snapshots
  EXPECT_EQ(me.GetPet(7), seven);
  EXPECT_EQ(five->Lv, 20);
  // A whole record also renews the snapshot. Were it still at level 10, a later comparison of
  // before and after would report a rise that this record had already settled.
  EXPECT_EQ(five->SavePetBefore()->Lv, 20);
  EXPECT_EQ(me.GetPet(6), nullptr);
  EXPECT_EQ(me.PetBagList(), (std::vector<int64_t>{5, 7}));
}

TEST_F(PetBagTest, SlotFlagsFollowTheFamiliesOfTheBag) {
  LoadKinds();
  auto& me = MakeMe();
  // Empty bag: nothing can be added.
  Fill(me, fixtures::PlayerRecordBuilder(1, "a").LineUp(1, {5, 0, -1}).Build());
  // There is one flag per line-up position. The line-up names pet 5 although the bag is empty, and
  // the flags must cope with an id that has no pet.
  EXPECT_EQ(me.m_RPPData.PetBattlePosList, (std::vector<bool>{false, false, false}));

  // Only a pet of the line-up pet's own family outside: still nothing.
  Fill(me, fixtures::PlayerRecordBuilder(1, "a")
               .Pet(fixtures::PetRecord(5, 1, 10))
               .Pet(fixtures::PetRecord(6, 2, 10))
               .LineUp(1, {5, 0, -1})
               .Build());
  EXPECT_EQ(me.m_RPPData.PetBattlePosList, (std::vector<bool>{false, false, false}));
  EXPECT_FALSE(me.RPPCheckPetBattlePos(PetType::ATT));

  // A pet of another family outside: the open empty slot lights.
  int& lit = Count(GlobalEvent_Type::红点_出战位可上阵);
  Fill(me, fixtures::PlayerRecordBuilder(1, "a")
               .Pet(fixtures::PetRecord(5, 1, 10))
               .Pet(fixtures::PetRecord(7, 3, 10))
               .LineUp(1, {5, 0, -1})
               .Build());
  EXPECT_EQ(me.m_RPPData.PetBattlePosList, (std::vector<bool>{false, true, false}));
  EXPECT_TRUE(me.RPPCheckPetBattlePos(1, PetType::ATT));
  // Position 3 is past the end of the three flags and must answer false instead of reading beyond
  // the list.
  EXPECT_FALSE(me.RPPCheckPetBattlePos(3, PetType::ATT));
  EXPECT_EQ(lit, 2);  // attack and defence

  // The record's own level-change event recomputes them.
  Messenger::Broadcast(GlobalEvent_Type::宠物_出战位更新);
  // The flags are the same as before, yet both line-ups broadcast again, so 2 becomes 4. This
  // event reports a recomputation, not a change.
  EXPECT_EQ(lit, 4);
}

TEST_F(PetBagTest, LineUpQuestions) {
  LoadKinds();
  auto& me = MakeMe();
  // Line-up 1 holds two pets of the same family, 5 and 6, with one open empty slot at index 1. Pet
  // 7 stands in line-up 2 alone, which separates questions about one line-up from questions about
  // them all.
  Fill(me, fixtures::PlayerRecordBuilder(1, "a")
               .Pet(fixtures::PetRecord(5, 1, 10))
               .Pet(fixtures::PetRecord(6, 2, 33))
               .Pet(fixtures::PetRecord(7, 3, 10))
               .LineUp(1, {5, 0, -1, 6})
               .LineUp(2, {0, 7})
               .Build());
  const auto* att = me.GetBattlePets(PetType::ATT);
  EXPECT_EQ(User::GetBattlePetsCount(att), 2);
  EXPECT_EQ(User::GetUnBattlePetsCount(att), 1);
  EXPECT_EQ(User::GetUnBattlePetsFristPos(att), 1);
  EXPECT_EQ(me.GetBattlePetPos(PetType::ATT), 3);
  EXPECT_TRUE(me.IsHaveBattlePet(7));
  EXPECT_FALSE(me.IsBattlePet(7, PetType::ATT));
  EXPECT_FALSE(me.IsBattlePet(5, PetType::DG));
  // A type without a container answers with a null list, and IsBattlePet above must treat that as
  // not standing in it.
  EXPECT_EQ(me.GetBattlePets(PetType::DG), nullptr);
  // The argument is a kind and not a pet id: kind 2 is pet 6, whose level is 33. Kind 3 gives -1
  // although pet 7 stands in line-up 2, so that line-up is not searched here.
  EXPECT_EQ(me.GetThisBattlePetGrade(2), 33);
  EXPECT_EQ(me.GetThisBattlePetGrade(3), -1);
  EXPECT_TRUE(me.IsHaveBattlePetByConfigId(att, 2));

  // A pet may replace a member of its own family even with another member in.
  const Pet* two = me.GetPet(6);
  EXPECT_TRUE(User::IsAddBattlePet(me.GetPet(5), two, att));
  EXPECT_FALSE(User::IsAddBattlePet(me.GetPet(5), nullptr, att));
  EXPECT_TRUE(User::IsAddBattlePet(me.GetPet(7), nullptr, att));
  EXPECT_TRUE(User::IsAddBattlePet(nullptr, nullptr, att));
}

TEST_F(PetBagTest, PetOrderIsStableWithMissingPetsLast) {
  auto& me = MakeMe();
  // The record arguments are id, kind, level and power. Pets 1 and 5 are equal in all but id, so
  // they can show that the sort is stable.
  Fill(me, fixtures::PlayerRecordBuilder(1, "a")
               .Pet(fixtures::PetRecord(1, 5, 10, 100))
               .Pet(fixtures::PetRecord(2, 5, 20, 100))
               .Pet(fixtures::PetRecord(3, 5, 10, 300))
               .Pet(fixtures::PetRecord(4, 9, 10, 100))
               .Pet(fixtures::PetRecord(5, 5, 10, 100))
               .Build());
  // Pet 2 leads with level 20, then pet 3 with power 300, then pet 4 because kind 9 goes before
  // kind 5. The missing ids 99 and 98 keep their input order, so the comparison must treat two
  // missing pets as equal.
  std::vector<int64_t> ids{99, 1, 5, 98, 3, 4, 2};
  me.GetPetsSort(ids);
  // Level, then power, then kind; equal pets keep their order; missing last.
  EXPECT_EQ(ids, (std::vector<int64_t>{2, 3, 4, 1, 5, 99, 98}));
  me.PetBagListSort();
  EXPECT_EQ(me.PetBagList(), (std::vector<int64_t>{2, 3, 4, 1, 5}));
}

TEST_F(PetBagTest, StarNamesAptitudeAndEvolutionIndex) {
  LoadKinds();
  WriteTable("game_constant", R"([{"id": 1, "pet_score": [100, 200, 300]}])");
  Config::ConfigManager::Load<Config::GameConstant>(false);
  LocalizationData::LangData = {{"-1004118", "none"}, {"-1004119", "one"}, {"-1004122", "four"}};
  struct Star {
    int32_t star, small;
    const char* name;
  };
  // A small star above 0 counts as the next full star, so {1, 1} reads like {2, 0}. {5, 3} would
  // go past the fifth star and comes back as the text for none.
  for (const Star& s : {Star{1, 0, "none"}, Star{2, 0, "one"}, Star{1, 1, "one"}, Star{5, 3, "none"},
                        Star{5, 0, "four"}})
    EXPECT_EQ(User::GetStarName(s.star, s.small), s.name) << s.star << "," << s.small;
  // The grade is 1 plus the number of scores reached, capped at 3: 50 reaches none, 100 reaches
  // the first exactly, 250 reaches two. 300 reaches all three and still gives 3, so the result
  // stays within the table's three entries.
  for (auto [score, grade] : {std::pair{50, 1}, {100, 2}, {250, 3}, {300, 3}, {1000, 3}})
    EXPECT_EQ(User::GetPetAptitudeIndex(score), grade) << score;
  // The same index 2 reads as 2 from pet_evo1 and as 5 from pet_evo2, which keeps the two sorts of
  // evolution apart. An unknown kind gives 0.
  EXPECT_EQ(User::GetPetEvo(2), 2);
  EXPECT_EQ(User::GetPetEvo(4), 5);  // only a mega line, element 1 = 2
  EXPECT_EQ(User::GetPetEvo(99), 0);
}

TEST_F(PetBagTest, MaterialChoiceLeavesOutLineUpFollowingAndUnappraisedPets) {
  LoadKinds();
  // The filters differ in shape: [6, 1, 2] names kinds 1 and 2, [0] sets no limit, and [2] asks
  // for evolution index 2. consume_num is how many pets the cost takes.
  WriteTable("pet_consume", R"([
    {"consume_id": 1, "consume_type": 0, "filter_para": [6, 1, 2], "consume_num": 2},
    {"consume_id": 2, "consume_type": 0, "filter_para": [0], "consume_num": 1},
    {"consume_id": 3, "consume_type": 0, "filter_para": [2], "consume_num": 1}
  ])");
  Config::ConfigManager::Load<Config::PetConsume>(false);
  auto& me = MakeMe();
  Pb::Pet unappraised = fixtures::PetRecord(9, 1, 1);
  // Pet 9 is of kind 1 and would pass the first filter, so only the missing appraisal can keep it
  // out of the lists.
  unappraised.set_isindentify(false);
  Pb::User user = fixtures::PlayerRecordBuilder(1, "a")
                      .Pet(fixtures::PetRecord(5, 1, 10))
                      .Pet(fixtures::PetRecord(6, 2, 10))
                      .Pet(fixtures::PetRecord(7, 3, 10))
                      .Pet(fixtures::PetRecord(8, 1, 10))
                      .Pet(unappraised)
                      .LineUp(1, {5})
                      .Build();
  Fill(me, user);
  me.PetFollowId = 8;
  std::vector<int64_t> out;
  me.GetConsumePetsByConfig(nullptr, 1, 1, out);
  EXPECT_EQ(out, (std::vector<int64_t>{5, 6, 8}));  // kinds 1 and 2 only, appraised
  // The list is wider than what can be paid with. It shows pets 5 and 8, but the number counts
  // only pets free to be consumed, which leaves pet 6.
  EXPECT_EQ(me.GetConsumePetNumByConfig(nullptr, 1, 1, out), 1);  // not 5 (line-up) nor 8 (follows)
  me.GetConsumePetsByConfig(me.GetPet(6), 1, 2, out);
  EXPECT_EQ(out, (std::vector<int64_t>{5, 7, 8}));  // [0] admits every kind; never the pet itself
  me.GetConsumePetsByConfig(nullptr, 1, 3, out);
  EXPECT_EQ(out, (std::vector<int64_t>{6}));  // evolution index 2

  // A pet cost of two consumable pets: only one qualifies.
  Config::Array<Config::Array<int32_t>> rows{{3, 1, 1}};
  // The row starts with 3 for a pet cost and then names consume_id 1, which takes two pets. Only
  // pet 6 is free while pet 8 follows the player, so the cost is not met.
  EXPECT_FALSE(me.IsReachConsumeItem(nullptr, rows, User::CONSUME_PETS));
  // Ending the following frees pet 8. Together with pet 6 that makes the two pets needed, while
  // pet 5 stays barred by its line-up.
  me.PetFollowId = 0;
  EXPECT_TRUE(me.IsReachConsumeItem(nullptr, rows, User::CONSUME_PETS));
}

TEST_F(PetBagTest, PracticePlacesAndTidbitsMerge) {
  auto& me = MakeMe();
  Pb::UserPetPracticeData record;
  record.add_unlockplaces(1);
  record.add_unlockplaces(2);
  record.set_nextrefreshtime(77);
  record.add_refreshplaces(3);
  for (int id : {10, 11, 12}) {
    auto* tidbit = record.add_tidbitstates();
    tidbit->set_id(id);
    // Tidbit 11 is present but locked, so three states give an unlocked count of 2.
    tidbit->set_unlock(id != 11);
  }
  me.m_PracticeData->FromPB(Wire(record));
  auto* ten = me.m_PracticeData->GetTidbitState(10);
  ASSERT_NE(ten, nullptr);
  EXPECT_EQ(me.m_PracticeData->GetUnlockTibitCount(), 2);
  EXPECT_EQ(me.m_PracticeData->GetTidbitState(99), nullptr);

  record.mutable_tidbitstates(0)->set_shared(true);
  me.m_PracticeData->FromPB(Wire(record));
  EXPECT_EQ(me.m_PracticeData->GetTidbitState(10), ten);  // updated in place
  EXPECT_TRUE(ten->Shared);

  // Removes one entry at index 2, which is id 12. Tidbit 10 is then the only unlocked one left,
  // and a state missing from the record must also go from the model.
  record.mutable_tidbitstates()->DeleteSubrange(2, 1);
  me.m_PracticeData->FromPB(Wire(record));
  EXPECT_EQ(me.m_PracticeData->GetTidbitState(12), nullptr);
  EXPECT_EQ(me.m_PracticeData->GetUnlockTibitCount(), 1);
  // The same places have now arrived three times and still appear once each, so the lists are
  // replaced by each record and not added to.
  EXPECT_EQ(me.m_PracticeData->UnlockPlacesList, (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(me.m_PracticeData->RefreshPlacesList, (std::vector<int32_t>{3}));
  EXPECT_EQ(me.m_PracticeData->NextRefreshTime, 77);
}

TEST_F(PetBagTest, CaptureRecordsShipTicketAndRedPointDefaults) {
  auto& me = MakeMe();
  Pb::CaptureRecord record;
  record.set_id(3);
  me.AddCaptureRecord(record);  // no capture data: nothing happens
  me.UpdateBattleFieldId(4);
  EXPECT_FALSE(me.m_CaptureData);

  me.m_CaptureData = Wire(Pb::PetCaptureData{});
  me.AddCaptureRecord(record);
  record.set_id(5);
  me.AddCaptureRecord(record);
  record.set_id(3);
  me.AddCaptureRecord(record);
  // Record 3 was added twice, before and after 5. After one removal no 3 may be left, so a
  // repeated add must not leave a stray copy.
  me.RemoveCaptureRecord(3);
  ASSERT_EQ(me.m_CaptureData->records_size(), 1);
  EXPECT_EQ(me.m_CaptureData->records(0).id(), 5);
  me.UpdateBattleFieldId(4);
  me.UpdateBattleFieldId(4);
  // The same battlefield was reported twice and is kept once.
  EXPECT_EQ(me.BattleFieldHasCaped(), (std::vector<int64_t>{4}));

  Pb::Map_UserShipStateChanged_Notify ship;
  ship.set_hasticket(true);
  // This value does not fit in 32 bits. Cut down to them it would become 1, which is the current
  // player's own id and would look plausible.
  ship.mutable_ticket()->set_userid((int64_t{1} << 40) + 1);  // role ids are 64-bit
  ship.mutable_ticket()->set_from(7);
  ship.mutable_ticket()->set_to(8);
  me.RefreshSailingData(Wire(ship));
  ASSERT_EQ(me.m_SailingData, Model::SailingData::Single());
  EXPECT_EQ(me.m_SailingData->m_ShipTicketData.TransferID_To, 8);
  EXPECT_EQ(me.m_SailingData->m_ShipTicketData.UserID, (int64_t{1} << 40) + 1);
  // A notice without a ticket must clear the old one as well as the flag, so the origin 7 goes
  // back to 0.
  me.RefreshSailingData(Wire(Pb::Map_UserShipStateChanged_Notify{}));
  EXPECT_FALSE(me.m_SailingData->IsHaveShipTicket);
  EXPECT_EQ(me.m_SailingData->m_ShipTicketData.TransferID_From, 0);

  using T = User::RPPData::RPPType;
  using S = Model::RPP::State;
  // The whole map is compared, so a default that is added, dropped or changed has to be entered
  // here too.
  EXPECT_EQ(me.m_RPPData.RPPDic, (std::map<T, S>{{T::新Vip, S::PS_Display},
                                                   {T::活动_家族守护_boss普通喂养, S::PS_Display},
                                                   {T::活动_家族守护_boss挑战, S::PS_Display},
                                                   {T::可兑换加点, S::PS_Hide},
                                                   {T::福利_家族_今日领取福利, S::PS_Hide}}));
}

TEST_F(PetBagTest, AReplacedRecordWithdrawsItsAndItsPetsHandlers) {
  LoadKinds();
  // The test holds its own pointer so that the record stays alive through the checks. The counts
  // after WithdrawListeners are therefore the work of that call and not of a destructor.
  auto me = std::make_shared<User>(1);
  User::Me = me;
  Fill(*me, fixtures::PlayerRecordBuilder(1, "a").Pet(fixtures::PetRecord(5, 1, 10)).LineUp(1, {5, 0}).Build());
  ASSERT_TRUE(me->GetPet(5)->listenerAdded);
  const auto slotEvent = GlobalEvent::GetString(GlobalEvent_Type::宠物_出战位更新);
  const auto levelEvent = GlobalEvent::GetString(GlobalEvent_Type::宠物_等级更新);
  EXPECT_EQ(Messenger::ListenerCount(slotEvent), 1u);
  EXPECT_GT(Messenger::ListenerCount(levelEvent), 0u);
  me->WithdrawListeners();  // what the account controller does before it replaces Me
  EXPECT_EQ(Messenger::ListenerCount(slotEvent), 0u);
  EXPECT_EQ(Messenger::ListenerCount(levelEvent), 0u);
}

}  // namespace

namespace {

class CurrencyTest : public modeltest::ModelTest {};

TEST_F(CurrencyTest, ShortFormsAtTheirBounds) {
  // The special form takes its text from these entries, so the made-up endings show which one was
  // picked. The diamond form has its units built in and does not use them.
  LocalizationData::LangData = {{"-400748", "{0}e8"}, {"-400749", "{0}e4"}};
  struct Case {
    int64_t num;
    const char* special;
    const char* diamonds;
  };
  // Numbers stay whole below 1000000, are divided by 10000 from there, and by 100000000 from that
  // value on. The division cuts off: 1234567 gives 123, and 99999999 gives 9999, not 10000.
  const Case cases[] = {
      {999999, "999999", "999999"},     {1000000, "100e4", "100万"},    {1234567, "123e4", "123万"},
      {99999999, "9999e4", "9999万"},   {100000000, "1e8", "1亿"},      {123456789, "1e8", "1亿"},
  };
  auto& me = MakeMe();
  for (const auto& c : cases) {
    EXPECT_EQ(User::CurrencySpecialShow(c.num), c.special) << c.num;
    me.Diamond = c.num;
    EXPECT_EQ(me.GetDiamondNum(), c.diamonds) << c.num;
  }
}

TEST_F(CurrencyTest, UseCurrencyReadsTheCurrentPlayer) {
  auto& me = MakeMe();
  me.Gold = 5;
  me.CulbCoin = 4;
  me.m_FamilyData->MyselfContribute = 8;
  // This record is not Me and none of its own amounts are set. The values 5, 4 and 8 on Me differ
  // from each other, so a currency number mapped to the wrong field would show.
  User other(2);
  EXPECT_EQ(other.GetUseCurrency(1), 5);  // Me's, not this record's
  EXPECT_EQ(other.GetUseCurrency(4), 4);
  EXPECT_EQ(other.GetUseCurrency(8), 8);
  EXPECT_EQ(other.GetUseCurrency(9), 0);
  EXPECT_EQ(other.GetUseCurrency(0), 0);
  EXPECT_EQ(other.GetUseCurrency(10050101), 0);  // none held
}

}  // namespace

namespace {

TEST_F(CurrencyTest, FashionsOwnedNowAndEverHeld) {
  auto& me = MakeMe();
  Pb::FashionDress forever, limited, expired;
  forever.set_id(1);
  limited.set_id(2);
  limited.set_istimelimit(true);
  limited.set_expiredtime(1001);
  expired.set_id(3);
  expired.set_istimelimit(true);
  expired.set_expiredtime(1000);  // equal to the server time: gone
  me.FashionDressList = {modeltest::Wire(forever), modeltest::Wire(limited), modeltest::Wire(expired)};
  now_ = 1000;
  EXPECT_EQ(me.GetOwnFashions(), 2);
  // This asks whether the fashion was ever held, so the expired one counts. IsHaveThisFashion
  // below also asks whether it is still valid.
  EXPECT_TRUE(me.IsContainsFashion(3));
  EXPECT_FALSE(me.IsContainsFashion(4));
  ASSERT_NE(me.GetFashion(2), nullptr);
  EXPECT_EQ(me.GetFashion(2)->expiredtime(), 1001);
  EXPECT_TRUE(me.IsHaveThisFashion(2));
  EXPECT_FALSE(me.IsHaveThisFashion(3));  // expiry equal to the server time
  // Ownership is the current player's, whichever record is asked.
  Model::User other(7);
  EXPECT_TRUE(other.IsHaveThisFashion(1));
  // Only the clock moves, with no new record. The limited fashion now reaches its expiry of 1001
  // and drops out, so validity has to be worked out at each call.
  now_ = 1001;
  EXPECT_EQ(me.GetOwnFashions(), 1);
}

}  // namespace

namespace {

class PetItemsTest : public modeltest::ModelTest {};

// Crystals are stored in the order their packets arrive, [B, A], and the
// pet's slots read them back from the crystal store.
TEST_F(PetItemsTest, CrystalsOfTheStoreAndTheSlotRedPoints) {
  WriteTable("game_prop", R"([{"prop_id": 50010001, "prop_type": 4}, {"prop_id": 50010002, "prop_type": 4}])");
  WriteTable("zcrystal_main", R"([{"zcrystal_id": 50010001, "zcrystal_pos": 3}, {"zcrystal_id": 50010002, "zcrystal_pos": 1, "zcrystal_depa": 10}])");
  Config::ConfigManager::Load<Config::PropData>(false);
  Config::ConfigManager::Load<Config::ZCrystalMain>(false);
  auto& me = MakeMe();
  Pb::User user = fixtures::PlayerRecordBuilder(1, "a").Crystal(50010001, 901).Crystal(50010002, 902).Build();
  Pb::ZCrystalItem crystal;
  crystal.set_curlv(4);
  // Packet 2 is added before packet 1 on purpose: sorting by id anywhere on the way would turn
  // them round and fail the order check below.
  auto* b = crystal.add_appendproppacket();
  b->set_packetid(2);
  auto* a = crystal.add_appendproppacket();
  a->set_packetid(1);
  // The crystal's details travel as an encoded message inside the bag item. Only the first
  // crystal, 901, gets them.
  user.mutable_userbag()->mutable_zcrystallist(0)->set_dataex(crystal.SerializeAsString());
  const Pb::User wire = modeltest::Wire(user);
  me.InitZCrystalItems(wire.userbag());
  Pb::Pet record = fixtures::PetRecord(5, 1, 10);
  (*record.mutable_crystalids())[0] = 901;
  (*record.mutable_crystalids())[1] = 777;  // not in the store
  me.InitPets(modeltest::Wire(fixtures::PlayerRecordBuilder(1, "a").Pet(record).Build()).pets());
  Pet* pet = me.GetPet(5);
  ASSERT_TRUE(pet->GetCrystal(0));
  EXPECT_EQ(pet->GetCrystal(0)->InstanceID, 901);
  // A slot whose id is not in the store answers null, just like slot 4, which was never set.
  // Crystals() leaves it out too, so one worn crystal is listed and not two.
  EXPECT_EQ(pet->GetCrystal(1), nullptr);
  EXPECT_EQ(pet->GetCrystal(4), nullptr);
  EXPECT_TRUE(pet->IshaveCrystal());
  const auto worn = pet->Crystals();
  ASSERT_EQ(worn.size(), 1u);
  EXPECT_EQ(worn[0].second.CurLv, 4);
  ASSERT_EQ(worn[0].second.AppendPropPacket.size(), 2u);
  EXPECT_EQ(worn[0].second.AppendPropPacket[0].first, 2);  // B first, as it came

  Pet empty(modeltest::Wire(fixtures::PetRecord(6, 1, 10)), false, true, false);
  EXPECT_FALSE(empty.IshaveCrystal());
  EXPECT_EQ(empty.GetCrystal(0), nullptr);

  // 901 (slot position 3, worn by no bag pet) lights slot 2 of an empty
  // pet; once a bag pet wears it, nothing; the depa-10 crystal never.
  const std::vector<bool> slot2{false, false, true, false, false, false};
  empty.GetPetCrystalZRedPoint();
  EXPECT_EQ(empty._RPPData.ZCrestalEquipable, slot2);
  // Marks the crystal as worn by pet 5, which is in the bag. The table counts slot positions from
  // 1 and the flags from 0, so position 3 had lit index 2.
  me.GetZCrystal(901)->zc.PetId = 5;
  empty.GetPetCrystalZRedPoint();
  EXPECT_EQ(empty._RPPData.ZCrestalEquipable, std::vector<bool>(6, false));
  // Pet 5 leaves the bag and its crystal counts as free again, although the test does not reset
  // PetId itself.
  me.RemovePet(5);
  empty.GetPetCrystalZRedPoint();
  EXPECT_EQ(empty._RPPData.ZCrestalEquipable, (std::vector<bool>{false, false, true, false, false, false}));
}

TEST_F(PetItemsTest, AMiracleStonePaysAWholeEvolution) {
  WriteTable("game_prop", R"([{"prop_id": 7001, "prop_type": 2, "prop_type2": 14}, {"prop_id": 7002, "prop_type": 2}])");
  Config::ConfigManager::Load<Config::PropData>(false);
  auto& me = MakeMe();
  // The first row asks for one stone, item 7001, and the second for 999999 of currency 1, which
  // this player cannot pay. A pass can therefore only come from the stone row ending the check.
  const Config::Array<Config::Array<int32_t>> rows{{2, 7001, 1}, {1, 1, 999999}};
  // The evolution check takes a stone row as paid at once, held or not.
  EXPECT_TRUE(me.IsReachConsumeItem(nullptr, rows, User::EVO_PETS));
  EXPECT_FALSE(me.IsReachConsumeItem(nullptr, Config::Array<Config::Array<int32_t>>{{2, 7001, 1}}, User::CONSUME_PETS));
  me.InitPileItems(modeltest::Wire(fixtures::PlayerRecordBuilder(1, "a").Item(7001, 1, 1).Build()).userbag());
  EXPECT_TRUE(me.IsReachConsumeItem(nullptr, rows, User::EVO_PETS));  // the later row is never asked
  // For any other purpose the stone is an ordinary item: it is held now, but the second row is
  // checked as well and fails.
  EXPECT_FALSE(me.IsReachConsumeItem(nullptr, rows, User::CONSUME_PETS));
  EXPECT_TRUE(me.IsReachConsumeItem(nullptr, Config::Array<Config::Array<int32_t>>{{2, 7001, 1}}, User::CONSUME_PETS));
  // An empty cost list counts as not reached, so callers cannot take it for a free purchase.
  EXPECT_FALSE(me.IsReachConsumeItem(nullptr, Config::Array<Config::Array<int32_t>>{}, User::CONSUME_PETS));
}

// Pets 5, 6, 7, 8 in bag order wear pieces 300, none, 100 and 555 (not in
// the store): the list follows the bag, not the instance ids, and a second
// read rebuilds rather than appends.
TEST_F(PetItemsTest, TheWornPieceListFollowsTheBagAndSkipsPiecesNotHeld) {
  WriteTable("game_prop", R"([{"prop_id": 8001, "prop_type": 3}])");
  Config::ConfigManager::Load<Config::PropData>(false);
  auto& me = MakeMe();
  auto pet = [](int32_t id, int32_t equip) {
    Pb::Pet record = fixtures::PetRecord(id, 1, 10);
    record.set_equipid(equip);
    return record;
  };
  // Piece 200 is held but worn by no pet, so it must stay out of the list just as the unheld 555
  // does.
  const Pb::User wire = modeltest::Wire(fixtures::PlayerRecordBuilder(1, "a")
                                            .Pet(pet(5, 300))
                                            .Pet(pet(6, 0))
                                            .Pet(pet(7, 100))
                                            .Pet(pet(8, 555))
                                            .Equipment(8001, 100)
                                            .Equipment(8001, 200)
                                            .Equipment(8001, 300)
                                            .Build());
  me.InitNoPileItems(wire.userbag());
  me.InitPets(wire.pets());
  EXPECT_EQ(me.AlreadyWearPetEquipmentIDList(), (std::vector<int32_t>{300, 100}));
  EXPECT_EQ(me.AlreadyWearPetEquipmentIDList(), (std::vector<int32_t>{300, 100}));
  me.RemovePet(5);
  EXPECT_EQ(me.AlreadyWearPetEquipmentIDList(), (std::vector<int32_t>{100}));
}

TEST_F(PetItemsTest, MountPreferenceRoundTripIgnoresAMalformedText) {
  // The preferences outlive a single test, so they are cleared here and again at the end to keep
  // saved texts from leaking between tests.
  engine::PlayerPrefs::DeleteAll();
  auto& me = MakeMe(42);
  Pb::MountContainer mounts;
  mounts.add_mounts()->set_id(3);
  mounts.add_mounts()->set_id(4);
  me.InitMounts(modeltest::Wire(mounts));
  // The key starts with the player's id, which keeps the players' preferences apart. The mounts
  // are set up before LocalLoad because the load drops ids that are not owned, here 9.
  engine::PlayerPrefs::SetString("42_Mount", "{\"newMountRp\": [3, 9]}");
  me.LocalLoad();
  const std::string saved = me.m_MountContainerData->GetSaveData();
  EXPECT_NE(saved.find('3'), std::string::npos);
  EXPECT_EQ(saved.find('9'), std::string::npos);  // not owned
  me.LocalSave();
  EXPECT_EQ(engine::PlayerPrefs::GetString("42_Mount"), saved);

  auto& other = MakeMe(43);
  other.InitMounts(modeltest::Wire(mounts));
  // Text that cannot be parsed must leave the load without marks and without stopping it: the
  // saved data then contains no 3, although mount 3 is owned.
  engine::PlayerPrefs::SetString("43_Mount", "{not json");
  other.LocalLoad();
  EXPECT_EQ(other.m_MountContainerData->GetSaveData().find('3'), std::string::npos);
  engine::PlayerPrefs::DeleteAll();
}

}  // namespace
