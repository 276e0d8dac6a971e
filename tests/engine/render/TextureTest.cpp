/*
 * Exercises pixel textures, the image codec and render textures: decoding and encoding, rounding
 * to a format, block access, reading back from the active target, contents written late, the
 * temporary pool and the count of live targets. PNG input is built by hand with zlib, so decoding
 * is checked against bytes that the engine's encoder did not produce. Pixel row 0 is the bottom
 * row, while image files store the top row first, and many expected coordinates follow from that.
 * Tests that read back set the static active target first, and most clear it again afterwards.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/PixelTexture2D.h"
#include "engine/render/RenderTexture.h"

namespace engine::test {
namespace {

// --- A PNG writer independent of libpng: chunks, CRCs and zlib by hand ---

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  // PNG stores integers with the high byte first: 13 becomes 0, 0, 0, 13.
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

// A chunk is length, type, data and CRC. The length counts the data alone, while the CRC covers
// type and data, which is why those two are joined in `body` first. `type` must have at least four
// characters.
void Chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
  Put32(out, static_cast<uint32_t>(data.size()));
  std::vector<uint8_t> body(type, type + 4);
  body.insert(body.end(), data.begin(), data.end());
  out.insert(out.end(), body.begin(), body.end());
  Put32(out, static_cast<uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
}

// `rows` top-down, `channels` 3 (RGB) or 4 (RGBA) bytes a pixel.
std::vector<uint8_t> HandMadePng(uint32_t width, uint32_t height, int channels, const std::vector<uint8_t>& rows) {
  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::vector<uint8_t> ihdr;
  Put32(ihdr, width);
  Put32(ihdr, height);
  // Bit depth 8, then colour type 6 for RGBA or 2 for RGB, then the default compression, filter
  // and interlace methods.
  ihdr.insert(ihdr.end(), {8, static_cast<uint8_t>(channels == 4 ? 6 : 2), 0, 0, 0});
  Chunk(png, "IHDR", ihdr);
  std::vector<uint8_t> raw;
  const size_t row_bytes = static_cast<size_t>(width) * channels;
  // Empty `rows` skips the loop, so the file declares its size but carries no pixel data; the
  // oversized case below uses that. Otherwise `rows` must hold height * row_bytes bytes.
  for (uint32_t y = 0; y < height && !rows.empty(); ++y) {
    raw.push_back(0);  // filter: none
    raw.insert(raw.end(), rows.begin() + y * row_bytes, rows.begin() + (y + 1) * row_bytes);
  }
  // compress() takes the buffer's capacity in `size` and puts the bytes written there, so the
  // buffer is trimmed afterwards.
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  std::vector<uint8_t> z(size);
  compress(z.data(), &size, raw.data(), static_cast<uLong>(raw.size()));
  z.resize(size);
  Chunk(png, "IDAT", z);
  Chunk(png, "IEND", {});
  return png;
}

// Red grows to the right and green upwards. Neither reaches full: with 64 columns the last red is
// 63/64, stored as 251.
PixelTexture2D Gradient(int width, int height) {
  PixelTexture2D texture("gradient", width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      texture.SetPixel(x, y, Color(x / float(width), y / float(height), 0.5f, 1));
  return texture;
}

// Returns the largest difference in a single channel over all pixels. Both textures must have the
// same size, because `b` is indexed by the count of `a`. The bytes are promoted to int before
// subtracting, so a negative difference does not wrap.
int MaxChannelDifference(const PixelTexture2D& a, const PixelTexture2D& b) {
  int worst = 0;
  for (size_t i = 0; i < a.pixels().data().size(); ++i) {
    const Color32 p = a.pixels().data()[i], q = b.pixels().data()[i];
    worst = std::max({worst, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b), std::abs(p.a - q.a)});
  }
  return worst;
}

using TextureTest = RenderTest;

TEST_F(TextureTest, DecodesPngFilesWithTheTopRowLast) {
  // 3 x 2: top row red, green, blue; bottom row white, black, half-transparent grey.
  const std::vector<uint8_t> rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255,
                                     255, 255, 255, 255, 0, 0, 0, 255, 128, 128, 128, 128};
  // Starts as 1 x 1 to show that loading takes the size from the file but keeps the name.
  PixelTexture2D texture("download:x", 1, 1);
  ASSERT_TRUE(texture.LoadImage(HandMadePng(3, 2, 4, rgba)));
  EXPECT_EQ(texture.width(), 3);
  EXPECT_EQ(texture.height(), 2);
  EXPECT_EQ(texture.name(), "download:x");
  // White is the first pixel of the file's second row, which is the bottom row and so lands at y
  // 0.
  EXPECT_EQ(texture.GetPixel(0, 0), Color::white());
  EXPECT_EQ(texture.pixels().at(2, 0), (Color32{128, 128, 128, 128}));
  EXPECT_EQ(texture.GetPixel(0, 1), (Color{1, 0, 0, 1}));
  EXPECT_EQ(texture.GetPixel(2, 1), (Color{0, 0, 1, 1}));

  // An RGB file reads as opaque.
  const std::vector<uint8_t> rgb = {10, 20, 30, 40, 50, 60};
  // Loading again into the same texture replaces the 3 x 2 image, size included.
  ASSERT_TRUE(texture.LoadImage(HandMadePng(1, 2, 3, rgb)));
  EXPECT_EQ(texture.pixels().at(0, 1), (Color32{10, 20, 30, 255}));
  EXPECT_EQ(texture.pixels().at(0, 0), (Color32{40, 50, 60, 255}));
}

TEST_F(TextureTest, PngEncodingIsExactAndJpegStaysWithinTolerance) {
  const PixelTexture2D source = Gradient(64, 48);
  PixelTexture2D png("png", 2, 2);
  ASSERT_TRUE(png.LoadImage(source.EncodeToPNG()));
  // PNG is lossless, so the pixels must match exactly and not just within a tolerance.
  EXPECT_EQ(png.pixels(), source.pixels());
  // A format without alpha writes an RGB file (colour type 2).
  PixelTexture2D rgb("rgb", 2, 2, TextureFormat::RGB24, false);
  // Offset 25 is the colour type: 8 signature bytes, 4 of length, 4 of type, 4 of width, 4 of
  // height and 1 of bit depth come before it.
  EXPECT_EQ(rgb.EncodeToPNG()[25], 2);

  struct Case {
    int quality;
    int tolerance;
  } cases[] = {{100, 4}, {90, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.quality);
    const std::vector<uint8_t> jpg = source.EncodeToJPG(c.quality);
    ASSERT_GT(jpg.size(), 3u);
    EXPECT_EQ(ImageCodec::Sniff(jpg), ImageFileType::Jpeg);
    PixelTexture2D decoded("jpg", 1, 1);
    ASSERT_TRUE(decoded.LoadImage(jpg));
    ASSERT_EQ(decoded.width(), 64);
    ASSERT_EQ(decoded.height(), 48);
    // JPEG is lossy, so the allowed error grows as the quality falls.
    EXPECT_LE(MaxChannelDifference(decoded, source), c.tolerance);
    // Orientation survives: the top-right corner is the reddest and greenest.
    EXPECT_GT(decoded.pixels().at(63, 47).r, 240);
    // The bottom row has zero green in the source; if the rows were flipped, it would be close to
    // full here.
    EXPECT_LT(decoded.pixels().at(0, 0).g, 10);
  }
  EXPECT_LT(source.EncodeToJPG(10).size(), source.EncodeToJPG(100).size());
}

TEST_F(TextureTest, BytesThatAreNoImageLeaveTheTextureAsItWas) {
  std::vector<uint8_t> huge = HandMadePng(100000, 1, 4, {});  // header only: refused before any allocation
  // 64 bytes are exactly 4 x 4 pixels of 4 channels, so only the cut below makes this file bad.
  std::vector<uint8_t> truncated = HandMadePng(4, 4, 4, std::vector<uint8_t>(64, 7));
  // The closing IEND chunk takes 12 bytes, so cutting 30 removes it and another 18 from the end of
  // the image data chunk.
  truncated.resize(truncated.size() - 30);
  const std::string gif = "GIF89a....";
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    // The expected text tells who refused the bytes: an unknown signature is turned away before
    // decoding, while a known one gets as far as the PNG or JPEG decoder.
    const char* logged;
  } cases[] = {
      {"empty", {}, "not a PNG or JPEG"},
      {"gif", {gif.begin(), gif.end()}, "not a PNG or JPEG"},
      {"png signature and junk", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 1, 2, 3, 4, 5}, "PNG:"},
      {"too large", huge, "PNG:"},
      {"truncated png", truncated, "PNG:"},
      {"jpeg marker and junk", {0xFF, 0xD8, 0xFF, 0x00, 0x13, 0x37}, "JPEG:"},
  };
  PixelTexture2D texture("keep", 2, 2);
  // One green pixel marks the old contents, so a partial overwrite would show as well as a changed
  // size.
  texture.SetPixel(1, 1, Color{0, 1, 0, 1});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this, a message from an earlier case could satisfy the check of a later one.
    log->Clear();
    EXPECT_FALSE(texture.LoadImage(c.bytes));
    EXPECT_EQ(texture.width(), 2);
    EXPECT_EQ(texture.GetPixel(1, 1), (Color{0, 1, 0, 1}));
    EXPECT_TRUE(log->Contains(std::string("Texture2D.LoadImage 'keep': ") + c.logged));
  }
}

TEST_F(TextureTest, FormatsKeepWhatTheirChannelsHold) {
  const Color in{0.5f, 0.25f, 0.75f, 0.5f};
  // Channels round to the nearest step and are widened back to 8 bits. For ARGB4444, 0.5 * 15 =
  // 7.5 rounds to 8, stored as 8 * 17 = 136. For RGB565, red goes to 16 of 31, which is 132, and
  // green to 16 of 63, which is 65. Channels a format lacks read as fixed values: alpha as 255,
  // green and blue of R8 as 0, and the colour of Alpha8 as white.
  struct Case {
    TextureFormat format;
    Color32 stored;
  } cases[] = {
      {TextureFormat::RGBA32, {128, 64, 191, 128}},  {TextureFormat::RGB24, {128, 64, 191, 255}},
      {TextureFormat::R8, {128, 0, 0, 255}},          {TextureFormat::Alpha8, {255, 255, 255, 128}},
      {TextureFormat::ARGB4444, {136, 68, 187, 136}}, {TextureFormat::RGB565, {132, 65, 189, 255}},
  };
  for (const Case& c : cases) {
    PixelTexture2D texture("t", 1, 1, c.format);
    texture.SetPixel(0, 0, in);
    EXPECT_EQ(texture.pixels().at(0, 0), c.stored) << static_cast<int>(c.format);
  }

  // Decoding keeps the format and takes the image's size.
  PixelTexture2D city("minmap_city", 512, 512, TextureFormat::R8);
  ASSERT_TRUE(city.LoadImage(HandMadePng(1, 1, 3, {7, 200, 9})));
  EXPECT_EQ(city.format(), TextureFormat::R8);
  EXPECT_EQ(city.width(), 1);
  // Of the file's 7, 200, 9 only red fits the R8 format, which the texture kept while shrinking
  // from 512 x 512 to 1 x 1.
  EXPECT_EQ(city.pixels().at(0, 0), (Color32{7, 0, 0, 255}));
}

TEST_F(TextureTest, PixelAccessWrapsChecksSizesAndCountsApplies) {
  PixelTexture2D texture("t", 4, 2, TextureFormat::RGBA32, true);
  // The levels are 4 x 2, 2 x 1 and 1 x 1.
  EXPECT_EQ(texture.mipmapCount(), 3);
  EXPECT_EQ(PixelTexture2D("t", 4, 2, TextureFormat::RGBA32, false).mipmapCount(), 1);
  texture.SetPixel(3, 0, Color{1, 0, 0, 1});
  // A new texture repeats: x -1 wraps to 3 and y 2 wraps to 0, the pixel just set.
  EXPECT_EQ(texture.GetPixel(-1, 2), (Color{1, 0, 0, 1}));  // repeat
  texture.SetWrapMode(TextureWrapMode::Clamp);
  EXPECT_EQ(texture.GetPixel(9, -3), (Color{1, 0, 0, 1}));  // clamped to (3, 0)

  // The texture needs exactly 8 colours, so one too few and one too many are both refused.
  EXPECT_THROW(texture.SetPixels(std::vector<Color>(7)), std::invalid_argument);
  EXPECT_THROW(texture.SetPixels32(std::vector<Color32>(9)), std::invalid_argument);
  // Blocks are not wrapped: columns 2 to 4 pass the width of 4 here, and rows 1 to 2 pass the
  // height of 2 on the next line.
  EXPECT_THROW(texture.GetPixels(2, 0, 3, 1), std::out_of_range);
  EXPECT_THROW(texture.SetPixels(1, 1, 2, 2, std::vector<Color>(4)), std::out_of_range);
  EXPECT_THROW(PixelTexture2D("t", -1, 4), std::invalid_argument);

  // Fills columns 1 and 2 of both rows. Reading row 1 from column 1 then gives two blue pixels and
  // the untouched column 3, which is still clear.
  texture.SetPixels(1, 0, 2, 2, std::vector<Color>(4, Color{0, 0, 1, 1}));
  const std::vector<Color> block = texture.GetPixels(1, 1, 3, 1);
  EXPECT_EQ(block, (std::vector<Color>{Color{0, 0, 1, 1}, Color{0, 0, 1, 1}, Color::clear()}));
  // Changing pixels does not count as an apply; only the Apply() call does.
  EXPECT_EQ(texture.applyCount(), 0);
  texture.Apply();
  EXPECT_EQ(texture.applyCount(), 1);

  // Destroyed (its bundle unloaded with its assets): no pixels left to touch.
  texture.Destroy();
  EXPECT_EQ(texture.GetPixel(0, 0), Color::clear());
  // Writing a single pixel to a destroyed texture is ignored, whereas a whole array throws, even
  // with the 8 colours that fitted before.
  texture.SetPixel(0, 0, Color::white());
  EXPECT_THROW(texture.SetPixels(std::vector<Color>(8)), std::invalid_argument);
  EXPECT_FALSE(texture.LoadImage(texture.EncodeToPNG()));
  EXPECT_TRUE(texture.IsDestroyed());
}

TEST_F(TextureTest, ReadPixelsCopiesFromTheActiveTargetAfterRender) {
  // The capture of a window backdrop: render a camera into a new target,
  // draw an overlay on top, read a rectangle back into a new texture.
  auto target = std::make_shared<RenderTexture>(32, 16, 24);
  target->SetName("new:CaptureScreenToRenderTexture");
  Camera* camera = SceneObject::Create("Main")->AddComponent<Camera>();
  camera->SetTargetTexture(target);
  camera->SetClearFlags(CameraClearFlags::SolidColor);
  camera->SetBackgroundColor({0.2f, 0.4f, 0.6f, 0.8f});
  // No draw hook is set yet, so this pass leaves just the background colour in the target.
  camera->Render();
  Camera::SetDrawHook([](Camera&, RenderTexture& into) { into.pixels().at(5, 6) = {255, 255, 0, 255}; });
  Camera* stamp = SceneObject::Create("LogoCamera")->AddComponent<Camera>();
  stamp->SetTargetTexture(target);
  // A depth-only clear keeps the colours of the first pass, so the second camera changes only the
  // pixel its hook writes.
  stamp->SetClearFlags(CameraClearFlags::Depth);
  stamp->Render();

  RenderTexture::SetActive(target);
  PixelTexture2D shot("screenShot", 8, 8, TextureFormat::RGB24, false);
  // The block starts at (4, 4), so the yellow pixel at (5, 6) in the target arrives at (1, 2).
  shot.ReadPixels({4, 4, 8, 8}, 0, 0);
  shot.Apply();
  EXPECT_EQ(shot.pixels().at(1, 2), (Color32{255, 255, 0, 255}));
  EXPECT_EQ(shot.pixels().at(7, 7), (Color32{51, 102, 153, 255}));  // alpha dropped by RGB24
  EXPECT_FALSE(log->Contains("out of bounds"));

  // A block reaching past the target is clipped and reported.
  PixelTexture2D edge("edge", 8, 8);
  // Only 4 columns and 4 rows of the 32 x 16 target are left from (28, 12). Placed at (2, 2), they
  // fill up to (5, 5), and (6, 6) stays as it was.
  edge.ReadPixels({28, 12, 8, 8}, 2, 2);
  EXPECT_TRUE(log->Contains("Texture2D.ReadPixels 'edge': trying to read pixels out of bounds"));
  EXPECT_EQ(edge.pixels().at(5, 5), (Color32{51, 102, 153, 204}));
  EXPECT_EQ(edge.pixels().at(6, 6), (Color32{0, 0, 0, 0}));  // outside the target: untouched

  RenderTexture::SetActive(nullptr);
  edge.ReadPixels({0, 0, 1, 1}, 0, 0);
  EXPECT_TRUE(log->Contains("Texture2D.ReadPixels 'edge': no active render texture"));
}

// A capture taking the target's whole contents gets what a read of them
// gives (a clear not yet written, written pixels, a format that rounds),
// leaves the target released, and the texture holding them rounds them to
// its own format as a read into it would.
TEST_F(TextureTest, TakenContentsAreWhatAReadGivesAndTheTargetIsReleased) {
  // `into` is the format of both textures, the one read into and the one built from the taken
  // pixels, so the two can be compared directly.
  struct Case {
    const char* what;
    RenderTextureFormat format;
    bool written;
    TextureFormat into;
  };
  const Color clear{0.2f, 0.4f, 0.6f, 0.8f};
  for (const Case& c : {Case{"clear", RenderTextureFormat::Default, false, TextureFormat::RGBA32},
                        Case{"written", RenderTextureFormat::ARGB32, true, TextureFormat::RGB24},
                        Case{"rounded", RenderTextureFormat::ARGB4444, false, TextureFormat::RGBA32}}) {
    SCOPED_TRACE(c.what);
    auto target = std::make_shared<RenderTexture>(6, 4, 24, c.format);
    target->Clear(clear);
    // The odd alpha of 10 must be dropped by RGB24 on both paths.
    if (c.written) target->pixels().at(5, 3) = Color32{255, 255, 0, 10};
    RenderTexture::SetActive(target);
    PixelTexture2D read("read", 6, 4, c.into, false);
    // The read has to come before TakePixels, which leaves the target released and so without
    // contents to compare.
    read.ReadPixels({0, 0, 6, 4}, 0, 0);
    RenderTexture::SetActive(nullptr);

    PixelTexture2D taken("taken", target->TakePixels(), c.into, false);
    EXPECT_EQ(taken.pixels(), read.pixels());
    EXPECT_EQ(taken.width(), 6);
    EXPECT_EQ(taken.height(), 4);
    EXPECT_NE(taken.contentsVersion(), 0u);
    EXPECT_FALSE(target->IsCreated());
    // Asking a released target for its pixels creates it again, blank.
    EXPECT_EQ(target->pixels().at(0, 0), (Color32{0, 0, 0, 0})) << "recreated empty";
  }
}

TEST_F(TextureTest, RenderTexturesLifeAndTemporaryPool) {
  RenderTexture target(64, 32, 24);
  target.SetName("new:sceneTexture");
  target.SetAntiAliasing(2);
  // Size and anti-aliasing may change freely until the target is created.
  target.SetWidth(128);
  EXPECT_EQ(target.width(), 128);
  EXPECT_EQ(target.name(), "new:sceneTexture");
  target.Clear({1, 1, 1, 1});  // first use creates it
  EXPECT_TRUE(target.IsCreated());
  // Both setters are refused once the target exists. Each logs one message and keeps the old
  // value, hence the count of 2 below.
  target.SetWidth(16);
  target.SetAntiAliasing(4);
  EXPECT_EQ(target.width(), 128);
  EXPECT_EQ(target.antiAliasing(), 2);
  EXPECT_EQ(log->Count("of an already created render texture is not supported"), 2u);
  target.SetAntiAliasing(3);
  EXPECT_TRUE(log->Contains("invalid anti-aliasing value 3"));
  // Releasing lifts the restriction, so the value 4 refused above is accepted now.
  target.Release();
  target.SetAntiAliasing(4);
  EXPECT_EQ(target.antiAliasing(), 4);
  EXPECT_EQ(target.pixels().at(0, 0), (Color32{0, 0, 0, 0}));  // recreated empty

  RenderTexture shallow(256, 256, 0, RenderTextureFormat::ARGB4444);
  shallow.Clear({0.5f, 0.5f, 0.5f, 0.5f});
  // 0.5 rounds to 8 of 15 in a 4-bit channel, and 8 * 17 is 136.
  EXPECT_EQ(shallow.pixels().at(0, 0), (Color32{136, 136, 136, 136}));

  auto a = RenderTexture::GetTemporary(32, 32);
  auto b = RenderTexture::GetTemporary(32, 32);
  EXPECT_NE(a, b);
  RenderTexture::ReleaseTemporary(a);
  // The pool counts only targets handed back; `b` is still out.
  EXPECT_EQ(RenderTexture::temporaryPoolSize(), 1u);
  EXPECT_NE(RenderTexture::GetTemporary(32, 16), a);  // another description: a new target
  EXPECT_EQ(RenderTexture::temporaryPoolSize(), 1u);
  // Needs the same size as the released target; the 32 x 16 request above left it in the pool.
  EXPECT_EQ(RenderTexture::GetTemporary(32, 32), a);  // the released one comes back
  RenderTexture::ReleaseTemporary(b);
  // A second release of the same target is reported in the log, and so is releasing one that the
  // pool did not make.
  RenderTexture::ReleaseTemporary(b);
  EXPECT_TRUE(log->Contains("was released twice"));
  auto own = std::make_shared<RenderTexture>(4, 4, 0);
  RenderTexture::ReleaseTemporary(own);
  EXPECT_TRUE(log->Contains("was not made by GetTemporary"));

  RenderTexture::SetActive(own);
  // Destroying the active target leaves nothing to read from, so ReadPixels reports the same as
  // when none was set.
  own->Destroy();
  EXPECT_FALSE(own->IsCreated());
  PixelTexture2D shot("shot", 4, 4);
  shot.ReadPixels({0, 0, 4, 4}, 0, 0);
  EXPECT_TRUE(log->Contains("no active render texture"));
}

// Contents a renderer keeps in a form of its own reach every reader of the
// pixels, once: a copy takes them as they are, and a clear or a release
// drops them.
TEST_F(TextureTest, PendingContentsAreWrittenInWhenThePixelsAreRead) {
  // Stands for contents kept outside the pixel buffer. `writes` counts full writes and is mutable
  // because WriteInto is const.
  struct Painted : RenderTexture::PendingContents {
    Color32 colour;
    mutable int writes = 0;
    explicit Painted(Color32 c) : colour(c) {}
    void WriteInto(PixelBuffer& pixels, RenderTextureFormat) const override {
      ++writes;
      pixels.Fill(colour);
    }
    // The source position is unnamed because every pixel has the same colour. Alpha 128 differs
    // from what WriteInto gives; the RGB24 texture below must turn it into 255.
    void ReadBlock(int, int, int w, int h, PixelBuffer& into, int destX, int destY) const override {
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) into.at(destX + x, destY + y) = Color32{colour.r, colour.g, colour.b, 128};
    }
  };
  const Color32 green{0, 255, 0, 255};
  RenderTexture target(4, 4, 0);
  auto painted = std::make_shared<Painted>(green);
  target.SetPendingContents(painted);
  EXPECT_TRUE(target.IsCreated());
  // Copying writes the pending contents into the copy's own pixels, which is the first write, and
  // leaves them pending in the original.
  RenderTexture copy(target);
  EXPECT_EQ(copy.pendingContents(), nullptr);
  EXPECT_EQ(copy.pixels().at(3, 3), green);
  EXPECT_EQ(target.pendingContents(), painted);  // the original still keeps them
  // Reading the pixels writes the contents in and lets go of them, which is the second write; the
  // read two lines down has nothing left to write.
  EXPECT_EQ(target.pixels().at(0, 0), green);
  EXPECT_EQ(target.pendingContents(), nullptr);
  target.pixels();
  EXPECT_EQ(painted->writes, 2);  // the copy's and the target's, once each

  // A read of a block takes it from where the contents are kept.
  auto shown = std::make_shared<RenderTexture>(4, 4, 0);
  shown->SetPendingContents(painted);
  RenderTexture::SetActive(shown);
  PixelTexture2D shot("shot", 2, 2, TextureFormat::RGB24, false);
  shot.ReadPixels({1, 1, 2, 2}, 0, 0);
  RenderTexture::SetActive(nullptr);
  EXPECT_EQ(shot.pixels().at(1, 1), green);  // alpha dropped by RGB24
  // ReadPixels went through ReadBlock, so the contents are still pending and the write count has
  // not moved.
  EXPECT_EQ(shown->pendingContents(), painted);
  EXPECT_EQ(painted->writes, 2);

  target.SetPendingContents(painted);
  target.Clear({1, 0, 0, 1});
  EXPECT_EQ(target.pendingContents(), nullptr);
  // After a clear the whole target is a single colour, which can be asked for without going
  // through the pixels.
  EXPECT_EQ(target.uniformContents(), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(target.pixels().at(2, 1), (Color32{255, 0, 0, 255}));
  target.SetPendingContents(painted);
  target.Release();
  EXPECT_EQ(target.pixels().at(2, 1), (Color32{0, 0, 0, 0}));
  // Neither the clear nor the release wrote the pending contents first; they were dropped
  // unwritten.
  EXPECT_EQ(painted->writes, 2);
}

TEST_F(TextureTest, AssetTexturesDecodeTheirPngBytes) {
  const std::vector<uint8_t> png = HandMadePng(2, 1, 4, {1, 2, 3, 4, 5, 6, 7, 8});
  // This texture carries packed PNG bytes, which FromAsset decodes; the one below has only a size
  // and gives blank pixels of that size.
  const Texture2D packed("icon", 2, 1, png);
  auto pixels = PixelTexture2D::FromAsset(packed);
  EXPECT_EQ(pixels->name(), "icon");
  EXPECT_EQ(pixels->pixels().at(1, 0), (Color32{5, 6, 7, 8}));

  const Texture2D sized("sized", 3, 5);
  auto empty = PixelTexture2D::FromAsset(sized);
  EXPECT_EQ(empty->width(), 3);
  EXPECT_EQ(empty->height(), 5);
  EXPECT_EQ(empty->GetPixel(2, 4), Color::clear());
}

TEST_F(TextureTest, TheLiveCountFollowsTargetsMadeCopiedPooledAndDestroyed) {
  // Counts are compared with this starting value, so the test does not depend on the number being
  // zero.
  const size_t base = RenderTexture::liveCount();
  {
    RenderTexture made(8, 8, 0);
    RenderTexture copy(made);
    EXPECT_EQ(RenderTexture::liveCount(), base + 2);
    auto pooled = RenderTexture::GetTemporary(8, 8);
    RenderTexture::ReleaseTemporary(pooled);
    // Dropping the local handle leaves the pool as the owner, so the target stays alive.
    pooled.reset();
    EXPECT_EQ(RenderTexture::liveCount(), base + 3);  // the pool holds it
    // Resetting the statics empties the pool and frees its target; the two locals go at the end of
    // the block.
    RenderTexture::ResetStatics();
    EXPECT_EQ(RenderTexture::liveCount(), base + 2);
  }
  EXPECT_EQ(RenderTexture::liveCount(), base);
}

}  // namespace
}  // namespace engine::test
