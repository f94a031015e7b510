// Turning a project into JSON, for `inspect` and `unpack`: the manifest tables, written.

#include "ProjectJson.h"

#include <filesystem>

#include "ManifestChecks.h"
#include "ManifestFields.h"
#include "ToolFiles.h"
#include "base/Files.h"
#include "project/EmbeddedProject.h"

namespace jigsaw::tool {

void LoadProjectFile(const std::string& fileName, TJigsawProject2& project) {
    NoteInput(fileName);
    TMemoryStream stream;
    if (!ReadEmbeddedProject(fileName, stream)) stream = TMemoryStream(ReadFileBytes(fileName));
    try {
        project.LoadFromStream(stream);
    } catch (const Exception& e) {
        // What a puzzle maker must mend follows the system's message on a line of its own.
        std::string place = DescribeLoadPlace(project.LoadFailurePlace());
        // A body cut off by the inflate limit fails in whatever section the limit meets.
        if (auto past = BodyPastInflateLimit(stream.Bytes()))
            place = (place.empty() ? std::string("the project") : place) + ": " + *past;
        if (place.empty()) throw;
        throw Exception(e.Message() + "\n" + place);
    }
}

std::string TBlobFolder::Write(const std::string& name, std::span<const uint8_t> bytes) {
    WriteOutput((std::filesystem::path(FFolder) / name).string(), bytes);
    FWritten.push_back(name);
    return name;
}

TJson ProjectToJson(const TJigsawProject2& project, TBlobFolder* folder) {
    TWriteContext ctx{folder, &project};
    TJson o = TJson::Object();
    WriteFields(ProjectFields(), project, o, ctx, "");
    return o;
}

}  // namespace jigsaw::tool
