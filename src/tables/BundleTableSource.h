#pragma once
// Table texts from an open asset bundle (the bundle "json" of the running
// client). The start-up layer's bundle loader opens the bundle and hands it
// over; a missing bundle or asset reads as none, and the loader reports
// the asset. Asynchronous reads go through the bundle's own asynchronous
// load, which completes on a later frame.

#include <memory>

#include "tables/TableSource.h"

namespace engine {
class AssetBundle;
}

namespace Config {

class BundleTableSource : public TableSource {
 public:
  explicit BundleTableSource(std::shared_ptr<engine::AssetBundle> bundle);

  std::string BundleName() const override;
  std::optional<std::string> LoadText(std::string_view assetName) override;
  bool LoadTextInto(std::string_view assetName, std::string& text) override;
  void LoadTextAsync(std::string_view assetName, TextCallback done) override;

 private:
  std::shared_ptr<engine::AssetBundle> bundle_;
};

}  // namespace Config
