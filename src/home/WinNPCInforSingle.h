#pragma once
// WinNPCInforSingle: one row of the world map's NPC list. It shows the NPC's
// name (texts "Text" and "ON/Text") and, when tapped, walks the player to
// the NPC and closes the world map. A team member who follows the captain
// stops following first; one whose follow state is 2 is told no.
//
// Threads: main thread only.

#include <string>

#include "engine/core/Ref.h"
#include "tables/Rows.h"
#include "ui/windows/MainWin.h"

namespace Config {
struct NPCData;
}
namespace engine {
class PointerEventData;
class Text;
}  // namespace engine

class WinNPCInforSingle : public MainWin {
 public:
  const Config::Ptr<Config::NPCData>& MyNPCData() const { return myNPCData_; }
  void SetMyNPCData(Config::Ptr<Config::NPCData> row) { myNPCData_ = std::move(row); }

  void InitData(Config::Ptr<Config::NPCData> row);
  void ClickNPC();

 private:
  Config::Ptr<Config::NPCData> myNPCData_;
  engine::Ref<engine::Text> _text1, _text2;
};
