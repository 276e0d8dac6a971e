// [pets][roster][WinPetMainProperty][WinPetPropertyDetailSelfvalueAll] The
// property page of the pet window and its individual-value sub-page on the
// fake game server: the experience bar, the level-up questions, sub-pages
// loaded once, the jump parameter, the bars and their glow, locks, the
// re-roll warning and the 30001 request.
#include <gmock/gmock.h>

#include <cmath>
#include <functional>

#include "protocol/common/NDCBag.h"
#include "net/GlobalEvent.h"
#include "protocol/common/item.pb.h"
#include "boot/loader/BundleLoader.h"
#include "engine/assets/Material.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "fixtures/gameserver/PetBagActionScript.h"
#include "home/WinGetWay.h"
#include "ui/pointer/UIPointerEventTrigger.h"
#include "model/ItemBase.h"
#include "model/Pet.h"
#include "net/Messenger.h"
#include "model/User.h"
#include "pets/roster/RosterWindowTest.h"
#include "pets/roster/WinPet.h"
#include "pets/roster/WinPetMainProperty.h"
#include "pets/roster/WinPetPropertyDetail.h"
#include "pets/roster/WinPetPropertyDetailCharacterSuccinct.h"
#include "pets/roster/WinPetPropertyDetailCharacteristic.h"
#include "pets/roster/WinPetPropertyDetailCharacteristicSuccinct.h"
#include "pets/roster/WinPetPropertyDetailSelfvalueAll.h"
#include "protocol/ids/CommonIds.h"
#include "protocol/ids/PetIds.h"
#include "tables/ShopTables.h"
#include "ui/controls/RegisterControlTypes.h"
#include "tables/ConstantTables.h"
#include "tables/PetIndiviTables.h"
#include "tables/LocalizationData.h"
#include "tables/PetTables.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/MessageBox.h"

