#pragma once
// The air drop's windows, on NDCAirDrop:
//
// - WinAirDrop ("airdrop_ui"/"AirDrop_info"), from the HUD's air-drop
//   button and link 31: the exchange table (each recipe's goods needed
//   against those carried, its rewards, the exchanges left) with the walk to
//   a drop area (only while carrying nothing), the walk to the exchange NPC
//   (whose arrival opens the exchange window), the rules, the give-up and
//   the test refresh (a test command the server accepts or ignores).
// - WinAirDropExchange ("AirDrop_Exchange") at the event NPC: the same
//   table with an exchange button per recipe, rebuilt after each exchange
//   (rows made once, then updated); the give-up and the rules.
// - WinAirDropRegulation ("AirDrop_regulation"): the rules; a touch closes
//   it.
//
// Both event windows close when the air drop ends ("AirDropClosed").
//
// Threads: main thread only.

#include <any>
#include <cstdint>
#include <map>

#include "engine/core/Ref.h"
#include "ui/windows/MainWin.h"

namespace Pb {
class AirDrop_Exchange_Response;
}
namespace Config {
struct AirDropReward;
}

namespace airdropparts {
// Fills (or refreshes) the table under `content` from its template "item";
// `rows` keeps each recipe's row. In the exchange window the count reads
// "left/allowed" and each row's exchange button is hooked to `exchange`.
void FillTable(MainWin* owner, engine::SceneObject* content, std::map<int32_t, engine::Ref<engine::SceneObject>>& rows,
               bool exchangeWindow, const std::function<void(int32_t)>& exchange);
void AskGiveUp(MainWin* owner);
void OpenRules();
}  // namespace airdropparts

class WinAirDrop : public MainWin {
 public:
  static constexpr const char* kClassName = "WinAirDrop";
  static void Register();

  void OnGoPos();
  void OnExchange();
  void OnStart();
  void AirDropClosed();

  engine::Ref<engine::SceneObject> Top, bottom, center, Exit, regulation, exchange, giveup, goPos, start,
      rewardTemplate;
  std::map<int32_t, engine::Ref<engine::SceneObject>> rows;

 protected:
  void Start() override;
  void OnDestroy() override;
};

class WinAirDropExchange : public MainWin {
 public:
  static constexpr const char* kClassName = "WinAirDropExchange";
  static void Register();

  void Refresh();
  void OnExchange(int32_t rewardId);
  void RecAirDropExchange(const std::shared_ptr<Pb::AirDrop_Exchange_Response>& response);
  void AirDropClosed();
  void OnClose();

  engine::Ref<engine::SceneObject> Top, bottom, center, Exit, regulation, giveup, rewardTemplate;
  std::map<int32_t, engine::Ref<engine::SceneObject>> rewardDic;

 protected:
  void Start() override;
  void OnDestroy() override;
};

class WinAirDropRegulation : public MainWin {
 public:
  static constexpr const char* kClassName = "WinAirDropRegulation";
  static void Register();
  engine::Ref<engine::SceneObject> bgBtn;

 protected:
  void Start() override;
};
