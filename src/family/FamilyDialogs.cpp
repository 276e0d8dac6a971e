/*
 * Runs four family dialogs: level upgrade, rename, notice editing and the minimum level for
 * joining. OnInit stores what the opener passed, and Start relies on it to join the close chain,
 * fill the nodes and wire the taps. A tap on the confirming button checks the input or the cost
 * locally and sends a request through NDCFamily. The upgrade and notice dialogs stay open until
 * their response arrives, while rename and join level close straight after the send step.
 */
#include "family/FamilyDialogs.h"

#include <charconv>
#include <string>
#include <vector>

#include "engine/core/AnyParam.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "family/FamilyCosts.h"
#include "family/WinGuildMain.h"
#include "model/Family.h"
#include "pets/roster/WinPetParent.h"
#include "protocol/family/NDCFamily.h"
#include "qz/Logger.h"
#include "social/text/TypedText.h"
#include "tables/ConstantTables.h"
#include "tables/FamilyTables.h"
#include "tables/ItemTables.h"
#include "ui/localization/Localization.h"

using namespace familyparts;
using namespace templateparts;

namespace {

// The numeric strings are handed to Tip as they stand; kNoLevelRow goes to the error log instead.
constexpr const char* kNoNextLevel = "-300381";
constexpr const char* kFundTooLow = "-300382";
constexpr const char* kNoLevelRow = "当前家族等级配表无法查询";
constexpr const char* kBlankName = "-1005019";
constexpr const char* kRenameCost = "-300117";
constexpr const char* kBlankNotice = "-300455";

// The blanks a whole number may stand between: the ASCII ones.
std::string NumberTrimmed(const std::string& text) {
  const char* blanks = " \t\r\n\v\f";
  const size_t start = text.find_first_not_of(blanks);
  // substr throws when its start lies past the end, so all-blank text has to leave here.
  if (start == std::string::npos) return "";
  // For " 42 " the start is 1 and the last digit sits at 2, so 2 - 1 + 1 = 2 characters are kept.
  return text.substr(start, text.find_last_not_of(blanks) - start + 1);
}

// Gives null for a missing node; callers then read empty text or skip the field.
engine::InputField* DialogField(engine::SceneObject* node) {
  return node ? node->GetComponent<engine::InputField>() : nullptr;
}

// Entries are recognised by type, not position, so their order in the list is free and the later
// of two of one type wins. A param that is not such a list leaves info and chain as they were.
template <class T>
void TakeInfoAndChain(const std::any& param, Pb::Family_Info& info, CloseChain& chain) {
  const auto* items = engine::ParamCast<std::vector<std::any>>(&param);
  if (!items) return;
  for (const auto& item : *items) {
    if (const auto* i = engine::ParamCast<Pb::Family_Info>(&item)) info = *i;
    if (const auto* c = engine::ParamCast<CloseChain>(&item)) chain = *c;
  }
}

// Read afresh on each call, so InitData and Upgrade see the level of that moment; 0 without a
// family.
int32_t CurrentLevel() {
  const Model::FamilyTab* family = NDCFamily::Family();
  return family ? family->FamliyLv : 0;
}

}  // namespace

namespace FamilyDialogs {

void Register() {
  engine::ComponentRegistry::Register<WinGuildUpgrade>(WinGuildUpgrade::kClassName);
  engine::ComponentRegistry::Register<WinGuildNameModify>(WinGuildNameModify::kClassName);
  engine::ComponentRegistry::Register<WinGuildNoticeModify>(WinGuildNoticeModify::kClassName);
  engine::ComponentRegistry::Register<WinGuildJoinLvLimit>(WinGuildJoinLvLimit::kClassName);
}

}  // namespace FamilyDialogs

// --- Upgrade ---

void WinGuildUpgrade::Awake() {
  FamilyWin::Awake();
  Receive(NDCFamily::kRevFamilyLevelUpResponse, &WinGuildUpgrade::RevFamilyLevelUpResponse);
}

// The fund that InitData shows and Upgrade checks comes from this copy, unlike the level, which
// CurrentLevel reads live.
void WinGuildUpgrade::OnInit(std::any param) { TakeInfoAndChain<void>(param, family_Info, chain_); }

