/*
 * Shows a pet's six individual values and their total as bars, and rerolls them for an item while
 * locked rows are reported as such. Awake builds the handlers once; InitPropertyData then redraws
 * everything, both at the start and after each reroll answer. The locks tie the parts together:
 * their number picks the item count in the chosen mode, so toggling one redraws the costs, and
 * they travel with the request. Drawing the bars also notes which rows are high, and OnTrain uses
 * that to ask before a reroll that leaves a high row unlocked.
 */
#include "pets/roster/WinPetPropertyDetailSelfvalueAll.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/AnyParam.h"
#include "protocol/pet/NDCPet.h"
#include "engine/assets/Material.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/tween/DOTween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "model/Pet.h"
#include "model/User.h"
#include "net/NetDataControllerManager.h"
#include "pets/roster/RosterShared.h"
#include "items/ShowConsumeItemInfo.h"
#include "pets/roster/WinPet.h"
#include "qz/Logger.h"
#include "tables/ConstantTables.h"
#include "tables/ItemTables.h"
#include "tables/PetTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/MessageBox.h"

namespace {

using engine::SceneObject;
using Self = WinPetPropertyDetailSelfvalueAll;

// A mode's kind and item id: the first two numbers of its first cost entry.
std::pair<int32_t, int32_t> KindAndItem(const Config::PetIndiviRefresh* mode) {
  // A mode without a usable cost entry gives kind 0 and item 0. The amount is left out here,
  // because CurrNeedItemNum supplies it from the locks.
  if (!mode || mode->cost.empty() || mode->cost[0].size() < 2) return {0, 0};
  return {mode->cost[0][0], mode->cost[0][1]};
}

}  // namespace

void Self::Register() {
  engine::ComponentRegistry::Register<WinPetPropertyDetailSelfvalueAll>("WinPetPropertyDetailSelfvalueAll");
}

// The pet comes from the hub each time, so the page follows whatever pet the hub shows. Without a
// hub the result is null, and callers check for it.
Model::Pet* Self::Pet() const {
  WinPet* hub = WinPet::Find();
  return hub ? hub->GetCurrShowPet() : nullptr;
}

// Scales a maximum and rounds it to a whole number. In the default rounding mode a half goes to
// the even neighbour: 15 at ratio 1.5 is 22.5 and gives 22, while 5 at 1.5 is 7.5 and gives 8.
int32_t Self::ShownMax(int64_t num_max, double ratio) {
  return static_cast<int32_t>(std::nearbyint(static_cast<float>(static_cast<double>(num_max) * ratio)));
}

float Self::Fill(int64_t num, int32_t shownMax) {
  // A shown maximum of 0 draws an empty bar (no division by zero).
  if (shownMax == 0) return 0;
  // 15 of a shown maximum of 30 fills 0.5 of the bar.
  return static_cast<float>(num) / static_cast<float>(shownMax);
}

void Self::Awake() {
  WinPlug::Awake();
  Receive(NDCPet::kRevPetRefreshIndivi, &Self::RevPetRefreshIndivi);
  Build();
}

void Self::Start() {
  WinPlug::Start();
  InitPropertyData();
}

// The glows shimmer: their material's texture slides along in steps of 0.05,
// ten steps a second of real time, and starts over at 1.
void Self::Update() {
  WinPlug::Update();
  const double now = engine::Time::realtimeSinceStartup();
  if (now - start_time < 0.1) return;
  start_time = now;
  // The array has one glow more than there are rows, the last being that of the total's bar.
  // Hidden glows are skipped, but the offset moves on for all, so a glow that appears later joins
  // in step.
  for (const auto& glow : selfvalue_property_img_tx) {
    SceneObject* shown = glow.get();
    auto* image = shown && shown->activeSelf() ? shown->GetComponent<engine::Image>() : nullptr;
    if (image && image->material()) image->material()->SetMainTextureOffset({time_value, 0});
  }
  time_value += 0.05f;
  if (time_value >= 1) time_value = 0;
}

