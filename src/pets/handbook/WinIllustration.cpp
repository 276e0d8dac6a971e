/*
 * Drives the handbook window from its opening slide to its close. Start resolves the nodes, lets
 * InitFill sort the pet table into per-page row lists and counts, and only then shows a page,
 * because the page routine reads those lists. SwitchPanel starts CreataPet, which turns a page's
 * rows into cells over several frames and afterwards adds whatever is still missing. The cells are
 * found again through the scene tree (CellsOf) rather than kept in a list. Closing runs through
 * routines that let the slides play before the windows go.
 */
#include "pets/handbook/WinIllustration.h"

#include <algorithm>

#include "engine/core/AnyParam.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Routine.h"
#include "engine/tween/TransformTweens.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "pets/handbook/HandbookShared.h"
#include "pets/handbook/WinIllustrationPetInforSingle.h"
#include "pets/handbook/WinSingleIllustration.h"
#include "protocol/pet/ControlGetNewIllustrationData.h"
#include "tables/HandbookTables.h"
#include "ui/localization/Localization.h"
#include "ui/redpoint/RPPListener.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

using HandbookShared::EvolveKind;

namespace {

constexpr const auto& kTabNames = WinIllustration::kTabNames;
// Local positions the slides end at: the panel comes in at x 310 and leaves towards 1000, the ball
// bar rests at y 280 and leaves towards 400.
constexpr float kPanelInX = 310, kPanelOutX = 1000;
constexpr float kBallsInY = 280, kBallsOutY = 400;
constexpr float kEntryAwayY = 750;
constexpr int kCellsPerFrame = 3;

// Null both when there is no window manager and when no entry window is open, so callers test the
// result before using it.
MainWin* EntryWindow() {
  auto manager = WindowManager::Instance();
  return manager ? manager->GetWindow("WinSingleIllustration") : nullptr;
}

// Hides the chosen frame of the entry window's cell and slides the window up.
void SlideEntryAway(MainWin* entry) {
  // Either the cast or the chosen cell may give null; then only the frame step is skipped and the
  // slide still runs. The entry itself must not be null, since the tween reads its object.
  auto* single = dynamic_cast<WinSingleIllustration*>(entry);
  if (single && single->CurrentChoosePet()) templateparts::Show(single->CurrentChoosePet()->ChooseBorder(), false);
  engine::DOLocalMoveY(entry->gameObject(), kEntryAwayY, 1).SetEase(engine::Ease::OutBack);
}

}  // namespace

void WinIllustration::Register() { engine::ComponentRegistry::Register<WinIllustration>("WinIllustration"); }

WinIllustration* WinIllustration::Open() {
  auto manager = WindowManager::Instance();
  return manager ? dynamic_cast<WinIllustration*>(manager->GetWindow("WinIllustration")) : nullptr;
}

void WinIllustration::Awake() {
  MainWin::Awake();
  // Registers the refresh under a name, so the sender needs no pointer to this window. The id it
  // carries is a pet kind, matched against cell names.
  Receive(ControlGetNewIllustrationData::kUpdateCell, &WinIllustration::UpdatePetIllustrationData);
}

void WinIllustration::OnInit(std::any param) {
  MainWin::OnInit(param);
  // A parameter of another type leaves the index unset, which FirstPage treats as page 0. To have
  // an effect this must run before Start, which reads the index once.
  if (const auto* index = engine::ParamCast<std::vector<int32_t>>(&param)) _fastOpenIndexArray = *index;
}

std::optional<int> WinIllustration::FirstPage(const std::optional<std::vector<int32_t>>& fastOpen) {
  if (!fastOpen) return 0;
  // Zeros are skipped, so {0, 2} gives page 3, while {0, 0} falls through to no page. The result
  // has no upper bound here; SwitchPanel does the range check.
  for (int32_t v : *fastOpen)
    if (v != 0) return v + 1;
  return std::nullopt;
}

