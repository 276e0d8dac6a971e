/*
 * Runs the file, folder and path helpers against real files below the fixture's test folder, and
 * the purely textual ones on tables of cases. The file tests write their own input first and read
 * it back through the same helpers, so reading and writing are checked together. Failures are
 * checked by exception type, since callers can tell a missing file from a missing folder and from
 * other errors. Path and pattern tests touch no files.
 */
#include "engine/platform/File.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/platform/Path.h"
#include "engine/platform/PlatformFixture.h"

namespace engine {
namespace {

using FileTest = test::PlatformTest;

TEST_F(FileTest, TextAndBytesRoundTrip) {
  const std::string f = At("a.txt");
  File::WriteAllText(f, "\xEF\xBB\xBF第一行\r\nsecond\rthird\n");
  EXPECT_EQ(File::ReadAllText(f), "第一行\r\nsecond\rthird\n");  // the byte-order mark is dropped
  // All three line endings split lines, and the newline at the very end does not add an empty
  // fourth line.
  EXPECT_EQ(File::ReadAllLines(f), (std::vector<std::string>{"第一行", "second", "third"}));
  File::AppendAllText(f, "fourth");
  EXPECT_EQ(File::ReadAllLines(f).back(), "fourth");
  // The mark that reading drops is still in the file: 3 bytes for it, 9 for three Chinese
  // characters, 2 for \r\n, 7 for "second\r", 6 for "third\n" and 6 for "fourth", 33 in all.
  EXPECT_EQ(File::Length(f), 3 + 9 + 2 + 7 + 6 + 6);

  // Zero, 0xFF and newline bytes would show up any text handling, such as stopping at a zero or
  // converting line ends.
  const std::vector<uint8_t> bytes = {0, 1, 0xFF, '\n', 0};
  const std::string b = At("b.bin");
  File::WriteAllBytes(b, bytes);
  File::AppendAllBytes(b, bytes);
  auto back = File::ReadAllBytes(b);
  ASSERT_EQ(back.size(), 10u);
  EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), back.begin() + 5));
  // Writing nothing still truncates the existing ten bytes.
  File::WriteAllBytes(b, {});
  EXPECT_EQ(File::Length(b), 0);
  EXPECT_TRUE(File::ReadAllBytes(b).empty());

  // Appending creates a missing file.
  File::AppendAllText(At("new.log"), "x");
  EXPECT_EQ(File::ReadAllText(At("new.log")), "x");
}

TEST_F(FileTest, FailuresThrowTheirIOExceptionKind) {
  File::WriteAllText(At("exists.txt"), "x");
  // The subfolder makes "full" non-empty, which the plain delete below has to refuse.
  Directory::CreateDirectory(At("full/sub"));
  enum Kind { FileNotFound, DirectoryNotFound, OtherIO };
  struct Case {
    const char* what;
    std::function<void()> call;
    Kind kind;
  };
  const Case cases[] = {
      {"read missing file", [&] { File::ReadAllText(At("missing.txt")); }, FileNotFound},
      {"length of missing file", [&] { File::Length(At("missing.txt")); }, FileNotFound},
      {"copy missing file", [&] { File::Copy(At("missing.txt"), At("c.txt")); }, FileNotFound},
      {"read in missing folder", [&] { File::ReadAllBytes(At("nodir/x")); }, DirectoryNotFound},
      {"write in missing folder", [&] { File::WriteAllText(At("nodir/x"), "x"); }, DirectoryNotFound},
      {"list missing folder", [&] { Directory::GetFiles(At("nodir")); }, DirectoryNotFound},
      {"delete missing folder", [&] { Directory::Delete(At("nodir")); }, DirectoryNotFound},
      {"read a folder", [&] { File::ReadAllText(At("full")); }, OtherIO},
      {"copy over without overwrite", [&] { File::Copy(At("exists.txt"), At("exists.txt")); }, OtherIO},
      {"move over without overwrite",
       [&] {
         // The source is created inside the case, so the existing target is the only reason left
         // for the move to fail.
         File::WriteAllText(At("other.txt"), "o");
         File::Move(At("other.txt"), At("exists.txt"));
       },
       OtherIO},
      {"delete a folder that is not empty", [&] { Directory::Delete(At("full")); }, OtherIO},
      {"folder where a file is", [&] { Directory::CreateDirectory(At("exists.txt/sub")); }, OtherIO},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Handlers are tried in order, so the general IOException stands last and OtherIO means
    // neither of the two specific kinds. A call that throws nothing is recorded as a failure and
    // the loop goes on to the next case.
    try {
      c.call();
      ADD_FAILURE() << "no exception";
    } catch (const FileNotFoundException& e) {
      EXPECT_EQ(c.kind, FileNotFound) << e.what();
    } catch (const DirectoryNotFoundException& e) {
      EXPECT_EQ(c.kind, DirectoryNotFound) << e.what();
    } catch (const IOException& e) {
      EXPECT_EQ(c.kind, OtherIO) << e.what();
      // The message has to name the path concerned, recognised here by the test folder in it.
      EXPECT_NE(std::string(e.what()).find(root_.string()), std::string::npos) << e.what();
    }
  }
  // Deleting a missing file is no error, unlike deleting a missing folder in the table above.
  EXPECT_NO_THROW(File::Delete(At("missing.txt")));
  // The refused copy, move and folder creation must have left the file as it was.
  EXPECT_EQ(File::ReadAllText(At("exists.txt")), "x");
}