void Self::OnDestroy() {
  // The bar tweens carry this object as their target, so this call ends them before the page goes
  // away.
  engine::DOTween::Kill(this);
  if (NDCPet* pet = modelPet.get()) pet->RemoveView(gameObject());
  WinPlug::OnDestroy();
}

// An item id as parameter picks the first mode that costs this item. Without a match an earlier
// choice stays, and with no choice yet the first mode of the table is taken.
void Self::OnInit(std::any param) {
  const auto& modes = Config::PetIndiviRefresh::PetIndiviRefreshConfigList;
  if (const auto* item = engine::ParamCast<int32_t>(&param))
    for (const auto& mode : modes)
      if (mode && KindAndItem(mode.get()).second == *item) {
        savePetIndiviRefresh = mode;
        return;
      }
  if (!savePetIndiviRefresh && !modes.empty()) savePetIndiviRefresh = modes.front();
}

void Self::Build() {
  // A second call would add the view and the click handlers again, so the flag lets the body run
  // once.
  if (built_) return;
  built_ = true;
  modelPet = engine::Ref<NDCPet>(NetDataControllerManager::Singleton().GetModel<NDCPet>());
  if (NDCPet* pet = modelPet.get()) pet->AddView(NDCPet::kRevPetRefreshIndivi, gameObject());
  SceneObject* root = gameObject();
  auto find = [root](const std::string& path) { return engine::Ref<SceneObject>(root->Find(path)); };
  for (int i = 0; i < kRows; ++i) {
    selfvalue_property[static_cast<size_t>(i)] = find("rows/item" + std::to_string(i));
    selfvalue_property_img_tx[static_cast<size_t>(i)] = find("rows/item" + std::to_string(i) + "/slider/glow");
  }
  myself = find("myself");
  gtz_num_text = find("myself/num");
  // The slot after the six rows holds the glow of the total's bar.
  selfvalue_property_img_tx[kRows] = find("myself/slider/glow");
  btn_train = find("btn_train");
  btn_choose = find("btn_choose");
  consume_choose_item_myself = find("consume");
  bg2 = find("bg2");
  choose_list = find("bg2/scroll/list");
  choose_clone = engine::Ref<SceneObject>(choose_list ? choose_list->FindChild("item") : nullptr);
  rule_btn = find("rule");
  awake_property_gjs = {find("gj0"), find("gj1")};
  const auto& modes = Config::PetIndiviRefresh::PetIndiviRefreshConfigList;
  const int n = static_cast<int>(modes.size());
  if (SceneObject* area = root->Find("bg2/scroll"))
    if (auto* rect = area->GetComponent<engine::RectTransform>()) {
      auto* row = choose_clone ? choose_clone->GetComponent<engine::RectTransform>() : nullptr;
      // The scroll area grows with the number of modes: a row height of 60 and 3 modes give (60 +
      // 5) * 3 + 15 = 210. The width is kept.
      const float h = row ? row->sizeDelta().y : 0;
      rect->SetSizeDelta({rect->sizeDelta().x, (h + 5) * static_cast<float>(n) + 15});
    }
  // Mode i is drawn at child i + 1 throughout, so the table's order and the list's order have to
  // match.
  if (SceneObject* list = choose_list.get()) InitListData(list, choose_clone.get(), n, 1);
  templateparts::Show(choose_clone.get(), false);
  engine::Ref<Self> self(this);
  const auto click = engine::EventTriggerType::PointerClick;
  for (int i = 0; i < kRows; ++i) {
    SceneObject* row = selfvalue_property[static_cast<size_t>(i)].get();
    // Bars start from 0, so the first draw lets them grow to their value; later draws move them
    // from wherever they stand.
    if (auto* slider = row ? row->Find("slider") : nullptr)
      if (auto* s = slider->GetComponent<engine::Slider>()) s->SetValueWithoutNotify(0);
    selfvalue_property_lock_field[static_cast<size_t>(i)] = false;
    ShowLock(i);
    AddEventCallBack(row ? row->FindChild("unlock") : nullptr, click,
                     UIPointerCallback(self, [this, i](engine::PointerEventData&) { ToggleLock(i); }));
  }
  AddEventCallBack(btn_train.get(), click, UIPointerCallback(self, [this](engine::PointerEventData&) { OnTrain(); }));
  AddEventCallBack(btn_choose.get(), click,
                   UIPointerCallback(self, [this](engine::PointerEventData&) { OpenConsumeChoosePage(true); }));
  AddEventCallBack(bg2.get(), click,
                   UIPointerCallback(self, [this](engine::PointerEventData&) { OpenConsumeChoosePage(false); }));
  AddEventCallBack(rule_btn.get(), click, UIPointerCallback(self, [](engine::PointerEventData&) {
                     // The rule window opens only if a window manager exists; the click does
                     // nothing otherwise.
                     if (auto manager = WindowManager::Instance())
                       manager->CreateWindow(BundlePath::rule_dic_ui, MainWinFile::TipPanel_Little, "WinRuleDic")
                           ->SetParam(
                               std::vector<std::any>{int32_t{0}, Localization::GetString("-1004313").value_or("")})
                           .SetShowCoverBack(false)
                           .Open();
                   }));
}

