#include "runtime/core/group_access.h"

#include <sys/xattr.h>

#include <cerrno>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace rt {

namespace {

// The kernel's form of an access list ("system.posix_acl_access"): a little-endian version (2),
// then per entry a 16-bit tag, 16-bit permission bits (read 4, write 2, execute 1: those of the
// "other" mode bits) and a 32-bit user or group id.
constexpr uint32_t kAclVersion = 2;
constexpr uint16_t kUserEntry = 0x02;
constexpr uint16_t kGroupObjectEntry = 0x04;
constexpr uint16_t kGroupEntry = 0x08;
constexpr uint16_t kMaskEntry = 0x10;
constexpr size_t kHeaderSize = 4;
constexpr size_t kEntrySize = 8;

struct AclEntry {
  uint16_t tag;
  uint16_t permissions;
  uint32_t id;
};

uint32_t littleEndian(const unsigned char* p, size_t bytes) {
  uint32_t value = 0;
  for (size_t i = bytes; i-- > 0;) value = (value << 8) | p[i];
  return value;
}

// The entries of the access list of the entry open as `fd`: none when it has no list beyond its
// mode bits; nullopt when the list cannot be read. Read through /proc/self/fd, which reaches the
// entry held (an O_PATH descriptor cannot be asked directly).
std::optional<std::vector<AclEntry>> accessList(int fd) {
  const std::string held = "/proc/self/fd/" + std::to_string(fd);
  const char* name = "system.posix_acl_access";
  std::vector<unsigned char> bytes;
  ssize_t size = ::getxattr(held.c_str(), name, nullptr, 0);
  if (size >= 0) {
    bytes.resize(static_cast<size_t>(size));
    size = ::getxattr(held.c_str(), name, bytes.data(), bytes.size());
  }
  if (size < 0)
    return errno == ENODATA || errno == ENOTSUP ? std::make_optional(std::vector<AclEntry>())
                                                : std::nullopt;
  const auto n = static_cast<size_t>(size);
  if (n < kHeaderSize || (n - kHeaderSize) % kEntrySize != 0 ||
      littleEndian(bytes.data(), 4) != kAclVersion)
    return std::nullopt;
  std::vector<AclEntry> entries;
  for (size_t at = kHeaderSize; at < n; at += kEntrySize)
    entries.push_back({static_cast<uint16_t>(littleEndian(&bytes[at], 2)),
                       static_cast<uint16_t>(littleEndian(&bytes[at + 2], 2)),
                       littleEndian(&bytes[at + 4], 4)});
  return entries;
}

}  // namespace

GroupAccess groupAccess(int fd, const struct stat& st, gid_t group, mode_t right) {
  const std::optional<std::vector<AclEntry>> list = accessList(fd);
  if (!list) return GroupAccess::Unknown;
  const bool othersMay = (st.st_mode & right) != 0;
  if (list->empty()) {
    const bool granted = st.st_gid == group ? (st.st_mode & (right << 3)) != 0 : othersMay;
    return granted ? GroupAccess::Granted : GroupAccess::Denied;
  }
  uint16_t mask = 07;
  for (const AclEntry& e : *list)
    if (e.tag == kMaskEntry) mask = e.permissions;
  auto grants = [&](const AclEntry& e) { return (e.permissions & mask & right) != 0; };
  bool namesGroup = false, groupGranted = false;
  for (const AclEntry& e : *list) {
    // A member may be a user the list names: her entry decides for her, before any group's.
    if (e.tag == kUserEntry && !grants(e)) return GroupAccess::DeniedByAccessList;
    // A member matching several group entries is let in when any of them grants the right.
    const bool forGroup = (e.tag == kGroupObjectEntry && st.st_gid == group) ||
                          (e.tag == kGroupEntry && e.id == group);
    if (forGroup) {
      namesGroup = true;
      groupGranted = groupGranted || grants(e);
    }
  }
  const bool granted = namesGroup ? groupGranted : othersMay;
  return granted ? GroupAccess::Granted : GroupAccess::DeniedByAccessList;
}

}  // namespace rt
