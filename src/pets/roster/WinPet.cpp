/*
 * Runs the pet window: it opens on a page chosen by its caller, shows one pet with a menu of eight
 * pages, and keeps an edited copy of the line-ups while it is open. Awake must run before Start,
 * because it creates the parent helper and the line-up state that Start and the server handlers
 * use. A menu press passes the lock and wild-pet checks, then redraws an existing page or loads it
 * as a plug-in, whose completion re-applies the menu selection. The bag page covers the right
 * panel and is closed before the window itself. Line-up edits are sent to the server, and a
 * chooser can wait for that to finish.
 */
#include "pets/roster/WinPet.h"
#include "engine/core/AnyParam.h"
#include "protocol/common/NDCAccount.h"

#include "actors/HomeWindow.h"
#include "engine/core/Routine.h"
#include "engine/core/StaticReset.h"
#include "net/Messenger.h"
#include "pets/roster/PetShowHooks.h"
#include "pets/roster/WinPetBagChoose.h"
#include "pets/roster/WinPetAppraisal.h"

#include <algorithm>

#include "pets/roster/WinPetParent.h"
#include "protocol/pet/NDCPet.h"
#include "protocol/rank/NDCRank.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tables/PetIndiviTables.h"
#include "tables/PetTables.h"
#include "ui/models/ModelPreviews.h"
#include "ui/redpoint/RPPListener.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "model/Pet.h"
#include "model/User.h"
#include "net/NetDataControllerManager.h"
#include "net/RoleReset.h"
#include "pets/roster/PetGrowthWindows.h"
#include "pets/roster/PetPageRedraw.h"
#include "pets/roster/ShowPracticeTime.h"
#include "pets/roster/WinPetMainAwake.h"
#include "pets/roster/WinPetPracticeLevels.h"
#include "pets/roster/WinPetPracticePlaces.h"
#include "pets/roster/WinPetExpUpgrade.h"
#include "pets/roster/WinPetMainLove.h"
#include "pets/roster/WinPetShowPhoto.h"
#include "pets/roster/RosterShared.h"
#include "pets/roster/WinPetRestraint.h"
#include "pets/roster/WinPetStrengthen.h"
#include "pets/roster/WinPetItemInfo.h"
#include "pets/roster/WinPetPropertyTip.h"
#include "pets/roster/WinPetRank.h"
#include "pets/roster/WinPetSubsetBag.h"
#include "pets/roster/WinPetSubsetBagWindows.h"
#include "qz/Logger.h"
#include "tables/ConstantTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WinInit.h"
#include "ui/windows/WinPlug.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowHooks.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace {

using Model::Pet;
using Model::User;
using engine::SceneObject;
using Menu = WinPet::PET_MENU;

// Indexed by the PET_MENU value, so the order must match the enumeration and kPages. The names are
// also the scene object names: Start builds paths from them and OnMenuClick compares clicked
// objects with them.
constexpr const char* kMenuNames[WinPet::kMenuCount] = {"btn_property",   "btn_skill", "btn_star",  "btn_evolvement",
                                                        "btn_awake",      "btn_love",  "btn_equip", "btn_shuijing"};

// The page of each menu entry: class, plug file, and the text that names it
// in the wild-pet tip (empty: allowed for wild pets).
struct PageInfo {
  // The registered component name. Page looks it up in the registry to recognise the plug-in among
  // the window's open ones, so it must match the name the page class registers.
  const char* type;
  PlugWinFile file;
  // A localization key, resolved only when ShowPetRightUI refuses the page for a wild pet.
  const char* wildName;
};
// One row per PET_MENU value, in the same order as kMenuNames. The three rows with an empty
// wildName are the ones ShowPetRightUI lets a wild pet open through its own test, so a change
// there needs the matching change here.
const PageInfo kPages[WinPet::kMenuCount] = {
    {"WinPetMainProperty", PlugWinFile::pet_main_property, ""},
    {"WinPetMainSkill", PlugWinFile::pet_main_skill, ""},
    {"WinPetMainStar", PlugWinFile::pet_main_star, "-100402"},
    {"WinPetMainEvolvement", PlugWinFile::pet_main_evolvement, "-100403"},
    {"WinPetMainAwake", PlugWinFile::pet_main_awake, "-100404"},
    {"WinPetMainLove", PlugWinFile::pet_main_love, ""},
    {"WinPetEquipment", PlugWinFile::PetEquipment, "-1005017"},
    {"WinPetCrystalZ", PlugWinFile::pet_crystal_z, "-100407"},
};

int Index(Menu m) { return static_cast<int>(m); }


// Reads one parameter slot as exactly type T. A list that is too short and a slot holding another
// type both give null, so callers can pass just the leading slots. The pointer refers into the
// vector and is good only while that lives.
template <class T>
const T* Slot(const std::vector<std::any>& slots, size_t i) {
  return i < slots.size() ? engine::ParamCast<T>(&slots[i]) : nullptr;
}

// A page slot holds the enumeration or its number (the jump table writes
// numbers).
template <class E>
std::optional<E> PageSlot(const std::vector<std::any>& slots, size_t i) {
  // The enumeration is tried first, then the number, which is cast as it stands: a 1 in the menu
  // slot becomes index 1, btn_skill. Neither type present gives nullopt, and the caller keeps its
  // default.
  if (const E* page = Slot<E>(slots, i)) return *page;
  if (const int32_t* number = Slot<int32_t>(slots, i)) return static_cast<E>(*number);
  return std::nullopt;
}

}  // namespace

// --- Registration and lookups ---

