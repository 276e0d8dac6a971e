/*
 * Turns the state of one task into the player's next step: a walk, a talk, a window or a request
 * to the server. BeginTask makes the TaskInfo, GoToTask branches on the task's state, and a task
 * in progress is handled by GoByKind, which switches on the first number of the condition of its
 * first target. Walks run later than the call that starts them, so arrival callbacks that need the
 * TaskInfo hold a shared pointer to it. The talk meant for an arrival waits in currSpeak, which
 * has to be set before the walk begins. TaskIsNeedGoToPash answers from its own list of kinds,
 * apart from GoByKind. Gathering can also start from the event that Register hooks up.
 */
#include "tasks/TaskGotoPath.h"

#include "tasks/TaskTargetSupport.h"

#include <map>
#include <string>
#include <utility>

#include "actors/CharacterManager.h"
#include "actors/HomeWindow.h"
#include "actors/Npc.h"
#include "actors/Player.h"
#include "drama/DramaManager.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "model/Camp.h"
#include "model/Family.h"
#include "model/Task.h"
#include "model/TaskManager.h"
#include "model/TaskStates.h"
#include "model/User.h"
#include "net/ClientNetManager.h"
#include "net/Messenger.h"
#include "net/NetDataControllerManager.h"
#include "pets/roster/WinPet.h"
#include "protocol/battle/BattleRequests.h"
#include "protocol/camp/camp.pb.h"
#include "protocol/ids/CampIds.h"
#include "protocol/task/NDCTask.h"
#include "protocol/task/TaskTalk.h"
#include "protocol/task/task.pb.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "qz/Tools.h"
#include "tables/CampTables.h"
#include "tables/ConstantTables.h"
#include "tables/DialogueTables.h"
#include "tables/DungeonTables.h"
#include "tables/HandbookTables.h"
#include "tables/ItemTables.h"
#include "tables/MapObjectTables.h"
#include "tables/MapTables.h"
#include "tables/NpcTables.h"
#include "tables/RewardTables.h"
#include "tables/ShopTables.h"
#include "tables/BattleTables.h"
#include "tables/TaskTables.h"
#include "tasks/MissonItem.h"
#include "tasks/WinTask.h"
#include "ui/hyperlink/HyperLinkManager.h"
#include "ui/localization/Localization.h"
#include "ui/windows/MainWin.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/MessageBox.h"
#include "world/Chest.h"
#include "world/Collection.h"
#include "world/MapGround.h"
#include "world/MapPath.h"
#include "world/MapScene.h"
#include "world/MapSceneManager.h"

namespace TaskTargetSupport {

// Exists is asked first, so Singleton is not touched while there is no manager. The result can be
// null, and the callers here test it.
Player* Me() { return CharacterManager::Exists() ? CharacterManager::Singleton().myCharacter.get() : nullptr; }
MapScene* Scene() { return MapSceneManager::Sington().nowMapScene.get(); }
WindowManager* Windows() { return WindowManager::Instance().get(); }

// Guard: a parameter the condition lacks reads 0 instead of out of range.
int32_t Param(const Config::Array<int32_t>& condition, size_t index) {
  // With the condition {5, 301}, index 1 gives 301 and index 2 gives 0, so a stored 0 and an
  // absent parameter look the same to callers.
  return index < condition.size() ? condition[index] : 0;
}
// Guard: an index outside the row's conditions names none instead of reading out of range.
const Config::Array<int32_t>* ConditionOf(const Model::TaskTargetState& target) {
  // The result points into the target's taskLimit row and is not a copy, so it must not be kept
  // longer than that row.
  if (!target.taskLimit || target.ConditIndex < 0) return nullptr;
  const auto& all = target.taskLimit->limit_condit;
  return static_cast<size_t>(target.ConditIndex) < all.size() ? &all[static_cast<size_t>(target.ConditIndex)] : nullptr;
}
// Compares addresses: another window object opened under the same class name does not count as
// win.
bool OpenWindowNamed(MainWin* win, const char* className) {
  WindowManager* windows = Windows();
  return win && windows && windows->GetWindow(className) == win;
}

// The param and both display settings are applied before Open. An empty param sets none, and
// fullScreen false leaves the created window's own setting as it is.
void Open(BundlePath bundle, MainWinFile asset, const char* className, bool cover, bool fullScreen, std::any param) {
  WindowManager* windows = Windows();
  if (!windows) return;
  auto info = windows->CreateWindow(bundle, asset, className);
  if (param.has_value()) info->SetParam(std::move(param));
  info->SetShowCoverBack(cover);
  if (fullScreen) info->SetFullScreen(true);
  info->Open();
}

// A row returned from here also proves that the user and m_CampData are set. Kind 92 relies on
// this when it reads the transport data without testing them again.
Config::Ptr<Config::CampBaseData> MyCamp() {
  const auto& user = Model::User::Me;
  if (!user || !user->m_CampData || user->m_CampData->Campid <= 0) return nullptr;
  return Config::CampBaseData::GetCampBaseData(user->m_CampData->Campid);
}

}  // namespace TaskTargetSupport

