/*
 * Runs a pet's equipment page, the detail window of one piece and a purchase window that only
 * closes. The page keeps the pet and the current sub-page; SetMenuInfo switches between bag,
 * intensify and upgrade, and InitData redraws whichever is current. Wearing and taking off are
 * only requested through the pet controller, and the display changes when its answer arrives.
 * Nodes are resolved in Awake and used from Start on, and the parameter must have been stored by
 * then for the first page to suit the pet.
 */
#include "pets/skills/WinPetEquip.h"

#include "engine/core/AnyParam.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Slider.h"
#include "model/ItemBase.h"
#include "model/Pet.h"
#include "model/User.h"
#include "net/NetDataControllerManager.h"
#include "pets/roster/WinPet.h"
#include "pets/roster/WinPetParent.h"
#include "pets/skills/SkillPageParts.h"
#include "protocol/pet/NDCPet.h"
#include "protocol/pet/pet.pb.h"
#include "qz/Format.h"
#include "tables/EquipTables.h"
#include "tables/ItemTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace {

using engine::SceneObject;
namespace parts = SkillPageParts;

// The pet window's menu slot of its equipment entry.
constexpr size_t kEquipMenuSlot = 6;

// Can be null, so callers test it before sending, adding or removing views.
NDCPet* OldEquipPetController() { return NetDataControllerManager::Singleton().GetModel<NDCPet>(); }

// An instance id of 0 takes the worn piece off; another id asks for that piece to be worn. Nothing
// is changed locally here, and without a controller the request is dropped.
void OldEquipWear(int32_t petId, int32_t instanceId) {
  NDCPet* pet = OldEquipPetController();
  if (!pet) return;
  Pb::Pet_TakeOnEquip msg;
  msg.set_petid(petId);
  msg.set_equipinstanceid(instanceId);
  pet->SendPetTakeOnEquip(msg);
}

// "{0} +{1}": the row's name and its rank (element 1 of equ_awak).
std::string OldEquipRankedName(const Config::EquipmentMain& row) {
  // With equ_awak {3, 2} the name ends in "+2". A row with fewer than two elements has no rank to
  // read and ends in a bare "+".
  const std::string rank = row.equ_awak.size() > 1 ? Qz::Format("{0}", row.equ_awak[1]) : std::string();
  return Qz::Format("{0} +{1}", row.equ_name, rank);
}

void OpenOldEquipUpgrade(Model::Pet* pet) {
  auto manager = WindowManager::Instance();
  if (!manager) return;
  // std::any stores the exact type it is given, here Model::Pet*, so the upgrade window has to
  // read the parameter as that raw pointer and not as a shared_ptr.
  manager->CreateWindow(BundlePath::pet_ui, MainWinFile::pet_equip_upgrade, "WinPetEquipUpgrade")
      ->SetParam(std::any(pet))
      .SetShowCoverBack(true)
      .Open();
}

}  // namespace

// --- The page ---

void WinPetEquip::Register() {
  // The page, the detail window and the purchase window are registered together. The names are the
  // strings CreateWindow is given, as FillBagCell does for the detail window, so both ends must
  // change together.
  engine::ComponentRegistry::Register<WinPetEquip>("WinPetEquip");
  engine::ComponentRegistry::Register<WinPetEquipDetail>("WinPetEquipDetail");
  engine::ComponentRegistry::Register<WinPetEquipBuy>("WinPetEquipBuy");
}

std::string WinPetEquip::ItemName(int32_t configId) {
  const auto prop = Config::PropData::GetItem(configId);
  return prop ? prop->prop_name() : std::string();
}

// The required count is element 1 of equ_synthesis. A shorter list counts as 0, which
// InitUpgradeData then shows as a fulfilled need.
int32_t WinPetEquip::Needed(const Config::EquipmentMain& row) {
  return row.equ_synthesis.size() > 1 ? row.equ_synthesis[1] : 0;
}

