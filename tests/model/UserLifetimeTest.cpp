// The current player record's end: a record still held when the process
// exits (nobody logged out) is not destroyed among the exit handlers, where
// it would withdraw its handlers from an event bus that had already gone.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>

#include "model/User.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"

namespace {

TEST(UserLifetimeTest, APlayerStillHeldAtExitIsNotDestroyedAmongTheExitHandlers) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        GlobalEvent::InitEventStrings();
        Model::User::Me = std::shared_ptr<Model::User>(new Model::User(1), [](Model::User* user) {
          constexpr char kSaid[] = "the player record was destroyed\n";
          (void)::write(2, kSaid, sizeof(kSaid) - 1);
          delete user;
        });
        // Other handlers on the same events, as the windows of a run add them.
        for (int i = 0; i < 8; ++i)
          Messenger::AddGlobalListener<>(Messenger::EventName(GlobalEvent_Type::道具_更新), Messenger::Callback<>([] {}));
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), ::testing::Not(::testing::HasSubstr("destroyed")));
}

}  // namespace
