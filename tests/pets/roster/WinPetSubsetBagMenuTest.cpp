// [pets][roster][WinPetSubsetBag] The bag page's per-pet menu and its bag
// actions in the pet window on the fake game server: which buttons a pet
// gets (with the panel fitted by a layout pass), share, the NPC actions off
// the open map, and release with its level gate, its refusal when nothing
// can go and its line-up save first.
#include <gmock/gmock.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "fixtures/gameserver/PetRosterScript.h"
#include "fixtures/gameserver/PlayerRecords.h"
#include "model/Pet.h"
#include "model/User.h"
#include "pets/roster/RosterWindowTest.h"
#include "pets/roster/WinPet.h"
#include "pets/roster/WinPetBagChoose.h"
#include "pets/roster/WinPetSubsetBag.h"
#include "protocol/social/chat_records.pb.h"
#include "support/sample/TemplateBundles.h"
#include "tables/MapTables.h"
#include "tables/LocalizationData.h"
#include "tables/PetTables.h"
#include "tables/RewardTables.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "world/MapScene.h"
#include "world/MapSceneManager.h"
#include "world/RegisterWorldServices.h"

namespace rostertest {

using engine::SceneObject;
using Bag = WinPetSubsetBag;

// The chat page is its own work: this window, registered under its class
// name on a template of its bundle, keeps what each open asked for and
// closes at once.
class ChatPageRecorder : public MainWin {
 public:
  static inline std::vector<std::vector<std::any>> opened;
  void OnInit(std::any param) override {
    MainWin::OnInit(param);
    if (const auto* slots = std::any_cast<std::vector<std::any>>(&param)) opened.push_back(*slots);
    Close();
  }
};

class BagMenuTest : public RosterWindowTest {
 protected:
  void SetUp() override {
    // The open map the NPC actions read is the world's registered static:
    // the base's reset puts it back.
    RegisterWorldServices();
    RosterWindowTest::SetUp();
    if (HasFatalFailure()) return;
    roster_ = std::make_unique<fixtures::PetRosterScript>(*server_, *script_, FixtureUser());
    auto& me = *Model::User::Me;
    me.GetPet(7)->isBaby = true;
    // Pet 9: an identified adult of kind 2.
    Pb::Pet nine = fixtures::PetRecord(9, 2, 4, 90);
    nine.set_isindentify(true);
    me.AddPet(std::make_shared<Model::Pet>(nine, false, false, false), false);
    auto bags = std::make_shared<Config::BagsConstant>();
    bags->bag_type = 1;
    bags->max_grids_num = 48;
    bags->ini_grids_num = 48;
    Config::BagsConstant::BagsConstantConfigDic.Set(1, bags);
    ChatPageRecorder::opened.clear();
    engine::ComponentRegistry::Register<ChatPageRecorder>("WinChatPage");
    std::string error;
    ASSERT_TRUE(engine::testing::AddTemplateBundle(persistentFolder().parent_path(), "chat_ui",
                                                   std::vector<std::string>{"chat_page"}, &error))
        << error;
  }
  void TearDown() override {
    if (map_) engine::Destroy(map_.get());
    Config::BagsConstant::BagsConstantConfigDic.Clear();
    roster_.reset();
    RosterWindowTest::TearDown();
  }
  Bag* OpenBag() {
    auto info = manager().CreateWindow<WinPet>(BundlePath::pet_ui, MainWinFile::pet);
    info->SetParam(std::vector<std::any>{WinPet::PET_MENU::btn_property, 0, 0, 0, WinPet::JUMP_PAGE::WinPetSubsetBag});
    info->Open();
    if (!StepUntil([&] { return info->Win() && static_cast<WinPet*>(info->Win())->BagPage(); })) return nullptr;
    hub_ = static_cast<WinPet*>(info->Win());
    StepWithIo(10);
    return hub_->BagPage();
  }
  SceneObject* CellOf(Bag* bag, int64_t id) {
    for (int k = 0; k < Bag::pet_bag_item_max; ++k)
      if (bag->Cell(k) && bag->Cell(k)->name() == std::to_string(id)) return bag->Cell(k);
    return nullptr;
  }
  // The shown buttons of the menu, by index; empty when the menu is hidden.
  static std::vector<int> Shown(Bag* bag) {
    std::vector<int> out;
    if (!bag->pet_property_menu->activeSelf()) return out;
    for (int b = 0; b < Bag::kMenuButtons; ++b)
      if (bag->pet_property_menu_btns[static_cast<size_t>(b)]->activeSelf()) out.push_back(b);
    return out;
  }
  int Sent(uint32_t id) {
    int n = 0;
    for (const auto& p : server_->Received(ClientType::Game)) n += p.id == id ? 1 : 0;
    return n;
  }

