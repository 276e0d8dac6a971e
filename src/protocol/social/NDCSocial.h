#pragma once
// NDCSocial: the social controller (NDCType 15).
//
// Game side: the friend feature. It sends the friend requests of the
// windows (apply, answer one or all applications, remove, blacklist and
// back, recommendations, the lookup of a player by name), keeps the friend
// lists of Model::User::Me->m_FriendsData in step with the notices and tells
// the views by handler name. Answers to requests change no list: only the
// notices do (added, removed, blacklist removed, applications). Events:
// GlobalEvent 137 after an application came or went, 138 after friends were
// removed (their private threads go with them). A failed answer shows its
// code as a tip and changes nothing; the lookup by name passes its packet
// to the add-friend window whatever the code.
//
// Map side: the player challenges, a challenge to a spar or a forced fight
// (1010501) and its answer (1010502), and the robbery of an air-drop
// carrier (1010503), all on the map connection.
//
// Every challenge the map server forwards asks the player in an OK/Cancel
// box of its own, with the same question for a spar and a forced fight;
// OK answers 1, Cancel 2, each to the challenger its box names.
//
// The social panel's challenge buttons and the nearby-player prompt's rob
// button run their client-side checks here (ClickStudy, ClickForcePK,
// TryRob), so both senders refuse the same way.
//
// Threads: main thread only (handlers run from ClientNetManager::Update).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "net/CommandInfo.h"
#include "net/NetDataController.h"
#include "protocol/common/user_base_info.pb.h"
#include "protocol/map/map_feature.pb.h"

class MessageBox;

namespace Pb {
class Friend_ApplyAdd;
class Friend_ReplyAddApply;
class Friend_ReplyAddApplyMul;
class Friend_Remove;
class Friend_AddBlackList;
class Friend_RemoveBlackList;
class Friend_GetRecommend;
class GetOtherUserInfoByName;
}  // namespace Pb

namespace Pb {
class Friend_AddBlackList_Response;
class Friend_ApplyAdd_Response;
class Friend_ApplyReqAdded_Notify;
class Friend_ApplyReqRemoved_Notify;
class Friend_BeAdded_Notify;
class Friend_BeRemoved_Notify;
class Friend_BlackListRemoved_Notify;
class Friend_DataChanged_Notify;
class Friend_FavorChanged_Notify;
class Friend_GetRecommend_Response;
class Friend_Offline_Notify;
class Friend_Online_Notify;
class Friend_RemoveBlackList_Response;
class Friend_Remove_Response;
class Friend_ReplyAddApplyMul_Response;
class Friend_ReplyAddApply_Response;
}  // namespace Pb

class NDCSocial : public NetDataController {
 public:
  using Packet = std::shared_ptr<Net::NetPacket>;

  static constexpr int32_t kSparring = 1;
  static constexpr int32_t kForcedFight = 2;
  static constexpr int32_t kAccept = 1;
  static constexpr int32_t kRefuse = 2;
  static constexpr const char* kCompeteTitle = "决斗";
  static constexpr const char* kCompeteQuestion = "{0}正向您发起切磋请求，是否接受？";

  // Friend tips (text ids) and their seconds.
  static constexpr const char* kAppliedText = "-300448";            // 2 s
  static constexpr const char* kFavorRoseText = "-300441";          // {0} name, {1} added; 5 s
  static constexpr const char* kFavorFailedText = "-300404";        // 5 s
  static constexpr const char* kRecommendFailedText = "-300442";    // 5 s
  static constexpr const char* kBlackListRemovedText = "-300443";   // 5 s
  static constexpr const char* kBlackListAddedText = "-300444";     // {0} name; 5 s
  static constexpr float kErrorTipSeconds = 3;

  // The own rob cool-down's end (server seconds), kept by the air-drop
  // controller from its user data; unset reads 0 (no cool-down). The air-drop
  // controller NDCAirDrop installs it while it runs.
  static inline std::function<int64_t()> airDropAttLimitTime;

