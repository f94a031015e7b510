// The tables of the manifest: one per record kind, in the order unpack writes the keys.

#include "ManifestFields.h"
#include "ProjectJson.h"
#include "base/Exception.h"
#include "base/Identifiers.h"
#include "base/Random.h"
#include "graphics/Bmp.h"

namespace jigsaw::tool {
namespace {

// Extends the parent's stem so that files of nested items cannot collide: child 2 of "menu-0" gets
// the stem "menu-0-2", and its first parameter is written as "menu-0-2-param-0.bin".
std::string Indexed(const std::string& stem, size_t index) {
    return stem + "-" + std::to_string(index);
}

// An unknown code falls back to ".bin", so a sound in no listed format can still be written out.
// The extension only labels the file: the code itself travels in the separate SoundFormats list,
// and ResourceFields does not derive it from the name on reading.
std::string SoundExtension(uint8_t code) {
    switch (code) {
        case kSoundCodeWAV:
            return ".wav";
        case kSoundCodeMIDI:
            return ".mid";
        case kSoundCodeWMA:
            return ".wma";
        case kSoundCodeMP3:
            return ".mp3";
        default:
            return ".bin";
    }
}

// --- Scripts: the parameters of menu items, actions and banners.

const TFields<TScriptParamEntry>& ParamFields() {
    using R = TScriptParamEntry;
    // The readers of Text and File both test ParamType, so Type has to stay ahead of them in the
    // table. Size is derived from the bytes and has no reader.
    static const TFields<R> fields = {
        Int<R>("Type", &R::ParamType),
        Derived<R>("Size", [](const R& r) { return TJson(r.Size()); }),
        // A text parameter is shown as its text, any other kind as a file of its bytes.
        {{"Text"},
         [](const R& r, TJson& o, TWriteContext&, const std::string&) {
             if (r.ParamType == kTextParam)
                 o.Set("Text", TextJson(std::string(r.Data.begin(), r.Data.end())));
         },
         [](R& r, const TJson& o, TReadContext&, const std::string& at) {
             // A Text key on a parameter of another type is ignored rather than refused, and File
             // is treated the same way for a text parameter. Each entry therefore takes its data
             // from one key alone, chosen by its type.
             if (r.ParamType != kTextParam) return;
             if (const TJson* v = o.Get("Text")) {
                 std::string text = ReadText(*v, KeyPath(at, "Text"));
                 r.Data.assign(text.begin(), text.end());
             }
         },
         {}},
        {{"File"},
         [](const R& r, TJson& o, TWriteContext& ctx, const std::string& stem) {
             // Without an output folder, or with no bytes, the key is left out and the manifest
             // shows just the type and size. When such an entry is read back, Data stays empty, as
             // the scratch entry in Params starts out.
             if (r.ParamType != kTextParam && ctx.Folder && !r.Data.empty())
                 o.Set("File", ctx.Folder->Write(stem + ".bin", r.Data));
         },
         [](R& r, const TJson& o, TReadContext& ctx, const std::string& at) {
             if (r.ParamType == kTextParam) return;
             if (const TJson* v = o.Get("File")) r.Data = ReadFile(*v, KeyPath(at, "File"), ctx);
         },
         {}},
    };
    return fields;
}

// The parameters of a script, as a list under "Params".
template <class R>
TField<R> Params(std::function<TScriptParameter&(R&)> get,
                 std::function<const TScriptParameter&(const R&)> cget) {
    // The callbacks capture by value because get, cget and scratch are gone from this frame by the
    // time the table is used. The shared pointer keeps the scratch entry alive for as long as Add
    // or Finish exists.
    TListAccess<R, TScriptParamEntry> access;
    access.Count = [=](const R& r) { return static_cast<size_t>(cget(r).Count()); };
    access.Item = [=](const R& r, size_t i) -> const TScriptParamEntry& {
        return cget(r).Params(static_cast<int>(i));
    };
    // Entries are read into a scratch entry and then appended, since the list hands out only
    // const entries.
    auto scratch = std::make_shared<TScriptParamEntry>();
    // The one scratch entry serves every parameter read through this field, so it is reset first;
    // otherwise an entry without data would inherit the bytes of the one before. It starts as an
    // empty text parameter, which is also what an entry without a Type key becomes.
    access.Add = [=](R&, TReadContext&) -> TScriptParamEntry& {
        *scratch = {kTextParam, {}};
        return *scratch;
    };
    // Clearing goes through get and reading through cget, so writing a manifest needs no more than
    // const access to the script.
    access.Clear = [=](R& r) { get(r).ClearParams(); };
    // The append waits for Finish because type, size and data are passed together, and they are
    // known only when all keys of the entry have been read. For an empty entry, data() may be a
    // null pointer.
    access.Finish = [=](R& r, TScriptParamEntry& entry, const TJson&, TReadContext&,
                        const std::string&) {
        get(r).AddParam(entry.ParamType, entry.Size(), entry.Data.data());
    };
    return List<R, TScriptParamEntry>(
        "Params", &ParamFields, access,
        [](const std::string& stem, size_t i) { return stem + "-param-" + std::to_string(i); });
}

// Shared by two users: the script lists of action items, which are read and written, and the
// banners, which only write their script through it.
const TFields<TScriptItem>& ScriptFields() {
    using R = TScriptItem;
    static const TFields<R> fields = {
        Int<R>("Command", &R::ID),
        Params<R>([](R& r) -> TScriptParameter& { return r.Parameter; },
                  [](const R& r) -> const TScriptParameter& { return r.Parameter; }),
    };
    return fields;
}

// --- Menus

const TFields<TMenuExRec>& MenuFields();

// The table describes a tree and so refers to itself. The Children list receives the address of
// this function, not its result: calling MenuFields() while its own static table is still being
// initialised would be undefined behaviour.
const TFields<TMenuExRec>& MenuFields() {
    using R = TMenuExRec;
    static const TFields<R> fields = [] {
        // Replaces the default Add so that a child starts visible and with command -1 before its
        // keys are read; a key missing from the manifest leaves these values in place. Menus()
        // gives top-level items the same start, and the two must agree.
        TListAccess<R, R> children = VectorAccess(&R::Children);
        children.Add = [](R& r, TReadContext&) -> R& {
            // The reference points into the vector and is good only until the next sibling is
            // appended, so an item must be read completely before another is added.
            R& item = r.Children.emplace_back();
            item.Visible = true;
            item.Script->ID = -1;
            return item;
        };
        // The generic accessor for Command serves both directions: its auto& parameter binds to a
        // const record when writing and to a mutable one when reading. It reaches through the
        // Script pointer, which must already be set in a newly made item.
        return TFields<R>{
            Int<R>("ID", &R::ID),
            Int<R>("ParentID", &R::ParentID),
            Int<R>("Target", &R::Target),
            Text<R>("Name", &R::Name),
            Text<R>("Caption", &R::Caption),
            Bool<R>("Visible", &R::Visible),
            Int<R>(
                "Command", [](auto& r) -> auto& { return r.Script->ID; }),
            Params<R>([](R& r) -> TScriptParameter& { return r.Script->Parameter; },
                      [](const R& r) -> const TScriptParameter& { return r.Script->Parameter; }),
            Int<R>("Reserved", &R::Reserved),
            List<R, R>("Children", &MenuFields, children, Indexed, true),
        };
    }();
    return fields;
}

// --- Pictures and sounds

// A picture or sound given without an identifier gets a fresh one: puzzle pictures a 16-bit
// one, sounds any.
template <class S>
void NewResourceID(std::vector<S>& list, S& item, const TJson& object, bool puzzlePicture) {
    // The test is for the key, not for the value, so an identifier written in the manifest is kept
    // as it stands, even a zero.
    if (object.Get("ID")) return;
    // The item is already in the list when this runs, so it is skipped by address; without that it
    // would be compared with itself. For puzzle pictures everything above 0xFFFF counts as taken,
    // which holds the result to 16 bits whatever the generator proposes.
    auto taken = [&](uint32_t id) {
        if (puzzlePicture && id > 0xFFFF) return true;
        for (const auto& other : list)
            if (&other != &item && other.ID == id) return true;
        return false;
    };
    // Pictures bring their own generator, aimed at the 16-bit range, since an unrestricted one
    // would propose mostly values that the test above turns down. Sounds use the default
    // generator.
    item.ID = puzzlePicture
                  ? NewIdentifier(taken, TIdentifierRule::NonZero,
                                  [](int32_t) { return static_cast<int32_t>(Random(0xFFFF) + 1); })
                  : NewIdentifier(taken);
}

// One table serves pictures and sounds, which differ in just two places: the extension of the
// written file and the kind of block that is read.
template <class S>
const TFields<S>& ResourceFields() {
    using R = S;
    constexpr bool pictures = std::is_same_v<S, TBMPData>;
    // DataSize and File come from one writer and so share an entry. Only File is read back: the
    // size follows from the bytes, and editing DataSize in a manifest changes nothing.
    static const TFields<R> fields = {
        Int<R>("ID", &R::ID),
        Text<R>("Name", &R::Name),
        {{"DataSize", "File"},
         [](const R& r, TJson& o, TWriteContext& ctx, const std::string& stem) {
             // The format of a sound is looked up by its identifier in the project's own table, so
             // a sound's extension depends on SoundFormats. For pictures the lookup is not
             // evaluated at all.
             const std::string extension =
                 pictures ? ".jpg" : SoundExtension(ctx.Project->SoundFormats.FormatOf(r.ID));
             WriteBlock(o, ctx, "Data", r.Data, stem + extension);
         },
         [](R& r, const TJson& o, TReadContext& ctx, const std::string& at) {
             // Without a File key the data is left as it was, which for a newly added item is its
             // initial state.
             if (const TJson* v = o.Get("File"))
                 r.Data = ReadBlock(*v, KeyPath(at, "File"), ctx,
                                    pictures ? TBlockKind::Picture : TBlockKind::Bytes);
         },
         {}},
    };
    return fields;
}

template <class S>
TField<TJigsawProject2> Resources(const char* key, std::vector<S> TJigsawProject2::*member,
                                  const char* stem) {
    // The default vector access is extended by a Finish step, which runs once an item's keys are
    // read and still has the JSON object at hand. NewResourceID needs both: the object to see
    // whether ID was given, and the list to avoid identifiers in use.
    auto access = VectorAccess(member);
    access.Finish = [member](TJigsawProject2& p, S& item, const TJson& o, TReadContext&,
                             const std::string&) {
        NewResourceID(p.*member, item, o, std::is_same_v<S, TBMPData>);
    };
    // Files are numbered by position and not by identifier, so the third picture is "picture-2"
    // whatever its ID. The parent's stem is ignored because the project is the top level.
    return List<TJigsawProject2, S>(
        key, &ResourceFields<S>, access,
        [stem](const std::string&, size_t i) { return stem + std::to_string(i); });
}

const TFields<TSoundEventRec>& SoundEventFields() {
    using R = TSoundEventRec;
    static const TFields<R> fields = {Int<R>("Event", &R::Event), Ids<R>("Sounds", &R::Sounds)};
    return fields;
}

const TFields<TMenuRec>& OldMenuFields() {
    using R = TMenuRec;
    static const TFields<R> fields = {Text<R>("Text1", &R::Text1), Text<R>("Text2", &R::Text2),
                                      Int<R>("Value", &R::Value)};
    return fields;
}

const TFields<TPieceRangeRec>& PieceRangeFields() {
    using R = TPieceRangeRec;
    // The record has one more value than there are keys here; it is set when an entry is created,
    // in the Add callback of the PieceRanges list in ProjectFields.
    static const TFields<R> fields = {
        Int<R>("PictureID", &R::PictureID), Int<R>("MinPieces", &R::MinPieces),
        Int<R>("MaxPieces", &R::MaxPieces), Bool<R>("Precompute", &R::Precompute)};
    return fields;
}

const TFields<TPresetCutRec>& PresetCutFields() {
    using R = TPresetCutRec;
    // The data file takes its name from the list's stem, so the first cut is written as
    // "preset-cut-0.bin".
    static const TFields<R> fields = {
        Int<R>("PictureID", &R::PictureID), Int<R>("PiecesX", &R::PiecesX),
        Int<R>("PiecesY", &R::PiecesY),
        Block<R>("Data", &R::Data, [](const std::string& stem) { return stem + ".bin"; })};
    return fields;
}

const TFields<TBackgroundRec>& BackgroundFields() {
    using R = TBackgroundRec;
    static const TFields<R> fields = {Int<R>("PictureID", &R::PictureID),
                                      Int<R>("BackgroundStyle", &R::BackgroundStyle),
                                      Int<R>("Reserved", &R::Reserved)};
    return fields;
}

const TFields<TPieceShapesRec>& PieceShapeFields() {
    using R = TPieceShapesRec;
    static const TFields<R> fields = {Int<R>("PictureID", &R::PictureID),
                                      Ids<R>("Words", &R::Words)};
    return fields;
}

// --- Skins

const TFields<TLegacySkinRect>& LegacyRectFields() {
    using R = TLegacySkinRect;
    static const TFields<R> fields = {Int<R>("Left", &R::Left), Int<R>("Top", &R::Top),
                                      Int<R>("Width", &R::Width), Int<R>("Height", &R::Height),
                                      Int<R>("Reserved", &R::Reserved)};
    return fields;
}

const TFields<TSkinButtonRec>& ButtonFields() {
    using R = TSkinButtonRec;
    // Makes a naming function for each of the four images of a button. The suffix keeps them apart
    // in the folder, as in "button-3-hover.argb". Just the pointer is captured, so the argument
    // must outlive the table, as a string literal does.
    auto file = [](const char* which) {
        return [which](const std::string& stem) { return stem + "-" + which + ".argb"; };
    };
    static const TFields<R> fields = {
        Int<R>("ID", &R::ID),
        Int<R>("Left", &R::Left),
        Int<R>("Top", &R::Top),
        Int<R>("Width", &R::Width),
        Int<R>("Height", &R::Height),
        Int<R>("Command", &R::Command),
        Int<R>("Reserved", &R::Reserved),
        Block<R>("Normal", &R::Normal, file("normal")),
        Block<R>("Hover", &R::Hover, file("hover")),
        Block<R>("Pressed", &R::Pressed, file("pressed")),
        Block<R>("Fourth", &R::Fourth, file("fourth")),
    };
    return fields;
}

const TFields<TSkinRec>& SkinFields() {
    using R = TSkinRec;
    static const TFields<R> fields = {
        Int<R>("ID", &R::ID),
        Int<R>("WindowStyle", &R::WindowStyle),
        Block<R>(
            "Bitmap", &R::Bitmap, [](const std::string& stem) { return stem + ".bmp"; },
            TBlockKind::WindowBitmap),
        Int<R>("Reserved1", &R::Reserved1),
        Ids<R>("ButtonIDs", &R::ButtonIDs),
        Int<R>("FieldLeft", &R::FieldLeft),
        Int<R>("FieldTop", &R::FieldTop),
        Int<R>("FieldWidth", &R::FieldWidth),
        Int<R>("FieldHeight", &R::FieldHeight),
        Int<R>("Reserved2", &R::Reserved2),
        Int<R>("Reserved3", &R::Reserved3),
    };
    return fields;
}

const TFields<TClockDisplayRec>& ClockFields() {
    using R = TClockDisplayRec;
    // The font is a nested record, but its values appear as flat Font keys beside the others. The
    // accessors return references into r.Font, so reading one key leaves the other font values as
    // they were.
    static const TFields<R> fields = {
        Int<R>("ID", &R::ID),
        Int<R>("SkinID", &R::SkinID),
        Int<R>("Left", &R::Left),
        Int<R>("Top", &R::Top),
        Int<R>("Width", &R::Width),
        Int<R>("Height", &R::Height),
        Bool<R>("Transparent", &R::Transparent),
        Int<R>("Reserved", &R::Reserved),
        Int<R>("Color", &R::Color),
        Text<R>(
            "FontName", [](auto& r) -> auto& { return r.Font.Name; }),
        Int<R>(
            "FontHeight", [](auto& r) -> auto& { return r.Font.Height; }),
        Int<R>(
            "FontSize", [](auto& r) -> auto& { return r.Font.Size; }),
        Int<R>(
            "FontStyle", [](auto& r) -> auto& { return r.Font.Style; }),
        Int<R>(
            "FontColor", [](auto& r) -> auto& { return r.Font.Color; }),
        Block<R>("Data", &R::Data, [](const std::string& stem) { return stem + ".bin"; }),
    };
    return fields;
}

// --- Action groups

const TFields<TActionItem>& ActionFields() {
    using R = TActionItem;
    // The table is built in a lambda so that the list access can be filled in step by step before
    // the static const table is initialised, once, on the first call.
    static const TFields<R> fields = [] {
        TListAccess<R, TScriptItem> scripts;
        scripts.Count = [](const R& r) { return static_cast<size_t>(r.ScriptCount()); };
        scripts.Item = [](const R& r, size_t i) -> const TScriptItem& {
            return r.Scripts(static_cast<int>(i));
        };
        // AddScript hands back a script that already belongs to the action and is filled in place,
        // so no Finish step is needed here, unlike in Params.
        scripts.Add = [](R& r, TReadContext&) -> TScriptItem& { return r.AddScript(); };
        scripts.Clear = [](R& r) { r.ClearScripts(); };
        // The identifier sits behind ID() and SetStoredID(), so the entry is written out by hand
        // instead of using Int with a member pointer. If the key is absent, the action keeps what
        // AddAction gave it.
        return TFields<R>{
            {{"ID"},
             [](const R& r, TJson& o, TWriteContext&, const std::string&) { o.Set("ID", r.ID()); },
             [](R& r, const TJson& o, TReadContext&, const std::string& at) {
                 if (const TJson* v = o.Get("ID"))
                     r.SetStoredID(ReadInteger<int32_t>(*v, KeyPath(at, "ID")));
             },
             {}},
            Text<R>("Caption", &R::Caption),
            List<R, TScriptItem>("Scripts", &ScriptFields, scripts, Indexed),
        };
    }();
    return fields;
}

const TFields<TActionGroup>& ActionGroupFields() {
    using R = TActionGroup;
    // The stems grow by one index per level: script 2 of action 0 in group 1 has the stem
    // "action-1-0-2", and its first parameter's file is "action-1-0-2-param-0.bin".
    static const TFields<R> fields = [] {
        TListAccess<R, TActionItem> actions;
        actions.Count = [](const R& r) { return static_cast<size_t>(r.ActionCount()); };
        actions.Item = [](const R& r, size_t i) -> const TActionItem& {
            return r.Actions(static_cast<int>(i));
        };
        actions.Add = [](R& r, TReadContext&) -> TActionItem& { return r.AddAction(); };
        actions.Clear = [](R& r) { r.ClearActions(); };
        return TFields<R>{
            Text<R>("Caption", &R::Caption),
            List<R, TActionItem>("Actions", &ActionFields, actions, Indexed),
        };
    }();
    return fields;
}

// --- Banners

const TFields<TBanner>& BannerFields() {
    using R = TBanner;
    static const TFields<R> fields = {
        Int<R>("ID", &R::ID),
        Text<R>("Name", &R::Name),
        Text<R>("URL", &R::URL),
        Int<R>("Left", &R::Left),
        Int<R>("Top", &R::Top),
        // Setting the command rebuilds the script from it and from the address read above.
        {{"EventID"},
         [](const R& r, TJson& o, TWriteContext&, const std::string&) {
             o.Set("EventID", r.EventID());
         },
         [](R& r, const TJson& o, TReadContext&, const std::string& at) {
             // An absent EventID skips SetEventID altogether, so the script is then not rebuilt
             // from the URL by this step.
             if (const TJson* v = o.Get("EventID"))
                 r.SetEventID(ReadInteger<int32_t>(*v, KeyPath(at, "EventID")));
         },
         {}},
        Int<R>("Interval", &R::Interval),
        Int<R>("TypeData", &R::TypeData),
        {{"DataSize", "File"},
         [](const R& r, TJson& o, TWriteContext& ctx, const std::string& stem) {
             // TypeData is the index into this table, so its order has to follow the type codes
             // and its last entry has to be the one for tdGIF. Larger values get ".bin" and never
             // reach the array.
             static const char* const kExtensions[] = {".jpg", ".bmp", ".gif"};
             const char* extension = r.TypeData <= tdGIF ? kExtensions[r.TypeData] : ".bin";
             WriteBlock(o, ctx, "Data", r.Data, stem + extension);
         },
         [](R& r, const TJson& o, TReadContext& ctx, const std::string& at) {
             // The bytes are taken as they are. Width and Height depend on them and are brought up
             // to date later, in the Finish step of Banners().
             if (const TJson* v = o.Get("File")) r.Data = ReadFile(*v, KeyPath(at, "File"), ctx);
         },
         {}},
        Derived<R>("Width", [](const R& r) { return TJson(r.Width()); }),
        Derived<R>("Height", [](const R& r) { return TJson(r.Height()); }),
        // The script is not stored: it follows from EventID and URL.
        {{"Script"},
         [](const R& r, TJson& o, TWriteContext& ctx, const std::string& stem) {
             // The banner's own stem is passed on, so the files of the script's parameters are
             // named after the banner, as in "banner-0-param-0.bin".
             TJson script = TJson::Object();
             WriteFields(ScriptFields(), r.Script(), script, ctx, stem);
             o.Set("Script", std::move(script));
         },
         {},
         [](const std::string& prefix, std::vector<std::string>& paths) {
             // The nested keys are added under the given prefix and a dot, since the paths of an
             // inner table would not show in the outer key alone.
             WalkFields(ScriptFields(), prefix + ".", paths);
         }},
    };
    return fields;
}

const TFields<TBannerContainer>& ContainerFields() {
    using R = TBannerContainer;
    static const TFields<R> fields = {
        Int<R>("ID", &R::ID),
        Text<R>("Name", &R::Name),
        Int<R>("SkinID", &R::SkinID),
        {{"Banners"},
         [](const R& r, TJson& o, TWriteContext&, const std::string&) {
             TJson ids = TJson::Array();
             // Only identifiers are written, because the banners themselves are in the project's
             // own list and may be looked up there again on reading.
             for (int k = 0; k < r.Count(); ++k) ids.Push(r.Items(k)->ID);
             o.Set("Banners", std::move(ids));
         },
         [](R& r, const TJson& o, TReadContext&, const std::string& at) {
             const TJson* v = o.Get("Banners");
             if (!v) return;
             const std::string path = KeyPath(at, "Banners");
             // The lookup works only if the banners are already loaded, so Banners() has to come
             // before Containers() in ProjectFields. The identifiers are added in manifest order
             // to whatever the container holds, which suits one fresh from Add. An unknown
             // identifier ends the read with the path of the key.
             for (uint32_t id : ReadIds(*v, path)) {
                 TBanner* banner = r.Banners->FindByID(id);
                 if (!banner)
                     throw EManifestError(path,
                                          "no banner has the identifier " + std::to_string(id));
                 r.AddBanner(banner);
             }
         },
         {}},
        Int<R>("Left", &R::Left),
        Int<R>("Top", &R::Top),
        Derived<R>("Width", [](const R& r) { return TJson(r.Width()); }),
        Derived<R>("Height", [](const R& r) { return TJson(r.Height()); }),
    };
    return fields;
}

const TFields<TSoundIDFormat>& SoundFormatFields() {
    using R = TSoundIDFormat;
    static const TFields<R> fields = {Int<R>("ID", &R::SoundID), Int<R>("Code", &R::Format)};
    return fields;
}

// --- The project

using P = TJigsawProject2;

// For lists whose items write no files. If a table used with it gains a block or file field, the
// list needs a real stem, or all its items would share the empty one.
std::string NoStem(const std::string&, size_t) {
    return {};
}
// A fixed file name for blocks that exist once in the project, so the stem is not needed. The
// pointer is kept, not the text, hence the argument has to be a string literal or live as long.
auto Named(const char* name) {
    return [name](const std::string&) { return std::string(name); };
}

TField<P> Menus() {
    auto access = VectorAccess<P>(&P::Menus);
    access.Add = [](P& p, TReadContext&) -> TMenuExRec& {
        TMenuExRec& item = p.Menus.emplace_back();
        item.Visible = true;
        item.Script->ID = -1;
        return item;
    };
    return List<P, TMenuExRec>("Menus", &MenuFields, access, [](const std::string&, size_t i) {
        return "menu-" + std::to_string(i);
    });
}

TField<P> PresetCuts() {
    return List<P, TPresetCutRec>(
        "PresetCuts", &PresetCutFields, VectorAccess<P>(&P::PresetCuts),
        [](const std::string&, size_t i) { return "preset-cut-" + std::to_string(i); });
}

// Width and height are written for the reader of the manifest only. On reading they come from the
// decoded bitmap, so changing the numbers alone has no effect.
TField<P> Preview() {
    TField<P> f;
    f.Keys = {"PreviewWidth", "PreviewHeight", "PreviewFile"};
    f.Write = [](const P& p, TJson& o, TWriteContext& ctx, const std::string&) {
        o.Set("PreviewWidth", p.Preview.Width());
        o.Set("PreviewHeight", p.Preview.Height());
        // An empty preview writes no file and no key, and a manifest without the key leaves the
        // project's preview untouched.
        if (ctx.Folder && !p.Preview.Empty())
            o.Set("PreviewFile", ctx.Folder->Write("preview.bmp", EncodeBmp24(p.Preview)));
    };
    f.Read = [](P& p, const TJson& o, TReadContext& ctx, const std::string&) {
        if (const TJson* v = o.Get("PreviewFile")) {
            std::vector<uint8_t> bytes = ReadFile(*v, "PreviewFile", ctx);
            // Decoding errors do not know which key they belong to, so they are rethrown with it.
            // ReadFile stays outside the try block because it has already been given the key.
            try {
                p.Preview = DecodeBmp(bytes);
            } catch (const Exception& e) {
                throw EManifestError("PreviewFile", e.Message());
            }
        }
    };
    return f;
}

TField<P> Buttons() {
    auto access = VectorAccess<P>(&P::Buttons);
    access.Add = [](P& p, TReadContext&) -> TSkinButtonRec& {
        TSkinButtonRec button = p.NewButton();
        return p.Buttons.emplace_back(std::move(button));
    };
    return List<P, TSkinButtonRec>(
        "Buttons", &ButtonFields, access,
        [](const std::string&, size_t i) { return "button-" + std::to_string(i); });
}

TField<P> Skins() {
    auto access = VectorAccess<P>(&P::Skins);
    access.Add = [](P& p, TReadContext&) -> TSkinRec& {
        TSkinRec skin = p.NewSkin();
        return p.Skins.emplace_back(std::move(skin));
    };
    return List<P, TSkinRec>("Skins", &SkinFields, access, [](const std::string&, size_t i) {
        return "skin-" + std::to_string(i);
    });
}

TField<P> ActionGroups() {
    // The groups are held by unique_ptr, which VectorAccess is not used for here: Item and Add
    // dereference the pointers so that the table deals with plain groups. A group's address also
    // stays the same when the vector grows.
    TListAccess<P, TActionGroup> access;
    access.Count = [](const P& p) { return p.ActionGroups.size(); };
    access.Item = [](const P& p, size_t i) -> const TActionGroup& { return *p.ActionGroups[i]; };
    access.Add = [](P& p, TReadContext&) -> TActionGroup& {
        return *p.ActionGroups.emplace_back(std::make_unique<TActionGroup>());
    };
    access.Clear = [](P& p) { p.ActionGroups.clear(); };
    return List<P, TActionGroup>(
        "ActionGroups", &ActionGroupFields, access,
        [](const std::string&, size_t i) { return "action-" + std::to_string(i); });
}

TField<P> Banners() {
    TListAccess<P, TBanner> access;
    access.Count = [](const P& p) { return static_cast<size_t>(p.Banners.Count()); };
    access.Item = [](const P& p, size_t i) -> const TBanner& {
        return *p.Banners.Items(static_cast<int>(i));
    };
    access.Add = [](P& p, TReadContext&) -> TBanner& { return p.Banners.Add(); };
    // Containers hold pointers to banners, so they are emptied first; in the other order they
    // could be left pointing at banners that are gone.
    access.Clear = [](P& p) {
        p.BannerContainers.Clear();
        p.Banners.Clear();
    };
    // The size can be worked out only after the data and its type have been read, so it waits for
    // the end of the item. A failure is reported under File, the key that supplied the data.
    access.Finish = [](P&, TBanner& b, const TJson&, TReadContext&, const std::string& at) {
        try {
            b.UpdateSize();
        } catch (const Exception& e) {
            throw EManifestError(KeyPath(at, "File"), e.Message());
        }
    };
    return List<P, TBanner>("Banners", &BannerFields, access, [](const std::string&, size_t i) {
        return "banner-" + std::to_string(i);
    });
}

TField<P> Containers() {
    TListAccess<P, TBannerContainer> access;
    access.Count = [](const P& p) { return static_cast<size_t>(p.BannerContainers.Count()); };
    access.Item = [](const P& p, size_t i) -> const TBannerContainer& {
        return *p.BannerContainers.Items(static_cast<int>(i));
    };
    access.Add = [](P& p, TReadContext&) -> TBannerContainer& { return p.BannerContainers.Add(); };
    // Clears the containers alone. The banners were loaded just before from their own key and must
    // survive this step.
    access.Clear = [](P& p) { p.BannerContainers.Clear(); };
    return List<P, TBannerContainer>("BannerContainers", &ContainerFields, access, NoStem);
}

TField<P> SoundFormats() {
    TListAccess<P, TSoundIDFormat> access;
    access.Count = [](const P& p) { return static_cast<size_t>(p.SoundFormats.Count()); };
    access.Item = [](const P& p, size_t i) -> const TSoundIDFormat& {
        return *p.SoundFormats.Items(static_cast<int>(i));
    };
    // As in Params, entries are collected in a scratch record and appended when complete, because
    // Add takes the sound and its format together. The capture keeps the record alive after this
    // function returns.
    auto scratch = std::make_shared<TSoundIDFormat>();
    access.Add = [scratch](P&, TReadContext&) -> TSoundIDFormat& {
        *scratch = {};
        return *scratch;
    };
    access.Clear = [](P& p) { p.SoundFormats.Clear(); };
    access.Finish = [](P& p, TSoundIDFormat& entry, const TJson&, TReadContext&,
                       const std::string&) { p.SoundFormats.Add(entry.SoundID, entry.Format); };
    return List<P, TSoundIDFormat>("SoundFormats", &SoundFormatFields, access, NoStem);
}

TField<P> Splash() {
    TField<P> f;
    f.Keys = {"SplashSize", "SplashFile"};
    // The stem is not used: there is one splash picture, always named "splash.jpg". SplashSize is
    // written beside it but not read, as the size follows from the bytes.
    f.Write = [](const P& p, TJson& o, TWriteContext& ctx, const std::string&) {
        WriteBlock(o, ctx, "Splash", p.Splash.Bytes(), "splash.jpg");
    };
    f.Read = [](P& p, const TJson& o, TReadContext& ctx, const std::string&) {
        if (const TJson* v = o.Get("SplashFile"))
            p.Splash.SetBytes(ReadBlock(*v, "SplashFile", ctx, TBlockKind::Picture));
    };
    return f;
}

}  // namespace

const TFields<TJigsawProject2>& ProjectFields() {
    static const TFields<P> fields = {
        Int<P>("DefaultDifficulty", &P::DefaultDifficulty),
        Int<P>("JigsawMagnet", &P::JigsawMagnet),
        Int<P>("OutlineColor", &P::OutlineColor),
        Bool<P>("DrawOutline", &P::DrawOutline),
        Resources<TWaveData>("Waves", &P::Waves, "wave-"),
        Resources<TBMPData>("Pictures", &P::Pictures, "picture-"),
        List<P, TSoundEventRec>("SoundEvents", &SoundEventFields, VectorAccess<P>(&P::SoundEvents),
                                NoStem),
        Int<P>("SavedPiecesX", &P::SavedPiecesX),
        Int<P>("SavedPiecesY", &P::SavedPiecesY),
        Block<P>("SavedPieces", &P::SavedPieces, Named("saved-pieces.bin")),
        List<P, TMenuRec>("OldMenus", &OldMenuFields, VectorAccess<P>(&P::OldMenus), NoStem),
        Menus(),
        List<P, TPieceRangeRec>(
            "PieceRanges", &PieceRangeFields,
            [] {
                auto access = VectorAccess<P>(&P::PieceRanges);
                // An unset bound is -1.
                access.Add = [](P& p, TReadContext&) -> TPieceRangeRec& {
                    return p.PieceRanges.emplace_back(TPieceRangeRec{0, -1, -1, false, 0});
                };
                return access;
            }(),
            NoStem),
        PresetCuts(),
        Int<P>("PictureOrder", &P::PictureOrder),
        Bool<P>("TimeTrialMode", &P::TimeTrialMode),
        Int<P>("Ticks", &P::Ticks),
        Int<P>("PreviewPiecesX", &P::PreviewPiecesX),
        Int<P>("PreviewPiecesY", &P::PreviewPiecesY),
        Preview(),
        Int<P>("PresetRangeMin", &P::PresetRangeMin),
        Int<P>("PresetRangeMax", &P::PresetRangeMax),
        Bool<P>("StorePresetGame", &P::StorePresetGame),
        Int<P>("WindowStyle", &P::WindowStyle),
        Block<P>("LegacySkinBitmap", &P::LegacySkinBitmap, Named("legacy-skin.bmp"),
                 TBlockKind::WindowBitmap),
        Object<P, TLegacySkinRect>("LegacySkinRect", &P::LegacySkinRect, &LegacyRectFields),
        Buttons(),
        Skins(),
        Block<P>("AboutPicture", &P::AboutPicture, Named("about.jpg"), TBlockKind::Picture),
        Int<P>("DefaultBackgroundStyle", &P::DefaultBackgroundStyle),
        Text<P>("Title", &P::Title),
        Block<P>("Icon", &P::Icon, Named("icon.ico")),
        Bool<P>("SoundOn", &P::SoundOn),
        Int<P>("WindowPosition", &P::WindowPosition),
        List<P, TBackgroundRec>("BackgroundStyles", &BackgroundFields,
                                VectorAccess<P>(&P::BackgroundStyles), NoStem),
        ActionGroups(),
        List<P, TPieceShapesRec>("PieceShapes", &PieceShapeFields, VectorAccess<P>(&P::PieceShapes),
                                 NoStem),
        Bool<P>("UseStoredShapes", &P::UseStoredShapes),
        Bool<P>("NoPieceRotation", &P::NoPieceRotation),
        Bool<P>("NoPieceShadow", &P::NoPieceShadow),
        Bool<P>("FlatPiece", &P::FlatPiece),
        Banners(),
        Containers(),
        SoundFormats(),
        Splash(),
        List<P, TClockDisplayRec>(
            "ClockDisplays", &ClockFields, VectorAccess<P>(&P::ClockDisplays),
            [](const std::string&, size_t i) { return "clock-" + std::to_string(i); }),
        Int<P>("BackgroundIndex", &P::BackgroundIndex),
        Int<P>("SkinIndex", &P::SkinIndex),
        // A stored selection is written with every project; the flag only says whether the
        // stream had one, so it is derived on load and not taken from the manifest.
        Derived<P>("SelectionStored", [](const P& p) { return TJson(p.SelectionStored); }),
    };
    return fields;
}

}  // namespace jigsaw::tool
