// The paste sweep: blocks of every kind pasted by every paste path (Ctrl+V, Edit › Paste, the
// editor's own menu, the ribbon's Edit menu, the middle click) at every column of indented lines
// (blanks, a tab, both), in texts with LF and with CR LF line ends. Whatever the path, the
// bytes outside the pasted block are the text's own: the caret's line keeps every byte, no line
// end of the block is dropped, and a block of whole lines pasted into a line's indentation goes
// in before that line, bringing its own indentation.

#include "MainWindowTestSupport.h"

#include "app/MenuBar1.h"
#include "editor/CodeEditField.h"
#include "editor/LineManager.h"
#include "support/PasteRule.h"

#include <QAction>

#include <functional>

namespace {

class BytesKeptPaste : public MainWindowFixture
{
};

// Indented lines of each kind, each between two lines that must stay as they are.
const char* const kIndented[] = {
    "        <text align=\"left\" x=\"4\"/>",
    "\t<info/>",
    "  \t  <!-- a note -->",
};

// One indented line of the sweep, with LF or CR LF line ends: each is a test of its own, so
// that the sweep's pastes (some thousands) spread over the processors.
struct PastedLine
{
    int line;
    bool crlf;
};

class BytesKeptPasteSweep : public BytesKeptPaste, public ::testing::WithParamInterface<PastedLine>
{
};

} // namespace

TEST_P(BytesKeptPasteSweep, EveryBlockByEveryPathAtEveryColumnKeepsTheTextsOwnBytes)
{
    open();
    MainWindow& w = showActive();
    CodeEditField* editor = w.Skin_EditField();
    host.selectionClipboardSupported = true;
    const struct
    {
        const char* kind;
        const char* text;
    } blocks[] = {
        {"whole lines with their own indentation", "        <pos x=\"10\" y=\"20\"/>\n    </button>\n"},
        {"whole lines indented with tabs", "\t<off/>\n\t\t<on/>\n"},
        {"whole lines without indentation", "<a/>\n<b/>\n"},
        {"whole lines with CR LF", "  <c/>\r\n  <d/>\r\n"},
        {"part of a line", "x=\"10\" y"},
        {"lines whose last has no end", "<a>\n  <b/>"},
        {"one line without its end", "        <pos x=\"10\"/>"},
    };
    const auto caretPoint = [editor] {
        int x = 0;
        int y = 0;
        editor->XYAtCharPos(editor->CaretPos(), x, y);
        return QPoint(x + 1, y - editor->TextHeight() / 2);
    };
    const std::pair<const char*, std::function<void()>> paths[] = {
        {"Ctrl+V", [&] { QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier); }},
        {"Edit > Paste",
         [&] {
             QAction* item = static_cast<MenuBar1*>(w.menuBar())->Item(QStringLiteral("EditPaste"));
             ASSERT_NE(item, nullptr);
             item->trigger();
         }},
        {"the editor's menu",
         [&] {
             const QPoint p = caretPoint();
             const QString caption =
                 static_cast<MenuBar1*>(w.menuBar())->Item(QStringLiteral("EditPaste"))->text();
             host.queueMenu(QString());
             editor->showContextualMenu(p.x(), p.y());
             const MenuEntry* paste = nullptr;
             for (const MenuEntry& entry : host.menus.last())
                 if (!entry.separator && entry.text == caption)
                     paste = &entry;
             ASSERT_NE(paste, nullptr);
             host.queueMenu(paste->tag);
             editor->showContextualMenu(p.x(), p.y());
         }},
        {"the ribbon's Edit menu",
         [&] {
             MenuEntry entry;
             entry.tag = QStringLiteral("Paste");
             w.TriggerEvent(2, {QStringLiteral("Modification"), QStringLiteral("Edit")}, &entry);
         }},
        {"middle click", [&] { QTest::mouseClick(editor, Qt::MiddleButton, Qt::NoModifier, caretPoint()); }},
    };

    const QString ending = GetParam().crlf ? QStringLiteral("\r\n") : QStringLiteral("\n");
    const QString line = QString::fromUtf8(kIndented[GetParam().line]);
    const QString text =
        QStringLiteral("<skin>") + ending + line + ending + QStringLiteral("</skin>") + ending;
    const int lineStart = int(text.indexOf(ending)) + int(ending.size());
    int pastes = 0;
    for (int column = 0; column <= line.size(); ++column) {
        const int caret = lineStart + column;
        for (const auto& block : blocks) {
            const QString pasted = QString::fromUtf8(block.text);
            const QString expected = PasteRule::expected(text, caret, pasted, ending);
            for (const auto& [path, paste] : paths) {
                SCOPED_TRACE(std::string(block.kind) + " by " + path + " at column " +
                             std::to_string(column) + " of \"" + line.toStdString() + "\"" +
                             (ending.size() == 2 ? " (CR LF)" : " (LF)"));
                editor->setText(text);
                editor->setFocus();
                editor->changeSelection(caret, 0, false);
                ASSERT_EQ(editor->CaretPos(), caret);
                host.clipboard = pasted;
                host.selectionClipboard = pasted;
                paste();
                ++pastes;
                ASSERT_EQ(editor->Text().toStdString(), expected.toStdString());
                // One undo gives the text back as it was.
                editor->Undo();
                ASSERT_EQ(editor->Text().toStdString(), text.toStdString());
            }
        }
    }
    // Every path pasted every block at every column.
    EXPECT_EQ(pastes, (line.size() + 1) * qsizetype(std::size(blocks)) * qsizetype(std::size(paths)));
}

