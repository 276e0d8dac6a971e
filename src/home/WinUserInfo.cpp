/*
 * Runs the player profile window with its settings and feedback panels. OnInit runs on the opening
 * parameter and keeps either a page number or another player's record; Start reads both, so OnInit
 * has to come first. Start then binds the buttons, fills the pages and hides what does not fit a
 * foreign profile. Settings clicks write to the stored preferences, the sound and the graphics
 * level, and a language change ends in a restart. Feedback goes from the input field through a
 * record and a JSON body to a web request, whose outcome decides what the next record carries.
 */
#include "home/WinUserInfo.h"

#include <nlohmann/json.hpp>

#include "actors/CharacterManager.h"
#include "actors/FirstControl.h"
#include "actors/HomeWindow.h"
#include "actors/Player.h"
#include "boot/main/Main.h"
#include "boot/sdk/SDKHooks.h"
#include "boot/sdk/SDKInterface.h"
#include "boot/sdk/ServerAddresses.h"
#include "boot/sound/MainSound.h"
#include "boot/update/Bootstrap.h"
#include "engine/core/AnyParam.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Toggle.h"
#include "engine/web/WebRequest.h"
#include "home/HomeParts.h"
#include "home/WinBaseInfoPanel.h"
#include "model/User.h"
#include "qz/Logger.h"
#include "tables/LocalizationData.h"
#include "tables/MapTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/MessageBox.h"
#include "world/GraphicSettings.h"
#include "world/MapScene.h"
#include "world/MapSceneManager.h"
#include "world/panel/GraphicSettingsPanel.h"

namespace {

using templateparts::Child;
using templateparts::NodeRef;
using templateparts::Show;

constexpr const char* kServerText = "-1000058";
constexpr const char* kIdText = "-1000059";
constexpr const char* kTooSoonText = "-1005386";
constexpr const char* kEmptyText = "-1005387";
constexpr const char* kSentText = "-1005388";
constexpr const char* kNotWorldMapText = "-300451";
constexpr const char* kCheck = "Background/Checkmark";
constexpr int kReviewLanguageKey = 6;
constexpr int kWorldMap = 1;

void ShowCheck(engine::SceneObject* button, bool on) { Show(Child(button, kCheck), on); }

// Does nothing when there is no window manager or the window cannot be created. The cover flag and
// the parameter are set before Open, and an empty parameter is not passed on at all.
void OpenWindow(BundlePath bundle, MainWinFile file, const char* type, bool cover, std::any param = {}) {
  WindowManager* manager = WindowManager::Instance().get();
  if (!manager) return;
  auto info = manager->CreateWindow(bundle, file, type);
  if (!info) return;
  info->SetShowCoverBack(cover);
  if (param.has_value()) info->SetParam(std::move(param));
  info->Open();
}

// Flips a stored switch (absent reads on) and answers the new state.
bool FlipPref(const char* key) {
  // A key that was never stored reads 1, so the first flip answers off and stores 0; the next one
  // reads 0, answers on and stores 1.
  const bool on = engine::PlayerPrefs::GetInt(key, 1) == 0;
  engine::PlayerPrefs::SetInt(key, on ? 1 : 0);
  return on;
}

// Uses no window state, so it can run on Main after the window that started it is gone.
engine::Routine DelayReboot() {
  co_await engine::WaitForSeconds(WinUserInfo::kRebootDelaySeconds);
  Bootstrap::Reboot();
}

}  // namespace

void WinUserInfo::Register() { engine::ComponentRegistry::Register<WinUserInfo>(kClassName); }

// The ordered JSON type keeps the fields in the order they are added here; the default type would
// sort them by name. A record without device text still carries the key, with the value null.
std::string WinUserInfo::FeedBackJson(const FeedBack& record) {
  nlohmann::ordered_json body = nlohmann::ordered_json::object();
  body["type"] = record.type;
  body["content"] = record.content;
  body["player_id"] = record.player_id;
  body["server_id"] = record.server_id;
  body["channel_id"] = record.channel_id;
  body["platform"] = record.platform;
  body["device"] = record.device ? nlohmann::ordered_json(*record.device) : nlohmann::ordered_json(nullptr);
  return body.dump();
}

