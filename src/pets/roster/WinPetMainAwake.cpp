/*
 * Draws a pet's practice state and turns presses into practice requests, and separately shows the
 * tips for the answers. OnInit resolves the scene objects, attaches the handlers and ends with a
 * full draw; later draws come from the redraw message, the countdown subscription and a red-point
 * check, and they meet in ShowPetAwakePracticeBtn. The pet is asked from the hub each time and not
 * stored, so a change of pet needs no rewiring. Quickening takes two steps that share quickenPet_
 * and quickenCost_. PetPracticeTips reacts to the answers on the hub's own object and asks the hub
 * to refresh.
 */
#include "pets/roster/WinPetMainAwake.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/AnyParam.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "net/GlobalEvent.h"
#include "protocol/common/NDCBag.h"
#include "protocol/pet/NDCPractice.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "model/Pet.h"
#include "model/User.h"
#include "net/NetDataControllerManager.h"
#include "pets/roster/PetPageRedraw.h"
#include "pets/roster/RosterShared.h"
#include "pets/roster/WinPet.h"
#include "pets/roster/WinPetShowPhoto.h"
#include "qz/Logger.h"
#include "ui/redpoint/RPPListener.h"
#include "qz/Tools.h"
#include "tables/ConstantTables.h"
#include "tables/ItemTables.h"
#include "tables/PetTables.h"
#include "ui/localization/Localization.h"
#include "ui/pointer/UIPointerEventTrigger.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WinBase.h"
#include "ui/windows/WindowHooks.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/Dialog.h"
#include "ui/windows/tips/MessageBox.h"

namespace {

using engine::SceneObject;
using State = Model::Pet::PetPracticeData::PetPracticeState;

// Falls back to the id itself when there is no translation, so a label shows the id and not an
// empty string.
std::string Text(const char* id) { return Localization::GetString(id).value_or(id); }

}  // namespace

void WinPetMainAwake::Register() {
  engine::ComponentRegistry::Register<WinPetMainAwake>("WinPetMainAwake");
  engine::ComponentRegistry::Register<PetPracticeTips>("PetPracticeTips");
}

// Splits the seconds into hours, minutes and seconds under the practising text: 3725 gives
// 01:02:05. Hours are not wrapped into days, so 90000 gives 25:00:00.
std::string WinPetMainAwake::CountDownText(int64_t t) {
  // Guard: a count-down already past its end would print as "-1:-1:-1".
  t = std::max<int64_t>(0, t);
  return fmt::format("{3}\n{0:02}:{1:02}:{2:02}", t / 3600, t % 3600 / 60, t % 60, Text("-1005955"));
}

// Rounds up to whole minutes before pricing: at 2 per minute, 60 seconds cost 2, 61 seconds cost 4
// and 0 seconds cost nothing.
int64_t WinPetMainAwake::QuickenCost(int64_t t, int64_t perMinute) {
  return (t / 60 + (t % 60 != 0 ? 1 : 0)) * perMinute;
}

void WinPetMainAwake::Awake() {
  WinPlug::Awake();
  Receive(PetPages::kRedraw, &WinPetMainAwake::Redraw);
}

