/*
 * Runs a pet chooser: one scrolling list of pet ids whose look, clicks and buttons depend on a
 * mode that OnInit unpacks from an untyped parameter. Start reads that mode, the callbacks and
 * hasInfo, so OnInit has to come first; it binds the scene objects and ends in InitData, which
 * sorts the ids and fills recycled cells through ShowItemInfo. A tap reaches ClickCell, which
 * reports the pet and closes, asks the opener's callback, or edits choose_pets until a button
 * confirms. Beside the list a comparison window may follow the focused pet. Server answers to a
 * release refill the list by the same InitData.
 */
#include "pets/roster/WinPetBagChoose.h"

#include <algorithm>

#include "engine/core/AnyParam.h"
#include "engine/core/Routine.h"
#include "net/Messenger.h"
#include "pets/roster/WinPetMainEvolvement.h"
#include "protocol/ids/PetIds.h"
#include "protocol/pet/NDCPet.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "model/Pet.h"
#include "model/User.h"
#include "net/NetDataControllerManager.h"
#include "pets/roster/RosterShared.h"
#include "pets/roster/CorpsItem.h"
#include "pets/roster/WinPet.h"
#include "pets/roster/WinPetAppraisal.h"
#include "pets/roster/WinPetBatchRelease.h"
#include "pets/roster/WinPetContrast.h"
#include "pets/roster/WinPetInherit.h"
#include "pets/roster/WinPetMainProperty.h"
#include "pets/roster/WinPetPropertyDetailCharacterSuccinct.h"
#include "pets/roster/WinPetPropertyDetailCharacter.h"
#include "pets/roster/WinPetPropertyDetailCharacteristic.h"
#include "pets/roster/WinPetPropertyDetailCharacteristicSuccinct.h"
#include "qz/Logger.h"
#include "tables/ConstantTables.h"
#include "tables/MapTables.h"
#include "tables/PetTables.h"
#include "ui/controls/LoopScroll.h"
#include "ui/hyperlink/HyperLinkManager.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WinInit.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "world/MapPath.h"
#include "world/MapScene.h"
#include "world/MapSceneManager.h"

namespace {

using engine::SceneObject;
using Model::Pet;
using Model::User;
using Type = WinPetBagChoose::PetBagChooseType;
// OnInit casts the controller's kind straight to this enum, so the two numberings must agree for
// submit and release; if they drift apart the build stops here.
static_assert(static_cast<int32_t>(Type::SUBMIT_PETS) == NDCPet::SUBMIT_PETS &&
              static_cast<int32_t>(Type::RELEASE_PETS) == NDCPet::RELEASE_PETS);

// Ids are resolved at each use and not kept as pointers. Null stands for a pet that is gone, and
// callers have to handle it.
Pet* MyPet(int64_t id) { return RosterShared::MyPet(id); }

bool InList(const std::vector<int64_t>& list, int64_t id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

// Gives 0 when the pet's kind has no table row. Such a pet sorts before stage 1 in
// GetReleasePetsSort, and BatchReleaseSelect leaves it alone.
int32_t StageOf(const Pet& pet) {
  const auto row = Config::PetData::GetPetData(pet.ProtoId);
  return row ? row->pet_stage : 0;
}

// The index a cell shows, read back from its name "item {0}".
int IndexOfCell(const SceneObject* cell) {
  if (!cell) return -1;
  const std::string& name = cell->name();
  // "item 12" gives 12. "item" has no blank and gives -1, and "item x" makes stoi throw, which
  // also ends as -1, so a cell that was not filled yet is told apart by a negative index.
  const auto blank = name.find(' ');
  if (blank == std::string::npos) return -1;
  try {
    return std::stoi(name.substr(blank + 1));
  } catch (...) {
    return -1;
  }
}

// Null means either that the list is too short or that the entry holds another type, so optional
// trailing entries need no size check of their own and a caller can try several types on the same
// slot.
template <class T>
const T* Slot(const std::vector<std::any>& a, size_t i) {
  return i < a.size() ? engine::ParamCast<T>(&a[i]) : nullptr;
}

// A pet-chosen callback in any of the forms openers pass.
WinPetBagChoose::RefreshChoosePet ChoiceOf(const std::vector<std::any>& a, size_t i) {
  if (const auto* f = Slot<WinPetBagChoose::RefreshChoosePet>(a, i)) return *f;
  if (const auto* d = Slot<HyperLinkManager::PetChoice>(a, i)) {
    // The pointer leads into the parameter list, so the delegate is copied into the lambda;
    // capturing the pointer would leave it dangling once the parameter is gone.
    auto copy = *d;
    return [copy](int64_t id) mutable { copy(id); };
  }
  // An empty function is a valid result: the places that call the callback test it first.
  return nullptr;
}

// Adapts the refill callback in the same way as ChoiceOf. The vector is handed on by reference,
// because the window passes its own pets and reads them again after the call.
WinPetBagChoose::GetPetArray RefillOf(const std::vector<std::any>& a, size_t i) {
  if (const auto* f = Slot<WinPetBagChoose::GetPetArray>(a, i)) return *f;
  if (const auto* d = Slot<HyperLinkManager::PetListRefresh>(a, i)) {
    auto copy = *d;
    return [copy](std::vector<int64_t>& list) mutable { copy(list); };
  }
  return nullptr;
}

}  // namespace

void WinPetBagChoose::Register() { engine::ComponentRegistry::Register<WinPetBagChoose>("WinPetBagChoose"); }

// Registers the chooser together with the windows around it. DefaultSelect looks up
// "WinPetContrast" in the component registry by name before it creates that window, so the
// registration has to have run by then.
void PetChooseWindows::Register() {
  WinPetBagChoose::Register();
  WinPetBatchRelease::Register();
  WinPetAppraisal::Register();
  WinPetInherit::Register();
  WinPetContrast::Register();
  WinPetMainProperty::Register();
  WinPetPropertyDetailCharacterSuccinct::Register();
  WinPetPropertyDetailCharacteristicSuccinct::Register();
  WinPetPropertyDetailCharacteristic::Register();
  CorpsItem::Register();
  WinPetPropertyDetailCharacter::Register();
}

// --- The rules ---

WinPetBagChoose::Busy WinPetBagChoose::BusyOf(const Model::Pet& pet, bool withPractice) {
  // The first match wins, so the order of the tests is the priority of the reasons: a pet that is
  // in the attack line-up and also follows the player is reported as Attack, not as Follow.
  if (!pet.isIndentify && pet.family_help_status) return Busy::FamilyHelp;
  User* me = User::Me.get();
  if (me && me->m_PetBattleContainerData && InList(me->m_PetBattleContainerData->BattlePetsList, pet.Id))
    return Busy::Attack;
  if (me && me->m_DefBattleConData && InList(me->m_DefBattleConData->BattlePetsList, pet.Id)) return Busy::Defence;
  // Callers that only show, focus or batch-select a pet pass false for withPractice, and a
  // practising pet gets past this test there.
  if (withPractice && const_cast<Pet&>(pet).practiceData.PetAwakePracticeState() == 1) return Busy::Practice;
  if (me && me->PetFollowId == pet.Id) return Busy::Follow;
  return Busy::None;
}

// These are text keys, not texts. ClickCell formats the localized string with Verb, so each string
// can name the action that was refused.
const char* WinPetBagChoose::BusyText(Busy busy) {
  switch (busy) {
    case Busy::FamilyHelp: return "-300494";
    case Busy::Attack: return "-300495";
    case Busy::Defence: return "-300496";
    case Busy::Practice: return "-300634";
    case Busy::Follow: return "-300498";
    case Busy::None: break;
  }
  return "";
}

// The action word for the refusal tip. Release and submit have their own; the remaining modes
// share the wording for being consumed.
std::string WinPetBagChoose::Verb(PetBagChooseType type) {
  if (type == Type::RELEASE_PETS) return "放生";
  if (type == Type::SUBMIT_PETS) return "提交";
  return "被消耗";
}

// Sorts in place: releasable pets first, then by rising stage, aptitude, kind and score. A later
// key counts only when the earlier ones are equal, so a releasable pet of stage 1 and grade 3
// stands before one of stage 2 and grade 1, and a pet that can't be released comes after both.
void WinPetBagChoose::GetReleasePetsSort(std::vector<int64_t>& ids) {
  struct Key {
    bool releasable;
    int32_t stage, grade, kind, score;
  };
  // The keys are read once per pet, not once per comparison.
  std::vector<std::pair<Key, int64_t>> keyed;
  keyed.reserve(ids.size());
  std::vector<int64_t> missing;
  for (int64_t id : ids) {
    const Pet* pet = MyPet(id);
    if (!pet) {
      missing.push_back(id);
      continue;
    }
    keyed.push_back({Key{CanRelease(*pet), StageOf(*pet), pet->GetPetAptitudeIndex(), pet->ProtoId, pet->GetPetScore()},
                     id});
  }
  // Stable, so pets equal in all five keys keep their incoming order and don't swap places when
  // the list is sorted again.
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& x, const auto& y) {
    const Key& a = x.first;
    const Key& b = y.first;
    if (a.releasable != b.releasable) return a.releasable;
    if (a.stage != b.stage) return a.stage < b.stage;
    if (a.grade != b.grade) return a.grade < b.grade;
    if (a.kind != b.kind) return a.kind < b.kind;
    return a.score < b.score;
  });
  ids.clear();
  for (const auto& [key, id] : keyed) ids.push_back(id);
  // Ids of pets gone meanwhile stay, last.
  ids.insert(ids.end(), missing.begin(), missing.end());
}

