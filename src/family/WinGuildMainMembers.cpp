// The family hall's member page: the member list with its search and
// online-only filter, the applications with accept and refuse, the
// automatic admission toggle and its settings, and leaving the family.
#include <algorithm>
#include <array>
#include <string_view>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "family/WinGuildJoin.h"
#include "family/WinGuildMain.h"
#include "model/Family.h"
#include "model/User.h"
#include "protocol/family/NDCFamily.h"
#include "ui/localization/Localization.h"
#include "ui/redpoint/RPPListener.h"
#include "net/GlobalEvent.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/MessageBox.h"

using namespace familyparts;
using namespace templateparts;

namespace {

constexpr std::string_view kTeam = "bg/pages/team";
// The quoted numbers are localization ids, turned into words when a tip or message box shows them.
// They are kept as strings because the text lookup takes them so.
constexpr const char* kNoRight = "-1005186";
constexpr const char* kOwnRow = "-300239";
constexpr const char* kLeaderStays = "-300238";
constexpr const char* kLeaveTitle = "-300016";
constexpr const char* kLeaveAsk = "-1005870";
const engine::Color kMemberOwnTint{0.74509805f, 0.9254902f, 0.827451f, 1};
const engine::Color kMemberWhite{1, 1, 1, 1};

// A path is walked one name at a time, so the node below the team page is
// the one its whole path names; a function that looks up several takes the
// page once, and no path is put together at run time.
engine::SceneObject* TeamPage(engine::SceneObject* window) { return Child(window, kTeam); }

// A missing node gives null, as does a node without a toggle, so callers make one test for both.
engine::Toggle* ToggleOf(engine::SceneObject* node) { return node ? node->GetComponent<engine::Toggle>() : nullptr; }

// Positions 1 and 2 may change the admission settings. ClickLeave treats position 1 apart, since
// that member cannot quit.
bool MemberLeads(int32_t position) { return position == 1 || position == 2; }

void SetTint(engine::SceneObject* row, const engine::Color& color) {
  if (auto* image = row ? row->GetComponent<engine::Image>() : nullptr) image->SetColor(color);
}

// Decides both whether MemberList takes a new copy and whether a row is drawn again. A field shown
// in the row but not compared here would keep its old text on screen after it changed.
bool SameMember(const Pb::Family_Member_list_Item& a, const Pb::Family_Member_list_Item& b) {
  return a.roleid() == b.roleid() && a.level() == b.level() && a.position() == b.position() &&
         a.loginouttime() == b.loginouttime() && a.wfund() == b.wfund() && a.icon() == b.icon() &&
         a.headframe() == b.headframe() && a.jointime() == b.jointime() && a.contrvalue() == b.contrvalue() &&
         a.isonline() == b.isonline() && a.name() == b.name();
}

}  // namespace

// Earlier loginouttime first, then lower position, then higher level, contribution, fund and role
// id. Two members equal in all but role id still get a fixed order, so rows do not swap between
// fills. InitMemberListData builds its sort keys in the same sequence, and the two must change
// together.
bool WinGuildMain::MemberBefore(const Pb::Family_Member_list_Item& a, const Pb::Family_Member_list_Item& b) {
  if (a.loginouttime() != b.loginouttime()) return a.loginouttime() < b.loginouttime();
  if (a.position() != b.position()) return a.position() < b.position();
  if (a.level() != b.level()) return a.level() > b.level();
  if (a.contrvalue() != b.contrvalue()) return a.contrvalue() > b.contrvalue();
  if (a.wfund() != b.wfund()) return a.wfund() > b.wfund();
  return a.roleid() > b.roleid();
}

