// Rule windows opened from the sample bundles and tapped closed.

#include <gtest/gtest.h>

#include <any>
#include <vector>

#include "support/WindowProbes.h"
#include "TipsTestSupport.h"
#include "engine/ui/Text.h"
#include "tables/ActivityTables.h"
#include "ui/rules/RegisterRuleWindows.h"
#include "ui/rules/WinOnlineRuleTip.h"
#include "ui/rules/WinRuleDic.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"

namespace {

using tipstest::TipsTest;

// The window types are registered once the base has started the window manager and before any test
// opens a window by its type name. OpenRules passes the parameter in and hands back the live
// window, whose text fields the tests then read by path.
class RuleWindowTest : public TipsTest {
 protected:
  void SetUp() override {
    TipsTest::SetUp();
    RegisterRuleWindows();
  }
  // The constants table is static and would carry its rows into the next test, so it is emptied
  // here, before the base tears down.
  void TearDown() override {
    Config::Rows<Config::ActivityConstant> none;
    Config::ActivityConstant::InitConfigs(none);
    TipsTest::TearDown();
  }

  // Opens a rule pop-up and steps until its first frame ran.
  WinRuleDic* OpenRules(const char* asset, std::any param) {
    // The window arrives some frames after Open, hence the wait on Win(). If it doesn't come, or
    // is of another type, the cast yields null, and the caller has to check for that before using
    // it. The wait uses EXPECT because ASSERT can't be used in a function that returns a value.
    auto info = manager().CreateWindow("rule_dic_ui", asset, "WinRuleDic");
    info->SetParam(std::move(param)).SetShowCoverBack(false).Open();
    EXPECT_TRUE(StepUntil([&] { return info->Win() != nullptr; })) << asset;
    Step();
    return dynamic_cast<WinRuleDic*>(info->Win());
  }
  static std::string TextAt(engine::SceneObject* root, const std::string& path) {
    engine::SceneObject* object = root->Find(path);
    auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
    return text ? text->text() : "<none>";
  }
};

// The type chooses where the text goes: 0 fills the field of the small panel, 1 the field inside
// the scroll view, which two different assets share.
TEST_F(RuleWindowTest, RulePopUpShowsItsTextInItsLayoutAndClosesOnATapOnTheText) {
  struct Case {
    const char* asset;
    int type;
    const char* field;
  };
  for (const Case& c : {Case{"TipPanel_Little", 0, "Body/Bg_1/Bg_2/Dic"},
                        Case{"TipPanel_Large", 1, "Body/Scroll View/Viewport/Content/Dic"},
                        Case{"TipPanel_LuckyWheel", 1, "Body/Scroll View/Viewport/Content/Dic"}}) {
    // The parameter is a list of std::any, and an any holds exactly the type it was given. The
    // text is therefore wrapped in std::string; a bare literal would be stored as a const char*
    // and a cast to std::string would fail.
    WinRuleDic* win = OpenRules(c.asset, std::vector<std::any>{c.type, std::string("每天可领取一次")});
    ASSERT_NE(win, nullptr) << c.asset;
    // The reference turns false once the object is destroyed, so it can be tested after the tap,
    // when `win` may no longer be used.
    engine::Ref<engine::SceneObject> object(win->gameObject());
    EXPECT_FALSE(manager().Mask->activeSelf()) << "no cover";
    EXPECT_EQ(win->type, c.type);
    EXPECT_EQ(TextAt(object.get(), c.field), "每天可领取一次") << c.asset;
    EXPECT_EQ(engine::testing::ClickKinds(object.get()),
              std::vector<UIPointerEventTrigger::UIType>{UIPointerEventTrigger::UIType::CommonButton});
    EXPECT_TRUE(ui().Tap(object->GetPath() + "/" + c.field)) << "the text itself is tappable";
    Step();
    EXPECT_FALSE(object) << c.asset << " closes on a tap anywhere";
    // The list must be empty again before the next case opens its window.
    EXPECT_TRUE(manager()._winInfoList.empty());
  }
}

// Type 2 matches neither layout, so `text` stays null and the small panel's field stays empty. An
// empty std::any falls back to type 0, which does find its field and leaves it blank.
TEST_F(RuleWindowTest, UnknownLayoutShowsNothingAndMissingParameterGivesAnEmptySmallPanel) {
  WinRuleDic* odd = OpenRules("TipPanel_Little", std::vector<std::any>{2, std::string("rules")});
  EXPECT_EQ(odd->text.get(), nullptr);
  EXPECT_EQ(TextAt(odd->gameObject(), "Body/Bg_1/Bg_2/Dic"), "");
  engine::Ref<engine::SceneObject> oddObject(odd->gameObject());
  ui().Tap(oddObject->GetPath() + "/Body");
  Step();
  EXPECT_FALSE(oddObject) << "it still closes";

  WinRuleDic* bare = OpenRules("TipPanel_Little", {});
  EXPECT_EQ(bare->type, 0);
  ASSERT_NE(bare->text.get(), nullptr);
  EXPECT_EQ(bare->text->text(), "");
}

class OnlineRuleTest : public RuleWindowTest {
 protected:
  // Builds the single constants row, with id 1, and installs it before the window is opened, since
  // the window takes its texts from that table. Each inner list is one rule: a label and then its
  // reward.
  WinOnlineRuleTip* Open(std::vector<std::vector<std::string>> rules) {
    auto row = std::make_shared<Config::ActivityConstant>();
    row->activity_constantID = 1;
    row->online_reward_rules2 = "在线越久奖励越多";
    std::vector<Config::Array<Config::Text>> lines;
    for (auto& line : rules) lines.emplace_back(std::vector<Config::Text>(line.begin(), line.end()));
    row->online_reward_rules = Config::Array<Config::Array<Config::Text>>(std::move(lines));
    Config::Rows<Config::ActivityConstant> rows{row};
    Config::ActivityConstant::InitConfigs(rows);
    auto info = manager().CreateWindow(BundlePath::welfare_ui, MainWinFile::OnLineRuleTips, "WinOnlineRuleTip");
    info->Open();
    EXPECT_TRUE(StepUntil([&] { return info->Win() != nullptr; }));
    Step();
    return dynamic_cast<WinOnlineRuleTip*>(info->Win());
  }
};

// Two rules give three children, because the template row stays hidden at index 0 and the copies
// follow in rule order. In each row the label gets a colon and one colour, the reward another,
// with a full-width space between them.
TEST_F(OnlineRuleTest, ShowsTheRuleTextAndOneColouredRowPerRuleAndClosesOnTheMask) {
  WinOnlineRuleTip* win = Open({{"在线10分钟", "钻石*10"}, {"在线30分钟", "金币*100"}});
  ASSERT_NE(win, nullptr);
  engine::Ref<engine::SceneObject> object(win->gameObject());
  EXPECT_EQ(win->RuleDesc->text(), "在线越久奖励越多");
  engine::SceneObject* content = win->Content.get();
  ASSERT_EQ(content->childCount(), 3);
  EXPECT_FALSE(content->GetChild(0)->activeSelf()) << "the template row stays as it is";
  EXPECT_EQ(TextAt(content->GetChild(1), "Text"),
            "<color=#1a2a54>在线10分钟:</color>\u3000<color=#ff0096>钻石*10</color>");
  EXPECT_EQ(TextAt(content->GetChild(2), "Text"),
            "<color=#1a2a54>在线30分钟:</color>\u3000<color=#ff0096>金币*100</color>");
  EXPECT_TRUE(content->GetChild(1)->activeSelf());

  // A tap on the dimmed area beside the panel, which carries no click kind.
  EXPECT_EQ(engine::testing::ClickKinds(win->mMask.get()),
            std::vector<UIPointerEventTrigger::UIType>{UIPointerEventTrigger::UIType::Other});
  // Start and end are the same point, so the drag amounts to a tap. It is used because it can aim
  // 800 units left of the centre, while a tap by path would land where the panel covers the mask.
  EXPECT_TRUE(ui().Drag(object->GetPath() + "/Mask", {-800, 0}, {-800, 0}, 0));
  Step();
  EXPECT_FALSE(object);
}

// An empty rule list must still show the description, and the one child left is the template
// itself.
TEST_F(OnlineRuleTest, NoRulesGiveTheTextWithoutRows) {
  WinOnlineRuleTip* win = Open({});
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(win->RuleDesc->text(), "在线越久奖励越多");
  ASSERT_EQ(win->Content->childCount(), 1);
  EXPECT_EQ(win->Content->GetChild(0), win->RowTemplate.get());
}

}  // namespace
