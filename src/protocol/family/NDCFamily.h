#pragma once
// NDCFamily: the family controller (NDCType 21). It sends the family's
// membership and management requests on the game connection, handles their
// answers and the server's family notices, keeps the player's family model
// (Model::User::Me->m_FamilyData) and hands each result by name to the
// views registered for it (the family windows and the HUD).
//
// Every handler first tests the header's error code: a refusal is the
// code's tip for 3 s, and the model, the events and the views are left
// alone. Otherwise it decodes the body, updates the model (when a player
// is entered), broadcasts its red-point events and calls the views under
// its own name with the decoded message.
//
// The family's identity changes only through Model::FamilyTab::SetData:
// into a family by the whole-family answers, the founding answer and an
// admission; out of it (the identity zeroed, the member list kept until
// the next full data) by dissolving, quitting or being put out. A position
// answer of 6 (expelled) is stored for the player and removes the row.
//
// The rename (2030168) is sent and its answer is not read: the new name
// reaches the model and the family windows with the whole-family notice.
//
// The activities: the help page (2030302-2030312), the boss page, feeds,
// rankings and summons (2030201-2030210) and the family battle's city
// table, duels and revives (2030401-2030410). A feed answer's kind is 2
// when its feed count equals the stored count (or no page is stored);
// a summons answer while the player's own summons waits is the player's
// own (its cooldown is stored, nobody is invited); each own help request
// appended is announced on the family channel. The duel
// is sent on the map connection; its answer is heard on the game
// connection.
//
// The controller checks no family rules (positions, costs): its callers do.
//
// Threads: main thread only (handlers run from ClientNetManager::Update).

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "net/CommandInfo.h"
#include "net/EventKey.h"
#include "net/NetDataController.h"
#include "protocol/family/family.pb.h"
#include "protocol/family/family_activity.pb.h"
#include "protocol/family/family_battle.pb.h"

namespace Model {
class FamilyTab;
}

class NDCFamily : public NetDataController {
 public:
  using Packet = std::shared_ptr<Net::NetPacket>;

  // The ids the empty family request is sent under.
  enum class FamilyRequestId : uint32_t { FamilyList = 2030000, FamilyAll = 2030100, FamilyQuit = 2030111 };

  // Tip times: the server's codes, and the texts the controller shows.
  static constexpr float kErrorTipSeconds = 3;
  static constexpr float kTextTipSeconds = 2;

