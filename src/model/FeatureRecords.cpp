/*
 * Copies protobuf records into the per-feature models. Synthesis sections are refreshed in place,
 * so holders of a section pointer see the new values, while the wheels are discarded and built
 * anew. A task is created only for an id its activity defines.
 */
#include "model/FeatureRecords.h"

#include "qz/Logger.h"

namespace Model {

void GoldSmeltSectionData::FormPB(const Pb::GoldSmeltSectionData& data) {
  id = data.id();
  lv = data.lv();
  exp = data.exp();
  count = data.count();
  unlock = data.unlock();
}

void GoldSmeltData::FormPb(const Pb::GoldSmeltData* data) {
  if (!data) return;
  for (const auto& [group, section] : data->data()) {
    // A new group gets a null slot here, which the else branch fills at once.
    auto& held = GoldSmeltDataDic[group];
    if (held)
      held->FormPB(section);
    else
      held = std::make_shared<GoldSmeltSectionData>(section);
  }
}

void Indiana::FromPB(const Record& wheels) {
  IndianaDic.clear();
  for (const auto& [id, wheel] : wheels) {
    auto table = std::make_shared<Turntable>();
    table->luckyVal = wheel.accumulatevalue();
    table->hadOpenCount = wheel.hadopencount();
    table->openTrail.insert(wheel.opentrail().begin(), wheel.opentrail().end());
    IndianaDic.emplace(id, std::move(table));
  }
}

std::shared_ptr<Task> ActivityTaskManager::AddOrUpdateTask(const Pb::TaskState& state) {
  if (!activity || !activity->GetTaskById(state.taskid())) {
    Qz::Logger::LogError(std::to_string(state.taskid()));
    return nullptr;
  }
  // The id is checked before this lookup, which adds an empty slot for a new id, so a rejected id
  // leaves no null task in the list.
  auto& task = allTaskDataDic[state.taskid()];
  if (task)
    task->UpdateTask(state);
  else
    task = std::make_shared<Task>(state, activity);
  return task;
}

std::shared_ptr<Task> ActivityTaskManager::GetTask(int32_t taskId) const {
  const auto it = allTaskDataDic.find(taskId);
  return it == allTaskDataDic.end() ? nullptr : it->second;
}

}  // namespace Model
