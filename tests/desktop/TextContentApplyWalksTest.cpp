// The tester's walk with a hand: a published skin opened, the copyright line selected with a click
// on its line number, X typed into the grid's cell and Return, and the ribbon's Apply clicked. The
// grid shows the copyright's form, the status strip says why nothing was written, and the text
// and the file keep every byte, the copyright's own text with them.

#include "DesktopProgram.h"
#include "DesktopWalk.h"
#include "RealInput.h"
#include "ScreenTruth.h"

#include "controls/InfoStrip.h"
#include "editor/CodeEditField.h"
#include "grid/AttrGridBox.h"
#include "language/Language.h"
#include "main_window/MainWindow.h"
#include "platform/Folders.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <QApplication>

using namespace DesktopProgram;

namespace {
namespace textcontentwalk {

class TextContentApplyWalks : public DesktopWalk
{
};

} // namespace textcontentwalk
} // namespace

using namespace textcontentwalk;

TEST_F(TextContentApplyWalks, ACopyrightLineGivenAnXKeepsItsTextAndTheStatusStripSaysWhy)
{
    ASSERT_TRUE(RealInput::available()) << "no XTest on the walk's X server";
    const QString skin = copySkinWithPicture(Folders::documents() + QStringLiteral("/skins"),
                                             QStringLiteral("skin/published_skin.xml"),
                                             QStringLiteral("published"), QSize(1920, 1080));
    const QByteArray bytes = TestFolders::readBytes(skin);
    MainWindow* w = startWithSkin(skin);
    ASSERT_TRUE(w);
    ASSERT_TRUE(waitForMainWindow(*w));
    const ScreenTruth::Watch screenTruth;
    CodeEditField& editor = *w->Skin_EditField();
    AttrGridBox& grid = w->GetAttrGrid();
    const QString original = editor.Text();
    const QString line = QStringLiteral("    <copyright>R&B Studio & friends</copyright>\n");
    const int lineStart = static_cast<int>(original.indexOf(line));
    ASSERT_EQ(editor.LineNumAtCharPos(lineStart), 7) << "the copyright on line 8";

    // A click on the line number 8 selects the line with its line end.
    const int y = pointAtCharacter(editor, lineStart).y();
    RealInput::click(&editor, QPoint((editor.LineNumOffset() - editor.FoldingOffset()) / 2, y));
    ASSERT_TRUE(waitFor(QStringLiteral("line 8 selected"),
                        [&] { return editor.SelStart() == lineStart && editor.SelLength() == line.size(); }))
        << editor.SelStart() << "+" << editor.SelLength();
    ASSERT_TRUE(waitFor(QStringLiteral("the copyright's form"), [&] {
        return grid.CellValue(QStringLiteral("Type.Type"), false) == QLatin1String("Copyright");
    })) << grid.CellValue(QStringLiteral("Type.Type"), false).toStdString();
    EXPECT_TRUE(grid.CellValue(QStringLiteral("Position.X"), false).isEmpty());

    ASSERT_TRUE(typeIntoGridCell(*w, QStringLiteral("Position.X"), QStringLiteral("5")));
    ASSERT_TRUE(showRibbonTab(*w, 1));
    ASSERT_TRUE(clickRibbonButton(*w, QStringLiteral("Skin Elements"), QStringLiteral("Apply")));
    const QString said = Language::Lng(QStringLiteral("ApplyKeepsElementText"))
                             .replace(QLatin1String("%element"), QStringLiteral("copyright"));
    EXPECT_TRUE(waitFor(QStringLiteral("the reason in the status strip"), [&] {
        return w->macBar()->PartText(1) == said;
    })) << w->macBar()->PartText(1).toStdString();
    settle(300);
    screenshot(QStringLiteral("text-content-apply-refused"));
    EXPECT_EQ(editor.Text().toStdString(), original.toStdString());
    EXPECT_FALSE(editor.CanUndo());
    EXPECT_FALSE(w->TextHasChanged());
    EXPECT_EQ(grid.CellValue(QStringLiteral("Position.X"), false).toStdString(), "5");
    EXPECT_EQ(TestFolders::readBytes(skin), bytes);
}
