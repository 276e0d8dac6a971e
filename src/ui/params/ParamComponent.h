#pragma once
// ParamComponent: the scene-object carrier of a SerializedParam. When its
// object comes alive (Awake) it
//   1. remembers whether the object is active and deactivates it;
//   2. when serializedParam.typeName is set, adds a component of that
//      registered class to the object (an unknown name logs
//      "无法找到类型:{0}" and adds nothing), fills its fields from the bag
//      and, with autoDisable, disables it;
//   3. restores the object's active state and destroys itself at once.
// The new component's fields are therefore filled before its own Awake
// runs. A stored text that does not convert (or a reference of the wrong
// type) stops the filling: the error is logged and steps 3 still run, so
// the object never stays inactive with its carrier left on it.
//
// Threads: main thread only.

#include "engine/core/Component.h"
#include "ui/params/SerializedParam.h"

class ParamComponent : public engine::Component {
 public:
  bool autoDisable = false;
  SerializedParam serializedParam;

  void OnBeforeSerialize() { serializedParam.OnBeforeSerialize(); }
  void OnAfterDeserialize() { serializedParam.OnAfterDeserialize(); }

 protected:
  void Awake() override;
  void RemapReferences(const engine::RefRemap& remap) override { serializedParam.RemapReferences(remap); }
};