// --- Parameter ---

void WinPetBagChoose::OnInit(std::any param) {
  // The parameter comes in two shapes: the pet controller's struct, handled here in full, or a
  // positional list whose layout depends on the mode in slot 0.
  if (const auto* p = engine::ParamCast<NDCPet::ChooseParams>(&param)) {
    // The pet controller's openers: submit (5) and release (4).
    currPetBagChooseType = static_cast<Type>(p->kind);
    pets = p->ids;
    if (p->event) {
      // The event takes a list while the window's callback carries one id, so each call wraps the
      // id in a list of one. The copy keeps the event usable after the parameter is gone.
      auto event = p->event;
      _refreshChoosePet = [event](int64_t id) { event(std::vector<int64_t>{id}); };
    }
    if (currPetBagChooseType == Type::RELEASE_PETS) _getPetArray = p->refresher;
    // The openers' line-up information: the attack line-up as the player
    // holds it; like any caller's, it turns the comparison on.
    ownInfo_ = std::make_unique<WinPetParent::SaveBattlePetInfo>();
    ownInfo_->battlePetsType = WinPetParent::BattlePetsType::ATT;
    ownInfo_->attbattlePets = p->lineUps.attack;
    // info is a bare pointer that ContrastParam passes on. Here it points into ownInfo_, which
    // this window owns; in the list form it is the opener's pointer, stored as it came, so that
    // record has to outlive the chooser.
    info = ownInfo_.get();
    hasInfo = true;
    // Modes in which the window itself edits the choice need this list to exist: SetChosen does
    // nothing without one, and ClickCell assigns to it directly when submitting.
    choose_pets = std::make_shared<std::vector<int32_t>>();
    return;
  }
  const auto* a = engine::ParamCast<std::vector<std::any>>(&param);
  // Guard: a parameter of fewer than 2 entries would be read out of range.
  if (!a || a->size() < 2) return;
  // Openers pass the mode either as the enum or as a plain int. If slot 0 is neither, the mode
  // keeps the value it had.
  if (const auto* t = Slot<PetBagChooseType>(*a, 0))
    currPetBagChooseType = *t;
  else if (const auto* n = Slot<int>(*a, 0))
    currPetBagChooseType = static_cast<PetBagChooseType>(*n);
  if (const auto* ids = Slot<std::vector<int64_t>>(*a, 1)) pets = *ids;
  // hasInfo and info are separate facts: a jump-table record turns the comparison on but leaves
  // info untouched, so hasInfo must not be read as a promise that info was set here.
  const auto infoAt = [&](size_t i) {
    if (const auto* p = Slot<WinPetParent::SaveBattlePetInfo*>(*a, i); p && *p) {
      info = *p;
      hasInfo = true;
    } else if (Slot<HyperLinkManager::SaveBattlePetInfo>(*a, i)) {
      hasInfo = true;  // the jump table's line-up record: only its presence counts
    }
  };
  switch (currPetBagChooseType) {
    case Type::CONSUME_PETS:
    case Type::EVO_PETS:
      // The pointer is copied, not the vector: the opener and the window share one list. When the
      // opener changes it inside _refreshConsumePets, IsChosen sees the new state at once.
      if (const auto* c = Slot<std::shared_ptr<std::vector<int32_t>>>(*a, 2)) choose_pets = *c;
      if (const auto* f = Slot<RefreshConsumePets>(*a, 3)) _refreshConsumePets = *f;
      if (const auto* s = Slot<std::string>(*a, 4)) gz_str = *s;
      if (a->size() >= 6) infoAt(5);
      if (a->size() >= 7)
        if (const auto* id = Slot<int32_t>(*a, 6)) pet_id = *id;
      if (currPetBagChooseType == Type::EVO_PETS) {
        // Slots 7 and 8 are read for an evolution alone. The saved items are shared with the
        // opener too, so RefreshEvolvementConsumeInfoTS works with their current counts.
        if (const auto* p = Slot<Model::Pet*>(*a, 7)) old_pet = *p;
        if (const auto* r = Slot<std::shared_ptr<PetCostRows::SaveConsumeItems>>(*a, 8)) saveConsumeItems = *r;
      }
      if (!choose_pets) choose_pets = std::make_shared<std::vector<int32_t>>();
      break;
    case Type::SEE_CONTRAST_PETS:
    case Type::INHERIT_PETS:
      // No choose_pets is created for these two modes, because the first tap answers and closes
      // the window.
      _refreshChoosePet = ChoiceOf(*a, 2);
      if (currPetBagChooseType == Type::INHERIT_PETS)
        if (const auto constants = Config::GameConstant::GetItemDefault())
          gz_str = Localization::GetString(constants->gene_extract_tips).value_or(constants->gene_extract_tips);
      break;
    case Type::RELEASE_PETS:
      // The layout from slot 2 on is the choice callback, the line-up and, for a release, the
      // refill callback; submit uses the same slots without the last.
      _refreshChoosePet = ChoiceOf(*a, 2);
      infoAt(3);
      _getPetArray = RefillOf(*a, 4);
      choose_pets = std::make_shared<std::vector<int32_t>>();
      break;
    case Type::SUBMIT_PETS:
      _refreshChoosePet = ChoiceOf(*a, 2);
      infoAt(3);
      choose_pets = std::make_shared<std::vector<int32_t>>();
      break;
    default:
      // A mode not handled above becomes None. The mode tests in Start, InitData and ClickCell
      // then fail, which leaves a list that can be looked at but in which a tap chooses nothing.
      currPetBagChooseType = Type::None;
      break;
  }
}

