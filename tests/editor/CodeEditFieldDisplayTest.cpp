/*
 * Drives a shown editor through its display setters, its block highlighting and its folding, and
 * checks both the values it reports and the picture it paints. The fixture installs a scripted
 * host before it creates the editor and takes it out once the editor is gone. Paints are counted
 * by an event filter, while other tests grab the widget and read its pixels or read a log of the
 * texts drawn. Painting is deferred to the event loop, so a test lets pending events run and takes
 * a baseline before the step it checks. The last test replays a seeded series of edits and folds
 * and compares the picture with the line model after each one.
 */
#include "editor/CodeEditField.h"
#include "editor/HighlightDefinition.h"
#include "editor/LineManager.h"
#include "editor/TextLine.h"
#include "platform/Folders.h"
#include "platform/Graphics.h"
#include "platform/Host.h"
#include "support/ScriptedHost.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QPalette>
#include <QTest>

#include <functional>
#include <memory>
#include <random>
#include <vector>

namespace {

// Counts the paints the editor gets.
class PaintCounter : public QObject
{
public:
    // A running total since the filter was installed; tests compare it with a value read just
    // before the step they check, so earlier paints do not matter.
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // False passes the event on to the editor. True would swallow it, and the editor would get
        // neither paints nor input.
        return false;
    }
};

class DisplayTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The host is installed before the editor is constructed, and TearDown undoes the two in
        // reverse, so the editor lives entirely while this host is in place.
        Host::install(&host);
        editor = std::make_unique<CodeEditField>();
        editor->resize(400, 200);
        editor->setTextSize(12);
        editor->show();
        // Installed after show(), and the first paints are flushed by the two turns of the event
        // loop below. The second turn picks up events that were posted while the first one ran.
        editor->installEventFilter(&counter);
        editor->setText(QStringLiteral("abcdef\nxyz"));
        QApplication::processEvents();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // The editor goes here, not with the other members, because the host must still be
        // installed while it is destroyed. The counter it reports to is still alive as well.
        editor.reset();
        Host::install(nullptr);
    }

    TestFolders folders;
    ScriptedHost host;
    PaintCounter counter;
    std::unique_ptr<CodeEditField> editor;
};

} // namespace

