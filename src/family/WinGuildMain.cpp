/*
 * Runs the family hall: four pages behind menu buttons, of which the information page is written
 * out here, along with the opening, the menu switching and the reactions to family messages.
 * OnInit stores the start page, jump target and family data; Start joins the close chain, sends
 * the jump's request, then draws. Menu taps and many messages go through InitData, which binds a
 * page's controls the first time it is shown and refills it on later calls. Data comes from two
 * places, the window's family_Info and the shared family model, and dialogs receive copies of the
 * first. Leaving or dissolving the family closes the hall through chain_, together with the
 * windows that joined it.
 */
#include "family/WinGuildMain.h"

#include <algorithm>

#include "boot/sdk/SDKInterface.h"
#include "engine/core/AnyParam.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "model/Family.h"
#include "model/User.h"
#include "net/ClientNetManager.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "net/NetDataControllerManager.h"
#include "protocol/common/NDCAccount.h"
#include "protocol/family/NDCFamily.h"
#include "protocol/ids/FamilyIds.h"
#include "tables/ConstantTables.h"
#include "tables/FamilyTables.h"
#include "ui/localization/Localization.h"
#include "ui/redpoint/RPPListener.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/MessageBox.h"

using namespace familyparts;
using namespace templateparts;

namespace {

constexpr const char* kInfo = "bg/pages/info/";
constexpr const char* kNameText = "-400518";
constexpr const char* kManageRefused = "-300231";
constexpr const char* kNoticeRefused = "-300232";
constexpr const char* kBadgeRefused = "-300233";
constexpr const char* kUpgradeRefused = "-300234";
constexpr const char* kDissolveNotLeader = "-300235";
constexpr const char* kDissolveNotAlone = "-300236";
constexpr const char* kRenameRefused = "-1005018";
constexpr const char* kBoxTitle = "-300016";
constexpr const char* kDissolveAsk = "-1005216";
constexpr const char* kOutByText = "-1005221";
constexpr const char* kOutText = "-1005222";
constexpr const char* kOutNobody = "-1005224";
constexpr const char* kRulesText = "-1004307";
// The item id handed to the WinGetWay window when the contribution counter is tapped.
constexpr int32_t kContributionItem = 8;

// Both arrays are indexed by the MenuType value, so their order must follow the enum. Adding a
// menu also means changing the count of 4 in the range checks and loops of this class.
const char* const kMenus[] = {"bg/menu/info", "bg/menu/team", "bg/menu/activity", "bg/menu/welfare"};
const char* const kPages[] = {"bg/pages/info", "bg/pages/team", "bg/pages/activity", "bg/pages/welfare"};

std::string InfoPath(const char* rest) { return std::string(kInfo) + rest; }

// Positions 1 and 2 may manage the family. Dissolving and renaming are narrower and test for 1
// themselves.
bool Leads(int32_t position) { return position == 1 || position == 2; }

// Null without a window manager, so callers test the box before they attach a button action.
MessageBox* Ask(const std::string& title, const std::string& text, MessageBox::ButtonType type) {
  WindowManager* windows = WindowManager::Instance().get();
  return windows ? windows->ShowMessageBox(title, text, type) : nullptr;
}

}  // namespace

void WinGuildMain::Register() { engine::ComponentRegistry::Register<WinGuildMain>(kClassName); }

WinGuildMain* WinGuildMain::Open() {
  WindowManager* windows = WindowManager::Instance().get();
  return windows ? dynamic_cast<WinGuildMain*>(windows->GetWindow(kClassName)) : nullptr;
}

// Accepts 0 to count - 1 and replaces the rest: with a count of 4, 3 stays 3, while 4 and -1 give
// the default. The results are cast to enums, and the menu value indexes the path arrays, so an
// unchecked number could read past their end.
int32_t WinGuildMain::GetEnumVable(int32_t count, int32_t value, int32_t defaultValue) {
  return value >= 0 && value < count ? value : defaultValue;
}

