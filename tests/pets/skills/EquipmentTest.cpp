// [pets][skills][equipment] The pet window's equipment page, the details
// and their viewing window, and the level-up window, opened through the pet
// window's equip menu against the fake server's equipment script; and the
// pure rules they share (the page's order, the resonance texts, the
// special-skill level).
#include <algorithm>

#include "SkillPageTest.h"
#include "items/WinItemReward.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "ui/controls/RegisterControlTypes.h"
#include "fixtures/gameserver/PetEquipScript.h"
#include "model/ItemBase.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "pets/skills/PetEquipParts.h"
#include "pets/skills/SkillPageParts.h"
#include "pets/skills/WinPetEquipment.h"
#include "pets/skills/WinPetEquip.h"
#include "pets/skills/WinPetEquipUpgrade.h"
#include "pets/skills/WinPetEquipmentDecompose.h"
#include "pets/skills/WinPetEquipmentLvUp.h"
#include "pets/skills/WinPetEquipmentSingleDetails.h"
#include "pets/skills/WinPetEquipmentStrengthen.h"
#include "pets/skills/WinWinPetEquipmentStrengthenMaterial.h"
#include "protocol/common/item.pb.h"
#include "protocol/ids/CommonIds.h"
#include "protocol/pet/pet.pb.h"
#include "support/WindowProbes.h"
#include "tables/EquipTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowFiles.h"

namespace {

using namespace skilltest;
using Equip = fixtures::PetEquipScript;
using engine::SceneObject;

std::string LabelAt(SceneObject* object) { return SkillPageParts::Label(object); }

class EquipmentTest : public SkillPageTest {
 protected:
  // Who wears the sample's worn piece (the baby pet 21 is shown first).
  virtual int32_t Wearer() const { return Script::kWildPet; }
  Pb::User EnterUser() override {
    Pb::User user = SkillPageTest::EnterUser();
    user.mutable_userbag()->clear_nopileitemslist();
    Equip::AddRoster(user, Wearer());
    return user;
  }
  void SetUp() override {
    SkillPageTest::SetUp();
    if (HasFatalFailure()) return;
    engine::testing::LoadSampleEquipTables();
    auto& c = Constants();
    c.prop_quality = Config::Array<std::string>(
        std::vector<std::string>{"C1C1C1", "00CD66", "00BFFF", "EE82EE", "FF9600", "FF4040"});
    c.strong_color = Config::Array<int32_t>(std::vector<int32_t>{0, 3, 6, 9, 12, 15});
    c.equip_coefficient = Config::Array<double>(std::vector<double>{1.0, 1.2, 1.5, 1.8, 2.2, 2.6});
    c.equip_solve_cost = 2000;
    equip = std::make_unique<Equip>(*server_, EnterUser());
    equip->SetClock([this] { return now_.load(); });
  }
  void TearDown() override {
    StepWithIo(5);
    equip.reset();
    engine::testing::ClearEquipTables();
    SkillPageTest::TearDown();
  }

  // The pet window, then a tap on its equip menu.
  bool OpenEquip() {
    auto info = manager().CreateWindow<WinPet>(BundlePath::pet_ui, MainWinFile::pet);
    info->Open();
    StepUntil([&] { return info->Win() != nullptr; });
    hub = dynamic_cast<WinPet*>(info->Win());
    if (!hub) return false;
    StepWithIo(3);
    if (!Tap(hub->gameObject()->Find("bg/center/btn_equip"))) return false;
    Pump([&] { return Page() || Details(); }, 3000);
    StepWithIo(4);
    return true;
  }
  WinPetEquipment* Page() const { return hub ? hub->GetWinPlug<WinPetEquipment>() : nullptr; }
  WinPetEquipmentSingleDetails* Details() const {
    return hub ? hub->GetWinPlug<WinPetEquipmentSingleDetails>() : nullptr;
  }
  WinPetEquipmentLvUp* LvUp() const { return hub ? hub->GetWinPlug<WinPetEquipmentLvUp>() : nullptr; }
  SceneObject* Grid() const { return Page() ? Page()->_equipmentGroup.get() : nullptr; }
  std::vector<int32_t> GridInstances() const {
    std::vector<int32_t> out;
    if (SceneObject* grid = Grid())
      for (int i = 0; i < grid->childCount(); ++i)
        if (auto* cell = grid->GetChild(i)->GetComponent<WinPetEquipmentSingle>(); cell && cell->_equipmentData)
          out.push_back(cell->_equipmentData->InstanceID);
    return out;
  }
  SceneObject* InDetails(const std::string& path) const {
    return Details() ? Details()->gameObject()->Find(path) : nullptr;
  }
  // Taps the cell of `instance` and waits for the details to show it.
  bool OpenDetailsOf(int32_t instance) {
    SceneObject* grid = Grid();
    for (int i = 0; grid && i < grid->childCount(); ++i) {
      auto* cell = grid->GetChild(i)->GetComponent<WinPetEquipmentSingle>();
      if (cell && cell->_equipmentData && cell->_equipmentData->InstanceID == instance) {
        if (!Tap(grid->GetChild(i))) return false;
        Pump([&] { return Details() && Details()->CurrentChoosePetEquipmentData; }, 3000);
        StepWithIo(3);
        return Details() && Details()->CurrentChoosePetEquipmentData->InstanceID == instance;
      }
    }
    return false;
  }
  // From the open details: their decompose button, then the page.
  WinPetEquipmentDecompose* OpenDecompose() {
    if (!Tap(InDetails("BG/EquipmentPanel/Top/btn_Decompose"))) return nullptr;
    Pump([&] { return hub->GetWinPlug<WinPetEquipmentDecompose>() != nullptr; }, 3000);
    StepWithIo(3);
    return hub->GetWinPlug<WinPetEquipmentDecompose>();
  }
  // The requests of `id` the equipment script has logged.
  int EquipLogged(uint32_t id) const {
    const auto ids = equip->LoggedIds();
    return static_cast<int>(std::count(ids.begin(), ids.end(), id));
  }
  template <class T>
  T EquipLast(uint32_t id) const {
    T message;
    for (const auto& entry : equip->Log())
      if (entry.id == id) message.ParseFromArray(entry.body.data(), static_cast<int>(entry.body.size()));
    return message;
  }
  // Steps game time by `seconds`, counted from now (the send just before):
  // an unanswered request keeps its button waiting however long.
  void StepClock(double seconds) {
    const double from = engine::Time::time();
    StepUntil([&] { return engine::Time::time() - from > seconds; }, 2000);
  }
  static Model::ItemBase* Piece(int32_t instance) { return Model::User::Me->GetNoPileItem(instance).get(); }

  std::unique_ptr<Equip> equip;
};

// --- The rules ---

TEST(EquipmentRulesTest, ThePageOrdersByQualityStrengtheningLevelConfigAndInstanceAllDescending) {
  auto row = [](int32_t quality) {
    auto r = std::make_shared<Config::PropData>();
    r->prop_quality = quality;
    return r;
  };
  auto piece = [&](int32_t quality, int32_t streng, int32_t lv, int32_t config, int32_t instance) {
    Model::ItemBase item;
    item.configData = row(quality);
    item.PetEquipmentData.CurrentStrengLv = streng;
    item.PetEquipmentData.CurrentLv = lv;
    item.ConfigID = config;
    item.InstanceID = instance;
    return item;
  };
  struct Case {
    Model::ItemBase first, second;
    const char* key;
  };
  const std::vector<Case> cases = {
      {piece(3, 0, 1, 1, 1), piece(2, 9, 9, 9, 9), "quality"},
      {piece(2, 4, 1, 1, 1), piece(2, 3, 9, 9, 9), "strengthening"},
      {piece(2, 3, 5, 1, 1), piece(2, 3, 4, 9, 9), "level"},
      {piece(2, 3, 4, 9, 1), piece(2, 3, 4, 8, 9), "ConfigID"},
      {piece(2, 3, 4, 8, 9), piece(2, 3, 4, 8, 8), "InstanceID"},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(PetEquipParts::EquipmentBefore(c.first, c.second)) << c.key;
    EXPECT_FALSE(PetEquipParts::EquipmentBefore(c.second, c.first)) << c.key;
  }
  const auto same = piece(2, 3, 4, 8, 8);
  EXPECT_FALSE(PetEquipParts::EquipmentBefore(same, same));
}

class ResonanceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Config::Rows<Config::EquipSkillData> rows;
    for (int k = 1; k <= 6; ++k) {
      auto r = std::make_shared<Config::EquipSkillData>();
      r->id = k;
      r->effect_attr = Config::Array<Config::Array<int32_t>>(
          std::vector<Config::Array<int32_t>>{Config::Array<int32_t>(std::vector<int32_t>{1, k == 6 ? 250 : 500 * k})});
      rows.push_back(r);
    }
    Config::EquipSkillData::InitConfigs(rows);
  }
  void TearDown() override {
    Config::Rows<Config::EquipSkillData> none;
    Config::EquipSkillData::InitConfigs(none);
  }
  // The five-pair example: levels 3 to 15 with effects 500 to 2500.
  static std::string Text(int32_t s, size_t firstOpen = 5) {
    std::vector<PetEquipParts::Step> reached, open;
    for (int k = 1; k <= 5; ++k) (3 * k <= s ? reached : open).push_back({3 * k, k});
    return PetEquipParts::ResonanceText("{0}|{1}", reached, open, s, 15, firstOpen);
  }
};

TEST_F(ResonanceTest, GreyUpcomingStepsGreenReachedOnesAndTheLastAlone) {
  const std::string g = "<color=#10A34BFF>", grey = "<color=#939393FF>", e = "</color>";
  struct Case {
    int32_t s;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {0, grey + "(5%, 10%, 15%, 20%, 25%)" + e + "|" + grey + "(+3, +6, +9, +12, +15)" + e},
      {4, g + "5%" + e + grey + "(10%, 15%, 20%, 25%)" + e + "|" + g + "+3" + e + grey + "(+6, +9, +12, +15)" + e},
      {15, g + "25%" + e + "|" + g + "+15" + e},
  };
  for (const auto& c : cases) EXPECT_EQ(Text(c.s), c.expected) << c.s;
  // The strengthening page lists four upcoming steps while none is reached.
  EXPECT_EQ(Text(0, 4), grey + "(5%, 10%, 15%, 20%)" + e + "|" + grey + "(+3, +6, +9, +12)" + e);
  // Fewer steps than the form holds still show.
  EXPECT_EQ(PetEquipParts::ResonanceText("{0}", {}, {{3, 1}, {6, 2}}, 0, 6, 4), grey + "(5%, 10%)" + e);
  // An effect of 250 is 2 per cent (the remainder dropped).
  EXPECT_EQ(PetEquipParts::StepValue({3, 6}), 2);
}

TEST(EquipmentRulesTest, SpecialSkillLevelsRatesAndQualityColours) {
  const std::vector<int32_t> steps = {13080001, 0, 3, 6, 9};
  const std::vector<std::pair<int32_t, int32_t>> levels = {{0, 1}, {2, 1}, {3, 2}, {5, 2}, {6, 3}, {9, 4}, {15, 4}};
  for (auto [s, lv] : levels) EXPECT_EQ(WinPetEquipmentSingleDetails::GetSkillLv(steps, s), lv) << s;
  EXPECT_EQ(WinPetEquipmentSingleDetails::GetSkillLv({13080001, 0}, 9), 1);
  EXPECT_EQ(PetEquipParts::TwoDecimals(1250 / 100.0), "12.5");
  EXPECT_EQ(PetEquipParts::TwoDecimals(1000 / 100.0), "10");
  EXPECT_EQ(PetEquipParts::TwoDecimals(100.0 / 3), "33.33");
  EXPECT_EQ(WinPetEquipmentSingleDetails::QualityColor(6), "#FF4040");
  EXPECT_EQ(WinPetEquipmentSingleDetails::QualityColor(1), "#C1C1C1");
}

