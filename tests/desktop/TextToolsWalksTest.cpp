// The XML tab's text tools as a user reaches them on a published skin: lines selected with the
// keyboard, the ribbon's buttons clicked, the Clone Elements window filled by typing.

#include "DesktopProgram.h"
#include "ModalAnswers.h"
#include "ScreenTruth.h"

#include "canvas/PanView.h"
#include "editor/CodeEditField.h"
#include "main_window/MainWindow.h"
#include "platform/Folders.h"
#include "ribbon/CommandBand.h"
#include "support/TestFolders.h"
#include "tools/CloneElementsWindow.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>
#include <iostream>

using namespace DesktopProgram;

namespace {

// The lines of the group "mixer" in the skin (a group holding a group, at column 12).
struct Block
{
    qsizetype from = 0;
    qsizetype to = 0;
};

Block mixerGroup(const QString& skin)
{
    Block block;
    block.from =
        skin.lastIndexOf(QLatin1Char('\n'), skin.indexOf(QStringLiteral("<group name=\"mixer\""))) + 1;
    block.to = skin.indexOf(QStringLiteral("\n            </group>\n"), block.from) + 21;
    return block;
}

// The published skin with its tools' additions, saved in the folder with a picture of its size;
// `edit` may change its text first.
QString copySkin(const QString& folder, const std::function<QString(const QString&)>& edit)
{
    QDir().mkpath(folder);
    const QString skin = folder + QStringLiteral("/tools.xml");
    QString text =
        TestFolders::readFile(TestFolders::dataFile(QStringLiteral("skin/published_skin_tools.xml")));
    if (edit)
        text = edit(text);
    QFile file(skin);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write(text.toUtf8());
    file.close();
    QImage picture(1920, 1080, QImage::Format_RGB32);
    picture.fill(QColor(40, 44, 52));
    picture.save(folder + QStringLiteral("/tools.png"));
    return skin;
}

class TextToolsWalks : public ::testing::Test
{
protected:
    // After every key, what the window shows is what it holds.
    ScreenTruth::Watch screenTruth;

    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"))
            << "the desktop tests run on an X server: tests/desktop/run_on_xvfb.sh";
    }

    void TearDown() override
    {
        for (const QString& line : answers.answered())
            std::cout << "  dialog: " << line.toStdString() << "\n";
        if (QWidget* open = QApplication::activeModalWidget())
            ADD_FAILURE() << "a dialog was left open: " << ModalAnswers::describe(open).toStdString();
    }

    MainWindow* startWithSkin(const QString& skin)
    {
        seedSettings();
        MainWindow* w = start({skin});
        if (w && !waitFor([&] { return w->Document == skin && !w->Skin_Canvas()->BackGround().isNull(); }))
            ADD_FAILURE() << "the launch document did not open";
        return w;
    }

    // The lines from `first` on, `count` of them, selected with the keyboard.
    static bool selectLines(MainWindow& w, int first, int count)
    {
        CodeEditField& editor = *w.Skin_EditField();
        QTest::mouseClick(&editor, Qt::LeftButton, Qt::NoModifier, QPoint(60, 10));
        if (!waitFor([&] { return editor.hasFocus(); }))
            return false;
        pressKey(Qt::Key_Home, Qt::ControlModifier);
        for (int i = 0; i < first; ++i)
            pressKey(Qt::Key_Down);
        pressKey(Qt::Key_Home);
        for (int i = 0; i < count; ++i)
            pressKey(Qt::Key_Down, Qt::ShiftModifier);
        // The caret stays where the selection began: the selection itself tells how far it reaches.
        const qsizetype breaks = editor.SelText().count(QLatin1Char('\n'));
        if (editor.CaretLine() != first || breaks != count)
            ADD_FAILURE() << "the selection begins on line " << editor.CaretLine() << " and holds " << breaks
                          << " line breaks, not line " << first << " and " << count;
        return editor.CaretLine() == first && breaks == count;
    }

    ModalAnswers answers;
};

int lineOf(const QString& text, qsizetype offset)
{
    return int(text.left(offset).count(QLatin1Char('\n')));
}

} // namespace