// --- Life ---

void WinPetBagChoose::Awake() {
  MainWin::Awake();
  Receive(NDCPet::kRevPetAbandonResponse, &WinPetBagChoose::RevPetAbandonResponse);
  Receive(NDCPet::kRevPetRemovedNotify, &WinPetBagChoose::RevPetRemovedNotify);
}

void WinPetBagChoose::Start() {
  MainWin::Start();
  winPetParent = std::make_unique<WinPetParent>(this);
  modelPet = engine::Ref<NDCPet>(NetDataControllerManager::Singleton().GetModel<NDCPet>());
  SortOffered();
  SceneObject* root = gameObject();
  auto find = [root](const char* path) { return engine::Ref<SceneObject>(root->Find(path)); };
  tran_bg = find("bg");
  tran_bg1 = find("bg/gezi/bg/bg");
  // The two release answers concern this mode only, so only then does the window sign up as a
  // view; OnDestroy takes it off again with RemoveView.
  if (Mode(Type::RELEASE_PETS)) {
    if (NDCPet* pet = modelPet.get()) {
      pet->AddView(NDCPet::kRevPetAbandonResponse, gameObject());
      pet->AddView(NDCPet::kRevPetRemovedNotify, gameObject());
    }
  }
  // The 40 units are taken off the current height, not set as a fixed value, so this may run only
  // once per window; a second run would take off another 40.
  if (Mode(Type::RELEASE_PETS) || Mode(Type::SUBMIT_PETS))
    if (auto* rect = tran_bg1 ? tran_bg1->GetComponent<engine::RectTransform>() : nullptr)
      rect->SetSizeDelta({rect->sizeDelta().x, rect->sizeDelta().y - 40});
  // InitData uses the same condition to call DefaultSelect, and OutsideClick uses it to close the
  // comparison. The three must change together, or the panel moves aside with nothing beside it.
  const bool besideContrast = Mode(Type::RELEASE_PETS) ||
                              ((Mode(Type::CONSUME_PETS) || Mode(Type::SUBMIT_PETS) || Mode(Type::EVO_PETS)) && hasInfo);
  if (besideContrast && tran_bg) {
    // An evolution's tip strip takes two lines over the grid, beside the
    // comparison.
    if (Mode(Type::EVO_PETS)) {
      if (SceneObject* strip = tran_bg->Find("gz_tip")) {
        if (auto* rect = strip->GetComponent<engine::RectTransform>()) {
          rect->SetSizeDelta({615, 60});
          rect->SetAnchoredPosition({-17, -24});
        }
        if (SceneObject* text = strip->FindChild("text"))
          if (auto* label = text->GetComponent<engine::Text>())
            label->SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
      }
      if (SceneObject* grid = tran_bg->FindChild("gezi"))
        if (auto* rect = grid->GetComponent<engine::RectTransform>()) {
          // Pulls the top edge 65 below its anchor to make room for the strip and puts the other
          // edges exactly on their anchors.
          rect->SetOffsetMax({0, -65});
          rect->SetOffsetMin({0, 0});
        }
    }
    tran_bg->SetLocalPosition({210, 0, 0});
    if (auto* rect = tran_bg->GetComponent<engine::RectTransform>())
      rect->SetSizeDelta({rect->sizeDelta().x, 608});
  }
  gz_tip_text = find("bg/gz_tip/text");
  SceneObject* gzTip = root->Find("bg/gz_tip");
  tip = find("bg/gezi/bg/bg/tip");
  item_clone_list = find("bg/gezi/bg/bg/scroll/list");
  // The template is itself a child of the list it is cloned into, which is why Cells has to leave
  // it out.
  item_clone = engine::Ref<SceneObject>(item_clone_list ? item_clone_list->FindChild("item") : nullptr);
  fs_tip_bg_tran = find("bg/gezi/bg/fs_tip_bg");
  fs_tip_bg_tran_bg0 = find("bg/gezi/bg/fs_tip_bg/bg0");
  fs_tip_bg_tran_bg1 = find("bg/gezi/bg/fs_tip_bg/bg1");
  info_release_btn = find("bg/gezi/bg/fs_tip_bg/bg0/info_btn");
  btn_release_reset = find("bg/gezi/bg/fs_tip_bg/bg1/btn_reset");
  btn_release_ok = find("bg/gezi/bg/fs_tip_bg/bg1/btn_ok");
  btn_release_multi = find("bg/gezi/bg/fs_tip_bg/btn_multi");
  btn_find = find("bg/gezi/bg/btn_find");
  tj_tip_bg_tran = find("bg/gezi/bg/tj_tip_bg");
  btn_submit_ok = find("bg/gezi/bg/tj_tip_bg/bg/btn_ok");
  consume_tip_bg = find("bg/gezi/bg/consume_tip_bg");
  if (SceneObject* view = root->Find("bg/gezi/bg/bg/scroll")) {
    // The scroll component is added in code, and its content is set right away because InitData
    // fills the cells through it.
    auto* list = view->AddComponent<VerticalScrollRect>();
    if (SceneObject* content = item_clone_list.get())
      list->content = engine::Ref<engine::RectTransform>(content->GetComponent<engine::RectTransform>());
    scroll = engine::Ref<VerticalScrollRect>(list);
  }
  // The mode panels all start hidden; InitData then shows the ones that belong to the current
  // mode.
  for (auto* panel : {fs_tip_bg_tran.get(), tj_tip_bg_tran.get(), consume_tip_bg.get(), btn_find.get()})
    templateparts::Show(panel, false);
  if (Mode(Type::EVO_PETS)) {
    // Subscribed before the _refreshConsumePets call further down, so a tip text broadcast during
    // that call already finds its listener.
    evoTip_ = Messenger::Callback<std::string>(engine::Ref<WinPetBagChoose>(this),
                                               [this](std::string text) { RefreshEvolvementConsumeInfoTS(text); });
    listener_.AddListener(WinPetMainEvolvement::RefreshEvolvementConsumeInfoTSStr, evoTip_);
  }
  if (Mode(Type::CONSUME_PETS) || Mode(Type::INHERIT_PETS) || Mode(Type::SUBMIT_PETS)) {
    templateparts::Show(gzTip, true);
    RefreshEvolvementConsumeInfoTS("");
  } else if (Mode(Type::EVO_PETS)) {
    templateparts::Show(gzTip, true);
    // The callback gets -1 in place of a pet id here, so it has to accept an id that names no pet.
    // With nothing chosen yet, the tip is set directly instead.
    if (_refreshConsumePets && choose_pets && !choose_pets->empty())
      _refreshConsumePets(-1, false);
    else
      RefreshEvolvementConsumeInfoTS("");
  } else {
    templateparts::Show(gzTip, false);
  }
  if (auto* image = gzTip ? gzTip->GetComponent<engine::Image>() : nullptr) image->SetEnabled(!Mode(Type::EVO_PETS));
  templateparts::Show(root->Find("bg/close"), Mode(Type::EVO_PETS));
  // The lambdas below hold a bare this, so each is registered together with this reference to the
  // window.
  engine::Ref<WinPetBagChoose> self(this);
  const auto click = engine::EventTriggerType::PointerClick;
  // The root itself (a tap on the panel reaches its handler too), or the
  // close button.
  AddEventCallBack(root, click, UIPointerCallback(self, [this](engine::PointerEventData& e) {
                     // Without this comparison a tap on a cell or a button would also count as
                     // outside and close the chooser.
                     if (e.rawPointerPress.get() == gameObject()) OutsideClick();
                   }));
  AddEventCallBack(root->Find("bg/close"), click,
                   UIPointerCallback(self, [this](engine::PointerEventData&) { OutsideClick(); }));
  if (Mode(Type::RELEASE_PETS)) {
    AddEventCallBack(info_release_btn.get(), click, UIPointerCallback(self, [this](engine::PointerEventData&) {
                       auto manager = WindowManager::Instance();
                       const auto constants = Config::GameConstant::GetItemDefault();
                       SceneObject* button = info_release_btn.get();
                       if (!manager || !button) return;
                       const engine::Vector3 at = button->position() + engine::Vector3{1.2f, 0.1f, 0};
                       manager->CreateWindow(BundlePath::pet_ui, MainWinFile::pet_property_tip, "WinPetPropertyTip")
                           ->SetParam(std::vector<std::any>{constants ? constants->abandon_tips : std::string(), at})
                           .SetShowCoverBack(false)
                           .Open();
                     }));
    AddEventCallBack(btn_release_reset.get(), click,
                     UIPointerCallback(self, [this](engine::PointerEventData&) { OnResetClick(); }));
    AddEventCallBack(btn_release_ok.get(), click,
                     UIPointerCallback(self, [this](engine::PointerEventData&) { OnReleaseClick(); }));
    AddEventCallBack(btn_release_multi.get(), click, UIPointerCallback(self, [](engine::PointerEventData&) {
                       if (auto manager = WindowManager::Instance())
                         manager->CreateWindow(BundlePath::pet_ui, MainWinFile::pet_batch_relase, "WinPetBatchRelease")
                             ->SetShowCoverBack(true)
                             .Open();
                     }));
  }
  if (Mode(Type::SUBMIT_PETS))
    AddEventCallBack(btn_submit_ok.get(), click,
                     UIPointerCallback(self, [this](engine::PointerEventData&) { OnSubmitClick(); }));
  if (Mode(Type::EVO_PETS))
    AddEventCallBack(btn_find.get(), click,
                     UIPointerCallback(self, [this](engine::PointerEventData&) { OnFindClick(); }));
  // Has to come last: it needs winPetParent, the scroll view and the item template from above. It
  // may also open the comparison, or close this window when a release finds no free pet.
  InitData();
  IsInitialize = true;
}

