/*
 * Fills one activity row with its progress, points, lock, done mark and schedule, and sends the
 * player to the activity when the row is pressed. Start wires the clicks and calls Refresh, which
 * settles the lock first and lets only an unlocked time-limited row start the schedule routine.
 * That routine runs on the map scene and not on the row, so it checks on each wake-up that the row
 * still lives. A press goes through OnSelect to OnGoJoin, which branches on the first number of
 * fb_type; Pathfinding serves the kind that walks to an NPC. The helpers at the top answer null, 0
 * or an empty reference when the user, scene or character manager is absent, and callers test for
 * that.
 */
#include "activity/schedule/ActivityItem.h"

#include <cmath>
#include <limits>

#include "actors/CharacterManager.h"
#include "actors/Npc.h"
#include "actors/Player.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "home/WinHome.h"
#include "model/Camp.h"
#include "model/Task.h"
#include "model/TaskManager.h"
#include "model/User.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "qz/Tools.h"
#include "tables/ActivityTables.h"
#include "tables/CampTables.h"
#include "tables/MapTables.h"
#include "tables/NpcTables.h"
#include "tables/TaskTables.h"
#include "ui/hyperlink/HyperLinkManager.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "world/MapPath.h"
#include "world/MapScene.h"
#include "world/MapSceneManager.h"

namespace activity_item_detail {

using engine::SceneObject;
using templateparts::SetLabel;
using templateparts::Show;

// A text id without an entry is shown as the id itself, so a label is not left blank by a missing
// translation.
std::string TextOf(const char* id) { return Localization::GetString(id).value_or(id); }

// The condition kinds whose second number counts the times to do.
bool CountedCondition(int32_t kind) {
  static constexpr int32_t kinds[] = {13, 14, 15, 16, 19, 20, 21, 24, 27, 28, 29, 91, 92, 103, 108, 109, 117};
  for (int32_t k : kinds)
    if (k == kind) return true;
  return false;
}

Model::Task* MyTask(int32_t taskId) {
  const auto& me = Model::User::Me;
  return me && me->m_TaskManager ? me->m_TaskManager->GetTask(taskId) : nullptr;
}

int32_t MyLevel() { return Model::User::Me ? Model::User::Me->Lv() : 0; }

// 0 stands both for a player without a camp and for camp data that is not loaded; callers treat
// the two alike and refuse the camp activities.
int32_t MyCamp() {
  const auto& me = Model::User::Me;
  return me && me->m_CampData ? me->m_CampData->Campid : 0;
}

// The current map scene, which runs the rows' schedule waits and picture
// loads (a row hidden with its page would stop routines of its own); the
// row itself when there is none.
engine::Component* SceneHost(engine::Component* row) {
  MapScene* scene = MapSceneManager::Sington().nowMapScene.get();
  return scene ? static_cast<engine::Component*>(scene) : row;
}

int32_t MapTypeNow() {
  MapScene* scene = MapSceneManager::Sington().nowMapScene.get();
  return scene && scene->mapConfig ? scene->mapConfig->map_type : 0;
}

void CloseCentre() {
  if (WindowManager* windows = WindowManager::Instance().get())
    if (MainWin* centre = windows->GetWindow("WinActivity")) centre->Close();
}

void ShowHomeControls() {
  if (WindowManager* windows = WindowManager::Instance().get())
    if (auto* home = windows->GetWindow<WinHome>()) home->ControlHomeActive(true, false);
}

engine::Vector3 PositionOf(const Config::NPCData& npc) {
  return Qz::Tools::ArrayToVector3(std::span<const float>(npc.npc_position.data(), npc.npc_position.size()));
}

// The live NPC of the map made from a row of the NPC table; none when the
// map has none.
engine::Ref<NPC> LiveNpc(int32_t npcRow) {
  if (!CharacterManager::Exists()) return {};
  return engine::Ref<NPC>(CharacterManager::Singleton().GetNpcByProtoId(npcRow));
}

// The live NPC offering `function` nearest to `position`.
engine::Ref<NPC> LiveShopNpc(engine::Vector3 position, int32_t function) {
  // The manager is asked for with Exists before Singleton is touched, here and in the other
  // lookups, so a call without a character manager ends with an empty answer.
  if (!CharacterManager::Exists()) return {};
  engine::Ref<NPC> best;
  float bestDistance = std::numeric_limits<float>::max();
  // Walks the ordered key list and looks each key up in the map, skipping keys with no live entry.
  // As the comparison below is strict, the NPC that comes first in this order wins between two at
  // equal distance.
  for (int64_t key : CharacterManager::Singleton().npcOrder) {
    const auto found = CharacterManager::Singleton().allNpcs.find(key);
    if (found == CharacterManager::Singleton().allNpcs.end() || !found->second) continue;
    NPC* npc = found->second.get();
    if (!npc->HasTheShopType(static_cast<NPC::NpcShopType>(function))) continue;
    const engine::Vector3 at = npc->gameObject()->position();
    // Height is ignored and the squared distance is compared, which gives the same nearest NPC
    // without a square root: offsets of 3 and 4 count as 25.
    const float dx = at.x - position.x, dz = at.z - position.z;
    const float distance = dx * dx + dz * dz;
    if (distance < bestDistance) {
      bestDistance = distance;
      best = found->second;
    }
  }
  return best;
}

// Without a player character the origin is returned, so the shop search in Pathfinding still runs,
// measured from there.
engine::Vector3 MyPosition() {
  if (!CharacterManager::Exists()) return {};
  Player* me = CharacterManager::Singleton().myCharacter.get();
  return me ? me->gameObject()->position() : engine::Vector3{};
}

// Walks to `point` on `map`/`room`; on arrival the NPC opens the shop of
// the target's kind.
void WalkToShop(engine::Vector3 point, int32_t map, int32_t room, engine::Ref<NPC> npc, int32_t function) {
  ShowHomeControls();
  // The walk takes time and the NPC may be gone at its end, so the callback holds a reference and
  // resolves it on arrival; if nothing is left, the walk simply ends without a shop.
  auto path = MapPath::CreatePath(point, [npc, function] {
    if (NPC* live = npc.get()) live->OpenNpcShop(static_cast<NPC::NpcShopType>(function));
  });
  path->SetMapId(map).SetRoomId(room);
  path->Go();
}

std::shared_ptr<Config::CampEscortTaskData> MyEscortTask() {
  const int32_t camp = MyCamp();
  return camp == 0 ? nullptr : Config::CampEscortTaskData::GetLineIDCampEscortTaskData(camp);
}

// The first task NPC of the player's camp base.
std::shared_ptr<Config::NPCData> MyCampTaskNpc() {
  const auto base = Config::CampBaseData::GetCampBaseData(MyCamp());
  if (!base || base->Task_npcid.empty()) return nullptr;
  return Config::NPCData::GetNPCData(base->Task_npcid[0]);
}

}  // namespace activity_item_detail

