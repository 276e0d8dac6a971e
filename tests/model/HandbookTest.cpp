// The pet handbook model from a real encoded handbook record, on a bag
// filled from a real player record.
#include <gtest/gtest.h>

#include "ModelTestSupport.h"
#include "engine/core/Routine.h"
#include "fixtures/gameserver/PlayerRecords.h"
#include "model/Handbook.h"
#include "model/PetBattleContainer.h"
#include "net/GlobalEvent.h"
#include "tables/HandbookTables.h"
#include "tables/PetTables.h"
#include "ui/redpoint/RPPData.h"

namespace {

using Model::UserPetIllData;
using Type = UserPetIllData::RPPData::RPPType;
using Shown = Model::RPP::State;

class HandbookTest : public modeltest::ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    // Kind 1 an initial form, 2 a first evolution that is also a super
    // evolution, 3 without evolution tables.
    WriteTable("pet_main", R"([{"pet_id": 1, "pet_evo1": [[100, 1]]},
                               {"pet_id": 2, "pet_evo1": [[100, 2]], "pet_evo2": [[200, 1]]},
                               {"pet_id": 3}])");
    WriteTable("pet_Illustrations_level", R"([{"level": 1}, {"level": 2}, {"level": 5}])");
    Config::ConfigManager::Load<Config::PetData>(false);
    Config::ConfigManager::Load<Config::PetIllustrationsLvData>(false);
    auto& me = MakeMe();
    // Two spare pets of kind 1, one of kind 2 standing in the attack line-up.
    me.InitPets(modeltest::Wire(fixtures::PlayerRecordBuilder(1, "a")
                                    .Pet(fixtures::PetRecord(10, 1, 5))
                                    .Pet(fixtures::PetRecord(11, 1, 5))
                                    .Pet(fixtures::PetRecord(12, 2, 5))
                                    .Build())
                    .pets());
    me.m_PetBattleContainerData = std::make_shared<Model::PetBattleContainer>();
    me.m_PetBattleContainerData->BattlePetsList = {12, 0, -1};
  }

  static Pb::PetIllState Ill(int32_t id, bool unlock, int32_t lv, int32_t exp = 0) {
    Pb::PetIllState s;
    s.set_id(id);
    s.set_unlock(unlock);
    s.set_lv(lv);
    s.set_exp(exp);
    return s;
  }

  static Pb::UserPetIllData Record(std::initializer_list<Pb::PetIllState> states) {
    Pb::UserPetIllData r;
    for (const auto& s : states) *r.add_illstates() = s;
    return modeltest::Wire(r);
  }

  static std::map<Type, Shown> Flags(const UserPetIllData& book, int32_t id) {
    const auto* flags = book._RPPData.PetRPDic.Find(id);
    return flags ? *flags : std::map<Type, Shown>{};
  }
};

