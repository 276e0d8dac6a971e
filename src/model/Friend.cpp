/*
 * Brings the player's relation lists in line with a server record and answers queries over them.
 * UpdateFriendsData clears the strangers and passes the other three lists through Merge, which
 * refreshes known entries in place. The online queries then read the merged dictionaries, and the
 * team query also depends on the static hook.
 */
#include "model/Friend.h"

#include <set>

namespace Model {

std::function<std::optional<bool>(int64_t)> FriendsData::carveDiamondTeamHas;

void Friend::UpdateData(const Pb::Friend& pb) {
  id = pb.id();
  name = pb.name();
  lv = pb.lv();
  vipLv = pb.viplv();
  isOnline = pb.isonline();
  favor = pb.favor();
  sex = pb.sex();
  campid = pb.campid();
  // Starts an empty map even when the record has no decoration, so slots from an earlier update
  // vanish and the optional no longer reads as unset.
  decorate.emplace();
  for (const auto& [slot, item] : pb.decorate()) (*decorate)[slot] = item;
}

void FriendApplyReq::UpdateData(const Pb::FriendApplyReq& pb) {
  senderId = pb.senderid();
  recvId = pb.recvid();
  senderName = pb.sendername();
  senderLv = pb.senderlv();
  senderVipLv = pb.senderviplv();
  time = pb.time();
  campid = pb.campid();
  senderDecorate.clear();
  for (const auto& [slot, item] : pb.senderdecorate()) senderDecorate[slot] = item;
}

namespace {

// Refreshes or adds every listed entry; when the record's entry count
// (duplicates counted) differs from the held count, drops every entry the
// record does not list.
template <class Entry, class PbEntry, class KeyOf>
void Merge(Dictionary<int64_t, std::shared_ptr<Entry>>& into, const google::protobuf::RepeatedPtrField<PbEntry>& listed,
           KeyOf keyOf) {
  std::set<int64_t> seen;
  for (const auto& pb : listed) {
    const int64_t key = keyOf(pb);
    seen.insert(key);
    auto it = into.find(key);
    // A known entry keeps its object, so pointers handed out earlier show the new values.
    if (it != into.end()) {
      it->second->UpdateData(pb);
    } else {
      into.emplace(key, std::make_shared<Entry>(pb));
    }
  }
  // With distinct ids, equal counts mean nothing is stale. Held {1, 2} and listed {2, 3} give {1,
  // 2, 3} above; 3 differs from 2, so the loop drops 1.
  if (static_cast<size_t>(listed.size()) == into.size()) return;
  for (auto it = into.begin(); it != into.end();) {
    it = seen.count(it->first) ? std::next(it) : into.erase(it);
  }
}

}  // namespace

FriendsData::FriendsData(const Pb::UserFriendData& record) { UpdateFriendsData(record); }

void FriendsData::UpdateFriendsData(const Pb::UserFriendData& record) {
  strangers.clear();
  const auto byId = [](const Pb::Friend& f) { return f.id(); };
  Merge(friends, record.friends(), byId);
  Merge(blackList, record.blacklist(), byId);
  // Requests are keyed by sender, so a later one from the same player overwrites the earlier.
  Merge(friendApplyReqs, record.applyreqs(), [](const Pb::FriendApplyReq& r) { return r.senderid(); });
}

int32_t FriendsData::GetFriendsOnlineCount() const {
  int32_t n = 0;
  for (const auto& [id, f] : friends) n += f->isOnline ? 1 : 0;
  return n;
}

int32_t FriendsData::GetBlackListOnlineCount() const {
  int32_t n = 0;
  for (const auto& [id, f] : blackList) n += f->isOnline ? 1 : 0;
  return n;
}

std::vector<std::shared_ptr<Friend>> FriendsData::GetOnlineFriend() const {
  std::vector<std::shared_ptr<Friend>> out;
  for (const auto& [id, f] : friends) {
    if (f->isOnline) out.push_back(f);
  }
  return out;
}

std::vector<std::shared_ptr<Friend>> FriendsData::GetOnlineFriendExceptTeam() const {
  std::vector<std::shared_ptr<Friend>> out;
  // Calling an empty std::function would throw, hence this test first.
  if (!carveDiamondTeamHas) return out;
  for (const auto& [id, f] : friends) {
    if (!f->isOnline) continue;
    const auto inTeam = carveDiamondTeamHas(id);
    // No value differs from false: it discards the friends gathered so far, whereas false means
    // the friend is outside the team and is listed.
    if (!inTeam) return {};  // the window is not open
    if (!*inTeam) out.push_back(f);
  }
  return out;
}

}  // namespace Model
