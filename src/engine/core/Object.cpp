/*
 * Gives each object an id of slot index plus generation when constructed and withdraws it on
 * destruction. Freed slots form a linked list through next_free and are reused, last freed first.
 */
#include "engine/core/Object.h"

namespace engine {

ObjectId ObjectDB::Add(Object* object) {
  if (slots_.empty()) slots_.push_back({});  // slot 0 stays unused: index 0 means "no id"
  uint32_t index;
  if (free_head_ != 0) {
    index = free_head_;
    free_head_ = slots_[index].next_free;
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.push_back({nullptr, 1, 0});
  }
  Slot& slot = slots_[index];
  slot.object = object;
  slot.next_free = 0;
  ++live_;
  return {index, slot.generation};
}

void ObjectDB::Release(ObjectId id) noexcept {
  if (id.index == 0 || id.index >= slots_.size()) return;
  Slot& slot = slots_[id.index];
  // A stale or already released id no longer matches and is ignored.
  if (slot.generation != id.generation || !slot.object) return;
  slot.object = nullptr;
  // Outdates ids already handed out; on overflow, 0 is skipped.
  if (++slot.generation == 0) slot.generation = 1;
  slot.next_free = free_head_;
  free_head_ = id.index;
  --live_;
}

Object::Object() : id_(ObjectDB::Add(this)) {}
// A copy gets its own id.
Object::Object(const Object&) : id_(ObjectDB::Add(this)) {}
Object::~Object() { ObjectDB::Release(id_); }

}  // namespace engine
