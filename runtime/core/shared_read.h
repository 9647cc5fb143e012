#pragma once
// Files read because a data folder or its settings name them (a logo) and put into what a run
// writes there. Whoever may write the folder's settings may name any file, and the run
// reads it as the user running the program; so such a file is read under the link rule
// (rt::CheckedPath: no link of another user followed, a plain file only, never waiting on a pipe,
// up to a size), and a file outside the data folder is taken only when the folder's group could
// read it anyway: the file is readable by all, or has the folder's group and is group-readable,
// and so are the folders above it to pass through. Otherwise a file of the user's own (a picture
// in her home) would end up in a PDF the whole group reads.
//
// Thread-safety: pure functions over the file system; safe from any thread.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "runtime/core/core_export.h"

namespace rt {

struct DataFolderInput {
  std::optional<std::string> bytes;  // the file's bytes; none when refused or unreadable
  std::string refusal;  // why the rules refused it, naming the file; empty when the file was
                        // read, or could not be read at all (missing, too large)
};

// Reads `path` (named by the data folder `dataFolder` or its settings) as above.
RT_CORE_API DataFolderInput readForDataFolder(const std::filesystem::path& path,
                                              const std::filesystem::path& dataFolder,
                                              size_t limit);

}  // namespace rt
