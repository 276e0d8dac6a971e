#pragma once
// The tips and message boxes the update check, the server list and the
// notices show, behind one narrow seam: by default they go to the window
// manager's tip and message-box operations; tests and tools may install
// their own (Install) to watch and press them.
//
// A box reports its presses through the callbacks given when it is shown
// (both may be empty); the callbacks run on the main thread, from the frame
// in which the player presses.

#include <functional>
#include <memory>
#include <string>

class StartupPrompts {
 public:
  // The buttons of a box (the window framework's MessageBox::ButtonType).
  enum class Buttons : int { OK = 0, Cancel = 1, OKCancel = 2, CloseOnly = 3, OKOnly = 4 };

  struct Box {
    std::string title;
    std::string message;
    Buttons buttons = Buttons::OK;
    // Texts of the OK and Cancel buttons (text ids); empty keeps the box's own.
    std::string okText;
    std::string cancelText;
    std::function<void()> onOk;
    std::function<void()> onCancel;
  };

  class Backend {
   public:
    virtual ~Backend() = default;
    // WindowManager::ShowTip(content, delaydestroy, loadLang, moveDot).
    virtual void ShowTip(const std::string& content, float delaydestroy, bool loadLang, bool moveDot) = 0;
    // WindowManager::CloseAllTips().
    virtual void CloseAllTips() = 0;
    // WindowManager::ShowMessageBox with the box's reactions attached.
    virtual void ShowMessageBox(Box box) = 0;
  };

  static void ShowTip(const std::string& content, float delaydestroy, bool loadLang, bool moveDot);
  static void CloseAllTips();
  static void ShowMessageBox(Box box);

  // Replaces the backend (null restores the default).
  static void Install(std::shared_ptr<Backend> backend);
  static Backend& Current();
};
