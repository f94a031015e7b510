#pragma once

// One table of (key, field) per record kind of a manifest, used in both directions: `unpack`
// and `inspect` write a record's keys from its table, `pack` reads them back through the same
// entries. A key renamed in a table is renamed for both, so a manifest that unpack writes always
// packs back to the same project.

#include <cstdint>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "Json.h"
#include "project/JigsawProject2.h"

namespace jigsaw::tool {

class TBlobFolder;

// A mistake in a manifest, named by its path in the manifest's own notation.
class EManifestError : public std::runtime_error {
  public:
    EManifestError(const std::string& path, const std::string& why)
        : std::runtime_error(path.empty() ? why : path + ": " + why) {}
};

// What reading a manifest needs besides the record: the folder that file names are relative
// to, the project being filled (for fresh identifiers), and a list for what was done on the
// maker's behalf.
struct TReadContext {
    std::string Folder;
    TJigsawProject2* Project = nullptr;
    std::vector<std::string>* Notes = nullptr;
    // Turns the bytes of a file named by a picture key into what the project stores (a JPEG
    // file); empty keeps them as they are.
    std::function<std::vector<uint8_t>(std::vector<uint8_t> bytes, const std::string& path,
                                       const std::string& key)>
        Picture;
    // The same for a window's picture (a skin's): what the project stores is a Windows bitmap.
    std::function<std::vector<uint8_t>(std::vector<uint8_t> bytes, const std::string& path,
                                       const std::string& key)>
        WindowBitmap;
};

// What writing needs: the folder that data blocks go to (none for `inspect`) and the project,
// whose sound formats name the files of its sounds.
struct TWriteContext {
    TBlobFolder* Folder = nullptr;
    const TJigsawProject2* Project = nullptr;
};

// One entry of a table. `Keys` are the keys it owns: it writes them, and a manifest may hold
// them. Derived keys (a block's size, a banner's width) are written for people to read and are
// accepted but not used on reading; such an entry has no `Read`.
template <class R>
struct TField {
    std::vector<std::string> Keys;
    // Writes the keys of record `r` into `object`; `stem` is the record's name for the files of
    // its data blocks ("picture-0").
    std::function<void(const R& r, TJson& object, TWriteContext& ctx, const std::string& stem)>
        Write;
    // Reads from `object`, whose path is `at`; a key that is absent leaves the record as it is.
    std::function<void(R& r, const TJson& object, TReadContext& ctx, const std::string& at)> Read;
    // For keys holding records of their own: lists the key paths below `prefix` (for the
    // documentation check).
    std::function<void(const std::string& prefix, std::vector<std::string>& paths)> Walk;
};
template <class R>
using TFields = std::vector<TField<R>>;

// Writes every entry of the table, in table order.
template <class R>
void WriteFields(const TFields<R>& fields, const R& r, TJson& object, TWriteContext& ctx,
                 const std::string& stem) {
    for (const auto& f : fields) f.Write(r, object, ctx, stem);
}

// The path of key `key` inside the record at `at`.
[[nodiscard]] inline std::string KeyPath(const std::string& at, const std::string& key) {
    return at.empty() ? key : at + "." + key;
}

// Refuses any key of `object` that no entry owns, naming the closest known key when one is
// near enough to be a typo.
void RejectUnknownKeys(const TJson& object, const std::vector<std::string>& known,
                       const std::string& at);

template <class R>
[[nodiscard]] std::vector<std::string> KnownKeys(const TFields<R>& fields) {
    std::vector<std::string> keys;
    for (const auto& f : fields) keys.insert(keys.end(), f.Keys.begin(), f.Keys.end());
    return keys;
}

// Reads every entry of the table from `object` (which must be an object), then refuses
// unknown keys.
template <class R>
void ReadFields(const TFields<R>& fields, R& r, const TJson& object, TReadContext& ctx,
                const std::string& at) {
    (void)object.AsObject(at.empty() ? "the manifest" : at);
    for (const auto& f : fields)
        if (f.Read) f.Read(r, object, ctx, at);
    RejectUnknownKeys(object, KnownKeys(fields), at);
}

// Every key path of the table below `prefix` ("Pictures[].ID").
template <class R>
void WalkFields(const TFields<R>& fields, const std::string& prefix,
                std::vector<std::string>& paths) {
    for (const auto& f : fields) {
        for (const auto& key : f.Keys) paths.push_back(prefix + key);
        if (f.Walk) f.Walk(prefix + f.Keys.front(), paths);
    }
}

// --- Reading single values, each naming the key's path when the value does not fit.

template <class T>
[[nodiscard]] T ReadInteger(const TJson& value, const std::string& path) {
    using TLimits = std::numeric_limits<T>;
    if (!value.IsNumber()) throw EManifestError(path, "must be an integer");
    int64_t v = 0;
    try {
        v = value.AsInteger(path);
    } catch (const std::runtime_error&) {
        throw EManifestError(path, "must be an integer");
    }
    if (v < static_cast<int64_t>(TLimits::min()) || v > static_cast<int64_t>(TLimits::max()))
        throw EManifestError(path, "must lie between " + std::to_string(TLimits::min()) + " and " +
                                       std::to_string(TLimits::max()));
    return static_cast<T>(v);
}
[[nodiscard]] bool ReadBool(const TJson& value, const std::string& path);
// UTF-8 in the manifest, Windows-1252 in the project.
[[nodiscard]] std::string ReadText(const TJson& value, const std::string& path);
[[nodiscard]] std::vector<uint32_t> ReadIds(const TJson& value, const std::string& path);
// The bytes of the file the value names, relative to the manifest's folder.
[[nodiscard]] std::vector<uint8_t> ReadFile(const TJson& value, const std::string& path,
                                            const TReadContext& ctx);
// The path of the file the value names.
[[nodiscard]] std::string FilePath(const TJson& value, const std::string& path,
                                   const TReadContext& ctx);

[[nodiscard]] TJson TextJson(const std::string& cp1252);
[[nodiscard]] TJson IdsJson(const std::vector<uint32_t>& ids);

// --- Building entries. An accessor is a callable that answers a reference to the field inside
// a record, for a const and a non-const record alike; a member pointer will do.

template <class A>
auto Access(A accessor) {
    if constexpr (std::is_member_object_pointer_v<A>) {
        return [accessor](auto& r) -> auto& {
            return r.*accessor;
        };
    } else {
        return accessor;
    }
}

// A key holding one value of the record: written through `toJson`, read back through
// `fromJson` (one of the Read functions above, which name the key's path on a mistake).
template <class R, class A, class ToJson, class FromJson>
TField<R> Value(const char* key, A accessor, ToJson toJson, FromJson fromJson) {
    auto get = Access(accessor);
    return {{key},
            [=](const R& r, TJson& o, TWriteContext&, const std::string&) {
                o.Set(key, toJson(get(r)));
            },
            [=](R& r, const TJson& o, TReadContext&, const std::string& at) {
                if (const TJson* v = o.Get(key)) get(r) = fromJson(*v, KeyPath(at, key));
            },
            {}};
}

template <class R, class A>
TField<R> Int(const char* key, A accessor) {
    using T = std::remove_cvref_t<decltype(Access(accessor)(std::declval<R&>()))>;
    return Value<R>(
        key, accessor, [](T v) { return TJson(static_cast<long long>(v)); }, ReadInteger<T>);
}

template <class R, class A>
TField<R> Bool(const char* key, A accessor) {
    return Value<R>(
        key, accessor, [](const auto& v) { return TJson(static_cast<bool>(v)); }, ReadBool);
}

template <class R, class A>
TField<R> Text(const char* key, A accessor) {
    return Value<R>(key, accessor, TextJson, ReadText);
}

template <class R, class A>
TField<R> Ids(const char* key, A accessor) {
    return Value<R>(key, accessor, IdsJson, ReadIds);
}

// A key that is written and never read: it follows from the rest of the record.
template <class R>
TField<R> Derived(const char* key, std::function<TJson(const R&)> value) {
    return {{key},
            [=](const R& r, TJson& o, TWriteContext&, const std::string&) { o.Set(key, value(r)); },
            {},
            {}};
}

// The manifest key that names the file of a block whose size is shown under `<prefix>Size`.
[[nodiscard]] inline std::string BlockFileKey(const std::string& prefix) {
    return prefix == "Data" ? "File" : prefix + "File";
}

// How a block names its file: from the record's stem.
using TFileName = std::function<std::string(const std::string& stem)>;
// A data block: `<prefix>Size`, derived, and the key of its file (see BlockFileKey), written
// only with a folder and data. Picture and window bitmap blocks go through the context's
// conversions.
enum class TBlockKind { Bytes, Picture, WindowBitmap };
void WriteBlock(TJson& o, TWriteContext& ctx, const std::string& prefix,
                const std::vector<uint8_t>& bytes, const std::string& fileName);
[[nodiscard]] std::vector<uint8_t> ReadBlock(const TJson& value, const std::string& path,
                                             TReadContext& ctx, TBlockKind kind);

template <class R, class A>
TField<R> Block(const std::string& prefix, A accessor, TFileName fileName,
                TBlockKind kind = TBlockKind::Bytes);

// A list of records of kind S under `key`, held in R as something `count`, `item` and `add`
// reach. Reading replaces what a new record has: `clear` runs first.
template <class R, class S>
struct TListAccess {
    std::function<size_t(const R&)> Count;
    std::function<const S&(const R&, size_t)> Item;
    std::function<S&(R&, TReadContext&)> Add;
    std::function<void(R&)> Clear;
    // Runs after an item's keys are read, with the item's object (for defaults that depend on
    // what the item left out).
    std::function<void(R&, S&, const TJson&, TReadContext&, const std::string&)> Finish;
};

template <class R, class S>
TField<R> List(const char* key, const TFields<S>& (*fields)(), TListAccess<R, S> access,
               std::function<std::string(const std::string& stem, size_t index)> stem,
               bool recursive = false) {
    TField<R> f;
    f.Keys = {key};
    f.Write = [=](const R& r, TJson& o, TWriteContext& ctx, const std::string& ownStem) {
        TJson array = TJson::Array();
        for (size_t i = 0; i < access.Count(r); ++i) {
            TJson item = TJson::Object();
            WriteFields(fields(), access.Item(r, i), item, ctx, stem(ownStem, i));
            array.Push(std::move(item));
        }
        o.Set(key, std::move(array));
    };
    f.Read = [=](R& r, const TJson& o, TReadContext& ctx, const std::string& at) {
        const TJson* v = o.Get(key);
        if (!v) return;
        const std::string path = KeyPath(at, key);
        const auto& array = v->AsArray(path);
        if (access.Clear) access.Clear(r);
        for (size_t i = 0; i < array.size(); ++i) {
            const std::string itemAt = path + "[" + std::to_string(i) + "]";
            if (!array[i].IsObject()) throw EManifestError(itemAt, "must be an object");
            S& item = access.Add(r, ctx);
            ReadFields(fields(), item, array[i], ctx, itemAt);
            if (access.Finish) access.Finish(r, item, array[i], ctx, itemAt);
        }
    };
    // A tree's children have the keys of their parents; they are listed once, at the top.
    if (!recursive)
        f.Walk = [=](const std::string& prefix, std::vector<std::string>& paths) {
            WalkFields(fields(), prefix + "[].", paths);
        };
    return f;
}

// A std::vector member as a list.
template <class R, class S>
TListAccess<R, S> VectorAccess(std::vector<S> R::*member) {
    return {[=](const R& r) { return (r.*member).size(); },
            [=](const R& r, size_t i) -> const S& { return (r.*member)[i]; },
            [=](R& r, TReadContext&) -> S& { return (r.*member).emplace_back(); },
            [=](R& r) { (r.*member).clear(); },
            {}};
}

// A vector member that R has from one of its bases, named as VectorAccess<R>(&R::Member).
template <class R, class S, class B>
TListAccess<R, S> VectorAccess(std::vector<S> B::*member) {
    return VectorAccess(static_cast<std::vector<S> R::*>(member));
}

// One object under `key` holding the fields of a member record.
template <class R, class S>
TField<R> Object(const char* key, S R::*member, const TFields<S>& (*fields)()) {
    return {{key},
            [=](const R& r, TJson& o, TWriteContext& ctx, const std::string& stem) {
                TJson item = TJson::Object();
                WriteFields(fields(), r.*member, item, ctx, stem);
                o.Set(key, std::move(item));
            },
            [=](R& r, const TJson& o, TReadContext& ctx, const std::string& at) {
                if (const TJson* v = o.Get(key))
                    ReadFields(fields(), r.*member, *v, ctx, KeyPath(at, key));
            },
            [=](const std::string& prefix, std::vector<std::string>& paths) {
                WalkFields(fields(), prefix + ".", paths);
            }};
}

template <class R, class A>
TField<R> Block(const std::string& prefix, A accessor, TFileName fileName, TBlockKind kind) {
    auto get = Access(accessor);
    const std::string fileKey = BlockFileKey(prefix);
    return {{prefix + "Size", fileKey},
            [=](const R& r, TJson& o, TWriteContext& ctx, const std::string& stem) {
                WriteBlock(o, ctx, prefix, get(r), fileName(stem));
            },
            [=](R& r, const TJson& o, TReadContext& ctx, const std::string& at) {
                if (const TJson* v = o.Get(fileKey))
                    get(r) = ReadBlock(*v, KeyPath(at, fileKey), ctx, kind);
            },
            {}};
}

// The table of the whole project, and every key path it holds ("Pictures[].File"), children
// of menus listed once under "Menus[]".
[[nodiscard]] const TFields<TJigsawProject2>& ProjectFields();
[[nodiscard]] std::vector<std::string> ManifestKeyPaths();

}  // namespace jigsaw::tool
