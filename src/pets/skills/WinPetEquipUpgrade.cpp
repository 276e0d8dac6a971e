/*
 * Draws the equipment groups as a paged list, keeps one chosen row in petEquipData and draws the
 * detail and cost panels from that choice. ShowSortOut fills a group's plane and calls
 * ShowItemInfo for each row, which draws the counts and sets the tap that replaces the choice;
 * ShowItemDetail then redraws the panels. Start fills the first groups, and AddNewItem moves the
 * window of groups when the scroll control calls it. OnInit has to run before Start for the pet's
 * own row to appear, and parent_ is made in Awake because the drawing methods load icons through
 * it.
 */
#include "pets/skills/WinPetEquipUpgrade.h"

#include <algorithm>
#include <string>

#include "engine/core/AnyParam.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "model/ItemBase.h"
#include "model/Pet.h"
#include "model/User.h"
#include "pets/roster/WinPetParent.h"
#include "pets/skills/SkillPageParts.h"
#include "pets/skills/WinPetEquip.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "tables/EquipTables.h"
#include "tables/ItemTables.h"
#include "ui/controls/ScrollPool.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowManager.h"

namespace {

using engine::SceneObject;
namespace parts = SkillPageParts;

// The outer position is the group index (sort_out_index) and the inner one the row within it
// (item_index); together they identify a choice.
const std::vector<Config::Rows<Config::EquipmentMain>>& EquipGroups() { return Config::EquipmentMain::ConfigArrayList; }

// The rank is the second number of equ_awak, so {3, 2} gives 2. A row with fewer than two numbers
// counts as rank 0.
int EquipRank(const Config::EquipmentMain& row) { return row.equ_awak.size() > 1 ? row.equ_awak[1] : 0; }

void TurnArrow(SceneObject* arrow, bool open) {
  if (arrow) arrow->SetLocalEulerAngles({0, 0, open ? 270.f : 90.f});
}

}  // namespace

WinPetEquipUpgrade::WinPetEquipUpgrade() = default;
// Copies just the base part: parent_ is a unique_ptr and cannot be copied, and the other fields
// keep their defaults, so a copy starts with no pet and no choice.
WinPetEquipUpgrade::WinPetEquipUpgrade(const WinPetEquipUpgrade& other) : MainWin(other) {}
// Defined here because the header only declares WinPetParent, and the unique_ptr needs the full
// type to delete it.
WinPetEquipUpgrade::~WinPetEquipUpgrade() = default;

void WinPetEquipUpgrade::Register() {
  engine::ComponentRegistry::Register<WinPetEquipUpgrade>("WinPetEquipUpgrade");
}

// A param of another type, or a null pet, leaves save_pet unchanged; the window then works without
// the pet's row.
void WinPetEquipUpgrade::OnInit(std::any param) {
  if (const auto* pet = engine::ParamCast<Model::Pet*>(&param); pet && *pet) save_pet = *pet;
}

int WinPetEquipUpgrade::PlaneCount() const {
  SceneObject* l = list.get();
  return l ? std::max(0, l->childCount() - 1) : 0;
}

void WinPetEquipUpgrade::Awake() {
  MainWin::Awake();
  parent_ = std::make_unique<WinPetParent>(this);
}

