#pragma once
// The demo job the README's first command runs: creates the demo data folder when it is not
// there yet, shows what it holds, and runs the demo's jobs on it under their scripts.
// Thread-safety: main thread only.
#include <ostream>

#include "host/host_options.h"

namespace host {

int runDemo(const HostOptions& options, std::ostream& out);

}  // namespace host
