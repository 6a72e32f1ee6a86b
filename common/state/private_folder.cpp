// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/state/private_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <vector>

#include "common/platform/errors.h"
#include "common/state/state_file.h"

namespace slate {

namespace {

constexpr std::string_view kPrivatePrefix = "slate-";
constexpr std::string_view kBlockName = "state";
constexpr std::string_view kOwnerName = "owner";
constexpr std::size_t kRandomPart = 6;  // mkdtemp's and mkostemp's XXXXXX
constexpr std::size_t kToken_bytes = 16;
constexpr std::size_t kMostOwner_bytes = 128;
constexpr std::size_t kMostStat_bytes = 4096;
constexpr std::size_t kFirst_bytes = 64;  // more than a block's beginning needs
constexpr std::string_view kUnknownStart = "-";
constexpr int kMostNames = 4096;
constexpr std::size_t kMostFolders = 16;
constexpr int kMostEntries = 8;  // the owner file, the block and a temporary or two

// A descriptor closed when it goes.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  bool good() const { return fd_ >= 0; }

 private:
  int fd_;
};

bool isMkTempPart(std::string_view text) {
  if (text.size() != kRandomPart) return false;
  for (const char c : text) {
    const bool letterOrDigit =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!letterOrDigit) return false;
  }
  return true;
}

bool looksLikePrivateName(std::string_view name) {
  return name.starts_with(kPrivatePrefix) && isMkTempPart(name.substr(kPrivatePrefix.size()));
}

// The folder name in parent, opened without following a link, when it is a
// folder of this user's that only they can enter; -1 otherwise.
int openPrivateFolder(int parent, const char* name) {
  const int fd = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid() ||
      (info.st_mode & 07777) != 0700) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// The first bytes (at most most) of the regular file name of this user's in
