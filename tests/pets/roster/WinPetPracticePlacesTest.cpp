// [pets][roster][WinPetPropertyAwakePracticeInfo] The practice-place window
// on the sample package against the fake game server: the cells, the start,
// the automatic re-draw with one request in flight until its answer, the
// bought re-draw.
#include <gmock/gmock.h>

#include "protocol/pet/NDCPractice.h"
#include "pets/roster/RosterWindowTest.h"
#include "protocol/pet/PetTestSupport.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "model/Pet.h"
#include "model/User.h"
#include "model/UserPetPracticeData.h"
#include "home/WinGetWay.h"
#include "tables/ItemTables.h"
#include "pets/roster/WinPet.h"
#include "pets/roster/WinPetPracticePlaces.h"
#include "qz/Tools.h"
#include "tables/ConstantTables.h"
#include "tables/PetTables.h"
#include "tables/PracticeTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/MessageBox.h"

namespace {

using engine::SceneObject;
using Window = WinPetPropertyAwakePracticeInfo;

// Fixture for the place window: pet 5 and three places, on a clock that moves only when Seconds is
// called. A test can therefore pump frames for as long as it needs without the countdown coming
// any nearer.
class WinPetPracticePlacesTest : public pettest::PetTest {
 protected:
  void SetUp() override {
    WinPet::Register();
    WinGetWay::Register();  // where the price's item is found, as the client registers it
    pettest::PetTest::SetUp();
    // A fatal failure in the base SetUp only leaves that function, so it has to be checked here
    // before the player and the tables are touched.
    if (HasFatalFailure()) return;
    // The lambda holds this fixture, so TearDown has to unset the source before the fixture is
    // destroyed.
    Qz::Tools::SetServerTimeSource([this] { return now_; });
    Model::User::InstallTableHooks();  // prices in currency read the player
    // The pet's types are 3 and 4. Of the place groups 4, 5 and 6 below, only place 11 matches,
    // and it does so through pet_depa_2, so a match on the first type alone would fail the test.
    auto kind = std::make_shared<Config::PetData>();
    kind->pet_id = 1;
    kind->pet_depa_1 = 3;
    kind->pet_depa_2 = 4;
    Config::PetData::PetDataConfigDic.Set(1, kind);
    // Id, minutes, group. The minutes lie above, on and below one hour, because the time label
    // changes its form there.
    const std::tuple<int32_t, int32_t, int32_t> places[] = {{11, 90, 4}, {12, 60, 5}, {13, 30, 6}};
    for (const auto& [id, minutes, group] : places) {
      auto row = std::make_shared<Config::PetPracticePlace>();
      row->Practice_place_id = id;
      row->place_time = minutes;
      row->place_group = group;
      row->place_name = "place" + std::to_string(id);
      // 10 diamonds.
      row->place_consume = Config::Array<Config::Array<int32_t>>{Config::Array<int32_t>{1, 2, 10}};
      Config::PetPracticePlace::Configs.Set(id, row);
    }
    // The id 2 is the one named in each place's place_consume row, so the cost row has an item to
    // show.
    auto diamond = std::make_shared<Config::PropData>();
    diamond->prop_id = 2;
    diamond->prop_icon = "diamond";
    Config::PropData::PropConfigDic.Set(2, diamond);
    Constants().Reset_Practice = 50;
    auto& data = *Model::User::Me->m_PracticeData;
    data.RefreshPlacesList = {11, 12, 13};
    // Three seconds ahead, so the automatic re-draw comes within a few calls of Seconds.
    data.NextRefreshTime = static_cast<int64_t>(now_) + 3;
  }
  void TearDown() override {
    // These frames run while the rows still exist, so work left over from the test does not meet
    // emptied tables.
    StepWithIo(10);
    Config::PetPracticePlace::Configs.Clear();
    Config::PetData::PetDataConfigDic.Clear();
    // Only the row added by SetUp is removed here, while the two tables above are emptied whole.
    Config::PropData::PropConfigDic.Remove(2);
    Qz::Tools::SetServerTimeSource(nullptr);
    pettest::PetTest::TearDown();
  }

