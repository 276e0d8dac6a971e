/*
 * Reads, writes and compares PNG pictures, and checks or rebuilds a folder of reference pictures.
 * PicturesByKey turns numbered picture files into stable keys, and both folder operations start
 * from that map. CheckAgainstReferences loads each pair through ReadPng, judges it with Compare
 * and collects faults as text instead of stopping at the first. WriteReferences goes the other
 * way, refilling the folder under the same keys, so a later check looks for the names it wrote. No
 * state is kept between calls; everything passes through the folders and the returned values.
 */
#include "road/GoldenPictures.h"

#include <png.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <set>
#include <stdexcept>

namespace golden {

namespace fs = std::filesystem;

namespace {

// "NNN-<name>.png": the name; nullopt for any other file.
std::optional<std::string> PictureName(const std::string& file) {
  // Prefix "NNN-" and suffix ".png" take 8 characters, so a longer file has a name of at least
  // one; testing the size first also keeps file[3] in range. "001-WinLogin.png" has 16 characters
  // and gives the 8 from index 4, "WinLogin".
  if (file.size() <= 8 || !file.ends_with(".png") || file[3] != '-') return std::nullopt;
  // The cast matters because std::isdigit is undefined for negative char values, which non-ASCII
  // bytes can be.
  for (int i = 0; i < 3; ++i)
    if (!std::isdigit(static_cast<unsigned char>(file[i]))) return std::nullopt;
  return file.substr(4, file.size() - 8);
}

// Takes every .png whatever its name, sorted because directory order is unspecified. A folder that
// cannot be opened gives an empty list, not an exception.
std::vector<std::string> ReferenceFiles(const fs::path& folder) {
  std::vector<std::string> files;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".png") files.push_back(entry.path().filename().string());
  std::sort(files.begin(), files.end());
  return files;
}

std::string Size(const Image& image) { return std::to_string(image.width) + "x" + std::to_string(image.height); }

}  // namespace

std::optional<Image> ReadPng(const fs::path& file, std::string* error) {
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, file.c_str())) {
    *error = png.message;
    return std::nullopt;
  }
  // Must be set between begin and finish: it makes libpng convert any PNG to 8-bit RGBA, and
  // PNG_IMAGE_SIZE below computes the buffer from it.
  png.format = PNG_FORMAT_RGBA;
  Image image;
  image.width = static_cast<int>(png.width);
  image.height = static_cast<int>(png.height);
  image.rgba.resize(PNG_IMAGE_SIZE(png));
  if (!png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr)) {
    *error = png.message;
    png_image_free(&png);
    return std::nullopt;
  }
  return image;
}

bool WritePng(const Image& image, const fs::path& file) {
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = PNG_FORMAT_RGBA;
  // The zero stride means tightly packed rows. libpng is not told the buffer's length, so rgba
  // must hold width * height * 4 bytes.
  return png_image_write_to_file(&png, file.c_str(), 0, image.rgba.data(), 0, nullptr) != 0;
}

Comparison Compare(const Image& reference, const Image& actual, const Tolerance& tolerance) {
  Comparison result;
  // The buffer sizes are compared too, since the loop below indexes both buffers by the
  // reference's pixel count.
  result.sameSize = reference.width == actual.width && reference.height == actual.height &&
                    reference.rgba.size() == actual.rgba.size();
  if (!result.sameSize) return result;
  result.diff = reference;
  const size_t pixels = reference.rgba.size() / 4;
  for (size_t i = 0; i < pixels; ++i) {
    const uint8_t* a = &reference.rgba[i * 4];
    const uint8_t* b = &actual.rgba[i * 4];
    int worst = 0;
    for (int c = 0; c < 4; ++c) worst = std::max(worst, std::abs(a[c] - b[c]));
    // Includes differences within the tolerance, so worst can be 8 while differing is 0.
    result.worst = std::max(result.worst, worst);
    uint8_t* out = &result.diff.rgba[i * 4];
    if (worst > tolerance.channel) {
      // The post-increment lets only the first differing pixel set the position: at width 6, index
      // 8 is x 2, y 1.
      if (result.differing++ == 0) {
        result.firstX = static_cast<int>(i % static_cast<size_t>(reference.width));
        result.firstY = static_cast<int>(i / static_cast<size_t>(reference.width));
      }
      out[0] = 255;
      out[1] = 0;
      out[2] = 0;
    } else {
      // The reference faded to a light grey, so that the red reads.
      const uint8_t grey = static_cast<uint8_t>(160 + (a[0] + a[1] + a[2]) / 3 * 95 / 255);
      // Grey stays within 160 to 255. For 40, 80, 120 the mean is 80, 80 * 95 / 255 is 29, and the
      // grey is 189.
      out[0] = out[1] = out[2] = grey;
    }
    // Opaque even where the reference is transparent, so a pixel differing only in alpha still
    // shows red.
    out[3] = 255;
  }
  result.matches = result.differing <= tolerance.pixels;
  return result;
}

