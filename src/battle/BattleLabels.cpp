/*
 * Shows battle labels over units on the UI canvas: health bars, floating damage numbers and buff
 * tips. Each kind has a create function that takes an idle label from a shared static pool or
 * instantiates a template, places it over the unit's projected world position and sets it up. Bars
 * are then driven by a per-frame update, while damage numbers and buff tips run timed routines.
 * Every label ends in its BackToPool, which hides it and makes it available again, so setup must
 * reset whatever the previous use left behind.
 */
#include "battle/BattleLabels.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include "actors/CharacterManager.h"
#include "actors/FirstControl.h"
#include "actors/Player.h"
#include "battle/BattleUnits.h"
#include "battle/FightCharacter.h"
#include "boot/loader/BundleLoader.h"
#include "boot/main/Main.h"
#include "boot/sdk/SDKInterface.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "protocol/battle/fight.pb.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "tables/EffectTables.h"
#include "tables/PetTables.h"
#include "tables/SkillTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowManager.h"

namespace {

using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;

// Null when either the child or its Text component is missing, so callers test the result before
// using it.
engine::Text* TextOf(SceneObject* obj, const char* path) {
  SceneObject* child = templateparts::Child(obj, path);
  return child ? child->GetComponent<engine::Text>() : nullptr;
}

// Adds the component on first use, so a pooled label keeps the same group, along with the alpha
// its last fade ended on.
engine::CanvasGroup* Group(SceneObject* obj) {
  auto* group = obj->GetComponent<engine::CanvasGroup>();
  return group ? group : obj->AddComponent<engine::CanvasGroup>();
}

// The last live entry of a pool (it leaves the pool), or none.
template <class T>
T* TakeLast(std::vector<engine::Ref<T>>& pool) {
  // Entries whose object is gone are dropped on the way, so the pool shrinks past them. The caller
  // holds the label alone until PutBack returns it.
  while (!pool.empty()) {
    T* last = pool.back().get();
    pool.pop_back();
    if (last) return last;
  }
  return nullptr;
}

template <class T>
void PutBack(std::vector<engine::Ref<T>>& pool, T* label) {
  label->gameObject()->SetActive(false);
  // A label may be returned more than once. Without this scan it would sit in the pool twice and
  // two later creators would share one object.
  for (const auto& ref : pool)
    if (ref.get() == label) return;
  pool.push_back(label);
}

SceneObject* BodyOrUnit(Character& unit) { return unit.mainBody ? unit.mainBody.get() : unit.gameObject(); }

// The labels' tweens are recyclable: a rising number every frame reuses the
// records of ended ones instead of allocating.
engine::Color Rgb(int r, int g, int b) { return engine::Color32{uint8_t(r), uint8_t(g), uint8_t(b), 255}.ToColor(); }

}  // namespace

// --- Placement ---------------------------------------------------------------------

bool BattleLabels::WorldToCanvas(Vector3 world, Vector2* out) {
  Main* main = Main::Existing();
  engine::Camera* mainCamera = main ? main->MainCamera() : engine::Camera::main();
  WindowManager* windows = WindowManager::Instance().get();
  if (!mainCamera || !windows || !windows->UICamera || !windows->_Canvas) return false;
  engine::Camera* ui = windows->UICamera.get();
  // The viewport point is the common ground between the two cameras: the battle camera produces
  // it, and the UI camera turns it into a screen point that the canvas rectangle can resolve.
  const Vector3 viewport = mainCamera->WorldToViewportPoint(world);
  const Vector3 screen = ui->ViewportToScreenPoint(viewport);
  auto* rect = windows->_Canvas->gameObject()->GetComponent<engine::RectTransform>();
  return engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, {screen.x, screen.y}, ui, out);
}

