#pragma once
// OnceRegistration: marks the registrations by name that a function makes
// once per process, behind its own "done" flag. Held for the function's
// body:
//   static bool done = false;
//   if (done) return;
//   done = true;
//   const engine::OnceRegistration once;
// The names it registers stay when a test's registrations end
// (engine::EndTestRegistrations), since the function will not register
// them again. Outside tests it changes nothing.
//
// Threads: main thread.

namespace engine {

class OnceRegistration {
 public:
  OnceRegistration();
  ~OnceRegistration();
  OnceRegistration(const OnceRegistration&) = delete;
  OnceRegistration& operator=(const OnceRegistration&) = delete;
};

}  // namespace engine
