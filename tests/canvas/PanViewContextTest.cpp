/*
 * Checks three hooks that a host sets on the canvas: the context menu, the drop filter and the
 * report that the pointer has left. Each test drives a bare PanView directly and reads what its
 * callbacks received. In the menu test one callback fills the menu, ScriptedHost answers for the
 * user, and a second callback gets the chosen entry.
 */
#include "CanvasTestSupport.h"

#include "support/ScriptedHost.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QMimeData>
#include <QUrl>

TEST(PanViewContextTest, TheHostFillsTheMenuAndGetsTheChosenEntry)
{
    ScriptedHost host;
    ScopedHost scoped(host);
    PanView canvas;
    QStringList chosen;
    canvas.ConstructContextualMenu = [](QMenu* base, int x, int y) {
        base->addAction(QStringLiteral("At %1,%2").arg(x).arg(y));
        base->addSeparator();
        base->addAction(QStringLiteral("Second"))->setProperty("shortcutText", QStringLiteral("DblClick"));
        return false;
    };
    canvas.ContextualMenuAction = [&chosen](QAction* item) {
        chosen << item->text();
        return true;
    };
    // The answer has to be waiting before the menu opens. It leads to Second, which is entry 2
    // counted from 0 with the separator included.
    host.queueMenu(QStringLiteral("2"));
    canvas.showContextualMenu(7, 9);
    ASSERT_EQ(host.menus.size(), 1);
    const QList<MenuEntry> entries = host.menus.first();
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries.at(0).text, QStringLiteral("At 7,9"));
    EXPECT_TRUE(entries.at(1).separator);
    EXPECT_EQ(entries.at(2).shortcut, QStringLiteral("DblClick"));
    EXPECT_EQ(chosen, QStringList{QStringLiteral("Second")});

    // A menu left empty is not shown.
    canvas.ConstructContextualMenu = [](QMenu*, int, int) { return false; };
    canvas.showContextualMenu(1, 1);
    EXPECT_EQ(host.menus.size(), 1);
}

TEST(PanViewContextTest, OnlyFilesOfTheAcceptedKindsAreAccepted)
{
    PanView canvas;
    // The case differs in both directions, png against a.PNG and BMP against b.bmp, so the
    // comparison has to ignore it.
    canvas.AcceptFileDrop({QStringLiteral("png"), QStringLiteral("BMP")});
    EXPECT_TRUE(canvas.acceptDrops());
    QMimeData picture;
    picture.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a.PNG"))});
    QMimeData bitmap;
    bitmap.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/b.bmp"))});
    QMimeData text;
    text.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/c.xml"))});
    text.setText(QStringLiteral("words"));
    EXPECT_TRUE(canvas.AcceptsDrop(picture));
    EXPECT_TRUE(canvas.AcceptsDrop(bitmap));
    EXPECT_FALSE(canvas.AcceptsDrop(text));
}

TEST(PanViewContextTest, LeavingTheControlIsReported)
{
    PanView canvas;
    int exits = 0;
    canvas.MouseExit = [&exits] { ++exits; };
    QEvent leave(QEvent::Leave);
    // sendEvent delivers before it returns, so the counter can be read without running an event
    // loop.
    QApplication::sendEvent(&canvas, &leave);
    EXPECT_EQ(exits, 1);
}
