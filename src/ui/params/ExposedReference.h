#pragma once
// Exposed references: a reference to an engine object that a timeline clip
// keeps by name, resolved when used against the reference table of the
// graph that plays it.
//
// ExposedReference holds the exposed name and a default object. Resolve
// answers the table's object for the name when the table knows the name,
// and the default object otherwise (also without a table).
//
// Threads: main thread only.

#include <string>
#include <string_view>

#include "ui/params/ParamObject.h"

// The reference table of a playing graph.
class ExposedReferenceResolver {
 public:
  virtual ~ExposedReferenceResolver() = default;
  // The object stored under `name`; `found` tells whether the table has the
  // name at all (a name may be present and hold none).
  virtual ParamObject GetReferenceValue(std::string_view name, bool& found) const = 0;
};

struct ExposedReference {
  std::string exposedName;
  ParamObject defaultValue;

  ParamObject Resolve(const ExposedReferenceResolver* resolver) const;
  friend bool operator==(const ExposedReference&, const ExposedReference&) = default;
};
