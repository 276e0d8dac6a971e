// The HUD's automatic-battle button, its strip of bobbing texts and the
// reactions to the player's movement.
#include "actors/Player.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "home/HomeParts.h"
#include "home/WinHome.h"
#include "model/Hangup.h"
#include "model/User.h"
#include "net/Messenger.h"
#include "pets/handbook/NewIllustrationStage.h"
#include "tasks/MissonItem.h"
#include "qz/Logger.h"
#include "tasks/WinTask.h"
#include "ui/windows/TemplateParts.h"
#include "world/MapObjectHooks.h"
#include "world/MapWorld.h"

namespace {

constexpr float kWaveHeight = 5;
constexpr float kWaveSeconds = 0.8f;
// Each child starts 0.1 s after the one before and takes 0.8 s one way, 1.6 s for a full up and
// down. The ninth child thus sets off as the first reaches the top.
constexpr float kWaveStepSeconds = 0.1f;

using templateparts::Show;

bool CanTriggerBattle() { return Model::User::Me && Model::User::Me->IsCanTriggerBattle; }

bool InMonsterArea() {
  MapWorld* world = MapWorld::Current();
  return world && world->IsInMonsterArea;
}

bool MeetsMonsters() {
  Player* me = MapObjectHooks::Me();
  return me && me->IsAutoMeetMonster();
}

}  // namespace

// Leaves one of the three buttons chosen: end while battles can trigger, otherwise start inside a
// monster area and near-monster outside it.
void WinHome::SetTriggerBattleComplate() {
  const bool trigger = CanTriggerBattle();
  if (trigger) {
    Show(_nearMonster_Btn.get(), false);
    Show(_startFight_Btn.get(), false);
    Show(_endFight_Btn.get(), true);
  } else {
    Show(_endFight_Btn.get(), false);
    const bool inArea = InMonsterArea();
    Show(_startFight_Btn.get(), inArea);
    Show(_nearMonster_Btn.get(), !inArea);
  }
  // Passed on in both cases, so switching the trigger off also ends the player's running back and
  // forth.
  if (Player* me = MapObjectHooks::Me()) me->SetRunningBackAndForth(trigger);
}

void WinHome::EnterMonsterArea() {
  Show(_nearMonster_Btn.get(), false);
  if (CanTriggerBattle()) {
    Show(_startFight_Btn.get(), false);
    Show(_endFight_Btn.get(), true);
    // Goes through the click handler so that the strip text, the flag and the player change
    // together.
    ClickAutoMeetMonster();
  } else {
    Show(_startFight_Btn.get(), true);
    Show(_endFight_Btn.get(), false);
  }
}

// Start is hidden either way because it belongs to the area; the end button stays while battles
// can still trigger.
void WinHome::LeaveMonsterArea() {
  const bool trigger = CanTriggerBattle();
  Show(_nearMonster_Btn.get(), !trigger);
  Show(_startFight_Btn.get(), false);
  Show(_endFight_Btn.get(), trigger);
}

void WinHome::ClickAutoMeetMonster() {
  HideGroup();
  ShowMoveTextType(static_cast<int>(TextType::自动遇敌));
  _isClickBeginFight = true;
  if (Player* me = MapObjectHooks::Me()) me->AutoMeetMonster(true);
}

// Reverses ClickAutoMeetMonster and also clears the hang-up battle flag. The flags and the strip
// change even when there is no player.
void WinHome::ClickEndFightMonster() {
  HideGroup();
  _isClickBeginFight = false;
  ShowMoveTextType(static_cast<int>(TextType::全部关闭));
  Model::HangupData::IsHangUpBattle = false;
  if (Player* me = MapObjectHooks::Me()) me->AutoMeetMonster(false);
}

// `type` counts from 1, so 2 shows only _meetMonster, at index 1. A value outside 1 to 6 matches
// nothing and hides all six. The array order must stay in step with TextType.
void WinHome::ShowMoveTextType(int type) {
  engine::SceneObject* texts[6] = {_autoFight.get(), _meetMonster.get(), _battleText.get(),
                                   _worldBossText.get(), _catchText.get(), _autoCatchText.get()};
  for (int i = 0; i < 6; ++i) Show(texts[i], type == i + 1);
}

// The text is taken by value because the routine goes on after its caller returns. It and its
// child count are tested again after each wait, as either may have changed meanwhile.
engine::Routine WinHome::StripWave(engine::Ref<engine::SceneObject> text) {
  static const engine::WaitForSeconds step{kWaveStepSeconds};
  for (int i = 0; text && i < text->childCount(); ++i) {
    // With -1 loops the tween has no end of its own and goes on after this routine has finished.
    engine::DOLocalMoveY(text->GetChild(i), kWaveHeight, kWaveSeconds).SetLoops(-1, engine::LoopType::Yoyo);
    co_await step;
  }
}

void WinHome::MainRoleStartMove() {
  StopAutoStrip();
  // Taking control by hand drops the tracked task, so no dialogue close or
  // battle end picks the old automatic task up again.
  MissonItem::SelectTask = nullptr;
  CallPlug("WinTask", WinTask::kHIdeSelectTaskFX);
}

void WinHome::MainRoleStartMove(bool clearTask) {
  StopAutoStrip();
  // With false the tracked task survives and only the strip and the selection effect go; the
  // overload without arguments always clears it.
  if (clearTask) {
    MissonItem::SelectTask = nullptr;
    Qz::Logger::LogError("MissonItem.SelectTask = null");
  }
  CallPlug("WinTask", WinTask::kHIdeSelectTaskFX);
}

// Hides two of the six texts and leaves the others as they are. The player is not told to stop
// meeting monsters; ClickEndFightMonster does that.
void WinHome::StopAutoStrip() {
  HideGroup();
  _isClickBeginFight = false;
  Show(_autoFight.get(), false);
  Show(_meetMonster.get(), false);
}

void WinHome::MainRoleStopMove() {
  Player* me = MapObjectHooks::Me();
  // The tip stays while the player is still meeting monsters, and without a player nothing
  // changes.
  if (me && !me->IsAutoMeetMonster()) HideAutoPathTip();
}

void WinHome::HideAutoPathTip() {
  Show(_autoFight.get(), false);
  Show(_meetMonster.get(), false);
}

void WinHome::MainRoleAutoMove() {
  HideGroup();
  ShowMoveTextType(static_cast<int>(MeetsMonsters() ? TextType::自动遇敌 : TextType::自动寻路));
}

void WinHome::AutoMeetChange(bool autoMeet) {
  // Only switching off is handled here; the text and flag for switching on are set in
  // ClickAutoMeetMonster.
  if (autoMeet) return;
  _isClickBeginFight = false;
  Show(_meetMonster.get(), false);
}

void WinHome::Pathfinding(bool isPathfinding) {
  // Meeting monsters outranks pathfinding, so the reset event goes out only when neither is going
  // on.
  if (MeetsMonsters()) {
    ShowMoveTextType(static_cast<int>(TextType::自动遇敌));
  } else if (isPathfinding) {
    ShowMoveTextType(static_cast<int>(TextType::自动寻路));
  } else {
    ShowMoveTextType(static_cast<int>(TextType::全部关闭));
    Messenger::Broadcast(kResetMoveEvent);
  }
}

void WinHome::DramaStart(int dramID) {
  (void)dramID;
  NewIllustrationStage& stage = NewIllustrationStage::Instance();
  // The clearing runs only while the stage is showing, and the log line appears only if it
  // returned true.
  if (stage.IsShow() && stage.ClearAllPetIllustration()) Qz::Logger::Log("#图鉴# 图鉴展示未清除");
}
