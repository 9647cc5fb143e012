#include "runtime/core/group_access.h"

#include <sys/xattr.h>

#include <algorithm>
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
constexpr uint16_t kUserObjectEntry = 0x01;
constexpr uint16_t kUserEntry = 0x02;
constexpr uint16_t kGroupObjectEntry = 0x04;
constexpr uint16_t kGroupEntry = 0x08;
constexpr uint16_t kMaskEntry = 0x10;
constexpr uint16_t kOtherEntry = 0x20;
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

GroupAccess groupAccess(int fd, const struct stat& st, const std::vector<GroupMember>& members,
                        mode_t right) {
  const std::optional<std::vector<AclEntry>> list = accessList(fd);
  if (!list) return GroupAccess::Unknown;
  // Without a list, the mode bits are its three entries.
  std::vector<AclEntry> entries = *list;
  if (entries.empty())
    entries = {{kUserObjectEntry, static_cast<uint16_t>((st.st_mode >> 6) & 07), 0},
               {kGroupObjectEntry, static_cast<uint16_t>((st.st_mode >> 3) & 07), 0},
               {kOtherEntry, static_cast<uint16_t>(st.st_mode & 07), 0}};
  uint16_t mask = 07;
  for (const AclEntry& e : entries)
    if (e.tag == kMaskEntry) mask = e.permissions;
  const auto with = [&](uint16_t tag) {
    return std::find_if(entries.begin(), entries.end(),
                        [&](const AclEntry& e) { return e.tag == tag; });
  };
  // The owner's and the others' entries carry the mode's bits when the list lacks them.
  const auto owner = with(kUserObjectEntry), other = with(kOtherEntry);
  const uint16_t ownerMay = owner != entries.end() ? owner->permissions : (st.st_mode >> 6) & 07;
  const uint16_t othersMay = other != entries.end() ? other->permissions : st.st_mode & 07;

  auto may = [&](const GroupMember& m) {
    if (m.user == 0) return true;  // root reads and enters whatever the bits say
    if (m.user == st.st_uid) return (ownerMay & right) != 0;
    for (const AclEntry& e : entries)
      if (e.tag == kUserEntry && m.user == e.id) return (e.permissions & mask & right) != 0;
    const auto isIn = [&](gid_t g) {
      return std::find(m.groups.begin(), m.groups.end(), g) != m.groups.end();
    };
    bool inGroupClass = false;
    for (const AclEntry& e : entries) {
      const bool matches = (e.tag == kGroupObjectEntry && isIn(st.st_gid)) ||
                           (e.tag == kGroupEntry && isIn(static_cast<gid_t>(e.id)));
      if (!matches) continue;
      if ((e.permissions & mask & right) != 0) return true;
      inGroupClass = true;
    }
    return !inGroupClass && (othersMay & right) != 0;
  };
  for (const GroupMember& m : members)
    if (!may(m)) return list->empty() ? GroupAccess::Denied : GroupAccess::DeniedByAccessList;
  return GroupAccess::Granted;
}

}  // namespace rt
