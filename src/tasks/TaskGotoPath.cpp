#include "tasks/TaskGotoPath.h"

#include "model/Task.h"

std::shared_ptr<TaskGotoPath::TaskInfo> TaskGotoPath::BeginTask(std::shared_ptr<Model::Task> task) {
  return std::make_shared<TaskInfo>(std::move(task));
}

std::shared_ptr<TaskGotoPath::TaskInfo> TaskGotoPath::BeginTask() { return std::make_shared<TaskInfo>(nullptr); }

TaskGotoPath::TaskInfo::TaskInfo(std::shared_ptr<Model::Task> task) : currTaskData_(std::move(task)) {}

void TaskGotoPath::TaskInfo::GoToTask() {}

bool TaskGotoPath::TaskInfo::TaskIsNeedGoToPash(const std::shared_ptr<Model::Task>&) { return false; }

void TaskGotoPath::TaskInfo::TrackCollctionPos(const Config::CollectionData&) {}

bool TaskGotoPath::TaskInfo::CheckNeedTalkToNpc(const Model::TaskTargetState&) { return false; }

void TaskGotoPath::TaskInfo::SendTaskAccept() {}

void TaskGotoPath::TaskInfo::SendTaskSubmit() {}
