#pragma once
// MessageBox: the modal box with a title, a message and OK / Cancel buttons
// that WindowManager::ShowMessageBox puts on the Top layer.
//
//   MessageBox* box = WindowManager::Instance()->ShowMessageBox("", text, MessageBox::ButtonType::MB_OKCANCEL);
//   if (box) box->SetButtonMessage(MessageBox::IDOK, Dialog::ClickCallback(this, &WinShop::OnConfirmBuy));
//
// Children, bound when the component is added: "txt_title", "txt_message",
// the buttons "group/btn_ok" and "group/btn_cancel" with their texts
// "txt_ok" and "txt_cancel", and for the layout operations "bg", "bg_main",
// "icon" and "group".
//
// A click on a button first closes the box (its object goes at the end of
// the frame) and then runs that button's reaction: the operation named for
// it sent to every component of its target object, then its delegate. An
// exception from either is logged and goes no further. The box takes
// itself off the manager's list when it is destroyed.
//
// Threads: main thread only.

#include <array>
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/TextAnchor.h"
#include "ui/windows/tips/Dialog.h"
#include "ui/windows/tips/MessageBoxButtons.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class MessageBox : public Dialog {
 public:
  using ButtonType = MessageBoxButtonType;
  // Plain values: button ids are also passed as int.
  enum ButtonID : int { IDOK = 0, IDCANCEL = 1 };

  // The reaction of one button.
  struct DelegateData {
    engine::Ref<engine::SceneObject> mTarget;
    std::string mFunction;
    ClickCallback mDelagete;
  };

  // The language-table entry shown as title when the title is set empty.
  static constexpr const char* kDefaultTitleKey = "tishi";

  MessageBox() = default;
  // A copy binds its own children and starts without reactions.
  MessageBox(const MessageBox& other) : Dialog(other) {}

  engine::Ref<engine::Text> txt_title;
  engine::Ref<engine::Text> txt_ok;
  engine::Ref<engine::Text> txt_cancel;
  engine::Ref<engine::Text> txt_message;
  engine::Ref<engine::Button> btn_ok;
  engine::Ref<engine::Button> btn_cancel;
  std::array<DelegateData, 2> mDelegateData;

  // --- Properties (on the matching texts; "" when the text is missing) ---
  std::string title() const;
  // Null or empty shows the "tishi" entry.
  void Settitle(std::string value);
  std::string text_ok() const;
  void Settext_ok(std::string value);
  std::string text_cancel() const;
  void Settext_cancel(std::string value);
  std::string message() const;
  void Setmessage(std::string value);
  engine::TextAnchor alignment() const;
  void Setalignment(engine::TextAnchor value);

  // Shows the buttons of `type` and wires them; a title or message that is
  // given replaces the template's text.
  void InitMessageBox(std::optional<std::string> title, std::optional<std::string> message, ButtonType type);
  // Records an operation sent by name to `target`'s components; false
  // (nothing recorded) without a target, with an empty name or a button id
  // other than IDOK / IDCANCEL.
  bool SetButtonMessage(int btid, engine::SceneObject* target, std::string funname);
  // Records the button's delegate (replacing an earlier one); false only for
  // a button id other than IDOK / IDCANCEL.
  bool SetButtonMessage(int btid, ClickCallback click);
  // Runs the reaction recorded for button `id`.
  void CallBack(int id);
  void OnClickOK();
  void OnClickCancel();

  // --- Layout ---
  void SetWindowBgWH(float w, float h);
  void SetMsgTextWH(float w, float h);
  void SetMsgTextStyle(engine::TextAnchor textAnchor, int fontSize, bool isBestFit, int MinSize, int MaxSize);
  void SetMsgTextPos(float x, float y, float z);
  void SetTitleTextPos(float x, float y, float z);
  void SetIconPos(float x, float y, float z);
  void SetBtnPos(float x, float y, float z);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::SceneObject* Child(const char* path) const;
};
