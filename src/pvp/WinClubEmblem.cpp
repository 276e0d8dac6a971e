/*
 * Runs the club emblem window, where the player picks an emblem and pays club coins to raise its
 * level. Start finds the nodes and starts a routine that makes one cell per emblem of the user's
 * data, waits briefly, loads the icons and chooses the first cell. Cells and window share the
 * choice through the static CurrentEmblem, which the window also keeps in _currentChooseEmblem for
 * its level-up button. That button checks level and coins and sends a request; levels and texts
 * change when the answer reaches OnEmblemLevelUp. Bonus lines are matched to cells by position, so
 * the order of the cells matters.
 */
#include "pvp/WinClubEmblem.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/AnyParam.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "model/Club.h"
#include "model/User.h"
#include "protocol/roadhall/NDCClubBoss.h"
#include "protocol/roadhall/road_hall.pb.h"
#include "pvp/PvpParts.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "qz/Tools.h"
#include "tables/BossTables.h"
#include "tables/PetTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/MessageBox.h"

namespace {

using pvpparts::NodeRef;
using pvpparts::SetLabel;
using pvpparts::Show;
using pvpparts::TextOf;

constexpr float kTipSeconds = 3;

// The level of the table's last row is taken as the highest. With an empty table it is 0, so an
// emblem at level 0 or more counts as being at the top and cannot be raised.
int32_t TopLevel() {
  const auto last = Config::ClubEmblemLevelUpData::GetLastEmblemLevelUpData();
  return last ? last->level : 0;
}

// Takes the level to be reached, not the present one: going from 4 to 5 reads row 5. A missing row
// gives 0, so callers compare with TopLevel before they ask.
int32_t CostOf(int32_t nextLevel) {
  const auto row = Config::ClubEmblemLevelUpData::GetClubEmblemLevelUpData(nextLevel);
  return row ? row->Exp : 0;
}

// The pet type's name, the property's name and the bonus ("0.00") of an
// emblem's row at a level; false (with a log) without the row.
bool Bonus(int32_t emblemId, int32_t level, std::string& type, std::string& property, std::string& bonus) {
  const auto row = Config::ClubEmblemPropertyData::GetClubEmblemPropertyData(emblemId, level);
  // The first property entry needs at least three values, because the second and third are read
  // below. On failure the three output strings are left unchanged.
  if (!row || row->add_prop.empty() || row->add_prop[0].size() < 3) {  // guard: no property row
    Qz::Logger::LogError(Qz::Format("#道馆# RoadHall_MedalProp中无徽章{0}等级{1}配置！", emblemId, level));
    return false;
  }
  type = Config::PetDepa::GetPetDepaName(emblemId);
  property = Config::ClubEmblemPropertyData::GetPropretyName(row->add_prop[0][1]).value_or("");
  // The table holds the bonus in hundredths: 250 becomes 2.50 and 1205 becomes 12.05. Dividing by
  // 100.0 and not by 100 keeps the decimals.
  bonus = fmt::format("{:.2f}", row->add_prop[0][2] / 100.0);
  return true;
}

std::string EmblemName(const Config::ClubEmblemData& row) { return TextOf(row.name); }

int64_t ClubCoin() { return Model::User::Me ? Model::User::Me->CulbCoin : 0; }

WinClubEmblem* OpenWindow() {
  WindowManager* windows = pvpparts::Windows();
  return windows ? dynamic_cast<WinClubEmblem*>(windows->GetWindow(WinClubEmblem::kClassName)) : nullptr;
}

}  // namespace

// --- A cell ---

int32_t ClubEmblemSingle::EmblemId() const { return _row ? _row->id : 0; }

