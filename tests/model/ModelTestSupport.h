#pragma once
// The model tests' fixture: loose tables, a fresh bus, the stepped server
// clock and a current player; records go through their real encoding.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "model/User.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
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

class ModelTest : public tablestest::TablesTest {
 protected:
  void SetUp() override {
    TablesTest::SetUp();
    GlobalEvent::InitEventStrings();
    Messenger::ResetForTesting();
    Model::User::ResetStatics();
    Model::User::savedBattlePets = nullptr;
    Qz::Tools::SetServerTimeSource([this] { return now_; });
    Model::User::InstallTableHooks();
  }
  void TearDown() override {
    Model::User::ResetStatics();
    Messenger::ResetForTesting();
    Qz::Tools::SetServerTimeSource(nullptr);
    TablesTest::TearDown();
  }

  Model::User& MakeMe(int64_t id = 1, int32_t lv = 50) {
    Model::User::Me = std::make_shared<Model::User>(id);
    Model::User::Me->SetLv(lv);
    return *Model::User::Me;
  }

  // Counts the broadcasts of an event.
  int& Count(GlobalEvent_Type event) {
    int& n = counts_[static_cast<int>(event)];
    Messenger::AddGlobalListener<>(GlobalEvent::GetString(event), Messenger::Callback<>([&n] { ++n; }));
    return n;
  }

  double now_ = 1000.0;
  std::map<int, int> counts_;
};

}  // namespace modeltest
