/*
 * Keeps one cost row's callback in step with the bag: Start subscribes, OnItemNum compares each
 * reported id with the watched one, and OnDestroy unsubscribes. AddItemNumListenerData may come
 * before or after Start, since the subscription does not depend on the item.
 */
#include "items/ShowConsumeItemInfo.h"

#include "engine/core/ComponentRegistry.h"
#include "net/NetDataControllerManager.h"

namespace {

NDCBag* Bag() { return NetDataControllerManager::Singleton().GetModel<NDCBag>(); }

}  // namespace

void ShowConsumeItemInfo::Register() {
  if (!engine::ComponentRegistry::Find("ShowConsumeItemInfo"))
    engine::ComponentRegistry::Register<ShowConsumeItemInfo>("ShowConsumeItemInfo");
}

void ShowConsumeItemInfo::AddItemNumListenerData(int64_t item_config_id,
                                                 ShowConsumeItemInfoDelegate showConsumeItemInfo,
                                                 bool IsShowConsumeItemInfo) {
  item_config_id_ = item_config_id;
  show_ = std::move(showConsumeItemInfo);
  if (IsShowConsumeItemInfo && show_) show_();
}

void ShowConsumeItemInfo::Start() {
  // The delegate is kept as a member because OnDestroy has to hand it to RemoveUpdateItemNum.
  listener_ = NDCBag::UpdateItemNumDelegate(engine::Ref<ShowConsumeItemInfo>(this),
                                            [this](int64_t id) { OnItemNum(id); });
  if (NDCBag* bag = Bag()) bag->AddUpdateItemNum(listener_);
}

void ShowConsumeItemInfo::OnDestroy() {
  if (NDCBag* bag = Bag(); bag && listener_) bag->RemoveUpdateItemNum(listener_);
  listener_ = {};
  show_ = {};
}

void ShowConsumeItemInfo::OnItemNum(int64_t item_config_id) {
  // Until a callback is given, show_ is empty and changes draw nothing.
  if (item_config_id == item_config_id_ && show_) show_();
}
