#pragma once
// A program killed the moment it tells the user something: a job runs in a child process that
// is killed (SIGKILL, as a power cut or kill -9 would end it) at the message box it shows, before
// anything after the box runs. What the box said can then be checked against what the next
// program finds in the data folder (next_program_view.h).

#include <functional>
#include <string>

namespace qev_testing {

// Runs `job` in a child process killed at its first message box whose title is `title` (any box
// when empty; other boxes get their default answer). Returns the text of that box, or "" when the
// job ended without showing it. The thread's connection and the data files the job uses must be
// closed (the child opens its own); the job opens what it needs.
std::string runKilledAtMessage(const std::function<void()>& job, const std::string& title = {});

}  // namespace qev_testing