// --- The page ---

TEST_F(EquipmentTest, ThePageListsTheUnwornPiecesInOrderWithTheirLabels) {
  ASSERT_TRUE(OpenEquip());
  WinPetEquipment* page = Page();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(hub->gameObject()->Find("bg/right/PetEquipment/PetEquipment"), page->gameObject());
  EXPECT_TRUE(page->isInited);
  // The worn piece is not listed.
  EXPECT_THAT(GridInstances(), ::testing::ElementsAre(Equip::kFreeQ6, Equip::kFreeQ4, Equip::kFreeQ2, Equip::kFreeQ1));
  EXPECT_FALSE(page->_nothingText->activeSelf());
  SceneObject* q2 = Grid()->GetChild(2);
  // Strengthening 3 shows "+3" in the level-3 colour; 0 the bare name.
  EXPECT_EQ(LabelAt(q2->FindChild("Num")), Text("-1001502") + "<color=#00CD66FF>+3</color>");
  EXPECT_EQ(LabelAt(Grid()->GetChild(1)->FindChild("Num")), Text("-1001502"));
  EXPECT_EQ(LabelAt(q2->FindChild("Lv")), "LV.2");
  // Job 2 with skills for property 1000 suits the shown kind (role 2).
  EXPECT_TRUE(q2->FindChild("tuijian")->activeSelf());
  EXPECT_FALSE(Grid()->GetChild(0)->FindChild("tuijian")->activeSelf());
  EXPECT_EQ(page->GetFirstEquipment(), Grid()->GetChild(0));
}

TEST_F(EquipmentTest, AFullBuildMakesFiveCellsAFrameAndAnEmptyListShowsItsText) {
  ASSERT_TRUE(OpenEquip());
  WinPetEquipment* page = Page();
  ASSERT_NE(page, nullptr);
  // Eight more unworn pieces: twelve in all.
  for (int k = 0; k < 8; ++k) {
    Pb::Item item;
    item.set_configid(Equip::kQ1);
    item.set_instanceid(8000 + k);
    item.set_num(1);
    Pb::EquipInfo info;
    info.set_upgradelv(1);
    item.set_dataex(info.SerializeAsString());
    Model::User::Me->NoPileItemsDic.Set(8000 + k, Model::ItemBase::NewItemFromPb(item));
  }
  page->SetWindow();
  EXPECT_EQ(Grid()->childCount(), 5);
  EXPECT_FALSE(page->isInited);
  Step();
  EXPECT_EQ(Grid()->childCount(), 10);
  Step();
  EXPECT_EQ(Grid()->childCount(), 12);
  EXPECT_TRUE(page->isInited);

  for (int k = 0; k < 8; ++k) Model::User::Me->NoPileItemsDic.Remove(8000 + k);
  for (int32_t id : {Equip::kFreeQ1, Equip::kFreeQ2, Equip::kFreeQ4, Equip::kFreeQ6})
    Piece(id)->PetEquipmentData.WearPetID = Script::kWildPet;
  page->SetWindow();
  StepFrames(2);
  EXPECT_EQ(Grid()->childCount(), 0);
  EXPECT_TRUE(page->_nothingText->activeSelf());
  EXPECT_EQ(page->GetFirstEquipment(), nullptr);
  EXPECT_TRUE(page->isInited);
}

TEST_F(EquipmentTest, ARefilledCellShowsItsNewPiecesFrameAndIconAtOnce) {
  ASSERT_TRUE(OpenEquip());
  WinPetEquipment* page = Page();
  ASSERT_NE(page, nullptr);
  auto sprite = [](SceneObject* cell, const char* child) {
    const auto& s = cell->FindChild(child)->GetComponent<engine::Image>()->sprite();
    return s ? s->name() : std::string();
  };
  SceneObject* third = Grid()->GetChild(2);
  ASSERT_EQ(sprite(third, "Border"), "p_2");
  // A new quality-4 piece strengthened further comes second: the third cell
  // now shows the older quality-4 piece, whose sprites the page has drawn
  // already.
  Pb::Item item;
  item.set_configid(Equip::kQ4);
  item.set_instanceid(8000);
  item.set_num(1);
  Pb::EquipInfo info;
  info.set_upgradelv(1);
  info.set_strenglv(9);
  item.set_dataex(info.SerializeAsString());
  Model::User::Me->NoPileItemsDic.Set(8000, Model::ItemBase::NewItemFromPb(item));
  page->Refresh();
  ASSERT_EQ(Grid()->GetChild(2), third);
  ASSERT_THAT(GridInstances(),
              ::testing::ElementsAre(Equip::kFreeQ6, 8000, Equip::kFreeQ4, Equip::kFreeQ2, Equip::kFreeQ1));
  EXPECT_EQ(sprite(third, "Border"), "p_4");
  EXPECT_EQ(sprite(third, "Icon"), Piece(Equip::kFreeQ4)->configData->prop_icon);
  EXPECT_EQ(third->FindChild("Icon")->GetComponent<engine::Image>()->color(), engine::Color::white());
  Model::User::Me->NoPileItemsDic.Remove(8000);
}

TEST_F(EquipmentTest, TheDecomposeSlotShowsAPieceItHasDrawnBeforeAtOnce) {
  ASSERT_TRUE(OpenEquip());
  ASSERT_TRUE(OpenDetailsOf(Equip::kFreeQ1));
  auto* page = OpenDecompose();
  ASSERT_NE(page, nullptr);
  SceneObject* slot = page->gameObject()->Find("root/bg_Shuckle/btn_Equipment");
  auto sprite = [&](const char* child) {
    const auto& s = slot->FindChild(child)->GetComponent<engine::Image>()->sprite();
    return s ? s->name() : std::string();
  };
  ASSERT_EQ(sprite("Border"), "p_1");
  page->SetEquipmentData(Model::User::Me->GetNoPileItem(Equip::kFreeQ2), true);
  StepWithIo(3);
  ASSERT_EQ(sprite("Border"), "p_2");
  // Back to the first piece: its frame and icon come without a frame's wait.
  page->SetEquipmentData(Model::User::Me->GetNoPileItem(Equip::kFreeQ1), true);
  EXPECT_EQ(sprite("Border"), "p_1");
  EXPECT_EQ(sprite("Icon"), Piece(Equip::kFreeQ1)->configData->prop_icon);
}

TEST_F(EquipmentTest, APetChangeRedoesTheMarksWithoutARebuild) {
  ASSERT_TRUE(OpenEquip());
  ASSERT_NE(Page(), nullptr);
  SceneObject* first = Grid()->GetChild(0);
  SceneObject* mark = Grid()->GetChild(2)->FindChild("tuijian");
  ASSERT_TRUE(mark->activeSelf());
  // The wild pet's kind takes another role: the mark goes.
  Model::User::Me->GetPet(Script::kWildPet)->ProtoId = 13080001;
  Config::PetData::GetPetData(13080001)->team_role = 5;
  hub->SetCurrBattlePet(Model::User::Me->GetPet(Script::kWildPet));
  Model::User::Me->GetPet(Script::kWildPet)->EquipId = 0;
  hub->InitPetRightData(WinPet::PET_MENU::btn_equip, false);
  StepWithIo(2);
  EXPECT_EQ(Page()->ShowPet, Script::kWildPet);
  EXPECT_EQ(Grid()->GetChild(0), first);
  EXPECT_FALSE(mark->activeSelf());
  Config::PetData::GetPetData(13080001)->team_role = 2;
}

TEST_F(EquipmentTest, ACellsNewPieceRedPointIsHiddenAtEachEvaluation) {
  ASSERT_TRUE(OpenEquip());
  ASSERT_NE(Page(), nullptr);
  SceneObject* point = Grid()->GetChild(0)->FindChild("RedPoint");
  ASSERT_NE(point, nullptr);
  point->SetActive(true);
  Messenger::Broadcast(GlobalEvent::GetString(GlobalEvent_Type::红点_宠物装备_新宠物装备));
  Step(1.1);
  EXPECT_FALSE(point->activeSelf());
}

// --- Wearing and the details ---

class WornEquipmentTest : public EquipmentTest {
 protected:
  int32_t Wearer() const override { return Script::kBabyPet; }
};

TEST_F(WornEquipmentTest, APetWearingAPieceOpensOnItsDetailsAndTakingItOffBringsThePageBack) {
  ASSERT_TRUE(OpenEquip());
  ASSERT_NE(Details(), nullptr);
  EXPECT_EQ(Page(), nullptr);
  EXPECT_EQ(Details()->CurrentChoosePetEquipmentData->InstanceID, Equip::kWorn);
  EXPECT_FLOAT_EQ(InDetails("BG")->localPosition().x, 572.0f);
  EXPECT_TRUE(InDetails("BG/ButtonGroup/BT_Unsnatch")->activeSelf());
  EXPECT_FALSE(InDetails("BG/ButtonGroup/BT_Install")->activeSelf());
  // Quality 5 at strengthening 6.
  EXPECT_EQ(LabelAt(InDetails("BG/EquipmentPanel/Top/NameText")),
            "<color=#FF9600>" + Text("-1006304") + "</color><color=#00BFFF>+6</color>");

  ASSERT_TRUE(Tap(InDetails("BG/ButtonGroup/BT_Unsnatch/BT_Unsnatch")));
  Pump([&] { return Page() != nullptr && Page()->isInited; }, 3000);
  StepWithIo(3);
  EXPECT_EQ(EquipLast<Pb::Pet_TakeOnEquip>(30026).equipinstanceid(), 0);
  EXPECT_FLOAT_EQ(InDetails("BG")->localPosition().x, 0.0f);
  EXPECT_TRUE(InDetails("BG/ButtonGroup/BT_Install")->activeSelf());
  // The freed piece (quality 5) takes its place after the quality 6 one.
  EXPECT_THAT(GridInstances(),
              ::testing::ElementsAre(Equip::kFreeQ6, Equip::kWorn, Equip::kFreeQ4, Equip::kFreeQ2, Equip::kFreeQ1));

  // Wearing another piece closes the page and moves the details back.
  ASSERT_TRUE(OpenDetailsOf(Equip::kFreeQ2));
  ASSERT_TRUE(Tap(InDetails("BG/ButtonGroup/BT_Install/BT_Install")));
  Pump([&] { return Page() == nullptr; }, 3000);
  EXPECT_EQ(Page(), nullptr);
  EXPECT_EQ(EquipLast<Pb::Pet_TakeOnEquip>(30026).equipinstanceid(), Equip::kFreeQ2);
  EXPECT_FLOAT_EQ(InDetails("BG")->localPosition().x, 572.0f);
  EXPECT_EQ(Baby()->EquipId, Equip::kFreeQ2);
  EXPECT_EQ(Piece(Equip::kWorn)->PetEquipmentData.WearPetID, 0);
}

