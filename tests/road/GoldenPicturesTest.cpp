// The golden pictures' comparer on small fixture pictures: what a change
// within and beyond the tolerance does, a change of size, and how the road's
// pictures are matched with the references (by name and occurrence; a
// picture without a reference and a reference without a picture fail).

#include "road/GoldenPictures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "road/SandboxRoad.h"

namespace {

namespace fs = std::filesystem;

// A plain picture of `width` x `height` in one colour.
golden::Image Plain(int width, int height, uint8_t r, uint8_t g, uint8_t b) {
  golden::Image image;
  image.width = width;
  image.height = height;
  for (int i = 0; i < width * height; ++i) image.rgba.insert(image.rgba.end(), {r, g, b, 255});
  return image;
}

// `image` with the red channel of `count` pixels (from the top-left, row by
// row) raised by `by`.
golden::Image Changed(golden::Image image, int count, int by) {
  for (int i = 0; i < count; ++i) image.rgba[static_cast<size_t>(i) * 4] += static_cast<uint8_t>(by);
  return image;
}

TEST(GoldenPicturesTest, ChangesWithinTheToleranceMatchAndChangesBeyondItDoNot) {
  const golden::Tolerance tolerance{8, 2};  // a channel may be 8 off, on at most 2 pixels more
  const golden::Image reference = Plain(6, 4, 40, 80, 120);
  struct Case {
    const char* what;
    golden::Image actual;
    bool matches;
    int differing;
  };
  const Case cases[] = {
      {"the same picture", reference, true, 0},
      {"every pixel 8 off", Changed(reference, 24, 8), true, 0},
      {"two pixels 9 off", Changed(reference, 2, 9), true, 2},
      {"three pixels 9 off", Changed(reference, 3, 9), false, 3},
      {"three pixels far off", Changed(reference, 3, 120), false, 3},
      {"one pixel taller", Plain(6, 5, 40, 80, 120), false, 0},
      {"one pixel narrower", Plain(5, 4, 40, 80, 120), false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const golden::Comparison comparison = golden::Compare(reference, c.actual, tolerance);
    EXPECT_EQ(comparison.matches, c.matches);
    EXPECT_EQ(comparison.differing, c.differing);
  }
  // With no budget a single pixel beyond the tolerance fails, and the
  // difference picture marks it (and only it) in red.
  const golden::Comparison one = golden::Compare(reference, Changed(reference, 1, 9), {8, 0});
  EXPECT_FALSE(one.matches);
  EXPECT_EQ(one.firstX, 0);
  EXPECT_EQ(one.firstY, 0);
  EXPECT_EQ(one.worst, 9);
  ASSERT_EQ(one.diff.rgba.size(), reference.rgba.size());
  EXPECT_EQ((std::vector<uint8_t>(one.diff.rgba.begin(), one.diff.rgba.begin() + 4)),
            (std::vector<uint8_t>{255, 0, 0, 255}));
  EXPECT_NE(one.diff.rgba[4 * 1], 255) << "an unchanged pixel is grey";
  EXPECT_EQ(one.diff.rgba[4 * 1], one.diff.rgba[4 * 1 + 1]);
}

class GoldenFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(folder_.path.empty());
    fs::create_directories(pictures_);
    fs::create_directories(references_);
  }
  void Picture(const std::string& file, const golden::Image& image) { ASSERT_TRUE(golden::WritePng(image, pictures_ / file)); }
  void Reference(const std::string& file, const golden::Image& image) {
    ASSERT_TRUE(golden::WritePng(image, references_ / file));
  }
  std::vector<std::string> Check() { return golden::CheckAgainstReferences(pictures_, references_, output_, {8, 0}); }

  road::ScratchFolder folder_{"golden-folder"};
  fs::path pictures_ = folder_.path / "pictures";
  fs::path references_ = folder_.path / "references";
  fs::path output_ = folder_.path / "output";
};