  Window* Open() {
    return dynamic_cast<Window*>(OpenForPet5(MainWinFile::pet_property_awake_practice_info, "WinPetPropertyAwakePracticeInfo"));
  }
  // Gathers every re-draw request received since the test began, in order of arrival. Sizes are
  // running totals: a second request makes the size 2, not 1 again.
  std::vector<Pb::Practice_RefreshPlace> Refreshes() {
    std::vector<Pb::Practice_RefreshPlace> out;
    for (const auto& p : server_->Received(ClientType::Game))
      if (p.id == 160001) {
        out.emplace_back();
        out.back().ParseFromArray(p.body.data(), static_cast<int>(p.body.size()));
      }
    return out;
  }
  int Sent(uint32_t id) {
    int n = 0;
    for (const auto& p : server_->Received(ClientType::Game)) n += p.id == id ? 1 : 0;
    return n;
  }
  // Seconds of the clock and of the window's routine alike.
  void Seconds(int n) {
    // The clock moves before the frame, so the window's step already sees the new second.
    for (int i = 0; i < n; ++i) {
      now_ += 1;
      StepWithIo(1, 1.0, 2);
    }
  }
  // Sends the re-draw answer with an error code beside the body; 0 is an accepted answer, anything
  // else a refusal.
  bool Answer(int64_t next, std::vector<int32_t> places, uint32_t errcode = 0) {
    Pb::Practice_RefreshPlace_Response r;
    r.set_nextrefreshtime(next);
    for (int32_t p : places) r.add_refreshplaces(p);
    const std::string bytes = r.SerializeAsString();
    return server_->Send(ClientType::Game, 160001, std::vector<uint8_t>(bytes.begin(), bytes.end()), errcode);
  }

