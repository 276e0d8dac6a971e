// Role creation end to end: the full role-creation window on the sample
// package's template, the role model dressed from the bundle "characters",
// the fashion cells, the random name from the fake game server and the
// create-role request on the real game connection.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/AccountFixture.h"
#include "support/PlainLogin.h"
#include "protocol/common/NDCAccount.h"
#include "boot/login/RoleWindows.h"
#include "boot/login/WinChoose.h"
#include "boot/login/WinLogin.h"
#include "boot/sdk/SDKHooks.h"
#include "boot/sdk/SDKInterface.h"
#include "boot/update/Updater.h"
#include "engine/android/AndroidBridge.h"
#include "engine/android/ScriptedAndroidBridge.h"
#include "engine/anim/RegisterAnimTypes.h"
#include "engine/assets/Material.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/RegisterRenderTypes.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "fixtures/gameserver/AccountScript.h"
#include "fixtures/gameserver/GameServer.h"
#include "model/User.h"
#include "net/ClientNetManager.h"
#include "net/GlobalEvent.h"
#include "net/HeartbeatTicker.h"
#include "net/NetClock.h"
#include "net/NetDataControllerManager.h"
#include "qz/Tools.h"
#include "support/sample/SamplePackageFixture.h"
#include "tables/AppearanceTables.h"
#include "tables/LocalizationData.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace {

using ::testing::ElementsAre;
using engine::SceneObject;
using fixtures::AccountScript;

// Runs the role-creation window frame by frame against the scripted game server and reads the
// result from the window's public state, the scene and the requests the server recorded. SetUp
// puts the clothes rows, the scene objects, the saved sex and the scripted name in place before a
// window opens. The tests then open the window, act through taps, drags and typing, and pump
// frames until loads and answers have landed. The helpers look up window, models and cells anew on
// each call, since these come and go between frames.
class WinChooseTest : public accounttest::AccountFixture {
 protected:
  void SetUp() override {
    AccountFixture::SetUp();
    // An ASSERT in the base SetUp returns only from that function, so the failure has to be tested
    // here before the setup goes on.
    if (HasFatalFailure()) return;
    InstallPlainLogin();
    NetDataControllerManager::Singleton().InitModels();
    AddWardrobe();
    // The story scene's objects.
    SceneObject::Create("PlayerPos");
    // The role sits under the timeline object as in the story scene. Tests wait for it to turn
    // inactive as the sign that the dressed model has taken its place.
    juese_ = SceneObject::Create("juese_nan", SceneObject::Create("bedroom_new_timeline_1"));
    // Sex 1 matches the boy's rows in the wardrobe, so the window starts on the model "man" until
    // the girl is chosen.
    engine::PlayerPrefs::SetInt(WinChoose::kTempSexKey, 1);
    script_->SetRandName("Drawn");
    Step();
  }

  void RegisterTypes() override {
    engine::RegisterRenderTypes();
    engine::RegisterAnimTypes();
    WinChoose::Register();
    WinLogin::Register();
  }

  // The clothes table is static and outlives the fixture; rows left in it would add cells to the
  // next test.
  void TearDown() override {
    AccountFixture::TearDown();
    Config::ClothesMainData::ClothesMainDataConfigDic.Clear();
  }

