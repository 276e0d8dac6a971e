#pragma once
// engine::UIBehaviour: base of the toolkit's components. Every UI component
// lives on an object with a RectTransform; rectTransform() adds one when the
// object has none yet (code that builds UI by hand need not add it first).

#include "engine/core/Component.h"

namespace engine {

class RectTransform;
class Camera;  // cameras are not modelled yet: every event camera is null

class UIBehaviour : public Component {
 public:
  // Enabled and on an object active in the hierarchy.
  bool IsActive() const { return isActiveAndEnabled(); }
  // The object's rect transform (added when missing).
  RectTransform* rectTransform() const;
};

}  // namespace engine
