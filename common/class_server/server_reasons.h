// SPDX-License-Identifier: GPL-3.0-or-later
// What a class folder's server answered, in plain words for the strip: one
// line each, naming the folder.
#pragma once

#include <string>

#include "common/class_server/dav_client.h"
#include "common/platform/class_folder_link.h"

namespace slate {

// The outcome an answer that is no success gives: Waiting when no answer
// came (or the server is down for a while), Refused with the reason for a
// fault that stays until somebody mends it.
ClassFolderOutcome outcomeOfFailure(const DavAnswer& answer, const std::string& folderUrl);

// Whether an answer to a GET is a page (a sign-in page a proxy sends in
// place of the file, with 200) rather than the file itself.
bool isWebPage(const DavAnswer& answer);

}  // namespace slate