namespace rostertest {

using engine::SceneObject;
using Values = WinPetPropertyDetailSelfvalueAll;
using Menu = WinPet::PET_MENU;

// A bag change notice that adds one stack, or with `update` changes it.
Pb::BagItemChange_Notify StackNotice(int64_t instance, int32_t config, int32_t num, bool update = false) {
  Pb::BagItemChange_Notify notice;
  auto* stack = update ? notice.add_updatelist() : notice.add_insertlist();
  stack->set_instanceid(instance);
  stack->set_configid(config);
  stack->set_num(num);
  return notice;
}

class PropertyPageTest : public RosterWindowTest {
 protected:
  // A click on a cost row (its own trigger: the line-up bar may lie over it
  // on this screen) opens the get-way window for `item`.
  void ExpectClickOpensGetWayFor(SceneObject* row, int32_t item) {
    auto* trigger = row->GetComponent<UIPointerEventTrigger>();
    ASSERT_NE(trigger, nullptr);
    engine::PointerEventData click;
    trigger->OnPointerClick(click);
    ASSERT_TRUE(StepUntil([&] { return manager().GetWindow("WinGetWay") != nullptr; }));
    auto* getWay = dynamic_cast<WinGetWay*>(manager().GetWindow("WinGetWay"));
    ASSERT_NE(getWay, nullptr);
    EXPECT_EQ(getWay->_rewards, (std::vector<int32_t>{item}));
  }
  void SetUp() override {
    NDCBag::Register();
    RosterWindowTest::SetUp();
    if (HasFatalFailure()) return;
    actions_ = std::make_unique<fixtures::PetBagActionScript>(*server_, FixtureUser());
    Model::User::InstallTableHooks();
    Item(1, "gold");
    Item(800, "stone");
    Item(801, "stone2");
    auto kind = std::make_shared<Config::PetData>();
    kind->pet_id = 1;
    kind->indivi_id = 3;
    kind->core_attrs = Config::Array<int32_t>(std::vector<int32_t>{1});
    Config::PetData::PetDataConfigDic.Set(1, kind);
    auto maxima = std::make_shared<Config::PetIndivi>();
    maxima->indivi_id = 3;
    maxima->indivi_hp = 100;
    maxima->indivi_att_1 = 100;
    maxima->indivi_def_1 = 100;
    maxima->indivi_att_2 = 100;
    maxima->indivi_def_2 = 100;
    maxima->indivi_att_speed = 0;  // a maximum of 0: an empty bar
    Config::PetIndivi::PetIndiviConfigDic.Set(3, maxima);
    for (int32_t type : {1, 2}) {
      auto mode = std::make_shared<Config::PetIndiviRefresh>();
      mode->indivi_type = type;
      mode->cost = Config::Array<Config::Array<int32_t>>{Config::Array<int32_t>{1, 1, 0}};
      if (type == 2) mode->cost = Config::Array<Config::Array<int32_t>>{Config::Array<int32_t>{2, 801, 0}};
      mode->indivi_num = Config::Array<int32_t>(std::vector<int32_t>{10, 20, 30, 40, 50, 60});
      Config::PetIndiviRefresh::PetIndiviRefreshConfigList.push_back(mode);
    }
    Constants().indivi_coefficient = Config::Array<double>(std::vector<double>{2, 1, 1, 1, 1, 0.5});
    Model::User::Me->Gold = 1000;
    Model::Pet& five = *Model::User::Me->GetPet(5);
    five.isBaby = true;
    five.indiviRatio = 100;
    five.IndiviHp = 88;   // exactly 0.88: glows
    five.IndiviAtt = 87;  // just below
    five.IndiviAttSpeed = 3;
    five.Lv = 10;
  }
  void TearDown() override {
    Config::PetData::PetDataConfigDic.Clear();
    Config::PetIndivi::PetIndiviConfigDic.Clear();
    Config::PetIndiviRefresh::PetIndiviRefreshConfigList.clear();
    Config::PetLvl::PetLvlConfigDic.Clear();
    actions_.reset();
    RosterWindowTest::TearDown();
  }
  WinPet* OpenHub(int32_t subPage, std::any jump = {}) {
    auto info = manager().CreateWindow<WinPet>(BundlePath::pet_ui, MainWinFile::pet);
    std::vector<std::any> param{Menu::btn_property, subPage, 0, 0, WinPet::JUMP_PAGE::NONE};
    if (jump.has_value()) {
      param.emplace_back(std::any{});
      param.push_back(jump);
    }
    info->SetParam(param);
    info->Open();
    if (!StepUntil([&] { return info->Win() && static_cast<WinPet*>(info->Win())->GetWinPlug<WinPetMainProperty>(); }))
      return nullptr;
    StepWithIo(5);
    return static_cast<WinPet*>(info->Win());
  }
  Values* ValuesPage(WinPet* hub) {
    StepUntil([&] { return hub->GetWinPlug<Values>() != nullptr; });
    StepWithIo(2);
    return hub->GetWinPlug<Values>();
  }
  static SceneObject* Row(Values* page, int i) { return page->selfvalue_property[static_cast<size_t>(i)].get(); }
  int Sent(uint32_t id) {
    int n = 0;
    for (const auto& p : server_->Received(ClientType::Game)) n += p.id == id ? 1 : 0;
    return n;
  }
  std::unique_ptr<fixtures::PetBagActionScript> actions_;
};

TEST_F(PropertyPageTest, TheExperienceBarEndsAtThePlayersLevel) {
  for (int32_t level : {11, 21}) {
    auto row = std::make_shared<Config::PetLvl>();
    row->lvl_id = level;
    row->pet_exp = 200;
    Config::PetLvl::PetLvlConfigDic.Set(level, row);
  }
  Model::User::Me->GetPet(5)->Exp = 50;
  WinPet* hub = OpenHub(0);
  ASSERT_NE(hub, nullptr);
  auto* page = hub->GetWinPlug<WinPetMainProperty>();
  SceneObject* bar = page->slider_exp.get();
  EXPECT_FLOAT_EQ(bar->GetComponent<engine::Slider>()->value(), 0.25f);
  EXPECT_EQ(LabelOf(bar->FindChild("Text")), "50/200");
  // At the player's level (20): empty, however much experience it holds.
  Model::User::Me->GetPet(5)->Lv = 20;
  page->InitPetPropertyData();
  EXPECT_FLOAT_EQ(bar->GetComponent<engine::Slider>()->value(), 0.0f);
  EXPECT_EQ(LabelOf(bar->FindChild("Text")), "-1000211");
}

TEST_F(PropertyPageTest, TheLevelUpDotFollowsTheShownPetOnItsEvents) {
  Model::Pet* pet = Model::User::Me->GetPet(5);
  pet->Lv = 10;
  pet->isBaby = true;
  auto next = std::make_shared<Config::PetLvl>();
  next->lvl_id = 11;
  next->pet_exp = 200;
  Config::PetLvl::PetLvlConfigDic.Set(11, next);
  auto potion = std::make_shared<Config::PropData>();
  potion->prop_id = 950;
  potion->prop_type = static_cast<int32_t>(Config::PropData::PropType::道具);
  potion->prop_type2 = static_cast<int32_t>(Config::PropData::PropType2::宠物经验药水);
  Config::PropData::PropConfigDic.Set(950, potion);
  auto held = std::make_shared<Model::ItemBase>();
  held->ConfigID = 950;
  Model::User::Me->PileItemsDic.Set(9501, held);
  WinPet* hub = OpenHub(0);
  ASSERT_NE(hub, nullptr);
  SceneObject* dot = hub->GetWinPlug<WinPetMainProperty>()->pet_property_upgrade->FindChild("RedPoint");
  ASSERT_NE(dot, nullptr);
  StepWithIo(40);
  ASSERT_TRUE(hub->RPPCheckPetUpgrade()) << hub->GetCurrShowPet()->Id << " " << Model::User::Me->Lv();
  EXPECT_TRUE(dot->activeSelf());
  // No longer a baby: the level event clears it; the refresh event brings it back.
  pet->isBaby = false;
  Messenger::Broadcast(GlobalEvent_Type::红点_宠物_等级更新);
  StepWithIo(40);
  EXPECT_FALSE(dot->activeSelf());
  pet->isBaby = true;
  Messenger::Broadcast(GlobalEvent_Type::红点_宠物_刷新宠物);
  StepWithIo(40);
  EXPECT_TRUE(dot->activeSelf());
  Model::User::Me->PileItemsDic.Remove(9501);
}

TEST_F(PropertyPageTest, LevelUpAsksForTheShopBeforeTheBabyCheck) {
  Model::User::Me->GetPet(5)->isBaby = false;
  WinPet* hub = OpenHub(0);
  ASSERT_NE(hub, nullptr);
  auto* page = hub->GetWinPlug<WinPetMainProperty>();
  EXPECT_TRUE(page->pet_property_upgrade->FindChild("fs_lock")->activeSelf());
  page->OpenPetPropertyUpgrade();
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_THAT(TipTexts(), testing::Not(testing::Contains(testing::HasSubstr("-1000212"))));
}

TEST_F(PropertyPageTest, TheDetailSubPageLoadsOnceAndTheJumpParameterReachesTheValuesEveryTime) {
  WinPet* hub = OpenHub(1, std::any(int32_t{801}));
  ASSERT_NE(hub, nullptr);
  auto* page = hub->GetWinPlug<WinPetMainProperty>();
  ASSERT_TRUE(StepUntil([&] { return hub->GetWinPlug<WinPetPropertyDetail>() != nullptr; }));
  SceneObject* tx = page->property_Menu_btns[1].get();
  ASSERT_TRUE(ui().Tap(page->property_Menu_btns[0].get()));
  ASSERT_TRUE(ui().Tap(tx));
  ASSERT_TRUE(ui().Tap(tx));
  StepWithIo(3);
  EXPECT_EQ(page->detailLoads, 1);
  int details = 0;
  for (const auto& plug : hub->winPlugs) details += dynamic_cast<WinPetPropertyDetail*>(plug.get()) ? 1 : 0;
  EXPECT_EQ(details, 1);
  EXPECT_EQ(hub->curr_properly_menu, 1);

  ASSERT_TRUE(ui().Tap(page->property_Menu_btns[2].get()));
  Values* values = ValuesPage(hub);
  ASSERT_NE(values, nullptr);
  EXPECT_EQ(values->savePetIndiviRefresh->indivi_type, 2);  // the mode of item 801
  values->savePetIndiviRefresh = Config::PetIndiviRefresh::PetIndiviRefreshConfigList.front();
  hub->UpdateUIInfo();
  EXPECT_EQ(values->savePetIndiviRefresh->indivi_type, 2);
  EXPECT_EQ(page->selfValueLoads, 1);
  // None of the three pages' controls carries a click kind.
  SceneObject* detail = hub->GetWinPlug<WinPetPropertyDetail>()->gameObject();
  rostertest::ExpectNoClickKind({page->pet_property_upgrade.get(), page->property_see_btn.get(), tx,
                                 detail->FindChild("btn_see_xg"), detail->FindChild("btn_reset_tx"),
                                 Row(values, 0)->FindChild("unlock"), values->btn_train.get(), values->btn_choose.get(),
                                 values->bg2.get(), values->rule_btn.get()});
}

// A sub-page whose load failed is asked for again at the next visit, and
// then shows.
TEST_F(PropertyPageTest, ASubPageThatFailedToLoadLoadsAtTheNextVisit) {
  struct Case {
    int subPage;
    const char* asset;
    std::function<WinPlug*(WinPet*)> shown;
  };
  const std::vector<Case> cases = {
      {1, "pet_property_detail", [](WinPet* hub) -> WinPlug* { return hub->GetWinPlug<WinPetPropertyDetail>(); }},
      {2, "pet_property_detail_selfvalue_all", [](WinPet* hub) -> WinPlug* { return hub->GetWinPlug<Values>(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asset);
    WinPet* hub = OpenHub(0);
    ASSERT_NE(hub, nullptr);
    auto* page = hub->GetWinPlug<WinPetMainProperty>();
    SceneObject* toggle = page->property_Menu_btns[static_cast<size_t>(c.subPage)].get();
    const auto bundle = BundleLoader::bundlesLoaded.Get("pet_ui");
    ASSERT_NE(bundle, nullptr);
    // The first visit finds no bundle to load the sub-page from.
    AllowError("没有找到Bundle:pet_ui");
    ExpectError(std::string("不存在asset:") + c.asset);
    BundleLoader::bundlesLoaded.Set("pet_ui", nullptr);
    ASSERT_TRUE(ui().Tap(toggle));
    StepWithIo(5);
    BundleLoader::bundlesLoaded.Set("pet_ui", bundle);
    EXPECT_EQ(c.shown(hub), nullptr);

    ASSERT_TRUE(ui().Tap(page->property_Menu_btns[0].get()));
    ASSERT_TRUE(ui().Tap(toggle));
    ASSERT_TRUE(StepUntil([&] { return c.shown(hub) != nullptr; }));
    StepWithIo(3);
    SceneObject* shown = c.shown(hub)->gameObject();
    EXPECT_EQ(shown->parent(), page->property_Menu_infos[static_cast<size_t>(c.subPage)].get());
    EXPECT_TRUE(shown->activeInHierarchy());
    hub->Close();
    StepUntil([&] { return manager().GetWindow<WinPet>() == nullptr; });
    StepWithIo(3);
  }
}

TEST_F(PropertyPageTest, TheValuesRuleButtonShowsTheRuleTextInTheSmallPanelWithoutTheCover) {
  WinPet* hub = OpenHub(2);
  ASSERT_NE(hub, nullptr);
  Values* page = ValuesPage(hub);
  ASSERT_NE(page, nullptr);
  const Opened shown = TapRule(page->rule_btn.get(), "-1004313");
  EXPECT_EQ(shown.asset, "TipPanel_Little");
  EXPECT_EQ(shown.text, "text -1004313");
  EXPECT_FALSE(shown.cover);
}

TEST_F(PropertyPageTest, BarsGlowFromEightyEightPercentAndTheBonusesFollowTheirRows) {
  WinPet* hub = OpenHub(2);
  ASSERT_NE(hub, nullptr);
  Values* page = ValuesPage(hub);
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(Row(page, 0)->Find("slider/glow")->activeSelf());
  EXPECT_FALSE(Row(page, 1)->Find("slider/glow")->activeSelf());
  EXPECT_FALSE(Row(page, 5)->Find("slider/glow")->activeSelf());  // a maximum of 0
  EXPECT_EQ(Values::Fill(3, 0), 0.0f);
  EXPECT_TRUE(page->IsSuccinctHighAttributeUnlock);
  EXPECT_TRUE(Row(page, 0)->FindChild("icon")->activeSelf());  // a core attribute
  EXPECT_EQ(LabelOf(Row(page, 0)->FindChild("add")), "+1760");  // 2 x 88 x 10
  EXPECT_EQ(LabelOf(Row(page, 5)->FindChild("add")), "+0.15%");  // 0.5 x 3 x 10 / 100
  // The glow shimmers ten steps a second, on the shown glows only.
  auto glowing = std::make_shared<engine::Material>("glow", nullptr);
  auto hidden = std::make_shared<engine::Material>("glow", nullptr);
  Row(page, 0)->Find("slider/glow")->GetComponent<engine::Image>()->SetMaterial(glowing);
  Row(page, 1)->Find("slider/glow")->GetComponent<engine::Image>()->SetMaterial(hidden);
  const double from = engine::Time::realtimeSinceStartup();
  const float before = page->time_value;
  StepWithIo(15);
  const double elapsed = engine::Time::realtimeSinceStartup() - from;
  ASSERT_GT(elapsed, 0.3);
  ASSERT_LT(elapsed, 0.9);  // below one full turn of the offset
  const double steps = (page->time_value - before) / 0.05;
  EXPECT_NEAR(steps, std::round(steps), 1e-3);
  EXPECT_GE(std::round(steps), std::round(elapsed / 0.1) - 1);
  EXPECT_LE(std::round(steps), std::round(elapsed / 0.1));
  // The last step wrote the offset before moving on by 0.05.
  EXPECT_NEAR(glowing->mainTextureOffset().x, page->time_value - 0.05f, 1e-4);
  EXPECT_EQ(hidden->mainTextureOffset().x, 0.0f);
  EXPECT_FLOAT_EQ(glowing->GetVector("_MainTex_ST").x, 1.0f);  // the scale stays
  StepWithIo(30);  // the bars tween to their fill in a second
  EXPECT_FLOAT_EQ(Row(page, 0)->FindChild("slider")->GetComponent<engine::Slider>()->value(), 0.88f);
}

TEST_F(PropertyPageTest, LocksStayForThePetAndTheRerollSendsThemInRowOrder) {
  WinPet* hub = OpenHub(2);
  ASSERT_NE(hub, nullptr);
  Values* page = ValuesPage(hub);
  ASSERT_NE(page, nullptr);
  // Five locks at most.
  for (int i = 1; i <= 5; ++i) ASSERT_TRUE(ui().Tap(Row(page, i)->FindChild("unlock")));
  EXPECT_EQ(page->CurrPropertyLockNum(), 5);
  ASSERT_TRUE(ui().Tap(Row(page, 0)->FindChild("unlock")));
  EXPECT_THAT(TipTexts(), testing::Contains("-300506"));
  EXPECT_FALSE(page->selfvalue_property_lock_field[0]);
  for (int i : {2, 3, 5}) page->ToggleLock(i);
  // Kept for the same pet across redraws.
  page->InitPropertyData();
  EXPECT_EQ(page->selfvalue_property_lock_field, (std::array<bool, 6>{false, true, false, false, true, false}));

  // Row 0 glows unlocked: asked once for this pet.
  page->OnTrain();
  ASSERT_EQ(Boxes().size(), 1u);
  Boxes().front()->OnClickCancel();
  StepWithIo(2);
  EXPECT_EQ(Sent(30001), 0);
  page->OnTrain();
  EXPECT_TRUE(Boxes().empty());
  ASSERT_TRUE(Pump([&] { return Sent(30001) == 1; }));
  const auto sent = server_->ReceivedAs<Pb::Pet_RefreshIndivi>(ClientType::Game, 30001);
  EXPECT_EQ(sent.at(0).id(), 5);
  EXPECT_THAT(sent.at(0).locks(), testing::ElementsAre(false, true, false, false, true, false));
  EXPECT_EQ(sent.at(0).refreshtype(), 1);

  // Another pet clears the locks.
  hub->saveBattlePetInfo.IsBattlePets = false;  // training view: pet 7 shown
  hub->winPetParent->SetCurrTrainPet(Model::User::Me->GetPet(7), hub->saveBattlePetInfo);
  ASSERT_EQ(hub->GetCurrShowPet()->Id, 7);
  page->InitPropertyData();
  EXPECT_EQ(page->CurrPropertyLockNum(), 0);
}

// The re-roll warning follows the hub's shown pet: answered, it stays quiet
// for that pet; going to another pet and back asks again.
TEST_F(PropertyPageTest, TheRerollWarningComesBackWithEveryChangeOfTheShownPet) {
  WinPet* hub = OpenHub(2);
  ASSERT_NE(hub, nullptr);
  Values* page = ValuesPage(hub);
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(page->IsSuccinctHighAttributeUnlock);
  EXPECT_TRUE(hub->IsNewChooseBattlePet);  // the first pet shown
  page->OnTrain();
  ASSERT_EQ(Boxes().size(), 1u);
  Boxes().front()->OnClickCancel();
  StepWithIo(2);
  EXPECT_FALSE(hub->IsNewChooseBattlePet);
  EXPECT_EQ(Sent(30001), 0);

  hub->saveBattlePetInfo.IsBattlePets = false;
  for (int64_t id : {7, 5}) {
    hub->winPetParent->SetCurrTrainPet(Model::User::Me->GetPet(id), hub->saveBattlePetInfo);
    EXPECT_TRUE(hub->IsNewChooseBattlePet) << id;
    hub->IsNewChooseBattlePet = false;
  }
  hub->winPetParent->SetCurrTrainPet(Model::User::Me->GetPet(5), hub->saveBattlePetInfo);  // the same pet
  EXPECT_FALSE(hub->IsNewChooseBattlePet);
  hub->winPetParent->SetCurrTrainPet(Model::User::Me->GetPet(7), hub->saveBattlePetInfo);
  hub->winPetParent->SetCurrTrainPet(Model::User::Me->GetPet(5), hub->saveBattlePetInfo);
  ASSERT_EQ(hub->GetCurrShowPet()->Id, 5);
  page->InitPropertyData();
  page->OnTrain();  // back on the pet already warned: asked again
  ASSERT_EQ(Boxes().size(), 1u);
  Boxes().front()->OnClickOK();
  EXPECT_FALSE(hub->IsNewChooseBattlePet);
  ASSERT_TRUE(Pump([&] { return Sent(30001) == 1; }));
}

TEST_F(PropertyPageTest, TheChosenModesCostRowLeadsToWhereToGetItsItem) {
  WinGetWay::Register();
  WinPet* hub = OpenHub(2, std::any(int32_t{801}));
  ASSERT_NE(hub, nullptr);
  Values* page = ValuesPage(hub);
  ASSERT_NE(page, nullptr);
  ExpectClickOpensGetWayFor(page->consume_choose_item_myself.get(), 801);
}

TEST_F(PropertyPageTest, TheRefreshModeRowsFollowTheBagsCountOfTheirItem) {
  WinPet* hub = OpenHub(2, std::any(int32_t{801}));
  ASSERT_NE(hub, nullptr);
  Values* page = ValuesPage(hub);
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->savePetIndiviRefresh->indivi_type, 2);
  SceneObject* chosen = page->consume_choose_item_myself.get();
  ASSERT_NE(chosen, nullptr);
  auto count = [&] { return LabelOf(chosen->FindChild("text")); };
  EXPECT_THAT(count(), testing::HasSubstr(">0<"));
  // The server hands over a stack of the mode's item: the row redraws.
  const Pb::BagItemChange_Notify notice = StackNotice(9001, 801, 7);
  ASSERT_TRUE(server_->SendMessage(ClientType::Game, PbID::Message::BagItemChangeNotify, notice));
  ASSERT_TRUE(Pump([&] { return count().find(">7<") != std::string::npos; })) << count();
  // A later change of that stack redraws it again.
  Pb::BagItemChange_Notify change = StackNotice(9001, 801, 2, true);
  ASSERT_TRUE(server_->SendMessage(ClientType::Game, PbID::Message::BagItemChangeNotify, change));
  ASSERT_TRUE(Pump([&] { return count().find(">2<") != std::string::npos; })) << count();
  // The mode list is closed: its row of the mode shows the count it had
  // when drawn, and the count it has now once the list opens.
  ASSERT_FALSE(page->bg2->activeSelf());
  SceneObject* listed = page->choose_list->GetChild(2);
  change.mutable_updatelist(0)->set_num(5);
  ASSERT_TRUE(server_->SendMessage(ClientType::Game, PbID::Message::BagItemChangeNotify, change));
  ASSERT_TRUE(Pump([&] { return count().find(">5<") != std::string::npos; })) << count();
  ASSERT_TRUE(ui().Tap(page->btn_choose.get()));
  StepWithIo(2);
  EXPECT_THAT(LabelOf(listed->FindChild("text")), testing::HasSubstr(">5<"));
}

// --- The detail page's resets and the character reroll ---

class CharacterResetTest : public PropertyPageTest {
 protected:
  // Three characteristics of quality 1 in pet 5's kind pool (pet 5 holds
  // 21; the server offers 22 and 23), and the candidates window opened
  // from the detail page with its first row shown.
  void OpenCandidates(WinPetPropertyDetailCharacteristicSuccinct*& w) {
    for (int32_t id : {21, 22, 23}) {
      auto row = std::make_shared<Config::PetCharacteristic>();
      row->characteristic_id = id;
      row->quality = 1;
      row->characteristic_groups = id;
      row->characteristic_lv = 1;
      row->characteristic_name = "t" + std::to_string(id);
      Config::PetCharacteristic::PetCharacteristicConfigDic.Set(id, row);
    }
    Config::PetData::GetPetData(1)->characteristic_pool = Config::Array<int32_t>(std::vector<int32_t>{21, 22, 23});
    Model::User::Me->GetPet(5)->Characteristic = 21;
    Constants().pet_characteristic = Config::Array<int32_t>(std::vector<int32_t>{1, 1, 10});
    actions_->SetCharistics({22, 23});
    WinPetPropertyDetailCharacteristicSuccinct::SeedRandom(3);
    WinPet* hub = OpenHub(1);
    ASSERT_NE(hub, nullptr);
    WinPetPropertyDetail* detail = Detail(hub);
    ASSERT_NE(detail, nullptr);
    detail->InitData();
    detail->OpenResetCharacteristics();
    ASSERT_TRUE(Pump([&] {
      w = manager().GetWindow<WinPetPropertyDetailCharacteristicSuccinct>();
      return w && w->list_items[0] && w->list_items[0]->activeSelf();
    }));
  }
  void SetUp() override {
    PropertyPageTest::SetUp();
    if (HasFatalFailure()) return;
    // Two characters of quality 1; pet 5 has 11, the server hands out 12.
    for (int64_t id : {11, 12}) {
      auto row = std::make_shared<Config::PetCharacter>();
      row->character_id = id;
      row->quality = 1;
      row->character_name = "c" + std::to_string(id);
      Config::PetCharacter::PetCharacterConfigDic.Set(id, row);
      Config::PetCharacter::quality_group_dic[1].push_back(row);
    }
    Model::User::Me->GetPet(5)->Character = 11;
    Constants().pet_character = Config::Array<int32_t>(std::vector<int32_t>{2, 800, 2});
    actions_->SetCharacter(12);
    WinPetPropertyDetailCharacterSuccinct::SeedRandom(7);
  }
  void TearDown() override {
    Config::PetCharacter::PetCharacterConfigDic.Clear();
    Config::PetCharacter::quality_group_dic.Clear();
    Config::ShopContentItem::ShopConfigDic.Clear();
    Config::PetCharacteristic::PetCharacteristicConfigDic.Clear();
    PropertyPageTest::TearDown();
  }
  // The cost item 800 is sold at 30 gold a piece; the price box's text
  // shows its three values.
  void OfferStonesAt30Gold() {
    auto offer = std::make_shared<Config::ShopContentItem>();
    offer->prop_id = 800;
    offer->sale = Config::Array<int32_t>(std::vector<int32_t>{1, 30});
    Config::ShopContentItem::ShopConfigDic.Set(800, offer);
    LocalizationData::LangData["-1004114"] = "{0} {1} {2}";
  }
  WinPetPropertyDetail* Detail(WinPet* hub) {
    StepUntil([&] { return hub->GetWinPlug<WinPetPropertyDetail>() != nullptr; });
    StepWithIo(2);
    return hub->GetWinPlug<WinPetPropertyDetail>();
  }
};

TEST_F(CharacterResetTest, AMissingCostAsksWithItsPriceAndAHeldCostSendsAtOnce) {
  OfferStonesAt30Gold();
  WinPet* hub = OpenHub(1);
  ASSERT_NE(hub, nullptr);
  WinPetPropertyDetail* detail = Detail(hub);
  ASSERT_NE(detail, nullptr);
  // No stones: the box prices the two missing ones, 60 gold.
  detail->OpenResetCharacter();
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_THAT(Boxes().front()->txt_message->text(), testing::HasSubstr("60"));
  Boxes().front()->OnClickOK();
  ASSERT_TRUE(Pump([&] { return Sent(30004) == 1; }));
  // The chain: exactly one automatic replace, for the page's pet.
  ASSERT_TRUE(Pump([&] { return Sent(30005) == 1 && manager().GetWindow<WinPetPropertyDetailCharacterSuccinct>(); }));
  StepWithIo(5);
  EXPECT_EQ(Sent(30005), 1);
  const auto replace = server_->ReceivedAs<Pb::Pet_ReplaceCharacter>(ClientType::Game, 30005);
  EXPECT_EQ(replace.at(0).id(), 5);
  EXPECT_TRUE(replace.at(0).isreplace());

  // A refresh answer naming another pet: the replace still goes for the
  // shown pet, from the reroll window and, once it is closed, from the page.
  Pb::Pet_RefreshCharacter_Response other;
  other.set_id(6);
  other.set_character(11);
  ExpectError("saveBattlePet is null !!!");  // the page stands back while the window is open
  ASSERT_TRUE(server_->SendMessage(ClientType::Game, PbID::Message::PetRefreshCharacter, other));
  ASSERT_TRUE(Pump([&] { return Sent(30005) == 2; }));
  StepWithIo(5);  // its answer restarts the window's roll
  manager().GetWindow<WinPetPropertyDetailCharacterSuccinct>()->Close();
  StepWithIo(5);
  ASSERT_EQ(manager().GetWindow<WinPetPropertyDetailCharacterSuccinct>(), nullptr);
  ASSERT_TRUE(server_->SendMessage(ClientType::Game, PbID::Message::PetRefreshCharacter, other));
  ASSERT_TRUE(Pump([&] { return Sent(30005) == 3; }));
  const auto replaces = server_->ReceivedAs<Pb::Pet_ReplaceCharacter>(ClientType::Game, 30005);
  EXPECT_EQ(replaces.at(1).id(), 5);
  EXPECT_EQ(replaces.at(2).id(), 5);
}

TEST_F(CharacterResetTest, TheResetCostRowFollowsTheBagAndLeadsToWhereToGetItsItem) {
  WinGetWay::Register();
  WinPet* hub = OpenHub(1);
  ASSERT_NE(hub, nullptr);
  WinPetPropertyDetail* detail = Detail(hub);
  ASSERT_NE(detail, nullptr);
  SceneObject* row = detail->character_gem_btn.get();
  ASSERT_NE(row, nullptr);
  auto count = [&] { return LabelOf(row->FindChild("text")); };
  EXPECT_THAT(count(), testing::HasSubstr(">0<"));
  const Pb::BagItemChange_Notify notice = StackNotice(9002, 800, 2);
  ASSERT_TRUE(server_->SendMessage(ClientType::Game, PbID::Message::BagItemChangeNotify, notice));
  ASSERT_TRUE(Pump([&] { return count().find(">2<") != std::string::npos; })) << count();
  // The pet window's line-up bar lies over the row on this screen size: the
  // row's own click is handed to it directly.
  ExpectClickOpensGetWayFor(row, 800);
}

TEST_F(CharacterResetTest, TheBoxPricesTheFirstMissingRowAtTheCostItemsOffer) {
  OfferStonesAt30Gold();
  WinPet* hub = OpenHub(1);
  ASSERT_NE(hub, nullptr);
  ASSERT_NE(Detail(hub), nullptr);
  // Two missing rows; the second's item has no offer of its own. The price
  // is 30 x the first row's 2 missing, nothing for the second.
  auto row = [](int64_t id, int64_t num) {
    auto r = std::make_shared<PetCostRows::SaveConsumeItems>();
    r->config_id = id;
    r->num = num;
    return r;
  };
  int sent = 0;
  WinPetPropertyDetail::ResetProperties(Config::Array<int32_t>(std::vector<int32_t>{2, 800, 2}),
                                        {row(800, 2), row(801, 5)}, [&sent] { ++sent; });
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_THAT(Boxes().front()->txt_message->text(), testing::HasSubstr(" 60 "));
  EXPECT_EQ(sent, 0);
}

TEST_F(CharacterResetTest, TheRollTakesTenStepsAndEndsOnTheRealCharacter) {
  WinPet* hub = OpenHub(1);
  ASSERT_NE(hub, nullptr);
  WinPetPropertyDetail* detail = Detail(hub);
  ASSERT_NE(detail, nullptr);
  // The cost is held now: sent at once.
  Constants().pet_character = Config::Array<int32_t>(std::vector<int32_t>{1, 1, 10});
  detail->InitData();
  detail->OpenResetCharacter();
  EXPECT_TRUE(Boxes().empty());
  WinPetPropertyDetailCharacterSuccinct* roll = nullptr;
  ASSERT_TRUE(Pump([&] {
    roll = manager().GetWindow<WinPetPropertyDetailCharacterSuccinct>();
    return roll && roll->refresh_character_index < 10;
  }));
  EXPECT_EQ(Model::User::Me->GetPet(5)->Character, 12);
  // 0.1 s frames: a step every second frame, ten in all.
  for (int f = 0; f < 30; ++f) Step(0.1);
  ASSERT_EQ(roll->shown.size(), 10u);
  EXPECT_EQ(roll->shown.back(), 12);
  EXPECT_EQ(LabelOf(roll->name_text.get()).find("c12") != std::string::npos, true);

  // Neither the window nor its reroll button carries a click kind.
  rostertest::ExpectNoClickKind({roll->gameObject(), roll->gameObject()->Find("bg/btn_refresh")});
  // Its own reroll: the window sends the one replace, the page stands back.
  ExpectError("saveBattlePet is null !!!");
  ASSERT_TRUE(ui().Tap(roll->gameObject()->Find("bg/btn_refresh")));
  ASSERT_TRUE(Pump([&] { return Sent(30005) == 2; }));
  StepWithIo(5);
  EXPECT_EQ(Sent(30004), 2);
  EXPECT_EQ(Sent(30005), 2);

  // A replace onto a character the table does not know: the roll still
  // draws from the quality it had, and its last step empties the labels.
  for (int f = 0; f < 30; ++f) Step(0.1);
  Pb::Pet_ReplaceCharacter_Response unknown;
  unknown.set_id(5);
  unknown.set_character(99);
  ASSERT_TRUE(server_->SendMessage(ClientType::Game, PbID::Message::PetReplaceCharacter, unknown));
  ASSERT_TRUE(Pump([&] { return Model::User::Me->GetPet(5)->Character == 99; }));
  for (int f = 0; f < 3; ++f) Step(0.1);
  EXPECT_THAT(LabelOf(roll->name_text.get()), testing::HasSubstr("<color="));
  for (int f = 0; f < 30; ++f) Step(0.1);
  EXPECT_EQ(LabelOf(roll->name_text.get()), "");

  // A refreshed character waiting: closing asks.
  Model::User::Me->GetPet(5)->RefreshCharacter = 11;
  roll->OnCloseClick();
  ASSERT_EQ(Boxes().size(), 1u);
  Boxes().front()->OnClickCancel();
  StepWithIo(2);
  EXPECT_NE(manager().GetWindow<WinPetPropertyDetailCharacterSuccinct>(), nullptr);
}

// A candidate the table does not know still takes its row, with its button.
TEST_F(CharacterResetTest, ACharacteristicCandidateWithoutATableRowStillShowsItsRow) {
  auto known = std::make_shared<Config::PetCharacteristic>();
  known->characteristic_id = 22;
  known->quality = 1;
  known->characteristic_lv = 1;
  known->characteristic_name = "t22";
  Config::PetCharacteristic::PetCharacteristicConfigDic.Set(22, known);
  Config::PetData::GetPetData(1)->characteristic_pool = Config::Array<int32_t>(std::vector<int32_t>{22});
  Constants().pet_characteristic = Config::Array<int32_t>(std::vector<int32_t>{1, 1, 10});
  actions_->SetCharistics({22, 99});
  WinPet* hub = OpenHub(1);
  ASSERT_NE(hub, nullptr);
  WinPetPropertyDetail* detail = Detail(hub);
  ASSERT_NE(detail, nullptr);
  detail->InitData();
  detail->OpenResetCharacteristics();
  using Window = WinPetPropertyDetailCharacteristicSuccinct;
  Window* w = nullptr;
  ASSERT_TRUE(Pump([&] {
    w = manager().GetWindow<Window>();
    return w && w->list_items[0] && w->list_items[0]->activeSelf() &&
           w->SaveRefreshCharistics == std::vector<int32_t>{22, 99};
  }));
  StepWithIo(3);
  EXPECT_TRUE(w->list_items[1]->activeSelf());
  EXPECT_TRUE(w->list_items[1]->FindChild("btn_replace")->activeSelf());
  EXPECT_FALSE(w->list_items[2]->activeSelf());
}

TEST_F(CharacterResetTest, TheCharacteristicCandidatesOpenOnceRollOnTheirOwnRefreshAndReplaceByIndex) {
  Model::User::Me->GetPet(5)->characteristicQuality = 2;
  using Window = WinPetPropertyDetailCharacteristicSuccinct;
  Window* w = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenCandidates(w));
  auto rowShown = [&](int k) { return w->list_items[static_cast<size_t>(k)]->activeSelf(); };
  auto buttonShown = [&](int k) { return w->list_items[static_cast<size_t>(k)]->FindChild("btn_replace")->activeSelf(); };
  EXPECT_TRUE(rowShown(0) && rowShown(1));
  EXPECT_FALSE(rowShown(2));  // two candidates only
  EXPECT_TRUE(buttonShown(0) && buttonShown(1));
  rostertest::ExpectNoClickKind(
      {w->gameObject(), w->gameObject()->Find("bg/btn_refresh"), w->list_items[0]->FindChild("btn_replace")});

  // Its own refresh: one window still, buttons hidden until the tenth step.
  ASSERT_TRUE(ui().Tap(w->gameObject()->Find("bg/btn_refresh")));
  ASSERT_TRUE(Pump([&] { return Sent(30002) == 2 && w->refresh_characteristic_index < 10; }));
  int windows = 0;
  for (int i = 0; i < manager().NormalUI->childCount(); ++i)
    windows += manager().NormalUI->GetChild(i)->GetComponent<Window>() ? 1 : 0;
  EXPECT_EQ(windows, 1);
  for (int f = 0; f < 17; ++f) {
    Step(0.1);
    if (w->refresh_characteristic_index < 10) { EXPECT_FALSE(buttonShown(0)) << f; }
  }
  for (int f = 0; f < 6; ++f) Step(0.1);
  EXPECT_EQ(w->rollSteps, 10);
  EXPECT_TRUE(buttonShown(0) && buttonShown(1));
  EXPECT_EQ(w->SaveRefreshCharistics, (std::vector<int32_t>{22, 23}));

  // Replace the second: 30003 with index 1, then closing does not ask.
  ASSERT_TRUE(ui().Tap(w->list_items[1]->FindChild("btn_replace")));
  ASSERT_TRUE(Pump([&] { return Sent(30003) == 1 && Model::User::Me->GetPet(5)->RefreshCharistics.empty(); }));
  const auto replace = server_->ReceivedAs<Pb::Pet_ReplaceCharistic>(ClientType::Game, 30003);
  EXPECT_EQ(replace.at(0).index(), 1);
  StepWithIo(3);
  EXPECT_EQ(Model::User::Me->GetPet(5)->Characteristic, 23);
  w->OnCloseClick();
  EXPECT_TRUE(Boxes().empty());
  EXPECT_TRUE(StepUntil([&] { return manager().GetWindow<Window>() == nullptr; }));
}

TEST_F(CharacterResetTest, AReplaceAnswerDuringTheCharacteristicRollLetsTheRollRunToItsEnd) {
  using Window = WinPetPropertyDetailCharacteristicSuccinct;
  Window* w = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenCandidates(w));
  ASSERT_TRUE(ui().Tap(w->gameObject()->Find("bg/btn_refresh")));
  ASSERT_TRUE(Pump([&] { return Sent(30002) == 2 && w->refresh_characteristic_index < 10; }));
  for (int f = 0; f < 6; ++f) Step(0.1);
  const int before = w->rollSteps;
  ASSERT_LT(before, 9);
  // A replace answer mid-roll: the new current one at once, and the roll
  // still takes all its steps.
  Pb::Pet_ReplaceCharistic_Response replaced;
  replaced.set_id(5);
  replaced.set_charistic(23);
  ASSERT_TRUE(server_->SendMessage(ClientType::Game, PbID::Message::PetReplaceCharistic, replaced));
  ASSERT_TRUE(Pump([&] { return Model::User::Me->GetPet(5)->Characteristic == 23; }));
  EXPECT_THAT(LabelOf(w->now_item->FindChild("name")), testing::HasSubstr("t23"));
  EXPECT_FALSE(w->list_items[0]->FindChild("btn_replace")->activeSelf());
  for (int f = 0; f < 30; ++f) Step(0.1);
  // Its last step shows the rows with their buttons again.
  EXPECT_TRUE(w->list_items[0]->FindChild("btn_replace")->activeSelf());
  EXPECT_TRUE(w->list_items[1]->FindChild("btn_replace")->activeSelf());
}

