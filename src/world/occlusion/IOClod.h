#pragma once
// Occlusion culling by ray sampling: the object side.
//
// IOClod sits on a culled object (a building, scenery, a terrain mesh). It
// keeps whether the object is hidden, hides it when it leaves the view,
// tests it against one ray of its own per update (cycling through rays to
// the eight corners and the centre of its bounds), and shows it again, with
// a level of detail chosen by distance, when a ray from the camera reaches
// it. An object stays shown at least 3 s (real time) after it was last
// shown or hit. Objects on the layer "Ground" near the own character (128
// units from their cell's centre) are never hidden.
//
// Levels. With a child "Lod_0" the object has levels: "Lod_0", "Lod_1" and
// "Lod_2" are switched active by distance (Lod0_Distance, Lod1_Distance);
// without one, its own renderers are switched on and off. Renderer lists
// hold renderers of active objects only, leaving out objects with a light.
//
// Registration. An IOClod made while there is a camera instance registers
// with it (and leaves it when destroyed); one made without stays
// unregistered and is never hidden.
//
// Threads: main thread only.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Ray.h"
#include "engine/render/Renderer.h"

class IOCcam;

class IOClod : public engine::Component {
 public:
  static constexpr float kMinShowSeconds = 3;
  static constexpr float kGroundKeepDistance = 128;
  static constexpr float kOwnRayDistance = 1024;
  static constexpr float kHitDistanceSlack = 3;

  float Lod0_Distance = 0;
  float Lod1_Distance = 0;
  engine::Ref<IOCcam> IocCam;
  int32_t hitFrame = 0;
  float hitDistance = 0;
  engine::Ref<engine::SceneObject> lod0, lod1, lod2;
  std::vector<engine::Ref<engine::Renderer>> renderers_lod0;
  std::vector<engine::Ref<engine::Renderer>> renderers;
  int32_t currentLod = 0;
  std::vector<engine::ShadowCastingMode> m_originalShadowCastingMode;
  static inline std::array<engine::RaycastHit, 1> rayhits{};
  static inline std::array<engine::Ray, 9> rays{};
  bool hidden = false;
  // Never shown yet: far enough in the past that the first hide is not held.
  float lastshowtime = -1e9f;

  IOClod() = default;
  IOClod(const IOClod& other);

  void UnHide(const engine::RaycastHit& hit);
  void UnHide(float dist);
  void ShowLod(float distance);
  void Hide();
  void OnUpdate();
  void Initialize();

  static void Register();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  bool HasLevels() const { return static_cast<bool>(lod0); }
  void SwitchRenderers(bool on);
};
