#pragma once
// WinCopyMap: the full map of a dungeon map: its picture (the dungeon zone
// row's sprite, none without a row), the player's place, heading and
// coordinates, and one marker per dungeon monster group (type-8 NPC) that
// follows it while the window is open. A marker moves once its icon has
// loaded; a kind-1 monster's icon is drawn at 0.7. A tap anywhere closes.
//
// The markers are copies of the mini map's monster marker template, made
// only while the mini map exists; the coordinates and heading come from the
// mini map too. Both tables use the NPC's full 64-bit id. The
// per-frame pass allocates nothing.
//
// Threads: main thread only.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "ui/windows/MainWin.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

class WinCopyMap : public MainWin {
 public:
  static constexpr float kSmallMonsterScale = 0.7f;

  engine::Ref<engine::SceneObject> _map, _rolePos, _roleIcon, _monsterPosGroup;
  engine::Ref<engine::Text> _rolePosText;
  std::unordered_map<int64_t, bool> _isCanShowMonsterDic;
  std::unordered_map<int64_t, engine::Ref<engine::RectTransform>> _monsterIconDic;

  void Close() override { MainWin::Close(); }
  void LoadMap();
  void InitMonster();
  void SetInitOver(int64_t id);
  void UpdateRolePos();

 protected:
  struct Ready {
    int64_t id;
    engine::Ref<engine::RectTransform> marker;
    engine::Vector2Int pixel{};
    bool placed = false;
  };
  engine::Vector2Int rolePixel_{};
  bool rolePlaced_ = false;
  // The ready markers in the registry's order.
  std::vector<Ready> ready_;

  void Awake() override;
  void Start() override;
  void Update() override;
};
