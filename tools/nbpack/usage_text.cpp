#include "usage_text.h"

namespace nbpack {

const char* UsageText() {
    return "nbpack - builds, dumps and checks Novabridge data files\n"
           "\n"
           "Usage:\n"
           "  nbpack build <project-folder> -o <name>.dat\n"
           "      Builds the data file from <project-folder>/project.xml, the files it\n"
           "      names and <project-folder>/resources/.\n"
           "  nbpack dump <name>.dat -o <folder>\n"
           "      Writes the project folder the data file holds: project.xml,\n"
           "      scripts/, scripts/include/, fonts/ and resources/.\n"
           "  nbpack check <project-folder>\n"
           "      Checks the project: project.xml, Lua syntax, screen and control\n"
           "      types, resources, image and font files, language tables.\n"
           "  nbpack --help\n"
           "\n"
           "Exit codes: 0 done (check: no errors, maybe warnings), 1 problems found\n"
           "or the command failed, 2 wrong command line.\n"
           "The project folder format is described in docs/PROJECT_FORMAT.md.\n";
}

}  // namespace nbpack
