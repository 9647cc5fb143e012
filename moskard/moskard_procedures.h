#pragma once
// The window procedures of the MOSKARD library. Each takes its request from GLOBALREQUEST and
// leaves its response in GLOBALRESPONSE; each runs on the calling thread.
// Thread-safety: each call owns its objects; record buffers and request globals are per thread.

#include "common/work_outcome.h"

namespace moskard {

cmn::WorkOutcome BrowseIN03LocationFile();  // list of the inventory locations
cmn::WorkOutcome UpdateIN03LocationFile();  // one location: insert, change, delete or view
cmn::WorkOutcome SelectStatesinIN();        // select list of the states, edited in place
cmn::WorkOutcome BrowseIN05ClassFile();     // item classes, edited in place
cmn::WorkOutcome SelectGL02inIN();          // select list of the chart of accounts

}  // namespace moskard
