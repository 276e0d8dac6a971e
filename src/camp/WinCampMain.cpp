/*
 * Drives the camp hall with its three tabs, prestige line, prestige tip and two currency counters.
 * Start wires the taps, hides the pages and row templates, and finally selects the first tab;
 * SelectTab shows one page and calls the method that fills it. Activity and shop rows are cloned
 * on the first visit and kept in acts and shops. Each row gets its actconfig or index right after
 * it is added, because its own Start reads it, and then handles its taps by itself. Player values
 * are read from Model::User::Me whenever needed, with zeros standing in for missing records.
 */
#include "camp/WinCampMain.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <functional>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Slider.h"
#include "model/Camp.h"
#include "model/Task.h"
#include "model/TaskManager.h"
#include "model/User.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "tables/ActivityTables.h"
#include "tables/CampTables.h"
#include "tables/MapTables.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "ui/hyperlink/HyperLinkManager.h"
#include "ui/localization/Localization.h"
#include "ui/redpoint/RPPListener.h"
#include "ui/windows/MysteryshopTypes.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "world/MapScene.h"
#include "world/MapSceneManager.h"

using namespace familyparts;
using namespace templateparts;

namespace {

// What sets one camp apart on the information page. `art` is the stem of two sprite names, so
// "yongqi" gives "picture_yongqi" and "picture_yongqi_01"; `desc` and `name` are text ids, not
// texts.
struct CampLook {
  const char* art;
  const char* color;
  const char* desc;
  const char* name;
};
constexpr CampLook kCamps[] = {
    {"yongqi", "#faa8a8", "-1005680", "-760002"},
    {"shengmi", "#97ecfe", "-1005681", "-760003"},
    {"tiancai", "#ffc689", "-1005682", "-760004"},
};
// Camp ids start at 1. A player without a camp has id 0 and gets null, so callers must test the
// result.
const CampLook* LookOf(int32_t campId) { return campId >= 1 && campId <= 3 ? &kCamps[campId - 1] : nullptr; }

constexpr const char* kPrestigeWord = "声望";
constexpr const char* kNoLevelText = "-300111";
constexpr const char* kNextLevelText = "-300798";
constexpr const char* kCountText = "-300005";
constexpr const char* kPointText = "-300006";
constexpr const char* kClosedTip = "-1004606";
constexpr const char* kInDungeonTip = "-300001";
// These ids are also the sprite names "9" and "7" in RefreshCurrency; the two places have to
// agree.
constexpr int32_t kCampPointsItem = 9;
constexpr int32_t kPrestigeCoinItem = 7;

// Null covers both a missing user and a missing camp record. The pointer is borrowed from the
// user, so it is for use at once and not for keeping.
const Model::UserCampData* MyCamp() { return Model::User::Me ? Model::User::Me->m_CampData.get() : nullptr; }

// 0 can mean a real zero or a missing record; the callers treat both as having no prestige level.
int32_t MyPrestige() {
  const Model::UserCampData* camp = MyCamp();
  return camp && camp->PrestigueData ? camp->PrestigueData->Prestigue : 0;
}

Model::Task* MyTask(int32_t id) {
  Model::User* me = Model::User::Me.get();
  return me && me->m_TaskManager ? me->m_TaskManager->GetTask(id) : nullptr;
}

// Takes a task id, not an activity row id: CampActItem::Start passes row.taskid to the same
// IsComplete call.
bool TaskOpen(int32_t id) { return !Config::ActivityOverview::IsComplete(id); }

// The value carries no "#", because the format strings add it. A level without colours gives an
// empty string.
std::string FirstColor(const Config::CampData& level) {
  return level.prestige_color.empty() ? std::string() : level.prestige_color[0];
}

engine::Image* ImageOf(engine::SceneObject* node) { return node ? node->GetComponent<engine::Image>() : nullptr; }

// The item travels as a vector of int32_t inside std::any, and the receiving window must cast to
// exactly that type.
void OpenGetWay(int32_t item) {
  WindowManager* windows = WindowManager::Instance().get();
  if (!windows) return;
  windows->CreateWindow(BundlePath::getway_ui, MainWinFile::GetWay, "WinGetWay")
      ->SetParam(std::any(std::vector<int32_t>{item}))
      .SetShowCoverBack(true)
      .Open();
}

}  // namespace

