/*
 * Turns the invitation back-end's JSON answers into plain structs, builds the request bodies and
 * orders the reward rows. Each reader goes through Parse, then picks fields with typed helpers
 * that throw Bad on a wrong kind; the reader catches it, copies the reason to `error` and returns
 * nothing. To the helpers an absent or null field is no error: it gives zero, false, an empty
 * value or nullptr, so a reader that needs the field must test for it.
 */
#include "social/invite/InviteRecords.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "boot/sdk/ClientJson.h"

namespace InviteRecords {

namespace {

using Json = nlohmann::ordered_json;

struct Bad {
  std::string why;
};

// The false argument turns parse exceptions off: malformed text comes back as a discarded value
// instead. `error` may be null, and the reason is then dropped.
std::optional<Json> Parse(const std::string& text, std::string* error) {
  Json value = Json::parse(text, nullptr, false);
  if (value.is_discarded()) {
    if (error) *error = "not JSON";
    return std::nullopt;
  }
  if (!value.is_object()) {
    if (error) *error = "not a JSON object";
    return std::nullopt;
  }
  return value;
}

// An int field: absent gives `fallback`; a value that is no integer or does
// not fit throws Bad.
int32_t Int(const Json& object, const char* key, int32_t fallback = 0) {
  const auto it = object.find(key);
  if (it == object.end() || it->is_null()) return fallback;
  if (it->is_number_integer()) {
    // The parser stores a non-negative number as unsigned and a negative one as signed, so each is
    // checked in its own type before the cast. 3000000000 arrives unsigned, exceeds 2147483647 and
    // falls through to the throw.
    if (it->is_number_unsigned()) {
      const auto v = it->get<uint64_t>();
      if (v <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return static_cast<int32_t>(v);
    } else {
      const auto v = it->get<int64_t>();
      if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max())
        return static_cast<int32_t>(v);
    }
  }
  throw Bad{std::string("field ") + key + " is not a 32-bit integer"};
}

bool Bool(const Json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end() || it->is_null()) return false;
  if (!it->is_boolean()) throw Bad{std::string("field ") + key + " is not a boolean"};
  return it->get<bool>();
}

std::string Text(const Json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end() || it->is_null()) return {};
  if (!it->is_string()) throw Bad{std::string("field ") + key + " is not a text"};
  return it->get<std::string>();
}

// Wraps a bare list element in an object so that Int's checks apply to it too. A null element
// therefore reads as 0 and keeps its place in the reward.
int32_t IntValue(const Json& value) {
  Json holder = Json::object();
  holder["v"] = value;
  return Int(holder, "v");
}

std::vector<Reward> Rewards(const Json& object) {
  std::vector<Reward> out;
  const auto it = object.find("reward");
  if (it == object.end() || it->is_null()) return out;
  if (!it->is_array()) throw Bad{"field reward is not a list"};
  for (const Json& row : *it) {
    if (!row.is_array()) throw Bad{"a reward is not a list"};
    Reward reward;
    for (const Json& n : row) reward.push_back(IntValue(n));
    out.push_back(std::move(reward));
  }
  return out;
}

// The result points into `parent` and is valid only while that document lives unchanged. nullptr
// means absent or null, which the caller may accept.
const Json* Object(const Json& parent, const char* key) {
  const auto it = parent.find(key);
  if (it == parent.end() || it->is_null()) return nullptr;
  if (!it->is_object()) throw Bad{std::string("field ") + key + " is not an object"};
  return &*it;
}

}  // namespace

std::optional<Data> ReadData(const std::string& body, std::string* error) {
  auto json = Parse(body, error);
  if (!json) return std::nullopt;
  try {
    Data data;
    data.code = Int(*json, "code");
    data.data = Text(*json, "data");
    data.message = Text(*json, "message");
    return data;
  } catch (const Bad& bad) {
    if (error) *error = bad.why;
    return std::nullopt;
  }
}

