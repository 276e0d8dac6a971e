#pragma once
// Fashion: one cell of the fashion centre's list (a copy of the centre's
// "ItemCell"). It shows one fashion's name, icon and quality frame, whether
// the player owns it ("-300143" for good, or the time left of a
// time-limited one), a wear label (owned "-300140", worn "-300141", tried on
// "-300142") and the mark "ItemChoose" while the centre's preview wears it.
// A click hands the cell to its centre (OnTryFashion).
//
// The count-down works in Unix seconds against the server clock, so the
// device's time zone never shifts an expiry; at expiry the text empties and
// the fashion counts as not owned. One count-down per cell: it runs on
// "Main" (so it goes on while the bag shows another tab), and stops when the
// cell is recycled, refilled or destroyed.
//
// A hidden cell hears no notices; its state is computed again when the
// centre fills or refreshes it.
//
// Threads: main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "look/FashionState.h"
#include "ui/windows/WinBase.h"

namespace Config {
struct ClothesMainData;
}
class WinFashionCenter;

class Fashion : public WinBase {
 public:
  static constexpr const char* kClassName = "Fashion";

  static void Register();

  // Shows the cell and fills it with `row` for `host`.
  void ReUse(std::shared_ptr<Config::ClothesMainData> SI, WinFashionCenter* host);
  void UpdateState();
  // Whether the host's preview outfit (of the fashion's sex) holds it.
  bool IsWearingThisfashion() const;
  void ChangeWearState(FashionState wear);
  void OnTimeOut();
  // Hides the cell, drops its click action and stops its count-down.
  void Recycle();

  // The click action the centre sets.
  std::function<void(Fashion*)> OnTryFashion;

  bool IsHaveThisFashion = false;
  FashionState State() const { return mFashionState; }
  const std::shared_ptr<Config::ClothesMainData>& Clothcontent() const { return _clothcontent; }
  int32_t FashionId() const;
  bool CountingDown() const;
  // The count-down text for `remaining` seconds (its largest whole unit);
  // false when under a second is left and the text stays.
  static bool CountDownText(double remaining, std::string& text);
  // A fashion cell's wear label for `state` (empty for none).
  static std::string WearLabel(FashionState state);

 protected:
  void OnDestroy() override;

 private:
  void IntObj();
  void StopCountDown();
  void StartCountDown(int64_t expiredTime);

  bool _looked = false;
  engine::Ref<engine::SceneObject> ItemNomal, ItemChoose, ItemName, OwnStateText, WearText, PropIcon, LockIcon;
  engine::Ref<WinFashionCenter> _host;
  std::shared_ptr<Config::ClothesMainData> _clothcontent;
  FashionState mFashionState = FashionState::Non;
  engine::RoutineHandle TimeLoop;
};
