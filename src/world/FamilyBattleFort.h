#pragma once
// FamilyBattleFort: marks a fort's flag on the main map with its fort row.
// The fort's own behaviour (its tip and capture state) is not built yet;
// the flag carries the row for it.
//
// Threads: main thread only.

#include "engine/core/Component.h"
#include "tables/FamilyTables.h"
#include "tables/Rows.h"

class FamilyBattleFort : public engine::Component {
 public:
  Config::Ptr<Config::FamilyBattle> fort;
};
