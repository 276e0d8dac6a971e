#pragma once
// NDCType: the network data controllers, in creation order. A value's name
// is exactly the class name of its controller; its value is the
// controller's index in NetDataControllerManager.

#include <cstdint>
#include <optional>
#include <string_view>

enum class NDCType : int32_t {
#define NDC_TYPE(name, value) name = value,
#include "net/NDCTypeTable.inc"
#undef NDC_TYPE
  Count = 36,
};

// The name of a value ("NDCTitle"); empty for Count and out-of-range values.
std::string_view NDCTypeName(NDCType type);
// The value whose name is `name`.
std::optional<NDCType> NDCTypeFromName(std::string_view name);
