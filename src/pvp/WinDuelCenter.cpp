/*
 * Drives the arena window from button presses and server messages. Start finds the scene nodes,
 * ties the handlers to their messages and only then sends the first request, so that the answer
 * finds its handler. The two full answers refill the shared position list, re-point basedata,
 * attach the red points and build the cards; the smaller notices redraw single labels or re-bind
 * existing cards. basedata is a plain pointer into the player's arena data and owns nothing, so it
 * has to be fetched again before use. A card's object name is its index in the sorted position
 * list, and that name is the only link used to re-bind it.
 */
#include "pvp/WinDuelCenter.h"

#include <cmath>
#include <string>
#include <vector>

#include "actors/HomeWindow.h"
#include "boot/main/Main.h"
#include "engine/core/AnyParam.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "model/Arena.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "protocol/arena/NDCArena.h"
#include "protocol/arena/arena.pb.h"
#include "pvp/PlayerInfoGrid.h"
#include "pvp/PvpParts.h"
#include "pvp/WinRank.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "tables/ArenaTables.h"
#include "tables/ItemTables.h"
#include "ui/controls/SmallControls.h"
#include "ui/localization/Localization.h"
#include "ui/redpoint/RPPListener.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/Dialog.h"
#include "ui/windows/tips/MessageBox.h"

namespace {

using pvpparts::ArenaData;
using pvpparts::Child;
using pvpparts::Decoration;
using pvpparts::Held;
using pvpparts::kNoConstants;
using pvpparts::NodeRef;
using pvpparts::SetLabel;
using pvpparts::Show;
using Btn = WinDuelCenter::DuelCenter_Btn_type;

// Indexed by the value of DuelCenter_Btn_type: ParseButton casts the index straight to the enum. A
// new button needs its entry at the same place here, in kButtonPaths and in the buttons array in
// Start, because the loops run to COUNT.
constexpr const char* kButtonNames[] = {"exitBtn",      "TargetRewardBtn", "DailyRewardBtn", "WarNewspaperBtn",
                                        "DoushopBtn",   "RankingListBtn",  "revengeBtn",     "addBtn",
                                        "AdjustmentBtn", "changeBtn"};
// Same order as kButtonNames. The last part of a path is the object's name, which a press is later
// decoded from.
constexpr const char* kButtonPaths[] = {
    "bg/top/exitBtn",           "bg/down/left/TargetRewardBtn",  "bg/down/left/DailyRewardBtn",
    "bg/down/left/WarNewspaperBtn", "bg/down/left/DoushopBtn",   "bg/down/left/RankingListBtn",
    "bg/down/left/revengeBtn",  "bg/down/right/Surplus/addBtn", "bg/down/right/AdjustmentBtn",
    "bg/down/right/changeBtn"};
constexpr const char* kCellTemplate = "bg/mid/Scroll View/Viewport/Content/Image/bossInfo";
constexpr const char* kCellTemplate2 = "bg/mid/Scroll View/Viewport/Content/Image (1)/bossInfo";
constexpr double kMinuteSeconds = 60;

// The price of an enemy change: (item id, count).
// Guard: (0, 0) when the constants row has no price entry of three values.
std::pair<int32_t, int32_t> ChangePrice() {
  const auto constant = Config::ArenaConstant::GetArenaConstant();
  // The id and the count are the second and third values of the first entry, hence the check for
  // three values before indexing.
  if (!constant || constant->RefreshCost.empty() || constant->RefreshCost[0].size() < 3) return {0, 0};
  return {constant->RefreshCost[0][1], constant->RefreshCost[0][2]};
}

void OpenWindow(BundlePath bundle, MainWinFile asset, const char* type, std::any param, bool cover) {
  WindowManager* windows = pvpparts::Windows();
  // Without a window manager the request is dropped silently.
  if (!windows) return;
  windows->CreateWindow(bundle, asset, type)->SetShowCoverBack(cover).SetParam(std::move(param)).Open();
}

}  // namespace

// Linear search by exact, case-sensitive name: "revengeBtn" is found at index 6 and gives
// Btn::revengeBtn, while "Text" gives none.
std::optional<Btn> WinDuelCenter::ParseButton(std::string_view name) {
  for (int i = 0; i < static_cast<int>(Btn::COUNT); ++i)
    if (name == kButtonNames[i]) return static_cast<Btn>(i);
  return std::nullopt;
}

