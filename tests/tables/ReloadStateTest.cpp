// A return to the login loads every table again: the world, task and
// economy tables then hold exactly what the first load gave them, caches
// and secondary lookups included.

#include <gtest/gtest.h>

#include <sstream>

#include "tables/ActivityTables.h"
#include "tables/AppearanceTables.h"
#include "tables/CampTables.h"
#include "tables/DialogueTables.h"
#include "tables/FamilyTables.h"
#include "tables/MapObjectTables.h"
#include "tables/MapTables.h"
#include "tables/NpcTables.h"
#include "tables/RechargeTables.h"
#include "tables/ShopTables.h"
#include "tables/TaskRingTables.h"
#include "tables/TaskTables.h"
#include "TableTestSupport.h"

namespace {

using Config::ConfigManager;

// Loads the tables of the source tree twice and compares what the config classes hold after each
// round. LoadAll fills the static state, UseAndDump calls the lookups that build caches and writes
// the state as one text, and the test compares the two texts. Only the camp battle's rank bands
// are compared apart from the text, because their list grows with a second load.
class ReloadStateTest : public tablestest::TablesTest {
 protected:
  // The base is set up first, so that the source chosen here is the one in force when the tests
  // load. It reads the bundled JSON folder, and no test here writes tables of its own.
  void SetUp() override {
    TablesTest::SetUp();
    Config::ConfigManager::SetSource(
        std::make_shared<Config::FolderTableSource>(tablestest::SourceDir() / "content/bundles/json"));
  }
};

// The rows of a list as the table's JSON, so that equal dumps mean equal rows.
template <class T>
std::string RowsText(const Config::Rows<T>& rows) {
  // Rows are compared by their contents, since a reload may build new objects and their addresses
  // would then differ although nothing else did.
  return Config::TableOf<T>().Write(Config::TypedRows<T>(rows));
}

template <class T, class K>
std::string DictText(const Config::OrderedDict<K, Config::Ptr<T>>& dict) {
  // The keys are written as well as the rows, in the dictionary's own order. A row filed under
  // another key, or the same rows in another order, thus shows up as a difference. The comma keeps
  // keys 1 and 12 apart from 11 and 2.
  std::ostringstream out;
  for (const auto& [key, row] : dict) out << key << ",";
  return out.str() + RowsText(dict.Values());
}

// For dictionaries that hold their lists by value. The key and the closing semicolon mark where a
// list begins and ends.
template <class K, class T>
std::string ListsText(const Config::OrderedDict<K, Config::Rows<T>>& lists) {
  std::ostringstream out;
  for (const auto& [key, rows] : lists) out << key << ":" << RowsText(rows) << ";";
  return out.str();
}

// The same text for dictionaries that hold their lists through a shared pointer. The pointer is
// followed without a check, so a dictionary passed here must not hold a null list.
template <class K, class T>
std::string ListsText(const Config::OrderedDict<K, std::shared_ptr<Config::Rows<T>>>& lists) {
  std::ostringstream out;
  for (const auto& [key, rows] : lists) out << key << ":" << RowsText(*rows) << ";";
  return out.str();
}

// Returns nothing, so that the calls in LoadAll can be joined by commas, which run from left to
// right.
template <class T>
void Load() {
  ConfigManager::Load<T>(false);
}

// Both rounds go through this one function, so the tables are loaded in the same order each time
// and a difference cannot come from the order. A table added here is compared only once UseAndDump
// writes its state too.
void LoadAll() {
  using namespace Config;
  Load<NPCData>(), Load<NpcChallenge>(), Load<NpcTeamMainData>();
  Load<CopyData>(), Load<MapData>(), Load<CityData>(), Load<CityTransferRoute>(), Load<RoomData>();
  Load<TeleportData>(), Load<WeatherZone>(), Load<MapEvent>(), Load<MapBuildData>();
  Load<CollectionData>(), Load<PostCardData>(), Load<PostcardReward>(), Load<HangUpPosition>(), Load<TriggerItem>();
  Load<TaskSpeak>(), Load<PlotSpeak>(), Load<ShoutData>(), Load<ActionTalkData>();
  Load<TaskLimit>(), Load<Task>(), Load<FamilyTask>(), Load<FamilyTask_ID>(), Load<GuideData>();
  Load<TaskRing>(), Load<TaskRingType>(), Load<TaskDailyBonus>(), Load<TaskSecurity>();
  Load<StoreShopData>(), Load<ShopContentItem>(), Load<ExchangeData>(), Load<ExchangeConstantData>();
  Load<GameRecharge>(), Load<GashaponConstant>(), Load<GoldSmelt>(), Load<Indiana>(), Load<IndianaCategory>();
  Load<ActivityOverview>(), Load<ActivityReward>(), Load<ActivitySign>(), Load<AdbouncedData>();
  Load<CampBaseData>(), Load<CampData>(), Load<CampConstant>(), Load<CampEscortTaskData>();
  Load<CampBattleConstant>(), Load<CampBattleRankReward>(), Load<CampBattleStrongHold>(), Load<Campexchange_value>();
  Load<FamilyActiyBossConstant>(), Load<FamilyBattle>(), Load<FamilyBattleConst>(), Load<TeamData>();
  Load<PyratsMain>(), Load<PyratsSynthesis>();
  Load<ClothesMainData>(), Load<DecorateItem>(), Load<TrainerLevel>(), Load<Title>(), Load<TitleType>();
  Load<MailContentData>(), Load<WorldLevel_Constant>();
}

// Uses the lookups that fill caches, then writes every class's static state.
std::string UseAndDump() {
  using namespace Config;
  // The lookups run before anything is written, so the cached lists are part of the text. They are
  // also full when the second load begins: if that load, or a lookup after it, added to the old
  // lists, the second text would be longer than the first. Several characters may share a map, so
  // the same list is asked for repeatedly.
  for (const auto& [id, npc] : NPCData::NPCDataConfigDic) {
    NPCData::GetMapAllNpc(npc->npc_map);
    NPCData::GetMapAllCommonNpc(npc->npc_map);
    NPCData::GetMapAllCampNpc(npc->npc_map);
    NPCData::GetFbCommonNpc(npc->npc_map, 1);
  }
  // Teleports are cached by city and then by type, so two types are asked for in each city to fill
  // more than one inner entry.
  for (const auto& [id, city] : CityData::CityDataConfigDic) {
    TeleportData::GetTeleportData_CityID(id, TeleportData::TT_None);
    TeleportData::GetTeleportData_CityID(id, TeleportData::车站);
  }
  std::ostringstream out;
  out << DictText(NPCData::NPCDataConfigDic) << ListsText(NPCData::mapNpcDic) << ListsText(NPCData::mapCommonNpcDic)
      << ListsText(NPCData::mapCampNpcDic) << ListsText(NPCData::fbCommonNpcDic)
      << DictText(NpcChallenge::NpcChallengeConfigDic) << DictText(NpcTeamMainData::TeamNpcDataConfigDic);
  out << DictText(MapData::MapDataConfigDic) << DictText(CityData::CityDataConfigDic);
  // A dictionary of dictionaries: the outer key is written by hand, and DictText writes the inner
  // one with its own keys.
  for (const auto& [map, byColor] : CityData::CityDataConfigDic_ByMapAndColor) out << map << DictText(byColor);
  out << DictText(CityTransferRoute::TransferRouteDataConfigDic) << DictText(RoomData::RoomDataConfigDic)
      << DictText(TeleportData::TeleportDataConfigDic);
  // One level deeper than the cities above: city, then type, then a list of teleports, so the
  // inner part goes through ListsText.
  for (const auto& [city, byType] : TeleportData::_teleportsByCityAndType) out << city << ListsText(byType);
  out << DictText(WeatherZone::WeatherZoneConfigDic) << DictText(MapEvent::MapEventConfigDic)
      << DictText(MapBuildData::MapBuildDataConfigDic);
  // The postcard rewards are held both as a dictionary and as a list, and both are written, since
  // a reload could double the list while the dictionary stayed the same. Of the hang-up groups
  // only the number of keys goes in.
  out << DictText(CollectionData::CollectionDataConfigDic) << DictText(PostCardData::PostCardConfigDic)
      << DictText(PostcardReward::PostcardRewardConfigDIC) << RowsText(PostcardReward::PostcardRewardArry)
      << DictText(HangUpPosition::HangUpPositionConfigDic) << HangUpPosition::HangUpPositionGroupConfigDic.Count()
      << DictText(TriggerItem::TriggerConfigDic);
  out << DictText(TaskSpeak::TaskSpeakConfigDic) << DictText(PlotSpeak::PlotSpeakConfigDic)
      << DictText(ShoutData::ShoutDataConfigDic) << DictText(ActionTalkData::ActionTalkDataConfigDic);
  // One task row can stand in several of these lookups, so each is written separately: the main
  // dictionary alone would not show a list that had grown. The weather types go in as a count.
  out << DictText(Task::TaskConfigs) << ListsText(Task::ConfigClubAllTasksConfigDic)
      << RowsText(Task::ConfigRechargeJJList) << RowsText(Task::ConfigRechargeJJSecendList)
      << ListsText(Task::plotTasks) << DictText(Task::DailyTasks) << DictText(Task::AchieveDataDic)
      << DictText(TaskLimit::TaskLimikConfigDic) << TaskLimit::Weather_type_dic.Count()
      << DictText(FamilyTask::FamilyTaskConfigDic) << DictText(FamilyTask_ID::FamilyTask_IDConfigDic)
      << DictText(GuideData::GuideDataConfigDic);
  out << DictText(TaskRing::TaskRingConfigDic) << DictText(TaskRingType::TaskRingTypeConfigDic)
      << DictText(TaskDailyBonus::TaskDailyBonusConfigDic) << DictText(TaskSecurity::TaskSecurityConfigDic);
  out << DictText(StoreShopData::StoreShopDataConfigsDicByItemID)
      << ListsText(StoreShopData::StoreShopDataConfigsDicByMainType) << DictText(ShopContentItem::ShopConfigDic)
      << DictText(ExchangeData::ExchangeDataConfigDic);
  for (const auto& [type, bySubtype] : ExchangeData::ExchangeDataForTypeDic) out << type << DictText(bySubtype);
  out << DictText(ExchangeConstantData::ExchangeConstantDataConfigDic);
  // The gashapon constant is a single pointer and not a dictionary. It is wrapped into a list of
  // one row to be written, and a null pointer gives an empty text, so a constant lost in the
  // reload would still show.
  out << DictText(GameRecharge::AllGameRechargeConfigDic) << DictText(GameRecharge::GameRechargeConfigDic)
      << ListsText(GameRecharge::GameRechargeList) << DictText(GoldSmelt::GoldSmeltConfigDic)
      << DictText(Indiana::IndianaDic) << DictText(IndianaCategory::IndianaCategoryDic)
      << (GashaponConstant::gashaponConstant ? RowsText(Rows<GashaponConstant>{GashaponConstant::gashaponConstant}) : "");
  out << DictText(ActivityOverview::ActivityConfigDic) << DictText(ActivityReward::ActivityRewardDic)
      << DictText(ActivitySign::ActivitySignDic) << DictText(AdbouncedData::adbouncedData);
  // CampConstantConfigDic is a plain list of rows despite its name, so it goes through RowsText.
  // The same holds for the family boss constant below.
  out << DictText(CampBaseData::CampBaseDataConfigDic) << DictText(CampData::CampDataConfigDic)
      << RowsText(CampConstant::CampConstantConfigDic) << DictText(CampEscortTaskData::CampEscortTaskDataConfigDic)
      << DictText(CampEscortTaskData::CampLineIDEscortTaskDataConfigDic)
      << DictText(CampBattleStrongHold::CampBattleStrongConfigDic) << DictText(Campexchange_value::CampExchangeConfigDic);
  out << RowsText(FamilyActiyBossConstant::FamilyActiyBossConstantConfigDic)
      << DictText(FamilyBattle::FortsByFortIdDic) << ListsText(FamilyBattle::FortsByCityDic)
      << DictText(FamilyBattle::RebornDataByCityDic) << DictText(TeamData::TeamDataConfigDic);
  // The bar closes a group, so that a row which moved from one group to the next would change the
  // text.
  for (const auto& group : TeamData::TeamDatasList) out << RowsText(group) << "|";
  out << DictText(PyratsMain::PyratsMainConfigDic) << DictText(PyratsSynthesis::PyratsSynthesisConfigDic);
  out << DictText(ClothesMainData::ClothesMainDataConfigDic) << DictText(DecorateItem::DecorateItemDic)
      << DictText(TrainerLevel::TrainerLevelConfigDic) << DictText(Title::TitleConfigDic)
      << DictText(TitleType::TitleTypeConfigDic) << DictText(MailContentData::MailContentConfigDic);
  return out.str();
}

// The first text has to be taken before the second load, because both rounds write to the same
// static state and nothing of the first would be left to compare.
TEST_F(ReloadStateTest, ASecondLoadLeavesTheSameStateAsTheFirst) {
  LoadAll();
  std::string first = UseAndDump();
  // Two empty states would be equal as well, so these checks make sure that the load found rows
  // before the comparison is trusted.
  EXPECT_GT(Config::Task::TaskConfigs.Count(), 0u);
  EXPECT_GT(Config::TeamData::TeamDatasList.size(), 0u);
  EXPECT_GT(Config::CampBattleRankReward::CampBattleRankRewardConfig.size(), 0u);
  // A copy and not a reference, because the second load adds to this very list; the reference
  // taken afterwards reads the grown one.
  const auto bands = Config::CampBattleRankReward::CampBattleRankRewardConfig;
  LoadAll();
  std::string second = UseAndDump();
  EXPECT_EQ(first, second);
  // The camp battle's rank bands are appended again, after the first load's.
  const auto& again = Config::CampBattleRankReward::CampBattleRankRewardConfig;
  // With five bands after the first load there must be ten now. This counts on the list being
  // empty before the first load: bands left there by an earlier test in the same process would be
  // in the copy, but would not be added a second time.
  ASSERT_EQ(again.size(), 2 * bands.size());
  for (size_t i = 0; i < bands.size(); ++i) {
    // The first half must still be the entries of the first load, in their old places.
    EXPECT_EQ(again[i], bands[i]);
    // The second half comes from newly loaded rows, so it is matched by id, at the same position
    // shifted by the length of the first half.
    EXPECT_EQ(again[bands.size() + i]->id, bands[i]->id);
  }
}

}  // namespace
