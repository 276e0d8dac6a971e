/*
 * Runs the camp escort window, which has one mode for taking a task and one for handing it in.
 * Start asks the server for the current task, and the answers come back through the handlers bound
 * in Awake, which store the task, star and extra rewards and redraw everything through Fill. The
 * draw mixes those fields with the user's transport record and the constants table, so each reader
 * copes with either being missing. Accepting is a chain that may pause until the character exists
 * and has dismounted before the request goes out. The window closes on the server's answer, not on
 * the accept or submit tap.
 */
#include "camp/WinCampMateriel.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "actors/CharacterManager.h"
#include "actors/Player.h"
#include "boot/main/Main.h"
#include "engine/core/AnyParam.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "items/RewardCells.h"
#include "items/RewardManager.h"
#include "model/Camp.h"
#include "model/Team.h"
#include "model/User.h"
#include "net/NetDataControllerManager.h"
#include "protocol/camp/NDCCamp.h"
#include "protocol/camp/camp.pb.h"
#include "protocol/common/NDCAccount.h"
#include "protocol/common/NDCBag.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "qz/Tools.h"
#include "tables/CampTables.h"
#include "tables/ItemTables.h"
#include "tables/MapTables.h"
#include "tables/NpcTables.h"
#include "tables/RewardTables.h"
#include "tables/SkillTables.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/MessageBox.h"

using namespace familyparts;
using namespace templateparts;

namespace {

// Text ids, turned into words by TextOfId. Those with placeholders are looked up first and filled
// by Qz::Format, while the plain tips go to Tip as ids.
constexpr const char* kReceiveTitle = "-300020";
constexpr const char* kSubmitTitle = "-300021";
constexpr const char* kRefreshCountText = "-1005841";
constexpr const char* kPromptText = "-400742";
constexpr const char* kTopStarTip = "-300337";
constexpr const char* kBuyRefreshAsk = "-400783";
constexpr const char* kPenaltyMinutesTip = "-300338";
constexpr const char* kPenaltySecondsTip = "-400023";
constexpr const char* kCountTip = "-300022";
constexpr const char* kFollowerTip = "-300339";
// The kind in a cost row that means a currency; Held counts other kinds in the bag.
constexpr int32_t kCurrencyKind = 1;
constexpr int32_t kPropShop = 202;

// Paths below the window's root. They must match the window's object tree, because the children
// are found by these names alone.
const char* const kStarGroup = "BG/Border/StartLv/StarLvGroup";
const char* const kStarItem = "BG/Border/StartLv/StarItem";
const char* const kRewardGroup = "BG/Border/Reward/Mask/RewardGroup";
const char* const kRewardItem = "BG/Border/Reward/Mask/RewardItem";
const char* const kButtons = "BG/Border/ButtonGroup";
const char* const kRefreshButton = "BG/Border/ButtonGroup/Receive/RefreshStartLv/BT_RefreshStartLv";
const char* const kRefreshCost = "BG/Border/ButtonGroup/Receive/RefreshStartLv/BT_RefreshStartLvNeed";
const char* const kAcceptButton = "BG/Border/ButtonGroup/Receive/ReceiveTask/BT_ReceiveTask";
const char* const kAcceptCost = "BG/Border/ButtonGroup/Receive/ReceiveTask/BT_ReceiveTaskNeed";
const char* const kSubmitButton = "BG/Border/ButtonGroup/Submit/BT_Achieve";
const char* const kRefreshNum = "BG/Border/ButtonGroup/Receive/RefreshNum";

// Null while the user, the camp data or the transport record is missing, so callers test it. The
// pointer is borrowed from the model and fetched afresh for each use instead of being kept.
Model::UserCampData::UserCampTransportData* Transport() {
  Model::User* me = Model::User::Me.get();
  return me && me->m_CampData ? me->m_CampData->CampTransportData.get() : nullptr;
}

// A cost row: kind, item id, amount (missing entries read 0).
struct Cost {
  int32_t kind = 0, item = 0, amount = 0;
};
// A row {1, 5, 300} reads as kind 1, item 5, amount 300. A short row {2, 5} keeps amount 0 instead
// of reading past its end.
Cost CostOf(const Config::Array<int32_t>& row) {
  Cost cost;
  if (row.size() > 0) cost.kind = row[0];
  if (row.size() > 1) cost.item = row[1];
  if (row.size() > 2) cost.amount = row[2];
  return cost;
}

int64_t BagCount(int32_t item) {
  Model::User* me = Model::User::Me.get();
  return me ? me->GetPileItemsCount(item) : 0;
}

// A currency and a bag item are counted in different places, so the kind has to be looked at
// before the id means anything.
int64_t Held(const Cost& cost) {
  return cost.kind == kCurrencyKind ? Config::SkillInfoItem::GetCurrencyNum(static_cast<int64_t>(cost.item))
                                    : BagCount(cost.item);
}

// The held count comes first, the needed one second.
std::string HaveOf(int64_t have, int64_t amount) {
  return Qz::Format("{0}/{1}", Qz::Tools::GetSpecialName(have), Qz::Tools::GetSpecialName(amount));
}

// Goes from the NPC to its city and then to the city's name. A missing link gives an empty string,
// so the task text then has nothing where the city would stand.
std::string CityNameOfNpc(int32_t npcId) {
  auto npc = Config::NPCData::GetNPCData(npcId);
  auto city = npc ? Config::CityData::GetCityData(npc->npc_city) : nullptr;
  return city ? TextOfId(city->city_name) : std::string();
}

void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
  // The search goes on behind the inserted text, so a replacement that contains the pattern is not
  // replaced again without end. The pattern must not be empty, since an empty one is found at
  // every position.
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
}

