#pragma once
// The demo job the README's first command runs. It creates the demo data folder anew (a folder
// the demo made before is replaced; any other non-empty folder is refused, so no one's data is
// ever touched), shows what it holds, then plays the statement run: the statement criteria
// window prints the demo company's form D statements to a PDF file under REPORTS/AR.
// Thread-safety: main thread only.
#include <ostream>

#include "host/host_options.h"

namespace host {

int runDemo(const HostOptions& options, std::ostream& out);

}  // namespace host
