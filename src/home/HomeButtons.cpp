// The HUD's shortcut buttons: the handler and click sound each button gets
// when the HUD first becomes active, and what each handler opens behind its
// guard. Windows whose features live above the HUD are opened by class name
// through the window manager; the recharge entries and the family request
// are the HUD's named calls, answered where those features are built. The
// carnival, sale and time-limited buttons are bound with the activity
// entries.
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "boot/sdk/ServerAddresses.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Application.h"
#include "home/HomeParts.h"
#include "home/WinHome.h"
#include "home/WinUnlockFunction.h"
#include "model/Camp.h"
#include "model/FeatureRecords.h"
#include "model/PetBattleContainer.h"
#include "model/User.h"
#include "net/NetDataControllerManager.h"
#include "protocol/pet/NDCHangUp.h"
#include "qz/Logger.h"
#include "tables/ConstantTables.h"
#include "ui/hyperlink/HyperLinkManager.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowHooks.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "world/MapScene.h"
#include "world/MapSceneManager.h"

namespace {

// ClickTitle fills this text with the needed level before it reaches Tip and passes false as the
// last argument. The other text constants here go to Tip as bare keys with true.
constexpr const char* kTitleLockedText = "-1000023";
constexpr const char* kEmptyLineUpText = "-300471";
constexpr const char* kNoCampText = "-300004";
constexpr float kTitleTipSeconds = 3;
constexpr float kLineUpTipSeconds = 2;
constexpr float kCampTipSeconds = 3;
constexpr float kOffLineTipSeconds = 2;
// Unlock-preview rows the buttons read.
constexpr int32_t kTitleUnlockRow = 12;
constexpr int32_t kOffLineUnlockRow = 33;
// The unlock plug's button types of the two buttons it may hold.
constexpr int kButtonUnlockActivities = 2;
constexpr int kButtonUnlockMounts = 3;
// The jump-table entry of the invitation button.
constexpr int kLaxinLink = 401;
// The player information window's customer-service page.
constexpr int32_t kGmServicePage = 3;
constexpr const char* kUnlockPlugMissing = "功能解锁窗口丢失！！！";

// The two window flags OpenRecord sets on a record. The named constants below fill them by
// position, cover first, so kFullNoCover{false, true} means full screen without a cover.
struct OpenSettings {
  bool cover;
  bool fullScreen;
};
constexpr OpenSettings kCover{true, false};
constexpr OpenSettings kCoverFull{true, true};
constexpr OpenSettings kFullNoCover{false, true};
constexpr OpenSettings kNoCover{false, false};

// Everything is set on the record before Open runs, so the window finds its flags and parameter in
// place when it comes up. A null record opens nothing. An empty param leaves the record's own
// parameter untouched, which is why callers without one can omit it.
void OpenRecord(std::shared_ptr<WindowManager::WindowInfo> info, OpenSettings settings, std::any param = {}) {
  if (!info) return;
  info->SetShowCoverBack(settings.cover).SetFullScreen(settings.fullScreen);
  if (param.has_value()) info->SetParam(std::move(param));
  info->Open();
}

// Creates the record from bundle, file and class name, then passes it to the overload above.
// Without a window manager nothing is created or opened, and the caller carries on with its next
// step.
void OpenRecord(BundlePath bundle, MainWinFile file, const char* type, OpenSettings settings, std::any param = {}) {
  if (WindowManager* manager = WindowManager::Instance().get())
    OpenRecord(manager->CreateWindow(bundle, file, type), settings, std::move(param));
}

// Gives 0 while there is no user object, so a level guard with a positive limit refuses the click:
// with a limit of 12, 0 < 12 holds.
int32_t ButtonsMyLevel() { return Model::User::Me ? Model::User::Me->Lv() : 0; }

}  // namespace

