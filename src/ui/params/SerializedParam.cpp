/*
 * Runs the per-container conversions of the header's templates over a whole bag and logs stored
 * arrays that do not fit together. After a rebuild a value exists twice, once in a map and once in
 * the stored arrays, so reference remapping has to visit both forms.
 */
#include "ui/params/SerializedParam.h"

#include "engine/core/SceneObject.h"
#include "qz/Logger.h"
#include "ui/params/SerializedParamTools.h"

namespace param_detail {

void LogStoredMismatch(const char* error, const std::vector<std::string>& labels, std::source_location where) {
  Qz::Logger::LogError(Qz::LogMessage(error, where));
  for (const auto& label : labels) Qz::Logger::LogError(Qz::LogMessage(label, where));
}

// `needed` is the plain sum of the lengths, so it can be below `values` when a negative length
// caused the refusal: lens [3, -1] with 5 values logs 5 stored and 2 needed.
void LogStoredValuesShort(size_t values, int64_t needed, const std::vector<std::string>& labels,
                          std::source_location where) {
  const std::string error =
      Qz::Format("解析SerializedParam出错3: {0} values stored, the lengths need {1}", values, needed);
  Qz::Logger::LogError(Qz::LogMessage(error, where));
  for (const auto& label : labels) Qz::Logger::LogError(Qz::LogMessage(label, where));
}

}  // namespace param_detail

void SerializedParam::OnBeforeSerialize2() {
  stringParams.OnBeforeSerialize();
  stringArrayParams.OnBeforeSerialize();
  objectParams.OnBeforeSerialize();
  objectArrayParams.OnBeforeSerialize();
  exposedObjectParams.OnBeforeSerialize();
}

bool SerializedParam::OnAfterDeserialize() {
  // Every container is rebuilt even when an earlier one failed.
  bool ok = stringParams.OnAfterDeserialize();
  // The call stands to the left of &&, so it runs even when `ok` is already false; the other way
  // round it would be skipped.
  ok = stringArrayParams.OnAfterDeserialize() && ok;
  ok = objectParams.OnAfterDeserialize() && ok;
  ok = objectArrayParams.OnAfterDeserialize() && ok;
  ok = exposedObjectParams.OnAfterDeserialize() && ok;
  return ok;
}

void SerializedParam::ResolveToComponent(engine::Component& component) const {
  // No resolver is needed: the component overload never reads exposedObjectParams.
  SerializedParamTools::ResolveSerializedParam(component, *this, nullptr);
}

void SerializedParam::RemapReferences(const engine::RefRemap& remap) {
  for (auto& [name, value] : objectParams.fields) value.Remap(remap);
  for (auto& value : objectParams.values) value.Remap(remap);
  for (auto& [name, array] : objectArrayParams.fields)
    for (auto& value : array) value.Remap(remap);
  for (auto& value : objectArrayParams.values) value.Remap(remap);
  // Only the fallback object is a reference; the exposed name is text and stays as it is.
  for (auto& [name, value] : exposedObjectParams.fields) value.eobject.defaultValue.Remap(remap);
  for (auto& value : exposedObjectParams.values) value.eobject.defaultValue.Remap(remap);
}
