#pragma once
// The bodies the handler harness makes from a message's own structure,
// beside libFuzzer's byte-level changes:
//
//   - integer extremes: one integer of a valid message (at any depth, in a
//     repeated field or a map entry too) set to -1, 0, its type's minimum or
//     maximum; or every integer of it set to one of those at once;
//   - repeated fields made long (many copies of an element) or empty;
//   - structure-aware random bodies: every field set, its numbers drawn from
//     small indexes, ids with no row, time stamps and the extremes, its
//     texts from a few that reach labels and paths, its repeated fields
//     empty, short or long.
//
// Enumerations take raw numbers only in proto3 messages (open enums).

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace google::protobuf {
class Message;
}

namespace fuzzhandlers {

// The four values an integer extreme takes, in this order.
enum class Extreme { MinusOne, Zero, Min, Max };
inline constexpr Extreme kExtremes[] = {Extreme::MinusOne, Extreme::Zero, Extreme::Min, Extreme::Max};

// The integer fields of `message`, every element of repeated ones, down to
// messages three deep: how many there are (the slots of SetIntegerExtreme).
int CountIntegers(const google::protobuf::Message& message);
// Slot `slot` (0 to CountIntegers - 1) set to `extreme`; false past the end.
bool SetIntegerExtreme(google::protobuf::Message& message, int slot, Extreme extreme);
// Every integer of `message` set to `extreme`.
void SetAllIntegers(google::protobuf::Message& message, Extreme extreme);

// The repeated fields of `message`, down to messages three deep.
int CountRepeated(const google::protobuf::Message& message);
// Repeated field `slot` emptied; false past the end.
bool EmptyRepeated(google::protobuf::Message& message, int slot);
// Repeated field `slot` made `length` long: its elements copied round, or
// filled ones when it is empty; false past the end.
bool LengthenRepeated(google::protobuf::Message& message, int slot, int length, std::mt19937& rng);

// `message` cleared and every field set from the pools above; repeated
// fields get up to `longLength` elements.
void FillRandom(google::protobuf::Message& message, std::mt19937& rng, int longLength = 64);

// Every field set once (numbers 1, texts "1", the first non-zero enum value,
// one element of each repeated field, the first member of each oneof,
// messages three deep): the body of an id the fake servers never sent.
void FillOnce(google::protobuf::Message& message, int depth = 0);

}  // namespace fuzzhandlers
