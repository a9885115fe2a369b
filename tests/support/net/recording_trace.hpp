#pragma once

// The trace fake is one class for every test; this name stays for the tests that include it here.
#include "support/platform/recording_trace.hpp"