// An EquipId of 0 means the pet wears nothing. The result can also be null for a non-zero id when
// the user has no such item, so callers must test the piece itself and not the id.
std::shared_ptr<Model::ItemBase> WinPetEquip::WornPiece(const Model::Pet* pet) {
  if (!pet || pet->EquipId == 0 || !Model::User::Me) return nullptr;
  return Model::User::Me->GetNoPileItem(pet->EquipId);
}

// Builds six nodes in two blocks of three: index 4 becomes block 1, item 1. A node that isn't
// found stays in the list as null, so that an index keeps standing for the same property in
// ShowPropertyText.
std::vector<SceneObject*> WinPetEquip::PropertyTexts(SceneObject* root, const std::string& form, int column) {
  std::vector<SceneObject*> texts;
  for (int i = 0; i < 6; ++i)
    texts.push_back(root ? root->Find(Qz::Format(form, i < 3 ? 0 : 1, i % 3, column)) : nullptr);
  return texts;
}

void WinPetEquip::ShowPropertyText(const std::vector<SceneObject*>& texts, const Config::EquipmentMain* row,
                                   const std::vector<SceneObject*>* growth) {
  if (texts.empty() || !row) return;
  // This order is the slot order on screen and must match the grown array below and the index
  // order of PropertyTexts. Changing one alone would put numbers beside the wrong captions.
  // Without a row the function has already returned, and the labels keep their former text.
  const int32_t values[6] = {row->hp, row->att_2, row->att_speed, row->att_1, row->def_2, row->def_1};
  for (size_t i = 0; i < texts.size() && i < 6; ++i) templateparts::SetLabel(texts[i], Qz::Format("{0}", values[i]));
  if (!growth) return;
  // Attack speed grows by nothing; its slot still shows the growth form.
  const std::string grown[6] = {Qz::Format("{0}", row->grow_hp),    Qz::Format("{0}", row->grow_att_2), "0",
                                Qz::Format("{0}", row->grow_att_1), Qz::Format("{0}", row->grow_def_2),
                                Qz::Format("{0}", row->grow_def_1)};
  for (size_t i = 0; i < growth->size() && i < 6; ++i)
    templateparts::SetLabel((*growth)[i], Localization::StrFormat("-1006056", grown[i]));
}

