/*
 * Exercises photo saving, gallery lookup, image sharing, permission requests and QR codes against
 * real temporary folders and a scripted Java bridge. SetUp gives the answers that a photo save
 * needs, AnswerQuery queues a gallery row, and the tests then read back the files on disk or the
 * recorded Java calls. The album path, last saved path, clock, player and QR decoder are static,
 * so TearDown puts them back. Sharing and permission answers move on just when frames are stepped.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "boot/sdk/SdkTestSupport.h"
#include "boot/tools/AndroidPermission.h"
#include "boot/tools/PhotoTool.h"
#include "boot/tools/QRCode.h"
#include "boot/tools/ShareTool.h"
#include "engine/core/Routine.h"
#include "engine/platform/LocalTime.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/PixelTexture2D.h"
#include "engine/services/QRCode.h"
#include "engine/system/DateTime.h"
#include "model/FeatureRecords.h"
#include "model/User.h"
#include "net/GlobalEvent.h"

namespace {

namespace fs = std::filesystem;
using engine::JavaObject;
using engine::JavaValue;

// Scripted answers and recorded calls are looked up by these class names, so they must match the
// names used by the code under test to the letter.
constexpr const char* kScanner = "android.media.MediaScannerConnection";
constexpr const char* kMedia = "android.provider.MediaStore$Images$Media";
constexpr const char* kResolver = "android.content.ContentResolver";
constexpr const char* kCursor = "android.database.Cursor";
constexpr const char* kValues = "android.content.ContentValues";
constexpr const char* kUri = "android.net.Uri";

// Wraps a Java object handle as a scripted answer. The tests give each handle a different id, 901
// to 905.
JavaValue Object(const std::string& cls, uint64_t id) {
  return JavaObject(std::make_shared<engine::JavaInstance>(cls, id));
}

// Gives an empty vector for a file that cannot be opened, so a missing file fails the later size
// or type check instead of crashing.
std::vector<uint8_t> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ToolsTest : public sdktest::SdkTest {
 protected:
  void SetUp() override {
    SdkTest::SetUp();
    // The permission asker's statics go back with the registered resets.
    AndroidPermission::Register();
    // The album lies beside the persistent folder and not inside it. The test of the saved-photo
    // callback depends on this, since files outside the app's folders must survive.
    album_ = persistentFolder().parent_path() / "DCIM" / "Mirvale";
    PhotoTool::ALBUM_PATH = album_.string();
    bridge().Return(kScanner, "scanFile", {});
    bridge().Return(bridge().Activity().ClassName(), "getContentResolver", Object(kResolver, 901));
    bridge().Return(kMedia, "EXTERNAL_CONTENT_URI", Object(kUri, 902));
    // The player model listens to events by their names.
    GlobalEvent::InitEventStrings();
    Model::User::Me = std::make_shared<Model::User>(4242);
    Model::User::Me->ID = 4242;
  }
  // The statics are reset before the base TearDown ends the runtime. A clock left in place would
  // freeze the time for later tests.
  void TearDown() override {
    PhotoTool::ALBUM_PATH = PhotoTool::kDefaultAlbum;
    PhotoTool::Path_save.clear();
    QRCode::m_barcodeRender.reset();
    Model::User::Me.reset();
    engine::DateTime::SetClock(nullptr);
    SdkTest::TearDown();
  }

  // A query answering one row of id `id`, or none for id < 0.
  void AnswerQuery(int id) {
    bridge().ReturnOnce(kResolver, "query", Object(kCursor, 903));
    bridge().ReturnOnce(kCursor, "moveToFirst", JavaValue(id >= 0));
    // Column answers are queued just for a row that exists. Left unused, they would stay queued
    // and answer a later query in their place.
    if (id >= 0) {
      bridge().ReturnOnce(kCursor, "getColumnIndex", JavaValue(int32_t{0}));
      bridge().ReturnOnce(kCursor, "getInt", JavaValue(int32_t{id}));
    }
    bridge().Return(kCursor, "close", {});
  }

  static engine::PixelTexture2D Picture() {
    // Wider than high, so that swapped dimensions would show after decoding. The colours form a
    // gradient and alpha is 1 throughout.
    engine::PixelTexture2D picture("photo", 8, 4, engine::TextureFormat::RGBA32, false);
    for (int x = 0; x < 8; ++x)
      for (int y = 0; y < 4; ++y) picture.SetPixel(x, y, engine::Color{x / 8.0f, y / 4.0f, 0.5f, 1});
    return picture;
  }

  fs::path album_;
};

TEST_F(ToolsTest, SavePhotoNamesByLocalTimeWithoutLeadingZerosAndScansIt) {
  // A fixed zone makes the file name independent of the machine that runs the test. The clock
  // itself counts in UTC milliseconds.
  ASSERT_TRUE(engine::TimeZoneSetting::Set("UTC+8"));
  // 2024-01-05 09:03:07 in UTC+8.
  engine::DateTime::SetClock([] { return int64_t{1704416587} * 1000; });
  ASSERT_TRUE(PhotoTool::SavePhoto(Picture(), "", ""));

  // The parts are joined without padding: 2024, 1, 5 gives "202415" and 9, 3, 7 gives "937".
  const fs::path file = album_ / "Mirvale_202415_937.jpg";
  EXPECT_EQ(PhotoTool::Path_save, file.string());
  auto bytes = ReadBytes(file);
  // Looks at the bytes and not the extension, so a file merely named .jpg would not pass.
  ASSERT_EQ(engine::ImageCodec::Sniff(bytes), engine::ImageFileType::Jpeg);
  auto decoded = engine::ImageCodec::Decode(bytes);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->width(), 8);
  auto scans = bridge().CallsTo(kScanner, "scanFile");
  ASSERT_EQ(scans.size(), 1u);
  EXPECT_EQ(std::get<engine::JavaStringArray>(scans[0].args[1]), engine::JavaStringArray{file.string()});
}

TEST_F(ToolsTest, SaveImageWithoutAlbumWritesUnderTheRoleFolder) {
  const std::string path = PhotoTool::SaveImage(Picture(), "card.jpg", "");
  // With no album given the folder is the player's ID under the persistent folder, here 4242 as
  // set in SetUp.
  EXPECT_EQ(path, (persistentFolder() / "4242").string() + "/card.jpg");
  EXPECT_EQ(engine::ImageCodec::Sniff(ReadBytes(path)), engine::ImageFileType::Jpeg);

  // A folder that cannot be made leaves no path.
  sdktest::WriteFile(persistentFolder() / "blocked", "file");
  // "blocked" is a plain file, so no folder can be made beneath it. The failure is logged and
  // shows as an empty path.
  ExpectError("cannot create");
  EXPECT_EQ(PhotoTool::SaveImage(Picture(), "x.jpg", (persistentFolder() / "blocked" / "sub").string()), "");
}

TEST_F(ToolsTest, PhotoNamesOfMomentsWhoseNumbersRunTogetherShareANameButNotAFile) {
  // 1 November against 11 January: plain numbers run together.
  EXPECT_EQ(PhotoTool::PhotoName(2024, 11, 1, 10, 0, 0), "Mirvale_2024111_1000.jpg");
  EXPECT_EQ(PhotoTool::PhotoName(2024, 1, 11, 10, 0, 0), "Mirvale_2024111_1000.jpg");
  EXPECT_EQ(PhotoTool::PhotoName(2024, 12, 31, 23, 59, 59), "Mirvale_20241231_235959.jpg");
  // The second moment's picture does not replace the first.
  ASSERT_TRUE(engine::TimeZoneSetting::Set("UTC+8"));
  engine::DateTime::SetClock([] { return int64_t{1730426400} * 1000; });  // 2024-11-01 10:00:00 in UTC+8
  ASSERT_TRUE(PhotoTool::SavePhoto(Picture(), "", ""));
  engine::DateTime::SetClock([] { return int64_t{1704938400} * 1000; });  // 2024-01-11 10:00:00 in UTC+8
  ASSERT_TRUE(PhotoTool::SavePhoto(Picture(), "", ""));
  EXPECT_TRUE(fs::exists(album_ / "Mirvale_2024111_1000.jpg"));
  // The number goes before the extension, and Path_save holds the name really used and not the one
  // first asked for.
  EXPECT_EQ(PhotoTool::Path_save, (album_ / "Mirvale_2024111_1000_1.jpg").string());
}

// A time-stamped name passed in (the photo preview's) keeps the other
// moment's file; the caller's own name (a postcard's "{id}.jpg") is written
// over, so that Share sends the picture made last.
TEST_F(ToolsTest, OnlyATimeStampedNameTakesAFreeName) {
  // Saved twice under the same name: the first picture keeps it and the second becomes "_1".
  const std::string stamped = PhotoTool::PhotoName(2024, 11, 1, 10, 0, 0);
  ASSERT_TRUE(PhotoTool::SavePhoto(Picture(), stamped, ""));
  ASSERT_TRUE(PhotoTool::SavePhoto(Picture(), stamped, ""));
  EXPECT_EQ(PhotoTool::Path_save, (album_ / "Mirvale_2024111_1000_1.jpg").string());
  EXPECT_TRUE(fs::exists(album_ / stamped));

  sdktest::WriteFile(album_ / "7.jpg", "old");
  ASSERT_TRUE(PhotoTool::SavePhoto(Picture(), "7.jpg", ""));
  EXPECT_EQ(PhotoTool::Path_save, (album_ / "7.jpg").string());
  // The old content was plain text, so finding a JPEG proves that the file was replaced.
  EXPECT_EQ(engine::ImageCodec::Sniff(ReadBytes(album_ / "7.jpg")), engine::ImageFileType::Jpeg);
  EXPECT_FALSE(fs::exists(album_ / "7_1.jpg"));

  // A time-stamped name is the prefix, two groups of digits joined by an underscore, and ".jpg".
  // The names rejected below lack a group, hold a letter, or have another extension or prefix.
  for (const char* name : {"Mirvale_2024111_1000.jpg", "Mirvale_1_2.jpg"}) EXPECT_TRUE(PhotoTool::IsPhotoName(name));
  for (const char* name :
       {"7.jpg", "Mirvale_.jpg", "Mirvale_12.jpg", "Mirvale_1_x.jpg", "Mirvale_1_2.png", "x_1_2.jpg"})
    EXPECT_FALSE(PhotoTool::IsPhotoName(name)) << name;
}

TEST_F(ToolsTest, CopyIntoAlbumKeepsTheNameAndFailsForAMissingOrTakenName) {
  const fs::path source = persistentFolder() / "shot.jpg";
  sdktest::WriteFile(source, "jpeg");
  EXPECT_FALSE(PhotoTool::SavePhoto((persistentFolder() / "none.jpg").string(), ""));
  ASSERT_TRUE(PhotoTool::SavePhoto(source.string(), ""));
  // Four bytes is the length of "jpeg". The second source has five, so the size tells which
  // content the album holds.
  EXPECT_EQ(ReadBytes(album_ / "shot.jpg").size(), 4u);
  // A second copy onto the album's file of that name fails and keeps it.
  sdktest::WriteFile(source, "jpeg2");
  ExpectError("cannot copy");
  EXPECT_FALSE(PhotoTool::SavePhoto(source.string(), ""));
  EXPECT_EQ(ReadBytes(album_ / "shot.jpg").size(), 4u);
  EXPECT_FALSE(fs::exists(album_ / "shot_1.jpg"));
}

TEST_F(ToolsTest, GalleryAddressQueriesThenInsertsAnExistingFile) {
  const fs::path file = persistentFolder() / "a.jpg";
  sdktest::WriteFile(file, "jpeg");

  AnswerQuery(42);
  // A row was found, so the address is built from its id and nothing is inserted.
  EXPECT_EQ(PhotoTool::getImageContentUri(file.string()), "content://media/external/images/media/42");
  auto queries = bridge().CallsTo(kResolver, "query");
  ASSERT_EQ(queries.size(), 1u);
  // The second argument lists the columns asked for and the fourth holds the values of the query's
  // condition, here the file path.
  EXPECT_EQ(std::get<engine::JavaStringArray>(queries[0].args[1]), engine::JavaStringArray{"_id"});
  EXPECT_EQ(std::get<engine::JavaStringArray>(queries[0].args[3]), engine::JavaStringArray{file.string()});
  EXPECT_TRUE(bridge().CallsTo(kResolver, "insert").empty());

  // No row but an existing file: the path is put into a new values object and inserted, and the
  // address is the text of the Uri that comes back.
  AnswerQuery(-1);
  // An empty method name scripts the constructor.
  bridge().ReturnOnce(kValues, "", Object(kValues, 904));
  bridge().Return(kValues, "put", {});
  bridge().ReturnOnce(kResolver, "insert", Object(kUri, 905));
  bridge().ReturnOnce(kUri, "toString", JavaValue(std::string("content://media/external/images/media/43")));
  EXPECT_EQ(PhotoTool::getPath(file.string()), "content://media/external/images/media/43");
  auto puts = bridge().CallsTo(kValues, "put");
  ASSERT_EQ(puts.size(), 1u);
  EXPECT_EQ(std::get<std::string>(puts[0].args[1]), file.string());

  // No row and no file: no address, nothing inserted.
  AnswerQuery(-1);
  EXPECT_EQ(PhotoTool::getPath((persistentFolder() / "gone.jpg").string()), "");
  // Calls add up over the test, so the count of 1 is the insert made before and this lookup added
  // none.
  EXPECT_EQ(bridge().CallsTo(kResolver, "insert").size(), 1u);
}

TEST_F(ToolsTest, ShareImageRetriesAtMostThirtyOneTimesThenGivesUp) {
  bridge().Return(kResolver, "query", JavaValue{});  // no cursor: no address
  runtime().StartRoutine(ShareTool::ShareImage((persistentFolder() / "none.jpg").string()));
  StepFrames(40);
  // One first try and 31 retries make 32. The 40 frames stepped leave room for more, so the limit
  // ended the loop and not the test.
  EXPECT_EQ(bridge().CallsTo(kResolver, "query").size(), 32u);
  EXPECT_TRUE(bridge().CallsTo(bridge().Activity().ClassName(), "ShareImage").empty());
}

TEST_F(ToolsTest, ShareImageSharesTheAddressOnceFound) {
  const std::string share = "com.qz.sdk.mirvale.zintu_cn.Share";
  bridge().Return(share, "ShareImage", JavaValue(true));
  // One-time answers are used in order: two lookups without a cursor, then the row with id 7. That
  // makes the three queries counted below.
  bridge().ReturnOnce(kResolver, "query", JavaValue{});
  bridge().ReturnOnce(kResolver, "query", JavaValue{});
  AnswerQuery(7);
  runtime().StartRoutine(ShareTool::ShareImage((persistentFolder() / "none.jpg").string()));
  StepFrames(10);
  EXPECT_EQ(bridge().CallsTo(kResolver, "query").size(), 3u);
  auto shares = bridge().CallsTo(share, "ShareImage");
  ASSERT_EQ(shares.size(), 1u);
  EXPECT_EQ(std::get<std::string>(shares[0].args[0]), "content://media/external/images/media/7");
}

TEST_F(ToolsTest, PermissionAnswerReachesTheCallback) {
  // The callback holds a reference to this vector, which must outlive the frames that deliver the
  // answers.
  std::vector<bool> answers;
  AndroidPermission::GrantPermission("android.permission.CAMERA",
                                     [&answers](bool granted) { answers.push_back(granted); });
  // The answer travels as a plug-in message that is delivered at the start of a frame, so it is
  // not there right after the call.
  StepFrames(2);
  ASSERT_TRUE(AndroidPermission::instance);
  // Messages find their object by name, so this must equal the target given to PostAnswer below.
  EXPECT_EQ(AndroidPermission::instance->gameObject()->name(), "QzPlugin_listener");

  bridge().ScriptOnce("com.qz.sdk.mirvale.PermissionGranter", "grantPermission",
                      engine::ScriptedAndroidBridge::PostAnswer("QzPlugin_listener",
                                                                "permissionRequestCallbackInternal",
                                                                "PERMISSION_DENIED"));
  // No callback is passed, yet the denial still reaches the first one: the vector ends as true,
  // false. A request without a callback therefore keeps the one set earlier.
  AndroidPermission::GrantPermission("android.permission.CAMERA");
  StepFrames(2);
  EXPECT_EQ(answers, (std::vector<bool>{true, false}));
  EXPECT_EQ(bridge().CallsTo("com.qz.sdk.mirvale.PermissionGranter", "grantPermission").size(), 2u);
}

// A path with "Mirvale" inside the app's folders is deleted; one without it
// stays, and so does any file outside them (the album's copy).
TEST_F(ToolsTest, SavedPhotoCallbackDeletesTheAppsMirvaleCopiesOnly) {
  const fs::path persistentCopy = persistentFolder() / "Mirvale" / "card.jpg";
  const fs::path otherCopy = persistentFolder() / "card.jpg";
  const fs::path albumCopy = album_ / "Mirvale_1.jpg";
  for (const fs::path& file : {persistentCopy, otherCopy, albumCopy}) sdktest::WriteFile(file, "jpeg");
  PhotoTool::SavePhotoCallback(albumCopy.string());
  EXPECT_TRUE(fs::exists(albumCopy));
  // A path that climbs out of the persistent folder is not inside it.
  PhotoTool::SavePhotoCallback((persistentFolder() / ".." / "DCIM" / "Mirvale" / "Mirvale_1.jpg").string());
  EXPECT_TRUE(fs::exists(albumCopy));
  PhotoTool::SavePhotoCallback(otherCopy.string());
  EXPECT_TRUE(fs::exists(otherCopy));
  PhotoTool::SavePhotoCallback(persistentCopy.string());
  EXPECT_FALSE(fs::exists(persistentCopy));
  // An empty path must simply be accepted.
  PhotoTool::SavePhotoCallback("");
}

TEST_F(ToolsTest, QrTextureIsTheTransposedMatrixAndDecodesBack) {
  const std::string text = "Mirvale 米尔维尔 https://example.org/?a=1";
  auto texture = QRCode::GenerateTexture(text, 120, 120);
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->name(), "qrcode");
  // Encoded again with the same text and size, to have a matrix to compare the texture against.
  const engine::QRMatrix matrix = engine::QRCode::Encode(text, 120, 120, 1, engine::QRErrorCorrection::M);
  ASSERT_EQ(texture->width(), matrix.width);
  ASSERT_EQ(texture->height(), matrix.height);
  int mismatches = 0;
  // Column and row change places between the two reads: pixel (c, r) matches cell (r, c). A set
  // cell is a dark pixel, with red below 0.5.
  for (int c = 0; c < matrix.width; ++c)
    for (int r = 0; r < matrix.height; ++r)
      mismatches += (texture->GetPixel(c, r).r < 0.5f) != matrix.Get(r, c);
  EXPECT_EQ(mismatches, 0);
  // The text holds characters outside ASCII, so the round trip also covers its encoding.
  EXPECT_EQ(QRCode::DecodeImage(texture->GetPixels32(), texture->width(), texture->height()), text);
}

TEST_F(ToolsTest, EachSuccessfulDecodeDropsItsDecoder) {
  auto texture = QRCode::GenerateTexture("one", 90, 90);
  const auto pixels = texture->GetPixels32();
  const std::vector<engine::Color32> blank(pixels.size(), engine::Color32{255, 255, 255, 255});

  EXPECT_EQ(QRCode::DecodeImage(blank, 90, 90), std::nullopt);
  // This copy of the shared pointer keeps the decoder readable after QRCode lets go of it. A
  // failed decode leaves the decoder in place, ready for the next image.
  auto kept = QRCode::m_barcodeRender;
  ASSERT_TRUE(kept);
  EXPECT_EQ(QRCode::DecodeImage(pixels, 90, 90), "one");
  // The blank image and the good one went through the same decoder, hence 2. The success then
  // dropped it.
  EXPECT_EQ(kept->decodes, 2);
  EXPECT_FALSE(QRCode::m_barcodeRender);
  EXPECT_EQ(QRCode::DecodeImage(pixels, 90, 90), "one");
  EXPECT_EQ(kept->decodes, 2);  // the second success used a fresh decoder
  EXPECT_FALSE(QRCode::m_barcodeRender);
}

}  // namespace
