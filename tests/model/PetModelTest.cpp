// Model::Pet, its skills and practice state, and the line-up containers.
#include <gmock/gmock.h>

#include "fixtures/gameserver/PlayerRecords.h"
#include "model/ModelTestSupport.h"
#include "model/Pet.h"
#include "model/PetBattleContainer.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "tables/PetTables.h"
#include "tables/SkillTables.h"
#include "tables/ConstantTables.h"

namespace {

using Model::Pet;
using Model::PetBattleContainer;
using modeltest::Wire;

class PetModelTest : public modeltest::ModelTest {};

Pb::Pet PetWithSkills(int32_t id, std::initializer_list<const char*> skills, int32_t lv = 10) {
  Pb::Pet pet = fixtures::PetRecord(id, 1, lv);
  for (const char* name : skills) {
    auto* skill = pet.add_skills();
    skill->set_id(name);
    skill->set_lv(2);
    skill->set_unlock(true);
    pet.add_battleskills(name);
    pet.add_battleskillpos(true);
  }
  return pet;
}

TEST_F(PetModelTest, AttributesRoundHalfUpThroughTheWire) {
  struct Case {
    double base, per;
    int32_t shown;
  };
  const Case cases[] = {{10.0, 1.25, 13}, {10.0, 1.24, 12}, {1000.4, 1.5, 1501}, {0, 0, 0}, {3.0, 0.5, 2}};
  for (const auto& c : cases) {
    Pb::Pet record = fixtures::PetRecord(1, 1, 1);
    auto* a = record.mutable_battleattrs();
    a->set_finalhpbase(c.base);
    a->set_finalhpper(c.per);
    a->set_finalseedistbase(c.base);
    a->set_finalseedistper(c.per);
    a->set_finalcritrate(1234);
    Pet pet(Wire(record), false, true, false);
    EXPECT_EQ(pet.BattleAttrs.FinalHp, c.shown) << c.base << " x " << c.per;
    EXPECT_EQ(pet.BattleAttrs.FinalSeeDist, c.shown);
    EXPECT_EQ(pet.BattleAttrs.GetHP(c.base), c.shown);
    EXPECT_EQ(pet.SavePetBefore()->BattleAttrs.FinalSeeDist, c.shown);
    EXPECT_DOUBLE_EQ(pet.BattleAttrs.FinalCritRate, 1234);
  }
  // A record without attributes or practice reads as zeros and idle.
  Pb::Pet bare;
  bare.set_id(4);
  Pet pet(Wire(bare), false, true, false);
  EXPECT_EQ(pet.BattleAttrs.FinalHp, 0);
  EXPECT_EQ(pet.practiceData.state, 0);
}

TEST_F(PetModelTest, TheSnapshotIsADeepCopyWithoutListeners) {
  MakeMe();
  Pb::Pet record = PetWithSkills(7, {"s1", "s2"});
  (*record.mutable_crystalids())[0] = 501;
  (*record.mutable_crystalids())[3] = 502;
  record.add_mcskills(0);
  record.add_mcskills(-1);
  (*record.mutable_practicedata()->mutable_proplvdata())[2] = 3;
  Pet pet(Wire(record), true, false, false);
  pet.AddListener();

  ASSERT_TRUE(pet.SavePetBefore());
  const Pet& before = *pet.SavePetBefore();
  EXPECT_EQ(before.Id, 7);
  EXPECT_EQ(before.CrystalIds, pet.CrystalIds);
  EXPECT_EQ(before.McSkills, (std::vector<int32_t>{0, -1}));
  EXPECT_EQ(before.practiceData.GetPropLvDataValue(2), 3);
  EXPECT_EQ(before.practiceData.owner, &before);
  ASSERT_EQ(before.Skills.Count(), 2u);
  EXPECT_NE(before.GetSkill("s1"), pet.GetSkill("s1"));
  EXPECT_EQ(before.GetSkill("s1")->owner, &before);
  EXPECT_FALSE(before.GetSkill("s1")->RPPCheckUpgrade());
  EXPECT_FALSE(before.GetSkill("s1")->RPPCheckUnlock());
  EXPECT_FALSE(before.listener);
  EXPECT_FALSE(before.SavePetBefore());

  pet.McSkills.push_back(9);
  pet.CrystalIds[5] = 503;
  pet.practiceData.SetPropLvDataValue(2, 4);
  EXPECT_EQ(before.McSkills.size(), 2u);
  EXPECT_EQ(before.CrystalIds.count(5), 0u);
  EXPECT_EQ(before.practiceData.GetPropLvDataValue(2), 3);
}

// The snapshot is copied only when first needed: a write that did not keep
// it first would leave the new value to be copied as the old one.
TEST_F(PetModelTest, TheSnapshotHoldsTheValuesAWriteReplacesAndARecordResetsIt) {
  MakeMe();
  Pet pet(Wire(PetWithSkills(7, {"s1"}, 10)), false, true, false);
  pet.KeepBefore();
  pet.Lv = 20;
  pet.GetSkill("s1")->Lv = 5;
  pet.McSkills.push_back(9);
  ASSERT_TRUE(pet.SavePetBefore());
  EXPECT_EQ(pet.SavePetBefore()->Lv, 10);
  EXPECT_EQ(pet.SavePetBefore()->GetSkill("s1")->Lv, 2);
  EXPECT_TRUE(pet.SavePetBefore()->McSkills.empty());
  // A second write keeps the first old values.
  pet.KeepBefore();
  pet.Lv = 25;
  EXPECT_EQ(pet.SavePetBefore()->Lv, 10);

  // A whole new record: the snapshot, already held, takes it at once.
  const Pet& held = *pet.SavePetBefore();
  pet.FormPB(Wire(PetWithSkills(7, {"s1"}, 30)));
  pet.SyncBefore();
  EXPECT_EQ(held.Lv, 30);
  EXPECT_EQ(pet.SavePetBefore(), &held);

  // A pet never asked for its snapshot: a record, then a kept write.
  Pet fresh(Wire(PetWithSkills(8, {}, 10)), false, true, false);
  fresh.FormPB(Wire(PetWithSkills(8, {}, 12)));
  fresh.SyncBefore();
  fresh.KeepBefore();
  fresh.Lv = 13;
  EXPECT_EQ(fresh.SavePetBefore()->Lv, 12);

  // A pet built empty has none until a controller makes an empty one.
  Pet empty;
  EXPECT_EQ(empty.SavePetBefore(), nullptr);
  empty.Lv = 4;
  EXPECT_EQ(empty.Before().Lv, 0);
}

TEST_F(PetModelTest, SkillRedPointsBroadcastOnlyOnAChangeAndADroppedSkillIsUnsubscribed) {
  WriteTable("skill_lvl", R"([{"skill_id": 3, "skill_gold": 100}])");
  Config::ConfigManager::Load<Config::SkillLvl>(false);
  auto& me = MakeMe();
  me.Gold = 50;
  int& upgradable = Count(GlobalEvent_Type::红点_宠物_技能可升级);

  Pet pet(Wire(PetWithSkills(1, {"s1", "s2"})), true, false, false);
  pet.AddListener();
  EXPECT_EQ(upgradable, 0);  // hidden from the start, and still hidden

  me.Gold = 100;
  Messenger::Broadcast(GlobalEvent_Type::货币_金币更新);
  EXPECT_EQ(upgradable, 2);  // each skill once
  EXPECT_TRUE(pet.RPPCheckBattleSkillUpgrade());
  Messenger::Broadcast(GlobalEvent_Type::货币_金币更新);
  Messenger::Broadcast(GlobalEvent_Type::道具_更新);
  EXPECT_EQ(upgradable, 2);  // no change, no broadcast

  // The next record drops s2: its checks leave the bus with it.
  Pb::Pet fewer = PetWithSkills(1, {"s1"});
  pet.FormPB(Wire(fewer));
  EXPECT_EQ(pet.Skills.Count(), 1u);
  me.Gold = 0;
  Messenger::Broadcast(GlobalEvent_Type::货币_金币更新);
  EXPECT_EQ(upgradable, 3);  // only s1 turned off

  // Off and on again subscribes the skills once more, and only once.
  pet.RemoveListener();
  me.Gold = 100;
  Messenger::Broadcast(GlobalEvent_Type::货币_金币更新);
  EXPECT_EQ(upgradable, 3);
  pet.AddListener();
  pet.AddListener();
  Messenger::Broadcast(GlobalEvent_Type::货币_金币更新);
  EXPECT_EQ(upgradable, 4);
}

TEST_F(PetModelTest, ADestroyedPetLeavesNoHandlerOnTheBus) {
  MakeMe();
  const auto events = {GlobalEvent_Type::货币_金币更新, GlobalEvent_Type::道具_更新, GlobalEvent_Type::宠物_修行点变化};
  std::map<GlobalEvent_Type, size_t> before;
  for (auto event : events) before[event] = Messenger::ListenerCount(GlobalEvent::GetString(event));
  {
    Pet pet(Wire(PetWithSkills(1, {"s1"})), true, false, false);
    pet.AddListener();
    for (auto event : events) EXPECT_GT(Messenger::ListenerCount(GlobalEvent::GetString(event)), before[event]);
  }
  for (auto event : events) EXPECT_EQ(Messenger::ListenerCount(GlobalEvent::GetString(event)), before[event]);
}

TEST_F(PetModelTest, LimitConditionsOfEachType) {
  WriteTable("pet_main", R"([{"pet_id": 1, "pet_stage": 2}])");
  WriteTable("pet_limit", R"([
    {"limit_id": 1, "limit_type": 1, "limit_condit": [[1, 10], [3, 2, 5]]},
    {"limit_id": 2, "limit_type": 2, "limit_condit": [[4, 3], [5, 2]]},
    {"limit_id": 3, "limit_type": 2, "limit_condit": []},
    {"limit_id": 4, "limit_type": 7, "limit_condit": [[1, 1]]}
  ])");
  Config::ConfigManager::Load<Config::PetData>(false);
  Config::ConfigManager::Load<Config::PetLimit>(false);
  Pb::Pet record = fixtures::PetRecord(1, 1, 10);
  record.set_stagelv(2);
  record.set_starlv(5);
  Pet pet(Wire(record), false, true, false);
  EXPECT_TRUE(pet.TestLimitCondits(1));
  pet.StarLv = 4;
  EXPECT_FALSE(pet.TestLimitCondits(1));
  pet.StageLv = 3;  // a higher stage passes whatever the stars
  EXPECT_TRUE(pet.TestLimitCondits(1));
  EXPECT_TRUE(pet.TestLimitCondits(2));  // the kind's stage 2 holds
  EXPECT_FALSE(pet.TestLimitCondits(3));
  EXPECT_FALSE(pet.TestLimitCondits(4));
  EXPECT_TRUE(pet.TestLimitCondits(-1));
}