void Self::ShowLock(int row) {
  SceneObject* r = selfvalue_property[static_cast<size_t>(row)].get();
  templateparts::Show(r ? r->Find("unlock/lock") : nullptr, selfvalue_property_lock_field[static_cast<size_t>(row)]);
}

void Self::OpenConsumeChoosePage(bool isopen) {
  templateparts::Show(bg2.get(), isopen || Config::PetIndiviRefresh::PetIndiviRefreshConfigList.empty());
  if (!isopen) return;
  // Guard: a chooser row's count watcher listens only from the first time
  // the chooser is shown, so a count that changed while it was still closed
  // would read as it was when drawn; the rows are drawn from the bag again.
  const auto& modes = Config::PetIndiviRefresh::PetIndiviRefreshConfigList;
  SceneObject* list = choose_list.get();
  for (size_t i = 0; list && i < modes.size(); ++i)
    RedrawModeCount(modes[i].get(), list->GetChild(static_cast<int>(i) + 1));
}

// Draws the cost again without binding clicks or listeners. It does nothing until InitPropertyData
// has created rows_, so an early notification is harmless.
void Self::RedrawModeCount(const Config::PetIndiviRefresh* mode, SceneObject* row) {
  if (!mode || !row || !rows_) return;
  const auto [kind, item] = KindAndItem(mode);
  rows_->ShowConsumeItemInfo(Pet(), row,
                             Config::Array<int32_t>(std::vector<int32_t>{kind, item, CurrNeedItemNum(mode)}), nullptr,
                             PetCostRows::CONSUME_PETS);
}

int Self::CurrPropertyLockNum() const {
  int n = 0;
  for (bool locked : selfvalue_property_lock_field) n += locked ? 1 : 0;
  return n;
}

// The table is indexed by the number of locks, with entry 0 for none. If indivi_num were {1, 2,
// 4}, two locks would ask for 4 items. No mode or too short a table gives 0.
int32_t Self::CurrNeedItemNum(const Config::PetIndiviRefresh* mode) const {
  const int locks = CurrPropertyLockNum();
  // Guard: an index outside mode->indivi_num would be read out of range.
  if (!mode || locks < 0 || static_cast<size_t>(locks) >= mode->indivi_num.size()) return 0;
  return mode->indivi_num[static_cast<size_t>(locks)];
}