// What each setter asks for: all rows painted again, a paint, the caret's remembered column
// reset to the caret.
TEST_F(DisplayTest, EachSetterRecomputesWhatItsValueChanges)
{
    struct Case
    {
        const char* name;
        std::function<void(CodeEditField&)> set;
        // Expected answer of fullRefreshPending() directly after the setter, before any event is
        // handled.
        bool invalidatesRows;
        // Whether at least one paint event arrives once the events have run.
        bool repaints;
        // Whether the remembered column differs afterwards from the one set up before the call.
        bool resetsColumn;
    };
    const QColor c(0x12, 0x34, 0x56);
    // The cases share one editor and run in this order, so a setting stays on for those after it:
    // the line numbers, for example, are already shown when the gutter's colours are set.
    // ThickInsertionPoint is a plain field, so assigning it can ask for nothing.
    const std::vector<Case> cases = {
        {"BackColor", [&](CodeEditField& e) { e.setBackColor(c); }, true, true, false},
        {"Border", [](CodeEditField& e) { e.setBorder(true); }, true, true, false},
        {"BorderColor", [&](CodeEditField& e) { e.setBorderColor(c); }, false, true, false},
        {"CaretColor", [&](CodeEditField& e) { e.setCaretColor(c); }, false, true, false},
        {"DirtyLinesColor", [&](CodeEditField& e) { e.setDirtyLinesColor(c); }, true, true, false},
        {"DisplayDirtyLines", [](CodeEditField& e) { e.setDisplayDirtyLines(true); }, true, true, false},
        {"DisplayInvisibleCharacters", [](CodeEditField& e) { e.setDisplayInvisibleCharacters(true); }, true,
         true, true},
        {"DisplayLineNumbers", [](CodeEditField& e) { e.setDisplayLineNumbers(true); }, true, true, true},
        {"DisplayRightMarginMarker", [](CodeEditField& e) { e.setDisplayRightMarginMarker(true); }, false,
         true, false},
        {"GutterBackgroundColor", [&](CodeEditField& e) { e.setGutterBackgroundColor(c); }, true, true,
         false},
        {"GutterSeparationLineColor", [&](CodeEditField& e) { e.setGutterSeparationLineColor(c); }, true,
         true, false},
        {"LeftMarginOffset", [](CodeEditField& e) { e.setLeftMarginOffset(6); }, true, true, false},
        {"LineNumbersColor", [&](CodeEditField& e) { e.setLineNumbersColor(c); }, true, true, false},
        {"RightMarginAtPixel", [](CodeEditField& e) { e.setRightMarginAtPixel(300); }, false, true, false},
        {"TextColor", [&](CodeEditField& e) { e.setTextColor(c); }, true, true, false},
        {"TextSelectionColor", [&](CodeEditField& e) { e.setTextSelectionColor(c); }, false, false, false},
        {"ThickInsertionPoint", [](CodeEditField& e) { e.ThickInsertionPoint = false; }, false, false, false},
    };
    for (const Case& k : cases) {
        // The caret is put at offset 3 while the remembered column is set from 0. The two must
        // disagree, otherwise a reset of the column to the caret would leave the value as it was
        // and go unnoticed.
        editor->changeSelection(3, 0, false);
        editor->updateDesiredColumn(0);
        // The caret's blinking paints too, whenever its timer comes round (late and bunched on a
        // busy machine): only the setter's own paint is counted.
        editor->enableBlinker(false);
        const int columnBefore = editor->caretDesiredColumn();
        editor->repaint(); // clears the pending marks
        QApplication::processEvents();
        ASSERT_FALSE(editor->fullRefreshPending()) << k.name;
        const int paintsBefore = counter.paints;

        k.set(*editor);
        // Read before the events run, because a paint clears the pending marks, as the repaint()
        // above relies on.
        EXPECT_EQ(editor->fullRefreshPending(), k.invalidatesRows) << k.name;
        QApplication::processEvents();
        // Compared as more or not more, since the number of paint events one change leads to is
        // not part of the rule.
        EXPECT_EQ(counter.paints > paintsBefore, k.repaints) << k.name;
        EXPECT_EQ(editor->caretDesiredColumn() != columnBefore, k.resetsColumn) << k.name;
    }
}

// Pure black stands for no colour chosen and gives the palette's highlight colour. The second half
// shows that the test is for exact black: a colour as dark as 1, 2, 3 is kept as it was set.
TEST_F(DisplayTest, BlackIsNeverTheSelectionColour)
{
    editor->setTextSelectionColor(Qt::black);
    EXPECT_EQ(editor->TextSelectionColor(), QGuiApplication::palette().color(QPalette::Highlight));
    editor->setTextSelectionColor(QColor(0x01, 0x02, 0x03));
    EXPECT_EQ(editor->TextSelectionColor(), QColor(0x01, 0x02, 0x03));
}

// Zero means derive the margin, any other value is taken as it is. Going 0, 120, 0 has to end at
// the first derived value, so an explicit margin leaves no trace once it is taken back.
TEST_F(DisplayTest, TheRightMarginIsDerivedFromThePageWhileZero)
{
    const int derived = editor->RightMarginAtPixel();
    EXPECT_GT(derived, 0);
    editor->setRightMarginAtPixel(120);
    EXPECT_EQ(editor->RightMarginAtPixel(), 120);
    editor->setRightMarginAtPixel(0);
    EXPECT_EQ(editor->RightMarginAtPixel(), derived);
}

TEST_F(DisplayTest, LineNumbersWidenTheGutter)
{
    const int without = editor->LineNumOffset();
    editor->setDisplayLineNumbers(true);
    EXPECT_GT(editor->LineNumOffset(), without);
    editor->setDisplayLineNumbers(false);
    // Exactly the old offset, so switching the numbers on and off does not let the gutter grow bit
    // by bit.
    EXPECT_EQ(editor->LineNumOffset(), without);
}