// Binds names to handlers; messages arrive only after Start has also added this object as a view
// under the same names. A name bound here but absent there would never reach its handler from the
// controller.
void WinGuildMain::Awake() {
  FamilyWin::Awake();
  Receive(kSetmenuType, &WinGuildMain::SetmenuType);
  Receive(kSetMenuBtn, &WinGuildMain::SetMenuBtn);
  Receive(kInitData, &WinGuildMain::InitDataCall);
  Receive(kRefreshZXData, &WinGuildMain::RefreshZXData);
  Receive(NDCFamily::kRevFamilyAllNotify, &WinGuildMain::RevFamilyAllNotify);
  Receive(NDCFamily::kRevFamilyNoticeSetResponse, &WinGuildMain::RevFamilyNoticeSetResponse);
  Receive(NDCFamily::kRevFamilyIconSetResponse, &WinGuildMain::RevFamilyIconSetResponse);
  Receive(NDCFamily::kRevFamilyDissolvedResponse, &WinGuildMain::RevFamilyDissolvedResponse);
  Receive(NDCFamily::kRevFamilyQuitResponse, &WinGuildMain::RevFamilyQuitResponse);
  Receive(NDCFamily::kRevFamilyOutNotify, &WinGuildMain::RevFamilyOutNotify);
  Receive(NDCFamily::kRevFamilyApplyDealResponse, &WinGuildMain::RevFamilyApplyDealResponse);
  Receive(NDCFamily::kRevFamilyOptionChangeNotify, &WinGuildMain::RevFamilyOptionChangeNotify);
  Receive(NDCFamily::kRevFamilyMemberListChangeNotify, &WinGuildMain::RevFamilyMemberListChangeNotify);
  Receive(NDCFamily::kRevFamilyMemberItemChangeNotify, &WinGuildMain::RevFamilyMemberItemChangeNotify);
  Receive(NDCFamily::kRevFamilyMemberPosChangeNotify, &WinGuildMain::RevFamilyMemberPosChangeNotify);
  Receive(NDCFamily::kRevFamilyFMemberApplyListChangeNotify, &WinGuildMain::RevFamilyFMemberApplyListChangeNotify);
  Receive(NDCFamily::kRevFamilyNewApplyItemChangeNotify, &WinGuildMain::RevFamilyNewApplyItemChangeNotify);
  Receive(NDCFamily::kRevFamilyMemberPositionSetResponse, &WinGuildMain::RevFamilyMemberPositionSetResponse);
  Receive(NDCAccount::kNDC_MyselfContribute, &WinGuildMain::RefreshContribution);
  ReceiveActivityViews();
  // As the hall is made: the family battle's map is asked for, the backdrop
  // shows the screen as it was when the hall opened.
  if (ClientNetManager* net = ClientNetManager::Instance())
    if (auto client = net->GetClient(ClientType::Game))
      client->SendPacket(Net::NetPacket::NewPBPacket(PbID::Message::FamilyBattleMap, nullptr));
  if (engine::SceneObject* bg = Child(gameObject(), "bg")) SetCaptureScreenBg(bg->GetComponent<engine::Image>());
  BindBattleCard();
}

void WinGuildMain::OnInit(std::any param) {
  const auto* items = engine::ParamCast<std::vector<std::any>>(&param);
  if (!items) return;
  // Gives -1 for an item that is absent or not an int. The range check then turns it into 0, so a
  // short parameter list opens the first page without a jump.
  auto number = [&](size_t at) -> int32_t {
    if (at >= items->size()) return -1;
    if (const auto* v = engine::ParamCast<int>(&(*items)[at])) return *v;
    return -1;
  };
  menuType = static_cast<MenuType>(GetEnumVable(4, number(0), 0));
  // The second number counts only for the team page: [1, 1] opens the team page on its second tab,
  // while [0, 1] opens the information page and the tab stays at MEMBER.
  memberMenuType = menuType == MenuType::TEAM ? static_cast<MemberMenuType>(GetEnumVable(2, number(1), 0))
                                              : MemberMenuType::MEMBER;
  jumpType = static_cast<JumpType>(GetEnumVable(7, number(2), 0));
  if (items->size() > 3)
    if (const auto* all = engine::ParamCast<Pb::Family_All>(&(*items)[3])) {
      // The information part feeds this window's page and dialogs; the family list is kept to be
      // passed on to the ranking window.
      family_Info = all->info();
      FamilyList = all->familylist();
    }
}