void ClearChildren(engine::SceneObject* group) {
  if (!group) return;
  // Runs from the last child to the first, so that removing one does not shift those still to
  // come. The removal is immediate because Fill puts new cells into the same group straight
  // afterwards.
  for (size_t i = group->childCount(); i-- > 0;) engine::DestroyImmediate(group->GetChild(i));
}

// Both item and group must be non-null; the callers check. The clone comes from a template that
// Awake hides, so it has to be switched on here, and its transform is reset to sit plainly under
// the group.
engine::SceneObject* Cell(engine::SceneObject* item, engine::SceneObject* group, const std::string& name) {
  engine::SceneObject* cell = engine::Instantiate(item, group);
  cell->SetName(name);
  cell->SetLocalPosition({0, 0, 0});
  cell->SetLocalRotation(engine::Quaternion::identity());
  cell->SetLocalScale({1, 1, 1});
  cell->SetActive(true);
  return cell;
}

void OpenGetWay(int32_t item, bool cover) {
  WindowManager* windows = WindowManager::Instance().get();
  if (!windows) return;
  windows->CreateWindow(BundlePath::getway_ui, MainWinFile::GetWay, "WinGetWay")
      ->SetParam(std::any(std::vector<int32_t>{item}))
      .SetShowCoverBack(cover)
      .Open();
}

// Null when there is no character manager or it has no character yet; the accept chain waits on
// that.
Player* MyCharacter() { return CharacterManager::Exists() ? CharacterManager::Singleton().myCharacter.get() : nullptr; }

// The HUD's named calls reach its plugs (the tracker, the escort panel).
void HomeCall(const char* name, const std::any& arg = {}) {
  if (MainWin* home = Home()) home->gameObject()->BroadcastMessage(name, arg);
}

}  // namespace

// The mode may come as a bare int32_t or as the first entry of a list. With an empty list or
// another type, materielType_ keeps the value it had.
void WinCampMateriel::OnInit(std::any param) {
  const std::any* first = &param;
  if (const auto* items = engine::ParamCast<std::vector<std::any>>(&param))
    first = items->empty() ? nullptr : &items->front();
  if (const auto* mode = first ? engine::ParamCast<int32_t>(first) : nullptr)
    materielType_ = static_cast<MaterielType>(*mode);
}

void WinCampMateriel::Awake() {
  FamilyWin::Awake();
  // The handlers are bound here, ahead of Start, which registers the views and sends the request
  // they answer.
  Receive(NDCCamp::kCampTransInfo, &WinCampMateriel::CampTransInfo);
  Receive(NDCCamp::kCampTransRefresh, &WinCampMateriel::CampTransRefresh);
  Receive(NDCCamp::kCampTransAppect, &WinCampMateriel::CampTransAppect);
  Receive(NDCCamp::kCampTransCommitNotify, &WinCampMateriel::CampTransCommitNotify);
  Receive(NDCAccount::kNDC_GoldChange, &WinCampMateriel::NDC_GoldChange);
  Receive(NDCBag::kRecBagItemChangeNotify, &WinCampMateriel::RecBagItemChangeNotify);
  // The star and reward items serve only as templates for Cell, so they stay hidden themselves.
  Show(Child(gameObject(), kStarItem), false);
  Show(Child(gameObject(), kRewardItem), false);
}

