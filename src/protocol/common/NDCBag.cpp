/*
 * Keeps the current player's item stores in step with the game server and passes item requests and
 * their answers between the windows and the network. Start ties each message id to a handler, and
 * OnDestroy takes the same list of commands back out. Every handler first drops a refused packet,
 * then decodes, then changes state, and updates its view last, so a view reads finished data. A
 * change notice runs through ApplyChange, which handles inserts, updates and removals in that
 * order and reports each entry through CallUpdateItemNum. Other features are reached through
 * Hooks, which are tested before each call because they may be unset.
 */
#include "protocol/common/NDCBag.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Saturate.h"
#include "engine/core/StaticReset.h"
#include "model/User.h"
#include "net/ClientNetManager.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "net/NetDataControllerManager.h"
#include "net/PacketDecode.h"
#include "net/RoleReset.h"
#include "protocol/PbID.h"
#include "protocol/ids/CommonIds.h"
#include "qz/Logger.h"
#include "tables/ItemTables.h"
#include "tables/RewardTables.h"
#include "ui/windows/MainWin.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace {

constexpr ClientType kGame = ClientType::Game;
constexpr int32_t kQuickUseGuide = 20;
constexpr int32_t kLimitKindLevel = 4;
using ITEM_TYPE = Model::ItemBase::ITEM_TYPE;
using Packet = NDCBag::Packet;

// The result is a raw pointer that may be null, so callers test it before they open or look up a
// window.
WindowManager* Windows() { return WindowManager::Instance().get(); }

// Chests (1, 19), dress items (9) and mount items (10).
bool IsQuickUseKind(int32_t propType2) {
  return propType2 == 1 || propType2 == 9 || propType2 == 10 || propType2 == 19;
}

}  // namespace

void NDCBag::Hooks::Reset() {
  RewardManager_SetReward = nullptr;
  PropItem_UpdateCurrentCell = nullptr;
}

NDCBag::NDCBag() = default;

void NDCBag::Register() {
  engine::ComponentRegistry::Register<NDCBag>("NDCBag");
  // The item a use request named, for its answer's text: lost with the link.
  RoleReset::Add("NDCBag.WinUseSpecialInfo_CurrUseItem", RoleReset::Scope::Connection,
                 [] { WinUseSpecialInfo_CurrUseItem = 0; });
  // The hooks the features above install, and the use request's item, put
  // back whole when the process starts over (a test): the registrations
  // that install the hooks run again.
  engine::RegisterStaticReset("NDCBag", &NDCBag::ResetStatics, [] {
    // This is true only when everything ResetStatics clears is back at its start value. A new
    // static of this class has to be added to both.
    return !Hooks::RewardManager_SetReward && !Hooks::PropItem_UpdateCurrentCell && WinUseSpecialInfo_CurrUseItem == 0;
  });
}

void NDCBag::ResetStatics() {
  Hooks::Reset();
  WinUseSpecialInfo_CurrUseItem = 0;
}

void NDCBag::Start() {
  NetDataController::Start();
  using Handler = void (NDCBag::*)(const Packet&);
  // The handlers share one signature, which lets a single table bind them. An id left out of this
  // table never reaches its handler here.
  const std::pair<PbID::MessageId, Handler> table[] = {
      {PbID::Message::BagItemChangeNotify, &NDCBag::RecBagItemChangeNotify},
      {PbID::Message::UseItem, &NDCBag::RecUseItemRequset},
      {PbID::Message::SellItem, &NDCBag::RecSellItemRequest},
      {PbID::Message::ItemOpenChest, &NDCBag::RecItemOpenChest},
      {PbID::Message::UseDressItem, &NDCBag::RecUseDressItem},
      {PbID::Message::UseMountItem, &NDCBag::RecUseMountItem},
      {PbID::Message::UseDecorateItem, &NDCBag::RecUseDecorateItem},
      {PbID::Message::UseSelectChest, &NDCBag::RecUseSelectChest},
  };
  // The built commands carry this object and stay in the member list, because OnDestroy needs the
  // same entries to unregister them.
  ClientNetManager::AppendCommands(commands, kGame, this, table);
  ClientNetManager::RegisterCommands(commands);
}

