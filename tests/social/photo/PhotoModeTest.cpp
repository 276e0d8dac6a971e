// Photo mode and its preview on the client's own wiring: what opening hides
// and every way out restores, the depth slider and the display toggles, the
// shutter's two renders at native size, the preview's save, share and
// retake, and the picture freed with the preview.

#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "support/InertMarkup.h"

#include <any>
#include <fstream>
#include <functional>
#include <memory>

#include "PhotoFixture.h"
#include "support/WindowProbes.h"
#include "actors/Npc.h"
#include "actors/NpcEnterMenu.h"
#include "actors/RideMount.h"
#include "actors/ThirdCamera.h"
#include "actors/WinPlayerEnter.h"
#include "boot/sdk/SDKInterface.h"
#include "engine/android/JavaNames.h"
#include "engine/render/ImageCodec.h"
#include "engine/system/DateTime.h"
#include "engine/ui/Image.h"
#include "engine/render/PixelTexture2D.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "ui/windows/WindowFiles.h"
#include "world/Chest.h"
#include "world/Collection.h"
#include "world/PostcardTrigger.h"

namespace phototest {
namespace {

// Gathers the five prompt flags into one vector, so a single comparison checks them together and a
// mismatch shows by its position: NPC, player, postcard, chest, collection.
std::vector<bool> PromptsHidden() {
  return {static_cast<bool>(NpcEnterMenu::ishide), static_cast<bool>(WinPlayerEnter::ishide),
          static_cast<bool>(WinEnterPostcard::ishide), static_cast<bool>(WinEnterChest::ishide),
          static_cast<bool>(WinEnterCollection::ishide)};
}
// The length must match the number of flags PromptsHidden returns, since vectors of different
// sizes never compare equal. The parentheses matter too: they ask for five copies of the value,
// where braces would list elements.
const std::vector<bool> kAllHidden(5, true), kAllShown(5, false);

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened yields an empty
// vector, not an exception, so a caller has to check what it makes of the bytes.
std::vector<uint8_t> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class PhotoModeTest : public PhotoFixture {};

// The prompts come back on every way out; the opening distance only when
// photo mode is left as from the back button.
TEST_F(PhotoModeTest, OpeningHidesTheHudAndPromptsAndEveryCloseRestoresThemAndClosePhotoTheDistance) {
  // One way out of photo mode. leave must bring the window down itself or start what does;
  // restoresDistance says whether the camera should end at its opening distance or stay where the
  // slider left it.
  struct Case {
    const char* name;
    std::function<void()> leave;
    bool restoresDistance;
  };
  // A fatal assertion inside one of these lambdas returns from the lambda alone, so the loop goes
  // on to its own checks, which then report a window that is still open. The last entry destroys
  // the window's object without calling ClosePhoto, so the prompts must come back on that path as
  // well.
  const std::vector<Case> cases = {
      {"back button", [this] { ASSERT_TRUE(Tap(Photo(), "Root/Back")); }, true},
      {"NPC dialogue",
       [this] {
         // Opening the dialogue is what ends photo mode. The wait comes before the dialogue is
         // closed, so that it has its effect first; closing it afterwards leaves the screen clear
         // for the next case.
         manager()
             .CreateWindow(BundlePath::commonui, MainWinFile::npcDialog, "WinNpcDialog")
             ->SetShowCoverBack(false)
             .Open();
         Pump([] { return Photo() == nullptr; });
         if (MainWin* dialog = WindowManager::Instance()->GetWindow("WinNpcDialog")) dialog->Close();
       },
       false},
      {"narration",
       [this] {
         manager()
             .CreateWindow(BundlePath::commonui, MainWinFile::NarrationTalk, "WinNarrationTalk")
             ->SetShowCoverBack(false)
             .Open();
         Pump([] { return Photo() == nullptr; });
         if (MainWin* talk = WindowManager::Instance()->GetWindow("WinNarrationTalk")) talk->Close();
       },
       true},
      {"framework", [] { engine::DestroyImmediate(Photo()->gameObject()); }, false},
  };
  ThirdCamera* camera = ThirdCamera::Instance.get();
  ASSERT_NE(camera, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Read anew on each pass, because the loop ends by moving the distance. If the first visit
    // opens at 10, the second opens at 11, so an InitDis left over from the earlier visit would
    // fail the comparison below.
    const float before = camera->InitialDistance;
    WinPhotograph* photo = OpenPhoto(false);
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(PromptsHidden(), kAllHidden);
    EXPECT_EQ(photo->InitDis, before);
    // The slider moves the follow camera.
    photo->Deep->SetValue(camera->MinDistance);
    // Checked without stepping a frame, so the slider's handler has to act at once. The move also
    // gives the check after leaving its meaning: the distance must have changed before a restore
    // can be told from no restore.
    EXPECT_EQ(camera->InitialDistance, camera->MinDistance);
    c.leave();
    // The result is not asserted here; the Photo() check after the two extra frames reports a
    // window that did not close, and the remaining cases still run.
    Pump([] { return Photo() == nullptr; });
    StepFrames(2);
    EXPECT_EQ(Photo(), nullptr);
    EXPECT_EQ(PromptsHidden(), kAllShown);
    EXPECT_EQ(camera->InitialDistance, c.restoresDistance ? before : camera->MinDistance);
    camera->InitialDistance = before + 1;  // the next visit starts from here
  }
}

// The flags are one switch each: photo mode sets them when it starts and
// clears them when it closes, whoever had set them before.
TEST_F(PhotoModeTest, PhotoModeSetsThePromptFlagsAndItsCloseClearsThem) {
  // One flag of the five is already set before photo mode opens. It must still end up false, which
  // shows that closing clears the flags and does not put back the values found at opening.
  WinEnterChest::ishide = true;  // another screen that hid the chests
  ASSERT_NE(OpenPhoto(false), nullptr);
  EXPECT_EQ(PromptsHidden(), kAllHidden);
  Photo()->ClosePhoto();
  Pump([] { return Photo() == nullptr; });
  EXPECT_EQ(PromptsHidden(), kAllShown);
}

TEST_F(PhotoModeTest, DisplayTogglesHideOthersButKeepThePlayerTakeTheMountAndTabsShowOnePanel) {
  // The body arrives some frames after the role does, and the checks below dereference mainBody,
  // so the test stops here if it never loads.
  ASSERT_TRUE(Pump([] { return Me()->mainBody.get() != nullptr; })) << "the role's body loads";
  WinPhotograph* photo = OpenPhoto(false);
  ASSERT_NE(photo, nullptr);
  ASSERT_TRUE(photo->ShowPasserby && photo->ShowSelf && photo->ActionList && photo->DisplaySet);
  photo->ShowPasserby->SetIsOn(false);
  EXPECT_TRUE(Me()->mainBody->activeSelf()) << "hiding the others keeps the player";
  // Riding: the player's mount goes with the player.
  auto* mount = engine::SceneObject::Create("mount");
  // A bare object stands for the mount, and the owner id equal to the player's own role id makes
  // it the player's. Both are needed for the ShowSelf toggle to act on it.
  Me()->m_RideMount->MainObj = engine::Ref<engine::SceneObject>(mount);
  Me()->MountTeamOwnerID = maptest::kRoleId;
  photo->ShowSelf->SetIsOn(false);
  EXPECT_FALSE(Me()->mainBody->activeSelf());
  EXPECT_FALSE(mount->activeSelf());
  photo->ShowSelf->SetIsOn(true);
  EXPECT_TRUE(mount->activeSelf());
  // The player lets go of the mount before the object is destroyed, so the next ShowSelf change
  // does not reach a dead object.
  Me()->MountTeamOwnerID = 0;
  Me()->m_RideMount->MainObj = {};
  engine::DestroyImmediate(mount);
  // Hides the body once more so that the last check of the test proves something: it was shown
  // again above, and would be active at the end even if closing did nothing.
  photo->ShowSelf->SetIsOn(false);
  // Tabs, tapped: the action list shows and hides again, the display panel
  // stays hidden. The tabs' taps carry no click kind (no sound); the back
  // button and the shutter are common buttons.
  using Kind = UIPointerEventTrigger::UIType;
  EXPECT_EQ(engine::testing::ClickKinds(photo->AnimationTab.get()), std::vector<Kind>{});
  EXPECT_EQ(engine::testing::ClickKinds(photo->DisplayTab.get()), std::vector<Kind>{});
  EXPECT_EQ(engine::testing::ClickKinds(photo->Back.get()), std::vector<Kind>{Kind::CommonButton});
  EXPECT_EQ(engine::testing::ClickKinds(photo->TakePhoto.get()), std::vector<Kind>{Kind::CommonButton});
  ASSERT_TRUE(Tap(photo, "Root/TabGroup/Action"));
  EXPECT_TRUE(photo->ActionList->activeSelf());
  ASSERT_TRUE(Tap(photo, "Root/TabGroup/Action"));
  EXPECT_FALSE(photo->ActionList->activeSelf());
  EXPECT_FALSE(photo->DisplaySet->activeSelf());
  // Both panels are hidden at this point. Display opens its own, and the tap on Action that
  // follows must close it, so the two are not left open together.
  ASSERT_TRUE(Tap(photo, "Root/TabGroup/Display"));
  EXPECT_TRUE(photo->DisplaySet->activeSelf());
  ASSERT_TRUE(Tap(photo, "Root/TabGroup/Action"));
  EXPECT_FALSE(photo->DisplaySet->activeSelf());
  // Leaving shows the player again.
  photo->ClosePhoto();
  Pump([] { return Photo() == nullptr; });
  EXPECT_TRUE(Me()->mainBody->activeSelf());
}

TEST_F(PhotoModeTest, TheNpcToggleHidesTheNpcsButLeavesTheBuildings) {
  // Two NPCs with bodies: a shop (a building) and a plain one.
  auto& registry = CharacterManager::Singleton();
  // Builds an NPC under the registry's holder and files it under the given key, which is how the
  // toggle finds it. The body is a separate child object, so it can be hidden while the NPC itself
  // stays active.
  auto npcWithBody = [&](int64_t key, std::vector<NPC::NpcShopType> shops) {
    auto* object = engine::SceneObject::Create("npc", registry.CharacterHolder());
    NPC* npc = object->AddComponent<NPC>();
    npc->shop_type = std::move(shops);
    npc->mainBody = engine::Ref<engine::SceneObject>(engine::SceneObject::Create("body", object));
    registry.FileNpc(key, npc);
    return npc;
  };
  NPC* shop = npcWithBody(-901, {NPC::NpcShopType::shop});
  NPC* plain = npcWithBody(-902, {NPC::NpcShopType::talk});
  WinPhotograph* photo = OpenPhoto(false);
  ASSERT_NE(photo, nullptr);
  ASSERT_TRUE(photo->ShowNPC);
  photo->ShowNPC->SetIsOn(false);
  EXPECT_FALSE(plain->mainBody->activeSelf());
  EXPECT_TRUE(shop->mainBody->activeSelf()) << "buildings stay in the picture";
  EXPECT_TRUE(registry.showAllNPC) << "the scene's own NPC switch is not touched";
  // Leaving shows them again.
  photo->ClosePhoto();
  ASSERT_TRUE(Pump([] { return Photo() == nullptr; }));
  EXPECT_TRUE(plain->mainBody->activeSelf());
  EXPECT_TRUE(shop->mainBody->activeSelf());
}

TEST_F(PhotoModeTest, TheShutterWaitsForTheOverlayThenRendersSceneAndOverlayAtNativeSize) {
  // Clicks the HUD button directly because OpenPhoto steps two more frames once the window exists,
  // in which the overlay could arrive. If it is already there, the early shutter check below is
  // skipped.
  WinHome::OpenedHome->ClickPhoto();
  ASSERT_TRUE(Pump([] { return Photo() != nullptr; }));
  // Before the overlay arrives the shutter does nothing.
  if (!Photo()->OverlayReady()) {
    Photo()->OnTakePhoto();
    Step();
    EXPECT_EQ(Preview(), nullptr);
  }
  ASSERT_TRUE(Pump([] { return Photo() && Photo()->OverlayReady(); }));
  // The draw hook stamps at x = renders_ and counts up, so the shutter's two renders must start
  // from 0 to land on pixels 0 and 1. From a count of 3 they would land on 3 and 4, and the checks
  // below would read unstamped pixels.
  renders_ = 0;
  WinPhotoPreview* preview = Shoot();
  ASSERT_NE(preview, nullptr);
  ASSERT_TRUE(preview->texture);
  EXPECT_EQ(preview->texture->width(), kWidth);
  EXPECT_EQ(preview->texture->height(), kHeight);
  // Red at x = 0 and green at x = 1 prove the order, and also that the second render kept what the
  // first had drawn. Swapped renders would leave no red in the first pixel.
  const auto first = preview->texture->GetPixel(0, 0), second = preview->texture->GetPixel(1, 0);
  EXPECT_GT(first.r, 0.9f) << "the main camera drew first";
  EXPECT_GT(second.g, 0.9f) << "then the overlay";
  EXPECT_NE(Photo(), nullptr) << "photo mode stays under the preview";
}

// The photo's name line is the role's nick as the server has it: drawn as
// text, its tags not followed.
TEST_F(PhotoModeTest, TheOverlaysNameLineDrawsANickHoldingMarkupAsText) {
  Model::User::Me->Nick = engine::testing::kMarkupName;
  WinPhotograph* photo = OpenPhoto();
  ASSERT_NE(photo, nullptr);
  ASSERT_TRUE(Pump([] { return Photo() && Photo()->OverlayReady(); }));
  // The overlay is an object tree of its own, outside the window's, so the name line is reached by
  // climbing from the overlay's camera to the topmost parent and searching down from there.
  engine::SceneObject* root = Photo()->PhotoLogoCamera->gameObject();
  while (root->parent()) root = root->parent();
  engine::SceneObject* name = root->Find("Canvas/name");
  ASSERT_NE(name, nullptr);
  ASSERT_NE(name->GetComponent<engine::Text>(), nullptr);
  EXPECT_TRUE(engine::testing::DrawsMarkupNameAsText(name->GetComponent<engine::Text>()->text()));
}

TEST_F(PhotoModeTest, ReviewModeHidesTheLogoAndAnOverrideLogoWins) {
  SDKInterface::SetBanShuReview(true);
  WinPhotograph* photo = OpenPhoto();
  ASSERT_NE(photo, nullptr);
  ASSERT_TRUE(photo->Logo);
  EXPECT_FALSE(photo->Logo->gameObject()->activeSelf());
  // Review mode is switched off before the second visit, which expects the logo to be active.
  SDKInterface::SetBanShuReview(false);
  photo->ClosePhoto();
  ASSERT_TRUE(Pump([] { return Photo() == nullptr; }));

  // The operator's override logo in the persistent folder beats "{sdk}_logo".
  engine::PixelTexture2D logo("logo", 4, 4, engine::TextureFormat::RGBA32, false);
  const auto png = logo.EncodeToPNG();
  // The stream is a temporary, closed at the end of this statement, so the whole PNG is on disk
  // before photo mode opens again and picks its logo.
  std::ofstream(persistentFolder() / "override_Logo.bytes", std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  photo = OpenPhoto();
  ASSERT_NE(photo, nullptr);
  ASSERT_TRUE(photo->Logo && photo->Logo->sprite());
  EXPECT_TRUE(photo->Logo->gameObject()->activeSelf());
  EXPECT_EQ(photo->Logo->sprite()->name(), "new:logo");
}

TEST_F(PhotoModeTest, SaveWritesOneJpegOfTheCapturedSizeAndAFailedSaveStaysUsable) {
  ASSERT_NE(OpenPhoto(), nullptr);
  // A file where the folder should be: the first save fails.
  fs::create_directories(album_);
  { std::ofstream(album_ / WinPhotoPreview::kPhotosFolder) << "x"; }
  WinPhotoPreview* preview = Shoot();
  ASSERT_NE(preview, nullptr);
  // Announced before the tap, because the failing save raises the error during it.
  ExpectError("cannot create");
  ASSERT_TRUE(Tap(preview, "Menue/Save"));
  Step();
  EXPECT_FALSE(preview->IsSaved);
  ASSERT_FALSE(TipTexts().empty());
  EXPECT_EQ(TipTexts().back(), "-300433");
  // With the blocking file gone the same preview can save. The two taps that follow check both the
  // retry and that a press after a successful save adds no second file.
  fs::remove(album_ / WinPhotoPreview::kPhotosFolder);
  ASSERT_TRUE(Tap(preview, "Menue/Save"));
  ASSERT_TRUE(Tap(preview, "Menue/Save"));
  EXPECT_TRUE(preview->IsSaved);
  EXPECT_TRUE(preview->gameObject()->Find("Menue/Save/Saved")->activeSelf());
  // FilesIn returns an empty list for a folder that does not exist, so a save that wrote nothing
  // shows up as a wrong count.
  const auto files = FilesIn(album_ / WinPhotoPreview::kPhotosFolder);
  ASSERT_EQ(files.size(), 1u) << "a second press writes nothing";
  EXPECT_EQ(files[0].filename().string(), preview->PhotoName);
  auto decoded = engine::ImageCodec::Decode(ReadBytes(files[0]));
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->width(), kWidth);
  EXPECT_EQ(decoded->height(), kHeight);
}

TEST_F(PhotoModeTest, TwoPreviewsInOneSecondKeepBothFiles) {
  ASSERT_NE(OpenPhoto(), nullptr);
  // Stops the clock so both pictures are taken at the same moment. A file name built from the time
  // alone would make the second save overwrite the first and leave one file, not two. The int64_t
  // is needed because the product is far beyond 32 bits.
  engine::DateTime::SetClock([] { return int64_t{1704416587} * 1000; });
  for (int i = 0; i < 2; ++i) {
    WinPhotoPreview* preview = Shoot();
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(Tap(preview, "Menue/Save"));
    ASSERT_TRUE(Tap(preview, "Menue/ReTake"));
    // The old preview must be gone before the next round: Shoot waits for a preview to exist, and
    // would otherwise hand back this one.
    Pump([] { return Preview() == nullptr; });
    EXPECT_NE(Photo(), nullptr) << "a retake over open photo mode only closes the preview";
  }
  // Gives the engine its own clock back, since the replacement is not tied to this test's
  // lifetime.
  engine::DateTime::SetClock(nullptr);
  EXPECT_EQ(FilesIn(album_ / WinPhotoPreview::kPhotosFolder).size(), 2u);
}

TEST_F(PhotoModeTest, ShareWritesTheShareFileAndHandsTheAddressOnlyOnceTheStoreKnowsIt) {
  ASSERT_NE(OpenPhoto(), nullptr);
  WinPhotoPreview* preview = Shoot();
  ASSERT_NE(preview, nullptr);
  const std::string share = engine::JavaNames::PluginClass(SDKInterface::SDK_Id(), "Share");
  // A store that never answers: nothing is shared.
  ASSERT_TRUE(Tap(preview, "Menue/Share"));
  // The fixture's standing answer to a query is an empty object, so these frames let the share ask
  // repeatedly and still get nothing. The file is written regardless; only the hand-over depends
  // on the store.
  StepFrames(40);
  EXPECT_TRUE(fs::exists(fs::path(PhotoTool::SHARE_PATH) / "Share.jpg"));
  EXPECT_TRUE(bridge_->CallsTo(share, "ShareImage").empty());
  // The store registers the file after a few frames.
  for (int i = 0; i < 3; ++i) bridge_->ReturnOnce(kResolver, "query", engine::JavaObject());
  // After three empty answers the fourth query yields a cursor. Its first row gives column index
  // 0, and reading that column gives 77, which becomes the last part of the address checked below.
  bridge_->ReturnOnce(kResolver, "query",
                      engine::JavaObject(std::make_shared<engine::JavaInstance>("android.database.Cursor", 903)));
  bridge_->ReturnOnce("android.database.Cursor", "moveToFirst", engine::JavaValue(true));
  bridge_->ReturnOnce("android.database.Cursor", "getColumnIndex", engine::JavaValue(int32_t{0}));
  bridge_->ReturnOnce("android.database.Cursor", "getInt", engine::JavaValue(int32_t{77}));
  ASSERT_TRUE(Tap(preview, "Menue/Share"));
  StepFrames(10);
  const auto shared = bridge_->CallsTo(share, "ShareImage");
  // The first press was shown to hand over nothing, so this single call belongs to the second.
  ASSERT_EQ(shared.size(), 1u);
  EXPECT_EQ(std::get<std::string>(shared[0].args[0]), "content://media/external/images/media/77");
}

TEST_F(PhotoModeTest, ClosingThePreviewFreesThePicture) {
  ASSERT_NE(OpenPhoto(), nullptr);
  WinPhotoPreview* preview = Shoot();
  ASSERT_NE(preview, nullptr);
  // A weak pointer watches the picture without keeping it alive; a shared one would hold it and
  // defeat the test. It is checked as live before the close, so that its expiry afterwards means
  // something.
  std::weak_ptr<engine::PixelTexture2D> picture = preview->texture;
  ASSERT_FALSE(picture.expired());
  ASSERT_TRUE(Tap(preview, "Menue/ReTake"));
  Pump([] { return Preview() == nullptr; });
  StepFrames(2);
  EXPECT_TRUE(picture.expired());
}

// A dialogue that opens over a preview puts it aside for the talk; the
// preview comes back however the dialogue goes.
TEST_F(PhotoModeTest, ADialogueHidesAnOpenPreviewUntilItCloses) {
  // leave receives the open dialogue and ends it. The destroyed case bypasses Close, so the
  // preview's return cannot hang on Close alone.
  struct Case {
    const char* name;
    std::function<void(MainWin*)> leave;
  };
  const std::vector<Case> cases = {
      {"closed", [](MainWin* dialog) { dialog->Close(); }},
      {"destroyed", [](MainWin* dialog) { engine::DestroyImmediate(dialog->gameObject()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(OpenPhoto(), nullptr);
    WinPhotoPreview* preview = Shoot();
    ASSERT_NE(preview, nullptr);
    // The preview is followed through this reference while it is set aside, and the reference is
    // tested again after each change before it is used.
    const engine::Ref<WinPhotoPreview> kept(preview);
    manager()
        .CreateWindow(BundlePath::commonui, MainWinFile::npcDialog, "WinNpcDialog")
        ->SetShowCoverBack(false)
        .Open();
    ASSERT_TRUE(Pump([] { return WindowManager::Instance()->GetWindow("WinNpcDialog") != nullptr; }));
    MainWin* dialog = WindowManager::Instance()->GetWindow("WinNpcDialog");
    // The dialogue ends photo mode but must not end the preview, which is why each round opens
    // photo mode again.
    ASSERT_TRUE(Pump([] { return Photo() == nullptr; }));
    ASSERT_TRUE(kept);
    EXPECT_FALSE(kept->gameObject()->activeSelf());
    c.leave(dialog);
    StepFrames(2);
    ASSERT_TRUE(kept);
    EXPECT_TRUE(kept->gameObject()->activeSelf());
    // Removes the restored preview, so that Shoot in the next round waits for a new one.
    kept->Close();
    Pump([] { return Preview() == nullptr; });
    StepFrames(2);
  }
}

}  // namespace
}  // namespace phototest