// A group holding a group, its lines pasted at the margin under its first line: the lines
// selected, XML > Indent Selection puts each at its depth by the skin's four blanks.
TEST_F(TextToolsWalks, IndentSelectionNestsAPastedGroup)
{
    const QString original =
        TestFolders::readFile(TestFolders::dataFile(QStringLiteral("skin/published_skin_tools.xml")));
    const Block block = mixerGroup(original);
    const QString skin = copySkin(Folders::documents() + QStringLiteral("/skins"), [&](const QString& text) {
        QStringList lines = text.mid(block.from, block.to - block.from).split(QLatin1Char('\n'));
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const bool follows = lines.at(i).contains(QLatin1String("tooltip=\"kill")) ||
                                 lines.at(i).contains(QLatin1String("eq_kill_mid")) ||
                                 lines.at(i).trimmed() == "-->";
            lines[i] = lines.at(i).mid(follows ? 20 : lines.at(i).size() - lines.at(i).trimmed().size());
        }
        return text.left(block.from) + lines.join(QLatin1Char('\n')) + text.mid(block.to);
    });
    MainWindow* w = startWithSkin(skin);
    ASSERT_TRUE(w);
    CodeEditField& editor = *w->Skin_EditField();
    ASSERT_NE(editor.Text(), original);

    const int first = lineOf(original, block.from);
    // Through the group's last line, its line end included.
    const int count = lineOf(original, block.to) - first + 1;
    ASSERT_TRUE(selectLines(*w, first, count));
    const QString before = editor.Text();
    const int selStartBefore = editor.SelStart();
    const int selLengthBefore = editor.SelLength();
    ASSERT_TRUE(showRibbonTab(*w, 2));
    ASSERT_TRUE(waitFor([&] { return w->Ribbon()->Value() == 2; }));
    settle();
    ASSERT_TRUE(clickRibbonButton(*w, QStringLiteral("Edit"), QStringLiteral("Indent")));
    // The open may show the text's entities in its own way: the lines outside the selection are
    // compared with themselves before the command, the selection with the author's own layout.
    const QString wanted = original.mid(block.from, block.to + 1 - block.from);
    EXPECT_TRUE(waitFor([&] { return editor.SelText() == wanted; }));
    const QString now = editor.Text();
    EXPECT_EQ(now.left(editor.SelStart()), before.left(selStartBefore));
    EXPECT_EQ(now.mid(editor.SelStart() + editor.SelLength()), before.mid(selStartBefore + selLengthBefore));
    EXPECT_EQ(editor.SelText(), original.mid(block.from, block.to + 1 - block.from));
    settle();
    screenshot(QStringLiteral("indent-selection"));
}

// The same group selected, XML > Clone Elements, moved by X 200 and Y 10: the group placed by
// an expression keeps it with the move after it, its relatively placed children stay.
TEST_F(TextToolsWalks, CloneElementsMovesAGroupPlacedByAnExpression)
{
    const QString original =
        TestFolders::readFile(TestFolders::dataFile(QStringLiteral("skin/published_skin_tools.xml")));
    const Block block = mixerGroup(original);
    MainWindow* w = startWithSkin(copySkin(Folders::documents() + QStringLiteral("/skins"), nullptr));
    ASSERT_TRUE(w);
    const int first = lineOf(original, block.from);
    ASSERT_TRUE(selectLines(*w, first, lineOf(original, block.to) - first + 1));
    ASSERT_TRUE(showRibbonTab(*w, 2));
    ASSERT_TRUE(waitFor([&] { return w->Ribbon()->Value() == 2; }));
    settle();
    ASSERT_TRUE(clickRibbonButton(*w, QStringLiteral("XML Options"), QStringLiteral("Clone")));
    ASSERT_TRUE(waitFor(
        [] { return CloneElementsWindow::Existing() && CloneElementsWindow::Existing()->isVisible(); }));
    CloneElementsWindow& clone = *CloneElementsWindow::Existing();
    EXPECT_EQ(clone.Input_EditField->toPlainText(), original.mid(block.from, block.to + 1 - block.from));
    ASSERT_TRUE(clone.Translation_RadioButton->isChecked());
    for (QLineEdit* field : {clone.X_Trans_EditField, clone.Y_Trans_EditField}) {
        QTest::mouseDClick(field, Qt::LeftButton);
        field->selectAll();
        QTest::keyClicks(field,
                         field == clone.X_Trans_EditField ? QStringLiteral("200") : QStringLiteral("10"));
    }
    QTest::mouseClick(clone.Job_Button1, Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return !clone.Output_EditField->toPlainText().isEmpty(); }));
    const QString output = clone.Output_EditField->toPlainText();
    EXPECT_TRUE(output.contains(QLatin1String(R"(<pos x="+630+100+101+200" y="+68"/>)")))
        << output.toStdString();
    EXPECT_TRUE(output.contains(QLatin1String(R"(<pos x="-2" y="-3"/>)")));
    EXPECT_TRUE(output.contains(QLatin1String(R"(<button action="eq_kill_low" x="+5" y="+5")")));
    settle();
    screenshot(QStringLiteral("clone-elements"));
    clone.close();
    EXPECT_TRUE(waitFor([] { return !CloneElementsWindow::Existing(); }));
}