void WinCampMateriel::Start() {
  FamilyWin::Start();
  DoMoveUI({0, -800}, Child(gameObject(), "BG"), true, 1);
  constants_ = Config::CampEscortConstantData::GetCampEscortConstantData();
  // Without the constants table both costs are all zero, and the taps below then carry item id 0.
  // The id is copied into each callback because these locals end with Start.
  const Cost refresh = constants_ ? CostOf(constants_->refresh_cost) : Cost{};
  const Cost accept = constants_ ? CostOf(constants_->accept_cost) : Cost{};
  OnTap(
      this, Child(gameObject(), kRefreshCost), [item = refresh.item] { OpenGetWay(item, true); }, UIType::UICloseButton,
      EarlierTaps::Replace);
  OnTap(
      this, Child(gameObject(), kAcceptCost), [item = accept.item] { OpenGetWay(item, true); }, UIType::UICloseButton,
      EarlierTaps::Replace);
  OnTap(this, Child(gameObject(), kRefreshButton), [this] { ClickRefresh(); },
        UIType::CommonButton, EarlierTaps::Replace);
  OnTap(this, Child(gameObject(), kAcceptButton), [this] { ClickAccept(); },
        UIType::CommonButton, EarlierTaps::Replace);
  OnTap(this, Child(gameObject(), kSubmitButton), [this] { ClickSubmit(); },
        UIType::CommonButton, EarlierTaps::Replace);
  OnTap(
      this, Child(gameObject(), "BG/Title/BT_Close"), [this] { ClickClose(); }, UIType::UICloseButton,
      EarlierTaps::Replace);
  // The views are added before the info request is sent, so that its answer finds this window
  // registered.
  if (NDCCamp* camp = NDCCamp::Instance()) {
    camp->AddView(NDCCamp::kCampTransInfo, gameObject());
    camp->AddView(NDCCamp::kCampTransRefresh, gameObject());
    camp->AddView(NDCCamp::kCampTransAppect, gameObject());
    camp->AddView(NDCCamp::kCampTransCommitNotify, gameObject());
  }
  auto& controllers = NetDataControllerManager::Singleton();
  if (auto* account = controllers.GetModel(NDCType::NDCAccount))
    account->AddView(NDCAccount::kNDC_GoldChange, gameObject());
  if (auto* bag = controllers.GetModel(NDCType::NDCBag)) bag->AddView(NDCBag::kRecBagItemChangeNotify, gameObject());
  if (NDCCamp* camp = NDCCamp::Instance()) camp->SendGetCampTransInfo();
  const auto* transport = Transport();
  // Only the look of the button changes here and its tap stays bound. ClickRefresh repeats the
  // same test and does nothing at the limit.
  if (transport && constants_ && transport->Count >= constants_->escort_max) {
    engine::SceneObject* button = Child(gameObject(), kRefreshButton);
    ChangeSpriteAsync("uires_public", "Button_huise", button ? button->GetComponent<engine::Image>() : nullptr);
  }
}

void WinCampMateriel::OnDestroy() {
  // Takes the window off each source it joined in Start; otherwise they would go on holding a view
  // that is gone.
  if (NDCCamp* camp = NDCCamp::Instance()) camp->RemoveView(gameObject());
  auto& controllers = NetDataControllerManager::Singleton();
  if (auto* account = controllers.GetModel(NDCType::NDCAccount)) account->RemoveView(gameObject());
  if (auto* bag = controllers.GetModel(NDCType::NDCBag)) bag->RemoveView(gameObject());
  FamilyWin::OnDestroy();
}

// --- Drawing ---

int32_t WinCampMateriel::ShownStars(int32_t star) {
  // Guard: one cell per star of the server's count, made in one frame; a
  // count past the top star level is cut there, so that a huge one cannot
  // freeze the client and run its memory out.
  if (star <= kTopStar) return star;
  Qz::Logger::LogWarningFormat("escort star level {0} above the top one; {1} stars shown", star, kTopStar);
  return kTopStar;
}

