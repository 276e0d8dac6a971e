#pragma once
// ShareTool: hands a text or a picture to the platform plug-in's share class
// of the channel's SDK. Plug-in errors are logged and swallowed.
//
// Threads: main thread only; ShareImage spreads its gallery lookups over
// frames.

#include <string>

#include "engine/core/RoutineFwd.h"

class ShareTool {
 public:
  static bool ShareText(const std::string& text);
  // Looks up the picture's gallery address (retrying on later frames) and
  // shares it when there is one.
  static engine::Routine ShareImage(std::string path);
  static bool ShareImage_Android(const std::string& path);
  static bool ShareText_Android(const std::string&) { return true; }
  static bool ShareImageAndText(const std::string&, const std::string&) { return true; }
  static bool ShareImageAndText_Android(const std::string&, const std::string&) { return true; }
};
