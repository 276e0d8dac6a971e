/*
 * Makes the parameter components and the timeline clip asset known to the engine's registries by
 * name, binding stored field names to members; a static flag lets the registrations run once.
 */
#include "ui/params/RegisterParamTypes.h"

#include "engine/assets/SerializedFields.h"
#include "engine/timeline/PlayableAsset.h"
#include "ui/params/ParamComponent.h"
#include "ui/params/ParamPlayableAsset.h"
#include "ui/params/ParamStore.h"
#include "ui/params/SerializedParamJson.h"
#include "ui/params/WidgetDictionary.h"
#include "engine/core/OnceRegistration.h"

void RegisterParamTypes() {
  static bool done = false;
  if (done) return;
  // Set before the registrations, so a call made while they run, or after one of them threw,
  // returns without repeating them.
  done = true;
  const engine::OnceRegistration once;
  engine::SerializedFields::Register<ParamStore>("ParamStore").Field("serializedParam", &ParamStore::serializedParam);
  engine::SerializedFields::Register<ParamComponent>("ParamComponent")
      .Field("autoDisable", &ParamComponent::autoDisable)
      .Field("serializedParam", &ParamComponent::serializedParam);
  engine::SerializedFields::Register<WidgetDictionary>("WidgetDictionary")
      .Field("Widgets", &WidgetDictionary::Widgets);
  engine::PlayableAssetTypes::Register<ParamPlayableAsset>("ParamPlayableAsset");
}
