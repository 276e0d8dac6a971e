#pragma once
// Types the serialized-parameter tests fill: a component with a field of
// every supported kind, and a plain timeline behaviour.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/TextAsset.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/system/LayerMask.h"

namespace params_test {

enum class Mood : int32_t { Calm = 0, Happy = 2, Angry = 3 };

// A component that other fields refer to by type.
class Badge : public engine::Component {};

class ParamProbe : public engine::Component {
 public:
  bool flag = false;
  int16_t small = 0;
  int32_t count = 0;
  int64_t big = 0;
  uint16_t usmall = 0;
  uint32_t ucount = 0;
  uint64_t ubig = 0;
  float speed = 0;
  double ratio = 0;
  std::string title = "kept";
  engine::LayerMask mask;
  engine::Vector2 v2;
  engine::Vector3 v3;
  engine::Vector2Int v2i;
  engine::Vector3Int v3i;
  engine::Color32 c32;
  engine::Color color;
  std::vector<int32_t> counts;
  std::vector<std::string> names;
  std::vector<engine::Vector3> points;
  std::vector<bool> switches;
  Mood mood = Mood::Angry;
  std::vector<Mood> moods{Mood::Happy};  // enumeration arrays are not filled
  engine::Ref<engine::SceneObject> target;
  engine::Ref<Badge> badge;
  std::vector<engine::Ref<engine::SceneObject>> targets;
  std::shared_ptr<engine::TextAsset> text;
  int32_t hiddenCount = 7;        // registered, hidden from the editor
  int32_t unregisteredCount = 9;  // not in the field table

  // What `speed` held when Awake ran.
  float speedAtAwake = -1;
  bool enabledAtAwake = false;

 protected:
  void Awake() override {
    speedAtAwake = speed;
    enabledAtAwake = enabled();
  }
};

// A plain timeline behaviour.
struct FadeClip {
  float duration = 1;
  engine::Ref<engine::SceneObject> actor;
  std::vector<engine::Ref<engine::SceneObject>> extras;
};

// Registers the types once per process. ParamProbe is "Tests.ParamProbe"
// (short name "ParamProbe"); FadeClip is "Tests.FadeClip".
void RegisterParamTestTypes();

}  // namespace params_test
