#pragma once
// Model::Setting: the player's automatic-capture settings (the hang-up
// record's Pb.Setting), with the ball lists turned into the order of balls
// to throw.
//
// Ball order: each of BallDataList and BallqualityDataList numbers the ball
// kinds (index = kind) with their place, 1 first, 0 for not used. The
// ordered list takes, in up to three passes, the first kind whose number is
// the next place (k + 1 with k kinds already listed); a gap in the numbers
// ends it, so [2, 1, 0] orders kinds (1, 0) and [1, 3, 0] only (0).
//
// Threads: main thread only.

#include <cstdint>
#include <vector>

#include "protocol/common/player_records.pb.h"

namespace Model {

class Setting {
 public:
  bool IsAutoCapOnline = false;
  bool IsAutoBuy = false;
  int32_t PetQuality = 0;
  std::vector<int32_t> BallDataList;
  std::vector<int32_t> BallQualityDataList;
  std::vector<int32_t> BalllistList;
  std::vector<int32_t> BallqualitylistList;

  Setting() = default;
  explicit Setting(const Pb::Setting& setting) { FromPB(&setting); }

  // Copies the record (nothing for none) and derives the ordered lists.
  void FromPB(const Pb::Setting* setting);
  // Copies another settings object (a window edits a copy and writes it
  // back) and derives the ordered lists.
  void SetSetting(const Setting& other);
  Pb::Setting GetSetting() const;
  // Derives BalllistList and BallqualitylistList from the place lists.
  void SetBallList();
  // Some entry of either place list is above 0.
  static bool IsSetAutoBall(const Setting& setting);
  // The kinds of `places` in throwing order.
  static std::vector<int32_t> BallOrder(const std::vector<int32_t>& places);
};

}  // namespace Model
