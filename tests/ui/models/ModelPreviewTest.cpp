// The shop's try-on preview, the drag rotation notice and the static idle
// move.

#include <gtest/gtest.h>

#include "ModelTestSupport.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/RawImage.h"

namespace modeltest {
namespace {

using engine::SceneObject;
using engine::Vector3;

// Builds the template of a bare character: a root of the given name with Bip001 and a Head below
// it. Head is the bone that the fixture's clothes part asks for.
std::string Body(const std::string& name) {
  return R"({"name": ")" + name + R"(", "children": [{"name": "Bip001", "children": [{"name": "Head"}]}]})";
}

// A shop cell as the preview sees it: it records being unselected.
class Cell : public FashionItem {
 public:
  // The id stored here is what ties the cell to a clothes row.
  explicit Cell(int32_t id) { Clothcontent = id; }
  int unselected = 0;
  // Counts the calls, so a test can tell how often a cell lost its mark.
  void OnNotSelected() override { ++unselected; }
};

// Sets up the preview window with its image, camera and seat buttons, plus templates for both
// characters, one clothes part and a mount with two seats. Models load over several frames, so the
// tests call the window, step until the wanted model exists and then read the window's state.
class ModelPreviewTest : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    AddBundle("characters", {{"templates/man.json", Body("man")},
                             {"templates/woman.json", Body("woman")},
                             {"templates/part.json", PartJson("part", 3, {"Head"})}});
    AddBundle("mount_model", {{"templates/3001.json", R"({"name": "3001", "children": [{"name": "seat_1"},
                                                        {"name": "seat_2"}]})"}});
    // The 0.5 comes back as the mount's local scale in the riding test.
    AddUnit(3001, "3001", 1, 0.5f);
    preview_ = SceneObject::Create("RolePreview");
    SceneObject* image = SceneObject::Create("RoleImage", preview_);
    image->AddComponent<engine::RawImage>();
    SceneObject::Create("Camera", image)->AddComponent<engine::Camera>();
    SceneObject* seats = SceneObject::Create("OneOrDouble", preview_);
    // All three seat buttons start hidden, so a button that shows was switched on by the window.
    for (const char* name : {"BT_One", "BT_Double", "BT_Three"}) SceneObject::Create(name, seats)->SetActive(false);
    SceneObject::Create("SaveFashion", preview_);
    // Added last, when the child objects that the window works with are in place.
    win_ = preview_->AddComponent<WinModelPreview>();
  }
  // Suit 13001 over parts 3..6, singles for parts 3..6, the starting dress
  // 12003..12006.
  void AddWardrobe() {
    AddClothes(13001, "part", {3, 4, 5, 6}, 1, 0);
    AddClothes(14004, "part", {4}, 1, 0);
    for (int32_t part = 3; part <= 6; ++part) AddClothes(12000 + part, "part", {part}, 1);
    // Outfits have nine slots and part n sits at index n - 1, so 12003 for part 3 is at index 2.
    // The first list, what the player wears, is all zeros; the second is the starting dress.
    SetPlayer(1, std::vector<int32_t>(9, 0), {0, 0, 12003, 12004, 12005, 12006, 0, 0, 0});
  }
  // Reads the object's own flag and ignores hidden parents. The path has to exist, as the result
  // of Find is used unchecked.
  bool Shown(const char* path) const { return preview_->Find(path)->activeSelf(); }

  SceneObject* preview_ = nullptr;
  WinModelPreview* win_ = nullptr;
};

TEST_F(ModelPreviewTest, TheFirstTryOnsOnlyCreateTheirCharacter) {
  AddWardrobe();
  auto suit = Config::ClothesMainData::GetClothData(13001);
  // No character exists yet, so this call starts loading one and does not put the suit on it.
  win_->UpdateFashionData(*suit);
  EXPECT_EQ(win_->renderTexture->name(), "new:WinModelPreview-texture");
  EXPECT_EQ(win_->renderTexture->width(), 1024);
  EXPECT_EQ(preview_->Find("RoleImage")->GetComponent<engine::RawImage>()->texture(), win_->renderTexture);
  StepUntil([&] { return static_cast<bool>(win_->CurrentRole); });
  EXPECT_EQ(win_->CurrentRole->gameObject()->name(), "UIman");
  EXPECT_EQ(win_->fashionName, (std::array<int32_t, 9>{}));  // the worn outfit, not the suit

  // A gift item (the other sex) creates the gift character in its
  // initial look, without the item.
  AddClothes(22001, "part", {1}, 2);
  AddClothes(22002, "part", {1}, 2, 0);
  win_->UpdateFashionData(*Config::ClothesMainData::GetClothData(22002));
  StepUntil([&] { return static_cast<bool>(win_->UICurrentRole); });
  EXPECT_EQ(win_->UICurrentRole->gameObject()->name(), "UIwoman");
  // Part 1 is index 0. It holds 22001, the initial look, although 22002 was the item asked for.
  EXPECT_EQ(win_->PreviewUIRoleFashions[0], 22001);
  // Showing the gift character has removed the player's own one.
  EXPECT_FALSE(win_->CurrentRole);
}

