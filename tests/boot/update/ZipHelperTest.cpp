// ZipHelper and the MD5 helper on real archives and files.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "boot/update/FileTool.h"
#include "boot/update/ZipHelper.h"
#include "engine/services/MD5.h"
#include "engine/services/Zip.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// A missing file reads as an empty string, so comparing with a non-empty text also checks that the
// file exists.
std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void Write(const fs::path& file, const std::string& bytes) {
  fs::create_directories(file.parent_path());
  // The stream is a temporary that closes at the end of the statement, so the bytes are on disk
  // before the next line reads them.
  std::ofstream(file, std::ios::binary) << bytes;
}

class ZipHelperTest : public ::testing::Test {
 protected:
  // Each test gets a folder of its own, removed with everything in it, so archives and unpacked
  // trees do not meet between tests.
  void SetUp() override { root_ = engine::testing::MakeTempFolder("ziphelper"); }
  void TearDown() override { fs::remove_all(root_); }
  fs::path root_;
};

TEST_F(ZipHelperTest, UnZipWritesSafeEntriesAndRefusesClimbingOnes) {
  const fs::path archive = root_ / "update.zip";
  {
    engine::ZipWriter writer(archive.string());
    writer.AddBytes("a.txt", std::string_view("alpha"));
    writer.AddDirectory("empty/");
    writer.AddBytes("dir/b.txt", std::string_view("beta"));
    // Three names point outside the target: one climbs at once, one climbs after entering a
    // folder, and one is absolute. The target lies two folders deep, so "../climb.txt" would still
    // land inside the temporary root.
    writer.AddBytes("../climb.txt", std::string_view("out"));
    writer.AddBytes("dir/../../climb2.txt", std::string_view("out"));
    writer.AddBytes("/abs.txt", std::string_view("out"));
    writer.Close();
  }
  const fs::path target = root_ / "out" / "inner";
  fs::create_directories(target);
  // An older a.txt is there before unpacking, so the overwrite flag has something to keep or
  // replace.
  Write(target / "a.txt", "old");

  // The call has to return normally: refused entries are skipped and do not make the whole archive
  // fail.
  ZipHelper::UnZip(archive.string(), target.string(), "", false);
  EXPECT_EQ(Read(target / "a.txt"), "old") << "kept without overwrite";
  EXPECT_EQ(Read(target / "dir/b.txt"), "beta");
  EXPECT_TRUE(fs::is_directory(target / "empty"));
  EXPECT_FALSE(fs::exists(root_ / "out" / "climb.txt"));
  EXPECT_FALSE(fs::exists(root_ / "climb2.txt"));
  EXPECT_FALSE(fs::exists("/abs.txt"));

  // The target now ends in a slash, which must lead to the same paths as without one.
  ZipHelper::UnZip(archive.string(), target.string() + "/", "", true);
  EXPECT_EQ(Read(target / "a.txt"), "alpha") << "replaced with overwrite";

  // This folder does not exist yet, so unpacking has to create it as well as the folders inside
  // it.
  const fs::path fromBytes = root_ / "bytes";
  std::string raw = Read(archive);
  ZipHelper::UnZipBytes(std::vector<uint8_t>(raw.begin(), raw.end()), fromBytes.string(), "", true);
  EXPECT_EQ(Read(fromBytes / "dir/b.txt"), "beta");
  EXPECT_THROW(ZipHelper::UnZip((root_ / "missing.zip").string(), target.string(), "", true), std::exception);
}

