/*
 * Checks that what BundleWriter writes is what BundleImage::Parse reads, and that damaged input is
 * refused with a message naming the cause. The round-trip, padding and truncation tests start from
 * ThreeEntries, which uses the real writer. The corruption tests start from Raw, which lays out
 * the same container by hand. Raw::Build appends the body first and fills most of the header last,
 * because the total length and the CRC depend on the finished body.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "AssetTestSupport.h"
#include "engine/assets/BundleFormat.h"

namespace engine {
namespace {

using test::Bytes;

// The entries cover an ordinary payload, an empty one and one with a NUL inside. Failures are
// reported with EXPECT because gtest's ASSERT macros return void and cannot be used in a function
// that returns a value.
std::vector<uint8_t> ThreeEntries() {
  BundleWriter writer("commonui");
  std::string error;
  EXPECT_TRUE(writer.Add(AssetKind::SceneObjectTemplate, "MessageBox", std::string_view(R"({"name":"MessageBox"})"), &error));
  EXPECT_TRUE(writer.Add(AssetKind::TextAsset, "empty", std::string_view(""), &error));
  // The explicit length 4 keeps the bytes from the NUL on; a view made from the literal alone
  // would end after 2 bytes.
  EXPECT_TRUE(writer.Add(AssetKind::TextAsset, "Master Bank.strings", std::string_view("\x01\x02\x00\x03", 4), &error));
  auto bytes = writer.Finish(&error);
  EXPECT_FALSE(bytes.empty()) << error;
  return bytes;
}

TEST(BundleFormatTest, RoundTripKeepsNamesTypesAndBytesInOrder) {
  auto bytes = ThreeEntries();
  std::string error;
  auto image = BundleImage::Parse(std::span<const uint8_t>(bytes), &error);
  ASSERT_TRUE(image) << error;
  EXPECT_EQ(image->bundleName(), "commonui");
  ASSERT_EQ(image->entries().size(), 3u);
  EXPECT_EQ(image->entries()[0].type, AssetKind::SceneObjectTemplate);
  EXPECT_EQ(image->entries()[0].name, "MessageBox");
  EXPECT_EQ(image->entries()[1].size, 0u);
  auto bank = image->Bytes(image->entries()[2]);
  EXPECT_EQ(std::vector<uint8_t>(bank.begin(), bank.end()), (std::vector<uint8_t>{1, 2, 0, 3}));
  // The CRC covers what follows the header. Nothing is appended here, so the rest of the vector is
  // exactly the container's body.
  EXPECT_EQ(image->crc(), BundleFormat::Crc32(std::span<const uint8_t>(bytes).subspan(BundleFormat::kHeaderSize)));
}

TEST(BundleFormatTest, BytesAfterTheContainerAreIgnored) {
  const auto original = ThreeEntries();
  for (size_t pad : {size_t{1}, size_t{16}, size_t{4096}}) {
    // The second fill value shows that trailing bytes need not be zero to be ignored.
    for (uint8_t fill : {uint8_t{0}, uint8_t{0xAB}}) {
      auto bytes = original;
      bytes.insert(bytes.end(), pad, fill);
      std::string error;
      auto image = BundleImage::Parse(std::move(bytes), &error);
      ASSERT_TRUE(image) << "pad " << pad << ": " << error;
      EXPECT_EQ(image->containerBytes().size(), original.size());
      EXPECT_EQ(image->entries().size(), 3u);
    }
  }
}

TEST(BundleFormatTest, EveryTruncationIsRejectedWithAReason) {
  const auto bytes = ThreeEntries();
  // Stops one short of the full size, so each length is a proper prefix, from no bytes at all
  // through cuts inside the header, the index and the data.
  for (size_t length = 0; length < bytes.size(); ++length) {
    std::string error;
    auto image = BundleImage::Parse(std::span<const uint8_t>(bytes.data(), length), &error);
    EXPECT_FALSE(image) << "length " << length;
    EXPECT_FALSE(error.empty()) << "length " << length;
  }
}

// A container assembled field by field, so that each case can break exactly
// one thing while the CRC still matches (unless the case is about the CRC).
struct Raw {
  struct Entry {
    uint8_t type = 1;
    uint8_t reserved = 0;
    std::string name = "a";
    uint64_t offset = 0;  // 0: placed after the previous entry
    uint64_t size = 4;
  };
  char magic[8] = {'M', 'V', 'B', 'U', 'N', 'D', 'L', 'E'};
  uint32_t version = 1;
  std::string bundle = "json";
  // 'a' and 'b' take 4 bytes each and so fill data_bytes exactly; a case that moves or resizes
  // them has to keep that sum in mind.
  std::vector<Entry> entries{Entry{}, Entry{1, 0, "b", 0, 4}};
  // While unset, Build writes the true value for these three header fields. A set value is written
  // as given, and nothing else is adjusted to it.
  std::optional<uint32_t> count;
  std::optional<uint64_t> total;
  std::optional<uint32_t> data_start;
  // Changes only the data start claimed in the header, while offset_shift moves the computed entry
  // offsets. Neither moves the data itself.
  int64_t data_start_delta = 0;
  uint64_t offset_shift = 0;
  bool break_crc = false;
  size_t data_bytes = 8;

  // With the defaults the index starts at 32 + 2 + 4 = 38 and takes 2 * 21 bytes. The data then
  // starts at 80, 'a' lies at 80, 'b' at 84, and the total is 88.
  std::vector<uint8_t> Build() const {
    std::vector<uint8_t> out(32, 0);
    std::memcpy(out.data(), magic, 8);
    // Overwrites n bytes already reserved for the header, lowest byte first; put below appends in
    // the same byte order.
    auto set = [&](size_t at, uint64_t v, int n) {
      for (int i = 0; i < n; ++i) out[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    auto put = [&](uint64_t v, int n) {
      for (int i = 0; i < n; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    set(8, version, 4);
    set(12, count.value_or(static_cast<uint32_t>(entries.size())), 4);
    put(bundle.size(), 2);
    out.insert(out.end(), bundle.begin(), bundle.end());
    uint64_t start = out.size();
    // An index entry is 1 + 1 + 2 + 8 + 8 = 20 bytes plus its name. Offsets count from the start
    // of the container, so the end of the index must be known before the first entry is written.
    for (const auto& e : entries) start += 20 + e.name.size();
    uint64_t next = start + offset_shift;
    for (const auto& e : entries) {
      put(e.type, 1);
      put(e.reserved, 1);
      put(e.name.size(), 2);
      put(e.offset ? e.offset : next, 8);
      put(e.size, 8);
      out.insert(out.end(), e.name.begin(), e.name.end());
      next += e.size;
    }
    out.insert(out.end(), data_bytes, 'x');
    set(16, total.value_or(out.size()), 8);
    set(24, data_start.value_or(static_cast<uint32_t>(start + data_start_delta)), 4);
    // Must follow the last append. It skips the 32 header bytes, so a wrong header field leaves
    // the CRC valid.
    uint32_t crc = BundleFormat::Crc32(std::span<const uint8_t>(out).subspan(32));
    set(28, break_crc ? crc ^ 1 : crc, 4);
    return out;
  }
};

TEST(BundleFormatTest, CorruptContainersAreRejectedWithAClearReason) {
  struct Case {
    const char* what;
    std::function<void(Raw&)> change;
    const char* reason;
  };
  // Each reason is searched for as a part of the message. In the size overflow case, 84 plus the
  // largest 64-bit value wraps round to 83, so a bound check by plain addition would accept it.
  const std::vector<Case> cases = {
      {"bad magic", [](Raw& r) { r.magic[0] = 'X'; }, "bad magic"},
      {"newer version", [](Raw& r) { r.version = 2; }, "unsupported format version 2"},
      {"total below the header", [](Raw& r) { r.total = 20; }, "total length 20 is out of range"},
      {"total beyond the bytes", [](Raw& r) { r.total = 4000; }, "truncated: the header claims 4000 bytes"},
      {"crc", [](Raw& r) { r.break_crc = true; }, "CRC mismatch"},
      {"data start past the end", [](Raw& r) { r.data_start = 5000; }, "data start 5000 lies outside"},
      {"count cannot fit", [](Raw& r) { r.count = 1000000; }, "1000000 entries cannot fit"},
      {"index shorter than claimed",
       [](Raw& r) {
         // The index still ends at 80 but the header claims 84. Entries move to 84 and 88, and 12
         // data bytes make the total 92, so the gap is the only fault.
         r.data_start_delta = 4;
         r.offset_shift = 4;
         r.data_bytes = 12;
       },
       "corrupt index: it ends at"},
      {"index longer than data start", [](Raw& r) { r.data_start_delta = -4; }, "runs past the index"},
      {"unknown type", [](Raw& r) { r.entries[0].type = 3; }, "unknown type 3"},
      {"reserved byte", [](Raw& r) { r.entries[0].reserved = 7; }, "reserved byte is not 0"},
      {"empty name", [](Raw& r) { r.entries[0].name = ""; }, "name is empty"},
      {"NUL in name", [](Raw& r) { r.entries[0].name = std::string("a\0b", 3); }, "NUL"},
      {"empty bundle name", [](Raw& r) { r.bundle = ""; }, "the bundle name is empty"},
      {"entry past the end", [](Raw& r) { r.entries[1].size = 400; }, "'b' lies outside the data area"},
      {"entry size overflow", [](Raw& r) { r.entries[1].size = ~uint64_t{0}; }, "lies outside the data area"},
      {"entry inside the index", [](Raw& r) { r.entries[0].offset = 10; }, "'a' lies outside the data area"},
      {"same name, case apart", [](Raw& r) { r.entries[1].name = "A"; }, "repeats the name of another TextAsset"},
  };
  {
    // The unchanged Raw has to parse; otherwise the rejections below would prove nothing about the
    // single change each case makes.
    std::string error;
    auto good = Raw{}.Build();
    ASSERT_TRUE(BundleImage::Parse(std::span<const uint8_t>(good), &error)) << error;
  }
  for (const auto& c : cases) {
    Raw raw;
    c.change(raw);
    auto bytes = raw.Build();
    std::string error;
    EXPECT_FALSE(BundleImage::Parse(std::span<const uint8_t>(bytes), &error)) << c.what;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
  }
  // Overlap: b starts inside a.
  Raw raw;
  // Gives 88 - 8 = 80. 'a' then covers 80 to 84 and 'b' 82 to 86, both inside the data area, so
  // only the overlap is wrong.
  auto start = raw.Build().size() - raw.data_bytes;
  raw.entries[0].offset = start;
  raw.entries[1].offset = start + 2;
  auto bytes = raw.Build();
  std::string error;
  EXPECT_FALSE(BundleImage::Parse(std::span<const uint8_t>(bytes), &error));
  EXPECT_NE(error.find("'a' and 'b' overlap"), std::string::npos) << error;
}

TEST(BundleFormatTest, SameNameOfAnotherTypeIsAllowed) {
  Raw raw;
  raw.entries[1].name = "A";
  // With equal types this pair is refused as a repeat, as the case list above shows; names need to
  // differ only within one type.
  raw.entries[1].type = 7;
  auto bytes = raw.Build();
  std::string error;
  EXPECT_TRUE(BundleImage::Parse(std::span<const uint8_t>(bytes), &error)) << error;
}

TEST(BundleFormatTest, WriterRefusesNamesTheReaderWouldRefuse) {
  struct Case {
    AssetKind type;
    std::string name;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {AssetKind::TextAsset, "", "empty"},
      {AssetKind::TextAsset, std::string(1025, 'n'), "longer than 1024"},
      {AssetKind::TextAsset, std::string("a\0", 2), "NUL"},
      {AssetKind::TextAsset, "PET_MAIN", "repeats the name"},
      {AssetKind::Sprite, "icon", "cannot be stored"},
      {AssetKind::Any, "icon", "cannot be stored"},
  };
  for (const auto& c : cases) {
    BundleWriter writer("json");
    std::string error;
    // The accepted entry gives the "PET_MAIN" case something to collide with, as names are
    // compared without regard to case.
    ASSERT_TRUE(writer.Add(AssetKind::TextAsset, "pet_main", std::string_view("[]"), &error));
    EXPECT_FALSE(writer.Add(c.type, c.name, std::string_view("x"), &error)) << c.name;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
  BundleWriter writer("json");
  std::string error;
  // 1024 is the longest name accepted; the case with 1025 above is the first one refused.
  EXPECT_TRUE(writer.Add(AssetKind::TextAsset, std::string(1024, 'n'), std::string_view("x"), &error));
  EXPECT_TRUE(BundleWriter("").Finish(&error).empty());
  EXPECT_NE(error.find("bundle name is empty"), std::string::npos);
}

}  // namespace
}  // namespace engine
