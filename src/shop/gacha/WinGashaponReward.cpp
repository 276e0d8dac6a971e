/*
 * Fills the welfare page once, from Start: node references are looked up first because InitPanel
 * works through them, then the labels are set, one cell is cloned per gacha reward row, and the
 * ranking pass runs last over the complete list. Nothing here runs again later, so the count and
 * the order are those of the moment the page was built.
 */
#include "shop/gacha/WinGashaponReward.h"

#include <string>
#include <utility>

#include "engine/assets/Instantiate.h"
#include "engine/core/SceneObject.h"
#include "items/WinRewardItem.h"
#include "model/Gashapon.h"
#include "model/User.h"
#include "model/Welfare.h"
#include "shop/gacha/GachaParts.h"
#include "tables/ActivityTables.h"
#include "tables/RewardTables.h"

using namespace gachaparts;

namespace {

constexpr int32_t kConstantRow = 1;

}  // namespace

void WinGashaponReward::Register() { RegisterOnce<WinGashaponReward>(kClassName); }

void WinGashaponReward::Start() {
  MainWin::Start();
  engine::SceneObject* root = gameObject();
  Target = NodeRef(root, "bg/Image/Target");
  TargetAward = NodeRef(root, "bg/Image/TargetAward");
  TargetCount = NodeRef(root, "bg/Image/TargetAward/Target/TargetCount");
  awardContent = NodeRef(root, "bg/Award/AwardList/ViewPort/Content");
  awardTemplate = NodeRef(awardContent.get(), "AwardItem");
  InitPanel();
}

void WinGashaponReward::InitPanel() {
  const auto& me = Model::User::Me;
  // Missing user or welfare data reads as 0 draws; the reward list is still built.
  const int32_t count = me && me->m_WelfareData ? me->m_WelfareData->GashaponCount : 0;
  SetLabel(Target.get(), std::to_string(count));
  if (const auto* row = Config::ActivityConstant::ActivityConstantDic.Find(kConstantRow); row && *row) {
    const auto& keywords = (*row)->gashapon_keywords;
    // The sizes are tested one by one, so a row with a single keyword sets TargetCount and leaves
    // TargetAward's own text alone.
    if (keywords.size() > 0) SetLabel(TargetCount.get(), TextOf(keywords[0]));
    if (keywords.size() > 1) SetLabel(TargetAward.get(), TextOf(keywords[1]));
  }
  for (const auto& [id, row] : Config::ActivityReward::ActivityRewardDic)
    if (row && row->activity_type == Config::ActivityReward::Gashapon) CreatAwardItem(row);
  RankItem();
}

void WinGashaponReward::CreatAwardItem(std::shared_ptr<const Config::ActivityReward> row) {
  engine::SceneObject* templ = awardTemplate.get();
  engine::SceneObject* content = awardContent.get();
  if (!templ || !content) return;
  engine::SceneObject* cell = engine::Instantiate(templ, content);
  // The id must be read before Init below, which is handed the row by move and leaves this pointer
  // empty.
  cell->SetName("AwardItem_" + std::to_string(row->activity_id));
  auto* item = cell->AddComponent<WinRewardItem>();
  item->Init(std::move(row), Config::ActivityReward::Gashapon);
  cell->SetActive(true);
  AwardItems.emplace_back(cell);
}

// Walking in creation order and sending each taken cell to the end keeps both groups in table
// order: A, B (taken), C, D (taken) becomes A, C, B, D. Only the sibling order changes, AwardItems
// does not.
void WinGashaponReward::RankItem() {
  for (const auto& ref : AwardItems) {
    engine::SceneObject* cell = ref.get();
    auto* item = cell ? cell->GetComponent<WinRewardItem>() : nullptr;
    if (item && item->activityReward && item->IsGashaponHaveGot()) cell->SetAsLastSibling();
  }
}