void WinGuildUpgrade::Start() {
  FamilyWin::Start();
  JoinChain(chain_);
  // Names the same message as Receive in Awake; the two must stay in step.
  if (NDCFamily* family = Family()) family->AddView(NDCFamily::kRevFamilyLevelUpResponse, gameObject());
  SetLabel(Child(gameObject(), "bg/rows/deputy/label"), Model::FamilyTab::GetGuildMemberName(2) + ",上限");
  SetLabel(Child(gameObject(), "bg/rows/captain/label"), Model::FamilyTab::GetGuildMemberName(3) + ",上限");
  SetLabel(Child(gameObject(), "bg/rows/elite/label"), Model::FamilyTab::GetGuildMemberName(4) + ",人数上限");
  InitData();
  OnPlainTap(this, Child(gameObject(), "bg/upgrade"), [this] { Upgrade(); });
  OnPlainTap(this, Child(gameObject(), "bg/close"), [this] { Close(); });
}

// Compares the table rows of this level and the one above: at level 3, "now" comes from row 3 and
// "next" from row 4. At the top level there is no next row, so the next column, the arrows, the
// cost, the description and the button are hidden.
void WinGuildUpgrade::InitData() {
  const int32_t level = CurrentLevel();
  auto current = Config::FamilyLvl::GetItem(level);
  auto next = Config::FamilyLvl::GetItem(level + 1);
  struct Line {
    const char* row;
    // A pointer to member lets one loop read a different column of both table rows for each line.
    int32_t Config::FamilyLvl::*value;
  };
  // Each name is also a node under bg/rows, so renaming one here means renaming it in the layout.
  const Line lines[] = {{"level", &Config::FamilyLvl::family_lv},
                        {"population", &Config::FamilyLvl::family_population},
                        {"deputy", &Config::FamilyLvl::Deputy_Number},
                        {"captain", &Config::FamilyLvl::Captain_Number},
                        {"elite", &Config::FamilyLvl::Elites_Number},
                        {"capital", &Config::FamilyLvl::Family_capital}};
  for (const Line& line : lines) {
    const std::string row = std::string("bg/rows/") + line.row + "/";
    SetLabel(Child(gameObject(), row + "now"), current ? std::to_string((*current).*line.value) : "");
    SetLabel(Child(gameObject(), row + "next"), next ? std::to_string((*next).*line.value) : "");
    Show(Child(gameObject(), row + "next"), next != nullptr);
    Show(Child(gameObject(), row + "arrow"), next != nullptr);
  }
  // Reads as held/needed, for example 120/500. The price stands in the current level's row, the
  // same one Upgrade checks.
  SetLabel(Child(gameObject(), "bg/cost"), Localization::StrFormat("需要家族贡献：{0}/{1}", family_Info.fund(),
                                                   current ? current->Upgrade : 0));
  SetLabel(Child(gameObject(), "bg/desc"), next ? TextOfId(next->Up_DES) : "");
  for (const char* part : {"bg/cost", "bg/desc", "bg/upgrade"}) Show(Child(gameObject(), part), next != nullptr);
}

// The order of the checks matters: the current row must exist before its price is read, and a
// missing next level is reported ahead of a low fund.
void WinGuildUpgrade::Upgrade() {
  const int32_t level = CurrentLevel();
  auto current = Config::FamilyLvl::GetItem(level);
  if (!current) {
    Qz::Logger::LogError(kNoLevelRow);
    return;
  }
  if (!Config::FamilyLvl::GetItem(level + 1)) return Tip(kNoNextLevel, 2);
  // A fund equal to the price is enough: with a price of 500, 499 stops here and 500 goes on.
  if (family_Info.fund() < current->Upgrade) return Tip(kFundTooLow, 2);
  if (NDCFamily* family = Family()) family->SendFamilyLevelUpRequest(Pb::Family_Request());
}

// Closing waits for this response, whose content is not read.
void WinGuildUpgrade::RevFamilyLevelUpResponse(const Pb::Family_Level_Up_Response&) { Close(); }

// --- Rename ---

WinGuildNameModify::WinGuildNameModify() = default;
// Defined here, where WinPetParent is a complete type, because parent_ deletes one.
WinGuildNameModify::~WinGuildNameModify() = default;

void WinGuildNameModify::OnInit(std::any param) { TakeInfoAndChain<void>(param, family_Info, chain_); }

