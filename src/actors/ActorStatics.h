#pragma once
// The actors' process-wide state: the map scene's answers (ActorWorld), its
// actors (CharacterManager) and
// the hooks the layers above install (the NPCs', the NPC dialogue's and its
// task rows', the battle-field pets' and the follow camera's), each
// registered with its reset and its at-default check. The world's
// registration calls it; a test that stands on the actors alone calls it
// itself.

void RegisterActorStatics();
// Whether no map scene has installed its answers (ActorWorld::Install).
bool ActorWorldAtDefault();