void NDCBag::OnDestroy() {
  NetDataController::OnDestroy();
  ClientNetManager::UnRegisterCommands(commands);
}

// --- Listeners ---

void NDCBag::AddUpdateItemNum(UpdateItemNumDelegate listener) { UpdateItemNum.push_back(std::move(listener)); }

// Searches from the back, so of two equal listeners the one added last goes. With A, B, A,
// removing A leaves A, B. A listener that is not in the list changes nothing.
void NDCBag::RemoveUpdateItemNum(const UpdateItemNumDelegate& listener) {
  auto it = std::find(UpdateItemNum.rbegin(), UpdateItemNum.rend(), listener);
  // The base of a reverse iterator lies one element past the one it names, so the step by
  // std::next is what makes erase hit the match itself.
  if (it != UpdateItemNum.rend()) UpdateItemNum.erase(std::next(it).base());
}

void NDCBag::CallUpdateItemNum(int64_t item_config_id) {
  // A listener whose owner died is dropped, not called.
  std::erase_if(UpdateItemNum, [](const UpdateItemNumDelegate& listener) { return !listener.IsAlive(); });
  // The listeners are taken before any runs (one may add or remove others).
  // The outermost notice reuses one buffer, so a count change allocates
  // nothing once the list has settled; a notice raised from a listener
  // takes its own copy.
  if (notifyDepth_ > 0) {
    // The outer call is still walking notifying_, so refilling that buffer here would invalidate
    // its loop. A local copy keeps the two apart.
    const auto listeners = UpdateItemNum;
    for (const auto& listener : listeners)
      if (listener.IsAlive()) listener(item_config_id);
    return;
  }
  struct Depth {
    NDCBag& bag;
    explicit Depth(NDCBag& b) : bag(b) { ++bag.notifyDepth_; }
    // Runs on every way out, also when a listener throws. Clearing drops the copied delegates but
    // keeps the vector's capacity for the next notice; without the decrement each later call would
    // take the copying path.
    ~Depth() {
      bag.notifying_.clear();
      --bag.notifyDepth_;
    }
  } depth(*this);
  notifying_.assign(UpdateItemNum.begin(), UpdateItemNum.end());
  // Life is tested again right before the call, since an earlier listener may have destroyed a
  // later one's owner. A listener removed during the round is still called from this snapshot, and
  // one added waits for the next notice.
  for (const auto& listener : notifying_)
    if (listener.IsAlive()) listener(item_config_id);
}

// --- Requests ---

void NDCBag::Send(uint32_t id, const google::protobuf::Message& message) {
  ClientNetManager::SendPB(kGame, id, message);
}

void NDCBag::SendUseItemRequset(const Pb::UseItem& message) { Send(PbID::ToUInt(PbID::Message::UseItem), message); }
void NDCBag::SendSellItemRequest(const Pb::SellItem& message) {
  Send(PbID::ToUInt(PbID::Message::SellItem), message);
}
void NDCBag::SendItemOpenChest(const Pb::ItemOpenChest& message) {
  Send(PbID::ToUInt(PbID::Message::ItemOpenChest), message);
}
void NDCBag::SendUseDressItem(const Pb::UseDressItem& message) {
  // Noted before the send, so the id is in place when the answer arrives. There is one slot for
  // all three appearance requests: a second request overwrites the id of one still unanswered.
  WinUseSpecialInfo_CurrUseItem = message.itemprotoid();
  Send(PbID::ToUInt(PbID::Message::UseDressItem), message);
}
void NDCBag::SendUseMountItem(const Pb::UseMountItem& message) {
  WinUseSpecialInfo_CurrUseItem = message.itemprotoid();
  Send(PbID::ToUInt(PbID::Message::UseMountItem), message);
}
void NDCBag::SendUseDecorateItem(const Pb::UseDecorateItem& message) {
  WinUseSpecialInfo_CurrUseItem = message.itemprotoid();
  Send(PbID::ToUInt(PbID::Message::UseDecorateItem), message);
}
void NDCBag::SendUseSelectChest(const Pb::UseSelectChest_Req& message) {
  Send(PbID::ToUInt(PbID::Message::UseSelectChest), message);
}
void NDCBag::SendBagItemChangeNotify(const Pb::BagItemChange_Notify& message) {
  Send(PbID::ToUInt(PbID::Message::BagItemChangeNotify), message);
}

