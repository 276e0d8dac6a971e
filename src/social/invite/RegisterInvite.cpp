/*
 * Registers both invitation windows by class name, looking each name up first so that a repeated
 * call does not register it a second time.
 */
#include "social/invite/RegisterInvite.h"

#include "engine/core/ComponentRegistry.h"
#include "social/invite/WinInvite.h"
#include "social/invite/WinSocialInvite.h"

namespace SocialInvite {

void Register() {
  if (!engine::ComponentRegistry::Find(WinSocialInvite::kClassName))
    engine::ComponentRegistry::Register<WinSocialInvite>(WinSocialInvite::kClassName);
  if (!engine::ComponentRegistry::Find(WinInvite::kClassName))
    engine::ComponentRegistry::Register<WinInvite>(WinInvite::kClassName);
}

}  // namespace SocialInvite
