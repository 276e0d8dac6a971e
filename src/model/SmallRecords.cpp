/*
 * Applies server reports to the prize wheel, postcard and sign-in records. Scalars and UnlockList
 * take the received values, while maps go through MergeByKey, so an entry keeps its value until a
 * later message carries its key.
 */
#include "model/SmallRecords.h"

#include <algorithm>

namespace Model {

void OnlineDrawReward::UpdateData(const Pb::OnlineDrawReward& data) {
  Count = data.count();
  CurrentTime = data.currenttime();
  MergeByKey(items, data.items());
}

void PostcardInfo::Updata(const Pb::PostcardInfo& info) {
  // Drops the earlier ids, including those AddUnLockID appended.
  UnlockList.assign(info.unlocklist().begin(), info.unlocklist().end());
  MergeByKey(Stage, info.stage());
  LastShareAwardTime = info.lastshareawardtime();
  LastUnlockTime = info.lastunlocktime();
  TodayUnlockCount = info.todayunlockcount();
  EveryDayFreeMaxCount = info.everydayfreemaxcount();
}

bool PostcardInfo::IsUnlock(int32_t id) const {
  return std::find(UnlockList.begin(), UnlockList.end(), id) != UnlockList.end();
}

void PostcardInfo::AddUnLockID(int32_t id) {
  // The test keeps an id from being listed twice when its unlock is reported again.
  if (!IsUnlock(id)) UnlockList.push_back(id);
}

void PostcardInfo::UpdateStage(const google::protobuf::Map<int32_t, bool>& stage) { MergeByKey(Stage, stage); }

void SignInData::UpdateData(const Pb::SignInData& data) {
  FreeTimes = data.freetimes();
  PayTimes = data.paytimes();
  MergeByKey(SignIndays, data.signindays());
  MergeByKey(RetroActive, data.retroactive());
  MergeByKey(TotalSignInReward, data.totalsigninreward());
}

}  // namespace Model
