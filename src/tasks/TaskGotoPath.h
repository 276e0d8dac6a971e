#pragma once
// Pursuing one task: each request makes a TaskInfo bound to the task. The
// tracker row, the task window's go button and the activity windows call
// BeginTask(task)->GoToTask(); TaskIsNeedGoToPash tells them whether a go
// button leads anywhere. The task controller calls TrackCollctionPos when a
// talk leads into a collection.
//
// Threads: main thread only.

#include <cstdint>
#include <memory>

namespace Config {
struct CollectionData;
struct TaskSpeak;
}  // namespace Config
namespace Model {
class Task;
class TaskTargetState;
}  // namespace Model

class TaskGotoPath {
 public:
  class TaskInfo;

  static std::shared_ptr<TaskInfo> BeginTask(std::shared_ptr<Model::Task> task);
  static std::shared_ptr<TaskInfo> BeginTask();

  class TaskInfo : public std::enable_shared_from_this<TaskInfo> {
   public:
    explicit TaskInfo(std::shared_ptr<Model::Task> task);

    void GoToTask();
    bool TaskIsNeedGoToPash(const std::shared_ptr<Model::Task>& task);
    void TrackCollctionPos(const Config::CollectionData& collection);
    bool CheckNeedTalkToNpc(const Model::TaskTargetState& target);

    void SendTaskAccept();
    void SendTaskSubmit();

    const std::shared_ptr<Model::Task>& currTaskData() const { return currTaskData_; }

   private:
    std::shared_ptr<Model::Task> currTaskData_;
  };
};
