#pragma once
// Registers the map's gear, rooms, gates, bus stations and ship windows with
// the component registry.
void RegisterMapTravel();

// Whether the NPC dialogue window (WinNpcDialog) is open: the map's entry
// prompts stay hidden meanwhile.
bool NpcDialogOpen();

// Connects path travel and the map's ways through both ways: path travel's
// mount and bus-or-ship hooks reach Player::RideOn and MapTransferBusShip,
// the stations' and quays' windows start path travel's journeys and ask its
// role check. The executable calls it once; tests install what they fake.
void InstallMapTravelHooks();
