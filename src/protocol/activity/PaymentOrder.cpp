/*
 * Posts a recharge order to the web back-end, waits for the JSON answer in a routine and passes
 * its payment data to the platform SDK. PlayReChargeOrder builds the request and starts
 * CreateOrder on the given component. The two sides share a Flag, through which the owner sees
 * whether an order is running and the routine sees whether it was cleared. CreateOrder sets the
 * flag done on its way out, whether the order reached the SDK or ended in a tip from Fail.
 */
#include "protocol/activity/PaymentOrder.h"

#include <charconv>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

#include "boot/sdk/ClientJson.h"
#include "boot/sdk/SDKHooks.h"
#include "boot/sdk/SDKInterface.h"
#include "boot/sdk/SecretRedaction.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/RichText.h"
#include "model/User.h"
#include "net/NetDataControllerManager.h"
#include "protocol/activity/activity_records.pb.h"
#include "protocol/common/NDCAccount.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "tables/RechargeTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowManager.h"

// Held by both the owner and the routine through shared pointers, so the routine can still read
// and set it after its PaymentOrder is gone.
struct PaymentOrder::Flag {
  engine::RoutineHandle routine;
  // Set by the routine when the order ends or by Clear; once true it is not reset, as a new order
  // gets a new Flag.
  bool done = false;
};

namespace paymentorder_detail {

// Aborts the request when the routine ends early (its runner died, or the
// owner cleared the order), so no answer is read after that.
struct PaymentRequestGuard {
  std::shared_ptr<engine::WebRequest> request;
  ~PaymentRequestGuard() {
    // Aborts only a request still under way; after a normal answer the destructor has nothing to
    // do.
    if (request && request->result() == engine::WebRequestResult::InProgress) request->Abort();
  }
};

}  // namespace paymentorder_detail

namespace {

// One warning for the whole process, however many orders and owners follow.
bool paymentBaseWarned = false;

// Gives "0" while no server is chosen, so the form field is never empty.
std::string PaymentServerId() {
  const auto server = SDKHooks::ServerInfo();
  return std::to_string(server ? server->id : 0);
}

}  // namespace

PaymentOrder::~PaymentOrder() = default;

// The check on the routine covers a runner that died in mid-order: `done` is then still false, but
// the owner is free to order again.
bool PaymentOrder::Busy() const { return waitPayCreate && !waitPayCreate->done && waitPayCreate->routine.IsRunning(); }

void PaymentOrder::Clear() {
  if (!waitPayCreate) return;
  // The member is emptied first, and the local pointer keeps the Flag alive while its routine is
  // being stopped.
  std::shared_ptr<Flag> flag = std::move(waitPayCreate);
  flag->done = true;
  flag->routine.Stop();
}

// Formats the float itself, not a double made from it: 0.1f gives "0.1" and not "0.10000000149".
// The shortest form of a float fits well within 32 characters, so the result's error code is not
// looked at.
std::string PaymentOrder::AmountText(float amount) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, amount);
  return std::string(buffer, result.ptr);
}

std::string PaymentOrder::Address() {
  const std::string base = SDKInterface::GMUrlBase();
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  if (!paymentBaseWarned && base.rfind("https://", 0) != 0) {
    paymentBaseWarned = true;
    Qz::Logger::LogWarning("The web back-end's address is not https: payment orders travel unencrypted");
  }
  return Qz::Format("{0}/api/{1}/pay/start", base, SDKInterface::SDK_Type());
}

std::string PaymentOrder::GameDetail() {
  const auto server = SDKHooks::ServerInfo();
  const Model::User* me = Model::User::Me.get();
  // The ordered type writes the keys in the order they are set below; the plain json type would
  // sort them by name.
  nlohmann::ordered_json detail = nlohmann::ordered_json::object();
  detail["serverid"] = PaymentServerId();
  detail["servername"] = server ? server->name : std::string();
  detail["accountid"] = std::to_string(me ? me->ID : 0);
  detail["rolename"] = me ? me->Nick : std::string();
  return ClientJson::Write(detail);
}

