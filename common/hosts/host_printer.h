// The printer backend a program on a host gets: SLATE_PRINTER, the paper and
// documents folder from the environment, the host's clock for file names, and
// each "where did it go" said once on standard output and by the host.
#pragma once

#include <string_view>

#include "common/platform/printer.h"

namespace slate {

class Host;

// Says one line to the user: standard output, and the host's notice.
void sayToUser(Host& host, std::string_view text);

// The factory is called on the first byte printed; the host must outlive it.
Printer::BackendFactory hostPrinterBackend(Host& host, std::string_view program);

}  // namespace slate
