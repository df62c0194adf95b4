#include "MainWindowTestSupport.h"
#include "editor/CodeEditField.h"
#include "skin/TagExtent.h"
#include "skin/XMLErrors.h"

#include <QLocale>
#include <QPointer>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>

namespace {

QString publishedTools()
{
    return TestFolders::readFile(TestFolders::dataFile(QStringLiteral("skin/published_skin_tools.xml")));
}

class MainWindowSkinTextToolsTest : public MainWindowFixture
{
protected:
    CodeEditField& editorWith(const QString& text)
    {
        MainWindow& w = build();
        w.Skin_EditField()->setText(text);
        return *w.Skin_EditField();
    }

    static void selectRange(CodeEditField& editor, qsizetype from, qsizetype to)
    {
        editor.setSelStart(int(from));
        editor.setSelLength(int(to - from));
    }
};

} // namespace

// Three lines whose first and last are comments: Comment makes one comment of them, with
// nothing left outside it, and Comment again (or Undo) gives back the same bytes.
TEST_F(MainWindowSkinTextToolsTest, CommentTwiceOverLinesHoldingCommentsGivesBackTheBytes)
{
    const QString skin = publishedTools();
    CodeEditField& editor = editorWith(skin);
    const qsizetype from = skin.indexOf(QStringLiteral("    <!--<oninit"));
    const qsizetype to = skin.indexOf(QStringLiteral("<!-- Defines-->")) + 15;
    ASSERT_GT(from, 0);
    ASSERT_GT(to, from);
    const QStringList findings = XMLErrors::Check(skin);

    selectRange(editor, from, to);
    window->Ribbon_Action(QStringLiteral("Edit"), QStringLiteral("Comment"));
    const QString commented = editor.Text();
    EXPECT_EQ(commented.left(from), skin.left(from));
    EXPECT_EQ(XMLErrors::Check(commented), findings);
    EXPECT_FALSE(TagExtent::BlankComments(commented).contains(QLatin1String("<customicons")));
    EXPECT_EQ(editor.SelStart(), int(from));
    EXPECT_TRUE(editor.SelText().startsWith(QLatin1String("<!--")));
    EXPECT_TRUE(editor.SelText().endsWith(QLatin1String("-->")));

    window->Ribbon_Action(QStringLiteral("Edit"), QStringLiteral("Comment"));
    EXPECT_EQ(editor.Text(), skin);
    EXPECT_EQ(editor.SelText(), skin.mid(from, to - from));

    // Each Comment was one undo step.
    editor.Undo();
    EXPECT_EQ(editor.Text(), commented);
    editor.Undo();
    EXPECT_EQ(editor.Text(), skin);
}

// Lines that are each a comment: Comment takes each line's markers off (a Toggle Comment), and
// Undo of any Comment selects the whole text it replaced, up to its last "-->".
TEST_F(MainWindowSkinTextToolsTest, CommentOverLinesEachACommentUncommentsThemAndUndoSelectsAll)
{
    const QString published = publishedTools();
    const QString icons = QStringLiteral("<customicons path=\"icons\" size=\"16\"/>");
    QString skin = published;
    skin.replace(QStringLiteral("    ") + icons, QStringLiteral("    <!--") + icons + QStringLiteral("-->"));
    ASSERT_NE(skin, published);
    CodeEditField& editor = editorWith(skin);
    const qsizetype from = skin.indexOf(QStringLiteral("    <!--<oninit"));
    const qsizetype to = skin.indexOf(QStringLiteral("<!-- Defines-->")) + 15;
    ASSERT_GT(from, 0);
    selectRange(editor, from, to);
    window->Ribbon_Action(QStringLiteral("Edit"), QStringLiteral("Comment"));
    const QString expected = QStringLiteral("    <oninit action=\"deck 1 load\"/>\n    ") + icons +
                             QStringLiteral("\n     Defines");
    EXPECT_EQ(editor.Text(), skin.left(from) + expected + skin.mid(to));
    EXPECT_EQ(editor.SelText(), expected);

    editor.Undo();
    EXPECT_EQ(editor.Text(), skin);
    EXPECT_EQ(editor.SelStart(), int(from));
    EXPECT_EQ(editor.SelText(), skin.mid(from, to - from));

    // Lines of which only some are comments get one comment around them; its Undo, too, selects
    // all that was selected.
    editor.setText(published);
    selectRange(editor, from, to);
    window->Ribbon_Action(QStringLiteral("Edit"), QStringLiteral("Comment"));
    EXPECT_TRUE(editor.Text().mid(from).startsWith(QLatin1String("<!--    <!-~-<oninit")));
    editor.Undo();
    EXPECT_EQ(editor.Text(), published);
    EXPECT_EQ(editor.SelStart(), int(from));
    EXPECT_EQ(editor.SelText(), published.mid(from, to - from));
}