void WinDuelCenter::Register() {
  // The card class is registered together with the window because BuildView adds PlayerInfoGrid to
  // the copies it makes.
  pvpparts::RegisterOnce<WinDuelCenter>(kClassName);
  pvpparts::RegisterOnce<PlayerInfoGrid>(PlayerInfoGrid::kClassName);
}

WinDuelCenter* WinDuelCenter::Opened() { return opened_.get(); }

// Takes the button to press on opening, either as the enum or as a plain int32_t. A number out of
// range becomes COUNT, which OnClickButton ignores: 6 opens the revenge list, while -1 or 42 opens
// nothing. A parameter of another type leaves curr_BtnType as it was. The parameter is read before
// it is moved on to the base class.
void WinDuelCenter::OnInit(std::any param) {
  if (const auto* type = engine::ParamCast<Btn>(&param))
    curr_BtnType = *type;
  else if (const auto* number = engine::ParamCast<int32_t>(&param))
    curr_BtnType = *number >= 0 && *number <= static_cast<int32_t>(Btn::COUNT) ? static_cast<Btn>(*number) : Btn::COUNT;
  MainWin::OnInit(std::move(param));
}

void WinDuelCenter::Awake() {
  MainWin::Awake();
  opened_ = engine::Ref<WinDuelCenter>(this);
  bgTran = NodeRef(gameObject(), "bg");
}

void WinDuelCenter::Start() {
  MainWin::Start();
  engine::SceneObject* root = gameObject();
  if (NDCArena* arena = NDCArena::Instance()) {
    arena->AddView(NDCArena::kRecArenaFirstJoin, root);
    arena->AddView(NDCArena::kRecArenaGetInfo, root);
    arena->AddView(NDCArena::kRecArenaAttackBattleFinished, root);
    arena->AddView(NDCArena::kRecArenaRefreshCountChanged, root);
    arena->AddView(NDCArena::kRecArenaRefreshEnemys, root);
  }
  // The handlers use the same keys as the views added above. They have to be in place before the
  // request at the end of Start.
  Receive(NDCArena::kRecArenaFirstJoin, &WinDuelCenter::RecArenaFirstJoin);
  Receive(NDCArena::kRecArenaGetInfo, &WinDuelCenter::RecArenaGetInfo);
  Receive(NDCArena::kRecArenaAttackBattleFinished, &WinDuelCenter::RecArenaAttackBattleFinished);
  Receive(NDCArena::kRecArenaRefreshCountChanged, &WinDuelCenter::RecArenaRefreshCountChanged);
  Receive(NDCArena::kRecArenaRefreshEnemys, &WinDuelCenter::RecArenaRefreshEnemys);

  // Listed in enum order, so that index i means the same button here and in kButtonPaths.
  engine::Ref<engine::SceneObject>* buttons[] = {&exitBtn,        &TargetRewardBtn, &DailyRewardBtn, &WarNewspaperBtn,
                                                 &DoushopBtn,     &RankingListBtn,  &revengeBtn,     &addBtn,
                                                 &AdjustmentBtn,  &changeBtn};
  for (int i = 0; i < static_cast<int>(Btn::COUNT); ++i) *buttons[i] = NodeRef(root, kButtonPaths[i]);
  scrollObj = NodeRef(root, "bg/mid/Scroll View");
  // The page control is added only when the scene object does not already carry one.
  if (scrollObj && !scrollObj->GetComponent<PageView>()) scrollObj->AddComponent<PageView>();
  bossInfo_clone = NodeRef(root, kCellTemplate);
  bossInfo_clone2 = NodeRef(root, kCellTemplate2);
  // The templates stay hidden; BuildView copies the first one, and Cards leaves it out of its
  // result.
  Show(bossInfo_clone.get(), false);
  Show(bossInfo_clone2.get(), false);
  _rule_btn = NodeRef(root, "bg/top/Rule");
  Superpower = NodeRef(root, "bg/down/right/Superpowers/Text");
  Surplus = NodeRef(root, "bg/down/right/Surplus/Text");
  ranking = NodeRef(root, "bg/down/right/ranking/Text");

  const engine::Ref<WinDuelCenter> self(this);
  // Ties a click to OnClickButton through the object's name, read at the time of the press.
  // Renaming such an object at run time would make its press do nothing, or act as another button.
  auto decode = [&](engine::SceneObject* button, UIType kind) {
    if (!button) return;
    AddEventCallBack(button, engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [this, button](engine::PointerEventData&) {
                       if (auto type = ParseButton(button->name())) OnClickButton(*type);
                     }),
                     kind);
  };
  for (auto* button : {TargetRewardBtn.get(), DailyRewardBtn.get(), WarNewspaperBtn.get(), DoushopBtn.get(),
                       RankingListBtn.get(), revengeBtn.get(), AdjustmentBtn.get(), changeBtn.get()})
    decode(button, UIType::UIOpenButton);
  decode(addBtn.get(), UIType::CommonButton);
  decode(exitBtn.get(), UIType::UICloseButton);
  if (_rule_btn)
    AddEventCallBack(_rule_btn.get(), engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [this](engine::PointerEventData&) { OpenRuleDic(); }),
                     UIType::CommonButton);

  // The price label shows the player's stock, which may have changed in another window, so it is
  // drawn again when the focus changes.
  listener.AddListener<>(WindowManager::kFocusChangedEvent, MessengerListener::Callback<>(self, [this] { ShowChangeBtn(); }));
  // Guard: the card hid the HUD before its attack; a refusal brings it
  // back: no battle follows a refused attack, so nothing else would show the
  // HUD again and the player would be left without it.
  listener.AddListener<>(NDCArena::kAttackRefusedEvent,
                         MessengerListener::Callback<>(self, [] { HomeWindow::ControlHomeActive(true); }));

  // Without the constants row neither the request nor the opening press below takes place.
  if (!Config::ArenaConstant::GetArenaConstant()) {
    Qz::Logger::LogError(kNoConstants);
    return;
  }
  if (NDCArena* arena = NDCArena::Instance()) {
    // Existing arena data only needs refreshing; without it the join is sent, whose answer creates
    // the data.
    if (ArenaData()) arena->SendArenaGetInfo(Pb::Arena_GetInfo());
    else arena->SendArenaFirstJoin(Pb::Arena_FirstJoin());
  }
  // Runs right after the request, usually with basedata still null; SendArenaRefreshEnemys allows
  // for that. The default COUNT presses nothing.
  OnClickButton(curr_BtnType);
}

