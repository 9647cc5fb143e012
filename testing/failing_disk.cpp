#include "testing/failing_disk.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "runtime/data/database.h"

namespace qev_testing {
namespace {

// Syncs refused: a count of syncs still to refuse, or kAlways.
constexpr int kAlways = -1;
std::atomic<int> journalSyncRefused{0}, dataSyncRefused{0};
std::atomic<bool> readsRefused{false}, readsRefusedFromSync{false}, readsEio{false};
std::atomic<bool> triggerArmed{false};  // refuseCommitOf's trigger has yet to fire
std::atomic<int> syncsRefused{0};

// Whether this sync is refused, counting it off.
bool refuse(std::atomic<int>& refused) {
  int left = refused.load();
  while (left != 0) {
    if (left == kAlways || refused.compare_exchange_weak(left, left - 1)) return true;
  }
  return false;
}

sqlite3_vfs* inner = nullptr;  // the layer in front of which this one stands
sqlite3_vfs layer;

// A file of this layer: its own header, then the inner layer's file.
struct File {
  sqlite3_file base;
  sqlite3_file* real;
  bool journal;
  bool pagesWritten;  // the log: pages written since its last sync
};

sqlite3_file* real(sqlite3_file* f) {
  return reinterpret_cast<File*>(f)->real;
}

int xClose(sqlite3_file* f) {
  return real(f)->pMethods->xClose(real(f));
}
int xRead(sqlite3_file* f, void* buf, int amount, sqlite3_int64 offset) {
  if (readsRefused) return SQLITE_IOERR_READ;
  return real(f)->pMethods->xRead(real(f), buf, amount, offset);
}
// The header a log begins with: a sync after it alone is not a commit's.
constexpr sqlite3_int64 kLogHeaderBytes = 32;

int xWrite(sqlite3_file* f, const void* buf, int amount, sqlite3_int64 offset) {
  if (offset >= kLogHeaderBytes) reinterpret_cast<File*>(f)->pagesWritten = true;
  return real(f)->pMethods->xWrite(real(f), buf, amount, offset);
}
int xTruncate(sqlite3_file* f, sqlite3_int64 size) {
  return real(f)->pMethods->xTruncate(real(f), size);
}
// A refused sync follows the writes it was to make durable: they went through, as a real disk takes
// them into its cache. The sync of a new log's header alone, before a commit's pages, is not
// refused: a commit's sync is the one after its pages.
int xSync(sqlite3_file* f, int flags) {
  File* file = reinterpret_cast<File*>(f);
  const bool journal = file->journal;
  const bool pages = std::exchange(file->pagesWritten, false);
  if ((!journal || pages) && refuse(journal ? journalSyncRefused : dataSyncRefused)) {
    ++syncsRefused;
    if (readsRefusedFromSync) readsRefused = true;
    return SQLITE_IOERR_FSYNC;
  }
  return real(f)->pMethods->xSync(real(f), flags);
}
int xFileSize(sqlite3_file* f, sqlite3_int64* size) {
  return real(f)->pMethods->xFileSize(real(f), size);
}
int xLock(sqlite3_file* f, int lock) {
  return real(f)->pMethods->xLock(real(f), lock);
}
int xUnlock(sqlite3_file* f, int lock) {
  return real(f)->pMethods->xUnlock(real(f), lock);
}
int xCheckReservedLock(sqlite3_file* f, int* out) {
  return real(f)->pMethods->xCheckReservedLock(real(f), out);
}
int xFileControl(sqlite3_file* f, int op, void* arg) {
  return real(f)->pMethods->xFileControl(real(f), op, arg);
}
int xSectorSize(sqlite3_file* f) {
  return real(f)->pMethods->xSectorSize(real(f));
}
int xDeviceCharacteristics(sqlite3_file* f) {
  return real(f)->pMethods->xDeviceCharacteristics(real(f));
}
int xShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
  return real(f)->pMethods->xShmMap(real(f), region, size, extend, out);
}
int xShmLock(sqlite3_file* f, int offset, int n, int flags) {
  return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
}
void xShmBarrier(sqlite3_file* f) {
  real(f)->pMethods->xShmBarrier(real(f));
}
int xShmUnmap(sqlite3_file* f, int deleteFlag) {
  return real(f)->pMethods->xShmUnmap(real(f), deleteFlag);
}
int xFetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
  // No mapped page while reads fail: SQLite then reads, and is refused.
  if (readsRefused) {
    *out = nullptr;
    return SQLITE_OK;
  }
  return real(f)->pMethods->xFetch(real(f), offset, amount, out);
}
int xUnfetch(sqlite3_file* f, sqlite3_int64 offset, void* page) {
  return real(f)->pMethods->xUnfetch(real(f), offset, page);
}

