#pragma once
// The scene components the navigation bake reads (NavMeshBake.h). At run
// time they only carry their settings; the baked mesh holds what they say.
//
//   NavMeshTag   the area tag painted by the mesh of its own object (the
//                object's MeshFilter); meshes without one paint tag 0
//   NavMeshLink  an off-mesh link from its own object to the object `end`,
//                both ways unless oneWay, with its own area tag; the baked
//                link is named by the path of the link's object in the scene

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class SceneObject;
void RegisterNavTypes();

class NavMeshTag : public Component {
 public:
  int tag() const { return tag_; }
  void SetTag(int tag) { tag_ = tag; }

 private:
  friend void RegisterNavTypes();
  int tag_ = 0;
};

class NavMeshLink : public Component {
 public:
  const Ref<SceneObject>& end() const { return end_; }
  void SetEnd(Ref<SceneObject> end) { end_ = end; }
  bool oneWay() const { return oneWay_; }
  void SetOneWay(bool value) { oneWay_ = value; }
  int tag() const { return tag_; }
  void SetTag(int tag) { tag_ = tag; }

 private:
  friend void RegisterNavTypes();
  Ref<SceneObject> end_;
  bool oneWay_ = false;
  int tag_ = 0;
};

}  // namespace engine
