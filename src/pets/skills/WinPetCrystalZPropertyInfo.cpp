/*
 * Fills two windows from config tables and the player's model, sending nothing. The property
 * window finds its labels once, then on each opening turns the pet's property grid and worn sets
 * into text. The rule window loads its prompt text and series colours first, because its layout
 * step reads both, then sizes each background from the content just put into it. A short routine
 * sets the scrollbar once the layout has had two frames to settle.
 */
#include "pets/skills/WinPetCrystalZPropertyInfo.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/AnyParam.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "model/ItemBase.h"
#include "model/Pet.h"
#include "model/User.h"
#include "pets/skills/ZCrystalUi.h"
#include "qz/Logger.h"
#include "tables/ConstantTables.h"
#include "tables/ZCrystalTables.h"
#include "ui/localization/Localization.h"
#include "ui/pointer/UIPointerEventTrigger.h"
#include "ui/windows/TemplateParts.h"

namespace {

using engine::SceneObject;

}  // namespace

// --- Property window ---

void WinPetCrystalZPropertyInfo::Register() {
  engine::ComponentRegistry::Register<WinPetCrystalZPropertyInfo>("WinPetCrystalZPropertyInfo");
}

// A parameter of another type leaves petId as it was, so reopening without an id redraws the same
// pet. Labels are looked up on the first call only, while the values are refilled on each call.
void WinPetCrystalZPropertyInfo::OnInit(std::any param) {
  if (const auto* id = engine::ParamCast<int64_t>(&param)) petId = *id;
  if (!setUp_) Setup();
  InitData();
}

void WinPetCrystalZPropertyInfo::Setup() {
  setUp_ = true;
  SceneObject* root = gameObject();
  // The counts add up to kProperties (3 + 3 + 4 + 3 = 13), and the order of the groups fixes which
  // label gets which row: rows 0 to 5 land under bg0, rows 6 to 9 in bg1/list0, rows 10 to 12 in
  // bg1/list1. The split at row 6 matches the one in ValueText, so reordering the groups would put
  // values in the wrong format under the wrong captions.
  const std::pair<const char*, int> groups[] = {
      {"bg/bg0/list0", 3}, {"bg/bg0/list1", 3}, {"bg/bg1/list0", 4}, {"bg/bg1/list1", 3}};
  size_t i = 0;
  for (const auto& [group, count] : groups)
    for (int k = 0; k < count && i < property_texts.size(); ++k)
      property_texts[i++] = engine::Ref<SceneObject>(root->Find(fmt::format("{}/item{}/num", group, k)));
  for (int k = 0; k < kBonusTexts; ++k)
    dir0_texts[static_cast<size_t>(k)] = engine::Ref<SceneObject>(root->Find(fmt::format("bg/bg2/dir_bg{}/dir", k)));
  templateparts::OnTap(
      this, root->Find("bg/close"), [this] { Close(); }, UIPointerEventTrigger::UIType::Other);
}

// Rows below 6 show the two parts separately, each truncated on its own: 120.7 and 15.9 give "120"
// and a coloured "+15"; an appended part below 1 leaves the colour tags empty. Later rows add
// first and truncate afterwards, so 1.6 and 0.7 give "2", where truncating each part would give 1.
std::string WinPetCrystalZPropertyInfo::ValueText(int row, float main, float appended) {
  if (row < 6) {
    const auto extra = static_cast<int64_t>(std::trunc(appended));
    return fmt::format("{}   <color=#ff0096>{}</color>", static_cast<int64_t>(std::trunc(main)),
                       extra > 0 ? fmt::format("+{}", extra) : std::string());
  }
  return std::to_string(static_cast<int64_t>(std::trunc(main + appended)));
}

