/*
 * Draws the book's postcard and tidbit cells and opens the matching window on a click. Each Start
 * finds the template's nodes, then picks the view from the player's progress; the row must be set
 * before that, as a cell without one stays as the template left it and ignores clicks. Postcard
 * states come from WinPostcardDetail::StateOf, tidbit states from the user's practice data.
 * Preview sprites are requested asynchronously, while an owned postcard's photo is loaded from its
 * file by a PostcardPicture routine.
 */
#include "social/photo/PostcardCells.h"

#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "model/Pet.h"
#include "model/User.h"
#include "model/UserPetPracticeData.h"
#include "social/photo/PhotoParts.h"
#include "social/photo/PostcardPicture.h"
#include "social/photo/WinPostcardDetail.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "world/PostcardTrigger.h"

namespace {

using templateparts::Child;
using photoparts::ImageOf;
using templateparts::SetLabel;
using templateparts::Show;
using photoparts::TextOf;


}  // namespace

// --- PostCardItem ---------------------------------------------------------------

void PostCardItem::Start() {
  WinBase::Start();
  engine::SceneObject* root = gameObject();
  Icon = engine::Ref<engine::SceneObject>(Child(root, "Bord/Icon"));
  Name = engine::Ref<engine::SceneObject>(Child(root, "Name"));
  Unknown = engine::Ref<engine::SceneObject>(Child(root, "Bord/Unknown"));
  Missing = engine::Ref<engine::SceneObject>(Child(root, "Bord/Missing"));
  if (!postcard) return;
  SetLabel(Name.get(), TextOf(postcard->Postcard_name));
  // Each state sets all three views, so the result does not depend on which ones the template had
  // active.
  switch (WinPostcardDetail::StateOf(*postcard)) {
    case WinPostcardDetail::State::Locked:
      Show(Icon.get(), false);
      Show(Missing.get(), false);
      Show(Unknown.get(), true);
      ChangeSpriteAsync(WinPostcardDetail::kPreviewBundle, std::to_string(postcard->Photo_id),
                        ImageOf(Child(Unknown.get(), "PreviewIcon")), this, false, false);
      break;
    case WinPostcardDetail::State::Owned:
      Show(Icon.get(), true);
      Show(Missing.get(), false);
      Show(Unknown.get(), false);
      // The routine gets a Ref instead of the bare pointer because it waits a frame before
      // drawing, and the cell may be gone by then.
      if (engine::Image* image = ImageOf(Icon.get()))
        StartRoutine(PostcardPicture::ShowInto(postcard->Postcard_id, PostcardTrigger::PhotoPathOf(postcard->Postcard_id),
                                               engine::Ref<engine::Image>(image)));
      break;
    case WinPostcardDetail::State::Missing:
      Show(Icon.get(), false);
      Show(Missing.get(), true);
      Show(Unknown.get(), false);
      break;
  }
}

// The state is not checked here: locked and missing postcards open the detail window too.
void PostCardItem::OnPointerClick(engine::PointerEventData&) {
  if (!postcard) return;
  if (WindowManager* manager = WindowManager::Instance().get())
    manager->CreateWindow(BundlePath::explore_ui, MainWinFile::PostCardDetail, WinPostcardDetail::kClassName)
        ->SetParam(postcard)
        .SetShowCoverBack(true)
        .Open();
}

// --- HuaxuItem ---------------------------------------------------------------

namespace {
// Returns null without a user, without practice data, or when the tidbit has no entry or an empty
// one. The state belongs to the user's data, so use the pointer at once and do not keep it.
const Model::TidbitState* StateOf(const Config::PetPracticeTidbit& tidbit) {
  const auto& practice = Model::User::Me ? Model::User::Me->m_PracticeData : nullptr;
  if (!practice) return nullptr;
  const auto* found = practice->TidbitStatesDic.Find(tidbit.Tidbit_id);
  return found && *found ? found->get() : nullptr;
}
}  // namespace

void HuaxuItem::Start() {
  WinBase::Start();
  engine::SceneObject* root = gameObject();
  Icon = engine::Ref<engine::SceneObject>(Child(root, "Bord/Icon"));
  Name = engine::Ref<engine::SceneObject>(Child(root, "Name"));
  Unknown = engine::Ref<engine::SceneObject>(Child(root, "Bord/Unknown"));
  if (!petPracticeTidbit) return;
  // Without a state both views stay untouched, but the name below is still set.
  if (const Model::TidbitState* state = StateOf(*petPracticeTidbit)) {
    if (state->Unlock) {
      Show(Unknown.get(), false);
      ChangeSpriteAsync(WinPostcardDetail::kPreviewBundle, petPracticeTidbit->Photo_id, ImageOf(Icon.get()), this,
                        false, false);
    } else {
      Show(Unknown.get(), true);
      ChangeSpriteAsync(WinPostcardDetail::kPreviewBundle, petPracticeTidbit->Photo_id,
                        ImageOf(Child(Unknown.get(), "PreviewIcon")), this, false, false);
    }
  }
  SetLabel(Name.get(), TextOf(petPracticeTidbit->Tidbit_name));
}

// Looks the state up again instead of relying on what Start drew. A tidbit unlocked since then
// opens its photo even though the cell still shows the locked view.
void HuaxuItem::OnPointerClick(engine::PointerEventData&) {
  if (!petPracticeTidbit) return;
  const Model::TidbitState* state = StateOf(*petPracticeTidbit);
  if (!state) return;
  WindowManager* manager = WindowManager::Instance().get();
  if (!manager) return;
  if (state->Unlock) {
    manager->CreateWindow(BundlePath::pet_ui, MainWinFile::pet_show_photo, "WinPetShowPhoto")
        ->SetParam(static_cast<int32_t>(petPracticeTidbit->Tidbit_id))
        .SetShowCoverBack(true)
        .Open();
  } else {
    manager->ShowTip(TextOf(kLockedTip), 5, false, false);
  }
}
