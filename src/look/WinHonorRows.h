#pragma once
// HonorMainData: one row of the honour window's task list. A numbered
// description with the task's progress worked into it and coloured by the
// task's state, the first item of the task's reward, and by state a go
// button (walks toward the task, then closes the honour window), a submit
// button (70005, behind a 0.5 s interval) or the completed stamp. A row on
// a page above the player's level shows no button and no stamp. The row
// redraws itself whenever it is shown.
//
// `honorparts` holds what the honour windows share: the reward cells of a
// reward row and the task tracker's refresh on closing.
//
// Threads: main thread only.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "ui/windows/MainWin.h"

namespace Model {
class Task;
}
namespace engine {
class Component;
}
class NDCTask;

namespace honorparts {
// Destroys every child of `area` but "grid" and clones `grid` for the
// first `most` items of the reward row (nothing without the row).
void FillRewards(engine::SceneObject* area, engine::SceneObject* grid, int32_t rewardId, size_t most);
// Refreshes the HUD's task tracker now when it shows, else as soon as it
// does (checked every 0.1 s by a routine of `owner`, replacing `wait`).
void RefreshTrackerWhenShown(engine::Component& owner, engine::RoutineHandle& wait);
}  // namespace honorparts

class HonorMainData : public MainWin {
 public:
  static constexpr const char* kClassName = "HonorMainData";
  static constexpr double kSubmitInterval = 0.5;
  // The process-target kinds whose progress shows as a label, not a go button.
  static bool ShowsProgressLabel(int32_t targetType);

  static void Register();

  HonorMainData() = default;
  HonorMainData(const HonorMainData& other) : MainWin(other) {}

  std::shared_ptr<Model::Task> CurrentTask;
  int32_t AimIndex = 0;
  bool IsHideTaksState() const { return _isHideTaksState; }
  void SetIsHideTaksState(bool hide) { _isHideTaksState = hide; }

  void ShowInit();
  void SendTaskSubmit();
  void OnClickGoTo();
  void Close() override;

  // The five forms: the progress form (with the optional "[1]" and "[2]"
  // fillers) and the name form.
  static std::string SlicingText(const std::string& text, int32_t state, int32_t finish, int32_t need);
  static std::string SlicingText(const std::string& text, int32_t state, int32_t finish, int32_t need,
                                 const std::string& one);
  static std::string SlicingText(const std::string& text, int32_t state, int32_t finish, int32_t need,
                                 const std::string& one, const std::string& two);
  static std::string SlicingText(const std::string& text, int32_t state, const std::string& name);

  int32_t FinishNum = 0;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;

 private:
  void Wire();
  std::string Description(int32_t state);

  bool _isHideTaksState = false;
  bool _wired = false;
  double _intervalTime = -1e9;
  int32_t _finishMaxNum = 0;
  engine::Ref<engine::SceneObject> _text, _reward, _grid, _go, _submit, _stamp, _progress;
};
