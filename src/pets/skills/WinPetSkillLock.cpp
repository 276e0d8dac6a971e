/*
 * Carries one slot's lock details from the window's parameter to the skill page. OnInit unpacks
 * the parameter list into fields, Start draws the skill from them and wires the taps, and OnOk
 * checks the lock limits before it calls the WinPetMainSkill plug of the open WinPet window. Start
 * and OnOk read only those fields, so OnInit has to run first.
 */
#include "pets/skills/WinPetSkillLock.h"

#include <vector>

#include "engine/core/AnyParam.h"
#include "engine/core/SceneObject.h"
#include "model/Pet.h"
#include "model/User.h"
#include "pets/roster/WinPet.h"
#include "pets/roster/WinPetParent.h"
#include "pets/skills/SkillPageParts.h"
#include "pets/skills/WinPetMainSkill.h"
#include "qz/Logger.h"
#include "tables/SkillTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowManager.h"

namespace {


// A missing entry and one that does not cast to T both give the fallback, so OnInit can read the
// entries one by one without checks.
template <class T>
T LockArg(const std::vector<std::any>& args, size_t i, T fallback) {
  // Guard: a parameter shorter than the entry read would be read out of range.
  if (i >= args.size()) return fallback;
  const auto* v = engine::ParamCast<T>(&args[i]);
  return v ? *v : fallback;
}

}  // namespace

// Defined here because the header only forward-declares WinPetParent, and deleting it through the
// unique_ptr needs the full type.
WinPetSkillLock::~WinPetSkillLock() = default;

void WinPetSkillLock::OnInit(std::any param) {
  const auto* args = engine::ParamCast<std::vector<std::any>>(&param);
  if (!args) return;
  save_index = LockArg<int32_t>(*args, 0, 0);
  save_num = LockArg<int32_t>(*args, 1, 0);
  save_max = LockArg<int32_t>(*args, 2, 0);
  save_skill_id = LockArg<int32_t>(*args, 3, 0);
  const Model::Pet* pet = LockArg<Model::Pet*>(*args, 4, nullptr);
  // Only the id is kept, with 0 for no pet. OnOk looks the pet up again, so no pointer is held
  // while the window is open.
  save_pet = pet ? pet->Id : 0;
  curr_lock_state = LockArg<bool>(*args, 5, false);
}

void WinPetSkillLock::Start() {
  MainWin::Start();
  winPetParent = std::make_unique<WinPetParent>(this);
  if (save_num >= WinPetMainSkill::LockPriceCount()) Qz::Logger::Log("获取技能锁数量错误");
  engine::SceneObject* root = gameObject();
  if (const auto row = Config::EsotericSkill::GetItem(save_skill_id)) {
    winPetParent->RefreshItemIcon(row->prop_id, root->Find("bg/info/iconbg"), WinPetParent::LoadImgType::横版, false);
    templateparts::SetLabel(root->Find("bg/info/name"), row->esoteric_name);
    templateparts::SetLabel(root->Find("bg/info/dir"), row->prop_explain);
  }
  templateparts::SetLabel(root->Find("bg/btn_ok/Text"), SkillPageParts::Text(curr_lock_state ? "-100433" : "-200159"));
  templateparts::OnTap(this, root->Find("bg/btn_ok"), [this] { OnOk(); }, UIPointerEventTrigger::UIType::CommonButton, templateparts::EarlierTaps::Replace);
  templateparts::OnTap(this, root->Find("bg/btn_cencel"), [this] { Close(); }, UIPointerEventTrigger::UIType::CommonButton, templateparts::EarlierTaps::Replace);
  WinBase::AddEventCallBack(root, engine::EventTriggerType::PointerClick,
                            UIPointerCallback(engine::Ref<WinPetSkillLock>(this),
                                              [this](engine::PointerEventData& e) {
                                                // Closes only when the press landed on the window's
                                                // root object itself, not on something inside the
                                                // window.
                                                if (e.pointerPress.get() == gameObject()) Close();
                                              }),
                            UIType::CommonButton);
}

void WinPetSkillLock::OnOk() {
  // The limits apply to locking only; unlocking a slot skips both tests.
  if (!curr_lock_state) {
    // Tested before the count: with save_max 0 and save_num 0 the next test (0 >= 0) would also
    // hold and give the other message.
    if (save_max < 1) {
      templateparts::Tip(SkillPageParts::Text("-300328"), 2);
      Close();
      return;
    }
    // With save_max 2, a save_num of 1 passes and a save_num of 2 is refused.
    if (save_num >= save_max) {
      templateparts::Tip(Localization::StrFormat("-300329", save_max), 2);
      Close();
      return;
    }
  }
  auto manager = WindowManager::Instance();
  // If the pet window or its skill page is gone, no lock call is made and the window just closes.
  WinPet* hub = manager ? manager->GetWindow<WinPet>() : nullptr;
  if (auto* page = hub ? hub->GetWinPlug<WinPetMainSkill>() : nullptr)
    page->SetSkillEsotericLockItem(save_index, Model::User::Me ? Model::User::Me->GetPet(save_pet) : nullptr,
                                   curr_lock_state);
  Close();
}
