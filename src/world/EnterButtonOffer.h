#pragma once
// The hand-over of one entry-button window between the map objects that
// offer it (see WinEnterButton.h): included by the objects' sources, so
// that the window family's header stays free of the window manager.
//
// Threads: main thread only.

#include <any>
#include <memory>
#include <string>

#include "engine/assets/SceneObjectTemplate.h"
#include "engine/core/AnyParam.h"
#include "engine/core/Ref.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "world/WinEnterButton.h"

// The offering steps of the objects that pass one window of class `Win`
// between them. `held` and `opening` are the object's window and its flag
// that one has been asked for; `Win::Target()` gives the object a window
// stands over and `Win::ResetNpcData(Obj*)` moves it to another one; the
// record of a window still opening carries its object as engine::Ref<Obj>.
// A new window opens from `bundle`/`asset` on the scene layer without a
// cover, with the object's open callback.
template <class Win, class Obj>
void OfferEnterButton(Obj* self, engine::Ref<Win>& held, bool& opening, const std::string& bundle,
                      const std::string& asset, void (Obj::*callback)(MainWin*)) {
  WindowManager* manager = WindowManager::Instance().get();
  if (!manager || held || opening) return;
  const float mine = EnterButtonDistance(self);
  if (Win* win = manager->template GetWindow<Win>()) {
    Obj* other = win->Target();
    if (!other || EnterButtonDistance(other) > mine) {
      win->ResetNpcData(self);
      held = engine::Ref<Win>(win);
    }
    return;
  }
  if (auto info = manager->template GetWinInfo<Win>()) {
    auto* param = engine::ParamCast<engine::Ref<Obj>>(&info->Param());
    Obj* other = param ? param->get() : nullptr;
    if (!other || EnterButtonDistance(other) > mine) {
      if (other) other->inautorange = false;
      info->SetParam(engine::Ref<Obj>(self));
      info->Set_Callback(WindowManager::Winopencallback(self, callback));
      opening = true;
    }
    return;
  }
  opening = true;
  static std::shared_ptr<engine::SceneObjectTemplate> kept;
  KeepEnterButtonTemplate(kept, bundle, asset);
  auto info = manager->template CreateWindow<Win>(bundle, asset);
  info->SetParam(engine::Ref<Obj>(self))
      .SetLayer(WindowManager::WindowLayer::SceneUI)
      .SetShowCoverBack(false)
      .SetOpenWindowCallBack(WindowManager::Winopencallback(self, callback));
  info->Open();
}
