/*
 * Drives scripted tutorial steps that point the player at a task's tracker row and then follow
 * what the tap leads to: dialogs, dramas, battles or a pet capture. Control moves by two means:
 * named listeners, which react to game events, and named routines, which poll once per frame for a
 * window or row and then place the next hand or mask. Restarting a routine under a name already in
 * use replaces the earlier one, so repeated events do not pile up displays. Tap handlers generally
 * forward the tap to the highlighted object first and then test closed(), because the forwarded
 * tap may itself end the guide.
 */
#include "guides/scripts/StoryTaskGuides.h"

#include "drama/WinNarrationTalk.h"
#include "engine/core/Routine.h"
#include "engine/ui/PointerEventData.h"
#include "guides/GuideBaseListen.h"
#include "guides/GuideManager.h"
#include "guides/WinGuide.h"
#include "home/WinNpcDialog.h"
#include "net/GlobalEvent.h"
#include "pets/capture/WinCapturePet.h"
#include "protocol/battle/Battle.h"
#include "protocol/task/NDCTask.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "drama/WinSpeakDramaEnter.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "protocol/battle/fight.pb.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowManager.h"

namespace {

// DramaBattleWin in the second and fifth guides ignores battle results of any other type; the
// eighth and ninth guides react to a finish of any type.
constexpr int32_t kStoryBattleType = 3;

// Null covers both a missing window manager and a window that is not there, so the polling loops
// read either as "not yet" and try again next frame.
MainWin* StoryWindow(const char* type) {
  WindowManager* windows = WindowManager::Instance().get();
  return windows ? windows->GetWindow(type) : nullptr;
}

}  // namespace

// One call registers every guide of this file, not just the first. The factories capture nothing
// and build a fresh guide from the row they are given, so a guide class added here cannot be
// created by id until it has its own line.
void FirstTaskGuide::Register() {
  GuideManager::RegisterGuide(FirstTaskGuide::kGuideId, [](const Row& row) { return std::make_shared<FirstTaskGuide>(row); });
  GuideManager::RegisterGuide(ElevenTaskGuide::kGuideId, [](const Row& row) { return std::make_shared<ElevenTaskGuide>(row); });
  GuideManager::RegisterGuide(TwelveTaskGuide::kGuideId, [](const Row& row) { return std::make_shared<TwelveTaskGuide>(row); });
  GuideManager::RegisterGuide(SecondTaskGuide::kGuideId, [](const Row& row) { return std::make_shared<SecondTaskGuide>(row); });
  GuideManager::RegisterGuide(EighthTaskGuide::kGuideId, [](const Row& row) { return std::make_shared<EighthTaskGuide>(row); });
  GuideManager::RegisterGuide(FifthTaskGuide::kGuideId, [](const Row& row) { return std::make_shared<FifthTaskGuide>(row); });
  GuideManager::RegisterGuide(NinthTaskGuide::kGuideId, [](const Row& row) { return std::make_shared<NinthTaskGuide>(row); });
}

// The hand is hidden after the forward, and the window is fetched only then, since it may be gone
// by that time. Overrides call this first and then test closed() before they start anything new.
void StoryRowGuide::ClickTaskGuideBtn(engine::PointerEventData& eventData) {
  ForwardTap(currShowTran.get(), eventData);
  if (WinGuide* win = window()) win->HideForceGuideHand();
}

// --- First ---

void FirstTaskGuide::Start() {
  TaskRowGuide::Start();
  // The task's completion is heard once the row has been tapped.
  Unlisten("OnTaskComleted");
}

void FirstTaskGuide::ClickTaskGuideBtn(engine::PointerEventData& eventData) {
  StoryRowGuide::ClickTaskGuideBtn(eventData);
  if (closed()) return;
  // Uses the name that Start unlistened, so from this point on the completed task can end the
  // guide.
  Listen(NDCTask::kTaskCompletedEvent, "OnTaskComleted", [this](int32_t id) { OnTaskComleted(id); });
  Restart("WaitNpcDialogOpen", WaitNpcDialogOpen());
}

// A guide window that fails to open is only logged; ShowRow still runs, so its missing-row check
// and the drama listeners do not depend on the window.
void FirstTaskGuide::GuideWinOpen() {
  if (!OpenWindow()) Qz::Logger::LogWarning(Qz::Format("引导{0}打不开引导窗口", Guide_id()));
  ShowRow();
}

