// The postcard detail, the exploration book's postcard and tidbit cells and
// the one-button postcard window, on the client's own wiring and the sample
// templates: the three states of a postcard, the walk to its spot and its
// refusals, the share (the album copy put back, one request per share the
// SDK was handed, the answer's tip) and the cells' clicks.

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <filesystem>
#include <fstream>
#include <functional>

#include "PhotoFixture.h"
#include "boot/sdk/SDKInterface.h"
#include "engine/android/JavaNames.h"
#include "engine/render/PixelTexture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "fixtures/gameserver/ExploreScript.h"
#include "model/Explore.h"
#include "model/User.h"
#include "model/UserPetPracticeData.h"
#include "net/ClientNetManager.h"
#include "net/NetDataControllerManager.h"
#include "protocol/activity/explore.pb.h"
#include "protocol/ids/ActivityIds.h"
#include "social/photo/PostcardCells.h"
#include "social/photo/PostcardPicture.h"
#include "social/photo/WinOpenPostCard.h"
#include "social/photo/WinPostcardDetail.h"
#include "support/PackageTables.h"
#include "support/WindowProbes.h"
#include "tables/ConfigManager.h"
#include "tables/ConstantTables.h"
#include "tables/MapObjectTables.h"
#include "tables/PracticeTables.h"
#include "tables/RewardTables.h"
#include "tables/MapTables.h"
#include "boot/loader/BundleLoader.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowFiles.h"
#include "world/MapPath.h"
#include "world/MapScene.h"
#include "world/MapSceneManager.h"
#include "world/PostcardTrigger.h"

namespace phototest {
namespace {

namespace M = PbID::Message;

// Falls back to the id itself when the localization holds no entry, so a missing text is compared
// as its raw id instead of as an empty optional.
std::string Text(const char* id) { return Localization::GetString(id).value_or(id); }

// Each test gets a fresh explore script on the fake server and a fresh explore record on the
// global Model::User::Me. The helpers change only the client's side: Unlock and WritePhoto tell
// the server nothing, so a test can put a postcard in a state without any traffic.
class PostcardTest : public PhotoFixture {
 protected:
  void SetUp() override {
    PhotoFixture::SetUp();
    // A failed ASSERT in the base SetUp only returns from that function. Without this check the
    // lines below would go on and dereference a server_ that may not have been set up.
    if (HasFatalFailure()) return;
    explore_ = std::make_unique<fixtures::ExploreScript>(*server_);
    // The game connection's requests go out only once logged in.
    ClientNetManager::Singleton().GetClient(ClientType::Game)->authenticated = true;
    auto record = std::make_shared<Model::Explore>(Pb::Probe());
    // Unlock and the share test dereference postcardInfo without a check, so an empty one is put
    // in when the record built from a blank message has none.
    if (!record->postcardInfo) record->postcardInfo = std::make_unique<Model::PostcardInfo>(Pb::PostcardInfo());
    Model::User::Me->m_ExploreData = record;
  }
  void TearDown() override {
    // Stopped here rather than at the end of the path test, because a failing ASSERT leaves the
    // test body early and would otherwise keep the recording on for later tests.
    MapPath::StopRecording();
    // The script was built on *server_, so it has to go before the base fixture takes its own
    // parts down.
    explore_.reset();
    PhotoFixture::TearDown();
  }

