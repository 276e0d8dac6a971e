/*
 * Builds the weekly timetable of the time-limited activities: one row per time range, a first
 * column for the start times and one column for each weekday. Collect reads the overview table
 * into a list of activities by day and a list of ranges sorted by start, and it must run before
 * the cells are made, since both column height and cell text come from them. Start then clones the
 * column and cell templates and asks CellText for each text. The server time is read once, so the
 * highlighted day and the running marks show the moment the window opened.
 */
#include "activity/schedule/ActivityWeekAward.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "qz/Format.h"
#include "tables/ActivityTables.h"
#include "tables/TableHooks.h"
#include "engine/system/DateTime.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"

namespace week_award_detail {

std::string WeekMinute(int32_t m) { return m == 0 ? std::string("00") : std::to_string(m); }

// Compares hour, then minute, and ignores the end. It is strict: two ranges starting at 9:30 are
// not before each other, which keeps the sort in Collect from swapping them.
bool StartsBefore(const ActivityWeekAward::Range& a, const ActivityWeekAward::Range& b) {
  return a.time[0] < b.time[0] || (a.time[0] == b.time[0] && a.time[1] < b.time[1]);
}

}  // namespace week_award_detail

using namespace week_award_detail;

void ActivityWeekAward::Collect() {
  weekact.clear();
  allTime.clear();
  for (const auto& [id, row] : Config::ActivityOverview::ActivityConfigDic) {
    if (!row || row->main_type != "2") continue;
    // No weekdays means every day, so the row is entered under all of 1 to 7.
    if (row->week.empty()) {
      for (int32_t day = 1; day <= 7; ++day) weekact[day].push_back(row);
    } else {
      for (int32_t day : row->week) weekact[day].push_back(row);
    }
    // An activity with two ranges gives two timetable rows, both pointing back to the same table
    // row.
    for (const auto& range : row->time) {
      if (range.size() < 4) continue;  // Guard: a short range is not read past its end
      allTime.push_back(Range{{range[0], range[1], range[2], range[3]}, row});
    }
  }
  // Neighbours in the wrong order swap, so equal starts keep table order.
  for (size_t pass = 0; pass + 1 < allTime.size(); ++pass)
    for (size_t j = 0; j + 1 < allTime.size() - pass; ++j)
      if (StartsBefore(allTime[j + 1], allTime[j])) std::swap(allTime[j], allTime[j + 1]);
}

// The start belongs to the range and the end does not: for {12, 0, 14, 0}, 12:00 and 13:59 are
// inside and 14:00 is outside.
bool ActivityWeekAward::CampreTime(const std::array<int32_t, 4>& range, int32_t hour, int32_t minute) {
  const bool started = hour > range[0] || (hour == range[0] && minute >= range[1]);
  const bool ended = hour > range[2] || (hour == range[2] && minute >= range[3]);
  return started && !ended;
}

std::string ActivityWeekAward::CellText(int column, const Range& range, bool today, int32_t hour,
                                        int32_t minute) const {
  if (column == 0) return Qz::Format("<color=#1fb0b9>{0}:{1}</color>", range.time[0], WeekMinute(range.time[1]));
  const auto day = weekact.find(column);
  if (day == weekact.end() || !range.row) return {};
  bool listed = false;
  // The range's activity is matched against the day's list by task id. An activity held on days 1
  // and 3 thus fills columns 1 and 3 of its row and leaves the others empty.
  for (const auto& row : day->second) listed = listed || (row && row->taskid == range.row->taskid);
  if (!listed) return {};
  std::string text = Qz::Format("<color=#577d7f>{0}</color>", range.row->name);
  if (today && CampreTime(range.time, hour, minute))
    text += Qz::Format("\n<color=#f37665>({0})</color>",
                       Localization::GetString(kRunningText).value_or(kRunningText));
  return text;
}

void ActivityWeekAward::Start() {
  MainWin::Start();
  engine::SceneObject* root = gameObject();
  const engine::Ref<ActivityWeekAward> self(this);
  AddEventCallBack(root->Find("mask"), engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self, [this](engine::PointerEventData&) { Close(); }), UIType::Other);
  Collect();
  engine::SceneObject* area = root->Find("bg/Scroll View/Viewport/Content");
  engine::SceneObject* column = area ? area->FindChild("Day_All") : nullptr;
  if (engine::SceneObject* headers = root->Find("bg/SelectDay/Viewport/Content"))
    for (int i = 0; i < headers->childCount(); ++i) selectDays.emplace_back(headers->GetChild(i));
  if (!column) return;
  // The templates are hidden before the column is cloned, so the cell templates inside each copy
  // start hidden too.
  column->SetActive(false);
  engine::SceneObject* cells[2] = {column->FindChild("Day_Item_1"), column->FindChild("Day_Item_2")};
  for (engine::SceneObject* cell : cells)
    if (cell) cell->SetActive(false);
  const engine::DateTime now = Config::TableHooks::ServerDateTime();
  const int32_t weekday = static_cast<int32_t>(now.GetDayOfWeek());
  for (int i = 0; i < kColumns; ++i) {
    engine::SceneObject* copy = Clone(column, false, true);
    if (!copy) continue;
    if (auto* rect = copy->GetComponent<engine::RectTransform>())
      rect->SetSizeDelta({120, 80.0f * static_cast<float>(allTime.size())});
    // GetDayOfWeek counts Sunday as 0 while the columns run from 1 to 7, so 0 becomes 7. Column 0
    // holds the times and is never today.
    const bool today = i > 0 && (weekday == 0 ? 7 : weekday) == i;
    if (today && static_cast<size_t>(i) < selectDays.size())
      if (engine::SceneObject* header = selectDays[i].get())
        if (auto* image = header->GetComponent<engine::Image>()) image->SetEnabled(true);
    for (size_t r = 0; r < allTime.size(); ++r) {
      // Even and odd rows use different templates, taken from the copy so that the new cell
      // belongs to that column. A cell is made even when its text is empty, which keeps the rows
      // aligned across columns.
      engine::SceneObject* templ = copy->FindChild(r % 2 == 0 ? "Day_Item_1" : "Day_Item_2");
      engine::SceneObject* cell = templ ? Clone(templ, false, true) : nullptr;
      if (!cell) continue;
      templateparts::SetLabel(cell->Find("Text"), CellText(i, allTime[r], today, now.Hour(), now.Minute()));
    }
  }
}
