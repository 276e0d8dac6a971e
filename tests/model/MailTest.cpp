// The mail box's headers and an opened mail's attachments, from real encoded
// records.
#include <gtest/gtest.h>

#include "ModelTestSupport.h"
#include "model/Friend.h"
#include "model/ChatMessageManager.h"
#include "model/Mail.h"
#include "model/Pet.h"
#include "protocol/common/item_records.pb.h"
#include "protocol/pet/pet_records.pb.h"
#include "tables/ItemTables.h"

namespace {

using Model::MailType;

Pb::SimpleMail Header(int32_t id, bool read, bool hasAttach, bool taken) {
  Pb::SimpleMail h;
  h.set_id(id);
  h.set_isread(read);
  h.set_hasattach(hasAttach);
  h.set_istaken(taken);
  h.set_title("t" + std::to_string(id));
  return h;
}

class MailTest : public modeltest::ModelTest {
 protected:
  void TearDown() override {
    Config::PropData::PropConfigDic.Clear();
    ModelTest::TearDown();
  }
};

TEST_F(MailTest, HeadersUpdateInPlaceAndAnswerTheListQueries) {
  google::protobuf::RepeatedPtrField<Pb::SimpleMail> list;
  *list.Add() = Header(1, true, false, false);   // read, nothing attached
  *list.Add() = Header(2, true, true, true);     // read, taken
  *list.Add() = Header(3, true, true, false);    // read, not taken
  *list.Add() = Header(4, false, false, false);  // unread
  Model::SimpleMail box(list);
  auto held = box.mails.at(3);

  EXPECT_EQ(box.GetNotReadEmailCount(), 1);
  EXPECT_EQ(box.GetReadedAndTakeMails(), (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(box.GetAllNotTakeMails(), (std::vector<int32_t>{1, 3, 4}));

  google::protobuf::RepeatedPtrField<Pb::SimpleMail> again;
  *again.Add() = Header(3, true, true, true);
  box.Updata(again);
  EXPECT_EQ(box.mails.at(3), held);
  EXPECT_TRUE(held->isTaken);
  // The list is the whole box: mails it no longer holds are gone.
  EXPECT_EQ(box.mails.size(), 1u);
}

// Headers are walked in the order the list gave them; a mail that arrives
// after one was dropped takes the dropped one's place, and the others keep
// the records they had.
TEST_F(MailTest, TheBoxIsWalkedInTheListsOrderAndANewMailTakesADroppedOnesPlace) {
  google::protobuf::RepeatedPtrField<Pb::SimpleMail> list;
  for (int32_t id : {7, 2, 9, 4}) *list.Add() = Header(id, id == 9, false, false);
  Model::SimpleMail box(list);
  const auto seven = box.mails.at(7);
  *list.Add() = Header(5, false, false, false);
  list.DeleteSubrange(1, 1);  // mail 2 is gone
  box.Updata(list);
  std::vector<int32_t> ids;
  for (const auto& [id, header] : box.mails) ids.push_back(header->id == id ? id : -id);
  EXPECT_EQ(ids, (std::vector<int32_t>{7, 5, 9, 4}));
  EXPECT_EQ(box.mails.at(7), seven);
  EXPECT_EQ(box.GetNotReadEmailCount(), 3);
  EXPECT_EQ(box.mails.count(2), 0u);
}

TEST_F(MailTest, AHeaderCopiesEveryFieldAndHoldsNoListOfItsOwn) {
  Pb::SimpleMail h = Header(6, true, true, false);
  h.set_mailtype(static_cast<int32_t>(MailType::MailAttachType_Mount));
  h.set_senderid(int64_t{1} << 40);  // beyond 32 bits
  h.set_sendername("Ann");
  h.set_sendtime(1700000000);
  h.set_protoid(12);
  google::protobuf::RepeatedPtrField<Pb::SimpleMail> list;
  *list.Add() = modeltest::Wire(h);
  const Model::SimpleMail box(list);
  const Model::SimpleMail& m = *box.mails.at(6);
  EXPECT_EQ(m.id, 6);
  EXPECT_EQ(m.mailType, MailType::MailAttachType_Mount);
  EXPECT_EQ(m.senderId, int64_t{1} << 40);
  EXPECT_EQ(m.senderName, "Ann");
  EXPECT_TRUE(m.isRead);
  EXPECT_EQ(m.title, "t6");
  EXPECT_EQ(m.sendTime, 1700000000);
  EXPECT_TRUE(m.hasAttach);
  EXPECT_FALSE(m.isTaken);
  EXPECT_EQ(m.protoId, 12);
  EXPECT_TRUE(m.mails.empty());
  EXPECT_EQ(box.id, 0);  // the list object is no header

  // A private conversation counts its offline and unread messages together.
  Model::MessagesArray conversation;
  EXPECT_EQ(conversation.NewMsgCount(), 0);
  conversation.NewOfflineMsgCount = 2;
  conversation.NewUnreadMsgCount = 3;
  EXPECT_EQ(conversation.NewMsgCount(), 5);
}

TEST_F(MailTest, AttachmentsDecodeTheirExtraRecordByKind) {
  Pb::Mail mail;
  mail.set_id(8);
  mail.set_protoid(31);
  mail.add_chatfullattaches()->set_type(0);
  auto add = [&](MailType kind, int32_t id, const std::string& extra) {
    auto* a = mail.add_attaches();
    a->set_type(static_cast<int32_t>(kind));
    a->set_id(id);
    a->set_num(5);
    a->set_extradata(extra);
  };
  Pb::MailAttach_Dress dress;
  dress.set_type(3);
  Pb::MailAttachPetProtoV2ExtraData offered;
  offered.set_quality(4);
  offered.set_lv(20);
  Pb::Pet pet;
  pet.set_id(66);
  Pb::Item item;
  item.set_configid(10);
  add(MailType::MailAttachType_Currency, 1, dress.SerializeAsString());  // extra bytes ignored
  add(MailType::MailAttachType_Dress, 2, dress.SerializeAsString());
  add(MailType::MailAttachType_PetProto_V2, 3, offered.SerializeAsString());
  add(MailType::MailAttachType_PetInst, 4, pet.SerializeAsString());
  add(MailType::MailAttachType_ItemInst, 5, item.SerializeAsString());
  item.set_configid(11);  // no table row
  add(MailType::MailAttachType_ItemInst, 6, item.SerializeAsString());
  add(MailType::MailAttachType_ItemInst, 7, "");  // the default item has no row either
  auto row = std::make_shared<Config::PropData>();
  row->prop_id = 10;
  row->prop_type = 2;
  Config::PropData::PropConfigDic.Set(10, row);

  const Model::Mail opened(modeltest::Wire(mail));
  ASSERT_EQ(opened.attaches.size(), 7u);
  EXPECT_EQ(opened.ProtoId, 31);
  EXPECT_EQ(opened.FullAttaches.size(), 1);
  const auto& a = opened.attaches;
  EXPECT_EQ(a[0].dress, 0);
  EXPECT_FALSE(a[0].extraData);
  EXPECT_EQ(a[0].num, 5);
  EXPECT_EQ(a[1].dress, 3);
  ASSERT_TRUE(a[2].extraData);
  EXPECT_EQ(a[2].extraData->quality(), 4);
  EXPECT_EQ(a[2].extraData->lv(), 20);
  ASSERT_TRUE(a[3].pet);
  EXPECT_EQ(a[3].pet->Id, 66);
  ASSERT_TRUE(a[4].item);
  EXPECT_EQ(a[4].item->ConfigID, 10);
  EXPECT_EQ(a[5].item, nullptr);
  EXPECT_EQ(a[6].item, nullptr);
  EXPECT_EQ(log_->Count("道具配置未找到 11"), 1u);

  Pb::Mail empty;
  EXPECT_TRUE(Model::Mail(modeltest::Wire(empty)).attaches.empty());
}

}  // namespace

namespace {

// The player record carries the mail list, the team and the friends as
// records that the models read directly.
TEST(PlayerRecordSocialFields, MailsTeamAndFriendsRoundTripIntoTheirModels) {
  Pb::User user;
  *user.add_mails() = Header(5, false, true, false);
  user.mutable_userteaminfo()->set_id(9);
  user.mutable_frienddata()->add_friends()->set_id(44);
  const Pb::User wire = modeltest::Wire(user);
  EXPECT_EQ(Model::SimpleMail(wire.mails()).GetNotReadEmailCount(), 1);
  EXPECT_TRUE(wire.has_userteaminfo());
  EXPECT_EQ(Model::FriendsData(wire.frienddata()).friends.count(44), 1u);
}

}  // namespace