// A redraw of the hub leaves the open details of the same pet as they stand;
// another pet that wears a piece gets the details of its own piece.
TEST_F(WornEquipmentTest, ARedrawKeepsTheSamePetsDetailsAndAnotherWearerGetsItsOwnPiece) {
  ASSERT_TRUE(OpenEquip());
  ASSERT_NE(Details(), nullptr);
  SceneObject* icons = InDetails("BG/EquipmentPanel/Top/Property/Mask/PropertyGroup");
  ASSERT_GT(icons->childCount(), 0);
  const engine::Ref<SceneObject> icon(icons->GetChild(0));
  const std::string name = LabelAt(InDetails("BG/EquipmentPanel/Top/NameText"));

  hub->UpdateUIInfo();
  StepWithIo(2);
  EXPECT_TRUE(icon.get() != nullptr) << "the open details were drawn anew";
  EXPECT_EQ(LabelAt(InDetails("BG/EquipmentPanel/Top/NameText")), name);
  EXPECT_EQ(Page(), nullptr);

  // The wild pet wears the quality 6 piece (strengthening 2).
  Model::User::Me->GetPet(Script::kWildPet)->EquipId = Equip::kFreeQ6;
  hub->SetCurrBattlePet(Model::User::Me->GetPet(Script::kWildPet));
  hub->InitPetRightData(WinPet::PET_MENU::btn_equip, false);
  StepWithIo(2);
  ASSERT_NE(Details(), nullptr);
  EXPECT_EQ(LabelAt(InDetails("BG/EquipmentPanel/Top/NameText")),
            "<color=#FF4040>" + Text("-1006305") + "</color><color=#00CD66>+2</color>");
  EXPECT_EQ(Page(), nullptr);
}

TEST_F(EquipmentTest, TheDetailsShowPropertiesWithTheBonusAndASecondLevelUpPressAddsOneWindow) {
  ASSERT_TRUE(OpenEquip());
  ASSERT_TRUE(OpenDetailsOf(Equip::kFreeQ6));
  // Quality 6, level 4, strengthening 2 (attr_rate 500): HP row first.
  EXPECT_EQ(LabelAt(InDetails("BG/EquipmentPanel/Top/NameText")),
            "<color=#FF4040>" + Text("-1006305") + "</color><color=#00CD66>+2</color>");
  EXPECT_EQ(LabelAt(InDetails("BG/EquipmentPanel/Middle/Mask/Group/Row0/PropertyText")),
            "2400 + <color=#22AD16FF>5%</color>");
  EXPECT_EQ(LabelAt(InDetails("BG/EquipmentPanel/Middle/Mask/Group/Row1/PropertyText")),
            "20 + <color=#22AD16FF>5%</color>");
  // Two property ids of the same skills give two icons, each once.
  EXPECT_EQ(InDetails("BG/EquipmentPanel/Top/Property/Mask/PropertyGroup")->childCount(), 2);
  // The quality frame is drawn sliced.
  EXPECT_EQ(InDetails("BG/EquipmentPanel/Top/Equipment/Border")->GetComponent<engine::Image>()->type(),
            engine::Image::Type::Sliced);
  // The special skill of a quality 6 piece, level 1 below strengthening 3.
  EXPECT_TRUE(InDetails("BG/skill_bg")->activeSelf());

  // Two presses before the window has started.
  Details()->ClickLvUp();
  Details()->ClickLvUp();
  Pump([&] { return LvUp() != nullptr; }, 3000);
  StepWithIo(3);
  int windows = 0;
  for (const auto& plug : hub->winPlugs) windows += dynamic_cast<WinPetEquipmentLvUp*>(plug.get()) ? 1 : 0;
  EXPECT_EQ(windows, 1);
}

// The details keep their lower part free: the rows, the buttons and the
// special-skill and resonance texts stand in the panel's upper part, so the
// pet guide's talk bubble, which stands over the lower part as its hand
// points at the pet bag below, covers none of them.
TEST_F(EquipmentTest, TheDetailsKeepTheirLowerPartFreeOfText) {
  ASSERT_TRUE(OpenEquip());
  ASSERT_TRUE(OpenDetailsOf(Equip::kFreeQ6));
  StepWithIo(2);
  const auto* panel = InDetails("BG")->GetComponent<engine::RectTransform>();
  ASSERT_NE(panel, nullptr);
  const auto box = panel->GetWorldCorners();
  const float bottom = box[0].y, height = box[1].y - box[0].y;
  ASSERT_GT(height, 0);
  // The talk bubble's height in the panel's units (120 of its 700).
  constexpr float kFree = 120.0f / 700.0f;
  for (const char* path : {"BG/EquipmentPanel/Middle/Mask/Group/Row5/PropertyText", "BG/ButtonGroup",
                           "BG/EquipmentPanel/Bottom/EquipmentSpecialSkil/Mask/EquipmentSpecialSkillText",
                           "BG/EquipmentPanel/Bottom/EquipmentResonate/Mask/EquipmentResonateText"}) {
    SceneObject* part = InDetails(path);
    ASSERT_NE(part, nullptr) << path;
    const auto corners = part->GetComponent<engine::RectTransform>()->GetWorldCorners();
    EXPECT_GE((corners[0].y - bottom) / height, kFree) << path;
  }
  EXPECT_FALSE(LabelAt(InDetails("BG/EquipmentPanel/Bottom/EquipmentSpecialSkil/Mask/EquipmentSpecialSkillText")).empty());
}

// --- Level-up ---

TEST_F(EquipmentTest, LevelUpChecksGoldAndStacksSendsOnceAndWaitsForTheAnswerUntilOpenedAnew) {
  ASSERT_TRUE(OpenEquip());
  ASSERT_TRUE(OpenDetailsOf(Equip::kFreeQ2));
  ASSERT_TRUE(Tap(InDetails("BG/ButtonGroup/BT_LvUp/BT_LvUp")));
  Pump([&] { return LvUp() != nullptr; }, 3000);
  StepWithIo(3);
  WinPetEquipmentLvUp* win = LvUp();
  ASSERT_NE(win, nullptr);
  // Level 2 to 3 of quality 2: 600 gold and two shards.
  ASSERT_EQ(win->GetNeedConsumePropNum(1), 600);
  ASSERT_EQ(win->GetNeedConsumePropNum(Equip::kShard), 2);
  SceneObject* lvUp = win->gameObject()->Find("BG/BT_LvUp");
  SceneObject* grid = win->gameObject()->Find("BG/Bottom/BG/Mask/PropGroup");
  EXPECT_EQ(grid->childCount(), 2);
  EXPECT_EQ(win->gameObject()->Find("BG/Top/Equipment/Border")->GetComponent<engine::Image>()->type(),
            engine::Image::Type::Sliced);
  // The materials are item cells: the count against the player's stock, and
  // a tap (with no click sound) to the item's details.
  SceneObject* shard = grid->FindChild(std::to_string(Equip::kShard));
  ASSERT_NE(shard, nullptr);
  Pump([&] { return !LabelAt(shard->FindChild("Num")).empty(); }, 600);
  EXPECT_EQ(LabelAt(shard->FindChild("Num")), "<color=#00a8ff>3</color>/2");
  auto* trigger = shard->GetComponent<UIPointerEventTrigger>();
  ASSERT_NE(trigger, nullptr);
  ASSERT_EQ(trigger->delegates.size(), 1u);
  EXPECT_EQ(trigger->delegates[0].uiType, UIPointerEventTrigger::UIType::Other);

  Model::User::Me->Gold = 599;
  manager().CloseAllTips();
  ASSERT_TRUE(Tap(lvUp));
  EXPECT_EQ(LastTip(), Text("-300117"));
  Model::User::Me->Gold = 600;
  Model::User::Me->GetPileItemByConfig(Equip::kShard)->Num = 1;
  ASSERT_TRUE(Tap(lvUp));
  EXPECT_EQ(LastTip(), Text("-1006059"));
  StepWithIo(3);
  EXPECT_EQ(EquipLogged(30024), 0);

  // Exactly enough: one request, and no second one before the answer.
  Model::User::Me->GetPileItemByConfig(Equip::kShard)->Num = 2;
  manager().CloseAllTips();
  equip->SetMode(30024, Equip::Mode::Refuse, 5001);
  ASSERT_TRUE(Tap(lvUp));
  ASSERT_TRUE(Tap(lvUp));
  Pump([&] { return LastTip() == "5001"; }, 3000);
  EXPECT_EQ(LastTip(), "5001");
  EXPECT_EQ(EquipLogged(30024), 1);
  EXPECT_EQ(EquipLast<Pb::EquipUpGrade_Req>(30024).equipinstid(), Equip::kFreeQ2);
  // The refusal reaches no window: the window keeps waiting, however long.
  equip->SetMode(30024, Equip::Mode::Answer);
  StepClock(6.0);
  ASSERT_TRUE(Tap(lvUp));
  StepWithIo(3);
  EXPECT_EQ(EquipLogged(30024), 1);
  // Opened anew, it sends again. Its close button sounds the close click.
  sounds.clear();
  ASSERT_TRUE(Tap(win->gameObject()->Find("BG/Title/BT_Close")));
  Pump([&] { return LvUp() == nullptr; }, 3000);
  EXPECT_THAT(sounds, ::testing::ElementsAre("event:/UI/old/Cleanbb"));
  ASSERT_TRUE(Tap(InDetails("BG/ButtonGroup/BT_LvUp/BT_LvUp")));
  Pump([&] { return LvUp() != nullptr; }, 3000);
  StepWithIo(3);
  win = LvUp();
  ASSERT_NE(win, nullptr);
  ASSERT_TRUE(Tap(win->gameObject()->Find("BG/BT_LvUp")));
  Pump([&] { return Piece(Equip::kFreeQ2)->PetEquipmentData.CurrentLv == 3; }, 3000);
  StepWithIo(3);
  EXPECT_EQ(EquipLogged(30024), 2);
  EXPECT_EQ(LabelAt(win->gameObject()->Find("BG/Top/Lv/CurrentLvText")), "LV.3");
  // The page refills and the details follow the answer.
  EXPECT_EQ(LabelAt(Grid()->GetChild(2)->FindChild("Lv")), "LV.3");
  EXPECT_EQ(LabelAt(InDetails("BG/EquipmentPanel/Top/Equipment/Lv")), "LV.3");
}

