// The start-up schedule over the sample "json" bundle's sources.

#include <gtest/gtest.h>

#include <set>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundlePacker.h"
#include "engine/core/Runtime.h"
#include "tables/BundleTableSource.h"
#include "tables/ConfigLoadSchedule.h"
#include "tables/ConstantTables.h"
#include "tables/ItemTables.h"
#include "tables/TableRegistry.h"
#include "tables/TaskTables.h"
#include "tables/TableSource.h"
#include "TableTestSupport.h"

namespace {

using Config::ConfigLoadSchedule;
using Config::ConfigManager;

class ScheduleTest : public tablestest::TablesTest {
 protected:
  void SetUp() override {
    TablesTest::SetUp();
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
    if (steps[i].waitsFirst) waits.push_back(static_cast<int>(i + 1));
  }
  EXPECT_EQ(counts, (std::vector<size_t>{11, 12, 12, 8, 7, 9, 8, 8, 10, 13, 17, 14, 17, 6, 28, 15}));
  EXPECT_EQ(waits, (std::vector<int>{3, 5, 8, 10, 12, 14, 16}));
  auto all = ConfigLoadSchedule::AllTables();
  EXPECT_EQ(all.size(), 195u);
  EXPECT_EQ(std::set<const Config::TableType*>(all.begin(), all.end()).size(), 195u);
  // Every row class with an asset is scheduled but the three that never load.
  std::set<std::string> unscheduled;
  std::set<const Config::TableType*> scheduled(all.begin(), all.end());
  for (auto* type : Config::AllTableTypes()) {
    if (!scheduled.count(type)) unscheduled.insert(type->name);
  }
  EXPECT_EQ(unscheduled, (std::set<std::string>{"CharaterItem", "PetPackageConstant", "RouteNode", "TaskAllTogether"}));
}

TEST_F(ScheduleTest, SampleBundleHoldsRowsForEveryTable) {
  auto source = ConfigManager::Source();
  for (auto* type : Config::AllTableTypes()) {
    if (!type->AssetName) continue;
    auto text = source->LoadText(*type->AssetName);
    ASSERT_TRUE(text) << type->name << ": no asset " << *type->AssetName;
    EXPECT_GE(type->Parse(*text)->Count(), 1u) << type->name;
  }
}

TEST_F(ScheduleTest, LoadsEverySampleTableWithoutAnError) {
  ConfigLoadSchedule::RunAll();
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
  EXPECT_EQ(ConfigManager::LoadingCount(), 1);
  engine::AssetBundle::PumpAll();
  EXPECT_EQ(ConfigManager::LoadingCount(), 1);  // never inside the frame of the request
  for (int frame = 0; frame < 3 && !ConfigManager::AllLoaded(); ++frame) {
    runtime.Step(0.1);
    engine::AssetBundle::PumpAll();
  }
  EXPECT_TRUE(ConfigManager::IsLoaded(Config::TableOf<Config::PlayerLv>()));
  EXPECT_EQ(Config::PlayerLv::GetItem(1000)->lvl_id, 1000);
  bundle->Unload(false);
}

TEST_F(ScheduleTest, MissingJsonBundleReportsEachAssetAndStartUpGoesOn) {
  ConfigManager::SetSource(std::make_shared<Config::BundleTableSource>(nullptr));
  ConfigLoadSchedule::RunStep(0);
  EXPECT_EQ(log_->Count("没有找到Asset"), ConfigLoadSchedule::Steps()[0].tables.size());
  EXPECT_TRUE(log_->Contains("Action_talk没有找到Asset"));
}

TEST_F(ScheduleTest, RoutineRunsOneStepPerFrameAndShowsTheDots) {
  engine::Runtime runtime{engine::ManualClock{}};
  std::vector<std::string> lines;
  bool done = false;
  runtime.StartRoutine([&]() -> engine::Routine {
    // Named first: no lambda may be made inside a co_await expression.
    std::function<void(const std::string&)> show = [&lines](const std::string& text) { lines.push_back(text); };
    auto load = ConfigLoadSchedule::LoadConfigData(show);
    co_await load;
    done = true;
  });
  EXPECT_EQ(lines.size(), 1u);  // step 1 runs as the routine starts
  for (int frame = 0; frame < 15 && !done; ++frame) {
    runtime.Step(0.033);
    EXPECT_EQ(lines.size(), static_cast<size_t>(frame + 2));
  }
  EXPECT_TRUE(done);
  ASSERT_EQ(lines.size(), 16u);
  EXPECT_EQ(lines[0], "正在加载配置.");
  EXPECT_EQ(lines[2], "正在加载配置...");
  EXPECT_EQ(lines[15], "正在加载配置....");
  EXPECT_TRUE(Config::Task::GetTask(1001));
}

}  // namespace