// Binds a new cell to its emblem and writes its texts. False means the emblem has no table row;
// the click is then not hooked up, and the caller destroys the cell.
bool ClubEmblemSingle::InitEmblemData(int32_t id, int32_t level) {
  engine::SceneObject* root = gameObject();
  _prompt = NodeRef(root, "Prompt");
  _promptText = NodeRef(_prompt.get(), "Text");
  _emblemNameText = NodeRef(root, "NameText");
  _emblemLevelText = NodeRef(root, "LevelText");
  _emblemIcon = NodeRef(root, "Icon");
  ChooseBorder = NodeRef(root, "ChooseBorder");
  _row = Config::ClubEmblemData::GetClubEmblemData(id);
  EmblemLevel = level;
  if (!_row) {
    Qz::Logger::LogError(Qz::Format("#道馆# RoadHall_Medal中无徽章{0}配置！", id));
    return false;
  }
  Show(_prompt.get(), false);
  WriteTexts(true);
  // The click callback holds a Ref and checks it on each click, so it does nothing once the Ref no
  // longer gives a cell.
  const engine::Ref<ClubEmblemSingle> self(this);
  AddEventCallBack(root, engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self,
                                     [self](engine::PointerEventData&) {
                                       if (ClubEmblemSingle* live = self.get()) live->OnPointerClick();
                                     }),
                   UIType::Other);
  return true;
}

std::string ClubEmblemSingle::PromptText() const {
  // The top level is checked first because there is no next row to describe there. Below it the
  // text tells the bonus of the next level: an emblem at level 4 shows what level 5 gives. If that
  // row is missing, Bonus logs it and the prompt is empty.
  if (!_row || EmblemLevel >= TopLevel()) return TextOf(kTopText);
  std::string type, property, bonus;
  if (!Bonus(_row->id, EmblemLevel + 1, type, property, bonus)) return {};
  return Localization::StrFormat(kNextText, type, property, bonus);
}

std::string ClubEmblemSingle::CompositeText() const {
  if (!_row || EmblemLevel >= TopLevel()) return TextOf(kTopText);
  return Localization::StrFormat(kCostText, EmblemName(*_row), CostOf(EmblemLevel + 1));
}

// The name does not depend on the level, so it is written once at the start and skipped on a
// level-up. Both other texts are built from EmblemLevel, which must be set before this call.
void ClubEmblemSingle::WriteTexts(bool withName) {
  if (withName && _row) SetLabel(_emblemNameText.get(), EmblemName(*_row));
  SetLabel(_emblemLevelText.get(), Localization::StrFormat(kLevelText, EmblemLevel));
  SetLabel(_promptText.get(), PromptText());
}

// Changes the cell's level as well as its texts, so later calls to CompositeText and
// ClickComposite work with the new level.
void ClubEmblemSingle::SetPromptText(int32_t level) {
  EmblemLevel = level;
  WriteTexts(false);
}

void ClubEmblemSingle::LoadEmblemIcon() {
  engine::SceneObject* icon = _emblemIcon.get();
  auto* image = icon ? icon->GetComponent<engine::Image>() : nullptr;
  if (_row && image) ChangeSpriteAsync("challengeclub_ui", _row->icon, image, true);
}

// Shows or hides this cell's own prompt, but sets the click flag of the chosen cell, whichever
// cell the call is made on. When the window hides the prompts of all cells, the chosen one is
// therefore reset too, and its next click opens its prompt again.
void ClubEmblemSingle::ControlPrompt(bool show) {
  Show(_prompt.get(), show);
  if (ClubEmblemSingle* current = CurrentEmblem.get()) current->IsClick = show;
}

void ClubEmblemSingle::RefreshCompositeText() {
  if (WinClubEmblem* window = OpenWindow()) SetLabel(window->GetCompositeText(), CompositeText());
}

void ClubEmblemSingle::OnPointerClick() {
  WinClubEmblem* window = OpenWindow();
  if (window) window->HidePromt();
  // IsClick tells whether the last click left the prompt open. The first click on a cell chooses
  // it and opens its prompt; a second one closes the prompt but keeps the border and the choice,
  // so the emblem can still be raised.
  if (IsClick) {
    if (ClubEmblemSingle* current = CurrentEmblem.get()) Show(current->_prompt.get(), false);
  } else {
    ClubEmblemSingle* current = CurrentEmblem.get();
    // The cell chosen before loses its border, its prompt and its click flag together. If the flag
    // stayed set, that cell's next click would be taken as a closing one and would not choose it.
    // The test against this matters for the first cell, which is chosen without a click.
    if (current && current != this) {
      Show(current->ChooseBorder.get(), false);
      Show(current->_prompt.get(), false);
      current->IsClick = false;
    }
    CurrentEmblem = engine::Ref<ClubEmblemSingle>(this);
    Show(ChooseBorder.get(), true);
    Show(_prompt.get(), true);
    RefreshCompositeText();
    if (window) window->RecordCurrentChooseEmblem(this);
  }
  IsClick = !IsClick;
}

