/*
 * Checks how the editor colours text by a highlight definition: which runs a line gets, when it
 * gets them and what ends up in the picture. Colouring is done by a background pass, and
 * finishHighlighting() brings it to its end before a test looks at the result. Tests about order
 * look earlier, while the pass is still under way, and let the event loop run for a limited number
 * of turns. The fixture loads the shipped XML definition without handing it to the editor, so a
 * test decides whether and when it applies.
 */
#include "editor/CharSelectionManager.h"
#include "editor/CodeEditField.h"
#include "editor/EditFieldGlobals.h"
#include "editor/HighlightDefinition.h"
#include "editor/LineHighlighter.h"
#include "editor/LineManager.h"
#include "editor/ModifiedLineRangeManager.h"
#include "editor/TextLine.h"
#include "editor/TextSegment.h"
#include "platform/Folders.h"
#include "platform/Host.h"
#include "support/ScriptedHost.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFocusEvent>
#include <QImage>

#include <cstring>
#include <memory>
#include <utility>

namespace {

class HighlightingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Host::install(&host);
        editor = std::make_unique<CodeEditField>();
        editor->resize(400, 200);
        editor->setTextSize(12);
        // A white background gives the pixel counts a known colour that glyph edges blend into.
        editor->setBackColor(QColor(Qt::white));
        editor->show();
        definition = std::make_shared<HighlightDefinition>();
        // A fatal failure in SetUp keeps the test body from running, so no test works with a
        // definition that did not load.
        ASSERT_TRUE(
            definition->LoadFromXmlFile(Folders::resources() + QStringLiteral("/Text/XmlHighlight.xml")));
    }
    void TearDown() override
    {
        editor.reset();
        Host::install(nullptr);
    }

    // Paints the editor at once into an image of its own size, so image coordinates are the
    // editor's coordinates. Some tests call it only for the painting and drop the image.
    QImage render()
    {
        QImage image(editor->size(), QImage::Format_RGB32);
        editor->render(&image);
        return image;
    }

    // Lets the event loop run (a bounded number of turns) until every line from the top of the
    // screen to `last` is coloured; false when they are not by then.
    bool waitForScreenColoured(int last)
    {
        // Reads the scroll position afresh at each check. The caller must pass a last that is a
        // valid line index.
        const auto shownColoured = [&] {
            for (int i = editor->ScrollPosition(); i <= last; ++i)
                if (!editor->lines()->getLine(i)->isHighlighted())
                    return false;
            return true;
        };
        // The limit of 200 turns makes a line that is never coloured end in false and not in a
        // hang. The final check is needed because the loop can stop for either reason.
        for (int guard = 0; guard < 200 && !shownColoured(); ++guard)
            QApplication::processEvents();
        return shownColoured();
    }

    TestFolders folders;
    ScriptedHost host;
    std::unique_ptr<CodeEditField> editor;
    std::shared_ptr<HighlightDefinition> definition;
};

// Pixels near a colour: glyph edges are blended with the background, their cores are not far off.
int pixelsOf(const QImage& image, const QColor& color, int top, int bottom)
{
    int n = 0;
    // Scans the rows from top up to but not including bottom, so one text row is passed as row * P
    // and (row + 1) * P.
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The distance is the sum of the three channel differences. Against the blue 0, 0, 192
            // a pixel of 10, 10, 208 is 36 away and counts, while white is 255 + 255 + 63 = 573
            // away and does not.
            if (std::abs(c.red() - color.red()) + std::abs(c.green() - color.green()) +
                    std::abs(c.blue() - color.blue()) <
                60)
                ++n;
        }
    return n;
}

} // namespace