// Redraws the page for the hub's current pet. The record of high rows is emptied first because
// InitSliderData only adds to it; a row that was high before a reroll would otherwise still count.
void Self::InitPropertyData() {
  SuccinctHighAttributeDic.clear();
  IsSuccinctHighAttributeUnlock = false;
  // The helpers are created on the first call and kept for later ones. rows_ is built on
  // winPetParent, hence the order.
  if (!winPetParent) winPetParent = std::make_unique<WinPetParent>(parentWin.get());
  if (!rows_) rows_ = std::make_unique<PetCostRows>(*winPetParent);
  OpenConsumeChoosePage(false);
  Model::Pet* pet = Pet();
  if (!pet) {
    Qz::Logger::LogError("pet is null !!!");
    return;
  }
  // Locks belong to one pet. They survive a reroll of the same pet but are cleared when another is
  // shown, and this has to happen before the bars and costs below read them.
  if (pet->Id != save_up_pet_id) {
    save_up_pet_id = pet->Id;
    selfvalue_property_lock_field.fill(false);
  }
  templateparts::Show(btn_train ? btn_train->FindChild("fs_lock") : nullptr, !pet->isBaby);
  // The ratio is stored in percent: 120 becomes 1.2 and raises each shown maximum by a fifth.
  const double ratio = pet->indiviRatio / 100.0;
  const auto kind = Config::PetData::GetPetData(pet->ProtoId);
  // A pet without table data gets maxima of 0, which draws empty bars.
  const auto maxima = kind ? Config::PetIndivi::GetItem(kind->indivi_id) : nullptr;
  const int64_t values[kRows] = {pet->IndiviHp, pet->IndiviAtt, pet->IndiviDef,
                                 pet->IndiviSpecAtt, pet->IndiviSpecDef, pet->IndiviAttSpeed};
  const int64_t maxes[kRows] = {maxima ? maxima->indivi_hp : 0,    maxima ? maxima->indivi_att_1 : 0,
                                maxima ? maxima->indivi_def_1 : 0, maxima ? maxima->indivi_att_2 : 0,
                                maxima ? maxima->indivi_def_2 : 0, maxima ? maxima->indivi_att_speed : 0};
  // These are the type numbers compared with the pet's core attributes, in row order. The last row
  // has type 12, not 6, so a row index cannot stand in for a type.
  static constexpr int kTypes[kRows] = {1, 2, 3, 4, 5, 12};
  // Only the last row writes its bonus as a percentage, through the final argument.
  for (int i = 0; i < kRows; ++i)
    InitSliderData(selfvalue_property[static_cast<size_t>(i)].get(), values[i], maxes[i], ratio, i, kTypes[i], false,
                   i == kRows - 1);
  templateparts::SetLabel(gtz_num_text.get(), std::to_string(pet->GetSelfValue()));
  // The total goes through the same drawing. With isself set, its index 0 and type -1 are not
  // used, so it touches neither the lock of row 0 nor the record of high rows.
  InitSliderData(myself.get(), pet->GetSelfValue(), maxima ? maxima->GetPetIndiviValues() : 0, ratio, 0, -1, true, false);
  DrawModes();
  templateparts::Show(awake_property_gjs[0].get(), kind && kind->abandoned == 2);
  templateparts::Show(awake_property_gjs[1].get(), kind && kind->abandoned == 4);
}

