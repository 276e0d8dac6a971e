/*
 * Turns a task into a visible row and reacts to taps, battle events and zone entry.
 * TryInitTaskShow runs InitTaskShow, which picks texts and colours from the task's state and type
 * and ends in BuildContentLines. A build or refresh of a task in progress passes through
 * RunTargetKinds, which lists zones in mapEventlist_ for ZoneWatch to drain from Update, while the
 * markers load separately into mapEventObj. Messenger events start one-second routines that end in
 * ContinueTrackTask, which re-enters OnClick when the row fits the shared SelectTask. Target lines
 * are found again by name, so building and refreshing must number them alike.
 */
#include "net/TaskKeys.h"
#include "tasks/MissonItem.h"

#include <algorithm>

#include "actors/CharacterManager.h"
#include "actors/Player.h"
#include "boot/loader/BundleLoader.h"
#include "drama/DramaManager.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneObjectTemplate.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "model/Camp.h"
#include "model/Task.h"
#include "model/TaskManager.h"
#include "model/TaskStates.h"
#include "model/User.h"
#include "net/ClientNetManager.h"
#include "net/Messenger.h"
#include "protocol/PbID.h"
#include "protocol/ids/MapIds.h"
#include "protocol/map/map.pb.h"
#include "protocol/task/NDCTask.h"
#include "protocol/task/TaskTalk.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "tables/BattleTables.h"
#include "tables/CampTables.h"
#include "tables/DialogueTables.h"
#include "tables/MapTables.h"
#include "tables/NpcTables.h"
#include "tables/RewardTables.h"
#include "tables/TaskRingTables.h"
#include "tables/TaskTables.h"
#include "tasks/TaskGotoPath.h"
#include "tasks/TaskRowParts.h"
#include "tasks/WinTask.h"
#include "ui/localization/Localization.h"
#include "ui/windows/MainWin.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "world/Collection.h"
#include "world/MapPath.h"
#include "world/MapScene.h"
#include "world/MapSceneManager.h"

namespace {

using Model::Task;
using TT = Config::Task::TaskType;

// A text id without a localization entry is shown as the id itself, so a gap in the tables is
// visible in the row instead of blank.
std::string RowText(const std::string& id) { return Localization::GetString(id).value_or(id); }

// The index is not checked; callers pass literals from 0 to 8, the bounds of the nine-entry
// palette.
engine::Color RowPalette(int index) { return MissonItem::titleWordTopColor[index].ToColor(); }

Player* RowActor() { return CharacterManager::Singleton().myCharacter.get(); }

// Splits the text at every `open` and `close` and keeps the first three
// pieces; false when there are fewer than three (a mark left open).
bool RowSplitAt(const std::string& text, char open, char close, std::string& a, std::string& b, std::string& c) {
  const char marks[] = {open, close, '\0'};
  std::string* pieces[] = {&a, &b, &c};
  size_t start = 0;
  for (size_t i = 0; i < 3; ++i) {
    const size_t at = text.find_first_of(marks, start);
    if (at == std::string::npos && i < 2) return false;
    *pieces[i] = text.substr(start, at == std::string::npos ? std::string::npos : at - start);
    // On the last piece `at` may be npos, and adding 1 wraps to 0; that does no harm because the
    // loop ends there.
    start = at + 1;
  }
  return true;
}

std::string RowColoured(const std::string& a, const std::string& b, const std::string& c) {
  return a + "<color=#00CCFF>" + b + "</color>" + c;
}

// The returned pointer looks into the target's own taskLimit, so use it no longer than that lives.
// Element 0 of a condition is its kind and the later elements are that kind's parameters.
const Config::Array<int32_t>* RowCondition(const Model::TaskTargetState& target) {
  if (!target.taskLimit) return nullptr;
  const auto& conditions = target.taskLimit->limit_condit;
  // Guard: an index outside the row's conditions names none instead of reading out of range.
  if (target.ConditIndex < 0 || static_cast<size_t>(target.ConditIndex) >= conditions.size()) return nullptr;
  return &conditions[static_cast<size_t>(target.ConditIndex)];
}

// Guard: a parameter the condition lacks reads 0 instead of out of range.
int32_t RowParam(const Config::Array<int32_t>& condition, size_t index) {
  return index < condition.size() ? condition[index] : 0;
}

// Guard: a tip the row lacks reads empty instead of out of range.
std::string RowTip(const Config::TaskLimit& limit, size_t index) {
  return index < limit.limit_tips.size() ? RowText(limit.limit_tips[index]) : std::string();
}

WindowManager* RowWindows() { return WindowManager::Instance().get(); }

// False also when there is no manager or no focused window, so callers treat a missing UI like
// being away from the home screen.
bool RowHomeFocused() {
  WindowManager* manager = RowWindows();
  MainWin* focus = manager ? manager->FocusNormalWin() : nullptr;
  return focus && focus->typeName() == "WinHome";
}

}  // namespace

