#include "editor/CodeEditField.h"
#include "editor/HighlightDefinition.h"
#include "editor/LineManager.h"
#include "editor/TextLine.h"
#include "platform/Folders.h"
#include "platform/Host.h"
#include "platform/TextFile.h"
#include "platform/Ticks.h"
#include "skin/Indent.h"
#include "support/ElementLines.h"
#include "support/ScriptedHost.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>

#include <map>
#include <memory>
#include <vector>

namespace {

QString definitionText()
{
    QFile file(Folders::resources() + QStringLiteral("/Text/XmlHighlight.xml"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

class IndentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Host::install(&host);
        // A clock that moves on with every read: each group of edits gets an id of its own.
        Ticks::setSource([this] { return clock += 1000; });
        editor = std::make_unique<CodeEditField>();
        editor->resize(400, 300);
        editor->setTextSize(12);
        editor->show();
        definition = std::make_shared<HighlightDefinition>();
        ASSERT_TRUE(definition->LoadFromXml(definitionText()));
        editor->setSyntaxDefinition(definition);
        // The program's setting is a tab here: a text without indentation of its own gets tabs.
        savedIndentation = Indent::indentation;
        Indent::indentation = QStringLiteral("\t");
    }
    void TearDown() override
    {
        Indent::indentation = savedIndentation;
        editor.reset();
        Ticks::setSource({});
        Host::install(nullptr);
    }

    void load(const QString& text)
    {
        editor->setText(text);
        editor->finishHighlighting();
    }

    // A typed key as the key handling does it: the character, then the caret line's
    // indentation when it is a line break or the line closes a block.
    void typeKey(const QString& key)
    {
        editor->Replace_private(editor->SelStart(), editor->SelLength(), key, -1, false, false);
        editor->finishHighlighting();
        TextLine* line = editor->lines()->getLine(editor->CaretLine());
        if (line && (key == QLatin1String("\r") || line->isBlockEnd))
            if (editor->IndentLine_private(editor->CaretLine(), false))
                editor->InvalidateLine(editor->CaretLine());
        editor->finishHighlighting();
    }

    TestFolders folders;
    ScriptedHost host;
    qint64 clock = 100000;
    std::unique_ptr<CodeEditField> editor;
    std::shared_ptr<HighlightDefinition> definition;
    QString savedIndentation;
};

} // namespace

TEST_F(IndentTest, ReturnAfterAnIndentedStartTagIndentsOneLevelDeeper)
{
    load(QStringLiteral("<skin>\n\t<group>"));
    editor->changeSelection(editor->TextLength(), 0, false);
    editor->CurrentEventID = 500;
    typeKey(QStringLiteral("\r"));
    EXPECT_EQ(editor->Text(), QStringLiteral("<skin>\n\t<group>\n\t\t"));
    EXPECT_EQ(editor->CaretPos(), editor->TextLength());
    // One undo takes the line break and its indentation.
    editor->Undo();
    EXPECT_EQ(editor->Text(), QStringLiteral("<skin>\n\t<group>"));

    // A line broken before text that has its own whitespace keeps it behind the indentation.
    load(QStringLiteral("\t<group>  <a/>\n"));
    editor->changeSelection(8, 0, false);
    typeKey(QStringLiteral("\r"));
    EXPECT_EQ(editor->Text(), QStringLiteral("\t<group>\n\t\t  <a/>\n"));
}

// Enter after a start tag and re-indenting the whole text write the text's own step: blanks of
// its step in a text indented with blanks, tabs in one indented with tabs, the setting only in a
// text with no indentation.
TEST_F(IndentTest, NewIndentationIsMadeOfTheTextsOwnStep)
{
    struct Case
    {
        const char* name;
        QString setting;
        QString text;      // Enter goes at the end of its second line
        QString newLine;   // the indentation Enter gives the new line
        QString scrambled; // the text with some of its indentation taken away or wrong
        QString reindented;
    };
    const QString skin = QStringLiteral("<skin>\n%1<group name=\"a\">\n%1%1<a/>\n%1</group>\n</skin>");
    const std::vector<Case> cases = {
        {"four blanks", QStringLiteral("\t"), skin.arg(QStringLiteral("    ")), QStringLiteral("        "),
         QStringLiteral("<skin>\n    <group name=\"a\">\n<a/>\n        </group>\n</skin>"),
         skin.arg(QStringLiteral("    "))},
        {"two blanks", QStringLiteral("\t"), skin.arg(QStringLiteral("  ")), QStringLiteral("    "),
         QStringLiteral("<skin>\n  <group name=\"a\">\n<a/>\n</group>\n</skin>"),
         skin.arg(QStringLiteral("  "))},
        {"tabs", QStringLiteral("  "), skin.arg(QStringLiteral("\t")), QStringLiteral("\t\t"),
         QStringLiteral("<skin>\n\t<group name=\"a\">\n<a/>\n  </group>\n</skin>"),
         skin.arg(QStringLiteral("\t"))},
        {"none, the setting", QStringLiteral("   "), skin.arg(QString()), QStringLiteral("   "),
         skin.arg(QString()), skin.arg(QStringLiteral("   "))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Indent::indentation = c.setting;
        load(c.text);
        const int afterGroup = int(c.text.indexOf(QLatin1String("\">")) + 2);
        editor->changeSelection(afterGroup, 0, false);
        typeKey(QStringLiteral("\r"));
        EXPECT_EQ(editor->GetLine(2).toStdString(), (c.newLine + QLatin1Char('\n')).toStdString());

        // The whole text re-indented.
        load(c.scrambled);
        editor->ReindentText();
        EXPECT_EQ(editor->Text().toStdString(), c.reindented.toStdString());

        // Visual indentation takes the whitespace away; leaving it writes the step it took.
        load(c.text);
        editor->setIndentVisually(true);
        editor->finishHighlighting();
        editor->setIndentVisually(false);
        EXPECT_EQ(editor->Text().toStdString(), c.reindented.toStdString());
    }
}

TEST_F(IndentTest, TypingOnAClosingTagLineAlignsItWithItsOpenerOnce)
{
    load(QStringLiteral("<skin>\n\t<group>\n\t\t<a/>\n\t\t\t</group"));
    editor->changeSelection(editor->TextLength(), 0, false);
    typeKey(QStringLiteral(">"));
    EXPECT_EQ(editor->GetLine(3), QStringLiteral("\t</group>"));
    // Further keys on the line do not indent it again.
    typeKey(QStringLiteral(" "));
    typeKey(QStringLiteral(" "));
    EXPECT_EQ(editor->GetLine(3), QStringLiteral("\t</group>  "));
    EXPECT_EQ(editor->CaretPos(), editor->TextLength());
}

TEST_F(IndentTest, ReindentingTheTextAndItsLineRules)
{
    // The text's one growth from a tag line to the next is six blanks: its own step.
    load(QStringLiteral("  <skin>\n<group>\n<a/>\n      </group>\n</skin>"));
    editor->ReindentText();
    EXPECT_EQ(editor->Text().toStdString(),
              "<skin>\n      <group>\n            <a/>\n      </group>\n</skin>");
    load(QStringLiteral("<skin>\n<group>\n<a/>\n</group>\n</skin>"));
    editor->ReindentText();
    EXPECT_EQ(editor->Text().toStdString(), "<skin>\n\t<group>\n\t\t<a/>\n\t</group>\n</skin>");
    EXPECT_EQ(CodeEditField::indentStr(3), QStringLiteral("\t\t\t"));
    EXPECT_EQ(CodeEditField::indentStr(0), QString());
    EXPECT_EQ(CodeEditField::indentStr(-2), QString());
    EXPECT_TRUE(editor->IndentLine_private(99, true)); // no such line
    // Line 0 has no reference line: reindenting removes its whitespace, indenting keeps it.
    load(QStringLiteral("\t<skin>"));
    EXPECT_FALSE(editor->IndentLine_private(0, false));
    EXPECT_EQ(editor->Text(), QStringLiteral("\t<skin>"));
    EXPECT_TRUE(editor->IndentLine_private(0, true));
    EXPECT_EQ(editor->Text(), QStringLiteral("<skin>"));
}

TEST_F(IndentTest, WithoutADefinitionNothingIsIndented)
{
    editor->setSyntaxDefinition(nullptr);
    load(QStringLiteral("<skin>\n<a/>"));
    editor->lines()->getLine(1)->setIndent(20);
    EXPECT_FALSE(editor->IndentLine_private(1, true));
    EXPECT_EQ(editor->lines()->getLine(1)->indent(), 0);
    EXPECT_EQ(editor->Text(), QStringLiteral("<skin>\n<a/>"));
}

TEST_F(IndentTest, ContinuationLinesIndentOnceAndTheRunEndsAtItsStart)
{
    QString text = definitionText();
    text.replace(
        QStringLiteral("<symbols>"),
        QStringLiteral("<lineContinuationMarker indent=\"1\">\\\\$</lineContinuationMarker><symbols>"));
    auto continued = std::make_shared<HighlightDefinition>();
    ASSERT_TRUE(continued->LoadFromXml(text));
    editor->setSyntaxDefinition(continued);
    load(QStringLiteral("<skin>\na \\\nb \\\nc\nd"));
    editor->ReindentText();
    EXPECT_EQ(editor->Text().toStdString(), "<skin>\n\ta \\\n\t\tb \\\n\t\tc\n\td");
}

TEST_F(IndentTest, VisualIndentationIsOneUndoableChangeThatKeepsTheHistory)
{
    load(QStringLiteral("<skin>\n\t<group>\n\t\t<a/>\n\t</group>\n</skin>"));
    editor->changeSelection(0, 0, false);
    editor->Insert(0, QStringLiteral("x"));
    editor->Remove_private(0, 1, false);
    editor->finishHighlighting();
    ASSERT_TRUE(editor->CanUndo());

    editor->setIndentVisually(true);
    editor->finishHighlighting();
    EXPECT_EQ(editor->Text(), QStringLiteral("<skin>\n<group>\n<a/>\n</group>\n</skin>"));
    LineManager* lm = editor->lines();
    EXPECT_EQ(lm->getLine(0)->indent(), 0);
    EXPECT_EQ(lm->getLine(1)->indent(), 16);
    EXPECT_EQ(lm->getLine(2)->indent(), 32);
    EXPECT_EQ(lm->getLine(3)->indent(), 16);
    EXPECT_EQ(lm->getLine(4)->indent(), 0);

    // The same value again changes nothing.
    editor->setIndentVisually(true);
    EXPECT_EQ(lm->getLine(2)->indent(), 32);

    // One undo brings the whitespace back; the edits before it are still there to undo.
    editor->Undo();
    EXPECT_EQ(editor->Text(), QStringLiteral("<skin>\n\t<group>\n\t\t<a/>\n\t</group>\n</skin>"));
    EXPECT_TRUE(editor->CanUndo());
}

TEST_F(IndentTest, LeavingVisualIndentationWritesTabsAgain)
{
    load(QStringLiteral("<skin>\n\t<group>\n\t\t<a/>\n\t</group>\n</skin>"));
    editor->setIndentVisually(true);
    editor->finishHighlighting();
    editor->setIndentVisually(false);
    EXPECT_EQ(editor->Text(), QStringLiteral("<skin>\n\t<group>\n\t\t<a/>\n\t</group>\n</skin>"));
    for (int i = 0; i < editor->LineCount(); ++i)
        EXPECT_EQ(editor->lines()->getLine(i)->indent(), 0);
}

// ---- Folding commands.

class FoldingCommandsTest : public IndentTest
{
protected:
    // Blocks open on lines 1, 3 (inside 1) and 17; line 20 closes the skin.
    QString text()
    {
        QStringList lines{QStringLiteral("<skin>"),     QStringLiteral("\t<group>"),
                          QStringLiteral("\t\t<a/>"),   QStringLiteral("\t\t<panel>"),
                          QStringLiteral("\t\t\t<b/>"), QStringLiteral("\t\t</panel>"),
                          QStringLiteral("\t</group>")};
        for (int i = 7; i < 17; ++i)
            lines << QStringLiteral("\t<c%1/>").arg(i);
        lines << QStringLiteral("\t<list>") << QStringLiteral("\t\t<d/>") << QStringLiteral("\t</list>")
              << QStringLiteral("</skin>");
        return lines.join(u'\n');
    }
};

TEST_F(FoldingCommandsTest, SavedFoldsRestoreTheSameBlocks)
{
    editor->setEnableLineFoldings(true);
    load(text());
    editor->ToggleLineFold(3);
    editor->ToggleLineFold(17);
    EXPECT_EQ(editor->SaveFoldLines(), QStringLiteral("3|17"));

    CodeEditField restored;
    restored.resize(400, 300);
    restored.setSyntaxDefinition(definition);
    restored.setEnableLineFoldings(true);
    restored.setText(text());
    restored.finishHighlighting();
    for (const QString& piece : editor->SaveFoldLines().split(u'|'))
        restored.ToggleLineFold(piece.toInt());
    EXPECT_EQ(restored.SaveFoldLines(), QStringLiteral("3|17"));
    EXPECT_FALSE(restored.lines()->getLine(4)->visible);
    EXPECT_FALSE(restored.lines()->getLine(18)->visible);

    // Nested folded blocks inside a folded block are listed too; a line that opens nothing
    // is ignored when restoring.
    editor->ToggleLineFold(1);
    EXPECT_EQ(editor->SaveFoldLines(), QStringLiteral("1|3|17"));
    editor->ToggleLineFold(8);
    EXPECT_EQ(editor->SaveFoldLines(), QStringLiteral("1|3|17"));
    editor->UnfoldAllLines();
    EXPECT_EQ(editor->SaveFoldLines(), QString());
}

TEST_F(FoldingCommandsTest, FoldingAllMovesTheCaretOutOfHiddenLines)
{
    editor->setEnableLineFoldings(true);
    load(text());
    const int caret = editor->lines()->getLine(4)->Offset() + 2; // inside the nested block
    editor->changeSelection(caret, 0, false);
    editor->FoldAllLines();
    EXPECT_EQ(editor->SaveFoldLines(), QStringLiteral("0|1|3|17"));
    // The outermost folded block around the caret opens on line 0.
    EXPECT_EQ(editor->CaretPos(), 0);
    EXPECT_EQ(editor->SelLength(), 0);
    EXPECT_TRUE(editor->lines()->getLine(editor->CaretLine())->visible);
}

TEST_F(FoldingCommandsTest, FoldingTheBlockAtTheCaret)
{
    editor->setEnableLineFoldings(true);
    load(text());
    // Folding elsewhere leaves the caret and the selection alone.
    const int inList = editor->lines()->getLine(18)->Offset() + 1;
    editor->changeSelection(inList, 2, false);
    editor->ToggleLineFold(3);
    EXPECT_EQ(editor->SelStart(), inList);
    EXPECT_EQ(editor->SelLength(), 2);
    editor->ToggleLineFold(3);

    editor->changeSelection(inList, 0, false);
    editor->FoldBlockAtCaretPos();
    EXPECT_EQ(editor->SaveFoldLines(), QStringLiteral("17"));
    EXPECT_EQ(editor->CaretPos(), editor->lines()->getLine(17)->Offset());
}

TEST_F(FoldingCommandsTest, WithFoldingOffTheCommandsDoNothingButTheFlagsAreReported)
{
    editor->setEnableLineFoldings(true);
    load(text());
    editor->ToggleLineFold(17);
    editor->setEnableLineFoldings(false); // shows everything again
    EXPECT_EQ(editor->SaveFoldLines(), QString());
    editor->lines()->getLine(3)->folded = true;
    editor->FoldAllLines();
    editor->ToggleLineFold(1);
    editor->changeSelection(editor->lines()->getLine(4)->Offset(), 0, false);
    editor->FoldBlockAtCaretPos();
    EXPECT_EQ(editor->SaveFoldLines(), QStringLiteral("3"));
    editor->setEnableLineFoldings(true); // switching on folds nothing
    EXPECT_TRUE(editor->lines()->getLine(4)->visible);
}

// With the entire text kept indented, a colouring pass re-indents from below the caret's
// line on while lines keep changing.
TEST_F(IndentTest, AColouringPassKeepsTheWholeTextIndented)
{
    load(QStringLiteral("<skin>\n<a/>\n<b/>\n</skin>"));
    editor->setKeepEntireTextIndented(true);
    editor->changeSelection(5, 0, false);
    editor->Insert(5, QStringLiteral(" "));
    editor->finishHighlighting();
    QTRY_COMPARE_WITH_TIMEOUT(editor->Text(), QStringLiteral("<skin >\n\t<a/>\n\t<b/>\n</skin>"), 30000);
}

// The same from the keyboard: Return after an indented start tag, then a closing tag typed
// on the new line.
TEST_F(IndentTest, ReturnAndAClosingTagFromTheKeyboard)
{
    load(QStringLiteral("<skin>\n\t<group>"));
    editor->changeSelection(editor->TextLength(), 0, false);
    QTest::keyClick(editor.get(), Qt::Key_Return);
    editor->finishHighlighting();
    EXPECT_EQ(editor->Text(), QStringLiteral("<skin>\n\t<group>\n\t\t"));
    for (QChar c : QStringLiteral("</group>  ")) {
        QTest::keyClicks(editor.get(), QString(c));
        editor->finishHighlighting();
    }
    EXPECT_EQ(editor->Text(), QStringLiteral("<skin>\n\t<group>\n\t</group>  "));
}

// ---- Closing lines of elements whose start tag is written over several lines.

namespace {

// The text with the caret's place, marked "|", taken out; the mark's offset goes to caret.
QString withoutCaretMark(QString text, int* caret)
{
    *caret = int(text.indexOf(u'|'));
    text.remove(*caret, 1);
    return text;
}

} // namespace

// A closing line takes the leading whitespace of the line where its element's start tag
// begins, also when the tag's attributes go on over more lines; Enter after such a tag indents
// the new line one step deeper than that same line. The texts are typed into with the keys,
// in LF and CR LF files; "|" marks the caret before and after.
TEST_F(IndentTest, AClosingLineAlignsWithTheLineWhereItsStartTagBegins)
{
    struct Case
    {
        const char* name;
        QString text;
        QString keys; // "\r" is the Return key
        QString expected;
    };
    // Published style: four blanks, attributes lined up under the first one.
    const QString wrapped = QStringLiteral("<skin>\n"
                                           "  <panel name=\"p\">\n"
                                           "    <slider name=\"x\"\n"
                                           "            action=\"y\"\n"
                                           "            width=\"10\">\n"
                                           "      <size x=\"1\"/>\n"
                                           "%1\n"
                                           "  </panel>\n"
                                           "</skin>");
    const QString nested = QStringLiteral("<skin>\n"
                                          "\t<panel name=\"p\"\n"
                                          "\t       visible=\"yes\">\n"
                                          "\t\t<button action=\"play\"\n"
                                          "\t\t        deck=\"1\">\n"
                                          "\t\t\t<size x=\"1\"/>\n"
                                          "%1\n"
                                          "%2\n"
                                          "</skin>");
    const std::vector<Case> cases = {
        {"wrapped, a letter at the end", wrapped.arg(QStringLiteral("    </slider>|")), QStringLiteral("T"),
         wrapped.arg(QStringLiteral("    </slider>T|"))},
        {"wrapped, a blank at the end", wrapped.arg(QStringLiteral("    </slider>|")), QStringLiteral(" "),
         wrapped.arg(QStringLiteral("    </slider> |"))},
        {"wrapped, a letter in the middle", wrapped.arg(QStringLiteral("    </sli|der>")),
         QStringLiteral("T"), wrapped.arg(QStringLiteral("    </sliT|der>"))},
        // The line closes a block once it is coloured again: from the key after the ">" on.
        {"wrapped, the closing line too deep", wrapped.arg(QStringLiteral("            </slider|")),
         QStringLiteral(">T"), wrapped.arg(QStringLiteral("    </slider>T|"))},
        {"wrapped, the closing line at the margin", wrapped.arg(QStringLiteral("</slider>|")),
         QStringLiteral("T"), wrapped.arg(QStringLiteral("    </slider>T|"))},
        {"wrapped, typed to the end", wrapped.arg(QStringLiteral("      |")), QStringLiteral("</slider> x"),
         wrapped.arg(QStringLiteral("    </slider> x|"))},
        {"start tag on one line",
         wrapped.arg(QStringLiteral("    </slider>|"))
             .replace(QStringLiteral("\"\n            action=\"y\"\n            width"),
                      QStringLiteral("\" action=\"y\" width")),
         QStringLiteral("T"),
         wrapped.arg(QStringLiteral("    </slider>T|"))
             .replace(QStringLiteral("\"\n            action=\"y\"\n            width"),
                      QStringLiteral("\" action=\"y\" width"))},
        {"start tag over two lines",
         wrapped.arg(QStringLiteral("    </slider>|"))
             .replace(QStringLiteral("\"\n            action"), QStringLiteral("\" action")),
         QStringLiteral("T"),
         wrapped.arg(QStringLiteral("    </slider>T|"))
             .replace(QStringLiteral("\"\n            action"), QStringLiteral("\" action"))},
        {"start tag on one line, the closing line too deep",
         wrapped.arg(QStringLiteral("        </slider>|"))
             .replace(QStringLiteral("\"\n            action=\"y\"\n            width"),
                      QStringLiteral("\" action=\"y\" width")),
         QStringLiteral("T"),
         wrapped.arg(QStringLiteral("    </slider>T|"))
             .replace(QStringLiteral("\"\n            action=\"y\"\n            width"),
                      QStringLiteral("\" action=\"y\" width"))},
        {"the tag's name alone on its first line",
         wrapped.arg(QStringLiteral("    </slider>|"))
             .replace(QStringLiteral("<slider name"), QStringLiteral("<slider\n            name")),
         QStringLiteral("T"),
         wrapped.arg(QStringLiteral("    </slider>T|"))
             .replace(QStringLiteral("<slider name"), QStringLiteral("<slider\n            name"))},
        {"nested, tabs, the inner closing line",
         nested.arg(QStringLiteral("\t\t</button>|"), QStringLiteral("\t</panel>")), QStringLiteral("T"),
         nested.arg(QStringLiteral("\t\t</button>T|"), QStringLiteral("\t</panel>"))},
        {"nested, tabs, the outer closing line",
         nested.arg(QStringLiteral("\t\t</button>"), QStringLiteral("\t</panel>|")), QStringLiteral("T"),
         nested.arg(QStringLiteral("\t\t</button>"), QStringLiteral("\t</panel>T|"))},
        {"nested, tabs, both misplaced",
         nested.arg(QStringLiteral("\t\t        </button|"), QStringLiteral("\t       </panel>")),
         QStringLiteral(">T"),
         nested.arg(QStringLiteral("\t\t</button>T|"), QStringLiteral("\t       </panel>"))},
        {"nested, tabs, the outer one misplaced",
         nested.arg(QStringLiteral("\t\t</button>"), QStringLiteral("\t       </pa|nel>")),
         QStringLiteral("T"), nested.arg(QStringLiteral("\t\t</button>"), QStringLiteral("\t</paT|nel>"))},
        // Enter after a wrapped start tag goes one step deeper than the line the tag begins on;
        // inside the tag it keeps the line's own whitespace, as before.
        {"Enter after a wrapped start tag",
         wrapped.arg(QStringLiteral("    </slider>"))
             .replace(QStringLiteral("\"10\">"), QStringLiteral("\"10\">|")),
         QStringLiteral("\r"),
         wrapped.arg(QStringLiteral("    </slider>"))
             .replace(QStringLiteral("\"10\">"), QStringLiteral("\"10\">\n      |"))},
        {"Enter inside a wrapped start tag",
         wrapped.arg(QStringLiteral("    </slider>"))
             .replace(QStringLiteral("\"y\""), QStringLiteral("\"y\"|")),
         QStringLiteral("\r"),
         wrapped.arg(QStringLiteral("    </slider>"))
             .replace(QStringLiteral("\"y\""), QStringLiteral("\"y\"\n            |"))},
        {"Enter after a nested wrapped start tag, tabs",
         nested.arg(QStringLiteral("\t\t</button>"), QStringLiteral("\t</panel>"))
             .replace(QStringLiteral("\"yes\">"), QStringLiteral("\"yes\">|")),
         QStringLiteral("\r"),
         nested.arg(QStringLiteral("\t\t</button>"), QStringLiteral("\t</panel>"))
             .replace(QStringLiteral("\"yes\">"), QStringLiteral("\"yes\">\n\t\t|"))},
    };
    for (const QString& lineEnd : {QStringLiteral("\n"), QStringLiteral("\r\n")}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (lineEnd.size() > 1 ? ", CR LF" : ", LF"));
            int caret = 0;
            QString text = c.text;
            load(withoutCaretMark(text.replace(u'\n', lineEnd), &caret));
            editor->changeSelection(caret, 0, false);
            for (QChar key : c.keys) {
                if (key == u'\r')
                    QTest::keyClick(editor.get(), Qt::Key_Return);
                else
                    QTest::keyClicks(editor.get(), QString(key));
                editor->finishHighlighting();
            }
            int expectedCaret = 0;
            QString expected = c.expected;
            expected = withoutCaretMark(expected.replace(u'\n', lineEnd), &expectedCaret);
            EXPECT_EQ(editor->Text().toStdString(), expected.toStdString());
            EXPECT_EQ(editor->CaretPos(), expectedCaret);
        }
    }
}

