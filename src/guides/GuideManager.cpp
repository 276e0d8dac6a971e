/*
 * Turns game events into trigger passes over the guide table. A pass frees retired guides, goes
 * through gates that can end it, collects the fitting rows in waitDoGuide and creates a guide for
 * each one not already in GuideCollection, starting it or, for an outgrown player, completing it.
 * An exception from a malformed row stops at CheckGuideTrigger. Guide classes come from
 * factories_, which must be filled through RegisterGuide before a pass can create anything. Retire
 * keeps a closed guide's object until a pass in a later frame.
 */
#include "guides/GuideManager.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "boot/main/Main.h"
#include "boot/sdk/SDKInterface.h"
#include "drama/DramaManager.h"
#include "drama/WinShowTimeChoosePet.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/PlayerPrefs.h"
#include "guides/GuideBase.h"
#include "home/WinHome.h"
#include "model/MountContainer.h"
#include "model/TaskManager.h"
#include "model/TaskStates.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "net/NetDataControllerManager.h"
#include "protocol/battle/Battle.h"
#include "protocol/common/NDCAccount.h"
#include "protocol/pet/NDCPetCapture.h"
#include "protocol/task/NDCTask.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "tables/ConstantTables.h"
#include "tables/TaskTables.h"
#include "tasks/WinTask.h"
#include "ui/windows/MainWin.h"
#include "ui/windows/WindowManager.h"
#include "world/MapScene.h"
#include "world/MapSceneManager.h"
#include "world/MapWorld.h"

namespace {

using Outcome = GuideManager::Outcome;

// Holds the guides' waiting routines.
class GuideRoutineHost : public engine::Component {};

// The condition's parameter `i` (1-based); a row too short for its kind is
// malformed.
int32_t Param(const std::vector<int32_t>& cond, size_t i) {
  // Index 0 holds the kind, so a row {1} asked for parameter 1 has size 1 and throws, while {1,
  // 20} gives 20.
  if (cond.size() <= i) throw std::out_of_range(Qz::Format("引导条件参数不足: 类型{0}缺少参数{1}", cond.empty() ? 0 : cond[0], i));
  return cond[i];
}

Outcome Test(bool holds) { return holds ? Outcome::Pass : Outcome::Fail; }
// A Final that holds makes Candidate accept the row without testing its later conditions; one that
// does not hold fails like any other.
Outcome Final(bool holds) { return holds ? Outcome::Final : Outcome::Fail; }

MapScene* Scene() { return MapSceneManager::Sington().nowMapScene.get(); }

// Keys are per player: ID 42 with the prefix FirstCopy gives FirstCopy42, and 0 is used while
// there is no user.
std::string PlayerKey(const char* prefix) {
  const Model::User* me = Model::User::Me.get();
  return std::string(prefix) + std::to_string(me ? me->ID : 0);
}

}  // namespace

GuideManager& GuideManager::Sington() {
  static GuideManager* sington = new GuideManager();
  return *sington;
}

GuideManager::GuideManager() { Listen(); }

void GuideManager::Listen() {
  // Clearing first lets this run again: Register calls it after the constructor has done so, and
  // each event would otherwise run its handler twice.
  listener.RemoveAllListener();
  auto pass = [this] { CheckGuideTrigger(); };
  for (const EventKey<>& event : {Model::TaskManager::kTaskChangeEvent, NDCTask::kNoviceGuideCompleteEvent,
                                  WindowManager::kFocusChangedEvent, kMapLoadedEvent})
    listener.AddListener(event, MessengerListener::Callback<>(pass));
  listener.AddListener<>(NDCPetCapture::kStartEvent, MessengerListener::Callback<>(pass));
  listener.AddListener<>(WinHome::kLvUpMessageEvent, MessengerListener::Callback<>(pass));
  listener.AddListener<>(GlobalEvent_Type::战斗_开始, MessengerListener::Callback<>(pass));
  listener.AddListener<int32_t>(GlobalEvent_Type::剧情开始,
                                MessengerListener::Callback<int32_t>([this](int32_t id) { DramaStart(id); }));
  // A pass is refused while a drama runs, so the end of one has to ask for a new pass.
  listener.AddListener<int32_t>(GlobalEvent_Type::剧情结束,
                                MessengerListener::Callback<int32_t>([this](int32_t id) { DramaEnd(id); }));
  // The timed pet choice tells of its drama as the dramas' own events.
  listener.AddListener<int32_t>(WinShowTimeChoosePet::kGuideDramaStart,
                                MessengerListener::Callback<int32_t>([this](int32_t id) { DramaStart(id); }));
  listener.AddListener<int32_t>(WinShowTimeChoosePet::kGuideDramaEnd,
                                MessengerListener::Callback<int32_t>([this](int32_t id) { DramaEnd(id); }));
  listener.AddListener<>(GlobalEvent_Type::地图_进入刷怪区域, MessengerListener::Callback<>([this] { EnterMonsterArea(); }));
  listener.AddListener<>(kMapDestroyedEvent, MessengerListener::Callback<>([this] { OnMapDestroyed(); }));
  listener.AddListener<int32_t>(MapGuideEvents::kStartGuide,
                                MessengerListener::Callback<int32_t>([this](int32_t id) { StartDirect(id); }));
  listener.AddListener<>(NDCAccount::kEnterGameEvent, MessengerListener::Callback<>([this] { OnRoleEntered(); }));
}

