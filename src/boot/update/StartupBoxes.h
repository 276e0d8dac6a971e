#pragma once
// The message boxes of the update check and the server list: a box of the
// window manager with its OK and Cancel reactions attached. The reactions
// run once, from the frame of the press. Nothing is shown (an error is
// logged, the result is null) while there is no window manager or no box
// template: a caller that waits for a press must then go on by itself.

#include <functional>
#include <optional>
#include <string>

#include "ui/windows/tips/MessageBox.h"

class StartupBoxes {
 public:
  // `title` empty: the box's default title. `okText` / `cancelText`: the
  // button texts to show instead of the template's (none keeps them).
  static MessageBox* Show(const std::string& title, const std::string& message, MessageBox::ButtonType type,
                          std::function<void()> onOk, std::function<void()> onCancel,
                          std::optional<std::string> okText = std::nullopt,
                          std::optional<std::string> cancelText = std::nullopt);
  // The text of a text id (the id itself when it has none).
  static std::string Text(const std::string& id);
};
