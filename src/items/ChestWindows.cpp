/*
 * Shows a chest's contents and what it takes to reach or open it, in a list cell and two dialogs,
 * over shared helpers for price, reward text, reward cells and position. A tapped cell passes its
 * config row to the clue dialog, which sends a clue request and swaps its locked panel for the
 * position when the answer comes. The other dialog starts from a chest object in the world, weighs
 * the remaining chances and the use limit, and opens the chest directly or after buying a chance.
 * Chest states and chances are read from the player's explore record, which can be absent, so the
 * readers fall back to zero.
 */
#include "items/ChestWindows.h"

#include <string>

#include "actors/HomeWindow.h"
#include "engine/core/AnyParam.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/LocalTime.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "items/RewardCells.h"
#include "items/WinRewardDetail.h"
#include "model/Explore.h"
#include "model/User.h"
#include "net/Messenger.h"
#include "net/NetDataControllerManager.h"
#include "protocol/activity/explore.pb.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "qz/Tools.h"
#include "tables/ConstantTables.h"
#include "tables/ItemTables.h"
#include "tables/MapTables.h"
#include "tables/RewardTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "world/Chest.h"
#include "world/MapGround.h"
#include "world/MapPath.h"
#include "world/MapScene.h"
#include "world/MapSceneManager.h"

namespace {

using engine::SceneObject;

// Values of the first cost number. They share digits with the currency ids below but answer a
// different question: cost {1, 2, 50} is a currency price, in diamonds, of 50.
constexpr int32_t kCurrencyPrice = 1;
constexpr int32_t kItemPrice = 2;
constexpr int32_t kGold = 1;
constexpr int32_t kDiamond = 2;
// These two windows are addressed by class name string, so the text must match the names the
// window manager knows them by.
constexpr const char* kExploreClass = "WinExplore";
constexpr const char* kGetWayClass = "WinGetWay";

// Borrowed pointer into the player's data, null when the user, the explore data or the chest info
// is absent. Callers fetch it anew each time and don't keep it.
Model::ChestInfo* ChestRecord() {
  Model::Explore* explore = Model::User::Me ? Model::User::Me->m_ExploreData.get() : nullptr;
  return explore ? explore->chestInfo.get() : nullptr;
}

// The chest's state in the role's record (0: nothing known).
int32_t ChestState(int32_t chestId) {
  const Model::ChestInfo* chests = ChestRecord();
  if (!chests) return 0;
  auto it = chests->AlreadyOpList.find(chestId);
  return it == chests->AlreadyOpList.end() ? 0 : it->second;
}

// Tests for the entry itself, not its value: a chest recorded with state 0 counts as known here,
// while ChestState returns 0 for it just as for a chest with no entry.
bool CluesKnown(int32_t chestId) {
  const Model::ChestInfo* chests = ChestRecord();
  return chests && chests->AlreadyOpList.count(chestId) != 0;
}

engine::Image* ChestImage(SceneObject* node) { return node ? node->GetComponent<engine::Image>() : nullptr; }

// The reward-cell template: the list's child "BaoxiangItem", kept hidden.
engine::Ref<SceneObject> RewardCellTemplate(SceneObject* content) {
  SceneObject* templ = content ? content->FindChild("BaoxiangItem") : nullptr;
  // Hidden so that the template itself doesn't appear as a reward among its clones. A list without
  // the child gives an empty ref, and BuildRewardCells then builds nothing.
  if (templ) templ->SetActive(false);
  return engine::Ref<SceneObject>(templ);
}

// A chest's price as read from its config row: the kind decides whether id is a currency or an
// item.
struct Cost {
  int32_t kind = 0, id = 0;
  int64_t amount = 0;
};

// Reads the cost list by position: kind, id, amount. A shorter list leaves the rest at 0, so {2,
// 700} gives item 700 with amount 0, which any owned count covers.
Cost CostOf(const Config::ChestItem& chest) {
  Cost price;
  if (chest.cost.size() > 0) price.kind = chest.cost[0];
  if (chest.cost.size() > 1) price.id = chest.cost[1];
  if (chest.cost.size() > 2) price.amount = chest.cost[2];
  return price;
}

// What the player owns of the price; nullopt for a currency other than
// gold and diamonds.
std::optional<int64_t> OwnedOf(const Cost& price) {
  const Model::User* me = Model::User::Me.get();
  if (price.kind == kCurrencyPrice) {
    // Nullopt differs from owning 0: PriceLabel then gives no text at all, and the label keeps
    // what it had.
    if (price.id != kGold && price.id != kDiamond) return std::nullopt;
    return me ? me->GetUseCurrency(price.id) : 0;
  }
  // Each kind other than currency is counted as an item stack, an unset price (kind 0, id 0)
  // included.
  return me ? me->GetPileItemsCount(price.id) : 0;
}

int64_t OwnedDiamonds() { return Model::User::Me ? Model::User::Me->GetUseCurrency(kDiamond) : 0; }

// Limit conditions are tested against the server's time converted to local calendar parts, not
// against the device clock.
engine::LocalParts ChestServerNow() {
  return engine::LocalTime::ToLocal(static_cast<int64_t>(Qz::Tools::ServerTime()));
}

}  // namespace

