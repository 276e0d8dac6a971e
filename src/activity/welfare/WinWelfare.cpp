/*
 * Builds the welfare hub and switches between its pages. OnInit picks the starting page, and Start
 * then looks up the scene objects, attaches the page components, labels the menu, wires taps and
 * red points, and selects that page. A tap runs through OnMenueTrigger and SetSelectPage, which
 * turns the entry's name back into a type value, to SetPageOn, which swaps the visible "bg". The
 * type value ties the parts together: it is the entry's name, the index into pageObjects and the
 * key of the Pages table. CurrentMenue and CurrentWindow remember what is lit and shown, so each
 * switch undoes just the previous one.
 */
#include "activity/welfare/WinWelfare.h"

#include <functional>
#include <string>

#include "activity/welfare/WelfareParts.h"
#include "engine/core/AnyParam.h"
#include "model/Gashapon.h"
#include "shop/recharge/WinReCharge.h"
#include "ui/windows/WinPlug.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "activity/welfare/WinOnLineAward.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "model/ReRecharge.h"
#include "model/User.h"
#include "model/Welfare.h"
#include "net/GlobalEvent.h"
#include "protocol/activity/NDCWelfare.h"
#include "ui/localization/Localization.h"
#include "ui/redpoint/RPPListener.h"

namespace {

using Type = WinWelfare::WelfareType;
using GE = GlobalEvent_Type;

constexpr const char* kRightContent = "WelfareRoot/Image/RightContent";
constexpr const char* kSelectedLook = "Btn_top_Off";

// Takes the check as a member pointer, so several recharge checks share one guard. Without a user
// or its recharge data the answer is false and no red point is due.
bool HubRecharge(bool (Model::ReRecharge::*check)() const) {
  Model::User* me = welfareparts::Me();
  return me && me->m_ReRechargeData && (me->m_ReRechargeData.get()->*check)();
}

// The same guard for checks that need a Welfare instance; the static checks in RedPointOf are
// called directly.
bool HubWelfare(bool (Model::Welfare::*check)() const) {
  const Model::Welfare* welfare = welfareparts::Welfare();
  return welfare && (welfare->*check)();
}

// The red-point events and check of a page.
struct HubRedPoint {
  std::vector<GlobalEvent_Type> events;
  std::function<bool()> check;
};

// The switch has no default, and a value outside the enum falls through to an empty pair: no
// events and an empty check. A new page needs a case here as well as a row in Pages.
HubRedPoint RedPointOf(Type type) {
  using W = Model::Welfare;
  switch (type) {
    case Type::Gashapon: return {{GE::福利_扭蛋_可领}, [] { return W::IsAnyGashaponRPP(); }};
    case Type::Registration: return {{GE::福利_签到_可签, GE::福利_签到_奖励}, [] { return W::AnySignRPP(); }};
    case Type::Upgrade: return {{GE::福利_升级_可领}, [] { return W::IsAnyGradeRPP(); }};
    case Type::DiomanTouzi:
      // The cast spells out the const signature without arguments, which picks that function
      // should the name be overloaded.
      return {{GE::充值_钻石基金_领取奖励},
              [] { return HubRecharge(static_cast<bool (Model::ReRecharge::*)() const>(
                       &Model::ReRecharge::RPPCheckReChargeJJCanSubmit)); }};
    case Type::Power: return {{GE::福利_超能力_可领}, [] { return W::IsAnyPowerRPP(); }};
    case Type::Yueka:
      return {{GE::充值_月卡_领取奖励}, [] { return HubRecharge(&Model::ReRecharge::RPPCheckMonthCardGetState); }};
    case Type::Online: return {{GE::福利_在线_可抽}, [] { return W::IsCanOnlineReward(); }};
    case Type::Zhouka:
      return {{GE::充值_周卡_领取奖励}, [] { return HubRecharge(&Model::ReRecharge::RPPCheckWeeklyCardGetState); }};
    case Type::Zhaocaimiao: return {{GE::福利_招财_可抽}, [] { return W::IsCanForTuneCat(); }};
    case Type::Night: return {{GE::福利_夜间_可领}, [] { return HubWelfare(&W::IsNightRewardRPP); }};
    case Type::Monday: return {{GE::福利_周一_可领}, [] { return HubWelfare(&W::IsMondayRewardRPP); }};
  }
  return {};
}

}  // namespace

