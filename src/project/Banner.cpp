#include "project/Banner.h"

#include "project/ProjectSections.h"
#include "project/ShellCommands.h"

namespace jigsaw {

void TBanner::SetEventID(int32_t value) {
    FEventID = value;
    FScript.ID = value;
    FScript.Parameter.ClearParams();
    if (value == cmOpenDocument) FScript.Parameter.AddText(URL);
}

void TBanner::LoadFromStream(TMemoryStream& stream) {
    ID = stream.ReadU32();
    Name = stream.ReadString();
    URL = stream.ReadString();
    Left = stream.ReadI32();
    Top = stream.ReadI32();
    // Must follow the reading of URL, which command 11 copies into the script.
    SetEventID(stream.ReadI32());
    Interval = stream.ReadI32();
    TypeData = stream.ReadU8();
    Data = stream.ReadBlock();
    UpdateSize();
}

void TBanner::WriteSection(TMemoryStream& stream) const {
    // The 25 is ID, name count, four 32-bit fields and the type byte: 4 + 4 + 16 + 1. A 5-byte
    // name and a 100-byte picture give 130, whatever the address.
    stream.WriteSectionHeader(psBanner, SectionLength(25 + Name.size() + Data.size()));
    stream.WriteU32(ID);
    stream.WriteString(Name);
    stream.WriteString(URL);
    stream.WriteI32(Left);
    stream.WriteI32(Top);
    stream.WriteI32(FEventID);
    stream.WriteI32(Interval);
    stream.WriteU8(TypeData);
    stream.WriteBlock(Data);
}

void TBanner::Assign(const TBanner& source) {
    if (&source == this) return;
    ID = source.ID;
    Data = source.Data;
    Left = source.Left;
    Top = source.Top;
    FEventID = source.FEventID;
    Interval = source.Interval;
    URL = source.URL;
    TypeData = source.TypeData;
    Name = source.Name;
    FScript.Assign(source.FScript);
    UpdateSize();
}

}  // namespace jigsaw
