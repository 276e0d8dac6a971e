/*
 * Hands out list cells from a stack of inactive copies and takes them back, and pages lists that
 * move their own panels round instead. A ResourceManager creates its Pool on demand and passes
 * requests on to it; the Pool clones new cells from an idle one, which is why its stack must not
 * run empty. The pool name stamped on each cell decides whether it may come back.
 * ScrollRectControl works apart from the pool: it reports a drag that ended at a list end and
 * offers helpers for moving panels and measuring them again.
 */
#include "ui/controls/ScrollPool.h"

#include <algorithm>

#include "engine/core/AnyParam.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Scrollbar.h"
#include "qz/Format.h"

namespace SG {

void PoolObject::ScrollCellIndex(const ScrollCellObjects& objs) {
  // Stored before the event is raised, so a handler already sees the new index. If the entry is
  // not an int, the old index stays.
  if (const int* i = engine::ParamCast<int>(&objs[2])) index = *i;
  if (ScrollCellIndexEvent) ScrollCellIndexEvent(objs);
}

Pool::Pool(engine::SceneObject* poolObjectPrefab, engine::SceneObject* rootPoolObj, ScrollCellIndexDelegate event,
           int initialCount, PoolInflationType type) {
  // Without a prefab the pool stays empty, and requests to it return nullptr.
  if (!poolObjectPrefab) return;
  poolName = poolObjectPrefab->name();
  scrollCellIndexEvent = std::move(event);
  inflationType = type;
  engine::SceneObject* root = engine::SceneObject::Create(poolName + "Pool");
  root->SetParent(rootPoolObj, false);
  rootObj = root;
  engine::SceneObject* first = engine::Instantiate(poolObjectPrefab);
  auto* po = first->GetComponent<PoolObject>();
  if (!po) {
    po = first->AddComponent<PoolObject>();
    po->ScrollCellIndexEvent = scrollCellIndexEvent;
  }
  // Must be set before populatePool, which does not name its copies: they get the pool name by
  // being cloned from this cell.
  po->poolName = poolName;
  AddObjectToPool(po);
  // Comes on top of the first cell: an initialCount of 5 gives 6 idle cells, and 0 still gives 2.
  populatePool(std::max(initialCount, 1));
}

// Serves both new and returned cells and does not touch objectsInUse; the callers keep that count.
void Pool::AddObjectToPool(PoolObject* po) {
  engine::SceneObject* go = po->gameObject();
  go->SetActive(false);
  if (go->name() != poolName) go->SetName(poolName);
  po->ScrollCellIndexEvent = scrollCellIndexEvent;
  availableObjStack.emplace_back(po);
  po->isPooled = true;
  go->SetParent(rootObj.get(), false);
}

void Pool::populatePool(int initialCount) {
  for (int i = 0; i < initialCount && !availableObjStack.empty(); ++i) {
    // Copies the top cell, which after the first turn is the copy just made. With an empty stack
    // there is nothing to clone and the loop does not run.
    PoolObject* top = availableObjStack.back().get();
    if (!top) break;
    engine::SceneObject* copy = engine::Instantiate(top->gameObject());
    AddObjectToPool(copy->GetComponent<PoolObject>());
  }
}

PoolObject* Pool::Pop() {
  while (!availableObjStack.empty()) {
    PoolObject* po = availableObjStack.back().get();
    availableObjStack.pop_back();
    if (po) return po;  // a cell destroyed while idle is skipped
  }
  return nullptr;
}

engine::SceneObject* Pool::NextAvailableObject(bool autoActive) {
  PoolObject* po = nullptr;
  if (availableObjStack.size() >= 2) {
    po = Pop();
  } else if (inflationType == PoolInflationType::INCREMENT) {
    populatePool(1);
    po = Pop();
  } else {
    // With 1 idle and 3 in use this adds 4, so 4 remain idle after the Pop. The clamp keeps the
    // sum from falling below the idle count.
    const int more = idleCount() + std::max(objectsInUse, 0);
    if (more >= 1) {
      populatePool(more);
      po = Pop();
    }
  }
  if (!po) return nullptr;
  ++objectsInUse;
  // Cleared on hand-out, since ReturnObjectToPool puts back only cells that are not marked as
  // pooled.
  po->isPooled = false;
  if (autoActive) po->gameObject()->SetActive(true);
  return po->gameObject();
}

void Pool::ReturnObjectToPool(PoolObject* po) {
  if (!po) return;
  if (po->poolName != poolName) {
    engine::Log::Error(Qz::Format("Trying to add object to incorrect pool {0} {1}", po->poolName, poolName));
    return;
  }
  --objectsInUse;
  if (!po->isPooled) AddObjectToPool(po);
}

void ResourceManager::InitPool(engine::SceneObject* poolObjectPrefab, ScrollCellIndexDelegate event, int size,
                               PoolInflationType type) {
  // The first call wins; the prefab, event and size of later calls are ignored.
  if (pool) return;
  pool = std::make_unique<Pool>(poolObjectPrefab, gameObject(), std::move(event), size, type);
}

engine::SceneObject* ResourceManager::GetObjectFromPool(engine::SceneObject* poolObjectPrefab,
                                                        ScrollCellIndexDelegate event, bool autoActive,
                                                        int autoCreate) {
  // Prefab and event matter only while there is no pool. With autoCreate at 0 and no pool, the
  // result is nullptr.
  if (autoCreate >= 1 && !pool) InitPool(poolObjectPrefab, std::move(event), autoCreate, PoolInflationType::INCREMENT);
  return pool ? pool->NextAvailableObject(autoActive) : nullptr;
}

void ResourceManager::ReturnObjectToPool(engine::SceneObject* go) {
  if (!go || !pool) return;
  auto* po = go->GetComponent<PoolObject>();
  // Filters by name first, so an object from elsewhere is ignored without the error that Pool
  // would log.
  if (po && po->poolName == pool->poolName) pool->ReturnObjectToPool(po);
}

void ResourceManager::ReturnTransformToPool(engine::SceneObject* t) {
  if (t) ReturnObjectToPool(t);
}

}  // namespace SG

