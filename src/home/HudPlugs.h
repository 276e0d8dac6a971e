#pragma once
// The HUD's plug windows and services beside WinHome itself: the currency
// bar (WinCurrency), the function unlock plug (WinUnlockFunction), the
// device plug (WinDeviceInfo), the role-action entries (WinRoleAction), the
// empty settings window (WinSetPanel), the quick-use prompt
// (WinHomeUseItem), the notification row (WinApplyChat), the world-level
// notice and detail (WinWorldGradeNotice, WinWorldGradeTip), the
// level-rewards page (WinUpdateGrade) and the reward-tip queue
// (ControlTipGetNewRewardData). Register makes the classes known by name,
// so the HUD's plug routine and the chat and photo windows create them by
// class name, installs the reward-tip queue into the tips' hooks and the
// quick-use prompt into the treasure controller's, and registers the family
// controller (NDCFamily) the HUD's family button asks. The app's
// registration calls it.
//
// Threads: main thread only.

namespace HudPlugs {

void Register();

}  // namespace HudPlugs
