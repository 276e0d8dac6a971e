// [pets][roster][WinPet] The pet window's shown-pet panel on the sample
// package, logged in on the fake game server: the home screen's opener, the
// kind's badges, texts and marks, the equipment and crystal summaries, the
// aptitude block, and the 3D preview loaded from the "pets" bundle, where
// the newest request's model is the one that stays.
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>

#include "HudStandIn.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/anim/Animator.h"
#include "engine/assets/AssetLoadLatency.h"
#include "engine/anim/RegisterAnimTypes.h"
#include "engine/render/RegisterRenderTypes.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "fixtures/gameserver/PetRosterScript.h"
#include "model/ItemBase.h"
#include "model/Pet.h"
#include "model/User.h"
#include "pets/roster/RosterWindowTest.h"
#include "pets/roster/WinPet.h"
#include "pets/roster/WinPetPropertyTip.h"
#include "pets/roster/WinPetEvoEffect.h"
#include "pets/roster/WinPetSubsetBag.h"
#include "pets/roster/WinPetUpgradeSuccessEffect.h"
#include "protocol/pet/pet.pb.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "support/UiDriver.h"
#include "tables/ConstantTables.h"
#include "tables/ItemTables.h"
#include "tables/LocalizationData.h"
#include "tables/PetTables.h"
#include "ui/models/UICharacterModel.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace {

using engine::SceneObject;

// The HUD sits above the pet screens: this double, under its class name,
// counts the no-pet tips it is asked for.
using HudDouble = rostertest::WinHomeStandIn;

class WinPetPanelTest : public rostertest::RosterWindowTest {
 protected:
  void SetUp() override {
    engine::RegisterRenderTypes();  // the sample pet model's renderer
    engine::RegisterAnimTypes();    // and the evolution scene's animators
    RosterWindowTest::SetUp();
    if (HasFatalFailure()) return;
    roster_ = std::make_unique<fixtures::PetRosterScript>(*server_, *script_, FixtureUser());
    for (int32_t id : {5, 7}) Model::User::Me->GetPet(id)->isBaby = true;
    // Kind 1 (pets 5 and 7): types 3 and none, team role 1; kind 2: types 4
    // and 9.
    Kind(1, 3, 0, 1);
    Kind(2, 4, 9, 0);
    auto& constants = Config::GameConstant::GameConstantConfigDic;
    saved_ = constants.empty() ? nullptr : constants.begin()->second;
    auto row = saved_ ? std::make_shared<Config::GameConstant>(*saved_) : std::make_shared<Config::GameConstant>();
    row->team_role.Assign(std::vector<Config::Text>{"-9300", "-9301"});
    std::vector<Config::Array<std::string>> colours;
    for (int i = 0; i < 12; ++i) colours.push_back(Config::Array<std::string>{"#111111", "#22ff22"});
    row->pet_score2color.Assign(std::move(colours));
    constants.Clear();
    constants.Set(1, row);
    LocalizationData::LangData["-9301"] = "tank";
  }
  void TearDown() override {
    engine::AssetLoadLatency::frames = nullptr;
    WinPetParent::GetZcrystalScore = nullptr;
    WinPetParent::QualityColor.clear();
    auto& constants = Config::GameConstant::GameConstantConfigDic;
    constants.Clear();
    if (saved_) constants.Set(saved_->constant_id, saved_);
    Config::PetData::PetDataConfigDic.Clear();
    roster_.reset();
    RosterWindowTest::TearDown();
  }
  static void Kind(int32_t id, int32_t depa1, int32_t depa2, int32_t role) {
    auto row = std::make_shared<Config::PetData>();
    row->pet_id = id;
    row->pet_depa_1 = depa1;
    row->pet_depa_2 = depa2;
    row->team_role = role;
    row->pet_ui_position = Config::Array<double>{0.5, -1.0};
    Config::PetData::PetDataConfigDic.Set(id, row);
  }
  WinPet* Open() {
    if (!WinPet::OpenWinPetPage()) return nullptr;
    StepUntil([] { return WinPet::Find() != nullptr; });
    Step();
    return WinPet::Find();
  }
  SceneObject* At(WinPet* hub, const std::string& path) { return hub->gameObject()->Find(path); }
  std::string TextAt(WinPet* hub, const std::string& path) {
    SceneObject* o = At(hub, path);
    auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
    return t ? t->text() : "<none>";
  }