void WinGuildMain::Start() {
  FamilyWin::Start();
  // Comes before any page is drawn, because the dialogs opened from the pages are given chain_ so
  // that they close with the hall.
  JoinChain(std::make_shared<FamilyCloseChain>());
  const bool review = SDKInterface::IsBanShuReview();
  // In review mode the activity and welfare buttons are hidden; the other two menus stay.
  Show(Child(gameObject(), kMenus[2]), !review);
  Show(Child(gameObject(), kMenus[3]), !review);
  // Red points of the menu buttons.
  struct Point {
    const char* path;
    std::vector<GlobalEvent_Type> events;
    std::function<bool()> check;
  };
  using E = GlobalEvent_Type;
  auto family = [] { return NDCFamily::Family(); };
  // Reads family_Info each time the check runs and not when it is set up, so a fund changed later
  // is seen. Before any information has arrived it passes null, which counts as a fund of 0.
  auto upgrade = [this] { return RPPUpgradeGuild(family_Info ? &*family_Info : nullptr); };
  const Point points[] = {
      {kMenus[1], {E::红点_家族_获取申请消息}, [family] { return family() && family()->RPPFamilyTeam(); }},
      {kMenus[2], {E::红点_家族_活动_家族守护_boss普通喂养, E::红点_家族_活动_家族守护_boss挑战},
       [family] { return family() && family()->RPPFamilyActivity(); }},
      {kMenus[3],
       {E::红点_家族_福利_家族帮助_申请帮助, E::红点_家族_福利_家族帮助_立即查看, E::红点_家族_福利_家族帮助_帮助他人,
        E::红点_家族_福利_今日领取福利},
       [family] { return family() && family()->RPPFamilyWelfare(); }},
      {"bg/pages/info/manage", {E::红点_家族_升级}, upgrade},
      {"bg/pages/info/manage/panel/upgrade", {E::红点_家族_升级}, upgrade},
  };
  // The update call after Watch sets each point from the present state. Without it a point would
  // wait for the first of its events.
  for (const Point& point : points)
    if (auto* listener = RPP::RPPListener::Watch(Child(gameObject(), point.path), point.events, point.check)) listener->OnUpdateEvent();
  OnPlainTap(this, Child(gameObject(), "bg/contribution"), [] {
    if (WindowManager* windows = WindowManager::Instance().get())
      if (auto info = windows->CreateWindow(BundlePath::getway_ui, MainWinFile::GetWay, "WinGetWay")) {
        info->SetParam(std::vector<int32_t>{kContributionItem}).SetShowCoverBack(true);
        info->Open();
      }
  });
  // Sends the jump's request or opens its window before the page is drawn, so the hall is already
  // filled behind whatever the jump brings up.
  DoJump();
  // InitData does nothing while this is false, so it has to be set before the first draw below.
  started_ = true;
  SetMenuBtn();
  InitData(false);
  OnPlainTap(this, Child(gameObject(), "bg/top/rule"), [] {
    if (WindowManager* windows = WindowManager::Instance().get())
      if (auto info = windows->CreateWindow(BundlePath::rule_dic_ui, MainWinFile::TipPanel_Large, "WinRuleDic")) {
        info->SetParam(std::vector<std::any>{1, TextOfId(kRulesText)}).SetShowCoverBack(false);
        info->Open();
      }
  });
  for (int i = 0; i < 4; ++i)
    OnTap(
        this, Child(gameObject(), kMenus[i]),
        [this, i] {
          // The order matters: the menu value chooses which page SetMenuBtn shows and which one
          // InitData fills. A tap on the menu already shown fills its page again.
          menuType = static_cast<MenuType>(i);
          SetMenuBtn();
          InitData(false);
        },
        UIType::Tab, EarlierTaps::Replace);
  OnTap(
      this, Child(gameObject(), "bg/top/close"),
      [this] {
        if (chain_) chain_->Invoke();
      },
      UIType::UICloseButton, EarlierTaps::Replace);
  // These names repeat the family bindings made in Awake. The activity messages and the player's
  // own contribution are registered separately below, the latter with the account controller.
  if (NDCFamily* controller = Family())
    for (const char* name :
         {NDCFamily::kRevFamilyAllNotify.name.data(), NDCFamily::kRevFamilyNoticeSetResponse.name.data(),
          NDCFamily::kRevFamilyIconSetResponse.name.data(), NDCFamily::kRevFamilyDissolvedResponse.name.data(),
          NDCFamily::kRevFamilyQuitResponse.name.data(), NDCFamily::kRevFamilyOutNotify.name.data(),
          NDCFamily::kRevFamilyApplyDealResponse.name.data(), NDCFamily::kRevFamilyOptionChangeNotify.name.data(),
          NDCFamily::kRevFamilyMemberListChangeNotify.name.data(),
          NDCFamily::kRevFamilyMemberItemChangeNotify.name.data(),
          NDCFamily::kRevFamilyMemberPosChangeNotify.name.data(),
          NDCFamily::kRevFamilyFMemberApplyListChangeNotify.name.data(),
          NDCFamily::kRevFamilyNewApplyItemChangeNotify.name.data(),
          NDCFamily::kRevFamilyMemberPositionSetResponse.name.data()})
      controller->AddView(name, gameObject());
  AddActivityViews();
  if (auto* account = NetDataControllerManager::Singleton().GetModel<NDCAccount>())
    account->AddView(NDCAccount::kNDC_MyselfContribute, gameObject());
  // When the game is entered again with the hall still open, both open flags are cleared and the
  // battle map is asked for once more, as Awake did when the hall was made.
  listener_.AddListener<>(NDCAccount::kEnterGameEvent, MessengerListener::Callback<>(engine::Ref<WinGuildMain>(this), [this] {
                            IsOpenGuildPetGuard = false;
                            IsOpenGuildHelpMain = false;
                            if (ClientNetManager* net = ClientNetManager::Instance())
                              if (auto client = net->GetClient(ClientType::Game))
                                client->SendPacket(
                                    Net::NetPacket::NewPBPacket(PbID::Message::FamilyBattleMap, nullptr));
                          }));
}

