#pragma once
// engine::ExecuteEvents: delivers one UI event of one kind to scene objects.
//
// A handler of kind T is a component of the object that derives from the
// handler interface T (IPointerClickHandler, ...) and is active and enabled.
//
//   Execute(target, data, &IPointerClickHandler::OnPointerClick)
//       calls every handler of that kind on `target` itself, in component
//       order; true when there was at least one.
//   GetEventHandler<T>(object)
//       the nearest object, from `object` up through its parents, that has a
//       handler of kind T (nullptr when none does).
//   ExecuteHierarchy(object, data, &IDropHandler::OnDrop)
//       Execute on that nearest object; returns the object that handled.
//
// Handlers are collected before the first call and held by Ref, so a handler
// may destroy its object, other handlers or the whole tree: handlers that
// died or were disabled meanwhile are skipped. An exception thrown by a
// handler is logged at the Exception level with the handler's type and
// object, and the next handler still runs, so one faulty control never stops
// the event processing of the frame.
//
// Threads: main thread only.

#include <exception>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {

class ExecuteEvents {
 public:
  // Handlers of kind T on `object` itself (none for a null object).
  template <class T>
  static std::vector<Ref<Component>> GetHandlers(const SceneObject* object) {
    std::vector<Ref<Component>> handlers;
    if (!object) return handlers;
    for (int i = 0, n = object->componentCount(); i < n; ++i) {
      Component* component = object->GetComponentAt(i);
      if (component && component->isActiveAndEnabled() && SceneObject::As<T>(component))
        handlers.emplace_back(component);
    }
    return handlers;
  }

  template <class T>
  static bool CanHandleEvent(const SceneObject* object) {
    if (!object) return false;
    for (int i = 0, n = object->componentCount(); i < n; ++i) {
      Component* component = object->GetComponentAt(i);
      if (component && component->isActiveAndEnabled() && SceneObject::As<T>(component)) return true;
    }
    return false;
  }

  template <class T>
  static SceneObject* GetEventHandler(SceneObject* object) {
    for (SceneObject* at = object; at; at = at->parent())
      if (CanHandleEvent<T>(at)) return at;
    return nullptr;
  }

  template <class T, class Data>
  static bool Execute(SceneObject* target, Data& data, void (T::*method)(Data&)) {
    std::vector<Ref<Component>> handlers = GetHandlers<T>(target);
    for (const Ref<Component>& ref : handlers) {
      Component* component = ref.get();
      if (!component || !component->isActiveAndEnabled()) continue;
      T* handler = SceneObject::As<T>(component);
      try {
        (handler->*method)(data);
      } catch (const std::exception& e) {
        LogHandlerException(*component, e.what());
      } catch (...) {
        LogHandlerException(*component, "unknown exception");
      }
    }
    return !handlers.empty();
  }

  template <class T, class Data>
  static SceneObject* ExecuteHierarchy(SceneObject* object, Data& data, void (T::*method)(Data&)) {
    SceneObject* handler = GetEventHandler<T>(object);
    if (!handler) return nullptr;
    Ref<SceneObject> keep(handler);
    Execute(handler, data, method);
    return keep.get();
  }

 private:
  static void LogHandlerException(const Component& handler, std::string_view what);
};

}  // namespace engine
