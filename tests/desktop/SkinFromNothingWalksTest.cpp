// A skin made from nothing, with the pointer and the keys alone: New, a picture, the skin grid,
// five element types drawn on the canvas and chosen on the ribbon, the Over, Down and Selected
// states placed in the grid, Undo and Redo, Check for Errors, Save As, Quit. Started again, the
// program reopens the skin: an XML reader reads it whole, every element lies inside the root,
// and it holds what was made and nothing else but what a save writes.

#include "DesktopProgram.h"
#include "DesktopWalk.h"
#include "RealInput.h"
#include "ScreenGrab.h"
#include "WalkWatchdog.h"

#include "app/App.h"
#include "canvas/PanView.h"
#include "document/SkinDocument.h"
#include "editor/CodeEditField.h"
#include "grid/AttrGridBox.h"
#include "grid/AttrGridLine.h"
#include "grid/AttrGridView.h"
#include "main_window/MainWindow.h"
#include "ribbon/CommandBand.h"
#include "skin/PictureSelection.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QProcess>
#include <QScreen>
#include <QXmlStreamReader>

#include <iostream>

using namespace DesktopProgram;

namespace {

// The skin's picture, 1200 x 700, with shapes for the elements to sit on; its name is not the
// skin's.
QString newSkinPicture(const QString& folder)
{
    QDir().mkpath(folder);
    QImage picture(1200, 700, QImage::Format_RGB32);
    picture.fill(QColor(36, 40, 48));
    QPainter painter(&picture);
    for (int i = 0; i < 8; ++i)
        painter.fillRect(80 + (i % 4) * 260, 120 + (i / 4) * 300, 160, 90,
                         QColor(70 + i * 20, 120, 200 - i * 15));
    painter.end();
    const QString path = folder + QStringLiteral("/artwork.png");
    picture.save(path);
    return path;
}

bool newSkinRibbonClick(MainWindow& window, const QString& section, const QString& button)
{
    const std::optional<QPoint> at = ribbonButtonPoint(window, section, button);
    if (!at)
        return false;
    RealInput::click(window.Ribbon(), *at);
    return true;
}

bool newSkinRibbonTab(MainWindow& window, int index)
{
    if (window.Ribbon()->Value() == index)
        return true;
    const std::optional<QPoint> at = ribbonTabPoint(window, index);
    if (!at)
        return false;
    RealInput::click(window.Ribbon(), *at);
    return waitFor(QStringLiteral("the ribbon's tab %1").arg(index),
                   [&] { return window.Ribbon()->Value() == index; });
}

// A state's box ticked with the pointer and its place typed into the rows it shows.
bool newSkinPlaceState(MainWindow& window, const QString& state, const QString& x, const QString& y)
{
    AttrGridBox& grid = window.GetAttrGrid();
    const QString box = QStringLiteral("Definitions.") + state;
    if (!clickGridCell(window, box))
        return false;
    if (!waitFor(QStringLiteral("the state ") + state + QStringLiteral(" ticked with its place rows"), [&] {
            const AttrGridBox::LinePtr place = grid.GetLine(state + QStringLiteral(" X"));
            return grid.CellValue(box, false).compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 &&
                   place && place->Visible;
        }))
        return false;
    return typeIntoGridCell(window, state + QStringLiteral(" X"), x) &&
           typeIntoGridCell(window, state + QStringLiteral(" Y"), y);
}

class NewSkinWalks : public DesktopWalk
{
protected:
    void SetUp() override
    {
        DesktopWalk::SetUp();
        ASSERT_TRUE(RealInput::available()) << "the X server has no XTest extension";
    }
};

} // namespace