namespace {

std::string pastedLineName(const ::testing::TestParamInfo<PastedLine>& info)
{
    const char* const kinds[] = {"Blanks", "Tab", "BlanksAndTab"};
    return std::string(kinds[info.param.line]) + (info.param.crlf ? "CrLf" : "Lf");
}

} // namespace

INSTANTIATE_TEST_SUITE_P(EveryIndentedLine, BytesKeptPasteSweep,
                         ::testing::Values(PastedLine{0, false}, PastedLine{1, false}, PastedLine{2, false},
                                           PastedLine{0, true}, PastedLine{1, true}, PastedLine{2, true}),
                         pastedLineName);

// The rule's three cases on one indented line, written out: whole lines at column 8 go in before
// the line, which keeps its eight blanks; at the line's end they go in at the caret with their
// last line end; a part of a line goes in at the caret.
TEST_F(BytesKeptPaste, TheCaretsLineKeepsItsIndentation)
{
    open();
    MainWindow& w = showActive();
    CodeEditField* editor = w.Skin_EditField();
    const QString text = QStringLiteral("<skin>\n        <text align=\"left\"/>\n\t<info/>\n</skin>\n");
    const struct
    {
        int caret;
        const char* pasted;
        const char* result;
    } cases[] = {
        {15, "        <pos x=\"10\" y=\"20\"/>\n    </button>\n",
         "<skin>\n        <pos x=\"10\" y=\"20\"/>\n    </button>\n        <text "
         "align=\"left\"/>\n\t<info/>\n</skin>\n"},
        {11, "        <pos x=\"10\" y=\"20\"/>\n    </button>\n",
         "<skin>\n        <pos x=\"10\" y=\"20\"/>\n    </button>\n        <text "
         "align=\"left\"/>\n\t<info/>\n</skin>\n"},
        {35, "        <pos x=\"10\" y=\"20\"/>\n    </button>\n",
         "<skin>\n        <text align=\"left\"/>        <pos x=\"10\" y=\"20\"/>\n    "
         "</button>\n\n\t<info/>\n</skin>\n"},
        {37, "\t<off/>\n", "<skin>\n        <text align=\"left\"/>\n\t<off/>\n\t<info/>\n</skin>\n"},
        {15, "x=\"1\" ", "<skin>\n        x=\"1\" <text align=\"left\"/>\n\t<info/>\n</skin>\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caret);
        editor->setText(text);
        editor->setFocus();
        editor->changeSelection(c.caret, 0, false);
        host.clipboard = QString::fromUtf8(c.pasted);
        QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(editor->Text().toStdString(), std::string(c.result));
    }
}
