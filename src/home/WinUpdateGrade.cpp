/*
 * Fills the level-rewards page once, at Start: it finds its nodes, writes the two header labels
 * from the constant table, then clones the template cell for each level reward. Each clone gets a
 * WinRewardItem, which is initialised from its row and then asked whether the reward was taken.
 * Those answers decide the final order on screen.
 */
#include "home/WinUpdateGrade.h"

#include "items/WinRewardItem.h"

#include "engine/core/SceneObject.h"
#include "home/HomeParts.h"
#include "model/User.h"
#include "model/Welfare.h"
#include "tables/ActivityTables.h"
#include "tables/RewardTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"

namespace {

using homeparts::TextOfId;

constexpr const char* kHeaderText = "-300220";
constexpr int32_t kConstantRow = 1;

}  // namespace

void WinUpdateGrade::Start() {
  MainWin::Start();
  engine::SceneObject* root = gameObject();
  gradeTarget = engine::Ref<engine::SceneObject>(templateparts::Child(root, "bg/Image/GradeAward"));
  gradeAward = engine::Ref<engine::SceneObject>(templateparts::Child(root, "bg/Image/GradeAward/Text"));
  awardBg = engine::Ref<engine::SceneObject>(templateparts::Child(root, "bg/Award"));
  awardContent = engine::Ref<engine::SceneObject>(templateparts::Child(awardBg.get(), "AwardList/ViewPort/Content"));
  awardTemplate = engine::Ref<engine::SceneObject>(templateparts::Child(awardContent.get(), "AwardItem"));
  if (const auto* row = Config::ActivityConstant::ActivityConstantDic.Find(kConstantRow); row && *row) {
    const auto& keywords = (*row)->levelup_keywords;
    if (!keywords.empty())
      templateparts::SetLabel(gradeTarget.get(), Localization::StrFormat(kHeaderText, TextOfId(keywords[0])));
    // Checked apart from the first keyword, so a row with a single keyword still fills the first
    // label and leaves this one as it was.
    if (keywords.size() > 1) templateparts::SetLabel(gradeAward.get(), TextOfId(keywords[1]));
  }
  engine::SceneObject* templ = awardTemplate.get();
  engine::SceneObject* content = awardContent.get();
  if (!templ || !content) return;
  // Runs parallel to AwardItems: entry i belongs to cell i, so both must be pushed in the same
  // pass.
  std::vector<bool> taken;
  for (const auto& [id, row] : Config::ActivityReward::ActivityRewardDic) {
    if (!row || row->activity_type != Config::ActivityReward::UpdateGrade) continue;
    engine::SceneObject* cell = engine::Instantiate(templ, content);
    cell->SetName("AwardItem_" + std::to_string(row->activity_id));
    auto* item = cell->AddComponent<WinRewardItem>();
    item->Init(row, Config::ActivityReward::UpdateGrade);
    cell->SetActive(true);
    AwardItems.emplace_back(cell);
    taken.push_back(item->IsGradeHaveGot());
  }
  // Going forward keeps the taken cells in table order. With taken = {true, false, true}, cells 0,
  // 1, 2 end up as 1, 0, 2 on screen, while AwardItems keeps 0, 1, 2.
  for (size_t i = 0; i < AwardItems.size(); ++i)
    if (taken[i])
      if (engine::SceneObject* cell = AwardItems[i].get()) cell->SetAsLastSibling();
}
