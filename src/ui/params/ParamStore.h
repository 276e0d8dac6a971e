#pragma once
// ParamStore: a component whose only content is one SerializedParam, kept
// with a scene object for code that reads the parameters itself.
//
// Loading a template reads the bag's stored form and rebuilds its maps
// (SerializedParamJson.h); stores that save or load the component call the
// two notices below, which forward to the bag.
//
// Threads: main thread only.

#include "engine/core/Component.h"
#include "ui/params/SerializedParam.h"

class ParamStore : public engine::Component {
 public:
  SerializedParam serializedParam;

  void OnBeforeSerialize() { serializedParam.OnBeforeSerialize(); }
  void OnAfterDeserialize() { serializedParam.OnAfterDeserialize(); }

 protected:
  void RemapReferences(const engine::RefRemap& remap) override { serializedParam.RemapReferences(remap); }
};
