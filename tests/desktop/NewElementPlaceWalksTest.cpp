// A skin from New with the caret left where a click puts it, with the pointer and the keys
// alone: Apply on the new skin's grid writes its header, a picture opened after the name gives
// the header its size, a new element applied with the caret inside the root's start tag goes
// after the tag, one applied on a blank line keeps that line, and the saved bytes are one well
// formed skin holding all of it.

#include "DesktopProgram.h"
#include "DesktopWalk.h"
#include "RealInput.h"
#include "ScreenTruth.h"

#include "canvas/PanView.h"
#include "editor/CodeEditField.h"
#include "grid/AttrGridBox.h"
#include "grid/AttrGridView.h"
#include "main_window/MainWindow.h"
#include "ribbon/CommandBand.h"
#include "support/ChangedSpan.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QRegularExpression>
#include <QXmlStreamReader>

using namespace DesktopProgram;

namespace {

QString placeWalkPicture(const QString& folder)
{
    QDir().mkpath(folder);
    QImage picture(1200, 700, QImage::Format_RGB32);
    picture.fill(QColor(40, 44, 52));
    const QString path = folder + QStringLiteral("/backdrop.png");
    picture.save(path);
    return path;
}

// The caret put at an offset by a click, as a user puts it.
bool placeWalkClickAt(CodeEditField& editor, int offset)
{
    RealInput::click(&editor, pointAtCharacter(editor, offset));
    return waitFor(QStringLiteral("the caret at %1").arg(offset),
                   [&] { return editor.SelStart() == offset && editor.SelLength() == 0; });
}

// A new button chosen on the ribbon and applied where the caret stands.
bool placeWalkApplyButton(MainWindow& window)
{
    AttrGridBox& grid = window.GetAttrGrid();
    CodeEditField& editor = *window.Skin_EditField();
    const int buttons = static_cast<int>(editor.Text().count(QLatin1String("<button")));
    if (!showRibbonTab(window, 1) ||
        !clickRibbonButton(window, QStringLiteral("Skin Elements"), QStringLiteral("Button")))
        return false;
    if (!waitFor(QStringLiteral("the button's grid"), [&] {
            return grid.CellValue(QStringLiteral("Type.Type"), false)
                       .compare(QLatin1String("Button"), Qt::CaseInsensitive) == 0;
        }))
        return false;
    if (!clickRibbonButton(window, QStringLiteral("Skin Elements"), QStringLiteral("Apply")))
        return false;
    return waitFor(QStringLiteral("the button in the text"),
                   [&] { return editor.Text().count(QLatin1String("<button")) == buttons + 1; });
}

// The reader's verdict on a text: empty when it is one well formed document.
QString placeWalkXmlError(const QString& text)
{
    QXmlStreamReader reader(text);
    while (!reader.atEnd())
        reader.readNext();
    return reader.hasError()
               ? reader.errorString() + QStringLiteral(" on line ") + QString::number(reader.lineNumber())
               : QString();
}

int placeWalkBlankLines(const QString& text)
{
    int blank = 0;
    for (const QString& line : QString(text).remove(QLatin1Char('\r')).split(QLatin1Char('\n')))
        blank += line.trimmed().isEmpty() ? 1 : 0;
    return blank;
}

// True when after is before with one run of text inserted and nothing else changed.
bool placeWalkOnlyInserted(const QString& before, const QString& after)
{
    const ChangedSpan span = ChangedSpan::Between(before, after);
    return span.head + span.tail == before.size();
}

class NewElementPlaceWalks : public DesktopWalk
{
protected:
    void SetUp() override
    {
        DesktopWalk::SetUp();
        ASSERT_TRUE(RealInput::available()) << "the X server has no XTest extension";
    }
};

} // namespace

