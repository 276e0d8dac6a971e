// The chat family's encodings, byte for byte, and what other players' texts
// and attachments can do to a chat line.

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <new>
#include <string>
#include <vector>

#include "model/Chat.h"
#include "protocol/dungeon/dungeon_records.pb.h"
#include "protocol/social/NDCChat.h"
#include "protocol/social/chat.pb.h"
#include "protocol/social/chat_records.pb.h"
#include "tables/ConstantTables.h"
#include "tables/ItemTables.h"
#include "tables/LocalizationData.h"

// The largest single allocation while `counting` is set: a hostile text
// must not make the formatter reserve more than the text itself.
namespace {
// Raised only around the Chat constructor in the size test, so allocations made while building
// inputs or by gtest itself are not measured.
std::atomic<bool> counting{false};
// Only ever grows inside operator new, so a test must set it back to 0 before each measured
// stretch or it would read the peak of an earlier case.
std::atomic<size_t> largest{0};
}  // namespace

// All kept out of line, as replacements in a library of their own would be:
// g++ pairs each new-expression with the operator delete it calls, and once
// only one of the two is inlined into a caller it takes the malloc() or the
// free() it sees there for a mismatched allocation.
[[gnu::noinline]] void* operator new(size_t size) {
  if (counting.load(std::memory_order_relaxed)) {
    size_t seen = largest.load(std::memory_order_relaxed);
    // A failed exchange reloads `seen`, so the loop ends either when this size is stored or when
    // another thread has recorded one at least as large. With 100 stored, a request for 300
    // replaces it and a request for 80 leaves it alone.
    while (size > seen && !largest.compare_exchange_weak(seen, size)) {
    }
  }
  // malloc(0) may return null, which would look like exhausted memory here, so an empty request
  // asks for one byte. The array forms are not replaced, but the library's defaults forward to
  // this one, so arrays are measured too.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
// Both forms must release with free(), because the memory came from malloc(). The compiler may
// pick either of them for a given delete.
[[gnu::noinline]] void operator delete(void* p, size_t) noexcept { std::free(p); }

namespace {

using Model::Chat;
using Kind = Chat::ChatAttachType;

// Gives two lower-case digits per byte with single spaces between, so 0x1a 0x02 becomes "1a 02"
// and an empty message becomes "". The golden strings below depend on exactly this spacing.
std::string Hex(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  // The bytes are read as unsigned. Where char is signed, 0xee would otherwise be negative and `c
  // >> 4` would index before the start of `digits`.
  for (unsigned char c : bytes) {
    if (!out.empty()) out += ' ';
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

TEST(ChatWireTest, GoldenBytes) {
  Pb::ChatRequest privateLine;
  privateLine.set_chatcontent("hi");
  privateLine.set_chattype(1);
  privateLine.set_senderid(43);
  Pb::ChatRequest plain;
  plain.set_chatcontent("yo");
  plain.set_chattype(5);
  plain.set_senderid(42);
  Pb::ChatAttach help = NDCChat::PackAttach(Pb::Fb_Enter(), static_cast<int32_t>(Kind::Attach_HelpFamilyIdentify));
  const struct {
    const char* what;
    // The unnamed messages in the table live as long as the array, because brace initialization of
    // an aggregate binds them straight to this reference. Giving the struct a constructor that
    // takes the reference would leave them dangling.
    const google::protobuf::Message& message;
    std::string hex;
  } cases[] = {
      // 3 "hi", 4 = 1, 5 = 43; no 7.
      {"private request", privateLine, "1a 02 68 69 20 01 28 2b"},
      {"plain request", plain, "1a 02 79 6f 20 05 28 2a"},
      // -10002 as ten bytes; no payload field.
      {"help call attachment", help, "08 ee b1 ff ff ff ff ff ff ff 01"},
      {"had-saw answer", Pb::ChatPrivateHadSaw_Rsp(), ""},
      {"empty history", Pb::ChatHistoryData(), ""},
      {"empty private data", Pb::ChatPrivateData(), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Hex(c.message.SerializeAsString()), c.hex) << c.what;

  Pb::ChatResponse anonymous;
  // The explicit length keeps the count independent of terminators, and the escape \x01 ends at
  // 'x' because that is no hex digit. The bytes are field 1 = 7 and field 3 = "x", with no user
  // record, which must read as absent and not as an empty user.
  ASSERT_TRUE(anonymous.ParseFromString(std::string("\x08\x07\x1a\x01x", 5)));
  EXPECT_FALSE(anonymous.has_chatuserinfo());
  EXPECT_EQ(anonymous.snapshotid(), 7);

  // Maps with entries and without; repeated ids packed and one by one.
  Pb::ChatHistoryData history;
  // This entry has a key and no value. It must still survive the round trip, which is why two
  // entries are expected back.
  history.add_type2data()->set_key(4);
  Pb::ChatHistoryEntry* notices = history.add_type2data();
  notices->set_key(9);
  notices->mutable_value()->add_chatresponses()->set_snapshotid(1);
  Pb::ChatHistoryData back;
  ASSERT_TRUE(back.ParseFromString(history.SerializeAsString()));
  ASSERT_EQ(back.type2data().size(), 2);
  EXPECT_EQ(back.type2data(1).key(), 9);
  EXPECT_EQ(back.type2data(1).value().chatresponses(0).snapshotid(), 1);
  EXPECT_TRUE(Pb::ChatHistoryData().SerializeAsString().empty());
  // Tag 0x52 is field 10 with a length in front (10 * 8 + 2), tag 0x50 is field 10 as a single
  // varint (10 * 8 + 0). A protobuf parser has to take both spellings of a repeated number, and
  // both must give 5, 6.
  for (const std::string& ids : {std::string("\x52\x02\x05\x06", 4), std::string("\x50\x05\x50\x06", 4)}) {
    Pb::ChatResponse line;
    ASSERT_TRUE(line.ParseFromString(ids)) << Hex(ids);
    EXPECT_EQ(std::vector<int64_t>(line.multicastuserids().begin(), line.multicastuserids().end()),
              (std::vector<int64_t>{5, 6}));
  }

  // Fields the client does not know are written back as they came.
  const std::string unknown = std::string("\x08\x07", 2) + std::string("\xa0\x06\x2a", 3);
  // The bytes a0 06 form the tag 800, which is field 100 as a varint (100 * 8 + 0), and 2a is its
  // value 42. Dropping unknown fields while parsing would leave only "08 07" here.
  Pb::ChatResponse kept;
  ASSERT_TRUE(kept.ParseFromString(unknown));
  EXPECT_EQ(Hex(kept.SerializeAsString()), Hex(unknown));
}

class ChatLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto constants = std::make_shared<Config::GameConstant>();
    constants->pet_score2name = {"G0", "G1"};
    constants->pet_score2color = {{"#c0"}};  // grade 1 has a name but no colour
    constants->Family_Name = {"Leader", "Elder"};
    Config::GameConstant::GameConstantConfigDic.Set(1, constants);
    auto pup = std::make_shared<Config::PropData>();
    pup->prop_id = 20;
    pup->name = "Pup";
    pup->Localization_name = true;
    Config::PropData::PropConfigDic.Set(20, pup);
    Chat::cityAtPos = [](float, float, float) { return std::optional<std::string>("City"); };
    LocalizationData::LangData.Set("-1005413", "{0}{1}");
  }
  // The tables and the city hook are static and outlive the fixture, so whatever SetUp puts in is
  // taken out here before another test can read it.
  void TearDown() override {
    Config::GameConstant::GameConstantConfigDic.Clear();
    Config::PropData::PropConfigDic.Clear();
    Chat::cityAtPos = nullptr;
    LocalizationData::LangData.clear();
  }
};

TEST_F(ChatLineTest, HostileTextsGiveTheFailureTextWithinTheirOwnSize) {
  Pb::ChatAttachNormal name;
  name.set_partcontent("Ann");
  const std::string braces = std::string(9999, '{') + "}";
  const struct {
    const char* what;
    std::string text;
    // Empty stands for the failure text followed by the line's own text. The last case is spelled
    // out: a negative alignment pads on the right, so "Ann" gets 253 spaces to reach 256.
    std::string shown;
  } cases[] = {
      {"index past the names", "{99}", ""},
      {"open brace", "{", ""},
      {"close before open", "}{", ""},
      {"wide alignment", "{0,999999}", ""},
      {"alignment past the formatter", "{0,2000000000}", ""},
      {"format part on a name", "{0:X99999}", "Ann"},
      {"ten thousand braces", braces, ""},
      {"alignment at the bound", "{0,-256}|", "Ann" + std::string(253, ' ') + "|"},
  };
  for (const auto& c : cases) {
    Pb::ChatResponse wire;
    wire.set_chatcontent(c.text);
    *wire.add_chatattaches() = NDCChat::PackAttach(name, static_cast<int32_t>(Kind::ATTACH_NORMAL));
    largest = 0;
    counting = true;
    Chat line(wire);
    // Counting stops before the expected string is built, since that string and gtest's messages
    // allocate as well.
    counting = false;
    const std::string expected = c.shown.empty() ? "数据格式错误，" + c.text : c.shown;
    EXPECT_EQ(line.get_chat_message, expected) << c.what;
    // The limit follows the text's length: "{0,999999}" has 10 characters and may cause no single
    // allocation above 1064 bytes, whereas honouring its width would need about a million.
    EXPECT_LE(largest.load(), 4 * c.text.size() + 1024) << c.what;
  }
}

TEST_F(ChatLineTest, HostileAttachmentsAreNamedAsNothing) {
  Pb::ChatAttachPet pet;
  pet.set_protoid(20);
  Pb::ChatAttachPet gradeWithoutColour = pet;
  gradeWithoutColour.set_quality(1);
  Pb::ChatAttachPet gradePastNames = pet;
  gradePastNames.set_quality(7);
  Pb::ChatAttachPet negativeGrade = pet;
  negativeGrade.set_quality(-1);
  Pb::ChatAttachPetSimple simple;
  simple.set_quality(5);
  simple.set_protoid(20);
  Pb::ChatAttachCareerPos pos0, pos9;
  pos9.set_pos(9);
  // Only x is set, so one bad coordinate has to be enough to reject the position.
  auto field = [](float x) {
    Pb::ChatGetFieldPos f;
    f.mutable_getfieldpos()->set_x(x);
    return f;
  };
  // Builds the attachment by hand, which allows kind numbers outside the enum and payloads that
  // are not a valid record.
  const auto attach = [](int32_t kind, const std::string& payload) {
    Pb::ChatAttach a;
    a.set_type(kind);
    a.set_extradata(payload);
    return a;
  };
  const auto pack = [](Kind kind, const google::protobuf::Message& record) {
    return NDCChat::PackAttach(record, static_cast<int32_t>(kind));
  };
  const struct {
    const char* what;
    Pb::ChatAttach attach;
  } cases[] = {
      {"payload that does not parse", attach(1, "\xff\xff\xff")},
      {"truncated pet", attach(2, std::string("\x08", 1))},
      {"kind 5", pack(Kind::ATTACH_TEAM_ID_Server, pet)},
      {"kind 28", attach(28, pet.SerializeAsString())},
      {"kind -10004", attach(-10004, pet.SerializeAsString())},
      {"career position past the list", pack(Kind::ATTACH_CAREERPOS, pos9)},
      {"grade without a colour", pack(Kind::ATTACH_PET, gradeWithoutColour)},
      {"NaN position", pack(Kind::Attach_GetFieldPos, field(std::nanf("")))},
      {"infinite position", pack(Kind::Attach_GetFieldPos, field(std::numeric_limits<float>::infinity()))},
  };
  for (const auto& c : cases) {
    Pb::ChatResponse wire;
    // The brackets tell an attachment shown as nothing, "[]", from a line that failed as a whole.
    wire.set_chatcontent("[{0}]");
    *wire.add_chatattaches() = c.attach;
    Chat line(wire);
    EXPECT_EQ(line.get_chat_message, "[]") << c.what;
  }
  // A family position below 1 names no entry: the attachment shows as failed.
  {
    Pb::ChatResponse wire;
    wire.set_chatcontent("[{0}]");
    *wire.add_chatattaches() = pack(Kind::ATTACH_CAREERPOS, pos0);
    EXPECT_EQ(Chat(wire).get_chat_message, "[！！出错了！！]");
  }
  // A grade without a name takes the first grade's colour and no grade name.
  const struct {
    // These differ from the grade without a colour above: grade 1 has a name but no colour and
    // shows nothing, while 7, -1 and 5 have no name and fall back to "#c0".
    const char* what;
    Pb::ChatAttach attach;
    const char* shown;
  } unnamed[] = {
      {"grade past the names", pack(Kind::ATTACH_PET, gradePastNames), "[<a href=2@0@20><color=#c0>[Pup]</color></a>]"},
      {"negative grade", pack(Kind::ATTACH_PET, negativeGrade), "[<a href=2@0@20><color=#c0>[Pup]</color></a>]"},
      {"simple pet past the grades", pack(Kind::Attach_PetSmiple, simple), "[<color=#c0>[Pup]</color>]"},
  };
  for (const auto& c : unnamed) {
    Pb::ChatResponse wire;
    wire.set_chatcontent("[{0}]");
    *wire.add_chatattaches() = c.attach;
    EXPECT_EQ(Chat(wire).get_chat_message, c.shown) << c.what;
  }
  // The same kinds with sound records are named.
  Pb::ChatResponse sound;
  sound.set_chatcontent("{0} {1}");
  *sound.add_chatattaches() = pack(Kind::ATTACH_PET, pet);
  *sound.add_chatattaches() = pack(Kind::Attach_GetFieldPos, field(1));
  EXPECT_EQ(Chat(sound).get_chat_message, "<a href=2@0@20><color=#c0>[G0Pup]</color></a> City");
}

}  // namespace
