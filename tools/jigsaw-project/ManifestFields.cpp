// The reading and writing of single values, and the unknown-key check.

#include "ManifestFields.h"

#include <algorithm>
#include <filesystem>

#include "ProjectJson.h"
#include "ToolFiles.h"
#include "base/Exception.h"
#include "base/Files.h"
#include "base/Windows1252.h"

namespace jigsaw::tool {
namespace {

// The number of single-character edits between two keys, for suggesting the key meant.
size_t EditDistance(const std::string& a, const std::string& b) {
    // Levenshtein distance kept in a single row: after pass i, row[j] is the distance between the
    // first i characters of `a` and the first j of `b`. Letter case is ignored, and swapped
    // neighbours cost two edits, so "Widht" against "Width" gives 2.
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            // Saves the previous pass's value before it is overwritten; it becomes the diagonal
            // for the next column.
            size_t above = row[j];
            size_t same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                          std::tolower(static_cast<unsigned char>(b[j - 1]));
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

}  // namespace

void RejectUnknownKeys(const TJson& object, const std::vector<std::string>& known,
                       const std::string& at) {
    // Stops at the first unknown key in the object's order, so one mistake is reported per run.
    for (const auto& [key, value] : object.AsObject()) {
        if (std::find(known.begin(), known.end(), key) != known.end()) continue;
        std::string why = "unknown key";
        const std::string* best = nullptr;
        size_t bestDistance = 0;
        for (const auto& k : known) {
            size_t d = EditDistance(key, k);
            // The strict comparison lets the earlier known key win a tie.
            if (best == nullptr || d < bestDistance) best = &k, bestDistance = d;
        }
        // Up to 2 edits are allowed for keys shorter than 12 characters, then a quarter of the
        // length: a 16-character key may differ by 4.
        if (best != nullptr && bestDistance <= std::max<size_t>(2, key.size() / 4))
            why += " (did you mean " + *best + "?)";
        throw EManifestError(KeyPath(at, key), why);
    }
}

bool ReadBool(const TJson& value, const std::string& path) {
    // Tested here so that the error is an EManifestError carrying the key's path, rather than
    // AsBool's own.
    if (!value.IsBool()) throw EManifestError(path, "must be true or false");
    return value.AsBool();
}

std::string ReadText(const TJson& value, const std::string& path) {
    if (!value.IsString()) throw EManifestError(path, "must be a string");
    try {
        // Text that the conversion refuses with an Exception is reported under the key's path.
        return Utf8ToWindows1252(value.AsString());
    } catch (const Exception& e) {
        throw EManifestError(path, e.Message());
    }
}

std::vector<uint32_t> ReadIds(const TJson& value, const std::string& path) {
    if (!value.IsArray()) throw EManifestError(path, "must be an array of identifiers");
    std::vector<uint32_t> ids;
    for (const TJson& id : value.AsArray()) {
        // The range is tested before the cast, which would otherwise wrap 4294967296 to 0. A value
        // held as a double is refused even when it is integral, unlike in ReadInteger.
        if (!id.IsInteger() || id.AsInteger() < 0 || id.AsInteger() > 0xFFFFFFFFLL)
            throw EManifestError(path, "must hold identifiers from 0 to 4294967295");
        ids.push_back(static_cast<uint32_t>(id.AsInteger()));
    }
    return ids;
}

std::string FilePath(const TJson& value, const std::string& path, const TReadContext& ctx) {
    if (!value.IsString() || value.AsString().empty())
        throw EManifestError(path, "must name a file");
    std::filesystem::path file(value.AsString());
    // "pics/a.jpg" with the folder "proj" becomes "proj/pics/a.jpg"; an absolute path is kept.
    // Whether the file exists shows up when it is read.
    if (file.is_relative()) file = std::filesystem::path(ctx.Folder) / file;
    return file.string();
}

std::vector<uint8_t> ReadFile(const TJson& value, const std::string& path,
                              const TReadContext& ctx) {
    const std::string file = FilePath(value, path, ctx);
    try {
        return ReadInput(file);
    } catch (const Exception& e) {
        throw EManifestError(path, e.Message());
    }
}

std::vector<uint8_t> ReadBlock(const TJson& value, const std::string& path, TReadContext& ctx,
                               TBlockKind kind) {
    std::vector<uint8_t> bytes = ReadFile(value, path, ctx);
    if (kind == TBlockKind::Picture && ctx.Picture)
        return ctx.Picture(std::move(bytes), FilePath(value, path, ctx), path);
    if (kind == TBlockKind::WindowBitmap && ctx.WindowBitmap)
        return ctx.WindowBitmap(std::move(bytes), FilePath(value, path, ctx), path);
    return bytes;
}

void WriteBlock(TJson& o, TWriteContext& ctx, const std::string& prefix,
                const std::vector<uint8_t>& bytes, const std::string& fileName) {
    // The size is written even for an empty block or without a folder, while the file key is then
    // left out. The prefix "Data" gives the keys "DataSize" and "File".
    o.Set(prefix + "Size", static_cast<long long>(bytes.size()));
    if (ctx.Folder && !bytes.empty())
        o.Set(BlockFileKey(prefix), ctx.Folder->Write(fileName, bytes));
}

// The inverse of ReadText, used with it in the Text entries.
TJson TextJson(const std::string& cp1252) {
    return TJson(Windows1252ToUtf8(cp1252));
}

TJson IdsJson(const std::vector<uint32_t>& ids) {
    TJson array = TJson::Array();
    for (uint32_t id : ids) array.Push(id);
    return array;
}

std::vector<std::string> ManifestKeyPaths() {
    std::vector<std::string> paths;
    // Walks the field tables rather than a manifest, so keys are listed whether or not a project
    // uses them.
    WalkFields(ProjectFields(), "", paths);
    return paths;
}

}  // namespace jigsaw::tool
