/*
 * Tests the text conversions of ToolsInner for vectors and colours, its recursive file copy and
 * its terrain copy. The conversions are checked in both directions, including the exceptions for
 * bad input. The copy tests build a small folder tree under the system's temporary folder and
 * remove it afterwards. The terrain test fills a source object, copies it and compares the two
 * field by field.
 */
#include "qz/ToolsInner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/render/TerrainData.h"
#include "qz/Format.h"

namespace fs = std::filesystem;

namespace {

using engine::Vector2;
using engine::Vector3;
using Qz::ToolsInner;

TEST(ToolsInnerTest, WritesVectorAndColourTexts) {
  // At most three decimals are written and trailing zeros are dropped: 1.23456 gives 1.235 and 0
  // stays "0".
  EXPECT_EQ(ToolsInner::Vector3ToString({1.23456f, 0, -2.5f}), "[1.235,0,-2.5]");
  EXPECT_EQ(ToolsInner::Vector3ToString({1.5f, 0, -2.125f}), "[1.5,0,-2.125]");
  EXPECT_EQ(ToolsInner::Vector2ToString({0.3333f, 2}), "[0.333,2]");
  EXPECT_EQ(ToolsInner::Vector3IntToString({3, 0, -7}), "[3,0,-7]");
  EXPECT_EQ(ToolsInner::Vector2IntToString({4, 5}), "[4,5]");
  // The channels follow in the order r, g, b, a, each as two upper-case hex digits: 84 is 54, 55
  // is 37.
  EXPECT_EQ(ToolsInner::Color32ToString({255, 84, 55, 255}), "#FF5437FF");
  EXPECT_EQ(ToolsInner::Color32ToString({0, 10, 1, 128}), "#000A0180");
}

TEST(ToolsInnerTest, ParsesVectorTexts) {
  struct Row {
    const char* text;
    Vector3 v3;
    Vector2 v2;
  };
  // Two numbers are read as x and z, so "1,2" gives (1,0,2). The two-component form takes x and z
  // of three numbers, so "1,2,3" gives (1,3). A single number or an empty text gives a default
  // vector without an exception, and numbers after the third are ignored. Brackets and spaces
  // around a number are optional.
  for (const Row& r : {Row{"[1,2,3]", {1, 2, 3}, {1, 3}}, Row{"(1,2,3)", {1, 2, 3}, {1, 3}},
                       Row{"1,2,3", {1, 2, 3}, {1, 3}}, Row{"1,2", {1, 0, 2}, {1, 2}}, Row{"7", {}, {}},
                       Row{"", {}, {}}, Row{"[ 1.5 , -2e1 ,+3, 9]", {1.5f, -20, 3}, {1.5f, 3}},
                       Row{"[1.235,0,-2.5]", {1.235f, 0, -2.5f}, {1.235f, -2.5f}}}) {
    EXPECT_EQ(ToolsInner::StringToVector3(r.text), r.v3) << r.text;
    EXPECT_EQ(ToolsInner::StringToVector2(r.text), r.v2) << r.text;
  }
  EXPECT_EQ(ToolsInner::StringToVector3Int("[3,0,-7]"), (engine::Vector3Int{3, 0, -7}));
  // The integer forms place their numbers in the same way: 5 goes to z, and below the middle 5 of
  // three is left out.
  EXPECT_EQ(ToolsInner::StringToVector3Int("4,5"), (engine::Vector3Int{4, 0, 5}));
  EXPECT_EQ(ToolsInner::StringToVector2Int("[4,5,6]"), (engine::Vector2Int{4, 6}));
  // A round trip through the written form.
  Vector3 v{-12.5f, 0.125f, 1000};
  // This works because each component has at most three decimals; 1.23456 would come back as
  // 1.235.
  EXPECT_EQ(ToolsInner::StringToVector3(ToolsInner::Vector3ToString(v)), v);
}

// Once there are several pieces, each must be a complete finite number. Empty pieces, a trailing
// comma, letters after a digit and a space between digits are rejected.
TEST(ToolsInnerTest, PiecesThatAreNotNumbersThrow) {
  for (const char* bad : {"[1,,3]", "[a,2,3]", "1,2x", "[1,2,]", "1 2,3", "inf,1"}) {
    EXPECT_THROW(ToolsInner::StringToVector3(bad), Qz::FormatException) << bad;
  }
  EXPECT_THROW(ToolsInner::StringToVector3Int("[1.5,2]"), Qz::FormatException);
  // The piece is a well-formed integer but above 2147483647, so it raises the overflow error and
  // not the format error.
  EXPECT_THROW(ToolsInner::StringToVector2Int("[1,99999999999]"), std::overflow_error);
}

TEST(ToolsInnerTest, ParsesColourTexts) {
  EXPECT_EQ(ToolsInner::StringToColor32("#FF000080"), (engine::Color32{255, 0, 0, 128}));
  // Six digits leave the alpha at 255. The leading # is optional and lower-case digits are
  // accepted.
  EXPECT_EQ(ToolsInner::StringToColor32("00ff00"), (engine::Color32{0, 255, 0, 255}));
  EXPECT_EQ(ToolsInner::StringToColor32("#FFF"), (engine::Color32{255, 255, 255, 255}));
  EXPECT_EQ(ToolsInner::StringToColor32("##12345678"), (engine::Color32{0x12, 0x34, 0x56, 0x78}));
  EXPECT_THROW(ToolsInner::StringToColor32("#GG0000"), Qz::FormatException);
  // The float form scales 0..255 to 0..1, so 255 becomes 1 and the alpha of 00 stays 0.
  engine::Color c = ToolsInner::StringToColor("#FF000000");
  EXPECT_EQ(c, (engine::Color{1, 0, 0, 0}));
  // Has no result to compare; the check is that the call returns without an exception.
  ToolsInner::ParseForBinding();
}

class TempTree : public testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name together keep test processes running at the same time out of each
    // other's folders.
    root = fs::temp_directory_path() / ("qz_tools_" + std::to_string(::getpid()) + "_" +
                                        testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root);
  }
  void TearDown() override { fs::remove_all(root); }
  void Write(const fs::path& p, const std::string& text) {
    // An ofstream does not create missing folders, so the parents are made first.
    fs::create_directories(p.parent_path());
    // The temporary stream is closed at the end of this statement, so the text is in the file
    // before the next step reads or copies it.
    std::ofstream(p) << text;
  }
  static std::string Read(const fs::path& p) {
    // A missing file reads as an empty string, so tests should expect non-empty contents to prove
    // that a file exists.
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  fs::path root;
};