TEST_F(NewElementPlaceWalks, ASkinFromNewWithTheCaretWhereAClickPutsItStaysWhole)
{
    const QString folder = documents(QStringLiteral("placed"));
    const QString picture = placeWalkPicture(folder);
    const QString target = folder + QStringLiteral("/Second.xml");
    seedSettings();
    MainWindow* w = start();
    ASSERT_TRUE(w);
    ASSERT_TRUE(waitForMainWindow(*w));
    CodeEditField& editor = *w->Skin_EditField();
    AttrGridBox& grid = w->GetAttrGrid();
    const ScreenTruth::Watch screenTruth;

    // New, then Apply on the skin grid: the header a committed name writes, with its version.
    ASSERT_TRUE(chooseInApplicationMenu(*w, QStringLiteral("New")));
    ASSERT_TRUE(waitFor(QStringLiteral("a new document"),
                        [&] { return editor.Text().isEmpty() && w->Document.isEmpty(); }));
    ASSERT_TRUE(waitFor(QStringLiteral("the skin grid"), [&] {
        return grid.CellValue(QStringLiteral("Type.Type"), false) == QLatin1String("Skin");
    }));
    ASSERT_EQ(grid.CellValue(QStringLiteral("Skin.version"), false), QStringLiteral("700"));
    ASSERT_TRUE(showRibbonTab(*w, 1));
    ASSERT_TRUE(clickRibbonButton(*w, QStringLiteral("Skin Elements"), QStringLiteral("Apply")));
    ASSERT_TRUE(waitFor(QStringLiteral("the header written"), [&] { return !editor.Text().isEmpty(); }));
    settle(300);
    const QString applied = editor.Text();
    EXPECT_TRUE(
        applied.startsWith(QLatin1String("<skin name=\"\" version=\"700\" width=\"1\" height=\"1\">")))
        << applied.toStdString();
    EXPECT_FALSE(applied.contains(QLatin1String("<pos"))) << applied.toStdString();
    EXPECT_FALSE(applied.contains(QLatin1String("<size"))) << applied.toStdString();
    EXPECT_TRUE(placeWalkXmlError(applied).isEmpty()) << placeWalkXmlError(applied).toStdString();

    // The name, then the picture: the header takes the picture's size.
    ASSERT_TRUE(typeIntoGridCell(*w, QStringLiteral("Skin.name"), QStringLiteral("second")));
    ASSERT_TRUE(waitFor(QStringLiteral("the name in the text"), [&] {
        return editor.Text().startsWith(QLatin1String("<skin name=\"second\" version=\"700\" width=\"1\""));
    })) << editor.Text().toStdString();
    // The text changed: the program asks first, and No keeps it as it is.
    answers.add(QStringLiteral("keep the text unsaved"), ModalAnswers::click(QStringLiteral("No")));
    answers.add(QStringLiteral("the picture"), ModalAnswers::typeFileName(picture));
    ASSERT_TRUE(chooseInApplicationMenu(*w, QStringLiteral("OpenPic")));
    ASSERT_TRUE(waitForAnswers());
    ASSERT_TRUE(waitFor(QStringLiteral("the picture on the canvas"),
                        [&] { return w->Skin_Canvas()->BackGround().width() == 1200; }));
    ASSERT_TRUE(waitForMainWindow(*w));
    EXPECT_TRUE(waitFor(QStringLiteral("the picture's size in the header"), [&] {
        return editor.Text().startsWith(
            QLatin1String("<skin name=\"second\" version=\"700\" width=\"1200\" height=\"700\">"));
    })) << editor.Text().toStdString();
    EXPECT_EQ(grid.CellValue(QStringLiteral("Skin.width"), false), QStringLiteral("1200"));
    EXPECT_EQ(grid.CellValue(QStringLiteral("Skin.height"), false), QStringLiteral("700"));

    // A click inside the name's value, a button from the ribbon, Apply: the tag stays whole and
    // the button is the root's first element, after the header's lines.
    const QString named = editor.Text();
    const int inName = static_cast<int>(named.indexOf(QLatin1String("second"))) + 3;
    ASSERT_TRUE(placeWalkClickAt(editor, inName));
    ASSERT_TRUE(placeWalkApplyButton(*w));
    settle(300);
    const QString withFirst = editor.Text();
    EXPECT_TRUE(placeWalkXmlError(withFirst).isEmpty()) << placeWalkXmlError(withFirst).toStdString() << "\n"
                                                        << withFirst.toStdString();
    EXPECT_TRUE(placeWalkOnlyInserted(named, withFirst)) << withFirst.toStdString();
    // On a line of its own after the header's lines, at their indentation (the skeleton writes
    // them at the start), the root's end tag after it.
    const QString lines = QString(withFirst).remove(QLatin1Char('\r'));
    const qsizetype button = lines.indexOf(QLatin1String("\n<button action=\"\">"));
    EXPECT_GT(button, lines.indexOf(QLatin1String("<tooltip"))) << withFirst.toStdString();
    EXPECT_GT(button, lines.indexOf(QLatin1String("</copyright>"))) << withFirst.toStdString();
    EXPECT_TRUE(lines.mid(button).contains(QLatin1String("</button>\n</skin>"))) << withFirst.toStdString();

    // A click on a blank line before the root's end tag: the new button goes before it, and the
    // author's blank lines stay.
    const QRegularExpression blankLine(QStringLiteral("\\n([ \\t]*)\\r?\\n"));
    const QRegularExpressionMatch blank = blankLine.match(withFirst);
    ASSERT_TRUE(blank.hasMatch()) << withFirst.toStdString();
    const int lineStart = static_cast<int>(blank.capturedStart()) + 1;
    ASSERT_TRUE(placeWalkClickAt(editor, lineStart));
    ASSERT_TRUE(placeWalkApplyButton(*w));
    settle(300);
    const QString withSecond = editor.Text();
    EXPECT_TRUE(placeWalkXmlError(withSecond).isEmpty()) << placeWalkXmlError(withSecond).toStdString();
    EXPECT_TRUE(placeWalkOnlyInserted(withFirst, withSecond)) << withSecond.toStdString();
    EXPECT_EQ(placeWalkBlankLines(withSecond), placeWalkBlankLines(withFirst)) << withSecond.toStdString();
    screenshot(QStringLiteral("new-element-place"));

    // Saved: the bytes are the text, one well formed skin with its name, version and size.
    answers.add(QStringLiteral("name the skin"), ModalAnswers::typeFileName(target));
    ASSERT_TRUE(chooseInApplicationMenu(*w, QStringLiteral("SaveAs"), QStringLiteral("SaveAsXML")));
    ASSERT_TRUE(waitForAnswers());
    ASSERT_TRUE(waitFor(QStringLiteral("the skin saved"), [&] { return w->Document == target; }));
    ASSERT_TRUE(waitForMainWindow(*w));
    const QString saved = readText(target);
    EXPECT_TRUE(placeWalkXmlError(saved).isEmpty()) << placeWalkXmlError(saved).toStdString();
    QString expected = withSecond;
    if (!expected.endsWith(QLatin1Char('\n')))
        expected += QLatin1Char('\n');
    EXPECT_EQ(asTheProgramReads(saved).toStdString(), expected.toStdString());
    EXPECT_TRUE(
        saved.contains(QLatin1String("<skin name=\"second\" version=\"700\" width=\"1200\" height=\"700\">")))
        << saved.toStdString();
    EXPECT_GT(screenTruth.checks(), 0);
    expectAnswering(*w);
}