  // Builds a row that is handed to a window or a spot directly and is never entered in the config
  // tables. The defaults describe a postcard that can be walked to; the path test passes scenes 3
  // to get a refusal.
  static Config::Ptr<Config::PostCardData> Row(int32_t id, int32_t scenes = 1) {
    auto row = std::make_shared<Config::PostCardData>();
    row->Postcard_id = id;
    row->Postcard_name = "-9500032";
    row->describe = "-9500316";
    row->Photo_id = 102;
    row->Scenes = scenes;
    // Two placements: the second one counts.
    row->Position = Config::Array<Config::Array<float>>(
        {Config::Array<float>{1, 5.9f, 0, 8.2f, 0}, Config::Array<float>{2, 40, 0, 40, 0},
         Config::Array<float>{1, 12.6f, 0, -7.4f, 90}});
    // The second number is the amount the detail is expected to show in AwardCount, here 2.
    row->share = Config::Array<int32_t>{10030001, 2};
    row->First_reward = 9501;
    return row;
  }
  // The sample package's rows the book lists and counts.
  static void LoadBookTables() {
    engine::testing::UsePackageTables();
    Config::ConfigManager::Load<Config::GameConstant>(false);
    Config::ConfigManager::Load<Config::Game_Reward>(false);
    Config::ConfigManager::Load<Config::PostCardData>(false);
    Config::ConfigManager::Load<Config::ChestItem>(false);
    Config::ConfigManager::Load<Config::PetPracticeTidbit>(false);
    Config::ConfigManager::Load<Config::PostcardReward>(false);
    Config::ConfigManager::Load<Config::ChestReward>(false);
    // Drops the table source once the rows are loaded, so it does not stay set for whatever loads
    // tables afterwards.
    Config::ConfigManager::SetSource(nullptr);
  }
  static void Unlock(int32_t id) { Model::User::Me->m_ExploreData->postcardInfo->AddUnLockID(id); }
  // The role's photo of the postcard, as the spot writes it.
  static void WritePhoto(int32_t id, int width = 32, int height = 18) {
    // A real picture is encoded, not filler bytes, because the detail has to decode it: the owned
    // case checks that the sprite comes out 32 by 18.
    engine::PixelTexture2D picture("shot", width, height, engine::TextureFormat::RGB24, false);
    const auto bytes = picture.EncodeToJPG(90);
    const fs::path path = PostcardTrigger::PhotoPathOf(id);
    // An output stream does not create missing folders; without this the write would fail silently
    // and the postcard would count as missing.
    fs::create_directories(path.parent_path());
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file is complete before a window reads it.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
  }
  // Gives null both when no such window is there and when the window has another type. The tests
  // poll it in both directions, to wait for the detail to open and to wait for it to go.
  static WinPostcardDetail* Detail() {
    return dynamic_cast<WinPostcardDetail*>(WindowManager::Instance()->GetWindow(WinPostcardDetail::kClassName));
  }
  // Returns null when the window does not appear in time, so callers assert on the result before
  // they use it. The extra frames after the wait give the window time to fill itself in.
  WinPostcardDetail* OpenDetail(const Config::Ptr<Config::PostCardData>& row) {
    manager()
        .CreateWindow(BundlePath::explore_ui, MainWinFile::PostCardDetail, WinPostcardDetail::kClassName)
        ->SetParam(row)
        .SetShowCoverBack(true)
        .Open();
    if (!Pump([] { return Detail() != nullptr; })) return nullptr;
    StepFrames(3);
    return Detail();
  }
  // Reads the node's own active flag, not that of its parents. A path that does not exist fails
  // the test here, since the false it returns would otherwise satisfy a check that the node is
  // hidden.
  static bool Shown(MainWin* window, const char* path) {
    engine::SceneObject* node = window->gameObject()->Find(path);
    EXPECT_NE(node, nullptr) << path;
    return node && node->activeSelf();
  }
  // Returns every share request received so far, not just the new ones, so the tests compare
  // running totals.
  std::vector<Pb::ProbeSharePostcard> Shares() const {
    return server_->ReceivedAs<Pb::ProbeSharePostcard>(ClientType::Game, M::ProbeSharePostcard);
  }
  // The media store knows the album file from the next lookup on.
  void StoreKnowsTheFile(int32_t media) {
    // Each answer is used up by one call, and the four together serve exactly one lookup: a
    // cursor, a first row, column 0 and the media id. A test that shares twice has to queue them
    // twice.
    bridge_->ReturnOnce(kResolver, "query",
                        engine::JavaObject(std::make_shared<engine::JavaInstance>("android.database.Cursor", 903)));
    bridge_->ReturnOnce("android.database.Cursor", "moveToFirst", engine::JavaValue(true));
    bridge_->ReturnOnce("android.database.Cursor", "getColumnIndex", engine::JavaValue(int32_t{0}));
    bridge_->ReturnOnce("android.database.Cursor", "getInt", engine::JavaValue(media));
  }
  // Searches all the tips still listed and compares whole texts, so it shows that a tip came up at
  // some point, not that it was the latest one.
  static bool TipShown(const char* id) {
    for (const auto& tip : engine::testing::TipTexts())
      if (tip == Text(id)) return true;
    return false;
  }

