/*
 * Runs the windows that end an arena duel and the battle pet choice. For a victory, OnInit only
 * stores the result, Start binds the nodes and then draws it, and a routine keeps the prompt
 * blinking until Close sets its flag. The defeat window hides its templates and waits for a click.
 * The pet choice copies the user's line-up and remembers the first pet in it that the user has.
 */
#include "pvp/DuelResults.h"

#include <string>

#include "engine/core/AnyParam.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/ui/UiTweens.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "items/RewardCells.h"
#include "model/Arena.h"
#include "model/Pet.h"
#include "model/PetBattleContainer.h"
#include "model/User.h"
#include "protocol/arena/NDCArena.h"
#include "pvp/PvpParts.h"
#include "qz/Format.h"
#include "qz/Tools.h"
#include "ui/localization/Localization.h"

namespace {

using pvpparts::NodeRef;
using pvpparts::SetLabel;
using pvpparts::Show;

// Length of one leg of the yoyo, so a full blink there and back takes two seconds.
constexpr float kBlinkSeconds = 1;

}  // namespace

void DuelResults::Register() {
  pvpparts::RegisterOnce<WinDuelWin>(WinDuelWin::kClassName);
  pvpparts::RegisterOnce<WinDuelFail>(WinDuelFail::kClassName);
  pvpparts::RegisterOnce<WinDuelPetChoose>(WinDuelPetChoose::kClassName);
  pvpparts::RegisterOnce<WinSetPetDefLineup>(WinSetPetDefLineup::kClassName);
}

// --- WinDuelWin ---

void WinDuelWin::OnInit(std::any param) {
  if (const auto* given = engine::ParamCast<NDCArena::DuelWinParam>(&param)) {
    prop_items = given->rewards;
    lastRank = given->previousRank;
    NowRank = given->rank;
    drawn_ = true;
  } else if (!param.has_value()) {
    // Without a parameter the window still draws, with no rewards and both ranks at 0, which reads
    // "1—>1".
    drawn_ = true;
  }
  // A parameter of any other type is a caller's invalid cast; rather than
  // fail on it the window draws nothing.
  MainWin::OnInit(std::move(param));
}

void WinDuelWin::Start() {
  MainWin::Start();
  engine::SceneObject* root = gameObject();
  bg = NodeRef(root, "bg");
  myRank = NodeRef(root, "bg/rank/myRank/Text/Text");
  ContinuouNum = NodeRef(root, "bg/rank/Continuous");
  expUpTran = NodeRef(root, "bg/rank/expUp");
  expUp = NodeRef(root, "bg/rank/expUp/Text/Text");
  ClickContinue = NodeRef(root, "bg/Text");
  image_clone = NodeRef(root, "bg/rewards/Image");
  Show(expUpTran.get(), false);
  Show(image_clone.get(), false);
  StartRoutine(textTwinkle());
  // Drawing waits until here because the labels and the reward template are bound only just above.
  if (drawn_) Draw();
  const engine::Ref<WinDuelWin> self(this);
  if (bg)
    AddEventCallBack(bg.get(), engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [this](engine::PointerEventData&) { Close(); }), UIType::UICloseButton);
}

// Every second while open one more endless yoyo tween joins the prompt's
// colour; blendable tweens on one text add up, so the blink deepens.
engine::Routine WinDuelWin::textTwinkle() {
  while (!isactivation) {
    co_await Qz::Tools::wait1s;
    // Tested again after the wait, as the window may have closed during that second and the prompt
    // should get no further tween.
    if (isactivation) co_return;
    auto* prompt = ClickContinue ? ClickContinue->GetComponent<engine::Text>() : nullptr;
    if (!prompt) continue;
    engine::DOBlendableColor(prompt, engine::Color(0, 0, 0, 1), kBlinkSeconds).SetLoops(-20, engine::LoopType::Yoyo);
  }
}

