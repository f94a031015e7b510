// Building a project from a manifest, for `pack`.

#include <filesystem>
#include <limits>
#include <stdexcept>

#include "ProjectJson.h"
#include "base/Files.h"
#include "base/Identifiers.h"
#include "base/Random.h"
#include "base/Windows1252.h"
#include "graphics/Bmp.h"

namespace jigsaw::tool {
namespace {

[[noreturn]] void Fail(const std::string& where, const std::string& why) {
    throw std::runtime_error(where + ": " + why);
}

class TReader {
  public:
    explicit TReader(std::string folder) : FFolder(std::move(folder)) {}

    template <class T>
    T Int(const TJson& o, const char* key, T fallback, const std::string& where) const {
        const TJson* v = o.Get(key);
        if (!v) return fallback;
        using TLimits = std::numeric_limits<T>;
        if (!v->IsNumber()) Fail(where + "." + key, "must be an integer");
        int64_t value = v->AsInteger(where + "." + key);
        if (value < static_cast<int64_t>(TLimits::min()) ||
            value > static_cast<int64_t>(TLimits::max()))
            Fail(where + "." + key, "must lie between " + std::to_string(TLimits::min()) + " and " +
                                        std::to_string(TLimits::max()));
        return static_cast<T>(value);
    }

    bool Bool(const TJson& o, const char* key, bool fallback, const std::string& where) const {
        const TJson* v = o.Get(key);
        return v ? v->AsBool(where + "." + key) : fallback;
    }

    std::string Text(const TJson& o, const char* key, const std::string& fallback,
                     const std::string& where) const {
        const TJson* v = o.Get(key);
        return v ? Utf8ToWindows1252(v->AsString(where + "." + key)) : fallback;
    }

    // The bytes of the file that `key` names; `fallback` when the key is absent.
    std::vector<uint8_t> Block(const TJson& o, const std::string& key,
                               const std::vector<uint8_t>& fallback,
                               const std::string& where) const {
        const TJson* v = o.Get(key);
        if (!v) return fallback;
        std::filesystem::path path(v->AsString(where + "." + key));
        if (path.is_relative()) path = std::filesystem::path(FFolder) / path;
        return ReadFileBytes(path.string());
    }

    std::vector<uint32_t> Ids(const TJson& o, const char* key, const std::string& where) const {
        std::vector<uint32_t> ids;
        const TJson* v = o.Get(key);
        if (!v) return ids;
        std::string at = where + "." + key;
        for (const TJson& id : v->AsArray(at)) {
            if (!id.IsInteger() || id.AsInteger() < 0 || id.AsInteger() > 0xFFFFFFFFLL)
                Fail(at, "must hold identifiers from 0 to 4294967295");
            ids.push_back(static_cast<uint32_t>(id.AsInteger()));
        }
        return ids;
    }

    // Each object of the array under `key`, with its position for error messages.
    template <class TEach>
    void Each(const TJson& o, const char* key, const std::string& where, TEach each) const {
        const TJson* v = o.Get(key);
        if (!v) return;
        std::string at = where.empty() ? key : where + "." + key;
        const auto& array = v->AsArray(at);
        for (size_t i = 0; i < array.size(); ++i) {
            std::string item = at + "[" + std::to_string(i) + "]";
            (void)array[i].AsObject(item);
            each(array[i], item);
        }
    }

    void Params(const TJson& o, const std::string& where, TScriptParameter& parameter) const {
        Each(o, "Params", where, [&](const TJson& p, const std::string& at) {
            int32_t type = Int<int32_t>(p, "Type", kTextParam, at);
            std::vector<uint8_t> data;
            if (type == kTextParam) {
                std::string text = Text(p, "Text", "", at);
                data.assign(text.begin(), text.end());
            } else {
                data = Block(p, "File", {}, at);
            }
            parameter.AddParam(type, static_cast<uint32_t>(data.size()), data.data());
        });
    }

    void Script(const TJson& o, const std::string& where, TScriptItem& script) const {
        script.ID = Int<int32_t>(o, "Command", script.ID, where);
        Params(o, where, script.Parameter);
    }

    void Menus(const TJson& o, const std::string& where, TMenuTree& tree, int depth) const {
        const char* key = depth == 1 ? "Menus" : "Children";
        const TJson* list = o.Get(key);
        // The player refuses deeper trees, so they are refused here already.
        if (depth > kMaxMenuDepth && list && list->IsArray() && !list->AsArray().empty())
            Fail(where, "menus may be nested at most 64 levels deep");
        Each(o, key, where, [&](const TJson& m, const std::string& at) {
            TMenuExRec item;
            item.ID = Int<uint32_t>(m, "ID", 0, at);
            item.ParentID = Int<uint32_t>(m, "ParentID", 0, at);
            item.Target = Int<uint8_t>(m, "Target", mtMenuBar, at);
            item.Name = Text(m, "Name", "", at);
            item.Caption = Text(m, "Caption", "", at);
            item.Visible = Bool(m, "Visible", true, at);
            item.Script->ID = -1;
            Script(m, at, *item.Script);
            item.Reserved = Int<uint32_t>(m, "Reserved", 0, at);
            Menus(m, at, item.Children, depth + 1);
            tree.push_back(std::move(item));
        });
    }