// Draws one bar with its label and glow and, for the six rows, the core mark and the bonus. It
// also fills the record of high rows that OnTrain and ToggleLock rely on.
void Self::InitSliderData(SceneObject* tran, int64_t num, int64_t num_max, double ratio, int index, int type,
                          bool isself, bool isaddratio) {
  if (!tran) return;
  Model::Pet* pet = Pet();
  bool locked = false;
  if (!isself && index < kRows) {
    ShowLock(index);
    locked = selfvalue_property_lock_field[static_cast<size_t>(index)];
  }
  const int32_t shown = ShownMax(num_max, ratio);
  SceneObject* bar = tran->FindChild("slider");
  if (pet) templateparts::SetLabel(bar ? bar->FindChild("Text") : nullptr, pet->GetIndiviRatioStr(num, shown));
  const float fill = num_max == 0 ? 0.0f : Fill(num, shown);
  if (auto* slider = bar ? bar->GetComponent<engine::Slider>() : nullptr) {
    // The tween runs for a second and may outlive the slider, so it holds a reference that both
    // functions test before use.
    engine::Ref<engine::Slider> s(slider);
    engine::DOTween::To([s] { return s ? s->value() : 0.0f; },
                        [s](float v) {
                          if (s) s->SetValueWithoutNotify(v);
                        },
                        fill, 1.0f)
        .SetTarget(this);
  }
  // Judged by the final fill, not by the moving bar, so the glow appears as soon as the row is
  // drawn.
  const bool glows = fill >= kGlowRatio;
  templateparts::Show(bar ? bar->FindChild("glow") : nullptr, glows);
  if (glows && !isself) {
    SuccinctHighAttributeDic[index] = true;
    // One high row without a lock is enough to set the warning flag, whatever the other rows hold.
    if (!locked) IsSuccinctHighAttributeUnlock = true;
  }
  if (isself || !pet) return;
  const auto kind = Config::PetData::GetPetData(pet->ProtoId);
  bool core = false;
  if (kind)
    for (int32_t attr : kind->core_attrs) core = core || attr == type;
  templateparts::Show(tran->FindChild("icon"), core);
  const auto constants = Config::GameConstant::GetItemDefault();
  // A table too short for this row gives a coefficient of 0, and the bonus then reads as zero.
  const double coefficient =
      constants && static_cast<size_t>(index) < constants->indivi_coefficient.size()
          ? constants->indivi_coefficient[static_cast<size_t>(index)]
          : 0.0;
  // Coefficient 0.5, value 30 and level 20 give 300, shown as "+300" in a plain row and as
  // "+3.00%" in the percentage row. Plain rows drop decimals, so 12.9 shows as "+12".
  const double bonus = coefficient * static_cast<double>(num) * pet->Lv;
  templateparts::SetLabel(tran->FindChild("add"), isaddratio ? fmt::format("+{:.2f}%", bonus / 100)
                                             : fmt::format("+{}", static_cast<int64_t>(std::trunc(bonus))));
}

void Self::ToggleLock(int row) {
  // Guard: a row outside the six would be read out of range.
  if (row < 0 || row >= kRows) return;
  auto& flag = selfvalue_property_lock_field[static_cast<size_t>(row)];
  // The limit applies only to setting a lock; an existing one can always be released.
  if (!flag && CurrPropertyLockNum() >= kMaxLocks) {
    if (auto manager = WindowManager::Instance()) manager->ShowTip("-300506", 2);
    return;
  }
  flag = !flag;
  const bool high = SuccinctHighAttributeDic.count(row) != 0;
  // Releasing a high row makes the warning due at once. Locking one needs a look at all high rows,
  // because another may still be open: with rows 1 and 4 high, locking row 1 keeps the warning
  // until row 4 is locked too.
  if (!flag && high) IsSuccinctHighAttributeUnlock = true;
  if (flag && high) {
    IsSuccinctHighAttributeUnlock = false;
    for (const auto& [other, on] : SuccinctHighAttributeDic)
      if (on && !selfvalue_property_lock_field[static_cast<size_t>(other)]) IsSuccinctHighAttributeUnlock = true;
  }
  ShowLock(row);
  // The number of locks has changed, and with it the item count of every mode.
  DrawModes();
}

// Draws the chooser rows and then the chosen mode's own row, so both show the count for the
// present locks.
void Self::DrawModes() {
  const auto& modes = Config::PetIndiviRefresh::PetIndiviRefreshConfigList;
  SceneObject* list = choose_list.get();
  for (size_t i = 0; i < modes.size(); ++i)
    InitConsumeChooseItem(modes[i].get(), list ? list->GetChild(static_cast<int>(i) + 1) : nullptr, false);
  InitConsumeChooseItem(savePetIndiviRefresh.get(), consume_choose_item_myself.get(), true);
}

