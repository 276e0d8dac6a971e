#pragma once
// The boss controllers on real connections, on the account stack: the login
// road enters role 42 against the fake game server, whose boss script then
// answers the requests; the map connection is opened beside it. A view probe
// registered with every boss controller records each view call; the map
// type the controllers read is set by the test. The boss pages come as the
// client shows them: plugs of the map's HUD, opened for a boss map's type.

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actors/ActorWorld.h"
#include "support/AccountFixture.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "fixtures/gameserver/BossScript.h"
#include "model/User.h"
#include "protocol/boss/NDCWorldBoss.h"
#include "protocol/lighthouse/NDCLightHouse.h"
#include "protocol/roadhall/NDCClubBoss.h"
#include "support/ViewCalls.h"
#include "ui/localization/Localization.h"

class NPC;
class WinHome;

namespace bosstest {

#define BOSS_VIEW_NAMES(X)                                                                                        \
  X(OnMapWorldBossMapInforNotify) X(OnWorldBossMapAtterChangedNotify) X(OnWorldBossMapDmgChangedNotify)          \
  X(OnWorldBossMapStateChangedNotify) X(OnMapCommonBossUserDataChanged) X(OnMapCommonBossMapFamilyDmgChanged)     \
  X(OnMapGetMirrorBossInfo) X(OnClubBossMapInforNotify) X(OnClubBossMapAtterChangedNotify)                       \
  X(OnClubBossMapDmgChangedNotify) X(OnWorldBossInspire) X(OnBattleFinished) X(BossKillDeadCd)                   \
  X(OnGetWorldBossInfor) X(OnGetWorldBossRankInfor) X(OnGetClubBossInfor) X(OnGetClubBossRankInfor)              \
  X(OnPlunderClubBossFinish) X(OnGetClubBossKillRecord) X(OnClubBossAttackCountChangeNotify)                     \
  X(OnAttackIndividualClubBoss) X(OnSweepIndividualClubBoss) X(OnIndividualClubBossAttackCountChange)            \
  X(OnEmblemLevelUp) X(GetLightHousePageInfo_Resp) X(GetLightHouseFirstPassInfo_Resp) X(OnLIghtHouseBattleFinish) \
  X(GetLightHouseRank_Response)

// Records every view call with the controller it came through (the probe
// objects are registered one per controller).
class ViewProbe : public engine::Component, public engine::testing::ViewCalls {
 public:
  // Runs inside each call, before it is recorded.
  std::function<void(const std::string&)> onCall;
  template <class T>
  T LastAs(const std::string& name) const {
    const std::any* param = Last(name);
    return param ? std::any_cast<T>(*param) : T{};
  }
  // By a controller's view key: the parameter as the key's type.
  template <class T>
  T LastAs(const engine::MessageKey<T>& key) const {
    return LastAs<T>(std::string(key.name));
  }
  using ViewCalls::Count;
  template <class T>
  int Count(const engine::MessageKey<T>& key) const {
    return Count(std::string(key.name));
  }

#define BOSS_VIEW_METHOD(name) \
  void name(std::any param) {        \
    if (onCall) onCall(#name);         \
    calls.push_back({#name, param});   \
  }
  BOSS_VIEW_NAMES(BOSS_VIEW_METHOD)
#undef BOSS_VIEW_METHOD

 protected:
  void Awake() override;
};

// The map scene as the controllers read it: only its type.
class TestWorld : public ActorWorld {
 public:
  static inline int32_t mapType = 1;
  int32_t MapType() const override { return mapType; }
};

class BossFixture : public accounttest::AccountFixture {
 protected:
  static constexpr int64_t kRole = 42;

  void SetUp() override;
  void RegisterTypes() override;
  void TearDown() override;

  // Connects the game client, logs in and enters role 42 at `level`;
  // connects the map client beside it.
  void EnterGame(int32_t level = 12);
  // The role's record before the server sends it (a fixture's own fields).
  virtual void DressUser(Pb::User&) {}

  // Opens the map's HUD for map type `mapType` (3 world boss, 4 road-hall
  // boss) as the map scene does, and waits until it has added its plugs.
  WinHome* OpenHud(int32_t mapType);
  // A boss NPC as the map server's NPC notice creates it: a table row of
  // kind `npcType` and a server record carrying `record` as its extra data,
  // which the NPC hands to its boss controller before it is announced.
  NPC* PlaceBossNpc(int32_t npcType, const Pb::NpcCommonBossData& record);

  // Frames of the stepped clock, `seconds` in all.
  void Advance(double seconds);
  // Sends from the server; waits until `probe` saw `view` once more.
  void Deliver(ClientType kind, PbID::MessageId id, const google::protobuf::Message& message, ViewProbe* probe,
               const std::string& view);
  template <class T>
  void Deliver(ClientType kind, PbID::MessageId id, const google::protobuf::Message& message, ViewProbe* probe,
               const engine::MessageKey<T>& view) {
    Deliver(kind, id, message, probe, std::string(view.name));
  }
  // Sends an error answer (empty body) and waits until `tips` tips are up.
  void DeliverError(ClientType kind, PbID::MessageId id, uint32_t errcode, size_t tips);

  // What the client sent on a listener with that id, decoded.
  template <class T>
  std::vector<T> Sent(ClientType kind, PbID::MessageId id) const {
    return server_->ReceivedAs<T>(kind, id);
  }
  size_t SentCount(ClientType kind, PbID::MessageId id) const;
  bool WaitSent(ClientType kind, PbID::MessageId id, size_t n) {
    return Pump([&] { return SentCount(kind, id) >= n; });
  }

  // The live tips' texts, oldest first.
  static std::vector<std::string> Tips();
  static void ClearTips();
  // The text of a language key, or the key where the table lacks it.
  static std::string Text(const std::string& key);
  // Whether a window record of the class name is listed.
  static bool WindowListed(const std::string& type);

  static NDCWorldBoss* world() { return NDCWorldBoss::Instance(); }
  static NDCClubBoss* club() { return NDCClubBoss::Instance(); }
  static NDCLightHouse* lightHouse() { return NDCLightHouse::Instance(); }
  Model::User& me() { return *Model::User::Me; }

  std::unique_ptr<fixtures::BossScript> boss_;
  ViewProbe* worldProbe_ = nullptr;
  ViewProbe* clubProbe_ = nullptr;
  ViewProbe* lightProbe_ = nullptr;
  int entered_ = 0;
  int64_t placedNpcs_ = 0;
};

}  // namespace bosstest
