#pragma once
// The entry-button family: a small window that floats over an interactable
// map object while the player stands near it and carries one "hand" button
// whose tap starts the object's action. One window per class is open at a
// time; the objects hand it over between them so that it stands over the
// nearest one (OfferEnterButton in EnterButtonOffer.h).
//
// The window's child "templete" is the visible button group; its children
// are the buttons, and only a click on the one named "hand" acts. After all
// frame updates the window places "templete" over its target: the target's
// world position through the follow camera to the viewport, through the UI
// camera to the screen, into the UI canvas's rectangle, plus the class's
// offset. A target behind the follow camera (90 degrees or more off its
// forward direction) hides the group; turning back shows it again at the
// same offset. Without either camera the group stays shown where it was.
//
// A class says what its target is, what its hand does, when it hides and
// by how much it stands off the target.
//
// Threads: main thread only.

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/SceneObjectTemplate.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "ui/windows/MainWin.h"

class WinEnterButton : public MainWin {
 public:
  engine::Ref<engine::SceneObject> mytran;
  engine::Ref<engine::SceneObject> enterTran;
  std::vector<engine::Ref<engine::SceneObject>> buttons;

  // Activates the hand of "templete".
  void InitNpcEnter();
  void ShowOrHideUI(bool show);
  void OnClick(engine::SceneObject* button);

  // Where the group goes for a target at `world`: the canvas point plus
  // `offset`; false when a camera or the canvas is missing.
  static bool CanvasPointOver(engine::Vector3 world, engine::Vector2 offset, engine::Vector2* point);
  // True when `world` lies behind the follow camera; false without one.
  static bool BehindFollowCamera(engine::Vector3 world);

 protected:
  void Awake() override;
  void Start() override;
  void LateUpdate() override;

  // The target's object; none once it is gone.
  virtual engine::SceneObject* TargetObject() const = 0;
  virtual void OnHand() = 0;
  // The class's own hide conditions (besides "behind the camera").
  virtual bool HiddenByClass() const = 0;
  virtual engine::Vector2 Offset() const { return {50, 70}; }
  // The world point the group stands over: the target's position unless a
  // class lifts it.
  virtual engine::Vector3 AnchorOf(const engine::SceneObject& target) const { return target.position(); }
  // Runs before the placement; false stops this frame's placement (the
  // window closed itself).
  virtual bool BeforePlacement() { return true; }
};

// The straight-line distance from a map object to the own character
// (MapScene.DistanceToPlayer); a very large value without a scene or for a
// gone object.
float EnterButtonDistance(const engine::Component* object);

// Keeps the button template `asset` of `bundle` in `kept` (loaded again
// once it is gone). The window manager takes a template from its bundle's
// cache, which holds a decoded template only while someone else does: a
// window that the hand-over closes and opens again as the player walks by
// would otherwise decode its template anew every time.
void KeepEnterButtonTemplate(std::shared_ptr<engine::SceneObjectTemplate>& kept, const std::string& bundle,
                             const std::string& asset);

// OfferEnterButton, the hand-over of one window between the objects, is in
// EnterButtonOffer.h (it needs the window manager).
