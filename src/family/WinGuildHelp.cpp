/*
 * Shows a family's help requests on two tabs, the player's own and those of others, and lets the
 * player pick a pet to ask help for. The tabs are drawn from the help page cached in the family
 * model: server answers and notices lead back to InitData or RefreshCount, which read that cache
 * again. Row buttons send requests and do not change the rows themselves. An empty slot opens the
 * pet chooser with a callback that sends the apply request. The chooser keeps a filtered list of
 * pet ids, pages through it with reused cells, and passes the selected id to the callback on
 * Confirm.
 */
#include "family/WinGuildHelp.h"

#include <algorithm>

#include "engine/core/AnyParam.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "items/RewardCells.h"
#include "model/Family.h"
#include "model/Pet.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "net/NetDataControllerManager.h"
#include "pets/roster/WinPetParent.h"
#include "protocol/family/NDCFamily.h"
#include "protocol/family/family.pb.h"
#include "protocol/family/family_activity.pb.h"
#include "protocol/family/family_records.pb.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "tables/AppearanceTables.h"
#include "tables/FamilyTables.h"
#include "tables/PetTables.h"
#include "ui/localization/Localization.h"
#include "ui/redpoint/RPPListener.h"
#include "ui/windows/WinBase.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowManager.h"

namespace {

using engine::SceneObject;
using namespace templateparts;
using familyparts::TextOfId;
using E = GlobalEvent_Type;

// The same list of names is registered in one loop in Start; the matching handlers are bound there
// one by one, so a new response needs an entry in both places.
const char* const kHelpViews[] = {NDCFamily::kRevFamilyHelpApplyIdentifyResponse.name.data(),
                                  NDCFamily::kRevFamilyHelpReceiveResponse.name.data(),
                                  NDCFamily::kRevFamilyHelpCancelResponse.name.data(),
                                  NDCFamily::kRevFamilyHelpIdentifyResponse.name.data(),
                                  NDCFamily::kRevFamilyHelpListChangeNotify.name.data(),
                                  NDCFamily::kRevFamilyHelpAllChangeNotify.name.data()};

// Returns a pointer into the model's cached page, not a copy, so changes made through it stay in
// the cache. It is null until both the family and the page exist; fetch it afresh in each method
// instead of storing it.
Pb::Family_Help_Page_Response* HelpPage() {
  Model::FamilyTab* family = NDCFamily::Family();
  return family && family->family_Help_Page_Response ? &*family->family_Help_Page_Response : nullptr;
}

// The level in the help page wins when it is above 0; otherwise the family model's level is used,
// and 0 without a family.
int32_t HelpFamilyLevel() {
  if (const auto* page = HelpPage(); page && page->flevel() > 0) return page->flevel();
  const Model::FamilyTab* family = NDCFamily::Family();
  return family ? family->FamliyLv : 0;
}

// A decoration's picture from the item pictures (an empty name without its row).
void HelpDecoration(engine::Component* host, SceneObject* node, int32_t decoration) {
  const auto row = Config::DecorateItem::GetItem(decoration);
  auto* image = node ? node->GetComponent<engine::Image>() : nullptr;
  if (!image) return;
  ItemCell::LoadSprite(host, ItemCell::kIconBundle, row ? row->prop_icon1 : std::string(), image,
                       row ? row->prop_icon1 : std::string());
}

// Makes `list` hold exactly `count` rows copied from `proto` (kept hidden).
std::vector<SceneObject*> HelpRows(SceneObject* list, SceneObject* proto, int count) {
  std::vector<SceneObject*> rows;
  if (!list || !proto) return rows;
  WinBase::InitListData(list, proto, count, 1);
  // Starts at 1 because child 0 is the template, so rows[0] is child 1.
  for (int i = 1; i < list->childCount(); ++i) rows.push_back(list->GetChild(i));
  for (SceneObject* row : rows) row->SetActive(true);
  return rows;
}

}  // namespace

// --- The help window ---

