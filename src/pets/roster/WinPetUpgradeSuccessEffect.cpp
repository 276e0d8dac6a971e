/*
 * Shows what a pet gained from a growth step by setting a copy of its saved "before" state against
 * its present state. Show passes the type and pet id to OnInit, which places the property panels;
 * Start then fills the labels and launches PlayAnmi, which counts the gains up. Clicks go to
 * EndPlayAnmi, which finishes the animation, swaps the evolution panels or closes, depending on
 * IsPlayAnmi and IsSwitchEvoPropertyState. OnDestroy finally brings the pet's saved state up to
 * date, unless a newer growth answer has arrived meanwhile.
 */
#include "pets/roster/WinPetUpgradeSuccessEffect.h"

#include <fmt/format.h>

#include <cmath>
#include <vector>

#include "engine/core/AnyParam.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/ui/UiTweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "model/Pet.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "pets/roster/RosterShared.h"
#include "pets/roster/WinPet.h"
#include "ui/localization/RichColour.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowHooks.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace {

using engine::SceneObject;
using Type = WinPetUpgradeSuccessEffect::Upgrade_Effect_Type;

// Entry of the six-value property arrays each slot shows.
constexpr std::array<int, 6> kEntry = {0, 3, 5, 2, 1, 4};

engine::RectTransform* Rect(SceneObject* object) {
  return object ? object->GetComponent<engine::RectTransform>() : nullptr;
}

// Changes x and keeps y, so the items can be moved sideways without knowing their row.
void SetX(SceneObject* object, float x) {
  if (auto* r = Rect(object)) r->SetAnchoredPosition({x, r->anchoredPosition().y});
}

// Round half to even, as the gains are rounded.
float Round(float v) { return std::nearbyint(v); }

}  // namespace

WinPetUpgradeSuccessEffect::WinPetUpgradeSuccessEffect() = default;
WinPetUpgradeSuccessEffect::WinPetUpgradeSuccessEffect(const WinPetUpgradeSuccessEffect& other) : MainWin(other) {}
WinPetUpgradeSuccessEffect::~WinPetUpgradeSuccessEffect() = default;

void WinPetUpgradeSuccessEffect::Register() {
  engine::ComponentRegistry::Register<WinPetUpgradeSuccessEffect>("WinPetUpgradeSuccessEffect");
}

// Closes a window of this kind that is still open before making the new one, so that two results
// don't lie on top of each other.
void WinPetUpgradeSuccessEffect::Show(Upgrade_Effect_Type type, int64_t id) {
  auto manager = WindowManager::Instance();
  if (!manager) return;
  if (auto* open = manager->GetWindow<WinPetUpgradeSuccessEffect>()) open->Close();
  auto info = manager->CreateWindow(BundlePath::pet_ui, MainWinFile::pet_upgrade_success_effect,
                                    "WinPetUpgradeSuccessEffect");
  // OnInit reads these by position and exact type: the growth type first, then the id as int64_t.
  info->SetParam(std::any(std::vector<std::any>{std::any(type), std::any(id)}));
  info->SetShowCoverBack(true);
  info->Open();
}

// Gives the amount a counter grows per frame, scaled to the total so that large gains don't take
// much longer than small ones. A gain of 750 uses 30 and takes 25 frames; a gain of 40 falls
// through to 3 and takes 14.
float WinPetUpgradeSuccessEffect::GetAddNum(float max) {
  struct Step {
    double from;
    float step;
  };
  static constexpr Step kSteps[] = {{10000000000.0, 500000000}, {5000000000.0, 150000000}, {1000000000, 50000000},
                                    {500000000, 15000000},      {100000000, 5000000},       {10000000, 500000},
                                    {5000000, 150000},          {1000000, 50000},           {100000, 5000},
                                    {50000, 1500},              {10000, 500},               {5000, 150},
                                    {1000, 50},                 {500, 30},                  {100, 10},
                                    {50, 5}};
  // The table must stay sorted from large to small, because the first threshold reached wins.
  for (const Step& s : kSteps)
    if (max >= s.from) return s.step;
  return 3;
}

// Looked up by id on each call, so the window holds no pointer to a pet that may be removed while
// it is open. Callers test for null.
Model::Pet* WinPetUpgradeSuccessEffect::Pet() const { return RosterShared::MyPet(petId); }

