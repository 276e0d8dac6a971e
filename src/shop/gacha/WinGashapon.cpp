/*
 * Runs the gacha window around one selection: the pool type, the pool id, and the slot or activity
 * index that goes with the type. Taps and answers set these fields first and then call
 * UpdateGashapon, which redraws the marks, currency and price from them; SendDraw reads the same
 * fields. Paid draws pass the cost check in OnGashapon, and IsWaitting holds back further draws
 * until the answer or a timeout. Mystery slots mirror the shared model state through RebuildSlots,
 * while limited pools are collected in Start. The countdown routines rewrite labels, and TimeLoop
 * also triggers a redraw when the free draw falls due.
 */
#include "shop/gacha/WinGashapon.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "activity/recharge/RechargeActivities.h"
#include "actors/HomeWindow.h"
#include "boot/loader/BundleLoader.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneObjectTemplate.h"
#include "engine/core/AnyParam.h"
#include "engine/core/Routine.h"
#include "engine/core/Saturate.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "model/Gashapon.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "protocol/activity/NDCActivity.h"
#include "protocol/activity/NDCGashapon.h"
#include "protocol/activity/gashapon.pb.h"
#include "protocol/pet/ControlGetNewPetData.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "qz/Tools.h"
#include "shop/gacha/GachaParts.h"
#include "shop/gacha/WinGashaPonPools.h"
#include "tables/ItemTables.h"
#include "tables/ShopTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

using namespace gachaparts;

namespace {

// Slot 0 is node "2", because node "1" holds the common pool. The order must match selectedPools,
// since slot i shows entry i.
constexpr const char* kSlotPaths[3] = {"GashaponsGroup/Content/2", "GashaponsGroup/Content/3",
                                       "GashaponsGroup/Content/4"};
constexpr int32_t kLimitGashaponKind = 9;

int32_t GachaSlotPool(int slot) {
  const Model::MysteryGashaponInfo* mystery = Mystery();
  // Gives 0 for a slot beyond the open pools as well as for an empty entry, so callers need no
  // range check of their own.
  if (!mystery || slot < 0 || slot >= static_cast<int>(mystery->selectedPools.size())) return 0;
  const auto& pool = mystery->selectedPools[static_cast<size_t>(slot)];
  return pool ? pool->Poolid : 0;
}

// The largest whole unit of a remaining time that is at least 1, as the
// mystery slots count it; empty when nothing remains.
std::string GachaSlotTime(int64_t remaining) {
  // Whole units are cut, not rounded: 7199 seconds give one hour, 7200 give two.
  if (remaining >= 86400) return Qz::Format("{0}天", remaining / 86400);
  if (remaining >= 3600) return Qz::Format("{0}小时", remaining / 3600);
  if (remaining >= 60) return Qz::Format("{0}分", remaining / 60);
  if (remaining >= 1) return Qz::Format("{0}秒", remaining);
  return {};
}

// The largest whole unit of a limited pool's remaining time, in the
// activity texts; empty when nothing remains.
std::string LimitTime(int64_t remaining) {
  if (remaining >= 86400) return Localization::StrFormat("-1004908", remaining / 86400);
  if (remaining >= 3600) return Localization::StrFormat("-400542", remaining / 3600);
  if (remaining >= 60) return Localization::StrFormat("-400543", remaining / 60);
  if (remaining > 0) return Localization::StrFormat("-400481", remaining);
  return {};
}

// When the next free draw is due by the row of `poolId`.
int64_t FreeDrawDue(int32_t poolId) {
  const auto row = Config::GashaponItem::GetItem(poolId);
  const Model::Gashapon* state = State();
  const int64_t last = state && state->gashaponLotInfo ? state->gashaponLotInfo->LastFreeLotTime : 0;
  // The saturating sum keeps a huge stored time from wrapping round into the past. A last free
  // draw at 1000 and a gashapon_time of 600 give 1600. A missing row adds 0, and a missing state
  // counts the last draw as time 0.
  return engine::AddSat(last, int64_t{row ? row->gashapon_time : 0});
}

}  // namespace

void WinGashapon::Register() { RegisterOnce<WinGashapon>(kClassName); }

int64_t WinGashapon::GetNiudanquanCount(int32_t propId) {
  return Model::User::Me ? Model::User::Me->GetPileItemsCount(propId) : 0;
}

void WinGashapon::OnInit(std::any param) {
  // Read before the parameter is moved to the base class, as the moved-from value can no longer be
  // relied on. A parameter of another type leaves activityId as it was.
  if (const auto* id = engine::ParamCast<int32_t>(&param)) activityId = *id;
  MainWin::OnInit(std::move(param));
}

void WinGashapon::OnInitCurrency() {
  if (engine::SceneObject* anchor = currencyPos_.get()) BorrowCurrency(anchor, kCurrencyVoucher);
}

void WinGashapon::Awake() {
  MainWin::Awake();
  Messenger::Broadcast(kStartEvent);
  // OnInitCurrency and the focus listener both use this anchor and do nothing while it is empty.
  currencyPos_ = NodeRef(gameObject(), "CurrencyPos");
}

