/*
 * Checks the table of message ids from two sides: known ids are looked up and compared with their
 * name and connection, then the whole table is walked to test the rules that every entry must
 * meet. A new entry has to satisfy the second test even if nobody adds it to the first.
 */
#include "protocol/PbID.h"
#include "protocol/ids/CommonIds.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

TEST(PbIDTest, TableStartsWithTheHeartbeatAndNamesKnownIds) {
  const auto entries = PbID::MessageEntries();
  ASSERT_FALSE(entries.empty());
  EXPECT_EQ(entries[0].name, "None");
  EXPECT_EQ(PbID::ToUInt(entries[0].value), 0u);

  struct Case {
    uint32_t id;
    const char* name;
    ClientType client;
  };
  // The names are compared letter by letter, so the spelling in the table counts. The samples
  // include ids whose name suggests another connection than they have: BattleStarted, 100003,
  // belongs to Game because it lies outside the battle range.
  for (const Case& c : {Case{502, "GmLogin", ClientType::Game}, Case{10000, "Ping", ClientType::Battle},
                        Case{10313, "UserHelpTransfer", ClientType::Game},
                        Case{30300, "GashaponLot", ClientType::Game},
                        Case{70800, "TaskUserGuideRequest", ClientType::Game},
                        Case{1010001, "MapLoaded", ClientType::Map}, Case{1010201, "MapRide", ClientType::Map},
                        Case{1020007, "BattleConnect", ClientType::Battle},
                        Case{1020001, "BattleLoaded", ClientType::Battle},
                        Case{1020212, "BattleTarget", ClientType::Battle},
                        Case{1020239, "BattleUpdaEffect", ClientType::Battle},
                        Case{100003, "BattleStarted", ClientType::Game},
                        Case{70802, "NpcChallengeResult", ClientType::Game},
                        Case{270015, "LightHouseFirstPassNotify", ClientType::Game},
                        Case{2010000, "WorldMapIdStart", ClientType::Game},
                        Case{2020000, "WolrdBattleIdStart", ClientType::Game},
                        Case{2029999, "WolrdBattleIdEnd", ClientType::Game},
                        Case{99800035, "TestSendChatMsg", ClientType::Game}}) {
    const PbID::MessageEntry* entry = PbID::FindEntry(c.id);
    ASSERT_NE(entry, nullptr) << c.id;
    EXPECT_EQ(entry->name, c.name);
    EXPECT_EQ(entry->client, c.client) << c.name;
  }
  // An id between known ones that has no entry gives null, so callers must check before they use
  // the result.
  EXPECT_EQ(PbID::FindEntry(10003), nullptr);
}

// Rules every family's lines must keep.
TEST(PbIDTest, TableIsOrderedUniqueAndOnTheRightConnections) {
  std::set<std::string_view> names;
  uint32_t previous = 0;
  // The first entry has id 0, equal to the starting value of previous, and would fail the
  // comparison without this flag. From then on strictly rising ids also rule out duplicates.
  bool first = true;
  for (const PbID::MessageEntry& entry : PbID::MessageEntries()) {
    const uint32_t id = PbID::ToUInt(entry.value);
    EXPECT_TRUE(names.insert(entry.name).second) << "name twice: " << entry.name;
    if (!first) {
      EXPECT_GT(id, previous) << entry.name << " is out of value order";
    }
    first = false;
    previous = id;

    ClientType expected = ClientType::Game;
    if (id >= 1010000 && id <= 1019999) expected = ClientType::Map;
    // Ping is the exception to the ranges: its id 10000 would make it a Game message, yet it
    // belongs to Battle.
    if ((id >= 1020000 && id <= 1029999) || entry.value == PbID::Message::Ping) expected = ClientType::Battle;
    EXPECT_EQ(entry.client, expected) << entry.name;
  }
}
