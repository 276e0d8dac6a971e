// The follow camera on a real map entry: the map's type sets its pitch
// limit, and a map other than the world map puts back the normal height and
// distances when its start routine runs.
#include <gtest/gtest.h>

#include <vector>

#include "actors/ThirdCamera.h"
#include "tables/MountTables.h"
#include "world/GraphicSettings.h"
#include "world/MapFixture.h"

namespace maptest {
namespace {

class MapCameraTest : public MapFixture {
 protected:
  // A camera matched to a mount (height 2.5, distances 3 to 14) before
  // entering `mapId`.
  void Enter(int32_t mapId, float minAngle, float height) {
    engine::SceneObject* followed = engine::SceneObject::Create("followed");
    ThirdCamera* camera = ThirdCamera::CreateThirdCamera(followed);
    ASSERT_NE(camera, nullptr);
    Config::MountsMainData mount;
    mount.Camera_Change.Assign(std::vector<float>{2.5f, 14, 3});
    camera->SetCameraParam(true, &mount);
    camera->_minAngle = -60;

    ASSERT_NO_FATAL_FAILURE(EnterAndLogIn(mapId));
    EXPECT_FLOAT_EQ(camera->_minAngle, minAngle);
    EXPECT_FLOAT_EQ(camera->MaxDistance, 10);
    EXPECT_FLOAT_EQ(camera->MinDistance, 1.5f);
    EXPECT_TRUE(Pump([&] { return !GraphicSettings::NeverSleep(); }, 60));  // the start routine ended
    EXPECT_FLOAT_EQ(camera->_initialHeight, height);
  }
};

TEST_F(MapCameraTest, TheWorldMapLowersThePitchLimitAndKeepsTheMountHeight) { Enter(kWorldMap, -50, 2.5f); }

TEST_F(MapCameraTest, OtherMapsRaiseThePitchLimitAndRestoreTheNormalHeight) { Enter(kCopyMap, -30, 1.5f); }

}  // namespace
}  // namespace maptest