TEST_F(EquipmentTest, TheLastLevelHidesTheButtonAndShowsTheMaxTextOverAnEmptyGrid) {
  ASSERT_TRUE(OpenEquip());
  ASSERT_TRUE(OpenDetailsOf(Equip::kFreeQ6));
  Piece(Equip::kFreeQ6)->PetEquipmentData.CurrentLv = 4;
  ASSERT_TRUE(Tap(InDetails("BG/ButtonGroup/BT_LvUp/BT_LvUp")));
  Pump([&] { return LvUp() != nullptr; }, 3000);
  StepWithIo(3);
  WinPetEquipmentLvUp* win = LvUp();
  ASSERT_NE(win, nullptr);
  Model::User::Me->Gold = 100000;
  Model::User::Me->GetPileItemByConfig(Equip::kShard)->Num = 5;
  ASSERT_TRUE(Tap(win->gameObject()->Find("BG/BT_LvUp")));
  Pump([&] { return Piece(Equip::kFreeQ6)->PetEquipmentData.CurrentLv == 5; }, 3000);
  StepWithIo(3);
  EXPECT_FALSE(win->gameObject()->Find("BG/BT_LvUp")->activeSelf());
  EXPECT_TRUE(win->gameObject()->Find("BG/Bottom/BG/MaxText")->activeSelf());
  EXPECT_EQ(win->gameObject()->Find("BG/Bottom/BG/Mask/PropGroup")->childCount(), 0);
  EXPECT_EQ(LabelAt(win->gameObject()->Find("BG/Top/Lv/NextLvText")), "<color=#22AD16FF>LV.</color>");
  // The details' button (under the window) goes by the table's last row,
  // whose id is the row count, not by the piece's quality: below that row's
  // level it does not tip, at it it only tips.
  auto last = std::make_shared<Config::EquipLevelData>();
  last->id = static_cast<int32_t>(Config::EquipLevelData::EquipLevelConfigDic.Count()) + 1;
  last->quility = 9;
  last->level = 6;
  Config::EquipLevelData::EquipLevelConfigDic.Set(last->id, last);
  manager().CloseAllTips();
  Details()->ClickLvUp();
  EXPECT_TRUE(TipTexts().empty());
  last->level = 5;
  Details()->ClickLvUp();
  EXPECT_EQ(LastTip(), "已升级到最高等级");
}

// --- The viewing window ---

TEST_F(EquipmentTest, TheViewingWindowShowsABareItemIdAtLevelOneWithoutButtonsAndClosesWithIt) {
  auto open = [&](std::any param) {
    auto info = manager().CreateWindow(BundlePath::petequipment_ui, MainWinFile::PetEquipmentSingleDetailsMain,
                                       "WinPetEquipmentSingleDetailsMain");
    info->SetParam(std::move(param)).Open();
    Pump([&] { return info->Win() != nullptr; }, 3000);
    StepWithIo(4);
    return info->Win();
  };
  // No pet window: no recommendation mark.
  ExpectError("show_tj_tip_tran or save_pet == null or equip is null");
  MainWin* view = open(std::any(Equip::kQ4));
  ASSERT_NE(view, nullptr);
  auto* details = view->GetWinPlug<WinPetEquipmentSingleDetails>();
  ASSERT_NE(details, nullptr);
  EXPECT_EQ(LabelAt(details->gameObject()->Find("BG/EquipmentPanel/Top/Equipment/Lv")), "LV.1");
  EXPECT_EQ(details->CurrentEquipmentStrengthenLv, 0);
  EXPECT_FALSE(details->gameObject()->Find("BG/ButtonGroup")->activeSelf());
  EXPECT_FALSE(details->gameObject()->Find("BG/EquipmentPanel/Top/btn_Decompose")->activeSelf());
  // Its close button closes the window.
  ASSERT_TRUE(Tap(details->gameObject()->Find("BG/Title/BT_Close")));
  StepWithIo(3);
  EXPECT_EQ(manager().GetWindow("WinPetEquipmentSingleDetailsMain"), nullptr);

  // Another item is shown as well, and closes as well.
  MainWin* other = open(std::any(Script::kSlotItem));
  ASSERT_NE(other, nullptr);
  auto* shown = other->GetWinPlug<WinPetEquipmentSingleDetails>();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(LabelAt(shown->gameObject()->Find("BG/EquipmentPanel/Top/Equipment/Lv")), "LV.1");
  ASSERT_TRUE(Tap(shown->gameObject()->Find("BG/Title/BT_Close")));
  StepWithIo(3);
  EXPECT_EQ(manager().GetWindow("WinPetEquipmentSingleDetailsMain"), nullptr);

  // Without a parameter the details come empty, and still close the window.
  ExpectError("错误 CurrentChoosePetEquipmentData is null");
  MainWin* empty = open(std::any());
  ASSERT_NE(empty, nullptr);
  auto* none = empty->GetWinPlug<WinPetEquipmentSingleDetails>();
  ASSERT_NE(none, nullptr);
  EXPECT_FALSE(none->gameObject()->Find("BG/skill_bg")->activeSelf());
  ASSERT_TRUE(Tap(none->gameObject()->Find("BG/Title/BT_Close")));
  StepWithIo(3);
  EXPECT_EQ(manager().GetWindow("WinPetEquipmentSingleDetailsMain"), nullptr);
}

// --- Strengthening and its material chooser ---

class StrengthenTest : public EquipmentTest {
 protected:
  WinPetEquipmentStrengthen* Strengthen() const {
    return hub ? hub->GetWinPlug<WinPetEquipmentStrengthen>() : nullptr;
  }
  WinWinPetEquipmentStrengthenMaterial* Chooser() const {
    return hub ? hub->GetWinPlug<WinWinPetEquipmentStrengthenMaterial>() : nullptr;
  }
  WinPetEquipmentStrengthen* OpenStrengthen(int32_t instance) { return OpenEquip() ? StrengthenOf(instance) : nullptr; }
  // From the open equipment page: the details of `instance`, then its
  // strengthening page.
  WinPetEquipmentStrengthen* StrengthenOf(int32_t instance) {
    if (!OpenDetailsOf(instance)) return nullptr;
    if (!Tap(InDetails("BG/ButtonGroup/BT_Strengthen/BT_Strengthen"))) return nullptr;
    Pump([&] { return Strengthen() != nullptr; }, 3000);
    StepWithIo(3);
    return Strengthen();
  }
  WinWinPetEquipmentStrengthenMaterial* OpenChooser() {
    if (!Tap(Strengthen()->gameObject()->Find("BG/Bottom/BG/Bt_ConsumeProp1"))) return nullptr;
    Pump([&] { return Chooser() && Chooser()->isInited; }, 3000);
    StepWithIo(2);
    return Chooser();
  }
  std::vector<WinWinPetEquipmentStrengthenMaterialSingle*> Cells() const {
    std::vector<WinWinPetEquipmentStrengthenMaterialSingle*> out;
    SceneObject* group = Chooser() ? Chooser()->gameObject()->Find("BG/Middle/Mask/Group") : nullptr;
    for (int i = 0; group && i < group->childCount(); ++i)
      if (auto* cell = group->GetChild(i)->GetComponent<WinWinPetEquipmentStrengthenMaterialSingle>()) out.push_back(cell);
    return out;
  }
};

TEST_F(StrengthenTest, TheChanceOfEachKindOfMaterialAndThreeAboveAHundred) {
  ASSERT_TRUE(OpenEquip());
  // Quality 2 at strengthening 3: the need is 1.2 x 750 = 900.
  const Model::ItemBase* target = Piece(Equip::kFreeQ2);
  auto item = [](int32_t instance) { return Model::User::Me->GetNoPileItem(instance); };
  auto stack = [](int32_t kind) { return Model::User::Me->GetPileItemByConfig(kind); };
  struct Case {
    std::vector<Model::ItemPtr> list;
    double chance;
  };
  const std::vector<Case> cases = {
      {{item(Equip::kFreeQ1)}, 100.0 / 900 * 100},         // 1.0 x score 100
      {{stack(Equip::kStoneFlat)}, 300.0 / 900 * 100},     // a flat 300
      {{stack(Equip::kStoneShare)}, 25},                    // a quarter of the need
      {{}, 0},
      {{item(Equip::kFreeQ6), item(Equip::kFreeQ4), stack(Equip::kStoneFlat)}, (780.0 + 180 + 300) / 900 * 100},
  };
  for (size_t i = 0; i < cases.size(); ++i)
    EXPECT_NEAR(WinPetEquipmentStrengthen::GetStrengthenProbability(target, cases[i].list), cases[i].chance, 1e-4) << i;
  EXPECT_EQ(PetEquipParts::TwoDecimals(WinPetEquipmentStrengthen::GetStrengthenProbability(target, cases[4].list)), "140");
}

TEST_F(StrengthenTest, TheChooserMarksAStackPerUnitRefusesAFourthAndAStrengtheningSendsItThreeTimes) {
  WinPetEquipmentStrengthen* page = OpenStrengthen(Equip::kFreeQ2);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->gameObject()->Find("BG/Top/Equipment/Border")->GetComponent<engine::Image>()->type(),
            engine::Image::Type::Sliced);
  // Below the protect range: a full refresh shows the opening rate, and a
  // choice the chance of the chosen materials.
  const std::string kept = "，" + Text("-1001621");
  SceneObject* rate = page->gameObject()->Find("BG/Bottom/BG/StrengthenSuccessRateText");
  EXPECT_EQ(LabelAt(rate), Localization::StrFormat("-1001620", 0, kept));
  ASSERT_NE(OpenChooser(), nullptr);
  auto cells = Cells();
  // Pieces first (the worn one and the target never), then five units of
  // the flat stone and two of the share stone.
  ASSERT_EQ(cells.size(), 10u);
  std::vector<int32_t> order;
  for (auto* cell : cells) order.push_back(cell->MaterialData->InstanceID);
  EXPECT_THAT(order, ::testing::ElementsAre(Equip::kFreeQ1, Equip::kFreeQ4, Equip::kFreeQ6, Equip::kStoneFlatStack,
                                            Equip::kStoneFlatStack, Equip::kStoneFlatStack, Equip::kStoneFlatStack,
                                            Equip::kStoneFlatStack, Equip::kStoneShareStack, Equip::kStoneShareStack));
  for (int k = 3; k < 6; ++k) ASSERT_TRUE(Tap(cells[k]->gameObject()));
  manager().CloseAllTips();
  ASSERT_TRUE(Tap(cells[6]->gameObject()));
  EXPECT_EQ(LastTip(), Text("-1006061"));
  EXPECT_FALSE(cells[6]->IsChoose);
  ASSERT_EQ(page->ConsumePropList.size(), 3u);
  // Closing keeps the choice and redraws the page's slots; the close
  // button sounds the close click.
  sounds.clear();
  ASSERT_TRUE(Tap(Chooser()->gameObject()->Find("BG/Title/BT_Close")));
  StepWithIo(2);
  EXPECT_THAT(sounds, ::testing::ElementsAre("event:/UI/old/Cleanbb"));
  EXPECT_EQ(LabelAt(page->gameObject()->Find("BG/Bottom/BG/Bt_ConsumeProp3")->GetChild(2)),
            std::to_string(Equip::kStoneFlatStack));
  EXPECT_EQ(LabelAt(rate), Localization::StrFormat("-1001624", PetEquipParts::TwoDecimals(page->GetStrengthenProbability()),
                                                   kept));

  // Right after the send the choice empties, the page refreshes and the
  // slots reset; a refusal gives nothing back.
  equip->SetMode(30025, Equip::Mode::Refuse, 5002);
  manager().CloseAllTips();
  SceneObject* press = page->gameObject()->Find("BG/BT_Strengthen");
  ASSERT_TRUE(Tap(press));
  EXPECT_TRUE(page->ConsumePropList.empty());
  EXPECT_EQ(LabelAt(rate), Localization::StrFormat("-1001620", 0, kept));
  for (int k = 1; k <= 3; ++k) {
    SceneObject* slot = page->gameObject()->Find("BG/Bottom/BG/Bt_ConsumeProp" + std::to_string(k));
    EXPECT_TRUE(slot->FindChild("BT_Add")->activeSelf()) << k;
    EXPECT_FALSE(slot->FindChild("Icon")->activeSelf()) << k;
  }
  Pump([&] { return LastTip() == "5002"; }, 3000);
  Pump([&] { return EquipLogged(30025) == 1; }, 3000);
  ASSERT_EQ(EquipLogged(30025), 1);
  const auto sent = EquipLast<Pb::EquipStreng>(30025);
  EXPECT_THAT(sent.costitemid(), ::testing::ElementsAre(Equip::kStoneFlatStack, Equip::kStoneFlatStack,
                                                        Equip::kStoneFlatStack));
  EXPECT_EQ(sent.mainequipinstid(), Equip::kFreeQ2);
  EXPECT_TRUE(page->ConsumePropList.empty());
  EXPECT_TRUE(page->gameObject()->Find("BG/Bottom/BG/Bt_ConsumeProp1/BT_Add")->activeSelf());

  // Nothing chosen: a press only tips.
  manager().CloseAllTips();
  ASSERT_TRUE(Tap(press));
  EXPECT_EQ(LastTip(), Text("-300782"));
  // Chosen again, the next press goes out at once; the answer shows 1 s
  // later.
  equip->SetMode(30025, Equip::Mode::Answer);
  ASSERT_TRUE(Tap(page->gameObject()->Find("BG/btn_audio_choose")));
  ASSERT_FALSE(page->ConsumePropList.empty());
  sounds.clear();
  ASSERT_TRUE(Tap(press));
  EXPECT_TRUE(page->ConsumePropList.empty());
  Pump([&] { return EquipLogged(30025) == 2; }, 3000);
  ASSERT_EQ(EquipLogged(30025), 2);
  Pump([&] { return Piece(Equip::kFreeQ2)->PetEquipmentData.CurrentStrengLv == 4; }, 3000);
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "event:/UI/0725/QHchenggong"), 0);
  StepWithIo(40);
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "event:/UI/0725/QHchenggong"), 1);
  EXPECT_TRUE(page->ConsumePropList.empty());
  EXPECT_EQ(LabelAt(page->gameObject()->Find("BG/Top/Border/StrengthenLv/CurrentLvText")), "+4");
  EXPECT_EQ(LabelAt(rate), Localization::StrFormat("-1001620", 0, kept));
}

