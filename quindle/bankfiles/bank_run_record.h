#pragma once
// The record a bank file run keeps beside the file it appends to until the run is done
// (bank_file_output.h): what it appended, so that a run again after a kill does not append it
// twice. Whoever may write the folder may put any file at a record's name, or move one there (a
// file of this user's included), so a record proves it is one before anything in it is believed:
// it is made by its run, 0600, under ".qev-bankrun-<owner>-<file>" (owned_files.h, whose random
// part nobody can foresee), and its first lines repeat that random part and name the file it
// belongs to. A file at a record's name that is not a plain file of this user's of one name, has
// another mode, or whose content does not repeat its name is no record: the run stops.
// Thread-safety: plain functions, safe from any thread.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace rt {
struct OwnedEntry;
}

namespace quindle {

// The start of the names of records: ".qev-bankrun-".
extern const char* const kRunRecordPrefix;

// A record's name for the file `fileName` (a new random part every call) and its content: the
// random part, the file's name, the file's size after the append, then the lines appended.
struct NewRunRecord {
  std::string name;
  std::string text;
};
NewRunRecord newRunRecord(const std::string& fileName, uintmax_t sizeAfter,
                          const std::string& appended);

// What a record says: the file's size after its run's append and the lines appended.
struct RunRecord {
  uintmax_t sizeAfter = 0;
  std::string appended;
};

// Reads the record `entry` of the file `fileName` (see above). Nullopt with `problem` empty when
// the record is gone meanwhile (another run settled it); nullopt with `problem` naming the entry
// and why when it is no record of a run.
std::optional<RunRecord> readRunRecord(const rt::OwnedEntry& entry, const std::string& fileName,
                                       std::string& problem);

// Who owns the entry at `path` (a link as the link it is), for the message that asks to have a
// refused record removed: the account's name, "user <uid>" without one; empty when it is gone.
std::string recordOwner(const std::filesystem::path& path);

}  // namespace quindle
