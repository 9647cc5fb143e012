/*
 * Opens procedure libraries from a folder with dlopen, resolves their INIT and PROCEDURES entry
 * points by the upper-cased library name, and keeps them in load order. load hands back a library
 * already loaded instead of opening it twice. procedure loads on demand and searches the library's
 * null-terminated table without regard to case. unloadAll runs each library's KILL where one is
 * exported and closes it, last loaded first; the destructor calls it.
 */
#include "host/library_loader.h"

#include <dlfcn.h>
#include <unistd.h>

#include <stdexcept>

#include "runtime/core/strings.h"

namespace host {

const std::vector<std::string>& LibraryLoader::knownLibraries() {
  static const std::vector<std::string> names{"MOSKARD", "ZORPEL", "QUINDLE", "TRAVUNE"};
  return names;
}

std::filesystem::path programFolder() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  // When /proc/self/exe cannot be read, it falls back to the current folder.
  if (ec) return std::filesystem::current_path();
  return exe.parent_path();
}

LibraryLoader::LibraryLoader(std::filesystem::path folder) : folder_(std::move(folder)) {}

LibraryLoader::~LibraryLoader() {
  unloadAll();
}

void* LibraryLoader::symbol(LoadedLibrary& lib, const std::string& name, bool required) {
  void* s = dlsym(lib.handle, name.c_str());
  if (!s && required) throw std::runtime_error("library " + lib.name + " does not export " + name);
  return s;
}

LoadedLibrary& LibraryLoader::load(const std::string& name) {
  const std::string upper = rt::upper(name);
  for (auto& lib : loaded_)
    if (lib.name == upper) return lib;
  // The file name is lower-cased and the symbols upper-cased: "Zorpel" opens libzorpel.so and
  // looks up QEV_ZORPEL_INIT.
  auto file = folder_ / ("lib" + rt::lower(name) + ".so");
  if (!std::filesystem::exists(file))
    throw std::runtime_error("library " + upper + " is not built (" + file.string() + " missing)");
  // RTLD_GLOBAL lets one library call another's exported procedures, as the suite's do.
  void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_GLOBAL);
  if (!handle) throw std::runtime_error("cannot load " + file.string() + ": " + dlerror());
  LoadedLibrary lib{upper, handle, nullptr};
  auto init = reinterpret_cast<QevInitFn>(symbol(lib, "QEV_" + upper + "_INIT", true));
  auto procs = reinterpret_cast<QevProceduresFn>(symbol(lib, "QEV_" + upper + "_PROCEDURES", true));
  // The table is read before INIT runs, and the library joins loaded_ only after both symbols were
  // found and INIT has returned.
  lib.procedures = procs();
  init(nullptr, nullptr);
  loaded_.push_back(lib);
  return loaded_.back();
}

std::vector<std::string> LibraryLoader::loadAll() {
  std::vector<std::string> names;
  for (const auto& n : knownLibraries()) {
    // A library that was not built is skipped here instead of making load throw.
    if (!std::filesystem::exists(folder_ / ("lib" + rt::lower(n) + ".so"))) continue;
    load(n);
    names.push_back(n);
  }
  return names;
}

const QevProcedureInfo& LibraryLoader::procedure(const std::string& library,
                                                 const std::string& name) {
  LoadedLibrary& lib = load(library);
  std::string known;
  // The table ends at the first entry with a null name; each name passed on the way is gathered
  // for the error message.
  for (const QevProcedureInfo* p = lib.procedures; p && p->name; ++p) {
    if (rt::sameTextNoCase(p->name, name)) return *p;
    known += std::string(known.empty() ? "" : ", ") + p->name;
  }
  throw std::runtime_error("library " + lib.name + " has no procedure " + name +
                           (known.empty() ? "" : " (it has: " + known + ")"));
}

void LibraryLoader::unloadAll() {
  while (!loaded_.empty()) {
    // Taking from the back unloads in reverse load order.
    LoadedLibrary lib = loaded_.back();
    loaded_.pop_back();
    // KILL is optional: when dlsym finds none, the library is only closed.
    if (auto kill =
            reinterpret_cast<QevKillFn>(dlsym(lib.handle, ("QEV_" + lib.name + "_KILL").c_str())))
      kill();
    dlclose(lib.handle);
  }
}

}  // namespace host
