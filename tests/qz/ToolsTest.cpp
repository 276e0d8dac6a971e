/*
 * Tests the static helpers of Qz::Tools, from vector conversion, time texts and cached strings to
 * folder copies, binary mesh records and component searches. Much of what they use is shared by
 * the whole process: the text formatter, the server clock, the time zone and the layer names.
 * Tests that change such state put it back afterwards, partly through fixtures. Folder tests work
 * in a temporary tree, and mesh tests compose their input bytes with a small writer. The last
 * tests run scene objects and routines under a manual clock.
 */
#include "engine/core/Routine.h"
#include "qz/Tools.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/StaticReset.h"
#include "engine/platform/LocalTime.h"
#include "engine/render/Mesh.h"
#include "engine/statics/EngineStatics.h"
#include "engine/system/BinaryReader.h"
#include "engine/system/LayerMask.h"
#include "protocol/common/common.pb.h"
#include "protocol/PbID.h"
#include "qz/Logger.h"
#include "qz/QzStatics.h"
#include "qz/TextFormatter.h"

namespace fs = std::filesystem;

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::Vector2;
using engine::Vector3;
using Qz::Tools;

// --- vectors and protocol records ---------------------------------------------

TEST(ToolsVectorTest, ArraysToVectors) {
  const float two[] = {1, 2};
  const float four[] = {1, 2, 3, 4};
  const float one[] = {7};
  // 1e40 is beyond the float range of about 3.4e38, so narrowing the third component gives
  // infinity.
  const double threeD[] = {1.5, 2.25, 1e40};
  // Two numbers fill x and z. With more, the first three are used; with fewer than two, or a null
  // pointer, the result is the default vector.
  EXPECT_EQ(Tools::ArrayToVector3(two), (Vector3{1, 0, 2}));
  EXPECT_EQ(Tools::ArrayToVector3(four), (Vector3{1, 2, 3}));
  EXPECT_EQ(Tools::ArrayToVector3(one), (Vector3{}));
  EXPECT_EQ(Tools::ArrayToVector3(nullptr), (Vector3{}));
  EXPECT_EQ(Tools::ArrayToVector3(std::span<const float>{}), (Vector3{}));
  Vector3 narrowed = Tools::ArrayToVector3(threeD);
  EXPECT_EQ(narrowed.x, 1.5f);
  EXPECT_EQ(narrowed.y, 2.25f);
  EXPECT_TRUE(std::isinf(narrowed.z));
  EXPECT_EQ(Tools::Vector3ToFloatArray({1, 2, 3}), (std::vector<float>{1, 2, 3}));
  // The expected list starts from 0.1f as well: widened to double it is about 0.1000000015, which
  // differs from the double 0.1.
  EXPECT_EQ(Tools::Vector3ToArray({0.1f, 2, 3}), (std::vector<double>{0.1f, 2, 3}));
}

TEST(ToolsVectorTest, ProtocolRecordsRoundTrip) {
  Pb::Vector3 pb = Tools::Vector3ToPB({1.5f, -2, 3});
  EXPECT_EQ(pb.x(), 1.5f);
  EXPECT_EQ(pb.z(), 3);
  EXPECT_EQ(Tools::PBVector3ToVector3(pb), (Vector3{1.5f, -2, 3}));
  // A null record is accepted and gives the default vector.
  EXPECT_EQ(Tools::PBVector3ToVector3(nullptr), (Vector3{}));
  Pb::IntVector3 ipb = Tools::Vector3IntToPB({4, -5, 6});
  EXPECT_EQ(Tools::PBVector3IntToVector3Int(ipb), (engine::Vector3Int{4, -5, 6}));
  Pb::Vector3 a = Tools::Vector3ToPB({0, 0, 0}), b = Tools::Vector3ToPB({3, 4, 12});
  // The square root of 9 + 16 + 144 = 169 is 13.
  EXPECT_EQ(Tools::Distance(a, b), 13.0f);
}

// --- distances and angles ---------------------------------------------------------

