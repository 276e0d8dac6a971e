/*
 * Walks a scene object along the corners of a path, one Update at a time. An Update either steps a
 * link crossing, or collects or starts a search and then walks. The position in the path is
 * corner_, and linkEnd_ during a crossing; both index path_.corners, so the path must not be
 * replaced while a crossing runs. Delegates and routines may disable or destroy the agent, so code
 * that goes on after calling them checks Gone first.
 */
#include "engine/nav/NavAgent.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

// Zero degrees faces +z and 90 faces +x, hence x before z.
float Yaw(Vector3 direction) { return std::atan2(direction.x, direction.z) * Mathf::Rad2Deg; }

// The signed smallest turn from `from` to `to`, in degrees.
float DeltaAngle(float from, float to) {
  // The remainder lies within one full turn, so one correction is enough: from 350 to 10 gives
  // -340, then +20.
  float d = std::fmod(to - from, 360.0f);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return d;
}

}  // namespace

bool NavAgent::Gone(const Ref<NavAgent>& self) const {
  // The handle is tested before any member is read, because the object behind `this` may already
  // be destroyed.
  if (!self || self->isBeingDestroyed()) return true;
  for (const SceneObject* o = gameObject(); o; o = o->parent())
    if (o->isBeingDestroyed()) return true;
  return !isActiveAndEnabled();
}

void NavAgent::SetDestination(Vector3 destination) {
  if (!(destination == destination_)) reachedFired_ = false;
  destination_ = destination;
}

void NavAgent::ClearPath() {
  path_.corners.clear();
  path_.linkAt.clear();
  path_.status = NavPathStatus::Invalid;
  hasPath_ = false;
  corner_ = 0;
  reachedEnd_ = false;
}

void NavAgent::SearchPath() {
  sinceSearch_ = 0;
  searchDue_ = false;
  // The repath timer has been reset by now, so a call during a crossing also uses up the search
  // that was due.
  if (traversing_) return;  // the crossing ends first; the path after it stands
  CancelSearch();
  const auto& mesh = NavMesh::active();
  // An unset destination is infinite, and x alone is tested for it.
  if (!mesh || !std::isfinite(destination_.x)) {
    ClearPath();
    return;
  }
  searchId_ = mesh->RequestPath(gameObject()->position(), destination_, areaMask_);
  searchMesh_ = mesh;
  // Polling at once lets a search that fits the budget give its path in the same frame.
  TakeSearch();
}

void NavAgent::CancelSearch() {
  if (!searchId_) return;
  if (auto mesh = searchMesh_.lock()) mesh->CancelPath(searchId_);
  searchId_ = 0;
}

void NavAgent::TakeSearch() {
  auto mesh = searchMesh_.lock();
  if (!mesh || mesh != NavMesh::active()) {
    // The mesh was replaced while the search waited: search the new one.
    CancelSearch();
    // Update tests this flag right after TakeSearch, so with canSearch_ the new search starts in
    // the same Update.
    searchDue_ = true;
    return;
  }
  NavPath path;
  if (!mesh->PollPath(searchId_, &path)) return;
  searchId_ = 0;
  if (path.status == NavPathStatus::Invalid) {
    ClearPath();
    return;
  }
  path_ = std::move(path);
  hasPath_ = true;
  // Corner 0 is where the agent stood; a link starting there is taken now.
  corner_ = path_.linkAt.empty() || path_.linkAt[0] == 0 ? 1 : 0;
  // Only the state is set here; the callback waits for Walk to call Arrive.
  reachedEnd_ = remainingDistance() <= endReachedDistance_;
}

NavAgent::~NavAgent() { CancelSearch(); }

float NavAgent::remainingDistance() const {
  if (!hasPath_) return kInf;
  if (traversing_) {
    // While crossing, corner_ still names the link's start, so the measure runs from the object to
    // the link's far end.
    float total = Vector3::Distance(gameObject()->position(), path_.corners[linkEnd_]);
    for (size_t i = linkEnd_ + 1; i < path_.corners.size(); ++i)
      total += Vector3::Distance(path_.corners[i - 1], path_.corners[i]);
    return total;
  }
  if (corner_ >= path_.corners.size()) return 0;
  float total = Vector3::Distance(gameObject()->position(), path_.corners[corner_]);
  for (size_t i = corner_ + 1; i < path_.corners.size(); ++i)
    total += Vector3::Distance(path_.corners[i - 1], path_.corners[i]);
  return total;
}

void NavAgent::OnEnable() {
  searchDue_ = true;
  speed_ = 0;
}

void NavAgent::OnDisable() {
  CancelSearch();
  if (crossing_.IsRunning()) crossing_.Stop();
  crossing_ = {};
  traversing_ = false;
  customCrossing_ = false;
  ClearPath();
  speed_ = 0;
  velocity_ = {};
}

void NavAgent::Update() {
  const float dt = Time::deltaTime();
  if (traversing_) {
    StepLink(dt);
    return;
  }
  sinceSearch_ += dt;
  if (searchId_) TakeSearch();
  if (canSearch_ && !searchId_ && (searchDue_ || sinceSearch_ >= repathRate_)) SearchPath();
  if (!hasPath_) {
    speed_ = 0;
    velocity_ = {};
    return;
  }
  Walk(dt);
}

