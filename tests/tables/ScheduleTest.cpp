// The start-up schedule over the sample "json" bundle's sources.

#include <gtest/gtest.h>

#include <set>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundlePacker.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "tables/BundleTableSource.h"
#include "tables/ConfigLoadSchedule.h"
#include "tables/ArenaTables.h"
#include "tables/BossTables.h"
#include "tables/ConstantTables.h"
#include "tables/DungeonTables.h"
#include "tables/EffectTables.h"
#include "tables/EquipTables.h"
#include "tables/HandbookTables.h"
#include "tables/PetEvoTables.h"
#include "tables/PetIndiviTables.h"
#include "tables/PetTables.h"
#include "tables/PracticeTables.h"
#include "tables/SkillTables.h"
#include "tables/ZCrystalTables.h"
#include "tables/ItemTables.h"
#include "tables/TableRegistry.h"
#include "tables/TaskTables.h"
#include "tables/TableSource.h"
#include "TableTestSupport.h"

namespace {

using Config::ConfigLoadSchedule;
using Config::ConfigManager;

// Runs the start-up load schedule over the sample table sources and checks its shape, its results
// and its pace. The fixture swaps the loader's temporary folder for the sample folder and reads
// the sample language file, so the tests see translated rows. Several tests treat any captured log
// line as a failure, which is how a table that loads badly shows up. Others replace the source
// with a packed bundle or with no bundle, or drive the schedule as a routine frame by frame. The
// last test loads twice in a row and compares text dumps of the lookups.
class ScheduleTest : public tablestest::TablesTest {
 protected:
  void SetUp() override {
    TablesTest::SetUp();
    // The base SetUp installs its own source and empties LangData, so both replacements have to
    // come after it.
    ConfigManager::SetSource(std::make_shared<Config::FolderTableSource>(tablestest::SourceDir() / "content/bundles/json"));
    auto text = Config::ReadWholeFile(tablestest::SourceDir() / "content/localization/local_zhs.json");
    ASSERT_TRUE(text);
    ASSERT_TRUE(LocalizationData::ReadLanguageText(*text, nullptr));
  }
};

TEST_F(ScheduleTest, HoldsEveryLoadedTableOnceInSixteenSteps) {
  const auto& steps = ConfigLoadSchedule::Steps();
  ASSERT_EQ(steps.size(), 16u);
  std::vector<size_t> counts;
  std::vector<int> waits;
  for (size_t i = 0; i < steps.size(); ++i) {
    counts.push_back(steps[i].tables.size());
    // Positions are stored counting from 1, so the waits list below reads 3 for the step at index
    // 2.
    if (steps[i].waitsFirst) waits.push_back(static_cast<int>(i + 1));
  }
  EXPECT_EQ(counts, (std::vector<size_t>{11, 12, 12, 8, 7, 9, 8, 8, 10, 13, 17, 14, 17, 6, 28, 15}));
  EXPECT_EQ(waits, (std::vector<int>{3, 5, 8, 10, 12, 14, 16}));
  auto all = ConfigLoadSchedule::AllTables();
  EXPECT_EQ(all.size(), 195u);
  // The set has as many members as the list, so no table type is listed twice.
  EXPECT_EQ(std::set<const Config::TableType*>(all.begin(), all.end()).size(), 195u);
  // Every row class with an asset is scheduled but the three that never load.
  std::set<std::string> unscheduled;
  std::set<const Config::TableType*> scheduled(all.begin(), all.end());
  for (auto* type : Config::AllTableTypes()) {
    if (!scheduled.count(type)) unscheduled.insert(type->name);
  }
  // This is an exact set: a new row type that no step loads appears here by name and fails the
  // test until it is scheduled or listed.
  EXPECT_EQ(unscheduled, (std::set<std::string>{"CharaterItem", "PetPackageConstant", "RouteNode", "TaskAllTogether"}));
}

TEST_F(ScheduleTest, SampleBundleHoldsRowsForEveryTable) {
  auto source = ConfigManager::Source();
  for (auto* type : Config::AllTableTypes()) {
    // A row type without an asset name has no file to read, so it is skipped. For the others the
    // text is parsed directly, without going through the loader, which ties a failure to one type.
    if (!type->AssetName) continue;
    auto text = source->LoadText(*type->AssetName);
    ASSERT_TRUE(text) << type->name << ": no asset " << *type->AssetName;
    EXPECT_GE(type->Parse(*text)->Count(), 1u) << type->name;
  }
}

TEST_F(ScheduleTest, LoadsEverySampleTableWithoutAnError) {
  ConfigLoadSchedule::RunAll();
  // Each captured line becomes its own failure, so one run shows the text of all problems and not
  // just the first.
  for (const auto& line : log_->Lines()) ADD_FAILURE() << line.text;
  auto item = Config::PropData::GetItem(1000);
  ASSERT_TRUE(item);
  EXPECT_EQ(item->prop_name(), "PropData prop_name 0");  // the text, not the id
  EXPECT_TRUE(Config::GameConstant::GetItemDefault());
  EXPECT_TRUE(Config::Task::GetTask(1000));
}

TEST_F(ScheduleTest, LoadsFromThePackedJsonBundle) {
  std::string error;
  auto bytes = engine::BundlePacker::PackFolder(tablestest::SourceDir() / "content/bundles/json", "json", nullptr, &error);
  ASSERT_TRUE(bytes) << error;
  auto bundle = engine::AssetBundle::LoadFromMemory(*bytes);
  ASSERT_TRUE(bundle);
  ConfigManager::SetSource(std::make_shared<Config::BundleTableSource>(bundle));
  ConfigLoadSchedule::RunAll();
  for (const auto& line : log_->Lines()) ADD_FAILURE() << line.text;
  EXPECT_TRUE(Config::PropData::GetItem(1001));

  // The asynchronous road completes on a later frame, when the bundle's
  // loads are pumped.
  engine::Runtime runtime{engine::ManualClock{}};
  ConfigManager::Load<Config::PlayerLv>(true);
  // Unlike the loads made with false, this one only registers a request. It is still counted after
  // a pump in the same frame, and ends only once the runtime has stepped to a later frame and the
  // bundle is pumped again.
  EXPECT_EQ(ConfigManager::LoadingCount(), 1);
  engine::AssetBundle::PumpAll();
  EXPECT_EQ(ConfigManager::LoadingCount(), 1);  // never inside the frame of the request
  // Three frames is an upper bound, so a load that never completes ends the loop instead of
  // hanging the test.
  for (int frame = 0; frame < 3 && !ConfigManager::AllLoaded(); ++frame) {
    runtime.Step(0.1);
    engine::AssetBundle::PumpAll();
  }
  EXPECT_TRUE(ConfigManager::IsLoaded(Config::TableOf<Config::PlayerLv>()));
  ASSERT_TRUE(Config::PlayerLv::GetItem(30));
  EXPECT_EQ(Config::PlayerLv::GetItem(30)->lvl_id, 30);  // the sample's top level
  bundle->Unload(false);
}

TEST_F(ScheduleTest, MissingJsonBundleReportsEachAssetAndStartUpGoesOn) {
  ConfigManager::SetSource(std::make_shared<Config::BundleTableSource>(nullptr));
  ConfigLoadSchedule::RunStep(0);
  // A source without a bundle gives one report for each table of the first step, 11 in the sample
  // schedule, and RunStep still returns normally.
  EXPECT_EQ(log_->Count("没有找到Asset"), ConfigLoadSchedule::Steps()[0].tables.size());
  EXPECT_TRUE(log_->Contains("Action_talk没有找到Asset"));
}

TEST_F(ScheduleTest, RoutineRunsOneStepAFrameAndShowsTheDots) {
  // However little the steps cost, each later step runs in a later frame.
  engine::Runtime runtime{engine::ManualClock{}};
  std::vector<std::string> lines;
  bool done = false;
  runtime.StartRoutine([&]() -> engine::Routine {
    // Named first: no lambda may be made inside a co_await expression.
    std::function<void(const std::string&)> show = [&](const std::string& text) { lines.push_back(text); };
    // The text callback and the load routine are locals of this coroutine, so they live in its
    // frame and stay valid while it is suspended between steps.
    auto load = ConfigLoadSchedule::LoadConfigData(show);
    co_await load;
    done = true;
  });
  // One line is already there before any Step call, because the routine runs up to its first wait
  // when it starts. Fifteen further frames then bring the count from 1 to 16.
  std::vector<size_t> seen = {lines.size()};  // the first frame runs as the routine starts
  for (int frame = 0; frame < 20 && !done; ++frame) {
    runtime.Step(0.033);
    seen.push_back(lines.size());
  }
  EXPECT_TRUE(done);
  EXPECT_EQ(seen, (std::vector<size_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}));
  ASSERT_EQ(lines.size(), 16u);
  EXPECT_EQ(lines[0], "正在加载配置.");
  EXPECT_EQ(lines[2], "正在加载配置...");
  EXPECT_EQ(lines[15], "正在加载配置....");
  EXPECT_TRUE(Config::Task::GetTask(1001));
}

}  // namespace

