#pragma once
// A text asset: the bytes of a ".txt", ".json" or ".bytes" file as packed.
// text() reads them as UTF-8 text, bytes() as raw bytes (sound banks and
// other binary files travel this way too).

#include <cstdint>
#include <span>
#include <string>

#include "engine/assets/Asset.h"

namespace engine {

class TextAsset : public Asset {
 public:
  static constexpr AssetKind kKind = AssetKind::TextAsset;

  TextAsset(std::string name, std::string content) : Asset(kKind, std::move(name)), content_(std::move(content)) {}

  const std::string& text() const { return content_; }
  std::span<const uint8_t> bytes() const {
    return {reinterpret_cast<const uint8_t*>(content_.data()), content_.size()};
  }

 protected:
  void ReleaseData() override { std::string().swap(content_); }

 private:
  std::string content_;
};

}  // namespace engine
