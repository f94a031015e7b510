// Turning a project into JSON, for `inspect` and `unpack`.

#include "ProjectJson.h"

#include <filesystem>

#include "base/Files.h"
#include "base/Windows1252.h"
#include "graphics/Bmp.h"
#include "project/EmbeddedProject.h"

namespace jigsaw::tool {
namespace {

TJson Text(const std::string& cp1252) {
    return TJson(Windows1252ToUtf8(cp1252));
}

TJson Ids(const std::vector<uint32_t>& ids) {
    TJson array = TJson::Array();
    for (uint32_t id : ids) array.Push(id);
    return array;
}

// Adds `<prefix>Size` and, with a folder and data, the key naming the file: "File" for a
// record's one Data block, `<prefix>File` otherwise.
void AddBlock(TJson& object, TBlobFolder* folder, const std::string& prefix,
              const std::vector<uint8_t>& bytes, const std::string& fileName) {
    object.Set(prefix + "Size", static_cast<long long>(bytes.size()));
    if (folder && !bytes.empty()) object.Set(BlockFileKey(prefix), folder->Write(fileName, bytes));
}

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

class TWriter {
  public:
    TWriter(const TJigsawProject2& project, TBlobFolder* folder) : P(project), F(folder) {}

    TJson Params(const TScriptParameter& parameter, const std::string& name) {
        TJson params = TJson::Array();
        for (int i = 0; i < parameter.Count(); ++i) {
            const TScriptParamEntry& entry = parameter.Params(i);
            TJson item = TJson::Object();
            item.Set("Type", entry.ParamType);
            item.Set("Size", entry.Size());
            if (entry.ParamType == kTextParam) {
                item.Set("Text", Text(std::string(entry.Data.begin(), entry.Data.end())));
            } else if (F && !entry.Data.empty()) {
                item.Set("File",
                         F->Write(name + "-param-" + std::to_string(i) + ".bin", entry.Data));
            }
            params.Push(std::move(item));
        }
        return params;
    }

    TJson Script(const TScriptItem& script, const std::string& name) {
        TJson object = TJson::Object();
        object.Set("Command", script.ID);
        object.Set("Params", Params(script.Parameter, name));
        return object;
    }

    TJson Menus(const TMenuTree& tree, const std::string& name) {
        TJson array = TJson::Array();
        for (size_t i = 0; i < tree.size(); ++i) {
            const TMenuExRec& item = tree[i];
            std::string itemName = name + "-" + std::to_string(i);
            TJson object = TJson::Object();
            object.Set("ID", item.ID);
            object.Set("ParentID", item.ParentID);
            object.Set("Target", item.Target);
            object.Set("Name", Text(item.Name));
            object.Set("Caption", Text(item.Caption));
            object.Set("Visible", item.Visible);
            object.Set("Command", item.Script->ID);
            object.Set("Params", Params(item.Script->Parameter, itemName));
            object.Set("Reserved", item.Reserved);
            object.Set("Children", Menus(item.Children, itemName));
            array.Push(std::move(object));
        }
        return array;
    }

    template <class TRecord>
    TJson Resources(const std::vector<TRecord>& records, const char* kind, bool sounds) {
        TJson array = TJson::Array();
        for (size_t i = 0; i < records.size(); ++i) {
            const auto& r = records[i];
            TJson object = TJson::Object();
            object.Set("ID", r.ID);
            object.Set("Name", Text(r.Name));
            std::string extension = sounds ? SoundExtension(P.SoundFormats.FormatOf(r.ID)) : ".jpg";
            AddBlock(object, F, "Data", r.Data, kind + std::to_string(i) + extension);
            array.Push(std::move(object));
        }
        return array;
    }

