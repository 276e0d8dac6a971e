#pragma once
// The windows that grow the friend list ("social_ui"):
//
// WinAddFriend ("WinAddFriend"): a search by name (10309; an empty name is
// refused with a tip, each search clears the results before; a failure
// leaves tip -300168 and the text -300169) and the server's
// recommendations (140016), each a RecommendItem whose Add button applies
// (140001). A success answer marks applied the cell of the last player
// applied to (RecommendItem::ID), whichever application it answers: after
// two quick applies only the second cell ends marked. The back button
// returns to the recommendations.
//
// WinApplyList ("WinApplyList"): the applications received, one
// FriendApplyItem each (accept, refuse, the sender's age of the
// application: "HH:MM" the same day, else the days and text -300158), and
// accept all / refuse all (refused with -300170 when there is none). It
// follows the added and removed notices; a sender listed once gets no
// second cell.
//
// A tap on a cell's head opens the player action menu for that player.
//
// Threads: main thread only.

#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "protocol/common/user_base_info.pb.h"
#include "protocol/social/friend_records.pb.h"
#include "ui/windows/MainWin.h"

namespace Model {
class FriendApplyReq;
}
namespace Net {
class NetPacket;
}
namespace Pb {
class Friend_GetRecommend_Response;
class Friend_ApplyAdd_Response;
class Friend_ApplyReqAdded_Notify;
class Friend_ApplyReqRemoved_Notify;
}  // namespace Pb
class PlayerIcon;

// The picture a decoration shows: its row's prop_icon1 read as a number;
// none without a row or with a text that is not a number.
std::optional<int32_t> DecorationArt(int32_t decorationId);
// Opens the player action menu for a role id (no cover).
void OpenSocialPanel(int64_t roleId);

class FriendSearchItem : public MainWin {
 public:
  static constexpr const char* kClassName = "FriendSearchItem";
  std::optional<Pb::UserBaseInfo> friend_;

 protected:
  void Start() override;
};

class RecommendItem : public MainWin {
 public:
  static constexpr const char* kClassName = "RecommendItem";
  std::optional<Pb::Friend> friend_;
  // The role id of the last player applied to from a recommendation; it
  // outlives the window and is cleared when a role enters the game.
  static inline int64_t ID = 0;
  // Asked by the Add button: hand the application to the window.
  std::function<void(RecommendItem*)> onApply;
  void ShowApplied();

 protected:
  void Start() override;
};

class FriendApplyItem : public MainWin {
 public:
  static constexpr const char* kClassName = "FriendApplyItem";
  std::shared_ptr<Model::FriendApplyReq> mFriendApplyReq;
  // The age text of an application sent at `time` (Unix seconds).
  static std::string TimeText(int64_t time);

 protected:
  void Start() override;

 private:
  void Fill();
  void Reply(bool agree);
};

class WinAddFriend : public MainWin {
 public:
  static constexpr const char* kClassName = "WinAddFriend";
  static void Register();

  void OnSearch();
  void OnBack();
  void Apply(RecommendItem* cell);
  void RecGetOtherUserInfoByName(std::shared_ptr<Net::NetPacket> pkt);
  void RecFriendGetRecommend(const Pb::Friend_GetRecommend_Response& answer);
  void RecFriend_ApplyAdd_Response(const Pb::Friend_ApplyAdd_Response& answer);

  std::vector<engine::Ref<FriendSearchItem>> searchResult;
  std::vector<engine::Ref<RecommendItem>> recommendations;
  engine::Ref<engine::SceneObject> applyGroup, applyList, applyTemplate, recommendGroup, recommendList,
      recommendTemplate, searchBar, input, back, tip;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void SetTip(const char* textId);
  void ClearResults();
};

class WinApplyList : public MainWin {
 public:
  static constexpr const char* kClassName = "WinApplyList";

  void CreateCell(std::shared_ptr<Model::FriendApplyReq> request);
  void ReplyAll(bool agree);
  void RecFriend_ApplyReqAdded_Notify(const Pb::Friend_ApplyReqAdded_Notify& notice);
  void RecFriend_ApplyReqRemoved_Notify(const Pb::Friend_ApplyReqRemoved_Notify& notice);
  void Close() override;

  std::map<int64_t, engine::Ref<FriendApplyItem>> ApplyObj;
  engine::Ref<engine::SceneObject> list, cellTemplate, countTip;

 protected:
  void Awake() override;
  void Start() override;

 private:
  void UpdateCountTip();
};
