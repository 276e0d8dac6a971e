// The chat page's group-channel filters (a goal list and, for goals with
// difficulties, a difficulty list under the group bar) and the tabs' red
// points.

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "net/GlobalEvent.h"
#include "social/chat/WinChatPage.h"
#include "tables/FamilyTables.h"
#include "ui/localization/Localization.h"
#include "ui/redpoint/RPPListener.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowManager.h"

namespace {

// Both constants are localisation keys, and they also serve as the fallback text: when the lookup
// gives no value, the key itself is shown, so a missing entry is visible on screen.
constexpr const char* kAllText = "-100342";
constexpr const char* kChooseGoalFirst = "-300480";

std::string AllFilterText() { return Localization::GetString(kAllText).value_or(kAllText); }

// The child named "Text" wins over the node itself. The node's own Text component is tried only
// when there is no such child; a child without the component leaves the label unset. A null node
// is accepted and does nothing.
void FilterLabel(engine::SceneObject* node, const std::string& text) {
  engine::SceneObject* at = node ? node->Find("Text") : nullptr;
  auto* label = at ? at->GetComponent<engine::Text>() : (node ? node->GetComponent<engine::Text>() : nullptr);
  if (label) label->SetText(text);
}

// Turns on the toggle of entry `on` (1-based, after the template) and off the others.
void ToggleOnlyEntry(engine::SceneObject* list, int on) {
  if (!list) return;
  // Child 0 is the hidden template, so counting starts at 1. Callers pass their filter index plus
  // one: goal 0 (all) is child 1, goal 3 is child 4. The toggles change without notifying, so
  // marking an entry here does not set off their own change handlers.
  for (size_t i = 1; i < static_cast<size_t>(list->childCount()); ++i)
    if (auto* toggle = list->GetChild(i)->GetComponent<engine::Toggle>())
      toggle->SetIsOnWithoutNotify(static_cast<int>(i) == on);
}

// Guard: a goal outside the groups names none instead of reading out of range.
const Config::Rows<Config::TeamData>* GoalGroupAt(int32_t goal) {
  const auto& groups = Config::TeamData::TeamDatasList;
  // Goals count from 1 and the groups from 0. With 5 groups, goal 1 gives groups[0], goal 5 gives
  // groups[4], and 0 or 6 gives null. The test for goal >= 1 comes first because a negative number
  // cast to size_t would turn into a huge one.
  return goal >= 1 && static_cast<size_t>(goal) <= groups.size() ? &groups[static_cast<size_t>(goal - 1)] : nullptr;
}

}  // namespace

// --- Red points ---

void WinChatPage::BuildTabRedPoints() {
  for (int i = 0; i < kTabCount; ++i) {
    engine::SceneObject* tab = menu_btn[static_cast<size_t>(i)].get();
    if (!tab) continue;
    auto* point = tab->GetComponent<RPP::RPPListener>();
    // A listener already sitting on the tab is reused, so building again does not stack a second
    // component on it.
    if (!point) point = tab->AddComponent<RPP::RPPListener>();
    const ChatType type = GetChatType(i);
    // The condition is stored in a component of the tab, so it holds a Ref to the page and not a
    // bare pointer. Once the page is gone the Ref yields null and the condition answers false.
    const engine::Ref<WinChatPage> self(this);
    point->RegRPPEvents({GlobalEvent_Type::聊天_新消息_红点}, [self, type] {
      WinChatPage* page = self.get();
      return page && page->IsShowChatRedPoint(type);
    });
    // Run once by hand after registering, so the point does not have to wait for the first message
    // event.
    point->OnUpdateEvent();
  }
}

// --- Group filters ---

