#pragma once
// What the team, family and ranking event windows share: the template
// steps, tips and taps of ui/windows/TemplateParts.h, a text by id, the
// open window manager and the activity controller, the period text of two
// server stamps, and the endless shakes of the box and group pictures.
//
// Threads: main thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

#include "ui/pointer/UIPointerEventTrigger.h"
#include "ui/windows/TemplateParts.h"

class NDCActivity;
class WindowManager;
class WinBase;

namespace eventparts {

using templateparts::Child;
using templateparts::NodeRef;
using templateparts::OnTap;
using templateparts::RegisterOnce;
using templateparts::SetLabel;
using templateparts::Show;
using templateparts::Tip;

// The language's text of `id`, or the id when it has none.
std::string TextOf(std::string_view id);
WindowManager* Windows();
NDCActivity* Activities();
// A Unix stamp as the local date and time, "/" written "-".
std::string StampText(int64_t stamp);
// The server clock in whole seconds.
double Now();
// The endless position shakes a window runs (each run `seconds` long,
// along x or y by `strength`, restarting), at most one an object. Stop kills
// one where it stands; the window stops all of them as it goes.
class ShakeSet {
 public:
  void Start(engine::SceneObject* target, float seconds, float strength, bool alongY);
  void Stop(engine::SceneObject* target);
  void StopAll();
  bool Has(const engine::SceneObject* target) const;
  size_t Count() const { return shakes_.size(); }

 private:
  std::vector<engine::Ref<engine::SceneObject>> shakes_;
};

}  // namespace eventparts
