/*
 * Shows what the battle server reports: effects, buffs and HP changes. Take decodes a packet and
 * puts most messages in a queue; update, run per frame, handles the entries whose time has come,
 * so nothing queued shows before its server time. An effect can instead wait for another effect's
 * hit, and then starts from SkillEffCompleted. Running effects and buffs are scene objects held by
 * Ref under their server id, while effects point back to the manager with a raw pointer that must
 * be cleared before the manager goes. Effect templates are loaded once and cached in statics
 * shared by all managers.
 */
#include "battle/BattleShowManager.h"

#include <algorithm>
#include <limits>

#include "actors/ActorWorld.h"
#include "battle/BattleUnits.h"
#include "battle/BattleWindowView.h"
#include "battle/FightCharacter.h"
#include "battle/SkillEffectMove.h"
#include "boot/loader/BundleLoader.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneObjectTemplate.h"
#include "engine/core/SceneObject.h"
#include "net/PacketDecode.h"
#include "protocol/NetPacket.h"
#include "protocol/PbID.h"
#include "protocol/ids/BattleIds.h"
#include "qz/Logger.h"
#include "qz/Tools.h"

namespace {

constexpr const char* kEffectBundle = "skilleffect";

// Shared by all managers and held only by Ref, so an object destroyed elsewhere reads as absent
// and is made again on the next request.
struct Statics {
  std::unordered_map<std::string, engine::Ref<engine::SceneObject>> skillEffTemplates;
  engine::Ref<engine::SceneObject> holder;
  engine::Ref<engine::SceneObject> flyerParent;
};

Statics& statics() {
  static Statics s;
  return s;
}

engine::Vector3 RowVector(const Config::Array<float>& values) {
  return Qz::Tools::ArrayToVector3(std::span<const float>(values.data(), values.size()));
}

// One pass over a queue: due entries are handled and taken out, in order.
template <class T, class Handle>
void DuePass(std::vector<T>& queue, int64_t now, Handle handle) {
  // The index moves on only past a kept entry, because an erase brings the next one into the same
  // place. With now = 100 and times 90, 150, 100, the entries 90 and 100 are handled in that order
  // and 150 stays.
  for (size_t i = 0; i < queue.size();) {
    if (queue[i].time() > now) {
      ++i;
      continue;
    }
    // The entry leaves the queue before its handler runs, so a handler that adds to this queue
    // cannot invalidate the message it is reading.
    T due = std::move(queue[i]);
    queue.erase(queue.begin() + static_cast<std::ptrdiff_t>(i));
    handle(due);
  }
}

// Falls back to the unit when there is no body or the body has no child of that name, so the
// result is null only if the unit is.
engine::SceneObject* ChildOrSelf(engine::SceneObject* body, engine::SceneObject* unit, const char* name) {
  if (body)
    if (engine::SceneObject* point = body->Find(name)) return point;
  return unit;
}

}  // namespace

// --- SkillEffect -------------------------------------------------------------------

SkillEffect::SkillEffect() = default;
// Defaulted here, where SkillEffectMove is a complete type, because effMove must be able to delete
// it.
SkillEffect::~SkillEffect() = default;

// Runs for a new effect and again from UpdateEffect. The start time is taken anew each time, so an
// updated effect gets its whole duration from the moment of the update.
void SkillEffect::Init(const Pb::Fight_PlayEffect& message, const Config::EffectItem& row,
                       BattleShowManager* manager) {
  ID = message.id();
  protoID = row.id;
  battleManager = manager;
  // Either the row or the message can ask for a flight.
  if (row.moveType > 0 || message.movetype() > 0) effMove = std::make_unique<SkillEffectMove>(MoveInfo(message, row), this);
  startTime = ActorWorld::Get().NowTime();
  duration = row.duration;
}

