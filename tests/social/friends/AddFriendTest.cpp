// [social][WinAddFriend][WinApplyList] Adding friends on the fake game
// server: the name search and its failures, recommendations applied to
// quickly, the application list following the notices, accept and refuse
// one and all, and the applications' age text.
#include <gtest/gtest.h>

#include "SocialWindowFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "model/Friend.h"
#include "protocol/ids/CommonIds.h"
#include "protocol/ids/SocialIds.h"
#include "protocol/common/account.pb.h"
#include "protocol/social/friend.pb.h"
#include "social/friends/AddFriendWindows.h"
#include "tables/LocalizationData.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace socialwintest {
namespace {

class AddFriendTest : public SocialWindowFixture {
 protected:
  void SetUp() override {
    SocialWindowFixture::SetUp();
    if (HasFatalFailure()) return;
    for (const auto& [id, words] : std::vector<std::pair<const char*, const char*>>{
             {"-300152", "type a name"}, {"-300166", "applied"}, {"-300167", "nobody"}, {"-300168", "not found"},
             {"-300169", "no such player"}, {"-300170", "no applications"}, {"-300165", "Lv {0}"}})
      LocalizationData::LangData.Set(id, words);
  }
  template <class W>
  W* OpenWindow(const char* type) {
    WindowManager::Instance()->CreateWindow("social_ui", type, type)->SetShowCoverBack(true).Open();
    Pump([&] { return Find<W>(type) != nullptr; });
    Pump([] { return false; }, 3);
    return Find<W>(type);
  }
  template <class W>
  static W* Find(const char* type) {
    return dynamic_cast<W*>(WindowManager::Instance()->GetWindow(type));
  }
  static std::string Label(MainWin* window, const char* path) {
    engine::SceneObject* node = window ? window->gameObject()->Find(path) : nullptr;
    auto* text = node ? node->GetComponent<engine::Text>() : nullptr;
    return text ? text->text() : "<none>";
  }
  bool Search(WinAddFriend* win, const std::string& name) {
    auto* field = win && win->input ? win->input->GetComponent<engine::InputField>() : nullptr;
    if (!field) return false;
    field->SetTextWithoutNotify(name);
    return Tap(win->gameObject()->Find("bg/mid/Search/Chazhao"));
  }
};

TEST_F(AddFriendTest, TheSearchRefusesAnEmptyNameAndEachSearchReplacesTheLast) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  WinAddFriend* win = OpenWindow<WinAddFriend>(WinAddFriend::kClassName);
  ASSERT_NE(win, nullptr);
  ASSERT_TRUE(Search(win, ""));
  Settle();
  EXPECT_EQ(LastTip(), "type a name");
  EXPECT_EQ(SentCount(PbID::Message::GetOtherUserInfoByName), 0u);
  ASSERT_TRUE(Search(win, "Bea"));
  ASSERT_TRUE(Pump([&] { return win->searchResult.size() == 1; }));
  Pump([] { return false; }, 2);
  EXPECT_EQ(Label(win->searchResult[0].get(), "name"), "Bea");
  EXPECT_EQ(Label(win->searchResult[0].get(), "level"), "Lv 20");
  EXPECT_TRUE(win->back->activeSelf());
  // A second search clears the first result at once; its failure leaves
  // the list empty with the failure texts.
  ASSERT_TRUE(Search(win, "Nobody"));
  EXPECT_TRUE(win->searchResult.empty());
  ASSERT_TRUE(Pump([&] { return Label(win, "bg/mid/Tip") == "no such player"; }));
  EXPECT_EQ(LastTip(), "not found");
  // An answer without its player lists nobody.
  ASSERT_NO_FATAL_FAILURE(Deliver(PbID::Message::GetOtherUserInfoByName, Pb::GetOtherUserInfoByName_Response()));
  Settle();
  EXPECT_TRUE(win->searchResult.empty());
  // Back returns to the (empty) recommendations.
  ASSERT_TRUE(Tap(win->back.get()));
  EXPECT_FALSE(win->back->activeSelf());
  EXPECT_EQ(Label(win, "bg/mid/Tip"), "nobody");
}

