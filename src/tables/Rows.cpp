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

}  // namespace Config