std::vector<int64_t> WinIllustration::PageKeys(const Config::PetData& row) {
  std::vector<int64_t> keys;
  // Widening to 64 bits before the arithmetic keeps an extreme kind from overflowing. A row with
  // first kind 3 and second kind 1 gets the keys 2 and 3, so it appears on both pages.
  if (const int32_t k1 = EvolveKind(row.pet_evo1); !row.pet_evo1.empty()) keys.push_back(int64_t{k1} - 1);
  if (const int32_t k2 = EvolveKind(row.pet_evo2); !row.pet_evo2.empty()) keys.push_back(int64_t{k2} + 2);
  return keys;
}

// A row with both kinds raises two counters: first kind 2 and second kind 1 add one to counters[1]
// and one to counters[3]. Kinds outside the ranges are ignored, which also keeps the index inside
// the array.
void WinIllustration::CountRow(const Config::PetData& row, std::array<int32_t, kPages>& counters) {
  if (!row.pet_evo1.empty())
    if (const int32_t k1 = EvolveKind(row.pet_evo1); k1 >= 1 && k1 <= 3) ++counters[k1 - 1];
  if (!row.pet_evo2.empty())
    if (const int32_t k2 = EvolveKind(row.pet_evo2); k2 >= 1 && k2 <= 2) ++counters[k2 + 2];
}

void WinIllustration::FindChildren() {
  engine::SceneObject* root = gameObject();
  for (int p = 0; p < kPages; ++p) BtnArray[p] = templateparts::NodeRef(root, std::string("Illustration/ToggleGroup/") + kTabNames[p]);
  _back_Btn = templateparts::NodeRef(root, "BT_Back");
  _rule_btn = templateparts::NodeRef(root, "Illustration/Title/Rule");
  _illustrationPanel = templateparts::NodeRef(root, "Illustration");
  engine::SceneObject* pages = root->Find("Illustration/CorrespondencesPanel");
  _petGrid = templateparts::NodeRef(root, "Illustration/CorrespondencesPanel/PetGrid");
  for (int p = 0; p < kPages; ++p) {
    // Pages are taken by position, not by name: child 0 is passed over and children 1 to 5 become
    // pages 0 to 4. Reordering these children in the layout would put cells and texts on the wrong
    // page.
    engine::SceneObject* page = pages ? pages->GetChild(p + 1) : nullptr;
    _correspondencesPanel[p] = engine::Ref<engine::SceneObject>(page);
    _petGroup[p] = engine::Ref<engine::SceneObject>(page ? page->Find("Mask/PetGroup") : nullptr);
    _describeText[p] = engine::Ref<engine::SceneObject>(page ? page->Find("DescribeText") : nullptr);
  }
  _apoxMirvBallGroup = templateparts::NodeRef(root, "ApoxMirvBallGroup");
  _normalBall = templateparts::NodeRef(root, "ApoxMirvBallGroup/NormalBall/Text");
  _superBall = templateparts::NodeRef(root, "ApoxMirvBallGroup/SuperBall/Text");
  _ultimateBall = templateparts::NodeRef(root, "ApoxMirvBallGroup/UltimateBall/Text");
}

void WinIllustration::Start() {
  MainWin::Start();
  FindChildren();
  if (_illustrationPanel)
    engine::DOLocalMoveX(_illustrationPanel.get(), kPanelInX, 0.5f).SetEase(engine::Ease::OutBack);
  // Must come before SwitchPanel: it fills the row lists that CreataPet copies and clears the
  // built flags. Run afterwards, it would mark a page under construction as not built.
  InitFill();
  if (const auto page = FirstPage(_fastOpenIndexArray)) SwitchPanel(*page);
  _displayFirstInInitPanel.Stop();
  _displayFirstInInitPanel = StartRoutine(DisplayFirstInInitPanel());
  engine::Ref<WinIllustration> self(this);
  for (const auto& tab : BtnArray)
    AddEventCallBack(tab.get(), engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [this](engine::PointerEventData& e) { ClickEvolveType(e.selectedObject.get()); }),
                     UIType::Tab);
  AddEventCallBack(_back_Btn.get(), engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self, [this](engine::PointerEventData&) { ClickClose(); }), UIType::UICloseButton);
  AddEventCallBack(_rule_btn.get(), engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self, [this](engine::PointerEventData&) { OpenRule(); }), UIType::CommonButton);
  // A click on the background puts the entry window away.
  AddEventCallBack(gameObject(), engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self,
                                     [this](engine::PointerEventData&) {
                                       // Forgets the recorded entry, then restarts the slide
                                       // routine, so repeated background clicks leave one pending
                                       // close instead of several.
                                       _recordPetIllustrationID.clear();
                                       _moveToCloseWinSingleIllustration.Stop();
                                       _moveToCloseWinSingleIllustration =
                                           StartRoutine(MoveToCloseWinSingleIllustration());
                                     }),
                   UIType::Other);
  for (int p = 0; p < kPages; ++p) {
    if (!BtnArray[p]) continue;
    auto* rp = BtnArray[p]->AddComponent<RPP::RPPListener>();
    // The inner check counts pages from 1, hence p + 1. The index is captured by value because the
    // callback outlives this loop.
    rp->RegRPPEvents({GlobalEvent_Type::红点_图鉴_新图鉴, GlobalEvent_Type::红点_图鉴_升级图鉴}, [p] {
      const auto* handbook = HandbookShared::Handbook();
      return handbook && handbook->AnyRPShow_Inner(p + 1);
    });
    rp->OnUpdateEvent();
  }
}