void WinGuildMain::OnDestroy() {
  listener_.RemoveAllListener();
  ShowHome();
  FamilyWin::OnDestroy();
}

// Both pet guard targets send the same request, and so do both help targets; they differ only in
// jumpType, which keeps its value after this call. Other values leave the player on the page
// chosen in OnInit.
void WinGuildMain::DoJump() {
  switch (jumpType) {
    case JumpType::WinGuildPetGuard_菜单_喂养:
    case JumpType::WinGuildPetGuard_菜单_历练:
      SendFamilyBoss();
      break;
    case JumpType::WinGuildHelpMain_菜单_自己:
    case JumpType::WinGuildHelpMain_菜单_他人:
      SendFamilyHelpRequest();
      break;
    case JumpType::WinMysteryshop:
      if (WindowManager* windows = WindowManager::Instance().get()) windows->OpenMysteryshop(MysteryshopTypes::PT_FamilyStore, MysteryshopTypes::Qz_Family);
      break;
    case JumpType::WinBattleMap:
      if (WindowManager* windows = WindowManager::Instance().get())
        if (auto info = windows->CreateWindow(BundlePath::minmap, MainWinFile::FamilyBattleMap, "WinBattleMap"))
          info->Open();
      break;
    default:
      break;
  }
}

engine::SceneObject* WinGuildMain::Page(MenuType type) const { return Child(gameObject(), kPages[static_cast<int>(type)]); }

// Changes the value alone. The screen follows only when SetMenuBtn and InitData are called
// afterwards, in that order, as the menu taps do.
void WinGuildMain::SetmenuType(int32_t type) { menuType = static_cast<MenuType>(GetEnumVable(4, type, 0)); }