namespace {

using namespace TaskTargetSupport;

using engine::Vector3;
using Info = TaskGotoPath::TaskInfo;
using State = Model::Task::TaskStateType;

// 0 stands for no scene or no map row.
int32_t CurrentMapId() {
  MapScene* scene = Scene();
  return scene && scene->mapConfig ? scene->mapConfig->map_id : 0;
}

Vector3 Point(const Config::Array<float>& a) { return Qz::Tools::ArrayToVector3(std::span<const float>(a.data(), a.size())); }
// Only the height changes; x and z stay as given. Callers can therefore pass 0 for y, as the chest
// walk does.
Vector3 OnGround(Vector3 p) {
  p.y = MapGround::GetGroundPos(p, true);
  return p;
}

// The talk to have before the target (0: none).
int32_t SpeakIn(const Model::TaskTargetState& target) {
  // speak_in runs parallel to limit_condit: the same ConditIndex picks the condition and its talk.
  // With speak_in {0, 812}, index 1 gives talk 812, while indexes 0 and 2 both give 0.
  if (!target.taskLimit || target.ConditIndex < 0) return 0;
  const auto& talks = target.taskLimit->speak_in;
  // Guard: a target without its talk has none (0), not read out of range.
  return static_cast<size_t>(target.ConditIndex) < talks.size() ? talks[static_cast<size_t>(target.ConditIndex)] : 0;
}

void JumpLink(int32_t linkId) { HyperLinkManager::Instance().OpenWindow(linkId, 0, nullptr); }

// The map of the first table NPC of the function; map 1 when the table has none.
int32_t ShopNpcMap(int32_t shopType) {
  // Reads the table and not the NPCs in the scene, so a map is found even when no such NPC is
  // present. If several rows offer the function, the first one that is not null decides.
  const auto rows = Config::NPCData::GetNpcDataByNpcShopType(shopType);
  for (const auto& row : rows)
    if (row) return row->npc_map;
  Qz::Logger::LogError(Qz::Format("npc配表没有此npc商店{0}", shopType));
  return 1;
}

// The live NPC offering the function nearest the player (horizontally).
NPC* NearestNpcOf(int32_t shopType) {
  Player* me = Me();
  if (!me) return nullptr;
  auto& registry = CharacterManager::Singleton();
  NPC* best = nullptr;
  float bestDistance = 0;
  for (int64_t key : registry.npcOrder) {
    NPC* npc = registry.GetNpcById(key);
    // An id in npcOrder is not enough: the NPC must still be found and have its table row before
    // the function can be looked up.
    if (!npc || !npc->config || !Config::NPCData::IsNpcHasShopType(npc->config, shopType)) continue;
    Vector3 d = npc->position() - me->position();
    d.y = 0;
    const float distance = d.magnitude();
    // The comparison is strict, so on a tie the NPC earlier in npcOrder stays: distances 5, 3 and
    // 3 pick the second. The test of best lets the first candidate in whatever its distance.
    if (!best || distance < bestDistance) {
      best = npc;
      bestDistance = distance;
    }
  }
  return best;
}

// Its position; the zero point (which path travel refuses) when none is on the map.
Vector3 NearestShopNpc(int32_t shopType) {
  NPC* npc = NearestNpcOf(shopType);
  return npc ? npc->position() : Vector3::zero();
}

// An empty arrival is allowed and means that nothing follows the walk, as for kinds 8 and 90.
void Walk(Vector3 point, FirstControl::MoveComplateCallBack arrival, int32_t mapId, int32_t roomId = 0) {
  MapPath::CreatePath(point, std::move(arrival))->SetMapId(mapId).SetRoomId(roomId).Go();
}

}  // namespace

// --- TaskGotoPath ---

std::shared_ptr<TaskGotoPath::TaskInfo> TaskGotoPath::BeginTask(std::shared_ptr<Model::Task> task) {
  // The object has to be owned by a shared_ptr, because the walks call shared_from_this, which
  // throws on an object without such an owner.
  return std::make_shared<TaskInfo>(std::move(task));
}

// Without a task, GoToTask and both requests return without doing anything. Steps that don't read
// the task, such as TrackCollctionPos, still work.
std::shared_ptr<TaskGotoPath::TaskInfo> TaskGotoPath::BeginTask() { return std::make_shared<TaskInfo>(nullptr); }

TaskGotoPath::TaskInfo::TaskInfo(std::shared_ptr<Model::Task> task)
    : currTaskData_(std::move(task)), modelTask(NetDataControllerManager::Singleton().GetModel<NDCTask>()) {}

// --- Requests ---

void Info::SendTaskAccept() {
  if (currTaskData_) NDCTask::SendTaskAccept(currTaskData_->TaskID);
}

