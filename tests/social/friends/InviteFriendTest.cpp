// [social][WinInviteFriend] The carve-diamond friend picker: the favour
// order with its exchanges, the name filter over the name, its pinyin and
// initials, the empty list while no activity window lists a team, and the
// empty-team box, read from the team count as last reported, that warns
// and sends either way.
#include <gtest/gtest.h>

#include "SocialWindowFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "model/CarveDiamondActivity.h"
#include "model/Friend.h"
#include "protocol/activity/dynamic_activity.pb.h"
#include "protocol/activity/million_diamond.pb.h"
#include "protocol/ids/ActivityIds.h"
#include "social/friends/WinInviteFriend.h"
#include "tables/AppearanceTables.h"
#include "tables/LocalizationData.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/MessageBox.h"

namespace socialwintest {
namespace {

std::shared_ptr<Model::Friend> Mate(int64_t id, const std::string& name, int32_t favor) {
  auto record = std::make_shared<Model::Friend>();
  record->id = id;
  record->name = name;
  record->favor = favor;
  record->isOnline = true;
  return record;
}

class InviteFriendTest : public SocialWindowFixture {
 protected:
  // The activity as the carve-diamond window hands it.
  static std::shared_ptr<Model::CarveDiamondActivity> Activity(int32_t id, int32_t members) {
    Pb::DynamicActivity record;
    record.set_id(id);
    auto activity = std::make_shared<Model::CarveDiamondActivity>(record);
    activity->teamMemCount = members;
    return activity;
  }
  WinInviteFriend* OpenPicker(std::shared_ptr<Model::CarveDiamondActivity> activity) {
    WindowManager::Instance()
        ->CreateWindow(BundlePath::social_ui, MainWinFile::WinInviteFriend, WinInviteFriend::kClassName)
        ->SetParam(std::any(std::move(activity)))
        .SetShowCoverBack(false)
        .Open();
    Pump([] { return Picker() && Picker()->list; });
    return Picker();
  }
  static WinInviteFriend* Picker() {
    return dynamic_cast<WinInviteFriend*>(WindowManager::Instance()->GetWindow(WinInviteFriend::kClassName));
  }
  size_t Invitations() const {
    return server_->ReceivedAs<Pb::DynamicActivity_MillionDiamond_InviteJoinTeam>(
                      ClientType::Game, PbID::Message::DynamicActivityMillionDiamondInviteJoinTeam)
        .size();
  }
  static MessageBox* Box() {
    for (MessageBox* box : engine::SceneObject::FindComponentsInScene<MessageBox>())
      if (box->gameObject()->activeInHierarchy()) return box;
    return nullptr;
  }
};

TEST_F(InviteFriendTest, FriendsListByFallingFavourAndEqualFavoursMayChangePlaces) {
  struct Case {
    std::vector<int32_t> favours;  // in map order a, b, c, ...
    std::string order;
  };
  for (const Case& c : {Case{{5, 9, 9, 1}, "bcad"}, Case{{2, 2, 3}, "cba"}}) {
    WinInviteFriend::FriendList friends;
    for (size_t i = 0; i < c.favours.size(); ++i)
      friends.push_back(Mate(static_cast<int64_t>(i), std::string(1, static_cast<char>('a' + i)), c.favours[i]));
    std::string order;
    for (const auto& mate : WinInviteFriend::RankByFavor(friends)) order += mate->name;
    EXPECT_EQ(order, c.order);
  }
}

TEST_F(InviteFriendTest, TheFilterMatchesTheNameItsPinyinAndItsInitials) {
  struct Case {
    const char* typed;
    bool match;
  };
  const std::string name = "林小溪";
  for (const Case& c : {Case{"小溪", true}, Case{"xiaoxi", true}, Case{"LXX", true}, Case{"lxx", true},
                        Case{"XiaoXi", true}, Case{"lin xiao", false}, Case{"zhang", false}}) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(WinInviteFriend::Matches(name, c.typed), c.match);
  }
  // Letters without pinyin stay as they are: a Latin name matches as typed.
  EXPECT_TRUE(WinInviteFriend::Matches("Ash", "As"));
  EXPECT_FALSE(WinInviteFriend::Matches("Ash", "AS"));
}

TEST_F(InviteFriendTest, WithoutAnActivityTeamNobodyIsListedAndTheEmptyTeamBoxFollowsTheReportedCount) {
  script_->MakeFriends(kA, kB);
  ASSERT_NO_FATAL_FAILURE(Enter());
  LocalizationData::LangData.Set("-300153", "nobody online");
  LocalizationData::LangData.Set("-300151", "no match");
  const auto activity = Activity(7, 0);
  WinInviteFriend* picker = OpenPicker(activity);
  ASSERT_NE(picker, nullptr);
  EXPECT_TRUE(picker->selectedFriends.empty());
  EXPECT_EQ(picker->tip->GetComponent<engine::Text>()->text(), "nobody online");
  // Two cells as the activity's team would leave them.
  picker->CreateFriendItem(Mate(kB, "Bea", 3));
  picker->CreateFriendItem(Mate(kC, "Cid", 1));
  Pump([] { return false; }, 2);
  ASSERT_EQ(picker->selectedFriends.size(), 2u);
  // The team is empty: the warning box stands and the invitation goes at once.
  ASSERT_TRUE(Tap(picker->selectedFriends[0]->gameObject()->Find("Send")));
  ASSERT_TRUE(Pump([] { return Box() != nullptr; }));
  ASSERT_TRUE(Pump([&] { return Invitations() == 1; }));
  Box()->OnClickCancel();
  Settle();
  EXPECT_EQ(Invitations(), 1u);
  const auto sent = server_->ReceivedAs<Pb::DynamicActivity_MillionDiamond_InviteJoinTeam>(
      ClientType::Game, PbID::Message::DynamicActivityMillionDiamondInviteJoinTeam);
  EXPECT_EQ(sent[0].userid(), kB);
  EXPECT_EQ(sent[0].activityid(), 7);
  EXPECT_FALSE(picker->selectedFriends[0]->gameObject()->Find("Send")->activeSelf());
  EXPECT_TRUE(picker->selectedFriends[0]->gameObject()->Find("Over")->activeSelf());
  // The team count is read as last reported: once a member is reported the
  // next Send asks nothing first.
  activity->teamMemCount = 1;
  ASSERT_TRUE(Tap(picker->selectedFriends[1]->gameObject()->Find("Send")));
  ASSERT_TRUE(Pump([&] { return Invitations() == 2; }));
  EXPECT_EQ(Box(), nullptr);
  // The filter hides the others; back shows every cell again.
  picker->OnInput("Ci");
  EXPECT_FALSE(picker->selectedFriends[0]->gameObject()->activeSelf());
  EXPECT_TRUE(picker->selectedFriends[1]->gameObject()->activeSelf());
  EXPECT_TRUE(picker->back->activeSelf());
  picker->OnInput("zz");
  EXPECT_EQ(picker->tip->GetComponent<engine::Text>()->text(), "no match");
  picker->OnBack();
  EXPECT_FALSE(picker->back->activeSelf());
  EXPECT_TRUE(picker->selectedFriends[0]->gameObject()->activeSelf());
  EXPECT_FALSE(picker->tip->activeSelf());
}

// A cell whose friend wears both decorations with rows shows the friend's
// name and favour; one missing a row keeps the template's texts.
TEST_F(InviteFriendTest, ACellFillsOnlyWhenBothDecorationRowsExist) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  for (const auto& [id, art] : {std::pair{9101, "8001"}, std::pair{9105, "8005"}}) {
    auto row = std::make_shared<Config::DecorateItem>();
    row->Decorate_id = id;
    row->prop_icon1 = art;
    Config::DecorateItem::DecorateItemDic.Set(id, row);
  }
  WinInviteFriend* picker = OpenPicker(Activity(7, 1));
  ASSERT_NE(picker, nullptr);
  auto worn = Mate(kB, "Bea", 3);
  worn->decorate = std::map<int32_t, int32_t>{{1, 9101}, {5, 9105}};
  auto unknown = Mate(kC, "Cid", 4);
  unknown->decorate = std::map<int32_t, int32_t>{{1, 9101}, {5, 9999}};
  picker->CreateFriendItem(worn);
  picker->CreateFriendItem(unknown);
  Pump([] { return false; }, 2);
  ASSERT_EQ(picker->selectedFriends.size(), 2u);
  auto text = [&](size_t cell, const char* path) {
    return picker->selectedFriends[cell]->gameObject()->Find(path)->GetComponent<engine::Text>()->text();
  };
  EXPECT_EQ(text(0, "Name"), "Bea");
  EXPECT_EQ(text(0, "Intimacy/Text"), "3");
  EXPECT_NE(text(1, "Name"), "Cid");
  EXPECT_NE(text(1, "Intimacy/Text"), "4");
  Config::DecorateItem::DecorateItemDic.Remove(9101);
  Config::DecorateItem::DecorateItemDic.Remove(9105);
}

}  // namespace
}  // namespace socialwintest