void WinPet::Register() {
  // Registers this window and, below, its sub-windows and pages by name. Page and PlugNamed find a
  // plug-in through this registry, so a page whose class is not registered is never recognised as
  // open.
  engine::ComponentRegistry::Register<WinPet>("WinPet");
  // The pet shows' hooks belong to the layers that installed them.
  engine::RegisterStaticReset("PetShowHooks", &PetShowHooks::Reset, &PetShowHooks::AtDefault);
  // The pet the restraint page showed last is one of the role's pets.
  RoleReset::Add("WinPetRestraint.currentPet", RoleReset::Scope::Role, [] { WinPetRestraint::currentPet = 0; });
  WinPetSubsetBag::Register();
  PetBagWindows::Register();
  WinPetRestraint::Register();
  WinPetStrengthen::Register();
  WinPetRank::Register();
  WinPetPropertyTip::Register();
  WinPetItemInfo::Register();
  WinPetMainAwake::Register();
  ShowPracticeTime::Register();
  WinPetShowPhoto::Register();
  WinPetExpUpgrade::Register();
  WinPetMainLove::Register();
  WinPetPropertyAwakeAddPractice::Register();
  WinPetPropertyAwakePracticeInfo::Register();
  PetGrowthWindows::Register();
  PetChooseWindows::Register();
}

// Returns true only when the window was asked to open. It needs a window manager, a logged-in user
// and at least one identified pet; a bag of unidentified pets alone makes the home window, if
// present, show its no-pet tip and gives false.
bool WinPet::OpenWinPetPage(std::any param) {
  auto manager = WindowManager::Instance();
  if (!manager || !User::Me) return false;
  bool identified = false;
  for (const auto& [id, pet] : User::Me->PetBagDic()) identified = identified || (pet && pet->isIndentify);
  if (!identified) {
    if (MainWin* home = manager->GetWindow(kHomeWindow)) home->Invoke(kShowNoPetTip);
    return false;
  }
  manager->CreateWindow<WinPet>(BundlePath::pet_ui, MainWinFile::pet)
      ->SetParam(std::move(param))
      .SetShowCoverBack(true)
      .SetFullScreen(true)
      .Open();
  return true;
}

WinPet* WinPet::Find() {
  auto manager = WindowManager::Instance();
  return manager ? manager->GetWindow<WinPet>() : nullptr;
}

// Gives an empty string for a value outside the menu instead of reading past the table.
const char* WinPet::MenuName(PET_MENU menu) {
  const int i = Index(menu);
  return i >= 0 && i < kMenuCount ? kMenuNames[i] : "";
}

// The inverse of MenuName, by exact match. OnMenuClick relies on nullopt for objects that are not
// menu buttons, so it can go on to their parents.
std::optional<WinPet::PET_MENU> WinPet::MenuByName(std::string_view name) {
  for (int i = 0; i < kMenuCount; ++i)
    if (name == kMenuNames[i]) return static_cast<PET_MENU>(i);
  return std::nullopt;
}

// Maps a menu entry to its row in the unlock table. Zero means the entry has no level lock, which
// IsLevelLocked tests before asking the user's progress; property, skill and love fall there.
int32_t WinPet::LockRow(PET_MENU menu) {
  switch (menu) {
    case PET_MENU::btn_star: return kLockStar;
    case PET_MENU::btn_evolvement: return kLockEvolvement;
    case PET_MENU::btn_awake: return kLockAwake;
    case PET_MENU::btn_shuijing: return kLockCrystal;
    case PET_MENU::btn_equip: return kLockEquip;
    default: return 0;
  }
}

bool WinPet::IsLevelLocked(PET_MENU menu) {
  const int32_t row = LockRow(menu);
  return row != 0 && !User::IsOpenPetMenu(row);
}

// --- Creation ---

void WinPet::OnInit(std::any param) {
  const auto* slots = engine::ParamCast<std::vector<std::any>>(&param);
  if (!slots) return;
  if (const auto v = PageSlot<PET_MENU>(*slots, 0)) currPetMenu = *v;
  if (const auto* v = Slot<int32_t>(*slots, 1)) curr_properly_menu = *v;
  if (const auto* v = Slot<int32_t>(*slots, 2)) currPetSkillMenuType = *v;
  if (const auto* v = Slot<int32_t>(*slots, 3)) currPetEvolvementMenuType = *v;
  if (const auto v = PageSlot<JUMP_PAGE>(*slots, 4)) jump_page = *v;
  // Only the id is kept, not the pointer, so InitPetData looks the pet up again when it runs and
  // does not depend on the object having stayed alive since the window was opened.
  if (const auto* v = Slot<Pet*>(*slots, 5)) jump_choose_pet = *v ? (*v)->Id : 0;
  // Taken whatever its type. Its mere presence also makes Start skip the slide-in.
  if (slots->size() > 6) jump_page_param = (*slots)[6];
}

void WinPet::OnInitCurrency() {
  MainWin::OnInitCurrency();
  // The HUD's bar with its default line (no currency type of its own).
  BorrowCurrency(gameObject()->Find("bg/CurrencyPos"), 0);
}

// Answers a query through its argument: the asker's lineUp is pointed at this window's defence or
// attack list according to the query's type. Any type other than DEF gets the attack list. The
// pointer leads into a member, so it must not be kept beyond the window's life.
void WinPet::SavedBattlePets(Model::SavedLineUp* query) const {
  // The edited line-ups stand in for the stored ones while the window is open.
  if (!query) return;
  query->lineUp =
      query->type == User::PetType::DEF ? &saveBattlePetInfo.defbattlePets : &saveBattlePetInfo.attbattlePets;
}