// --- shared parts -------------------------------------------------------------------

void ChestWindows::Register() {
  engine::ComponentRegistry::Register<BaoxiangItem>(BaoxiangItem::kClassName);
  engine::ComponentRegistry::Register<WinBaoxiangDetial>(WinBaoxiangDetial::kClassName);
  engine::ComponentRegistry::Register<WinChestDetail>(WinChestDetail::kClassName);
}

// The reward group's type picks the sentence around the chest name: type 1 uses kChestText, while
// another type or a missing group row uses kOtherText.
std::string ChestWindows::RewardDescription(const Config::ChestItem& chest) {
  const auto group = Config::Game_Reward::GetGameReward(chest.Open_reward);
  const bool chestGroup = group && group->reward_type == 1;
  return Localization::StrFormat(chestGroup ? kChestText : kOtherText, chest.chest_name);
}

// Adds one clone per reward entry and removes none, so a second call on the same template would
// list the rewards twice. Both dialogs call it once, through InitPanel from Start.
void ChestWindows::BuildRewardCells(SceneObject* templ, int32_t group) {
  const auto row = Config::Game_Reward::GetGameReward(group);
  if (!templ || !row) return;
  for (const auto& entry : WinRewardDetail::Entries(*row)) {
    SceneObject* cell = WinBase::Clone(templ, false, true);
    if (auto* reward = cell->AddComponent<ChestRewardItem>()) reward->InitCell(entry);
  }
}

// Fills the position into the row's own describe text. The region list holds x and then z, each 0
// when missing, and the height y is looked up on the ground at that spot. With twoDecimals only y
// is rounded: 12.3456 is written as 12.35.
std::string ChestWindows::PositionDescription(const Config::ChestItem& chest, bool twoDecimals) {
  const float x = chest.region.size() > 0 ? chest.region[0] : 0;
  const float z = chest.region.size() > 1 ? chest.region[1] : 0;
  const float y = MapGround::GetGroundPos({x, 0, z}, false);
  const std::string position =
      twoDecimals ? Qz::Format("({0},{1:F2},{2})", x, y, z) : Qz::Format(kPosition, x, y, z);
  return Localization::StrFormat(chest.describe, position);
}

// Builds the "owned/needed" text, with the owned part in the kShort or kEnough format. Owning
// exactly the amount is enough: for a price of 3, owning 2 takes kShort and owning 3 takes
// kEnough.
std::optional<std::string> ChestWindows::PriceLabel(const Config::ChestItem& chest) {
  const Cost price = CostOf(chest);
  const std::optional<int64_t> owned = OwnedOf(price);
  if (!owned) return std::nullopt;
  const std::string value = Qz::Format(*owned < price.amount ? kShort : kEnough, *owned);
  return Qz::Format("{0}/{1}", value, price.amount);
}

