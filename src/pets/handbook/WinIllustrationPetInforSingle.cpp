/*
 * Runs one handbook cell: its pictures, its owned or locked look, and the click that opens its
 * entry window. Four sprite loads each mark a slot, and a polling routine writes the number and
 * name once all four are marked. A click moves the chosen frame at once and starts a chain of
 * routines on the handbook window: slide out and close the old entry window, then create the new
 * one and slide it in. Each step that follows a wait or a callback reaches the cell through a Ref,
 * because the cell may be gone by then.
 */
#include "pets/handbook/WinIllustrationPetInforSingle.h"

#include <algorithm>
#include <memory>
#include <string>

#include "boot/loader/BundleLoader.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Routine.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "model/PetBattleContainer.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "pets/handbook/HandbookShared.h"
#include "pets/handbook/WinIllustration.h"
#include "pets/handbook/WinSingleIllustration.h"
#include "qz/Format.h"
#include "ui/localization/Localization.h"
#include "ui/redpoint/RPPListener.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"


namespace {

constexpr float kSlideOutSeconds = 0.5f;
constexpr float kAfterSlideOutSeconds = 0.2f;
constexpr float kOpenDelaySeconds = 0.1f;
// An entry window rests at y -28; when another cell is chosen it drops to -750 before it closes.
constexpr float kSlideInY = -28;
constexpr float kSlideOutY = -750;
constexpr float kTextPollSeconds = 0.1f;

engine::Image* ImageOf(const engine::Ref<engine::SceneObject>& object) {
  return object ? object->GetComponent<engine::Image>() : nullptr;
}

}  // namespace

void WinIllustrationPetInforSingle::Register() {
  engine::ComponentRegistry::Register<WinIllustrationPetInforSingle>("WinIllustrationPetInforSingle");
}

// True only when all four slots have been answered, whether or not a sprite came with the answer.
bool WinIllustrationPetInforSingle::AllImagesLoaded() const {
  return std::all_of(_isImageLoadDownArray.begin(), _isImageLoadDownArray.end(), [](bool b) { return b; });
}

WinIllustration* WinIllustrationPetInforSingle::Handbook() const {
  // Climbs from the cell to the nearest ancestor with the handbook window. It gives null for a
  // cell outside such a window, and callers then open nothing.
  for (engine::SceneObject* o = gameObject(); o; o = o->parent())
    if (auto* win = o->GetComponent<WinIllustration>()) return win;
  return nullptr;
}

void WinIllustrationPetInforSingle::InitData(Config::Ptr<Config::PetData> petData) {
  engine::SceneObject* root = gameObject();
  _illustrationNumText = templateparts::NodeRef(root, "IndexText");
  _nameText = templateparts::NodeRef(root, "NameText");
  _border = templateparts::NodeRef(root, "Border");
  _unLock = templateparts::NodeRef(root, "UnLock");
  _notUnLock = templateparts::NodeRef(root, "NotUnLock");
  _chooseBorder = templateparts::NodeRef(root, "ChooseBorder");
  _starLevelGroup = templateparts::NodeRef(root, "StarLevelGroup");
  _starTemplate = templateparts::NodeRef(root, "Start");
  _teamIconObj = templateparts::NodeRef(root, "TeamIcon");
  templateparts::SetLabel(root->Find("TeamIcon/Text"), Localization::StrFormat("-1005980"));
  _petData = std::move(petData);
  // The slots are cleared after the nodes are resolved and before loading starts, since an
  // arriving sprite looks up its node through the cell and then marks its slot.
  _isImageLoadDownArray = {};
  LoadPetIllustrationInfor();
  AddEventCallBack(root, engine::EventTriggerType::PointerClick,
                   UIPointerCallback(engine::Ref<WinIllustrationPetInforSingle>(this),
                                     [this](engine::PointerEventData& e) {
                                       OnClick(e.selectedObject ? e.selectedObject.get() : gameObject());
                                     }),
                   UIType::CommonButton);
  if (!_petData) return;
  // The id is copied so that the check below captures a plain number and does not depend on the
  // cell.
  const int32_t id = static_cast<int32_t>(_petData->pet_id);
  auto* rp = root->AddComponent<RPP::RPPListener>();
  rp->RegRPPEvents({GlobalEvent_Type::红点_图鉴_新图鉴}, [id] {
    const auto* handbook = HandbookShared::Handbook();
    return handbook && handbook->RPPCheckOnePetAny(id);
  });
  rp->OnUpdateEvent();
}

