/*
 * Fills the city tip from the city table and the occupier hook, then fades it out once the fade-in
 * is over. SetTip has to run after the manager has added the CanvasGroup; it stores the group and
 * the time that Update works from.
 */
#include "ui/windows/tips/WindowTipEnterCity.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/ui/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "tables/MapTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/TipHooks.h"

WindowTipEnterCity* WindowTipEnterCity::SetTip(int cityId, float _time) {
  engine::SceneObject* self = gameObject();
  contentText = templateparts::PartRef<engine::Text>(self, "Border/Text");
  occupyText = templateparts::PartRef<engine::Text>(self, "Occupy/Text");
  engine::Text* occupy = occupyText.get();
  engine::SceneObject* occupyLine = occupy ? occupy->gameObject()->parent() : nullptr;
  // Hidden first, so an unknown city or one without an occupier shows no occupier line.
  if (occupyLine) occupyLine->SetActive(false);
  _canvasGroup = self->GetComponent<engine::CanvasGroup>();

  if (Config::Ptr<Config::CityData> city = Config::CityData::GetCityData(cityId)) {
    if (auto* content = contentText.get()) content->SetText(Localization::StrFormat(kCityTextId, city->city_name));
    if (std::optional<std::string> family = TipHooks::CityOccupier(city->city_id)) {
      // The family name is escaped so that markup characters in it appear as plain text.
      if (occupy) occupy->SetText(Localization::StrFormat(kOccupierTextId, engine::RichText::Escape(*family)));
      if (occupyLine) occupyLine->SetActive(true);
    }
  }
  _hideTime = _time;
  return this;
}

void WindowTipEnterCity::Update() {
  engine::CanvasGroup* group = _canvasGroup.get();
  // Alpha is exactly 1 when the fade-in ends; once the fade-out lowers it, the test fails and no
  // further tween starts. A time of 0 means no fade-out.
  if (_hideTime != 0 && group && group->alpha() == 1) engine::DOFade(group, 0, _hideTime / 2);
}

void WindowTipEnterCity::CloseWindow() { engine::Destroy(gameObject()); }

void WindowTipEnterCity::OnDestroy() {
  if (WindowManager* manager = WindowManager::Instance().get()) manager->RemoveWinTips(this);
}