void WinGuildMain::BindMemberPage() {
  Show(Child(TeamPage(gameObject()), "memberPanel/list/item"), false);
  Show(Child(TeamPage(gameObject()), "joinPanel/list/item"), false);
  if (auto* online = ToggleOf(Child(TeamPage(gameObject()), "online"))) {
    // Set before the listener is added and without notifying, so binding the page does not start a
    // list fill.
    online->SetIsOnWithoutNotify(false);
    online->onValueChanged.AddListener(
        engine::Delegate<void(bool)>(engine::Ref<WinGuildMain>(this), [this](bool) { InitMemberData(false); }));
  }
  // The other writes to this toggle in these methods go through SetIsOnWithoutNotify, so
  // OnAutoToggle answers the player's tap and not a refresh.
  if (auto* automatic = ToggleOf(Child(TeamPage(gameObject()), "auto")))
    automatic->onValueChanged.AddListener(
        engine::Delegate<void(bool)>(engine::Ref<WinGuildMain>(this), [this](bool on) { OnAutoToggle(on); }));
  OnPlainTap(this, Child(TeamPage(gameObject()), "tabs/member"), [this] {
    memberMenuType = MemberMenuType::MEMBER;
    InitMemberData(false);
  });
  OnPlainTap(this, Child(TeamPage(gameObject()), "tabs/join"), [this] {
    memberMenuType = MemberMenuType::JOIN;
    InitMemberData(false);
  });
  // Passing true keeps the typed text, which the fill then uses as its filter. The tabs and the
  // online toggle pass false and so drop the search.
  OnPlainTap(this, Child(TeamPage(gameObject()), "search/btn"), [this] { InitMemberData(true); });
  OnPlainTap(this, Child(TeamPage(gameObject()), "settings"), [this] { ClickSettings(); });
  OnPlainTap(this, Child(TeamPage(gameObject()), "leave"), [this] { ClickLeave(); });
  if (engine::SceneObject* tab = Child(TeamPage(gameObject()), "tabs/join")) {
    auto* listener = tab->AddComponent<RPP::RPPListener>();
    // The condition looks the family up on each evaluation, so it holds no pointer that could
    // outlive the model. It reads as false while there is no family.
    listener->RegRPPEvents({GlobalEvent_Type::红点_家族_获取申请消息}, [] {
      const Model::FamilyTab* family = NDCFamily::Family();
      return family && family->RPPFamilyTeam();
    });
    // Run once by hand, so that the mark is right before the first event arrives.
    listener->OnUpdateEvent();
  }
}

// Cuts blanks from both ends and leaves those inside. For "  Bob " the start is 2 and the last
// non-blank is 4, giving a length of 3. Text of blanks alone returns early as empty, so the second
// search is sure to find a character.
std::string WinGuildMain::SearchText() const {
  engine::SceneObject* input = Child(TeamPage(gameObject()), "search/input");
  auto* field = input ? input->GetComponent<engine::InputField>() : nullptr;
  if (!field) return "";
  const std::string& text = field->text();
  const char* blanks = " \t\r\n\v\f";
  const size_t start = text.find_first_not_of(blanks);
  if (start == std::string::npos) return "";
  return text.substr(start, text.find_last_not_of(blanks) - start + 1);
}

// Common entry for tab changes, the online filter and the search. The box has to be cleared before
// the list is filled, because InitMemberListData reads it again through SearchText.
void WinGuildMain::InitMemberData(bool isfilter) {
  engine::SceneObject* page = TeamPage(gameObject());
  if (!isfilter)
    if (engine::SceneObject* input = Child(page, "search/input"))
      if (auto* field = input->GetComponent<engine::InputField>()) field->SetTextWithoutNotify("");
  const bool join = memberMenuType == MemberMenuType::JOIN;
  Show(Child(page, "online"), !join);
  Show(Child(page, "tabs/member/yes"), !join);
  Show(Child(page, "tabs/join/yes"), join);
  if (join)
    InitJoinListData();
  else
    InitMemberListData();
  // Looked up again: the lists' fills run the page's own code.
  page = TeamPage(gameObject());
  Show(Child(page, "memberPanel"), !join);
  Show(Child(page, "joinPanel"), join);
  RefreshZXData();
}

