#pragma once
// QR codes: encoding (libqrencode) and decoding (zbar).
//
// Encoding puts the text's UTF-8 bytes in one byte-mode segment behind an
// ECI 26 (UTF-8) header, so readers do not guess the character set.
// EncodeModules gives the symbol's modules alone; Encode fits the symbol,
// with `margin` modules of quiet zone on every side, into a requested size:
// the largest whole-number scale that fits, centred, the rest white; a
// requested size below the symbol plus margins gives that minimum instead.
//
// Decoding reads 8-bit grey (0 black, 255 white) or 32-bit colour pixels
// (R, G, B, A bytes), row by row from the top; it returns the first QR
// symbol's text, or none.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class QRErrorCorrection { L, M, Q, H };

// A grid of cells, row-major from the top-left; true = dark.
struct QRMatrix {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> cells;
  bool Get(int x, int y) const { return cells[static_cast<size_t>(y) * width + x] != 0; }
};

class QRCode {
 public:
  // Throws std::runtime_error when the text does not fit in a QR symbol.
  static QRMatrix EncodeModules(std::string_view text, QRErrorCorrection level = QRErrorCorrection::M);
  static QRMatrix Encode(std::string_view text, int width, int height, int margin = 1,
                         QRErrorCorrection level = QRErrorCorrection::M);
  // One grey byte per cell, each cell `scale` × `scale` pixels.
  static std::vector<uint8_t> ToGray(const QRMatrix& matrix, int scale = 1);

  static std::optional<std::string> DecodeGray(std::span<const uint8_t> pixels, int width, int height);
  static std::optional<std::string> DecodeRGBA32(std::span<const uint8_t> pixels, int width, int height);
};

}  // namespace engine
