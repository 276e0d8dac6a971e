#pragma once
// NewIllustrationStage: the announcement of newly unlocked handbook entries,
// the staging half of ControlGetNewIllustrationData (which keeps the queue).
// For each queued entry it stages a short scene on the map: the camera's
// close view beside the player, the HUD, joystick, other players and a
// nearby gacha NPC hidden, the player's hand-raising pose with a light in
// the right hand, and a card (WinGetNewIllustration) above that hand. The
// scene is staged once per run and restored after the last card, or at
// once when the announcement is cancelled (a move, a map path, a transfer
// gate, a battle).
//
// Order. ShowIllustration starts the routine on Main while the player is
// free to watch (on land, not in water, not riding; never in review mode).
// The routine waits 0.5 s, then per entry: claims it (IsShow), stages the
// scene on the first, makes the hand effect, waits 0.8 s and opens the card
// with the next entry. After every wait it looks at the queue again: an
// empty queue (a cancel meanwhile) restores the whole scene and ends the
// run. A player without a body at the staging ends the run with the entry
// still claimed: IsShow stays set until the next cancel.
//
// Lifetime. One per process. A role login or a move to another map drops
// the queue and the card and gives back what the run staged.
//
// The follow camera (FirstControl's, when there is one) takes its
// announcement view and gives it back, and the joystick (when there is one)
// hides and shows again. What lies above the handbook (the HUD, the NPC
// menu, the world canvas) is reached through Hooks; an unset hook does
// nothing.
//
// Threads: main thread only.

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "engine/core/SceneObject.h"
#include "net/EventKey.h"
#include "net/TaskKeys.h"
#include "protocol/pet/handbook.pb.h"

class MainWin;
class MapScene;
class Player;

class NewIllustrationStage {
 public:
  static constexpr const char* kRightHandPath =
      "root/Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Spine1/Bip001 Spine2/Bip001 Neck/Bip001 R Clavicle/"
      "Bip001 R UpperArm/Bip001 R Forearm/Bip001 R Hand/root_Hand_R";
  static constexpr const char* kNoModel = "模型空！！！！";
  static constexpr const char* kNotCleared = "#图鉴# 图鉴展示未清除";
  static constexpr EventKey<> kCloseEvent = taskkeys::kIllustrationCloseEvent;

  // The client's start-up points controlHomeActive and worldCanvas, which
  // lie above the handbook.
  struct Hooks {
    // WinHome.ControlHomeActive(show, false).
    static inline std::function<void(bool)> controlHomeActive;
    // WinNpcEnter.ControlSelf1 (when the NPC menu is open). Installed by the
    // NPC function menu (WinNpcEnter::Register).
    static inline std::function<void()> npcMenuSelfCheck;
    // Main.WorldCanvas's object.
    static inline std::function<engine::SceneObject*()> worldCanvas;
    static void Reset();
    static bool AtDefault();
  };

  static NewIllustrationStage& Instance();
  // Points ControlGetNewIllustrationData's hooks (and the pet reveal's and
  // the own player's movement controller's, which a battle's entry calls
  // too) at the stage and listens for role logins and map paths.
  static void Install();

  bool IsShow() const { return _isShow; }
  bool IsCameraChangeDone() const { return _isCameraChangeDone; }
  bool IsShowTipOnce() const { return _isShowTipOnce; }
  engine::SceneObject* RecordGashapon() const { return _recordGashapon.get(); }
  MainWin* Card() const;

  void ShowIllustration();
  // Cancels the announcement. True: a run was under way but its card was
  // not open yet (the caller that would leave the scene refuses).
  bool ClearAllPetIllustration();
  // What the movers and a battle's start do: cancel while a run is under
  // way, logging (when asked) a run whose card was not open yet.
  void Cancel(bool logRefusal);
  void StopCoroutine();
  void SetParent(MainWin* card);
  // The card closed: the next entry follows, or the scene is restored.
  void OnCardClosed(const Pb::PetIllState& shown);
  // Drops the run (role or map change).
  void Reset();

 private:
  engine::Routine ShowGetNewIllustration();
  void StageScene(Player* player);
  void HideGashapon(Player* player);
  void CreateEffect(Player* player);
  void DestoryEffect();
  void RecoveryCamera();
  void RestoreScene();
  void OpenCard(const Pb::PetIllState& state);
  bool MapChanged() const;
  bool CardShownOrComing() const;

  bool _isShow = false;
  bool _isCameraChangeDone = true;
  bool _isShowTipOnce = false;
  // From the staging to the restore: what a dropped run gives back.
  bool _sceneStaged = false;
  engine::Ref<engine::SceneObject> _handLigthParticleeObj, _recordGashapon;
  engine::Ref<MainWin> _card;
  // A card asked for and not open yet (the window loads its template), and
  // since when: a card that never opens stops counting after a while.
  bool _cardPending = false;
  double _cardAskedAt = 0;
  engine::Ref<MapScene> _map;
  engine::RoutineHandle _showNewIllCoroutine;
  // Bumped by every effect request: a late load for an earlier one is dropped.
  uint64_t _effectGeneration = 0;
};