// One table drives all the bindings: a new button needs a member, a handler and a row here, and
// the loop at the end does the rest. Photo, friends and pet are also received by name, so those
// handlers can run without a pointer click and must not rely on one.
void WinHome::BindShortcutButtons() {
  using Kind = UIType;
  // The button pointer is borrowed from the HUD's own reference and is used only while this method
  // runs. The handler is a member pointer without parameters, which lets one loop call them all.
  struct Binding {
    engine::SceneObject* button;
    void (WinHome::*click)();
    Kind kind;
  };
  // The near-monster and start-fight buttons share one handler; the casts name the overload of
  // ClickAutoMeetMonster that takes no arguments. The end-fight button has its own.
  const Binding bindings[] = {
      {_roleInformation_Btn.get(), &WinHome::ClickRoleInformation, Kind::UIOpenButton},
      {_becomeStronger_Btn.get(), &WinHome::ClickBecomeStronger, Kind::UIOpenButton},
      {_rechange_btn.get(), &WinHome::ClickRechange, Kind::UIOpenButton},
      {_FirstRechange_btn.get(), &WinHome::ClickFirstRechange, Kind::UIOpenButton},
      {_title_Btn.get(), &WinHome::ClickTitle, Kind::UIOpenButton},
      {_more_Btn.get(), &WinHome::ClickMore, Kind::Tab},
      {_laxin_Btn.get(), &WinHome::ClickLaxin, Kind::Tab},
      {_explore_Btn.get(), &WinHome::ClickExplore, Kind::UIOpenButton},
      {_offLine_Btn.get(), &WinHome::ClickOffLine, Kind::UIOpenButton},
      {_achievement_Btn.get(), &WinHome::ClickAchievement, Kind::UIOpenButton},
      {_shop_Btn.get(), &WinHome::ClickShop, Kind::UIOpenButton},
      {_mysteryMall_Btn.get(), &WinHome::ClickMysteryMall, Kind::UIOpenButton},
      {_auction_Btn.get(), &WinHome::ClickAuction, Kind::UIOpenButton},
      {_welfare_Btn.get(), &WinHome::ClickWelfare, Kind::UIOpenButton},
      {_activities_Btn.get(), &WinHome::ClickActivities, Kind::UIOpenButton},
      {_gashapon_Btn.get(), &WinHome::ClickGashapon, Kind::UIOpenButton},
      {_survey_Btn.get(), &WinHome::ClickSurvey, Kind::UIOpenButton},
      {_pet_intensify_Btn.get(), &WinHome::ClickPetIntensify, Kind::CommonButton},
      {_gmService_Btn.get(), &WinHome::ClickGmService, Kind::CommonButton},
      {_nearMonster_Btn.get(), static_cast<void (WinHome::*)()>(&WinHome::ClickAutoMeetMonster), Kind::CommonButton},
      {_startFight_Btn.get(), static_cast<void (WinHome::*)()>(&WinHome::ClickAutoMeetMonster), Kind::CommonButton},
      {_endFight_Btn.get(), &WinHome::ClickEndFightMonster, Kind::CommonButton},
      {_switch_Btn.get(), &WinHome::ClickSwitchBtnGroup, Kind::Tab},
      {_illustration_Btn.get(), &WinHome::ClickIllustration, Kind::UIOpenButton},
      {_mounts_Btn.get(), &WinHome::ClickMount, Kind::UIOpenButton},
      {_task_Btn.get(), &WinHome::ClickTask, Kind::UIOpenButton},
      {_friends_Btn.get(), &WinHome::ClickFriends, Kind::UIOpenButton},
      {_backpack_Btn.get(), &WinHome::ClickBackpack, Kind::UIOpenButton},
      {_pet_Btn.get(), &WinHome::ClickPet, Kind::UIOpenButton},
      {_weatherAndTime_Btn.get(), &WinHome::ClickWeatherAndTime, Kind::CommonButton},
      {_family_Btn.get(), &WinHome::ClickFamily, Kind::UIOpenButton},
      {_Camp_Btn.get(), &WinHome::ClickCamp, Kind::UIOpenButton},
      // The pet-promotion and air-drop buttons lie outside the shortcut
      // table: they open their windows with no click kind.
      {_petPromote_Btn.get(), &WinHome::ClickPetPromote, Kind::Other},
      {_airDrop_Btn.get(), &WinHome::ClickAirDrop, Kind::Other},
  };
  // The chat strip's buttons and the guides call these by name.
  Receive(kClickPhoto, &WinHome::ClickPhoto);
  Receive(kClickFriends, &WinHome::ClickFriends);
  Receive(kClickPet, &WinHome::ClickPet);
  const engine::Ref<WinHome> self(this);
  for (const Binding& b : bindings) {
    // A button whose reference is empty is skipped, so a HUD lacking some of them still gets the
    // others bound.
    if (!b.button) continue;
    // The member pointer is copied into the callback because b refers to the local table, which no
    // longer exists when a click arrives.
    AddEventCallBack(b.button, engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [this, click = b.click](engine::PointerEventData&) { (this->*click)(); }),
                     b.kind);
  }
}

