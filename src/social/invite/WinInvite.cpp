/*
 * Shows the download invitation and shares it as text. Start finds the parts and fills the
 * description, then starts GetUrlList, which fetches the address file in the background and
 * completes the download line. The two sides meet in isGetUrl: until it is set, and after a failed
 * fetch, a click on share does nothing.
 */
#include "social/invite/WinInvite.h"

#include "boot/sdk/SDKInterface.h"
#include "boot/sdk/ServerAddresses.h"
#include "boot/tools/ShareTool.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/system/DateTime.h"
#include "engine/ui/Text.h"
#include "engine/web/WebRequest.h"
#include "model/Handbook.h"
#include "model/User.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "social/invite/InviteRecords.h"
#include "social/invite/InviteWeb.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"

void WinInvite::Start() {
  MainWin::Start();
  engine::SceneObject* root = gameObject();
  btn_exit = engine::Ref<engine::SceneObject>(root->Find("bg/exit"));
  btn_share = engine::Ref<engine::SceneObject>(root->Find("bg/btn_Share"));
  txt_Des = engine::Ref<engine::SceneObject>(root->Find("bg/txt_Des"));
  txt_Download = engine::Ref<engine::SceneObject>(root->Find("bg/txt_Download"));
  SetData();
  StartRoutine(GetUrlList());
  const engine::Ref<WinInvite> self(this);
  AddEventCallBack(btn_exit.get(), engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self, [this](engine::PointerEventData&) { Close(); }), UIType::Other);
  AddEventCallBack(btn_share.get(), engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self, [this](engine::PointerEventData&) { OnShare(); }), UIType::Other);
}

void WinInvite::SetData() {
  const Model::User* me = Model::User::Me.get();
  const int32_t kinds = me && me->m_PetIllustrationData ? me->m_PetIllustrationData->GetCurrentOwnPetVariousTypeNum() : 0;
  // The player is named by the role's name.
  const std::string name = me ? me->UserName : std::string();
  // The name is escaped because the label reads markup. The shared line below takes it raw, since
  // StripTags removes tags there, including those inside the name. Without a user the name is
  // empty and the count 0.
  desText = Localization::StrFormat(kDesText, engine::RichText::Escape(name), std::string(kProductName), kinds);
  templateparts::SetLabel(txt_Des, desText);
  // The shared text: every tag of the whole line dropped.
  shareDes_ = InviteRecords::StripTags(Localization::StrFormat(kDesText, name, std::string(kProductName), kinds));
}

engine::Routine WinInvite::GetUrlList() {
  isGetUrl = false;
  // The tick count in the query makes the address differ from one request to the next, so a copy
  // cached under an earlier address does not match.
  lastAddress = Qz::Format("{0}{1}?{2}", ServerAddresses::UpdateServer(), kUrlFile, engine::DateTime::UtcNow().Ticks());
  auto request = engine::WebRequest::Get(lastAddress);
  co_await request->SendWebRequest();
  const auto body = InviteWeb::Body(*request, "url.json");
  // Body has already logged the failure and disposed of the request, so nothing more is reported
  // here.
  if (!body) co_return;
  std::string error;
  const auto address =
      InviteRecords::ReadDownloadUrl(*body, engine::Application::identifier(), SDKInterface::ChannelName(), &error);
  if (!address) {
    Qz::Logger::LogErrorFormat("邀请 url.json unreadable: {0}", error);
    co_return;
  }
  downloadText = Qz::Format("{0}{1}", Localization::GetString(kDownloadText).value_or(""), *address);
  templateparts::SetLabel(txt_Download, engine::RichText::Escape(downloadText));
  // Set last, once downloadText is complete, because OnShare takes the flag as proof that the text
  // can be sent. The member keeps the unescaped text for sharing; only the label gets the escaped
  // form.
  isGetUrl = true;
}

void WinInvite::OnShare() {
  if (!isGetUrl) return;
  ShareTool::ShareText(shareDes_ + "\r\n" + downloadText);
}