// The parameter has to hold a MainWin* that is really a WinPet. Otherwise the method returns
// before anything is looked up or attached, and Shown() keeps returning null.
void WinPetMainAwake::OnInit(std::any param) {
  auto* const* host = engine::ParamCast<MainWin*>(&param);
  auto* hub = host ? dynamic_cast<WinPet*>(*host) : nullptr;
  if (!hub) return;
  winPet = engine::Ref<WinPet>(hub);
  // Puts this page's root into the hub's slot for the awakening menu entry.
  hub->pet_menu_detail[static_cast<size_t>(WinPet::PET_MENU::btn_awake)] = engine::Ref<SceneObject>(gameObject());

  auto& controllers = NetDataControllerManager::Singleton();
  modelPet = engine::Ref<NDCPet>(controllers.GetModel<NDCPet>());
  modelPractice = engine::Ref<NDCPractice>(controllers.GetModel<NDCPractice>());
  if (NDCPet* pet = modelPet.get()) {
    engine::Ref<WinPetMainAwake> self(this);
    // The subscription lives in practiceSub_ until OnDestroy resets it; the callback also tests
    // self, so a call after the page is gone does nothing.
    practiceSub_ = pet->UpdatePetAwakePractice([self](Model::Pet& p) {
      if (self) self->ShowPetAwakePracticeBtn(p);
    });
  }

  SceneObject* root = gameObject();
  auto find = [root](const std::string& path) { return engine::Ref<SceneObject>(root->Find(path)); };
  // i / 3 is the row and i % 3 the column. Base values sit in item0 to item2 and the practice
  // rates in item3 to item5 of the same row: i = 4 reads row 1, item1 for the base value and item4
  // for the rate.
  for (size_t i = 0; i < 6; ++i) {
    awake_property_texts0[i] = find(fmt::format("bg/bg0/{}/item{}/Text1", i / 3, i % 3));
    awake_property_texts1[i] = find(fmt::format("bg/bg0/{}/item{}/Text1", i / 3, i % 3 + 3));
    awake_hx_property_objs[i] = find(fmt::format("bg/bg0/{}/item{}/hx_icon", i / 3, i % 3));
  }
  awake_property_gjs[0] = find("bg/bg0/0/item1/bg_hui");
  awake_property_gjs[1] = find("bg/bg0/1/item1/bg_hui");
  awake_property_text_sg = find("bg/bg1/tittle0/text");
  awake_property_text_xx = find("bg/bg1/tittle1/text");
  add_practice_btn = find("bg/bg1/btn");
  zr_practice_btn = find("bg/bg1/btn_zr");
  // The index of each button equals the practice state it stands for, which
  // ShowPetAwakePracticeBtn and OnPracticeClick both rely on: 0 go practising, 1 running, 2
  // collect.
  for (size_t i = 0; i < 3; ++i) practice_btns[i] = find(fmt::format("bg/bg1/btn_xx/btn_xx{}", i));

  engine::Ref<WinPetMainAwake> self(this);
  AddEventCallBack(add_practice_btn.get(), engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self, [this](engine::PointerEventData&) { OpenWindow(1); }),
                   UIType::CommonButton);
  AddEventCallBack(zr_practice_btn.get(), engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self, [this](engine::PointerEventData&) { OpenWindow(2); }),
                   UIType::CommonButton);
  for (const auto& btn : practice_btns) {
    // Each handler keeps its own reference to its button, because OnPracticeClick tells the three
    // apart by comparing objects.
    engine::Ref<SceneObject> target = btn;
    AddEventCallBack(btn.get(), engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [this, target](engine::PointerEventData&) {
                       OnPracticeClick(target.get());
                     }),
                     UIType::CommonButton);
  }
  // Has to follow the lookups above: it reads the button references, and the reward check redraws
  // all three practice buttons.
  AddRedPoints();
  // Property tips through the hub: base values, practice rates, the light.
  std::vector<SceneObject*> baseTips, rateTips;
  for (size_t i = 0; i < 6; ++i) {
    baseTips.push_back(root->Find(fmt::format("bg/bg0/{}/item{}/btn", i / 3, i % 3)));
    rateTips.push_back(root->Find(fmt::format("bg/bg0/{}/item{}/btn", i / 3, i % 3 + 3)));
  }
  hub->ShowPropertyTip(baseTips, WinPet::Property_Tip_Type::FAMILY);
  hub->ShowPropertyTip(rateTips, WinPet::Property_Tip_Type::HIGH_FAMILY_1);
  hub->ShowPropertyTip({root->Find("bg/bg1/tittle0/btn")}, WinPet::Property_Tip_Type::GTZ);
  // Comes last because it writes into the labels and markers found above.
  InitPetAwakeData();
}

void WinPetMainAwake::AddRedPoints() {
  using E = GlobalEvent_Type;
  const engine::Ref<WinPetMainAwake> self(this);
  // Ties a button to the shared pet refresh event and to one event of its own, then asks for an
  // update at once so the point does not wait for the first event. A button missing from the
  // template is skipped.
  auto listen = [](SceneObject* button, E event, RPP::RPPListener::CheckFun check) {
    if (!button) return;
    auto* rp = button->AddComponent<RPP::RPPListener>();
    rp->RegRPPEvents({E::红点_宠物_刷新宠物, event}, std::move(check));
    rp->OnUpdateEvent();
  };
  // The checks ask Shown() when they run, so they follow the hub's current pet without being
  // registered again. A page that is gone or a hub without a pet gives no point.
  listen(add_practice_btn.get(), E::红点_宠物_修行等级升级, [self] {
    const Model::Pet* pet = self ? self->Shown() : nullptr;
    return pet && pet->practiceData.RPPCheckPetAwakeAddPracticeRedPoints();
  });
  listen(zr_practice_btn.get(), E::红点_宠物_修行可兑换加点, [self] {
    const Model::Pet* pet = self ? self->Shown() : nullptr;
    return pet && pet->practiceData.RPPCheckPetAddPoint();
  });
  // The reward button's point shows whenever the button does.
  listen(practice_btns[2].get(), E::红点_宠物_修行领取奖励, [self] {
    if (!self) return false;
    // Done inside the check so that the reward event also switches the button from the countdown
    // to collect.
    if (Model::Pet* pet = self->Shown()) self->ShowPetAwakePracticeBtn(*pet);
    return true;
  });
}