TEST_F(PetModelTest, PracticeCountDownOnASteppedClock) {
  WriteTable("Unlock_Preview", R"([{"type": 8, "unlock_limt": 20}])");
  Config::ConfigManager::Load<Config::UnlockPreviewData>(false);
  auto& me = MakeMe(1, 30);
  Pb::Pet record = fixtures::PetRecord(1, 1, 10);
  record.mutable_practicedata()->set_state(1);
  record.mutable_practicedata()->set_endtime(1010);
  Pet pet(Wire(record), false, true, false);

  now_ = 1009.9;
  EXPECT_EQ(pet.practiceData.PetAwakePracticeCountDown(), 2);
  EXPECT_EQ(pet.practiceData.PetAwakePracticeState(), 1);
  now_ = 1010.5;  // the end second itself still leaves one
  EXPECT_EQ(pet.practiceData.PetAwakePracticeCountDown(), 1);
  now_ = 1011.0;
  EXPECT_EQ(pet.practiceData.PetAwakePracticeCountDown(), 0);
  EXPECT_EQ(pet.practiceData.PetAwakePracticeState(), 2);
  EXPECT_TRUE(pet.practiceData.RPPCheckPracticeReceiveReward());
  now_ = 5000;
  EXPECT_EQ(pet.practiceData.PetAwakePracticeCountDown(), 0);
  EXPECT_EQ(pet.practiceData.awakePracticeCountDownTime, 0);

  me.SetLv(19);  // below the practice's opening level every pet is idle
  EXPECT_EQ(pet.practiceData.PetAwakePracticeState(), 0);
  EXPECT_FALSE(pet.practiceData.RPPCheckPracticeReceiveReward());
}

