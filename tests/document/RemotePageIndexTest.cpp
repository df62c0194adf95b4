/*
 * Checks how the text of a page index becomes a list of entries, each with a name, a position and
 * the paths of its page and picture beside the index file. Parse gets the text and the index's
 * path as strings, so the /set folder need not exist. The last test covers the starting values of
 * a page object.
 */
#include "document/RemotePageIndex.h"
#include "document/iRemotePage.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

TEST(RemotePageIndexTest, ReadsPageLinesOnly)
{
    // Of these lines four count: the tag may be in capitals, but a tab instead of a blank after it
    // rules out "Tabbed".
    const QString text = QStringLiteral("<?xml version=\"1.0\"?>\r\n<pages>\r\n"
                                        "  <page x=\"1\" y=\"2\">Main</page>\r\n"
                                        "<page\tx=\"9\" y=\"9\">Tabbed</page>\r\n"
                                        "<PAGE y=\"3\">Mixer &amp; FX</PAGE>\r\n"
                                        "<page index=\"5\" x=\"7\" y=\"1\">Deck</page>\r\n"
                                        "<page x=\"0\" y=\"0\">Main</page>\r\n"
                                        "</pages>");
    const QList<RemotePageIndex::Entry> pages =
        RemotePageIndex::Parse(text, QStringLiteral("/set/pages.xml"));
    ASSERT_EQ(pages.size(), 4);
    EXPECT_EQ(pages[0].name, QStringLiteral("Main"));
    EXPECT_EQ(pages[0].x, 1);
    EXPECT_EQ(pages[0].y, 2);
    EXPECT_EQ(pages[0].pagePath, QStringLiteral("/set/Main.xml"));
    EXPECT_EQ(pages[0].picturePath, QStringLiteral("/set/Main.bmp"));
    EXPECT_EQ(pages[1].name, QStringLiteral("Mixer & FX"));
    // The line has no x, which reads as 0.
    EXPECT_EQ(pages[1].x, 0);
    EXPECT_EQ(pages[1].y, 3);
    // The first `x="` of the line is taken, even inside another attribute's name.
    EXPECT_EQ(pages[2].x, 5);
    // A repeated name is kept as a second entry, in the order of the lines.
    EXPECT_EQ(pages[3].name, QStringLiteral("Main"));
}

TEST(RemotePageIndexTest, NamesThatLeaveTheFolderOrNameTheIndexAreSkipped)
{
    // Only "ok" may stay. "PAGES" is refused because its page file would be the index itself,
    // pages.xml, when letter case is ignored.
    const QString text =
        QStringLiteral("<page x=\"0\">../../etc/passwd</page>\n<page x=\"0\">/abs</page>\n"
                       "<page x=\"0\">a\\b</page>\n<page x=\"0\">..</page>\n<page x=\"0\"></page>\n"
                       "<page x=\"0\">PAGES</page>\n<page x=\"0\">ok</page>");
    const QList<RemotePageIndex::Entry> pages =
        RemotePageIndex::Parse(text, QStringLiteral("/set/pages.xml"));
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(pages[0].pagePath, QStringLiteral("/set/ok.xml"));
}

TEST(RemotePageIndexTest, NameStartingWithAColonStaysInTheFolder)
{
    // Qt takes paths that start with a colon for its built-in resources, so such a name must be
    // joined to the folder as plain text to stay below /set.
    const QList<RemotePageIndex::Entry> pages =
        RemotePageIndex::Parse(QStringLiteral("<page x=\"0\">::deck</page>\n<page x=\"0\">:a</page>"),
                               QStringLiteral("/set/pages.xml"));
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(pages[0].pagePath, QStringLiteral("/set/::deck.xml"));
    EXPECT_EQ(pages[0].picturePath, QStringLiteral("/set/::deck.bmp"));
    EXPECT_EQ(pages[1].pagePath, QStringLiteral("/set/:a.xml"));
}

TEST(RemotePageIndexTest, NewPageStartsAtZoomOne)
{
    const iRemotePage page(QStringLiteral("/set/a.xml"), 3, 4);
    EXPECT_EQ(page.Path, QStringLiteral("/set/a.xml"));
    EXPECT_EQ(page.x, 3);
    EXPECT_EQ(page.y, 4);
    // Zoom starts at 1, not 0 like the line; only the path and position come from the caller.
    EXPECT_EQ(page.Zoom, 1);
    EXPECT_EQ(page.Line, 0);
    EXPECT_TRUE(page.Pic.isNull());
}

} // namespace
