#pragma once
// MissonItem: one task row of the HUD tracker (WinTask). The tracker clones
// its row template, attaches a MissonItem and sets `task`; the row shows the
// task's name, state and target lines in colours by task type, walks to the
// task when tapped (TaskGotoPath), accepts or hands in tasks that need no
// NPC, plays a target's drama, watches the task's zones once a frame and
// goes on with a tracked repeatable task 1 s after a battle, a dialogue or
// a collection.
//
// Every build of the row does again what the task asks for without an NPC:
// the accept, the hand-in, the drama of a drama target and the arming of
// its zones, so a re-entry (the tracker rebuilds its rows) makes up for a
// request or a report lost with the link. Each build lists the task's
// zones again (an entered zone is reported once per listing), with one
// ground marker a zone; a marker that loads after its row is gone is
// dropped.
//
// Statics shared by every row: SelectTask (the tracked task: the row tapped
// last, cleared by a lost battle or when the player takes control),
// SelectMisson (that row) and LoadBattleing (a task battle or drama battle
// is being created; taps are refused meanwhile). The first two are the
// role's and LoadBattleing is the link's: WinTask::Register has RoleReset
// put them back.
//
// Threads: main thread only.

#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "net/MessengerListener.h"
#include "ui/windows/WinBase.h"
#include "ui/windows/WindowFilesFwd.h"

namespace Config {
struct MapEvent;
struct TaskSpeak;
}  // namespace Config
namespace Model {
class Task;
}
namespace engine {
class Text;
class RectTransform;
}  // namespace engine

class MissonItem : public WinBase {
 public:
  MissonItem();
  MissonItem(const MissonItem& other);

  static inline std::shared_ptr<Model::Task> SelectTask;
  static inline engine::Ref<MissonItem> SelectMisson;
  static inline bool LoadBattleing = false;

  // The row palette (name colours by type, state colours).
  static const engine::Color32 titleWordTopColor[9];

  std::shared_ptr<Model::Task> task;
  engine::Color currColor;
  engine::Color stataColor;

  // The tracker sets `task`, then calls this.
  void TryInitTaskShow();
  void InitTaskShow();
  void RefreshTaskShow();
  void OnClick();
  void RefreshFormat(bool skip);

  // The target-line highlight: "<word>" and "[0]" (0 replaced by `num`) in
  // colour. Text whose marks are unbalanced is returned as it is.
  static std::string SplitText(const std::string& text, int64_t num);
  static int32_t GetBreachTaskTrack(int64_t useId);
  static void SetBreachTaskTrack(int64_t useId, int32_t plotid);

  void SendTaskAccept();
  void SendTaskSubmit();
  // The plot talk of the row's task ({task, plot 0}) and the title card of
  // `task` with its talk ids. Each opens once: not while the window or the
  // task reward is up, nor while this row is already opening one.
  void CreatePlotWindow();
  void CreateSpokenWindow(std::shared_ptr<Model::Task> task, std::vector<int32_t> speaks);
  bool dialogWindowCreating() const { return dialogwindowcreating; }
  void MoveToNpc();
  void ContinueTrackTask();
  void ContinueTrackTaskCollection();

  // Forgets the tracked task, its row and the battle flag (registered with
  // engine::ResetStatics by WinTask::Register).
  static void ResetStatics();
  static bool StaticsAtDefault();

  // The zones still waiting to be entered (read by tests and the tracker).
  const std::vector<std::shared_ptr<Config::MapEvent>>& mapEventlist() const { return mapEventlist_; }
  // The ground markers in place, by zone id.
  int MarkerCount() const;

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void BuildContentLines();
  void RunTargetKinds();
  void AddZone(int32_t zoneId);
  void PlaceMarker(const std::shared_ptr<Config::MapEvent>& zone);
  void DestroyMarkers();
  void ZoneWatch();
  void TrackCanAutomaticTask();
  void EndBattle(int32_t battleType, bool win);
  void StartBattle();
  void AutomaticOperationTask();
  void CollectionFinishAutomaticOperationTask();
  void StartLater(bool collection);
  engine::Routine LaterSelectTask();
  engine::Routine LateCollection();
  engine::Routine UpdateLayout();
  engine::SceneObject* CloneContentLine(const std::string& name, const std::string& text);
  void ShowContentTemplate(const std::string& text);
  void OpenTalkWindow(const char* window, MainWinFile asset, const char* type, std::any param);

  engine::Ref<engine::Text> Taskname;
  engine::Ref<engine::Text> TaskState;
  engine::Ref<engine::SceneObject> TaskContent_clone;
  engine::Ref<engine::RectTransform> rect;
  std::shared_ptr<Config::TaskSpeak> currSpeak;
  bool CheckPlayerZone = false;
  std::vector<std::shared_ptr<Config::MapEvent>> mapEventlist_;
  // Guard: one ground marker per zone id. Held in a single field, a row with
  // two zone targets would leave the first marker on the ground for good, and
  // entering one zone would destroy the other zone's marker.
  std::map<int32_t, engine::Ref<engine::SceneObject>> mapEventObj;
  MessengerListener _listener;
  bool dialogwindowcreating = false;
  bool started_ = false;
};