void WinPetEquipUpgrade::Start() {
  MainWin::Start();
  SceneObject* root = gameObject();
  scroll = templateparts::NodeRef(root, "bg/menu0/scroll");
  if (SceneObject* s = scroll.get())
    if (auto* rect = s->GetComponent<engine::RectTransform>()) {
      engine::Vector2 size = rect->sizeDelta();
      // The list is shorter when the pet's row is shown together with it.
      size.y = save_pet ? 278.f : 329.31f;
      rect->SetSizeDelta(size);
    }
  list = templateparts::NodeRef(scroll.get(), "list");
  // The holder stays in the list as child 0 after it is hidden, so group planes begin at child 1.
  // PlaneCount and RefreshPageData both count on this.
  SceneObject* holder = list && list->childCount() > 0 ? list->GetChild(0) : nullptr;
  planeTemplate = templateparts::NodeRef(holder, "item_plane");
  itemTemplate = templateparts::NodeRef(holder, "item");
  templateparts::Show(holder, false);
  petItem = templateparts::NodeRef(root, "bg/menu0/pet_item");
  detailIcon = templateparts::NodeRef(root, "bg/menu1/menu0/icon_bg");
  detailName = templateparts::NodeRef(root, "bg/menu1/menu0/name");
  detailLv = templateparts::NodeRef(root, "bg/menu1/menu0/lv");
  detailInfo = templateparts::NodeRef(root, "bg/menu1/menu0/info");
  texts = WinPetEquip::PropertyTexts(root, "bg/menu1/menu1/{0}/item{1}/Text{2}", 1);
  growth = WinPetEquip::PropertyTexts(root, "bg/menu1/menu1/{0}/item{1}/Text{2}", 2);
  costIcon = templateparts::NodeRef(root, "bg/menu1/menu2/list/icon_bg");
  costName = templateparts::NodeRef(root, "bg/menu1/menu2/list/name");

  const int total = static_cast<int>(EquipGroups().size());
  // Must be sized before the first ShowSortOut, which reads it by group index without checking its
  // size. Group 0 starts open, the others closed.
  IsDirectoryOpenArray.assign(static_cast<size_t>(total), false);
  if (total > 0) IsDirectoryOpenArray[0] = true;

  templateparts::Show(petItem.get(), save_pet != nullptr);
  // Runs before the groups are filled because the first row drawn while nothing is chosen becomes
  // the choice. Without a pet, a worn piece or its table row, that falls to the first row drawn
  // from the groups.
  FillPetRow();

  if (SceneObject* s = scroll.get())
    if (auto* control = s->GetComponent<ScrollRectControl>())
      control->OnInit(
          ScrollRectControl::AddNewItem(engine::Ref<WinPetEquipUpgrade>(this), [this](int n) { AddNewItem(n); }));
  const int shown = std::min(total, InitPageItemNum);
  for (int g = 0; g < shown; ++g) {
    SceneObject* plane = Clone(planeTemplate.get(), false, true);
    if (!plane) continue;
    plane->SetParent(list.get(), false);
    ShowSortOut(plane, g);
  }
  // Holds the index one past the last group on screen, not a count of planes: after paging it can
  // be 10 while seven planes show groups 3 to 9.
  CurrAddItemAllNum = shown;

  templateparts::OnTap(
      this, root->Find("bg/menu1/menu2/btn0"), [this] { ClickSource(); }, UIPointerEventTrigger::UIType::Other,
      templateparts::EarlierTaps::Replace);
  templateparts::OnTap(
      this, root->Find("bg/menu1/menu2/btn1"), [this] { ClickUpgrade(); }, UIPointerEventTrigger::UIType::Other,
      templateparts::EarlierTaps::Replace);
  templateparts::OnTap(
      this, root->Find("bg/bg1/close"), [this] { Close(); }, UIPointerEventTrigger::UIType::Other,
      templateparts::EarlierTaps::Replace);
}

void WinPetEquipUpgrade::OnDestroy() {
  StopAllRoutines();
  MainWin::OnDestroy();
}

// Passing kPetRow for both indexes makes GetUpgradeItemList count the worn piece too.
void WinPetEquipUpgrade::FillPetRow() {
  const auto piece = WinPetEquip::WornPiece(save_pet);
  if (!save_pet || !piece) return;
  if (const auto row = Config::EquipmentMain::GetItem(piece->ConfigID)) ShowItemInfo(petItem.get(), row, kPetRow, kPetRow);
}

