#include "net/NetStatics.h"

#include "engine/core/StaticReset.h"
#include "net/Messenger.h"
#include "net/RoleReset.h"

namespace Net {

void RegisterNetStatics() {
  // The bus first: a role's resets then run with no listener of a finished
  // run left to hear them.
  engine::RegisterStaticReset("Messenger", &Messenger::ResetForTesting);
  engine::RegisterStaticReset("RoleReset", &RoleReset::Leave);
}

}  // namespace Net
