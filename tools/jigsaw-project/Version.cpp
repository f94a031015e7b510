// `jigsaw-project version`: which build of the tool this is.

#include <iostream>

#include "Command.h"
#include "Json.h"
#include "ToolText.h"

namespace jigsaw::tool {
namespace {

const TRegisterCommand kVersion(
    {"version", "version",
     [](const std::vector<std::string>&) {
         TJson out = TJson::Object();
         out.Set("Tool", "jigsaw-project");
         out.Set("Version", JIGSAW_VERSION);
         std::cout << out.Dump() << "\n";
         return 0;
     },
     TOOL_TRANSLATE_NOOP("Tool",
                         "Prints the tool's name and version as JSON (--version prints them as "
                         "text).\n")});

}  // namespace
}  // namespace jigsaw::tool
