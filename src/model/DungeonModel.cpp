/*
 * Merges the server's dungeon records into the player's progress and answers whether a reward is
 * waiting. User::InitCopyUserData creates the progress object the first time and later updates
 * that same object, so pointers already handed out stay current. CopyUserData::Updata passes each
 * record on to its entry and then broadcasts the red point event.
 */
#include "model/DungeonModel.h"

#include "model/User.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "protocol/ExtendPB.h"
#include "tables/DungeonTables.h"

namespace Model {

void CopyRecord::Updata(const Pb::FbRecord& record) {
  Id = record.id();
  Unlock = record.unlock();
  PassStar = record.passstar();
  TaskFirstReward = record.takefirstreward();
  Task3StarReward = record.take3starreward();
}

void CopyProcess::Updata(const Pb::FbProcess* record) {
  if (!record) return;
  id = record->id();
  wave = record->wave();
  // The list is replaced, not merged: units missing from the new record are gone.
  remainUnits.assign(record->remainunits().begin(), record->remainunits().end());
}

void UserFbEnterFailedInfo::FromPb(const Pb::UserFbEnterFailedInfo& record) {
  userId = record.userid();
  errorcode = record.errorcode();
  userName = ExtendPB::ToText(record.username());
  isFbUnlock = record.isfbunlock();
  lv = record.lv();
}

void CopyUserData::Updata(const Pb::FbUserData& record) {
  SingleCopyCount = record.fbcount();
  for (const auto& r : record.records()) {
    // CopyRecord has no default constructor, so operator[] cannot be used here; a known entry is
    // updated in place and a new one is built from the record.
    if (auto it = copyRecord.find(r.id()); it != copyRecord.end())
      it->second.Updata(r);
    else
      copyRecord.emplace(r.id(), CopyRecord(r));
  }
  for (const auto& p : record.processes()) {
    if (auto it = copyProcess.find(p.id()); it != copyProcess.end())
      it->second.Updata(&p);
    else
      copyProcess.emplace(p.id(), CopyProcess(p));
  }
  // Sent last, once both maps hold the new data.
  UpdateRedPointData();
}

void CopyUserData::UpdateRedPointData() { Messenger::Broadcast(GlobalEvent_Type::副本_宝箱_可领取); }

bool CopyUserData::RPFirstReward(int32_t id) const {
  const auto it = copyRecord.find(id);
  if (it == copyRecord.end()) return false;
  const CopyRecord& r = it->second;
  // The star count decides which rewards count. With the first reward taken and the three-star one
  // not, 2 stars give false and 3 stars give true; 0 stars always give false.
  if (r.PassStar == 1 || r.PassStar == 2) return !r.TaskFirstReward;
  if (r.PassStar == 3) return !r.TaskFirstReward || !r.Task3StarReward;
  return false;
}

bool CopyUserData::RPAnyCopyGroupShow(int32_t group) const {
  Config::Rows<Config::CopyMainData> dungeons;
  if (!Config::CopyMainData::CopyMainGroupSelfConfigDic.TryGetValue(group, dungeons)) return false;
  for (const auto& row : dungeons)
    if (RPFirstReward(row->copy_id)) return true;
  return false;
}

}  // namespace Model

namespace Model {

void User::InitCopyUserData(const Pb::User& user) {
  if (m_CopyUserData)
    m_CopyUserData->Updata(user.fbdata());
  else
    m_CopyUserData = std::make_shared<CopyUserData>(user.fbdata());
}

}  // namespace Model