void WinIllustration::InitFill() {
  if (_apoxMirvBallGroup) engine::DOLocalMoveY(_apoxMirvBallGroup.get(), kBallsInY, 0.5f);
  // The normal, super and ultimate balls are the items 10010018 to 10010020.
  const Model::User* me = Model::User::Me.get();
  const std::pair<const engine::Ref<engine::SceneObject>*, int32_t> balls[] = {
      {&_normalBall, 10010018}, {&_superBall, 10010019}, {&_ultimateBall, 10010020}};
  for (const auto& [label, item] : balls)
    templateparts::SetLabel(label->get(), std::to_string(me ? me->PileItemNum(item) : 0));
  // Flags, totals and lists are reset together, so a second fill would not add the same rows to
  // the old ones.
  _isCreatePetIllustration = {};
  _allNum = {};
  _petIllustrationByEvoTypeDic.clear();
  for (const auto& [id, row] : Config::PetData::PetDataConfigDic) {
    if (!row) continue;
    CountRow(*row, _allNum);
    for (int64_t key : PageKeys(*row)) _petIllustrationByEvoTypeDic[key].push_back(row);
  }
  VariousTypesAllNumList.assign(_allNum.begin(), _allNum.end());
  _recordGet = {};
  // Owned kinds pass through the same CountRow as the totals, so both numbers of a page follow one
  // rule. Ids without a table row are left out.
  if (const auto* handbook = HandbookShared::Handbook())
    for (int32_t id : handbook->CurrentOwnPetIllustrationList)
      if (const auto row = Config::PetData::GetPetData(id)) CountRow(*row, _recordGet);
  RecordCurrentOwnPetVariousTypesAllNumList.assign(_recordGet.begin(), _recordGet.end());
  // The sum runs over pages, not over kinds: an owned kind that counts on two pages adds two here.
  _recordOwnPetIllustrationVariousTypesAllNumber = 0;
  for (int32_t n : _recordGet) _recordOwnPetIllustrationVariousTypesAllNumber += n;
  _recordDescribeForJSList.clear();
  // Descriptions are matched to pages by their position in this list, so the table's iteration
  // order decides which page gets which text.
  for (const auto& [id, row] : Config::PetIllustrationsData::PetIllustrationsDataConfigDic)
    if (row) _recordDescribeForJSList.push_back(row->info);
  InitDescribeText();
}

void WinIllustration::InitDescribeText() {
  for (int p = 0; p < kPages; ++p) {
    // With fewer descriptions than pages the remaining pages get an empty one, and their counts
    // are still shown.
    const std::string describe = p < static_cast<int>(_recordDescribeForJSList.size()) ? _recordDescribeForJSList[p] : "";
    templateparts::SetLabel(_describeText[p].get(), Localization::StrFormat(kPageTextIds[p], _recordGet[p], _allNum[p], describe));
  }
}