void WinPetBagChoose::OnDestroy() {
  listener_.RemoveAllListener();
  if (NDCPet* pet = modelPet.get()) pet->RemoveView(gameObject());
  // The callbacks are dropped before the close broadcast, so a listener that reacts to it can no
  // longer reach the opener through this window.
  _refreshChoosePet = nullptr;
  _refreshConsumePets = nullptr;
  Messenger::Broadcast(kWinPetBagChooseClose);
  MainWin::OnDestroy();
}

// Release has its own order; the other modes use the player's general pet order, and without a
// user the ids stay as they came. InitData calls this again because a refill can replace pets.
void WinPetBagChoose::SortOffered() {
  if (Mode(Type::RELEASE_PETS))
    GetReleasePetsSort(pets);
  else if (User::Me)
    User::Me->GetPetsSort(pets);
}

// --- The list ---

void WinPetBagChoose::InitData() {
  // Rebuilds the list from pets: order, cells, scroll position, mode panels and default focus. It
  // runs on opening and again after a release answer or a removal. choose_pets is not touched, so
  // whoever drops pets has to clean it up before this call.
  SortOffered();
  templateparts::Show(tip.get(), pets.empty());
  // Cleared before the fill, since ShowItemInfo sets the guide's target while cells are being
  // filled; clearing it afterwards would lose it.
  FirstNeedConsumePetTran = {};
  if (VerticalScrollRect* list = scroll.get()) {
    std::vector<std::any> entries;
    entries.reserve(pets.size());
    for (int64_t id : pets) entries.emplace_back(id);
    engine::Ref<WinPetBagChoose> self(this);
    // The fill callback uses only the index and looks the id up in pets. The order and length of
    // pets must therefore stay as they were at the fill, and a change to pets needs another
    // InitData.
    list->InitfillCells(std::move(entries), item_clone.get(),
                        SG::ScrollCellIndexDelegate(self,
                                                    [this](const SG::ScrollCellObjects& o) {
                                                      const auto* cell = engine::ParamCast<SceneObject*>(&o[1]);
                                                      const auto* index = engine::ParamCast<int>(&o[2]);
                                                      if (cell && index) ShowItemInfo(*index, *cell);
                                                    }),
                        false);
    // Back to the top of the list.
    if (SceneObject* content = item_clone_list.get())
      if (auto* rect = content->GetComponent<engine::RectTransform>())
        rect->SetAnchoredPosition({rect->anchoredPosition().x, 0});
  }
  if (Mode(Type::RELEASE_PETS)) {
    templateparts::Show(fs_tip_bg_tran.get(), true);
    UpdateReleasePanel();
  }
  templateparts::Show(tj_tip_bg_tran.get(), Mode(Type::SUBMIT_PETS));
  templateparts::Show(consume_tip_bg.get(), Mode(Type::CONSUME_PETS));
  // With no pet left to consume, the button that leads to a catch area is offered instead.
  if (Mode(Type::EVO_PETS)) templateparts::Show(btn_find.get(), pets.empty());
  // Must follow the fill, because DefaultSelect picks among the cells already built and not from
  // pets.
  if (Mode(Type::RELEASE_PETS) ||
      ((Mode(Type::CONSUME_PETS) || Mode(Type::SUBMIT_PETS) || Mode(Type::EVO_PETS)) && hasInfo))
    DefaultSelect();
}