  std::unique_ptr<fixtures::ExploreScript> explore_;
};

TEST_F(PostcardTest, TheDetailShowsALockedMissingOrOwnedPostcard) {
  struct Case {
    const char* name;
    std::function<void(int32_t)> prepare;
    WinPostcardDetail::State state;
    std::vector<const char*> shown, hidden;
  };
  const std::vector<Case> cases = {
      {"locked", [](int32_t) {}, WinPostcardDetail::State::Locked,
       {"Bg/Top/Lock", "Bg/Bottom/FirstReward", "Bg/Bottom/Xunlu"},
       {"Bg/Top/Icon", "Bg/Top/Missing", "Bg/Top/Describe/Text", "Bg/Top/Describe/Award", "Bg/Bottom/Share"}},
      {"missing", [](int32_t id) { Unlock(id); }, WinPostcardDetail::State::Missing,
       {"Bg/Top/Missing", "Bg/Bottom/Xunlu"},
       {"Bg/Top/Icon", "Bg/Top/Lock", "Bg/Top/Describe/Text", "Bg/Top/Describe/Award", "Bg/Bottom/Share",
        "Bg/Bottom/FirstReward"}},
      {"owned",
       [](int32_t id) {
         Unlock(id);
         WritePhoto(id);
       },
       WinPostcardDetail::State::Owned,
       {"Bg/Top/Icon", "Bg/Top/Describe/Text", "Bg/Top/Describe/Award", "Bg/Bottom/Share"},
       {"Bg/Top/Lock", "Bg/Top/Missing", "Bg/Bottom/Xunlu", "Bg/Bottom/FirstReward"}},
  };
  // The id rises before each case, giving 901 locked, 902 missing and 903 owned, so an unlock or a
  // photo from one case cannot change the state of the next.
  int32_t id = 900;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.prepare(++id);
    WinPostcardDetail* detail = OpenDetail(Row(id));
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->state(), c.state);
    for (const char* path : c.shown) EXPECT_TRUE(Shown(detail, path)) << path;
    for (const char* path : c.hidden) EXPECT_FALSE(Shown(detail, path)) << path;
    // Of the placements starting with 1 the last one is named, cut to whole numbers.
    EXPECT_EQ(detail->GetWay->GetComponent<engine::Text>()->text(),
              Localization::StrFormat("-300053", Text("-9500032"), 12, -7));
    EXPECT_EQ(detail->AwardCount->GetComponent<engine::Text>()->text(), Localization::StrFormat("-300054", 2));
    if (c.state == WinPostcardDetail::State::Owned) {
      // The whole photo at its own size, shared with any other image of it.
      auto sprite = detail->Icon->GetComponent<engine::Image>()->sprite();
      ASSERT_NE(sprite, nullptr);
      EXPECT_EQ(sprite->rect().width, 32);
      EXPECT_EQ(sprite->rect().height, 18);
      EXPECT_EQ(PostcardPicture::Load(id, PostcardTrigger::PhotoPathOf(id)).get(), sprite->texture().get());
    }
    ASSERT_TRUE(Tap(detail, "Mask/Close"));
    // The next case waits for any detail to exist; if the old one were still there, that wait
    // would end at once with the wrong window.
    ASSERT_TRUE(Pump([] { return Detail() == nullptr; }));
  }
}

