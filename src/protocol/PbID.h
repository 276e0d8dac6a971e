#pragma once

// Message ids of the protocol.
//
// Every packet header carries a uint32 message id. PbID::Message names them;
// the members, their values and the connection that carries each come from
// one table, PbIDTable.inc, so that the enumeration, the (name, value) list
// and the client type of an id can never disagree. A new message family adds
// its lines to that table and nothing else.

#include "protocol/ClientType.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace PbID {

enum class Message : uint32_t {
#define PBID(name, value, client) name = value,
#include "protocol/PbIDTable.inc"
#undef PBID
};

// One member of Message: its name as declared, its value, and the client
// type of the connection its packets travel on.
struct MessageEntry {
  std::string_view name;
  Message value;
  ClientType client;
};

namespace detail {
inline constexpr MessageEntry kMessageEntries[] = {
#define PBID(name, value, client) {#name, Message::name, ClientType::client},
#include "protocol/PbIDTable.inc"
#undef PBID
};
}  // namespace detail

// Every member of Message, in declaration order (the first is None = 0).
constexpr std::span<const MessageEntry> MessageEntries() { return detail::kMessageEntries; }

// The first member in declaration order whose value is `id`; nullptr when no
// member has that value.
const MessageEntry* FindEntry(uint32_t id);

constexpr uint32_t ToUInt(Message id) { return static_cast<uint32_t>(id); }

}  // namespace PbID