engine::WebRequest::FormFields PaymentOrder::Form(const Config::GameRecharge& row) {
  // Stays empty when there is no account controller or it holds no token; the order is sent all
  // the same.
  std::string token;
  if (auto* account = dynamic_cast<NDCAccount*>(NetDataControllerManager::Singleton().GetModel(NDCType::NDCAccount)))
    if (const auto& held = account->Token()) token = held->accesstoken();
  const Model::User* me = Model::User::Me.get();
  const std::string roleId = std::to_string(me ? me->ID : 0);
  // The price is the second number of `spend`: {1, 6.5} gives the amount "6.5", while a list with
  // fewer than two entries gives "0".
  const float price = row.spend.size() > 1 ? row.spend[1] : 0.0f;
  return {
      {"token", token},
      {"user_id", roleId},
      {"amount", AmountText(price)},
      {"subject", Qz::Format("{0} {1}", kProductName, "充值")},
      {"description", row.Name},
      {"item_id", std::to_string(row.recharge_id)},
      {"platform", "Android"},
      {"channel", SDKInterface::ChannelName()},
      {"serverId", PaymentServerId()},
      {"sdk_id", SDKInterface::SDK_Id()},
      {"game_detail", GameDetail()},
  };
}

void PaymentOrder::PlayReChargeOrder(const Config::GameRecharge& row, engine::Component* runner) {
  Qz::Logger::LogError(Qz::Format("点击充值 recharge_id = {0}", row.recharge_id));
  if (Busy()) {
    if (WindowManager* windows = WindowManager::Instance().get()) windows->ShowTip(kBusyTip, kTipSeconds);
    return;
  }
  if (!runner) {
    Qz::Logger::LogError("PlayReChargeOrder: nothing to run the order on");
    return;
  }
  // Address and form are built before the routine starts, so the routine keeps no reference to
  // `row`, which need not outlive this call.
  auto request = engine::WebRequest::PostForm(Address(), Form(row));
  auto flag = std::make_shared<Flag>();
  // Replaces the Flag of an order that has ended; Busy has just ruled out a running one.
  waitPayCreate = flag;
  flag->routine = runner->StartRoutine(CreateOrder(std::move(request), flag, style_));
}

void PaymentOrder::Fail(const std::string& detail) {
  // The detail may quote the back-end's own words.
  if (WindowManager* windows = WindowManager::Instance().get())
    windows->ShowTip(Localization::StrFormat(kFailedTip, engine::RichText::Escape(detail)), kTipSeconds, false, false);
}

// Takes its parameters by value, so the coroutine frame owns them across the wait.
engine::Routine PaymentOrder::CreateOrder(std::shared_ptr<engine::WebRequest> request, std::shared_ptr<Flag> flag,
                                          Style style) {
  paymentorder_detail::PaymentRequestGuard guard{request};
  co_await request->SendWebRequest();
  // Clear may have run during the wait; the answer is then dropped without a tip.
  if (flag->done) co_return;
  const bool controller = style == Style::Controller;
  if (request->responseCode() != 200) {
    flag->done = true;
    const std::string code = std::to_string(request->responseCode());
    Fail(controller ? "responseCode:" + code : code);
    co_return;
  }
  const std::string body = request->text();
  // A missing key, a wrong type and broken JSON all throw, and so share the one exit in the catch
  // block.
  try {
    const nlohmann::ordered_json reply = nlohmann::ordered_json::parse(body);
    Qz::Logger::LogFormat("pay return={0}", SecretRedaction::JsonText(reply));
    const auto& code = reply.at("code");
    if (!code.is_number_integer()) throw std::invalid_argument("\"code\" is not an integer");
    if (code.get<int64_t>() != 0) {
      flag->done = true;
      // With code 7 and msg "closed" the controller shows "msg:closed" and a window "closed". An
      // answer without a msg throws here and ends as unreadable, still with a single tip.
      const std::string msg = reply.at("msg").get<std::string>();
      Fail(controller ? "msg:" + msg : msg);
      co_return;
    }
    const auto& data = reply.at("data");
    if (!data.is_object()) throw std::invalid_argument("\"data\" is not an object");
    // An absent or empty "error" counts as success; a value that is not a string throws and makes
    // the answer unreadable.
    if (auto error = data.find("error"); error != data.end() && !error->get<std::string>().empty()) {
      flag->done = true;
      const std::string description = data.at("error_description").get<std::string>();
      Fail(controller ? "error_description:" + description : description);
      co_return;
    }
    // The flag is still held while Pay runs and is freed only once it returns.
    SDKInterface::Pay(data);
    flag->done = true;
  } catch (const std::exception& e) {
    Qz::Logger::LogErrorFormat("CreateOrder: the back-end's answer is unreadable: {0}", e.what());
    flag->done = true;
    Fail(controller ? kUnreadableDetail : e.what());
  }
}
