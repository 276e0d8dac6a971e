// The task family's messages on the wire: golden bytes of requests,
// answers and notices, lists read packed and unpacked, unknown fields kept,
// and the classes the foreign ids carry.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "protocol/PbPairing.h"
#include "protocol/ids/BattleIds.h"
#include "protocol/ids/CampIds.h"
#include "protocol/ids/TaskIds.h"
#include "protocol/camp/camp.pb.h"
#include "protocol/task/task.pb.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Copies by iterator, so zero bytes inside the message are kept, and bytes of 0x80 and above come
// out right even where char is signed.
Bytes Encode(const google::protobuf::Message& m) {
  const std::string s = m.SerializeAsString();
  return {s.begin(), s.end()};
}

// Holds a factory instead of a message, so one table can mix message classes and each message is
// built only when its case runs.
struct Golden {
  const char* what;
  std::function<std::unique_ptr<google::protobuf::Message>()> make;
  Bytes bytes;
};

// The fill function is captured by value because the returned factory outlives the temporary
// lambda passed in. T cannot be deduced and is named by the caller; F is deduced.
template <class T, class F>
std::function<std::unique_ptr<google::protobuf::Message>()> Make(F fill) {
  return [fill] {
    auto m = std::make_unique<T>();
    fill(*m);
    return m;
  };
}

