/*
 * Offers the skill pages small helpers for pet lookup, label and localized text, red points, the
 * get-way window and sprite loading. Lookups that find nothing answer with null, an empty string,
 * the id itself or 0, so callers need to check only where such a value matters. Sprite hands the
 * load to WinBase together with the owner, while SpriteOnMain starts it on the engine runtime.
 */
#include "pets/skills/SkillPageParts.h"

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "boot/loader/BundleLoader.h"
#include "model/ModelRoutine.h"
#include "model/Pet.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "tables/PetTables.h"
#include "ui/localization/Localization.h"
#include "ui/redpoint/RPPListener.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WinBase.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace SkillPageParts {

Model::Pet* MyPet(int64_t id) { return Model::User::Me ? Model::User::Me->GetPet(id) : nullptr; }

std::string Label(engine::SceneObject* object) {
  auto* label = object ? object->GetComponent<engine::Text>() : nullptr;
  return label ? label->text() : std::string();
}

std::string Text(const std::string& id) { return Localization::GetString(id).value_or(id); }

void RedPoint(engine::SceneObject* target, const std::vector<GlobalEvent_Type>& events, std::function<bool()> check) {
  RPP::RPPListener::Watch(target, events, std::move(check));
}

void OpenGetWay(int32_t itemId) {
  auto manager = WindowManager::Instance();
  if (!manager) return;
  // std::any keeps the exact type, so the window must read its parameter as std::vector<int32_t>,
  // even for a single item.
  manager->CreateWindow(BundlePath::getway_ui, MainWinFile::GetWay, "WinGetWay")
      ->SetParam(std::any(std::vector<int32_t>{itemId}))
      .SetShowCoverBack(true)
      .Open();
}

// Takes the second value of the first condition: {{3, 20}, {4, 5}} gives 20.
int32_t FirstLimitValue(int32_t limitId) {
  const auto row = Config::PetLimit::GetItem(limitId);
  if (!row || row->limit_condit.empty() || row->limit_condit[0].size() < 2) return 0;
  return row->limit_condit[0][1];
}

void Sprite(engine::Component* owner, const std::string& bundle, const std::string& name, engine::SceneObject* target) {
  auto* image = target ? target->GetComponent<engine::Image>() : nullptr;
  if (!image || !owner) return;
  WinBase::ChangeSpriteAsync(bundle, name, image, owner, false, false);
}

void SpriteOnMain(engine::Component* owner, const std::string& bundle, const std::string& name,
                  engine::SceneObject* target) {
  auto* image = target ? target->GetComponent<engine::Image>() : nullptr;
  engine::Runtime* runtime = engine::Runtime::Current();
  if (!image || !owner || !runtime) return;
  // The routine is not started on the owner, so image and owner may both be gone when the asset
  // arrives; the refs let the callback notice that.
  const engine::Ref<engine::Image> picture(image);
  const engine::Ref<engine::Component> keeper(owner);
  auto arrived = [picture, keeper](std::shared_ptr<engine::Asset> asset) {
    auto sprite = std::dynamic_pointer_cast<engine::Sprite>(asset);
    // A failed load or an asset of another kind leaves the current picture in place.
    if (engine::Image* live = picture.get(); live && keeper && sprite) live->SetSprite(sprite);
  };
  // ModelRoutine::host is a callable that may be unset, in which case an empty ref is passed.
  runtime->StartRoutine(BundleLoader::LoadAssetAsync(bundle, name, arrived, engine::AssetKind::Sprite),
                        Model::ModelRoutine::host ? Model::ModelRoutine::host() : engine::Ref<engine::Object>{});
}

}  // namespace SkillPageParts
