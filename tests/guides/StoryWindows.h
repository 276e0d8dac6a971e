#pragma once
// Small windows the story task guides point into, registered by their class
// names on one packed sample bundle where the client's own class is not
// registered in this binary: the NPC dialog, the narration, the drama-entry
// window with its "bg/Button" (and a copy built without it), and a battle
// window with its skill slots.
// Each button carries a listener that counts its taps.

#include <map>
#include <string>

#include "boot/loader/BundleLoader.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "support/PackedBundle.h"
#include "ui/pointer/UIPointerEventTrigger.h"
#include "ui/windows/MainWin.h"
#include "ui/windows/WindowManager.h"

namespace guidetest {

// One class per name: the window manager finds a window by its class.
template <int N>
class StoryTestWindow : public MainWin {};

struct StoryWindows {
  static constexpr const char* kBundle = "guide_story_ui";

  static std::string Node(const char* name, const std::string& children = "") {
    return std::string(R"({"name": ")") + name +
           R"(", "rectTransform": {"sizeDelta": [120, 120]}, "components": [{"type": "Image", "fields": {"raycastTarget": true}}], "children": [)" +
           children + "]}";
  }

  template <class T>
  static void RegisterIfMissing(const char* type) {
    if (!engine::ComponentRegistry::Find(type)) engine::ComponentRegistry::Register<T>(type);
  }
  // Registers the classes and packs the bundle under `folder`.
  static bool Prepare(const std::filesystem::path& folder) {
    RegisterIfMissing<StoryTestWindow<1>>("WinNpcDialog");
    RegisterIfMissing<StoryTestWindow<2>>("WinNarrationTalk");
    RegisterIfMissing<StoryTestWindow<3>>("WinSpeakDramaEnter");
    RegisterIfMissing<StoryTestWindow<4>>("WinBattle");
    const std::map<std::string, std::string> files{
        {"templates/Dialog.json", Node("Dialog")},
        {"templates/Narration.json", Node("Narration")},
        {"templates/DramaEnter.json", Node("DramaEnter", Node("bg", Node("Button")))},
        {"templates/DramaEnterBare.json", Node("DramaEnterBare", Node("bg"))},
        {"templates/Battle.json",
         Node("Battle", Node("offset", Node("right", Node("skill", Node("list", Node("item0", Node("enable")) + ", " +
                                                                              Node("item1", Node("enable")))))))},
    };
    auto packed = engine::testing::PackBundle(folder / kBundle, kBundle, files);
    if (!packed) return false;
    BundleLoader::bundlesLoaded.Set(kBundle, packed);
    return true;
  }

  // A tap counter on `button` of `win`.
  static void Arm(MainWin* win, const char* button, int* taps) {
    Arm(win ? win->gameObject()->Find(button) : nullptr, taps);
  }
  // A tap counter on `control`, beside the listeners its own trigger holds
  // (a tap passed on reaches that trigger only). It goes first: a listener
  // that takes itself off on the tap makes the trigger skip the next one.
  static void Arm(engine::SceneObject* control, int* taps) {
    if (!control) return;
    auto* trigger = control->GetComponent<UIPointerEventTrigger>();
    if (!trigger) trigger = control->AddComponent<UIPointerEventTrigger>();
    trigger->delegates.insert(trigger->delegates.begin(),
                              UIPointerEventTrigger::UIEntry(engine::EventTriggerType::PointerClick,
                                                             UIPointerCallback([taps](engine::PointerEventData&) { ++*taps; }),
                                                             UIPointerEventTrigger::UIType::Other));
  }
};

}  // namespace guidetest
