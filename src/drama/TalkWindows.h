#pragma once
// The talk windows of tasks and story scenes, built from the bundle
// "commonui" (templates "NarrationTalk", "PlotTalk", "spokenTitle",
// "SpeakDramaEnter"): WinNarrationTalk, WinPlotTalk, WinSpokenTitle
// (TalkReveal.h for their shared line reveal) and WinSpeakDramaEnter.
void RegisterTalkWindows();