// Each case is checked in both directions. The bytes are written out by hand, so a changed field
// number or type fails here even when encoder and decoder still agree with each other. A tag byte
// is the field number times 8 plus the wire type: 0x12 is field 2 with a length, 0x10 is field 2
// as a varint.
TEST(TaskMessagesTest, EncodeToTheirGoldenBytesAndDecodeBack) {
  const std::vector<Golden> cases = {
      {"start ring, kind 2", Make<Pb::Task_StartRing>([](auto& m) { m.set_ringtype(2); }), {0x08, 0x02}},
      {"goal 1, card 0 (absent)", Make<Pb::Task_TakeRingGoalBonus>([](auto& m) { m.set_goalid(1); }), {0x08, 0x01}},
      {"goal cards 2,0,1 packed", Make<Pb::TaskRingGoalState>([](auto& m) {
         // Order matters, and the 0 in the middle is written: a list keeps its zero elements,
         // while a plain field holding 0 is left out. After tag 0x12 and length 3 come 2, 0, 1.
         m.add_awardindexes(2);
         m.add_awardindexes(0);
         m.add_awardindexes(1);
       }),
       {0x12, 0x03, 0x02, 0x00, 0x01}},
      {"all-zero ring base state present", Make<Pb::Task_RingBaseStateChanged_Notify>([](auto& m) {
         // Calling the mutable accessor alone marks the nested message as present, which gives the
         // tag and a length of 0. Without the call the notice would encode to no bytes at all.
         m.mutable_basestate();
       }),
       {0x0A, 0x00}},
      {"goal notice in field 2", Make<Pb::Task_RingGoalStateChanged_Notify>([](auto& m) {
         // The nested goal takes 2 bytes, 0x08 0x01, behind tag 0x12. The same goal behind tag
         // 0x0A is the misplaced one that a later test feeds in.
         m.mutable_goalstate()->set_id(1);
       }),
       {0x12, 0x02, 0x08, 0x01}},
      {"3 silver medals", Make<Pb::Task_SecurityExchangePool>([](auto& m) {
         m.set_type(2);
         m.set_count(3);
       }),
       {0x08, 0x02, 0x10, 0x03}},
      {"bronze 2 held", Make<Pb::TaskSecurityState>([](auto& m) { (*m.mutable_medalcount())[1] = 2; }),
       {0x2A, 0x04, 0x08, 0x01, 0x10, 0x02}},
      {"security hand-in answer, 50 exp", Make<Pb::Task_SubmitSecurityTask_Response>([](auto& m) { m.set_exp(50); }),
       {0x08, 0x32}},
      {"honour welfare of level 12", Make<Pb::Task_HonourCollectWelfare_Request>([](auto& m) { m.set_honourid(12); }),
       {0x08, 0x0C}},
      {"promotion to 5, uncollected 4 and 5", Make<Pb::Task_HonourUpgrade_Response>([](auto& m) {
         // The uncollected ids sit in field 3: tag 0x1A, length 2, then 4 and 5.
         m.set_currenthonourlevel(5);
         m.add_neverreceivedids(4);
         m.add_neverreceivedids(5);
       }),
       {0x08, 0x05, 0x1A, 0x02, 0x04, 0x05}},
      {"welfare answer: items in 2, uncollected in 3", Make<Pb::Task_HonourCollectWelfare_Response>([](auto& m) {
         // Fields are written in order of their number. The item is a nested key and value of 4
         // bytes behind 0x12, and the uncollected list follows behind 0x1A.
         m.set_currenthonourlevel(3);
         auto* item = m.add_items();
         item->set_key(7);
         item->set_value(2);
         m.add_neverreceivehonourids(4);
       }),
       {0x08, 0x03, 0x12, 0x04, 0x08, 0x07, 0x10, 0x02, 0x1A, 0x01, 0x04}},
      {"hand-in answer: task 7, item 100 x5", Make<Pb::Task_Submit_Response>([](auto& m) {
         m.set_taskid(7);
         auto* item = m.add_items();
         item->set_key(100);
         item->set_value(5);
       }),
       {0x08, 0x07, 0x12, 0x04, 0x08, 0x64, 0x10, 0x05}},
      {"family answer: exp in 1, task in 3", Make<Pb::TaskFamily_Submit_Resp>([](auto& m) {
         // Experience is field 1 and the task is field 3 (tag 0x18), with the items in field 2
         // between them. Swapping the two setters' values would still encode, so only the golden
         // bytes show which number is which.
         m.set_exp(1);
         m.set_taskid(3);
       }),
       {0x08, 0x01, 0x18, 0x03}},
      {"award choice", Make<Pb::Task_TargetTaskSelectAward>([](auto& m) {
         // The target indexes count from 0, so the first target must survive as an explicit 0
         // byte: 0x12, length 2, then 0 and 2.
         m.set_taskid(1);
         m.add_targetindexes(0);
         m.add_targetindexes(2);
         m.set_selectawardindex(1);
       }),
       {0x08, 0x01, 0x12, 0x02, 0x00, 0x02, 0x18, 0x01}},
      {"state notice: task 5 in state 3", Make<Pb::Task_TaskStateChanged_Notify>([](auto& m) {
         // The task id appears twice, as the entry's key and inside its value. The entry's length
         // of 8 is 2 bytes for the key, 2 for the value's tag and length, and 4 for the value
         // itself.
         auto* e = m.add_tasksstate();
         e->set_key(5);
         e->mutable_value()->set_taskid(5);
         e->mutable_value()->set_state(3);
       }),
       {0x0A, 0x08, 0x08, 0x05, 0x12, 0x04, 0x08, 0x05, 0x10, 0x03}},
      {"removal of task 9", Make<Pb::Task_TasksStateRemoved_Notify>([](auto& m) {
         // Nests like the state notice, with a shorter value: 2 bytes of key, 2 of tag and length,
         // and 2 of id make the entry's 6.
         auto* e = m.add_tasktasksstateremovednotify();
         e->set_key(9);
         e->mutable_value()->set_id(9);
       }),
       {0x0A, 0x06, 0x08, 0x09, 0x12, 0x02, 0x08, 0x09}},
      {"query of recharge tasks", Make<Pb::Task_TasksState_request>([](auto& m) { m.set_tasktype(10); }),
       {0x08, 0x0A}},
      {"daily vitality", Make<Pb::Task_DailyVitalityChanged_Notify>([](auto& m) {
         // 500 does not fit in 7 bits and takes two bytes, low bits first: 500 = 3 * 128 + 116.
         // 116 with the continuation bit set is 0xF4, and 0x03 follows.
         m.set_vitality(30);
         m.set_weekvitality(500);
       }),
       {0x08, 0x1E, 0x10, 0xF4, 0x03}},
      {"day goal 2 reached", Make<Pb::Task_DailyDayGoalChanged_Notify>([](auto& m) {
         m.set_goalid(2);
         m.set_state(1);
       }),
       {0x08, 0x02, 0x10, 0x01}},
      {"camp double hand-in", Make<Pb::Task_SubmitCampExpTask_Request>([](auto& m) { m.set_isdoublesubmit(true); }),
       {0x08, 0x01}},
      {"camp plain hand-in", Make<Pb::Task_SubmitCampExpTask_Request>([](auto&) {}), {}},
      {"start security", Make<Pb::Task_StartSecurityTask>([](auto&) {}), {}},
      {"submit security", Make<Pb::Task_SubmitSecurityTask>([](auto&) {}), {}},
      {"fast security", Make<Pb::Task_FastCompleteSecurityTask_Request>([](auto&) {}), {}},
      {"honour promotion", Make<Pb::Task_HonourUpgrade_Request>([](auto&) {}), {}},
      {"honour unlock", Make<Pb::Task_HonourUnlock_Request>([](auto&) {}), {}},
      {"family hand-in", Make<Pb::TaskFamily_Submit_Req>([](auto&) {}), {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto message = c.make();
    EXPECT_EQ(Encode(*message), c.bytes);
    // New gives an empty message of the same concrete class, which the caller owns. It is parsed
    // from the golden bytes, not from the encoder's output, so decoding is tested on its own.
    std::unique_ptr<google::protobuf::Message> back(message->New());
    ASSERT_TRUE(back->ParseFromArray(c.bytes.data(), static_cast<int>(c.bytes.size())));
    // The base class has no equality operator, so the two messages are compared through their
    // encodings. For the requests without fields both sides are empty, and parsing zero bytes
    // succeeds.
    EXPECT_EQ(back->SerializeAsString(), message->SerializeAsString());
  }
}

// A repeated number may arrive as one block with a length or as one tagged value per element. The
// parser must take both, whichever form the sender chose.
TEST(TaskMessagesTest, PackedAndUnpackedListsDecodeAlike) {
  // The read function casts without a check, so it must be paired with a factory for the same
  // message class.
  struct ListCase {
    const char* what;
    std::function<std::unique_ptr<google::protobuf::Message>()> make;
    Bytes packed, unpacked;
    std::function<std::vector<int32_t>(const google::protobuf::Message&)> read;
  };
  auto ring = [](const google::protobuf::Message& m) {
    const auto& g = static_cast<const Pb::TaskRingGoalState&>(m);
    return std::vector<int32_t>(g.awardindexes().begin(), g.awardindexes().end());
  };
  // Same message as the reader above but another list, field 5: its tag is 0x2A when packed and
  // 0x28 when not.
  auto taken = [](const google::protobuf::Message& m) {
    const auto& g = static_cast<const Pb::TaskRingGoalState&>(m);
    return std::vector<int32_t>(g.takenindexes().begin(), g.takenindexes().end());
  };
  auto honour = [](const google::protobuf::Message& m) {
    const auto& h = static_cast<const Pb::Task_HonourUpgrade_Response&>(m);
    return std::vector<int32_t>(h.neverreceivedids().begin(), h.neverreceivedids().end());
  };
  auto choice = [](const google::protobuf::Message& m) {
    const auto& a = static_cast<const Pb::Task_TargetTaskSelectAward&>(m);
    return std::vector<int32_t>(a.targetindexes().begin(), a.targetindexes().end());
  };
  auto daily = [](const google::protobuf::Message& m) {
    const auto& d = static_cast<const Pb::TaskDailyState&>(m);
    return std::vector<int32_t>(d.tasks().begin(), d.tasks().end());
  };
  // In the first case 0x12 0x03 0x02 0x00 0x01 is one block of three values, while 0x10 0x02 0x10
  // 0x00 0x10 0x01 repeats the tag before each. Both read as 2, 0, 1.
  const std::vector<ListCase> cases = {
      {"card contents", [] { return std::make_unique<Pb::TaskRingGoalState>(); }, {0x12, 0x03, 0x02, 0x00, 0x01},
       {0x10, 0x02, 0x10, 0x00, 0x10, 0x01}, ring},
      {"cards taken", [] { return std::make_unique<Pb::TaskRingGoalState>(); }, {0x2A, 0x02, 0x00, 0x02},
       {0x28, 0x00, 0x28, 0x02}, taken},
      {"uncollected honour", [] { return std::make_unique<Pb::Task_HonourUpgrade_Response>(); },
       {0x1A, 0x02, 0x04, 0x05}, {0x18, 0x04, 0x18, 0x05}, honour},
      {"target indexes", [] { return std::make_unique<Pb::Task_TargetTaskSelectAward>(); }, {0x12, 0x02, 0x00, 0x02},
       {0x10, 0x00, 0x10, 0x02}, choice},
      {"daily tasks", [] { return std::make_unique<Pb::TaskDailyState>(); }, {0x12, 0x02, 0x07, 0x08},
       {0x10, 0x07, 0x10, 0x08}, daily},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto packed = c.make();
    auto unpacked = c.make();
    ASSERT_TRUE(packed->ParseFromArray(c.packed.data(), static_cast<int>(c.packed.size())));
    ASSERT_TRUE(unpacked->ParseFromArray(c.unpacked.data(), static_cast<int>(c.unpacked.size())));
    EXPECT_EQ(c.read(*packed), c.read(*unpacked));
    // Guards the comparison above: if both forms were dropped as unknown fields, two empty lists
    // would compare equal.
    EXPECT_FALSE(c.read(*packed).empty());
    // Written again, both are packed.
    EXPECT_EQ(Encode(*unpacked), c.packed);
  }
}

TEST(TaskMessagesTest, UnknownFieldsSurviveAndAMisplacedGoalIsNotRead) {
  // The goal notice's goal in field 1 is no goal: it is kept as an unknown
  // field and written back.
  const Bytes misplaced = {0x0A, 0x02, 0x08, 0x01};
  Pb::Task_RingGoalStateChanged_Notify goal;
  ASSERT_TRUE(goal.ParseFromArray(misplaced.data(), static_cast<int>(misplaced.size())));
  EXPECT_FALSE(goal.has_goalstate());
  // Writing the message back gives the same 4 bytes, so a notice that is decoded and encoded again
  // loses nothing.
  EXPECT_EQ(Encode(goal), misplaced);
  // A field of a later server inside a nested record and at the top.
  const Bytes later = {0x08, 0x07, 0x2A, 0x04, 0x08, 0x07, 0x58, 0x01, 0x50, 0x09};
  Pb::Task_Submit_Response answer;
  ASSERT_TRUE(answer.ParseFromArray(later.data(), static_cast<int>(later.size())));
  EXPECT_EQ(answer.taskid(), 7);
  EXPECT_EQ(answer.taskstate().taskid(), 7);
  // The nested record behind 0x2A holds task 7 and an unknown field 11 (0x58) with value 1; at the
  // top level field 10 (0x50) has value 9. Unknown fields are written after the known ones, so the
  // bytes match only because both stand last at their level.
  EXPECT_EQ(Encode(answer), later);
}

TEST(TaskMessagesTest, ForeignIdsCarryTheClassesTheServerSends) {
  using D = PbPairing::Direction;
  namespace M = PbID::Message;
  // The id alone does not settle the class: TaskGetTasksState carries a request going up and a
  // different message coming down, so the direction is part of the key.
  struct Pair {
    PbID::MessageId id;
    D direction;
    const google::protobuf::Descriptor* type;
  };
  const std::vector<Pair> pairs = {
      {M::TaskTaskStateRemoved, D::Down, Pb::Task_TasksStateRemoved_Notify::descriptor()},
      {M::TaskGetTasksState, D::Up, Pb::Task_TasksState_request::descriptor()},
      {M::TaskGetTasksState, D::Down, Pb::Task_TasksState_response::descriptor()},
      {M::TaskFastCompleteScurityTask, D::Down, Pb::Task_SubmitSecurityTask_Response::descriptor()},
      {M::TaskFamilyFastComplete, D::Down, Pb::TaskFamily_Submit_Resp::descriptor()},
      {M::TaskHonourSubmitRequest, D::Up, Pb::Task_HonourUpgrade_Request::descriptor()},
      {M::TaskTargetTurnOver, D::Down, Pb::Task_TargetTurnOver_Resonse::descriptor()},
      {M::TaskSubmitCampExpTask, D::Down, Pb::Task_SubmitCampExpTask_Response::descriptor()},
      {M::CampReceiveJoinCampTaskReq, D::Down, Pb::Camp_JoinTask_ReceiveResponse::descriptor()},
  };
  for (const auto& p : pairs) {
    SCOPED_TRACE(PbID::ToUInt(p.id));
    const auto* pairing = PbPairing::Find(PbID::ToUInt(p.id), p.direction);
    ASSERT_NE(pairing, nullptr);
    // Generated classes have one descriptor each, so comparing the pointers is enough to tell that
    // the class is the same.
    EXPECT_EQ(pairing->prototype->GetDescriptor(), p.type);
  }
  // The story battle's answer is never decoded: it has no class.
  EXPECT_EQ(PbPairing::Find(PbID::ToUInt(M::TaskCreateDramaBattle), D::Down), nullptr);
  // The family answer under 70602: exp in 1, items in 2, task in 3.
  const Bytes fast = {0x08, 0x0A, 0x12, 0x04, 0x08, 0x05, 0x10, 0x01, 0x18, 0x03};
  // Decode hands back the base class, and the cast below is unchecked. It holds because the table
  // above pairs this id and direction with TaskFamily_Submit_Resp.
  auto decoded = PbPairing::Decode(PbID::ToUInt(M::TaskFamilyFastComplete), D::Down, fast);
  ASSERT_NE(decoded, nullptr);
  const auto& resp = static_cast<const Pb::TaskFamily_Submit_Resp&>(*decoded);
  EXPECT_EQ(resp.exp(), 10);
  EXPECT_EQ(resp.taskid(), 3);
  // Asserts rather than expects, since reading item 0 of an empty list would be out of range.
  ASSERT_EQ(resp.items_size(), 1);
  EXPECT_EQ(resp.items(0).key(), 5);
}

}  // namespace