void WinGashapon::Start() {
  MainWin::Start();
  engine::SceneObject* root = gameObject();
  // May be null here. The views below are then not added, and SendDraw looks the controller up
  // again.
  controller_ = NDCGashapon::Instance();
  back_ = NodeRef(root, "Back");
  single_ = NodeRef(root, "Single");
  pay_ = NodeRef(root, "Single/Pay");
  free_ = NodeRef(root, "Single/Free");
  cd_ = NodeRef(root, "Single/CD");
  ten_ = NodeRef(root, "Ten");
  describe_ = NodeRef(root, "Describe");
  skip_ = NodeRef(root, "SkipAnimation");
  checkmark_ = NodeRef(root, "SkipAnimation/Background/Checkmark");
  bg_ = NodeRef(root, "GashponBg");
  common_ = NodeRef(root, "GashaponsGroup/Content/1");
  mystery_ = NodeRef(root, "Mystery");
  power_ = NodeRef(root, "GashaponsGroup/Content/Power");
  openPools_ = NodeRef(root, "GashaponsGroup/Content/OpenGashapons");
  for (int i = 0; i < kMysterySlots; ++i) slots_[i] = NodeRef(root, kSlotPaths[i]);
  limitList_ = NodeRef(root, "LimitGashaponsGroup/Viewport/Content");
  limitItem_ = NodeRef(limitList_.get(), "item");
  Show(limitItem_.get(), false);

  OnPlainTap(this, back_.get(), [this] { CloseMove(); });
  OnPlainTap(this, single_.get(), [this] { OnSingle(); });
  OnPlainTap(this, ten_.get(), [this] { OnTen(); });
  OnPlainTap(this, describe_.get(), [this] { OnDescribe(); });
  OnPlainTap(this, common_.get(), [this] { OnCommonGashapon(); });
  OnPlainTap(this, power_.get(), [this] { TipNoFull(); });
  OnPlainTap(this, openPools_.get(), [this] { OnOpenGashapons(); });
  OnPlainTap(this, skip_.get(), [this] { OnSkipAnimation(); });
  // The index is captured by value, so each tap keeps its own slot after the loop has moved on.
  for (int i = 0; i < kMysterySlots; ++i) {
    OnPlainTap(this, slots_[i].get(), [this, i] { OnMysteryGroup(i); });
    // GiveUpMystery acts on mysterySlot, not on the slot tapped. The two agree because SelectSlot
    // shows "Close" on the selected slot alone.
    OnPlainTap(this, Child(slots_[i].get(), "Close"), [this] { GiveUpMystery(); });
  }

  // The open button's red point follows the mystery draw's availability.
  const engine::Ref<WinGashapon> self(this);
  auto redPoint = [this] {
    const Model::Gashapon* state = State();
    Show(Child(openPools_.get(), "RedPoint"), state && state->gashaponLotInfo && state->gashaponLotInfo->RPPGrashaponSM());
  };
  listener_.AddListener<>(GlobalEvent_Type::红点_扭蛋_可抽取, MessengerListener::Callback<>(self, redPoint));
  // Run once by hand, because the listener reacts only to later broadcasts and the draw may
  // already be available.
  redPoint();

  // The order matters: the buttons must exist before OpenActivityGashapon can preselect one, and
  // the selection must stand before UpdateGashapon draws it.
  CollectLimitGashapons();
  OpenActivityGashapon();
  // The second argument is false so that filling the slots for the first time cannot throw the
  // preselected limited pool back to the ordinary one.
  UpdateGashapon(true, false);

  if (controller_) {
    controller_->AddView(NDCGashapon::kRecOnGashaponLotResponse, root);
    controller_->AddView(NDCGashapon::kRecOnSelectMysteryPoolResponse, root);
    controller_->AddView(NDCGashapon::kRecOnGetMysteryInfo, root);
  }
  Receive(NDCGashapon::kRecOnGashaponLotResponse, &WinGashapon::RecOnGashaponLotResponse);
  Receive(NDCGashapon::kRecOnSelectMysteryPoolResponse, &WinGashapon::RecOnSelectMysteryPoolResponse);
  Receive(NDCGashapon::kRecOnGetMysteryInfo, &WinGashapon::RecOnGetMysteryInfo);

  LoadMachine();
  if (engine::PlayerPrefs::HasKey(kSkipPref)) IsSkipAnimation = SkipAnimationStored();
  Show(checkmark_.get(), IsSkipAnimation);
  // The chat's notice line, as the HUD shows it.
  if (engine::SceneObject* notice = Child(root, "Noticepos"))
    AddWinPlug(BundlePath::chat_ui, PlugWinFile::chat_notice, "WinChatNotice", notice);
  // Back in front, the window takes the currency bar back.
  listener_.AddListener<>(WindowManager::kFocusChangedEvent, MessengerListener::Callback<>(self, [this] {
                            WindowManager* manager = WindowManager::Instance().get();
                            // The event reports focus changes in general, so the bar is taken only
                            // when this window is the one in front.
                            if (!manager || manager->FocusNormalWin() != this) return;
                            if (engine::SceneObject* anchor = currencyPos_.get())
                              BorrowCurrency(anchor, kCurrencyVoucher);
                          }));
}

void WinGashapon::OnDestroy() {
  limitTimer_.Stop();
  listener_.RemoveAllListener();
  if (NDCGashapon* controller = NDCGashapon::Instance()) {
    controller->RemoveView(NDCGashapon::kRecOnGashaponLotResponse, gameObject());
    controller->RemoveView(NDCGashapon::kRecOnSelectMysteryPoolResponse, gameObject());
    controller->RemoveView(NDCGashapon::kRecOnGetMysteryInfo, gameObject());
  }
  // The machine stands outside the window: a window destroyed without its
  // close would leave it in the scene.
  if (engine::SceneObject* machine = mCamera.get()) engine::DestroyImmediate(machine);
  MainWin::OnDestroy();
}

