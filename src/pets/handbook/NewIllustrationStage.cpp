/*
 * Plays queued handbook unlocks as cards on the map, one at a time, from a routine that shares its
 * state with event handlers. ShowIllustration starts the routine, which claims an entry through
 * _isShow, stages the scene, loads the hand light and asks WindowManager for a card. SetParent
 * receives that card, and its close comes back through OnCardClosed, which either frees the claim
 * for the next entry or stops the routine and restores the scene. Cancels can arrive during the
 * waits, so the routine reads the queue again after them.
 */
#include "pets/handbook/NewIllustrationStage.h"

#include <memory>
#include <string>
#include <vector>

#include "actors/CharacterManager.h"
#include "actors/CharacterMotionManager.h"
#include "actors/FirstControl.h"
#include "actors/Npc.h"
#include "actors/Player.h"
#include "actors/ThirdCamera.h"
#include "engine/core/Routine.h"
#include "engine/core/StaticReset.h"
#include "net/GlobalEvent.h"
#include "protocol/common/NDCAccount.h"
#include "protocol/pet/ControlGetNewIllustrationData.h"
#include "protocol/pet/NDCIllustration.h"
#include "boot/loader/BundleLoader.h"
#include "protocol/pet/ControlGetNewPetData.h"
#include "boot/sdk/SDKInterface.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneObjectTemplate.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "net/Messenger.h"
#include "pets/handbook/HandbookShared.h"
#include "pets/handbook/WinGetNewIllustration.h"
#include "pets/handbook/WinIllustration.h"
#include "qz/Logger.h"
#include "qz/Tools.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowFiles.h"
#include "world/MapPath.h"
#include "world/WinJoyStick.h"
#include "tables/NpcTables.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace {

constexpr float kFirstWaitSeconds = 0.5f;
constexpr float kEffectWaitSeconds = 0.8f;
constexpr float kGashaponRange = 5;
constexpr int32_t kGashaponShop = 5;
constexpr double kCardOpenTimeoutSeconds = 5;

Player* Me() {
  return CharacterManager::Exists() ? CharacterManager::Singleton().myCharacter.get() : nullptr;
}

ControlGetNewIllustrationData& Queue() { return ControlGetNewIllustrationData::Instance(); }

void Unlock(const Pb::PetIllState& state) {
  if (auto* handbook = HandbookShared::Handbook()) handbook->UnlockPetIllustrationInfor(state);
}

MapScene* CurrentMap() { return MapSceneManager::Sington().nowMapScene.get(); }

}  // namespace

// Clears the same hooks that AtDefault tests. Install registers the two as a pair, so a hook added
// to one belongs in the other as well.
void NewIllustrationStage::Hooks::Reset() {
  controlHomeActive = nullptr;
  npcMenuSelfCheck = nullptr;
  worldCanvas = nullptr;
}

bool NewIllustrationStage::Hooks::AtDefault() { return !controlHomeActive && !npcMenuSelfCheck && !worldCanvas; }

NewIllustrationStage& NewIllustrationStage::Instance() {
  static NewIllustrationStage stage;
  return stage;
}

void NewIllustrationStage::Install() {
  // The stage's hooks belong to the layers that installed them.
  engine::RegisterStaticReset("NewIllustrationStage::Hooks", &Hooks::Reset, &Hooks::AtDefault);
  Messenger::AddGlobalListener<>(ControlGetNewIllustrationData::kShowEvent,
                                 Messenger::Callback<>([] { Instance().ShowIllustration(); }));
  FirstControl::cancelIllustrationShow = [](bool logRefusal) { Instance().Cancel(logRefusal); };
  MapPath::Hooks::clearNewIllustration = [] {
    // The IsShow test matters: ClearAllPetIllustration unlocks and empties the queue even when no
    // entry is claimed, so without the test a path would also drop entries still waiting for their
    // first card.
    if (Instance().IsShow()) Instance().ClearAllPetIllustration();
  };
  Messenger::AddGlobalListener<>(NDCAccount::kEnterGameEvent, Messenger::Callback<>([] { Instance().Reset(); }));
  // A map path's start cancels; its result is not used. (The event's name,
  // not its table entry: the start-up may install this before the table.)
  Messenger::AddGlobalListener<bool>(GlobalEvent::NameOf(GlobalEvent_Type::寻路_开始),
                                     Messenger::Callback<bool>([](bool) {
                                       if (Instance().IsShow()) Instance().ClearAllPetIllustration();
                                     }));
}

