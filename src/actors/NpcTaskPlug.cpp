/*
 * Turns the tasks tied to an NPC into one visible mark and switches a separate challenge mark
 * along with it. Adding or removing a task changes the list and starts an evaluation, which hides
 * the old mark, picks a kind from the task states and hands it to a selection routine that reuses
 * a stored mark object or loads one. The routine handles are the shared state that keeps this in
 * order: a selection goes on only once the load handle and the hide-after-load handle are idle.
 * The challenge part listens to the task controller as well as to these evaluations.
 */
#include "actors/NpcTaskPlug.h"

#include "actors/ActorLoadHost.h"
#include "actors/CharacterManager.h"
#include "actors/Npc.h"
#include "boot/loader/BundleLoader.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneObjectTemplate.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "model/Club.h"
#include "model/Task.h"
#include "model/User.h"
#include "net/NetDataControllerManager.h"
#include "protocol/battle/battle_records.pb.h"
#include "qz/Tools.h"
#include "tables/DialogueTables.h"

namespace {
using Tip = NpcTaskPlug::TaskTip_type;

NetDataController* TaskController() {
  return NetDataControllerManager::Singleton().GetModel(NDCType::NDCTask);
}

enum class Group { None, Main, Branch, Ring };

// Types not listed here, such as 4, 5 or 8, fall into None, and Evaluate skips their tasks, so
// they never raise a mark.
Group GroupOf(Config::Task::TaskType type) {
  switch (static_cast<int32_t>(type)) {
    case 1:
    case 2:
      return Group::Main;
    case 3:
    case 7:
    case 11:
    case 12:
      return Group::Branch;
    case 6:
      return Group::Ring;
    default:
      return Group::None;
  }
}
}  // namespace

// The literal 0 pads the one-digit kinds, so kind 4 gives "FX_renwutishi_04". COUNT must not be
// passed on to a load: its value 9 would give the asset name of the challenge mark.
std::string NpcTaskPlug::MarkName(TaskTip_type type) {
  return "FX_renwutishi_0" + std::to_string(static_cast<int32_t>(type));
}

engine::Component* NpcTaskPlug::Host() { return ActorLoadHost(this); }

void NpcTaskPlug::Start() { modelTask = engine::Ref<NetDataController>(TaskController()); }

void NpcTaskPlug::OnDestroy() {
  // These routines run on another object, so the end of this component does not end them; each has
  // to be stopped here.
  for (auto* handle : {&waitShowTip, &WaitTipCreatFinishCoroutine, &CreatTaskTip, &SelectTaskTipCoroutine}) {
    handle->Stop();
    *handle = {};
  }
}

// --- Tasks ---

void NpcTaskPlug::AddTask(TaskRecord task) {
  if (!task) return;
  // A record with a known TaskID replaces the old one. The key is read before the assignment
  // operator takes over the pointer, so moving from task here is fine.
  taskList[task->TaskID] = std::move(task);
  NPC* owner = npc.get();
  if (owner && owner->mainBody) {
    ShowTaskTip();
  } else if (!waitShowTip.IsRunning()) {
    // One waiting routine is enough for a burst of tasks added before the model stands, because
    // ShowTaskTip looks at the whole list when it finally runs.
    waitShowTip = Host()->StartRoutine(WaitModel());
  }
}

void NpcTaskPlug::AddTask(TaskRecord task, Config::Ptr<Config::TaskSpeak> speak) {
  if (!task) return;
  // The id is kept first because the record is moved away in the next call.
  const int32_t id = task->TaskID;
  AddTask(std::move(task));
  // Talks are appended, so one task can carry several of them; they play no part in choosing the
  // mark.
  taskSpeakDic[id].push_back(std::move(speak));
}

void NpcTaskPlug::RemoveTask(const Model::Task& task) {
  const bool known = taskList.erase(task.TaskID) > 0;
  NPC* owner = npc.get();
  if (owner && owner->mainBody) ShowTaskTip();
  if (known) taskSpeakDic.erase(task.TaskID);
}

