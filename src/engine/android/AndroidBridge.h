#pragma once
// The Java bridge: how the client reaches Java classes (the store channel's
// plug-in and the few Android classes it uses), and how the Java side sends
// messages back to scene objects.
//
// Calls. JavaClass and JavaObject turn every call into a JavaCall and hand it
// to the installed bridge (Install), synchronously, on the main thread. The
// bridge answers with a value or throws JavaException. A desktop build has no
// Java virtual machine: DefaultAndroidBridge answers as a store channel
// without an SDK would; tests install a ScriptedAndroidBridge.
//
// Messages back. The Java side answers with PostMessage(object name, method,
// text), from any thread. Messages are only queued; DeliverPending hands them,
// in the order they were posted, to the message sink, which calls the method
// on the named scene object. The frame loop calls DeliverPending once a frame,
// before the frame's updates. So a message posted while a call into the
// bridge runs (an answer given at once) reaches its receiver on the next
// frame, never inside the call: DeliverPending does nothing while a bridge
// call runs, and messages posted during delivery wait for the next one. Work
// that the Java side posts to its UI thread (PostRunnable, runOnUiThread)
// runs at the same place, in the same order.
//
// Threads: PostMessage and PostRunnable are safe from any thread; everything
// else is main-thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/android/JavaValue.h"

namespace engine {

struct JavaCall {
  enum class Kind { CallStatic, GetStatic, New, Call, Get, Set };
  Kind kind = Kind::CallStatic;
  std::string className;  // for instance calls: the target's class
  std::string member;     // method or field; empty for New
  std::vector<JavaValue> args;  // for Set: the value
  JavaObject target;      // instance calls only
  JavaType resultType = JavaType::Void;

  // Java-like text: com.a.B.Login(true), new java.io.File("/p"),
  // android.app.Activity@1.getFilesDir(), android.os.Build$VERSION.SDK_INT,
  // android.view.WindowManager$LayoutParams@3.screenBrightness = 0.5f
  std::string Describe() const;
  // The arguments alone, comma-separated: true, "text", 5L
  std::string DescribeArgs() const;
};

const char* JavaCallKindName(JavaCall::Kind kind);

class AndroidBridge {
 public:
  using MessageSink =
      std::function<void(const std::string& objectName, const std::string& method, const std::string& arg)>;

  virtual ~AndroidBridge() = default;

  // The Java side of one call (names already checked). New returns the
  // object; Set returns nothing.
  virtual JavaValue Invoke(const JavaCall& call) = 0;

  // The installed bridge; a DefaultAndroidBridge until one is installed.
  static AndroidBridge& Current();
  // Installs `bridge` (null: a fresh DefaultAndroidBridge) and returns the
  // previous one.
  static std::shared_ptr<AndroidBridge> Install(std::shared_ptr<AndroidBridge> bridge);

  static void PostMessage(std::string objectName, std::string method, std::string arg);
  static void PostRunnable(JavaRunnable work);
  // Delivers what was queued before the call; returns how many items ran.
  // Returns 0 without delivering inside a bridge call or inside a delivery.
  // An exception from a receiver is logged; the remaining items still run.
  static size_t DeliverPending();
  static size_t PendingCount();
  static void ClearPending();
  // Returns the previous sink. Without a sink, messages are dropped with a
  // warning when delivered.
  static MessageSink SetMessageSink(MessageSink sink);

  // True while a call into the bridge runs.
  static bool InCall();

  // A new Java-side object of `className` for bridges without a virtual
  // machine (ids count up from 1 per process).
  static JavaObject MakeObject(std::string className);
};

}  // namespace engine
