#pragma once
// WinHomeUseItem: the HUD's quick-use prompt ("bag_ui"/"HomeUseItem", added
// under the HUD's master node). When the player receives a chest, a month
// or week card, a fashion or a mount item (the bag's "BagUseBoxItem"), or
// the treasure controller offers a treasure map, the panel shows the item's
// quality frame, icon, count and name with a use and a close button.
//
// - Below level 5 nothing is offered and a shown prompt closes.
// - One waiting item per item kind, in arrival order; the newest item of a
//   kind replaces the waiting one, and the kind on offer is shown again so
//   its count is fresh.
// - While another normal window covers the HUD the show waits (checked
//   every 0.5 s); a newer wait replaces an older one.
// - A treasure map on offer is not displaced by an item of another kind.
// - Chests and cards count down: the use caption reads "use(10s)" ... "(1s)",
//   1.25 s a step, and the prompt closes unused after 12.5 s; the item stays
//   waiting and comes back with the next item received.
// - Use sends the bag's request of the item's kind (10308 chests and cards,
//   10310 fashion, 10311 mounts, 10312 decorations) or walks to the
//   treasure, then offers the next waiting item. Close drops every waiting
//   item.
//
// The count-down and the deferred show run on "Main" (they go on while the
// plug is hidden) and hold the plug weakly: they end when it goes.
// InstallHooks points the treasure controller's quick-use hooks at the open
// HUD's prompt (HudPlugs::Register calls it).
//
// Threads: main thread only.

#include <any>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/MessageKey.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "net/MessengerListener.h"
#include "ui/windows/WinPlug.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine
namespace Model {
class ItemBase;
using ItemPtr = std::shared_ptr<ItemBase>;
}  // namespace Model
namespace Pb {
class PyratsOpen;
}
class NetDataController;
class WinHome;

class WinHomeUseItem : public WinPlug {
 public:
  // The named calls it answers, each with the type it carries.
  static constexpr engine::MessageKey<WinHome*> kSetWinHome{"SetWinHome"};
  static constexpr const char* kUseText = "-100517";
  static constexpr float kCountdownStart = 10;
  static constexpr float kCountdownStep = 1.25f;
  static constexpr float kFocusPoll = 0.5f;
  static constexpr int32_t kMinLevel = 5;
  // Item categories (the item row's prop_type2).
  enum Category : int32_t { Chest = 1, FashionItem = 9, MountItem = 10, DecorateItem = 11, TreasureMap = 13, Card = 19 };

  WinHomeUseItem();
  WinHomeUseItem(const WinHomeUseItem& other);
  ~WinHomeUseItem() override;

  // Points the treasure controller's quick-use hooks at the open HUD's
  // prompt. Idempotent.
  static void InstallHooks();
  // The open HUD's prompt, or none.
  static WinHomeUseItem* OfOpenHome();

  // A received item ("BagUseBoxItem").
  void AddBoxDic(Model::ItemPtr item);
  // Offers `item` (deferred while the HUD is covered).
  void UpdateShow(Model::ItemPtr item);
  void WinClose();
  void OnClickExitBtn();
  void OnClickEnterBtn();
  // The treasure controller's "SendPyratsOpen": a treasure map was used.
  void SendPyratsOpen(const Pb::PyratsOpen& record);
  // The HUD sets itself when it adds the plug.
  void SetWinHome(WinHome* home);

  // What the prompt offers now and what waits (in arrival order).
  const Model::ItemPtr& CurrItem() const { return _currItem; }
  int32_t CurrNum() const { return curr_num; }
  bool IsShow() const { return isShow; }
  // The count-down's next caption number (10 before any count-down).
  float RemainingCount() const { return *EndTime; }
  std::vector<int32_t> WaitingKinds() const;
  bool DeferredShowRunning() const;

  engine::Ref<engine::SceneObject> bg, exit, quality, icon, num, enterBtn, item_name;
  engine::Ref<engine::Text> enter_tip;
  engine::Ref<WinHome> winHome;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void FindParts();
  void ShowNow(const Model::ItemPtr& item);
  void UseItem();
  void Check();
  void StopCountdown();
  WinHome* Home();
  bool HomeFocused();
  void Store(Model::ItemPtr item);
  void Erase(int32_t kind);

  bool _partsFound = false;
  Model::ItemPtr _currItem;
  int32_t curr_num = 0;
  // Shared with the running count-down, which counts it down.
  std::shared_ptr<float> EndTime = std::make_shared<float>(kCountdownStart);
  engine::Ref<NetDataController> _NDCPyrats, _NDCBag;
  MessengerListener listener;
  std::vector<std::pair<int32_t, Model::ItemPtr>> _boxDic;
  bool isShow = false;
  engine::RoutineHandle Times_Coroutine, waitHomeShowCoroutine;
};