void WinUserInfo::OnInit(std::any p) {
  if (!p.has_value()) return;
  // A list parameter only chooses the page. If it is empty or does not begin with an int, NowPage
  // keeps its value, and the list is not kept as a player record.
  if (const auto* list = engine::ParamCast<std::vector<std::any>>(&p)) {
    if (!list->empty())
      if (const int* page = engine::ParamCast<int>(&list->front())) NowPage = *page;
    return;
  }
  // Another player's record, drawn when the window starts.
  if (engine::ParamCast<Pb::UserBaseInfo>(&p) || engine::ParamCast<std::shared_ptr<Pb::UserBaseInfo>>(&p))
    param = std::move(p);
}

void WinUserInfo::Close() {
  // Brings the home window back before this one goes away. Antijam leaves through here too, so the
  // home window also returns on that path.
  HomeWindow::ControlHomeActive(true, false);
  MainWin::Close();
}

void WinUserInfo::Start() {
  MainWin::Start();
  engine::SceneObject* root = gameObject();
  if (auto* bg = Child(root, "bg")) SetCaptureScreenBg(bg->GetComponent<engine::Image>());
  m_Exit = NodeRef(root, "UserInfoRoot/Image/Top/Close");
  m_Title = NodeRef(root, "UserInfoRoot/Image/Top/Text");
  m_Duihuanma = NodeRef(root, "UserInfoRoot/Image/Left/Duihuanma");
  BaseInfoPanel = NodeRef(root, "UserInfoRoot/Image/BaseInfoPanel");
  SocialPanel = NodeRef(root, "UserInfoRoot/Image/SocialPanel");
  ChenghaoPanel = NodeRef(root, "UserInfoRoot/Image/ChenghaoPanel");
  Left = NodeRef(root, "UserInfoRoot/Image/Left");
  ChenghaoToggle = NodeRef(Left.get(), "ToggleGroup/Chenghao");
  InfoToggle = NodeRef(Left.get(), "ToggleGroup/BaseInfo");
  SocialToggle = NodeRef(Left.get(), "ToggleGroup/Social");
  m_Set = NodeRef(root, "UserInfoRoot/Image/Left/Set");
  SetPanel = NodeRef(root, "UserInfoRoot/Image/SetPanel");
  engine::SceneObject* set = SetPanel.get();
  Music = NodeRef(set, "Bg/Music");
  SoundEffect = NodeRef(set, "Bg/SoundEffect");
  UltraQuality = NodeRef(set, "Bg/UltraQuality");
  HighQuality = NodeRef(set, "Bg/HighQuality");
  MiddleQuality = NodeRef(set, "Bg/MiddleQuality");
  LowQuality = NodeRef(set, "Bg/LowQuality");
  Language = NodeRef(set, "Bg/Language");
  ServerDes = NodeRef(set, "Bg/Server");
  SingleID = NodeRef(set, "Bg/SingleID");
  m_Antijam = NodeRef(root, "UserInfoRoot/Image/Left/Antijam");
  m_OnlineService = NodeRef(root, "UserInfoRoot/Image/Left/OnlineService");
  OnlineServicePanel = NodeRef(root, "UserInfoRoot/Image/Service");
  engine::SceneObject* service = OnlineServicePanel.get();
  RechargeError = NodeRef(service, "Bg/rechargeError");
  AccountError = NodeRef(service, "Bg/accountError");
  GameBug = NodeRef(service, "Bg/gameBug");
  InputField = NodeRef(service, "Bg/InputField");
  Send = NodeRef(service, "Bg/Send");

  if (engine::SceneObject* page = BaseInfoPanel.get()) {
    // The panel has to exist and be initialised with this window before the player data is handed
    // to it further down.
    winBaseInfoPanel = engine::Ref<WinBaseInfoPanel>(page->AddComponent<WinBaseInfoPanel>());
    if (WinBaseInfoPanel* panel = winBaseInfoPanel.get()) panel->Initialize(this);
  }
  // The title page is its own feature's component, found by class name.
  if (engine::SceneObject* page = ChenghaoPanel.get(); page && engine::ComponentRegistry::Find("WinTitlePanel"))
    winTitlePanel = engine::Ref<engine::Component>(page->AddComponent("WinTitlePanel"));

  const engine::Ref<WinUserInfo> self(this);
  // A node missing from the layout is skipped here, so the window still opens without that button.
  // The click handler is wrapped together with the weak handle to this window.
  auto bind = [&](const engine::Ref<engine::SceneObject>& button, auto click, UIType kind) {
    if (!button) return;
    AddEventCallBack(button.get(), engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [this, click](engine::PointerEventData& data) { click(this, data); }),
                     kind);
  };
  // Adapts a method without arguments to the click signature that bind expects.
  auto plain = [](void (WinUserInfo::*fn)()) {
    return [fn](WinUserInfo* w, engine::PointerEventData&) { (w->*fn)(); };
  };
  // Passes on the pressed object, so that one method can serve a whole group of buttons and tell
  // them apart by comparing pointers.
  auto withObject = [](void (WinUserInfo::*fn)(engine::SceneObject*)) {
    return [fn](WinUserInfo* w, engine::PointerEventData& data) { (w->*fn)(data.pointerPress.get()); };
  };
  bind(m_Exit, plain(&WinUserInfo::Close), UIType::UICloseButton);
  bind(m_Duihuanma, plain(&WinUserInfo::Duihuanma), UIType::CommonButton);
  bind(m_Set, plain(&WinUserInfo::Set), UIType::CommonButton);
  bind(m_Antijam, plain(&WinUserInfo::Antijam), UIType::CommonButton);
  bind(m_OnlineService, plain(&WinUserInfo::OnlineService), UIType::CommonButton);
  for (const auto* tab : {&ChenghaoToggle, &InfoToggle, &SocialToggle}) bind(*tab, plain(&WinUserInfo::Ontab), UIType::Tab);
  bind(Music, plain(&WinUserInfo::OnMusic), UIType::CommonButton);
  bind(SoundEffect, plain(&WinUserInfo::OnSoundEffect), UIType::CommonButton);
  for (const auto* q : {&UltraQuality, &HighQuality, &MiddleQuality, &LowQuality})
    bind(*q, withObject(&WinUserInfo::OnQuality), UIType::Tab);
  for (const auto* kind : {&RechargeError, &AccountError, &GameBug})
    bind(*kind, withObject(&WinUserInfo::OnBugSelect), UIType::Tab);
  bind(Send, plain(&WinUserInfo::ClickSendFeedBack), UIType::CommonButton);
  bind(Language, [](WinUserInfo*, engine::PointerEventData&) {}, UIType::PullDownBtn);

  // Uses the same default of 1 as FlipPref; with a different default, the first click on a fresh
  // install would not match the mark shown.
  ShowCheck(Music.get(), engine::PlayerPrefs::GetInt(kMusicKey, 1) != 0);
  ShowCheck(SoundEffect.get(), engine::PlayerPrefs::GetInt(kSoundEffectKey, 1) != 0);

  if (auto* list = LanguageList()) {
    list->ClearOptions();
    const std::string current = LocalizationData::GetCurrLanguageShowName();
    // Stays -1 when the current language is not among the listed names, and the dropdown is then
    // left at its own value.
    int index = 0, selected = -1;
    std::vector<std::string> names;
    for (const auto& [key, entry] : LocalizationData::languageDic) {
      if (key != kReviewLanguageKey) {
        names.push_back(entry.showName);
        if (entry.showName == current) selected = index;
      }
      ++index;
    }
    list->AddOptions(names);
    // Set without notice, and before the listener is added, so that merely opening the window does
    // not run the language change and its restart question.
    if (selected >= 0) list->SetValueWithoutNotify(selected);
    list->onValueChanged.AddListener(engine::Delegate<void(int)>(self, [this](int i) { OnLangeuageChange(i); }));
  }

  Show(Language.get(), !SDKInterface::banShuReview && LocalizationData::languageDic.Count() > 0);
  UpdateQualitySetBtnGroup(static_cast<int>(GraphicSettings::quality_level));

  const auto server = SDKHooks::ServerInfo();
  // A server without a name is shown by its ip; with no server at all the text gets an empty name.
  const std::string serverName = server ? (server->name.empty() ? server->ip : server->name) : std::string();
  templateparts::SetLabel(ServerDes.get(), Localization::StrFormat(kServerText, serverName));
  templateparts::SetLabel(SingleID.get(), Localization::StrFormat(kIdText, Model::User::Me ? Model::User::Me->ID : 0));

  // The record may sit in the parameter directly or behind a shared pointer. An empty shared
  // pointer counts as no record, which leads to the player's own profile.
  const auto* other = engine::ParamCast<Pb::UserBaseInfo>(&param);
  if (!other)
    if (const auto* shared = engine::ParamCast<std::shared_ptr<Pb::UserBaseInfo>>(&param); shared && *shared)
      other = shared->get();
  if (other) {
    // Keeps a copy of the record, and the pages are filled from that copy rather than from the
    // parameter.
    OtherPlayer = *other;
    UpdateFuncPanel(false);
    if (WinBaseInfoPanel* panel = winBaseInfoPanel.get()) panel->UpdataData(*OtherPlayer);
    // Called on the component itself: the title page is inactive until its
    // tab shows, and an inactive object hears no message.
    if (engine::Component* page = winTitlePanel.get()) page->Invoke("SetPlayerInfo", std::any(*OtherPlayer));
    Show(m_Antijam.get(), false);
  } else {
    // Without a logged-in user the page is left unfilled, though the buttons of the own profile
    // are still shown.
    if (WinBaseInfoPanel* panel = winBaseInfoPanel.get(); panel && Model::User::Me) panel->UpdataData(*Model::User::Me);
    UpdateFuncPanel(true);
    Show(m_Antijam.get(), true);
  }

  // OnlineService toggles, so this opens the feedback panel provided it is still hidden at this
  // point.
  if (NowPage == feedback) {
    OnlineService();
  } else if (NowPage == chenghao) {
    if (auto* tab = ChenghaoToggle ? ChenghaoToggle->GetComponent<engine::Toggle>() : nullptr) tab->SetIsOn(true);
  }
  // Has to stay behind the own-profile branch above, which shows both of these buttons again.
  if (SDKInterface::banShuReview) {
    Show(m_Antijam.get(), false);
    Show(m_Duihuanma.get(), false);
  }
}

