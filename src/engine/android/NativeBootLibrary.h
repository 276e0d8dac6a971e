#pragma once
// The native boot library ("bootstrap"), which loads the client's native code
// on a device and can be pointed at a folder of updated libraries. Two entry
// points: "get_arch_abi" (the processor ABI used in library file names, such
// as "arm64-v8a") and "use_data_dir" (data folder, package folder). On the
// native side both take and return 8-bit C strings; the returned string is
// the caller's to release with free().
//
// NativeBootLibrary::Current() is the installed library: the default answers
// as a device without the boot library would (ABI "arm64-v8a", the data folder
// remembered, an empty text returned); Load() binds the real shared library;
// tests install a ScriptedNativeBootLibrary. Main thread only.

#include <memory>
#include <string>
#include <vector>

namespace engine {

class NativeBootLibrary {
 public:
  virtual ~NativeBootLibrary() = default;

  virtual std::string get_arch_abi() = 0;
  virtual std::string use_data_dir(const std::string& dataPath, const std::string& packagePath) = 0;

  static NativeBootLibrary& Current();
  // Installs `library` (null: a fresh default) and returns the previous one.
  static std::shared_ptr<NativeBootLibrary> Install(std::shared_ptr<NativeBootLibrary> library);

  // Opens the shared library at `path` (for instance "libbootstrap.so") and
  // binds both entry points. Throws std::runtime_error when the library or an
  // entry point is missing.
  static std::shared_ptr<NativeBootLibrary> Load(const std::string& path);
};

class DefaultNativeBootLibrary : public NativeBootLibrary {
 public:
  explicit DefaultNativeBootLibrary(std::string abi = "arm64-v8a") : abi_(std::move(abi)) {}

  std::string get_arch_abi() override { return abi_; }
  std::string use_data_dir(const std::string& dataPath, const std::string& packagePath) override;

  void SetAbi(std::string abi) { abi_ = std::move(abi); }
  // The data folder of the last use_data_dir, "" before any.
  const std::string& DataDir() const { return dataDir_; }

 private:
  std::string abi_;
  std::string dataDir_;
};

// Records every call for tests to read.
class ScriptedNativeBootLibrary : public DefaultNativeBootLibrary {
 public:
  struct Call {
    std::string entry;  // "get_arch_abi" or "use_data_dir"
    std::vector<std::string> args;
    friend bool operator==(const Call&, const Call&) = default;
  };

  using DefaultNativeBootLibrary::DefaultNativeBootLibrary;

  std::string get_arch_abi() override;
  std::string use_data_dir(const std::string& dataPath, const std::string& packagePath) override;

  const std::vector<Call>& Calls() const { return calls_; }
  void ClearCalls() { calls_.clear(); }

 private:
  std::vector<Call> calls_;
};

}  // namespace engine