using CopyFilesRecursivelyTest = TempTree;

TEST_F(CopyFilesRecursivelyTest, CopiesTheTreeIntoExistingFoldersWithoutOverwriting) {
  Write(root / "src/a.txt", "a");
  Write(root / "src/sub/b.txt", "b");
  Write(root / "src/sub/deeper/c.txt", "c");
  // This folder exists before the copy, so an existing target folder must not count as an error.
  fs::create_directories(root / "dst/sub");
  Write(root / "dst/keep.txt", "keep");
  ToolsInner::CopyFilesRecursively(root / "src", root / "dst");
  EXPECT_EQ(Read(root / "dst/a.txt"), "a");
  EXPECT_EQ(Read(root / "dst/sub/b.txt"), "b");
  EXPECT_EQ(Read(root / "dst/sub/deeper/c.txt"), "c");
  EXPECT_EQ(Read(root / "dst/keep.txt"), "keep");

  Write(root / "src/a.txt", "changed");
  // The second copy meets dst/a.txt from the first one and throws. The file keeps "a", which shows
  // that it was not overwritten before the failure.
  EXPECT_THROW(ToolsInner::CopyFilesRecursively(root / "src", root / "dst"), fs::filesystem_error);
  EXPECT_EQ(Read(root / "dst/a.txt"), "a");
}

TEST(CopyTerrainDataTest, CopiesEveryFieldIncludingTheMaps) {
  engine::TerrainData source;
  source.name = "terrain_1";
  source.terrainLayers = {{"grass", "grass_d", "", {10, 10}, {}}, {"rock", "rock_d", "rock_n", {5, 5}, {1, 1}}};
  source.detailPrototypes = {{"", "grass_tex"}, {"flower", "", 0.5f, 1, 0.5f, 1}};
  source.treePrototypes = {{"pine", 0.3f}};
  source.wavingGrassSpeed = 0.1f;
  source.wavingGrassStrength = 0.2f;
  source.wavingGrassAmount = 0.3f;
  source.wavingGrassTint = {0.1f, 0.2f, 0.3f, 1};
  source.SetHeightmapResolution(65);
  // Set after the heightmap resolution, so that the source holds exactly this size when it is
  // copied.
  source.SetSize({640, 100, 320});
  source.SetDetailResolution(16, 8);
  source.SetAlphamapResolution(32);
  source.SetBaseMapResolution(256);
  engine::Grid2D<float> heights(65, 65);
  heights.at(10, 20) = 0.5f;
  // Index 64 is the last one in a 65 by 65 map, so a copy that stops one row or column short is
  // noticed.
  heights.at(64, 64) = 1;
  source.SetHeights(0, 0, heights);
  engine::Grid2D<int32_t> grass(16, 16);
  grass.at(3, 4) = 7;
  // Goes to layer 1, the second of the two detail prototypes. Layer 0 stays zero and is compared
  // below, which catches data copied into the wrong layer.
  source.SetDetailLayer(0, 0, 1, grass);
  // The depth of 2 matches the two terrain layers set above.
  engine::Grid3D alpha(32, 32, 2);
  alpha.at(5, 6, 1) = 0.75f;
  source.SetAlphamaps(0, 0, alpha);
  source.treeInstances = {{{0.5f, 0, 0.5f}, 1, 2, 0.5f, {}, {}, 0}};

  auto copy = ToolsInner::CopyTerrainData(source);
  EXPECT_EQ(copy->name, "terrain_1");
  EXPECT_EQ(copy->terrainLayers, source.terrainLayers);
  EXPECT_EQ(copy->detailPrototypes, source.detailPrototypes);
  EXPECT_EQ(copy->treePrototypes, source.treePrototypes);
  EXPECT_EQ(copy->wavingGrassTint, source.wavingGrassTint);
  EXPECT_EQ(copy->wavingGrassAmount, 0.3f);
  EXPECT_EQ(copy->heightmapResolution(), 65);
  EXPECT_EQ(copy->size(), (Vector3{640, 100, 320}));  // not rescaled by the later resolution
  EXPECT_EQ(copy->detailResolution(), 16);
  EXPECT_EQ(copy->detailResolutionPerPatch(), 8);
  EXPECT_EQ(copy->alphamapResolution(), 32);
  EXPECT_EQ(copy->baseMapResolution(), 256);
  EXPECT_EQ(copy->GetHeights(0, 0, 65, 65), heights);
  EXPECT_EQ(copy->GetDetailLayer(0, 0, 16, 16, 1), grass);
  EXPECT_EQ(copy->GetDetailLayer(0, 0, 16, 16, 0), engine::Grid2D<int32_t>(16, 16));
  EXPECT_EQ(copy->GetAlphamaps(0, 0, 32, 32), alpha);
  EXPECT_EQ(copy->treeInstances, source.treeInstances);
}

}  // namespace
