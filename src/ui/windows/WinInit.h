#pragma once
// A window's or plug-in's OnInit as its opener calls it: under a reading of
// the parameter (engine/core/AnyParam.h), so that a parameter of a type the
// window does not read with engine::ParamCast is logged as an error naming
// the window, the type sent and the types it takes.
//
// Threads: main thread only.

#include <any>
#include <utility>

#include "engine/core/AnyParam.h"

template <class W>
void InitWindow(W* window, std::any param) {
  engine::ParamReading reading(window, "OnInit");
  window->OnInit(std::move(param));
}
