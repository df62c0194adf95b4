// Line ends pasted into a CR LF skin under a user's hand: Ctrl+V at a line's end and after the
// text's last line end, Shift+Insert on an empty line, the middle click at a line's end, each
// with real keys and the real pointer. Every line end the clipboard brought reaches the text, no
// line the user did not select goes, and the saved file is the skin's own bytes with the blocks
// in, every line end a CR LF.

#include "DesktopProgram.h"
#include "DesktopWalk.h"
#include "RealInput.h"
#include "ScreenTruth.h"

#include "editor/CodeEditField.h"
#include "main_window/MainWindow.h"
#include "platform/TextFile.h"
#include "support/SavedSkinFile.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>

#include <functional>

using namespace DesktopProgram;

namespace {

class PasteLineEndsWalks : public DesktopWalk
{
protected:
    // After every gesture, what the window shows is what it holds.
    ScreenTruth::Watch screenTruth;
};

QString crLf(QString text)
{
    return text.replace(QLatin1String("\n"), QLatin1String("\r\n"));
}

} // namespace

TEST_F(PasteLineEndsWalks, PastedLineEndsReachTheSavedCrLfFile)
{
    ASSERT_TRUE(RealInput::available()) << "no XTest on the walk's X server";
    QClipboard* clipboard = QGuiApplication::clipboard();
    ASSERT_TRUE(clipboard && clipboard->supportsSelection()) << "X11 has a primary selection";
    const QString skin = copyPublishedSkin(documents(QStringLiteral("skins")));
    const QString original =
        crLf(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                            "<skin name=\"crlf\" version=\"2020\" width=\"1920\" height=\"1080\">\n"
                            "    <panel name=\"deck\" visible=\"yes\">\n"
                            "        <button action=\"play_pause\">\n"
                            "            <pos x=\"10\" y=\"20\"/>\n"
                            "        </button>\n"
                            "\n"
                            "        <slider action=\"volume\">\n"
                            "            <pos x=\"40\" y=\"20\"/>\n"
                            "        </slider>\n"
                            "    </panel>\n"
                            "</skin>\n"));
    TestFolders::writeBytes(skin, original.toUtf8());
    MainWindow* w = startWithSkin(skin);
    ASSERT_TRUE(w);
    CodeEditField& editor = *w->Skin_EditField();
    ASSERT_TRUE(waitFor(QStringLiteral("the skin in the editor"), [&] {
        return editor.Text().contains(QStringLiteral("<slider action=\"volume\">"));
    }));
    // The editor holds its lines joined by LF; the save gives them back their CR LF.
    QString expected = editor.Text();
    ASSERT_EQ(crLf(expected).toStdString(), original.toStdString());

    // The end of the line that holds `text`.
    const auto endOfLineWith = [&](const QString& text) {
        return int(editor.Text().indexOf(QLatin1Char('\n'), editor.Text().indexOf(text)));
    };
    const auto clickInto = [&](int offset) {
        RealInput::click(&editor, pointAtCharacter(editor, offset));
        return waitFor(QStringLiteral("the caret where the click put it"),
                       [&] { return QApplication::focusWidget() == &editor && editor.CaretPos() == offset; });
    };
    const auto onTheClipboards = [&](const QString& block) {
        clipboard->setText(block);
        clipboard->setText(block, QClipboard::Selection);
        return waitFor(QStringLiteral("the block on the clipboards"), [&] {
            return clipboard->text() == block && clipboard->text(QClipboard::Selection) == block;
        });
    };
    const struct
    {
        const char* what;
        QString block;
        // Puts the caret (or the pointer) and pastes; the offset the block goes in at.
        std::function<int()> paste;
    } pastes[] = {
        {"Ctrl+V at a line's end", QStringLiteral("<!-- one -->\n"),
         [&] {
             const int end = endOfLineWith(QStringLiteral("<pos x=\"10\""));
             EXPECT_TRUE(clickInto(end - 3));
             RealInput::key(Qt::Key_End);
             EXPECT_TRUE(waitFor(QStringLiteral("the caret at the line's end"),
                                 [&] { return editor.CaretPos() == end; }));
             RealInput::key(Qt::Key_V, Qt::ControlModifier);
             return end;
         }},
        {"Shift+Insert on the empty line",
         QStringLiteral("        <led name=\"a\"/>\r\n        <led name=\"b\"/>\r\n"),
         [&] {
             // The skin's own empty line, between the button and the slider.
             const QString button = QStringLiteral("</button>\n");
             const int empty = int(editor.Text().indexOf(button + QLatin1Char('\n')) + button.size());
             EXPECT_TRUE(clickInto(empty));
             RealInput::key(Qt::Key_Insert, Qt::ShiftModifier);
             return empty;
         }},
        {"the middle click at a line's end", QStringLiteral("<!-- two -->\n"),
         [&] {
             const int end = endOfLineWith(QStringLiteral("<pos x=\"40\""));
             // Right of the line's last character, on its row.
             RealInput::clicks(&editor, pointAtCharacter(editor, end) + QPoint(40, 0), 1, Qt::MiddleButton);
             return end;
         }},
        {"Ctrl+V after the last line end", QStringLiteral("<!-- end -->\n"),
         [&] {
             const int end = editor.TextLength();
             RealInput::key(Qt::Key_End, Qt::ControlModifier);
             EXPECT_TRUE(waitFor(QStringLiteral("the caret at the text's end"),
                                 [&] { return editor.CaretPos() == end; }));
             RealInput::key(Qt::Key_V, Qt::ControlModifier);
             return end;
         }},
    };
    for (const auto& p : pastes) {
        SCOPED_TRACE(p.what);
        ASSERT_TRUE(onTheClipboards(p.block));
        const QString before = editor.Text();
        const int at = p.paste();
        ASSERT_TRUE(waitFor(QStringLiteral("the pasted block"), [&] { return editor.Text() != before; }));
        settle();
        expected.insert(at, QString(p.block).replace(QLatin1String("\r\n"), QLatin1String("\n")));
        ASSERT_EQ(editor.Text().toStdString(), expected.toStdString());
        EXPECT_EQ(QApplication::focusWidget(), &editor);
    }
    screenshot(QStringLiteral("paste-line-ends-crlf"));

    RealInput::key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(waitFor(QStringLiteral("the save"), [&] { return !w->TextHasChanged(); }));
    const QByteArray saved = TestFolders::readBytes(skin);
    EXPECT_EQ(saved.count("\n"), saved.count("\r\n")) << "a line end that is not a CR LF";
    const TextFile::Decoded read = TextFile::DecodeDocument(saved);
    EXPECT_EQ(SavedSkinFile::WithoutSignatureLines(read.text).toStdString(), crLf(expected).toStdString());
    expectAnswering(*w);
}
