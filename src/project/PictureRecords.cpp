/*
 * Converts the project's picture, sound, range, shape, cut and background records to and from
 * their sections. Each Read starts at the length field, the tag having been consumed already,
 * while each Write puts out the tag as well. What the length counts differs from record to record,
 * so a Read and its Write have to be changed together. Bytes passed over by a skip count are not
 * kept, and the writers that end with a skip count store 0.
 */
#include "project/PictureRecords.h"

#include "base/Exception.h"
#include "project/ExecDataError.h"
#include "project/ProjectSections.h"

namespace jigsaw {

void TResourceData::Read(TMemoryStream& stream) {
    int32_t length = SignedLength(stream.ReadU32());
    if (length < 0) return;
    ID = stream.ReadU32();
    Name = stream.ReadString();
    Data = stream.ReadBytes(static_cast<size_t>(length));
    Skip = stream.ReadU32();
    stream.Skip(Skip);
}

void TResourceData::Write(TMemoryStream& stream, uint16_t tag) const {
    // The length is read back as a signed value, so data of 2 GiB or more cannot be stored.
    if (Data.size() > static_cast<size_t>(INT32_MAX)) throw EWriteError();
    // Only the file's bytes are counted, not the identifier, name or skip count, because Read
    // takes this number as the size of Data.
    stream.WriteSectionHeader(tag, static_cast<uint32_t>(Data.size()));
    stream.WriteU32(ID);
    stream.WriteString(Name);
    stream.WriteBytes(Data);
    stream.WriteU32(0);
}

void TSoundEventRec::Read(TMemoryStream& stream) {
    uint32_t length = stream.ReadU32();
    Event = stream.ReadU32();
    // Reading all identifiers at once checks the count against the bytes that remain.
    TMemoryStream ids(stream.ReadBytes(size_t{length / 4} * 4));
    // The division rounds down: a length of 10 gives 2 identifiers, taken from 8 bytes.
    Sounds.resize(length / 4);
    for (auto& id : Sounds) id = ids.ReadU32();
    Skip = stream.ReadU32();
    stream.Skip(Skip);
}

void TSoundEventRec::Write(TMemoryStream& stream) const {
    stream.WriteSectionHeader(psSoundEvent, SectionLength(Sounds.size() * 4));
    stream.WriteU32(Event);
    for (uint32_t id : Sounds) stream.WriteU32(id);
    stream.WriteU32(0);
}

void TPieceRangeRec::Read(TMemoryStream& stream) {
    // Here a length of 0 means that no payload follows, and the record keeps its values.
    // TResourceData::Read differs: it reads a full payload after a 0.
    if (SignedLength(stream.ReadU32()) <= 0) return;
    PictureID = stream.ReadU32();
    MinPieces = stream.ReadI32();
    MaxPieces = stream.ReadI32();
    Precompute = stream.ReadBool();
    Skip = stream.ReadU32();
    stream.Skip(Skip);
}

void TPieceRangeRec::Write(TMemoryStream& stream) const {
    // Three 32-bit fields, one flag byte and the skip count: 12 + 1 + 4.
    stream.WriteSectionHeader(psPieceRange, 17);
    stream.WriteU32(PictureID);
    stream.WriteI32(MinPieces);
    stream.WriteI32(MaxPieces);
    stream.WriteBool(Precompute);
    stream.WriteU32(0);
}

void TPieceShapesRec::Read(TMemoryStream& stream) {
    (void)stream.ReadU32();  // the length; the payload carries its own count
    PictureID = stream.ReadU32();
    uint32_t count = stream.ReadU32();
    // Widening before the multiplication matters: in 32 bits a count of 0x40000000 times 4 would
    // wrap to 0, and the read would no longer check the count before Words is resized.
    TMemoryStream words(stream.ReadBytes(size_t{count} * 4));
    Words.resize(count);
    for (auto& word : Words) word = words.ReadU32();
}

void TPieceShapesRec::Write(TMemoryStream& stream) const {
    stream.WriteSectionHeader(psPieceShapes, SectionLength(8 + Words.size() * 4));
    stream.WriteU32(PictureID);
    stream.WriteU32(static_cast<uint32_t>(Words.size()));
    for (uint32_t word : Words) stream.WriteU32(word);
}

void TPresetCutRec::Read(TMemoryStream& stream) {
    uint32_t length = stream.ReadU32();
    // The length counts the three fixed fields and the skip count besides the piece data.
    if (length < 16) throw EExecDataError("Invalid data.");
    PictureID = stream.ReadU32();
    PiecesX = stream.ReadI32();
    PiecesY = stream.ReadI32();
    // The check above keeps this subtraction from wrapping. A cut of 2 x 3 pieces has 240 bytes of
    // data and so a length of 256. The dimensions are not compared with the data size here.
    Data = stream.ReadBytes(length - 16);
    Skip = stream.ReadU32();
    stream.Skip(Skip);
}

void TPresetCutRec::Write(TMemoryStream& stream) const {
    stream.WriteSectionHeader(psPresetCut, SectionLength(16 + Data.size()));
    stream.WriteU32(PictureID);
    stream.WriteI32(PiecesX);
    stream.WriteI32(PiecesY);
    stream.WriteBytes(Data);
    stream.WriteU32(0);
}

void TBackgroundRec::Read(TMemoryStream& stream) {
    // The skip count lies within the 16 bytes of the record, but the bytes it counts come after
    // them, so the skip is made on `stream` and not on `record`.
    TMemoryStream record = ReadFixedRecord(stream, 16);
    PictureID = record.ReadU32();
    BackgroundStyle = record.ReadI32();
    Reserved = record.ReadI32();
    Skip = record.ReadU32();
    stream.Skip(Skip);
}

void TBackgroundRec::Write(TMemoryStream& stream) const {
    stream.WriteSectionHeader(psBackgroundStyle, 16);
    stream.WriteU32(PictureID);
    stream.WriteI32(BackgroundStyle);
    stream.WriteI32(Reserved);
    stream.WriteU32(0);
}

// The result holds no count or dimensions. MakeSavedGame and MakePresetCuts therefore store the
// creator's columns and rows beside it.
std::vector<uint8_t> StorePieceStates(const TPieces& pieces) {
    TMemoryStream out;
    for (const auto& piece : pieces) WritePieceState(out, piece.State());
    return out.TakeBytes();
}

}  // namespace jigsaw