// Sets the four buttons and pages together, so exactly one page shows and whichever was open
// before is hidden without being remembered.
void WinGuildMain::SetMenuBtn() {
  for (int i = 0; i < 4; ++i) {
    const bool on = i == static_cast<int>(menuType);
    if (engine::SceneObject* menu = Child(gameObject(), kMenus[i])) Show(menu->Find("yes"), on);
    Show(Child(gameObject(), kPages[i]), on);
  }
}

void WinGuildMain::InitData(bool isfilter) {
  // Guard: a page is drawn from the hall's first frame on, once it has its
  // chain and controllers.
  if (!started_) return;
  // Binding happens once per page, so its controls are wired when first needed and a page never
  // opened costs nothing. Filling runs on each call, except for the welfare page, which is only
  // bound here. The isfilter flag matters to the member page alone.
  const int page = static_cast<int>(menuType);
  if (menuType == MenuType::INFO) {
    if (!is_init_menu_ui[page]) BindInfoPage();
    FillInfoPage();
  } else if (menuType == MenuType::TEAM) {
    if (!is_init_menu_ui[page]) BindMemberPage();
    InitMemberData(isfilter);
  } else if (menuType == MenuType::ACTIVITY) {
    if (!is_init_menu_ui[page]) BindActivityPage();
    FillActivityPage();
  } else if (menuType == MenuType::WELFARE) {
    if (!is_init_menu_ui[page]) BindWelfarePage();
  }
  // Marked after binding. The notice and badge handlers read the flag of page 0 to tell whether
  // the information page has been set up.
  is_init_menu_ui[page] = true;
  RefreshContribution();
}

// Reads the shared family model, so it serves as the handler of the contribution message as well
// as the last step of each draw. Without a family it shows 0.
void WinGuildMain::RefreshContribution() {
  const Model::FamilyTab* family = NDCFamily::Family();
  SetLabel(Child(gameObject(), "bg/contribution/Text"), std::to_string(family ? family->MyselfContribute : 0));
}

// --- Information page ---

void WinGuildMain::BindInfoPage() {
  SetLabel(Child(gameObject(), InfoPath("leaderLabel")), Model::FamilyTab::GetGuildMemberName(1));
  // Starts closed, so the first tap on the manage button opens the panel and passes the position
  // check in ClickManage.
  Show(Child(gameObject(), InfoPath("manage/panel")), false);
  OnPlainTap(this, Child(gameObject(), InfoPath("manage")), [this] { ClickManage(); });
  OnPlainTap(this, Child(gameObject(), InfoPath("manage/panel/notice")), [this] { ClickNotice(); });
  OnPlainTap(this, Child(gameObject(), InfoPath("manage/panel/badge")), [this] { ClickBadge(); });
  OnPlainTap(this, Child(gameObject(), InfoPath("manage/panel/upgrade")), [this] { ClickUpgrade(); });
  OnPlainTap(this, Child(gameObject(), InfoPath("manage/panel/dissolve")), [this] { ClickDissolve(); });
  OnPlainTap(this, Child(gameObject(), InfoPath("rename")), [this] { ClickRename(); });
  OnPlainTap(this, Child(gameObject(), InfoPath("rank")), [this] { ClickRanking(); });
}