namespace {

// Sizes of every lookup, list and cache of the pet and battle tables, and
// whether their rows are the ones of the current load.
template <class Dict>
std::string Sizes(const char* name, const Dict& dict) {
  // Two keys holding 3 and 1 rows under the name "x" give "x=2[3,1,] ". Sizes follow the
  // dictionary's own order, so a changed order can change the text as well as a changed size.
  std::string out = std::string(name) + "=" + std::to_string(dict.Count()) + "[";
  for (const auto& [key, rows] : dict) out += std::to_string(rows.size()) + ",";
  return out + "] ";
}
template <class List>
std::string ListSizes(const char* name, const List& list) {
  std::string out = std::string(name) + "=" + std::to_string(list.size()) + "[";
  for (const auto& rows : list) out += std::to_string(rows.size()) + ",";
  return out + "] ";
}

// Gathers the sizes into one string, so that two loads can be compared with a single equality
// check. It covers sizes and a few derived values, not row contents; a table that needs a closer
// check has to add its own part here.
std::string DumpPetAndBattleTables() {
  using namespace Config;
  std::string d;
  d += Sizes("PetDataJHGroup", PetData::PetDataJHGroup) + "model=" + std::to_string(PetData::PetDataConfigDic_1.Count());
  d += " depa=" + std::to_string(PetDepa::ConfigArray.size()) + "/" + std::to_string(PetDepa::RestrainDepaDic.size());
  d += ListSizes("evoFamilies", PetEvoData::PetEvoDataGroupList);
  for (const auto& [group, chains] : PetEvoData::PetEvoItemDataListDic) d += ListSizes("chains", chains);
  d += Sizes("quality_group_dic", PetCharacter::quality_group_dic);
  d += ListSizes("PetPracticePopList", PetPracticePop::PetPracticePopList);
  d += "PetPracticePopLists=" + std::to_string(PetPracticePop::PetPracticePopLists.size());
  d += ListSizes(" StrengthList", Strength::StrengthList);
  d += Sizes("BattleFields_2", BattleField::BattleFields_2) + Sizes("MapFields", BattleField::MapFields);
  d += Sizes("QualityConfigDic", EsotericSkill::QualityConfigDic);
  d += "skills=" + std::to_string(SkillInfoItem::SkillConfigDic.Count());
  for (const auto& [id, combo] : SkillCombo::skillcombodic) {
    // Compares the looked-up combo with the one in the dictionary. A lookup that still hands out a
    // row of an earlier load adds a mark to the text, which sizes alone would not reveal.
    if (SkillCombo::GetSkillComboDataBYId(id) != combo) d += "stale-combo ";
  }
  d += " combos=" + std::to_string(SkillCombo::skillcombodic.Count());
  d += Sizes(" byJob", EquipBaseData::EquipBaseConfigDic_ByJob) + Sizes("byQuality", EquipLevelData::EquipLevelConfigDicBy_Quality);
  d += ListSizes("ConfigArrayList", EquipmentMain::ConfigArrayList) + ListSizes("ZCrystalAuitList", ZCrystalAuit::ZCrystalAuitList);
  d += Sizes("solo", CopyMainData::CopyMainGroupSelfConfigDic) + Sizes("team", CopyMainData::CopyMainGroupTeamConfigDic);
  d += Sizes("byCopy", CopyBattleData::CopyBattleConfigDic_ByCopyIdList);
  // Bounds are asked for by group id, and only the x and z extents are written, so a difference in
  // height would not show.
  for (const auto& [id, map] : CopyMapData::CopyMapDataConfigDic) {
    const auto box = CopyMapData::GetBoundsByMapId(map->group_id);
    d += "box" + std::to_string(map->group_id) + "=" + std::to_string(box.size().x) + "," + std::to_string(box.size().z) + " ";
  }
  d += Sizes("bossBands", BossRankRewardData::BossRankRewardDataConfigDic_BossID);
  d += Sizes("clubTypes", ClubBattleData::ClubBattleDataConfigDic_ByType);
  d += "halls=" + std::to_string(RoadHall::RoadHallConfigDic.Count());
  d += " dayBands=" + std::to_string(ArenaDayReward::ArenaDayRewardConfigsDic.size());
  d += " clips=" + std::to_string(AudioItem::AudioClipDic.Count());
  return d;
}

TEST_F(ScheduleTest, LoadingAgainAfterAReturnToLoginRebuildsTheSameLookupsAndKeepsTheCaches) {
  // Fill the caches the way a session does before it goes back to the login.
  auto useCaches = [] {
    // The per-map lists are built when first asked for, so each area's map has to be requested
    // once before MapFields has anything to compare.
    for (const auto& [id, area] : Config::BattleField::BattleFields) Config::BattleField::GetMapBattleFields(area->map_id);
    Config::AudioItem::AddClip(std::make_shared<int>(1), "clip");
  };
  ConfigLoadSchedule::RunAll();
  useCaches();
  const std::string first = DumpPetAndBattleTables();
  std::vector<std::pair<int32_t, Config::Rows<Config::BattleField>>> builtLists;
  // Copied before the second load, so that the comparison below does not look at the live
  // dictionary on both sides.
  for (const auto& [map, areas] : Config::BattleField::MapFields) builtLists.emplace_back(map, areas);
  const auto clip = Config::AudioItem::GetClip("clip");
  ConfigLoadSchedule::RunAll();
  for (const auto& line : log_->Lines()) ADD_FAILURE() << line.text;
  // The map lists and the sound clips already built stay as they were...
  ASSERT_FALSE(builtLists.empty());
  ASSERT_EQ(Config::BattleField::MapFields.Count(), builtLists.size());
  for (const auto& [map, areas] : builtLists) EXPECT_EQ(*Config::BattleField::MapFields.Find(map), areas) << map;
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(Config::AudioItem::GetClip("clip"), clip);
  // ...and the same session fills everything as it did the first time.
  useCaches();
  EXPECT_EQ(DumpPetAndBattleTables(), first);
}

}  // namespace
