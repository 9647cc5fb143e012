#pragma once
// Loads the four procedure libraries with dlopen, runs their INIT once, finds their exported
// procedures by name, and runs KILL and unloads them at the end (in reverse load order).
// Thread-safety: owned and used by the host's main thread.
#include <filesystem>
#include <string>
#include <vector>

#include "common/library_exports.h"

namespace host {

struct LoadedLibrary {
  std::string name;  // "ZORPEL"
  void* handle = nullptr;
  const QevProcedureInfo* procedures = nullptr;
};

class LibraryLoader {
 public:
  // folder: where lib<name>.so files are (the host's own folder).
  explicit LibraryLoader(std::filesystem::path folder);
  ~LibraryLoader();  // KILL, then unload
  LibraryLoader(const LibraryLoader&) = delete;
  LibraryLoader& operator=(const LibraryLoader&) = delete;

  // Loads every library that was built and runs its INIT with null managers (each library
  // keeps its own error and INI managers). Returns the names loaded.
  std::vector<std::string> loadAll();
  // Loads one library by name (case-insensitive); throws std::runtime_error when it cannot.
  LoadedLibrary& load(const std::string& name);

  // The exported procedure of a loaded library; throws std::runtime_error naming what exists.
  const QevProcedureInfo& procedure(const std::string& library, const std::string& name);
  const std::vector<LoadedLibrary>& libraries() const { return loaded_; }

  // Runs KILL on every loaded library and unloads them.
  void unloadAll();

  static const std::vector<std::string>& knownLibraries();  // MOSKARD, ZORPEL, QUINDLE, TRAVUNE

 private:
  void* symbol(LoadedLibrary& lib, const std::string& name, bool required);
  std::filesystem::path folder_;
  std::vector<LoadedLibrary> loaded_;
};

// The folder the running program was started from (where the libraries are built).
std::filesystem::path programFolder();

}  // namespace host