void WinPetEquip::Awake() {
  WinPlug::Awake();
  SceneObject* root = gameObject();
  // The page hangs itself under the hub's right side and hands its "bg" node to the hub's menu
  // slot. Without a hub it stays where it was created.
  if (WinPet* hub = WinPet::Find()) {
    if (SceneObject* right = hub->right.get()) root->SetParent(right, false);
    hub->pet_menu_detail[kEquipMenuSlot] = templateparts::NodeRef(root, "bg");
  }
  // Two registrations are needed: Receive binds the answer name to a method of this window, and
  // AddView makes the controller deliver that answer to this object. The names must be the same in
  // both.
  Receive(NDCPet::kRevPetTakeOnEquip, &WinPetEquip::RevPetTakeOnEquip);
  Receive("RevPetEquipStreng", &WinPetEquip::RevPetEquipStreng);
  if (NDCPet* pet = OldEquipPetController()) {
    pet->AddView(NDCPet::kRevPetTakeOnEquip, root);
    pet->AddView("RevPetEquipStreng", root);
    // Remembered so that OnDestroy removes the views only if they were added, since the controller
    // may have been absent here.
    viewsAdded_ = true;
  }
  btnBag = templateparts::NodeRef(root, "bg/bg/menu/btn_equip_bag");
  btnIntensify = templateparts::NodeRef(root, "bg/bg/menu/btn_equip_intensify");
  btnUpgrade = templateparts::NodeRef(root, "bg/bg/menu/btn_equip_upgrade");
  bagContent = templateparts::NodeRef(root, "bg/bg/equip_bag");
  intensifyContent = templateparts::NodeRef(root, "bg/bg/equip_intensify");
  upgradeContent = templateparts::NodeRef(root, "bg/bg/equip_upgrade");
  // The sub-page roots have to be resolved before this point, because the lookups below use paths
  // relative to them, and the template is looked up relative to the list.
  SceneObject* bag = bagContent.get();
  bagList = templateparts::NodeRef(bag, "bg/scroll/list");
  bagTemplate = templateparts::NodeRef(bagList.get(), "item");
  bagTips = templateparts::NodeRef(bag, "bg/tips");
  btnUse = templateparts::NodeRef(bag, "btn_use");
  // The template only serves as the source for the cells, so it is hidden and each cell made from
  // it is activated separately.
  templateparts::Show(bagTemplate.get(), false);
  SceneObject* in = intensifyContent.get();
  inIcon = templateparts::NodeRef(in, "menu0/bg/icon_bg");
  inName = templateparts::NodeRef(in, "menu0/bg/name");
  inLevel = templateparts::NodeRef(in, "menu0/bg/intensify");
  inSlider = templateparts::NodeRef(in, "menu1/2/Slider");
  inSliderText = templateparts::NodeRef(inSlider.get(), "Text");
  // Column 1 holds the current values and column 2 the growth; both come from the same path
  // pattern, so equal indexes mean the same property.
  inTexts = PropertyTexts(in, "menu1/{0}/item{1}/Text{2}", 1);
  inGrowth = PropertyTexts(in, "menu1/{0}/item{1}/Text{2}", 2);
  SceneObject* up = upgradeContent.get();
  upIcon = templateparts::NodeRef(up, "menu0/bg/icon_bg");
  upName = templateparts::NodeRef(up, "menu0/bg/name");
  upIconList = templateparts::NodeRef(up, "menu0/bg/scroll/list");
  upNeed = templateparts::NodeRef(up, "menu1/dir1");
  upTexts = PropertyTexts(up, "menu1/{0}/item{1}/Text{2}", 1);
  // Child 0 is the template of the material icons; InitUpgradeData fills from child 1 on.
  if (SceneObject* list = upIconList.get(); list && list->childCount() > 0) templateparts::Show(list->GetChild(0), false);
}

void WinPetEquip::Start() {
  SceneObject* root = gameObject();
  // The returned handler copies type, so each button keeps its own page. Capturing it by reference
  // would leave the handler pointing at a parameter that is gone once menu returns.
  auto menu = [this](PAGE_TYPE type) { return [this, type] { SetMenuInfo(type); }; };
  templateparts::OnTap(this, btnBag.get(), menu(PAGE_TYPE::BAG), UIPointerEventTrigger::UIType::Other,
                       templateparts::EarlierTaps::Replace);
  templateparts::OnTap(this, btnIntensify.get(), menu(PAGE_TYPE::INTENSIFY), UIPointerEventTrigger::UIType::Other,
                       templateparts::EarlierTaps::Replace);
  templateparts::OnTap(this, btnUpgrade.get(), menu(PAGE_TYPE::UPGRADE), UIPointerEventTrigger::UIType::Other,
                       templateparts::EarlierTaps::Replace);
  templateparts::OnTap(
      this, btnUse.get(), [] {}, UIPointerEventTrigger::UIType::Other, templateparts::EarlierTaps::Replace);
  SceneObject* in = intensifyContent.get();
  templateparts::OnTap(
      this, in ? in->Find("menu2/btn_uninstall") : nullptr, [this] { TakeOff(); }, UIPointerEventTrigger::UIType::Other,
      templateparts::EarlierTaps::Replace);
  templateparts::OnTap(
      this, in ? in->Find("menu2/btn_intensify") : nullptr,
      [this] {
        auto manager = WindowManager::Instance();
        if (!manager) return;
        // The list order is pet first, then the kind of object to upgrade. save_pet is read
        // through this when the button is tapped, so a pet stored after the wiring is the one
        // passed on.
        manager->CreateWindow(BundlePath::pet_ui, MainWinFile::pet_Exp_upgrade, "WinPetExpUpgrade")
            ->SetParam(std::vector<std::any>{save_pet, Config::PropData::EXPUpgradeObjType::EQUIP})
            .SetShowCoverBack(true)
            .Open();
      },
      UIPointerEventTrigger::UIType::Other, templateparts::EarlierTaps::Replace);
  templateparts::OnTap(
      this, in ? in->Find("menu2/btn_info") : nullptr, [] {}, UIPointerEventTrigger::UIType::Other,
      templateparts::EarlierTaps::Replace);
  SceneObject* up = upgradeContent.get();
  templateparts::OnTap(
      this, up ? up->Find("menu1/dir2") : nullptr, [] {}, UIPointerEventTrigger::UIType::Other,
      templateparts::EarlierTaps::Replace);
  templateparts::OnTap(
      this, up ? up->Find("menu2/btn_uninstall") : nullptr, [this] { TakeOff(); }, UIPointerEventTrigger::UIType::Other,
      templateparts::EarlierTaps::Replace);
  templateparts::OnTap(
      this, up ? up->Find("menu2/btn_upgrade") : nullptr, [this] { OpenOldEquipUpgrade(save_pet); },
      UIPointerEventTrigger::UIType::Other, templateparts::EarlierTaps::Replace);
  templateparts::OnTap(
      this, up ? up->Find("menu2/btn_info") : nullptr, [] {}, UIPointerEventTrigger::UIType::Other,
      templateparts::EarlierTaps::Replace);
  // A tap on the page's own root goes through Close, which steps back to the bag before it really
  // closes.
  templateparts::OnTap(
      this, root, [this] { Close(); }, UIPointerEventTrigger::UIType::Other, templateparts::EarlierTaps::Replace);
  // Comes last, since it draws the first page from save_pet and the nodes found in Awake.
  SetMenuInfo();
}