    TJson Skins() {
        TJson array = TJson::Array();
        for (size_t i = 0; i < P.Skins.size(); ++i) {
            const TSkinRec& s = P.Skins[i];
            TJson o = TJson::Object();
            o.Set("ID", s.ID);
            o.Set("WindowStyle", s.WindowStyle);
            AddBlock(o, F, "Bitmap", s.Bitmap, "skin-" + std::to_string(i) + ".bmp");
            o.Set("Reserved1", s.Reserved1);
            o.Set("ButtonIDs", Ids(s.ButtonIDs));
            o.Set("FieldLeft", s.FieldLeft);
            o.Set("FieldTop", s.FieldTop);
            o.Set("FieldWidth", s.FieldWidth);
            o.Set("FieldHeight", s.FieldHeight);
            o.Set("Reserved2", s.Reserved2);
            o.Set("Reserved3", s.Reserved3);
            array.Push(std::move(o));
        }
        return array;
    }

    TJson Buttons() {
        TJson array = TJson::Array();
        for (size_t i = 0; i < P.Buttons.size(); ++i) {
            const TSkinButtonRec& b = P.Buttons[i];
            std::string name = "button-" + std::to_string(i);
            TJson o = TJson::Object();
            o.Set("ID", b.ID);
            o.Set("Left", b.Left);
            o.Set("Top", b.Top);
            o.Set("Width", b.Width);
            o.Set("Height", b.Height);
            o.Set("Command", b.Command);
            o.Set("Reserved", b.Reserved);
            AddBlock(o, F, "Normal", b.Normal, name + "-normal.argb");
            AddBlock(o, F, "Hover", b.Hover, name + "-hover.argb");
            AddBlock(o, F, "Pressed", b.Pressed, name + "-pressed.argb");
            AddBlock(o, F, "Fourth", b.Fourth, name + "-fourth.argb");
            array.Push(std::move(o));
        }
        return array;
    }

    TJson Clocks() {
        TJson array = TJson::Array();
        for (size_t i = 0; i < P.ClockDisplays.size(); ++i) {
            const TClockDisplayRec& c = P.ClockDisplays[i];
            TJson o = TJson::Object();
            o.Set("ID", c.ID);
            o.Set("SkinID", c.SkinID);
            o.Set("Left", c.Left);
            o.Set("Top", c.Top);
            o.Set("Width", c.Width);
            o.Set("Height", c.Height);
            o.Set("Transparent", c.Transparent);
            o.Set("Reserved", c.Reserved);
            o.Set("Color", c.Color);
            o.Set("FontName", Text(c.Font.Name));
            o.Set("FontHeight", c.Font.Height);
            o.Set("FontSize", c.Font.Size);
            o.Set("FontStyle", c.Font.Style);
            o.Set("FontColor", c.Font.Color);
            AddBlock(o, F, "Data", c.Data, "clock-" + std::to_string(i) + ".bin");
            array.Push(std::move(o));
        }
        return array;
    }

    TJson ActionGroups() {
        TJson groups = TJson::Array();
        for (size_t g = 0; g < P.ActionGroups.size(); ++g) {
            const TActionGroup& group = *P.ActionGroups[g];
            TJson actions = TJson::Array();
            for (int a = 0; a < group.ActionCount(); ++a) {
                const TActionItem& action = group.Actions(a);
                TJson scripts = TJson::Array();
                for (int s = 0; s < action.ScriptCount(); ++s) {
                    std::string name = "action-" + std::to_string(g) + "-" + std::to_string(a) +
                                       "-" + std::to_string(s);
                    scripts.Push(Script(action.Scripts(s), name));
                }
                TJson o = TJson::Object();
                o.Set("ID", action.ID());
                o.Set("Caption", Text(action.Caption));
                o.Set("Scripts", std::move(scripts));
                actions.Push(std::move(o));
            }
            TJson o = TJson::Object();
            o.Set("Caption", Text(group.Caption));
            o.Set("Actions", std::move(actions));
            groups.Push(std::move(o));
        }
        return groups;
    }

    TJson Banners() {
        TJson array = TJson::Array();
        for (int i = 0; i < P.Banners.Count(); ++i) {
            const TBanner& b = *P.Banners.Items(i);
            static const char* const kExtensions[] = {".jpg", ".bmp", ".gif"};
            const char* extension = b.TypeData <= tdGIF ? kExtensions[b.TypeData] : ".bin";
            TJson o = TJson::Object();
            o.Set("ID", b.ID);
            o.Set("Name", Text(b.Name));
            o.Set("URL", Text(b.URL));
            o.Set("Left", b.Left);
            o.Set("Top", b.Top);
            o.Set("EventID", b.EventID());
            o.Set("Interval", b.Interval);
            o.Set("TypeData", b.TypeData);
            AddBlock(o, F, "Data", b.Data, "banner-" + std::to_string(i) + extension);
            o.Set("Width", b.Width());
            o.Set("Height", b.Height());
            o.Set("Script", Script(b.Script(), "banner-" + std::to_string(i)));
            array.Push(std::move(o));
        }
        return array;
    }

