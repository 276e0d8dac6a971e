#pragma once
// WinNpcDialog: the conversation window of the map ("commonui"/"npcDialog").
// One line at a time, said by an NPC or by the player, or a line of
// narration over a full-screen background, typed out letter by letter; the
// stage of the task talk (TaskTalk), the list of an NPC's tasks, the
// ring-task level choice and the panel of an NPC challenge.
//
// Open parameter: [NPC table id (0 none), line, display kind] and an
// optional voice. Kind 0 is a talk line (the NPC's when it stands on the
// map, else the player's), -1 narration; any other kind keeps the panels as
// they are.
//
// While a line shows, the scene around the talk is cleared (HUD, other
// players and NPCs, joystick, world canvas) and the camera turns to the
// speaker; closing restores it. Typing takes (length / 8, rounded down) x
// 0.8 s; a finished line of a player of level 4 or below advances after 5 s
// without input; a line of a tracked ring, trial, security or family task
// advances after 1 s. "next" completes a line being typed, and otherwise
// opens the challenge panel, calls clickCallBack (the task talk's next
// step) or closes.
//
// Becoming active closes photo mode and hides an open photo preview, which
// comes back when the window closes.
//
// A new-pet notice of a task reward that arrives while the window is open is
// kept (named call "HoldPetCreatedNotify"; a later one replaces it) and
// handed on when the window closes.
//
// Named calls it answers: UpdateDialogContent, SetClickCallBack,
// SetCurrTask, HideDialogOrPlot, HideDialogorPlot (the task talk),
// ShowTaskBtn, ShowRunIvl (the NPC plug-ins), and the task controller's
// views "RecTaskStartRing" and "RecCampReceiveJoinCampTaskReq", and the
// account controller's "OnGetOtherUserInfo" (a challenge's captain check).
//
// Routines (automatic continuation, narration, count-down) are the
// window's own and stop with it.
//
// Threads: main thread only.

#include <any>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "engine/tween/Tween.h"
#include "net/EventKey.h"
#include "net/MessengerListener.h"
#include "net/TaskKeys.h"
#include "protocol/pet/pet.pb.h"
#include "protocol/task/TaskTalk.h"
#include "tables/Rows.h"
#include "ui/windows/MainWin.h"

namespace engine {
class PointerEventData;
class SceneObject;
class Text;
}  // namespace engine
namespace Config {
struct NpcChallenge;
struct GameLimitItem;
}  // namespace Config
namespace Model {
class Task;
}
namespace Pb {
class GetOtherUserInfo_Response;
}
class NPC;
class NetDataController;
class NpcChallengeSend;

class WinNpcDialog : public MainWin {
 public:
  using nonParamDelegate = engine::Delegate<void()>;
  static constexpr int32_t kTypingChars = 8;
  static constexpr float kTypingStep = 0.8f;
  static constexpr int kFontSize = 26;
  static constexpr float kAutoNextSeconds = 1;
  static constexpr const char* kNpcNameColour = "<color=#09FBBF>{0}</color>";
  static constexpr const char* kPlayerNameColour = "<color=#40FCFF>{0}</color>";
  static constexpr EventKey<> kCloseEvent = taskkeys::kDialogCloseEvent;
  static constexpr EventKey<> kAutoTaskEvent = taskkeys::kAutoTaskEvent;

  // The living instance, or none.
  static inline engine::Ref<WinNpcDialog> openedDialog;

  // Registers the window and points the task rows at its task list.
  static void Register();

  // --- The window's state ---
  engine::Ref<NPC> owner;
  std::string speakContent;
  std::string SpeakText;
  int32_t type = 0;
  std::string Sound_asst;
  std::shared_ptr<Model::Task> CurrTask;
  nonParamDelegate clickCallBack;
  Config::Ptr<Config::NpcChallenge> npcChallengedata;
  std::optional<Pb::Pet_Created_Notify> pbmsg;
  engine::Tweener TextAnim;
  float time_cd = 2;
  bool IsNpcViewFirst = false;
  bool IsPlayerViewFirst = false;
  int32_t Duration = 5;
  int32_t limitLV = 4;
  float EndTime = 0;
  int32_t activeIndex = 0;
  engine::Ref<engine::SceneObject> mainPlayerBody;
  engine::Ref<engine::SceneObject> lastTalkNpc;
  Config::Ptr<Config::GameLimitItem> limit;
  // The photo preview this window hid when it became active; shown again
  // when the window closes or goes.
  engine::Ref<MainWin> win_pre;

