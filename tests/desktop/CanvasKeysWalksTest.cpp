// Copy, cut and Select All with the canvas holding the keyboard, with real keys: a line or a
// whole element selected in the text, a click on an empty part of the canvas, Ctrl+C, Ctrl+X or
// Ctrl+A and then Delete, Backspace or a typed key: the text keeps every byte, the clipboard what
// it held, and the keys stay with the canvas.

#include "DesktopProgram.h"
#include "DesktopWalk.h"
#include "RealInput.h"

#include "canvas/PanView.h"
#include "editor/CodeEditField.h"
#include "main_window/MainWindow.h"
#include "platform/Folders.h"
#include "platform/Host.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeySequence>

using namespace DesktopProgram;

namespace {

class CanvasKeysWalks : public DesktopWalk
{
protected:
    void SetUp() override
    {
        DesktopWalk::SetUp();
        ASSERT_TRUE(RealInput::available()) << "the X server has no XTest extension";
    }
};

} // namespace

TEST_F(CanvasKeysWalks, CopyAndCutOnTheCanvasLeaveTheTextsSelectionAlone)
{
    const QString skin = copyPublishedSkin(Folders::documents() + QStringLiteral("/skins"));
    MainWindow* w = startWithSkin(skin);
    ASSERT_TRUE(w);
    ASSERT_TRUE(waitForMainWindow(*w));
    CodeEditField& editor = *w->Skin_EditField();
    PanView& canvas = *w->Skin_Canvas();
    const QString text = editor.Text();

    const struct
    {
        const char* first;
        int lines;
        Qt::Key key;
        Qt::Key then;
    } cases[] = {
        // One child line of a button, then the whole button over eight lines.
        {"<pos x=\"10\" y=\"20\"/>", 1, Qt::Key_C, Qt::Key_Delete},
        {"<pos x=\"10\" y=\"20\"/>", 1, Qt::Key_X, Qt::Key_Backspace},
        {"<button action=\"standalone_mode\"", 7, Qt::Key_C, Qt::Key_Delete},
        {"<button action=\"standalone_mode\"", 7, Qt::Key_X, Qt::Key_Delete},
        // Select All is the text's too: from the canvas it would hand the whole text to the
        // next key typed.
        {"<pos x=\"10\" y=\"20\"/>", 1, Qt::Key_A, Qt::Key_1},
        {"<button action=\"standalone_mode\"", 7, Qt::Key_A, Qt::Key_Z},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " Ctrl+" + QKeySequence(c.key).toString().toStdString());
        ASSERT_NO_FATAL_FAILURE(selectLinesByKeys(editor, QLatin1String(c.first), c.lines));
        const int start = editor.SelStart();
        const int length = editor.SelLength();
        ASSERT_GT(length, 0);
        Host::instance().setClipboardText(QStringLiteral("kept"));
        // An empty part of the canvas, far from the element's rectangle.
        RealInput::click(&canvas, QPoint(canvas.width() - 40, canvas.height() - 40));
        ASSERT_TRUE(waitFor(QStringLiteral("the canvas to take the keys"),
                            [&] { return QApplication::focusWidget() == &canvas; }));
        RealInput::key(c.key, Qt::ControlModifier);
        RealInput::key(c.then);
        settle(200);
        EXPECT_EQ(QApplication::focusWidget(), &canvas);
        EXPECT_EQ(editor.Text().toStdString(), text.toStdString());
        EXPECT_EQ(Host::instance().clipboardText(), QStringLiteral("kept"));
        EXPECT_EQ(editor.SelStart(), start);
        EXPECT_EQ(editor.SelLength(), length);
        EXPECT_FALSE(editor.CanUndo());
    }
    screenshot(QStringLiteral("canvas-keys-copy-and-cut"));
    expectAnswering(*w);
}