// Also runs as the handler for each drama end, so the row is looked up afresh every time and a
// task that vanished during a drama completes the guide too. The listeners come after that check:
// with no row, none are added.
void FirstTaskGuide::ShowRow() {
  if (closed()) return;
  engine::SceneObject* row = TaskRow(kTaskId);
  if (!row) {
    Qz::Logger::LogError(kRowMissing);
    Complete();
    Close();
    return;
  }
  // The dialog is waited for from the tap on.
  HoldTaskHand();
  PointAt(row, "", {}, [this](engine::PointerEventData& e) { ClickTaskGuideBtn(e); }, Mark::Rectangle);
  Listen<int32_t>(Messenger::EventName(GlobalEvent_Type::剧情开始), "DramaOpen", [this](int32_t) { LiftMask(); });
  Listen<int32_t>(Messenger::EventName(GlobalEvent_Type::剧情结束), "DramaEnd", [this](int32_t) { ShowRow(); });
}

// --- Twelfth ---

void TwelveTaskGuide::ClickTaskGuideBtn(engine::PointerEventData& eventData) {
  StoryRowGuide::ClickTaskGuideBtn(eventData);
  Listen(WinNpcDialog::kCloseEvent, "FristWinDialogClose", [this] { FristWinDialogClose(); });
}

void TwelveTaskGuide::FristWinDialogClose() {
  Restart("NextTaskStar", WaitRow("NextTaskStar", [this](engine::SceneObject* row) {
            // The qualified call bypasses this class's override, so taps on the repeated row do
            // not register the close listener again; the one from the first tap keeps serving
            // later dialogs.
            MaskRow(row, [this](engine::PointerEventData& e) { StoryRowGuide::ClickTaskGuideBtn(e); });
          }));
}

// --- Shared waits ---

engine::Routine DramaRowGuide::WaitWindow(const char* type, std::function<void()> then) {
  while (!StoryWindow(type)) co_await engine::NextFrame{};
  // Runs in the same step that finds the window, so a window already open is handled without
  // waiting a frame.
  then();
}

// Each frame has three outcomes: a button is circled and the wait ends; an open window without one
// ends the guide if endWithoutButton is set; anything else waits another frame. With the default
// false, a window whose button appears on its third frame is simply circled then.
engine::Routine DramaRowGuide::WaitDramaEnter(TapCallback callback, bool endWithoutButton) {
  for (;;) {
    MainWin* enter = StoryWindow("WinSpeakDramaEnter");
    engine::SceneObject* button = enter ? enter->gameObject()->Find(kEnterButton) : nullptr;
    if (enter && !button && endWithoutButton) {
      // A window built without its button cannot lead on: the guide is
      // passed rather than left blocking the player.
      Qz::Logger::LogError(kEnterMissing);
      Complete();
      Close();
      co_return;
    }
    if (button) {
      if (auto* speak = dynamic_cast<WinSpeakDramaEnter*>(enter)) speak->HideHand(false);
      // Moving the callback inside the loop is sound only because the routine returns right after,
      // so no later pass can use the emptied function.
      PointAt(button, "", {}, std::move(callback), Mark::Circle);
      co_return;
    }
    co_await engine::NextFrame{};
  }
}

void DramaRowGuide::RowAgain(const std::string& step, TapCallback callback) {
  // The step name is also the routine's slot: a second call with the same step replaces a wait
  // still pending instead of masking the row twice.
  Restart(step, WaitRow(step, [this, callback = std::move(callback)](engine::SceneObject* row) { MaskRow(row, callback); }));
}

// --- Second ---

void SecondTaskGuide::Start() {
  TaskRowGuide::Start();
  // The task's completion is heard once the HUD is ready (which may have
  // been at once).
  if (!hudReached_) Unlisten("OnTaskComleted");
}

void SecondTaskGuide::GuideWinOpen() {
  if (closed()) return;
  // Start reads this after its base call returns. If the HUD was ready within that call, the flag
  // is already true and the listener added below is kept.
  hudReached_ = true;
  Listen(NDCTask::kTaskCompletedEvent, "OnTaskComleted", [this](int32_t id) { OnTaskComleted(id); });
  DramaRowGuide::GuideWinOpen();
}

void SecondTaskGuide::ClickTaskGuideBtn(engine::PointerEventData& eventData) {
  StoryRowGuide::ClickTaskGuideBtn(eventData);
  if (closed()) return;
  // The two waits use separate slots and run side by side, as the tap may bring up either the
  // drama entry or an NPC dialog.
  Restart("WinSpeakDramaEnterOpen",
          WaitDramaEnter([this](engine::PointerEventData& e) { ClickEnterBattleBtn(e); }, true));
  Restart("WaitNpcDialogOpen", WaitNpcDialogOpen());
}