void Info::SendTaskSubmit() {
  if (currTaskData_) NDCTask::SendTaskSubmit(currTaskData_->TaskID);
}

// --- Pursuit ---

bool Info::Throttled() {
  // True means the call came too early and must be dropped. With an interval of 2, calls at times
  // 10, 11 and 12 would pass, be refused and pass.
  const double now = engine::Time::time();
  if (now - deletime < kGoToTaskInterval) {
    Qz::Logger::Log(Qz::Format("时间不到：{0}", now - deletime));
    return true;
  }
  // Only an accepted call moves the mark, so repeated presses during the wait do not make it
  // longer.
  deletime = now;
  return false;
}

void Info::GoToTask() {
  // Tested before the throttle, so that a call for a finished task does not use up the interval.
  if (!currTaskData_ || currTaskData_->TaskState == State::任务已完成) return;
  if (Throttled()) return;
  switch (currTaskData_->TaskState) {
    case State::任务可接受:
      GoAcceptable();
      return;
    case State::任务可提交:
      GoSubmittable();
      return;
    case State::任务进行中:
      GoInProgress();
      return;
    default:
      return;
  }
}

void Info::WalkToNpcRow(int32_t npcId, bool withTalk) {
  auto row = Config::NPCData::GetNPCData(npcId);
  if (!row) return;
  // With withTalk the caller has already set currSpeak. Without it the talk is cleared, so that
  // none from an earlier target is left for MoveToNpc. An unknown NPC id returns before this and
  // leaves currSpeak alone.
  if (!withTalk) currSpeak = nullptr;
  // The callback holds a shared pointer because the caller may drop its own before the walk ends;
  // a plain this would then dangle.
  Walk(row->Position(), [self = shared_from_this()] { self->MoveToNpc(); }, row->npc_map, row->npc_room);
}

void Info::GoAcceptable() {
  if (Player* me = Me()) me->AutoMeetMonster(false);
  auto npc = Config::NPCData::GetNPCData(currTaskData_->AcceptNpcId);
  if (currTaskData_->AcceptTalkid != 0) currSpeak = Config::TaskSpeak::GetTaskSpeak(currTaskData_->AcceptTalkid);
  // The walk needs both the NPC and a talk. If either is lacking, the request goes out at once and
  // the task is accepted without a walk.
  if (npc && currSpeak) {
    WalkToNpcRow(npc->tesk_id, true);
    return;
  }
  SendTaskAccept();
  Qz::Logger::Log(Qz::Format("任务{0}领取npc{1}为创建或者提交对话为空", currTaskData_->TaskID, currTaskData_->AcceptNpcId));
}

void Info::WalkToShopNpc(int32_t shopType, void (Info::*arrival)()) {
  const int32_t map = ShopNpcMap(shopType);
  // The arrival is a pointer to a member function, copied into the callback together with self, so
  // one walk serves the family, security and arena windows. The map comes from the table, the
  // point from the live NPCs.
  Walk(NearestShopNpc(shopType), [self = shared_from_this(), arrival] { ((*self).*arrival)(); }, map);
}

void Info::WalkToCampNpc() {
  auto camp = MyCamp();
  // Only the first entry of Task_npcid is used. Without a camp, an entry or an NPC row this ends
  // silently, which is why kind 91 tests the camp itself and shows a tip first.
  auto npc = camp && !camp->Task_npcid.empty() ? Config::NPCData::GetNPCData(camp->Task_npcid[0]) : nullptr;
  if (!npc) return;
  Walk(npc->Position(), [self = shared_from_this()] { self->OpenCampTask(); }, npc->npc_map);
}

void Info::GoSubmittable() {
  if (Player* me = Me()) me->AutoMeetMonster(false);
  // These three types are handed in through a window of their own, so SubmitNpcId and
  // ComplateTalkid are not looked at for them.
  switch (static_cast<int32_t>(currTaskData_->TaskType)) {
    case kFamilyType:
      WalkToShopNpc(kShopFamilyTask, &Info::OpenFamilyTaskWin);
      return;
    case kTrialType:
      WalkToCampNpc();
      return;
    case kSecurityType:
      WalkToShopNpc(kShopSecurity, &Info::OpenSecurityWin);
      return;
    default:
      break;
  }
  const auto& task = *currTaskData_;
  if (task.SubmitNpcId != 0) {
    auto npc = Config::NPCData::GetNPCData(task.SubmitNpcId);
    // Overwritten even when the talk is not found, so an older talk cannot pass the next test. The
    // task is then submitted by request without a walk.
    currSpeak = Config::TaskSpeak::GetTaskSpeak(task.ComplateTalkid);
    if (npc && currSpeak) {
      WalkToNpcRow(npc->tesk_id, true);
      return;
    }
    SendTaskSubmit();
    Qz::Logger::Log(Qz::Format("任务{0}提交npc{1}未创建", task.TaskID, task.SubmitNpcId));
    return;
  }
  // Without a submit NPC the talk is shown where the player stands, and no submit request is sent
  // from here. A talk id of 0 and one without a row both go on to the direct request.
  if (auto talk = task.ComplateTalkid != 0 ? Config::TaskSpeak::GetTaskSpeak(task.ComplateTalkid) : nullptr) {
    if (TaskTalk* talker = TaskTalk::Instance()) talker->ShowTaskSpeak(currTaskData_, talk);
    return;
  }
  SendTaskSubmit();
}