void WinPetCrystalZPropertyInfo::InitData() {
  const Model::Pet* pet = Model::User::Me && petId ? Model::User::Me->GetPet(petId) : nullptr;
  const auto grid = Config::ZCrystalMain::GetAllZCrystalProperty(pet);
  // Columns 1 and 2 of a grid row are passed as the main and the appended sum.
  for (int row = 0; row < kProperties; ++row)
    templateparts::SetLabel(property_texts[static_cast<size_t>(row)].get(),
             ValueText(row, grid[static_cast<size_t>(row)][1], grid[static_cast<size_t>(row)][2]));
  Config::OrderedDict<int32_t, int32_t> worn;
  if (pet)
    for (const auto& [suit, count] : pet->crystalAuit) worn.Set(suit, count);
  const auto lines = Config::ZCrystalAuit::GetAuitAllDirs(worn);
  // Loops over the labels, not the lines, so lines beyond the fourth are not shown, and labels
  // without a line are hidden to clear what an earlier pet left there.
  for (size_t k = 0; k < dir0_texts.size(); ++k) {
    SceneObject* text = dir0_texts[k].get();
    templateparts::Show(text, k < lines.size());
    if (k < lines.size()) templateparts::SetLabel(text, lines[k]);
  }
}

// --- Rule window ---

void WinPetCrystalZRule::Register() { engine::ComponentRegistry::Register<WinPetCrystalZRule>("WinPetCrystalZRule"); }

// An id without a prompt row is logged and skipped, so one missing row doesn't lose the rest of
// the rules. A prompt without a translation contributes an empty string.
std::string WinPetCrystalZRule::RuleText(const std::vector<int64_t>& ids) {
  std::string text;
  bool first = true;
  for (int64_t id : ids) {
    const auto prompt = Config::GamePrompt::GetItem(id);
    if (!prompt) {
      Qz::Logger::LogError(fmt::format("GamePrompt id is no find id={}", id));
    } else {
      if (!first) text += "\n";
      text += Localization::GetString(prompt->prompt_china).value_or("");
    }
    first = false;
  }
  return text;
}

// Returns 0 when no user is loaded or the user has no list for that kind.
int32_t WinPetCrystalZRule::SeriesCount(int i) {
  // The player's nine series lists are kept by kind 1 to 9; row i reads list i + 1.
  const auto* list = Model::User::Me ? Model::User::Me->ZCrystalKindList(i + 1) : nullptr;
  return list ? static_cast<int32_t>(list->size()) : 0;
}

// The text and the colours must be in place before InitData, which writes both into the window.
// The colours are assigned, not appended, so a second call doesn't lengthen the list; if the
// constants row is missing, the old list stays.
void WinPetCrystalZRule::OnInit(std::any) {
  zsx_game_prompt_str = RuleText(zsx_game_prompt_id);
  if (const auto constants = Config::GameConstant::GetItemDefault())
    CrystalZLXItemNameColor.assign(constants->zcrystal_color.begin(), constants->zcrystal_color.end());
  SceneObject* root = gameObject();
  scroll = engine::Ref<SceneObject>(root->Find("bg/scroll"));
  text_bg = engine::Ref<SceneObject>(root->Find("bg/scroll/list/bg0"));
  dir = engine::Ref<SceneObject>(root->Find("bg/scroll/list/bg0/dir"));
  list_bg = engine::Ref<SceneObject>(root->Find("bg/scroll/list/bg1"));
  list = engine::Ref<SceneObject>(root->Find("bg/scroll/list/bg1/list"));
  item = engine::Ref<SceneObject>(root->Find("bg/scroll/list/bg1/list/item"));
  templateparts::Show(item.get(), false);
  templateparts::OnTap(
      this, root->Find("bg/bg0/close"), [this] { Close(); }, UIPointerEventTrigger::UIType::Other);
  InitData();
}

// The scrollbar routine may still be waiting for its frames when the window goes, so it is stopped
// before the base class tears down.
void WinPetCrystalZRule::OnDestroy() {
  StopAllRoutines();
  MainWin::OnDestroy();
}