void WinDuelCenter::OnDestroy() {
  listener.RemoveAllListener();
  // Cleared only when it still refers to this window, so that destroying an older window does not
  // wipe the reference to a newer one.
  if (opened_.get() == this) opened_ = {};
  MainWin::OnDestroy();
}

void WinDuelCenter::OnClickButton(Btn type) {
  switch (type) {
    case Btn::exitBtn:
      WinClose();
      return;
    case Btn::TargetRewardBtn:
      return OpenWindow(BundlePath::duelcenter_ui, MainWinFile::TargetReward, "WinTargetReward", {}, true);
    case Btn::DailyRewardBtn:
      return OpenWindow(BundlePath::duelcenter_ui, MainWinFile::DailyReward, "WinDailyReward", {}, true);
    case Btn::WarNewspaperBtn: {
      std::any records;
      // Shares ownership of the arena data with the opened window. Without data the parameter
      // stays empty.
      if (Model::User::Me && Model::User::Me->m_ArenaData) records = Model::User::Me->m_ArenaData;
      return OpenWindow(BundlePath::duelcenter_ui, MainWinFile::WarNewspaper, "WinWarNewspaper", std::move(records),
                        true);
    }
    case Btn::RankingListBtn:
      return OpenWindow(BundlePath::rank_ui, MainWinFile::Rank, "WinRank", std::any(WinRank::RankMenueType::Arena),
                        false);
    case Btn::revengeBtn: {
      // The enemy list is copied, so the revenge window gets the list as it was at the press, or
      // an empty one without arena data.
      std::vector<Model::ArenaEnemyRecord> enemies;
      if (Model::ArenaUserData* data = ArenaData()) enemies = data->enemys;
      return OpenWindow(BundlePath::duelcenter_ui, MainWinFile::Revenge, "WinRevenge", std::any(std::move(enemies)),
                        true);
    }
    case Btn::AdjustmentBtn:
      // The pet page is reached through the HUD, so the press does nothing while the HUD window is
      // absent.
      if (WindowManager* windows = pvpparts::Windows(); windows && windows->GetWindow(HomeWindow::kClass))
        HomeWindow::OpenWinPetPage();
      return;
    case Btn::changeBtn:
      return SendArenaRefreshEnemys();
    case Btn::DoushopBtn:
    case Btn::addBtn:
    case Btn::COUNT:
      return;
  }
}

// --- Answers ---