void Info::GoInProgress() {
  if (Player* me = Me()) me->AutoMeetMonster(false);
  const auto& targets = currTaskData_->TaskProcessTargetList;
  if (targets.empty() || !targets.front()) return;
  // Only the first target is pursued, even when the task has several.
  const auto& target = targets.front();
  const auto* condition = ConditionOf(*target);
  if (!condition || condition->empty()) return;
  // The first number is the kind and the next two are its parameters: {7, 15} becomes kind 7 with
  // p1 = 15 and p2 = 0.
  GoByKind(target, (*condition)[0], Param(*condition, 1), Param(*condition, 2));
}

// A talk: shown at once without NPC; a walk to the NPC with the talk when the
// NPC is on the map, to its table row without it otherwise. False without the talk.
bool Info::TalkTarget(int32_t talkId) {
  auto talk = Config::TaskSpeak::GetTaskSpeak(talkId);
  if (!talk) {
    Qz::Logger::LogError(Qz::Format("对话ID：{0}不存在", talkId));
    return false;
  }
  if (talk->npc_id == 0) {
    if (TaskTalk* talker = TaskTalk::Instance()) talker->ShowTaskSpeak(currTaskData_, talk);
    return true;
  }
  const bool present = NDCTask::FindNpc(talk->npc_id) != nullptr;
  // Left alone for an absent NPC, because the false passed to WalkToNpcRow then makes it clear the
  // talk.
  if (present) currSpeak = talk;
  WalkToNpcRow(talk->npc_id, present);
  return true;
}

void Info::OpenPetWindow(int32_t menu) {
  currPetMenu = menu;
  // The receiver gets these values by position, and std::any gives a value back only under its
  // exact type. That is why the menu and the jump page are cast from numbers to their enums; order
  // and types must stay in step with the pet page.
  tems = {std::any(static_cast<WinPet::PET_MENU>(currPetMenu)), std::any(curr_pro_menu), std::any(currPetSkillMenuType),
          std::any(currPetEvolvementMenuType), std::any(static_cast<WinPet::JUMP_PAGE>(jump_page)),
          std::any(jump_choose_pet)};
  WindowManager* windows = Windows();
  // The page is opened through the home window. Without one nothing opens, though currPetMenu and
  // tems have already changed.
  if (MainWin* home = windows ? windows->GetWindow(HomeWindow::kClass) : nullptr)
    home->Invoke(HomeWindow::kOpenWinPetPage, std::any(tems));
}

void Info::ClubChallenge(int32_t unlockRow, const char* tip, const char* className, MainWinFile asset, int32_t kind) {
  auto unlock = Config::UnlockPreviewData::GetUnlockPreview(unlockRow);
  const int32_t level = Model::User::Me ? Model::User::Me->Lv() : 0;
  // The limit itself is enough: with unlock_limt 30, level 29 gets the tip and level 30 opens the
  // window. No unlock row means no limit, and without a user the level counts as 0.
  if (unlock && level < unlock->unlock_limt) {
    TipFormatted(tip, 3, unlock->unlock_limt);
    return;
  }
  Open(BundlePath::challengeclub_ui, asset, className, false, false, std::any(int32_t{1}));
  // Follows Open, as it waits for that window. The kind tells the two clubs apart: 1 from case 75,
  // 2 from case 76.
  StartWaitWinOpen(kClubWaitType, kind, 0);
}