void WinPetCrystalZRule::InitData() {
  templateparts::SetLabel(dir.get(), zsx_game_prompt_str);
  auto* label = dir ? dir->GetComponent<engine::Text>() : nullptr;
  auto* bgRect = text_bg ? text_bg->GetComponent<engine::RectTransform>() : nullptr;
  // Must follow the SetLabel above, because preferredHeight depends on the text the label holds.
  if (label && bgRect) bgRect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, label->preferredHeight());
  const auto& groups = Config::ZCrystalAuit::ZCrystalAuitList;
  if (SceneObject* rows = list.get()) {
    // The template is child 0 of the list, so group i is drawn in child i + 1: group 0 in child 1,
    // group 8 in child 9. The childCount test below keeps that offset in range, and empty groups
    // are not filled.
    InitListData(rows, item.get(), static_cast<int>(groups.size()), 1);
    for (size_t i = 0; i < groups.size(); ++i)
      if (!groups[i].empty() && groups[i].front() && static_cast<int>(i) + 1 < rows->childCount())
        InitCrystalZLXItemData(rows->GetChild(static_cast<int>(i) + 1), *groups[i].front(), static_cast<int>(i));
    auto* rect = rows->GetComponent<engine::RectTransform>();
    // The layout is forced now because the next step reads the list's height; without it sizeDelta
    // could still be the height from before the rows were added.
    if (rect) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    auto* bg1 = list_bg ? list_bg->GetComponent<engine::RectTransform>() : nullptr;
    if (rect && bg1) bg1->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, rect->sizeDelta().y);
  }
  engine::Ref<SceneObject> bar;
  if (auto* view = scroll ? scroll->GetComponent<engine::ScrollRect>() : nullptr)
    if (engine::Scrollbar* vertical = view->verticalScrollbar()) bar = engine::Ref<SceneObject>(vertical->gameObject());
  StartRoutine(RefreshChatScrollBarIE(bar));
}

void WinPetCrystalZRule::InitCrystalZLXItemData(SceneObject* row, const Config::ZCrystalAuit& s, int i) {
  if (!row) return;
  templateparts::SetLabel(row->Find("list/info0"), ZCrystalUi::Format("-1001168", Localization::GetString(s.auit_2_str).value_or("")));
  templateparts::SetLabel(row->Find("list/info1"), ZCrystalUi::Format("-1001169", Localization::GetString(s.auit_3_str).value_or("")));
  templateparts::SetLabel(row->Find("list/info2"), ZCrystalUi::Format("-1001170", Localization::GetString(s.auit_4_str).value_or("")));
  const std::string name = Localization::GetString(s.depa_name).value_or("");
  // Colours go by row position, so with 8 colours rows 0 to 7 are tinted and row 8 falls to the
  // plain branch. The log flag belongs to the window object, so later rows and redraws stay quiet.
  if (static_cast<size_t>(i) < CrystalZLXItemNameColor.size()) {
    templateparts::SetLabel(row->Find("icon/text"),
             fmt::format("<color={}>{}</color>", CrystalZLXItemNameColor[static_cast<size_t>(i)], name));
  } else {
    if (!colourLogged_)
      Qz::Logger::LogError(fmt::format("zcrystal_color has no colour for series row {}", i));
    colourLogged_ = true;
    templateparts::SetLabel(row->Find("icon/text"), name);
  }
  if (SceneObject* icon = row->FindChild("icon"))
    if (auto* image = icon->GetComponent<engine::Image>())
      ChangeSpriteAsync("prop_quality", fmt::format("B_{}", s.depa), image, false, false);
  templateparts::SetLabel(row->Find("num_bg/text"), std::to_string(SeriesCount(i)));
}

// The reference is passed by value so that the routine owns its copy across the waits. It is
// resolved only after both frames, and a null object or a missing Scrollbar component ends the
// routine without effect.
engine::Routine WinPetCrystalZRule::RefreshChatScrollBarIE(engine::Ref<SceneObject> scrollbar) {
  co_await engine::NextFrame{};
  co_await engine::NextFrame{};
  if (SceneObject* object = scrollbar.get())
    if (auto* bar = object->GetComponent<engine::Scrollbar>()) bar->SetValue(1);
}
