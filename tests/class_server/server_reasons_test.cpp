// SPDX-License-Identifier: GPL-3.0-or-later
// Every kind of answer a class folder's server gives, in the words the strip
// says: which faults wait for the server and which need somebody to mend
// them, and a sign-in page told apart from the file it stands in for.
#include "common/class_server/server_reasons.h"

#include <gtest/gtest.h>

namespace slate {
namespace {

constexpr const char* kFolder = "https://school.example/dav/4B/";

DavAnswer answered(long status) {
  DavAnswer answer;
  answer.status = status;
  return answer;
}

TEST(ServerReasons, EachAnswerIsWaitedForOrSaidInPlainWords) {
  using Kind = ClassFolderOutcome::Kind;
  struct Case {
    const char* what;
    DavAnswer answer;
    Kind kind;
    std::string reason;
  };
  DavAnswer tls;
  tls.tlsFailed = true;
  tls.failure = "SSL certificate problem: self-signed certificate";
  DavAnswer huge = answered(200);
  huge.tooLarge = true;
  const std::string f = kFolder;
  const Case cases[] = {
      {"no answer", {}, Kind::Waiting, ""},
      {"a gateway down for a while", answered(503), Kind::Waiting, ""},
      {"a certificate", tls, Kind::Refused,
       "The server of the class folder " + f +
           " cannot be trusted (its certificate or TLS failed: SSL certificate problem: "
           "self-signed certificate)"},
      {"a redirect", answered(302), Kind::Refused,
       "The server sent a sign-in page instead of the class folder " + f +
           " (a redirect): use the folder's WebDAV address"},
      {"a password", answered(401), Kind::Refused,
       "The server refused the name or password for the class folder " + f +
           ": set them in ~/.netrc"},
      {"not allowed", answered(403), Kind::Refused,
       "The server does not allow this account to write to the class folder " + f},
      {"no folder", answered(404), Kind::Refused,
       "There is no class folder " + f + " on the server"},
      {"full", answered(507), Kind::Refused, "The server of the class folder " + f + " is full"},
      {"too large", huge, Kind::Refused,
       "The class folder " + f + " sent a file too large to be a class's"},
      {"anything else", answered(418), Kind::Refused,
       "The server of the class folder " + f + " answered 418"},
  };
  for (const Case& c : cases) {
    const ClassFolderOutcome outcome = outcomeOfFailure(c.answer, kFolder);
    EXPECT_EQ(outcome.kind, c.kind) << c.what;
    EXPECT_EQ(outcome.reason, c.reason) << c.what;
  }
}

TEST(ServerReasons, ASignInPageIsNoFile) {
  DavAnswer page = answered(200);
  page.contentType = "Text/HTML; charset=utf-8";
  page.body = "x";
  EXPECT_TRUE(isWebPage(page));
  page.contentType = "application/octet-stream";
  page.body = "\n  <!DOCTYPE html><html>";
  EXPECT_TRUE(isWebPage(page));
  page.body = "slate-history 1\n";
  EXPECT_FALSE(isWebPage(page));
}

}  // namespace
}  // namespace slate