// Redraws the whole window and may run again at any answer, which is why both groups are emptied
// first.
void WinCampMateriel::Fill() {
  ClearChildren(Child(gameObject(), kStarGroup));
  ClearChildren(Child(gameObject(), kRewardGroup));
  if (engine::SceneObject* buttons = Child(gameObject(), kButtons)) {
    // The mode value counts from 1 and the children from 0: mode 1 shows child 0 and hides child
    // 1, mode 2 the reverse. Children past the second are left alone.
    const int shown = static_cast<int>(materielType_) - 1;
    for (size_t i = 0; i < static_cast<size_t>(buttons->childCount()) && i < 2; ++i)
      buttons->GetChild(i)->SetActive(static_cast<int>(i) == shown);
  }
  const auto* transport = Transport();
  // The transport record is used only when UsesModel() holds and the record exists. Otherwise the
  // task and star are the window's own fields, which CampTransInfo fills.
  const bool model = UsesModel() && transport;
  const int32_t taskId = model ? transport->TransId : campEscortTaskID;
  const int32_t star = model ? transport->Star : campEscortTaskStartLv;
  // Shows the refreshes still left: a fullstart_num of 10 with 3 used gives 7. With no transport
  // record none count as used.
  if (constants_)
    SetLabel(Child(gameObject(), kRefreshNum),
            Qz::Format(TextOfId(kRefreshCountText), constants_->fullstart_num - (transport ? transport->RefreshCount : 0)));
  SetLabel(Child(gameObject(), "BG/Title/Text"),
          Qz::Format("{0}", TextOfId(materielType_ == MaterielType::MT_Receive ? kReceiveTitle : kSubmitTitle)));
  auto task = Config::CampEscortTaskData::GetCampEscortTaskData(taskId);
  if (!task) {
    Qz::Logger::LogError("运输任务不存在！");
    return;
  }
  const std::string from = CityNameOfNpc(task->appect_npcId);
  const std::string to = CityNameOfNpc(task->commit_npcId);
  // The description's bracketed tail is the prompt; a text without a
  // bracket is all content.
  // (Already the text when the language table was there as the rows
  // loaded; otherwise the text id, looked up now.)
  const std::string dest = TextOfId(task->dest);
  // The full-width bracket is looked for first and the ASCII one only when there is none. From
  // "Carry from [0] to [1](quickly)" the content keeps "Carry from [0] to [1]", and the prompt
  // gets "(quickly)" with its brackets.
  size_t cut = dest.find("（");
  if (cut == std::string::npos) cut = dest.find('(');
  std::string content = dest.substr(0, cut);
  ReplaceAll(content, "[0]", from);
  ReplaceAll(content, "[1]", to);
  SetLabel(Child(gameObject(), "BG/Border/ContentText"), content);
  SetLabel(Child(gameObject(), "BG/Border/PromptText"),
          cut == std::string::npos ? std::string() : Qz::Format(TextOfId(kPromptText), dest.substr(cut)));
  FillCosts();
  engine::SceneObject* starItem = Child(gameObject(), kStarItem);
  if (engine::SceneObject* group = Child(gameObject(), kStarGroup); group && starItem) {
    // A star of zero or below makes no cells, as the loop does not run.
    const int32_t shown = ShownStars(star);
    for (int32_t i = 0; i < shown; ++i) Cell(starItem, group, std::to_string(i));
  }
  // The loader waits between cells, so an earlier one may still be running. It is stopped before
  // the new one starts, or both would add cells to the same group.
  rewardLoad_.Stop();
  rewardLoad_ = StartRoutine(LoadRewards(star, task));
}

void WinCampMateriel::FillCosts() {
  if (!constants_) return;
  const std::pair<const char*, Cost> costs[] = {{kRefreshCost, CostOf(constants_->refresh_cost)},
                                                {kAcceptCost, CostOf(constants_->accept_cost)}};
  for (const auto& [path, cost] : costs) {
    engine::SceneObject* button = Child(gameObject(), path);
    if (!button) continue;
    // Held picks currency or bag by the row's kind, so both buttons share this loop.
    SetLabel(button->Find("Text"), HaveOf(Held(cost), cost.amount));
    engine::SceneObject* icon = button->Find("Icon");
    ChangeSpriteAsync("prop_icon", std::to_string(cost.item), icon ? icon->GetComponent<engine::Image>() : nullptr,
                      true);
  }
}

