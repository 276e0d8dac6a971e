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
// admission; out of it (the identity zeroed and the member list emptied)
// by dissolving, quitting, being put out, or an expulsion answer naming
// the player. Position 6 (expelled) is never stored as a position.
//
// The rename (2030168) is answered too: a refusal shows its code, success
// stores the name that was sent and calls the views "RevFamilyRenameResponse".
//
// The controller checks no family rules (positions, costs): its callers do.
//
// Threads: main thread only (handlers run from ClientNetManager::Update).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/ClientNetManager.h"
#include "net/NetDataController.h"
#include "protocol/family/family.pb.h"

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
  // Views called after a successful rename (no argument but the new name).
  static constexpr const char* kRenameView = "RevFamilyRenameResponse";

  std::vector<CommandInfo> _commandsList;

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
  void RevFamilyRenameResponse(const Packet& pkt);
  void RevFamilyFamilyListChangeNotify(const Packet& pkt);
  void RevFamilyMemberListChangeNotify(const Packet& pkt);
  void RevFamilyFMemberApplyListChangeNotify(const Packet& pkt);
  void RevFamilyNewApplyItemChangeNotify(const Packet& pkt);
  void RevFamilyMemberItemChangeNotify(const Packet& pkt);
  void RevFamilyMemberPosChangeNotify(const Packet& pkt);
  void RevFamilyJoinNotify(const Packet& pkt);
  void RevFamilyOutNotify(const Packet& pkt);
  void RevFamilyAllNotify(const Packet& pkt);

  // The model edits of the two item notices, on a member and an application
  // list (the benchmark and the handlers share them).
  static void ApplyMemberItems(std::vector<Pb::Family_Member_list_Item>& list,
                               const Pb::Family_MemberItem_Change_Notify& notice);
  static void ApplyApplyItems(std::vector<Pb::Family_Apply_list_Item>& list,
                              const Pb::Family_ApplyItem_Change_Notify& notice);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  // The whole family (2030100, 2030409) into the model.
  static void TakeFamilyAll(const Pb::Family_All& all);
  // Out of the family: the identity zeroed, the member list emptied.
  static void LeaveFamily();

  // The names of the renames sent, oldest first, for their answers.
  std::vector<std::string> pendingRenames_;
};