TEST_F(ModelPreviewTest, ASingleItemOverASuitGivesTheOtherPartsTheStartingDress) {
  AddWardrobe();
  Cell suitCell(13001), single(14004), start3(12003), start5(12005);
  // 12004 and 12006 get no cell on purpose, so that the marks have a case where a starting item
  // has nothing to mark.
  FashionItem::FashionItems = {{13001, &suitCell}, {14004, &single}, {12003, &start3}, {12005, &start5}};
  win_->InitializeRoleModel(0);
  StepUntil([&] { return static_cast<bool>(win_->CurrentRole); });

  win_->UpdateFashionData(*Config::ClothesMainData::GetClothData(13001));
  // One suit id fills all the slots it covers: parts 3 to 6 are the indices 2 to 5.
  EXPECT_EQ(win_->fashionName, (std::array<int32_t, 9>{0, 0, 13001, 13001, 13001, 13001, 0, 0, 0}));
  // The marks are set by hand to the state in which the suit's cell is selected for all four
  // parts, which is where the next try-on starts.
  FashionItem::InSelectedStateCells = {{3, &suitCell}, {4, &suitCell}, {5, &suitCell}, {6, &suitCell}};
  win_->UpdateFashionData(*Config::ClothesMainData::GetClothData(14004));
  // Item 14004 takes index 3. The suit cannot stay on in pieces, so the indices 2, 4 and 5 fall
  // back to 12003, 12005 and 12006.
  EXPECT_EQ(win_->fashionName, (std::array<int32_t, 9>{0, 0, 12003, 14004, 12005, 12006, 0, 0, 0}));
  // The marks follow: part 4 the single's cell, 3 and 5 their starting
  // cells, 6 none (no cell shows 12006).
  EXPECT_EQ(FashionItem::InSelectedStateCells.at(4), &single);
  EXPECT_EQ(FashionItem::InSelectedStateCells.at(3), &start3);
  EXPECT_EQ(FashionItem::InSelectedStateCells.at(5), &start5);
  EXPECT_EQ(FashionItem::InSelectedStateCells.count(6), 0u);
  // A lower bound, because the suit's cell covered several parts and may be told about each of
  // them.
  EXPECT_GE(suitCell.unselected, 3);

  // The same item again changes nothing.
  const auto before = win_->fashionName;
  win_->UpdateFashionData(*Config::ClothesMainData::GetClothData(14004));
  EXPECT_EQ(win_->fashionName, before);
}

TEST_F(ModelPreviewTest, SeatButtonsFollowTheSeatCountUnlessOwned) {
  struct Case {
    int32_t seats;
    bool one, two, three;
  };
  // Starting from all hidden: 0 and 4 leave them hidden.
  const Case cases[] = {{2, true, true, false}, {0, true, true, false}, {4, true, true, false}, {3, true, true, true},
                        {1, true, false, false}};
  SetPlayer(1);
  int32_t id = 1;
  for (const Case& c : cases) {
    // Each case gets a mount id of its own, so no row is reused with another seat count.
    AddMount(id, "3001", c.seats);
    win_->UpdateMountData(Config::MountsMainData::GetMountData(id));
    EXPECT_TRUE(Shown("OneOrDouble"));
    EXPECT_EQ(Shown("OneOrDouble/BT_One"), c.one) << c.seats;
    EXPECT_EQ(Shown("OneOrDouble/BT_Double"), c.two) << c.seats;
    EXPECT_EQ(Shown("OneOrDouble/BT_Three"), c.three) << c.seats;
    ++id;
  }
  // After the loop id is one past the last mount, so id - 1 is the mount just shown, now owned by
  // the player.
  ModelPlayer::MountsIDList = {id - 1};
  win_->UpdateMountData(Config::MountsMainData::GetMountData(id - 1));
  EXPECT_FALSE(Shown("OneOrDouble"));
}