TEST_F(AddFriendTest, TwoQuickAppliesFromRecommendationsMarkOnlyTheLastApplied) {
  script_->SetRecommend({kB, kC});
  ASSERT_NO_FATAL_FAILURE(Enter());
  WinAddFriend* win = OpenWindow<WinAddFriend>(WinAddFriend::kClassName);
  ASSERT_NE(win, nullptr);
  ASSERT_TRUE(Pump([&] { return win->recommendations.size() == 2; }));
  Pump([] { return false; }, 2);
  // Both taps go out before either answer is handled.
  win->recommendations[0]->onApply(win->recommendations[0].get());
  win->recommendations[1]->onApply(win->recommendations[1].get());
  engine::SceneObject* first = win->recommendations[0]->gameObject();
  engine::SceneObject* last = win->recommendations[1]->gameObject();
  ASSERT_TRUE(Pump([&] { return last->Find("Left/Added")->activeSelf(); }));
  EXPECT_FALSE(last->Find("Left/Add")->activeSelf());
  EXPECT_EQ(SentCount(PbID::Message::FriendApplyAdd), 2u);
  Pump([] { return false; }, 10);
  EXPECT_FALSE(first->Find("Left/Added")->activeSelf());
  EXPECT_TRUE(first->Find("Left/Add")->activeSelf());
}

TEST_F(AddFriendTest, TheApplicationListFollowsTheNoticesAndAnswersOneOrAll) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  WinApplyList* win = OpenWindow<WinApplyList>(WinApplyList::kClassName);
  ASSERT_NE(win, nullptr);
  EXPECT_TRUE(win->countTip->activeSelf());
  ASSERT_TRUE(Tap(win->gameObject()->Find("bg/mid/btnArr/AcceptAll")));
  Settle();
  EXPECT_EQ(LastTip(), "no applications");
  EXPECT_EQ(SentCount(PbID::Message::FriendReplyAddApplyMul), 0u);
  // B and C apply; a duplicate notice of B's makes no second cell.
  auto b = Peer(kB, "Bea");
  auto c = Peer(kC, "Cid");
  for (auto* peer : {b.get(), c.get()}) {
    Pb::Friend_ApplyAdd apply;
    apply.set_recvid(kA);
    ASSERT_TRUE(peer->Send(PbID::Message::FriendApplyAdd, apply));
  }
  ASSERT_TRUE(Pump([&] { return win->ApplyObj.size() == 2; }));
  EXPECT_FALSE(win->countTip->activeSelf());
  Pb::Friend_ApplyReqAdded_Notify again;
  again.mutable_req()->set_senderid(kB);
  ASSERT_NO_FATAL_FAILURE(Deliver(PbID::Message::FriendApplyReqAdded, again));
  EXPECT_EQ(win->ApplyObj.size(), 2u);
  // Accept B: the removed notice takes its cell away.
  ASSERT_TRUE(Tap(win->ApplyObj[kB]->gameObject()->Find("BtnArr/Accept")));
  ASSERT_TRUE(Pump([&] { return win->ApplyObj.count(kB) == 0; }));
  EXPECT_TRUE(script_->AreFriends(kA, kB));
  // Refuse all: C's goes too.
  ASSERT_TRUE(Tap(win->gameObject()->Find("bg/mid/btnArr/RefuseAll")));
  ASSERT_TRUE(Pump([&] { return win->ApplyObj.empty(); }));
  EXPECT_FALSE(script_->AreFriends(kA, kC));
  EXPECT_TRUE(win->countTip->activeSelf());
}

TEST_F(AddFriendTest, AnApplicationsAgeIsItsTimeTheSameDayElseItsDays) {
  // Local midnight of 2023-11-15 in the pinned UTC+8; the server clock
  // stands at 14:00 that day. Less than a whole day shows the time, also
  // from the evening before.
  constexpr int64_t kMidnight = 1'699'977'600;
  clock_ = kMidnight + 14 * 3600;
  LocalizationData::LangData.Set("-300158", "d");
  struct Case {
    int64_t sent;
    std::string text;
  };
  for (const Case& c : {Case{kMidnight + 9 * 3600 + 5 * 60, "09:05"}, Case{kMidnight + 9 * 3600 + 5 * 60 - 3 * 86400, "3d"},
                        Case{kMidnight - 3600, "23:00"}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FriendApplyItem::TimeText(c.sent), c.text);
  }
}

}  // namespace
}  // namespace socialwintest
