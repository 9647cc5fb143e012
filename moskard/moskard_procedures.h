#pragma once
// The window procedures of the MOSKARD library. Each takes its request from GLOBALREQUEST and
// leaves its response in GLOBALRESPONSE; each runs on the calling thread.
// Thread-safety: each call owns its objects; record buffers and request globals are per thread.

namespace moskard {

void BrowseIN03LocationFile();  // list of the inventory locations
void UpdateIN03LocationFile();  // one location: insert, change, delete or view
void SelectStatesinIN();        // select list of the states, edited in place
void BrowseIN05ClassFile();     // item classes, edited in place
void SelectGL02inIN();          // select list of the chart of accounts

}  // namespace moskard