TEST_F(HighlightingTest, ATagIsPaintedInTheDefinitionsColour)
{
    editor->setSyntaxDefinition(definition);
    editor->setText(QStringLiteral("<skin name=\"Demo\">\n  <!-- note -->\n</skin>"));
    editor->finishHighlighting();
    const QImage image = render();
    const int P = editor->TextHeight();
    // How many pixels a glyph covers depends on the font, so a small minimum is asked for and not
    // a fixed count.
    EXPECT_GT(pixelsOf(image, QColor(0x00, 0x00, 0xC0), 0, P), 5) << "the tag's blue";
    EXPECT_GT(pixelsOf(image, QColor(0x00, 0x80, 0x00), 0, P), 5) << "the value's green";
    EXPECT_EQ(pixelsOf(image, QColor(0x00, 0x00, 0xC0), P, 2 * P), 0) << "the comment has no tag";
    // The same pass that colours a line also marks it as the start or end of a block.
    EXPECT_TRUE(editor->lines()->getLine(0)->isBlockStart);
    EXPECT_TRUE(editor->lines()->getLine(2)->isBlockEnd);
}

TEST_F(HighlightingTest, TheCaretLineIsColouredBeforeTheEditReturns)
{
    editor->setSyntaxDefinition(definition);
    editor->setText(QStringLiteral("text\nmore text\nend"));
    editor->finishHighlighting();
    editor->setCaretPos(editor->lines()->getLine(1)->Offset());
    editor->Highlight(); // the thread is in the middle of a pass when the key comes
    ASSERT_TRUE(editor->highLighter()->IsRunning());
    // No finishHighlighting() follows on purpose: the line must have its runs as soon as Insert()
    // returns, even though a pass was already running when the text changed.
    editor->Insert(editor->CaretPos(), QStringLiteral("<a>"));
    TextLine* line = editor->lines()->getLine(1);
    ASSERT_FALSE(line->runs.empty());
    // The line now reads "<a>more text", so its first run is the new tag.
    EXPECT_EQ(line->Segments().front()->TextColor, QColor(0x00, 0x00, 0xC0));
    EXPECT_TRUE(line->isBlockStart);
}

TEST_F(HighlightingTest, LoadingWithoutADefinitionRecordsNoChangedLines)
{
    editor->setText(QStringLiteral("a\nb\nc"));
    EXPECT_EQ(editor->modifiedLines()->RangeCount(), 0);
    editor->setSyntaxDefinition(definition);
    editor->finishHighlighting();
    editor->setText(QStringLiteral("a\nb\nc"));
    // With a definition set, a freshly loaded text has changed ranges until its pass is done.
    // Finishing the pass takes them away again, so loading alone leaves no line marked as
    // modified.
    EXPECT_GT(editor->modifiedLines()->RangeCount(), 0);
    editor->finishHighlighting();
    EXPECT_EQ(editor->modifiedLines()->RangeCount(), 0);
}

TEST_F(HighlightingTest, TheSameDefinitionAgainChangesNothingAndNoneCompletesAtOnce)
{
    int complete = 0;
    editor->HighlightingComplete = [&] { ++complete; };
    editor->setText(QStringLiteral("<a>\n</a>"));
    editor->setSyntaxDefinition(definition);
    editor->finishHighlighting();
    // Completions are compared with this count, because the set-up may complete more than once.
    const int after = complete;
    EXPECT_GE(after, 1);
    editor->setSyntaxDefinition(definition);
    // Setting the definition that is already in place starts no pass, and so no completion
    // follows.
    EXPECT_FALSE(editor->highLighter()->IsRunning());
    EXPECT_EQ(complete, after);

    editor->setSyntaxDefinition(nullptr);
    EXPECT_EQ(complete, after + 1) << "no definition completes at once";
    editor->finishHighlighting();
    EXPECT_EQ(complete, after + 2) << "and the pass that lays the lines out plainly completes again";
}