// The gacha machine's camera, shown in "Miaomiao" through a texture of its own.
void WinGashapon::LoadMachine() {
  const engine::Ref<WinGashapon> self(this);
  // The asset may arrive after the window is gone, so the callback holds a reference and asks it
  // for the window again.
  auto arrived = [self](std::shared_ptr<engine::Asset> asset) {
    WinGashapon* win = self.get();
    auto tmpl = std::dynamic_pointer_cast<engine::SceneObjectTemplate>(asset);
    // The test on mCamera keeps a second arrival from placing a second machine, of which only one
    // could be remembered and destroyed.
    if (!win || !tmpl || win->mCamera) return;
    engine::SceneObject* machine = engine::Instantiate(*tmpl);
    machine->SetPosition({2000, 0, 0});
    // Recorded before the camera and image are looked for. If either is missing the function
    // returns early, and Close or OnDestroy can still remove the machine.
    win->mCamera = engine::Ref<engine::SceneObject>(machine);
    auto* camera = machine->GetComponentInChildren<engine::Camera>(true);
    auto* raw = Child(win->gameObject(), "Miaomiao");
    auto* image = raw ? raw->GetComponent<engine::RawImage>() : nullptr;
    if (!camera || !image) return;
    auto texture = std::make_shared<engine::RenderTexture>(512, 512, 24, engine::RenderTextureFormat::ARGB32);
    texture->SetName("WinGashapon-Miaomiao");
    camera->SetTargetTexture(texture);
    image->SetTexture(texture);
  };
  BundleLoader::VoidLoadAssetAsync(kBundle, "MiaomaioCamera", arrived, engine::AssetKind::SceneObjectTemplate);
}

Config::Ptr<Config::GashaponItem> WinGashapon::CurrentRow() const {
  if (CurrentGashponType == GashponType::LimitActivity) {
    auto activity = CurrentActivity();
    // A limited pool's row lies inside its activity and not in the pool table, so the pointer is
    // built from the activity together with the address of the row in it.
    return activity ? Config::Ptr<Config::GashaponItem>(activity, &activity->config.AwardInfos) : nullptr;
  }
  return Config::GashaponItem::GetItem(CurrentGashaponID);
}

std::shared_ptr<LimitTimeGashaponActivity> WinGashapon::CurrentActivity() const {
  // The index can fall outside the list, for example when no limited pool is shown; callers get
  // null and must test for it.
  if (curGashaponActivityNum < 0 || curGashaponActivityNum >= static_cast<int32_t>(gashaponActivitys.size()))
    return nullptr;
  return gashaponActivitys[static_cast<size_t>(curGashaponActivityNum)];
}

// --- Limited pools ---

void WinGashapon::CollectLimitGashapons() {
  gashaponActivitys.clear();
  if (const NDCActivity* activities = NDCActivity::Instance())
    for (const auto& record : activities->dynamicActivities)
      if (record && record->type == kLimitGashaponKind)
        if (auto limited = std::dynamic_pointer_cast<LimitTimeGashaponActivity>(record))
          gashaponActivitys.push_back(std::move(limited));
  InitLimitGashapon();
}

void WinGashapon::InitLimitGashapon() {
  engine::SceneObject* list = limitList_.get();
  engine::SceneObject* templ = limitItem_.get();
  std::vector<std::shared_ptr<LimitTimeGashaponActivity>> shown;
  // Read once for the whole list. An activity that starts while the window is open gets no button
  // until the list is built again.
  const double now = Qz::Tools::ServerTime();
  for (const auto& activity : gashaponActivitys) {
    const Config::GashaponItem& pool = activity->config.AwardInfos;
    // No pool in the configuration, or not started yet: no button, and out
    // of the list, so that button i stands for activity i.
    if (!activity->configError.empty() || pool.gashapon_id == 0) continue;
    if (static_cast<double>(activity->startTime) > now) continue;
    if (!list || !templ) continue;
    engine::SceneObject* button = engine::Instantiate(templ, list);
    button->SetName(std::to_string(pool.gashapon_id));
    SetLabel(Child(button, "Text"), TextOf(pool.gashapon_name));
    if (auto* type = Child(button, "Type") ? Child(button, "Type")->GetComponent<engine::Image>() : nullptr)
      ChangeSpriteAsync(Localization::GetLangBundle(), "anjian_02", type);
    Show(Child(button, "Open"), false);
    Show(button, true);
    // Counts the buttons made so far, not the position in the source list. With A running, B not
    // started and C running, A gets 0 and C gets 1.
    const int index = static_cast<int>(shown.size());
    OnPlainTap(this, button, [this, index] { LimitGashaponClick(index); });
    limitGashapons.emplace_back(button);
    shown.push_back(activity);
  }
  // Replaced only after the loop, which still walks the old list. From here on both lists have the
  // same length and order, which the click handler and the countdown rely on.
  gashaponActivitys = std::move(shown);
  // The limited countdown runs on Main, so a window hidden behind the draw
  // result goes on counting; the window stops it when it closes and when it
  // is destroyed (left running it would write into a window already gone).
  if (!limitTimer_.IsRunning()) limitTimer_ = WindowManager::StartOnMain(UpdataMystermTime_activity());
}