// Whole lines selected with Shift+Down end with their last line end: Comment closes the comment
// before it, so the line after keeps its own start, and Comment again gives back the bytes.
TEST_F(MainWindowSkinTextToolsTest, CommentOverWholeLinesClosesBeforeTheirLastLineEnd)
{
    const QString skin = QStringLiteral("<skin>\n  <panel>\n    <a/>\n    <b/>\n  </panel>\n</skin>\n");
    CodeEditField& editor = editorWith(skin);
    showActive();
    editor.setFocus();
    QTest::keyClick(&editor, Qt::Key_Home, Qt::ControlModifier);
    for (int i = 0; i < 2; ++i)
        QTest::keyClick(&editor, Qt::Key_Down);
    for (int i = 0; i < 2; ++i)
        QTest::keyClick(&editor, Qt::Key_Down, Qt::ShiftModifier);
    ASSERT_EQ(editor.SelText(), QStringLiteral("    <a/>\n    <b/>\n"));
    window->Ribbon_Action(QStringLiteral("Edit"), QStringLiteral("Comment"));
    EXPECT_EQ(editor.Text(),
              QStringLiteral("<skin>\n  <panel>\n<!--    <a/>\n    <b/>-->\n  </panel>\n</skin>\n"));
    EXPECT_EQ(editor.SelText(), QStringLiteral("<!--    <a/>\n    <b/>-->\n"));
    window->Ribbon_Action(QStringLiteral("Edit"), QStringLiteral("Comment"));
    EXPECT_EQ(editor.Text(), skin);
}

// A group holding a group, its lines moved to the margin under a first line at column 12:
// Indent Selection puts every line back at its depth, by the text's own four blanks.
TEST_F(MainWindowSkinTextToolsTest, IndentSelectionNestsByTheTagsFromTheFirstLine)
{
    const QString skin = publishedTools();
    const qsizetype from =
        skin.lastIndexOf(QLatin1Char('\n'), skin.indexOf(QStringLiteral("<group name=\"mixer\""))) + 1;
    const qsizetype to = skin.indexOf(QStringLiteral("\n            </group>\n"), from) + 21;
    const QString group = skin.mid(from, to - from);
    ASSERT_GT(group.count(QLatin1Char('\n')), 20);
    QStringList lines = group.split(QLatin1Char('\n'));
    for (qsizetype i = 1; i < lines.size(); ++i) {
        // The lines that go on with a tag or comment above keep their place beside it.
        const bool follows = lines.at(i).contains(QLatin1String("tooltip=\"kill")) ||
                             lines.at(i).contains(QLatin1String("eq_kill_mid")) ||
                             lines.at(i).trimmed() == "-->";
        lines[i] = lines.at(i).mid(follows ? 20 : lines.at(i).size() - lines.at(i).trimmed().size());
    }
    const QString moved = skin.left(from) + lines.join(QLatin1Char('\n')) + skin.mid(to);
    ASSERT_NE(moved, skin);
    CodeEditField& editor = editorWith(moved);

    // The selection starts after the first line's blanks; the whole line is read.
    selectRange(editor, from + 12, from + lines.join(QLatin1Char('\n')).size());
    window->Ribbon_Action(QStringLiteral("Edit"), QStringLiteral("Indent"));
    EXPECT_EQ(editor.Text(), skin);
    EXPECT_EQ(editor.SelStart(), int(from));
    EXPECT_EQ(editor.SelText(), group);

    // One undo step; indenting what is right changes nothing and adds no step.
    editor.Undo();
    EXPECT_EQ(editor.Text(), moved);
    editor.Redo();
    EXPECT_EQ(editor.Text(), skin);
    selectRange(editor, from, to);
    window->Ribbon_Action(QStringLiteral("Edit"), QStringLiteral("Indent"));
    EXPECT_EQ(editor.Text(), skin);
    editor.Undo();
    EXPECT_EQ(editor.Text(), moved);
}

// From the default size, Larger Text three times makes the lines taller each time, and Smaller
// Text makes them shorter each time, in the same unit as the size the settings keep.
TEST_F(MainWindowSkinTextToolsTest, LargerAndSmallerTextStepFromTheDefaultSize)
{
    CodeEditField& editor = editorWith(QStringLiteral("<skin>\n<a/>\n</skin>"));
    // Size 0: the platform's default font, as the program starts.
    editor.setTextSize(0);
    int pitch = editor.TextHeight();
    int size = 0;
    for (int click = 0; click < 3; ++click) {
        window->Ribbon_Action(QStringLiteral("View"), QStringLiteral("XMLLarger"));
        EXPECT_GT(editor.TextHeight(), pitch) << "click " << click;
        EXPECT_GT(editor.TextSize(), size);
        pitch = editor.TextHeight();
        size = editor.TextSize();
    }
    for (int click = 0; click < 3; ++click) {
        window->Ribbon_Action(QStringLiteral("View"), QStringLiteral("XMLSmaller"));
        EXPECT_LT(editor.TextHeight(), pitch) << "click " << click;
        EXPECT_LT(editor.TextSize(), size);
        pitch = editor.TextHeight();
        size = editor.TextSize();
    }
}

