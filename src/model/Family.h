#pragma once
// The player's family as the client knows it: identity, badge, notice and
// level, the player's position and contribution, the applications and the
// member list, the family boss's kind and stage, the help and boss pages
// last received, and the family red points.
//
// Red points: the family controller broadcasts the recompute events (boss
// feeding, boss challenge, own help slots, others' help requests, today's
// welfare) when their pages arrive; the model recomputes the player's state
// in Model::User::Me's m_RPPData and broadcasts the red-point event of
// whatever changed. Every FromPB registers the recompute handlers anew
// (a reconnect's second FromPB makes every recompute run twice); they stay
// until StopListening (the player record's withdrawal).
//
// The family controller's boss and help requests and its battle cities are
// reached through the hooks below, which the controller's registration
// installs (the model lies below the controller); unset, nothing is
// requested and no city counts as held.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "net/MessengerListener.h"
#include "protocol/family/family_records.pb.h"

namespace Model {

// The family battle's state changed (it opened or closed, or the player's
// own record of it came): the map, the HUD and the battle panel redraw.
// Both the activity schedule and the player's record broadcast it.
inline constexpr EventKey<> kGuildBattleStateEvent{"家族战状态更新"};

class FamilyTab {
 public:
  enum class GuildMemberType : int32_t { GT_None = 0, GT_ZZ = 1, GT_FZZ = 2, GT_DZ = 3, GT_JY = 4, GT_PT = 5 };
  enum class Challe_Status_Type : int32_t { 未开启 = 1, 可召唤 = 2, 挑战 = 3, 已结束 = 4 };

  static constexpr int64_t _hourToSecond = 3600;
  static constexpr int64_t _dayToSecond = 86400;
  static constexpr int64_t _monthToSecond = 2592000;

  // The family controller's boss and help requests and its family-battle
  // cities. Installed by NDCFamily::Register.
  struct Hooks {
    // The boss page request (2030201).
    static std::function<void()> sendFamilyBossReq;
    // The help page request (2030302).
    static std::function<void()> sendFamilyHelpRequest;
    // Whether any city of the family-battle map has an occupying family.
    static std::function<bool()> familyBattleCityHeld;
    static void Reset();
  };

  FamilyTab() = default;
  FamilyTab(const FamilyTab&) = delete;
  FamilyTab& operator=(const FamilyTab&) = delete;
  ~FamilyTab() { StopListening(); }

  // The family part of the enter-game record; none empties the lists.
  void FromPB(const Pb::Family_Tab* record);
  void SetData(int64_t id, std::string name, int32_t badge, std::string notice, int32_t level, int32_t position);
  void ClearFamilyJoinRedPoint();
  void GetFamilyOtherData() const;
  // Takes the recompute handlers off the bus.
  void StopListening();
  bool IsListening() const { return listening_; }

  // --- Red points ---
  void GetActivityBattleBoss_WY();
  bool IsActivityBattleBoss_WY() const;
  void GetActivityBattleBoss_TZ();
  bool IsActivityBattleBoss_TZ() const;
  void GetWelfareHelpMySelf();
  void GetWelfareHelpOther();
  void GetFamilyTodayReceive();
  static bool IsFamilyTerritory();
  bool RPPFamilyRedPoint() const;
  bool RPPFamilyActivity() const;
  bool RPPFamilyWelfare() const;
  bool RPPActivityBattleBoss_WY() const;
  bool RPPActivityBattleBoss_TZ() const;
  bool RPPFamilyTodayReceive() const;
  bool RPPWelfareHelpMySelf() const;
  bool RPPWelfareHelp_SQ_MySelf(int32_t slot) const;
  bool RPPWelfareHelp_JL_MySelf(int32_t slot) const;
  bool RPPWelfareHelpOther() const;
  bool RPPWelfareHelp_BZ_Other(int64_t helpId) const;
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
  std::optional<Pb::Family_Help_Page_Response> family_Help_Page_Response;
  std::optional<Pb::Family_Boss_Response> family_Boss_Response;
  double familyBossCallTogetherCDTime = 0;
  bool HasTakeWelfare = false;

 private:
  // Whether the player is in the boss's challenge window (open < now < close).
  bool InBossChallengeWindow() const;

  MessengerListener listener_;
  bool listening_ = false;
};

}  // namespace Model