// --- BaoxiangItem ------------------------------------------------------------------

void BaoxiangItem::InitBaoxiang(std::shared_ptr<Config::ChestItem> CI) {
  // Has to run before Start, which loads the sprite into the Icon found here and does so only if
  // chestItem is already set.
  SceneObject* root = gameObject();
  Icon = templateparts::NodeRef(root, "Bord/Icon");
  Name = templateparts::NodeRef(root, "Name");
  State = templateparts::NodeRef(root, "Bord/State");
  StateLook = templateparts::NodeRef(root, "Bord/StateLook");
  chestItem = std::move(CI);
  if (!chestItem) return;
  templateparts::SetLabel(Name.get(), chestItem->chest_name);
  // State 2 shows the State mark, state 1 the StateLook mark, and any other value, 0 for an
  // unknown chest included, hides both.
  const int32_t state = ChestState(chestItem->chest_id);
  templateparts::Show(State.get(), state == 2);
  templateparts::Show(StateLook.get(), state == 1);
}

void BaoxiangItem::Start() {
  WinBase::Start();
  _NDCProbe = engine::Ref<NDCProbe>(NetDataControllerManager::Singleton().GetModel<NDCProbe>());
  if (chestItem)
    ItemCell::LoadSprite(this, ChestWindows::kIconBundle, std::to_string(chestItem->chest_icon), ChestImage(Icon.get()),
                         chestItem->chest_name);
  // The cell listens for clue answers itself, so its mark changes while the list stays open.
  // OnDestroy takes the view off again under the same key and object.
  Receive(NDCProbe::kLookCluesView, &BaoxiangItem::RecProbeLookCluesResponse);
  if (NDCProbe* probe = _NDCProbe.get()) probe->AddView(NDCProbe::kLookCluesView, gameObject());
  const engine::Ref<BaoxiangItem> self(this);
  AddEventCallBack(gameObject(), engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self, [this](engine::PointerEventData&) { OnPointerClick(); }), UIType::Other);
}

void BaoxiangItem::OnDestroy() {
  if (NDCProbe* probe = _NDCProbe.get()) probe->RemoveView(NDCProbe::kLookCluesView, gameObject());
  WinBase::OnDestroy();
}

void BaoxiangItem::OnPointerClick() {
  WindowManager* manager = WindowManager::Instance().get();
  if (!manager || !chestItem) return;
  // The dialog gets the same shared config row, and its OnInit casts the param to exactly this
  // shared_ptr type; passing another type would leave it without a chest.
  manager->CreateWindow<WinBaoxiangDetial>(BundlePath::explore_ui, MainWinFile::BaoxiangDetail)
      ->SetParam(chestItem)
      .SetShowCoverBack(true)
      .Open();
}

void BaoxiangItem::RecProbeLookCluesResponse(const std::shared_ptr<Pb::ProbeLookClues_Response>& response) {
  // Cells of different chests listen to the same view, so each one must drop the answers that
  // carry another chest's id.
  if (!response || !chestItem || response->chestid() != chestItem->chest_id) return;
  templateparts::Show(State.get(), false);
  templateparts::Show(StateLook.get(), true);
}

// --- WinBaoxiangDetial ----------------------------------------------------------------

void WinBaoxiangDetial::OnInit(std::any param) {
  // The row is copied out before param is moved to the base class. If the cast fails, chestItem
  // stays as it was, and the panel code returns early on a null row.
  if (const auto* row = engine::ParamCast<std::shared_ptr<Config::ChestItem>>(&param)) chestItem = *row;
  MainWin::OnInit(std::move(param));
}

