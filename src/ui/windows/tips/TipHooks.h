#pragma once
// What the tips read of the layers built on top of the window framework:
// the home screen's reward-tip queue, the family controller and the map
// scene. Those layers install these when they start; tests set them
// directly. Every hook has a harmless default (nothing is queued, no city
// has an occupier), so tips work on their own.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace engine {
class SceneObject;
}

// One item gain handed to the reward-tip queue: the item's display name,
// its id, the count and the seconds its tip stays.
struct RewardTipEntry {
  std::string name;
  int64_t id = 0;
  int64_t num = 0;
  float time = 0;
};

struct TipHooks {
  // The HUD's reward-tip queue (ControlTipGetNewRewardData, installed by
  // HudPlugs::Register): unset, text and item reward tips are not shown.
  // The queue's text path (its current text entry set, then UpdateTextData).
  static std::function<void(const std::string& text, float time)> queueRewardText;
  // The queue's item path (current item entry, then UpdatePropData).
  static std::function<void(const RewardTipEntry& item, int battleType)> queueRewardItem;
  // The queue's 3D path (CreateProp): the item dropped into the map scene
  // (the map objects install it).
  static std::function<void(const RewardTipEntry& item, int battleType)> dropRewardItem;
  // The anchor reward tips gather under (ControlTipGetNewRewardData.TipPos);
  // none while there is none.
  static std::function<engine::SceneObject*()> rewardTipAnchor;
  // Tells the queue that the tip on show is done (IsShow cleared).
  static std::function<void()> rewardTipDone;
  // The name of the family that holds a city in the family battle (a
  // record for the city whose family id is above 0), or none. The family
  // controller's city table answers it; installed by NDCFamily::Register.
  static std::function<std::optional<std::string>(int32_t cityId)> cityOccupier;

  static engine::SceneObject* RewardTipAnchor() { return rewardTipAnchor ? rewardTipAnchor() : nullptr; }
  static void RewardTipDone() {
    if (rewardTipDone) rewardTipDone();
  }
  static std::optional<std::string> CityOccupier(int32_t cityId) {
    return cityOccupier ? cityOccupier(cityId) : std::nullopt;
  }
  // Back to the defaults (the registered reset of the window framework's
  // statics), and whether they are there.
  static void Reset();
  static bool AtDefault();
};
