// Reading a project stream: the preview part, the body and its sections.

#include <array>
#include <unordered_map>
#include <unordered_set>

#include "base/Identifiers.h"
#include "base/Sections.h"
#include "base/ZLib.h"
#include "project/ExecDataError.h"
#include "project/JigsawProject2.h"
#include "project/ProjectSections.h"

namespace jigsaw {
namespace {

constexpr uint16_t kPreviewMagic = 0xDEAD;
constexpr std::array<uint8_t, 4> kBodyMagic = {0x03, 'P', 'Z', 'Z'};

// A new identifier unused among `taken`.
uint32_t NewIdentifierOutside(const std::unordered_set<uint32_t>& taken, TIdentifierRule rule) {
    return NewIdentifier([&](uint32_t id) { return taken.contains(id); }, rule);
}

}  // namespace

// What the readers look up by identifier while a body is read, so that a body of many records
// is read in time proportional to their number. Every record that a reader makes draws a new
// identifier first, as a new record would (the stream's identifier then replaces it); these sets
// answer whether a value is taken without scanning the list.
struct TJigsawProject2::TLoadIndex {
    std::unordered_set<uint32_t> Buttons;
    std::unordered_set<uint32_t> Skins;
    std::unordered_set<uint32_t> Banners;
    std::unordered_set<uint32_t> Containers;
    // The first banner read with each identifier, which is the one a container names.
    std::unordered_map<uint32_t, TBanner*> FirstBanner;
};

void TJigsawProject2::LoadFromStream(TMemoryStream* stream) {
    if (stream == nullptr) return;
    stream->Seek(0);
    // A stream too short for a preview header can only be a (damaged) bare body.
    if (stream->Size() >= 8) {
        uint16_t magic = stream->ReadU16();
        (void)stream->ReadU16();
        uint32_t previewLength = stream->ReadU32();
        if (magic == kPreviewMagic) {
            TMemoryStream preview(stream->ReadBytes(previewLength));
            ReadPreview(preview);
        } else {
            stream->Seek(0);
        }
    }
    TMemoryStream body;
    body.CopyFrom(*stream, stream->Remaining());

    ClearData();
    // The readers of these three write into them; emptying them first makes loading into a
    // used project give the same result as loading into a new one.
    SavedPieces.clear();
    LegacySkinBitmap.clear();
    AboutPicture.clear();
    // Banners are decoded while they are read; a real project's fit in a small fraction of this.
    TBannerDecodeBudget banners(kBannerPixelBudget);
    ParseBody(body);
    Normalize();
}

void TJigsawProject2::ReadPreview(TMemoryStream& preview) {
    // The preview ends at psPreviewEnd; a preview part that lacks it simply ends with its bytes.
    while (preview.Remaining() >= 6) {
        TSectionHeader header = preview.PeekSectionHeader();
        if (header.Tag == psPreviewEnd) return;
        if (header.Tag != psPreview) {
            preview.SkipSection();
            continue;
        }
        (void)preview.ReadU32();
        PreviewPiecesX = preview.ReadI32();
        PreviewPiecesY = preview.ReadI32();
        std::vector<uint8_t> bitmap = preview.ReadBlock();
        DecodePreview(bitmap);
        ReadSkipCount(preview);
    }
}

void TJigsawProject2::ParseBody(TMemoryStream& body) {
    SelectionStored = false;
    TMemoryStream inflated;
    DecompressStream(body, inflated);
    body.Clear();
    if (inflated.Size() < kBodyMagic.size()) throw EExecDataError("Error reading header.");
    std::array<uint8_t, 4> magic{};
    inflated.ReadBytes(magic.data(), magic.size());
    if (magic != kBodyMagic) throw EExecDataError("Invalid data.");

    TLoadIndex index;
    ReadSections(inflated, psEnd, [this, &index](uint16_t tag, TMemoryStream& in) {
        return ReadSection(tag, in, index);
    });

    if (!SelectionStored && (BackgroundCount() > 0 || !Skins.empty())) {
        for (size_t i = 0; i < Pictures.size(); ++i) {
            if (IsBackgroundPicture(Pictures[i].ID)) {
                BackgroundIndex = static_cast<int32_t>(i);
                break;
            }
        }
        SkinIndex = 0;
    }
}

bool TJigsawProject2::ReadSection(uint16_t tag, TMemoryStream& in, TLoadIndex& index) {
    switch (tag) {
        case psPicture:
            Pictures.emplace_back().Read(in);
            return true;
        case psWave:
            Waves.emplace_back().Read(in);
            return true;
        case psSoundEvent:
            SoundEvents.emplace_back().Read(in);
            return true;
        case psPieceRange:
            PieceRanges.emplace_back().Read(in);
            return true;
        case psPresetCut:
            PresetCuts.emplace_back().Read(in);
            return true;
        case psPieceShapes:
            PieceShapes.emplace_back().Read(in);
            return true;
        case psBackgroundStyle:
            BackgroundStyles.emplace_back().Read(in);
            return true;
        case psClockDisplay:
            ClockDisplays.emplace_back().Read(in);
            return true;
        case psButton: {
            TSkinButtonRec& button = Buttons.emplace_back();
            button.ID = NewIdentifierOutside(index.Buttons, TIdentifierRule::NonZero);
            button.Read(in);
            index.Buttons.insert(button.ID);
            return true;
        }
        case psSkin: {
            TSkinRec& skin = Skins.emplace_back();
            skin.ID = NewIdentifierOutside(index.Skins, TIdentifierRule::NonZero);
            skin.Read(in);
            index.Skins.insert(skin.ID);
            return true;
        }
        case psOldMenu:
            OldMenus = ReadOldMenus(in);
            return true;
        case psMenuTree:
        case psMenuTreeOld: {
            Menus.clear();
            int32_t length = SignedLength(in.ReadU32());
            if (length < 1) return true;
            TMemoryStream nested(in.ReadBytes(static_cast<size_t>(length)));
            ReadMenuTree(nested, Menus,
                         tag == psMenuTree ? TMenuScripts::Included : TMenuScripts::Absent);
            return true;
        }
        case psActionGroup: {
            (void)in.ReadU32();
            TMemoryStream block = in.ReadBlockStream();
            auto group = std::make_unique<TActionGroup>();
            group->LoadFromStream(block);
            ActionGroups.push_back(std::move(group));
            return true;
        }
        case psBanner: {
            (void)in.ReadU32();
            TBanner& banner =
                Banners.Add(NewIdentifierOutside(index.Banners, TIdentifierRule::CollisionOnly));
            banner.LoadFromStream(in);
            index.Banners.insert(banner.ID);
            index.FirstBanner.try_emplace(banner.ID, &banner);
            return true;
        }
        case psBannerContainer: {
            (void)in.ReadU32();
            TBannerContainer& container = BannerContainers.Add(
                NewIdentifierOutside(index.Containers, TIdentifierRule::CollisionOnly));
            container.LoadFromStream(in, [&index](uint32_t id) -> TBanner* {
                auto found = index.FirstBanner.find(id);
                return found == index.FirstBanner.end() ? nullptr : found->second;
            });
            index.Containers.insert(container.ID);
            return true;
        }
        case psSoundFormats:
        case psSplash: {
            TMemoryStream nested(in.ReadBlock());
            if (tag == psSoundFormats)
                SoundFormats.LoadFromStream(nested);
            else
                Splash.LoadFromStream(nested);
            return true;
        }
        default:
            return ReadSettingsSection(tag, in);
    }
}

bool TJigsawProject2::ReadSettingsSection(uint16_t tag, TMemoryStream& in) {
    switch (tag) {
        case psPlaySettings: {
            TMemoryStream r = ReadFixedRecord(in, 12);
            DefaultDifficulty = r.ReadU8();
            JigsawMagnet = r.ReadU8();
            DrawOutline = r.ReadBool();
            r.Skip(1);
            OutlineColor = r.ReadU32();
            ApplySkipCount(r, in);
            return true;
        }
        case psPictureOrder: {
            TMemoryStream r = ReadFixedRecord(in, 8);
            PictureOrder = r.ReadU8();
            r.Skip(3);
            ApplySkipCount(r, in);
            return true;
        }
        case psTimeTrial: {
            TMemoryStream r = ReadFixedRecord(in, 12);
            TimeTrialMode = r.ReadBool();
            r.Skip(3);
            Ticks = r.ReadI32();
            ApplySkipCount(r, in);
            return true;
        }
        case psPresetRange: {
            TMemoryStream r = ReadFixedRecord(in, 16);
            PresetRangeMin = r.ReadI32();
            PresetRangeMax = r.ReadI32();
            StorePresetGame = r.ReadBool();
            r.Skip(3);
            ApplySkipCount(r, in);
            return true;
        }
        case psLegacySkinRect: {
            TMemoryStream r = ReadFixedRecord(in, 20);
            LegacySkinRect.Left = r.ReadI32();
            LegacySkinRect.Top = r.ReadI32();
            LegacySkinRect.Width = r.ReadI32();
            LegacySkinRect.Height = r.ReadI32();
            LegacySkinRect.Reserved = r.ReadI32();
            in.Skip(static_cast<uint32_t>(LegacySkinRect.Reserved));
            return true;
        }
        case psBackgroundDefault: {
            TMemoryStream r = ReadFixedRecord(in, 8);
            DefaultBackgroundStyle = r.ReadI32();
            FBackgroundDefaultSkip = r.ReadU32();
            in.Skip(FBackgroundDefaultSkip);
            return true;
        }
        case psSavedGame: {
            uint32_t length = in.ReadU32();
            // The length counts the grid and the skip count besides the piece data.
            if (length < 12) throw EExecDataError("Invalid data.");
            SavedPiecesX = in.ReadI32();
            SavedPiecesY = in.ReadI32();
            // Each section replaces the slot: a grid with the data of several slots appended
            // would describe pieces it does not hold.
            SavedPieces = in.ReadBytes(length - 12);
            ReadSkipCount(in);
            return true;
        }
        case psWindow: {
            if (SignedLength(in.ReadU32()) < 1) return true;
            WindowStyle = in.ReadU16();
            LegacySkinBitmap = in.ReadBlock();
            FWindowSkip = in.ReadU32();
            in.Skip(FWindowSkip);
            return true;
        }
        case psAboutPicture:
            (void)in.ReadU32();
            AboutPicture = in.ReadBlock();
            ReadSkipCount(in);
            return true;
        case psTitle:
            (void)in.ReadU32();
            Title = in.ReadString();
            ReadSkipCount(in);
            return true;
        case psIcon: {
            (void)in.ReadU32();
            std::vector<uint8_t> icon = in.ReadBlock();
            if (!icon.empty()) Icon = std::move(icon);
            ReadSkipCount(in);
            return true;
        }
        // The next four are read field by field whatever their length says.
        case psSoundSettings:
            (void)in.ReadU32();
            SoundOn = in.ReadBool();
            WindowPosition = in.ReadU8();
            ReadSkipCount(in);
            return true;
        case psSelection:
            (void)in.ReadU32();
            BackgroundIndex = in.ReadI32();
            SkinIndex = in.ReadI32();
            SelectionStored = true;
            return true;
        case psUseShapes:
            (void)in.ReadU32();
            UseStoredShapes = in.ReadU8() == 1;
            return true;
        case psPieceOptions:
            (void)in.ReadU32();
            NoPieceRotation = in.ReadBool();
            NoPieceShadow = in.ReadBool();
            FlatPiece = in.ReadBool();
            return true;
        default:
            return false;
    }
}

}  // namespace jigsaw