// Slots 5 and 6 colour the state text (hand-in ready, and acceptable or counting); the others
// colour names by task type. Reordering entries recolours the rows, since InitTaskShow picks them
// by number.
const engine::Color32 MissonItem::titleWordTopColor[9] = {
    {71, 255, 124, 255}, {183, 94, 217, 255}, {83, 213, 255, 255}, {255, 169, 0, 255},  {255, 198, 70, 255},
    {255, 237, 23, 255}, {255, 150, 13, 255}, {255, 83, 240, 255}, {0, 212, 198, 255},
};

MissonItem::MissonItem() = default;
// Takes over the task alone. Listeners, markers, listed zones and started_ keep their defaults, so
// two rows never hold the same marker and the copy does its own setup in Start.
MissonItem::MissonItem(const MissonItem& other) : WinBase(other), task(other.task) {}

void MissonItem::ResetStatics() {
  SelectTask.reset();
  SelectMisson = {};
  LoadBattleing = false;
}

bool MissonItem::StaticsAtDefault() { return !SelectTask && !SelectMisson && !LoadBattleing; }

void MissonItem::Awake() {
  WinBase::Awake();
  TaskRowParts parts = TaskRowParts::Find(gameObject());
  Taskname = parts.Taskname;
  TaskState = parts.TaskState;
  TaskContent_clone = parts.TaskContent_clone;
  // The template stays hidden as the source for CloneContentLine; ShowContentTemplate turns it on
  // for states that have a single line.
  if (TaskContent_clone) TaskContent_clone->SetActive(false);
}

void MissonItem::Start() {
  WinBase::Start();
  // Opens the gate in OnEnable, which skips its layout pass until this is set because rect is
  // looked up just below.
  started_ = true;
  rect = engine::Ref<engine::RectTransform>(gameObject()->GetComponent<engine::RectTransform>());
  // The handler holds a Ref and tests it at each click, so a click delivered after the row is gone
  // does nothing.
  AddEventCallBack(gameObject(), engine::EventTriggerType::PointerClick,
                   UIPointerCallback([self = engine::Ref<MissonItem>(this)](auto&&...) {
                     if (MissonItem* row = self.get()) row->OnClick();
                   }),
                   UIType::CommonButton);
  using Cb = Messenger::Callback<>;
  // Each subscription goes through _listener, which lets OnDestroy drop them together; one made
  // elsewhere would call into a dead row.
  _listener.AddListener<int32_t, bool>(TaskTalk::kBattleFinishEvent,
                                       Messenger::Callback<int32_t, bool>(this, &MissonItem::EndBattle));
  _listener.AddListener<>(NDCTask::kCreateDramaBattleEvent, Cb(this, &MissonItem::StartBattle));
  _listener.AddListener<>(TaskTalk::kNoviceGuideBattleEvent, Cb(this, &MissonItem::StartBattle));
  _listener.AddListener(taskkeys::kAutoTaskEvent, Cb(this, &MissonItem::AutomaticOperationTask));
  _listener.AddListener(taskkeys::kIllustrationCloseEvent, Cb(this, &MissonItem::AutomaticOperationTask));
  _listener.AddListener<>(Collection::kFinishedEvent, Cb(this, &MissonItem::CollectionFinishAutomaticOperationTask));
  // A task assigned before Start gets built here. If the tracker has built the row already, this
  // is a second build, which InitTaskShow allows for by clearing the old lines first.
  if (task) TryInitTaskShow();
}

void MissonItem::OnEnable() {
  WinBase::OnEnable();
  if (started_ && gameObject()->activeInHierarchy()) StartRoutine(UpdateLayout());
}

// Markers are instantiated without a parent, so they would outlive the row if they were not
// destroyed here.
void MissonItem::OnDestroy() {
  _listener.RemoveAllListener();
  DestroyMarkers();
  WinBase::OnDestroy();
}

// An entry whose marker object has been destroyed elsewhere stays in the map with an empty Ref,
// hence the test instead of size().
int MissonItem::MarkerCount() const {
  int count = 0;
  for (const auto& [id, marker] : mapEventObj)
    if (marker) ++count;
  return count;
}

// Exceptions stop here and are logged, so one task with bad data does not break the caller's loop
// over the other rows. The layout is rebuilt after the lines exist, since their number decides the
// row's height.
void MissonItem::TryInitTaskShow() {
  if (!task) return;
  try {
    gameObject()->SetName(std::to_string(task->TaskID));
    InitTaskShow();
    RefreshFormat(false);
    TrackCanAutomaticTask();
    const auto& me = Model::User::Me;
    // The weight is written to the shared Task object, not to the row, so other holders of the
    // task see it too.
    if (task->TaskType == TT::支线 && me && task->PlotID == GetBreachTaskTrack(me->ID)) task->Weight = 150;
  } catch (const std::exception& e) {
    Qz::Logger::LogError(e.what());
  }
}

