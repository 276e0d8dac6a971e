#include "tables/Rows.h"

namespace Config {

namespace {
// Large enough that a table's arrays take a few blocks, small enough that a
// table of a few rows does not hold much it does not use.
constexpr size_t kArenaBlock = size_t{64} << 10;
}  // namespace

void RowArena::NewBlock(size_t bytes) {
  size_t size = std::max(kArenaBlock, bytes);
  blocks_.push_back(std::make_unique_for_overwrite<std::byte[]>(size));
  next_ = blocks_.back().get();
  left_ = size;
}

void* RowArena::Grow(size_t bytes, size_t align) {
  NewBlock(bytes + align);
  return Allocate(bytes, align);
}

namespace {
const std::vector<RowArena*>*& CurrentKeepers() {
  static thread_local const std::vector<RowArena*>* keepers = nullptr;
  return keepers;
}
}  // namespace

TextKeeperScope::TextKeeperScope(std::vector<RowArena*> arenas)
    : arenas_(std::move(arenas)), previous_(CurrentKeepers()) {
  CurrentKeepers() = &arenas_;
}

TextKeeperScope::~TextKeeperScope() { CurrentKeepers() = previous_; }

const std::vector<RowArena*>* TextKeeperScope::Current() { return CurrentKeepers(); }

}  // namespace Config
