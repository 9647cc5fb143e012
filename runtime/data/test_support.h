#pragma once
// The old name of the data-folder test fixture, for the library fixtures that still use it.
// New tests use testing/data_folder_test.h.

#include "testing/data_folder_test.h"

namespace rt::testing {
using DataFolderTest = qev_testing::DataFolderTest;
}  // namespace rt::testing
