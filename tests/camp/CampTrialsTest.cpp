// [camp][windows] The camp trials on the sample "CampTrials": the cells in
// camp id order from a table listed 3, 1, 2, the single selection frame,
// the request's camp, the answer or refusal that closes the window, and the
// tap that sends again while a request is unanswered, the window staying
// until the first answer however long it takes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CampMemberFixture.h"
#include "boot/loader/BundleLoader.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "camp/RegisterCamp.h"
#include "camp/WinCampTrials.h"
#include "fixtures/gameserver/AccountScript.h"
#include "fixtures/gameserver/CampScript.h"
#include "model/User.h"
#include "net/NetDataControllerManager.h"
#include "protocol/camp/camp.pb.h"
#include "protocol/ids/CampIds.h"
#include "protocol/task/NDCTask.h"
#include "support/UiDriver.h"
#include "tables/BundleTableSource.h"
#include "tables/CampTables.h"
#include "tables/ConfigManager.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowManager.h"

namespace {

using fixtures::CampScript;
constexpr uint32_t kTrial = PbID::ToUInt(PbID::Message::CampReceiveJoinCampTaskReq);

class CampTrialsTest : public camptest::CampMemberFixture {
 protected:
  void RegisterControllers() override {
    CampWindows::Register();
    NDCTask::Register();
  }
  void SetUp() override {
    RoleFixture::SetUp();
    if (HasFatalFailure()) return;
    LoadSample<Config::CampBaseData>();
    ASSERT_NO_FATAL_FAILURE(EnterAs(fixtures::AccountScript::FullUser(kA, "Ash")));
  }
  WinCampTrials* Open() {
    manager()
        .CreateWindow(BundlePath::camp_ui, MainWinFile::CampTrials, "WinCampTrials")
        ->SetShowCoverBack(false)
        .Open();
    WinCampTrials* win = nullptr;
    Pump([&] { return (win = dynamic_cast<WinCampTrials*>(manager().GetWindow("WinCampTrials"))) != nullptr; });
    StepFrames(12);  // the cells, their pictures and the first frame
    return win;
  }
  std::vector<WinCampTrialsInforSingle*> Cells(WinCampTrials* win) const {
    std::vector<WinCampTrialsInforSingle*> cells;
    engine::SceneObject* group = win->gameObject()->Find("BG/Broder/CampGroup");
    for (size_t i = 0; i < static_cast<size_t>(group->childCount()); ++i)
      if (auto* cell = group->GetChild(i)->GetComponent<WinCampTrialsInforSingle>()) cells.push_back(cell);
    return cells;
  }
  static int Frames(const std::vector<WinCampTrialsInforSingle*>& cells) {
    int shown = 0;
    for (auto* cell : cells) shown += cell->ChooseBorder()->activeSelf();
    return shown;
  }
  std::vector<int32_t> SentCamps() const {
    std::vector<int32_t> camps;
    for (const auto& ask : server_->ReceivedAs<Pb::Camp_JoinTask_ReceiveRequest>(ClientType::Game, kTrial))
      camps.push_back(ask.id());
    return camps;
  }
  bool Tap(engine::SceneObject* node) { return engine::testing::UiDriver(runtime(), kFrameSeconds).Tap(node); }
  bool Gone() {
    return Pump([&] { return manager().GetWindow("WinCampTrials") == nullptr; });
  }
};

TEST_F(CampTrialsTest, CellsFollowTheCampIdsAndTheFirstIsChosenUntilATap) {
  WinCampTrials* win = Open();
  ASSERT_NE(win, nullptr);
  const auto cells = Cells(win);
  ASSERT_EQ(cells.size(), 3u);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(cells[i]->CampData()->Camp_id, static_cast<int32_t>(i + 1));
  EXPECT_EQ(Frames(cells), 1);
  EXPECT_TRUE(cells[0]->ChooseBorder()->activeSelf());
  EXPECT_FALSE(win->gameObject()->Find("BG/Title/BT_Close")->activeSelf());
  // The panel drops in from 800 above and rests in its place after a second.
  auto* panel = win->gameObject()->Find("BG")->GetComponent<engine::RectTransform>();
  EXPECT_GT(panel->anchoredPosition().y, 0);
  StepFrames(30);
  EXPECT_FLOAT_EQ(panel->anchoredPosition().y, 0);
  // No tap yet: the first table row (camp 3) is asked for.
  script_->SetSilent(kTrial, true);
  ASSERT_TRUE(Tap(win->gameObject()->Find("BG/BT_Trials")));
  ASSERT_TRUE(Pump([&] { return SentCamps().size() == 1; }));
  EXPECT_EQ(SentCamps(), (std::vector<int32_t>{3}));
  // A tap while it is unanswered sends again; the window waits for the
  // answer, however late, and the first one closes it.
  ASSERT_TRUE(Tap(win->gameObject()->Find("BG/BT_Trials")));
  ASSERT_TRUE(Pump([&] { return SentCamps().size() == 2; }));
  EXPECT_EQ(SentCamps(), (std::vector<int32_t>{3, 3}));
  StepFrames(600);
  EXPECT_NE(manager().GetWindow("WinCampTrials"), nullptr);
  ASSERT_TRUE(script_->Push(kTrial, Pb::Camp_JoinTask_ReceiveResponse()));
  EXPECT_TRUE(Gone());
}

TEST_F(CampTrialsTest, ATappedCampMovesTheFrameAndItsAnswerOrRefusalCloses) {
  for (uint32_t errcode : {0u, 300120u}) {
    SCOPED_TRACE(errcode);
    script_->SetError(kTrial, errcode);
    server_->ClearReceived();
    WinCampTrials* win = Open();
    ASSERT_NE(win, nullptr);
    const auto cells = Cells(win);
    ASSERT_EQ(cells.size(), 3u);
    ASSERT_TRUE(Tap(cells[1]->gameObject()->Find("BG")));
    EXPECT_EQ(Frames(cells), 1);
    EXPECT_TRUE(cells[1]->ChooseBorder()->activeSelf());
    ASSERT_TRUE(Tap(win->gameObject()->Find("BG/BT_Trials")));
    ASSERT_TRUE(Gone());
    EXPECT_EQ(SentCamps(), (std::vector<int32_t>{2}));
    if (errcode != 0) {
      const auto tips = TipTexts();
      EXPECT_NE(std::find(tips.begin(), tips.end(), std::to_string(errcode)), tips.end());
    }
  }
}

}  // namespace