// The making, run as a child program by the walk below: it ends with Quit.
TEST_F(NewSkinWalks, ChildMakesTheSkinAndQuits)
{
    if (qEnvironmentVariableIsEmpty("VEXLOR_DESKTOP_CHILD"))
        GTEST_SKIP() << "the child of ASkinMadeFromNothing...";
    const QString picture = qEnvironmentVariable("VEXLOR_NEWSKIN_PICTURE");
    const QString target = qEnvironmentVariable("VEXLOR_NEWSKIN_TARGET");
    MainWindow* w = start();
    ASSERT_TRUE(w);
    ASSERT_TRUE(waitForMainWindow(*w));
    CodeEditField& editor = *w->Skin_EditField();
    PanView& canvas = *w->Skin_Canvas();
    AttrGridBox& grid = w->GetAttrGrid();

    // New, then the picture through the application menu.
    ASSERT_TRUE(chooseInApplicationMenu(*w, QStringLiteral("New")));
    ASSERT_TRUE(waitFor(QStringLiteral("a new document"),
                        [&] { return editor.Text().isEmpty() && w->Document.isEmpty(); }));
    answers.add(QStringLiteral("the picture"), ModalAnswers::typeFileName(picture));
    ASSERT_TRUE(waitForMainWindow(*w));
    ASSERT_TRUE(chooseInApplicationMenu(*w, QStringLiteral("OpenPic")));
    ASSERT_TRUE(waitForAnswers());
    ASSERT_TRUE(waitFor(QStringLiteral("the picture on the canvas"), [&] {
        return canvas.BackGround().width() == 1200 && canvas.BackGround().height() == 700;
    }));
    ASSERT_TRUE(waitForMainWindow(*w));

    // New shows the skin grid, which takes the picture's size and the newest version; the name
    // typed writes the skeleton.
    ASSERT_TRUE(waitFor(QStringLiteral("the skin grid"), [&] {
        return grid.CellValue(QStringLiteral("Type.Type"), false) == QLatin1String("Skin");
    }));
    EXPECT_EQ(grid.CellValue(QStringLiteral("Skin.width"), false), QStringLiteral("1200"));
    EXPECT_EQ(grid.CellValue(QStringLiteral("Skin.height"), false), QStringLiteral("700"));
    EXPECT_EQ(grid.CellValue(QStringLiteral("Skin.version"), false), QStringLiteral("700"));
    ASSERT_TRUE(typeIntoGridCell(*w, QStringLiteral("Skin.name"), QStringLiteral("Made")));
    ASSERT_TRUE(waitFor(QStringLiteral("the skeleton in the text"), [&] {
        return editor.Text().contains(
                   QLatin1String("<skin name=\"Made\" version=\"700\" width=\"1200\" height=\"700\"")) &&
               editor.Text().contains(QLatin1String("</skin>"));
    })) << editor.Text().toStdString();
    screenshot(QStringLiteral("newskin-1-skeleton"));

    // Five element types: the type's ribbon button, a rectangle drawn on the canvas, Apply.
    struct Element
    {
        const char* type;
        QPointF from; // parts of the canvas's size
        QPointF to;
    };
    const Element elements[] = {
        {"Button", {0.08, 0.18}, {0.22, 0.30}},   {"Slider", {0.30, 0.18}, {0.36, 0.45}},
        {"Textzone", {0.45, 0.18}, {0.70, 0.26}}, {"Dropzone", {0.08, 0.55}, {0.25, 0.68}},
        {"Pannel", {0.40, 0.55}, {0.70, 0.75}},
    };
    const auto point = [&](const QPointF& part) {
        return QPoint(int(part.x() * canvas.width()), int(part.y() * canvas.height()));
    };
    QString beforeLast;
    for (const Element& element : elements) {
        const QString type = QLatin1String(element.type);
        // The type's ribbon button lays its rectangle where none is shown (a click on the canvas
        // without dragging, off the rectangle, drops the one shown), then the rectangle drawn.
        if (canvas.Selected) {
            RealInput::click(&canvas, QPoint(12, 12));
            ASSERT_TRUE(waitFor(QStringLiteral("no rectangle shown"), [&] { return !canvas.Selected; }));
        }
        ASSERT_TRUE(newSkinRibbonTab(*w, 1));
        ASSERT_TRUE(newSkinRibbonClick(*w, QStringLiteral("Skin Elements"), type));
        ASSERT_TRUE(waitFor(QStringLiteral("the grid of the ") + type, [&] {
            return grid.CellValue(QStringLiteral("Type.Type"), false).compare(type, Qt::CaseInsensitive) == 0;
        }));
        RealInput::drag(&canvas, point(element.from), point(element.to));
        ASSERT_TRUE(waitFor(QStringLiteral("the rectangle of the ") + type,
                            [&] { return canvas.Selected && std::abs(canvas.Selection()->Width()) > 10; }));
        if (type == QLatin1String("Button")) {
            ASSERT_TRUE(typeIntoGridCell(*w, QStringLiteral("Parameters.Tooltip"), QStringLiteral("Play")));
            ASSERT_TRUE(
                newSkinPlaceState(*w, QStringLiteral("Over"), QStringLiteral("300"), QStringLiteral("400")));
            ASSERT_TRUE(
                newSkinPlaceState(*w, QStringLiteral("Down"), QStringLiteral("310"), QStringLiteral("410")));
            ASSERT_TRUE(newSkinPlaceState(*w, QStringLiteral("Selected"), QStringLiteral("50"),
                                          QStringLiteral("630")));
            screenshot(QStringLiteral("newskin-2-button-states"));
        }
        beforeLast = editor.Text();
        ASSERT_TRUE(newSkinRibbonClick(*w, QStringLiteral("Skin Elements"), QStringLiteral("Apply")));
        const QString tag = QLatin1Char('<') + type.toLower();
        ASSERT_TRUE(waitFor(QStringLiteral("the ") + type + QStringLiteral(" in the text"), [&] {
            return editor.Text().contains(tag);
        })) << editor.Text().toStdString();
    }
    const QString made = editor.Text();
    EXPECT_TRUE(made.contains(QLatin1String("<over x=\"300\" y=\"400\"/>"))) << made.toStdString();
    EXPECT_TRUE(made.contains(QLatin1String("<down x=\"310\" y=\"410\"/>"))) << made.toStdString();
    EXPECT_TRUE(made.contains(QLatin1String("<selected x=\"50\" y=\"630\"/>"))) << made.toStdString();
    // Every element went before the root's end tag.
    EXPECT_TRUE(made.trimmed().endsWith(QLatin1String("</skin>"))) << made.toStdString();
    screenshot(QStringLiteral("newskin-3-elements"));

    // Undo takes the last element away, Redo brings it back.
    ASSERT_TRUE(newSkinRibbonTab(*w, 2));
    ASSERT_TRUE(newSkinRibbonClick(*w, QStringLiteral("Edit"), QStringLiteral("Undo")));
    ASSERT_TRUE(waitFor(QStringLiteral("the last element undone"), [&] {
        return editor.Text() == beforeLast;
    })) << editor.Text().toStdString();
    ASSERT_TRUE(newSkinRibbonClick(*w, QStringLiteral("Edit"), QStringLiteral("Redo")));
    ASSERT_TRUE(waitFor(QStringLiteral("the last element redone"), [&] { return editor.Text() == made; }))
        << editor.Text().toStdString();

    // Check for Errors finds none.
    QString verdict;
    answers.add(QStringLiteral("the check's verdict"), [&verdict](QWidget* dialog) {
        verdict = ModalAnswers::describe(dialog);
        screenshot(QStringLiteral("newskin-4-check"));
        RealInput::key(Qt::Key_Return);
    });
    ASSERT_TRUE(newSkinRibbonClick(*w, QStringLiteral("XML Options"), QStringLiteral("Errors")));
    ASSERT_TRUE(waitForAnswers());
    EXPECT_TRUE(verdict.contains(QLatin1String("Verification done. No errors."))) << verdict.toStdString();
    ASSERT_TRUE(waitForMainWindow(*w));
    EXPECT_EQ(editor.Text(), made);

    // Save As skin, into a folder of its own beside the picture.
    answers.add(QStringLiteral("name the skin"), ModalAnswers::typeFileName(target));
    ASSERT_TRUE(chooseInApplicationMenu(*w, QStringLiteral("SaveAs"), QStringLiteral("SaveAsXML")));
    ASSERT_TRUE(waitForAnswers());
    ASSERT_TRUE(waitFor(QStringLiteral("the skin saved"), [&] { return w->Document == target; }));
    ASSERT_TRUE(waitForMainWindow(*w));
    TestFolders::writeFile(qEnvironmentVariable("VEXLOR_NEWSKIN_MADE"), made);

    // Quit with Ctrl+Q from the text.
    RealInput::click(&editor, QPoint(editor.width() / 2, editor.height() / 2));
    ASSERT_TRUE(waitFor(QStringLiteral("the text to take the keys"),
                        [&] { return QApplication::focusWidget() == &editor; }));
    RealInput::key(Qt::Key_Q, Qt::ControlModifier);
    ASSERT_TRUE(waitFor(QStringLiteral("the program to quit"),
                        [&] { return App::QuitRequested() && !w->isVisible(); }));
}

