#pragma once
// The invitation back-end's JSON records as the invitation page reads and
// writes them, and the two orders of its reward rows.
//
// Every answer is outside input: a reader returns nothing (and says why in
// `error`) for a text that is not JSON, a value of the wrong kind or a number
// outside its field's range; every row and reward the answer holds is kept.
// Nothing here logs: the caller logs the reason without the body.
//
// Threads: any (pure functions).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace InviteRecords {

inline constexpr int32_t kSuccessCode = 20000;

using Reward = std::vector<int32_t>;

// An inviter reward: `num` invited players reaching `need_lvl`.
struct InvitationReward_State {
  int32_t id = 0;
  int32_t need_lvl = 0;
  int32_t num = 0;
  bool received = false;
  bool arrived = false;
  std::vector<Reward> reward;
  int32_t type = 0;
};

// An invitee reward: the player reaching `need_lvl`.
struct InvitedReward_State {
  int32_t need_lvl = 0;
  bool received = false;
  std::vector<Reward> reward;
};

// Both lists after the player's progress was applied, in the answer's order;
// the inviter list holds only the entries of type 1.
struct RewardLists {
  std::vector<InvitationReward_State> invitation;
  std::vector<InvitedReward_State> invited;
  // Progress records naming a level or number the definitions lack.
  int32_t unknownStates = 0;
};

// `Data`: {code, data, message}; `data` is the payload text.
struct Data {
  int32_t code = 0;
  std::string data;
  std::string message;
};

std::optional<Data> ReadData(const std::string& body, std::string* error);
// `Code_Response` / `Response`: the code alone.
std::optional<int32_t> ReadCode(const std::string& body, std::string* error);
// The payload of the reward list (`RewardDataState`), with `reward_state`
// applied to the definitions.
std::optional<RewardLists> ReadRewardList(const std::string& payload, std::string* error);

// The request bodies, fields in the back-end's order.
std::string SetInviteCode(const std::string& openId, const std::string& serverId, const std::string& beInvited,
                          int64_t playerId, const std::string& sdkId);
std::string GetInvite(const std::string& openId, int64_t playerId, const std::string& serverId, int32_t level,
                      int32_t num, const std::string& sdkId);
std::string GetBeInvite(const std::string& openId, int64_t playerId, const std::string& serverId, int32_t level,
                        const std::string& sdkId);

// Negative: x first. Claimable rows first, then the others by level (and
// number), claimed rows last.
int SortInvitationReward(const InvitationReward_State& x, const InvitationReward_State& y);
// `level` is the player's: reachable rows first.
int SortInvitedReward(const InvitedReward_State& x, const InvitedReward_State& y, int32_t level);

// The download-address file: the address for `package` and `channel`, or
// nothing.
std::optional<std::string> ReadDownloadUrl(const std::string& body, const std::string& package,
                                           const std::string& channel, std::string* error);

// `text` without its markup tags (anything between "<" and ">" holding
// neither).
std::string StripTags(const std::string& text);

}  // namespace InviteRecords
