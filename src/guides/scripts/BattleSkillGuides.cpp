/*
 * Points the player at the first battle skill slot in two guides that share their opening step.
 * WaitWindowOpen polls for the battle window, keeps it in winBattle, opens the guide's own window
 * and hands over to the subclass's ShowTalkAndHand. That routine polls the slot until it is
 * active, puts the hand on it and only then listens for battle events. Complete comes before Close
 * wherever the guide counts as done; Close alone ends it unreported.
 */
#include "guides/scripts/BattleSkillGuides.h"

#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/PointerEventData.h"
#include "guides/GuideBaseListen.h"
#include "guides/GuideManager.h"
#include "guides/WinGuide.h"
#include "protocol/battle/Battle.h"
#include "protocol/battle/fight.pb.h"
#include "ui/localization/Localization.h"
#include "ui/windows/MainWin.h"
#include "ui/windows/WindowManager.h"

namespace {

constexpr int32_t kDramaBattle = 3;
constexpr const char* kSkillTalk = "-1004581";
constexpr const char* kRestraintTalk = "-1004582";
const engine::Vector2 kSkillTalkPos{473, -120};

// Looked up afresh on each call, so comparing the result with a stored reference shows whether the
// window has gone or been replaced.
MainWin* BattleWindow() {
  WindowManager* windows = WindowManager::Instance().get();
  return windows ? windows->GetWindow("WinBattle") : nullptr;
}

// Null means there is no window or no such path in it. A slot that exists but cannot be used yet
// is still returned, and callers test activeInHierarchy for that.
engine::SceneObject* Slot(MainWin* battle) {
  engine::SceneObject* root = battle ? battle->gameObject() : nullptr;
  return root ? root->Find(ThreeTaskGuide::kSkillPath) : nullptr;
}

}  // namespace

void ThreeTaskGuide::Register() {
  GuideManager::RegisterGuide(ThreeTaskGuide::kGuideId, [](const Row& row) { return std::make_shared<ThreeTaskGuide>(row); });
  GuideManager::RegisterGuide(SecondCombatSkillRelease::kGuideId,
                              [](const Row& row) { return std::make_shared<SecondCombatSkillRelease>(row); });
}

// --- Three ---

void ThreeTaskGuide::Start() {
  GuideBase::Start();
  // The base Start may already have closed the guide, and no wait may begin after that.
  if (closed()) return;
  Restart("WaitWindowOpen", WaitWindowOpen());
}

engine::Routine BattleWindowGuide::WaitWindowOpen() {
  while (!BattleWindow()) {
    co_await engine::NextFrame{};
  }
  winBattle = engine::Ref<MainWin>(BattleWindow());
  OpenWindow();
  Restart("ShowTalkAndHand", ShowTalkAndHand());
}

engine::Routine ThreeTaskGuide::ShowTalkAndHand() {
  while (!isOnclickSkill) {
    engine::SceneObject* slot = Slot(winBattle.get());
    if (!slot) {
      // Nothing to point at in this battle: the guide has nothing to teach.
      Complete();
      Close();
      co_return;
    }
    if (slot->activeInHierarchy()) {
      isOnclickSkill = true;
      // The tap takes away only the hand; the talk stays until a release response hides
      // everything.
      PointAt(slot, kSkillTalk, kSkillTalkPos, [this](engine::PointerEventData&) {
        if (WinGuide* win = window()) win->HideHand();
      }, Mark::Hand);
      break;
    }
    co_await engine::NextFrame{};
  }
  Listen(Battle::kBattleFinishNotify, "DramaBattleWin", [this](int32_t type, bool won) { DramaBattleWin(type, won); });
  // Hiding is not closing: the guide lives on so that the restraint talk can still appear.
  Listen(Battle::kFightReleaseSkillResponse, "RecvReleaseSkill", [this] {
    if (WinGuide* win = window()) win->HideAll(false);
  });
  Listen(Battle::kBossHPChange, "RecvAttributeRestraint",
         [this](Pb::Fight_HPChange* change) { RecvAttributeRestraint(change); });
}

void ThreeTaskGuide::RecvAttributeRestraint(Pb::Fight_HPChange* hpChange) {
  if (!hpChange || hpChange->sourceskillid() != kSourceSkill) return;
  if (WinGuide* win = window()) win->ShowTalk({270, 15}, Localization::GetString(kRestraintTalk).value_or(kRestraintTalk), false);
  // One closing count from the first change; later ones only talk again.
  if (closing_) return;
  // With matching changes at 0 s and 2 s the talk is shown twice, but the count is not restarted
  // and the guide closes at 3 s.
  closing_ = true;
  Restart("LastHideGuide", LastHideGuide());
}

engine::Routine ThreeTaskGuide::LastHideGuide() {
  static const engine::WaitForSeconds wait{kLastHideSeconds};
  co_await wait;
  Complete();
  Close();
}

void ThreeTaskGuide::DramaBattleWin(int32_t battleType, bool iswin) {
  // Type 3 won completes and closes, type 3 lost only closes, and another type changes nothing.
  if (battleType != kDramaBattle) return;
  if (iswin) Complete();
  Close();
}

// --- Second combat skill ---

void SecondCombatSkillRelease::Start() {
  if (IsCompleteThisGuide(kGuideId)) {
    Close();
    return;
  }
  GuideBase::Start();
  if (closed()) return;
  // A battle end before the answers are heard is not seen: the guide waits
  // on for the slot; the battle window going ends it (below).
  Restart("WaitWindowOpen", WaitWindowOpen());
}

engine::Routine SecondCombatSkillRelease::ShowTalkAndHand() {
  for (;;) {
    // Tested every frame before the slot, because a missing slot does not end this guide as it
    // does ThreeTaskGuide.
    if (!winBattle || BattleWindow() != winBattle.get()) {
      Close();
      co_return;
    }
    engine::SceneObject* slot = Slot(winBattle.get());
    if (slot && slot->activeInHierarchy()) {
      isOnclickSkill = true;
      PointAt(slot, kSkillTalk, kSkillTalkPos, [this](engine::PointerEventData&) { Done(); }, Mark::Hand);
      break;
    }
    co_await engine::NextFrame{};
  }
  // The answers heard from two frames after the pointer on.
  co_await engine::NextFrame{};
  co_await engine::NextFrame{};
  // Both arguments are ignored, so a lost battle of whatever type also counts as done.
  Listen(Battle::kBattleFinishNotify, "DramaBattleWin", [this](int32_t, bool) { Done(); });
  Listen(Battle::kFightReleaseSkillResponse, "RecvReleaseSkill", [this] { Done(); });
}

void SecondCombatSkillRelease::Done() {
  Complete();
  Close();
}