// --- The window ---

void WinClubEmblem::Register() {
  pvpparts::RegisterOnce<WinClubEmblem>(kClassName);
  pvpparts::RegisterOnce<ClubEmblemSingle>(ClubEmblemSingle::kClassName);
}

void WinClubEmblem::OnInit(std::any param) {
  // A parameter that is missing or of another type leaves _openType as it was. The value is used
  // in CreateClubEmblem to pick the waiting time.
  if (const auto* type = engine::ParamCast<int32_t>(&param)) _openType = *type;
}

int WinClubEmblem::UnderscoreCount(float textWidth, float underscoreWidth) {
  // Written as a negated comparison so that a NaN width gives 0 as well as a zero or negative one,
  // which also avoids dividing by zero.
  if (!(underscoreWidth > 0) || !(textWidth > 0)) return 0;
  // Rounds to the nearest whole number: a text 100 wide and an underscore 8 wide give 12.5, which
  // becomes 12 under the default rounding to even. The clamp comes before the cast, since
  // converting a double too large for an int is undefined.
  const double n = std::nearbyint(static_cast<double>(textWidth) / underscoreWidth);
  return static_cast<int>(std::clamp(n, 0.0, static_cast<double>(kMaxUnderscores)));
}

std::string WinClubEmblem::BonusLine(int32_t emblemId, int32_t level) {
  // Level 0 has its own text and never looks for a property row, so an emblem not yet raised does
  // not log an error.
  if (level < 1) return Localization::StrFormat(kNoLevelText, Config::PetDepa::GetPetDepaName(emblemId));
  std::string type, property, bonus;
  if (!Bonus(emblemId, level, type, property, bonus)) return {};
  return Localization::StrFormat(kBonusText, type, property, bonus);
}

void WinClubEmblem::Start() {
  MainWin::Start();
  engine::SceneObject* root = gameObject();
  _bg = NodeRef(root, "BG");
  engine::SceneObject* bg = _bg.get();
  const std::string right = std::string(kPanel) + "/Right/";
  _close_Btn = NodeRef(bg, "Title/BT_Close");
  _compositeDescription_Btn = NodeRef(bg, right + "Border/BT_CompositeDescription");
  _composite_Btn = NodeRef(bg, right + "Border/BT_Composite");
  _compositeText = NodeRef(bg, right + "Border/CompositeText");
  _ownEmblemNumberText = NodeRef(bg, right + "Border/EmblemNumText");
  _emblemGroup = NodeRef(bg, std::string(kPanel) + "/EmblemGroup");
  _emblemPrefab = NodeRef(bg, "EmblemPrefab");
  _compositeDescriptionPrompt = NodeRef(bg, "CompositeDescription");
  // The bonus lines are collected in child order, and line k later belongs to cell k. The template
  // thus needs as many lines as there are cells.
  if (engine::SceneObject* lines = NodeRef(bg, right + "EmblemDamageTextGroup").get())
    for (int i = 0; i < lines->childCount(); ++i) _emblemDamageTextArray.emplace_back(lines->GetChild(i));
  Show(_emblemPrefab.get(), false);
  Show(_compositeDescriptionPrompt.get(), false);
  // A cell of an earlier window is no choice of this one.
  ClubEmblemSingle::CurrentEmblem = {};
  if (bg) DoMoveUI({0, -800}, bg, true, 1);
  StopRoutine(_createClubEmblem);
  // Started after the group, the template and the bonus lines have been found, because the routine
  // reads them. An earlier routine is stopped first so that two cannot both add cells.
  _createClubEmblem = StartRoutine(CreateClubEmblem());
  templateparts::OnTap(this, _compositeDescription_Btn.get(), [this] { ClickCompositeDescription(); }, UIType::CommonButton);
  templateparts::OnTap(this, _composite_Btn.get(), [this] { ClickComposite(); }, UIType::CommonButton);
  templateparts::OnTap(this, _close_Btn.get(), [this] { ClickClose(); }, UIType::UICloseButton);
  templateparts::OnTap(this, root, [this] { HideAllPromt(); }, UIType::CommonButton);
  Receive(NDCClubBoss::kOnEmblemLevelUp, &WinClubEmblem::OnEmblemLevelUp);
  Receive(kRefreshEmblemNumber, &WinClubEmblem::RefreshEmblemNumber);
  if (NDCClubBoss* club = NDCClubBoss::Instance()) club->AddView(NDCClubBoss::kOnEmblemLevelUp, root);
}

