/*
 * Turns PNG and JPEG bytes into bottom-up RGBA pixels and back. Decode picks a decoder by
 * signature, and both decoders check the image's sides after reading the header and before
 * allocating pixels. PNG rows are flipped by handing libpng a negative stride, while JPEG goes
 * through a top-down RGB buffer that is flipped by hand. The libjpeg calls sit in two row
 * functions of their own, because its errors leave by longjmp, which must not jump over C++
 * destructors.
 */
#include "engine/render/ImageCodec.h"

// jpeglib.h needs size_t and FILE declared first.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <csetjmp>

#include <jpeglib.h>
#include <png.h>

#include <algorithm>

namespace engine {
namespace {

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// The reason is optional: a null error pointer just discards it.
bool Fail(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return false;
}

// Zero sides are refused along with oversized ones, so neither decoder builds an empty
// PixelBuffer.
bool SideTooLarge(uint64_t width, uint64_t height) {
  return width == 0 || height == 0 || width > PixelBuffer::kMaxSide || height > PixelBuffer::kMaxSide;
}

// --- PNG (the simplified API: no longjmp reaches our frames) ---

std::optional<PixelBuffer> DecodePng(std::span<const uint8_t> bytes, std::string* error) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    Fail(error, std::string("PNG: ") + image.message);
    return std::nullopt;
  }
  if (SideTooLarge(image.width, image.height)) {
    // After a successful begin_read the image owns libpng's read state, so leaving before
    // finish_read has to free it.
    png_image_free(&image);
    Fail(error, "PNG: image size " + std::to_string(image.width) + "x" + std::to_string(image.height) +
                    " is not supported");
    return std::nullopt;
  }
  // Asks libpng to convert any colour type to 8-bit RGBA. It must be set before the stride is
  // computed, since the macro reads the format: a row 3 pixels wide takes 12 bytes. The result is
  // written straight into the Color32 array, which relies on its r, g, b, a byte layout.
  image.format = PNG_FORMAT_RGBA;
  PixelBuffer pixels(static_cast<int>(image.width), static_cast<int>(image.height));
  const png_int_32 stride = static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
  // A negative stride stores the rows bottom-up, PixelBuffer's order.
  if (!png_image_finish_read(&image, nullptr, pixels.data().data(), -stride, nullptr)) {
    Fail(error, std::string("PNG: ") + image.message);
    png_image_free(&image);
    return std::nullopt;
  }
  return pixels;
}

}  // namespace

// Gives an empty vector both for an empty buffer and when libpng fails; no reason is reported.
std::vector<uint8_t> ImageCodec::EncodePng(const PixelBuffer& pixels, bool withAlpha) {
  if (pixels.empty()) return {};
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(pixels.width());
  image.height = static_cast<png_uint_32>(pixels.height());
  image.format = withAlpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb;
  const void* source = pixels.data().data();
  // libpng's RGB format expects packed 3-byte pixels, so the colours are copied without alpha. The
  // copy stays bottom-up like the original, which lets the same negative stride serve both cases,
  // and it must outlive both write calls below.
  if (!withAlpha) {
    rgb.reserve(pixels.data().size() * 3);
    for (const Color32& c : pixels.data()) rgb.insert(rgb.end(), {c.r, c.g, c.b});
    source = rgb.data();
  }
  const png_int_32 stride = static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
  png_alloc_size_t size = 0;
  // With no output memory this call only works out the encoded size; the second call does the
  // writing into a buffer of that size.
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, source, -stride, nullptr)) return {};
  std::vector<uint8_t> out(size);
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, source, -stride, nullptr)) return {};
  out.resize(size);
  return out;
}

// --- JPEG (classic API: errors longjmp back to the frame that set the jump) ---

