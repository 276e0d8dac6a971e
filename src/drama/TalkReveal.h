#pragma once
// TalkRevealWindow: the line reveal the plot, narration and title windows
// share. A line is revealed one character every kCharSeconds; one frame
// after its last character it is complete (IsStop) and its index leaves
// talkIDList. A click while revealing completes the line; a click on a
// complete line starts the next, or closes the window when none is left.
//
// Threads: main thread only.

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "ui/windows/MainWin.h"


class TalkRevealWindow : public MainWin {
 public:
  static constexpr float kCharSeconds = 0.15f;

  bool IsStop() const { return IsStop_; }
  const std::vector<int32_t>& talkIDs() const { return talkIDList; }
  engine::Text* descText() const { return desc.get(); }

 protected:
  engine::Routine playSpeak(std::string line);
  void ShowPlotSpeak(std::string line);
  // Fills talkIDList with the indexes of the plot row's lines and shows the
  // first; the row of `plotId`, or none.
  void InitPlotLines(int32_t plotId);
  // The plot row's line whose index is first in talkIDList.
  std::string FirstLine(int32_t plotId) const;
  // A click on the lines: complete the current one or start the next.
  void ClickLines(const std::string& line);

  engine::Ref<engine::Text> desc;
  std::vector<int32_t> talkIDList;
  engine::RoutineHandle showAnimatorText;
  bool IsStop_ = false;
  std::string content;
};
