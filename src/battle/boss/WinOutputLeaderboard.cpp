#include "battle/boss/WinOutputLeaderboard.h"

#include <string_view>
#include <tuple>

#include "model/User.h"
#include "protocol/boss/boss.pb.h"
#include "protocol/map/map_boss.pb.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowManager.h"

namespace {

auto ReadPlayer = [](const Pb::BossUserDamageRecord& r) {
  return std::tuple<int64_t, std::string_view, std::string_view, double>(r.userid(), r.username(), r.familyname(),
                                                                          r.dmg());
};
// A family row shows the family's name as name and as family name.
auto ReadFamily = [](const Pb::BossFamilyDamageRecord& r) {
  return std::tuple<int64_t, std::string_view, std::string_view, double>(r.familyid(), r.familyname(),
                                                                          r.familyname(), r.dmg());
};

const std::string& OwnNick() {
  static const std::string none;
  return Model::User::Me ? Model::User::Me->Nick : none;
}

}  // namespace

void OwnRankStrip::Show(int32_t zeroBasedRank, int64_t dmg) {
  shown = true;
  notRanked = false;
  rank = zeroBasedRank;
  name.assign(OwnNick());
  damage = dmg;
}

void OwnRankStrip::ShowNotRanked() {
  shown = true;
  notRanked = true;
  name.assign(Localization::GetString(WinOutputLeaderboard::kNotRankedText).value_or(""));
}

// --- WinOutputLeaderboard ---

WinOutputLeaderboard* WinOutputLeaderboard::Open() {
  auto windows = WindowManager::Instance();
  return windows ? windows->GetWindow<WinOutputLeaderboard>() : nullptr;
}

void WinOutputLeaderboard::OnInit(std::any param) {
  if (auto* ranking = std::any_cast<std::shared_ptr<Pb::WorldBoss_GetBossRankInfo_Response>>(&param))
    _playerRankData = *ranking;
}

void WinOutputLeaderboard::Start() {
  MainWin::Start();
  SwitchPanel(ButtonType::BT_PersonOutputLeaderboard_OFF);
  if (!_playerRankData) return;
  // Another boss's ranking, shown on its own.
  const auto& ranking = *_playerRankData;
  if (ranking.rank() < 0) {
    myRank.ShowNotRanked();
  } else if (ranking.rank() >= 1 && Model::User::Me) {
    for (const auto& entry : ranking.rankdatas())
      if (entry.userid() == Model::User::Me->ID) myRank.Show(ranking.rank() - 1, static_cast<int64_t>(entry.dmg()));
  }
  personRows.Rebuild(ranking.rankdatas(), ReadPlayer);
}

void WinOutputLeaderboard::InitOutputRankData(const Pb::Map_CommonBossMapInfo_Notify& notice) {
  if (notice.dmgrank().empty() && notice.familyrank().empty()) return;
  if (notice.selfrank() < 0)
    myRank.ShowNotRanked();
  else
    myRank.Show(notice.selfrank(), notice.selfdmg());
  personRows.Rebuild(notice.dmgrank(), ReadPlayer);
  familyRows.Rebuild(notice.familyrank(), ReadFamily);
}

void WinOutputLeaderboard::RefreshOutputRank(const Pb::Map_CommonBossMapDmgChanged_Notify& notice) {
  if (notice.dmgrank().empty()) return;
  if (notice.selfrank() >= 0) myRank.Show(notice.selfrank(), notice.selfdmg());
  personRows.Refresh(notice.dmgrank(), ReadPlayer);
}

void WinOutputLeaderboard::RefreshOutputRank(const Pb::Map_CommonBossMapFamilyDmgChanged_Notify& notice) {
  if (notice.dmgrank().empty()) return;
  familyRows.Refresh(notice.dmgrank(), ReadFamily);
}

void WinOutputLeaderboard::ShowFamilyOutputLeaderboardBtn(bool tab, bool rowTemplate) {
  familyTabShown = tab;
  rowTemplateShown = rowTemplate;
}

// --- WinOutputLeaderboard_Club ---

WinOutputLeaderboard_Club* WinOutputLeaderboard_Club::Open() {
  auto windows = WindowManager::Instance();
  return windows ? windows->GetWindow<WinOutputLeaderboard_Club>() : nullptr;
}

void WinOutputLeaderboard_Club::ShowOwn(int32_t selfRank, int64_t selfDmg, bool listEmpty) {
  if (listEmpty) {
    rankText = Localization::StrFormat(kEmptyText);
    damageText.clear();
  } else if (selfRank < 0) {
    rankText = Localization::StrFormat(kNoPlaceText);
    damageText.clear();
  } else {
    rankText = Localization::StrFormat(kPlaceText, selfRank + 1);
    damageText = Localization::StrFormat(kDamageText, selfDmg);
  }
}

void WinOutputLeaderboard_Club::InitOutputRankData(const Pb::Map_CommonBossMapInfo_Notify& notice) {
  ShowOwn(notice.selfrank(), notice.selfdmg(), notice.dmgrank().empty());
  rows.Rebuild(notice.dmgrank(), ReadPlayer);
}

void WinOutputLeaderboard_Club::RefreshOutputRank(const Pb::Map_CommonBossMapDmgChanged_Notify& notice) {
  if (notice.dmgrank().empty()) return;
  if (notice.selfrank() >= 0) ShowOwn(notice.selfrank(), notice.selfdmg(), false);
  rows.Refresh(notice.dmgrank(), ReadPlayer);
}
