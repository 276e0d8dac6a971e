#pragma once
// Registers the rule windows' classes "WinRuleDic" and "WinOnlineRuleTip"
// (window records attach them by name). Idempotent; called at start-up.
void RegisterRuleWindows();
