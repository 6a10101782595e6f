#pragma once

// "feedsmith --help" and "--version" print and end the program before any
// window (or display) is needed, like the headless publisher's.
namespace WindowCommandLine {
// The exit code when an option asked only for information, else -1.
int printInformation(int argc, char* argv[]);
} // namespace WindowCommandLine