MainWin* NewIllustrationStage::Card() const { return _card.get(); }

// A card counts while it exists, or for less than five seconds after it was asked for: one
// requested at 10.0 still counts at 14.9 and no longer at 15.0. Without the limit, a window that
// never opens would keep the routine polling forever.
bool NewIllustrationStage::CardShownOrComing() const {
  return _card || (_cardPending && engine::Time::time() - _cardAskedAt < kCardOpenTimeoutSeconds);
}

// Compares with the map noted when the run started or at the last Reset. Being off a map both
// times counts as unchanged.
bool NewIllustrationStage::MapChanged() const { return _map.get() != CurrentMap(); }

void NewIllustrationStage::Reset() {
  StopCoroutine();
  // The card is destroyed directly rather than closed, so the card state that OnCardClosed would
  // clear is cleared by hand below.
  if (MainWin* card = _card.get()) engine::Destroy(card->gameObject());
  // The follow camera outlives the map and the role: left in its
  // announcement view it would stay off the player for good.
  if (_sceneStaged)
    RestoreScene();
  else
    DestoryEffect();
  _card = {};
  _cardPending = false;
  _isShow = false;
  _isCameraChangeDone = true;
  _isShowTipOnce = false;
  // Noted anew, so that a later MapChanged compares with the map the player is on now.
  _map = engine::Ref<MapScene>(CurrentMap());
  ControlGetNewIllustrationData::Reset();
}

void NewIllustrationStage::ShowIllustration() {
  if (SDKInterface::IsBanShuReview()) return;
  // A player who cannot watch gets the notice's entries unlocked at once, with no scene or card.
  // Otherwise an entry is unlocked when its card closes or when a cancel empties the queue.
  if (!NDCIllustration::CanWatchPresentation()) {
    if (const auto& notice = Queue().PetIll_GetNew_Notify)
      for (const auto& state : notice->illstates()) Unlock(state);
    return;
  }
  // A run already going (between two cards) claims the new entries itself: a
  // second routine would restage the scene and leave the first one running
  // where no stop reaches it.
  if (Queue().IllustrationQueue.empty() || _isShow || _showNewIllCoroutine.IsRunning()) return;
  // True makes the routine stage the scene for its first entry. The map is noted before the
  // routine starts because its first check compares against it.
  _isCameraChangeDone = true;
  _map = engine::Ref<MapScene>(CurrentMap());
  _showNewIllCoroutine = HandbookShared::RunOnMain(ShowGetNewIllustration());
}

// Gives up the claim as well as the routine. A claim left set would make ShowIllustration turn
// away every later entry.
void NewIllustrationStage::StopCoroutine() {
  _isShow = false;
  _showNewIllCoroutine.Stop();
}

engine::Routine NewIllustrationStage::ShowGetNewIllustration() {
  static const engine::WaitForSeconds first{kFirstWaitSeconds};
  static const engine::WaitForSeconds effect{kEffectWaitSeconds};
  co_await first;
  while (true) {
    // Guard: the follow camera outlives the map, so a run going on there
    // would hold the new map's view on the old map's spot and open the next
    // cards above a hand the camera does not look at. A move to another map
    // ends the run and gives back what it staged.
    if (MapChanged()) {
      Reset();
      co_return;
    }
    auto& queue = Queue().IllustrationQueue;
    if (queue.empty()) {
      // The last card is still shown: its close restores the scene.
      if (CardShownOrComing()) {
        // Polls once per frame. Normally OnCardClosed stops the routine from outside during this
        // wait; the code below is reached only when the awaited card did not open in time.
        co_await engine::WaitForEndOfFrame{};
        continue;
      }
      // A card that never opened: the run is over.
      _isShow = false;
      RestoreScene();
      co_return;
    }
    // The previous entry is still claimed, so its card is open or on its way. OnCardClosed clears
    // the flag, and the next pass takes the following entry.
    if (_isShow) {
      co_await engine::WaitForEndOfFrame{};
      continue;
    }
    _isShow = true;
    Player* player = Me();
    if (player) {
      player->AutoMeetMonster(false);
      if (FirstControl* control = player->m_ftControl.get()) control->StopMove(true);
    }
    // Here true means that the staging is still to be done. OnCardClosed sets it to false, so with
    // three queued entries only the first stages the scene and the other two reuse it.
    if (_isCameraChangeDone) {
      // The entry stays claimed (IsShow) until the next cancel clears it:
      // later entries wait, and that cancel shows the wait tip.
      if (!player || !player->mainBody) {
        Qz::Logger::Log(kNoModel);
        co_return;
      }
      StageScene(player);
    }
    // Made again for each entry, unlike the staging, because OnCardClosed destroys the light along
    // with the card.
    CreateEffect(player);
    co_await effect;
    if (Queue().IllustrationQueue.empty()) {
      RestoreScene();
      co_return;
    }
    // Copied before the pop, since a reference to the front would dangle once the entry is
    // removed.
    const Pb::PetIllState next = Queue().IllustrationQueue.front();
    Queue().IllustrationQueue.pop_front();
    OpenCard(next);
  }
}

