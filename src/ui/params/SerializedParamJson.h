#pragma once
// SerializedParam fields in templates: the stored form as JSON, read by
// template instantiation like any other component field.
//
//   "serializedParam": {
//     "typeName": "WinTip",
//     "stringParams":        {"labels": ["speed"], "values": ["1.5"]},
//     "stringArrayParams":   {"labels": ["steps"], "lens": [2], "values": ["1", "2"]},
//     "objectParams":        {"labels": ["icon"], "values": [{"$ref": "Icon"}]},
//     "objectArrayParams":   {"labels": ["items"], "lens": [1], "values": [null]},
//     "exposedObjectParams": {"labels": ["actor"],
//                             "values": [{"exposedName": "hero", "defaultValue": {"$ref": ""}}]}
//   }
// Every key is optional (a missing array is empty); object values are
// template references or null. Unknown keys and values of the wrong kind
// fail the field (the template logs it and the bag stays empty). Once read,
// the bag rebuilds its maps (SerializedParam::OnAfterDeserialize), which
// logs stored arrays that do not fit together.

#include <string>

#include "engine/assets/SerializedFields.h"
#include "ui/params/SerializedParam.h"

namespace engine {

// Reads the stored form like the field reader and rebuilds the maps;
// `restored` (when given) tells whether the rebuild succeeded.
bool ReadSerializedParam(const nlohmann::json& value, SerializedParam& out, const FieldReadContext& context,
                         std::string* error, bool* restored);

template <>
struct FieldJson<SerializedParam> {
  static constexpr bool kSupported = true;
  static bool Read(const nlohmann::json& value, SerializedParam& out, const FieldReadContext& context,
                   std::string* error);
};

}  // namespace engine
