#pragma once

#include <cstdint>

// The connection a message travels on: the game server, the battle server or
// the map server. The values index the network manager's clients.
enum class ClientType : int32_t {
  Game = 0,
  Battle = 1,
  Map = 2,
};