  std::unique_ptr<fixtures::PetRosterScript> roster_;
  Config::Ptr<Config::GameConstant> saved_;
};

TEST_F(WinPetPanelTest, TheHomeButtonOpensTheHubOnlyWithAnIdentifiedPet) {
  rostertest::RegisterHudStandIns();
  auto* hud = dynamic_cast<HudDouble*>(OpenStandIn(WinPet::kHomeWindow));
  ASSERT_NE(hud, nullptr);
  const int& noPet = hud->noPetTips;
  for (const auto& [id, pet] : Model::User::Me->PetBagDic()) pet->isIndentify = false;
  EXPECT_EQ(Open(), nullptr);
  StepWithIo(3);
  EXPECT_EQ(WinPet::Find(), nullptr);
  EXPECT_EQ(noPet, 1);

  Model::User::Me->GetPet(6)->isIndentify = true;  // any identified pet will do
  const int fullBefore = manager().FullWindowCount();
  WinPet* hub = Open();
  ASSERT_NE(hub, nullptr);
  ASSERT_NE(hub->GetCurrShowPet(), nullptr);
  EXPECT_EQ(hub->GetCurrShowPet()->Id, 5);  // the first attack pet
  EXPECT_EQ(noPet, 1);
  // Full screen: the world camera stops behind it.
  EXPECT_EQ(manager().FullWindowCount(), fullBefore + 1);
}

