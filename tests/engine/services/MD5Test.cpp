/*
 * Compares MD5 digests of strings, whole files, file prefixes, byte ranges and piecewise updates
 * with each other and with fixed hex values. The fixture gives the file cases a temporary folder,
 * where Write stores exact bytes and returns the path the digest calls then open. Bad ranges and
 * unreadable files must throw instead of yielding a digest.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/services/MD5.h"
#include "support/TempFolder.h"

namespace engine::test {
namespace {

class MD5Test : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = engine::testing::MakeTempFolder("md5");
    ASSERT_FALSE(dir_.empty());
  }
  void TearDown() override {
    std::error_code ec;
    // The error_code overload reports a failed removal through ec instead of throwing out of
    // TearDown.
    std::filesystem::remove_all(dir_, ec);
  }
  std::string Write(const std::string& name, const std::string& bytes) {
    auto path = dir_ / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }
  std::filesystem::path dir_;
};

TEST_F(MD5Test, DigestsOfTextMatchRfc1321) {
  struct Case {
    std::string text;
    const char* hex;
  };
  for (const auto& c : std::vector<Case>{{"", "d41d8cd98f00b204e9800998ecf8427e"},
                                         {"abc", "900150983cd24fb0d6963f7d28e17f72"},
                                         {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
                                         {"中文", "a7bac2239fcdcb3a067903d8077c4a07"}}) {
    EXPECT_EQ(MD5::Hex(c.text), c.hex) << c.text;
  }
}

TEST_F(MD5Test, RangeAndPrefixDigestOnlyTheirBytes) {
  std::string body(1000, '\0');
  // The cast keeps the low eight bits, so index 9 gives 279 - 256 = 23, and the pattern repeats
  // after 256 bytes.
  for (size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>(i * 31);
  std::string padded = body + std::string(16, '\0');  // a mapped bundle with 16 extra bytes
  std::string path = Write("bundle", padded);

  const std::string expected = MD5::Hex(body);
  EXPECT_EQ(MD5::HexOfFilePrefix(path, 1000), expected);
  EXPECT_NE(MD5::HexOfFile(path), expected);
  EXPECT_EQ(MD5::HexOfFile(path), MD5::Hex(padded));

  std::vector<uint8_t> buffer(padded.begin(), padded.end());
  buffer.insert(buffer.begin(), 7, 0xff);
  EXPECT_EQ(MD5::HexOfRange(buffer, 7, 1000), expected);
  // The buffer holds 7 + 1016 = 1023 bytes, so 1023 bytes from offset 7 would end at 1030.
  EXPECT_THROW(MD5::HexOfRange(buffer, 7, buffer.size()), std::out_of_range);

  MD5 incremental;
  // MD5 works in 64-byte blocks; 333 leaves 13 bytes over, which must carry into the second
  // update.
  incremental.Update(std::string_view(body).substr(0, 333));
  incremental.Update(std::string_view(body).substr(333));
  EXPECT_EQ(incremental.FinalHex(), expected);
}

TEST_F(MD5Test, FileFailuresThrowWithTheirCause) {
  EXPECT_EQ(MD5::HexOfFile(Write("empty", "")), "d41d8cd98f00b204e9800998ecf8427e");
  try {
    MD5::HexOfFile((dir_ / "missing").string());
    FAIL() << "no error for a missing file";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("missing"), std::string::npos) << e.what();
  }
  // Three bytes cannot fill a prefix of four, which must throw rather than digest what is there.
  EXPECT_THROW(MD5::HexOfFilePrefix(Write("short", "abc"), 4), std::runtime_error);
  EXPECT_THROW(MD5::HexOfFile(dir_.string()), std::runtime_error) << "a folder is not a file";
}

}  // namespace
}  // namespace engine::test