const sqlite3_io_methods methods = {3,
                                    xClose,
                                    xRead,
                                    xWrite,
                                    xTruncate,
                                    xSync,
                                    xFileSize,
                                    xLock,
                                    xUnlock,
                                    xCheckReservedLock,
                                    xFileControl,
                                    xSectorSize,
                                    xDeviceCharacteristics,
                                    xShmMap,
                                    xShmLock,
                                    xShmBarrier,
                                    xShmUnmap,
                                    xFetch,
                                    xUnfetch};

int xOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
  File* file = reinterpret_cast<File*>(f);
  file->real = reinterpret_cast<sqlite3_file*>(file + 1);
  file->journal = (flags & SQLITE_OPEN_WAL) != 0;
  file->pagesWritten = false;
  const int rc = inner->xOpen(inner, name, file->real, flags, outFlags);
  // Only a file the inner layer opened is closed through this one.
  file->base.pMethods = file->real->pMethods ? &methods : nullptr;
  return rc;
}

// The rest of the layer is the inner one's.
int xDelete(sqlite3_vfs*, const char* name, int syncDir) {
  return inner->xDelete(inner, name, syncDir);
}
int xAccess(sqlite3_vfs*, const char* name, int flags, int* out) {
  return inner->xAccess(inner, name, flags, out);
}
int xFullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
  return inner->xFullPathname(inner, name, n, out);
}
void* xDlOpen(sqlite3_vfs*, const char* name) {
  return inner->xDlOpen(inner, name);
}
void xDlError(sqlite3_vfs*, int n, char* out) {
  inner->xDlError(inner, n, out);
}
void (*xDlSym(sqlite3_vfs*, void* handle, const char* symbol))(void) {
  return inner->xDlSym(inner, handle, symbol);
}
void xDlClose(sqlite3_vfs*, void* handle) {
  inner->xDlClose(inner, handle);
}
int xRandomness(sqlite3_vfs*, int n, char* out) {
  return inner->xRandomness(inner, n, out);
}
int xSleep(sqlite3_vfs*, int micro) {
  return inner->xSleep(inner, micro);
}
int xCurrentTime(sqlite3_vfs*, double* out) {
  return inner->xCurrentTime(inner, out);
}
int xGetLastError(sqlite3_vfs*, int n, char* out) {
  return inner->xGetLastError(inner, n, out);
}
int xCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
  return inner->xCurrentTimeInt64(inner, out);
}
int xSetSystemCall(sqlite3_vfs*, const char* name, sqlite3_syscall_ptr call) {
  return inner->xSetSystemCall(inner, name, call);
}
sqlite3_syscall_ptr xGetSystemCall(sqlite3_vfs*, const char* name) {
  return inner->xGetSystemCall(inner, name);
}
const char* xNextSystemCall(sqlite3_vfs*, const char* name) {
  return inner->xNextSystemCall(inner, name);
}

// The checkpoint after every commit, its failure reported by the commit (SQLite's own hook runs it
// only past a thousand pages, and keeps its failure to itself).
int checkpointNow(void*, sqlite3* db, const char* schema, int) {
  if (sqlite3_wal_checkpoint_v2(db, schema, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) == 0)
    return SQLITE_OK;
  return sqlite3_extended_errcode(db);
}

// The trigger's arming: one sync of the kind named (1: the log's, 2: the data file's) refused.
void armOnce(sqlite3_context* context, int, sqlite3_value** argv) {
  if (triggerArmed.exchange(false))
    (sqlite3_value_int(argv[0]) == 1 ? journalSyncRefused : dataSyncRefused) = 1;
  sqlite3_result_null(context);
}

}  // namespace

namespace {

// The system's read calls of SQLite's own file layer, failed with EIO while told to.
sqlite3_syscall_ptr systemRead = nullptr, systemPread = nullptr, systemPread64 = nullptr;

ssize_t failedRead(int fd, void* buf, size_t n) {
  if (readsEio) {
    errno = EIO;
    return -1;
  }
  return reinterpret_cast<ssize_t (*)(int, void*, size_t)>(systemRead)(fd, buf, n);
}
ssize_t failedPread(int fd, void* buf, size_t n, off_t at) {
  if (readsEio) {
    errno = EIO;
    return -1;
  }
  return reinterpret_cast<ssize_t (*)(int, void*, size_t, off_t)>(systemPread)(fd, buf, n, at);
}
ssize_t failedPread64(int fd, void* buf, size_t n, off64_t at) {
  if (readsEio) {
    errno = EIO;
    return -1;
  }
  return reinterpret_cast<ssize_t (*)(int, void*, size_t, off64_t)>(systemPread64)(fd, buf, n, at);
}

}  // namespace