WinGuildHelpMain::WinGuildHelpMain() = default;
// Copies the base part only. parent_ is a unique_ptr and cannot be copied; a copy gets its own
// helper when its Start runs.
WinGuildHelpMain::WinGuildHelpMain(const WinGuildHelpMain& other) : FamilyWin(other) {}
WinGuildHelpMain::~WinGuildHelpMain() = default;

void WinGuildHelpMain::Register() {
  engine::ComponentRegistry::Register<WinGuildHelpMain>(kClassName);
  engine::ComponentRegistry::Register<WinGuildHelpChoosePet>(WinGuildHelpChoosePet::kClassName);
}

// Expects a list with the close chain first and the page number second. Page 1 opens the others'
// tab and any other number the player's own. A missing or differently typed entry leaves that
// member unchanged.
void WinGuildHelpMain::OnInit(std::any param) {
  const auto* slots = engine::ParamCast<std::vector<std::any>>(&param);
  if (!slots) return;
  if (!slots->empty())
    if (const auto* chain = engine::ParamCast<CloseChain>(&(*slots)[0])) chain_ = *chain;
  if (slots->size() > 1)
    if (const auto* page = engine::ParamCast<int>(&(*slots)[1])) menuType = *page == 1 ? MenuType::OTHER : MenuType::ME;
}

int32_t WinGuildHelpMain::HelpNumberAt(int32_t level) {
  const auto row = Config::FamilyLvl::GetItem(level);
  return row ? row->Help_Number : 0;
}

// Helps the player may still give: the level's Help_Other minus the helps already counted on the
// page, so 10 allowed and 4 given leaves 6. It is 0 when the level has no row, and without a page
// nothing is subtracted.
int32_t WinGuildHelpMain::HelpsLeft() {
  const auto row = Config::FamilyLvl::GetItem(HelpFamilyLevel());
  if (!row) return 0;
  const Pb::Family_Help_Page_Response* page = HelpPage();
  return row->Help_Other - (page ? page->helpnum() : 0);
}

void WinGuildHelpMain::Start() {
  MainWin::Start();
  // Has to exist before SetMenu at the end of Start, because filling a request row uses parent_
  // without a test.
  parent_ = std::make_unique<WinPetParent>(this);
  JoinChain(chain_);
  if (NDCFamily* family = NetDataControllerManager::Singleton().GetModel<NDCFamily>()) {
    for (const char* view : kHelpViews) family->AddView(view, gameObject());
    // Remembered so that OnDestroy removes the views only if they were added.
    viewsAdded_ = true;
  }
  Receive(NDCFamily::kRevFamilyHelpApplyIdentifyResponse, &WinGuildHelpMain::OnAnswerForOwnPage);
  Receive(NDCFamily::kRevFamilyHelpReceiveResponse, &WinGuildHelpMain::OnAnswerForOwnPage);
  Receive(NDCFamily::kRevFamilyHelpCancelResponse, &WinGuildHelpMain::OnAnswerForOwnPage);
  Receive(NDCFamily::kRevFamilyHelpIdentifyResponse, &WinGuildHelpMain::OnIdentifyAnswer);
  Receive(NDCFamily::kRevFamilyHelpListChangeNotify, &WinGuildHelpMain::OnListChange);
  Receive(NDCFamily::kRevFamilyHelpAllChangeNotify, &WinGuildHelpMain::OnListChange);
  // Looks the family up again on each call instead of holding a pointer, so the red point checks
  // cope with a family that is not there.
  auto family = [] { return NDCFamily::Family(); };
  RPP::RPPListener::Watch(Child(gameObject(), "bg/menu/me"), {E::红点_家族_福利_家族帮助_申请帮助, E::红点_家族_福利_家族帮助_立即查看},
                          [family] { return family() && family()->RPPWelfareHelpMySelf(); });
  RPP::RPPListener::Watch(Child(gameObject(), "bg/menu/other"), {E::红点_家族_福利_家族帮助_帮助他人},
                          [family] { return family() && family()->RPPWelfareHelpOther(); });
  list_ = engine::Ref<SceneObject>(Child(gameObject(), "bg/list"));
  rowTemplate_ = engine::Ref<SceneObject>(Child(gameObject(), "bg/list/item"));
  count_ = engine::Ref<SceneObject>(Child(gameObject(), "bg/count"));
  Show(rowTemplate_.get(), false);
  OnTap(
      this, Child(gameObject(), "bg/menu/me"), [this] { SetMenu(MenuType::ME); }, UIType::Tab, EarlierTaps::Replace);
  OnTap(
      this, Child(gameObject(), "bg/menu/other"), [this] { SetMenu(MenuType::OTHER); }, UIType::Tab,
      EarlierTaps::Replace);
  OnPlainTap(this, Child(gameObject(), "bg/close"), [this] { Close(); });
  // Comes last: it draws the first tab, which needs the list, template and count references taken
  // above.
  SetMenu(menuType);
}

