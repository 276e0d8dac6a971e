// The bag page's per-pet menu and the bag actions (train, inherit, release)
// that the page's own buttons share with it.
#include <fmt/format.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "model/Pet.h"
#include "model/User.h"
#include "pets/roster/RosterShared.h"
#include "pets/roster/WinPet.h"
#include "pets/roster/WinPetBagChoose.h"
#include "pets/roster/WinPetSubsetBag.h"
#include "protocol/social/chat_records.pb.h"
#include "qz/Logger.h"
#include "tables/MapTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "world/MapScene.h"
#include "world/MapPath.h"
#include "world/MapSceneManager.h"

namespace {

using engine::SceneObject;
using Model::Pet;
using Model::User;
using RosterShared::MyPet;

// Each value is both the number in the object name "btn0" to "btn6" and the index into the `shown`
// array of OpenPetPropertyMenu, so renumbering an entry means changing the scene objects and that
// initialiser with it.
enum MenuButton { kCompare = 0, kTrain = 1, kAppraise = 2, kInherit = 3, kShare = 4, kDomesticate = 5, kRebirth = 6 };

// The NPC services the menu walks to, with the tip shown off the open map.
struct NpcAction {
  int32_t shopType;
  const char* tip;
};
constexpr NpcAction kAppraisal{4, "-1005225"};
constexpr NpcAction kDomestication{24, "-1005227"};
constexpr NpcAction kBeReborn{31, "-1005228"};

// The lowest player level that may release: level 8 gets the tip, level 9 goes on.
constexpr int32_t kReleaseLevel = 9;
constexpr int32_t kChatWorld = 4;
constexpr int32_t kAttachPet = 2;

// The current map scene's type; none without a map.
std::optional<int32_t> CurrentMapType() {
  MapScene* scene = MapSceneManager::Sington().nowMapScene.get();
  // The empty result compares unequal to 1, so OnMenuButton treats a missing map like a map of
  // another type and shows the tip.
  if (!scene || !scene->mapConfig) return std::nullopt;
  return scene->mapConfig->map_type;
}

bool InList(const std::vector<int64_t>* list, int64_t id) {
  return list && std::find(list->begin(), list->end(), id) != list->end();
}

// Releasable in the bag's sense: the chooser's rule without its practice
// test (the chooser refuses practising pets itself).
bool Releasable(const Pet& pet) {
  const auto busy = WinPetBagChoose::BusyOf(pet, false);
  return busy == WinPetBagChoose::Busy::None;
}

}  // namespace

void WinPetSubsetBag::SetUpMenu() {
  SceneObject* root = gameObject();
  // These lookups run before the menu is moved under the page's parent; afterwards the "bg0/..."
  // paths would no longer resolve from this root.
  pet_property_menu = engine::Ref<SceneObject>(root->FindChild("bg0"));
  pet_property_menu_bg = engine::Ref<SceneObject>(root->Find("bg0/bg"));
  for (int b = 0; b < kMenuButtons; ++b)
    pet_property_menu_btns[static_cast<size_t>(b)] =
        engine::Ref<SceneObject>(root->Find("bg0/bg/list/btn" + std::to_string(b)));
  // The menu draws over the whole window, also for a line-up cell while the
  // page is hidden: it moves up beside the page, on top of the window's
  // background.
  if (SceneObject* menu = pet_property_menu.get(); menu && root->parent()) menu->SetParent(root->parent(), false);
  // Starts hidden, with IsOpenBattlePet cleared so that MenuPet reads the bag selection.
  OpenPetPropertyMenu(false, false);
  const auto click = engine::EventTriggerType::PointerClick;
  engine::Ref<WinPetSubsetBag> self(this);
  AddEventCallBack(pet_property_menu.get(), click,
                   UIPointerCallback(self, [this](engine::PointerEventData&) { OpenPetPropertyMenu(false, false); }));
  // The index is captured by value, so each button reports its own number and not the loop's last
  // one.
  for (int b = 0; b < kMenuButtons; ++b)
    AddEventCallBack(pet_property_menu_btns[static_cast<size_t>(b)].get(), click,
                     UIPointerCallback(self, [this, b](engine::PointerEventData&) { OnMenuButton(b); }));
  // The page's own three buttons call the actions directly. They bypass OnMenuButton, so these
  // methods do their own checks and don't rely on the menu having hidden an entry.
  AddEventCallBack(root->Find("bg/bg/btn_train"), click,
                   UIPointerCallback(self, [this](engine::PointerEventData&) { OpenTrain(); }));
  AddEventCallBack(root->Find("bg/bg/btn_inherit"), click,
                   UIPointerCallback(self, [this](engine::PointerEventData&) { OpenWinPetInherit(); }));
  AddEventCallBack(root->Find("bg/bg/btn_fs"), click,
                   UIPointerCallback(self, [this](engine::PointerEventData&) { OpenRelease(); }));
}