void Info::GoByKind(const std::shared_ptr<Model::TaskTargetState>& target, int32_t kind, int32_t p1, int32_t p2) {
  using Menu = WinPet::PET_MENU;
  auto menu = [](Menu m) { return static_cast<int32_t>(m); };
  // Taken once for the callbacks below, which run after this method has returned.
  auto self = shared_from_this();
  switch (kind) {
    case 1: case 14: case 15: case 16: case 25: case 31: case 37: case 38: case 39: case 40: case 41: case 53:
    case 54: case 55: case 66: case 68: case 70: case 72: case 118: case 122:
      OpenPetWindow(menu(Menu::btn_property));
      return;
    case 13:
      OpenPetWindow(menu(Menu::btn_star));
      return;
    case 67:
      OpenPetWindow(menu(Menu::btn_awake));
      return;
    case 71:
      OpenPetWindow(menu(Menu::btn_evolvement));
      return;
    case 120:
      OpenPetWindow(menu(Menu::btn_skill));
      return;
    case 5:
      TalkTarget(p1);
      return;
    case 6:
      if (Player* me = Me()) me->AutoMeetCatchMoster(true, p1);
      return;
    case 7: {
      auto field = Config::BattleField::GetBattleField(p1);
      if (!field) {
        Qz::Logger::LogError(Qz::Format("BattleField没这个id：{0}", p1));
        return;
      }
      Walk(OnGround(Point(field->monster_center)), [self] { self->AutomaticBattel(); }, field->map_id);
      return;
    }
    case 8: {
      auto copy = Config::CopyMainData::GetCopyData(p1);
      if (!copy) {
        Qz::Logger::LogError(Qz::Format("没有这个副本id{0}", p1));
        return;
      }
      Config::Ptr<Config::CityData> city;
      // The city is found by its map_id field and not by the table key, hence the scan. It does
      // not stop at a hit, so among several matching rows the last one visited is used.
      for (const auto& [id, row] : Config::CityData::CityDataConfigDic)
        if (row && row->map_id == copy->group_id) city = row;
      if (city) Walk(Point(city->City_point), nullptr, copy->group_id);
      return;
    }
    case 9: {
      // Any talk id other than 0 takes the place of the gathering, even when it has no row.
      // CheckNeedTalkToNpc differs: there a talk without a row lets the kind go on.
      if (const int32_t talk = SpeakIn(*target); talk != 0) {
        TalkTarget(talk);
        return;
      }
      if (auto collection = Config::CollectionData::GetCollection(p1)) TrackCollctionPos(*collection);
      return;
    }
    case 10:
      if (Player* me = Me()) me->AutoMeetCatchCorePet(true, p1);
      return;
    case 11: {
      // True means that the talk has taken over this step, so the battle must not be requested in
      // the same call.
      if (CheckNeedTalkToNpc(*target)) return;
      Pb::DramaInfo drama;
      drama.set_id(currTaskData_->TaskID);
      NDCTask::SendCreateDramaBattle(drama);
      return;
    }
    case 17:
    case 18:
    case 19:
    case 46: Open(BundlePath::shop_ui, MainWinFile::ShopCenter, "WinShopCenter", true); return;
    case 20:
    case 21: Open(BundlePath::explore_ui, MainWinFile::Explore, "WinExplore", true, true); return;
    case 22: {
      if (CheckNeedTalkToNpc(*target)) return;
      // A second parameter names a drama to play and skips the choice of a pet.
      if (p2 != 0) {
        DramaManager::PlayMyDrama(p2);
        return;
      }
      if (!Config::Game_Reward::GetGameReward(p1)) return;
      // For task 1200 with p1 = 35 and ConditIndex 0 this is {{1200, 35, 0}, {0, 0}}. The window
      // receives it as a std::any, so its element types are part of the agreement with that
      // window.
      const std::vector<std::vector<int32_t>> choice{{currTaskData_->TaskID, p1, target->ConditIndex},
                                                     {0, target->ConditIndex}};
      Open(BundlePath::task_ui, MainWinFile::task_choose_pet, "WinTaskChoosePet", true, false, std::any(choice));
      return;
    }
    case 26: {
      if (CheckNeedTalkToNpc(*target)) return;
      auto zone = Config::MapEvent::GetMapItem(p1);
      if (!zone) return;
      MapScene* scene = Scene();
      const bool inCopy = scene && scene->mapConfig && scene->mapConfig->map_type == kCopyMapType;
      // Applies only inside a copy: with map_ref_id 12, a player in copy 9 leaves it first, while
      // one in copy 12 walks on. After leaving, no walk starts from here, so the task has to be
      // pursued again.
      if (zone->map_ref_id != 0 && scene && scene->fbid != zone->map_ref_id && inCopy) {
        HomeWindow::LeaveCopy();
        return;
      }
      auto map = Config::MapData::GetMapItem(zone->map_id);
      Walk(zone->zone_center, [self] { self->MoveToNpc(); }, map ? map->map_id : zone->map_id);
      return;
    }
    case 27:
      WalkToShopNpc(kShopSecurity, &Info::OpenSecurityWin);
      return;
    case 28:
      Walk(NearestShopNpc(kShopGashapon),
           [] {
             if (WindowManager* windows = Windows()) windows->OpenGashapon();
           },
           ShopNpcMap(kShopGashapon));
      return;
    case 29: case 43: case 44:
      WalkToShopNpc(kShopArena, &Info::OpenArena);
      return;
    case 30: {
      if (CheckNeedTalkToNpc(*target)) return;
      if (!Config::DramaItem::GetItem(p1)) {
        Qz::Logger::LogError(Qz::Format("剧情 {0} 未在配置中找到", p1));
        NDCTask::SendTaskDramaAniFinish(p1);
      }
      DramaManager::PlayMyDrama(p1);
      if (TaskTalk* talker = TaskTalk::Instance()) talker->AddDramaFinishCallBack();
      return;
    }
    case 34: Open(BundlePath::social_ui, MainWinFile::WinSocial, "WinSocial", true); return;
    case 42:
      Walk(
          NearestShopNpc(kShopAppraisal),
          [] { Open(BundlePath::pet_ui, MainWinFile::pet_appraisal, "WinPetAppraisal", true); },
          ShopNpcMap(kShopAppraisal));
      return;
    case 47:
    case 48: Open(BundlePath::mounts_ui, MainWinFile::Mounts, "WinMounts", false); return;
    case 50:
    case 108: Open(BundlePath::map_ui, MainWinFile::WorldMap, "WinWorldMap", false); return;
    case 52: Open(BundlePath::illustration_ui, MainWinFile::Illustration, "WinIllustration", false, true); return;
    case 60: case 115:
      JumpLink(2700);
      return;
    case 75:
      ClubChallenge(kPersonalClubRow, "-300401", "WinNewPersonalChallengeClub", MainWinFile::NewPersonalChallengeClub,
                    1);
      return;
    case 76:
      ClubChallenge(kNationalClubRow, "-300405", "WinNewNationalChallengeClub", MainWinFile::NewNationalChallengeClub,
                    2);
      return;
    case 78: case 80:
      JumpLink(2608);
      return;
    case 79:
      JumpLink(2604);
      return;
    case 90: {
      auto battle = Config::CopyBattleData::GetCopyBattleData(p1);
      if (!battle) return;
      auto npc = Config::NPCData::GetNPCData(battle->unit_show);
      if (!npc) {
        Qz::Logger::LogError(Qz::Format("npc配表没有这个npc：{0}", battle->unit_show));
        return;
      }
      // The walk ends at the NPC's table position and opens nothing there.
      Walk(Point(npc->npc_position), nullptr, npc->npc_map);
      return;
    }
    case 91:
      if (!MyCamp()) {
        templateparts::Tip("-300002", 5);
        return;
      }
      WalkToCampNpc();
      return;
    case 92: {
      const auto& user = Model::User::Me;
      if (!MyCamp()) {
        templateparts::Tip("-300002", 5);
        return;
      }
      // MyCamp gave a row, so user and m_CampData are set here. The transport data can still be
      // null; that and a line id without a row both end in the same tip.
      const auto* trans = user->m_CampData->CampTransportData.get();
      auto line = trans ? Config::CampEscortTaskData::GetCampEscortTaskData(trans->TransLineID) : nullptr;
      if (!line) {
        templateparts::Tip("-300003", 5);
        return;
      }
      auto npc = Config::NPCData::GetNPCData(line->appect_npcId);
      // Two NPCs take part: the walk goes to the table position of the line's accept NPC, while
      // the map and the shop opened on arrival belong to the nearest live transport NPC.
      NPC* transport = NearestNpcOf(kShopTransport);
      // Without a transport NPC on the map there is no map to walk on.
      if (!npc || !transport) return;
      const int32_t map = transport->config->npc_map;
      // Held by reference and tested again on arrival, as the NPC may be gone by the time the walk
      // ends.
      engine::Ref<NPC> shop(transport);
      Walk(Point(npc->npc_position),
           [shop] {
             if (NPC* n = shop.get()) n->OpenNpcShop(NPC::NpcShopType::transport);
           },
           map);
      return;
    }
    case 93: {
      auto chest = Config::ChestItem::GetChestItemById(p1);
      if (!chest) return;
      const auto& r = chest->region;
      // Guard: a region without its two numbers reads 0 for each instead of out of range.
      const Vector3 point = OnGround({r.size() > 0 ? r[0] : 0, 0, r.size() > 1 ? r[1] : 0});
      // Copied as a plain number, so the callback does not depend on the chest row.
      const int32_t id = chest->chest_id;
      Walk(point, [self, id] { self->OnOpenChest(id); }, chest->Scenes);
      return;
    }
    case 100:
      if (CheckNeedTalkToNpc(*target)) return;
      BattleRequests::SendNoviceGuideBattle(p1);
      return;
    case 104:
      JumpLink(2609);
      return;
    case 107:
      if (WindowManager* windows = Windows()) windows->OpenMysteryshop(MysteryshopTypes::PT_Mysteryshop, MysteryshopTypes::Qz_Mysterious);
      return;
    case 109: {
      NPC* ring = NearestNpcOf(kShopRunning);
      // No ring NPC on the map: nowhere to walk.
      if (!ring) return;
      engine::Ref<NPC> shop(ring);
      Walk(ring->position(),
           [shop] {
             if (NPC* n = shop.get()) n->OpenNpcShop(NPC::NpcShopType::running);
           },
           ring->config->npc_map);
      return;
    }
    case 112:
      JumpLink(2200);
      return;
    case 117: Open(BundlePath::chat_ui, MainWinFile::chat_page, "WinChatPage", true); return;
    case 119: Open(BundlePath::activity_ui, MainWinFile::Activity, "WinActivity", true, true); return;
    case 121: Open(BundlePath::exchange_ui, MainWinFile::Exchange, "WinExchange", false, true); return;
    case 200: {
      Walk(NearestShopNpc(kShopPepsihouse),
           [self, target] {
             WindowManager* windows = Windows();
             if (!windows) return;
             auto info = windows->CreateMysteryshop(MysteryshopTypes::PT_Mysteryshop, MysteryshopTypes::Qz_Gold);
             // Set before Open, so that the opening is not missed. The coroutine it starts goes on
             // after the callback returns, so self and target are handed over as shared pointers.
             info->SetOpenWindowCallBack([self, target](MainWin*) {
               WindowManager::StartOnMain(LateOpenMysteryshop(self, target));
             });
             info->Open();
           },
           ShopNpcMap(kShopPepsihouse));
      return;
    }
    case 203: case 204: {
      auto constants = Config::GameConstant::GetItemDefault();
      if (!constants) return;
      Walk(OnGround(Point(constants->rob_coordinates)), nullptr, 1);
      return;
    }
    // Kinds not listed above start nothing and show no message.
    default:
      return;
  }
}

