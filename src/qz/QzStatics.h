#pragma once
// The process-wide state of this layer with its reset: the logger's main
// thread, its missing-Init notice and its switches (Qz::Logger).

namespace Qz {

void RegisterQzStatics();

}  // namespace Qz
