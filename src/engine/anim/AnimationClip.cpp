#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/assets/JsonRead.h"
#include "engine/core/Log.h"

namespace engine {

void AnimationClip::AddEvent(AnimationEvent event) {
  auto at = std::upper_bound(events_.begin(), events_.end(), event.time,
                             [](float time, const AnimationEvent& e) { return time < e.time; });
  events_.insert(at, std::move(event));
}

std::shared_ptr<Asset> AnimationClip::Decode(AssetBundle&, const std::string& name, std::string_view bytes,
                                             std::string* error) {
  nlohmann::json json = nlohmann::json::parse(bytes, nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    *error = "not a JSON object";
    return nullptr;
  }
  try {
    JsonReader reader(json, "clip");
    reader.AllowOnly({"length", "frameRate", "loop", "events"});
    const float length = reader.Float("length", 1);
    const float frame_rate = reader.Float("frameRate", 30);
    if (!(length >= 0)) throw JsonReadError("clip.length is negative");
    if (!(frame_rate > 0)) throw JsonReadError("clip.frameRate is not above 0");
    auto clip = std::make_shared<AnimationClip>(name, length, reader.Bool("loop", false), frame_rate);
    if (const nlohmann::json* events = reader.Array("events")) {
      for (size_t i = 0; i < events->size(); ++i) {
        const std::string where = "clip.events[" + std::to_string(i) + "]";
        if (!(*events)[i].is_object()) throw JsonReadError(where + " is not an object");
        JsonReader e((*events)[i], where);
        e.AllowOnly({"time", "functionName", "stringParameter", "intParameter", "floatParameter"});
        AnimationEvent event;
        event.time = e.Float("time", 0);
        event.functionName = e.String("functionName", "");
        event.stringParameter = e.String("stringParameter", "");
        event.intParameter = e.Int("intParameter", 0, INT32_MIN, INT32_MAX);
        event.floatParameter = e.Float("floatParameter", 0);
        if (!event.stringParameter.empty())
          event.argument = AnimationEvent::Argument::String;
        else if (e.Has("intParameter"))
          event.argument = AnimationEvent::Argument::Int;
        else if (e.Has("floatParameter"))
          event.argument = AnimationEvent::Argument::Float;
        if (event.functionName.empty()) {
          Log::Warning("AnimationClip '" + name + "': event " + std::to_string(i) + " names no function; left out");
          continue;
        }
        if (!(event.time >= 0 && event.time <= length)) {
          Log::Warning("AnimationClip '" + name + "': event '" + event.functionName + "' at " +
                       std::to_string(event.time) + " lies outside the clip; left out");
          continue;
        }
        clip->AddEvent(std::move(event));
      }
    }
    return clip;
  } catch (const JsonReadError& e) {
    *error = e.what();
    return nullptr;
  }
}

}  // namespace engine