TEST_F(PostcardTest, ThePathButtonWalksToTheLastPlacementOrTipsWhyNot) {
  MapPath::StartRecording();
  MapScene* scene = MapSceneManager::Sington().nowMapScene.get();
  ASSERT_TRUE(scene && scene->mapConfig);
  const int32_t mapType = scene->mapConfig->map_type;
  struct Case {
    const char* name;
    int32_t mapType, scenes;
    const char* tip;
  };
  // Each case has a single reason to refuse: the first has an allowed Scenes value on a refusing
  // map type, the second the fixture's own map type with Scenes 3. Differing tips show which check
  // answered.
  for (const Case& c : {Case{"map of type 2", 2, 1, "-300041"}, Case{"not placed for paths", mapType, 3, "-300052"}}) {
    SCOPED_TRACE(c.name);
    scene->mapConfig->map_type = c.mapType;
    WinPostcardDetail* detail = OpenDetail(Row(910, c.scenes));
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(Tap(detail, "Bg/Bottom/Xunlu"));
    StepFrames(2);
    EXPECT_TRUE(TipShown(c.tip));
    EXPECT_NE(Detail(), nullptr) << "a refusal keeps the detail open";
    EXPECT_TRUE(MapPath::Recorded().empty());
    detail->Close();
    ASSERT_TRUE(Pump([] { return Detail() == nullptr; }));
  }
  scene->mapConfig->map_type = mapType;
  // Over the open book: the walk, then the book and the detail close.
  manager().CreateWindow(BundlePath::explore_ui, MainWinFile::Explore, "WinExplore")->Open();
  ASSERT_TRUE(Pump([] { return WindowManager::Instance()->GetWindow("WinExplore") != nullptr; }));
  WinPostcardDetail* detail = OpenDetail(Row(911));
  ASSERT_NE(detail, nullptr);
  int confirmed = 0;
  detail->OnConfirmDelegate += engine::Delegate<void()>([&] { ++confirmed; });
  ASSERT_TRUE(Tap(detail, "Bg/Bottom/Xunlu"));
  // Checked without stepping a frame: the walk must start within the tap itself, before the
  // windows close.
  ASSERT_EQ(MapPath::Recorded().size(), 1u);
  // The walk takes the uncut numbers of the last placement starting with 1, x from its second
  // element and z from its fourth. The label in the detail shows the same spot as 12 and -7.
  EXPECT_FLOAT_EQ(MapPath::Recorded()[0].point.x, 12.6f);
  EXPECT_FLOAT_EQ(MapPath::Recorded()[0].point.z, -7.4f);
  EXPECT_EQ(MapPath::Recorded()[0].stopDis, 0);
  EXPECT_EQ(confirmed, 1);
  // Waiting for the close also matters for the delegate above, which holds a reference to the
  // local counter.
  ASSERT_TRUE(Pump([] { return Detail() == nullptr && !WindowManager::Instance()->GetWindow("WinExplore"); }));
}

