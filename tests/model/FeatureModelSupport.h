#pragma once
// The feature-model tests' fixture: the model tests' statics on a runtime
// with a manual clock (the models' timers run on it), a current player, and
// records through their real encoding.

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "ModelTestSupport.h"
#include "support/RuntimeFixture.h"
#include "tables/ItemTables.h"

namespace featuretest {

using modeltest::Wire;

class FeatureModelTest : public engine::testing::RuntimeFixture {
 protected:
  void SetUp() override {
    modeltest::RegisterModelStatics();
    RuntimeFixture::SetUp();
    Config::TableHooks::loadAllConfig = true;
    modeltest::StartModelStatics([this] { return now_; });
  }
  void TearDown() override {
    modeltest::EndModelStatics();
    Config::PropData::PropConfigDic.Clear();
    Config::TableHooks::currentPlayer = nullptr;
    Config::TableHooks::loadAllConfig = false;
    RuntimeFixture::TearDown();
  }

  Model::User& MakeMe(int64_t id = 1) {
    Model::User::Me = std::make_shared<Model::User>(id);
    return *Model::User::Me;
  }
  static void ItemRow(int32_t id) {
    auto row = std::make_shared<Config::PropData>();
    row->prop_id = id;
    row->prop_type = 2;
    Config::PropData::PropConfigDic.Set(id, row);
  }
  int& Count(GlobalEvent_Type event) { return modeltest::CountBroadcasts(counts_, event); }

  double now_ = 1'700'000'000.0;
  std::map<int, int> counts_;
};

}  // namespace featuretest