void WinHome::ClickRoleInformation() {
  OpenRecord(BundlePath::userinfo_ui, MainWinFile::UserInfo, "WinUserInfo", kCover);
  HideGroup();
}

void WinHome::ClickBecomeStronger() {
  OpenRecord(BundlePath::pet_ui, MainWinFile::strengthen, "WinPetStrengthen", kCover);
  HideGroup();
}

void WinHome::ClickRechange() { InitRecharge(); }

void WinHome::ClickFirstRechange() { InitFirstRecharge(); }

// Compares the player's level with the row's limit before opening. With a limit of 30, level 29
// gets the tip and the open panels stay as they are, while level 30 opens the window. A missing
// row counts as limit 0, so it does not lock the button.
void WinHome::ClickTitle() {
  const auto row = Config::UnlockPreviewData::GetUnlockPreview(kTitleUnlockRow);
  const int32_t level = row ? row->unlock_limt : 0;
  if (ButtonsMyLevel() < level) {
    templateparts::Tip(Localization::StrFormat(kTitleLockedText, level), kTitleTipSeconds, false);
    return;
  }
  OpenRecord(BundlePath::honor_ui, MainWinFile::Honor, "WinHonor", kCoverFull);
  HideGroup();
}

// HideMoreGroup also resets the toggle flag that ClickMore reads. Hiding the panel without that
// reset would make the next click on the more button ask for a hidden panel to be hidden again.
void WinHome::ClickLaxin() {
  HyperLinkManager::Instance().OpenWindow(kLaxinLink, 0, {});
  HideMoreGroup();
  ControlHomeActive(false, false);
}

void WinHome::ClickExplore() {
  OpenRecord(BundlePath::explore_ui, MainWinFile::Explore, "WinExplore", kCoverFull);
  HideMoreGroup();
  ControlHomeActive(false, false);
}

// Opens no window itself; it only sends a request once the guards have passed. In review mode and
// off the world map the click ends without a tip, whereas a level that is too low is explained to
// the player.
void WinHome::ClickOffLine() {
  if (WindowHooks::IsBanShuReview()) return;
  // The refusal text comes from the row itself, so the level check needs the row to exist; without
  // a row the check is skipped.
  const auto row = Config::UnlockPreviewData::GetUnlockPreview(kOffLineUnlockRow);
  if (row && ButtonsMyLevel() < row->unlock_limt) {
    templateparts::Tip(row->unlock_Des, kOffLineTipSeconds, true);
    return;
  }
  // Offline income is only reckoned on the world map; the answer opens the
  // window ("RevHangupGetInfo").
  if (CurrentMapType() != MapScene::MapType::Global) return;
  // The cast yields null both for a missing model and for one of another class, and in either case
  // no request goes out.
  auto* hangUp = dynamic_cast<NDCHangUp*>(NetDataControllerManager::Singleton().GetModel(NDCType::NDCHangUp));
  if (hangUp) hangUp->SendHangupGetInfo();
}

