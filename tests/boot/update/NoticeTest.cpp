// The notices: the two notice files, their time filter and the broadcast;
// the notice board's order, selection and look.

#include <gtest/gtest.h>

#include "support/WindowProbes.h"
#include "UpdateTestSupport.h"
#include "boot/sdk/SDKInterface.h"
#include "boot/update/WinNotice.h"
#include "engine/core/Routine.h"
#include "engine/system/DateTime.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "net/Messenger.h"
#include "support/Picture.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace updatetest {
namespace {

constexpr int64_t kNow = 1'767'000'000;  // the fixed present, Unix seconds
constexpr const char* kGeneral = "channels/notice_chinese.json";
constexpr const char* kChannel = "channels/test_notice_chinese.json";

// Title and content go in unescaped, so a title must not hold quotes or backslashes. The content
// is the title plus " 内容", which the board tests look for.
std::string NoticeJson(const std::string& title, int64_t id, int priority, int64_t start, int64_t end) {
  return "{\"title\": \"" + title + "\", \"content\": \"" + title + " 内容\", \"id\": " + std::to_string(id) +
         ", \"priority\": " + std::to_string(priority) + ", \"start_time\": " + std::to_string(start) +
         ", \"end_time\": " + std::to_string(end) + "}";
}
std::string FileJson(int64_t id, const std::vector<std::string>& notices) {
  std::string text = "{\"id\": " + std::to_string(id) + ", \"notices\": [";
  for (size_t i = 0; i < notices.size(); ++i) text += (i ? ", " : "") + notices[i];
  return text + "]}";
}

// Runs the notice loading under a fixed clock and keeps a copy of each broadcast, so a test can
// compare what was stored with what listeners were told.
class NoticeTest : public UpdateTest {
 protected:
  void SetUp() override {
    UpdateTest::SetUp();
    // The clock counts milliseconds, and the extra 500 puts the present half a second past kNow. A
    // notice ending at kNow is still expected to be valid, so the time filter has to work in whole
    // seconds.
    engine::DateTime::SetClock([] { return kNow * 1000 + 500; });
    Messenger::AddGlobalListener<const AllNotices*>(
        MainNotices::kLoadAllNoticeComplate, Messenger::Callback<const AllNotices*>([this](const AllNotices* all) {
          // The list is copied, so a later load cannot change an earlier record; a null pointer is
          // kept as nullopt.
          broadcasts_.push_back(all ? std::optional<AllNotices>(*all) : std::nullopt);
        }));
  }
  void TearDown() override {
    // The clock is set through a static call, so it is taken out here and does not stay fixed for
    // later tests.
    engine::DateTime::SetClock(nullptr);
    UpdateTest::TearDown();
  }
  // LoadAllNotice can only be awaited inside a routine, so a small one wraps it and raises the
  // flag once the load is over. The result is false if that does not happen within the wait.
  bool Load() {
    bool done = false;
    main().StartRoutine([this, &done]() -> engine::Routine {
      co_await main().LoadAllNotice();
      done = true;
    });
    return StepUntil([&] { return done; });
  }
  // No list and an empty list both give no titles, so tests that care about the difference also
  // check has_value().
  static std::vector<std::string> Titles(const std::optional<AllNotices>& all) {
    std::vector<std::string> titles;
    if (all)
      for (const Notice& notice : all->notices) titles.push_back(notice.title);
    return titles;
  }

