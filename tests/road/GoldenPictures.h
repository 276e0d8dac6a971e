#pragma once
// Golden pictures: the road's pictures of the screen compared with the
// references kept under tests/golden/road, the way UI toolkits test their
// drawing (a kept picture per screen, a small tolerance, a difference
// picture when one changed).
//
// Matching. A road picture "NNN-<name>.png" (numbered as taken) is matched
// by its name and its occurrence, not by its number, so that a window the
// road comes to picture earlier on does not shift every later picture: the
// first "WinLogin" is "WinLogin.png", the second "WinLogin-2.png". A picture
// without a reference fails (it is added on purpose with
// scripts/update-golden), and so does a reference no picture matched.
//
// Comparison. Two pictures match when they have the same size and at most
// `pixels` pixels differ by more than `channel` on some channel (red,
// green, blue or alpha, 0-255). A picture that does not match leaves, in
// the output folder, "<key>-actual.png" (the road's picture) and, when the
// sizes agree, "<key>-diff.png": the reference greyed, with the pixels
// beyond the tolerance in red.
//
// Header and source of the road test only.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace golden {

// RGBA, 8 bits a channel, rows from the top as a PNG file holds them.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
};

// The picture in `file`; nullopt (and the reason in `error`) when it is
// missing or not a PNG.
std::optional<Image> ReadPng(const std::filesystem::path& file, std::string* error);
bool WritePng(const Image& image, const std::filesystem::path& file);

struct Tolerance {
  int channel = 8;   // a channel may differ by this much
  int pixels = 16;   // this many pixels may differ by more
};

struct Comparison {
  bool sameSize = false;
  int differing = 0;  // pixels beyond the channel tolerance
  int worst = 0;      // the largest channel difference
  // The first differing pixel, from the top-left corner.
  int firstX = -1;
  int firstY = -1;
  bool matches = false;
  Image diff;  // when the sizes agree
};

Comparison Compare(const Image& reference, const Image& actual, const Tolerance& tolerance);

// The road's pictures in `folder` by their key ("WinLogin", "WinLogin-2"),
// each the file's name; files not named "NNN-<name>.png" are left out.
std::map<std::string, std::string> PicturesByKey(const std::filesystem::path& folder);

// Every picture of `pictures` against the references in `references`:
// one line per fault (a changed picture naming its difference and actual
// files written into `output`, a picture without a reference, a reference
// without a picture, an unreadable file); none when all match. `output`
// is emptied first.
std::vector<std::string> CheckAgainstReferences(const std::filesystem::path& pictures,
                                                const std::filesystem::path& references,
                                                const std::filesystem::path& output, const Tolerance& tolerance);

// Replaces the references (every PNG file in `references`) with the
// pictures of `pictures` under their keys; the keys written. Throws
// std::runtime_error when a picture cannot be read or written.
std::vector<std::string> WriteReferences(const std::filesystem::path& pictures,
                                         const std::filesystem::path& references);

}  // namespace golden
