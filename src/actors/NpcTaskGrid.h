#pragma once
// NpcTaskGrid: one row of the task list of the NPC dialogue window. It
// shows the task's state marker and caption; a tap accepts or submits the
// task at once when it has no talk, and otherwise opens the task's talk
// (the accept or hand-in talk, or the talk of its first target in
// progress). Rows close themselves when their task is gone.
//
// The dialogue window and the task talk are built above the actors; they
// are reached through NpcTaskGridHooks.
// Threads: main thread only.

#include <cstdint>
#include <functional>

#include "engine/core/Ref.h"
#include "tables/Rows.h"
#include "ui/windows/MainWin.h"

namespace engine {
class PointerEventData;
class Text;
}  // namespace engine
namespace Model {
class Task;
}
namespace Config {
struct TaskSpeak;
}
class NetDataController;

struct NpcTaskGridHooks {
  // The task talk's ShowTaskSpeak(task, talk). Installed by the task talk
  // (TaskTalk::Register).
  static inline std::function<void(Model::Task&, const Config::Ptr<Config::TaskSpeak>&)> showTaskSpeak;
  // Hides the task list of the open NPC dialogue window (nothing when none
  // is open). Installed by the NPC dialogue window (WinNpcDialog::Register).
  static inline std::function<void()> hideDialogTasks;
  static void Reset() {
    showTaskSpeak = nullptr;
    hideDialogTasks = nullptr;
  }
};

class NpcTaskGrid : public MainWin {
 public:
  enum class Btn_type : int32_t { Conduct = 0, performable = 1, Receive = 2, COUNT = 3 };

  int32_t taskId = 0;

  void InitShow();
  void ShowTaskState(const Model::Task& _taksdata);
  void OnClick(engine::PointerEventData& _buttonType);
  void SendTaskAccept();
  void SendTaskSubmit();
  void WinClose();

  // The caption prefix of a task type ("[...]" for types 1 to 7, else "").
  static std::string TypePrefix(int32_t taskType);
  engine::SceneObject* Marker(Btn_type type) const;
  engine::Text* Caption() const { return desText.get(); }

 protected:
  void Start() override;

 private:
  void SwithTaskStata(bool conduct, bool performable, bool receive);
  void Talk(Model::Task& task, int32_t talkId);

  engine::Ref<engine::SceneObject> Conduct;
  engine::Ref<engine::SceneObject> performable;
  engine::Ref<engine::SceneObject> Receive;
  engine::Ref<engine::Text> desText;
  engine::Ref<NetDataController> modelTask;
};
