#include "tables/TaskTables.h"

#include "tables/Localize.h"

namespace Config {

void Task::SetDifficulty(int32_t grade) {
  // The name of the grade (TaskDifficultyBy_lv: 简单 1, 一般 2, 困难 3, 危险 4).
  static const char* const names[] = {"简单", "一般", "困难", "危险"};
  task_dif = grade >= 1 && grade <= 4 ? names[grade - 1] : std::to_string(grade);
}

OrderedDict<Task::Key, Ptr<Task>> Task::TaskConfigs;

Ptr<Task> Task::GetTask(Key id) { return TaskConfigs.Get(id); }

void Task::InitConfigs(Rows<Task>& rows) {
  TaskConfigs.Clear();
  for (auto& row : rows) {
    TaskConfigs.Set(row->id, row);
  }
}

OrderedDict<TaskLimit::Key, Ptr<TaskLimit>> TaskLimit::TaskLimikConfigDic;

Ptr<TaskLimit> TaskLimit::GetTaskLimit(Key id) { return TaskLimikConfigDic.Get(id); }

void TaskLimit::InitConfigs(Rows<TaskLimit>& rows) {
  TaskLimikConfigDic.Clear();
  for (auto& row : rows) {
    LocalizeInPlace(row->limit_tips);
    LocalizeInPlace(row->guide_speak);
    TaskLimikConfigDic.Set(row->limit_id, row);
  }
}

OrderedDict<FamilyTask::Key, Ptr<FamilyTask>> FamilyTask::FamilyTaskConfigDic;

Ptr<FamilyTask> FamilyTask::GetItem(Key id) { return FamilyTaskConfigDic.Get(id); }

void FamilyTask::InitConfigs(Rows<FamilyTask>& rows) {
  FamilyTaskConfigDic.Clear();
  for (auto& row : rows) {
    FamilyTaskConfigDic.Set(row->pool_id, row);
  }
}

OrderedDict<FamilyTask_ID::Key, Ptr<FamilyTask_ID>> FamilyTask_ID::FamilyTask_IDConfigDic;

Ptr<FamilyTask_ID> FamilyTask_ID::GetItem(Key id) { return FamilyTask_IDConfigDic.Get(id); }

void FamilyTask_ID::InitConfigs(Rows<FamilyTask_ID>& rows) {
  FamilyTask_IDConfigDic.Clear();
  for (auto& row : rows) {
    FamilyTask_IDConfigDic.Set(row->id, row);
  }
}

OrderedDict<GuideData::Key, Ptr<GuideData>> GuideData::GuideDataConfigDic;

Ptr<GuideData> GuideData::GetGuideDataByid(Key id) { return GuideDataConfigDic.Get(id); }

void GuideData::InitConfigs(Rows<GuideData>& rows) {
  GuideDataConfigDic.Clear();
  for (auto& row : rows) {
    GuideDataConfigDic.Set(row->Guide_id, row);
  }
}

OrderedDict<int32_t, Ptr<TaskAllTogether>> TaskAllTogether::ActivityConfigDic;

Ptr<TaskAllTogether> TaskAllTogether::GetItem(int32_t id) { return ActivityConfigDic.Get(id); }

void TaskAllTogether::InitConfigs(Rows<TaskAllTogether>& rows) {
  ActivityConfigDic.Clear();
  for (auto& row : rows) {
    ActivityConfigDic.Set(row->id, row);
  }
}

}  // namespace Config