// The controller is fetched again because it may have gone since Awake. If the page was not closed
// in the regular way, the base Close is called by its qualified name: this class's own Close would
// merely switch to the bag when another sub-page is open.
void WinPetEquip::OnDestroy() {
  if (viewsAdded_)
    if (NDCPet* pet = OldEquipPetController()) pet->RemoveView(gameObject());
  if (!close_flag) WinPlug::Close();
  WinPlug::OnDestroy();
}

// Slot 0 is the pet and slot 1 the parent helper, both raw pointers that the page doesn't own. A
// missing slot or one of another type keeps the earlier value, so the two can be replaced
// independently.
void WinPetEquip::OnInit(std::any param) {
  const auto* slots = engine::ParamCast<std::vector<std::any>>(&param);
  if (!slots) return;
  if (!slots->empty())
    if (const auto* pet = engine::ParamCast<Model::Pet*>(&(*slots)[0])) save_pet = *pet;
  if (slots->size() > 1)
    if (const auto* parent = engine::ParamCast<WinPetParent*>(&(*slots)[1])) winPetParent = *parent;
}

// Picks the bag when nothing is worn or the worn piece is unknown to the table asked, otherwise
// intensify; upgrade is reached by its button only. Opening the page asks PropData, while the
// answer to a wear request asks EquipmentMain, the table InitIntensifyData needs to draw anything.
WinPetEquip::PAGE_TYPE WinPetEquip::FirstPage(bool needEquipRow) const {
  const auto piece = WornPiece(save_pet);
  if (!piece) return PAGE_TYPE::BAG;
  const bool known = needEquipRow ? Config::EquipmentMain::GetItem(piece->ConfigID) != nullptr
                                  : Config::PropData::GetItem(piece->ConfigID) != nullptr;
  return known ? PAGE_TYPE::INTENSIFY : PAGE_TYPE::BAG;
}

void WinPetEquip::SetMenuInfo() { SetMenuInfo(FirstPage(false)); }

