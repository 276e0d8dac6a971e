#pragma once
// NDCBag: the network data controller of the bag (NDCType 2). It keeps the
// current player's item stores in step with the game server's change
// notices, sends the bag windows' item requests (use, sell, open chests,
// select chests, appearance items) and shows what they yield.
//
// A change notice tells the rest of the client through four channels: the
// UpdateItemNum listeners (once per entry, with its item id), the string
// event "BagUseBoxItem" (a quick-use candidate), the global events 141 and
// 11, and the views "RecBagItemChangeNotify" and "NDC_DiamondCoinChange".
//
// Choices where the item data leave a gap (each logged where it applies):
// only stacks enter the config-id index; a crystal without its ZCrystalMain
// row joins no crystal list; an updated stack without an item row skips the
// quick-use step. The quick-use gain is computed from the updated stack
// itself and never written into another stack.
//
// Before a notice shrinks a stack it broadcasts kStackShrinkEvent, and after
// it removed one kStackRemovedEvent, for what follows a stack (the treasure
// hunt lets go of the map in hand). Features built later are reached
// through Hooks, named after them; each is skipped while unset. The use-info
// window is opened by its class name.
//
// Threads: main thread only (handlers run from ClientNetManager::Update).

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/MessageKey.h"
#include "net/CommandInfo.h"
#include "net/EventKey.h"
#include "net/NetDataController.h"
#include "protocol/common/item.pb.h"

namespace Model {
class ItemBase;
class User;
}  // namespace Model

class NDCBag : public NetDataController {
 public:
  // A new or grown item the quick use may offer.
  static constexpr EventKey<std::shared_ptr<Model::ItemBase>> kBagUseBoxItem{"BagUseBoxItem"};
  // The stack is about to hold fewer (the count it will hold).
  static constexpr EventKey<std::shared_ptr<Model::ItemBase>, int32_t> kStackShrinkEvent{"BagStackShrinks"};
  // The stack left the bag.
  static constexpr EventKey<std::shared_ptr<Model::ItemBase>> kStackRemovedEvent{"BagStackRemoved"};
  static constexpr float kTipSeconds = 3;
  // The views: a change notice (and with it the diamond coin bar), and the
  // item requests' answers.
  static constexpr engine::MessageKey<Pb::BagItemChange_Notify> kRecBagItemChangeNotify{"RecBagItemChangeNotify"};
  static constexpr engine::MessageKey<> kNDC_DiamondCoinChange{"NDC_DiamondCoinChange"};
  static constexpr engine::MessageKey<Pb::UseItem_Response> kRecUseItemRequset{"RecUseItemRequset"};
  static constexpr engine::MessageKey<Pb::BagItemChange_Notify> kRecSellItemRequest{"RecSellItemRequest"};
  static constexpr engine::MessageKey<Pb::ItemOpenChest_Response> kRecItemOpenChest{"RecItemOpenChest"};
  // The appearance items' answers share one layout.
  static constexpr engine::MessageKey<Pb::UseDressItem_Response> kRecUseDressItem{"RecUseDressItem"};
  static constexpr engine::MessageKey<Pb::UseDressItem_Response> kRecUseMountItem{"RecUseMountItem"};
  static constexpr engine::MessageKey<Pb::UseDressItem_Response> kRecUseDecorateItem{"RecUseDecorateItem"};

  using UpdateItemNumDelegate = engine::Delegate<void(int64_t)>;

  struct Hooks {
    // RewardManager.Instance.SetReward: item id to count, in order.
    // Installed by rewards once they are built.
    static inline std::function<void(const std::vector<std::pair<int32_t, int64_t>>&)> RewardManager_SetReward;
    // PropItem.CurrentCell?.UpdateState(): the selected shop cell refreshes.
    // Installed by the tool shop's cell registration (PropItem::Register,
    // above this library).
    static inline std::function<void()> PropItem_UpdateCurrentCell;
    static void Reset();
  };

  // WinUseSpecialInfo.CurrUseItem: the appearance item being used, which
  // the use-info window names.
  static inline int32_t WinUseSpecialInfo_CurrUseItem = 0;

  NDCBag();

  // --- Fields ---
  std::vector<CommandInfo> commands;
  int32_t limit_bag_Quick_use = 8;
  // Scratch sum of one chest answer: item id to count, in arrival order.
  std::vector<std::pair<int32_t, int64_t>> dic;

  // --- UpdateItemNum listeners ---
  // Listeners bound to an engine object (a Ref owner) are dropped once it
  // dies; the others stay until removed.
  void AddUpdateItemNum(UpdateItemNumDelegate listener);
  void RemoveUpdateItemNum(const UpdateItemNumDelegate& listener);
  void CallUpdateItemNum(int64_t item_config_id);
  size_t updateItemNumCount() const { return UpdateItemNum.size(); }

  // --- Requests (game client) ---
  void SendUseItemRequset(const Pb::UseItem& message);
  void SendSellItemRequest(const Pb::SellItem& message);
  void SendItemOpenChest(const Pb::ItemOpenChest& message);
  void SendUseDressItem(const Pb::UseDressItem& message);
  void SendUseMountItem(const Pb::UseMountItem& message);
  void SendUseDecorateItem(const Pb::UseDecorateItem& message);
  void SendUseSelectChest(const Pb::UseSelectChest_Req& message);
  void SendBagItemChangeNotify(const Pb::BagItemChange_Notify& message);

  // --- Handlers ---
  using Packet = std::shared_ptr<Net::NetPacket>;
  void RecBagItemChangeNotify(const Packet& pkt);
  void RecUseItemRequset(const Packet& pkt);
  void RecSellItemRequest(const Packet& pkt);
  void RecItemOpenChest(const Packet& pkt);
  void RecUseDressItem(const Packet& pkt);
  void RecUseMountItem(const Packet& pkt);
  void RecUseDecorateItem(const Packet& pkt);
  void RecUseSelectChest(const Packet& pkt);

  // Applies a change notice to `me` (the handler's body after its checks).
  void ApplyChange(Model::User& me, const Pb::BagItemChange_Notify& notice);

  // Whether the item's use limit lets the player use it now.
  static bool UseLimitPasses(const Model::ItemBase& item, const Model::User& me);

  // Registers "NDCBag" (the account controller calls the UpdateItemNum
  // listeners on its currency notices). Idempotent.
  static void Register();
  static void ResetStatics();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Send(uint32_t id, const google::protobuf::Message& message);
  bool QuickUseOpen(const Model::User& me) const;
  void RecUseSpecialItem(const Packet& pkt, const engine::MessageKey<Pb::UseDressItem_Response>& view);
  std::vector<UpdateItemNumDelegate> UpdateItemNum;
  // The snapshot of the outermost CallUpdateItemNum, reused.
  std::vector<UpdateItemNumDelegate> notifying_;
  int notifyDepth_ = 0;
};
