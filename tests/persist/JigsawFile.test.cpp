#include "persist/JigsawFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "base/MemoryStream.h"

namespace jigsaw {
namespace {

namespace fs = std::filesystem;

class JigsawFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        FDir = fs::temp_directory_path() /
               ("jsw-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(FDir);
    }
    void TearDown() override { fs::remove_all(FDir); }

    [[nodiscard]] std::string Path(const std::string& name) const { return (FDir / name).string(); }

    static std::vector<uint8_t> ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) const {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

    // A 4 x 3 grid whose pieces differ in every stored field.
    static TPieces SamplePieces() {
        TPieces pieces(3, 4);
        int k = 0;
        for (TPiece& p : pieces) {
            p.SetEdges({uint8_t(k % 3), uint8_t((k + 1) % 3), uint8_t((k + 2) % 3), 1});
            p.X = 10 * k - 7;
            p.Y = 20 * k;
            p.HomeX = k;
            p.HomeY = -k;
            p.StartX = 1000 + k;
            p.StartY = 2000 + k;
            p.Width = 30 + k;
            p.Height = 40 + k;
            p.Rotation = uint8_t(k % 4);
            p.StartRotation = uint8_t((k + 1) % 4);
            p.Placed = uint8_t(k % 2);
            p.SetSprite(0, {1, 2});  // never stored
            p.Selected = 1;          // never stored
            ++k;
        }
        return pieces;
    }

    // PiecesX and PiecesY must agree with the grid of the pieces handed in, here 4 columns by 3
    // rows, or SaveToFile refuses the file.
    static TJigsawFile SampleFile(const TPieces& pieces) {
        TJigsawFile f;
        f.PiecesX = 4;
        f.PiecesY = 3;
        f.Difficulty = 3.0f;
        f.Ticks = 125;
        f.AppPath = "/opt/jigsaw/bin/game";  // 20 bytes
        f.ImageID = 0x1234;
        f.SetPieces(pieces);
        return f;
    }

    // The bytes of a file of any version, written field by field as its layout says.
    static std::vector<uint8_t> FileOfVersion(int32_t version, int32_t piecesX, int32_t piecesY,
                                              const std::string& appPath = "app",
                                              size_t records = SIZE_MAX) {
        TMemoryStream s;
        s.WriteU32(kJigsawFileMagic);
        s.WriteI32(version);
        s.WriteI32(piecesX);
        s.WriteI32(piecesY);
        s.WriteU32(0x40800000);  // 4.0f
        // Each version from 2 to 4 adds one field before the records, which therefore start at
        // byte 20, 24, 28 plus the path, or 32 plus the path. Versions 0 and 5 get the layout of
        // their nearest valid neighbour, so only the version number is wrong with them.
        if (version >= 2) s.WriteI32(77);
        if (version >= 3) s.WriteString(appPath);
        if (version >= 4) s.WriteU32(99);
        // SIZE_MAX means a full grid. Tests of impossible grids pass their own count, since
        // 2147483647 x 2147483647 records could not be written.
        if (records == SIZE_MAX) records = size_t(piecesX) * size_t(piecesY);
        for (size_t k = 0; k < records; ++k) {
            TPieceState st;
            st.X = int32_t(k);
            // X carries the record's index, so a reader that starts at the wrong offset or mixes
            // up the order is noticed.
            st.Rotation = 2;
            WritePieceState(s, st);
        }
        return s.TakeBytes();
    }

    // A 2 x 1 24-bit bottom-up Windows bitmap: one blue and one red pixel.
    static std::vector<uint8_t> TinyBMP() {
        TMemoryStream s;
        s.WriteU8('B');
        s.WriteU8('M');
        s.WriteU32(54 + 8);
        s.WriteU32(0);
        s.WriteU32(54);
        s.WriteU32(40);
        s.WriteI32(2);
        s.WriteI32(1);
        s.WriteU16(1);
        s.WriteU16(24);
        // Fills the remaining 24 of the info header's 40 bytes; the zeros include the compression
        // field, meaning uncompressed pixels.
        for (int i = 0; i < 6; ++i) s.WriteU32(0);
        // Pixels are stored blue, green, red. Two of them take 6 bytes, and the last two zeros pad
        // the row to a multiple of 4, hence the 54 + 8 in the file size.
        for (uint8_t b : {0xFF, 0x00, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00}) s.WriteU8(b);
        return s.TakeBytes();
    }

    fs::path FDir;
};

TEST_F(JigsawFileTest, SavesVersionFourWithTheStatedSize) {
    TPieces pieces = SamplePieces();
    TJigsawFile f = SampleFile(pieces);
    f.SaveToFile(Path("a.jsw"));
    std::vector<uint8_t> bytes = ReadFile(Path("a.jsw"));
    // The fixed 32 bytes are seven 4-byte fields up to and including the path length, plus the
    // 4-byte ImageID behind the path. With a 20-byte path the ImageID starts at 28 + 20 = 48.
    ASSERT_EQ(bytes.size(), 532u);  // 32 + 20 + 12 * 40
    EXPECT_EQ((std::vector<uint8_t>(bytes.begin(), bytes.begin() + 8)),
              (std::vector<uint8_t>{0x79, 0x28, 0x1F, 0x00, 4, 0, 0, 0}));
    EXPECT_EQ(bytes[16 + 3], 0x40);  // 3.0f = 0x40400000
    EXPECT_EQ(bytes[24], 20);        // path length
    EXPECT_EQ(bytes[48], 0x34);      // ImageID after the path
    EXPECT_EQ(f.ArrayData.size(), 12u);
    EXPECT_EQ(f.ArrayData[5], pieces.ByIndex(5).State());

    // Saving again, over the first file, gives the same bytes.
    f.SaveToFile(Path("a.jsw"));
    f.SaveToFile(Path("b.jsw"));
    EXPECT_EQ(ReadFile(Path("a.jsw")), bytes);
    EXPECT_EQ(ReadFile(Path("b.jsw")), bytes);
}

TEST_F(JigsawFileTest, RoundTripsEveryStoredField) {
    TPieces pieces = SamplePieces();
    TJigsawFile saved = SampleFile(pieces);
    saved.SaveToFile(Path("a.jsw"));
    TJigsawFile loaded;
    loaded.LoadFromFile(Path("a.jsw"));
    EXPECT_EQ(loaded.Version, 4);
    EXPECT_EQ(loaded.PiecesX, 4);
    EXPECT_EQ(loaded.PiecesY, 3);
    EXPECT_EQ(loaded.Difficulty, 3.0f);
    EXPECT_EQ(loaded.Ticks, 125);
    EXPECT_EQ(loaded.AppPath, saved.AppPath);
    EXPECT_EQ(loaded.ImageID, 0x1234u);
    EXPECT_EQ(loaded.ArrayData, saved.ArrayData);
    // Nothing follows the records in a file saved this way, so no picture is loaded.
    EXPECT_TRUE(loaded.Bitmap.Empty());
}

TEST_F(JigsawFileTest, ReadsEachVersionWithTheFieldsItHas) {
    struct Case {
        int32_t version;
        int32_t ticks;
        std::string appPath;
        uint32_t imageId;
    };
    // Fields that a version lacks must come out as 0 or an empty string, although FileOfVersion is
    // given a path each time.
    for (const Case& c : std::vector<Case>{
             {1, 0, "", 0}, {2, 77, "", 0}, {3, 77, "/x/y", 0}, {4, 77, "/x/y", 99}}) {
        WriteFile(Path("v.jsw"), FileOfVersion(c.version, 3, 2, "/x/y"));
        TJigsawFile f;
        f.LoadFromFile(Path("v.jsw"));
        EXPECT_EQ(f.Version, c.version);
        EXPECT_EQ(f.PiecesX, 3);
        EXPECT_EQ(f.PiecesY, 2);
        EXPECT_EQ(f.Difficulty, 4.0f);
        EXPECT_EQ(f.Ticks, c.ticks) << c.version;
        EXPECT_EQ(f.AppPath, c.appPath) << c.version;
        EXPECT_EQ(f.ImageID, c.imageId) << c.version;
        ASSERT_EQ(f.ArrayData.size(), 6u);
        EXPECT_EQ(f.ArrayData[5].X, 5);
        EXPECT_EQ(f.ArrayData[5].Rotation, 2);
    }
}

TEST_F(JigsawFileTest, APlacedByteOfTwoLoadsAsJoinedAndIsSavedAsOne) {
    std::vector<uint8_t> bytes = FileOfVersion(4, 3, 2, "app");
    const size_t records = 32 + 3;
    bytes[records + 1 * kPieceStateSize + 38] = 2;
    bytes[records + 4 * kPieceStateSize + 38] = 1;
    WriteFile(Path("two.jsw"), bytes);
    TJigsawFile f;
    f.LoadFromFile(Path("two.jsw"));
    ASSERT_EQ(f.ArrayData.size(), 6u);
    for (size_t k = 0; k < 6; ++k) EXPECT_EQ(f.ArrayData[k].Placed, k == 1 || k == 4 ? 1 : 0) << k;

    TPieces pieces(2, 3);
    for (int k = 0; k < 6; ++k) pieces.ByIndex(k).SetState(f.ArrayData[size_t(k)]);
    f.SetPieces(pieces);
    f.SaveToFile(Path("again.jsw"));
    const std::vector<uint8_t> again = ReadFile(Path("again.jsw"));
    ASSERT_EQ(again.size(), bytes.size());
    EXPECT_EQ(again[records + 1 * kPieceStateSize + 38], 1);
}

TEST_F(JigsawFileTest, EveryDamageIsOneErrorAndChangesNothing) {
    std::vector<uint8_t> good = FileOfVersion(4, 3, 2);
    auto withMagic = good;
    withMagic[0] = 0x78;
    auto hugePath = FileOfVersion(4, 3, 2);
    // Bytes 24 to 27 are the path length, which now claims 4294967295 bytes.
    hugePath[24] = hugePath[25] = hugePath[26] = hugePath[27] = 0xFF;
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    // Some cases defeat a simpler check. -3 x -2 is 6 and six records do follow, so each side has
    // to be tested, not just the product. Zero columns need no records, so the length fits. For
    // the largest grid the product times 40 bytes exceeds 64 bits, so a size computed without care
    // would wrap round.
    for (const Case& c : std::vector<Case>{
             {"empty", {}},
             {"short header", std::vector<uint8_t>(good.begin(), good.begin() + 19)},
             {"magic", withMagic},
             {"version 5", FileOfVersion(5, 3, 2)},
             {"version 0", FileOfVersion(0, 3, 2)},
             {"cut inside the records", std::vector<uint8_t>(good.begin(), good.end() - 1)},
             {"too few records", FileOfVersion(4, 3, 2, "app", 5)},
             {"path longer than the file", hugePath},
             {"two negative sizes", FileOfVersion(4, -3, -2, "app", 6)},
             {"zero columns", FileOfVersion(2, 0, 5, "app", 0)},
             {"a grid of 2^31 x 2^31 pieces", FileOfVersion(4, 2147483647, 2147483647, "a", 1)},
             {"a tail that is no bitmap",
              [&] {
                  auto b = good;
                  b.insert(b.end(), {'B', 'M', 1, 2, 3});
                  return b;
              }()},
         }) {
        WriteFile(Path("bad.jsw"), c.bytes);
        TJigsawFile f;
        // Values set beforehand show whether a failed load leaks anything: fields read before the
        // damage is found, such as a valid PiecesX of 3, must not reach the object.
        f.PiecesX = 9;
        f.AppPath = "kept";
        try {
            f.LoadFromFile(Path("bad.jsw"));
            ADD_FAILURE() << c.what << " loaded";
        } catch (const EJigsawFileError& e) {
            EXPECT_EQ(e.Message(), "Error") << c.what;
        }
        EXPECT_EQ(f.PiecesX, 9) << c.what;
        EXPECT_EQ(f.AppPath, "kept") << c.what;
        EXPECT_TRUE(f.ArrayData.empty()) << c.what;
    }
    TJigsawFile f;
    // A missing file and a folder raise the same type as bad contents, so a caller needs only one
    // handler.
    EXPECT_THROW(f.LoadFromFile(Path("missing.jsw")), EJigsawFileError);
    EXPECT_THROW(f.LoadFromFile(FDir.string()), EJigsawFileError);
}

TEST_F(JigsawFileTest, AppendedBitmapLandsInBitmap) {
    std::vector<uint8_t> bytes = FileOfVersion(3, 3, 2);
    std::vector<uint8_t> bmp = TinyBMP();
    bytes.insert(bytes.end(), bmp.begin(), bmp.end());
    WriteFile(Path("t.jsw"), bytes);
    TJigsawFile f;
    f.LoadFromFile(Path("t.jsw"));
    EXPECT_EQ(f.ArrayData.size(), 6u);
    ASSERT_EQ(f.Bitmap.Width(), 2);
    ASSERT_EQ(f.Bitmap.Height(), 1);
    // The mask drops alpha, which a 24-bit bitmap does not store. Blue sits in the low byte, so
    // the first pixel reads 0x0000FF.
    EXPECT_EQ(f.Bitmap.Pixel(0, 0) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(f.Bitmap.Pixel(1, 0) & 0xFFFFFF, 0xFF0000u);
}

TEST_F(JigsawFileTest, SaveFailures) {
    TPieces pieces = SamplePieces();
    TJigsawFile f = SampleFile(pieces);
    // A path that cannot be opened gives EInOutError, while contents that do not fit together give
    // EWriteError: 5 x 3 asks for 15 pieces and there are 12.
    EXPECT_THROW(f.SaveToFile((FDir / "no-such-folder" / "a.jsw").string()), EInOutError);
    f.PiecesX = 5;  // the pieces no longer cover the grid
    EXPECT_THROW(f.SaveToFile(Path("a.jsw")), EWriteError);
    TJigsawFile none;
    EXPECT_THROW(none.SaveToFile(Path("b.jsw")), EWriteError);
    // A grid without pieces is refused on saving as it is on loading, and no file is left.
    for (auto [x, y] : {std::pair{0, 0}, std::pair{0, 3}, std::pair{4, 0}}) {
        TPieces empty(y, x);
        TJigsawFile f0 = SampleFile(empty);
        f0.PiecesX = x;
        f0.PiecesY = y;
        EXPECT_THROW(f0.SaveToFile(Path("c.jsw")), EWriteError) << x << " x " << y;
        EXPECT_FALSE(fs::exists(Path("c.jsw")));
    }
}

// Every grid a new game can be given is restorable, on any screen; the grids of damaged or
// made-up files that would take gigabytes to rebuild are not, on any screen either.
TEST(JigsawFileAcceptance, OnlyGridsOfARealGameAreRebuilt) {
    TJigsawFile f;
    for (auto [w, h] :
         {std::pair{640, 480}, {1024, 768}, {480, 640}, {3000, 200}, {200, 3000}, {16, 16}}) {
        for (float scale : {0.25f, 0.5f, 1.0f, 1.75f, 2.0f, 3.0f, 4.0f, 10.0f}) {
            const TGridMetrics grid = ComputeGrid(w, h, scale);
            f.PiecesX = grid.Cols;
            f.PiecesY = grid.Rows;
            EXPECT_TRUE(RestorableGrid(f, grid)) << w << "x" << h << " at " << scale;
        }
    }
    const TGridMetrics easy = MetricsForScale(4.0f);  // cells of 60 pixels
    struct {
        int32_t X, Y;
        TGridMetrics Metrics;
        bool Restorable;
    } cases[] = {
        {400, 100, easy, false},  // 1.6 MB, 8.9 GB to rebuild
        {100, 50, easy, false},
        {501, 2, easy, false},                      // a picture wider than any bitmap
        {400, 100, MetricsForScale(0.25f), false},  // 40000 pieces of 4 pixels
        {23, 14, easy, true},                       // fills a play area of 1280 x 741
        {18, 14, easy, true},                       // Hard's grid at Easy, on any screen
        {0, 5, easy, false},
        {5, -1, easy, false},
    };
    for (const auto& c : cases) {
        f.PiecesX = c.X;
        f.PiecesY = c.Y;
        EXPECT_EQ(RestorableGrid(f, c.Metrics), c.Restorable)
            << c.X << " x " << c.Y << " of " << c.Metrics.CellSize;
    }
}

// Compares a loaded file with the running game: path, 4 x 3 pieces and image ID 7. Version 1 is
// refused even when everything matches, and version 2 is accepted even when nothing does. Version
// 3 needs the path and the grid but disregards the ID, which it does not store. Version 4 compares
// the ID too. The 3 x 4 case has the same 12 pieces as 4 x 3 and still fails, so the sides are
// compared and not the total.
TEST(JigsawFileAcceptance, ByVersion) {
    struct Case {
        int32_t version;
        std::string appPath;
        int32_t x, y;
        uint32_t id;
        bool accepted;
    };
    const std::string app = "/opt/Jigsaw/game";
    for (const Case& c : std::vector<Case>{
             {1, app, 4, 3, 7, false},
             {2, "/elsewhere", 9, 9, 0, true},
             {3, app, 4, 3, 0, true},
             {3, "/opt/jigsaw/game", 4, 3, 7, false},  // letter case counts
             {3, app, 5, 3, 7, false},
             {3, app, 4, 2, 7, false},
             {4, app, 4, 3, 7, true},
             {4, app, 4, 3, 8, false},
             {4, app, 3, 4, 7, false},
             {5, app, 4, 3, 7, false},
         }) {
        TJigsawFile f;
        f.Version = c.version;
        f.AppPath = c.appPath;
        f.PiecesX = c.x;
        f.PiecesY = c.y;
        f.ImageID = c.id;
        EXPECT_EQ(AcceptJigsawFile(f, app, 4, 3, 7), c.accepted)
            << c.version << " " << c.appPath << " " << c.x << "x" << c.y << " " << c.id;
    }
    // Pins the full wording, with the given file name inserted as it stands.
    EXPECT_EQ(JigsawFileRefusalMessage("a.jsw"),
              "Unable to load JSW file. a.jsw was not generated by this application or image "
              "used for jigsaw pieces and/or total pieces have changed. This may lead to "
              "incorrect result.");
}

}  // namespace
}  // namespace jigsaw
