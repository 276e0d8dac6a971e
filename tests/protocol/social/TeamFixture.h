#pragma once
// The team controller on real connections: the login road enters role A
// (this client) against the fake game server, whose team script plays the
// teams of A and of other players' clients (B, C: PeerClient connections
// seated as their roles). A recording view stands under every team view
// name; the events 127 and 135 are journaled in order.

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "fixtures/gameserver/AccountScript.h"
#include "fixtures/gameserver/GameServer.h"
#include "fixtures/gameserver/PeerClient.h"
#include "fixtures/gameserver/TeamScript.h"
#include "model/Team.h"
#include "model/User.h"
#include "protocol/PbID.h"
#include "protocol/social/NDCTeam.h"
#include "support/ViewCalls.h"
#include "RoleFixture.h"

class MessageBox;

namespace teamtest {

// The controller's view names, as the windows register under them.
inline constexpr const char* kViewNames[] = {
    NDCTeam::kOnTeamCreate.name.data(),
    NDCTeam::kAotuTeamShoutCreateTeam.name.data(),
    NDCTeam::kOnInviteJoinTeamNotice.name.data(),
    NDCTeam::kInviteJoinNotice.name.data(),
    NDCTeam::kAutoReqyuireApply.name.data(),
    NDCTeam::kApplyJoinNotice.name.data(),
    NDCTeam::kOnTeamApplyRemoved.name.data(),
    NDCTeam::kOnTeamMemberOffline.name.data(),
    NDCTeam::kOnTeamMemberOnline.name.data(),
    NDCTeam::kOnTeamLeave.name.data(),
    NDCTeam::kOnTeamLeaderChanged.name.data(),
    NDCTeam::kRecOnTeamAddTeammate.name.data(),
    NDCTeam::kOnTeamRemoveTeammate.name.data(),
    NDCTeam::kOnTeamMemberDataChanged.name.data(),
    NDCTeam::kOnTeamGoalLevelChanged.name.data(),
    NDCTeam::kAotuTeamShoutSetTeamTarget.name.data(),
    NDCTeam::kGetFilterTeamInfor.name.data(),
    NDCTeam::kOnTeamFollowStateChanged.name.data(),
    NDCTeam::kOnCaptainCall.name.data(),
    NDCTeam::kOnFollowMemEnterFbFailed.name.data(),
    NDCTeam::kOnTeamBeReplyInviteTeamCreated.name.data(),
};
inline constexpr size_t kViewCount = std::size(kViewNames);

class TeamViews : public engine::Component, public engine::testing::ViewCalls {
 public:
  // Finder answers of this count are the fixture's fences, not recorded.
  static constexpr int32_t kFenceCount = -7;
  int fences = 0;

  template <size_t I>
  void Record(std::any param) {
    if (IsFence(param)) {
      ++fences;
      return;
    }
    calls.push_back({kViewNames[I], std::move(param)});
  }
  static bool IsFence(const std::any& param);

 protected:
  void Awake() override;
};

class TeamFixture : public socialroles::RoleFixture {
 public:
  using Standing = fixtures::TeamScript::Standing;

 protected:
  void SetUp() override;
  void RegisterControllers() override;
  void MakeScripts() override;
  void DropScripts() override;

  // Logs in and enters as A; seats A on its game connection.
  void EnterGame();
  // Another player's client on the game listener, seated as `id`.
  std::unique_ptr<fixtures::PeerClient> Peer(int64_t id, const std::string& name);

  // Sends to A's connection and waits until the client handled it (a
  // filter-teams answer pushed behind it reached the views).
  void Deliver(uint32_t id, const google::protobuf::Message& message, uint32_t errcode = 0);
  void Deliver(PbID::MessageId id, const google::protobuf::Message& message, uint32_t errcode = 0) {
    Deliver(PbID::ToUInt(id), message, errcode);
  }
  // Waits until the views got `n` calls under `name` in all.
  bool WaitView(const std::string& name, int n) {
    return Pump([&] { return views_->Count(name) >= n; });
  }
  // A's standing from its own team record.
  Standing MyStanding() const;
  Model::TeamInfo& record() { return *Model::User::Me->m_TeamInfoData; }

  static NDCTeam* team() { return NDCTeam::Instance(); }
  static std::vector<std::string> Tips();
  static void ClearTips();
  MessageBox* LastBox() const;
  bool TapBox(MessageBox* box, bool ok);
  // The packets A sent under `id`, counted once the network is at rest.
  size_t SentCount(PbID::MessageId id) const;
  // The packets of a peer under `id`.
  static size_t Got(const fixtures::PeerClient& peer, PbID::MessageId id);
  // The names of the view calls so far, in order.
  std::vector<std::string> ViewNames() const;

  std::unique_ptr<fixtures::TeamScript> script_;
  engine::SceneObject* viewObject_ = nullptr;
  TeamViews* views_ = nullptr;
  // "127" and "135" in the order they were broadcast.
  std::vector<std::string> events_;
};

}  // namespace teamtest
