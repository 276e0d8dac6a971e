#pragma once
// Registers the common controls with the component registry (with the
// fields window templates set), so templates can carry them by class name.
void RegisterControlTypes();
