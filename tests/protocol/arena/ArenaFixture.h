#pragma once
// The arena and ranking controllers on a real game connection, on the
// account stack: the login road enters role 42 against the fake game
// server, whose arena script then answers. One journal records, in order,
// every view call of both controllers (through a probe registered under
// every handler name) and every arena event on the bus; the reward tips are
// recorded as the tips' queue receives them.

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <map>
#include <string>
#include <vector>

#include "support/AccountFixture.h"
#include "engine/core/Component.h"
#include "fixtures/gameserver/ArenaScript.h"
#include "model/Arena.h"
#include "model/User.h"
#include "protocol/arena/NDCArena.h"
#include "protocol/rank/NDCRank.h"
#include "support/ViewCalls.h"
#include "ui/windows/tips/TipHooks.h"

namespace arenatest {

#define ARENA_VIEW_NAMES(X)                                                                                        \
  X(RecArenaFirstJoin) X(RecArenaGetInfo) X(RecArenaAttackPosEnemy) X(RecArenaSpikeEnemy) X(RecArenaRevengeEnemy) \
  X(RecArenaBuyRevengeCount) X(RecArenaTakeAchieveBonus) X(RecArenaTakeLastDayBonus) X(RecArenaGetRankData)       \
  X(RecArenaAttackBattleFinished) X(RecArenaRevengeBattleFinished) X(RecArenaRankChanged)                         \
  X(RecArenaBaseDataChanged) X(RecArenaLastRankChanged) X(RecArenaEnemyAdded) X(RecArenaBattleRecordAdded)        \
  X(RecArenaAchieveChanged) X(RecArenaReadBattleRecord) X(RecArenaRefreshCountChanged) X(RecArenaRefreshEnemys)   \
  X(RecArenaForceRefreshPosEnemy) X(RecArenaRefreshExistPosEnemy) X(RecRankSuperpowerResponse)                    \
  X(RecRank_GetMountRank_Response) X(RecRankFirstResponse) X(RecRank_FashionDress_Response)                       \
  X(RecRank_Pet_Response) X(RecRank_Family_Response) X(RevRankGetPetRankResponse)

// Records every view call; `journal` (shared) gets the name too.
class ViewProbe : public engine::Component, public engine::testing::ViewCalls {
 public:
  std::vector<std::string>* journal = nullptr;
  template <class T>
  T LastAs(const std::string& name) const {
    const std::any* param = Last(name);
    return param ? std::any_cast<T>(*param) : T{};
  }
  // The same by a declared view name: what it carries.
  template <class T>
  T LastAs(const engine::MessageKey<T>& key) const {
    return LastAs<T>(std::string(key.name));
  }
  using engine::testing::ViewCalls::Count;
  template <class T>
  int Count(const engine::MessageKey<T>& key) const {
    return Count(std::string(key.name));
  }
#define ARENA_VIEW_METHOD(name)                \
  void name(std::any param) {                  \
    if (journal) journal->push_back(#name);    \
    calls.push_back({#name, param});           \
  }
  ARENA_VIEW_NAMES(ARENA_VIEW_METHOD)
#undef ARENA_VIEW_METHOD

 protected:
  void Awake() override;
};

class ArenaFixture : public accounttest::AccountFixture {
 protected:
  static constexpr int64_t kRole = 42;
  // A sample item with a PropData row, and an id without one.
  static constexpr int32_t kItem = 100;
  static constexpr int32_t kOtherItem = 101;
  static constexpr int32_t kNoRowItem = 999999;

  void SetUp() override;
  void RegisterTypes() override;
  void TearDown() override;

  // Enters role 42, with the sample ladder at `rank` or without arena data.
  void EnterGame(bool withArena, int32_t rank = 7);

  static NDCArena* arena() { return NDCArena::Instance(); }
  static NDCRank* rank() { return NetDataControllerManager::Singleton().GetModel<NDCRank>(); }
  static Model::ArenaUserData* data() { return Model::User::Me ? Model::User::Me->m_ArenaData.get() : nullptr; }
  static auto& positions() { return Model::ArenaUserPosData::ArenaPosDatas; }

  // Pushes from the server; waits until the probe saw `view` once more.
  void Deliver(PbID::MessageId id, const google::protobuf::Message& message, const std::string& view);
  template <class T>
  void Deliver(PbID::MessageId id, const google::protobuf::Message& message, const engine::MessageKey<T>& view) {
    Deliver(id, message, std::string(view.name));
  }
  // Pushes a message no view hears; waits until the journal grew by `entries`
  // or a few frames passed.
  void DeliverQuiet(PbID::MessageId id, const google::protobuf::Message& message);
  // Pushes an error (empty body) and waits until `tips` tips are up.
  void DeliverError(uint32_t id, uint32_t errcode, size_t tips);

  template <class T>
  std::vector<T> Sent(PbID::MessageId id) const {
    return server_->ReceivedAs<T>(ClientType::Game, id);
  }
  size_t SentCount(PbID::MessageId id) const;
  std::vector<std::vector<uint8_t>> SentBodies(PbID::MessageId id) const;
  bool WaitSent(PbID::MessageId id, size_t n) {
    return Pump([&] { return SentCount(id) >= n; });
  }

  // The live tips' texts, oldest first, and their lifetimes.
  static std::vector<std::string> Tips();
  static void ClearTips();
  static std::string Text(const std::string& key);
  static bool WindowListed(const std::string& type);

  std::unique_ptr<fixtures::ArenaScript> arena_;
  // The messages Deliver pushed, by view.
  std::map<std::string, int> delivered_;
  ViewProbe* probe_ = nullptr;
  ViewProbe* rankProbe_ = nullptr;
  std::vector<std::string> journal_;
  std::vector<RewardTipEntry> rewardTips_;
  int entered_ = 0;
};

}  // namespace arenatest
