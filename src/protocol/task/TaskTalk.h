#pragma once
// TaskTalk: the task controller's scripted talk. When the player reaches an
// NPC for a task, the talk row of the task's step is played line by line in
// the NPC dialogue window (WinNpcDialog); a control line runs the task's
// next step (accept, hand in, report the talk, a gather run, a story or
// guide battle, a reward choice, a hand-in of items, a walk to an area, a
// story animation), the talk waits for the step and resumes at the next
// line when the step reports back. The end of the talk closes the window,
// shows the HUD again and removes the task NPCs whose removal was put off.
//
// Ownership. The talk is a component on the task controller's object
// (NDCTask): it lives and dies with the controller, and its step
// subscriptions (_listener) end with it. Instance() finds it, adding it on
// first use.
//
// The dialogue window sits above the task layer: it is opened by class name
// and driven by the named calls below, each taking the argument named
// beside it; the window calls back SubmitTaskTalk through the callback it
// is given.
//
// Steps and their completions:
//   battle running     "BattleFinishNotify" -> the same line again
//                      (subscribed once however often a line waits)
//   11 story battle    "BattleFinishNotify" of a drama battle (type 3)
//   100 guide battle   "BattleFinishNotify" of a guide battle (type 14)
//   22 reward choice   "SelectRewardFinish" (raised when the cutscene's pet
//                      choice closes; the task's own choice window closes
//                      without it)
//   9 gather           "CollectionFinish"
//   26 area            the path's arrival
//   30 animation       cutscene end (event 130), reported as 71002
// A refused battle request (the controller shows its code) leaves the step
// waiting for its battle. A new talk starts at once; a step the old one
// waits for keeps its subscription until it reports back.
//
// Threads: main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "net/CommandInfo.h"
#include "net/EventKey.h"
#include "protocol/battle/BattleRequests.h"
#include "net/MessengerListener.h"
#include "tables/Rows.h"

namespace Config {
struct TaskSpeak;
}
namespace Model {
class Task;
}
namespace Net {
class NetPacket;
}
class MainWin;

class TaskTalk : public engine::Component {
 public:
  // Broadcast (int32_t task id, int32_t collection id) when a talk leads
  // into gathering: the walk to the gather point is the task pursuit's
  // (TaskGotoPath, above this library), which listens for it.
  static constexpr EventKey<int32_t, int32_t> kTrackCollectionEvent{"TaskTrackCollection"};

  // --- The dialogue window as the talk drives it ---
  static constexpr const char* kDialogClass = "WinNpcDialog";
  // UpdateDialogContent(DialogLine): re-targets the open window.
  static constexpr const char* kUpdateDialogContent = "UpdateDialogContent";
  // SetClickCallBack(Callback): what "next" does after a line. The battle
  // entry and the item hand-in windows take their enter and exit actions
  // the same way (SetClickCallBack, SetExitCallBack).
  static constexpr const char* kSetClickCallBack = "SetClickCallBack";
  // SetCurrTask(std::shared_ptr<Model::Task>): the task whose talk is shown.
  static constexpr const char* kSetCurrTask = "SetCurrTask";
  // HideDialogOrPlot(bool ishideother): hides the panels while a step runs.
  static constexpr const char* kHideDialogOrPlot = "HideDialogOrPlot";
  // HideDialogorPlot(): hides the panels and restores the scene.
  static constexpr const char* kHideDialogorPlot = "HideDialogorPlot";

  // The callbacks handed to windows ("next", enter, exit).
  using Callback = engine::Delegate<void()>;

  // One line as the window shows it: speaker (an NPC's table id, 0 the
  // player), text, display kind (0 talk, -1 narration, -3 panels kept), the
  // task and the voice.
  struct DialogLine {
    int32_t npcid = 0;
    std::string content;
    int32_t type = 0;
    std::shared_ptr<Model::Task> task;
    std::string sound;
  };

  // Target types of the first target under way that control lines act on.
  enum StepType : int32_t {
    NpcTalk = 5, Gather = 9, StoryBattle = 11, ChooseReward = 22, HandInItems = 23, EnterArea = 26,
    StoryAnimation = 30, GuideBattle = 100,
  };
  static constexpr int32_t kDramaBattle = 3;
  static constexpr int32_t kGuideBattleType = 14;
  static constexpr int32_t kNoviceGuide = 35;
  // The battle's end (battle type, won), which a talk's story battle waits for.
  static constexpr EventKey<int32_t, bool> kBattleFinishEvent = BattleRequests::kBattleFinishNotify;
  // Broadcast when a talk starts the novice guide's battle.
  static constexpr EventKey<> kNoviceGuideBattleEvent = BattleRequests::kCreateNoviceGuideBattle;

  // Points the NPC plug-ins and the task rows at ShowTaskSpeak. The app's
  // registration calls it.
  static void Register();
  // The talk on the task controller, added on first use; none without a
  // controller.
  static TaskTalk* Instance();

  // Starts `talk` for `task`; nothing without a talk.
  void ShowTaskSpeak(std::shared_ptr<Model::Task> task, const Config::Ptr<Config::TaskSpeak>& talk);
  // Shows the current line, or ends the talk.
  void ShowSpeak();
  // "next": runs the current line's step or moves to the next line.
  void SubmitTaskTalk();
  // Waits for the end of the player's cutscene (event 130).
  void AddDramaFinishCallBack();

  // --- Step completions ---
  void DramaBattleFinish(int32_t battleType, bool isWin);
  void GuideBattleFinish(int32_t battleType, bool isWin);
  void WaitBattleFinished(int32_t battleType, bool isWin);
  void SelectRewardFinish();
  void CollectionFinish();
  void MoveToDestination();
  void DramaAniFinish(int32_t dramaId);

  // The ring start request (70009) of ring kind 1, 2 or 3.
  static void SendTaskStartRing(int32_t ringType);

  // --- State (read by tests and by the task NPCs' put-off removal) ---
  std::shared_ptr<Model::Task> _currTask;
  Config::Ptr<Config::TaskSpeak> _currSpeak;
  int32_t _talkIndex = 0;
  engine::Ref<MainWin> _npcDialog;
  bool _isFinishBattleFalse = false;
  bool isfirstPlaySound = false;
  std::vector<int32_t> _waitRemoveNpcsList;
  // Removes the task NPCs put off during the talk; an id without a row ends
  // the pass and keeps the list.
  void RemovePutOffNpcs();

 protected:
  void OnDestroy() override;

 private:
  using Packet = std::shared_ptr<Net::NetPacket>;
  MainWin* Dialog();
  std::string ChooseVoice(int32_t speaker, const std::string& lineVoice);
  void EndTalk();
  void RunStep();
  void HideDialog(bool ishideother);
  void HideDialogAndScene();
  void CloseDialog();
  // The two battle entries the battle entry window calls.
  void EnterStoryBattle();
  void EnterGuideBattle(int32_t noviceGuideId);
  // Whether the player may start a battle: a pet in the line-up, else the
  // pet page or the no-pet tip.
  static bool HasBattlePet();
  void OpenBattleEntry(Callback enter);
  void Advance();

  MessengerListener _listener;
};
