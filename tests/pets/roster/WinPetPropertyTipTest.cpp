// [pets][roster][WinPetPropertyTip] The property tip bubble and the
// evolution property preview on the sample package.
#include <gmock/gmock.h>

#include "pets/roster/RosterWindowTest.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "model/Pet.h"
#include "model/User.h"
#include "pets/roster/WinPet.h"
#include "pets/roster/WinPetPropertyTip.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace {

using engine::SceneObject;

// Opens the tip bubble and the evolution preview through the window manager and checks what each
// shows for a given parameter list. Both tests go through OpenTip, which hands the packed slots to
// the window before opening it and steps frames until the window is registered. The returned base
// pointer is checked for null before its fields are used.
class WinPetPropertyTipTest : public rostertest::RosterWindowTest {
 protected:
  MainWin* OpenTip(MainWinFile file, const char* type, std::any param) {
    manager().CreateWindow(BundlePath::pet_ui, file, type)->SetParam(std::move(param)).SetShowCoverBack(false).Open();
    StepUntil([&] { return manager().GetWindow(type) != nullptr; });
    StepWithIo(2);
    // The lookup is repeated after the extra frames, so a window that went away in them comes back
    // as null and fails the caller's assertion.
    return manager().GetWindow(type);
  }
};

TEST_F(WinPetPropertyTipTest, TheBubbleSitsLeftOfItsPointAndTakesAnOptionalCallback) {
  // A third slot that is not a callback is reported and ignored.
  ExpectError("WinPetPropertyTip on \"pet_property_tip\": OnInit takes");
  auto* tip = static_cast<WinPetPropertyTip*>(
      OpenTip(MainWinFile::pet_property_tip, "WinPetPropertyTip",
              std::vector<std::any>{std::string("hint"), engine::Vector3{5, 1, 0}, 42}));
  ASSERT_NE(tip, nullptr);
  EXPECT_FALSE(tip->setInfoDataEvent);
  // The point was {5, 1}, so the bubble lands 2.7 to its left and 0.2 above it.
  const engine::Vector3 at = tip->bg->position();
  EXPECT_NEAR(at.x, 2.3f, 1e-4f);
  EXPECT_NEAR(at.y, 1.2f, 1e-4f);
  EXPECT_EQ(tip->info_text->GetComponent<engine::Text>()->text(), "hint");
  tip->Close();
  StepWithIo(3);

  SceneObject* reshaped = nullptr;
  // The lambda gets its declared type here because std::any matches exact types; stored directly,
  // the slot would hold a closure type instead.
  WinPetPropertyTip::SetInfoData callback = [&](SceneObject* tran) { reshaped = tran; };
  tip = static_cast<WinPetPropertyTip*>(OpenTip(MainWinFile::pet_property_tip, "WinPetPropertyTip",
                                                std::vector<std::any>{std::string("x"), engine::Vector3{}, callback}));
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(reshaped, tip->gameObject());
}

TEST_F(WinPetPropertyTipTest, ThePreviewWithoutAnEvolutionStepAsksWithMinusOne) {
  Model::Pet* pet = Model::User::Me->GetPet(5);
  pet->BattleAttrs.FinalHp = 321;
  // The cast keeps the empty second slot a WinPet pointer; a bare nullptr would put another type
  // into the std::any.
  auto* preview = OpenTip(MainWinFile::pet_property_esoteric_preview, "WinPetPropertyEsotericPreview",
                          std::vector<std::any>{pet, static_cast<WinPet*>(nullptr)});
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(static_cast<WinPetPropertyEsotericPreview*>(preview)->nextKind, -1);
  EXPECT_EQ(preview->gameObject()->Find("bg/bg/0/item0/Text")->GetComponent<engine::Text>()->text(), "321");
  EXPECT_EQ(preview->gameObject()->Find("bg/bg/1/item0/Text")->GetComponent<engine::Text>()->text(), "0");
}

}  // namespace
