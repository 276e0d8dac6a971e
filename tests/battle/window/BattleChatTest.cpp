// The HUD's chat strip in a battle: the battle window gives the strip its
// chat place once the chat windows are registered, as the client registers
// them.

#include <gtest/gtest.h>

#include "WinBattleFixture.h"
#include "social/chat/RegisterChat.h"
#include "social/chat/WinChatMain.h"

namespace maptest {
namespace {

class BattleChatTest : public WinBattleTest {
 protected:
  void RegisterTypes() override {
    WinBattleTest::RegisterTypes();
    SocialChat::Register();
  }
};

TEST_F(BattleChatTest, TheChatStripStandsInTheBattlesChatPlace) {
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_NE(Win()->ChatPos.get(), nullptr);
  ASSERT_TRUE(PumpStill([&] { return Win()->GetWinPlug<WinChatMain>() != nullptr; }));
  EXPECT_TRUE(Win()->GetWinPlug<WinChatMain>()->gameObject()->IsChildOf(Win()->ChatPos.get()));
}

}  // namespace
}  // namespace maptest
