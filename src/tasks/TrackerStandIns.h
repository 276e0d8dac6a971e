#pragma once
// The windows the tracker opens by class name whose screens are not in the
// client yet. While no real class is registered under the name, a recording
// stand-in takes the open: it keeps the parameter it was opened with in
// TrackerStandIns::opened ("WinCampTrials"), so the open is seen, and closes
// at once. Registered by WinTask::Register.
//
// Threads: main thread only.

#include <any>
#include <string>
#include <utility>
#include <vector>

#include "ui/windows/MainWin.h"

struct TrackerStandIns {
  static inline std::vector<std::pair<std::string, std::any>> opened;
  static void Register();
};

class TrackerStandInWindow : public MainWin {
 public:
  void OnInit(std::any param) override { TrackerStandIns::opened.emplace_back(typeName(), std::move(param)); }

 protected:
  void Start() override {
    MainWin::Start();
    Close();
  }
};
