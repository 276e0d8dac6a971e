#pragma once
// PetRebornEstimate: what a rebirth gives back for a baby pet, as the
// appraisal window shows it and uses it to decide which pets may be reborn
// (an empty return is neither offered nor accepted). The server decides the
// real return; this is the client's estimate from the pet and the tables.
//
// A return is a list of item triples [kind 4, item id, count]; item 1 (gold)
// leads. Parts: experience and practice points turned into items greedily
// (the first item of the table's list whose worth fits, again and again;
// items worth 0 or less are skipped, they would never use the amount up),
// skill gold, esoteric skills, star steps and stage breaches, each scaled
// by its rate (a count that truncates to 0 drops its triple). The star and
// breach walks go down from the pet's row for as long as rows exist: the
// tables leave a gap below each kind's rows.
//
// Threads: main thread only.

#include <array>
#include <cstdint>
#include <vector>

namespace Config {
struct PropData;
}
namespace Model {
class Pet;
}

namespace PetRebornEstimate {

using Item = std::array<int32_t, 3>;
using Items = std::vector<Item>;

// Adds `count` of (kind, id): onto the triple of that kind and id, else as a
// new triple at the front or the end. A count of 0 does nothing.
void AddItem(int32_t kind, int32_t id, int64_t count, Items& list, bool front);
// Merges `from` into `into` by item id (kinds are not compared).
void AddItems(const Items& from, Items& into);
// Scales every count by `rate` (single precision, truncated); triples that
// become 0 go.
void ReSetItems(Items& list, float rate);
// Turns an amount into items of `itemList` (worth: the first number of
// prop_use), greedily in list order; the remainder is lost.
void AddItems(int64_t amount, const std::vector<const Config::PropData*>& itemList, Items& into);
// The return of one pet, and of several merged in order.
Items GetItemBase(const Model::Pet& pet);
Items GetItemBases(const std::vector<const Model::Pet*>& pets);

}  // namespace PetRebornEstimate
