#include "ui/params/ParamObject.h"

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "qz/Format.h"

bool operator==(const ParamObject& a, const ParamObject& b) {
  const bool a_live = a.alive(), b_live = b.alive();
  if (!a_live || !b_live) return a_live == b_live;
  if (a.object() || b.object()) return a.object() == b.object();
  return a.asset() == b.asset();
}

void ParamObject::Remap(const engine::RefRemap& remap) { remap.Apply(object_); }

const char* ParamObject::StoredKind() const {
  if (auto* target = object()) {
    thread_local std::string name;
    name = engine::detail::DemangledName(typeid(*target));
    return name.c_str();
  }
  return engine::AssetKindName(asset_->kind());
}

void ParamObject::ThrowMismatch(const char* stored, const std::type_info& wanted) {
  throw std::invalid_argument(Qz::Format("Object of type '{0}' cannot be converted to type '{1}'.", stored,
                                         engine::detail::DemangledName(wanted)));
}
