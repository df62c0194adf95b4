// Saving a project beside someone else's file of the skin text's name, tried as a user tries it:
// Save As › Project File from the application menu, the name typed into the real file dialog,
// the question answered with a click.

#include "DesktopProgram.h"
#include "DesktopWalk.h"
#include "ModalAnswers.h"
#include "RealInput.h"

#include "editor/CodeEditField.h"
#include "main_window/MainWindow.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>

using namespace DesktopProgram;

namespace {

class SkinTextBesideProjectWalks : public DesktopWalk
{
};

} // namespace

// Someone's "other.xml" lies in the folder. Saved as the project "other.vxproj", the program asks
// before it replaces that file, naming it: No keeps its bytes and the project is saved all the
// same; the next Ctrl+S asks again, and Yes writes the skin text there.
TEST_F(SkinTextBesideProjectWalks, SomeonesFileBesideTheProjectIsReplacedOnlyWhenTheUserSaysSo)
{
    if (!RealInput::available())
        GTEST_SKIP() << "no X server with the XTest extension";
    const QString folder = documents(QStringLiteral("skins"));
    const QString skin = copyPublishedSkin(folder);
    const QString other = folder + QStringLiteral("/other.xml");
    const QByteArray someones = "<notes>someone's own</notes>\n";
    TestFolders::writeBytes(other, someones);
    MainWindow* w = startWithSkin(skin);
    ASSERT_TRUE(w);
    const QString project = folder + QStringLiteral("/other.vxproj");

    QStringList asked;
    const auto noting = [&asked](ModalAnswers::Answer answer) {
        return [&asked, answer](QWidget* dialog) {
            asked << ModalAnswers::describe(dialog);
            answer(dialog);
        };
    };
    answers.add(QStringLiteral("name the project"),
                ModalAnswers::typeFileName(folder + QStringLiteral("/other")));
    answers.add(QStringLiteral("replace other.xml? No"), noting(ModalAnswers::click(QStringLiteral("No"))));
    ASSERT_TRUE(chooseInApplicationMenu(*w, QStringLiteral("SaveAs"), QStringLiteral("SaveAsProject")));
    ASSERT_TRUE(waitForAnswers());
    ASSERT_TRUE(waitFor(QStringLiteral("the project to be saved"),
                        [&] { return w->Document == project && !w->TextHasChanged(); }));
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(
        asked.first().contains(QDir::toNativeSeparators(other) + QStringLiteral("\" is already there")))
        << asked.first().toStdString();
    EXPECT_EQ(TestFolders::readBytes(other), someones);
    EXPECT_TRUE(readText(project).startsWith(QLatin1String("<vxproj version=\"1.1\">")));
    EXPECT_FALSE(w->windowTitle().contains(QLatin1Char('*'))) << w->windowTitle().toStdString();

    // Typed in and saved with Ctrl+S: asked again; Yes writes the project's skin text there.
    ASSERT_TRUE(waitForMainWindow(*w));
    RealInput::click(w->Skin_EditField(),
                     QPoint(w->Skin_EditField()->width() / 2, w->Skin_EditField()->height() / 2));
    ASSERT_TRUE(waitFor(QStringLiteral("the editor to hold the keyboard"),
                        [&] { return QApplication::focusWidget() == w->Skin_EditField(); }));
    RealInput::key(Qt::Key_End, Qt::ControlModifier);
    RealInput::key(Qt::Key_Return);
    RealInput::type(QStringLiteral("<!-- mine -->"));
    ASSERT_TRUE(waitFor(QStringLiteral("the typing"), [&] { return w->TextHasChanged(); }));
    answers.add(QStringLiteral("replace other.xml? Yes"), noting(ModalAnswers::click(QStringLiteral("Yes"))));
    RealInput::key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(waitForAnswers());
    ASSERT_TRUE(waitFor(QStringLiteral("the skin text beside the project"),
                        [&] { return TestFolders::readBytes(other) != someones; }));
    ASSERT_EQ(asked.size(), 2);
    EXPECT_TRUE(asked.at(1).contains(QStringLiteral("other.xml"))) << asked.at(1).toStdString();
    EXPECT_TRUE(readText(other).contains(QLatin1String("<!-- mine -->")));
    expectAnswering(*w);
}
