#include "engine/android/JavaNames.h"

#include <gtest/gtest.h>

#include "BridgeFixture.h"

namespace engine {
namespace {

TEST(JavaNamesTest, IdentifiersAndClassNames) {
  struct Case {
    const char* text;
    bool identifier;
    bool className;
  };
  const Case cases[] = {
      {"zintu_cn", true, true},
      {"SDKInterface", true, true},
      {"$inner", true, true},
      {"_x9", true, true},
      {"android.os.Build$VERSION", false, true},
      {"com.qz.sdk.mirvale.zintu_cn.SDKInterface", false, true},
      {"", false, false},
      {"9lives", false, false},
      {"a.b", false, true},
      {"a..b", false, false},
      {".a", false, false},
      {"a.", false, false},
      {"../etc", false, false},
      {"a/b", false, false},
      {"a;b", false, false},
      {"a b", false, false},
      {"a\nb", false, false},
      {"zintu-cn", false, false},
      {"名字", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(JavaNames::IsIdentifier(c.text), c.identifier) << c.text;
    EXPECT_EQ(JavaNames::IsClassName(c.text), c.className) << c.text;
  }
}

TEST(JavaNamesTest, PluginClassTakesOnlyAnIdentifierAsTheSdkId) {
  EXPECT_EQ(JavaNames::PluginClass("zintu_cn", "SDKInterface"), "com.qz.sdk.mirvale.zintu_cn.SDKInterface");
  EXPECT_EQ(JavaNames::PluginClass("zintu_cn", "Share"), "com.qz.sdk.mirvale.zintu_cn.Share");
  // A channel file could carry any of these; none may pick another class.
  using namespace std::string_view_literals;
  for (std::string_view id : {""sv, "a.b"sv, "evil.Payload"sv, "../x"sv, "x;y"sv, "x y"sv, "1abc"sv, "x\0y"sv}) {
    EXPECT_THROW(JavaNames::PluginClass(id, "SDKInterface"), JavaException) << id;
  }
  try {
    JavaNames::PluginClass("java.lang", "Runtime");
    FAIL() << "expected a JavaException";
  } catch (const JavaException& ex) {
    EXPECT_EQ(ex.javaClass(), "java.lang.ClassNotFoundException");
  }
}

using JavaNameCheckTest = BridgeTest;

TEST_F(JavaNameCheckTest, MalformedNamesNeverReachTheBridge) {
  EXPECT_THROW(JavaClass("com.qz..SDKInterface"), JavaException);
  EXPECT_THROW(JavaClass("com/qz/Evil"), JavaException);
  EXPECT_THROW(JavaObject::New("java.io.File;", "/x"), JavaException);
  EXPECT_THROW(JavaClass("com.test.A").CallStatic("bad name"), JavaException);
  EXPECT_THROW(JavaClass("com.test.A").GetStatic<int32_t>("x.y"), JavaException);
  EXPECT_NO_THROW(JavaClass("android.os.Build$VERSION"));
  EXPECT_TRUE(bridge_->Calls().empty());
}

}  // namespace
}  // namespace engine