TEST_F(CharacterResetTest, TheCharacteristicListKeepsSevenPanelsMovingOverTheGroups) {
  std::vector<int32_t> pool;
  for (int32_t g = 0; g < 12; ++g) {
    auto row = std::make_shared<Config::PetCharacteristic>();
    row->characteristic_id = 300 + g;
    row->quality = 1;
    row->characteristic_groups = g;
    row->characteristic_lv = 1;
    row->characteristic_name = "g" + std::to_string(g);
    Config::PetCharacteristic::PetCharacteristicConfigDic.Set(row->characteristic_id, row);
    pool.push_back(row->characteristic_id);
  }
  Config::PetData::GetPetData(1)->characteristic_pool = Config::Array<int32_t>(pool);
  Model::User::Me->GetPet(5)->characteristicQuality = 2;
  RegisterControlTypes();  // the list's scroll control
  using List = WinPetPropertyDetailCharacteristic;
  auto info = manager().CreateWindow(BundlePath::pet_ui, MainWinFile::pet_property_detail_characteristic,
                                     "WinPetPropertyDetailCharacteristic");
  info->SetParam(std::any(Model::User::Me->GetPet(5))).SetShowCoverBack(true);
  info->Open();
  List* w = nullptr;
  ASSERT_TRUE(StepUntil([&] {
    w = manager().GetWindow<List>();
    return w && w->CurrAddItemAllNum > 0;
  }));
  auto range = [](int from, int to) {
    std::vector<int> out;
    for (int g = from; g <= to; ++g) out.push_back(g);
    return out;
  };
  EXPECT_EQ(w->ShownGroups(), range(0, 6));
  EXPECT_EQ(LabelOf(w->title.get()).find("g0") != std::string::npos, true);  // the first item is the selection
  // Drags of the list: a finger pushing the content up ends at the bottom
  // end, one pulling it down ends at the top end.
  SceneObject* scroll = w->gameObject()->Find("bg/scroll");
  ASSERT_NE(scroll, nullptr);
  const auto centre = engine::testing::UiDriver::ScreenPointOf(scroll);
  ASSERT_TRUE(centre.has_value());
  auto drag = [&](float dy) {
    StepWithIo(3);  // the panels take their sizes
    ui().FingerDown(0, *centre);
    for (int i = 1; i <= 10; ++i) ui().FingerMove(0, {centre->x, centre->y + dy * static_cast<float>(i) / 10});
    ui().FingerUp(0, {centre->x, centre->y + dy});
    StepWithIo(3);
  };
  for (const auto& [dy, from, to] :
       std::vector<std::tuple<float, int, int>>{{2000, 3, 9}, {2000, 5, 11}, {2000, 5, 11}, {-2000, 2, 8}}) {
    drag(dy);
    EXPECT_EQ(w->ShownGroups(), range(from, to)) << dy << " " << from;
  }
  // The selected item's element went on to other groups: there it is not
  // marked, while the detail still shows the selection.
  int marked = 0;
  for (int p = 1; p < w->item_list->childCount(); ++p) {
    SceneObject* panel = w->item_list->GetChild(p);
    for (int i = 1; i < panel->childCount(); ++i)
      if (SceneObject* yes = panel->GetChild(i)->FindChild("yes")) marked += yes->activeSelf() ? 1 : 0;
  }
  EXPECT_EQ(marked, 0);
  EXPECT_THAT(LabelOf(w->title.get()), testing::HasSubstr("g0"));
  // One group open at a time: opening group 4 closes group 0.
  SceneObject* four = w->item_list->GetChild(3);
  ASSERT_EQ(four->name(), "group 4");
  rostertest::ExpectNoClickKind({w->gameObject(), four, four->GetChild(1)});
  StepWithIo(3);  // the list lays its panels out
  ASSERT_TRUE(ui().Tap(four));
  EXPECT_TRUE(w->IsDirectoryOpenArray[4]);
  EXPECT_EQ(std::count(w->IsDirectoryOpenArray.begin(), w->IsDirectoryOpenArray.end(), true), 1);
}

