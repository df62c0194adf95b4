// Qt's own Open and Save dialogs and its folder chooser on a small screen (1024 x 700) at a large
// font or at scale 2, under a window manager (openbox) that frames them: each walk runs as a
// child on a screen of its own. Each dialog, as the program opens it, has its whole frame on the
// screen's free area and its buttons on the screen; it is answered with Escape, and the Open and
// Save dialogs once more with a typed name, which still opens and saves the file.

#include "DesktopProgram.h"
#include "DesktopWalk.h"
#include "RealInput.h"
#include "WindowManager.h"

#include "main_window/MainWindow.h"
#include "platform/Host.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QPointer>

#include <ostream>
#include <string>

using namespace DesktopProgram;

namespace {

// A scale or a font resolution that makes Qt's file dialogs larger than the small screen. A
// font resolution scales the whole program too unless high-density scaling is turned off.
struct DialogCase
{
    const char* name;
    const char* scale;
    int dpi; // 0: the usual resolution
    bool scaledByDpi;
};

const DialogCase kDialogCases[] = {
    {"Dpi192", "1", 192, false},
    {"Dpi192Scaled", "1", 192, true},
    {"Scale2", "2", 0, false},
};

// The case's name stands for it in the test's name and output.
void PrintTo(const DialogCase& c, std::ostream* out)
{
    *out << c.name;
}

QString describeRect(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

class FileDialogsWindowManagerWalks : public DesktopWalk, public ::testing::WithParamInterface<DialogCase>
{
protected:
    // The dialog whole on the screen, as the window manager shows it: its frame on the free
    // area, each of its buttons (the captions named among them) on the screen.
    static void expectWhole(const QString& name, QWidget& dialog, const QStringList& captions)
    {
        SCOPED_TRACE(name.toStdString());
        if (!WindowManager::waitForFrame(name, dialog))
            return;
        screenshot(QStringLiteral("file-dialog-%1-%2")
                       .arg(QLatin1String(GetParam().name),
                            QString(name).replace(QLatin1Char(' '), QLatin1Char('-'))));
        const QString outside = WindowManager::frameOutsideWorkArea(name, dialog);
        EXPECT_TRUE(outside.isEmpty()) << outside.toStdString();
        const QRect area = WindowManager::workArea();
        auto* box = dialog.findChild<QDialogButtonBox*>();
        ASSERT_TRUE(box) << name.toStdString() << " has no buttons";
        QStringList seen;
        for (QAbstractButton* button : box->buttons()) {
            if (!button->isVisible())
                continue;
            const QString caption = button->text().remove(QLatin1Char('&'));
            seen << caption;
            const QRect at = WindowManager::onScreen(*button);
            EXPECT_TRUE(area.contains(at))
                << name.toStdString() << ": the button \"" << caption.toStdString() << "\" at "
                << describeRect(at).toStdString() << " leaves the screen's free area "
                << describeRect(area).toStdString();
        }
        for (const QString& caption : captions)
            EXPECT_TRUE(seen.contains(caption))
                << name.toStdString() << " has no button \"" << caption.toStdString() << "\" among "
                << seen.join(QStringLiteral(", ")).toStdString();
        // Still resizable: the window manager lets the user resize it.
        EXPECT_TRUE(WindowManager::allowedActions(dialog).contains(QStringLiteral("RESIZE")))
            << name.toStdString() << " cannot be resized: "
            << WindowManager::allowedActions(dialog).join(QLatin1Char(' ')).toStdString();
    }

    // An answer that first checks the dialog whole on the screen.
    static ModalAnswers::Answer checkedThen(const QString& name, const QStringList& captions,
                                            const ModalAnswers::Answer& answer)
    {
        return [name, captions, answer](QWidget* dialog) {
            expectWhole(name, *dialog->window(), captions);
            answer(dialog);
        };
    }
};

} // namespace

TEST_P(FileDialogsWindowManagerWalks, OpenSaveAndFolderDialogsLieWholeOnTheScreen)
{
    ASSERT_TRUE(RealInput::available());
    // The running test once more as a child on a small screen of its own, under openbox.
    const DialogCase& c = GetParam();
    if (!inChildOnScreen({QStringLiteral("1024x700x24"), QString::fromLatin1(c.scale), c.dpi, c.scaledByDpi}))
        return;
    ASSERT_TRUE(WindowManager::running()) << "no window manager manages the walk's screen";
    const QString folder = documents(QStringLiteral("skins"));
    const QString skin = copyPublishedSkin(folder);
    const QString other = copyPublishedSkin(folder, QStringLiteral("other"));
    MainWindow* w = startWithSkin(skin);
    ASSERT_TRUE(w);
    ASSERT_TRUE(waitForMainWindow(*w));
    const QStringList open{QStringLiteral("Open"), QStringLiteral("Cancel")};
    const QStringList save{QStringLiteral("Save"), QStringLiteral("Cancel")};

    // File › Open with Ctrl+O: cancelled, then answered with a typed name.
    answers.add(QStringLiteral("the open dialog, cancelled"),
                checkedThen(QStringLiteral("the open dialog"), open, ModalAnswers::escape()));
    pressKey(Qt::Key_O, Qt::ControlModifier);
    ASSERT_TRUE(waitForAnswers());
    EXPECT_EQ(w->Document, skin);
    answers.add(
        QStringLiteral("the open dialog, a name typed"),
        checkedThen(QStringLiteral("the open dialog again"), open, ModalAnswers::typeFileName(other)));
    pressKey(Qt::Key_O, Qt::ControlModifier);
    ASSERT_TRUE(waitForAnswers());
    ASSERT_TRUE(waitFor(QStringLiteral("the typed skin to open"), [&] { return w->Document == other; }))
        << w->Document.toStdString();
    ASSERT_TRUE(waitForMainWindow(*w));

    // Save As: cancelled, then answered with a typed name.
    answers.add(QStringLiteral("the save dialog, cancelled"),
                checkedThen(QStringLiteral("the save dialog"), save, ModalAnswers::escape()));
    ASSERT_TRUE(chooseInApplicationMenu(*w, QStringLiteral("SaveAs"), QStringLiteral("SaveAsXML")));
    ASSERT_TRUE(waitForAnswers());
    EXPECT_EQ(w->Document, other);
    answers.add(QStringLiteral("the save dialog, a name typed"),
                checkedThen(QStringLiteral("the save dialog again"), save,
                            ModalAnswers::typeFileName(folder + QStringLiteral("/saved-copy"))));
    ASSERT_TRUE(chooseInApplicationMenu(*w, QStringLiteral("SaveAs"), QStringLiteral("SaveAsXML")));
    ASSERT_TRUE(waitForAnswers());
    const QString saved = folder + QStringLiteral("/saved-copy.xml");
    ASSERT_TRUE(waitFor(QStringLiteral("the copy to be saved"), [&] { return w->Document == saved; }))
        << w->Document.toStdString();
    EXPECT_TRUE(readText(saved).contains(QLatin1String("<skin name=\"denonprime\"")));
    ASSERT_TRUE(waitForMainWindow(*w));

    // The folder chooser (a grid's folder value opens it), cancelled.
    answers.add(QStringLiteral("the folder chooser, cancelled"),
                checkedThen(QStringLiteral("the folder chooser"),
                            {QStringLiteral("Choose"), QStringLiteral("Cancel")}, ModalAnswers::escape()));
    FileRequest request;
    request.parent = w;
    request.folder = folder;
    EXPECT_TRUE(Host::instance().selectFolder(request).isEmpty());
    ASSERT_TRUE(waitForAnswers());
    expectAnswering(*w);
}

INSTANTIATE_TEST_SUITE_P(WindowManager, FileDialogsWindowManagerWalks, ::testing::ValuesIn(kDialogCases),
                         [](const ::testing::TestParamInfo<DialogCase>& info) {
                             return std::string(info.param.name);
                         });
