#pragma once
// The root of everything the runtime owns (scene objects and components) and
// the one id table behind every engine::Ref.
//
// Ids: every Object gets a slot in ObjectDB when constructed; an ObjectId is
// (slot, generation). Destroying an object frees its slot and bumps the
// generation, so every id (and every Ref) naming it resolves to null from then
// on, and a reused slot never answers for an old id. Lookups are a bounds
// check and a compare.
//
// Ownership: objects are owned by their parent (scene roots by the runtime's
// scene), components by their object. Nobody else owns or deletes them: use
// Destroy / DestroyImmediate (declared here, defined by the runtime).
//
// Threads: main thread only, like everything in the scene.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Object;
namespace detail {
class Lifecycle;
class RoutineScheduler;
}  // namespace detail

struct ObjectId {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0: the empty id

  explicit operator bool() const { return generation != 0; }
  uint64_t value() const { return (uint64_t{generation} << 32) | index; }
  friend bool operator==(ObjectId a, ObjectId b) { return a.index == b.index && a.generation == b.generation; }
};

class ObjectDB {
 public:
  // The live object named by `id`, or nullptr once it was destroyed.
  static Object* Get(ObjectId id) noexcept {
    if (id.index < slots_.size()) {
      const Slot& slot = slots_[id.index];
      if (slot.generation == id.generation) return slot.object;
    }
    return nullptr;
  }
  // Number of live objects (tests and leak checks).
  static size_t LiveCount() noexcept { return live_; }

 private:
  friend class Object;
  friend class detail::Lifecycle;
  struct Slot {
    Object* object = nullptr;
    uint32_t generation = 0;
    uint32_t next_free = 0;
  };
  static ObjectId Add(Object* object);
  static void Release(ObjectId id) noexcept;

  static inline std::vector<Slot> slots_;
  static inline uint32_t free_head_ = 0;  // 0: no free slot (slot 0 is never used)
  static inline size_t live_ = 0;
};

class Object {
 public:
  Object();
  // A copy is a new object with its own id (used by Instantiate).
  Object(const Object&);
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  ObjectId id() const { return id_; }
  // True once Destroy was called on it (or on an ancestor being destroyed at
  // once) and until it is gone; the object is still fully usable meanwhile.
  bool isBeingDestroyed() const { return destroy_queued_ || destroying_; }
  // For logs: the object's name (a component answers its object's name).
  virtual const std::string& objectName() const = 0;

 protected:
  // Its destruction hooks are running or have run (not merely queued).
  bool destroyingNow() const { return destroying_; }

 private:
  friend class detail::Lifecycle;
  friend class detail::RoutineScheduler;
  ObjectId id_;
  uint32_t routine_count_ = 0;  // routines owned by this object
  bool destroy_queued_ = false;
  bool destroying_ = false;
};

// Destroys `object` at the end of the current frame (deferred destruction is
// the last step of a frame; called between frames it happens at the end of
// the next one). Destroying a scene object destroys its children and
// components. Calling it twice for one object is reported, not repeated.
void Destroy(Object* object);
// Destroys `object` at the end of the first frame whose scaled time is at
// least `seconds` later than now.
void Destroy(Object* object, float seconds);
// Destroys `object` now: OnDisable/OnDestroy hooks run before this returns and
// every Ref to it (and to its children and components) is null afterwards.
void DestroyImmediate(Object* object);

}  // namespace engine
