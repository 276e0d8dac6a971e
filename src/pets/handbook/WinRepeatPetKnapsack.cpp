/*
 * Lets the player pick offered pets page by page and spend them on a handbook entry, previewing
 * the level they would bring. Start reads level and experience from the open WinSingleIllustration
 * window, and ShowPage builds cells as pages are reached. A change of choice runs
 * RefreshPetIllustrationLv, which counts one experience per chosen cell and draws the result of
 * PreviewOf. ClickConfirm sends the chosen ids and notes them in _lvUpConsumePetList;
 * RefreshPetKnapsack later removes those pets and lays the page out again.
 */
#include "pets/handbook/WinRepeatPetKnapsack.h"

#include <algorithm>
#include <climits>
#include <string>

#include "engine/core/AnyParam.h"
#include "model/User.h"
#include "protocol/pet/NDCIllustration.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Lifecycle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "net/NetDataControllerManager.h"
#include "pets/handbook/HandbookShared.h"
#include "pets/handbook/WinIllustrationPetInforSingle.h"
#include "pets/handbook/WinSingleIllustration.h"
#include "pets/roster/ShowPracticeTime.h"
#include "protocol/pet/handbook.pb.h"
#include "qz/Logger.h"
#include "tables/ConstantTables.h"
#include "tables/HandbookTables.h"
#include "tables/ItemTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"


namespace {

using LvData = Config::PetIllustrationsLvData;

// The member names of the bonus property types, by type.
constexpr const char* kPropertyTypeNames[] = {"生命值", "攻击", "物理防御", "特攻", "特防", "命中率", "闪避率", "暴击率",
                                              "抗暴击率", "伤害加成", "伤害减免", "攻击速度", "移动速度", "攻击距离",
                                              "警戒范围"};

// Without a top row this is 0, and PreviewOf then treats any level from 0 up as the top.
int32_t TopLevel() {
  const auto top = LvData::GetPetIllustrationsMaxLvData();
  return top ? top->level : 0;
}

// The experience needed to leave a level; a missing row reads 0.
int32_t ExpOf(int32_t lv) {
  const auto row = LvData::GetPetIllustrationsLvData(lv);
  return row ? row->Exp : 0;
}

engine::Slider* SliderOf(const engine::Ref<engine::SceneObject>& o) {
  return o ? o->GetComponent<engine::Slider>() : nullptr;
}

}  // namespace

// --- The cell ---

void WinPetInforInPetKnapsackSingle::Register() {
  engine::ComponentRegistry::Register<WinPetInforInPetKnapsackSingle>("WinPetInforInPetKnapsackSingle");
}

// The cell keeps the pet because the window reads its Id back when confirming and removing. With a
// null pet it stops after finding its nodes and hiding the frame's mark.
void WinPetInforInPetKnapsackSingle::InitData(Model::Pet* pet) {
  _petData = pet;
  engine::SceneObject* root = gameObject();
  _unIdentify = engine::Ref<engine::SceneObject>(root->Find("UnIdentify"));
  _choosePet = engine::Ref<engine::SceneObject>(root->Find("Choose"));
  // The frame's own choose node stays hidden; a choice is shown by the Choose node under the root,
  // which IsChoose switches.
  templateparts::Show(root->Find("bg/frame/choose"), false);
  if (!pet) return;
  _petConfigData = Config::PetData::GetPetData(pet->ProtoId);
  // Item and pet tables are both read by ProtoId. A missing item row costs the frame and icon
  // sprites and is logged, while the texts and stars below are still filled.
  if (const auto item = Config::PropData::GetItem(pet->ProtoId)) {
    if (auto* frame = root->Find("bg/frame"); frame && frame->GetComponent<engine::Image>())
      ChangeSpriteAsync("prop_quality", "p_" + std::to_string(item->prop_quality), frame->GetComponent<engine::Image>());
    if (auto* pic = root->Find("bg/frame/pic"); pic && pic->GetComponent<engine::Image>())
      ChangeSpriteAsync("prop_icon", item->prop_icon, pic->GetComponent<engine::Image>());
  } else {
    Qz::Logger::Log("item_config_id 不正确 item_config_id=" + std::to_string(pet->ProtoId));
  }
  templateparts::SetLabel(root->Find("lv"), Model::User::GetStarName(pet->StageLv, pet->StarLv) +
                                Model::User::GetSmallStarName(pet->StageLv, pet->StarLv));
  engine::SceneObject* aptitude = root->Find("zizhi");
  templateparts::Show(aptitude, pet->isIndentify);
  templateparts::Show(_unIdentify.get(), !pet->isIndentify);
  // The aptitude name and outline colour are set for identified pets only; others show the
  // UnIdentify node instead. An empty colour leaves the outline as it is.
  if (pet->isIndentify && aptitude) {
    templateparts::SetLabel(aptitude, pet->GetPetAptitudeName());
    const std::string colour = pet->GetPetAptitudeColor(false);
    if (auto* outline = aptitude->GetComponent<engine::Outline>(); outline && !colour.empty())
      outline->SetEffectColor(Config::GameConstant::StringToColor(colour));
  }
  ShowPracticeTime::Bind(root->Find("xiuxing"), *pet);
  templateparts::SetLabel(root->Find("num/Text"), std::to_string(pet->Lv));
  if (_petConfigData) templateparts::SetLabel(root->Find("name"), _petConfigData->pet_name);
  SetStarNumByHalf(root->Find("stars"), pet->StageLv, pet->StarLv, 5);
  templateparts::Show(root->Find("bg/frame/identify_bg"), !pet->isIndentify);
  templateparts::Show(root->Find("FX_ui_guang01"), pet->IsLight);
  // Puts the flag and the mark into the unchosen state together, so a new cell adds nothing to the
  // count.
  IsChoose(false);
}