// --- The hall ---

bool WinCampMain::CheckIsCompleteCampExperience() { return TaskOpen(300026); }
// Despite the name, true means there is still something to do: the transport has started and its
// task is not complete. The dots light up on this, and the battle's check below works the same
// way.
bool WinCampMain::CheckIsCompleteCampTrans() { return isCampTransStart && TaskOpen(300025); }
bool WinCampMain::CheckIsCompleteCampFight() { return isCampFightStart && TaskOpen(300035); }
bool WinCampMain::CheckTotalRed() {
  return CheckIsCompleteCampExperience() || CheckIsCompleteCampTrans() || CheckIsCompleteCampFight();
}

// The placeholders are numbered out of order: {0} is the level's name, {2} the prestige word, {1}
// the value and {3} the colour. A prestige of 120 reads as the coloured name followed by
// "(声望:120)".
std::string WinCampMain::PrestigeLine(int32_t prestige) {
  if (prestige > 0) {
    auto level = Config::CampData::GetCampDataByPrestigue(prestige);
    if (level)
      return Qz::Format("<color=#{3}>{0}</color>({2}:{1})", level->prestige_name, prestige, kPrestigeWord,
                        FirstColor(*level));
  }
  // Reached with a prestige of zero or less, and also with a positive one that falls into no level
  // row.
  return Qz::Format("{0}({2}:{1})", TextOfId(kNoLevelText), prestige, kPrestigeWord);
}

// Works out what the prestige tip shows: the target number, the name and colour of the level aimed
// at, and how full the bar is. A positive prestige outside the table is logged and gives a goal
// with its default values.
WinCampMain::PrestigeGoal WinCampMain::Goal(int32_t prestige) {
  PrestigeGoal goal;
  if (prestige > 0) {
    auto level = Config::CampData::GetCampDataByPrestigue(prestige);
    if (!level) {
      Qz::Logger::LogWarning(Qz::Format("CampData没有找到这个分数内的声望{0}", prestige));
      return goal;
    }
    // A maximum of -1 marks the top level. There is nothing left to reach, so the bar is full and
    // "Max" replaces the number.
    if (level->prestige_max == -1) {
      goal = {"Max", "Max", FirstColor(*level), 1};
      return goal;
    }
    // The next level starts one above this level's maximum: with a maximum of 999 the target is
    // 1000.
    const int32_t target = level->prestige_max + 1;
    goal.target = std::to_string(target);
    if (auto next = Config::CampData::GetCampData(level->prestige_lvl + 1)) {
      goal.name = next->prestige_name;
      goal.color = FirstColor(*next);
    }
    // Counted from zero, not from the start of the current level: 500 of 1000 is 0.5 even if the
    // level begins at 500. The result is rounded to two decimals, so 333 of 1000 gives 0.33. An
    // exact half goes to the even neighbour in the default rounding mode: 125 of 1000 is 12.5
    // percent and becomes 0.12.
    goal.fill = std::nearbyint(static_cast<double>(prestige) / target * 100) / 100;
    return goal;
  }
  auto second = Config::CampData::GetCampData(2);
  auto first = Config::CampData::GetCampData(1);
  // Without a second level the target is 0, which the fill below tests for to avoid dividing by
  // zero.
  const int32_t target = second ? second->prestige_min : 0;
  goal.target = std::to_string(target);
  if (first) {
    goal.name = first->prestige_name;
    goal.color = FirstColor(*first);
  }
  goal.fill = target > 0 ? std::nearbyint(static_cast<double>(prestige) / target * 100) / 100 : 0;
  // Only a negative prestige gets below zero here: -50 of 1000 would give -0.05 and is raised to
  // 0.
  if (goal.fill < 0) goal.fill = 0;
  return goal;
}

int32_t WinCampMain::CampId() const {
  const Model::UserCampData* camp = MyCamp();
  return camp ? camp->Campid : 0;
}