// No pet wears the sample's worn piece: it is free at strengthening 6.
class UnwornStrengthenTest : public StrengthenTest {
 protected:
  int32_t Wearer() const override { return 0; }
};

// The protect block: below the protect range the toggle is dead and off and
// no protect picture shows; inside it the toggle is live, starts off, and
// the protect item shows in its quality frame. A tap turns the protection
// on and off with its check mark and note, and goes out with the request;
// once the protect item is spent the answer's refresh turns it all off.
TEST_F(UnwornStrengthenTest, TheProtectToggleIsLiveOnlyInsideTheRangeAndTheProtectItemShowsInItsFrame) {
  const std::string kept = "，" + Text("-1001621");
  const std::string lost = "，<color=#FF0026FF>" + Text("-1001622") + "</color>";
  auto toggleOf = [](WinPetEquipmentStrengthen* page) {
    return page->gameObject()->Find("BG/Bottom/BG/SpecialProp/BT_Check_OFF")->GetComponent<engine::Toggle>();
  };
  auto checkShown = [](WinPetEquipmentStrengthen* page) {
    return page->gameObject()->Find("BG/Bottom/BG/SpecialProp/BT_Check_OFF/BT_Check_ON")->activeSelf();
  };
  auto sprite = [](WinPetEquipmentStrengthen* page, const char* path) {
    auto* image = page->gameObject()->Find(path)->GetComponent<engine::Image>();
    return image->sprite() ? image->sprite()->name() : std::string();
  };
  const char* frame = "BG/Bottom/BG/SpecialProp/BT_SpecialProp/Broder";
  const char* icon = "BG/Bottom/BG/SpecialProp/BT_SpecialProp/Icon";

  // Strengthening 3, below the range of 5 to 10.
  ASSERT_TRUE(OpenEquip());
  WinPetEquipmentStrengthen* page = StrengthenOf(Equip::kFreeQ2);
  ASSERT_NE(page, nullptr);
  engine::Toggle* toggle = toggleOf(page);
  ASSERT_NE(toggle, nullptr);
  EXPECT_FALSE(toggle->interactable());
  EXPECT_FALSE(toggle->isOn());
  EXPECT_FALSE(checkShown(page));
  EXPECT_FALSE(page->gameObject()->Find(icon)->activeSelf());
  manager().CloseAllTips();
  ASSERT_TRUE(Tap(page->gameObject()->Find("BG/Bottom/BG/SpecialProp/BT_Check_OFF")));
  EXPECT_EQ(LastTip(), Localization::StrFormat("-1005957", Text("-1006402"), 5, 10));
  EXPECT_FALSE(toggle->isOn());
  sounds.clear();
  ASSERT_TRUE(Tap(page->gameObject()->Find("BG/Title/BT_Close")));
  Pump([&] { return Strengthen() == nullptr; }, 3000);
  EXPECT_THAT(sounds, ::testing::ElementsAre("event:/UI/old/Cleanbb"));

  // The piece at strengthening 6, inside it, with the one protect item the
  // level needs.
  page = StrengthenOf(Equip::kWorn);
  ASSERT_NE(page, nullptr);
  toggle = toggleOf(page);
  EXPECT_TRUE(toggle->interactable());
  EXPECT_FALSE(toggle->isOn());
  EXPECT_FALSE(checkShown(page));
  Pump([&] { return !sprite(page, frame).empty() && !sprite(page, icon).empty(); }, 3000);
  EXPECT_EQ(sprite(page, frame), "p_4");
  EXPECT_EQ(sprite(page, icon), "icon_10300201");
  EXPECT_TRUE(page->gameObject()->Find(icon)->activeSelf());
  SceneObject* rate = page->gameObject()->Find("BG/Bottom/BG/StrengthenSuccessRateText");
  SceneObject* check = page->gameObject()->Find("BG/Bottom/BG/SpecialProp/BT_Check_OFF");
  ASSERT_TRUE(Tap(check));
  EXPECT_TRUE(toggle->isOn());
  EXPECT_TRUE(checkShown(page));
  EXPECT_EQ(LabelAt(rate), Localization::StrFormat("-1001624", "0", kept));
  ASSERT_TRUE(Tap(check));
  EXPECT_FALSE(toggle->isOn());
  EXPECT_FALSE(checkShown(page));
  EXPECT_EQ(LabelAt(rate), Localization::StrFormat("-1001624", "0", lost));

  // Without enough protect items a tap only tips: the toggle stays off.
  auto protect = Model::User::Me->GetPileItemByConfig(Equip::kProtect);
  ASSERT_NE(protect, nullptr);
  protect->Num = 0;
  manager().CloseAllTips();
  ASSERT_TRUE(Tap(check));
  EXPECT_EQ(LastTip(), Text("-300028"));
  EXPECT_FALSE(toggle->isOn());
  EXPECT_FALSE(checkShown(page));
  protect->Num = 1;
  ASSERT_TRUE(Tap(check));
  EXPECT_TRUE(toggle->isOn());

  // Protected, the request says so; the protect item spent before the
  // answer shows, its refresh turns the protection off.
  ASSERT_TRUE(Tap(page->gameObject()->Find("BG/btn_audio_choose")));
  ASSERT_TRUE(Tap(page->gameObject()->Find("BG/BT_Strengthen")));
  Pump([&] { return EquipLogged(30025) == 1; }, 3000);
  ASSERT_EQ(EquipLogged(30025), 1);
  EXPECT_TRUE(EquipLast<Pb::EquipStreng>(30025).isuseprotectitem());
  Pump([&] { return Piece(Equip::kWorn)->PetEquipmentData.CurrentStrengLv == 7; }, 3000);
  protect->Num = 0;
  StepWithIo(40);
  EXPECT_EQ(LabelAt(page->gameObject()->Find("BG/Top/Border/StrengthenLv/CurrentLvText")), "+7");
  EXPECT_TRUE(toggle->interactable());
  EXPECT_FALSE(toggle->isOn());
  EXPECT_FALSE(checkShown(page));
  EXPECT_EQ(LabelAt(page->gameObject()->Find("BG/Bottom/BG/SpecialProp/BT_SpecialProp/Num")),
            "<color=#ff0000FF>1</color>/0");
  EXPECT_EQ(LabelAt(rate), Localization::StrFormat("-1001620", 0, lost));

  // The bag takes the spent stack away: the count empties.
  Pb::BagItemChange_Notify gone;
  auto* removed = gone.add_removelist();
  removed->set_configid(Equip::kProtect);
  removed->set_instanceid(protect->InstanceID);
  ASSERT_TRUE(server_->SendMessage(ClientType::Game, PbID::Message::BagItemChangeNotify, gone));
  SceneObject* count = page->gameObject()->Find("BG/Bottom/BG/SpecialProp/BT_SpecialProp/Num");
  EXPECT_TRUE(Pump([&] { return LabelAt(count).empty(); }, 3000));
  EXPECT_EQ(Model::User::Me->GetPileItemByConfig(Equip::kProtect), nullptr);
}

TEST_F(StrengthenTest, ALoadCutShortByHidingThePetWindowLeavesTheCellsAndSlotsOpenable) {
  ASSERT_TRUE(OpenEquip());
  // A cell press, then the pet window hidden before the details arrive: the
  // load stops with it, none come, and the next press opens them.
  SceneObject* cell = Grid()->GetChild(2);
  {
    engine::testing::UiDriver ui(runtime(), kFrameSeconds);
    ASSERT_TRUE(ui.Tap(cell));
  }
  hub->gameObject()->SetActive(false);
  StepWithIo(3);
  hub->gameObject()->SetActive(true);
  StepWithIo(3);
  EXPECT_EQ(Details(), nullptr);
  WinPetEquipmentStrengthen* page = StrengthenOf(Equip::kFreeQ2);
  ASSERT_NE(page, nullptr);
  auto* decompose = OpenDecompose();
  ASSERT_NE(decompose, nullptr);
  auto choosers = [&] {
    return std::vector<bool>{Chooser() != nullptr, hub->GetWinPlug<WinPetEquipmentChoose>() != nullptr};
  };
  // A slot press, then the pet window hidden before the chooser arrives: the
  // load stops with it, and none comes.
  const std::vector<std::pair<SceneObject*, size_t>> slots = {
      {page->gameObject()->Find("BG/Bottom/BG/Bt_ConsumeProp1"), 0},
      {decompose->gameObject()->Find("root/bg_Shuckle/btn_Equipment"), 1}};
  for (const auto& [slot, which] : slots) {
    engine::testing::UiDriver ui(runtime(), kFrameSeconds);
    ASSERT_TRUE(ui.Tap(slot)) << which;
    hub->gameObject()->SetActive(false);
    StepWithIo(3);
    hub->gameObject()->SetActive(true);
    StepWithIo(3);
    EXPECT_FALSE(choosers()[which]) << which;
    // Shown again, the same slot opens its chooser.
    ASSERT_TRUE(Tap(slot)) << which;
    Pump([&] { return choosers()[which]; }, 3000);
    StepWithIo(2);
    EXPECT_TRUE(choosers()[which]) << which;
    // The strengthening sheets lie over the decompose page.
    if (which == 0) {
      ASSERT_TRUE(Tap(Chooser()->gameObject()->Find("BG/Title/BT_Close")));
      ASSERT_TRUE(Tap(page->gameObject()->Find("BG/Title/BT_Close")));
      StepWithIo(2);
    }
  }
}

