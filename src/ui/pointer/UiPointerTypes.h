#pragma once
// Registers the pointer components and triggers with the component registry
// (and their serialized fields), so templates create them by class name.
// Call at start-up, before templates are instantiated; later calls do
// nothing.

void RegisterUiPointerTypes();
