#pragma once
// The player's family as the client knows it: identity, badge, notice and
// level, the player's position and contribution, the applications and the
// member list, and the family boss's kind and stage.

#include <cstdint>
#include <string>
#include <vector>

#include "protocol/family/family_records.pb.h"

namespace Model {

class FamilyTab {
 public:
  enum class GuildMemberType : int32_t { GT_None = 0, GT_ZZ = 1, GT_FZZ = 2, GT_DZ = 3, GT_JY = 4, GT_PT = 5 };
  enum class Challe_Status_Type : int32_t { 未开启 = 1, 可召唤 = 2, 挑战 = 3, 已结束 = 4 };

  static constexpr int64_t _hourToSecond = 3600;
  static constexpr int64_t _dayToSecond = 86400;
  static constexpr int64_t _monthToSecond = 2592000;

  // The family part of the enter-game record; none empties the lists.
  void FromPB(const Pb::Family_Tab* record);
  // The enter-game record's family part as it still arrives, encoded; its
  // fill step comes with the family controller.
  void FromPB(const std::string& /*familyTab*/) {}
  void SetData(int64_t id, std::string name, int32_t badge, std::string notice, int32_t level, int32_t position);
  void ClearFamilyJoinRedPoint();
  static bool IsActivityBattleBossUnLock();
  int32_t GetGuildBOSSLvIndex() const;
  int32_t GetBossMonsterMainID() const;
  static std::string GetGuildMemberName(int32_t position);
  static std::string GetGuildMemberState(bool online, int64_t offlineSeconds, bool offlineOnly);
  bool RPPFamilyTeam() const { return !Applys.empty(); }

  int64_t FamilyID = 0;
  std::string FamilyName;
  int32_t FamilyImage = 0;
  std::string Notice;
  int32_t FamliyLv = 0;
  // The player's own family contribution (currency kind 8).
  int64_t MyselfContribute = 0;
  int32_t BossSpecies = 0;
  int32_t StrongStatus = 0;
  GuildMemberType m_GuildMemberType = GuildMemberType::GT_None;
  std::vector<Pb::Family_Apply_list_Item> Applys;
  std::vector<Pb::Family_Member_list_Item> FamilyMemberList;
  double familyBossCallTogetherCDTime = 0;
  bool HasTakeWelfare = false;
};

}  // namespace Model
