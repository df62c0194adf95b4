// The skin grid's rows on headers of the shapes authors write them (one line, a root that closes
// its own tag, a start tag over several lines, CRLF line ends, comments beside the root): a header
// child typed into a row takes a line of its own, a root opened for a first element loses only
// what closed it, and the Decks row's arrows stop at the least deck count Check for Errors accepts.
#include "SkinWindowFixture.h"

#include "canvas/PanView.h"
#include "document/SkinTextFile.h"
#include "editor/CodeEditField.h"
#include "element/SkinHeaderText.h"
#include "grid/AttrGridBox.h"
#include "grid/AttrGridView.h"
#include "skin/XMLErrors.h"
#include "support/ChangedSpan.h"
#include "support/SkinCorpus.h"
#include "support/TestFolders.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTest>

namespace {

QString withCrLf(const QString& text)
{
    QString crlf = text;
    crlf.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    return crlf;
}

class SkinHeaderRows : public SkinWindowFixture
{
protected:
    QString path() const { return docs(QStringLiteral("Skin.xml")); }

    // The bytes written to a file and opened as the user opens them, in a window of its own: the
    // text the editor shows (its line ends the editor's own).
    QString openBytes(const QString& bytes)
    {
        window.reset();
        QFile::remove(configPath());
        QFile::remove(recoveryPath());
        QFile::remove(ownCopy());
        QFile::remove(ownCopy(path()));
        QFile::remove(docs(QStringLiteral("Skin.png")));
        TestFolders::writeFile(path(), bytes);
        open().OpenFile(path(), true, false);
        showActive();
        QString shown = bytes;
        shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        EXPECT_EQ(editor().Text().toStdString(), shown.toStdString());
        return editor().Text();
    }

    void caretAt(int offset)
    {
        editor().setFocus();
        editor().changeSelection(offset, 0, false);
        settle();
    }

    // The file saved with Ctrl+S's command, without the signature line a save may put in.
    QString saved()
    {
        window->_FileSave_Action();
        QString bytes = QString::fromUtf8(TestFolders::readBytes(path()));
        for (const char* end : {"\r\n", "\n"})
            bytes.remove(QLatin1String(SkinTextFile::Signature) + QLatin1String(end));
        return bytes;
    }

    // The grid's rows as the list shows them: caption, value and tick.
    QStringList rowsShown() { return SkinCorpus::RowsShown(grid()); }

    // What a window that opens the bytes afresh shows in its grid for the same selection.
    QStringList freshWindowRows(const QString& bytes, int from, int length)
    {
        openBytes(bytes);
        editor().setFocus();
        editor().changeSelection(from, length, false);
        settle();
        return rowsShown();
    }

    // The list row that shows the named value (its caption the name and a colon), -1 when none does.
    int shownRow(const QString& caption)
    {
        for (int row = 0; row < grid().ListCount(); ++row)
            if (grid().CellText(row, 0).compare(caption + QLatin1Char(':'), Qt::CaseInsensitive) == 0)
                return row;
        return -1;
    }

