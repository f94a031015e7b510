// Building a project from a manifest, for `pack`: the manifest tables, read.

#include "ManifestFields.h"
#include "ProjectJson.h"
#include "StandardMenus.h"

namespace jigsaw::tool {

void ProjectFromJson(const TJson& manifest, TReadContext& ctx, TJigsawProject2& project) {
    ctx.Project = &project;
    ReadFields(ProjectFields(), project, manifest, ctx, "");
    // The player refuses deeper trees, so they are refused here already.
    if (MenuTreeDepth(project.Menus) > kMaxMenuDepth)
        throw EManifestError("Menus", "menus may be nested at most 64 levels deep");
    // A new project's own menus hold only File > Exit and an empty Help: a game packed from a
    // manifest that forgot its menus would reach none of the other commands.
    if (!manifest.Get("Menus")) {
        SetStandardMenus(project);
        if (ctx.Notes)
            ctx.Notes->push_back(
                "Menus: not given; the standard menu bar and popup menu were added");
    }
}

void ProjectFromJson(const TJson& manifest, const std::string& folder, TJigsawProject2& project) {
    TReadContext ctx;
    ctx.Folder = folder;
    ProjectFromJson(manifest, ctx, project);
}

}  // namespace jigsaw::tool