void SecondTaskGuide::ClickEnterBattleBtn(engine::PointerEventData& eventData) {
  ForwardTap(currShowTran.get(), eventData);
  if (closed()) return;
  LiftMask();
  Restart("WaitwinBattleOpen", WaitwinBattleOpen());
  Listen(Battle::kBattleFinishNotify, "DramaBattleWin", [this](int32_t type, bool won) { DramaBattleWin(type, won); });
}

engine::Routine SecondTaskGuide::WaitwinBattleOpen() {
  while (!StoryWindow("WinBattle")) {
    co_await engine::NextFrame{};
  }
  // Must be stored before ShowTalkAndHand starts: that routine returns at once on a null battle,
  // without adding its listeners.
  winBattle = engine::Ref<MainWin>(StoryWindow("WinBattle"));
  LiftMask();
  Restart("ShowTalkAndHand", ShowTalkAndHand());
}

engine::Routine SecondTaskGuide::ShowTalkAndHand() {
  // The hint comes once per guide: a later battle window only brings the
  // listeners.
  while (!isOnclickSkill) {
    // Read again on every pass, because the battle window may have gone while the routine was
    // suspended.
    MainWin* battle = winBattle.get();
    engine::SceneObject* skill = battle ? battle->gameObject()->Find(kSkillPath) : nullptr;
    // Being found is not enough: a skill card under an inactive parent is waited on until it is
    // actually visible.
    if (skill && skill->activeInHierarchy()) {
      isOnclickSkill = true;
      // The hand lays no mask and passes the tap on to nothing: the skill
      // card releases on its own press, which the player's tap has made.
      PointAt(skill, "-1004581", {473, -120}, [this](engine::PointerEventData&) { LiftMask(); }, Mark::Hand);
      break;
    }
    // The battle window vanished before the card appeared; leaving here keeps the flag false, so
    // the next battle can still give the hint.
    if (!battle) co_return;
    co_await engine::NextFrame{};
  }
  co_await engine::NextFrame{};
  Listen(Battle::kFightReleaseSkillResponse, "RecvReleaseSkill", [this] { LiftMask(); });
  Listen(Battle::kBossHPChange, "RecvAttributeRestraint", [this](Pb::Fight_HPChange* change) {
    // Talk is shown only for hits from this one skill; other HP changes pass without effect.
    if (!change || change->sourceskillid() != kSourceSkill) return;
    // If the text has no translation, the key itself, "-1004582", is shown instead of nothing.
    if (WinGuide* win = window())
      win->ShowTalk({270, -120}, Localization::GetString("-1004582").value_or("-1004582"), false);
  });
}

// Type 3 won hides the talk and brings the row back; type 3 lost closes without Complete; type 5,
// won or lost, changes nothing.
void SecondTaskGuide::DramaBattleWin(int32_t battleType, bool iswin) {
  if (battleType != kStoryBattleType) return;
  if (!iswin) {
    Close();
    return;
  }
  if (WinGuide* win = window()) win->HideTalk();
  // The row's tap after the battle forwards, hides the hand and waits for
  // the NPC dialogue again.
  RowAgain("NextTaskStar", [this](engine::PointerEventData& e) {
    // Calls the base version, so this tap does not start the drama-entry wait again as the first
    // row tap did.
    StoryRowGuide::ClickTaskGuideBtn(e);
    if (!closed()) Restart("WaitNpcDialogOpen", WaitNpcDialogOpen());
  });
}

// --- Eighth ---

void EighthTaskGuide::OnRowFound(engine::SceneObject* row) {
  TaskRowGuide::OnRowFound(row);
  Restart("WaitNarrationTalkOpen", WaitWindow("WinNarrationTalk", [this] { LiftMask(); }));
}