TEST(ToolsDistanceTest, StrictComparisonsInSinglePrecision) {
  // The result is true when the given length is longer than the distance between the points, and
  // equality does not count.
  EXPECT_FALSE(Tools::isDisLonger(5, {0, 0, 0}, {3, 4, 0}));  // exactly 5 apart
  EXPECT_TRUE(Tools::isDisLonger(5.0001f, {0, 0, 0}, {3, 4, 0}));
  EXPECT_FALSE(Tools::isDisLonger(1, {0, 0, 0}, {0, 0, 1}));
  EXPECT_EQ(Tools::Distance(Vector3{1, 1, 1}, Vector3{4, 5, 1}), 5.0f);
  // The heights 100 and -50 are left out; 3 and 4 remain and give 5.
  EXPECT_EQ(Tools::DistanceWithoutY({0, 100, 0}, {3, -50, 4}), 5.0f);

  struct Row {
    Vector3 role, cube;
    bool at;
  };
  // An offset of exactly 0.1f along x or z is already outside, while a height difference of 100
  // does not matter. NaN is never at the centre, as ordered comparisons with it are false.
  for (const Row& r : {Row{{0, 0, 0}, {0.1f, 0, 0}, false}, Row{{0, 0, 0}, {0.09f, 0, 0.04f}, true},
                       Row{{5, 0, 5}, {5, 100, 5}, true}, Row{{0, 0, 0}, {0, 0, -0.1f}, false},
                       Row{{0, 0, 0}, {NAN, 0, 0}, false}}) {
    EXPECT_EQ(Tools::isAtCubeCneter(r.role, r.cube), r.at) << r.cube.x << "," << r.cube.y << "," << r.cube.z;
  }
}

TEST(ToolsAngleTest, Angle360AndVector2Angle) {
  struct Row {
    Vector3 from, to;
    float angle;
  };
  // The expected angles follow the z of the cross product: above zero the plain angle stands,
  // otherwise it is taken from 360. From x to y gives 90 and from y to x 270. From x to z that
  // component is 0, so the result is 360 - 90 = 270. Equal directions and a zero vector give 360,
  // not 0.
  for (const Row& r : {Row{{1, 0, 0}, {0, 1, 0}, 90}, Row{{0, 1, 0}, {1, 0, 0}, 270}, Row{{1, 0, 0}, {1, 0, 0}, 360},
                       Row{{0, 0, 0}, {1, 2, 3}, 360}, Row{{1, 0, 0}, {-1, 0, 0}, 180},
                       Row{{1, 0, 0}, {1, 1, 0}, 45}, Row{{1, 0, 0}, {0, 0, 1}, 270}}) {
    EXPECT_NEAR(Tools::Angle_360(r.from, r.to), r.angle, 1e-4f);
  }
  EXPECT_EQ(Tools::Angle_360({1, 0, 0}, {1, 0, 0}), 360.0f);
  // Counter-clockwise turns are negative: from x to y is -90. Equal directions and a zero vector
  // give 0 here, unlike in Angle_360.
  EXPECT_NEAR(Tools::Vector2Angle({1, 0}, {0, 1}), -90, 1e-4f);
  EXPECT_NEAR(Tools::Vector2Angle({0, 1}, {1, 0}), 90, 1e-4f);
  EXPECT_EQ(Tools::Vector2Angle({1, 0}, {1, 0}), 0.0f);
  EXPECT_EQ(Tools::Vector2Angle({0, 0}, {1, 0}), 0.0f);
}

// --- names and numbers ----------------------------------------------------------------

class ToolsTextTest : public testing::Test {
 protected:
  void SetUp() override {
    // Registers the engine's statics so that the reset in TearDown can put them back.
    engine::RegisterEngineStatics();
    // A fake language table that shows which key and argument it got.
    Qz::TextFormatter::Install([](std::string_view key, std::span<const Qz::FormatArg> args) {
      std::string text = "<" + std::string(key);
      for (const auto& a : args) text += ":" + a.ToString();
      return text + ">";
    });
    // The lambda keeps a pointer to this fixture. TearDown has to remove it, or a later call would
    // read a destroyed object.
    Tools::SetServerTimeSource([this] { return now; });
    // The expected local times of these tests hold only at UTC+8, so a failure here ends the test
    // at once.
    ASSERT_TRUE(engine::TimeZoneSetting::Set("+08:00"));
  }
  void TearDown() override {
    Qz::TextFormatter::Install({});
    Tools::SetServerTimeSource({});
    engine::ResetStatics();
  }
  // The fraction .75 makes a difference between cutting to whole seconds and rounding visible.
  double now = 1700000000.75;
};

TEST(ToolsNameTest, MessageIdNames) {
  EXPECT_EQ(Tools::GetPBMessageIdName(0), "None");
  EXPECT_EQ(Tools::GetPBMessageIdName(502), "GmLogin");
  EXPECT_EQ(Tools::GetPBMessageIdName(0xFFFFFFF0u), "--unknown--");
  EXPECT_EQ(Tools::GetPBMessageIdName(0x80000000u), "--unknown--");
  // An id no member carries.
  uint32_t unused = 1;
  while (PbID::FindEntry(unused)) ++unused;
  EXPECT_EQ(Tools::GetPBMessageIdName(unused), "--unknown--");
}

