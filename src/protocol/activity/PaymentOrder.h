#pragma once
// PaymentOrder: the one road of every real-money purchase. For a recharge
// row it posts the order form to the web back-end
// ("<GMUrlBase>/api/<SDK type>/pay/start", eleven URL-encoded fields in a
// fixed order), reads the JSON answer and hands its "data" to the platform
// SDK (SDKInterface::Pay). The credit itself arrives later as the game
// server's recharge notice; nothing here changes recharge state.
//
// Three owners use the road, each with its own PaymentOrder (its busy flag
// `waitPayCreate`): the recharge controller, each medal window and each
// medal tip window. They differ in the wording of a failure's detail
// (Style) and in the component the answer routine runs on (the runner given
// to Play): the medal tip closes right after confirming, so its routine
// runs on Main and holds nothing of the window.
//
// One order at a time per owner: a second Play while one runs shows the tip
// "-300326" for 5 s and sends nothing. Every failure (a status other than
// 200, a refusal, an error in "data", an unreadable answer) ends in the tip
// "-300327" with its detail for 5 s and frees the flag. The request has no
// time-out: the flag stays set until the back-end answers, so an order the
// back-end is still making is never followed by a second one. Clear()
// (logout, a return to login) stops a running order and frees the flag.
//
// Secrets: the access token goes in the form body only; the answer is
// logged at debug level through SecretRedaction, never as it stands.
//
// Threads: main thread only.

#include <memory>
#include <string>

#include "engine/core/RoutineFwd.h"
#include "engine/web/WebRequest.h"

namespace Config {
struct GameRecharge;
}
namespace engine {
class Component;
}

class PaymentOrder {
 public:
  // How a failure's detail reads: the controller prefixes it
  // ("responseCode:500", "msg:...", "error_description:...",
  // "json格式错误"); the medal windows give the bare value and, for an
  // unreadable answer, the error's text.
  enum class Style { Controller, Window };

  static constexpr float kTipSeconds = 5;
  static constexpr const char* kBusyTip = "-300326";
  static constexpr const char* kFailedTip = "-300327";
  static constexpr const char* kUnreadableDetail = "json格式错误";
  // The application's product name (as the game's Chinese texts name it),
  // the first word of the order's subject.
  static constexpr const char* kProductName = "米尔谷";

  explicit PaymentOrder(Style style) : style_(style) {}
  ~PaymentOrder();
  PaymentOrder(const PaymentOrder&) = delete;
  PaymentOrder& operator=(const PaymentOrder&) = delete;

  // Starts one order for `row`, its answer awaited by a routine on `runner`
  // (the routine stops with the runner).
  void PlayReChargeOrder(const Config::GameRecharge& row, engine::Component* runner);
  // An order of this owner is being created.
  bool Busy() const;
  // Stops the running order, if any; the flag is free.
  void Clear();

  // The parts of the request, for the road and its tests.
  static std::string Address();
  static engine::WebRequest::FormFields Form(const Config::GameRecharge& row);
  // The shortest text that reads back as the same 32-bit float ("6", "6.5").
  static std::string AmountText(float amount);
  // "game_detail": the server and the role as compact JSON.
  static std::string GameDetail();

 private:
  struct Flag;
  // Static: it may outlive its owner (the medal tip window).
  static engine::Routine CreateOrder(std::shared_ptr<engine::WebRequest> request, std::shared_ptr<Flag> flag,
                                     Style style);
  static void Fail(const std::string& detail);

  Style style_;
  std::shared_ptr<Flag> waitPayCreate;
};
