#pragma once

// Small builders for hand-made project streams in tests.

#include <cstdlib>
#include <string>
#include <vector>

#include "base/Exception.h"
#include "base/MemoryStream.h"
#include "base/ZLib.h"
#include "project/JigsawProject2.h"
#include "project/ProjectSections.h"

namespace jigsaw::test {

// Sets an environment variable for the life of the object.
class TScopedEnv {
  public:
    TScopedEnv(const char* name, const char* value) : FName(name) { setenv(name, value, 1); }
    ~TScopedEnv() { unsetenv(FName); }
    TScopedEnv(const TScopedEnv&) = delete;
    TScopedEnv& operator=(const TScopedEnv&) = delete;

  private:
    const char* FName;
};

// The body magic, the given sections and (unless left out) psEnd, compressed: a project stream
// without a preview part.
inline TMemoryStream BareProject(const TMemoryStream& sections, bool withEnd = true) {
    TMemoryStream body;
    body.WriteBytes(std::vector<uint8_t>{0x03, 'P', 'Z', 'Z'});
    body.WriteBytes(sections.Bytes());
    if (withEnd) body.WriteSectionHeader(psEnd, 0);
    TMemoryStream compressed;
    CompressStream(body, compressed);
    return compressed;
}

// The project saved into a new stream, rewound.
inline TMemoryStream Saved(TJigsawProject2& project) {
    TMemoryStream s;
    project.PrepareForSave();
    project.SaveToStream(s);
    s.Seek(0);
    return s;
}

// Loads a stream into the project; answers the error message, or "" when it loaded.
inline std::string LoadMessage(TJigsawProject2& project, TMemoryStream stream) {
    try {
        project.LoadFromStream(stream);
    } catch (const Exception& e) {
        return e.Message();
    }
    return "";
}

// The inflated body of a project stream that has a preview part.
inline TMemoryStream InflatedBody(const TMemoryStream& stream) {
    TMemoryStream s(stream.Data(), stream.Size());
    s.Seek(4);
    uint32_t previewLength = s.ReadU32();
    TMemoryStream compressed(stream.Data() + 8 + previewLength, stream.Size() - 8 - previewLength);
    TMemoryStream body;
    DecompressStream(compressed, body);
    return body;
}

// The payload size of a section whose length counts less (or more) than its payload; the
// stream is at the payload.
inline size_t PayloadSize(uint16_t tag, uint32_t length, TMemoryStream& s) {
    size_t start = s.Position();
    size_t size = length;
    if (tag == psPicture || tag == psWave) {
        s.Skip(4);
        size = 4 + 4 + s.ReadU32() + length + 4;
    } else if (tag == psSoundEvent) {
        size = length + 8;
    } else if (tag == psButton) {
        size = length - 16;
    } else if (tag == psBanner) {
        s.Skip(4);
        s.Skip(s.ReadU32());
        size = length + 8 + s.ReadU32();
    }
    s.Seek(start);
    return size;
}

// The tags of the body's sections in order, psEnd included.
inline std::vector<uint16_t> SectionTags(TMemoryStream body) {
    std::vector<uint16_t> tags;
    body.Seek(4);
    while (body.Remaining() >= 6) {
        uint16_t tag = body.ReadU16();
        uint32_t length = body.ReadU32();
        tags.push_back(tag);
        if (tag == psEnd) break;
        body.Skip(PayloadSize(tag, length, body));
    }
    return tags;
}

}  // namespace jigsaw::test
