/*
 * Makes the test types known by name so that stored parameters can create them and fill their
 * fields. The probe component goes through the engine's component registration, the plain clip
 * struct through the parameter type table, and field types the parameter code does not know are
 * added separately. Everything after the first call in the function runs once per process.
 */
#include "ParamTestTypes.h"

#include "engine/assets/SerializedFields.h"
#include "ui/params/ParamFieldTypes.h"
#include "ui/params/ParamTypes.h"
#include "ui/params/RegisterParamTypes.h"
#include "engine/core/OnceRegistration.h"

namespace params_test {

void RegisterParamTestTypes() {
  // This stands before the guard, so it runs on every call, unlike the registrations below.
  RegisterParamTypes();
  static bool done = false;
  if (done) return;
  done = true;
  const engine::OnceRegistration once;
  engine::ComponentRegistry::Register<Badge>("Tests.Badge");
  using P = ParamProbe;
  // The names given here are the labels stored parameters use. `unregisteredCount` is absent on
  // purpose, as the case of a member outside the table; adding it would remove that case.
  engine::SerializedFields::Register<P>("Tests.ParamProbe")
      .Field("flag", &P::flag)
      .Field("small", &P::small)
      .Field("count", &P::count)
      .Field("big", &P::big)
      .Field("usmall", &P::usmall)
      .Field("ucount", &P::ucount)
      .Field("ubig", &P::ubig)
      .Field("speed", &P::speed)
      .Field("ratio", &P::ratio)
      .Field("title", &P::title)
      .Field("mask", &P::mask)
      .Field("v2", &P::v2)
      .Field("v3", &P::v3)
      .Field("v2i", &P::v2i)
      .Field("v3i", &P::v3i)
      .Field("c32", &P::c32)
      .Field("color", &P::color)
      .Field("counts", &P::counts)
      .Field("names", &P::names)
      .Field("points", &P::points)
      .Field("mood", &P::mood)
      .Field("moods", &P::moods)
      .Field("target", &P::target)
      .Field("badge", &P::badge)
      .Field("targets", &P::targets)
      .Field("text", &P::text)
      .Field("hiddenCount", &P::hiddenCount);
  // The engine's template reader has no std::vector<bool> form; the field is
  // declared on the registry's own builder.
  engine::ComponentRegistry::Register<P>("Tests.ParamProbe").Field("switches", &P::switches);
  // Types beyond the built-in ones are added where the fields are declared.
  ParamFieldTypes::Add<Mood>();
  ParamFieldTypes::Add<engine::Ref<Badge>>();
  ParamFieldTypes::Add<std::shared_ptr<engine::TextAsset>>();
  ParamTypes::HideFromEditor<P>("hiddenCount");
  // The current name comes first, the former one second. `count` has two former names, so one
  // field can answer to several older labels.
  ParamTypes::AddFormerName<P>("count", "oldCount");
  ParamTypes::AddFormerName<P>("count", "olderCount");
  ParamTypes::AddFormerName<P>("names", "oldNames");
  ParamTypes::AddFormerName<P>("target", "oldTarget");
  ParamTypes::AddFormerName<P>("targets", "oldTargets");

  // FormerName takes no field name, so its position ties it to the field declared just before it,
  // `actor`. A field inserted between the two would take over "oldActor".
  ParamTypes::Register<FadeClip>("Tests.FadeClip")
      .Field("duration", &FadeClip::duration)
      .Field("actor", &FadeClip::actor)
      .FormerName("oldActor")
      .Field("extras", &FadeClip::extras)
      .PlayableBehaviour();
}

}  // namespace params_test
