#pragma once
// The small item cells that windows all over the client use for rewards
// and costs, and the display rules they share (ItemCell):
//   - the icon is the item row's prop_icon from "prop_icon", the frame
//     "p_" + prop_quality from "prop_quality", both loaded asynchronously on
//     a host component; a load whose host or image died does nothing;
//   - a tap opens the pet equipment detail for equipment, otherwise the
//     ways-to-get window with [id] (for a pet entry [id, grade, x, variant]).
//
// A reward entry is an int32 array [kind, id, count, ...] (kinds: 1
// currency, 2 item, 3 another reward group, 4 pet, 5 fashion, 6 title). A
// pet entry has seven elements: [4, id, count, _, grade (99 hidden), x,
// 10000 for the variant colour].
//
// Cells:
//   - PropRewardData: the general reward or cost cell ("Icon", "Broder",
//     "Num", optional "Yise" and "Quality"); with isShowMePropNum the count
//     reads as owned against needed, coloured by whether the player has
//     enough. The count is written once the icon has arrived.
//   - ChestRewardItem: a cell filled from a reward entry ("Bord",
//     "Bord/Icon", "Bord/Count"), loads hosted by Main.
//   - ShowRewardGridData: a cell filled from game_prop_id and ActualNum,
//     set right after the component is added ("quality", "Item", "num").
//
// Threads: main thread only.

#include <any>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "ui/windows/MainWin.h"

namespace Config {
struct PropData;
}
namespace engine {
class Image;
class Component;
class PointerEventData;
}  // namespace engine

namespace ItemCell {

constexpr const char* kIconBundle = "prop_icon";
constexpr const char* kFrameBundle = "prop_quality";
constexpr const char* kMissingSprite = "创建图片模板出错,{0}不存在Name:{1}";
constexpr int32_t kPetEntryKind = 4;
constexpr int32_t kGroupEntryKind = 3;
constexpr int32_t kHiddenGrade = 99;
constexpr int32_t kVariantColour = 10000;

// "p_" + quality.
std::string FrameName(int32_t quality);
// Loads a sprite into `image` on `host`; when it arrives while both live,
// sets it (opaque white) and calls `done` with whether a sprite was found
// (a missing one logs kMissingSprite with the bundle and `what`).
void LoadSprite(engine::Component* host, const std::string& bundle, const std::string& name, engine::Image* image,
                const std::string& what, std::function<void(bool found)> done = {});
// The tap on a cell of item `id`; `entry` is the pet entry when there is one.
void OpenDetail(int32_t id, const std::vector<int32_t>* entry);
// The first entry of reward group `group` (none, logged, when it is missing).
std::vector<int32_t> FirstEntryOf(int32_t group);

}  // namespace ItemCell

class PropRewardData : public WinBase {
 public:
  static constexpr const char* kClassName = "PropRewardData";
  static constexpr const char* kMissingItem = "PropRewardData 未找到:";
  static constexpr const char* kShort = "ff0000";
  static constexpr const char* kEnough = "00a8ff";
  static constexpr const char* kCurrencyEnough = "ffffff";

  PropRewardData() = default;
  PropRewardData(const PropRewardData& other) : WinBase(other) {}

  int32_t _propType = 0;
  std::string _propImageName;
  int64_t _propNumber = 0;
  bool _isShowMePropNum = false;
  std::string _propBorderQuality;
  engine::Ref<engine::Image> _propIcon, _propBorderIcon;
  engine::Ref<engine::SceneObject> _propNumberText, _specialPropAdd_Btn;
  std::array<bool, 2> _isImageLoadDownArray{false, false};
  std::vector<int32_t> gameReward;
  engine::Ref<WinBase> winParent;

  int32_t PropID() const { return _propID; }
  void SetPropID(int32_t id) { _propID = id; }

  void InitPropData(int32_t id, int64_t num, bool isShowMePropNum);
  void InitPropData(const std::vector<int32_t>& reward, WinBase* win);
  void LoadPropIcon(WinBase* win);
  void ShowPetZizhi(int32_t quality);
  void OnClick(engine::PointerEventData& eventData);
  void CheckLoad();
  bool GetIsImageLoadDown(int index) const;
  void SetIsImageLoadDown(bool isAll, int index, bool value);

  // The count label's text for the current item (after the icon arrived).
  std::string CountText() const;

 private:
  bool IsVariantPet() const;
  void OnIconArrived(bool found);

  int32_t _propID = 0;
};

class ChestRewardItem : public MainWin {
 public:
  static constexpr const char* kClassName = "ChestRewardItem";

  ChestRewardItem() = default;
  ChestRewardItem(const ChestRewardItem& other) : MainWin(other) {}

  engine::Ref<engine::SceneObject> Bord, Icon, Count;
  std::string IconName;
  std::vector<int32_t> rewards;
  int32_t porp_type = 2;

  void InitCell(const std::vector<int32_t>& reward);
  void Init();
  void OnSelect(engine::PointerEventData& eventData);
};

class ShowRewardGridData : public MainWin {
 public:
  static constexpr const char* kClassName = "ShowRewardGridData";

  ShowRewardGridData() = default;
  ShowRewardGridData(const ShowRewardGridData& other) : MainWin(other) {}

  engine::Ref<engine::SceneObject> quality, item, num;
  int32_t game_prop_id = 0;
  int64_t ActualNum = 0;

  void showInit();
  void SetEmpty();

 protected:
  void Start() override;
};

namespace RewardCells {
// Registers the cell classes by name. Idempotent.
void Register();
}  // namespace RewardCells