void WinPet::Awake() {
  MainWin::Awake();
  // Counted: hidden again when the window is destroyed.
  WindowManager::ShowLeftBlack();
  // Several events share a handler where the redraw is the same, for example upgrading a skill
  // once or to the maximum. These subscriptions are made in Awake, ahead of the views added to the
  // controllers in Start.
  Receive(NDCPet::kRevPetSetPetBattle, &WinPet::RevPetSetPetBattle);
  Receive(NDCRank::kPetKindView, &WinPet::RevRankGetPetRankResponse);
  Receive(NDCPet::kRevPetFollowChangedNotify, &WinPet::RevPetFollowChangedNotify);
  Receive(NDCPet::kRevPetPowerChangedNotify, &WinPet::RevPetPowerChangedNotify);
  Receive(NDCPet::kRevPetRemovedNotifyBefore, &WinPet::RevPetRemovedNotifyBefore);
  Receive(NDCPet::kRevPetUpgradeSkill, &WinPet::RevPetUpgradeSkill);
  Receive(NDCPet::kRevPetUpgradeSkillMax, &WinPet::RevPetUpgradeSkill);
  Receive(NDCPet::kRevPetReplaceBattleSkill, &WinPet::RevPetReplaceBattleSkill);
  Receive(NDCPet::kRevPetUnlockSkill, &WinPet::RevPetReplaceBattleSkill);
  Receive(NDCPet::kRevPetLearnMCSkill, &WinPet::RevPetLearnMCSkill);
  Receive(NDCPet::kRevPetUnlockMcSkillSolt, &WinPet::RevPetLearnMCSkill);
  Receive(NDCPet::kRevPetUseAddExpItem, &WinPet::RevPetUseAddExpItem);
  Receive(NDCPet::kRevPetUpgradeStar, &WinPet::RevPetUpgradeStar);
  Receive(NDCPet::kRevPetUpgradeStage, &WinPet::RevPetUpgradeStage);
  Receive(NDCPet::kRevPetEvo, &WinPet::RevPetEvo);
  Receive(NDCPet::kRevPetAwake, &WinPet::RevPetAwake);
  Receive(NDCPet::kRevPetTakeOnEquip, &WinPet::RevPetTakeOnEquip);
  Receive(NDCPet::kRevPetEquipCrystal, &WinPet::RevPetEquipCrystal);
  Receive(NDCPet::kRevPetEquipCrystalList, &WinPet::RevPetEquipCrystal);
  Receive(NDCPet::kRevPetRefreshIndivi, &WinPet::RevPetRefreshIndivi);
  Receive(User::kSavedBattlePets, &WinPet::SavedBattlePets);
  Receive(NDCPet::kRevPetUsePracticeItemResponse, &WinPet::RevUpdateUIInfo);
  Receive(NDCPet::kRevPetChampionChangedNotify, &WinPet::RevUpdateUIInfo);
  // Must exist before Start, which uses it without a null check from its first SetCurrShowPet on.
  winPetParent = std::make_unique<WinPetParent>(this);
  engine::Ref<WinPet> self(this);
  // The line-up state is handed by address to the bag page, the preview and the sending routine,
  // and these callbacks are their way back to the window. They hold a Ref and test it, so a call
  // after the window died does nothing.
  saveBattlePetInfo.UpdateUIInfo = [self] {
    if (self) self->UpdateUIInfo();
  };
  saveBattlePetInfo.OpenPetBag = [self](bool init, Pet* pet) {
    if (self) self->OpenPetBag(init, pet);
  };
  saveBattlePetInfo.ClosePetBag = [self] {
    if (self) self->ClosePetBag();
  };
  // The attack line-up is the one edited at first; the type is set before InitBattlePetsData so
  // that the call sees it.
  saveBattlePetInfo.battlePetsType = WinPetParent::BattlePetsType::ATT;
  saveBattlePetInfo.InitBattlePetsData();
  SceneObject* root = gameObject();
  auto find = [root](const char* path) { return engine::Ref<SceneObject>(root->Find(path)); };
  top = find("bg/top");
  left = find("bg/left");
  down = find("bg/down");
  right = find("bg/right");
  PetEquipmentPos = engine::Ref<SceneObject>(right ? right->FindChild("PetEquipment") : nullptr);
  CurrencyPos = find("bg/CurrencyPos");
  saveBattlePetInfo.dragItemParent = find("bg");
  Messenger::Broadcast(kPetWindowOpen);
  // Kept in a member as well as passed to the listener; OnDestroy drops the subscriptions through
  // listener_.
  fetter_ = Messenger::Callback<Pet*, SceneObject*>(self, [self](Pet* pet, SceneObject* tran) {
    if (self) self->GetPetFetter(pet, tran);
  });
  listener_.AddListener(WinPetParent::kSetDropPetLoveChangeItemFetter, fetter_);
}