void WinCampMain::Start() {
  FamilyWin::Start();
  // Tab and page are tied by name alone: "Button2" on the left belongs to "Button2_content". The
  // name is captured by value, as the tap comes long after the loop has ended.
  for (int i = 1; i <= leftbtncount; ++i) {
    const std::string name = "Button" + std::to_string(i);
    OnTap(this, Child(gameObject(), "Panel/mid/left/" + name), [this, name] { SelectTab(name); },
          UIType::CommonButton, EarlierTaps::Replace);
    Show(Child(gameObject(), "Panel/mid/" + name + "_content"), false);
  }
  // The two items are templates that ShowActivities and ShowShops clone, so they must not appear
  // as rows themselves.
  Show(Child(gameObject(), "Panel/mid/Button2_content/Scroll View/Viewport/Content/item"), false);
  Show(Child(gameObject(), "Panel/mid/Button3_content/Scroll View/Viewport/Content/item"), false);
  Show(Child(gameObject(), "Panel/bottom/info_level/tip"), false);
  // The mask is shown together with the prestige tip, and a tap on it hides both.
  Show(Child(gameObject(), "Panel/maskbtn"), false);
  OnTap(this, Child(gameObject(), "Panel/top/btn_close"), [this] { Close(); },
        UIType::CommonButton, EarlierTaps::Replace);
  OnTap(this, Child(gameObject(), "Panel/bottom/look"), [] {
    if (WindowManager* windows = WindowManager::Instance().get())
      windows->CreateWindow(BundlePath::camp_ui, MainWinFile::PrestigePropertyDetial, "PrestigeDetial")
          ->SetShowCoverBack(false)
          .Open();
  }, UIType::CommonButton, EarlierTaps::Replace);
  OnTap(this, Child(gameObject(), "Panel/bottom/info_level"), [this] { ShowPrestigeTip(); },
        UIType::CommonButton, EarlierTaps::Replace);
  OnTap(this, Child(gameObject(), "Panel/maskbtn"), [this] { HidePrestigeTip(); },
        UIType::CommonButton, EarlierTaps::Replace);
  OnTap(this, Child(gameObject(), "Panel/bottom/currency1"), [] { OpenGetWay(kCampPointsItem); },
        UIType::CommonButton, EarlierTaps::Replace);
  OnTap(this, Child(gameObject(), "Panel/bottom/currency2"), [] { OpenGetWay(kPrestigeCoinItem); },
        UIType::CommonButton, EarlierTaps::Replace);
  // The amounts are read again when the window focus changes, for example after the player spent
  // some in another window. The callback is bound to this object, so OnDestroy has to remove it.
  _listener.AddListener<>(WindowManager::kFocusChangedEvent, Messenger::Callback<>(this, &WinCampMain::RefreshCurrency));
  SetLabel(Child(gameObject(), "Panel/bottom/info_level"), PrestigeLine(MyPrestige()));
  // The activities tab's dot: a camp activity open and not yet done.
  if (auto* dot = RPP::RPPListener::Watch(Child(gameObject(), "Panel/mid/left/Button2"),
                                          {GlobalEvent_Type::阵营_阵营战开始, GlobalEvent_Type::阵营_阵营运输开始},
                                          &WinCampMain::CheckTotalRed))
    dot->OnUpdateEvent();
  RefreshCurrency();
  // Comes last, after the loop above has hidden all pages; otherwise the chosen page would be
  // hidden again.
  SelectTab("Button1");
}

void WinCampMain::OnDestroy() {
  _listener.RemoveAllListener();
  FamilyWin::OnDestroy();
}

// Repaints every tab and page from the given name, so it needs no record of the previous choice
// and can be called again with the same name.
void WinCampMain::SelectTab(const std::string& name) {
  for (int i = 1; i <= leftbtncount; ++i) {
    const std::string tab = "Button" + std::to_string(i);
    const bool chosen = tab == name;
    engine::SceneObject* button = Child(gameObject(), "Panel/mid/left/" + tab);
    ChangeSpriteAsync("uires_public", chosen ? "tap_choose1" : "tap_unchoose1", ImageOf(button));
    float rgba[4];
    engine::Text* label = TextOf(button ? button->Find("Text") : nullptr);
    // The colour is applied only if the text parses; otherwise rgba would be read without having
    // been set.
    if (label && engine::RichText::ParseColor(chosen ? "#650000" : "#005944", rgba))
      label->SetColor(engine::Color(rgba[0], rgba[1], rgba[2], rgba[3]));
    Show(Child(gameObject(), "Panel/mid/" + tab + "_content"), chosen);
  }
  // The information page is filled anew on each visit, while the other two methods create only the
  // rows that do not exist yet.
  if (name == "Button1") FillInformation();
  if (name == "Button2") ShowActivities();
  if (name == "Button3") ShowShops();
}

