// [pets][roster][CorpsItem] The player panel's line-up cells on the sample
// package: the star row by table, no pictures without a map scene, and a
// touch on another player's pet opening the comparison with that pet's
// equipment and crystals.
#include <gmock/gmock.h>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "protocol/common/NDCAccount.h"
#include "fixtures/gameserver/PetBagActionScript.h"
#include "fixtures/gameserver/PlayerRecords.h"
#include "net/NetDataControllerManager.h"
#include "model/Pet.h"
#include "model/User.h"
#include "pets/roster/CorpsItem.h"
#include "pets/roster/RosterWindowTest.h"
#include "pets/roster/WinPetContrast.h"
#include "engine/ui/Text.h"
#include "tables/PetTables.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace rostertest {

using engine::SceneObject;

// Cells are built by hand under the normal UI layer, with just the children that the tests look up
// by path. CorpsItem is added by each test itself, so the star row can also be tried without it.
// The chosen cell is static state, which is why TearDown clears it.
class CorpsItemTest : public RosterWindowTest {
 protected:
  void TearDown() override {
    // Choose outlives a single test. Left as it is, the next test would start with a choice that
    // refers to a cell of this one. It is cleared before the base fixture takes the scene down.
    CorpsItem::Choose = {};
    RosterWindowTest::TearDown();
  }
  // A cell: "bg/frame" with "pic", "choose", "num/Text", "stars" (five stars
  // with "icon") and the frame effect beside the stars.
  SceneObject* Cell(float x = 0) {
    // The offset keeps cells apart: each is 120 wide, so cells at -200, 200 and 400 do not overlap
    // and a tap hits the one that is meant.
    SceneObject* cell = SceneObject::Create("PetItem", manager().NormalUI.get());
    auto* rect = cell->AddComponent<engine::RectTransform>();
    rect->SetSizeDelta({120, 120});
    rect->SetAnchoredPosition({x, 0});
    // The image on the root gives the touch something to hit.
    cell->AddComponent<engine::Image>();
    SceneObject* frame = SceneObject::Create("frame", SceneObject::Create("bg", cell));
    // The frame lies over the root, so its image is left out of ray casts and does not take the
    // touch away.
    frame->AddComponent<engine::Image>()->SetRaycastTarget(false);
    SceneObject::Create("pic", frame)->AddComponent<engine::Image>();
    SceneObject::Create("choose", frame);
    SceneObject* stars = SceneObject::Create("stars", frame);
    // Each star is a parent with its icon as child: the star alone shows a half, the star with its
    // icon a full one.
    for (int i = 0; i < 5; ++i) SceneObject::Create("icon", SceneObject::Create("star" + std::to_string(i), stars));
    // The effect is a sibling of the star row and not a child of it. SetStarNumByHalf is given the
    // row alone and has to reach the effect from there.
    SceneObject::Create("FX_waikuang_5x", frame);
    return cell;
  }
};

TEST_F(CorpsItemTest, TheStarRowCountsHalfStarsAndShowsNoPicturesWithoutAMap) {
  SceneObject* cell = Cell();
  SceneObject* stars = cell->Find("bg/frame/stars");
  SceneObject* effect = cell->Find("bg/frame/FX_waikuang_5x");
  struct Case {
    int stage, halves, kind;
    std::vector<int> shown;      // per star: 0 hidden, 1 half, 2 full
    bool effect;
  } cases[] = {
      {1, 7, 2, {2, 2, 2, 1, 0}, false},
      {2, 0, 2, {2, 2, 2, 2, 2}, true},
      {0, 0, 1, {0, 0, 0, 0, 0}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stage * 100 + c.halves);
    // The row is not reset between cases, so the third must also hide the stars and the effect
    // that the second switched on.
    EXPECT_EQ(CorpsItem::SetStarNumByHalf(stars, c.stage, c.halves, 5), c.kind);
    for (int i = 0; i < 5; ++i) {
      SceneObject* star = stars->GetChild(i);
      const int state = !star->activeSelf() ? 0 : star->FindChild("icon")->activeSelf() ? 2 : 1;
      EXPECT_EQ(state, c.shown[static_cast<size_t>(i)]) << i;
    }
    EXPECT_EQ(effect->activeSelf(), c.effect);
  }
  // The own pet 5 drawn without a map scene: its level, no sprite.
  auto* item = cell->AddComponent<CorpsItem>();
  // An any gives its value back just for the exact type that was put in, hence the explicit
  // int32_t: an own pet goes in as its id, another player's as the whole record.
  item->UpdateData(std::any(int32_t{5}), CorpsItem::UserType::Self, nullptr);
  StepWithIo(3);
  // The picture is read after a few frames with loading, so a sprite arriving late would be
  // noticed too.
  EXPECT_EQ(cell->Find("bg/frame/pic")->GetComponent<engine::Image>()->sprite(), nullptr);
}

// The player panel's receiver of another player's profile.
class OtherPlayerView : public engine::Component {
 public:
  // Empty until the event arrives, which lets the test wait on has_value.
  std::optional<Pb::GetOtherUserInfo_Response> answer;
  void OnGetOtherUserInfo(Pb::GetOtherUserInfo_Response got) { answer = std::move(got); }