void WinBaoxiangDetial::Start() {
  MainWin::Start();
  _NDCProbe = engine::Ref<NDCProbe>(NetDataControllerManager::Singleton().GetModel<NDCProbe>());
  SceneObject* root = gameObject();
  WinBaoxiangName = templateparts::NodeRef(root, "Bg/Top/Text");
  mMask = templateparts::NodeRef(root, "Mask");
  Content = templateparts::NodeRef(root, "Bg/Center/ViewPort/Content");
  cellTemplate = RewardCellTemplate(Content.get());
  mLock = templateparts::NodeRef(root, "Bg/Lock");
  L_Describe = templateparts::NodeRef(root, "Bg/Lock/Describe");
  L_Price = templateparts::NodeRef(root, "Bg/Lock/Price");
  consumeIcon = templateparts::NodeRef(root, "Bg/Lock/Price/Image");
  Xiansuo = templateparts::NodeRef(root, "Bg/Lock/Xiansuo");
  Deblocking = templateparts::NodeRef(root, "Bg/Deblocking");
  D_Describe = templateparts::NodeRef(root, "Bg/Deblocking/Describe");
  xunlu = templateparts::NodeRef(root, "Bg/Deblocking/Xunlu");
  backbtn = templateparts::NodeRef(root, "Bg/Deblocking/Back");
  const engine::Ref<WinBaoxiangDetial> self(this);
  // Joins a button to a member function without parameters, so that all five buttons share one
  // callback shape and UI type.
  auto bind = [&](SceneObject* button, void (WinBaoxiangDetial::*handler)()) {
    AddEventCallBack(button, engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [this, handler](engine::PointerEventData&) { (this->*handler)(); }),
                     UIType::CommonButton);
  };
  bind(xunlu.get(), &WinBaoxiangDetial::OnXunlu);
  bind(Xiansuo.get(), &WinBaoxiangDetial::OnXiansuo);
  bind(mMask.get(), &WinBaoxiangDetial::Close);
  bind(consumeIcon.get(), &WinBaoxiangDetial::OnConsume);
  bind(backbtn.get(), &WinBaoxiangDetial::Close);
  Receive(NDCProbe::kLookCluesView, &WinBaoxiangDetial::RecProbeLookCluesResponse);
  if (NDCProbe* probe = _NDCProbe.get()) {
    probe->AddView(NDCProbe::kLookCluesView, root);
  }
  // Needs the node refs and the cell template gathered above; run earlier, it would write to empty
  // refs and build no reward cells.
  InitPanel(chestItem);
  // Focus changes refresh the price, because the owned count may have changed while another
  // window, such as the get-way one, was in front.
  listener.AddListener<>(WindowManager::kFocusChangedEvent, Messenger::Callback<>(self, [this] { FocusWinChange(); }));
}

void WinBaoxiangDetial::OnDestroy() {
  // Undoes what Start registered, the focus listener and the clue view, before the base class
  // tears the window down.
  listener.RemoveAllListener();
  if (NDCProbe* probe = _NDCProbe.get()) {
    probe->RemoveView(NDCProbe::kLookCluesView, gameObject());
  }
  MainWin::OnDestroy();
}

void WinBaoxiangDetial::InitPanel(const std::shared_ptr<Config::ChestItem>& CI) {
  if (!CI) return;
  templateparts::SetLabel(WinBaoxiangName.get(), CI->chest_name);
  // A chest with known clues goes straight to the position panel. Otherwise the locked panel shows
  // the price, with an icon from the item row whose id is the price id, for currencies as well;
  // without such a row the image is left alone.
  if (CluesKnown(CI->chest_id)) {
    ShowPosition(false);
  } else {
    templateparts::Show(mLock.get(), true);
    templateparts::Show(Deblocking.get(), false);
    ShowPrice();
    const Cost price = CostOf(*CI);
    if (const auto row = Config::PropData::GetItem(price.id))
      ItemCell::LoadSprite(this, ItemCell::kIconBundle, row->prop_icon, ChestImage(consumeIcon.get()), row->prop_name());
  }
  templateparts::SetLabel(L_Describe.get(), ChestWindows::RewardDescription(*CI));
  ChestWindows::BuildRewardCells(cellTemplate.get(), CI->Open_reward);
}

