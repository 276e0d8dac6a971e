#pragma once
// Task records as the server encodes them, and a fixture with a small task
// table: tasks, their conditions, the honour levels and the activity overview.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/ModelTestSupport.h"
#include "protocol/task/task_records.pb.h"
#include "tables/ActivityTables.h"
#include "tables/AppearanceTables.h"
#include "tables/DialogueTables.h"
#include "tables/TaskTables.h"

namespace tasktest {

inline Pb::TaskTargetState Leaf(int32_t type, int32_t state, int64_t num = 0) {
  Pb::TaskTargetStateData_Simple data;
  data.set_num(num);
  Pb::TaskTargetState node;
  node.set_type(type);
  node.set_state(state);
  node.set_data(data.SerializeAsString());
  return node;
}

inline Pb::TaskTargetState Group(int32_t type, int32_t state, const std::vector<Pb::TaskTargetState>& childs) {
  Pb::TaskTargetStateData_Complex data;
  for (const auto& child : childs) *data.add_childs() = child;
  Pb::TaskTargetState node;
  node.set_type(type);
  node.set_state(state);
  node.set_data(data.SerializeAsString());
  return node;
}
inline Pb::TaskTargetState Serial(int32_t state, const std::vector<Pb::TaskTargetState>& childs) {
  return Group(1000, state, childs);
}
inline Pb::TaskTargetState Parallel(int32_t state, const std::vector<Pb::TaskTargetState>& childs) {
  return Group(1001, state, childs);
}

// The wire bytes of `depth` serial groups (in state 2), each holding the
// next as its one child, around `leaf`: written from the inside out in one
// pass, since wrapping a record level by level copies every level below.
inline std::string DeepSerialBytes(int depth, const Pb::TaskTargetState& leaf) {
  std::string reversed = leaf.SerializeAsString();
  std::reverse(reversed.begin(), reversed.end());
  const auto prefix = [&reversed](std::string head) {
    uint64_t length = reversed.size();
    do {
      head.push_back(static_cast<char>((length & 0x7f) | (length > 0x7f ? 0x80 : 0)));
      length >>= 7;
    } while (length);
    reversed.append(head.rbegin(), head.rend());
  };
  for (int level = 0; level < depth; ++level) {
    prefix("\x12");                                      // the group's child
    prefix(std::string("\x08\xe8\x07\x10\x02\x1a", 6));  // type 1000, state 2, data
  }
  std::reverse(reversed.begin(), reversed.end());
  return reversed;
}

// A task state through its encoding.
inline Pb::TaskState State(int32_t id, int32_t state, std::optional<Pb::TaskTargetState> root = std::nullopt) {
  Pb::TaskState record;
  record.set_taskid(id);
  record.set_state(state);
  if (root) *record.mutable_targetstate() = *root;
  return modeltest::Wire(record);
}

class TaskTest : public modeltest::ModelTest {
 protected:
  // Tasks: 1 branch with three steps (limits 11, 12, 13); 3 without
  // conditions; 4 with a missing condition row; 5 with one condition;
  // 7 a daily task; 8 an achievement; 9 an honour target; 300025/300026/
  // 300035 the camp tasks; plots 201 (tasks 201, 202), 301 (301), 401 (401).
  void LoadTaskTables(std::string_view extraTasks = "") {
    WriteTable("speak", "[]");
    WriteTable("task_limit", R"([
      {"limit_id": 11, "limit_condit": [[5, 1], [9, 700, 5]]},
      {"limit_id": 12, "limit_condit": [[6, 2], [9, 701, 3]]},
      {"limit_id": 13, "limit_condit": [[5, 3]]}
    ])");
    std::string tasks = R"([
      {"id": 1, "type": 3, "completeValue": [11, 12, 13], "taskClass": 4, "acceptNpcId": 21, "submitNpcId": 22,
       "receive_talk": 31, "refer_talk": 32, "taskClass1": 6, "task_reward": 77},
      {"id": 3, "type": 3},
      {"id": 4, "type": 3, "completeValue": [99]},
      {"id": 5, "type": 3, "completeValue": [13]},
      {"id": 7, "type": 4, "completeValue": [13]},
      {"id": 8, "type": 8, "taskClass": 12, "completeValue": [13]},
      {"id": 9, "type": 9, "completeValue": [13]},
      {"id": 10, "type": 9, "completeValue": [13]},
      {"id": 300025, "type": 11}, {"id": 300026, "type": 11}, {"id": 300035, "type": 11},
      {"id": 201, "type": 2, "plot": 201, "taskClass": 1, "next_task": 202},
      {"id": 202, "type": 2, "plot": 201, "taskClass": 1},
      {"id": 301, "type": 2, "plot": 301, "taskClass": 2},
      {"id": 401, "type": 2, "plot": 401, "taskClass": 3})";
    tasks += extraTasks;
    tasks += "]";
    WriteTable("task", tasks);
    Config::ConfigManager::Load<Config::TaskSpeak>(false);
    Config::ConfigManager::Load<Config::TaskLimit>(false);
    Config::ConfigManager::Load<Config::Task>(false);
  }
};

}  // namespace tasktest