void WinPetUpgradeSuccessEffect::OnInit(std::any param) {
  const auto* array = engine::ParamCast<std::vector<std::any>>(&param);
  // Guard: a parameter of fewer than 2 entries would be read out of range.
  if (!array || array->size() < 2) return;
  if (const auto* type = engine::ParamCast<Type>(&(*array)[0])) upgrade_Effect_Type = *type;
  if (const auto* id = engine::ParamCast<int64_t>(&(*array)[1])) petId = *id;
  // The second entry may also be a pet pointer. The casts match on type, so at most one of the two
  // applies.
  if (const auto* pet = engine::ParamCast<Model::Pet*>(&(*array)[1]); pet && *pet) petId = (*pet)->Id;
  SceneObject* root = gameObject();
  property_bg = engine::Ref<SceneObject>(root->Find("bg/center/bg"));
  property_bg0 = engine::Ref<SceneObject>(root->Find("bg/center/bg0"));
  if (auto* r = Rect(property_bg.get())) {
    start_property_bg_vector = r->anchoredPosition();
    // The plain panel's resting place off to the left, from where it slides in after an evolution.
    end_property_bg_vector = start_property_bg_vector + engine::Vector2{-900, 0};
  }
  if (auto* r = Rect(property_bg0.get())) {
    start_evo_property_bg_vector = r->anchoredPosition();
    // The evolution panel leaves to the right. With a start x of 100 it enters from -800, rests at
    // 100 and leaves towards 1000.
    end_evo_property_bg_vector = start_evo_property_bg_vector + engine::Vector2{900, 0};
  }
  const bool evo = upgrade_Effect_Type == Type::EVOLVEMENT;
  IsShowProperty = evo;
  templateparts::Show(property_bg.get(), !evo);
  templateparts::Show(property_bg0.get(), evo);
  if (evo) {
    // Both start positions were recorded above, before anything is moved; read after this line,
    // they would hold the parked position instead.
    if (auto* r = Rect(property_bg.get())) r->SetAnchoredPosition(end_property_bg_vector);
    if (auto* r = Rect(property_bg0.get())) {
      r->SetAnchoredPosition(start_evo_property_bg_vector + engine::Vector2{-900, 0});
      engine::DOAnchorPosX(r, start_evo_property_bg_vector.x, 0.5f);
    }
    // Lasts as long as the slide-in, so a click can't start the panel swap while the panel is
    // still arriving.
    StartRoutine(WaitSwitchEvoPropertyState());
  }
}

engine::Routine WinPetUpgradeSuccessEffect::WaitSwitchEvoPropertyState() {
  static const engine::WaitForSeconds wait{0.5f};
  co_await wait;
  // State 1 lets the next click swap the panels, 2 means the swap is running and 3 that it has
  // finished.
  IsSwitchEvoPropertyState = 1;
}

