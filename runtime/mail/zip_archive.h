#pragma once
// Packs files into one zip archive with libzip, each file stored under its own name (no
// folders). A name that two files share gets " (2)", " (3)"... before its extension, so no file
// is silently replaced by another.
//
// Thread-safety: each call is independent.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "runtime/mail/mail_export.h"

namespace rt::mail {

// Writes `archive` (replacing one that exists) from `files`; `progress` hears the fraction done,
// 0 to 1, while the archive is built. Returns "" on success, else what went wrong (no archive is
// left behind then).
RT_MAIL_API std::string zipFiles(const std::vector<std::filesystem::path>& files,
                                 const std::filesystem::path& archive,
                                 const std::function<void(double)>& progress = {});

}  // namespace rt::mail