// `star` counts half stars. A stage reached with no star yet shows `max`
// full stars of the stage's own sprite under the frame effect; otherwise
// star / 2 full stars and, for an odd count, one half star of the next
// stage's sprite.
void WinPetInforInPetKnapsackSingle::SetStarNumByHalf(engine::SceneObject* list, int stage, int star, int max) {
  if (!list) return;
  // With max 5, stage 2 and star 5 give two full stars and one half star in sprite star3, the
  // other children hidden. Stage 2 and star 0 give five full stars in sprite star2 with the frame
  // effect on.
  const bool complete = stage >= 1 && star == 0;
  const int full = complete ? max : star / 2;
  const int sprite = complete ? stage : stage + 1;
  if (engine::SceneObject* parent = list->parent()) templateparts::Show(parent->FindChild("FX_waikuang_5x"), complete);
  for (int i = 0; i < list->childCount(); ++i) {
    engine::SceneObject* child = list->GetChild(i);
    engine::SceneObject* icon = child->FindChild("icon");
    if (auto* image = child->GetComponent<engine::Image>())
      ChangeSpriteAsync("prop_quality", "star" + std::to_string(sprite), image);
    if (auto* image = icon ? icon->GetComponent<engine::Image>() : nullptr)
      ChangeSpriteAsync("prop_quality", "star" + std::to_string(sprite) + "_1", image);
    // The half star sits right after the full ones and is the child without its icon. A completed
    // stage has star 0, which is even, so it gets none.
    const bool half = i == full && star % 2 == 1;
    child->SetActive(i < full || half);
    templateparts::Show(icon, i < full);
  }
}

// The window changes choices through this call, which keeps the flag it counts and the mark the
// player sees in step.
void WinPetInforInPetKnapsackSingle::IsChoose(bool on) {
  _isClickPet = on;
  templateparts::Show(_choosePet.get(), on);
}

// --- The window ---

void WinRepeatPetKnapsack::Register() {
  engine::ComponentRegistry::Register<WinRepeatPetKnapsack>("WinRepeatPetKnapsack");
  WinPetInforInPetKnapsackSingle::Register();
}

// The parameter has to be an Offer, since OnInit reads it back by that type and ignores anything
// else.
void WinRepeatPetKnapsack::Open(const Offer& pets) {
  if (auto manager = WindowManager::Instance())
    manager->CreateWindow(BundlePath::illustration_ui, MainWinFile::RepeatPetKnapsack, "WinRepeatPetKnapsack")
        ->SetParam(pets)
        .SetShowCoverBack(false)
        .Open();
}