TEST_F(CharacterResetTest, TheCharacterListShowsItsQualityWithBackgroundsByTablePosition) {
  for (auto [id, quality] : std::vector<std::pair<int64_t, int32_t>>{{13, 2}, {14, 1}}) {
    auto row = std::make_shared<Config::PetCharacter>();
    row->character_id = id;
    row->quality = quality;
    row->character_name = "c" + std::to_string(id);
    Config::PetCharacter::PetCharacterConfigDic.Set(id, row);
  }
  Model::User::Me->GetPet(5)->characterQuality = 1;
  auto info = manager().CreateWindow(BundlePath::pet_ui, MainWinFile::pet_property_detail_character,
                                     "WinPetPropertyDetailCharacter");
  info->SetParam(std::any(Model::User::Me->GetPet(5))).SetShowCoverBack(true);
  info->Open();
  ASSERT_TRUE(StepUntil([&] { return info->Win() != nullptr; }));
  StepWithIo(2);
  SceneObject* list = info->Win()->gameObject()->Find("bg/scroll/list");
  std::vector<std::string> rows;
  for (int i = 0; i < list->childCount(); ++i)
    if (list->GetChild(i)->activeSelf()) rows.push_back(list->GetChild(i)->name());
  EXPECT_EQ(rows, (std::vector<std::string>{"11", "12", "14"}));
  // 12 and 14 stand at odd places of the table (13 between them is hidden).
  EXPECT_TRUE(list->FindChild("11")->FindChild("bg0")->activeSelf());
  EXPECT_TRUE(list->FindChild("12")->FindChild("bg1")->activeSelf());
  EXPECT_TRUE(list->FindChild("14")->FindChild("bg1")->activeSelf());
  rostertest::ExpectNoClickKind({info->Win()->gameObject()});
}

}  // namespace rostertest