void SkillEffect::Update() {
  if (ended_) return;
  if (effMove && effMove->update()) {
    EffMoveCompleted();
    // Completion may have ended this effect or started others that replace it, so the duration is
    // looked at only if it is still running and visible.
    if (ended_ || !gameObject()->activeInHierarchy()) return;
  }
  // A duration of 1 or more ends the effect by the clock: started at 5000 with 2000, it ends at
  // the first frame from 7000 on. If it is still flying then, completion runs first, so effects
  // waiting for its hit start all the same. With duration 0 and no flight, nothing here ends it
  // and it stays until a removal.
  if (duration >= 1 && ActorWorld::Get().NowTime() >= startTime + duration) {
    EffMoveCompleted();
    if (!ended_) EffDestory();
  }
}

// The flight is dropped first, so that update does not run it again. With duration 0 the end of
// the flight is also the end of the effect; otherwise the effect stays at its target until its
// time is up or it is removed.
void SkillEffect::EffMoveCompleted() {
  effMove.reset();
  if (battleManager) battleManager->SkillEffCompleted(*this);
  if (duration == 0 && !ended_) EffDestory();
}

void SkillEffect::EffDestory() {
  if (ended_) return;
  // Set before the manager is called, so that a second call, from a removal or a later frame, does
  // nothing.
  ended_ = true;
  effMove.reset();
  if (battleManager) battleManager->SkillEffDestory(*this);
  // Hidden at once, although the manager destroys the object only after a delay.
  gameObject()->SetActive(false);
}

// --- Buff --------------------------------------------------------------------------

void Buff::InitBuff(const Pb::Fight_BuffAdd& message) {
  startTime = message.time();
  id = message.id();
  // The unit is looked up once, here. A buff whose unit is not found keeps an empty ch, which
  // RemoveBuff by unit treats as a buff to clear.
  ch = BattleUnits::GetFightCharacter(message.unitid());
  stack = message.stack();
  endTime = message.endtime();
}

void Buff::UpdateBuff(const Pb::Fight_BuffUpdate& message) {
  startTime = message.time();
  endTime = message.endtime();
  stack = message.stack();
}

void Buff::Remove() { engine::Destroy(gameObject()); }

// --- SkillInfo ---------------------------------------------------------------------

void SkillInfo::UpdateSkillInfo(const Pb::Fight_SkillInfo& info) {
  skillid = info.skillid();
  uintid = info.unitid();
  level = info.level();
  initTime = ActorWorld::Get().NowTime();
  item = Config::SkillInfoItem::GetItem(skillid);
  isShare = info.isshare();
  userid = info.userid();
  iscombo = info.iscombo();
}

// --- Manager: frames ---------------------------------------------------------------

BattleShowManager::BattleShowManager() = default;

// Effect objects live in the scene and can outlast the manager, so their back pointers are cleared
// here even if Destory was not called.
BattleShowManager::~BattleShowManager() { DetachEffects(); }

int64_t BattleShowManager::Now() { return ActorWorld::Get().NowTime(); }

void BattleShowManager::Take(Kind kind, const Packet& packet, int64_t unitId) {
  // Needs only the unit id, so it comes before the packet check. It also acts at once, where the
  // other removals wait for their time.
  if (kind == Kind::RemoveUnitBuffs) {
    RemoveBuff(unitId);
    return;
  }
  if (!packet) return;
  try {
    switch (kind) {
      case Kind::AddEffect:
        // One kind covers two messages: a batch, which is queued entry by entry, and a single
        // effect.
        if (packet->opcode() == PbID::ToUInt(PbID::Message::BattlePlayEffects)) {
          // The member messages are reused from packet to packet; the queues store copies, so the
          // next decode does not change what already waits.
          packet->DecodePB(effects_);
          for (const auto& entry : effects_.effects()) AddEffect(entry);
        } else {
          packet->DecodePB(effect_);
          AddEffect(effect_);
        }
        break;
      case Kind::UpdateEffect:
        packet->DecodePB(effect_);
        UpdateEffect(effect_);
        break;
      case Kind::RemoveEffect: RemoveEffect(packet->DecodePB<Pb::Fight_RemoveEffect>()); break;
      case Kind::AddHpChange:
        packet->DecodePB(hpChange_);
        AddHpChange(hpChange_);
        break;
      case Kind::AddBuff: AddBuff(packet->DecodePB<Pb::Fight_BuffAdd>()); break;
      case Kind::UpdateBuff: UpdateBuff(packet->DecodePB<Pb::Fight_BuffUpdate>()); break;
      case Kind::RemoveBuff: RemoveBuff(packet->DecodePB<Pb::Fight_BuffRemove>()); break;
      case Kind::RemoveUnitBuffs: break;
    }
  } catch (const std::exception& e) {
    // A packet that fails is logged and dropped, and the exception does not reach the caller.
    Qz::Logger::LogErrorFormat("{0}: body does not decode: {1}", "BattleShowManager.Take", e.what());
  }
}

