/*
 * Carries the opener's parameter into the label: OnInit unpacks it into type and dic, and Start,
 * which must run later, picks the label by type and writes dic there.
 */
#include "ui/rules/WinRuleDic.h"

#include <vector>

#include "engine/core/AnyParam.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

namespace {

// Entry `i` of an object array as a T (a string also from a C string).
template <class T>
bool Entry(const std::vector<std::any>& values, size_t i, T& out) {
  if (i >= values.size()) return false;
  if (const T* value = engine::ParamCast<T>(&values[i])) {
    out = *value;
    return true;
  }
  if constexpr (std::is_same_v<T, std::string>) {
    // A literal such as "abc" is stored in std::any as const char*, not std::string, so the first
    // cast misses it; a null pointer becomes empty text.
    if (const char* const* text = engine::ParamCast<const char*>(&values[i])) {
      out = *text ? *text : "";
      return true;
    }
  }
  return false;
}

}  // namespace

void WinRuleDic::OnInit(std::any _param) {
  MainWin::OnInit(_param);
  const auto* values = engine::ParamCast<std::vector<std::any>>(&_param);
  if (!values) return;
  // An absent or mistyped entry leaves its member alone, so {1} gives type 1 with an empty dic.
  Entry(*values, 0, type);
  Entry(*values, 1, dic);
}

void WinRuleDic::Start() {
  engine::SceneObject* body = gameObject()->FindChild("Body");
  bg = body;
  const char* field = type == 0 ? "Bg_1/Bg_2/Dic" : type == 1 ? "Scroll View/Viewport/Content/Dic" : nullptr;
  engine::SceneObject* label = body && field ? body->Find(field) : nullptr;
  text = label ? label->GetComponent<engine::Text>() : nullptr;
  if (auto* shown = text.get()) shown->SetText(dic);
  AddEventCallBack(gameObject(), engine::EventTriggerType::PointerClick,
                   UIPointerCallback(this, &WinRuleDic::OnClickClose), UIType::CommonButton);
}

void WinRuleDic::OnClickClose(engine::PointerEventData& data) {
  (void)data;
  Close();
}
