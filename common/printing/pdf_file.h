// SPDX-License-Identifier: GPL-3.0-or-later
// A finished job's PDF saved as a file of its own, named after the program
// and the time: factpage-2026-12-20-101530.pdf.
#pragma once

#include <string>
#include <string_view>

#include "common/platform/local_time.h"

namespace slate {

// "factpage-2026-12-20-101530.pdf"; from the second on, "...-101530-2.pdf".
// Another extension (".html") for a document of another kind.
std::string pdfJobName(std::string_view program, const LocalTime& time, int copy = 1,
                       std::string_view extension = ".pdf");

// Writes the bytes in folder (made when needed) under the first free name of
// pdfJobName, never replacing a file, even one another program writes into
// the folder meanwhile; returns the file's path. Throws PlatformError naming
// the folder or file.
std::string savePdfJob(const std::string& folder, std::string_view program, const LocalTime& time,
                       const std::string& pdf, std::string_view extension = ".pdf");

}  // namespace slate
