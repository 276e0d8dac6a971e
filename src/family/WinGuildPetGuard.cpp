/*
 * Runs a family window with two pages, feeding the boss and challenging it, of which `menu` picks
 * the one shown. Start registers for the controller's answers and then calls SetMenu, which fills
 * the page from the family model and the config tables. Each fill also asks for a ranking, whose
 * answer is sorted and drawn on its own. Feed and page-change answers run SetMenu again, so the
 * fills must bear repeating. A countdown event keeps the challenge buttons and clocks current
 * between answers.
 */
#include "family/WinGuildPetGuard.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "actors/Npc.h"
#include "battle/boss/WinWorldBoss.h"
#include "engine/core/AnyParam.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "family/FamilyCosts.h"
#include "model/Family.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "net/NetDataControllerManager.h"
#include "pets/roster/WinPetParent.h"
#include "pets/roster/WinPetParentCost.h"
#include "protocol/boss/NDCWorldBoss.h"
#include "protocol/family/NDCFamily.h"
#include "protocol/family/family_activity.pb.h"
#include "protocol/pet/NDCPet.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "qz/Tools.h"
#include "tables/BattleTables.h"
#include "tables/FamilyTables.h"
#include "tables/ItemTables.h"
#include "tables/MapTables.h"
#include "tables/RewardTables.h"
#include "tables/ShopTables.h"
#include "ui/localization/Localization.h"
#include "ui/redpoint/RPPListener.h"
#include "ui/windows/WinBase.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/MessageBox.h"
#include "world/MapScene.h"
#include "world/MapSceneManager.h"

namespace {

using engine::SceneObject;
using namespace templateparts;
using familyparts::TextOfId;
using E = GlobalEvent_Type;

// Both prefixes end in a slash, since GuardAt joins page and path with nothing between them.
constexpr const char* kPetGuardFeeding = "bg/guard/";
constexpr const char* kPetGuardPractice = "bg/practice/";
// The feed rows are keyed by their kind.
constexpr int32_t kPetGuardNormalFeed = static_cast<int32_t>(Config::FamilyActiyBossFeed::FeedType::普通);
constexpr int32_t kPetGuardAdvancedFeed = static_cast<int32_t>(Config::FamilyActiyBossFeed::FeedType::高级);
constexpr int32_t kPetGuardCurrencyKind = 1;
constexpr int32_t kPetGuardDungeonMap = 2;

// Start registers the window with the controller under these names and gives each a handler
// through Receive. An answer the window is to handle needs its entry in both places.
const char* const kPetGuardViews[] = {NDCFamily::kRevFamilyBossFeedResponse.name.data(),
                                      NDCFamily::kRevFamilyBossGetBossInfosResponse.name.data(),
                                      NDCFamily::kRevFamilyBossPageChangeNotify.name.data(),
                                      NDCFamily::kRevFamilyBossContributionRank.name.data(),
                                      NDCFamily::kRevFamilyBossHarmRank.name.data(),
                                      NDCFamily::kRevFamilyBossSummonResp.name.data(),
                                      NDCFamily::kSummonCooldownView.name.data()};

std::string GuardAt(const char* page, const char* path) { return std::string(page) + path; }

// Points into the model's own record and is null until there is one. Callers fetch it afresh on
// each use and do not keep it, as the model may replace the record.
const Pb::Family_Boss_Response* GuardBoss() {
  const Model::FamilyTab* family = NDCFamily::Family();
  return family && family->family_Boss_Response ? &*family->family_Boss_Response : nullptr;
}

// The boss the requests name: the training record's boss.
int32_t GuardBossId() {
  const Pb::Family_Boss_Response* boss = GuardBoss();
  return boss ? static_cast<int32_t>(boss->traininfo().infos().bossid()) : 0;
}

int32_t GuardLevelIndex() {
  const Model::FamilyTab* family = NDCFamily::Family();
  return family ? family->GetGuildBOSSLvIndex() : 0;
}

// The names come in level order, so a name's place is its level index. Without the constants row
// the list is empty.
std::vector<std::string> GuardLevelNames() {
  const auto constants = Config::FamilyActiyBossConstant::GetItemDefault();
  std::vector<std::string> names;
  if (constants)
    for (const auto& id : constants->BOSS_Lv_Name) names.push_back(TextOfId(id));
  return names;
}

// An index outside the names gives an empty string. With five names, 0 to 4 are valid and 5 gives
// "".
std::string GuardLevelName(int32_t index) {
  const std::vector<std::string> names = GuardLevelNames();
  return index >= 0 && static_cast<size_t>(index) < names.size() ? names[static_cast<size_t>(index)] : std::string();
}

// The last name marks the top: with five names, index 4 and above count. The size is made signed
// before 1 is taken off, so an empty list gives -1 and counts as the top, which stops feeding;
// unsigned, it would wrap to a huge number.
bool GuardAtTopLevel() {
  const auto names = GuardLevelNames();
  return GuardLevelIndex() >= static_cast<int32_t>(names.size()) - 1;
}

// The cost triple of a feed row (kind, id, count); zeros without it.
std::array<int32_t, 3> GuardFeedCost(int32_t row) {
  const auto feed = Config::FamilyActiyBossFeed::GetItem(row);
  // A short list is treated like a missing row, so the three reads below stay within it.
  if (!feed || feed->Consume.size() < 3) return {0, 0, 0};
  return {feed->Consume[0], feed->Consume[1], feed->Consume[2]};
}

// A feed cost of kind 1 is a currency; any other kind counts the bag's stack.
int64_t GuardOwned(const std::array<int32_t, 3>& cost) {
  if (cost[0] == kPetGuardCurrencyKind) return familycosts::Holding(kPetGuardCurrencyKind, cost[1]);
  const Model::User* me = Model::User::Me.get();
  const auto stack = me ? me->FindPileItems(cost[1]) : nullptr;
  return stack ? stack->Num : 0;
}

// The row's limit less the feeds already used: a limit of 3 with 1 used leaves 2. A missing row or
// record counts as 0, so the result can fall below zero and callers test for <= 0.
int32_t GuardNormalFeedsLeft() {
  const auto feed = Config::FamilyActiyBossFeed::GetItem(kPetGuardNormalFeed);
  const Pb::Family_Boss_Response* boss = GuardBoss();
  return (feed ? feed->Feed_Time : 0) - (boss ? boss->feedcount() : 0);
}

// Rounded down, because the countdowns work in whole seconds while the server time carries a
// fraction.
int64_t GuardNowSeconds() { return static_cast<int64_t>(std::floor(Qz::Tools::ServerTime())); }

std::string GuardClockOf(int64_t stamp) { return Qz::Tools::TimeFromUnixstamp(stamp).ToString("HH:mm"); }

void GuardOpenGetWay(int32_t item) {
  if (WindowManager* windows = WindowManager::Instance().get())
    if (auto info = windows->CreateWindow(BundlePath::getway_ui, MainWinFile::GetWay, "WinGetWay"))
      info->SetParam(std::any(std::vector<int32_t>{item})).SetShowCoverBack(true).Open();
}

std::string GuardPropName(int32_t id) {
  const auto row = Config::PropData::GetItem(id);
  return row ? row->prop_name() : std::string();
}

}  // namespace