// Swaps the locked panel for the unlocked one. InitPanel passes false for clues known beforehand,
// the clue answer passes true, and the flag changes only how the height is written.
void WinBaoxiangDetial::ShowPosition(bool twoDecimals) {
  templateparts::Show(mLock.get(), false);
  templateparts::Show(Deblocking.get(), true);
  if (chestItem) templateparts::SetLabel(D_Describe.get(), ChestWindows::PositionDescription(*chestItem, twoDecimals));
}

void WinBaoxiangDetial::ShowPrice() {
  if (!chestItem) return;
  if (auto label = ChestWindows::PriceLabel(*chestItem)) templateparts::SetLabel(L_Price.get(), *label);
}

void WinBaoxiangDetial::FocusWinChange() {
  WindowManager* manager = WindowManager::Instance().get();
  // The event reports any focus change, so the label is rewritten only when this window is the one
  // now in front.
  if (manager && manager->FocusNormalWin() == this) ShowPrice();
}

void WinBaoxiangDetial::OnConsume() {
  WindowManager* manager = WindowManager::Instance().get();
  if (!manager || !chestItem) return;
  // The get-way window receives a list with one number, the id of the price, whether that is an
  // item or a currency.
  manager->CreateWindow(BundlePath::getway_ui, MainWinFile::GetWay, kGetWayClass)
      ->SetParam(std::vector<int32_t>{CostOf(*chestItem).id})
      .SetShowCoverBack(true)
      .Open();
}

// Asks for the clue once the price is covered. Each kind of shortfall has its own way out: an item
// or gold shortage shows a tip, a diamond shortage leads to recharging, and none of them sends a
// request. Owning exactly the amount passes.
void WinBaoxiangDetial::OnXiansuo() {
  if (!chestItem) return;
  const Cost price = CostOf(*chestItem);
  const std::optional<int64_t> owned = OwnedOf(price);
  if (price.kind == kItemPrice) {
    if (Config::PropData::GetItem(price.id) && owned.value_or(0) < price.amount) {
      templateparts::Tip(kItemShortTip, 5);
      return;
    }
  } else if (price.kind != kCurrencyPrice) {
    // Another price kind has no shortfall of its own to show.
  } else if (price.id == kGold && owned.value_or(0) < price.amount) {
    templateparts::Tip(kGoldShortTip, 5);
    return;
  } else if (price.id == kDiamond && owned.value_or(0) < price.amount) {
    if (WindowManager* manager = WindowManager::Instance().get()) manager->DiamondShortageJumpRecharge();
    return;
  }
  NDCProbe* probe = _NDCProbe.get();
  if (!probe) return;
  // Nothing is deducted or switched here; the panel changes only when the answer arrives in
  // RecProbeLookCluesResponse.
  probe->ProbeLookClues(chestItem->chest_id);
}

void WinBaoxiangDetial::RecProbeLookCluesResponse(const std::shared_ptr<Pb::ProbeLookClues_Response>& response) {
  // Any clue answer opens this window's position panel.
  if (!response) return;
  ShowPosition(true);
}


// Walks the player to the chest. Both refusals, a map type without paths and a chest outside the
// main scene, come before anything is changed, so the dialog stays open after their tips.
void WinBaoxiangDetial::OnXunlu() {
  if (!chestItem) return;
  MapScene* scene = MapSceneManager::Sington().nowMapScene.get();
  if (scene && scene->mapConfig && scene->mapConfig->map_type == kNoPathMapType) {
    templateparts::Tip(kMapTypeTip, 2);
    return;
  }
  if (chestItem->Scenes != kMainScene) {
    templateparts::Tip(kOtherSceneTip, 2);
    return;
  }
  engine::Vector3 position = chestItem->Pos();
  // The height from the config row is replaced by the ground height at that point, so that the
  // path ends on the terrain.
  position.y = MapGround::GetGroundPos(position, false);
  HomeWindow::ControlHomeActive(true, false);
  // The explore window and this dialog close even when no path could be created. Closing itself
  // comes last, after the other work is done.
  if (auto path = MapPath::CreatePath(position, {})) path->Go();
  if (WindowManager* manager = WindowManager::Instance().get())
    if (MainWin* book = manager->GetWindow(kExploreClass)) book->Close();
  Close();
}