void GuideManager::CheckGuideTrigger() {
  // Malformed rows throw from Param and GetTypeByLinkId. Caught here, they cost one pass and a log
  // line rather than unwinding into the event broadcast.
  try {
    _CheckGuideTrigger();
  } catch (const std::exception& e) {
    Qz::Logger::LogError(Qz::Format("引导触发检测异常: {0}", e.what()));
  }
}

// cond[0] is the kind and the rest are its parameters. An empty condition and a kind without a
// case both pass. Some cases read Param before looking at the player or the scene, so a short row
// throws there even when the condition could not hold.
GuideManager::Outcome GuideManager::Evaluate(const std::vector<int32_t>& cond) {
  if (cond.empty()) return Outcome::Pass;
  const Model::User* me = Model::User::Me.get();
  const Model::TaskManager* tasks = me ? me->m_TaskManager.get() : nullptr;
  switch (cond[0]) {
    // For {1, 20} level 20 passes and level 19 fails. Without a user the && stops before Param, so
    // even a short row just fails.
    case LevelTrigger: return Test(me && me->Lv() >= Param(cond, 1));
    case TaskDoneTrigger: return Test(tasks && tasks->CheckTaskComplate(Param(cond, 1)));
    case UnConditionalTrigger: return Outcome::Pass;
    case DramaBattleTrigger: {
      const int32_t config = Param(cond, 1);
      MapScene* scene = Scene();
      auto* battle = scene ? dynamic_cast<Battle*>(scene->battle.get()) : nullptr;
      return Final(battle && battle->BattleKind() == 3 && battle->BattleConfigId == config);
    }
    case TaskDoingTrigger: return Test(tasks && tasks->GetUserTasks().ContainsKey(Param(cond, 1)));
    case CatchPetTrigger: {
      const int32_t proto = Param(cond, 1);
      auto* capture = NetDataControllerManager::Singleton().GetModel<NDCPetCapture>();
      const Pb::UserPetCaptureState* state = capture && me ? capture->userCaptureStates.Find(me->ID) : nullptr;
      return Final(state && state->protoid() == proto);
    }
    case GuideDoneTrigger: return Test(GuideBase::IsCompleteThisGuide(Param(cond, 1)));
    case OpenWindowTrigger: {
      const int32_t link = Param(cond, 1);
      WindowManager* windows = WindowManager::Instance().get();
      MainWin* focus = windows ? windows->FocusNormalWin() : nullptr;
      // With no focused normal window the condition passes without looking the link up; an unknown
      // link throws only once a window has focus.
      if (!focus) return Outcome::Pass;
      const std::string type = GetTypeByLinkId(link);
      return Test(!type.empty() && focus->typeName() == type);
    }
    // A row with this kind can be a candidate only through a Final condition standing before it.
    case FirstFieldBattleTrigger: return Outcome::Fail;
    case FirstGetRideTrigger:
      return Test(me && me->m_MountContainerData && !me->m_MountContainerData->MountsIDList.empty());
    case PetCountTrigger: return Test(me && me->PetCount() >= Param(cond, 1));
    case PetgradeTrigger: {
      const int32_t grade = Param(cond, 1);
      constexpr int64_t kKind = 13080031;
      const auto* lineUp = me ? me->GetBattlePets(Model::User::PetType::ATT) : nullptr;
      return Test(me && me->IsHaveBattlePetByConfigId(lineUp, kKind) && me->GetThisBattlePetGrade(kKind) >= grade);
    }
    case IsHaveNotIndentifyPet: return Test(me && me->IsHaveNotIndentifyPet());
    case BattleTrigger: {
      MapScene* scene = Scene();
      return Final(scene && scene->battle != nullptr);
    }
    case FirstEntyHabitatTrigger: {
      MapScene* scene = Scene();
      return Final(scene && scene->world && scene->world->IsInMonsterArea);
    }
    case FirstEntyCopyTrigger: return Test(!engine::PlayerPrefs::HasKey(PlayerKey("FirstCopy")));
    case FirstGashpon: return Test(!engine::PlayerPrefs::HasKey(PlayerKey("FirstGashapon")));
    case StartTaskStage: {
      const int32_t taskId = Param(cond, 1), stage = Param(cond, 2);
      const Model::Task* task = tasks && tasks->GetUserTasks().ContainsKey(taskId) ? tasks->GetTask(taskId) : nullptr;
      if (!task) return Outcome::Fail;
      // One target at the wanted stage is enough, and the result is Final; null targets and
      // targets without a limit are passed over.
      for (const auto& target : task->TaskProcessTargetList)
        if (target && target->taskLimit && target->taskLimit->limit_id == stage) return Outcome::Final;
      return Outcome::Fail;
    }
    default: return Outcome::Pass;
  }
}

