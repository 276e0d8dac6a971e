#pragma once
// The recharge screens' stack: the login road enters role 42 ("Ash \"小智\"",
// a nick with quotes and Chinese text) on server 7 against the fake game
// server, whose recharge script answers the claims, pushes the notices and
// keeps the fund tasks; the fake web back-end answers the payment orders;
// the scripted Java bridge records the plug-in's Pay calls. The recharge
// screens are registered as the app registers them (ShopRecharge::Register),
// with the task controller, the red points and the reward road. The clock
// reads 2026-03-10 12:00 in a pinned +08:00 zone when the role enters.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/AccountFixture.h"
#include "support/WindowProbes.h"
#include "fixtures/gameserver/RechargeScript.h"
#include "fixtures/http/PayStart.h"
#include "fixtures/http/WebBackend.h"
#include "model/ReRecharge.h"
#include "model/User.h"

class MainWin;

namespace rechargetest {

class RechargeFixture : public accounttest::AccountFixture {
 protected:
  static constexpr int64_t kRole = 42;
  static constexpr const char* kNick = "Ash \"小智\"";
  // 2026-03-10 12:00:00 at +08:00.
  static constexpr int64_t kNow = 1773115200;
  // Sample rows.
  static constexpr int32_t kWeekCard = 9101, kMonthCard = 9102, kGoods6 = 9111, kGoods30 = 9112;
  static constexpr int32_t kPack = 9131, kFund = 9121, kFundSecond = 9122, kDollars65 = 9213;
  static constexpr int32_t kBronze = 9141, kSilver = 9142, kGold = 9143;
  // An item that is a pet: a grant holding it waits for the pet
  // presentation's end.
  static constexpr int32_t kPetItem = 13089001;

  void SetUp() override;
  void RegisterTypes() override;
  void TearDown() override;

  // With `token`, the login answer carries it as the account's pay token.
  void EnterGame(const fixtures::RechargeScript::Record& record = {}, std::vector<Pb::TaskState> tasks = {},
                 std::optional<Pb::PayToken> token = std::nullopt);
  static Model::ReRecharge* record() {
    return Model::User::Me ? Model::User::Me->m_ReRechargeData.get() : nullptr;
  }
  // Opens a window by class name and waits for its first frame.
  MainWin* Open(const char* bundle, const char* asset, const char* type, std::any param = {});
  // Taps `path` under the open window of class `type`.
  bool TapIn(const char* type, const std::string& path);
  bool Tap(engine::SceneObject* node);
  // Frames at rest until `done`, `seconds` of engine time at most (and
  // beyond them while a web request is in flight).
  bool Wait(const std::function<bool()>& done, double seconds = 20);
  // `seconds` of engine time in frames of 0.1 s, with the peers served.
  void Advance(double seconds);

  std::vector<fixtures::RecordedRequest> Orders() const { return backend_->PostsTo(PayPath()); }
  static std::string PayPath() { return fixtures::paystart::Path("Dvr"); }
  std::vector<engine::JavaCall> PayCalls() const;
  size_t Sent(PbID::MessageId id) const;
  bool HasTip(const std::string& text) const;
  static std::string Text(const std::string& key);
  static std::string TextAt(engine::SceneObject* root, const std::string& path);
  static bool Active(engine::SceneObject* root, const std::string& path);
  // Broadcasts of a global event since SetUp.
  int Broadcasts(int event) const;

  // The server clock the client reads (Unix seconds), set by the tests.
  double now_ = kNow + 0.5;
  std::unique_ptr<fixtures::RechargeScript> recharge_;
  std::unique_ptr<fixtures::WebBackend> backend_;
  std::vector<int> events_;
  int entered_ = 0;
};

}  // namespace rechargetest
