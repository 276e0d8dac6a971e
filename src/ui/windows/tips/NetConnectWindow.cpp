/*
 * Starts the dots routine on the label at the first frame, then on the check frames deactivates
 * the window once the net logic says so. Hiding keeps the object, so the same window can be shown
 * again.
 */
#include "ui/windows/tips/NetConnectWindow.h"

#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "net/NetConnectWindowLogic.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowManager.h"

void NetConnectWindow::Start() {
  if (engine::SceneObject* label = gameObject()->FindChild("Text")) text = label->GetComponent<engine::Text>();
  WindowManager* manager = WindowManager::Instance().get();
  if (!manager) return;
  // A missing table entry falls back to "", which leaves just the dots.
  manager->StartRoutine(manager->DotText(text, Localization::GetString(kTextId).value_or("")));
}

void NetConnectWindow::Show(std::string content) {
  if (auto* label = text.get()) label->SetText(std::move(content));
}

void NetConnectWindow::Update() {
  if (Net::NetConnectWindowLogic::IsCheckFrame(engine::Time::frameCount()) && Net::NetConnectWindowLogic::ShouldHide())
    gameObject()->SetActive(false);
}
