/*
 * Exercises the life of an asset bundle: opening it from a file or from memory, loading assets by
 * name and kind, loading across frames, and unloading. Nearly all tests start from the bytes
 * SampleBundle builds, write them to a test path or hand them over directly, and compare what
 * comes back with those entries. Open bundles are registered process-wide by name, so a test must
 * unload or drop one before it opens another of the same name. Failures show up as empty pointers
 * plus a log line, which is why the log is captured around the calls that should fail.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>

#include "AssetTestSupport.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AudioBankAsset.h"
#include "engine/assets/SceneObjectTemplate.h"
#include "engine/assets/TextAsset.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/Routine.h"

namespace engine {
namespace {

using test::AssetTest;
using test::Bytes;

// Builds the bundle the tests share. The order of the Add calls is part of what they check: name
// lists and LoadAllAssets follow it, and "Login" without a kind means the template because that
// entry comes first. "Broken" is deliberately not JSON; the writer accepts it, and the fault
// appears when the asset is loaded. EXPECT is used instead of ASSERT because googletest's fatal
// assertions need a function that returns void.
std::vector<uint8_t> SampleBundle(const std::string& bundleName = "commonui") {
  BundleWriter writer(bundleName);
  std::string error;
  auto add = [&](AssetKind type, const char* name, std::vector<uint8_t> bytes) {
    EXPECT_TRUE(writer.Add(type, name, std::move(bytes), &error)) << error;
  };
  add(AssetKind::SceneObjectTemplate, "Login", Bytes(R"({"name":"Login","children":[{"name":"Ok"}]})"));
  add(AssetKind::TextAsset, "Login", Bytes("login text"));
  add(AssetKind::TextAsset, "pet_main", Bytes(R"([{"id":1}])"));
  TexturePayload texture;
  texture.width = 4;
  texture.height = 2;
  texture.sprite = SpriteData{Rect{0, 0, 2, 2}, Vector2{0, 1}, Vector4{1, 0, 1, 0}, 50};
  texture.png = test::TinyPng(4, 2);
  add(AssetKind::Texture2D, "icon_1001", texture.Encode());
  add(AssetKind::AudioBank, "UI", {1, 2, 3});
  add(AssetKind::Scene, "sz", Bytes(R"({"roots":[{"name":"Map"}]})"));
  add(AssetKind::SceneObjectTemplate, "Broken", Bytes("{not json"));
  auto bytes = writer.Finish(&error);
  EXPECT_FALSE(bytes.empty()) << error;
  return bytes;
}

class AssetBundleTest : public AssetTest {};

TEST_F(AssetBundleTest, OpensFromFileAtAnOffsetWithPaddingAndFromMemory) {
  auto bytes = SampleBundle();
  std::vector<uint8_t> file(7, 'j');  // something before the bundle
  file.insert(file.end(), bytes.begin(), bytes.end());
  file.insert(file.end(), 16, 0);  // and zero bytes after it
  test::WriteFile(Path("commonui"), file);

  // The second argument is the expected CRC, where 0 opens the bundle without comparing one; the
  // third is the offset, here the 7 bytes of filler written above.
  auto bundle = AssetBundle::LoadFromFile(Path("commonui").string(), 0, 7);
  ASSERT_TRUE(bundle);
  EXPECT_EQ(bundle->name(), "commonui");
  EXPECT_TRUE(bundle->isLoaded());
  EXPECT_EQ(AssetBundle::GetAllLoadedAssetBundles().size(), 1u);
  bundle->Unload(false);
  EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());

  auto from_memory = AssetBundle::LoadFromMemory(bytes);
  ASSERT_TRUE(from_memory);
  // Names come from the entries without decoding them, so "Broken" is listed, "Login" appears once
  // for each of its two kinds, and the sprite inside icon_1001 adds no second name. The scene "sz"
  // is kept out and listed among the scene paths.
  EXPECT_EQ(from_memory->GetAllAssetNames(), (std::vector<std::string>{"Login", "Login", "pet_main", "icon_1001", "UI", "Broken"}));
  EXPECT_EQ(from_memory->GetAllScenePaths(), (std::vector<std::string>{"sz"}));
}

TEST_F(AssetBundleTest, MissingTruncatedOrCorruptFilesOpenAsMissingWithAnError) {
  auto bytes = SampleBundle();
  test::WriteFile(Path("truncated"), std::span<const uint8_t>(bytes.data(), bytes.size() - 1));
  auto flipped = bytes;
  // Changing one bit near the end leaves the header and the size as they were, so the checksum is
  // what has to notice it.
  flipped[flipped.size() - 3] ^= 0x40;
  test::WriteFile(Path("flipped"), flipped);
  test::WriteFile(Path("text"), "not a bundle at all, just some text");
  test::WriteFile(Path("empty"), "");
  struct Case {
    const char* file;
    uint64_t offset;
    const char* reason;
  };
  // The last case reuses the short text file with an offset of 1000, far beyond its length, so the
  // offset is reported and not the content.
  for (const Case& c : {Case{"missing", 0, "cannot open the file"}, Case{"truncated", 0, "truncated"},
                        Case{"flipped", 0, "CRC mismatch"}, Case{"text", 0, "bad magic"},
                        Case{"empty", 0, "truncated"}, Case{"text", 1000, "past the end of the file"}}) {
    ScopedLogCapture log;
    EXPECT_FALSE(AssetBundle::LoadFromFile(Path(c.file).string(), 0, c.offset)) << c.file;
    auto lines = log->Matching("could not be opened");
    // Exactly one line per failed open: the reason is not logged a second time at another level.
    ASSERT_EQ(lines.size(), 1u) << c.file;
    EXPECT_EQ(lines[0].level, LogLevel::Error);
    EXPECT_NE(lines[0].text.find(Path(c.file).string()), std::string::npos);
    EXPECT_NE(lines[0].text.find(c.reason), std::string::npos) << lines[0].text;
  }
  ScopedLogCapture log;
  EXPECT_FALSE(AssetBundle::LoadFromMemory(std::span<const uint8_t>(bytes.data(), 40)));
  EXPECT_TRUE(log->Contains("AssetBundle from memory could not be opened: truncated"));
  EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());
}

TEST_F(AssetBundleTest, AGivenCrcMustMatch) {
  auto bytes = SampleBundle();
  test::WriteFile(Path("commonui"), bytes);
  // The checksum covers what follows the header, so the header itself is cut off before computing
  // it.
  const uint32_t crc = BundleFormat::Crc32(std::span<const uint8_t>(bytes).subspan(BundleFormat::kHeaderSize));
  {
    ScopedLogCapture log;
    EXPECT_FALSE(AssetBundle::LoadFromFile(Path("commonui").string(), crc + 1));
    EXPECT_TRUE(log->Contains("CRC mismatch (expected " + std::to_string(crc + 1)));
  }
  auto bundle = AssetBundle::LoadFromFile(Path("commonui").string(), crc);
  ASSERT_TRUE(bundle);
  EXPECT_EQ(bundle->crc(), crc);
}

// The updater moves a downloaded bundle over the old file while the old one
// is open: what the open bundle serves stays the file it opened.
TEST_F(AssetBundleTest, AnOpenBundleKeepsServingTheFileItOpenedWhenANewFileIsMovedOverIt) {
  test::WriteFile(Path("commonui"), SampleBundle());
  auto bundle = AssetBundle::LoadFromFile(Path("commonui").string());
  ASSERT_TRUE(bundle);

  // The replacement holds pet_main alone. The icon_1001 load further down can therefore succeed
  // only from the file that was opened first.
  BundleWriter writer("commonui");
  std::string error;
  ASSERT_TRUE(writer.Add(AssetKind::TextAsset, "pet_main", Bytes("the new table"), &error)) << error;
  test::WriteFile(Path("commonui.download"), writer.Finish(&error));
  // A rename puts the new file under the old name in one step and does not write into the old
  // file's contents, which the open bundle still reads.
  std::filesystem::rename(Path("commonui.download"), Path("commonui"));

  auto table = bundle->LoadAsset<TextAsset>("pet_main");
  ASSERT_TRUE(table);
  EXPECT_EQ(table->text(), R"([{"id":1}])");
  auto texture = bundle->LoadAsset<Texture2D>("icon_1001");
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->pngBytes(), test::TinyPng(4, 2));
  // The name has to be released first: the new file carries the same bundle name and would be
  // refused while the old one is open.
  bundle->Unload(false);
  auto reopened = AssetBundle::LoadFromFile(Path("commonui").string());
  ASSERT_TRUE(reopened);
  EXPECT_EQ(reopened->LoadAsset<TextAsset>("pet_main")->text(), "the new table");
}

TEST_F(AssetBundleTest, OpeningABundleThatIsOpenAlreadyIsAnError) {
  auto bytes = SampleBundle();
  test::WriteFile(Path("package/commonui"), bytes);
  test::WriteFile(Path("persistent/commonui"), bytes);
  auto first = AssetBundle::LoadFromFile(Path("package/commonui").string());
  ASSERT_TRUE(first);
  // Both paths are refused, the second although no bundle was opened from it: the name stored in
  // the bundle decides, not the path. The message quotes the path that was asked for.
  for (const auto& path : {Path("package/commonui"), Path("persistent/commonui")}) {
    ScopedLogCapture log;
    EXPECT_FALSE(AssetBundle::LoadFromFile(path.string()));
    EXPECT_TRUE(log->Contains("The AssetBundle '" + path.string() +
                              "' can't be loaded because another AssetBundle with the same files is already loaded."));
  }
  {
    ScopedLogCapture log;
    EXPECT_FALSE(AssetBundle::LoadFromMemory(bytes));
    EXPECT_TRUE(log->Contains("The AssetBundle 'memory' can't be loaded"));
  }
  // Another bundle name opens beside it; once closed, the name opens again.
  EXPECT_TRUE(AssetBundle::LoadFromMemory(SampleBundle("json")));
  first->Unload(false);
  EXPECT_TRUE(AssetBundle::LoadFromFile(Path("persistent/commonui").string()));
}

TEST_F(AssetBundleTest, LoadsByNameIgnoringCaseAndFilteredByKind) {
  auto bundle = AssetBundle::LoadFromMemory(SampleBundle());
  ASSERT_TRUE(bundle);
  ScopedLogCapture log;

  auto any = bundle->LoadAsset("login");
  ASSERT_TRUE(any);
  EXPECT_EQ(any->kind(), AssetKind::SceneObjectTemplate);  // the first entry of the name
  auto text = bundle->LoadAsset<TextAsset>("LOGIN");
  ASSERT_TRUE(text);
  EXPECT_EQ(text->text(), "login text");
  EXPECT_EQ(text->name(), "Login");
  auto table = bundle->LoadAsset<TextAsset>("pet_main");
  ASSERT_TRUE(table);
  EXPECT_EQ(table->text(), R"([{"id":1}])");

  auto texture = bundle->LoadAsset<Texture2D>("icon_1001");
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->width(), 4);
  EXPECT_EQ(texture->height(), 2);
  EXPECT_EQ(texture->pngBytes(), test::TinyPng(4, 2));
  // Both loads give one object because texture still holds the first result.
  EXPECT_EQ(bundle->LoadAsset("icon_1001"), texture);  // Any gives the texture itself
  auto sprite = bundle->LoadAsset<Sprite>("icon_1001");
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->texture(), texture);
  EXPECT_EQ(sprite->rect(), (Rect{0, 0, 2, 2}));
  // The pivot was stored as a fraction of the rect and is read in pixels: (0, 1) on a 2x2 rect
  // gives (0 * 2, 1 * 2) = (0, 2).
  EXPECT_EQ(sprite->pivot(), (Vector2{0, 2}));
  EXPECT_EQ(sprite->border(), (Vector4{1, 0, 1, 0}));
  EXPECT_EQ(sprite->pixelsPerUnit(), 50);

  auto bank = bundle->LoadAsset<AudioBankAsset>("ui");
  ASSERT_TRUE(bank);
  EXPECT_EQ(bank->bytes(), (std::vector<uint8_t>{1, 2, 3}));

  // Missing names, or a name of another kind, give none without a log line.
  EXPECT_FALSE(bundle->LoadAsset("Logout"));
  EXPECT_FALSE(bundle->LoadAsset<Texture2D>("pet_main"));
  EXPECT_FALSE(bundle->LoadAsset<Sprite>("pet_main"));
  EXPECT_FALSE(bundle->LoadAsset<TextAsset>("Login.txt"));
  EXPECT_TRUE(log->Lines().empty());

  EXPECT_TRUE(bundle->Contains("PET_MAIN"));
  // Case is ignored but the whole name must match; a prefix such as "pet" finds nothing.
  EXPECT_FALSE(bundle->Contains("pet"));
  // FindScene is static and looks through the open bundles, so it needs no bundle object. A name
  // that belongs to other kinds, like "Login" below, is not a scene.
  EXPECT_EQ(AssetBundle::FindScene("SZ")->roots().at(0).name, "Map");
  EXPECT_FALSE(AssetBundle::FindScene("Login"));
}

TEST_F(AssetBundleTest, TheSameAssetIsTheSameObjectWhileAlive) {
  auto bundle = AssetBundle::LoadFromMemory(SampleBundle());
  auto a = bundle->LoadAsset<SceneObjectTemplate>("Login");
  EXPECT_EQ(bundle->LoadAsset<SceneObjectTemplate>("Login"), a);
  std::weak_ptr<SceneObjectTemplate> weak = a;
  // The second load above returned a temporary that is already gone, so a was the last owner and
  // the template is freed here. The load at the end has to decode the entry again.
  a.reset();
  EXPECT_TRUE(weak.expired());  // the bundle does not keep assets alive
  EXPECT_TRUE(bundle->LoadAsset<SceneObjectTemplate>("Login"));
}

TEST_F(AssetBundleTest, AnAssetThatDoesNotDecodeLoadsAsNoneAndLogsWhy) {
  auto bundle = AssetBundle::LoadFromMemory(SampleBundle());
  ScopedLogCapture log;
  EXPECT_FALSE(bundle->LoadAsset("Broken"));
  EXPECT_TRUE(log->Contains("AssetBundle 'commonui': asset 'Broken' (SceneObjectTemplate) is corrupt: not valid JSON"));
  // The rest of the bundle is unaffected.
  EXPECT_EQ(bundle->LoadAllAssets<SceneObjectTemplate>().size(), 1u);
}

TEST_F(AssetBundleTest, LoadAllAssetsGoesInEntryOrder) {
  auto bundle = AssetBundle::LoadFromMemory(SampleBundle());
  ScopedLogCapture log;
  std::vector<std::string> seen;
  for (const auto& asset : bundle->LoadAllAssets())
    seen.push_back(asset->name() + ":" + AssetKindName(asset->kind()));
  // A texture with sprite data yields two assets, the texture and then its sprite under the same
  // name. The scene entry is not among them.
  EXPECT_EQ(seen, (std::vector<std::string>{"Login:SceneObjectTemplate", "Login:TextAsset", "pet_main:TextAsset",
                                            "icon_1001:Texture2D", "icon_1001:Sprite", "UI:AudioBank"}));
  EXPECT_TRUE(log->Contains("'Broken'"));  // skipped, with its reason
  EXPECT_EQ(bundle->LoadAllAssets<TextAsset>().size(), 2u);
  EXPECT_EQ(bundle->LoadAllAssets<Sprite>().size(), 1u);
}

TEST_F(AssetBundleTest, UnloadKeepsOrDestroysTheAssetsTakenAndStopsLoads) {
  // False closes the bundle and leaves loaded assets usable; true destroys them as well, even
  // though the test still holds pointers to them.
  for (bool unload_all : {false, true}) {
    auto bundle = AssetBundle::LoadFromMemory(SampleBundle());
    ASSERT_TRUE(bundle);
    auto text = bundle->LoadAsset<TextAsset>("pet_main");
    auto sprite = bundle->LoadAsset<Sprite>("icon_1001");
    bundle->Unload(unload_all);
    EXPECT_FALSE(bundle->isLoaded());
    EXPECT_EQ(text->IsDestroyed(), unload_all);
    EXPECT_EQ(sprite->IsDestroyed(), unload_all);
    EXPECT_EQ(sprite->texture()->IsDestroyed(), unload_all) << "the texture was loaded through the sprite";
    // A destroyed text stays a valid object to call, but its content is gone and it reads as
    // empty.
    EXPECT_EQ(text->text(), unload_all ? "" : R"([{"id":1}])");
    EXPECT_EQ(IsAlive(text), !unload_all);

    ScopedLogCapture log;
    EXPECT_FALSE(bundle->LoadAsset("pet_main"));
    EXPECT_TRUE(log->Contains("AssetBundle 'commonui' has been unloaded: cannot load 'pet_main'"));
    EXPECT_TRUE(bundle->GetAllAssetNames().empty());
    bundle->Unload(true);  // twice is harmless
  }
}

// The resident kilobytes of this process's mappings of `file`.
size_t ResidentKb(const std::filesystem::path& file) {
  std::ifstream smaps("/proc/self/smaps");
  size_t kb = 0;
  bool inside = false;
  for (std::string line; std::getline(smaps, line);) {
    // A mapping's header line begins with a hexadecimal address range, as in "7f00-7f10 r--p ...",
    // so its first dash comes before its first space. Field lines like "AnonHugePages: 0 kB" also
    // start with a hex digit but have no dash; find then gives npos, which is not less than the
    // space's position, and the line is not mistaken for a header.
    if (!line.empty() && std::isxdigit(static_cast<unsigned char>(line[0])) && line.find('-') < line.find(' '))
      inside = line.ends_with(" " + file.string());
    else if (inside && line.starts_with("Rss:"))
      kb += std::stoul(line.substr(4));
  }
  return kb;
}

TEST_F(AssetBundleTest, DecodedAssetsLeaveNoPagesOfAMappedBundleResidentAndDecodeAlikeAgain) {
  // A large text with small entries sharing its first and last pages.
  std::string big(1 << 20, ' ');
  // The i / 4096 term moves the pattern on by one more letter per 4096 bytes. Offset 0 gives 'a',
  // offset 1 gives 'h', and offset 4096 gives (28672 + 1) % 26 = 21, 'v'. Each 4096-byte block
  // thus differs from the one before it, and bytes read from the neighbouring block would fail the
  // comparison.
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>('a' + (i * 7 + i / 4096) % 26);
  BundleWriter writer("bigui");
  std::string error;
  ASSERT_TRUE(writer.Add(AssetKind::TextAsset, "before", Bytes("before text"), &error)) << error;
  ASSERT_TRUE(writer.Add(AssetKind::TextAsset, "big", Bytes(big), &error)) << error;
  ASSERT_TRUE(writer.Add(AssetKind::TextAsset, "after", Bytes("after text"), &error)) << error;
  const std::vector<uint8_t> bytes = writer.Finish(&error);
  ASSERT_FALSE(bytes.empty()) << error;
  test::WriteFile(Path("bigui"), bytes);

  for (const bool mapped : {true, false}) {
    SCOPED_TRACE(mapped ? "opened from its file" : "opened from memory");
    // The same checks run on both sources; only the one opened from a file has a mapping to
    // measure.
    auto bundle = mapped ? AssetBundle::LoadFromFile(Path("bigui").string()) : AssetBundle::LoadFromMemory(bytes);
    ASSERT_TRUE(bundle);
    auto text = bundle->LoadAsset<TextAsset>("big");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), big);
    // Opening read the whole file and decoding the text read its megabyte:
    // neither stays resident.
    if (mapped) {
      // The text alone is 1024 kB, so the limit leaves room for a few shared pages but not for the
      // decoded entry.
      EXPECT_LT(ResidentKb(Path("bigui")), 128u);
    }
    // Dropping the last owner makes the later load of "big" decode from the bundle again and not
    // hand back the living object.
    text.reset();
    // Its neighbours, whose pages went with it, and the text itself decode
    // as they were.
    EXPECT_EQ(bundle->LoadAsset<TextAsset>("after")->text(), "after text");
    EXPECT_EQ(bundle->LoadAsset<TextAsset>("before")->text(), "before text");
    EXPECT_EQ(bundle->LoadAsset<TextAsset>("big")->text(), big);
    bundle->Unload(true);
  }
}

TEST_F(AssetBundleTest, AsynchronousLoadsCompleteOnALaterFrameOnly) {
  auto bundle = AssetBundle::LoadFromMemory(SampleBundle());
  auto one = bundle->LoadAssetAsync("pet_main", AssetKind::TextAsset);
  auto all = bundle->LoadAllAssetsAsync(AssetKind::TextAsset);
  auto missing = bundle->LoadAssetAsync("nothing");
  int completions = 0;
  one->OnCompleted([&] { ++completions; });
  EXPECT_FALSE(one->isDone());
  // Pumping by hand does not bring a load forward: a request made in this frame stays pending
  // until the frame number moves on.
  AssetBundle::PumpAll();  // the same frame: not yet
  EXPECT_FALSE(one->isDone());
  EXPECT_EQ(completions, 0);

  NextFrame();
  ASSERT_TRUE(one->isDone());
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(one->progress(), 1.0f);
  ASSERT_TRUE(one->assetAs<TextAsset>());
  EXPECT_EQ(one->assetAs<TextAsset>()->text(), R"([{"id":1}])");
  // The request holds its asset, so the direct load finds it alive and returns the same object.
  EXPECT_EQ(one->asset(), bundle->LoadAsset("pet_main", AssetKind::TextAsset));
  ASSERT_TRUE(all->isDone());
  EXPECT_EQ(all->allAssets().size(), 2u);
  ASSERT_TRUE(missing->isDone());
  // A name that is not there still completes the request, with an empty asset, so waiting code is
  // not left hanging.
  EXPECT_FALSE(missing->asset());
  EXPECT_EQ(AssetBundle::PendingOperations(), 0u);
}

TEST_F(AssetBundleTest, ALoadStartedInACompletionWaitsForTheNextFrame) {
  auto bundle = AssetBundle::LoadFromMemory(SampleBundle());
  std::shared_ptr<AssetBundleRequest> second;
  auto first = bundle->LoadAssetAsync("Login");
  // The callback runs while the pump is working through the finished requests. The load it adds
  // must not be completed in that same pass, nor by another pump in the same frame.
  first->OnCompleted([&] { second = bundle->LoadAssetAsync("UI"); });
  NextFrame();
  ASSERT_TRUE(first->isDone());
  ASSERT_TRUE(second);
  EXPECT_FALSE(second->isDone());
  AssetBundle::PumpAll();
  EXPECT_FALSE(second->isDone());
  NextFrame();
  EXPECT_TRUE(second->isDone());
}

TEST_F(AssetBundleTest, AnAsynchronousLoadFromABundleClosedMeanwhileGivesNone) {
  auto bundle = AssetBundle::LoadFromMemory(SampleBundle());
  auto request = bundle->LoadAssetAsync("pet_main");
  // The request was made while the bundle was open, but the name is looked up when the request
  // completes, and by then the bundle is closed.
  bundle->Unload(false);
  ScopedLogCapture log;
  NextFrame();
  ASSERT_TRUE(request->isDone());
  EXPECT_FALSE(request->asset());
  EXPECT_TRUE(log->Contains("has been unloaded"));

  auto reopened = AssetBundle::LoadFromMemory(SampleBundle());
  auto dropped = reopened->LoadAssetAsync("pet_main");
  // This was the last pointer to the bundle. The pending request does not keep it alive, and it
  // still completes, with a message of its own.
  reopened.reset();  // dropped without Unload
  NextFrame();
  ASSERT_TRUE(dropped->isDone());
  EXPECT_FALSE(dropped->asset());
  EXPECT_TRUE(log->Contains("AssetBundle was destroyed before 'pet_main' could be loaded"));
}

TEST_F(AssetBundleTest, OpeningAsynchronouslyCompletesOnALaterFrame) {
  test::WriteFile(Path("commonui"), SampleBundle());
  auto request = AssetBundle::LoadFromFileAsync(Path("commonui").string());
  auto failing = AssetBundle::LoadFromFileAsync(Path("missing").string());
  EXPECT_FALSE(request->isDone());
  EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());
  // Capture starts after both requests were made, so the error for the missing file must come from
  // the later frame and not from the call itself.
  ScopedLogCapture log;
  NextFrame();
  ASSERT_TRUE(request->isDone());
  ASSERT_TRUE(request->assetBundle());
  EXPECT_TRUE(request->assetBundle()->Contains("pet_main"));
  ASSERT_TRUE(failing->isDone());
  EXPECT_FALSE(failing->assetBundle());
  EXPECT_TRUE(log->Contains("could not be opened"));
}

}  // namespace
}  // namespace engine