// Additions run before removals, so a buff or effect whose start and removal fall due in the same
// frame is created first and then found by its removal.
void BattleShowManager::update() {
  const int64_t now = Now();
  // Waiting effects: only ByTime entries start by time.
  for (size_t i = 0; i < waitEfflist.size();) {
    const Pb::Fight_PlayEffect& m = waitEfflist[i].message;
    // Entries with another trigger stay in this list until an update or a removal takes them out.
    if (m.time() > now || m.triggertype() != static_cast<int32_t>(EffTrrigerType::ByTime)) {
      ++i;
      continue;
    }
    // Moved out before the erase, which would leave the reference m pointing at another entry.
    Pb::Fight_PlayEffect due = std::move(waitEfflist[i].message);
    waitEfflist.erase(waitEfflist.begin() + static_cast<std::ptrdiff_t>(i));
    CreateEffect(due);
  }
  DuePass(buffAddlist, now, [this](const Pb::Fight_BuffAdd& m) { CreateBuff(m); });
  DuePass(buffRemovelist, now, [this](const Pb::Fight_BuffRemove& m) { HandleBuffRemove(m); });
  DuePass(hpChangelist, now, [this](const Pb::Fight_HPChange& m) { CreateHpChange(m); });
  DuePass(removeEfflist, now, [this](const Pb::Fight_RemoveEffect& m) { HandleEffectRemove(m); });
}

// --- Effects -----------------------------------------------------------------------

void BattleShowManager::AddEffect(const Pb::Fight_PlayEffect& message) {
  // The sequence number records arrival order across all the waiting lists, so entries in
  // different lists can still be compared.
  QueueEffect(message, nextSeq_++);
}

void BattleShowManager::QueueEffect(const Pb::Fight_PlayEffect& message, uint64_t seq) {
  // Kept in arrival order (seq) in whichever list the trigger picks.
  auto& list = message.triggertype() == static_cast<int32_t>(EffTrrigerType::WhenHitTarget)
                   ? hitWaiters[message.hiteffid()]
                   : waitEfflist;
  // A new entry has the highest number and goes to the end. A renewed one returns to its old
  // place: number 4 put back into 3, 5, 6 lands before 5.
  auto at = std::find_if(list.begin(), list.end(), [seq](const WaitingEffect& w) { return w.seq > seq; });
  list.insert(at, WaitingEffect{seq, message});
  // hitWaiting_ counts the entries across the lists in hitWaiters, so each path that adds or takes
  // one there must adjust it.
  if (&list != &waitEfflist) ++hitWaiting_;
}

// Finds the earliest arrival with this id across all the lists, moves it to out and removes it.
// Several entries may share an id; each call takes one.
bool BattleShowManager::TakeFirstWaiting(int64_t id, WaitingEffect& out) {
  std::vector<WaitingEffect>* from = nullptr;
  size_t index = 0;
  uint64_t best = std::numeric_limits<uint64_t>::max();
  auto scan = [&](std::vector<WaitingEffect>& list) {
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i].message.id() == id && list[i].seq < best) {
        best = list[i].seq;
        from = &list;
        index = i;
        // The list is ordered by sequence, so its first match is its earliest and the rest need no
        // look.
        return;
      }
  };
  scan(waitEfflist);
  for (auto& [hit, list] : hitWaiters) scan(list);
  if (!from) return false;
  out = std::move((*from)[index]);
  from->erase(from->begin() + static_cast<std::ptrdiff_t>(index));
  if (from != &waitEfflist) --hitWaiting_;
  return true;
}

