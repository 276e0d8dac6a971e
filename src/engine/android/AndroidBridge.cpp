/*
 * Carries calls from the client to the installed Java bridge and queues what the Java side sends
 * back. Outgoing, the java_detail functions check the names and the target, pack a JavaCall and
 * pass it to Run, which counts the call as running while Invoke works. Incoming, PostMessage and
 * PostRunnable append to one queue, and DeliverPending empties it in order, through the sink or by
 * running the work. Both directions share the one BridgeState: callDepth and delivering decide
 * whether a delivery may start, and queueMutex guards the queue alone.
 */
#include "engine/android/AndroidBridge.h"

#include <fmt/format.h>

#include <atomic>
#include <mutex>
#include <variant>
#include <vector>

#include "engine/android/DefaultAndroidBridge.h"
#include "engine/android/JavaNames.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

struct Message {
  std::string objectName;
  std::string method;
  std::string arg;
};
using Pending = std::variant<Message, JavaRunnable>;

struct BridgeState {
  std::shared_ptr<AndroidBridge> bridge;
  AndroidBridge::MessageSink sink;
  // Counted rather than flagged, because an Invoke may itself call into the bridge, and the end of
  // the inner call must not make the outer one look finished.
  int callDepth = 0;     // main thread only
  bool delivering = false;
  std::mutex queueMutex;
  std::vector<Pending> queue;
  // The list being delivered, kept between deliveries so that its storage
  // serves every frame (deliveries do not nest).
  std::vector<Pending> delivering_items;
  std::atomic<uint64_t> nextObjectId{1};
};

BridgeState& State() {
  // Built at the first use, so other static objects can post or call without depending on the
  // order of initialization.
  static BridgeState state;
  return state;
}

// Marks a call into the bridge as running for as long as it lives.
class CallScope {
 public:
  CallScope() { ++State().callDepth; }
  ~CallScope() { --State().callDepth; }
  CallScope(const CallScope&) = delete;
  CallScope& operator=(const CallScope&) = delete;
};

void CheckClass(const std::string& className) {
  if (!JavaNames::IsClassName(className))
    throw JavaException("java.lang.ClassNotFoundException", fmt::format("invalid class name \"{}\"", className));
}

void CheckMember(const std::string& member, bool method) {
  if (!JavaNames::IsIdentifier(member))
    throw JavaException(method ? "java.lang.NoSuchMethodError" : "java.lang.NoSuchFieldError",
                        fmt::format("invalid name \"{}\"", member));
}

void CheckTarget(const JavaObject& target, const std::string& member) {
  if (target.IsNull()) java_detail::ThrowNull(member);
}

JavaValue Run(JavaCall call) {
  AndroidBridge::Current();  // makes the default when none is installed
  // Held for the whole call: a bridge replaced during its own call stays alive.
  auto bridge = State().bridge;
  // Ends also when Invoke throws, else the depth would stay above 0 and no delivery could start
  // again.
  CallScope scope;
  return bridge->Invoke(call);
}

// Clears the delivering flag however the delivery ends.
class DeliveryScope {
 public:
  DeliveryScope() { State().delivering = true; }
  ~DeliveryScope() { State().delivering = false; }
  DeliveryScope(const DeliveryScope&) = delete;
  DeliveryScope& operator=(const DeliveryScope&) = delete;
};

}  // namespace

const char* JavaCallKindName(JavaCall::Kind kind) {
  switch (kind) {
    case JavaCall::Kind::CallStatic: return "CallStatic";
    case JavaCall::Kind::GetStatic: return "GetStatic";
    case JavaCall::Kind::New: return "New";
    case JavaCall::Kind::Call: return "Call";
    case JavaCall::Kind::Get: return "Get";
    case JavaCall::Kind::Set: return "Set";
  }
  return "?";
}

std::string JavaCall::DescribeArgs() const {
  std::string out;
  for (size_t i = 0; i < args.size(); ++i) out += (i ? ", " : "") + DescribeValue(args[i]);
  return out;
}

std::string JavaCall::Describe() const {
  // Instance calls show the object's own text; with a null target the class name stands in.
  const std::string self = target.IsNull() ? className : DescribeValue(target);
  switch (kind) {
    case Kind::CallStatic: return fmt::format("{}.{}({})", className, member, DescribeArgs());
    case Kind::GetStatic: return fmt::format("{}.{}", className, member);
    case Kind::New: return fmt::format("new {}({})", className, DescribeArgs());
    case Kind::Call: return fmt::format("{}.{}({})", self, member, DescribeArgs());
    case Kind::Get: return fmt::format("{}.{}", self, member);
    case Kind::Set: return fmt::format("{}.{} = {}", self, member, DescribeArgs());
  }
  return {};
}