  // The current map scene, of that map type.
  void EnterMapOfType(int32_t type) {
    if (!map_) map_ = engine::Ref<SceneObject>(SceneObject::Create("map"));
    MapScene* scene = map_->GetComponent<MapScene>();
    if (!scene) scene = map_->AddComponent<MapScene>();
    scene->mapConfig = std::make_shared<Config::MapData>();
    scene->mapConfig->map_type = type;
    MapSceneManager::Sington().nowMapScene = engine::Ref<MapScene>(scene);
  }

  std::unique_ptr<fixtures::PetRosterScript> roster_;
  WinPet* hub_ = nullptr;
  engine::Ref<SceneObject> map_;
  const std::vector<std::vector<std::any>>& chat_ = ChatPageRecorder::opened;
};

TEST_F(BagMenuTest, TheMenuShowsTheButtonsOfThePetByTable) {
  Bag* bag = OpenBag();
  ASSERT_NE(bag, nullptr);
  struct Case {
    int64_t pet;
    std::vector<int> buttons;
  } cases[] = {
      {8, {2, 4}},           // unidentified: appraise, share
      {7, {0, 1, 3, 4, 6}},  // identified baby: compare, train, inherit, share, rebirth
      {9, {0, 1, 3, 4, 5}},  // identified adult: ... domesticate
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pet);
    SceneObject* cell = CellOf(bag, c.pet);
    ASSERT_NE(cell, nullptr);
    ASSERT_TRUE(ui().Tap(cell));
    EXPECT_EQ(Shown(bag), c.buttons);
    // The panel fits the shown buttons: 60 each, 5 between, 20 more.
    const float n = static_cast<float>(c.buttons.size());
    EXPECT_FLOAT_EQ(bag->pet_property_menu_bg->GetComponent<engine::RectTransform>()->sizeDelta().y,
                    60 * n + 5 * (n - 1) + 20);
    ASSERT_TRUE(ui().Tap(bag->pet_property_menu.get()));  // the backdrop hides it
    EXPECT_FALSE(bag->pet_property_menu->activeSelf());
  }
  // A pet of the edited line-up opens no menu from the bag.
  hub_->saveBattlePetInfo.attbattlePets = {5, 7, -1};
  bag->SavePetBagData.SetSavePet(Model::User::Me->GetPet(7));
  bag->OpenPetPropertyMenu(true, false);
  EXPECT_TRUE(Shown(bag).empty());
  // Line-up mode: compare and share only.
  bag->OpenPetPropertyMenu(true, true);
  EXPECT_EQ(Shown(bag), (std::vector<int>{0, 4}));
}

