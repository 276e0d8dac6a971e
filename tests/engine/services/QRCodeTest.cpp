/*
 * Encodes text to QR matrices and reads it back from gray and RGBA pixels, then checks the pixel
 * layout at fitted and minimum sizes. An image without a symbol must give nullopt, while text too
 * long to encode throws.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/QRCode.h"

namespace engine::test {
namespace {

TEST(QRCodeTest, EncodeDecodeRoundTrip) {
  for (std::string text : {std::string("https://mirvale.example/invite?code=AB12"), std::string("邀请码：ZX-0042"),
                           std::string(300, 'q')}) {
    SCOPED_TRACE(text);
    QRMatrix code = QRCode::Encode(text, 256, 256, 1);
    EXPECT_EQ(code.width, 256);
    EXPECT_EQ(code.height, 256);
    auto gray = QRCode::ToGray(code);
    EXPECT_EQ(QRCode::DecodeGray(gray, code.width, code.height), text);

    std::vector<uint8_t> rgba;
    // Each gray value fills red, green and blue with opaque alpha, so both decoders see the same
    // picture.
    for (uint8_t g : gray) rgba.insert(rgba.end(), {g, g, g, 255});
    EXPECT_EQ(QRCode::DecodeRGBA32(rgba, code.width, code.height), text);
  }
}

TEST(QRCodeTest, SizeScaleAndQuietZone) {
  QRMatrix modules = QRCode::EncodeModules("hello");
  ASSERT_EQ(modules.width, 21) << "version 1";
  // Finder pattern: the corner module and its 7-module dark border.
  EXPECT_TRUE(modules.Get(0, 0));
  EXPECT_TRUE(modules.Get(6, 6));
  EXPECT_FALSE(modules.Get(1, 1));

  // 23 modules with margin 1 fit 100 pixels 4 times: 84 pixels, centred.
  QRMatrix fitted = QRCode::Encode("hello", 100, 100, 1);
  EXPECT_EQ(fitted.width, 100);
  const int left = (100 - 21 * 4) / 2;
  // left is 8, so module (0,0) covers pixels 8 to 11 and module (1,1) starts at 12.
  EXPECT_FALSE(fitted.Get(left - 1, left - 1));
  EXPECT_TRUE(fitted.Get(left, left));
  EXPECT_TRUE(fitted.Get(left + 3, left + 3));
  EXPECT_FALSE(fitted.Get(left + 4, left + 4)) << "module (1,1) is light";

  // A size below the symbol plus its margins gives that minimum.
  QRMatrix minimum = QRCode::Encode("hello", 10, 10, 1);
  // 21 modules plus one margin module on either side make 23, at one pixel per module.
  EXPECT_EQ(minimum.width, 23);
  EXPECT_FALSE(minimum.Get(0, 0));
  EXPECT_TRUE(minimum.Get(1, 1));
}

TEST(QRCodeTest, DecodeWithoutASymbolGivesNone) {
  std::vector<uint8_t> white(64 * 64, 255);
  EXPECT_EQ(QRCode::DecodeGray(white, 64, 64), std::nullopt);
  // 64 x 65 needs 4160 pixels, but the buffer holds 4096.
  EXPECT_EQ(QRCode::DecodeGray(white, 64, 65), std::nullopt) << "too few pixels for the size";
  EXPECT_THROW(QRCode::EncodeModules(std::string(8000, 'x')), std::runtime_error);
}

}  // namespace
}  // namespace engine::test