TEST_F(HighlightingTest, HighlightedRangesAreCutAtTheEndAndPaintedBehindTheText)
{
    editor->setText(QStringLiteral("abcdef\nghi"));
    // The text has ten characters, offsets 0 to 9. A range starting at 20 lies behind the end and
    // one of length 0 covers nothing, so neither is kept. The range of 50 from offset 8 is cut to
    // 10 - 8 = 2 and covers "hi".
    editor->HighlightCharacterRange(20, 3, QColor(Qt::red), false);
    editor->HighlightCharacterRange(2, 0, QColor(Qt::red), false);
    EXPECT_EQ(editor->HighlightedRanges()->SelectionCount(), 0);
    editor->HighlightCharacterRange(8, 50, QColor(Qt::red), false);
    ASSERT_EQ(editor->HighlightedRanges()->SelectionCount(), 1);
    EXPECT_EQ(editor->HighlightedRanges()->selections().first()->Length(), 2);
    const QImage image = render();
    const int P = editor->TextHeight();
    // The range lies in the second line, so its red must show in row 1.
    EXPECT_GT(pixelsOf(image, QColor(Qt::red), P, 2 * P), 5);
    editor->Insert(0, QStringLiteral("x"));
    EXPECT_EQ(editor->HighlightedRanges()->SelectionCount(), 0) << "a text change clears them";
}

TEST_F(HighlightingTest, ClosingStopsTheHighlighter)
{
    editor->setSyntaxDefinition(definition);
    editor->setText(QStringLiteral("<a>\n</a>"));
    editor->Event_Close();
    // The call must return after the editor has been closed. Getting past this line is the whole
    // test, which is why no value is compared.
    editor->finishHighlighting();
    SUCCEED();
}

