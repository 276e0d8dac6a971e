// The map server's ticket notice over loopback: the holder's id keeps all
// 64 bits, and a notice without a ticket clears it.

#include <gtest/gtest.h>

#include "model/SubModels.h"
#include "model/User.h"
#include "protocol/ids/MapIds.h"
#include "protocol/map/map.pb.h"
#include "world/OwnPlayerFixture.h"

namespace maptest {
namespace {

using ShipTicketTest = OwnPlayerFixture;

TEST_F(ShipTicketTest, ATicketKeepsItsHoldersWideIdAndANoticeWithoutOneClearsIt) {
  const int64_t holder = (int64_t{1} << 32) + kRoleId;  // the same lower 32 bits as the own id
  Pb::Map_UserShipStateChanged_Notify notice;
  notice.set_hasticket(true);
  notice.mutable_ticket()->set_userid(holder);
  notice.mutable_ticket()->set_from(21);
  notice.mutable_ticket()->set_to(22);
  ASSERT_TRUE(map_->Send(ClientType::Map, PbID::ToUInt(PbID::Message::MapUserShipStateChanged), notice));
  auto& me = *Model::User::Me;
  ASSERT_TRUE(Pump([&] { return me.m_SailingData && me.m_SailingData->IsHaveShipTicket; }));
  EXPECT_EQ(me.m_SailingData->m_ShipTicketData.UserID, holder);
  EXPECT_EQ(me.m_SailingData->m_ShipTicketData.TransferID_From, 21);
  EXPECT_EQ(me.m_SailingData->m_ShipTicketData.TransferID_To, 22);

  ASSERT_TRUE(map_->Send(ClientType::Map, PbID::ToUInt(PbID::Message::MapUserShipStateChanged),
                         Pb::Map_UserShipStateChanged_Notify()));
  ASSERT_TRUE(Pump([&] { return !me.m_SailingData->IsHaveShipTicket; }));
  EXPECT_EQ(me.m_SailingData->m_ShipTicketData.UserID, 0);
}

}  // namespace
}  // namespace maptest