engine::Routine NpcTaskPlug::WaitModel() {
  engine::Ref<NpcTaskPlug> self(this);
  // The wait also ends when the plug or its NPC is gone; otherwise it would go on for a model that
  // can no longer come. The check after it tells the two outcomes apart.
  auto modelOrGone = [self] { return !self || !self->npc || self->npc->mainBody; };
  co_await engine::WaitUntil(modelOrGone);
  NpcTaskPlug* plug = self.get();
  if (!plug || !plug->npc) co_return;
  plug->waitShowTip = {};
  plug->ShowTaskTip();
}

// --- Evaluation ---

NpcTaskPlug::TaskTip_type NpcTaskPlug::Evaluate() {
  // The flags are members, so whatever the last evaluation left in them must be cleared before the
  // scan. Example: with a branch task to submit here and a main task to accept here,
  // Branch_isCanSubmit and main_isCanAccept are set, and the main accept mark (02) wins because it
  // stands earlier in the order table.
  main_isCanAccept = main_isCanSubmit = Branch_isCanAccept = Branch_isCanSubmit = false;
  run_isCanAccept = run_isCanSubmit = other_init = other_Accept = false;
  const int32_t self = npc ? npc->tesk_id : 0;
  for (const auto& [id, task] : taskList) {
    if (!task) continue;
    const int32_t type = static_cast<int32_t>(task->TaskType);
    const Group group = GroupOf(task->TaskType);
    if (task->TaskState == Model::Task::任务已完成 || type > 12 || group == Group::None) continue;
    bool endScan = false;
    switch (task->TaskState) {
      case Model::Task::任务激活:
        // An activated task counts only at the NPC that will hand it out, while a task in progress
        // below counts whichever NPC it names.
        if (task->AcceptNpcId == self) other_init = true;
        break;
      case Model::Task::任务可接受:
        if (task->AcceptNpcId != self) break;
        (group == Group::Main ? main_isCanAccept : group == Group::Branch ? Branch_isCanAccept : run_isCanAccept) =
            true;
        break;
      case Model::Task::任务进行中:
        other_Accept = true;
        break;
      case Model::Task::任务可提交:
        if (task->SubmitNpcId != self) break;
        (group == Group::Main ? main_isCanSubmit : group == Group::Branch ? Branch_isCanSubmit : run_isCanSubmit) =
            true;
        // Main submit is first in the order table, so no later task can change the result. The
        // flag is needed because a break in here leaves only the switch, not the loop. Flags of
        // tasks not reached stay false.
        endScan = group == Group::Main;
        break;
      default:
        break;
    }
    if (endScan) break;
  }
  // The first set flag from the top wins. The numbers of the kinds do not follow this priority, so
  // a new kind has to be placed here by rank.
  const std::pair<bool, Tip> order[] = {
      {main_isCanSubmit, Tip::FX_renwutishi_04},   {main_isCanAccept, Tip::FX_renwutishi_02},
      {Branch_isCanSubmit, Tip::FX_renwutishi_05}, {Branch_isCanAccept, Tip::FX_renwutishi_07},
      {run_isCanSubmit, Tip::FX_renwutishi_03},    {run_isCanAccept, Tip::FX_renwutishi_01},
      {other_init, Tip::FX_renwutishi_08},         {other_Accept, Tip::FX_renwutishi_06},
  };
  for (const auto& [set, tip] : order)
    if (set) return tip;
  return Tip::COUNT;
}

void NpcTaskPlug::ShowTaskTip() {
  // The pass with COUNT hides the mark now shown. SelectTip does not do this when it has to load a
  // kind for the first time, so without this pass the old mark would stay up next to the new one.
  ChooseTip(Tip::COUNT);
  if (taskList.empty()) return;
  ChooseTip(Evaluate());
}