 protected:
  // Connects the event to the handler; the test also has to add this object as a view of the
  // account for it to be reached.
  void Awake() override { Receive(NDCAccount::kOnGetOtherUserInfo, &OtherPlayerView::OnGetOtherUserInfo); }
};

TEST_F(CorpsItemTest, AnotherPlayersPetOpensTheComparisonWithItsEquipmentAndCrystals) {
  // Another player whose line-up holds pets 77 (equipped, two crystals) and
  // 78 (bare), served by the game server on request.
  Pb::UserBaseInfo profile;
  // The same id is asked for below.
  profile.set_roleid(900);
  profile.set_nick("rival");
  Pb::PetBattleContainerFull* lineUp = profile.mutable_petbattlecontainer();
  *lineUp->add_battlepets() = fixtures::PetRecord(77, 2, 30, 900);
  *lineUp->add_battlepets() = fixtures::PetRecord(78, 1, 12, 300);
  // The equipment and the crystals travel in a record of their own beside the pet, keyed by the
  // pet's id. Pet 78 gets no key at all, not an empty record.
  Pb::PetBattleContainerEquip equip;
  equip.mutable_equip()->set_configid(1001);
  equip.mutable_equip()->set_instanceid(5001);
  equip.mutable_equip()->set_num(1);
  // Both crystals share one config id and differ by instance id, so the two expected at the end
  // show that they are not merged by kind.
  for (int32_t instance : {5002, 5003}) {
    auto* crystal = equip.add_crystals();
    crystal->set_configid(1002);
    crystal->set_instanceid(instance);
    crystal->set_num(1);
  }
  (*lineUp->mutable_petsequipinfo())[77] = equip;
  fixtures::PetBagActionScript actions(*server_, FixtureUser());
  actions.SetOtherPlayer(profile);

  SceneObject* viewObject = SceneObject::Create("view");
  auto* view = viewObject->AddComponent<OtherPlayerView>();
  auto* account = NetDataControllerManager::Singleton().GetModel<NDCAccount>();
  ASSERT_NE(account, nullptr);
  // The view is added before the request goes out, so the answer cannot pass it by.
  account->AddView(NDCAccount::kOnGetOtherUserInfo, viewObject);
  Pb::GetOtherUserInfo ask;
  ask.set_id(900);
  account->GetOtherUserInfo(ask);
  ASSERT_TRUE(Pump([&] { return view->answer.has_value(); }));
  // A reference into the view's stored answer. It and the pointers from equipOf hold as long as
  // that answer is neither replaced nor destroyed.
  const Pb::PetBattleContainerFull& received = view->answer->user().petbattlecontainer();
  ASSERT_EQ(received.battlepets_size(), 2);
  // One cell per line-up pet, with its equipment record when it has one.
  auto equipOf = [&](int32_t id) -> const Pb::PetBattleContainerEquip* {
    auto found = received.petsequipinfo().find(id);
    return found == received.petsequipinfo().end() ? nullptr : &found->second;
  };

  SceneObject* first = Cell(-200);
  SceneObject* cell = Cell(200);
  auto* own = first->AddComponent<CorpsItem>();
  own->UpdateData(std::any(int32_t{5}), CorpsItem::UserType::Self, nullptr);
  auto* item = cell->AddComponent<CorpsItem>();
  // The any takes a copy of the pet record, while the equipment is passed as a pointer into the
  // answer.
  item->UpdateData(std::any(received.battlepets(0)), CorpsItem::UserType::Other, equipOf(77));
  SceneObject* bare = Cell(400);
  bare->AddComponent<CorpsItem>()->UpdateData(std::any(received.battlepets(1)), CorpsItem::UserType::Other,
                                              equipOf(78));
  ASSERT_TRUE(ui().Tap(first));
  EXPECT_TRUE(first->Find("bg/frame/choose")->activeSelf());
  // An own pet opens the comparison as well.
  ASSERT_TRUE(StepUntil([&] { return manager().GetWindow<WinPetContrast>() != nullptr; }));
  // The window is closed before the next tap, so the wait that follows cannot be met by this
  // earlier comparison.
  manager().GetWindow<WinPetContrast>()->Close();
  StepWithIo(3);
  ASSERT_TRUE(ui().Tap(cell));
  // One cell is chosen at a time: choosing the second takes the mark off the first.
  EXPECT_FALSE(first->Find("bg/frame/choose")->activeSelf());
  EXPECT_TRUE(cell->Find("bg/frame/choose")->activeSelf());
  WinPetContrast* contrast = nullptr;
  // The window can be found before its content is there, so the wait also asks for winPetParent
  // before the pets are read.
  ASSERT_TRUE(StepUntil([&] {
    contrast = manager().GetWindow<WinPetContrast>();
    return contrast && contrast->winPetParent;
  }));
  Model::Pet* shown = contrast->save_pets[0];
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->Id, 77);
  // Each pointer is asserted before it is followed, so a missing record ends the test with a
  // message and not a crash.
  ASSERT_NE(shown->TestSavePetEquipAndCrystalZ, nullptr);
  ASSERT_NE(shown->TestSavePetEquipAndCrystalZ->Equip, nullptr);
  EXPECT_EQ(shown->TestSavePetEquipAndCrystalZ->Equip->ConfigID, 1001);
  EXPECT_EQ(shown->TestSavePetEquipAndCrystalZ->CrystalList.size(), 2u);
  // The bare pet brings no equipment of another pet along.
  contrast->Close();
  StepWithIo(3);
  ASSERT_TRUE(ui().Tap(bare));
  ASSERT_TRUE(StepUntil([&] {
    contrast = manager().GetWindow<WinPetContrast>();
    // The wait names pet 78, so a comparison that still holds pet 77 does not end it.
    return contrast && contrast->winPetParent && contrast->save_pets[0] && contrast->save_pets[0]->Id == 78;
  }));
  EXPECT_EQ(contrast->save_pets[0]->TestSavePetEquipAndCrystalZ, nullptr);

  // The panel's cells go: the comparison of another player's pet goes with
  // its cell, the one of an own pet stays open.
  engine::Destroy(bare);
  ASSERT_TRUE(StepUntil([&] { return manager().GetWindow<WinPetContrast>() == nullptr; }));
  ASSERT_TRUE(ui().Tap(first));
  ASSERT_TRUE(StepUntil([&] {
    contrast = manager().GetWindow<WinPetContrast>();
    return contrast && contrast->winPetParent;
  }));
  engine::Destroy(first);
  // Nothing is expected to happen, so there is no condition to wait for; five frames give an
  // unwanted close the time to show itself.
  StepWithIo(5);
  // The pointer is compared as well, so a window closed and opened again would not pass for the
  // one left open.
  ASSERT_EQ(manager().GetWindow<WinPetContrast>(), contrast);
  EXPECT_TRUE(contrast->tran_items[0]->activeSelf());
  EXPECT_EQ(contrast->save_pets[0]->Id, 5);
}