void WinPet::Start() {
  MainWin::Start();
  RefreshPetRedPointListeners();
  // A caller that passed a jump value gets the window in place at once. Otherwise each offset here
  // is the negation of the one ClosePage uses: top enters with (0, -100) and leaves with (0, 100).
  if (!jump_page_param.has_value()) {
    // Three regions slide in; the right one stays.
    DoMoveUI({0, -100}, top.get(), true, 0.5f);
    DoMoveUI({0, 200}, down.get(), true, 0.5f);
    DoMoveUI({200, 0}, left.get(), true, 0.5f);
  }
  // Clears the shown pet first; InitPetData below chooses the real one through SetCurrBattlePet.
  SetCurrShowPet(nullptr, nullptr);
  modelPet = engine::Ref<NDCPet>(NetDataControllerManager::Singleton().GetModel<NDCPet>());
  // Registers this window's object as a view under each name. The matching RemoveView calls in
  // OnDestroy take it off by the object.
  if (NDCPet* pet = modelPet.get())
    for (std::string_view view : PetViewNames()) pet->AddView(std::string(view), gameObject());
  _NDCRank = engine::Ref<NDCRank>(NetDataControllerManager::Singleton().GetModel<NDCRank>());
  if (NDCRank* rank = _NDCRank.get()) rank->AddView(NDCRank::kPetKindView, gameObject());
  gameObject()->AddComponent<PetPracticeTips>();

  SceneObject* root = gameObject();
  for (int i = 0; i < kMenuCount; ++i) {
    // The first six buttons live in the left menu and the last two in the centre: index 5 gives
    // bg/left/menu/btn_love and index 6 gives bg/center/btn_equip. The menu order is therefore
    // tied to the scene layout too.
    const std::string path =
        (i < 6 ? std::string("bg/left/menu/") : std::string("bg/center/")) + kMenuNames[i];
    btnsarray[static_cast<size_t>(i)] = engine::Ref<SceneObject>(root->Find(path));
    AddEventCallBack(btnsarray[static_cast<size_t>(i)].get(), engine::EventTriggerType::PointerClick,
                     UIPointerCallback(this, &WinPet::OnMenuClick), UIType::Tab);
  }
  AddEventCallBack(root->Find("bg/top/btn_back"), engine::EventTriggerType::PointerClick,
                   UIPointerCallback(this, &WinPet::OnBackClick), UIType::UICloseButton);
  AddEventCallBack(root->Find("bg/center/role/property/follow_bg/un_follow"), engine::EventTriggerType::PointerClick,
                   UIPointerCallback(engine::Ref<WinPet>(this), [this](engine::PointerEventData&) { SetFollowPet(); }),
                   UIType::CommonButton);
  AddEventCallBack(root->Find("bg/center/rank_bg/bd_btn"), engine::EventTriggerType::PointerClick,
                   UIPointerCallback(engine::Ref<WinPet>(this),
                                     [this](engine::PointerEventData&) { SeePetRankData(true, -1); }),
                   UIType::CommonButton);
  if (SceneObject* platform = root->Find("bg/center/role/roleimg")) {
    pet_platform_camera = engine::Ref<SceneObject>(platform->FindChild("Camera"));
    platform->SetActive(false);  // the animation routine shows it
  }
  AddEventCallBack(root->Find("bg/center/ys_tip"), engine::EventTriggerType::PointerClick,
                   UIPointerCallback(engine::Ref<WinPet>(this), [this](engine::PointerEventData&) { OnWildPetTip(); }),
                   UIType::Other);
  if (SceneObject* role = root->Find("bg/center/role")) {
    // An existing rotation component is reused, so that one drag on the model is not handled by
    // two of them.
    auto* rotate = role->GetComponent<::ModelRotate>();
    if (!rotate) rotate = role->AddComponent<::ModelRotate>();
    engine::Ref<WinPet> self(this);
    rotate->onModelRotate += [self](float x) {
      if (self) self->ModelPetRotate(x);
    };
  }
  const std::pair<const char*, WinPetParent::BattlePetsType> toggles[] = {
      {"bg/down/bg/myteam/att_btn", WinPetParent::BattlePetsType::ATT}, {"bg/down/bg/myteam/def_btn", WinPetParent::BattlePetsType::DEF}};
  for (const auto& [path, type] : toggles) {
    // A named copy for the lambda to capture, since capturing a structured binding directly was
    // not allowed before C++20.
    const auto kind = type;
    AddEventCallBack(root->Find(path), engine::EventTriggerType::PointerClick,
                     UIPointerCallback(engine::Ref<WinPet>(this), [this, kind](engine::PointerEventData&) { SwitchLineUp(kind); }),
                     UIType::CommonButton);
  }
  AddEventCallBack(root->Find("bg/down/bg/train_item"), engine::EventTriggerType::PointerClick,
                   UIPointerCallback(engine::Ref<WinPet>(this), [this](engine::PointerEventData&) { OnTrainCellClick(); }),
                   UIType::CommonButton);
  AddEventCallBack(
      root->Find("bg/down/bg/warehouse"), engine::EventTriggerType::PointerClick,
      UIPointerCallback(engine::Ref<WinPet>(this), [this](engine::PointerEventData&) { ShowPetBag(true); }),
      UIType::CommonButton);
  saveBattlePetInfo.battle_pet_list = engine::Ref<SceneObject>(root->Find("bg/down/bg/list"));
  saveBattlePetInfo.train_pet = engine::Ref<SceneObject>(root->Find("bg/down/bg/train_item"));
  // The cells are collected as item0, item1 and so on, in line-up order. This and the button array
  // must be filled before InitPetData, which draws the line-up and sets the lock marks on the
  // buttons.
  saveBattlePetInfo.battle_pets.clear();
  for (int i = 0; i < kLineUpCells; ++i)
    saveBattlePetInfo.battle_pets.emplace_back(
        root->Find("bg/down/bg/list/item" + std::to_string(i)));

  InitPetData(currPetMenu);
  if (jump_page == JUMP_PAGE::WinPetRank) SeePetRankData(true, -1);
  MainWin::AddRefreshUIInfoListener(MainWin::RefreshUIInfoDelegate(engine::Ref<WinPet>(this), &WinPet::UpdateUIInfo));
  SyncToggles();
  AddRedPoints();
  StartRoutine(PlayRoleModel());
  // Without an attack pet the bag page comes up to fill the line-up.
  if (User::Me && !User::Me->IsHaveBattlePets()) ShowPetBag(false);
  // The routine works on the address of a member, so it must not outlive the window; OnDestroy
  // ends it through CloseSendPetSetPetBattleIE.
  StartRoutine(winPetParent->SendPetSetPetBattleIE(&saveBattlePetInfo));
  OpenMenuBtn();
  reLogin_ = Messenger::Callback<>(engine::Ref<WinPet>(this), [this] { OnReLogin(); });
  listener_.AddListener(NDCAccount::kEnterGameEvent, reLogin_);
  dropFetter_ = Messenger::Callback<Pet*>(engine::Ref<WinPet>(this), [this](Pet* pet) { SetPetFetter(pet); });
  listener_.AddListener(WinPetParent::kSetDropPetLoveChangeFetter, dropFetter_);
  // These hides hold for the window's life because later redraws switch the visibility of only the
  // crystal and equipment buttons. A redraw that showed the evolvement or love button would undo
  // them.
  if (WindowHooks::IsBanShuReview()) {
    templateparts::Show(btnsarray[Index(PET_MENU::btn_evolvement)].get(), false);
    templateparts::Show(btnsarray[Index(PET_MENU::btn_love)].get(), false);
    templateparts::Show(root->Find("bg/center/rank_bg"), false);
  }
}

