// The battle session's frame handlers: units (create, destroy, move, stop,
// animation, death, revival, special moves, attributes, shields), path
// answers, the show manager's frames, skills and combos, and the release
// pulse.
#include <algorithm>

#include "actors/ActorWorld.h"
#include "actors/Character.h"
#include "battle/BattleUnitKinds.h"
#include "battle/BattleUnits.h"
#include "battle/FightCharacter.h"
#include "battle/BattleMoveOrder.h"
#include "boot/sdk/SDKInterface.h"
#include "engine/assets/Material.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/NavMesh.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "net/Messenger.h"
#include "net/PacketDecode.h"
#include "protocol/PbID.h"
#include "protocol/battle/Battle.h"
#include "protocol/battle/battle_records.pb.h"
#include "protocol/ids/BattleIds.h"
#include "qz/Logger.h"
#include "tables/SkillTables.h"
#include "ui/localization/Localization.h"

namespace {

// The message's three floats are taken over as they are, with no change of axis or scale;
// SetVector is the way back for answers.
engine::Vector3 ToVector(const Pb::Vector3& v) { return {v.x(), v.y(), v.z()}; }

void SetVector(Pb::Vector3* out, engine::Vector3 v) {
  out->set_x(v.x);
  out->set_y(v.y);
  out->set_z(v.z);
}

// Only the height changes: x and z stay, and y becomes the ground height that ActorWorld finds for
// the point.
engine::Vector3 OnGround(engine::Vector3 v) {
  v.y = ActorWorld::Get().GetGroundPos(v, false);
  return v;
}

}  // namespace

// Fills a message the caller owns, usually a member reused from frame to frame. A std::exception
// from the decoder ends here as a log line with the handler's name, so one bad body does not reach
// the packet dispatch. After false the message may be half filled and must not be read.
template <class T>
bool Battle::Decode(const Packet& packet, T& into, const char* handler) {
  try {
    packet->DecodePB(into);
    return true;
  } catch (const std::exception& e) {
    Qz::Logger::LogErrorFormat("{0}: body does not decode: {1}", handler, e.what());
    return false;
  }
}

// The pointer leads into what the decoder itself holds, so nothing is owned by the caller.
// Handlers use it before they return and do not store it, since the next frame decodes through the
// same member. Null means that the body did not decode and the log line is already written.
template <class T>
const T* Battle::Decode(const Packet& packet, Net::FrameDecoder<T>& decoder, const char* handler) {
  try {
    return &decoder.Decode(*packet);
  } catch (const std::exception& e) {
    Qz::Logger::LogErrorFormat("{0}: body does not decode: {1}", handler, e.what());
    return nullptr;
  }
}

// --- Units ------------------------------------------------------------------------

void Battle::AddUnits(const Pb::Battle_Connect_Response& answer) {
  // Units of the connect answer take the same way in as those of a creation frame, so both kinds
  // of record are treated alike.
  for (const auto& unit : answer.units()) BattleUnits::AddFightCharacter(unit);
}

void Battle::OnFightUniCreateMuti(const Packet& packet) {
  auto message = Net::DecodeOrLog<Pb::Battle_UnitCreate>(packet, "Battle.OnFightUniCreateMuti");
  if (!message) return;
  for (const auto& unit : message->units()) BattleUnits::AddFightCharacter(unit);
}

void Battle::OnUnitDestory(const Packet& packet) {
  auto message = Net::DecodeOrLog<Pb::Fight_UnitDestroy>(packet, "Battle.OnUnitDestory");
  if (!message) return;
  for (int64_t id : message->ids()) BattleUnits::ClearFightCharacter(id);
}

void Battle::OnUnitMove(const Packet& packet) {
  const auto* move = Decode(packet, move_, "Battle.OnUnitMove");
  if (!move) return;
  // Moves and stops for an id that is not held are dropped without a log line.
  if (FightCharacter* unit = BattleUnits::GetFightCharacter(move->id())) unit->OnUnitMove(*move);
}

void Battle::OnUnitStop(const Packet& packet) {
  const auto* stop = Decode(packet, stop_, "Battle.OnUnitStop");
  if (!stop) return;
  if (FightCharacter* unit = BattleUnits::GetFightCharacter(stop->id())) unit->OnUnitStop(*stop);
}

