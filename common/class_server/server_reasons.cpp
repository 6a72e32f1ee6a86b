// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/class_server/server_reasons.h"

#include <cctype>

namespace slate {

namespace {

std::string lowered(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

bool isWebPage(const DavAnswer& answer) {
  if (lowered(answer.contentType).starts_with("text/html")) return true;
  std::size_t start = 0;
  while (start < answer.body.size() &&
         std::isspace(static_cast<unsigned char>(answer.body[start]))) {
    ++start;
  }
  const std::string opening = lowered(answer.body.substr(start, 14));
  return opening.starts_with("<!doctype html") || opening.starts_with("<html");
}

ClassFolderOutcome outcomeOfFailure(const DavAnswer& answer, const std::string& folderUrl) {
  using Kind = ClassFolderOutcome::Kind;
  const auto refused = [](std::string reason) {
    return ClassFolderOutcome{Kind::Refused, std::move(reason)};
  };
  const long status = answer.status;
  if (status == 0) {
    if (answer.tlsFailed) {
      return refused("The server of the class folder " + folderUrl +
                     " cannot be trusted (its certificate or TLS failed: " + answer.failure + ")");
    }
    return {Kind::Waiting, {}};
  }
  if (answer.tooLarge) {
    return refused("The class folder " + folderUrl + " sent a file too large to be a class's");
  }
  if (status >= 300 && status < 400) {
    return refused("The server sent a sign-in page instead of the class folder " + folderUrl +
                   " (a redirect): use the folder's WebDAV address");
  }
  switch (status) {
    case 401:
      return refused("The server refused the name or password for the class folder " + folderUrl +
                     ": set them in ~/.netrc");
    case 403:
      return refused("The server does not allow this account to write to the class folder " +
                     folderUrl);
    case 404:
    case 409:
      return refused("There is no class folder " + folderUrl + " on the server");
    case 405:
    case 501:
      return refused("The class folder " + folderUrl + " is not a WebDAV folder");
    case 507:
      return refused("The server of the class folder " + folderUrl + " is full");
    case 502:
    case 503:
    case 504:
      return {Kind::Waiting, {}};
    default:
      break;
  }
  return refused("The server of the class folder " + folderUrl + " answered " +
                 std::to_string(status));
}

}  // namespace slate