// --- WinChestDetail -------------------------------------------------------------------

int32_t WinChestDetail::Chances() {
  // Bought chances plus the daily free ones, less the free ones used: 2 bought, 3 free a day and 1
  // used give 2 + 3 - 1 = 4. Without a record the result is 0, which leads to the buy button.
  const Model::ChestInfo* chests = ChestRecord();
  return chests ? chests->BuySurplusCount + chests->EveryDayFreeMaxCount - chests->FreeOpenCount : 0;
}

bool WinChestDetail::LimitPasses() const {
  // A missing chest or limit 0 passes without a test. A false result therefore implies a non-null
  // chestItem, which is why the two open handlers read chestItem->limit without checking it.
  return !chestItem || chestItem->limit == 0 || Config::GameLimitItem::TestLimitCondits(chestItem->limit, ChestServerNow());
}

void WinChestDetail::OnInit(std::any param) {
  // Takes the world object rather than a config row, because this dialog must later tell that very
  // chest to open. The row is copied from it here, so the texts don't depend on the chest
  // afterwards.
  if (const auto* target = engine::ParamCast<engine::Ref<Chest>>(&param)) chest = *target;
  if (Chest* target = chest.get()) chestItem = target->config;
  MainWin::OnInit(std::move(param));
}

void WinChestDetail::Start() {
  MainWin::Start();
  _NDCProbe = engine::Ref<NDCProbe>(NetDataControllerManager::Singleton().GetModel<NDCProbe>());
  SceneObject* root = gameObject();
  WinBaoxiangName = templateparts::NodeRef(root, "Bg/Top/Text");
  Content = templateparts::NodeRef(root, "Bg/Center/ViewPort/Content");
  cellTemplate = RewardCellTemplate(Content.get());
  Describe = templateparts::NodeRef(root, "Bg/Describe");
  Open = templateparts::NodeRef(root, "Bg/Open");
  OpenBuyDiomand = templateparts::NodeRef(root, "Bg/Open/OpenBuyDiomand");
  Price = templateparts::NodeRef(root, "Bg/Open/OpenBuyDiomand/Price");
  OpenDirect = templateparts::NodeRef(root, "Bg/Open/OpenDirect");
  hand = templateparts::NodeRef(root, "Bg/Open/hand");
  BottomDescribe = templateparts::NodeRef(root, "Bg/BottomDescribe");
  Back = templateparts::NodeRef(root, "Bg/Back");
  // The pointing hand is a hint for players below kHandBelowLevel; it stays hidden at that level
  // and above, and when no user is loaded.
  templateparts::Show(hand.get(), Model::User::Me && Model::User::Me->Lv() < kHandBelowLevel);
  const engine::Ref<WinChestDetail> self(this);
  auto bind = [&](SceneObject* button, void (WinChestDetail::*handler)()) {
    AddEventCallBack(button, engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [this, handler](engine::PointerEventData&) { (this->*handler)(); }),
                     UIType::Other);
  };
  bind(root->Find("Mask"), &WinChestDetail::Close);
  bind(Back.get(), &WinChestDetail::Close);
  bind(OpenBuyDiomand.get(), &WinChestDetail::OnOpenBuyDiomand);
  bind(OpenDirect.get(), &WinChestDetail::OnOpenDirect);
  InitPanel(chestItem);
  Receive(NDCProbe::kAddChanceView, &WinChestDetail::RecAddChanceResponse);
  if (NDCProbe* probe = _NDCProbe.get()) probe->AddView(NDCProbe::kAddChanceView, root);
}

void WinChestDetail::OnDestroy() {
  if (NDCProbe* probe = _NDCProbe.get()) probe->RemoveView(gameObject());
  MainWin::OnDestroy();
}