// Each chosen pet is worth one experience. With thresholds 10, 20 and 30 at levels 1 to 3, and a
// top level above them, an entry at level 1 holding 4 with 31 pets chosen has 35: level 1 takes
// 10, level 2 takes 20, and the result is level 3 with 5 of 30.
WinRepeatPetKnapsack::Preview WinRepeatPetKnapsack::PreviewOf(int32_t lv, int32_t exp, int32_t chosen) {
  const int32_t top = TopLevel();
  const int32_t need = ExpOf(lv);
  // Guard: an entry at the top has no level to preview (its cells refuse).
  if (lv >= top) return {lv, need, need, true};
  const int32_t total = chosen + exp;
  if (total < need) return {lv, total, need, false};
  // An exact hit moves up one level with an empty bar: 10 of 10 at level 1 reads level 2 with 0.
  // If that next level is the top, the bar is full instead.
  if (total == need) {
    if (lv + 1 == top) return {top, ExpOf(top), ExpOf(top), true};
    return {lv + 1, 0, ExpOf(lv + 1), false};
  }
  int32_t rest = total - need;
  Config::Rows<LvData> above;
  LvData::GetPetIllustrationsLvData(lv + 1, above);
  if (above.empty()) return {0, 0, 0, false};
  // Each row passed takes its threshold off the rest, so the loop relies on the rows coming in
  // rising order from lv + 1.
  for (const auto& row : above) {
    if (!row) continue;
    if (rest < row->Exp) return {row->level, rest, row->Exp, false};
    rest -= row->Exp;
  }
  // Past the last level row: the preview stands full at the top.
  return {top, ExpOf(top), ExpOf(top), true};
}

void WinRepeatPetKnapsack::OnInit(std::any param) {
  MainWin::OnInit(param);
  const auto* pets = engine::ParamCast<Offer>(&param);
  // With another parameter type the offer stays empty, and Start shows the no-pet text once the
  // entry's values are in place.
  if (!pets) return;
  _repeatPetDataDic = *pets;
  _allRepeatPetNum = static_cast<int>(_repeatPetDataDic.Count());
  // One id, taken from the first pet, later names the entry in the request, so an offer is
  // expected to hold pets of a single kind.
  if (!_repeatPetDataDic.empty() && _repeatPetDataDic.begin()->second)
    _petID = _repeatPetDataDic.begin()->second->ProtoId;
}

// Looked up anew on each call instead of being stored, because that window can close while this
// one stays open. Callers have to handle null, which is also the answer when the window of that
// name has another class.
WinSingleIllustration* WinRepeatPetKnapsack::Entry() const {
  auto manager = WindowManager::Instance();
  return manager ? dynamic_cast<WinSingleIllustration*>(manager->GetWindow("WinSingleIllustration")) : nullptr;
}

void WinRepeatPetKnapsack::FindChildren() {
  engine::SceneObject* root = gameObject();
  auto find = [root](const char* path) { return engine::Ref<engine::SceneObject>(root->Find(path)); };
  _lvUpBtn = find("BG/ButtonGroup/BT_LvUp");
  _allChooseBtn = find("BG/ButtonGroup/BT_AllChoose");
  _previousBtn = find("BG/ButtonGroup/BT_PreviousPage");
  _nextBtn = find("BG/ButtonGroup/BT_NextPage");
  _upLvBar = find("BG/LvUpInforGroup/UpLvBar");
  _expText = find("BG/LvUpInforGroup/UpLvBar/ExpText");
  _lvText = find("BG/LvUpInforGroup/IllustrationLvText");
  _currentAddText = find("BG/LvUpInforGroup/CurrentAddText");
  _lvUpAddText = find("BG/LvUpInforGroup/LvUpAddText");
  _petGroup = find("BG/Mask/PetGroup");
  _noPetText = find("BG/NoPetText");
  _titleBorder = find("BG/TitleBorder");
  _confirmBtn = find("BG/BT_Confirm");
  _cancelBtn = find("BG/BT_Cancel");
  _closeBtn = find("BG/BT_Close");
  _petPrefab = find("BG/PetPrefab");
  _pageText = find("BG/PageText");
}