// For the pet's row the worn piece goes in first and the user's matches for equ_id follow, so one
// worn piece and two matches give 3 held. For a row of the list just the user's matches count.
std::vector<std::shared_ptr<Model::ItemBase>> WinPetEquipUpgrade::GetUpgradeItemList(
    const Config::EquipmentMain& main, int sort_out_index, int item_index) const {
  std::vector<std::shared_ptr<Model::ItemBase>> pieces;
  if (sort_out_index == kPetRow && item_index == kPetRow) {
    if (!save_pet)
      Qz::Logger::LogError("error save_pet is null !!! ");
    else if (auto worn = WinPetEquip::WornPiece(save_pet))
      pieces.push_back(std::move(worn));
    else
      Qz::Logger::LogError("error save_pet.Equip is null !!! ");
  }
  if (Model::User::Me)
    for (auto& piece : Model::User::Me->GetUpgradeEquipNum(main.equ_id)) pieces.push_back(std::move(piece));
  return pieces;
}

// Draws one row and sets its tap. The row becomes the choice if none exists yet or if its two
// indexes equal the chosen ones, so redrawing the chosen row, even into another cell, refreshes
// its counts and ties the mark to the new cell.
void WinPetEquipUpgrade::ShowItemInfo(SceneObject* tran, const std::shared_ptr<const Config::EquipmentMain>& main,
                                      int sort_out_index, int item_index) {
  if (!tran || !main) return;
  auto pieces = GetUpgradeItemList(*main, sort_out_index, item_index);
  // Taken before pieces is moved into petEquipData below, after which its size can't be relied on.
  const int held = static_cast<int>(pieces.size());
  const int needed = WinPetEquip::Needed(*main);
  templateparts::SetLabel(tran->FindChild("text"), Qz::Format("{0}:+{1}", main->equ_name, EquipRank(*main)));
  // Red when too few are held: 1 held of 3 needed shows a red 1, and 3 of 3 a green 3. A row that
  // cannot be upgraded needs 0 and so is green.
  templateparts::SetLabel(tran->FindChild("text1"),
                  Qz::Format("(<color={0}>{1}</color>/{2})", held < needed ? "#ff0000" : "#13B859", held, needed));
  const bool none = petEquipData.sort_out_index == kNone && petEquipData.item_index == kNone;
  const bool same = petEquipData.sort_out_index == sort_out_index && petEquipData.item_index == item_index;
  if (none || same) {
    petEquipData.tran = engine::Ref<SceneObject>(tran);
    petEquipData.equip_main = main;
    petEquipData.upgrade_item_list = std::move(pieces);
    petEquipData.num = needed;
    petEquipData.max = held;
    petEquipData.sort_out_index = sort_out_index;
    petEquipData.item_index = item_index;
    templateparts::Show(tran->FindChild("yes"), true);
  } else {
    // A cell can be refilled with another row, so a mark left by its earlier content has to be
    // cleared.
    templateparts::Show(tran->FindChild("yes"), false);
  }
  // Draws the chosen row, which need not be the one just drawn.
  ShowItemDetail();
  // The tap can come long after this call, so it holds the cell by Ref and checks it, and keeps
  // the table row alive through the shared pointer.
  const engine::Ref<SceneObject> cell(tran);
  templateparts::OnTap(
      this, tran,
      [this, cell, main, sort_out_index, item_index] {
        // The old mark must go before tran is overwritten, as tran is the link to the marked cell.
        // Tapping the chosen row again turns its mark off and back on.
        if (SceneObject* previous = petEquipData.tran.get()) templateparts::Show(previous->FindChild("yes"), false);
        SceneObject* self = cell.get();
        if (!self) return;
        petEquipData.tran = cell;
        petEquipData.equip_main = main;
        // Collected again at the tap, because the pieces held may have changed since the row was
        // drawn.
        petEquipData.upgrade_item_list = GetUpgradeItemList(*main, sort_out_index, item_index);
        petEquipData.num = WinPetEquip::Needed(*main);
        petEquipData.max = static_cast<int32_t>(petEquipData.upgrade_item_list.size());
        petEquipData.sort_out_index = sort_out_index;
        petEquipData.item_index = item_index;
        templateparts::Show(self->FindChild("yes"), true);
        ShowItemDetail();
      },
      UIPointerEventTrigger::UIType::Other, templateparts::EarlierTaps::Replace);
}