// An index that matches no button clears the marks; the other pool types pass -1 for that.
void WinGashapon::MarkLimitButton(int index) {
  for (size_t i = 0; i < limitGashapons.size(); ++i)
    Show(Child(limitGashapons[i].get(), "Open"), static_cast<int>(i) == index);
}

void WinGashapon::OpenActivityGashapon() {
  if (activityId == -1) return;
  // With no limited button there is no pool to preselect: the ordinary
  // pool stays.
  if (limitGashapons.empty()) return;
  // Stays 0 when the wanted activity is not in the list, so the first limited pool is preselected
  // in its place.
  int index = 0;
  for (size_t i = 0; i < gashaponActivitys.size(); ++i)
    if (gashaponActivitys[i]->id == activityId) index = static_cast<int>(i);
  CurrentGashponType = GashponType::LimitActivity;
  // Sets the selection without redrawing, as Start calls UpdateGashapon right after.
  curGashaponActivityNum = index;
  if (engine::SceneObject* button = limitGashapons[static_cast<size_t>(index)].get())
    CurrentGashaponID = std::atoi(button->name().c_str());
  MarkLimitButton(index);
}

void WinGashapon::LimitGashaponClick(int index) {
  if (index < 0 || index >= static_cast<int>(limitGashapons.size())) return;
  engine::SceneObject* button = limitGashapons[static_cast<size_t>(index)].get();
  if (!button) return;
  CurrentGashponType = GashponType::LimitActivity;
  CurrentGashaponID = std::atoi(button->name().c_str());
  // CurrentRow, CurrentActivity and SendDraw find the activity through this index, so it must
  // change together with the type and the id, before the redraw.
  curGashaponActivityNum = index;
  MarkLimitButton(index);
  // Switching pools does not change the mystery state, so the slots are not rebuilt. The second
  // argument has an effect only when the first is true.
  UpdateGashapon(false, true);
}

engine::Routine WinGashapon::UpdataMystermTime_activity() {
  static const engine::WaitForSeconds second{1};
  for (;;) {
    const double now = Qz::Tools::ServerTime();
    // Bounded by both lists, so a difference in their lengths cannot lead to a read past the end
    // of either.
    for (size_t i = 0; i < limitGashapons.size() && i < gashaponActivitys.size(); ++i) {
      const auto remaining = static_cast<int64_t>(static_cast<double>(gashaponActivitys[i]->endTime) - now);
      const std::string text = LimitTime(remaining);
      // An empty text means no whole second is left. The label then keeps its last value.
      if (!text.empty()) SetLabel(Child(limitGashapons[i].get(), "Time"), text);
    }
    co_await second;
  }
}

bool WinGashapon::IsTrueThreeBtn() const {
  // Reads the slots as shown on screen, not the model, so its answer is current only after
  // RebuildSlots has run.
  for (const auto& slot : slots_)
    if (!slot || !slot->activeSelf()) return false;
  return true;
}

void WinGashapon::ShowCurrencyType(int type) {
  // The currency bar is told by message, so this window needs no knowledge of the component that
  // handles it. Without a bar nothing happens.
  if (WinPlug* bar = winCurrency.get())
    if (engine::SceneObject* node = bar->gameObject()) node->SendMessage(kChangeCurrencyCall, std::any(type));
}

// --- Refresh ---

void WinGashapon::RebuildSlots(bool switchOnChange) {
  const Model::MysteryGashaponInfo* mystery = Mystery();
  const int32_t open = OpenPoolCount();
  // A changed number of open pools may have moved or ended the selected one, so the selection
  // falls back to the ordinary pool. Going from two open pools to one does this, but a swap that
  // keeps the number at two does not. The old count must be compared before the next line
  // overwrites it.
  if (open != mysteryCount && switchOnChange) CurrentGashponType = GashponType::Putong;
  mysteryCount = open;
  for (int i = 0; i < kMysterySlots; ++i) {
    engine::SceneObject* slot = slots_[i].get();
    if (!slot) continue;
    if (i < open) {
      const int32_t poolId = GachaSlotPool(i);
      // The name carries the pool id: OnMysteryGroup reads it back on a tap, and
      // OnMysteryGroup_DIY searches by it.
      slot->SetName(std::to_string(poolId));
      if (const auto row = Config::GashaponItem::GetItem(poolId)) SetLabel(Child(slot, "Text"), TextOf(row->gashapon_name));
      Show(slot, true);
    } else {
      Show(slot, false);
    }
  }
  // The countdown loops without end, so it is started once and then finds new pools by itself.
  // Without the running test, each rebuild would add another loop.
  if (open > 0 && !mysteryTimer_.IsRunning() && mystery) mysteryTimer_ = StartRoutine(UpdataMystermTime());
}

