/*
 * Looks up how much of a table cost the player holds; without a current user, or for an unhandled
 * kind, the answer is 0.
 */
#include "family/FamilyCosts.h"

#include "model/ItemBase.h"
#include "model/User.h"
#include "tables/SkillTables.h"

namespace familycosts {

int64_t Holding(int32_t kind, int32_t id) {
  if (kind == 2) {
    const Model::User* me = Model::User::Me.get();
    auto stack = me ? me->FindPileItems(id) : nullptr;
    return stack ? stack->Num : 0;
  }
  if (kind == 1) return Config::SkillInfoItem::GetCurrencyNum(static_cast<int64_t>(id));
  return 0;
}

}  // namespace familycosts