TEST_F(NewSkinWalks, ASkinMadeFromNothingIsSavedQuitAndReopenedWhole)
{
    const QString folder = documents(QStringLiteral("made"));
    const QString picture = newSkinPicture(folder);
    const QString target = folder + QStringLiteral("/Made.xml");
    const QString made = documents(QStringLiteral("made-text.xml"));
    seedSettings();

    QProcess child;
    ASSERT_TRUE(startChildWalk(child, QStringLiteral("NewSkinWalks.ChildMakesTheSkinAndQuits"),
                               {{QStringLiteral("VEXLOR_NEWSKIN_PICTURE"), picture},
                                {QStringLiteral("VEXLOR_NEWSKIN_TARGET"), target},
                                {QStringLiteral("VEXLOR_NEWSKIN_MADE"), made}}));
    const bool ended = waitForChildWalk(child);
    ASSERT_TRUE(ended) << "the child never ended";
    ASSERT_EQ(child.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(child.exitCode(), 0) << "the child's making failed";
    ASSERT_TRUE(QFileInfo::exists(target));
    ASSERT_TRUE(QFileInfo::exists(made));

    // The saved bytes are one XML document whose every element lies inside the root.
    const QByteArray bytes = TestFolders::readBytes(target);
    QXmlStreamReader reader(bytes);
    int depth = 0;
    int roots = 0;
    QStringList children;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            if (depth == 0)
                ++roots;
            if (depth == 1)
                children << reader.name().toString();
            ++depth;
        } else if (reader.isEndElement()) {
            --depth;
        }
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString() << " on line "
                                    << reader.lineNumber();
    EXPECT_EQ(roots, 1);
    for (const char* type : {"button", "slider", "textzone", "dropzone", "pannel"})
        EXPECT_TRUE(children.contains(QLatin1String(type)))
            << type << " in " << children.join(' ').toStdString();

    // The file holds what was made; past what a save writes (its signature lines, a line end
    // after every line, the last included), nothing else.
    QString madeText = readText(made);
    if (!madeText.endsWith(QLatin1Char('\n')))
        madeText += QLatin1Char('\n');
    EXPECT_EQ(asTheProgramReads(readText(target)).toStdString(), madeText.toStdString());
    if (const QString shots = qEnvironmentVariable("VEXLOR_SCREENSHOT_DIR"); !shots.isEmpty()) {
        TestFolders::writeFile(shots + QStringLiteral("/newskin-made.xml"), madeText);
        TestFolders::writeBytes(shots + QStringLiteral("/newskin-saved.xml"), bytes);
    }

    // Started again, the skin reopened from the application menu: its picture has another name,
    // which the program says, and the user picks it.
    MainWindow* w = start();
    ASSERT_TRUE(w);
    ASSERT_TRUE(waitForMainWindow(*w));
    answers.add(QStringLiteral("open the skin"), ModalAnswers::typeFileName(target));
    QString question;
    answers.add(QStringLiteral("pick its picture"), [&question](QWidget* dialog) {
        question = ModalAnswers::describe(dialog);
        ModalAnswers::click(QStringLiteral("Yes"))(dialog);
    });
    answers.add(QStringLiteral("the picture"), ModalAnswers::typeFileName(picture));
    ASSERT_TRUE(chooseInApplicationMenu(*w, QStringLiteral("OpenXML")));
    ASSERT_TRUE(waitForAnswers());
    EXPECT_TRUE(question.contains(QLatin1String("No picture of the same name was found")))
        << question.toStdString();
    ASSERT_TRUE(waitFor(QStringLiteral("the skin and its picture"), [&] {
        return w->Document == target && w->Skin_Canvas()->BackGround().width() == 1200;
    }));
    ASSERT_TRUE(waitForMainWindow(*w));
    EXPECT_EQ(w->Skin_EditField()->Text().toStdString(), madeText.toStdString());
    EXPECT_FALSE(w->document().TextHasChanged());
    settle(500);
    // The canvas as the screen shows it: mostly the picture's own background.
    const QImage shown = ScreenGrab::area(*w->Skin_Canvas());
    int background = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            background += shown.pixel(x, y) == qRgb(36, 40, 48) ? 1 : 0;
    EXPECT_GT(background, shown.width() * shown.height() / 4) << "the picture is not on the screen";
    screenshot(QStringLiteral("newskin-5-reopened"));
    expectAnswering(*w);
}
