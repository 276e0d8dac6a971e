#pragma once
// The model tests' fixture: loose tables, a fresh bus, the stepped server
// clock and a current player; records go through their real encoding.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "model/User.h"
#include "model/UserStatics.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "net/NetStatics.h"
#include "qz/Tools.h"
#include "tables/TableTestSupport.h"

namespace modeltest {

// A record as it comes off the wire.
template <class M>
M Wire(const M& record) {
  M parsed;
  const std::string bytes = record.SerializeAsString();
  EXPECT_TRUE(parsed.ParseFromString(bytes));
  return parsed;
}

// The bus and the player record are registered statics (a reset puts the
// record back before the bus): the base fixture's reset clears them before
// and after each test. Registered before the base fixture's set-up.
inline void RegisterModelStatics() {
  Net::RegisterNetStatics();
  Model::RegisterUserStatics();
}
// What every model test starts from beside them: the event names, the
// server clock the test sets and the table hooks on Me; and what it leaves.
inline void StartModelStatics(std::function<double()> serverClock) {
  GlobalEvent::InitEventStrings();
  Qz::Tools::SetServerTimeSource(std::move(serverClock));
  Model::User::InstallTableHooks();
}
inline void EndModelStatics() { Qz::Tools::SetServerTimeSource(nullptr); }

// Counts the broadcasts of an event in `counts`.
inline int& CountBroadcasts(std::map<int, int>& counts, GlobalEvent_Type event) {
  int& n = counts[static_cast<int>(event)];
  Messenger::AddGlobalListener<>(GlobalEvent::GetString(event), Messenger::Callback<>([&n] { ++n; }));
  return n;
}

class ModelTest : public tablestest::TablesTest {
 protected:
  void SetUp() override {
    RegisterModelStatics();
    TablesTest::SetUp();
    StartModelStatics([this] { return now_; });
  }
  void TearDown() override {
    EndModelStatics();
    TablesTest::TearDown();
  }

  Model::User& MakeMe(int64_t id = 1, int32_t lv = 50) {
    Model::User::Me = std::make_shared<Model::User>(id);
    Model::User::Me->SetLv(lv);
    return *Model::User::Me;
  }

  int& Count(GlobalEvent_Type event) { return CountBroadcasts(counts_, event); }

  double now_ = 1000.0;
  std::map<int, int> counts_;
};

}  // namespace modeltest
