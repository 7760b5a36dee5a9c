#pragma once

#include <optional>

namespace bw {

// "branchwise --help" and "branchwise --version" answer on the terminal and end before
// any window (or display) is needed. Returns the exit code when one of them was given;
// nothing when the window should start. Everything else on the command line, a
// document's path included, is left to the window.
std::optional<int> answerInformationOptions(int argc, char **argv);

} // namespace bw