  std::vector<std::optional<AllNotices>> broadcasts_;
};

// Both ends of a notice's time belong to it: "edge" starts and ends at kNow and stays, "ended"
// stopped one second earlier and "later" begins one second after, so both go. The survivors keep
// file order, the general file before the channel's.
TEST_F(NoticeTest, MergesBothFilesAndDropsNoticesOutsideTheirTime) {
  WriteUpdateFile(kGeneral, FileJson(11, {NoticeJson("a", 1, 0, kNow - 100, kNow + 100),
                                          NoticeJson("ended", 2, 0, kNow - 100, kNow - 1),
                                          NoticeJson("edge", 3, 0, kNow, kNow)}));
  WriteUpdateFile(kChannel, FileJson(22, {NoticeJson("later", 4, 0, kNow + 1, kNow + 100),
                                          NoticeJson("b", 5, 0, kNow - 1, kNow + 1)}));
  ASSERT_TRUE(Load());
  ASSERT_TRUE(main().notice.has_value());
  EXPECT_EQ(main().notice->id, 11) << "the first file's id stays";
  EXPECT_EQ(Titles(main().notice), (std::vector<std::string>{"a", "edge", "b"}));
  // Each dropped notice leaves one log line with its title.
  EXPECT_EQ(LogCount("不在期限内的公告：ended"), 1);
  EXPECT_EQ(LogCount("不在期限内的公告：later"), 1);
  ASSERT_EQ(broadcasts_.size(), 1u);
  EXPECT_EQ(Titles(broadcasts_[0]), Titles(main().notice));
  // The addresses are compared, so CurrentNotice() must point at the stored list itself and not at
  // a copy.
  EXPECT_EQ(MainNotices::CurrentNotice(), &*main().notice);
  // Both addresses carry a cache breaker.
  EXPECT_FALSE(server().RequestsFor(UpdatePath(kGeneral)).at(0).query.empty());
  EXPECT_EQ(server().RequestsFor(UpdatePath(kChannel)).size(), 1u);
}

// The cases build on each other and must keep their order: the first needs a general file that was
// never written, and the second still reads the channel file the first one wrote.
TEST_F(NoticeTest, EitherFileMayFailOrBeUnreadable) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
    std::vector<std::string> titles;
    int64_t id;
  };
  const Case cases[] = {
      {"general missing",
       [&] {
         // An end of kNow is the last valid second, so both notices pass the time filter.
         WriteUpdateFile(kChannel, FileJson(22, {NoticeJson("c1", 1, 0, 0, kNow), NoticeJson("c2", 2, 0, 0, kNow)}));
       },
       {"c1", "c2"},
       22},
      {"general unreadable",
       [&] { server().ServeWrongBody(UpdatePath(kGeneral), "<html>"); },
       {"c1", "c2"},
       22},
      {"channel unreadable",
       [&] {
         server().ServeWrongBody(UpdatePath(kGeneral), FileJson(11, {NoticeJson("g", 1, 0, 0, kNow)}));
         // This is well-formed JSON whose "notices" is a number, so it parses and fails only when
         // read as a list.
         server().ServeWrongBody(UpdatePath(kChannel), "{\"notices\": 3}");
       },
       {"g"},
       11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.arrange();
    ASSERT_TRUE(Load());
    EXPECT_EQ(Titles(main().notice), c.titles);
    ASSERT_TRUE(main().notice.has_value());
    EXPECT_EQ(main().notice->id, c.id);
  }
  // Listeners hear of each load once, even when one of the files failed.
  EXPECT_EQ(broadcasts_.size(), std::size(cases)) << "broadcast in every case";
}

// When no notice is left, the stored value is empty and the broadcast still goes out, with a null
// pointer.
TEST_F(NoticeTest, NothingValidOrPublicationReviewGivesNone) {
  WriteUpdateFile(kGeneral, FileJson(11, {NoticeJson("ended", 1, 0, 0, kNow - 1)}));
  ASSERT_TRUE(Load());
  EXPECT_FALSE(main().notice.has_value());
  ASSERT_EQ(broadcasts_.size(), 1u);
  EXPECT_FALSE(broadcasts_[0].has_value());

  WriteUpdateFile(kGeneral, FileJson(11, {NoticeJson("valid", 1, 0, 0, kNow + 1)}));
  // The file now holds a valid notice, so the missing result can only come from this flag.
  SDKInterface::banShuReview = true;
  ASSERT_TRUE(Load());
  EXPECT_FALSE(main().notice.has_value());
  ASSERT_EQ(broadcasts_.size(), 2u);
  EXPECT_FALSE(broadcasts_[1].has_value());
}

// Hands lists straight to the board through SetData, so no notice files or loading take part.
class NoticeBoardTest : public UpdateTest {
 protected:
  engine::testing::PictureAlbum album_;

  // Gives null when the window does not appear in time, which is why each test asserts the pointer
  // before using it.
  WinNotice* Open() {
    manager().CreateWindow<WinNotice>(BundlePath::commonui, MainWinFile::gameBBS)->Open();
    StepUntil([&] { return manager().GetWindow<WinNotice>() != nullptr; });
    return manager().GetWindow<WinNotice>();
  }
  // The shown rows (the hidden template skipped), top to bottom.
  static std::vector<engine::SceneObject*> Rows(WinNotice* board) {
    std::vector<engine::SceneObject*> rows;
    engine::SceneObject* list = board->gameObject()->Find("background/left/bg/btns");
    for (int i = 0; i < list->childCount(); ++i)
      if (list->GetChild(i)->activeSelf()) rows.push_back(list->GetChild(i));
    return rows;
  }
  static std::string Title(engine::SceneObject* row) { return row->Find("title")->GetComponent<engine::Text>()->text(); }
  // The selected style: white text in a brown outline; the others: blue
  // text in a white outline.
  static bool Selected(engine::SceneObject* row) {
    engine::SceneObject* title = row->Find("title");
    const engine::Color text = title->GetComponent<engine::Text>()->color();
    const engine::Color outline = title->GetComponent<engine::Outline>()->effectColor();
    if (text == engine::Color::white() && outline == engine::Color{150.0f / 255, 89.0f / 255, 48.0f / 255, 177.0f / 255})
      return true;
    EXPECT_EQ(text, (engine::Color{0, 82.0f / 255, 159.0f / 255, 1})) << Title(row);
    EXPECT_EQ(outline, engine::Color::white()) << Title(row);
    return false;
  }
  static std::string Content(WinNotice* board) {
    return board->gameObject()->Find("background/right/mask/content_bg/content")->GetComponent<engine::Text>()->text();
  }
};

