#pragma once
// WinPetPropertyAwakePracticeInfo: the practice-place window, opened from
// the awakening page for one pet. It shows the offered places (at most
// three cells; cells without a place are hidden), lets the player choose
// one and shows its price as cost rows ("bg/bg1/scroll/list", row template
// "item"), starts the practice there when the rows are met, counts
// down to the server's next re-draw of the offer and buys an early re-draw
// for diamonds.
//
// The automatic re-draw keeps one request in flight until its answer; a
// refused one (refusals reach no view) stays unanswered, so no more go. An
// answer whose next re-draw time has already passed is asked again at the
// next step. The start and the bought re-draw send on every press.
//
// Threads: main thread only.

#include <any>
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "pets/roster/WinPetParent.h"
#include "pets/roster/WinPetParentCost.h"
#include "ui/windows/MainWin.h"

class NDCPractice;

namespace Model {
class Pet;
}

class WinPetPropertyAwakePracticeInfo : public MainWin {
 public:
  WinPetPropertyAwakePracticeInfo() = default;
  WinPetPropertyAwakePracticeInfo(const WinPetPropertyAwakePracticeInfo& other) : MainWin(other) {}

  static constexpr int kCells = 3;
  static constexpr int32_t kPriceItem = 10050100;

  int64_t save_pet = 0;  // pet id
  engine::Ref<NDCPractice> modelPractice;
  std::array<engine::Ref<engine::SceneObject>, kCells> practice_items;
  int32_t curr_choose_index = -1;
  engine::Ref<engine::SceneObject> next_refresh_time, reset_practice_btn, goto_practice_btn;
  engine::Ref<engine::SceneObject> consume_item_clone_list, consume_item_clone;
  // The chosen place's cost rows, as drawn.
  PetCostRows::Records save_consume_items;
  int64_t resetPracticeCountDownTime = 0;
  bool IsRunResetPracticeCountDown = true;
  bool IsSendPracticeRefreshPlace = false;

  static void Register();
  // The duration text of a place: hours above 60 minutes, else minutes.
  static std::string PlaceTimeText(int32_t minutes);

  void OnInit(std::any param) override;
  void Redraw();
  void RevPracticeRefreshPlace(std::any);
  void RevPracticePetStartPractice(std::any);

  // The re-draw buy and the start, as their buttons do.
  void OnRefreshClick();
  void OnStartClick();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void ShowCell(int index, int32_t placeId);
  void Choose(int index);
  void UpdateCountDown();
  void SendAutomatic();
  void OnRefreshConfirmed();
  engine::Routine CountDownIE();
  Model::Pet* Pet() const;
  void DrawConsume(const Config::Array<Config::Array<int32_t>>* price);

  std::unique_ptr<WinPetParent> winPetParent;
  std::unique_ptr<PetCostRows> rows_;

};
