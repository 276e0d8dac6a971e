/*
 * Runs two windows around the honour ranks: a promotion show that animates the rank names, the
 * attribute totals and the power gain, and an overview of the ranks by stage. The promotion show
 * takes its numbers on init, prepares names and totals in its start, then plays routines whose
 * handles are kept so that a tap can cut to the final picture; a tap after that closes it. The
 * overview finds its panel first, wires the stage buttons and opens on the player's own stage.
 * Closing it plays a move and refreshes the task tracker before the window really goes.
 */
#include "look/WinHonorShows.h"

#include <algorithm>
#include <string>
#include <utility>

#include "actors/HomeWindow.h"
#include "engine/core/AnyParam.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/PointerEventData.h"
#include "look/LookParts.h"
#include "look/WinHonorRows.h"
#include "model/User.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "tables/AppearanceTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowHooks.h"

namespace {

using templateparts::Child;
using templateparts::NodeRef;
using templateparts::Show;
using templateparts::SetLabel;
using lookparts::TextOfId;

// Text key for a player without a rank. The overview writes the same key out, adding the rank's
// name as argument when there is one.
constexpr const char* kNoRank = "-300111";

// Ties an attribute kind to its cell below "bg/center/bg" and to the format of its total; kinds 10
// and 11 are percentages.
struct CellOf {
  int32_t kind;
  const char* path;
  const char* format;
};
constexpr CellOf kCells[] = {
    {1, "bg0/bg/item0", "+{0}"}, {12, "bg0/bg/item1", "+{0}"}, {10, "bg0/bg/item2", "+{0}%"},
    {2, "bg1/bg/item0", "+{0}"}, {4, "bg1/bg/item1", "+{0}"},  {11, "bg1/bg/item2", "+{0}%"},
    {3, "bg2/bg/item0", "+{0}"}, {5, "bg2/bg/item1", "+{0}"},
};

// Null for a kind without a cell.
const CellOf* CellRow(int32_t kind) {
  for (const CellOf& cell : kCells)
    if (cell.kind == kind) return &cell;
  return nullptr;
}

// Moves the node sideways only, keeping its other local coordinates.
void PlaceX(engine::SceneObject* node, float x) {
  if (!node) return;
  engine::Vector3 at = node->localPosition();
  at.x = x;
  node->SetLocalPosition(at);
}

}  // namespace

// --- The promotion show ---

void WinHonorPromotion::Register() { engine::ComponentRegistry::Register<WinHonorPromotion>(kClassName); }

// Picks the counting step by size, so a large number does not take forever: 1200000 moves by 50000
// and is done in 24 steps, 60 moves by 5 in 12. Up to 999999999 no amount needs more than 200
// steps. The tests run from the largest bound down, so their order matters.
int64_t WinHonorPromotion::GetAddNum(int64_t amount) {
  int64_t step = 3;
  if (amount > 999999999) step = 50000000;
  else if (amount > 499999999) step = 15000000;
  else if (amount > 99999999) step = 5000000;
  else if (amount > 9999999) step = 500000;
  else if (amount > 4999999) step = 150000;
  else if (amount > 999999) step = 50000;
  else if (amount > 99999) step = 5000;
  else if (amount > 49999) step = 1500;
  else if (amount > 9999) step = 500;
  else if (amount > 4999) step = 150;
  else if (amount > 999) step = 50;
  else if (amount > 499) step = 30;
  else if (amount > 99) step = 10;
  else if (amount >= 50) step = 5;
  return step;
}

// Expects a list of honour level (int32_t), power before and power after (both int64_t), in that
// order. A missing element, or one ParamCast does not deliver, leaves its member as it was.
void WinHonorPromotion::OnInit(std::any param) {
  MainWin::OnInit(param);
  if (const auto* list = engine::ParamCast<std::vector<std::any>>(&param)) {
    if (list->size() > 0)
      if (const auto* v = engine::ParamCast<int32_t>(&(*list)[0])) HonorId = *v;
    if (list->size() > 1)
      if (const auto* v = engine::ParamCast<int64_t>(&(*list)[1])) power_before = *v;
    if (list->size() > 2)
      if (const auto* v = engine::ParamCast<int64_t>(&(*list)[2])) power = *v;
  }
}

engine::SceneObject* WinHonorPromotion::Cell(int32_t kind) const {
  const CellOf* row = CellRow(kind);
  return row ? Child(gameObject(), (std::string("bg/center/bg/") + row->path).c_str()) : nullptr;
}

