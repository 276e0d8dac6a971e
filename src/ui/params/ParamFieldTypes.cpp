/*
 * Keeps one shared table from C++ type to field writer, which Find fills with the built-in types
 * on first use.
 */
#include "ui/params/ParamFieldTypes.h"

#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace {

std::unordered_map<std::type_index, ParamFieldType>& Table() {
  // A local static exists from its first use, so Set also works during static initialisation.
  static std::unordered_map<std::type_index, ParamFieldType> table;
  return table;
}

template <class... V>
void AddAll() {
  (ParamFieldTypes::Add<V>(), ...);
}

void AddBuiltIn() {
  // The built-ins are added once, however often Find runs.
  static bool done = false;
  if (done) return;
  done = true;
  using namespace engine;
  AddAll<bool, int16_t, int32_t, int64_t, uint16_t, uint32_t, uint64_t, float, double, std::string, LayerMask,
         Vector2, Vector3, Vector2Int, Vector3Int, Color32, Color>();
  AddAll<std::vector<bool>, std::vector<int16_t>, std::vector<int32_t>, std::vector<int64_t>,
         std::vector<uint16_t>, std::vector<uint32_t>, std::vector<uint64_t>, std::vector<float>,
         std::vector<double>, std::vector<std::string>, std::vector<Vector2>, std::vector<Vector3>,
         std::vector<Vector2Int>, std::vector<Vector3Int>, std::vector<Color32>, std::vector<Color>>();
  AddAll<Ref<Object>, Ref<SceneObject>, Ref<Component>, std::shared_ptr<Asset>, std::vector<Ref<Object>>,
         std::vector<Ref<SceneObject>>, std::vector<Ref<Component>>, std::vector<std::shared_ptr<Asset>>>();
}

}  // namespace

// The first writer for a type stays; a later Set changes nothing.
void ParamFieldTypes::Set(std::type_index type, ParamFieldType writer) { Table().try_emplace(type, writer); }

const ParamFieldType* ParamFieldTypes::Find(std::type_index type) {
  AddBuiltIn();
  auto it = Table().find(type);
  // The pointer survives later additions, since unordered_map does not move its elements.
  return it == Table().end() ? nullptr : &it->second;
}
