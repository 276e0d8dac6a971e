#pragma once
// WinRewardItem: one milestone row of the welfare pages (a level reached, a
// power reached, a number of gacha draws). The page copies its row template,
// adds this component, calls Init before the row's first frame, and sorts the
// claimed rows last with IsGradeHaveGot, IsPowerHaveGot or IsGashaponHaveGot.
// The row shows the milestone's description and reward cells, a claim button
// that stays grey until the milestone is reached, and the claimed mark once
// taken; a claim asks the welfare controller (110001) and the row changes
// only on the answer ("RecActivityWelFare"), when it moves to the end.
//
// Children: "Describe", "Award/ViewPort/Content" with its cell template
// "AwardItem", the claim button "GetAward" and the mark "Got".
//
// Threads: main thread only.

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/core/Ref.h"
#include "ui/windows/MainWin.h"

namespace Config {
struct ActivityReward;
struct Game_Reward;
}  // namespace Config
namespace Pb {
class RequestReward;
}
class NDCWelfare;

class WinRewardItem : public MainWin {
 public:
  static constexpr const char* kClassName = "WinRewardItem";
  static constexpr const char* kNoLimitTip = "-300219";
  static constexpr float kTipSeconds = 5;

  WinRewardItem() = default;
  WinRewardItem(const WinRewardItem& other) : MainWin(other) {}

  engine::Ref<engine::SceneObject> desc, AwardContent, AwardTemplate, getAward, Got;
  std::shared_ptr<const Config::ActivityReward> activityReward;
  int32_t activityRewardType = 0;
  engine::Ref<NDCWelfare> _NDCWelfare;

  void Init(std::shared_ptr<const Config::ActivityReward> AR, int32_t type);
  void UpdatePanel();
  void OnGetAward();
  bool IsGradeHaveGot() const;
  bool IsPowerHaveGot() const;
  bool IsGashaponHaveGot() const;
  void ShowAllReward(int32_t RewardID);
  void CreatRewardCell(const Config::Game_Reward& GR);
  void RecActivityWelFare(std::shared_ptr<Pb::RequestReward> RR);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // The milestone's threshold from its limit row; none (after the tip) when
  // the row is missing.
  std::optional<int64_t> Threshold() const;
  // The player's value for this row's kind.
  int64_t PlayersValue() const;
  // Whether the claimed set of this row's kind holds the milestone.
  bool Claimed() const;
  bool HaveGot() const;
  void FindParts();
  bool found_ = false;
};