// Returns the filled cells in child order, without the template, inactive cells and those whose
// name holds no index. A pet far down the list may have no cell at the moment, so work that
// concerns all pets has to walk pets instead.
std::vector<SceneObject*> WinPetBagChoose::Cells() const {
  std::vector<SceneObject*> out;
  SceneObject* list = item_clone_list.get();
  for (int i = 0; list && i < list->childCount(); ++i) {
    SceneObject* cell = list->GetChild(i);
    if (cell != item_clone.get() && cell->activeSelf() && IndexOfCell(cell) >= 0) out.push_back(cell);
  }
  return out;
}

bool WinPetBagChoose::IsChosen(int64_t id) const {
  return choose_pets && std::find(choose_pets->begin(), choose_pets->end(), id) != choose_pets->end();
}

// Asking for a state that already holds changes nothing, so no id is added twice.
// BatchReleaseSelect relies on this when it applies the same pet once through its cell and once
// through the list.
void WinPetBagChoose::SetChosen(int64_t id, bool on) {
  if (!choose_pets) return;
  auto it = std::find(choose_pets->begin(), choose_pets->end(), id);
  if (on && it == choose_pets->end()) choose_pets->push_back(static_cast<int32_t>(id));
  if (!on && it != choose_pets->end()) choose_pets->erase(it);
}

