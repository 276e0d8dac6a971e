#pragma once
// WinGuildPlayerInfo: the member card ("guild_ui"/"guild_player_info",
// opened from another member's row with [Pb::Family_Member_list_Item,
// chain]). Head, name and joining date, and the actions the player's
// position allows on that member: appoint (a panel of the positions the
// player may give), expel (asks first; the card closes at once and OK sends
// position 6), add as friend, chat, and the member's details (the account
// controller's answer for this member opens the player information window).
//
// Visibility by the player's position: 1 sees appoint with positions 1-5
// and expel; 2 positions 3-5 and expel; 3 positions 4-5 and no expel;
// others neither. The member's own position is never offered, and appoint
// shows only over a member of lower rank; expel shows to 1 and 2 whatever
// the member's rank (the server decides).
//
// Threads: main thread only.

#include <any>

#include "family/FamilyParts.h"
#include "protocol/common/account.pb.h"
#include "protocol/family/family_records.pb.h"

class WinGuildPlayerInfo : public FamilyWin {
 public:
  static constexpr const char* kClassName = "WinGuildPlayerInfo";
  void OnInit(std::any param) override;
  void OnGetOtherUserInfo(const Pb::GetOtherUserInfo_Response& answer);
  void Appoint(int32_t position);
  void Expel();
  void AddFriend();
  void Chat();
  void Details();

  Pb::Family_Member_list_Item save_item;
  // Which position entries and buttons show (for the card's table).
  bool appointShown = false, expelShown = false;

 protected:
  void Awake() override;
  void Start() override;
};
