// The window base helpers: pointer callbacks on controls, sprites from
// bundles, pictures of the resource server with their disk cache (a real
// loopback HTTP server), the screen-capture backdrop, panel slides, list
// filling and number texts.

#include <gtest/gtest.h>

#include <filesystem>

#include "WindowTestSupport.h"
#include "boot/loader/BundleLoader.h"
#include "engine/assets/Texture2D.h"
#include "engine/platform/File.h"
#include "engine/render/Camera.h"
#include "engine/render/PixelTexture2D.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/picture/PictureRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/services/MD5.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/web/WebRequest.h"
#include "fixtures/http/UpdateServer.h"
#include "support/UiBuilder.h"
#include "tables/LocalizationData.h"
#include "ui/pointer/UIPointerEventTrigger.h"
#include "ui/pointer/UIPressEventTrigger.h"
#include "ui/windows/WinBase.h"
#include "ui/windows/WindowHooks.h"

namespace windowtest {
namespace {

namespace fs = std::filesystem;

// The callback under test binds this component together with OnTap, so taps counts how often a
// pointer event really reached the handler.
class ClickCounter : public engine::Component {
 public:
  int taps = 0;
  void OnTap(engine::PointerEventData& data) {
    (void)data;
    ++taps;
  }
};

// The 4 x 2 PNG of the sample bundle's picture "icon_close".
std::string PngBytes() {
  // A bundle without the picture gives an empty string, so tests that serve these bytes first
  // check that they are not empty.
  auto texture = BundleLoader::LoadAssetSync<engine::Texture2D>("ui", "icon_close");
  if (!texture) return {};
  return std::string(texture->pngBytes().begin(), texture->pngBytes().end());
}

// Each test starts with a panel on the normal layer that carries a RectTransform and a bare
// WinBase, the receiver for the helpers that are not static.
class WinBaseTest : public WindowTest {
 protected:
  void SetUp() override {
    // normalUI() belongs to the base fixture, so the base set-up has to run before the panel is
    // parented there.
    WindowTest::SetUp();
    panel_ = engine::SceneObject::Create("panel", normalUI());
    panel_->AddComponent<engine::RectTransform>();
    base_ = panel_->AddComponent<WinBase>();
  }
  // The control becomes a child of panel_, so its name is also the last part of its scene path, as
  // in the tap on "panel/button". The size is set before the graphic is added.
  template <class T>
  T* MakeGraphic(const std::string& name, engine::Vector2 size = {200, 100}) {
    engine::SceneObject* object = engine::SceneObject::Create(name, panel_);
    object->AddComponent<engine::RectTransform>()->SetSizeDelta(size);
    return object->AddComponent<T>();
  }
  // Steps frames, letting the loopback server answer in between.
  bool StepUntilAnswered(const std::function<bool()>& done) {
    // Frames are stepped by hand while the server answers in real time, so each round first waits
    // for web activity and then steps one frame. The limit of 400 rounds makes a condition that
    // never holds return false instead of hanging the test.
    for (int i = 0; i < 400 && !done(); ++i) {
      engine::WebRequest::WaitForActivity(20);
      Step();
    }
    // Asked once more, because the last allowed step may have been the one that met the condition.
    return done();
  }