TEST_F(PostcardTest, ShareRebuildsTheAlbumCopyAndSendsOnEveryPress) {
  const int32_t id = 920;
  Unlock(id);
  WritePhoto(id);
  WinPostcardDetail* detail = OpenDetail(Row(id));
  ASSERT_NE(detail, nullptr);
  const std::string sdkShare = engine::JavaNames::PluginClass(SDKInterface::SDK_Id(), "Share");
  const fs::path album = PostcardTrigger::AlbumPathOf(id);
  // Makes sure no copy is left from before, or the check after the tap would pass without anything
  // having been copied.
  ASSERT_FALSE(fs::exists(album));
  // The album copy was deleted: it is copied back; a store that never
  // knows it shares nothing, and the share still goes to the server.
  ASSERT_TRUE(Tap(detail, "Bg/Bottom/Share"));
  EXPECT_TRUE(fs::exists(album));
  ASSERT_TRUE(Pump([&] { return Shares().size() == 1; }));
  EXPECT_EQ(Shares()[0].postcardid(), id);
  ASSERT_TRUE(Pump([&] { return TipShown("-300055"); }));
  EXPECT_EQ(Model::User::Me->m_ExploreData->postcardInfo->LastShareAwardTime, 1700000100);
  // Leaves time for a late call to the SDK to show up, so that the empty list below means it was
  // not shared rather than not shared yet.
  StepFrames(40);
  EXPECT_TRUE(bridge_->CallsTo(sdkShare, "ShareImage").empty());
  // A store that knows the file hands it to the SDK; two quick presses
  // share and send twice.
  StoreKnowsTheFile(78);
  StoreKnowsTheFile(78);
  ASSERT_TRUE(Tap(detail, "Bg/Bottom/Share"));
  ASSERT_TRUE(Tap(detail, "Bg/Bottom/Share"));
  // The totals differ by one because of the first press: it sent its request but found no file to
  // hand over, so 1 + 2 requests stand against 2 SDK calls.
  ASSERT_TRUE(Pump([&] { return Shares().size() == 3 && bridge_->CallsTo(sdkShare, "ShareImage").size() == 2; }));
}

TEST_F(PostcardTest, TheBooksCellsShowTheirStateAndOpenTheirWindows) {
  LoadBookTables();
  // 101 photographed, 102 unlocked with its photo gone, the rest locked;
  // tidbit 1000 unlocked, 1001 per case.
  Unlock(101);
  Unlock(102);
  WritePhoto(101);
  if (!Model::User::Me->m_PracticeData) Model::User::Me->m_PracticeData = std::make_shared<Model::UserPetPracticeData>();
  // A reference into the user's practice data, which the case lambdas capture too. It stays valid
  // only while m_PracticeData is not replaced during the test.
  auto& tidbits = Model::User::Me->m_PracticeData->TidbitStatesDic;
  const auto state = [](int32_t id, bool unlock) {
    auto s = std::make_shared<Model::TidbitState>();
    s->ID = id;
    s->Unlock = unlock;
    return s;
  };
  struct Case {
    const char* name;
    std::function<void()> set;
    bool photoOpens;
    bool tips;
  };
  // A locked tidbit and one without any state behave differently: the click on the first gives a
  // tip, the click on the second does nothing at all.
  const std::vector<Case> cases = {
      {"unlocked", [&] { tidbits.Set(1001, state(1001, true)); }, true, false},
      {"locked", [&] { tidbits.Set(1001, state(1001, false)); }, false, true},
      {"no state", [&] { tidbits.Remove(1001); }, false, false},
  };
  const std::string content = "ExploreRoot/Image/Postcard/Top/ViewPort/Content/";
  const std::string tidbitContent = "ExploreRoot/Image/Huaxu/Top/ViewPort/Content/";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tidbits.Set(1000, state(1000, true));
    c.set();
    manager().CreateWindow(BundlePath::explore_ui, MainWinFile::Explore, "WinExplore")->Open();
    ASSERT_TRUE(Pump([] { return WindowManager::Instance()->GetWindow("WinExplore") != nullptr; }));
    MainWin* book = WindowManager::Instance()->GetWindow("WinExplore");
    ASSERT_TRUE(Pump([&] { return book->gameObject()->Find(content + "6102") != nullptr; }));    StepFrames(3);
    EXPECT_TRUE(Shown(book, (content + "101/Bord/Icon").c_str()));
    EXPECT_FALSE(Shown(book, (content + "101/Bord/Unknown").c_str()));
    EXPECT_TRUE(Shown(book, (content + "102/Bord/Missing").c_str()));
    EXPECT_FALSE(Shown(book, (content + "102/Bord/Icon").c_str()));
    EXPECT_TRUE(Shown(book, (content + "103/Bord/Unknown").c_str()));
    // The name is shown even though 103 is locked; only the picture is withheld.
    EXPECT_EQ(book->gameObject()->Find(content + "103/Name")->GetComponent<engine::Text>()->text(), Text("-9500033"));
    // A cell opens the detail of its own postcard.
    ASSERT_TRUE(Tap(book, content + "103"));
    ASSERT_TRUE(Pump([] { return Detail() != nullptr; }));
    EXPECT_EQ(Detail()->postCardData->Postcard_id, 103);
    Detail()->Close();
    ASSERT_TRUE(Pump([] { return Detail() == nullptr; }));
    // The tidbit page.
    ASSERT_TRUE(Tap(book, "ExploreRoot/Image/Left/ToggleGroup/Huaxu"));
    ASSERT_TRUE(Pump([&] { return book->gameObject()->Find(tidbitContent + "1001") != nullptr; }));
    StepFrames(3);
    EXPECT_FALSE(Shown(book, (tidbitContent + "1000/Bord/Unknown").c_str()));
    // Holds in all three cases, so the tidbit's name does not depend on its state.
    EXPECT_EQ(book->gameObject()->Find(tidbitContent + "1001/Name")->GetComponent<engine::Text>()->text(),
              Text("-9500322"));
    const auto lockedTips = [] {
      const auto tips = engine::testing::TipTexts();
      return std::count(tips.begin(), tips.end(), Text(HuaxuItem::kLockedTip));
    };
    // Tips from earlier rounds may still be listed, so only the increase counts. Otherwise the tip
    // of the locked case could be taken for one in the case without a state.
    const auto tipsBefore = lockedTips();
    ASSERT_TRUE(Tap(book, tidbitContent + "1001"));
    StepFrames(3);
    EXPECT_EQ(engine::testing::WindowAsked("WinPetShowPhoto"), c.photoOpens);
    EXPECT_EQ(lockedTips() - tipsBefore, c.tips ? 1 : 0);
    if (MainWin* photo = WindowManager::Instance()->GetWindow("WinPetShowPhoto")) photo->Close();
    book->Close();
    // Both windows must be gone before the next round, which looks for the book by name and checks
    // whether the photo window was asked for.
    ASSERT_TRUE(Pump([] {
      return !WindowManager::Instance()->GetWindow("WinExplore") && !engine::testing::WindowAsked("WinPetShowPhoto");
    }));
  }
}