// `name` is the condition's index as text: RefreshTaskShow looks the line up by it, and the next
// InitTaskShow removes the line because it is neither of the two names kept there.
engine::SceneObject* MissonItem::CloneContentLine(const std::string& name, const std::string& text) {
  engine::SceneObject* line = WinBase::Clone(TaskContent_clone.get(), false, true);
  if (!line) return nullptr;
  line->SetName(name);
  if (auto* label = line->GetComponent<engine::Text>()) label->SetText(text);
  return line;
}

// An activated or acceptable task has one line: the template itself.
void MissonItem::ShowContentTemplate(const std::string& text) {
  engine::SceneObject* line = TaskContent_clone.get();
  if (!line) return;
  line->SetActive(true);
  if (auto* label = line->GetComponent<engine::Text>()) label->SetText(text);
}

// Can be repeated on the same row: markers and old lines go first, then texts and colours are
// chosen, and the content lines come last. Zones already in mapEventlist_ are kept.
void MissonItem::InitTaskShow() {
  DestroyMarkers();
  if (!TaskState || !Taskname || !task) return;
  engine::SceneObject* row = gameObject();
  // Walks backwards because DestroyImmediate shrinks the child list at once; counting up would
  // skip the child after each removed one.
  for (int i = row->childCount() - 1; i >= 0; --i) {
    engine::SceneObject* child = row->GetChild(i);
    if (child->name() != "Taskname" && child->name() != "TaskContentText") engine::DestroyImmediate(child);
  }
  // The template keeps the text of whatever the row showed last (another task
  // when the row is reused): only the states without lines of their own show it.
  if (TaskContent_clone) TaskContent_clone->SetActive(false);
  // An earlier build may have hidden the row as an acceptable side task, so it is shown again
  // before the type switch decides anew.
  row->SetActive(true);
  const int32_t type = task->TaskType;
  switch (task->TaskState) {
    case Task::任务激活:
      TaskState->SetText("");
      break;
    case Task::任务进行中:
      TaskState->SetText("");
      // These four types put a progress counter into the state text further down, so they need a
      // state colour while running.
      if (type == TT::跑环 || type == TT::治安任务 || type == TT::试炼 || type == TT::家族) stataColor = RowPalette(6);
      break;
    case Task::任务可接受:
      TaskState->SetText(RowText("-100268"));
      stataColor = RowPalette(6);
      break;
    case Task::任务可提交:
      TaskState->SetText(RowText("-100267"));
      stataColor = RowPalette(5);
      break;
    case Task::任务已完成:
      // A finished task takes its row with it, and the return keeps the texts and content lines
      // from being built on an object marked for destruction.
      engine::Destroy(row);
      return;
    default:
      break;
  }
  // Writes "[type]name" at once but stores just the colour; it reaches the label after the switch,
  // together with the state colour.
  const auto named = [this](const char* id, int colour) {
    Taskname->SetText(Qz::Format("[{0}]{1}", RowText(id), task->TaskName));
    currColor = RowPalette(colour);
  };
  const bool inProgress = task->TaskState == Task::任务进行中;
  const auto& me = Model::User::Me;
  switch (type) {
    case TT::新手: named("-100674", 0); break;
    case TT::主线:
      using Hall = Config::Task::TaskClassType;
      // The lookup subtracts 1 from TaskClass, so it relies on Tessmar being 1 and Yarrin at most
      // 8. Extending the enum range needs a matching entry in kClassTexts.
      if (task->TaskClass >= static_cast<int32_t>(Hall::Tessmar) && task->TaskClass <= static_cast<int32_t>(Hall::Yarrin)) {
        static const char* const kClassTexts[8] = {"-100675", "-100676", "-100677", "-100678",
                                                   "-100679", "-100680", "-100681", "-100682"};
        named(kClassTexts[task->TaskClass - 1], 1);
      } else {
        currColor = RowPalette(1);
      }
      break;
    case TT::支线:
      named("-100683", 2);
      // Hiding the row does not end the build: BuildContentLines still runs, so a hidden side task
      // without an accepting NPC is still accepted.
      row->SetActive(task->TaskState != Task::任务可接受 && task->TaskState != Task::任务已完成);
      break;
    case TT::日常: named("-100684", 3); break;
    case TT::活动: named("-100685", 3); break;
    case TT::跑环:
      named("-100686", 3);
      // A CurrentStep of 37 reads "37/100". Without ring state the text stays empty, as set by the
      // state switch.
      if (inProgress && me && me->m_TaskRingStateData && me->m_TaskRingStateData->baseState)
        TaskState->SetText(Qz::Format("{0}/{1}", me->m_TaskRingStateData->baseState->CurrentStep, 100));
      break;
    case TT::治安任务:
      named("-100687", 4);
      // Before the first round (Round 0) no counter is shown; after that the total is the number
      // of rows in the security table.
      if (inProgress && me && me->m_TaskSecurityStateData && me->m_TaskSecurityStateData->Round >= 1)
        TaskState->SetText(Qz::Format("{0}/{1}", me->m_TaskSecurityStateData->Round,
                                      Config::TaskSecurity::TaskSecurityConfigDic.Count()));
      break;
    case TT::阵营: named("-100688", 4); break;
    case TT::试炼: {
      named("-200157", 7);
      const auto* camp = me ? me->m_CampData.get() : nullptr;
      if (inProgress && camp && camp->CampTaskData) {
        // A camp without a matching table row shows a total of 0 instead of failing.
        auto band = Config::CampExpTaskData::GetCampTasksecurityData(camp->Campid);
        TaskState->SetText(Qz::Format("{0}/{1}", camp->CampTaskData->Count, band ? band->task_number : 0));
      }
      break;
    }
    case TT::家族:
      named("-200081", 8);
      if (inProgress && me && me->m_TaskFamilyStateData)
        TaskState->SetText(
            Qz::Format("{0}/{1}", me->m_TaskFamilyStateData->Round, Model::TaskManager::TaskFamilyCount));
      break;
    case TT::家族战: named("-300633", 8); break;
    default: break;
  }
  // Applied after both switches because the state picks one colour and the type the other.
  Taskname->SetColor(currColor);
  TaskState->SetColor(stataColor);
  BuildContentLines();
}

