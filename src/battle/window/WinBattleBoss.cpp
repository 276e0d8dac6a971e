// The battle window's boss head: the boss's speech bubble.
#include "battle/window/WinBattle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "ui/localization/Localization.h"

void WinBattle::ShowBossSpeak(const std::string& textId) {
  engine::SceneObject* bubble = Offset("monsterinfo/Bosshead/talkbg");
  if (!bubble) return;
  bubble->SetActive(true);
  if (engine::SceneObject* talk = bubble->Find("talk"))
    if (auto* text = talk->GetComponent<engine::Text>()) text->SetText(Localization::GetString(textId).value_or(textId));
  // A second line replaces the first and restarts the wait.
  hideBossSpeak.Stop();
  hideBossSpeak = StartRoutine(HideBossSpeakLater());
}

engine::Routine WinBattle::HideBossSpeakLater() {
  static const engine::WaitForSeconds wait{4};
  co_await wait;
  if (engine::SceneObject* bubble = Offset("monsterinfo/Bosshead/talkbg")) bubble->SetActive(false);
}
