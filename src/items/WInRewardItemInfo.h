#pragma once
// WInRewardItemInfo ("explore_ui"/"PetIllustrationInfo"): the information
// window of one reward item, opened by the handbook's area cells with
// [kind, item id]. Icon and frame, name, kind and description; a Z crystal
// shows its stars, a pet its attribute badges, team role and recommended
// level. "Get" opens the ways-to-get window (this window closes once that
// one is open); "go to catch" starts a walk to each capture area of the
// item on the current map in turn (areas elsewhere: nothing happens) and,
// on arrival, tips the area and starts the HUD's automatic encounters.
//
// Threads: main thread only.

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "ui/windows/MainWin.h"

namespace Config {
struct BattleField;
}
namespace engine {
class PointerEventData;
}

class WInRewardItemInfo : public MainWin {
 public:
  static constexpr const char* kClassName = "WInRewardItemInfo";
  static constexpr const char* kNoArea = "battle_field.json中找不到{0}";
  static constexpr const char* kNoCentreTip = "-300059";
  static constexpr const char* kArrivedTip = "-300060";
  static constexpr const char* kLevelText = "-400589";

  WInRewardItemInfo() = default;
  WInRewardItemInfo(const WInRewardItemInfo& other) : MainWin(other) {}

  engine::Ref<engine::SceneObject> _itemTran, _nameText, _typeText, _infoText, _depa_1, _depa_2, _def, _tip, _mGet,
      _gotoCatch, _image, _monsterImage, _petinfo, _zStarTran;
  std::shared_ptr<Config::BattleField> _battleField;
  std::string _imageName;
  std::vector<int32_t> _rewards;

  void OnInit(std::any param) override;
  void InitCell(const std::vector<int32_t>& reward);
  static std::string GetPropType(int32_t type);
  void ClickGet(engine::PointerEventData& eventData);
  void ClickGoToCatch(engine::PointerEventData& eventData);
  // The arrival of the walk to the capture area.
  void EnterCatchAreaTitle();

 protected:
  void Start() override;

 private:
  void ShowPet(int32_t kind);
};