namespace java_detail {

JavaValue CallStatic(const std::string& className, const std::string& method, std::vector<JavaValue> args,
                     JavaType result) {
  // Names are checked before the JavaCall is built, so a malformed one raises here and does not
  // reach Invoke.
  CheckClass(className);
  CheckMember(method, true);
  return Run(JavaCall{JavaCall::Kind::CallStatic, className, method, std::move(args), {}, result});
}

JavaValue GetStatic(const std::string& className, const std::string& field, JavaType type) {
  CheckClass(className);
  CheckMember(field, false);
  return Run(JavaCall{JavaCall::Kind::GetStatic, className, field, {}, {}, type});
}

JavaObject New(const std::string& className, std::vector<JavaValue> args) {
  CheckClass(className);
  auto result = Run(JavaCall{JavaCall::Kind::New, className, {}, std::move(args), {}, JavaType::Object});
  auto object = FromValue<JavaObject>(std::move(result), "new " + className);
  // A constructor in Java never yields null, so callers of New need no null check of their own.
  if (object.IsNull())
    throw JavaException("java.lang.InstantiationException", fmt::format("new {} gave null", className));
  return object;
}

JavaValue Call(const JavaObject& target, const std::string& method, std::vector<JavaValue> args, JavaType result) {
  // The target comes first: a null object raises its own error before its class name is read or
  // the method name is checked.
  CheckTarget(target, method);
  CheckMember(method, true);
  return Run(JavaCall{JavaCall::Kind::Call, target.ClassName(), method, std::move(args), target, result});
}

JavaValue Get(const JavaObject& target, const std::string& field, JavaType type) {
  CheckTarget(target, field);
  CheckMember(field, false);
  return Run(JavaCall{JavaCall::Kind::Get, target.ClassName(), field, {}, target, type});
}

void Set(const JavaObject& target, const std::string& field, JavaValue value) {
  CheckTarget(target, field);
  CheckMember(field, false);
  std::vector<JavaValue> args;
  args.push_back(std::move(value));
  Run(JavaCall{JavaCall::Kind::Set, target.ClassName(), field, std::move(args), target, JavaType::Void});
}

}  // namespace java_detail

AndroidBridge& AndroidBridge::Current() {
  auto& state = State();
  if (!state.bridge) state.bridge = std::make_shared<DefaultAndroidBridge>();
  return *state.bridge;
}

std::shared_ptr<AndroidBridge> AndroidBridge::Install(std::shared_ptr<AndroidBridge> bridge) {
  auto& state = State();
  auto previous = std::move(state.bridge);
  state.bridge = bridge ? std::move(bridge) : std::make_shared<DefaultAndroidBridge>();
  return previous;
}

void AndroidBridge::PostMessage(std::string objectName, std::string method, std::string arg) {
  auto& state = State();
  std::lock_guard lock(state.queueMutex);
  state.queue.emplace_back(Message{std::move(objectName), std::move(method), std::move(arg)});
}

void AndroidBridge::PostRunnable(JavaRunnable work) {
  // An empty function would throw when delivered, so it does not enter the queue.
  if (!work) return;
  auto& state = State();
  std::lock_guard lock(state.queueMutex);
  state.queue.emplace_back(std::move(work));
}

size_t AndroidBridge::DeliverPending() {
  auto& state = State();
  // Returning here leaves the queue as it is; the items wait for a later call.
  if (state.callDepth > 0 || state.delivering) return 0;
  // Two storages take turns. items starts with the last delivery's emptied storage and swaps it
  // for the filled queue under the lock, which is let go before any receiver runs. A receiver can
  // therefore post without a deadlock, and its item lands in the new queue for the next delivery.
  std::vector<Pending> items = std::move(state.delivering_items);
  items.clear();
  {
    std::lock_guard lock(state.queueMutex);
    items.swap(state.queue);  // the queue goes on in the last delivery's storage
  }
  DeliveryScope delivery;
  size_t count = 0;
  for (auto& item : items) {
    // Counted before the item runs: with three items, one dropped for lack of a sink and one
    // throwing, the result is still 3.
    ++count;
    try {
      if (auto* work = std::get_if<JavaRunnable>(&item)) {
        (*work)();
        continue;
      }
      auto& message = std::get<Message>(item);
      if (!state.sink) {
        Log::Warning(fmt::format("[android] no receiver for {}.{}: message dropped", message.objectName,
                                 message.method));
        continue;
      }
      // A copy: the receiver may replace the sink.
      auto sink = state.sink;
      sink(message.objectName, message.method, message.arg);
    } catch (const std::exception& ex) {
      Log::Exception(fmt::format("[android] {}", ex.what()));
    }
  }
  // The finished items are destroyed here, and only their storage goes back.
  items.clear();
  state.delivering_items = std::move(items);
  return count;
}

size_t AndroidBridge::PendingCount() {
  auto& state = State();
  std::lock_guard lock(state.queueMutex);
  return state.queue.size();
}

void AndroidBridge::ClearPending() {
  auto& state = State();
  std::lock_guard lock(state.queueMutex);
  // Items that a running delivery has already taken out are no longer here and still run.
  state.queue.clear();
}

AndroidBridge::MessageSink AndroidBridge::SetMessageSink(MessageSink sink) {
  auto previous = std::move(State().sink);
  State().sink = std::move(sink);
  return previous;
}

bool AndroidBridge::InCall() { return State().callDepth > 0; }

JavaObject AndroidBridge::MakeObject(std::string className) {
  // fetch_add gives the value before the addition, so the first object gets 1. All classes share
  // the one count.
  uint64_t id = State().nextObjectId.fetch_add(1);
  return JavaObject(std::make_shared<JavaInstance>(std::move(className), id));
}

}  // namespace engine