  // Feed kinds (Config::FamilyActiyBossFeed keys).
  static constexpr int32_t kNormalFeed = 1;
  static constexpr int32_t kAdvancedFeed = 2;
  // The summons refusal that still carries the cooldown's end.
  static constexpr uint32_t kSummonCoolingDown = 220121;
  // The attachment kind of the family-channel help announcement.
  static constexpr int32_t kHelpAnnounceAttach = -10002;
  // Views called by name without a message.
  static constexpr engine::MessageKey<> kSummonCooldownView{"ReFreshCallTogetherCDTime"};
  // The HUD ("WinHome") keeps the summoner of the player's own summons: the
  // boss window gives it the player's role id before sending a summons, and
  // the summons answer reads it and puts it back to -1 (the reader is handed
  // the id the HUD held).
  static constexpr engine::MessageKey<int64_t> kSetSaveOriginatorId{"SetSaveOriginatorId"};
  static constexpr engine::MessageKey<std::function<void(int64_t)>> kTakeSaveOriginatorId{"TakeSaveOriginatorId"};
  // The views the answers update, each with the answer it carries (named
  // after the handler that sends it).
  static constexpr engine::MessageKey<Pb::Family_List> kRevFamilyList{"RevFamilyList"};
  static constexpr engine::MessageKey<Pb::Family_List_Item_Extend> kRevFamilyListItemExtend{"RevFamilyListItemExtend"};
  static constexpr engine::MessageKey<Pb::Family_Join_Response> kRevFamilyJoinResponse{"RevFamilyJoinResponse"};
  static constexpr engine::MessageKey<Pb::Family_Apply_Deal_Response> kRevFamilyApplyDealResponse{"RevFamilyApplyDealResponse"};
  static constexpr engine::MessageKey<Pb::Family_FamilyList_Change_Notify> kRevFamilyFamilyListChangeNotify{"RevFamilyFamilyListChangeNotify"};
  static constexpr engine::MessageKey<Pb::Family_OptionChangeNotify> kRevFamilyOptionChangeNotify{"RevFamilyOptionChangeNotify"};
  static constexpr engine::MessageKey<Pb::Family_Create_Response> kRevFamilyCreateResponse{"RevFamilyCreateResponse"};
  static constexpr engine::MessageKey<Pb::Family_TakeWelfare_Response> kRevFamilyTakeWelfareResponse{"RevFamilyTakeWelfareResponse"};
  static constexpr engine::MessageKey<Pb::Family_All> kRevFamilyAll{"RevFamilyAll"};
  static constexpr engine::MessageKey<Pb::Family_All> kRevFamilyAllNotify{"RevFamilyAllNotify"};
  static constexpr engine::MessageKey<Pb::Family_Member_Position_Set_Response> kRevFamilyMemberPositionSetResponse{"RevFamilyMemberPositionSetResponse"};
  static constexpr engine::MessageKey<Pb::Family_Notice_Set_Response> kRevFamilyNoticeSetResponse{"RevFamilyNoticeSetResponse"};
  static constexpr engine::MessageKey<Pb::Family_Icon_Set_Response> kRevFamilyIconSetResponse{"RevFamilyIconSetResponse"};
  static constexpr engine::MessageKey<Pb::Family_Level_Up_Response> kRevFamilyLevelUpResponse{"RevFamilyLevelUpResponse"};
  static constexpr engine::MessageKey<Pb::Family_Dissolved_Response> kRevFamilyDissolvedResponse{"RevFamilyDissolvedResponse"};
  static constexpr engine::MessageKey<Pb::Family_Quit_Response> kRevFamilyQuitResponse{"RevFamilyQuitResponse"};
  static constexpr engine::MessageKey<Pb::Family_MemberList_Change_Notify> kRevFamilyMemberListChangeNotify{"RevFamilyMemberListChangeNotify"};
  static constexpr engine::MessageKey<Pb::Family_FMemberApplyList_Change_Notify> kRevFamilyFMemberApplyListChangeNotify{"RevFamilyFMemberApplyListChangeNotify"};
  static constexpr engine::MessageKey<Pb::Family_ApplyItem_Change_Notify> kRevFamilyNewApplyItemChangeNotify{"RevFamilyNewApplyItemChangeNotify"};
  static constexpr engine::MessageKey<Pb::Family_MemberItem_Change_Notify> kRevFamilyMemberItemChangeNotify{"RevFamilyMemberItemChangeNotify"};
  static constexpr engine::MessageKey<Pb::Family_MemberPos_Change_Notify> kRevFamilyMemberPosChangeNotify{"RevFamilyMemberPosChangeNotify"};
  static constexpr engine::MessageKey<Pb::Family_Join_Notify> kRevFamilyJoinNotify{"RevFamilyJoinNotify"};
  static constexpr engine::MessageKey<Pb::Family_Out_Notify> kRevFamilyOutNotify{"RevFamilyOutNotify"};
  static constexpr engine::MessageKey<Pb::Family_Boss_Response> kRevFamilyBossResponse{"RevFamilyBossResponse"};
  static constexpr engine::MessageKey<Pb::FamilyBoss_Feed_Response> kRevFamilyBossFeedResponse{"RevFamilyBossFeedResponse"};
  static constexpr engine::MessageKey<Pb::Family_Boss_GetBossInfos_Response> kRevFamilyBossGetBossInfosResponse{"RevFamilyBossGetBossInfosResponse"};
  static constexpr engine::MessageKey<Pb::Family_Boss_ContributionRank_Response> kRevFamilyBossContributionRank{"RevFamilyBossContributionRank"};
  static constexpr engine::MessageKey<Pb::Family_Boss_HarmRank_Response> kRevFamilyBossHarmRank{"RevFamilyBossHarmRank"};
  static constexpr engine::MessageKey<Pb::Family_Boss_GetAllPage_Notify> kRevFamilyBossPageChangeNotify{"RevFamilyBossPageChangeNotify"};
  static constexpr engine::MessageKey<Pb::Family_Boss_Summon_Resp> kRevFamilyBossSummonResp{"RevFamilyBossSummonResp"};
  static constexpr engine::MessageKey<Pb::Family_Help_Page_Response> kRevFamilyHelpPageResponse{"RevFamilyHelpPageResponse"};
  static constexpr engine::MessageKey<Pb::Family_HelpAll_Change_Notify> kRevFamilyHelpAllChangeNotify{"RevFamilyHelpAllChangeNotify"};
  static constexpr engine::MessageKey<Pb::Family_Help_Apply_Identify_Response> kRevFamilyHelpApplyIdentifyResponse{"RevFamilyHelpApplyIdentifyResponse"};
  static constexpr engine::MessageKey<Pb::Family_Help_Receive_Response> kRevFamilyHelpReceiveResponse{"RevFamilyHelpReceiveResponse"};
  static constexpr engine::MessageKey<Pb::Family_Help_Cancel_Response> kRevFamilyHelpCancelResponse{"RevFamilyHelpCancelResponse"};
  static constexpr engine::MessageKey<Pb::Family_Help_Identify_Response> kRevFamilyHelpIdentifyResponse{"RevFamilyHelpIdentifyResponse"};
  static constexpr engine::MessageKey<Pb::Family_HelpList_Change_Notify> kRevFamilyHelpListChangeNotify{"RevFamilyHelpListChangeNotify"};
  // The calls the social panel's apply-to-join and duel buttons send the
  // controller, with the family id and the role id.
  static constexpr engine::MessageKey<int64_t> kSendFamilyJoinRequest{"SendFamilyJoinRequest"};
  static constexpr engine::MessageKey<int64_t> kSendFamilyBattleFight{"SendFamilyBattleFight"};
  // The string event after every city map.
  static constexpr EventKey<> kBattleMapEvent{"家族战地图更新"};

