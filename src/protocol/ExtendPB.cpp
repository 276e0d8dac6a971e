#include "protocol/ExtendPB.h"

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/wire_format_lite.h>

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Length of the well-formed sequence starting at `i`, or 0 when it is not
// one; `consumed` is then the length of its maximal ill-formed subpart (at
// least 1).
size_t WellFormedLength(std::string_view s, size_t i, size_t& consumed) {
  const auto b = static_cast<uint8_t>(s[i]);
  consumed = 1;
  if (b < 0x80) return 1;
  int need;
  uint8_t lo = 0x80, hi = 0xBF;
  if (b >= 0xC2 && b <= 0xDF) {
    need = 1;
  } else if (b >= 0xE0 && b <= 0xEF) {
    need = 2;
    if (b == 0xE0) lo = 0xA0;
    if (b == 0xED) hi = 0x9F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    need = 3;
    if (b == 0xF0) lo = 0x90;
    if (b == 0xF4) hi = 0x8F;
  } else {
    return 0;
  }
  size_t j = i + 1;
  for (int k = 0; k < need; ++k, ++j) {
    if (j >= s.size()) break;
    const auto c = static_cast<uint8_t>(s[j]);
    if (c < lo || c > hi) break;
    lo = 0x80;
    hi = 0xBF;
  }
  consumed = j - i;
  return consumed == static_cast<size_t>(need) + 1 ? consumed : 0;
}

}  // namespace

std::string ExtendPB::ToText(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  size_t i = 0;
  while (i < bytes.size()) {
    size_t consumed;
    if (WellFormedLength(bytes, i, consumed) != 0)
      text.append(bytes.substr(i, consumed));
    else
      text.append(kReplacement);
    i += consumed;
  }
  return text;
}

namespace {

using google::protobuf::internal::WireFormatLite;
using EntryHandler = std::function<void(uint64_t key, uint64_t value)>;

// One map entry, the stream limited to it: its key and value as varints.
void ReadEntry(google::protobuf::io::CodedInputStream& in, const EntryHandler& entry) {
  uint64_t key = 0, value = 0;
  while (const uint32_t inner = in.ReadTag()) {
    const int number = WireFormatLite::GetTagFieldNumber(inner);
    const bool varint = WireFormatLite::GetTagWireType(inner) == WireFormatLite::WIRETYPE_VARINT;
    bool ok = true;
    if (number == 1 && varint)
      ok = in.ReadVarint64(&key);
    else if (number == 2 && varint)
      ok = in.ReadVarint64(&value);
    else
      ok = WireFormatLite::SkipField(&in, inner);
    if (!ok) break;
  }
  entry(key, value);
}

// The entries of `field` inside every occurrence of the nested messages of
// `path`, up to the stream's limit. True when the message of the whole path
// was met.
bool WalkMap(google::protobuf::io::CodedInputStream& in, std::span<const int> path, int field,
             const EntryHandler& entry) {
  bool found = path.empty();
  const int wanted = path.empty() ? field : path.front();
  while (const uint32_t tag = in.ReadTag()) {
    if (WireFormatLite::GetTagFieldNumber(tag) != wanted ||
        WireFormatLite::GetTagWireType(tag) != WireFormatLite::WIRETYPE_LENGTH_DELIMITED) {
      if (!WireFormatLite::SkipField(&in, tag)) break;
      continue;
    }
    uint32_t length = 0;
    if (!in.ReadVarint32(&length)) break;
    const auto limit = in.PushLimit(static_cast<int>(length));
    if (path.empty())
      ReadEntry(in, entry);
    else if (WalkMap(in, path.subspan(1), field, entry))
      found = true;
    // What a broken inner record left unread is passed over.
    const int rest = in.BytesUntilLimit();
    if (rest > 0 && !in.Skip(rest)) break;
    in.PopLimit(limit);
  }
  return found;
}

}  // namespace

bool ExtendPB::ForEachMapEntryOnWire(std::string_view bytes, std::span<const int> path, int field,
                                     const EntryHandler& entry) {
  google::protobuf::io::CodedInputStream in(reinterpret_cast<const uint8_t*>(bytes.data()),
                                            static_cast<int>(bytes.size()));
  return WalkMap(in, path, field, entry);
}
