#pragma once
// The CSV file of a report run: created (with a retry question when that fails), written one line
// per call with CR LF and a checked byte count, then closed. Also the two file helpers the output
// steps use: fileExists and createExclusive.

#include <string>
#include <string_view>
#include <vector>

namespace rt::report {

// An open file descriptor, closed when the handle goes. Thread-safety: one owner.
class FileHandle {
 public:
  FileHandle() = default;
  explicit FileHandle(int fd) : fd_(fd) {}
  FileHandle(FileHandle&& o) noexcept : fd_(o.release()) {}
  FileHandle& operator=(FileHandle&& o) noexcept;
  ~FileHandle() { close(); }

  int fd() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }
  int release();
  // Closes now; false when the close itself failed (data may not have reached the disk).
  bool close();

 private:
  int fd_ = -1;
};

// True when a file (or folder) of that name exists.
bool fileExists(const std::string& path);
// Creates a file that must not exist yet (O_CREAT | O_EXCL): two runs can never take the same
// name. An empty handle (errno set) when the name is taken or the folder is missing.
FileHandle createExclusive(const std::string& path);

// Thread-safety: one writer per run.
class CsvFile {
 public:
  // Creates or replaces the file named by a Windows-style path (mapped through rt::Paths). While
  // that fails it asks "Unable to create: <path>||Do you want to retry?" (title "File Creation
  // Error!", Yes/No); false when the user answers No.
  bool create(std::string_view windowsPath);
  // Writes the line followed by CR LF in one write. When fewer bytes are written than the line
  // holds it shows "Unable to write to file: <path> !" (title "Output Error!") and returns false;
  // the file stays open for the next line.
  bool writeLine(std::string_view line);
  // Closes the file; false when data could not be flushed (reported like a short write).
  bool close();
  bool isOpen() const { return static_cast<bool>(file_); }

 private:
  std::string shownPath_;
  FileHandle file_;
};

// The whole CSV step of a run: create with the retry question, write every line, close. Returns
// false when no file was created or a line could not be written completely.
bool writeCsvFile(std::string_view windowsPath, const std::vector<std::string>& lines);

}  // namespace rt::report
