#include "battle/boss/WinBossBattleOver.h"

#include "protocol/boss/boss.pb.h"
#include "protocol/roadhall/road_hall.pb.h"
#include "qz/Logger.h"

void WinWroldBossBattleOver::OnInit(std::any param) {
  const Param* p = std::any_cast<Param>(&param);
  if (!p || !p->second) return;
  from = p->first;
  const auto& result = *p->second;
  cells.clear();
  for (const auto& entry : result.items()) {
    cells.push_back({entry.key(), entry.value()});
    Qz::Logger::LogFormat("#世界Boss# 奖励道具id：{0}，奖励数量：{1}", entry.key(), entry.value());
  }
  if (result.exp() > 0) {
    cells.push_back({kRoleExpItem, result.exp()});
    Qz::Logger::LogFormat("#世界Boss# 角色经验奖励：{0}", result.exp());
  }
  if (result.petexp() > 0) {
    cells.push_back({kPetExpItem, result.petexp()});
    Qz::Logger::LogFormat("#世界Boss# 宠物经验奖励：{0}", result.petexp());
  }
  showsFailure = from == kClubBossHud && !result.iswin();
}

void WinPersonalChallengeBossBattleOver::OnInit(std::any param) {
  if (auto* p = std::any_cast<std::shared_ptr<Pb::RoadHall_SingleBattleFinished_Notify>>(&param)) notice = *p;
  cells.clear();
  if (!notice) return;
  for (const auto& entry : notice->bonuse()) cells.push_back({entry.key(), entry.value()});
  showsFailure = !notice->iswin();
}
