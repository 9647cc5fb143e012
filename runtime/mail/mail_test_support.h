#pragma once
// The old place of the mail test helpers, for the library tests that still include it.
#include "testing/mail_test_support.h"