void EighthTaskGuide::ClickTaskGuideBtn(engine::PointerEventData& eventData) {
  // Forwards directly instead of through StoryRowGuide, so the hand is not hidden here; the
  // display goes when a drama or narration lifts it.
  ForwardTap(currShowTran.get(), eventData);
  if (closed()) return;
  // Shared by the narration's close and the drama's end. Both restart the same step, so one
  // following the other leaves a single wait for the row.
  const auto again = [this] {
    RowAgain("NetxTaskStar", [this](engine::PointerEventData& e) { ClickNextTaskGuideBtn(e); });
  };
  Listen(WinNarrationTalk::kCloseEvent, "WinNarrationTalkClose", again);
  Listen(WinSpeakDramaEnter::kOpenEvent, "WinSpeakDramaEnterOpen", [this] {
    // Shares its slot with the wait in ClickNextTaskGuideBtn, so a second row tap plus the
    // window's open event still leave one wait and one circled button.
    Restart("WaitWinSpeakDramaEnterOpen", WaitDramaEnter([this](engine::PointerEventData& e) { ClickEnterBattleBtn(e); }));
  });
  Listen<int32_t>(Messenger::EventName(GlobalEvent_Type::剧情开始), "StarDrama", [this](int32_t) { LiftMask(); });
  Listen<int32_t>(Messenger::EventName(GlobalEvent_Type::剧情结束), "EndDrama", [again](int32_t) { again(); });
}

void EighthTaskGuide::ClickNextTaskGuideBtn(engine::PointerEventData& eventData) {
  StoryRowGuide::ClickTaskGuideBtn(eventData);
  if (closed()) return;
  Restart("WaitWinSpeakDramaEnterOpen", WaitDramaEnter([this](engine::PointerEventData& e) { ClickEnterBattleBtn(e); }));
}

void EighthTaskGuide::ClickEnterBattleBtn(engine::PointerEventData& eventData) {
  ForwardTap(currShowTran.get(), eventData);
  if (closed()) return;
  LiftMask();
  // Both arguments are ignored: a lost battle of any type completes the guide just as a win does.
  Listen(Battle::kBattleFinishNotify, "DramaBattleWin", [this](int32_t, bool) {
    Complete();
    Close();
  });
}

// --- Ninth ---

void NinthTaskGuide::ClickTaskGuideBtn(engine::PointerEventData& eventData) {
  StoryRowGuide::ClickTaskGuideBtn(eventData);
  if (closed()) return;
  // Every pass registers the three handlers once more; each run restarts
  // the same routine, so one instance remains.
  const std::string pass = "#" + std::to_string(++passes_);
  Listen(WinNpcDialog::kCloseEvent, "WinDialogClose" + pass,
         [this] { Restart("TaskStar", WaitRow("TaskStar", [this](engine::SceneObject* row) { OnRowFound(row); })); });
  Listen(Messenger::EventName(GlobalEvent_Type::战斗_开始), "StarBattle" + pass, [this] { LiftMask(); });
  Listen(Battle::kBattleFinishNotify, "EndBattle" + pass, [this](int32_t, bool) {
    RowAgain("NetxTaskStar", [this](engine::PointerEventData& e) { ClickNextTaskGuideBtn(e); });
  });
}

void NinthTaskGuide::ClickNextTaskGuideBtn(engine::PointerEventData& eventData) {
  // The base call leaves passes_ alone and adds no handlers; only taps on the first row step count
  // as a pass.
  StoryRowGuide::ClickTaskGuideBtn(eventData);
  if (closed()) return;
  Restart("ThreeStepDialogOpen", ThreeStepDialogOpen());
}

engine::Routine NinthTaskGuide::ThreeStepDialogOpen() {
  while (!StoryWindow("WinNpcDialog")) co_await engine::NextFrame{};
  LiftMask();
  // The row again while the dialog is still open.
  Restart("NextTaskStar", WaitRow("NextTaskStar", [this](engine::SceneObject* row) {
            PointAt(row, "", {}, [this](engine::PointerEventData& e) {
              ForwardTap(currShowTran.get(), e);
              if (!closed()) Restart("WaitNpcDialogOpen", WaitNpcDialogOpen());
            }, Mark::Rectangle);
          }));
}

// --- Fifth ---

void FifthTaskGuide::OnRowFound(engine::SceneObject* row) {
  TaskRowGuide::OnRowFound(row);
  // Replaces the shared dialog wait: the row comes back after the dialog.
  Restart("WaitNpcDialogOpen", DialogHidesRow());
}

engine::Routine FifthTaskGuide::DialogHidesRow() {
  while (!StoryWindow("WinNpcDialog")) co_await engine::NextFrame{};
  LiftMask();
  // One chain: the home wait restarts in its own slot, so a second dialog
  // does not start a second row.
  Restart("WaitWindowOpen", WaitWindowOpen());
}