// Published skins are often not well-formed: bare ampersands, "&&" in values.
TEST_F(HighlightingTest, APublishedSkinWithBareAmpersandsIsShownWhole)
{
    QFile file(TestFolders::dataFile(QStringLiteral("editor/published_skin.xml")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    editor->setSyntaxDefinition(definition);
    editor->setText(text);
    editor->finishHighlighting();
    // Painting the whole text is part of the check, though the picture itself is not looked at.
    render();
    EXPECT_EQ(editor->Text(), text);
    // A line of length zero has nothing to colour and is let through; the others must all have
    // been reached by the pass.
    for (int i = 0; i < editor->LineCount(); ++i)
        EXPECT_TRUE(editor->lines()->getLine(i)->isHighlighted() ||
                    editor->lines()->getLine(i)->Length() == 0)
            << "line " << i;
}

TEST_F(HighlightingTest, TheGutterShowsFoldMarkersModifiedLinesAndBookmarks)
{
    editor->setDisplayLineNumbers(true);
    editor->setEnableLineFoldings(true);
    editor->setGutterBackgroundColor(QColor(0xEE, 0xEE, 0xEE));
    editor->setDisplayDirtyLines(true);
    editor->setSyntaxDefinition(definition);
    editor->setText(QStringLiteral("<a>\n  xy\n</a>\nplain"));
    editor->finishHighlighting();
    editor->Insert(editor->lines()->getLine(1)->Offset() + 3, QStringLiteral("z"));
    editor->AddBookmark(3);
    editor->finishHighlighting();
    const QImage image = render();
    const int L = editor->LineNumOffset();
    const int FO = editor->FoldingOffset();
    const int P = editor->TextHeight();
    // Looks for a fold marker in the folding column of a row: a pixel that is neither the column's
    // background nor the colour of a modified line. That second colour has to be left out, or the
    // typed line in row 1 would pass for one with a marker.
    auto marked = [&](int row) {
        const QColor column = EditFieldGlobals::LighterColor(QColor(0xEE, 0xEE, 0xEE), 10);
        for (int x = L - FO; x < L - 1; ++x)
            for (int y = row * P; y < (row + 1) * P; ++y)
                if (image.pixelColor(x, y) != column && image.pixelColor(x, y) != QColor(0xFF, 0x99, 0x99))
                    return true;
        return false;
    };
    EXPECT_TRUE(marked(0)) << "block start";
    EXPECT_FALSE(marked(1));
    EXPECT_TRUE(marked(2)) << "block end";
    EXPECT_FALSE(marked(3));
    EXPECT_EQ(image.pixelColor(L - 3, P + P / 2), QColor(0xFF, 0x99, 0x99)) << "the typed line is modified";
    EXPECT_NE(image.pixelColor(L - 3, 3 * P + P / 2), QColor(0xFF, 0x99, 0x99));
    // The bookmark picture at the left edge of row 3: gone once the bookmark is cleared.
    const QImage bookmark = CodeEditField::BookmarkImage();
    ASSERT_FALSE(bookmark.isNull());
    // The picture is compared with one taken after clearing the bookmark. The strip in row 3 must
    // change and the same strip in row 2 must not, which ties the difference to the bookmark's own
    // row.
    editor->ClearBookmark(3);
    const QImage cleared = render();
    EXPECT_NE(image.copy(0, 3 * P, bookmark.width(), P), cleared.copy(0, 3 * P, bookmark.width(), P));
    EXPECT_EQ(image.copy(0, 2 * P, bookmark.width(), P), cleared.copy(0, 2 * P, bookmark.width(), P));
}

// Jumping far down right after opening: the lines shown are coloured before the background
// pass reaches them, and the pass later corrects those opened by a comment far above.
TEST_F(HighlightingTest, TheLinesShownAreColouredFirstAfterAJump)
{
    editor->setSyntaxDefinition(definition);
    QStringList lines;
    for (int i = 0; i < 20'000; ++i)
        lines << QStringLiteral("<pos x=\"%1\" y=\"2\"/>").arg(i);
    lines[19'980] = QStringLiteral("<!-- spare");
    lines << QStringLiteral("-->");
    editor->setText(lines.join(QLatin1Char('\n')));
    render();
    const int last = editor->LineCount() - 1;
    // Puts the last line at the bottom of the screen. With 13 visible lines the position is 20,000
    // - 13 + 1 = 19,988, so the line that opens the comment is out of sight above. The assertion
    // below holds for up to 20 visible lines.
    editor->setScrollPosition(last - editor->MaxVisibleLines() + 1);
    ASSERT_GT(editor->ScrollPosition(), 19'980);
    ASSERT_TRUE(waitForScreenColoured(last));
    EXPECT_FALSE(editor->lines()->getLine(10'000)->isHighlighted()) << "the pass is still far above";
    editor->finishHighlighting();
    // The lines shown were first coloured without what stands above them. Only the finished pass
    // can know that they are inside the comment, and it must put that into their context.
    const TextLine* shown = editor->lines()->getLine(editor->ScrollPosition());
    EXPECT_NE(shown->Context, nullptr) << "inside the comment opened above the screen";
    EXPECT_TRUE(editor->lines()->getLine(10'000)->isHighlighted());
}

// A new text under the same rows (the view stays at the end, as after reopening a file that
// was shown there): its lines on screen are coloured before the pass reaches them.
TEST_F(HighlightingTest, ANewTextUnderTheSameRowsIsColouredThereFirst)
{
    editor->setSyntaxDefinition(definition);
    QStringList lines;
    for (int i = 0; i < 20'000; ++i)
        lines << QStringLiteral("<pos x=\"%1\" y=\"2\"/>").arg(i);
    const QString text = lines.join(QLatin1Char('\n'));
    editor->setText(text);
    render();
    const int last = editor->LineCount() - 1;
    editor->setScrollPosition(last - editor->MaxVisibleLines() + 1);
    // The first text is coloured to its end, so what is measured below can only be the work on the
    // second one.
    editor->finishHighlighting();
    render();
    const int row = editor->ScrollPosition();
    ASSERT_GT(row, 19'900);

    editor->setText(text);
    // The view does not move, so no scrolling can set off the colouring of these lines; the new
    // text alone has to bring them forward.
    ASSERT_EQ(editor->ScrollPosition(), row);
    render();
    // The index last is still valid, as the same text was set again.
    ASSERT_TRUE(waitForScreenColoured(last));
    EXPECT_FALSE(editor->lines()->getLine(10'000)->isHighlighted()) << "the pass is still far above";
}

namespace {

// The colour and boldness the editor gave one character of a line; black, not bold, where no
// run covers it.
std::pair<QColor, bool> styleAt(CodeEditField& editor, int line, int column)
{
    // Takes the first run that covers the column. The end is exclusive: a run at offset 3 of
    // length 2 covers columns 3 and 4.
    for (const auto& s : editor.lines()->getLine(line)->Segments())
        if (s->Offset() <= column && column < s->Offset() + s->Length())
            return {s->TextColor, s->Bold};
    return {QColor(Qt::black), false};
}

} // namespace

// XML's five predefined entities and character references are coloured as entities wherever a
// reference may stand, in an attribute value (in either quotes) and in the text between tags;
// an ampersand that starts no such reference keeps the colour of what is around it. Checked on
// the runs the editor assigns and on the picture it paints.
TEST_F(HighlightingTest, EntityReferencesAreColouredAsEntitiesAndOtherAmpersandsAreNot)
{
    const QColor entity(0xFF, 0x66, 0x00);
    const QColor value(0x00, 0x80, 0x00);
    const QColor text(Qt::black);
    struct Reference
    {
        const char* written;
        // False for "&apo;", which has the form of a reference but is none of the five names, and
        // for ampersands with nothing behind them.
        bool isEntity;
    } references[] = {
        {"&amp;", true}, {"&lt;", true},   {"&gt;", true},   {"&quot;", true}, {"&apos;", true},
        {"&#39;", true}, {"&#x27;", true}, {"&apo;", false}, {"&", false},     {"&&", false},
    };
    struct Place
    {
        const char* name;
        const char* before;
        const char* after;
        // The colour expected of the letters next to the reference, and of the reference itself
        // where it is no entity.
        QColor around;
    } places[] = {
        {"a double-quoted value", "<a v=\"it", "s\">", value},
        {"a single-quoted value", "<a v='it", "s'>", value},
        {"the text", "<a>it", "s</a>", text},
    };
    QStringList lines;
    for (const Place& p : places)
        for (const Reference& r : references)
            lines << QString::fromLatin1(p.before) + QString::fromLatin1(r.written) +
                         QString::fromLatin1(p.after);
    editor->setSyntaxDefinition(definition);
    // Made tall enough for all the lines and two spare rows, so that each one is in the picture
    // and line n is found at row n.
    editor->resize(400, editor->TextHeight() * (lines.size() + 2));
    editor->setText(lines.join(QLatin1Char('\n')));
    editor->finishHighlighting();
    const QImage image = render();
    const int P = editor->TextHeight();

    int line = 0;
    for (const Place& p : places)
        for (const Reference& r : references) {
            SCOPED_TRACE(std::string(r.written) + " in " + p.name);
            // The reference begins right after the leading part. For "&amp;" in a double-quoted
            // value that part is 8 characters long, so columns 8 to 12 are checked and the letter
            // behind it is at column 13.
            const int start = static_cast<int>(std::strlen(p.before));
            const int length = static_cast<int>(std::strlen(r.written));
            for (int column = start; column < start + length; ++column) {
                const auto [color, bold] = styleAt(*editor, line, column);
                EXPECT_EQ(color.rgb(), (r.isEntity ? entity : p.around).rgb()) << "column " << column;
                EXPECT_EQ(bold, r.isEntity) << "column " << column;
            }
            // The letters after the reference keep the colour around it.
            EXPECT_EQ(styleAt(*editor, line, start + length).first.rgb(), p.around.rgb());
            // The count must agree with the kind of reference both ways: an entity shows its
            // colour on the row, and a row without one must not.
            EXPECT_EQ(pixelsOf(image, entity, line * P, (line + 1) * P) > 5, r.isEntity)
                << "the entity colour painted on the row";
            ++line;
        }
}