void Battle::OnUnitAnimation(const Packet& packet) {
  // animation_ is a plain message and not a FrameDecoder, so this picks the bool overload. The
  // handler may then change the message in place.
  if (!Decode(packet, animation_, "Battle.OnUnitAnimation")) return;
  // Has to follow the decode, which writes the whole message. Whatever the frame carried,
  // MotionChange sees a motion that may be interrupted.
  animation_.set_interruptable(true);
  if (FightCharacter* unit = BattleUnits::GetFightCharacter(animation_.id())) unit->MotionChange(animation_);
}

void Battle::OnUnitDie(const Packet& packet) {
  auto message = Net::DecodeOrLog<Pb::Fight_UnitDie>(packet, "Battle.OnUnitDie");
  if (!message) return;
  // The death is applied even before a show manager exists; only the removal of the unit's buffs
  // depends on one.
  BattleUnits::CharacterDie(message->id());
  if (BattleManager) BattleManager->RemoveBuff(message->id());
}

void Battle::OnUnitRelive(const Packet& packet) {
  if (auto message = Net::DecodeOrLog<Pb::Fight_UnitRevive>(packet, "Battle.OnUnitRelive"))
    BattleUnits::CharacterRelive(*message);
}

void Battle::OnFightSpecialMove(const Packet& packet) {
  auto message = Net::DecodeOrLog<Pb::Fight_SpecialMove>(packet, "Battle.OnFightSpecialMove");
  if (!message) return;
  FightCharacter* unit = BattleUnits::GetFightCharacter(message->id());
  // Two things can be absent here, the unit and its move manager. In either case the special move
  // is dropped.
  if (unit && unit->chMoveManager) unit->chMoveManager->AddSpecialMoveInfo(ToSpecialMove(*message));
}

void Battle::OnFightUnitAttrsChange(const Packet& packet) {
  const auto* attrs = Decode(packet, attrs_, "Battle.OnFightUnitAttrsChange");
  if (!attrs) return;
  // One frame can carry several units. An id that is not held is skipped and the remaining entries
  // still apply.
  for (const auto& entry : attrs->unitattr())
    if (FightCharacter* unit = BattleUnits::GetFightCharacter(entry.key())) unit->OnAttrsChange(entry.value());
}

void Battle::RecCommonBossShieldChange(const Packet& packet) {
  auto message = Net::DecodeOrLog<Pb::Battle_CommonBossShieldChanged_Notify>(packet, "Battle.RecCommonBossShieldChange");
  if (!message) return;
  if (FightCharacter* unit = BattleUnits::GetFightCharacter(message->unitid()))
    unit->ChangeCharacterShield(message->hasshield());
}

// --- Paths ------------------------------------------------------------------------

void Battle::OnNavRequest(const Packet& packet) {
  const auto* request = Decode(packet, navRequest_, "Battle.OnNavRequest");
  if (!request) return;
  // Both ends are put on the local ground before the query, so the heights in the request do not
  // decide where the path starts or ends.
  const engine::Vector3 from = OnGround(ToVector(request->from()));
  const engine::Vector3 to = OnGround(ToVector(request->to()));
  // The message is a member reused between requests. Without the Clear, add_path would append the
  // new corners to those of the previous answer.
  navResponse_.Clear();
  // Serial and uid go back unchanged, in a failed answer too, so that the answer can be matched
  // with its request.
  navResponse_.set_serial(request->serial());
  navResponse_.set_uid(request->uid());
  // Area i is polygon tag i: `layer` is the query's tag mask. The answer is
  // the query's own flag, so a path that ends at the reachable point nearest
  // `to` goes out as found.
  const auto& mesh = engine::NavMesh::active();
  // Guard: a scene without a mesh has no path to give.
  const bool success = mesh && mesh->CalculatePath(from, to, request->layer(), &navPath_);
  // navPath_ is also reused, so its corners are copied only when this query succeeded. A failure
  // goes out as success = false with an empty path instead of no answer at all.
  if (success)
    for (const engine::Vector3& corner : navPath_.corners) SetVector(navResponse_.add_path(), corner);
  navResponse_.set_success(success);
  if (auto client = ClientNetManager::Singleton().GetClient(ClientType::Battle))
    client->SendPacket(Net::NetPacket::NewPBPacket(PbID::Message::BattleNavResponse, navResponse_));
}

