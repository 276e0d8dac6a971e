// A window template packed by bundletool, loaded from a padded bundle file,
// instantiated and tapped by path: the whole road from content to a click.

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "EventRecorders.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneObjectTemplate.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

#ifdef MIRVALE_BUNDLETOOL

namespace engine::test {
namespace {

// The canvas holds a panel with the button and its label, and a veil drawn
// over all of it that lets taps through.
constexpr const char* kTemplate = R"({
  "name": "Login",
  "rectTransform": {},
  "components": [{"type": "Canvas"}, {"type": "GraphicRaycaster"}],
  "children": [
    {"name": "Panel", "rectTransform": {"sizeDelta": [800, 600]},
     "components": [{"type": "Image"}],
     "children": [
       {"name": "Ok", "rectTransform": {"anchoredPosition": [0, -200], "sizeDelta": [240, 80]},
        "components": [{"type": "Image"}, {"type": "Button"}],
        "children": [
          {"name": "Label", "rectTransform": {"sizeDelta": [200, 60]},
           "components": [{"type": "Text", "fields": {"text": "OK"}}]}
        ]}
     ]},
    {"name": "Veil", "rectTransform": {"sizeDelta": [1000, 800]},
     "components": [{"type": "Image"}, {"type": "CanvasGroup", "fields": {"blocksRaycasts": false}}]}
  ]
})";

int RunTool(const std::string& command, std::string* output) {
  std::FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return -1;
  char buffer[512];
  while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output->append(buffer, n);
  const int status = ::pclose(pipe);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

using TemplateTapTest = engine::testing::RuntimeFixture;

TEST_F(TemplateTapTest, APackedTemplateIsTappedByPathAndACanvasGroupLetsTheTapThrough) {
  const auto source = persistentFolder() / "content" / "templates";
  std::filesystem::create_directories(source);
  std::ofstream(source / "Login.json") << kTemplate;
  const auto bundlePath = persistentFolder() / "c0ffee";
  std::string output;
  ASSERT_EQ(RunTool(std::string(MIRVALE_BUNDLETOOL) + " pack '" + (persistentFolder() / "content").string() + "' '" +
                    bundlePath.string() + "' --name loginui --pad 16",
                &output),
            0)
      << output;
  std::ifstream file(bundlePath, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  ASSERT_GE(bytes.size(), 16u);
  EXPECT_TRUE(std::all_of(bytes.end() - 16, bytes.end(), [](char b) { return b == 0; }));

  auto bundle = AssetBundle::LoadFromFile(bundlePath.string());
  ASSERT_TRUE(bundle);
  auto login = bundle->LoadAsset<SceneObjectTemplate>("Login");
  ASSERT_TRUE(login);
  AddEventSystem();
  SceneObject* window = Instantiate(login);
  ASSERT_NE(window, nullptr);
  Step();

  auto* ok = SceneObject::FindInScene("Login(Clone)/Panel/Ok")->GetComponent<Button>();
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(window->Find("Panel/Ok/Label")->GetComponent<Text>()->text(), "OK");
  int clicks = 0;
  ok->onClick.AddListener(Delegate<void()>([&clicks] { ++clicks; }));

  // The veil covers the button, but its canvas group lets taps through.
  EXPECT_TRUE(ui().Tap("Login(Clone)/Panel/Ok"));
  EXPECT_EQ(clicks, 1);

  // Once the veil blocks, it takes the tap.
  window->FindChild("Veil")->GetComponent<CanvasGroup>()->SetBlocksRaycasts(true);
  EXPECT_FALSE(ui().Tap("Login(Clone)/Panel/Ok"));
  EXPECT_EQ(clicks, 1);

  bundle->Unload(true);
}

}  // namespace
}  // namespace engine::test

#endif