// Looks on the language row itself first and then among its children, so the dropdown may sit at
// either place. Callers must expect null, as the row or the dropdown can be missing.
engine::Dropdown* WinUserInfo::LanguageList() const {
  engine::SceneObject* row = Language.get();
  if (!row) return nullptr;
  auto* list = row->GetComponent<engine::Dropdown>();
  return list ? list : row->GetComponentInChildren<engine::Dropdown>(true);
}

// Levels run from 0 for low to 3 for ultra. Exactly one mark is on for a level in that range; any
// other value clears all four.
void WinUserInfo::UpdateQualitySetBtnGroup(int level) {
  ShowCheck(UltraQuality.get(), level == 3);
  ShowCheck(HighQuality.get(), level == 2);
  ShowCheck(MiddleQuality.get(), level == 1);
  ShowCheck(LowQuality.get(), level == 0);
}

// For another player the title tab, the code button and the settings button go away. The Antijam
// button is not handled here; Start switches it beside each call.
void WinUserInfo::UpdateFuncPanel(bool IfSelf) {
  Show(ChenghaoToggle.get(), IfSelf);
  Show(m_Duihuanma.get(), IfSelf);
  Show(m_Set.get(), IfSelf);
}

void WinUserInfo::Duihuanma() { OpenWindow(BundlePath::userinfo_ui, MainWinFile::DuihuamaMSG, "WinDuihuan", true); }