// Undoes what Awake and Start set up outside the window's own object: listeners, controller views,
// the counted left black and objects that were moved out of its tree.
void WinPet::OnDestroy() {
  listener_.RemoveAllListener();
  IsRunPlayRoleModel = false;
  MainWin::ReMoveRefreshUIInfoListener(MainWin::RefreshUIInfoDelegate(engine::Ref<WinPet>(this), &WinPet::UpdateUIInfo));
  // The camera left the window's tree when a model was shown.
  if (SceneObject* camera = pet_platform_camera.get()) {
    bool inWindow = false;
    // Walks up the parents to see whether the window's object is still an ancestor. If it is, the
    // camera goes with the window; if not, nothing else here would destroy it, so that is done
    // explicitly.
    for (SceneObject* at = camera->parent(); at && !inWindow; at = at->parent()) inWindow = at == gameObject();
    if (!inWindow) engine::Destroy(camera);
  }
  if (winPetParent) {
    // Stops the sending routine first, then hands the line-ups over a last time, since the edited
    // copy lives in this window and is gone afterwards.
    winPetParent->CloseSendPetSetPetBattleIE();
    WinPetParent::SendPetSetPetBattle(saveBattlePetInfo);
  }
  if (engine::Component* scene = winPetEvoEffect.get()) engine::Destroy(scene->gameObject());
  if (NDCPet* pet = modelPet.get()) pet->RemoveView(gameObject());
  if (NDCRank* rank = _NDCRank.get()) rank->RemoveView(gameObject());
  WindowManager::HideLeftBlack();
  MainWin::OnDestroy();
}

// --- Shown pet and pages ---

void WinPet::SetCurrShowPet(Model::Pet* new_pet, SceneObject* new_tran) {
  winPetParent->SetCurrShowPet(new_pet, new_tran, saveBattlePetInfo);
}

// Position of the shown pet in the given list, matched by id: for ids 11, 12, 13 with pet 12 shown
// it is 1. No shown pet and a pet that is not listed both give 0, so 0 does not prove that the
// first entry is the shown one.
int32_t WinPet::ShowPetListIndex(const std::vector<WinPetParent::SavePetData>& showPetList) const {
  const Pet* shown = GetCurrShowPet();
  if (!shown) return 0;
  for (size_t i = 0; i < showPetList.size(); ++i)
    if (showPetList[i].SavePetId == shown->Id) return static_cast<int32_t>(i);
  return 0;
}

// First real pet of the line-up being edited. Entries of 0 and -1 are not pets and are passed
// over: {0, -1, 57} gives 57, and a line-up without pets gives -1.
int64_t WinPet::GetCurrBattlePetId() const {
  for (int64_t entry : saveBattlePetInfo.battlePets())
    if (entry != 0 && entry != -1) return entry;
  return -1;
}

// Chooses the pet, then builds everything that depends on it. The order matters: the battle pet is
// set before the menu and property calls, which read the shown pet.
void WinPet::InitPetData(PET_MENU type) {
  Pet* jump = jump_choose_pet != 0 && User::Me ? User::Me->GetPet(jump_choose_pet) : nullptr;
  winPetParent->SetCurrBattlePet(jump, nullptr, saveBattlePetInfo);
  OpenBabyMenuBtn();
  WinPetParent::GetPetLoveProperty(GetCurrShowPet(), saveBattlePetInfo);
  winPetParent->InitBattleData(saveBattlePetInfo);
  (void)type;
  // Reads the field, not the argument, because OpenBabyMenuBtn may just have moved a wild pet from
  // a forbidden page back to the property page.
  ShowPetRightUI(currPetMenu);
  // Guard: a line-up switch while the bag page loads must not add a second.
  if (!BagPage() && !creatingBag_) {
    creatingBag_ = true;
    // Tells the bag page to come up by itself once loaded, either because the opener asked for it
    // or because the line-up in use has no pets. The load finishes later, so this is decided now
    // and passed along.
    const bool atOnce = jump_page == JUMP_PAGE::WinPetSubsetBag || !User::isHaveBattlePets(&saveBattlePetInfo.battlePets());
    engine::Ref<WinPet> self(this);
    AddWinPlug(BundlePath::pet_ui, PlugWinFile::pet_subset_bag, "WinPetSubsetBag", gameObject()->Find("bg"),
               WinplugCompleted(self, [self, atOnce](WinPlug* page) {
                 // The window may be gone by the time the page arrives, so it is reached through
                 // the Ref and tested before use.
                 WinPet* hub = self.get();
                 if (!hub || !page) return;
                 hub->creatingBag_ = false;
                 InitWindow(page, std::vector<std::any>{hub->saveBattlePetInfo.dragItemParent.get(), atOnce,
                                                        &hub->saveBattlePetInfo, static_cast<MainWin*>(hub),
                                                        hub->winPetParent.get()});
               }));
  }
  ShowDownBtnInfo();
  RefreshPetModel();
}

WinPetSubsetBag* WinPet::BagPage() const { return GetWinPlug<WinPetSubsetBag>(); }

// Shows the bag over the right panel. It does nothing until the page is loaded and has finished
// its own data setup, so an early call is dropped, not queued.
void WinPet::OpenPetBag(bool IsInitPetBag, Model::Pet* cur_page_pet) {
  WinPetSubsetBag* bag = BagPage();
  if (!bag || !bag->IsInitDataEnd) return;
  if (User::Me) User::Me->PetBagListSort();
  // The label changes only when the bag goes from hidden to shown; a refresh of an open bag keeps
  // the text it has.
  if (!bag->gameObject()->activeSelf()) SetWarehouseText("-1000221");
  bag->gameObject()->SetActive(true);
  winPetParent->SetBattleItemTips(true, saveBattlePetInfo);
  bag->ReSetHand();
  if (IsInitPetBag) bag->RefreshPetBagAllData(WinPetSubsetBag::RefreshBagType::ALL, cur_page_pet);
  templateparts::Show(right.get(), false);
}

// Reached through saveBattlePetInfo.ClosePetBag. The model is refreshed here because UpdateUIInfo
// leaves it alone while the bag is open, so it may lag behind the shown pet.
void WinPet::ClosePetBag() {
  if (WinPetSubsetBag* bag = BagPage()) bag->gameObject()->SetActive(false);
  winPetParent->SetBattleItemTips(false, saveBattlePetInfo);
  RefreshPetModel();
  templateparts::Show(right.get(), true);
  SetWarehouseText(saveBattlePetInfo.IsBattlePets ? "-100410" : "-1000222");
}

