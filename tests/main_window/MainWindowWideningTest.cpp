// The user's path in the main window: widen the editor and the grid with the splitters, quit,
// start again and find both where they were; type at the bottom of the editor.
#include "MainWindowTestSupport.h"

#include "canvas/PanView.h"
#include "controls/Splitter.h"
#include "editor/CodeEditField.h"
#include "editor/LineManager.h"
#include "editor/TextLine.h"
#include "grid/AttrGridView.h"

#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QScrollBar>

namespace {

// A window as large as the test screen allows without counting as maximised, taller than the
// design so that the panes reach below the hidden preview canvas.
QString storedWindow()
{
    return QStringLiteral("[Position]\nMaximize=0\nX=10\nY=50\nW=780\nH=540\n[Params]\n"
                          "Splitter1=357\nSplitter2=580\nRunOnce=0*1\n[Version]\nLang=English");
}

} // namespace

TEST_F(MainWindowFixture, EachSplitterReachesItsLimitsAndARestartRestoresBothExactly)
{
    seed(storedWindow());
    MainWindow& w = open();
    showActive();
    ASSERT_EQ(w.contentWidth(), 780);
    ASSERT_EQ(w.contentHeight(), 540);
    Splitter* s1 = w.Splitter1();
    Splitter* s2 = w.Splitter2();
    ASSERT_EQ(s1->x(), 357);
    ASSERT_EQ(s2->x(), 580);

    // The editor widens until the first splitter is 50 pixels left of the second, and narrows
    // down to the first splitter's minimum.
    dragSplitter(s1, 2000);
    EXPECT_EQ(s1->x(), s2->x() - 50);
    EXPECT_EQ(w.Skin_EditField()->width(), 316 + s1->x() - 357);
    dragSplitter(s1, -2000);
    EXPECT_EQ(s1->x(), s1->Minimum);
    // The grid widens until the second splitter is 50 pixels right of the first one's right
    // edge, and narrows down to the window's edge less its own width.
    dragSplitter(s1, 300 - s1->x());
    dragSplitter(s2, -2000);
    EXPECT_EQ(s2->x(), 300 + 13 + 50);
    EXPECT_EQ(w.AttrGrid()->width(), 780 - s2->x() - 13);
    dragSplitter(s2, 2000);
    EXPECT_EQ(s2->x(), 780 - s2->Maximum - 13);
    // Every move left the canvas between the splitters, with room for its vertical bar, whose
    // place it covers while it has no picture.
    EXPECT_EQ(w.Skin_Canvas()->x(), s1->x() + 14);
    EXPECT_EQ(w.vScrollbar()->x() + 18, s2->x());
    EXPECT_TRUE(w.vScrollbar()->isHidden());
    EXPECT_EQ(w.Skin_Canvas()->x() + w.Skin_Canvas()->width() + 2, s2->x());
    EXPECT_TRUE(canvasJoinsItsBars(w));

    // The user leaves the editor wide and the grid wide, and quits.
    dragSplitter(s1, 450 - s1->x());
    dragSplitter(s2, 600 - s2->x());
    ASSERT_EQ(s1->x(), 450);
    ASSERT_EQ(s2->x(), 600);
    QFile::remove(configPath());
    QTest::keyClick(&w, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(quits, 1);
    const QString written = TestFolders::readFile(configPath());
    EXPECT_TRUE(written.contains(QStringLiteral("\nSplitter1=450\n")));
    EXPECT_TRUE(written.contains(QStringLiteral("\nSplitter2=600\n")));
    window.reset();

    INI_Read_Write::ResetToStartValues();
    MainWindow& second = open();
    showActive();
    EXPECT_EQ(second.contentWidth(), 780);
    EXPECT_EQ(second.Splitter1()->x(), 450);
    EXPECT_EQ(second.Splitter2()->x(), 600);
    EXPECT_EQ(second.Skin_EditField()->width(), 316 + 450 - 357);
    EXPECT_EQ(second.Skin_Canvas()->x(), 450 + 14);
    EXPECT_EQ(second.AttrGrid()->x(), 600 + 13);
    EXPECT_TRUE(canvasJoinsItsBars(second));
}

TEST_F(MainWindowFixture, ReturnOnTheLastVisibleRowScrollsByOneRow)
{
    seed(storedWindow());
    MainWindow& w = open();
    showActive();
    CodeEditField* editor = w.Skin_EditField();
    QStringList lines;
    for (int i = 0; i < 200; ++i)
        lines << QStringLiteral("<line number=\"%1\"/>").arg(i);
    editor->setText(lines.join(QLatin1Char('\n')));
    editor->setFocus();
    QTest::qWait(20);
    editor->repaint();
    const int rows = editor->MaxVisibleLines();
    ASSERT_GT(rows, 5);
    // The user clicks at the start of the last row that shows whole and presses End to add a
    // line after it: End takes the caret to the line's end and leaves the view where it is.
    editor->setScrollPosition(10);
    const int last = 10 + rows - 1;
    editor->changeSelection(editor->lines()->getLine(last)->Offset(), 0, false);
    editor->repaint();
    const int before = editor->ScrollPosition();
    ASSERT_EQ(before, 10);
    QTest::keyClick(editor, Qt::Key_End);
    editor->repaint();
    EXPECT_EQ(editor->CaretPos(), editor->lines()->getLine(last)->Offset() + lines.at(last).size());
    EXPECT_EQ(editor->ScrollPosition(), before);

    QTest::keyClick(editor, Qt::Key_Return);
    editor->repaint();
    EXPECT_EQ(editor->CaretLine(), last + 1);
    EXPECT_EQ(editor->ScrollPosition(), before + 1);
    EXPECT_EQ(w.verticalSB()->value(), before + 1);
    // Typing on the new row scrolls no further, and goes where the caret is.
    QTest::keyClicks(editor, QStringLiteral("<a/>"));
    editor->repaint();
    EXPECT_EQ(editor->ScrollPosition(), before + 1);
    EXPECT_EQ(editor->lines()->getLine(last + 1)->Offset(),
              editor->lines()->getLine(last)->Offset() + lines.at(last).size() + 1);
    EXPECT_TRUE(editor->Text().contains(lines.at(last) + QStringLiteral("\n<a/>")))
        << editor->Text().mid(editor->lines()->getLine(last)->Offset(), 60).toStdString();
}

TEST_F(MainWindowFixture, ScreenshotWithASkinOpenAndTheEditorWidened)
{
    MainWindow& w = open();
    showActive();
    QStringList body;
    for (int i = 0; i < 40; ++i)
        body << QStringLiteral("  <button action=\"play_pause\" rightclick=\"cue_stop\" "
                               "query=\"loop 4 ? blink 500ms : on\">\n    <pos x=\"%1\" y=\"2\"/>\n"
                               "  </button>")
                    .arg(i * 10);
    const QString path =
        TestFolders::writeFile(folders.documents() + QStringLiteral("/wide.xml"),
                               QStringLiteral("<skin name=\"Wide\" width=\"1024\">\n") +
                                   body.join(QLatin1Char('\n')) + QStringLiteral("\n</skin>\n"));
    w.OpenFile(path, false, false);
    dragSplitter(w.Splitter1(), w.Splitter2()->x() - 300 - w.Splitter1()->x());
    QTest::qWait(100);
    EXPECT_EQ(w.Splitter1()->x(), w.Splitter2()->x() - 300);
    EXPECT_TRUE(w.grab().toImage().save(QDir::temp().filePath(QStringLiteral("vexlor-editor-widened.png"))));
}