// Slot 0 is the quality border, 1 the team mark, 2 the picture of an owned kind and 3 the same
// picture dimmed for a kind not owned. A slot already answered is not requested again.
void WinIllustrationPetInforSingle::LoadImage(int slot, const std::string& bundle, const std::string& asset) {
  // An empty name (the team mark of a quality outside 1 to 7) is never
  // answered by the loader: the slot stays open, the cell's number and name
  // stay unset, and every completion pass asks again.
  if (_isImageLoadDownArray[slot]) return;
  engine::Ref<WinIllustrationPetInforSingle> self(this);
  auto arrived = [self, slot](std::shared_ptr<engine::Asset> asset) {
    WinIllustrationPetInforSingle* cell = self.get();
    // The cell may have been destroyed while the sprite was loading; the answer is then dropped.
    if (!cell) return;
    auto sprite = std::dynamic_pointer_cast<engine::Sprite>(asset);
    engine::Image* image = nullptr;
    engine::Color color = engine::Color::white();
    switch (slot) {
      case 0:
        image = ImageOf(cell->_border);
        if (image) image->SetType(engine::Image::Type::Sliced);
        break;
      case 1: image = ImageOf(cell->_teamIconObj); break;
      case 2: image = ImageOf(cell->_unLock); break;
      default:
        image = ImageOf(cell->_notUnLock);
        // An alpha of 100 out of 255, about 0.39, dims the locked picture.
        color = engine::Color(1, 1, 1, 100.0f / 255.0f);
        break;
    }
    if (image && sprite) {
      image->SetSprite(sprite);
      // The team mark keeps the colour set in its layout; the other three get theirs here.
      if (slot != 1) image->SetColor(color);
    }
    // Marked even when no sprite or image was found, so one failed picture does not hold back the
    // texts.
    cell->_isImageLoadDownArray[slot] = true;
  };
  HandbookShared::RunOnMain(BundleLoader::LoadAssetAsync(bundle, asset, arrived, engine::AssetKind::Sprite));
}

void WinIllustrationPetInforSingle::LoadPetIllustrationInfor() {
  if (!_petData) return;
  const std::string icon = Qz::Format("{0}_s", _petData->pet_id);
  LoadImage(0, "prop_quality",
            Qz::Format("{0}_s", Config::PetData::GetQualityBorderNameInAssetBundle(_petData->pet_quality)));
  LoadImage(1, "prop_quality", Config::PetData::GetQualityTeamNameInAssetBundle(_petData->pet_quality));
  LoadImage(2, "prop_icon", icon);
  LoadImage(3, "prop_icon", icon);
  // Sets the owned or locked look without waiting for the pictures.
  ChackPet();
  if (AllImagesLoaded()) {
    ShowTexts();
    return;
  }
  // CheckLoad can call this again while an earlier poll is running; stopping that one leaves a
  // single poll per cell.
  _waitAllImageLoadDown.Stop();
  engine::Ref<WinIllustrationPetInforSingle> self(this);
  auto wait = [self]() -> engine::Routine {
    static const engine::WaitForSeconds poll{kTextPollSeconds};
    while (true) {
      // Looked up again on each round because the cell can disappear between polls. If the last
      // picture arrives just after a check, the texts follow about 0.1 s later.
      WinIllustrationPetInforSingle* cell = self.get();
      if (!cell) co_return;
      if (cell->AllImagesLoaded()) {
        cell->ShowTexts();
        co_return;
      }
      co_await poll;
    }
  };
  _waitAllImageLoadDown = HandbookShared::RunOnMain(std::move(wait));
}

void WinIllustrationPetInforSingle::ShowTexts() {
  if (!_petData) return;
  templateparts::SetLabel(_illustrationNumText.get(), _petData->pet_StoryId);
  // The name is written for a locked kind too, but its node stays hidden until ChackPet finds the
  // kind owned.
  templateparts::SetLabel(_nameText.get(), _petData->pet_name);
}

void WinIllustrationPetInforSingle::CheckLoad() {
  // Asks again only for the slots still open, as LoadImage skips the answered ones.
  if (!AllImagesLoaded()) LoadPetIllustrationInfor();
}

void WinIllustrationPetInforSingle::ChackPet() {
  if (!_petData) return;
  const auto* handbook = HandbookShared::Handbook();
  const int32_t id = static_cast<int32_t>(_petData->pet_id);
  const bool owned = handbook && std::find(handbook->CurrentOwnPetIllustrationList.begin(),
                                           handbook->CurrentOwnPetIllustrationList.end(),
                                           id) != handbook->CurrentOwnPetIllustrationList.end();
  // 0 stands for owned, 1 for locked.
  _isLockOrUnLock = owned ? 0 : 1;
  templateparts::Show(_nameText.get(), owned);
  templateparts::Show(_unLock.get(), owned);
  templateparts::Show(_notUnLock.get(), !owned);
  // A locked kind hides the team mark and returns before the battle team is read.
  if (!owned) {
    templateparts::Show(_teamIconObj.get(), false);
    return;
  }
  const Model::User* me = Model::User::Me.get();
  if (!me || !me->m_PetBattleContainerData) return;
  for (int64_t petId : me->m_PetBattleContainerData->BattlePetsList) {
    // 0 and -1 are skipped as not naming a pet. The list holds ids of single pets, so each is
    // resolved to its pet, whose ProtoId is compared with this cell's kind.
    if (petId == 0 || petId == -1) continue;
    const Model::Pet* pet = me->GetPet(petId);
    if (pet && pet->ProtoId == id) templateparts::Show(_teamIconObj.get(), true);
  }
}

