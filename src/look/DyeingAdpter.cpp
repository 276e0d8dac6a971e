/*
 * Registers the component under its class name so templates can carry it.
 */
#include "look/DyeingAdpter.h"

#include "engine/core/ComponentRegistry.h"

void DyeingAdpter::Register() { engine::ComponentRegistry::Register<DyeingAdpter>(kClassName); }