void WinChestDetail::InitPanel(const std::shared_ptr<Config::ChestItem>& CI) {
  if (!CI) return;
  templateparts::SetLabel(WinBaoxiangName.get(), CI->chest_name);
  const int32_t chances = Chances();
  const Model::ChestInfo* chests = ChestRecord();
  const int32_t daily = chests ? chests->EveryDayFreeMaxCount : 0;
  // Exactly one of the two open buttons shows: with 0 chances or fewer the buying one, from 1
  // upwards the direct one.
  templateparts::Show(OpenBuyDiomand.get(), chances < 1);
  templateparts::Show(OpenDirect.get(), chances >= 1);
  if (chances < 1) {
    const auto constant = Config::GameConstant::GetItemDefault();
    // The price shown comes from the global constant, the same value OnOpenBuyDiomand checks, and
    // not from the chest's own cost list.
    templateparts::SetLabel(Price.get(), std::to_string(constant ? constant->Chest_cost : 0));
    const Cost price = CostOf(*CI);
    ItemCell::LoadSprite(this, ItemCell::kIconBundle, std::to_string(price.kind),
                         ChestImage(Price ? Price->Find("Image") : nullptr), CI->chest_name);
  }
  templateparts::SetLabel(BottomDescribe.get(), Localization::StrFormat(kChancesText, chances, daily));
  // An unmet limit replaces the reward text with the reason in red. The buttons stay as they are,
  // so both handlers test the limit again on click.
  if (LimitPasses()) {
    templateparts::SetLabel(Describe.get(), ChestWindows::RewardDescription(*CI));
  } else {
    templateparts::SetLabel(Describe.get(), Qz::Format(kLimitText, Config::GameLimitItem::GetLimitTips(CI->limit)));
    if (auto* text = Describe ? Describe->GetComponent<engine::Text>() : nullptr) text->SetColor(engine::Color(1, 0, 0));
  }
  ChestWindows::BuildRewardCells(cellTemplate.get(), CI->Open_reward);
}

void WinChestDetail::OnOpenDirect() {
  if (!LimitPasses()) {
    templateparts::Tip(Config::GameLimitItem::GetLimitTips(chestItem->limit), kTipSeconds);
    return;
  }
  OpenAndClose();
}

void WinChestDetail::OnOpenBuyDiomand() {
  if (!LimitPasses()) {
    templateparts::Tip(Config::GameLimitItem::GetLimitTips(chestItem->limit), kTipSeconds);
    return;
  }
  const auto constant = Config::GameConstant::GetItemDefault();
  // Having exactly the cost is enough: with a cost of 50, 50 diamonds pass and 49 lead to
  // recharging. Without a constant row the cost counts as 0.
  if (OwnedDiamonds() < (constant ? constant->Chest_cost : 0)) {
    if (WindowManager* manager = WindowManager::Instance().get()) manager->DiamondShortageJumpRecharge();
    return;
  }
  NDCProbe* probe = _NDCProbe.get();
  if (!probe) return;
  // Buys a single chance and leaves the dialog open; the chest is opened only from
  // RecAddChanceResponse, once the purchase has been answered.
  probe->ProbeBuyChestCount(1);
}

void WinChestDetail::RecAddChanceResponse(const std::shared_ptr<Pb::ProbeBuyChestCount_Response>&) {
  // The answer serves as a signal only; its fields are not read here.
  OpenAndClose();
}

void WinChestDetail::OpenAndClose() {
  // The chest may be gone by now, in which case the dialog just closes. ReadyToOpen is called
  // first, while this window is still open.
  if (Chest* target = chest.get()) target->ReadyToOpen();
  Close();
}

void WinChestDetail::Close() {
  // Stops listening at the moment of closing, so that a late purchase answer doesn't reach a
  // closed dialog. OnDestroy repeats the removal for a window destroyed without passing through
  // here.
  if (NDCProbe* probe = _NDCProbe.get()) probe->RemoveView(gameObject());
  MainWin::Close();
}
