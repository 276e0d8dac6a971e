// The loader on the sample package the build writes: every bundle of the
// manifest opens, except the language bundle, which the language tables
// open from the same folder.

#include <gtest/gtest.h>

#include "LoaderTestSupport.h"
#include "engine/platform/PlayerPrefs.h"
#include "tables/LocalizationData.h"

#ifdef MIRVALE_PACKAGE_DIR

namespace {

using loadertest::LoaderTest;

TEST_F(LoaderTest, SamplePackageOpensAndLeavesTheLanguageBundleToTheTables) {
  engine::Application::SetStreamingAssetsPath(MIRVALE_PACKAGE_DIR);
  StartLoader();
  ASSERT_NE(BundleLoader::MainManifest, nullptr);
  const auto names = BundleLoader::MainManifest->GetAllAssetBundles();
  EXPECT_NE(std::find(names.begin(), names.end(), "localization"), names.end());
  EXPECT_FALSE(BundleLoader::bundlesLoaded.ContainsKey("localization"));
  for (const auto& [file, bundle] : BundleLoader::bundlesLoaded) EXPECT_NE(bundle, nullptr) << file;

  engine::PlayerPrefs::SetInt(LocalizationData::savelankey, 10);
  LocalizationData::Init();
  ASSERT_NE(LocalizationData::langBundle, nullptr);
  EXPECT_EQ(LocalizationData::TryGetValue("-1005182"), "Loading tables");
  LocalizationData::langBundle->Unload(false);
  LocalizationData::langBundle.reset();
  LocalizationData::LangData.clear();
  engine::PlayerPrefs::DeleteAll();
}

}  // namespace

#endif
