#pragma once
// A text a thread hands to its caller as a plain `const char*` (an answer across a C entry point)
// that must stay readable after the call returns: it lives until the same thread keeps its next
// text, or ends.
// It is kept here, in a library the program links at start, and never in thread-local storage of
// a library the host loads with dlopen: such a library's thread-local block is allocated on the
// thread's first use, and the leak checker of the sanitizer build can take that block's heap
// header for a glibc TLS header and crash its scan at exit.
// Thread-safety: per thread.

#include <string>

#include "runtime/core/core_export.h"

namespace rt {

// Keeps `text` for this thread, ending the life of the text it kept before; its characters.
RT_CORE_API const char* keepThreadText(std::string text);

}  // namespace rt