void ScrollRectControl::OnEndDrag(engine::PointerEventData&) {
  if (!addNewItem) {
    engine::Log::Error("ScrollRectControl addNewItem is null");
    return;
  }
  engine::Scrollbar* scrollbar = bar.get();
  // Guard: a list without its scrollbar has no end to page from.
  if (!scrollbar) return;
  const float value = scrollbar->value();
  if (value <= 0) addNewItem(AddItemNum);
  else if (value >= 1) addNewItem(-AddItemNum);
}

int ScrollRectControl::PageGroups(engine::SceneObject* list, int total, int page, int end, int num,
                                  const std::function<void(engine::SceneObject*, int)>& fill) {
  if (!list || (num < 0 && end <= page) || (num >= 1 && end >= total)) return end;
  // With 10 groups, 4 panels, end 4 and num 3, next is 7 and groups 4 to 6 are filled in. Going
  // back by 3 from end 7 stops at 4 and fills groups 2, 1 and 0.
  const int next = std::min(total, std::max(end + num, page));
  if (num > 0) {
    for (int g = end; g < next; ++g) {
      // Fetched anew each turn, because the panel just filled has moved to the end and another now
      // stands at position 1.
      engine::SceneObject* first = list->GetChild(1);
      if (!first) break;
      fill(first, g);
      first->SetAsLastSibling();
    }
  } else {
    for (int k = end - 1; k >= next; --k) {
      engine::SceneObject* last = list->GetChild(list->childCount() - 1);
      if (!last || last == list->GetChild(0)) break;
      fill(last, k - page);
      last->SetSiblingIndex(1);
    }
  }
  return next;
}

void ScrollRectControl::RefitAfterFrames(engine::Component* owner, engine::SceneObject* target) {
  if (!owner || !target) return;
  // The target may be destroyed during either wait, so it is held by Ref and tested again after
  // each. A fitter that was off beforehand is on at the end.
  owner->StartRoutine([target = engine::Ref<engine::SceneObject>(target)]() -> engine::Routine {
    co_await engine::NextFrame{};
    if (!target) co_return;
    if (auto* fitter = target->GetComponent<engine::ContentSizeFitter>()) fitter->SetEnabled(false);
    co_await engine::NextFrame{};
    if (!target) co_return;
    if (auto* fitter = target->GetComponent<engine::ContentSizeFitter>()) fitter->SetEnabled(true);
  });
}