// Builds the reward cells one after another with a 0.1 second wait in each, so ten rewards take
// about a second. It holds its own pointer to the task row across those waits.
engine::Routine WinCampMateriel::LoadRewards(int32_t star, Config::Ptr<Config::CampEscortTaskData> task) {
  engine::SceneObject* group = Child(gameObject(), kRewardGroup);
  engine::SceneObject* item = Child(gameObject(), kRewardItem);
  if (!group || !item || !task) co_return;
  // Star 1 reads row 0. Star 0 gives -1, which becomes a huge size_t, fails the bounds test and
  // leaves the reward id at 0, as does a star past the table. The id is the second number of the
  // row.
  const size_t row = static_cast<size_t>(star - 1);
  const int32_t rewardId = row < task->reward_id.size() && task->reward_id[row].size() > 1 ? task->reward_id[row][1] : 0;
  auto reward = Config::Game_Reward::GetGameReward(rewardId);
  // The star's rewards, named by item id, then from star 4 the extras,
  // named by the item's name.
  static const engine::WaitForSeconds gap{0.1f};
  if (reward)
    for (const auto& entry : reward->props_id) {
      // An entry needs three numbers, with the item id second and the count third; shorter entries
      // and zero counts get no cell.
      if (entry.size() < 3 || entry[2] == 0) continue;
      const int32_t id = entry[1];
      const int64_t count = entry[2];
      // A redraw or a closing window can destroy the cell during the wait. It is therefore held
      // through a Ref and looked at again before the reward component is added.
      const engine::Ref<engine::SceneObject> held(Cell(item, group, std::to_string(id)));
      co_await gap;
      if (engine::SceneObject* live = held.get()) live->AddComponent<PropRewardData>()->InitPropData(id, count, false);
    }
  if (star < kExtraStar) co_return;
  // Works on a copy, because an answer arriving during one of the waits may change the dictionary
  // while it is being walked.
  const auto extras = excessiveRecordDic;
  for (const auto& [id, count] : extras) {
    const auto prop = Config::PropData::GetItem(id);
    const engine::Ref<engine::SceneObject> held(Cell(item, group, prop ? prop->prop_name() : std::string()));
    co_await gap;
    if (engine::SceneObject* live = held.get()) live->AddComponent<PropRewardData>()->InitPropData(id, count, false);
  }
}

// --- Answers ---

void WinCampMateriel::CampTransInfo(std::any message) {
  // A message of another type, or an empty pointer, is dropped and the window stays as drawn.
  const auto* info = engine::ParamCast<std::shared_ptr<Pb::Camp_TransInfo_Notify>>(&message);
  if (!info || !*info) return;
  campEscortTaskID = (*info)->taskid();
  campEscortTaskStartLv = (*info)->star();
  for (const auto& entry : (*info)->exreward()) excessiveRecordDic.Set(entry.key(), entry.value());
  Fill();
}

void WinCampMateriel::CampTransRefresh(std::any message) {
  const auto* notify = engine::ParamCast<std::shared_ptr<Pb::Camp_TransRefresh_Notify>>(&message);
  if (!notify || !*notify) return;
  // The extras belong to the star level just replaced, so they are cleared before the new ones go
  // in. The task id is not touched: a refresh changes only the star and the extras here.
  excessiveRecordDic.Clear();
  campEscortTaskStartLv = (*notify)->taskinfo().star();
  for (const auto& entry : (*notify)->taskinfo().exreward()) excessiveRecordDic.Set(entry.key(), entry.value());
  Fill();
}

// The HUD is told to look at the escort again before the window closes.
void WinCampMateriel::CampTransAppect() {
  HomeCall("CheckCampTransportation");
  Close();
}