  // The views this controller updates, each with what it carries.
  static constexpr engine::MessageKey<Pb::Friend_ApplyAdd_Response> kRecFriend_ApplyAdd_Response{
      "RecFriend_ApplyAdd_Response"};
  static constexpr engine::MessageKey<Pb::Friend_ApplyReqAdded_Notify> kRecFriend_ApplyReqAdded_Notify{
      "RecFriend_ApplyReqAdded_Notify"};
  static constexpr engine::MessageKey<Pb::Friend_ReplyAddApply_Response> kRecFriend_ReplyAddApply_Response{
      "RecFriend_ReplyAddApply_Response"};
  static constexpr engine::MessageKey<Pb::Friend_ReplyAddApplyMul_Response> kRecFriend_ReplyAddApplyMul_Response{
      "RecFriend_ReplyAddApplyMul_Response"};
  static constexpr engine::MessageKey<Pb::Friend_ApplyReqRemoved_Notify> kRecFriend_ApplyReqRemoved_Notify{
      "RecFriend_ApplyReqRemoved_Notify"};
  static constexpr engine::MessageKey<Pb::Friend_BeAdded_Notify> kRecFriend_BeAdded_Notify{"RecFriend_BeAdded_Notify"};
  static constexpr engine::MessageKey<Pb::Friend_Remove_Response> kRecFriend_Remove_Response{
      "RecFriend_Remove_Response"};
  static constexpr engine::MessageKey<Pb::Friend_BeRemoved_Notify> kRecFriend_BeRemoved_Notify{
      "RecFriend_BeRemoved_Notify"};
  static constexpr engine::MessageKey<Pb::Friend_AddBlackList_Response> kRecFriend_AddBlackList_Response{
      "RecFriend_AddBlackList_Response"};
  static constexpr engine::MessageKey<Pb::Friend_RemoveBlackList_Response> kRecFriend_RemoveBlackList_Response{
      "RecFriend_RemoveBlackList_Response"};
  static constexpr engine::MessageKey<Pb::Friend_BlackListRemoved_Notify> kRecFriend_BlackListRemoved_Notify{
      "RecFriend_BlackListRemoved_Notify"};
  static constexpr engine::MessageKey<Pb::Friend_Online_Notify> kRecFriend_Online_Notify{"RecFriend_Online_Notify"};
  static constexpr engine::MessageKey<Pb::Friend_Offline_Notify> kRecFriend_Offline_Notify{"RecFriend_Offline_Notify"};
  static constexpr engine::MessageKey<Pb::Friend_DataChanged_Notify> kRecFriend_DataChanged_Notify{
      "RecFriend_DataChanged_Notify"};
  static constexpr engine::MessageKey<Packet> kRecGetOtherUserInfoByName{"RecGetOtherUserInfoByName"};
  static constexpr engine::MessageKey<Pb::Friend_GetRecommend_Response> kRecFriendGetRecommend{"RecFriendGetRecommend"};
  static constexpr engine::MessageKey<Pb::Friend_FavorChanged_Notify> kRecFriendFavorChanged{"RecFriendFavorChanged"};

  std::vector<CommandInfo> commands;

  static void Register();
  static NDCSocial* Instance();

  // --- Sends (game connection); the callers check and fill the message ---
  void Friend_ApplyAdd(const Pb::Friend_ApplyAdd& request);
  void SendFriendApplyAdd(const Pb::Friend_ApplyAdd& request) { Friend_ApplyAdd(request); }
  void Friend_ReplyAddApply(const Pb::Friend_ReplyAddApply& request);
  void Friend_ReplyAddApplyMul(const Pb::Friend_ReplyAddApplyMul& request);
  void Friend_Remove(const Pb::Friend_Remove& request);
  void Friend_AddBlackList(const Pb::Friend_AddBlackList& request);
  void Friend_RemoveBlackList(const Pb::Friend_RemoveBlackList& request);
  void GetOtherUserInfoByName(const Pb::GetOtherUserInfoByName& request);
  void FriendGetRecommend(const Pb::Friend_GetRecommend& request);

  // --- Sends (map connection) ---
  void SendCompeteRequest(const Pb::WorldMap_Compete& request);
  void SendSeizerRequest(const Pb::Map_Rob_AirDrop& request);

  // --- Handlers (game connection) ---
  void RecFriend_ApplyAdd_Response(const Packet& pkt);
  void RecFriend_ApplyReqAdded_Notify(const Packet& pkt);
  void RecFriend_ReplyAddApply_Response(const Packet& pkt);
  void RecFriend_ReplyAddApplyMul_Response(const Packet& pkt);
  void RecFriend_ApplyReqRemoved_Notify(const Packet& pkt);
  void RecFriend_BeAdded_Notify(const Packet& pkt);
  void RecFriend_Remove_Response(const Packet& pkt);
  void RecFriend_BeRemoved_Notify(const Packet& pkt);
  void RecFriend_AddBlackList_Response(const Packet& pkt);
  void RecFriend_RemoveBlackList_Response(const Packet& pkt);
  void RecFriend_BlackListRemoved_Notify(const Packet& pkt);
  void RecFriend_Online_Notify(const Packet& pkt);
  void RecFriend_Offline_Notify(const Packet& pkt);
  void RecFriend_DataChanged_Notify(const Packet& pkt);
  void RecGetOtherUserInfoByName(const Packet& pkt);
  void RecFriendGetRecommend(const Packet& pkt);
  void RecFriendFavorChanged(const Packet& pkt);

  // --- Handlers (map connection) ---
  void RecPlayerCompete(const Packet& pkt);
  void RecPlayerSeizer(const Packet& pkt);

  // --- The challenge buttons of the social panel on `target` ---
  // Each returns whether the panel closes: a team mate is refused with the
  // kind's tip and the panel stays open.
  static bool ClickStudy(const Pb::UserBaseInfo& target);
  static bool ClickForcePK(const Pb::UserBaseInfo& target);
  // The rob buttons: with the own cool-down running, a tip names the
  // seconds left and nothing is sent; otherwise `robedUserId` goes out,
  // through this controller (`viaSocial`, the social panel) or straight on
  // the map connection (the nearby-player prompt). True when sent.
  static bool TryRob(int64_t robedUserId, bool viaSocial);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  // Decodes a friend packet's body; none (after the code's tip) when the
  // code is not 0 or the body does not decode.
  template <class T>
  std::optional<T> FriendBody(const Packet& pkt, const engine::MessageKey<T>& view,
                              float errorSeconds = kErrorTipSeconds);
  template <class T>
  void Acknowledge(const Packet& pkt, const engine::MessageKey<T>& view);
  // Replaces the listed entry of `data.id` in the friend list or the
  // blacklist; a player in neither is not added.
  template <class T>
  void ReplaceListed(const Packet& pkt, const engine::MessageKey<T>& view);

  void Answer(int64_t userId, int32_t code);

};