void WinPetUpgradeSuccessEffect::Start() {
  MainWin::Start();
  // Created before the switch below, which draws the pet items and evolution values through it.
  winPetParent = std::make_unique<WinPetParent>(this);
  Model::Pet* pet = Pet();
  WinPet* hub = WinPet::Find();
  winPet = engine::Ref<WinPet>(hub);
  if (pet) {
    // A private copy, because a later growth answer may overwrite the pet's saved state while this
    // window is open. Without a saved state it stays a default pet, and the comparison still runs.
    before = std::make_unique<Model::Pet>();
    if (pet->SavePetBefore()) before->FormPBToBefore(*pet->SavePetBefore());
  }
  if (hub && pet) {
    power_before = hub->GetPower(before.get());
    power = hub->GetPower(pet);
  }
  // The growth answers broadcast these after writing the snapshot.
  engine::Ref<WinPetUpgradeSuccessEffect> owner(this);
  // OnDestroy tests this flag to decide whether the saved state may be overwritten.
  for (GlobalEvent_Type e : {GlobalEvent_Type::宠物_升星或者升段, GlobalEvent_Type::宠物_进化更新,
                             GlobalEvent_Type::宠物_觉醒更新, GlobalEvent_Type::宠物_等级更新})
    listener_.AddListener<>(e, Messenger::Callback<>(owner, [owner] {
                              if (owner) owner->snapshotWritten_ = true;
                            }));
  SceneObject* root = gameObject();
  auto find = [root](const std::string& path) { return engine::Ref<SceneObject>(root->Find(path)); };
  bg = find("bg");
  titie_rect = find("bg/titie");
  // The titles are picked by child index, so their order in the scene must match the values of
  // Upgrade_Effect_Type.
  if (SceneObject* titles = titie_rect.get())
    for (int i = 0; i < titles->childCount(); ++i)
      titles->GetChild(i)->SetActive(i == static_cast<int>(upgrade_Effect_Type));
  item_old = find("bg/left/bg/item0");
  jiantou = find("bg/left/bg/img");
  item_new = find("bg/left/bg/item1");
  // Hidden until PlayAnmi or SetPropertyEndValue shows them.
  for (auto* o : {&item_old, &jiantou, &item_new}) templateparts::Show(o->get(), false);
  evo_property_tran = find("bg/left/bg/bg0");
  const char* imgs[] = {"bg/item0/bg0/img1", "bg/item0/bg0/img2", "bg/item0/bg1/img1", "bg/item0/bg1/img2"};
  for (size_t i = 0; i < 4; ++i)
    evo_property_imgs[i] = engine::Ref<SceneObject>(evo_property_tran ? evo_property_tran->Find(imgs[i]) : nullptr);
  const char* slots[] = {"bg0/bg/item0", "bg1/bg/item0", "bg2/bg/item0", "bg0/bg/item1", "bg1/bg/item1", "bg2/bg/item1"};
  for (size_t i = 0; i < 6; ++i) {
    property_rects[i] = engine::Ref<SceneObject>(property_bg ? property_bg->Find(slots[i]) : nullptr);
    property_text0s[i] = engine::Ref<SceneObject>(property_rects[i] ? property_rects[i]->FindChild("Text1") : nullptr);
    property_text1s[i] = engine::Ref<SceneObject>(property_rects[i] ? property_rects[i]->FindChild("Text2") : nullptr);
  }
  const char* before0[] = {"bg0/bg/item0/Text1",     "bg1/bg/item0/Text1", "bg2/bg/item0/bg0/Text1",
                           "bg3/bg/item0/bg0/Text1", "bg1/bg/item1/Text1", "bg2/bg/item1/Text1",
                           "bg3/bg/item1/Text1"};
  const char* after1[] = {"bg0/bg/item0/Text2",     "bg1/bg/item0/Text2", "bg2/bg/item0/bg1/Text2",
                          "bg3/bg/item0/bg1/Text2", "bg1/bg/item1/Text2", "bg2/bg/item1/Text2",
                          "bg3/bg/item1/Text2"};
  for (size_t i = 0; i < 7; ++i) {
    evo_property_text0s[i] = engine::Ref<SceneObject>(property_bg0 ? property_bg0->Find(before0[i]) : nullptr);
    evo_property_text1s[i] = engine::Ref<SceneObject>(property_bg0 ? property_bg0->Find(after1[i]) : nullptr);
  }
  tip_obj = find("bg/right/tip");
  templateparts::Show(tip_obj.get(), false);
  chaonengli_text0 = engine::Ref<SceneObject>(tip_obj ? tip_obj->FindChild("Text0") : nullptr);
  chaonengli_text1 = engine::Ref<SceneObject>(tip_obj ? tip_obj->FindChild("Text1") : nullptr);
  btn = find("bg/right/btn");
  templateparts::Show(btn.get(), false);

  // Without the pet window or the pet there is nothing to compare: labels keep their scene text,
  // though the animation and the click handler below are still set up.
  if (hub && pet) {
    switch (upgrade_Effect_Type) {
      case Type::EVOLVEMENT: {
        winPetParent->RefreshPetItemInfo(before.get(), item_old.get());
        winPetParent->RefreshPetItemInfo(pet, item_new.get());
        std::array<SceneObject*, 7> old{}, now{};
        for (size_t i = 0; i < 7; ++i) {
          old[i] = evo_property_text0s[i].get();
          now[i] = evo_property_text1s[i].get();
        }
        // The first two images belong to the old state and the last two to the new one, matching
        // the order of the paths above.
        ShowEvoProperty(before.get(), old, evo_property_imgs[0].get(), evo_property_imgs[1].get());
        ShowEvoProperty(pet, now, evo_property_imgs[2].get(), evo_property_imgs[3].get());
        break;
      }
      case Type::UPGRADE_STAR:
      case Type::UPGRADE_STAR_BREACH:
        WindowHooks::PlayUISound("event:/UI/old/UImusic/PM_UIAudio_Upgrade");
        winPetParent->RefreshPetItemInfo(before.get(), item_old.get());
        winPetParent->RefreshPetItemInfo(pet, item_new.get());
        break;
      // Differs from AWAKE in its sound alone, hence the fall-through.
      case Type::UPGRADE:
        WindowHooks::PlayUISound("event:/UI/old/Baoxiangfencheng");
        [[fallthrough]];
      case Type::AWAKE:
        winPetParent->RefreshPetItemInfo(before.get(), item_old.get());
        winPetParent->RefreshPetItemInfo(pet, item_new.get());
        break;
    }
    for (const auto& img : evo_property_imgs) templateparts::Show(img.get(), upgrade_Effect_Type == Type::EVOLVEMENT);
    const auto values_before = WinPetParent::GetPetPropertyValues(before.get(), hub->saveBattlePetInfo);
    const auto values_now = WinPetParent::GetPetPropertyValues(pet, hub->saveBattlePetInfo);
    for (size_t i = 0; i < 6; ++i) {
      // `i` is the slot on screen and `e` the entry in the value arrays; slot 3 shows entry 2, the
      // one given as a percentage.
      const size_t e = static_cast<size_t>(kEntry[i]);
      const float add = values_now[e] - values_before[e];
      if (i == 3) {
        save_pet_property_values_add[i] = WinPetParent::GetHundredRatio(add);
        templateparts::SetLabel(property_text0s[i].get(),
                 fmt::format("{0}%", WinPetParent::ShortNumber(WinPetParent::GetHundredRatio(values_before[e]))));
      } else {
        // The raw difference is rounded, not the difference of two rounded values. From 10.4 to
        // 12.6 the label shows 10 with a gain of 2, although 12.6 alone would round to 13.
        save_pet_property_values_add[i] = Round(add);
        templateparts::SetLabel(property_text0s[i].get(), WinPetParent::ShortNumber(Round(values_before[e])));
      }
      templateparts::SetLabel(property_text1s[i].get(), GainText(static_cast<int>(i), save_pet_property_values_add[i]));
    }
    if (upgrade_Effect_Type == Type::EVOLVEMENT) SetBasePropertyEndValue();
    // Filled but hidden; PlayAnmi reveals the rows when their turn comes.
    for (size_t i = 0; i < 6; ++i) {
      templateparts::Show(property_text0s[i].get(), false);
      templateparts::Show(property_text1s[i].get(), false);
    }
  }
  // Clears earlier handlers so that one click reaches EndPlayAnmi once; handled twice, it could
  // finish the animation and close the window together.
  RemoveAllEventCallBack();
  engine::Ref<WinPetUpgradeSuccessEffect> self(this);
  AddEventCallBack(root, engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self, [this](engine::PointerEventData&) { EndPlayAnmi(); }));
  WindowHooks::PlayUISound("event:/UI/通用属性提示奖励");
  // Started last because it uses the objects and gains prepared above. The handle is kept so that
  // EndPlayAnmi can stop it.
  PlayAnmiRoutine = StartRoutine(PlayAnmi());
}