void WinRepeatPetKnapsack::Start() {
  MainWin::Start();
  // Has to come before the bindings and texts below, which use the nodes found here.
  FindChildren();
  _NDCIllustration = engine::Ref<NDCIllustration>(NetDataControllerManager::Singleton().GetModel<NDCIllustration>());
  engine::Ref<WinRepeatPetKnapsack> self(this);
  // The buttons are bound before the early returns further down, so closing works even when the
  // entry or its table rows are missing.
  auto bind = [&](const engine::Ref<engine::SceneObject>& button, void (WinRepeatPetKnapsack::*fn)(), UIType type) {
    AddEventCallBack(button.get(), engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [this, fn](engine::PointerEventData&) { (this->*fn)(); }), type);
  };
  bind(_allChooseBtn, &WinRepeatPetKnapsack::ClickAllChoose, UIType::CommonButton);
  bind(_lvUpBtn, &WinRepeatPetKnapsack::ClickIllustrationLvUp, UIType::CommonButton);
  bind(_confirmBtn, &WinRepeatPetKnapsack::ClickConfirm, UIType::CommonButton);
  bind(_cancelBtn, &WinRepeatPetKnapsack::ClickCancel, UIType::CommonButton);
  bind(_previousBtn, &WinRepeatPetKnapsack::ClickPreviousPage, UIType::Tab);
  bind(_nextBtn, &WinRepeatPetKnapsack::ClickNextPage, UIType::Tab);
  AddEventCallBack(_closeBtn.get(), engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self, [this](engine::PointerEventData&) { Close(); }), UIType::UICloseButton);
  WinSingleIllustration* entry = Entry();
  if (!entry || !entry->PetIllustrationInfor) return;
  const int32_t lv = entry->PetIllustrationInfor->PetIllustrationLv;
  _recordCurrentLv = lv;
  _recordCurrentExp = entry->PetIllustrationInfor->PetIllustrationExp;
  _isMaxLv = lv == TopLevel();
  templateparts::SetLabel(_lvText.get(), Localization::StrFormat("-400622", lv));
  // The opening bar copies the entry window's own slider, so both windows start with the same
  // numbers.
  if (engine::Slider* source = SliderOf(entry->_illustrationUpLvBar))
    SetBar(static_cast<int32_t>(source->value()), static_cast<int32_t>(source->maxValue()));
  PetData_Config = entry->PetData();
  const auto lvRow = LvData::GetPetIllustrationsLvData(lv);
  const auto bonus = PetData_Config ? Config::PetIllustrationsPopData::GetPetIllustrationsPopData(PetData_Config->Pop_ID, lv)
                                    : nullptr;
  // Without both rows the method ends before pages are counted, and no cells are created.
  if (!lvRow || !bonus) {
    Qz::Logger::Log(Qz::Format(WinSingleIllustration::kMissingRows, PetData_Config ? PetData_Config->pet_name : ""));
    return;
  }
  // The opening bonus texts: the current property with its value, and with
  // the next level's value.
  const auto first = [](const Config::PetIllustrationsPopData& row) {
    // A bonus needs at least three numbers, index 1 being the property type and index 2 the value.
    // An absent or shorter one gives an empty name and 0.
    return row.add_prop.empty() || row.add_prop[0].size() < 3
               ? std::pair<std::string, int32_t>{}
               : std::pair{Config::PetIllustrationsPopData::GetAddpropName(row.add_prop[0][1]), row.add_prop[0][2]};
  };
  const auto [name, value] = first(*bonus);
  if (_isMaxLv) {
    templateparts::SetLabel(_lvUpAddText.get(), "Max");
    templateparts::SetLabel(_expText.get(), "Max");
  } else {
    // The next level's text takes just its value from the next row and reuses the current property
    // name; a missing row reads 0.
    const auto next = Config::PetIllustrationsPopData::GetPetIllustrationsPopData(PetData_Config->Pop_ID, lv + 1);
    templateparts::SetLabel(_lvUpAddText.get(),
                            Localization::StrFormat("-400624", name, next ? first(*next).second : 0));
  }
  templateparts::SetLabel(_currentAddText.get(), Localization::StrFormat("-400624", name, value));
  if (_repeatPetDataDic.empty()) {
    templateparts::Show(_noPetText.get(), true);
    templateparts::Show(_pageText.get(), false);
    return;
  }
  _allPage = PagesFor(_allRepeatPetNum);
  // Sized before ShowPage, because CreateCellsUpTo writes one entry for each page.
  _isCreatePetArray.assign(static_cast<size_t>(_allPage), false);
  ShowPage(1);
}

void WinRepeatPetKnapsack::SetBar(int32_t value, int32_t maximum) {
  if (engine::Slider* bar = SliderOf(_upLvBar)) {
    // The maximum goes first, since a slider still holding an older, smaller maximum could cut the
    // new value down to it.
    bar->SetMaxValue(static_cast<float>(maximum));
    bar->SetValueWithoutNotify(static_cast<float>(value));
  }
  templateparts::SetLabel(_expText.get(), Localization::StrFormat("-400623", value, maximum));
}