TEST_F(WinPetPanelTest, ThePanelDrawsTheKindsBadgesTextsMarksAndSummaries) {
  Model::Pet* pet = Model::User::Me->GetPet(5);
  pet->IsBind = true;
  pet->IsChampion = true;
  pet->StageLv = 2;
  // Both worn crystals score 12.9: each adds 12.
  WinPetParent::GetZcrystalScore = [](const Model::ItemBase&) { return 12.9; };
  LocalizationData::LangData["-100615"] = "score ";
  // The worn equipment 900: quality 2, level 3.
  auto equipRow = Config::PropData::GetItem(1001);
  ASSERT_NE(equipRow, nullptr);
  equipRow->prop_quality = 2;
  LocalizationData::LangData["-9400"] = "Sword";
  equipRow->Setprop_name("-9400");
  WinPetParent::QualityColor = {"#aaaaaa", "#00ff00"};

  WinPet* hub = Open();
  ASSERT_NE(hub, nullptr);
  const std::string p = "bg/center/role/property/";
  EXPECT_TRUE(At(hub, p + "bg1/list/img0")->activeSelf());
  EXPECT_FALSE(At(hub, p + "bg1/list/img1")->activeSelf());  // no second type
  EXPECT_EQ(TextAt(hub, p + "bg2/Text"), "tank");
  EXPECT_EQ(TextAt(hub, p + "bg0/Text"), pet->GetPetNameAndAptitudeNameAndPetScore());
  EXPECT_EQ(TextAt(hub, p + "value"), Config::PetDepa::GetPetDepaName(3) + "/" + Config::PetDepa::GetPetDepaName(0));
  for (int j = 0; j < 5; ++j)
    EXPECT_EQ(At(hub, p + "list/item" + std::to_string(j) + "/star")->activeSelf(), j < 2) << j;
  EXPECT_TRUE(At(hub, "bg/center/bd_bg")->activeSelf());
  EXPECT_TRUE(At(hub, p + "bg0/gj")->activeSelf());
  EXPECT_TRUE(At(hub, p + "follow_bg")->activeSelf());
  // Crystal strip: slots 0 and 1 worn, the rest hidden, 12 + 12.
  for (int k = 0; k < 6; ++k)
    EXPECT_EQ(At(hub, "bg/center/btn_shuijing/icon" + std::to_string(k))->activeSelf(), k < 2) << k;
  EXPECT_EQ(TextAt(hub, "bg/center/btn_shuijing/ScoreText"), "score 24");
  EXPECT_EQ(TextAt(hub, "bg/center/btn_equip/Text"), "<color=#00ff00>" + equipRow->prop_name() + "</color>");
  EXPECT_FALSE(equipRow->prop_name().empty());
  EXPECT_EQ(TextAt(hub, "bg/center/btn_equip/Lv"), "LV.3");
  EXPECT_TRUE(At(hub, "bg/center/btn_equip/Image")->activeSelf());
  // The line-up cell's aptitude text takes the aptitude's outline colour.
  SceneObject* aptitude = hub->saveBattlePetInfo.battle_pets[0]->Find("bg/frame/zizhi");
  ASSERT_NE(aptitude, nullptr);
  ASSERT_NE(aptitude->GetComponent<engine::Outline>(), nullptr);
  EXPECT_EQ(aptitude->GetComponent<engine::Outline>()->effectColor(), Config::GameConstant::StringToColor("#22ff22"));

  // The champion mark tips beside itself.
  LocalizationData::LangData["-1005405"] = "champion";
  rostertest::ExpectNoClickKind({At(hub, p + "bg0/gj")});
  engine::testing::UiDriver ui(runtime(), kFrameSeconds);
  ui.Tap(At(hub, p + "bg0/gj"));
  auto tip = [&] { return dynamic_cast<WinPetPropertyTip*>(manager().GetWindow("WinPetPropertyTip")); };
  ASSERT_TRUE(StepUntil([&] { return tip() != nullptr; }));
  EXPECT_EQ(tip()->info, "champion");
  EXPECT_NEAR(tip()->vo.x, At(hub, p + "bg0/gj")->position().x + 1.3f, 1e-4f);
  tip()->Close();
  StepWithIo(5);

  // A preview of kind 2 for the same pet: its departments, no follow area,
  // the pet's own badges.
  hub->RefreshPetModel(pet, 2, false);
  EXPECT_FALSE(At(hub, p + "follow_bg")->activeSelf());
  EXPECT_FALSE(At(hub, p + "bg1/list/img1")->activeSelf());
  EXPECT_EQ(TextAt(hub, p + "value"), Config::PetDepa::GetPetDepaName(4) + "/" + Config::PetDepa::GetPetDepaName(9));
  // Not bound, no champion, no equipment: the marks and the box empty.
  pet->IsBind = false;
  pet->IsChampion = false;
  pet->EquipId = 0;
  hub->RefreshPetModel();
  hub->ShowDownBtnInfo();
  EXPECT_FALSE(At(hub, "bg/center/bd_bg")->activeSelf());
  EXPECT_FALSE(At(hub, p + "bg0/gj")->activeSelf());
  EXPECT_TRUE(At(hub, p + "follow_bg")->activeSelf());
  EXPECT_EQ(TextAt(hub, "bg/center/btn_equip/Text"), "");
  EXPECT_FALSE(At(hub, "bg/center/btn_equip/Image")->activeSelf());
}