  // --- Operations ---
  void OnInit(std::any param) override;
  void Close() override;
  void UpdateDialogContent(int32_t npcid, std::string content, int32_t kind, std::shared_ptr<Model::Task> task,
                           std::string sound);
  void SetClickCallBack(nonParamDelegate cb) { clickCallBack = std::move(cb); }
  void ShowTaskBtn(bool show);
  void ShowRunIvl(bool show);
  void HideDialogOrPlot(bool ishideother);
  void HideDialogorPlot();
  void ShowNpcChallange();

  // The button handlers.
  void OnClick();
  void Plot_OnClick();
  void Plot_OnClick_Skip();
  void OnclickRun(const std::string& button);
  void OnClickChallenge();
  // The camp task answer: the talk goes on as after "next".
  void RecCampReceiveJoinCampTaskReq();
  // An information answer of the account controller: while the window
  // serves a challenge, the captain's data for its check.
  void OnGetOtherUserInfo(const Pb::GetOtherUserInfo_Response& answer);

  // --- Readers for tests ---
  engine::SceneObject* Node(const char* path) const;
  engine::Text* TalkText() const;
  engine::Text* NarrationText() const;
  bool Typing() const { return TextAnim.IsActive(); }
  bool CountDownRunning() const;
  bool AutoNextRunning() const;

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void init();
  void ShowNpcSpeak();
  void ShowPlayerSpeak();
  void PlaceTalkCopy();
  void StartTyping(engine::Text* text, const std::string& line);
  void CompleteTyping();
  void StopTyping();
  void Next(bool fromSkip);
  void HideOtherObj(bool show);
  void OnDramaStart(int dramaId);
  void OnDramaEnd(int dramaId);
  void CloseNow();
  void ShowPreviewAgain();
  void HoldPetCreated(Pb::Pet_Created_Notify notice);
  void UpdateLine(TaskTalk::DialogLine line);
  void SetCurrTask(std::shared_ptr<Model::Task> task) { CurrTask = std::move(task); }
  void RecTaskStartRing();
  void WeightSort();
  void RestartAutoNext();
  void StartCountDown();
  void ShowReward();
  NpcChallengeSend* ChallengeSender();
  engine::Routine AutoNext();
  engine::Routine Narration();
  engine::Routine CountDown();
  engine::Routine WaitPlayerModel();
  // The talk gesture on the talk copy: "interrupt", then "actionType" for a
  // frame.
  engine::Routine PlayCopyGesture(int32_t gesture);

  engine::Ref<engine::SceneObject> npcdialogTran, npcTalk, playerTalk, talkTran, showTasks, taskBtns, task_clone,
      NextBtn, clickImage, mask_obj, showruntran, plotTalkTran, bgBtn, playerInfo, NpcChallange, Challange_rewards,
      Challange_win, Challange_begin_Btn, Challange_leave_Btn, skipBtn;
  engine::Ref<engine::Text> npcName, playerName, talkText, desc, Challange_npc_name, Challange_limit_type,
      Challange_Limit_tip;
  std::array<engine::Ref<engine::SceneObject>, 3> runbtns;
  std::array<engine::Ref<engine::SceneObject>, 6> npc_pets;
  std::array<engine::Ref<engine::SceneObject>, 3> npc_rewards;
  engine::Ref<NetDataController> modelTask, _NDCAccount;
  MessengerListener listener;
  engine::RoutineHandle autoNextRoutine, narrationRoutine, countDownRoutine, playerModelRoutine, gestureRoutine;
  engine::Tweener arrowTween;
  bool closing_ = false;
};