// Builds cells only as pages need them and goes on where the last call ended. With 8 cells built
// and 16 wanted, it starts at the ninth pet and adds eight; a count already reached adds none.
void WinRepeatPetKnapsack::CreateCellsUpTo(int count) {
  if (!_petPrefab || !_petGroup) return;
  count = std::min(count, _allRepeatPetNum);
  auto it = _repeatPetDataDic.begin();
  // _petCount serves as the offset into the offer, which holds because RemovePet lowers it
  // together with the dictionary. The minimum keeps the iterator from running past the end.
  std::advance(it, std::min<int>(_petCount, static_cast<int>(_repeatPetDataDic.Count())));
  for (; _petCount < count && it != _repeatPetDataDic.end(); ++it) {
    engine::SceneObject* obj = HandbookShared::Place(_petPrefab.get(), _petGroup.get(), std::to_string(it->first));
    auto* cell = obj->AddComponent<WinPetInforInPetKnapsackSingle>();
    cell->InitData(it->second);
    // The click holds a Ref to its cell and tests it when fired, because RemovePet destroys cells
    // while the window lives on.
    AddEventCallBack(obj, engine::EventTriggerType::PointerClick,
                     UIPointerCallback(engine::Ref<WinRepeatPetKnapsack>(this),
                                       [this, ref = engine::Ref<WinPetInforInPetKnapsackSingle>(cell)](engine::PointerEventData&) {
                                         if (ref) OnCellClick(ref.get());
                                       }),
                     UIType::CommonButton);
    ++_petCount;
  }
  // A page counts as built once its last pet has a cell; for a partly filled last page that is the
  // last pet of the offer, not a full page.
  for (int p = 0; p < _allPage; ++p)
    _isCreatePetArray[static_cast<size_t>(p)] = _petCount >= std::min((p + 1) * kPageSize, _allRepeatPetNum);
}

// Cells of other pages stay in the group, merely inactive, and a page is a range of child
// positions: page 2 covers kPageSize up to 2 * kPageSize - 1. The list refilled here is what
// choosing, counting and confirming work on, so those see the visible page alone.
void WinRepeatPetKnapsack::ShowPage(int page) {
  _currentPage = page;
  CreateCellsUpTo(page * kPageSize);
  _currentPagePetInforList.clear();
  engine::SceneObject* group = _petGroup.get();
  for (int i = 0; group && i < group->childCount(); ++i) {
    engine::SceneObject* child = group->GetChild(i);
    const bool shown = i >= (page - 1) * kPageSize && i < page * kPageSize;
    child->SetActive(shown);
    if (auto* cell = child->GetComponent<WinPetInforInPetKnapsackSingle>(); cell && shown)
      _currentPagePetInforList.emplace_back(cell);
  }
  UpdatePageText();
}

void WinRepeatPetKnapsack::UpdatePageText() {
  templateparts::SetLabel(_pageText.get(), Localization::StrFormat("-400625", _currentPage, _allPage));
}

// Drops references whose cell has been destroyed, so callers get pointers they can use without a
// null test.
std::vector<WinPetInforInPetKnapsackSingle*> WinRepeatPetKnapsack::ShownCells() const {
  std::vector<WinPetInforInPetKnapsackSingle*> cells;
  for (const auto& cell : _currentPagePetInforList)
    if (cell) cells.push_back(cell.get());
  return cells;
}

int WinRepeatPetKnapsack::Chosen() const {
  int n = 0;
  for (auto* cell : ShownCells()) n += cell->IsClickPet() ? 1 : 0;
  return n;
}

// Choices do not carry over to another page: confirming reads the visible page alone, so choices
// left behind would be marked but not sent.
void WinRepeatPetKnapsack::ClickNextPage() {
  if (_currentPage + 1 > _allPage) {
    templateparts::Tip("-300366", 4);
    return;
  }
  if (auto* toggle = _allChooseBtn ? _allChooseBtn->GetComponent<engine::Toggle>() : nullptr) toggle->SetIsOnWithoutNotify(false);
  ShowPage(_currentPage + 1);
  CleanChooseState();
}

void WinRepeatPetKnapsack::ClickPreviousPage() {
  if (_currentPage - 1 < 1) {
    templateparts::Tip("-300365", 4);
    return;
  }
  if (auto* toggle = _allChooseBtn ? _allChooseBtn->GetComponent<engine::Toggle>() : nullptr) toggle->SetIsOnWithoutNotify(false);
  ShowPage(_currentPage - 1);
  CleanChooseState();
}

