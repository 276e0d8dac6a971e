#include "UiTestSupport.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace engine::uitest {
namespace {

class ToggleTest : public UiTest {
 protected:
  ToggleTest() {
    SceneObject* tabs = MakeBox("Tabs", nullptr, {0, 0}, {300, 50})->gameObject();
    group_ = tabs->AddComponent<ToggleGroup>();
    for (int i = 0; i < 3; ++i) {
      SceneObject* object = MakeBox("Tab" + std::to_string(i), tabs, {i * 100.0f - 100, 0}, {100, 50})->gameObject();
      auto* check = MakeBox("Check", object, {0, 0}, {20, 20})->gameObject()->AddComponent<Image>();
      auto* toggle = object->AddComponent<Toggle>();
      toggle->SetGraphic(check);
      toggle->SetIsOnWithoutNotify(i == 0);
      toggle->SetGroup(group_);
      toggle->onValueChanged.AddListener([this, i](bool on) { log_.push_back(std::to_string(i) + (on ? "+" : "-")); });
      toggles_.push_back(toggle);
    }
  }
  void Click(int i) {
    PointerEventData click = PointerAt({960, 540});
    toggles_[i]->OnPointerClick(click);
  }
  std::vector<bool> States() const {
    std::vector<bool> out;
    for (Toggle* t : toggles_) out.push_back(t->isOn());
    return out;
  }
  ToggleGroup* group_ = nullptr;
  std::vector<Toggle*> toggles_;
  std::vector<std::string> log_;
};

TEST_F(ToggleTest, PlayerClickSwitchesTheGroupOffBeforeOn) {
  Click(1);
  EXPECT_EQ(States(), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(log_, (std::vector<std::string>{"0-", "1+"}));
  EXPECT_FLOAT_EQ(toggles_[1]->graphic()->canvasRendererAlpha(), 1);
  EXPECT_FLOAT_EQ(toggles_[0]->graphic()->canvasRendererAlpha(), 0);

  // The one that is on cannot be switched off in this group.
  log_.clear();
  Click(1);
  EXPECT_EQ(States(), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(log_, (std::vector<std::string>{"1+"}));

  // A group that allows it lets the last one go off.
  log_.clear();
  group_->SetAllowSwitchOff(true);
  Click(1);
  EXPECT_EQ(States(), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(log_, (std::vector<std::string>{"1-"}));

  // Not interactable: clicks do nothing.
  toggles_[2]->SetInteractable(false);
  Click(2);
  EXPECT_FALSE(toggles_[2]->isOn());
}

TEST_F(ToggleTest, CodeSetsNotifyWithThePlainSetterOnly) {
  toggles_[2]->SetIsOnWithoutNotify(true);
  EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
  EXPECT_TRUE(log_.empty());

  toggles_[0]->SetIsOn(true);
  EXPECT_EQ(States(), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(log_, (std::vector<std::string>{"2-", "0+"}));

  // Setting the state it already has notifies nothing.
  log_.clear();
  toggles_[0]->SetIsOn(true);
  toggles_[1]->SetIsOn(false);
  EXPECT_TRUE(log_.empty());

  // The usual binding: drop the listeners, set the state, add the handler.
  toggles_[1]->onValueChanged.RemoveAllListeners();
  toggles_[1]->SetIsOn(true);
  EXPECT_EQ(log_, (std::vector<std::string>{"0-"}));
}

TEST_F(ToggleTest, GroupKeepsOneOnWhenEnabledAndOnlyCountsActiveMembers) {
  group_->SetAllowSwitchOff(true);
  group_->SetAllTogglesOff(false);
  group_->SetAllowSwitchOff(false);
  group_->SetEnabled(false);
  group_->SetEnabled(true);
  EXPECT_EQ(States(), (std::vector<bool>{true, false, false}));

  // An inactive toggle is not in the group: switching it on leaves the others.
  toggles_[2]->gameObject()->SetActive(false);
  EXPECT_EQ(group_->toggles().size(), 2u);
  toggles_[2]->SetIsOn(true);
  EXPECT_TRUE(toggles_[0]->isOn());
  // Coming back on while on, it takes over the group.
  toggles_[2]->gameObject()->SetActive(true);
  EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
}

TEST_F(ToggleTest, ListenerDestroyingAMemberDuringASwitchIsSafe) {
  toggles_[1]->SetIsOnWithoutNotify(true);  // 0 goes off silently
  // When 1 is switched off, its listener destroys 2, the member after it.
  Ref<Toggle> doomed(toggles_[2]);
  toggles_[1]->onValueChanged.AddListener([&](bool) {
    if (Toggle* t = doomed.get()) DestroyImmediate(t->gameObject());
  });
  Click(0);
  EXPECT_EQ(doomed, nullptr);
  EXPECT_TRUE(toggles_[0]->isOn());
  EXPECT_FALSE(toggles_[1]->isOn());
  EXPECT_EQ(group_->toggles().size(), 2u);
}

TEST_F(ToggleTest, CopiedTogglesJoinTheCopiedGroup) {
  SceneObject* copy = Instantiate(group_->gameObject(), canvasObject());
  auto* copied_group = copy->GetComponent<ToggleGroup>();
  auto copied = copy->GetComponentsInChildren<Toggle>();
  ASSERT_EQ(copied.size(), 3u);
  EXPECT_EQ(copied[1]->group(), copied_group);
  EXPECT_EQ(copied_group->toggles().size(), 3u);
  EXPECT_EQ(group_->toggles().size(), 3u);
  EXPECT_EQ(copied[0]->onValueChanged.listenerCount(), 0u);
  // Switching in the copy leaves the original alone.
  copied[2]->SetIsOn(true);
  EXPECT_FALSE(copied[0]->isOn());
  EXPECT_TRUE(toggles_[0]->isOn());
}

// A tab shows its page: the pages follow each notified change, the group's
// switch-off included, and a copy's pages are the copy's own.
TEST_F(ToggleTest, EachTabShowsItsPagesAndACopyShowsItsOwn) {
  std::vector<SceneObject*> pages;
  for (int i = 0; i < 3; ++i) {
    pages.push_back(MakeBox("Page" + std::to_string(i), group_->gameObject(), {0, -100}, {300, 100})->gameObject());
    pages.back()->SetActive(i == 0);
    toggles_[i]->SetPages({Ref<SceneObject>(pages.back())});
  }
  const auto shown = [&pages] {
    std::vector<bool> out;
    for (SceneObject* page : pages) out.push_back(page->activeSelf());
    return out;
  };
  Click(2);
  EXPECT_EQ(shown(), (std::vector<bool>{false, false, true}));
  toggles_[1]->SetIsOnWithoutNotify(true);  // silent: the pages stay
  EXPECT_EQ(shown(), (std::vector<bool>{false, false, true}));
  SceneObject* copy = Instantiate(group_->gameObject(), canvasObject());
  auto copied = copy->GetComponentsInChildren<Toggle>();
  ASSERT_EQ(copied.size(), 3u);
  ASSERT_EQ(copied[0]->pages().size(), 1u);
  EXPECT_TRUE(copied[0]->pages()[0]->IsChildOf(copy));
  copied[0]->SetIsOn(true);
  EXPECT_TRUE(copied[0]->pages()[0]->activeSelf());
  EXPECT_EQ(shown(), (std::vector<bool>{false, false, true})) << "the original's pages stay";
}

}  // namespace
}  // namespace engine::uitest
