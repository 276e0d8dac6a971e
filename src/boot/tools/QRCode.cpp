#include "boot/tools/QRCode.h"

#include "engine/render/PixelTexture2D.h"
#include "engine/services/QRCode.h"

std::shared_ptr<engine::PixelTexture2D> QRCode::GenerateTexture(const std::string& content, int width, int height) {
  const engine::QRMatrix matrix = engine::QRCode::Encode(content, width, height, 1, engine::QRErrorCorrection::M);
  auto texture = std::make_shared<engine::PixelTexture2D>("qrcode", matrix.width, matrix.height);
  const engine::Color black{0, 0, 0, 1};
  const engine::Color white{1, 1, 1, 1};
  for (int c = 0; c < matrix.width; ++c)
    for (int r = 0; r < matrix.height; ++r) {
      // Guard: texel (c, r) takes the matrix entry at column r, row c; only
      // matrices as wide as high have that entry for every texel.
      const bool set = r < matrix.width && c < matrix.height && matrix.Get(r, c);
      texture->SetPixel(c, r, set ? black : white);
    }
  texture->Apply();
  return texture;
}

std::optional<std::string> QRCode::DecodeImage(const std::vector<engine::Color32>& image, int width, int height) {
  if (!m_barcodeRender) m_barcodeRender = std::make_shared<BarcodeReader>();
  ++m_barcodeRender->decodes;
  // Guard: a picture whose pixels do not fill its size reads as no code.
  if (width <= 0 || height <= 0 || image.size() != static_cast<size_t>(width) * static_cast<size_t>(height))
    return std::nullopt;
  // The decoder reads rows from the top; texture pixels come from the bottom.
  std::vector<uint8_t> rgba;
  rgba.reserve(image.size() * 4);
  for (int y = height - 1; y >= 0; --y)
    for (int x = 0; x < width; ++x) {
      const engine::Color32 p = image[static_cast<size_t>(y) * width + x];
      rgba.insert(rgba.end(), {p.r, p.g, p.b, p.a});
    }
  std::optional<std::string> text = engine::QRCode::DecodeRGBA32(rgba, width, height);
  if (text) m_barcodeRender.reset();
  return text;
}
