// SPDX-License-Identifier: GPL-3.0-or-later
// A job no back-end took, kept as a PDF file in the documents folder's slate/
// folder, with the user told why and where.
#pragma once

#include <string>
#include <string_view>

#include "common/printing_core/print_setup.h"

namespace slate {

// Saves the job's PDF in the fallback folder and says the reason and the
// path. Throws PlatformError with both reasons when that folder cannot be
// written either.
void savePrintoutInstead(const PrintSetup& setup, const std::string& pdf,
                         const std::string& reason);

// The same for the job's raw printer bytes, laid out and rendered first.
void saveJobInstead(const PrintSetup& setup, std::string_view job, const std::string& reason);

}  // namespace slate