// Each line number stands whole in its row: a line-number size the rows are too low for is
// drawn smaller, as large as the rows hold it; one that fits is drawn as it is.
TEST_F(DisplayTest, LineNumbersStayWithinTheirRows)
{
    editor->setDisplayLineNumbers(true);
    // Twelve lines give numbers of one and of two digits, so the wider ones are measured too.
    editor->setText(QStringLiteral("a\nb\nc\nd\ne\nf\ng\nh\ni\nj\nk\nl"));
    editor->setLineNumbersTextSize(9);
    // Establishes that 9 fits the rows unshrunk, which the lower bound in the loop below builds
    // on.
    EXPECT_EQ(editor->LineNumbersShownSize(), 9);
    std::vector<Graphics::DrawnText> log;
    for (const int size : {9, 20, 40}) {
        SCOPED_TRACE(size);
        editor->setLineNumbersTextSize(size);
        EXPECT_LE(editor->LineNumbersShownSize(), size);
        // A size may shrink only as far as the rows demand, and 9 is known to fit. A request of 9
        // must therefore stay 9, while 20 may end anywhere from 9 to 20 and 40 anywhere from 9 to
        // 40.
        EXPECT_GE(editor->LineNumbersShownSize(), std::min(size, 9));
        // The log is on only around the grab. It points to a local vector, so it has to be taken
        // out again before the test ends.
        Graphics::setTextLog(&log);
        log.clear();
        // Marks the rows to be painted again, so that the grab draws the numbers anew at this size
        // and they reach the log.
        editor->InvalidateAllLines();
        editor->grab();
        Graphics::setTextLog(nullptr);
        const int P = editor->TextHeight();
        int numbers = 0;
        for (const Graphics::DrawnText& d : log) {
            // The log takes texts drawn on other devices too; only those drawn into the gutter's
            // picture are line numbers.
            if (d.device != &editor->gutterPicture())
                continue;
            ++numbers;
            // Number n belongs to row n - 1, so "3" must lie between 2 P and 3 P. This holds
            // because the view is at the top and nothing is folded.
            const int row = d.text.toInt() - 1;
            const QRectF band(0, row * P, editor->LineNumOffset(), P);
            // Half a pixel is allowed on each side, as text boxes have fractional edges.
            EXPECT_TRUE(band.adjusted(-0.5, -0.5, 0.5, 0.5).contains(d.box))
                << d.text.toStdString() << " at " << d.box.y() << "+" << d.box.height() << " in a row of "
                << P;
        }
        // Keeps the loop above from passing on an empty log.
        EXPECT_GE(numbers, 10);
    }
}

// ---- Block under the pointer and symbols.

