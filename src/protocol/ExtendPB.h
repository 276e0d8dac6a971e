#pragma once

// ExtendPB: small helpers between packets, generated messages and the
// client's own containers.

#include "protocol/NetPacket.h"

#include <google/protobuf/repeated_field.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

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
  // nested message fields of `path` (the last occurrence of each; a
  // repeated sub-message merges). Hands each entry's key and value, read as
  // varints (0 when absent), to `entry`. False when a field of the path is
  // not there.
  static bool ForEachMapEntryOnWire(std::string_view bytes, std::initializer_list<int> path, int field,
                                    const std::function<void(uint64_t key, uint64_t value)>& entry);
};
