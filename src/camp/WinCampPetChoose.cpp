/*
 * Lists the bag pets that may be sold for camp points, collects the player's picks and sends them
 * for sale. Start calls Build, which filters and sorts the ids and lets a routine clone one cell
 * per pet. Each cell carries its pet's id as its object name, and taps, batch selection, the
 * points sum and the sale request read the id back from there. Clone_list holds the cells made and
 * choose_pets the picked ones in picking order; a change to the picks ends in RefChooseIntegral.
 * The sale answer hides the sold cells and moves the comparison window to a cell that is left.
 */
#include "camp/WinCampPetChoose.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "model/Pet.h"
#include "model/User.h"
#include "pets/roster/PetRebornEstimate.h"
#include "pets/roster/WinPetBagChoose.h"
#include "pets/roster/WinPetParent.h"
#include "protocol/camp/NDCCamp.h"
#include "protocol/camp/camp.pb.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "tables/PetTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/MainWin.h"
#include "ui/windows/WinInit.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

using namespace familyparts;
using namespace templateparts;

namespace {

constexpr const char* kSaleCellPath = "bg/list/item";
constexpr const char* kSaleVerb = "-100237";

// Looks the pet up by id on each use instead of keeping a pointer, because a pet can leave the bag
// while its cell is still in the list. Callers must handle null, which also comes back when no
// user is loaded.
Model::Pet* SalePet(int64_t id) { return Model::User::Me ? Model::User::Me->GetPet(id) : nullptr; }

bool SaleInList(const std::vector<int64_t>& list, int64_t id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

// Reads the pet id from the cell's name, which ShowItemInfo sets. stoll throws on a name that does
// not start with a number or does not fit, so such a name, for example the template's "item",
// gives 0 instead of an exception.
int64_t SaleCellId(engine::SceneObject* cell) {
  if (!cell) return 0;
  try {
    return std::stoll(cell->name());
  } catch (...) {
    return 0;
  }
}

}  // namespace

// Defined here so that the header can do without WinPetParent's definition. The comparison window
// gets a raw pointer to this record, so it must stay at one address for as long as that window is
// open.
struct WinCampPetChoose::ContrastState {
  WinPetParent::SaveBattlePetInfo info;
};

WinCampPetChoose::WinCampPetChoose() : contrast_(std::make_unique<ContrastState>()) {}
// A copy gets a record of its own, so two windows do not write the same line-up. The pet lists,
// the picks and the comparison window are not taken over; they start empty.
WinCampPetChoose::WinCampPetChoose(const WinCampPetChoose& other)
    : FamilyWin(other), contrast_(std::make_unique<ContrastState>()) {}
// Defaulted here rather than in the header because the unique_ptr members need the complete types
// of WinPetParent and ContrastState to delete them.
WinCampPetChoose::~WinCampPetChoose() = default;

void WinCampPetChoose::OnInit(std::any) {}

// Edits the list in place and keeps the order of what remains. Without a user every id is dropped.
// The null test on the pet has to come first, since the tests below read the pet.
void WinCampPetChoose::CleanNoSellPet(std::vector<int64_t>& ids) {
  Model::User* me = Model::User::Me.get();
  std::erase_if(ids, [me](int64_t id) {
    Model::Pet* pet = SalePet(id);
    if (!pet || !me) return true;
    if (me->PetFollowId == pet->Id) return true;
    if (!pet->isIndentify || pet->family_help_status) return true;
    if (me->m_PetBattleContainerData && SaleInList(me->m_PetBattleContainerData->BattlePetsList, pet->Id)) return true;
    if (me->m_DefBattleConData && SaleInList(me->m_DefBattleConData->BattlePetsList, pet->Id)) return true;
    if (pet->IsBind) return true;
    // A non-empty item base means that a rebirth would give something back, so the pet is kept out
    // of the sale.
    return !PetRebornEstimate::GetItemBase(*pet).empty();
  });
}

int64_t WinCampPetChoose::PointsOf(const Model::Pet& pet) {
  auto row = Config::PetData::GetPetData(pet.ProtoId);
  if (!row || row->Campexchange_value.empty()) return 0;
  // Highest grade first: grade g pays the row (count - g).
  // Guard: a grade above the row count (or below 1) would index outside the
  // grade table and read past its end; such a pet is paid the nearest row.
  const int64_t count = static_cast<int64_t>(row->Campexchange_value.size());
  // With five rows, grade 5 gives index 0 and grade 1 gives index 4. Grade 7 gives -2 and is
  // raised to 0, grade 0 gives 5 and is lowered to 4. The empty table has already returned above,
  // so the upper bound is at least 0.
  const int64_t at = std::clamp<int64_t>(count - pet.GetPetAptitudeIndex(), 0, count - 1);
  const auto& entry = row->Campexchange_value[static_cast<size_t>(at)];
  // The points are the entry's second number; an entry with fewer than two pays 0.
  return entry.size() > 1 ? entry[1] : 0;
}

void WinCampPetChoose::Awake() {
  FamilyWin::Awake();
  Receive(NDCCamp::kOnCampPetSell, &WinCampPetChoose::OnCampPetSell);
  Receive(kBatchReleaseSelect, &WinCampPetChoose::BatchReleaseSelect);
}

void WinCampPetChoose::Start() {
  FamilyWin::Start();
  // Must exist before Build, because ShowItemInfo draws each cell through it.
  petParent_ = std::make_unique<WinPetParent>(this);
  if (NDCCamp* camp = NDCCamp::Instance()) camp->AddView(NDCCamp::kOnCampPetSell, gameObject());
  OnPlainTap(this, Child(gameObject(), "bg/close"), [this] { WinClose(); });
  OnPlainTap(this, Child(gameObject(), "bg/btn_batch"), [] {
    if (WindowManager* windows = WindowManager::Instance().get())
      windows->CreateWindow(BundlePath::pet_ui, MainWinFile::pet_batch_relase, "WinPetBatchRelease")
          ->SetShowCoverBack(true)
          .Open();
  });
  OnPlainTap(this, Child(gameObject(), "bg/btn_reset"), [this] { Reset(); });
  OnPlainTap(this, Child(gameObject(), "bg/btn_ok"), [this] { Confirm(); });
  // The template cell is only a pattern to clone from, so it is hidden before Build makes the
  // first copy.
  Show(Child(gameObject(), kSaleCellPath), false);
  Build();
}

void WinCampPetChoose::OnDestroy() {
  // The comparison window reads this window's line-up record: it goes too.
  CloseContrast();
  if (NDCCamp* camp = NDCCamp::Instance()) camp->RemoveView(gameObject());
  FamilyWin::OnDestroy();
}

void WinCampPetChoose::Build() {
  choose_pets.clear();
  Clone_list.clear();
  if (Model::User* me = Model::User::Me.get()) {
    me->PetBagListSort();
    pets = me->PetBagList();
  }
  CleanNoSellPet(pets);
  Show(Child(gameObject(), "bg/tip"), pets.empty());
  if (!pets.empty()) {
    // Runs before the cells are made, because the cells follow the order of pets at that moment.
    WinPetBagChoose::GetReleasePetsSort(pets);
    StartRoutine(MakeCells());
  }
  // Called with no picks, so the label starts with the current points and +0.
  RefChooseIntegral();
}

// Spreads the cloning over time so that a large bag does not stall the window. The test also holds
// at index 0, so the first cell comes alone and then 24 follow per wait: 50 pets are made as 1,
// 24, 24 and 1. No wait follows the last cell.
engine::Routine WinCampPetChoose::MakeCells() {
  static const engine::WaitForSeconds pause{0.1f};
  // A copy, since pets is a public member that can change while the routine is suspended.
  const std::vector<int64_t> ids = pets;
  for (size_t i = 0; i < ids.size(); ++i) {
    ShowItemInfo(ids[i]);
    if (i % kCellsPerWait == 0 && i + 1 < ids.size()) co_await pause;
  }
}

void WinCampPetChoose::ShowItemInfo(int64_t petId) {
  engine::SceneObject* item = Child(gameObject(), kSaleCellPath);
  if (!item) return;
  engine::SceneObject* cell = engine::Instantiate(item, item->parent());
  cell->SetName(std::to_string(petId));
  Model::Pet* pet = SalePet(petId);
  if (petParent_) petParent_->RefreshPetItemInfo(pet, cell);
  ShowPetBagBattleTip(pet, cell);
  SetPicked(cell, false, false);
  // Asked for by each cell, but OpenContrast returns at once when a comparison window is already
  // held.
  if (pet) OpenContrast(pet);
  OnPlainTap(this, cell, [this, ref = engine::Ref<engine::SceneObject>(cell)] { ClickCell(ref.get()); });
  cell->SetActive(true);
  Clone_list.emplace_back(cell);
}

// Picks the badges of a cell: family help shows icon3 alone, line-up and following together show
// icon2, and either one alone shows icon0 or icon1. CleanNoSellPet has dropped pets in these
// states, so here a badge appears only if the state changed after the filter ran.
void WinCampPetChoose::ShowPetBagBattleTip(const Model::Pet* pet, engine::SceneObject* cell) {
  engine::SceneObject* group = cell ? cell->Find("bg/pet_bj") : nullptr;
  if (!group) return;
  group->SetActive(pet != nullptr);
  if (!pet) return;
  static constexpr const char* kSprites[4] = {"czz", "gsz", "czz", "txt_bangzhu"};
  Model::User* me = Model::User::Me.get();
  const bool help = !pet->isIndentify && pet->family_help_status;
  const bool lineUp = me && ((me->m_PetBattleContainerData && SaleInList(me->m_PetBattleContainerData->BattlePetsList, pet->Id)) ||
                             (me->m_DefBattleConData && SaleInList(me->m_DefBattleConData->BattlePetsList, pet->Id)));
  const bool follows = me && me->PetFollowId == pet->Id;
  for (int b = 0; b < 4; ++b) {
    engine::SceneObject* icon = group->FindChild("icon" + std::to_string(b));
    if (!icon) continue;
    bool on = false;
    if (help)
      on = b == 3;
    else if (lineUp && follows)
      on = b == 2;
    else
      on = (b == 0 && lineUp) || (b == 1 && follows);
    icon->SetActive(on);
    if (on) ChangeSpriteAsync(Localization::GetLangBundle(), kSprites[b], icon->GetComponent<engine::Image>());
  }
}

bool WinCampPetChoose::IsPicked(engine::SceneObject* cell) const {
  return std::any_of(choose_pets.begin(), choose_pets.end(), [cell](const auto& c) { return c.get() == cell; });
}

void WinCampPetChoose::SetPicked(engine::SceneObject* cell, bool picked, bool current) {
  if (!cell) return;
  Show(cell->Find("bg/frame/choose"), picked);
  Show(cell->Find("bg/frame/now"), current);
}

// Toggles the pick of one cell. The busy test runs again on each tap because the pet's state can
// change after the list was built. Taking a pick back leaves the comparison on the pet it shows
// and hands the "now" mark to no other cell.
void WinCampPetChoose::ClickCell(engine::SceneObject* cell) {
  if (!cell) return;
  Model::Pet* pet = SalePet(SaleCellId(cell));
  if (!pet) return;
  if (const auto busy = WinPetBagChoose::BusyOf(*pet); busy != WinPetBagChoose::Busy::None)
    return Tip(Localization::StrFormat(WinPetBagChoose::BusyText(busy), TextOfId(kSaleVerb)), 5);
  if (IsPicked(cell)) {
    std::erase_if(choose_pets, [cell](const auto& c) { return c.get() == cell; });
    SetPicked(cell, false, false);
  } else {
    // Appended at the end, since Confirm sends the picks in this order.
    choose_pets.emplace_back(cell);
    for (const auto& other : Clone_list)
      if (other && other.get() != cell) Show(other->Find("bg/frame/now"), false);
    SetPicked(cell, true, true);
    ShowInContrast(pet);
  }
  RefChooseIntegral();
}

// Brings each visible cell in line with the stage and grade grid, adding or dropping picks as
// needed. A cell whose stage or grade the grid does not cover keeps its present pick. The "now"
// mark and the comparison window are left alone, since no single cell is the latest pick.
void WinCampPetChoose::BatchReleaseSelect(const std::map<int32_t, std::vector<bool>>& selected) {
  for (const auto& ref : Clone_list) {
    engine::SceneObject* cell = ref.get();
    // Guard: a sold cell stays hidden in the list until its pet leaves the
    // bag; picked by a batch it would be sold a second time, unseen.
    if (!cell || !cell->activeSelf()) continue;
    Model::Pet* pet = SalePet(SaleCellId(cell));
    auto row = pet ? Config::PetData::GetPetData(pet->ProtoId) : nullptr;
    if (!pet || !row) continue;
    // The tap's refusals without awake practice: a pet in practice is picked.
    if (WinPetBagChoose::BusyOf(*pet, false) != WinPetBagChoose::Busy::None) continue;
    // The map counts stages from 0 and its lists count grades from 0: a pet of stage 2 and grade 3
    // is decided by entry 2 of list 1.
    auto stage = selected.find(row->pet_stage - 1);
    if (stage == selected.end()) continue;
    const int grade = pet->GetPetAptitudeIndex();
    if (grade < 1 || static_cast<size_t>(grade) > stage->second.size()) continue;
    const bool want = stage->second[static_cast<size_t>(grade - 1)];
    const bool picked = IsPicked(cell);
    if (want && !picked) {
      choose_pets.emplace_back(cell);
      Show(cell->Find("bg/frame/choose"), true);
    } else if (!want && picked) {
      std::erase_if(choose_pets, [cell](const auto& c) { return c.get() == cell; });
      Show(cell->Find("bg/frame/choose"), false);
    }
  }
  RefChooseIntegral();
}

void WinCampPetChoose::Reset() {
  for (const auto& cell : choose_pets) SetPicked(cell.get(), false, false);
  choose_pets.clear();
  RefChooseIntegral();
}

// Sums PointsOf over the picks and shows it beside the points already owned: 100 owned and picks
// worth 30 and 20 read as 100 +50. A pick without a pet or table row is logged and ends the method
// before the label is written.
void WinCampPetChoose::RefChooseIntegral() {
  int64_t sum = 0;
  for (const auto& cell : choose_pets) {
    const int64_t id = SaleCellId(cell.get());
    Model::Pet* pet = SalePet(id);
    if (!pet) {
      Qz::Logger::LogError(Qz::Format("宠物背包找不到这个实力id 宠物{0}", id));
      return;
    }
    if (!Config::PetData::GetPetData(pet->ProtoId)) {
      Qz::Logger::LogError(Qz::Format("PetData找不到这个id 宠物{0}", pet->ProtoId));
      return;
    }
    sum += PointsOf(*pet);
  }
  const int64_t points = Model::User::Me ? Model::User::Me->CampIntegral : 0;
  SetLabel(Child(gameObject(), "bg/points"), Qz::Format("{0}:{1} +<color=#acc968>{2}</color>", TextOfId("-300799"), points, sum));
}

// Only sends. The picks and their marks stay until OnCampPetSell hides and clears them, so the
// list looks the same while the answer is awaited.
void WinCampPetChoose::Confirm() {
  Pb::CampPetSell_Req request;
  for (const auto& cell : choose_pets) request.add_pets(static_cast<int32_t>(SaleCellId(cell.get())));
  if (NDCCamp* camp = NDCCamp::Instance()) camp->SendCampPetSell(request);
}

void WinCampPetChoose::OnCampPetSell() {
  const int64_t points = Model::User::Me ? Model::User::Me->CampIntegral : 0;
  Tip(TextOfId("-300449") + TextOfId("-300743") + ":" + std::to_string(points), 3);
  // The sold cells must be hidden before the search below, which takes the first active cell as
  // one still for sale.
  for (const auto& cell : choose_pets)
    if (cell) cell->SetActive(false);
  choose_pets.clear();
  engine::SceneObject* left = nullptr;
  for (const auto& cell : Clone_list)
    if (cell && cell->activeSelf()) {
      left = cell.get();
      break;
    }
  if (!left) {
    CloseContrast();
  } else if (Model::Pet* pet = SalePet(SaleCellId(left))) {
    ShowInContrast(pet);
  } else {
    Qz::Logger::LogError("找不到这个宠物+" + left->name());
  }
  RefChooseIntegral();
}

void WinCampPetChoose::WinClose() {
  CloseContrast();
  // Set before Close so that a comparison window still being opened sees it in its callback and
  // closes itself.
  isClose = true;
  Close();
}

// --- The comparison window ---

std::any WinCampPetChoose::ContrastParam(Model::Pet* pet) {
  WinPetParent::SaveBattlePetInfo& info = contrast_->info;
  info.battlePetsType = WinPetParent::BattlePetsType::ATT;
  const Model::User* me = Model::User::Me.get();
  info.attbattlePets = me && me->m_PetBattleContainerData ? me->m_PetBattleContainerData->BattlePetsList
                                                          : WinPetParent::LineUp{};
  // The cast matters because std::any keeps the exact static type; without it the parameter would
  // hold a WinCampPetChoose pointer, and a reader asking for MainWin* would not find it.
  return std::any(std::vector<std::any>{std::vector<Model::Pet*>{pet, nullptr, nullptr}, &info,
                                        static_cast<MainWin*>(this), false, true});
}

void WinCampPetChoose::OpenContrast(Model::Pet* pet) {
  if (winPetContrast) return;
  WindowManager* windows = WindowManager::Instance().get();
  if (!windows) return;
  // The open callback can run after this window is gone, so it holds a Ref and tests it instead of
  // capturing this.
  engine::Ref<WinCampPetChoose> self(this);
  windows->CreateWindow(BundlePath::pet_ui, MainWinFile::pet_contrast, "WinPetContrast")
      ->SetParam(ContrastParam(pet))
      .SetShowCoverBack(false)
      .SetOpenWindowCallBack(WindowManager::Winopencallback([self](MainWin* win) {
        if (!win) return;
        WinCampPetChoose* sale = self.get();
        // Closed meanwhile: the comparison has nothing to stand beside.
        if (!sale || sale->isClose) return win->Close();
        sale->winPetContrast = engine::Ref<MainWin>(win);
      }))
      .Open();
}

// Reuses the open window: new parameters go in first, then InitData is invoked by name to redraw
// from them. A pick made before the window has opened changes nothing there.
void WinCampPetChoose::ShowInContrast(Model::Pet* pet) {
  MainWin* contrast = winPetContrast.get();
  if (!contrast || !pet) return;
  InitWindow(contrast, ContrastParam(pet));
  contrast->Invoke("InitData");
}

void WinCampPetChoose::CloseContrast() {
  MainWin* contrast = winPetContrast.get();
  // The reference is cleared before the close, so a second call, such as OnDestroy after WinClose,
  // finds nothing left to close.
  winPetContrast = engine::Ref<MainWin>();
  if (contrast) contrast->Close();
}

namespace CampPetSale {

void Register() { engine::ComponentRegistry::Register<WinCampPetChoose>(WinCampPetChoose::kClassName); }

}  // namespace CampPetSale
