// The session's offered presentations: the ultimate-skill display (radial
// blur and enlarged units) and the skill portrait.
#include <cstdint>
#include <string>
#include <vector>

#include "actors/Character.h"
#include "battle/BattleShowManager.h"
#include "battle/BattleUnits.h"
#include "battle/FightCharacter.h"
#include "boot/loader/BundleLoader.h"
#include "boot/main/Main.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneObjectTemplate.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "protocol/battle/Battle.h"
#include "qz/Format.h"
#include "tables/SkillTables.h"
#include "ui/windows/WindowHooks.h"

namespace {

constexpr const char* kPortraitBundle = "battle";
constexpr const char* kPortraitAsset = "FX_lihui3";
constexpr const char* kPortraitSprites = "pet_recticon";
constexpr const char* kPortraitSound = "event:/UI/技能立绘音效";

// The UTF-8 characters of a text, each as its own string.
std::vector<std::string> Characters(const std::string& text) {
  std::vector<std::string> out;
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte gives the length: 0xE6 starts a three-byte character. A stray continuation
    // byte (0x80 to 0xBF) counts as one, so the loop always advances; a cut-off last character is
    // taken as far as the text goes.
    const size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    out.push_back(text.substr(i, length));
    i += length;
  }
  return out;
}

// The unit's body, or none.
engine::SceneObject* BodyOf(int64_t unitId) {
  FightCharacter* unit = BattleUnits::GetFightCharacter(unitId);
  return unit ? unit->mainBody.get() : nullptr;
}

}  // namespace

engine::Camera* Battle::ShowCamera() {
  Main* main = Main::Existing();
  return main && main->DefaultMainCamera ? main->DefaultMainCamera.get() : engine::Camera::main();
}

// Counts characters, not bytes, so a three-character Chinese name of nine bytes is still spread.
// "ABC" becomes "A B C" and "AB" gets two spaces between its letters; other lengths come back
// unchanged.
std::string Battle::SpreadSkillName(const std::string& name) {
  const std::vector<std::string> chars = Characters(name);
  if (chars.size() == 3) return Qz::Format("{0} {1} {2}", chars[0], chars[1], chars[2]);
  if (chars.size() == 2) return Qz::Format("{0}  {1}", chars[0], chars[1]);
  return name;
}

engine::Routine Battle::ChangePetScale(engine::Ref<engine::SceneObject> body) {
  if (!body) co_return;
  engine::DOScale(body.get(), 1.8f, 0.2f);
  // As long as the first tween, so the shrink to 1.5 starts where the growth to 1.8 ends. The body
  // may be destroyed meanwhile, hence the second look through the Ref.
  co_await engine::WaitForSeconds(0.2f);
  if (engine::SceneObject* still = body.get()) engine::DOScale(still, 1.5f, 0.1f);
}

// Runs until the skill tip time has passed and no enlarged unit is left to time. Across waits it
// holds the session only weakly, so a suspended display does not keep a finished battle alive.
engine::Routine Battle::ShowULTSkill() {
  const std::weak_ptr<Battle> weak = weak_from_this();
  engine::Camera* camera = ShowCamera();
  engine::Ref<RadialBlurEffect2> blur;
  if (camera) {
    auto* found = camera->gameObject()->GetComponent<RadialBlurEffect2>();
    blur = found ? found : camera->gameObject()->AddComponent<RadialBlurEffect2>();
  }
  _blurEffect = blur;
  engine::Ref<engine::Camera> cameraRef(camera);
  std::function<bool()> running = [&weak] {
    std::shared_ptr<Battle> self = weak.lock();
    return self && !self->closed &&
           (engine::Time::time() <= self->_skillTipFinishTime || !self->_tipUnitsTimeDic.empty());
  };
  while (running()) {
    co_await engine::WaitForEndOfFrame{};
    std::shared_ptr<Battle> self = weak.lock();
    // Leaves the loop instead of the routine, so the blur below is still removed when the battle
    // closes during the wait.
    if (!self || self->closed) break;
    const float now = engine::Time::time();
    // Looked up anew each frame, because the shown unit can change or vanish and the blur centre
    // has to follow its place on screen.
    if (FightCharacter* unit = BattleUnits::GetFightCharacter(self->_nowShowUnit); unit && blur && cameraRef) {
      const engine::Vector3 viewport = cameraRef->WorldToViewportPoint(unit->gameObject()->position());
      blur->blurCenter = {viewport.x, viewport.y};
    }
    for (const int64_t id : self->_waitShowUnitsLis) {
      // A unit queued at 10.0 is due at 11.0: it reaches 1.8 at about 10.2, settles at 1.5 at
      // about 10.3 and shrinks after 11.0. Queueing it again moves the end later.
      self->_tipUnitsTimeDic[id] = now + 1;
      if (engine::SceneObject* body = BodyOf(id)) Main::RunOnMain(ChangePetScale(engine::Ref<engine::SceneObject>(body)));
    }
    // Emptied once handled, or the same units would be enlarged and their time extended every
    // frame.
    self->_waitShowUnitsLis.clear();
    bool allPassed = true;
    for (const auto& [id, until] : self->_tipUnitsTimeDic) {
      if (now < until) {
        allPassed = false;
        continue;
      }
      FightCharacter* unit = BattleUnits::GetFightCharacter(id);
      engine::SceneObject* body = unit ? unit->mainBody.get() : nullptr;
      // A passed unit stays in the map while others are still due, so it comes by here again each
      // frame; once its scale is below 1.5 it is left alone.
      if (body && body->localScale().x >= 1.5f) engine::DOScale(body, unit->baseScale.x, 0.2f);
    }
    // Dropped all together after the loop, since erasing inside it would invalidate the iteration.
    // The empty map is also what lets the display end.
    if (allPassed) self->_tipUnitsTimeDic.clear();
  }
  if (RadialBlurEffect2* still = blur.get()) engine::Destroy(still);
  if (std::shared_ptr<Battle> self = weak.lock()) {
    self->_showTipCoroutime = {};
    self->_blurEffect = {};
    self->_waitShowUnitsLis.clear();
  }
}

