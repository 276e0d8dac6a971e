#pragma once
// SG::Pool: reusable list cells made from one template, so that a recycling
// list takes cells and puts them back instead of creating and destroying
// them. SG::PoolObject marks each cell; SG::ResourceManager is the component
// that owns one pool. ScrollRectControl asks its owner for more items when a
// drag ends with its list scrolled to an end.
//
// The pool keeps at least one idle cell to copy from: with fewer than two
// idle cells, INCREMENT makes one more, DOUBLE makes (idle + in use) more.

#include <any>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {
class Scrollbar;
}

namespace SG {

enum class PoolInflationType { INCREMENT = 0, DOUBLE = 1 };

// What a recycling list tells a cell: [entry, row object, list index].
using ScrollCellObjects = std::array<std::any, 3>;
using ScrollCellIndexDelegate = engine::Delegate<void(const ScrollCellObjects&)>;

class PoolObject : public engine::Component {
 public:
  std::string poolName;
  bool isPooled = false;
  int index = -1;
  ScrollCellIndexDelegate ScrollCellIndexEvent;

  // index = the integer at position 2; then the notice with the same array.
  void ScrollCellIndex(const ScrollCellObjects& objs);
};

class Pool {
 public:
  Pool(engine::SceneObject* poolObjectPrefab, engine::SceneObject* rootPoolObj, ScrollCellIndexDelegate event,
       int initialCount, PoolInflationType type);

  // A cell's object, or nullptr when none can be made.
  engine::SceneObject* NextAvailableObject(bool autoActive);
  // Takes a cell back; a cell of another pool is refused with an error.
  void ReturnObjectToPool(PoolObject* po);

  int idleCount() const { return static_cast<int>(availableObjStack.size()); }

  std::vector<engine::Ref<PoolObject>> availableObjStack;
  engine::Ref<engine::SceneObject> rootObj;
  PoolInflationType inflationType = PoolInflationType::INCREMENT;
  std::string poolName;
  int objectsInUse = 0;
  ScrollCellIndexDelegate scrollCellIndexEvent;

 private:
  void AddObjectToPool(PoolObject* po);
  void populatePool(int initialCount);
  PoolObject* Pop();
};

class ResourceManager : public engine::Component {
 public:
  ResourceManager() = default;
  // A copy starts without a pool (its cells belong to the original).
  ResourceManager(const ResourceManager& other) : engine::Component(other) {}

  void InitPool(engine::SceneObject* poolObjectPrefab, ScrollCellIndexDelegate event, int size,
                PoolInflationType type);
  engine::SceneObject* GetObjectFromPool(engine::SceneObject* poolObjectPrefab, ScrollCellIndexDelegate event,
                                         bool autoActive, int autoCreate);
  void ReturnObjectToPool(engine::SceneObject* go);
  void ReturnTransformToPool(engine::SceneObject* t);

  std::unique_ptr<Pool> pool;
};

}  // namespace SG

// Pages a list when a drag ends at one of its ends: AddItemNum at the top
// (scrollbar value <= 0), -AddItemNum at the bottom (value >= 1).
class ScrollRectControl : public engine::Component, public engine::IEndDragHandler {
 public:
  using AddNewItem = engine::Delegate<void(int)>;

  engine::Ref<engine::Scrollbar> bar;
  int AddItemNum = 3;
  AddNewItem addNewItem;

  void OnInit(AddNewItem callback) { addNewItem = std::move(callback); }
  void OnEndDrag(engine::PointerEventData& eventData) override;

  // Pages a list of group panels (the children of `list` after its first,
  // which holds the templates) by `num` groups. Forward, the first panel
  // takes each next group and moves to the end; backward, the last panel
  // takes each earlier group and moves to position 1. `end` is one past the
  // last group shown, `page` the number of panels, `total` the groups.
  // Returns the new end, or `end` itself when the list already shows that
  // end (nothing moved).
  static int PageGroups(engine::SceneObject* list, int total, int page, int end, int num,
                        const std::function<void(engine::SceneObject*, int)>& fill);
  // Re-fits `target` on `owner`'s routine: a frame, content-size fitting
  // off, a frame, on again (so a panel opened or closed is measured anew).
  static void RefitAfterFrames(engine::Component* owner, engine::SceneObject* target);
};
