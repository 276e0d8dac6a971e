#pragma once
// Registers the navigation components by class name, with their fields, so
// templates and bundles can carry them.

namespace engine {
void RegisterNavTypes();
}
