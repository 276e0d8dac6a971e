#pragma once
// The task controller's test fixture: the fake game server with the account
// conversation and the task script, the player entering with the tasks a
// test gives, the client on loopback, a recording view under every view
// name of the controller and recording listeners on its events, all into
// one trace; a current map scene of a chosen map row and type; and table
// rows made by the test (tasks, limits, talks, NPCs, collection rows), put
// back when the test ends.

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "support/RecordingView.h"
#include "fixtures/gameserver/AccountScript.h"
#include "fixtures/gameserver/GameServer.h"
#include "fixtures/gameserver/TaskScript.h"
#include "protocol/task/NDCTask.h"
#include "support/sample/SamplePackageFixture.h"
#include "tables/MapObjectTables.h"
#include "tables/NpcTables.h"
#include "tables/TaskTables.h"
#include "ui/windows/MainWin.h"
#include "world/MapScene.h"

namespace tasktest {

using engine::testing::RecordingView;

// A window that only stands: the finish, security, task and fly-mount
// windows belong to later screens.
class StandInWindow : public MainWin {
 public:
  std::any param;
  void OnInit(std::any p) override { param = std::move(p); }
};

// A map scene that only stands as the current one.
class StandingMapScene : public MapScene {
 protected:
  void OnCreate() override {}
  void OnEnable() override {}
  void OnFrame() override {}
  void OnMapDestroy() override {}
};

const std::vector<std::string>& ViewNames();

class TaskTest : public engine::testing::SamplePackageFixture {
 protected:
  // Registers the player's reset ahead of the bus's: the player's teardown
  // withdraws from events the bus must still know.
  TaskTest();
  void SetUp() override;
  void TearDown() override;

  // What the player enters with (set before SetUp's login by a derived
  // fixture's constructor, or left empty).
  fixtures::TaskScript::EnterGame enter_;
  // Changes to the role's record before the login (pets, line-ups), or none.
  std::function<void(Pb::User&)> shapeUser_;
  // A map to stand on before the login (0: none).
  int32_t mapId_ = 0;
  int32_t mapType_ = 0;

  static NDCTask* task();
  // Pushes a packet and pumps until `view` was called once more (or, with
  // an empty view, a few frames).
  bool PushUntilView(uint32_t id, const google::protobuf::Message& msg, const std::string& view, uint32_t errcode = 0);
  template <class T>
  bool PushUntilView(uint32_t id, const google::protobuf::Message& msg, const engine::MessageKey<T>& view,
                     uint32_t errcode = 0) {
    return PushUntilView(id, msg, std::string(view.name), errcode);
  }
  bool PushRawUntil(uint32_t id, const std::vector<uint8_t>& body, const std::function<bool()>& done,
                    uint32_t errcode = 0);
  void Settle(int frames = 20) { SamplePackageFixture::Settle(frames); }
  int viewCalls(const std::string& view) const;
  template <class T>
  int viewCalls(const engine::MessageKey<T>& view) const {
    return viewCalls(std::string(view.name));
  }
  template <class T>
  T lastArg(const std::string& view) const {
    for (auto* v : views_)
      if (v->name == view && !v->args.empty()) return std::any_cast<T>(v->args.back());
    return T{};
  }
  const std::vector<std::string>& trace() const { return *trace_; }
  void ClearTrace() { trace_->clear(); }
  // The reward tips queued (item id, count) and the system chat lines.
  std::vector<std::pair<int64_t, int64_t>> rewardTips_;
  size_t SystemChatCount() const;
  std::string LastSystemChat() const;
  // Window records of a class.
  int WindowCount(const std::string& type) const;
  std::any WindowParam(const std::string& type) const;

  // --- Rows ---
  static Config::Ptr<Config::Task> AddTask(int32_t id, int32_t type, std::vector<int32_t> limits, int32_t acceptNpc = 0,
                                           int32_t submitNpc = 0, int32_t next = 0);
  static Config::Ptr<Config::TaskLimit> AddLimit(int32_t id, std::vector<std::vector<int32_t>> conditions,
                                                 std::vector<int32_t> speakIn = {},
                                                 std::vector<int32_t> npcs = {});
  static Config::Ptr<Config::NPCData> AddNpc(int32_t id, int32_t type, int32_t map, std::vector<int32_t> copies = {});
  static void AddSpeak(int32_t id, int32_t npc, std::vector<int32_t> speakers);
  static Config::Ptr<Config::CollectionData> AddCollection(int32_t id, int32_t scene, std::vector<int32_t> copies,
                                                           int points);
  // Stands a map scene of that row as the current one (none for 0).
  MapScene* StandOnMap(int32_t mapId, int32_t mapType, int64_t dungeon = 0);

  std::unique_ptr<fixtures::GameServer> server_;
  std::unique_ptr<fixtures::AccountScript> account_;
  std::unique_ptr<fixtures::TaskScript> script_;
  std::shared_ptr<std::vector<std::string>> trace_ = std::make_shared<std::vector<std::string>>();
  std::vector<RecordingView*> views_;
  engine::SceneObject* viewObject_ = nullptr;
  engine::SceneObject* mapObject_ = nullptr;
  int entered_ = 0;
};

}  // namespace tasktest