void WinGuildHelpMain::OnDestroy() {
  if (viewsAdded_)
    if (NDCFamily* family = NetDataControllerManager::Singleton().GetModel<NDCFamily>()) family->RemoveView(gameObject());
  FamilyWin::OnDestroy();
}

// Stores the tab before InitData, which chooses its data by menuType. Tapping the tab already
// shown redraws it.
void WinGuildHelpMain::SetMenu(MenuType type) {
  menuType = type;
  if (SceneObject* me = Child(gameObject(), "bg/menu/me")) Show(me->FindChild("yes"), type == MenuType::ME);
  if (SceneObject* other = Child(gameObject(), "bg/menu/other")) Show(other->FindChild("yes"), type == MenuType::OTHER);
  InitData();
}

void WinGuildHelpMain::RefreshCount() {
  SetLabel(count_.get(), Localization::StrFormat("-1004882", HelpsLeft()));
}

// Rebuilds the count label and the rows of the current tab from the cached page. It runs on tab
// changes and on server messages, so it must give the same result when repeated.
void WinGuildHelpMain::InitData() {
  RefreshCount();
  Pb::Family_Help_Page_Response* page = HelpPage();
  if (page) {
    // A request with all its helps is done: it leaves the others' list.
    auto* others = page->mutable_others()->mutable_others();
    // Runs from the end because a deletion shifts the later entries down; going forward would skip
    // the one after each removal. This edits the cached page, so the finished requests are gone
    // for later reads too.
    for (int i = others->size() - 1; i >= 0; --i)
      if (others->Get(i).helpnum() >= others->Get(i).needhelpnum()) others->DeleteSubrange(i, 1);
  }
  const int32_t level = HelpFamilyLevel();
  int count = 0;
  if (menuType == MenuType::OTHER) {
    count = page ? page->others().others_size() : 0;
  } else {
    // Uses the next level's number so that the slots gained by levelling up appear as locked rows.
    // At the highest level there is no next row, so the current number is used and no locked slot
    // is added.
    count = Config::FamilyLvl::GetItem(level + 1) ? HelpNumberAt(level + 1) : HelpNumberAt(level);
  }
  const std::vector<SceneObject*> rows = HelpRows(list_.get(), rowTemplate_.get(), count);
  if (menuType == MenuType::OTHER) {
    // The page is not tested here because without one the count is 0 and there are no rows.
    for (size_t i = 0; i < rows.size(); ++i) InitItemData(rows[i], page->others().others(static_cast<int>(i)), static_cast<int>(i));
    return;
  }
  const int own = page ? page->myself().myself_size() : 0;
  const int allowed = HelpNumberAt(level);
  const int completed = page ? page->comcount() : 0;
  // Own requests come first and slots fill the rest. Say level 4 allows 3 and level 5 allows 4,
  // with one request open and one completed: row 0 is the request, row 1 can apply (1 < 3 - 1),
  // row 2 is done and row 3 is locked.
  for (size_t i = 0; i < rows.size(); ++i) {
    const int index = static_cast<int>(i);
    if (index < own)
      InitItemData(rows[i], page->myself().myself(index), index);
    else
      InitJoinItemData(rows[i], index, allowed - completed, allowed);
  }
}