void WinHonorPromotion::Start() {
  MainWin::Start();
  if (_started) return;
  _started = true;
  engine::SceneObject* win = gameObject();
  _bg = NodeRef(win, "bg");
  _title = NodeRef(win, "bg/titie");
  _old = NodeRef(win, "bg/left/bg/item0");
  _oldText = NodeRef(win, "bg/left/bg/item0/bg");
  _arrow = NodeRef(win, "bg/left/bg/img");
  _new = NodeRef(win, "bg/left/bg/item1");
  _newText = NodeRef(win, "bg/left/bg/item1/bg");
  _tip = NodeRef(win, "bg/right/tip");
  _tipText0 = NodeRef(_tip.get(), "Text0");
  _tipText1 = NodeRef(_tip.get(), "Text1");
  _tipButton = NodeRef(win, "bg/right/btn");
  // Hidden until the animation has put them in place.
  for (auto* node : {_old.get(), _arrow.get(), _new.get(), _tip.get(), _tipButton.get()}) Show(node, false);
  RemoveAllEventCallBack();
  const engine::Ref<WinHonorPromotion> self(this);
  // A tap anywhere on the window counts, but only while the background is up; before that the
  // animation has not begun and there is nothing to skip.
  AddEventCallBack(win, engine::EventTriggerType::PointerClick, UIPointerCallback(self, [this](engine::PointerEventData&) {
                     if (_bg && _bg->activeInHierarchy()) EndPlayAnmi();
                   }),
                   UIType::CommonButton);
  // The row count doubles as the highest level, which relies on level ids running from 1 without
  // gaps.
  const int32_t levels = static_cast<int32_t>(Config::TrainerLevel::TrainerLevelConfigDic.Count());
  if (HonorId < 1) {
    SetLabel(_oldText.get(), Localization::StrFormat(kNoRank));
    const auto next = Config::TrainerLevel::GetTrainerLevel(HonorId + 1);
    SetLabel(_newText.get(), next ? TextOfId(next->full_name) : std::string());
  } else if (HonorId < levels) {
    // HonorId is the level just reached: with 5, the old name is that of level 4 and the new one
    // that of level 5.
    const auto left = Config::TrainerLevel::GetTrainerLevel(HonorId - 1);
    const auto now = Config::TrainerLevel::GetTrainerLevel(HonorId);
    if (left)
      for (const auto& entry : left->add_prop) currHonor_property_add.emplace_back(entry.begin(), entry.end());
    SetLabel(_oldText.get(), left ? TextOfId(left->full_name) : std::string());
    SetLabel(_newText.get(), now ? TextOfId(now->full_name) : std::string());
  } else {
    Qz::Logger::LogError("头衔已经升到最高阶");
  }
  // Starting from zero gives each kind in kKinds a total to show even when the level adds none,
  // and the ContainsKey test drops kinds outside that list.
  addProperty.Clear();
  for (int32_t kind : kKinds) addProperty.Set(kind, 0);
  for (const auto& [kind, total] : Config::TrainerLevel::GetAttributeAdd(HonorId))
    if (addProperty.ContainsKey(kind)) addProperty.Set(kind, total);
  // The handle is kept so that EndPlayAnmi can stop the routine midway.
  _routines.push_back(StartRoutine(PlayAnmi()));
}

engine::Routine WinHonorPromotion::PlayAnmi() {
  std::function<bool()> shown = [this] { return _bg && _bg->activeInHierarchy(); };
  // IsPlayAnmi turns true only after this wait, so it marks the time in which a tap skips instead
  // of closes.
  co_await engine::WaitUntil(shown);
  IsPlayAnmi = true;
  if (engine::SceneObject* title = _title.get()) {
    engine::DOScale(title, 1.2f, 0.2f);
    engine::DOScale(title, 1.0f, 0.2f);
  }
  co_await engine::WaitForSeconds(0.5f);
  // Both names are placed before they are shown, or they would flash up at their old position.
  PlaceX(_old.get(), 207.5f);
  PlaceX(_new.get(), -207.5f);
  // The names meet in the middle over 0.5 s, the wait running beside them.
  for (auto* node : {_old.get(), _new.get()})
    if (node) engine::DOLocalMoveX(node, 0, 0.5f);
  for (auto* node : {_old.get(), _arrow.get(), _new.get()}) Show(node, true);
  co_await engine::WaitForSeconds(0.5f);
  for (const auto& [kind, total] : addProperty) {
    engine::SceneObject* cell = Cell(kind);
    // The format is read without a null test, so a kind added to kKinds needs a row in kCells too.
    SetLabel(Child(cell, "Text1"), Qz::Format(CellRow(kind)->format, total));
    // Each attribute counts in a routine of its own, started 0.1 s after the one before; nothing
    // here waits for them to finish.
    _routines.push_back(StartRoutine(ShowAddPro(kind, NodeRef(cell, "Text2"))));
    co_await engine::WaitForSeconds(0.1f);
  }
  co_await engine::WaitForSeconds(0.1f);
  // Awaited, unlike the attribute counters, so IsPlayAnmi stays true until the power has been
  // counted.
  co_await CountPower();
  co_await engine::WaitForSeconds(0.1f);
  IsPlayAnmi = false;
}