// The level, notice and badge come from the family model, the rest from family_Info. Before any
// information arrives an empty message stands in, so the counts read 0.
void WinGuildMain::FillInfoPage() {
  const Model::FamilyTab* family = NDCFamily::Family();
  const Pb::Family_Info info = family_Info.value_or(Pb::Family_Info());
  const int32_t level = family ? family->FamliyLv : 0;
  SetLabel(Child(gameObject(), InfoPath("name")), Localization::StrFormat(kNameText, Inert(info.name()), level));
  FillNotice();
  LoadBadge();
  // Capacity and fund limit depend on the level: 12 members at a level that allows 30 show
  // "12/30". A level without a table row shows 0 after the slash.
  auto row = Config::FamilyLvl::GetItem(level);
  SetLabel(Child(gameObject(), InfoPath("leader")), Inert(info.leadername()));
  SetLabel(Child(gameObject(), InfoPath("members")),
          std::to_string(info.membernum()) + "/" + std::to_string(row ? row->family_population : 0));
  SetLabel(Child(gameObject(), InfoPath("activity")), std::to_string(info.activevalue()));
  SetLabel(Child(gameObject(), InfoPath("fund")), std::to_string(info.fund()) + "/" + std::to_string(row ? row->Family_capital : 0));
  // The fund or level may have changed, so the upgrade points watched in Start are told to run
  // RPPUpgradeGuild again. Without this they would keep their old state after a refill.
  Messenger::Broadcast(GlobalEvent_Type::红点_家族_升级);
}

void WinGuildMain::FillNotice() {
  const Model::FamilyTab* family = NDCFamily::Family();
  const std::string notice = family ? family->Notice : "";
  // A family that has written no notice shows the default text from the constants table, or
  // nothing if that table has no row. Only the written notice goes through Inert, as it is text
  // typed by a player.
  if (notice.empty()) {
    auto constants = Config::GameConstant::GetItemDefault();
    SetLabel(Child(gameObject(), InfoPath("notice")), constants ? TextOfId(constants->Family_Des) : "");
  } else {
    SetLabel(Child(gameObject(), InfoPath("notice")), Inert(notice));
  }
}

void WinGuildMain::LoadBadge() {
  const Model::FamilyTab* family = NDCFamily::Family();
  engine::SceneObject* badge = Child(gameObject(), InfoPath("badge"));
  if (auto* image = badge ? badge->GetComponent<engine::Image>() : nullptr)
    ChangeSpriteAsync("guild_icon", std::to_string(family ? family->FamilyImage : 0), image);
}

// True when the player may manage, a next level exists and the fund covers the cost of the current
// level. With a cost of 5000, a fund of 5000 gives true and 4999 false; at the highest level in
// the table it is false whatever the fund.
bool WinGuildMain::RPPUpgradeGuild(const Pb::Family_Info* info) {
  const Model::FamilyTab* family = NDCFamily::Family();
  if (!family || !Leads(MyPosition())) return false;
  auto row = Config::FamilyLvl::GetItem(family->FamliyLv);
  if (!row || !Config::FamilyLvl::GetItem(family->FamliyLv + 1)) return false;
  return (info ? info->fund() : 0) >= row->Upgrade;
}

void WinGuildMain::ClickManage() {
  engine::SceneObject* panel = Child(gameObject(), InfoPath("manage/panel"));
  if (!panel) return;
  const int32_t position = MyPosition();
  // The position is checked only on opening, so a player who loses it while the panel is open can
  // still close it. The entries are set on each opening, and a change of position therefore shows
  // the next time: dissolve appears for position 1 alone.
  if (!panel->activeSelf()) {
    if (!Leads(position)) {
      Tip(kManageRefused, 2);
      return;
    }
    for (const char* entry : {"notice", "badge", "upgrade"}) Show(panel->Find(entry), true);
    Show(panel->Find("dissolve"), position == 1);
  }
  panel->SetActive(!panel->activeSelf());
}

namespace {

// Puts the titles of positions 1 and 2 into the refusal, the same two that Leads accepts. If that
// rule changes, this text has to change with it.
std::string TitlesTip(const char* text) {
  return Localization::StrFormat(text, Model::FamilyTab::GetGuildMemberName(1), Model::FamilyTab::GetGuildMemberName(2));
}

}  // namespace

// Opens a family window with its parameter. Without a window manager, or if the window cannot be
// created, nothing happens and the parameter is dropped.
void WinGuildMain::OpenDialog(MainWinFile file, const char* type, std::any param) {
  WindowManager* windows = WindowManager::Instance().get();
  if (auto info = windows ? windows->CreateWindow(BundlePath::guild_ui, file, type) : nullptr) {
    info->SetParam(std::move(param)).SetShowCoverBack(true);
    info->Open();
  }
}