namespace {

// Takes the shipped XML definition and swaps its symbols section for a single rule, so the symbol
// tests do not depend on what the shipped section holds. Returns an empty string if the file
// cannot be opened.
QString definitionWithSymbols()
{
    QFile file(Folders::resources() + QStringLiteral("/Text/XmlHighlight.xml"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QString text = QString::fromUtf8(file.readAll());
    const int start = text.indexOf(QStringLiteral("<symbols>"));
    // The 10 is the length of the closing tag, which puts it inside the replaced span; the
    // replacement brings its own.
    const int end = text.indexOf(QStringLiteral("</symbols>")) + 10;
    // The pattern matches the whole attribute, quotes included, so a symbol is called name="top"
    // and not just top.
    text.replace(
        start, end - start,
        QStringLiteral("<symbols><symbol type=\"name\"><entryRegEx>name=\"\\w+\"</entryRegEx></symbol>"
                       "</symbols>"));
    return text;
}

} // namespace

TEST_F(DisplayTest, TheBlockUnderThePointerIsFramedOnceAndOnlyWhenItChanges)
{
    auto definition = std::make_shared<HighlightDefinition>();
    ASSERT_TRUE(definition->LoadFromXml(definitionWithSymbols()));
    editor->setSyntaxDefinition(definition);
    editor->setText(QStringLiteral("a\nb\nc\n<g>\n\t<x/>\n</g>\n<open>"));
    editor->finishHighlighting();
    editor->setLeftMarginOffset(4);
    const int th = editor->TextHeight(); // rows 3 to 5: bottoms at 4 th and 6 th
    QApplication::processEvents();

    editor->CreateMouseOverBlockHighlight(4);
    ASSERT_FALSE(editor->MouseOverBlock.isEmpty());
    EXPECT_EQ(editor->MouseOverBlock.value(QStringLiteral("startLine")).toInt(), 3);
    // The frame reaches two pixels beyond the block above and below. With rows of 16 pixels, y is
    // 64 - 16 - 2 = 46 and h is 32 + 16 + 4 = 52, so it ends at 98, two pixels under the bottom of
    // row 5 at 96.
    EXPECT_EQ(editor->MouseOverBlock.value(QStringLiteral("y")).toInt(), 4 * th - th - 2);
    EXPECT_EQ(editor->MouseOverBlock.value(QStringLiteral("h")).toInt(), 2 * th + th + 4);
    EXPECT_EQ(editor->MouseOverBlock.value(QStringLiteral("x")).toInt(), 1);
    EXPECT_EQ(editor->MouseOverBlock.value(QStringLiteral("w")).toInt(),
              editor->width() - editor->LineNumOffset() - 4);

    QApplication::processEvents();
    // Taken after the frame's own paint has been delivered, so that a paint seen later can only
    // come from the second call.
    const int paints = counter.paints;
    editor->CreateMouseOverBlockHighlight(3); // the same block
    QApplication::processEvents();
    EXPECT_EQ(counter.paints, paints);

    // A start without its end lights nothing new.
    const QVariantMap before = editor->MouseOverBlock;
    editor->CreateMouseOverBlockHighlight(6);
    EXPECT_EQ(editor->MouseOverBlock, before);
    // The text has seven lines, so 42 is past its end. Such a line leaves the present block as it
    // is and does not clear it.
    editor->CreateMouseOverBlockHighlight(42);
    EXPECT_EQ(editor->MouseOverBlock, before);
}

// The pointer over a fold mark lights the block (the rest of the text is dimmed); the light
// goes when the pointer leaves the mark: onto the text, or out of the editor. What is checked is
// the painted picture, after the events a pointer sends.
TEST_F(DisplayTest, TheBlockLitUnderThePointerGoesWhenThePointerLeavesTheMark)
{
    auto definition = std::make_shared<HighlightDefinition>();
    ASSERT_TRUE(definition->LoadFromXml(definitionWithSymbols()));
    editor->setSyntaxDefinition(definition);
    editor->setBackColor(QColor(Qt::white));
    editor->setDisplayLineNumbers(true);
    editor->setEnableLineFoldings(true);
    editor->HighlightBlocksOnMouseOverGutter = true;
    editor->setText(QStringLiteral("a\nb\nc\n<g>\n\t<x/>\n</g>\n<open>"));
    editor->finishHighlighting();
    editor->grab(); // lays out the gutter
    const int th = editor->TextHeight();
    ASSERT_TRUE(editor->lines()->getLine(3)->isBlockStart);
    int markX = -1;
    for (int x = editor->LineNumOffset(); x >= 0 && markX < 0; --x)
        if (editor->onFoldMark(x, 3))
            markX = x;
    ASSERT_GE(markX, 0);
    const QPoint onMark(markX, 3 * th + th / 2);
    const QPoint onText(editor->width() / 2, 1 * th + th / 2);
    // A blank point of the first row, outside the block: white unless the text is dimmed.
    const QPoint outside(editor->width() - 30, th / 2);
    // Grabbing paints the editor on the spot, so the answer reflects its present state. An
    // undimmed white point reads 0xFF and fails the upper bound; the lower bound keeps a nearly
    // black pixel from passing as dimmed.
    const auto dimmed = [&] {
        const QColor c = editor->grab().toImage().pixelColor(outside);
        return c.red() < 0xE0 && c.red() > 0x40;
    };

    struct Case
    {
        const char* name;
        std::function<void()> leave;
    };
    const std::vector<Case> cases = {
        {"out of the editor",
         [&] {
             // The event is sent directly, so the case does not depend on where the real pointer
             // is.
             QEvent leave(QEvent::Leave);
             QApplication::sendEvent(editor.get(), &leave);
         }},
        {"onto the text", [&] { QTest::mouseMove(editor.get(), onText); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round starts from the text with the light out, so a block left lit by the case
        // before is reported here and not mistaken for the effect of the next move.
        QTest::mouseMove(editor.get(), onText);
        QApplication::processEvents();
        ASSERT_FALSE(dimmed()) << "lit before the pointer came to the mark";
        QTest::mouseMove(editor.get(), onMark);
        QApplication::processEvents();
        ASSERT_TRUE(dimmed()) << "the pointer over the mark lights no block";
        c.leave();
        QApplication::processEvents();
        EXPECT_FALSE(dimmed()) << "the block stays lit";
    }

    // A click on the mark that no move brought the pointer to (the editor came up under it)
    // folds the block and lights it; the pointer then going onto the text puts the light out.
    auto fresh = std::make_unique<CodeEditField>();
    // The new editor gets the size, text size, text and gutter settings of the old one, so the
    // points worked out above still hit the same places in it.
    fresh->resize(editor->size());
    fresh->setTextSize(12);
    fresh->setSyntaxDefinition(definition);
    fresh->setBackColor(QColor(Qt::white));
    fresh->setDisplayLineNumbers(true);
    fresh->setEnableLineFoldings(true);
    fresh->setText(editor->Text());
    fresh->finishHighlighting();
    fresh->show();
    fresh->grab();
    editor.reset();
    // The lambda dimmed holds the member by reference, so from here on it looks at the new editor.
    editor = std::move(fresh);
    QTest::mouseClick(editor.get(), Qt::LeftButton, Qt::NoModifier, onMark);
    QApplication::processEvents();
    ASSERT_TRUE(editor->lines()->getLine(3)->folded) << "the click on the mark folds";
    ASSERT_TRUE(dimmed()) << "the folded block is lit";
    QTest::mouseMove(editor.get(), onText + QPoint(20, 0));
    QApplication::processEvents();
    EXPECT_FALSE(dimmed()) << "the block stays lit over the text";
}

TEST_F(DisplayTest, SymbolsOfTheDocumentAndOfALine)
{
    editor->setText(QStringLiteral("<skin>"));
    // Without a definition the result is no set at all, which callers can tell from a set that is
    // empty.
    EXPECT_FALSE(editor->DocumentSymbols().has_value());
    EXPECT_EQ(editor->SymbolCount(), 0);

    auto definition = std::make_shared<HighlightDefinition>();
    ASSERT_TRUE(definition->LoadFromXml(definitionWithSymbols()));
    editor->setSyntaxDefinition(definition);
    const QString text = QStringLiteral("<skin>\n"                          // 0
                                        "\t<group name=\"top\" id=\"x\">\n" // 1
                                        "\t\t<a/>\n"                        // 2
                                        "\t\t<panel>\n"                     // 3
                                        "\t\t\t<b/>\n"                      // 4
                                        "\t\t</panel>\n"                    // 5
                                        "\t</group>\n"                      // 6
                                        "\t<x name=\"seven\"/>\n"           // 7
                                        "</skin>");                         // 8
    editor->setText(text);
    editor->finishHighlighting();
    EXPECT_EQ(editor->SymbolCount(), 2);
    const auto all = editor->DocumentSymbols();
    ASSERT_TRUE(all.has_value());
    ASSERT_EQ(all->size(), 2);
    // Offsets count from the start of the document, not of the line: cutting the text at the
    // offset must give back the name.
    for (const DocumentSymbol& s : *all)
        EXPECT_EQ(text.mid(s.Offset, s.Name.size()), s.Name) << s.Name.toStdString();

    const auto inner = editor->SymbolAtLine(4); // inside panel inside group: the group's symbol
    ASSERT_TRUE(inner.has_value());
    EXPECT_EQ(inner->Name, QStringLiteral("name=\"top\""));
    EXPECT_EQ(inner->Offset, text.indexOf(QStringLiteral("name=\"top\"")));
    EXPECT_EQ(inner->Type, QStringLiteral("name"));
    EXPECT_FALSE(editor->SymbolAtLine(8).has_value());
    EXPECT_FALSE(editor->SymbolAtLine(-1).has_value());
    EXPECT_FALSE(editor->SymbolAtLine(99).has_value());
    // The caret stands inside the attribute's value; the symbol found is still the whole
    // attribute.
    editor->changeSelection(text.indexOf(QStringLiteral("seven")), 0, false);
    ASSERT_TRUE(editor->CaretSymbol().has_value());
    EXPECT_EQ(editor->CaretSymbol()->Name, QStringLiteral("name=\"seven\""));

    // Deleting the line with the symbol takes it out of the set.
    const int start = text.indexOf(QStringLiteral("\t<x name"));
    editor->Remove_private(start, text.indexOf(QStringLiteral("</skin>")) - start, false);
    editor->finishHighlighting();
    QApplication::processEvents();
    EXPECT_EQ(editor->SymbolCount(), 1);
}

TEST_F(DisplayTest, ClearingLineMarks)
{
    editor->setText(QString());
    editor->setLineIcon(0, QImage(8, 8, QImage::Format_RGB32));
    EXPECT_FALSE(editor->LineIcon(0).isNull());
    editor->ClearLineIcons();
    EXPECT_TRUE(editor->LineIcon(0).isNull());

    // Clears the marks left by the icon changes, so that the check below sees only what clearing
    // the ranges adds.
    editor->repaint();
    editor->ClearHighlightedCharacterRanges(); // none: nothing to repaint
    EXPECT_FALSE(editor->fullRefreshPending());
}

// The picture after a folded line's text (a pale pill with three dots) stands for the lines its
// block hides: it is painted on a folded line and on no other, an open block's first line included,
// whether its end tag is there or not yet typed. A seeded walk of what a user does with a skin's
// blocks (typing start tags, end tags and line breaks, folding and unfolding by the gutter's mark,
// Undo, Redo, the caret placed at a line's end) checks at every step what the editor painted.
TEST_F(DisplayTest, TheFoldedBlocksPictureIsPaintedOnFoldedLinesAlone)
{
    QFile file(Folders::resources() + QStringLiteral("/Text/XmlHighlight.xml"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    auto definition = std::make_shared<HighlightDefinition>();
    ASSERT_TRUE(definition->LoadFromXml(QString::fromUtf8(file.readAll())));
    editor->resize(700, 600);
    editor->setBackColor(Qt::white);
    editor->setDisplayLineNumbers(true);
    editor->setEnableLineFoldings(true);
    editor->setSyntaxDefinition(definition);
    editor->setText(
        QStringLiteral("<skin name=\"walk\">\n  <panel name=\"p\">\n    <button action=\"play\">\n"
                       "      <pos x=\"1\" y=\"2\"/>\n    </button>\n  </panel>\n</skin>\n"));
    editor->finishHighlighting();
    // The pill's own fill, which nothing else in the editor is painted in.
    const QColor pill(250, 246, 200);
    // Gives one flag for each pixel row of the picture, set when a pixel to the right of the
    // gutter has exactly the pill's colour. The inner loop leaves a row at its first hit. All
    // lines are invalidated first, so the picture comes from a full paint.
    const auto pillRows = [&] {
        editor->InvalidateAllLines();
        const QImage shot = editor->grab().toImage();
        std::vector<bool> rows(static_cast<size_t>(shot.height()), false);
        for (int y = 0; y < shot.height(); ++y)
            for (int x = editor->LineNumOffset(); x < shot.width() && !rows[static_cast<size_t>(y)]; ++x)
                rows[static_cast<size_t>(y)] = shot.pixelColor(x, y) == pill;
        return rows;
    };
    // Start and end tags are drawn independently, so the walk leaves blocks without an end and
    // ends without a start as well as whole blocks.
    const QStringList typed = {QStringLiteral("<panel name=\"q\">"),
                               QStringLiteral("<button action=\"cue\">"), QStringLiteral("</button>"),
                               QStringLiteral("</panel>"), QStringLiteral("<pos x=\"3\"/>")};
    // The seed is fixed and the numbers are reduced with %, because the standard defines this
    // generator's output but not that of its distributions. A failing step therefore comes up
    // again on the next run.
    std::mt19937 random(20261218);
    int foldedSeen = 0;
    int openSeen = 0;
    for (int step = 0; step < 120; ++step) {
        LineManager* lm = editor->lines();
        const int lineCount = lm->Count();
        const int pick = static_cast<int>(random() % static_cast<unsigned>(lineCount));
        const TextLine* picked = lm->getLine(pick);
        // Length() counts the line break, so it is taken off to get the offset behind the last
        // visible character. The first line has 18 characters and a break of one: 0 + 19 - 1 = 18.
        const int lineEnd = picked->Offset() + picked->Length() - picked->delimiterLength;
        std::string what;
        // Folding takes two of the six values, so it comes up about twice as often as each other
        // action.
        switch (random() % 6) {
        case 0:
            what = "typed a line at the end of line " + std::to_string(pick);
            // Hidden and folded lines are passed over. The step then changes nothing, but the
            // picture is still checked.
            if (picked->visible && !picked->folded) {
                editor->changeSelection(lineEnd, 0, false);
                QTest::keyClick(editor.get(), Qt::Key_Return);
                QTest::keyClicks(editor.get(), typed.at(static_cast<int>(random() % typed.size())));
            }
            break;
        case 1:
        case 2:
            what = "the fold mark of line " + std::to_string(pick);
            // The line picked need not start a block; the picture must be right after such a call
            // too.
            if (picked->visible)
                editor->ToggleLineFold(pick);
            break;
        case 3:
            what = "Undo";
            // Undo and Redo are called without asking whether there is anything to take back or
            // repeat.
            editor->Undo();
            break;
        case 4:
            what = "Redo";
            editor->Redo();
            break;
        default:
            what = "the caret at the end of line " + std::to_string(pick);
            if (picked->visible)
                editor->changeSelection(lineEnd, 0, false);
            break;
        }
        // The block marks of the lines come from the highlighting pass, so it must be finished
        // before the picture and the model are compared.
        editor->finishHighlighting();
        SCOPED_TRACE("step " + std::to_string(step) + ": " + what);
        const std::vector<bool> rows = pillRows();
        const int P = editor->TextHeight();
        int row = 0;
        for (int i = 0; i < lm->Count() && (row + 1) * P <= static_cast<int>(rows.size()); ++i) {
            const TextLine* line = lm->getLine(i);
            if (!line->visible)
                continue;
            bool painted = false;
            for (int y = row * P; y < (row + 1) * P; ++y)
                painted = painted || rows[static_cast<size_t>(y)];
            // The folded flag alone is not enough: the next line must exist and be hidden,
            // otherwise there is nothing for the picture to stand for.
            const bool hides = line->folded && i + 1 < lm->Count() && !lm->getLine(i + 1)->visible;
            EXPECT_EQ(painted, hides)
                << "line " << i << ": "
                << editor->Text().mid(line->Offset(), line->Length()).trimmed().toStdString();
            if (hides)
                ++foldedSeen;
            else if (line->isBlockStart)
                ++openSeen;
            ++row;
        }
    }
    // Guards against a walk that proves nothing because hardly any folded or open blocks were on
    // screen. Lines are counted anew at each step, so one block that stays folded for 21 steps is
    // enough.
    EXPECT_GT(foldedSeen, 20);
    EXPECT_GT(openSeen, 20);
}
