// The fixed-layout sections of a project stream: each is one table of fields, walked in turn by
// the reader and by the writer, so that a field cannot be read from one place and written to
// another.

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/Sections.h"
#include "project/JigsawProject2.h"
#include "project/ProjectSections.h"

namespace jigsaw {
namespace {

using TProject = TJigsawProject2;

// How a field is stored.
enum class TFieldCode : uint8_t {
    Byte,           // one byte
    Bool,           // one byte, true when not 0; written as 0 or 1
    ByteIsOne,      // one byte, true only when exactly 1; written as 0 or 1
    Word,           // two bytes
    Long,           // four bytes, signed or not as the field is
    Padding,        // `Count` bytes passed over; written as 0
    SkipCount,      // a u32 count of bytes passed over after the section; written as 0
    KeptSkipCount,  // a skip count that the field keeps as read; written as 0
    Text,           // a u32 length, then the bytes
    Block,          // a u32 length, then the bytes
    NonEmptyBlock,  // a block that replaces the field only when it holds bytes
    Mark,           // no bytes: reading the section sets the field
};

// A number field of the project, whatever its integer or enumeration type, as the stored value.
struct TNumberRef {
    void (*Set)(TProject&, uint32_t) = nullptr;
    uint32_t (*Get)(const TProject&) = nullptr;
};

template <typename T>
struct TRef {
    T& (*Mut)(TProject&) = nullptr;
    const T& (*Get)(const TProject&) = nullptr;
};

struct TSettingsField {
    TFieldCode Code;
    uint8_t Count = 0;
    TNumberRef Number{};
    TRef<std::string> Text{};
    TRef<std::vector<uint8_t>> Bytes{};
};

// The field reached from the project by `Access`, a captureless lambda taking the project by
// `auto&`; it serves const and mutable projects alike.
template <auto Access>
TSettingsField Field(TFieldCode code) {
    using T = std::remove_cvref_t<decltype(Access(std::declval<TProject&>()))>;
    TSettingsField field{code};
    field.Number.Set = [](TProject& p, uint32_t value) { Access(p) = static_cast<T>(value); };
    field.Number.Get = [](const TProject& p) { return static_cast<uint32_t>(Access(p)); };
    return field;
}

template <auto Access>
TSettingsField TextField() {
    TSettingsField field{TFieldCode::Text};
    field.Text = {[](TProject& p) -> std::string& { return Access(p); },
                  [](const TProject& p) -> const std::string& { return Access(p); }};
    return field;
}

template <auto Access>
TSettingsField BlockField(TFieldCode code = TFieldCode::Block) {
    TSettingsField field{code};
    field.Bytes = {[](TProject& p) -> std::vector<uint8_t>& { return Access(p); },
                   [](const TProject& p) -> const std::vector<uint8_t>& { return Access(p); }};
    return field;
}

TSettingsField Pad(uint8_t count) {
    return {TFieldCode::Padding, count};
}

TSettingsField Skip() {
    return {TFieldCode::SkipCount};
}

// The stored size of a field as the project holds it now.
size_t FieldSize(const TSettingsField& field, const TProject& p) {
    switch (field.Code) {
        case TFieldCode::Byte:
        case TFieldCode::Bool:
        case TFieldCode::ByteIsOne:
            return 1;
        case TFieldCode::Word:
            return 2;
        case TFieldCode::Long:
        case TFieldCode::SkipCount:
        case TFieldCode::KeptSkipCount:
            return 4;
        case TFieldCode::Padding:
            return field.Count;
        case TFieldCode::Text:
            return 4 + field.Text.Get(p).size();
        case TFieldCode::Block:
        case TFieldCode::NonEmptyBlock:
            return 4 + field.Bytes.Get(p).size();
        case TFieldCode::Mark:
            break;
    }
    return 0;
}

// Reads one field from `record`; skip counts step over bytes of `stream`, which is the same
// stream unless the section is read as a record of its own.
void ReadField(const TSettingsField& field, TProject& p, TMemoryStream& record,
               TMemoryStream& stream) {
    switch (field.Code) {
        case TFieldCode::Byte:
            field.Number.Set(p, record.ReadU8());
            return;
        case TFieldCode::Bool:
            field.Number.Set(p, record.ReadBool() ? 1 : 0);
            return;
        case TFieldCode::ByteIsOne:
            field.Number.Set(p, record.ReadU8() == 1 ? 1 : 0);
            return;
        case TFieldCode::Word:
            field.Number.Set(p, record.ReadU16());
            return;
        case TFieldCode::Long:
            field.Number.Set(p, record.ReadU32());
            return;
        case TFieldCode::Padding:
            record.Skip(field.Count);
            return;
        case TFieldCode::SkipCount:
            ApplySkipCount(record, stream);
            return;
        case TFieldCode::KeptSkipCount: {
            const uint32_t count = record.ReadU32();
            field.Number.Set(p, count);
            stream.Skip(count);
            return;
        }
        case TFieldCode::Text:
            field.Text.Mut(p) = record.ReadString();
            return;
        case TFieldCode::Block:
            field.Bytes.Mut(p) = record.ReadBlock();
            return;
        case TFieldCode::NonEmptyBlock: {
            std::vector<uint8_t> bytes = record.ReadBlock();
            if (!bytes.empty()) field.Bytes.Mut(p) = std::move(bytes);
            return;
        }
        case TFieldCode::Mark:
            field.Number.Set(p, 1);
            return;
    }
}

void WriteField(const TSettingsField& field, const TProject& p, TMemoryStream& out) {
    switch (field.Code) {
        case TFieldCode::Byte:
            out.WriteU8(static_cast<uint8_t>(field.Number.Get(p)));
            return;
        case TFieldCode::Bool:
        case TFieldCode::ByteIsOne:
            out.WriteBool(field.Number.Get(p) != 0);
            return;
        case TFieldCode::Word:
            out.WriteU16(static_cast<uint16_t>(field.Number.Get(p)));
            return;
        case TFieldCode::Long:
            out.WriteU32(field.Number.Get(p));
            return;
        case TFieldCode::Padding:
            for (int i = 0; i < field.Count; ++i) out.WriteU8(0);
            return;
        case TFieldCode::SkipCount:
        case TFieldCode::KeptSkipCount:
            out.WriteU32(0);
            return;
        case TFieldCode::Text:
            out.WriteString(field.Text.Get(p));
            return;
        case TFieldCode::Block:
        case TFieldCode::NonEmptyBlock:
            out.WriteBlock(field.Bytes.Get(p));
            return;
        case TFieldCode::Mark:
            return;
    }
}

}  // namespace

// How a section's length is taken.
enum class TSettingsLayout : uint8_t {
    // The payload is a record of exactly the fields' size: the known fields of a longer one
    // are read and the rest passed over, the missing trailing fields of a shorter one are 0.
    Record,
    // The length is not used: the fields are read in turn from the stream.
    Fields,
    // As Fields, but a length below 1 (read as the signed value) means that nothing follows.
    FieldsIfAny,
};

struct TJigsawProject2::TSettingsSection {
    uint16_t Tag;
    TSettingsLayout Layout;
    std::vector<TSettingsField> Fields;
    // When the section is written; always when not given.
    bool (*Written)(const TProject&) = nullptr;
};

const TJigsawProject2::TSettingsSection* TJigsawProject2::SettingsSection(uint16_t tag) {
    using enum TFieldCode;
    using enum TSettingsLayout;
    // Each field names the project member it stores, for const and mutable projects alike.
#define JIGSAW_FIELD(member) \
    [](auto& p) -> auto& {   \
        return p.member;     \
    }
    static const std::vector<TSettingsSection> sections = {
        {psPlaySettings,
         Record,
         {Field<JIGSAW_FIELD(DefaultDifficulty)>(Byte), Field<JIGSAW_FIELD(JigsawMagnet)>(Byte),
          Field<JIGSAW_FIELD(DrawOutline)>(Bool), Pad(1), Field<JIGSAW_FIELD(OutlineColor)>(Long),
          Skip()}},
        {psPresetRange,
         Record,
         {Field<JIGSAW_FIELD(PresetRangeMin)>(Long), Field<JIGSAW_FIELD(PresetRangeMax)>(Long),
          Field<JIGSAW_FIELD(StorePresetGame)>(Bool), Pad(3), Skip()}},
        {psPictureOrder, Record, {Field<JIGSAW_FIELD(PictureOrder)>(Byte), Pad(3), Skip()}},
        {psTimeTrial,
         Record,
         {Field<JIGSAW_FIELD(TimeTrialMode)>(Bool), Pad(3), Field<JIGSAW_FIELD(Ticks)>(Long),
          Skip()}},
        {psWindow,
         FieldsIfAny,
         {Field<JIGSAW_FIELD(WindowStyle)>(Word), BlockField<JIGSAW_FIELD(LegacySkinBitmap)>(),
          Field<JIGSAW_FIELD(FWindowSkip)>(KeptSkipCount)}},
        // Written only for a rectangle that is one.
        {psLegacySkinRect,
         Record,
         {Field<JIGSAW_FIELD(LegacySkinRect.Left)>(Long),
          Field<JIGSAW_FIELD(LegacySkinRect.Top)>(Long),
          Field<JIGSAW_FIELD(LegacySkinRect.Width)>(Long),
          Field<JIGSAW_FIELD(LegacySkinRect.Height)>(Long),
          Field<JIGSAW_FIELD(LegacySkinRect.Reserved)>(KeptSkipCount)},
         [](const TProject& p) {
             return p.LegacySkinRect.Width != 0 && p.LegacySkinRect.Height != 0;
         }},
        {psAboutPicture, Fields, {BlockField<JIGSAW_FIELD(AboutPicture)>(), Skip()}},
        {psBackgroundDefault,
         Record,
         {Field<JIGSAW_FIELD(DefaultBackgroundStyle)>(Long),
          Field<JIGSAW_FIELD(FBackgroundDefaultSkip)>(KeptSkipCount)}},
        {psTitle, Fields, {TextField<JIGSAW_FIELD(Title)>(), Skip()}},
        // A project without an icon of its own leaves the one the project had.
        {psIcon, Fields, {BlockField<JIGSAW_FIELD(Icon)>(NonEmptyBlock), Skip()}},
        // The next four are read field by field whatever their length says.
        {psSoundSettings,
         Fields,
         {Field<JIGSAW_FIELD(SoundOn)>(Bool), Field<JIGSAW_FIELD(WindowPosition)>(Byte), Skip()}},
        {psSelection,
         Fields,
         {Field<JIGSAW_FIELD(BackgroundIndex)>(Long), Field<JIGSAW_FIELD(SkinIndex)>(Long),
          Field<JIGSAW_FIELD(SelectionStored)>(Mark)}},
        {psUseShapes, Fields, {Field<JIGSAW_FIELD(UseStoredShapes)>(ByteIsOne)}},
        {psPieceOptions,
         Fields,
         {Field<JIGSAW_FIELD(NoPieceRotation)>(Bool), Field<JIGSAW_FIELD(NoPieceShadow)>(Bool),
          Field<JIGSAW_FIELD(FlatPiece)>(Bool)}},
    };
#undef JIGSAW_FIELD
    for (const auto& section : sections)
        if (section.Tag == tag) return &section;
    return nullptr;
}

bool TJigsawProject2::ReadSettingsSection(uint16_t tag, TMemoryStream& in) {
    const TSettingsSection* section = SettingsSection(tag);
    if (section == nullptr) return false;
    if (section->Layout == TSettingsLayout::Record) {
        size_t size = 0;
        for (const auto& field : section->Fields) size += FieldSize(field, *this);
        TMemoryStream record = ReadFixedRecord(in, size);
        for (const auto& field : section->Fields) ReadField(field, *this, record, in);
        return true;
    }
    const uint32_t length = in.ReadU32();
    if (section->Layout == TSettingsLayout::FieldsIfAny && SignedLength(length) < 1) return true;
    for (const auto& field : section->Fields) ReadField(field, *this, in, in);
    return true;
}

void TJigsawProject2::WriteSettingsSection(uint16_t tag, TMemoryStream& out) const {
    const TSettingsSection& section = *SettingsSection(tag);
    if (section.Written != nullptr && !section.Written(*this)) return;
    size_t size = 0;
    for (const auto& field : section.Fields) size += FieldSize(field, *this);
    out.WriteSectionHeader(tag, SectionLength(size));
    for (const auto& field : section.Fields) WriteField(field, *this, out);
}

}  // namespace jigsaw