// --- Showing ---

void NpcTaskPlug::DeactivateAllTips() {
  for (auto& [kind, obj] : fxTipObjDic)
    if (obj && obj->activeSelf()) obj->SetActive(false);
}

void NpcTaskPlug::ChooseTip(TaskTip_type type) {
  NPC* owner = npc.get();
  // Without a model there is nothing to hang a mark on. AddTask covers this case by waiting for
  // the model and evaluating again.
  if (!owner || !owner->mainBody) return;
  // A selection still pending from earlier in the frame is overtaken by
  // this one (for COUNT too: an NPC whose last task went shows nothing).
  SelectTaskTipCoroutine.Stop();
  SelectTaskTipCoroutine = {};
  if (CreatTaskTip.IsRunning()) {
    // A mark still loading is switched on when it arrives, so hiding has to wait until after that.
    // The waiter is restarted rather than doubled, and it also covers COUNT, where no selection
    // follows to hide the late mark.
    WaitTipCreatFinishCoroutine.Stop();
    WaitTipCreatFinishCoroutine = Host()->StartRoutine(WaitTipCreatFinish());
  } else if (type == Tip::COUNT) {
    DeactivateAllTips();
  }
  if (type != Tip::COUNT) SelectTaskTipCoroutine = Host()->StartRoutine(SelectTip(type));
  UpdateChallangeTip();
}

engine::Routine NpcTaskPlug::SelectTip(TaskTip_type type) {
  engine::Ref<NpcTaskPlug> self(this);
  // The end of the frame: a later evaluation of the same frame replaces
  // this selection before it loads anything.
  co_await engine::WaitForEndOfFrame{};
  static const engine::WaitForSeconds wait{kWaitSeconds};
  while (self && (self->CreatTaskTip.IsRunning() || self->WaitTipCreatFinishCoroutine.IsRunning())) co_await wait;
  // The plug may have been destroyed during any of the waits, so it is fetched again from the
  // reference before use.
  NpcTaskPlug* plug = self.get();
  if (!plug) co_return;
  // A kind that is in the map has been loaded before, and showing it again costs only a switch.
  // Its reference can still be empty when the object was destroyed together with an old model.
  auto known = plug->fxTipObjDic.find(type);
  if (known != plug->fxTipObjDic.end()) {
    plug->DeactivateAllTips();
    if (known->second) {
      known->second->SetActive(true);
    } else {
      // The model was rebuilt since: load the mark again.
      plug->fxTipObjDic.erase(known);
      // The empty entry has to be erased before this call, since OnTipArrived drops a mark whose
      // kind is already in the map.
      plug->AddTaskTipObj(type);
    }
  } else {
    plug->AddTaskTipObj(type);
  }
  plug->SelectTaskTipCoroutine = {};
  plug->UpdateChallangeTip();
}

engine::Routine NpcTaskPlug::WaitTipCreatFinish() {
  engine::Ref<NpcTaskPlug> self(this);
  static const engine::WaitForSeconds wait{kWaitSeconds};
  while (self && self->CreatTaskTip.IsRunning()) co_await wait;
  NpcTaskPlug* plug = self.get();
  if (!plug) co_return;
  // Hides the mark that has just arrived too. Clearing the handle comes last, as it is what lets a
  // waiting SelectTip go on and show its own choice.
  plug->DeactivateAllTips();
  plug->WaitTipCreatFinishCoroutine = {};
}

void NpcTaskPlug::AddTaskTipObj(TaskTip_type type) {
  if (CreatTaskTip.IsRunning()) return;
  engine::Ref<NpcTaskPlug> self(this);
  // The callback holds a reference instead of a bare pointer, so a load that ends after the plug
  // is gone does nothing.
  auto arrived = [self, type](std::shared_ptr<engine::Asset> asset) {
    if (NpcTaskPlug* plug = self.get()) plug->OnTipArrived(type, asset);
  };
  CreatTaskTip = Host()->StartRoutine(BundleLoader::LoadAssetAsync(kMarkBundle, MarkName(type), arrived));
}