// The mode flag picks the source: the line-up's shown pet, which needs `info`, or the pet selected
// in the bag. Either can be null, and callers must test for it.
Model::Pet* WinPetSubsetBag::MenuPet() const {
  if (IsOpenBattlePet) return info ? WinPetParent::GetCurrShowPet(*info) : nullptr;
  return SavePetBagData.SavePet();
}

void WinPetSubsetBag::OpenPetPropertyMenu(bool isshow, bool isbattle) {
  // Set before MenuPet() is called below, because that reads the flag. A call that hides the menu
  // resets it too, so whoever needs the menu's pet must fetch it before closing.
  IsOpenBattlePet = isbattle;
  SceneObject* menu = pet_property_menu.get();
  if (!menu) return;
  std::array<bool, kMenuButtons> shown{};
  bool show = false;
  // A line-up pet gets compare and share; the other entries stay false from the initialisation.
  if (isshow && isbattle) {
    show = MenuPet() != nullptr;
    shown[kCompare] = shown[kShare] = true;
  } else if (isshow) {
    const Pet* pet = MenuPet();
    // In bag mode the menu stays shut without line-up data, and for a pet that already stands in
    // the line-up.
    show = pet && info && !InList(&info->battlePets(), pet->Id);
    if (show) {
      const bool known = pet->isIndentify;
      // Listed in MenuButton order. An identified adult shows 0, 1, 3, 4 and 5; an identified baby
      // has 6 in place of 5; an unidentified pet shows just 2 and 4.
      shown = {known, known, !known, known, true, known && !pet->isBaby, known && pet->isBaby};
    }
  }
  menu->SetActive(show);
  if (!show) return;
  for (int b = 0; b < kMenuButtons; ++b) templateparts::Show(pet_property_menu_btns[static_cast<size_t>(b)].get(), shown[b]);
  // The panel fits the buttons shown: their list's laid-out height + 20.
  engine::Canvas::ForceUpdateCanvases();
  SceneObject* panel = pet_property_menu_bg.get();
  auto* panelRect = panel ? panel->GetComponent<engine::RectTransform>() : nullptr;
  SceneObject* buttons = panel ? panel->FindChild("list") : nullptr;
  auto* listRect = buttons ? buttons->GetComponent<engine::RectTransform>() : nullptr;
  if (!panelRect || !listRect) return;
  // The rebuild must follow the button switches above, or the height read next would still be that
  // of the previous set. A list 300 high gives a panel 320 high; the width is kept.
  engine::LayoutRebuilder::ForceRebuildLayoutImmediate(listRect);
  panelRect->SetSizeDelta({panelRect->sizeDelta().x, listRect->rect().height + 20});
}

void WinPetSubsetBag::SetPetPropertyMenuPos(engine::Vector3 vo) {
  // Moves the inner panel alone; its parent, which takes the closing click, stays where it is.
  if (SceneObject* panel = pet_property_menu_bg.get()) panel->SetPosition(vo);
}

// Fetches the pet first, since hiding the menu at the end resets the mode MenuPet depends on.
// Cases that `break` hide the menu; cases that `return` have either dealt with it in `npc` or
// shown a tip and left the menu open.
void WinPetSubsetBag::OnMenuButton(int index) {
  Pet* pet = MenuPet();
  auto manager = WindowManager::Instance();
  auto npc = [&](const NpcAction& action) {
    if (CurrentMapType() != 1) {
      templateparts::Tip(action.tip, 2);
      return;
    }
    MapPath::GoToDestinationNPC(action.shopType);
    // The parent window is read before the page closes, then closed as well. The menu hangs beside
    // the page and not under it, so it is hidden separately.
    MainWin* hub = ParentWindow.get();
    Close();
    if (hub) hub->Close();
    OpenPetPropertyMenu(false, false);
  };
  switch (index) {
    case kCompare:
      if (manager && pet)
        manager->CreateWindow(BundlePath::pet_ui, MainWinFile::pet_contrast, "WinPetContrast")
            ->SetParam(std::vector<std::any>{std::vector<Model::Pet*>{pet, nullptr, nullptr}, info, ParentWindow.get(),
                                             true})
            .SetShowCoverBack(true)
            .Open();
      break;
    case kTrain:
      OpenTrain();
      break;
    case kInherit:
      OpenWinPetInherit();
      break;
    case kShare: {
      if (!pet) {
        templateparts::Tip("-1005226", 2);
        return;
      }
      Pb::ChatAttachPet attach;
      attach.set_id(static_cast<int32_t>(pet->Id));
      attach.set_protoid(pet->ProtoId);
      // An unidentified pet is shared with quality 0, so the message doesn't give its aptitude
      // away.
      attach.set_quality(pet->isIndentify ? pet->GetPetAptitudeIndex() : 0);
      // The chat page, opened by its class name: [chat type, attachment
      // type, attachment].
      std::vector<std::any> param{kChatWorld, kAttachPet, attach};
      if (manager)
        manager->CreateWindow(BundlePath::chat_ui, MainWinFile::chat_page, "WinChatPage")
            ->SetParam(std::move(param))
            .SetShowCoverBack(true)
            .Open();
      break;
    }
    case kAppraise:
      npc(kAppraisal);
      return;
    case kDomesticate:
      npc(kDomestication);
      return;
    case kRebirth:
      npc(kBeReborn);
      return;
    default:
      break;
  }
  OpenPetPropertyMenu(false, false);
}

