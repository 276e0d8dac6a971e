#pragma once
// DifficultyItem: a self-contained difficulty cell of a dungeon (its
// difficulty name, the lock, up to three stars), for a template that
// carries it by class name; the dungeon window draws its own difficulty
// cells and nothing in the game gives this one a dungeon.
//
// When the cell starts it finds its parts and draws itself: the name of the
// dungeon row's difficulty (1 to 7), "UnLock" with the earned stars for an
// unlocked dungeon, "Lock" otherwise (a dungeon without a record is locked);
// a default cell then selects itself. A click selects the cell only when
// its dungeon is unlocked. Exactly one cell is selected (CurrentItem, shared
// by all cells, weak); selecting shows the open dungeon window that
// dungeon.
//
// Threads: main thread only.

#include <cstdint>

#include "engine/core/Ref.h"
#include "ui/pointer/PointerBaseComponents.h"

class DifficultyItem : public ClickableComponent {
 public:
  static constexpr const char* kClassName = "DifficultyItem";
  static inline engine::Ref<DifficultyItem> CurrentItem;

  engine::Ref<engine::SceneObject> UnLock, UnlockIcon, Choosed, Nandu, Lock, Star;
  int32_t CopyID = 0;
  bool IsDefalut = false;

  void Init(int32_t ID) { CopyID = ID; }
  // Shows another dungeon.
  void UpdatePanle(int32_t ID);
  // No cell stays selected; this one selects itself when it is drawn.
  void SetDefault();
  void OnSelect();
  void OnPointerClick(engine::PointerEventData& eventData) override;

  // The difficulty name's text id (1 to 7), empty for any other value.
  static const char* DifficultyTextId(int32_t difficulty);

 protected:
  void Start() override;

 private:
  void InitPanel();
  bool Unlocked() const;
};