void WinIllustrationPetInforSingle::OnClick(engine::SceneObject* obj) {
  if (!_petData) return;
  if (auto* handbook = HandbookShared::Handbook()) handbook->RPPClearNewPetIllustration(static_cast<int32_t>(_petData->pet_id));
  if (WinIllustration* win = Handbook()) {
    // A second click on the cell restarts the sequence. It runs on the handbook window, while the
    // frame below changes without waiting for it.
    _cleanWinSingleIllustration.Stop();
    _cleanWinSingleIllustration = win->StartRoutine(CleanWinSingleIllustration());
  }
  ActiveChooseBorder(obj);
}

void WinIllustrationPetInforSingle::ActiveChooseBorder(engine::SceneObject* obj) {
  WinIllustrationPetInforSingle* chosen = nullptr;
  // The clicked object may be a child of the cell, so the search climbs until it meets the cell
  // component.
  for (engine::SceneObject* o = obj; o && !chosen; o = o->parent()) chosen = o->GetComponent<WinIllustrationPetInforSingle>();
  if (!chosen) return;
  // Cells are told apart by name, that is by kind: of two cells of one kind
  // the earlier keeps its frame.
  if (WinIllustrationPetInforSingle* last = _currentPet.get(); last && last->gameObject()->name() != chosen->gameObject()->name())
    templateparts::Show(last->ChooseBorder(), false);
  _currentPet = engine::Ref<WinIllustrationPetInforSingle>(chosen);
  templateparts::Show(chosen->ChooseBorder(), true);
}

engine::Routine WinIllustrationPetInforSingle::CleanWinSingleIllustration() {
  engine::Ref<WinIllustrationPetInforSingle> self(this);
  if (auto manager = WindowManager::Instance())
    if (MainWin* entry = manager->GetWindow("WinSingleIllustration")) {
      engine::Ref<MainWin> open(entry);
      engine::DOLocalMoveY(entry->gameObject(), kSlideOutY, kSlideOutSeconds).SetEase(engine::Ease::OutBack);
      // The 0.5 s slide plus a 0.2 s pause: the old window closes 0.7 s after the click. With no
      // entry window open this whole step is skipped.
      static const engine::WaitForSeconds slide{kSlideOutSeconds + kAfterSlideOutSeconds};
      co_await slide;
      // Something else may have closed the window during the slide.
      if (open) open->Close();
    }
  WinIllustrationPetInforSingle* cell = self.get();
  WinIllustration* win = cell ? cell->Handbook() : nullptr;
  if (!win) co_return;
  cell->_createWinSingleIllustration.Stop();
  cell->_createWinSingleIllustration = win->StartRoutine(cell->CreateWinSingleIllustration());
  // The handle is copied so that the wait below does not read the cell, which may be destroyed
  // meanwhile. Waiting here keeps this routine running until the opening routine has ended.
  const engine::RoutineHandle opening = cell->_createWinSingleIllustration;
  auto running = [opening] { return opening.IsRunning(); };
  co_await engine::WaitWhile(running);
}

engine::Routine WinIllustrationPetInforSingle::CreateWinSingleIllustration() {
  engine::Ref<WinIllustrationPetInforSingle> self(this);
  static const engine::WaitForSeconds delay{kOpenDelaySeconds};
  co_await delay;
  WinIllustrationPetInforSingle* cell = self.get();
  if (!cell || !cell->_petData) co_return;
  auto manager = WindowManager::Instance();
  // If an entry window is open again after the delay, no second one is created, but the entry
  // number is still recorded below.
  if (manager && !manager->GetWindow("WinSingleIllustration"))
    manager->CreateWindow(BundlePath::illustration_ui, MainWinFile::SingleIllustration, "WinSingleIllustration")
        ->SetOpenWindowCallBack(WindowManager::Winopencallback(self, [self](MainWin* win) {
          if (WinIllustrationPetInforSingle* c = self.get()) c->GetObjToEvaluation(win);
        }))
        .SetShowCoverBack(false)
        .Open();
  if (WinIllustration* win = cell->Handbook()) win->SetRecordPetIllustrationID(cell->_petData->pet_StoryId);
}

void WinIllustrationPetInforSingle::GetObjToEvaluation(MainWin* win) {
  auto* entry = dynamic_cast<WinSingleIllustration*>(win);
  if (!entry) return;
  // Tells the window which cell it belongs to; the handbook later uses this to hide that cell's
  // frame when it slides the window away.
  entry->SetCurrentChoosePet(this);
  engine::DOLocalMoveY(entry->gameObject(), kSlideInY, kSlideOutSeconds).SetEase(engine::Ease::OutBack);
}