void WinPetMainAwake::OnDestroy() {
  practiceSub_.Reset();
  WinPlug::OnDestroy();
}

void WinPetMainAwake::Redraw(std::any) { InitPetAwakeData(); }

// Null when the hub is gone or shows no pet; callers have to test it.
Model::Pet* WinPetMainAwake::Shown() const {
  const WinPet* hub = winPet.get();
  return hub ? hub->GetCurrShowPet() : nullptr;
}

void WinPetMainAwake::InitPetAwakeData() {
  Model::Pet* pet = Shown();
  if (const WinPet* hub = winPet.get()) {
    std::array<SceneObject*, 6> texts{};
    for (size_t i = 0; i < 6; ++i) texts[i] = awake_property_texts0[i].get();
    // Runs before the null check below, so it is also called with a null pet. The markers, rates
    // and buttons further down are left as they were in that case.
    WinPetParent::RefreshPropertyData(pet, texts, WinPetParent::Pet_Property_Type::AWAKE_PRACTICE_FAMILY_MAIN_ADD,
                                      hub->saveBattlePetInfo, -1);
  }
  if (!pet) return;
  const auto kind = Config::PetData::GetPetData(pet->ProtoId);
  // A slot is marked when its property id is among the kind's core_attrs: id 12 lights slot 3,
  // because kBaseProperties[3] is 12. Without a kind row no slot is marked.
  for (size_t i = 0; i < 6; ++i) {
    bool core = false;
    if (kind)
      for (int32_t id : kind->core_attrs) core = core || id == kBaseProperties[i];
    templateparts::Show(awake_hx_property_objs[i].get(), core);
  }
  {
    std::array<SceneObject*, 6> texts{};
    for (size_t i = 0; i < 6; ++i) texts[i] = awake_property_texts1[i].get();
    WinPet::RefreshPracticeAddPropertyAttachData(pet, texts);
  }
  // The two markers sit at item1 of each row, which are the slots of property ids 2 and 4 in
  // kBaseProperties. The fallback 0 matches neither, so both are hidden.
  const int32_t abandoned = kind ? kind->abandoned : 0;
  templateparts::Show(awake_property_gjs[0].get(), abandoned == 2);
  templateparts::Show(awake_property_gjs[1].get(), abandoned == 4);
  templateparts::SetLabel(awake_property_text_sg.get(), pet->GetLightStr());
  templateparts::SetLabel(awake_property_text_xx.get(), std::to_string(pet->practiceData.point));
  ShowPetAwakePracticeBtn(*pet);
}

// Shows the one button whose index equals the practice state; a state outside 0 to 2 hides all
// three. It does nothing unless all three buttons were found.
void WinPetMainAwake::ShowPetAwakePracticeBtn(Model::Pet& pet) {
  for (const auto& btn : practice_btns)
    if (!btn) return;
  const Model::Pet* shown = Shown();
  if (!shown) {
    Qz::Logger::LogError("ShowPetAwakePracticeBtn: no pet shown");
    return;
  }
  // The subscription can report a pet other than the one on screen; drawing it would put a foreign
  // countdown on this page.
  if (shown->Id != pet.Id) return;
  const int32_t state = pet.practiceData.PetAwakePracticeState();
  for (size_t i = 0; i < 3; ++i) templateparts::Show(practice_btns[i].get(), static_cast<int32_t>(i) == state);
  if (state == static_cast<int32_t>(State::PetPracticeState_Process))
    templateparts::SetLabel(practice_btns[1]->FindChild("Text"), CountDownText(pet.practiceData.awakePracticeCountDownTime));
}