void WinGashapon::UpdateGashapon(bool needRefreshMysteryInfo, bool needactivityStart) {
  // Must come before the switch, because it may change CurrentGashponType and the switch has to
  // draw the new type.
  if (needRefreshMysteryInfo) RebuildSlots(needactivityStart);
  switch (CurrentGashponType) {
    case GashponType::LimitActivity: {
      const auto row = CurrentRow();
      // The second number of the cost is the id of what is paid with, so the currency bar follows
      // the pool's own cost.
      const bool mysteryTicket = row && row->gashapon_spend.size() >= 2 && row->gashapon_spend[1] == kMysteryTicket;
      ShowCurrencyType(mysteryTicket ? kCurrencyMystery : kCurrencyVoucher);
      SetBgAndText();
      Show(Child(common_.get(), "Open"), false);
      for (const auto& slot : slots_) {
        Show(Child(slot.get(), "Open"), false);
        Show(Child(slot.get(), "Close"), false);
      }
      IsCanFreeExtraction = false;
      break;
    }
    // The slots' own marks are not touched here: SelectSlot has set them and mysterySlot before
    // this call, and UpdateMysteryCount reads mysterySlot.
    case GashponType::Mystery:
      ShowCurrencyType(kCurrencyMystery);
      SetBgAndText();
      Show(Child(common_.get(), "Open"), false);
      MarkLimitButton(-1);
      UpdateMysteryCount();
      IsCanFreeExtraction = false;
      break;
    case GashponType::Putong: {
      ShowCurrencyType(kCurrencyVoucher);
      SetBgAndText();
      Show(Child(common_.get(), "Open"), true);
      for (const auto& slot : slots_) {
        Show(Child(slot.get(), "Open"), false);
        Show(Child(slot.get(), "Close"), false);
      }
      MarkLimitButton(-1);
      // Set before UpdateDisplay, because the countdown it may start takes its pool from
      // CurrentGashaponID.
      CurrentGashaponID = 1;
      // UpdateDisplay alone turns this on. If the row is missing, the flag stays false and a
      // single draw is treated as paid.
      IsCanFreeExtraction = false;
      if (const auto row = Config::GashaponItem::GetItem(1)) UpdateDisplay(*row);
      break;
    }
    default:
      break;
  }
  // Runs for each pool type, since the power bar belongs to the window and not to the selection.
  DrawPower(power_.get(), openPools_.get());
  UpdateConsumeIcon(CurrentGashaponID);
}

// Refreshes the slots without drawing the selection. The caller goes on to OnMysteryGroup_DIY,
// which redraws.
void WinGashapon::UpdateGashapon_AfterSelect(bool needRefreshMysteryInfo) {
  if (needRefreshMysteryInfo) RebuildSlots(true);
}

void WinGashapon::SetBgAndText() {
  const char* sprite = nullptr;
  const char* title = nullptr;
  switch (CurrentGashponType) {
    case GashponType::Putong: sprite = "niudanji", title = "happy_tittle"; break;
    case GashponType::Mystery: sprite = "niudanji_shenmi", title = "mystery_tittle"; break;
    case GashponType::LimitActivity: sprite = "niudanji_xianshi", title = "limit_tittle"; break;
    // Leaving here also keeps `title` from being null in the comparison below, where a null C
    // string must not be compared with a string_view.
    default: return;
  }
  engine::SceneObject* bg = bg_.get();
  for (const char* name : {"mystery_tittle", "happy_tittle", "limit_tittle"})
    Show(Child(bg, name), std::string_view(name) == title);
  Show(mystery_.get(), CurrentGashponType == GashponType::Mystery);
  if (auto* image = bg ? bg->GetComponent<engine::Image>() : nullptr) ChangeSpriteAsync(kBundle, sprite, image);
}

void WinGashapon::UpdateMysteryCount() {
  const Model::MysteryGashaponInfo* mystery = Mystery();
  if (!mystery || mysterySlot >= static_cast<int32_t>(mystery->selectedPools.size())) return;
  const auto& pool = mystery->selectedPools[static_cast<size_t>(mysterySlot)];
  std::string name;
  if (const auto row = Config::GashaponItem::GetItem(CurrentGashaponID)) {
    name = TextOf(row->gashapon_name);
    // The slot's name may carry the same general wording that the count text already has, so it is
    // cut out wherever it occurs. The test for an empty prefix is needed because find() would
    // match it at 0 each time, erase nothing and never end.
    const std::string prefix = TextOf("-1001239");
    for (size_t at; !prefix.empty() && (at = name.find(prefix)) != std::string::npos;) name.erase(at, prefix.size());
  }
  SetLabel(Child(mystery_.get(), "count"), Localization::StrFormat("-1005380", pool ? pool->Count : 0, name));
}

void WinGashapon::UpdateDisplay(const Config::GashaponItem& row) {
  const Model::Gashapon* state = State();
  const Model::GashaponLotInfo* lot = state ? state->gashaponLotInfo.get() : nullptr;
  const int32_t used = lot ? lot->AlreadyFreeLotCnt : 0;
  const int64_t last = lot ? lot->LastFreeLotTime : 0;
  // Free draws are left. With a frequency of 3 and one used, the label ends in "2/3" once the
  // waiting time is over; before that, the paid button and the countdown show. When the free draws
  // are used up, no countdown is started.
  if (used < row.gashapon_frequency) {
    if (Qz::Tools::ServerTime() >= static_cast<double>(engine::AddSat(last, int64_t{row.gashapon_time}))) {
      Show(pay_.get(), false);
      Show(cd_.get(), false);
      Show(free_.get(), true);
      SetLabel(free_.get(), TextOf("-300096") + std::to_string(int64_t{row.gashapon_frequency} - used) + "/" +
                                std::to_string(row.gashapon_frequency));
      IsCanFreeExtraction = true;
      return;
    }
    Show(pay_.get(), true);
    Show(cd_.get(), true);
    Show(free_.get(), false);
    // An earlier countdown is stopped first, otherwise two loops would write the same label and
    // both would redraw when the time is reached.
    cdTimer_.Stop();
    cdTimer_ = StartRoutine(TimeLoop());
  } else {
    Show(pay_.get(), true);
    Show(free_.get(), false);
    Show(cd_.get(), false);
  }
  IsCanFreeExtraction = false;
}