void WinPetBagChoose::ShowItemInfo(int index, SceneObject* cell) {
  // Guard: an index outside pets would be read out of range.
  if (!cell || index < 0 || static_cast<size_t>(index) >= pets.size()) return;
  // The name is where a cell keeps its index: clicks, focus and batch marks read it back through
  // IndexOfCell. Changing this format means changing that parser too.
  cell->SetName("item " + std::to_string(index));
  cell->SetActive(true);
  const int64_t id = pets[static_cast<size_t>(index)];
  Pet* pet = MyPet(id);
  templateparts::Show(cell->Find("bg/tip_jd"), !(pet && pet->isIndentify));
  if (winPetParent) winPetParent->RefreshPetItemInfo(pet, cell);
  // Badge: on family help, in a line-up, following.
  if (SceneObject* badge = cell->Find("bg/pet_bj")) {
    badge->SetActive(pet != nullptr);
    if (pet) {
      static constexpr const char* kSprites[4] = {"czz", "gsz", "czz", "txt_bangzhu"};
      const Busy busy = BusyOf(*pet, false);
      User* me = User::Me.get();
      const bool lineUp = busy == Busy::Attack || busy == Busy::Defence;
      const bool follows = me && me->PetFollowId == pet->Id;
      // A value of 0 or more names the one icon that replaces the others: 3 for family help, 2 for
      // a pet that is both in a line-up and following. At -1 the first two icons decide for
      // themselves: line-up alone lights icon0, following alone lights icon1, neither leaves the
      // badge empty.
      int shown = -1;
      if (busy == Busy::FamilyHelp)
        shown = 3;
      else if (lineUp && follows)
        shown = 2;
      for (int b = 0; b < 4; ++b) {
        SceneObject* icon = badge->FindChild("icon" + std::to_string(b));
        if (!icon) continue;
        bool on = b == shown;
        if (shown < 0) on = (b == 0 && lineUp) || (b == 1 && follows);
        icon->SetActive(on);
        if (on) ChangeSpriteAsync(Localization::GetLangBundle(), kSprites[b], icon->GetComponent<engine::Image>(), this,
                                  false, false);
      }
    }
  }
  // The guide points at an early free cell (a practising pet counts as
  // free). A recycled cell that shows another pet now stops being the target.
  if (pet && BusyOf(*pet, false) == Busy::None && index < init_bag_item_num - 6)
    FirstNeedConsumePetTran = engine::Ref(cell);
  else if (FirstNeedConsumePetTran.get() == cell)
    FirstNeedConsumePetTran = {};
  // The contrast and inherit modes close on the first tap and keep no choice, so their cells carry
  // no mark. In the other modes the mark is set on or off at each fill, or a recycled cell would
  // show its former pet's.
  const bool marks = Mode(Type::CONSUME_PETS) || Mode(Type::RELEASE_PETS) || Mode(Type::SUBMIT_PETS) ||
                     Mode(Type::EVO_PETS);
  templateparts::Show(cell->Find("bg/frame/choose"), marks && IsChosen(id));
  templateparts::Show(cell->Find("bg/frame/now"), index == nowInfoIndex);
  // A recycled cell still has the handler from its last fill. If handlers piled up, one tap would
  // run ClickCell twice, and the second run would undo the choice made by the first.
  RemoveAllEventCallBack(cell, engine::EventTriggerType::PointerClick);
  // The handler keeps the cell, not the index, and reads the index from the name at the moment of
  // the tap, so it matches the pet the cell shows then.
  const engine::Ref<SceneObject> ref(cell);
  AddEventCallBack(cell, engine::EventTriggerType::PointerClick,
                   UIPointerCallback(engine::Ref<WinPetBagChoose>(this),
                                     [this, ref](engine::PointerEventData&) { ClickCell(IndexOfCell(ref.get())); }));
}

// Null means that the index has no built cell at present. The mark is then skipped, and
// ShowItemInfo sets it when the pet gets a cell again.
static SceneObject* CellOf(const std::vector<SceneObject*>& cells, int index) {
  for (SceneObject* c : cells)
    if (IndexOfCell(c) == index) return c;
  return nullptr;
}

void WinPetBagChoose::FocusCell(int index) {
  // Remembered so that a cell filled later can show the frame as well. It is a position, not an
  // id, and so loses its meaning when the list is sorted or filled anew.
  nowInfoIndex = index;
  for (SceneObject* cell : Cells()) templateparts::Show(cell->Find("bg/frame/now"), IndexOfCell(cell) == index);
}

void WinPetBagChoose::ClickCell(int index) {
  // Guard: an index outside pets would be read out of range.
  if (index < 0 || static_cast<size_t>(index) >= pets.size()) return;
  const int64_t id = pets[static_cast<size_t>(index)];
  Pet* pet = MyPet(id);
  // Answered before the tests for missing and busy pets: these modes only name a pet, so one in a
  // line-up can be picked too. The callback runs before Close because OnDestroy clears it.
  if (Mode(Type::SEE_CONTRAST_PETS) || Mode(Type::INHERIT_PETS)) {
    if (_refreshChoosePet) _refreshChoosePet(id);
    Close();
    return;
  }
  if (!pet) return;
  // Stops before focus, marks or callbacks change, so tapping a busy pet has no effect beyond the
  // tip.
  if (const Busy busy = BusyOf(*pet); busy != Busy::None) {
    templateparts::Tip(Localization::StrFormat(BusyText(busy), Verb(currPetBagChooseType)), 5, false);
    return;
  }
  SceneObject* cell = CellOf(Cells(), index);
  if (Mode(Type::CONSUME_PETS) || Mode(Type::EVO_PETS)) {
    // The caller keeps the choice; the mark follows its answer.
    const bool chosen = IsChosen(id);
    // Asks the opener for the opposite state, and a refusal leaves the mark as it is. The old
    // state is read before the call, since the opener may change the shared list during it and
    // IsChosen would then give the new one.
    if (_refreshConsumePets && _refreshConsumePets(id, !chosen))
      templateparts::Show(cell ? cell->Find("bg/frame/choose") : nullptr, !chosen);
    if (!hasInfo) return;
    FocusCell(index);
    if (Contrast()) RefillContrast(pet, true);
    return;
  }
  if (Mode(Type::RELEASE_PETS)) {
    FocusCell(index);
    const bool chosen = IsChosen(id);
    SetChosen(id, !chosen);
    templateparts::Show(cell ? cell->Find("bg/frame/choose") : nullptr, !chosen);
    if (hasInfo && Contrast()) RefillContrast(pet, false);
    UpdateReleasePanel();
    return;
  }
  // Submit holds at most one pet. With 7 chosen, a tap on 9 clears the marks and leaves just 9 in
  // the list; a second tap on 9 leaves it empty.
  if (Mode(Type::SUBMIT_PETS)) {
    if (IsChosen(id)) {
      SetChosen(id, false);
      templateparts::Show(cell ? cell->Find("bg/frame/choose") : nullptr, false);
      FocusCell(index);
    } else {
      for (SceneObject* c : Cells()) templateparts::Show(c->Find("bg/frame/choose"), false);
      FocusCell(index);
      choose_pets->assign(1, static_cast<int32_t>(id));
      templateparts::Show(cell ? cell->Find("bg/frame/choose") : nullptr, true);
    }
    if (hasInfo && Contrast()) RefillContrast(pet, false);
  }
}