void WinGuildNameModify::Start() {
  FamilyWin::Start();
  JoinChain(chain_);
  Show(Child(gameObject(), "bg/first"), family_Info.isfirstrename());
  Show(Child(gameObject(), "bg/cost"), !family_Info.isfirstrename());
  auto constants = Config::GameConstant::GetItemDefault();
  // The cost is [kind, id, amount], so three entries are needed before index 2 is read. With [2,
  // 70, 5] the label shows 5 and the icon is asked for with id 70.
  if (constants && constants->FamilyReNameCost.size() >= 3) {
    SetLabel(Child(gameObject(), "bg/cost/num"), std::to_string(constants->FamilyReNameCost[2]));
    if (!parent_) parent_ = std::make_unique<WinPetParent>(this);
    parent_->RefreshItemIcon(constants->FamilyReNameCost[1], Child(gameObject(), "bg/cost"),
                             WinPetParent::LoadImgType::横版, false);
  }
  if (auto* field = DialogField(Child(gameObject(), "bg/input"))) field->SetCharacterLimit(kNameLimit);
  OnPlainTap(this, Child(gameObject(), "bg/confirm"), [this] { Confirm(); });
  OnPlainTap(this, Child(gameObject(), "shade"), [this] { Close(); });
}

void WinGuildNameModify::Confirm() {
  auto* field = DialogField(Child(gameObject(), "bg/input"));
  const std::string typed = field ? field->text() : "";
  // Trimming serves only this test; the request carries the name exactly as typed, outer blanks
  // included.
  if (TypedText::Trim(typed).empty()) return Tip(kBlankName, 2);
  auto constants = Config::GameConstant::GetItemDefault();
  // An incomplete cost entry blocks the rename with the same tip as too small a holding.
  if (!constants || constants->FamilyReNameCost.size() < 3) return Tip(kRenameCost, 2);
  const auto& cost = constants->FamilyReNameCost;
  // For [2, 70, 5], a stack of 4 stops here and a stack of 5 passes.
  if (familycosts::Holding(cost[0], cost[1]) < cost[2]) return Tip(kRenameCost, 2);
  Pb::Family_Rename_Req request;
  request.set_name(typed);
  if (NDCFamily* family = Family()) family->SendFamilyRename(request);
  Close();
}

// --- Notice ---

void WinGuildNoticeModify::Awake() {
  FamilyWin::Awake();
  Receive(NDCFamily::kRevFamilyNoticeSetResponse, &WinGuildNoticeModify::RevFamilyNoticeSetResponse);
}

// Takes a bare CloseChain, not the list the other dialogs unpack; any other param leaves chain_
// unchanged.
void WinGuildNoticeModify::OnInit(std::any param) {
  if (const auto* chain = engine::ParamCast<CloseChain>(&param)) chain_ = *chain;
}

void WinGuildNoticeModify::Start() {
  FamilyWin::Start();
  JoinChain(chain_);
  if (NDCFamily* family = Family()) family->AddView(NDCFamily::kRevFamilyNoticeSetResponse, gameObject());
  OnPlainTap(this, Child(gameObject(), "bg/confirm"), [this] { Confirm(); });
  OnPlainTap(this, Child(gameObject(), "shade"), [this] { Close(); });
}

// Does not close after sending; RevFamilyNoticeSetResponse does that.
void WinGuildNoticeModify::Confirm() {
  auto* field = DialogField(Child(gameObject(), "bg/input"));
  const std::string typed = field ? field->text() : "";
  if (TypedText::Trim(typed).empty()) return Tip(kBlankNotice, 2);
  Pb::Family_Notice_Set_Request request;
  request.set_data(typed);
  if (NDCFamily* family = Family()) family->SendFamilyNoticeSet(request);
}

void WinGuildNoticeModify::RevFamilyNoticeSetResponse(const Pb::Family_Notice_Set_Response&) { Close(); }

// --- Join level ---

void WinGuildJoinLvLimit::OnInit(std::any param) { TakeInfoAndChain<void>(param, family_Info, chain_); }