void FifthTaskGuide::ClickTaskGuideBtn(engine::PointerEventData& eventData) {
  StoryRowGuide::ClickTaskGuideBtn(eventData);
  if (closed()) return;
  // Unlike the second guide, an entry window without its button is waited on here and does not end
  // the guide.
  Restart("WinSpeakDramaEnterOpen", WaitDramaEnter([this](engine::PointerEventData& e) { ClickEnterBattleBtn(e); }));
}

void FifthTaskGuide::ClickEnterBattleBtn(engine::PointerEventData& eventData) {
  ForwardTap(currShowTran.get(), eventData);
  if (closed()) return;
  LiftMask();
  Listen(WindowManager::kFocusChangedEvent, "WaitCapturePetWindowOpen", [this] { WaitCapturePetWindowOpen(); });
  Listen(Battle::kBattleFinishNotify, "DramaBattleWin", [this](int32_t type, bool won) { DramaBattleWin(type, won); });
}

void FifthTaskGuide::WaitCapturePetWindowOpen() {
  WindowManager* windows = WindowManager::Instance().get();
  MainWin* focus = windows ? windows->FocusNormalWin() : nullptr;
  // A non-null focus implies a manager, so the second test can use windows. Without the first
  // test, a null focus would equal an absent capture window and pass.
  if (!focus || focus != windows->GetWindow("WinCapturePet")) return;
  // Dropped on the first match, so refocusing the capture window later does not put the hand on
  // the ball again.
  Unlisten("WaitCapturePetWindowOpen");
  winCapturePet = engine::Ref<MainWin>(focus);
  engine::SceneObject* ball = focus->gameObject()->Find(kBallPath);
  if (!ball) {
    // Without the ball there is nothing to point at; the guide closes without Complete, as it does
    // after a lost story battle.
    Close();
    return;
  }
  if (WinGuide* win = window()) win->HideForceGuideHand();
  PointAt(
      ball, "-1004526", {249, -127}, [this](engine::PointerEventData& e) { ClickBall(e); }, Mark::Hand);
  Listen(WinCapturePet::kSuccessEvent, "CaptureBeginDrag", [this] { CaptureBeginDrag(); });
}

void FifthTaskGuide::ClickBall(engine::PointerEventData& eventData) {
  ForwardTap(currShowTran.get(), eventData);
  if (closed()) return;
  LiftMask();
}

// Despite its name, it runs on the capture window's success event, not on a drag.
void FifthTaskGuide::CaptureBeginDrag() {
  LiftMask();
  if (WinGuide* win = window()) win->ShowTalk({249, -127}, Localization::GetString("-1004527").value_or("-1004527"), false);
  // A further success restarts the two-second timer: events at 0 s and 1.5 s hide the talk at
  // about 3.5 s.
  Restart("WaitHideHandTip", WaitHideHandTip());
}

engine::Routine FifthTaskGuide::WaitHideHandTip() {
  static const engine::WaitForSeconds shown{2};
  co_await shown;
  // The window is fetched after the wait, since it may have closed in the meantime.
  if (WinGuide* win = window()) win->HideTalk();
}

void FifthTaskGuide::DramaBattleWin(int32_t battleType, bool iswin) {
  if (battleType != kStoryBattleType) return;
  if (!iswin) {
    Close();
    return;
  }
  Restart("NextTaskStar", WaitRow("NextTaskStar", [this](engine::SceneObject* row) {
            PointAt(row, "", {}, [this](engine::PointerEventData& e) { ClickGuideBtn(e); }, Mark::Rectangle);
          }));
}

void FifthTaskGuide::ClickGuideBtn(engine::PointerEventData& eventData) {
  // Base version again: the override would start another wait for the drama entry.
  StoryRowGuide::ClickTaskGuideBtn(eventData);
  if (closed()) return;
  Restart("ThreeStepDialogOpen", ThreeStepDialogOpen());
}

// Forms a loop with ClickGuideBtn: the dialog lifts the mask, the row is pointed at again, and its
// tap restarts this routine. If the dialog is still open at that tap, the mask lifts without a
// further wait.
engine::Routine FifthTaskGuide::ThreeStepDialogOpen() {
  while (!StoryWindow("WinNpcDialog")) co_await engine::NextFrame{};
  LiftMask();
  Restart("NextTaskStar", WaitRow("NextTaskStar", [this](engine::SceneObject* row) {
            PointAt(row, "", {}, [this](engine::PointerEventData& e) { ClickGuideBtn(e); }, Mark::Rectangle);
          }));
}
