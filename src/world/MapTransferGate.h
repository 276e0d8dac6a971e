#pragma once
// MapTransferGate: a point of the map from which the player is moved to a
// fixed destination on the same map (a dungeon shortcut, the door into a
// room or out of it). It adds a run-time navigation link from itself to its
// destination, so auto-paths route through it; walking in by hand shows the
// floating hand button (WinEnterMapTransfer), whose tap masks the screen and
// asks the map server to move the player; an auto-pathing player crossing
// the link is transferred at once and its auto-path resumes after the
// server's transfer notice.
//
// A gate row (float array): 0-2 the gate, 3-5 the destination, 6 (optional)
// the facing after the transfer in degrees about the up axis, 7 (optional,
// dungeon gates) a two-way link. FromCopyRow / the room's creators turn rows
// into gates.
//
// An automatic transfer the server refuses sends no completion: the
// auto-path does not resume.
//
// Ownership: a component on "TransferGate" under the site's gate holder.
// Threads: main thread only.

#include <any>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "engine/core/SceneObject.h"
#include "net/MessengerListener.h"
#include "ui/windows/MainWin.h"
#include "world/WinEnterButton.h"

namespace engine {
class Collider;
class NavAgent;
}  // namespace engine
class MapRoom;
class MapTravelSite;
class Player;

class MapTransferGate : public engine::Component {
 public:
  enum class GateType : int32_t { Common = 0, EnterRoom = 1, OutRoom = 2 };
  static constexpr float kTapSpacing = 1.5f;
  static constexpr float kEffectRange = 64;
  // The player's character stepped into a gate (before its hand button shows).
  static constexpr EventKey<> kEnterEvent{"EnterMapTransfer"};

  engine::Ref<engine::SceneObject> FX_Tp;
  engine::Vector3 desPos;
  bool oneWay = true;
  bool hasEndDir = false;
  engine::Vector3 endDir;
  engine::Ref<MapTravelSite> scene;
  uint32_t link = 0;  // the run-time link's id; 0 until added
  MapRoom* aboutRoom = nullptr;  // owned by the site, which outlives its gates
  int32_t desRoomId = 0;
  engine::Vector3 autoPathPos;
  GateType routeType = GateType::Common;
  MessengerListener listener;
  engine::Ref<Player> enterPlayer;
  double lastTriggerTime = 0;  // engine time of the last accepted tap

  // A gate from a row (dungeon form); none for a row shorter than 6.
  static MapTransferGate* FromCopyRow(const std::vector<float>& row);
  // Creates a gate object under the current site's holder.
  static MapTransferGate* Create();

  void Init(engine::Vector3 pos, engine::Vector3 desPos, engine::Vector3 endDir, GateType type, MapRoom* room);
  void Init(engine::Vector3 pos, engine::Vector3 desPos, bool hasEndDir, engine::Vector3 endDir, bool oneWay);
  void AddLink();
  void RemoveLink();
  void OnClickTransfer();
  void BlackMaskCallBack(bool _isAutoNavigate);
  void AutoTransfer(Player* player, engine::Vector3 desPos);
  void TransferComplate(engine::Vector3 desPos);
  void LoadEffect();
  void DestroyEffect();
  void OpenWinEnterCallBack(MainWin* win);

  void OnTriggerEnter(engine::Collider* other);
  void OnTriggerExit(engine::Collider* other);

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void SetRoomDestination(bool preload);
  void OpenMask();
  engine::Routine AutoPathToDes(engine::Ref<Player> player);
  engine::RoutineHandle loadEffectRun;
  engine::Ref<engine::NavAgent> ai;
};

// The gate's hand button: over the gate at (0, 70), hidden while `ishide`
// is set or an NPC dialogue is open.
class WinEnterMapTransfer : public WinEnterButton {
 public:
  static inline bool ishide = false;
  engine::Ref<MapTransferGate> MapTransferTrigger;

  void OnInit(std::any param) override;
  void ResetNpcData(MapTransferGate* n);
  MapTransferGate* Target() const { return MapTransferTrigger.get(); }

 protected:
  engine::SceneObject* TargetObject() const override;
  void OnHand() override;
  bool HiddenByClass() const override;
  engine::Vector2 Offset() const override { return {0, 70}; }
};
