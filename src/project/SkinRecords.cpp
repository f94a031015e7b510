#include "project/SkinRecords.h"

#include "project/ProjectSections.h"
#include "project/ShellCommands.h"

namespace jigsaw {
namespace {

std::vector<uint32_t> ReadIdList(TMemoryStream& stream) {
    uint32_t count = stream.ReadU32();
    // Widening before the multiplication matters where size_t has 64 bits: in 32 bits a count of
    // 0x40000000 would wrap to a request for 0 bytes.
    TMemoryStream ids(stream.ReadBytes(size_t{count} * 4));
    std::vector<uint32_t> list(count);
    for (auto& id : list) id = ids.ReadU32();
    return list;
}

}  // namespace

int32_t FontHeightOfSize(int32_t size) noexcept {
    const int64_t scaled = int64_t(size) * kFontPixelsPerInch;
    // Integer division truncates, so half the divisor is added to the magnitude first and the
    // flipped sign is put on afterwards. Size 10 gives 960, then 996 / 72 = 13, so the height is
    // -13; size -10 gives 13.
    const int64_t magnitude = ((scaled < 0 ? -scaled : scaled) + 36) / 72;
    return static_cast<int32_t>(scaled < 0 ? magnitude : -magnitude);
}

void TSkinRec::Read(TMemoryStream& stream) {
    (void)stream.ReadU32();  // the length: the payload is read field by field
    ID = stream.ReadU32();
    WindowStyle = stream.ReadU16();
    Bitmap = stream.ReadBlock();
    Reserved1 = stream.ReadU32();
    ButtonIDs = ReadIdList(stream);
    FieldLeft = stream.ReadI32();
    FieldTop = stream.ReadI32();
    FieldWidth = stream.ReadI32();
    FieldHeight = stream.ReadI32();
    Reserved2 = stream.ReadI32();
    Reserved3 = stream.ReadU32();
}

void TSkinRec::Write(TMemoryStream& stream) const {
    // The 42 covers the fixed fields plus the bitmap's length and the button count. A 100-byte
    // bitmap and 3 buttons give 42 + 100 + 12 = 154.
    stream.WriteSectionHeader(psSkin, SectionLength(42 + Bitmap.size() + 4 * ButtonIDs.size()));
    stream.WriteU32(ID);
    stream.WriteU16(WindowStyle);
    stream.WriteBlock(Bitmap);
    stream.WriteU32(Reserved1);
    stream.WriteU32(static_cast<uint32_t>(ButtonIDs.size()));
    for (uint32_t id : ButtonIDs) stream.WriteU32(id);
    stream.WriteI32(FieldLeft);
    stream.WriteI32(FieldTop);
    stream.WriteI32(FieldWidth);
    stream.WriteI32(FieldHeight);
    stream.WriteI32(Reserved2);
    stream.WriteU32(Reserved3);
}

void TSkinButtonRec::Read(TMemoryStream& stream) {
    (void)stream.ReadU32();
    ID = stream.ReadU32();
    Left = stream.ReadI32();
    Top = stream.ReadI32();
    Normal = stream.ReadBlock();
    Hover = stream.ReadBlock();
    Pressed = stream.ReadBlock();
    Fourth = stream.ReadBlock();
    Width = stream.ReadI32();
    Height = stream.ReadI32();
    Command = stream.ReadI32();
    Reserved = stream.ReadI32();
}

void TSkinButtonRec::Write(TMemoryStream& stream) const {
    size_t pictures = Normal.size() + Hover.size() + Pressed.size() + Fourth.size();
    // Seven 4-byte fields and four picture lengths make 44 bytes; the format's extra 16 bring the
    // constant to 60.
    stream.WriteSectionHeader(psButton, SectionLength(60 + pictures));
    stream.WriteU32(ID);
    stream.WriteI32(Left);
    stream.WriteI32(Top);
    stream.WriteBlock(Normal);
    stream.WriteBlock(Hover);
    stream.WriteBlock(Pressed);
    stream.WriteBlock(Fourth);
    stream.WriteI32(Width);
    stream.WriteI32(Height);
    stream.WriteI32(Command);
    stream.WriteI32(Reserved);
}

void TClockDisplayRec::Read(TMemoryStream& stream) {
    (void)stream.ReadU32();
    ID = stream.ReadU32();
    SkinID = stream.ReadU32();
    Left = stream.ReadI32();
    Top = stream.ReadI32();
    Width = stream.ReadI32();
    Height = stream.ReadI32();
    Transparent = stream.ReadBool();
    Reserved = stream.ReadU8();
    Color = stream.ReadU32();
    Font.Color = stream.ReadU32();
    Font.Name = stream.ReadString();
    // This read keeps the stream in step, but its value does not last: a stored height of -20 with
    // a size of 9 ends as -12.
    Font.Height = stream.ReadI32();
    Font.Size = stream.ReadI32();
    // The size is set after the height, as a font made from these fields takes them, and the
    // size sets the height anew.
    Font.Height = FontHeightOfSize(Font.Size);
    Font.Style = stream.ReadU8();
    Data = stream.ReadBlock();
}

void TClockDisplayRec::Write(TMemoryStream& stream) const {
    // The 51 is eight 4-byte numbers before the name, two single bytes, the name's length, height
    // and size, the style byte and the data's length.
    stream.WriteSectionHeader(psClockDisplay, SectionLength(51 + Font.Name.size() + Data.size()));
    stream.WriteU32(ID);
    stream.WriteU32(SkinID);
    stream.WriteI32(Left);
    stream.WriteI32(Top);
    stream.WriteI32(Width);
    stream.WriteI32(Height);
    stream.WriteBool(Transparent);
    stream.WriteU8(Reserved);
    stream.WriteU32(Color);
    stream.WriteU32(Font.Color);
    stream.WriteString(Font.Name);
    stream.WriteI32(Font.Height);
    stream.WriteI32(Font.Size);
    stream.WriteU8(Font.Style);
    stream.WriteBlock(Data);
}

std::optional<TSkinButtonCommand> TSkinButtonRec::SkinCommand() const noexcept {
    if (AidCommand(Command) != nullptr) return static_cast<TSkinButtonCommand>(Command);
    if (Command < sbOpenSavedGame || Command > sbOnePieceSolve) return std::nullopt;
    return static_cast<TSkinButtonCommand>(Command);
}

}  // namespace jigsaw
