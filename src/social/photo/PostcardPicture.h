#pragma once
// The photo of a postcard as the detail window and the book's cells show it:
// the JPEG file the postcard spot wrote, decoded once per postcard and
// shared by every image that shows it (the cache keeps no picture alive by
// itself, and a rewritten file is read again).
//
// Threads: main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"

namespace engine {
class Image;
class PixelTexture2D;
}  // namespace engine

namespace PostcardPicture {

// The decoded picture of `path` for `postcardId`; none for a missing, empty
// or undecodable file.
std::shared_ptr<engine::PixelTexture2D> Load(int32_t postcardId, const std::string& path);
// Logs the path, loads the picture and on the next frame shows all of it in
// `image` (pivot at the lower left); an unreadable file leaves the image
// as it was.
engine::Routine ShowInto(int32_t postcardId, std::string path, engine::Ref<engine::Image> image);
// Pictures still alive in the cache (for tests of the sharing).
int LiveCount();

}  // namespace PostcardPicture