// Builds an empty object, hangs it in place and lets the visual copy come in under it, at once
// from the cache or later from the bundle. The effect is therefore registered and timed from now
// on, even while its visual still loads.
void BattleShowManager::CreateEffect(const Pb::Fight_PlayEffect& message) {
  auto row = Config::EffectItem::GetItem(message.effid());
  if (!row) {
    Qz::Logger::LogError("不存在该特效id:" + std::to_string(message.effid()));
    return;
  }
  engine::SceneObject* obj = engine::SceneObject::Create(row->resName);
  AddEffectToObject(row->resName, obj, row->scale);
  SetEffObjHangPoint(*obj, message.hangid(), message.has_hangpos() ? &message.hangpos() : nullptr,
                     message.has_rotation() ? &message.rotation() : nullptr, *row, false);
  auto* effect = obj->AddComponent<SkillEffect>();
  effect->Init(message, *row, this);
  // A server id may be played again while its first effect still runs; the map keeps only the
  // newest.
  auto& slot = skillEffs[message.id()];
  if (SkillEffect* replaced = slot.get(); replaced && replaced != effect) {
    if (replaced->duration >= 1 || replaced->effMove) {
      // It runs on and ends by itself (its duration or its flight); the
      // teardown still reaches it.
      std::erase_if(replacedEffs_, [](const engine::Ref<SkillEffect>& ref) { return !ref; });
      replacedEffs_.emplace_back(replaced);
    } else {
      // Guard: one with neither a duration nor a flight ends only by its
      // removal, which now names the new effect: held no more, it would
      // stay on the map for good, so it ends here.
      replaced->battleManager = nullptr;
      engine::Destroy(replaced->gameObject());
    }
  }
  slot = effect;
}

// A running effect is set up again in place; its object is neither created nor hung anew. If none
// runs, the earliest waiting entry with the id is replaced instead.
void BattleShowManager::UpdateEffect(const Pb::Fight_PlayEffect& message) {
  if (SkillEffect* effect = GetEffect(message.id())) {
    auto row = Config::EffectItem::GetItem(message.effid());
    // A new effid without a row keeps the effect's own row.
    if (!row) row = Config::EffectItem::GetItem(effect->protoID);
    if (row) effect->Init(message, *row, this);
    return;
  }
  WaitingEffect old;
  if (TakeFirstWaiting(message.id(), old)) {
    Pb::Fight_PlayEffect renewed = message;
    // The waiting entry keeps its first start time and place in the order, whatever time the
    // update carries. Its trigger comes from the update, so it may move to another list.
    renewed.set_time(old.message.time());
    QueueEffect(renewed, old.seq);
    return;
  }
  Qz::Logger::LogWarningFormat("updateEffect error:{0}", message.id());
}

void BattleShowManager::RemoveEffect(const Pb::Fight_RemoveEffect& message) {
  // Queued without looking for the effect, since the removal counts only from its own time.
  removeEfflist.push_back(message);
}

void BattleShowManager::HandleEffectRemove(const Pb::Fight_RemoveEffect& message) {
  for (int64_t id : message.ids()) {
    WaitingEffect dropped;
    // Takes out each waiting entry with the id, not just the first, so none can start after the
    // removal.
    while (TakeFirstWaiting(id, dropped)) {
    }
    // Goes straight to EffDestory and skips completion, so effects that wait for this one's hit
    // are not started by its removal.
    if (SkillEffect* effect = GetEffect(id)) effect->EffDestory();
  }
}

// Starts the effects that wait for this one's hit, in arrival order and without regard to their
// own time.
void BattleShowManager::SkillEffCompleted(SkillEffect& eff) {
  auto it = hitWaiters.find(eff.ID);
  if (it == hitWaiters.end()) return;
  // The list is taken out of the map before any effect is created, so a second completion, such as
  // the end of the duration after the end of the flight, finds nothing to start twice.
  std::vector<WaitingEffect> starting = std::move(it->second);
  hitWaiters.erase(it);
  hitWaiting_ -= starting.size();
  for (const WaitingEffect& w : starting) CreateEffect(w.message);
}