// A template's button has no place of its own: at a place no placed element covers, Find
// Element finds nothing and says so, rather than selecting the template.
TEST_F(MainWindowSkinTextToolsTest, FindElementPassesOverTemplatesAndElementsWithoutPosition)
{
    CodeEditField& editor = editorWith(publishedTools());
    editor.setSelStart(0);
    host.queueMessage(MessageAnswer::Alternate);
    window->FindElement(10, 10, 10, 10, false);
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_EQ(host.messages.first().message, Language::Lng(QStringLiteral("NothingFound")));
    EXPECT_EQ(editor.SelLength(), 0);
    EXPECT_FALSE(editor.SelText().contains(QLatin1String("pad [PAD]")));

    // A placed element is still found, here the scratch wave.
    editor.setSelStart(0);
    window->FindElement(210, 160, 10, 10, false);
    EXPECT_TRUE(editor.SelText().startsWith(QLatin1String("    <scratchwave")))
        << editor.SelText().toStdString();
    EXPECT_EQ(host.messages.size(), 1);
}

// Find Element selects one whole element or nothing: a template's self-closing slider, which
// has no place of its own, is passed over (it once ran on to a later "</slider>" and took the
// first place read on the way); a text placed by its own pos and size is found; an element
// whose start tag places it is selected by its own lines.
TEST_F(MainWindowSkinTextToolsTest, FindElementSelectsOneWholeElementOrNothing)
{
    QString skin = publishedTools();
    const QString defines = QStringLiteral("<!-- Defines-->\n");
    const qsizetype at = skin.indexOf(defines);
    ASSERT_GT(at, 0);
    // A template whose start tag runs over two lines, holding a self-closing slider.
    skin.insert(at + defines.size(),
                QStringLiteral("    <define class=\"64beats\"\n            name=\"first\">\n"
                               "        <slider class=\"64beatsfirst\" width=\"[WIDTH]\" "
                               "height=\"[HEIGHT]\"/>\n    </define>\n"));
    CodeEditField& editor = editorWith(skin);
    const auto lines = [&](const char* from, const char* to) {
        const qsizetype start = skin.lastIndexOf(QLatin1Char('\n'), skin.indexOf(QLatin1String(from))) + 1;
        const qsizetype end = skin.indexOf(QLatin1Char('\n'), skin.indexOf(QLatin1String(to), start)) + 1;
        return skin.mid(start, end - start);
    };
    struct Case
    {
        int x, y, w, h;
        QString selected; // empty: "Nothing found."
    } cases[] = {
        {10, 10, 10, 10, QString()},
        // Inside the battery's visual, the first element placed after the template.
        {15, 772, 1, 1, lines("<visual name=\"Info\"", "</visual>")},
        {205, 45, 5, 5, lines("<text action=\"get_title\"", "</text>")},
        {205, 85, 5, 5, lines("<dropzone", "</dropzone>")},
        {405, 305, 5, 5, lines("<button action=\"sync\" deck=\"1\"", "</button>")},
        {950, 45, 5, 5, lines("<multibutton", "</multibutton>")},
    };
    host.setDefaultMessageAnswer(MessageAnswer::Alternate);
    for (const Case& c : cases) {
        host.messages.clear();
        editor.setSelStart(0);
        editor.setSelLength(0);
        window->FindElement(c.x, c.y, c.w, c.h, false);
        EXPECT_EQ(editor.SelText(), c.selected) << c.x << "," << c.y;
        if (c.selected.isEmpty()) {
            ASSERT_EQ(host.messages.size(), 1) << c.x << "," << c.y;
            EXPECT_EQ(host.messages.first().message, Language::Lng(QStringLiteral("NothingFound")));
        } else {
            EXPECT_TRUE(host.messages.isEmpty()) << c.x << "," << c.y;
        }
    }
}