TEST_F(BagMenuTest, ShareAttachesThePetAndNpcActionsNeedTheOpenMap) {
  Bag* bag = OpenBag();
  ASSERT_NE(bag, nullptr);
  Model::User::Me->GetPet(8)->indiviRatio = 150;
  ASSERT_TRUE(ui().Tap(CellOf(bag, 8)));
  ASSERT_TRUE(ui().Tap(bag->pet_property_menu_btns[4].get()));
  ASSERT_TRUE(StepUntil([&] { return !chat_.empty(); }));
  ASSERT_EQ(chat_.size(), 1u);
  EXPECT_EQ(std::any_cast<int32_t>(chat_[0][0]), 4);
  EXPECT_EQ(std::any_cast<int32_t>(chat_[0][1]), 2);
  const auto attach = std::any_cast<Pb::ChatAttachPet>(chat_[0][2]);
  EXPECT_EQ(attach.id(), 8);
  EXPECT_EQ(attach.protoid(), 1);
  EXPECT_EQ(attach.quality(), 0);  // unidentified
  EXPECT_FALSE(bag->pet_property_menu->activeSelf());

  // Domesticate off a map of type 1: the tip, the menu stays.
  EnterMapOfType(2);
  ASSERT_TRUE(ui().Tap(CellOf(bag, 9)));
  ASSERT_TRUE(ui().Tap(bag->pet_property_menu_btns[5].get()));
  EXPECT_THAT(TipTexts(), testing::Contains("-1005227"));
  EXPECT_TRUE(bag->pet_property_menu->activeSelf());
  // On the open map the pet window closes for the walk (the walk itself is
  // the map's: test_pets_walks).
  EnterMapOfType(1);
  ASSERT_TRUE(ui().Tap(bag->pet_property_menu_btns[5].get()));
  EXPECT_TRUE(StepUntil([] { return WinPet::Find() == nullptr; }));
}

TEST_F(BagMenuTest, ReleaseNeedsLevelNineAndAFreePet) {
  Bag* bag = OpenBag();
  ASSERT_NE(bag, nullptr);
  auto& me = *Model::User::Me;
  LocalizationData::LangData["-300682"] = "Lv{0}";
  me.SetLv(8);
  bag->OpenRelease();
  EXPECT_THAT(TipTexts(), testing::Contains("Lv9"));
  EXPECT_EQ(manager().GetWindow<WinPetBagChoose>(), nullptr);

  // Only busy pets: 5 and 6 in the line-ups, 7 following, 9 in the line-up.
  me.SetLv(20);
  me.PetFollowId = 7;
  me.m_PetBattleContainerData->BattlePetsList = {5, 9, -1};
  hub_->saveBattlePetInfo.attbattlePets = {5, 9, -1};
  bag->OpenRelease();
  StepWithIo(5);
  EXPECT_THAT(TipTexts(), testing::Contains("-300290"));
  EXPECT_EQ(manager().GetWindow<WinPetBagChoose>(), nullptr);
}

TEST_F(BagMenuTest, ReleaseSavesAnEditedLineUpFirst) {
  Bag* bag = OpenBag();
  ASSERT_NE(bag, nullptr);
  roster_->SetHold(true);
  hub_->saveBattlePetInfo.attbattlePets = {5, 7, -1};
  ASSERT_TRUE(ui().Tap(bag->gameObject()->Find("bg/bg/btn_fs")));
  ASSERT_TRUE(Pump([&] { return Sent(30018) == 1; }));
  StepWithIo(5);
  EXPECT_EQ(manager().GetWindow<WinPetBagChoose>(), nullptr);
  roster_->SetHold(false);
  roster_->Release();
  auto* chooser = manager().GetWindow<WinPetBagChoose>();
  // The held answer comes over loopback: wait on the server, not on frames.
  ASSERT_TRUE(Pump([&] {
    chooser = manager().GetWindow<WinPetBagChoose>();
    return chooser && chooser->IsInitialize;
  }));
  EXPECT_EQ(chooser->currPetBagChooseType, WinPetBagChoose::PetBagChooseType::RELEASE_PETS);
  // 7 joined the saved line-up: it is offered but sorted after the free 9.
  EXPECT_EQ(chooser->pets.front(), 9);
}

}  // namespace rostertest