TEST_F(ToolsTextTest, SpecialNames) {
  EXPECT_EQ(Tools::GetSpecialName(999999), "999999");
  EXPECT_EQ(Tools::GetSpecialName(-5), "-5");
  // From 1000000 on the number is divided by 10000 without a remainder and passed to a text key:
  // 1234567 gives 123 and 1000000 gives 100. Up to 999999 the plain number is used.
  EXPECT_EQ(Tools::GetSpecialName(1234567), "<-300159:123>");
  EXPECT_EQ(Tools::GetSpecialName(1000000), "<-300159:100>");
  Qz::TextFormatter::Install({});
  EXPECT_EQ(Tools::GetSpecialName(1234567), "-300159");  // no table: the key itself
}

TEST(ToolsNameTest, StaticIntStringsAreSharedObjects) {
  const std::string& a = Tools::GetStaticIntString(2048);
  EXPECT_EQ(a, "2048");
  // Addresses are compared, not texts: a float or double is cut to an integer first and then finds
  // the same cached string.
  EXPECT_EQ(&Tools::GetStaticIntString(2048.9f), &a);
  EXPECT_EQ(&Tools::GetStaticIntString(2048.9), &a);
  EXPECT_EQ(&Tools::GetStaticIntString(int64_t{2048} + (int64_t{1} << 32)), &a);  // low 32 bits
  const std::string& minus = Tools::GetStaticIntString(-5);
  EXPECT_EQ(minus, "-5");
  EXPECT_EQ(&Tools::GetStaticIntString(-5.7f), &minus);  // truncated toward zero
  // References stay valid while the cache grows.
  for (int i = 3000; i < 20000; ++i) Tools::GetStaticIntString(i);
  // A cache that moved its strings while growing would change this address and leave callers with
  // dangling references.
  EXPECT_EQ(&Tools::GetStaticIntString(-5), &minus);
  EXPECT_EQ(minus, "-5");
  // Casting NaN to an integer is undefined in C++, so a bare cast could give anything. The
  // expected text is that of the smallest int32.
  EXPECT_EQ(Tools::GetStaticIntString(std::numeric_limits<float>::quiet_NaN()), "-2147483648");
}

// --- time ---------------------------------------------------------------------------------

TEST_F(ToolsTextTest, UnixTimeConversions) {
  DateTime t = Tools::GetTime(1700000000);
  EXPECT_EQ(t.Kind(), DateTimeKind::Local);
  // This moment is 22:13:20 on 14 November in UTC; the eight hours move it to the next day.
  EXPECT_EQ(t.ToString("yyyy-MM-dd HH:mm:ss"), "2023-11-15 06:13:20");
  // Covers the epoch, a second before it, and a value above 2147483647 that would break if seconds
  // were held in a signed 32-bit integer.
  for (int64_t s : {int64_t{0}, int64_t{-1}, int64_t{1700000000}, int64_t{4102444800}}) {
    EXPECT_EQ(Tools::TimeFromUnixstamp(s), Tools::GetTime(s)) << s;
    EXPECT_EQ(Tools::DateTimeToUnixTimestamp(Tools::GetTime(s)), s) << s;
  }
  // Fractions are cut toward zero: 0.9 seconds after the epoch gives 0, and so does half a second
  // before it, where rounding down would give -1.
  EXPECT_EQ(Tools::DateTimeToUnixTimestamp(DateTime(1970, 1, 1, 0, 0, 0, 900, DateTimeKind::Utc)), 0);
  EXPECT_EQ(Tools::DateTimeToUnixTimestamp(DateTime(1969, 12, 31, 23, 59, 59, 500, DateTimeKind::Utc)), 0);
  EXPECT_EQ(Tools::DateTimeToUnixTimestamp(DateTime(1970, 1, 1, 8, 0, 10)), 10);  // unspecified: local
  EXPECT_THROW(Tools::TimeFromUnixstamp(int64_t{1} << 62), std::out_of_range);
}

TEST_F(ToolsTextTest, CountdownTipsShowTheLargestUnit) {
  const int64_t server = 1700000000;  // the clock reads 1700000000.75, truncated
  struct Row {
    int64_t ahead;
    const char* start;
    const char* end;
  };
  // One unit is shown, the largest that fits, rounded down: 90 seconds are 1 minute, and three
  // days less a second are 2 days. Days, hours, minutes and seconds each have their own key, and
  // the start and end tips use different sets. A time that is now or past gives an empty text.
  for (const Row& r : {Row{90, "<-1005693:1>", "<-1005697:1>"}, Row{59, "<-1005694:59>", "<-1005698:59>"},
                       Row{0, "", ""}, Row{-30, "", ""}, Row{86400 + 5 * 3600, "<-1005691:1>", "<-1005695:1>"},
                       Row{7200, "<-1005692:2>", "<-1005696:2>"}, Row{3 * 86400 - 1, "<-1005691:2>", "<-1005695:2>"},
                       // Only the low 32 bits of the difference count.
                       Row{(int64_t{1} << 32) + 90, "<-1005693:1>", "<-1005697:1>"}}) {
    EXPECT_EQ(Tools::GetStartTimeTip(server + r.ahead), r.start) << r.ahead;
    EXPECT_EQ(Tools::GetEndTimeTip(server + r.ahead), r.end) << r.ahead;
  }
}