TEST_F(PostcardTest, TheOneButtonWindowAsksItsSpotForItsPostcard) {
  auto* object = engine::SceneObject::Create("spot");
  auto* spot = object->AddComponent<PostcardTrigger>();
  // Postcard 930 is never unlocked here, which is what makes the spot send an unlock request when
  // the window is tapped.
  spot->Init(Row(930));
  StepFrames(2);
  manager()
      .CreateWindow("explore_ui", "OpenPostCard", WinOpenPostCard::kClassName)
      ->SetParam(engine::Ref<PostcardTrigger>(spot))
      .SetShowCoverBack(false)
      .Open();
  ASSERT_TRUE(Pump([] { return WindowManager::Instance()->GetWindow(WinOpenPostCard::kClassName) != nullptr; }));
  StepFrames(2);
  ASSERT_TRUE(ui().Tap(WindowManager::Instance()->GetWindow(WinOpenPostCard::kClassName)->gameObject()));
  // Not unlocked yet: the spot asks the server first.
  ASSERT_TRUE(Pump([&] {
    return !server_->ReceivedAs<Pb::ProbeUnlockPostcard>(ClientType::Game, M::ProbeUnlockPostcard).empty();
  }));
  EXPECT_EQ(server_->ReceivedAs<Pb::ProbeUnlockPostcard>(ClientType::Game, M::ProbeUnlockPostcard)[0].postcardid(),
            930);
  // The test created this object itself, so it also removes it, at once rather than at the end of
  // a frame.
  engine::DestroyImmediate(object);
}

}  // namespace
}  // namespace phototest