void WinDuelWin::Draw() {
  for (const auto& [id, count] : prop_items) {
    // Each reward is a copy of the hidden template, named after its item id. Without a template
    // there is nothing to copy and the loop ends.
    engine::SceneObject* copy = Clone(image_clone.get(), false, true);
    if (!copy) break;
    copy->SetName(std::to_string(id));
    engine::SceneObject* grid = copy->Find("grid");
    // The reward data goes on the copy's "grid" child, or on the copy itself when it has no such
    // child.
    auto* cell = (grid ? grid : copy)->AddComponent<ShowRewardGridData>();
    cell->game_prop_id = id;
    cell->ActualNum = count;
  }
  const auto* data = Model::User::Me ? Model::User::Me->m_ArenaData.get() : nullptr;
  SetLabel(ContinuouNum.get(), Localization::StrFormat("-400511", data && data->baseData ? data->baseData->winCount : 0));
  // Ranks are counted from zero, so 4 and 2 show as "5—>3". Widening to 64 bits before adding one
  // keeps the largest rank from overflowing.
  SetLabel(myRank.get(), Qz::Format("{0}—>{1}", int64_t{lastRank} + 1, int64_t{NowRank} + 1));
  SetLabel(expUp.get(), Qz::Format("{0}", 0));
}

void WinDuelWin::Close() {
  // Set before the base class closes the window, so textTwinkle ends at its next check.
  isactivation = true;
  MainWin::Close();
}

// --- WinDuelFail ---

void WinDuelFail::OnInit(std::any param) { MainWin::OnInit(std::move(param)); }

void WinDuelFail::Start() {
  MainWin::Start();
  engine::SceneObject* root = gameObject();
  bg = NodeRef(root, "bg");
  experience = NodeRef(root, "bg/rank/Image (1)");
  grid_clone = NodeRef(root, "bg/rewards/Image");
  Show(experience.get(), false);
  Show(grid_clone.get(), false);
  const engine::Ref<WinDuelFail> self(this);
  if (bg)
    AddEventCallBack(bg.get(), engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [this](engine::PointerEventData&) { MainWin::Close(); }),
                     UIType::UICloseButton);
}

// --- WinDuelPetChoose ---

void WinDuelPetChoose::Start() {
  MainWin::Start();
  engine::SceneObject* root = gameObject();
  back_btn = NodeRef(root, "bg/btn_back");
  const engine::Ref<WinDuelPetChoose> self(this);
  if (back_btn)
    AddEventCallBack(back_btn.get(), engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [this](engine::PointerEventData&) { Close(); }), UIType::UICloseButton);
  down = NodeRef(root, "bg/down");
  battle_pet_list = NodeRef(root, "bg/down/bg/list");
  // The slots are named "item0" to "item5", in the order of the line-up, so one index serves both
  // arrays.
  for (int i = 0; i < kSlots; ++i) battle_pets[i] = NodeRef(battle_pet_list.get(), "item" + std::to_string(i));
  const auto& container = Model::User::Me ? Model::User::Me->m_PetBattleContainerData : nullptr;
  // A copy of the ids as they are now; without a user or container the line-up is empty and no pet
  // is chosen.
  battlePets = container ? container->BattlePetsList : std::vector<int64_t>{};
  initPetData();
}

// Given both slot and pet, it stores them as they are. Otherwise it searches the line-up: by id
// when a pet is given, or for the first pet the user has when none is. With line-up 11, 12, 13 and
// pet 12 but no slot, it picks battle_pets[1]. If nothing matches, the earlier choice stays.
void WinDuelPetChoose::SetCurrBattlePet(engine::SceneObject* slot, const Model::Pet* pet) {
  if (slot && pet) {
    savePetData.SavePet = pet;
    savePetData.SaveTran = engine::Ref<engine::SceneObject>(slot);
    return;
  }
  // guard: at most six slots; a longer line-up's extra pets have no slot.
  const size_t slots = std::min<size_t>(battlePets.size(), kSlots);
  for (size_t i = 0; i < slots; ++i) {
    const Model::Pet* held = Model::User::Me ? Model::User::Me->GetPet(battlePets[i]) : nullptr;
    if (!held || (pet && held->Id != pet->Id)) continue;
    savePetData.SavePet = held;
    savePetData.SaveTran = battle_pets[i];
    return;
  }
}