// Works on the pet in training, not on the menu's pet. While IsBattlePets is set, that pet must
// exist, be outside the line-up and be identified; the flag is then cleared. With the flag already
// clear, the call just closes the bag.
void WinPetSubsetBag::OpenTrain() {
  if (!info || info->filterUnBattlePets.empty()) {
    templateparts::Tip("-300312", 2);
    return;
  }
  if (info->IsBattlePets) {
    const Pet* trained = WinPetParent::GetCurrTrainPet(*info);
    if (!trained) return templateparts::Tip("-300305", 2);
    if (InList(&info->battlePets(), trained->Id)) return templateparts::Tip("-300306", 2);
    if (!trained->isIndentify) return templateparts::Tip("-300307", 2);
    // Cleared before the callback runs, so that the refreshed UI sees the new mode.
    info->IsBattlePets = false;
    if (info->UpdateUIInfo) info->UpdateUIInfo();
  }
  ClosePetBag();
}

void WinPetSubsetBag::OpenWinPetInherit() {
  // Reads the bag selection directly because the page's button comes here too. The menu offers
  // inherit in bag mode alone, where MenuPet returns the same pet.
  Pet* pet = SavePetBagData.SavePet();
  if (!pet) {
    Qz::Logger::Log("宠物背包选中的宠物为空");
    return;
  }
  if (info && InList(&info->battlePets(), pet->Id)) return templateparts::Tip("-300292", 2);
  // Without line-up data or a pet in training, both tests are passed over and the window opens
  // with the selected pet alone.
  if (const Pet* trained = info ? WinPetParent::GetCurrTrainPet(*info) : nullptr) {
    if (!trained->isIndentify) return templateparts::Tip("-300293", 2);
    if (trained->IsBind) return templateparts::Tip("-1005265", 2);
  }
  if (auto manager = WindowManager::Instance())
    manager->CreateWindow(BundlePath::pet_ui, MainWinFile::pet_inherit, "WinPetInherit")
        ->SetParam(std::any(pet))
        .SetShowCoverBack(true)
        .Open();
}

void WinPetSubsetBag::OpenRelease() {
  User* me = User::Me.get();
  if (!me) return;
  if (me->Lv() < kReleaseLevel) {
    if (auto manager = WindowManager::Instance())
      manager->ShowTip(Localization::StrFormat("-300682", kReleaseLevel), 2, false, false);
    return;
  }
  engine::Ref<WinPetSubsetBag> self(this);
  // May run later than the click, so it looks up the user and the window manager again instead of
  // capturing them.
  auto opener = [self] {
    User* me = User::Me.get();
    auto manager = WindowManager::Instance();
    if (!me || !manager) return;
    std::vector<int64_t> pets;
    me->GetReleasePets(pets);
    // One releasable pet is enough to open the chooser. The list handed over is the whole one,
    // busy pets included.
    const bool any = std::any_of(pets.begin(), pets.end(), [](int64_t id) {
      const Pet* pet = MyPet(id);
      return pet && Releasable(*pet);
    });
    if (!any) {
      manager->ShowTip("-300290", 5);
      return;
    }
    // The id is ignored and the whole page reloaded; nothing happens if the page has gone by then.
    WinPetBagChoose::RefreshChoosePet refresh = [self](int64_t) {
      if (self) self->RefreshPetBagAllData(RefreshBagType::ALL, nullptr);
    };
    // Clears first, so a missing user yields an empty list and not a stale one.
    WinPetBagChoose::GetPetArray provider = [](std::vector<int64_t>& list) {
      list.clear();
      if (User::Me) User::Me->GetReleasePets(list);
    };
    WinPetParent::SaveBattlePetInfo* lineUps = self ? self->info : nullptr;
    manager->CreateWindow(BundlePath::pet_ui, MainWinFile::pet_bag_choose, "WinPetBagChoose")
        ->SetParam(std::vector<std::any>{WinPetBagChoose::PetBagChooseType::RELEASE_PETS, pets, refresh, lineUps,
                                         provider})
        .SetShowCoverBack(true)
        .Open();
  };
  // A WinPet host receives the opener and decides when to run it; under another host the chooser
  // opens at once.
  auto* hub = dynamic_cast<WinPet*>(ParentWindow.get());
  if (!hub) {
    opener();
    return;
  }
  hub->OpenWhenLineUpSaved(opener);
}
