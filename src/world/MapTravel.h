#pragma once
// Registers the map's gear, rooms, gates, bus stations and ship windows with
// the component registry.
void RegisterMapTravel();

// Whether the NPC dialogue window (WinNpcDialog) is open: the map's entry
// prompts stay hidden meanwhile.
bool NpcDialogOpen();