TEST_F(HandbookTest, AFillBuildsTheOwnedListAndTheRedPointRecords) {
  // Kind 1 unlocked with spare pets, 2 at the top level, 3 locked.
  const auto record = Record({Ill(1, true, 1), Ill(2, true, 5), Ill(3, false, 0)});
  UserPetIllData book(&record);
  EXPECT_EQ(book.CurrentOwnPetIllustrationList, (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(Flags(book, 1), (std::map<Type, Shown>{{Type::可升级, Shown::PS_Display}}));
  EXPECT_FALSE(book._RPPData.PetRPDic.ContainsKey(2));
  EXPECT_EQ(Flags(book, 3), (std::map<Type, Shown>{{Type::新图鉴, Shown::PS_Hide}, {Type::可升级, Shown::PS_Hide}}));
  EXPECT_FALSE(book.AnyRPShow());
  // Kind 1 counts once (pet_evo1 type 1), kind 2 twice (types 2 and 1).
  EXPECT_EQ(book.GetCurrentOwnPetVariousTypeNum(), 3);
}

TEST_F(HandbookTest, UnlockingWithTheSameStateChangesNothing) {
  int& news = Count(GlobalEvent_Type::红点_图鉴_新图鉴);
  const auto record = Record({Ill(1, true, 1), Ill(3, false, 0)});
  UserPetIllData book(&record);
  book.UnlockPetIllustrationInfor(Ill(3, false, 0));
  EXPECT_EQ(news, 0);
  EXPECT_FALSE(book.AnyRPShow());
  book.UnlockPetIllustrationInfor(Ill(9, true, 1));  // no such entry
  EXPECT_EQ(news, 0);

  book.UnlockPetIllustrationInfor(Ill(3, true, 1));
  EXPECT_EQ(news, 1);
  EXPECT_EQ(book.CurrentOwnPetIllustrationList, (std::vector<int32_t>{1, 3}));
  EXPECT_TRUE(book.RPPCheckOnePetAny(3));
  EXPECT_TRUE(book.AnyRPShow());
  EXPECT_FALSE(book.AnyRPShow_Inner(1));  // kind 3 is on no tab

  // An owned entry whose values change shows its new-entry flag too.
  book.UnlockPetIllustrationInfor(Ill(1, true, 1, 20));
  EXPECT_EQ(news, 2);
  EXPECT_TRUE(book.AnyRPShow_Inner(1));
  EXPECT_EQ(book.CurrentOwnPetIllustrationList.size(), 2u);
  book.RPPClearNewPetIllustration(1);
  EXPECT_FALSE(book.RPPCheckOnePetAny(1));
  EXPECT_EQ(news, 3);
}

TEST_F(HandbookTest, RemovedKindsWaitUntilARetestFindsASparePet) {
  int& lvUps = Count(GlobalEvent_Type::红点_图鉴_升级图鉴);
  const auto record = Record({Ill(1, true, 1), Ill(2, true, 1)});
  UserPetIllData book(&record);
  EXPECT_EQ(Flags(book, 2).at(Type::可升级), Shown::PS_Hide);  // its only pet stands in the line-up

  Pb::Pet_Removed_Notify removed;
  removed.add_petids(10);
  removed.add_petids(11);
  removed.add_petids(77);  // not in the bag
  book.GetRemovePetID(modeltest::Wire(removed));
  EXPECT_EQ(book.RemovePetIDList, (std::vector<int32_t>{1, 1}));
  Model::User::Me->RemovePet(10);
  Model::User::Me->RemovePet(11);
  book.RefreshPetIllustrationRedPoint();
  EXPECT_EQ(Flags(book, 1).at(Type::可升级), Shown::PS_Hide);
  EXPECT_EQ(book.RemovePetIDList.size(), 2u);
  EXPECT_EQ(lvUps, 2);

  // A new line-up frees kind 2's pet; a line-up naming kind 1's new pet
  // takes one waiting occurrence out.
  Model::User::Me->m_PetBattleContainerData->BattlePetsList = {0, 0, -1};
  Model::User::Me->AddPet(std::make_shared<Model::Pet>(fixtures::PetRecord(13, 1, 5), false, false, false), false);
  Pb::PetBattleContainer lineUp;
  lineUp.add_battlepets(13);
  lineUp.add_battlepets(12);
  book.RefreshBattlePetIllustrationRedPoint(lineUp.battlepets());
  EXPECT_EQ(book.RemovePetIDList, (std::vector<int32_t>{1}));
  EXPECT_EQ(Flags(book, 2).at(Type::可升级), Shown::PS_Display);

  // Feeding pets changes levels without touching the red points.
  Pb::Pet_Abandon_Response fed;
  auto* change = fed.add_changedillstates();
  change->set_id(2);
  change->set_curlv(5);
  change->set_curexp(0);
  book.RefreshPetIllustrationLvUp(modeltest::Wire(fed));
  EXPECT_EQ(book.GetPetIllustrationInfor(2)->PetIllustrationLv, 5);
  const int before = lvUps;
  book.RefreshIllustrationLvUpRedPoint(2);  // now at the top level
  EXPECT_EQ(lvUps, before);
}

}  // namespace
