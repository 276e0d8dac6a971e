/*
 * Registers with the ranking manager on start and from then on turns each SetName broadcast into a
 * change of the visible board. A broadcast is an untyped list of board, name and score; SetName
 * checks its length and types before it changes anything, so a malformed one leaves the screen as
 * it was. The manager reference taken in Start serves both the texture lookup and the
 * unsubscribing in OnDestroy.
 */
#include "actors/NpcBigScreen.h"

#include <string>

#include "actors/NpcRankModelManager.h"
#include "engine/core/AnyParam.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "qz/Tools.h"
#include "ui/localization/Localization.h"

namespace {
// An inactive object ends the descent, so its whole subtree keeps its layers and gains no
// colliders.
void MakeBuilding(engine::SceneObject* object) {
  if (!object->activeInHierarchy()) return;
  if (object->GetComponent<engine::MeshRenderer>()) {
    object->SetLayer(Qz::Tools::Layers().Building);
    if (!object->GetComponent<engine::Collider>()) object->AddComponent<engine::MeshCollider>();
  }
  for (int i = 0; i < object->childCount(); ++i) MakeBuilding(object->GetChild(i));
}

void SetTextIfChanged(engine::SceneObject* board, const char* path, const std::string& text) {
  engine::SceneObject* object = board->Find(path);
  auto* label = object ? object->GetComponent<engine::Text>() : nullptr;
  if (label && label->text() != text) label->SetText(text);
}
}  // namespace

void NpcBigScreen::Start() {
  NpcRankModelManager* manager = NpcRankModelManager::Instance();
  npcRankModelManager = engine::Ref<NpcRankModelManager>(manager);
  manager->SetName += engine::Delegate<void(std::vector<std::any>)>(this, &NpcBigScreen::SetName);
  if (auto* capsule = gameObject()->GetComponent<engine::CapsuleCollider>()) capsule->SetEnabled(false);
  MakeBuilding(gameObject());
}

void NpcBigScreen::OnDestroy() {
  // The manager may already be gone at teardown; then there is nothing left to unsubscribe from.
  if (NpcRankModelManager* manager = npcRankModelManager.get())
    manager->SetName -= engine::Delegate<void(std::vector<std::any>)>(this, &NpcBigScreen::SetName);
}

void NpcBigScreen::SetName(std::vector<std::any> param) {
  if (param.size() < 3 || gameObject()->childCount() == 0) return;
  const auto* board = engine::ParamCast<NpcRankModelManager::BigScreenType>(&param[0]);
  const auto* name = engine::ParamCast<std::string>(&param[1]);
  const auto* score = engine::ParamCast<std::string>(&param[2]);
  if (!board || !name || !score) return;
  const int index = static_cast<int>(*board);
  // The index goes into kBoards and kTitles, which hold five entries each, so only 0 to 4 may
  // pass.
  if (index < 0 || index > 4) return;
  engine::SceneObject* model = gameObject()->GetChild(0);
  engine::SceneObject* shown = nullptr;
  // Runs through all five even after a match, because the others must be switched off: index 2
  // enables Power and disables Fashion, Pet, Mount and Arena.
  for (int i = 0; i < 5; ++i) {
    engine::SceneObject* child = model->Find(kBoards[i]);
    auto* canvas = child ? child->GetComponent<engine::Canvas>() : nullptr;
    if (canvas) canvas->SetEnabled(i == index);
    if (i == index) shown = child;
  }
  if (!shown) return;
  if (engine::SceneObject* raw = shown->Find("rankRoot/RawImage")) {
    auto* image = raw->GetComponent<engine::RawImage>();
    NpcRankModelManager* manager = npcRankModelManager.get();
    if (image && manager) image->SetTexture(manager->rt);
  }
  SetTextIfChanged(shown, "rankRoot/Desc/Name", Localization::StrFormat(Localization::GetString(kTitles[index]).value_or("")));
  // The champion's name is the player's own choice.
  SetTextIfChanged(shown, "rankRoot/Desc/PlayName", engine::RichText::Escape(*name));
  SetTextIfChanged(shown, "rankRoot/Desc/PlayValue", *score);
}
