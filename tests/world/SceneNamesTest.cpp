// The name-plate window over plates made from the sample plate templates:
// pooling, the near scaling, the group switches and what closing leaves.

#include <gtest/gtest.h>

#include "actors/Character.h"
#include "actors/FirstControl.h"
#include "actors/ThirdCamera.h"
#include "boot/loader/BundleLoader.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneObjectTemplate.h"
#include "engine/core/Object.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "support/sample/SamplePackageFixture.h"
#include "tables/LocalizationData.h"
#include "world/WinSceneName.h"

namespace {

// Builds a name-plate window from the packaged plate templates and drives it with bare characters.
// CreateRoleName ties a character to a record in rolenamelist, whose data holds the plate object
// and its in-use flag; the character's destroy message frees the record for the next one. The
// window reaches characters through Messenger events and the follow camera through the static
// FirstControl::thirdCamera, so both have to be left clean after a test.
class SceneNamesTest : public engine::testing::SamplePackageFixture {
 protected:
  void SetUp() override {
    SamplePackageFixture::SetUp();
    UsePackage(PackageFolder::Build);
    RegisterWindowTypes();
    GlobalEvent::InitEventStrings();
    LocalizationData::Init();
    ASSERT_NO_FATAL_FAILURE(StartBundleLoader());
    window_ = engine::SceneObject::Create("scenename");
    for (auto [group, plate] : {std::pair{"rolenames", "RoleName"}, std::pair{"npcnames", "NpcName"}}) {
      auto* holder = engine::SceneObject::Create(group, window_);
      auto model = BundleLoader::LoadAssetSync<engine::SceneObjectTemplate>("nameplate", plate);
      ASSERT_NE(model, nullptr);
      auto* templ = engine::Instantiate(model, holder);
      // The spelling matters: the template is looked up by the path rolenames/templete.
      templ->SetName("templete");
      templ->SetLocalScale({0.02f, 0.02f, 0.02f});
    }
    // Added last, so the groups and their templates already exist when the component wakes.
    names_ = window_->AddComponent<WinSceneName>();
    ASSERT_NE(names_, nullptr);
  }
  void TearDown() override {
    // The reference is static and would outlive the camera object of this test's scene.
    FirstControl::thirdCamera = {};
    SamplePackageFixture::TearDown();
  }
  Character* Actor(int64_t id) {
    auto* object = engine::SceneObject::Create("actor" + std::to_string(id));
    auto* actor = object->AddComponent<Character>();
    actor->id = id;
    actor->nickName = "n" + std::to_string(id);
    actor->type = Character::CharacterType::Monster;
    return actor;
  }
  engine::SceneObject* window_ = nullptr;
  WinSceneName* names_ = nullptr;
};

TEST_F(SceneNamesTest, CountdownTexts) {
  // Hours are not padded, minutes and seconds are: 3725 = 1 * 3600 + 2 * 60 + 5 gives 1:02:05.
  // Below a minute only the seconds remain, while an hour keeps its zero minutes, as 3605 shows.
  const std::pair<int64_t, const char*> cases[] = {{3725, "1:02:05"}, {3605, "1:00:05"}, {605, "10:05"},
                                                   {5, "05"},         {60, "01:00"},     {0, "00"}};
  for (auto [seconds, text] : cases) EXPECT_EQ(WinSceneName::CountdownText(seconds), text) << seconds;
}

TEST_F(SceneNamesTest, AFreedPlateIsReusedByTheNextSubjectWithoutANewClone) {
  Character* first = Actor(1);
  names_->CreateRoleName(first);
  ASSERT_EQ(names_->rolenamelist.size(), 1u);
  engine::SceneObject* plate = names_->rolenamelist[0].data->uiObj.get();
  ASSERT_NE(plate, nullptr);
  EXPECT_NE(plate->parent(), window_->Find("rolenames/templete"));
  // Only the message is sent; the character object itself stays alive. The record remains in the
  // list, marked as free.
  Messenger::Broadcast("CharacterDestory", first);
  EXPECT_FALSE(names_->rolenamelist[0].data->isUsing);
  Character* second = Actor(2);
  names_->CreateRoleName(second);
  ASSERT_EQ(names_->rolenamelist.size(), 1u);
  // The same plate object now serves another character, so whatever it showed for the first must
  // be replaced when it is bound again.
  EXPECT_EQ(names_->rolenamelist[0].data->uiObj.get(), plate);
  EXPECT_EQ(names_->rolenamelist[0].actor.get(), second);
  // A third subject while the only record is in use gets a new plate.
  names_->CreateRoleName(Actor(3));
  EXPECT_EQ(names_->rolenamelist.size(), 2u);
}

TEST_F(SceneNamesTest, PlatesNearTheFollowCameraShrink) {
  auto* cameraObject = engine::SceneObject::Create("follow");
  FirstControl::thirdCamera = engine::Ref<ThirdCamera>(cameraObject->AddComponent<ThirdCamera>());
  ASSERT_TRUE(FirstControl::thirdCamera);
  cameraObject->SetPosition({0, 0, 0});
  names_->CreateRoleName(Actor(1));
  auto& record = *names_->rolenamelist[0].data;
  const float base = record.initScale.x;
  // The factor is distance / 4, capped at 1: 2 / 4 = 0.5, 1 / 4 = 0.25, and 9 stays at 1. It
  // applies to the initial scale, not the current one; otherwise the second case would give 0.125.
  const std::pair<float, float> cases[] = {{2, 0.5f}, {1, 0.25f}, {4, 1}, {9, 1}};
  for (auto [distance, factor] : cases) {
    names_->SetNameUIPos(record, {0, 0, distance});
    EXPECT_FLOAT_EQ(record.uiObj->localScale().x, base * factor) << distance;
    EXPECT_EQ(record.uiObj->position().z, distance);
  }
}

TEST_F(SceneNamesTest, GroupSwitchesHideLivePlatesAndClosingDestroysThem) {
  names_->CreateRoleName(Actor(1));
  // A Ref and not a plain pointer, because it turns empty when the plate is destroyed, which is
  // checked at the end.
  engine::Ref<engine::SceneObject> plate = names_->rolenamelist[0].data->uiObj;
  plate->SetActive(true);
  names_->ShowNpcAndPetNames(false);
  EXPECT_TRUE(plate->activeSelf());
  names_->ShowSceneNames(false);
  EXPECT_FALSE(plate->activeSelf());
  EXPECT_FALSE(window_->Find("rolenames")->activeSelf());
  // The per-frame update must not switch a plate back on while its group is hidden.
  names_->LateUpdate();
  EXPECT_FALSE(plate->activeSelf());
  engine::Destroy(window_);
  // Destroy takes effect with the frame, so the plate is checked only after a step.
  Step();
  EXPECT_FALSE(plate);
  // A listener left behind would be called for a window that no longer exists.
  EXPECT_EQ(Messenger::ListenerCount("CharacterCreateComplate"), 0u);
}

}  // namespace
