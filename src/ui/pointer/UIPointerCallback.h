#pragma once
// The callback of a pointer trigger's entry: called with the event record of
// the pointer event that fired it. Comparable (engine::Delegate), so that an
// entry is found again by its target and operation.

#include "engine/core/Delegate.h"
#include "engine/ui/PointerEventData.h"

using UIPointerCallback = engine::Delegate<void(engine::PointerEventData&)>;