// Handles the warehouse button and the automatic opening. On a click, an open bag leads on to the
// line-up preview, while an automatic call leaves an open bag as it is. The same flag decides
// whether OpenPetBag reloads the bag's data.
void WinPet::ShowPetBag(bool clicked) {
  WinPetSubsetBag* bag = BagPage();
  if (!bag) return;
  if (bag->gameObject()->activeSelf()) {
    if (!clicked) return;
    // The line-up preview (its window is built with the battle preview).
    if (auto manager = WindowManager::Instance(); manager && engine::ComponentRegistry::Find("WinPetBattlePreview"))
      manager->CreateWindow(BundlePath::pet_ui, MainWinFile::pet_battle_preview, "WinPetBattlePreview")
          ->SetParam(std::any(&saveBattlePetInfo))
          .SetShowCoverBack(true)
          .Open();
    return;
  }
  if (saveBattlePetInfo.IsBattlePets) {
    OpenPetBag(clicked, nullptr);
    return;
  }
  // The training pet is read before OpenMyTeam switches the view back to the team, and is then
  // passed on as the pet whose bag page should show.
  Pet* train = clicked ? WinPetParent::GetCurrTrainPet(saveBattlePetInfo) : nullptr;
  OpenMyTeam();
  OpenPetBag(clicked, train);
}

// Shows the level lock on the five entries that LockRow knows. The wild-pet lock is a separate
// mark, set in OpenBabyMenuBtn.
void WinPet::OpenMenuBtn() {
  for (PET_MENU m : {PET_MENU::btn_star, PET_MENU::btn_evolvement, PET_MENU::btn_awake, PET_MENU::btn_shuijing,
                     PET_MENU::btn_equip})
    if (SceneObject* button = btnsarray[Index(m)].get()) templateparts::Show(button->FindChild("lock"), IsLevelLocked(m));
}

// Fits the menu to the shown pet, where isBaby being false means a wild pet. It can change
// currPetMenu, so callers run it before they draw the current page.
void WinPet::OpenBabyMenuBtn() {
  const Pet* pet = GetCurrShowPet();
  if (!pet) {
    Qz::Logger::Log("OpenBabyMenuBtn pet is null");
    return;
  }
  const bool wild = !pet->isBaby;
  if (wild) {
    // A wild pet may stay on the skill page, but the sub-tabs go back to 0. Property and love are
    // left untouched, and every other page falls back to property with its sub-tabs reset.
    if (currPetMenu == PET_MENU::btn_skill) {
      curr_properly_menu = currPetSkillMenuType = currPetEvolvementMenuType = currPetAwakeMenuType = 0;
      setMenuButton(Index(PET_MENU::btn_skill));
    } else if (currPetMenu != PET_MENU::btn_property && currPetMenu != PET_MENU::btn_love) {
      currPetMenu = PET_MENU::btn_property;
      curr_properly_menu = currPetSkillMenuType = currPetEvolvementMenuType = currPetAwakeMenuType = 0;
      setMenuButton(Index(PET_MENU::btn_property));
    }
  }
  for (PET_MENU m : {PET_MENU::btn_star, PET_MENU::btn_evolvement, PET_MENU::btn_awake, PET_MENU::btn_shuijing,
                     PET_MENU::btn_equip})
    if (SceneObject* button = btnsarray[Index(m)].get())
      templateparts::Show(button->FindChild("fs_lock"), wild && !IsLevelLocked(m));
  templateparts::Show(gameObject()->Find("bg/center/ys_tip"), wild);
  templateparts::Show(btnsarray[Index(PET_MENU::btn_shuijing)].get(), !wild);
  templateparts::Show(btnsarray[Index(PET_MENU::btn_equip)].get(), !wild);
}

// Marks one button and shows its page while hiding the other seven. Pages that are not loaded yet
// have an empty entry, which is why CreatePage calls this again on completion.
void WinPet::setMenuButton(int index) {
  for (int k = 0; k < kMenuCount; ++k) {
    if (SceneObject* button = btnsarray[static_cast<size_t>(k)].get()) templateparts::Show(button->FindChild("yes"), k == index);
    templateparts::Show(pet_menu_detail[static_cast<size_t>(k)].get(), k == index);
  }
}

void WinPet::OnMenuClick(engine::PointerEventData& eventData) {
  SceneObject* clicked = eventData.pointerPress.get();
  // The trigger may sit on a child of the button: walk up to a menu name.
  for (SceneObject* at = clicked; at; at = at->parent()) {
    if (auto menu = MenuByName(at->name())) {
      ShowPetRightUI(*menu);
      return;
    }
  }
}

// The gate for a requested page: level lock first, then a pet must be shown, then the wild-pet
// rule. Every refusal returns before currPetMenu changes, so the open page and its mark stay as
// they were.
void WinPet::ShowPetRightUI(PET_MENU type) {
  if (IsLevelLocked(type)) {
    if (const auto row = Config::UnlockPreviewData::GetUnlockPreview(LockRow(type))) templateparts::Tip(row->unlock_Des, 2);
    return;
  }
  const Pet* pet = GetCurrShowPet();
  if (!pet) {
    Qz::Logger::Log("ShowPetRightUI pet is null");
    return;
  }
  const bool wildAllowed =
      type == PET_MENU::btn_property || type == PET_MENU::btn_skill || type == PET_MENU::btn_love;
  if (pet->isBaby || wildAllowed) {
    currPetMenu = type;
    setMenuButton(Index(type));
    InitPetRightData(type, true);
    return;
  }
  const char* name = Index(type) >= 0 && Index(type) < kMenuCount ? kPages[Index(type)].wildName : "";
  // The page name is itself a key; if it has no text, the key is put into the tip.
  templateparts::Tip(Localization::StrFormat("-1000212", Localization::GetString(name).value_or(name)), 2);
}