bool Info::CheckNeedTalkToNpc(const Model::TaskTargetState& target) {
  // True tells the caller to stop, since the talk comes first. False, for a talk id of 0 or one
  // without a row, lets the kind go on.
  const int32_t talkId = SpeakIn(target);
  auto talk = talkId != 0 ? Config::TaskSpeak::GetTaskSpeak(talkId) : nullptr;
  if (!talk) return false;
  if (talk->npc_id == 0) {
    if (TaskTalk* talker = TaskTalk::Instance()) talker->ShowTaskSpeak(currTaskData_, talk);
    return true;
  }
  auto row = Config::NPCData::GetNPCData(talk->npc_id);
  // An NPC that is not on the map is only logged. The walk still heads for its table row and,
  // unlike in TalkTarget, keeps the talk for the arrival.
  if (!NDCTask::FindNpc(talk->npc_id))
    Qz::Logger::Log(Qz::Format("没有找到此npc+{0}此npc在地图：{1}", talk->npc_id, row ? row->npc_map : 0));
  currSpeak = talk;
  if (row) WalkToNpcRow(row->tesk_id, true);
  return true;
}

void Info::TrackCollctionPos(const Config::CollectionData& collection) {
  const auto& region = collection.region;
  // Guard: a region without a first point of three numbers leads nowhere instead of
  // reading out of range.
  if (region.empty() || region[0].size() < 3) return;
  const Vector3 first{region[0][0], region[0][1], region[0][2]};
  // The fourth number is the distance to stop at, 2 by default: {10, 0, 20, 3} stops 3 away from
  // the point, {10, 0, 20} stops 2 away.
  const float stop = region[0].size() > 3 ? region[0][3] : 2;
  auto start = [&](Vector3 point) {
    // One delayed walk at a time: a pending one is stopped, otherwise both would start and the
    // older could send the player to the wrong point. The captures by reference hold because start
    // is called only within this method.
    if (wait.IsRunning()) wait.Stop();
    wait = WindowManager::StartOnMain(Wait(shared_from_this(), point, stop));
  };
  MapScene* scene = Scene();
  const auto found = Collection::mapCollections.find(collection.collection_id);
  const bool present = found != Collection::mapCollections.end() && !found->second.empty();
  // Gathering can begin only on the right map with the collection listed there. Otherwise the code
  // further down merely travels to the map.
  if (scene && CurrentMapId() == collection.Scenes && present) {
    if (collection.copy_main_id.empty()) {
      if (Collection* point = found->second.front().get(); point && point->collection_pos == Vector3::zero())
        Qz::Logger::Log(Qz::Format("{0}采集物位置为0,0,0", collection.collection_id));
      // Outside copies the height is taken from the ground; inside a copy the table's own height
      // is used.
      start(OnGround(first));
      return;
    }
    bool started = false;
    for (int32_t copy : collection.copy_main_id) {
      // The point counts only in a copy from the list: with {4, 7}, a player in copy 7 starts,
      // while one in copy 9 goes on to the travel below.
      if (copy != scene->fbid) continue;
      start(first);
      started = true;
    }
    if (started) return;
  }
  Vector3 point = first;
  if (!collection.copy_main_id.empty()) {
    auto copy = Config::CopyData::GetCopyDataByMapId(collection.Scenes);
    if (!copy) {
      Qz::Logger::LogError(Qz::Format("CopyData没有找到这个数据{0}", collection.Scenes));
      return;
    }
    // For a collection inside a copy the walk leads to the copy row's copy_point, as the gathering
    // point lies on the copy's own map.
    point = Point(copy->copy_point);
  }
  // Nothing follows this arrival, so the gathering itself needs another call once the player is on
  // the map.
  Walk(OnGround(point), nullptr, collection.Scenes);
}

