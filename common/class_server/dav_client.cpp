// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/class_server/dav_client.h"

#include <curl/curl.h>

#include <cctype>
#include <mutex>

#include "common/platform/errors.h"

namespace slate {

namespace {

constexpr long kConnect_s = 5;
constexpr long kWhole_s = 30;

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
    text.remove_prefix(1);
  }
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
    text.remove_suffix(1);
  }
  return text;
}

bool namedHeader(std::string_view line, std::string_view name, std::string& value) {
  if (line.size() <= name.size() || line[name.size()] != ':') return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(line[i])) !=
        std::tolower(static_cast<unsigned char>(name[i]))) {
      return false;
    }
  }
  value = std::string(trimmed(line.substr(name.size() + 1)));
  return true;
}

bool isTlsFailure(CURLcode code) {
  switch (code) {
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_USE_SSL_FAILED:
      return true;
    default:
      return false;
  }
}

size_t takeBody(char* data, size_t size, size_t count, void* user) {
  auto* answer = static_cast<DavAnswer*>(user);
  const size_t bytes = size * count;
  if (answer->body.size() + bytes > kMostDavBody_bytes) {
    answer->tooLarge = true;
    return 0;
  }
  answer->body.append(data, bytes);
  return bytes;
}

size_t takeHeader(char* data, size_t size, size_t count, void* user) {
  auto* answer = static_cast<DavAnswer*>(user);
  const std::string_view line = trimmed(std::string_view(data, size * count));
  // A new status line (after 100 Continue, or an answer asking for the
  // password) starts the headers again.
  if (line.starts_with("HTTP/")) {
    answer->etag.clear();
    answer->lockToken.clear();
    answer->contentType.clear();
    answer->body.clear();
  }
  std::string value;
  if (namedHeader(line, "ETag", value)) answer->etag = value;
  if (namedHeader(line, "Content-Type", value)) answer->contentType = value;
  if (namedHeader(line, "Lock-Token", value)) {
    if (value.size() >= 2 && value.front() == '<' && value.back() == '>') {
      value = value.substr(1, value.size() - 2);
    }
    answer->lockToken = value;
  }
  return size * count;
}

}  // namespace

struct DavClient::Handle {
  CURL* curl = nullptr;
};

DavClient::DavClient() : handle_(std::make_unique<Handle>()) {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  handle_->curl = curl_easy_init();
  if (handle_->curl == nullptr) throw PlatformError("cannot start libcurl");
}

DavClient::~DavClient() {
  curl_easy_cleanup(handle_->curl);
}

DavAnswer DavClient::request(std::string_view method, const std::string& url,
                             const std::vector<std::string>& headers, std::string_view body) {
  CURL* curl = handle_->curl;
  curl_easy_reset(curl);
  DavAnswer answer;
  curl_slist* list = nullptr;
  for (const std::string& header : headers) list = curl_slist_append(list, header.c_str());
  const bool hasBody = method == "PUT" || method == "LOCK" || method == "PROPFIND";
  if (hasBody) list = curl_slist_append(list, "Expect:");
  if (hasBody && method != "PUT") {
    list = curl_slist_append(list, "Content-Type: application/xml; charset=utf-8");
  } else if (hasBody) {
    list = curl_slist_append(list, "Content-Type: application/octet-stream");
  }
  const std::string verb(method);
  char error[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, verb.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_NETRC, static_cast<long>(CURL_NETRC_OPTIONAL));
  curl_easy_setopt(curl, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC));
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, kConnect_s);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, kWhole_s);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, list);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, takeBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer);
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, takeHeader);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &answer);
  if (method == "HEAD") curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
  if (hasBody) {
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
  }
  const CURLcode code = curl_easy_perform(curl);
  curl_slist_free_all(list);
  if (code == CURLE_OK || (code == CURLE_WRITE_ERROR && answer.tooLarge)) {
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &answer.status);
    return answer;
  }
  answer.status = 0;
  answer.tlsFailed = isTlsFailure(code);
  answer.failure = error[0] != '\0' ? error : curl_easy_strerror(code);
  return answer;
}

}  // namespace slate
