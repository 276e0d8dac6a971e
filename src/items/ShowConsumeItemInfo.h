#pragma once
// ShowConsumeItemInfo: the bag-count watcher of one cost row. It listens to
// the bag controller's item-count changes from its start to its
// destruction and redraws the row when the count of its own item changed.
// Starting only subscribes: the one draw besides the changes is the one
// AddItemNumListenerData makes when asked to draw at once.
//
//   auto* watch = row->GetComponent<ShowConsumeItemInfo>();
//   if (!watch) watch = row->AddComponent<ShowConsumeItemInfo>();
//   watch->AddItemNumListenerData(itemId, ShowConsumeItemInfo::ShowConsumeItemInfoDelegate(owner, redraw), true);
//
// The cost rows of the pet pages and the reward cells put it on their
// cells; it stands only on the bag controller.
//
// Threads: main thread only.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "protocol/common/NDCBag.h"

class ShowConsumeItemInfo : public engine::Component {
 public:
  using ShowConsumeItemInfoDelegate = engine::Delegate<void()>;

  ShowConsumeItemInfo() = default;
  // A copy watches nothing until it is given an item.
  ShowConsumeItemInfo(const ShowConsumeItemInfo& other) : engine::Component(other) {}

  // Registers "ShowConsumeItemInfo". Idempotent.
  static void Register();

  // Watches `item_config_id` with `showConsumeItemInfo` (replacing the
  // earlier item and callback); with `IsShowConsumeItemInfo` it draws now.
  void AddItemNumListenerData(int64_t item_config_id, ShowConsumeItemInfoDelegate showConsumeItemInfo,
                              bool IsShowConsumeItemInfo);
  int64_t itemConfigId() const { return item_config_id_; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnItemNum(int64_t item_config_id);

  int64_t item_config_id_ = 0;
  ShowConsumeItemInfoDelegate show_;
  NDCBag::UpdateItemNumDelegate listener_;
};
