#pragma once
// MapBattle: what the map scene knows of the battle it holds in
// MapScene::battle. The battle session lives in a library above this one and
// installs `create`; without it a start notice makes no battle.
//
// Threads: main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Pb {
class Battle_Started_Notify;
}
class MapScene;

class MapBattle {
 public:
  virtual ~MapBattle() = default;
  virtual int64_t BattleGroundId() const = 0;
  virtual const std::string& BattleToken() const = 0;
  // The battle server's time estimate (ms).
  virtual int64_t NowTime() const = 0;
  // Once per frame, before the actors' update.
  virtual void update() = 0;
  // Ends the session; the scene's slot is empty afterwards.
  virtual void CloseBattle() = 0;
  // The battle's kind (Battle.NowBattleType; 3 is a drama battle).
  virtual int32_t BattleKind() const = 0;

  // Makes the session of a start notice (battle type not 0).
  static inline std::function<std::shared_ptr<MapBattle>(MapScene&, const Pb::Battle_Started_Notify&)> create;
};
