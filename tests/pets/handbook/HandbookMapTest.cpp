// [pets][handbook][WinPetIllustrationInforSingle][WinPetIllustrationScreenEvolveType]
// The handbook's markers on the world map and the offline-income map, and
// the kind filter over them.
#include <gmock/gmock.h>

#include "support/WindowProbes.h"
#include "HandbookWindowTest.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "items/Rewards.h"
#include "items/WInRewardItemInfo.h"
#include "pets/handbook/WinPetIllustrationInforSingle.h"
#include "pets/handbook/WinPetIllustrationScreenEvolveType.h"
#include "ui/windows/WindowFiles.h"
#include "world/WinMinMap.h"
#include "world/WinWorldMap.h"
#include "world/WinWorldMapOfflineIncome.h"
#include "qz/Format.h"
#include "support/UiDriver.h"

namespace handbooktest {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using Filter = WinPetIllustrationScreenEvolveType;
using Marker = WinPetIllustrationInforSingle;

// The offline-income window belongs to the map layer, which this binary does
// not link: this double, under its class name, keeps the areas the markers
// hand it.
class OfflineIncomeWindowDouble : public MainWin {
 public:
  // Area ids in the order they were handed over. Empty means no marker has made a choice yet,
  // which the tests check after clicking a faded one.
  std::vector<int64_t> chosen;
  void SetBattleId(int64_t id) { chosen.push_back(id); }