TEST_F(StrengthenTest, TheOneKeyChoiceStopsAtAHundredAndTheHighestLevelOnlyTips) {
  WinPetEquipmentStrengthen* page = OpenStrengthen(Equip::kFreeQ2);
  ASSERT_NE(page, nullptr);
  // Three small candidates are all chosen (11% + 20% + 87%).
  ASSERT_TRUE(Tap(page->gameObject()->Find("BG/btn_audio_choose")));
  ASSERT_EQ(page->ConsumePropList.size(), 3u);
  EXPECT_EQ(page->ConsumePropList[2]->InstanceID, Equip::kFreeQ6);
  // The first candidate alone reaching 100: only it.
  Piece(Equip::kFreeQ1)->PetEquipmentData.CurrentStrengLv = 15;  // score 1600
  page->ConsumePropList.clear();
  ASSERT_TRUE(Tap(page->gameObject()->Find("BG/btn_audio_choose")));
  ASSERT_EQ(page->ConsumePropList.size(), 1u);
  EXPECT_EQ(page->ConsumePropList[0]->InstanceID, Equip::kFreeQ1);
  manager().CloseAllTips();
  ASSERT_TRUE(Tap(page->gameObject()->Find("BG/btn_audio_choose")));
  EXPECT_EQ(LastTip(), Text("-1005485"));

  Piece(Equip::kFreeQ2)->PetEquipmentData.CurrentStrengLv = 15;
  Model::User::Me->Gold = 100000;
  ASSERT_TRUE(Tap(page->gameObject()->Find("BG/BT_Strengthen")));
  EXPECT_EQ(LastTip(), Text("-300783"));
  StepWithIo(3);
  EXPECT_EQ(EquipLogged(30025), 0);
}

}  // namespace

namespace {

TEST_F(EquipmentTest, ARepeatedLevelUpMaterialIsCheckedOnceWithItsLaterCount) {
  // Level 3 of quality 2 asks for the shards twice: five, then two.
  const auto row = Config::EquipLevelData::GetEquipLevelDataByLvAndQuility(3, 2);
  ASSERT_NE(row, nullptr);
  const auto kept = row->consume;
  std::vector<Config::Array<int32_t>> entries;
  for (const auto& e : kept) entries.emplace_back(std::vector<int32_t>(e.begin(), e.end()));
  ASSERT_FALSE(entries.empty());
  const int32_t kind = entries[0][0];
  entries.insert(entries.begin(), Config::Array<int32_t>(std::vector<int32_t>{kind, Equip::kShard, 5}));
  row->consume = Config::Array<Config::Array<int32_t>>(entries);
  ASSERT_TRUE(OpenEquip());
  ASSERT_TRUE(OpenDetailsOf(Equip::kFreeQ2));
  ASSERT_TRUE(Tap(InDetails("BG/ButtonGroup/BT_LvUp/BT_LvUp")));
  Pump([&] { return LvUp() != nullptr; }, 3000);
  StepWithIo(3);
  ASSERT_NE(LvUp(), nullptr);
  // Three shards held cover the later count, so the request goes.
  Model::User::Me->Gold = 600;
  Model::User::Me->GetPileItemByConfig(Equip::kShard)->Num = 3;
  manager().CloseAllTips();
  ASSERT_TRUE(Tap(LvUp()->gameObject()->Find("BG/BT_LvUp")));
  Pump([&] { return EquipLogged(30024) == 1; }, 3000);
  EXPECT_EQ(EquipLogged(30024), 1);
  EXPECT_TRUE(TipTexts().empty());
  row->consume = kept;
}

// --- Decomposing ---

TEST_F(EquipmentTest, TheDecomposePreviewSumsTheLevelRowsUpToThePieceAndWithholdsACurrencyShare) {
  auto level = [](int32_t id, int32_t lv, std::vector<std::vector<int32_t>> consume) {
    auto row = std::make_shared<Config::EquipLevelData>();
    row->id = id;
    row->quility = 2;
    row->level = lv;
    std::vector<Config::Array<int32_t>> entries;
    for (auto& e : consume) entries.emplace_back(e);
    row->consume = Config::Array<Config::Array<int32_t>>(entries);
    return row;
  };
  Config::Rows<Config::EquipLevelData> rows = {
      level(1, 1, {}),                                   // empty: skipped
      level(2, 2, {{1, Equip::kShard, 2}, {1, 1, 51}}),
      level(3, 2, {}),                                   // empty: never stops the walk
      level(4, 3, {{1, 1, 50}, {1, Equip::kShard, 1}}),
      level(5, 4, {{1, 1, 999}}),                        // above level 3: the walk stops
      level(6, 2, {{1, 1, 999}}),                        // after the stop: skipped
  };
  Config::EquipLevelData::InitConfigs(rows);
  Model::ItemBase piece;
  piece.configData = Config::PropData::GetItem(Equip::kQ2);
  piece.PetEquipmentData.CurrentLv = 3;
  // Gold (a currency) 101 less 20%: 80; the shards as summed; ascending ids.
  EXPECT_THAT(WinPetEquipmentDecompose::Preview(&piece),
              ::testing::ElementsAre(std::pair<int32_t, int64_t>{1, 80}, std::pair<int32_t, int64_t>{Equip::kShard, 3}));
  EXPECT_TRUE(WinPetEquipmentDecompose::Preview(nullptr).empty());
}

TEST_F(EquipmentTest, DecomposingOpensTheRewardWithTheServersItemsAndARefusalLeavesTheSlotToBeChosenAgain) {
  ASSERT_TRUE(OpenEquip());
  ASSERT_TRUE(OpenDetailsOf(Equip::kFreeQ1));
  auto decompose = [&]() { return hub->GetWinPlug<WinPetEquipmentDecompose>(); };
  ASSERT_TRUE(Tap(InDetails("BG/EquipmentPanel/Top/btn_Decompose")));
  Pump([&] { return decompose() != nullptr; }, 3000);
  StepWithIo(3);
  ASSERT_NE(decompose(), nullptr);
  SceneObject* button = decompose()->gameObject()->Find("root/btn_Decompose");
  // A level-1 piece gives nothing back.
  manager().CloseAllTips();
  ASSERT_TRUE(Tap(button));
  EXPECT_EQ(LastTip(), Text("-1006064"));

  decompose()->SetEquipmentData(Model::User::Me->GetNoPileItem(Equip::kFreeQ6), true);
  equip->SetMode(30032, Equip::Mode::Refuse, 5003);
  ASSERT_TRUE(Tap(button));
  Pump([&] { return LastTip() == "5003"; }, 3000);
  Pump([&] { return EquipLogged(30032) == 1; }, 3000);
  ASSERT_EQ(EquipLogged(30032), 1);
  EXPECT_EQ(EquipLast<Pb::EquipSlove_Req>(30032).instid(), Equip::kFreeQ6);
  // The slot's data went with the request: the slot still shows the piece,
  // and a second press only tips until a piece is chosen again.
  EXPECT_EQ(decompose()->EquipmentData, nullptr);
  EXPECT_FALSE(decompose()->gameObject()->Find("root/bg_Shuckle/btn_Equipment/Add")->activeSelf());
  manager().CloseAllTips();
  ASSERT_TRUE(Tap(button));
  EXPECT_EQ(LastTip(), Text("-1006063"));
  StepWithIo(3);
  EXPECT_EQ(EquipLogged(30032), 1);

  equip->SetMode(30032, Equip::Mode::Answer);
  decompose()->SetEquipmentData(Model::User::Me->GetNoPileItem(Equip::kFreeQ6), true);
  // The sample icons hold no gold coin picture.
  AllowError("创建图片模板出错,prop_icon不存在");
  decompose()->DecomposeClose();
  Pump([&] { return manager().GetWindow("WinBagBoxOpenReward") != nullptr; }, 3000);
  StepWithIo(3);
  auto* reward = dynamic_cast<ItemRewardWindow*>(manager().GetWindow("WinBagBoxOpenReward"));
  ASSERT_NE(reward, nullptr);
  // The server's items in arrival order, the repeated id summed.
  EXPECT_THAT(reward->items, ::testing::ElementsAre(std::pair<int32_t, int64_t>{Equip::kShard, 3},
                                                    std::pair<int32_t, int64_t>{1, 400}));
  EXPECT_EQ(decompose()->EquipmentData, nullptr);
  // The emptied slot: its marker back, its icon cleared to transparent white.
  SceneObject* slot = decompose()->gameObject()->Find("root/bg_Shuckle/btn_Equipment");
  EXPECT_TRUE(slot->FindChild("Add")->activeSelf());
  StepWithIo(5);  // the last piece's pictures have arrived
  decompose()->SetEquipmentData(nullptr, true);
  auto* icon = slot->FindChild("Icon")->GetComponent<engine::Image>();
  EXPECT_EQ(icon->sprite(), nullptr);
  EXPECT_FLOAT_EQ(icon->color().a, 0.f);
  // The page refilled: the piece is now at level 1.
  EXPECT_EQ(LabelAt(Grid()->GetChild(0)->FindChild("Lv")), "LV.1");
}

// Above level 1: Q6 at 4, the worn Q5 at 3, Q2 at 2; Q4 and Q1 stay at 1.
TEST_F(EquipmentTest, TheChooserListsPiecesAboveLevelOneAndHandsTheChoiceToTheSlot) {
  ASSERT_TRUE(OpenEquip());
  ASSERT_TRUE(OpenDetailsOf(Equip::kFreeQ1));
  auto decompose = [&]() { return hub->GetWinPlug<WinPetEquipmentDecompose>(); };
  auto chooser = [&]() { return hub->GetWinPlug<WinPetEquipmentChoose>(); };
  ASSERT_TRUE(Tap(InDetails("BG/EquipmentPanel/Top/btn_Decompose")));
  Pump([&] { return decompose() != nullptr; }, 3000);
  StepWithIo(3);
  ASSERT_NE(decompose(), nullptr);
  Piece(Equip::kFreeQ6)->PetEquipmentData.CurrentLv = 4;
  Piece(Equip::kWorn)->PetEquipmentData.CurrentLv = 3;
  Piece(Equip::kFreeQ2)->PetEquipmentData.CurrentLv = 2;
  Piece(Equip::kFreeQ4)->PetEquipmentData.CurrentLv = 1;
  Piece(Equip::kFreeQ1)->PetEquipmentData.CurrentLv = 1;
  auto cells = [&]() {
    std::vector<std::string> names;
    if (SceneObject* group = chooser() ? chooser()->gameObject()->Find("root/EquipmentPanel/Mask/Group") : nullptr)
      for (int i = 0; i < group->childCount(); ++i) names.push_back(group->GetChild(i)->name());
    return names;
  };
  auto cell = [&](int32_t instance) {
    return chooser()->gameObject()->Find("root/EquipmentPanel/Mask/Group/" + std::to_string(instance));
  };
  // A second press on the slot while the chooser loads adds nothing.
  auto open = [&]() {
    decompose()->EquipmentClick();
    decompose()->EquipmentClick();
    Pump([&] { return chooser() != nullptr && cells().size() == 3; }, 3000);
    StepWithIo(3);
  };
  open();
  ASSERT_NE(chooser(), nullptr);
  EXPECT_EQ(std::count_if(hub->winPlugs.begin(), hub->winPlugs.end(),
                          [](const auto& plug) { return dynamic_cast<WinPetEquipmentChoose*>(plug.get()) != nullptr; }),
            1);
  const std::vector<std::string> order{std::to_string(Equip::kFreeQ6), std::to_string(Equip::kWorn),
                                       std::to_string(Equip::kFreeQ2)};
  EXPECT_EQ(cells(), order);
  EXPECT_TRUE(cell(Equip::kWorn)->FindChild("Wear")->activeSelf());
  EXPECT_FALSE(cell(Equip::kFreeQ6)->FindChild("Wear")->activeSelf());
  EXPECT_EQ(LabelAt(cell(Equip::kFreeQ6)->FindChild("Lv")), "LV.4");

  // A second tap on the chosen cell clears the choice; the choice goes to
  // the slot and the chooser closes.
  ASSERT_TRUE(Tap(cell(Equip::kFreeQ2)));
  ASSERT_NE(chooser()->chosenEquipment, nullptr);
  EXPECT_EQ(chooser()->chosenEquipment->InstanceID, Equip::kFreeQ2);
  ASSERT_TRUE(Tap(cell(Equip::kFreeQ2)));
  EXPECT_EQ(chooser()->chosenEquipment, nullptr);
  ASSERT_TRUE(Tap(cell(Equip::kFreeQ6)));
  ASSERT_TRUE(Tap(chooser()->gameObject()->Find("root/btn_Choose")));
  Pump([&] { return chooser() == nullptr; }, 3000);
  ASSERT_NE(decompose()->EquipmentData, nullptr);
  EXPECT_EQ(decompose()->EquipmentData->InstanceID, Equip::kFreeQ6);
  EXPECT_EQ(LabelAt(decompose()->gameObject()->Find("root/bg_Shuckle/btn_Equipment/Lv")), "LV.4");

  // Opened again, the slot's piece is the choice; clearing it and choosing
  // empties the slot. The close button leaves the slot as it is.
  open();
  ASSERT_NE(chooser(), nullptr);
  ASSERT_NE(chooser()->chosenEquipment, nullptr);
  EXPECT_EQ(chooser()->chosenEquipment->InstanceID, Equip::kFreeQ6);
  ASSERT_TRUE(Tap(cell(Equip::kFreeQ6)));
  ASSERT_TRUE(Tap(chooser()->gameObject()->Find("root/btn_Choose")));
  Pump([&] { return chooser() == nullptr; }, 3000);
  EXPECT_EQ(decompose()->EquipmentData, nullptr);
  EXPECT_EQ(LabelAt(decompose()->gameObject()->Find("root/bg_Shuckle/btn_Equipment/Lv")), "");
  open();
  ASSERT_TRUE(Tap(cell(Equip::kWorn)));
  ASSERT_TRUE(Tap(chooser()->gameObject()->Find("root/btn_Close")));
  Pump([&] { return chooser() == nullptr; }, 3000);
  EXPECT_EQ(decompose()->EquipmentData, nullptr);
}

// Controls that close or pick sound the close click; the buttons that act
// sound the common one.
TEST_F(EquipmentTest, CloseAndPickControlsOfTheDecomposePagesSoundTheCloseClick) {
  constexpr const char* kClose = "event:/UI/old/Cleanbb";
  constexpr const char* kCommon = "event:/UI/old/Clickbig";
  ASSERT_TRUE(OpenEquip());
  ASSERT_TRUE(OpenDetailsOf(Equip::kFreeQ1));
  Piece(Equip::kFreeQ6)->PetEquipmentData.CurrentLv = 4;
  auto decompose = [&]() { return hub->GetWinPlug<WinPetEquipmentDecompose>(); };
  auto chooser = [&]() { return hub->GetWinPlug<WinPetEquipmentChoose>(); };
  auto heard = [&](SceneObject* control) {
    sounds.clear();
    EXPECT_TRUE(Tap(control));
    return sounds.empty() ? std::string("<none>") : sounds.front();
  };
  EXPECT_EQ(heard(InDetails("BG/EquipmentPanel/Top/btn_Decompose")), kClose);
  Pump([&] { return decompose() != nullptr; }, 3000);
  StepWithIo(3);
  ASSERT_NE(decompose(), nullptr);
  SceneObject* page = decompose()->gameObject();
  manager().CloseAllTips();
  EXPECT_EQ(heard(page->Find("root/btn_Decompose")), kCommon);
  for (const char* leave : {"root/btn_Close", "root/btn_Choose"}) {
    SCOPED_TRACE(leave);
    EXPECT_EQ(heard(page->Find("root/bg_Shuckle/btn_Equipment")), kCommon);
    Pump(
        [&] {
          return chooser() != nullptr &&
                 chooser()->gameObject()->Find("root/EquipmentPanel/Mask/Group/" + std::to_string(Equip::kFreeQ6));
        },
        3000);
    StepWithIo(3);
    ASSERT_NE(chooser(), nullptr);
    SceneObject* cell =
        chooser()->gameObject()->Find("root/EquipmentPanel/Mask/Group/" + std::to_string(Equip::kFreeQ6));
    EXPECT_EQ(heard(cell), kClose);
    EXPECT_EQ(heard(chooser()->gameObject()->Find(leave)), kClose);
    Pump([&] { return chooser() == nullptr; }, 3000);
  }
  EXPECT_EQ(heard(page->Find("root/btn_Close")), kClose);
  EXPECT_EQ(heard(InDetails("BG/Title/BT_Close")), kClose);
}

// Under publication review the decompose page's shell picture is off.
TEST_F(EquipmentTest, UnderPublicationReviewTheDecomposeShellPictureIsOff) {
  for (bool review : {false, true}) {
    SCOPED_TRACE(review);
    WindowHooks::isBanShuReview = [review] { return review; };
    // The review build shows its pets from a bundle the sample lacks.
    if (review) AllowError("没有找到Bundle:pet_review");
    ASSERT_TRUE(OpenEquip());
    ASSERT_TRUE(OpenDetailsOf(Equip::kFreeQ1));
    auto* decompose = OpenDecompose();
    ASSERT_NE(decompose, nullptr);
    auto* shell = decompose->gameObject()->Find("root/bg_Shuckle")->GetComponent<engine::Image>();
    ASSERT_NE(shell, nullptr);
    EXPECT_EQ(shell->enabled(), !review);
    hub->Close();
    Pump([&] { return manager().GetWindow<WinPet>() == nullptr; }, 3000);
    StepWithIo(3);
  }
  WindowHooks::isBanShuReview = nullptr;
}

}  // namespace