// When projection fails, neither the label nor *placed is touched, so a caller that reads *placed
// must give it a value beforehand.
bool BattleLabels::PlaceOver(SceneObject& label, Vector3 world, Vector2 offset, Vector2* placed) {
  Vector2 point;
  if (!WorldToCanvas(world, &point)) return false;
  point = point + offset;
  if (auto* rect = label.GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition(point);
  if (placed) *placed = point;
  return true;
}

// --- Blood -------------------------------------------------------------------------

Blood* Blood::CreateBlood(FightCharacter* U) {
  if (!U) return nullptr;
  Player* me = CharacterManager::Exists() ? CharacterManager::Singleton().myCharacter.get() : nullptr;
  // The bar kind depends on the team relative to the player's own character. Without such a
  // character every unit gets the PVESelf kind.
  const BloodType kind = me && U->team != me->team ? BloodType::PVEEnemy : BloodType::PVESelf;
  Blood* bar = nullptr;
  // Searches from the back for an idle bar of the same kind, since the kinds are built from
  // different templates. Testing i before decrementing it lets the unsigned index stop at zero.
  for (size_t i = idleBlood.size(); i-- > 0;) {
    Blood* pooled = idleBlood[i].get();
    if (pooled && pooled->bloodType == kind) {
      bar = pooled;
      idleBlood.erase(idleBlood.begin() + static_cast<std::ptrdiff_t>(i));
      break;
    }
  }
  auto tpl = bloodTemplate.find(kind);
  if (tpl == bloodTemplate.end() || !tpl->second) return nullptr;
  if (!bar) {
    SceneObject* copy = engine::Instantiate(tpl->second.get(), tpl->second->parent());
    bar = copy->AddComponent<Blood>();
    bar->bloodType = kind;
  }
  SceneObject* obj = bar->gameObject();
  obj->SetActive(true);
  // Visibility is switched on this child; the bar object itself stays active until BackToPool.
  bar->mainObj = obj->FindChild("bg");
  templateparts::Show(bar->mainObj.get(), false);
  bar->hangCh = U;
  SceneObject* body = U->mainBody.get();
  SceneObject* hud = body ? body->Find("HUD") : nullptr;
  // The anchor is created once per body, 2.5 units above its origin, and found by name from then
  // on. BuffTipText looks up the same child.
  if (!hud && body) {
    hud = SceneObject::Create("HUD", body);
    hud->SetLocalPosition({0, 2.5f, 0});
  }
  bar->hangTran = hud;
  // No non-negative hp equals -1, so the first Update counts as a change, even at full health: it
  // shows the bar and starts the hide timer.
  bar->lastHp = -1;
  return bar;
}

void Blood::BackToPool() { PutBack(idleBlood, this); }

void Blood::Update() {
  FightCharacter* unit = hangCh.get();
  // A bar whose unit or anchor is gone retires itself here; nothing else in this code returns it.
  if (!unit || !hangTran) {
    BackToPool();
    return;
  }
  const float hp = static_cast<float>(unit->hp);
  if (hp != lastHp) {
    lastHpChangeTime = engine::Time::time();
    templateparts::Show(mainObj.get(), true);
    auto* fill = templateparts::Child(mainObj.get(), "blood") ? templateparts::Child(mainObj.get(), "blood")->GetComponent<engine::Image>() : nullptr;
    // Guards the divisions below. With a maximum of zero the bar is simply drawn empty and no
    // trail is started.
    if (unit->hpMax != 0) {
      const float max = static_cast<float>(unit->hpMax);
      if (fill) fill->SetFillAmount(hp / max);
      // The old and new fractions are passed by value because lastHp is overwritten right after
      // this. A drop from 80 to 50 out of 100 passes 0.8 and 0.5.
      StartRoutine(ShowBloodChange(0.3f, lastHp / max, hp / max));
    } else if (fill) {
      fill->SetFillAmount(0);
    }
    lastHp = hp;
  } else if (engine::Time::time() - lastHpChangeTime >= kHideAfter || unit->IsDead) {
    // Reached only in frames without an hp change, so a killing blow still shows the bar for the
    // frame in which hp changes.
    templateparts::Show(mainObj.get(), false);
  }
  if (gameObject()->activeInHierarchy() && FirstControl::thirdCamera)
    BattleLabels::PlaceOver(*gameObject(), hangTran->position(), {});
}

// Moves the second fill, "blood_", after the main one has already jumped, so the lost part stays
// visible briefly. After the 0.2 s wait, going from 0.8 to 0.5 over 0.3 s gives 0.65 at the
// halfway point; clamping k to 1 ends the loop on the new value.
engine::Routine Blood::ShowBloodChange(float alltime, float lastValue, float nowValue) {
  co_await engine::WaitForSeconds(0.2f);
  SceneObject* trail = templateparts::Child(mainObj.get(), "blood_");
  auto* image = trail ? trail->GetComponent<engine::Image>() : nullptr;
  float t = 0;
  while (true) {
    t += engine::Time::deltaTime();
    const float k = std::min(1.0f, t / alltime);
    if (image) image->SetFillAmount(lastValue + (nowValue - lastValue) * k);
    if (k >= 1) co_return;
    co_await engine::NextFrame();
  }
}

// --- DamageText --------------------------------------------------------------------

void DamageText::CreatDamageText(const Pb::Fight_HPChange& H, SceneObject* tpl) {
  FightCharacter* unit = BattleUnits::GetFightCharacter(H.id());
  if (!unit || !tpl) return;
  DamageText* label = TakeLast(idleTextlist);
  if (label) {
    templateparts::Show(label->gameObject()->FindChild("miss"), false);
    templateparts::Show(label->gameObject()->FindChild("invalid"), false);
    label->gameObject()->SetActive(true);
  } else {
    SceneObject* copy = engine::Instantiate(tpl, tpl->parent());
    copy->SetActive(true);
    label = copy->AddComponent<DamageText>();
  }
  // PlaceOver leaves this alone on failure, and RiseAndFade builds its goal from it, so a recycled
  // label must not keep its previous position.
  label->offsetPos = {};
  BattleLabels::PlaceOver(*label->gameObject(), BodyOrUnit(*unit)->position(), {30, 40}, &label->offsetPos);
  label->InitDamageText(H, *unit);
}

void DamageText::BackToPool() { PutBack(idleTextlist, this); }

void DamageText::InitDamageText(const Pb::Fight_HPChange& H, FightCharacter& unit) {
  SceneObject* obj = gameObject();
  // Tweens from an earlier use may still be running and would fight the new scale and movement.
  // The text object is tweened separately, so it needs its own Kill below.
  engine::DOTween::Kill(obj);
  hangCh = &unit;
  engine::Text* text = TextOf(obj, "hurt");
  if (text) {
    // Miss and invalid hits never set a text, so the old number has to be cleared here.
    text->SetText("");
    engine::DOTween::Kill(text->gameObject());
  }
  for (const char* name : {"miss", "invalid", "boom", "icon"}) templateparts::Show(obj->FindChild(name), false);

  auto skill = Config::SkillInfoItem::GetItem(H.sourceskillid());
  const bool skillStyle = skill && skill->skill_type == 1 && !SDKInterface::IsBanShuReview();
  if (skillStyle) {
    FightCharacter* source = BattleUnits::GetFightCharacter(H.sourceid());
    auto pet = source ? Config::PetData::GetPetData(static_cast<int32_t>(source->protoid)) : nullptr;
    if (pet) {
      SceneObject* icon = obj->FindChild("icon");
      templateparts::Show(icon, true);
      // The load can finish after the icon is gone, so the callback holds a Ref and checks it. The
      // name is copied because the callback uses it only for the error log.
      engine::Ref<SceneObject> iconRef = icon;
      const std::string attacker = source->iconName;
      auto arrived = [iconRef, attacker](std::shared_ptr<engine::Asset> asset) {
        auto sprite = std::dynamic_pointer_cast<engine::Sprite>(asset);
        if (!sprite) {
          Qz::Logger::LogError("petillustrationinmap_icon :" + attacker);
          return;
        }
        SceneObject* at = iconRef.get();
        if (!at) return;
        if (SceneObject* pic = at->FindChild("pet"))
          if (auto* image = pic->GetComponent<engine::Image>()) image->SetSprite(sprite);
        at->SetLocalScale(Vector3::one() * 1.1f);
      };
      StartRoutine(BundleLoader::LoadAssetAsync("petillustrationinmap_icon", std::to_string(pet->pet_map_Icon), arrived,
                                                engine::AssetKind::Sprite));
    }
    isbuffHurt = H.isbuff();
  }

  isAgainst = false;
  const auto hit = static_cast<HitType>(H.hittype());
  if (hit == HitType::无效 || hit == HitType::闪避) {
    templateparts::Show(obj->FindChild(hit == HitType::无效 ? "invalid" : "miss"), true);
  } else {
    templateparts::Show(obj->FindChild("miss"), false);
    templateparts::Show(obj->FindChild("invalid"), false);
    if (hit == HitType::暴击) {
      SceneObject* boom = obj->FindChild("boom");
      if (boom) {
        // The critical mark is twice as large when the against factor is above 1.
        boom->SetLocalScale(Vector3::one() * (H.against() > 1 ? 0.8f : 0.4f));
        boom->SetActive(true);
      }
      if (text) engine::DOScale(text->gameObject(), 1.1f, 0.5f).SetRecyclable();
    } else if (text) {
      // A recycled label may still carry the 1.1 text scale of an earlier critical hit.
      text->gameObject()->SetLocalScale(Vector3::one());
    }
    // A zero change displays no number; the label goes back before any routine starts.
    if (H.value() == 0) {
      BackToPool();
      return;
    }
    const int64_t number = std::llabs(H.value());
    // Plain digits, written without a formatter's working strings.
    char buffer[24];
    // to_chars writes no terminating zero, so the string is cut at the returned end. 24 characters
    // are ample for the 19 digits of the largest int64_t.
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, number);
    const std::string digits(buffer, written.ptr);
    // Falls back to the key itself when the localization has no entry for it.
    auto prefixed = [&](const char* key) { return Qz::Format("{0}{1}", Localization::GetString(key).value_or(key), number); };
    engine::Color colour;
    int size = 0;
    std::string content;
    int64_t centreBelow = 0;  // 0: never
    // Tested before the against factor, so damage type 4 keeps its green style and left alignment
    // whatever that factor is.
    if (H.damagetype() == 4) {
      colour = Rgb(52, 240, 84);
      size = 24;
      content = digits;
    } else if (H.against() > 1) {
      colour = Rgb(229, 229, 86);
      size = skillStyle ? 26 : 22;
      content = prefixed("-400425");
      isAgainst = true;
      obj->SetAsLastSibling();
      centreBelow = 10;
    } else if (H.against() < 1) {
      colour = Rgb(184, 183, 184);
      size = skillStyle ? 26 : 16;
      content = prefixed("-400426");
      centreBelow = 100000;
    } else {
      colour = Rgb(245, 245, 245);
      size = skillStyle ? 26 : 18;
      content = digits;
      centreBelow = 10000;
    }
    if (text) {
      text->SetAlignment(engine::TextAnchor::MiddleLeft);
      text->SetColor(colour);
      text->SetFontSize(size);
      text->SetText(content);
      // Short critical numbers are centred, with the limit set by the branch above. With an
      // against factor of exactly 1, 9999 is centred and 10000 stays left-aligned.
      if (hit == HitType::暴击 && centreBelow > 0 && number < centreBelow)
        text->SetAlignment(engine::TextAnchor::MiddleCenter);
    }
  }
  // Starting at half size gives the scale tweens in RiseAndFade something to grow from.
  obj->SetLocalScale(Vector3::one() * 0.5f);
  if (!obj->activeInHierarchy()) {
    BackToPool();
    return;
  }
  StartRoutine(skillStyle ? CleanSkillName() : CleanName());
}