// --- Change notice ---

bool NDCBag::UseLimitPasses(const Model::ItemBase& item, const Model::User& me) {
  // An item without a row or with limit 0 passes, while a limit id whose row is missing fails.
  const auto& row = item.configData;
  if (!row || row->use_limit == 0) return true;
  const auto limit = Config::GameLimitItem::GetItem(row->use_limit);
  // A guard: a shorter row is not read past its end.
  if (!limit || limit->limit_condit.size() == 0 || limit->limit_condit[0].size() < 2) return false;
  const auto& first = limit->limit_condit[0];
  // Only the first condition counts, and only the level kind can pass. With {4, 30}, level 29
  // fails and level 30 passes; a first value other than 4 fails at any level.
  return first[0] == kLimitKindLevel && me.Lv() >= first[1];
}

bool NDCBag::QuickUseOpen(const Model::User& me) const {
  const auto& guides = me.CompleteGuidesList;
  // Either condition is enough: with the default limit of 8, a level 5 player who has completed
  // guide 20 qualifies, and so does a level 8 player who has not.
  return me.Lv() >= limit_bag_Quick_use ||
         std::find(guides.begin(), guides.end(), kQuickUseGuide) != guides.end();
}

void NDCBag::RecBagItemChangeNotify(const Packet& pkt) {
  if (Refused(pkt)) return;
  Model::User* me = Model::User::Me.get();
  // With no current player there are no stores to change, so the notice is dropped before it is
  // decoded.
  if (!me) return;
  const auto notice = Net::DecodeOrLog<Pb::BagItemChange_Notify>(pkt, "BagItemChange_Notify");
  if (!notice) return;
  ApplyChange(*me, *notice);
  UpdateView(kRecBagItemChangeNotify, *notice);
  UpdateView(kNDC_DiamondCoinChange);
}