void WinCampMain::FillInformation() {
  const int32_t campId = CampId();
  const CampLook* look = LookOf(campId);
  engine::SceneObject* content = Child(gameObject(), "Panel/mid/Button1_content");
  if (!content) return;
  // Outside camps 1 to 3 the texts and pictures keep what the layout holds.
  if (look) {
    SetLabel(content->Find("tips/campinfo"), TextOfId(look->desc));
    SetLabel(content->Find("tips/campname"), Qz::Format("<color={0}>{1}</color>", look->color, TextOfId(look->name)));
    ChangeSpriteAsync("camp_ui", Qz::Format("picture_{0}", look->art), ImageOf(content));
    ChangeSpriteAsync("camp_ui", Qz::Format("picture_{0}_01", look->art), ImageOf(content->Find("role")));
  }
  auto base = Config::CampBaseData::GetCampBaseData(campId);
  engine::SceneObject* group = content->Find("campdepa/group");
  if (!group) return;
  for (size_t i = 0; i < static_cast<size_t>(group->childCount()); ++i) {
    engine::SceneObject* slot = group->GetChild(i);
    // Slots count from 0 but the icons' names from 1, so slot 0 holds "ob1".
    engine::SceneObject* icon = slot ? slot->Find("ob" + std::to_string(i + 1)) : nullptr;
    // Guard: a camp listing fewer than six departments would be read out of
    // range; its empty slots hide rather than keep the template's art.
    const bool known = base && i < base->Camp_depa.size() && i < 6;
    Show(slot, known);
    if (known) ChangeSpriteAsync(Localization::GetLangBundle(), Qz::Format("S_P_{0}", base->Camp_depa[i]), ImageOf(icon));
  }
}

void WinCampMain::ShowActivities() {
  engine::SceneObject* item = Child(gameObject(), "Panel/mid/Button2_content/Scroll View/Viewport/Content/item");
  if (!item) return;
  for (int i = 0; i < 3; ++i) {
    // A row still alive from an earlier visit is kept, which prevents duplicates. If a clone
    // failed, its place is still empty and is tried again on the next visit.
    if (acts[i]) continue;
    engine::SceneObject* copy = Clone(item, false, true);
    if (!copy) continue;
    copy->SetName("act_clone" + std::to_string(i));
    auto* row = copy->AddComponent<CampActItem>();
    // If the table lacks the row, actconfig stays null; Start, CheckTime and OnClickGo of the row
    // then return early.
    row->actconfig = Config::ActivityOverview::GetItem(kActivityRows[i]);
    acts[i] = engine::Ref<engine::SceneObject>(copy);
  }
}

void WinCampMain::ShowShops() {
  engine::SceneObject* item = Child(gameObject(), "Panel/mid/Button3_content/Scroll View/Viewport/Content/item");
  if (!item) return;
  for (int i = 0; i < 3; ++i) {
    if (shops[i]) continue;
    engine::SceneObject* copy = Clone(item, false, true);
    if (!copy) continue;
    copy->SetName("shop_clone" + std::to_string(i));
    // The index selects the row's texts and icon in kShopEntries and the window opened by its
    // button.
    copy->AddComponent<CampShopItem>()->index = i;
    shops[i] = engine::Ref<engine::SceneObject>(copy);
  }
}

void WinCampMain::ShowPrestigeTip() {
  engine::SceneObject* tip = Child(gameObject(), "Panel/bottom/info_level/tip");
  Show(tip, true);
  Show(Child(gameObject(), "Panel/maskbtn"), true);
  if (!tip) return;
  const int32_t prestige = MyPrestige();
  // Worked out at each opening, so the tip follows the prestige held at that moment.
  const PrestigeGoal goal = Goal(prestige);
  SetLabel(tip->Find("Image/Text"),
          Qz::Format("<color=#0edc47>{0}</color><color=#fffffff>/{1}</color>", prestige, goal.target));
  SetLabel(tip->Find("Image/Text (1)"),
          Qz::Format("<color=#fffffff>{0}:</color><color=#{2}>{1}</color>", TextOfId(kNextLevelText), goal.name,
                     goal.color));
  // The bar only displays a value here, so it is set without raising its change event.
  if (engine::SceneObject* bar = tip->Find("Image/Slider"))
    if (auto* slider = bar->GetComponent<engine::Slider>()) slider->SetValueWithoutNotify(static_cast<float>(goal.fill));
}

