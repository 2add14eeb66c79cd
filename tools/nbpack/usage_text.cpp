/*
 * Holds the text that nbpack --help prints, as one string literal. The adjacent literals are
 * joined by the compiler into a single string. The string has static storage, so the returned
 * pointer stays valid for the whole run. Each call returns the same text. The text lists the new,
 * build, dump, check, server and dump-server commands with their arguments, the exit codes 0, 1
 * and 2, and the UTF-8 versus code-page rule for the files.
 */
#include "usage_text.h"

namespace nbpack {

// Callers must not free or modify the returned text. Every line ends in "\n", so the text can be
// written out as it stands with no separator added.
const char* UsageText() {
    return "nbpack - builds, dumps and checks Novabridge data files and server files\n"
           "\n"
           "Usage:\n"
           "  nbpack new <project-folder> [--name \"Product\"] [--screen-gallery]\n"
           "      Starts a project that builds and runs at once: <project-folder> and\n"
           "      the server project <project-folder>-server beside it. Its README.txt\n"
           "      says the next commands. With --screen-gallery its Client Script\n"
           "      shows a sample screen of every screen type instead.\n"
           "  nbpack build <project-folder> -o <name>.dat\n"
           "      Checks the project as check does; without errors, builds the data\n"
           "      file from <project-folder>/project.xml, the files it names and\n"
           "      <project-folder>/resources/.\n"
           "  nbpack dump <name>.dat -o <folder>\n"
           "      Writes the project folder the data file holds: project.xml,\n"
           "      scripts/, scripts/include/, fonts/ and resources/.\n"
           "  nbpack check <project-folder>\n"
           "      Checks the project: project.xml, Lua syntax, screen and control\n"
           "      types, resources, image and font files, language tables.\n"
           "  nbpack server <server-project> --key <key> [--dat <name>.dat]\n"
           "               [--engine novabridge.exe] -o <name>.nb1\n"
           "      Builds the server file from <server-project>/server.xml and the\n"
           "      scripts it names, enciphered with the project's server file key.\n"
           "      --dat fills the data-file inventory from that data file; --engine\n"
           "      fills the engine version and build signature from that program.\n"
           "  nbpack dump-server <name>.nb1 --key <key> -o <folder>\n"
           "      Writes the server project a server file holds: server.xml and\n"
           "      scripts/.\n"
           "  nbpack --help\n"
           "\n"
           "Exit codes: 0 done (check: no errors, maybe warnings), 1 problems found\n"
           "or the command failed, 2 wrong command line.\n"
           "project.xml, server.xml and the scripts are UTF-8; the data file and the\n"
           "server file hold their texts in the project's code page (1252).\n"
           "The project folder formats are described in docs/PROJECT_FORMAT.md.\n";
}

}  // namespace nbpack