void BattleShowManager::SkillEffDestory(SkillEffect& eff) {
  // Only the effect held under the id is forgotten: an earlier one that
  // shared the id must not take a later one's entry with it.
  auto it = skillEffs.find(eff.ID);
  if (it != skillEffs.end() && it->second.get() == &eff) skillEffs.erase(it);
  // The object lingers for a while after this, possibly longer than the manager, so it must not
  // keep the pointer.
  eff.battleManager = nullptr;
  engine::Destroy(eff.gameObject(), kEndedEffectLinger);
}

SkillEffect* BattleShowManager::GetEffect(int64_t id) const {
  auto it = skillEffs.find(id);
  return it == skillEffs.end() ? nullptr : it->second.get();
}

// --- Placement ---------------------------------------------------------------------

engine::Vector3 BattleShowManager::GetOffsetPos(const engine::SceneObject& unit, const Config::Array<float>& offset) {
  const engine::Quaternion r = unit.rotation();
  const engine::Vector3 right = (r * engine::Vector3::right()).normalized();
  const engine::Vector3 up = (r * engine::Vector3::up()).normalized();
  const engine::Vector3 forward = (r * engine::Vector3::forward()).normalized();
  const float x = offset.size() > 0 ? offset[0] : 0;
  const float y = offset.size() > 1 ? offset[1] : 0;
  const float z = offset.size() > 2 ? offset[2] : 0;
  return right * x + up * y + forward * z;
}

// Picks parent and position by the row's hang type, then sets the rotation. A type that matches no
// case keeps parent and position as they were but still gets its rotation.
void BattleShowManager::SetEffObjHangPoint(engine::SceneObject& obj, int64_t hangId, const Pb::Vector3* hangPos,
                                           const Pb::Vector3* rotation, const Config::EffectItem& row,
                                           bool isBuff) {
  const engine::Vector3 offset = RowVector(row.offset);
  // The fallback for a missing host: a world position under the common flyer parent. Without a
  // position in the message, the offset counts from the world origin.
  auto atPoint = [&] {
    obj.SetParent(GetFlyerHangParent(), false);
    obj.SetPosition((hangPos ? Qz::Tools::PBVector3ToVector3(*hangPos) : engine::Vector3{}) + offset);
  };
  auto onUnit = [&](const char* point) {
    FightCharacter* unit = BattleUnits::GetFightCharacter(hangId);
    engine::SceneObject* body = unit ? unit->mainBody.get() : nullptr;
    // A unit without a body is treated like a missing one, and the effect goes to the message's
    // position.
    if (!body) {
      atPoint();
      return;
    }
    obj.SetParent(ChildOrSelf(body, unit->gameObject(), point), true);
    obj.SetLocalPosition(offset);
  };
  switch (static_cast<EffHangType>(row.hangType)) {
    case EffHangType::Role: onUnit(isBuff ? "buffPoint" : "skillPoint"); break;
    case EffHangType::RoleFoot: onUnit("buff01Point"); break;
    case EffHangType::HitPoint: onUnit("hitPoint"); break;
    case EffHangType::PlayEff:
      // Hangs on another running effect, so hangId is here an effect id and not a unit id.
      if (SkillEffect* host = GetEffect(hangId)) {
        obj.SetParent(host->gameObject(), false);
        obj.SetLocalPosition(offset);
      } else {
        atPoint();
      }
      break;
    case EffHangType::Flyer: {
      // A flyer is not parented to its source, only placed there, so it does not follow the source
      // afterwards.
      obj.SetParent(GetFlyerHangParent(), false);
      FightCharacter* unit = hangId != 0 ? BattleUnits::GetFightCharacter(hangId) : nullptr;
      // The same field may name a unit or an effect; the unit is tried first and the effect only
      // if there is no such unit.
      SkillEffect* host = hangId != 0 && !unit ? GetEffect(hangId) : nullptr;
      if (unit) {
        // The body's shot point, or the unit itself without a body or point.
        engine::SceneObject* from = ChildOrSelf(unit->mainBody.get(), unit->gameObject(), "skillPoint");
        // Only from a unit is the offset turned with the source; from an effect or a bare position
        // it is added along the world axes.
        obj.SetPosition(from->position() + GetOffsetPos(*unit->gameObject(), row.offset));
      } else if (host) {
        obj.SetPosition(host->gameObject()->position() + offset);
      } else {
        atPoint();
      }
      break;
    }
    default: break;
  }
  if (rotation) {
    const engine::Vector3 dir = Qz::Tools::PBVector3ToVector3(*rotation).normalized();
    // A zero vector gives no direction to look along, so the rotation is then left alone; the
    // row's rotation is used only if the message has none.
    if (dir.sqrMagnitude() > 0) obj.SetRotation(engine::Quaternion::LookRotation(dir));
  } else {
    obj.SetLocalEulerAngles(RowVector(row.rotation));
  }
}