TEST_F(ZipHelperTest, ZipsFilesAndFolderTreesThatUnzipToTheSameBytes) {
  Write(root_ / "src/one.txt", "one");
  Write(root_ / "src/sub/two.txt", "two");
  Write(root_ / "src/sub/deeper/three.txt", "three");

  ZipHelper::ZipFileDirectory((root_ / "src").string(), (root_ / "tree.zip").string());
  auto reader = engine::ZipReader::Open((root_ / "tree.zip").string());
  // Names are relative to the zipped folder and do not start with "src/", so the tree can be
  // unpacked under any other folder.
  EXPECT_TRUE(reader.Find("one.txt"));
  EXPECT_TRUE(reader.Find("sub/two.txt"));
  EXPECT_TRUE(reader.Find("sub/deeper/three.txt"));
  ZipHelper::UnZip((root_ / "tree.zip").string(), (root_ / "back").string(), "", true);
  EXPECT_EQ(Read(root_ / "back/sub/deeper/three.txt"), "three");

  ZipHelper::ZipFile((root_ / "src/one.txt").string(), (root_ / "one.zip").string());
  auto single = engine::ZipReader::Open((root_ / "one.zip").string());
  ASSERT_EQ(single.entryCount(), 1u);
  EXPECT_EQ(single.Entry(0).name, "one.txt") << "named after the file";
  // This form takes the entry's name from the caller, so the path inside the archive need not
  // match the one on disk.
  ZipHelper::ZipFile((root_ / "src/sub/two.txt").string(), "inside/2.txt", (root_ / "two.zip").string(), 9);
  auto named = engine::ZipReader::Open((root_ / "two.zip").string());
  // Asserted first, because the result is dereferenced on the next line.
  ASSERT_TRUE(named.Find("inside/2.txt"));
  auto bytes = named.Read(*named.Find("inside/2.txt"));
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "two");

  try {
    ZipHelper::ZipFile((root_ / "nothing.txt").string(), (root_ / "n.zip").string());
    FAIL() << "a missing source must fail";
  } catch (const std::exception& e) {
    // The message is compared in full, path included, so callers can tell which file was not
    // there.
    EXPECT_EQ(std::string(e.what()), "file not exist: " + (root_ / "nothing.txt").string());
  }
}

TEST_F(ZipHelperTest, Md5OfFilesPrefixesAndRangesWithOneFailureMessage) {
  Write(root_ / "empty.bin", "");
  // Seven bytes of text and 16 zero bytes make 23. Hashing a prefix of 7 must give the same value
  // as the bare text, which shows that the padding is left out.
  Write(root_ / "padded.bin", std::string("payload") + std::string(16, '\0'));
  EXPECT_EQ(Shared::FileTool::GetMD5HashFromFile((root_ / "empty.bin").string()), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(Shared::FileTool::GetMD5HashFromFilePrefix((root_ / "padded.bin").string(), 7),
            engine::MD5::Hex("payload"));
  const std::string text = "xxpayloadyy";
  std::vector<uint8_t> buffer(text.begin(), text.end());
  // Offset 2 and length 7 take bytes 2 to 8 of the 11, which skips the "xx" before and the "yy"
  // after.
  EXPECT_EQ(Shared::FileTool::GetMD5HashFromFile(buffer, 2, 7), engine::MD5::Hex("payload"));

  // Returns the text of the exception. A call that does not throw yields a placeholder, which
  // cannot match the prefix and so fails the check.
  auto failure = [](auto call) {
    try {
      call();
    } catch (const std::exception& e) {
      return std::string(e.what());
    }
    return std::string("<no failure>");
  };
  const std::string prefix = "GetMD5HashFromFile() fail,error:";
  EXPECT_EQ(failure([&] { Shared::FileTool::GetMD5HashFromFile((root_ / "missing").string()); }).rfind(prefix, 0), 0u);
  // An empty file cannot supply even one byte, so a prefix longer than the file is an error and
  // not a hash of what is there.
  EXPECT_EQ(failure([&] { Shared::FileTool::GetMD5HashFromFilePrefix((root_ / "empty.bin").string(), 1); })
                .rfind(prefix, 0),
            0u);
  // A range from 8 with length 7 would end at 15, past the 11 bytes of the buffer, and has to be
  // refused before reading.
  EXPECT_EQ(failure([&] { Shared::FileTool::GetMD5HashFromFile(buffer, 8, 7); }).rfind(prefix, 0), 0u);
}

}  // namespace