// Fills a row as a request. Both faces are switched explicitly, because a reused row may have
// shown a slot before. The current tab decides the buttons: cancel or collect on the player's own,
// identify or the helped mark on others'.
void WinGuildHelpMain::InitItemData(SceneObject* row, const Pb::Family_Help_Record& record, int index) {
  Show(row->FindChild("request"), true);
  Show(row->FindChild("slot"), false);
  SceneObject* face = row->FindChild("request");
  if (!face) return;
  HelpDecoration(this, face->Find("head/icon"), record.icon());
  HelpDecoration(this, face->Find("head/frame"), record.headframe());
  SetLabel(face->FindChild("name"), familyparts::Inert(record.name()));
  SetLabel(face->FindChild("level"), Qz::Format("{0}", record.level()));
  if (SceneObject* pet = face->FindChild("pet")) {
    parent_->RefreshItemIcon(record.protoid(), pet, WinPetParent::LoadImgType::竖版, false, "pic");
    Show(pet->FindChild("bg"), true);
  }
  const bool full = record.helpnum() >= record.needhelpnum();
  // The count is coloured by whether it is full: 2 of 5 uses ff0000 and 5 of 5 uses 00a8ff.
  SetLabel(face->FindChild("count"), Qz::Format("<color=#{0}>{1}</color>/{2}", full ? "00a8ff" : "ff0000",
                                               record.helpnum(), record.needhelpnum()));
  const bool own = menuType == MenuType::ME;
  SceneObject* cancel = face->FindChild("cancel");
  SceneObject* collect = face->FindChild("collect");
  SceneObject* identify = face->FindChild("identify");
  Show(cancel, own && !full);
  Show(collect, own && full);
  Show(identify, !own && !record.status());
  Show(face->FindChild("helped"), !own && record.status());
  auto family = [] { return NDCFamily::Family(); };
  RPP::RPPListener::Watch(collect, {E::红点_家族_福利_家族帮助_立即查看},
                          [family, index] { return family() && family()->RPPWelfareHelp_JL_MySelf(index); });
  // The handlers below copy the id and not the record, since the record lives in the cached page,
  // where InitData may delete entries before a tap comes.
  const int64_t helpId = record.helpid();
  RPP::RPPListener::Watch(identify, {E::红点_家族_福利_家族帮助_帮助他人},
                          [family, helpId] { return family() && family()->RPPWelfareHelp_BZ_Other(helpId); });
  OnPlainTap(this, cancel, [helpId] {
    Pb::Family_Help_Cancel_Request ask;
    ask.set_helpid(helpId);
    if (NDCFamily* controller = Family()) controller->SendFamilyHelpCancelRequest(ask);
  });
  OnPlainTap(this, collect, [helpId] {
    Pb::Family_Help_Receive_Request ask;
    ask.set_helpid(helpId);
    if (NDCFamily* controller = Family()) controller->SendFamilyHelpReceiveRequest(ask);
  });
  // The helped state is fixed when the row is filled, while HelpsLeft in the handler is worked out
  // at the tap and so includes helps given since.
  const bool helped = record.status();
  OnPlainTap(this, identify, [helpId, helped] {
    if (helped) return Tip(TextOfId("-1004897"), 2);
    if (HelpsLeft() <= 0) return Tip(TextOfId("-1004898"), 2);
    Pb::Family_Help_Identify_Request ask;
    ask.set_helpid(helpId);
    if (NDCFamily* controller = Family()) controller->SendFamilyHelpIdentifyRequest(ask);
  });
}

