#pragma once
// The photo windows' one start-up call: photo mode, its preview and the
// postcard windows and cells, registered by class name.

namespace SocialPhoto {
void Register();
}