void WinClubEmblem::OnDestroy() {
  // The routine works on this window's nodes, so it is stopped before the window goes. RemoveView
  // undoes the AddView made in Start, and the base class is called last.
  StopRoutine(_createClubEmblem);
  if (NDCClubBoss* club = NDCClubBoss::Instance()) club->RemoveView(gameObject());
  MainWin::OnDestroy();
}

engine::Routine WinClubEmblem::CreateClubEmblem() {
  const Model::User* me = Model::User::Me.get();
  const auto* hall = me ? me->My_ClubIndividualChallengeData.get() : nullptr;
  engine::SceneObject* group = _emblemGroup.get();
  engine::SceneObject* templ = _emblemPrefab.get();
  if (hall && group && templ) {
    // The model's map is ordered by id, so the cells stand in ascending id.
    for (const auto& [id, level] : hall->EmblemLevleDataDic) {
      engine::SceneObject* cell = engine::Instantiate(templ, group);
      cell->SetName(std::to_string(id));
      // The template was hidden in Start, so each copy has to be switched on.
      cell->SetActive(true);
      cell->SetLocalPosition(engine::Vector3::zero());
      cell->SetLocalEulerAngles(engine::Vector3::zero());
      cell->SetLocalScale({1, 1, 1});
      // A cell without a table row is removed at once. Cells then returns just the usable ones,
      // and the remaining cells take the bonus lines without a gap.
      if (!cell->AddComponent<ClubEmblemSingle>()->InitEmblemData(id, level)) engine::DestroyImmediate(cell);
    }
  }
  co_await (_openType != 0 ? engine::WaitForSeconds(0.05f) : Qz::Tools::wait02s);
  const std::vector<ClubEmblemSingle*> cells = Cells();
  for (ClubEmblemSingle* cell : cells) {
    Show(cell->ChooseBorder.get(), false);
    cell->LoadEmblemIcon();
  }
  // The first cell starts as the chosen one with its border shown, but its prompt stays closed and
  // its click flag is not set, so the first click on it opens the prompt. SetText follows because
  // it copies this choice into the window.
  if (!cells.empty()) {
    ClubEmblemSingle::CurrentEmblem = engine::Ref<ClubEmblemSingle>(cells.front());
    Show(cells.front()->ChooseBorder.get(), true);
  }
  SetText();
}

// Reads the cells from the group's children on each call, so no list has to be kept up to date.
// The result follows child order and is empty while the group is missing or has no cells.
std::vector<ClubEmblemSingle*> WinClubEmblem::Cells() const {
  std::vector<ClubEmblemSingle*> cells;
  engine::SceneObject* group = _emblemGroup.get();
  for (int i = 0; group && i < group->childCount(); ++i)
    if (auto* cell = group->GetChild(i)->GetComponent<ClubEmblemSingle>()) cells.push_back(cell);
  return cells;
}

void WinClubEmblem::SetBonusLine(size_t index, const std::string& text) {
  // With five lines the valid indexes are 0 to 4; index 5 is logged and dropped, so extra emblems
  // go without a line but do not write outside the array.
  if (index >= _emblemDamageTextArray.size()) {
    Qz::Logger::LogError(Qz::Format("#道馆# 徽章加成文本不足：{0}", index));
    return;
  }
  SetLabel(_emblemDamageTextArray[index].get(), text);
}