// Fills a row as a slot in one of three states: below applyBelow it can apply, from there up to
// openBelow it is done, and beyond that it is locked. When completed helps use up the allowance,
// applyBelow is 0 and no slot offers the button.
void WinGuildHelpMain::InitJoinItemData(SceneObject* row, int index, int applyBelow, int openBelow) {
  Show(row->FindChild("request"), false);
  Show(row->FindChild("slot"), true);
  SceneObject* slot = row->FindChild("slot");
  if (!slot) return;
  const bool apply = index < applyBelow;
  const bool done = !apply && index < openBelow;
  SceneObject* applyButton = slot->FindChild("apply");
  SceneObject* locked = slot->FindChild("locked");
  Show(applyButton, apply);
  Show(slot->FindChild("done"), done);
  Show(locked, !apply && !done);
  // The locked text names the level after the current one, which is the level whose extra slots
  // InitData added.
  if (!apply && !done) SetLabel(locked ? locked->FindChild("Text") : nullptr,
                               Localization::StrFormat("-1004899", HelpFamilyLevel() + 1));
  auto family = [] { return NDCFamily::Family(); };
  RPP::RPPListener::Watch(applyButton, {E::红点_家族_福利_家族帮助_申请帮助},
                          [family, index] { return family() && family()->RPPWelfareHelp_SQ_MySelf(index); });
  const CloseChain chain = chain_;
  OnPlainTap(this, applyButton, [chain] {
    // Declared as ChoosePet and not auto, so that the std::any below holds the type that the
    // chooser's OnInit asks for instead of the lambda's own type. It captures nothing, so it does
    // not depend on this window staying open.
    WinGuildHelpChoosePet::ChoosePet choose = [](int32_t petId) {
      Pb::Family_Help_Apply_Identify_Request ask;
      ask.set_petid(petId);
      if (NDCFamily* controller = Family()) controller->SendFamilyHelpApplyIdentifyRequest(ask);
    };
    if (WindowManager* windows = WindowManager::Instance().get())
      if (auto info = windows->CreateWindow(BundlePath::guild_ui, MainWinFile::guild_help_choose_pet,
                                            WinGuildHelpChoosePet::kClassName))
        info->SetParam(std::vector<std::any>{choose, chain}).SetShowCoverBack(true).Open();
  });
}

void WinGuildHelpMain::OnAnswerForOwnPage(std::any) {
  // On the others' tab nothing is redrawn; switching back to the own tab runs InitData, which
  // reads the cache anyway.
  if (menuType == MenuType::ME) InitData();
}

// Updates just the number of helps left. The rows change when a list notice or a tab switch runs
// InitData.
void WinGuildHelpMain::OnIdentifyAnswer(std::any) { RefreshCount(); }

void WinGuildHelpMain::OnListChange(std::any) { InitData(); }

// --- The pet chooser ---

WinGuildHelpChoosePet::WinGuildHelpChoosePet() = default;
WinGuildHelpChoosePet::WinGuildHelpChoosePet(const WinGuildHelpChoosePet& other) : FamilyWin(other) {}
WinGuildHelpChoosePet::~WinGuildHelpChoosePet() = default;

// The order differs from the help window's list: here the callback is first and the chain second.
void WinGuildHelpChoosePet::OnInit(std::any param) {
  const auto* slots = engine::ParamCast<std::vector<std::any>>(&param);
  if (!slots) return;
  if (!slots->empty())
    if (const auto* choose = engine::ParamCast<ChoosePet>(&(*slots)[0])) choosePet = *choose;
  if (slots->size() > 1)
    if (const auto* chain = engine::ParamCast<CloseChain>(&(*slots)[1])) chain_ = *chain;
}

