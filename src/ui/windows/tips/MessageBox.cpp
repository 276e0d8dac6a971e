/*
 * Runs a pop-up box with a title, a message and up to two buttons. Awake binds the template's
 * child nodes to references, and the text properties, InitMessageBox and most layout calls work
 * through these, so they come after it. SetButtonMessage stores a reaction under a button id. A
 * click asks for the box to be closed and then runs the reaction stored for that id. When its
 * object is destroyed, the box takes itself off the manager's list.
 */
#include "ui/windows/tips/MessageBox.h"

#include <exception>

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "qz/Logger.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowManager.h"

namespace {

template <class T>
engine::Ref<T> ComponentAt(engine::SceneObject* object) {
  // A null object gives an empty reference, so Awake can pass in a failed lookup unchecked.
  return engine::Ref<T>(object ? object->GetComponent<T>() : nullptr);
}

// A missing label reads as an empty string, just like a blank one.
std::string TextOf(const engine::Ref<engine::Text>& text) {
  auto* live = text.get();
  return live ? live->text() : std::string();
}

void SetSize(engine::SceneObject* object, float w, float h) {
  if (auto* rect = object ? object->GetComponent<engine::RectTransform>() : nullptr) rect->SetSizeDelta({w, h});
}

void SetPos(engine::SceneObject* object, float x, float y, float z) {
  if (auto* rect = object ? object->GetComponent<engine::RectTransform>() : nullptr)
    rect->SetAnchoredPosition3D({x, y, z});
}

engine::SceneObject* ObjectOf(const engine::Component* component) {
  return component ? component->gameObject() : nullptr;
}

}  // namespace

engine::SceneObject* MessageBox::Child(const char* path) const { return gameObject()->Find(path); }

void MessageBox::Awake() {
  txt_title = ComponentAt<engine::Text>(Child("txt_title"));
  txt_message = ComponentAt<engine::Text>(Child("txt_message"));
  btn_ok = ComponentAt<engine::Button>(Child("group/btn_ok"));
  btn_cancel = ComponentAt<engine::Button>(Child("group/btn_cancel"));
  // The label is searched for below its button, so without the button its reference stays empty.
  if (auto* ok = ObjectOf(btn_ok.get())) txt_ok = ComponentAt<engine::Text>(ok->Find("txt_ok"));
  if (auto* cancel = ObjectOf(btn_cancel.get())) txt_cancel = ComponentAt<engine::Text>(cancel->Find("txt_cancel"));
}

void MessageBox::OnDestroy() {
  // The manager may already be gone, and then there is no list to leave.
  if (WindowManager* manager = WindowManager::Instance().get()) manager->RemoveMessageBox(this);
}

// --- Properties ---

std::string MessageBox::title() const { return TextOf(txt_title); }
void MessageBox::Settitle(std::string value) {
  // An empty title is replaced by the localized default; if that has no text either, the label is
  // set to an empty string.
  if (value.empty()) value = Localization::GetString(kDefaultTitleKey).value_or("");
  templateparts::SetLabel(txt_title, std::move(value));
}
std::string MessageBox::text_ok() const { return TextOf(txt_ok); }
void MessageBox::Settext_ok(std::string value) { templateparts::SetLabel(txt_ok, std::move(value)); }
std::string MessageBox::text_cancel() const { return TextOf(txt_cancel); }
void MessageBox::Settext_cancel(std::string value) { templateparts::SetLabel(txt_cancel, std::move(value)); }
std::string MessageBox::message() const { return TextOf(txt_message); }
void MessageBox::Setmessage(std::string value) { templateparts::SetLabel(txt_message, std::move(value)); }
engine::TextAnchor MessageBox::alignment() const {
  auto* text = txt_message.get();
  return text ? text->alignment() : engine::TextAnchor::UpperLeft;
}
void MessageBox::Setalignment(engine::TextAnchor value) {
  if (auto* text = txt_message.get()) text->SetAlignment(value);
}

// --- Set-up and reactions ---

