// `inspect` and `unpack` follow the system's message with the place that failed: the section
// (its tag and offset) or the picture (its identifier and name).

#include <gtest/gtest.h>

#include "RunTool.h"
#include "base/Files.h"
#include "project/JigsawProject2.h"
#include "project/ProjectSections.h"
#include "project/ProjectStreams.h"

namespace jigsaw::tool::test {
namespace {

using jigsaw::test::BareProject;

TEST(LoadErrorPlaces, InspectAndUnpackNameTheSectionOrThePicture) {
    TScratchDir dir;
    TMemoryStream cut;
    cut.WriteSectionHeader(psPlaySettings, 12);
    cut.WriteBytes(std::vector<uint8_t>(12, 0));
    cut.WriteSectionHeader(psPicture, 1000);  // at 4 + 18, its picture cut off
    cut.WriteU32(5);
    cut.WriteString("Sea");
    WriteFileBytes(dir / "cut.prj", BareProject(cut, false).Bytes());

    TMemoryStream badPicture;
    TBMPData picture;
    picture.ID = 2;
    picture.Name = "Harbour";
    picture.Data = {0xFF, 0xD8, 0xFF, 0xD9};
    picture.Write(badPicture, psPicture);
    WriteFileBytes(dir / "picture.prj", BareProject(badPicture).Bytes());

    TJigsawProject2 project;
    TMemoryStream saved;
    project.SaveToStream(saved);
    std::vector<uint8_t> preview(saved.Bytes().begin(), saved.Bytes().end());
    // The size of the thumbnail, after psPreview's tag, length and grid: far past the part's end.
    preview[8 + 14 + 3] = 0x7F;
    WriteFileBytes(dir / "preview.prj", preview);

    struct {
        std::string File;
        std::string Place;
    } cases[] = {
        {dir / "cut.prj", "in section 7856 (psPicture) at offset 22 of the inflated body"},
        {dir / "picture.prj", "in picture 2 \"Harbour\""},
        {dir / "preview.prj", "in section 7864 (psPreview) at offset 8 of the stream"},
    };
    for (const auto& c : cases) {
        for (const std::string& command :
             {"inspect " + Quote(c.File), "unpack " + Quote(c.File) + " " + Quote(dir / "out")}) {
            TToolResult r = RunTool(command);
            EXPECT_EQ(r.ExitCode, 1) << command;
            EXPECT_TRUE(r.Out.empty()) << command;
            const size_t newline = r.Err.find('\n');
            ASSERT_NE(newline, std::string::npos) << command;
            EXPECT_FALSE(r.Err.substr(0, newline).empty()) << command;  // the system's message
            EXPECT_EQ(r.Err.substr(newline + 1), c.Place + "\n") << command;
        }
    }
    EXPECT_EQ(RunTool("inspect " + Quote(dir / "cut.prj")).Err,
              "Stream read error\nin section 7856 (psPicture) at offset 22 of the inflated body\n");
}

}  // namespace
}  // namespace jigsaw::tool::test