void WinGuildHelpChoosePet::Start() {
  MainWin::Start();
  parent_ = std::make_unique<WinPetParent>(this);
  JoinChain(chain_);
  // Collected once per opening, leaving out pets with isIndentify or family_help_status set. Only
  // ids are kept, so InitPetBag looks each pet up again before drawing it.
  filterUnBattlePets.clear();
  if (Model::User* me = Model::User::Me.get())
    for (int64_t id : me->PetBagList())
      if (const Model::Pet* pet = me->GetPet(id); pet && !pet->isIndentify && !pet->family_help_status)
        filterUnBattlePets.push_back(id);
  grid_ = engine::Ref<SceneObject>(Child(gameObject(), "bg/grid"));
  cellTemplate_ = engine::Ref<SceneObject>(Child(gameObject(), "bg/grid/cell"));
  dots_ = engine::Ref<SceneObject>(Child(gameObject(), "bg/dots"));
  dotTemplate_ = engine::Ref<SceneObject>(Child(gameObject(), "bg/dots/dot"));
  prev_ = engine::Ref<SceneObject>(Child(gameObject(), "bg/prev"));
  next_ = engine::Ref<SceneObject>(Child(gameObject(), "bg/next"));
  page_ = engine::Ref<SceneObject>(Child(gameObject(), "bg/page"));
  info_ = engine::Ref<SceneObject>(Child(gameObject(), "bg/info"));
  Show(cellTemplate_.get(), false);
  Show(dotTemplate_.get(), false);
  // Written before InitPetBag, whose first selection replaces the 0. With no pet to offer, the 0
  // remains.
  SetLabel(info_.get(), Localization::StrFormat("-1004883", 0));
  InitPetBag();
  OnPlainTap(this, prev_.get(), [this] {
    pet_bag_page_index = pet_bag_page_index > 0 ? pet_bag_page_index - 1 : pet_bag_page_max - 1;
    InitPetBag();
  });
  OnPlainTap(this, next_.get(), [this] {
    pet_bag_page_index = pet_bag_page_index + 1 < pet_bag_page_max ? pet_bag_page_index + 1 : 0;
    InitPetBag();
  });
  OnPlainTap(this, Child(gameObject(), "bg/confirm"), [this] { Confirm(); });
  OnPlainTap(this, Child(gameObject(), "bg/close"), [this] { Close(); });
}

void WinGuildHelpChoosePet::OnDestroy() {
  choosePet = nullptr;
  FamilyWin::OnDestroy();
}

// Draws the current page: drops the selection, brings the page index into range, then fills or
// hides each cell. Turning a page therefore moves the selection to the first pet shown there.
void WinGuildHelpChoosePet::InitPetBag() {
  SceneObject* grid = grid_.get();
  // The cells are built once and reused by later pages. They start hidden, and the loop below
  // turns on those that have a pet.
  if (grid && grid->childCount() - 1 < kPageSize) {
    WinBase::InitListData(grid, cellTemplate_.get(), kPageSize, 1);
    for (int i = 1; i < grid->childCount(); ++i) grid->GetChild(i)->SetActive(false);
  }
  // Must be cleared before the cells are filled, because SetUnBattleItemData selects the first
  // cell it gets while nothing is selected.
  selectedPet = 0;
  selectedCell = {};
  RefreshPetBagPageData();
  Model::User* me = Model::User::Me.get();
  for (int k = 0; grid && k < kPageSize && k + 1 < grid->childCount(); ++k) {
    SceneObject* cell = grid->GetChild(k + 1);
    // Relies on the index having just been put in range. With 10 cells a page, cell 3 of page
    // index 2 is entry 23; entries past the end of the list hide their cell.
    const size_t at = static_cast<size_t>(pet_bag_page_index * kPageSize + k);
    if (at >= filterUnBattlePets.size()) {
      cell->SetActive(false);
      continue;
    }
    const int64_t id = filterUnBattlePets[at];
    // The pet may have left the bag since Start took the ids; its cell is hidden and the page
    // leaves a gap instead of moving the others up.
    if (!me || !me->GetPet(id)) {
      Qz::Logger::LogError("InitPetBag pet is null!!! filterUnBattlePet_Id=" + std::to_string(id));
      cell->SetActive(false);
      continue;
    }
    cell->SetActive(true);
    SetUnBattleItemData(cell, id);
  }
  // Shows pages counted from 1. An empty list has 0 pages but reads "1/1".
  SetLabel(page_.get(), Qz::Format("{0}/{1}", pet_bag_page_index + 1, std::max(pet_bag_page_max, 1)));
}

