// Fuzzes the asset-bundle reader and the asset decoders.
//
// The first input byte picks the road:
//   0     the rest is a container file: it must parse or be refused with a
//         reason; whatever parses re-encodes to a container that parses to
//         the same entries, and re-encoding that gives the same bytes; every
//         asset of it then decodes or is refused, without a crash.
//   1..9  the rest is the payload of one entry of that asset kind, wrapped
//         in a valid container (the CRC would stop nearly every mutation of
//         a whole file before the decoders see it) and decoded.

#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleFormat.h"
#include "engine/core/Log.h"

namespace {

class QuietSink : public engine::LogSink {
 public:
  void Write(engine::LogLevel, std::string_view) override {}
};

void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "check failed: %s\n", what);
    std::abort();
  }
}

std::vector<uint8_t> Reencode(const engine::BundleImage& image) {
  engine::BundleWriter writer(image.bundleName());
  std::string error;
  for (const auto& entry : image.entries()) {
    auto bytes = image.Bytes(entry);
    Check(writer.Add(entry.type, entry.name, std::vector<uint8_t>(bytes.begin(), bytes.end()), &error),
          "the writer accepts every entry the reader accepted");
  }
  auto out = writer.Finish(&error);
  Check(!out.empty(), "the writer accepts the bundle name the reader accepted");
  return out;
}

void Container(std::span<const uint8_t> bytes) {
  std::string error;
  auto image = engine::BundleImage::Parse(bytes, &error);
  if (!image) {
    Check(!error.empty(), "a refusal has a reason");
    return;
  }
  auto first = Reencode(*image);
  auto again = engine::BundleImage::Parse(std::span<const uint8_t>(first), &error);
  Check(again.has_value(), "a re-encoded bundle parses");
  Check(again->bundleName() == image->bundleName(), "same bundle name");
  Check(again->entries().size() == image->entries().size(), "same entry count");
  for (size_t i = 0; i < image->entries().size(); ++i) {
    const auto& a = image->entries()[i];
    const auto& b = again->entries()[i];
    auto x = image->Bytes(a);
    auto y = again->Bytes(b);
    Check(a.type == b.type && a.name == b.name, "same entry names and types");
    Check(x.size() == y.size() && std::equal(x.begin(), x.end(), y.begin()), "same entry bytes");
  }
  Check(Reencode(*again) == first, "re-encoding is stable");
  engine::AssetBundle::Validate(bytes, &error);
}

void Payload(uint8_t kind, std::span<const uint8_t> bytes) {
  if (!engine::IsStorableAssetKind(kind)) return;
  engine::BundleWriter writer("fuzz");
  std::string error;
  Check(writer.Add(static_cast<engine::AssetKind>(kind), "asset", std::vector<uint8_t>(bytes.begin(), bytes.end()), &error),
        "any payload can be stored");
  auto container = writer.Finish(&error);
  engine::AssetBundle::Validate(container, &error);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = (engine::Log::SetSink(std::make_shared<QuietSink>()), true);
  (void)quiet;
  if (size == 0) return 0;
  std::span<const uint8_t> rest(data + 1, size - 1);
  if (data[0] == 0)
    Container(rest);
  else
    Payload(data[0], rest);
  return 0;
}
