#include "ui/windows/tips/WindowTipEnterMeetEnemy.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/tween/ui/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "tables/HandbookTables.h"
#include "tables/PetTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowManager.h"

namespace {

engine::Text* TextAt(engine::SceneObject* root, const char* path) {
  engine::SceneObject* object = root->Find(path);
  return object ? object->GetComponent<engine::Text>() : nullptr;
}

void SetTextOf(const engine::Ref<engine::Text>& text, std::string value) {
  if (auto* live = text.get()) live->SetText(std::move(value));
}

}  // namespace

WindowTipEnterMeetEnemy* WindowTipEnterMeetEnemy::SetTip(int _enemyID, float time) {
  _hideTime = time;
  engine::SceneObject* self = gameObject();
  _enemyNameText = TextAt(self, "Border/EnemyName");
  _lvText = TextAt(self, "Border/Lv");
  _lvFlyText = TextAt(self, "Border/Lv_Fly");
  _canvasGroup = self->GetComponent<engine::CanvasGroup>();

  Config::Ptr<Config::BattleField> field = Config::BattleField::GetBattleField(_enemyID);
  Config::Ptr<Config::PetData> pet = field ? Config::PetData::GetPetData(field->core_pet) : nullptr;
  if (!field || !pet) {
    engine::DestroyImmediate(self);
    return nullptr;
  }
  SetTextOf(_enemyNameText, Localization::StrFormat(kNameTextId, pet->pet_name));
  SetTextOf(_lvText, Localization::StrFormat(kLevelTextId, (field->min_level + field->max_level) / 2));
  if (field->area_height != 0)
    SetTextOf(_lvFlyText, Localization::StrFormat(kHeightTextId, field->area_height - 3, field->area_height + 3));
  else
    SetTextOf(_lvFlyText, Localization::StrFormat(kNoHeightTextId));
  return this;
}

void WindowTipEnterMeetEnemy::Update() {
  engine::CanvasGroup* group = _canvasGroup.get();
  if (_hideTime == 0 || !group || group->alpha() != 1) return;
  _time += engine::Time::deltaTime();
  if (_time > kShownSeconds) engine::DOFade(group, 0, _hideTime / 3);
}

void WindowTipEnterMeetEnemy::CloseWindow() { engine::Destroy(gameObject()); }

void WindowTipEnterMeetEnemy::OnDestroy() {
  if (WindowManager* manager = WindowManager::Instance().get()) manager->RemoveWinTips(this);
}