// Clears choices on the built pages, hidden ones included, then redraws the entry's real level,
// bar and bonus. _isMaxLv is worked out again from the real level, because a preview may have set
// it.
void WinRepeatPetKnapsack::CleanChooseState() {
  engine::SceneObject* group = _petGroup.get();
  for (int i = 0; group && i < group->childCount(); ++i)
    if (auto* cell = group->GetChild(i)->GetComponent<WinPetInforInPetKnapsackSingle>()) cell->IsChoose(false);
  _isClickAllChoose = false;
  WinSingleIllustration* entry = Entry();
  if (!entry) return;
  const int32_t lv = entry->PetIllustrationInfor->PetIllustrationLv;
  _isMaxLv = lv == TopLevel();
  if (_isMaxLv) {
    // Passing the threshold twice draws a full bar. SetBar also writes value and maximum as text,
    // so the top-level text has to be set after it.
    SetBar(ExpOf(lv), ExpOf(lv));
    templateparts::SetLabel(_expText.get(), Localization::StrFormat("-400627"));
  } else {
    SetBar(entry->PetIllustrationInfor->PetIllustrationExp, ExpOf(lv));
  }
  templateparts::SetLabel(_lvText.get(), Localization::StrFormat("-400622", lv));
  SetPropertyText(lv, false);
}

void WinRepeatPetKnapsack::OnCellClick(WinPetInforInPetKnapsackSingle* cell) {
  // The flag is also set when the chosen pets merely preview the top. New choices are then
  // refused, but a chosen cell can still be released; the refresh below sets the flag again if the
  // remaining pets still reach the top.
  if (_isMaxLv) {
    if (!cell->IsClickPet()) {
      templateparts::Tip(Localization::StrFormat("-300336", PetData_Config ? PetData_Config->pet_name : ""), 3);
      return;
    }
    cell->IsChoose(false);
    _isMaxLv = false;
  } else {
    cell->IsChoose(!cell->IsClickPet());
  }
  RefreshPetIllustrationLv();
}

void WinRepeatPetKnapsack::CheackIsAllChoose() {
  const auto cells = ShownCells();
  // An empty page counts as not fully chosen, which keeps the toggle off.
  const bool all = !cells.empty() && Chosen() == static_cast<int>(cells.size());
  if (auto* toggle = _allChooseBtn ? _allChooseBtn->GetComponent<engine::Toggle>() : nullptr) toggle->SetIsOnWithoutNotify(all);
}

// Works in three ways: one level below the top it picks just enough pets to get there, further
// down it flips the whole page, and with the top already reached or previewed it either releases
// the choices or shows a tip.
void WinRepeatPetKnapsack::ClickAllChoose() {
  auto* toggle = _allChooseBtn ? _allChooseBtn->GetComponent<engine::Toggle>() : nullptr;
  const auto cells = ShownCells();
  if (cells.empty()) {
    if (toggle) toggle->SetIsOnWithoutNotify(false);
    templateparts::Tip("-300362", 4);
    return;
  }
  WinSingleIllustration* entry = Entry();
  if (!entry) return;
  const int32_t lv = entry->PetIllustrationInfor->PetIllustrationLv;
  const int32_t exp = entry->PetIllustrationInfor->PetIllustrationExp;
  const int32_t need = ExpOf(lv);
  if (!_isMaxLv && lv + 1 == TopLevel()) {
    // With 10 needed, 4 held and 2 cells chosen, 4 more are wanted, and the first four unchosen
    // cells are taken. A page with fewer gives what it has.
    int wanted = need - exp - Chosen();
    for (auto* cell : cells)
      if (wanted > 0 && !cell->IsClickPet()) {
        cell->IsChoose(true);
        --wanted;
      }
    RefreshPetIllustrationLv();
  } else if (!_isMaxLv) {
    // The flag tells whether the page is fully chosen, so a second click releases it.
    // RefreshPetIllustrationLv then derives the flag again from the actual count.
    for (auto* cell : cells) cell->IsChoose(!_isClickAllChoose);
    _isClickAllChoose = !_isClickAllChoose;
    RefreshPetIllustrationLv();
  } else {
    if (toggle) toggle->SetIsOnWithoutNotify(false);
    // One level below the top, a set flag means the top is only previewed, so the choices are
    // released and the real values drawn again. At other levels the tip shows and the choices
    // stay.
    if (lv + 1 != TopLevel()) {
      templateparts::Tip(Localization::StrFormat("-300336", PetData_Config ? PetData_Config->pet_name : ""), 3);
      return;
    }
    for (auto* cell : cells) cell->IsChoose(false);
    _isMaxLv = false;
    SetBar(exp, need);
    templateparts::SetLabel(_lvText.get(), Localization::StrFormat("-400622", lv));
    SetPropertyText(lv, false);
  }
}

