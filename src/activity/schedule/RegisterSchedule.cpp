/*
 * Ties the schedule windows to the client: Register makes their classes known by name and binds
 * four global events to the small functions here. Those functions hold no state of their own. They
 * pass each event on to the follow camera, the camp window's static flag or ActivityItem's static
 * functions. The world boss shake starts only after a chain of checks, and it does nothing when
 * one fails.
 */
#include "activity/schedule/RegisterSchedule.h"

#include <functional>
#include <string_view>
#include <type_traits>

#include "activity/schedule/ActivityItem.h"
#include "activity/schedule/ActivityWeekAward.h"
#include "activity/schedule/WinActivity.h"
#include "activity/schedule/WinActivityReward.h"
#include "activity/schedule/WinWorldBossRewardPreview.h"
#include "actors/FirstControl.h"
#include "actors/ThirdCamera.h"
#include "boot/main/Main.h"
#include "camp/WinCampMain.h"
#include "home/WinHome.h"
#include "net/Messenger.h"
#include "tables/ActivityTables.h"
#include "tables/MapTables.h"
#include "protocol/activity/NDCActivity.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowManager.h"
#include "world/MapScene.h"
#include "world/MapSceneManager.h"

namespace ActivitySchedule {

namespace {

constexpr int32_t kWorldMapType = 1;

void OnWorldBossAppear() { ShakeForWorldBoss(); }

// The flag is static, so it can be set while no camp window exists.
void OnCampTransState(bool started) { WinCampMain::isCampTransStart = started; }

// The camp hall's activity rows walk and count as the activity centre does.
void OnCampActGoPlace(int32_t rowId) {
  // A row id the table does not hold is ignored.
  if (auto row = Config::ActivityOverview::GetItem(rowId)) ActivityItem::Pathfinding(*row);
}

void OnCampActTaskTimes(int32_t taskId, std::function<void(int32_t)> answer) {
  // The count goes back through the callback, as a handler returns nothing; calling an empty
  // std::function would throw.
  if (answer) answer(ActivityItem::GetTaskTime(taskId));
}

// Takes the same function pointer off before adding it, so a second Register does not make one
// event run its handler twice.
template <class... Args>
void ListenScheduleOnce(std::string_view event, void (*handler)(Args...)) {
  Messenger::HandlerListOf<Args...> registered;
  registered.handlers.emplace_back(handler);
  Messenger::RemoveGlobalListener(event, registered);
  Messenger::AddGlobalListener<Args...>(event, Messenger::Callback<Args...>(handler));
}
// type_identity_t keeps the handler out of template deduction: the event key alone fixes Args, and
// a handler with other parameters fails to compile.
template <class... Args>
void ListenScheduleOnce(const EventKey<Args...>& event, void (*handler)(std::type_identity_t<Args>...)) {
  ListenScheduleOnce(event.name, handler);
}

}  // namespace

bool ShakeForWorldBoss() {
  MapScene* scene = MapSceneManager::Sington().nowMapScene.get();
  if (!scene || scene->IsInBattle()) return false;
  if (!scene->mapConfig || scene->mapConfig->map_type != kWorldMapType) return false;
  WindowManager* windows = WindowManager::Instance().get();
  if (!windows || !dynamic_cast<WinHome*>(windows->FocusNormalWin())) return false;
  ThirdCamera* camera = FirstControl::thirdCamera.get();
  if (!camera) return false;
  // Run on Main, so that the shake outlives a window change; the routine
  // holds the camera by handle and ends when it goes.
  engine::Component* host = Main::Existing();
  // Without a Main the camera runs its own shake.
  if (!host) host = camera;
  host->StartRoutine(camera->ShakeCamera(kShakeSeconds));
  return true;
}

void Register() {
  templateparts::RegisterOnce<WinActivity>(WinActivity::kClassName);
  templateparts::RegisterOnce<ActivityItem>(ActivityItem::kClassName);
  templateparts::RegisterOnce<ActivityWeekAward>(ActivityWeekAward::kClassName);
  templateparts::RegisterOnce<WinActivityReward>(WinActivityReward::kClassName);
  templateparts::RegisterOnce<WinWorldBossRewardPreview>(WinWorldBossRewardPreview::kClassName);
  ListenScheduleOnce(NDCActivity::kWorldBossAppearEvent, &OnWorldBossAppear);
  ListenScheduleOnce(NDCActivity::kCampTransStateEvent, &OnCampTransState);
  // Passing only the name picks the first overload, where Args comes from the handler, so its
  // parameter list must match the event's.
  ListenScheduleOnce(CampActItem::kGoPlaceEvent.name, &OnCampActGoPlace);
  ListenScheduleOnce(CampActItem::kTaskTimesEvent.name, &OnCampActTaskTimes);
}

}  // namespace ActivitySchedule
