#pragma once

#include <string>

namespace jigsaw {

// The process-wide values of the application: its title (the project's once a game is set
// up; the close question and the message boxes name it) and its help file.
struct TApplicationValues {
    std::string Title = "Drovanlix Jigsaw";  // Windows-1252, as projects store it
    std::string HelpFile;
};
[[nodiscard]] TApplicationValues& Application();

// Sets the allocator up for a process that plays one game after another: called once, first
// thing in main(), since it holds for the whole process.
void TuneAllocator();

}  // namespace jigsaw