namespace {

// Groups nested `levels` deep, one tag a line, every line at the margin: indented, each line
// takes two blanks per level it stands in.
QString nestedAtTheMargin(int levels)
{
    QString text;
    text.reserve(qsizetype(levels) * 36);
    for (int i = 0; i < levels; ++i)
        text += QStringLiteral("<group name=\"g%1\">\n").arg(i);
    for (int i = levels - 1; i >= 0; --i)
        text += QStringLiteral("</group>%1").arg(i > 0 ? QStringLiteral("\n") : QString());
    return text;
}

QString nestedIndented(int levels)
{
    QString text;
    for (int i = 0; i < levels; ++i)
        text += QString(2 * i, QLatin1Char(' ')) + QStringLiteral("<group name=\"g%1\">\n").arg(i);
    for (int i = levels - 1; i >= 0; --i)
        text += QString(2 * i, QLatin1Char(' ')) +
                QStringLiteral("</group>%1").arg(i > 0 ? QStringLiteral("\n") : QString());
    return text;
}

} // namespace

// 50,000 nested groups would be indented into some five thousand million characters: Indent
// Selection says so at once, with the sizes, and the text, its selection and its undo history
// stay as they were. (It used to build the result until the memory ran out.)
TEST_F(MainWindowSkinTextToolsTest, IndentSelectionTooLongForTheEditorSaysSoAndChangesNothing)
{
    const QString text = nestedAtTheMargin(50000);
    CodeEditField& editor = editorWith(text);
    selectRange(editor, 0, text.size());
    const bool couldUndo = editor.CanUndo();
    host.queueMessage(MessageAnswer::Action);
    window->Ribbon_Action(QStringLiteral("Edit"), QStringLiteral("Indent"));

    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_EQ(host.messages.at(0).icon, MessageRequest::Icon::Caution);
    EXPECT_TRUE(host.messages.at(0).message.contains(QLatin1String("changed nothing")));
    // Two blanks for each of 0, 1, ... 49,999 levels, twice over, on the text as it is.
    const QLocale locale;
    EXPECT_TRUE(host.messages.at(0).explanation.contains(locale.toString(qint64(text.size()) + 4999900000LL)))
        << host.messages.at(0).explanation.toStdString();
    EXPECT_EQ(window->IndentProgress(), nullptr);
    EXPECT_EQ(editor.Text(), text);
    EXPECT_EQ(editor.SelStart(), 0);
    EXPECT_EQ(editor.SelLength(), int(text.size()));
    EXPECT_EQ(editor.CanUndo(), couldUndo);
}

// A nesting whose indented text runs to millions of characters is written behind a progress
// dialog while the window goes on answering: once it ends, the text is what a nesting of that
// depth is, in one undo step.
TEST_F(MainWindowSkinTextToolsTest, LongIndentSelectionShowsItsProgressAndEnds)
{
    const QString text = nestedAtTheMargin(1500);
    const QString indented = nestedIndented(1500);
    ASSERT_GT(indented.size() + text.size(), 4 * 1024 * 1024);
    CodeEditField& editor = editorWith(text);
    selectRange(editor, 0, text.size());
    window->Ribbon_Action(QStringLiteral("Edit"), QStringLiteral("Indent"));

    QPointer<QProgressDialog> progress = window->IndentProgress();
    ASSERT_NE(progress, nullptr);
    EXPECT_TRUE(progress->isVisible());
    EXPECT_EQ(editor.Text(), text);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->IndentProgress() == nullptr; }, 120000));
    EXPECT_EQ(editor.Text(), indented);
    EXPECT_EQ(editor.SelStart(), 0);
    EXPECT_EQ(editor.SelLength(), int(indented.size()));
    editor.Undo();
    EXPECT_EQ(editor.Text(), text);
    EXPECT_TRUE(host.messages.isEmpty());
}

// Cancel on that progress ends the work: the text and its undo history stay as they were.
TEST_F(MainWindowSkinTextToolsTest, CancelledIndentSelectionLeavesTheText)
{
    const QString text = nestedAtTheMargin(1500);
    CodeEditField& editor = editorWith(text);
    selectRange(editor, 0, text.size());
    const bool couldUndo = editor.CanUndo();
    window->Ribbon_Action(QStringLiteral("Edit"), QStringLiteral("Indent"));
    QPointer<QProgressDialog> progress = window->IndentProgress();
    ASSERT_NE(progress, nullptr);
    // The user's click comes once the first slice is written, with most of the work to do.
    QProgressBar* bar = progress->findChild<QProgressBar*>();
    QPushButton* cancel = progress->findChild<QPushButton*>();
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(cancel, nullptr);
    int cancelledAt = -1;
    QObject::connect(bar, &QProgressBar::valueChanged, cancel, [&](int value) {
        if (value > 0 && cancelledAt < 0) {
            cancelledAt = value;
            cancel->click();
        }
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->IndentProgress() == nullptr; }, 120000));
    EXPECT_GT(cancelledAt, 0);
    EXPECT_LT(cancelledAt, 1000);
    EXPECT_EQ(editor.Text(), text);
    EXPECT_EQ(editor.CanUndo(), couldUndo);
    EXPECT_TRUE(QTest::qWaitFor([&] { return progress.isNull(); }, 120000));
}