// Counts the gain up one step a frame. A gain of 1234 moves by 50 and takes 25 frames, the last
// one capped from 1250 to 1234. With no gain, or a loss, the loop does not run and the gain label
// is not written.
engine::Routine WinHonorPromotion::CountPower() {
  Show(_tip.get(), true);
  SetLabel(_tipText0.get(), std::to_string(power_before));
  const int64_t gain = power - power_before;
  const int64_t step = GetAddNum(gain);
  for (int64_t count = 0; count < gain;) {
    count = std::min(count + step, gain);
    SetLabel(_tipText1.get(), Qz::Format("[+{0}]", count));
    co_await engine::NextFrame{};
  }
}

// An entry holds the kind at index 1 and the amount at index 2; shorter entries are skipped. An
// amount of 120 moves by 10 every 0.1 s and takes 1.2 s. Entries of the same kind count one after
// another on the same label. The node comes as a Ref by value because the routine runs on after
// the caller has moved along.
engine::Routine WinHonorPromotion::ShowAddPro(int32_t kind, engine::Ref<engine::SceneObject> text) {
  for (const auto& entry : currHonor_property_add) {
    if (entry.size() < 3 || entry[1] != kind) continue;
    const int64_t amount = entry[2];
    const int64_t step = GetAddNum(amount);
    for (int64_t count = 0; count < amount;) {
      count = std::min(count + step, amount);
      SetLabel(text.get(), Qz::Format("[{0}]", count));
      co_await engine::WaitForSeconds(0.1f);
    }
  }
}

// The first tap during the animation jumps to its end, the next one closes.
void WinHonorPromotion::EndPlayAnmi() {
  if (!IsPlayAnmi) {
    Close();
    return;
  }
  for (auto& handle : _routines) handle.Stop();
  _routines.clear();
  StopAllRoutines();
  // The stopped routine never reaches its own reset of this flag; without this line no later tap
  // would close the window.
  IsPlayAnmi = false;
  // Zero is where the two moves would have ended.
  PlaceX(_old.get(), 0);
  PlaceX(_new.get(), 0);
  for (auto* node : {_old.get(), _arrow.get(), _new.get()}) Show(node, true);
  for (const auto& [kind, total] : addProperty) SetLabel(Child(Cell(kind), "Text1"), Qz::Format("{0}", total));
  Show(_tip.get(), true);
  SetLabel(_tipText0.get(), std::to_string(power_before));
  SetLabel(_tipText1.get(), Qz::Format("[+{0}]", power - power_before));
}

// --- The overview ---

void WinHonorOverView::Register() { engine::ComponentRegistry::Register<WinHonorOverView>(kClassName); }

// Buttons are numbered against the stages: "honor_1" is stage kStages and "honor_2" the one below
// it. 0 means the name is no stage button.
int32_t WinHonorOverView::StageOfName(const std::string& name) {
  if (name.rfind("honor_", 0) != 0) return 0;
  const std::string digits = name.substr(6);
  // At most two characters, all digits, so stoi can neither throw nor overflow.
  if (digits.empty() || digits.size() > 2 || digits.find_first_not_of("0123456789") != std::string::npos) return 0;
  const int n = std::stoi(digits);
  return n >= 1 && n <= kStages ? kStages + 1 - n : 0;
}

// Gives the part before the first bracket, so "Gold[3]" becomes "Gold"; a name without a bracket
// gives an empty text.
std::string WinHonorOverView::SplitText(const std::string& name) {
  const size_t at = name.find('[');
  return at == std::string::npos ? std::string() : name.substr(0, at);
}

// Covers the same kinds as kCells, under this window's own node names; null for others.
engine::SceneObject* WinHonorOverView::KindText(int32_t kind) const {
  const char* name = nullptr;
  switch (kind) {
    case 1: name = "life"; break;
    case 2: name = "Attack"; break;
    case 3: name = "Physicaldefense"; break;
    case 4: name = "Specialattack"; break;
    case 5: name = "Specialdefense"; break;
    case 10: name = "Injury"; break;
    case 11: name = "Injuryfree"; break;
    case 12: name = "Speedofattack"; break;
    default: return nullptr;
  }
  return Child(_attributes.get(), name);
}

// The panel is found here rather than in Start because its opening move begins at once; Start
// hangs its lookups on the same node.
void WinHonorOverView::Awake() {
  MainWin::Awake();
  _bgRect = NodeRef(gameObject(), "Root/bg");
  if (engine::SceneObject* panel = _bgRect.get()) DoMoveUI({0, -800}, panel, true, 1);
}