TEST_F(WinPetPanelTest, AJumpToTheRankingOpensItOnTheAnswerAndTheWindowRedrawsOnTheSharedRefresh) {
  ASSERT_TRUE(WinPet::OpenWinPetPage(
      std::vector<std::any>{WinPet::PET_MENU::btn_property, 0, 0, 0, WinPet::JUMP_PAGE::WinPetRank}));
  ASSERT_TRUE(Pump([&] { return manager().GetWindow("WinPetRank") != nullptr; }));
  WinPet* hub = WinPet::Find();
  ASSERT_NE(hub, nullptr);
  // The main windows' shared refresh reaches the hub: the equipment taken
  // off shows an empty box.
  EXPECT_EQ(TextAt(hub, "bg/center/btn_equip/Lv"), "LV.3");
  Model::User::Me->GetPet(5)->EquipId = 0;
  MainWin::RefreshUIInfo();
  EXPECT_EQ(TextAt(hub, "bg/center/btn_equip/Lv"), "");
  // Gone with the window.
  hub->Close();
  StepWithIo(10);
  MainWin::RefreshUIInfo();
}

TEST_F(WinPetPanelTest, GrowthResultsOpenTheSuccessWindowOrTheEvolutionScene) {
  WinPet* hub = Open();
  ASSERT_NE(hub, nullptr);
  auto success = [&] {
    return dynamic_cast<WinPetUpgradeSuccessEffect*>(manager().GetWindow("WinPetUpgradeSuccessEffect"));
  };
  Pb::Pet_UpgradeStar_Response star;
  star.set_id(5);
  ASSERT_TRUE(SendUntilView(30011, star, NDCPet::kRevPetUpgradeStar));
  ASSERT_TRUE(StepUntil([&] { return success() != nullptr; }));
  StepWithIo(2);
  EXPECT_EQ(success()->upgrade_Effect_Type, WinPetUpgradeSuccessEffect::Upgrade_Effect_Type::UPGRADE_STAR);
  EXPECT_EQ(success()->petId, 5);

  // A stage for a pet the player does not own opens nothing new; the
  // failed awakening only tips.
  Pb::Pet_UpgradeStage_Response stage;
  stage.set_id(99);
  ASSERT_TRUE(SendUntilView(30012, stage, NDCPet::kRevPetUpgradeStage));
  Pb::Pet_Awake_Response awake;
  awake.set_id(5);
  awake.set_issuc(false);
  ASSERT_TRUE(SendUntilView(30014, awake, NDCPet::kRevPetAwake));
  StepWithIo(3);
  EXPECT_EQ(success()->upgrade_Effect_Type, WinPetUpgradeSuccessEffect::Upgrade_Effect_Type::UPGRADE_STAR);
  EXPECT_THAT(TipTexts(), testing::Contains("-300489"));
  EXPECT_THAT(TipTexts(), testing::Not(testing::Contains("-300488")));

  // Experience that raised the shown pet's level: the success window of
  // that kind, the earlier one closed first.
  Model::Pet* pet = Model::User::Me->GetPet(5);
  pet->SavePetBefore()->Lv = pet->Lv - 1;
  engine::Ref<SceneObject> first(success()->gameObject());
  ASSERT_TRUE(SendUntilView(30027, Pb::Pet_UseAddExpItem_Response{}, NDCPet::kRevPetUseAddExpItem));
  ASSERT_TRUE(StepUntil([&] {
    return success() && success()->upgrade_Effect_Type == WinPetUpgradeSuccessEffect::Upgrade_Effect_Type::UPGRADE;
  }));
  StepWithIo(10);
  EXPECT_FALSE(first);

  // Evolution: the scene plays with the pet and the window hides.
  Pb::Pet_Evo_Response evo;
  evo.set_id(5);
  evo.set_protoid(1);
  ASSERT_TRUE(SendUntilView(30013, evo, NDCPet::kRevPetEvo));
  ASSERT_TRUE(StepUntil([&] { return hub->winPetEvoEffect.get() != nullptr; }));
  auto* scene = dynamic_cast<WinPetEvoEffect*>(hub->winPetEvoEffect.get());
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->petId, 5);
  EXPECT_FALSE(At(hub, "bg")->activeSelf());
  engine::Ref<SceneObject> sceneObject(scene->gameObject());
  WinPet::PlayPetEvoEffectHideUi(true);
  EXPECT_TRUE(At(hub, "bg")->activeSelf());
  hub->Close();
  StepWithIo(10);
  EXPECT_FALSE(sceneObject);  // the scene goes with the window
}