void WinCampMateriel::CampTransCommitNotify(std::any message) {
  const auto* notify = engine::ParamCast<std::shared_ptr<Pb::Camp_TransCommit_Notify>>(&message);
  if (notify && *notify) {
    // Base and extra rewards are merged by item id, so an item found in both appears once: 5 in
    // the base and 3 in the extras are shown as 8. The order is that of first appearance.
    Config::OrderedDict<int32_t, int64_t> all;
    for (const auto* part : {&(*notify)->basereward(), &(*notify)->exreward()})
      for (const auto& entry : *part) {
        const int64_t* had = all.Find(entry.key());
        all.Set(entry.key(), (had ? *had : 0) + entry.value());
      }
    RewardManager::Items items;
    for (const auto& [id, count] : all) items.emplace_back(id, count);
    if (RewardManager* rewards = RewardManager::Instance()) rewards->SetReward(items);
  }
  // This part runs even when the message could not be read, so the HUD's escort display is put
  // away and the window closes without a reward list.
  if (MainWin* home = Home()) {
    if (engine::SceneObject* anchor = home->gameObject()->Find("MasterControl/CampTransportationPos"))
      anchor->SetActive(false);
    HomeCall("ControlCampTransportation", std::any(false));
    HomeCall("ShowCampTransPanel", std::any(false));
  }
  Close();
}

// Renews only the accept button's figure, so a change of gold does not rebuild stars and rewards.
void WinCampMateriel::NDC_GoldChange() {
  if (!constants_) return;
  Model::User* me = Model::User::Me.get();
  const Cost accept = CostOf(constants_->accept_cost);
  if (engine::SceneObject* button = Child(gameObject(), kAcceptCost))
    SetLabel(button->Find("Text"), HaveOf(me ? me->Gold : 0, accept.amount));
}

// The counterpart for the refresh button, whose figure is read from the bag.
void WinCampMateriel::RecBagItemChangeNotify() {
  if (!constants_) return;
  const Cost refresh = CostOf(constants_->refresh_cost);
  if (engine::SceneObject* button = Child(gameObject(), kRefreshCost))
    SetLabel(button->Find("Text"), HaveOf(BagCount(refresh.item), refresh.amount));
}

// --- Buttons ---

void WinCampMateriel::ClickRefresh() {
  const auto* transport = Transport();
  if (!constants_ || !transport || transport->Count >= constants_->escort_max) return;
  const Cost refresh = CostOf(constants_->refresh_cost);
  // With the item in the bag, the top star is checked before a request is sent, so none goes out
  // at that level. Without the item the player is asked about buying it, whatever the star.
  if (BagCount(refresh.item) > 0) {
    if (transport->Star >= kTopStar) return Tip(kTopStarTip, kTipSeconds);
    if (NDCCamp* camp = NDCCamp::Instance()) camp->SendCampTransRefresh();
    return;
  }
  WindowManager* windows = WindowManager::Instance().get();
  MessageBox* box = windows ? windows->ShowMessageBox("", TextOfId(kBuyRefreshAsk), MessageBox::ButtonType::MB_OKCANCEL)
                            : nullptr;
  if (!box) return;
  // The callback runs after this method has returned, so it carries the item id by value and
  // fetches the window manager anew. It captures no window pointer and so does not depend on this
  // window still being open.
  box->SetButtonMessage(MessageBox::IDOK, Dialog::ClickCallback([item = refresh.item] {
                          if (!Config::PropData::GetItem(item)) {
                            Qz::Logger::LogError(Qz::Format("game_prop.json中找不到id：{0}", item));
                            return;
                          }
                          if (WindowManager* shop = WindowManager::Instance().get())
                            shop->CreateWindow(BundlePath::shop_ui, MainWinFile::ShopCenter, "WinShopCenter")
                                ->SetParam(std::any(std::vector<std::any>{int32_t{kPropShop}, item}))
                                .SetShowCoverBack(true)
                                .Open();
                        }));
}

