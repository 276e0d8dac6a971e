#pragma once
// Small per-feature models of the current player: synthesis progress per
// formula group, the treasure wheels, the tasks of one dynamic activity,
// and the empty activity record.
//
// Threads: main thread only.

#include <cstdint>
#include <map>
#include <memory>

#include "model/Dictionary.h"
#include "model/Task.h"
#include "protocol/activity/activity_records.pb.h"
#include "protocol/shop/shop_records.pb.h"

namespace Model {

class GoldSmeltSectionData {
 public:
  explicit GoldSmeltSectionData(const Pb::GoldSmeltSectionData& data) { FormPB(data); }
  void FormPB(const Pb::GoldSmeltSectionData& data);
  int32_t id = 0;
  int32_t lv = 0;
  int32_t exp = 0;
  int32_t count = 0;
  bool unlock = false;
};

class GoldSmeltData {
 public:
  explicit GoldSmeltData(const Pb::GoldSmeltData* data) { FormPb(data); }
  // Sections of the record are updated in place or added; others stay.
  void FormPb(const Pb::GoldSmeltData* data);
  // Formula group id -> section.
  std::map<int32_t, std::shared_ptr<GoldSmeltSectionData>> GoldSmeltDataDic;
};

class Turntable {
 public:
  std::map<int32_t, int32_t> openTrail;  // box id -> state
  int64_t luckyVal = 0;
  int64_t hadOpenCount = 0;
};

class Indiana {
 public:
  using Record = google::protobuf::Map<int32_t, Pb::TurnTableData>;
  Indiana() = default;
  explicit Indiana(const Record& wheels) { FromPB(wheels); }
  // Emptied and refilled, one turntable per entry.
  void FromPB(const Record& wheels);
  std::map<int32_t, std::shared_ptr<Turntable>> IndianaDic;
};

// The tasks of one dynamic activity (recharge, carve-diamond, train-road).
class ActivityTaskManager {
 public:
  explicit ActivityTaskManager(std::shared_ptr<DynamicActivity> owner) : activity(std::move(owner)) {}
  // Updates or adds the task; none (logged) when the activity defines no
  // task of that id.
  std::shared_ptr<Task> AddOrUpdateTask(const Pb::TaskState& state);
  std::shared_ptr<Task> GetTask(int32_t taskId) const;

  std::shared_ptr<DynamicActivity> activity;
  // In the order the game's dictionaries keep (Dictionary.h): the activity
  // windows list the tasks so.
  Dictionary<int32_t, std::shared_ptr<Task>> allTaskDataDic;
};

class Activity {};

}  // namespace Model
