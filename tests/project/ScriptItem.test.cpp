/*
 * Checks the nested streams in which commands are stored: a group holds actions, an action holds
 * scripts, and a script holds an identifier and its parameters. Sizes are compared with counted
 * bytes, and hand-made streams show which chunks are passed over and which raise errors. Other
 * tests run a script through the installed handler and follow how actions get and keep their
 * identifiers. The handler is shared by the scripts, so a test that installs one has to take it
 * away again.
 */
#include "project/ScriptItem.h"

#include <gtest/gtest.h>

#include <set>

#include "project/ActionGroup.h"
#include "project/ScriptErrors.h"

namespace jigsaw {
namespace {

// Command 11 with the one text parameter "abc".
void MakeOpenAbc(TScriptItem& item) {
    item.ID = 11;
    item.Parameter.AddText("abc");
}

TEST(ScriptParameter, StreamSizesOfEmptyAndOneTextEntry) {
    TScriptParameter empty;
    TMemoryStream s;
    empty.SaveToStream(s);
    EXPECT_EQ(s.Size(), 12u);  // start tag, end tag and its 0

    TScriptParameter one;
    one.AddText("abc");
    TMemoryStream t;
    one.SaveToStream(t);
    EXPECT_EQ(t.Size(), 31u);  // start 4, entry chunk 4 + 4 + 4 + 4 + 3, end chunk 8
}

TEST(ScriptItem, StreamsAsFiftyNineBytesAndReadsBack) {
    TScriptItem item;
    MakeOpenAbc(item);
    TMemoryStream s;
    item.SaveToStream(s);
    ASSERT_EQ(s.Size(), 59u);
    s.Seek(8);
    // Offset 8 lies behind the start tag and the chunk's own tag. The 59 bytes are 12 up to here
    // with the size, 39 of body and 8 for the end chunk, so the size says 43 where 39 follow. A
    // reader that trusted it would run 4 bytes into the end chunk.
    EXPECT_EQ(s.ReadU32(), 43u);  // the body chunk's size counts 4 bytes more than follow

    s.Seek(0);
    TScriptItem back;
    back.LoadFromStream(s);
    EXPECT_EQ(back.ID, 11);
    ASSERT_EQ(back.Parameter.Count(), 1);
    // AddText stores its entry as type 2, and the size is that of the text without a closing zero.
    EXPECT_EQ(back.Parameter.Params(0).ParamType, 2);
    EXPECT_EQ(back.Parameter.Params(0).Size(), 3u);
    EXPECT_EQ(s.Remaining(), 0u);
}

TEST(ScriptParameter, ForeignChunkBeforeTheEntryIsPassedOver) {
    TMemoryStream s;
    s.WriteU32(0xDEEDEE);
    s.WriteU32(0x12345678);  // foreign chunk, size 5
    s.WriteU32(5);
    for (int i = 0; i < 5; ++i) s.WriteU8(0xEE);
    s.WriteU32(0xDEEDEF);
    // The entry's size counts the type and the length of the data, four bytes each, and then the
    // two data bytes.
    s.WriteU32(8 + 2);
    s.WriteI32(7);
    s.WriteBlock(std::vector<uint8_t>{1, 2});
    s.WriteU32(0xDEEDE0);
    s.WriteU32(0);
    s.Seek(0);
    TScriptParameter p;
    p.LoadFromStream(s);
    ASSERT_EQ(p.Count(), 1);
    EXPECT_EQ(p.Params(0).ParamType, 7);
    EXPECT_EQ(p.Params(0).Data, (std::vector<uint8_t>{1, 2}));
}

TEST(ScriptStreams, WrongStartTagsRaiseTheirErrors) {
    TMemoryStream s;
    s.WriteU32(0x01020304);
    s.WriteU32(0);
    auto message = [&](auto load) -> std::string {
        // The loads share one stream, so it is rewound before each of them.
        s.Seek(0);
        try {
            load();
        } catch (const Exception& e) {
            return e.Message();
        }
        return "no error";
    };
    TScriptParameter p;
    TScriptItem item;
    TActionItem action;
    EXPECT_EQ(message([&] { p.LoadFromStream(s); }), "Invalid script parameter stream.");
    EXPECT_EQ(message([&] { item.LoadFromStream(s); }), "Invalid script item stream.");
    EXPECT_EQ(message([&] { action.LoadFromStream(s); }), "Invalid action item stream.");
    EXPECT_THROW(
        {
            s.Seek(0);
            item.LoadFromStream(s);
        },
        EScriptItemErr);

    TActionGroup group;
    // A group does not insist on a start tag: the same bytes raise nothing and leave it without
    // actions.
    EXPECT_EQ(message([&] { group.LoadFromStream(s); }), "no error");
    EXPECT_EQ(group.ActionCount(), 0);
}

TEST(ScriptStreams, CutShortStreamRaisesReadError) {
    TScriptItem item;
    MakeOpenAbc(item);
    TMemoryStream s;
    item.SaveToStream(s);
    TMemoryStream cut(s.Data(), s.Size() - 8);  // without its end chunk
    TScriptItem back;
    // The command and its parameter are still whole in the cut stream. Reading must fail all the
    // same, because the end chunk is what finishes an item.
    EXPECT_THROW(back.LoadFromStream(cut), EReadError);
}

TEST(ScriptItem, ExecuteHandsSenderCommandAndParametersToTheHandler) {
    TScriptItem item;
    MakeOpenAbc(item);
    int sender = 0;
    item.ActualSender = &sender;
    item.Execute();  // no handler: nothing happens

    void* seenSender = nullptr;
    int32_t seenCommand = 0;
    // Being optional, this tells a parameter without a single text from one whose text is empty.
    std::optional<std::string> seenText;
    SetScriptHandler([&](void* s, int32_t command, const TScriptParameter& parameter) {
        seenSender = s;
        seenCommand = command;
        seenText = parameter.SingleText();
    });
    item.Execute(reinterpret_cast<void*>(0x1234));  // the click's own sender is ignored
    // The handler refers to local variables of this test, so it must be removed before they go out
    // of scope.
    SetScriptHandler({});
    EXPECT_EQ(seenSender, &sender);
    EXPECT_EQ(seenCommand, 11);
    EXPECT_EQ(seenText, "abc");
}

TEST(ScriptParameter, OnlyOneTextEntryIsADocument) {
    TScriptParameter two;
    two.AddText("a");
    two.AddText("b");
    EXPECT_FALSE(two.SingleText());
    TScriptParameter other;
    // One entry is not enough by itself: it also has to be a text entry.
    other.AddParam(3, 1, "x");
    EXPECT_FALSE(other.SingleText());
    TScriptParameter none;
    EXPECT_FALSE(none.SingleText());
}

TEST(ActionGroup, RoundTripKeepsStoredIdentifiersAndOrder) {
    TActionGroup group;
    group.Caption = "Links";
    TActionItem& first = group.AddAction();
    first.Caption = "Home";
    MakeOpenAbc(first.AddScript());
    TActionItem& second = group.AddAction();
    second.Caption = "Exit";
    second.AddScript().ID = 3;
    second.AddScript().ID = 5;
    EXPECT_NE(first.ID(), second.ID());
    // The reference to the first action is used after a second was added, so the group must not
    // move its actions when it grows.
    EXPECT_EQ(first.Scripts(0).ActionOwner, &first);

    TMemoryStream s;
    group.SaveToStream(s);
    s.Seek(0);
    TActionGroup back;
    back.LoadFromStream(s);
    EXPECT_EQ(back.Caption, "Links");
    ASSERT_EQ(back.ActionCount(), 2);
    // The identifiers come from the stream. Drawing new ones on loading would break whatever
    // refers to an action by its number.
    EXPECT_EQ(back.Actions(0).ID(), first.ID());
    EXPECT_EQ(back.Actions(1).ID(), second.ID());
    EXPECT_EQ(back.Actions(0).Caption, "Home");
    ASSERT_EQ(back.Actions(1).ScriptCount(), 2);
    EXPECT_EQ(back.Actions(1).Scripts(1).ID, 5);
    EXPECT_EQ(back.Actions(0).Scripts(0).Parameter.SingleText(), "abc");
    // The link back to the group is not stored and must be set to the group that did the loading.
    EXPECT_EQ(back.Actions(1).ActionGroup(), &back);
}

TEST(ActionItem, JoiningAGroupDrawsAnIdentifierOnlyOnce) {
    TActionGroup a, b;
    TActionItem item;
    item.SetActionGroup(&a);
    int32_t id = item.ID();
    // The first group gave the item its identifier, and moving to another group must not change
    // it.
    item.SetActionGroup(&b);
    EXPECT_EQ(item.ID(), id);
    EXPECT_EQ(item.ActionGroup(), &b);

    TActionItem copy;
    copy.Assign(item);
    // 0 is the identifier of an action that has not joined a group. Copying the number would let
    // two actions share it.
    EXPECT_EQ(copy.ID(), 0);  // the identifier is not copied
}

TEST(ActionGroup, ActionsOfOneGroupNeverShareAnIdentifier) {
    TActionGroup group;
    for (int i = 0; i < 200; ++i) group.AddAction();
    std::set<int32_t> ids;
    for (int i = 0; i < group.ActionCount(); ++i) ids.insert(group.Actions(i).ID());
    // A set drops duplicates, so it reaches 200 only if no identifier was drawn twice.
    EXPECT_EQ(ids.size(), 200u);
}

}  // namespace
}  // namespace jigsaw