TEST_F(CorpsItemTest, TheDetailWindowShowsNameTypesAndIndividualValuesAndClosesOnTheMask) {
  Model::Pet* pet = Model::User::Me->GetPet(5);
  ASSERT_NE(pet, nullptr);
  // Six different numbers, so that no two labels can be swapped unnoticed.
  pet->IndiviHp = 11, pet->IndiviAttSpeed = 12, pet->IndiviAtt = 13;
  pet->IndiviSpecAtt = 14, pet->IndiviDef = 15, pet->IndiviSpecDef = 16;
  auto kind = std::make_shared<Config::PetData>();
  kind->pet_id = pet->ProtoId;
  // The table shares the object with kind, so the two types written after this line are seen by
  // the window too.
  Config::PetData::PetDataConfigDic.Set(pet->ProtoId, kind);
  kind->pet_depa_1 = 2;
  kind->pet_depa_2 = 10;
  manager().CreateWindow("pet_ui", "corps_pet_detail", "WinCorpsPetDetail")
      ->SetShowCoverBack(false)
      .Open();
  WinCorpsPetDetail* win = nullptr;
  // The lambda stores the window as it tests it, so win is set as soon as the wait succeeds.
  ASSERT_TRUE(StepUntil([&] { return (win = manager().GetWindow<WinCorpsPetDetail>()) != nullptr; }));
  StepWithIo(2);
  // The window opens without a pet; Init fills it, once a few frames have passed for its labels to
  // be bound.
  win->Init(pet);
  // A label that was not bound reads as a visible placeholder, so the comparison fails with a
  // clear text and no null is followed.
  auto text = [&](engine::Ref<SceneObject>& at) {
    return at ? at->GetComponent<engine::Text>()->text() : std::string("<missing>");
  };
  // The name comes from the item table under the pet's kind id, not from the pet itself.
  EXPECT_EQ(text(win->Name), Config::PropData::GetItem(pet->ProtoId)->prop_name());
  EXPECT_EQ(text(win->Name_1), Config::PetDepa::GetPetDepaName(2));
  EXPECT_EQ(text(win->Name_2), Config::PetDepa::GetPetDepaName(10));
  // Each value under its own title: a swapped pair is the fault this catches.
  EXPECT_EQ(text(win->HpValue), "11");
  EXPECT_EQ(text(win->SpeedValue), "12");
  EXPECT_EQ(text(win->WugongValue), "13");
  EXPECT_EQ(text(win->TegongValue), "14");
  EXPECT_EQ(text(win->WufangValue), "15");
  EXPECT_EQ(text(win->TefangValue), "16");
  EXPECT_EQ(text(win->HpTitle), "HP");  // the template's titles stay
  ASSERT_NE(win->DaojuDetail, nullptr);
  // Beside the panel, on the mask.
  ui().FingerDown(0, {5, 5});
  // Down and up at the same point make a click and not a drag.
  ui().FingerUp(0, {5, 5});
  EXPECT_TRUE(StepUntil([&] { return manager().GetWindow<WinCorpsPetDetail>() == nullptr; }));
}

}  // namespace rostertest
