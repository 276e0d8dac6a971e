#pragma once
// WinRunTaskFlop: the card flop of a ring task's reward box, opened with the
// box's goal id. Three cards show the goal's three rewards face up; a tap on
// a face shuffles them face down (only until the first card is taken), a tap
// on a face-down card takes it (the server decides the reward and the card
// turns to show it). Free flips come with the goal; past them each card has a
// buy control (diamonds, up to the ring's limit) whose purchase takes that
// card at once.
//
// While a take is out the input mask stands; it lifts on the answer, with or
// without a reward. A refusal reaches no view (the task controller tips it),
// so after one, as while no answer comes, the mask stays; the area outside
// the panel still closes the window.
//
// Threads: main thread only.

#include <any>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "ui/windows/MainWin.h"

namespace Pb {
class Task_TakeRingGoalBonus_Response;
class Task_RingGoalStateChanged_Notify;
class Task_BuyRingGoalCount_Response;
}  // namespace Pb
namespace Model {
class TaskRingGoalState;
}
namespace engine {
class Text;
}
namespace Config {
template <class T>
class Array;
}

class WinRunTaskFlop : public MainWin {
 public:
  static constexpr const char* kClassName = "WinRunTaskFlop";
  static constexpr float kTakeEvery = 1;

  enum class Btn_type : int32_t {
    bgBtn = 0,
    card_1_front = 1,
    card_1_back = 2,
    card_2_front = 3,
    card_2_back = 4,
    card_3_front = 5,
    card_3_back = 6,
    buyBtn = 7,
    COUNT = 8,
  };
  static std::optional<Btn_type> ParseBtnType(std::string_view name);

  static void Register();

  struct Card {
    engine::Ref<engine::SceneObject> root, front, back, grid, Buy;
  };

  engine::Ref<engine::SceneObject> bgRect, bgBtn, card_content, mask;
  engine::Ref<engine::Text> Tip_Text;
  std::array<Card, 3> cards;
  std::vector<engine::Ref<engine::SceneObject>> btnsArray;
  int32_t id = 0;
  int32_t Maxflop = 0;
  int32_t reward_prop_id = 0;
  int64_t num = 0;
  int32_t FlopIndex = 0;
  bool isFirstSelect = false;
  std::shared_ptr<Model::TaskRingGoalState> taskringgoal;
  int32_t SurplusCount = 0;
  double deletime = -1e9;

  void OnInit(std::any param) override;
  void ShowMenuUI(engine::SceneObject* clicked);
  void OnClick(Btn_type type);
  void OnClickBuy(int32_t index);
  void ShowInit();
  void ShuffleCards();
  void SendTaskTakeRingGoalBonus();
  void RecTaskTakeRingGoalBonus(std::shared_ptr<Pb::Task_TakeRingGoalBonus_Response> answer);
  void RecTaskRingGoalStateChanged(std::shared_ptr<Pb::Task_RingGoalStateChanged_Notify> notice);
  void RecTaskBuyRingGoalCount(std::shared_ptr<Pb::Task_BuyRingGoalCount_Response> answer);
  void WinClose();
  // Ten draws from 0 to 10, each kept once (nothing in the client calls it).
  static void Shuffle(std::vector<int32_t>& list);
  bool masked() const;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void ShowReward(const Config::Array<int32_t>& entry, engine::SceneObject* cell);
  void ShowReward(int32_t item, int64_t count, engine::SceneObject* cell);
  void SetMask(bool shown);
  void OnConfirmBuy();
  engine::Routine SwapCards();
  engine::Routine CloseAfterSlide();

};