TEST_F(WinPetPanelTest, ADropThatCompletesABondFlashesItsCellsAndNamesTheBond) {
  // Bond 7 needs kinds 1 and 2; kind 2 (pet 6) has it.
  Config::PetData::GetPetData(2)->pet_predestined = Config::Array<int32_t>{7};
  auto bond = std::make_shared<Config::PetPredestined>();
  bond->feel_id = 7;
  bond->feel_name = "-9500";
  bond->pet_id = Config::Array<Config::Array<int32_t>>{Config::Array<int32_t>{1}, Config::Array<int32_t>{2}};
  Config::PetPredestined::PetPredestinedConfigDic.Set(7, bond);
  LocalizationData::LangData["-9500"] = "Pair";
  LocalizationData::LangData["-1005466"] = "[{0}]";
  Model::User::Me->m_PetBattleContainerData->BattlePetsList = {5, 6, -1};
  WinPet* hub = Open();
  ASSERT_NE(hub, nullptr);
  auto cell = [&](int i) { return hub->saveBattlePetInfo.battle_pets[static_cast<size_t>(i)].get(); };
  auto name = [&](int i) { return cell(i)->Find("bg/frame/Fetter/Fetter_Name"); };
  auto flash = [&](int i) { return cell(i)->Find("bg/frame/FX_ui_bzk01"); };
  Model::User::Me->GetPet(5)->IsActiveLove = false;

  hub->SetPetFetter(Model::User::Me->GetPet(6));
  for (int i : {0, 1}) {
    EXPECT_TRUE(flash(i)->activeSelf()) << i;
    EXPECT_TRUE(name(i)->activeSelf()) << i;
    EXPECT_EQ(name(i)->GetComponent<engine::Text>()->text(), "[Pair]") << i;
  }
  EXPECT_TRUE(Model::User::Me->GetPet(5)->IsActiveLove);
  EXPECT_TRUE(Model::User::Me->GetPet(6)->IsActiveLove);
  // A second drop a second later restarts the names' fade; the flashes'
  // first fade still hides them 2 s after the first drop.
  StepWithIo(static_cast<int>(1.0 / kFrameSeconds));
  hub->SetPetFetter(Model::User::Me->GetPet(6));
  StepWithIo(static_cast<int>(1.5 / kFrameSeconds));
  for (int i : {0, 1}) {
    EXPECT_FALSE(flash(i)->activeSelf()) << i;
    EXPECT_TRUE(name(i)->activeSelf()) << i;
  }
  // The names fade out 2 s after the last drop.
  StepWithIo(static_cast<int>(3.0 / kFrameSeconds));
  for (int i : {0, 1}) {
    EXPECT_FALSE(flash(i)->activeSelf()) << i;
    EXPECT_FALSE(name(i)->activeSelf()) << i;
  }
  // A kind whose bond is not complete marks nothing.
  hub->SetPetFetter(Model::User::Me->GetPet(5));
  EXPECT_FALSE(name(0)->activeSelf());
  Config::PetPredestined::PetPredestinedConfigDic.Clear();

  // The bag button names what it does next.
  ASSERT_TRUE(StepUntil([&] { return hub->BagPage() != nullptr; }));
  hub->OpenPetBag(true, nullptr);
  EXPECT_EQ(TextAt(hub, "bg/down/bg/warehouse/Text"), "-1000221");
  hub->ClosePetBag();
  EXPECT_EQ(TextAt(hub, "bg/down/bg/warehouse/Text"), "-100410");
}

