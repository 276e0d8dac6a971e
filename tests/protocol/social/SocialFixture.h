#pragma once
// The mail and friend controllers on real connections: the login road
// enters role A (this client) against the fake game server; the social
// script keeps the friend world and mailboxes of A, B and C, B and C being
// other players' clients (PeerClient) seated by the chat script. One
// recording view stands under every handler name of both controllers and
// writes into one log with the listeners of events 136 to 138, each line
// with the unread count seen at that moment.

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "fixtures/gameserver/AccountScript.h"
#include "fixtures/gameserver/ChatScript.h"
#include "fixtures/gameserver/GameServer.h"
#include "fixtures/gameserver/PeerClient.h"
#include "fixtures/gameserver/SocialScript.h"
#include "model/Friend.h"
#include "model/Mail.h"
#include "model/User.h"
#include "protocol/social/NDCMail.h"
#include "protocol/social/NDCSocial.h"
#include "support/ViewCalls.h"
#include "RoleFixture.h"

namespace socialtest {

// What happened, in order: "Rec..." for a view call, "136".."138" for an
// event; `unread` the box's unread count at that moment.
struct LogLine {
  std::string what;
  int unread = 0;
  bool operator==(const LogLine&) const = default;
};

class SocialViews : public engine::Component, public engine::testing::ViewCalls {
 public:
  static const std::vector<std::string>& MailNames();
  static const std::vector<std::string>& FriendNames();
  // Mail names, then friend names.
  static const std::vector<std::string>& AllNames();
  // The fence's name: its calls are counted, not logged.
  static constexpr const char* kFence = NDCSocial::kRecFriend_ReplyAddApplyMul_Response.name.data();
  std::vector<LogLine>* log = nullptr;
  int fences = 0;
  void Record(const std::string& name, const std::any& param);
  template <size_t I>
  void At(const std::any& param) {
    Record(AllNames()[I], param);
  }

 protected:
  void Awake() override;
};

class SocialFixture : public socialroles::RoleFixture {
 public:
  static constexpr int32_t kTemplate = 9101;  // a MailContentData row with arguments

 protected:
  void SetUp() override;
  void RegisterControllers() override;
  void MakeScripts() override;
  void DropScripts() override;

  // Logs in and enters as A with the login record holding the script's
  // mailbox and friend data of A; seats A.
  void EnterGame();
  // Another player's client seated as `id` (B or C).
  std::unique_ptr<fixtures::PeerClient> Peer(int64_t id, const std::string& name);

  // Pushes to A and waits until the client handled it (a fence behind it
  // reached the views).
  void Deliver(uint32_t id, const google::protobuf::Message& message, uint32_t errcode = 0);
  void Deliver(PbID::MessageId id, const google::protobuf::Message& message, uint32_t errcode = 0) {
    Deliver(PbID::ToUInt(id), message, errcode);
  }
  // Waits until every packet the server sent A so far was handled.
  void Fence();

  Model::User& me() { return *Model::User::Me; }
  Model::FriendsData& friends() { return *Model::User::Me->m_FriendsData; }
  Model::SimpleMail& box() { return *Model::User::Me->m_MailData; }
  int Unread() const;
  static std::vector<std::string> Tips();
  // Seconds the newest tip stays (stepping the clock until it is gone).
  double TipLife();
  // The log from `from` on.
  std::vector<LogLine> LogFrom(size_t from) const;
  std::vector<std::string> Names(size_t from) const;

  std::unique_ptr<fixtures::ChatScript> chat_;
  std::unique_ptr<fixtures::SocialScript> script_;
  engine::SceneObject* viewObject_ = nullptr;
  SocialViews* views_ = nullptr;
  std::vector<LogLine> log_;
};

}  // namespace socialtest
