/*
 * Decides for one object whether it is drawn and at which level, by switching its renderers or by
 * activating one of its level children. Awake takes the camera component, Initialize gathers the
 * renderers and sets the first state, and only then does the object enter m_IOCLods. From there
 * OnUpdate may hide it or cast its own ray, and both UnHide overloads bring it back through
 * ShowLod. The fields hidden and lastshowtime link these steps, as Hide does nothing while the
 * last showing is recent.
 */
#include "world/occlusion/IOClod.h"

#include <cmath>

#include "actors/CharacterManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Screen.h"
#include "engine/render/Bounds.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/system/LayerMask.h"
#include "world/occlusion/IOCcam.h"

namespace {

float Now() { return static_cast<float>(engine::Time::realtimeSinceStartup()); }

int GroundLayer() { return engine::LayerMask::NameToLayer("Ground"); }

// Renderers of the active part of `root`, leaving out objects with a light.
void CollectRenderers(engine::SceneObject* root, std::vector<engine::Ref<engine::Renderer>>& out) {
  // A light excludes only the renderers on its own object; the children are still walked. An
  // inactive child drops out with its whole subtree, but the first root is not tested.
  if (!root->GetComponent<engine::Light>())
    for (engine::Renderer* r : root->GetComponents<engine::Renderer>()) out.emplace_back(r);
  for (int i = 0; i < root->childCount(); ++i) {
    engine::SceneObject* child = root->GetChild(i);
    if (child->activeSelf()) CollectRenderers(child, out);
  }
}

}  // namespace

// Only the two distances are copied; renderer lists, level children and the hidden state start
// empty and are filled by Awake.
IOClod::IOClod(const IOClod& other)
    : engine::Component(other), Lod0_Distance(other.Lod0_Distance), Lod1_Distance(other.Lod1_Distance) {}

void IOClod::Register() {
  engine::ComponentRegistry::Register<IOClod>("IOClod")
      .Field("Lod0_Distance", &IOClod::Lod0_Distance)
      .Field("Lod1_Distance", &IOClod::Lod1_Distance);
}

void IOClod::Awake() {
  // Must come before Initialize, which reads the camera through IocCam to choose the first state.
  IocCam = IOCcam::m_Instance;
  Initialize();
  if (IOCcam* cam = IocCam.get()) cam->m_IOCLods[gameObject()] = this;
}

void IOClod::OnDestroy() {
  if (IOCcam* cam = IocCam.get()) {
    auto found = cam->m_IOCLods.find(gameObject());
    // The entry is erased only if it still points to this component, so another IOClod registered
    // for the same object keeps its place.
    if (found != cam->m_IOCLods.end() && found->second.get() == this) cam->m_IOCLods.erase(found);
  }
}

void IOClod::Initialize() {
  engine::SceneObject* object = gameObject();
  renderers.clear();
  renderers_lod0.clear();
  m_originalShadowCastingMode.clear();
  lod0 = object->FindChild("Lod_0");
  if (lod0) {
    CollectRenderers(lod0.get(), renderers_lod0);
    // Kept index for index with the renderer list, which is how the mode is found again when the
    // renderers are shown.
    for (const auto& r : renderers_lod0) m_originalShadowCastingMode.push_back(r->shadowCastingMode());
    lod1 = object->FindChild("Lod_1");
    lod2 = object->FindChild("Lod_2");
  } else {
    CollectRenderers(object, renderers);
    for (const auto& r : renderers) m_originalShadowCastingMode.push_back(r->shadowCastingMode());
  }
  IOCcam* cam = IocCam.get();
  engine::Camera* camera = cam ? cam->m_CurrentCamera.get() : nullptr;
  if (cam && cam->enabled() && camera) {
    if (object->layer() == GroundLayer()) {
      if (engine::Vector3::Distance(object->position(), camera->gameObject()->position()) > kGroundKeepDistance)
        Hide();
      else
        ShowLod(1);
    } else {
      Hide();
    }
  } else {
    // Without an enabled camera component and a camera the object starts out shown.
    ShowLod(1);
  }
}

void IOClod::SwitchRenderers(bool on) {
  for (size_t i = 0; i < renderers.size(); ++i) {
    engine::Renderer* r = renderers[i].get();
    if (!r) continue;
    r->SetEnabled(on);
    if (i < m_originalShadowCastingMode.size()) r->SetShadowCastingMode(m_originalShadowCastingMode[i]);
  }
}

void IOClod::Hide() {
  if (hidden || Now() - lastshowtime < kMinShowSeconds) return;
  engine::SceneObject* object = gameObject();
  if (object->layer() == GroundLayer()) {
    if (engine::SceneObject* me = CharacterManager::MyCharacterObject()) {
      const engine::Vector3 mine = me->position();
      // Taking the character's own height makes this a horizontal distance. An object at x 0, z 0
      // has its centre at 32, 32; a character at 100, 100 is about 96 away, so the object stays.
      const engine::Vector3 centre{object->position().x + 32, mine.y, object->position().z + 32};
      if (engine::Vector3::Distance(centre, mine) < kGroundKeepDistance) return;
    }
  }
  hidden = true;
  if (!HasLevels()) {
    SwitchRenderers(false);
    return;
  }
  for (const auto* level : {&lod0, &lod1, &lod2})
    if (engine::SceneObject* o = level->get()) o->SetActive(false);
}

