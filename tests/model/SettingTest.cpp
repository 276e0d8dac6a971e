// The capture settings: the ball order derived from the place numbers, and
// a round trip through the record.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "model/Setting.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// The order holds the indexes of places 1, 2 and 3 in turn, and 0 means not placed. {1, 3, 0}
// stops after index 0 because place 2 is missing; in {1, 1, 2} the first holder of place 1 wins;
// in {3, 2, 1, 4} the fourth place is left out.
TEST(ModelSettingTest, BallOrderFollowsThePlacesAndAGapEndsIt) {
  struct Case {
    std::vector<int32_t> places;
    std::vector<int32_t> order;
  };
  const std::vector<Case> cases = {
      {{2, 1, 0}, {1, 0}},    {{1, 3, 0}, {0}},       {{1, 1, 2}, {0, 2}},
      {{0, 0, 0}, {}},        {{3, 2, 1, 4}, {2, 1, 0}}, {{}, {}}, {{2, 1, 3}, {1, 0, 2}},
  };
  for (const auto& c : cases) EXPECT_THAT(Model::Setting::BallOrder(c.places), ElementsAreArray(c.order));
}

TEST(ModelSettingTest, TheRecordIsCopiedAndWrittenBack) {
  Pb::Setting record;
  record.set_autocap(true);
  record.set_petquality(3);
  for (int32_t place : {2, 1, 0}) record.add_balldata(place);
  for (int32_t place : {0, 0, 1}) record.add_ballqualitydata(place);
  Model::Setting setting;
  setting.FromPB(&record);
  // Places {2, 1, 0} put index 1 first and index 0 second.
  EXPECT_THAT(setting.BalllistList, ElementsAre(1, 0));
  EXPECT_THAT(setting.BallqualitylistList, ElementsAre(2));
  // Comparing the bytes covers the whole record, not just the fields named here.
  EXPECT_EQ(setting.GetSetting().SerializeAsString(), record.SerializeAsString());
  EXPECT_TRUE(Model::Setting::IsSetAutoBall(setting));
  EXPECT_FALSE(Model::Setting::IsSetAutoBall(Model::Setting{}));
  setting.FromPB(nullptr);
  EXPECT_TRUE(setting.IsAutoCapOnline);

  // A window's edited copy written back, and a round trip through the record.
  Model::Setting copy(setting.GetSetting());
  // Only the places are edited, not the copy's derived order. The setting must end up with {2, 1},
  // since place 1 is now at index 2 and place 2 at index 1.
  copy.BallDataList = {0, 2, 1};
  copy.PetQuality = 5;
  setting.SetSetting(copy);
  EXPECT_EQ(setting.PetQuality, 5);
  EXPECT_THAT(setting.BalllistList, ElementsAre(2, 1));
  const Model::Setting again(setting.GetSetting());
  EXPECT_EQ(again.GetSetting().SerializeAsString(), setting.GetSetting().SerializeAsString());
  EXPECT_EQ(again.BalllistList, setting.BalllistList);
  EXPECT_EQ(again.BallqualitylistList, setting.BallqualitylistList);
}

}  // namespace