// Finds the loaded page of a menu entry by comparing component types by identity. Null means it is
// not loaded, including while a load is under way, so callers also check creating_ before asking
// for one.
WinPlug* WinPet::Page(PET_MENU menu) const {
  const int i = Index(menu);
  // Guard: a menu outside the eight would be read out of range.
  if (i < 0 || i >= kMenuCount) return nullptr;
  const engine::ComponentType* wanted = engine::ComponentRegistry::Find(kPages[i].type);
  for (const auto& plug : winPlugs)
    if (WinPlug* p = plug.get(); p && wanted && &p->type() == wanted) return p;
  return nullptr;
}

// Redraws the page if it exists, otherwise starts its load. A menu choice passes true to put the
// bag and the equipment list away; UpdateUIInfo passes false so that a server update does not
// close a bag the player is using.
void WinPet::InitPetRightData(PET_MENU type, bool IsClosePetBag) {
  const int i = Index(type);
  // Guard: a menu outside the eight would be read out of range.
  if (i < 0 || i >= kMenuCount) return;
  if (type == PET_MENU::btn_equip) {
    // The worn piece's details stand in for the list page.
    if (ShowWornEquipment()) return;
    if (WinPlug* page = Page(type)) {
      // The equipment page receives the pet's id, with 0 standing for no pet, instead of the
      // general redraw call.
      const Pet* shown = GetCurrShowPet();
      page->Invoke(kEquipmentShowPet, std::any(static_cast<int64_t>(shown ? shown->Id : 0)));
    } else if (!creating_[static_cast<size_t>(i)]) {
      if (WinPlug* details = PlugNamed(kEquipmentDetails)) details->Close();
      CreatePage(type);
    }
    // Equipment leaves here, so the closing steps below do not run for it, whatever IsClosePetBag
    // says.
    return;
  }
  const Pet* pet = GetCurrShowPet();
  if (type == PET_MENU::btn_shuijing && !pet) {
    // The crystal page shows one pet: without one it is neither made nor
    // redrawn.
    Qz::Logger::Log("OpenCrystalZ pet is null!!!");
  } else if (WinPlug* page = Page(type)) {
    // Called on the page itself: one hidden behind the bag page is redrawn
    // too, and shows the new pet when the bag closes.
    page->Invoke(PetPages::kRedraw, std::any(static_cast<MainWin*>(this)));
  } else if (!creating_[static_cast<size_t>(i)]) {
    CreatePage(type);
  }
  // No pet counts as not wild here, so the crystal and equipment buttons stay visible until a wild
  // pet is shown.
  const bool baby = !pet || pet->isBaby;
  templateparts::Show(btnsarray[Index(PET_MENU::btn_shuijing)].get(), baby);
  templateparts::Show(btnsarray[Index(PET_MENU::btn_equip)].get(), baby);
  // Another page replaces whatever the bag and the equipment pages showed.
  if (IsClosePetBag) {
    // Hidden or not: its close also redraws the panel and shows the page.
    if (WinPetSubsetBag* bag = BagPage()) bag->ClosePetBag();
    if (WinPlug* list = Page(PET_MENU::btn_equip)) list->Close();
  }
  if (WinPlug* details = PlugNamed(kEquipmentDetails)) details->Close();
  // A crystal detail left open would stand over the new page.
  if (Page(PET_MENU::btn_shuijing))
    if (WinPlug* detail = PlugNamed(kCrystalDetail)) detail->Close();
}

// Loads a page asynchronously. The caller must have checked that the menu is in range and that no
// load is running, because the index is used here directly.
void WinPet::CreatePage(PET_MENU type) {
  const int i = Index(type);
  // Guard: a page being created is asked for once, however fast the clicks
  // come; a second plug-in of one page would stand over the first.
  creating_[static_cast<size_t>(i)] = true;
  const BundlePath bundle = type == PET_MENU::btn_equip ? BundlePath::petequipment_ui : BundlePath::pet_ui;
  engine::Ref<WinPet> self(this);
  AddWinPlug(bundle, kPages[i].file, kPages[i].type, gameObject(),
             WinplugCompleted(self, [self, type, i](WinPlug* page) {
               WinPet* hub = self.get();
               if (!hub) return;
               // Cleared on every completion: a missing template is asked
               // for again on the next press.
               hub->creating_[static_cast<size_t>(i)] = false;
               if (!page) return;
               // The equipment page has its own place; the others go under the right region, and
               // so slide out and hide together with it.
               if (SceneObject* place = type == PET_MENU::btn_equip ? hub->PetEquipmentPos.get() : hub->right.get())
                 page->SetParent(place);
               hub->pet_menu_detail[static_cast<size_t>(i)] = engine::Ref<SceneObject>(page->gameObject());
               InitWindow(page, std::any(static_cast<MainWin*>(hub)));
               // Uses the menu current now, not the one this load was for. If star was requested
               // and the player moved to skill meanwhile, the star page arrives hidden and skill
               // stays marked.
               hub->setMenuButton(Index(hub->currPetMenu));
             }));
}

// Like Page, but for plug-ins that are not menu entries, such as the equipment and crystal
// details.
WinPlug* WinPet::PlugNamed(const char* type) const {
  const engine::ComponentType* wanted = engine::ComponentRegistry::Find(type);
  for (const auto& plug : winPlugs)
    if (WinPlug* p = plug.get(); p && wanted && &p->type() == wanted) return p;
  return nullptr;
}