engine::Routine DamageText::CleanName() { return RiseAndFade(false); }
engine::Routine DamageText::CleanSkillName() { return RiseAndFade(true); }

// Plays a pop, then an 80-unit rise, then a fade, and returns the label. Plain and buff-skill
// numbers start rising at once and last about 0.7 s; an against number first pops for 0.4 s, other
// skill numbers for 0.7 s.
engine::Routine DamageText::RiseAndFade(bool skillStyle) {
  SceneObject* obj = gameObject();
  const Vector3 goal{offsetPos.x, offsetPos.y + 80, 0};
  engine::CanvasGroup* group = Group(obj);
  // The previous run faded this group to 0, so a reused label would otherwise be invisible.
  group->SetAlpha(1);
  if (skillStyle && isbuffHurt) {
    engine::DOScale(obj, 0.7f, 0.2f).SetRecyclable();
  } else if (skillStyle) {
    engine::DOScale(obj, 1.3f, 0.15f).SetRecyclable();
    co_await engine::WaitForSeconds(0.5f);
    engine::DOScale(obj, 0.8f, 0.15f).SetRecyclable();
    co_await engine::WaitForSeconds(0.2f);
  } else if (isAgainst) {
    engine::DOScale(obj, 1.0f, 0.15f).SetRecyclable();
    co_await engine::WaitForSeconds(0.2f);
    engine::DOScale(obj, 0.9f, 0.2f).SetRecyclable();
    co_await engine::WaitForSeconds(0.2f);
  } else {
    engine::DOScale(obj, 0.9f, 0.2f).SetRecyclable();
  }
  engine::DOLocalMove(obj, goal, 0.6f).SetRecyclable();
  co_await engine::WaitForSeconds(0.5f);
  while (group->alpha() > 0) {
    // At 5 per second the fade takes about 0.2 s. It begins 0.5 s into the 0.6 s move, so the
    // label is still rising as it starts to vanish. Clamping at 0 ends the loop.
    group->SetAlpha(std::max(0.0f, group->alpha() - 5 * engine::Time::deltaTime()));
    co_await engine::WaitForEndOfFrame{};
  }
  BackToPool();
}