// Conditions are tested in row order, and the order matters. With {15} then {1, 30}, a level 20
// player in battle is accepted at the first condition; with the two swapped the level fails first.
// A row without conditions is a candidate.
bool GuideManager::Candidate(const Config::GuideData& row) {
  for (const auto& cond : row.activeConds) {
    const std::vector<int32_t> values(cond.begin(), cond.end());
    switch (Evaluate(values)) {
      case Outcome::Pass: continue;
      case Outcome::Fail: return false;
      case Outcome::Final: return true;
    }
  }
  return true;
}

void GuideManager::_CheckGuideTrigger() {
  FreeRetired();
  if (DramaManager::MyDrama()) return;
  // A forced current guide holds back the whole pass; a free one lets more guides start beside it.
  if (currGuide && currGuide->isForce()) return;
  if (Main* main = Main::Existing(); main && main->waitReturnCor.IsRunning()) return;
  if (!MapSceneManager::Sington().nowMapScene) return;
  if (SDKInterface::IsBanShuReview()) return;
  const Model::User* me = Model::User::Me.get();
  if (!me) return;

  std::vector<Row> candidates;
  for (const auto& [id, row] : Config::GuideData::GuideDataConfigDic) {
    if (GuideBase::IsCompleteThisGuide(id) || !row) continue;
    // A malformed row throws and ends the whole pass, before the
    // candidates of the last pass are replaced.
    if (Candidate(*row)) candidates.push_back(row);
  }
  waitDoGuide.clear();
  for (const Row& row : candidates)
    if (std::find(waitDoGuide.begin(), waitDoGuide.end(), row) == waitDoGuide.end()) waitDoGuide.push_back(row);

  // Walks a copy, because a pass run from inside Start or Complete would rewrite waitDoGuide under
  // the loop.
  const auto rows = waitDoGuide;
  // Max_level is inclusive: with 30, a level 30 player gets the guide and a level 31 player has it
  // completed at once. The gates are not asked again between rows, so one pass can start several
  // guides.
  for (const Row& row : rows) {
    if (GuideCollection.count(row->Guide_id)) continue;
    // An id without a class leaves no current guide.
    currGuide = CreateGuide(row);
    if (!currGuide) continue;
    // Outgrown: reported without ever showing; it stays the current guide.
    if (Model::User::Me && Model::User::Me->Lv() > row->Max_level)
      currGuide->Complete();
    else
      currGuide->Start();
  }
}

std::shared_ptr<GuideBase> GuideManager::CreateGuide(const Row& row) {
  if (!row) return nullptr;
  auto it = factories_.find(row->Guide_id);
  if (it == factories_.end()) {
    // insert tells whether the id is new, which keeps the log to one line per id although later
    // passes come here again.
    if (loggedWithoutClass_.insert(row->Guide_id).second)
      Qz::Logger::Log(Qz::Format("引导{0}没有对应的引导类", row->Guide_id));
    return nullptr;
  }
  return it->second(row);
}

