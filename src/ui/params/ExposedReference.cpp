/*
 * Resolves an exposed name; a name found holding no object still beats the default.
 */
#include "ui/params/ExposedReference.h"

ParamObject ExposedReference::Resolve(const ExposedReferenceResolver* resolver) const {
  if (resolver) {
    bool found = false;
    ParamObject value = resolver->GetReferenceValue(exposedName, found);
    if (found) return value;
  }
  return defaultValue;
}