void WinUserInfo::Set() {
  // The settings and feedback panels exclude each other, so the other one is closed first. The
  // settings panel itself toggles, and a second press closes it.
  if (OnlineServicePanel && OnlineServicePanel->activeSelf()) OnlineServicePanel->SetActive(false);
  if (SetPanel) SetPanel->SetActive(!SetPanel->activeSelf());
}

// The mirror image of Set: closes the settings, then toggles the feedback panel. Start also calls
// it when the window is opened on the feedback page.
void WinUserInfo::OnlineService() {
  if (SetPanel && SetPanel->activeSelf()) SetPanel->SetActive(false);
  if (OnlineServicePanel) OnlineServicePanel->SetActive(!OnlineServicePanel->activeSelf());
}

// Any tab press closes both overlay panels, so that the chosen page is not covered. The page
// switch itself is not done here.
void WinUserInfo::Ontab() {
  Show(SetPanel.get(), false);
  Show(OnlineServicePanel.get(), false);
}

// The stored switch is flipped first, and its new state drives both the mark and the sound, so the
// three stay in step.
void WinUserInfo::OnMusic() {
  const bool on = FlipPref(kMusicKey);
  ShowCheck(Music.get(), on);
  if (on)
    MainSound::ResumeBgSound();
  else
    MainSound::PauseBgSound();
}