namespace {

// --- Guards ---

TEST_F(EquipmentTest, AMissingTemplateLogsOnceAndTheNextPressTriesAgain) {
  ASSERT_TRUE(OpenEquip());
  // The old page's template is not in the equipment bundle.
  ExpectError("创建WinPlug失败,bundle:petequipment_ui不存在asset:pet_equip");
  static bool opening = false;
  for (int press = 1; press <= 2; ++press) {
    PetEquipParts::AddGuarded(hub, nullptr, opening, PlugWinFile::pet_equip, "WinPetEquipmentLvUp", hub->gameObject(),
                              nullptr);
    // A press while the first is loading adds nothing.
    PetEquipParts::AddGuarded(hub, nullptr, opening, PlugWinFile::pet_equip, "WinPetEquipmentLvUp", hub->gameObject(),
                              nullptr);
    Pump([&] { return !opening; }, 3000);
    EXPECT_FALSE(opening);
    EXPECT_EQ(log().Count("不存在asset:pet_equip"), static_cast<size_t>(press));
  }
}

}  // namespace

// --- The older equipment screens (the EquipmentMain pieces) ---

namespace {

class OldEquipTest : public WornEquipmentTest {
 protected:
  // The upgrade window opened on the baby pet, once it has drawn.
  WinPetEquipUpgrade* OpenUpgrade() {
    auto info = manager().CreateWindow<WinPetEquipUpgrade>(BundlePath::pet_ui, MainWinFile::pet_equip_upgrade);
    info->SetParam(std::any(Baby())).Open();
    Pump([&] { return info->Win() != nullptr; }, 3000);
    auto* win = dynamic_cast<WinPetEquipUpgrade*>(info->Win());
    if (win) StepWithIo(2);
    return win;
  }
  static std::shared_ptr<Config::EquipmentMain> Row(int32_t id, std::vector<int32_t> awak, std::vector<int32_t> synthesis) {
    auto r = std::make_shared<Config::EquipmentMain>();
    r->equ_id = id;
    r->equ_name = "piece" + std::to_string(id);
    r->equ_awak = Config::Array<int32_t>(std::move(awak));
    r->equ_synthesis = Config::Array<int32_t>(std::move(synthesis));
    r->equ_max = 10;
    r->indivi_id = Config::Array<int32_t>(std::vector<int32_t>{Equip::kQ1, Equip::kQ2});
    r->hp = 11, r->att_1 = 12, r->def_1 = 13, r->att_2 = 14, r->def_2 = 15, r->att_speed = 16;
    r->grow_hp = 1.5f, r->grow_att_1 = 2.5f, r->grow_def_1 = 3.5f, r->grow_att_2 = 4.5f, r->grow_def_2 = 5.5f;
    return r;
  }
  void SetUp() override {
    WornEquipmentTest::SetUp();
    if (HasFatalFailure()) return;
    WinPetEquip::Register();
    WinPetEquipUpgrade::Register();
    RegisterControlTypes();
    // Eight series; the first holds the worn piece (quality 5) and a piece
    // that cannot be upgraded.
    Config::Rows<Config::EquipmentMain> rows{Row(Equip::kQ5, {1, 2}, {0, 3}), Row(Equip::kQ1, {1, 1}, {})};
    const int32_t others[] = {Equip::kQ2,         Equip::kQ4,      Equip::kQ6,    Equip::kStoneFlat,
                              Equip::kStoneShare, Equip::kProtect, Equip::kShard};
    for (int g = 0; g < 7; ++g) rows.push_back(Row(others[g], {g + 2, 1}, {0, 2}));
    Config::EquipmentMain::InitConfigs(rows);
    auto lvl = std::make_shared<Config::EquipmentLvl>();
    lvl->lvl_id = 7;
    lvl->equ_exp = 50;
    Config::Rows<Config::EquipmentLvl> levels{lvl};
    Config::EquipmentLvl::InitConfigs(levels);
  }
  void TearDown() override {
    Config::Rows<Config::EquipmentMain> rows;
    Config::EquipmentMain::InitConfigs(rows);
    Config::Rows<Config::EquipmentLvl> levels;
    Config::EquipmentLvl::InitConfigs(levels);
    WornEquipmentTest::TearDown();
  }
  // The pet window, then the older page added as its plug the way a host
  // would: its parameter, then its first sub-page.
  WinPetEquip* OpenOldPage() {
    auto info = manager().CreateWindow<WinPet>(BundlePath::pet_ui, MainWinFile::pet);
    info->Open();
    StepUntil([&] { return info->Win() != nullptr; });
    hub = dynamic_cast<WinPet*>(info->Win());
    if (!hub) return nullptr;
    StepWithIo(3);
    hub->AddWinPlug(BundlePath::pet_ui, PlugWinFile::pet_equip, "WinPetEquip", nullptr,
                    MainWin::WinplugCompleted([this](WinPlug* plug) {
                      plug->OnInit(std::vector<std::any>{Baby(), hub->winPetParent.get()});
                      if (auto* page = dynamic_cast<WinPetEquip*>(plug)) page->SetMenuInfo();
                    }));
    Pump([&] { return hub->GetWinPlug<WinPetEquip>() != nullptr; }, 3000);
    StepWithIo(3);
    return hub->GetWinPlug<WinPetEquip>();
  }
  static SceneObject* In(WinPetEquip* page, const std::string& path) { return page->gameObject()->Find(path); }
  WinPetEquipDetail* Detail() { return dynamic_cast<WinPetEquipDetail*>(manager().GetWindow("WinPetEquipDetail")); }
};

TEST_F(OldEquipTest, TheWornPieceOpensOnStrengtheningAndTheBagListsItTwice) {
  WinPetEquip* page = OpenOldPage();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->Save_Page_Type, WinPetEquip::PAGE_TYPE::INTENSIFY);
  const std::string in = "bg/bg/equip_intensify/";
  EXPECT_TRUE(In(page, "bg/bg/equip_intensify")->activeSelf());
  EXPECT_FALSE(In(page, "bg/bg/menu/btn_equip_bag")->activeSelf());
  EXPECT_EQ(LabelAt(In(page, in + "menu0/bg/name")), "piece" + std::to_string(Equip::kQ5) + " +2");
  EXPECT_EQ(LabelAt(In(page, in + "menu0/bg/icon_bg/num")), "+6");
  EXPECT_EQ(LabelAt(In(page, in + "menu0/bg/intensify")), Text("-100503") + "+6");
  // The panel order hp, att_2, att_speed, att_1, def_2, def_1; attack speed
  // shows the growth form with 0.
  EXPECT_EQ(LabelAt(In(page, in + "menu1/0/item1/Text1")), "14");
  EXPECT_EQ(LabelAt(In(page, in + "menu1/1/item2/Text1")), "13");
  EXPECT_EQ(LabelAt(In(page, in + "menu1/0/item0/Text2")), Localization::StrFormat("-1006056", "1.5"));
  EXPECT_EQ(LabelAt(In(page, in + "menu1/0/item2/Text2")), Localization::StrFormat("-1006056", "0"));
  // Strengthening 6 toward level 7 (50 points), three gathered.
  EXPECT_EQ(LabelAt(In(page, in + "menu1/2/Slider/Text")), "3/50");