// Besides drawing lines this acts on the task: it may send the accept, send the hand-in, start a
// walk or open a talk. Calling it just to redraw repeats those requests.
void MissonItem::BuildContentLines() {
  switch (task->TaskState) {
    case Task::任务激活: {
      std::string text;
      // An acceptConds of 0 means no precondition, and the template is then shown with empty text.
      // An id missing from the table is logged and gives the same empty line.
      if (task->TaskConfig && task->TaskConfig->acceptConds != 0) {
        if (auto limit = Config::GameLimitItem::GetItem(task->TaskConfig->acceptConds))
          text = Qz::Format("<color=#E22E30>{0}</color>", RowText(limit->limit_tips));
        else
          Qz::Logger::LogError(
              Qz::Format("任务{0}的前置激活条件{1}找不到", task->TaskID, task->TaskConfig->acceptConds));
      }
      ShowContentTemplate(text);
      break;
    }
    case Task::任务可接受:
      ShowContentTemplate(task->TaskDesc);
      if (task->AcceptNpcId == 0) SendTaskAccept();
      break;
    case Task::任务进行中: {
      // The first target's limit row supplies the tips, and target b supplies the count for
      // condition b. With three conditions and two targets the third line shows a count of 0.
      const auto& parallel = task->CurrTaskParallelTargetList;
      if (!parallel.empty() && parallel.front() && parallel.front()->taskLimit) {
        const auto& limit = *parallel.front()->taskLimit;
        for (size_t b = 0; b < limit.limit_condit.size(); ++b) {
          // Guard: a condition without its target counts 0 instead of reading out of range.
          const int64_t num = b < parallel.size() && parallel[b] ? parallel[b]->Num : 0;
          CloneContentLine(std::to_string(b), SplitText(RowTip(limit, b), num));
        }
      }
      RunTargetKinds();
      break;
    }
    case Task::任务可提交: {
      // The lines come from the last target, and the number shown is the final element of each
      // condition, not a live count: a condition ending in 5 shows 5.
      const auto& all = task->AllSimpleTargetList;
      if (!all.empty() && all.back() && all.back()->taskLimit) {
        const auto& limit = *all.back()->taskLimit;
        for (size_t i = 0; i < limit.limit_condit.size(); ++i) {
          const auto& condition = limit.limit_condit[i];
          CloneContentLine(std::to_string(i), SplitText(RowTip(limit, i), condition.empty() ? 0 : condition.back()));
        }
      }
      // Anything but exactly 1 leaves the hand-in to the player.
      if (!task->TaskConfig || task->TaskConfig->automatic_submission != 1) break;
      auto talk = task->ComplateTalkid != 0 ? Config::TaskSpeak::GetTaskSpeak(task->ComplateTalkid) : nullptr;
      if (talk) {
        if (NPC* npc = NDCTask::FindNpc(talk->npc_id)) {
          // Has to be set before the walk starts, because MoveToNpc reads it on arrival to know
          // which talk to show.
          currSpeak = talk;
          auto row = Config::NPCData::GetNPCData(talk->npc_id);
          // Guard: without a table position of three numbers the walk goes to the NPC where it
          // stands instead of reading out of range.
          const auto* p = row && row->npc_position.size() >= 3 ? &row->npc_position : nullptr;
          const engine::Vector3 at = p ? engine::Vector3{(*p)[0], (*p)[1], (*p)[2]} : npc->gameObject()->position();
          const engine::Ref<MissonItem> self(this);
          if (auto path = MapPath::CreatePath(at, [self] {
                if (MissonItem* item = self.get()) item->MoveToNpc();
              }))
            path->Go();
        } else if (TaskTalk* talker = TaskTalk::Instance()) {
          talker->ShowTaskSpeak(task, talk);
        }
      } else if (task->TaskType != TT::治安任务 && task->TaskType != TT::试炼 && task->TaskType != TT::家族) {
        SendTaskSubmit();
      }
      break;
    }
    default:
      break;
  }
}