TEST_F(WinPetPanelTest, OnlyLineUpPetsKeepTheirRedPointListeners) {
  Model::User::Me->GetPet(7)->AddListener();  // in no line-up
  Model::User::Me->GetPet(6)->RemoveListener();  // the defence line-up's
  WinPet* hub = Open();
  ASSERT_NE(hub, nullptr);
  EXPECT_FALSE(Model::User::Me->GetPet(7)->listenerAdded);
  EXPECT_TRUE(Model::User::Me->GetPet(6)->listenerAdded);
  EXPECT_TRUE(Model::User::Me->GetPet(5)->listenerAdded);
}

TEST_F(WinPetPanelTest, ThePreviewModelPlaysItsIdleActionsWithAnInterruptBetween) {
  // The sample model "101" carries an animator with "actionType" and
  // "interrupt".
  Config::PropData::GetItem(1)->prop_model = "101";
  WinPet* hub = Open();
  ASSERT_NE(hub, nullptr);
  SceneObject* camera = hub->pet_platform_camera.get();
  auto animator = [&]() -> engine::Animator* {
    SceneObject* model = camera->FindChild("modelrole");
    return model && model->GetComponent<UICharacterModel>() ? model->GetComponent<engine::Animator>() : nullptr;
  };
  ASSERT_TRUE(Pump([&] { return animator() != nullptr; }));
  // An action is held for the state's length plus 2 s, then interrupted for
  // 2 s before the next one starts.
  double raised = -1, cleared = -1;
  for (double t = 0; t < 20 && cleared < 0; t += kFrameSeconds) {
    Step();
    const bool on = animator()->GetBool("interrupt");
    if (on && raised < 0) raised = t;
    if (!on && raised >= 0) cleared = t;
  }
  ASSERT_GE(raised, 0);
  ASSERT_GE(cleared, 0);
  EXPECT_NEAR(cleared - raised, 2.0, 0.2);
  EXPECT_EQ(animator()->GetInteger("actionType"), 0);  // a one-frame trigger
  hub->IsRunPlayRoleModel = false;
}

TEST_F(WinPetPanelTest, ClosingTheBagByHandWithAnEmptyLineUpPutsTheFirstIdentifiedPetIn) {
  Model::User::Me->m_PetBattleContainerData->BattlePetsList = {0, 0, -1};
  for (int64_t id : Model::User::Me->PetBagList()) Model::User::Me->GetPet(id)->isIndentify = id != 5 && id != 8;
  Model::User::Me->GetPet(5)->isIndentify = true;  // the home screen's opener wants one
  WinPet* hub = Open();
  ASSERT_NE(hub, nullptr);
  Model::User::Me->GetPet(5)->isIndentify = false;
  ASSERT_TRUE(StepUntil([&] { return hub->BagPage() && hub->BagPage()->gameObject()->activeSelf(); }));
  StepWithIo(2);
  // Opening the bag sorted the bag list (level, then power, highest first):
  // 7, 6, 5, 8. Its first identified pet is 7, not 6 of the login order.
  EXPECT_EQ(Model::User::Me->PetBagList(), (std::vector<int64_t>{7, 6, 5, 8}));
  const int64_t first = 7;
  engine::testing::UiDriver ui(runtime(), kFrameSeconds);
  ASSERT_TRUE(ui.Tap(hub->BagPage()->gameObject()->Find("bg/bg/close")));
  StepWithIo(3);
  EXPECT_FALSE(hub->BagPage()->gameObject()->activeSelf());
  EXPECT_EQ(hub->saveBattlePetInfo.attbattlePets[0], first);
  ASSERT_NE(hub->GetCurrShowPet(), nullptr);
  EXPECT_EQ(hub->GetCurrShowPet()->Id, first);
}