void NDCBag::ApplyChange(Model::User& me, const Pb::BagItemChange_Notify& notice) {
  // Read once, so all entries of a notice are judged by the same answer even if a listener changes
  // the player meanwhile.
  const bool quickUse = QuickUseOpen(me);
  for (const auto& entry : notice.insertlist()) {
    const auto row = Config::PropData::GetItem(entry.configid());
    const ITEM_TYPE kind = Model::ItemBase::KindOf(row.get());
    auto item = Model::ItemBase::NewItemFromPb(entry, kind);
    // An entry that yields no item is skipped whole: no store changes and the count listeners are
    // not called for it.
    if (!item) continue;
    switch (kind) {
      case ITEM_TYPE::NO_PILE: me.NoPileItemsDic.Set(entry.instanceid(), item); break;
      case ITEM_TYPE::Z_CRYSTAL:
        me.ZCrystalItemsDic.Set(entry.instanceid(), item);
        me.AddZCrystalToLists(item);
        break;
      case ITEM_TYPE::PILE:
        // A stack is filed twice, by instance id and by item id. The second index holds one stack
        // per item id, so a further stack of the same item takes over the entry.
        me.PileItemsDic.Set(entry.instanceid(), item);
        me.PileItemsDic_ConfigID.Set(entry.configid(), item);
        break;
    }
    CallUpdateItemNum(entry.configid());
    // UseLimitPasses also returns true for an item without a row, so configData still has to be
    // tested before prop_type2 is read.
    if (quickUse && UseLimitPasses(*item, me) && item->configData && IsQuickUseKind(item->configData->prop_type2))
      Messenger::Broadcast(kBagUseBoxItem, item);
  }

  for (const auto& entry : notice.updatelist()) {
    if (auto stack = me.GetPileItem(entry.instanceid())) {
      const int32_t num = entry.num();
      // Must come before FormPB, while the stack still holds its old count; the new one travels as
      // the second argument.
      if (num < stack->Num) Messenger::Broadcast(kStackShrinkEvent, stack, num);
      if (!stack->configData) {
        Qz::Logger::LogWarningFormat("更新物品 无道具配置，跳过快捷使用 {0}", stack->ConfigID);
      } else if (quickUse && IsQuickUseKind(stack->configData->prop_type2) && UseLimitPasses(*stack, me) &&
                 num > stack->Num) {
        // The listener sees the number just gained as the stack's count;
        // the refresh below gives the stack its full count. The gain goes
        // into the updated stack, not into the one the config-id index
        // names: a second stack of the item would keep the gain as its
        // count, since only the updated stack is refreshed. The gain is
        // taken in 64 bits and held at the largest count: a stack the server
        // left below zero would overflow it.
        stack->Num = engine::SaturateCast<int32_t>(int64_t{num} - stack->Num);
        Messenger::Broadcast(kBagUseBoxItem, stack);
      }
      stack->FormPB(entry, ITEM_TYPE::PILE);
    } else if (auto crystal = me.GetZCrystal(entry.instanceid())) {
      crystal->FormPB(entry, ITEM_TYPE::Z_CRYSTAL);
    } else if (auto piece = me.GetNoPileItem(entry.instanceid())) {
      piece->FormPB(entry, ITEM_TYPE::PILE);
    } else {
      Qz::Logger::Log("更新物品 列表中未发现该道具");
    }
    // Reached for an unknown instance as well, so the listeners hear of every update entry.
    CallUpdateItemNum(entry.configid());
  }

  for (const auto& entry : notice.removelist()) {
    if (auto stack = me.GetPileItem(entry.instanceid())) {
      // The local pointer keeps the item alive after it leaves the store; the index check and the
      // removal event below still need it.
      me.PileItemsDic.Remove(entry.instanceid());
      // Another stack of the same item keeps its index entry: removed
      // whatever it names, a second stack of that item still held would be
      // found by no lookup, and its count would read 0.
      const auto indexed = me.GetPileItemByConfig(entry.configid());
      if (!indexed || indexed == stack) me.PileItemsDic_ConfigID.Remove(entry.configid());
      Messenger::Broadcast(kStackRemovedEvent, stack);
    } else if (me.GetZCrystal(entry.instanceid())) {
      // A crystal sits in the player's crystal lists as well as in the dictionary, so both have to
      // let go of it.
      me.RemoveZCrystalFromLists(entry.instanceid());
      me.ZCrystalItemsDic.Remove(entry.instanceid());
    } else if (me.GetNoPileItem(entry.instanceid())) {
      me.NoPileItemsDic.Remove(entry.instanceid());
      me.RemovePetEquipment(entry.instanceid());
    } else {
      Qz::Logger::Log("移除物品 列表中未发现该道具");
    }
    CallUpdateItemNum(entry.configid());
  }

  // From here on, signals go out once per notice, after all three lists are applied, so whoever
  // reads the bag in response sees the final counts. They go out for an empty notice too.
  if (Hooks::PropItem_UpdateCurrentCell) Hooks::PropItem_UpdateCurrentCell();
  Messenger::Broadcast(GlobalEvent_Type::Lumbrox包子道具_刷新);
  Messenger::Broadcast(GlobalEvent_Type::道具_更新);
}

// --- Answers ---

void NDCBag::RecUseItemRequset(const Packet& pkt) {
  if (Refused(pkt)) return;
  if (auto response = Net::DecodeOrLog<Pb::UseItem_Response>(pkt, "UseItem_Response"))
    UpdateView(kRecUseItemRequset, *response);
}

void NDCBag::RecSellItemRequest(const Packet& pkt) {
  if (Refused(pkt)) return;
  if (auto response = Net::DecodeOrLog<Pb::BagItemChange_Notify>(pkt, "SellItem response"))
    UpdateView(kRecSellItemRequest, *response);
}

