#include "home/WinUpdateGrade.h"

#include "engine/core/SceneObject.h"
#include "home/HomeParts.h"
#include "model/User.h"
#include "model/Welfare.h"
#include "tables/ActivityTables.h"
#include "tables/RewardTables.h"
#include "ui/localization/Localization.h"

namespace {

using homeparts::TextOfId;

constexpr const char* kHeaderText = "-300220";
constexpr int32_t kConstantRow = 1;

}  // namespace

bool WinUpdateGrade::IsGradeHaveGot(const Config::ActivityReward& row) {
  const auto& me = Model::User::Me;
  if (!me || !me->m_WelfareData) return false;
  const auto limit = Config::GameLimitItem::GetItem(row.limit);
  if (!limit || limit->limit_condit.empty() || limit->limit_condit[0].size() < 2) return false;
  if (me->Lv() < limit->limit_condit[0][1]) return false;
  const auto& taken = me->m_WelfareData->UpgradeData;
  const auto it = taken.find(row.activity_id);
  return it != taken.end() && it->second;
}

void WinUpdateGrade::Start() {
  MainWin::Start();
  engine::SceneObject* root = gameObject();
  gradeTarget = engine::Ref<engine::SceneObject>(homeparts::Child(root, "bg/Image/GradeAward"));
  gradeAward = engine::Ref<engine::SceneObject>(homeparts::Child(root, "bg/Image/GradeAward/Text"));
  awardBg = engine::Ref<engine::SceneObject>(homeparts::Child(root, "bg/Award"));
  awardContent = engine::Ref<engine::SceneObject>(homeparts::Child(awardBg.get(), "AwardList/ViewPort/Content"));
  awardTemplate = engine::Ref<engine::SceneObject>(homeparts::Child(awardContent.get(), "AwardItem"));
  if (const auto* row = Config::ActivityConstant::ActivityConstantDic.Find(kConstantRow); row && *row) {
    const auto& keywords = (*row)->levelup_keywords;
    if (!keywords.empty())
      homeparts::SetText(gradeTarget.get(), Localization::StrFormat(kHeaderText, TextOfId(keywords[0])));
    if (keywords.size() > 1) homeparts::SetText(gradeAward.get(), TextOfId(keywords[1]));
  }
  engine::SceneObject* templ = awardTemplate.get();
  engine::SceneObject* content = awardContent.get();
  if (!templ || !content) return;
  std::vector<bool> taken;
  for (const auto& [id, row] : Config::ActivityReward::ActivityRewardDic) {
    if (!row || row->activity_type != Config::ActivityReward::UpdateGrade) continue;
    engine::SceneObject* cell = engine::Instantiate(templ, content);
    cell->SetName("AwardItem_" + std::to_string(row->activity_id));
    homeparts::SetText(homeparts::Child(cell, "Name"), TextOfId(row->activity_string));
    const bool got = IsGradeHaveGot(*row);
    homeparts::SetActive(homeparts::Child(cell, "Got"), got);
    cell->SetActive(true);
    AwardItems.emplace_back(cell);
    taken.push_back(got);
  }
  for (size_t i = 0; i < AwardItems.size(); ++i)
    if (taken[i])
      if (engine::SceneObject* cell = AwardItems[i].get()) cell->SetAsLastSibling();
}