TEST_F(GoldenFolderTest, PicturesMatchTheirReferencesByNameAndOccurrence) {
  const golden::Image login = Plain(4, 3, 10, 20, 30), notice = Plain(4, 3, 200, 200, 200);
  Picture("001-WinLogin.png", login);
  Picture("002-WinNotice.png", notice);
  Picture("003-WinLogin.png", Changed(login, 1, 1));  // within the tolerance
  Picture("notes.txt", login);  // not a picture of the road
  std::ofstream(output_ / "stale-diff.png") << "left by an earlier run";
  EXPECT_EQ(golden::WriteReferences(pictures_, references_),
            (std::vector<std::string>{"WinLogin", "WinLogin-2", "WinNotice"}));
  EXPECT_TRUE(fs::exists(references_ / "WinLogin-2.png"));
  EXPECT_TRUE(Check().empty());
  EXPECT_FALSE(fs::exists(output_ / "stale-diff.png")) << "each check starts an empty output folder";

  // The road grows: a window pictured before the others shifts every
  // number, which matters not; only the new picture lacks a reference.
  fs::remove_all(pictures_);
  fs::create_directories(pictures_);
  Picture("001-Updater.png", notice);
  Picture("002-WinLogin.png", login);
  Picture("003-WinNotice.png", notice);
  Picture("004-WinLogin.png", login);
  const std::vector<std::string> faults = Check();
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_NE(faults[0].find("Updater.png (the road's picture 001-Updater.png) has no reference in "), std::string::npos)
      << faults[0];
  EXPECT_NE(faults[0].find("add it with scripts/update-golden"), std::string::npos) << faults[0];
}

TEST_F(GoldenFolderTest, AChangedPictureAResizedOneAndAReferenceNoLongerPicturedFailNamingWhatTheyLeft) {
  const golden::Image home = Plain(5, 5, 0, 0, 0), bag = Plain(5, 5, 90, 90, 90), pet = Plain(5, 5, 1, 2, 3);
  Reference("WinHome.png", home);
  Reference("WinNewBag.png", bag);
  Reference("WinPet.png", pet);
  Picture("001-WinHome.png", Changed(home, 3, 40));
  Picture("002-WinNewBag.png", Plain(5, 4, 90, 90, 90));
  const std::vector<std::string> faults = Check();
  ASSERT_EQ(faults.size(), 3u);
  const std::string diff = (output_ / "WinHome-diff.png").string(), actual = (output_ / "WinHome-actual.png").string();
  EXPECT_NE(faults[0].find("WinHome.png: 3 pixels differ by more than 8 (at most 0 may; the first at 0,0 from the "
                           "top left, the largest difference 40); the difference: " + diff + ", the picture: " + actual),
            std::string::npos)
      << faults[0];
  std::string error;
  const std::optional<golden::Image> written = golden::ReadPng(diff, &error);
  ASSERT_TRUE(written) << error;
  EXPECT_EQ(golden::Compare(golden::Compare(home, Changed(home, 3, 40), {}).diff, *written, {0, 0}).differing, 0);
  EXPECT_TRUE(fs::exists(actual));
  EXPECT_NE(faults[1].find("WinNewBag.png: the road's picture 002-WinNewBag.png is 5x4, the reference 5x5; the "
                           "picture: " + (output_ / "WinNewBag-actual.png").string()),
            std::string::npos)
      << faults[1];
  EXPECT_FALSE(fs::exists(output_ / "WinNewBag-diff.png"));
  EXPECT_NE(faults[2].find("the reference WinPet.png matched no picture of the road"), std::string::npos) << faults[2];
}

TEST_F(GoldenFolderTest, AnUnreadableReferenceFailsNamingIt) {
  std::ofstream(references_ / "WinHome.png") << "not a picture";
  Picture("001-WinHome.png", Plain(2, 2, 0, 0, 0));
  const std::vector<std::string> faults = Check();
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_TRUE(faults[0].starts_with("WinHome.png: the reference cannot be read: ")) << faults[0];
}

}  // namespace
