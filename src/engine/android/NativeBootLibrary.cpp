#include "engine/android/NativeBootLibrary.h"

#include <dlfcn.h>
#include <fmt/format.h>

#include <cstdlib>
#include <stdexcept>

namespace engine {

namespace {

std::shared_ptr<NativeBootLibrary>& Slot() {
  static std::shared_ptr<NativeBootLibrary> library;
  return library;
}

// The boot library in a shared object: each entry point returns a string
// allocated with malloc, copied here and released with free().
class SharedBootLibrary : public NativeBootLibrary {
 public:
  using AbiFn = char* (*)();
  using DataDirFn = char* (*)(const char*, const char*);

  SharedBootLibrary(void* handle, AbiFn abi, DataDirFn dataDir) : handle_(handle), abi_(abi), dataDir_(dataDir) {}
  ~SharedBootLibrary() override { dlclose(handle_); }

  std::string get_arch_abi() override { return Take(abi_()); }
  std::string use_data_dir(const std::string& dataPath, const std::string& packagePath) override {
    return Take(dataDir_(dataPath.c_str(), packagePath.c_str()));
  }

 private:
  static std::string Take(char* text) {
    if (!text) return {};
    std::string copy(text);
    std::free(text);
    return copy;
  }

  void* handle_;
  AbiFn abi_;
  DataDirFn dataDir_;
};

}  // namespace

NativeBootLibrary& NativeBootLibrary::Current() {
  auto& slot = Slot();
  if (!slot) slot = std::make_shared<DefaultNativeBootLibrary>();
  return *slot;
}

std::shared_ptr<NativeBootLibrary> NativeBootLibrary::Install(std::shared_ptr<NativeBootLibrary> library) {
  auto previous = std::move(Slot());
  Slot() = library ? std::move(library) : std::make_shared<DefaultNativeBootLibrary>();
  return previous;
}

std::shared_ptr<NativeBootLibrary> NativeBootLibrary::Load(const std::string& path) {
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* error = dlerror();
    throw std::runtime_error(fmt::format("cannot load {}: {}", path, error ? error : "unknown error"));
  }
  auto abi = reinterpret_cast<SharedBootLibrary::AbiFn>(dlsym(handle, "get_arch_abi"));
  auto dataDir = reinterpret_cast<SharedBootLibrary::DataDirFn>(dlsym(handle, "use_data_dir"));
  if (!abi || !dataDir) {
    dlclose(handle);
    throw std::runtime_error(fmt::format("{} lacks {}", path, !abi ? "get_arch_abi" : "use_data_dir"));
  }
  return std::make_shared<SharedBootLibrary>(handle, abi, dataDir);
}

std::string DefaultNativeBootLibrary::use_data_dir(const std::string& dataPath, const std::string&) {
  dataDir_ = dataPath;
  return {};
}

std::string ScriptedNativeBootLibrary::get_arch_abi() {
  calls_.push_back({"get_arch_abi", {}});
  return DefaultNativeBootLibrary::get_arch_abi();
}

std::string ScriptedNativeBootLibrary::use_data_dir(const std::string& dataPath, const std::string& packagePath) {
  calls_.push_back({"use_data_dir", {dataPath, packagePath}});
  return DefaultNativeBootLibrary::use_data_dir(dataPath, packagePath);
}

}  // namespace engine