// The countdown reads the row of the pool selected at each step; when the
// time is reached the whole window is redrawn for that pool.
engine::Routine WinGashapon::TimeLoop() {
  static const engine::WaitForSeconds step{kCountdownStep};
  for (;;) {
    // Worked out anew at each step, so a free draw taken in the meantime moves the target without
    // restarting the loop.
    const int64_t next = FreeDrawDue(CurrentGashaponID);
    if (Qz::Tools::ServerTime() >= static_cast<double>(next)) {
      UpdateGashapon(true, true);
      // The redraw decides whether another countdown is needed and starts it, so this one ends
      // here.
      co_return;
    }
    const auto remaining = engine::SaturateCast<int64_t>(std::floor(static_cast<double>(next) - Qz::Tools::ServerTime()));
    // Splits the seconds into units: 90061 gives 1 day, 1 hour, 1 minute and 1 second. The text
    // below uses the largest unit that is not 0, here the day; only the minutes are shown together
    // with their seconds.
    const int64_t days = remaining / 86400, hours = remaining % 86400 / 3600, minutes = remaining % 3600 / 60,
                  seconds = remaining % 60;
    std::string text;
    if (days != 0) text = Localization::StrFormat("-300097", days);
    else if (hours != 0) text = Localization::StrFormat("-300098", hours);
    else if (minutes != 0) text = Localization::StrFormat("-300099", minutes, seconds);
    else if (seconds != 0) text = Localization::StrFormat("-300100", seconds);
    // Less than one whole second leaves all four units at 0 and the text empty, so the label keeps
    // its last value until the next step finds the time reached.
    if (!text.empty()) SetLabel(cd_.get(), text);
    co_await step;
  }
}

engine::Routine WinGashapon::UpdataMystermTime() {
  static const engine::WaitForSeconds second{1};
  for (;;) {
    const Model::MysteryGashaponInfo* mystery = Mystery();
    // Capped at the number of slot nodes, because slots_ is indexed with it and the model's list
    // could be longer. The state is read again in each round, as an answer may have replaced it.
    const size_t open = mystery ? std::min<size_t>(mystery->selectedPools.size(), kMysterySlots) : 0;
    for (size_t i = 0; i < open; ++i) {
      const auto& pool = mystery->selectedPools[i];
      if (!pool) continue;
      const auto remaining = static_cast<int64_t>(static_cast<double>(pool->End_time) - Qz::Tools::ServerTime());
      const std::string text = GachaSlotTime(remaining);
      if (!text.empty()) SetLabel(Child(slots_[i].get(), "Time"), text);
    }
    co_await second;
  }
}

void WinGashapon::UpdateConsumeIcon(int32_t id) {
  // For a limited pool the id is passed over, as its price stands in the activity's own row.
  const auto row = CurrentGashponType == GashponType::LimitActivity ? CurrentRow() : Config::GashaponItem::GetItem(id);
  // With a missing row this binds to an empty array, which the reference keeps alive to the end of
  // the function, so size() can be asked either way.
  const auto& spend = row ? row->gashapon_spend : Config::Array<int32_t>{};
  // Guard: a cost of fewer than three numbers counts as a missing row.
  const auto prop = spend.size() >= 3 ? Config::PropData::GetItem(spend[1]) : nullptr;
  if (!row || !prop) {
    Qz::Logger::LogError(kCostConfigError);
    return;
  }
  engine::SceneObject* singleIcon = Child(pay_.get(), "Image");
  engine::SceneObject* tenIcon = Child(ten_.get(), "Text/Image");
  for (engine::SceneObject* icon : {singleIcon, tenIcon})
    if (auto* image = icon ? icon->GetComponent<engine::Image>() : nullptr)
      ChangeSpriteAsync("prop_icon", prop->prop_icon, image);
  SetLabel(Child(singleIcon, "Text"), std::to_string(spend[2]));
  // The label shows ten times the single price, which is also what OnGashapon(10) charges: a price
  // of 2 shows 20.
  SetLabel(Child(tenIcon, "Text"), std::to_string(spend[2] * 10));
}

void WinGashapon::UpdateSkipAnimationShow() {
  // Reads the stored choice again, so a change made elsewhere shows up. With nothing stored, the
  // member keeps its value.
  if (engine::PlayerPrefs::HasKey(kSkipPref)) IsSkipAnimation = SkipAnimationStored();
  Show(checkmark_.get(), IsSkipAnimation);
}

// --- Controls ---

void WinGashapon::OnCommonGashapon() {
  // The type alone is enough, because UpdateGashapon sets the pool id for the ordinary pool
  // itself.
  CurrentGashponType = GashponType::Putong;
  UpdateGashapon(false, true);
}

void WinGashapon::SelectSlot(int slot) {
  for (int i = 0; i < kMysterySlots; ++i) {
    engine::SceneObject* node = slots_[i].get();
    Show(Child(node, "Open"), i == slot);
    // A pool can be given up only while all three slots are taken, and only the selected one
    // offers it.
    Show(Child(node, "Close"), i == slot && IsTrueThreeBtn());
  }
  mysterySlot = slot;
}

void WinGashapon::OnMysteryGroup(int slot) {
  engine::SceneObject* node = slot >= 0 && slot < kMysterySlots ? slots_[slot].get() : nullptr;
  if (!node) return;
  // The name was written by RebuildSlots, so the tap selects the pool that the slot shows now. The
  // id, type and slot are all set before the redraw reads them.
  CurrentGashaponID = std::atoi(node->name().c_str());
  CurrentGashponType = GashponType::Mystery;
  SelectSlot(slot);
  UpdateGashapon(false, true);
}