TEST_F(PetModelTest, LineUpContainerRefillsMergesAndAnswersByType) {
  auto& me = MakeMe();
  Pb::User user = fixtures::PlayerRecordBuilder(1, "a").LineUp(1, {5, 0, -1, 6}).Build();
  auto* pred = user.mutable_battlecon()->add_petpreds();
  pred->set_id(5);
  pred->add_preds(7);
  auto& att = *me.m_PetBattleContainerData;
  att.FormPB(Wire(user.battlecon()));
  EXPECT_EQ(att.BattlePetsList, (std::vector<int64_t>{5, 0, -1, 6}));
  EXPECT_EQ(att.PetAttrsDic.at(6).FinalHp, 200);
  EXPECT_EQ(att.PetPowersData.at(5).Power, 1005);

  // A fate notice for pet 6 leaves pet 5's fates as they were.
  Pb::Pet_Predestined other;
  other.set_id(6);
  other.add_preds(1);
  other.add_preds(2);
  google::protobuf::RepeatedPtrField<Pb::Pet_Predestined> notice;
  *notice.Add() = other;
  att.AddPetPreds(notice);
  EXPECT_EQ(att.PetPredsData.at(5).PredsList, (std::vector<int32_t>{7}));
  EXPECT_EQ(att.PetPredsData.at(6).PredsList, (std::vector<int32_t>{1, 2}));

  ASSERT_NE(PetBattleContainer::GetPetBattleAttrs(5, 1), nullptr);
  EXPECT_EQ(PetBattleContainer::GetPetBattleAttrs(5, 2), nullptr);
  EXPECT_EQ(PetBattleContainer::GetPetBattleAttrs(5, 3), nullptr);

  // A line-up that lost pet 6 drops its attributes, power and fates.
  Pb::User fewer = fixtures::PlayerRecordBuilder(1, "a").LineUp(1, {5, 0}).Build();
  att.FormPB(Wire(fewer.battlecon()));
  EXPECT_EQ(att.PetAttrsDic.count(6), 0u);
  EXPECT_EQ(att.PetPowersData.count(6), 0u);
  EXPECT_EQ(att.PetPredsData.count(6), 0u);
  att.FormPB(nullptr);
  EXPECT_TRUE(att.BattlePetsList.empty());
  EXPECT_TRUE(att.PetAttrsDic.empty());
}

}  // namespace

