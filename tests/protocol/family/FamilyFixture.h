#pragma once
// The family on real connections: role A ("Ash", id 42) logged in against
// the fake game server's family script, the family registered as the app
// registers it, and a recording view under every name the family
// controller calls. Deliver pushes a message to A's connection and returns
// once the client handled it (a fence list pushed behind it reached the
// views); Join puts A in the sample family at a position through the whole
// family answer.

#include <gtest/gtest.h>

#include <any>
#include <utility>
#include <memory>
#include <string>
#include <vector>

#include "RoleFixture.h"
#include "engine/core/Component.h"
#include "fixtures/gameserver/FamilyScript.h"
#include "model/Family.h"
#include "model/User.h"
#include "protocol/family/NDCFamily.h"
#include "support/ViewCalls.h"

namespace familytest {

inline constexpr const char* kViewNames[] = {
    NDCFamily::kRevFamilyList.name.data(), NDCFamily::kRevFamilyListItemExtend.name.data(),
    NDCFamily::kRevFamilyCreateResponse.name.data(), NDCFamily::kRevFamilyJoinResponse.name.data(),
    NDCFamily::kRevFamilyTakeWelfareResponse.name.data(), NDCFamily::kRevFamilyAll.name.data(),
    NDCFamily::kRevFamilyApplyDealResponse.name.data(), NDCFamily::kRevFamilyMemberPositionSetResponse.name.data(),
    NDCFamily::kRevFamilyNoticeSetResponse.name.data(), NDCFamily::kRevFamilyIconSetResponse.name.data(),
    NDCFamily::kRevFamilyLevelUpResponse.name.data(), NDCFamily::kRevFamilyDissolvedResponse.name.data(),
    NDCFamily::kRevFamilyOptionChangeNotify.name.data(), NDCFamily::kRevFamilyQuitResponse.name.data(),
    NDCFamily::kRevFamilyFamilyListChangeNotify.name.data(), NDCFamily::kRevFamilyMemberListChangeNotify.name.data(),
    NDCFamily::kRevFamilyFMemberApplyListChangeNotify.name.data(),
    NDCFamily::kRevFamilyNewApplyItemChangeNotify.name.data(), NDCFamily::kRevFamilyMemberItemChangeNotify.name.data(),
    NDCFamily::kRevFamilyMemberPosChangeNotify.name.data(), NDCFamily::kRevFamilyJoinNotify.name.data(),
    NDCFamily::kRevFamilyOutNotify.name.data(), NDCFamily::kRevFamilyAllNotify.name.data(),
    NDCFamily::kRevFamilyBossResponse.name.data(), NDCFamily::kRevFamilyBossFeedResponse.name.data(),
    NDCFamily::kRevFamilyBossGetBossInfosResponse.name.data(), NDCFamily::kRevFamilyBossContributionRank.name.data(),
    NDCFamily::kRevFamilyBossHarmRank.name.data(), NDCFamily::kRevFamilyBossPageChangeNotify.name.data(),
    NDCFamily::kRevFamilyBossSummonResp.name.data(), NDCFamily::kSummonCooldownView.name.data(),
    NDCFamily::kRevFamilyHelpPageResponse.name.data(), NDCFamily::kRevFamilyHelpApplyIdentifyResponse.name.data(),
    NDCFamily::kRevFamilyHelpReceiveResponse.name.data(), NDCFamily::kRevFamilyHelpCancelResponse.name.data(),
    NDCFamily::kRevFamilyHelpIdentifyResponse.name.data(), NDCFamily::kRevFamilyHelpListChangeNotify.name.data(),
    NDCFamily::kRevFamilyHelpAllChangeNotify.name.data(),
};

class FamilyViews : public engine::Component, public engine::testing::ViewCalls {
 public:
  static constexpr int64_t kFenceFamily = -7;
  int fences = 0;
  void Record(const std::string& name, std::any param);
  void Declare(const char* name, void (FamilyViews::*method)(std::any)) { Receive(name, method); }
  template <size_t I>
  void Rec(std::any param) {
    Record(kViewNames[I], std::move(param));
  }

 protected:
  void Awake() override;
};

class FamilyFixture : public socialroles::RoleFixture {
 protected:
  void SetUp() override;
  void TearDown() override;
  void RegisterControllers() override;
  void MakeScripts() override;
  void DropScripts() override { script_.reset(); }

  // Pushes `message` under `id` to A and waits until it was handled.
  void Deliver(uint32_t id, const google::protobuf::Message& message, uint32_t errcode = 0);
  void Deliver(PbID::MessageId id, const google::protobuf::Message& message, uint32_t errcode = 0) {
    Deliver(PbID::ToUInt(id), message, errcode);
  }
  // A takes `position` in the sample family (2030100 answered by the script).
  void Join(int32_t position, bool withApplications = true);
  size_t Sent(uint32_t id) const;
  size_t Sent(PbID::MessageId id) const { return Sent(PbID::ToUInt(id)); }

  static Model::FamilyTab& family() { return *NDCFamily::Family(); }
  static NDCFamily& controller() { return *NDCFamily::Instance(); }
  int Views(const std::string& name) const { return views_->Count(name); }

  std::unique_ptr<fixtures::FamilyScript> script_;
  FamilyViews* views_ = nullptr;
};

}  // namespace familytest