void WinHome::ClickAchievement() {
  OpenRecord(BundlePath::achieve_ui, MainWinFile::Achieve, "WinAchieve", kCoverFull);
  HideMoreGroup();
  ControlHomeActive(false, false);
}

void WinHome::ClickShop() { OpenRecord(BundlePath::shop_ui, MainWinFile::ShopCenter, "WinShopCenter", kCover); }

void WinHome::ClickMysteryMall() {
  if (WindowManager* manager = WindowManager::Instance().get()) manager->OpenMysteryshop(MysteryshopTypes::PT_Mysteryshop, MysteryshopTypes::Qz_Gold);
  HideMoreGroup();
  ControlHomeActive(false, false);
}

void WinHome::ClickAuction() {
  OpenRecord(BundlePath::exchange_ui, MainWinFile::Exchange, "WinExchange", kFullNoCover);
  HideMoreGroup();
}

void WinHome::ClickWelfare() {
  OpenRecord(BundlePath::welfare_ui, MainWinFile::NewWelfare, "WinWelfare", kCover);
  HideGroup();
}

// The plug's answer is negated: true from the plug blocks the click, false lets it through. A plug
// that is missing or of another class is logged and also blocks, so callers can simply return on
// false.
bool WinHome::UnlockPlugReleases(int type) {
  WinPlug* plug = PlugNamed("WinUnlockFunction");
  auto* unlock = dynamic_cast<WinUnlockFunction*>(plug);
  if (!unlock) {
    Qz::Logger::LogError(kUnlockPlugMissing);
    return false;
  }
  return !unlock->GetIsCanClickUnlockFunctionBtn(type);
}

// The guard comes before everything else, so a blocked click neither opens the window nor
// collapses the open panels. ClickMount follows the same pattern with its own button type.
void WinHome::ClickActivities() {
  if (!UnlockPlugReleases(kButtonUnlockActivities)) return;
  OpenRecord(BundlePath::activity_ui, MainWinFile::Activity, "WinActivity", kCoverFull);
  HideGroup();
}

void WinHome::ClickGashapon() {
  if (WindowManager* manager = WindowManager::Instance().get()) manager->OpenGashapon();
  HideGroup();
}

void WinHome::ClickSurvey() {
  // Guard: only an http(s) page of the package's address settings goes to
  // the browser; a missing or other address (a file, a script, an app
  // intent) is logged and not handed to the device. The groups collapse
  // either way.
  const std::string page = ServerAddresses::SurveyPage();
  if (ServerAddresses::IsAcceptable(page))
    engine::Application::OpenURL(page);
  else
    Qz::Logger::LogErrorFormat("问卷地址无效，不打开: \"{0}\"", page);
  HideGroup();
}

// Has no row in the binding table; it is reached through the kClickPhoto name registered in
// BindShortcutButtons.
void WinHome::ClickPhoto() {
  HideGroup();
  OpenRecord(BundlePath::photograph_ui, MainWinFile::Photograph, "WinPhotograph", kNoCover);
}

// The window needs at least one pet in the battle line-up. Only ids above 0 count as a pet: a list
// of 0, 0, 15 passes, while 0, 0 or an empty list gets the tip. A missing user or missing line-up
// data is treated like an empty list.
void WinHome::ClickPetIntensify() {
  const auto* lineUp = Model::User::Me ? Model::User::Me->m_PetBattleContainerData.get() : nullptr;
  bool anyPet = false;
  if (lineUp)
    for (int64_t id : lineUp->BattlePetsList) anyPet = anyPet || id > 0;
  if (!anyPet) {
    templateparts::Tip(kEmptyLineUpText, kLineUpTipSeconds, true);
    return;
  }
  OpenRecord(BundlePath::mysteryshop_ui, MainWinFile::Stronger, "WinStronger", kCoverFull);
}