void WinChatPage::FindGroupFilters() {
  // Slot 2 of down_bgs is the group bar. Without it every lookup below stores an empty Ref.
  engine::SceneObject* bar = down_bgs[2].get();
  group_target_info = engine::Ref<engine::SceneObject>(bar ? bar->Find("target/info") : nullptr);
  group_target_arrow = engine::Ref<engine::SceneObject>(bar ? bar->Find("target/arrow") : nullptr);
  group_target_item_clone_scroll = engine::Ref<engine::SceneObject>(bar ? bar->Find("target/scroll") : nullptr);
  group_target_item_clone_list = engine::Ref<engine::SceneObject>(bar ? bar->Find("target/scroll/viewport/list") : nullptr);
  group_target_item_clone =
      engine::Ref<engine::SceneObject>(bar ? bar->Find("target/scroll/viewport/list/item") : nullptr);
  group_require_tran = engine::Ref<engine::SceneObject>(bar ? bar->Find("require") : nullptr);
  group_require_info = engine::Ref<engine::SceneObject>(bar ? bar->Find("require/info") : nullptr);
  group_require_arrow = engine::Ref<engine::SceneObject>(bar ? bar->Find("require/arrow") : nullptr);
  group_require_item_clone_scroll = engine::Ref<engine::SceneObject>(bar ? bar->Find("require/scroll") : nullptr);
  group_require_item_clone_list =
      engine::Ref<engine::SceneObject>(bar ? bar->Find("require/scroll/viewport/list") : nullptr);
  group_require_item_clone =
      engine::Ref<engine::SceneObject>(bar ? bar->Find("require/scroll/viewport/list/item") : nullptr);
  // The templates stay in their lists as child 0 and are only hidden; the loops that start at
  // child 1 depend on that.
  templateparts::Show(group_target_item_clone.get(), false);
  templateparts::Show(group_require_item_clone.get(), false);
  const engine::Ref<WinChatPage> self(this);
  // The outer lambda captures by reference, which works because it is used only before this method
  // returns. The inner one outlives the call and therefore copies `this` and the member pointer,
  // with `self` handed along to UIPointerCallback.
  auto arrow = [&](engine::SceneObject* button, void (WinChatPage::*click)()) {
    if (!button) return;
    AddEventCallBack(button, engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [this, click](engine::PointerEventData&) { (this->*click)(); }),
                     UIType::PullUpBtn);
  };
  arrow(group_target_arrow.get(), &WinChatPage::OnClickTargetArrow);
  arrow(group_require_arrow.get(), &WinChatPage::OnClickRequireArrow);
}

// Closes both drop-down lists and leaves the chosen goal and difficulty as they are.
void WinChatPage::HideGroupLists() {
  templateparts::Show(group_target_item_clone_scroll.get(), false);
  templateparts::Show(group_require_item_clone_scroll.get(), false);
}

void WinChatPage::InitGroupTargetList() {
  engine::SceneObject* list = group_target_item_clone_list.get();
  if (!list) return;
  const auto& groups = Config::TeamData::TeamDatasList;
  // One entry more than there are groups, because the first entry stands for all goals. Three
  // groups ask for four entries.
  InitListData(list, group_target_item_clone.get(), static_cast<int>(groups.size()) + 1, 1);
  const engine::Ref<WinChatPage> self(this);
  for (size_t i = 1; i < static_cast<size_t>(list->childCount()); ++i) {
    engine::SceneObject* entry = list->GetChild(i);
    // Child 1 becomes goal 0 (all), child 2 becomes goal 1, which GoalGroupAt maps to groups[0].
    const auto goal = static_cast<int32_t>(i) - 1;
    const auto* group = GoalGroupAt(goal);
    // A group takes its name from its first row. An empty group, or an entry with no group behind
    // it, gets a blank label instead of touching a row that is not there.
    FilterLabel(entry, goal == 0 ? AllFilterText()
                           : (group && !group->empty() ? Config::TeamData::GetCopyNameStr(*group->front())
                                                       : std::string()));
    AddEventCallBack(entry, engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [this, goal](engine::PointerEventData&) { OnClickGroupTarget(goal); }),
                     UIType::CommonButton);
  }
  // The starting choice is written straight into labels, toggles and indices. OnClickGroupTarget
  // is not used for it because that would also call InitData.
  templateparts::SetLabel(group_target_info, AllFilterText());
  templateparts::SetLabel(group_require_info, AllFilterText());
  ToggleOnlyEntry(list, 1);
  curr_group_require_index = 0;
  curr_group_require_nd_index = 0;
}

void WinChatPage::OnClickGroupTarget(int32_t goal) {
  ToggleOnlyEntry(group_target_item_clone_list.get(), goal + 1);
  if (goal == 0) {
    templateparts::SetLabel(group_target_info, AllFilterText());
  } else {
    const auto* group = GoalGroupAt(goal);
    templateparts::SetLabel(group_target_info,
            group && !group->empty() ? Config::TeamData::GetCopyNameStr(*group->front()) : std::string());
    templateparts::Show(group_target_item_clone_scroll.get(), false);
  }
  // Both indices are set before InitData runs. The difficulty returns to 0 because its number
  // counts rows of one goal's group: difficulty 3 of the old goal may name another row, or none,
  // in the new one.
  curr_group_require_index = goal;
  curr_group_require_nd_index = 0;
  InitData(false);
}

