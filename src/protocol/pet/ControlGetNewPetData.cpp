#include "protocol/pet/ControlGetNewPetData.h"

#include <any>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/StaticReset.h"
#include "protocol/pet/ControlGetNewIllustrationData.h"
#include "protocol/pet/NDCPet.h"
#include "boot/sdk/SDKInterface.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "ui/windows/MainWin.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

void ControlGetNewPetData::Hooks::Reset() {
  guideRunning = nullptr;
  myDramaPlaying = nullptr;
  checkRoleState = nullptr;
  checkRewardQueue = nullptr;
  doGC = nullptr;
}

bool ControlGetNewPetData::Hooks::AtDefault() {
  return !guideRunning && !myDramaPlaying && !checkRoleState && !checkRewardQueue && !doGC;
}

void ControlGetNewPetData::Register() {
  engine::ComponentRegistry::Register<ControlGetNewPetData>("ControlGetNewPetData");
  // The hooks belong to the layers that installed them, not to one start of
  // the client.
  engine::RegisterStaticReset("ControlGetNewPetData::Hooks", &Hooks::Reset, &Hooks::AtDefault);
}

ControlGetNewPetData* ControlGetNewPetData::Instance() {
  if (auto* live = instance_.get()) return live;
  auto* object = engine::SceneObject::Create("ControlGetNewPetData");
  engine::DontDestroyOnLoad(object);
  auto* created = object->AddComponent<ControlGetNewPetData>();
  instance_ = engine::Ref<ControlGetNewPetData>(created);
  return created;
}

void ControlGetNewPetData::SetData(const Pb::Pet_Created_Notify& _pet_Created_Notify) {
  SetData(Pb::Pet_Created_Notify(_pet_Created_Notify));
}

void ControlGetNewPetData::SetData(Pb::Pet_Created_Notify&& _pet_Created_Notify) {
  if (SDKInterface::IsBanShuReview()) return;
  auto& pets = *_pet_Created_Notify.mutable_pets();
  // This kind ends the notice: it and the pets after it are not queued,
  // and the notice starts no reveal (the pets before it wait queued).
  int queued = 0;
  while (queued < pets.size() && pets[queued].protoid() != kStopKind) ++queued;
  // The records themselves change hands; the notice is done with them.
  std::vector<Pb::Pet*> taken(static_cast<size_t>(queued));
  if (queued > 0) pets.ExtractSubrange(0, queued, taken.data());
  for (Pb::Pet* pet : taken) PetsDataQue.emplace_back(pet);
  if (queued < pets.size()) return;
  if (PetsDataQue.empty() || running_) return;
  if (!_showGetNewPet.empty()) StopRoutine(_showGetNewPet);
  running_ = true;
  _showGetNewPet = StartRoutine(ShowGetNewPet());
}

bool ControlGetNewPetData::RevealWindowExists() const {
  if (current_ && current_->IsListed()) return true;
  WindowManager* manager = WindowManager::Instance().get();
  return manager && manager->GetWindow(kWindowClass) != nullptr;
}

namespace {

bool FreeToWatch() {
  if (ControlGetNewPetData::Hooks::guideRunning && ControlGetNewPetData::Hooks::guideRunning()) {
    WindowManager* manager = WindowManager::Instance().get();
    MainWin* focus = manager ? manager->FocusNormalWin() : nullptr;
    const engine::ComponentType* home = engine::ComponentRegistry::Find("WinHome");
    if (!focus || !home || &focus->type() != home) return false;
  }
  return !(ControlGetNewPetData::Hooks::myDramaPlaying && ControlGetNewPetData::Hooks::myDramaPlaying());
}

}  // namespace

engine::Routine ControlGetNewPetData::ShowGetNewPet() {
  while (true) {
    const bool windowUp = RevealWindowExists();
    // No window is left to clear the flag (a refused role state, or a window
    // that closed itself when it opened) while pets still wait: they would
    // never come. With the queue empty the flag stays, so the clean-up below
    // still tells the reward manager the show is over.
    if (IsShow && !windowUp && !PetsDataQue.empty()) IsShow = false;
    if (PetsDataQue.empty()) {
      // The show is over as soon as the last pet's window is up.
      // The last window stays known, so a routine started meanwhile waits
      // for it.
      ClearAllPet();
      running_ = false;
      _showGetNewPet = {};
      co_return;
    }
    // The framework opens one window per class: the next reveal waits for
    // the last one to be gone rather than have its pet refused.
    if (!IsShow && !windowUp && FreeToWatch()) {
      IsShow = true;
      if (Hooks::checkRoleState && !Hooks::checkRoleState()) {
        IsShow = false;
        Finish();
        co_return;
      }
      WindowManager* manager = WindowManager::Instance().get();
      if (!manager) {
        IsShow = false;
        Finish();
        co_return;
      }
      std::unique_ptr<Pb::Pet> pet = std::move(PetsDataQue.front());
      PetsDataQue.pop_front();
      told_ = false;
      engine::Ref<ControlGetNewPetData> self(this);
      current_ = manager->CreateWindow(BundlePath::gashapon_ui, MainWinFile::NewPetShow, kWindowClass);
      current_->SetOpenWindowCallBack(WindowManager::Winopencallback(self, [self](MainWin* win) {
        if (self) self->OpenNewPetWindow(win);
      }));
      current_->SetParam(std::any(std::vector<std::any>{std::any(*pet), std::any(GetPetWey::Other)}));
      current_->SetShowCoverBack(true);
      current_->Open();
      if (!current_->IsListed()) {
        // Refused or failed: the pet waits for the next notice.
        current_.reset();
        PetsDataQue.push_front(std::move(pet));
        IsShow = false;
        Finish();
        co_return;
      }
      co_await engine::NextFrame{};
    }
    co_await engine::NextFrame{};
  }
}

void ControlGetNewPetData::OpenNewPetWindow(MainWin* win) {
  if (!win) return;
  win->OnConfirmDelegate += engine::Delegate<void()>(this, &ControlGetNewPetData::ShowNext);
  win->OnCancelDelegate += engine::Delegate<void()>(this, &ControlGetNewPetData::ClearAllPet);
}

void ControlGetNewPetData::ShowNext() { IsShow = false; }

void ControlGetNewPetData::ClearAllPet() {
  if (!IsShow) return;
  PetsDataQue.clear();
  IsShow = false;
  TellShowOver();
}

void ControlGetNewPetData::TellShowOver() {
  told_ = true;
  if (Hooks::checkRewardQueue) Hooks::checkRewardQueue();
  WindowManager* manager = WindowManager::Instance().get();
  const bool gacha = manager && manager->GetWindow(NDCPet::kGashaponClass);
  if (!gacha) ControlGetNewIllustrationData::Instance().ShowIllustration();
}

void ControlGetNewPetData::Finish() {
  running_ = false;
  _showGetNewPet = {};
  current_.reset();
  if (!told_) TellShowOver();
}
