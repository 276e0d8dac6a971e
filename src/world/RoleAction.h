#pragma once
// The emote request (1010107, map connection) of the emote buttons: the own
// actor plays nothing at once; it plays the emote when the map server's
// echo arrives. A rider who owns a mount is told "-300315" and nothing is
// sent.
//
// Threads: main thread only.

#include <string_view>

namespace RoleAction {

// True when the request went out for the action of `actionName` (an action
// name of the emote table).
bool Send(std::string_view actionName);

}  // namespace RoleAction