void WinGuildMain::ClickNotice() {
  // Checked again although the panel opens only for managers, because the position may have
  // changed since then. The panel is hidden only once the check has passed, so a refused tap
  // leaves it open.
  if (!Leads(MyPosition())) return Tip(TitlesTip(kNoticeRefused), 2);
  HidePanel();
  OpenDialog(MainWinFile::guild_notice_modify, "WinGuildNoticeModify", chain_);
}

void WinGuildMain::ClickBadge() {
  if (!Leads(MyPosition())) return Tip(TitlesTip(kBadgeRefused), 2);
  HidePanel();
  OpenDialog(MainWinFile::guild_change_icon, "WinGuildChangeIcon", chain_);
}

void WinGuildMain::ClickUpgrade() {
  if (!Leads(MyPosition())) return Tip(TitlesTip(kUpgradeRefused), 2);
  HidePanel();
  OpenDialog(MainWinFile::guild_upgrade, "WinGuildUpgrade",
             std::vector<std::any>{family_Info.value_or(Pb::Family_Info()), chain_});
}

void WinGuildMain::HidePanel() { Show(Child(gameObject(), InfoPath("manage/panel")), false); }

void WinGuildMain::ClickDissolve() {
  // The question is shown to whoever taps the entry. Position and member count are tested in
  // Dissolve after the answer, so changes made while the box was open still count.
  HidePanel();
  MessageBox* box = Ask(TextOfId(kBoxTitle), TextOfId(kDissolveAsk), MessageBox::ButtonType::MB_OKCANCEL);
  if (box)
    box->SetButtonMessage(MessageBox::IDOK, Dialog::ClickCallback(engine::Ref<WinGuildMain>(this), [this] { Dissolve(); }));
}

void WinGuildMain::Dissolve() {
  const Model::FamilyTab* family = NDCFamily::Family();
  if (MyPosition() != 1) return Tip(Localization::StrFormat(kDissolveNotLeader, Model::FamilyTab::GetGuildMemberName(1)), 2);
  // The player alone may remain: a list of one passes, a list of two is refused. The request has
  // no content, and the hall stays open until RevFamilyDissolvedResponse arrives.
  if (family && family->FamilyMemberList.size() > 1) return Tip(kDissolveNotAlone, 2);
  if (NDCFamily* controller = Family()) controller->SendFamilyDissolvedRequest(Pb::Family_Request());
}

void WinGuildMain::ClickRename() {
  // Stricter than the notice and the badge: position 2 is refused here, although it may use the
  // manage panel.
  if (MyPosition() != 1) return Tip(kRenameRefused, 2);
  OpenDialog(MainWinFile::guild_name_modify, "WinGuildNameModify",
             std::vector<std::any>{family_Info.value_or(Pb::Family_Info()), chain_});
}

void WinGuildMain::ClickRanking() {
  // The 1 is WinGuildJoin's ranking mode, passed as a plain int that its OnInit accepts. Handing
  // over chain_ makes the ranking close together with the hall.
  OpenDialog(MainWinFile::guild_join, "WinGuildJoin", std::vector<std::any>{1, FamilyList, chain_});
}

// --- View calls ---

void WinGuildMain::RevFamilyAllNotify(const Pb::Family_All& all) {
  // The information is stored whichever page is shown, but redrawn only on the information page.
  // Another page needs no redraw, since going back to the information page fills it again.
  family_Info = all.info();
  if (menuType == MenuType::INFO) InitData(false);
}

// Guard: the information page's controls are there to redraw only once the
// page was first shown.
void WinGuildMain::RevFamilyNoticeSetResponse(const Pb::Family_Notice_Set_Response&) {
  if (is_init_menu_ui[0]) FillNotice();
}

void WinGuildMain::RevFamilyIconSetResponse(const Pb::Family_Icon_Set_Response&) {
  if (is_init_menu_ui[0]) LoadBadge();
}

void WinGuildMain::RevFamilyDissolvedResponse(const Pb::Family_Dissolved_Response&) {
  // The family no longer exists for the player, so the whole chain closes, including dialogs still
  // open above the hall.
  if (chain_) chain_->Invoke();
}

