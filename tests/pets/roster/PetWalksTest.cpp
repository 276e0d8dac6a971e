// [pets][roster][WinPet][WinPetSubsetBag] The pet window's walks to NPCs on
// the world map: domestication and rebirth from the bag's menu and the
// wild-pet tip close the pet window and walk the player to the nearest NPC
// of the service, where the appraisal window opens on the service's page.
#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/CharacterManager.h"
#include "actors/Npc.h"
#include "actors/NpcKey.h"
#include "protocol/pet/NDCPet.h"
#include "protocol/rank/NDCRank.h"
#include "fixtures/gameserver/NpcScript.h"
#include "fixtures/gameserver/PlayerRecords.h"
#include "model/Pet.h"
#include "model/User.h"
#include "pets/roster/WinPet.h"
#include "pets/roster/WinPetAppraisal.h"
#include "pets/roster/WinPetSubsetBag.h"
#include "tables/ItemTables.h"
#include "tables/NpcTables.h"
#include "ui/redpoint/RedPointManager.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "world/OwnPlayerFixture.h"

namespace petwalks {
namespace {

using engine::SceneObject;
using engine::Vector3;
using Bag = WinPetSubsetBag;

constexpr int32_t kTaming = 24, kRebirth = 31;
const Vector3 kTamer{12, 0, 4}, kReviver{-10, 0, -6};

class PetWalksTest : public maptest::OwnPlayerFixture {
 protected:
  void RegisterTypes() override {
    OwnPlayerFixture::RegisterTypes();
    // As the client registers them: the pet windows (which install the
    // appraisal window's opening at the end of a walk) before their
    // controller, and the actors' NPC finder for the tables.
    WinPet::Register();
    NDCPet::Register();
    NDCRank::Register();
    RPP::RedPointManager::Register();
    CharacterManager::InstallHooks();
  }
  void SetUp() override {
    OwnPlayerFixture::SetUp();
    if (HasFatalFailure()) return;
    npcs_ = std::make_unique<fixtures::NpcScript>(*map_);
    // Pets of kind 1, identified: 9 an adult leading the attack line-up (the
    // pet window shows it), 10 a baby and 11 an adult in the bag.
    auto& me = *Model::User::Me;
    for (auto [id, baby] : {std::pair{9, false}, {10, true}, {11, false}}) {
      Pb::Pet record = fixtures::PetRecord(id, 1, 10, 90);
      record.set_isindentify(true);
      record.set_isbaby(baby);
      me.AddPet(std::make_shared<Model::Pet>(record, false, false, false), false);
    }
    me.m_PetBattleContainerData->BattlePetsList = {9, 0, -1};
    // The item row that names kind 1's picture.
    auto item = std::make_shared<Config::PropData>();
    item->prop_id = 1;
    item->prop_quality = 3;
    item->prop_icon = "pet1";
    Config::PropData::PropConfigDic.Set(1, item);
    ASSERT_NO_FATAL_FAILURE(PushNpc(801, kTaming, kTamer));
    ASSERT_NO_FATAL_FAILURE(PushNpc(802, kRebirth, kReviver));
  }
  void TearDown() override {
    npcs_.reset();
    // The windows still open step through the fixture's tear-down.
    OwnPlayerFixture::TearDown();
    Config::NPCData::NPCDataConfigDic.Clear();
    Config::PropData::PropConfigDic.Clear();
  }
  // A server NPC of a row offering `shop`, pushed by the map server.
  void PushNpc(int32_t rowId, int32_t shop, Vector3 at) {
    auto row = std::make_shared<Config::NPCData>(rowId);
    row->npc_type = 4;  // a server kind: never switched off by distance
    row->shop_type = Config::Array<int32_t>(std::vector<int32_t>{shop});
    row->npc_scale = {1, 1, 1};
    row->height = 2;
    row->radius = 0.5f;
    Config::NPCData::NPCDataConfigDic.Set(rowId, row);
    ASSERT_TRUE(npcs_->Create({fixtures::NpcScript::Npc(rowId, row->tesk_id, at.x, at.z)}));
    NPC* npc = nullptr;
    ASSERT_TRUE(Pump([&] { return (npc = CharacterManager::Singleton().GetNpcById(MapNpcKey(rowId))) != nullptr; }));
    npc->SetPositionNow(at);
  }
  WinPet* OpenPetWindow(std::any param) {
    auto info = manager().CreateWindow<WinPet>(BundlePath::pet_ui, MainWinFile::pet);
    info->SetParam(std::move(param));
    info->Open();
    if (!StepUntil([&] { return info->Win() != nullptr; })) return nullptr;
    StepWithIo(10);
    return static_cast<WinPet*>(info->Win());
  }
  // Taps pet `id`'s cell in the bag page, then menu button `button`.
  void TapMenu(int64_t id, int button) {
    WinPet* hub = OpenPetWindow(
        std::vector<std::any>{WinPet::PET_MENU::btn_property, 0, 0, 0, WinPet::JUMP_PAGE::WinPetSubsetBag});
    ASSERT_NE(hub, nullptr);
    ASSERT_TRUE(StepUntil([&] { return hub->BagPage() != nullptr; }));
    StepWithIo(10);
    Bag* bag = hub->BagPage();
    SceneObject* cell = nullptr;
    for (int k = 0; k < Bag::pet_bag_item_max && !cell; ++k)
      if (bag->Cell(k) && bag->Cell(k)->name() == std::to_string(id)) cell = bag->Cell(k);
    ASSERT_NE(cell, nullptr);
    ASSERT_TRUE(ui().Tap(cell));
    ASSERT_TRUE(ui().Tap(bag->pet_property_menu_btns[static_cast<size_t>(button)].get()));
  }
  void TapWildPetTip() {
    WinPet* hub = OpenPetWindow(std::vector<std::any>{WinPet::PET_MENU::btn_property, 0, 0, 0});
    ASSERT_NE(hub, nullptr);
    ASSERT_NE(hub->GetCurrShowPet(), nullptr);
    ASSERT_EQ(hub->GetCurrShowPet()->Id, 9);
    ASSERT_TRUE(ui().Tap(hub->gameObject()->Find("bg/center/ys_tip")));
  }