// --- Holders and templates ---------------------------------------------------------

engine::SceneObject* BattleShowManager::skillEffsHolder() {
  Statics& s = statics();
  if (!s.holder) s.holder = engine::SceneObject::Create("skillEffsHolder");
  return s.holder.get();
}

engine::SceneObject* BattleShowManager::GetFlyerHangParent() {
  Statics& s = statics();
  if (!s.flyerParent) s.flyerParent = engine::SceneObject::Create("Flyers", skillEffsHolder());
  return s.flyerParent.get();
}

// An entry whose copy is gone or going is dropped here, which lets the next load fill the name
// again.
engine::SceneObject* BattleShowManager::CachedTemplate(const std::string& name) {
  auto& cache = statics().skillEffTemplates;
  auto it = cache.find(name);
  if (it == cache.end()) return nullptr;
  engine::SceneObject* copy = it->second.get();
  if (!copy || copy->isBeingDestroyed()) {
    cache.erase(it);
    return nullptr;
  }
  return copy;
}

void BattleShowManager::AddSkillEffTemplate(const std::string& name,
                                            const std::shared_ptr<engine::SceneObjectTemplate>& tpl) {
  // The first copy of a name wins. Two loads of one name can be under way together, and the second
  // then adds nothing.
  if (!tpl || CachedTemplate(name)) return;
  engine::SceneObject* copy = engine::Instantiate(tpl, skillEffsHolder());
  if (!copy) return;
  copy->SetName(name);
  // The template waits inactive under the holder, which is why copies of it are switched on
  // explicitly.
  copy->SetActive(false);
  statics().skillEffTemplates[name] = copy;
}

namespace {

engine::SceneObject* CopyUnder(engine::SceneObject* tpl, engine::SceneObject* parent, float scale) {
  engine::SceneObject* copy = engine::Instantiate(tpl, parent);
  if (!copy) return nullptr;
  copy->SetLocalScale(engine::Vector3::one() * scale);
  copy->SetActive(true);
  return copy;
}

}  // namespace

void BattleShowManager::AddEffectToObject(const std::string& name, engine::SceneObject* parent, float scale) {
  if (engine::SceneObject* tpl = CachedTemplate(name)) {
    CopyUnder(tpl, parent, scale);
    return;
  }
  // The load may finish after the effect has been destroyed. The Ref then reads as absent and no
  // copy is made, though the template is still cached for later use.
  engine::Ref<engine::SceneObject> parentRef = parent;
  BundleLoader::VoidLoadAssetAsync(kEffectBundle, name, [name, parentRef, scale](std::shared_ptr<engine::Asset> asset) {
    if (!asset) return;
    AddSkillEffTemplate(name, std::dynamic_pointer_cast<engine::SceneObjectTemplate>(asset));
    engine::SceneObject* tpl = CachedTemplate(name);
    if (tpl && parentRef) CopyUnder(tpl, parentRef.get(), scale);
  }, engine::AssetKind::SceneObjectTemplate);
}

