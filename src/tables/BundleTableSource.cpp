/*
 * Reads table texts from an asset bundle, either at once or through a callback, and passes them on
 * as padded copies. LoadText is a thin wrapper over LoadTextInto, while LoadTextAsync repeats the
 * same bundle check itself.
 */
#include "tables/BundleTableSource.h"

#include "engine/assets/AssetBundle.h"
#include "engine/assets/TextAsset.h"
#include "tables/PaddedText.h"

namespace Config {

BundleTableSource::BundleTableSource(std::shared_ptr<engine::AssetBundle> bundle) : bundle_(std::move(bundle)) {}

std::string BundleTableSource::BundleName() const {
  return bundle_ && !bundle_->name().empty() ? bundle_->name() : std::string("json");
}

std::optional<std::string> BundleTableSource::LoadText(std::string_view assetName) {
  std::string text;
  if (!LoadTextInto(assetName, text)) return std::nullopt;
  return text;
}

bool BundleTableSource::LoadTextInto(std::string_view assetName, std::string& text) {
  if (!bundle_ || !bundle_->isLoaded()) return false;
  // Both failure returns come before the copy, so text keeps its old content when the result is
  // false.
  auto asset = bundle_->LoadAsset<engine::TextAsset>(assetName);
  if (!asset) return false;
  PaddedCopyInto(asset->text(), text);
  return true;
}

void BundleTableSource::LoadTextAsync(std::string_view assetName, TextCallback done) {
  if (!bundle_ || !bundle_->isLoaded()) {
    // Here done runs before LoadTextAsync returns, so a caller must have its state ready before
    // the call.
    done(std::nullopt);
    return;
  }
  auto request = bundle_->LoadAssetAsync(assetName, engine::TextAsset::kKind);
  request->OnCompleted([request, done = std::move(done)] {
    auto asset = request->assetAs<engine::TextAsset>();
    if (asset) {
      done(PaddedCopy(asset->text()));
    } else {
      done(std::nullopt);  // missing, or not a text asset
    }
  });
}

}  // namespace Config