  private:
    std::string FFolder;
};

// A picture given without an identifier becomes a puzzle picture: a fresh 16-bit identifier.
uint32_t NewPictureID(const std::vector<TBMPData>& pictures) {
    return NewIdentifier(
        [&](uint32_t id) {
            if (id > 0xFFFF) return true;
            for (const auto& p : pictures)
                if (p.ID == id) return true;
            return false;
        },
        TIdentifierRule::NonZero, [](int32_t) { return static_cast<int32_t>(Random(0xFFFF) + 1); });
}

}  // namespace

void ProjectFromJson(const TJson& m, const std::string& folder, TJigsawProject2& p) {
    (void)m.AsObject("the manifest");
    TReader r(folder);
    const std::string top = "manifest";
    p.DefaultDifficulty = r.Int(m, "DefaultDifficulty", p.DefaultDifficulty, top);
    p.JigsawMagnet = r.Int(m, "JigsawMagnet", p.JigsawMagnet, top);
    p.OutlineColor = r.Int(m, "OutlineColor", p.OutlineColor, top);
    p.DrawOutline = r.Bool(m, "DrawOutline", p.DrawOutline, top);

    r.Each(m, "Pictures", "", [&](const TJson& o, const std::string& at) {
        TBMPData picture;
        picture.ID = o.Get("ID") ? r.Int<uint32_t>(o, "ID", 0, at) : NewPictureID(p.Pictures);
        picture.Name = r.Text(o, "Name", "", at);
        picture.Data = r.Block(o, "File", {}, at);
        p.Pictures.push_back(std::move(picture));
    });
    r.Each(m, "Waves", "", [&](const TJson& o, const std::string& at) {
        TWaveData wave;
        wave.ID = o.Get("ID") ? r.Int<uint32_t>(o, "ID", 0, at) : NewIdentifier([&](uint32_t id) {
            for (const auto& w : p.Waves)
                if (w.ID == id) return true;
            return false;
        });
        wave.Name = r.Text(o, "Name", "", at);
        wave.Data = r.Block(o, "File", {}, at);
        p.Waves.push_back(std::move(wave));
    });
    if (m.Get("SoundEvents")) p.SoundEvents.clear();
    r.Each(m, "SoundEvents", "", [&](const TJson& o, const std::string& at) {
        p.SoundEvents.push_back({r.Int<uint32_t>(o, "Event", 0, at), r.Ids(o, "Sounds", at), 0});
    });
    p.SavedPiecesX = r.Int(m, "SavedPiecesX", p.SavedPiecesX, top);
    p.SavedPiecesY = r.Int(m, "SavedPiecesY", p.SavedPiecesY, top);
    p.SavedPieces = r.Block(m, "SavedPiecesFile", p.SavedPieces, top);
    r.Each(m, "OldMenus", "", [&](const TJson& o, const std::string& at) {
        p.OldMenus.push_back({r.Text(o, "Text1", "", at), r.Text(o, "Text2", "", at),
                              r.Int<uint8_t>(o, "Value", 0, at), 0});
    });
    if (m.Get("Menus")) {
        p.Menus.clear();
        r.Menus(m, "", p.Menus, 1);
    }
    r.Each(m, "PieceRanges", "", [&](const TJson& o, const std::string& at) {
        p.PieceRanges.push_back(
            {r.Int<uint32_t>(o, "PictureID", 0, at), r.Int<int32_t>(o, "MinPieces", -1, at),
             r.Int<int32_t>(o, "MaxPieces", -1, at), r.Bool(o, "Precompute", false, at), 0});
    });
    r.Each(m, "PresetCuts", "", [&](const TJson& o, const std::string& at) {
        p.PresetCuts.push_back(
            {r.Int<uint32_t>(o, "PictureID", 0, at), r.Int<int32_t>(o, "PiecesX", 0, at),
             r.Int<int32_t>(o, "PiecesY", 0, at), r.Block(o, "File", {}, at), 0});
    });
    p.PictureOrder = r.Int(m, "PictureOrder", p.PictureOrder, top);
    p.TimeTrialMode = r.Bool(m, "TimeTrialMode", p.TimeTrialMode, top);
    p.Ticks = r.Int(m, "Ticks", p.Ticks, top);
    p.PreviewPiecesX = r.Int(m, "PreviewPiecesX", p.PreviewPiecesX, top);
    p.PreviewPiecesY = r.Int(m, "PreviewPiecesY", p.PreviewPiecesY, top);
    if (m.Get("PreviewFile")) p.Preview = DecodeBmp(r.Block(m, "PreviewFile", {}, top));
    p.PresetRangeMin = r.Int(m, "PresetRangeMin", p.PresetRangeMin, top);
    p.PresetRangeMax = r.Int(m, "PresetRangeMax", p.PresetRangeMax, top);
    p.StorePresetGame = r.Bool(m, "StorePresetGame", p.StorePresetGame, top);
    p.WindowStyle = r.Int(m, "WindowStyle", p.WindowStyle, top);
    p.LegacySkinBitmap = r.Block(m, "LegacySkinBitmapFile", p.LegacySkinBitmap, top);
    if (const TJson* rect = m.Get("LegacySkinRect")) {
        const std::string at = "LegacySkinRect";
        (void)rect->AsObject(at);
        p.LegacySkinRect = {
            r.Int<int32_t>(*rect, "Left", 0, at), r.Int<int32_t>(*rect, "Top", 0, at),
            r.Int<int32_t>(*rect, "Width", 0, at), r.Int<int32_t>(*rect, "Height", 0, at),
            r.Int<int32_t>(*rect, "Reserved", 0, at)};
    }
    r.Each(m, "Buttons", "", [&](const TJson& o, const std::string& at) {
        TSkinButtonRec b = p.NewButton();
        b.ID = r.Int(o, "ID", b.ID, at);
        b.Left = r.Int<int32_t>(o, "Left", 0, at);
        b.Top = r.Int<int32_t>(o, "Top", 0, at);
        b.Width = r.Int<int32_t>(o, "Width", 0, at);
        b.Height = r.Int<int32_t>(o, "Height", 0, at);
        b.Command = r.Int<int32_t>(o, "Command", 0, at);
        b.Reserved = r.Int<int32_t>(o, "Reserved", 0, at);
        b.Normal = r.Block(o, "NormalFile", {}, at);
        b.Hover = r.Block(o, "HoverFile", {}, at);
        b.Pressed = r.Block(o, "PressedFile", {}, at);
        b.Fourth = r.Block(o, "FourthFile", {}, at);
        p.Buttons.push_back(std::move(b));
    });
    r.Each(m, "Skins", "", [&](const TJson& o, const std::string& at) {
        TSkinRec s = p.NewSkin();
        s.ID = r.Int(o, "ID", s.ID, at);
        s.WindowStyle = r.Int(o, "WindowStyle", s.WindowStyle, at);
        s.Bitmap = r.Block(o, "BitmapFile", {}, at);
        s.Reserved1 = r.Int<uint32_t>(o, "Reserved1", 0, at);
        s.ButtonIDs = r.Ids(o, "ButtonIDs", at);
        s.FieldLeft = r.Int<int32_t>(o, "FieldLeft", 0, at);
        s.FieldTop = r.Int<int32_t>(o, "FieldTop", 0, at);
        s.FieldWidth = r.Int<int32_t>(o, "FieldWidth", 0, at);
        s.FieldHeight = r.Int<int32_t>(o, "FieldHeight", 0, at);
        s.Reserved2 = r.Int<int32_t>(o, "Reserved2", 0, at);
        s.Reserved3 = r.Int<uint32_t>(o, "Reserved3", 0, at);
        p.Skins.push_back(std::move(s));
    });
    p.AboutPicture = r.Block(m, "AboutPictureFile", p.AboutPicture, top);
    p.DefaultBackgroundStyle = r.Int(m, "DefaultBackgroundStyle", p.DefaultBackgroundStyle, top);
    p.Title = r.Text(m, "Title", p.Title, top);
    p.Icon = r.Block(m, "IconFile", p.Icon, top);
    p.SoundOn = r.Bool(m, "SoundOn", p.SoundOn, top);
    p.WindowPosition = r.Int(m, "WindowPosition", p.WindowPosition, top);
    r.Each(m, "BackgroundStyles", "", [&](const TJson& o, const std::string& at) {
        p.BackgroundStyles.push_back({r.Int<uint32_t>(o, "PictureID", 0, at),
                                      r.Int<int32_t>(o, "BackgroundStyle", 0, at),
                                      r.Int<int32_t>(o, "Reserved", 0, at), 0});
    });
    r.Each(m, "ActionGroups", "", [&](const TJson& o, const std::string& at) {
        auto group = std::make_unique<TActionGroup>();
        group->Caption = r.Text(o, "Caption", "", at);
        r.Each(o, "Actions", at, [&](const TJson& a, const std::string& actionAt) {
            TActionItem& action = group->AddAction();
            action.SetStoredID(r.Int(a, "ID", action.ID(), actionAt));
            action.Caption = r.Text(a, "Caption", "", actionAt);
            r.Each(a, "Scripts", actionAt, [&](const TJson& s, const std::string& scriptAt) {
                r.Script(s, scriptAt, action.AddScript());
            });
        });
        p.ActionGroups.push_back(std::move(group));
    });
    r.Each(m, "PieceShapes", "", [&](const TJson& o, const std::string& at) {
        p.PieceShapes.push_back({r.Int<uint32_t>(o, "PictureID", 0, at), r.Ids(o, "Words", at)});
    });
    p.UseStoredShapes = r.Bool(m, "UseStoredShapes", p.UseStoredShapes, top);
    p.NoPieceRotation = r.Bool(m, "NoPieceRotation", p.NoPieceRotation, top);
    p.NoPieceShadow = r.Bool(m, "NoPieceShadow", p.NoPieceShadow, top);
    p.FlatPiece = r.Bool(m, "FlatPiece", p.FlatPiece, top);
    // The script of a banner is not stored: it follows from EventID and URL.
    r.Each(m, "Banners", "", [&](const TJson& o, const std::string& at) {
        TBanner& b = p.Banners.Add();
        b.ID = r.Int(o, "ID", b.ID, at);
        b.Name = r.Text(o, "Name", "", at);
        b.URL = r.Text(o, "URL", "", at);
        b.Left = r.Int<int32_t>(o, "Left", 0, at);
        b.Top = r.Int<int32_t>(o, "Top", 0, at);
        b.Interval = r.Int<int32_t>(o, "Interval", 0, at);
        b.TypeData = r.Int<uint8_t>(o, "TypeData", tdJPG, at);
        b.Data = r.Block(o, "File", {}, at);
        b.SetEventID(r.Int<int32_t>(o, "EventID", 0, at));
        b.UpdateSize();
    });
    r.Each(m, "BannerContainers", "", [&](const TJson& o, const std::string& at) {
        TBannerContainer& c = p.BannerContainers.Add();
        c.ID = r.Int(o, "ID", c.ID, at);
        c.Name = r.Text(o, "Name", "", at);
        c.SkinID = r.Int<uint32_t>(o, "SkinID", 0, at);
        for (uint32_t id : r.Ids(o, "Banners", at)) {
            TBanner* banner = p.Banners.FindByID(id);
            if (!banner) Fail(at, "no banner has the identifier " + std::to_string(id));
            c.AddBanner(banner);
        }
        c.Left = r.Int<int32_t>(o, "Left", 0, at);
        c.Top = r.Int<int32_t>(o, "Top", 0, at);
    });
    r.Each(m, "SoundFormats", "", [&](const TJson& o, const std::string& at) {
        p.SoundFormats.Add(r.Int<uint32_t>(o, "ID", 0, at), r.Int<uint8_t>(o, "Code", 0, at));
    });
    p.Splash.SetBytes(r.Block(m, "SplashFile", p.Splash.Bytes(), top));
    r.Each(m, "ClockDisplays", "", [&](const TJson& o, const std::string& at) {
        TClockDisplayRec c;
        c.ID = r.Int<uint32_t>(o, "ID", 0, at);
        c.SkinID = r.Int<uint32_t>(o, "SkinID", 0, at);
        c.Left = r.Int<int32_t>(o, "Left", 0, at);
        c.Top = r.Int<int32_t>(o, "Top", 0, at);
        c.Width = r.Int<int32_t>(o, "Width", 0, at);
        c.Height = r.Int<int32_t>(o, "Height", 0, at);
        c.Transparent = r.Bool(o, "Transparent", false, at);
        c.Reserved = r.Int<uint8_t>(o, "Reserved", 0, at);
        c.Color = r.Int<uint32_t>(o, "Color", 0, at);
        c.Font.Name = r.Text(o, "FontName", "", at);
        c.Font.Height = r.Int<int32_t>(o, "FontHeight", 0, at);
        c.Font.Size = r.Int<int32_t>(o, "FontSize", 0, at);
        c.Font.Style = r.Int<uint8_t>(o, "FontStyle", 0, at);
        c.Font.Color = r.Int<uint32_t>(o, "FontColor", 0, at);
        c.Data = r.Block(o, "File", {}, at);
        p.ClockDisplays.push_back(std::move(c));
    });
    p.BackgroundIndex = r.Int(m, "BackgroundIndex", p.BackgroundIndex, top);
    p.SkinIndex = r.Int(m, "SkinIndex", p.SkinIndex, top);
    // A stored selection is written with every project; the flag only says whether the stream
    // had one, so it is derived on load and not taken from the manifest.
}

}  // namespace jigsaw::tool
