/*
 * Fills a reward page from the activity tables and then sorts it by what the player has taken.
 * Start finds the nodes and calls InitPanel, which writes the target line, creates one cell per
 * reward row and calls RankItem last, since that needs every cell in AwardItems.
 */
#include "home/WinPowerReward.h"

#include <memory>
#include <utility>

#include "items/WinRewardItem.h"

#include "engine/core/SceneObject.h"
#include "model/User.h"
#include "model/Welfare.h"
#include "tables/ActivityTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"

namespace {

constexpr const char* kTargetText = "-1005871";
constexpr int32_t kPowerConstantRow = 1;

}  // namespace

void WinPowerReward::Start() {
  MainWin::Start();
  engine::SceneObject* root = gameObject();
  PowerTarget = templateparts::NodeRef(root, "bg/Image/PowerAward/Value");
  awardBg = templateparts::NodeRef(root, "bg/Award");
  awardContent = templateparts::NodeRef(awardBg.get(), "AwardList/ViewPort/Content");
  awardTemplate = templateparts::NodeRef(awardContent.get(), "AwardItem");
  InitPanel();
}

void WinPowerReward::InitPanel() {
  if (const auto* row = Config::ActivityConstant::ActivityConstantDic.Find(kPowerConstantRow); row && *row) {
    // A missing keyword becomes an empty string, so a short list still gives a line.
    const auto& keywords = (*row)->powerup_keywords;
    // As the table holds them: the second was replaced by its text at load.
    const std::string first = keywords.size() > 0 ? keywords[0] : std::string();
    const std::string second = keywords.size() > 1 ? keywords[1] : std::string();
    templateparts::SetLabel(PowerTarget.get(), Localization::StrFormat(kTargetText, first, second));
  }
  for (const auto& [id, row] : Config::ActivityReward::ActivityRewardDic)
    if (row && row->activity_type == Config::ActivityReward::Power) CreatAwardItem(row);
  RankItem();
}

void WinPowerReward::CreatAwardItem(std::shared_ptr<const Config::ActivityReward> row) {
  engine::SceneObject* templ = awardTemplate.get();
  engine::SceneObject* content = awardContent.get();
  if (!templ || !content) return;
  engine::SceneObject* cell = engine::Instantiate(templ, content);
  // Reads the row before the std::move below empties the pointer.
  cell->SetName("AwardItem_" + std::to_string(row->activity_id));
  auto* item = cell->AddComponent<WinRewardItem>();
  item->Init(std::move(row), Config::ActivityReward::Power);
  // Shown only after Init has set the item up.
  cell->SetActive(true);
  AwardItems.emplace_back(cell);
}

// Walks AwardItems, not the child list it reorders, so both groups keep their order: of A, B, C, D
// with B and D taken, it leaves A, C, B, D.
void WinPowerReward::RankItem() {
  for (const auto& ref : AwardItems) {
    engine::SceneObject* cell = ref.get();
    auto* item = cell ? cell->GetComponent<WinRewardItem>() : nullptr;
    if (item && item->IsPowerHaveGot()) cell->SetAsLastSibling();
  }
}
