#pragma once
// ControlTipGetNewRewardData: the one queue of reward tips. The window
// manager's reward entry points hand it item gains (UpdatePropData) and
// text tips (UpdateTextData) through the tips' hooks, which Install sets.
// Both queues share IsShow, so one tip (item or text) shows at a time and a
// burst of loot is paced:
// - an item: a tip panel ("TipGetNewRewardPanel", alpha 0, scene layer) and
//   the HUD's item icon ("MasterControl/Props") copied under PropPos, one
//   every 0.8 s plus two frames; an item of prop type 1 only posts its chat
//   line;
// - a text: a tip panel written and moved under TipPos (its own movement
//   clears IsShow when its time is over).
// A panel whose record has a Time above 0 is destroyed after Time x (5 / n)
// + 0.3 s when 6 or more records (n at the take) are still queued after it,
// else after Time + 0.3 s. The panel's destruction, by any cause, clears
// IsShow, and a routine that ends hands over to the other queue, so neither
// queue stalls. A routine takes its first record as it starts, so the first
// of a burst is reckoned alone. The text routine ends, clearing IsShow, once
// its queue is empty: a text queued after that shows at once.
//
// The anchors TipPos and PropPos are copies of the HUD's "MasterControl/
// TipPos" and "MasterControl/PropPos" under the scene layer, made while the
// HUD is open and the layer has neither; without the HUD no item icons show
// and texts still queue. The showing routines run on Main (else on the
// window manager), so they outlive window changes.
//
// Threads: main thread only (the lazy creation takes a lock).

#include <cstdint>
#include <deque>
#include <mutex>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "ui/windows/tips/TipHooks.h"

namespace engine {
class SceneObject;
}

class ControlTipGetNewRewardData {
 public:
  struct TipData {
    std::string Name;
    int64_t ID = 0;
    int64_t Num = 0;
    float Time = 0;
  };
  struct TipTextData {
    std::string Text;
    float Time = 0;
  };

  static constexpr float kItemSpacing = 0.8f;
  static constexpr float kExtraLife = 0.3f;
  static constexpr size_t kShortenFrom = 6;

  static ControlTipGetNewRewardData* Instance();
  // Installs the tips' hooks of the queue (text, item, anchor, done).
  static void Install();
  // Drops the instance (tests).
  static void Reset();

  void UpdatePropData(const TipData& tipData, int battleType);
  void UpdateTextData(const std::string& text, float time);

  std::deque<TipData>& TipDatasQue() { return _tipDatasQue; }
  std::deque<TipTextData>& TipTextDatasQue() { return _tipTextDatasQue; }

  TipData myTipData;
  TipTextData myTipTextData;
  bool IsShow = false;
  float _time = 0;
  engine::Ref<engine::SceneObject> TipPos, PropPos;

 private:
  void CreateTransform();
  void StartItems();
  void StartTexts();
  // After a routine ends: the other queue goes on when it waits.
  void HandOver();
  // Makes the tip panel of one record; none without the template.
  engine::SceneObject* MakePanel(float time);
  void CreateProps(const TipData& tipData, int battleType);
  engine::Routine ShowGetNewReward();
  engine::Routine ShowText();

  std::deque<TipData> _tipDatasQue;
  std::deque<int> _tipBattleTypes;
  std::deque<TipTextData> _tipTextDatasQue;
  engine::RoutineHandle _itemRoutine, _textRoutine;

  static std::mutex _lock;
  static ControlTipGetNewRewardData* _instance;
};