using namespace activity_item_detail;

int32_t ActivityItem::GetTaskTime(int32_t taskId) { return TaskTimesCounting(taskId, &CountedCondition); }

int32_t ActivityItem::TaskTimesCounting(int32_t taskId, bool (*counted)(int32_t kind)) {
  // A row's task without a condition row is done once.
  const auto* found = Config::TaskLimit::TaskLimikConfigDic.Find(taskId);
  // Find yields a pointer to the stored shared pointer, so both the missing entry and an entry
  // holding null have to fall through to the answer 1.
  const auto limit = found ? *found : nullptr;
  if (!limit || limit->limit_condit.empty()) return 1;
  const auto& first = limit->limit_condit[0];
  // Only the first condition is looked at. {13, 5} gives 5 because 13 is a counted kind; {7, 5}
  // gives 1, and so does {13}, which has no second number.
  if (first.size() >= 2 && counted(first[0])) return first[1];
  return 1;
}

// Full points are times multiplied by points per time: a task to do 5 times at 10 points gives 50.
int32_t ActivityItem::GetAllHuoyue(const Config::ActivityOverview& row) {
  return GetTaskTime(row.taskid) * row.active_point;
}

int32_t ActivityItem::GetTaskCompleteCount() const {
  if (!activityOverview) return 0;
  Model::Task* task = MyTask(activityOverview->taskid);
  if (!task) return 0;
  // A finished task reports the full count from the table and not its live target, so the row
  // reads 5/5 whatever the target list holds by then.
  if (task->TaskState == Model::Task::任务已完成) return GetTaskTime(activityOverview->taskid);
  if (task->CurrTaskParallelTargetList.empty() || !task->CurrTaskParallelTargetList.front()) return 0;
  // While the task runs, the progress is the number of its first parallel target; a missing task,
  // an empty list or a null first target has already answered 0.
  return static_cast<int32_t>(task->CurrTaskParallelTargetList.front()->Num);
}