// In the skins the tests ship, a letter typed at the end of a closing line that already stands
// where its start tag begins changes nothing but the letter.
TEST_F(IndentTest, TypingOnAnAlignedClosingLineOfAShippedSkinAddsOnlyTheLetter)
{
    QStringList files;
    for (const char* folder : {"corpus", "skin", "editor", "main_window", "element"}) {
        const QDir dir(TestFolders::dataFile(QLatin1String(folder)));
        for (const QString& name : dir.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name))
            files << dir.filePath(name);
    }
    ASSERT_GE(files.size(), 10);
    int checked = 0;
    int wrapped = 0;
    for (const QString& path : files) {
        SCOPED_TRACE(path.toStdString());
        QString text;
        ASSERT_TRUE(TextFile::ReadText(path, text));
        if (text.contains(u'\r'))
            continue;
        const QStringList lines = text.split(u'\n');
        std::vector<std::pair<int, int>> aligned; // closing line, start line
        for (const auto& [closing, start] : ElementLines::StartLinesOfClosingLines(text))
            if (ElementLines::LeadingWhitespace(lines.at(closing)) ==
                ElementLines::LeadingWhitespace(lines.at(start)))
                aligned.emplace_back(closing, start);
        // A sample of at most a dozen lines a skin, spread over it, keeps the walk short.
        const size_t every = std::max<size_t>(1, aligned.size() / 12);
        load(text);
        QStringList expected = lines;
        for (size_t k = 0; k < aligned.size(); k += every) {
            const auto [closing, start] = aligned.at(k);
            // The start tag goes on past its first line.
            wrapped += lines.at(start).count(u'<') > lines.at(start).count(u'>');
            SCOPED_TRACE(QStringLiteral("line %1: %2").arg(closing + 1).arg(lines.at(closing)).toStdString());
            TextLine* line = editor->lines()->getLine(closing);
            ASSERT_TRUE(line);
            editor->changeSelection(line->Offset() + line->Length() - line->delimiterLength, 0, false);
            QTest::keyClicks(editor.get(), QStringLiteral("T"));
            editor->finishHighlighting();
            expected[closing] += u'T';
            // The line itself is shown when it went wrong; the whole text must be the same too.
            const QString lineEnd = closing + 1 < expected.size() ? QStringLiteral("\n") : QString();
            EXPECT_EQ(editor->GetLine(closing).toStdString(), (expected.at(closing) + lineEnd).toStdString());
            const bool same = editor->Text() == expected.join(u'\n');
            EXPECT_TRUE(same);
            if (!same)
                break; // on to the next skin
            ++checked;
        }
    }
    EXPECT_GE(checked, 50);
    EXPECT_GE(wrapped, 5); // closing lines of wrapped start tags among them
}