void WinUserInfo::OnSoundEffect() {
  const bool on = FlipPref(kSoundEffectKey);
  ShowCheck(SoundEffect.get(), on);
  // The call takes the muted state, the opposite of the switch: turning the switch on passes
  // false.
  MainSound::MuteSoundEffect(!on);
}

void WinUserInfo::OnQuality(engine::SceneObject* clicked) {
  // Stays -1 for an object that is none of the four buttons, and the click is then ignored.
  int level = -1;
  if (clicked == UltraQuality.get()) level = 3;
  else if (clicked == HighQuality.get()) level = 2;
  else if (clicked == MiddleQuality.get()) level = 1;
  else if (clicked == LowQuality.get()) level = 0;
  // Pressing the level already in use ends here, so the quality is not applied a second time.
  if (level < 0 || level == static_cast<int>(GraphicSettings::quality_level)) return;
  // The mark moves at once and does not wait for the asynchronous quality change.
  UpdateQualitySetBtnGroup(level);
  GraphicSettings::SetQualityAsync(static_cast<GraphicSettings::Level>(level));
}

// The index argument is unused. The choice is read from the dropdown's caption and turned back
// into a language key by its shown name, so the shown names must be distinct.
void WinUserInfo::OnLangeuageChange(int) {
  engine::Dropdown* list = LanguageList();
  engine::Text* caption = list ? list->captionText() : nullptr;
  if (!caption) return;
  const std::string chosen = caption->text();
  // Picking the language already in use asks nothing and restarts nothing.
  if (chosen == LocalizationData::GetCurrLanguageShowName()) return;
  const int key = LocalizationData::GetEnumKeyByShowName(chosen);
  WindowManager* manager = WindowManager::Instance().get();
  MessageBox* box = manager ? manager->ShowMessageBox(std::string(), std::string(kRestartQuestion),
                                                      MessageBox::ButtonType::MB_OKCANCEL)
                            : nullptr;
  if (!box) return;
  // The language is stored only when the player confirms. The key is captured by value, because
  // the box answers after this method has returned.
  box->SetButtonMessage(MessageBox::IDOK, Dialog::ClickCallback([key] {
                          // Set before the delayed reboot is queued, so the new language is
                          // already chosen when the restart comes.
                          LocalizationData::SetLanguage(key);
                          // On Main, so that the restart outlives this window.
                          Main::RunOnMain(DelayReboot());
                        }));
}

// The type sent with the feedback is the position in this array plus one: RechargeError gives 1,
// AccountError 2, GameBug 3. An object outside the array clears the marks but leaves the type
// unchanged.
void WinUserInfo::OnBugSelect(engine::SceneObject* clicked) {
  const engine::SceneObject* kinds[] = {RechargeError.get(), AccountError.get(), GameBug.get()};
  for (const engine::SceneObject* kind : kinds) ShowCheck(const_cast<engine::SceneObject*>(kind), false);
  for (int i = 0; i < 3; ++i) {
    if (clicked && clicked == kinds[i]) {
      ShowCheck(clicked, true);
      feedBackType = i + 1;
      return;
    }
  }
}

