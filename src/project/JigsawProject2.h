#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/MemoryStream.h"
#include "graphics/Bitmap32.h"
#include "project/ActionGroup.h"
#include "project/BannerContainer.h"
#include "project/Banners.h"
#include "project/MenuRecords.h"
#include "project/PictureRecords.h"
#include "project/ProjectClipboard.h"
#include "project/SkinRecords.h"
#include "project/SoundIDFormatAssoc.h"
#include "project/Splash.h"

namespace jigsaw {

// The play-field rectangle of a single-skin project, with the value stored after it.
struct TLegacySkinRect {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Width = 0;
    int32_t Height = 0;
    int32_t Reserved = 0;  // the section's skip count as read; written as 0
};

// Where a project load was when it failed: the section being read (its tag, and the offset of
// the tag in the preview part or in the inflated body) or the picture being looked at (its
// identifier and name). It tells a puzzle maker what to mend; the player's messages stay as
// they are.
struct TLoadPlace {
    enum TKind : uint8_t { lpNone, lpPreviewSection, lpBodySection, lpPicture };
    TKind Kind = lpNone;
    uint16_t Tag = 0;
    size_t Offset = 0;
    uint32_t PictureID = 0;
    std::string PictureName;

    [[nodiscard]] static TLoadPlace Section(TKind kind, uint16_t tag, size_t offset) {
        TLoadPlace place;
        place.Kind = kind;
        place.Tag = tag;
        place.Offset = offset;
        return place;
    }
    [[nodiscard]] static TLoadPlace Picture(uint32_t id, std::string name) {
        TLoadPlace place;
        place.Kind = lpPicture;
        place.PictureID = id;
        place.PictureName = std::move(name);
        return place;
    }
};

// The place in words, "in section 7856 (psPicture) at offset 12 of the body" or "in picture 5
// \"Harbour\"", or "" for no place.
[[nodiscard]] std::string DescribeLoadPlace(const TLoadPlace& place);

// Difficulty codes, as a project stores its default (one byte; a saved game keeps its level as a
// float of the same value); each is also the size factor the pieces are cut with. A stored byte
// without a name here is kept and used as a size factor all the same.
enum TDifficultyCode : uint8_t { dcEasy = 4, dcNormal = 3, dcHard = 2 };

// How a project has its pictures played (one stored byte). Any other code plays no picture.
enum TPictureOrder : uint8_t { poPlayerChooses = 0, poInSequence = 1, poRandom = 2 };

// The fields of a project, by concern; TJigsawProject2 holds them all as its own.

// The play settings.
struct TProjectPlaySettings {
    uint8_t DefaultDifficulty = dcEasy;  // a TDifficultyCode
    uint8_t JigsawMagnet = 7;
    uint32_t OutlineColor = 0;
    bool DrawOutline = false;
    uint8_t PictureOrder = poPlayerChooses;  // a TPictureOrder
    bool TimeTrialMode = false;
    int32_t Ticks = 0;  // seconds allowed in a time-trial game
    int32_t PresetRangeMin = 0;
    int32_t PresetRangeMax = 0;
    bool StorePresetGame = false;
    bool UseStoredShapes = true;  // true only when the stored byte is exactly 1
    bool NoPieceRotation = false;
    bool NoPieceShadow = false;
    bool FlatPiece = false;
};

// The pictures and sounds, with what the game makes of them (piece ranges, cuts, shapes,
// boards).
struct TProjectResources {
    std::vector<TWaveData> Waves;
    std::vector<TBMPData> Pictures;
    std::vector<TSoundEventRec> SoundEvents;
    std::vector<TPieceRangeRec> PieceRanges;
    std::vector<TPresetCutRec> PresetCuts;
    std::vector<TPieceShapesRec> PieceShapes;
    std::vector<TBackgroundRec> BackgroundStyles;
    int32_t DefaultBackgroundStyle = bsTopLeft;  // a TBackgroundStyle
    TSoundIDFormatAssoc SoundFormats;
};

// What PrepareForSave remakes from the pictures: the saved-game slot (SavedPiecesX x
// SavedPiecesY piece states of 40 bytes) and the preview (a thumbnail of the first puzzle
// picture with its grid).
struct TProjectSaveParts {
    int32_t SavedPiecesX = 0;
    int32_t SavedPiecesY = 0;
    std::vector<uint8_t> SavedPieces;
    int32_t PreviewPiecesX = 0;
    int32_t PreviewPiecesY = 0;
    TBitmap32 Preview;
};

// The window, its skins and menus.
struct TProjectWindow {
    uint16_t WindowStyle = 0;
    std::vector<uint8_t> LegacySkinBitmap;
    TLegacySkinRect LegacySkinRect;
    std::vector<TSkinButtonRec> Buttons;
    std::vector<TSkinRec> Skins;
    std::vector<TClockDisplayRec> ClockDisplays;
    std::vector<TMenuRec> OldMenus;
    TMenuTree Menus;
    int32_t BackgroundIndex = 0;
    int32_t SkinIndex = 0;
    bool SelectionStored = false;
};

// The program as the project presents it.
struct TProjectApplication {
    std::string Title = "Drovanlix Jigsaw";
    std::vector<uint8_t> AboutPicture;  // a JPEG file; empty means the built-in About box
    std::vector<uint8_t> Icon;          // an icon file; empty leaves the program's own icon
    bool SoundOn = true;
    uint8_t WindowPosition = 4;
    TSplash Splash;
};

// The scripts and the banners that run them.
struct TProjectScripts {
    std::vector<std::unique_ptr<TActionGroup>> ActionGroups;
    TBanners Banners;
    TBannerContainerManager BannerContainers;
};

// The project in memory: every resource the player shows or plays, read from a project stream
// and written back. Other parts of the program read the public fields directly.
//
// A project stream is an optional preview part (AD DE, u16, u32 preview length, the psPreview
// and psPreviewEnd sections) followed by a zlib-compressed body: the magic 03 50 5A 5A ("PZZ"),
// tagged sections, and psEnd.
class TJigsawProject2 : public TProjectPlaySettings,
                        public TProjectResources,
                        public TProjectSaveParts,
                        public TProjectWindow,
                        public TProjectApplication,
                        public TProjectScripts {
  public:
    // A project holding the defaults: ten empty sound events, the menus "&File" (with "E&xit")
    // and "&Help", the title "Drovanlix Jigsaw". Raises EExecDataError "Error initializing
    // object." when it cannot be made.
    TJigsawProject2();
    ~TJigsawProject2();
    TJigsawProject2(const TJigsawProject2&) = delete;
    TJigsawProject2& operator=(const TJigsawProject2&) = delete;

    // Reads a project stream occupying `stream` from position 0 to its end; nullptr does
    // nothing. Raises EExecDataError ("Error reading header.", "Invalid data."), EReadError and
    // the picture decoders' errors.
    void LoadFromStream(TMemoryStream* stream);
    void LoadFromStream(TMemoryStream& stream) { LoadFromStream(&stream); }
    void LoadFromFile(const std::string& fileName);
    // Where the last LoadFromStream failed; no place after one that went through.
    [[nodiscard]] const TLoadPlace& LoadFailurePlace() const noexcept { return FLoadPlace; }
    // Remakes what a saved project holds derived from its pictures: the preview (thumbnail and
    // grid), the saved-game slot when StorePresetGame is set, and the preset cuts when there
    // are none. Raises the picture decoders' errors. Call it before SaveToStream when the
    // stream is to be a saved project rather than a copy of this one.
    void PrepareForSave();
    // Without SoundFormats, gives every sound the format its identifier implies (up to 255 a
    // WAV, one whose set bits lie in bits 8 to 15 a MIDI file), as a load does; a project with
    // SoundFormats keeps them.
    void DeriveSoundFormats();
    // Writes the project stream at the target's position: preview part, then compressed body.
    void SaveToStream(TMemoryStream& target) const;

    // Empties the resource lists; scalar fields and the byte streams stay.
    void ClearData();

    // Copies this project as it stands into another (through a project stream), and the reverse.
    void AssignTo(TJigsawProject2& target) const;
    void Assign(const TJigsawProject2& source) { source.AssignTo(*this); }
    // Puts the project stream on the clipboard in the project format; raises EExecDataError
    // "Unable to copy data to clipboard" when the clipboard does not take it.
    void AssignTo(IClipboard& clipboard) const;
    // Loads the project the clipboard holds; nothing happens when it holds none. A damaged
    // project there raises the load's error and leaves this project as it was.
    void Assign(const IClipboard& clipboard);

    // The shape words of the first stored shapes of the picture, or nullptr.
    [[nodiscard]] const std::vector<uint32_t>* GetPieceShapes(uint32_t pictureID) const;

    // New records with identifiers unique among Skins or Buttons; the caller adds them.
    [[nodiscard]] TSkinRec NewSkin() const;
    [[nodiscard]] TSkinButtonRec NewButton() const;
    // An identifier no menu item anywhere in Menus carries.
    [[nodiscard]] uint32_t NewMenuItemID() const;
    // Appends a new item to `target` (Menus or some item's Children) and returns it.
    TMenuExRec& AddMenuItem(const std::string& name, const std::string& caption, TMenuTree& target,
                            uint8_t menuTarget, int32_t command, uint32_t parentID, bool visible);

    // Pictures whose identifier has its low 16 bits zero, and those at most 0xFFFF.
    [[nodiscard]] int BackgroundCount() const noexcept;
    [[nodiscard]] int PuzzlePictureCount() const noexcept;

  private:
    struct TLoadIndex;

    void ReadPreview(TMemoryStream& preview);
    void ParseBody(std::span<const uint8_t> body);
    struct TSettingsSection;

    bool ReadSection(uint16_t tag, TMemoryStream& stream, TLoadIndex& index);
    void ReadSavedGame(TMemoryStream& stream);
    // The fixed-layout sections (play settings, title, window, ...): one table of fields each,
    // which the reader and the writer both walk.
    [[nodiscard]] static const TSettingsSection* SettingsSection(uint16_t tag);
    bool ReadSettingsSection(uint16_t tag, TMemoryStream& stream);
    void WriteSettingsSection(uint16_t tag, TMemoryStream& out) const;
    void DecodePreview(const std::vector<uint8_t>& bitmapFile);
    void Normalize();
    void NormalizeLegacySkin();
    void NormalizeBackgrounds();
    void GenerateMissingShapes();
    void NormalizeMenuIDs();

    void MakePreview();
    void MakeSavedGame();
    void MakePresetCuts();
    void WritePreview(TMemoryStream& out) const;
    void WriteBody(TMemoryStream& body) const;

    // Skip counts read with sections whose value other records take over (see Normalize).
    uint32_t FWindowSkip = 0;
    uint32_t FBackgroundDefaultSkip = 0;
    // What a load is reading now, and so where it failed when it fails.
    TLoadPlace FLoadPlace;
};

}  // namespace jigsaw
