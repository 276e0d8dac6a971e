#include "protocol/social/NDCChat.h"

#include <algorithm>
#include <string>
#include <utility>

#include "boot/sdk/SDKInterface.h"
#include "engine/core/ComponentRegistry.h"
#include "model/Chat.h"
#include "model/ChatMessageManager.h"
#include "model/Friend.h"
#include "model/User.h"
#include "net/ClientNetManager.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "net/NetDataControllerManager.h"
#include "net/PacketDecode.h"
#include "protocol/ExtendPB.h"
#include "protocol/PbID.h"
#include "protocol/ids/SocialIds.h"
#include "protocol/social/chat_records.pb.h"
#include "qz/Logger.h"
#include "tables/ConstantTables.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowManager.h"

namespace {

namespace M = PbID::Message;

constexpr int64_t kPrivate = static_cast<int64_t>(Model::Chat::ChatType::PRIVATE_CHAT);
constexpr int64_t kSystem = static_cast<int64_t>(Model::Chat::ChatType::SYSTEM);
constexpr int64_t kLumbrox = static_cast<int64_t>(Model::Chat::ChatType::Lumbrox);
constexpr int64_t kNotice = static_cast<int64_t>(Model::Chat::ChatType::NOTICE);

Model::ChatMessageManager* Store() {
  Model::User* me = Model::User::Me.get();
  return me ? me->m_ChatData.get() : nullptr;
}

bool Blacklisted(const Pb::ChatResponse& message) {
  if (!message.has_chatuserinfo()) return false;
  Model::User* me = Model::User::Me.get();
  return me && me->m_FriendsData && me->m_FriendsData->IsBlackList(message.chatuserinfo().userid());
}

void AppendLumbrox(Model::ChatMessageManager& store, const Pb::ChatResponse& message) {
  store.LumbroxChatMSG.push_back(std::make_shared<Model::Chat>(message));
  while (store.LumbroxChatMSG.size() > NDCChat::kLumbroxMax) store.LumbroxChatMSG.erase(store.LumbroxChatMSG.begin());
}

// A template row that shows its line in the system channel alone: history
// replays of it are stale system lines.
bool OnlySystemTemplate(const Pb::ChatResponse& message) {
  if (message.templatemsgcontentid() == 0) return false;
  auto row = Config::MessageContent::GetItem(message.templatemsgcontentid());
  return row && row->messate_type.size() == 1 && row->messate_type[0] == kSystem;
}

}  // namespace

void NDCChat::Register() { engine::ComponentRegistry::Register<NDCChat>("NDCChat"); }

NDCChat* NDCChat::Instance() { return NetDataControllerManager::Singleton().GetModel<NDCChat>(); }

void NDCChat::Start() {
  NetDataController::Start();
  using Handler = void (NDCChat::*)(const Packet&);
  // Requests and chat messages share one id.
  const std::pair<PbID::MessageId, Handler> game[] = {
      {M::ChatChatRequest, &NDCChat::RevChatMsgRequest},
      {M::ChatChatRequestIsNotOnline, &NDCChat::RecChatResponseIsOnline},
      {M::ChatChatGetDetailInfo, &NDCChat::RevChatGetDetailInfo},
      {M::ChatChatHistoryData, &NDCChat::RecChatHistoryData},
      {M::ChatChatPrivateData, &NDCChat::ChatPrivateData},
  };
  ClientNetManager::AppendCommands(_chatCommandsList, ClientType::Game, this, game);
  ClientNetManager::RegisterCommands(_chatCommandsList);
  Model::ChatMessageManager::sendChatGetDetailInfo = [](const Pb::ChatGetDetailInfoReq& request) {
    if (NDCChat* chat = Instance()) chat->SendChatGetDetailInfo(request);
  };
}

void NDCChat::OnDestroy() {
  NetDataController::OnDestroy();
  ClientNetManager::UnRegisterCommands(_chatCommandsList);
  Model::ChatMessageManager::sendChatGetDetailInfo = nullptr;
}

void NDCChat::SendChatMsgRequest(const Pb::ChatRequest& request) {
  ClientNetManager::SendPB(ClientType::Game, M::ChatChatRequest, request);
}

void NDCChat::SendChatGetDetailInfo(const Pb::ChatGetDetailInfoReq& request) {
  ClientNetManager::SendPB(ClientType::Game, M::ChatChatGetDetailInfo, request);
}

void NDCChat::SendChatPrivateHadSaw(const Pb::ChatPrivateHadSaw_Req& request) {
  ClientNetManager::SendPB(ClientType::Game, M::ChatChatHadSawFriendPrivateMsg, request);
}

void NDCChat::SeeConversation(int64_t partner) {
  Model::ChatMessageManager* store = Store();
  if (!store) return;
  auto it = store->FriendChatMSG.find(partner);
  if (it == store->FriendChatMSG.end()) return;
  if (it->second.NewOfflineMsgCount > 0) {
    Pb::ChatPrivateHadSaw_Req request;
    request.set_frienduserid(partner);
    SendChatPrivateHadSaw(request);
  }
  it->second.NewOfflineMsgCount = 0;
  it->second.NewUnreadMsgCount = 0;
  Messenger::Broadcast(GlobalEvent_Type::消息通知_未读私聊消息);
}