TEST_F(WinPetPanelTest, TheAptitudeBlockShowsQuestionMarksUntilIdentified) {
  WinPet* hub = Open();
  ASSERT_NE(hub, nullptr);
  SceneObject* block = SceneObject::Create("block");
  std::array<SceneObject*, 7> labels{};
  for (size_t i = 0; i < labels.size(); ++i) {
    SceneObject* row = SceneObject::Create("row" + std::to_string(i));
    row->SetParent(block, false);
    labels[i] = SceneObject::Create("label");
    labels[i]->SetParent(row, false);
    labels[i]->AddComponent<engine::Text>();
    SceneObject::Create("Text0")->SetParent(row, false);
    row->FindChild("Text0")->AddComponent<engine::Text>()->SetText("old");
  }
  auto text = [&](size_t i) { return labels[i]->GetComponent<engine::Text>()->text(); };
  auto quality = [&](size_t i) { return labels[i]->parent()->FindChild("Text0")->GetComponent<engine::Text>()->text(); };

  Model::Pet* unknown = Model::User::Me->GetPet(8);  // not identified
  WinPetParent::RefreshPropertyAptitudeData(unknown, labels);
  for (size_t i = 0; i < labels.size(); ++i) EXPECT_EQ(text(i), "<color=#ff0a0c>\?\?\?</color>") << i;
  EXPECT_EQ(quality(2), "");
  EXPECT_EQ(quality(3), "");
  EXPECT_EQ(quality(0), "old");  // only labels 2 and 3 own a quality text

  const Model::Pet* pet = Model::User::Me->GetPet(5);
  WinPetParent::RefreshPropertyAptitudeData(pet, labels);
  EXPECT_EQ(text(0), pet->GetPetAptitudeName());
  EXPECT_EQ(text(1), pet->GetIndiviRatioStr());
  EXPECT_EQ(text(2), pet->GetPetCharacterNameByColor());
  EXPECT_EQ(quality(2), pet->GetPetCharacterPropertyQualityNameByColor());
  EXPECT_EQ(text(3), pet->GetPetCharacteristicNameByColor());
  EXPECT_EQ(quality(3), pet->GetCharacteristicQualityNameByColor());
  EXPECT_EQ(text(4), pet->GetMcSkillBornPosCountStr());
  EXPECT_EQ(text(5), pet->IsOriStr());
  EXPECT_EQ(text(6), pet->GetLightStr());

  WinPetParent::RefreshPropertyAptitudeData(nullptr, labels);
  for (size_t i = 0; i < labels.size(); ++i) EXPECT_EQ(text(i), "") << i;

  // The attached rates, per ten thousand as percentages: bonded with the
  // line-up state, else the pet's own.
  Model::Pet* rated = Model::User::Me->GetPet(5);
  rated->BattleAttrs.FinalHitRate = 1234;
  rated->BattleAttrs.FinalHurtDown = 5;
  std::array<SceneObject*, 6> rates{};
  std::copy_n(labels.begin(), 6, rates.begin());
  WinPetParent::RefreshPropertyAttachData(rated, rates, nullptr);
  EXPECT_EQ(text(0), "12.34%");
  EXPECT_EQ(text(5), "0.05%");
  hub->saveBattlePetInfo.PetLovePropertyList[6] = {100.0f, 5000.0f};  // hit rate: +100, +50%
  WinPetParent::RefreshPropertyAttachData(rated, rates, &hub->saveBattlePetInfo);
  EXPECT_EQ(text(0), "19.51%");
  EXPECT_EQ(text(5), "0.05%");
  engine::Destroy(block);
}

