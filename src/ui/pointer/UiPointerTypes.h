#pragma once
// Registers the pointer components and triggers with the component registry
// (and their serialized fields), so templates create them by class name.
// Call once at start-up, before templates are instantiated.

void RegisterUiPointerTypes();