  // Both pointers are set in SetUp and point into the scene; the fixture never deletes them.
  engine::SceneObject* panel_ = nullptr;
  WinBase* base_ = nullptr;
};

// One callback is followed through both trigger components: click entries are compared before they
// are added, press entries are not.
TEST_F(WinBaseTest, PointerCallbacksAreAddedOnceButPressCallbacksEveryTime) {
  engine::SceneObject* button = MakeGraphic<engine::Image>("button")->gameObject();
  auto* counter = button->AddComponent<ClickCounter>();
  // The same callback object serves for adding and removing, so entries can be matched by target
  // and method.
  const UIPointerCallback tap(counter, &ClickCounter::OnTap);
  using Kind = engine::EventTriggerType;
  WinBase::AddEventCallBack(button, Kind::PointerClick, tap, WinBase::UIType::CommonButton);
  // Control, event, callback and control type all equal the line above, so this call leaves the
  // list at one entry.
  WinBase::AddEventCallBack(button, Kind::PointerClick, tap, WinBase::UIType::CommonButton);
  WinBase::AddEventCallBack(nullptr, Kind::PointerClick, tap);  // no control: nothing
  auto* trigger = button->GetComponent<UIPointerEventTrigger>();
  ASSERT_NE(trigger, nullptr);
  EXPECT_EQ(trigger->delegates.size(), 1u);
  // The control type counts in the comparison: the same callback under Tab is a second entry, not
  // a duplicate.
  WinBase::AddEventCallBack(button, Kind::PointerClick, tap, WinBase::UIType::Tab);  // another control type
  EXPECT_EQ(trigger->delegates.size(), 2u);
  // No control type is given here, and both the CommonButton and the Tab entry go.
  WinBase::RemoveEventCallBack(button, Kind::PointerClick, tap);
  EXPECT_TRUE(trigger->delegates.empty());

  // Added again after the removal, so exactly one entry is present and one tap has to count as 1,
  // not 2.
  WinBase::AddEventCallBack(button, Kind::PointerClick, tap, WinBase::UIType::CommonButton);
  EXPECT_TRUE(ui().Tap("UICamera/WindowManager/NormalUI/panel/button"));
  EXPECT_EQ(counter->taps, 1);

  // Press callbacks have no duplicate check: two equal calls give two entries, and the single
  // removal below takes both.
  WinBase::AddPressEvent(button, WinBase::TriggleType::按下, tap);
  WinBase::AddPressEvent(button, WinBase::TriggleType::按下, tap);
  EXPECT_EQ(button->GetComponent<UIPressEventTrigger>()->DelegateList.size(), 2u);
  WinBase::RemoveAllPressCallBack(button, WinBase::TriggleType::按下, tap);
  EXPECT_TRUE(button->GetComponent<UIPressEventTrigger>()->DelegateList.empty());

  // base_ sits on the panel and the trigger on its child, so this call has to reach controls below
  // the window. The click entry used for the tap is still listed until here.
  base_->RemoveAllEventCallBack();
  EXPECT_TRUE(trigger->delegates.empty());
}

TEST_F(WinBaseTest, SpritesFromBundlesReachTheImageOnlyWhileItExists) {
  auto* image = MakeGraphic<engine::Image>("icon");
  // A half-transparent red start makes the change to white visible in the check below.
  image->SetColor({1, 0, 0, 0.5f});
  // With both flags true the image ends up white and shrinks from 200 x 100 to the picture's own 4
  // x 2.
  base_->ChangeSpriteAsync("ui", "icon_close", image, true, true);
  ASSERT_TRUE(StepUntil([&] { return image->sprite() != nullptr; }));
  EXPECT_EQ(image->sprite()->name(), "icon_close");
  EXPECT_EQ(image->color(), engine::Color::white());
  EXPECT_EQ(image->rectTransform()->sizeDelta(), (engine::Vector2{4, 2}));

  // The image goes before its sprite arrives: nothing happens.
  auto* gone = MakeGraphic<engine::Image>("gone");
  base_->ChangeSpriteAsync("ui", "icon_close", gone, false, false);
  // Destroyed before a frame is stepped, so the pending load finds its target gone. The frames
  // after it give that load time to finish; gone must not be used from here on.
  engine::DestroyImmediate(gone->gameObject());
  StepFrames(3);

  ExpectError(WinBase::kBadSpriteArgs);
  // The static form takes the WinBase as an argument. The empty asset name is refused with the
  // error line declared above.
  WinBase::ChangeSpriteAsync("ui", "", image, base_, false, false);
  EXPECT_TRUE(log().Contains(WinBase::kBadSpriteArgs));

  // The review form falls back to the plain bundle.
  ExpectError("没有找到Bundle:ui_review");
  auto* review = MakeGraphic<engine::Image>("review");
  WinBase::ChangeSpriteAsyncInReview("ui", "icon_close", review, base_);
  ASSERT_TRUE(StepUntil([&] { return review->sprite() != nullptr; }));

  auto* sync = MakeGraphic<engine::Image>("sync");
  // The sprite has to be there when the call returns, which is why no frame is stepped before the
  // check.
  WinBase::ChangeSpriteSync("ui", "icon_close", sync);
  ASSERT_NE(sync->sprite(), nullptr);

  // A texture missing from the bundle clears the raw image's texture.
  auto* raw = MakeGraphic<engine::RawImage>("raw");
  // A texture must be present first; otherwise the wait for a null texture would succeed at once
  // and prove nothing.
  raw->SetTexture(std::make_shared<engine::Texture2D>("old", 1, 1));
  base_->ChangeRawImage("ui", "nothing_here", raw);
  ASSERT_TRUE(StepUntil([&] { return raw->texture() == nullptr; }));
}

// The first show goes through server, texture and cache file, the second through the cache file
// alone. The server's request list tells the two apart.
TEST_F(WinBaseTest, ServerPicturesAreDownloadedOnceThenReadFromTheCache) {
  fixtures::UpdateServer server((persistentFolder() / "server").string());
  ASSERT_FALSE(PngBytes().empty());
  server.WriteFile("res/pics/a.png", PngBytes());
  // The base address ends in "/" and the picture's address starts with one:
  // they are joined as URL paths.
  const std::string base = server.baseUrl() + "/res/";
  // The address is captured by value, so the hook does not depend on the local string.
  WindowHooks::resourceUrlBase = [base] { return base; };
  const std::string address = server.baseUrl() + "/res/pics/a.png";
  EXPECT_EQ(WinBase::PictureAddress(base, "/pics/a.png"), address);
  // The key is the MD5 of the full joined address, not of the short one passed in. It names both
  // the cache file and, after "download:", the texture.
  const std::string key = engine::MD5::Hex(address);
  const fs::path cached = persistentFolder() / "DownloadPic" / (key + ".png");

  auto* first = MakeGraphic<engine::RawImage>("first");
  base_->ChangeRawImageByUrl("/pics/a.png", first);
  // Alpha is 0 as soon as the request starts, so no blank rectangle shows while loading; it
  // returns to 1 with the texture.
  EXPECT_EQ(first->color().a, 0);
  ASSERT_TRUE(StepUntilAnswered([&] { return first->texture() != nullptr; }));
  EXPECT_EQ(first->texture()->name(), "download:" + key);
  EXPECT_EQ(first->texture()->width(), 4);
  EXPECT_EQ(first->color().a, 1);
  ASSERT_TRUE(fs::exists(cached));
  // The cache holds the downloaded body byte for byte, not a picture encoded again.
  EXPECT_EQ(engine::File::ReadAllText(cached.string()), PngBytes());

  // The second show of that address reads the file and asks nothing.
  auto* second = MakeGraphic<engine::RawImage>("second");
  base_->ChangeRawImageByUrl("/pics/a.png", second);
  // No frame is stepped here: a cached picture is already set when the call returns.
  ASSERT_NE(second->texture(), nullptr);
  EXPECT_EQ(second->color().a, 1);
  EXPECT_EQ(server.RequestsFor("/res/pics/a.png").size(), 1u);
}

// The same red picture travels as PNG and as JPEG, each shown once from the server and once from
// the cache, so both decoders and both routes are covered.
TEST_F(WinBaseTest, DownloadedPicturesKeepTheirPixelsWhetherPngOrJpeg) {
  fixtures::UpdateServer server((persistentFolder() / "server").string());
  // The hook refers to the local server, so it can be called just while this test's server lives.
  WindowHooks::resourceUrlBase = [&server] { return server.baseUrl(); };
  engine::PixelTexture2D red("red", 6, 3);
  // The picture is 6 x 3, which needs exactly 18 colours.
  std::vector<engine::Color> pixels(18, engine::Color{1, 0, 0, 1});
  red.SetPixels(pixels);
  struct Case {
    const char* url;
    std::vector<uint8_t> bytes;
  };
  // JPEG is lossy, which is why the colours below are compared with a tolerance of 0.05.
  const Case cases[] = {{"pics/red.png", red.EncodeToPNG()}, {"pics/red.jpg", red.EncodeToJPG(95)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    server.WriteFile(c.url, std::string(c.bytes.begin(), c.bytes.end()));
    // The order matters: the first pass fills the cache that the second pass reads.
    for (const char* show : {"downloaded", "read from the cache"}) {
      SCOPED_TRACE(show);
      auto* image = MakeGraphic<engine::RawImage>(std::string(c.url) + show);
      base_->ChangeRawImageByUrl(c.url, image);
      // On the cached pass the texture is already set, so the wait ends without stepping a frame.
      ASSERT_TRUE(StepUntilAnswered([&] { return image->texture() != nullptr; }));
      // GetPixel needs the texture type that holds pixels, so a texture of another type fails at
      // the null check.
      auto picture = std::dynamic_pointer_cast<engine::PixelTexture2D>(image->texture());
      ASSERT_NE(picture, nullptr) << "the picture's pixels are decoded";
      EXPECT_EQ(picture->width(), 6);
      EXPECT_EQ(picture->height(), 3);
      // Columns run from 0 to 5 and rows from 0 to 2, so (3, 1) lies inside the picture, away from
      // its edges.
      const engine::Color middle = picture->GetPixel(3, 1);
      EXPECT_NEAR(middle.r, 1, 0.05);
      EXPECT_NEAR(middle.g, 0, 0.05);
    }
    // Two shows but one request per address: the second pass never asked the server.
    EXPECT_EQ(server.RequestsFor(std::string("/") + c.url).size(), 1u);
  }
}

// Two kinds of failure are tried, an address with no file behind it and a good status with a body
// that does not decode. Both must end in the same state.
TEST_F(WinBaseTest, AFailedDownloadLeavesTheImageTransparentAndCachesNothing) {
  fixtures::UpdateServer server((persistentFolder() / "server").string());
  server.ServeWrongBody("/pics/error.png", "<html>busy, try later</html>");  // a 200 that is no picture
  WindowHooks::resourceUrlBase = [&server] { return server.baseUrl(); };
  ExpectError("downloading_res_fail");

  for (const char* url : {"pics/missing.png", "pics/error.png"}) {
    auto* image = MakeGraphic<engine::RawImage>(url);
    base_->ChangeRawImageByUrl(url, image);
    const std::string path = std::string("/") + url;
    // No texture will come, so the log line is awaited. Searching for the full address keeps the
    // first round's line from ending the second round's wait.
    ASSERT_TRUE(StepUntilAnswered([&] { return log().Contains(server.baseUrl() + path); })) << url;
    // Extra frames would bring out a second request or a late texture before the checks.
    StepFrames(3);
    EXPECT_EQ(server.RequestsFor(path).size(), 1u) << url;
    EXPECT_EQ(image->texture(), nullptr) << url;
    EXPECT_EQ(image->color().a, 0) << url;
  }
  EXPECT_EQ(log().Count("downloading_res_fail"), 2u);
  // is_empty throws for a path that does not exist, so the folder itself has to be there even
  // though nothing was stored.
  EXPECT_TRUE(fs::is_empty(persistentFolder() / "DownloadPic"));
}

// Only http(s) addresses are fetched, and only bodies that decode are shown
// or cached, however big.
TEST_F(WinBaseTest, PicturesOfAnotherSchemeOrUndecodableShowNothingAndCacheNothingAndABigOneShows) {
  fixtures::UpdateServer server((persistentFolder() / "server").string());
  WindowHooks::resourceUrlBase = [&server] { return server.baseUrl() + "/"; };
  const std::string png = PngBytes();
  ASSERT_FALSE(png.empty());
  // Half of the bytes still begin like a PNG, so the picture is turned down only when decoding
  // runs out of data.
  server.WriteFile("pics/cut.png", png.substr(0, png.size() / 2));
  // A picture followed by 5 MiB of padding: big, and still a picture.
  std::string huge = png;
  // 5u << 20 is 5,242,880 zero bytes appended after the complete picture.
  huge.resize(png.size() + (5u << 20), '\0');
  server.WriteFile("pics/huge.png", huge);
  std::string edge = png;
  server.WriteFile("pics/edge.png", edge);
  ExpectError(WinBase::kNotWebPicture);
  ExpectError("downloading_res_fail");

  struct Case {
    const char* url;
    bool shown;
  };
  // The order is fixed, since the wait below uses the indices 3 and 4 for the two pictures that
  // show. The upper-case scheme checks that letter case does not change the decision.
  const Case cases[] = {{"ftp://elsewhere/a.png", false},
                        {"FILE:///etc/hosts", false},
                        {"pics/cut.png", false},
                        {"pics/huge.png", true},
                        {"pics/edge.png", true}};
  // Runs parallel to cases: images[i] belongs to cases[i].
  std::vector<engine::RawImage*> images;
  for (const Case& c : cases) {
    images.push_back(MakeGraphic<engine::RawImage>(c.url));
    // All five requests start before a frame is stepped, so refused, failing and good pictures are
    // under way together.
    base_->ChangeRawImageByUrl(c.url, images.back());
  }
  ASSERT_TRUE(StepUntilAnswered(
      [&] { return log().Count("downloading_res_fail") >= 1 && images[3]->texture() && images[4]->texture(); }));
  StepFrames(3);
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].url);
    EXPECT_EQ(images[i]->texture() != nullptr, cases[i].shown);
    EXPECT_EQ(images[i]->color().a, cases[i].shown ? 1 : 0);
  }
  // The two foreign schemes give one line each, and the cut picture alone counts as a failed
  // download.
  EXPECT_EQ(log().Count(WinBase::kNotWebPicture), 2u);
  EXPECT_EQ(log().Count("downloading_res_fail"), 1u);
  // A path beginning "/ftp:" would appear if the foreign address had been joined to the server's
  // base address.
  EXPECT_TRUE(server.RequestsFor("/ftp:").empty());
  // Only the two pictures are cached.
  size_t cached = 0;
  // is_regular_file() adds 1 or 0, so folders are not counted.
  for (const auto& file : fs::directory_iterator(persistentFolder() / "DownloadPic")) cached += file.is_regular_file();
  EXPECT_EQ(cached, 2u);
}

