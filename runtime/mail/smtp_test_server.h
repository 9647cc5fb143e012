#pragma once
// The old place of the SMTP test server, for the library tests that still include it.
#include "testing/smtp_test_server.h"