void WinIllustration::ClickEvolveType(engine::SceneObject* tab) {
  if (!tab) return;
  // The tab is recognised by the name of the object clicked. A name that is not in kTabNames, such
  // as that of a child object, changes nothing.
  for (int p = 0; p < kPages; ++p)
    if (tab->name() == kTabNames[p]) {
      SwitchPanel(p);
      return;
    }
}

void WinIllustration::SwitchPanel(int index) {
  // All pages are hidden before the index is checked, so an index out of range leaves the window
  // with no page showing.
  for (const auto& page : _correspondencesPanel) templateparts::Show(page.get(), false);
  // Guard: a page outside the five would be read out of range.
  if (index < 0 || index >= kPages) return;
  templateparts::Show(_correspondencesPanel[index].get(), true);
  // Only the routine of the page being shown is restarted; one started for another page is not
  // stopped here and may go on filling it while hidden.
  _createPetIllustration[index].Stop();
  _createPetIllustration[index] = StartRoutine(CreataPet(index));
}

// Reads the cells from the page's children in sibling order and skips children without the cell
// component. The pointers are plain, so a routine that waits after this call has to hold them as
// Refs, as CreataPet does.
std::vector<WinIllustrationPetInforSingle*> WinIllustration::CellsOf(int index) const {
  std::vector<WinIllustrationPetInforSingle*> cells;
  engine::SceneObject* parent = index >= 0 && index < kPages ? _petGroup[index].get() : nullptr;
  if (!parent) return cells;
  for (int i = 0; i < parent->childCount(); ++i)
    if (auto* cell = parent->GetChild(i)->GetComponent<WinIllustrationPetInforSingle>()) cells.push_back(cell);
  return cells;
}

WinIllustrationPetInforSingle* WinIllustration::CreateCell(int index, const Row& row) {
  engine::SceneObject* parent = _petGroup[index].get();
  if (!_petGrid || !parent) return nullptr;
  // The cell is named after its pet id. UpdatePetIllustrationData and the frame handling in
  // ActiveChooseBorder find and compare cells by that name, so it must stay the bare id.
  engine::SceneObject* obj = HandbookShared::Place(_petGrid.get(), parent, std::to_string(row->pet_id));
  auto* cell = obj->AddComponent<WinIllustrationPetInforSingle>();
  cell->InitData(row);
  return cell;
}

engine::Routine WinIllustration::CreataPet(int index) {
  static const engine::WaitForSeconds settle{0.1f};
  if (index < 0) co_return;
  std::vector<Row> rows;
  if (auto it = _petIllustrationByEvoTypeDic.find(index); it != _petIllustrationByEvoTypeDic.end()) rows = it->second;
  // The list is taken by value because the routine suspends while walking it. With seven rows it
  // pauses after the third and the sixth, and the seventh is made in the third frame.
  auto build = [this, index](std::vector<Row> list) -> engine::Routine {
    int made = 0;
    for (const auto& row : list) {
      CreateCell(index, row);
      if (++made % kCellsPerFrame == 0) co_await engine::NextFrame{};
    }
  };
  if (!_isCreatePetIllustration[index]) {
    // Set before the first wait, so a restart in the middle of the build skips this step and goes
    // to the completion pass, which adds only the absent rows. Setting it after the build would
    // make the restart create the first cells twice.
    _isCreatePetIllustration[index] = true;
    co_await build(rows);
  }
  co_await settle;
  // Completion: a build cut short by a switch leaves rows without a cell.
  std::vector<engine::Ref<WinIllustrationPetInforSingle>> taken;
  // Held as Refs because the cells may be destroyed during the waits below.
  for (auto* cell : CellsOf(index)) taken.emplace_back(cell);
  if (taken.size() != rows.size()) {
    std::vector<Row> missing;
    // If a build of seven rows was stopped after three cells, the other four rows are collected
    // here and appended behind the existing ones.
    for (const auto& row : rows)
      if (std::none_of(taken.begin(), taken.end(), [&](const auto& c) { return c && c->_petData == row; }))
        missing.push_back(row);
    co_await build(missing);
  }
  co_await settle;
  // Covers the cells that existed before the completion build; those just added have started their
  // own loads in InitData.
  for (const auto& cell : taken)
    if (cell) cell->CheckLoad();
}