void MessageBox::InitMessageBox(std::optional<std::string> title, std::optional<std::string> message,
                                ButtonType type) {
  // MB_OK and MB_OKONLY both show OK alone, MB_CANCEL shows Cancel alone, and a value outside
  // these four hides both buttons.
  const bool showOk = type == ButtonType::MB_OK || type == ButtonType::MB_OKONLY || type == ButtonType::MB_OKCANCEL;
  const bool showCancel = type == ButtonType::MB_CANCEL || type == ButtonType::MB_OKCANCEL;
  if (auto* ok = ObjectOf(btn_ok.get())) ok->SetActive(showOk);
  if (auto* cancel = ObjectOf(btn_cancel.get())) cancel->SetActive(showCancel);
  // Wired once however often the box is set up.
  if (auto* ok = btn_ok.get()) {
    ok->onClick.RemoveListener(this, &MessageBox::OnClickOK);
    ok->onClick.AddListener(this, &MessageBox::OnClickOK);
  }
  if (auto* cancel = btn_cancel.get()) {
    cancel->onClick.RemoveListener(this, &MessageBox::OnClickCancel);
    cancel->onClick.AddListener(this, &MessageBox::OnClickCancel);
  }
  // An absent title leaves the label untouched, whereas a present but empty one goes through
  // Settitle and becomes the default title.
  if (title) Settitle(std::move(*title));
  if (message) Setmessage(std::move(*message));
}

bool MessageBox::SetButtonMessage(int btid, engine::SceneObject* target, std::string funname) {
  // Guard: a button id past OK and Cancel has no record.
  if (!target || funname.empty() || btid < IDOK || btid > IDCANCEL) return false;
  // This form and the delegate form fill different fields of one record, so setting one keeps the
  // other and a click runs both.
  mDelegateData[btid].mTarget = target;
  mDelegateData[btid].mFunction = std::move(funname);
  return true;
}

bool MessageBox::SetButtonMessage(int btid, ClickCallback click) {
  // Guard: a button id past OK and Cancel has no record.
  if (btid < IDOK || btid > IDCANCEL) return false;
  // A later call replaces the earlier delegate, and an empty one clears it.
  mDelegateData[btid].mDelagete = std::move(click);
  return true;
}

void MessageBox::CallBack(int id) {
  // Guard: a button id past OK and Cancel has no record.
  if (id < IDOK || id > IDCANCEL) return;
  // Copied: the reaction may close other boxes or change this one.
  const DelegateData data = mDelegateData[id];
  // The named message goes out before the delegate runs. A standard exception from either is
  // logged and stops here, and one thrown by the message skips the delegate.
  try {
    if (engine::SceneObject* target = data.mTarget.get(); target && !data.mFunction.empty())
      target->SendMessage(data.mFunction);
    if (data.mDelagete) data.mDelagete();
  } catch (const std::exception& e) {
    Qz::Logger::LogException(e);
  }
}

void MessageBox::OnClickOK() {
  // The close is requested first, so the box goes away even when the reaction throws or none is
  // stored.
  CloseDialog();
  CallBack(IDOK);
}

void MessageBox::OnClickCancel() {
  CloseDialog();
  CallBack(IDCANCEL);
}

// --- Layout ---

void MessageBox::SetWindowBgWH(float w, float h) {
  // The inner parts keep fixed margins: 600 by 400 gives a "bg_main" of 500 by 220 and a message
  // of 480 by 200. Nothing is clamped, so w must exceed 120 and h 200 for all sizes to stay
  // positive.
  SetSize(Child("bg"), w, h);
  SetSize(Child("bg_main"), w - 100, h - 180);
  SetSize(ObjectOf(txt_message.get()), w - 120, h - 200);
}

// SetWindowBgWH also sizes the message, so a custom size must be set after it.
void MessageBox::SetMsgTextWH(float w, float h) { SetSize(ObjectOf(txt_message.get()), w, h); }

void MessageBox::SetMsgTextStyle(engine::TextAnchor textAnchor, int fontSize, bool isBestFit, int MinSize,
                                 int MaxSize) {
  auto* text = txt_message.get();
  if (!text) return;
  text->SetAlignment(textAnchor);
  text->SetFontSize(fontSize);
  text->SetResizeTextForBestFit(isBestFit);
  text->SetResizeTextMinSize(MinSize);
  text->SetResizeTextMaxSize(MaxSize);
}

void MessageBox::SetMsgTextPos(float x, float y, float z) { SetPos(ObjectOf(txt_message.get()), x, y, z); }
void MessageBox::SetTitleTextPos(float x, float y, float z) { SetPos(ObjectOf(txt_title.get()), x, y, z); }
void MessageBox::SetIconPos(float x, float y, float z) { SetPos(Child("icon"), x, y, z); }
// Both buttons sit under "group", so they move together.
void MessageBox::SetBtnPos(float x, float y, float z) { SetPos(Child("group"), x, y, z); }