  // Ten initial items, in this table order: the boy's hair (two, equal
  // quality), body, shoes and a neck adornment; the girl's hair, body and
  // shoes; a boy's hair that cannot be worn on the model; a non-initial row.
  static void AddWardrobe() {
    // The type column picks the slot in FashionID, at index type - 1: the neck adornment of type 8
    // lands in FashionID[7]. A row with imit 0 gets no cell.
    struct Row {
      int32_t id;
      const char* model;
      int32_t type, sex, quality, isModel, imit;
    };
    // Row 1106 has a lower quality than 1101 and its cell comes earlier, yet the look starts on
    // 1101 because isModel 1 keeps a row off the model. 1101 and 1102 share model, type and
    // quality, so only their table order tells them apart.
    const Row rows[] = {{1101, "nan_hair", 1, 1, 2, 2, 1},  {1102, "nan_hair", 1, 1, 2, 2, 1},
                        {1103, "nan_body", 3, 1, 1, 2, 1},  {1104, "nan_shoes", 5, 1, 3, 2, 1},
                        {1105, "nan_neck", 8, 1, 1, 2, 1},  {2101, "nv_hair", 1, 2, 1, 2, 1},
                        {2103, "nv_body", 3, 2, 1, 2, 1},   {2105, "nv_shoes", 5, 2, 2, 2, 1},
                        {1106, "nan_hair", 1, 1, 1, 1, 1},  {1107, "nan_hat", 7, 1, 3, 2, 1},
                        {1199, "nan_hair", 1, 1, 1, 2, 0}};
    for (const Row& r : rows) {
      auto row = std::make_shared<Config::ClothesMainData>();
      row->Clothes_id = r.id;
      row->Clothes_name = "fashion " + std::to_string(r.id);
      row->prop_icon = "icon_fashion";
      row->prop_model = r.model;
      row->clothes.Assign(std::vector<int32_t>{r.type});
      row->sex = r.sex;
      row->prop_quality = r.quality;
      row->is_model = r.isModel;
      row->imit = r.imit;
      Config::ClothesMainData::ClothesMainDataConfigDic.Set(r.id, row);
    }
  }

  // Logs in (no role: the sex choice opens) and opens role creation as the
  // story scene does.
  void OpenRoleCreation() {
    Connect();
    // ASSERT needs a void function and leaves only this one on failure, which is why callers wrap
    // the call in ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(Pump([&] { return manager().GetWindow("WinChooseSex") != nullptr; }));
    manager().CreateWindow(BundlePath::choose_ui, MainWinFile::Choose, "WinChoose")->SetShowCoverBack(false).Open();
    ASSERT_TRUE(Pump([&] { return win() != nullptr && win()->m_Name; }));  // started
  }
  // Null while the window is absent or is of another type. Wait conditions call it each frame, so
  // they also notice the window closing.
  WinChoose* win() { return dynamic_cast<WinChoose*>(manager().GetWindow("WinChoose")); }
  // A replaced model stays a child until its destruction is carried out, so children already being
  // destroyed are left out of the count. Without PlayerPos the list is empty.
  std::vector<SceneObject*> ModelsUnderPlayerPos() {
    SceneObject* pos = SceneObject::FindInScene("PlayerPos");
    std::vector<SceneObject*> out;
    for (int i = 0; pos && i < pos->childCount(); ++i)
      if (!pos->GetChild(i)->isBeingDestroyed()) out.push_back(pos->GetChild(i));
    return out;
  }
  // Returns null when no cell shows the id. Callers use the result at once, so they first wait
  // until all ten cells exist.
  ItemCell* CellOf(int32_t id) {
    for (const auto& cell : win()->HadInstanced)
      if (cell && cell->clothesMainData->Clothes_id == id) return cell.get();
    return nullptr;
  }

  SceneObject* juese_ = nullptr;
};

