/*
 * Helpers for the roster's windows: a checked lookup of the current player's pet, and the prompt
 * that sends the player to the appraiser.
 */
#include "pets/roster/RosterShared.h"

#include "model/Pet.h"
#include "model/User.h"
#include "ui/localization/Localization.h"
#include "ui/windows/MainWin.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/Dialog.h"
#include "ui/windows/tips/MessageBox.h"
#include "world/MapPath.h"

namespace RosterShared {

// Callers must check for null, which is also the answer while no user is logged in.
Model::Pet* MyPet(int64_t id) {
  if (!Model::User::Me || id == 0 || id == -1) return nullptr;
  return Model::User::Me->GetPet(id);
}

void OfferAppraisal(const char* text, MainWin* owner) {
  templateparts::Tip("-300331", 2);
  auto manager = WindowManager::Instance();
  if (!manager) return;
  // A text id without a translation shows as the id itself; a missing title becomes empty.
  MessageBox* box = manager->ShowMessageBox(Localization::GetString("-300016").value_or(""),
                                            Localization::GetString(text).value_or(text),
                                            MessageBox::ButtonType::MB_OKCANCEL);
  if (!box) return;
  // The NPC's shop kind of the appraiser.
  constexpr int32_t kAppraisalNpcShopType = 4;
  // The click comes later, when the owner may already be gone, so the callback holds a Ref and
  // checks it before closing.
  engine::Ref<MainWin> ownerRef(owner);
  box->SetButtonMessage(MessageBox::IDOK, Dialog::ClickCallback([ownerRef] {
                          MapPath::GoToDestinationNPC(kAppraisalNpcShopType);
                          if (MainWin* win = ownerRef.get()) win->Close();
                        }));
}

}  // namespace RosterShared
