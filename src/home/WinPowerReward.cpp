#include "home/WinPowerReward.h"

#include "engine/core/SceneObject.h"
#include "home/HomeParts.h"
#include "model/User.h"
#include "model/Welfare.h"
#include "tables/ActivityTables.h"
#include "ui/localization/Localization.h"

namespace {

constexpr const char* kTargetText = "-1005871";
constexpr int32_t kPowerConstantRow = 1;

}  // namespace

bool WinPowerReward::IsPowerHaveGot(const Config::ActivityReward& row) {
  const auto& me = Model::User::Me;
  if (!me || !me->m_WelfareData) return false;
  const auto& taken = me->m_WelfareData->SuperAbilityData;
  const auto it = taken.find(row.activity_id);
  return it != taken.end() && it->second;
}

void WinPowerReward::Start() {
  MainWin::Start();
  engine::SceneObject* root = gameObject();
  PowerTarget = homeparts::NodeRef(root, "bg/Image/PowerAward/Value");
  awardBg = homeparts::NodeRef(root, "bg/Award");
  awardContent = homeparts::NodeRef(awardBg.get(), "AwardList/ViewPort/Content");
  awardTemplate = homeparts::NodeRef(awardContent.get(), "AwardItem");
  InitPanel();
}

void WinPowerReward::InitPanel() {
  if (const auto* row = Config::ActivityConstant::ActivityConstantDic.Find(kPowerConstantRow); row && *row) {
    const auto& keywords = (*row)->powerup_keywords;
    const std::string first = keywords.size() > 0 ? homeparts::TextOfId(keywords[0]) : std::string();
    const std::string second = keywords.size() > 1 ? homeparts::TextOfId(keywords[1]) : std::string();
    homeparts::SetText(PowerTarget.get(), Localization::StrFormat(kTargetText, first, second));
  }
  for (const auto& [id, row] : Config::ActivityReward::ActivityRewardDic)
    if (row && row->activity_type == Config::ActivityReward::Power) CreatAwardItem(*row);
  RankItem();
}

void WinPowerReward::CreatAwardItem(const Config::ActivityReward& row) {
  engine::SceneObject* templ = awardTemplate.get();
  engine::SceneObject* content = awardContent.get();
  if (!templ || !content) return;
  engine::SceneObject* cell = engine::Instantiate(templ, content);
  cell->SetName("AwardItem_" + std::to_string(row.activity_id));
  homeparts::SetText(homeparts::Child(cell, "Name"), homeparts::TextOfId(row.activity_string));
  homeparts::SetActive(homeparts::Child(cell, "Got"), IsPowerHaveGot(row));
  cell->SetActive(true);
  AwardItems.emplace_back(cell);
}

void WinPowerReward::RankItem() {
  for (const auto& ref : AwardItems) {
    engine::SceneObject* cell = ref.get();
    if (!cell) continue;
    engine::SceneObject* got = homeparts::Child(cell, "Got");
    if (got && got->activeSelf()) cell->SetAsLastSibling();
  }
}
