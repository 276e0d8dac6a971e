#pragma once
// The pet controller's test fixture: the fake game server with the account
// conversation and a player record holding pets and both line-ups, the
// client logged in on loopback, a recording view object registered under
// every view name of the controller and a recording bus listener on every
// pet event, both writing into one trace in the order things happened.

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "protocol/pet/NDCPet.h"
#include "engine/core/Component.h"
#include "engine/core/MessageKey.h"
#include "support/RecordingView.h"
#include "fixtures/gameserver/AccountScript.h"
#include "fixtures/gameserver/GameServer.h"
#include "support/sample/SamplePackageFixture.h"
#include "tables/ConstantTables.h"
#include "ui/windows/MainWin.h"

namespace pettest {

using engine::testing::RecordingView;

// The controller's view names.
const std::vector<std::string>& ViewNames();

// The pet screens sit above the controller: the tests register these doubles
// under the class names the controller asks for, the pet hub ("WinPet",
// whose being open the controller reads) and the pet chooser
// ("WinPetBagChoose", which keeps the parameter it was opened with).
class PetHubDouble : public MainWin {};
// The gacha window (whose being open holds the new-pet presentation).
class GachaDouble : public MainWin {};
class PetChooserDouble : public MainWin {
 public:
  std::any param;
  void OnInit(std::any p) override { param = std::move(p); }
};

class PetTest : public engine::testing::SamplePackageFixture {
 protected:
  // Registers the player's reset ahead of the bus's: the player's teardown
  // withdraws from events the bus must still know.
  PetTest();
  void SetUp() override;
  void TearDown() override;

  static NDCPet* pet();
  // The enter-game record of the fixture player (role 42).
  static Pb::User FixtureUser();
  // The record the role enters with; a fixture may add to it.
  virtual Pb::User EnterUser() { return FixtureUser(); }
  // Sends a packet and pumps until the view `view` was called once more.
  bool SendUntilView(uint32_t id, const google::protobuf::Message& msg, const std::string& view,
                     uint32_t errcode = 0);
  bool SendRawUntilView(uint32_t id, const std::vector<uint8_t>& body, const std::string& view,
                        uint32_t errcode = 0);
  // The same, by the controller's view key.
  template <class M>
  bool SendUntilView(uint32_t id, const google::protobuf::Message& msg, const engine::MessageKey<M>& view,
                     uint32_t errcode = 0) {
    return SendUntilView(id, msg, std::string(view.name), errcode);
  }
  template <class M>
  bool SendRawUntilView(uint32_t id, const std::vector<uint8_t>& body, const engine::MessageKey<M>& view,
                        uint32_t errcode = 0) {
    return SendRawUntilView(id, body, std::string(view.name), errcode);
  }
  // Writes raw bytes to the game connection.
  bool Write(const std::vector<uint8_t>& bytes);
  int viewCalls(const std::string& view) const;
  template <class M>
  int viewCalls(const engine::MessageKey<M>& view) const {
    return viewCalls(std::string(view.name));
  }
  // The last argument a view got, as T.
  template <class T>
  T lastArg(const std::string& view) const {
    for (auto* v : views_)
      if (v->name == view && !v->args.empty()) return std::any_cast<T>(v->args.back());
    return T{};
  }
  template <class T, class M>
  T lastArg(const engine::MessageKey<M>& view) const {
    return lastArg<T>(std::string(view.name));
  }
  // Entries of the trace since the last ClearTrace (views by name, events as
  // "event:N").
  const std::vector<std::string>& trace() const { return *trace_; }
  std::vector<std::string> events() const;
  void ClearTrace() { trace_->clear(); }
  // Opens a window of that class on an empty template and steps until it
  // exists.
  MainWin* OpenStandIn(const std::string& type);
  // Opens a pet_ui window of `type` with pet 5 as its parameter and steps
  // until it stands.
  MainWin* OpenForPet5(MainWinFile file, const std::string& type);
  // The text of an object's label ("<none>" without one).
  static std::string LabelOf(engine::SceneObject* object);
  // The game constants' row for a test to change (made when the package has
  // none); TearDown puts it back as it was.
  Config::GameConstant& Constants();

  std::unique_ptr<fixtures::GameServer> server_;
  std::unique_ptr<fixtures::AccountScript> script_;
  std::shared_ptr<std::vector<std::string>> trace_ = std::make_shared<std::vector<std::string>>();
  std::vector<RecordingView*> views_;
  engine::SceneObject* viewObject_ = nullptr;
  int entered_ = 0;
  Config::Ptr<Config::GameConstant> constantsRow_;
  std::optional<Config::GameConstant> constantsSaved_;
  bool constantsAdded_ = false;
};

}  // namespace pettest