// Acts on the first number of each target's condition: an area kind arms a zone, a drama kind
// plays its drama, and other kinds are left alone. It runs on builds and on refreshes, so what it
// does must bear repeating.
void MissonItem::RunTargetKinds() {
  for (const auto& target : task->TaskProcessTargetList) {
    if (!target) continue;
    if (!target->taskLimit) {
      Qz::Logger::Log(Qz::Format("taskLimit不存在:{0}", task->TaskID));
      continue;
    }
    const auto* condition = RowCondition(*target);
    if (!condition || condition->empty()) continue;
    const int32_t kind = (*condition)[0];
    if (kind == Model::TaskTargetState::进入指定区域) {
      AddZone(RowParam(*condition, 1));
    } else if (kind == Model::TaskTargetState::剧情动画完成) {
      const auto& speakIn = target->taskLimit->speak_in;
      // The cast is sound because RowCondition has already returned null for a negative index. A
      // target with an existing talk is skipped, so its drama is not started from here.
      const auto index = static_cast<size_t>(target->ConditIndex);
      // Guard: a target without its talk has none, not read out of range.
      if (!speakIn.empty() && index < speakIn.size() && Config::TaskSpeak::GetTaskSpeak(speakIn[index])) continue;
      const int32_t drama = RowParam(*condition, 1);
      if (!Config::DramaItem::GetItem(drama)) {
        Qz::Logger::LogError(Qz::Format("剧情 {0} 未在配置中找到", drama));
        NDCTask::SendTaskDramaAniFinish(drama);
      }
      DramaManager::PlayMyDrama(drama);
      if (TaskTalk* talker = TaskTalk::Instance()) talker->AddDramaFinishCallBack();
    }
  }
}

// Does not look for duplicates: listing a zone twice leaves two entries in mapEventlist_ but one
// marker, since PlaceMarker checks by zone id.
void MissonItem::AddZone(int32_t zoneId) {
  auto zone = Config::MapEvent::GetMapItem(zoneId);
  if (!zone) {
    Qz::Logger::Log(Qz::Format("Map_event表没有这个id：{0}", zoneId));
    return;
  }
  // Nothing sets this back to false; once the list is drained, ZoneWatch merely loops over
  // nothing. PlaceMarker's load callback also requires it.
  CheckPlayerZone = true;
  mapEventlist_.push_back(zone);
  PlaceMarker(zone);
}

void MissonItem::PlaceMarker(const std::shared_ptr<Config::MapEvent>& zone) {
  const int32_t id = zone->zone_id;
  // This check covers markers already standing. Two loads for one zone can still overlap, so the
  // callback checks again before it instantiates.
  if (mapEventObj.count(id) && mapEventObj[id]) return;
  const engine::Ref<MissonItem> self(this);
  const engine::Vector3 at = zone->zone_center;
  // Id and centre are captured by value, so the callback does not depend on the zone still being
  // listed when the asset arrives.
  auto arrived = [self, id, at](std::shared_ptr<engine::Asset> asset) {
    MissonItem* row = self.get();
    auto tpl = std::dynamic_pointer_cast<engine::SceneObjectTemplate>(asset);
    if (!tpl) {
      Qz::Logger::LogError(Qz::Format("特效 {0} 未找到！！", "dimianxiaoguo"));
      return;
    }
    // The row went, or the zone's marker already stands.
    if (!row || !row->CheckPlayerZone || (row->mapEventObj.count(id) && row->mapEventObj[id])) return;
    engine::SceneObject* marker = engine::Instantiate(tpl, nullptr);
    marker->SetPosition(at);
    row->mapEventObj[id] = engine::Ref<engine::SceneObject>(marker);
  };
  StartRoutine(BundleLoader::LoadAssetAsync("fx_tip", "dimianxiaoguo", arrived));
}

