#pragma once
// WinTaskExchange: the security pool exchange ("task_ui"/"Taskexchange"),
// opened by the security task window with the held medal type. A slider
// picks a count up to the smaller of the medals held and the pool's units;
// the two reward cells show what that count yields, and the exchange
// button sends it (70027) and closes the window. The answer reaches the
// security task window through the task controller.
//
// The preview multiplies by the medal's multiple minus 1, while the pool
// panel of the security window multiplies by the multiple itself; both are
// kept until the server's meaning is known.
//
// Threads: main thread only.

#include <any>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "ui/windows/MainWin.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine
class NDCTask;

class WinTaskExchange : public MainWin {
 public:
  static constexpr const char* kClassName = "WinTaskExchange";
  static void Register();

  engine::Ref<engine::SceneObject> bgBtn, ordinary_grids, senior_grids, bronzeImage, silverImage, GoldImage;
  engine::Ref<engine::Text> currNum, MaxNum;
  engine::Ref<engine::Slider> slider;
  std::vector<int32_t> tasksecurity_reward_easy, tasksecurity_reward_hard;
  engine::Ref<engine::Text> reward_easy_num, reward_hard_num;
  engine::Ref<engine::SceneObject> exchangeBtn;
  engine::Ref<NDCTask> modelTask;
  int32_t haveMadalType = 0;
  int32_t curr_Num = 0;
  engine::Ref<engine::SceneObject> bgRect;

  void OnInit(std::any param) override;
  void Init();
  void OnSlider(float value);
  void OnClickExchange();
  void OnClick();
  void Close() override;

  // The preview of n units under the multiple M: {easy, hard}.
  static std::pair<int64_t, int64_t> Preview(int64_t n, int64_t multiple, int64_t easyPerUnit, int64_t hardPerUnit);

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Routine InitWhenShown();
  engine::Routine closeMove();
};
