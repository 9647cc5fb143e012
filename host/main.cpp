// qev: the host program, the stand-in for the suite's main program. It loads the four
// procedure libraries, runs their exported procedures (under a script when one is given),
// creates demo data folders and runs the demo job. Any failure ends with a non-zero status.
#include <iostream>
#include <string>
#include <vector>

#include "host/commands.h"
#include "host/host_options.h"
#include "runtime/data/read_result.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  host::HostOptions options;
  try {
    options = host::parseOptions(args);
  } catch (const std::exception& e) {
    std::cerr << "qev: " << e.what() << "\n" << host::kUsage;
    return 2;
  }
  try {
    return host::runCommand(options, std::cout);
  } catch (const rt::ReadFailed& e) {  // a read of the data file failed: the command stops there
    std::cerr << "qev: " << e.text() << "\n";
    return 1;
  } catch (const std::exception& e) {
    std::cerr << "qev: " << e.what() << "\n";
    return 1;
  }
}