// In review mode the button asks the current map scene for a help transfer instead of opening a
// window, and does nothing if there is no scene.
void WinHome::ClickGmService() {
  if (WindowHooks::IsBanShuReview()) {
    if (MapScene* scene = MapSceneManager::Sington().nowMapScene.get()) scene->SendHelpTransfer();
    return;
  }
  // The parameter is a list holding one int32_t, the page number. Code that unpacks it must name
  // exactly these types, because std::any does not convert between integer types.
  OpenRecord(BundlePath::userinfo_ui, MainWinFile::UserInfo, "WinUserInfo", kCover,
       std::any(std::vector<std::any>{kGmServicePage}));
}

void WinHome::ClickIllustration() {
  OpenRecord(BundlePath::illustration_ui, MainWinFile::Illustration, "WinIllustration", kFullNoCover);
  HideGroup();
}

void WinHome::ClickMount() {
  if (!UnlockPlugReleases(kButtonUnlockMounts)) return;
  OpenRecord(BundlePath::mounts_ui, MainWinFile::Mounts, "WinMounts", kFullNoCover);
  HideGroup();
}

void WinHome::ClickTask() {
  OpenRecord(BundlePath::task_ui, MainWinFile::TaskPanel, "WinTaskPanel", kCover);
  HideGroup();
}

void WinHome::ClickFriends() {
  OpenRecord(BundlePath::social_ui, MainWinFile::WinSocial, "WinSocial", kCover);
  HideGroup();
}

// The page data is handed over before the request is made, so the request never runs ahead of the
// choice of page. Both steps are calls by name, which spares the HUD a dependency on the family
// window's type.
void WinHome::ClickFamily() {
  // The family request with no page asked for (0, 0, 0, none).
  Invoke(kSetFamilyMainDataCall, std::vector<std::any>{0, 0, 0, std::any{}});
  Invoke(kSendFamilyRequestCall);
}

// Camp ids start at 1 here: id 0 or below gets the tip, as does a missing user or missing camp
// data, and id 1 opens the window.
void WinHome::ClickCamp() {
  const auto* camp = Model::User::Me ? Model::User::Me->m_CampData.get() : nullptr;
  if (!camp || camp->Campid < 1) {
    templateparts::Tip(kNoCampText, kCampTipSeconds, true);
    return;
  }
  OpenRecord(BundlePath::camp_ui, MainWinFile::CampMain, "WinCampMain", kCover);
  HideGroup();
}

// The hint list serves as both guard and content: an empty one, which is also the result without a
// user, gives the line-up tip, and a filled one becomes the window's parameter.
void WinHome::ClickPetPromote() {
  std::vector<std::string> hints;
  if (Model::User::Me) hints = Model::User::Me->GetPetPromoteInfo();
  if (hints.empty()) {
    templateparts::Tip(kEmptyLineUpText, kLineUpTipSeconds, true);
    return;
  }
  // The list is moved, not copied, since nothing reads it afterwards. The parameter holds a vector
  // of strings directly, without the outer list of std::any that ClickGmService uses.
  OpenRecord(BundlePath::pet_ui, MainWinFile::pet_promote, "WinPetPromote", kNoCover, std::any(std::move(hints)));
}

void WinHome::ClickAirDrop() {
  HideGroup();
  OpenRecord(BundlePath::airdrop_ui, MainWinFile::AirDrop_info, "WinAirDrop", kNoCover);
}

// Takes the lists by value so that they can be moved on to the window. Fewer than two lists are
// logged and open nothing; further lists are ignored, so of {1, 2}, {3}, {4} only the first two
// arrive.
void WinHome::ShowRewardUI(std::vector<std::vector<int32_t>> choice) {
  if (choice.size() < 2) {
    Qz::Logger::LogError("WinHome.ShowRewardUI: the choice is not two int lists");
    return;
  }
  // Each int list is wrapped in its own std::any inside an outer list, so the receiver must unpack
  // two levels, in the order given by the caller.
  OpenRecord(BundlePath::task_ui, MainWinFile::task_choose_pet, "WinTaskChoosePet", kCover,
             std::any(std::vector<std::any>{std::any(std::move(choice[0])), std::any(std::move(choice[1]))}));
}