void Battle::ChangeSprite(engine::Image* image, const std::string& bundle, const std::string& imageName) {
  if (!image) return;
  // The load can finish after the window is gone, so the callback reaches the image through a Ref.
  engine::Ref<engine::Image> target(image);
  // A picture that does not load, or is no sprite, leaves the image empty.
  auto arrived = [target](std::shared_ptr<engine::Asset> asset) {
    if (engine::Image* still = target.get()) still->SetSprite(std::dynamic_pointer_cast<engine::Sprite>(asset));
  };
  // On Main, so the picture arrives whatever window asked for it.
  Main::RunOnMain(BundleLoader::LoadAssetAsync(bundle, imageName, arrived, engine::AssetKind::Sprite));
}

// The portrait object is made once per session and reused, so overlapping calls take turns. The
// name and skill are taken by value because they must outlive the waits.
engine::Routine Battle::ShowSkillLiHuiEffect(std::string imageName, std::shared_ptr<const Config::SkillInfoItem> skill) {
  const std::weak_ptr<Battle> weak = weak_from_this();
  if (!_skillLihuiEff && !_skillLihuiEffLoading) {
    // Set before the wait, so a second call arriving during the load skips this block and waits in
    // the loop below.
    _skillLihuiEffLoading = true;
    BundleLoader::AssetCallback arrived = [weak](std::shared_ptr<engine::Asset> asset) {
      std::shared_ptr<Battle> self = weak.lock();
      auto tpl = std::dynamic_pointer_cast<engine::SceneObjectTemplate>(asset);
      if (!self || !tpl || self->_skillLihuiEff) return;
      engine::SceneObject* copy = engine::Instantiate(*tpl, BattleShowManager::skillEffsHolder());
      copy->SetLocalPosition(engine::Vector3::zero());
      // Inactive means free: the waiting loop takes the portrait only in this state.
      copy->SetActive(false);
      self->_skillLihuiEff = copy;
    };
    engine::Routine load =
        BundleLoader::LoadAssetAsync(kPortraitBundle, kPortraitAsset, arrived, engine::AssetKind::SceneObjectTemplate);
    co_await load;
    std::shared_ptr<Battle> self = weak.lock();
    if (!self) co_return;
    // A portrait that did not load is asked for again by the next call.
    self->_skillLihuiEffLoading = false;
  }
  // Another call's load, or another portrait showing.
  while (true) {
    std::shared_ptr<Battle> self = weak.lock();
    if (!self) co_return;
    if (!self->_skillLihuiEff && !self->_skillLihuiEffLoading) co_return;  // nothing loaded: no portrait
    if (self->_skillLihuiEff && !self->_skillLihuiEff->activeSelf()) break;
    // Let go before the wait, so a queued call does not keep the session alive.
    self.reset();
    co_await engine::NextFrame{};
  }
  std::shared_ptr<Battle> self = weak.lock();
  if (!self || self->closed || !skill) co_return;
  engine::SceneObject* portrait = self->_skillLihuiEff.get();
  // The engine draws no 3D text or sprites: the portrait's name and picture
  // are the UI text and image on those nodes.
  if (engine::SceneObject* zi = portrait->Find("lihui/ani/zi"))
    if (auto* text = zi->GetComponent<engine::Text>()) {
      text->SetColor(Config::SkillInfoItem::GetColorByDepa(skill->skill_depa).ToColor());
      text->SetText(SpreadSkillName(skill->name));
    }
  if (engine::SceneObject* pet = portrait->Find("lihui/ani/pet"))
    ChangeSprite(pet->GetComponent<engine::Image>(), kPortraitSprites, imageName);
  engine::Ref<engine::SceneObject> shown(portrait);
  // No wait lies between finding the portrait free and this line, so of several queued calls only
  // one takes it; the others go on waiting until it is hidden.
  portrait->SetActive(true);
  if (!portrait->activeInHierarchy()) {
    // Under a hidden holder it would never end its showing: put it back.
    portrait->SetActive(false);
    co_return;
  }
  WindowHooks::PlayUISound(kPortraitSound);
  self.reset();
  co_await engine::WaitForSeconds(1);
  // Hiding it frees the portrait for the next queued call. This needs no session, only that the
  // object still exists after the second.
  if (engine::SceneObject* still = shown.get()) still->SetActive(false);
}
