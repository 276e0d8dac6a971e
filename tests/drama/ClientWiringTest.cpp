// What the layers below the map reach of the ones above, on the client's
// own wiring: the new-pet reveal queue holds its pets while the own
// cutscene plays, and the map's role check refuses it, with the check's tip,
// while the player fights a camp battle (once free, the next notice opens
// the reveal); the black transition mask runs the memory clean-up on its
// second frame.

#include <gtest/gtest.h>

#include "DramaFixture.h"
#include "actors/CharacterManager.h"
#include "actors/Player.h"
#include "fixtures/gameserver/MapScript.h"
#include "fixtures/gameserver/PlayerRecords.h"
#include "model/Pet.h"
#include "model/User.h"
#include "protocol/ids/MapIds.h"
#include "protocol/pet/ControlGetNewIllustrationData.h"
#include "protocol/pet/ControlGetNewPetData.h"
#include "tables/ItemTables.h"
#include "tables/PetTables.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace dramatest {
namespace {

class ClientWiringTest : public DramaFixture {
 protected:
  void SetUp() override {
    DramaFixture::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_NO_FATAL_FAILURE(EnterAndLogIn(maptest::kWorldMap));
    Pb::Map_RoleCreate create;
    *create.add_roles() = fixtures::MapScript::Role(maptest::kRoleId, 0, 0);
    ASSERT_TRUE(server_->SendMessage(ClientType::Map, PbID::Message::MapRoleCreate, create));
    ASSERT_TRUE(Pump([] { return Me() != nullptr; }));
    // The rows the reveal shows of kind 1.
    auto kind = std::make_shared<Config::PetData>();
    kind->pet_id = 1;
    kind->pet_stage = 1;
    kind->pet_model = 101;
    Config::PetData::PetDataConfigDic.Set(1, kind);
    auto item = std::make_shared<Config::PropData>();
    item->prop_id = 1;
    item->prop_model = "101";
    Config::PropData::PropConfigDic.Set(1, item);
  }
  void TearDown() override {
    DramaFixture::TearDown();
    Config::PetData::PetDataConfigDic.Clear();
    Config::PropData::PropConfigDic.Clear();
  }
  static Player* Me() { return CharacterManager::Singleton().myCharacter.get(); }
  static ControlGetNewPetData& Queue() { return *ControlGetNewPetData::Instance(); }
  // A pet of the bag announced as new.
  static void Announce(int32_t id) {
    Pb::Pet record = fixtures::PetRecord(id, 1, 1);
    Model::User::Me->AddPet(std::make_shared<Model::Pet>(record, false, false, false), false);
    Pb::Pet_Created_Notify notice;
    *notice.add_pets() = record;
    Queue().SetData(notice);
  }
  bool RevealOpen() { return manager().GetWindow(ControlGetNewPetData::kWindowClass) != nullptr; }
};

TEST_F(ClientWiringTest, TheRevealWaitsForTheOwnCutsceneAndStopsAtTheRoleCheck) {
  DramaManager::PlayMyDrama(101);
  ASSERT_TRUE(DramaManager::MyDrama());
  Me()->isInCampBattle = true;
  Announce(71);
  StepWithIo(30);
  EXPECT_FALSE(RevealOpen());
  EXPECT_EQ(Queue().PetsDataQue.size(), 1u) << "held while the cutscene plays";
  EXPECT_TRUE(TipTexts().empty());

  // The cutscene ends: the role check refuses with its tip, and the pet waits.
  DramaManager::CloseCurDrama();
  ASSERT_TRUE(StepUntil([&] { return !TipTexts().empty(); }));
  EXPECT_EQ(TipTexts(), std::vector<std::string>{"-1005500"});
  StepFrames(3);
  EXPECT_FALSE(RevealOpen());
  EXPECT_EQ(Queue().PetsDataQue.size(), 1u);

  // Out of the camp battle, the next notice opens the first pet's reveal.
  Me()->isInCampBattle = false;
  Announce(72);
  ASSERT_TRUE(Pump([&] { return RevealOpen(); }));
  EXPECT_EQ(Queue().PetsDataQue.size(), 1u);
}

TEST_F(ClientWiringTest, TheBlackTransitionMaskCleansUpMemoryOnItsSecondFrame) {
  // The map's start routine has run its own clean-ups.
  StepWithIo(60);
  const size_t before = log().Count("DoGC");
  auto info = manager().CreateWindow(BundlePath::teleport_ui, MainWinFile::BlackTransitionMask, "WinBlackTransitionMask");
  info->SetLayer(WindowManager::WindowLayer::IndependentUI).SetShowCoverBack(false);
  info->Open();
  ASSERT_TRUE(StepUntil([&] { return info->Win() != nullptr; }));
  StepFrames(2);
  EXPECT_EQ(log().Count("DoGC"), before + 1);
  StepFrames(5);
  EXPECT_EQ(log().Count("DoGC"), before + 1) << "once per mask";
}

// A gate tap goes through while a new handbook entry waits in the queue
// without showing yet, and the entry stays queued for its announcement.
TEST_F(ClientWiringTest, AGateTapKeepsAQueuedHandbookEntryThatIsNotShowing) {
  StepWithIo(60);
  Pb::PetIllState entry;
  entry.set_id(3);
  auto& queue = ControlGetNewIllustrationData::Instance().IllustrationQueue;
  queue.push_back(entry);
  MapTransferGate* gate = MapTransferGate::FromCopyRow({1, 0, 1, 6, 0, 6, 0});
  ASSERT_NE(gate, nullptr);
  gate->OnClickTransfer();
  EXPECT_GT(gate->lastTriggerTime, 0);
  EXPECT_EQ(queue.size(), 1u);
  EXPECT_EQ(log().Count("#图鉴# 图鉴展示未清除"), 0u);
  queue.clear();
}

}  // namespace
}  // namespace dramatest