namespace {

// What filing a delivered line did: whether the store took it, and the
// stored message when it was kept as one.
struct Filing {
  bool filed = false;
  std::shared_ptr<const Model::Messages> kept;
};

// A line handed over (an rvalue) is moved into the store's message; one the
// caller keeps is copied there.
template <class Line>
Filing File(Line&& message, int32_t delChatType, bool OffLineChat) {
  Model::ChatMessageManager* store = Store();
  if (!store) return {};
  const int64_t channel = message.chattype();
  if (channel == kLumbrox) {
    // Activity notices stay out of every chat list and pass the blacklist.
    AppendLumbrox(*store, message);
    Messenger::Broadcast(GlobalEvent_Type::Lumbrox活动消息_刷新);
    return {true, nullptr};
  }
  if (Blacklisted(message)) {
    Qz::Logger::LogError("世界消息黑名单的return掉");
    return {};
  }
  auto kept = store->OnNewMessage(std::forward<Line>(message), delChatType, OffLineChat);
  if (channel == kPrivate) {
    store->SaveNewMessage(kept->chatResponse, false);
    Messenger::Broadcast(GlobalEvent_Type::消息通知_未读私聊消息);
  }
  return {true, std::move(kept)};
}

}  // namespace

bool NDCChat::OnNewMessage(const Pb::ChatResponse& message, int32_t delChatType, bool OffLineChat) {
  return File(message, delChatType, OffLineChat).filed;
}

void NDCChat::RevChatMsgRequest(const Packet& packet) {
  if (Refused(packet)) return;
  auto message = Net::DecodeOrLog<Pb::ChatResponse>(packet, "RevChatMsgRequest");
  if (!message) return;
  if (message->chattype() == kNotice && SDKInterface::banShuReview) return;
  Pb::ChatResponse& line = *message;
  const Filing filing = File(std::move(line), -1, false);
  // The views read the stored record itself (it is of the view's type, in
  // a std::any lent to every receiver), held here for the walk should a
  // view empty the store. A line the store did not keep (an activity
  // notice, a blacklisted sender's line, which the model has dropped, or
  // no player) was never moved from and goes to the views itself.
  if (filing.kept) {
    UpdateView(kRevChatMsgRequest.name, filing.kept->Notice());
  } else {
    UpdateView(kRevChatMsgRequest, std::move(line));
  }
}

void NDCChat::RecChatResponseIsOnline(const Packet& packet) {
  if (Refused(packet)) return;
  auto answer = Net::DecodeOrLog<Pb::ChatResponseIsOnline>(packet, "RecChatResponseIsOnline");
  if (!answer) return;
  if (!answer->isonline()) templateparts::Tip(kOfflineTip, kOfflineTipSeconds);
}

void NDCChat::RevChatGetDetailInfo(const Packet& packet) {
  // A failed answer leaves the asked message marked as asked, like any
  // other: it is asked again once the link is re-made or the lists cleared.
  if (Refused(packet)) return;
  auto answer = Net::DecodeOrLog<Pb::ChatGetDetailInfoResp>(packet, "RevChatGetDetailInfo");
  if (!answer) return;
  if (Model::ChatMessageManager* store = Store()) store->OnGetFullData(*answer);
  UpdateView(kRevChatGetDetailInfo, std::move(*answer));
}

void NDCChat::RecChatHistoryData(const Packet& packet) {
  if (Refused(packet)) return;
  auto history = Net::DecodeOrLog<Pb::ChatHistoryData>(packet, "RecChatHistoryData");
  if (!history) return;
  Model::ChatMessageManager* store = Store();
  // Applied once per chat store; the account controller forgets it when
  // another role enters.
  if (!store || store->chatHistoryData) return;
  // Applying a history empties the private conversations too.
  store->ClearMsgData();
  store->LumbroxChatMSG.clear();
  store->chatHistoryData = *history;
  for (const auto& [channel, slice] : ExtendPB::ToOrderedPairs(history->type2data())) {
    const auto& lines = slice.chatresponses();
    // Newest first on the wire: replayed from the last to the first.
    for (int i = lines.size() - 1; i >= 0; --i) {
      const Pb::ChatResponse& line = lines[i];
      if (channel == kLumbrox) {
        AppendLumbrox(*store, line);
      } else if (!OnlySystemTemplate(line)) {
        OnNewMessage(line, static_cast<int32_t>(kSystem), true);
      }
    }
  }
  store->ClearChatGroup(static_cast<int32_t>(kSystem));
  std::stable_sort(store->comprehensive_chats.begin(), store->comprehensive_chats.end(),
                   [](const auto& a, const auto& b) { return a->msgtime < b->msgtime; });
  UpdateView(kRecChatHistoryData, std::move(*history));
}

void NDCChat::ChatPrivateData(const Packet& packet) {
  if (Refused(packet)) return;
  Model::ChatMessageManager* store = Store();
  if (!store) return;
  auto data = Net::DecodeOrLog<Pb::ChatPrivateData>(packet, "ChatPrivateData");
  if (!data) return;
  for (const auto& [partner, slice] : ExtendPB::ToOrderedPairs(data->userid2data())) {
    const int32_t offline = slice.offlinecount();
    auto existing = store->FriendChatMSG.find(partner);
    if (existing != store->FriendChatMSG.end()) {
      existing->second.MsgList.clear();
      existing->second.NewOfflineMsgCount = offline;
    }
    for (const auto& message : slice.chatresponses()) store->SaveNewMessage(message, true);
    auto now = store->FriendChatMSG.find(partner);
    if (now != store->FriendChatMSG.end()) now->second.NewOfflineMsgCount = offline;
  }
  Messenger::Broadcast(GlobalEvent_Type::消息通知_未读私聊消息);
}

Pb::ChatAttach NDCChat::PackAttach(const google::protobuf::Message& record, int32_t kind) {
  Pb::ChatAttach attach;
  attach.set_type(kind);
  attach.set_extradata(record.SerializeAsString());
  return attach;
}

Pb::ChatRequest& NDCChat::PackAttachTo(Pb::ChatRequest& request, const google::protobuf::Message& record, int32_t kind) {
  *request.add_chatattaches() = PackAttach(record, kind);
  return request;
}