    void undo()
    {
        editor().setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
        settle();
    }
};

// A header child typed into a row of a root whose end tag follows the header on the header's last
// line: the child takes a line of its own at the children's indentation, and the end tag a line
// of its own under the root's start tag, every other byte kept, in the text and in the bytes saved
// (CRLF line ends kept). Check for Errors stays clean, the grid shows what a fresh read of the
// text shows, and Undo gives the text back.
TEST_F(SkinHeaderRows, AHeaderChildTypedIntoARootClosedOnItsLineTakesALineOfItsOwn)
{
    const struct
    {
        const char* text;
        const char* written;
        bool crlf;
    } cases[] = {
        {"<skin name=\"A\" version=\"8\" nbdecks=\"2\" width=\"10\" "
         "height=\"10\"><copyright>Me</copyright></skin>\n",
         "<skin name=\"A\" version=\"8\" nbdecks=\"2\" width=\"10\" height=\"10\"><copyright>Me</copyright>\n"
         "  <init action=\"play\"/>\n</skin>\n",
         false},
        {"<skin name=\"A\" version=\"8\" nbdecks=\"2\" width=\"10\" "
         "height=\"10\"><copyright>Me</copyright></skin>\n",
         "<skin name=\"A\" version=\"8\" nbdecks=\"2\" width=\"10\" height=\"10\"><copyright>Me</copyright>\n"
         "  <init action=\"play\"/>\n</skin>\n",
         true},
        {"<skin name=\"A\" version=\"8\" width=\"10\"><copyright>Me</copyright> \t</skin>",
         "<skin name=\"A\" version=\"8\" width=\"10\"><copyright>Me</copyright>\n  <init "
         "action=\"play\"/>\n</skin>",
         false},
        {"<skin name=\"A\"\n      version=\"8\" nbdecks=\"2\"><copyright>Me</copyright><tooltip "
         "font=\"Arial\"/></skin>\n",
         "<skin name=\"A\"\n      version=\"8\" nbdecks=\"2\"><copyright>Me</copyright><tooltip "
         "font=\"Arial\"/>\n"
         "      <init action=\"play\"/>\n</skin>\n",
         false},
        {"<?xml version=\"1.0\"?>\n<!-- c -->\n  <skin name=\"A\" "
         "version=\"8\"><copyright>Me</copyright></skin>\n"
         "<!-- end -->\n",
         "<?xml version=\"1.0\"?>\n<!-- c -->\n  <skin name=\"A\" version=\"8\"><copyright>Me</copyright>\n"
         "    <init action=\"play\"/>\n  </skin>\n<!-- end -->\n",
         false},
        {"<skin name=\"A\" version=\"8\">\n  <copyright>Me</copyright></skin>\n",
         "<skin name=\"A\" version=\"8\">\n  <copyright>Me</copyright>\n  <init action=\"play\"/>\n</skin>\n",
         false},
        {"<skin name=\"A\" version=\"8\">\n  <copyright>Me</copyright></skin>\n",
         "<skin name=\"A\" version=\"8\">\n  <copyright>Me</copyright>\n  <init action=\"play\"/>\n</skin>\n",
         true},
        // Without header children the end tag already went on a line of its own.
        {"<skin name=\"A\" version=\"8\"></skin>\n",
         "<skin name=\"A\" version=\"8\">\n  <init action=\"play\"/>\n</skin>\n", false},
    };
    for (const auto& c : cases) {
        const QString bytes = c.crlf ? withCrLf(QString::fromUtf8(c.text)) : QString::fromUtf8(c.text);
        const QString written = QString::fromUtf8(c.written);
        SCOPED_TRACE(bytes.toStdString());
        const QString text = openBytes(bytes);
        const int tag = static_cast<int>(text.indexOf(QLatin1String("<skin")));
        caretAt(tag + 3);
        ASSERT_GE(shownRow(QStringLiteral("Action")), 0) << rowsShown().join(QLatin1Char('\n')).toStdString();
        typeIntoCell(QStringLiteral("Init.action"), QStringLiteral("play"));
        EXPECT_EQ(editor().Text().toStdString(), written.toStdString());
        EXPECT_EQ(XMLErrors::Check(written), QStringList());
        EXPECT_EQ(saved().toStdString(), (c.crlf ? withCrLf(written) : written).toStdString());
        const QStringList shown = rowsShown();
        const int from = editor().SelStart();
        const int length = editor().SelLength();
        undo();
        EXPECT_EQ(editor().Text().toStdString(), text.toStdString()) << "undone";
        EXPECT_EQ(shown, freshWindowRows(c.crlf ? withCrLf(written) : written, from, length));
    }
}

// A root that closes its own tag, opened for the first element laid in it (its type chosen in the
// Type list): its "/" goes, with the blanks that only set it apart on its line, and nothing else
// of the text; a "/" on a line of its own keeps the line break before it. The bytes saved are the
// text's, CRLF kept, Check for Errors clean, and Undo gives the text back.
TEST_F(SkinHeaderRows, ARootOpenedForAFirstElementLosesItsSlashAndTheBlanksBeforeIt)
{
    const struct
    {
        const char* text;
        const char* removed; // what goes of the start tag, from its last value on
        bool crlf;
    } cases[] = {
        {"<skin name=\"A\" version=\"2\" height=\"768\" />\n", " /", false},
        {"<skin name=\"A\" version=\"2\" height=\"768\" />\n", " /", true},
        {"<skin name=\"A\" version=\"2\" height=\"768\"/>\n", "/", false},
        {"<skin name=\"A\" version=\"2\" height=\"768\"  \t/>", "  \t/", false},
        {"<skin name=\"A\"\n      version=\"2\"\n/>\n", "/", false},
        {"<skin name=\"A\"\n      version=\"2\" />\n", " /", true},
        {"<?xml version=\"1.0\"?>\n<!-- by Ana -->\n  <skin name=\"A\" width=\"10\" />\n<!-- end -->\n", " /",
         false},
        {"<skin />", " /", false},
    };
    for (const auto& c : cases) {
        const QString bytes = c.crlf ? withCrLf(QString::fromUtf8(c.text)) : QString::fromUtf8(c.text);
        SCOPED_TRACE(bytes.toStdString());
        const QString text = openBytes(bytes);
        const int tag = static_cast<int>(text.indexOf(QLatin1String("<skin")));
        const int close = static_cast<int>(text.indexOf(QLatin1String("/>"), tag));
        const QString removed = QString::fromUtf8(c.removed);
        caretAt(tag + 3);
        chooseType(QStringLiteral("Button"));
        typeIntoCell(QStringLiteral("Parameters.action"), QStringLiteral("play_pause"));
        apply();
        const QString written = editor().Text();
        const int element = static_cast<int>(written.indexOf(QLatin1String("<button")));
        ASSERT_GT(element, tag) << written.toStdString();
        const ChangedSpan span = ChangedSpan::Between(text, written, element);
        EXPECT_EQ(span.middle(text).toStdString(), removed.toStdString()) << written.toStdString();
        EXPECT_EQ(span.head, close + 1 - removed.size()) << written.toStdString();
        // The start tag ends where its last value (or name) ends.
        EXPECT_EQ(written.mid(span.head, 1).toStdString(), ">") << written.toStdString();
        EXPECT_EQ(XMLErrors::Check(written), QStringList()) << written.toStdString();
        EXPECT_EQ(saved().toStdString(), (c.crlf ? withCrLf(written) : written).toStdString());
        undo();
        EXPECT_EQ(editor().Text().toStdString(), text.toStdString()) << "undone";
    }
}

// A root that closes its own tag, given a header child from a row (Copyright typed, Init's
// action typed, iRemote ticked and unticked): it is opened as for a first element, its "/" going
// with the blanks that set it apart on its line, and the child takes a line of its own. The bytes
// saved are the text's, Check for Errors is clean, the grid shows what a fresh read shows, and
// Undo gives the text back, step by step.
TEST_F(SkinHeaderRows, ARootClosingItsOwnTagIsOpenedForARowsChildAsForAFirstElement)
{
    const char* const roots[] = {
        "<skin name=\"Hdr\" version=\"8\" nbdecks=\"2\" width=\"1024\" height=\"768\" />\n",
        "<skin name=\"Hdr\" version=\"8\" nbdecks=\"2\" width=\"1024\" height=\"768\"/>",
        "<!-- by Ana -->\n  <skin name=\"Hdr\" version=\"8\" \t/>\n",
        "<skin name=\"Hdr\"\n      version=\"8\"\n/>\n",
    };
    const struct
    {
        const char* gesture;
        const char* row; // typed into and ended with Return; ticked twice where null
        const char* typed;
    } gestures[] = {
        {"Copyright typed", "Skin.copyright", "Me"},
        {"Init's action typed", "Init.action", "deck 1 play"},
        {"iRemote ticked and unticked", nullptr, nullptr},
    };
    for (const char* root : roots)
        for (const bool crlf : {false, true})
            for (const auto& g : gestures) {
                const QString bytes = crlf ? withCrLf(QString::fromUtf8(root)) : QString::fromUtf8(root);
                // A text without a line break is saved with the program's own.
                const bool savedCrLf = bytes.contains(QLatin1String("\r\n"));
                SCOPED_TRACE(g.gesture);
                SCOPED_TRACE(bytes.toStdString());
                const QString text = openBytes(bytes);
                const int tag = static_cast<int>(text.indexOf(QLatin1String("<skin")));
                const int close = static_cast<int>(text.indexOf(QLatin1String("/>"), tag));
                // What opening the root takes away: the "/" and the blanks before it on its line.
                int opened = close;
                while (opened > tag &&
                       (text.at(opened - 1) == QLatin1Char(' ') || text.at(opened - 1) == QLatin1Char('\t')))
                    --opened;
                if (text.at(opened - 1) == QLatin1Char('\n'))
                    opened = close;
                caretAt(tag + 3);
                QStringList steps;
                if (g.row) {
                    typeIntoCell(QLatin1String(g.row), QString::fromUtf8(g.typed));
                    steps << editor().Text();
                } else {
                    for (int click = 0; click < 2; ++click) {
                        const int row = shownRow(QStringLiteral("iRemote"));
                        ASSERT_GE(row, 0) << rowsShown().join(QLatin1Char('\n')).toStdString();
                        window->AttrGrid()->handleCellClick(row, 1, 5, 5, QString());
                        settle();
                        steps << editor().Text();
                    }
                }
                for (const QString& written : steps) {
                    ASSERT_NE(written, text);
                    EXPECT_EQ(XMLErrors::Check(written), QStringList()) << written.toStdString();
                    // A value added to the tag leaves it closing itself (iRemote ticked).
                    if (SkinHeaderText::Find(written).selfClosing)
                        continue;
                    // Every byte up to the start tag's ">" kept but what opened it, the child on a
                    // line of its own.
                    EXPECT_EQ(written.left(opened).toStdString(), text.left(opened).toStdString());
                    EXPECT_EQ(written.mid(opened, 2).toStdString(), ">\n") << written.toStdString();
                }
                const QString written = steps.last();
                EXPECT_FALSE(SkinHeaderText::Find(written).selfClosing) << written.toStdString();
                EXPECT_EQ(saved().toStdString(), (savedCrLf ? withCrLf(written) : written).toStdString());
                const QStringList shown = rowsShown();
                const int from = editor().SelStart();
                const int length = editor().SelLength();
                for (int step = static_cast<int>(steps.size()) - 1; step >= 0; --step) {
                    undo();
                    EXPECT_EQ(editor().Text().toStdString(), (step ? steps.at(step - 1) : text).toStdString())
                        << "undone";
                }
                EXPECT_EQ(shown, freshWindowRows(crlf ? withCrLf(written) : written, from, length));
            }
}

// Stray text typed between the header's children of a header-only text ("x" after the copyright
// line's end tag): the Tooltip and Init rows still show the header's tooltip and init, and Size
// typed into the Tooltip row changes that tooltip's size in place, never adding a second tooltip.
// The bytes saved are the text's, the grid shows what a fresh read shows, and Undo gives the text
// with the stray letter back.
TEST_F(SkinHeaderRows, StrayTextAmongTheHeadersChildrenLeavesTheirRowsAndTheirPlace)
{
    const struct
    {
        const char* text;
        const char* after; // the letter is typed after this
    } cases[] = {
        {"<skin name=\"Hdr\" version=\"8\" nbdecks=\"2\" width=\"1024\" height=\"768\">\n  "
         "<copyright>Me</copyright>\n"
         "  <tooltip font=\"Arial\" size=\"12\" color=\"#FFFFFF\"/>\n  <init action=\"deck 1 "
         "play\"/>\n</skin>\n",
         "</copyright>"},
        {"<skin name=\"Hdr\" version=\"8\" nbdecks=\"2\">\n  <copyright>Me</copyright>\n  <!-- c -->\n"
         "  <tooltip font=\"Arial\" size=\"12\"/>\n  <init action=\"deck 1 play\"/>\n</skin>\n",
         "<!-- c -->"},
        {"<skin name=\"Hdr\" version=\"8\"><copyright>Me</copyright><tooltip size=\"12\"/><init "
         "action=\"play\"/></skin>",
         "/>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const QString opened = openBytes(QString::fromUtf8(c.text));
        const int at =
            static_cast<int>(opened.indexOf(QLatin1String(c.after))) + static_cast<int>(qstrlen(c.after));
        caretAt(at);
        QTest::keyClicks(&editor(), QStringLiteral("x"));
        settle();
        const QString text = editor().Text();
        ASSERT_EQ(text.toStdString(), opened.left(at).toStdString() + "x" + opened.mid(at).toStdString());
        caretAt(static_cast<int>(text.indexOf(QLatin1String("<skin"))) + 3);
        EXPECT_EQ(value(QStringLiteral("Tooltip.size")).toStdString(), "12");
        EXPECT_EQ(value(QStringLiteral("Init.action")).toStdString(),
                  text.contains(QLatin1String("deck 1 play")) ? "deck 1 play" : "play");
        typeIntoCell(QStringLiteral("Tooltip.size"), QStringLiteral("14"));
        const QString written = editor().Text();
        EXPECT_EQ(
            written.toStdString(),
            replaced(text, 0, QStringLiteral("size=\"12\""), QStringLiteral("size=\"14\"")).toStdString());
        EXPECT_EQ(written.count(QLatin1String("<tooltip")), 1) << written.toStdString();
        EXPECT_EQ(saved().toStdString(), written.toStdString());
        const QStringList shown = rowsShown();
        const int from = editor().SelStart();
        const int length = editor().SelLength();
        undo();
        EXPECT_EQ(editor().Text().toStdString(), text.toStdString()) << "undone";
        EXPECT_EQ(shown, freshWindowRows(written, from, length));
    }
    // A header child added beside the stray text takes a line of its own after the last child.
    const QString text =
        openBytes(QStringLiteral("<skin name=\"Hdr\" version=\"8\">\n  <copyright>Me</copyright>x\n  "
                                 "<tooltip size=\"12\"/>\n</skin>\n"));
    caretAt(3);
    typeIntoCell(QStringLiteral("Init.action"), QStringLiteral("play"));
    const QString written = editor().Text();
    EXPECT_EQ(written.toStdString(), replaced(text, 0, QStringLiteral("\"12\"/>\n"),
                                              QStringLiteral("\"12\"/>\n  <init action=\"play\"/>\n"))
                                         .toStdString());
    EXPECT_EQ(saved().toStdString(), written.toStdString());
    const QStringList shown = rowsShown();
    const int from = editor().SelStart();
    const int length = editor().SelLength();
    undo();
    EXPECT_EQ(editor().Text().toStdString(), text.toStdString()) << "undone";
    EXPECT_EQ(shown, freshWindowRows(written, from, length));
}

// The Decks row of a header of any shape: its lower arrow steps the count down and stops at 2,
// the least count Check for Errors accepts (it sets none above), each step writing the count
// alone, and the arrow clicked at 2 writes nothing.
TEST_F(SkinHeaderRows, TheDecksRowStopsAtTheLeastCountCheckForErrorsAccepts)
{
    const struct
    {
        const char* text;
        bool crlf;
    } cases[] = {
        {"<skin name=\"A\" version=\"8\" nbdecks=\"4\" width=\"10\" height=\"10\"></skin>", false},
        {"<skin name=\"A\" version=\"8\" nbdecks=\"4\" width=\"10\" height=\"10\" />\n", false},
        {"<skin name=\"A\"\n      version=\"2020\"\n      nbdecks='4'>\n  "
         "<copyright>Me</copyright>\n</skin>\n",
         false},
        {"<skin name=\"A\" version=\"8\" nbdecks=\"4\">\n  <copyright>Me</copyright>\n</skin>\n", true},
        {"<!-- c -->\n<skin name=\"A\" version=\"700\" nbdecks=\"3\"><copyright>Me</copyright></skin>\n<!-- "
         "e -->\n",
         false},
    };
    for (const auto& c : cases) {
        const QString bytes = c.crlf ? withCrLf(QString::fromUtf8(c.text)) : QString::fromUtf8(c.text);
        SCOPED_TRACE(bytes.toStdString());
        const QString text = openBytes(bytes);
        const int tag = static_cast<int>(text.indexOf(QLatin1String("<skin")));
        caretAt(tag + 3);
        const int row = shownRow(QStringLiteral("Decks"));
        ASSERT_GE(row, 0) << rowsShown().join(QLatin1Char('\n')).toStdString();
        AttrGridView& view = *window->AttrGrid();
        view.setFocus();
        const auto lowerArrow = [&] {
            view.handleCellClick(shownRow(QStringLiteral("Decks")), 1, view.ColumnWidth(1) - 1,
                                 view.RowHeight() - 1, QString());
            settle();
        };
        // Down from 4 (or 3) as often as it takes and more.
        for (int i = 0; i < 3; ++i)
            lowerArrow();
        const QString written = editor().Text();
        const ChangedSpan span = ChangedSpan::Between(text, written);
        EXPECT_EQ(span.middle(written).toStdString(), "2") << written.toStdString();
        EXPECT_TRUE(span.middle(text) == QLatin1String("4") || span.middle(text) == QLatin1String("3"))
            << written.toStdString();
        EXPECT_EQ(XMLErrors::Check(written), QStringList()) << written.toStdString();
        EXPECT_EQ(grid().CellText(shownRow(QStringLiteral("Decks")), 1).toStdString(), "2");
        // The lower arrow at 2 goes no lower.
        lowerArrow();
        EXPECT_EQ(grid().CellText(shownRow(QStringLiteral("Decks")), 1).toStdString(), "2");
        EXPECT_EQ(editor().Text().toStdString(), written.toStdString());
        EXPECT_EQ(saved().toStdString(), (c.crlf ? withCrLf(written) : written).toStdString());
    }
}

} // namespace
