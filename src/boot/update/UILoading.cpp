/*
 * Runs the loading screen: bar, percentage, marker and tips. The static `value` and `tip` are its
 * input; Progress reads them each frame, moves innervalue on and lets ShowInner draw it, so the
 * bar glides instead of jumping. Awake looks up the background and tip parts, Start the slider
 * parts, and Progress is started only after both. When the bar is full Progress deactivates the
 * object, which leads to the broadcast in OnDisable.
 */
#include "boot/update/UILoading.h"

#include <cmath>
#include <filesystem>

#include "boot/sdk/SDKInterface.h"
#include "boot/update/Updater.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Routine.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/File.h"
#include "engine/render/PixelTexture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "net/Messenger.h"
#include "qz/Tools.h"
#include "tables/ConstantTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowManager.h"

namespace {

constexpr const char* kPercentText = "-1005170";

}  // namespace

void UILoading::Register() {
  engine::ComponentRegistry::Register<UILoading>("UILoading");
  // What the loading road asked the window to show belongs to one start.
  engine::RegisterStaticReset(
      "UILoading",
      [] {
        isShow = false;
        value = 0;
        tip.clear();
      },
      [] { return !isShow && value == 0 && tip.empty(); });
}

void UILoading::Awake() {
  value = 0;
  engine::SceneObject* root = gameObject();
  bg = templateparts::PartRef<engine::RectTransform>(root, "bg");
  if (engine::SceneObject* logo = root->Find("logo")) {
    Logo = logo->GetComponent<engine::Image>();
    // Hidden until Start has decided, so that no logo shows under IsBanShuReview.
    logo->SetActive(false);
  }
  if (Updater::Hooks::changeReviewBg)
    Updater::Hooks::changeReviewBg(templateparts::PartRef<engine::Image>(root, "bg").get());
  TipTypeTran = root->Find("Slider/TipType");
  if (engine::SceneObject* type = TipTypeTran.get()) {
    TipText_1 = templateparts::PartRef<engine::Text>(type, "tip");
    TipText_2 = templateparts::PartRef<engine::Text>(type, "tip (1)");
  }
  // Both tip texts start hidden; ShowRandomTip reveals the one that fits its row.
  templateparts::Show(TipText_1 ? TipText_1->gameObject() : nullptr, false);
  templateparts::Show(TipText_2 ? TipText_2->gameObject() : nullptr, false);
}

void UILoading::Start() {
  Update();
  engine::SceneObject* root = gameObject();
  const bool banShu = SDKInterface::IsBanShuReview();
  if (engine::Image* logo = Logo.get(); logo && !banShu) {
    logo->gameObject()->SetActive(true);
    // The sprite from Tools wins; otherwise the language bundle is asked for one named after the
    // SDK id plus "_logo".
    if (auto sprite = Qz::Tools::GetLogoSprite()) {
      logo->SetSprite(std::move(sprite));
    } else {
      WinBase::ChangeSpriteSync(Localization::GetLangBundle(), SDKInterface::SDK_Id() + "_logo", logo);
    }
  }

  handleVable = templateparts::PartRef<engine::Image>(root, "Slider/Fill Area/Fill");
  vabletext = templateparts::PartRef<engine::Text>(root, "Slider/Text");
  txtTip = templateparts::PartRef<engine::Text>(root, "Slider/Tip");
  moveObj = templateparts::PartRef<engine::RectTransform>(root, "Slider/moveObj");
  if (engine::Text* text = txtTip.get()) text->SetText("");
  // The width has to be known before the marker is placed, since its left end is -movelength / 2.
  if (auto* slider = templateparts::PartRef<engine::RectTransform>(root, "Slider").get())
    movelength = slider->rect().width;
  if (engine::RectTransform* marker = moveObj.get())
    marker->SetAnchoredPosition({-movelength / 2, marker->anchoredPosition().y});

  StartRoutine(Progress());
  isShow = true;

  innervalue = 0.02f;
  ShowInner();
  if (!banShu) ShowRandomTip();
}

// Repeated every frame, so the background also gets its size when the window manager appears late
// or its bgWidth changes.
void UILoading::Update() {
  engine::RectTransform* rect = bg.get();
  WindowManager* manager = WindowManager::Instance().get();
  if (rect && manager) rect->SetSizeDelta({manager->bgWidth, manager->bgWidth});
}

void UILoading::ShowRandomTip() {
  engine::SceneObject* type = TipTypeTran.get();
  Config::Ptr<Config::LoadingTip> row = Config::LoadingTip::RandomGetLoadingTip();
  // Without a tip row the whole tip block is hidden, not just its text.
  if (!row) {
    if (type) type->SetActive(false);
    return;
  }
  if (type) type->SetActive(true);
  engine::Text* shown = row->Type == 1 ? TipText_1.get() : TipText_2.get();
  if (!shown) return;
  shown->SetText("Tip:  " + Localization::GetString(row->Textcontent).value_or(row->Textcontent));
  shown->gameObject()->SetActive(true);
}

void UILoading::ShowInner() {
  // The cast cuts off the fraction: 0.029 shows as 2.
  const int percent = static_cast<int>(innervalue * 100);
  if (engine::Text* text = vabletext.get()) text->SetText(Localization::StrFormat(kPercentText, percent));
  if (engine::Image* fill = handleVable.get()) fill->SetFillAmount(innervalue);
  // Maps 0..1 onto the slider's width around its centre: with a width of 600, an innervalue of
  // 0.25 puts the marker at 150 - 300 = -150.
  if (engine::RectTransform* marker = moveObj.get())
    marker->SetAnchoredPosition({movelength * innervalue - movelength / 2, marker->anchoredPosition().y});
}

engine::Routine UILoading::Progress() {
  const double startedAt = engine::Time::realtimeSinceStartup();
  while (true) {
    // A full bar alone is not enough: the window also stays for at least one second of engine
    // time, so a very quick load does not make it flash.
    if (innervalue >= 1 && engine::Time::realtimeSinceStartup() - startedAt >= 1) {
      value = 0;
      if (engine::RectTransform* marker = moveObj.get())
        marker->SetAnchoredPosition({-movelength / 2, marker->anchoredPosition().y});
      // Cleared before the deactivation, so that listeners to the OnDisable broadcast already see
      // the window as closed.
      isShow = false;
      gameObject()->SetActive(false);
      co_return;
    }
    if (engine::Text* text = txtTip.get(); text && text->text() != tip) text->SetText(tip);

    float speed = fastSpeed;
    // A bar ahead of `value` is not pulled back but goes on at slowSpeed. Once `value` reaches 1
    // the rest runs at 1 per second: from 0.3 it takes 0.7 s.
    if (innervalue > value) {
      speed = slowSpeed;
    } else if (value >= 1) {
      speed = 1;
    }
    innervalue += speed * engine::Time::deltaTime();
    // Holds the bar at 0.99 while `value` is below 1, so creeping ahead cannot close the window
    // early. After that the cap of 1 keeps fill and marker within the slider.
    if (innervalue >= 0.99f) innervalue = value < 1 ? 0.99f : std::min(innervalue, 1.0f);
    ShowInner();
    co_await engine::Yield;
  }
}

// Runs on any deactivation, not only on the one Progress makes at the end.
void UILoading::OnDisable() { Messenger::Broadcast(kWinLoginClose); }

// `value` is not reset here; the next window's Awake does that.
void UILoading::OnDestroy() {
  tip.clear();
  isShow = false;
}