// The bag button is visible only on the bag page and the other two only off it, where their "yes"
// child marks the current one. For INTENSIFY this hides the bag button and content, marks the
// intensify button and shows its content while the upgrade content is hidden.
void WinPetEquip::SetMenuInfo(PAGE_TYPE type) {
  const bool bag = type == PAGE_TYPE::BAG;
  const bool intensify = type == PAGE_TYPE::INTENSIFY;
  templateparts::Show(btnBag.get(), bag);
  templateparts::Show(btnIntensify.get(), !bag);
  templateparts::Show(btnUpgrade.get(), !bag);
  templateparts::Show(bagContent.get(), bag);
  if (bag) {
    templateparts::Show(intensifyContent.get(), false);
    templateparts::Show(upgradeContent.get(), false);
  } else {
    if (SceneObject* b = btnIntensify.get()) templateparts::Show(b->FindChild("yes"), intensify);
    if (SceneObject* b = btnUpgrade.get()) templateparts::Show(b->FindChild("yes"), !intensify);
    templateparts::Show(intensifyContent.get(), intensify);
    templateparts::Show(upgradeContent.get(), !intensify);
  }
  // Must be stored before InitData, which chooses what to draw from this field alone.
  Save_Page_Type = bag ? PAGE_TYPE::BAG : intensify ? PAGE_TYPE::INTENSIFY : PAGE_TYPE::UPGRADE;
  InitData();
}

void WinPetEquip::InitData() {
  if (Save_Page_Type == PAGE_TYPE::UPGRADE)
    InitUpgradeData();
  else if (Save_Page_Type != PAGE_TYPE::BAG)
    InitIntensifyData();
  else
    InitBagData();
}

void WinPetEquip::InitBagData() {
  // The three lists are cleared even without a user, so the page then shows an empty bag with its
  // tips instead of the previous rows.
  Model::User* me = Model::User::Me.get();
  InitBagItemIdList.clear();
  equip_item_list.clear();
  equip_pet_list.clear();
  if (me) {
    for (const auto& [id, item] : me->NoPileItemsDic) {
      (void)item;
      InitBagItemIdList.push_back(id);
    }
    equip_pet_list = me->GetEquipPetArray()[0];
  }
  templateparts::Show(bagTips.get(), equip_pet_list.size() + InitBagItemIdList.size() < 1);
  // Worn pieces come first, each with its wearer, then the bag pieces with a null wearer. With two
  // wearing pets and three bag ids, rows 0 and 1 are worn and rows 2 to 4 are not. The null wearer
  // is what later tells the two kinds apart.
  for (const auto& pet : equip_pet_list) equip_item_list.push_back({WornPiece(pet.get()), pet});
  if (me)
    for (int64_t id : InitBagItemIdList) equip_item_list.push_back({me->GetNoPileItem(id), nullptr});
  // One cell per row: a bag holds a few dozen pieces at most.
  SceneObject* list = bagList.get();
  SceneObject* proto = bagTemplate.get();
  if (!list || !proto) return;
  // Existing cells are collected before new ones are made, leaving out the template. With 3 cells
  // and 5 rows, three are reused and two instantiated; with 2 rows the third cell is only
  // deactivated and stays for the next redraw.
  std::vector<SceneObject*> cells;
  for (int i = 0; i < list->childCount(); ++i)
    if (list->GetChild(i) != proto) cells.push_back(list->GetChild(i));
  for (size_t i = 0; i < equip_item_list.size(); ++i) {
    SceneObject* cell = i < cells.size() ? cells[i] : engine::Instantiate(proto, list);
    cell->SetActive(true);
    FillBagCell(cell, static_cast<int>(i));
  }
  for (size_t i = equip_item_list.size(); i < cells.size(); ++i) cells[i]->SetActive(false);
}