namespace {

// The manager has to stay the first member: libjpeg only keeps a pointer to it, and JpegErrorExit
// casts that pointer back to the whole struct to reach the jump buffer.
struct JpegError {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

// libjpeg requires that error_exit never returns, and its default handler ends the process. This
// one saves the message and jumps back to the row function that called setjmp.
void JpegErrorExit(j_common_ptr info) {
  auto* error = reinterpret_cast<JpegError*>(info->err);
  (*info->err->format_message)(info, error->message);
  std::longjmp(error->jump, 1);
}

// Corrupt-data warnings are not errors: the decoder goes on as libjpeg does.
void JpegSilentMessage(j_common_ptr) {}

// Only C objects live in this frame between setjmp and any longjmp; the
// outputs belong to the caller. Rows come out top-down, 3 bytes a pixel.
bool DecodeJpegRows(std::span<const uint8_t> bytes, std::vector<uint8_t>& rgb, int& width, int& height,
                    char* message) {
  jpeg_decompress_struct info;
  JpegError error;
  // Installed before jpeg_create_decompress, because that call already reports its errors through
  // the manager.
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = JpegErrorExit;
  error.manager.output_message = JpegSilentMessage;
  // setjmp gives 0 on the direct call and 1 when JpegErrorExit jumps back, so this block runs only
  // after a libjpeg error.
  if (setjmp(error.jump)) {
    std::strncpy(message, error.message, JMSG_LENGTH_MAX);
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  if (SideTooLarge(info.image_width, info.image_height)) {
    std::snprintf(message, JMSG_LENGTH_MAX, "image size %ux%u is not supported", info.image_width,
                  info.image_height);
    jpeg_destroy_decompress(&info);
    return false;
  }
  // Has to come between reading the header, which sets a default colour space, and starting
  // decompression, which fixes the output format.
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  width = static_cast<int>(info.output_width);
  height = static_cast<int>(info.output_height);
  const size_t row_bytes = static_cast<size_t>(width) * 3;
  rgb.assign(row_bytes * height, 0);
  // jpeg_read_scanlines advances output_scanline, which both ends the loop and selects the next
  // row's place in the buffer.
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = rgb.data() + row_bytes * info.output_scanline;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

// Rows top-down, 3 bytes a pixel. The output buffer is malloc'd by libjpeg.
bool EncodeJpegRows(const std::vector<uint8_t>& rgb, int width, int height, int quality, unsigned char** out,
                    unsigned long* size) {
  jpeg_compress_struct info;
  JpegError error;
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = JpegErrorExit;
  error.manager.output_message = JpegSilentMessage;
  if (setjmp(error.jump)) {
    jpeg_destroy_compress(&info);
    return false;
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, out, size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  // The defaults depend on in_color_space, so that is set first. Quality comes after, because
  // setting the defaults would overwrite its tables.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  const size_t row_bytes = static_cast<size_t>(width) * 3;
  while (info.next_scanline < info.image_height) {
    // libjpeg's row type is not const, but the compressor only reads the samples.
    JSAMPROW row = const_cast<JSAMPLE*>(rgb.data() + row_bytes * info.next_scanline);
    jpeg_write_scanlines(&info, &row, 1);
  }
  // Flushes the remaining data and stores the final buffer and length through out and size, so it
  // must run before the destroy.
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return true;
}

std::optional<PixelBuffer> DecodeJpeg(std::span<const uint8_t> bytes, std::string* error) {
  std::vector<uint8_t> rgb;
  int width = 0, height = 0;
  char message[JMSG_LENGTH_MAX] = {};
  if (!DecodeJpegRows(bytes, rgb, width, height, message)) {
    Fail(error, std::string("JPEG: ") + message);
    return std::nullopt;
  }
  PixelBuffer pixels(width, height);
  for (int y = 0; y < height; ++y) {
    // Flips the rows: in an image 4 high, y 0 takes file row 3 and y 3 takes file row 0.
    const uint8_t* row = rgb.data() + static_cast<size_t>(height - 1 - y) * width * 3;
    for (int x = 0; x < width; ++x) pixels.at(x, y) = {row[3 * x], row[3 * x + 1], row[3 * x + 2], 255};
  }
  return pixels;
}

}  // namespace

std::vector<uint8_t> ImageCodec::EncodeJpg(const PixelBuffer& pixels, int quality) {
  if (pixels.empty()) return {};
  const int width = pixels.width(), height = pixels.height();
  std::vector<uint8_t> rgb;
  rgb.reserve(static_cast<size_t>(width) * height * 3);
  // Walks from the highest y down, because the buffer's last row is the top of the image and
  // EncodeJpegRows expects the top row first.
  for (int y = height - 1; y >= 0; --y)
    for (int x = 0; x < width; ++x) {
      const Color32 c = pixels.at(x, y);
      rgb.insert(rgb.end(), {c.r, c.g, c.b});
    }
  // A null pointer and zero size tell jpeg_mem_dest to allocate the output itself. It uses malloc,
  // hence std::free rather than delete once the bytes are copied.
  unsigned char* out = nullptr;
  unsigned long size = 0;
  const bool ok = EncodeJpegRows(rgb, width, height, std::clamp(quality, 1, 100), &out, &size);
  std::vector<uint8_t> bytes;
  if (ok && out) bytes.assign(out, out + size);
  std::free(out);
  return bytes;
}

// Lengths are checked before any byte is read, so short or empty input is Unknown.
ImageFileType ImageCodec::Sniff(std::span<const uint8_t> bytes) {
  if (bytes.size() >= 8 && std::memcmp(bytes.data(), kPngSignature, 8) == 0) return ImageFileType::Png;
  if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) return ImageFileType::Jpeg;
  return ImageFileType::Unknown;
}

// The error string is written only on failure; after a success it keeps whatever it held before.
std::optional<PixelBuffer> ImageCodec::Decode(std::span<const uint8_t> bytes, std::string* error) {
  switch (Sniff(bytes)) {
    case ImageFileType::Png:
      return DecodePng(bytes, error);
    case ImageFileType::Jpeg:
      return DecodeJpeg(bytes, error);
    case ImageFileType::Unknown:
      break;
  }
  Fail(error, "not a PNG or JPEG file");
  return std::nullopt;
}

}  // namespace engine