// Redraws everything that depends on the choice. The all-chosen state comes first, as it needs
// only the cells; the level preview needs the entry window and starts from its real values, so
// repeated calls do not add up.
void WinRepeatPetKnapsack::RefreshPetIllustrationLv() {
  const auto cells = ShownCells();
  const int chosen = Chosen();
  _isClickAllChoose = !cells.empty() && chosen == static_cast<int>(cells.size());
  CheackIsAllChoose();
  WinSingleIllustration* entry = Entry();
  if (!entry) return;
  _recordCurrentLv = entry->PetIllustrationInfor->PetIllustrationLv;
  _recordCurrentExp = entry->PetIllustrationInfor->PetIllustrationExp;
  if (!LvData::GetPetIllustrationsLvData(_recordCurrentLv)) return;
  const Preview preview = PreviewOf(_recordCurrentLv, _recordCurrentExp, chosen);
  // Follows the preview, which is how reaching the top by choice blocks further choosing in
  // OnCellClick.
  _isMaxLv = preview.top;
  if (engine::Slider* bar = SliderOf(_upLvBar)) {
    bar->SetMaxValue(static_cast<float>(preview.maximum));
    bar->SetValueWithoutNotify(static_cast<float>(preview.value));
  }
  if (preview.top) {
    templateparts::SetLabel(_expText.get(), Localization::StrFormat("-400627"));
    templateparts::SetLabel(_lvText.get(), Localization::StrFormat("-400626", _recordCurrentLv, preview.level));
    // The entry's real level may still be below the top, so the second argument is what makes the
    // next-level text read as the maximum.
    SetPropertyText(_recordCurrentLv, true);
    return;
  }
  templateparts::SetLabel(_expText.get(), Localization::StrFormat("-400625", preview.value, preview.maximum));
  // One level is named while the preview stays on it, and both once it climbs.
  if (preview.level == _recordCurrentLv)
    templateparts::SetLabel(_lvText.get(), Localization::StrFormat("-400622", _recordCurrentLv));
  else
    templateparts::SetLabel(_lvText.get(), Localization::StrFormat("-400626", _recordCurrentLv, preview.level));
  SetPropertyText(preview.level, false);
}

void WinRepeatPetKnapsack::SetPropertyText(int32_t lv, bool top) {
  if (!PetData_Config) return;
  auto bonusText = [this](int32_t level) {
    const auto row = Config::PetIllustrationsPopData::GetPetIllustrationsPopData(PetData_Config->Pop_ID, level);
    // A level without a usable bonus row yields an empty text, which blanks the current-bonus
    // label.
    if (!row || row->add_prop.empty() || row->add_prop[0].size() < 3) return std::string();
    return Localization::StrFormat("-400624", Config::PetIllustrationsPopData::GetAddpropName(row->add_prop[0][1]),
                                   row->add_prop[0][2]);
  };
  templateparts::SetLabel(_currentAddText.get(), bonusText(lv));
  if (lv == TopLevel() || top) {
    templateparts::SetLabel(_lvUpAddText.get(), Localization::StrFormat("-400627"));
    return;
  }
  const auto next = Config::PetIllustrationsPopData::GetPetIllustrationsPopData(PetData_Config->Pop_ID, lv + 1);
  if (!next || next->add_prop.empty() || next->add_prop[0].size() < 3) return;
  const int32_t type = next->add_prop[0][1];
  // Types count from 1 while the name table counts from 0: type 2 reads index 1. A type outside 1
  // to 15 gets an empty name instead of a read past the table.
  templateparts::SetLabel(_lvUpAddText.get(),
          Localization::StrFormat("-400624", type >= 1 && type <= 15 ? kPropertyTypeNames[type - 1] : "", next->add_prop[0][2]));
}

// Sends nothing yet; it only opens the confirm box. The real level is tested here and not
// _isMaxLv, because a choice that previews the top must still be confirmable.
void WinRepeatPetKnapsack::ClickIllustrationLvUp() {
  WinSingleIllustration* entry = Entry();
  if (!entry) return;
  if (entry->PetIllustrationInfor->PetIllustrationLv == TopLevel()) {
    templateparts::Tip(Localization::StrFormat("-300336", PetData_Config ? PetData_Config->pet_name : ""), 3);
    return;
  }
  if (ShownCells().empty()) {
    templateparts::Tip("-300364", 4);
    return;
  }
  if (Chosen() == 0) {
    templateparts::Tip("-300363", 4);
    return;
  }
  templateparts::Show(_titleBorder.get(), true);
}

