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
//     empty, short or long;
//   - deep trees: every tree the message can carry in bytes set to groups
//     nested many levels deep (NestTrees).
//
// Enumerations take raw numbers only in proto3 messages (open enums).

#include <cstdint>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace google::protobuf {
class Descriptor;
class Message;
}  // namespace google::protobuf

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

// Trees that travel as bytes inside bytes: a node whose bytes field holds,
// for a group kind, a container of child nodes, whose bytes hold theirs in
// turn. protobuf bounds the nesting of messages, not of messages decoded from
// bytes, so the server alone says how deep such a tree goes. BodyKinds.cpp
// lists these trees (today the task target tree), the bytes fields that
// carry a message by kind (a dynamic activity's player state), and the
// fields that name the table row of a tree's holder (a task's id).
//
// NestTrees sets every tree node `message` holds, at any depth, to a chain
// of groups `depth` levels deep, the innermost one empty: in the first
// element of a repeated field or map that takes one (one added to an empty
// field), in a singular field (set where it is not), and inside the carrying
// bytes fields of a listed kind. The groups take the group kind at
// `groupKind` (its place in the tree's list, round), or with
// kGroupKindsInTurn each level the next one. A holder whose row is not
// among `rows` gets the first of them: a holder of an unknown row is dropped
// before its tree is read. Returns the number of trees set. The chain is
// built once, from the innermost level out, so that a 40,000-level one
// costs no more than its bytes.
inline constexpr int kGroupKindsInTurn = -1;
int NestTrees(google::protobuf::Message& message, int depth, int groupKind, const std::set<int64_t>& rows);
// Whether a message of `type` can hold a tree node, at any depth or in a
// carrying bytes field.
bool HoldsTree(const google::protobuf::Descriptor* type);
// The rows the holders of trees in `message` name (the fake servers' own
// tasks), added to `rows`.
void CollectTreeRows(const google::protobuf::Message& message, std::set<int64_t>& rows);

}  // namespace fuzzhandlers