// --- Show-manager frames ----------------------------------------------------------

void Battle::ToShowManager(BattleShowManager::Kind kind, const Packet& packet) {
  // Before the login answer there is no show manager: the frame is dropped.
  if (BattleManager) BattleManager->Take(kind, packet);
}

// The assignment destroys a manager held before. Frames that came in while there was none were
// dropped by ToShowManager and are not replayed into the new one.
void Battle::CreateShowManager() { BattleManager = std::make_unique<BattleShowManager>(); }

// The single and the plural effect frame share the kind AddEffect. These handlers pass the packet
// on undecoded, so Take receives the body as it arrived.
void Battle::OnFightPlayEffect(const Packet& packet) { ToShowManager(BattleShowManager::Kind::AddEffect, packet); }
void Battle::OnFightPlayEffects(const Packet& packet) { ToShowManager(BattleShowManager::Kind::AddEffect, packet); }
void Battle::OnFightEffectsUpdate(const Packet& packet) {
  ToShowManager(BattleShowManager::Kind::UpdateEffect, packet);
}
void Battle::OnRemoveEffects(const Packet& packet) { ToShowManager(BattleShowManager::Kind::RemoveEffect, packet); }
void Battle::OnFightBuffAdd(const Packet& packet) { ToShowManager(BattleShowManager::Kind::AddBuff, packet); }
void Battle::OnFightBuffUpdate(const Packet& packet) { ToShowManager(BattleShowManager::Kind::UpdateBuff, packet); }
void Battle::OnFightBuffRemove(const Packet& packet) { ToShowManager(BattleShowManager::Kind::RemoveBuff, packet); }

// The body is decoded here for the broadcast, while the manager gets the raw packet. A body that
// fails to decode reaches neither. Listeners receive a pointer to the member hpChange_, which the
// next such frame overwrites, so they must copy what they want to keep.
void Battle::OnFightHpChange(const Packet& packet) {
  if (!Decode(packet, hpChange_, "Battle.OnFightHpChange")) return;
  ToShowManager(BattleShowManager::Kind::AddHpChange, packet);
  // Boss HP bars and guides listen before the login answer too.
  Messenger::Broadcast(kBossHPChange, &hpChange_);
}

// --- Skills -----------------------------------------------------------------------

void Battle::OnBossSpeak(const Packet& packet) {
  auto message = Net::DecodeOrLog<Pb::Battle_Boss_Speak>(packet, "Battle.OnBossSpeak");
  if (!message) return;
  if (BattleWindowView* ui = BattleUI()) ui->ShowBossSpeak(message->id());
}

void Battle::OnUseSkillNotify(const Packet& packet) {
  auto message = Net::DecodeOrLog<Pb::Fight_UseSkillNotify>(packet, "Battle.OnUseSkillNotify");
  if (!message) return;
  // An unknown skill id is logged and ends the handler, because the checks below read the row.
  auto row = Config::SkillInfoItem::GetItem(message->skillid());
  if (!row) {
    Qz::Logger::LogError(message->skillid());
    return;
  }
  // The tip is shown for skills of type 2 unless the skill's name equals this text. If the text is
  // not found, the name is not compared and the tip appears.
  const auto aiText = Localization::GetString("-400224");
  BattleWindowView* ui = BattleUI();
  if (row->skill_type == 2 && ui && (!aiText || row->name != *aiText)) ui->ShowAiSkillTip(*row, message->unitid());
}

void Battle::RecieveUnionSkillNotify(const Packet& packet) {
  auto message = Net::DecodeOrLog<Pb::Battle_ComboSkillNotify>(packet, "Battle.RecieveUnionSkillNotify");
  BattleWindowView* ui = BattleUI();
  // The window is a condition for the whole frame: without it the units get no pulse either.
  if (!message || !ui) return;
  ui->OnRecieveComboSkill(*message);
  for (const auto& entry : message->unitandskill()) {
    FightCharacter* unit = BattleUnits::GetFightCharacter(entry.key());
    if (!unit) continue;
    // The row may be null. ReleasePulse then falls back to its default timing, so a skill without
    // a table row still shows.
    auto row = Config::SkillInfoItem::GetItem(entry.value());
    engine::DOTween::Kill(unit->gameObject());
    if (unit->mainBody && !SDKInterface::IsBanShuReview()) ReleasePulse(*unit, row.get());
  }
}