void WinPetEquip::FillBagCell(SceneObject* cell, int index) {
  // Guard: an index outside equip_item_list would be read out of range.
  if (!cell || index < 0 || static_cast<size_t>(index) >= equip_item_list.size()) return;
  // This reference is valid only until InitBagData rebuilds the list. The tap handler outlives
  // that, so it holds its own copies of the piece and the wearer.
  const EquipItemData& row = equip_item_list[static_cast<size_t>(index)];
  if (winPetParent && row.item)
    winPetParent->RefreshItemIcon(row.item->ConfigID, cell, WinPetParent::LoadImgType::横版, false, "icon");
  templateparts::Show(cell->FindChild("bg"), row.pet != nullptr);
  auto item = row.item;
  auto wearer = row.pet;
  templateparts::OnTap(
      this, cell,
      [this, item, wearer] {
        auto manager = WindowManager::Instance();
        if (!manager || !item) return;
        manager->CreateWindow(BundlePath::pet_ui, MainWinFile::pet_equip_detail, "WinPetEquipDetail")
            ->SetParam(std::vector<std::any>{item, wearer, save_pet})
            .SetShowCoverBack(true)
            .Open();
      },
      UIPointerEventTrigger::UIType::Other, templateparts::EarlierTaps::Replace);
}

// Without a worn piece or its table row the labels keep their last content, which is why FirstPage
// checks the same table after a wear answer.
void WinPetEquip::InitIntensifyData() {
  const auto piece = WornPiece(save_pet);
  const auto row = piece ? Config::EquipmentMain::GetItem(piece->ConfigID) : nullptr;
  if (!piece || !row) return;
  const int32_t level = piece->PetEquipmentData.CurrentStrengLv;
  if (winPetParent) winPetParent->RefreshItemIcon(piece->ConfigID, inIcon.get(), WinPetParent::LoadImgType::横版, false);
  if (SceneObject* icon = inIcon.get()) templateparts::SetLabel(icon->FindChild("num"), Qz::Format("+{0}", level));
  templateparts::SetLabel(inName.get(), OldEquipRankedName(*row));
  templateparts::SetLabel(inLevel.get(), Qz::Format("{1}+{0}", level, parts::Text("-100503")));
  ShowPropertyText(inTexts, row.get(), &inGrowth);
  auto* slider = inSlider ? inSlider->GetComponent<engine::Slider>() : nullptr;
  // The experience needed is read from the row of the next level. With equ_max 5, level 4 reads
  // row 5, while level 5 gets no row and takes the branch below, as does a level whose row is
  // missing.
  const auto next = level < row->equ_max ? Config::EquipmentLvl::GetItem(level + 1) : nullptr;
  if (next) {
    // CurrentLv is used here as the experience gathered towards the next level; the level itself
    // is CurrentStrengLv. 30 gathered of 120 gives a slider value of 0.25 and the text "30/120".
    // The cast to float keeps the division from truncating to 0.
    const int32_t gathered = piece->PetEquipmentData.CurrentLv;
    // Guard: a level row needing no experience would divide by zero.
    if (slider) slider->SetValue(next->equ_exp > 0 ? static_cast<float>(gathered) / next->equ_exp : 0.f);
    templateparts::SetLabel(inSliderText.get(), Qz::Format("{0}/{1}", gathered, next->equ_exp));
  } else {
    if (slider) slider->SetValue(0);
    templateparts::SetLabel(inSliderText.get(), parts::Text("-300184"));
  }
}

