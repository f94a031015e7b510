// A whole project file as the player or the tool gets it: a program with a project and the
// trailer appended, or a project stream of its own (preview part and compressed body).

#include "FuzzSupport.h"
#include "project/EmbeddedProject.h"
#include "project/JigsawProject2.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace jigsaw;
    fuzz::Guarded([&] {
        const fuzz::TMemoryFile file({data, size});
        TMemoryStream stream;
        if (!ReadEmbeddedProject(file.Path(), stream)) stream = TMemoryStream(data, size);
        TJigsawProject2 project;
        project.LoadFromStream(stream);
    });
    return 0;
}