void NewIllustrationStage::StageScene(Player* player) {
  // Raised before anything is changed, so that a Reset from here on takes the full RestoreScene
  // path.
  _sceneStaged = true;
  if (ThirdCamera* camera = FirstControl::thirdCamera.get()) camera->ChangeViewToGetNewIllustartion();
  if (WinJoyStick* joystick = WinJoyStick::Instance.get()) joystick->ShowOrHideUI(false);
  if (Hooks::controlHomeActive) Hooks::controlHomeActive(false);
  HideGashapon(player);
  player->PlayNotInterruptAni("shengshou_idle", 0, false);
}

// Goes through the NPCs in npcOrder, picks those whose first shop type is 5, and measures the
// distance to the body of the NPC named by tesk_id. Only the first one closer than 5 units is
// hidden; at exactly 5 it stays. One is enough, as _recordGashapon can remember a single body for
// RestoreScene.
void NewIllustrationStage::HideGashapon(Player* player) {
  if (!CharacterManager::Exists() || !player->mainBody) return;
  CharacterManager& characters = CharacterManager::Singleton();
  for (int64_t key : characters.npcOrder) {
    auto it = characters.allNpcs.find(key);
    NPC* npc = it != characters.allNpcs.end() ? it->second.get() : nullptr;
    if (!npc || !npc->config || npc->config->shop_type.empty() || npc->config->shop_type[0] != kGashaponShop) continue;
    NPC* shop = characters.GetNpcById(npc->config->tesk_id);
    engine::SceneObject* body = shop ? shop->mainBody.get() : nullptr;
    if (!body || Qz::Tools::Distance(body->position(), player->mainBody->position()) >= kGashaponRange) continue;
    _recordGashapon = engine::Ref<engine::SceneObject>(body);
    body->SetActive(false);
    if (Hooks::npcMenuSelfCheck) Hooks::npcMenuSelfCheck();
    return;
  }
}

void NewIllustrationStage::CreateEffect(Player* player) {
  engine::SceneObject* body = player ? player->mainBody.get() : nullptr;
  // Held as a Ref because the load finishes later, when the player's body may already be gone. The
  // callback then finds no hand and makes nothing.
  engine::Ref<engine::SceneObject> hand(body ? body->Find(kRightHandPath) : nullptr);
  const uint64_t generation = ++_effectGeneration;
  auto arrived = [this, hand, generation](std::shared_ptr<engine::Asset> asset) {
    auto effect = std::dynamic_pointer_cast<engine::SceneObjectTemplate>(asset);
    // The generation must be compared before DestoryEffect, which raises it. If this request was
    // number 7 and the light was destroyed during the load, the counter stands at 8 and the late
    // asset is ignored.
    if (!effect || !hand || generation != _effectGeneration) return;
    DestoryEffect();
    engine::SceneObject* obj = engine::Instantiate(effect, hand.get());
    obj->SetLocalPosition({0, 0.2f, 0});
    obj->SetLocalEulerAngles({-1.26f, 77.5f, 4.8f});
    obj->SetLocalScale({3, 3, 3});
    _handLigthParticleeObj = engine::Ref<engine::SceneObject>(obj);
  };
  HandbookShared::RunOnMain(BundleLoader::LoadAssetAsync("particleeffect", "FX_shoubuguang", arrived));
}

void NewIllustrationStage::DestoryEffect() {
  // Raised even when no light exists yet, which is how a load still under way is cancelled.
  ++_effectGeneration;
  if (engine::SceneObject* effect = _handLigthParticleeObj.get()) engine::DestroyImmediate(effect);
  _handLigthParticleeObj = {};
}

