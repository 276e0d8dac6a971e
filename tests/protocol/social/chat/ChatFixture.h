#pragma once
// The chat controller on real connections: the logged-in role's stack of
// AccountFixture enters role A (this client) as "ash" against the fake game
// server, whose chat script (chat_) echoes lines by channel between A and
// other players' clients (B, C: PeerClient connections seated as their
// roles). Recording views stand under the three view names; events 138 and
// 140 are counted. The tables the lines name are set directly.

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "fixtures/gameserver/ChatScript.h"
#include "fixtures/gameserver/PeerClient.h"
#include "model/ChatMessageManager.h"
#include "model/User.h"
#include "protocol/social/NDCChat.h"
#include "support/AccountFixture.h"
#include "support/ViewCalls.h"

namespace chattest {

class ChatViews : public engine::Component, public engine::testing::ViewCalls {
 public:
  void RevChatMsgRequest(std::any param) {
    calls.push_back({std::string(NDCChat::kRevChatMsgRequest.name), std::move(param)});
  }
  // Answers for snapshots from kFenceSnapshot on are the fixture's fences.
  static constexpr int64_t kFenceSnapshot = 7'000'000;
  int fences = 0;
  void RevChatGetDetailInfo(std::any param);
  void RecChatHistoryData(std::any param) {
    calls.push_back({std::string(NDCChat::kRecChatHistoryData.name), std::move(param)});
  }

 protected:
  void Awake() override;
};

class ChatFixture : public accounttest::AccountFixture {
 public:
  static constexpr int64_t kA = 42;
  static constexpr int64_t kB = 43;
  static constexpr int64_t kC = 44;
  static constexpr int64_t kOnlySystemTemplate = 1100;
  static constexpr int64_t kSystemAndWorldTemplate = 1101;
  static constexpr int64_t kMissingTemplate = 1199;
  static constexpr int32_t kEquipment = 3001;  // pet equipment (item type 3)
  static constexpr int32_t kPetKind = 20;

 protected:
  void SetUp() override;
  void TearDown() override;
  void RegisterTypes() override;
  void MakeScripts() override;
  void DropScripts() override { chat_.reset(); }

  // Logs in and enters as A; seats A on its game connection.
  void EnterGame();
  // The language texts the lines use.
  static void Texts();
  // Another player's client on the game listener, seated as `role`.
  std::unique_ptr<fixtures::PeerClient> Peer(fixtures::ChatScript::Role role);

  // Pushes to A's connection and waits until the client handled it (a
  // probe line sent behind it came back as a view call).
  void Deliver(uint32_t id, const google::protobuf::Message& message, uint32_t errcode = 0);

  static NDCChat* chat() { return NDCChat::Instance(); }
  Model::User& me() { return *Model::User::Me; }
  Model::ChatMessageManager& store() { return *Model::User::Me->m_ChatData; }
  // The lines standing in the store's display lists, once per list: what
  // the store's removers must match.
  size_t LinesInLists();
  std::vector<std::string> Tips() const;
  size_t SentCount(uint32_t id) const;

  std::unique_ptr<fixtures::ChatScript> chat_;
  engine::SceneObject* viewObject_ = nullptr;
  ChatViews* views_ = nullptr;
  int connection_ = 0;     // A's game connection
  int unreadEvents_ = 0;   // 138
  int lumbroxEvents_ = 0;  // 140
  int64_t fenceSnapshot_ = ChatViews::kFenceSnapshot;
};

}  // namespace chattest
