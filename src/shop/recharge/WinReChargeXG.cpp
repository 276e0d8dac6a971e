/*
 * Fills the daily gift page and keeps its buttons current. Start copies the pack rows, finds the
 * nodes and has a cell cloned per row. Filling a cell leaves closures in two lists: one redraws
 * the buttons, the other settles the layout of short reward lists. The day-check notice runs the
 * first list, and a routine runs the second over the next frames. Both lists belong to the cells
 * now shown, so a rebuild empties them before filling them again.
 */
#include "protocol/pet/NDCPet.h"
#include "shop/recharge/WinReChargeXG.h"

#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "items/RewardManager.h"
#include "model/ReRecharge.h"
#include "protocol/activity/NDCRechargesRecord.h"
#include "protocol/activity/recharge.pb.h"
#include "protocol/ExtendPB.h"
#include "shop/recharge/RechargeParts.h"
#include "ui/localization/Localization.h"

namespace {

using rechargeparts::Child;
using rechargeparts::NodeRef;
using rechargeparts::SetLabel;
using rechargeparts::Show;

void GiftSprite(WinBase* owner, engine::SceneObject* node, const std::string& bundle, const std::string& name) {
  if (auto* image = node ? node->GetComponent<engine::Image>() : nullptr)
    owner->ChangeSpriteAsync(bundle, name, image, true, false);
}

}  // namespace

void WinReChargeXG::Register() { rechargeparts::RegisterOnce<WinReChargeXG>(kClassName); }

void WinReChargeXG::Awake() {
  WinPlug::Awake();
  Receive(NDCRechargesRecord::kLimitReceiveView, &WinReChargeXG::RevLimitReceive);
}

void WinReChargeXG::Start() {
  WinPlug::Start();
  modelRechargesRecord = engine::Ref<NDCRechargesRecord>(NDCRechargesRecord::Instance());
  if (const auto* rows = Config::GameRecharge::GetGameRechargeList(Config::GameRecharge::每日限购)) recharges = *rows;
  engine::SceneObject* root = gameObject();
  // Index 0 is the button that can be tapped to receive; index 1 takes its place while there is
  // nothing to receive.
  recharge_xg_lq_btns[0] = NodeRef(root, "bg/btn/btn0");
  recharge_xg_lq_btns[1] = NodeRef(root, "bg/btn/btn1");
  recharge_xg_item_clone_list = NodeRef(root, "bg/scroll/list");
  recharge_xg_item_clone = NodeRef(recharge_xg_item_clone_list.get(), "item");
  Show(recharge_xg_item_clone.get(), false);
  // InitXGData returns at once while this flag is false, so it has to be set before the call, and
  // after the list and template nodes are found.
  IsInit = true;
  InitXGData();
  rechargeparts::OnTap(this, recharge_xg_lq_btns[0].get(), [] {
    if (NDCRechargesRecord* recharge = NDCRechargesRecord::Instance()) recharge->SendLimitReceive();
  }, UIPointerEventTrigger::UIType::Other, rechargeparts::EarlierTaps::Replace);
  // The page becomes a view only here, once the buttons that RevLimitReceive redraws have been
  // found.
  if (NDCRechargesRecord* recharge = modelRechargesRecord.get())
    recharge->AddView(NDCRechargesRecord::kLimitReceiveView, root);
  listener.AddListener(NDCPet::kTestExceedBeforeSaveDay,
                         MessengerListener::Callback<>(this, &WinReChargeXG::TestExceedBeforeSaveDay));
}

void WinReChargeXG::OnDestroy() {
  // The shake loops without end on a node of this page, so it is stopped before the page is torn
  // down.
  StopShake();
  listener.RemoveAllListener();
  if (NDCRechargesRecord* recharge = modelRechargesRecord.get()) recharge->RemoveView(gameObject());
  WinPlug::OnDestroy();
}

void WinReChargeXG::InitXGData() {
  if (!IsInit) return;
  RefreshXGItemEvent.clear();
  RefreshXGItemBtnEvent.clear();
  if (engine::SceneObject* list = recharge_xg_item_clone_list.get(); list && recharge_xg_item_clone) {
    InitListData(list, recharge_xg_item_clone.get(), static_cast<int>(recharges.size()), 1);
    // Cells are read from child i + 1, past the template: three rows fill children 1 to 3.
    for (size_t i = 0; i < recharges.size(); ++i)
      if (engine::SceneObject* cell = list->GetChild(static_cast<int>(i) + 1)) {
        cell->SetActive(true);
        InitXGItemData(recharges[i], cell);
      }
  }
  // Pushed after the cells' own refreshes, so a notice redraws the packs first and the receive
  // button last.
  RefreshXGItemBtnEvent.push_back([this] { SetXGRewardBtns(); });
  SetXGRewardBtns();
  // A rebuild may come while the previous routine is still waiting for a frame; left running, it
  // would switch the new lists on and off out of step with the new routine.
  relayout_.Stop();
  relayout_ = StartRoutine(RefreshXGItem());
}