void WinChatPage::RefreshGroupRequireList() {
  const int32_t goal = curr_group_require_index;
  if (goal < 1) return;
  const auto* group = GoalGroupAt(goal);
  // The type of the group's first row decides for the whole group. Only types 1 and 2 offer
  // difficulties; for other goals the selector and its open list are both hidden.
  const bool difficulties = group && !group->empty() && (group->front()->type_id == 1 || group->front()->type_id == 2);
  if (!difficulties) {
    templateparts::Show(group_require_tran.get(), false);
    templateparts::Show(group_require_item_clone_scroll.get(), false);
    return;
  }
  templateparts::Show(group_require_tran.get(), true);
  engine::SceneObject* list = group_require_item_clone_list.get();
  if (!list) return;
  InitListData(list, group_require_item_clone.get(), static_cast<int>(group->size()) + 1, 1);
  const engine::Ref<WinChatPage> self(this);
  for (size_t i = 1; i < static_cast<size_t>(list->childCount()); ++i) {
    engine::SceneObject* entry = list->GetChild(i);
    // The numbering matches the goal list: child 1 is difficulty 0 (all), and child 3 is
    // difficulty 2, read from (*group)[1].
    const auto difficulty = static_cast<int32_t>(i) - 1;
    const std::string name =
        difficulty == 0 ? AllFilterText() : Config::TeamData::GetCopyDifficultyStr(*(*group)[static_cast<size_t>(difficulty - 1)]);
    FilterLabel(entry, name);
    // Refilling keeps the current choice: the entry whose number equals the stored difficulty gets
    // the mark, and its name goes into the bar.
    if (difficulty == curr_group_require_nd_index) {
      ToggleOnlyEntry(list, static_cast<int>(i));
      templateparts::SetLabel(group_require_info, name);
    }
    // This list is filled again on refresh, so handlers from an earlier fill are dropped first.
    // Otherwise one click could run several of them.
    RemoveAllEventCallBack(entry, engine::EventTriggerType::PointerClick);
    AddEventCallBack(entry, engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [this, difficulty](engine::PointerEventData&) {
                       OnClickGroupRequire(difficulty);
                     }),
                     UIType::CommonButton);
  }
}

void WinChatPage::OnClickGroupRequire(int32_t difficulty) {
  const auto* group = GoalGroupAt(curr_group_require_index);
  // Guard: a difficulty outside its group changes nothing instead of reading out of range.
  if (difficulty != 0 && (!group || static_cast<size_t>(difficulty) > group->size())) return;
  // Past the guard, a difficulty other than 0 has a group and lies inside it, so the row can be
  // read directly. Difficulty 0 needs no group at all.
  templateparts::SetLabel(group_require_info, difficulty == 0 ? AllFilterText()
                                              : Config::TeamData::GetCopyDifficultyStr(
                                                    *(*group)[static_cast<size_t>(difficulty - 1)]));
  ToggleOnlyEntry(group_require_item_clone_list.get(), difficulty + 1);
  curr_group_require_nd_index = difficulty;
  InitData(false);
}

// Opening one list closes the other, so the two do not overlap. The arrow only opens; a second
// click does not close its list.
void WinChatPage::OnClickTargetArrow() {
  templateparts::Show(group_target_item_clone_scroll.get(), true);
  templateparts::Show(group_require_item_clone_scroll.get(), false);
}

void WinChatPage::OnClickRequireArrow() {
  // Difficulties belong to a goal, so while all goals are selected there is nothing to list and a
  // tip asks for a goal instead.
  if (curr_group_require_index == 0) {
    if (auto* manager = WindowManager::Instance().get())
      manager->ShowTip(Localization::GetString(kChooseGoalFirst).value_or(kChooseGoalFirst), kTipSeconds, false, false);
    return;
  }
  templateparts::Show(group_target_item_clone_scroll.get(), false);
  templateparts::Show(group_require_item_clone_scroll.get(), true);
}
