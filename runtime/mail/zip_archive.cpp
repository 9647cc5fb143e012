#include "runtime/mail/zip_archive.h"

#include <unistd.h>
#include <zip.h>

#include <cstdio>
#include <set>
#include <system_error>

#include "runtime/core/checked_path.h"

namespace rt::mail {

namespace fs = std::filesystem;

namespace {

std::string entryName(const fs::path& file, std::set<std::string>& taken) {
  const std::string name = file.filename().string();
  if (taken.insert(name).second) return name;
  const std::string stem = file.stem().string(), ext = file.extension().string();
  for (int n = 2;; ++n) {
    std::string candidate = stem + " (" + std::to_string(n) + ")" + ext;
    if (taken.insert(candidate).second) return candidate;
  }
}

void progressCallback(zip_t*, double fraction, void* state) {
  (*static_cast<const std::function<void(double)>*>(state))(fraction);
}

}  // namespace

std::string zipFiles(const std::vector<fs::path>& files, const fs::path& archive,
                     const std::function<void(double)>& progress) {
  int error = 0;
  zip_t* zip = zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (!zip) {
    zip_error_t e;
    zip_error_init_with_code(&e, error);
    std::string text = zip_error_strerror(&e);
    zip_error_fini(&e);
    return text;
  }
  std::set<std::string> taken;
  for (const auto& f : files) {
    // Read under the link rule, without waiting on a pipe: a plain file, never through another
    // user's link.
    CheckedPath checked = CheckedPath::resolve(f, CheckedPath::Last::FollowLink);
    UniqueFd fd = checked.openForReading(false);
    FILE* file = fd ? ::fdopen(fd.get(), "rb") : nullptr;
    if (file) fd.release();  // the FILE closes it now
    if (!file) {
      zip_discard(zip);
      return "cannot read " + f.string() +
             (checked.refusal().empty() ? std::string() : ": " + checked.refusal());
    }
    zip_source_t* source = zip_source_filep(zip, file, 0, -1);  // closes the file when done
    if (!source) std::fclose(file);
    if (!source || zip_file_add(zip, entryName(f, taken).c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
      if (source) zip_source_free(source);
      std::string text = zip_strerror(zip);
      zip_discard(zip);
      return text;
    }
  }
  if (progress)
    zip_register_progress_callback_with_state(zip, 0.01, progressCallback, nullptr,
                                              const_cast<std::function<void(double)>*>(&progress));
  if (zip_close(zip) < 0) {
    std::string text = zip_strerror(zip);
    zip_discard(zip);
    std::error_code ec;
    fs::remove(archive, ec);
    return text;
  }
  return {};
}

}  // namespace rt::mail