void BattleShowManager::ResetStatics() {
  Statics& s = statics();
  s.skillEffTemplates.clear();
  s.holder.reset();
  s.flyerParent.reset();
}

bool BattleShowManager::StaticsAtDefault() {
  const Statics& s = statics();
  return s.skillEffTemplates.empty() && !s.holder && !s.flyerParent;
}

// --- Buffs -------------------------------------------------------------------------

void BattleShowManager::AddBuff(const Pb::Fight_BuffAdd& message) {
  buffAddlist.push_back(message);
}

// Reaches a live buff at once. Otherwise it rewrites the additions still waiting under the id,
// including their time: one due at 100 and updated with time 140 is created at 140.
void BattleShowManager::UpdateBuff(const Pb::Fight_BuffUpdate& message) {
  if (Buff* buff = GetBuff(message.id())) {
    buff->UpdateBuff(message);
    return;
  }
  for (Pb::Fight_BuffAdd& add : buffAddlist)
    if (add.id() == message.id()) {
      add.set_time(message.time());
      add.set_stack(message.stack());
      add.set_endtime(message.endtime());
    }
}

void BattleShowManager::RemoveBuff(const Pb::Fight_BuffRemove& message) {
  buffRemovelist.push_back(message);
}

void BattleShowManager::CreateBuff(const Pb::Fight_BuffAdd& message) {
  auto row = Config::BuffItem::GetItem(message.buffid());
  if (!row) {
    Qz::Logger::LogError("不存在buffid:" + std::to_string(message.buffid()));
    return;
  }
  // The object is made even if the buff has no effect row, because the Buff component on it is
  // what later updates and removals find.
  engine::SceneObject* obj = engine::SceneObject::Create(std::to_string(message.buffid()));
  if (auto effectRow = Config::EffectItem::GetItem(row->effid)) {
    AddEffectToObject(effectRow->resName, obj, effectRow->scale);
    FightCharacter* unit = BattleUnits::GetFightCharacter(message.unitid());
    // Without a unit body the object is not hung anywhere and no tip is shown, but the buff is
    // still registered below.
    if (unit && unit->mainBody) {
      SetEffObjHangPoint(*obj, message.unitid(), nullptr, nullptr, *effectRow, true);
      if (BattleWindowView* window = BattleWindowView::Current(); window && !row->desc.empty())
        window->ShowBuffTip(*row, *unit);
    }
  }
  auto* buff = obj->AddComponent<Buff>();
  buff->InitBuff(message);
  auto& slot = buffDic[message.id()];
  // A repeated id replaces the earlier buff, whose object would otherwise stay in the scene with
  // no entry leading to it.
  if (Buff* replaced = slot.get(); replaced && replaced != buff) DestroyBuffObject(replaced);
  slot = buff;
}

void BattleShowManager::HandleBuffRemove(const Pb::Fight_BuffRemove& message) {
  auto it = buffDic.find(message.id());
  if (it != buffDic.end()) {
    DestroyBuffObject(it->second.get());
    buffDic.erase(it);
  }
  // A removal does not look at waiting additions.
}

// Clears the unit's buffs at once, along with entries whose buff object or unit no longer exists.
// Additions still waiting for this unit are not touched.
void BattleShowManager::RemoveBuff(int64_t unitId) {
  for (auto it = buffDic.begin(); it != buffDic.end();) {
    Buff* buff = it->second.get();
    Character* unit = buff ? buff->ch.get() : nullptr;
    if (buff && unit && unit->id != unitId) {
      ++it;
      continue;
    }
    DestroyBuffObject(buff);
    it = buffDic.erase(it);
  }
}

void BattleShowManager::DestroyBuffObject(Buff* buff) {
  // The check keeps an object already on its way out from being destroyed a second time.
  if (buff && !buff->gameObject()->isBeingDestroyed()) buff->Remove();
}

Buff* BattleShowManager::GetBuff(int64_t id) const {
  auto it = buffDic.find(id);
  return it == buffDic.end() ? nullptr : it->second.get();
}

// --- HP changes --------------------------------------------------------------------