 protected:
  void Awake() override {
    MainWin::Awake();
    // The marker reaches this window through the kSetBattleId message rather than through its C++
    // type, so the double must subscribe under that same constant or `chosen` would stay empty.
    Receive(Marker::kSetBattleId, &OfflineIncomeWindowDouble::SetBattleId);
  }
};

// Decide is checked as a pure rule, without a window. A non-zero first kind gives a verdict, and a
// non-zero second kind then replaces it. Worked row {1, 2}: at t = 0 the first kind matches, but
// the second kind, which answers only to t = 1 and t = 4, turns the result to hidden.
TEST(HandbookFilterRule, TheFirstKindDecidesThenTheSecondKindDecidesAnew) {
  struct Case {
    int32_t first, second;
    std::array<std::optional<bool>, 5> shown;
    std::array<bool, 5> matched;
  };
  // An empty optional is the third answer: neither kind is set, so the filter has no verdict and
  // the marker's visibility is left as it is. It differs from false, which hides.
  const std::optional<bool> keep;
  const Case cases[] = {
      {2, 0, {false, true, false, false, false}, {false, true, false, false, false}},
      {0, 1, {true, false, false, true, false}, {true, false, false, true, false}},
      // The first kind's match still counts when the second kind hides it.
      {1, 2, {false, true, false, false, true}, {true, true, false, false, true}},
      {3, 1, {true, false, false, true, false}, {true, false, true, true, false}},
      {0, 0, {keep, keep, keep, keep, keep}, {false, false, false, false, false}},
  };
  for (const auto& c : cases)
    for (int t = 0; t < 5; ++t) {
      // Reset for each call because Decide reports through this argument. It is kept apart from
      // the verdict: for {3, 1} at t = 2 the result is hidden while matched comes back true.
      bool matched = false;
      // On failure the three numbers are printed without separators, so "120" means first 1,
      // second 2, t 0.
      EXPECT_EQ(Filter::Decide(c.first, c.second, t, matched), c.shown[t]) << c.first << c.second << t;
      EXPECT_EQ(matched, c.matched[t]) << c.first << c.second << t;
    }
}

class HandbookMapTest : public HandbookWindowTest {
 protected:
  void SetUp() override {
    HandbookWindowTest::SetUp();
    // A fatal assertion in the base SetUp only returns from that function. Without this check the
    // code below would go on to dereference table rows that may not have been set up.
    if (HasFatalFailure()) return;
    for (int32_t kind = 1; kind <= 5; ++kind) {
      // A reference into the table, so the edits reach the markers. The row is dereferenced
      // unchecked, which requires the base fixture to provide kinds 1 to 5.
      Config::PetData& row = *Config::PetData::GetPetData(kind);
      row.pet_map_Icon = 7;
      row.pet_map_size = 1.5;
    }
    // With no second evolution, kind 1 has only its first kind, so the filter's second step leaves
    // the first verdict standing.
    Config::PetData::GetPetData(1)->pet_evo2 = {};
    Item(1, "pet1");
    // The item shares its id with pet kind 1. Type 6 and id 1 are the pair that the details window
    // is later expected to receive.
    Config::PropData::GetItem(1)->prop_type = 6;
    // Each area is given as id, pet kind, map. Kind 66 lies outside the rows prepared above and
    // serves the missing-pet test.
    Areas({Area(501, 1, 1), Area(502, 2, 1), Area(503, 4, 1), Area(504, 5, 1), Area(505, 66, 1)});
  }
  // The offline-income window the picker serves.
  OfflineIncomeWindowDouble* OpenIncomeWindow() {
    // Registration has to come first, because the window is then created from its class name. The
    // cast yields null if something else was created, so callers assert on the result.
    engine::ComponentRegistry::Register<OfflineIncomeWindowDouble>(Marker::kOfflineIncomeWindow);
    return dynamic_cast<OfflineIncomeWindowDouble*>(OpenStandIn(Marker::kOfflineIncomeWindow));
  }
  // The offline-income map over the current map with these areas allowed.
  WinWorldMapOfflineIncome* OpenPicker(std::vector<int32_t> allowed) {
    manager()
        .CreateWindow("map_ui", "WorldMapOfflineIncome", "WinWorldMapOfflineIncome")
        ->SetParam(std::vector<std::any>{int32_t{1}, std::move(allowed)})
        .Open();
    // The result of the wait is not checked here. If the window never appears, the return below
    // hands back null and the caller's assertion stops the test.
    StepUntil([] { return WinWorldMapOfflineIncome::Open() != nullptr; });
    StepWithIo(5);
    return WinWorldMapOfflineIncome::Open();
  }
  WinWorldMap* OpenMap() {
    manager().CreateWindow(BundlePath::map_ui, MainWinFile::WorldMap, "WinWorldMap")->Open();
    StepUntil([&] { return manager().GetWindow("WinWorldMap") != nullptr; });
    Step();
    return dynamic_cast<WinWorldMap*>(manager().GetWindow("WinWorldMap"));
  }
  // One marker per area, as the map's marker routine places them.
  std::vector<Marker*> Place(WinWorldMap* map, std::vector<int64_t> areas, bool offline) {
    std::vector<Marker*> out;
    engine::SceneObject* templ = map->gameObject()->Find("Mask/Map/PetAreaMarker");
    for (int64_t id : areas) {
      // The row is used without a null check, so ids passed in must have been registered through
      // Areas first.
      auto area = Config::BattleField::GetBattleField(id);
      engine::SceneObject* obj = engine::Instantiate(templ, map->GetPetAreaGroup());
      // The object is named after its pet kind, not its area: area 502 becomes "2". The filter
      // expectations compare these names.
      obj->SetName(std::to_string(area->core_pet));
      obj->SetActive(true);
      auto* marker = obj->AddComponent<Marker>();
      marker->InitData(area, offline);
      out.push_back(marker);
    }
    // Every marker gets the same flag, so the difference between lit and faded markers does not
    // come from here. It follows the list of allowed areas given to the picker, which must
    // therefore be open before offline markers are placed.
    if (offline)
      for (auto* m : out) m->SetBoolValue(true);
    StepWithIo(5);
    return out;
  }
  // Reads each child's own active flag, in child order. As the expectations use ElementsAre, the
  // order in which Place created the markers matters too.
  static std::vector<std::string> Shown(WinWorldMap* map) {
    std::vector<std::string> names;
    engine::SceneObject* group = map->GetPetAreaGroup();
    for (int i = 0; i < group->childCount(); ++i)
      if (group->GetChild(i)->activeSelf()) names.push_back(group->GetChild(i)->name());
    return names;
  }
};

TEST_F(HandbookMapTest, MarkersAreLitWhereThePlayerHasCapturedAndOpenTheItemDetails) {
  Pb::PetCaptureData caught;
  caught.add_battlefieldhascaped(502);
  // Set before the markers are placed, since their lit or locked look is settled by the time Place
  // returns. Only 502 is recorded, which leaves 501 as the locked counterpart.
  Model::User::Me->m_CaptureData = caught;
  WinWorldMap* map = OpenMap();
  ASSERT_NE(map, nullptr);
  auto markers = Place(map, {501, 502}, false);
  EXPECT_EQ(markers[0]->EvolveType1(), 1);
  EXPECT_FALSE(markers[0]->_unLock->activeSelf());
  EXPECT_TRUE(markers[0]->_lock->activeSelf());
  EXPECT_TRUE(markers[1]->_unLock->activeSelf());
  EXPECT_FALSE(markers[1]->_lock->activeSelf());
  EXPECT_FLOAT_EQ(markers[1]->gameObject()->localScale().x, 1.5f);
  EXPECT_NE(markers[1]->_unLockPetIcon->GetComponent<engine::Image>()->sprite(), nullptr);
  // The cell opens the reward road's information window by class name,
  // without the cover.
  Rewards::Register();
  // This marker is the locked one: outside the offline-income mode a click opens the details even
  // where nothing has been captured.
  markers[0]->ClickPetIllustration();
  ASSERT_TRUE(StepUntil([&] { return manager().GetWindow("WInRewardItemInfo") != nullptr; }));
  auto* info = dynamic_cast<WInRewardItemInfo*>(manager().GetWindow("WInRewardItemInfo"));
  ASSERT_NE(info, nullptr);
  EXPECT_THAT(info->_rewards, ElementsAre(6, 1));
  for (const auto& record : manager()._winInfoList)
    if (record && record->Type() == "WInRewardItemInfo") {
      EXPECT_FALSE(record->Show_cover_back());
    }
}

TEST_F(HandbookMapTest, AMarkerWhosePetIsMissingLogsAndKeepsItsTemplateLook) {
  WinWorldMap* map = OpenMap();
  ASSERT_NE(map, nullptr);
  auto markers = Place(map, {505}, false);
  EXPECT_TRUE(log().Contains(Qz::Format(Marker::kMissingPet, 66)));
  EXPECT_EQ(markers[0]->_unLockPetIcon->GetComponent<engine::Image>()->sprite(), nullptr);
  // Both looks being active at once is the untouched template state. A marker that found its pet
  // has exactly one of the two switched on, as the other tests show.
  EXPECT_TRUE(markers[0]->_unLock->activeSelf());
  EXPECT_TRUE(markers[0]->_lock->activeSelf());
}

TEST_F(HandbookMapTest, OnTheOfflineIncomeMapAFadedMarkerTipsAndALitOneIsChosen) {
  OfflineIncomeWindowDouble* income = OpenIncomeWindow();
  ASSERT_NE(income, nullptr);
  // A reference, not a copy, so ids pushed by later clicks are visible here. It stays valid only
  // as long as the income window lives.
  const std::vector<int64_t>& chosen = income->chosen;
  ASSERT_NE(OpenPicker({501}), nullptr);
  WinWorldMap* map = OpenMap();
  ASSERT_NE(map, nullptr);
  auto markers = Place(map, {501, 502}, true);
  for (auto* m : markers) {
    // No capture data is set in this test, yet both markers show the unlocked look: in offline
    // mode the border and the icon's opacity tell them apart instead.
    EXPECT_TRUE(m->_unLock->activeSelf());
    EXPECT_FALSE(m->_lock->activeSelf());
  }
  EXPECT_TRUE(markers[0]->_unLockPetBorder->activeSelf());
  EXPECT_FALSE(markers[1]->_unLockPetBorder->activeSelf());
  EXPECT_NEAR(markers[1]->_unLockPetIcon->GetComponent<engine::Image>()->color().a, 100.0f / 255.0f, 1e-4);
  // Clears earlier tips so that the text found below can only come from the click that follows.
  manager().CloseAllTips();
  engine::testing::UiDriver ui(runtime(), kFrameSeconds);
  markers[1]->ClickPetIllustration();
  EXPECT_THAT(TipTexts(), Contains("-300228"));
  EXPECT_TRUE(chosen.empty());
  // A refused click leaves the picker open for another choice, while the accepted one below closes
  // it.
  EXPECT_NE(WinWorldMapOfflineIncome::Open(), nullptr);
  markers[0]->ClickPetIllustration();
  EXPECT_THAT(chosen, ElementsAre(501));
  EXPECT_TRUE(StepUntil([] { return WinWorldMapOfflineIncome::Open() == nullptr; }));
}

TEST_F(HandbookMapTest, TheFilterShowsOneKindAndTipsWhenTheMapHasNone) {
  WinWorldMap* map = OpenMap();
  ASSERT_NE(map, nullptr);
  Config::PetData::GetPetData(4)->pet_evo1 = {{0, 1}};  // kind 4: first kind 1, second kind 2
  Place(map, {501, 502, 503, 504}, false);
  engine::SceneObject* list = map->gameObject()->Find("ScreenList");
  list->SetActive(true);
  auto* filter = list->AddComponent<Filter>();
  Step();
  // Kind 2 (first kind 2, second kind 1) is shown by its second kind, kind
  // 4 (first 1, second 2) hidden by its second.
  filter->ScreenEvolve(0);
  EXPECT_THAT(Shown(map), ElementsAre("1", "2", "5"));
  filter->ScreenEvolve(3);
  // Filter value 3 is answered only by a second kind of 1. Kind 2 has it; kind 4 has second kind
  // 2, and the others are hidden by their first kind.
  EXPECT_THAT(Shown(map), ElementsAre("2"));
  filter->ScreenEvolve(4);
  EXPECT_THAT(Shown(map), ElementsAre("4"));
  manager().CloseAllTips();
  // Filter value 2 needs a first kind of 3, which none of the four placed pets has, so the list
  // empties and the tip appears.
  filter->ScreenEvolve(2);
  EXPECT_THAT(Shown(map), ElementsAre());
  EXPECT_THAT(TipTexts(), Contains("-300352"));
  // The same kind again changes nothing and tips nothing.
  manager().CloseAllTips();
  filter->ScreenEvolve(2);
  EXPECT_TRUE(TipTexts().empty());
  engine::testing::UiDriver ui(runtime(), kFrameSeconds);
  manager().CloseAllTips();
  // Goes through a real tap, so the button's wiring is covered as well. Kind 2 matches by its
  // first kind but is hidden by its second, while kind 4 is shown by its second kind of 2.
  ASSERT_TRUE(ui.Tap(filter->BtnArray[1].get()));
  EXPECT_THAT(Shown(map), ElementsAre("4"));
  EXPECT_TRUE(TipTexts().empty());  // kind 2's first kind matched
  // The kind buttons carry no click kind.
  for (const auto& button : filter->BtnArray)
    EXPECT_EQ(engine::testing::ClickKinds(button.get()),
              std::vector<UIPointerEventTrigger::UIType>{UIPointerEventTrigger::UIType::Other});
}

TEST_F(HandbookMapTest, ClosingTheWorldMapClosesTheHandbook) {
  WinIllustration* win = OpenHandbook();
  ASSERT_NE(win, nullptr);
  WinWorldMap* map = OpenMap();
  ASSERT_NE(map, nullptr);
  // Only the map is closed here; the handbook has to follow by itself. It goes after a delay,
  // hence one check that it is still there and then a wait.
  map->Close();
  StepSeconds(0.3);
  EXPECT_NE(WinIllustration::Open(), nullptr);  // sliding out
  EXPECT_TRUE(StepUntil([&] { return WinIllustration::Open() == nullptr; }));
}

// The offline-income picker over the current map (here no map scene: the
// areas of map 0), with the mini map present.
TEST_F(HandbookMapTest, ThePickerShowsOwnedHabitatsDimsTheDisallowedAndHandsOverAnAllowedOne) {
  // The last number is the map, 0 here, unlike the areas of map 1 from SetUp.
  Areas({Area(601, 1, 0), Area(602, 2, 0), Area(603, 4, 0)});
  Handbook({});
  engine::SceneObject::Create("MinMap")->AddComponent<WinMinMap>();
  Step();
  OfflineIncomeWindowDouble* income = OpenIncomeWindow();
  ASSERT_NE(income, nullptr);
  const std::vector<int64_t>& chosen = income->chosen;
  auto open = [&] { return OpenPicker({601}); };

  // Without handbook entries: the picture and the back button only.
  WinWorldMapOfflineIncome* picker = open();
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->GetPetAreaGroup()->childCount(), 0);
  EXPECT_FALSE(picker->gameObject()->Find("RightDown/BT_LegendBoss")->activeSelf());
  EXPECT_FALSE(picker->gameObject()->Find("RightDown/BT_ShowNPC")->activeSelf());
  EXPECT_TRUE(picker->gameObject()->Find("BT_Back")->activeSelf());
  // The back button carries no click kind.
  EXPECT_EQ(engine::testing::ClickKinds(picker->gameObject()->Find("BT_Back")),
            std::vector<UIPointerEventTrigger::UIType>{UIPointerEventTrigger::UIType::Other});
  picker->Close();
  // The wait is needed before reopening: OpenPicker returns as soon as any picker is open, so it
  // could otherwise hand back the one that is still closing.
  ASSERT_TRUE(StepUntil([] { return WinWorldMapOfflineIncome::Open() == nullptr; }));