void WinRepeatPetKnapsack::ClickCancel() { templateparts::Show(_titleBorder.get(), false); }

void WinRepeatPetKnapsack::ClickConfirm() {
  if (engine::Slider* bar = SliderOf(_upLvBar)) _recordCurrentExp = static_cast<int32_t>(bar->value());
  Pb::PetIll_AddExp request;
  request.set_id(_petID);
  for (auto* cell : ShownCells())
    if (cell->IsClickPet() && cell->PetData()) {
      // The ids are noted beside the request because the cells stay in place until
      // RefreshPetKnapsack removes them.
      request.add_petids(cell->PetData()->Id);
      _lvUpConsumePetList.push_back(cell->PetData()->Id);
    }
  // With no usable choice nothing is sent.
  if (request.petids_size() > 0)
    if (NDCIllustration* controller = _NDCIllustration.get()) controller->SendPetIllLvUp(request);
}

// Looks for the pet on the current page only; an id not found there changes nothing.
void WinRepeatPetKnapsack::RemovePet(int32_t id) {
  // Runs over a copy, because the match is erased from the member list inside the loop.
  for (const auto& ref : std::vector(_currentPagePetInforList)) {
    WinPetInforInPetKnapsackSingle* cell = ref.get();
    if (!cell || !cell->PetData() || cell->PetData()->Id != id) continue;
    // Built cells, total and dictionary shrink together: 8 built of 20 become 7 of 19.
    // CreateCellsUpTo depends on this to find the next pet without a cell.
    --_petCount;
    --_allRepeatPetNum;
    _repeatPetDataDic.Remove(id);
    _currentPagePetInforList.erase(std::remove(_currentPagePetInforList.begin(), _currentPagePetInforList.end(), ref),
                                   _currentPagePetInforList.end());
    // The entry window drops the pet as well, so its own record of repeat pets stays in line.
    if (WinSingleIllustration* entry = Entry()) entry->RemoveRepeatPetData(id);
    // Destroyed at once and not later, because ShowPage lays pages out by child position and a
    // cell still in the group would hold a place.
    engine::DestroyImmediate(cell->gameObject());
  }
}

// The position counts the cells built so far, hidden pages included; INT_MIN means the pet has no
// cell.
int WinRepeatPetKnapsack::GetPetIndexInPetGroup(int32_t id) const {
  engine::SceneObject* group = _petGroup.get();
  for (int i = 0; group && i < group->childCount(); ++i)
    if (auto* cell = group->GetChild(i)->GetComponent<WinPetInforInPetKnapsackSingle>();
        cell && cell->PetData() && cell->PetData()->Id == id)
      return i;
  return INT_MIN;
}

void WinRepeatPetKnapsack::RefreshPetKnapsack(int32_t lv) {
  _recordCurrentLv = lv;
  templateparts::Show(_titleBorder.get(), false);
  templateparts::SetLabel(_lvText.get(), Localization::StrFormat("-400622", lv));
  // Runs before the page arithmetic, which needs the reduced pet count, and before ShowPage, which
  // replaces the list RemovePet searches.
  for (int32_t id : _lvUpConsumePetList) RemovePet(id);
  _lvUpConsumePetList.clear();
  // The page count only shrinks while the window is open.
  _allPage = std::min(_allPage, PagesFor(_allRepeatPetNum));
  // Kept at one entry per page, as CreateCellsUpTo indexes it by page.
  _isCreatePetArray.resize(static_cast<size_t>(_allPage));
  if (auto* toggle = _allChooseBtn ? _allChooseBtn->GetComponent<engine::Toggle>() : nullptr) toggle->SetIsOnWithoutNotify(false);
  // With no pets left the method ends here, so ShowPage does not write a page text over the empty
  // state.
  if (_allRepeatPetNum == 0) {
    _currentPagePetInforList.clear();
    templateparts::Show(_noPetText.get(), true);
    templateparts::Show(_pageText.get(), false);
    return;
  }
  // The pets after the page move up into it; an emptied last page gives way
  // to the one before.
  ShowPage(std::min(_currentPage, std::max(_allPage, 1)));
}