// Row order is not value order, so a row's position must not be used as a page index. Gashapon is
// row 0 but has value 4: its menu entry is named "4" and its object sits in pageObjects[4].
const std::array<WinWelfare::PageInfo, WinWelfare::kPageCount>& WinWelfare::Pages() {
  static const std::array<PageInfo, kPageCount> pages = {{
      {Type::Gashapon, "Gashaponaward", "WinGashaponReward", "-1004323"},
      {Type::Registration, "DailyRegistration", "WinDailyRegistration", "-1004324"},
      {Type::Upgrade, "UpdateGrade", "WinUpdateGrade", "-1004325"},
      {Type::DiomanTouzi, "bg1", "WinReChargeTZ", "-1004326"},
      {Type::Power, "Power", "WinPowerReward", "-1004327"},
      {Type::Yueka, "bg2", "WinReChargeYK", "-1004328"},
      {Type::Online, "OnLineAward", "WinOnLineAward", "-1004329"},
      {Type::Zhouka, "bg3", "WinReChargeZK", "-1004330"},
      {Type::Zhaocaimiao, "ZhaocaiMiaomiao", "WinFortuneCat", "-1004331"},
      {Type::Night, "NightWelfare", "WinNightWelfare", "-1004332"},
      {Type::Monday, "MondayWelfare", "WinMondayWelfare", "-1004333"},
  }};
  return pages;
}

// Searches by type value and returns null for a number no page has, such as 11 or -1. Callers use
// it to vet numbers that come from a parameter or an object name. The pointer stays valid, since
// the table is static.
const WinWelfare::PageInfo* WinWelfare::PageOf(int32_t value) {
  for (const PageInfo& page : Pages())
    if (static_cast<int32_t>(page.type) == value) return &page;
  return nullptr;
}

WinWelfare::WinWelfare() { Receive(NDCWelfare::kRecRefreshWelfare, &WinWelfare::RecRefreshWelfare); }

// Expects a list whose first element is a WelfareType or a plain int; with anything else the hub
// opens on Gashapon. An int is cast unchecked here, and Start vets it before selecting.
void WinWelfare::OnInit(std::any param) {
  welfareType = Type::Gashapon;
  if (const auto* list = engine::ParamCast<std::vector<std::any>>(&param); list && !list->empty()) {
    const std::any& first = list->front();
    if (const auto* type = engine::ParamCast<Type>(&first))
      welfareType = *type;
    else if (const auto* value = engine::ParamCast<int>(&first))
      welfareType = static_cast<Type>(*value);
  }
}

// Null means either a value outside 0 to 10 or a page whose object was not found under the right
// content.
engine::SceneObject* WinWelfare::PageObject(Type type) const {
  const int index = static_cast<int>(type);
  return index >= 0 && index < kPageCount ? pageObjects[static_cast<size_t>(index)].get() : nullptr;
}

engine::SceneObject* WinWelfare::Entry(int value) const {
  return LeftContent ? LeftContent->Find(std::to_string(value)) : nullptr;
}

// Order matters here: AddPages must fill pageObjects before the last line selects a page, and
// LeftContent must be found before the entries are labelled, wired or selected.
void WinWelfare::Start() {
  MainWin::Start();
  engine::SceneObject* root = gameObject();
  WelfareMask = engine::Ref<engine::SceneObject>(root->Find("WelfareMask"));
  Left = engine::Ref<engine::SceneObject>(root->Find("WelfareRoot/Image/LeftMenue"));
  LeftContent = engine::Ref<engine::SceneObject>(Left ? Left->Find("ViewPort/Content") : nullptr);
  Exit = engine::Ref<engine::SceneObject>(root->Find("WelfareRoot/Image/Btn_Close"));
  AddPages(root->Find(kRightContent));
  if (NDCWelfare* controller = welfareparts::Controller()) controller->AddView(NDCWelfare::kRecRefreshWelfare, root);
  for (const PageInfo& page : Pages()) {
    engine::SceneObject* entry = Entry(static_cast<int>(page.type));
    if (!entry) continue;
    const std::string text = Localization::GetString(page.text).value_or("");
    welfareparts::SetLabel(entry->Find("Text"), text);
    // The selected look carries a text of its own, so both labels are set or the caption would
    // differ once the entry is lit.
    welfareparts::SetLabel(entry->Find(std::string(kSelectedLook) + "/Text"), text);
  }
  LeftButton.clear();
  // Takes in each child of the menu, whatever its name; SetSelectPage sorts out names that stand
  // for no page.
  for (int i = 0; LeftContent && i < LeftContent->childCount(); ++i) LeftButton.emplace_back(LeftContent->GetChild(i));
  welfareparts::OnTap(this, Exit.get(), [this] { CloseWelfare(); });
  for (const auto& entry : LeftButton) {
    // The tap handler keeps its own Ref by value, because the loop variable is gone by the time of
    // the tap.
    const engine::Ref<engine::SceneObject> held = entry;
    welfareparts::OnTap(
        this, entry.get(), [this, held] { OnMenueTrigger(held.get()); }, UIType::Tab);
  }
  BindRedPoints();
  // An int parameter without a page, say 42, selects nothing, and the hub opens with no entry lit
  // by this code.
  if (PageOf(static_cast<int32_t>(welfareType))) SetSelectPage(Entry(static_cast<int>(welfareType)));
}