void NDCBag::RecItemOpenChest(const Packet& pkt) {
  if (Refused(pkt)) return;
  const auto response = Net::DecodeOrLog<Pb::ItemOpenChest_Response>(pkt, "ItemOpenChest_Response");
  if (!response) return;
  // The sum is a member that outlives the call, so without this the previous chest's items would
  // be counted again.
  dic.clear();
  if (response->results_size() > 0) {
    for (const auto& record : response->results()) {
      const Model::BonusResult result(record);
      for (const auto& [id, count] : result.GetItems) {
        // A linear search instead of a map keeps the order of first arrival. Results 7 x2, 9 x1, 7
        // x3 become (7, 5), (9, 1).
        auto it = std::find_if(dic.begin(), dic.end(), [id](const auto& entry) { return entry.first == id; });
        if (it == dic.end())
          dic.emplace_back(id, count);
        else
          it->second = engine::AddSat(it->second, count);
      }
    }
    // Skipped when the answer holds no results; the view below is updated either way.
    if (Hooks::RewardManager_SetReward) Hooks::RewardManager_SetReward(dic);
  }
  UpdateView(kRecItemOpenChest, *response);
}

// Shared body of the three appearance answers; the view key picks who is told and also serves as
// the label for decode errors.
void NDCBag::RecUseSpecialItem(const Packet& pkt, const engine::MessageKey<Pb::UseDressItem_Response>& view) {
  if (Refused(pkt)) return;
  // The three answers share one layout.
  const auto response = Net::DecodeOrLog<Pb::UseDressItem_Response>(pkt, std::string(view.name).c_str());
  if (!response) return;
  // The window opens only when the answer reports an amount above zero; otherwise just the view is
  // updated.
  if (response->transcurrency() > 0) {
    if (auto* manager = Windows()) {
      auto info = manager->CreateWindow(BundlePath::bag_ui, MainWinFile::useInfo, "WinUseSpecialInfo");
      // The window gets the currency type first and the amount second. Each std::any holds the
      // exact type of the protobuf getter, so a reader must cast to that same type.
      std::vector<std::any> param = {std::any(response->transcurrencytype()), std::any(response->transcurrency())};
      info->SetParam(std::any(std::move(param))).SetShowCoverBack(true).Open();
    }
  }
  UpdateView(view, *response);
}

void NDCBag::RecUseDressItem(const Packet& pkt) { RecUseSpecialItem(pkt, kRecUseDressItem); }
void NDCBag::RecUseMountItem(const Packet& pkt) { RecUseSpecialItem(pkt, kRecUseMountItem); }
void NDCBag::RecUseDecorateItem(const Packet& pkt) { RecUseSpecialItem(pkt, kRecUseDecorateItem); }

void NDCBag::RecUseSelectChest(const Packet& pkt) {
  if (Refused(pkt)) return;
  // The windows close before decoding, so an unreadable answer still closes them, while a refused
  // one leaves them open. The close methods are found by name, so renaming them in the windows
  // breaks this without a compile error.
  if (auto* manager = Windows()) {
    if (MainWin* choice = manager->GetWindow("WinRewardChoice")) choice->gameObject()->SendMessage("WinClose");
    if (MainWin* use = manager->GetWindow("WinUseItem")) use->gameObject()->SendMessage("CloseWin");
  }
  const auto response = Net::DecodeOrLog<Pb::UseSelectChest_Resp>(pkt, "UseSelectChest_Resp");
  if (!response) return;
  std::vector<std::pair<int32_t, int64_t>> items;
  // Entries are passed on in arrival order without merging equal ids, unlike the chest answer
  // above.
  for (const auto& entry : response->getitems()) items.emplace_back(entry.key(), entry.value());
  // No check for an empty list here: the hook, when set, is also called with no items.
  if (Hooks::RewardManager_SetReward) Hooks::RewardManager_SetReward(items);
}