void NavAgent::Walk(float dt) {
  SceneObject* object = gameObject();
  const Vector3 start = object->position();
  float remaining = remainingDistance();
  if (remaining <= endReachedDistance_) {
    speed_ = 0;
    velocity_ = {};
    Arrive();
    return;
  }
  const float target = isStopped_ ? 0 : maxSpeed_;
  const float change = acceleration_ * dt;
  // The change is clamped at the target. With acceleration 8 and dt 0.1 the speed moves by 0.8, so
  // 3.2 becomes 3.5, not 4.0, at maxSpeed 3.5.
  speed_ = speed_ < target ? std::min(target, speed_ + change) : std::max(target, speed_ - change);
  // The cap stops the agent at the arrival distance: with 0.5 left and a distance of 0.2 it moves
  // at most 0.3.
  float step = std::min(speed_ * dt, remaining - endReachedDistance_);

  Vector3 position = start;
  Vector3 heading = start;  // the point the agent walks toward, for facing
  size_t linkCorner = SIZE_MAX;
  while (corner_ < path_.corners.size()) {
    const Vector3 next = path_.corners[corner_];
    heading = next;
    const float d = Vector3::Distance(position, next);
    // One step can pass several corners: with step 1.0 and the next corner 0.4 away, 0.6 is left
    // for the segment after it.
    if (d <= step) {
      position = next;
      step -= d;
      // A link needs a following corner as its far end. The rest of the step is dropped, and the
      // crossing moves the object from the next Update on.
      if (path_.linkAt[corner_] != 0 && corner_ + 1 < path_.corners.size()) {
        linkCorner = corner_;
        break;
      }
      ++corner_;
      if (step <= 0) break;
    } else {
      position = position + (next - position) * (step / d);
      break;
    }
  }
  object->SetPosition(position);
  velocity_ = dt > 0 ? (position - start) / dt : Vector3{};
  Face(start, heading, dt);

  if (linkCorner != SIZE_MAX) {
    BeginLink(linkCorner);
    return;
  }
  // The small tolerance absorbs rounding, so arrival is reported in the frame that gets there.
  if (remainingDistance() <= endReachedDistance_ + 1e-4f) {
    speed_ = 0;
    Arrive();
  }
}

void NavAgent::Face(Vector3 from, Vector3 to, float dt) {
  if (!enableRotation_) return;
  Vector3 flat{to.x - from.x, 0, to.z - from.z};
  // Movement straight up or down, or none, has no yaw to turn to.
  if (flat.sqrMagnitude() < 1e-8f) return;
  SceneObject* object = gameObject();
  const float current = object->eulerAngles().y;
  const float wanted = Yaw(flat);
  const float turn = DeltaAngle(current, wanted);
  const float most = rotationSpeed_ * dt;
  // At 360 degrees per second and dt 0.1 the limit is 36: a turn of 90 advances by 36, while a
  // turn of 20 lands exactly on the wanted yaw.
  const float yaw = std::abs(turn) <= most ? wanted : current + (turn > 0 ? most : -most);
  object->SetRotation(Quaternion::Euler(0, yaw, 0));
}

void NavAgent::Arrive() {
  reachedEnd_ = true;
  if (reachedFired_) return;
  // Set before the call, so a new destination chosen inside the callback arms it again.
  reachedFired_ = true;
  if (onReachedEnd_ && onReachedEnd_.IsAlive()) onReachedEnd_();
}

void NavAgent::BeginLink(size_t corner) {
  traversing_ = true;
  linkEnd_ = corner + 1;
  linkFrom_ = path_.corners[corner];
  const auto& mesh = NavMesh::active();
  const NavLinkInfo* info = mesh ? mesh->LinkById(path_.linkAt[corner]) : nullptr;
  link_ = info ? *info : NavLinkInfo{};
  // The id and both ends come from the path, so start is the end the agent enters by, whichever
  // way it crosses.
  link_.id = path_.linkAt[corner];
  link_.start = path_.corners[corner];
  link_.end = path_.corners[linkEnd_];
  customCrossing_ = false;
  if (!linkRoutine_ || !linkRoutine_.IsAlive()) return;

  Ref<NavAgent> self(this);
  Routine routine = linkRoutine_(link_);
  if (Gone(self)) return;
  // An empty routine counts as a finished crossing, and FinishLink then places the agent at the
  // far end.
  if (!routine) {
    FinishLink();
    return;
  }
  customCrossing_ = true;
  crossing_ = StartRoutine(std::move(routine));
  if (Gone(self)) return;
  // The routine may already be over when StartRoutine returns; traversing_ is tested because
  // OnDisable clears it.
  if (traversing_ && !crossing_.IsRunning()) FinishLink();
}

void NavAgent::StepLink(float dt) {
  if (customCrossing_) {
    if (!crossing_.IsRunning()) FinishLink();
    return;
  }
  SceneObject* object = gameObject();
  const Vector3 from = object->position();
  const Vector3 end = path_.corners[linkEnd_];
  const float d = Vector3::Distance(from, end);
  const float step = maxSpeed_ * dt;
  const Vector3 position = d <= step ? end : from + (end - from) * (step / d);
  object->SetPosition(position);
  velocity_ = dt > 0 ? (position - from) / dt : Vector3{};
  Face(from, end, dt);
  if (d <= step) FinishLink();
}

void NavAgent::FinishLink() {
  // Cleared first, since SearchPath below returns early during a crossing.
  traversing_ = false;
  customCrossing_ = false;
  crossing_ = {};
  SceneObject* object = gameObject();
  if (Vector3::Distance(object->position(), linkFrom_) <= 1e-3f || object->position() == path_.corners[linkEnd_]) {
    object->SetPosition(path_.corners[linkEnd_]);
    // For a link from corner 2 to 3 the walk goes on at corner 4; if there is none, the remaining
    // distance is 0 and the next Walk arrives.
    corner_ = linkEnd_ + 1;
  } else {
    // The routine moved the agent elsewhere: find the way from there.
    SearchPath();
  }
}

}  // namespace engine