WinGuildPetGuard::WinGuildPetGuard() = default;
// Copies the base part alone. The helpers are held by unique_ptr and cannot be copied; Start
// builds a window its own.
WinGuildPetGuard::WinGuildPetGuard(const WinGuildPetGuard& other) : FamilyWin(other) {}
// Defined here, where WinPetParent and PetCostRows are complete types, as deleting them through
// unique_ptr requires.
WinGuildPetGuard::~WinGuildPetGuard() = default;

void WinGuildPetGuard::Register() {
  engine::ComponentRegistry::Register<WinGuildPetGuard>(kClassName);
  // The world-boss page's family call (the boss library sits below this one
  // and calls by event): one registration however often the windows are
  // registered.
  Messenger::HandlerListOf<> registered;
  // Holds the same callback that is added below, so the removal can match it. Left in twice, one
  // event would run the summon twice.
  registered.handlers.emplace_back(&CallFamilyFromBossPage);
  Messenger::RemoveGlobalListener(WinWorldBoss::kFamilyCallEvent.name, registered);
  Messenger::AddGlobalListener<>(WinWorldBoss::kFamilyCallEvent, Messenger::Callback<>(&CallFamilyFromBossPage));
}

// Needs no open window, so it asks for the controller itself; SendFamilyBossSummon deals with a
// null one.
void WinGuildPetGuard::CallFamilyFromBossPage() { SendFamilyBossSummon(NDCFamily::Instance()); }
// Expects a list with the close chain in slot 0 and the page number in slot 1, where 1 opens the
// challenge page and any other int the feeding page. A missing slot or one of another type leaves
// the current value. The values are just stored; Start uses them, so they must be set by then.
void WinGuildPetGuard::OnInit(std::any param) {
  const auto* slots = engine::ParamCast<std::vector<std::any>>(&param);
  if (!slots) return;
  if (!slots->empty())
    if (const auto* chain = engine::ParamCast<CloseChain>(&(*slots)[0])) chain_ = *chain;
  if (slots->size() > 1)
    if (const auto* tab = engine::ParamCast<int>(&(*slots)[1])) menu = *tab == 1 ? MenuType::PRACTICE : MenuType::GUARD;
}

