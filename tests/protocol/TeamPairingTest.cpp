// [protocol][PbPairing] The team ids name their classes, so that traces and
// the fake servers decode them: the two level limits share one request, the
// fast match is answered as a create, and the notices go one way.
#include <gtest/gtest.h>

#include "protocol/PbPairing.h"

namespace {

TEST(TeamPairingTest, EachTeamIdNamesItsClassBothWays) {
  using D = PbPairing::Direction;
  struct Case {
    uint32_t id;
    D direction;
    const char* type;  // none: nothing goes that way
  };
  for (const Case& c : {Case{30200, D::Up, "Pb.Team_Create"}, Case{30200, D::Down, "Pb.Team_Create_Response"},
                        Case{30207, D::Up, "Pb.Team_Leave"}, Case{30210, D::Up, "Pb.Team_SetLvLimit"},
                        Case{30229, D::Up, "Pb.Team_SetLvLimit"}, Case{30229, D::Down, "Pb.Team_SetLvLimit_Response"},
                        Case{30230, D::Up, "Pb.Team_FastMatch"}, Case{30230, D::Down, "Pb.Team_Create_Response"},
                        Case{30214, D::Down, "Pb.Team_MemRemoved_Notify"},
                        Case{30219, D::Down, "Pb.Team_FollowStateChanged_Notify"},
                        Case{30228, D::Down, "Pb.Team_BeReplyInviteTeamCreated_Notify"}, Case{30214, D::Up, nullptr},
                        Case{30202, D::Up, nullptr}}) {
    const auto* pairing = PbPairing::Find(c.id, c.direction);
    if (!c.type) {
      EXPECT_EQ(pairing, nullptr) << c.id;
      continue;
    }
    ASSERT_NE(pairing, nullptr) << c.id;
    ASSERT_NE(pairing->prototype, nullptr) << c.id;
    EXPECT_EQ(pairing->prototype->GetDescriptor()->full_name(), c.type) << c.id;
  }
  // Every team id from 30200 to 30230 is known one way or the other.
  for (uint32_t id = 30200; id <= 30230; ++id)
    EXPECT_TRUE(PbPairing::Find(id, D::Up) || PbPairing::Find(id, D::Down)) << id;
}

}  // namespace
