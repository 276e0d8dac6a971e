// Items and their records, the item dictionaries, adornments and the mount
// container: decoding by kind, the level and packet rules, the merge of a
// bag record, and the mount red points and saved list.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "model/DecorateData.h"
#include "model/ItemDict.h"
#include "model/MountContainer.h"
#include "model/Pet.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "net/NetStatics.h"
#include "support/RuntimeFixture.h"
#include "tables/ConstantTables.h"
#include "tables/ItemTables.h"
#include "tables/MountTables.h"
#include "tables/TableHooks.h"
#include "tables/ZCrystalTables.h"

namespace {

using ::testing::ElementsAre;
using ITEM_TYPE = Model::ItemBase::ITEM_TYPE;

// Builds a bag record; dataEx carries the serialized bytes of the kind's own record, and stays
// empty for items without one.
Pb::Item Item(int32_t config, int32_t instance, int32_t num, std::string dataEx = {}) {
  Pb::Item item;
  item.set_configid(config);
  item.set_instanceid(instance);
  item.set_num(num);
  item.set_dataex(std::move(dataEx));
  return item;
}

class ItemModelTest : public engine::testing::RuntimeFixture {
 protected:
  void SetUp() override {
    // The bus the mount container and pets listen on, cleared by the base's
    // reset.
    Net::RegisterNetStatics();
    RuntimeFixture::SetUp();
    GlobalEvent::InitEventStrings();
    Config::TableHooks::loadAllConfig = true;
    // The type columns decide which extra record is decoded: 3001 is equipment, 4001 a crystal,
    // and 2001 and 1301 are both stacks that differ in the second type, where 13 marks a treasure
    // map. Id 5555 must stay without a row, as a test below relies on that.
    Row(3001, 3, 0);
    Row(2001, 2, 1);
    Row(1301, 2, 13);
    Row(4001, 4, 0);
    auto crystal = std::make_shared<Config::ZCrystalMain>();
    crystal->zcrystal_id = 4001;
    crystal->zcrystal_star = 1;
    crystal->zcrystal_pos = 1;
    crystal->zcrystal_depa = 2;
    Config::ZCrystalMain::ZCrystalMainConfigDic.Set(4001, crystal);
    // Packet 71 carries property 7 and packet 73 property 3, so sorting by property gives the
    // opposite order to sorting by packet id. The property is the middle number of the star_1
    // triple.
    for (auto [id, property] : {std::pair{71, 7}, std::pair{73, 3}}) {
      auto add = std::make_shared<Config::ZCrystaAdd>();
      add->zcrystal_add_id = id;
      add->star_1 = Config::Array<Config::Array<int32_t>>{Config::Array<int32_t>{1, property, 10}};
      Config::ZCrystaAdd::ZCrystaAddConfigDic.Set(id, add);
    }
  }
  // The tables are static and would carry their rows into the next test. The constant and mount
  // level tables are filled by the derived mount fixture but cleared here as well.
  void TearDown() override {
    Config::PropData::PropConfigDic.Clear();
    Config::ZCrystalMain::ZCrystalMainConfigDic.Clear();
    Config::ZCrystaAdd::ZCrystaAddConfigDic.Clear();
    Config::GameConstant::GameConstantConfigDic.Clear();
    Config::MountsLevelData::MountsLevelDataConfigDic.Clear();
    Config::TableHooks::loadAllConfig = false;
    RuntimeFixture::TearDown();
  }
  static void Row(int32_t id, int32_t type, int32_t type2) {
    auto row = std::make_shared<Config::PropData>();
    row->prop_id = id;
    row->prop_type = type;
    row->prop_type2 = type2;
    Config::PropData::PropConfigDic.Set(id, row);
  }
};

TEST_F(ItemModelTest, ExtraBytesDecodeByKind) {
  Pb::EquipInfo equip;
  equip.set_instid(5);
  equip.set_configid(3001);
  equip.set_petid(9);
  struct Level {
    int32_t upgradeLv, currentLv;
  };
  // An equipment level below one is raised to one: 0 reads as 1, while 1 and 5 stay as they are.
  for (const Level l : {Level{0, 1}, Level{1, 1}, Level{5, 5}}) {
    equip.set_upgradelv(l.upgradeLv);
    auto piece = Model::ItemBase::NewItemFromPb(Item(3001, 5, 1, equip.SerializeAsString()));
    ASSERT_TRUE(piece);
    EXPECT_EQ(piece->PetEquipmentData.CurrentLv, l.currentLv);
    EXPECT_EQ(piece->PetEquipmentData.WearPetID, 9);
  }
  // Zero bytes on equipment or a crystal give the records at their defaults.
  auto empty = Model::ItemBase::NewItemFromPb(Item(4001, 6, 1), ITEM_TYPE::Z_CRYSTAL);
  // A crystal's level stays at 0 when unset, unlike equipment, whose level starts at 1.
  EXPECT_EQ(empty->zc.CurLv, 0);
  EXPECT_TRUE(empty->zc.AppendPropPacket.empty());
  // Crystal packets sort by their property id: [7, 3] becomes [3, 7].
  Pb::ZCrystalItem crystal;
  crystal.set_curlv(4);
  // The packets arrive as 71, 73, 99 with properties 7, 3 and none, as 99 has no row; they come
  // out as 99, 73, 71.
  for (int32_t id : {71, 73, 99}) crystal.add_appendproppacket()->set_packetid(id);
  auto gem = Model::ItemBase::NewItemFromPb(Item(4001, 7, 1, crystal.SerializeAsString()));
  std::vector<int32_t> order;
  for (const auto& packet : gem->zc.AppendPropPacket) order.push_back(packet.PacketID);
  EXPECT_THAT(order, ElementsAre(99, 73, 71));  // no property row comes first
  EXPECT_EQ(gem->zc.CurLv, 4);
  // A treasure map decodes its treasure record; another stack keeps none.
  Pb::PyratsItem treasure;
  treasure.set_id(3);
  treasure.set_mapid(12);
  treasure.mutable_pos()->set_x(1.5f);
  auto map = Model::ItemBase::NewItemFromPb(Item(1301, 8, 1, treasure.SerializeAsString()), ITEM_TYPE::PILE);
  ASSERT_TRUE(map->pyratsItem);
  EXPECT_EQ(map->pyratsItem->mapId, 12);
  EXPECT_EQ(map->pyratsItem->posX, 1.5f);
  // 2001 has the same main type as the map, so only the second type keeps it from getting a
  // treasure record.
  EXPECT_FALSE(Model::ItemBase::NewItemFromPb(Item(2001, 9, 1), ITEM_TYPE::PILE)->pyratsItem);
  // Bytes that are not the record leave it at its defaults, logged.
  ExpectError("道具扩展数据无法解析 3001");
  auto broken = Model::ItemBase::NewItemFromPb(Item(3001, 10, 1, "\x0a\xff"), ITEM_TYPE::NO_PILE);
  ASSERT_TRUE(broken);
  // A failed decode does not cost the player the item: it is still made, at level 1 as for an
  // unset level.
  EXPECT_EQ(broken->PetEquipmentData.CurrentLv, 1);
  // An id without a row makes nothing.
  ExpectError("道具配置未找到 5555");
  EXPECT_FALSE(Model::ItemBase::NewItemFromPb(Item(5555, 11, 1), ITEM_TYPE::PILE));
}

TEST_F(ItemModelTest, ItemDictKeepsOrderThroughRemovalsAndCompaction) {
  Model::ItemDict<int> dict;
  for (int i = 0; i < 200; ++i) dict.Set(i, i);
  // The two loops remove 100 even keys and then the 75 odd keys from 1 to 149, so 25 of the 200
  // entries remain, 151 to 199.
  for (int i = 0; i < 200; i += 2) dict.Remove(i);
  for (int i = 1; i < 150; i += 2) dict.Remove(i);
  // Key 7 was removed above, so setting it again appends it at the end instead of reviving its old
  // place.
  dict.Set(7, 70);
  dict.Set(151, 1510);  // present: keeps its place
  std::vector<int64_t> keys;
  for (const auto& [key, value] : dict) keys.push_back(key);
  std::vector<int64_t> expected;
  for (int i = 151; i < 200; i += 2) expected.push_back(i);
  expected.push_back(7);
  EXPECT_EQ(keys, expected);
  EXPECT_EQ(dict.Get(151), 1510);
  EXPECT_EQ(dict.Count(), expected.size());
  // Key 0 went in the first removal loop; removing an absent key reports false.
  EXPECT_FALSE(dict.Remove(0));
}

TEST_F(ItemModelTest, AdornmentsMergeAndKeepWhatTheRecordLeavesOut) {
  Model::User user(1);
  Pb::User record;
  auto* list = record.mutable_decoratedata()->add_decorates();
  list->mutable_value()->add_decorates()->set_id(601);
  (*record.mutable_decoratedata()->mutable_equipdecorates())[1] = 601;
  user.InitDecorateData(record);
  Pb::User later;
  auto* decorate = later.mutable_decoratedata()->add_decorates()->mutable_value()->add_decorates();
  decorate->set_id(602);
  decorate->set_istimelimit(true);
  // The later record names only 602 and no worn adornments. A fill that replaced the data would
  // lose both 601 and its entry in the worn map.
  user.InitDecorateData(later);
  EXPECT_TRUE(user.m_DecorateData->decorates.ContainsKey(601));
  EXPECT_TRUE(user.m_DecorateData->decorates.Find(602)->isTimeLimit);
  EXPECT_EQ(user.m_DecorateData->equipDecorates.Get(1), 601);
}

class MountContainerTest : public ItemModelTest {
 protected:
  void SetUp() override {
    ItemModelTest::SetUp();
    // Level 3 is the highest row, which makes it the last level for the foster points.
    for (int32_t lv = 1; lv <= 3; ++lv) {
      auto row = std::make_shared<Config::MountsLevelData>();
      row->lvl_id = lv;
      Config::MountsLevelData::MountsLevelDataConfigDic.Set(lv, row);
    }
    auto constants = std::make_shared<Config::GameConstant>();
    constants->MountFosterCostItemID = 2001;
    Config::GameConstant::GameConstantConfigDic.Set(1, constants);
    user_ = std::make_shared<Model::User>(1);
    Pb::MountContainer mounts;
    mounts.add_mounts()->set_id(501);
    mounts.set_curlv(1);
    user_->InitMounts(mounts);
    // The listeners go on after InitMounts, so nothing the first fill broadcasts lands in events_.
    // The tests compare raw event numbers: 18 is the new mount point, 19 common foster, and 20 and
    // 21 the other two.
    for (auto type : {GlobalEvent_Type::红点_坐骑_新坐骑, GlobalEvent_Type::红点_坐骑_普通培养,
                      GlobalEvent_Type::红点_坐骑_高级培养, GlobalEvent_Type::红点_坐骑_顶级培养}) {
      const int n = static_cast<int>(type);
      Messenger::AddGlobalListener<>(GlobalEvent::GetString(type), Messenger::Callback<>([this, n] { events_.push_back(n); }));
    }
  }
  void TearDown() override {
    // The player goes first, while the bus its mount container listens on and the tables are still
    // in place.
    user_.reset();
    ItemModelTest::TearDown();
  }
  Model::MountContainer& container() { return *user_->m_MountContainerData; }
  std::shared_ptr<Model::User> user_;
  std::vector<int> events_;
};

TEST_F(MountContainerTest, FosterPointsFollowItemsDiamondsAndTheLastLevel) {
  using State = Model::RPP::State;
  struct Case {
    int32_t level;
    int64_t diamonds;
    int32_t fosterItems;
    State common, advanced;
  };
  // From the first case to the second both holdings drop, 10 diamonds to 9 and one foster item to
  // none, and all three points go from shown to hidden.
  const Case cases[] = {
      {1, 10, 1, State::PS_Display, State::PS_Display},
      {1, 9, 0, State::PS_Hide, State::PS_Hide},
      {3, 100, 5, State::PS_Hide, State::PS_Hide},  // the last level hides them whatever is held
  };
  for (const auto& c : cases) {
    // The trace number joins level and diamonds: level 1 with 9 diamonds prints 1009.
    SCOPED_TRACE(c.level * 1000 + c.diamonds);
    user_->Diamond = c.diamonds;
    Pb::Bag bag;
    if (c.fosterItems) *bag.add_pileitemslist() = Item(2001, 1, c.fosterItems);
    user_->InitPileItems(bag);
    // Cleared after the bag fill, so only what UpdateData broadcasts is compared.
    events_.clear();
    Pb::MountContainer answer;
    answer.set_curlv(c.level);
    container().UpdateData(answer);
    EXPECT_EQ(container()._RPPData.CommonFoster, c.common);
    EXPECT_EQ(container()._RPPData.AdvancedFoster, c.advanced);
    EXPECT_EQ(container()._RPPData.TopFoster, c.advanced);
    // Each update announces all three points once and in this order, whether they end up shown or
    // hidden.
    EXPECT_THAT(events_, ElementsAre(19, 20, 21));
  }
  // The player's item event recomputes the common point.
  Pb::MountContainer low;
  // The loop ended on the last level, where the points stay hidden whatever is held, so the level
  // goes back to 1 first.
  low.set_curlv(1);
  container().UpdateData(low);
  Pb::Bag bag;
  *bag.add_pileitemslist() = Item(2001, 1, 2);
  user_->InitPileItems(bag);
  events_.clear();
  Messenger::Broadcast(GlobalEvent_Type::道具_更新);
  EXPECT_EQ(container()._RPPData.CommonFoster, Model::RPP::State::PS_Display);
  // The item event recomputes the common point alone; the advanced and top points are not
  // announced again.
  EXPECT_THAT(events_, ElementsAre(19));
}

TEST_F(MountContainerTest, ChangeNoticesAndTheSavedList) {
  Pb::Mount_MountChanged_Notify again;
  again.mutable_mount()->set_id(501);
  again.mutable_mount()->set_istemp(true);
  again.set_changedtype(1);
  // Mount 501 is already owned from the setup. The notice must not list it twice, yet it updates
  // the temporary flag and marks the mount as new.
  container().UpdateData(again);
  EXPECT_THAT(container().MountsIDList, ElementsAre(501));
  EXPECT_TRUE(container().IsTemporaryMountByMountID(501));
  EXPECT_TRUE(container().RPPCheckOneMountAny(501));
  EXPECT_THAT(events_, ElementsAre(18));

  // A notice without its mount record still clears the last notice's list.
  Pb::Mount_MountChanged_Notify bare;
  bare.set_changedtype(3);
  container().UpdateData(bare);
  EXPECT_TRUE(container().NewMountIDList.empty());
  EXPECT_THAT(container().MountsIDList, ElementsAre(501));

  Pb::Mount_MountChanged_Notify unknownLoss;
  unknownLoss.mutable_mount()->set_id(999);
  unknownLoss.set_changedtype(3);
  // Losing a mount that is not owned leaves the list alone, and asking about 999 afterwards
  // answers false.
  container().UpdateData(unknownLoss);
  EXPECT_TRUE(container().NewMountIDList.empty());
  EXPECT_THAT(container().MountsIDList, ElementsAre(501));
  EXPECT_FALSE(container().IsTemporaryMountByMountID(999));

  // NewMountIDList is empty by now, yet 501 is saved: the saved list follows the red points that
  // are still set, not the last notice.
  EXPECT_EQ(container().GetSaveData(), R"({"newMountRp":[501]})");
  container().RPPClearNew(501);
  EXPECT_FALSE(container().RPPCheckOneMountAny(501));
  // 777 is not an owned mount and comes first in the list; it must not keep 501 after it from
  // being restored.
  container().ParseSaveData(R"({"newMountRp":[777,501]})");
  EXPECT_TRUE(container().RPPCheckOneMountAny(501));
  // Clears every new mount point, so a point found after the next parse could only come from that
  // parse. Text that is not JSON must set none and must not throw.
  container().RPPClearNew();
  container().ParseSaveData("not json");
  EXPECT_FALSE(container().RPPCheckOneMountAny(501));

  // A second fill refills the same container.
  auto* same = &container();
  Pb::MountContainer refill;
  refill.add_mounts()->set_id(502);
  refill.set_defaultmountid(502);
  // Unlike the adornments, a mount fill replaces the list: 501 is gone and only 502 remains. The
  // container object itself is kept, so references to it stay good.
  user_->InitMounts(refill);
  EXPECT_EQ(&container(), same);
  EXPECT_THAT(container().MountsIDList, ElementsAre(502));
  EXPECT_EQ(container().DefaultMountID, 502);
}

}  // namespace