// folder, never through a link; nothing for anything else.
std::optional<std::string> firstBytesOfOwnFile(int folder, const char* name, std::size_t most) {
  const Descriptor fd(::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (!fd.good()) return std::nullopt;
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) {
    return std::nullopt;
  }
  std::string bytes(most, '\0');
  std::size_t got = 0;
  while (got < most) {
    const ssize_t n = ::read(fd.get(), bytes.data() + got, most - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  bytes.resize(got);
  return bytes;
}

bool allDigits(std::string_view text, std::size_t most) {
  if (text.empty() || text.size() > most) return false;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

bool isToken(std::string_view text) {
  if (text.size() != 2 * kToken_bytes) return false;
  for (const char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

struct Owner {
  std::string pid;
  std::string start;  // kUnknownStart when the first program could not read its own
  std::string token;
};

std::optional<Owner> readOwner(int folder) {
  const auto text = firstBytesOfOwnFile(folder, kOwnerName.data(), kMostOwner_bytes + 1);
  if (!text || text->size() > kMostOwner_bytes || !text->ends_with('\n')) return std::nullopt;
  const std::string_view line(text->data(), text->size() - 1);
  const std::size_t first = line.find(' ');
  const std::size_t second = first == std::string_view::npos ? first : line.find(' ', first + 1);
  if (second == std::string_view::npos) return std::nullopt;
  Owner owner{std::string(line.substr(0, first)),
              std::string(line.substr(first + 1, second - first - 1)),
              std::string(line.substr(second + 1))};
  if (!allDigits(owner.pid, 10) || !isToken(owner.token) ||
      !(owner.start == kUnknownStart || allDigits(owner.start, 20))) {
    return std::nullopt;
  }
  return owner;
}

// The start time of process (a PID or "self") from field 22 of its stat
// line; nothing when it cannot be read, with gone set when the process is
// not there or has ended (a zombie its parent has not reaped yet).
std::optional<std::string> processStartTime(const std::string& process, bool& gone) {
  gone = false;
  const std::string path = "/proc/" + process + "/stat";
  const Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd.good()) {
    gone = errno == ENOENT || errno == ESRCH;
    return std::nullopt;
  }
  std::string line(kMostStat_bytes, '\0');
  ssize_t got = 0;
  do {
    got = ::read(fd.get(), line.data(), line.size());
  } while (got < 0 && errno == EINTR);
  if (got <= 0) {
    gone = got < 0 && errno == ESRCH;
    return std::nullopt;
  }
  line.resize(static_cast<std::size_t>(got));
  // The name, in brackets, may hold spaces and brackets of its own.
  std::size_t at = line.rfind(')');
  if (at == std::string::npos || at + 2 >= line.size()) return std::nullopt;
  // Field 3, the state.
  if (line[at + 2] == 'Z' || line[at + 2] == 'X') {
    gone = true;
    return std::nullopt;
  }
  // Fields 3 to 21 come before the start time.
  for (int field = 3; field <= 22; ++field) {
    at = line.find(' ', at + 1);
    if (at == std::string::npos) return std::nullopt;
  }
  const std::size_t end = line.find_first_of(" \n", at + 1);
  std::string start = line.substr(at + 1, end == std::string::npos ? end : end - at - 1);
  if (!allDigits(start, 20)) return std::nullopt;
  return start;
}

enum class Liveness { alive, ended, unknown };

Liveness livenessOf(const Owner& owner) {
  if (owner.start == kUnknownStart) return Liveness::unknown;
  bool gone = false;
  const std::optional<std::string> start = processStartTime(owner.pid, gone);
  if (gone) return Liveness::ended;
  if (!start) return Liveness::unknown;
  // The same PID with another start time is a later process's.
  return *start == owner.start ? Liveness::alive : Liveness::ended;
}

std::string randomToken() {
  // A secret, not a number a program uses: the platform's replayable random
  // numbers are the wrong source for it.
  unsigned char bytes[kToken_bytes];
  if (::getentropy(bytes, sizeof bytes) != 0) return "";
  static constexpr char kHex[] = "0123456789abcdef";
  std::string token;
  for (const unsigned char byte : bytes) {
    token += kHex[byte >> 4];
    token += kHex[byte & 0xf];
  }
  return token;
}

// Whether the file name in folder is a block slate wrote: the block, or a
// temporary of the block's (FOLDER/state.XXXXXX) that may be cut short.
bool isBlockEntry(int folder, std::string_view name) {
  const bool block = name == kBlockName;
  const bool temporary = name.size() == kBlockName.size() + 1 + kRandomPart &&
                         name.starts_with(kBlockName) && name[kBlockName.size()] == '.' &&
                         isMkTempPart(name.substr(kBlockName.size() + 1));
  if (!block && !temporary) return false;
  const auto bytes = firstBytesOfOwnFile(folder, std::string(name).c_str(), kFirst_bytes);
  return bytes && beginsAsBlock(*bytes, temporary);
}

// Empties folder when it holds nothing but its owner file and blocks;
// otherwise leaves all of it. Returns whether it is empty.
bool removeOwnerAndBlocks(int folder) {
  const int listing = ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
  if (listing < 0) return false;
  DIR* dir = ::fdopendir(listing);
  if (dir == nullptr) {
    ::close(listing);
    return false;
  }
  std::vector<std::string> blocks;
  bool onlyOurs = true;
  int entries = 0;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    if (++entries > kMostEntries || (name != kOwnerName && !isBlockEntry(folder, name))) {
      onlyOurs = false;
      break;
    }
    if (name != kOwnerName) blocks.emplace_back(name);
  }
  ::closedir(dir);
  if (!onlyOurs) return false;
  for (const std::string& block : blocks) {
    if (::unlinkat(folder, block.c_str(), 0) != 0 && errno != ENOENT) return false;
  }
  // The owner file last: a folder that keeps anything keeps its owner too.
  return ::unlinkat(folder, kOwnerName.data(), 0) == 0 || errno == ENOENT;
}

struct FolderParts {
  std::string parent;  // "." for a relative path in the working folder
  std::string name;
};

std::optional<FolderParts> privateFolderOf(const std::string& blockPath) {
  const std::filesystem::path block(blockPath);
  const std::filesystem::path folder = block.parent_path();
  if (block.filename() != kBlockName || !looksLikePrivateName(folder.filename().string())) {
    return std::nullopt;
  }
  const std::string parent = folder.parent_path().string();
  return FolderParts{parent.empty() ? "." : parent, folder.filename().string()};
}

}  // namespace

std::string makePrivateBlockPath(const std::string& base) {
  const std::string failure = "cannot make a folder for the shared state block in " + base + ": ";
  std::string folder = base + "/" + std::string(kPrivatePrefix) + std::string(kRandomPart, 'X');
  if (::mkdtemp(folder.data()) == nullptr) throw PlatformError(failure + std::strerror(errno));

  const std::string token = randomToken();
  int error = token.empty() ? errno : 0;
  bool gone = false;
  const std::string owner = std::to_string(::getpid()) + " " +
                            processStartTime("self", gone).value_or(std::string(kUnknownStart)) +
                            " " + token + "\n";
  const std::string ownerPath = folder + "/" + std::string(kOwnerName);
  if (error == 0) {
    const int fd =
        ::open(ownerPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
      error = errno;
    } else {
      const ssize_t written = ::write(fd, owner.data(), owner.size());
      if (written != static_cast<ssize_t>(owner.size())) error = written < 0 ? errno : EIO;
      if (::close(fd) != 0 && error == 0) error = errno;
    }
  }
  if (error != 0) {
    ::unlink(ownerPath.c_str());
    ::rmdir(folder.c_str());
    throw PlatformError(failure + std::strerror(error));
  }
  return folder + "/" + std::string(kBlockName);
}

bool isPrivateBlockPath(const std::string& path) {
  const std::optional<FolderParts> parts = privateFolderOf(path);
  if (!parts) return false;
  const Descriptor parent(::open(parts->parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!parent.good()) return false;
  const Descriptor folder(openPrivateFolder(parent.get(), parts->name.c_str()));
  return folder.good();
}

std::string privateFolderIdentity(const std::string& path) {
  const std::optional<FolderParts> parts = privateFolderOf(path);
  if (!parts) return "";
  const Descriptor parent(::open(parts->parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!parent.good()) return "";
  const Descriptor folder(openPrivateFolder(parent.get(), parts->name.c_str()));
  if (!folder.good()) return "";
  const std::optional<Owner> owner = readOwner(folder.get());
  return owner ? owner->token : "";
}

std::string privateFolderOwnerFile(const std::string& blockPath) {
  return (std::filesystem::path(blockPath).parent_path() / kOwnerName).string();
}

bool removePrivateFolder(const std::string& path, std::string_view identity) {
  const std::optional<FolderParts> parts = privateFolderOf(path);
  if (identity.empty() || !parts) return false;
  const Descriptor parent(::open(parts->parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!parent.good()) return false;
  const Descriptor folder(openPrivateFolder(parent.get(), parts->name.c_str()));
  if (!folder.good()) return false;
  const std::optional<Owner> owner = readOwner(folder.get());
  if (!owner || owner->token != identity || !removeOwnerAndBlocks(folder.get())) return false;
  return ::unlinkat(parent.get(), parts->name.c_str(), AT_REMOVEDIR) == 0;
}

void removeFoldersOfEndedRuns(const std::string& base) {
  const Descriptor parent(::open(base.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!parent.good()) return;
  std::vector<std::string> candidates;
  {
    const int listing = ::fcntl(parent.get(), F_DUPFD_CLOEXEC, 0);
    if (listing < 0) return;
    DIR* dir = ::fdopendir(listing);
    if (dir == nullptr) {
      ::close(listing);
      return;
    }
    int names = 0;
    while (const dirent* entry = ::readdir(dir)) {
      if (++names > kMostNames) break;
      // A link or a file is passed over without a look.
      if (entry->d_type != DT_DIR && entry->d_type != DT_UNKNOWN) continue;
      if (!looksLikePrivateName(entry->d_name)) continue;
      candidates.emplace_back(entry->d_name);
      if (candidates.size() == kMostFolders) break;
    }
    ::closedir(dir);
  }
  for (const std::string& name : candidates) {
    const Descriptor folder(openPrivateFolder(parent.get(), name.c_str()));
    if (!folder.good()) continue;
    const std::optional<Owner> owner = readOwner(folder.get());
    if (!owner || livenessOf(*owner) != Liveness::ended) continue;
    if (removeOwnerAndBlocks(folder.get())) ::unlinkat(parent.get(), name.c_str(), AT_REMOVEDIR);
  }
}

}  // namespace slate
