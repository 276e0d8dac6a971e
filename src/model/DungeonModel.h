#pragma once
// Model::CopyUserData: the current player's dungeon progress (solo entries
// used today, one record per dungeon, the unfinished runs) and the dungeon
// red points (a first-pass or three-star reward to take). Held by
// Model::User::m_CopyUserData; a login refill merges the records and the
// runs under way, keeping those the new record does not name.
//
// Threads: main thread only.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "protocol/dungeon/dungeon_records.pb.h"

namespace Model {

struct CopyRecord {
  explicit CopyRecord(const Pb::FbRecord& record) { Updata(record); }
  void Updata(const Pb::FbRecord& record);
  int32_t Id = 0;
  bool Unlock = false;
  int32_t PassStar = 0;
  bool TaskFirstReward = false;
  bool Task3StarReward = false;
};

struct CopyProcess {
  explicit CopyProcess(const Pb::FbProcess& record) { Updata(&record); }
  // None: nothing changes.
  void Updata(const Pb::FbProcess* record);
  int32_t id = 0;
  int32_t wave = 0;
  std::vector<int32_t> remainUnits;
};

// A team member who could not enter a dungeon.
struct UserFbEnterFailedInfo {
  explicit UserFbEnterFailedInfo(const Pb::UserFbEnterFailedInfo& record) { FromPb(record); }
  void FromPb(const Pb::UserFbEnterFailedInfo& record);
  int64_t userId = 0;
  int32_t errorcode = 0;
  std::string userName;
  bool isFbUnlock = false;
  int32_t lv = 0;
};

class CopyUserData {
 public:
  explicit CopyUserData(const Pb::FbUserData& record) { Updata(record); }
  void Updata(const Pb::FbUserData& record);
  // Asks the dungeon red points to re-run.
  static void UpdateRedPointData();

  bool RPFirstReward(int32_t id) const;
  bool RPDefficultShow(int32_t id) const { return RPFirstReward(id); }
  bool RPAnyCopyGroupShow(int32_t group) const;
  static bool RPMopUp(int32_t /*id*/) { return false; }

  int32_t SingleCopyCount = 0;
  std::map<int32_t, CopyRecord> copyRecord;
  std::map<int32_t, CopyProcess> copyProcess;
};

}  // namespace Model
