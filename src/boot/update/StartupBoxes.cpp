/*
 * Shows a message box with its texts and reactions attached, and looks up display texts.
 */
#include "boot/update/StartupBoxes.h"

#include "qz/Logger.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowManager.h"

MessageBox* StartupBoxes::Show(const std::string& title, const std::string& message, MessageBox::ButtonType type,
                               std::function<void()> onOk, std::function<void()> onCancel,
                               std::optional<std::string> okText, std::optional<std::string> cancelText) {
  WindowManager* manager = WindowManager::Instance().get();
  MessageBox* box = manager ? manager->ShowMessageBox(title, message, type) : nullptr;
  // A missing manager and a missing box end alike; the callbacks are then dropped without being
  // called.
  if (!box) {
    Qz::Logger::LogError("MessageBox unavailable: " + message);
    return nullptr;
  }
  if (okText) box->Settext_ok(*okText);
  if (cancelText) box->Settext_cancel(*cancelText);
  // An empty callback attaches nothing to its button.
  if (onOk) box->SetButtonMessage(MessageBox::IDOK, Dialog::ClickCallback(std::move(onOk)));
  if (onCancel) box->SetButtonMessage(MessageBox::IDCANCEL, Dialog::ClickCallback(std::move(onCancel)));
  return box;
}

// An unknown id comes back as itself, so "-400278" would appear on screen instead of a blank.
std::string StartupBoxes::Text(const std::string& id) { return Localization::GetString(id).value_or(id); }
