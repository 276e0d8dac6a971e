#pragma once
// A battle session that only stands in the map scene's slot: the scene is in
// battle while it is there, and nothing else happens.

#include <cstdint>
#include <string>

#include "world/MapBattle.h"

namespace maptest {

class StandingBattle : public MapBattle {
 public:
  int64_t BattleGroundId() const override { return 1; }
  const std::string& BattleToken() const override { return token_; }
  int64_t NowTime() const override { return 0; }
  void update() override {}
  void CloseBattle() override {}
  int32_t BattleKind() const override { return type; }

  int32_t type = 0;

 private:
  std::string token_;
};

}  // namespace maptest