std::map<std::string, std::string> PicturesByKey(const fs::path& folder) {
  std::vector<std::string> files;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec))
    if (entry.is_regular_file() && PictureName(entry.path().filename().string()))
      files.push_back(entry.path().filename().string());
  // Numbers have a fixed three digits, so text order is number order; the occurrence count below
  // depends on it.
  std::sort(files.begin(), files.end());  // in the order taken
  std::map<std::string, int> seen;
  std::map<std::string, std::string> byKey;
  for (const std::string& file : files) {
    const std::string name = *PictureName(file);
    const int occurrence = ++seen[name];
    // With 001-WinLogin.png and 003-WinLogin.png, the first becomes "WinLogin" and the second
    // "WinLogin-2".
    byKey[occurrence == 1 ? name : name + "-" + std::to_string(occurrence)] = file;
  }
  return byKey;
}

std::vector<std::string> CheckAgainstReferences(const fs::path& pictures, const fs::path& references,
                                                const fs::path& output, const Tolerance& tolerance) {
  std::vector<std::string> faults;
  std::error_code ec;
  // Deletes the whole tree, so output must be a folder that holds nothing else worth keeping.
  fs::remove_all(output, ec);
  fs::create_directories(output, ec);
  const std::map<std::string, std::string> taken = PicturesByKey(pictures);
  std::set<std::string> matched;
  for (const auto& [key, file] : taken) {
    const std::string reference = key + ".png";
    if (!fs::exists(references / reference)) {
      faults.push_back(reference + " (the road's picture " + file + ") has no reference in " + references.string() +
                       "; if the road now pictures it on purpose, add it with scripts/update-golden");
      continue;
    }
    // Recorded before either file is read, so an unreadable one is reported once and not again as
    // a reference without a picture.
    matched.insert(reference);
    std::string error;
    const std::optional<Image> expected = ReadPng(references / reference, &error);
    if (!expected) {
      faults.push_back(reference + ": the reference cannot be read: " + error);
      continue;
    }
    const std::optional<Image> actual = ReadPng(pictures / file, &error);
    if (!actual) {
      faults.push_back(reference + ": the road's picture " + file + " cannot be read: " + error);
      continue;
    }
    const Comparison comparison = Compare(*expected, *actual, tolerance);
    if (comparison.matches) continue;
    const fs::path actualCopy = output / (key + "-actual.png");
    // Copied ahead of the size test, so a resized picture leaves its copy too, although it has no
    // difference picture.
    fs::copy_file(pictures / file, actualCopy, fs::copy_options::overwrite_existing, ec);
    if (!comparison.sameSize) {
      faults.push_back(reference + ": the road's picture " + file + " is " + Size(*actual) + ", the reference " +
                       Size(*expected) + "; the picture: " + actualCopy.string());
      continue;
    }
    const fs::path diff = output / (key + "-diff.png");
    WritePng(comparison.diff, diff);
    faults.push_back(reference + ": " + std::to_string(comparison.differing) + " pixels differ by more than " +
                     std::to_string(tolerance.channel) + " (at most " + std::to_string(tolerance.pixels) +
                     " may; the first at " + std::to_string(comparison.firstX) + "," +
                     std::to_string(comparison.firstY) + " from the top left, the largest difference " +
                     std::to_string(comparison.worst) + "); the difference: " + diff.string() +
                     ", the picture: " + actualCopy.string());
  }
  // The reverse pass: the loop above starts from pictures and cannot notice a reference that none
  // of them claimed.
  for (const std::string& reference : ReferenceFiles(references))
    if (!matched.contains(reference))
      faults.push_back("the reference " + reference + " matched no picture of the road; if the road no longer "
                       "pictures it on purpose, scripts/update-golden removes it");
  return faults;
}

std::vector<std::string> WriteReferences(const fs::path& pictures, const fs::path& references) {
  std::error_code ec;
  fs::create_directories(references, ec);
  // Clearing first drops references whose key is no longer pictured. Files without the .png
  // extension stay.
  for (const std::string& old : ReferenceFiles(references)) fs::remove(references / old, ec);
  std::vector<std::string> written;
  for (const auto& [key, file] : PicturesByKey(pictures)) {
    // Written again, at the writer's usual compression: the road writes its
    // pictures quickly rather than small.
    std::string error;
    const std::optional<Image> image = ReadPng(pictures / file, &error);
    if (!image) throw std::runtime_error("golden: cannot read " + (pictures / file).string() + ": " + error);
    if (!WritePng(*image, references / (key + ".png")))
      throw std::runtime_error("golden: cannot write " + (references / (key + ".png")).string());
    written.push_back(key);
  }
  return written;
}

}  // namespace golden
