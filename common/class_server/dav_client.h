// SPDX-License-Identifier: GPL-3.0-or-later
// WebDAV requests to a class folder's server, with libcurl. The name and
// password come from ~/.netrc alone (never a URL, a setting or a log);
// redirects are not followed (a redirect is a sign-in page, not the
// folder); every request is bounded in time and in the bytes it takes.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace slate {

struct DavAnswer {
  long status = 0;  // the HTTP status; 0 when no answer came
  std::string etag;
  std::string lockToken;  // without its angle brackets
  std::string contentType;
  std::string body;
  bool tlsFailed = false;  // the server's certificate or the TLS talk failed
  bool tooLarge = false;   // the body was cut off at kMostDavBody_bytes
  std::string failure;     // libcurl's words when no answer came
};

// A class's history of some years still fits; anything larger is refused.
inline constexpr std::size_t kMostDavBody_bytes = 64u << 20;

class DavClient {
 public:
  DavClient();
  ~DavClient();
  DavClient(const DavClient&) = delete;
  DavClient& operator=(const DavClient&) = delete;

  // method with the headers ("If-Match: ...") and, for PUT, LOCK and
  // PROPFIND, the body.
  DavAnswer request(std::string_view method, const std::string& url,
                    const std::vector<std::string>& headers, std::string_view body = {});

 private:
  struct Handle;
  std::unique_ptr<Handle> handle_;
};

}  // namespace slate