// --- BuffTipText -------------------------------------------------------------------

void BuffTipText::BackToPool() { PutBack(idleTextlist, this); }

void BuffTipText::CreatBuffText(const Config::BuffItem& B, FightCharacter* U, SceneObject* tpl) {
  if (!U || !tpl) return;
  BuffTipText* label = TakeLast(idleTextlist);
  if (!label) {
    SceneObject* copy = engine::Instantiate(tpl, tpl->parent());
    label = copy->AddComponent<BuffTipText>();
  }
  SceneObject* body = U->mainBody.get();
  SceneObject* hud = body ? body->Find("HUD") : nullptr;
  // Prefers the HUD anchor, then the body, then the unit itself. It is stored because
  // KeepBuffPosition follows it every frame.
  label->offsetTran = hud ? hud : (body ? body : U->gameObject());
  BattleLabels::PlaceOver(*label->gameObject(), label->offsetTran->position(), {});
  label->InitBuffText(B, *U);
}

void BuffTipText::InitBuffText(const Config::BuffItem& B, FightCharacter& U) {
  SceneObject* obj = gameObject();
  engine::DOTween::Kill(obj);
  hangCh = &U;
  if (!B.desc.empty()) {
    if (engine::Text* text = TextOf(obj, "hurt")) {
      text->SetText(std::string(B.desc));
      switch (B.effectType) {
        case 1: text->SetColor(Rgb(7, 167, 48)); break;
        case 2: text->SetColor(Rgb(227, 62, 62)); break;
        default: text->SetColor(Rgb(253, 229, 39)); break;
      }
    }
    // Reduced to 0, 1 or 2; CleanBuffTip reads it a frame later to choose the "add" mark, the
    // "decrease" mark or neither.
    effectType = B.effectType == 1 || B.effectType == 2 ? B.effectType : 0;
    obj->SetActive(true);
  }
  templateparts::Show(obj->FindChild("add"), false);
  templateparts::Show(obj->FindChild("decrease"), false);
  obj->SetLocalScale(Vector3::one());
  // A pooled label is activated only when there is a description, so a buff without one fails this
  // test and the label goes straight back.
  if (!obj->activeInHierarchy()) {
    BackToPool();
    return;
  }
  // The two routines run side by side: the first animates and ends the tip, the second moves it
  // until the first has hidden it.
  StartRoutine(CleanBuffTip());
  StartRoutine(KeepBuffPosition());
}

