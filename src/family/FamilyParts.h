#pragma once
// What the family windows share:
//
// - FamilyCloseChain, the close-all chain: the close callbacks of a family
//   window and of every family window opened from it. Each window joins
//   when it starts and leaves when it is destroyed; Invoke closes every
//   window on the chain at that moment, in the order they joined. The
//   chain travels in the windows' opening parameters as a CloseChain.
// - FamilyWin, the base of the family windows: the chain it is on and the
//   family controller. Node lookups, texts, tips (2 s here) and taps (bound
//   anew: a window refills its rows and binds them again) are the window
//   kit's (ui/windows/TemplateParts.h).
// - Small helpers: a text id's text, player text made inert for rich text,
//   the HUD's named calls.
//
// Threads: main thread only.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "ui/windows/MainWin.h"
#include "ui/windows/TemplateParts.h"

class NDCFamily;

namespace engine {
class SceneObject;
class Text;
}

class FamilyCloseChain {
 public:
  void Add(MainWin* window);
  void Remove(MainWin* window);
  // Closes every window on the chain now, in joining order.
  void Invoke();
  size_t size() const { return windows_.size(); }

 private:
  std::vector<engine::Ref<MainWin>> windows_;
};
using CloseChain = std::shared_ptr<FamilyCloseChain>;

namespace familyparts {

// The text of a text id in the current language, else the id itself.
std::string TextOfId(const std::string& id);
// A player's name, notice or family name, safe in a rich-text label.
std::string Inert(std::string_view text);
engine::Text* TextOf(engine::SceneObject* node);
std::string TextIn(engine::SceneObject* node);
// The HUD, when it is open.
MainWin* Home();
// Opens the family hall through the HUD with [page, tab, jump, record].
void OpenGuildMain(std::vector<std::any> parameters);
// Asks the HUD to show itself again.
void ShowHome();
// Sets a rect's width, keeping its height.
void SetWidth(engine::SceneObject* node, float width);
// The player's own role id (0 without a player).
int64_t MyRoleId();
// The player's position in the family (0 without a family).
int32_t MyPosition();
// The city the current map scene stands in (0 without a scene).
int32_t CurrentCity();
// Binds a tap that takes no click kind, so it plays no click sound, in
// place of the node's earlier taps: the family and camp windows bind the
// controls whose kind is not named so.
void OnPlainTap(engine::Component* owner, engine::SceneObject* node, std::function<void()> action);

}  // namespace familyparts

class FamilyWin : public MainWin {
 public:
  FamilyWin() = default;
  FamilyWin(const FamilyWin& other) : MainWin(other) {}

  CloseChain chain() const { return chain_; }

 protected:
  // Puts this window's Close on `chain` (once); it leaves when destroyed.
  void JoinChain(CloseChain chain);
  static NDCFamily* Family();
  void OnDestroy() override;

  CloseChain chain_;
};