std::shared_ptr<GuideBase> GuideManager::StartDirect(int32_t id) {
  // A direct start skips only a completed guide; a screen that must not start
  // its guide under publication review checks that itself.
  if (!Model::User::Me || GuideBase::IsCompleteThisGuide(id)) return nullptr;
  // Guard: a second copy of a running guide lays a second mask window over
  // the first; a forced step's tap reaches only the upper hole, and the lower
  // cover waits for it for ever, the player stuck behind it.
  if (auto it = GuideCollection.find(id); it != GuideCollection.end()) return it->second;
  Row row = Config::GuideData::GetGuideDataByid(id);
  if (!row) {
    row = std::make_shared<Config::GuideData>();
    row->Guide_id = id;
  }
  std::shared_ptr<GuideBase> guide = CreateGuide(row);
  if (guide) guide->Start();
  return guide;
}

std::string GuideManager::GetTypeByLinkId(int32_t linkID) {
  const auto* row = Config::HyperlinkItem::HyperlinkConfigDic.Find(linkID);
  // Thrown from condition 8, this ends the whole pass in CheckGuideTrigger; an entry that exists
  // but holds no row only gives an empty name.
  if (!row) throw std::out_of_range(Qz::Format("超链接表中没有{0}", linkID));
  if (!*row) return "";
  switch ((*row)->type) {
    case 25: return "WinPetAppraisal";
    case 1: return "WinPet";
    default: return "";
  }
}

void GuideManager::DramaStart(int32_t) {}
void GuideManager::DramaEnd(int32_t) { CheckGuideTrigger(); }
void GuideManager::EnterMonsterArea() { CheckGuideTrigger(); }

void GuideManager::CloseAll() {
  // Closing edits the registry: walk a copy.
  const auto running = GuideCollection;
  // The copy also shares ownership, so each guide lives through its own Close even when the
  // registry drops it meanwhile.
  for (const auto& [id, guide] : running)
    if (guide) guide->Close();
  GuideCollection.clear();
  currGuide.reset();
}

void GuideManager::OnMapDestroyed() {
  // The waits ran on the scene that went, so every one of them ends; the
  // guides stay open and go on from their handlers. Only the guide the last
  // pass made current is closed with the scene.
  for (const auto& [id, guide] : GuideCollection)
    if (guide) guide->EndWaitsForMapChange();
  if (currGuide) currGuide->Close();
}

// A roleId_ of 0 means no role seen yet. Entering as 7 only stores it, entering as 7 again changes
// nothing, and entering as 9 closes the guides of 7.
void GuideManager::OnRoleEntered() {
  const int64_t role = Model::User::Me ? Model::User::Me->ID : 0;
  if (role == roleId_) return;
  // Another role: nothing of the last one's guides carries over, nor the
  // tracker's hint hand they turned off.
  if (roleId_ != 0) {
    CloseAll();
    WinTask::isOpenTaskGuideHand = true;
  }
  roleId_ = role;
}

engine::Component* GuideManager::RoutineHost() {
  // Made on first use, then reused. DontDestroyOnLoad carries it across scene loads, so a scene's
  // end does not stop the waits by itself; the guides have to.
  if (engine::Component* host = host_.get()) return host;
  engine::SceneObject* object = engine::SceneObject::Create("GuideRoutines");
  engine::DontDestroyOnLoad(object);
  host_ = engine::Ref<engine::Component>(object->AddComponent<GuideRoutineHost>());
  return host_.get();
}

// Ownership moves into retired_ with the current frame, so a guide that closes itself from its own
// handler stays valid until that call returns.
void GuideManager::Retire(std::shared_ptr<GuideBase> guide) {
  retired_.emplace_back(engine::Time::frameCount(), std::move(guide));
}

void GuideManager::FreeRetired() {
  const int64_t now = engine::Time::frameCount();
  // A guide retired in frame 100 survives every pass of frame 100 and goes in the first pass from
  // frame 101 on. Passes do this freeing, so without one it waits longer.
  std::erase_if(retired_, [now](const auto& entry) { return entry.first < now; });
}

void GuideManager::RegisterGuide(int32_t id, Factory factory) { factories_[id] = std::move(factory); }
bool GuideManager::HasGuideClass(int32_t id) { return factories_.count(id) != 0; }

void GuideManager::ResetForTesting() {
  GuideManager& manager = Sington();
  // CloseAll comes first because closing may retire guides into retired_, which the next line
  // empties without waiting for a frame. With roleId_ back at 0 the next role counts as the first;
  // the registered classes stay.
  manager.CloseAll();
  manager.retired_.clear();
  manager.waitDoGuide.clear();
  manager.loggedWithoutClass_.clear();
  manager.roleId_ = 0;
  manager.Listen();
}

void GuideManager::Register() {
  // The predefined events' names are needed for the listeners; the
  // registration may run before Main fills them.
  GlobalEvent::InitEventStrings();
  Sington().Listen();
}