void WinPetEquipUpgrade::ShowSortOut(SceneObject* tran_plane, int index) {
  const auto& groups = EquipGroups();
  // Guard: an index outside groups would be read out of range.
  if (!tran_plane || index < 0 || static_cast<size_t>(index) >= groups.size()) return;
  const auto& group = groups[static_cast<size_t>(index)];
  // Child 0 of a plane is its header and row j is child j + 1, so a group of four rows uses
  // children 1 to 4.
  InitListData(tran_plane, itemTemplate.get(), static_cast<int>(group.size()), 1);
  tran_plane->SetName("tran_plane" + std::to_string(index));
  // The first row of the group supplies the header's icon and name.
  if (!group.empty()) ShowItemPlaneInfo(tran_plane, *group[0], index);
  // The open state belongs to the group index, not to the plane, so a group that is paged away and
  // back returns as the player left it.
  const bool open = IsDirectoryOpenArray[static_cast<size_t>(index)];
  for (size_t j = 0; j < group.size(); ++j) {
    SceneObject* cell = tran_plane->GetChild(static_cast<int>(j) + 1);
    if (!cell) {
      Qz::Logger::LogError("error tran is null index=" + std::to_string(index) + ",j=" + std::to_string(j));
      continue;
    }
    cell->SetActive(open);
    cell->SetName("item" + std::to_string(index));
    ShowItemInfo(cell, group[j], index, static_cast<int>(j));
  }
}

// Fills the header and sets its tap, which flips the group's open state and shows or hides its
// rows. When a plane is given another group, the new tap replaces the old one, so the captured
// index matches the group on show.
void WinPetEquipUpgrade::ShowItemPlaneInfo(SceneObject* tran_plane, const Config::EquipmentMain& main, int index) {
  SceneObject* header = tran_plane && tran_plane->childCount() > 0 ? tran_plane->GetChild(0) : nullptr;
  if (!header) return;
  parent_->RefreshItemIcon(main.equ_id, header->Find("bg/icon_bg"), WinPetParent::LoadImgType::横版, false);
  templateparts::SetLabel(header->Find("bg/text"), WinPetEquip::ItemName(main.equ_id));
  SceneObject* arrow = header->Find("bg/jiantou");
  TurnArrow(arrow, IsDirectoryOpenArray[static_cast<size_t>(index)]);
  const engine::Ref<SceneObject> plane(tran_plane), jiantou(arrow);
  templateparts::OnTap(
      this, header,
      [this, plane, jiantou, index] {
        // Guard: a group past the list would be read out of range.
        if (static_cast<size_t>(index) >= IsDirectoryOpenArray.size()) return;
        const bool open = !IsDirectoryOpenArray[static_cast<size_t>(index)];
        IsDirectoryOpenArray[static_cast<size_t>(index)] = open;
        ShowItemVisible(plane.get(), jiantou.get(), open);
      },
      UIPointerEventTrigger::UIType::Other, templateparts::EarlierTaps::Replace);
}

void WinPetEquipUpgrade::ShowItemVisible(SceneObject* tran_plane, SceneObject* jiantou_obj, bool bo) {
  TurnArrow(jiantou_obj, bo);
  if (!tran_plane) return;
  // Starts at 1 to keep the header visible; it is what the player taps to open the group again.
  for (int i = 1; i < tran_plane->childCount(); ++i) tran_plane->GetChild(i)->SetActive(bo);
  RebuildLayout(tran_plane);
}

void WinPetEquipUpgrade::AddNewItem(int num) {
  const int total = static_cast<int>(EquipGroups().size());
  const int page = std::min(total, InitPageItemNum);
  // PageGroups refills planes through the callback and returns the new end index. An unchanged end
  // means that no paging took place, and the layout is left alone.
  const int end = ScrollRectControl::PageGroups(list.get(), total, page, CurrAddItemAllNum, num,
                                                [this](SceneObject* plane, int g) { ShowSortOut(plane, g); });
  if (end == CurrAddItemAllNum) return;
  CurrAddItemAllNum = end;
  RebuildLayout(list.get());
}

