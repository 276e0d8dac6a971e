// [pets][roster][WinPetShowPhoto] The practice photo window on the sample
// package against the fake game server: opened by the unlock notice while
// the pet window is open, its entrance, and a share sent on every press.
#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <vector>

#include "pets/roster/RosterWindowTest.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "items/RewardManager.h"
#include "model/User.h"
#include "pets/roster/WinPet.h"
#include "pets/roster/WinPetShowPhoto.h"
#include "protocol/pet/practice.pb.h"
#include "support/UiDriver.h"
#include "tables/ItemTables.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace {

using engine::SceneObject;

// Drives the photo window from both ends: Push plays the server's messages to the client, and
// Shares counts the share requests that reached the server. The window is opened by the unlock
// notice or directly by Show, runs a timed entrance, and closes on a share answer or on a tap
// outside the button. SetUp also puts rewards on screen, so that the tests can read which items
// were handed over.
class WinPetShowPhotoTest : public rostertest::RosterWindowTest {
 protected:
  void SetUp() override {
    RosterWindowTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_NO_FATAL_FAILURE(ShowRewardsOnScreen());
  }
  // Counts all share requests since the server started, so the tests compare running totals.
  int Shares() {
    int n = 0;
    for (const auto& p : server_->Received(ClientType::Game)) n += p.id == 160005 ? 1 : 0;
    return n;
  }
  // Frames of the stepped clock for that many seconds.
  void StepSeconds(double seconds) { StepFrames(static_cast<int>(std::lround(seconds / kFrameSeconds))); }
  // The bytes of a protobuf message do not name its type, so the id passed here must be the one
  // that belongs to the message.
  template <class M>
  bool Push(uint32_t id, const M& msg) {
    const std::string bytes = msg.SerializeAsString();
    return server_->Send(ClientType::Game, id, std::vector<uint8_t>(bytes.begin(), bytes.end()));
  }
};

TEST_F(WinPetShowPhotoTest, TheUnlockNoticeOpensThePhotoWhichTurnsInAndSharesOnEveryPress) {
  auto hub = manager().CreateWindow<WinPet>(BundlePath::pet_ui, MainWinFile::pet);
  hub->Open();
  ASSERT_TRUE(StepUntil([&] { return hub->Win() != nullptr; }));
  StepWithIo(3);
  Pb::Practice_TidbitUnlock_Notify unlock;
  unlock.set_tidbitid(31);
  (*unlock.mutable_items())[1] = 4;
  ASSERT_TRUE(Push(160009, unlock));
  // The notice travels through the server connection, so the wait pumps that traffic instead of
  // counting frames.
  ASSERT_TRUE(Pump([&] { return manager().GetWindow("WinPetShowPhoto") != nullptr; }));
  auto* photo = static_cast<WinPetShowPhoto*>(manager().GetWindow("WinPetShowPhoto"));
  EXPECT_EQ(photo->save_tidbitId, 31);
  using Cells = std::vector<engine::testing::RewardCell>;
  EXPECT_EQ(RewardShown(), (Cells{{"1", "4"}}));

  StepSeconds(1.0);
  rostertest::ExpectNoClickKind({photo->share_btn.get(), photo->gameObject()});
  // After one second the turn has ended at -720 degrees, two full rotations, and the scale at 1,
  // while the fade still runs. It ends within the next quarter second.
  EXPECT_FLOAT_EQ(photo->rote, -720.0f);
  EXPECT_FLOAT_EQ(photo->scale, 1.0f);
  EXPECT_LT(photo->colors, 1.0f);
  StepSeconds(0.25);
  EXPECT_FLOAT_EQ(photo->colors, 1.0f);
  EXPECT_FLOAT_EQ(photo->text1->GetComponent<engine::Graphic>()->color().a, 1.0f);

  // Every press sends, answered or not.
  photo->OnShareClick();
  // The second press comes before any answer to the first, so a total of 2 shows that a pending
  // request does not block another.
  photo->OnShareClick();
  ASSERT_TRUE(Pump([&] { return Shares() == 2; }));

  Pb::Practice_ShareTidbit_Response answer;
  answer.set_tidbitid(31);
  (*answer.mutable_items())[2] = 50;
  // The answer has the same id as the request. It closes the window, and its items take the place
  // of those from the notice.
  ASSERT_TRUE(Push(160005, answer));
  ASSERT_TRUE(Pump([&] { return manager().GetWindow("WinPetShowPhoto") == nullptr; }));
  EXPECT_EQ(RewardShown(), (Cells{{"2", "50"}}));
}

// A share answered with no items still hands them over: the reward list
// they replace is emptied.
TEST_F(WinPetShowPhotoTest, AShareAnsweredWithoutItemsStillEmptiesTheRewardList) {
  WinPetShowPhoto::Show(31);
  ASSERT_TRUE(Pump([&] { return manager().GetWindow("WinPetShowPhoto") != nullptr; }));
  RewardManager* rewards = RewardManager::Instance();
  ASSERT_NE(rewards, nullptr);
  // The list is filled first, so that finding it empty at the end can only come from the answer.
  rewards->GetItem->assign({{2, 50}});
  StepWithIo(3);
  Pb::Practice_ShareTidbit_Response empty;
  empty.set_tidbitid(31);
  ASSERT_TRUE(Push(160005, empty));
  ASSERT_TRUE(Pump([&] { return manager().GetWindow("WinPetShowPhoto") == nullptr; }));
  EXPECT_TRUE(rewards->GetItem->empty());
}

TEST_F(WinPetShowPhotoTest, ATapOnTheShareButtonSharesAndATapAnywhereElseEvenOnThePhotoCloses) {
  engine::testing::UiDriver ui(runtime(), kFrameSeconds);
  WinPetShowPhoto::Show(31);
  ASSERT_TRUE(Pump([&] { return manager().GetWindow("WinPetShowPhoto") != nullptr; }));
  auto* photo = static_cast<WinPetShowPhoto*>(manager().GetWindow("WinPetShowPhoto"));
  // The entrance takes up to 1.25 seconds, so the taps start after it, when the photo and the
  // button have stopped moving.
  StepSeconds(1.3);
  ASSERT_TRUE(ui.Tap(photo->share_btn.get()));
  ASSERT_TRUE(Pump([&] { return Shares() == 1; }));
  // Sending the share does not close the window; in the tests above it is the answer that does.
  EXPECT_NE(manager().GetWindow("WinPetShowPhoto"), nullptr);
  // Whatever lies under the photo's centre takes the tap.
  const auto at = engine::testing::UiDriver::ScreenPointOf(photo->img.get());
  ASSERT_TRUE(at.has_value());
  // The tap goes to the object that really receives input at this point, which need not be the
  // image itself.
  SceneObject* under = engine::testing::UiDriver::ObjectAt(*at);
  ASSERT_NE(under, nullptr);
  ASSERT_TRUE(ui.Tap(under));
  ASSERT_TRUE(Pump([&] { return manager().GetWindow("WinPetShowPhoto") == nullptr; }));
  // The total is still 1, so the tap that closed the window did not count as a share.
  EXPECT_EQ(Shares(), 1);
}

}  // namespace