void WinGashapon::OnMysteryGroup_DIY(int32_t poolId) {
  int found = -1;
  // Only a shown slot counts: a hidden slot keeps the name of a pool it held
  // before, and selecting it would point the draw at a slot with no pool.
  for (int i = 0; i < kMysterySlots; ++i) {
    engine::SceneObject* node = slots_[i].get();
    // Compared by name, because the answer is matched to a pool id while SelectSlot needs the
    // slot's position.
    if (node && node->activeSelf() && node->name() == std::to_string(poolId)) found = i;
  }
  // A choice whose pool is in no slot (the state moved on) leaves the
  // selection as it is.
  if (found < 0) return UpdateGashapon(false, true);
  CurrentGashaponID = poolId;
  CurrentGashponType = GashponType::Mystery;
  SelectSlot(found);
  UpdateGashapon(false, true);
}

void WinGashapon::GiveUpMystery() {
  AskOkCancel(this, "-300627", TextOf("-300630"), [this] { RealGiveUpMystery(); });
}

void WinGashapon::RealGiveUpMystery() {
  // The pools may have changed while the box was open. If the slot no longer holds one, nothing is
  // sent.
  if (mysterySlot >= OpenPoolCount()) return;
  Pb::AbandonMysteryPool message;
  message.set_slot(mysterySlot);
  // The slot and the pool id go out together, both read after OK, so they describe the same entry
  // of the current state.
  message.set_poolid(GachaSlotPool(mysterySlot));
  message.set_isselect(true);
  NDCGashapon::SendAbandonMysteryPool(message);
}

void WinGashapon::OnOpenGashapons() {
  const Model::MysteryGashaponInfo* mystery = Mystery();
  // Without candidates the pools window would have nothing to list, so it is not opened.
  if (!mystery || mystery->unSelectPools.empty()) return;
  if (WindowManager* windows = Windows())
    windows->CreateWindow(BundlePath::gashapon_ui, MainWinFile::GashaponPools,
                          WinGashaPonPools::kClassName)->SetShowCoverBack(true).Open();
}

void WinGashapon::TipNoFull() { Tip("-300660", 2); }

void WinGashapon::OnDescribe() {
  WindowManager* windows = Windows();
  if (!windows) return;
  windows->CreateWindow(BundlePath::gashapon_ui, MainWinFile::RewardPool, "WinRewardPool")
      ->SetShowCoverBack(true)
      .SetParam(std::any(std::vector<std::any>{
          // The reward window takes the row and, for a limited pool, its activity; other types
          // pass an empty second value so that the list keeps two entries.
          CurrentRow(), CurrentGashponType == GashponType::LimitActivity ? std::any(CurrentActivity()) : std::any()}))
      .Open();
}

void WinGashapon::OnSkipAnimation() {
  IsSkipAnimation = !IsSkipAnimation;
  StoreSkipAnimation(IsSkipAnimation);
  Show(checkmark_.get(), IsSkipAnimation);
}

void WinGashapon::CloseMove() {
  // Guard: a second tap while the close is on its way.
  if (closing_) return;
  closing_ = true;
  // Home is switched on before the short pause in CloseLater, so it is already active when this
  // window goes.
  HomeWindow::ControlHomeActive(true, false);
  StartRoutine(CloseLater());
}

engine::Routine WinGashapon::CloseLater() {
  static const engine::WaitForSeconds pause{0.1f};
  co_await pause;
  Close();
}

void WinGashapon::Close() {
  // Close can be reached by more than one way, and this test keeps the close event from being
  // broadcast twice.
  if (closedOrClosing) return;
  Messenger::Broadcast(kCloseEvent);
  if (engine::SceneObject* machine = mCamera.get()) engine::DestroyImmediate(machine);
  // Emptied so that OnDestroy, which follows the same steps for a window that was never closed,
  // finds no machine to destroy.
  mCamera = {};
  mysteryTimer_.Stop();
  mysteryTimer_ = {};
  limitTimer_.Stop();
  limitTimer_ = {};
  MainWin::Close();
}

// --- Draws ---

void WinGashapon::OnSingle() {
  // Emptied before the draw, so pets queued by an earlier one do not mix with those of the new
  // result.
  if (auto* queue = ControlGetNewPetData::Instance()) queue->PetsDataQue.clear();
  if (IsWaitting) return;
  // The free draw skips OnGashapon, since there is no price to check. The flag was set by the last
  // redraw.
  if (!IsCanFreeExtraction) return OnGashapon(1);
  SendDraw(true, 1);
  WaiteForResponse();
}

void WinGashapon::OnTen() {
  if (auto* queue = ControlGetNewPetData::Instance()) queue->PetsDataQue.clear();
  OnGashapon(10);
}

void WinGashapon::OpenRecharge() {
  WindowManager* windows = Windows();
  // A recharge window that already exists is left alone, so repeated boxes do not stack a second
  // one.
  if (!windows || windows->GetWindow("WinReCharge")) return;
  windows->CreateWindow(BundlePath::recharge_ui, MainWinFile::recharge, "WinReCharge")->SetShowCoverBack(true).Open();
}