// Removes the markers but not the zones waiting in mapEventlist_, so ZoneWatch goes on reporting
// those.
void MissonItem::DestroyMarkers() {
  for (auto& [id, marker] : mapEventObj)
    if (engine::SceneObject* object = marker.get()) engine::Destroy(object);
  mapEventObj.clear();
}

void MissonItem::RefreshTaskShow() {
  try {
    // Comes before the state check, so a task that has left the in-progress state still loses its
    // markers. For a running task RunTargetKinds places them anew at the end.
    DestroyMarkers();
    if (!task || task->TaskState != Task::任务进行中) return;
    // Guard: a row last built for an activated or acceptable task shows the
    // template and has no target lines to rewrite; refreshed in place it would
    // keep showing the description, so it is built again instead.
    if (TaskContent_clone && TaskContent_clone->activeSelf()) {
      InitTaskShow();
      return;
    }
    if (TaskState) TaskState->SetText("");
    const auto& parallel = task->CurrTaskParallelTargetList;
    if (!parallel.empty() && parallel.front() && parallel.front()->taskLimit) {
      const auto& limit = *parallel.front()->taskLimit;
      for (size_t i = 0; i < limit.limit_condit.size(); ++i) {
        // Finds the line by the index name given in BuildContentLines. A condition without a line
        // is passed over; refreshing creates none.
        engine::SceneObject* line = gameObject()->FindChild(std::to_string(i));
        auto* label = line ? line->GetComponent<engine::Text>() : nullptr;
        if (!label) continue;
        // Guard: a condition without its target counts 0 instead of reading out of range.
        const int64_t num = i < parallel.size() && parallel[i] ? parallel[i]->Num : 0;
        label->SetText(SplitText(RowTip(limit, i), num));
      }
    }
    RunTargetKinds();
  } catch (const std::exception& e) {
    Qz::Logger::LogError(e.what());
  }
}

// Two passes, angle marks first. "Defeat <Wolf> [0]/5" with num 3 first becomes "Defeat
// <color=#00CCFF>Wolf</color> [0]/5", then the bracket pass swaps 0 for 3 and colours it, leaving
// "/5" plain.
std::string MissonItem::SplitText(const std::string& text, int64_t num) {
  std::string result = text;
  std::string a, b, c;
  if (result.find('<') != std::string::npos) {
    if (!RowSplitAt(result, '<', '>', a, b, c)) return text;
    result = RowColoured(a, b, c);
  }
  if (result.find('[') == std::string::npos) return result;
  // The colour tags just added hold no '[', so the brackets are the tip's.
  if (!RowSplitAt(result, '[', ']', a, b, c)) return text;
  // Just an exact "0" is a placeholder; "[10]" keeps its number and is merely coloured.
  if (b == "0") b = std::to_string(num);
  return RowColoured(a, b, c);
}

// The key starts with the user id, so roles on one device keep separate choices: id 42 reads
// "42支线追踪". 0 means nothing saved, and OnClick does not store a plot id of 0.
int32_t MissonItem::GetBreachTaskTrack(int64_t useId) {
  return engine::PlayerPrefs::GetInt(Qz::Format("{0}支线追踪", useId), 0);
}

void MissonItem::SetBreachTaskTrack(int64_t useId, int32_t plotid) {
  engine::PlayerPrefs::SetInt(Qz::Format("{0}支线追踪", useId), plotid);
}

// Does nothing when `skip` is true or before Start has found rect.
void MissonItem::RefreshFormat(bool skip) {
  if (!skip && rect) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect.get());
}

engine::Routine MissonItem::UpdateLayout() {
  // Waits a frame so that the row is laid out after this frame's changes, and tests rect after the
  // wait because it may have gone meanwhile.
  co_await engine::NextFrame{};
  if (rect) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect.get());
}

void MissonItem::SendTaskAccept() {
  if (task) NDCTask::SendTaskAccept(task->TaskID);
}

void MissonItem::SendTaskSubmit() {
  if (task) NDCTask::SendTaskSubmit(task->TaskID);
}

