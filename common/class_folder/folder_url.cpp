// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/class_folder/folder_url.h"

#include <cstdint>
#include <cstdio>

namespace slate {

namespace {

constexpr std::size_t kMostShownName = 60;

std::string lowered(std::string_view text) {
  std::string low(text);
  for (char& c : low) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  return low;
}

// What follows the scheme's "//": user info, host and port, up to the path.
std::string_view authorityOf(std::string_view url) {
  const std::size_t start = url.find("//");
  if (start == std::string_view::npos) return {};
  std::string_view rest = url.substr(start + 2);
  return rest.substr(0, rest.find_first_of("/?#"));
}

std::uint64_t fnv1a(std::string_view text) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const char c : text) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  return hash;
}

}  // namespace

bool isClassFolderUrl(std::string_view folder) {
  const std::string start = lowered(folder.substr(0, 8));
  return start.starts_with("http://") || start.starts_with("https://");
}

std::string classFolderUrlFault(std::string_view url) {
  for (const char c : url) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= ' ' || byte == 127) {
      return "the class folder URL holds a blank or a control character (write a blank as %20)";
    }
  }
  const std::string_view authority = authorityOf(url);
  const std::size_t at = authority.rfind('@');
  if (at != std::string_view::npos && authority.substr(0, at).find(':') != std::string_view::npos) {
    const std::string_view host = authority.substr(at + 1);
    return "the class folder URL holds a password: leave it out of the URL and put it in "
           "~/.netrc (machine " +
           std::string(host.substr(0, host.find(':'))) + " login NAME password ...)";
  }
  const std::string_view host = at == std::string_view::npos ? authority : authority.substr(at + 1);
  if (host.empty() || host.front() == ':') return "the class folder URL names no server";
  return {};
}

std::string classFolderUrl(std::string_view url) {
  std::string folder(url);
  while (folder.ends_with("//")) folder.pop_back();
  if (!folder.ends_with('/')) folder += '/';
  return folder;
}

std::string classFolderFileUrl(std::string_view url, std::string_view file) {
  return classFolderUrl(url) + std::string(file);
}

std::string localCopyName(std::string_view url) {
  std::string_view rest =
      url.substr(url.find("//") == std::string_view::npos ? 0 : url.find("//") + 2);
  // The user info names nobody's folder.
  if (const std::size_t at = authorityOf(url).rfind('@'); at != std::string_view::npos) {
    rest.remove_prefix(at + 1);
  }
  std::string name;
  for (const char c : rest) {
    const bool safe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '.' || c == '-';
    if (!safe && (name.empty() || name.back() == '_')) continue;
    name += safe ? c : '_';
    if (name.size() >= kMostShownName) break;
  }
  while (!name.empty() && (name.back() == '_' || name.front() == '.')) {
    if (name.back() == '_')
      name.pop_back();
    else
      name.erase(0, 1);
  }
  char hash[17];
  std::snprintf(hash, sizeof hash, "%016llx",
                static_cast<unsigned long long>(fnv1a(classFolderUrl(url))));
  return (name.empty() ? "folder" : name) + "-" + hash;
}

}  // namespace slate
