#pragma once
// The pet windows' test fixture: the pet controller's fixture (the fake game
// server, the logged-in role 42 with its pets and line-ups) with the pet
// window, the ranking controller and the red-point manager registered, and
// the item rows that name the pictures of the fixture's pet kinds 1 and 2;
// on demand, the reward road as the client registers it.
// Sprite loads finish on the loader's thread: the fixture lets them land
// before it tears the package down.

#include <memory>
#include <string>
#include <vector>

#include "items/Rewards.h"
#include "protocol/common/NDCBag.h"
#include "protocol/pet/PetTestSupport.h"
#include "support/RewardWindow.h"
#include "support/WindowProbes.h"
#include "tables/ConstantTables.h"
#include "protocol/rank/NDCRank.h"
#include "pets/roster/WinPet.h"
#include "tables/ItemTables.h"
#include "tables/LocalizationData.h"
#include "ui/redpoint/RedPointManager.h"
#include "ui/rules/RegisterRuleWindows.h"

namespace rostertest {

// Each of `controls` has click entries, all of the kind Other: it carries no
// click kind.
inline void ExpectNoClickKind(std::initializer_list<engine::SceneObject*> controls) {
  for (engine::SceneObject* control : controls) {
    ASSERT_NE(control, nullptr);
    const auto kinds = engine::testing::ClickKinds(control);
    EXPECT_FALSE(kinds.empty()) << control->name();
    for (const auto kind : kinds) EXPECT_EQ(kind, UIPointerEventTrigger::UIType::Other) << control->name();
  }
}

class RosterWindowTest : public pettest::PetTest {
 protected:
  void SetUp() override {
    WinPet::Register();
    NDCRank::Register();
    RPP::RedPointManager::Register();
    pettest::PetTest::SetUp();
    if (HasFatalFailure()) return;
    for (int32_t kind : {1, 2}) Item(kind, "pet" + std::to_string(kind));
  }
  void TearDown() override {
    StepWithIo(10);
    pettest::PetTest::TearDown();
    Config::MessageContent::MessageContentConfigDic.Clear();
  }
  // The reward road as the client registers it, with the manager's object,
  // the quality colours and the chat line of a granted item the item
  // reward window reads.
  void ShowRewardsOnScreen() {
    Rewards::Register();
    Constants().prop_quality =
        Config::Array<std::string>{"ffffff", "36d34a", "3aa0ff", "c050ff", "ffa800", "ff4040", "ff4040"};
    auto line = std::make_shared<Config::MessageContent>();
    line->message_id = 1004;
    line->messageContent = "messageContent_1004";
    Config::MessageContent::MessageContentConfigDic.Set(1004, line);
    ASSERT_NE(engine::testing::MakeRewardManager(), nullptr);
  }
  // The item reward window's cells once it shows them; the window is closed
  // after, so that the next grant shows too.
  std::vector<engine::testing::RewardCell> RewardShown() {
    Pump([] { return !engine::testing::RewardCellsShown().empty(); });
    const auto cells = engine::testing::RewardCellsShown();
    engine::testing::CloseRewardWindows();
    return cells;
  }
  // What the shared window of class `type` that a tap on `button` opens
  // shows: its template, the first of `labels` it has, and whether the
  // dimmed cover is behind it, with the text `id` (when given) given a text
  // of its own meanwhile. The window is closed after.
  struct Opened {
    std::string asset, text;
    bool cover = false;
  };
  Opened TapShared(engine::SceneObject* button, const std::string& type, std::initializer_list<const char*> labels,
                   const std::string& id) {
    Opened shown;
    if (!id.empty()) LocalizationData::LangData.Set(id, "text " + id);
    EXPECT_TRUE(ui().Tap(button));
    EXPECT_TRUE(StepUntil([&] { return manager().GetWindow(type) != nullptr; }));
    StepWithIo(2);
    for (const auto& info : manager()._winInfoList)
      if (info && info->Type() == type) {
        shown.asset = info->Asset();
        shown.cover = info->Show_cover_back();
      }
    if (MainWin* window = manager().GetWindow(type)) {
      for (const char* path : labels) {
        const std::string text = engine::testing::TextAt(window->gameObject(), path);
        if (shown.text.empty() && text != "<none>") shown.text = text;
      }
      window->Close();
    }
    StepWithIo(2);
    if (!id.empty()) LocalizationData::LangData.erase(id);
    return shown;
  }
  // The rule window (registered as the client registers it) and its two layouts.
  Opened TapRule(engine::SceneObject* button, const std::string& id) {
    RegisterRuleWindows();
    return TapShared(button, "WinRuleDic", {"Body/Bg_1/Bg_2/Dic", "Body/Scroll View/Viewport/Content/Dic"}, id);
  }
  // The property tip bubble.
  Opened TapTip(engine::SceneObject* button, const std::string& id = {}) {
    return TapShared(button, "WinPetPropertyTip", {"bg/list/text"}, id);
  }
  static void Item(int32_t id, const std::string& icon) {
    auto row = std::make_shared<Config::PropData>();
    row->prop_id = id;
    row->prop_quality = 3;
    row->prop_icon = icon;
    Config::PropData::PropConfigDic.Set(id, row);
  }
};

}  // namespace rostertest
