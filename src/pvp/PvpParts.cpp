/*
 * Helper steps that the arena and ranking windows share: reading texts, player data and unit
 * scales with a fallback where a record is missing, and wiring up preview cameras, textures and
 * figures. The functions keep no state of their own; the routine handle, the texture and the model
 * reference stay with the caller. A preview figure meant for reuse goes through ParkFigure, one
 * that is finished with through DestroyModel.
 */
#include "pvp/PvpParts.h"

#include "engine/anim/Animator.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/RawImage.h"
#include "ui/models/ModelPreviews.h"
#include "ui/models/UICharacterModel.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RichText.h"
#include "model/Arena.h"
#include "model/User.h"
#include "tables/BattleTables.h"
#include "ui/windows/MainWin.h"
#include "ui/windows/WinBase.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowManager.h"

namespace pvpparts {

std::string TextOf(std::string_view id) {
  // An empty translation counts as missing too, so a label shows the id instead of going blank.
  const auto text = Localization::GetString(id);
  return text && !text->empty() ? *text : std::string(id);
}

WindowManager* Windows() { return WindowManager::Instance().get(); }

namespace {
// Both objects come in as Refs and the window is looked up again after the wait, because either
// may be destroyed during that half second.
engine::Routine CloseMove(engine::Ref<MainWin> win, engine::Ref<engine::SceneObject> panel) {
  if (MainWin* open = win.get(); open && panel) open->DoMoveUI({0, 800}, panel.get(), false, 1);
  co_await engine::WaitForSeconds(0.5f);
  if (MainWin* open = win.get()) open->Close();
}
}  // namespace

void SlideOutAndClose(MainWin& win, engine::SceneObject* panel, engine::RoutineHandle& closing) {
  win.StopRoutine(closing);
  closing = win.StartRoutine(CloseMove(engine::Ref<MainWin>(&win), engine::Ref<engine::SceneObject>(panel)));
}

std::string PlainName(std::string_view name) { return engine::RichText::Escape(name); }

// The pointer is borrowed from the current user's data, so fetch it again for each use instead of
// storing it.
Model::ArenaUserData* ArenaData() { return Model::User::Me ? Model::User::Me->m_ArenaData.get() : nullptr; }

int32_t Held(int32_t itemId) {
  if (!Model::User::Me) return 0;
  const auto item = Model::User::Me->GetPileItemByConfig(itemId);
  return item ? item->Num : 0;
}

int32_t Decoration(const std::map<int32_t, int32_t>& decorate, int32_t kind) {
  const auto found = decorate.find(kind);
  return found == decorate.end() ? 0 : found->second;
}

std::shared_ptr<engine::RenderTexture> PreviewTarget(int side, const char* name, engine::SceneObject* image,
                                                     engine::SceneObject* camera, std::function<void(float)> turn,
                                                     int depth) {
  auto texture = std::make_shared<engine::RenderTexture>(side, side, depth, engine::RenderTextureFormat::ARGB32);
  texture->SetName(name);
  // A missing camera or image skips only its own step; the caller still gets a texture.
  if (auto* cam = camera ? camera->GetComponent<engine::Camera>() : nullptr) cam->SetTargetTexture(texture);
  if (auto* raw = image ? image->GetComponent<engine::RawImage>() : nullptr) raw->SetTexture(texture);
  // Nothing here looks for a ModelRotate that is already there, so call this once per image.
  if (image) image->AddComponent<::ModelRotate>()->onModelRotate += std::move(turn);
  return texture;
}

void DestroyModel(engine::Ref<UICharacterModel>& model) {
  if (UICharacterModel* shown = model.get()) engine::DestroyImmediate(shown->gameObject());
  model = {};
}

float UnitUiScale(int64_t unit) {
  const auto row = Config::UnitItem::GetItem(unit);
  // Guard: a unit without a row has no scale to read; it shows at scale 1.
  return row ? row->UI_scale : 1;
}

float UnitUiScale(const std::string& model) {
  int64_t unit = 0;
  try {
    // stoll reads leading digits: "205" and "205a" both give unit 205, while "pet" or a number too
    // large for the type throws and ends at scale 1.
    unit = std::stoll(model);
  } catch (...) {
    // Guard: a model name that is no number names no row.
    return 1;
  }
  return UnitUiScale(unit);
}

void ParkFigure(UICharacterModel* figure, engine::SceneObject* parent, const engine::Vector3& position,
                const engine::Vector3& euler, const engine::Vector3& scale) {
  if (!figure) return;  // guard: a figure not loaded yet
  engine::SceneObject* object = figure->gameObject();
  object->SetActive(false);
  // The object has just been hidden, so the search is told to include inactive objects.
  if (engine::Animator* animator = object->GetComponentInChildren<engine::Animator>(true)) {
    animator->SetInteger("actionType", 0);
    animator->SetBool("interrupt", false);
  }
  // Position, angles and scale are local values, so they are set after the new parent. All three
  // are rewritten because a rider comes back with the values of its seat.
  object->SetParent(parent, false);
  object->SetLocalPosition(position);
  object->SetLocalEulerAngles(euler);
  object->SetLocalScale(scale);
}

}  // namespace pvpparts