engine::Routine BuffTipText::CleanBuffTip() {
  SceneObject* obj = gameObject();
  co_await engine::WaitForEndOfFrame{};
  if (effectType == 1) templateparts::Show(obj->FindChild("add"), true);
  if (effectType == 2) templateparts::Show(obj->FindChild("decrease"), true);
  engine::DOScale(obj, 1.4f, 0.2f).SetRecyclable();
  engine::CanvasGroup* group = Group(obj);
  group->SetAlpha(0.1f);
  while (group->alpha() < 1) {
    // From 0.1 to 1 at 2.25 per second takes about 0.4 s. With the waits below, a tip lasts
    // roughly 2.5 s.
    group->SetAlpha(std::min(1.0f, group->alpha() + 2.25f * engine::Time::deltaTime()));
    co_await engine::WaitForEndOfFrame{};
  }
  engine::DOScale(obj, 1.5f, 0.1f).SetRecyclable();
  co_await engine::WaitForSeconds(0.1f);
  engine::DOScale(obj, 1.0f, 0.3f).SetRecyclable();
  co_await engine::WaitForSeconds(2);
  BackToPool();
}

// Unlike a damage number, a tip tracks its unit while drifting up 40 canvas units per second, so
// it is 80 above the anchor after 2 s. If the anchor disappears, the tip stays where it is until
// it is hidden.
engine::Routine BuffTipText::KeepBuffPosition() {
  float elapsed = 0;
  while (gameObject()->activeInHierarchy()) {
    co_await engine::WaitForEndOfFrame{};
    if (SceneObject* follow = offsetTran.get())
      BattleLabels::PlaceOver(*gameObject(), follow->position(), {0, 40 * elapsed});
    elapsed += engine::Time::deltaTime();
  }
}

// Also forgets the bar templates, so CreateBlood returns null until bloodTemplate is filled again.
void ClearBattleLabelPools() {
  Blood::idleBlood.clear();
  Blood::bloodTemplate.clear();
  DamageText::idleTextlist.clear();
  BuffTipText::idleTextlist.clear();
}

// Checks the same four containers that ClearBattleLabelPools empties; a container added to one
// belongs in the other.
bool BattleLabelPoolsEmpty() {
  return Blood::idleBlood.empty() && Blood::bloodTemplate.empty() && DamageText::idleTextlist.empty() &&
         BuffTipText::idleTextlist.empty();
}