TEST_F(ToolsTextTest, WeekCountdown) {
  // Wednesday 2024-01-03 10:30:15 at UTC+8.
  int64_t wednesday = DateTime(2024, 1, 3, 2, 30, 15, DateTimeKind::Utc).ToUnixTimeSeconds();
  // The day number and each part of the time are subtracted separately: 7 - 3 = 4 days, 24 - 10 =
  // 14, 60 - 30 = 30 and 60 - 15 = 45.
  EXPECT_EQ(Tools::GetwhatDay(wednesday), "<-1004908:4>14:30:45");
  // Sunday 00:00:00 and Saturday 23:59:59: no padding, the parts as computed.
  int64_t sunday = DateTime(2024, 1, 6, 16, 0, 0, DateTimeKind::Utc).ToUnixTimeSeconds();
  // Sunday counts as day 0, so this gives 7 - 0, 24 - 0, 60 - 0 and 60 - 0. One second earlier is
  // Saturday, day 6, and gives 1 for each part.
  EXPECT_EQ(Tools::GetwhatDay(sunday), "<-1004908:7>24:60:60");
  EXPECT_EQ(Tools::GetwhatDay(sunday - 1), "<-1004908:1>1:1:1");
}

TEST(ToolsServerTimeTest, WallClockUntilASourceIsInstalled) {
  // The clock delivers milliseconds while ServerTime returns seconds, so the last three digits
  // become the fraction.
  DateTime::SetClock([] { return int64_t{1234567890123}; });
  EXPECT_DOUBLE_EQ(Tools::ServerTime(), 1234567890.123);
  Tools::SetServerTimeSource([] { return 42.0; });
  EXPECT_EQ(Tools::ServerTime(), 42.0);
  // Source and clock are shared by the process, so both are emptied again for the tests that
  // follow.
  Tools::SetServerTimeSource({});
  DateTime::SetClock({});
}

// --- others ---------------------------------------------------------------------------------