TEST_F(WinChooseTest, TheBoyIsDressedAndTheCellsAppearFourAFrame) {
  Connect();
  ASSERT_TRUE(Pump([&] { return manager().GetWindow("WinChooseSex") != nullptr; }));
  // The window is opened here and not through OpenRoleCreation, because that helper pumps frames
  // until the window has started and the first cell counts could pass unseen.
  manager().CreateWindow(BundlePath::choose_ui, MainWinFile::Choose, "WinChoose")->SetShowCoverBack(false).Open();
  std::vector<size_t> counts;
  // Sixty frames bound the wait. A count is recorded only when it differs from the last, so idle
  // frames leave no entry.
  for (int i = 0; i < 60 && (counts.empty() || counts.back() < 10); ++i) {
    Step();
    if (WinChoose* w = win();
        w && !w->HadInstanced.empty() && (counts.empty() || counts.back() != w->HadInstanced.size())) {
      counts.push_back(w->HadInstanced.size());
    }
  }
  // One cell comes first, then four, four and the one left over: 1 + 4 + 4 + 1 = 10.
  EXPECT_EQ(counts, (std::vector<size_t>{1, 5, 9, 10}));
  // Each cell's quality frame comes from its quality.
  for (const auto& cell : win()->HadInstanced) {
    SceneObject* normal = cell->gameObject()->FindChild("ItemNomal");
    auto* image = normal ? normal->GetComponent<engine::Image>() : nullptr;
    const std::string want = "p_" + std::to_string(cell->clothesMainData->prop_quality);
    // The sprite may arrive some frames after its cell, so it is waited for. A missing image fails
    // the wait and does not crash.
    ASSERT_TRUE(Pump([&] { return image && image->sprite() && image->sprite()->name() == want; })) << want;
  }
  // By quality, equal qualities in table order.
  std::vector<int32_t> order;
  for (const auto& cell : win()->HadInstanced) order.push_back(cell->clothesMainData->Clothes_id);
  // Quality 1 gives the first five, quality 2 the next three and quality 3 the last two. 1199 is
  // absent.
  EXPECT_EQ(order, (std::vector<int32_t>{1103, 1105, 2101, 2103, 1106, 1101, 1102, 2105, 1104, 1107}));

  ASSERT_TRUE(Pump([&] { return !juese_->activeSelf(); }));  // dressed: the timeline role goes
  const auto models = ModelsUnderPlayerPos();
  ASSERT_EQ(models.size(), 1u);
  SceneObject* man = models[0];
  EXPECT_EQ(man->name(), "man");
  auto* body = man->GetComponent<engine::SkinnedMeshRenderer>();
  ASSERT_TRUE(body);
  EXPECT_EQ(body->sharedMesh()->name, "combine:man");
  std::vector<float> colours;
  // Runs of equal red values collapse to one entry, so the list holds one value for each combined
  // part in mesh order.
  for (const auto& c : body->sharedMesh()->colors())
    if (colours.empty() || colours.back() != c.r) colours.push_back(c.r);
  EXPECT_EQ(colours, (std::vector<float>{0.005f, 0.13f, 0.255f}));  // hair, body, shoes
  auto material = body->sharedMaterial();
  ASSERT_TRUE(material);
  EXPECT_TRUE(material->IsKeywordEnabled("_COMBINED_ON"));
  EXPECT_EQ(material->GetTexture("_MainTex")->name(), "nan_hair_tex");
  EXPECT_EQ(material->GetTexture("_MainTex1")->name(), "nan_body_tex");
  ASSERT_EQ(body->bones().size(), 3u);
  // Comparing the pointers shows that the combined mesh hangs on this model's own skeleton and not
  // on the bones of a loaded part.
  EXPECT_EQ(body->bones()[0].get(), man->Find("Bip001/Bip001 Head"));
  auto pins = Qz::Tools::GetChildContainStr(man->Find("Bip001/Bip001 Head"), "attach_hairpin");
  ASSERT_EQ(pins.size(), 1u);
  EXPECT_EQ(pins[0]->layer(), man->layer());
  // The boy's first items are chosen; the appearance holds one id a type.
  // Only cells made before the model arrived took the default mark.
  EXPECT_EQ(win()->FashionID, (std::array<int32_t, 9>{1101, 0, 1103, 0, 1104, 0, 1107, 1105, 0}));
  // 1103 is in the first cell made and 1101 in the sixth, so both are in the look but only 1103
  // carries the mark.
  EXPECT_TRUE(CellOf(1103)->ItemChoose->activeSelf());
  EXPECT_FALSE(CellOf(1102)->ItemChoose->activeSelf());
  EXPECT_FALSE(CellOf(1101)->ItemChoose->activeSelf());
}