// Puts the toggle back to what the family info says, and to off when the info or its option is
// missing. It does nothing until the team page is set up, or is the current page of a started
// window.
void WinGuildMain::RefreshZXData() {
  if (!is_init_menu_ui[static_cast<int>(MenuType::TEAM)] && !(menuType == MenuType::TEAM && started_)) return;
  if (auto* automatic = ToggleOf(Child(TeamPage(gameObject()), "auto")))
    automatic->SetIsOnWithoutNotify(family_Info && family_Info->has_option() && family_Info->option().isautoagree());
}

void WinGuildMain::InitMemberListData() {
  Model::FamilyTab* family = NDCFamily::Family();
  // Both vectors must live to the end of the method: `none` stands in for a missing family, and
  // `filtered` is handed over to hold the filter's result, which `order` then points into.
  std::vector<Pb::Family_Member_list_Item> none, filtered;
  const auto& source = family ? family->FamilyMemberList : none;
  engine::SceneObject* page = TeamPage(gameObject());
  const auto* online = ToggleOf(Child(page, "online"));
  const auto& shownMembers = WinGuildJoin::InitItemListData(source, SearchText(), online && online->isOn(), filtered);
  // Sorted by MemberBefore's keys beside a reference to each member, then
  // copied only where the page's list differs.
  struct Keyed {
    std::array<int64_t, 6> key;
    const Pb::Family_Member_list_Item* member;
  };
  std::vector<Keyed> order;
  order.reserve(shownMembers.size());
  // The complement turns a descending key into an ascending one: levels 80 and 60 become -81 and
  // -61, so 80 sorts first. Unlike negation it cannot overflow, and the 32-bit values are widened
  // before it is applied.
  for (const auto& m : shownMembers)
    order.push_back({{m.loginouttime(), m.position(), ~int64_t{m.level()}, ~int64_t{m.contrvalue()},
                      ~int64_t{m.wfund()}, ~m.roleid()},
                     &m});
  std::sort(order.begin(), order.end(), [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
  MemberList.resize(order.size());
  // Comparing first spares copying a whole record, name included, for each member that has not
  // changed.
  for (size_t i = 0; i < order.size(); ++i)
    if (!SameMember(MemberList[i], *order[i].member)) MemberList[i] = *order[i].member;
  engine::SceneObject* list = Child(page, "memberPanel/list");
  engine::SceneObject* templ = Child(page, "memberPanel/list/item");
  InitListData(list, templ, static_cast<int>(MemberList.size()), 1);
  // Child 0 is the template, so rows start at child 1. With 30 members and 31 children this gives
  // 30; with fewer children than expected the surplus members get no row, and a missing list gives
  // 0.
  const size_t rows = list ? std::min(MemberList.size(), static_cast<size_t>(std::max(list->childCount() - 1, 0))) : 0;
  // Must come before the fill, which refuses an index past the end. Entries that stay keep their
  // drawn state, while those cut off are forgotten, so a row that returns later is bound anew.
  memberRows_.resize(rows);
  refreshGuildMemberName.resize(rows);
  for (size_t i = 0; i < rows; ++i) InitMemberItemData(MemberList[i], list->GetChild(static_cast<int>(i) + 1), i);
}

// Fills one row, redrawing it only when its record changed. It works in three steps: refresh the
// player's own record, bind the tap and the position callback where they are missing, then compare
// with what the row last showed.
void WinGuildMain::InitMemberItemData(Pb::Family_Member_list_Item& row, engine::SceneObject* control, size_t index) {
  if (!control || index >= memberRows_.size()) return;
  const Model::User* me = Model::User::Me.get();
  const bool own = me && row.roleid() == me->ID;
  if (own) {
    // The player's own record follows the player, in the shown list and in
    // the family model the filters read.
    auto follow = [me](Pb::Family_Member_list_Item& record) {
      record.set_name(me->UserName);
      record.set_level(me->Lv());
      record.set_position(MyPosition());
    };
    follow(row);
    if (Model::FamilyTab* family = NDCFamily::Family())
      for (auto& member : family->FamilyMemberList)
        if (member.roleid() == row.roleid()) follow(member);
  }
  MemberRowShown& shown = memberRows_[index];
  const bool fresh = shown.row.get() != control;
  if (fresh) {
    // A row made (or moved) since the last fill: its tap reads the record
    // this index shows at the time of the tap.
    shown = MemberRowShown{engine::Ref<engine::SceneObject>(control), {}, false, false};
    OnPlainTap(this, control, [this, index] {
      // The list may have shrunk since the tap was bound, leaving this index without a record.
      if (index >= memberRows_.size()) return;
      const MemberRowShown& tapped = memberRows_[index];
      if (tapped.own) return Tip(kOwnRow, 2);
      WindowManager* windows = WindowManager::Instance().get();
      if (auto info = windows ? windows->CreateWindow(BundlePath::guild_ui, MainWinFile::guild_player_info,
                                                      "WinGuildPlayerInfo")
                              : nullptr) {
        // The card gets the record as last drawn, together with the close chain.
        info->SetParam(std::vector<std::any>{tapped.record, chain_}).SetShowCoverBack(true);
        info->Open();
      }
    });
  }
  // Set once for each index and kept over later fills. It lets a position change reach the row
  // without a new sort or a refill of the list.
  if (!refreshGuildMemberName[index])
    refreshGuildMemberName[index] = [this, index](int64_t roleId, int32_t position) {
      if (index >= memberRows_.size()) return;
      MemberRowShown& target = memberRows_[index];
      // The index may show somebody else by now; without this test the new position would land on
      // the wrong member.
      if (roleId != target.record.roleid()) return;
      for (auto& member : MemberList)
        if (member.roleid() == roleId) member.set_position(position);
      // The row's record is what its tap hands to the member card.
      target.record.set_position(position);
      if (engine::SceneObject* line = target.row.get())
        SetLabel(line->Find("title"), Model::FamilyTab::GetGuildMemberName(position));
      // The title no longer shows the record: the next fill draws the row again.
      target.drawn = false;
    };
  // An untouched row ends here, before any label is written. `own` is compared too, because the
  // tint depends on it and is no part of the record.
  if (shown.drawn && shown.own == own && SameMember(shown.record, row)) return;
  shown.record = row;
  shown.own = own;
  shown.drawn = true;
  // Set in both cases, as a reused row may still carry the other tint.
  SetTint(control, own ? kMemberOwnTint : kMemberWhite);
  SetLabel(control->Find("name"), Inert(row.name()));
  SetLabel(control->Find("level"), std::to_string(row.level()));
  SetLabel(control->Find("title"), Model::FamilyTab::GetGuildMemberName(row.position()));
  SetLabel(control->Find("contribution"), std::to_string(row.contrvalue()));
  SetLabel(control->Find("state"), Model::FamilyTab::GetGuildMemberState(row.isonline(), row.loginouttime(), false));
  SetLabel(control->Find("fund"), std::to_string(row.wfund()));
}

void WinGuildMain::InitJoinListData() {
  Model::FamilyTab* family = NDCFamily::Family();
  engine::SceneObject* list = Child(TeamPage(gameObject()), "joinPanel/list");
  engine::SceneObject* templ = Child(TeamPage(gameObject()), "joinPanel/list/item");
  if (!family) {
    InitListData(list, templ, 0, 1);
    return;
  }
  // A reference, so the sort reorders the model's own list. Lower loginouttime comes first, then
  // higher level; the stable sort leaves equal applicants in the order they had.
  auto& applys = family->Applys;
  std::stable_sort(applys.begin(), applys.end(), [](const auto& a, const auto& b) {
    if (a.loginouttime() != b.loginouttime()) return a.loginouttime() < b.loginouttime();
    return a.level() > b.level();
  });
  InitListData(list, templ, static_cast<int>(applys.size()), 1);
  for (size_t i = 0; list && i < applys.size() && i + 1 < static_cast<size_t>(list->childCount()); ++i)
    InitJoinItemData(applys[i], list->GetChild(i + 1));
}

void WinGuildMain::InitJoinItemData(const Pb::Family_Apply_list_Item& row, engine::SceneObject* control) {
  if (!control) return;
  SetLabel(control->Find("name"), Inert(row.name()));
  SetLabel(control->Find("level"), std::to_string(row.level()));
  // An application has its online state worked out from loginouttime: a value below 1 counts as
  // online. Member rows pass their isonline field instead.
  SetLabel(control->Find("state"), Model::FamilyTab::GetGuildMemberState(row.loginouttime() < 1, row.loginouttime(), true));
  SetLabel(control->Find("power"), std::to_string(row.power()));
  // Copied for the taps, because the row's record may have moved or gone by the time a button is
  // pressed.
  const int64_t id = row.roleid();
  // Sends the decision, 1 to accept and 2 to refuse. The row is left as it is until the list is
  // filled again.
  auto deal = [this, id](int32_t decision) {
    Pb::Family_Apply_Deal_Request request;
    request.set_roleid(id);
    request.set_deal(decision);
    if (NDCFamily* controller = Family()) controller->SendFamilyApplyDealRequest(request);
  };
  OnPlainTap(this, control->Find("refuse"), [deal] { deal(2); });
  OnPlainTap(this, control->Find("accept"), [deal] { deal(1); });
}

void WinGuildMain::ClickSettings() {
  if (!MemberLeads(MyPosition())) return Tip(kNoRight, 2);
  // Notifying here would run OnAutoToggle(true) and open the same dialog a second time.
  if (auto* automatic = ToggleOf(Child(TeamPage(gameObject()), "auto"))) automatic->SetIsOnWithoutNotify(true);
  OpenDialog(MainWinFile::guild_join_lv_limit, "WinGuildJoinLvLimit",
             std::vector<std::any>{chain_, family_Info.value_or(Pb::Family_Info())});
}

// Switching on opens the level dialog and sends nothing from here. Switching off is sent at once,
// with the minimum level put back to 0. A member without the right gets a tip, and the toggle is
// set off silently so that this handler is not entered again.
void WinGuildMain::OnAutoToggle(bool on) {
  if (!MemberLeads(MyPosition())) {
    if (auto* automatic = ToggleOf(Child(TeamPage(gameObject()), "auto"))) automatic->SetIsOnWithoutNotify(false);
    return Tip(kNoRight, 2);
  }
  if (on) {
    OpenDialog(MainWinFile::guild_join_lv_limit, "WinGuildJoinLvLimit",
               std::vector<std::any>{chain_, family_Info.value_or(Pb::Family_Info())});
    return;
  }
  Pb::Family_OptionChange option;
  option.set_isautoagree(false);
  option.set_minagreelv(0);
  if (NDCFamily* controller = Family()) controller->SendFamilyOptionChange(option);
}

void WinGuildMain::ClickLeave() {
  WindowManager* windows = WindowManager::Instance().get();
  MessageBox* box = windows ? windows->ShowMessageBox(TextOfId(kLeaveTitle), TextOfId(kLeaveAsk),
                                                      MessageBox::ButtonType::MB_OKCANCEL)
                            : nullptr;
  if (!box) return;
  // The position is read when OK is pressed, so a change made while the box was open counts. A
  // member in position 1 gets a tip and no quit request is sent.
  box->SetButtonMessage(MessageBox::IDOK, Dialog::ClickCallback(engine::Ref<WinGuildMain>(this), [this] {
                          if (MyPosition() == 1)
                            return Tip(Localization::StrFormat(kLeaderStays, Model::FamilyTab::GetGuildMemberName(1)), 2);
                          if (NDCFamily* controller = Family())
                            controller->SendFamily_Request(NDCFamily::FamilyRequestId::FamilyQuit);
                        }));
}
