/*
 * Scans the arguments for the information options before anything else starts. The first help or
 * version option found prints to stdout and yields exit code 0; all other arguments, --verbose
 * included, are left to the caller, which gets -1.
 */
#include "ui/windowcommandline.h"

#include <cstdio>
#include <cstring>

namespace {
const char usage[] = "Usage: feedsmith [--verbose]\n"
                     "\n"
                     "The window that publishes one competition of a velodrix database as XML and\n"
                     "JSON documents, keeps them current and uploads them over FTP. Without a\n"
                     "display, use feedsmith-publish.\n"
                     "\n"
                     "  --verbose   print diagnostic lines on stderr\n"
                     "  --version   show the version\n"
                     "  --help      show this text\n"
                     "\n"
                     "FEEDSMITH_DISCOVERY_TARGETS=ADDRESS[,ADDRESS...] sends the server search to\n"
                     "these addresses instead of the local network's broadcast addresses.\n";
} // namespace

int WindowCommandLine::printInformation(int argc, char* argv[])
{
    // Starts at 1 to skip the program name; the scan stops at the first match, so "--version
    // --help" prints only the version.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(usage, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("feedsmith %d\n", FEEDSMITH_VERSION);
            return 0;
        }
    }
    return -1;
}
