// A project copied through the desktop's clipboard.

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "app/QtClipboard.h"
#include "project/JigsawProject2.h"

namespace jigsaw {
namespace {

TEST(QtClipboard, AProjectGoesOnTheClipboardUnderItsFormatAndComesBack) {
    TJigsawProject2 source;
    source.Title = "On the clipboard";
    source.WindowStyle = wsFullScreen;
    TQtClipboard clipboard;
    source.AssignTo(clipboard);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    // The name is spelled out instead of taken from the constant, so a change to what the desktop
    // sees fails here.
    EXPECT_TRUE(data->formats().contains("DrovanlixPRJX"));

    TJigsawProject2 copy;
    copy.Assign(clipboard);
    EXPECT_EQ(copy.Title, "On the clipboard");
    EXPECT_EQ(copy.WindowStyle, wsFullScreen);
}

TEST(QtClipboard, TextOnTheClipboardLoadsNothing) {
    QGuiApplication::clipboard()->setText("not a project");
    TQtClipboard clipboard;
    EXPECT_FALSE(clipboard.HasFormat(kProjectClipboardFormat));
    TJigsawProject2 target;
    // The title is set beforehand to show that Assign leaves the target as it was when the
    // clipboard lacks the project format, instead of clearing it or throwing.
    target.Title = "Mine";
    target.Assign(clipboard);
    EXPECT_EQ(target.Title, "Mine");
}

}  // namespace
}  // namespace jigsaw