void NewIllustrationStage::RecoveryCamera() {
  if (ThirdCamera* camera = FirstControl::thirdCamera.get()) camera->RecoveryCamera();
}

// Undoes StageScene and also shows the other players, whom the card hides in its Start. It can run
// twice in a row, as when a cancel closes an open card: by the second time the light and the
// recorded NPC are already cleared.
void NewIllustrationStage::RestoreScene() {
  _sceneStaged = false;
  DestoryEffect();
  // The counterpart of PlayNotInterruptAni in StageScene: it lets other animations interrupt the
  // pose again.
  if (Player* player = Me(); player && player->motionManager) player->motionManager->Setinterrupt(true);
  RecoveryCamera();
  if (CharacterManager::Exists()) CharacterManager::Singleton().ShowOrHideAllPlayer(true, false);
  if (WinJoyStick* joystick = WinJoyStick::Instance.get()) joystick->ShowOrHideUI(true);
  if (Hooks::controlHomeActive) Hooks::controlHomeActive(true);
  if (Hooks::npcMenuSelfCheck) Hooks::npcMenuSelfCheck();
  if (engine::SceneObject* npc = _recordGashapon.get()) npc->SetActive(true);
  _recordGashapon = {};
}

void NewIllustrationStage::OpenCard(const Pb::PetIllState& state) {
  auto manager = WindowManager::Instance();
  if (!manager) return;
  // Both are set before Open. If the callback ran during Open, setting them afterwards would mark
  // a card that has already arrived as still pending.
  _cardPending = true;
  _cardAskedAt = engine::Time::time();
  manager->CreateWindow(BundlePath::illustration_ui, MainWinFile::GetNewIllustration, "WinGetNewIllustration")
      ->SetOpenWindowCallBack(WindowManager::Winopencallback([](MainWin* card) { Instance().SetParent(card); }))
      .SetLayer(WindowManager::WindowLayer::SceneUI)
      .SetParam(state)
      .SetShowCoverBack(false)
      .Open();
}

void NewIllustrationStage::SetParent(MainWin* card) {
  // Cleared even when no card came, so a failed open stops counting at once instead of after the
  // timeout.
  _cardPending = false;
  if (!card) return;
  _card = engine::Ref<MainWin>(card);
  engine::SceneObject* canvas = Hooks::worldCanvas ? Hooks::worldCanvas() : nullptr;
  if (canvas) card->gameObject()->SetParent(canvas, false);
  Player* player = Me();
  // The card is turned 20 degrees back from the player's heading: a player facing 90 gives 70, and
  // one without a body gives -20.
  const float yaw = player && player->mainBody ? player->mainBody->eulerAngles().y : 0;
  card->gameObject()->SetLocalEulerAngles({0, yaw - 20, 0});
}

void NewIllustrationStage::OnCardClosed(const Pb::PetIllState& shown) {
  DestoryEffect();
  // The shown entry has already left the queue, so a cancel that walks the queue cannot unlock it;
  // it is unlocked here from the card's own copy.
  Unlock(shown);
  _card = {};
  _isShow = false;
  _isCameraChangeDone = false;
  _isShowTipOnce = false;
  // With entries left, the routine keeps running and the scene stays staged for the next card.
  if (Queue().IllustrationQueue.empty()) {
    StopCoroutine();
    RestoreScene();
  }
}

void NewIllustrationStage::Cancel(bool logRefusal) {
  if (!IsShow()) return;
  if (ClearAllPetIllustration() && logRefusal) Qz::Logger::Log(kNotCleared);
}

bool NewIllustrationStage::ClearAllPetIllustration() {
  auto& queue = Queue().IllustrationQueue;
  // Cancelled entries lose only their presentation; they are unlocked before the queue is emptied.
  for (const auto& state : queue) Unlock(state);
  queue.clear();
  if (!_isShow) return false;
  _isShow = false;
  MainWin* card = _card.get();
  if (!card) {
    // The flag is cleared only when a card closes or the stage is reset, so repeated cancels
    // without a card in between show one tip.
    if (!_isShowTipOnce) {
      _isShowTipOnce = true;
      templateparts::Tip("-300373", 3);
    }
    // The routine is left running on purpose: after its effect wait it finds the queue empty and
    // restores the scene itself.
    return true;
  }
  card->Close();
  _isShow = false;
  _isCameraChangeDone = false;
  _isShowTipOnce = false;
  StopCoroutine();
  RestoreScene();
  return false;
}
