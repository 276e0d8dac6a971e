#pragma once
// The handbook's windows and cells, registered by class name (once; a
// second call does nothing).

namespace HandbookWindows {
void Register();
}  // namespace HandbookWindows