// The release answer after its PP step: the window, the pulse and, for a
// costly skill of the own living pet, control of that pet.
void Battle::OnReleaseAnswer(const Pb::Fight_ReleaseSkillResponse& answer) {
  // Stays null when there is no battle window or the window knows no skill for the slot. The pulse
  // below then uses its default timing.
  Config::Ptr<Config::SkillInfoItem> row;
  if (BattleWindowView* ui = BattleUI()) {
    if (const SkillInfo* info = ui->OnSkillResponse(answer.slot())) row = Config::SkillInfoItem::GetItem(info->skillid);
  }
  FightCharacter* unit = BattleUnits::GetFightCharacter(answer.unitid());
  if (!unit) return;
  if (unit->mainBody && !SDKInterface::IsBanShuReview()) ReleasePulse(*unit, row.get());
  // The type test comes before the cast and makes it valid. A cost of 5 passes, a cost of 4 does
  // not.
  if (answer.costpp() >= 5 && unit->type == Character::CharacterType::Pet) static_cast<Pet*>(unit)->OnPointerClick_Do();
}

void Battle::ReleasePulse(FightCharacter& unit, const Config::SkillInfoItem* row) {
  engine::SceneObject* body = unit.mainBody.get();
  if (!body) return;
  // Inactive children are searched too. Of the renderers found, only the first one's material
  // changes.
  auto renderers = body->GetComponentsInChildren<engine::SkinnedMeshRenderer>(true);
  if (renderers.empty()) return;
  std::shared_ptr<engine::Material> material = renderers.front()->material();
  if (!material) return;
  if (Character::FresnelShader) material->SetShader(Character::FresnelShader);
  // The look's values are copied from the shared template to this unit's material, so the template
  // itself stays unchanged.
  if (const auto& tpl = Character::FresnelMat) {
    for (const char* name : {"_FresnelColor", "_OutlineColor"}) material->SetColor(name, tpl->GetColor(name));
    for (const char* name : {"_FresnelBias", "_FresnelScale", "_FresnelStrength", "_OutlineWidth"})
      material->SetFloat(name, tpl->GetFloat(name));
  }
  const float parentScale = body->parent() ? body->parent()->lossyScale().x : 1.0f;
  // The size is derived from baseScale and not from the body's present scale. A pulse that starts
  // while the body is still swollen therefore returns to the same size.
  const engine::Vector3 base = unit.baseScale * parentScale;
  // Without a row the pulse is timed as for 1.1 seconds.
  const float reduce = row ? row->ReduceTimeing : 1.1f;
  // Guard (both waits below): a ReduceTimeing shorter than the tweens gives
  // no wait rather than a negative one.
  engine::Ref<engine::SceneObject> bodyRef(body);
  engine::DOTween::Sequence()
      .Append(engine::DOScale(body, base * 3.0f, 0.3f))
      .Append(engine::DOScale(body, base * 2.0f, 0.1f))
      .AppendInterval(std::max(0.0f, reduce - 0.4f))
      .Append(engine::DOScale(body, base, 0.3f))
      .SetTarget(body)
      .OnComplete([bodyRef, base] {
        // The end size is set outright. The body may be destroyed while the tween runs, hence the
        // check through the Ref.
        if (engine::SceneObject* b = bodyRef.get()) b->SetLocalScale(base);
      });
  // The getter reads this number and not the material, so the fade starts from 1 whatever opacity
  // the material had. Both lambdas share ownership, which keeps the number alive after the method
  // returns.
  auto opacity = std::make_shared<float>(1.0f);
  auto setter = [material, opacity](float v) {
    *opacity = v;
    material->SetFloat("_Opacity", v);
  };
  auto getter = [opacity] { return *opacity; };
  engine::DOTween::Sequence()
      .Append(engine::DOTween::To(getter, setter, 0.4f, 0.2f).SetTarget(body))
      .AppendInterval(std::max(0.0f, reduce - 0.2f))
      .Append(engine::DOTween::To(getter, setter, 1.0f, 0.3f).SetTarget(body))
      .SetTarget(body)
      .OnComplete([material] {
        // The captured shared_ptr keeps the material alive until this point. The shader ends as
        // NormalShader, whichever one was set before the pulse.
        if (Character::NormalShader) material->SetShader(Character::NormalShader);
      });
}
