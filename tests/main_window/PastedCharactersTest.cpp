// Characters from another program's clipboard, a drop or a key, saved and opened again: the
// program always opens what it saved, as the editor held it. A NUL never goes into the text
// (XML forbids it, and a file holding one is refused as binary).

#include "SkinWindowFixture.h"

#include "editor/CodeEditField.h"
#include "support/PasteRule.h"

#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QRandomGenerator>

namespace {

class PastedCharacters : public SkinWindowFixture
{
protected:
    const QByteArray start = "<skin version=\"500\">\n  <a/>\n  <b x=\"1\"/>\n</skin>\n";

    QString path() const { return docs(QStringLiteral("pasted.xml")); }

    // The start text written and opened as the user opens a file.
    void openStart()
    {
        TestFolders::writeBytes(path(), start);
        window->OpenFile(path(), false, false);
        ASSERT_EQ(editor().Text(), QString::fromUtf8(start));
    }

    // Saves with Ctrl+S's command and opens the file again; the editor's text once more, as the
    // file gave it. The messages shown on the way go into asked.
    QString savedAndReopened(QStringList* asked = nullptr)
    {
        const qsizetype before = host.messages.size();
        EXPECT_TRUE(window->_FileSave_Action());
        window->OpenFile(path(), false, false);
        if (asked)
            for (qsizetype i = before; i < host.messages.size(); ++i)
                asked->append(host.messages.at(i).message);
        return editor().Text();
    }

    void pasteWithCtrlV(const QString& clipboard)
    {
        host.clipboard = clipboard;
        QTest::keyClick(&editor(), Qt::Key_V, Qt::ControlModifier);
    }
};

// The text as the file gives it back: half of a surrogate pair is saved as "?" once the user
// says so (the save asks first).
QString asSaved(QString text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            text[i] = QLatin1Char('?');
    }
    return text;
}

std::string visible(const QString& text)
{
    std::string out;
    for (const QChar c : text) {
        if (c.unicode() >= 0x20 && c.unicode() < 0x7F)
            out += char(c.unicode());
        else
            out += "\\u" + QString::number(c.unicode(), 16).rightJustified(4, u'0').toStdString();
    }
    return out;
}

} // namespace

// "M1", NUL, "M2" from another program, pasted at a line's end by every way in, saved: the file
// holds "M1M2", and the program opens it again with the text it showed.
TEST_F(PastedCharacters, ANulFromAnotherProgramNeverReachesTheFile)
{
    open();
    showActive();
    host.messages.clear(); // the welcome notice
    host.selectionClipboardSupported = true;
    const QString withNul = QStringLiteral("M1") + QChar(0) + QStringLiteral("M2");
    const auto lineEnd = [this] {
        return static_cast<int>(editor().Text().indexOf(QStringLiteral("<a/>")) + 4);
    };
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"Ctrl+V", [&] { pasteWithCtrlV(withNul); }},
        {"Shift+Insert",
         [&] {
             host.clipboard = withNul;
             QTest::keyClick(&editor(), Qt::Key_Insert, Qt::ShiftModifier);
         }},
        {"a drop from another program",
         [&] {
             int x = 0;
             int y = 0;
             editor().XYAtCharPos(lineEnd(), x, y);
             QMimeData data;
             data.setText(withNul);
             const QPoint p(x + 1, y - editor().TextHeight() / 2);
             QDragEnterEvent enter(p, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(&editor(), &enter);
             QDragMoveEvent move(p, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(&editor(), &move);
             QDropEvent drop(p, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(&editor(), &drop);
             ASSERT_TRUE(drop.isAccepted());
         }},
        {"keys, one of which types a NUL",
         [&] {
             QTest::keyClicks(&editor(), QStringLiteral("M1"));
             QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(QChar(0)));
             QApplication::sendEvent(&editor(), &press);
             QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(QChar(0)));
             QApplication::sendEvent(&editor(), &release);
             QTest::keyClicks(&editor(), QStringLiteral("M2"));
         }},
    };
    for (const auto& [way, put] : ways) {
        SCOPED_TRACE(way);
        openStart();
        editor().setFocus();
        editor().changeSelection(lineEnd(), 0, false);
        put();
        const QString shown = editor().Text();
        EXPECT_FALSE(shown.contains(QChar(0))) << visible(shown);
        EXPECT_TRUE(shown.contains(QStringLiteral("<a/>M1M2\n"))) << visible(shown);
        QStringList asked;
        EXPECT_EQ(visible(savedAndReopened(&asked)), visible(shown));
        EXPECT_TRUE(asked.isEmpty()) << asked.join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(TestFolders::readBytes(path()).contains('\0'));
    }
    // A paste of NULs alone changes nothing, not even a selection it would replace.
    openStart();
    editor().changeSelection(2, 3, false);
    pasteWithCtrlV(QString(2, QChar(0)));
    EXPECT_EQ(editor().Text(), QString::fromUtf8(start));
}

// The paste sweep: runs of random code points (controls, NUL, lone halves of surrogate pairs,
// noncharacters, every plane) pasted by Ctrl+V at random places and over random selections: the text is what
// the paste rule gives, and the saved file opens again as the editor held it (a lone half, which the save
// asks about, as "?").
TEST_F(PastedCharacters, RandomCodePointsPastedSavedAndReopenedComeBackAsShown)
{
    open();
    showActive();
    host.messages.clear();
    QRandomGenerator random(9104);
    const auto codePoint = [&]() -> char32_t {
        switch (random.bounded(7)) {
        case 0:
            return random.bounded(0x20u); // C0 controls, NUL, tab, CR and LF among them
        case 1:
            return 0x7F + random.bounded(0x21u); // DEL and the C1 controls
        case 2:
            return 0xD800 + random.bounded(0x800u); // half of a surrogate pair, alone
        case 3:
            return random.bounded(2) ? 0xFFFE + random.bounded(2u) : 0xFDD0 + random.bounded(0x20u);
        case 4:
            return 0x10000 + random.bounded(0x100000u); // every plane above the first
        case 5:
            return 0x20 + random.bounded(0x60u);
        default:
            return 0xA0 + random.bounded(0xD800u - 0xA0u);
        }
    };
    host.setDefaultMessageAnswer(MessageAnswer::Action); // "Save anyway, with "?" in its place?"
    for (int round = 0; round < 150; ++round) {
        QString pasted;
        const int count = 1 + int(random.bounded(6));
        for (int i = 0; i < count; ++i) {
            const char32_t c = codePoint();
            pasted += QString::fromUcs4(&c, 1);
        }
        SCOPED_TRACE("round " + std::to_string(round) + ": " + visible(pasted));
        openStart();
        const QString text = editor().Text();
        // Anywhere after the root's start tag (a character before it is no part of the skin),
        // over a selection every third time.
        const int first = int(text.indexOf(u'>')) + 1;
        const int caret = first + int(random.bounded(int(text.size()) - first + 1));
        const int end =
            random.bounded(3) == 0 ? caret + int(random.bounded(int(text.size()) - caret + 1)) : caret;
        editor().setFocus();
        editor().changeSelection(caret, end - caret, false);
        pasteWithCtrlV(pasted);
        const QString shown = editor().Text();
        ASSERT_EQ(visible(shown),
                  visible(PasteRule::expected(text, caret, end, pasted, QStringLiteral("\n"))));
        // A file that ended with a line end keeps one (README "Files").
        const QString kept = shown.endsWith(u'\n') ? shown : shown + u'\n';
        ASSERT_EQ(visible(savedAndReopened()), visible(asSaved(kept)));
    }
}
