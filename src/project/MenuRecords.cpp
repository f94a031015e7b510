#include "project/MenuRecords.h"

#include <algorithm>

#include "project/ExecDataError.h"

namespace jigsaw {
namespace {

void ReadLevel(TMemoryStream& in, TMenuTree& into, TMenuScripts scripts, int depth) {
    uint32_t count = in.ReadU32();
    // The top list is depth 1. Items at depth 64 are still followed by their child count, read at
    // depth 65, so a count of zero has to pass there.
    if (count > 0 && depth > kMaxMenuDepth) throw EExecDataError("Invalid data.");
    // No reservation from the count: every item takes bytes, so a hostile count runs into the
    // end of the data long before it could allocate much.
    for (uint32_t i = 0; i < count; ++i) {
        TMenuExRec item;
        item.ID = in.ReadU32();
        item.ParentID = in.ReadU32();
        item.Target = in.ReadU8();
        item.Name = in.ReadString();
        item.Caption = in.ReadString();
        item.Visible = in.ReadBool();
        item.Script->ID = in.ReadI32();
        if (scripts == TMenuScripts::Included) {
            TMemoryStream script = in.ReadBlockStream();
            // An empty script block leaves the new script as it was made, apart from the
            // identifier set above.
            if (script.Size() != 0) item.Script->LoadFromStream(script);
        }
        item.Reserved = in.ReadU32();
        ReadLevel(in, item.Children, scripts, depth + 1);
        into.push_back(std::move(item));
    }
}

void WriteLevel(TMemoryStream& out, const TMenuTree& tree) {
    out.WriteU32(static_cast<uint32_t>(tree.size()));
    for (const auto& item : tree) {
        out.WriteU32(item.ID);
        out.WriteU32(item.ParentID);
        out.WriteU8(item.Target);
        out.WriteString(item.Name);
        out.WriteString(item.Caption);
        out.WriteBool(item.Visible);
        // An item without a script is stored as identifier -1 with an empty block.
        out.WriteI32(item.Script ? item.Script->ID : -1);
        TMemoryStream script;
        if (item.Script) item.Script->SaveToStream(script);
        out.WriteBlock(script);
        out.WriteU32(item.Reserved);
        // Written for childless items too, as a count of 0, because the reader expects a list
        // after each item.
        WriteLevel(out, item.Children);
    }
}

}  // namespace

void ReadMenuTree(TMemoryStream& nested, TMenuTree& into, TMenuScripts scripts) {
    // A tree that fails part way is dropped whole: the menus never show half of it.
    TMenuTree tree;
    ReadLevel(nested, tree, scripts, 1);
    for (TMenuExRec& item : tree) into.push_back(std::move(item));
}

void WriteMenuTree(TMemoryStream& stream, const TMenuTree& tree) {
    WriteLevel(stream, tree);
}

int MenuTreeDepth(const TMenuTree& tree) {
    int deepest = 0;
    for (const auto& item : tree) deepest = std::max(deepest, 1 + MenuTreeDepth(item.Children));
    return deepest;
}

std::vector<TMenuRec> ReadOldMenus(TMemoryStream& stream) {
    TMemoryStream nested(stream.ReadBlock());
    std::vector<TMenuRec> records;
    // The records have no count, so the end of the nested data ends the list.
    while (nested.Remaining() > 0) {
        TMenuRec record;
        record.Text1 = nested.ReadString();
        record.Text2 = nested.ReadString();
        record.Value = nested.ReadU8();
        record.Skip = nested.ReadU32();
        nested.Skip(record.Skip);
        records.push_back(std::move(record));
    }
    return records;
}

}  // namespace jigsaw