  std::vector<CommandInfo> _commandsList;
  // The family battle's cities by city id, as the last city map gave them.
  std::map<int32_t, Pb::Family_Battle_CityInfo> familyBattleCitysDic;

  static void Register();
  static NDCFamily* Instance();
  // The player's family model (created on first use while a player is
  // entered), or none.
  static Model::FamilyTab* Family();

  // --- Requests (game connection) ---
  void SendFamily_Request(FamilyRequestId id);
  void SendFamilyListItemExtendRequest(const Pb::Family_List_Item_Extend_Request& request);
  void SendFamilyCreateRequest(const Pb::Family_Create_Request& request);
  void SendFamilyJoinRequest(const Pb::Family_Join_Request& request);
  void SendFamilyTakeWelfare(const Pb::Family_TakeWelfare& request);
  void SendFamilyApplyDealRequest(const Pb::Family_Apply_Deal_Request& request);
  void SendFamilyMemberPositionSetRequest(const Pb::Family_Member_Position_Set_Request& request);
  void SendFamilyNoticeSet(const Pb::Family_Notice_Set_Request& request);
  void SendFamilyIconSet(const Pb::Family_Icon_Set_Request& request);
  void SendFamilyLevelUpRequest(const Pb::Family_Request& request);
  void SendFamilyDissolvedRequest(const Pb::Family_Request& request);
  void SendFamilyOptionChange(const Pb::Family_OptionChange& request);
  void SendFamilyQuitRequest(const Pb::Family_Request& request);
  void SendFamilyRename(const Pb::Family_Rename_Req& request);
  void SendFamilyBossReq(const Pb::FamilyBossReq& request);
  void SendFamilyBossFeedRequest(const Pb::FamilyBoss_Feed_Request& request);
  void SendFamilyBossGetBossInfosRequest(const Pb::Family_Boss_GetBossInfos_Request& request);
  void SendFamilyBossContributionRank(const Pb::Family_Boss_ContributionRank_Request& request);
  void SendFamilyBossHarmRank(const Pb::Family_Boss_HarmRank_Request& request);
  void SendFamilyBossSummonReq(const Pb::Family_Boss_Summon_Req& request);
  void SendFamilyHelpRequest(const Pb::Family_Help_Request& request);
  void SendFamilyHelpApplyIdentifyRequest(const Pb::Family_Help_Apply_Identify_Request& request);
  void SendFamilyHelpReceiveRequest(const Pb::Family_Help_Receive_Request& request);
  void SendFamilyHelpCancelRequest(const Pb::Family_Help_Cancel_Request& request);
  void SendFamilyHelpIdentifyRequest(const Pb::Family_Help_Identify_Request& request);
  // The duel, on the map connection.
  void SendFamilyBattleFight(int64_t targetId);
  // The paid revive: an empty body.
  void SendFamilyBattleRelive();
  // Removes the player's own help record `helpId` from the stored page.
  void RefreshMySelfHelpData(int64_t helpId);

