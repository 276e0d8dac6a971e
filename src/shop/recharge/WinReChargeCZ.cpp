/*
 * Builds the goods list once and redraws its cells as often as the centre asks. Start collects the
 * card rows and the sorted offers into recharges, and initCZData then pairs row i with a cell and
 * works out whether it was bought before. initCZItemInfo dresses the cell by its recharge type and
 * sets its tap. Cells are reused between redraws, so whatever is attached to one must be replaced
 * or checked for first.
 */
#include "shop/recharge/WinReChargeCZ.h"

#include <algorithm>
#include <string>

#include "boot/loader/BundleLoader.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneObjectTemplate.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "model/ReRecharge.h"
#include "net/GlobalEvent.h"
#include "protocol/activity/NDCRechargesRecord.h"
#include "qz/Format.h"
#include "shop/recharge/RechargeCards.h"
#include "shop/recharge/RechargeParts.h"
#include "tables/ItemTables.h"
#include "ui/localization/Localization.h"
#include "ui/redpoint/RPPListener.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace {

using rechargeparts::Child;
using rechargeparts::NodeRef;
using rechargeparts::SetLabel;
using rechargeparts::Show;
using Kind = Config::GameRecharge::RechargeType;

// A node that is missing or has no image is skipped, which lets callers pass the result of Child
// directly.
void GoodsSprite(WinBase* owner, engine::SceneObject* node, const std::string& bundle, const std::string& name) {
  if (auto* image = node ? node->GetComponent<engine::Image>() : nullptr)
    owner->ChangeSpriteAsync(bundle, name, image, true, false);
}

}  // namespace

void WinReChargeCZ::Register() { rechargeparts::RegisterOnce<WinReChargeCZ>(kClassName); }

// The order of the list is fixed here: week card, month card, then goods by price. Later redraws
// reuse recharges and do not read the table again.
void WinReChargeCZ::Start() {
  WinPlug::Start();
  modelRechargesRecord = engine::Ref<NDCRechargesRecord>(NDCRechargesRecord::Instance());
  recharge_cz_item_clone_list = NodeRef(gameObject(), "bg/scroll/list");
  recharge_cz_item_clone = NodeRef(recharge_cz_item_clone_list.get(), "item");
  recharges.clear();
  if (auto week = rechargeparts::FirstRow(Kind::周卡)) recharges.push_back(week);
  if (auto month = rechargeparts::FirstRow(Kind::月卡)) recharges.push_back(month);
  if (const auto* goods = Config::GameRecharge::GetGameRechargeList(Kind::充值)) {
    // Sorting works on a copy so the table's own list keeps its order. The sort is stable, so
    // offers at equal prices stay in table order: 30, 6a, 6b becomes 6a, 6b, 30.
    Config::Rows<Config::GameRecharge> sorted(goods->begin(), goods->end());
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
      return rechargeparts::Price(*a) < rechargeparts::Price(*b);
    });
    recharges.insert(recharges.end(), sorted.begin(), sorted.end());
  }
  Show(recharge_cz_item_clone.get(), false);
  // Must come before the call below, which returns at once while IsInit is false.
  IsInit = true;
  initCZData();
}

void WinReChargeCZ::initCZData() {
  // The centre may ask for a redraw before Start has found the list and filled recharges; Start
  // draws the page itself when it is ready.
  if (!IsInit) return;
  engine::SceneObject* list = recharge_cz_item_clone_list.get();
  if (!list || !recharge_cz_item_clone) return;
  InitListData(list, recharge_cz_item_clone.get(), static_cast<int>(recharges.size()), 1);
  const Model::ReRecharge* record = rechargeparts::Record();
  for (size_t i = 0; i < recharges.size(); ++i) {
    // Child 0 is the hidden template, so row 0 is drawn in child 1.
    engine::SceneObject* cell = list->GetChild(static_cast<int>(i) + 1);
    if (!cell || !recharges[i]) continue;
    cell->SetActive(true);
    // Named after its row, as the bag's cells are, so one cell can be told
    // from the others.
    cell->SetName(std::to_string(recharges[i]->recharge_id));
    // Without a record every offer counts as never bought.
    const bool isFirst = !record || !record->GetRechargesRecordItem(recharges[i]->recharge_id);
    initCZItemInfo(recharges[i], cell, isFirst);
  }
}

