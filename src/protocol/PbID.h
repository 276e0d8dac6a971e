#pragma once

// Message ids of the protocol.
//
// Every packet header carries a uint32 message id, a PbID::MessageId. The
// ids are named by family: protocol/ids/<Family>Ids.h declares the constants
// PbID::Message::<Name> of one family from that family's table
// (protocol/ids/<Family>Ids.inc), so a new message rebuilds only the files
// that name ids of its family. A file that only passes ids along (a packet,
// a send function) needs this header alone.
//
// PbID::MessageEntries() lists every id of every family with its name and
// the connection that carries it, built from all the tables in PbID.cpp.

#include "protocol/ClientType.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace PbID {

// A message id; its named values are the constants of namespace PbID::Message.
enum class MessageId : uint32_t {};

// One id: its name as declared, its value, and the client type of the
// connection its packets travel on.
struct MessageEntry {
  std::string_view name;
  MessageId value;
  ClientType client;
};

// Every id of every family, in ascending value order (the first is None = 0).
std::span<const MessageEntry> MessageEntries();

// The id whose value is `id`; nullptr when no family names that value.
const MessageEntry* FindEntry(uint32_t id);

constexpr uint32_t ToUInt(MessageId id) { return static_cast<uint32_t>(id); }

}  // namespace PbID
