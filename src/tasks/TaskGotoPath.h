#pragma once
// Pursuing one task: each request makes a TaskInfo bound to the task. The
// tracker row, the task window's go button and the activity windows call
// BeginTask(task)->GoToTask(); TaskIsNeedGoToPash tells them whether a go
// button leads anywhere. The task controller calls TrackCollctionPos when a
// talk leads into a collection.
//
// GoToTask acts by the task's state: an acceptable task walks to its accept
// NPC, a task to hand in to its submit NPC (family, trial and security tasks
// to the NPC of their function), a task in progress by the kind of its first
// target under way: a walk to a talk NPC, a zone, a battle field, a
// collection point, a chest or a shop NPC, or the window where the target is
// done. Every walk goes through MapPath; the arrival handlers start the talk,
// the collection, the chest, the automatic battle or the window.
//
// Ownership: a TaskInfo lives as long as the walks' arrival callbacks and
// its routines hold it (they keep a shared reference); nothing else keeps
// it. Each pursuit holds back only its own repeat of GoToTask within a
// second, and so does each window wait: a new tap is a new pursuit.
//
// Window waits (WaitWinOpen) run on an owner the caller gives (the tracker
// row), or on the current map scene, never on the kept root: they end with
// their owner and poll until the window opens.
//
// Threads: main thread only.

#include <any>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/RoutineFwd.h"
#include "tables/Rows.h"
#include "ui/windows/WindowFilesFwd.h"

namespace engine {
class Component;
}
namespace Config {
struct CollectionData;
struct TaskSpeak;
}  // namespace Config
namespace Model {
class Pet;
class Task;
class TaskTargetState;
}  // namespace Model
class MainWin;
class NDCTask;

class TaskGotoPath {
 public:
  class TaskInfo;

  static std::shared_ptr<TaskInfo> BeginTask(std::shared_ptr<Model::Task> task);
  static std::shared_ptr<TaskInfo> BeginTask();

  // The least game time between two pursuits by one TaskInfo (each click
  // makes its own).
  static constexpr double kGoToTaskInterval = 1;

  // Listens for the task talk's gather step (TaskTalk::kTrackCollectionEvent):
  // selects the task's tracker row when none is selected and walks to the
  // gather point. Idempotent; the app calls it.
  static void Register();
  static void OnTrackCollection(int32_t taskId, int32_t collectionId);

  class TaskInfo : public std::enable_shared_from_this<TaskInfo> {
   public:
    explicit TaskInfo(std::shared_ptr<Model::Task> task);

    void GoToTask();
    bool TaskIsNeedGoToPash(const std::shared_ptr<Model::Task>& task);
    void TrackCollctionPos(const Config::CollectionData& collection);
    bool CheckNeedTalkToNpc(const Model::TaskTargetState& target);

    void SendTaskAccept();
    void SendTaskSubmit();

    // --- Arrival handlers ---
    void MoveToNpc();
    void ShowCollection();
    void OnOpenChest(int32_t chestid);
    void AutomaticBattel();
    void OpenSecurityWin();
    void OpenFamilyTaskWin();
    void OpenArena();
    void OpenCampTask();
    // Closes the ways-to-get window when it is open.
    void OpenHyperlinkCallBack(MainWin* win);

    // --- Routines (each holds its TaskInfo) ---
    // After 0.3 s: the purchase of store row p1 with p2 left to buy, or the
    // shortage box.
    static engine::Routine LateOpenMysteryshop(std::shared_ptr<TaskInfo> self,
                                               std::shared_ptr<Model::TaskTargetState> target);
    // The follow-up of a window opened for the task (type 26: the family
    // window's page, type1, and its step, type2); other types end after
    // the first wait. Started on `owner` (none: "Main").
    engine::RoutineHandle StartWaitWinOpen(int32_t type, int32_t type1, int32_t type2, engine::Component* owner = nullptr);
    static engine::Routine WaitWinOpen(std::shared_ptr<TaskInfo> self, int32_t type, int32_t type1, int32_t type2);
    // Waits 0.5 s, then walks to `point` with the stop distance and arrival.
    static engine::Routine Wait(std::shared_ptr<TaskInfo> self, engine::Vector3 point, float stop);

    const std::shared_ptr<Model::Task>& currTaskData() const { return currTaskData_; }

    // --- Fields ---
    std::shared_ptr<Model::Task> currTaskData_;
    double deletime = -1e9;
    Config::Ptr<Config::TaskSpeak> currSpeak;
    NDCTask* modelTask = nullptr;
    int32_t currPetMenu = 0;
    int32_t curr_pro_menu = 0;
    int32_t currPetSkillMenuType = 0;
    int32_t currPetEvolvementMenuType = 0;
    Model::Pet* jump_choose_pet = nullptr;
    int32_t jump_page = 0;
    std::vector<std::any> tems;
    engine::RoutineHandle wait;
    double dataTime = -1e9;

   private:
    bool Throttled();
    void GoAcceptable();
    void GoSubmittable();
    void GoInProgress();
    void GoByKind(const std::shared_ptr<Model::TaskTargetState>& target, int32_t kind, int32_t p1, int32_t p2);
    bool TalkTarget(int32_t talkId);
    void OpenPetWindow(int32_t menu);
    void WalkToCampNpc();
    void WalkToShopNpc(int32_t shopType, void (TaskInfo::*arrival)());
    void ClubChallenge(int32_t unlockRow, const char* tip, const char* className, MainWinFile asset, int32_t kind);
    void WalkToNpcRow(int32_t npcId, bool withTalk);
    bool Focused() const;
  };
};