// Also the entry point for automatic continuation, so the refusals here apply to both. They come
// before the statics are written: a refused tap leaves the previously tracked task in place.
void MissonItem::OnClick() {
  WindowManager* manager = RowWindows();
  if (DramaManager::MyDrama() || LoadBattleing) {
    Qz::Logger::Log(Qz::Format("加载战斗，剧情不能点击 {0}", LoadBattleing));
    // Frees a flag left set with no battle window present. This tap is still refused; the next one
    // gets through unless a drama is playing.
    if (LoadBattleing && !(manager && manager->GetWindow("WinBattle"))) LoadBattleing = false;
    return;
  }
  Player* me = RowActor();
  if (!me) {
    Qz::Logger::Log("CharacterManager.Singleton.myCharacter==null");
    return;
  }
  const auto& user = Model::User::Me;
  // A player following another captain in this follow state gets a tip instead of walking off. A
  // captain's own id does not count as following.
  if (me->FollowCaptainID != 0 && user && me->FollowCaptainID != user->ID && me->m_FollowState == 2) {
    if (manager) manager->ShowTip("-300440", 5);
    return;
  }
  if (!task) {
    Qz::Logger::Log("task==null");
    return;
  }
  SelectTask = task;
  SelectMisson = engine::Ref<MissonItem>(this);
  // Saves the tracked plot when it differs from the stored one, so repeated taps on the same side
  // task do not rewrite the preference.
  if (task->TaskConfig && task->TaskConfig->type == TT::支线 && task->PlotID != 0 && user &&
      GetBreachTaskTrack(user->ID) != task->PlotID)
    SetBreachTaskTrack(user->ID, task->PlotID);
  if (WinTask* tracker = WinTask::_Instance.get(); tracker && tracker->parentWin) tracker->ErgodicSelectTask(task->TaskID);
  TaskGotoPath::BeginTask(task)->GoToTask();
}

void MissonItem::CreatePlotWindow() {
  OpenTalkWindow("PlotTalk", MainWinFile::PlotTalk, "WinPlotTalk", std::vector<std::any>{task, int32_t{0}});
}

void MissonItem::CreateSpokenWindow(std::shared_ptr<Model::Task> talkTask, std::vector<int32_t> speaks) {
  OpenTalkWindow("spokenTitle", MainWinFile::spokenTitle, "WinSpokenTitle",
                 std::vector<std::any>{std::move(talkTask), std::move(speaks)});
}

void MissonItem::OpenTalkWindow(const char* window, MainWinFile asset, const char* type, std::any param) {
  WindowManager* manager = RowWindows();
  if (!manager) return;
  // Both GetNormalUI calls must answer true for the window to open, and a window this row is still
  // creating blocks a second one.
  if (!manager->GetNormalUI(window) || !manager->GetNormalUI("TaskReward") || dialogwindowcreating) return;
  // Set before Open, so that a callback arriving during that call clears the flag rather than
  // being overwritten by it.
  dialogwindowcreating = true;
  auto info = manager->CreateWindow(BundlePath::commonui, asset, type);
  engine::Ref<MissonItem> self(this);
  info->SetParam(std::move(param))
      .SetShowCoverBack(false)
      .SetOpenWindowCallBack(WindowManager::Winopencallback([self](MainWin*) {
        if (MissonItem* row = self.get()) row->dialogwindowcreating = false;
      }));
  info->Open();
  // Refused or ignored at once: no callback will clear the guard.
  if (!info->IsListed()) dialogwindowcreating = false;
}

// Runs when the walk ends, by which time the player may have opened something else. An NPC dialog
// counts as idle if none of its children is active; apart from that the home window must have
// focus.
void MissonItem::MoveToNpc() {
  WindowManager* manager = RowWindows();
  MainWin* focus = manager ? manager->FocusNormalWin() : nullptr;
  if (focus && focus->typeName() == "WinNpcDialog") {
    engine::SceneObject* dialog = focus->gameObject();
    for (int i = 0; i < dialog->childCount(); ++i)
      if (dialog->GetChild(i)->activeSelf()) return;
  } else if (!RowHomeFocused()) {
    return;
  }
  if (!task) return;
  if (task->TaskType == TT::治安任务 && task->TaskState == Task::任务可提交) {
    if (manager) manager->CreateWindow(BundlePath::task_ui, MainWinFile::SecurityTask, "WinSecurityTask")->SetShowCoverBack(true).Open();
    return;
  }
  if (TaskTalk* talker = TaskTalk::Instance()) talker->ShowTaskSpeak(task, currSpeak);
}

// Tests the tracked task's type, not this row's, so a row built for a successor task also
// schedules the check. ContinueTrackTask then decides whether the row fits.
void MissonItem::TrackCanAutomaticTask() {
  if (!SelectTask) return;
  const int32_t type = SelectTask->TaskType;
  if (type == TT::跑环 || type == TT::试炼 || type == TT::治安任务 || type == TT::家族) StartLater(false);
}

void MissonItem::StartLater(bool collection) {
  // The delayed routine is not started on an inactive row, so a hidden side task does not continue
  // by itself.
  if (!gameObject()->activeInHierarchy()) return;
  StartRoutine(collection ? LateCollection() : LaterSelectTask());
}

// Each started row receives this. The flag is released even when nothing is tracked, and after a
// loss the first row clears SelectTask, so the rest return early.
void MissonItem::EndBattle(int32_t battleType, bool win) {
  LoadBattleing = false;
  if (!SelectTask) return;
  if (!win) {
    SelectTask.reset();
    return;
  }
  if (battleType == 2 || battleType == 3) StartLater(false);
}