void WinWelfare::AddPages(engine::SceneObject* right) {
  if (!right) return;
  const engine::Ref<WinWelfare> self(this);
  for (const PageInfo& page : Pages()) {
    engine::SceneObject* object = right->Find(page.object);
    // Indexed by type value, not by loop position. The values fill 0 to 10 without gaps, which is
    // what lets the array have exactly kPageCount slots.
    pageObjects[static_cast<size_t>(page.type)] = engine::Ref<engine::SceneObject>(object);
    if (!object) continue;
    // A page whose window has not been built keeps its template look.
    const engine::ComponentType* known = engine::ComponentRegistry::Find(page.component);
    if (!known || !known->registered) continue;
    engine::Component* component = object->AddComponent(page.component);
    // The card and fund pages are plugs of the hub.
    if (page.type == Type::DiomanTouzi || page.type == Type::Yueka || page.type == Type::Zhouka)
      if (auto* plug = dynamic_cast<WinPlug*>(component)) plug->parentWin = engine::Ref<MainWin>(this);
    // The wheel knows nothing of the hub and reaches it through this callback alone. The callback
    // tests its Ref before touching the hub.
    if (auto* wheel = dynamic_cast<WinOnLineAward*>(component))
      wheel->OnBuss = [self](bool frozen) {
        if (self) self->IsFrizeWindow(frozen);
      };
  }
}

void WinWelfare::BindRedPoints() {
  for (const PageInfo& page : Pages()) {
    engine::SceneObject* entry = Entry(static_cast<int>(page.type));
    if (!entry) continue;
    HubRedPoint point = RedPointOf(page.type);
    auto* listener = entry->AddComponent<RPP::RPPListener>();
    listener->RegRPPEvents(point.events, std::move(point.check));
    // Runs the update once at binding, so the entry need not wait for its first event.
    listener->OnUpdateEvent();
  }
}

void WinWelfare::OnMenueTrigger(engine::SceneObject* entry) {
  if (!entry || entry == CurrentMenue.get()) return;
  SetSelectPage(entry);
}

// Lights the new entry before comparing it with the current one, so selecting the same entry again
// still leaves it lit. After that the old entry is dimmed and the page looked up.
void WinWelfare::SetSelectPage(engine::SceneObject* entry) {
  if (!entry) return;
  if (engine::SceneObject* look = entry->Find(kSelectedLook)) look->SetActive(true);
  if (engine::SceneObject* previous = CurrentMenue.get()) {
    if (previous == entry) return;
    if (engine::SceneObject* look = previous->Find(kSelectedLook)) look->SetActive(false);
  }
  CurrentMenue = engine::Ref<engine::SceneObject>(entry);
  const std::string& name = entry->name();
  // One or two digits pass, which keeps std::stoi from throwing. "10" leads to Monday; "12" passes
  // here but has no page. In such cases the entry stays lit while the former page remains shown.
  if (name.empty() || name.size() > 2 || name.find_first_not_of("0123456789") != std::string::npos) return;
  const PageInfo* page = PageOf(std::stoi(name));
  if (!page) return;
  SetPageOn(PageObject(page->type));
}

// A null page leaves the current one on screen. Just the "bg" child is toggled, never the page
// object itself, so the page's component keeps running.
void WinWelfare::SetPageOn(engine::SceneObject* page) {
  if (!page) return;
  if (engine::SceneObject* shown = CurrentWindow.get()) {
    if (shown == page) return;
    if (engine::SceneObject* bg = shown->Find("bg")) bg->SetActive(false);
  }
  if (engine::SceneObject* bg = page->Find("bg")) bg->SetActive(true);
  CurrentWindow = engine::Ref<engine::SceneObject>(page);
}

// The time limit frees the input even if no release arrives. The wheel spins for 5 s, so the 6 s
// of kMaskSeconds leave about one second for the server's answer before the spin.
void WinWelfare::IsFrizeWindow(bool frozen) {
  if (engine::SceneObject* mask = WelfareMask.get()) mask->SetActive(frozen);
  if (!frozen) return;
  const engine::Ref<WinWelfare> self(this);
  maskWait_ = StartRoutine([self]() -> engine::Routine {
    static const engine::WaitForSeconds wait{kMaskSeconds};
    co_await wait;
    // The window or its mask may be gone after the wait, so both are tested again.
    if (self && self->WelfareMask) self->WelfareMask->SetActive(false);
  });
}

void WinWelfare::RecRefreshWelfare() {}

// After Close the function works on statics alone and reads no member of the hub.
void WinWelfare::CloseWelfare() {
  MainWin::Close();
  // The recharge centre that handed a page over to the hub comes back on
  // its goods page.
  if (!WinReCharge::ReopenCharge) return;
  if (WindowManager* manager = WindowManager::Instance().get())
    manager->CreateWindow(BundlePath::recharge_ui, MainWinFile::recharge, "WinReCharge")->SetShowCoverBack(true).Open();
  WinReCharge::rechargeType = 1;
  // Clearing the flag makes the return a single event: the next close of the hub opens nothing.
  WinReCharge::ReopenCharge = false;
}
