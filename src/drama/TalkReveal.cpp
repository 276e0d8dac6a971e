/*
 * Steps through a plot row's lines, revealing each in turn. talkIDList holds the indexes of lines
 * not yet completed, so its front is the line being revealed or, once IsStop_ is set, the next
 * one; playSpeak and ClickLines change the two together. InitPlotLines fills the list, and clicks
 * then pass the front line to ClickLines.
 */
#include "drama/TalkReveal.h"

#include "engine/core/Routine.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"
#include "tables/DialogueTables.h"

engine::Routine TalkRevealWindow::playSpeak(std::string line) {
  if (desc) desc->SetText("");
  static const engine::WaitForSeconds wait(kCharSeconds);
  // Decoded to whole characters first, so that a multi-byte one is never shown in part.
  for (char32_t character : engine::utf8::Decode(line)) {
    if (desc) {
      std::string shown = desc->text();
      engine::utf8::Append(shown, character);
      desc->SetText(std::move(shown));
    }
    IsStop_ = false;
    co_await wait;
  }
  co_await engine::Yield;
  IsStop_ = true;
  if (!talkIDList.empty()) talkIDList.erase(talkIDList.begin());
}

void TalkRevealWindow::ShowPlotSpeak(std::string line) {
  if (talkIDList.empty()) {
    Close();
    return;
  }
  showAnimatorText = StartRoutine(playSpeak(std::move(line)));
}

void TalkRevealWindow::InitPlotLines(int32_t plotId) {
  talkIDList.clear();
  // A row of three lines gives the indexes 0, 1, 2.
  if (Config::Ptr<Config::PlotSpeak> row = Config::PlotSpeak::GetPlotSpeak(plotId))
    for (size_t i = 0; i < row->speak_content.size(); ++i) talkIDList.push_back(static_cast<int32_t>(i));
  if (!talkIDList.empty()) ShowPlotSpeak(FirstLine(plotId));
}

std::string TalkRevealWindow::FirstLine(int32_t plotId) const {
  Config::Ptr<Config::PlotSpeak> row = Config::PlotSpeak::GetPlotSpeak(plotId);
  if (!row || talkIDList.empty()) return {};
  const auto index = static_cast<size_t>(talkIDList.front());
  return index < row->speak_content.size() ? row->speak_content[index] : std::string();
}

void TalkRevealWindow::ClickLines(const std::string& line) {
  if (desc) desc->SetText("");
  content = line;
  if (IsStop_) {
    ShowPlotSpeak(content);
    return;
  }
  // Stopping the routine first keeps it from adding characters to the full line and from erasing a
  // second index.
  if (showAnimatorText.IsRunning()) showAnimatorText.Stop();
  showAnimatorText = {};
  if (desc) desc->SetText(content);
  if (!talkIDList.empty()) talkIDList.erase(talkIDList.begin());
  IsStop_ = true;
}
