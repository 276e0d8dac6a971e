#pragma once
// Model::Explore: the current player's exploration (Model::User::
// m_ExploreData): the postcards collected and the chests opened, each with
// a daily allowance and stage rewards, and the exploration red points.
// Model::ChestInfo is the chest half of the record.
//
// Threads: main thread only.

#include <cstdint>
#include <map>
#include <memory>

#include "model/Pet.h"
#include "model/SmallRecords.h"
#include "protocol/activity/activity_records.pb.h"
#include "tables/OrderedDict.h"

namespace Model {

class ChestInfo {
 public:
  explicit ChestInfo(const Pb::ChestInfo& chest) { Updata(chest); }
  // Merges the states and stages; today's free opens count only when the
  // last free open fell on the server's current calendar day.
  void Updata(const Pb::ChestInfo& chest);
  int32_t GetUnlockChestCount() const;
  // The opens left today: the bought ones and the day's free ones, less the
  // free ones used (the bound of the range when the server's counts add up
  // beyond it).
  int32_t OpensLeft() const;
  void UpdateStage(const google::protobuf::Map<int32_t, bool>& stage);

  std::map<int32_t, int32_t> AlreadyOpList;  // chest id -> state, 2 opened
  int64_t LastFreeOpenTime = 0;
  int32_t FreeOpenCount = 0;
  int32_t BuySurplusCount = 0;
  int32_t EveryDayFreeMaxCount = 0;
  std::map<int32_t, bool> stage;
};

class ExploreRPPData {
 public:
  enum class RPPType : int32_t { 明信片可采集 = 0, 明信片可分享 = 1, 宝箱可开启 = 2, 完成 = 3 };
  using Record = std::map<RPPType, RPP::State>;
  Config::OrderedDict<int32_t, Record> PostcardRPDic;
  Config::OrderedDict<int32_t, Record> ChestRPDic;
};

class Explore {
 public:
  explicit Explore(const Pb::Probe& record) { Updata(record); }
  // Refreshes the two records (each made on first use); no red point is
  // recomputed here.
  void Updata(const Pb::Probe& record);
  void UpdatePostcardRP();
  void UpdateChestRP();

  int32_t GetOpenedChestCount() const;
  int32_t GetTargetPostCount(int32_t count) const;
  int32_t GetTargetChestCount(int32_t count) const;
  bool RPPCheckPostcard() const;
  bool RPPCheckChest() const;
  bool AnyRPShow() const { return RPPCheckPostcard() || RPPCheckChest(); }
  bool RPPCheckLastPostcardStage() const;
  bool RPPCheckLastChestStage() const;
  bool RPPCheckPostcardAny(int32_t id) const;
  bool RPPCheckChestAny(int32_t id) const;

  std::unique_ptr<PostcardInfo> postcardInfo;
  std::unique_ptr<ChestInfo> chestInfo;
  ExploreRPPData ExploreRPP;

 private:
  size_t Collected() const { return postcardInfo ? postcardInfo->UnlockList.size() : 0; }
};

}  // namespace Model
