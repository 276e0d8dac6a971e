#pragma once
// The player's social relations: friends, blacklisted players, strangers
// (players who wrote privately and are in no other relation) and the friend
// requests received, each keyed by the other player's user id.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/Dictionary.h"
#include "protocol/social/friend_records.pb.h"

namespace Model {

class Friend {
 public:
  Friend() = default;
  explicit Friend(const Pb::Friend& pb) { UpdateData(pb); }
  void UpdateData(const Pb::Friend& pb);

  int64_t id = 0;
  std::string name;
  int32_t lv = 0;
  int32_t vipLv = 0;
  // None on a bare entry until set.
  std::optional<std::map<int32_t, int32_t>> decorate;
  bool isOnline = false;
  int32_t favor = 0;
  int32_t sex = 0;
  int32_t campid = 0;
};

class FriendApplyReq {
 public:
  explicit FriendApplyReq(const Pb::FriendApplyReq& pb) { UpdateData(pb); }
  void UpdateData(const Pb::FriendApplyReq& pb);

  int64_t senderId = 0;
  int64_t recvId = 0;
  std::string senderName;
  int32_t senderLv = 0;
  int32_t senderVipLv = 0;
  std::map<int32_t, int32_t> senderDecorate;
  int64_t time = 0;
  int32_t campid = 0;
};

using FriendDic = Dictionary<int64_t, std::shared_ptr<Friend>>;

class FriendsData {
 public:
  FriendsData() = default;
  explicit FriendsData(const Pb::UserFriendData& record);
  void UpdateFriendsData(const Pb::UserFriendData& record);

  int32_t GetFriendsOnlineCount() const;
  int32_t GetBlackListOnlineCount() const;
  bool IsFriend(int64_t id) const { return friends.count(id) != 0; }
  bool IsBlackList(int64_t id) const { return blackList.count(id) != 0; }
  std::vector<std::shared_ptr<Friend>> GetOnlineFriend() const;
  // The online friends outside the carve-diamond activity's team; empty
  // while that activity's window is closed (no hook installed).
  std::vector<std::shared_ptr<Friend>> GetOnlineFriendExceptTeam() const;
  // Whether the carve-diamond window is open and its team holds a player.
  // Installed by activities once they are built.
  static std::function<std::optional<bool>(int64_t)> carveDiamondTeamHas;

  // In the order the game's dictionaries keep (Dictionary.h): the lists
  // show them so.
  FriendDic friends;
  FriendDic blackList;
  FriendDic strangers;
  Dictionary<int64_t, std::shared_ptr<FriendApplyReq>> friendApplyReqs;
};

}  // namespace Model