TEST_F(WinChooseTest, CellsDressTheModelOrTipWhenTheyCannot) {
  ASSERT_NO_FATAL_FAILURE(OpenRoleCreation());
  ASSERT_TRUE(Pump([&] { return !juese_->activeSelf() && win()->HadInstanced.size() == 10; }));
  Step();
  // 1102 has the type of 1101, so it takes over slot 0 and the mark moves within that type.
  ASSERT_TRUE(ui().Tap(CellOf(1102)->gameObject()));
  EXPECT_EQ(win()->FashionID[0], 1102);
  EXPECT_TRUE(CellOf(1102)->ItemChoose->activeSelf());
  EXPECT_FALSE(CellOf(1101)->ItemChoose->activeSelf());

  const size_t tips = TipTexts().size();
  // The type button filters the cells: type 7 shows the hat and hides the hair.
  ASSERT_TRUE(ui().Tap(win()->gameObject()->Find("TopRight/FashionTypeSelect/7")));
  EXPECT_TRUE(CellOf(1107)->gameObject()->activeSelf());
  EXPECT_FALSE(CellOf(1102)->gameObject()->activeSelf());
  ASSERT_TRUE(ui().Tap(CellOf(1107)->gameObject()));
  EXPECT_EQ(TipTexts().size(), tips + 1);  // "-300035": an adornment is not worn on this model
  // Slot 6 held 1107 from the start; the refused tap must leave it there.
  EXPECT_EQ(win()->FashionID[6], 1107);
  EXPECT_EQ(win()->fashionName.size(), 3u);

  // Dragging across the model's image turns it against the drag.
  SceneObject* man = ModelsUnderPlayerPos().at(0);
  const float before = man->eulerAngles().y;
  ASSERT_TRUE(ui().Drag(win()->Role_Image->GetPath(), {-60, 0}, {60, 0}, 6));
  float turned = before - man->eulerAngles().y;
  // Angles wrap at 360. A turn from 10 down to 290 gives 10 - 290 = -280, and adding 360 yields
  // the 80 degrees really turned.
  if (turned < 0) turned += 360;
  EXPECT_GT(turned, 60);
  EXPECT_LE(turned, 120);
}

TEST_F(WinChooseTest, TheGirlTwiceQuicklyLeavesOneGirlAndEnteringSendsHerLook) {
  ASSERT_NO_FATAL_FAILURE(OpenRoleCreation());
  // The name drawn by the server fills the input.
  auto* input = win()->m_Name->GetComponent<engine::InputField>();
  // The request carries the input's text, so the drawn name must be there before the enter button
  // is pressed.
  ASSERT_TRUE(Pump([&] { return input->text() == "Drawn"; }));
  ASSERT_TRUE(ui().Tap(win()->m_ChooseGirl.get()));
  // The second tap follows without a wait, so two changes to the girl overlap and must still end
  // in one model.
  ASSERT_TRUE(ui().Tap(win()->m_ChooseGirl.get()));
  ASSERT_TRUE(Pump([&] {
    auto models = ModelsUnderPlayerPos();
    return models.size() == 1 && models[0]->name() == "woman" && win()->FashionID[0] == 2101;
  }));
  // Ten more frames give a late second model time to appear before the count is taken again.
  StepFrames(10);
  ASSERT_EQ(ModelsUnderPlayerPos().size(), 1u);
  EXPECT_EQ(win()->sex, 2);

  ASSERT_TRUE(ui().Tap(win()->m_EnterGame.get()));
  // One tap leads to both requests: the role is created, then the game is entered with it.
  ASSERT_TRUE(Pump([&] { return !script_->EnterGames().empty() && win()->IsCreateAccountOK; }));
  const auto creates = script_->CreateUsers();
  ASSERT_EQ(creates.size(), 1u);
  EXPECT_EQ(creates[0].sex(), 2);
  EXPECT_EQ(creates[0].name(), "Drawn");
  // The girl has no item of type 7 or 8, so slots 6 and 7 are 0 and nothing of the boy's hat and
  // neck adornment is carried over.
  EXPECT_THAT(creates[0].appearance(), ElementsAre(2101, 0, 2103, 0, 2105, 0, 0, 0, 0));
  EXPECT_EQ(script_->EnterGames().back().id(), 1001);
  EXPECT_FALSE(win()->m_EnterGame->GetComponent<engine::Button>()->interactable());
  // Confirmed once: a second press sends nothing.
  ASSERT_TRUE(ui().Tap(win()->m_EnterGame.get()));
  StepFrames(5);
  EXPECT_EQ(script_->CreateUsers().size(), 1u);
}

