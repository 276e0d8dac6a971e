// The login window of the sample package as a player sees it: its pictures
// come from the template's sprites and its labels are drawn in their colours.

#include <gtest/gtest.h>

#include "LoginTestSupport.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "support/Picture.h"

namespace logintest {
namespace {

class LoginPictureTest : public LoginTest {
 protected:
  engine::testing::PictureAlbum album_;
};

TEST_F(LoginPictureTest, ButtonsShowTheirSpritesAndLabelsTheirText) {
  SetServers(1, {Server(1, "一区", 2103)});
  ASSERT_NE(OpenLogin(), nullptr);
  Step();  // the window starts: logo, server bar

  // The login button is the gold sliced sprite: warm and bright inside.
  const engine::testing::Picture button = album_.Of(Part("btnLogin"), "login button");
  ASSERT_GT(button.width(), 100);
  const engine::Color32 fill = button.At(button.width() / 8, button.height() / 2);
  EXPECT_GT(fill.r, 200);
  EXPECT_GT(fill.g, 130);
  EXPECT_LT(fill.b, 140);
  // Its rounded corner lets the background through.
  const engine::Color32 corner = button.At(0, 0);
  EXPECT_FALSE(corner.r > 200 && corner.g > 130 && corner.b < 140);

  // The label "登录" leaves dark brown text pixels on the gold.
  const engine::Color32 brown{92, 51, 10, 255};
  const engine::testing::Picture label = album_.Of(Part("btnLogin/Text"), "login label");
  EXPECT_GT(label.Share(brown, 40), 0.03);

  // The server bar names the server in light text on its dark bar.
  EXPECT_EQ(TextAt("choose_server/Text"), "一区");
  const engine::testing::Picture bar = album_.Of(Part("choose_server"), "server bar");
  EXPECT_LT(bar.At(5, bar.height() / 2).r, 90);
  EXPECT_GT(bar.CountDiffering(bar.At(bar.width() / 2 - 100, bar.height() / 2), 80), 50);

  // Fading the background out to the black below darkens the screen.
  const double opaque = album_.Screen("opaque").MeanBrightness();
  Part("scenery")->GetComponent<engine::Graphic>()->SetCanvasRendererAlpha(0.3f);
  EXPECT_LT(album_.Screen("faded background").MeanBrightness(), opaque);
}

}  // namespace
}  // namespace logintest