void WinDuelCenter::RecArenaFirstJoin(std::shared_ptr<const Pb::Arena_FirstJoin_Response> answer) {
  // Guard: no answer, or no player to hold the arena data.
  if (!answer || !Model::User::Me) return;
  // Replaces the whole data object, which is why basedata is taken again on the next line: the old
  // pointer belonged to the replaced object. AttachRedPoints and BuildView read the new data, so
  // they come last.
  Model::User::Me->m_ArenaData = std::make_shared<Model::ArenaUserData>(answer->arenadata());
  basedata = Model::User::Me->m_ArenaData->baseData.get();
  auto& positions = Model::ArenaUserPosData::ArenaPosDatas;
  positions.clear();
  for (const auto& pos : answer->posdatas()) positions.push_back(std::make_shared<Model::ArenaUserPosData>(pos));
  IsOpenTarget = answer->arenahassetusergoal();
  AttachRedPoints();
  BuildView();
}

void WinDuelCenter::RecArenaGetInfo(std::shared_ptr<const Pb::Arena_GetInfo_Response> answer) {
  // Guard: no answer.
  if (!answer) return;
  // The arena data is not built here but read from the model as it stands; the answer itself
  // supplies only the positions and the target flag. basedata becomes null when the player has no
  // arena data.
  Model::ArenaUserData* data = ArenaData();
  basedata = data ? data->baseData.get() : nullptr;
  auto& positions = Model::ArenaUserPosData::ArenaPosDatas;
  positions.clear();
  for (const auto& pos : answer->posdatas()) positions.push_back(std::make_shared<Model::ArenaUserPosData>(pos));
  IsOpenTarget = answer->arenahassetusergoal();
  AttachRedPoints();
  BuildView();
}

void WinDuelCenter::AttachRedPoints() {
  if (!ArenaData()) return;
  using E = GlobalEvent_Type;
  struct Dot {
    engine::SceneObject* button;
    E event;
    bool (*check)(const Model::ArenaUserData&);
  };
  const Dot dots[] = {
      {TargetRewardBtn.get(), E::红点_竞技场_目标奖励_可领取, [](const Model::ArenaUserData& d) { return d.isAchiveReward(); }},
      {DailyRewardBtn.get(), E::红点_竞技场_每日奖励_可领取, [](const Model::ArenaUserData& d) { return d.isLastReward(); }},
      {revengeBtn.get(), E::红点_竞技场_复仇_有仇敌, [](const Model::ArenaUserData& d) { return d.isRevenge(); }},
  };
  // Each listener keeps the arena data it was made for alive.
  const std::shared_ptr<const Model::ArenaUserData> data = Model::User::Me->m_ArenaData;
  for (const Dot& dot : dots) {
    if (!dot.button) continue;
    auto* rp = dot.button->AddComponent<RPP::RPPListener>();
    // The function pointer is copied because the dots array is gone once this method returns,
    // while the listener's check lives on.
    auto check = dot.check;
    rp->RegRPPEvents({dot.event}, [check, data] { return check(*data); });
    rp->OnUpdateEvent();
  }
}

// Collects the template's siblings that carry a PlayerInfoGrid, in child order. The result is
// empty when the template or its parent is missing.
std::vector<engine::SceneObject*> WinDuelCenter::Cards() const {
  std::vector<engine::SceneObject*> cards;
  engine::SceneObject* tpl = bossInfo_clone.get();
  engine::SceneObject* parent = tpl ? tpl->parent() : nullptr;
  if (!parent) return cards;
  for (int i = 0; i < parent->childCount(); ++i) {
    engine::SceneObject* child = parent->GetChild(i);
    if (child != tpl && child->GetComponent<PlayerInfoGrid>()) cards.push_back(child);
  }
  return cards;
}

void WinDuelCenter::BuildView() {
  ShowChangeBtn();
  auto& positions = Model::ArenaUserPosData::ArenaPosDatas;
  // An empty list shows a tip and ends here, so the power, rank and duels labels are not written
  // either.
  if (positions.empty()) {
    if (WindowManager* windows = pvpparts::Windows()) windows->ShowTip("-300230", 2);
    return;
  }
  // Sorting has to come before the loop, since the index given to a card as its name is its place
  // in the sorted list.
  Model::ArenaUserPosData::SortPosdata();
  for (size_t i = 0; i < positions.size(); ++i) {
    engine::SceneObject* copy = Clone(bossInfo_clone.get(), false, true);
    if (!copy) break;
    auto* card = copy->AddComponent<PlayerInfoGrid>();
    // RecArenaRefreshEnemys parses this name back into an index, so it must stay a plain number.
    copy->SetName(std::to_string(i));
    card->posData = positions[i];
  }
  if (Model::ArenaUserData* data = ArenaData()) {
    SetLabel(Superpower.get(), Qz::Format("{0}", Model::User::Me ? Model::User::Me->SuperPower : 0));
    // The rank counts from 0; the shown one from 1, wide enough for the last.
    SetLabel(ranking.get(), Qz::Format("{0}", int64_t{data->rank} + 1));
    ShowDuelsLeft();
  }
}