  // The upgrade sub-page counts the worn piece as an item and as a wearer.
  ASSERT_TRUE(Tap(In(page, "bg/bg/menu/btn_equip_upgrade")));
  StepWithIo(2);
  EXPECT_EQ(page->Save_Page_Type, WinPetEquip::PAGE_TYPE::UPGRADE);
  EXPECT_EQ(page->upgrade_item_num_all + static_cast<int>(page->upgrade_pet_item_array.size()), 2);
  EXPECT_THAT(LabelAt(In(page, "bg/bg/equip_upgrade/menu1/dir1")), ::testing::HasSubstr("<color=#ff0000>2</color>/3"));

  // Back to the bag: the wearer's row first (marked), then every piece.
  page->Close();
  StepWithIo(2);
  ASSERT_EQ(page->Save_Page_Type, WinPetEquip::PAGE_TYPE::BAG);
  ASSERT_EQ(page->equip_item_list.size(), 6u);
  EXPECT_EQ(page->equip_item_list[0].item->InstanceID, Equip::kWorn);
  SceneObject* list = In(page, "bg/bg/equip_bag/bg/scroll/list");
  std::vector<SceneObject*> cells;
  for (int i = 0; i < list->childCount(); ++i)
    if (list->GetChild(i)->activeSelf()) cells.push_back(list->GetChild(i));
  ASSERT_EQ(cells.size(), 6u);
  EXPECT_TRUE(cells[0]->FindChild("bg")->activeSelf());
  EXPECT_FALSE(cells[1]->FindChild("bg")->activeSelf());
  EXPECT_FALSE(In(page, "bg/bg/equip_bag/bg/tips")->activeSelf());

  // The marked row's details take the piece off; the answer closes them and
  // the page stays on the bag, now without a wearer.
  ASSERT_TRUE(Tap(cells[0]));
  Pump([&] { return Detail() != nullptr; }, 3000);
  auto* detail = Detail();
  ASSERT_NE(detail, nullptr);
  StepWithIo(2);
  EXPECT_EQ(LabelAt(detail->gameObject()->Find("bg/menu2/btn2/dir")), Text("-100349"));
  EXPECT_EQ(LabelAt(detail->gameObject()->Find("bg/menu0/lv")), "6");
  ASSERT_TRUE(Tap(detail->gameObject()->Find("bg/menu2/btn2")));
  Pump([&] { return Detail() == nullptr; }, 3000);
  EXPECT_EQ(Detail(), nullptr);
  const auto sent = EquipLast<Pb::Pet_TakeOnEquip>(30026);
  EXPECT_EQ(sent.petid(), Script::kBabyPet);
  EXPECT_EQ(sent.equipinstanceid(), 0);
  EXPECT_EQ(page->Save_Page_Type, WinPetEquip::PAGE_TYPE::BAG);
  EXPECT_EQ(page->equip_item_list.size(), 5u);
  // A second close on the bag closes the page.
  page->Close();
  Pump([&] { return hub->GetWinPlug<WinPetEquip>() == nullptr; }, 3000);
  EXPECT_EQ(hub->GetWinPlug<WinPetEquip>(), nullptr);
}

TEST_F(OldEquipTest, TheUpgradeWindowPagesSevenGroupsAndChecksTheCounts) {
  WinPetEquipUpgrade* win = OpenUpgrade();
  ASSERT_NE(win, nullptr);
  SceneObject* root = win->gameObject();
  // With a pet: the shorter list, the pet's row chosen first, counting the
  // worn piece twice (as the pet's and as a bag piece).
  EXPECT_FLOAT_EQ(root->Find("bg/menu0/scroll")->GetComponent<engine::RectTransform>()->sizeDelta().y, 278.f);
  EXPECT_TRUE(root->Find("bg/menu0/pet_item")->activeSelf());
  EXPECT_EQ(win->petEquipData.sort_out_index, WinPetEquipUpgrade::kPetRow);
  EXPECT_EQ(win->petEquipData.max, 2);
  EXPECT_EQ(LabelAt(root->Find("bg/menu0/pet_item/text1")), "(<color=#ff0000>2</color>/3)");
  EXPECT_EQ(win->PlaneCount(), 7);
  SceneObject* list = root->Find("bg/menu0/scroll/list");
  EXPECT_EQ(LabelAt(list->GetChild(1)->GetChild(1)->FindChild("text1")), "(<color=#ff0000>1</color>/3)");
  // Only the first group is open.
  EXPECT_TRUE(list->GetChild(1)->GetChild(1)->activeSelf());
  EXPECT_FALSE(list->GetChild(2)->GetChild(1)->activeSelf());

  // Paging: forward to the last group, never past either end.
  struct Step {
    int num, end;
    const char* first;
  };
  for (const Step& s : {Step{-3, 7, "tran_plane0"}, Step{3, 8, "tran_plane1"}, Step{3, 8, "tran_plane1"},
                        Step{-3, 7, "tran_plane0"}}) {
    win->AddNewItem(s.num);
    EXPECT_EQ(win->CurrAddItemAllNum, s.end) << s.num;
    EXPECT_EQ(list->GetChild(1)->name(), s.first) << s.num;
    EXPECT_EQ(win->PlaneCount(), 7);
  }

  // The piece that cannot be upgraded: needed 0 in green, and its tip
  // (after the list is laid out anew).
  StepWithIo(3);
  SceneObject* first = list->GetChild(1);
  SceneObject* bare = first->GetChild(2);
  EXPECT_EQ(LabelAt(bare->FindChild("text1")), "(<color=#13B859>1</color>/0)");
  // A refilled group's panel is sized by its own fitter after the list has
  // placed it, so its rows settle on the next layout pass.
  engine::Canvas::ForceUpdateCanvases();
  ASSERT_TRUE(Tap(bare));
  StepWithIo(1);
  EXPECT_EQ(win->petEquipData.sort_out_index, 0);
  EXPECT_EQ(win->petEquipData.item_index, 1);
  EXPECT_TRUE(bare->FindChild("yes")->activeSelf());
  EXPECT_FALSE(root->Find("bg/menu0/pet_item/yes")->activeSelf());
  ASSERT_TRUE(Tap(root->Find("bg/menu1/menu2/btn1")));
  StepWithIo(1);
  EXPECT_EQ(LastTip(), Text("-300406"));
  // The header closes its group.
  ASSERT_TRUE(Tap(first->GetChild(0)));
  StepWithIo(1);
  EXPECT_FALSE(bare->activeSelf());
  EXPECT_FLOAT_EQ(first->Find("header/bg/jiantou")->localEulerAngles().z, 90.f);
}

// The older equipment page's, its details' and the upgrade window's controls
// carry no click kind.
TEST_F(OldEquipTest, TheOlderPagesControlsCarryNoClickKind) {
  using Kind = UIPointerEventTrigger::UIType;
  auto noKind = [](SceneObject* control, const std::string& what) {
    ASSERT_NE(control, nullptr) << what;
    const auto kinds = engine::testing::ClickKinds(control);
    EXPECT_FALSE(kinds.empty()) << what;
    EXPECT_THAT(kinds, ::testing::Each(Kind::Other)) << what;
  };
  WinPetEquip* page = OpenOldPage();
  ASSERT_NE(page, nullptr);
  noKind(page->gameObject(), "the page");
  for (const char* path : {"bg/bg/menu/btn_equip_bag", "bg/bg/menu/btn_equip_intensify", "bg/bg/menu/btn_equip_upgrade",
                           "bg/bg/equip_bag/btn_use", "bg/bg/equip_intensify/menu2/btn_uninstall",
                           "bg/bg/equip_intensify/menu2/btn_intensify", "bg/bg/equip_upgrade/menu2/btn_upgrade"})
    noKind(In(page, path), path);
  page->Close();
  StepWithIo(2);
  ASSERT_EQ(page->Save_Page_Type, WinPetEquip::PAGE_TYPE::BAG);
  SceneObject* list = In(page, "bg/bg/equip_bag/bg/scroll/list");
  SceneObject* cell = nullptr;
  for (int i = 0; i < list->childCount() && !cell; ++i)
    if (list->GetChild(i)->activeSelf()) cell = list->GetChild(i);
  noKind(cell, "a bag row");
  ASSERT_TRUE(Tap(cell));
  Pump([&] { return Detail() != nullptr; }, 3000);
  ASSERT_NE(Detail(), nullptr);
  StepWithIo(2);
  noKind(Detail()->gameObject(), "the details");
  noKind(Detail()->gameObject()->Find("bg/menu2/btn2"), "the details' wear button");

  WinPetEquipUpgrade* win = OpenUpgrade();
  ASSERT_NE(win, nullptr);
  SceneObject* root = win->gameObject();
  for (const char* path : {"bg/menu1/menu2/btn0", "bg/menu1/menu2/btn1", "bg/bg1/close"})
    noKind(root->Find(path), path);
  StepWithIo(3);
  SceneObject* group = root->Find("bg/menu0/scroll/list")->GetChild(1);
  noKind(group->GetChild(0), "a group header");
  noKind(group->GetChild(2), "a group row");
}

}  // namespace
