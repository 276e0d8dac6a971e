#pragma once
// engine::BaseRaycaster: a component that finds what lies under a screen
// point for the event system.
//
// Every raycaster that is active and enabled is asked, in the order they
// were enabled, each time the event system casts a pointer (EventSystem::
// RaycastAll). A raycaster appends its hits to the shared list and leaves
// the entries of the others alone; the event system then sorts the whole
// list so that the topmost hit comes first:
//   1. between two raycasters: the higher sortOrderPriority first, then the
//      one whose object comes later in the hierarchy (drawn later, on top);
//   2. the higher sorting order first;
//   3. within one root raycaster: the higher depth (drawing order) first;
//   4. the nearer distance first; then the order they were appended.
//
// Threads: main thread only.

#include <climits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class BaseRaycaster : public Component {
 public:
  // Appends the hits at eventData.position to `resultAppendList`.
  virtual void Raycast(PointerEventData& eventData, std::vector<RaycastResult>& resultAppendList) = 0;

  // Priority between raycasters; INT_MIN when the raycaster has none.
  virtual int sortOrderPriority() const { return INT_MIN; }

  // The outermost raycaster on this object or above it (this one when none
  // is above): the depths of two hits compare only under one root.
  BaseRaycaster* rootRaycaster() const;

  // The raycasters active and enabled now, in the order they were enabled.
  static std::vector<BaseRaycaster*> GetRaycasters();
  // The same into `out` (cleared first).
  static void GetRaycasters(std::vector<BaseRaycaster*>& out);

 protected:
  // Subclasses that override these call them too.
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