// Writes the rewarded duels left against their total, never below zero. With a Reward_num of 5, 2
// duels fought give "3/5" and 7 give "0/5"; missing base data counts as none fought.
void WinDuelCenter::ShowDuelsLeft() {
  const auto constant = Config::ArenaConstant::GetArenaConstant();
  const Model::ArenaUserData* data = ArenaData();
  if (!constant || !data) return;
  // The server's count as sent, a negative one too: the difference is taken
  // wide enough for any two counts.
  const int64_t fought = data->baseData ? data->baseData->duelCount : 0;
  SetLabel(Surplus.get(),
           Qz::Format("{0}/{1}", std::max<int64_t>(0, constant->Reward_num - fought), constant->Reward_num));
}

// --- The change button ---

void WinDuelCenter::ShowChangeBtn() {
  // The record held since the last answer is freed when a base-data notice
  // replaces it; reading it then would touch freed memory, so once an answer
  // has set it, the current record is read instead. Before the first answer
  // the button stays as the template has it.
  if (!basedata) return;
  // Fetches the record anew through the model; the pointer held until now is only tested for null,
  // never followed.
  const Model::ArenaUserData* data = ArenaData();
  basedata = data ? data->baseData.get() : nullptr;
  if (!basedata) return;
  engine::SceneObject* button = changeBtn.get();
  engine::SceneObject* free = Child(button, "pattern1");
  engine::SceneObject* paid = Child(button, "pattern2");
  // No free change left: the paid pattern replaces the free one and shows stock against price, so
  // 12 held at a price of 5 reads "12/5".
  if (basedata->remainRefreshCount < 1) {
    Show(free, false);
    Show(paid, true);
    const auto [item, count] = ChangePrice();
    SetLabel(Child(paid, "text"), std::to_string(Held(item)) + "/" + std::to_string(count));
    // Guard: no icon for a missing price item.
    if (engine::SceneObject* icon = Child(paid, "Image"); icon && item != 0)
      if (auto bundle = GetBundlePathName(static_cast<int>(BundlePath::prop_icon)))
        ChangeSpriteSync(*bundle, std::to_string(item), icon->GetComponent<engine::Image>());
  } else {
    Show(free, true);
    Show(paid, false);
    SetLabel(Child(free, "text"), Localization::StrFormat("-400465", basedata->remainRefreshCount));
  }
  // Both times are in seconds, so a change due in 150 seconds gives 2.5 minutes. A time already
  // reached starts no count-down.
  const double minutes = (static_cast<double>(basedata->refreshNextTime) - Main::ServerTime()) / kMinuteSeconds;
  if (minutes > 0) {
    // This method runs on every focus change and notice. Without the stop, several count-downs
    // would write the same label with different values.
    StopRoutine(showtime);
    showtime = StartRoutine(RefreshNexTime(minutes));
  }
}

// Rewrites the label once a minute until the time is used up. The subtraction comes before the
// first write: starting from 2.5 it shows 1, then 0, and after one more minute 0 again, where it
// ends.
engine::Routine WinDuelCenter::RefreshNexTime(double minutes) {
  engine::SceneObject* text = Child(changeBtn.get(), "text3");
  static const engine::WaitForSeconds minute{60};
  while (true) {
    minutes -= 1;
    // On the last pass the value can lie between -1 and 0, which floor turns into -1; the clamp
    // keeps the label at 0.
    const int left = std::max(0, static_cast<int>(std::floor(minutes)));
    SetLabel(text, std::string("免费刷新对手:") + "\n剩余" + std::to_string(left) + "分钟");
    if (minutes <= 0) co_return;
    co_await minute;
  }
}