// Fills one cost row, sets up its watch on the bag and, for a chooser row, its click. It runs
// again for the same rows after each lock change, so it has to cope with what an earlier call left
// behind.
void Self::InitConsumeChooseItem(const Config::PetIndiviRefresh* mode, SceneObject* tran, bool is_tj) {
  if (!mode || !tran) {
    Qz::Logger::LogError("petIndiviRefresh or tran is null !");
    return;
  }
  const auto [kind, item] = KindAndItem(mode);
  // The cost is kind, item and amount, in that order.
  const Config::Array<int32_t> triple(std::vector<int32_t>{kind, item, CurrNeedItemNum(mode)});
  tran->SetActive(true);
  // The chosen mode's row is bound as a cost row (its click leads to where
  // the item is found); a chooser row is only drawn, its click picks it.
  if (rows_) {
    if (is_tj)
      rows_->RefreshConsumeItem(Pet(), triple, tran, nullptr, PetCostRows::CONSUME_PETS);
    else
      rows_->ShowConsumeItemInfo(Pet(), tran, triple, nullptr, PetCostRows::CONSUME_PETS);
  }
  // The row follows the bag's count of the mode's item; the count it needs
  // is read afresh, as the locks may have changed since.
  auto* watch = tran->GetComponent<ShowConsumeItemInfo>();
  // A row drawn before already has the component, so it is reused and not added a second time.
  if (!watch) watch = tran->AddComponent<ShowConsumeItemInfo>();
  const engine::Ref<SceneObject> row(tran);
  Config::Ptr<Config::PetIndiviRefresh> held;
  // Finds the table's own pointer for this mode, so the callback can hold that instead of the raw
  // one. A mode that is not in the table leaves it null, and RedrawModeCount then returns at once.
  for (const auto& m : Config::PetIndiviRefresh::PetIndiviRefreshConfigList)
    if (m.get() == mode) held = m;
  watch->AddItemNumListenerData(
      item,
      ShowConsumeItemInfo::ShowConsumeItemInfoDelegate(engine::Ref<Self>(this),
                                                       [this, row, held] { RedrawModeCount(held.get(), row.get()); }),
      false);
  if (is_tj) return;
  // Without this, a row redrawn after several lock changes would run its click once per draw.
  RemoveAllEventCallBack(tran, engine::EventTriggerType::PointerClick);
  Config::Ptr<Config::PetIndiviRefresh> chosen;
  for (const auto& m : Config::PetIndiviRefresh::PetIndiviRefreshConfigList)
    if (m.get() == mode) chosen = m;
  AddEventCallBack(tran, engine::EventTriggerType::PointerClick,
                   UIPointerCallback(engine::Ref<Self>(this), [this, chosen](engine::PointerEventData&) {
                     // Only the chosen mode's row needs a new drawing here, since the locks are
                     // unchanged. ReRoll reads the mode from this member.
                     savePetIndiviRefresh = chosen;
                     OpenConsumeChoosePage(false);
                     InitConsumeChooseItem(savePetIndiviRefresh.get(), consume_choose_item_myself.get(), true);
                   }));
}

// The checks run in a fixed order: a pet must be shown, it must be a baby, and an unlocked high
// row may need a confirmation. ReRoll checks the cost only after that.
void Self::OnTrain() {
  Model::Pet* pet = Pet();
  if (!pet) {
    Qz::Logger::LogError("pet is null !!!");
    return;
  }
  // The same condition shows "fs_lock" on the button in InitPropertyData, so the mark and this
  // refusal agree.
  if (!pet->isBaby) {
    if (auto manager = WindowManager::Instance())
      manager->ShowTip(Localization::StrFormat("-1004112", Localization::GetString("-1004115").value_or("-1004115")), 2,
                       false, false);
    return;
  }
  // Asked again whenever the hub's shown pet has changed since the last
  // answer (going back to a pet counts as a change); either answer counts.
  if (IsNewChooseBattlePet() && IsSuccinctHighAttributeUnlock) {
    auto manager = WindowManager::Instance();
    MessageBox* box = manager ? manager->ShowMessageBox(Localization::GetString("-1004103").value_or(""),
                                                        Localization::GetString("-1005503").value_or("-1005503"),
                                                        MessageBox::ButtonType::MB_OKCANCEL)
                              : nullptr;
    if (box) {
      box->SetButtonMessage(MessageBox::IDOK, Dialog::ClickCallback(this, &Self::OnReRollConfirmed));
      box->SetButtonMessage(MessageBox::IDCANCEL, Dialog::ClickCallback(this, &Self::OnReRollCancelled));
    }
    // Returns even when no box could be opened, so the reroll does not go ahead unasked.
    return;
  }
  ReRoll();
}

