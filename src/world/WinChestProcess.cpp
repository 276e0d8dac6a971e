/*
 * Keeps the fraction and text for its getters, passes them to the child controls where present,
 * and closes through one guarded call.
 */
#include "world/WinChestProcess.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

void WinChestProcess::SetValue(float fraction) {
  value_ = fraction;
  if (engine::SceneObject* slider = gameObject()->Find("Slider"))
    if (auto* control = slider->GetComponent<engine::Slider>()) control->SetValueWithoutNotify(fraction);
}

void WinChestProcess::SetDescribe(const std::string& text) {
  describe_ = text;
  if (engine::SceneObject* label = gameObject()->Find("Text"))
    if (auto* control = label->GetComponent<engine::Text>()) control->SetText(text);
}

void WinChestProcess::CloseBar() {
  // OnDestroy calls this again for a window that may already be closing, hence the check.
  if (!closedOrClosing) Close();
}

void WinChestProcess::OnDestroy() {
  CloseBar();
  MainWin::OnDestroy();
}
