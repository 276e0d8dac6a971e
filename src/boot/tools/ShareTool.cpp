/*
 * Hands text and pictures to the SDK plug-in, where a picture's file path must first become a
 * gallery address. ShareImage asks PhotoTool::getPath for it, frame after frame if need be, and
 * gives a found address to ShareImage_Android.
 */
#include "boot/tools/ShareTool.h"

#include "boot/sdk/SDKInterface.h"
#include "boot/sdk/SDKPlugin.h"
#include "boot/tools/PhotoTool.h"
#include "engine/core/Routine.h"
#include "qz/Logger.h"

bool ShareTool::ShareText(const std::string& text) {
  try {
    SDKPlugin::ShareText(SDKInterface::SDK_Id(), text);
  } catch (const std::exception& e) {
    Qz::Logger::LogException(e);
  }
  // True even after a logged exception, so the result does not tell whether the share took place.
  return true;
}

engine::Routine ShareTool::ShareImage(std::string path) {
  co_await engine::NextFrame{};
  Qz::Logger::Log("path: " + path);
  std::string uri = PhotoTool::getPath(path);
  // A single-precision counter: 0.1 added 31 times first reaches 3.
  float retries = 0;
  // At most 31 further lookups, one a frame; the first address found ends the wait.
  while (uri.empty() && retries < 3) {
    co_await engine::NextFrame{};
    retries += 0.1f;
    uri = PhotoTool::getPath(path);
  }
  Qz::Logger::Log("shareUri: " + uri);
  if (!uri.empty()) ShareImage_Android(uri);
}

bool ShareTool::ShareImage_Android(const std::string& path) {
  try {
    SDKPlugin::ShareImage(SDKInterface::SDK_Id(), path);
  } catch (const std::exception& e) {
    Qz::Logger::LogException(e);
  }
  return true;
}