// For goods, isFirst chooses between the first-recharge mark and the repeat gift. Card rows set it
// to true whatever was passed in, which keeps both the recommended mark and the gift text off
// their cells.
void WinReChargeCZ::initCZItemInfo(const Config::Ptr<Config::GameRecharge>& row, engine::SceneObject* cell,
                                   bool isFirst) {
  const std::string lang = Localization::GetLangBundle();
  GoodsSprite(this, Child(cell, "icon_tj"), lang, "chongzhi_tuijian");
  GoodsSprite(this, Child(cell, "btn_task_red"), lang, "btn_task_red");
  engine::SceneObject* red = Child(cell, "btn_task_red");
  // Shared by both card types, with the record's check passed as a member function pointer. The
  // check is captured by value and the record is fetched on each run, so the listener does not
  // depend on this call's locals.
  auto cardRedPoint = [red](GlobalEvent_Type event, bool (Model::ReRecharge::*check)() const) {
    if (!red) return;
    Show(red, true);
    auto* rp = red->GetComponent<RPP::RPPListener>();
    // A redrawn cell already has its listener, so one is added only the first time.
    if (!rp) rp = red->AddComponent<RPP::RPPListener>();
    rp->SetRedPointObject(red);
    rp->RegRPPEvents({event}, [check] {
      const Model::ReRecharge* record = rechargeparts::Record();
      return record && (record->*check)();
    });
    rp->OnUpdateEvent();
  };
  if (row->recharge_type == Kind::周卡) {
    GoodsSprite(this, Child(cell, "icon"), lang, "zhouka");
    GoodsSprite(this, cell, "recharge", "chongzhi_zidi");
    Show(Child(cell, "icon_sc"), false);
    cardRedPoint(GlobalEvent_Type::充值_周卡_领取奖励, &Model::ReRecharge::RPPCheckWeeklyCardGetState);
    isFirst = true;
  } else if (row->recharge_type == Kind::月卡) {
    GoodsSprite(this, Child(cell, "icon"), lang, "yueka");
    GoodsSprite(this, cell, "recharge", "chongzhi_huangdi");
    Show(Child(cell, "icon_sc"), false);
    cardRedPoint(GlobalEvent_Type::充值_月卡_领取奖励, &Model::ReRecharge::RPPCheckMonthCardGetState);
    isFirst = true;
  } else {
    GoodsSprite(this, Child(cell, "icon"), "recharge", row->icon);
    GoodsSprite(this, cell, "recharge", "chongzhi_landiban");
    Show(Child(cell, "icon_sc"), isFirst);
    // The red node belongs to the card cells; goods have no daily reward to point at.
    Show(red, false);
  }
  // The offer's animated decoration, when the bundle has one. Guard: a cell
  // that holds it already keeps it, so refreshes do not stack copies.
  if (!row->icon.empty() && !Child(cell, row->icon))
    if (auto decoration = BundleLoader::LoadAssetSync<engine::SceneObjectTemplate>("recharge_ui", row->icon))
      if (engine::SceneObject* made = engine::Instantiate(decoration, cell)) {
        // The guard above looks the decoration up by this name, so without the rename each redraw
        // would add another copy.
        made->SetName(row->icon);
        made->SetLocalPosition({0, 0, 0});
        made->SetLocalScale({1, 1, 1});
      }
  // Recommended shows only on a repeat offer, so it does not appear together with the
  // first-recharge mark.
  Show(Child(cell, "icon_tj"), !isFirst && row->Recommend == 1);
  SetLabel(Child(cell, "gold"), Qz::Format("{0} {1}", rechargeparts::Price(*row), rechargeparts::CurrencyName(*row)));
  GoodsSprite(this, Child(cell, "icon_sc"), lang, "chongzhi_shouchong");
  std::string info;
  // The gift needs at least three numbers: gift[1] is the item id and gift[2] the count. With {1,
  // 20, 5} the text gets count 5 and the name of item 20, or an empty name when the item is
  // unknown.
  if (!isFirst && row->gift.size() > 2) {
    const auto prop = Config::PropData::GetItem(row->gift[1]);
    info = Localization::StrFormat("-1000071", row->gift[2], prop ? prop->prop_name() : std::string());
  }
  // Written even when empty, so the text of an earlier draw is cleared once it no longer applies.
  SetLabel(Child(cell, "info"), info);
  SetLabel(Child(cell, "btn/text"), row->Name);
  // The tap runs long after this call, so it keeps its own pointer to the row instead of the
  // caller's reference.
  const Config::Ptr<Config::GameRecharge> bought = row;
  const engine::Ref<WinReChargeCZ> self(this);
  // Each redraw sets the tap again; replacing the earlier one keeps a single tap from placing
  // several orders. Cards open their window and return before the order is placed.
  rechargeparts::OnTap(this, cell, [self, bought] {
    if (bought->recharge_type == Kind::周卡 || bought->recharge_type == Kind::月卡) {
      const bool week = bought->recharge_type == Kind::周卡;
      if (WindowManager* windows = rechargeparts::Windows())
        windows
            ->CreateWindow(BundlePath::recharge_ui, week ? MainWinFile::recharge_newzk : MainWinFile::recharge_newyk,
                           week ? WinReChargeNewZK::kClassName : WinReChargeNewYK::kClassName)
            ->SetShowCoverBack(true)
            .Open();
      return;
    }
    if (NDCRechargesRecord* recharge = NDCRechargesRecord::Instance()) recharge->PlayReChargeOrder(*bought);
  }, UIPointerEventTrigger::UIType::Other, rechargeparts::EarlierTaps::Replace);
}
