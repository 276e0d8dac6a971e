// [look][WinTitlePanel] The title page's placements nothing in the game
// calls yet, on the page the player information window adds: the role
// image big or small, and a title picture by name into the user line.

#include <gtest/gtest.h>

#include <any>
#include <vector>

#include "HonorFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "look/WinTitlePanel.h"
#include "ui/windows/WindowFiles.h"

namespace looktest {
namespace {

// Opens the player information window, reaches its title page and calls the panel's placement
// methods directly, with no taps. OpenTitles waits until both the page object and its
// WinTitlePanel exist, shows the page and returns the panel, or null when the page never came. The
// test then runs each role image placement and compares position and size, and last asks for a
// title picture by name and waits for it in the user line.
class TitleImagesTest : public HonorFixture {
 protected:
  void SetUp() override {
    HonorFixture::SetUp();
    if (HasFatalFailure()) return;
    AllowError("没有找到");
    Lay({}, {}, 0);
  }
  WinTitlePanel* OpenTitles() {
    manager()
        .CreateWindow(BundlePath::userinfo_ui, MainWinFile::UserInfo, "WinUserInfo")
        ->SetShowCoverBack(false)
        .SetParam(std::any(std::vector<std::any>{std::any(2)}))
        .Open();
    engine::SceneObject* page = nullptr;
    Pump([&] {
      MainWin* win = manager().GetWindow("WinUserInfo");
      page = win ? win->gameObject()->Find("UserInfoRoot/Image/ChenghaoPanel") : nullptr;
      return page && page->GetComponent<WinTitlePanel>();
    });
    if (!page) return nullptr;
    page->SetActive(true);
    StepFor(0.2);
    return page->GetComponent<WinTitlePanel>();
  }
};

TEST_F(TitleImagesTest, TheRoleImageGoesBigOrSmallAndATitlePictureLoadsByName) {
  WinTitlePanel* panel = OpenTitles();
  ASSERT_NE(panel, nullptr);
  engine::SceneObject* role = panel->gameObject()->Find("Bg/Left/UIRoleModel/imgPos/roleimg");
  ASSERT_NE(role, nullptr);
  auto* rect = role->GetComponent<engine::RectTransform>();
  ASSERT_NE(rect, nullptr);
  struct Case {
    void (WinTitlePanel::*place)();
    engine::Vector3 position;
    engine::Vector2 size;
  };
  // Small runs first, so the big case has to bring y back from 60 to 0 as well as grow 250 to 400.
  // A placement that set only the size would fail here.
  for (const Case& c : {Case{&WinTitlePanel::SetSmallImg, {0, 60, 0}, {250, 250}},
                        Case{&WinTitlePanel::SetBigImg, {0, 0, 0}, {400, 400}}}) {
    (panel->*c.place)();
    StepFrames(1);
    EXPECT_FLOAT_EQ(role->localPosition().x, c.position.x);
    EXPECT_FLOAT_EQ(role->localPosition().y, c.position.y);
    EXPECT_FLOAT_EQ(role->localPosition().z, c.position.z);
    EXPECT_FLOAT_EQ(rect->sizeDelta().x, c.size.x);
    EXPECT_FLOAT_EQ(rect->sizeDelta().y, c.size.y);
  }

  engine::SceneObject* title = panel->gameObject()->Find("Bg/Left/UserInfo/Title");
  ASSERT_NE(title, nullptr);
  auto* image = title->GetComponent<engine::Image>();
  ASSERT_NE(image, nullptr);
  // With the sprite cleared, a sprite found below must come from SetUserTitle. The picture may
  // take some frames to load, hence the Pump.
  image->SetSprite(nullptr);
  const std::string picture = "yueka";  // a picture of the language bundle
  panel->SetUserTitle(picture);
  ASSERT_TRUE(Pump([&] { return image->sprite() != nullptr; }));
  EXPECT_EQ(image->sprite()->name(), picture);
}

}  // namespace
}  // namespace looktest