FailingDisk::FailingDisk() {
  // The connection opens its files anew through this layer.
  rt::Database::closeThreadConnection();
  inner = sqlite3_vfs_find(nullptr);
  if (!inner || inner->iVersion < 3)
    throw std::runtime_error("no SQLite file layer to stand before");
  std::memset(&layer, 0, sizeof layer);
  layer.iVersion = 3;
  layer.szOsFile = static_cast<int>(sizeof(File)) + inner->szOsFile;
  layer.mxPathname = inner->mxPathname;
  layer.zName = "qev-failing-disk";
  layer.xOpen = xOpen;
  layer.xDelete = xDelete;
  layer.xAccess = xAccess;
  layer.xFullPathname = xFullPathname;
  layer.xDlOpen = xDlOpen;
  layer.xDlError = xDlError;
  layer.xDlSym = xDlSym;
  layer.xDlClose = xDlClose;
  layer.xRandomness = xRandomness;
  layer.xSleep = xSleep;
  layer.xCurrentTime = xCurrentTime;
  layer.xGetLastError = xGetLastError;
  layer.xCurrentTimeInt64 = xCurrentTimeInt64;
  layer.xSetSystemCall = xSetSystemCall;
  layer.xGetSystemCall = xGetSystemCall;
  layer.xNextSystemCall = xNextSystemCall;
  sqlite3_vfs_register(&layer, 1);
}

FailingDisk::~FailingDisk() {
  journalSyncRefused = dataSyncRefused = 0;
  readsRefused = readsRefusedFromSync = readsEio = false;
  syncsRefused = 0;
  rt::Database::closeThreadConnection();
  // The read calls as they were (others, the data layer's own among them, stay as they are).
  if (systemRead) inner->xSetSystemCall(inner, "read", systemRead);
  if (systemPread) inner->xSetSystemCall(inner, "pread", systemPread);
  if (systemPread64) inner->xSetSystemCall(inner, "pread64", systemPread64);
  systemRead = systemPread = systemPread64 = nullptr;
  sqlite3_vfs_unregister(&layer);
  sqlite3_vfs_register(inner, 1);
}

void FailingDisk::refuseJournalSync(bool on) {
  journalSyncRefused = on ? kAlways : 0;
}

void FailingDisk::refuseCheckpointSync(bool on) {
  dataSyncRefused = on ? kAlways : 0;
  sqlite3* db = rt::Database::connection();
  if (on)
    sqlite3_wal_hook(db, checkpointNow, nullptr);
  else
    sqlite3_wal_autocheckpoint(db, 1000);  // SQLite's own hook again
}

void FailingDisk::refuseReads(bool on, bool fromRefusedSync) {
  readsRefused = on && !fromRefusedSync;
  readsRefusedFromSync = on && fromRefusedSync;
}

void FailingDisk::refuseCommitOf(const std::string& table, Sync sync) {
  sqlite3* db = rt::Database::connection();
  triggerArmed = true;
  if (sync == Sync::Checkpoint) sqlite3_wal_hook(db, checkpointNow, nullptr);
  sqlite3_create_function(db, "qev_refuse_next_sync", 1, SQLITE_UTF8, nullptr, armOnce, nullptr,
                          nullptr);
  for (const char* write : {"INSERT", "UPDATE", "DELETE"})
    rt::Database::exec(std::string("CREATE TEMP TRIGGER qev_failing_disk_") + write + " AFTER " +
                       write + " ON " + rt::Database::quote(table) +
                       " BEGIN SELECT qev_refuse_next_sync(" + (sync == Sync::Journal ? "1" : "2") +
                       "); END");
}

void FailingDisk::failReadsWithEio(bool on) {
  readsEio = on;
  if (!on || systemRead) return;
  systemRead = inner->xGetSystemCall(inner, "read");
  systemPread = inner->xGetSystemCall(inner, "pread");
  systemPread64 = inner->xGetSystemCall(inner, "pread64");
  inner->xSetSystemCall(inner, "read", reinterpret_cast<sqlite3_syscall_ptr>(failedRead));
  if (systemPread)
    inner->xSetSystemCall(inner, "pread", reinterpret_cast<sqlite3_syscall_ptr>(failedPread));
  if (systemPread64)
    inner->xSetSystemCall(inner, "pread64", reinterpret_cast<sqlite3_syscall_ptr>(failedPread64));
}

int FailingDisk::refusedSyncs() const {
  return syncsRefused;
}

}  // namespace qev_testing
