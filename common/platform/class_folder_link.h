// SPDX-License-Identifier: GPL-3.0-or-later
// A score folder that is a class folder on a server (a WebDAV URL), as the
// programs see it. The score file and the history passes keep working on
// plain files: a local copy of the class folder's two files, kept for the
// user in a private folder. The link sends each drill (its history line)
// from a queue there, and brings the server's files into the local copy;
// it is made outside the core (the runner opens the class folder module),
// so the programs never talk to a network themselves.
#pragma once

#include <string>
#include <string_view>

namespace slate {

// What became of the drills waiting to be sent, or of the class folder when
// it was read.
struct ClassFolderOutcome {
  enum class Kind {
    Sent,     // the server holds every drill: "Saved to the class folder"
    Waiting,  // the server did not answer: kept here, sent later
    Refused,  // the server answered with a fault (reason); kept here too
  };
  Kind kind = Kind::Sent;
  std::string reason;  // one line naming the folder, in plain words; "" for Sent and Waiting
};

inline constexpr std::string_view kSavedToClassFolder = "Saved to the class folder";
inline constexpr std::string_view kSavedHereUntilServerAnswers =
    "Saved here; it will be sent to the class folder when the server answers";

class ClassFolderLink {
 public:
  virtual ~ClassFolderLink() = default;
  // The URL as the setting gives it.
  virtual const std::string& url() const = 0;
  // The local copy folder the score passes work in.
  virtual const std::string& localFolder() const = 0;
  // Puts the drill's history line in the queue, written whole; throws
  // PlatformError when it cannot be kept.
  virtual void queueDrill(std::string_view historyLine) = 0;
  // Sends every queued drill in order, each once, then takes the server's
  // files into the local copy (the queued drills merged in while any wait).
  virtual ClassFolderOutcome sendAndRefresh() = 0;
};

// What the strip says after a drill, or at sign-in, for an outcome.
inline std::string classFolderNotice(const ClassFolderOutcome& outcome) {
  switch (outcome.kind) {
    case ClassFolderOutcome::Kind::Sent:
      return std::string(kSavedToClassFolder);
    case ClassFolderOutcome::Kind::Waiting:
      return std::string(kSavedHereUntilServerAnswers);
    case ClassFolderOutcome::Kind::Refused:
      break;
  }
  return outcome.reason + "; saved here, to be sent when the server takes it";
}

}  // namespace slate
