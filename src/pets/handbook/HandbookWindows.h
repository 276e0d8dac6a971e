#pragma once
// The handbook's windows and cells, registered by class name. Register runs
// before the pet chooser's windows, which stand in for the level-up result
// only while it is not registered.

namespace HandbookWindows {
void Register();
}  // namespace HandbookWindows
