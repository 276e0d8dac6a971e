#pragma once
// An audio bank packed from a ".bank" file: the bytes the audio middleware
// loads as one bank.

#include <cstdint>
#include <vector>

#include "engine/assets/Asset.h"

namespace engine {

class AudioBankAsset : public Asset {
 public:
  static constexpr AssetKind kKind = AssetKind::AudioBank;

  AudioBankAsset(std::string name, std::vector<uint8_t> bytes) : Asset(kKind, std::move(name)), bytes_(std::move(bytes)) {}

  const std::vector<uint8_t>& bytes() const { return bytes_; }

 protected:
  void ReleaseData() override { std::vector<uint8_t>().swap(bytes_); }

 private:
  std::vector<uint8_t> bytes_;
};

}  // namespace engine
