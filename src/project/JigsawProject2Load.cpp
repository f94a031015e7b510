// Reading a project stream: the preview part, the body and its sections.

#include <array>
#include <exception>
#include <string>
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

std::string DescribeLoadPlace(const TLoadPlace& place) {
    switch (place.Kind) {
        case TLoadPlace::lpNone:
            break;
        case TLoadPlace::lpPreviewSection:
        case TLoadPlace::lpBodySection: {
            const char* name = SectionName(place.Tag);
            return "in section " + std::to_string(place.Tag) + " (" +
                   (name != nullptr ? name : "unknown") + ") at offset " +
                   std::to_string(place.Offset) +
                   (place.Kind == TLoadPlace::lpPreviewSection ? " of the stream"
                                                               : " of the inflated body");
        }
        case TLoadPlace::lpPicture:
            return "in picture " + std::to_string(place.PictureID) + " \"" + place.PictureName +
                   "\"";
    }
    return {};
}

void TJigsawProject2::LoadFromStream(TMemoryStream* stream) {
    if (stream == nullptr) return;
    FLoadPlace = {};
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
    // The body is inflated straight from the caller's bytes as its sections are read.
    const std::span<const uint8_t> body = stream->Bytes().subspan(stream->Position());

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
    FLoadPlace = {};
}

void TJigsawProject2::ReadPreview(TMemoryStream& preview) {
    // The preview ends at psPreviewEnd; a preview part that lacks it simply ends with its bytes.
    while (preview.Remaining() >= 6) {
        FLoadPlace = TLoadPlace::Section(TLoadPlace::lpPreviewSection, 0, 8 + preview.Position());
        TSectionHeader header = preview.PeekSectionHeader();
        FLoadPlace.Tag = header.Tag;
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
    FLoadPlace = {};
}

void TJigsawProject2::ParseBody(std::span<const uint8_t> body) {
    SelectionStored = false;
    // The body is read section by section while it inflates: a section nobody reads is passed
    // over without ever being held, and the records hold the only copy of what they read.
    try {
        TInflater inflater(body);
        TMemoryStream inflated;
        inflated.SetSource(&inflater);
        std::array<uint8_t, 4> magic{};
        try {
            inflated.ReadBytes(magic.data(), magic.size());
        } catch (const EReadError&) {
            throw EExecDataError("Error reading header.");
        }
        if (magic != kBodyMagic) throw EExecDataError("Invalid data.");

        TLoadIndex index;
        try {
            ReadSections(inflated, psEnd, [this, &index](uint16_t tag, TMemoryStream& in) {
                FLoadPlace = TLoadPlace::Section(TLoadPlace::lpBodySection, tag, in.Offset() - 2);
                return ReadSection(tag, in, index);
            });
        } catch (const EZDecompressionError&) {
            throw;
        } catch (...) {
            // A reader may stumble over damaged bytes before the inflate reaches the checksum
            // that tells they are damaged; how far it gets depends on the body's size. So the
            // rest of the stream is checked first: a damaged stream fails as a whole, and only
            // a whole one fails in its section.
            const std::exception_ptr failure = std::current_exception();
            try {
                inflater.Finish();
            } catch (const EZDecompressionError&) {
                FLoadPlace = {};
                throw;
            }
            std::rethrow_exception(failure);
        }
        FLoadPlace = {};
        // Whatever follows psEnd is never read, but the zlib stream must still be whole, as it
        // had to be when a body was inflated in one piece before it was read.
        inflater.Finish();
    } catch (const EZDecompressionError&) {
        // A body that does not inflate is unreadable as a whole: nothing read from it stays.
        ClearData();
        throw EExecDataError("Error reading header.");
    }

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

namespace {

// Reads one record of a list section and appends it only once it is whole, so that a load that
// fails inside a section leaves the records before it and nothing half read.
template <typename TRecord>
bool AppendRead(std::vector<TRecord>& list, TMemoryStream& in) {
    TRecord record;
    record.Read(in);
    list.push_back(std::move(record));
    return true;
}

// As AppendRead, for a record that draws a new identifier among those read before it.
template <typename TRecord>
bool AppendIdentified(std::vector<TRecord>& list, std::unordered_set<uint32_t>& taken,
                      TIdentifierRule rule, TMemoryStream& in) {
    TRecord record;
    record.ID = NewIdentifierOutside(taken, rule);
    record.Read(in);
    taken.insert(record.ID);
    list.push_back(std::move(record));
    return true;
}

// Reads a counted block that holds a record's own stream.
template <typename TRecord>
bool ReadNested(TRecord& record, TMemoryStream& in) {
    TMemoryStream nested(in.ReadBlock());
    record.LoadFromStream(nested);
    return true;
}

}  // namespace

bool TJigsawProject2::ReadSection(uint16_t tag, TMemoryStream& in, TLoadIndex& index) {
    switch (tag) {
        case psPicture:
            return AppendRead(Pictures, in);
        case psWave:
            return AppendRead(Waves, in);
        case psSoundEvent:
            return AppendRead(SoundEvents, in);
        case psPieceRange:
            return AppendRead(PieceRanges, in);
        case psPresetCut:
            return AppendRead(PresetCuts, in);
        case psPieceShapes:
            return AppendRead(PieceShapes, in);
        case psBackgroundStyle:
            return AppendRead(BackgroundStyles, in);
        case psClockDisplay:
            return AppendRead(ClockDisplays, in);
        case psButton:
            return AppendIdentified(Buttons, index.Buttons, TIdentifierRule::NonZero, in);
        case psSkin:
            return AppendIdentified(Skins, index.Skins, TIdentifierRule::NonZero, in);
        case psSavedGame:
            ReadSavedGame(in);
            return true;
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
            auto banner = std::make_unique<TBanner>();
            banner->ID = NewIdentifierOutside(index.Banners, TIdentifierRule::CollisionOnly);
            banner->LoadFromStream(in);
            TBanner& added = Banners.Add(std::move(banner));
            index.Banners.insert(added.ID);
            index.FirstBanner.try_emplace(added.ID, &added);
            return true;
        }
        case psBannerContainer: {
            (void)in.ReadU32();
            auto container = std::make_unique<TBannerContainer>();
            container->ID = NewIdentifierOutside(index.Containers, TIdentifierRule::CollisionOnly);
            container->LoadFromStream(in, [&index](uint32_t id) -> TBanner* {
                auto found = index.FirstBanner.find(id);
                return found == index.FirstBanner.end() ? nullptr : found->second;
            });
            TBannerContainer& added = BannerContainers.Add(std::move(container));
            index.Containers.insert(added.ID);
            return true;
        }
        case psSoundFormats:
            return ReadNested(SoundFormats, in);
        case psSplash:
            return ReadNested(Splash, in);
        default:
            return ReadSettingsSection(tag, in);
    }
}

void TJigsawProject2::ReadSavedGame(TMemoryStream& in) {
    uint32_t length = in.ReadU32();
    // The length counts the grid and the skip count besides the piece data.
    if (length < 12) throw EExecDataError("Invalid data.");
    SavedPiecesX = in.ReadI32();
    SavedPiecesY = in.ReadI32();
    // Each section replaces the slot: a grid with the data of several slots appended would
    // describe pieces it does not hold.
    SavedPieces = in.ReadBytes(length - 12);
    ReadSkipCount(in);
}

}  // namespace jigsaw
