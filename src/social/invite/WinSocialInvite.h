#pragma once
// WinSocialInvite: the invitation page of the social window, a component the
// window adds to its root by class name (WinSocial::kInvitePageClass). Its
// parts are under the window's "bg/mid/right/Invite"; the friends page's
// "Invite" section header opens it, and so does the window when it was
// opened with an invitation sub-page (the named call "OnInvite").
//
// Two sub-pages: "Invited" (the player as the invited one: enter an
// inviter's code once while at most level 20, then claim rewards for levels
// reached) and "Invitation" (the player's own code, copied with a button and
// spread with the download invitation WinInvite; rewards for invited players
// reaching levels).
//
// All data comes from the web back-end (InviteWeb): the page's first opening
// in a window reads the reward list, the own code, the sign code and the
// code state, once; entering a code and every claim read the list again.
// Without a login token the page names the player by the account name of
// the last login. A failed call is logged and changes nothing; the button
// that waited on it works again. Rows are made to the length of each list
// read (surplus rows hidden); every tap on a row's claim button sends its
// call.
//
// Threads: main thread only; the page's calls are routines of this
// component and stop with the window.

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "social/invite/InviteRecords.h"
#include "ui/windows/WinBase.h"

class WinSocial;

class WinSocialInvite : public WinBase {
 public:
  static constexpr const char* kClassName = "WinSocialInvite";
  static constexpr const char* kInvitationText = "-300650";  // {0} players reach level {1}
  static constexpr const char* kLevelTipText = "-300651";    // enter a code up to level {0}
  static constexpr const char* kInvitedText = "-300653";     // reach level {0}
  static constexpr const char* kNotReachedText = "-300664";
  static constexpr const char* kRefusedText = "-300667";
  static constexpr const char* kTooHighText = "-300670";     // only up to level {0}
  static constexpr const char* kRewardListPath = "/api/invite/rewardList";
  static constexpr const char* kInviteCodePath = "/api/invite/getInviteCode";
  static constexpr const char* kSignCodePath = "/api/invite/getSignCode";
  static constexpr const char* kCodeStatePath = "/api/invite/getBeInviteState";
  static constexpr const char* kSetCodePath = "/api/invite/setUserInvite/";
  static constexpr const char* kReceiveInvitePath = "/api/invite/receiveInvite/";
  static constexpr const char* kReceiveBeInvitePath = "/api/invite/receiveBeInvite/";

  int32_t levelLimit = 20;
  std::string openID;
  std::string inviteCode;
  std::string signCode;
  bool isInputCode = false;
  bool isInit = false;
  bool isRefreshInvited = false;
  bool isRefreshInvitation = false;
  // The code state has been read, so the banners are drawn.
  bool bannerReady = false;
  std::vector<InviteRecords::InvitationReward_State> InvitationRewards;
  std::vector<InviteRecords::InvitedReward_State> InvitedRewards;
  // Reward list reads started, and lists read and drawn (read by tests).
  int rewardListReads = 0;
  int rewardListsApplied = 0;

  void InitInvite();
  // From a click on the section header (fromClick) or the window's call.
  void OnInvite(bool fromClick = false);
  void OnBtnInvited(bool fromClick = false);
  void OnBtnInvitation(bool fromClick = false);
  void ShowSubPage(int page, bool fromClick);
  void onInputInviteCode();
  void OnCopy();
  void InitBanner();
  void SetInviteCode();
  void SetInvitationRewards();
  void SetInvitedRewards();
  // A reward row's claimed mark, claim and not-yet buttons (`claim` on a
  // claimable row's tap) and its rewards.
  void SetRewardRow(engine::SceneObject* row, bool received, bool claimable,
                    const std::vector<InviteRecords::Reward>& rewardData,
                    void (WinSocialInvite::*claim)(engine::SceneObject*));
  void SetReward(engine::SceneObject* row, const std::vector<InviteRecords::Reward>& rewardData);
  void GetInvitationRewards(engine::SceneObject* button);
  void GetInvitedRewards(engine::SceneObject* button);

  engine::Ref<engine::SceneObject> page, invitedToggle, invitationToggle, rewardTemplate, copyButton, codeText,
      invited, invitation, bannerNot, bannerUnfilled, bannerFilled, inputField, invitedList, invitationList,
      inviteButton;

 protected:
  void Awake() override;

 private:
  void OnInviteCall();
  WinSocial* Social() const;
  int32_t Level() const;
  void Bind(engine::SceneObject* node, void (WinSocialInvite::*click)(), UIType kind);
  engine::SceneObject* RowAt(engine::SceneObject* list, size_t index, size_t count);
  void ScrollTop(engine::SceneObject* list);
  void NotReachedTip();
  void StartRewardList();
  void RedrawInvited();
  engine::Routine GetRewardData();
  engine::Routine GetInviteCode();
  engine::Routine GetSignCode();
  // A GET of the player's `path` and its answer's "data" text into `data`
  // (left empty, and logged under `call`, when the call fails or the answer
  // does not read).
  engine::Routine FetchData(const char* path, const char* call, std::optional<std::string>* data);
  engine::Routine GetCodeState();
  engine::Routine SetCode(std::string code);
  engine::Routine Claim(std::string address, std::string body);

};