// Slot 3 holds a ratio already turned into hundredths by Start, so just the percent sign is added
// here.
std::string WinPetUpgradeSuccessEffect::GainText(int slot, float value) const {
  return slot == 3 ? fmt::format("[+{0}%]", WinPetParent::ShortNumber(value))
                   : fmt::format("[+{0}]", WinPetParent::ShortNumber(value));
}

// Fills one side of the evolution panel; Start calls it once for the old state and once for the
// new. The order of `texts` must follow the path lists in Start. A null pet leaves the labels
// untouched.
void WinPetUpgradeSuccessEffect::ShowEvoProperty(Model::Pet* pet, const std::array<SceneObject*, 7>& texts,
                                                 SceneObject* img1, SceneObject* img2) {
  if (!pet) return;
  winPetParent->RefreshPetPropertyValue(pet->ProtoId, img1, img2);
  templateparts::SetLabel(texts[0], RichColour::Wrap(pet->GetPetAptitudeColor(true), std::to_string(pet->GetPetScore())));
  templateparts::SetLabel(texts[1], pet->GetLightStr());
  // Finds the "Text0" next to a value label, which takes the quality name while the label itself
  // takes the trait's name. Null at any step gives null.
  auto beside = [](SceneObject* text) -> SceneObject* {
    SceneObject* parent = text ? text->parent() : nullptr;
    return parent ? parent->FindChild("Text0") : nullptr;
  };
  templateparts::SetLabel(beside(texts[2]), pet->GetPetCharacterPropertyQualityNameByColor());
  templateparts::SetLabel(texts[2], pet->GetPetCharacterNameByColor());
  templateparts::SetLabel(beside(texts[3]), pet->GetCharacteristicQualityNameByColor());
  templateparts::SetLabel(texts[3], pet->GetPetCharacteristicNameByColor());
  templateparts::SetLabel(texts[4], pet->GetIndiviRatioStr());
  templateparts::SetLabel(texts[5], pet->IsOriStr());
  templateparts::SetLabel(texts[6], pet->GetMcSkillBornPosCountStr());
}

