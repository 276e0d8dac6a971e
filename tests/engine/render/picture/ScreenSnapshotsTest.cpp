#include "engine/render/picture/ScreenSnapshots.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "engine/platform/Screen.h"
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

  std::ifstream in(login, std::ios::binary);
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  const auto pixels = ImageCodec::Decode(bytes);
  ASSERT_TRUE(pixels);
  EXPECT_EQ(pixels->width(), 64);
  EXPECT_EQ(pixels->height(), 48);
  EXPECT_EQ(pixels->at(32, 24), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(pixels->at(2, 2), (Color32{0, 0, 0, 255}));
}

}  // namespace
}  // namespace engine
