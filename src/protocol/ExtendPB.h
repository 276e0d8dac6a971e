#pragma once

// ExtendPB: small helpers between packets, generated messages and the
// client's own containers.

#include "protocol/NetPacket.h"

#include <google/protobuf/map.h>
#include <google/protobuf/repeated_field.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

// Where a message lies in a packet body: the body's bytes and the nested
// message fields that lead to it (none: the body itself). The bytes belong
// to the packet and live as long as it. No bytes: there is no wire to read,
// and a walk over it finds nothing.
struct WireSpot {
  std::string_view bytes;
  std::vector<int> path;

  // The message at `path` in the body of `packet`.
  static WireSpot InBody(const Net::NetPacket& packet, std::vector<int> path = {}) {
    const auto body = packet.Body();
    return {{reinterpret_cast<const char*>(body.data()), body.size()}, std::move(path)};
  }

  // The message field `field` of this message.
  WireSpot At(int field) const {
    WireSpot inner{bytes, path};
    inner.path.push_back(field);
    return inner;
  }
};

class ExtendPB {
 public:
  // The packet's body decoded as a T (see Net::NetPacket::DecodePB).
  template <class T>
  static T ParseFrom(const Net::NetPacket& packet) {
    return packet.DecodePB<T>();
  }

  // A new array of the field's elements, in order.
  template <class T>
  static std::vector<T> ToArray(const google::protobuf::RepeatedField<T>& field) {
    return {field.begin(), field.end()};
  }
  template <class T>
  static std::vector<T> ToArray(const google::protobuf::RepeatedPtrField<T>& field) {
    return {field.begin(), field.end()};
  }

  // Clears `list`, then appends the field's elements in order.
  template <class T>
  static void ReplaceToList(const google::protobuf::RepeatedField<T>& field, std::vector<T>& list) {
    list.assign(field.begin(), field.end());
  }
  template <class T>
  static void ReplaceToList(const google::protobuf::RepeatedPtrField<T>& field, std::vector<T>& list) {
    list.assign(field.begin(), field.end());
  }

  // A map declared as repeated ...Entry records, as a map built in arrival
  // order: (key, value) pairs in the order keys first arrived; a key that
  // arrives again keeps its place and takes the later value.
  template <class Entry>
  static auto ToOrderedPairs(const google::protobuf::RepeatedPtrField<Entry>& entries) {
    using Key = std::decay_t<decltype(std::declval<const Entry&>().key())>;
    using Value = std::decay_t<decltype(std::declval<const Entry&>().value())>;
    std::vector<std::pair<Key, Value>> pairs;
    std::unordered_map<Key, size_t> index;
    pairs.reserve(static_cast<size_t>(entries.size()));
    for (const Entry& entry : entries) {
      auto [it, added] = index.try_emplace(entry.key(), pairs.size());
      if (added)
        pairs.emplace_back(entry.key(), entry.value());
      else
        pairs[it->second].second = entry.value();
    }
    return pairs;
  }

  // Text fields travel as bytes: a server text that is not valid UTF-8 is
  // still delivered. This is the text to show: every ill-formed sequence is
  // replaced by U+FFFD, one per maximal ill-formed subpart.
  static std::string ToText(std::string_view bytes);

  // Walks the entries of the map field `field` of the message in `bytes`, in
  // the order the wire holds them (a generated map forgets it), inside the
  // nested message fields of `path`. A message field that occurs more than
  // once is walked at every occurrence in turn, as the decoder merges them.
  // Hands each entry's key and value, read as varints (0 when absent or of
  // another kind, such as a message value), to `entry`. False when the
  // message of the path is not there.
  static bool ForEachMapEntryOnWire(std::string_view bytes, std::span<const int> path, int field,
                                    const std::function<void(uint64_t key, uint64_t value)>& entry);
  static bool ForEachMapEntryOnWire(std::string_view bytes, std::initializer_list<int> path, int field,
                                    const std::function<void(uint64_t key, uint64_t value)>& entry) {
    return ForEachMapEntryOnWire(bytes, std::span<const int>(path.begin(), path.size()), field, entry);
  }

  // The entries of `map`, the decoded map field `field` of the message at
  // `spot`, in the order the server sent them: each key once, where it
  // first arrived, with the decoded (last) value. Entries the wire walk
  // does not meet (no wire at hand) follow in the map's own order. The keys
  // are of a varint kind (int32, int64, uint32, uint64). The value pointers
  // point into `map`.
  template <class K, class V>
  static std::vector<std::pair<K, const V*>> InWireOrder(const google::protobuf::Map<K, V>& map, const WireSpot& spot,
                                                         int field) {
    std::vector<std::pair<K, const V*>> ordered;
    ordered.reserve(map.size());
    std::unordered_set<K> seen;
    if (!spot.bytes.empty())
      ForEachMapEntryOnWire(spot.bytes, spot.path, field, [&](uint64_t wireKey, uint64_t) {
        const K key = static_cast<K>(wireKey);
        const auto it = map.find(key);
        if (it != map.end() && seen.insert(key).second) ordered.emplace_back(key, &it->second);
      });
    for (const auto& [key, value] : map)
      if (seen.insert(key).second) ordered.emplace_back(key, &value);
    return ordered;
  }

  // The same entries as (key, value) pairs: a generated map as the list the
  // server sent, such as granted items for the reward display.
  template <class K, class V>
  static std::vector<std::pair<K, V>> ToOrderedPairs(const google::protobuf::Map<K, V>& map, const WireSpot& spot,
                                                     int field) {
    std::vector<std::pair<K, V>> pairs;
    pairs.reserve(map.size());
    for (const auto& [key, value] : InWireOrder(map, spot, field)) pairs.emplace_back(key, *value);
    return pairs;
  }
};