void WinPetEquipUpgrade::RefreshPageData() {
  SceneObject* l = list.get();
  if (!l) return;
  const int children = l->childCount();
  // Turns a child position into a group index. With the holder and seven planes (8 children) and
  // an end of 10, child 1 shows group 1 + 10 - 8 = 3 and child 7 shows group 9.
  for (int i = 1; i < children; ++i) ShowSortOut(l->GetChild(i), i + CurrAddItemAllNum - children);
  // The chosen row may belong to a group that is not on screen, where the loop above does not
  // reach it, so its counts are updated separately.
  if (petEquipData.sort_out_index != kNone && petEquipData.item_index != kNone && petEquipData.equip_main) {
    petEquipData.upgrade_item_list =
        GetUpgradeItemList(*petEquipData.equip_main, petEquipData.sort_out_index, petEquipData.item_index);
    petEquipData.max = static_cast<int32_t>(petEquipData.upgrade_item_list.size());
    // If the table no longer yields the row, the earlier needed count stays.
    if (const auto row = Config::EquipmentMain::GetItem(petEquipData.equip_main->equ_id))
      petEquipData.num = WinPetEquip::Needed(*row);
    ShowItemDetail();
  }
  FillPetRow();
  RebuildLayout(l);
}

void WinPetEquipUpgrade::ShowItemDetail() {
  const auto& main = petEquipData.equip_main;
  // With nothing chosen the panels keep what they show.
  if (!main) return;
  parent_->RefreshItemIcon(main->equ_id, detailIcon.get(), WinPetParent::LoadImgType::横版, false);
  templateparts::SetLabel(detailName.get(), WinPetEquip::ItemName(main->equ_id));
  // The arguments are in reverse order: {0} is the rank and {1} the label, so rank 2 reads as the
  // label followed by +2.
  templateparts::SetLabel(detailLv.get(), Qz::Format("{1} +{0}", EquipRank(*main), parts::Text("-100495")));
  const auto prop = Config::PropData::GetItem(main->equ_id);
  // An item without a table row gets an empty text, which clears the previous choice's
  // description.
  templateparts::SetLabel(detailInfo.get(), prop ? prop->prop_explain() : std::string());
  WinPetEquip::ShowPropertyText(texts, main.get(), &growth);
  parent_->RefreshItemIcon(main->equ_id, costIcon.get(), WinPetParent::LoadImgType::横版, false);
  templateparts::SetLabel(costName.get(), Qz::Format("{0}+{1}(<color={2}>{3}</color>/{4})", main->equ_name, EquipRank(*main),
                                             petEquipData.max < petEquipData.num ? "#ff0000" : "#2cb7ff",
                                             petEquipData.max, petEquipData.num));
}

void WinPetEquipUpgrade::ClickSource() {
  if (!petEquipData.equip_main) {
    templateparts::Tip(parts::Text("-1006057"), 2);
    return;
  }
  parts::OpenGetWay(petEquipData.equip_main->equ_id);
}

void WinPetEquipUpgrade::ClickUpgrade() {
  const auto& main = petEquipData.equip_main;
  const auto row = main ? Config::EquipmentMain::GetItem(main->equ_id) : nullptr;
  // Has to come before the count check: a row without equ_synthesis needs 0 pieces, so comparing
  // held with needed would never give it a tip. With enough pieces held, no tip appears.
  if (row && row->equ_synthesis.empty())
    templateparts::Tip(parts::Text("-300406"), 2);
  else if (petEquipData.max < petEquipData.num)
    templateparts::Tip(parts::Text("-300407"), 2);
}

void WinPetEquipUpgrade::RebuildLayout(SceneObject* target) { ScrollRectControl::RefitAfterFrames(this, target); }
