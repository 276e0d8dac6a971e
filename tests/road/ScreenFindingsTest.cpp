// The screen check's findings held against the kept ones, on small fixture
// files: a finding seen in many pictures is one finding, a finding not kept
// and a kept one no longer seen fail, and a kept line must say why.

#include "road/ScreenFindings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "road/SandboxRoad.h"

namespace {

namespace fs = std::filesystem;

// The unnamed stream closes at the end of the statement, so the text is on disk before a reader
// opens the file.
void Write(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }

TEST(ScreenFindingsTest, FindingsNotKeptAndKeptOnesNoLongerSeenFail) {
  road::ScratchFolder folder("findings");
  ASSERT_FALSE(folder.path.empty());
  // Three lines but two keys: the WinHome lines differ only in their picture, and the WinBag line
  // has an empty object over it.
  Write(folder.path / "screen-check.txt",
        "005-hud.png | WinHome | covered | Bar/Mail/Text | Bar/Mail/RedPoint | \"邮件\": 4 glyph pixels under it\n"
        "009-bag.png | WinHome | covered | Bar/Mail/Text | Bar/Mail/RedPoint | \"邮件\": 4 glyph pixels under it\n"
        "009-bag.png | WinBag | see-through | bg |  | opacity 0.95\n");
  // WinBag matches a finding above and so must not show up as a fault; WinPet matches none. The
  // comment and the empty line must pass without an error.
  Write(folder.path / "kept.txt",
        "# kept on purpose\n"
        "\n"
        "WinBag | see-through | bg |  | the bag's backdrop lets the map show\n"
        "WinPet | no-sprite | Icon |  | gone since\n");
  std::vector<std::string> errors;
  const auto seen = road::ReadScreenFindings(folder.path / "screen-check.txt", &errors);
  const auto kept = road::ReadKeptFindings(folder.path / "kept.txt", &errors);
  // Both readers add to the same list, so this covers both files.
  ASSERT_EQ(errors, std::vector<std::string>{});
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen.at("WinHome | covered | Bar/Mail/Text | Bar/Mail/RedPoint").pictures, 2);
  // The count of 2 becomes "and 1 more" after the first picture's name. The comparison is exact,
  // so it also fixes the order of the faults and the double blank where the object over it is
  // empty.
  EXPECT_EQ(road::UnkeptFindings(seen, kept),
            (std::vector<std::string>{
                "WinHome | covered | Bar/Mail/Text | Bar/Mail/RedPoint | (\"邮件\": 4 glyph pixels under it; in "
                "005-hud.png and 1 more)",
                "kept but no longer seen: WinPet | no-sprite | Icon |  | gone since"}));
}

TEST(ScreenFindingsTest, AKeptLineWithoutItsReasonOrKeptTwiceIsRefused) {
  road::ScratchFolder folder("findings");
  ASSERT_FALSE(folder.path.empty());
  Write(folder.path / "kept.txt",
        "WinBag | see-through | bg |  |\n"
        "WinBag | no-sprite | Icon\n"
        "WinPet | overflow | Name |  | the name runs on\n"
        "WinPet | overflow | Name |  | again\n");
  std::vector<std::string> errors;
  const auto kept = road::ReadKeptFindings(folder.path / "kept.txt", &errors);
  // Stops the test here on a wrong count, since the checks below index the list. Errors come in
  // line order.
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_NE(errors[0].find("kept.txt:1: a kept finding says why"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("kept.txt:2: not "), std::string::npos) << errors[1];
  EXPECT_NE(errors[2].find("kept.txt:4: kept twice"), std::string::npos) << errors[2];
  // Only the first WinPet line got in; refused lines leave no entry behind.
  EXPECT_EQ(kept.size(), 1u);
}

}  // namespace
