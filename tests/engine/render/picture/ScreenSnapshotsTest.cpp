#include "engine/render/picture/ScreenSnapshots.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageCodec.h"
#include "engine/ui/Image.h"
#include "support/RuntimeFixture.h"
#include "support/TempFolder.h"
#include "support/UiBuilder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class ScreenSnapshotsTest : public testing::RuntimeFixture {
 protected:
  void SetUp() override {
    RuntimeFixture::SetUp();
    folder_ = testing::MakeTempFolder("snapshots");
    Screen::SetSize(64, 48);
  }
  void TearDown() override {
    fs::remove_all(folder_);
    RuntimeFixture::TearDown();
  }
  fs::path folder_;
};

TEST_F(ScreenSnapshotsTest, EachRunReplacesItsPicturesAndNamesStayInTheFolder) {
  std::ofstream(folder_ / "001-WinOld.png") << "old";
  std::ofstream(folder_ / "notes.txt") << "kept";
  ScreenSnapshots snapshots(folder_);
  EXPECT_FALSE(fs::exists(folder_ / "001-WinOld.png"));
  EXPECT_TRUE(fs::exists(folder_ / "notes.txt"));

  testing::MakeImage(testing::MakeCanvas(), "red", {}, {20, 20})->SetColor(Color{1, 0, 0, 1});
  const fs::path login = snapshots.Take("WinLogin");
  const fs::path odd = snapshots.Take("../up/Win");
  EXPECT_EQ(login, folder_ / "001-WinLogin.png");
  EXPECT_EQ(odd, folder_ / "002-.._up_Win.png");
  EXPECT_EQ(snapshots.files().size(), 2u);
  snapshots.Flush();  // the writer thread has written them

  std::ifstream in(login, std::ios::binary);
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  const auto pixels = ImageCodec::Decode(bytes);
  ASSERT_TRUE(pixels);
  EXPECT_EQ(pixels->width(), 64);
  EXPECT_EQ(pixels->height(), 48);
  EXPECT_EQ(pixels->at(32, 24), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(pixels->at(2, 2), (Color32{0, 0, 0, 255}));
}

std::optional<PixelBuffer> ReadPicture(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  return ImageCodec::Decode(bytes);
}

// Pictures are written off the frame: each shows the screen of the moment
// it was taken, even when the screen changed before its file was written,
// all are complete once the snapshots are gone, and one that cannot be
// written is logged and leaves the list. A picture the same as the one
// before it (the fourth, after the one that failed) is written all the same.
TEST_F(ScreenSnapshotsTest, PicturesShowTheirMomentAndAreCompleteOnceFlushedOrDestroyed) {
  // A folder where the third picture's file should be: it cannot be written.
  ExpectError("cannot write " + (folder_ / "003-blocked.png").string());
  std::vector<fs::path> files;
  {
    ScreenSnapshots snapshots(folder_);
    fs::create_directories(folder_ / "003-blocked.png");
    Image* image = testing::MakeImage(testing::MakeCanvas(), "square", {}, {20, 20});
    for (const Color colour : {Color{1, 0, 0, 1}, Color{0, 1, 0, 1}, Color{0, 1, 0, 1}, Color{0, 1, 0, 1}}) {
      image->SetColor(colour);
      const std::string name = files.size() == 2 ? "blocked" : "step";
      files.push_back(snapshots.Take(name));
    }
    snapshots.Flush();
    EXPECT_EQ(snapshots.files(), (std::vector<fs::path>{files[0], files[1], files[3]}));
    image->SetColor(Color{0, 0, 0, 1});
    files.push_back(snapshots.Take("last"));
  }  // waits for the writer
  const Color32 expected[] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {}, {0, 255, 0, 255}, {0, 0, 0, 255}};
  for (size_t i = 0; i < files.size(); ++i) {
    if (i == 2) continue;
    const auto pixels = ReadPicture(files[i]);
    ASSERT_TRUE(pixels) << files[i];
    EXPECT_EQ(pixels->at(32, 24), expected[i]) << files[i];
  }
}

// A camera clearing to a translucent colour leaves a translucent screen:
// its picture keeps the alpha, and the colour straight.
TEST_F(ScreenSnapshotsTest, ATranslucentScreenKeepsItsAlpha) {
  auto* camera = SceneObject::Create("MainCamera")->AddComponent<Camera>();
  camera->SetClearFlags(CameraClearFlags::SolidColor);
  camera->SetBackgroundColor(Color{0, 0, 1, 0.5f});
  fs::path file;
  {
    ScreenSnapshots snapshots(folder_);
    file = snapshots.Take("translucent");
  }
  const auto pixels = ReadPicture(file);
  ASSERT_TRUE(pixels);
  const Color32 pixel = pixels->at(10, 10);
  EXPECT_EQ(pixel.r, 0);
  EXPECT_EQ(pixel.b, 255);
  EXPECT_NEAR(pixel.a, 128, 1);
}

}  // namespace
}  // namespace engine