std::string ActivityItem::CountText(const std::string& label, int64_t done, int64_t all) {
  return Qz::Format(done < 1 ? "{0}：<color=#ff2a8e>{1}</color>/{2}" : "{0}：<color=#00ab2c>{1}</color>/{2}", label, done,
                    all);
}

std::string ActivityItem::ScheduleText(const Config::ActivityOverview& row) {
  // The weekday part is left out for a row without weekdays. For {1, 3} it is the opening text,
  // day 1, a comma, day 3 and the closing text, which is added only after the last day.
  std::string text = row.week.empty() ? std::string() : TextOf("-1004590");
  for (size_t i = 0; i < row.week.size(); ++i) {
    text += " " + Config::ActivityOverview::GetWeek(row.week[i]);
    text += i + 1 < row.week.size() ? "，" : " " + TextOf("-1004591");
  }
  AppendTimeRanges(text, row, "\n");
  return text;
}

void ActivityItem::AppendTimeRanges(std::string& text, const Config::ActivityOverview& row, std::string_view separator) {
  auto minute = [](int32_t m) { return m == 0 ? std::string("00") : std::to_string(m); };
  for (const auto& range : row.time) {
    if (range.size() < 4) continue;
    size_t chars = 0;
    // Counts characters and not bytes by skipping UTF-8 continuation bytes (10xxxxxx). One Chinese
    // character takes three bytes but counts as one, so it does not bring in a separator on its
    // own.
    for (unsigned char c : text) chars += (c & 0xC0) != 0x80;
    if (chars > 1) text += separator;
    // {9, 30, 11, 0} becomes "9:30-11:00". Only a minute of 0 is padded.
    text += Qz::Format("{0}:{1}-{2}:{3}", range[0], minute(range[1]), range[2], minute(range[3]));
  }
}

engine::SceneObject* ActivityItem::Part(const char* path) const { return gameObject()->Find(path); }

void ActivityItem::Start() {
  WinBase::Start();
  if (SceneObject* over = Part("over")) {
    ChangeSpriteAsync(Localization::GetLangBundle(), "icon_wancheng01",
                      over->Find("Image") ? over->Find("Image")->GetComponent<engine::Image>() : nullptr);
    // The done mark is hidden before Refresh runs below, because Refresh is what shows it again
    // for a completed task.
    over->SetActive(false);
  }
  const engine::Ref<ActivityItem> self(this);
  AddEventCallBack(Part("Starttask"), engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self, [this](engine::PointerEventData&) { OnSelect(); }), UIType::Other);
  AddEventCallBack(Part("Icon"), engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self, [this](engine::PointerEventData&) { ClickIcon(); }), UIType::Other);
  Refresh();
  if (activityOverview && !activityOverview->pic_path.empty())
    if (SceneObject* image = Part("Icon/Image"))
      WinBase::ChangeSpriteAsync("unlock_icon", activityOverview->pic_path, image->GetComponent<engine::Image>(),
                                 SceneHost(this), false, false);
}

void ActivityItem::OnDestroy() {
  // The flag is cleared before the handle is stopped, and CheckTimeLoop tests it as well, so a
  // wake-up after this point ends the routine without touching the row's parts.
  timing_ = false;
  checkTime.Stop();
  WinBase::OnDestroy();
}

