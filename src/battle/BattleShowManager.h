#pragma once
// BattleShowManager: turns the battle server's effect, buff and HP frames
// into what the player sees, each at the battle time the frame names.
//
// The session owns one per battle and hands it every frame (Take decodes
// and calls AddEffect, UpdateEffect, RemoveEffect, AddBuff, UpdateBuff,
// RemoveBuff or AddHpChange); `update` runs once a frame and makes five
// passes in this order: waiting effects (trigger ByTime only), buff
// additions, buff removals, HP changes, effect removals. An entry whose
// `time` is not later than the battle clock is handled and leaves its
// queue; later entries stay, in order, without blocking later due ones.
//
// Effects: one scene object per started effect, named after its row's
// `resName`, with a SkillEffect that keeps its lifetime and flight and, on
// its end, starts the effects waiting for its hit (trigger WhenHitTarget
// with that `hitEffId`). Hit waiters are kept by `hitEffId`, so an end
// looks only at its own waiters; they wait until removed, also when their
// source ended. Buffs: one object per shown buff, hung on its unit, with a
// Buff component. HP changes: the window's number, the units' HP and
// records, and a one-second hit effect at the struck unit.
//
// Repeats: the queues keep every entry until it falls due (an effect with
// another trigger waits for ever). An effect or buff stored under an id
// already in use replaces it: an old effect with a duration or a flight
// runs on until it ends by itself; any other old object is destroyed. A buff removal
// does not look at waiting additions. Destory ends what is shown and leaves
// the waiting queues to the manager's end.
//
// Templates: effect templates are cached by resource name as inactive
// copies under "skillEffsHolder" (static, shared by all battles); an entry
// whose copy died (a scene change) is dropped and loaded again from the
// bundle "skilleffect".
//
// Ownership: effect and buff objects are scene objects; the manager keeps
// Refs and destroys them. Components point back at the manager only while
// it lives (Destory and the destructor detach them).
// Threads: main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "protocol/battle/battle.pb.h"
#include "protocol/battle/fight.pb.h"
#include "tables/EffectTables.h"
#include "tables/SkillTables.h"

namespace Net {
class NetPacket;
}
namespace engine {
class SceneObject;
class SceneObjectTemplate;
}  // namespace engine
class BattleShowManager;
class Character;
class FightCharacter;
class SkillEffectMove;

// One started effect.
class SkillEffect : public engine::Component {
 public:
  SkillEffect();
  ~SkillEffect() override;

  int64_t ID = 0;
  int64_t protoID = 0;
  std::unique_ptr<SkillEffectMove> effMove;
  int64_t startTime = 0;
  int64_t duration = 0;
  BattleShowManager* battleManager = nullptr;

  void Init(const Pb::Fight_PlayEffect& message, const Config::EffectItem& row, BattleShowManager* manager);
  void EffMoveCompleted();
  void EffDestory();
  bool ended() const { return ended_; }

 protected:
  void Update() override;

 private:
  bool ended_ = false;
};

// One shown buff.
class Buff : public engine::Component {
 public:
  int64_t startTime = 0;
  int64_t id = 0;
  engine::Ref<Character> ch;
  int32_t stack = 0;
  int64_t endTime = 0;

  void InitBuff(const Pb::Fight_BuffAdd& message);
  void UpdateBuff(const Pb::Fight_BuffUpdate& message);
  void Remove();
};

// The battle window's record of one skill slot.
struct SkillInfo {
  std::string skillid;
  int64_t uintid = 0;
  int64_t userid = 0;
  int64_t initTime = 0;
  int32_t level = 0;
  bool isShare = false;
  bool iscombo = false;
  Config::Ptr<Config::SkillInfoItem> item;

  explicit SkillInfo(const Pb::Fight_SkillInfo& info) { UpdateSkillInfo(info); }
  void UpdateSkillInfo(const Pb::Fight_SkillInfo& info);
};

class BattleShowManager {
 public:
  using Packet = std::shared_ptr<Net::NetPacket>;
  enum class EffHangType : int32_t { Role = 1, PlayEff = 2, Flyer = 3, RoleFoot = 4, HitPoint = 5 };
  enum class EffTrrigerType : int32_t { ByTime = 1, WhenHitTarget = 2 };
  // The frame kinds the session hands over.
  enum class Kind : uint8_t {
    AddEffect, UpdateEffect, RemoveEffect, AddHpChange, AddBuff, UpdateBuff, RemoveBuff, RemoveUnitBuffs,
  };
  static constexpr float kEndedEffectLinger = 5;  // s an ended effect's object lives on, hidden
  static constexpr float kHitEffectLife = 1;      // s

