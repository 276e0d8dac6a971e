#pragma once
// Texts of the battle window that follow every HP change: a label is told
// only of a text that differs from its own, and numbers are written into a
// local buffer first, so that an unchanged or short text costs no
// allocation.
//
// Threads: main thread only.

#include <fmt/format.h>

#include <string>
#include <string_view>

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

namespace battlewindow {

// The label of `object` (nothing without one) shows `text`.
inline void SetChangedText(engine::SceneObject* object, std::string_view text) {
  auto* label = object ? object->GetComponent<engine::Text>() : nullptr;
  if (label && label->text() != text) label->SetText(std::string(text));
}

// The label of `object` shows `format` (fmt's syntax) with `args`.
template <class... Args>
void SetNumbers(engine::SceneObject* object, std::string_view format, const Args&... args) {
  char buffer[64];
  const auto written = fmt::format_to_n(buffer, sizeof buffer, fmt::runtime(format), args...);
  if (written.size > sizeof buffer) return SetChangedText(object, fmt::format(fmt::runtime(format), args...));
  SetChangedText(object, std::string_view(buffer, written.size));
}

}  // namespace battlewindow