void WinCampMain::HidePrestigeTip() {
  Show(Child(gameObject(), "Panel/bottom/info_level/tip"), false);
  Show(Child(gameObject(), "Panel/maskbtn"), false);
}

void WinCampMain::RefreshCurrency() {
  const Model::User* me = Model::User::Me.get();
  // The two arrays run in parallel: position 0 is the camp points with icon "9" on "currency1",
  // position 1 the prestige coin with icon "7" on "currency2". Without a user both show 0.
  const int64_t values[2] = {me ? me->CampIntegral : 0, me ? me->PrestigeCoin : 0};
  const char* icons[2] = {"9", "7"};
  for (int i = 0; i < 2; ++i) {
    engine::SceneObject* panel = Child(gameObject(), "Panel/bottom/currency" + std::to_string(i + 1));
    if (!panel) continue;
    ChangeSpriteAsync("prop_icon", icons[i], ImageOf(panel->Find("coin")));
    SetLabel(panel->Find("Text"), std::to_string(values[i]));
  }
}

// --- An activity row ---


std::string CampActItem::CountText(const std::string& label, int64_t done, int64_t total) {
  // The colour tells whether anything has been done, not whether all of it has: 0/3 uses #ff2a8e,
  // while 1/3 and 3/3 both use #00ab2c.
  return Qz::Format(done < 1 ? "{0}：<color=#ff2a8e>{1}</color>/{2}" : "{0}：<color=#00ab2c>{1}</color>/{2}", label,
                    done, total);
}

// Builds the opening times: the weekdays, joined by commas between two fixed texts, and then one
// line per time range. Without weekdays the text begins with the first range.
std::string CampActItem::TimeText(const Config::ActivityOverview& row) {
  std::string text;
  if (!row.week.empty()) {
    text = TextOfId("-1004590");
    for (size_t i = 0; i < row.week.size(); ++i) {
      if (i > 0) text += "，";
      text += Config::ActivityOverview::GetWeek(row.week[i]);
    }
    text += TextOfId("-1004591");
  }
  auto minute = [](int32_t m) { return m == 0 ? std::string("00") : std::to_string(m); };
  for (const auto& range : row.time) {
    if (range.size() < 4) continue;
    // Counted in characters, as the label shows them.
    size_t chars = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are not counted, so "周一" is 2 characters
    // though it takes 6 bytes. The line break is added only after more than one character, which
    // keeps the first range from starting with an empty line.
    for (unsigned char c : text) chars += (c & 0xC0) != 0x80;
    if (chars > 1) text += "\n";
    // A range holds start hour, start minute, end hour and end minute: {20, 0, 21, 30} becomes
    // "20:00-21:30".
    text += Qz::Format("{0}:{1}-{2}:{3}", range[0], minute(range[1]), range[2], minute(range[3]));
  }
  return text;
}

// The whole trimmed text has to be one integer: " 02 " gives 2, while "2a", "+2", an empty text
// and a number too large for int32_t give 0.
int32_t CampActItem::MainTypeNumber(const std::string& text) {
  const char* blanks = " \t\r\n\v\f";
  const size_t start = text.find_first_not_of(blanks);
  if (start == std::string::npos) return 0;
  const std::string trimmed = text.substr(start, text.find_last_not_of(blanks) - start + 1);
  int32_t value = 0;
  const auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
  return error == std::errc() && end == trimmed.data() + trimmed.size() ? value : 0;
}

// Asks by message for the task's number of rounds; if nobody answers it stays 1. The callback
// writes to a local variable by reference, so a receiver must call it before Broadcast returns and
// must not keep it.
int32_t CampActItem::TaskTimes(int32_t taskId) {
  int32_t times = 1;
  Messenger::Broadcast(kTaskTimesEvent, taskId, std::function<void(int32_t)>([&times](int32_t limit) { times = limit; }));
  return times;
}