void WinUserInfo::ClickSendFeedBack() {
  auto* field = InputField ? InputField->GetComponent<engine::InputField>() : nullptr;
  const std::string text = field ? field->text() : std::string();
  // Empty text returns before the send time is touched, so such a press does not delay a real
  // message.
  if (text.empty()) {
    templateparts::Tip(kEmptyText, 3);
    return;
  }
  const double now = Main::ServerTime();
  // A press exactly at the end of the gap is still refused; it has to be later than that.
  if (now <= lastSendTime + kFeedbackGapSeconds) {
    templateparts::Tip(kTooSoonText, 3);
  } else {
    FeedBack record;
    record.type = feedBackType;
    record.content = text;
    record.player_id = std::to_string(Model::User::Me ? Model::User::Me->ID : 0);
    const auto server = SDKHooks::ServerInfo();
    record.server_id = std::to_string(server ? server->id : 0);
    record.channel_id = SDKInterface::ChannelName();
    record.platform = SDKInterface::Platform();
    // The device text goes along until one send has succeeded; after that the field stays unset
    // and is written as null.
    if (!deviceSend) record.device = GraphicSettingsPanel::GetSysInfo();
    // The record is moved into the routine's own parameter, so it stays valid across the wait for
    // the answer.
    StartRoutine(SendFeedBackContent(std::move(record)));
  }
  // Reached by refused presses as well, so the gap counts from the last press with text, not from
  // the last message sent.
  lastSendTime = now;
}

// Each early exit leaves the input text and deviceSend alone, so the player can send the same text
// again and the device text is included again.
engine::Routine WinUserInfo::SendFeedBackContent(FeedBack record) {
  const std::string base = SDKInterface::GMUrlBase();
  // Like every address setting: only a web address is asked.
  if (!ServerAddresses::IsAcceptable(base)) {
    Qz::Logger::LogError("SendFeedBackContent: the web back-end address is not an http(s) address");
    co_return;
  }
  auto request = engine::WebRequest::Post(base + kFeedbackPath, FeedBackJson(record), "application/json");
  co_await request->SendWebRequest();
  // An answer is read whatever its status; only a request that brought no
  // answer at all ends here.
  if (request->isNetworkError()) {
    Qz::Logger::LogError("SendFeedBackContent: " + request->error());
    co_return;
  }
  // With the last argument false, bad JSON gives a discarded value instead of throwing, and the
  // check below catches it.
  const auto answer = nlohmann::json::parse(request->text(), nullptr, false);
  if (answer.is_discarded() || !answer.is_object()) {
    Qz::Logger::LogError("SendFeedBackContent: the answer is not a feedback answer");
    co_return;
  }
  // The code is only logged: an object without one reads as code 0.
  const auto code = answer.find("code");
  // Only an integer counts: {"code": 5} logs 5, while {"code": "5"} and {} both log 0. The value
  // does not change what follows, so the player sees the sent tip for any code.
  const int64_t value = code != answer.end() && code->is_number_integer() ? code->get<int64_t>() : 0;
  Qz::Logger::Log("SendFeedBackContent" + std::to_string(value));
  templateparts::Tip(kSentText, 3);
  if (auto* field = InputField ? InputField->GetComponent<engine::InputField>() : nullptr) field->SetText("");
  // Set only after an answer in the expected form, so a failed request does not use up the one
  // device report.
  deviceSend = true;
}

void WinUserInfo::Antijam() {
  // A player still coming down from the sky has the landing cancelled first. This happens before
  // the map check, so it also applies when the request is then refused.
  if (Player* me = CharacterManager::Singleton().myCharacter.get();
      me && me->moveType == Character::MoveType::LandFromSky)
    if (FirstControl* control = me->m_ftControl.get()) control->CancelLand();
  MapScene* scene = MapSceneManager::Sington().nowMapScene.get();
  // A missing scene or map record is treated like a wrong map: the tip shows and the window stays
  // open.
  if (!scene || !scene->mapConfig || scene->mapConfig->map_type != kWorldMap) {
    templateparts::Tip(kNotWorldMapText, 2);
    return;
  }
  // The request goes out before the window closes, and only this path closes it.
  scene->SendHelpTransfer();
  Close();
}

void WinUserInfo::ChangeName() { OpenWindow(BundlePath::userinfo_ui, MainWinFile::ChangeNameMSG, "WinChangeName", true); }

void WinUserInfo::Buy() { OpenWindow(BundlePath::shop_ui, MainWinFile::Shop, "WinShop", true); }

// Opened without the cover behind it, unlike the other windows this class opens.
void WinUserInfo::Tujian() { OpenWindow(BundlePath::illustration_ui, MainWinFile::Illustration, "WinIllustration", false); }