void WinPetEquip::InitUpgradeData() {
  Model::User* me = Model::User::Me.get();
  const auto piece = WornPiece(save_pet);
  const auto row = piece ? Config::EquipmentMain::GetItem(piece->ConfigID) : nullptr;
  if (!me || !piece || !row) return;
  // Candidates come from two sources: the user's matching pieces and those found through the
  // equip_pet_list pets. The pet list must be refreshed first, because the second search takes it
  // as its input.
  upgrade_item_list = me->GetUpgradeEquipNum(piece->ConfigID);
  equip_pet_list = me->GetEquipPetArray()[0];
  upgrade_pet_item_array = me->GetUpgradePetEquipNum(*piece, equip_pet_list);
  upgrade_need_item_num = Needed(*row);
  upgrade_item_num_all = static_cast<int32_t>(upgrade_item_list.size());
  if (winPetParent) winPetParent->RefreshItemIcon(piece->ConfigID, upIcon.get(), WinPetParent::LoadImgType::横版, false);
  templateparts::SetLabel(upName.get(), OldEquipRankedName(*row));
  if (SceneObject* list = upIconList.get(); list && list->childCount() > 0) {
    SceneObject* proto = list->GetChild(0);
    const int wanted = static_cast<int>(row->indivi_id.size());
    // One icon is wanted per entry of indivi_id. Entry i goes to child i + 1, after the template,
    // and the loop also stops at childCount in case fewer children exist.
    WinBase::InitListData(list, proto, wanted, 1);
    for (int i = 0; i < wanted && i + 1 < list->childCount(); ++i)
      if (winPetParent)
        winPetParent->RefreshItemIcon(row->indivi_id[static_cast<size_t>(i)], list->GetChild(i + 1),
                                      WinPetParent::LoadImgType::竖版, false);
  }
  ShowPropertyText(upTexts, row.get(), nullptr);
  // Both sources count together: 1 from the pets and 2 from the user's list make 3. Against a need
  // of 4 the figure is red; with exactly 4 it turns blue, as the test is a strict less-than.
  const int32_t have = static_cast<int32_t>(upgrade_pet_item_array.size()) + upgrade_item_num_all;
  const int32_t need = upgrade_need_item_num;
  templateparts::SetLabel(upNeed.get(), Qz::Format("{4} {0}<color={1}>{2}</color>/{3}{5}", row->equ_name,
                                           have < need ? "#ff0000" : "#2cb7ff", have, need, parts::Text("-100518"),
                                           parts::Text("-300185")));
}

void WinPetEquip::TakeOff() {
  if (save_pet) OldEquipWear(save_pet->Id, 0);
}

// The page is chosen anew because the worn piece may have changed: a pet left without one goes to
// the bag, one with a known piece to intensify. This reads the pet's EquipId, so the model has to
// be updated before the answer reaches this method.
void WinPetEquip::RevPetTakeOnEquip(std::any) { SetMenuInfo(FirstPage(true)); }

// Redraws in place, so the player stays on the current sub-page after strengthening.
void WinPetEquip::RevPetEquipStreng(std::any) { InitData(); }

// Works in two steps: from intensify or upgrade it only returns to the bag, and from the bag it
// shows the hub's right detail again and closes. A caller that needs the page gone at once must
// use the base version.
void WinPetEquip::Close() {
  if (Save_Page_Type != PAGE_TYPE::BAG) {
    SetMenuInfo(PAGE_TYPE::BAG);
    return;
  }
  if (WinPet* hub = WinPet::Find()) hub->SetPetRightDetailActive(true);
  WinPlug::Close();
}

// --- The detail window ---

WinPetEquipDetail::~WinPetEquipDetail() = default;

void WinPetEquipDetail::OnInit(std::any param) {
  const auto* slots = engine::ParamCast<std::vector<std::any>>(&param);
  // Guard: a parameter of fewer than 3 entries would be read out of range.
  if (!slots || slots->size() < 3) return;
  // A null wearer is a valid value and means the piece isn't worn. The last slot is the pet whose
  // page opened the window, which is the one that would put the piece on.
  if (const auto* item = engine::ParamCast<std::shared_ptr<Model::ItemBase>>(&(*slots)[0])) save_item = *item;
  if (const auto* wearer = engine::ParamCast<std::shared_ptr<Model::Pet>>(&(*slots)[1])) save_pet = *wearer;
  if (const auto* shown = engine::ParamCast<Model::Pet*>(&(*slots)[2])) save_curr_pet = *shown;
}