TEST(ToolsMd5Test, Rfc1321Vectors) {
  EXPECT_EQ(Tools::EncryptWithMD5(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(Tools::EncryptWithMD5("abc"), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(Tools::EncryptWithMD5("message digest"), "f96b697d7cb7938d525a2f31aaf161d0");
  // The digest is taken over the bytes of the UTF-8 text, so this fixes the encoding as well as
  // the algorithm.
  EXPECT_EQ(Tools::EncryptWithMD5("中文"), "a7bac2239fcdcb3a067903d8077c4a07");
}

TEST(ToolsProtobufTest, PBToBufferIsTheProto3Encoding) {
  Pb::Vector3 v = Tools::Vector3ToPB({1, 0, -2});
  std::vector<uint8_t> bytes = Tools::PBToBuffer(v);
  // 0x0D is field 1 as a 32-bit value, followed by 1.0f in little-endian order; 0x1D is field 3,
  // followed by -2.0f. Field 2 is missing because y is 0 and proto3 does not write default values.
  EXPECT_EQ(bytes, (std::vector<uint8_t>{0x0D, 0x00, 0x00, 0x80, 0x3F, 0x1D, 0x00, 0x00, 0x00, 0xC0}));
  Pb::Vector3 back;
  ASSERT_TRUE(back.ParseFromArray(bytes.data(), static_cast<int>(bytes.size())));
  EXPECT_EQ(back.z(), -2);
  // With every field at its default nothing is written, so an empty buffer is a valid message.
  EXPECT_TRUE(Tools::PBToBuffer(Pb::Vector3()).empty());
}

TEST(ToolsRandomTest, OneSharedGeneratorAndShuffle) {
  // Equal addresses show that callers share one generator instead of getting a new one per call.
  EXPECT_EQ(&Tools::CRandom(), &Tools::CRandom());

  // A two-entry list is swapped about half of the time.
  int swapped = 0;
  constexpr int kRuns = 4000;
  for (int i = 0; i < kRuns; ++i) {
    std::vector<int32_t> list{1, 2};
    Tools::Shuffle(list);
    ASSERT_TRUE((list == std::vector<int32_t>{1, 2}) || (list == std::vector<int32_t>{2, 1}));
    swapped += list[0] == 2;
  }
  // The tolerance is 400 around 2000. The standard deviation for a fair swap is about 32, so
  // chance practically never fails this, while a shuffle that never or always swaps does.
  EXPECT_NEAR(swapped, kRuns / 2, kRuns / 10);

  std::vector<int32_t> empty, single{9};
  // Lists with no or one element have nothing to swap and must come through without an access
  // outside the list.
  Tools::Shuffle(empty);
  Tools::Shuffle(single);
  EXPECT_EQ(single, std::vector<int32_t>{9});

  // A permutation: nothing lost, and every position sees every value.
  std::map<std::pair<int, std::string>, int> seen;
  for (int i = 0; i < 600; ++i) {
    std::vector<std::string> names{"a", "b", "c"};
    Tools::Shuffle(names);
    std::vector<std::string> sorted = names;
    std::sort(sorted.begin(), sorted.end());
    ASSERT_EQ(sorted, (std::vector<std::string>{"a", "b", "c"}));
    for (int p = 0; p < 3; ++p) seen[{p, names[p]}]++;
  }
  // Three positions times three values give nine pairs. A fair shuffle misses a given pair in 600
  // runs with probability (2/3) to the power 600, which is negligible.
  EXPECT_EQ(seen.size(), 9u);
}

TEST(ToolsBuilderTest, SharedBuildersStartWithTheirCapacities) {
  EXPECT_GE(Tools::stringBuilder64.capacity(), 64u);
  EXPECT_GE(Tools::stringBuilder256.capacity(), 256u);
  // The builder is shared and may still hold the text of an earlier user, so it is cleared before
  // appending.
  Tools::stringBuilder64.clear();
  Tools::stringBuilder64 += Tools::GetStaticIntString(12);
  EXPECT_EQ(Tools::stringBuilder64, "12");
}

TEST(ToolsTablesTest, LayersAreReadOnceAndUnknownNamesGiveMinusOne) {
  engine::LayerMask::ResetLayerNames();
  // The names have to be in place before the first call of Tools::Layers() in the process, because
  // the numbers read then are kept. A test that calls it earlier would change the results here.
  engine::LayerMask::SetLayerName(8, "Ground");
  engine::LayerMask::SetLayerName(9, "Tree");
  engine::LayerMask::SetLayerName(10, "Building");
  engine::LayerMask::SetLayerName(11, "RoleModel");
  // "Smallthings", "DeepWater", "PostProcessing" and "RoleAgent" stay unnamed.
  const auto& layers = Tools::Layers();
  EXPECT_EQ(layers.Default, 0);
  EXPECT_EQ(layers.IgnoreRaycast, 2);
  EXPECT_EQ(layers.Water, 4);
  EXPECT_EQ(layers.Ground, 8);
  EXPECT_EQ(layers.Smallthings, -1);
  // Number 20 comes out although no name was set for it here.
  EXPECT_EQ(layers.Effect, 20);

  const auto& masks = Tools::LayerMasks();
  EXPECT_EQ(masks.Ground, 1 << 8);
  EXPECT_EQ(masks.DeepWater, std::numeric_limits<int32_t>::min());  // 1 << 31 for layer -1
  // Water is layer 4; the unnamed DeepWater adds the top bit.
  EXPECT_EQ(masks.AllWater, (1 << 4) | std::numeric_limits<int32_t>::min());
  EXPECT_EQ(masks.Effect, 1048576);
  // Bit 8 is Ground, bit 10 is Building and 1 is layer 0, Default; the water bits are included as
  // well.
  EXPECT_EQ(masks.AllGround, (1 << 8) | (1 << 10) | 1 | masks.AllWater);
  EXPECT_EQ(masks.FlyCollider, masks.AllGround);
  EXPECT_EQ(masks.AllGroundExceptWater, (1 << 8) | (1 << 10) | 1);

  // A later change of the layer table is not seen.
  engine::LayerMask::SetLayerName(12, "Smallthings");
  EXPECT_EQ(Tools::Layers().Smallthings, -1);
  // The layer names are shared by the process and must not leak into other tests.
  engine::LayerMask::ResetLayerNames();

  EXPECT_EQ(Tools::Colors().red, (engine::Color{1, 84 / 255.0f, 55 / 255.0f, 1}));
  EXPECT_EQ(Tools::Colors().blue, (engine::Color{60 / 255.0f, 143 / 255.0f, 252 / 255.0f, 1}));
  EXPECT_EQ(Tools::Colors().white, engine::Color::white());
}

// Has data members and a method, since both kinds of member pointer are passed to GetMemberName.
struct Hero {
  int level = 0;
  std::string name;
  int Level() const { return level; }
};

TEST(ToolsMemberNameTest, NamesTheMemberOfAPointer) {
  // The static_assert also requires the name to be available at compile time.
  static_assert(Tools::GetMemberName<&Hero::level>() == "level");
  EXPECT_EQ(Tools::GetMemberName<&Hero::name>(), "name");
  EXPECT_EQ(Tools::GetMemberName<&Hero::Level>(), "Level");
  EXPECT_EQ(Tools::GetMemberName<&Pb::Vector3::x>(), "x");
}

// --- folders --------------------------------------------------------------------------------

class DirectoryCopyTest : public testing::Test {
 protected:
  void SetUp() override {
    Qz::RegisterQzStatics();
    engine::ResetStatics();
    // Comes after the reset, which forgets the recorded main thread. Without it the first line
    // logged would bring a report about the missing call.
    Qz::Logger::Init();
    // Process id and test name keep the folder apart from those of other tests and processes.
    root = fs::temp_directory_path() / ("qz_dircopy_" + std::to_string(::getpid()) + "_" +
                                        testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root);
  }
  void TearDown() override {
    fs::remove_all(root);
    engine::ResetStatics();
  }
  void Write(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    // The temporary stream closes at the end of the statement, so the content is complete before a
    // copy starts.
    std::ofstream(p) << text;
  }
  static std::string Read(const fs::path& p) {
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  fs::path root;
  // Lets the tests check that a successful copy logged nothing.
  engine::ScopedLogCapture log;
};

TEST_F(DirectoryCopyTest, CopiesTheTreeOverwritingFiles) {
  Write(root / "new/a.txt", "new a");
  Write(root / "new/sub/b.txt", "new b");
  Write(root / "new/sub/deep/c.txt", "c");
  Write(root / "old/a.txt", "old a");
  Write(root / "old/other.txt", "kept");
  Tools::DirectoryCopy(root / "new", root / "old");
  EXPECT_EQ(Read(root / "old/a.txt"), "new a");
  EXPECT_EQ(Read(root / "old/sub/b.txt"), "new b");
  EXPECT_EQ(Read(root / "old/sub/deep/c.txt"), "c");
  // The copy merges into the target: files that exist only there are kept.
  EXPECT_EQ(Read(root / "old/other.txt"), "kept");
  EXPECT_TRUE(log->Lines().empty());
}

TEST_F(DirectoryCopyTest, MissingSourceDoesNothing) {
  Tools::DirectoryCopy(root / "absent", root / "dst");
  // The source is looked at first, so not even the target folder is created.
  EXPECT_FALSE(fs::exists(root / "dst"));
}

TEST_F(DirectoryCopyTest, DestinationFileIsReplacedByAFolder) {
  Write(root / "src/a.txt", "a");
  // A plain file stands where the target folder has to go; it must be removed before the folder
  // can be made.
  Write(root / "dst", "a file in the way");
  Tools::DirectoryCopy(root / "src", root / "dst");
  EXPECT_TRUE(fs::is_directory(root / "dst"));
  EXPECT_EQ(Read(root / "dst/a.txt"), "a");
}

TEST_F(DirectoryCopyTest, AFolderWhereAFileGoesGivesWayToTheFile) {
  Write(root / "src/data", "staged file");
  Write(root / "src/z.txt", "z");
  // The folder in the way is not empty, so it must be removed with its contents before the file
  // can take its place. The check on z.txt shows that the rest of the tree is still copied.
  Write(root / "dst/data/old.bin", "old");
  Tools::DirectoryCopy(root / "src", root / "dst");
  EXPECT_TRUE(fs::is_regular_file(root / "dst/data"));
  EXPECT_EQ(Read(root / "dst/data"), "staged file");
  EXPECT_EQ(Read(root / "dst/z.txt"), "z");
  EXPECT_TRUE(log->Lines().empty());
}

// --- binary mesh records ---------------------------------------------------------------------

struct RecordWriter {
  // Holds the record as GetMeshFromBinaryReader expects it: name, offset, vertex count and
  // positions, index count and indices, uv count and uvs.
  std::vector<uint8_t> bytes;
  // Appends the bytes of the value as they lie in memory, in the byte order of the machine. The
  // argument's type sets the width: 0.0f writes four bytes, while 0.0 would write eight and shift
  // everything after it.
  template <typename T>
  void Put(T v) {
    uint8_t b[sizeof(T)];
    std::memcpy(b, &v, sizeof(T));
    bytes.insert(bytes.end(), b, b + sizeof(T));
  }
  // Writes the length in bytes as groups of seven bits, lowest first, with the high bit set while
  // more follow: 300 becomes 0xAC 0x02. The loop body runs at least once, so an empty name still
  // writes one 0 byte.
  void Name(const std::string& s) {
    uint32_t n = static_cast<uint32_t>(s.size());
    do {
      uint8_t b = n & 0x7F;
      n >>= 7;
      bytes.push_back(n ? b | 0x80 : b);
    } while (n);
    bytes.insert(bytes.end(), s.begin(), s.end());
  }
  // A grid of quads: `indexCount` indices over a small vertex set.
  void Record(const std::string& name, Vector3 offset, int32_t vertexCount, int32_t indexCount) {
    Name(name);
    // The comma operator works from left to right, which keeps x, y and z in order in the stream.
    Put(offset.x), Put(offset.y), Put(offset.z);
    Put(vertexCount);
    // Vertex i lies at (i % 2, 0, i / 2), so four of them form a unit square in the XZ plane.
    for (int32_t i = 0; i < vertexCount; ++i) Put(float(i % 2)), Put(0.0f), Put(float(i / 2));
    Put(indexCount);
    static const int32_t tri[] = {0, 2, 1, 1, 2, 3};
    // The six indices of one square are repeated as often as needed. They go up to 3, so a valid
    // record needs at least four vertices.
    for (int32_t i = 0; i < indexCount; ++i) Put(tri[i % 6]);
    Put(vertexCount);
    for (int32_t i = 0; i < vertexCount; ++i) Put(0.5f), Put(float(i));
  }
};

TEST(ToolsMeshRecordTest, ReadsRecordsBackToBack) {
  RecordWriter w;
  w.Record("terrain_0_0", {10, 0, 20}, 4, 6);
  w.Record("", {0, 1, 0}, 4, 6);
  engine::BinaryReader reader(w.bytes);
  std::shared_ptr<engine::Mesh> mesh;
  Vector3 offset = Tools::GetMeshFromBinaryReader(reader, mesh);
  EXPECT_EQ(offset, (Vector3{10, 0, 20}));
  ASSERT_TRUE(mesh);
  EXPECT_EQ(mesh->name, "terrain_0_0");
  EXPECT_EQ(mesh->vertexCount(), 4);
  // Vertex 3 is (3 % 2, 0, 3 / 2) = (1, 0, 1).
  EXPECT_EQ(mesh->vertices()[3], (Vector3{1, 0, 1}));
  EXPECT_EQ(mesh->triangles(), (std::vector<int32_t>{0, 2, 1, 1, 2, 3}));
  EXPECT_EQ(mesh->uv()[2], (Vector2{0.5f, 2}));
  EXPECT_EQ(mesh->indexFormat(), engine::IndexFormat::UInt16);
  ASSERT_EQ(mesh->normals().size(), 4u);
  // The record holds no normals, so these were calculated from the triangles. Triangle 0, 2, 1 has
  // the edges (0,0,1) and (1,0,0), whose cross product points straight up; reversing the index
  // order would turn it down.
  for (const Vector3& n : mesh->normals()) EXPECT_EQ(n, (Vector3{0, 1, 0}));
  EXPECT_EQ(mesh->bounds().max(), (Vector3{1, 0, 1}));

  // The second record, whose empty name is a single length byte 0.
  std::shared_ptr<engine::Mesh> second;
  // Goes on where the first call stopped, so a read has to consume exactly one record and no byte
  // more.
  EXPECT_EQ(Tools::GetMeshFromBinaryReader(reader, second), (Vector3{0, 1, 0}));
  EXPECT_EQ(second->name, "");
  EXPECT_EQ(reader.remaining(), 0u);
}

TEST(ToolsMeshRecordTest, ThirtyTwoBitIndicesFromMoreThan65535Indices) {
  struct Row {
    int32_t indices;
    engine::IndexFormat format;
  };
  // The switch keys on the index count: four vertices either way.
  for (const Row& r : {Row{65535, engine::IndexFormat::UInt16}, Row{65536, engine::IndexFormat::UInt32}}) {
    RecordWriter w;
    w.Record("big", {}, 4, r.indices);
    engine::BinaryReader reader(w.bytes);
    std::shared_ptr<engine::Mesh> mesh;
    Tools::GetMeshFromBinaryReader(reader, mesh);
    // 65535 is the last index count that keeps 16 bits, and one more switches to 32.
    EXPECT_EQ(mesh->indexFormat(), r.format) << r.indices;
    EXPECT_EQ(mesh->triangles().size(), static_cast<size_t>(r.indices));
  }
}

TEST(ToolsMeshRecordTest, CutShortAndNegativeCountsFail) {
  RecordWriter w;
  w.Record("m", {}, 4, 6);
  // Cuts one byte off the last uv, so everything before it reads well and the failure comes at the
  // very end.
  std::vector<uint8_t> shortened(w.bytes.begin(), w.bytes.end() - 1);
  engine::BinaryReader cut(shortened);
  std::shared_ptr<engine::Mesh> mesh;
  EXPECT_THROW(Tools::GetMeshFromBinaryReader(cut, mesh), engine::EndOfStreamException);
  EXPECT_TRUE(mesh);  // given back before the failure, as the out argument was

  RecordWriter negative;
  negative.Name("n");
  negative.Put(0.0f), negative.Put(0.0f), negative.Put(0.0f);
  // Stands where the vertex count goes. A negative count is reported as an invalid argument, not
  // as the end of the stream.
  negative.Put(int32_t{-1});
  engine::BinaryReader neg(negative.bytes);
  EXPECT_THROW(Tools::GetMeshFromBinaryReader(neg, mesh), std::invalid_argument);

  // A huge count in a short file fails before allocating for it.
  RecordWriter huge;
  huge.Name("h");
  huge.Put(0.0f), huge.Put(0.0f), huge.Put(0.0f);
  // This many vertices of 12 bytes would take about 25.8 GB, so the count has to be compared with
  // the bytes left before memory is reserved.
  huge.Put(int32_t{0x7FFFFFFF});
  engine::BinaryReader big(huge.bytes);
  EXPECT_THROW(Tools::GetMeshFromBinaryReader(big, mesh), engine::EndOfStreamException);
}

TEST(ToolsMeshRecordTest, IndicesNamingNoVertexAreRejected) {
  RecordWriter w;
  w.Name("bad");
  w.Put(0.0f), w.Put(0.0f), w.Put(0.0f);
  w.Put(int32_t{3});
  // Nine floats make up the three vertices announced above.
  for (int i = 0; i < 9; ++i) w.Put(0.0f);
  w.Put(int32_t{3});
  // With three vertices the valid indices are 0 to 2, so 3 is the first one out of range.
  w.Put(int32_t{0}), w.Put(int32_t{1}), w.Put(int32_t{3});
  // A uv count of 0 completes the record, so the exception comes from the bad index and not from
  // missing data.
  w.Put(int32_t{0});
  engine::BinaryReader reader(w.bytes);
  std::shared_ptr<engine::Mesh> mesh;
  EXPECT_THROW(Tools::GetMeshFromBinaryReader(reader, mesh), std::invalid_argument);
}

}  // namespace

namespace {

// Two component types are needed to show that the search returns only the requested one.
struct Marker : engine::Component {};
struct Other : engine::Component {};

TEST(ToolsComponentsTest, CollectsBelowTheObjectWithSelfAppendedOnce) {
  engine::ScopedLogCapture log;
  engine::Runtime runtime{engine::ManualClock{}};
  auto* root = engine::SceneObject::Create("Root");
  auto* own = root->AddComponent<Marker>();
  auto* child = engine::SceneObject::Create("Child", root);
  auto* inChild = child->AddComponent<Marker>();
  auto* hidden = engine::SceneObject::Create("Hidden", child);
  auto* inHidden = hidden->AddComponent<Marker>();
  // Inactive objects are searched too: the component below this one is still expected in the
  // results.
  hidden->SetActive(false);
  // Carries no Marker itself, yet the search must go on to the object below it.
  auto* plain = engine::SceneObject::Create("Plain", root);
  plain->AddComponent<Other>();
  auto* below = engine::SceneObject::Create("Below", plain)->AddComponent<Marker>();

  // The order is depth first, with an object before its children and the children in the order
  // they were created. The component of the start object is included even without the flag.
  EXPECT_EQ(Tools::GetComponentsInChildren<Marker>(root, false),
            (std::vector<Marker*>{own, inChild, inHidden, below}));
  // The flag appends the start object's own component at the end, although the search has already
  // found it, so it appears twice.
  EXPECT_EQ(Tools::GetComponentsInChildren<Marker>(root, true),
            (std::vector<Marker*>{own, inChild, inHidden, below, own}));
  EXPECT_EQ(Tools::GetComponentsInChildren<Marker>(hidden, true), (std::vector<Marker*>{inHidden, inHidden}));
  // Without a component of its own, the flag adds nothing.
  EXPECT_EQ(Tools::GetComponentsInChildren<Marker>(plain, true), (std::vector<Marker*>{below}));
  // A null start object gives an empty list.
  EXPECT_TRUE(Tools::GetComponentsInChildren<Marker>(nullptr, true).empty());
  // The only Other sits on Plain, a sibling of this object and not below it.
  EXPECT_TRUE(Tools::GetComponentsInChildren<Other>(child, true).empty());
}

}  // namespace

// One shared wait object serves many routines at once.
TEST(ToolsTest, SharedWaitServesSeveralRoutines) {
  // With the manual clock, time passes only through Step, so the test does not depend on real
  // waiting.
  engine::Runtime runtime{engine::ManualClock{}};
  std::vector<int> resumed;
  // The id is a parameter and is copied into the routine's own frame. The list is reached through
  // the lambda object, so the lambda must stay alive until both routines have finished.
  auto waiter = [&](int id) -> engine::Routine {
    // Both routines wait on the same object, so it must not keep the progress of a single waiter.
    co_await Qz::Tools::wait04s;
    resumed.push_back(id);
  };
  runtime.StartRoutine(waiter(1));
  runtime.StartRoutine(waiter(2));
  // 0.2 seconds are too short for the wait of 0.4. The second step completes it, and both routines
  // resume in the order they were started.
  runtime.Step(0.2);
  EXPECT_TRUE(resumed.empty());
  runtime.Step(0.2);
  EXPECT_EQ(resumed, (std::vector<int>{1, 2}));
}