void WinGashapon::OnGashapon(int32_t n) {
  if (IsWaitting) return;
  const auto row = CurrentRow();
  // Guard: a cost row of fewer than three numbers names no price.
  if (!row || row->gashapon_spend.size() < 3) return;
  // The cost row reads as kind, id, amount. Kind 1 is paid from a balance, where the id picks gold
  // or diamonds; in the other case the id names a shop entry.
  const int32_t kind = row->gashapon_spend[0], payId = row->gashapon_spend[1];
  // Widened before the multiplication, so ten times a large amount cannot overflow 32 bits.
  const int64_t consume = static_cast<int64_t>(row->gashapon_spend[2]) * n;
  const Model::User* me = Model::User::Me.get();
  // Takes the window alone and is copied into the box callback further down, which runs after this
  // function has returned.
  auto shortOf = [this](bool gold) {
    AskOkCancel(this, "-300016", Localization::StrFormat("-300094", TextOf(gold ? "-300092" : "-300093")),
                [this] { OpenRecharge(); });
  };
  if (kind == 1) {
    const int64_t owned = !me ? 0 : payId == kGoldId ? me->Gold : me->Diamond;
    if (owned < consume) return shortOf(payId == kGoldId);
    SendDraw(false, n);
    return WaiteForResponse();
  }
  const auto shop = Config::ShopContentItem::GetItem(payId);
  if (!shop) {
    Qz::Logger::LogError(kCostConfigError);
    return;
  }
  // The tickets are counted by the item that the shop entry sells, not by the entry's own id.
  const int64_t owned = GetNiudanquanCount(shop->prop_id);
  if (owned >= consume) {
    SendDraw(false, n);
    return WaiteForResponse();
  }
  const bool gold = !shop->sale.empty() && shop->sale[0] == 1;
  // Only the missing tickets are bought. A ten-draw at one ticket each with 4 held lacks 6, and at
  // 50 apiece the price is 300. The first number of `sale` picks the currency, 1 being gold.
  const int64_t price = (shop->sale.size() >= 2 ? shop->sale[1] : 0) * (consume - owned);
  AskOkCancel(this, "-300016",
              Localization::StrFormat("-300095", TextOf(shop->prop_name), price, TextOf(gold ? "-300092" : "-300093")),
              [this, gold, price, n, shortOf] {
                // The balance is read again after OK, because it may have changed while the box
                // was open. The price stays the one the box showed.
                const Model::User* player = Model::User::Me.get();
                const int64_t held = !player ? 0 : gold ? player->Gold : player->Diamond;
                if (held < price) return shortOf(gold);
                SendDraw(false, n);
                WaiteForResponse();
              });
}

void WinGashapon::SendDraw(bool free, int32_t n) {
  if (!controller_) controller_ = NDCGashapon::Instance();
  if (!controller_) return;
  Pb::GashaponLot lot;
  lot.set_lottype(static_cast<int32_t>(CurrentGashponType));
  lot.set_lotnum(n);
  lot.set_isfree(free);
  // A free draw carries neither pool id nor slot; type, count and the free flag are enough to
  // describe it.
  if (!free) {
    lot.set_poolid(CurrentGashaponID);
    lot.set_slot(mysterySlot);
  }
  if (CurrentGashponType == GashponType::LimitActivity) {
    const auto activity = CurrentActivity();
    if (!activity) return;  // Guard: a limited pool without its activity
    // A limited draw has its own call on the controller and names the activity, whose
    // configuration holds the pool.
    lot.set_activityid(activity->id);
    controller_->OnExtraction_Limit(lot);
  } else {
    controller_->OnExtraction(lot);
  }
}

void WinGashapon::WaiteForResponse() {
  // Set before the routine starts, because WaitLoop runs only while the flag is true.
  IsWaitting = true;
  // A loop left from an earlier draw would go on with its own elapsed time and release the new
  // wait too early.
  waitTimer_.Stop();
  waitTimer_ = StartRoutine(WaitLoop());
}

engine::Routine WinGashapon::WaitLoop() {
  float waited = 0;
  while (IsWaitting) {
    co_await engine::NextFrame{};
    waited += engine::Time::deltaTime();
    // Lets the player draw again when no answer comes. An answer that arrives first clears the
    // flag, and the loop then ends at its next frame.
    if (waited > kWaitSeconds) IsWaitting = false;
  }
}

void WinGashapon::RecOnGashaponLotResponse(std::shared_ptr<const Pb::GashaponLot_Response> response) {
  // An empty answer opens nothing and leaves the release to the timeout in WaitLoop.
  if (!response) return;
  if (WindowManager* windows = Windows())
    windows->CreateWindow(BundlePath::gashapon_ui, MainWinFile::GashponRewardShow, "WinGashaponRewardShow")
        ->SetShowCoverBack(true)
        .SetParam(std::any(std::vector<Pb::Gashap_Result>(response->result().begin(), response->result().end())))
        .Open();
  IsWaitting = false;
}

void WinGashapon::RecOnSelectMysteryPoolResponse(std::shared_ptr<const Pb::SelectMysteryPool_Resp>) {
  // The slots must carry the new pool ids before the next line looks for the chosen pool among
  // them. This step may also fall back to the ordinary pool, and the search then selects the new
  // one if it is shown.
  UpdateGashapon_AfterSelect(true);
  OnMysteryGroup_DIY(WinGashaPonPools::_id);
}

// The new state may add or remove pools, so the slots are rebuilt, and a changed number of them
// returns the selection to the ordinary pool.
void WinGashapon::RecOnGetMysteryInfo() { UpdateGashapon(true, true); }