TEST_F(NoticeBoardTest, ListsByPriorityThenIdAndShowsTheSelectedNotice) {
  WinNotice* board = Open();
  ASSERT_NE(board, nullptr);
  // The notices end at second 1, long past, and are still expected as rows: the time filter
  // belongs to the loading, not to the board. They are given out of order. Priority 3 comes before
  // 1, and of the two with priority 3 the higher id, 9, comes before 5.
  board->SetData(AllNotices::Parse(FileJson(1, {NoticeJson("p1", 7, 1, 0, 1), NoticeJson("p3a", 5, 3, 0, 1),
                                                NoticeJson("p3b", 9, 3, 0, 1)})));
  auto rows = Rows(board);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(Title(rows[0]), "p3b");
  EXPECT_EQ(Title(rows[1]), "p3a");
  EXPECT_EQ(Title(rows[2]), "p1");
  EXPECT_TRUE(Selected(rows[0]));
  EXPECT_FALSE(Selected(rows[1]));
  EXPECT_EQ(Content(board), "p3b 内容");

  // Switching on the last row's toggle must move the selection there and replace the text in the
  // pane.
  rows[2]->GetComponent<engine::Toggle>()->SetIsOn(true);
  EXPECT_EQ(Content(board), "p1 内容");
  int selected = 0;
  // Counting over all rows also runs the style check on the two that are not selected.
  for (auto* row : Rows(board)) selected += Selected(row) ? 1 : 0;
  EXPECT_EQ(selected, 1) << "exactly one title has the selected style";
  // The close button carries no click kind.
  EXPECT_EQ(engine::testing::ClickKinds(board->gameObject()->Find("background/top/close")),
            std::vector<UIPointerEventTrigger::UIType>{UIPointerEventTrigger::UIType::Other});
  ASSERT_TRUE(ui().Tap(board->gameObject()->Find("background/top/close")));
  // Lets the close finish before the window is looked up again.
  StepWithIo(2);
  EXPECT_EQ(manager().GetWindow<WinNotice>(), nullptr);
}

// The board as a player reads it: the heading stands out from the panel,
// the tabs line up from the top of their column, and the selected notice's
// text shows in the pane.
TEST_F(NoticeBoardTest, TheBoardReadsAsLaidOut) {
  WinNotice* board = Open();
  ASSERT_NE(board, nullptr);
  board->SetData(AllNotices::Parse(FileJson(1, {NoticeJson("欢迎", 7, 2, 0, 1), NoticeJson("维护", 5, 1, 0, 1)})));
  // A frame passes before pictures are taken and corners are read.
  Step();
  engine::SceneObject* root = board->gameObject();

  const auto ink = [](const engine::testing::Picture& p) {
    // The pixel at (1, 1) stands for the ground, so the count means something only while no letter
    // covers that corner.
    return p.CountDiffering(p.At(1, 1), 60);  // against the area's own ground
  };
  EXPECT_GT(ink(album_.Of(root->Find("background/top/title"), "heading")), 100);
  EXPECT_GT(ink(album_.Of(root->Find("background/right/mask/content_bg/content"), "content")), 100)
      << "the notice's text in the pane";
  const auto rows = Rows(board);
  ASSERT_EQ(rows.size(), 2u);
  for (auto* row : rows) EXPECT_GT(ink(album_.Of(row->Find("title"), Title(row))), 100) << Title(row);

  // The first tab sits at the top of its column, the second right below it.
  const auto top = [](engine::SceneObject* o) { return o->GetComponent<engine::RectTransform>()->GetWorldCorners()[1].y; };
  engine::SceneObject* column = root->Find("background/left/bg/btns");
  // The tolerance leaves room for padding above the first tab. World y grows upwards, so the tab
  // below has the smaller value: with the first top at 500, the second must lie under 460.
  EXPECT_NEAR(top(rows[0]), top(column), 30);
  EXPECT_LT(top(rows[1]), top(rows[0]) - 40);
}

TEST_F(NoticeBoardTest, AnEmptyListShowsNothing) {
  WinNotice* board = Open();
  ASSERT_NE(board, nullptr);
  board->SetData(AllNotices{});
  // Rows skips inactive children, so the hidden template may stay in the list.
  EXPECT_TRUE(Rows(board).empty());
  EXPECT_EQ(Content(board), "");
}

}  // namespace
}  // namespace updatetest
