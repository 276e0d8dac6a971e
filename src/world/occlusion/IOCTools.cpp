// The scene tools that attach and remove the occlusion components
// (Qz::Tools::AddIOClod and RemoveIOClod, declared with the other scene
// tools): they live with the components they add.

#include "engine/core/Lifecycle.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "qz/Tools.h"
#include "ui/models/SceneWalk.h"
#include "world/occlusion/IOCcam.h"
#include "world/occlusion/IOClod.h"

namespace Qz {

const std::vector<std::string>& Tools::m_ExcludeObject() {
  static const std::vector<std::string> names{"WaterBasicDaytime", "qiao", "liqinglumian"};
  return names;
}

void Tools::AddIOClod(engine::SceneObject* go, int32_t excludeLayer) {
  if (!IOCcam::EnableIOC || !go) return;
  auto qualifies = [&](engine::SceneObject* o) {
    if ((static_cast<uint32_t>(excludeLayer) & (1u << (o->layer() & 31))) != 0) return false;
    if (o->GetComponent<IOClod>() || !o->GetComponent<engine::Collider>()) return false;
    for (const auto& name : m_ExcludeObject())
      if (o->name() == name) return false;
    return true;
  };
  if (qualifies(go)) go->AddComponent<IOClod>();
  for (engine::SceneObject* o : modelwalk::Tree(go, false)) {
    for (size_t n = o->GetComponents<engine::Renderer>().size(); n > 0; --n)
      if (qualifies(o)) o->AddComponent<IOClod>();
  }
}

void Tools::RemoveIOClod(engine::SceneObject* go) {
  if (!go) return;
  for (engine::SceneObject* o : modelwalk::Tree(go, true))
    for (IOClod* lod : o->GetComponents<IOClod>()) engine::Destroy(lod);
}

}  // namespace Qz