  // Kinds 1 and 2 owned, only area 601 allowed; kind 4 is not owned.
  Model::User::Me->m_PetIllustrationData->CurrentOwnPetIllustrationList = {1, 2};
  picker = open();
  ASSERT_NE(picker, nullptr);
  EXPECT_THAT(ChildNames(picker->GetPetAreaGroup()), ElementsAre("1", "2"));
  auto* allowed = picker->GetPetAreaGroup()->FindChild("1")->GetComponent<Marker>();
  auto* dimmed = picker->GetPetAreaGroup()->FindChild("2")->GetComponent<Marker>();
  ASSERT_TRUE(allowed && dimmed);
  EXPECT_TRUE(allowed->_unLockPetBorder->activeSelf());
  EXPECT_FALSE(dimmed->_unLockPetBorder->activeSelf());
  EXPECT_NEAR(dimmed->_unLockPetIcon->GetComponent<engine::Image>()->color().a, 100.0f / 255.0f, 1e-4);
  manager().CloseAllTips();
  dimmed->ClickPetIllustration();
  EXPECT_THAT(TipTexts(), Contains("-300228"));
  EXPECT_TRUE(chosen.empty());
  allowed->ClickPetIllustration();
  EXPECT_THAT(chosen, ElementsAre(601));
  EXPECT_TRUE(StepUntil([] { return WinWorldMapOfflineIncome::Open() == nullptr; }));
}

}  // namespace
}  // namespace handbooktest