// 0 opens the practice places, 1 the practice level window and any other value the item window.
// The first two take the bare pet pointer as parameter, the last a list of pet and item kind.
void WinPetMainAwake::OpenWindow(int which) {
  Model::Pet* pet = Shown();
  auto manager = WindowManager::Instance();
  if (!pet || !manager) return;
  std::shared_ptr<WindowManager::WindowInfo> info;
  if (which == 0) {
    info = manager->CreateWindow(BundlePath::pet_ui, MainWinFile::pet_property_awake_practice_info,
                                 "WinPetPropertyAwakePracticeInfo");
    info->SetParam(std::any(pet));
  } else if (which == 1) {
    info = manager->CreateWindow(BundlePath::pet_ui, MainWinFile::pet_property_awake_add_practice,
                                 "WinPetPropertyAwakeAddPractice");
    info->SetParam(std::any(pet));
  } else {
    info = manager->CreateWindow(BundlePath::pet_ui, MainWinFile::pet_Exp_upgrade, "WinPetExpUpgrade");
    // The pet and the practice-item kind.
    info->SetParam(std::any(std::vector<std::any>{std::any(pet), std::any(Config::PropData::EXPUpgradeObjType::JD)}));
  }
  info->SetShowCoverBack(true);
  info->Open();
}

void WinPetMainAwake::OnPracticeClick(SceneObject* clicked) {
  Model::Pet* pet = Shown();
  if (!clicked || !pet) return;
  if (clicked == practice_btns[0].get()) {
    OpenWindow(0);
    return;
  }
  if (clicked == practice_btns[1].get()) {
    // The price is worked out once at the press and kept, so the amount in the message box and the
    // amount checked on confirmation are the same even though the countdown runs on meanwhile.
    const auto constants = Config::GameConstant::GetItemDefault();
    // Guard: without the constants row there is no price; the quicken costs 0.
    quickenCost_ = QuickenCost(pet->practiceData.awakePracticeCountDownTime, constants ? constants->Practice_quicken : 0);
    // Remembers the id because the hub may show another pet, or the pet may be gone, by the time
    // the box is answered.
    quickenPet_ = pet->Id;
    auto manager = WindowManager::Instance();
    if (!manager) return;
    MessageBox* box = manager->ShowMessageBox(Text("-300016"), Localization::StrFormat("-1000217", quickenCost_),
                                              MessageBox::ButtonType::MB_OKCANCEL);
    if (box) box->SetButtonMessage(MessageBox::IDOK, Dialog::ClickCallback(this, &WinPetMainAwake::OnQuickenConfirmed));
    return;
  }
  // Reached by the collect button, as the other two have returned above. The state is not tested
  // again here.
  Pb::Practice_TakePetPracticeBonuse msg;
  msg.set_petid(static_cast<int32_t>(pet->Id));
  if (NDCPractice* practice = modelPractice.get()) practice->SendPracticeTakePetPracticeBonuse(msg);
}

// Repeats the checks at the moment of confirmation, since the box can stay open while things
// change: the pet must still be owned, its practice still running with at least one second left,
// and the diamonds must cover the price shown. The request carries just the pet id, not the price.
void WinPetMainAwake::OnQuickenConfirmed() {
  Model::Pet* pet = RosterShared::MyPet(quickenPet_);
  if (!pet) return;
  const auto& data = pet->practiceData;
  if (data.state != static_cast<int32_t>(State::PetPracticeState_Process) || data.awakePracticeCountDownTime < 1) {
    templateparts::Tip(Text("-300476"), 2);
    return;
  }
  // A missing user is handled like too few diamonds and leads to the recharge prompt.
  if (!Model::User::Me || Model::User::Me->Diamond < quickenCost_) {
    if (auto manager = WindowManager::Instance()) manager->DiamondShortageJumpRecharge();
    return;
  }
  Pb::Practice_QuikenPetPractice msg;
  msg.set_petid(static_cast<int32_t>(pet->Id));
  if (NDCPractice* practice = modelPractice.get()) practice->SendPracticeQuikenPetPractice(msg);
}

// --- The hub's practice tips ---

void PetPracticeTips::Awake() {
  // The handlers are bound here, before Start adds this object as a view of the same four
  // messages.
  Receive(NDCPractice::kRevPracticeQuikenPetPractice, &PetPracticeTips::RevPracticeQuikenPetPractice);
  Receive(NDCPractice::kRevPracticeTakePetPracticeBonuse, &PetPracticeTips::RevPracticeTakePetPracticeBonuse);
  Receive(NDCPractice::kLightTipView, &PetPracticeTips::RevPracticeTakePetPracticeBonuseLightTip);
  Receive(NDCPractice::kRevPracticeTidbitUnlockNotify, &PetPracticeTips::RevPracticeTidbitUnlockNotify);
}