void WinHonorOverView::Start() {
  MainWin::Start();
  if (_activated) return;
  _activated = true;
  engine::SceneObject* bg = _bgRect.get();
  _close = NodeRef(bg, "BT_Close");
  currHonor = NodeRef(bg, "Right/CurrHonor");
  _attributes = NodeRef(bg, "Right/Attributes");
  stageHonorReward = NodeRef(bg, "Right/StageText");
  rewards = NodeRef(bg, "Right/reward");
  grid_clone = NodeRef(rewards.get(), "grid");
  // OnClick writes this label only for a name with a bracket, so it starts out empty.
  SetLabel(stageHonorReward.get(), std::string());
  Show(grid_clone.get(), false);
  const engine::Ref<WinHonorOverView> self(this);
  for (int n = 1; n <= kStages; ++n) {
    engine::SceneObject* button = Child(bg, ("Stages/honor_" + std::to_string(n)).c_str());
    // The same reversal as in StageOfName; the two must agree, or a press would select another
    // stage than the one whose highlight is stored here.
    const int32_t stage = kStages + 1 - n;
    _buttons[stage - 1] = engine::Ref<engine::SceneObject>(button);
    SelectObjs[stage - 1] = NodeRef(button, "Image");
    AddEventCallBack(button, engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [this, pressed = engine::Ref<engine::SceneObject>(button)](
                                                 engine::PointerEventData&) {
                       // The stage is read from the node's name at the press, so renaming a button
                       // in the scene cuts it off.
                       if (const int32_t s = pressed ? StageOfName(pressed->name()) : 0) OnClick(s);
                     }),
                     UIType::CommonButton);
  }
  AddEventCallBack(_close.get(), engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self, [this](engine::PointerEventData&) { Close(); }), UIType::UICloseButton);
  Model::User* me = Model::User::Me.get();
  // Without a user the level is 0, which shows as no rank: dashes for the attributes and stage 1
  // selected.
  currHonorId = me ? me->CurrentHonourLevel : 0;
  if (currHonorId != 0) {
    ShowCurrHonor(currHonorId);
    const auto level = Config::TrainerLevel::GetTrainerLevel(currHonorId);
    // The level's type is its stage; a level without a row falls back to stage 1.
    OnClick(level ? level->type : 1);
  } else {
    SetLabel(currHonor.get(), Localization::StrFormat("-300111"));
    for (int32_t kind : {1, 2, 3, 4, 5, 10, 11, 12}) SetLabel(KindText(kind), "--");
    OnClick(1);
  }
  WindowHooks::PlayUISound(kSound);
}

void WinHonorOverView::ShowCurrHonor(int32_t level) {
  const auto row = Config::TrainerLevel::GetTrainerLevel(level);
  if (!row) {
    Qz::Logger::LogError("头衔配表没有这个id：" + std::to_string(level));
    return;
  }
  SetLabel(currHonor.get(), Localization::StrFormat("-300111", TextOfId(row->full_name)));
  // Kinds missing from the level's totals keep the text they had.
  for (const auto& [kind, total] : Config::TrainerLevel::GetAttributeAdd(level))
    SetLabel(KindText(kind), Qz::Format(kind == 10 || kind == 11 ? "{0}%" : "{0}", total));
}

void WinHonorOverView::OnClick(int32_t stage) {
  // The stage's reward sits on its last level, so the number of levels in the stage also serves as
  // the index of the row to read.
  const int32_t n = Config::TrainerLevel::GetTypeNum(stage);
  const auto last = n > 0 ? Config::TrainerLevel::GetTypeReward(stage, n) : nullptr;
  // A stage without levels has nothing to show: the right side stays.
  if (!last) {
    Qz::Logger::LogWarning(Qz::Format("WinHonorOverView: 阶段{0}没有等级", stage));
    return;
  }
  _shownStage = stage;
  const std::string name = TextOfId(last->full_name);
  if (name.find('[') != std::string::npos)
    SetLabel(stageHonorReward.get(), Localization::StrFormat("-400566", SplitText(name), n));
  // SIZE_MAX lifts the limit on items, where a task row shows just one.
  honorparts::FillRewards(rewards.get(), grid_clone.get(), last->Stage_reward, SIZE_MAX);
  for (int i = 0; i < kStages; ++i) Show(SelectObjs[i].get(), i == stage - 1);
}

// Only starts the closing move; the window itself goes at the end of closeMove.
void WinHonorOverView::Close() { StartRoutine(closeMove()); }

engine::Routine WinHonorOverView::closeMove() {
  if (engine::SceneObject* panel = _bgRect.get()) DoMoveUI({0, 800}, panel, false, 1);
  // The HUD is brought back before the wait, which gives it the same half second to appear before
  // the tracker is refreshed.
  HomeWindow::ControlHomeActive(true, false);
  co_await engine::WaitForSeconds(0.5f);
  honorparts::RefreshTrackerWhenShown(*this, _trackerWait);
  // Has to be the base's Close: this class's own would start the closing move again.
  MainWin::Close();
}