TEST_F(FileTest, CopyAndMoveWithOverwrite) {
  File::WriteAllText(At("src.txt"), "new");
  File::WriteAllText(At("dst.txt"), "old");
  File::Copy(At("src.txt"), At("dst.txt"), /*overwrite=*/true);
  EXPECT_EQ(File::ReadAllText(At("dst.txt")), "new");
  EXPECT_TRUE(File::Exists(At("src.txt")));

  // Put back to "old", since the copy already left "new" there and the check after the move would
  // prove nothing.
  File::WriteAllText(At("dst.txt"), "old");
  File::Move(At("src.txt"), At("dst.txt"), /*overwrite=*/true);
  EXPECT_EQ(File::ReadAllText(At("dst.txt")), "new");
  EXPECT_FALSE(File::Exists(At("src.txt")));

  Directory::CreateDirectory(At("from/inner"));
  File::WriteAllText(At("from/inner/f"), "f");
  Directory::Move(At("from"), At("to"));
  EXPECT_FALSE(Directory::Exists(At("from")));
  EXPECT_EQ(File::ReadAllText(At("to/inner/f")), "f");
  // A folder cannot be moved onto an existing file.
  EXPECT_THROW(Directory::Move(At("to"), At("dst.txt")), IOException);
}

TEST_F(FileTest, EnumerationIsSortedAndFiltered) {
  for (const char* f : {"b.ab", "a.ab", "c.txt", "sub/z.ab", "sub/deep/y.ab", "sub/deep/x.manifest", "Sub2/q.ab"}) {
    // Creates missing parents, as for sub/deep, and accepts folders that already exist, as for the
    // files directly in the test folder.
    Directory::CreateDirectory(Path::GetDirectoryName(At(f)));
    File::WriteAllText(At(f), f);
  }
  const std::string r = root_.generic_string();
  EXPECT_EQ(Directory::GetFiles(r, "*.ab"), (std::vector<std::string>{r + "/a.ab", r + "/b.ab"}));
  // The trailing slash is not doubled in the results. Whole paths are ordered by character code,
  // so "Sub2" precedes "a.ab", which precedes "sub", and sub/deep/y.ab comes before sub/z.ab.
  EXPECT_EQ(Directory::GetFiles(r + "/", "*.ab", true),
            (std::vector<std::string>{r + "/Sub2/q.ab", r + "/a.ab", r + "/b.ab", r + "/sub/deep/y.ab",
                                      r + "/sub/z.ab"}));
  EXPECT_EQ(Directory::GetFiles(r, "?.txt", true), (std::vector<std::string>{r + "/c.txt"}));
  EXPECT_EQ(Directory::GetDirectories(r), (std::vector<std::string>{r + "/Sub2", r + "/sub"}));
  EXPECT_EQ(Directory::GetDirectories(r, "*", true),
            (std::vector<std::string>{r + "/Sub2", r + "/sub", r + "/sub/deep"}));

  Directory::Delete(r + "/sub", /*recursive=*/true);
  EXPECT_FALSE(Directory::Exists(r + "/sub"));
  // Seven files less the three below sub leave a.ab, b.ab, c.txt and Sub2/q.ab.
  EXPECT_EQ(Directory::GetFiles(r, "*", true).size(), 4u);
  Directory::CreateDirectory(r + "/empty");
  Directory::Delete(r + "/empty");
  EXPECT_FALSE(Directory::Exists(r + "/empty"));
}