  BattleShowManager();
  ~BattleShowManager();
  BattleShowManager(const BattleShowManager&) = delete;
  BattleShowManager& operator=(const BattleShowManager&) = delete;

  // A frame of one of the kinds above (a body that does not decode is
  // logged and dropped).
  void Take(Kind kind, const Packet& packet, int64_t unitId = 0);

  void update();
  void AddEffect(const Pb::Fight_PlayEffect& message);
  void UpdateEffect(const Pb::Fight_PlayEffect& message);
  void RemoveEffect(const Pb::Fight_RemoveEffect& message);
  void AddBuff(const Pb::Fight_BuffAdd& message);
  void UpdateBuff(const Pb::Fight_BuffUpdate& message);
  void RemoveBuff(const Pb::Fight_BuffRemove& message);
  // At once: every shown buff of that unit and every buff whose unit is gone.
  void RemoveBuff(int64_t unitId);
  void AddHpChange(const Pb::Fight_HPChange& message);
  void Destory();

  // --- Holders and templates (static, shared by all battles) ---
  static engine::SceneObject* skillEffsHolder();
  static engine::SceneObject* GetFlyerHangParent();
  static void AddSkillEffTemplate(const std::string& name, const std::shared_ptr<engine::SceneObjectTemplate>& tpl);
  // The live cached copy, or none (a dead one is dropped).
  static engine::SceneObject* CachedTemplate(const std::string& name);
  static void AddEffectToObject(const std::string& name, engine::SceneObject* parent, float scale);
  static engine::Vector3 GetOffsetPos(const engine::SceneObject& unit, const Config::Array<float>& offset);
  // Forgets the cache and the holders (tests); registered with the battle
  // window's types.
  static void ResetStatics();
  // Whether nothing is cached and no holder is alive.
  static bool StaticsAtDefault();

  void SetEffObjHangPoint(engine::SceneObject& obj, int64_t hangId, const Pb::Vector3* hangPos,
                          const Pb::Vector3* rotation, const Config::EffectItem& row, bool isBuff);
  void SkillEffCompleted(SkillEffect& eff);
  void SkillEffDestory(SkillEffect& eff);

  // --- State (read by tests and the window) ---
  // Effects waiting by time (and other trigger types), in arrival order.
  struct WaitingEffect {
    uint64_t seq;
    Pb::Fight_PlayEffect message;
  };
  std::vector<WaitingEffect> waitEfflist;
  // WhenHitTarget effects by hitEffId, each list in arrival order.
  std::unordered_map<int64_t, std::vector<WaitingEffect>> hitWaiters;
  std::vector<Pb::Fight_RemoveEffect> removeEfflist;
  std::unordered_map<int64_t, engine::Ref<SkillEffect>> skillEffs;
  std::unordered_map<int64_t, engine::Ref<Buff>> buffDic;
  std::vector<Pb::Fight_BuffAdd> buffAddlist;
  std::vector<Pb::Fight_BuffRemove> buffRemovelist;
  std::vector<Pb::Fight_HPChange> hpChangelist;

  size_t WaitingEffects() const { return waitEfflist.size() + hitWaiting_; }
  SkillEffect* GetEffect(int64_t id) const;
  Buff* GetBuff(int64_t id) const;

 private:
  static int64_t Now();
  void QueueEffect(const Pb::Fight_PlayEffect& message, uint64_t seq);
  // Takes a waiting entry out of whichever list holds it; false when none.
  bool TakeFirstWaiting(int64_t id, WaitingEffect& out);
  void CreateEffect(const Pb::Fight_PlayEffect& message);
  void CreateBuff(const Pb::Fight_BuffAdd& message);
  void HandleBuffRemove(const Pb::Fight_BuffRemove& message);
  void CreateHpChange(const Pb::Fight_HPChange& message);
  void AddBeAttackEffect(const Pb::Fight_HPChange& message, FightCharacter& unit);
  void HandleEffectRemove(const Pb::Fight_RemoveEffect& message);
  void DestroyBuffObject(Buff* buff);
  void DetachEffects();

  uint64_t nextSeq_ = 1;
  size_t hitWaiting_ = 0;
  // Effects replaced under their id that run on until they end by
  // themselves; the teardown ends them with the rest.
  std::vector<engine::Ref<SkillEffect>> replacedEffs_;
  // Reused decode objects of the frequent frames.
  Pb::Fight_PlayEffect effect_;
  Pb::Fight_PlayEffects effects_;
  Pb::Fight_HPChange hpChange_;
};