void WinGuildMain::RevFamilyQuitResponse(const Pb::Family_Quit_Response&) {
  if (chain_) chain_->Invoke();
}

void WinGuildMain::RevFamilyOutNotify(const Pb::Family_Out_Notify& notice) {
  std::string text;
  // The result picks the text: 1 and 2 each have their own, both with the name of the member who
  // dealt with it, and other values use the second text with a fixed phrase in place of a name.
  if (notice.result() == 1)
    text = Localization::StrFormat(kOutByText, Inert(notice.dealname()));
  else if (notice.result() == 2)
    text = Localization::StrFormat(kOutText, Inert(notice.dealname()));
  else
    text = Localization::StrFormat(kOutText, TextOfId(kOutNobody));
  MessageBox* box = Ask(TextOfId(kBoxTitle), text, MessageBox::ButtonType::MB_OKONLY);
  // The callback holds the chain itself and not the window. The hall may already be gone when the
  // button is pressed, and the shared pointer keeps the chain alive for the other windows that
  // joined it.
  CloseChain chain = chain_;
  if (box)
    box->SetButtonMessage(MessageBox::IDOK, Dialog::ClickCallback([chain] {
                            if (chain) chain->Invoke();
                          }));
  else if (chain)  // guard: without a window manager to show the box, the windows still close
    chain->Invoke();
}

// Redraws whichever page is shown, with no test for the member page; the true reaches that page
// only.
void WinGuildMain::RevFamilyApplyDealResponse(const Pb::Family_Apply_Deal_Response&) { InitData(true); }

void WinGuildMain::RevFamilyOptionChangeNotify(const Pb::Family_OptionChangeNotify& notice) {
  // Options can arrive before any family information. An empty message is then created to hold
  // them, since writing through an empty optional is undefined. Only the options are replaced and
  // nothing is redrawn.
  if (!family_Info) family_Info = Pb::Family_Info();
  *family_Info->mutable_option() = notice.option();
}

void WinGuildMain::RevFamilyMemberListChangeNotify(const Pb::Family_MemberList_Change_Notify&) {
  // Redrawn only while the member tab is visible; otherwise the next visit to the page draws the
  // new list. The call below runs on either tab, because data derived from the members is needed
  // beyond this page.
  if (MemberTabShown()) InitData(true);
  if (const Model::FamilyTab* family = NDCFamily::Family()) family->GetFamilyOtherData();
}

void WinGuildMain::RevFamilyMemberItemChangeNotify(const Pb::Family_MemberItem_Change_Notify&) {
  if (MemberTabShown()) InitData(true);
}

void WinGuildMain::RevFamilyMemberPosChangeNotify(const Pb::Family_MemberPos_Change_Notify&) {
  if (MemberTabShown()) InitData(true);
}

void WinGuildMain::RevFamilyFMemberApplyListChangeNotify(const Pb::Family_FMemberApplyList_Change_Notify&) {
  // The two applicant messages redraw only while the applicants' tab is visible, the counterpart
  // of the member messages above.
  if (JoinTabShown()) InitData(true);
}

void WinGuildMain::RevFamilyNewApplyItemChangeNotify(const Pb::Family_ApplyItem_Change_Notify&) {
  if (JoinTabShown()) InitData(true);
}

void WinGuildMain::RevFamilyMemberPositionSetResponse(const Pb::Family_Member_Position_Set_Response& answer) {
  if (!MemberTabShown()) return;
  // Position 6 redraws the whole member page. Any other position goes through the registered
  // refreshers, which receive the role id and the new position, so the list need not be rebuilt
  // for one changed title.
  if (answer.position() == 6) {
    InitData(true);
    return;
  }
  // Works on a copy, because a refresher that adds or removes an entry in refreshGuildMemberName
  // would otherwise invalidate the loop's iterators.
  const auto refreshers = refreshGuildMemberName;
  for (const auto& refresh : refreshers) refresh(answer.roleid(), answer.position());
}