TEST_F(FileTest, LastWriteTimeCanBeReadAndSet) {
  File::WriteAllText(At("t"), "x");
  // A whole number of seconds, so the exact comparison does not depend on how finely the file
  // system stores times.
  auto when = std::chrono::system_clock::time_point(std::chrono::seconds(1700000000));
  File::SetLastWriteTimeUtc(At("t"), when);
  EXPECT_EQ(File::GetLastWriteTimeUtc(At("t")), when);
}

TEST(PathTest, NamesAndExtensions) {
  struct Case {
    const char* path;
    const char* name;
    const char* ext;
    const char* stem;
    const char* dir;
  };
  // Only the last dot of the last component counts: "a.dir/file" has no extension, "b." has an
  // empty one but still loses its dot in the stem, and ".hidden" is all extension. A trailing
  // slash means an empty name, and the root has no parent.
  const Case cases[] = {
      {"a/b/c.txt", "c.txt", ".txt", "c", "a/b"},
      {"/data/bundle.unity3d.bak", "bundle.unity3d.bak", ".bak", "bundle.unity3d", "/data"},
      {"c.txt", "c.txt", ".txt", "c", ""},
      {"/c", "c", "", "c", "/"},
      {"a.dir/file", "file", "", "file", "a.dir"},
      {"a/b.", "b.", "", "b", "a"},
      {"a/.hidden", ".hidden", ".hidden", "", "a"},
      {"a/b/", "", "", "", "a/b"},
      {"//x", "x", "", "x", "/"},
      {"/", "", "", "", ""},
      {"", "", "", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(Path::GetFileName(c.path), c.name);
    EXPECT_EQ(Path::GetExtension(c.path), c.ext);
    EXPECT_EQ(Path::GetFileNameWithoutExtension(c.path), c.stem);
    EXPECT_EQ(Path::GetDirectoryName(c.path), c.dir);
  }
  // The new extension may come with or without its dot. An empty string keeps a bare dot, while
  // nullopt removes the dot as well.
  EXPECT_EQ(Path::ChangeExtension("a.b/c.txt", ".png"), "a.b/c.png");
  EXPECT_EQ(Path::ChangeExtension("a.b/c", "png"), "a.b/c.png");
  EXPECT_EQ(Path::ChangeExtension("a.b/c.txt", ""), "a.b/c.");
  EXPECT_EQ(Path::ChangeExtension("a.b/c.txt", std::nullopt), "a.b/c");
}

TEST(PathTest, CombineAndPatterns) {
  EXPECT_EQ(Path::Combine("/p", "DownloadPic"), "/p/DownloadPic");
  EXPECT_EQ(Path::Combine("/p/", "a", "b.jpg"), "/p/a/b.jpg");
  // An absolute later part replaces what came before it, and empty parts add no slash.
  EXPECT_EQ(Path::Combine("/p", "/abs"), "/abs");
  EXPECT_EQ(Path::Combine("", "x"), "x");
  EXPECT_EQ(Path::Combine("x", ""), "x");

  struct Case {
    const char* name;
    const char* pattern;
    bool match;
  };
  // The pattern must cover the whole name, so "*.ab" refuses "a.abc". A star may match nothing, as
  // in ".ab", while a question mark needs exactly one character, counted as a character and not as
  // bytes: "中" takes three bytes in UTF-8.
  const Case cases[] = {
      {"a.ab", "*", true},        {"a.ab", "*.ab", true},    {"a.abc", "*.ab", false},
      {".ab", "*.ab", true},      {"ab", "a?", true},        {"a", "a?", false},
      {"中.ab", "?.ab", true},    {"a.b.c", "*.*.*", true},  {"aXbXc", "a*b*c", true},
      {"abc", "a*b*c*d", false},  {"", "*", true},           {"x", "", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Directory::MatchesPattern(c.name, c.pattern), c.match) << c.name << " ~ " << c.pattern;
  }
}

}  // namespace
}  // namespace engine
