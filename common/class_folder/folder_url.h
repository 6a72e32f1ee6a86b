// SPDX-License-Identifier: GPL-3.0-or-later
// A score folder may be a class folder on a server, named by its http:// or
// https:// URL (a WebDAV collection), as well as a path. Its password is
// never part of the URL: it comes from ~/.netrc.
#pragma once

#include <string>
#include <string_view>

namespace slate {

// Whether the score folder names a server's folder: http:// or https://,
// the scheme in any letter case.
bool isClassFolderUrl(std::string_view folder);

// Why the URL cannot be used ("" when it can), in one line that never shows
// a password: a password in it, no host, a blank or a control character.
std::string classFolderUrlFault(std::string_view url);

// The URL of the folder with one '/' at its end, and of a file in it.
std::string classFolderUrl(std::string_view url);
std::string classFolderFileUrl(std::string_view url, std::string_view file);

// The name of the folder that holds a class folder's local copy: the host
// and path in safe characters, and a hash of the whole URL, so two URLs
// never share one ("school.example_dav_4B-9f86d081884c7d65").
std::string localCopyName(std::string_view url);

}  // namespace slate
