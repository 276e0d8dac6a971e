/*
 * Keeps the player's postcard and chest progress and works out the exploration red points from it.
 * Updata takes in the server's record, and the two Update...RP methods then rebuild a shown or
 * hidden state for each configured id and broadcast. The per-id checks read those stored states,
 * so they are only as fresh as the last rebuild. The stage checks instead compare the present
 * counts with the reward tables on each call. InitExploreInfo runs the steps in the needed order:
 * record first, red points after.
 */
#include "model/Explore.h"

#include <algorithm>

#include "engine/core/Saturate.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "qz/ServerNumbers.h"
#include "qz/Tools.h"
#include "tables/MapObjectTables.h"
#include "tables/RewardTables.h"
#include "tables/TableHooks.h"

namespace Model {

namespace {

using Type = ExploreRPPData::RPPType;
using State = RPP::State;

// The state in AlreadyOpList that marks an opened chest; the opened count and the chest red points
// both test for it.
constexpr int32_t kOpened = 2;

// An id without a record counts as not shown.
bool AnyShown(const Config::OrderedDict<int32_t, ExploreRPPData::Record>& dic, int32_t id) {
  const auto* record = dic.Find(id);
  return record && std::any_of(record->begin(), record->end(),
                               [](const auto& flag) { return flag.second == State::PS_Display; });
}

// The first stage not reached or not taken, else the final stage's count.
template <class Dict>
int32_t TargetStage(const Dict& stages, const std::map<int32_t, bool>* taken, int32_t count, int32_t last) {
  // With stages 5, 10 and 20 and only 5 taken, a count of 12 passes over 5 and returns 10, reached
  // but not taken; a count of 7 also returns 10, not yet reached. A stage is taken once its key is
  // present; the bool is not read. With no taken map the first stage is returned.
  for (const auto& [stage, row] : stages)
    if (count < stage || !taken || taken->count(stage) == 0) return stage;
  return last;
}

int32_t LastPostcardStage() {
  const auto& last = Config::PostcardReward::LastPostcardReward;
  return last ? last->Postcard_num : 0;
}

int32_t LastChestStage() {
  const auto& last = Config::ChestReward::LastChestReward;
  return last ? last->Chest_num : 0;
}

}  // namespace

void ChestInfo::Updata(const Pb::ChestInfo& chest) {
  MergeByKey(AlreadyOpList, chest.alreadyoplist());
  MergeByKey(stage, chest.stage());
  LastFreeOpenTime = chest.lastfreeopentime();
  BuySurplusCount = chest.buysurpluscount();
  EveryDayFreeMaxCount = chest.everydayfreemaxcount();
  // The free-open count belongs to the day of the last free open. If that was yesterday at 23:50
  // and it is now 00:10, a received count of 3 is stored as 0, which gives the new day its full
  // allowance.
  const auto last = Qz::Tools::TimeFromUnixstamp(LastFreeOpenTime);
  const auto today = Config::TableHooks::ServerDateTime();
  const bool sameDay = last.Year() == today.Year() && last.Month() == today.Month() && last.Day() == today.Day();
  FreeOpenCount = sameDay ? chest.freeopencount() : 0;
}

int32_t ChestInfo::OpensLeft() const {
  // Widening the first operand makes the whole sum 64-bit, so it cannot overflow before the cast.
  // With 2 bought, 3 free and 1 used the result is 4. It can fall below zero, so callers should
  // test for more than 0.
  return engine::SaturateCast<int32_t>(int64_t{BuySurplusCount} + EveryDayFreeMaxCount - FreeOpenCount);
}

int32_t ChestInfo::GetUnlockChestCount() const {
  return static_cast<int32_t>(
      std::count_if(AlreadyOpList.begin(), AlreadyOpList.end(), [](const auto& e) { return e.second == kOpened; }));
}

void ChestInfo::UpdateStage(const google::protobuf::Map<int32_t, bool>& received) { MergeByKey(stage, received); }

// A part missing from the message leaves its earlier record untouched. An existing chest record is
// updated in place because its states and stages are merged; a new object would hold just this
// message's entries.
void Explore::Updata(const Pb::Probe& record) {
  if (record.has_postcard()) {
    if (postcardInfo)
      postcardInfo->Updata(record.postcard());
    else
      postcardInfo = std::make_unique<PostcardInfo>(record.postcard());
  }
  if (record.has_chest()) {
    if (chestInfo)
      chestInfo->Updata(record.chest());
    else
      chestInfo = std::make_unique<ChestInfo>(record.chest());
  }
}

void Explore::UpdatePostcardRP() {
  // In 64 bits: the server's counts may lie anywhere in their range.
  const bool freeLeft =
      postcardInfo && int64_t{postcardInfo->EveryDayFreeMaxCount} - postcardInfo->TodayUnlockCount > 0;
  // Each configured card gets a fresh record, so a display left from an earlier pass is
  // overwritten. With a daily maximum of 3 and 3 unlocked today, nothing is left and each card is
  // hidden.
  for (const auto& [id, row] : Config::PostCardData::PostCardConfigDic) {
    if (freeLeft && !postcardInfo->IsUnlock(id))
      ExploreRPP.PostcardRPDic.Set(id, {{Type::明信片可采集, State::PS_Display}});
    else
      ExploreRPP.PostcardRPDic.Set(id, {{Type::完成, State::PS_Hide}});
  }
  Messenger::Broadcast(GlobalEvent_Type::红点_明信片_可采集);
}

void Explore::UpdateChestRP() {
  const bool opensLeft = chestInfo && chestInfo->OpensLeft() > 0;
  for (const auto& [id, row] : Config::ChestItem::ChestItemConfigDic) {
    // A chest missing from AlreadyOpList, or the lack of any chest record, counts as not opened.
    bool opened = false;
    if (chestInfo) {
      const auto it = chestInfo->AlreadyOpList.find(id);
      opened = it != chestInfo->AlreadyOpList.end() && it->second == kOpened;
    }
    if (opensLeft && !opened)
      ExploreRPP.ChestRPDic.Set(id, {{Type::宝箱可开启, State::PS_Display}});
    else
      ExploreRPP.ChestRPDic.Set(id, {{Type::完成, State::PS_Hide}});
  }
  // Sent after the loop, so listeners find the whole dictionary rebuilt.
  Messenger::Broadcast(GlobalEvent_Type::红点_宝箱_可采集);
}

int32_t Explore::GetOpenedChestCount() const { return chestInfo ? chestInfo->GetUnlockChestCount() : 0; }

int32_t Explore::GetTargetPostCount(int32_t count) const {
  return TargetStage(Config::PostcardReward::PostcardRewardConfigDIC, postcardInfo ? &postcardInfo->Stage : nullptr,
                     count, LastPostcardStage());
}

int32_t Explore::GetTargetChestCount(int32_t count) const {
  return TargetStage(Config::ChestReward::ChestRewardConfigDic, chestInfo ? &chestInfo->stage : nullptr, count,
                     LastChestStage());
}

// With stages 5, 10 and 20 and 5 taken, 12 collected gives target 10 and true, while 7 collected
// gives target 10 and false. Once all are taken the target falls back to 20, whose key is present,
// so the result is false.
bool Explore::RPPCheckPostcard() const {
  const auto n = static_cast<int32_t>(Collected());
  const int32_t s = GetTargetPostCount(n);
  return n >= s && postcardInfo && postcardInfo->Stage.count(s) == 0;
}

bool Explore::RPPCheckChest() const {
  const int32_t n = GetOpenedChestCount();
  const int32_t s = GetTargetChestCount(n);
  return n >= s && chestInfo && chestInfo->stage.count(s) == 0;
}

bool Explore::RPPCheckLastPostcardStage() const {
  // Without this test a missing last row would give stage 0, which any count reaches.
  if (!Config::PostcardReward::LastPostcardReward || !postcardInfo) return false;
  const int32_t s = LastPostcardStage();
  // Looks at the final stage alone: with 20 of 20 collected it holds even while an earlier stage
  // is still untaken.
  return static_cast<int32_t>(Collected()) >= s && postcardInfo->Stage.count(s) == 0;
}

bool Explore::RPPCheckLastChestStage() const {
  if (!Config::ChestReward::LastChestReward || !chestInfo) return false;
  const int32_t s = LastChestStage();
  return GetOpenedChestCount() >= s && chestInfo->stage.count(s) == 0;
}

bool Explore::RPPCheckPostcardAny(int32_t id) const { return AnyShown(ExploreRPP.PostcardRPDic, id); }
bool Explore::RPPCheckChestAny(int32_t id) const { return AnyShown(ExploreRPP.ChestRPDic, id); }

void User::InitExploreInfo(const Pb::User& user) {
  if (m_ExploreData)
    m_ExploreData->Updata(user.userprobe());
  else
    m_ExploreData = std::make_shared<Explore>(user.userprobe());
  // Both passes read the records refreshed above, so they must come after Updata.
  m_ExploreData->UpdatePostcardRP();
  m_ExploreData->UpdateChestRP();
}

}  // namespace Model
