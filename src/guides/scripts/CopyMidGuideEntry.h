#pragma once
// The registry's guide 101: the dungeon battle page's CopyMidGuides (a new
// one at every wave notice), each waiting for the page's last monster row,
// with its mask window's soft hand on that row and its talk beside the page
// (the mask window's cover taken away). A row's tap is its guide's
// ClickGoChallenge (completes and closes that guide); the entry closes when
// none runs any more, and closes those that still run when it closes.
//
// Threads: main thread only.

#include <cstdint>
#include <set>

#include "guides/GuideBase.h"

class CopyMidGuideEntry : public GuideBase {
 public:
  static constexpr int32_t kGuideId = 101;
  static constexpr engine::Vector2 kTalkPos{220, 30};
  explicit CopyMidGuideEntry(Row row) : GuideBase(std::move(row)) {}
  void Start() override;
  void Complete() override;
  void Close() override;
  // Guard: the dungeon's guides end with its map scene, the entry with them,
  // unreported; an overlay kept past it would stay over the next map (its
  // talk shown, the task window's guide hand held hidden while a guide
  // window is open) with its row gone and nothing left to tap that closes it.
  void EndWaitsForMapChange() override;
  static void Register();

 private:
  engine::Routine WaitRow();
  // The guides whose row already has the hand (by serial).
  std::set<uint64_t> pointed_;
};
