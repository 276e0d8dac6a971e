/*
 * Carries a gift code from the input field to the web back-end and turns the reply into a tip, a
 * silent close or a dialog that stays open. OnConfirm builds the JSON body and starts SendPost,
 * which suspends until the request ends and then hands the text to ReplyTip. ReplyTip decides from
 * the text alone, touching no member, and SendPost acts on its answer. A text id is shown as it
 * stands when Localization has no text for it.
 */
#include "activity/welfare/WinDuihuan.h"

#include "activity/welfare/WelfareParts.h"
#include "boot/main/Main.h"
#include "boot/sdk/SDKInterface.h"
#include "boot/webapi/InnerApiRequest.h"
#include "engine/android/JavaClass.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/InputField.h"
#include "engine/web/WebRequest.h"
#include "model/User.h"
#include "ui/controls/TextEffects.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/TemplateParts.h"

namespace {

constexpr const char* kEmptyCodeTip = "-300195";
constexpr const char* kSuccessTip = "-300603";
constexpr const char* kConnectionTip = "-300608";
constexpr int32_t kGiftSuccessCode = 20000;

// The tip of a refusal code, or none for a code the back-end does not
// refuse with.
std::optional<std::string> RefusalTip(int32_t code) {
  // Several codes share one text, and -9 gives the same text as a failed connection. A code not
  // listed, such as 20000 or 0, gives none, which ReplyTip reads as no refusal.
  switch (code) {
    case -10:
    case -7:
    case -5: return std::string("-300605");
    case -9: return std::string("-300608");
    case -8: return std::string("-300607");
    case -6: return std::string("-300606");
    case -4:
    case -3:
    case -2:
    case -1: return std::string("-300604");
    default: return std::nullopt;
  }
}

engine::InputField* CodeField(engine::SceneObject* node) {
  return node ? node->GetComponent<engine::InputField>() : nullptr;
}

// The clipboard's text through the Java bridge; none when it cannot be read.
std::optional<std::string> ClipboardText() {
  // Each step needs the object from the step before, so one catch covers the whole chain, and a
  // std::exception from any call ends as none. Only the clip's first item is used.
  try {
    const engine::JavaObject activity = CopyTool::Current();
    const std::string service = activity.GetStatic<std::string>("CLIPBOARD_SERVICE");
    const engine::JavaObject manager = activity.Call<engine::JavaObject>("getSystemService", service);
    const engine::JavaObject clip = manager.Call<engine::JavaObject>("getPrimaryClip");
    const engine::JavaObject item = clip.Call<engine::JavaObject>("getItemAt", 0);
    return item.Call<std::string>("getText");
  } catch (const std::exception& e) {
    engine::Log::Info(e.what());
  }
  return std::nullopt;
}

}  // namespace

void WinDuihuan::Start() {
  MainWin::Start();
  emptyClickCount = 0;
  engine::SceneObject* root = gameObject();
  Title = engine::Ref<engine::SceneObject>(root->Find("Bg/Top/Text"));
  InputName = engine::Ref<engine::SceneObject>(root->Find("Bg/InputName"));
  Zhantie = engine::Ref<engine::SceneObject>(root->Find("Bg/Zhantie"));
  Confirm = engine::Ref<engine::SceneObject>(root->Find("Bg/Confirm"));
  welfareparts::OnTap(this, root->Find("Mask"), [this] { MainWin::Close(); });
  welfareparts::OnTap(this, Zhantie.get(), [this] { OnZhantie(); });
  welfareparts::OnTap(this, Confirm.get(), [this] { OnConfirm(); });
}

std::string WinDuihuan::Code() const {
  const engine::InputField* field = CodeField(InputName.get());
  return field ? field->text() : std::string();
}

void WinDuihuan::OnZhantie() {
  engine::InputField* field = CodeField(InputName.get());
  if (!field) return;
  // A failed read leaves the typed text alone; a successful one replaces the whole field instead
  // of adding to it.
  if (auto text = ClipboardText()) field->SetText(*text);
}

void WinDuihuan::OnConfirm() {
  const std::string code = Code();
  if (code.empty()) {
    // The count restarts in Start and not when a code is sent, so empty confirmations add up even
    // with real posts between them. The first five show the tip alone; the sixth shows it and also
    // closes this dialog.
    ++emptyClickCount;
    templateparts::Tip(Localization::GetString(kEmptyCodeTip).value_or(kEmptyCodeTip), kTipSeconds, false);
    if (emptyClickCount >= kEmptyClicksToSettings) {
      if (WindowManager* manager = WindowManager::Instance().get())
        if (auto info = manager->CreateWindow(BundlePath::commonui, MainWinFile::GraphicSetting, "GraphicSettings")) {
          info->SetShowCoverBack(false);
          info->Open();
        }
      MainWin::Close();
    }
    return;
  }
  InfoPost post;
  post.gift_key = code;
  const Main* main = Main::Existing();
  post.server_id = std::to_string(main && main->serverConfig ? main->serverConfig->active : 0);
  post.player_id = std::to_string(welfareparts::Me() ? welfareparts::Me()->ID : 0);
  ++postsUnderway;
  StartRoutine(SendPost(post.ToJson()));
}

std::optional<std::string> WinDuihuan::ReplyTip(const std::string& reply) {
  // A plain search of the raw text, made before parsing, so a reply that holds 20000 but does not
  // parse still gives the success tip.
  const bool granted = reply.find(std::to_string(kGiftSuccessCode)) != std::string::npos;
  // An empty reply holds neither 20000 nor "code" and so ends here.
  if (!granted && reply.find("code") == std::string::npos) return std::string(kConnectionTip);
  std::string cleaned = reply;
  // The 13 characters are the 11 of the words plus their two quotes: "token error"{"code":-8}
  // becomes {"code":-8}, which gives "-300607".
  for (size_t at; (at = cleaned.find("\"token error\"")) != std::string::npos;) cleaned.erase(at, 13);
  InfoGet answer;
  const bool read = InfoGet::FromJson(cleaned, answer);
  const std::optional<std::string> refusal = read ? RefusalTip(answer.code) : std::nullopt;
  // Guard: a refusal whose message holds the number 20000 ("limit 20000
  // reached") is a refusal; it is not reported as a granted gift.
  if (granted) return refusal.value_or(std::string(kSuccessTip));
  if (!read) return std::nullopt;
  // Read, but neither granted nor refused: the empty string tells SendPost to close without a tip.
  return refusal.value_or(std::string());
}

// The body is taken by value because it must live on in the routine after OnConfirm's temporary
// string is gone.
engine::Routine WinDuihuan::SendPost(std::string body) {
  auto request = engine::WebRequest::Post(SDKInterface::GMUrlBase() + kPath, std::move(body), std::string());
  co_await request->SendWebRequest();
  // An error status still carries the back-end's reply (a refusal sent as
  // 4xx with its code); a failed connection leaves no text.
  const std::string reply =
      !request->isNetworkError() && request->downloadHandler() ? request->downloadHandler()->text() : std::string();
  request->Dispose();
  --postsUnderway;
  const std::optional<std::string> tip = ReplyTip(reply);
  if (!tip) co_return;
  if (!tip->empty()) templateparts::Tip(Localization::GetString(*tip).value_or(*tip), kTipSeconds, false);
  MainWin::Close();
}