void WinClubEmblem::SetText() {
  // Takes over the shared choice, which from here on is what the level-up button acts on. With no
  // cell chosen, the cost text is left alone and just the coin number is written.
  _currentChooseEmblem = ClubEmblemSingle::CurrentEmblem;
  const std::vector<ClubEmblemSingle*> cells = Cells();
  for (size_t k = 0; k < cells.size(); ++k) SetBonusLine(k, BonusLine(cells[k]->EmblemId(), cells[k]->EmblemLevel));
  if (ClubEmblemSingle* chosen = _currentChooseEmblem.get()) SetLabel(_compositeText.get(), chosen->CompositeText());
  RefreshEmblemNumber(1);
}

void WinClubEmblem::CreateLink() {
  engine::SceneObject* number = _ownEmblemNumberText.get();
  auto* text = number ? number->GetComponent<engine::Text>() : nullptr;
  if (!text) return;
  while (number->childCount() > 0) engine::DestroyImmediate(number->GetChild(0));
  // The number's node is copied under itself, so the underline gets the same font and size. The
  // old children must be gone before that, or each redraw would copy the previous underline along
  // with the number.
  engine::SceneObject* line = engine::Instantiate(number, number);
  line->SetName("Underline");
  // From the second drawing on, the number has a button and the copy gets one too. It is removed
  // so that the number's own button is the one that handles the link.
  if (auto* button = line->GetComponent<engine::Button>()) engine::DestroyImmediate(button);
  line->SetLocalPosition(engine::Vector3::zero());
  line->SetLocalEulerAngles(engine::Vector3::zero());
  line->SetLocalScale({1, 1, 1});
  if (auto* rect = line->GetComponent<engine::RectTransform>()) {
    // Anchors at the corners with zero offsets stretch the underline over the whole number, so
    // both texts start from the same place.
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
  }
  auto* underline = line->GetComponent<engine::Text>();
  // A single underscore is set first to measure its width. The run starts with one and adds n
  // more: a count of 12 gives 13 underscores.
  underline->SetText(kUnderscore);
  const int n = UnderscoreCount(text->preferredWidth(), underline->preferredWidth());
  std::string run = kUnderscore;
  for (int i = 0; i < n; ++i) run += kUnderscore;
  underline->SetText(run);
  // The underline lies over the number and would otherwise catch the clicks meant for the button
  // below it.
  underline->SetRaycastTarget(false);
  // The number's own button takes the click, with no click kind; the
  // action is taken off and added again, so it is there once however often
  // the link is drawn.
  engine::Button* button = number->GetComponent<engine::Button>();
  if (!button) button = number->AddComponent<engine::Button>();
  button->onClick.RemoveListener(this, &WinClubEmblem::ClickEmbkem);
  button->onClick.AddListener(this, &WinClubEmblem::ClickEmbkem);
}

// A show value of 0 writes the number 0; any other value writes the coins the user has. The link
// is drawn again each time, because a new number can have another width and needs an underline of
// matching length.
void WinClubEmblem::RefreshEmblemNumber(int show) {
  SetLabel(_ownEmblemNumberText.get(), Localization::StrFormat(kStockText, show ? ClubCoin() : 0));
  CreateLink();
}

// Opens the window that tells how to get the coin item. It is reached from the underlined number
// and from the OK button of the box shown when coins are short.
void WinClubEmblem::ClickEmbkem() {
  WindowManager* windows = pvpparts::Windows();
  if (!windows) return;
  if (auto info = windows->CreateWindow(BundlePath::getway_ui, MainWinFile::GetWay, "WinGetWay")) {
    info->SetParam(std::any(std::vector<int32_t>{kCoinItem}));
    info->SetShowCoverBack(true);
    info->Open();
  }
}

void WinClubEmblem::HidePromt() {
  if (!_compositeDescriptionPrompt) _compositeDescriptionPrompt = NodeRef(_bg.get(), "CompositeDescription");
  engine::SceneObject* prompt = _compositeDescriptionPrompt.get();
  if (prompt && prompt->activeInHierarchy()) {
    // The flag is cleared together with the panel. If it stayed set, the next press of the
    // description button would hide a panel that is already hidden.
    _isClickCompositeDescription = false;
    prompt->SetActive(false);
  }
}

void WinClubEmblem::HideAllPromt() {
  HidePromt();
  for (ClubEmblemSingle* cell : Cells()) cell->ControlPrompt(false);
}