// First the size rule alone, then a whole capture with its clean-up, and at last the release by
// Close.
TEST_F(WinBaseTest, TheScreenCaptureBackdropHasAFixedSizeAndGoesWithClose) {
  struct Case {
    float w, h;
    engine::Vector2Int size;
  };
  // In these cases the aspect ratio is kept and the result is the smallest that reaches both 960
  // across and 480 down. 1920 x 600 is scaled by 0.8 to 1536 x 480, because 0.5 would leave a
  // height of 300; 1280 x 720 is scaled by 0.75 to 960 x 540.
  for (const Case& c : {Case{1920, 600, {1536, 480}}, Case{1280, 720, {960, 540}}, Case{1000, 500, {960, 480}}}) {
    const engine::Vector2Int got = WinBase::CaptureSize(c.w, c.h);
    EXPECT_EQ(got.x, c.size.x) << c.w << "x" << c.h;
    EXPECT_EQ(got.y, c.size.y) << c.w << "x" << c.h;
  }

  // The world camera clears to its background; the 3D world is not drawn,
  // so the backdrop carries that colour, at the capture size.
  engine::SceneObject* world = engine::SceneObject::Create("MainCamera");
  auto* camera = world->AddComponent<engine::Camera>();
  camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
  camera->SetBackgroundColor(engine::Color{0.2f, 0.4f, 0.6f, 1});
  camera->SetEnabled(false);  // enabled for the render only
  WindowHooks::worldCamera = [camera] { return camera; };
  auto* image = MakeGraphic<engine::Image>("bg", {1920, 600});
  image->SetColor({0, 0, 0, 0});
  base_->SetCaptureScreenBg(image);
  auto shot = std::dynamic_pointer_cast<engine::PixelTexture2D>(base_->screenshotbg);
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->name(), "screenShot");
  EXPECT_EQ(shot->width(), 1536);
  EXPECT_EQ(shot->height(), 480);
  EXPECT_EQ(shot->applyCount(), 1);
  // The background colour in bytes: 0.2 x 255 = 51, 0.4 x 255 = 102, 0.6 x 255 = 153.
  const engine::Color32 clear{51, 102, 153, 255};
  // ASSERT leaves the test at the first wrong pixel; EXPECT could report 1536 x 480 = 737,280
  // failures.
  for (const engine::Color32& c : shot->GetPixels32()) ASSERT_EQ(c, clear);
  // The capture has to put back what it changed: the camera disabled as before, no target texture
  // on it and no active render texture, or later drawing would go to the wrong place.
  EXPECT_FALSE(camera->enabled());
  EXPECT_EQ(camera->targetTexture(), nullptr);
  EXPECT_EQ(engine::RenderTexture::active(), nullptr);
  ASSERT_NE(image->sprite(), nullptr);
  // The sprite shares the texture held in screenshotbg; it is not a second copy.
  EXPECT_EQ(image->sprite()->texture(), base_->screenshotbg);
  EXPECT_EQ(image->sprite()->normalizedPivot(), (engine::Vector2{0, 0}));
  EXPECT_EQ(image->color(), engine::Color::white());
  base_->Close();
  EXPECT_EQ(base_->screenshotbg, nullptr);
}