// The parameters are taken by value because a coroutine keeps its own copies of them across the
// wait; references could outlive what they refer to. The copy of self keeps the TaskInfo alive
// meanwhile.
engine::Routine Info::Wait(std::shared_ptr<TaskInfo> self, Vector3 point, float stop) {
  co_await engine::WaitForSeconds(0.5f);
  // Names no map, unlike Walk, since start is used only when the player is already on the
  // collection's map.
  MapPath::CreatePath(point, [self] { self->ShowCollection(); })->SetStopDis(stop).Go();
}

bool Info::TaskIsNeedGoToPash(const std::shared_ptr<Model::Task>& task) {
  (void)task;  // the instance's task is the one asked about
  // Not a pure query: for submittable and acceptable tasks it also switches AutoMeetMonster off
  // and may set currSpeak, just as the pursuit does.
  if (!currTaskData_) return false;
  const auto& me = currTaskData_;
  switch (me->TaskState) {
    case State::任务可提交: {
      if (Player* player = Me()) player->AutoMeetMonster(false);
      const int32_t type = static_cast<int32_t>(me->TaskType);
      if (type == kSecurityType || type == kTrialType || type == kFamilyType) return true;
      // Without a submit NPC only a completing talk makes the answer true; a plain submit request
      // needs no pursuit.
      if (me->SubmitNpcId == 0) return me->ComplateTalkid != 0;
      currSpeak = Config::TaskSpeak::GetTaskSpeak(me->ComplateTalkid);
      return Config::NPCData::GetNPCData(me->SubmitNpcId) && currSpeak;
    }
    case State::任务进行中: {
      const auto& targets = me->TaskProcessTargetList;
      const auto* condition = targets.empty() || !targets.front() ? nullptr : ConditionOf(*targets.front());
      if (!condition || condition->empty()) return false;
      const int32_t kind = (*condition)[0];
      if (kind == 5) {
        auto talk = Config::TaskSpeak::GetTaskSpeak(Param(*condition, 1));
        if (!talk) {
          Qz::Logger::LogError(Qz::Format("对话ID：{0}不存在", Param(*condition, 1)));
          return false;
        }
        // A talk without an NPC is shown on the spot, so it needs no walk.
        return talk->npc_id != 0;
      }
      // A kind added to or changed in GoByKind has to be considered here too, as nothing ties the
      // two lists together. Kind 12 lies between the ranges and gives false, kind 13 gives true.
      if ((kind >= 6 && kind <= 11) || (kind >= 13 && kind <= 34) || (kind >= 90 && kind <= 93) ||
          (kind >= 117 && kind <= 122))
        return true;
      switch (kind) {
        case 48: case 67: case 71: case 75: case 76: case 78: case 80: case 100: case 104: case 108: case 109:
        case 112: case 115:
          return true;
        default:
          return false;
      }
    }
    case State::任务可接受: {
      if (Player* player = Me()) player->AutoMeetMonster(false);
      if (me->AcceptTalkid != 0) currSpeak = Config::TaskSpeak::GetTaskSpeak(me->AcceptTalkid);
      return Config::NPCData::GetNPCData(me->AcceptNpcId) && currSpeak;
    }
    default:
      return false;
  }
}