void IOClod::ShowLod(float distance) {
  if (!HasLevels()) {
    SwitchRenderers(true);
    return;
  }
  // Compares addresses, so keep must be one of the three members themselves; a copy would match
  // none and switch every level off.
  auto only = [this](const engine::Ref<engine::SceneObject>& keep) {
    for (const auto* level : {&lod0, &lod1, &lod2})
      if (engine::SceneObject* o = level->get()) o->SetActive(level == &keep);
  };
  // A missing level falls through to the next finer one. With distances 50 and 100, a hit at 120
  // picks Lod_2, or Lod_1 if there is no Lod_2, and a hit at 30 picks Lod_0.
  if (distance > Lod1_Distance && lod2) {
    currentLod = 2;
    only(lod2);
  } else if (distance > Lod0_Distance && lod1) {
    currentLod = 1;
    only(lod1);
  } else {
    currentLod = 0;
    only(lod0);
    for (size_t i = 0; i < renderers_lod0.size(); ++i)
      if (engine::Renderer* r = renderers_lod0[i].get(); r && i < m_originalShadowCastingMode.size())
        r->SetShadowCastingMode(m_originalShadowCastingMode[i]);
  }
}

void IOClod::UnHide(const engine::RaycastHit& hit) {
  const float previous = hitDistance;
  hitDistance = hit.distance;
  // A shown object picks its level again only when the distance jumps by more than 3 from the
  // previous hit: 40 to 44 does, 40 to 42 just renews the show time.
  if (hidden || std::fabs(hitDistance - previous) > kHitDistanceSlack) {
    UnHide(hitDistance);
    return;
  }
  if (IOCcam* cam = IocCam.get()) hitFrame = cam->raycastFrame;
  lastshowtime = Now();
}

void IOClod::UnHide(float dist) {
  lastshowtime = Now();
  hidden = false;
  ShowLod(dist);
  if (IOCcam* cam = IocCam.get()) hitFrame = cam->raycastFrame;
}

void IOClod::OnUpdate() {
  IOCcam* cam = IocCam.get();
  engine::Camera* camera = cam ? cam->m_CurrentCamera.get() : nullptr;
  if (!gameObject() || !cam || !camera) return;

  // An object hidden through SwitchRenderers has allOn false and goes on to the box and ray tests
  // that can show it again. One that is switched on but not visible is hidden without a ray.
  bool allOn = true, anyVisible = false;
  for (const auto& ref : renderers) {
    engine::Renderer* r = ref.get();
    if (!r) continue;
    if (!r->enabled()) allOn = false;
    if (r->isVisible()) anyVisible = true;
  }
  if (allOn && !anyVisible) {
    Hide();
    return;
  }

  // The renderers' box, from the first renderer's position.
  engine::Bounds box;
  bool first = true;
  for (const auto& ref : renderers) {
    engine::Renderer* r = ref.get();
    if (!r) continue;
    if (first) {
      box = engine::Bounds(r->gameObject()->position(), {});
      first = false;
    }
    const engine::Bounds b = r->bounds();
    box.Encapsulate(b.min());
    box.Encapsulate(b.max());
  }
  const engine::Vector3 lo = box.min(), hi = box.max();
  std::array<engine::Vector3, 9> points;
  // The bits of i choose the corner: 1 takes the high x, 2 the high y, 4 the high z. For i = 5
  // that is high x, low y, high z.
  for (int i = 0; i < 8; ++i) points[static_cast<size_t>(i)] = {(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y,
                                                                 (i & 4) ? hi.z : lo.z};
  points[8] = box.center;
  float minX = 0, maxX = 0, minY = 0, maxY = 0;
  for (int i = 0; i < 8; ++i) {
    const engine::Vector3 s = camera->WorldToScreenPoint(points[static_cast<size_t>(i)]);
    if (i == 0) {
      minX = maxX = s.x;
      minY = maxY = s.y;
    }
    minX = std::min(minX, s.x);
    maxX = std::max(maxX, s.x);
    minY = std::min(minY, s.y);
    maxY = std::max(maxY, s.y);
  }
  const auto width = static_cast<float>(camera->pixelWidth()), height = static_cast<float>(camera->pixelHeight());
  if ((maxX - minX == 0 && maxY - minY == 0) || maxX < 0 || minX > width || maxY < 0 || minY > height) {
    Hide();
    return;
  }

  const engine::Vector3 eye = camera->gameObject()->position();
  for (size_t i = 0; i < rays.size(); ++i) rays[i] = engine::Ray(eye, points[i] - eye);
  // rays and rayhits are shared by all objects, so they hold good only within this call.
  const engine::Ray& ray = rays[static_cast<size_t>(engine::Time::frameCount() % 9)];
  const int found = cam->OwnRay(ray, rayhits, kOwnRayDistance);
  // Nothing was struck on the way, so the object counts as in view, and a distance of 1 chooses
  // its level.
  if (found == 0 || !rayhits[0].collider) {
    UnHide(1.0f);
    return;
  }
  // Shows whatever was struck, which may be this object or one in front of it; in the second case
  // this object's own state stays as it is.
  cam->Unhide(rayhits[0].collider->gameObject(), rayhits[0]);
}
