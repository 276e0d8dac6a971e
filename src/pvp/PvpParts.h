#pragma once
// What the arena and ranking windows share: the template steps of
// ui/windows/TemplateParts.h, a text by id (the id itself when the language
// has none) and the open window manager.
//
// Threads: main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "ui/windows/TemplateParts.h"
#include "ui/pointer/UIPointerEventTrigger.h"

namespace engine {
class RenderTexture;
}  // namespace engine
class WindowManager;
class UICharacterModel;
class MainWin;
class WinBase;
namespace Model {
class ArenaUserData;
}

namespace pvpparts {

using templateparts::Child;
using templateparts::NodeRef;
using templateparts::PartRef;
using templateparts::RegisterOnce;
using templateparts::SetLabel;
using templateparts::Show;

// The language's text of `id`, or the id when it has none.
std::string TextOf(std::string_view id);
// The window manager, or none before the UI stands.
WindowManager* Windows();
// The arena windows' close routine: the panel slides 800 units up over 1 s
// and the window closes half-way. A window runs one close routine at a
// time: a second call stops the running one and starts it again.
void SlideOutAndClose(MainWin& win, engine::SceneObject* panel, engine::RoutineHandle& closing);
// A player's or family's name made inert for a rich-text label.
std::string PlainName(std::string_view name);

inline constexpr const char* kNoConstants = "没有找到ArenaConstant配表";
// The player's arena data, or none.
Model::ArenaUserData* ArenaData();
// The player's stock of item `itemId` (0 without a stack).
int32_t Held(int32_t itemId);
// A decoration of `kind` (0 when missing).
int32_t Decoration(const std::map<int32_t, int32_t>& decorate, int32_t kind);

// A model preview's target: a `side` × `side` texture named `name` with a
// `depth`-bit depth buffer that `camera` renders into and `image` shows,
// with a drag on the image calling `turn` with the horizontal distance.
std::shared_ptr<engine::RenderTexture> PreviewTarget(int side, const char* name, engine::SceneObject* image,
                                                     engine::SceneObject* camera, std::function<void(float)> turn,
                                                     int depth = 24);
// Destroys the previewed model's object and forgets it.
void DestroyModel(engine::Ref<UICharacterModel>& model);
// Puts a preview figure away between shows: hidden, standing (its animator's
// "actionType" 0 and "interrupt" off, so a figure last seated on a mount
// stands again), under `parent` at the given local place.
// The preview scale of a unit model: the UI_scale of its Config::UnitItem
// row, the row's id given as a number or as the model name's decimal text.
float UnitUiScale(int64_t unit);
float UnitUiScale(const std::string& model);

void ParkFigure(UICharacterModel* figure, engine::SceneObject* parent, const engine::Vector3& position,
                const engine::Vector3& euler, const engine::Vector3& scale);

}  // namespace pvpparts
