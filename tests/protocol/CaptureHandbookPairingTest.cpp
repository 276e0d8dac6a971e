// [protocol][PbPairing] The game connection's capture, handbook and hang-up
// ids name their classes, so that traces and the fake servers decode them.
#include <gtest/gtest.h>

#include "protocol/PbPairing.h"

namespace {

TEST(CaptureHandbookPairingTest, EachIdNamesItsClassBothWays) {
  using D = PbPairing::Direction;
  struct Case {
    uint32_t id;
    D direction;
    const char* type;
  };
  for (const Case& c : {Case{30041, D::Up, "Pb.PetCapture_Capture"}, Case{30041, D::Down, "Pb.PetCapture_Capture_Response"},
                        Case{30044, D::Down, "Pb.Pet_CaptureRecordAdded_Notify"},
                        Case{30046, D::Down, "Pb.Pet_CaptureFieldCapChanged_Notify"},
                        Case{30700, D::Down, "Pb.HangupData"}, Case{30702, D::Up, "Pb.HangUpRewardTake_Request"},
                        Case{30704, D::Down, "Pb.HangUpSetAutoCapture_Resp"}, Case{30705, D::Up, "Pb.Setting"},
                        Case{30705, D::Down, "Pb.Setting"}, Case{130001, D::Down, "Pb.PetIll_GetNew_Notify"},
                        Case{130002, D::Up, "Pb.PetIll_AddExp"}, Case{130002, D::Down, "Pb.PetIll_AddExp_Response"}}) {
    const auto* pairing = PbPairing::Find(c.id, c.direction);
    ASSERT_NE(pairing, nullptr) << c.id;
    ASSERT_NE(pairing->prototype, nullptr) << c.id;
    EXPECT_EQ(pairing->prototype->GetDescriptor()->full_name(), c.type) << c.id;
  }
  // The hang-up record is asked for with a header only; the notices go one way.
  const auto* ask = PbPairing::Find(30700, D::Up);
  ASSERT_NE(ask, nullptr);
  EXPECT_EQ(ask->prototype, nullptr);
  EXPECT_EQ(PbPairing::Find(130001, D::Up), nullptr);
}

}  // namespace