// Shows the six rows with their full gains at once. Used for evolutions, which don't count up, and
// when the player cuts the animation short.
void WinPetUpgradeSuccessEffect::SetBasePropertyEndValue() {
  for (size_t i = 0; i < 6; ++i) {
    templateparts::Show(property_text0s[i].get(), true);
    templateparts::Show(property_text1s[i].get(), true);
    // The running count is moved to the total too, so that it agrees with the label.
    save_pet_property_values_add_num[i] = save_pet_property_values_add[i];
    templateparts::SetLabel(property_text1s[i].get(), GainText(static_cast<int>(i), save_pet_property_values_add_num[i]));
  }
}

// Puts the window in the state PlayAnmi would have reached. Its positions and labels repeat that
// routine's end values, so a change in one has to be made in the other.
void WinPetUpgradeSuccessEffect::SetPropertyEndValue() {
  SetX(item_old.get(), 110.5f);
  SetX(item_new.get(), 304.5f);
  for (auto* o : {&item_old, &item_new, &jiantou}) templateparts::Show(o->get(), true);
  SetBasePropertyEndValue();
  templateparts::Show(tip_obj.get(), true);
  templateparts::SetLabel(chaonengli_text0.get(), std::to_string(power_before));
  templateparts::SetLabel(chaonengli_text1.get(), fmt::format("[+{0}]", power - power_before));
}

// Runs in stages: wait for the window to be visible, slide the two pet items apart, reveal or
// count the six gains, then count the power. Each wait is a point at which EndPlayAnmi may stop it
// for good.
engine::Routine WinPetUpgradeSuccessEffect::PlayAnmi() {
  while (!(bg && bg->activeInHierarchy())) co_await engine::NextFrame{};
  // Set once the background is visible. EndPlayAnmi ignores clicks until then by the same test.
  IsPlayAnmi = true;
  if (SceneObject* title = titie_rect.get()) {
    engine::DOScale(title, 1.2f, 0.2f);
    engine::DOScale(title, 1.0f, 0.2f);
  }
  static const engine::WaitForSeconds half{0.5f};
  static const engine::WaitForSeconds tenth{0.1f};
  co_await half;
  // Both items start at 207.5, the midpoint of 110.5 and 304.5, and move 97 units each way.
  SetX(item_old.get(), 207.5f);
  SetX(item_new.get(), 207.5f);
  if (auto* r = Rect(item_old.get())) engine::DOAnchorPosX(r, 110.5f, 0.5f);
  if (auto* r = Rect(item_new.get())) engine::DOAnchorPosX(r, 304.5f, 0.5f);
  for (auto* o : {&item_old, &item_new, &jiantou}) templateparts::Show(o->get(), true);
  // Waits out the 0.5 second slide before the numbers start.
  co_await half;
  if (upgrade_Effect_Type == Type::EVOLVEMENT) {
    SetBasePropertyEndValue();
  } else {
    // The rows run one after another: the next one appears when the count before it is complete.
    for (size_t i = 0; i < 6; ++i) {
      templateparts::Show(property_text0s[i].get(), true);
      templateparts::Show(property_text1s[i].get(), true);
      const float gain = save_pet_property_values_add[i];
      const float step = GetAddNum(gain);
      while (save_pet_property_values_add_num[i] < gain) {
        // Capped at the gain so the last step doesn't overshoot: a gain of 7 with step 3 shows 3,
        // 6 and 7.
        save_pet_property_values_add_num[i] = std::min(gain, save_pet_property_values_add_num[i] + step);
        templateparts::SetLabel(property_text1s[i].get(), GainText(static_cast<int>(i), save_pet_property_values_add_num[i]));
        co_await engine::NextFrame{};
      }
      // A gain of 0 or less shows at once.
      if (gain <= 0) templateparts::SetLabel(property_text1s[i].get(), GainText(static_cast<int>(i), gain));
    }
    co_await tenth;
  }
  templateparts::Show(tip_obj.get(), true);
  templateparts::SetLabel(chaonengli_text0.get(), std::to_string(power_before));
  const int64_t target = power - power_before;
  // The step is at least 3, so the conversion to an integer can't give 0 and the loop below is
  // sure to end. A power gain of 1200 takes 24 frames of 50.
  const int64_t step = static_cast<int64_t>(GetAddNum(static_cast<float>(target)));
  int64_t counted = 0;
  while (counted < target) {
    counted = std::min(counted + step, target);
    templateparts::SetLabel(chaonengli_text1.get(), fmt::format("[+{0}]", counted));
    co_await engine::NextFrame{};
  }
  co_await tenth;
  // From here a click no longer skips but moves on to the panel swap or closes the window.
  IsPlayAnmi = false;
}

