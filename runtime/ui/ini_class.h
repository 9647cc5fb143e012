#pragma once
// INICLASS: a library's settings manager on one INI file. It keeps each window's position and
// size in a section named after the window's procedure (keys XPos, YPos, Width, Height), so a
// window reopens where it was left, also after its library was unloaded and loaded again, and
// reads and writes plain values for the procedures that keep other settings there.
// Thread-safety: safe from any thread (every call goes through rt::IniFile, which serialises
// access per file); Init and Kill belong to the library's load and unload.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/core/ini_file.h"
#include "runtime/ui/ui_export.h"
#include "runtime/ui/window.h"

namespace rt::ui {

struct WindowPlacement {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const WindowPlacement&) const = default;
};

class RT_UI_API IniClass {
 public:
  // file: a Windows-style name (".\moskard.INI"), mapped by rt::Paths. The two options are
  // accepted for the callers' sake; they change nothing here.
  void Init(std::string_view file, long option1 = 0, long option2 = 0);
  void Kill();
  bool initialised() const { return ini_.has_value(); }
  std::filesystem::path path() const;

  // The placement saved under `procedure`, or nullopt when none was saved (the window then
  // keeps the position its structure gives).
  std::optional<WindowPlacement> FetchPlacement(std::string_view procedure) const;
  bool UpdatePlacement(std::string_view procedure, const WindowPlacement& placement);

  // The window's position and size (its Xpos, Ypos, Width and Height) under `procedure`.
  void Fetch(std::string_view procedure, Window& window) const;
  void Update(std::string_view procedure, const Window& window);

  // Plain values.
  std::string Fetch(std::string_view section, std::string_view key,
                    std::string_view dflt = "") const;
  bool Update(std::string_view section, std::string_view key, std::string_view value);

 private:
  std::optional<rt::IniFile> ini_;
};

}  // namespace rt::ui
