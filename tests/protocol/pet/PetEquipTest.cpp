// Equipment and Z crystals worn by pets: the wear invariant over a scripted
// sequence (a piece or crystal is in a pet's slots exactly when it names
// that pet as its wearer), the snapshots, the level floors and the crystal
// slot bounds.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "PetTestSupport.h"
#include "model/ItemBase.h"
#include "model/Pet.h"
#include "model/User.h"
#include "tables/ZCrystalTables.h"

namespace pettest {
namespace {

using ::testing::ElementsAre;

Model::User& Me() { return *Model::User::Me; }
Model::Pet& PetOf(int64_t id) { return *Me().GetPet(id); }

Pb::Pet_BattleAttrs Attrs(int32_t id, double hp) {
  Pb::Pet_BattleAttrs a;
  a.set_id(id);
  a.set_finalhpbase(hp);
  a.set_finalhpper(1.0);
  return a;
}

// The wear invariant, both ways; a wearer that names no held pet is free.
void ExpectWearInvariant() {
  for (int64_t id : Me().PetBagList()) {
    const Model::Pet& pet = PetOf(id);
    if (pet.EquipId != 0) {
      auto piece = Me().GetNoPileItem(pet.EquipId);
      ASSERT_TRUE(piece) << "pet " << id << " wears a piece not held";
      EXPECT_EQ(piece->PetEquipmentData.WearPetID, id) << "piece " << pet.EquipId;
    }
    for (const auto& [slot, crystalId] : pet.CrystalIds) {
      if (crystalId == 0) continue;
      auto crystal = Me().GetZCrystal(crystalId);
      ASSERT_TRUE(crystal);
      EXPECT_EQ(crystal->zc.PetId, id) << "crystal " << crystalId;
    }
  }
  for (const auto& [instance, piece] : Me().NoPileItemsDic) {
    const Model::Pet* wearer = Me().GetPet(piece->PetEquipmentData.WearPetID);
    if (!wearer) continue;
    EXPECT_EQ(wearer->EquipId, instance) << "piece " << instance;
  }
  for (const auto& [instance, crystal] : Me().ZCrystalItemsDic) {
    const Model::Pet* wearer = Me().GetPet(crystal->zc.PetId);
    if (!wearer) continue;
    bool inSlots = false;
    for (const auto& [slot, id] : wearer->CrystalIds) inSlots = inSlots || id == instance;
    EXPECT_TRUE(inSlots) << "crystal " << instance;
  }
}

TEST_F(PetTest, WearingTakingOffSwappingAndRemovingKeepPiecesAndSlotsInStep) {
  ASSERT_NO_FATAL_FAILURE(ExpectWearInvariant());
  EXPECT_EQ(Me().GetNoPileItem(900)->PetEquipmentData.WearPetID, 5);

  // Swap: 900 comes off, 903 goes on; an answer naming both changes only the
  // piece that came off. The snapshot keeps the old attributes.
  Pb::Pet_TakeOnEquipResponse swap;
  swap.set_targetpetid(5);
  swap.set_equipid(903);
  swap.set_equipinstanceid(900);
  *swap.mutable_oldattrs() = Attrs(5, 100);
  *swap.mutable_newattrs() = Attrs(5, 180);
  swap.set_oldpower(500);
  swap.set_newpower(580);
  ASSERT_TRUE(SendUntilView(30026, swap, NDCPet::kRevPetTakeOnEquip));
  EXPECT_EQ(Me().GetNoPileItem(900)->PetEquipmentData.WearPetID, 0);
  EXPECT_EQ(Me().GetNoPileItem(903)->PetEquipmentData.WearPetID, 0);
  EXPECT_EQ(PetOf(5).EquipId, 903);
  EXPECT_EQ(PetOf(5).SavePetBefore()->EquipId, 903);
  EXPECT_EQ(PetOf(5).BattleAttrs.FinalHp, 180);
  EXPECT_EQ(PetOf(5).SavePetBefore()->BattleAttrs.FinalHp, 100);
  EXPECT_EQ(PetOf(5).SavePetBefore()->Power, 500);

  // Take off, then wear on another pet.
  Pb::Pet_TakeOnEquipResponse off;
  off.set_targetpetid(5);
  off.set_equipinstanceid(903);
  ASSERT_TRUE(SendUntilView(30026, off, NDCPet::kRevPetTakeOnEquip));
  ASSERT_NO_FATAL_FAILURE(ExpectWearInvariant());
  // That answer has no attributes records: the pet keeps its attributes.
  EXPECT_EQ(PetOf(5).BattleAttrs.FinalHp, 180);
  Pb::Pet_TakeOnEquipResponse on;
  on.set_targetpetid(6);
  on.set_equipid(900);
  ASSERT_TRUE(SendUntilView(30026, on, NDCPet::kRevPetTakeOnEquip));
  EXPECT_EQ(Me().GetNoPileItem(900)->PetEquipmentData.WearPetID, 6);
  ASSERT_NO_FATAL_FAILURE(ExpectWearInvariant());

  // A crystal into pet 6's slot 2: the snapshot equals the pet afterwards.
  Pb::Pet_EquipCrystal_Response crystal;
  crystal.set_id(6);
  crystal.set_index(2);
  crystal.set_itemid(904);
  (*crystal.mutable_crystalauit())[3] = 1;
  *crystal.mutable_oldattrs() = Attrs(6, 100);
  *crystal.mutable_newattrs() = Attrs(6, 140);
  crystal.set_newpower(640);
  ASSERT_TRUE(SendUntilView(30017, crystal, NDCPet::kRevPetEquipCrystal));
  EXPECT_EQ(Me().GetZCrystal(904)->zc.PetId, 6);
  EXPECT_EQ(PetOf(6).SavePetBefore()->CrystalIds, PetOf(6).CrystalIds);
  EXPECT_EQ(PetOf(6).SavePetBefore()->crystalAuit, PetOf(6).crystalAuit);
  EXPECT_EQ(PetOf(6).SavePetBefore()->BattleAttrs.FinalHp, 140);
  EXPECT_EQ(PetOf(6).SavePetBefore()->Power, 640);
  ASSERT_NO_FATAL_FAILURE(ExpectWearInvariant());

  // The answer's slot is taken as it comes, past the pet's six too, and a
  // crystal pet 5 wears ends with pet 6 while pet 5's map keeps it.
  crystal.set_index(PetOf(6).CrystalsNumMax);
  crystal.set_itemid(901);
  ASSERT_TRUE(SendUntilView(30017, crystal, NDCPet::kRevPetEquipCrystal));
  EXPECT_EQ(PetOf(6).CrystalIds.at(6), 901);
  EXPECT_EQ(Me().GetZCrystal(901)->zc.PetId, 6);
  EXPECT_THAT(PetOf(5).CrystalIds, testing::Contains(testing::Pair(testing::_, 901)));
  // Pet 6 back to its one crystal.
  Pb::Pet_EquipCrystalList_Response back;
  back.set_id(6);
  (*back.mutable_crystalids())[2] = 904;
  ASSERT_TRUE(SendUntilView(30036, back, NDCPet::kRevPetEquipCrystalList));
  EXPECT_EQ(PetOf(6).CrystalIds, (std::map<int32_t, int32_t>{{2, 904}}));
  // That answer has no attributes record: the pet and its snapshot keep theirs.
  EXPECT_EQ(PetOf(6).BattleAttrs.FinalHp, 140);
  EXPECT_EQ(PetOf(6).SavePetBefore()->BattleAttrs.FinalHp, 140);

  // All of pet 5's crystals off, then both back on.
  Pb::Pet_EquipCrystalList_Response none;
  none.set_id(5);
  ASSERT_TRUE(SendUntilView(30036, none, NDCPet::kRevPetEquipCrystalList));
  // A crystal taken off is marked as worn by no pet with -1.
  EXPECT_EQ(Me().GetZCrystal(901)->zc.PetId, -1);
  EXPECT_EQ(Me().GetZCrystal(902)->zc.PetId, -1);
  ASSERT_NO_FATAL_FAILURE(ExpectWearInvariant());
  Pb::Pet_EquipCrystalList_Response both;
  both.set_id(5);
  (*both.mutable_crystalids())[0] = 901;
  (*both.mutable_crystalids())[1] = 902;
  ASSERT_TRUE(SendUntilView(30036, both, NDCPet::kRevPetEquipCrystalList));
  ASSERT_NO_FATAL_FAILURE(ExpectWearInvariant());

  // Removing the wearers frees everything they wore.
  ClearTrace();
  Pb::Pet_Removed_Notify removed;
  removed.add_petids(5);
  removed.add_petids(6);
  ASSERT_TRUE(SendUntilView(30035, removed, NDCPet::kRevPetRemovedNotify));
  EXPECT_EQ(Me().GetNoPileItem(900)->PetEquipmentData.WearPetID, 0);
  for (int32_t id : {901, 902, 904}) EXPECT_EQ(Me().GetZCrystal(id)->zc.PetId, 0) << id;
  EXPECT_THAT(trace(), ElementsAre("RevPetRemovedNotifyBefore", "event:48", "event:47", "event:52", "event:50",
                                   "event:51", "RevPetRemovedNotify"));
  ASSERT_NO_FATAL_FAILURE(ExpectWearInvariant());
}

TEST_F(PetTest, UpgradeAndStrengtheningFloorTheLevelAtOneAndDecompositionKeepsZero) {
  Pb::EquipUpGrade_Resp upgrade;
  upgrade.mutable_equip()->set_instid(903);
  upgrade.mutable_equip()->set_upgradelv(0);
  upgrade.set_petid(7);
  ASSERT_TRUE(SendUntilView(30024, upgrade, NDCPet::kPetEquipLvUpResponse));
  EXPECT_EQ(Me().GetNoPileItem(903)->PetEquipmentData.CurrentLv, 1);
  EXPECT_EQ(PetOf(7).EquipId, 903);
  // An answer without the piece's record leaves the pet's piece.
  upgrade.clear_equip();
  ASSERT_TRUE(SendUntilView(30024, upgrade, NDCPet::kPetEquipLvUpResponse));
  EXPECT_EQ(PetOf(7).EquipId, 903);

  ClearTrace();
  Pb::EquipStrengResponse streng;
  streng.set_issuccess(false);
  streng.mutable_equip()->set_instid(903);
  streng.mutable_equip()->set_upgradelv(4);
  streng.mutable_equip()->set_strenglv(2);
  ASSERT_TRUE(SendUntilView(30025, streng, NDCPet::kPetEquipStreng));
  EXPECT_EQ(Me().GetNoPileItem(903)->PetEquipmentData.CurrentStrengLv, 2);
  EXPECT_EQ(Me().GetNoPileItem(903)->PetEquipmentData.CurrentLv, 4);
  EXPECT_THAT(events(), ElementsAre("event:51"));

  ClearTrace();
  Pb::EquipSlove_Resp slove;
  slove.mutable_equip()->set_instid(903);
  slove.mutable_equip()->set_upgradelv(0);
  ASSERT_TRUE(SendUntilView(30032, slove, NDCPet::kEquipSloveResponse));
  EXPECT_EQ(Me().GetNoPileItem(903)->PetEquipmentData.CurrentLv, 0);
  EXPECT_THAT(events(), ::testing::IsEmpty());
}

TEST_F(PetTest, IntensifyingACrystalSetsItsLevelAndOrdersItsPropertiesByTheirKey) {
  // Crystal kind 1002 has two stars; packets 1 to 3 name properties 30, 10, 20.
  auto main = std::make_shared<Config::ZCrystalMain>();
  main->zcrystal_id = 1002;
  main->zcrystal_star = 2;
  Config::ZCrystalMain::ZCrystalMainConfigDic.Set(1002, main);
  for (int32_t packet : {1, 2, 3}) {
    auto add = std::make_shared<Config::ZCrystaAdd>();
    add->zcrystal_add_id = packet;
    const int32_t property = packet == 1 ? 30 : 40 - 10 * packet;
    add->star_2 = Config::Array<Config::Array<int32_t>>{Config::Array<int32_t>{1, property, 5}};
    Config::ZCrystaAdd::ZCrystaAddConfigDic.Set(packet, add);
  }
  Pb::ZCrystalUpLvResponse up;
  up.set_uplvinstid(904);
  up.set_newlv(5);
  up.set_newexp(33);
  for (int32_t packet : {1, 2, 3}) {
    auto* p = up.add_appendproppacket();
    p->set_packetid(packet);
    p->set_rate(packet * 10);
  }
  ASSERT_TRUE(SendUntilView(30021, up, NDCPet::kRevPetZcrystalUpLv));
  const auto crystal = Me().GetZCrystal(904);
  EXPECT_EQ(crystal->zc.CurLv, 5);
  EXPECT_EQ(crystal->zc.CurExp, 33);
  std::vector<int32_t> order;
  for (const auto& p : crystal->zc.AppendPropPacket) order.push_back(p.PacketID);
  EXPECT_THAT(order, ElementsAre(3, 2, 1));  // properties 10, 20, 30
}

}  // namespace
}  // namespace pettest
