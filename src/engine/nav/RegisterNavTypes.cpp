/*
 * Ties the class names and field names of the navigation components to their C++ members through
 * SerializedFields. The work happens on the first call of RegisterNavTypes; later calls return at
 * once.
 */
#include "engine/nav/RegisterNavTypes.h"

#include "engine/assets/SerializedFields.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMeshTag.h"
#include "engine/core/OnceRegistration.h"

namespace engine {

void RegisterNavTypes() {
  static bool done = false;
  // The flag is set before the registrations rather than after them, so a call made again while
  // they run returns too. It is a plain bool without a lock, which leaves calls from several
  // threads at once uncovered.
  if (done) return;
  done = true;
  const engine::OnceRegistration once;
  SerializedFields::Register<NavMeshTag>("NavMeshTag").Field("tag", &NavMeshTag::tag_);
  SerializedFields::Register<NavMeshLink>("NavMeshLink")
      .Field("end", &NavMeshLink::end_)
      .Field("oneWay", &NavMeshLink::oneWay_)
      .Field("tag", &NavMeshLink::tag_);
  SerializedFields::Register<NavAgent>("NavAgent")
      .Field("maxSpeed", &NavAgent::maxSpeed_)
      .Field("acceleration", &NavAgent::acceleration_)
      .Field("rotationSpeed", &NavAgent::rotationSpeed_)
      .Field("enableRotation", &NavAgent::enableRotation_)
      .Field("endReachedDistance", &NavAgent::endReachedDistance_)
      .Field("repathRate", &NavAgent::repathRate_)
      .Field("areaMask", &NavAgent::areaMask_)
      .Field("radius", &NavAgent::radius_)
      .Field("height", &NavAgent::height_)
      .Field("canSearch", &NavAgent::canSearch_)
      .Field("isStopped", &NavAgent::isStopped_);
}

}  // namespace engine