TEST_F(WinPetPanelTest, TextsWithoutAColourInTheTablesCarryNoEmptyColourTag) {
  // No grade colours, no light, super-skill or slot rows: the texts keep
  // their words and leave the colour out.
  Config::GameConstant::GameConstantConfigDic.begin()->second->pet_score2color.Assign(
      std::vector<Config::Array<std::string>>{});
  LocalizationData::LangData["-1005961"] = "<color={0}>{1}</color>（{2}） 评分 {3}";
  Model::Pet* pet = Model::User::Me->GetPet(5);
  WinPet* hub = Open();
  ASSERT_NE(hub, nullptr);
  const std::string line = TextAt(hub, "bg/center/role/property/bg0/Text");
  EXPECT_EQ(line.find("<color="), std::string::npos) << line;
  EXPECT_NE(line.find("评分 " + std::to_string(pet->GetPetScore())), std::string::npos) << line;
  for (const std::string& text : {pet->GetPetNameAndAptitudeName(), pet->GetPetNameByColor(false),
                                  pet->GetLightStr(), pet->IsOriStr(), pet->GetMcSkillBornPosCountStr(),
                                  pet->GetIndiviRatioStr()})
    EXPECT_EQ(text.find("<color=>"), std::string::npos) << text;
  EXPECT_EQ(pet->GetMcSkillBornPosCountStr(), "+" + std::to_string(pet->mcSkillBornPosCount));
}

TEST_F(WinPetPanelTest, TheModelLoadsUnderItsCameraAndTheNewestRequestWins) {
  // Kind 1's item row names the sample model "1001" of the "pets" bundle.
  Config::PropData::GetItem(1)->prop_model = "1001";
  Model::User::Me->GetPet(5)->isHeterochrome = true;
  WinPet* hub = Open();
  ASSERT_NE(hub, nullptr);
  SceneObject* camera = hub->pet_platform_camera.get();
  ASSERT_NE(camera, nullptr);
  auto loaded = [&] {
    SceneObject* model = camera->FindChild("modelrole");
    return model && model->GetComponent<UICharacterModel>() ? model : nullptr;
  };
  ASSERT_TRUE(Pump([&] { return loaded() != nullptr; }));
  EXPECT_TRUE(At(hub, "bg/center/role/roleimg")->activeSelf());
  EXPECT_EQ(camera->childCount(), 1);  // the template's placeholder is gone
  EXPECT_EQ(camera->parent(), nullptr);  // the camera sits at the scene root
  auto* renderer = loaded()->GetComponent<engine::SkinnedMeshRenderer>();
  ASSERT_NE(renderer, nullptr);
  ASSERT_NE(renderer->sharedMaterial(), nullptr);
  EXPECT_THAT(renderer->sharedMaterial()->name(), testing::StartsWith("1001_b"));  // the heterochrome pet's material
  // The turn reaches the loaded model.
  const float yaw = loaded()->localEulerAngles().y;
  hub->ModelPetRotate(30);
  EXPECT_NEAR(std::fmod(loaded()->localEulerAngles().y - yaw + 360.0f, 360.0f), 330.0f, 0.01f);

  // Two requests whose loads finish in reverse order (the older model's
  // load is held back): the newer model stays.
  engine::AssetLoadLatency::frames = [](const std::string&, const std::string& asset) {
    return asset == "101" ? 20 : 0;
  };
  auto request = [&](const char* asset, const char* name) {
    return hub->winPetParent->CreatePetRoleModel(1, "pets", asset, false, camera, {}, {}, {1, 1, 1}, name, 5);
  };
  const uint64_t older = request("101", "older");
  const uint64_t newer = request("1001", "newer");
  EXPECT_LT(older, newer);
  EXPECT_EQ(hub->winPetParent->PreviewGeneration(camera), newer);
  ASSERT_TRUE(Pump([&] { return camera->FindChild("newer") != nullptr; }));
  engine::Ref<SceneObject> newModel(camera->FindChild("newer"));
  StepWithIo(30);  // the older model arrives, late
  EXPECT_TRUE(newModel);
  EXPECT_EQ(camera->FindChild("older"), nullptr);
  EXPECT_EQ(camera->childCount(), 1);
  EXPECT_EQ(camera->GetChild(0), newModel.get());
  engine::AssetLoadLatency::frames = nullptr;

  // The camera goes with the window.
  engine::Ref<SceneObject> cameraRef(camera);
  hub->Close();
  StepWithIo(10);
  EXPECT_FALSE(cameraRef);
}

}  // namespace