// A shown pet that wears a piece sees that piece's details instead of the
// equipment page; false when it wears none.
bool WinPet::ShowWornEquipment() {
  const Pet* pet = GetCurrShowPet();
  auto worn = pet && pet->EquipId != 0 && User::Me ? User::Me->GetNoPileItem(pet->EquipId) : nullptr;
  if (!worn) return false;
  if (WinPlug* details = PlugNamed(kEquipmentDetails)) {
    // Details that already show this pet stand as they are: a redraw leaves
    // the open page alone.
    int64_t showPet = 0;
    // The details write their pet's id through the pointer. It starts at 0, so details that give
    // no answer differ from a pet with a nonzero id and are told to show the worn piece.
    details->Invoke(kDetailsShowPetQuery, std::any(&showPet));
    if (showPet != pet->Id) details->Invoke(kShowWornPiece, std::any(worn));
  } else if (!openingDetails_) {
    openingDetails_ = true;
    engine::Ref<WinPet> self(this);
    AddWinPlug(BundlePath::petequipment_ui, PlugWinFile::PetEquipmentSingleDetails, kEquipmentDetails,
               PetEquipmentPos.get(), WinplugCompleted(self, [self, worn](WinPlug* details) {
                 // Cleared before the page is tested, so a failed load can be tried again on the
                 // next call.
                 if (WinPet* hub = self.get()) hub->openingDetails_ = false;
                 if (!details) return;
                 details->Invoke(kShowWornPiece, std::any(worn));
                 InitWindow(details, std::any(true));
               }));
  }
  while (WinPlug* page = Page(PET_MENU::btn_equip)) page->Close();
  // True also while the details are still loading: the caller must not open the list page in the
  // meantime.
  return true;
}

// The common redraw after server answers and line-up changes. The menu is fitted to the pet first,
// as that may change which page InitPetRightData has to draw.
void WinPet::UpdateUIInfo() {
  OpenBabyMenuBtn();
  InitPetRightData(currPetMenu, false);
  // While the bag page shows, the panel (and its model) waits for it to
  // close.
  if (WinPetSubsetBag* bag = BagPage(); bag && !bag->gameObject()->activeSelf()) RefreshPetModel();
  winPetParent->InitBattleData(saveBattlePetInfo);
  ShowDownBtnInfo();
}

// --- Closing ---

void WinPet::OnBackClick(engine::PointerEventData&) { ClosePage(); }

// Closes one layer per call: with the bag open, only the bag goes, and closing_ stays false so
// that the next call can close the window.
void WinPet::ClosePage() {
  // Guard: a guide's call during the slide-out would start a second close.
  if (closing_) return;
  if (WinPetSubsetBag* bag = BagPage(); bag && bag->gameObject()->activeSelf()) {
    bag->ClosePetBag();
    return;
  }
  closing_ = true;
  // Input is cut before the slide starts, so that no button can open a page on a window that is
  // leaving.
  RemoveAllEventCallBack();
  DoMoveUI({0, 100}, top.get(), false, 0.5f);
  DoMoveUI({0, -200}, down.get(), false, 0.5f);
  DoMoveUI({-200, 0}, left.get(), false, 0.5f);
  DoMoveUI({600, 0}, right.get(), false, 0.5f);
  StartRoutine(CloseRoutine());
}

engine::Routine WinPet::CloseRoutine() {
  static const engine::WaitForSeconds wait{0.4f};
  while (WinPlug* page = Page(PET_MENU::btn_equip)) page->Close();
  if (WinPlug* details = PlugNamed(kEquipmentDetails)) details->Close();
  // The bar slides out with the regions.
  if (WinPlug* bar = winCurrency.get()) bar->Invoke(kMoveOutCall);
  // The handle is dropped once the bar has been told to move out, so nothing later in the close
  // reaches it through this window.
  winCurrency = {};
  co_await wait;
  // Close comes after the wait so the slide can be seen. What follows is a static call that uses
  // no member of this window.
  Close();
  HomeWindow::ControlHomeActive(true, false);
}

// --- Line-up saving and the waiting opener ---

bool WinPet::OpenWhenLineUpSaved(OpenPetBagChoosePageDelegate opener) {
  if (openPetBagChoosePageEvent) {
    Qz::Logger::LogError("openPetBagChoosePageEvent is not null");
    return false;
  }
  if (!WinPetParent::IsSendPetSetPetBattle(saveBattlePetInfo)) {
    if (opener) opener();
    return true;
  }
  openPetBagChoosePageEvent = std::move(opener);
  WinPetParent::SendPetSetPetBattle(saveBattlePetInfo);
  return true;
}

// Discards the waiting opener without calling it and logs the reason; with none waiting it does
// nothing, not even log.
void WinPet::DropOpener(const char* why) {
  if (!openPetBagChoosePageEvent) return;
  openPetBagChoosePageEvent = nullptr;
  Qz::Logger::LogWarning(std::string("the chooser waiting for the line-up is dropped: ") + why);
}

// Also after a refusal (the controller tipped it): the edit still differs,
// so the opener keeps waiting and the sender tries again.
void WinPet::RevPetSetPetBattle(std::any) {
  if (!WinPetParent::IsSendPetSetPetBattle(saveBattlePetInfo) && openPetBagChoosePageEvent) {
    // Moved out and cleared before the call, so that an opener which itself calls
    // OpenWhenLineUpSaved finds the place free and is not refused. The explicit null is needed
    // because a move need not leave its source empty.
    OpenPetBagChoosePageDelegate opener = std::move(openPetBagChoosePageEvent);
    openPetBagChoosePageEvent = nullptr;
    opener();
  }
}

// Passes no cell object, as InitPetData does, for callers that know only the pet.
void WinPet::SetCurrBattlePet(Model::Pet* pet) { winPetParent->SetCurrBattlePet(pet, nullptr, saveBattlePetInfo); }

// The session's data may have changed, so the waiting opener is dropped first and the line-up
// state is set up again before UpdateUIInfo draws from it. The bag's data is reloaded last, if
// that page exists.
void WinPet::OnReLogin() {
  DropOpener("re-login");
  IsPetRankSeeBtn = false;
  NewProtoId = -1;
  saveBattlePetInfo.InitBattlePetsData();
  RefreshPetRedPointListeners();
  UpdateUIInfo();
  if (WinPetSubsetBag* bag = BagPage()) bag->RefreshPetBagAllData(WinPetSubsetBag::RefreshBagType::ALL, nullptr);
}