std::optional<int32_t> ReadCode(const std::string& body, std::string* error) {
  auto json = Parse(body, error);
  if (!json) return std::nullopt;
  try {
    // Int alone would give 0 for a missing code, as in ReadData; here the code is the whole
    // result, so its absence is an error.
    if (!json->contains("code")) throw Bad{"no code"};
    return Int(*json, "code");
  } catch (const Bad& bad) {
    if (error) *error = bad.why;
    return std::nullopt;
  }
}

// Works in two passes: the definitions under reward_list are collected with their keys, then the
// reward_state records overwrite the flags of the entries they name. Keys are compared as text,
// not by need_lvl: an inviter record with level 30 and num 5 looks for the entry under "30" and
// "5".
std::optional<RewardLists> ReadRewardList(const std::string& payload, std::string* error) {
  auto json = Parse(payload, error);
  if (!json) return std::nullopt;
  try {
    // Definitions, kept in the answer's order with their keys.
    struct InviteEntry {
      std::string level, num;
      InvitationReward_State state;
    };
    struct InvitedEntry {
      std::string level;
      InvitedReward_State state;
    };
    std::vector<InviteEntry> invite;
    std::vector<InvitedEntry> beInvited;
    if (const Json* list = Object(*json, "reward_list")) {
      if (const Json* byLevel = Object(*list, "Invite"))
        for (const auto& [level, byNum] : byLevel->items()) {
          if (!byNum.is_object()) throw Bad{"an inviter level is not an object"};
          for (const auto& [num, entry] : byNum.items()) {
            if (!entry.is_object()) throw Bad{"an inviter reward is not an object"};
            InvitationReward_State s;
            s.id = Int(entry, "id");
            s.need_lvl = Int(entry, "need_lvl");
            s.num = Int(entry, "num");
            s.received = Bool(entry, "received");
            s.arrived = Bool(entry, "arrived");
            s.reward = Rewards(entry);
            s.type = Int(entry, "type");
            invite.push_back({level, num, std::move(s)});
          }
        }
      if (const Json* byLevel = Object(*list, "BeInvited"))
        for (const auto& [level, entry] : byLevel->items()) {
          if (!entry.is_object()) throw Bad{"an invitee reward is not an object"};
          InvitedReward_State s;
          s.need_lvl = Int(entry, "need_lvl");
          s.received = Bool(entry, "received");
          s.reward = Rewards(entry);
          beInvited.push_back({level, std::move(s)});
        }
    }
    RewardLists lists;
    const auto states = json->find("reward_state");
    if (states != json->end() && !states->is_null()) {
      if (!states->is_array()) throw Bad{"field reward_state is not a list"};
      for (const Json& state : *states) {
        if (!state.is_object()) throw Bad{"a reward state is not an object"};
        const int32_t type = Int(state, "type");
        const std::string level = std::to_string(Int(state, "level"));
        const bool received = Bool(state, "received");
        // In a progress record type 1 means an invitee reward and 2 an inviter reward; other types
        // are passed over and not counted as unknown. This is not the `type` of a definition,
        // which is tested after the loop.
        if (type == 1) {
          bool found = false;
          for (auto& entry : beInvited)
            if (entry.level == level) {
              entry.state.received = received;
              found = true;
            }
          if (!found) ++lists.unknownStates;
        } else if (type == 2) {
          const std::string num = std::to_string(Int(state, "num"));
          const bool arrived = Bool(state, "arrived");
          bool found = false;
          for (auto& entry : invite)
            if (entry.level == level && entry.num == num) {
              entry.state.arrived = arrived;
              entry.state.received = received;
              found = true;
            }
          if (!found) ++lists.unknownStates;
        }
      }
    }
    // The filter runs only after progress was applied, so a record for a filtered-out entry still
    // counts as found and does not raise unknownStates.
    for (auto& entry : invite)
      if (entry.state.type == 1) lists.invitation.push_back(std::move(entry.state));
    for (auto& entry : beInvited) lists.invited.push_back(std::move(entry.state));
    return lists;
  } catch (const Bad& bad) {
    if (error) *error = bad.why;
    return std::nullopt;
  }
}