TEST_F(ModelPreviewTest, TheMountTabShowsTheFirstOwnedMountOrNothingWithoutItsRow) {
  SetPlayer(1);
  AddMount(8, "3001", 2);
  AddMount(9, "3001", 1);
  // The order of this list decides and not the order of the ids or rows: 9 comes first here,
  // though 8 has a row too.
  ModelPlayer::MountsIDList = {9, 8};
  win_->InitializeMountModel(0);
  StepUntil([&] { return static_cast<bool>(win_->CurrentZuoji); });
  EXPECT_EQ(win_->CurrentZuoji->rideid, 9);
  win_->UpdateToolData();
  Step();

  // The first owned mount has no row: the tab shows no mount.
  ModelPlayer::MountsIDList = {404, 8};
  win_->InitializeMountModel(0);
  // Gives a wrongly started load time to finish, so that the check below would see its mount.
  StepFrames(5);
  EXPECT_FALSE(win_->CurrentZuoji);
}

TEST_F(ModelPreviewTest, RidingAskedBeforeTheMountLoadsSeatsTheRidersWhenItDoes) {
  SetPlayer(1);
  AddMount(8, "3001", 2);
  win_->UpdateMountData(Config::MountsMainData::GetMountData(8));
  win_->OnQicheng(2);  // the mount model is not there yet
  EXPECT_FALSE(win_->CurrentZuoji);
  // The riders load on their own, so the wait checks that the girl exists and has a parent before
  // it reads the parent's name.
  StepUntil([&] {
    return UICharacterModel::Girl && UICharacterModel::Girl->gameObject()->parent() &&
           UICharacterModel::Girl->gameObject()->parent()->name() == "seat_2";
  });
  EXPECT_EQ(win_->CurrentZuoji->rideid, 8);
  EXPECT_EQ(win_->CurrentZuoji->gameObject()->localScale(), (Vector3{0.5f, 0.5f, 0.5f}));
  // The seats are told apart by the riders: the boy takes seat_1 and the girl seat_2.
  EXPECT_EQ(UICharacterModel::Boy->gameObject()->parent()->name(), "seat_1");
  EXPECT_EQ(win_->Role_Camera->localPosition().x, 0);  // the riders' load puts the camera at offset 0

  win_->OnBuxing();
  EXPECT_FALSE(UICharacterModel::Boy->gameObject()->activeSelf());
}

TEST_F(ModelPreviewTest, DraggingTurnsTheModelOneDegreePerPixel) {
  SetPlayer(1);
  win_->InitializeRoleModel(0);
  StepUntil([&] { return static_cast<bool>(win_->CurrentModle); });
  SceneObject* model = win_->CurrentModle->gameObject();
  const float start = model->eulerAngles().y;
  engine::PointerEventData data;
  data.position = {500, 300};
  win_->OnDrag(data);  // the first step only records where the drag is
  EXPECT_NEAR(model->eulerAngles().y, start, 1e-3f);
  // The pointer moves 30 to the right and 10 in the other direction. The angle drops by 30, so the
  // second movement has no effect.
  data.position = {530, 310};
  win_->OnDrag(data);
  EXPECT_NEAR(model->eulerAngles().y, start - 30, 1e-2f);
  win_->OnEndDrag(data);
  // The remembered point is cleared, so the next drag does not measure from where this one ended.
  EXPECT_EQ(win_->Lastpostion, Vector3());

  // This component does not need a model: it reports the horizontal distance to its listeners, who
  // do the turning.
  auto* rotate = SceneObject::Create("roleimg")->AddComponent<ModelRotate>();
  std::vector<float> turns;
  rotate->onModelRotate += [&](float x) { turns.push_back(x); };
  data.position = {100, 0};
  rotate->OnDrag(data);
  data.position = {90, 5};
  rotate->OnDrag(data);
  // One entry for two calls: the first drag only sets the reference point, and the second reports
  // 90 - 100 = -10.
  EXPECT_EQ(turns, (std::vector<float>{-10}));
}

