#pragma once
// The registry's guide 101: the dungeon battle page's CopyMidGuide, which
// waits for the page's last monster row, with the mask window's soft hand
// on that row and its talk beside the page (the mask window's cover taken
// away). The row's tap is the guide's ClickGoChallenge (completes and
// closes it); the entry closes with it.
//
// Threads: main thread only.

#include "guides/GuideBase.h"

class CopyMidGuideEntry : public GuideBase {
 public:
  static constexpr int32_t kGuideId = 101;
  static constexpr engine::Vector2 kTalkPos{220, 30};
  explicit CopyMidGuideEntry(Row row) : GuideBase(std::move(row)) {}
  void Start() override;
  void Complete() override;
  void Close() override;
  // The dungeon's own guide ends with its map scene (its overlay, whose mask
  // stays up until the page is found, must not outlive the dungeon); the
  // entry goes with it, unreported.
  void EndWaitsForMapChange() override;
  static void Register();

 private:
  engine::Routine WaitRow();
};