void MissonItem::StartBattle() { LoadBattleing = true; }

void MissonItem::AutomaticOperationTask() {
  if (SelectTask) StartLater(false);
}

void MissonItem::CollectionFinishAutomaticOperationTask() {
  if (SelectTask && task) StartLater(true);
}

engine::Routine MissonItem::LaterSelectTask() {
  static const engine::WaitForSeconds second{1.0f};
  co_await second;
  // Windows are looked up after the wait, since focus can change during that second. The row
  // continues from the home window, or from the task-finish window if that has focus.
  WindowManager* manager = RowWindows();
  MainWin* finish = manager ? manager->GetWindow("WinTaskFinish") : nullptr;
  MainWin* focus = manager ? manager->FocusNormalWin() : nullptr;
  if (!finish) {
    if (RowHomeFocused())
      ContinueTrackTask();
    else
      Qz::Logger::Log("不是home界面");
  } else if (RowHomeFocused() || focus == finish) {
    ContinueTrackTask();
  } else {
    Qz::Logger::Log(Qz::Format("不是home界面就是任务完成界面 {0}", focus ? focus->typeName() : std::string()));
  }
}

engine::Routine MissonItem::LateCollection() {
  static const engine::WaitForSeconds second{1.0f};
  co_await second;
  // Stricter than LaterSelectTask: a focused task-finish window does not let the row continue
  // after a collection.
  if (RowHomeFocused()) ContinueTrackTask();
}

// Each row asks itself whether it carries on the tracked task. If 501 of plot 7 was tracked and
// its follow-up is 502 of plot 7, the ids differ but the plot matches, so row 502 taps itself and
// becomes the tracked one. Ring tasks are matched by type, and just when the tracked task has no
// plot.
void MissonItem::ContinueTrackTask() {
  // Must precede OnClick, which refuses taps while this flag is set.
  LoadBattleing = false;
  if (!task || !SelectTask) return;
  if (task->TaskID == SelectTask->TaskID) {
    OnClick();
    return;
  }
  if (SelectTask->PlotID != 0) {
    if (task->PlotID == SelectTask->PlotID) OnClick();
  } else if (task->TaskType == TT::跑环 && SelectTask->TaskType == TT::跑环) {
    OnClick();
  }
}

void MissonItem::ContinueTrackTaskCollection() {
  if (!task || !SelectTask || task->TaskID != SelectTask->TaskID || task->TaskState != Task::任务进行中) return;
  for (const auto& target : task->TaskProcessTargetList) {
    const auto* condition = target ? RowCondition(*target) : nullptr;
    if (condition && !condition->empty() && (*condition)[0] == Model::TaskTargetState::采集) OnClick();
  }
}

void MissonItem::Update() {
  if (CheckPlayerZone) ZoneWatch();
}

void MissonItem::ZoneWatch() {
  MapScene* scene = MapSceneManager::Sington().nowMapScene.get();
  Player* me = RowActor();
  // Without a scene, its config or the player the zones stay listed and are tried again next
  // frame.
  if (!scene || !scene->mapConfig || !me) return;
  const auto& map = *scene->mapConfig;
  for (auto it = mapEventlist_.begin(); it != mapEventlist_.end();) {
    const auto& zone = *it;
    if (!zone) {
      it = mapEventlist_.erase(it);
      continue;
    }
    // The map id must match first. On maps of type 1 the city must match too; on others a nonzero
    // map_ref_id must equal the scene's fbid, and 0 accepts any instance of the map.
    bool counts = zone->map_id == map.map_id;
    if (counts && map.map_type == 1)
      counts = zone->copyOrCityId == scene->nowCityId;
    else if (counts && zone->map_ref_id != 0)
      counts = scene->fbid == zone->map_ref_id;
    // The edge belongs to the zone: with a range of 5, a distance of exactly 5 enters and 5.1
    // keeps waiting.
    if (!counts || engine::Vector3::Distance(me->position(), zone->zone_center) > zone->zone_range) {
      ++it;
      continue;
    }
    Pb::Trigger_EnterZone msg;
    msg.set_zoneid(zone->zone_id);
    ClientNetManager::SendPB(ClientType::Game, PbID::Message::TriggerEnterZone, msg);
    if (auto found = mapEventObj.find(zone->zone_id); found != mapEventObj.end()) {
      if (engine::SceneObject* marker = found->second.get()) engine::Destroy(marker);
      mapEventObj.erase(found);
    }
    // Erasing comes last because `zone` is a reference to this element and would no longer name it
    // afterwards. The returned iterator is the next zone, so the loop does not advance here.
    it = mapEventlist_.erase(it);
  }
}