void BattleShowManager::AddHpChange(const Pb::Fight_HPChange& message) {
  hpChangelist.push_back(message);
}

void BattleShowManager::CreateHpChange(const Pb::Fight_HPChange& message) {
  // The window is told first, while the unit is still registered; OnHpChange below may take it
  // away.
  if (BattleWindowView* window = BattleWindowView::Current()) window->ShowDamage(message);
  if (FightCharacter* unit = BattleUnits::GetFightCharacter(message.id())) {
    unit->OnHpChange(message);
    // The HP broadcast may remove the unit.
    if (FightCharacter* still = BattleUnits::GetFightCharacter(message.id())) AddBeAttackEffect(message, *still);
  }
  // Looked up only now, because the source can be the very unit that the change has just removed.
  if (FightCharacter* source = BattleUnits::GetFightCharacter(message.sourceid())) source->RecodDamageData(message);
}

void BattleShowManager::AddBeAttackEffect(const Pb::Fight_HPChange& message, FightCharacter& unit) {
  // Damage from a buff shows no hit effect; only a direct skill hit does.
  if (message.sourcebuffid() != 0) return;
  auto skill = Config::SkillInfoItem::GetItem(message.sourceskillid());
  if (!skill) {
    Qz::Logger::LogError("技能不存在:" + message.sourceskillid());
    return;
  }
  if (skill->target_effect.empty()) return;
  engine::SceneObject* point = ChildOrSelf(unit.mainBody.get(), unit.gameObject(), "hitPoint");
  // Shared by the cached and the loaded path. It captures nothing, so the load callback can hold
  // its own copy after this method has returned.
  auto show = [](engine::SceneObject* tpl, engine::SceneObject* at) {
    engine::SceneObject* copy = engine::Instantiate(tpl, at);
    if (!copy) return;
    copy->SetActive(true);
    // Hit effects are not tracked by the manager; this timed destroy is what ends them.
    engine::Destroy(copy, kHitEffectLife);
  };
  const std::string name = skill->target_effect;
  if (engine::SceneObject* tpl = CachedTemplate(name)) {
    show(tpl, point);
    return;
  }
  engine::Ref<engine::SceneObject> pointRef = point;
  BundleLoader::VoidLoadAssetAsync(kEffectBundle, name, [name, pointRef, show](std::shared_ptr<engine::Asset> asset) {
    auto tpl = std::dynamic_pointer_cast<engine::SceneObjectTemplate>(asset);
    if (!tpl) {
      Qz::Logger::LogErrorFormat("创建技能特效出错,resname:{0}", name);
      return;
    }
    AddSkillEffTemplate(name, tpl);
    engine::SceneObject* cached = CachedTemplate(name);
    // The hit point may have gone with its unit during the load; then only the template is kept.
    if (cached && pointRef) show(cached, pointRef.get());
  }, engine::AssetKind::SceneObjectTemplate);
}

// --- Teardown ----------------------------------------------------------------------

void BattleShowManager::DetachEffects() {
  for (auto& [id, ref] : skillEffs)
    if (SkillEffect* effect = ref.get()) effect->battleManager = nullptr;
  for (auto& ref : replacedEffs_)
    if (SkillEffect* effect = ref.get()) effect->battleManager = nullptr;
}

void BattleShowManager::Destory() {
  auto end = [](SkillEffect* effect) {
    if (!effect) return;
    // Cleared before the effect is switched off, so nothing it does on the way out can call back
    // and erase from the map being walked.
    effect->battleManager = nullptr;
    effect->gameObject()->SetActive(false);
    // Unlike SkillEffDestory this adds no delay, as the whole show is ending.
    if (!effect->gameObject()->isBeingDestroyed()) engine::Destroy(effect->gameObject());
  };
  for (auto& [id, ref] : skillEffs) end(ref.get());
  for (auto& ref : replacedEffs_) end(ref.get());
  replacedEffs_.clear();
  for (auto& [id, ref] : buffDic) DestroyBuffObject(ref.get());
  skillEffs.clear();
  buffDic.clear();
  // The waiting queues stay: the session drops the manager right after.
}
