#pragma once
// The host's commands: run, list, seed, demo and gui. Each returns the process exit status.
// Thread-safety: run on the main thread.
#include <ostream>

#include "host/host_options.h"

namespace host {

int runCommand(const HostOptions& options, std::ostream& out);

}  // namespace host