bool Self::IsNewChooseBattlePet() const {
  const WinPet* hub = WinPet::Find();
  return hub && hub->IsNewChooseBattlePet;
}

void Self::SetIsNewChooseBattlePet(bool value) {
  if (WinPet* hub = WinPet::Find()) hub->IsNewChooseBattlePet = value;
}

// Clears the hub's flag before rolling, so further rerolls of this pet go ahead without the
// question.
void Self::OnReRollConfirmed() {
  SetIsNewChooseBattlePet(false);
  ReRoll();
}

// Nothing is rolled now, but the flag is cleared as well, so the next click on train rolls without
// asking.
void Self::OnReRollCancelled() { SetIsNewChooseBattlePet(false); }

// Sends the request if the pet's owner can pay, and otherwise offers to show where the item is
// found. The values on the page stay as they are until the answer arrives.
void Self::ReRoll() {
  const Config::PetIndiviRefresh* mode = savePetIndiviRefresh.get();
  if (!mode) {
    Qz::Logger::LogError("savePetIndiviRefresh is null !");
    return;
  }
  Model::Pet* pet = Pet();
  if (!pet || !Model::User::Me) return;
  const auto [kind, item] = KindAndItem(mode);
  // Built from the locks at this moment, the same way as the drawn cost, so the check matches the
  // amount on screen.
  const Config::Array<Config::Array<int32_t>> cost{
      Config::Array<int32_t>(std::vector<int32_t>{kind, item, CurrNeedItemNum(mode)})};
  if (Model::User::Me->IsReachConsumeItem(pet, cost, PetCostRows::CONSUME_PETS)) {
    Pb::Pet_RefreshIndivi msg;
    msg.set_id(static_cast<int32_t>(pet->Id));
    // All six flags are sent in row order, unlocked ones included, so a flag's position tells its
    // row.
    for (bool locked : selfvalue_property_lock_field) msg.add_locks(locked);
    msg.set_refreshtype(mode->indivi_type);
    if (NDCPet* controller = modelPet.get()) controller->SendPetRefreshIndivi(msg);
    return;
  }
  auto manager = WindowManager::Instance();
  if (!manager) return;
  // An item without a table row leaves the name empty in the message.
  const auto row = Config::PropData::GetItem(item);
  const std::string name = row ? row->prop_name() : std::string();
  MessageBox* box = manager->ShowMessageBox(Localization::GetString("-1004103").value_or(""),
                                            Localization::StrFormat("-1001571", name), MessageBox::ButtonType::MB_OKCANCEL);
  // The OK callback copies the item id, since it runs after this method has returned; a structured
  // binding needs the explicit "item = item" to be captured in C++17.
  if (box)
    box->SetButtonMessage(MessageBox::IDOK, Dialog::ClickCallback(engine::Ref<WinPlug>(this), [item = item] {
                            if (auto m = WindowManager::Instance())
                              m->CreateWindow(BundlePath::getway_ui, MainWinFile::GetWay, "WinGetWay")
                                  ->SetParam(std::vector<int32_t>{item})
                                  .SetShowCoverBack(true)
                                  .Open();
                          }));
}

// The same pet keeps its locks through this redraw, and the bars slide from their old values to
// the new ones.
void Self::RevPetRefreshIndivi(std::any) { InitPropertyData(); }