namespace {

// A reload of the tables (as a return to login does) frees the old rows'
// tables while the pets still hold their skills' rows: the rows stay valid.
TEST_F(PetModelTest, SkillRowsOutliveATableReload) {
  WriteTable("skills", R"([{"id": "s1", "name": "Ember", "skill_limit": -1}])");
  Config::ConfigManager::Load<Config::SkillInfoItem>(false);
  auto& me = MakeMe();
  me.InitPets(Wire(fixtures::PlayerRecordBuilder(1, "a").Pet(PetWithSkills(1, {"s1"})).Build()).pets());
  WriteTable("skills", R"([{"id": "s1", "name": "Blaze", "skill_limit": -1}])");
  Config::ConfigManager::Load<Config::SkillInfoItem>(false);
  const auto& config = me.GetPet(1)->GetSkill("s1")->config;
  ASSERT_TRUE(config);
  EXPECT_EQ(config->name, "Ember");  // the row it was filled with
  EXPECT_EQ(Config::SkillInfoItem::GetItem("s1")->name, "Blaze");
  // The next fill takes the new row.
  me.InitPets(Wire(fixtures::PlayerRecordBuilder(1, "a").Pet(PetWithSkills(1, {"s1"})).Build()).pets());
  EXPECT_EQ(me.GetPet(1)->GetSkill("s1")->config->name, "Blaze");
}

}  // namespace
