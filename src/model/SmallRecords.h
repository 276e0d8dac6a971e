#pragma once
// Small records of side features that the welfare and exploration models
// hold: the online-time prize wheel, the postcard collection and the daily
// sign-in. Each keeps its own update style: lists and the challenge map are
// replaced, the other maps merged (received keys added or overwritten,
// others kept).
//
// Threads: main thread only.

#include <cstdint>
#include <map>
#include <vector>

#include "protocol/activity/activity_records.pb.h"

namespace Model {

// Adds or overwrites each received entry; keys the message lacks stay.
template <class K, class V>
void MergeByKey(std::map<K, V>& into, const google::protobuf::Map<K, V>& received) {
  for (const auto& [key, value] : received) into[key] = value;
}

class OnlineDrawReward {
 public:
  void UpdateData(const Pb::OnlineDrawReward& data);
  int32_t Count = 0;
  int64_t CurrentTime = 0;
  std::map<int32_t, int64_t> items;
};

class PostcardInfo {
 public:
  explicit PostcardInfo(const Pb::PostcardInfo& info) { Updata(info); }
  // The list replaced, the stages merged, the scalars copied.
  void Updata(const Pb::PostcardInfo& info);
  bool IsUnlock(int32_t id) const;
  // Appends the id unless it is held.
  void AddUnLockID(int32_t id);
  void UpdateStage(const google::protobuf::Map<int32_t, bool>& stage);

  std::vector<int32_t> UnlockList;
  int64_t LastShareAwardTime = 0;
  int64_t LastUnlockTime = 0;
  int32_t TodayUnlockCount = 0;
  int32_t EveryDayFreeMaxCount = 0;
  std::map<int32_t, bool> Stage;
};

class SignInData {
 public:
  // The two counts copied, the three maps merged.
  void UpdateData(const Pb::SignInData& data);
  std::map<int32_t, bool> SignIndays;
  std::map<int32_t, bool> RetroActive;
  std::map<int32_t, bool> TotalSignInReward;
  int32_t FreeTimes = 0;
  int32_t PayTimes = 0;
};

}  // namespace Model