  // The pet window closes, the player walks to `npc` and, there, the
  // appraisal window opens on `page`.
  void ExpectWalk(Vector3 npc, WinPetAppraisal::Menu_Type page) {
    EXPECT_TRUE(StepUntil([] { return WinPet::Find() == nullptr; }));
    EXPECT_TRUE(control_->isMoving());
    WinPetAppraisal* appraisal = nullptr;
    ASSERT_TRUE(StepUntil([&] { return (appraisal = manager().GetWindow<WinPetAppraisal>()) != nullptr; }, 2000))
        << "the player stands at " << me_->position().x << ", " << me_->position().z;
    EXPECT_LT(Vector3::Distance(me_->position(), npc), 3.0f);
    EXPECT_EQ(appraisal->curr_menu_type, page);
  }

  std::unique_ptr<fixtures::NpcScript> npcs_;
};

TEST_F(PetWalksTest, DomesticationFromTheBagMenuWalksToTheTamer) {
  ASSERT_NO_FATAL_FAILURE(TapMenu(11, 5));
  ExpectWalk(kTamer, WinPetAppraisal::Menu_Type::Train);
}

TEST_F(PetWalksTest, RebirthFromTheBagMenuWalksToTheReviver) {
  ASSERT_NO_FATAL_FAILURE(TapMenu(10, 6));
  ExpectWalk(kReviver, WinPetAppraisal::Menu_Type::PetReborn);
}

TEST_F(PetWalksTest, TheWildPetTipWalksToTheTamer) {
  ASSERT_NO_FATAL_FAILURE(TapWildPetTip());
  ExpectWalk(kTamer, WinPetAppraisal::Menu_Type::Train);
}

}  // namespace
}  // namespace petwalks