TEST_F(ModelPreviewTest, AdornmentsComeOffOnlyForAdornmentParts) {
  AddWardrobe();
  AddClothes(17001, "part", {7}, 1, 0);
  SetPlayer(1, {0, 0, 12003, 0, 0, 0, 17001, 0, 0});
  win_->InitializeRoleModel(0);
  StepUntil([&] { return static_cast<bool>(win_->CurrentRole); });
  // Item 12003 belongs to part 3, which is not an adornment, so it stays on although it is worn.
  win_->DischargeAdorn(*Config::ClothesMainData::GetClothData(12003));
  EXPECT_EQ(win_->fashionName[2], 12003);
  win_->DischargeAdorn(*Config::ClothesMainData::GetClothData(17001));
  EXPECT_EQ(win_->fashionName[6], 0);
}

TEST_F(ModelPreviewTest, AWornItemWithoutItsRowLeavesTheLookAsItWas) {
  // 99904 and 99907 are worn (sent by the server) but have no clothes row.
  AddWardrobe();
  AddClothes(17001, "part", {7}, 1, 0);
  AddClothes(22001, "part", {1}, 2);
  AddClothes(22002, "part", {1}, 2, 0);
  // The unknown ids sit at index 3 (part 4) and index 6 (part 7), among what the player wears. The
  // starting dress has a row for each of its items.
  SetPlayer(1, {0, 0, 12003, 99904, 0, 0, 99907, 0, 0}, {0, 0, 12003, 12004, 12005, 12006, 0, 0, 0});
  win_->InitializeRoleModel(0);
  StepUntil([&] { return static_cast<bool>(win_->CurrentRole); });
  // Taken once the character has loaded, as the state that the refused changes below must leave
  // untouched.
  const auto worn = win_->fashionName;

  // A single item over the unknown part 4, and taking off the unknown
  // adornment of part 7.
  win_->UpdateFashionData(*Config::ClothesMainData::GetClothData(14004));
  EXPECT_EQ(win_->fashionName, worn);
  // The request names 17001, which has a row, while the slot holds 99907, which has none.
  win_->DischargeAdorn(*Config::ClothesMainData::GetClothData(17001));
  EXPECT_EQ(win_->fashionName, worn);

  // The same for the gift character's unknown part 1.
  win_->UpdateFashionData(*Config::ClothesMainData::GetClothData(22002));
  StepUntil([&] { return static_cast<bool>(win_->UICurrentRole); });
  // Put in by hand, because the gift character starts in its initial look, whose item does have a
  // row.
  win_->PreviewUIRoleFashions[0] = 99901;
  const auto gift = win_->PreviewUIRoleFashions;
  win_->UpdateFashionData(*Config::ClothesMainData::GetClothData(22002));
  EXPECT_EQ(win_->PreviewUIRoleFashions, gift);
}

TEST_F(ModelPreviewTest, TheRewardPictureDressesThePlayerWithItsSexsList) {
  for (int64_t id : WinModleIcon::kMan) {
    // Zero stands for an empty slot and needs no row. The list repeats an id, so a row that exists
    // already is not added again.
    if (id != 0 && !Config::ClothesMainData::GetClothData(static_cast<int32_t>(id)))
      AddClothes(static_cast<int32_t>(id), "part", {1}, 1, 0);
  }
  SetPlayer(1);
  SceneObject* holder = SceneObject::Create("ModelIcon");
  holder->AddComponent<engine::RawImage>();
  SceneObject::Create("Camera", holder)->AddComponent<engine::Camera>();
  auto* icon = holder->AddComponent<WinModleIcon>();
  icon->Init();
  EXPECT_EQ(icon->renderTexture->name(), "new:WinModleIcon-texture");
  EXPECT_EQ(holder->GetComponent<engine::RawImage>()->texture(), icon->renderTexture);
  // The list of clothes stays empty until the character has been dressed, so it serves as the sign
  // that loading is done.
  StepUntil([&] { return !icon->fashionName.empty(); });
  EXPECT_EQ(icon->fashionName,
            (std::vector<int32_t>{14175096, 14185096, 14215096, 14215096, 14215096, 14215096, 14255096, 0, 14195096}));
  icon->DestryModel();
  Step();
  // Checked after a frame has passed, as destroyed objects go at its end. The camera is removed
  // together with the model.
  EXPECT_EQ(holder->FindChild("Camera"), nullptr);
}

}  // namespace
}  // namespace modeltest
