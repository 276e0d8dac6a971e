#include "tables/Rows.h"

namespace Config {

namespace {
// Large enough that a table's arrays take a few blocks, small enough that a
// table of a few rows does not hold much it does not use.
constexpr size_t kArenaBlock = size_t{64} << 10;

// The room a finished arena left in its last block, which the next arena
// of the thread takes before a block of its own.
struct SpareRoom {
  std::shared_ptr<std::byte[]> block;
  std::byte* next = nullptr;
  size_t left = 0;
};

SpareRoom& Spare() {
  static thread_local SpareRoom spare;
  return spare;
}
}  // namespace

void RowArena::NewBlock(size_t bytes) {
  SpareRoom& spare = Spare();
  if (spare.block && spare.left >= bytes) {
    blocks_.push_back(std::move(spare.block));
    next_ = spare.next;
    left_ = spare.left;
    spare = {};
    return;
  }
  size_t size = std::max(kArenaBlock, bytes);
  blocks_.push_back(std::make_shared_for_overwrite<std::byte[]>(size));
  next_ = blocks_.back().get();
  left_ = size;
}

void RowArena::Finish() {
  if (blocks_.empty() || left_ == 0) return;
  SpareRoom& spare = Spare();
  if (left_ > spare.left) spare = {blocks_.back(), next_, left_};
  next_ = nullptr;
  left_ = 0;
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
