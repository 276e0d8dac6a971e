#pragma once
// The network layer's process-wide state with its reset: the message bus's
// listeners, and what the last role left (the role resets run as at a
// leave, and no role counts as entered).

namespace Net {

void RegisterNetStatics();

}  // namespace Net
