#pragma once
// Components the root object Main attaches that this headless engine has no
// behaviour for: they mark the objects the way the game's layout expects
// (the scene's listening point for positional sound, the world camera that
// renders a depth texture for toon shading) and do little else.

#include "engine/core/Component.h"

// The scene's listening point (on "Main").
class AudioListener : public engine::Component {};

// Makes its camera render a depth texture (on "Main/MainCamera") while
// renderDepth is set; Apply hands the flag to the camera's depth mode.
class CameraDepthTexture : public engine::Component {
 public:
  bool renderDepth = false;
  void Apply();
};
