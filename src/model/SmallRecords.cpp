#include "model/SmallRecords.h"

#include <algorithm>

namespace Model {

namespace {

template <class K, class V>
void Merge(std::map<K, V>& into, const google::protobuf::Map<K, V>& received) {
  for (const auto& [key, value] : received) into[key] = value;
}

}  // namespace

void OnlineDrawReward::UpdateData(const Pb::OnlineDrawReward& data) {
  Count = data.count();
  CurrentTime = data.currenttime();
  Merge(items, data.items());
}

void PostcardInfo::Updata(const Pb::PostcardInfo& info) {
  UnlockList.assign(info.unlocklist().begin(), info.unlocklist().end());
  Merge(Stage, info.stage());
  LastShareAwardTime = info.lastshareawardtime();
  LastUnlockTime = info.lastunlocktime();
  TodayUnlockCount = info.todayunlockcount();
  EveryDayFreeMaxCount = info.everydayfreemaxcount();
}

bool PostcardInfo::IsUnlock(int32_t id) const {
  return std::find(UnlockList.begin(), UnlockList.end(), id) != UnlockList.end();
}

void PostcardInfo::AddUnLockID(int32_t id) {
  if (!IsUnlock(id)) UnlockList.push_back(id);
}

void PostcardInfo::UpdateStage(const google::protobuf::Map<int32_t, bool>& stage) { Merge(Stage, stage); }

void SignInData::UpdateData(const Pb::SignInData& data) {
  FreeTimes = data.freetimes();
  PayTimes = data.paytimes();
  Merge(SignIndays, data.signindays());
  Merge(RetroActive, data.retroactive());
  Merge(TotalSignInReward, data.totalsigninreward());
}

}  // namespace Model
