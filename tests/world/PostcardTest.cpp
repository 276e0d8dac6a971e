// Postcard spots: the unlock before the first photo, the existing photo,
// the caption, the camera glide, the two saved files, the preview pop and a
// missing stamp overlay.

#include <gtest/gtest.h>

#include "support/WindowProbes.h"
#include "boot/sdk/SDKInterface.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <filesystem>

#include "MapObjectsFixture.h"
#include "boot/tools/PhotoTool.h"
#include "engine/render/Camera.h"
#include "model/Explore.h"
#include "model/User.h"
#include "net/Messenger.h"
#include "protocol/activity/ExploreControllers.h"
#include "protocol/activity/explore.pb.h"
#include "protocol/ids/ActivityIds.h"
#include "social/photo/RegisterPhoto.h"
#include "social/photo/WinPostcardDetail.h"
#include "ui/windows/WindowManager.h"
#include "world/GraphicSettings.h"
#include "world/PostcardTrigger.h"

namespace maptest {
namespace {

using engine::Vector3;
namespace fs = std::filesystem;

// Drives real PostcardTrigger spots against the fake game server. SetUp supplies what a spot's
// scene loads or writes to, and each test walks one route through Photograph(): asking for the
// unlock, an existing photo, the full scene, the scene with a rig, a spot destroyed midway, or a
// missing overlay. Much of the state is static, so TearDown has to put it back.
class PostcardTest : public MapObjectsFixture {
 protected:
  void SetUp() override {
    MapObjectsFixture::SetUp();
    if (HasFatalFailure()) return;
    // The detail the spot pops its postcard into, as the client registers it.
    SocialPhoto::Register();
    // Unlock() and the first test dereference postcardInfo, so an empty one is put in when the
    // model built from a blank message has none.
    auto explore = std::make_shared<Model::Explore>(Pb::Probe());
    if (!explore->postcardInfo) explore->postcardInfo = std::make_unique<Model::PostcardInfo>(Pb::PostcardInfo());
    Model::User::Me->m_ExploreData = explore;
    // The album lies beside the persistent folder, not inside it, so a test can tell the spot's
    // own file from the album copy.
    album_ = persistentFolder().parent_path() / "album";
    PhotoTool::ALBUM_PATH = album_.string();
    GraphicSettings::screenOriginWidth = 64;
    GraphicSettings::screenOriginHeight = 36;
    Pack("fx_tip", {{"templates/FX_jiepin.json", R"({"name": "FX_jiepin"})"}});
    // The node names matter: the glide test looks up Canvas/Logo and Canvas/name in this template
    // by path.
    Pack("photograph_ui",
         {{"templates/LogoCamera.json",
           R"({"name": "LogoCamera", "components": [{"type": "Camera"}], "children": [{"name": "Canvas", "children": [{"name": "name", "components": [{"type": "Text"}], "children": [{"name": "Lv", "components": [{"type": "Text"}]}]}, {"name": "Logo", "components": [{"type": "Image"}]}, {"name": "Adress", "components": [{"type": "Text"}]}]}]})"}});
    Pack("explore_ui",
         {{"templates/PhotoMask.json",
           R"({"name": "PhotoMask", "rectTransform": {}, "children": [{"name": "MaskUp", "rectTransform": {"sizeDelta": [100, 60]}}, {"name": "MaskDown", "rectTransform": {"sizeDelta": [100, 60]}}, {"name": "Describe", "components": [{"type": "Text"}]}]})"},
          {"templates/PostCardDetail.json", R"({"name": "PostCardDetail", "rectTransform": {}})"}});
    // The album copy is announced to the phone's media scanner.
    bridge_->Script("android.media.MediaScannerConnection", "scanFile",
                    [](const engine::JavaCall&) -> engine::JavaValue { return {}; });
    // The main camera the photo is taken through (the game's lives under Main).
    if (!engine::Camera::main()) {
      // Made only when no main camera exists yet, so the scene does not end up with two.
      auto* camera = engine::SceneObject::Create("MainCamera");
      camera->SetTag("MainCamera");
      camera->AddComponent<engine::Camera>();
    }
  }
  // These statics outlive a test. IsShowing left true would make a later test's detail refuse to
  // close.
  void TearDown() override {
    PostcardTrigger::markerTemplate.reset();
    PostcardTrigger::IsShowing = false;
    PhotoTool::ALBUM_PATH = PhotoTool::kDefaultAlbum;
    GraphicSettings::screenOriginWidth = 0;
    GraphicSettings::screenOriginHeight = 0;
    MapObjectsFixture::TearDown();
  }
  // A table row for one spot. The default caption is exactly 12 characters long, which the glide
  // test's typing times and bounds rely on.
  static Config::Ptr<Config::PostCardData> Row(int32_t id, const std::string& caption = "twelve chars") {
    auto row = std::make_shared<Config::PostCardData>();
    row->Postcard_id = id;
    row->Postcard_name = "card" + std::to_string(id);
    row->describe = caption;
    row->region = 3;
    row->Position = Config::Array<Config::Array<float>>({Config::Array<float>{1, 0, 0, 1, 90}});
    row->camera_pos = Config::Array<float>{0, 4, -6, 10, 0, 0};
    return row;
  }
  // Builds a spot and steps once after Init before handing it out. The pointer does not own the
  // spot: a spot destroys itself once its postcard is made, and the pointer then dangles.
  PostcardTrigger* Spot(const Config::Ptr<Config::PostCardData>& row) {
    auto* object = engine::SceneObject::Create(row->Postcard_name);
    auto* spot = object->AddComponent<PostcardTrigger>();
    spot->Init(row);
    Step();
    return spot;
  }
  // Marks the card unlocked in the local model without asking the server, so Photograph() goes
  // past the unlock request.
  static void Unlock(int32_t id) { Model::User::Me->m_ExploreData->postcardInfo->AddUnLockID(id); }
  // Counts requests as the server received them, whether or not it granted them: the first test
  // sees two, though one card unlocks.
  std::vector<Pb::ProbeUnlockPostcard> Unlocks() const {
    return server_->ReceivedAs<Pb::ProbeUnlockPostcard>(ClientType::Game, PbID::Message::ProbeUnlockPostcard);
  }
  static WinPhotoMask* Mask() { return WindowManager::Instance()->GetWindow<WinPhotoMask>(); }
  static WinPostcardDetail* Preview() {
    return dynamic_cast<WinPostcardDetail*>(WindowManager::Instance()->GetWindow(WinPostcardDetail::kClassName));
  }
  // The open HUD was last asked to hide.
  static bool HudHidden() {
    // Searches backwards for the latest ControlHomeActive record, so a later call with other
    // arguments overrides an earlier hide. With no such record the HUD counts as not hidden.
    const auto& calls = WinHome::calls;
    auto last = std::find_if(calls.rbegin(), calls.rend(),
                             [](const std::string& c) { return c.rfind("ControlHomeActive", 0) == 0; });
    return last != calls.rend() && *last == "ControlHomeActive 0 0";
  }
  fs::path album_;
};

// The server grants card 31 alone. Both spots ask, so the test shows that an answer moves on the
// spot it belongs to and not the other one waiting.
TEST_F(PostcardTest, TheFirstVisitUnlocksAndOnlyTheAnsweredSpotGoesOn) {
  objects_->SetUnlockablePostcard(31);
  PostcardTrigger* answered = Spot(Row(31));
  PostcardTrigger* other = Spot(Row(32));
  // The spot to be refused asks first, so going on with whichever spot asked first would fail the
  // test.
  other->Photograph();
  answered->Photograph();
  ASSERT_TRUE(Pump([&] { return Unlocks().size() == 2; }));
  ASSERT_TRUE(Pump([&] { return Model::User::Me->m_ExploreData->postcardInfo->IsUnlock(31); }));
  EXPECT_FALSE(Model::User::Me->m_ExploreData->postcardInfo->IsUnlock(32));
  StepFrames(2);
  EXPECT_TRUE(HudHidden()) << "the answered spot makes its postcard";
  EXPECT_TRUE(other->FX_Tip->activeSelf()) << "the refused spot keeps its marker";
  EXPECT_FALSE(answered->FX_Tip->activeSelf());
}

TEST_F(PostcardTest, AnExistingPhotoTipsAndTakesNone) {
  Unlock(33);
  PostcardTrigger* spot = Spot(Row(33));
  // An ofstream does not create missing folders, so the photo's folder must exist before the file
  // is written.
  fs::create_directories(fs::path(spot->PhotoPath()).parent_path());
  std::ofstream(spot->PhotoPath()) << "jpeg";
  spot->Photograph();
  Step();
  EXPECT_EQ(LastTip(), Text("-300370"));
  EXPECT_FALSE(HudHidden());
  // Leaves time for a stray unlock request to arrive before the check that there is none.
  Settle();
  EXPECT_TRUE(Unlocks().empty());
}

TEST_F(PostcardTest, TheGlideCaptionShutterAndPhotoEndInTwoFilesAndAPopThatHoldsItsClose) {
  Unlock(34);
  Model::User::Me->UserName = "account name";
  Model::User::Me->Nick = "role name";
  PostcardTrigger* spot = Spot(Row(34));
  // The reference turns false once the spot is destroyed, which the raw pointer cannot show.
  engine::Ref<PostcardTrigger> ref(spot);
  me_->SetPositionNow(spot->gameObject()->position());
  spot->Photograph();
  // 0.5 s without the HUD, the overlay, the pose; the mask opens and the
  // caption waits 2 s for the glide.
  ASSERT_TRUE(Pump([&] { return Mask() != nullptr; }, 60));
  // Without an operator's logo the stamp carries the channel's own.
  ASSERT_TRUE(spot->PhotoLogoCamera);
  auto* logo = spot->PhotoLogoCamera->gameObject()->Find("Canvas/Logo")->GetComponent<engine::Image>();
  ASSERT_TRUE(logo && logo->sprite());
  EXPECT_EQ(logo->sprite()->name(), SDKInterface::SDK_Id() + "_logo");
  // The stamp names the role, not the account.
  EXPECT_EQ(spot->PhotoLogoCamera->gameObject()->Find("Canvas/name")->GetComponent<engine::Text>()->text(),
            "role name");
  // 1.9 s and then 0.2 s more bracket the 2 s glide: no text just before its end, some just after.
  StepSeconds(1.9);
  EXPECT_EQ(Mask()->DescribeText(), "");
  StepSeconds(0.2);
  EXPECT_FALSE(Mask()->DescribeText().empty());
  // 12 characters at 0.1 s each.
  StepSeconds(0.6);
  // About 2.7 s have passed, 0.7 s of them typing, so around 7 of the 12 characters show. The
  // bounds leave room for frame steps.
  const size_t part = Mask()->DescribeText().size();
  EXPECT_GT(part, 3u);
  EXPECT_LT(part, 12u);
  // A tap anywhere on the mask (a common button) shows it whole.
  EXPECT_EQ(engine::testing::ClickKinds(Mask()->gameObject()),
            std::vector<UIPointerEventTrigger::UIType>{UIPointerEventTrigger::UIType::CommonButton});
  Mask()->StopTypeCharater();
  // Just over one 0.1 s typing step. Without the tap this would add a character or so to the 7, so
  // the full caption proves the tap worked.
  StepSeconds(0.12);
  EXPECT_EQ(Mask()->DescribeText(), "twelve chars") << "a tap shows it whole";
  ASSERT_TRUE(Pump([&] { return Preview() != nullptr; }, 120));
  // The path is copied while the spot still exists; it is gone a few lines further on.
  const fs::path own = spot->PhotoPath();
  EXPECT_TRUE(fs::exists(own));
  EXPECT_TRUE(fs::exists(album_ / "Postcards" / "34.jpg"));
  EXPECT_EQ(own.parent_path().parent_path(), persistentFolder());
  // Closing while it pops keeps it open.
  Step();
  // The pop must still be running here, or the close below would not test that it is held.
  ASSERT_TRUE(PostcardTrigger::IsShowing);
  Preview()->OnClickClose();
  Step();
  ASSERT_NE(Preview(), nullptr);
  ASSERT_TRUE(Pump([&] { return !PostcardTrigger::IsShowing; }, 60));
  EXPECT_FALSE(ref) << "the spot goes with its postcard made";
  EXPECT_EQ(Mask(), nullptr);
  EXPECT_FALSE(HudHidden());
  // The close after the spot went still releases the postcard's reward.
  int closes = 0;
  // Declared after the counter, so it is destroyed before the variable its callback refers to. The
  // held close came earlier and is not counted.
  Messenger::Listener listener;
  listener.AddListener<>(NDCProbe::kPreviewCloseEvent, Messenger::Callback<>([&] { ++closes; }));
  Preview()->OnClickClose();
  // Checked without a step between: the event is sent inside the click itself, while the window
  // may take some frames to go.
  EXPECT_EQ(closes, 1);
  ASSERT_TRUE(Pump([&] { return Preview() == nullptr; }, 10));
}

// A row with an animation_Id brings in a camera rig, and the caption then waits for the 3 s clip
// instead of the 2 s glide.
TEST_F(PostcardTest, WithTheRigTheCaptionWaitsForTheRigsClip) {
  Unlock(36);
  auto row = Row(36);
  row->animation_Id = "ziyuanta";  // the package's rig "ziyuanta_cam" (a 3 s clip)
  PostcardTrigger* spot = Spot(row);
  me_->SetPositionNow(spot->gameObject()->position());
  spot->Photograph();
  ASSERT_TRUE(Pump([&] { return Mask() != nullptr && spot->VirtualCamera; }, 60));
  EXPECT_TRUE(spot->Cam);
  // Longer than the 2 s glide: still no caption at 2.5 s, one after the clip.
  StepSeconds(2.5);
  EXPECT_EQ(Mask()->DescribeText(), "");
  // 2.5 s plus 0.7 s makes 3.2 s, just past the end of the 3 s clip.
  StepSeconds(0.7);
  EXPECT_FALSE(Mask()->DescribeText().empty());
  Mask()->StopTypeCharater();
  ASSERT_TRUE(Pump([&] { return Preview() != nullptr; }, 120));
  EXPECT_TRUE(fs::exists(album_ / "Postcards" / "36.jpg"));
  ASSERT_TRUE(Pump([&] { return !PostcardTrigger::IsShowing; }, 60));
  Preview()->OnClickClose();
  ASSERT_TRUE(Pump([&] { return Preview() == nullptr; }, 10));
}

TEST_F(PostcardTest, ASpotGoneDuringThePopLetsTheDetailClose) {
  Unlock(37);
  PostcardTrigger* spot = Spot(Row(37));
  me_->SetPositionNow(spot->gameObject()->position());
  spot->Photograph();
  ASSERT_TRUE(Pump([&] { return Mask() != nullptr; }, 60));
  // Past the 2 s glide, so the caption has begun typing when it is cut short.
  StepSeconds(2.1);
  Mask()->StopTypeCharater();
  ASSERT_TRUE(Pump([&] { return Preview() != nullptr; }, 120));
  Step();
  ASSERT_TRUE(PostcardTrigger::IsShowing);
  // A map change takes the spot while the detail pops.
  engine::DestroyImmediate(spot->gameObject());
  // Destroying the spot must clear the flag at once. Nothing else would end the pop, and the
  // detail would go on refusing to close. From here on the spot pointer is dangling.
  EXPECT_FALSE(PostcardTrigger::IsShowing);
  Preview()->OnClickClose();
  ASSERT_TRUE(Pump([&] { return Preview() == nullptr; }, 10));
}

TEST_F(PostcardTest, AMissingStampOverlayEndsTheSceneWithTheHudBack) {
  // Packs the same bundle again without the LogoCamera template, so loading the overlay fails.
  Pack("photograph_ui", {{"templates/Other.json", R"({"name": "Other"})"}});
  Unlock(35);
  PostcardTrigger* spot = Spot(Row(35));
  // Registered before the photo starts, because the error is raised while the scene runs.
  ExpectError("LogoCamera");
  spot->Photograph();
  // Well past the 0.5 s wait before the overlay, so the failure has already been handled when the
  // checks run.
  StepSeconds(1);
  EXPECT_FALSE(HudHidden());
  EXPECT_EQ(Mask(), nullptr);
  EXPECT_TRUE(spot->FX_Tip->activeSelf());
}

}  // namespace
}  // namespace maptest
