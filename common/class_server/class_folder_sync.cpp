// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/class_server/class_folder_sync.h"

#include <chrono>
#include <optional>
#include <thread>
#include <utility>

#include "common/class_folder/folder_merge.h"
#include "common/class_folder/folder_url.h"
#include "common/class_server/server_reasons.h"
#include "common/drill/score_file.h"
#include "common/history/history_entry.h"
#include "common/platform/errors.h"

namespace slate {

namespace {

using Kind = ClassFolderOutcome::Kind;

constexpr int kMostRounds = 12;
constexpr int kMostLockTries = 40;
constexpr auto kLockPause = std::chrono::milliseconds(50);
// A server without locks has weak ETags for a second after each write.
constexpr auto kConflictPause = std::chrono::milliseconds(250);

constexpr std::string_view kLockBody =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
    "<D:lockinfo xmlns:D=\"DAV:\"><D:lockscope><D:exclusive/></D:lockscope>"
    "<D:locktype><D:write/></D:locktype></D:lockinfo>\n";
constexpr std::string_view kPropfindBody =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
    "<D:propfind xmlns:D=\"DAV:\"><D:prop><D:resourcetype/></D:prop></D:propfind>\n";

bool succeeded(const DavAnswer& answer) {
  return answer.status >= 200 && answer.status < 300;
}

ClassFolderOutcome sent() {
  return {Kind::Sent, {}};
}

// One of the two files as read: its bytes and ETag ("" when not there).
struct ReadFile {
  std::string bytes;
  std::string etag;
};

class ServerFolder {
 public:
  ServerFolder(DavClient& client, std::string url) : client_(client), url_(std::move(url)) {}

  const std::string& url() const { return url_; }

  // The folder is there and this account may see it.
  std::optional<ClassFolderOutcome> check() {
    const DavAnswer answer = client_.request("PROPFIND", url_, {"Depth: 0"}, kPropfindBody);
    if (answer.status == 207) return std::nullopt;
    if (succeeded(answer)) return ClassFolderOutcome{Kind::Refused, notFolder()};
    return outcomeOfFailure(answer, url_);
  }

  std::optional<ClassFolderOutcome> read(std::string_view name, ReadFile& file) {
    const DavAnswer answer = client_.request("GET", classFolderFileUrl(url_, name), {});
    if (answer.status == 404) {
      file = {};
      return std::nullopt;
    }
    if (!succeeded(answer)) return outcomeOfFailure(answer, url_);
    if (answer.tooLarge) return outcomeOfFailure(answer, url_);
    if (isWebPage(answer)) {
      return ClassFolderOutcome{Kind::Refused,
                                "The server sent a web page (a sign-in page?) "
                                "instead of " +
                                    std::string(name) + " of the class folder " + url_};
    }
    const std::string fault =
        name == kHistoryFileName ? historyFault(answer.body) : scoreFileFault(answer.body);
    if (!fault.empty()) {
      return ClassFolderOutcome{Kind::Refused, std::string(name) + " in the class folder " + url_ +
                                                   " is damaged (" + fault +
                                                   "); it is left as it is"};
    }
    file = {answer.body, answer.etag};
    return std::nullopt;
  }

  DavAnswer lock(std::string_view name) {
    return client_.request("LOCK", classFolderFileUrl(url_, name),
                           {"Timeout: Second-60", "Depth: 0"}, kLockBody);
  }

  // False when the server did not answer: the lock is still held.
  bool unlock(std::string_view name, const std::string& token) {
    const DavAnswer answer =
        client_.request("UNLOCK", classFolderFileUrl(url_, name), {"Lock-Token: <" + token + ">"});
    return answer.status != 0;
  }

  DavAnswer write(std::string_view name, std::string_view bytes, const ReadFile& was,
                  const std::string& token) {
    std::vector<std::string> headers;
    if (!token.empty()) {
      headers.push_back("If: (<" + token + ">" + (was.etag.empty() ? "" : " [" + was.etag + "]") +
                        ")");
    } else if (!was.etag.empty()) {
      headers.push_back("If-Match: " + was.etag);
    }
    if (was.etag.empty()) headers.emplace_back("If-None-Match: *");
    return client_.request("PUT", classFolderFileUrl(url_, name), headers, bytes);
  }

 private:
  std::string notFolder() const { return "The class folder " + url_ + " is not a WebDAV folder"; }

  DavClient& client_;
  std::string url_;
};

// The locks of one round, let go when it ends however it ends.
class RoundLocks {
 public:
  RoundLocks(ServerFolder& folder, const LocalCopy& copy) : folder_(folder), copy_(copy) {}
  ~RoundLocks() {
    for (const auto& [name, token] : held_) {
      if (folder_.unlock(name, token)) continue;
      try {
        copy_.keepUnreleasedLock(name, token);
      } catch (const PlatformError&) {
        // It times out on the server by itself.
      }
    }
  }
  RoundLocks(const RoundLocks&) = delete;
  RoundLocks& operator=(const RoundLocks&) = delete;