void CampActItem::Start() {
  WinBase::Start();
  Show(Child(gameObject(), "label"), false);
  // Wired before the test for a missing row, which is why OnClickGo tests actconfig itself.
  OnTap(
      this, Child(gameObject(), "go"), [this] { OnClickGo(); }, UIType::Other);
  if (!actconfig) return;
  const Config::ActivityOverview& row = *actconfig;
  // The go button's dot, by row: the camp battle, the escort, the experience.
  struct RowDot {
    int32_t row;
    GlobalEvent_Type event;
    bool (*check)();
  };
  static const RowDot kDots[] = {{35, GlobalEvent_Type::阵营_阵营战开始, &WinCampMain::CheckIsCompleteCampFight},
                                 {27, GlobalEvent_Type::阵营_阵营运输开始, &WinCampMain::CheckIsCompleteCampTrans},
                                 {28, GlobalEvent_Type::阵营_阵营历练, &WinCampMain::CheckIsCompleteCampExperience}};
  // At most one entry matches the row's id; other activities get no dot. The direct OnUpdateEvent
  // call sets the dot's first state without waiting for an event.
  for (const RowDot& dot : kDots)
    if (dot.row == row.id)
      if (auto* listener = RPP::RPPListener::Watch(Child(gameObject(), "go"), {dot.event}, dot.check)) listener->OnUpdateEvent();
  ChangeSpriteAsync("unlock_icon", row.pic_path, ImageOf(Child(gameObject(), "icon")));
  SetLabel(Child(gameObject(), "name"), row.name);
  SetLabel(Child(gameObject(), "desc"), row.info);
  const int64_t total = TaskTimes(row.taskid);
  const bool complete = Config::ActivityOverview::IsComplete(row.taskid);
  // A completed task counts as all rounds done; otherwise the first parallel target gives the
  // number. Without a task record it stays 0.
  int64_t done = 0;
  if (Model::Task* task = MyTask(row.taskid)) {
    if (complete)
      done = total;
    else if (!task->CurrTaskParallelTargetList.empty() && task->CurrTaskParallelTargetList.front())
      done = task->CurrTaskParallelTargetList.front()->Num;
  }
  SetLabel(Child(gameObject(), "count"), CountText(TextOfId(kCountText), done, total));
  // Points are given per round: 2 of 3 rounds at 10 points show 20/30.
  SetLabel(Child(gameObject(), "point"), CountText(TextOfId(kPointText), done * row.active_point, total * row.active_point));
  // The badge follows the kind read as a number ("02" counts), the time
  // routine only the text "2" itself.
  if (MainTypeNumber(row.main_type) == 2) {
    Show(Child(gameObject(), "label"), true);
    ChangeSpriteAsync(Localization::GetLangBundle(), "icon_xianshi", ImageOf(Child(gameObject(), "label")));
  }
  SetLabel(Child(gameObject(), "time1"), "");
  Show(Child(gameObject(), "com"), complete);
  if (row.main_type == "2") {
    // The routine waits before its first check, so this call sets the right state at once.
    CheckTime();
    // Guard: without a map scene there is no object to run the routine on.
    if (MapScene* scene = MapSceneManager::Sington().nowMapScene.get()) {
      // The routine runs on the map scene, not on this row. The host is remembered because
      // nowMapScene may be another scene by the time the routine has to be stopped.
      timerHost_ = engine::Ref<engine::Component>(scene);
      timer_ = scene->StartRoutine(TimeRoutine());
    }
  }
}

void CampActItem::OnDestroy() {
  // The scene can outlive the row, and the routine calls CheckTime on this object, so it must be
  // stopped here. If the scene has gone first, the Ref is null and there is nothing to stop.
  if (engine::Component* host = timerHost_.get()) host->StopRoutine(timer_);
  timerHost_ = {};
  WinBase::OnDestroy();
}

// Checks twice a second so that the row opens and closes while the window is showing. The loop has
// no end of its own; OnDestroy stops it.
engine::Routine CampActItem::TimeRoutine() {
  static const engine::WaitForSeconds step{0.5f};
  while (true) {
    co_await step;
    CheckTime();
  }
}