void WinCampMateriel::ClickAccept() {
  const auto* transport = Transport();
  if (!constants_ || !transport) return;
  if (transport->AbortPenalty > 0) {
    // AbortPenalty is an end time on the server's clock, in seconds. With 125 seconds left the tip
    // says 2 minutes 5 seconds, and with 45 left the seconds tip is used. Once the time has passed
    // both values are zero or negative, neither test holds and the accept goes on.
    const double left = static_cast<double>(transport->AbortPenalty) - Main::ServerTime();
    const auto minutes = static_cast<int64_t>(std::trunc(left / 60));
    const auto seconds = static_cast<int64_t>(std::trunc(std::fmod(left, 60)));
    if (minutes >= 1)
      return Tip(Qz::Format(TextOfId(kPenaltyMinutesTip), constants_->punishment_cd, minutes, seconds), kShortTipSeconds);
    if (minutes == 0 && seconds > 0)
      return Tip(Qz::Format(TextOfId(kPenaltySecondsTip), constants_->punishment_cd, seconds), kShortTipSeconds);
  }
  if (transport->Count > constants_->escort_max)
    return Tip(Qz::Format(TextOfId(kCountTip), constants_->escort_max), kTipSeconds);
  Model::User* me = Model::User::Me.get();
  // Stops a team member whose follow state is 1 or 2. The captain, a player with a TeamID below 1
  // and a member in another state go on.
  if (me && me->m_TeamInfoData && me->m_TeamInfoData->TeamID >= 1 && me->m_TeamInfoData->CaptainID != me->ID) {
    auto mine = me->m_TeamInfoData->GetTeammateInfor(me->ID);
    if (mine && (mine->TeammateFollowState == 1 || mine->TeammateFollowState == 2)) return Tip(kFollowerTip, kTipSeconds);
  }
  Player* character = MyCharacter();
  if (!character) {
    // A second tap replaces the running wait instead of adding one, so the request is not sent
    // once per tap.
    characterWait_.Stop();
    characterWait_ = StartRoutine(WaitCharacter());
    return;
  }
  if (AcceptMounted(*character)) AcceptGold(true);
}

// True means the caller should go on to AcceptGold itself. False means WaitRideOff has taken over
// and will call it, so a caller must then stop, or the request would go out twice.
bool WinCampMateriel::AcceptMounted(Player& me) {
  if (me.Horse <= 0 || !me.IsRideMount()) return true;
  me.RideOff();
  // Asked again because RideOff may finish at once, in which case no wait is needed.
  if (!me.IsRideMount()) return true;
  rideOffWait_.Stop();
  rideOffWait_ = StartRoutine(WaitRideOff());
  return false;
}

void WinCampMateriel::AcceptGold(bool cover) {
  Model::User* me = Model::User::Me.get();
  const Cost accept = constants_ ? CostOf(constants_->accept_cost) : Cost{};
  // With a price of 500, 499 gold opens the item source window and 500 sends the request. A
  // missing user also ends in that window. The cover flag matters only there.
  if (!me || me->Gold < accept.amount) return OpenGetWay(accept.item, cover);
  if (NDCCamp* camp = NDCCamp::Instance()) camp->SendCampTransAppect();
}

engine::Routine WinCampMateriel::WaitCharacter() {
  static const engine::WaitForSeconds tick{0.1f};
  while (!MyCharacter()) co_await tick;
  // The character is fetched again after the loop and may still need to dismount, so this path
  // goes through AcceptMounted as a direct tap does.
  if (Player* me = MyCharacter(); me && AcceptMounted(*me)) AcceptGold(false);
}

// Whoever started it, the dismount wait's gold step opens the item source
// with its cover.
engine::Routine WinCampMateriel::WaitRideOff() {
  static const engine::WaitForSeconds tick{0.1f};
  // Until the dismount is done; another accept tap starts the wait afresh.
  // Guard: a character that leaves the map ends the wait; asking a character
  // that is gone whether its dismount is done would read a freed object.
  while (Player* me = MyCharacter()) {
    if (me->RideOffComplate()) {
      AcceptGold(true);
      co_return;
    }
    co_await tick;
  }
}

void WinCampMateriel::ClickSubmit() {
  Pb::Camp_TransCommitReq request;
  // Sends the id kept in the window's field, which the info answer sets, and not the one in the
  // transport record.
  request.set_taskid(campEscortTaskID);
  if (NDCCamp* camp = NDCCamp::Instance()) camp->SendCampTransCommit(request);
}

void WinCampMateriel::ClickClose() { Close(); }

// Moves the panel with the opposite offset to the one in Start, then lets the base class close.
// The close button and the accept and submit answers all end here, so they share the same exit.
void WinCampMateriel::Close() {
  DoMoveUI({0, 800}, Child(gameObject(), "BG"), false, 1);
  FamilyWin::Close();
}

namespace CampMateriel {

// Ties the class to its name in the component registry, so that it can be found by kClassName.
void Register() { engine::ComponentRegistry::Register<WinCampMateriel>(WinCampMateriel::kClassName); }

}  // namespace CampMateriel