engine::Routine WinIllustration::DisplayFirstInInitPanel() {
  static const engine::WaitForSeconds wait{0.5f};
  co_await wait;
  // If another page was opened first, page 0 has no cells yet and nothing is chosen. Otherwise the
  // first cell is handled as if it had been clicked, which opens its entry window.
  const auto cells = CellsOf(0);
  if (!cells.empty()) cells.front()->OnClick(cells.front()->gameObject());
}

void WinIllustration::UpdatePetIllustrationData(int32_t id) {
  const std::string name = std::to_string(id);
  for (int p = 0; p < kPages; ++p)
    for (auto* cell : CellsOf(p))
      if (cell->gameObject()->name() == name) {
        cell->ChackPet();
        return;
      }
}

// Adds up the first bonus of each unlocked entry at its current level. The result is a list rather
// than a map to keep the order of arrival, so names are searched linearly. It is cleared first and
// therefore stays empty when there is no handbook.
void WinIllustration::GetAllOwnIllustrationProperty(PropertyTotals& propertyDic) const {
  propertyDic.clear();
  const auto* handbook = HandbookShared::Handbook();
  if (!handbook) return;
  for (const auto& [id, entry] : handbook->AllPetIllustrationDic) {
    if (!entry || !entry->IsUnlock) continue;
    const auto pet = Config::PetData::GetPetData(id);
    if (!pet) continue;
    const auto bonus = Config::PetIllustrationsPopData::GetPetIllustrationsPopData(pet->Pop_ID, entry->PetIllustrationLv);
    // Elements 1 and 2 are read below, so a bonus with fewer than three values is skipped.
    if (!bonus || bonus->add_prop.empty() || bonus->add_prop[0].size() < 3) continue;
    const std::string name = Config::PetIllustrationsPopData::GetAddpropName(bonus->add_prop[0][1]);
    const int32_t value = bonus->add_prop[0][2];
    // Equal names merge: bonuses of 10 and 5 under one name become a single line of 15.
    auto it = std::find_if(propertyDic.begin(), propertyDic.end(), [&](const auto& e) { return e.first == name; });
    if (it == propertyDic.end())
      propertyDic.emplace_back(name, value);
    else
      it->second += value;
  }
}

void WinIllustration::ClickClose() {
  // Stops a pending background-click close, since CloseRoutine slides and closes the entry window
  // itself.
  _moveToCloseWinSingleIllustration.Stop();
  StartRoutine(CloseRoutine());
}

engine::Routine WinIllustration::CloseRoutine() {
  engine::Ref<MainWin> entry(EntryWindow());
  if (entry) SlideEntryAway(entry.get());
  if (_apoxMirvBallGroup) engine::DOLocalMoveY(_apoxMirvBallGroup.get(), kBallsOutY, 0.5f);
  if (_illustrationPanel) engine::DOLocalMoveX(_illustrationPanel.get(), kPanelOutX, 1).SetEase(engine::Ease::OutBack);
  // Half a second covers the ball bar's slide. The panel and the entry window move for a full
  // second, so they are still on their way when the windows close.
  static const engine::WaitForSeconds wait{0.5f};
  co_await wait;
  // The entry window may have been closed during the wait; the Ref is then empty.
  if (entry) entry->Close();
  Close();
}

engine::Routine WinIllustration::MoveToCloseWinSingleIllustration() {
  engine::Ref<MainWin> entry(EntryWindow());
  if (!entry) co_return;
  SlideEntryAway(entry.get());
  // Matches the one-second slide in SlideEntryAway, so the window closes when it has reached its
  // end position.
  static const engine::WaitForSeconds wait{1};
  co_await wait;
  if (entry) entry->Close();
}

void WinIllustration::Close() { MainWin::Close(); }

void WinIllustration::OpenRule() {
  if (auto manager = WindowManager::Instance())
    manager->CreateWindow(BundlePath::rule_dic_ui, MainWinFile::TipPanel_Large, "WinRuleDic")
        ->SetParam(std::vector<std::any>{1, Localization::GetString("-1004308").value_or("")})
        .SetShowCoverBack(false)
        .Open();
}