TEST_F(WinChooseTest, AnEmptyNameTipsAndBackReopensTheSexChoiceNextTime) {
  ASSERT_NO_FATAL_FAILURE(OpenRoleCreation());
  // The drawn name must arrive first; a later answer would fill the input again after it was
  // emptied.
  ASSERT_TRUE(Pump([&] { return win()->m_Name->GetComponent<engine::InputField>()->text() == "Drawn"; }));
  win()->m_Name->GetComponent<engine::InputField>()->SetText("");
  const size_t tips = TipTexts().size();
  ASSERT_TRUE(ui().Tap(win()->m_EnterGame.get()));
  EXPECT_EQ(TipTexts().size(), tips + 1);
  // A request sent in spite of the tip would need some frames to reach the server, so the check
  // for none waits.
  StepFrames(5);
  EXPECT_TRUE(script_->CreateUsers().empty());

  // The flag has to be set beforehand, or the check after Back would prove nothing.
  ASSERT_TRUE(account()->isStartSZ);
  ASSERT_TRUE(ui().Tap(win()->m_Back.get()));
  EXPECT_FALSE(account()->isStartSZ);
  ASSERT_TRUE(Pump([&] { return win() == nullptr && ModelsUnderPlayerPos().empty(); }));
  // Back is the way to the login window.
  ASSERT_TRUE(Pump([] { return static_cast<bool>(WinLogin::Instance); }));
}

TEST_F(WinChooseTest, EnglishLimitsTheNameToFourteenCharacters) {
  const int saved = LocalizationData::language;
  // The language is global and is set before the window opens, as the limit is read right after
  // opening.
  LocalizationData::language = WinChoose::kEnglish;
  ASSERT_NO_FATAL_FAILURE(OpenRoleCreation());
  EXPECT_EQ(win()->m_Name->GetComponent<engine::InputField>()->characterLimit(), 14);
  ASSERT_TRUE(Pump([&] { return win()->m_Name->GetComponent<engine::InputField>()->text() == "Drawn"; }));
  win()->m_Name->GetComponent<engine::InputField>()->SetText("");
  // Twenty letters are typed into the emptied input and the first fourteen, A to n, remain.
  ASSERT_TRUE(ui().Type(win()->m_Name->GetPath(), "Abcdefghijklmnopqrst"));
  EXPECT_EQ(win()->m_Name->GetComponent<engine::InputField>()->text(), "Abcdefghijklmn");
  LocalizationData::language = saved;
}

TEST_F(WinChooseTest, PetModelsGoOnTheDefaultLayerWithTwoColliders) {
  SceneObject* holder = SceneObject::Create("PetPos");
  CreateModel* pet = nullptr;
  // The bundle's "man" serves as the pet's model; the object takes its name from the third
  // argument and not from the asset.
  CreateModel::CreatePetModel("characters", "man", "pet_1", holder, {1, 0, 0}, {0, 90, 0}, {2, 2, 2}, true,
                              [&](CreateModel* m) { pet = m; });
  ASSERT_TRUE(Pump([&] { return pet != nullptr; }));
  SceneObject* object = pet->gameObject();
  EXPECT_EQ(object->name(), "pet_1");
  EXPECT_EQ(object->parent(), holder);
  EXPECT_EQ(object->localPosition(), (engine::Vector3{1, 0, 0}));
  // The layer is read from a child bone, so it must have been set below the root as well.
  EXPECT_EQ(object->Find("Bip001")->layer(), 0);
  const auto boxes = object->GetComponents<engine::BoxCollider>();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1]->size(), (engine::Vector3{1, 2.5f, 1}));
}

}  // namespace