  // --- Handlers ---
  void RevFamilyList(const Packet& pkt);
  void RevFamilyListItemExtend(const Packet& pkt);
  void RevFamilyCreateResponse(const Packet& pkt);
  void RevFamilyJoinResponse(const Packet& pkt);
  void RevFamilyUserBaseInfoChangedNotify(const Packet& pkt);
  void RevFamilyTakeWelfareResponse(const Packet& pkt);
  void RevFamilyAll(const Packet& pkt);
  void RevFamilyApplyDealResponse(const Packet& pkt);
  void RevFamilyMemberPositionSetResponse(const Packet& pkt);
  void RevFamilyNoticeSetResponse(const Packet& pkt);
  void RevFamilyIconSetResponse(const Packet& pkt);
  void RevFamilyLevelUpResponse(const Packet& pkt);
  void RevFamilyDissolvedResponse(const Packet& pkt);
  void RevFamilyOptionChangeNotify(const Packet& pkt);
  void RevFamilyQuitResponse(const Packet& pkt);
  void RevFamilyFamilyListChangeNotify(const Packet& pkt);
  void RevFamilyMemberListChangeNotify(const Packet& pkt);
  void RevFamilyFMemberApplyListChangeNotify(const Packet& pkt);
  void RevFamilyNewApplyItemChangeNotify(const Packet& pkt);
  void RevFamilyMemberItemChangeNotify(const Packet& pkt);
  void RevFamilyMemberPosChangeNotify(const Packet& pkt);
  void RevFamilyJoinNotify(const Packet& pkt);
  void RevFamilyOutNotify(const Packet& pkt);
  void RevFamilyAllNotify(const Packet& pkt);
  void RevFamilyBossResponse(const Packet& pkt);
  void RevFamilyBossFeedResponse(const Packet& pkt);
  void RevFamilyBossGetBossInfosResponse(const Packet& pkt);
  void RevFamilyBossContributionRank(const Packet& pkt);
  void RevFamilyBossHarmRank(const Packet& pkt);
  void RevFamilyBossPageChangeNotify(const Packet& pkt);
  void RevFamilyBossSummonResp(const Packet& pkt);
  void RevFamilyHelpPageResponse(const Packet& pkt);
  void RevFamilyHelpApplyIdentifyResponse(const Packet& pkt);
  void RevFamilyHelpReceiveResponse(const Packet& pkt);
  void RevFamilyHelpCancelResponse(const Packet& pkt);
  void RevFamilyHelpIdentifyResponse(const Packet& pkt);
  void RevFamilyHelpListChangeNotify(const Packet& pkt);
  void RevFamilyHelpAllChangeNotify(const Packet& pkt);
  void RevFamilyBattleJoinResponse(const Packet& pkt);
  void OnFamilyBattleMap(const Packet& pkt);
  void RevFamilyBattleFightResponse(const Packet& pkt);
  void RevFamilyBattleFightResultNotify(const Packet& pkt);
  void OnFamilyBattleReliveResponse(const Packet& pkt);

  // The edit of one help-list change on a stored page; the event it raises
  // (34 own, 35 others), and whether a new own record was appended.
  struct HelpChange {
    bool own = false;
    bool appendedOwn = false;
  };
  static HelpChange ApplyHelpChange(Pb::Family_Help_Page_Response& page, const Pb::Family_HelpList_Change_Notify& change);
  // The points a duel result gives the player: its own score as a float,
  // rounded up; 0 reports nothing.
  static int32_t DuelPoints(const Pb::Family_Battle_FightResult& result, int64_t me);

  // The model edits of the two item notices, on a member and an application
  // list (the benchmark and the handlers share them).
  static void ApplyMemberItems(std::vector<Pb::Family_Member_list_Item>& list,
                               const Pb::Family_MemberItem_Change_Notify& notice);
  static void ApplyApplyItems(std::vector<Pb::Family_Apply_list_Item>& list,
                              const Pb::Family_ApplyItem_Change_Notify& notice);

 protected:
  void Start() override;
  void OnDestroy() override;
  void OnRoleLogout() override;

 private:
  // The whole family (2030100, 2030409) into the model.
  static void TakeFamilyAll(const Pb::Family_All& all);
  // Out of the family: the identity zeroed; the member list stays until the
  // next full data.
  static void LeaveFamily();
  // Another player's panel applies to their family by its id alone.
  void SendFamilyJoinById(int64_t familyId);

  // Posts the family-channel line announcing the player's new request.
  void AnnounceHelpRequest(const Pb::Family_Help_Record& record);
};