// The release panel has two halves: bg0 with the info button while nothing is chosen, bg1 with
// reset and confirm once something is. Call this after each change of choose_pets in release mode.
void WinPetBagChoose::UpdateReleasePanel() {
  const bool any = choose_pets && !choose_pets->empty();
  templateparts::Show(fs_tip_bg_tran_bg0.get(), !any);
  templateparts::Show(fs_tip_bg_tran_bg1.get(), any);
}

// --- The comparison window beside the chooser ---

MainWin* WinPetBagChoose::Contrast() const {
  // Looked up on each use and not stored, because the comparison opens and closes independently of
  // this window; null means it can't be refilled or closed right now.
  auto manager = WindowManager::Instance();
  return manager ? manager->GetWindow("WinPetContrast") : nullptr;
}

// The entries are positional: three pet slots with only the first filled, the line-up, this window
// and a flag. withKind appends two more, the last telling an evolution from other modes, so
// entries can't be reordered on this side alone.
std::any WinPetBagChoose::ContrastParam(Model::Pet* pet, bool withKind) const {
  std::vector<Model::Pet*> shown{pet, nullptr, nullptr};
  std::vector<std::any> p{shown, info, static_cast<MainWin*>(const_cast<WinPetBagChoose*>(this)), false};
  if (withKind) {
    p.emplace_back(true);
    p.emplace_back(Mode(Type::EVO_PETS) ? Type::EVO_PETS : Type::None);
  }
  return std::any(std::move(p));
}

void WinPetBagChoose::RefillContrast(Model::Pet* pet, bool withKind) {
  // Does nothing while the comparison isn't open. The new parameter goes in before the redraw,
  // which is called by name, so renaming InitData over there would not show up as a compile error
  // here.
  if (MainWin* contrast = Contrast()) {
    InitWindow(contrast, ContrastParam(pet, withKind));
    contrast->Invoke("InitData");
  }
}

void WinPetBagChoose::CloseContrast() {
  if (MainWin* contrast = Contrast()) contrast->Close();
}

// Focuses the first built cell with a free pet and shows that pet in the comparison, opening the
// window if needed. If there is none, a release chooser closes itself with a tip, while the other
// modes stay open without a new focus.
void WinPetBagChoose::DefaultSelect() {
  for (SceneObject* cell : Cells()) {
    const int index = IndexOfCell(cell);
    // Guard: an index outside pets would be read out of range.
    if (index < 0 || static_cast<size_t>(index) >= pets.size()) continue;
    Pet* pet = MyPet(pets[static_cast<size_t>(index)]);
    // The focus only shows the pet: a practising pet may be shown.
    if (!pet || BusyOf(*pet, false) != Busy::None) continue;
    // Notes that a comparison was asked for, which Contrast can't tell while the window isn't open
    // yet; OutsideClick needs the difference.
    hasWinPetContrast = true;
    FocusCell(index);
    if (Contrast()) {
      RefillContrast(pet, true);
    } else if (auto manager = WindowManager::Instance(); manager && engine::ComponentRegistry::Find("WinPetContrast")) {
      manager->CreateWindow(BundlePath::pet_ui, MainWinFile::pet_contrast, "WinPetContrast")
          ->SetParam(ContrastParam(pet, true))
          .SetShowCoverBack(false)
          .Open();
    }
    return;
  }
  if (Mode(Type::RELEASE_PETS)) {
    // Reports 0 in place of an id, as OutsideClick does, so a release callback has to take 0 as no
    // pet chosen.
    if (_refreshChoosePet) _refreshChoosePet(0);
    CloseContrast();
    Close();
    templateparts::Tip("-300290", 3);
  }
}

void WinPetBagChoose::OutsideClick() {
  const bool comparing = Mode(Type::RELEASE_PETS) ||
                         ((Mode(Type::CONSUME_PETS) || Mode(Type::SUBMIT_PETS) || Mode(Type::EVO_PETS)) && hasInfo);
  if (Mode(Type::RELEASE_PETS) && _refreshChoosePet) _refreshChoosePet(0);
  if (comparing) {
    // The comparison closes with the chooser; one asked for and not open
    // (still loading, or closed by someone else) keeps the chooser.
    if (Contrast())
      CloseContrast();
    else if (hasWinPetContrast)
      return;
  }
  Close();
}

// --- Release, submit, find ---

void WinPetBagChoose::OnResetClick() {
  // The list and the visible marks are cleared separately. Pets without a cell need no step of
  // their own, as ShowItemInfo reads the list when they appear.
  if (choose_pets) choose_pets->clear();
  for (SceneObject* cell : Cells()) templateparts::Show(cell->Find("bg/frame/choose"), false);
  UpdateReleasePanel();
}

void WinPetBagChoose::OnReleaseClick() {
  if (!choose_pets || choose_pets->empty()) {
    templateparts::Tip("-300492", 2);
    return;
  }
  // Only the request goes out here. The choice and the cells stay until the answer reaches
  // RevPetAbandonResponse, so nothing has to be restored if none comes.
  Pb::Pet_Abandon msg;
  for (int32_t id : *choose_pets) msg.add_petids(id);
  if (NDCPet* pet = modelPet.get()) pet->SendPetAbandon(msg);
}

void WinPetBagChoose::RevPetAbandonResponse(std::any arg) {
  if (!Mode(Type::RELEASE_PETS)) return;
  // Cleared before InitData, which draws the marks from this list.
  if (choose_pets) choose_pets->clear();
  if (auto manager = WindowManager::Instance())
    manager->CreateWindow(BundlePath::pet_ui, MainWinFile::pet_illustrated_handbook_upgrade,
                          "WinPetIllustratedHandbookUpgrade")
        ->SetParam(std::move(arg))
        .SetShowCoverBack(true)
        .Open();
  // The refill callback is optional. Without it the released pets stay listed until
  // RevPetRemovedNotify drops the ids that no longer resolve.
  if (_getPetArray) _getPetArray(pets);
  InitData();
}

