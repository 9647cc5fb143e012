#include "runtime/mail/zip_archive.h"

#include <unistd.h>
#include <zip.h>

#include <cstdio>
#include <memory>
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

// Owners of the archive being made (discarded unless it was closed), of an entry's source until
// the archive takes it, and of a file read until its source takes it.
struct DiscardZip {
  void operator()(zip_t* zip) const { zip_discard(zip); }
};
struct FreeSource {
  void operator()(zip_source_t* source) const { zip_source_free(source); }
};
struct CloseFile {
  void operator()(FILE* file) const { std::fclose(file); }
};

}  // namespace

std::string zipFiles(const std::vector<fs::path>& files, const fs::path& archive,
                     const std::function<void(double)>& progress) {
  int error = 0;
  std::unique_ptr<zip_t, DiscardZip> zip(
      zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error));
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
    std::unique_ptr<FILE, CloseFile> file(fd ? ::fdopen(fd.get(), "rb") : nullptr);
    if (file) fd.release();  // the FILE closes it now
    if (!file)
      return "cannot read " + f.string() +
             (checked.refusal().empty() ? std::string() : ": " + checked.refusal());
    std::unique_ptr<zip_source_t, FreeSource> source(
        zip_source_filep(zip.get(), file.get(), 0, -1));
    if (source) file.release();  // the source closes the file when done
    if (!source ||
        zip_file_add(zip.get(), entryName(f, taken).c_str(), source.get(), ZIP_FL_ENC_UTF_8) < 0)
      return zip_strerror(zip.get());
    source.release();  // the archive frees it now
  }
  if (progress)
    zip_register_progress_callback_with_state(zip.get(), 0.01, progressCallback, nullptr,
                                              const_cast<std::function<void(double)>*>(&progress));
  if (zip_close(zip.get()) < 0) {
    std::string text = zip_strerror(zip.get());
    zip.reset();
    std::error_code ec;
    fs::remove(archive, ec);
    return text;
  }
  zip.release();  // zip_close freed it
  return {};
}

}  // namespace rt::mail