void WinGuildHelpChoosePet::RefreshPetBagPageData() {
  const int total = static_cast<int>(filterUnBattlePets.size());
  // Rounds up: with 10 cells a page, 20 pets give 2 pages and 21 give 3.
  pet_bag_page_max = (total + kPageSize - 1) / kPageSize;
  // An index past the end falls back to the last page, and to 0 when there are no pages.
  if (pet_bag_page_index >= pet_bag_page_max) pet_bag_page_index = std::max(pet_bag_page_max - 1, 0);
  SceneObject* dots = dots_.get();
  if (dots) {
    // One dot per page after the template, so child i stands for page i - 1.
    WinBase::InitListData(dots, dotTemplate_.get(), pet_bag_page_max, 1);
    for (int i = 1; i < dots->childCount(); ++i) {
      SceneObject* dot = dots->GetChild(i);
      dot->SetActive(true);
      Show(dot->FindChild("on"), i - 1 == pet_bag_page_index);
      const int page = i - 1;
      OnPlainTap(this, dot, [this, page] {
        pet_bag_page_index = page;
        InitPetBag();
      });
    }
    Show(dots, pet_bag_page_max >= 2);
  }
  const bool paged = pet_bag_page_max >= 2;
  // Each arrow is hidden at its own end: with 3 pages, index 0 shows next alone, index 1 both and
  // index 2 prev alone. A single page shows neither arrow nor dots.
  Show(prev_.get(), paged && pet_bag_page_index > 0);
  Show(next_.get(), paged && pet_bag_page_index + 1 < pet_bag_page_max);
}

// Keeps one cell marked: the old mark goes off before selectedCell is replaced. The cell must not
// be null. The info label then shows the pet's pet_help value, or 0 without the pet or its table
// row.
void WinGuildHelpChoosePet::Select(SceneObject* cell, int64_t petId) {
  if (SceneObject* previous = selectedCell.get()) Show(previous->FindChild("select"), false);
  selectedPet = petId;
  selectedCell = engine::Ref<SceneObject>(cell);
  Show(cell->FindChild("select"), true);
  const Model::Pet* pet = Model::User::Me ? Model::User::Me->GetPet(petId) : nullptr;
  const auto kind = pet ? Config::PetData::GetPetData(pet->ProtoId) : nullptr;
  SetLabel(info_.get(), Localization::StrFormat("-1004883", kind ? kind->pet_help : 0));
}

void WinGuildHelpChoosePet::SetUnBattleItemData(SceneObject* cell, int64_t petId) {
  // The first pet filled after a reset becomes the selection; later cells only have the mark
  // switched off, which a reused cell may still show from another page.
  if (selectedPet != 0 && selectedCell)
    Show(cell->FindChild("select"), false);
  else
    Select(cell, petId);
  if (Model::Pet* pet = Model::User::Me ? Model::User::Me->GetPet(petId) : nullptr)
    parent_->RefreshPetItemInfo(pet, cell);
  // Held as a Ref so that a tap can check that the cell is still there before marking it. Tapping
  // the selected pet again does nothing.
  const engine::Ref<SceneObject> self(cell);
  OnPlainTap(this, cell, [this, self, petId] {
    if (petId == selectedPet || !self) return;
    Select(self.get(), petId);
  });
}

void WinGuildHelpChoosePet::Confirm() {
  // A selectedPet of 0 means none is chosen, as when the list is empty. The tip is shown and the
  // window stays open.
  if (!choosePet || selectedPet == 0) {
    Tip(TextOfId("-300508"), 2);
    Qz::Logger::Log("choosePet or SavePetBagData.SavePet is null");
    return;
  }
  // The callback runs before Close because OnDestroy empties choosePet.
  choosePet(static_cast<int32_t>(selectedPet));
  Close();
}