void ActivityItem::Refresh() {
  if (!activityOverview) return;
  const Config::ActivityOverview& row = *activityOverview;
  const int32_t countAll = GetTaskTime(row.taskid);
  const int32_t countReal = GetTaskCompleteCount();
  SetLabel(Part("Title/Text"), row.name);
  SetLabel(Part("Times"), CountText(TextOf(kTimesText), countReal, countAll));
  // The products are computed in 64 bits, so a large count times its points does not overflow
  // before it is formatted.
  SetLabel(Part("Huoyue"),
           CountText(TextOf(kPointsText), int64_t{countReal} * row.active_point, int64_t{countAll} * row.active_point));
  SceneObject* lock = Part("Lock");
  // The level lock comes before the camp lock, so a player lacking both sees the level needed.
  // Either lock returns early, which means the schedule routine starts only at a later Refresh
  // that finds the row unlocked.
  if (MyLevel() < row.limit) {
    Show(lock, true);
    Show(Part("over"), false);
    SetLabel(Part("Lock/LockDes/Text"), Localization::StrFormat(TextOf(kLevelLock), row.limit));
    return;
  }
  if (row.id == kCampRow && MyCamp() == 0) {
    SetLabel(Part("Lock/LockDes/Text"), TextOf(kCampLock));
    Show(lock, true);
    return;
  }
  Show(lock, false);
  Show(Part("over"), Config::ActivityOverview::IsComplete(row.taskid));
  SceneObject* badge = Part("TimeLimit");
  if (row.main_type != "2") {
    Show(badge, false);
    return;
  }
  if (badge) {
    badge->SetActive(true);
    ChangeSpriteAsync(Localization::GetLangBundle(), "icon_xianshi", badge->GetComponent<engine::Image>());
  }
  // Checked once at once, since the routine waits a full step before its first check and the row
  // would otherwise show a stale button for half a second.
  CheckTime();
  // Refresh may run many times in a row's life; the flag keeps it to one routine.
  if (!timing_) {
    timing_ = true;
    checkTime = SceneHost(this)->StartRoutine(CheckTimeLoop(engine::Ref<ActivityItem>(this)));
  }
}

// The reference is taken by value so that it lives in the coroutine's own frame across the waits.
// It is resolved anew after each wait, and the pointer must not be kept over a co_await.
engine::Routine ActivityItem::CheckTimeLoop(engine::Ref<ActivityItem> row) {
  static const engine::WaitForSeconds step{kScheduleStep};
  for (;;) {
    co_await step;
    ActivityItem* item = row.get();
    if (!item || !item->timing_) co_return;
    item->CheckTime();
  }
}

void ActivityItem::CheckTime() {
  if (!activityOverview) return;
  // The button and the schedule text exclude each other; the text is built only while the activity
  // is closed.
  const bool open = Config::ActivityOverview::IsCanDo(*activityOverview);
  Show(Part("Starttask"), open);
  Show(Part("Time"), !open);
  if (!open) SetLabel(Part("Time"), ScheduleText(*activityOverview));
}

void ActivityItem::OnSelect() {
  SceneObject* go = Part("Starttask");
  // The button's visibility serves as the open state here. It can lag by up to one schedule step,
  // which is why OnGoJoin asks IsCanDo again.
  if (go && go->activeSelf()) {
    OnGoJoin(activityOverview, nullptr);
    return;
  }
  templateparts::Tip(kClosedTip, 5);
}

void ActivityItem::ClickIcon() {
  WindowManager* windows = WindowManager::Instance().get();
  if (!windows) return;
  auto info = windows->CreateWindow(BundlePath::activity_ui, MainWinFile::ActivityReward, "WinActivityReward");
  if (!info) return;
  // The window receives the row as an engine::Ref<ActivityItem> inside std::any, so its reader
  // must cast to exactly that type. The parameter is set before Open.
  info->SetShowCoverBack(true).SetParam(std::any(engine::Ref<ActivityItem>(this)));
  info->Open();
}

