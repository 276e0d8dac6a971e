/*
 * Turns text into QR module grids or grey pixels, and reads text back from pixels. Encode builds
 * on EncodeModules and scales its grid into a larger one; ToGray can then render either grid.
 * DecodeRGBA32 reduces colour to grey and hands over to DecodeGray, which does the scanning. No
 * state is kept between calls: the library objects live in unique_ptrs for one call.
 */
#include "engine/services/QRCode.h"

#include <qrencode.h>
#include <zbar.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace engine {

namespace {

QRecLevel ToLevel(QRErrorCorrection level) {
  switch (level) {
    case QRErrorCorrection::L: return QR_ECLEVEL_L;
    case QRErrorCorrection::M: return QR_ECLEVEL_M;
    case QRErrorCorrection::Q: return QR_ECLEVEL_Q;
    case QRErrorCorrection::H: return QR_ECLEVEL_H;
  }
  return QR_ECLEVEL_M;
}

constexpr unsigned kEciUtf8 = 26;

}  // namespace

QRMatrix QRCode::EncodeModules(std::string_view text, QRErrorCorrection level) {
  // Version 0 lets libqrencode pick the smallest symbol that holds the data at this level.
  std::unique_ptr<QRinput, decltype(&QRinput_free)> input(QRinput_new2(0, ToLevel(level)), &QRinput_free);
  if (!input) throw std::runtime_error("QRCode: cannot start encoding");
  // The ECI header has to come before the segment it describes, so the two appends cannot be
  // swapped.
  if (QRinput_appendECIheader(input.get(), kEciUtf8) != 0 ||
      QRinput_append(input.get(), QR_MODE_8, static_cast<int>(text.size()),
                     reinterpret_cast<const unsigned char*>(text.data())) != 0) {
    throw std::runtime_error("QRCode: cannot encode the text");
  }
  std::unique_ptr<QRcode, decltype(&QRcode_free)> code(QRcode_encodeInput(input.get()), &QRcode_free);
  if (!code) throw std::runtime_error("QRCode: the text does not fit in a QR code");
  QRMatrix matrix;
  matrix.width = matrix.height = code->width;
  matrix.cells.resize(static_cast<size_t>(code->width) * code->width);
  // libqrencode packs several flags into each module byte; only the lowest bit says dark or light.
  for (size_t i = 0; i < matrix.cells.size(); ++i) matrix.cells[i] = code->data[i] & 1;
  return matrix;
}

QRMatrix QRCode::Encode(std::string_view text, int width, int height, int margin, QRErrorCorrection level) {
  QRMatrix modules = EncodeModules(text, level);
  margin = std::max(margin, 0);
  const int full = modules.width + 2 * margin;
  QRMatrix out;
  out.width = std::max(width, full);
  out.height = std::max(height, full);
  // The tighter side decides the scale. For 21 modules with margin 1, full is 23; a 50 x 100
  // request gives min(2, 4) = 2, so the symbol covers 42 pixels, with left = 4 and top = 29. As
  // the output is at least full on both sides, the scale never falls below 1.
  const int scale = std::max(1, std::min(out.width / full, out.height / full));
  const int left = (out.width - modules.width * scale) / 2;
  const int top = (out.height - modules.height * scale) / 2;
  out.cells.assign(static_cast<size_t>(out.width) * out.height, 0);
  for (int y = 0; y < modules.height; ++y) {
    for (int x = 0; x < modules.width; ++x) {
      if (!modules.Get(x, y)) continue;
      for (int dy = 0; dy < scale; ++dy) {
        uint8_t* row = &out.cells[static_cast<size_t>(top + y * scale + dy) * out.width + left + x * scale];
        std::fill(row, row + scale, 1);
      }
    }
  }
  return out;
}

std::vector<uint8_t> QRCode::ToGray(const QRMatrix& matrix, int scale) {
  scale = std::max(scale, 1);
  const int width = matrix.width * scale;
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * matrix.height * scale);
  for (int y = 0; y < matrix.height * scale; ++y) {
    for (int x = 0; x < width; ++x) {
      // Integer division maps pixels back to cells: at scale 3, pixels 0 to 2 read cell 0. Dark
      // becomes 0 and light 255, the polarity DecodeGray reads.
      pixels[static_cast<size_t>(y) * width + x] = matrix.Get(x / scale, y / scale) ? 0 : 255;
    }
  }
  return pixels;
}

std::optional<std::string> QRCode::DecodeGray(std::span<const uint8_t> pixels, int width, int height) {
  if (width <= 0 || height <= 0 || pixels.size() < static_cast<size_t>(width) * height) return std::nullopt;
  std::unique_ptr<zbar::zbar_image_scanner_t, decltype(&zbar::zbar_image_scanner_destroy)> scanner(
      zbar::zbar_image_scanner_create(), &zbar::zbar_image_scanner_destroy);
  // Switch every symbology off first, then QR alone back on; in the other order the QR setting
  // would be lost.
  zbar::zbar_image_scanner_set_config(scanner.get(), zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE, 0);
  zbar::zbar_image_scanner_set_config(scanner.get(), zbar::ZBAR_QRCODE, zbar::ZBAR_CFG_ENABLE, 1);
  std::unique_ptr<zbar::zbar_image_t, decltype(&zbar::zbar_image_destroy)> image(zbar::zbar_image_create(),
                                                                                 &zbar::zbar_image_destroy);
  zbar::zbar_image_set_format(image.get(), zbar_fourcc('Y', '8', '0', '0'));
  zbar::zbar_image_set_size(image.get(), static_cast<unsigned>(width), static_cast<unsigned>(height));
  // No cleanup handler is passed, so the pixels stay the caller's. They need only outlive the
  // image, which is destroyed before this function returns.
  zbar::zbar_image_set_data(image.get(), pixels.data(), static_cast<unsigned long>(width) * height, nullptr);
  // Zero means nothing was found and a negative value means the scan failed; both come back as
  // none.
  if (zbar::zbar_scan_image(scanner.get(), image.get()) <= 0) return std::nullopt;
  for (const zbar::zbar_symbol_t* symbol = zbar::zbar_image_first_symbol(image.get()); symbol;
       symbol = zbar::zbar_symbol_next(symbol)) {
    if (zbar::zbar_symbol_get_type(symbol) != zbar::ZBAR_QRCODE) continue;
    // Copied by length, since the data belongs to the image and may hold zero bytes.
    return std::string(zbar::zbar_symbol_get_data(symbol), zbar::zbar_symbol_get_data_length(symbol));
  }
  return std::nullopt;
}

std::optional<std::string> QRCode::DecodeRGBA32(std::span<const uint8_t> pixels, int width, int height) {
  if (width <= 0 || height <= 0 || pixels.size() < static_cast<size_t>(width) * height * 4) return std::nullopt;
  std::vector<uint8_t> gray(static_cast<size_t>(width) * height);
  for (size_t i = 0; i < gray.size(); ++i) {
    const uint8_t* p = &pixels[i * 4];
    // Rec. 601 luma, in integers.
    gray[i] = static_cast<uint8_t>((299 * p[0] + 587 * p[1] + 114 * p[2]) / 1000);
  }
  return DecodeGray(gray, width, height);
}

}  // namespace engine