void NpcTaskPlug::OnTipArrived(TaskTip_type type, const std::shared_ptr<engine::Asset>& asset) {
  // Cleared before any early return, so that a failed or dropped load does not block the routines
  // polling this handle or the next load.
  CreatTaskTip = {};
  NPC* owner = npc.get();
  auto tpl = std::dynamic_pointer_cast<engine::SceneObjectTemplate>(asset);
  // A failed load leaves no mark; the next evaluation tries again.
  // Guard: a model gone meanwhile has nothing to carry the mark.
  if (!tpl || !owner || !owner->mainBody || fxTipObjDic.count(type)) return;
  engine::SceneObject* mark = engine::Instantiate(*tpl, owner->mainBody.get());
  mark->SetName(MarkName(type));
  // The height is relative to the model: with a TipHight of 2.0 the mark sits 3.2 above the
  // model's origin.
  mark->SetLocalPosition({0, owner->TipHight + 1.2f, 0});
  Qz::Tools::ChangeLayers(mark, "RoleModel");
  mark->SetActive(true);
  fxTipObjDic[type] = engine::Ref<engine::SceneObject>(mark);
}

// Gives null both for a kind never loaded and for one whose object has since been destroyed.
engine::SceneObject* NpcTaskPlug::TipObject(TaskTip_type type) const {
  auto it = fxTipObjDic.find(type);
  return it == fxTipObjDic.end() ? nullptr : it->second.get();
}

void NpcTaskPlug::HideAllTaskTip(bool all) {
  if (!all) {
    if (engine::SceneObject* shown = TipObject(display_type)) shown->SetActive(true);
    return;
  }
  for (auto& [kind, obj] : fxTipObjDic) {
    if (!obj) continue;
    if (obj->activeSelf()) display_type = kind;
    obj->SetActive(true);
  }
}

void NpcTaskPlug::DelNpcSelf() {
  NPC* owner = npc.get();
  // Only an NPC of type 2 with no tasks left removes itself, and only while it is registered under
  // its tesk_id.
  if (!owner || owner->npc_type != 2 || !taskList.empty() || !CharacterManager::Exists()) return;
  auto& registry = CharacterManager::Singleton();
  if (!registry.allNpcs.count(owner->tesk_id)) return;
  // The registry lets go of the NPC before its object is destroyed, so it is not left holding an
  // entry for a dead actor.
  registry.ForgetNpc(owner->tesk_id, owner);
  for (auto& [kind, obj] : fxTipObjDic)
    if (obj) engine::Destroy(obj.get());
  fxTipObjDic.clear();
  engine::Destroy(owner->gameObject());
}

void NpcTaskPlug::UpdateChallangeTip() {
  NPC* owner = npc.get();
  if (NpcChallange* challenge = owner ? owner->ChallangePlugin.get() : nullptr)
    challenge->HideChallangeTip(taskList.empty());
}

// --- The challenge mark ---

NpcChallange::NpcChallange() { Receive(kView, &NpcChallange::GetTasksStateResponse); }

// Missing user data and an unknown id both give 0, the same value that makes the challenge mark
// show.
int32_t NpcChallange::ChallengeCount(int64_t npcId) {
  const auto& me = Model::User::Me;
  if (!me || !me->m_NPCChallengeinfoData) return 0;
  const auto& counts = me->m_NPCChallengeinfoData->ChallengeInfoDic;
  auto it = counts.find(static_cast<int32_t>(npcId));
  return it == counts.end() ? 0 : it->second;
}

void NpcChallange::Start() {
  CreatTip();
  modelTask = engine::Ref<NetDataController>(TaskController());
  if (modelTask) modelTask->AddView(kView, gameObject());
}