// The same canvas is captured at full size and at half size, which shows that the content is
// scaled and not cropped.
TEST_F(WinBaseTest, AScreenCaptureOfTheInterfaceCameraShowsItsCanvas) {
  engine::PictureRenderer::Install();
  // An interface camera that draws over what is there, holding a canvas
  // with one red button in the middle of the 1920 x 1080 screen.
  engine::SceneObject* holder = engine::SceneObject::Create("PhotoCamera");
  auto* camera = holder->AddComponent<engine::Camera>();
  camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
  camera->SetBackgroundColor(engine::Color::black());
  engine::SceneObject* canvas = engine::testing::MakeCanvas("PhotoCanvas");
  canvas->SetParent(holder, false);
  canvas->GetComponent<engine::Canvas>()->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
  // Centred on 1920 x 1080, the button covers x from 860 to 1060 and y from 490 to 590.
  engine::testing::MakeImage(canvas, "button", {}, {200, 100})->SetColor(engine::Color{1, 0, 0, 1});

  auto target = WinBase::CaptureScreenToRenderTexture(camera, engine::Rect{0, 0, 1920, 1080});
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(target->name(), "new:CaptureScreenToRenderTexture");
  EXPECT_EQ(target->depth(), 24);
  EXPECT_EQ(target->pixels().at(960, 540), (engine::Color32{255, 0, 0, 255}));
  // A capture at the backdrop size shows the screen scaled: the 200 x 100
  // button becomes 100 x 50 in the middle.
  auto shot =
      std::dynamic_pointer_cast<engine::PixelTexture2D>(WinBase::CaptureScreen(camera, engine::Rect{0, 0, 960, 540}));
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->GetPixel(480, 270), (engine::Color{1, 0, 0, 1}));
  // Half of the scaled button is 50 x 25, so an offset of (45, 20) is still inside it, while 55 to
  // the right is already background.
  EXPECT_EQ(shot->GetPixel(480 + 45, 270 + 20), (engine::Color{1, 0, 0, 1}));
  EXPECT_EQ(shot->GetPixel(480 + 55, 270), engine::Color::black());
  EXPECT_EQ(WinBase::CaptureScreen(nullptr, engine::Rect{0, 0, 10, 10}), nullptr);
  // The draw hook is static, so it is cleared for the tests that run after this one.
  engine::Camera::SetDrawHook(nullptr);
}