void WinPetEquipDetail::Awake() {
  MainWin::Awake();
  // Created here because Fill, called from Start, uses parent_ without testing it.
  parent_ = std::make_unique<WinPetParent>(this);
  Receive(NDCPet::kRevPetTakeOnEquip, &WinPetEquipDetail::RevPetTakeOnEquip);
  if (NDCPet* pet = OldEquipPetController()) {
    pet->AddView(NDCPet::kRevPetTakeOnEquip, gameObject());
    viewAdded_ = true;
  }
}

void WinPetEquipDetail::Start() {
  MainWin::Start();
  Fill();
  SceneObject* root = gameObject();
  templateparts::OnTap(
      this, root->Find("bg/menu2/btn0"), [] {}, UIPointerEventTrigger::UIType::Other,
      templateparts::EarlierTaps::Replace);
  templateparts::OnTap(
      this, root->Find("bg/menu2/btn1"), [this] { OpenOldEquipUpgrade(save_pet.get()); },
      UIPointerEventTrigger::UIType::Other, templateparts::EarlierTaps::Replace);
  templateparts::OnTap(
      this, root->Find("bg/menu2/btn2"),
      [this] {
        // A worn piece is taken off its wearer, whoever that is; a loose one goes to the shown
        // pet. With neither pet there is nobody to send a request for. The instance id is narrowed
        // because the message takes 32 bits.
        if (!save_item) return;
        if (save_pet)
          OldEquipWear(save_pet->Id, 0);
        else if (save_curr_pet)
          OldEquipWear(save_curr_pet->Id, static_cast<int32_t>(save_item->InstanceID));
      },
      UIPointerEventTrigger::UIType::Other, templateparts::EarlierTaps::Replace);
  templateparts::OnTap(
      this, root, [this] { Close(); }, UIPointerEventTrigger::UIType::Other, templateparts::EarlierTaps::Replace);
}

void WinPetEquipDetail::Fill() {
  SceneObject* root = gameObject();
  if (!save_item) return;
  const int32_t configId = save_item->ConfigID;
  parent_->RefreshItemIcon(configId, root->Find("bg/menu0/icon_bg"), WinPetParent::LoadImgType::横版, false);
  templateparts::SetLabel(root->Find("bg/menu0/name"), WinPetEquip::ItemName(configId));
  templateparts::SetLabel(root->Find("bg/menu0/lv"), Qz::Format("{0}", save_item->PetEquipmentData.CurrentStrengLv));
  const auto row = Config::EquipmentMain::GetItem(configId);
  // The pattern names Text1 outright, so the column argument has no effect here. Only current
  // values are shown, hence no growth list.
  WinPetEquip::ShowPropertyText(WinPetEquip::PropertyTexts(root, "bg/menu1/{0}/item{1}/Text1", 1), row.get(), nullptr);
  const auto prop = Config::PropData::GetItem(configId);
  templateparts::SetLabel(root->Find("bg/menu2/info"), prop ? prop->prop_explain() : std::string());
  // The label depends on the same save_pet test as the button's tap handler; keep the two in step,
  // or the text would announce the opposite action.
  if (SceneObject* wear = root->Find("bg/menu2/btn2"))
    templateparts::SetLabel(wear->FindChild("dir"), parts::Text(save_pet ? "-100349" : "-1005017"));
}

// Closes on a wear answer without looking at its content. The flag keeps an answer that arrives
// during or after destruction from closing the window again.
void WinPetEquipDetail::RevPetTakeOnEquip(std::any) {
  if (!IsDestroy) Close();
}

void WinPetEquipDetail::OnDestroy() {
  // Set before the view is removed, so that the answer handler already sees the window as gone.
  IsDestroy = true;
  if (viewAdded_)
    if (NDCPet* pet = OldEquipPetController()) pet->RemoveView(gameObject());
  MainWin::OnDestroy();
}

// --- The purchase window ---

void WinPetEquipBuy::Start() {
  MainWin::Start();
  // The tap sits on the window's root object, so tapping it dismisses the window.
  templateparts::OnTap(
      this, gameObject(), [this] { Close(); }, UIPointerEventTrigger::UIType::Other,
      templateparts::EarlierTaps::Replace);
}