void NpcChallange::OnDestroy() {
  LateLoadObjTipCoroutine.Stop();
  LateLoadObjTipCoroutine = {};
  loadTip_.Stop();
  loadTip_ = {};
  if (modelTask) modelTask->RemoveView(kView, gameObject());
}

void NpcChallange::CreatTip() {
  NPC* owner = npc.get();
  // With no NPC set, id 0 is looked up. A second load at count 0 does no harm: LoadTip drops its
  // result when a mark already exists.
  challangeNum = ChallengeCount(owner ? owner->id : 0);
  if (challangeNum == 0) {
    // The load runs on the kept loader object, so it outlives the NPC's
    // object being switched off.
    engine::Component* host = ActorLoadHost(this);
    // Guard: a routine cannot start on an inactive object.
    if (!loadTip_.IsRunning() && host->gameObject()->activeInHierarchy()) loadTip_ = host->StartRoutine(LoadTip());
  } else if (objTip && objTip->activeSelf()) {
    objTip->SetActive(false);
  }
}

void NpcChallange::GetTasksStateResponse(std::shared_ptr<Pb::NpcChallengeInfo> rr) {
  (void)rr;  // the counts were refilled from it before the views heard it
  // Before the mark exists nothing is updated, not even the kept count; CreatTip reads the count
  // afresh by itself.
  if (!objTip) return;
  NPC* owner = npc.get();
  challangeNum = ChallengeCount(owner ? owner->id : 0);
  objTip->SetActive(challangeNum == 0);
}

void NpcChallange::HideChallangeTip(bool _true) {
  if (objTip) {
    objTip->SetActive(_true);
    return;
  }
  // Guard: a routine cannot start on an inactive object.
  if (gameObject()->activeInHierarchy()) LateLoadObjTipCoroutine = StartRoutine(ApplyWhenLoaded(_true));
}

engine::Routine NpcChallange::ApplyWhenLoaded(bool show) {
  engine::Ref<NpcChallange> self(this);
  static const engine::WaitForSeconds kPoll{0.1f};
  while (self && !self->objTip) co_await kPoll;
  if (!self) co_return;
  self->objTip->SetActive(show);
  self->LateLoadObjTipCoroutine = {};
}

engine::Routine NpcChallange::LoadTip() {
  engine::Ref<NpcChallange> self(this);
  std::shared_ptr<engine::Asset> arrived;
  // Capturing the local by reference works because it lives in this coroutine's frame, which stays
  // in place while the load is awaited.
  auto keep = [&arrived](std::shared_ptr<engine::Asset> a) { arrived = std::move(a); };
  auto load = BundleLoader::LoadAssetAsync(NpcTaskPlug::kMarkBundle, kTipAsset, keep);
  co_await std::move(load);
  NpcChallange* plug = self.get();
  if (!plug) co_return;
  // Cleared before the checks below, so that a dropped mark does not keep CreatTip from loading
  // again.
  plug->loadTip_ = {};
  NPC* owner = plug->npc.get();
  auto tpl = std::dynamic_pointer_cast<engine::SceneObjectTemplate>(arrived);
  // A mark that arrives before the NPC's model stands is dropped.
  if (!tpl || !owner || !owner->mainBody || plug->objTip) co_return;
  engine::SceneObject* hud = owner->mainBody->FindDescendant("HUD");
  // Guard: a model without its "HUD" point carries the mark itself.
  engine::SceneObject* tip = engine::Instantiate(*tpl, hud ? hud : owner->mainBody.get());
  tip->SetName(kTipAsset);
  tip->SetLocalPosition({0, 1.5f, 0});
  Qz::Tools::ChangeLayers(tip, "RoleModel");
  plug->objTip = engine::Ref<engine::SceneObject>(tip);
  // The mark goes up at once on arrival; a request still waiting in ApplyWhenLoaded may switch it
  // off at its next poll.
  tip->SetActive(true);
}
