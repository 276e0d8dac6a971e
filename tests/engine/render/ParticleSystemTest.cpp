// Particle systems as data: lifetimes on the stepped clock, stopping with
// and without clearing, delay, speed, pause, children, play on awake, and
// the projector and particle renderer as template components.

#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "RenderFixture.h"
#include "engine/assets/SerializedFields.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Projector.h"
#include "engine/render/RegisterRenderTypes.h"

namespace engine::test {
namespace {

class ParticleSystemTest : public RenderTest {
 protected:
  // A system that plays on awake: `duration` s cycles, 10 particles a
  // second living `lifetime` s.
  static ParticleSystem* Effect(const char* name, float duration, bool loop, float lifetime,
                                SceneObject* parent = nullptr) {
    SceneObject* object = SceneObject::Create(name, parent);
    // The object stays inactive until the settings are in place. Play on awake fires at
    // activation, so an active object would start with the default values.
    object->SetActive(false);
    auto* system = object->AddComponent<ParticleSystem>();
    system->SetDuration(duration);
    system->SetLoop(loop);
    system->SetStartLifetime(lifetime);
    system->SetRateOverTime(10);
    object->SetActive(true);
    return system;
  }
  // Steps of 0.1 s up to `seconds` of engine time.
  void StepTo(double seconds) {
    while (Time::time() < seconds - 1e-6) runtime.Step(0.1);
  }
};

TEST_F(ParticleSystemTest, AOneShotEffectEmitsForItsDurationAndDiesWithItsLastParticle) {
  ParticleSystem* fx = Effect("FX_tp", 2, false, 1);
  EXPECT_TRUE(fx->isPlaying());
  // Five steps of 0.1 s at 10 particles a second make five births, and none has reached its 1 s
  // lifetime.
  StepTo(0.5);
  EXPECT_EQ(fx->particleCount(), 5);
  EXPECT_TRUE(fx->isEmitting());
  StepTo(1.5);
  EXPECT_EQ(fx->particleCount(), 10);  // as many born as died over the last second
  // Emission ends at 2 s, but particles born just before that live until about 3 s. In between the
  // system still counts as playing and alive although it no longer emits.
  StepTo(2.2);
  EXPECT_FALSE(fx->isEmitting());  // the cycle is over
  EXPECT_TRUE(fx->isPlaying());
  EXPECT_TRUE(fx->IsAlive());
  StepTo(3.1);
  EXPECT_EQ(fx->particleCount(), 0);
  EXPECT_FALSE(fx->IsAlive());
  EXPECT_FALSE(fx->isPlaying());
  EXPECT_TRUE(fx->isStopped());
}

TEST_F(ParticleSystemTest, StopLetsParticlesRunOutUnlessItClears) {
  ParticleSystem* keep = Effect("keep", 1, true, 2);
  ParticleSystem* clear = Effect("clear", 1, true, 2);
  // Long enough for births and deaths to balance: 10 a second times a 2 s lifetime is 20 live
  // particles.
  StepTo(10);
  EXPECT_TRUE(keep->IsAlive());  // a loop never ends by itself
  EXPECT_EQ(keep->particleCount(), 20);

  keep->Stop();
  clear->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  // A plain stop leaves a state of its own: no longer playing, yet alive and not stopped until the
  // last particle dies. Clearing skips that state and reaches stopped at once.
  EXPECT_FALSE(keep->isPlaying());
  EXPECT_TRUE(keep->IsAlive());
  EXPECT_FALSE(keep->isStopped());
  EXPECT_FALSE(clear->IsAlive());
  EXPECT_TRUE(clear->isStopped());
  EXPECT_EQ(clear->particleCount(), 0);

  // One second after the stop, the particles born between 8 and 9 s have died and those born
  // between 9 and 10 s remain.
  StepTo(11);
  EXPECT_EQ(keep->particleCount(), 10);  // no new ones
  StepTo(12.1);
  EXPECT_FALSE(keep->IsAlive());
  EXPECT_TRUE(keep->isStopped());

  keep->Play();  // starts again from the beginning
  EXPECT_TRUE(keep->isPlaying());
  // Play after a full stop resets the time to zero, whereas Play after a pause carries on from
  // where it was.
  EXPECT_EQ(keep->time(), 0);
}

TEST_F(ParticleSystemTest, DelaySpeedAndTimeScaleShapeTheEngineClock) {
  struct Case {
    float delay;
    float lifetime;
    float speed;
    bool unscaled;
    float timeScale;
    // Seconds of unscaled time after activation at which the two expectations below are checked.
    double at;
    bool alive;
    int particles;
  } cases[] = {
      {1, 2, 1, false, 1, 0.9, true, 0},      // waiting out the delay: alive, nothing yet
      {1, 2, 1, false, 1, 1.5, true, 5},
      {0, 0.5f, 2, false, 1, 0.3, true, 6},   // twice as fast
      {0, 0.5f, 2, false, 1, 1.1, false, 0},  // a 1 s cycle and 0.5 s lives run out at 0.75 s
      {0, 0.5f, 1, false, 0, 5, true, 0},     // frozen game time
      {0, 0.5f, 1, true, 0, 0.5, true, 5},    // ... unless the effect runs on real time
  };
  // Emission time is the elapsed time less the delay, multiplied by the speed. With delay 1, 1.5 s
  // leaves 0.5 s and five particles; at speed 2, 0.3 s counts as 0.6 s and gives six.
  for (const Case& c : cases) {
    runtime.Step(0);  // a zero frame: nothing moves
    SceneObject* object = SceneObject::Create("fx");
    object->SetActive(false);
    auto* fx = object->AddComponent<ParticleSystem>();
    fx->SetDuration(1);
    fx->SetLoop(false);
    fx->SetStartLifetime(c.lifetime);
    fx->SetRateOverTime(10);
    fx->SetStartDelay(c.delay);
    fx->SetSimulationSpeed(c.speed);
    fx->SetUseUnscaledTime(c.unscaled);
    object->SetActive(true);
    Time::SetTimeScale(c.timeScale);
    // The wait is measured on the unscaled clock because the rows with time scale 0 stop the
    // scaled one, and a loop waiting on that would not end.
    const double start = Time::unscaledTime();
    while (Time::unscaledTime() - start < c.at - 1e-6) runtime.Step(0.1);
    // The time scale is global, so it goes back to 1 before the next row creates its effect.
    Time::SetTimeScale(1);
    EXPECT_EQ(fx->IsAlive(), c.alive) << "delay " << c.delay << " speed " << c.speed << " at " << c.at;
    EXPECT_EQ(fx->particleCount(), c.particles) << "delay " << c.delay << " speed " << c.speed << " at " << c.at;
    // Removed at once, so no effect of one row is still running in the next.
    DestroyImmediate(object);
  }
}

TEST_F(ParticleSystemTest, PauseFreezesAndPlayResumes) {
  ParticleSystem* fx = Effect("wz01", 5, false, 1);
  StepTo(0.5);
  fx->Pause();
  EXPECT_TRUE(fx->isPaused());
  EXPECT_FALSE(fx->isPlaying());
  // Two and a half seconds pass while paused, yet both the count and the system's own time stay at
  // the 0.5 s mark.
  StepTo(3);
  EXPECT_EQ(fx->particleCount(), 5);
  EXPECT_NEAR(fx->time(), 0.5f, 1e-4f);
  fx->Play();
  EXPECT_TRUE(fx->isPlaying());
  runtime.Step(0.1);
  // Six rather than one shows that Play resumed the old run and kept its five particles.
  EXPECT_EQ(fx->particleCount(), 6);
}

TEST_F(ParticleSystemTest, ChildrenFollowUnlessToldOtherwise) {
  // The lifetimes are chosen to pull parent and child apart: the root is finished after 1.5 s,
  // while the spark emits for 1 s and its particles last until about 4 s.
  ParticleSystem* root = Effect("UI_jinbi", 1, false, 0.5f);
  ParticleSystem* spark = Effect("spark", 1, false, 3, root->gameObject());
  ParticleSystem* hidden = Effect("hidden", 1, false, 3, root->gameObject());
  // Deactivated before the root is played again, so that Play has an inactive child to pass over.
  hidden->gameObject()->SetActive(false);
  root->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  EXPECT_TRUE(spark->isStopped());

  root->Play();
  EXPECT_TRUE(spark->isPlaying());
  EXPECT_TRUE(hidden->isStopped());  // inactive objects are left alone
  StepTo(2);
  // Passing false asks about this system alone; by default the children count too.
  EXPECT_FALSE(root->IsAlive(false));
  EXPECT_TRUE(root->IsAlive());  // the spark's particles still live

  const int sparks = spark->particleCount();
  // Restarts the root without its children. The spark must neither emit again nor lose the
  // particles it has.
  root->Play(false);
  EXPECT_TRUE(root->isEmitting());
  EXPECT_FALSE(spark->isEmitting());  // its cycle is over, and it stays as it is
  EXPECT_EQ(spark->particleCount(), sparks);
  // Clear reaches the children by default, which is why the spark's particles vanish as well.
  root->Clear();
  EXPECT_EQ(spark->particleCount(), 0);
}

TEST_F(ParticleSystemTest, PlayOnAwakeFollowsActivation) {
  ParticleSystem* fx = Effect("FX_lvup", 1, true, 1);
  StepTo(1);
  fx->gameObject()->SetActive(false);
  // Deactivation stops and clears in one go, so activating again starts a new run with no old
  // particles.
  EXPECT_TRUE(fx->isStopped());
  EXPECT_EQ(fx->particleCount(), 0);
  fx->gameObject()->SetActive(true);
  EXPECT_TRUE(fx->isPlaying());

  SceneObject* object = SceneObject::Create("quiet");
  object->SetActive(false);
  auto* quiet = object->AddComponent<ParticleSystem>();
  // Has to be set before activation, since that is when play on awake is decided.
  quiet->SetPlayOnAwake(false);
  object->SetActive(true);
  EXPECT_TRUE(quiet->isStopped());
}

TEST_F(ParticleSystemTest, ACopyTakesTheSettingsAndStartsAfresh) {
  ParticleSystem* fx = Effect("FX_jiasu", 4, false, 3);
  StepTo(2);
  // By now the source has emitted 20 particles, and with 3 s lifetimes none has died. The copy
  // takes over the settings but neither those particles nor the elapsed time.
  ParticleSystem* copy = Instantiate(fx->gameObject())->GetComponent<ParticleSystem>();
  EXPECT_EQ(copy->duration(), 4);
  EXPECT_EQ(copy->startLifetime(), 3);
  EXPECT_TRUE(copy->isPlaying());  // played on awake, from the start
  EXPECT_EQ(copy->particleCount(), 0);
  EXPECT_EQ(copy->time(), 0);
  EXPECT_EQ(fx->particleCount(), 20);
}

TEST_F(ParticleSystemTest, LiveParticlesNeverExceedTheCap) {
  ParticleSystem* fx = Effect("dense", 10, true, 5);
  // Three seconds at 10 a second would give 30 particles. With 5 s lifetimes no death frees a
  // place, so the count rests at the cap.
  fx->SetMaxParticles(7);
  StepTo(3);
  EXPECT_EQ(fx->particleCount(), 7);
}

// Applying fields needs a context that can resolve references to objects. The templates here hold
// plain values, so this one answers each request with an error and null.
class NoReferences : public FieldReadContext {
 public:
  Object* Resolve(const nlohmann::json&, std::string* error) const override {
    *error = "no references here";
    return nullptr;
  }
};

TEST_F(ParticleSystemTest, EffectsAndProjectorsComeFromTemplates) {
  // Must come before the components are added by name, as the names are looked up among the
  // registered types.
  RegisterRenderTypes();
  SceneObject* object = SceneObject::Create("FX_chongwujibie_01");
  object->SetActive(false);
  // The casts are unchecked, so each name has to match the type it is cast to.
  auto* fx = static_cast<ParticleSystem*>(object->AddComponent("ParticleSystem"));
  auto* renderer = static_cast<ParticleSystemRenderer*>(object->AddComponent("ParticleSystemRenderer"));
  auto* projector = static_cast<Projector*>(object->AddComponent("Projector"));
  ASSERT_TRUE(fx && renderer && projector);
  // Apply returns how many fields it set, and 11 is the number of keys in the template. A key that
  // was not applied would lower the count.
  EXPECT_EQ(SerializedFields::Apply(*fx, nlohmann::json::parse(R"({"duration": 3, "loop": false,
      "startDelay": 0.5, "startLifetime": 2, "startSize": 0.4, "startSpeed": 1, "rateOverTime": 20,
      "maxParticles": 50, "simulationSpeed": 1.5, "useUnscaledTime": true, "playOnAwake": false})"),
                                    NoReferences(), "test"),
            11);
  SerializedFields::Apply(*renderer, nlohmann::json::parse(R"({"sortingOrder": 12})"), NoReferences(), "test");
  SerializedFields::Apply(*projector, nlohmann::json::parse(R"({"orthographic": true, "orthographicSize": 2.5,
      "farClipPlane": 30, "ignoreLayers": 32})"),
                          NoReferences(), "test");
  // Activated after the fields are applied, so that "playOnAwake": false is already in force.
  object->SetActive(true);
  EXPECT_EQ(fx->duration(), 3);
  EXPECT_FALSE(fx->loop());
  EXPECT_EQ(fx->startSize(), 0.4f);
  EXPECT_EQ(fx->simulationSpeed(), 1.5f);
  EXPECT_TRUE(fx->isStopped());  // not played on awake
  EXPECT_EQ(renderer->sortingOrder(), 12);
  EXPECT_TRUE(projector->orthographic());
  EXPECT_EQ(projector->orthographicSize(), 2.5f);
  EXPECT_EQ(projector->farClipPlane(), 30);
  EXPECT_EQ(projector->ignoreLayers(), 32);
  projector->SetEnabled(false);
  EXPECT_FALSE(projector->enabled());
}

}  // namespace
}  // namespace engine::test