// The bool passed to DoMoveUI chooses between the two movements.
TEST_F(WinBaseTest, APanelSlidesBackInAfterAFrameOrMovesByItsOffset) {
  auto* rect = panel_->GetComponent<engine::RectTransform>();
  rect->SetAnchoredPosition({0, 0});
  // With false the offset is added to the present place, so (0, 0) moves to (100, 0). The 20
  // frames have to cover the duration of 0.5.
  base_->DoMoveUI({100, 0}, panel_, false, 0.5f);
  StepFrames(20);
  EXPECT_EQ(rect->anchoredPosition(), (engine::Vector2{100, 0}));

  engine::SceneObject* slide = engine::SceneObject::Create("slide", normalUI());
  auto* slideRect = slide->AddComponent<engine::RectTransform>();
  slideRect->SetAnchoredPosition({0, 0});
  // With true the panel ends where it stood. It is put at its place minus the offset, 0 - 300 =
  // -300, and hidden until the next frame, so both can be checked before a step.
  base_->DoMoveUI({0, 300}, slide, true, 0.5f);
  EXPECT_FALSE(slide->activeSelf());
  EXPECT_EQ(slideRect->anchoredPosition(), (engine::Vector2{0, -300}));
  Step();
  EXPECT_TRUE(slide->activeSelf());
  StepFrames(20);
  EXPECT_EQ(slideRect->anchoredPosition(), (engine::Vector2{0, 0}));
}