void ActivityItem::OnGoJoin(const std::shared_ptr<Config::ActivityOverview>& row, const std::function<void()>& callback) {
  if (!row) return;
  if (!Config::ActivityOverview::IsCanDo(*row)) {
    templateparts::Tip(kClosedTip, 5);
    return;
  }
  // Runs once the activity is known to be open but before the destination is checked, so a
  // caller's callback has already run when a case below ends in a tip.
  if (callback) callback();
  // {1, 23} means kind 1 with target 23. An empty list gives kind -1, which matches no case and
  // does nothing.
  const int32_t kind = row->fb_type.empty() ? -1 : row->fb_type[0];
  const int32_t target = row->fb_type.size() > 1 ? row->fb_type[1] : 0;
  WindowManager* windows = WindowManager::Instance().get();
  switch (kind) {
    case 0:
      HyperLinkManager::Instance().OpenWindow(target, 0, {});
      CloseCentre();
      return;
    case 1:
      // Map type 2 refuses the walk before any window is closed, so the player keeps the open
      // windows along with the tip.
      if (MapTypeNow() == 2) return templateparts::Tip(kInDungeonTip, 2);
      if (windows) windows->CloseOpenUIWindow();
      Pathfinding(*row);
      return;
    case 2:
      if (windows) windows->CloseOpenUIWindow();
      return;
    case 3: {
      if (MyCamp() == 0) return templateparts::Tip(kNoCampTip, 5);
      const auto escort = MyEscortTask();
      if (!escort) return templateparts::Tip(kNoEscortTip, 5);
      const auto npc = Config::NPCData::GetNPCData(escort->appect_npcId);
      if (!npc) {
        Qz::Logger::LogError(kNoNpcLog);
        return;
      }
      // The escort starts at the accepting NPC: a plain walk there.
      MapPath::CreatePath(PositionOf(*npc), nullptr)->SetMapId(npc->npc_map).SetRoomId(npc->npc_room).Go();
      CloseCentre();
      return;
    }
    case 4: {
      const auto npc = MyCamp() == 0 ? nullptr : MyCampTaskNpc();
      if (!npc) return templateparts::Tip(kNoBaseTip, 5);
      if (MapTypeNow() == 2) return templateparts::Tip(kInDungeonTip, 2);
      ShowHomeControls();
      MapPath::CreatePath(PositionOf(*npc), nullptr)->SetMapId(npc->npc_map).Go();
      CloseCentre();
      return;
    }
    case 5:
      // Chat is created only when it is not open yet; the activity centre closes either way.
      if (windows && !windows->GetWindow("WinChatPage")) {
        if (auto info = windows->CreateWindow(BundlePath::chat_ui, MainWinFile::chat_page, "WinChatPage")) {
          info->SetShowCoverBack(true);
          info->Open();
        }
      }
      CloseCentre();
      return;
    default:
      return;
  }
}

void ActivityItem::Pathfinding(const Config::ActivityOverview& row) {
  const int32_t target = row.fb_type.size() > 1 ? row.fb_type[1] : 0;
  std::shared_ptr<Config::NPCData> npcRow;
  // Targets 23 and 19 depend on the player's camp: 23 takes the NPC accepting the camp's escort,
  // 19 the first task NPC of the camp base. Other targets are searched by shop type further down.
  if (target == 23) {
    if (MyCamp() == 0) return templateparts::Tip(kNoCampTip, 5);
    const auto escort = MyEscortTask();
    if (!escort) return templateparts::Tip(kNoEscortTip, 5);
    npcRow = Config::NPCData::GetNPCData(escort->appect_npcId);
  } else if (target == 19) {
    if (MyCamp() == 0) return templateparts::Tip(kNoCampTip, 5);
    npcRow = MyCampTaskNpc();
  }
  if (target == 23 || target == 19) {
    // The table row gives the place to walk to, while the live NPC is needed to open the shop on
    // arrival. If either is missing, nothing moves and only the log tells.
    engine::Ref<NPC> npc = npcRow ? LiveNpc(npcRow->tesk_id) : engine::Ref<NPC>();
    if (!npcRow || !npc) {
      Qz::Logger::LogError(kNoNpcLog);
      return;
    }
    WalkToShop(PositionOf(*npcRow), npcRow->npc_map, npcRow->npc_room, npc, target);
    return;
  }
  // The table search picks a position from where the player stands; the live NPC nearest to that
  // position and offering the same function is then taken as the one to open.
  const auto found = Config::NPCData::GetNpcAndPosByShopType(MyPosition(), target);
  engine::Ref<NPC> npc = found ? LiveShopNpc(found->position, target) : engine::Ref<NPC>();
  if (!found || !npc) {
    Qz::Logger::LogError(kNoNpcLog);
    return;
  }
  const auto& config = npc->config;
  WalkToShop(found->position, config ? config->npc_map : 0, config ? config->npc_room : 0, npc, target);
}