  std::string token(std::string_view name) const {
    for (const auto& [held, token] : held_) {
      if (held == name) return token;
    }
    return {};
  }
  void hold(std::string_view name, std::string token) {
    held_.emplace_back(std::string(name), std::move(token));
  }

 private:
  ServerFolder& folder_;
  const LocalCopy& copy_;
  std::vector<std::pair<std::string, std::string>> held_;
};

constexpr std::string_view kFiles[] = {kHistoryFileName, kScoreFileName};

}  // namespace

ClassFolderOutcome readClassFolder(const std::string& url, ClassFolderFiles& files) {
  DavClient client;
  ServerFolder folder(client, classFolderUrl(url));
  if (auto failed = folder.check()) return *failed;
  ReadFile history;
  ReadFile scores;
  if (auto failed = folder.read(kHistoryFileName, history)) return *failed;
  if (auto failed = folder.read(kScoreFileName, scores)) return *failed;
  files = {std::move(scores.bytes), std::move(history.bytes)};
  return sent();
}

ClassFolderSync::ClassFolderSync(std::string url, LocalCopy copy)
    : url_(classFolderUrl(url)), copy_(std::move(copy)) {}

ClassFolderOutcome ClassFolderSync::sendAndRefresh() {
  const LocalCopy::SendingLock sending(copy_);
  notes.clear();
  const std::vector<QueuedDrill> queue = copy_.queued(notes);
  ServerFolder folder(client_, url_);
  if (auto failed = folder.check()) return *failed;
  // Locks a round before this one could not let go, when the server went.
  const auto unreleased = copy_.unreleasedLocks();
  for (const auto& [name, token] : unreleased) folder.unlock(name, token);
  if (!unreleased.empty()) copy_.forgetUnreleasedLocks();
  for (int round = 1; round <= kMostRounds; ++round) {
    ++figures_.rounds;
    RoundLocks locks(folder, copy_);
    if (serverLocks_ && !queue.empty()) {
      for (const std::string_view name : kFiles) {
        DavAnswer answer;
        for (int tries = 1;; ++tries) {
          answer = folder.lock(name);
          if (answer.status != 423 || tries == kMostLockTries) break;
          ++figures_.lockWaits;
          std::this_thread::sleep_for(kLockPause * std::min(tries, 4));
        }
        if (answer.status == 405 || answer.status == 501 || answer.status == 400) {
          serverLocks_ = false;  // a server of plain WebDAV: conditions alone
          break;
        }
        if (answer.status == 423) return {Kind::Waiting, {}};
        if (!succeeded(answer) || answer.lockToken.empty()) return outcomeOfFailure(answer, url_);
        locks.hold(name, answer.lockToken);
      }
    }
    ReadFile history;
    ReadFile scores;
    if (auto failed = folder.read(kHistoryFileName, history)) return *failed;
    if (auto failed = folder.read(kScoreFileName, scores)) return *failed;
    if (afterRead) afterRead();

    std::string mergedScores = scores.bytes;
    std::string mergedHistory = history.bytes;
    for (const QueuedDrill& drill : queue) {
      DrillMerge merge = mergeDrill(mergedScores, mergedHistory, drill.entry);
      mergedScores = std::move(merge.scores);
      mergedHistory = std::move(merge.history);
    }
    bool changedMeanwhile = false;
    const auto put = [&](std::string_view name, const std::string& bytes,
                         const ReadFile& was) -> std::optional<ClassFolderOutcome> {
      if (bytes == was.bytes) return std::nullopt;
      const DavAnswer answer = folder.write(name, bytes, was, locks.token(name));
      if (succeeded(answer)) return std::nullopt;
      if (answer.status == 412 || answer.status == 423) {
        changedMeanwhile = true;
        return std::nullopt;
      }
      return outcomeOfFailure(answer, url_);
    };
    if (auto failed = put(kHistoryFileName, mergedHistory, history)) return *failed;
    if (!changedMeanwhile) {
      if (auto failed = put(kScoreFileName, mergedScores, scores)) return *failed;
    }
    if (changedMeanwhile) {
      ++figures_.conflicts;
      if (!serverLocks_) std::this_thread::sleep_for(kConflictPause);
      continue;
    }
    for (const QueuedDrill& drill : queue) copy_.sent(drill);
    copy_.take(mergedScores, mergedHistory);
    return sent();
  }
  return {Kind::Waiting, {}};
}

}  // namespace slate
