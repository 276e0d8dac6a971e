/*
 * Writes archives into a temporary folder, then reads and extracts them to check names, contents,
 * refusals and errors. Ordinary archives come from ZipWriter; those with escaping names, a link or
 * an encrypted entry are built with libzip directly, and ZipReader handles both kinds. Extraction
 * sorts entries into written, kept and refused lists, which the tests compare with what is on
 * disk. An archive has to be closed before a reader opens it, since closing is what completes the
 * file.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/services/Zip.h"
#include "support/TempFolder.h"

namespace engine::test {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, so comparing the result with non-empty
// text also catches a missing file.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class ZipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = engine::testing::MakeTempFolder("zip");
    ASSERT_FALSE(dir_.empty());
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  // Writes an archive with raw libzip, so that names and attributes the
  // writer would never produce can be planted.
  void WriteHostileArchive(const fs::path& path) {
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    auto add = [&](const char* name, const char* text) {
      // The final 0 leaves ownership of the text with the caller. libzip does not copy the buffer
      // and reads it in zip_close, so the text must live until then; the string literals passed
      // below do.
      zip_source_t* source = zip_source_buffer(archive, text, std::strlen(text), 0);
      return zip_file_add(archive, name, source, ZIP_FL_ENC_UTF_8);
    };
    add("libpath/libgame.so", "library bytes");
    add("../x", "escaped");
    add("a/../../y", "escaped too");
    add("/etc/z", "absolute");
    zip_int64_t link = add("link", "/etc/passwd");
    // The upper 16 bits of the Unix attributes hold the file mode, hence the shift. S_IFLNK turns
    // the entry into a symbolic link whose target is the entry's content, here /etc/passwd.
    zip_file_set_external_attributes(archive, link, 0, ZIP_OPSYS_UNIX, (S_IFLNK | 0777) << 16);
    add("ok.txt", "fine");
    // libzip writes the archive at this point, so a failure to store an added entry shows up here.
    ASSERT_EQ(zip_close(archive), 0);
  }

  fs::path dir_;
};

TEST_F(ZipTest, RoundTripKeepsNamesBytesAndFolders) {
  std::string big(100000, '\0');
  // The bytes repeat every 251 positions, so index 251 holds 0 again. That repetition lets the
  // compressed size fall below the original, as checked further down.
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i % 251);
  std::ofstream(dir_ / "source.bin", std::ios::binary) << big;
  {
    ZipWriter writer((dir_ / "out.zip").string());
    writer.AddFile("libpath/arm64-v8a_libgame.so", (dir_ / "source.bin").string(), 9);
    writer.AddBytes("Tarvex.bytes", std::string_view("code"), 0);
    writer.AddBytes("中文/说明.txt", std::string_view("文本"));
    writer.AddDirectory("empty/");
    writer.Close();
  }

  ZipReader reader = ZipReader::Open((dir_ / "out.zip").string());
  auto entries = reader.Entries();
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].name, "libpath/arm64-v8a_libgame.so");
  EXPECT_EQ(entries[0].size, big.size());
  EXPECT_LT(entries[0].compressedSize, big.size());
  EXPECT_TRUE(entries[3].isDirectory);
  ASSERT_TRUE(reader.Find("Tarvex.bytes"));
  auto code = reader.Read(*reader.Find("Tarvex.bytes"));
  EXPECT_EQ(std::string(code.begin(), code.end()), "code");

  auto result = reader.ExtractTo((dir_ / "unpacked").string());
  EXPECT_TRUE(result.refused.empty());
  // Four entries give three written files: the folder entry is created on disk but not counted
  // here.
  EXPECT_EQ(result.written.size(), 3u);
  EXPECT_EQ(ReadAll(dir_ / "unpacked" / "libpath" / "arm64-v8a_libgame.so"), big);
  EXPECT_EQ(ReadAll(dir_ / "unpacked" / "中文" / "说明.txt"), "文本");
  EXPECT_TRUE(fs::is_directory(dir_ / "unpacked" / "empty"));

  // From memory, without overwriting: existing files stay.
  std::ofstream(dir_ / "unpacked" / "Tarvex.bytes", std::ios::trunc) << "local";
  std::string archive = ReadAll(dir_ / "out.zip");
  ZipReader in_memory = ZipReader::OpenBytes(std::vector<uint8_t>(archive.begin(), archive.end()));
  // With overwriting off, the three files from the first extraction count as kept, and the edited
  // one must still read "local".
  auto again = in_memory.ExtractTo((dir_ / "unpacked").string(), false);
  EXPECT_EQ(again.kept.size(), 3u);
  EXPECT_EQ(ReadAll(dir_ / "unpacked" / "Tarvex.bytes"), "local");
}

TEST_F(ZipTest, ExtractionRefusesEscapingNamesAndLinks) {
  WriteHostileArchive(dir_ / "hostile.zip");
  ScopedLogCapture log;
  // The target sits two levels down, so an escaping "../x" would land in dir_/deep, where the test
  // can look for it and TearDown removes it.
  fs::path target = dir_ / "deep" / "target";
  auto result = ZipReader::Open((dir_ / "hostile.zip").string()).ExtractTo(target.string());

  // Refused names are listed in archive order. One bad entry does not stop the run: "ok.txt" comes
  // after the refused ones and is still written.
  EXPECT_EQ(result.refused, (std::vector<std::string>{"../x", "a/../../y", "/etc/z", "link"}));
  EXPECT_EQ(result.written.size(), 2u) << "the safe entries are still extracted";
  EXPECT_EQ(ReadAll(target / "libpath" / "libgame.so"), "library bytes");
  EXPECT_EQ(ReadAll(target / "ok.txt"), "fine");
  EXPECT_FALSE(fs::exists(dir_ / "deep" / "x"));
  EXPECT_FALSE(fs::exists(dir_ / "y"));
  EXPECT_FALSE(fs::exists(target / "link"));
  // exists follows a link and is false when its target is missing, so the link itself is tested
  // separately.
  EXPECT_FALSE(fs::is_symlink(target / "link"));
  EXPECT_EQ(log->Count("refused"), 4u);
}

TEST_F(ZipTest, EntryNameSafety) {
  struct Case {
    const char* name;
    bool safe;
  };
  // Two dots count only as a whole path component, so "a..b/c" passes while "a/.." fails, even
  // though it would resolve to the root folder itself. Backslashes separate components too, which
  // is why "a\..\b" fails, and a drive prefix is refused like a leading slash.
  for (auto c : std::vector<Case>{{"a.txt", true},
                                  {"a/b/c.txt", true},
                                  {"a..b/c", true},
                                  {"./a", true},
                                  {"..", false},
                                  {"../a", false},
                                  {"a/..", false},
                                  {"a\\..\\b", false},
                                  {"/a", false},
                                  {"\\a", false},
                                  {"C:a", false},
                                  {"", false}}) {
    EXPECT_EQ(ZipReader::IsSafeEntryName(c.name), c.safe) << c.name;
  }
}

TEST_F(ZipTest, BrokenArchivesAndWrongPasswordsThrow) {
  std::ofstream(dir_ / "junk.zip") << "not a zip";
  EXPECT_THROW(ZipReader::Open((dir_ / "junk.zip").string()), ZipError);
  EXPECT_THROW(ZipReader::Open((dir_ / "missing.zip").string()), ZipError);
  EXPECT_THROW(ZipReader::OpenBytes({1, 2, 3}), ZipError);

  int error = 0;
  zip_t* archive = zip_open((dir_ / "locked.zip").c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  ASSERT_NE(archive, nullptr);
  static const char kText[] = "secret text";
  // sizeof counts the terminating null, so 12 - 1 = 11 bytes are stored.
  zip_int64_t index = zip_file_add(archive, "s.txt", zip_source_buffer(archive, kText, sizeof kText - 1, 0), 0);
  ASSERT_EQ(zip_file_set_encryption(archive, index, ZIP_EM_AES_256, "pw"), 0);
  ASSERT_EQ(zip_close(archive), 0);

  auto opened = ZipReader::Open((dir_ / "locked.zip").string(), "pw").Read(0);
  EXPECT_EQ(std::string(opened.begin(), opened.end()), "secret text");
  // The expectation covers the whole chain, so it holds whether Open or Read throws.
  EXPECT_THROW(ZipReader::Open((dir_ / "locked.zip").string(), "wrong").Read(0), ZipError);
  EXPECT_THROW(ZipReader::Open((dir_ / "locked.zip").string(), "wrong").ExtractTo((dir_ / "out").string()), ZipError);
  // The failed extraction must not leave a file under the entry's name, which a later run without
  // overwriting could take for a finished one.
  EXPECT_FALSE(fs::exists(dir_ / "out" / "s.txt")) << "no half-written file";
}

}  // namespace
}  // namespace engine::test