TEST_F(WinBaseTest, ListsKeepTheirReservedChildrenAndGrowOrShrinkToTheCount) {
  engine::SceneObject* list = engine::SceneObject::Create("list", panel_);
  engine::SceneObject::Create("r0", list);
  engine::SceneObject::Create("r1", list);
  engine::SceneObject* cell = engine::SceneObject::Create("cell", panel_);
  cell->SetActive(false);

  // Five items after the two reserved children give 7. The class name puts that component on each
  // new item.
  WinBase::InitListData(list, cell, 5, 2, "WinTaskPlug");
  ASSERT_EQ(list->childCount(), 7);
  // Starts at 2 to skip the reserved children, and names the items i0 to i4 so the next call shows
  // which ones survive.
  for (int i = 2; i < 7; ++i) {
    engine::SceneObject* item = list->GetChild(i);
    EXPECT_TRUE(item->activeSelf());
    EXPECT_NE(item->GetComponent<WinTaskPlug>(), nullptr);
    item->SetName("i" + std::to_string(i - 2));
  }
  EXPECT_FALSE(cell->activeSelf());

  // Going from five items to three drops the surplus from the front of the items: i0 and i1 go,
  // and the last three stay with their objects.
  WinBase::InitListData(list, cell, 3, 2);
  EXPECT_EQ(ChildNames(list), (std::vector<std::string>{"r0", "r1", "i2", "i3", "i4"}));

  EXPECT_EQ(WinBase::Clone(nullptr, true, true), nullptr);
  // The source was inactive. After (true, false) the source is active and the copy, placed under
  // the same parent, is not.
  engine::SceneObject* copy = WinBase::Clone(cell, true, false);
  EXPECT_EQ(copy->parent(), panel_);
  EXPECT_FALSE(copy->activeSelf());
  EXPECT_TRUE(cell->activeSelf());
}

TEST_F(WinBaseTest, LargeCountsAreShownInTenThousands) {
  // The text comes from the language table, so the entry is set here; {0} is replaced by the
  // shortened number.
  LocalizationData::LangData["-300159"] = "{0}万";
  EXPECT_EQ(WinBase::GetNumToString(0), "0");
  // 999999 is the last value written in full. From 1000000 on the number is divided by 10000,
  // which gives 100.
  EXPECT_EQ(WinBase::GetNumToString(999999), "999999");
  EXPECT_EQ(WinBase::GetNumToString(1000000), "100万");
  // 1234567 / 10000 is 123.4567; the fraction is not shown.
  EXPECT_EQ(WinBase::GetNumToString(1234567), "123万");
}

}  // namespace
}  // namespace windowtest