// One click does one thing. It completes a running animation; failing that, it starts the panel
// swap of an evolution; failing that, it closes the window.
void WinPetUpgradeSuccessEffect::EndPlayAnmi() {
  if (!(bg && bg->activeInHierarchy())) return;
  if (IsPlayAnmi) {
    StopRoutine(PlayAnmiRoutine);
    // The stopped routine never reaches its own last line, so the flag has to be cleared here, or
    // later clicks would keep landing in this branch.
    IsPlayAnmi = false;
    SetPropertyEndValue();
    return;
  }
  // An evolution can't be closed until its second panel has been shown. Clicks before state 1 or
  // during state 2 are swallowed.
  if (upgrade_Effect_Type == Type::EVOLVEMENT && IsSwitchEvoPropertyState != 3) {
    if (IsSwitchEvoPropertyState == 1) {
      // Changed before the routine starts, so a quick second click doesn't launch a second swap.
      IsSwitchEvoPropertyState = 2;
      if (auto* r = Rect(property_bg0.get())) engine::DOAnchorPosX(r, end_evo_property_bg_vector.x, 0.5f);
      StartRoutine(ShowSwitchEvoPropertyUI());
    }
    return;
  }
  Close();
}

engine::Routine WinPetUpgradeSuccessEffect::ShowSwitchEvoPropertyUI() {
  static const engine::WaitForSeconds half{0.5f};
  // Lets the evolution panel finish sliding out before it is hidden.
  co_await half;
  templateparts::Show(property_bg0.get(), false);
  templateparts::Show(property_bg.get(), true);
  // The plain panel was parked 900 units to the left in OnInit and now returns to its recorded
  // start.
  if (auto* r = Rect(property_bg.get())) engine::DOAnchorPosX(r, start_property_bg_vector.x, 0.5f);
  co_await half;
  // Set after the slide-in has ended; the next click may then close the window.
  IsSwitchEvoPropertyState = 3;
}

// Brings the saved state up to the pet's present one, so that the next growth is measured from
// here and this gain isn't counted again. The closing event goes out after that, so its listeners
// find the updated state.
void WinPetUpgradeSuccessEffect::OnDestroy() {
  Model::Pet* pet = Pet();
  // A growth answer that came while this window was open wrote the snapshot
  // for its own window: it stays.
  listener_.RemoveAllListener();
  if (pet && pet->SavePetBefore() && !snapshotWritten_) {
    // A reference to the pet's own saved state, not to this window's copy in `before`.
    Model::Pet& b = *pet->SavePetBefore();
    b.ProtoId = pet->ProtoId;
    b.InitSkillsToBefore(pet->Skills);
    b.BattleSkills = pet->BattleSkills;
    b.battleSkillPos = pet->battleSkillPos;
    b.indiviRatio = pet->indiviRatio;
    b.characterQuality = pet->characterQuality;
    b.Character = pet->Character;
    b.characteristicQuality = pet->characteristicQuality;
    b.isOri = pet->isOri;
    b.StarLv = pet->StarLv;
    b.StageLv = pet->StageLv;
    b.Lv = pet->Lv;
    b.Exp = pet->Exp;
    b.IsLight = pet->IsLight;
    b.AwakeLv = pet->AwakeLv;
    b.Power = pet->Power;
    b.BattleAttrs.FormPBToBefore(pet->BattleAttrs);
  }
  // Routines and tweens are ended before the base class tears the window down, as they would
  // otherwise go on touching its objects.
  StopAllRoutines();
  engine::DOTween::Kill(this);
  Messenger::Broadcast(kCloseEvent);
  MainWin::OnDestroy();
}