void WinPetBagChoose::RevPetRemovedNotify(std::any) {
  // Guard: the server removes the released pets only after its answer, so
  // the list filled at the answer still holds them; without this refill they
  // would stay on as cells of pets that are gone.
  if (!Mode(Type::RELEASE_PETS)) return;
  // Refill first, filter second: the refilled list may still name pets that are gone and would
  // undo a filter applied before it.
  if (_getPetArray) _getPetArray(pets);
  pets.erase(std::remove_if(pets.begin(), pets.end(), [](int64_t id) { return MyPet(id) == nullptr; }), pets.end());
  // Only ids of vanished pets are dropped, so a choice the player made after the release answer
  // survives this refill.
  if (choose_pets)
    choose_pets->erase(std::remove_if(choose_pets->begin(), choose_pets->end(),
                                      [](int32_t id) { return MyPet(id) == nullptr; }),
                       choose_pets->end());
  InitData();
}

void WinPetBagChoose::OnSubmitClick() {
  if (!choose_pets || choose_pets->empty()) {
    templateparts::Tip("-300493", 2);
    return;
  }
  // ClickCell keeps no more than one id in this mode, so the front entry is the whole choice. It
  // is reported before Close, because OnDestroy clears the callback.
  if (_refreshChoosePet) _refreshChoosePet(choose_pets->front());
  CloseContrast();
  Close();
}

// Looks up the areas listed for pet_id and starts a walk to those on the current map. Areas on
// other maps are passed over without a message.
void WinPetBagChoose::OnFindClick() {
  Config::Rows<Config::BattleField> areas;
  Config::BattleField::GetBattleField(pet_id, areas);
  if (areas.empty()) {
    Qz::Logger::Log("battle_field.json中找不到" + std::to_string(pet_id));
    return;
  }
  const MapScene* scene = MapSceneManager::Sington().nowMapScene.get();
  const Config::MapData* map = scene ? scene->MapConfig() : nullptr;
  if (!map) return;  // no map: no area to walk to
  bool walking = false;
  for (const auto& area : areas) {
    if (!area || area->map_id != map->map_id) continue;
    _battleField = area;
    // The centre needs three values to give a point. An area with fewer brings up a tip and the
    // loop goes on, so a later area on the same map can still be used.
    if (area->monster_center.size() < 3) {
      templateparts::Tip("-300059", 4.0f);
      continue;
    }
    // The arrival callback holds the area row and not the window, because the chooser is closed
    // below while the walk is still under way.
    MapPath::CreatePath(area->Center(), [area] { EnterCatchAreaTitle(*area); })->Go();
    walking = true;
  }
  // If no walk was started, both this window and the pet hub stay open.
  if (!walking) return;
  if (WinPet* hub = WinPet::Find()) hub->Close();
  Close();
}

void WinPetBagChoose::EnterCatchAreaTitle() {
  // Uses the area kept by OnFindClick, the last match if there were several, and does nothing
  // before a match was found.
  if (_battleField) EnterCatchAreaTitle(*_battleField);
}

void WinPetBagChoose::EnterCatchAreaTitle(const Config::BattleField& area) {
  templateparts::Tip(Localization::StrFormat("-300060", Localization::GetString(area.battle_name).value_or(area.battle_name)), 3.0f, false);
}

void WinPetBagChoose::RefreshEvolvementConsumeInfoTS(std::string text) {
  SceneObject* label = gz_tip_text.get();
  auto* t = label ? label->GetComponent<engine::Text>() : nullptr;
  if (!t) return;
  if (Mode(Type::EVO_PETS)) {
    // The incoming text is used only once the items suffice: with max 3 and num 5 the label keeps
    // gz_str, with max 5 and num 5 it shows the text. Missing item data counts as not enough.
    if (!saveConsumeItems || saveConsumeItems->max < saveConsumeItems->num)
      t->SetText(gz_str);
    else
      t->SetText(text);
  }
}

// --- Batch selection ---

void WinPetBagChoose::BatchReleaseSelect(const std::map<int32_t, std::vector<bool>>& selected) {
  if (!choose_pets) return;
  // The flag for a pet, none when its stage or grade has no toggle.
  auto flag = [&selected](const Pet& pet) -> std::optional<bool> {
    // Stages and grades count from 1 while the map keys and flag positions count from 0: a pet of
    // stage 2 and grade 3 reads position 2 of the row under key 1, and that row needs at least 3
    // flags.
    const int32_t stage = StageOf(pet);
    const int32_t grade = pet.GetPetAptitudeIndex();
    if (stage < 1 || grade < 1) return std::nullopt;
    const auto row = selected.find(stage - 1);
    if (row == selected.end() || row->second.size() < static_cast<size_t>(grade)) return std::nullopt;
    return row->second[static_cast<size_t>(grade - 1)];
  };
  // Batch selection never takes a busy pet; a practising pet is not busy here.
  auto apply = [&](int64_t id, SceneObject* cell) {
    const Pet* pet = MyPet(id);
    if (!pet || BusyOf(*pet, false) != Busy::None) return;
    // No flag and a false flag differ: without one the pet keeps its present state, while false
    // takes it out of the choice.
    const auto on = flag(*pet);
    if (!on) return;
    SetChosen(id, *on);
    if (cell) templateparts::Show(cell->Find("bg/frame/choose"), *on);
  };
  // Two passes: the built cells first, so that their marks change with the choice, then the whole
  // of pets for those without a cell. A pet met in both passes gets the same state twice, which
  // SetChosen absorbs.
  for (SceneObject* cell : Cells()) {
    const int index = IndexOfCell(cell);
    if (index >= 0 && static_cast<size_t>(index) < pets.size()) apply(pets[static_cast<size_t>(index)], cell);
  }
  for (int64_t id : pets) apply(id, nullptr);
  UpdateReleasePanel();
}
