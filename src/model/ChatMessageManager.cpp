#include "model/ChatMessageManager.h"

#include <algorithm>
#include <iterator>
#include <span>

#include "engine/core/Saturate.h"
#include "model/Friend.h"
#include "model/User.h"
#include "qz/Logger.h"
#include "tables/ConstantTables.h"
#include "tables/FamilyTables.h"

namespace Model {

std::function<void(const Pb::ChatFullAttach&, const ChatMessageManager::CloseAttachWin&)>
    ChatMessageManager::openHrefWindow;
std::function<void(const Pb::ChatGetDetailInfoReq&)> ChatMessageManager::sendChatGetDetailInfo;
std::function<bool(const std::string&)> ChatMessageManager::hasBigEmoji;

namespace {

constexpr int32_t kNotice = static_cast<int32_t>(Chat::ChatType::NOTICE);
constexpr int32_t kSystem = static_cast<int32_t>(Chat::ChatType::SYSTEM);
constexpr int32_t kGroup = static_cast<int32_t>(Chat::ChatType::GROUP);
constexpr int32_t kPrivate = static_cast<int32_t>(Chat::ChatType::PRIVATE_CHAT);
constexpr int32_t kWorld = static_cast<int32_t>(Chat::ChatType::WORLD);
constexpr int32_t kComprehensive = static_cast<int32_t>(Chat::ChatType::COMPREHENSIVE);

int64_t MyId() { return User::Me ? User::Me->ID : 0; }

bool FromOther(const Chat& line) { return !line.chatUserInfo || line.chatUserInfo->userId != MyId(); }

// The team goal of a looking-for-group line, -1 when it names none.
int32_t GoalOf(const Chat& line) {
  for (const auto& attach : line.chatAttaches) {
    if (attach.type == static_cast<int32_t>(Chat::ChatAttachType::Attach_TeamInfo) && attach.chatAttachTeamInfo) {
      return attach.chatAttachTeamInfo->GoalId;
    }
  }
  if (!line.chatAttaches.empty() &&
      line.chatAttaches.front().type == static_cast<int32_t>(Chat::ChatAttachType::ATTACH_TEAM_ID)) {
    return line.chatAttaches.front().copyid;
  }
  Qz::Logger::LogError("求组消息找不到对应的分组");
  return -1;
}

}  // namespace

ChatMessageManager::ChatMessageManager() {
  InitGroupCFChats();
  ClearMessage();
}

void ChatMessageManager::InitGroupCFChats() {
  const auto& groups = Config::TeamData::TeamDatasList;
  if (group_cf_chats.empty()) {
    for (const auto& group : groups) group_cf_chats.emplace_back(group.size());
  } else {
    for (auto& group : group_cf_chats) {
      for (auto& list : group) list.clear();
    }
  }
  if (group_cf1_chats.empty()) {
    group_cf1_chats.resize(groups.size());
  } else {
    for (auto& list : group_cf1_chats) list.clear();
  }
}

std::shared_ptr<const Messages> ChatMessageManager::OnNewMessage(const Pb::ChatResponse& record, int32_t excluded,
                                                                 bool offline) {
  return OnNewMessage(Pb::ChatResponse(record), excluded, offline);
}

std::shared_ptr<const Messages> ChatMessageManager::OnNewMessage(Pb::ChatResponse&& wire, int32_t excluded,
                                                                 bool offline) {
  auto message = std::make_shared<Messages>(std::move(wire));
  const Pb::ChatResponse& record = message->chatResponse;
  KeepMessage(record.snapshotid(), message);
  const auto channel = static_cast<int32_t>(record.chattype());
  if (channel < 0 || channel > kNotice) {
    Qz::Logger::LogErrorFormat("没有找到聊天频道:{0}", channel);
    return message;
  }
  auto& queue = ChatMessagesByChannel[channel];
  SortOutChat(channel, std::make_shared<Chat>(record), excluded, offline);
  queue.push_back(message);
  if (static_cast<int32_t>(queue.size()) > kQueueMax) {
    const int64_t oldest = queue.front()->chatResponse.snapshotid();
    queue.pop_front();
    ForgetMessage(oldest);
    delChatByAllChannel(oldest);
  }
  return message;
}

void ChatMessageManager::KeepMessage(int64_t snapshotId, const std::shared_ptr<Messages>& message) {
  if (!spareMessage_.empty()) {
    spareMessage_.key() = snapshotId;
    auto done = AllChatMessages.insert(std::move(spareMessage_));
    if (done.inserted) {
      done.position->second = message;
      return;
    }
    spareMessage_ = std::move(done.node);
  }
  AllChatMessages[snapshotId] = message;
}

void ChatMessageManager::ForgetMessage(int64_t snapshotId) {
  auto node = AllChatMessages.extract(snapshotId);
  if (node.empty()) return;
  // The message goes now, as an erase would let it go; only the entry stays.
  node.mapped().reset();
  spareMessage_ = std::move(node);
}

void ChatMessageManager::SortOutChat(int32_t channel, const std::shared_ptr<Chat>& line, int32_t excluded,
                                     bool offline) {
  static constexpr int32_t kNoticeChannels[] = {kNotice, kSystem};
  // The channels the line goes to: its template's, but the excluded one, or
  // its own.
  std::span<const int32_t> channels(&channel, 1);
  std::optional<int32_t> skip;
  bool noticeFirst = false;
  auto row = Config::MessageContent::FindItem(line->TemplateMsgContentId);
  if (row && !row->messate_type.empty()) {
    channels = std::span<const int32_t>(row->messate_type.data(), row->messate_type.size());
    skip = excluded;
  } else if (channel == kNotice) {
    channels = kNoticeChannels;
    noticeFirst = true;
  }
  auto& labels = line->config_chat_type_list;
  labels.clear();
  for (const int32_t c : channels) {
    if (c != skip) labels.push_back(c);
  }
  if (std::find(labels.begin(), labels.end(), kNotice) != labels.end() &&
      std::find(labels.begin(), labels.end(), kSystem) != labels.end()) {
    labels.erase(std::remove(labels.begin(), labels.end(), kNotice), labels.end());
  }
  const bool fromOther = FromOther(*line);
  for (const int32_t c : channels) {
    if (c == skip) continue;
    ChatList* list = GetChatGroup(c);
    if (!list) continue;
    AddNewChat(list, line, c, noticeFirst);
    if (c == kGroup) {
      const int32_t goal = GoalOf(*line);
      AddNewChat(GetGroupCFChats(goal), line, c, false);
      AddNewChat(GetGroupCFNotdifficultyChats(goal), line, c, false);
    } else if (c == kNotice) {
      if (line->chatUserInfo && line->chatUserInfo->userId != MyId()) SetChatNum(c, 1);
    } else if (fromOther) {
      SetChatNum(c, 1);
    }
    if (c != kPrivate && c != kNotice) {
      AddNewChat(&comprehensive_chats, line, c, false);
      if (fromOther) SetChatNum(kComprehensive, 1);
    }
    if (c == kWorld && line->LoudSpeaker == 1 && !offline && !(hasBigEmoji && hasBigEmoji(line->chatContent))) {
      world_dlb_chats.push_back(line);
    }
  }
}

void ChatMessageManager::AddNewChat(ChatList* list, const std::shared_ptr<Chat>& line, int32_t channel,
                                    bool noticeFirst) {
  if (!list || !line) return;
  if (channel == kNotice && noticeFirst && list->size() >= 2) {
    list->insert(list->begin() + 1, line);
  } else {
    list->push_back(line);
  }
  RemoversOf(line->SnapshotId).push_back({list, line.get()});
  ++removerCount_;
  // The notice list has no length limit: its lines leave with their
  // messages' channel queue, or when the banner takes them.
  if (channel == kNotice) return;
  const size_t keep = static_cast<size_t>(std::max(chat_max, 0));
  while (list->size() > keep) {
    const std::shared_ptr<Chat> oldest = std::move(list->front());
    list->erase(list->begin());
    Unregister(oldest->SnapshotId, list, oldest.get());
  }
}

std::vector<ChatMessageManager::Remover>& ChatMessageManager::RemoversOf(int64_t snapshotId) {
  auto it = removers_.find(snapshotId);
  if (it != removers_.end()) return it->second;
  if (spareRemovers_.empty()) return removers_[snapshotId];
  spareRemovers_.key() = snapshotId;
  return removers_.insert(std::move(spareRemovers_)).position->second;
}

ChatMessageManager::RemoverMap::node_type ChatMessageManager::TakeRemovers(RemoverMap::iterator at) {
  auto node = removers_.extract(at);
  removerCount_ -= node.mapped().size();
  return node;
}

void ChatMessageManager::Recycle(RemoverMap::node_type node) {
  node.mapped().clear();
  spareRemovers_ = std::move(node);
}

void ChatMessageManager::Unregister(int64_t snapshotId, const ChatList* list, const Chat* line) {
  auto it = removers_.find(snapshotId);
  if (it == removers_.end()) return;
  auto& entries = it->second;
  for (auto e = entries.begin(); e != entries.end(); ++e) {
    if (e->list == list && e->line == line) {
      entries.erase(e);
      --removerCount_;
      break;
    }
  }
  if (entries.empty()) Recycle(TakeRemovers(it));
}

void ChatMessageManager::delChatByAllChannel(int64_t snapshotId) {
  auto it = removers_.find(snapshotId);
  if (it == removers_.end()) return;
  auto node = TakeRemovers(it);
  for (const auto& e : node.mapped()) {
    auto pos = std::find_if(e.list->begin(), e.list->end(), [&](const auto& l) { return l.get() == e.line; });
    if (pos != e.list->end()) e.list->erase(pos);
  }
  Recycle(std::move(node));
}

void ChatMessageManager::ClearChatGroup(int32_t channel) {
  ChatList* list = GetChatGroup(channel);
  if (!list) return;
  for (const auto& line : *list) Unregister(line->SnapshotId, list, line.get());
  list->clear();
}

void ChatMessageManager::RemoveChat(ChatList& list, ChatList::const_iterator at) {
  if (at == list.end()) return;
  const std::shared_ptr<Chat> line = *at;
  list.erase(at);
  if (line) Unregister(line->SnapshotId, &list, line.get());
}

size_t ChatMessageManager::RemoverCount() const { return removerCount_; }

ChatMessageManager::ChatList* ChatMessageManager::GetChatGroup(int32_t channel) {
  switch (channel) {
    case 1: return &private_chats;
    case 2: return &group_chats;
    case 3: return &guild_chats;
    case 4: return &world_chats;
    case 5: return &team_chats;
    case 6: return &ordinary_chats;
    case 7: return &system_chats;
    case 8: return &camp_chats;
    case kNotice: return &notice_chats;
    default: return nullptr;
  }
}

ChatMessageManager::ChatList& ChatMessageManager::GetChats(int32_t channel, int32_t groupIndex, int32_t goalIndex) {
  if (channel == kComprehensive) return comprehensive_chats;
  if (channel == kGroup && groupIndex != 0) {
    const auto g = static_cast<size_t>(groupIndex - 1);
    if (goalIndex != 0) return group_cf_chats.at(g).at(static_cast<size_t>(goalIndex - 1));
    return group_cf1_chats.at(g);
  }
  if (ChatList* list = GetChatGroup(channel)) return *list;
  Qz::Logger::LogError("get chats is null !!!");
  return comprehensive_chats;
}

ChatMessageManager::ChatList* ChatMessageManager::GetGroupCFChats(int32_t goalId) {
  auto goal = Config::TeamData::GetTeamData(goalId);
  if (!goal) return nullptr;
  const auto& groups = Config::TeamData::TeamDatasList;
  for (size_t g = 0; g < groups.size(); ++g) {
    const auto& group = groups[g];
    if (group.empty() || group.front()->group_id != goal->group_id) continue;
    std::optional<size_t> at;
    for (size_t i = 0; i < group.size(); ++i) {
      if (group[i]->CloneID == goal->CloneID) at = i;
    }
    if (!at) continue;
    if (g < group_cf_chats.size() && *at < group_cf_chats[g].size()) return &group_cf_chats[g][*at];
    return nullptr;
  }
  return nullptr;
}

ChatMessageManager::ChatList* ChatMessageManager::GetGroupCFNotdifficultyChats(int32_t goalId) {
  auto goal = Config::TeamData::GetTeamData(goalId);
  if (!goal) return nullptr;
  const auto& groups = Config::TeamData::TeamDatasList;
  for (size_t g = 0; g < groups.size(); ++g) {
    if (groups[g].empty() || groups[g].front()->group_id != goal->group_id) continue;
    return g < group_cf1_chats.size() ? &group_cf1_chats[g] : nullptr;
  }
  return nullptr;
}

void ChatMessageManager::SetChatNum(int32_t channel, int32_t change) {
  auto it = SaveDynamicNums.find(channel);
  const int32_t now = (it == SaveDynamicNums.end() ? 0 : it->second) + change;
  SaveDynamicNums[channel] = std::max(now, 0);
}

void ChatMessageManager::SaveNewMessage(const Pb::ChatResponse& record, bool history) {
  const int64_t sender = record.chatuserinfo().userid();
  if (sender == MyId()) {
    SaveMessage(record.recieveid(), record, history);
  } else {
    SaveMessage(sender, record, history);
    PickOutNewStranger(sender, record);
  }
}

void ChatMessageManager::SaveMessage(int64_t partner, const Pb::ChatResponse& record, bool history) {
  auto message = std::make_shared<Messages>(record);
  auto& conversation = FriendChatMSG[partner];
  if (static_cast<int32_t>(conversation.MsgList.size()) >= MAXMSG) {
    conversation.MsgList.erase(conversation.MsgList.begin());
  }
  conversation.MsgList.push_back(std::move(message));
  if (!history && record.chatuserinfo().userid() != MyId()) ++conversation.NewUnreadMsgCount;
}

void ChatMessageManager::PickOutNewStranger(int64_t id, const Pb::ChatResponse& record) {
  if (!User::Me || !User::Me->m_FriendsData) return;
  auto& relations = *User::Me->m_FriendsData;
  if (relations.friends.count(id) || relations.blackList.count(id) || relations.strangers.count(id)) return;
  const auto& card = record.chatuserinfo();
  auto stranger = std::make_shared<Friend>();
  stranger->id = card.userid();
  stranger->name = card.nick();
  stranger->lv = card.lv();
  stranger->vipLv = card.viplv();
  stranger->campid = card.campid();
  stranger->isOnline = false;
  stranger->decorate = GetDictionaryFromPB(card.equipdecorates());
  relations.strangers[id] = std::move(stranger);
}

std::map<int32_t, int32_t> ChatMessageManager::GetDictionaryFromPB(const google::protobuf::Map<int32_t, int32_t>& map) {
  return std::map<int32_t, int32_t>(map.begin(), map.end());
}

namespace {
template <class Relation>
int32_t CountIn(const std::map<int64_t, MessagesArray>& conversations, const Relation& relation) {
  int32_t n = 0;
  for (const auto& [partner, conversation] : conversations) {
    if (relation.count(partner)) n = engine::AddSat(n, conversation.NewMsgCount());
  }
  return n;
}
}  // namespace

int32_t ChatMessageManager::GetGoodFriendMSGCount() const {
  return User::Me && User::Me->m_FriendsData ? CountIn(FriendChatMSG, User::Me->m_FriendsData->friends) : 0;
}
int32_t ChatMessageManager::GetStrangerMSGCount() const {
  return User::Me && User::Me->m_FriendsData ? CountIn(FriendChatMSG, User::Me->m_FriendsData->strangers) : 0;
}
int32_t ChatMessageManager::GetBlackListMSGCount() const {
  return User::Me && User::Me->m_FriendsData ? CountIn(FriendChatMSG, User::Me->m_FriendsData->blackList) : 0;
}

int32_t ChatMessageManager::GetAllNotReadMSGCount() const {
  int32_t n = 0;
  for (const auto& [partner, conversation] : FriendChatMSG) n = engine::AddSat(n, conversation.NewMsgCount());
  return n;
}

int32_t ChatMessageManager::GetThisFriendMessageCount(int64_t partner) const {
  auto it = FriendChatMSG.find(partner);
  return it == FriendChatMSG.end() ? 0 : it->second.NewMsgCount();
}

void ChatMessageManager::ClearMessage() {
  FriendChatMSG.clear();
  StrangerChatMSG.clear();
  BlackListChatMSG.clear();
}

void ChatMessageManager::ClearThisFriendMSG(int64_t id) { FriendChatMSG.erase(id); }
void ChatMessageManager::ClearThisStangerMSG(int64_t id) { StrangerChatMSG.erase(id); }
void ChatMessageManager::ClearThisBlackListMSG(int64_t id) { BlackListChatMSG.erase(id); }

void ChatMessageManager::ClearMsgData() {
  ClearMessage();
  ClearPublicData();
}

void ChatMessageManager::ClearPublicData() {
  for (ChatList* list : {&comprehensive_chats, &private_chats, &group_chats, &guild_chats, &world_chats,
                         &world_dlb_chats, &team_chats, &ordinary_chats, &camp_chats, &system_chats, &notice_chats}) {
    list->clear();
  }
  for (auto& group : group_cf_chats) {
    for (auto& list : group) list.clear();
  }
  for (auto& list : group_cf1_chats) list.clear();
  SaveDynamicNums.clear();
  SaveSendChatCDTimes.clear();
  chatAttachObjs.clear();
  AllChatMessages.clear();
  for (auto& [channel, queue] : ChatMessagesByChannel) queue.clear();
  FullDataFecthing.clear();
  // The lines are gone from every list, so are their removers.
  removers_.clear();
  removerCount_ = 0;
}

void ChatMessageManager::OnReconnect() { FullDataFecthing.clear(); }

bool ChatMessageManager::IsHaveChatMess(int64_t snapshotId) const { return AllChatMessages.count(snapshotId) != 0; }

void ChatMessageManager::OpenFull(const Pb::ChatResponse& record, int32_t index) {
  if (index < 0 || index >= record.chatfullattaches_size()) return;  // Guard: an index past the full attachments
  if (closeAttachWin) closeAttachWin();
  if (openHrefWindow) openHrefWindow(record.chatfullattaches(index), closeAttachWin);
}

void ChatMessageManager::OpenAttachWin(int64_t snapshotId, int32_t attachIndex) {
  auto it = AllChatMessages.find(snapshotId);
  if (it == AllChatMessages.end()) return;
  AttachWin_ChatId = snapshotId;
  AttachWin_AttachIndex = attachIndex;
  const auto& record = it->second->chatResponse;
  if (record.chatfullattaches_size() > 0) {
    OpenFull(record, attachIndex);
  } else {
    FetchFullData(snapshotId);
  }
}

void ChatMessageManager::FetchFullData(int64_t snapshotId) {
  if (!FullDataFecthing.insert(snapshotId).second) return;
  Pb::ChatGetDetailInfoReq request;
  request.set_snapshotid(snapshotId);
  if (sendChatGetDetailInfo) sendChatGetDetailInfo(request);
}

void ChatMessageManager::OnGetFullData(const Pb::ChatGetDetailInfoResp& response) {
  auto it = AllChatMessages.find(response.snapshotid());
  if (it == AllChatMessages.end()) return;
  auto& record = it->second->chatResponse;
  *record.mutable_chatfullattaches() = response.chatfullattaches();
  if (response.snapshotid() == AttachWin_ChatId) OpenFull(record, AttachWin_AttachIndex);
}

}  // namespace Model
