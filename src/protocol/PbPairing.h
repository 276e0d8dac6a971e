#pragma once

// Which message class a packet carries, by (id, direction).
//
// Most ids carry one class both ways (a request and its answer share the
// id and differ by class), but the battle and map servers break the rule:
// one id carries two classes (1020001 Battle_Login out, Battle_Info back),
// one class travels under several ids (Fight_PlayEffect on 1020214 and
// 1020239), some packets are a header only (1020004). The dispatcher, the
// fake servers and the traces look classes up here instead of guessing.
//
// Up is towards the server that owns the id (the client's requests, and for
// the servers' own families the request of the pair); Down is from it
// (answers and notices).

#include "protocol/PbID.h"

#include <google/protobuf/message.h>

#include <cstdint>
#include <memory>
#include <span>

namespace PbPairing {

enum class Direction : uint8_t { Up, Down };

struct Pairing {
  PbID::MessageId id;
  Direction direction;
  // The class's default instance; nullptr for a packet that is a header
  // only (no class, no body).
  const google::protobuf::Message* prototype;
};

// Every pairing, in id order, Up before Down.
std::span<const Pairing> All();

// The pairing of (id, direction); nullptr when the table has none.
const Pairing* Find(uint32_t id, Direction direction);

// The body decoded as its class; nullptr when the table has no class for
// (id, direction) or the body is not a valid encoding of it. Never throws.
std::unique_ptr<google::protobuf::Message> Decode(uint32_t id, Direction direction, std::span<const uint8_t> body);

// Ids that the client defines but never exchanges: the world-map and
// world-battle servers' ranges and the single ids that no client code
// sends or handles. A packet of one of them reaches no handler.
bool NeverExchanged(uint32_t id);

}  // namespace PbPairing
