#pragma once
// The reward road's registration: the reward manager (with the bag's and
// the new-pet presentation's hooks), the reward windows, the reward cells
// and the cost-row watcher. The app's registration calls it.
//
// Threads: main thread only.

namespace Rewards {
// Idempotent.
void Register();
}  // namespace Rewards
