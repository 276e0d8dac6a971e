/*
 * Binds each talk window class to its name in the component registry, so that it can be found by
 * that name; RegisterDramaTypes calls this during its own registration.
 */
#include "drama/TalkWindows.h"

#include "drama/WinNarrationTalk.h"
#include "drama/WinPlotTalk.h"
#include "drama/WinSpeakDramaEnter.h"
#include "drama/WinSpokenTitle.h"
#include "engine/core/ComponentRegistry.h"

void RegisterTalkWindows() {
  engine::ComponentRegistry::Register<WinNarrationTalk>("WinNarrationTalk");
  engine::ComponentRegistry::Register<WinPlotTalk>("WinPlotTalk");
  engine::ComponentRegistry::Register<WinSpokenTitle>("WinSpokenTitle");
  engine::ComponentRegistry::Register<WinSpeakDramaEnter>("WinSpeakDramaEnter");
}