void WinGuildJoinLvLimit::Start() {
  FamilyWin::Start();
  JoinChain(chain_);
  // Hidden from the start, so the first TogglePanel opens it.
  Show(Child(gameObject(), "bg/panel"), false);
  InitData();
  OnPlainTap(this, Child(gameObject(), "bg/arrow"), [this] { TogglePanel(); });
  OnPlainTap(this, Child(gameObject(), "bg/panel"), [this] {
    SetArrow(0);
    Show(Child(gameObject(), "bg/panel"), false);
  });
  OnPlainTap(this, Child(gameObject(), "bg/ok"), [this] { Confirm(); });
  OnPlainTap(this, Child(gameObject(), "bg/cancel"), [this] { Cancel(); });
  OnPlainTap(this, Child(gameObject(), "shade"), [this] { Cancel(); });
}

// The field starts with the family's own minimum level when that is above 0, else with the first
// configured choice, else empty. With choices [10, 20] and an option of 0 it shows 10. Without
// constants the list of choices is simply empty.
void WinGuildJoinLvLimit::InitData() {
  engine::SceneObject* list = Child(gameObject(), "bg/panel/list");
  engine::SceneObject* templ = Child(gameObject(), "bg/panel/list/item");
  auto constants = Config::GameConstant::GetItemDefault();
  const Config::Array<int32_t> levels = constants ? constants->FamilyAutomaticRecruitment : Config::Array<int32_t>{};
  auto* field = DialogField(Child(gameObject(), "bg/input"));
  if (field) {
    if (family_Info.option().minagreelv() > 0)
      field->SetTextWithoutNotify(std::to_string(family_Info.option().minagreelv()));
    else
      field->SetTextWithoutNotify(levels.empty() ? "" : std::to_string(levels[0]));
  }
  InitListData(list, templ, static_cast<int>(levels.size()), 1);
  // Choice i belongs to child i + 1, as child 0 is passed over: three choices use children 1 to 3.
  // The child count bounds the loop too, so a list with fewer entries is not overrun.
  for (size_t i = 0; list && i < levels.size() && i + 1 < static_cast<size_t>(list->childCount()); ++i) {
    engine::SceneObject* entry = list->GetChild(i + 1);
    entry->SetName(std::to_string(levels[i]));
    SetLabel(entry->Find("Text"), std::to_string(levels[i]));
    // Captured by value, since levels is gone by the time the entry is tapped.
    const int32_t level = levels[i];
    OnPlainTap(this, entry, [this, level] {
      if (auto* input = DialogField(Child(gameObject(), "bg/input")))
        input->SetTextWithoutNotify(std::to_string(level));
      SetArrow(0);
      Show(Child(gameObject(), "bg/panel"), false);
    });
  }
}

void WinGuildJoinLvLimit::SetArrow(float degrees) {
  if (engine::SceneObject* arrow = Child(gameObject(), "bg/arrow/icon"))
    engine::DOLocalRotate(arrow, {0, 0, degrees}, 0.5f);
}

void WinGuildJoinLvLimit::TogglePanel() {
  engine::SceneObject* panel = Child(gameObject(), "bg/panel");
  if (!panel) return;
  // Taken before SetActive, so the arrow and the panel follow the same new state: 180 degrees when
  // opening, 0 when closing.
  const bool open = !panel->activeSelf();
  SetArrow(open ? 180 : 0);
  panel->SetActive(open);
}

void WinGuildJoinLvLimit::Confirm() {
  auto* field = DialogField(Child(gameObject(), "bg/input"));
  const std::string text = NumberTrimmed(field ? field->text() : "");
  int32_t level = 0;
  // from_chars skips no blanks, hence NumberTrimmed above, and accepts no plus sign, so "+5" is
  // refused.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), level);
  // The end check catches trailing characters: "12a" parses without an error but stops at the "a".
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
    // Not a whole number: logged, and the option goes out with level 0.
    Qz::Logger::LogErrorFormat("家族自动招募等级不是整数：{0}", text);
    // Needed because "12a" has already left 12 in level.
    level = 0;
  }
  Pb::Family_OptionChange option;
  // Confirming always switches automatic agreement on, whatever the option held before.
  option.set_isautoagree(true);
  option.set_minagreelv(level);
  if (NDCFamily* family = Family()) family->SendFamilyOptionChange(option);
  Close();
}

// Sends nothing; it refreshes the hall when there is one, a step Confirm does not take.
void WinGuildJoinLvLimit::Cancel() {
  Close();
  if (WinGuildMain* hall = WinGuildMain::Open()) hall->RefreshZXData();
}
