#pragma once
// Registers the boss controllers (world and family bosses, club bosses, the
// light house) and the boss windows under their class names. Idempotent;
// call before the controllers are created.
void RegisterBossTypes();