std::string SetInviteCode(const std::string& openId, const std::string& serverId, const std::string& beInvited,
                          int64_t playerId, const std::string& sdkId) {
  Json body = Json::object();
  body["open_id"] = openId;
  body["server_id"] = serverId;
  body["be_invited"] = beInvited;
  // player_id goes into this body as a number, but as text in GetInvite and GetBeInvite.
  body["player_id"] = playerId;
  body["sdk_id"] = sdkId;
  return ClientJson::Write(body);
}

std::string GetInvite(const std::string& openId, int64_t playerId, const std::string& serverId, int32_t level,
                      int32_t num, const std::string& sdkId) {
  Json body = Json::object();
  body["open_id"] = openId;
  body["player_id"] = std::to_string(playerId);
  body["server_id"] = serverId;
  body["level"] = level;
  body["num"] = num;
  body["sdk_id"] = sdkId;
  return ClientJson::Write(body);
}

std::string GetBeInvite(const std::string& openId, int64_t playerId, const std::string& serverId, int32_t level,
                        const std::string& sdkId) {
  Json body = Json::object();
  body["open_id"] = openId;
  body["player_id"] = std::to_string(playerId);
  body["server_id"] = serverId;
  body["level"] = level;
  body["sdk_id"] = sdkId;
  return ClientJson::Write(body);
}

// Two arrived unclaimed rows compare equal, as do two claimed ones; only two unarrived rows reach
// the level and number tests. Unarrived rows of level 30, num 1 and level 20, num 5 give 1, so the
// second goes first: level outranks number.
int SortInvitationReward(const InvitationReward_State& x, const InvitationReward_State& y) {
  if (!x.received && !y.received) {
    if (x.arrived && y.arrived) return 0;
    if (x.arrived) return -1;
    if (y.arrived) return 1;
  } else if (x.received) {
    return y.received ? 0 : 1;
  } else {
    return -1;
  }
  if (x.need_lvl != y.need_lvl) return x.need_lvl < y.need_lvl ? -1 : 1;
  if (x.num != y.num) return x.num < y.num ? -1 : 1;
  return 0;
}

// Unlike in SortInvitationReward, the claimable pair is the one ordered by level, while two rows
// out of reach compare equal. At level 50, unclaimed rows needing 60, 40 and 20 come out as 20,
// 40, 60; needing exactly 50 counts as reachable.
int SortInvitedReward(const InvitedReward_State& x, const InvitedReward_State& y, int32_t level) {
  if (!x.received && !y.received) {
    const bool xIn = x.need_lvl <= level, yIn = y.need_lvl <= level;
    if (xIn && !yIn) return -1;
    if (!xIn && yIn) return 1;
    if (!xIn && !yIn) return 0;
  } else if (x.received) {
    return y.received ? 0 : 1;
  } else {
    return -1;
  }
  if (x.need_lvl != y.need_lvl) return x.need_lvl < y.need_lvl ? -1 : 1;
  return 0;
}

// Walks url_list, then package, then channel. Each step is required, so the nullptr Object gives
// for an absent key becomes an error here.
std::optional<std::string> ReadDownloadUrl(const std::string& body, const std::string& package,
                                           const std::string& channel, std::string* error) {
  auto json = Parse(body, error);
  if (!json) return std::nullopt;
  try {
    const Json* packages = Object(*json, "url_list");
    if (!packages) throw Bad{"no url_list"};
    const Json* channels = Object(*packages, package.c_str());
    if (!channels) throw Bad{"no entry for the package"};
    const auto it = channels->find(channel);
    if (it == channels->end() || !it->is_string()) throw Bad{"no address for the channel"};
    return it->get<std::string>();
  } catch (const Bad& bad) {
    if (error) *error = bad.why;
    return std::nullopt;
  }
}

std::string StripTags(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    if (text[i] == '<') {
      size_t j = i + 1;
      while (j < text.size() && text[j] != '<' && text[j] != '>') ++j;
      // Only a closed, non-empty tag is skipped; otherwise the "<" is copied as text. "a<b<c>d"
      // gives "a<bd", since the first "<" meets another before any ">", and "<>" stays.
      if (j < text.size() && text[j] == '>' && j > i + 1) {
        i = j + 1;
        continue;
      }
    }
    out += text[i++];
  }
  return out;
}

}  // namespace InviteRecords
