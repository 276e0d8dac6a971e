#include "engine/android/NativeBootLibrary.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(NativeBootLibraryTest, DefaultReportsAPhoneAbiAndRemembersTheDataFolder) {
  NativeBootLibrary::Install(nullptr);
  auto& library = NativeBootLibrary::Current();
  EXPECT_EQ(library.get_arch_abi(), "arm64-v8a");
  EXPECT_EQ(library.use_data_dir("/p/libpath", ""), "");
  EXPECT_EQ(dynamic_cast<DefaultNativeBootLibrary&>(library).DataDir(), "/p/libpath");
}

TEST(NativeBootLibraryTest, ScriptedLibraryRecordsCalls) {
  auto scripted = std::make_shared<ScriptedNativeBootLibrary>("x86");
  NativeBootLibrary::Install(scripted);
  EXPECT_EQ(NativeBootLibrary::Current().get_arch_abi(), "x86");
  NativeBootLibrary::Current().use_data_dir("/p/libpath", "");
  using Call = ScriptedNativeBootLibrary::Call;
  EXPECT_EQ(scripted->Calls(), (std::vector<Call>{{"get_arch_abi", {}}, {"use_data_dir", {"/p/libpath", ""}}}));
  NativeBootLibrary::Install(nullptr);
}

TEST(NativeBootLibraryTest, SharedLibraryAnswersThroughItsCStrings) {
  auto library = NativeBootLibrary::Load(MIRVALE_FAKE_BOOTSTRAP);
  EXPECT_EQ(library->get_arch_abi(), "x86_64-test");
  EXPECT_EQ(library->use_data_dir("/p/libpath", ""), "data=/p/libpath;pkg=");
  EXPECT_THROW(NativeBootLibrary::Load("/nonexistent/libbootstrap.so"), std::runtime_error);
}

}  // namespace
}  // namespace engine
