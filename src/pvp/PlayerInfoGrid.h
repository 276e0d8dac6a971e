#pragma once
// PlayerInfoGrid: the card of one arena position in the duel centre. The
// duel centre copies its card template once per position, names the copy by
// the position's index in the sorted list, adds this component and hands it
// the position record (posData); InitShow redraws it. One of three faces:
// the opponent (head, name, rank, power, up to six pet cells padded with
// empty ones, the duel button), waiting for a new opponent, or locked (the
// trainer level that unlocks the position).
//
// The duel button hides the HUD before it sends the attack (90004); the
// instant-kill button (kept hidden) sends 90006. The
// forced and item refreshes have no message id: the controller sends
// nothing for them, so their taps only pass the card's own checks (diamonds,
// the item stock and its shop offer, a 1 s debounce of accepted item taps).
//
// Threads: main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "net/MessengerListener.h"
#include "ui/windows/WinBase.h"

namespace Model {
struct ArenaUserPosData;
struct ArenaPosEnemyInfo;
}  // namespace Model
namespace Pb {
class Arena_ForceRefreshPosEnemy_Response;
class Arena_RefreshExistPosEnemy_Response;
}  // namespace Pb
class PlayerIcon;

class PlayerInfoGrid : public WinBase {
 public:
  static constexpr const char* kClassName = "PlayerInfoGrid";
  static constexpr int kPetCells = 6;
  enum class Btn_type : int32_t { duelBtn = 0, seckillBtn = 1, RefreshBtn = 2 };

  engine::Ref<engine::SceneObject> obj1, obj2, obj3, revenge, lvl_limit, midPet, grid, duelBtn, seckillBtn,
      RefreshBtn, ForceRefresh, timeText, PlayerName, PlayerRank, supValue;
  engine::Ref<PlayerIcon> headIcon;
  std::shared_ptr<Model::ArenaUserPosData> posData;
  const Model::ArenaPosEnemyInfo* enemyInfo = nullptr;
  float Intervaltime = -1;

  void InitShow();
  void ShowPlayerInfo();
  void ShowRefreshitem();
  // Rewrites the refresh item's count (the focused window changed).
  void WaitWinRefresh();
  void OnClick(Btn_type type);
  void OnClickForceRefresh();
  // The number of pet cells shown (filled and empty).
  int ShownPetCells() const;

  void RecArenaForceRefreshPosEnemy(std::shared_ptr<const Pb::Arena_ForceRefreshPosEnemy_Response> answer);
  void RecArenaRefreshExistPosEnemy(std::shared_ptr<const Pb::Arena_RefreshExistPosEnemy_Response> answer);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine PadPets();
  std::string RefreshCountText() const;
  void OpenShop(int32_t itemId);
  // Where to get the refresh item, from its icon.
  void OpenGetWay();

  MessengerListener listener_;
  bool started_ = false;
  bool working_ = false;  // the constants row was found
  int32_t refreshItem_ = 0;
  int32_t refreshNeed_ = 0;
};
