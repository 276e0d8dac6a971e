/*
 * Fills the enemy-area tip from the table rows and fades it out by itself. SetTip must run first:
 * it looks up the labels and the canvas group and sets _hideTime, and until then Update returns at
 * once. Whoever made the tip fades it in, and Update takes over when alpha reaches 1.
 */
#include "ui/windows/tips/WindowTipEnterMeetEnemy.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/tween/ui/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "tables/HandbookTables.h"
#include "tables/PetTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowManager.h"

WindowTipEnterMeetEnemy* WindowTipEnterMeetEnemy::SetTip(int _enemyID, float time) {
  _hideTime = time;
  engine::SceneObject* self = gameObject();
  _enemyNameText = templateparts::PartRef<engine::Text>(self, "Border/EnemyName");
  _lvText = templateparts::PartRef<engine::Text>(self, "Border/Lv");
  _lvFlyText = templateparts::PartRef<engine::Text>(self, "Border/Lv_Fly");
  _canvasGroup = self->GetComponent<engine::CanvasGroup>();

  // The id selects a battle field row, whose core_pet selects the pet row. If either is missing
  // the object is gone at once, so the caller must use the returned pointer.
  Config::Ptr<Config::BattleField> field = Config::BattleField::GetBattleField(_enemyID);
  Config::Ptr<Config::PetData> pet = field ? Config::PetData::GetPetData(field->core_pet) : nullptr;
  if (!field || !pet) {
    engine::DestroyImmediate(self);
    return nullptr;
  }
  templateparts::SetLabel(_enemyNameText, Localization::StrFormat(kNameTextId, pet->pet_name));
  // Levels 10 to 20 show as 15. An area height of 10 shows below as the band 7 to 13.
  templateparts::SetLabel(_lvText, Localization::StrFormat(kLevelTextId, (field->min_level + field->max_level) / 2));
  if (field->area_height != 0)
    templateparts::SetLabel(_lvFlyText, Localization::StrFormat(kHeightTextId, field->area_height - 3, field->area_height + 3));
  else
    templateparts::SetLabel(_lvFlyText, Localization::StrFormat(kNoHeightTextId));
  return this;
}

void WindowTipEnterMeetEnemy::Update() {
  engine::CanvasGroup* group = _canvasGroup.get();
  // Alpha must be exactly 1, so _time counts only fully opaque frames. Once the fade lowers alpha,
  // this test also stops it from being started again.
  if (_hideTime == 0 || !group || group->alpha() != 1) return;
  _time += engine::Time::deltaTime();
  if (_time > kShownSeconds) engine::DOFade(group, 0, _hideTime / 3);
}

void WindowTipEnterMeetEnemy::CloseWindow() { engine::Destroy(gameObject()); }

void WindowTipEnterMeetEnemy::OnDestroy() {
  if (WindowManager* manager = WindowManager::Instance().get()) manager->RemoveWinTips(this);
}
