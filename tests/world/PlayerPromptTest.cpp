// [camp][prompt] The robbing prompt on the map, with the camps registered as
// the app registers them: it shows the other player's name and only the
// robberies it offers, stays hidden while `ishide` is set, and its air-drop
// button goes through the air-drop robbery's check to its request.
#include <gtest/gtest.h>

#include "actors/CharacterManager.h"
#include "actors/Player.h"
#include "actors/WinPlayerEnter.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "camp/RegisterCamp.h"
#include "protocol/ids/MapIds.h"
#include "protocol/map/map_feature.pb.h"
#include "support/UiDriver.h"
#include "tables/ConstantTables.h"
#include "ui/windows/WindowManager.h"
#include "world/MapFixture.h"

namespace maptest {
namespace {

using fixtures::MapScript;

class PlayerPromptTest : public MapFixture {
 protected:
  void RegisterTypes() override {
    MapFixture::RegisterTypes();
    CampWindows::Register();
  }
  void SetUp() override {
    MapFixture::SetUp();
    if (HasFatalFailure()) return;
    AddRoleBodies();
    ASSERT_NO_FATAL_FAILURE(EnterAndLogIn(kWorldMap));
    auto unlock = std::make_shared<Config::UnlockPreviewData>();
    unlock->type = 21;
    unlock->unlock_limt = 1;
    kept_ = Config::UnlockPreviewData::UnlockPreviewDataConfigs.Get(21);
    Config::UnlockPreviewData::UnlockPreviewDataConfigs.Set(21, unlock);
  }
  void TearDown() override {
    WinPlayerEnter::ishide = false;
    if (kept_)
      Config::UnlockPreviewData::UnlockPreviewDataConfigs.Set(21, kept_);
    else
      Config::UnlockPreviewData::UnlockPreviewDataConfigs.Remove(21);
    MapFixture::TearDown();
  }
  static CharacterManager& Registry() { return CharacterManager::Singleton(); }
  Config::Ptr<Config::UnlockPreviewData> kept_;
};

TEST_F(PlayerPromptTest, TheAirDropCarrierGetsItsButtonAndATapSendsTheRobbery) {
  Pb::Map_RoleCreate create;
  *create.add_roles() = MapScript::Role(kRoleId, 0, 0);
  auto carrier = MapScript::Role(7, 3, 0);
  carrier.set_name("<b>Kit</b>");
  *create.add_roles() = carrier;
  ASSERT_TRUE(map_->Send(ClientType::Map, PbID::ToUInt(PbID::Message::MapRoleCreate), create));
  ASSERT_TRUE(Pump([&] { return Registry().players.size() == 2; }));
  Registry().myCharacter->Level = 5;
  Registry().GetPlayer(7)->MapAirDropItemDic[501] = 1;
  WinPlayerEnter* win = nullptr;
  ASSERT_TRUE(Pump([&] { return (win = manager().GetWindow<WinPlayerEnter>()) != nullptr; }));
  StepFrames(3);
  engine::SceneObject* tran = win->gameObject()->Find("template");
  ASSERT_NE(tran, nullptr);
  // The name cannot bring markup.
  EXPECT_EQ(tran->Find("name/Text")->GetComponent<engine::Text>()->text(), engine::RichText::Escape("<b>Kit</b>"));
  EXPECT_FALSE(tran->Find("transport")->activeSelf());
  EXPECT_TRUE(tran->Find("airdrop")->activeSelf());
  // Photo mode or a battle's hidden buttons: the prompt hides.
  WinPlayerEnter::ishide = true;
  StepFrames(2);
  EXPECT_FALSE(win->shown());
  WinPlayerEnter::ishide = false;
  // The robbery as its check allows it: no limit set, so it goes out.
  win->ClickAirdrop();
  ASSERT_TRUE(Pump([&] {
    return !server_->ReceivedAs<Pb::Map_Rob_AirDrop>(ClientType::Map, PbID::Message::MapRobAirDrop).empty();
  }));
  EXPECT_EQ(server_->ReceivedAs<Pb::Map_Rob_AirDrop>(ClientType::Map, PbID::Message::MapRobAirDrop)[0].robeduserid(), 7);
}

}  // namespace
}  // namespace maptest