// Hours are not wrapped into days: 3725 gives "01:02:05" and 90000 gives "25:00:00". Anything
// below 1 shows as zeros.
std::string WinGuildPetGuard::Countdown(int64_t seconds) {
  if (seconds < 1) return "00:00:00";
  return Qz::Format("{0:D2}:{1:D2}:{2:D2}", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

// Both ends are excluded: at exactly the opening or the closing second the challenge is shut.
// FillPractice and RefreshChallenge draw the line at the same places with <= and >=. Without a
// record it is shut too.
bool WinGuildPetGuard::ChallengeOpen() {
  const Pb::Family_Boss_Response* boss = GuardBoss();
  if (!boss) return false;
  const double now = Qz::Tools::ServerTime();
  const auto& time = boss->traininfo().timestatus();
  return now > static_cast<double>(time.openiime()) && now < static_cast<double>(time.closetime());
}

// The order matters. The helpers come first because the first page fill draws through them, and
// costRows_ is built on parent_. The handlers are in place before SetMenu, whose fill sends the
// first request. The countdown event is joined last, once there is a page to refresh.
void WinGuildPetGuard::Start() {
  MainWin::Start();
  parent_ = std::make_unique<WinPetParent>(this);
  costRows_ = std::make_unique<PetCostRows>(*parent_);
  // Held by reference: the preview moves the camera out from under the
  // window once its model has loaded.
  camera_ = engine::Ref<SceneObject>(Child(gameObject(), "bg/boss/camera"));
  JoinChain(chain_);
  if (NDCFamily* family = Family()) {
    for (const char* view : kPetGuardViews) family->AddView(view, gameObject());
    // Remembered so that OnDestroy takes back the views only if they were added.
    viewsAdded_ = true;
  }
  Receive(NDCFamily::kRevFamilyBossFeedResponse, &WinGuildPetGuard::OnFeedAnswer);
  Receive(NDCFamily::kRevFamilyBossPageChangeNotify, &WinGuildPetGuard::OnFeedAnswer);
  Receive(NDCFamily::kRevFamilyBossGetBossInfosResponse, &WinGuildPetGuard::OnInfosAnswer);
  Receive(NDCFamily::kRevFamilyBossContributionRank, &WinGuildPetGuard::OnContribution);
  Receive(NDCFamily::kRevFamilyBossHarmRank, &WinGuildPetGuard::OnHarm);
  Receive(NDCFamily::kRevFamilyBossSummonResp, &WinGuildPetGuard::OnCooldown);
  Receive(NDCFamily::kSummonCooldownView, &WinGuildPetGuard::OnCooldown);
  // Looks the family up whenever a condition is evaluated, so the watchers below keep no pointer
  // to the model.
  auto family = [] { return NDCFamily::Family(); };
  RPP::RPPListener::Watch(Child(gameObject(), "bg/menu/guard"), {E::红点_家族_活动_家族守护_boss普通喂养},
                          [family] { return family() && family()->RPPActivityBattleBoss_WY(); });
  RPP::RPPListener::Watch(Child(gameObject(), "bg/menu/practice"), {E::红点_家族_活动_家族守护_boss挑战},
                          [family] { return family() && family()->RPPActivityBattleBoss_TZ(); });
  OnTap(
      this, Child(gameObject(), "bg/menu/guard"), [this] { SetMenu(MenuType::GUARD); }, UIType::Tab,
      EarlierTaps::Replace);
  OnTap(
      this, Child(gameObject(), "bg/menu/practice"), [this] { SetMenu(MenuType::PRACTICE); }, UIType::Tab,
      EarlierTaps::Replace);
  OnPlainTap(this, Child(gameObject(), "bg/close"), [this] { Close(); });
  // Shows the page that OnInit chose, or the default one.
  SetMenu(menu);
  listener_.AddListener(NDCPet::kOpenCountDownTime, Messenger::Callback<>(this, &WinGuildPetGuard::OnSecond));
}

// Stops the countdown event first, so no tick reaches a window being taken apart. The camera is
// destroyed by hand because it may no longer hang under the window and would then outlive it. The
// base class cleans up last.
void WinGuildPetGuard::OnDestroy() {
  listener_.RemoveAllListener();
  if (SceneObject* camera = camera_.get()) engine::DestroyImmediate(camera);
  if (viewsAdded_)
    if (NDCFamily* family = Family()) family->RemoveView(gameObject());
  FamilyWin::OnDestroy();
}

// Serves both as the tab switch and as the refresh after an answer, so calling it with the page
// already shown is normal. The page is made visible before it is filled.
void WinGuildPetGuard::SetMenu(MenuType type) {
  menu = type;
  const bool guard = type == MenuType::GUARD;
  if (SceneObject* tab = Child(gameObject(), "bg/menu/guard")) Show(tab->FindChild("yes"), guard);
  if (SceneObject* tab = Child(gameObject(), "bg/menu/practice")) Show(tab->FindChild("yes"), !guard);
  Show(Child(gameObject(), "bg/guard"), guard);
  Show(Child(gameObject(), "bg/practice"), !guard);
  if (guard)
    FillGuard();
  else
    FillPractice();
  ShowPreview();
}

// Follows the boss's monster id to its monster row, then to the unit row that names the model. If
// any link is missing, or the camera is gone, it leaves the preview as it is.
void WinGuildPetGuard::ShowPreview() {
  const Model::FamilyTab* family = NDCFamily::Family();
  SceneObject* camera = camera_.get();
  if (!family || !camera) return;
  const auto monster = Config::MonsterData::GetMonsterData(family->GetBossMonsterMainID());
  const auto unit = monster ? Config::UnitItem::GetItem(monster->prop_model) : nullptr;
  if (!unit || unit->modelName.empty()) return;
  parent_->CreatePetRoleModel(unit->UI_scale, Qz::Tools::GetPetNpcBundleNameByName(unit->modelName), unit->modelName,
                              false, camera, {0, 0, 10}, {0, 180, 0}, {1, 1, 1}, "FamilyBoss", -1);
}

// --- Feeding ---

void WinGuildPetGuard::FillGuard() {
  // Setup done once. This method runs again after each feed answer, which would otherwise add
  // another red-dot watcher every time.
  if (!guardBound_) {
    guardBound_ = true;
    Show(Child(gameObject(), GuardAt(kPetGuardFeeding, "list/item")), false);
    auto family = [] { return NDCFamily::Family(); };
    RPP::RPPListener::Watch(Child(gameObject(), GuardAt(kPetGuardFeeding, "feed1")), {E::红点_家族_活动_家族守护_boss普通喂养},
                            [family] { return family() && family()->RPPActivityBattleBoss_WY(); });
    std::string tip = TextOfId("-1004884");
    const std::vector<std::string> names = GuardLevelNames();
    // Joins the names with " -- " between them and none after the last: A, B and C give "A -- B --
    // C".
    for (size_t i = 0; i < names.size(); ++i) tip += names[i] + (i + 1 < names.size() ? " -- " : "");
    SetLabel(Child(gameObject(), GuardAt(kPetGuardFeeding, "tip")), tip);
  }
  const int32_t index = GuardLevelIndex();
  SetLabel(Child(gameObject(), GuardAt(kPetGuardFeeding, "state")), Localization::StrFormat("-1004885", GuardLevelName(index)));
  SetLabel(Child(gameObject(), GuardAt(kPetGuardFeeding, "left")), Localization::StrFormat("-1004886", GuardNormalFeedsLeft()));
  const Pb::Family_Boss_Response* boss = GuardBoss();
  const int32_t exp = boss ? boss->feedinfo().bossexp() : 0;
  const auto constants = Config::FamilyActiyBossConstant::GetItemDefault();
  // The experience needed at this level. The cast turns a negative index into a huge number, so
  // one comparison guards both ends of the list.
  const int32_t need = constants && static_cast<size_t>(index) < constants->cost_Exp.size()
                           ? constants->cost_Exp[static_cast<size_t>(index)]
                           : 0;
  // Guard: a level needing no experience (or past the cost list) would
  // divide by zero; its bar shows full.
  if (SceneObject* bar = Child(gameObject(), GuardAt(kPetGuardFeeding, "exp/bar")))
    if (auto* image = bar->GetComponent<engine::Image>())
      image->SetFillAmount(need > 0 ? static_cast<float>(exp) / static_cast<float>(need) : 1.0f);
  // The top level has no next step to count towards, so it shows "MAX" in place of a figure such
  // as "150/600".
  SetLabel(Child(gameObject(), GuardAt(kPetGuardFeeding, "exp/Text")), GuardAtTopLevel() ? std::string("MAX") : Qz::Format("{0}/{1}", exp, need));
  ShowCost(Child(gameObject(), GuardAt(kPetGuardFeeding, "feed1/cost")), kPetGuardNormalFeed);
  ShowCost(Child(gameObject(), GuardAt(kPetGuardFeeding, "feed2/cost")), kPetGuardAdvancedFeed);
  // Asks for the ranking on every fill. The answer goes to OnContribution, which draws the list
  // without calling SetMenu, so the two do not set each other off.
  if (NDCFamily* controller = Family()) {
    Pb::Family_Boss_ContributionRank_Request ask;
    ask.set_bossid(GuardBossId());
    controller->SendFamilyBossContributionRank(ask);
  }
  OnPlainTap(this, Child(gameObject(), GuardAt(kPetGuardFeeding, "feed1")), [this] { NormalFeed(); });
  OnPlainTap(this, Child(gameObject(), GuardAt(kPetGuardFeeding, "feed2")), [this] { AdvancedFeed(); });
}

// Shows owned against needed, with the owned part red when it falls short: 3 of 5 gives a red 3
// followed by "/5", while 5 of 5 gives a blue 5.
void WinGuildPetGuard::ShowCost(SceneObject* row, int32_t feedRow) {
  if (!row) return;
  const auto cost = GuardFeedCost(feedRow);
  const int64_t owned = GuardOwned(cost);
  SetLabel(row->FindChild("Text"), Qz::Format("<color=#{0}>{1}</color>/{2}", owned < cost[2] ? "ff0000" : "00a8ff",
                                             owned, cost[2]));
  // The item is drawn as a pet window's cost row: it follows the bag and
  // leads to where the item is found.
  if (costRows_)
    costRows_->RefreshConsumeItem(nullptr, Config::Array<int32_t>{cost[0], cost[1], cost[2]}, row, nullptr);
}

// Checks nothing itself; limits and costs are the callers' business. The feed row's key doubles as
// the request's type. The page changes when the answer arrives, not here.
void WinGuildPetGuard::SendFeed(int32_t type) {
  Pb::FamilyBoss_Feed_Request ask;
  ask.set_type(type);
  ask.set_bossid(GuardBossId());
  if (NDCFamily* controller = Family()) controller->SendFamilyBossFeedRequest(ask);
}

// The first check that fails answers the player and ends the call: the challenge being open, the
// top level, the feeds left, then the cost. A request goes out when all four pass.
void WinGuildPetGuard::NormalFeed() {
  if (ChallengeOpen()) return Tip(TextOfId("-300472"), 2);
  if (GuardAtTopLevel()) {
    const auto names = GuardLevelNames();
    // Taking the last element of an empty list is undefined, and GuardAtTopLevel is also true when
    // there are no names.
    return Tip(Localization::StrFormat("-300473", names.empty() ? std::string() : names.back()), 2);
  }
  if (GuardNormalFeedsLeft() <= 0) return Tip(TextOfId("220101"), 2);
  const auto cost = GuardFeedCost(kPetGuardNormalFeed);
  if (GuardOwned(cost) < cost[2]) return GuardOpenGetWay(1);
  SendFeed(kPetGuardNormalFeed);
}

// Has no feed limit, unlike NormalFeed. With enough items it feeds at once; otherwise it offers to
// pay for the missing ones, and OK sends the same feed request, with no separate purchase message.
void WinGuildPetGuard::AdvancedFeed() {
  if (ChallengeOpen()) return Tip(TextOfId("-300472"), 2);
  if (GuardAtTopLevel()) {
    const auto names = GuardLevelNames();
    return Tip(Localization::StrFormat("-300473", names.empty() ? std::string() : names.back()), 2);
  }
  const auto cost = GuardFeedCost(kPetGuardAdvancedFeed);
  const int64_t owned = GuardOwned(cost);
  if (owned >= cost[2]) return SendFeed(kPetGuardAdvancedFeed);
  // The missing items are bought with the shop row's currency.
  const auto offer = Config::ShopContentItem::GetItem(cost[1]);
  // Guard: without the item's shop row there is no price to offer.
  if (!offer || offer->sale.size() < 2) {
    Qz::Logger::LogError("WinGuildPetGuard: no shop row for item " + std::to_string(cost[1]));
    return;
  }
  const int32_t currency = offer->sale[0];
  // Charges for the missing pieces alone: needing 5, owning 2 and paying 20 each comes to 60. The
  // arithmetic is 64-bit, so a large count does not overflow.
  const int64_t price = static_cast<int64_t>(offer->sale[1]) * (cost[2] - owned);
  WindowManager* windows = WindowManager::Instance().get();
  MessageBox* box = windows ? windows->ShowMessageBox(TextOfId("-1004887"),
                                                      Localization::StrFormat("-1004888", GuardPropName(cost[1]), price,
                                                                              GuardPropName(currency)),
                                                      MessageBox::ButtonType::MB_OKCANCEL)
                            : nullptr;
  if (!box) return;
  engine::Ref<engine::SceneObject> self(gameObject());
  box->SetButtonMessage(MessageBox::IDOK, Dialog::ClickCallback([this, self, currency, price] {
    // The balance is read when OK is pressed, as it may have changed while the box was open. The
    // price is the one the player was shown. A shortage leads to the recharge prompt and sends no
    // feed.
    if (familycosts::Holding(kPetGuardCurrencyKind, currency) < price) {
      if (WindowManager* manager = WindowManager::Instance().get()) manager->DiamondShortageJumpRecharge();
      return;
    }
    // Guard: the window may have closed while the box was open.
    if (self) SendFeed(kPetGuardAdvancedFeed);
  }));
}

// --- Training ---

void WinGuildPetGuard::FillPractice() {
  // Setup done once, as on the feeding page. The flag also tells RefreshChallenge that the page
  // has been filled, so it must be set before the call further down.
  if (!practiceBound_) {
    practiceBound_ = true;
    Show(Child(gameObject(), GuardAt(kPetGuardPractice, "list/item")), false);
    auto family = [] { return NDCFamily::Family(); };
    RPP::RPPListener::Watch(Child(gameObject(), GuardAt(kPetGuardPractice, "btn1")), {E::红点_家族_活动_家族守护_boss挑战},
                            [family] { return family() && family()->RPPActivityBattleBoss_TZ(); });
  }
  const Pb::Family_Boss_Response* boss = GuardBoss();
  // Without a record this refers to protobuf's shared default instance, which lives as long as the
  // program. Its times are 0, so the page reads as past closing.
  const auto& train = boss ? boss->traininfo() : Pb::Family_Boss_TrainInfo_Record::default_instance();
  const auto& time = train.timestatus();
  SetLabel(Child(gameObject(), GuardAt(kPetGuardPractice, "period")), Localization::StrFormat("-1004889", GuardClockOf(time.openiime()), GuardClockOf(time.closetime())));
  const double now = Qz::Tools::ServerTime();
  // Picks the text for before, after or during the period. With an opening at 1000 and a closing
  // at 2000, 1000 is still before and 2000 is already after.
  const char* state = now <= static_cast<double>(time.openiime())    ? "-1004890"
                      : now >= static_cast<double>(time.closetime()) ? "-1004892"
                                                                     : "-1004891";
  SetLabel(Child(gameObject(), GuardAt(kPetGuardPractice, "open")), TextOfId(state));
  const int32_t index = GuardLevelIndex();
  SetLabel(Child(gameObject(), GuardAt(kPetGuardPractice, "state")), Localization::StrFormat("-1004894", GuardLevelName(index)));
  const int64_t maxHp = train.infos().bossmaxhp();
  // A record without a maximum would divide by zero; it counts as 0 instead.
  const double ratio = maxHp == 0 ? 0.0 : static_cast<double>(train.infos().bosshp()) / static_cast<double>(maxHp);
  const bool open = ChallengeOpen();
  // Outside the period the bar shows full whatever the record says. Inside it, 300 of 1200 gives a
  // fill of 0.25 and 25 percent, and a value above the maximum is held at full.
  const double fill = open ? std::min(ratio, 1.0) : 1.0;
  const double percent = open ? std::min(ratio * 100.0, 100.0) : 100.0;
  if (SceneObject* bar = Child(gameObject(), GuardAt(kPetGuardPractice, "hp/bar")))
    if (auto* image = bar->GetComponent<engine::Image>()) image->SetFillAmount(static_cast<float>(fill));
  SetLabel(Child(gameObject(), GuardAt(kPetGuardPractice, "hp/Text")), Localization::StrFormat("-1004893", percent));
  // The level's rewards.
  std::vector<std::array<int32_t, 3>> items;
  if (boss)
    if (const auto row = Config::FamilyActiyBossMain::GetItem(boss->bossspecies());
        row && static_cast<size_t>(index) < row->reward_ID_Show.size())
      Config::Game_Reward::GetItemArray(row->reward_ID_Show[static_cast<size_t>(index)], 6, &items);
  if (SceneObject* rewards = Child(gameObject(), GuardAt(kPetGuardPractice, "rewards"))) {
    std::vector<Config::Array<int32_t>> rows;
    rows.reserve(items.size());
    for (const auto& item : items) rows.push_back(Config::Array<int32_t>{item[0], item[1], item[2]});
    const Config::Array<Config::Array<int32_t>> entries(std::move(rows));
    if (costRows_) costRows_->RefreshConsumeItemList(nullptr, &entries, rewards, rewards->FindChild("item"), nullptr);
  }
  // The answer comes to OnHarm, which draws the damage list alone.
  if (NDCFamily* controller = Family()) {
    Pb::Family_Boss_HarmRank_Request ask;
    ask.set_bossid(GuardBossId());
    controller->SendFamilyBossHarmRank(ask);
  }
  RefreshChallenge();
  // The number is captured by value, so each button keeps its own; PressChallenge tells them apart
  // by it.
  for (int button = 0; button < 4; ++button)
    OnPlainTap(this, Child(gameObject(), GuardAt(kPetGuardPractice, ("btn" + std::to_string(button)).c_str())),
               [this, button] { PressChallenge(button); });
}

// Chooses which of the four buttons to show, from the server time first and the status second.
// Button 2 carries a notice, button 0 the time left, and buttons 1 and 3 enter the fight and call
// the family. It runs on every countdown event, also while the other page is up, and returns until
// the challenge page has been filled once.
void WinGuildPetGuard::RefreshChallenge() {
  if (!practiceBound_) return;
  SceneObject* buttons[4];
  for (int i = 0; i < 4; ++i) buttons[i] = Child(gameObject(), GuardAt(kPetGuardPractice, ("btn" + std::to_string(i)).c_str()));
  SceneObject* cooldown = Child(gameObject(), GuardAt(kPetGuardPractice, "cd"));
  // Sets all four, so a button left over from the previous state is hidden as well.
  auto only = [&](std::initializer_list<int> shown) {
    for (int i = 0; i < 4; ++i) Show(buttons[i], std::find(shown.begin(), shown.end(), i) != shown.end());
  };
  auto label = [&](const char* id) { SetLabel(buttons[2] ? buttons[2]->FindChild("Text") : nullptr, TextOfId(id)); };
  const Pb::Family_Boss_Response* boss = GuardBoss();
  const auto& train = boss ? boss->traininfo() : Pb::Family_Boss_TrainInfo_Record::default_instance();
  const auto& time = train.timestatus();
  const double server = Qz::Tools::ServerTime();
  const int64_t now = GuardNowSeconds();
  const int32_t status = train.challestatus();
  // The period is tested ahead of the status, so a status still set from an earlier round cannot
  // bring up the buttons before opening.
  if (server <= static_cast<double>(time.openiime())) {
    only({2});
    label("-1004895");
    summonableCountdown = challengeCooldown = 0;
    Show(cooldown, false);
  } else if (server >= static_cast<double>(time.closetime()) || status == static_cast<int32_t>(ChalleStatusType::YJS)) {
    only({2});
    label("-1004896");
    summonableCountdown = challengeCooldown = 0;
    Show(cooldown, false);
  } else if (status == static_cast<int32_t>(ChalleStatusType::KZH)) {
    only({0});
    // Counts down to one second before closing: with a closing time of 1000 and now at 939 it
    // gives 60, shown as "00:01:00". It is held at 0 in the last second.
    summonableCountdown = std::max<int64_t>(time.closetime() - now - 1, 0);
  } else {
    // The second named by cdtime still belongs to the wait. With cdtime 500, now 490 gives 11, 500
    // gives 1 and 501 gives 0, when the two buttons return.
    challengeCooldown = std::max<int64_t>(time.cdtime() + 1 - now, 0);
    if (challengeCooldown > 0) {
      only({2});
      label("-1004900");
      Show(cooldown, true);
    } else {
      only({1, 3});
      Show(cooldown, false);
    }
  }
  if (status == static_cast<int32_t>(ChalleStatusType::KZH))
    SetLabel(buttons[0] ? buttons[0]->FindChild("time") : nullptr, Countdown(summonableCountdown));
  // The call button has a wait of its own, so it is brought up to date here beside the challenge
  // cooldown.
  if (status == static_cast<int32_t>(ChalleStatusType::TZ)) {
    SetLabel(cooldown, Countdown(challengeCooldown));
    RefreshCallTogether();
  }
}

// Greys the call button while the family's call is cooling down. It is reached from the countdown
// event and straight from the cooldown answer, so it tests the page itself.
void WinGuildPetGuard::RefreshCallTogether() {
  if (menu != MenuType::PRACTICE) return;
  SceneObject* button = Child(gameObject(), GuardAt(kPetGuardPractice, "btn3"));
  const Model::FamilyTab* family = NDCFamily::Family();
  if (!button || !family) return;
  const double server = Qz::Tools::ServerTime();
  // The same comparison as in SendFamilyBossSummon, so the button is grey exactly when a press
  // would be refused for the cooldown.
  const bool cooling = server <= family->familyBossCallTogetherCDTime;
  SceneObject* grey = button->FindChild("cd_hui");
  Show(grey, cooling);
  if (cooling && grey)
    SetLabel(grey->FindChild("time"),
            Countdown(static_cast<int64_t>(family->familyBossCallTogetherCDTime + 1 - server)));
}

// Tests the period again, since the buttons may date from just before closing. Button 2 is a
// notice and falls through to the default, so inside the period a press on it does nothing.
void WinGuildPetGuard::PressChallenge(int button) {
  if (!ChallengeOpen()) return Tip(TextOfId("-300475"), 2);
  switch (button) {
    // The answer arrives at OnInfosAnswer, which refreshes the buttons.
    case 0: {
      Pb::Family_Boss_GetBossInfos_Request ask;
      ask.set_bossid(GuardBossId());
      if (NDCFamily* controller = Family()) controller->SendFamilyBossGetBossInfosRequest(ask);
      break;
    }
    case 1: GotoFamilyBossBattle(GuardBossId()); break;
    case 3: SendFamilyBossSummon(Family()); break;
    default: break;
  }
}

// Shared by button 3 and the world-boss page's event, so it takes the controller as an argument
// and touches no window. During the cooldown it shows a tip and sends nothing.
void WinGuildPetGuard::SendFamilyBossSummon(NDCFamily* familyController) {
  if (!familyController) {
    Qz::Logger::Log("modelFamily is null");
    return;
  }
  const Model::FamilyTab* family = NDCFamily::Family();
  if (family && Qz::Tools::ServerTime() <= family->familyBossCallTogetherCDTime)
    return Tip(TextOfId("-1005551"), 2);
  // The HUD keeps the summoner, so that the answer to the player's own call
  // invites nobody to it.
  if (MainWin* home = familyparts::Home()) home->Invoke(NDCFamily::kSetSaveOriginatorId, familyparts::MyRoleId());
  Pb::Family_Boss_Summon_Req ask;
  ask.set_originator(familyparts::MyRoleId());
  familyController->SendFamilyBossSummonReq(ask);
  // Shown as soon as the request is handed over, without waiting for the answer.
  Tip(TextOfId("-1005552"), 2);
}

// A player on a map of the dungeon kind gets a tip and stays there. Otherwise the world-boss
// controller is asked to enter the room.
void WinGuildPetGuard::GotoFamilyBossBattle(int64_t bossId) {
  MapScene* scene = MapSceneManager::Sington().nowMapScene.get();
  if (familyparts::Home() && scene && scene->mapConfig && scene->mapConfig->map_type == kPetGuardDungeonMap)
    return Tip(TextOfId("-300478"), 2);
  NDCWorldBoss* bosses = NDCWorldBoss::Instance();
  if (!bosses) return;
  // Built just to carry the room type and the boss id to the request; no such actor is placed on
  // the map. The id is narrowed to 32 bits, which loses nothing for the one GuardBossId supplies.
  NPC boss;
  boss.npc_BossType = NPC::BossType::CommonBossRoomType_GuildHall;
  boss.bossid = static_cast<int32_t>(bossId);
  bosses->SendEnterBossMap(boss);
}

// --- Rankings ---

void WinGuildPetGuard::ShowRanks(SceneObject* list, bool damage) {
  SceneObject* proto = list ? list->FindChild("item") : nullptr;
  if (!list || !proto) return;
  const size_t count = damage ? damages.size() : contributions.size();
  WinBase::InitListData(list, proto, static_cast<int>(count), 1);
  for (size_t k = 0; k < count && static_cast<int>(k) + 1 < list->childCount(); ++k) {
    SceneObject* row = list->GetChild(static_cast<int>(k) + 1);
    // The template is hidden by the page's first fill, so each row is switched on explicitly.
    row->SetActive(true);
    const int rank = static_cast<int>(k) + 1;
    // Nodes rank0 to rank2 belong to the first three places and rank3 to all later ones. Rank 2
    // shows rank1; rank 7 shows rank3 with "7" written on it.
    for (int medal = 0; medal < 4; ++medal)
      Show(row->FindChild("rank" + std::to_string(medal)), medal < 3 ? rank == medal + 1 : rank >= 4);
    if (rank >= 4) SetLabel(row->FindChild("rank3"), std::to_string(rank));
    if (damage) {
      SetLabel(row->FindChild("name"), familyparts::Inert(damages[k].username()));
      // Damage is shown in units of ten thousand with two decimals: 123456 gives 12.35 and then
      // the unit text. The divisor is a floating one, so the decimals are not lost.
      SetLabel(row->FindChild("gx"), Qz::Format("{0:F2}{1}", damages[k].hurtvalue() / 10000.0, TextOfId("-1004901")));
    } else {
      SetLabel(row->FindChild("name"), familyparts::Inert(contributions[k].username()));
      SetLabel(row->FindChild("gx"), std::to_string(contributions[k].contrvalue()));
    }
  }
}

// Replaces the old ranking and sorts it highest first; the stable sort keeps equal entries in the
// order received. The sort must precede ShowRanks, which numbers the rows by position.
void WinGuildPetGuard::OnContribution(const Pb::Family_Boss_ContributionRank_Response& answer) {
  contributions.assign(answer.contributionrank().begin(), answer.contributionrank().end());
  std::stable_sort(contributions.begin(), contributions.end(),
                   [](const auto& a, const auto& b) { return a.contrvalue() > b.contrvalue(); });
  ShowRanks(Child(gameObject(), GuardAt(kPetGuardFeeding, "list")), false);
}

void WinGuildPetGuard::OnHarm(const Pb::Family_Boss_HarmRank_Response& answer) {
  damages.assign(answer.harmrank().begin(), answer.harmrank().end());
  std::stable_sort(damages.begin(), damages.end(),
                   [](const auto& a, const auto& b) { return a.hurtvalue() > b.hurtvalue(); });
  ShowRanks(Child(gameObject(), GuardAt(kPetGuardPractice, "list")), true);
}

// The answer's content is not read; the page is filled again from the family model, which resends
// the ranking request too.
void WinGuildPetGuard::OnFeedAnswer(std::any) { SetMenu(menu); }

void WinGuildPetGuard::OnInfosAnswer(std::any) {
  // On the feeding page there is nothing to refresh, and switching to the other page fills it
  // anew.
  if (menu == MenuType::PRACTICE) RefreshChallenge();
}

void WinGuildPetGuard::OnCooldown(std::any) { RefreshCallTogether(); }

void WinGuildPetGuard::OnSecond() { RefreshChallenge(); }