    TJson Containers() {
        TJson array = TJson::Array();
        for (int i = 0; i < P.BannerContainers.Count(); ++i) {
            const TBannerContainer& c = *P.BannerContainers.Items(i);
            TJson ids = TJson::Array();
            for (int k = 0; k < c.Count(); ++k) ids.Push(c.Items(k)->ID);
            TJson o = TJson::Object();
            o.Set("ID", c.ID);
            o.Set("Name", Text(c.Name));
            o.Set("SkinID", c.SkinID);
            o.Set("Banners", std::move(ids));
            o.Set("Left", c.Left);
            o.Set("Top", c.Top);
            o.Set("Width", c.Width());
            o.Set("Height", c.Height());
            array.Push(std::move(o));
        }
        return array;
    }

    TJson Project() {
        TJson o = TJson::Object();
        o.Set("DefaultDifficulty", P.DefaultDifficulty);
        o.Set("JigsawMagnet", P.JigsawMagnet);
        o.Set("OutlineColor", P.OutlineColor);
        o.Set("DrawOutline", P.DrawOutline);
        o.Set("Waves", Resources(P.Waves, "wave-", true));
        o.Set("Pictures", Resources(P.Pictures, "picture-", false));
        TJson events = TJson::Array();
        for (const auto& e : P.SoundEvents) {
            TJson item = TJson::Object();
            item.Set("Event", e.Event);
            item.Set("Sounds", Ids(e.Sounds));
            events.Push(std::move(item));
        }
        o.Set("SoundEvents", std::move(events));
        o.Set("SavedPiecesX", P.SavedPiecesX);
        o.Set("SavedPiecesY", P.SavedPiecesY);
        AddBlock(o, F, "SavedPieces", P.SavedPieces, "saved-pieces.bin");
        TJson oldMenus = TJson::Array();
        for (const auto& m : P.OldMenus) {
            TJson item = TJson::Object();
            item.Set("Text1", Text(m.Text1));
            item.Set("Text2", Text(m.Text2));
            item.Set("Value", m.Value);
            oldMenus.Push(std::move(item));
        }
        o.Set("OldMenus", std::move(oldMenus));
        o.Set("Menus", Menus(P.Menus, "menu"));
        TJson ranges = TJson::Array();
        for (const auto& r : P.PieceRanges) {
            TJson item = TJson::Object();
            item.Set("PictureID", r.PictureID);
            item.Set("MinPieces", r.MinPieces);
            item.Set("MaxPieces", r.MaxPieces);
            item.Set("Precompute", r.Precompute);
            ranges.Push(std::move(item));
        }
        o.Set("PieceRanges", std::move(ranges));
        TJson cuts = TJson::Array();
        for (size_t i = 0; i < P.PresetCuts.size(); ++i) {
            const auto& c = P.PresetCuts[i];
            TJson item = TJson::Object();
            item.Set("PictureID", c.PictureID);
            item.Set("PiecesX", c.PiecesX);
            item.Set("PiecesY", c.PiecesY);
            AddBlock(item, F, "Data", c.Data, "preset-cut-" + std::to_string(i) + ".bin");
            cuts.Push(std::move(item));
        }
        o.Set("PresetCuts", std::move(cuts));
        o.Set("PictureOrder", P.PictureOrder);
        o.Set("TimeTrialMode", P.TimeTrialMode);
        o.Set("Ticks", P.Ticks);
        o.Set("PreviewPiecesX", P.PreviewPiecesX);
        o.Set("PreviewPiecesY", P.PreviewPiecesY);
        o.Set("PreviewWidth", P.Preview.Width());
        o.Set("PreviewHeight", P.Preview.Height());
        if (F && !P.Preview.Empty())
            o.Set("PreviewFile", F->Write("preview.bmp", EncodeBmp24(P.Preview)));
        o.Set("PresetRangeMin", P.PresetRangeMin);
        o.Set("PresetRangeMax", P.PresetRangeMax);
        o.Set("StorePresetGame", P.StorePresetGame);
        o.Set("WindowStyle", P.WindowStyle);
        AddBlock(o, F, "LegacySkinBitmap", P.LegacySkinBitmap, "legacy-skin.bmp");
        TJson rect = TJson::Object();
        rect.Set("Left", P.LegacySkinRect.Left);
        rect.Set("Top", P.LegacySkinRect.Top);
        rect.Set("Width", P.LegacySkinRect.Width);
        rect.Set("Height", P.LegacySkinRect.Height);
        rect.Set("Reserved", P.LegacySkinRect.Reserved);
        o.Set("LegacySkinRect", std::move(rect));
        o.Set("Buttons", Buttons());
        o.Set("Skins", Skins());
        AddBlock(o, F, "AboutPicture", P.AboutPicture, "about.jpg");
        o.Set("DefaultBackgroundStyle", P.DefaultBackgroundStyle);
        o.Set("Title", Text(P.Title));
        AddBlock(o, F, "Icon", P.Icon, "icon.ico");
        o.Set("SoundOn", P.SoundOn);
        o.Set("WindowPosition", P.WindowPosition);
        TJson backgrounds = TJson::Array();
        for (const auto& b : P.BackgroundStyles) {
            TJson item = TJson::Object();
            item.Set("PictureID", b.PictureID);
            item.Set("BackgroundStyle", b.BackgroundStyle);
            item.Set("Reserved", b.Reserved);
            backgrounds.Push(std::move(item));
        }
        o.Set("BackgroundStyles", std::move(backgrounds));
        o.Set("ActionGroups", ActionGroups());
        TJson shapes = TJson::Array();
        for (const auto& s : P.PieceShapes) {
            TJson item = TJson::Object();
            item.Set("PictureID", s.PictureID);
            item.Set("Words", Ids(s.Words));
            shapes.Push(std::move(item));
        }
        o.Set("PieceShapes", std::move(shapes));
        o.Set("UseStoredShapes", P.UseStoredShapes);
        o.Set("NoPieceRotation", P.NoPieceRotation);
        o.Set("NoPieceShadow", P.NoPieceShadow);
        o.Set("FlatPiece", P.FlatPiece);
        o.Set("Banners", Banners());
        o.Set("BannerContainers", Containers());
        TJson formats = TJson::Array();
        for (int i = 0; i < P.SoundFormats.Count(); ++i) {
            TJson item = TJson::Object();
            item.Set("ID", P.SoundFormats.Items(i)->SoundID);
            item.Set("Code", P.SoundFormats.Items(i)->Format);
            formats.Push(std::move(item));
        }
        o.Set("SoundFormats", std::move(formats));
        AddBlock(o, F, "Splash", P.Splash.Bytes(), "splash.jpg");
        o.Set("ClockDisplays", Clocks());
        o.Set("BackgroundIndex", P.BackgroundIndex);
        o.Set("SkinIndex", P.SkinIndex);
        o.Set("SelectionStored", P.SelectionStored);
        return o;
    }

  private:
    const TJigsawProject2& P;
    TBlobFolder* F;
};

}  // namespace

void LoadProjectFile(const std::string& fileName, TJigsawProject2& project) {
    TMemoryStream stream;
    if (!ReadEmbeddedProject(fileName, stream)) stream = TMemoryStream(ReadFileBytes(fileName));
    project.LoadFromStream(stream);
}

std::string TBlobFolder::Write(const std::string& name, std::span<const uint8_t> bytes) {
    WriteFileBytes((std::filesystem::path(FFolder) / name).string(), bytes);
    FWritten.push_back(name);
    return name;
}

TJson ProjectToJson(const TJigsawProject2& project, TBlobFolder* folder) {
    return TWriter(project, folder).Project();
}

}  // namespace jigsaw::tool
