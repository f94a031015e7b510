// A game made with --embed carries the player without its debugging symbols.

#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <string>

#include "RunTool.h"
#include "base/Files.h"
#include "project/EmbeddedProject.h"

namespace jigsaw::tool::test {
namespace {

// Whether the ELF file has a symbol table (.symtab), which stripping takes away.
bool HasSymbolTable(const std::string& file) {
    const std::string command = "readelf -S '" + file + "' 2>/dev/null | grep -q '\\.symtab'";
    return std::system(command.c_str()) == 0;
}

TEST(StrippedGame, TheEmbeddedGameIsThePlayerStrippedAndStillPlaysItsProject) {
    const std::string player =
        (std::filesystem::path(JIGSAW_PROJECT_TOOL).parent_path() / "jigsaw").string();
    ASSERT_TRUE(std::filesystem::exists(player));
    ASSERT_TRUE(HasSymbolTable(player)) << "the player of this build is stripped already";
    TScratchDir dir;
    QImage photo(80, 60, QImage::Format_RGB32);
    photo.fill(Qt::darkCyan);
    ASSERT_TRUE(photo.save(QString::fromStdString(dir / "a.png")));
    for (const std::string& command :
         {"new " + Quote(dir / "a.png") + " --embed -o " + Quote(dir / "game"),
          "new " + Quote(dir / "a.png") + " -o " + Quote(dir / "a.prj"),
          "embed " + Quote(player) + " " + Quote(dir / "a.prj") + " -o " + Quote(dir / "again")}) {
        const TToolResult r = RunTool(command);
        ASSERT_EQ(r.ExitCode, 0) << r.Err;
    }
    for (const char* name : {"game", "again"}) {
        const std::string game = dir / name;
        EXPECT_FALSE(HasSymbolTable(game)) << name;
        // Smaller than the player with its symbols, project and all; by how much depends on the
        // build (a sanitized player keeps much of its size as code).
        EXPECT_LT(std::filesystem::file_size(game), std::filesystem::file_size(player)) << name;
        TMemoryStream project;
        EXPECT_TRUE(ReadEmbeddedProject(game, project)) << name;
        const std::string version = "'" + game + "' --version >/dev/null 2>&1";
        EXPECT_EQ(std::system(version.c_str()), 0) << name << " does not run";
    }
}

}  // namespace
}  // namespace jigsaw::tool::test