void WinClubEmblem::RecordCurrentChooseEmblem(ClubEmblemSingle* cell) {
  _currentChooseEmblem = engine::Ref<ClubEmblemSingle>(cell);
}

void WinClubEmblem::ClickCompositeDescription() {
  // Cell prompts are closed first, so the description is not shown together with one of them. The
  // button then works as a switch: the panel takes the opposite of the flag, and the flag follows.
  for (ClubEmblemSingle* cell : Cells()) cell->ControlPrompt(false);
  Show(_compositeDescriptionPrompt.get(), !_isClickCompositeDescription);
  _isClickCompositeDescription = !_isClickCompositeDescription;
}

void WinClubEmblem::ClickComposite() {
  HidePromt();
  ClubEmblemSingle* chosen = _currentChooseEmblem.get();
  // Nothing is chosen until the cells stand.
  if (!chosen || !chosen->My_ClubEmblemData()) return;
  WindowManager* windows = pvpparts::Windows();
  // The top level is tested before the cost, because there is no row for a level above it and
  // CostOf would give 0.
  if (chosen->EmblemLevel >= TopLevel()) {
    if (windows)
      windows->ShowTip(Localization::StrFormat(kTopTipText, EmblemName(*chosen->My_ClubEmblemData())), kTipSeconds,
                       false, false);
    return;
  }
  const int32_t cost = CostOf(chosen->EmblemLevel + 1);
  // Having exactly the cost is enough: with a cost of 200, 200 coins send the request and 199 open
  // the box. Nothing is deducted here, and the level stays the same until the answer comes.
  if (ClubCoin() < cost) {
    MessageBox* box = windows ? windows->ShowMessageBox(std::string(), TextOf(kShortText), MessageBox::ButtonType::MB_OKCANCEL)
                              : nullptr;
    if (box) box->SetButtonMessage(MessageBox::IDOK, Dialog::ClickCallback(this, &WinClubEmblem::ClickEmbkem));
    return;
  }
  NDCClubBoss* club = NDCClubBoss::Instance();
  if (!club) return;
  Pb::RoadHall_AddMedalLv msg;
  msg.set_medalid(chosen->EmblemId());
  club->SendEmblemLevelUp(msg);
}

void WinClubEmblem::OnEmblemLevelUp(std::shared_ptr<Pb::RoadHall_AddMedalLv_Response> answer) {
  // An answer without an emblem id is ignored, so neither the texts nor the coin number change.
  if (!answer || answer->medalid() == 0) return;
  const int32_t level = answer->lv();
  const std::vector<ClubEmblemSingle*> cells = Cells();
  // An emblem without a cell writes the first line.
  size_t k = 0;
  for (size_t i = 0; i < cells.size(); ++i)
    if (cells[i]->EmblemId() == answer->medalid()) {
      cells[i]->SetPromptText(level);
      k = i;
      break;
    }
  // A level-up names a level: its line is always the bonus text.
  std::string type, property, bonus;
  SetBonusLine(k, Bonus(answer->medalid(), level, type, property, bonus)
                      ? Localization::StrFormat(kBonusText, type, property, bonus)
                      : std::string());  // guard: a level without a property row
  // The cost text already looks one step ahead: an answer with level 5 shows the cost of level 6.
  // At the top level there is no next cost, so the top text is written instead.
  if (level < TopLevel()) {
    const auto row = Config::ClubEmblemData::GetClubEmblemData(answer->medalid());
    SetLabel(_compositeText.get(),
             Localization::StrFormat(ClubEmblemSingle::kCostText, row ? EmblemName(*row) : std::string(), CostOf(level + 1)));
  } else {
    SetLabel(_compositeText.get(), TextOf(ClubEmblemSingle::kTopText));
  }
  RefreshEmblemNumber(ClubCoin() != 0);
}

void WinClubEmblem::ClickClose() {
  // The flag makes a second tap do nothing, so the closing movement and Close run once per window.
  if (_closing) return;
  _closing = true;
  if (engine::SceneObject* bg = _bg.get()) DoMoveUI({0, 800}, bg, false, 1);
  Close();
}