void CampActItem::CheckTime() {
  if (!actconfig) return;
  // Button and opening times exclude each other: the row shows "go" while the activity can be done
  // and the times otherwise.
  const bool open = Config::ActivityOverview::IsCanDo(*actconfig);
  Show(Child(gameObject(), "go"), open);
  Show(Child(gameObject(), "time1"), !open);
  if (!open) SetLabel(Child(gameObject(), "time1"), TimeText(*actconfig));
}

void CampActItem::OnClickGo() {
  if (!actconfig) return;
  const Config::ActivityOverview& row = *actconfig;
  if (!Config::ActivityOverview::IsCanDo(row)) return Tip(kClosedTip, 5);
  // The first number selects the way there: 1 sends the player to a place, 0 opens the window
  // whose number comes second. Other values, and the -1 for an empty list, do nothing.
  const int32_t kind = row.fb_type.empty() ? -1 : row.fb_type[0];
  if (kind == 1) {
    MapScene* scene = MapSceneManager::Sington().nowMapScene.get();
    // On a map of type 2 the player is only given a tip; the windows stay open and no journey
    // begins.
    if (scene && scene->mapConfig && scene->mapConfig->map_type == 2) return Tip(kInDungeonTip, 2);
    // Closing the windows may end this row; the walk needs only the id.
    const int32_t id = row.id;
    if (WindowManager* windows = WindowManager::Instance().get()) windows->CloseOpenUIWindow();
    Messenger::Broadcast(kGoPlaceEvent, id);
    return;
  }
  if (kind == 0 && row.fb_type.size() > 1) HyperLinkManager::Instance().OpenWindow(row.fb_type[1], 0, {});
}

// --- An exchange entry ---

namespace {

struct ShopEntry {
  const char* name;
  const char* desc;
  const char* icon;
};
// The order is fixed by CampShopItem::index. OnbtnClick branches on the same numbers, so moving an
// entry means changing the branches too.
constexpr ShopEntry kShopEntries[] = {
    {"-1005866", "-1005684", "icon_jifenduihuan"},
    {"-921200", "-1005685", "icon_shengwangshop"},
    {"-1005867", "-1005686", "icon_shouhuduihuan"},
};

}  // namespace

void CampShopItem::Start() {
  WinBase::Start();
  OnTap(
      this, Child(gameObject(), "btn"), [this] { OnbtnClick(); }, UIType::Other);
  UpdatePanel();
}

void CampShopItem::UpdatePanel() {
  // An index outside 0 to 2 clears both texts and leaves the icon as it is, instead of reading
  // past the table.
  const bool known = index >= 0 && index < 3;
  SetLabel(gameObject()->Find("name"), known ? TextOfId(kShopEntries[index].name) : std::string());
  SetLabel(gameObject()->Find("desc"), known ? TextOfId(kShopEntries[index].desc) : std::string());
  if (known) ChangeSpriteAsync("camp_ui", kShopEntries[index].icon, ImageOf(gameObject()->Find("icon")));
}

void CampShopItem::OnbtnClick() {
  WindowManager* windows = WindowManager::Instance().get();
  if (!windows) return;
  if (index == 0) {
    // The camp id is passed as an int32_t inside std::any, with 0 for a player without a camp
    // record.
    const Model::UserCampData* camp = MyCamp();
    windows->CreateWindow(BundlePath::camp_ui, MainWinFile::CampConvertMain, "WinCampConverMain")
        ->SetParam(std::any(int32_t{camp ? camp->Campid : 0}))
        .SetShowCoverBack(false)
        .Open();
    return;
  }
  if (index == 1) return windows->OpenMysteryshop(MysteryshopTypes::PT_CampStore, MysteryshopTypes::Camp_Mount);
  // Index 2 ends up here, as would any other value except 0 and 1.
  windows->CreateWindow(BundlePath::camp_ui, MainWinFile::CampExchange, "WinCampExchange")
      ->SetLayer(WindowLayer::NormalUI)
      .SetShowCoverBack(false)
      .Open();
}

namespace CampHall {

// Has to run before anything looks up one of these three components by its class name.
void Register() {
  engine::ComponentRegistry::Register<WinCampMain>(WinCampMain::kClassName);
  engine::ComponentRegistry::Register<CampActItem>(CampActItem::kClassName);
  engine::ComponentRegistry::Register<CampShopItem>(CampShopItem::kClassName);
}

}  // namespace CampHall