void TaskGotoPath::Register() {
  const Messenger::Callback<int32_t, int32_t> handler(&TaskGotoPath::OnTrackCollection);
  Messenger::HandlerListOf<int32_t, int32_t> registered;
  registered.handlers.emplace_back(handler);
  // Removed before it is added, so that calling Register again leaves one listener and an event
  // does not start the same gathering twice.
  Messenger::RemoveGlobalListener(TaskTalk::kTrackCollectionEvent.name, registered);
  Messenger::AddGlobalListener<int32_t, int32_t>(TaskTalk::kTrackCollectionEvent, handler);
}

void TaskGotoPath::OnTrackCollection(int32_t taskId, int32_t collectionId) {
  // With no tracker row selected, the gathering task's row becomes the
  // tracked one, so that the row goes on with the task once the gathering
  // ends.
  WinTask* tracker = WinTask::_Instance.get();
  if (!MissonItem::SelectMisson && tracker && tracker->parentWin)
    for (MissonItem* row : tracker->Rows(false))
      if (row->task && row->task->TaskID == taskId) {
        MissonItem::SelectMisson = engine::Ref<MissonItem>(row);
        // SelectMisson and SelectTask describe the same row, so they are set together.
        MissonItem::SelectTask = row->task;
        break;
      }
  const auto& me = Model::User::Me;
  if (!me || !me->m_TaskManager) return;
  const auto* task = me->m_TaskManager->GetUserTasks().Find(taskId);
  auto row = Config::CollectionData::GetCollection(collectionId);
  // Find can give no entry, and an entry can itself hold a null task, so both are tested.
  if (!task || !*task || !row) return;
  // The new TaskInfo is not stored. If a delayed walk starts, the shared pointer held by Wait
  // keeps it alive; otherwise it ends with this statement.
  BeginTask(*task)->TrackCollctionPos(*row);
}