  double now_ = 7'000'000;
};

TEST_F(WinPetPracticePlacesTest, CellsShowTimeMatchAndTheFirstPlaceStarts) {
  Model::User::Me->Diamond = 100;
  Window* w = Open();
  ASSERT_NE(w, nullptr);
  SceneObject* first = w->practice_items[0].get();
  // 90 minutes is shown as 1.5 in the hour text, while exactly 60 still uses the minute text.
  EXPECT_EQ(LabelOf(first->Find("time")), Localization::StrFormat("-1004105", 1.5));
  EXPECT_EQ(LabelOf(w->practice_items[1]->Find("time")), Localization::StrFormat("-1004106", 60));
  EXPECT_TRUE(first->Find("pic/pipei")->activeSelf());  // the pet's second type
  EXPECT_FALSE(w->practice_items[1]->Find("pic/pipei")->activeSelf());
  EXPECT_TRUE(first->Find("choose")->activeSelf());
  EXPECT_EQ(w->curr_choose_index, 0);
  // The chosen place's price as a cost row: 10 diamonds.
  SceneObject* costs = w->gameObject()->Find("bg/bg1/scroll/list");
  ASSERT_NE(costs, nullptr);
  ASSERT_EQ(costs->childCount(), 2);  // the template and one row
  EXPECT_TRUE(costs->GetChild(1)->activeSelf());
  EXPECT_EQ(LabelOf(costs->GetChild(1)->FindChild("text")), "10");
  // None of the window's controls, nor its cost row, carries a click kind.
  rostertest::ExpectNoClickKind({w->reset_practice_btn.get(), w->goto_practice_btn.get(),
                                 w->gameObject()->Find("bg_close"), first, costs->GetChild(1)});
  // Too few diamonds for the drawn row: the item's source instead.
  Model::User::Me->Diamond = 5;
  ASSERT_TRUE(ui().Tap(w->practice_items[1].get()));
  EXPECT_TRUE(w->practice_items[1]->Find("choose")->activeSelf());
  EXPECT_FALSE(first->Find("choose")->activeSelf());
  w->OnStartClick();
  ASSERT_TRUE(StepUntil([&] { return manager().GetWindow("WinGetWay") != nullptr; }));
  EXPECT_EQ(dynamic_cast<WinGetWay*>(manager().GetWindow("WinGetWay"))->_rewards, (std::vector<int32_t>{10050100}));
  manager().GetWindow("WinGetWay")->Close();
  StepWithIo(2);
  EXPECT_EQ(Sent(160002), 0);
  // With the price covered again, place 11 is chosen once more, which is the placeid expected
  // below.
  Model::User::Me->Diamond = 100;
  ASSERT_TRUE(ui().Tap(first));
  // Every press sends, answered or not.
  w->OnStartClick();
  w->OnStartClick();
  ASSERT_TRUE(Pump([&] { return Sent(160002) == 2; }));
  // The loop overwrites the message each time, so the last of the two requests is checked.
  Pb::Practice_PetStartPractice start;
  for (const auto& p : server_->Received(ClientType::Game))
    if (p.id == 160002) start.ParseFromArray(p.body.data(), static_cast<int>(p.body.size()));
  EXPECT_EQ(start.petid(), 5);
  EXPECT_EQ(start.placeid(), 11);
}

TEST_F(WinPetPracticePlacesTest, TheAutomaticRedrawKeepsOneRequestInFlightUntilItsAnswer) {
  Window* w = Open();
  ASSERT_NE(w, nullptr);
  // The clock now equals NextRefreshTime, and that is not yet enough for a request.
  Seconds(3);
  StepWithIo(5);
  EXPECT_THAT(Refreshes(), ::testing::IsEmpty());
  // Two seconds past the time, the request goes out, unforced.
  Seconds(2);
  ASSERT_TRUE(Pump([&] { return Refreshes().size() == 1; }));
  EXPECT_FALSE(Refreshes()[0].force());
  EXPECT_EQ(LabelOf(w->next_refresh_time.get()), "00:00:00");
  // Refused: no view hears it, the request stays unanswered and no other
  // follows, however long.
  ASSERT_TRUE(Answer(0, {}, 9));
  Seconds(70);
  StepWithIo(5);
  EXPECT_EQ(Refreshes().size(), 1u);
  EXPECT_EQ(LabelOf(w->next_refresh_time.get()), "00:00:00");
  // An answer whose re-draw time has already passed: the next step asks
  // again.
  ASSERT_TRUE(Answer(static_cast<int64_t>(now_) - 10, {11, 12, 13}));
  ASSERT_TRUE(Pump([&] { return Refreshes().size() == 2; }));

  // Two places replace three, in the answer's order; the countdown restarts.
  ASSERT_TRUE(Answer(static_cast<int64_t>(now_) + 100, {13, 11}));
  ASSERT_TRUE(Pump([&] { return Model::User::Me->m_PracticeData->RefreshPlacesList.size() == 2; }));
  StepWithIo(2);
  EXPECT_EQ(Model::User::Me->m_PracticeData->RefreshPlacesList, (std::vector<int32_t>{13, 11}));
  EXPECT_TRUE(w->practice_items[1]->activeSelf());
  EXPECT_FALSE(w->practice_items[2]->activeSelf());
  EXPECT_EQ(LabelOf(w->practice_items[0]->Find("time")), Localization::StrFormat("-1004106", 30));
  // The gap is 100 seconds but the label reads 101, one second more. This agrees with the start of
  // the test, where a gap of 0 sent nothing.
  EXPECT_EQ(LabelOf(w->next_refresh_time.get()), "00:01:41");
  // About 70 seconds remain after this, so the total stays at two.
  Seconds(30);
  StepWithIo(5);
  EXPECT_EQ(Refreshes().size(), 2u);
}

TEST_F(WinPetPracticePlacesTest, TheBoughtRedrawSendsForceForItsPrice) {
  // Puts the automatic re-draw far off, so the one request seen can only be the bought one.
  Model::User::Me->m_PracticeData->NextRefreshTime = static_cast<int64_t>(now_) + 1000;
  // Exactly the price in Reset_Practice, so having just enough must be accepted.
  Model::User::Me->Diamond = 50;
  Window* w = Open();
  ASSERT_NE(w, nullptr);
  // The click only opens the box with the price; the request follows its OK.
  w->OnRefreshClick();
  StepWithIo(2);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes().front()->message(), Localization::StrFormat("-1004104", 50));
  Boxes().front()->OnClickOK();
  ASSERT_TRUE(Pump([&] { return Refreshes().size() == 1; }));
  EXPECT_TRUE(Refreshes()[0].force());
}

}  // namespace