// Asks for new opponents, or offers the shop when no free change is left and the stock is below
// the price. With a price of 5, holding 3 brings up the box and sends nothing, while holding 5
// sends the request. Nothing is deducted here.
void WinDuelCenter::SendArenaRefreshEnemys() {
  const auto [item, count] = ChangePrice();
  // As for the button: a base-data notice replaces the record, and the one
  // held before is gone.
  if (basedata) {
    // May turn basedata null when the arena data has gone; the check below then lets the request
    // through.
    const Model::ArenaUserData* data = ArenaData();
    basedata = data ? data->baseData.get() : nullptr;
  }
  // Guard: before the first answer there are no counts to check (a caller's
  // button pressed right after the first request); the request goes out and
  // the server decides.
  if (basedata && basedata->remainRefreshCount < 1 && Held(item) < count) {
    WindowManager* windows = pvpparts::Windows();
    MessageBox* box = windows ? windows->ShowMessageBox(std::string(), pvpparts::TextOf("-400783"),
                                                        MessageBox::ButtonType::MB_OKCANCEL)
                              : nullptr;
    const engine::Ref<WinDuelCenter> self(this);
    // item is a structured binding, which a lambda can capture only from C++20 on, so the id is
    // copied into an ordinary variable.
    const int32_t price = item;
    // The shop opens only on OK. Either way this press sends no request, so the player has to
    // press the change button again after buying.
    if (box) box->SetButtonMessage(MessageBox::IDOK, Dialog::ClickCallback(self, [this, price] { OpenItemShop(price); }));
    return;
  }
  if (NDCArena* arena = NDCArena::Instance()) arena->SendArenaRefreshEnemys(Pb::Arena_RefreshEnemys());
}

void WinDuelCenter::OpenItemShop(int32_t itemId) {
  // An id without an item row is logged and opens no shop.
  if (!Config::PropData::GetItem(itemId)) {
    Qz::Logger::LogError(Qz::Format("game_prop.json中找不到id：{0}", itemId));
    return;
  }
  // The values travel as std::any, which is read back by exact type, so the int32_t and the order
  // of the two entries are part of the contract with the shop window.
  OpenWindow(BundlePath::shop_ui, MainWinFile::ShopCenter, "WinShopCenter",
             std::any(std::vector<std::any>{int32_t{202}, itemId}), true);
}

void WinDuelCenter::OpenRuleDic() {
  OpenWindow(BundlePath::rule_dic_ui, MainWinFile::TipPanel_Little, "WinRuleDic",
             std::any(std::vector<std::any>{int32_t{0}, pvpparts::TextOf("-1004317")}), false);
}

// Writes the number as passed, without the 1 that BuildView adds: a zero-based rank of 4 would
// show as 4 here and as 5 there.
void WinDuelCenter::SetRanking(int rank) { SetLabel(ranking.get(), Qz::Format("{0}", rank)); }

void WinDuelCenter::WinClose() {
  // Every press starts its own slide; the first to finish closes the window.
  engine::RoutineHandle fresh;
  pvpparts::SlideOutAndClose(*this, bgTran.get(), fresh);
}

// The notice's content is not read; the label is computed again from the count in the model.
void WinDuelCenter::RecArenaAttackBattleFinished(std::shared_ptr<const Pb::Arena_AttackBattleFinished_Notify>) {
  ShowDuelsLeft();
}

void WinDuelCenter::RecArenaRefreshCountChanged(std::shared_ptr<const Pb::Arena_RefreshCountChanged_Notify>) {
  ShowChangeBtn();
}

// Re-binds existing cards to the new list without creating or removing one. When several sets of
// cards exist, their names repeat, so the cards named "0" in each set get the same first position.
void WinDuelCenter::RecArenaRefreshEnemys(std::shared_ptr<const Pb::Arena_RefreshEnemys_Response>) {
  ShowChangeBtn();
  auto& positions = Model::ArenaUserPosData::ArenaPosDatas;
  // The cards' names refer to sorted places, so the new list has to be sorted before it is
  // indexed.
  Model::ArenaUserPosData::SortPosdata();
  for (engine::SceneObject* cell : Cards()) {
    auto* card = cell->GetComponent<PlayerInfoGrid>();
    size_t n = 0;
    try {
      // stoul throws when the name does not start with a number or the number is too large; such a
      // card is skipped and the rest still get their data.
      n = std::stoul(cell->name());
    } catch (...) {
      continue;  // Guard: a card whose name is not its index.
    }
    if (n >= positions.size()) continue;  // Guard: a card past the end of a shorter list.
    card->posData = positions[n];
    // Setting posData alone is followed by an explicit redraw, since the card has been on show
    // with its former opponent.
    card->InitShow();
  }
}
