#pragma once
// Opens the black transition window for the map's transfers (gates, bus
// and ship rides, guests carried by a mount): bundle teleport_ui, template
// BlackTransitionMask, layer IndependentUI, no cover. `opened` runs when the
// window has opened, `confirm` when it is black (0.6 s later). Without a
// window manager nothing opens and nothing runs. The map's ways and the
// actors' carried guests and team members (Player::OpenBlackTransition)
// open it.
//
// Threads: main thread only.

#include <functional>

class MainWin;

struct MapBlackMask {
  static void Open(std::function<void(bool autoNavigate)> confirm, std::function<void(MainWin*)> opened = {});
  // The same with the window's parameters (auto-navigate, start black): a
  // window that starts black confirms as soon as it starts.
  static void Open(std::function<void(bool autoNavigate)> confirm, std::function<void(MainWin*)> opened,
                   bool autoNavigate, bool startBlack);
};