void PetPracticeTips::Start() {
  modelPractice = engine::Ref<NDCPractice>(NetDataControllerManager::Singleton().GetModel<NDCPractice>());
  if (NDCPractice* practice = modelPractice.get()) {
    practice->AddView(NDCPractice::kRevPracticeQuikenPetPractice, gameObject());
    practice->AddView(NDCPractice::kRevPracticeTakePetPracticeBonuse, gameObject());
    practice->AddView(NDCPractice::kLightTipView, gameObject());
    practice->AddView(NDCPractice::kRevPracticeTidbitUnlockNotify, gameObject());
  }
}

void PetPracticeTips::OnDestroy() {
  if (NDCPractice* practice = modelPractice.get()) practice->RemoveView(gameObject());
}

namespace {

// The kind's own name, as the practice tips show it.
std::string KindName(const Model::Pet& pet) {
  // Without a kind row the name is empty, and the tips are still shown.
  const auto row = Config::PetData::GetPetData(pet.ProtoId);
  return row ? row->pet_name : std::string();
}

// The points tip, then the practice effect played once (a shown copy of the
// hidden template, gone after its run) and the window redrawn.
template <class R>
void PracticeResult(engine::SceneObject* root, const std::any& arg) {
  // R is one of the two practice answers; both offer petid() and addpoint(). An argument of
  // another type ends here, with no tip, effect or refresh.
  const auto* r = engine::ParamCast<R>(&arg);
  if (!r) return;
  // A pet that is no longer found loses just the tip; the effect and the hub's refresh still
  // follow.
  if (Model::Pet* pet = RosterShared::MyPet(r->petid()))
    templateparts::Tip(Localization::StrFormat("-300490", KindName(*pet), r->addpoint()), 2);
  if (engine::SceneObject* effect = root ? root->Find(PetPracticeTips::kEffectPath) : nullptr)
    if (engine::SceneObject* copy = WinBase::Clone(effect, false, true))
      engine::Destroy(copy, static_cast<float>(PetPracticeTips::kEffectSeconds));
  if (WinPet* hub = root ? root->GetComponent<WinPet>() : nullptr) hub->UpdateUIInfo();
}

}  // namespace

void PetPracticeTips::RevPracticeQuikenPetPractice(std::any arg) {
  PracticeResult<Pb::Practice_QuikenPetPractice_Response>(gameObject(), arg);
}

void PetPracticeTips::RevPracticeTakePetPracticeBonuse(std::any arg) {
  // Plays before the argument is looked at, so the sound does not depend on the answer's content.
  // The quicken answer has no sound here.
  WindowHooks::PlayUISound("event:/UI/old/SH_UIAudio_Common_CharacterLvUp");
  PracticeResult<Pb::Practice_TakePetPracticeBonuse_Response>(gameObject(), arg);
}

void PetPracticeTips::RevPracticeTidbitUnlockNotify(std::any arg) {
  const auto* n = engine::ParamCast<Pb::Practice_TidbitUnlock_Notify>(&arg);
  if (!n) return;
  WinPetShowPhoto::Show(n->tidbitid());
  // The photo is shown in either case; the reward display needs at least one item and an installed
  // hook.
  if (n->items().empty() || !NDCBag::Hooks::RewardManager_SetReward) return;
  std::vector<std::pair<int32_t, int64_t>> items(n->items().begin(), n->items().end());
  NDCBag::Hooks::RewardManager_SetReward(items);
}

// Both answers use this view with their own message.
void PetPracticeTips::RevPracticeTakePetPracticeBonuseLightTip(std::any arg) {
  // At most one of the casts below matches, and id stays 0 if neither does. The name is read
  // before the wait, so the delayed tip does not go back to the pet.
  int64_t id = 0;
  if (const auto* q = engine::ParamCast<Pb::Practice_QuikenPetPractice_Response>(&arg)) id = q->petid();
  if (const auto* b = engine::ParamCast<Pb::Practice_TakePetPracticeBonuse_Response>(&arg)) id = b->petid();
  const Model::Pet* pet = RosterShared::MyPet(id);
  if (!pet) return;
  StartRoutine([name = KindName(*pet)]() -> engine::Routine {
    co_await engine::WaitForSeconds{static_cast<float>(kLightTipDelay)};
    templateparts::Tip(Localization::StrFormat("-300491", name), 2);
  });
}