void WinReChargeXG::InitXGItemData(const Config::Ptr<Config::GameRecharge>& row, engine::SceneObject* cell) {
  if (!row || !cell) return;
  const std::string lang = Localization::GetLangBundle();
  SetLabel(Child(cell, "name"), row->Name);
  GiftSprite(this, Child(cell, "icon"), lang, "cz_xg_info1");
  GiftSprite(this, Child(cell, "icon1"), lang, "cz_xg_info0");
  const Config::Array<Config::Array<int32_t>>* shows[] = {&row->show_1, &row->show_2};
  const char* lists[] = {"scroll0/list", "scroll1/list"};
  for (size_t k = 0; k < 2; ++k) {
    engine::SceneObject* list = Child(cell, lists[k]);
    if (!list) continue;
    const auto entries = rechargeparts::Rewards(*shows[k], 4);
    rechargeparts::FillRewardCells(this, list, Child(list, "item"), entries);
    // Lists of four or more entries keep their automatic layout. For three or fewer, the fitter
    // and the group are switched off here, and the event below brings back the group alone, so the
    // fitter cannot overwrite the fixed width.
    if (entries.size() > 3) continue;
    auto* layout = list->GetComponent<engine::HorizontalLayoutGroup>();
    if (auto* fitter = list->GetComponent<engine::ContentSizeFitter>()) fitter->SetEnabled(false);
    if (layout) layout->SetEnabled(false);
    const engine::Ref<engine::SceneObject> listRef(list);
    // Runs frames after the cell was filled, when the list may be gone, hence the reference that
    // is checked again on each run. The width is set whether `on` is true or false; only the
    // group's enabling follows it.
    RefreshXGItemEvent.push_back([listRef](bool on) {
      engine::SceneObject* live = listRef.get();
      if (!live) return;
      if (auto* group = live->GetComponent<engine::HorizontalLayoutGroup>()) {
        group->SetChildAlignment(engine::TextAnchor::MiddleCenter);
        group->SetEnabled(on);
      }
      if (auto* rect = live->GetComponent<engine::RectTransform>())
        rect->SetSizeDelta({kShortListWidth, rect->sizeDelta().y});
    });
  }
  // Index 1 is the item whose icon is drawn and index 2 the number put into the text; a shorter
  // array leaves the cell's label and icon as they were.
  if (row->gift.size() > 2) {
    SetLabel(Child(cell, "num0"), Localization::StrFormat("-1000069", row->gift[2]));
    rechargeparts::ItemIcon(this, Child(cell, "num0/icon"), row->gift[1]);
  }
  if (row->show_3.size() > 2) {
    SetLabel(Child(cell, "num1"), Localization::StrFormat("-1000070", row->show_3[2]));
    rechargeparts::ItemIcon(this, Child(cell, "num1/icon"), row->show_3[1]);
  }
  engine::SceneObject* buy = Child(cell, "btn/btn0");
  GiftSprite(this, buy, lang, "cz_xg_buy");
  const engine::Ref<engine::SceneObject> buyRef(buy), boughtRef(Child(cell, "btn/btn1"));
  const int32_t id = row->recharge_id;
  // Shows exactly one of the two buttons. Without a record the pack counts as open to buy, whereas
  // SetXGRewardBtns treats a missing record as nothing to receive.
  auto refresh = [buyRef, boughtRef, id] {
    const Model::ReRecharge* record = rechargeparts::Record();
    const bool open = !record || record->GetRechargeXGResult(id);
    Show(buyRef.get(), open);
    Show(boughtRef.get(), !open);
  };
  RefreshXGItemBtnEvent.push_back(refresh);
  refresh();
  // The tap keeps its own shared pointer, so the row stays alive even if `recharges` is replaced.
  const Config::Ptr<Config::GameRecharge> pack = row;
  rechargeparts::OnTap(this, buy, [pack] {
    if (NDCRechargesRecord* recharge = NDCRechargesRecord::Instance()) recharge->PlayReChargeOrder(*pack);
  }, UIPointerEventTrigger::UIType::Other, rechargeparts::EarlierTaps::Replace);
}

void WinReChargeXG::SetXGRewardBtns() {
  const Model::ReRecharge* record = rechargeparts::Record();
  const bool open = record && record->IsReceiveXGReward();
  engine::SceneObject* receive = recharge_xg_lq_btns[0].get();
  Show(receive, open);
  Show(recharge_xg_lq_btns[1].get(), !open);
  if (!open) return StopShake();
  // This method runs again on each notice, so a shake is started only when none is active;
  // otherwise tweens would pile up on the same node.
  if (receive && !shake_.IsActive())
    shake_ = engine::DOShakePosition(receive, 3, engine::Vector3{15, 0, 0}, 10, 90, false, true)
                 .SetLoops(-1, engine::LoopType::Restart);
}

// Can be called with no shake running; the handle is cleared either way, so the next
// SetXGRewardBtns may start a new one.
void WinReChargeXG::StopShake() {
  if (shake_.IsActive()) shake_.Kill();
  shake_ = {};
}

void WinReChargeXG::TestExceedBeforeSaveDay() {
  // A copy: a refresh may rebuild the list.
  const auto refreshes = RefreshXGItemBtnEvent;
  for (const auto& refresh : refreshes) refresh();
}

// The buttons are redrawn even when the answer is empty; only the display of received items needs
// its contents.
void WinReChargeXG::RevLimitReceive(std::shared_ptr<Pb::LimitReceive_Resp> answer) {
  SetXGRewardBtns();
  if (!answer) return;
  if (RewardManager* rewards = RewardManager::Instance()) rewards->SetReward(ExtendPB::ToOrderedPairs(answer->items()));
}

void WinReChargeXG::Relayout(bool on) {
  const auto events = RefreshXGItemEvent;
  for (const auto& event : events) event(on);
}

// Waits two frames, then switches the groups on, off and on again, a frame apart, so that they lay
// their children out afresh. The last step leaves them enabled and centred.
engine::Routine WinReChargeXG::RefreshXGItem() {
  co_await engine::Yield;
  co_await engine::Yield;
  Relayout(true);
  co_await engine::Yield;
  Relayout(false);
  co_await engine::Yield;
  Relayout(true);
}
