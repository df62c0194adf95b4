#include "MainWindowTestSupport.h"
#include "canvas/DisplayObjectInvisible.h"
#include "canvas/PanView.h"
#include "editor/CodeEditField.h"
#include "editor/LineManager.h"
#include "grid/AttrGridBox.h"
#include "grid/AttrGridLine.h"
#include "platform/CooperativeThread.h"
#include "skin/Indent.h"
#include "skin/PPTListModule.h"
#include "skin/TextSelection.h"
#include "support/LinesShown.h"
#include "tools/FindElement_Window.h"

#include <QImage>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>

#include <algorithm>
#include <functional>

namespace {

class MainWindowTextToolsTest : public MainWindowFixture
{
protected:
    MainWindow& window(const QString& text)
    {
        MainWindow& w = build();
        w.Skin_EditField()->setText(text);
        return w;
    }

    static void select(MainWindow& w, int x1, int y1, int x2, int y2)
    {
        w.Skin_Canvas()->setSelection(std::make_shared<PictureSelection>(x1, y1, x2, y2, false, QColor()));
        w.Skin_Canvas()->Selected = true;
    }
};

// ---- Writing the selection into the text ----

TEST_F(MainWindowTextToolsTest, InsertSizeAndPositionTextByWhatStandsBeforeTheCaret)
{
    // The program's setting is a tab here: a text with no indentation of its own gets tabs, one
    // indented with blanks its own step.
    const QString saved = Indent::indentation;
    Indent::indentation = QStringLiteral("\t");
    const QString tab(QChar(9));
    const QString blanks = QStringLiteral("    ");
    const QString rc = Module1::RC;
    const QString size = QStringLiteral("width=\"50\" height=\"20\"/>");
    const QString pos = QStringLiteral("x=\"10\" y=\"20\"/>");
    struct Case
    {
        const char* name;
        QString before;
        QString kind;
        QString inserted;
    };
    const std::vector<Case> cases = {
        {"sizepos", QStringLiteral("<button>"), QStringLiteral("sizepos"),
         rc + tab + QStringLiteral("<size ") + size + rc + tab + QStringLiteral("<pos ") + pos},
        {"size at the start", QString(), QStringLiteral("size"), rc + tab + QStringLiteral("<size ") + size},
        {"size after <size", QStringLiteral("<b>\n<size"), QStringLiteral("size"),
         QStringLiteral(" ") + size},
        {"size after <SIZE ", QStringLiteral("<b>\n<SIZE "), QStringLiteral("SIZE"), size},
        {"pos after />", QStringLiteral("<size width=\"1\" height=\"1\"/> "), QStringLiteral("pos"),
         tab + QStringLiteral("<pos ") + pos},
        {"pos after a blank", QStringLiteral("<pos "), QStringLiteral("pos"), pos},
        {"pos after a letter", QStringLiteral("<pos"), QStringLiteral("Pos"), QStringLiteral(" ") + pos},
        {"pos at the start", QString(), QStringLiteral("pos"), QStringLiteral(" ") + pos},
        {"sizepos in blanks", QStringLiteral("<b>\n    <c/>\n<button>"), QStringLiteral("sizepos"),
         rc + blanks + QStringLiteral("<size ") + size + rc + blanks + QStringLiteral("<pos ") + pos},
        {"pos after /> in blanks", QStringLiteral("<b>\n    <size width=\"1\" height=\"1\"/> "),
         QStringLiteral("pos"), blanks + QStringLiteral("<pos ") + pos},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString after = QStringLiteral("\n</b>");
        MainWindow& w = window(c.before + after);
        select(w, 10, 20, 59, 39);
        w.Skin_EditField()->setSelStart(int(c.before.size()));
        w.Write_XML(c.kind);
        EXPECT_EQ(w.Skin_EditField()->Text(), c.before + c.inserted + after);
        EXPECT_EQ(w.Skin_EditField()->SelStart(), c.before.size());
        EXPECT_EQ(w.Skin_EditField()->SelText(), c.inserted);
        EXPECT_TRUE(document().Text_Buffer[0].isEmpty());
        EXPECT_TRUE(document().Text_Buffer[1].isEmpty());
    }
    Indent::indentation = saved;
}

TEST_F(MainWindowTextToolsTest, LogoSizeLeavesTheWidthAndSelectedTextStays)
{
    MainWindow& w = window(QStringLiteral("<logo>\nKEEP\n</logo>"));
    select(w, 0, 0, 9, 42);
    w.Skin_EditField()->setSelStart(7);
    w.Skin_EditField()->setSelLength(4); // "KEEP" is selected: it stays, after the insertion
    // The grid edits a logo: its "Type" group's "Type" row says so. (A selection of no whole
    // element shows no rows, so the grid is given its rows once "KEEP" is selected.)
    auto header = std::make_shared<AttrGridLine>(QStringLiteral("Type"), QStringLiteral("Type"), true, 0);
    header->isHeader = true;
    auto type = std::make_shared<AttrGridLine>(QStringLiteral("Type"), QStringLiteral("Type"), true, 1);
    type->Value = QStringLiteral("Logo");
    w.GetAttrGrid().Lines = {header, type};
    ASSERT_EQ(w.GetAttrGrid().CellValue(QStringLiteral("Type.Type"), false), QStringLiteral("Logo"));
    w.Write_XML(QStringLiteral("size"));
    const QString text = w.Skin_EditField()->Text();
    EXPECT_TRUE(text.contains(QLatin1String("KEEP")));
    EXPECT_TRUE(text.indexOf(QLatin1String("<size ")) < text.indexOf(QLatin1String("KEEP")));
    EXPECT_TRUE(text.contains(QLatin1String("<size width=\"\" height=\"43\"/>")));
}

TEST_F(MainWindowTextToolsTest, WriteWithoutSelectionSaysSoAndChangesNothing)
{
    MainWindow& w = window(QStringLiteral("<b/>"));
    w.Skin_Canvas()->setSelection(nullptr);
    host.queueMessage(MessageAnswer::Action);
    w.Write_XML(QStringLiteral("pos"));
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_EQ(host.messages[0].message, QStringLiteral("Something bad happend, please try again.") +
                                            Module1::RC + "Error code = Write_XML");
    EXPECT_EQ(w.Skin_EditField()->Text(), QStringLiteral("<b/>"));
}

// ---- Position and action submenus ----

TEST_F(MainWindowTextToolsTest, PositionMenuOffersEachChildOnceByItsExactName)
{
    MainWindow& w = build();
    const QString element = QStringLiteral("<button x=\"1\" y=\"2\">\n"
                                           "<size width=\"70\" height=\"30\"/>\n"
                                           "<pos x=\"100\" y=\"200\"/>\n"
                                           "<downselected x=\"+0\" y=\"+60\"/>\n"
                                           "<down x=\"+0\" y=\"+30\"/>\n"
                                           "<selected x=\"+0\" y=\"+90\"/>\n"
                                           "<pos x=\"5\" y=\"5\"/>\n"
                                           "<page x=\"5\" y=\"5\"/>\n"
                                           "<over x=\"300\" y=\"200\"/>\n"
                                           "</button>");
    MenuEntry menu;
    w.SelectPositionMenu(element, menu);
    QStringList tags;
    for (const MenuEntry& item : menu.children)
        tags << item.tag;
    EXPECT_EQ(tags, QStringList({"button", "pos", "downselected", "down", "selected", "over"}));
    EXPECT_EQ(
        menu.children[1].text,
        QString(Language::Lng(QStringLiteral("SelectPosition"))).replace(QStringLiteral("%item"), "pos"));
    EXPECT_EQ(menu.children[1].shortcut, QStringLiteral("Clic"));
    EXPECT_TRUE(menu.children[2].shortcut.isEmpty());

    // The editor's contextual menu gets the same items as actions carrying their tags.
    QMenu actions;
    w.SelectPositionMenu(element, &actions);
    ASSERT_EQ(actions.actions().size(), tags.size());
    EXPECT_EQ(actions.actions()[1]->text(), menu.children[1].text);
    EXPECT_EQ(actions.actions()[3]->data().toString(), QStringLiteral("down"));
    EXPECT_EQ(actions.actions()[1]->property("shortcutText").toString(), QStringLiteral("Clic"));
}

TEST_F(MainWindowTextToolsTest, ActionMenuComesInPages)
{
    MainWindow& w = build();
    const QStringList saved = Module1::Action_list;
    Module1::Action_list = {"a0*|*zero", "a1", "a2*|*", "a3", "a4", "a5", "a6"};
    MenuEntry menu;
    w.PopulateActionMenu(menu, 0, 3);
    ASSERT_EQ(menu.children.size(), 4);
    EXPECT_EQ(menu.children[0].text, QStringLiteral("a0"));
    EXPECT_EQ(menu.children[1].text, QStringLiteral("a1"));
    EXPECT_EQ(menu.children[3].text, QStringLiteral("..."));
    const MenuEntry& second = menu.children[3];
    ASSERT_EQ(second.children.size(), 4);
    EXPECT_EQ(second.children[0].text, QStringLiteral("a3"));
    ASSERT_EQ(second.children[3].children.size(), 1);
    EXPECT_EQ(second.children[3].children[0].text, QStringLiteral("a6"));

    MenuEntry flat;
    w.PopulateActionMenu(flat, 2, 0);
    EXPECT_EQ(flat.children.size(), 5);
    MenuEntry none;
    w.PopulateActionMenu(none, 9, 3);
    EXPECT_TRUE(none.children.isEmpty());
    Module1::Action_list = saved;
}

// ---- Finding an element by position ----

const QString kFindText = QStringLiteral("<skin>\n"                               // 0
                                         "<button action=\"a\">\n"                // 1
                                         "<size width=\"50\" height=\"20\"/>\n"   // 2
                                         "<pos x=\"10\" y=\"10\"/>\n"             // 3
                                         "</button>\n"                            // 4
                                         "<panel id=\"p\">\n"                     // 5
                                         "<size width=\"100\" height=\"100\"/>\n" // 6
                                         "<pos x=\"0\" y=\"0\"/>\n"               // 7
                                         "</panel>\n"                             // 8
                                         "<browser>\n"                            // 9
                                         "<size width=\"200\" height=\"200\"/>\n" // 10
                                         "<pos x=\"0\" y=\"0\"/>\n"               // 11
                                         "</browser>\n"                           // 12
                                         "</skin>");                              // 13

QString selectedLines(MainWindow& w)
{
    return w.Skin_EditField()->SelText();
}

// The commands of the window that select a place in the text select it inside folded blocks
// too, and open the blocks that hide it: Find, a bookmark of the ribbon's menu, the canvas
// selecting an element's lines. Select All takes the whole text over the folds, and a copy and
// an erasure take all of it. Swept over folds of the published skin, among them the skin's own
// block, which reaches the text's last line, with and without a final line break.
TEST_F(MainWindowTextToolsTest, CommandsSelectingAPlaceOpenTheFoldsOverItAndSelectAllTakesEverything)
{
    QString skin = TestFolders::readFile(TestFolders::dataFile(QStringLiteral("skin/published_skin.xml")));
    if (skin.startsWith(QChar(0xFEFF)))
        skin.remove(0, 1);
    ASSERT_TRUE(skin.endsWith(u'\n'));
    // The syntax definition the editor folds by.
    ASSERT_TRUE(PPTListModule::Open());
    // The block of <text action="get_title">, whose hidden line 44 holds the only "speed", and
    // the skin's block from the end of its start tag on line 6.
    const int title = 40;
    const int speedLine = 44;
    struct Command
    {
        const char* name;
        std::function<void(MainWindow&)> run;
        std::function<QString(CodeEditField&)> selects;
    };
    const std::vector<Command> commands = {
        {"Find", [](MainWindow& w) { w.Find(QStringLiteral("speed"), QString()); },
         [](CodeEditField&) { return QStringLiteral("speed"); }},
        {"a bookmark of the ribbon's menu",
         [&](MainWindow& w) {
             MenuEntry entry;
             entry.text = QString::number(speedLine + 1) + QStringLiteral(": <scroll speed=\"2\"/>");
             w.Ribbon_MenuAction(QStringLiteral("Text"), QStringLiteral("Bookmarks"), entry);
         },
         [&](CodeEditField& e) { return e.GetLine(speedLine).chopped(1); }},
        {"the canvas selecting an element's lines",
         [&](MainWindow& w) {
             auto overlay = std::make_shared<DisplayObjectInvisible>(10, 20, 40, 20, QColor(), QColor());
             overlay->Tag = TextSelection{speedLine, speedLine, QString()};
             w.Skin_Canvas_ObjectSelected(overlay);
         },
         [&](CodeEditField& e) { return e.GetLine(speedLine); }},
    };
    for (const bool finalBreak : {true, false}) {
        const QString text = finalBreak ? skin : skin.chopped(1);
        for (const std::vector<int>& folded : std::vector<std::vector<int>>{{title}, {6}, {title, 6}}) {
            std::string layout = finalBreak ? "final line break, folded" : "no final line break, folded";
            for (const int line : folded)
                layout += " " + std::to_string(line);
            const auto load = [&]() -> MainWindow& {
                MainWindow& w = window(QString());
                CodeEditField& e = *w.Skin_EditField();
                e.setEnableLineFoldings(true);
                e.setText(text);
                e.finishHighlighting();
                for (const int line : folded) {
                    e.ToggleLineFold(line);
                    EXPECT_TRUE(e.lines()->getLine(line)->folded) << line;
                }
                e.changeSelection(0, 0, false);
                return w;
            };
            for (const Command& command : commands) {
                SCOPED_TRACE(layout + ": " + command.name);
                MainWindow& w = load();
                CodeEditField& e = *w.Skin_EditField();
                ASSERT_FALSE(e.lines()->getLine(speedLine)->visible);
                command.run(w);
                EXPECT_EQ(e.SelText().toStdString(), command.selects(e).toStdString());
                EXPECT_EQ(e.CaretLine(), speedLine);
                EXPECT_TRUE(e.lines()->getLine(speedLine)->visible);
            }
            SCOPED_TRACE(layout + ": Select All");
            MainWindow& w = load();
            CodeEditField& e = *w.Skin_EditField();
            const QString folds = e.SaveFoldLines();
            MenuEntry entry;
            entry.tag = QStringLiteral("SelectAll");
            w.Ribbon_MenuAction(QStringLiteral("Text"), QStringLiteral("Select"), entry);
            EXPECT_EQ(e.SelText().toStdString(), text.toStdString());
            EXPECT_EQ(e.SaveFoldLines(), folds);
            entry.tag = QStringLiteral("Copy");
            host.clipboard.clear();
            w.Ribbon_MenuAction(QStringLiteral("Text"), QStringLiteral("Edit"), entry);
            EXPECT_EQ(host.clipboard.toStdString(), text.toStdString());
            entry.tag = QStringLiteral("Erase");
            w.Ribbon_MenuAction(QStringLiteral("Text"), QStringLiteral("Edit"), entry);
            EXPECT_EQ(e.Text().toStdString(), "");
        }
    }
}

// The element finder (its window's Find button), the canvas selecting an element's lines and
// Find show what they select whole, with folded blocks above it, below it, around it, nested, or
// none; the first two move the view no further than it takes: the element's last line the bottom
// row shown whole where the view moved down to it, its first line the top row where the view
// moved up to it, and the view where it was when it showed the element already. What the editor
// shows is read from what it paints. The folds whose blocks do not hold the element stay folded, and the
// selection is the one made without folds. Over the published skin with three lines pasted in,
// from the text's start with the view at the top and with the view scrolled to the bottom.
TEST_F(MainWindowTextToolsTest, WhatACommandSelectsShowsWholeOverFoldedBlocks)
{
    QString skin = TestFolders::readFile(TestFolders::dataFile(QStringLiteral("skin/published_skin.xml")));
    if (skin.startsWith(QChar(0xFEFF)))
        skin.remove(0, 1);
    QStringList skinLines = skin.split(u'\n');
    for (int i = 0; i < 3; ++i)
        skinLines.insert(40, QStringLiteral("    <!-- pasted %1 -->").arg(3 - i));
    const QString text = skinLines.join(u'\n');
    ASSERT_TRUE(PPTListModule::Open());
    struct Target
    {
        const char* tag;
        const char* opening; // unique in the text
        QRect rect;
    };
    const Target targets[] = {{"scratchwave", "<scratchwave", QRect(200, 150, 600, 40)},
                              {"video", "<video", QRect(600, 40, 320, 180)},
                              {"button", "action=\"standalone_mode\"", QRect(60, 20, 80, 24)},
                              {"dropzone", "<dropzone", QRect(200, 80, 300, 60)}};
    // The blocks folded, by their elements' tags (an inner block before the block around it).
    const std::vector<std::vector<const char*>> layouts = {{},
                                                           {"visual", "multibutton"},
                                                           {"panel"},
                                                           {"visual", "panel"},
                                                           {"slider", "text", "textzone"},
                                                           {"visual", "led", "filelist"},
                                                           {"video", "led", "scratchwave"}};
    MainWindow& w = window(QString());
    CodeEditField& e = *w.Skin_EditField();
    ASSERT_TRUE(e.DisplayLineNumbers());
    FindElement_Window* finder = FindElement_Window::Shared(w);
    const int rows = e.height() / e.TextHeight();
    const auto lineOf = [&](const QString& what, int from = 0) {
        for (int line = from; line < e.LineCount(); ++line)
            if (e.GetLine(line).contains(what))
                return line;
        return -1;
    };
    // The line where an element's block starts (the end of its start tag).
    const auto blockOf = [&](const char* tag) {
        const QRegularExpression start(QStringLiteral("<%1[\\s>]").arg(QLatin1String(tag)));
        int line = 0;
        while (line < e.LineCount() && !start.match(e.GetLine(line)).hasMatch())
            ++line;
        while (line < e.LineCount() && !e.lines()->getLine(line)->isBlockStart)
            ++line;
        return line;
    };
    struct Command
    {
        const char* name;
        std::function<void(const Target&, int first, int last)> run;
        // The selection is the element's lines, else a match on its first line; Find scrolls on
        // for rows of context below a match.
        bool wholeElement;
    };
    const Command commands[] = {
        {"the element finder",
         [&](const Target& t, int, int) {
             finder->Show(t.rect.x(), t.rect.y(), t.rect.width(), t.rect.height());
             QTest::mouseClick(finder->PushButton1(), Qt::LeftButton);
         },
         true},
        {"the canvas",
         [&](const Target&, int first, int last) {
             auto overlay = std::make_shared<DisplayObjectInvisible>(10, 20, 40, 20, QColor(), QColor());
             overlay->Tag = TextSelection{first, last, QString()};
             w.Skin_Canvas_ObjectSelected(overlay);
         },
         true},
        {"Find", [&](const Target& t, int, int) { w.Find(QLatin1String(t.opening), QString()); }, false},
    };
    int moved = 0;
    int kept = 0;
    for (const std::vector<const char*>& layout : layouts) {
        for (const Target& target : targets) {
            for (const bool atTheBottom : {false, true}) {
                for (const Command& command : commands) {
                    std::string name = "folded:";
                    for (const char* tag : layout)
                        name += std::string(" ") + tag;
                    SCOPED_TRACE(name + "; " + command.name + " " + target.tag + " from the view at the " +
                                 (atTheBottom ? "bottom" : "top"));
                    e.UnfoldAllLines();
                    e.setEnableLineFoldings(true);
                    e.setText(text);
                    e.finishHighlighting();
                    std::vector<int> folded;
                    for (const char* tag : layout) {
                        folded.push_back(blockOf(tag));
                        e.ToggleLineFold(folded.back());
                        ASSERT_TRUE(e.lines()->getLine(folded.back())->folded) << tag;
                    }
                    QTest::keyClick(&e, Qt::Key_Home, Qt::ControlModifier);
                    ASSERT_EQ(e.CaretPos(), 0);
                    if (atTheBottom)
                        w.verticalSB()->setValue(w.verticalSB()->maximum());
                    const int first = lineOf(QLatin1String(target.opening));
                    const int last =
                        command.wholeElement
                            ? lineOf(QStringLiteral("</%1>").arg(QLatin1String(target.tag)), first)
                            : first;
                    ASSERT_GE(first, 0);
                    ASSERT_GE(last, first);
                    const QString folds = e.SaveFoldLines();
                    const std::vector<int> before = linesShownWhole(e);
                    ASSERT_EQ(int(before.size()), rows);

                    command.run(target, first, last);

                    if (command.wholeElement) {
                        const int start = e.CharPosAtLineNum(first);
                        EXPECT_EQ(e.SelText().toStdString(),
                                  text.mid(start, e.CharPosAtLineNum(last + 1) - start).toStdString());
                    } else {
                        EXPECT_EQ(e.SelText().toStdString(), target.opening);
                    }
                    for (const int line : folded) {
                        const bool holds = line < first && e.lines()->nextBlockEndLine(line, false) >= first;
                        EXPECT_TRUE(holds || e.lines()->getLine(line)->folded)
                            << "line " << line << " unfolded";
                    }
                    std::vector<int> selected;
                    for (int line = first; line <= last; ++line)
                        if (e.lines()->getLine(line)->visible)
                            selected.push_back(line);
                    ASSERT_FALSE(selected.empty());
                    const std::vector<int> after = linesShownWhole(e);
                    if (layout.size() == 2 && &target == &targets[0] && &command == &commands[0] &&
                        !atTheBottom)
                        saveScreenshot(e, QStringLiteral("element_found_below_folds.png"));
                    ASSERT_EQ(int(after.size()), rows);
                    const auto describe = [&] {
                        return "lines " + std::to_string(selected.front()) + " to " +
                               std::to_string(selected.back()) + "; shown " + std::to_string(before.front()) +
                               " to " + std::to_string(before.back()) + ", then " +
                               std::to_string(after.front()) + " to " + std::to_string(after.back());
                    };
                    for (const int line : selected)
                        EXPECT_TRUE(std::find(after.begin(), after.end(), line) != after.end())
                            << "line " << line << " not shown whole: " << describe();
                    if (e.SaveFoldLines() != folds || !command.wholeElement)
                        continue;
                    const auto isBefore = [&](int line) {
                        return std::find(before.begin(), before.end(), line) != before.end();
                    };
                    if (std::all_of(selected.begin(), selected.end(), isBefore)) {
                        EXPECT_EQ(after, before) << "the view moved: " << describe();
                        ++kept;
                    } else if (selected.back() > before.back()) {
                        EXPECT_EQ(after.back(), selected.back()) << "moved down: " << describe();
                        ++moved;
                    } else {
                        EXPECT_EQ(after.front(), selected.front()) << "moved up: " << describe();
                        ++moved;
                    }
                }
            }
        }
    }
    EXPECT_GT(moved, 60);
    EXPECT_GT(kept, 20);
    finder->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(MainWindowTextToolsTest, FindElementSelectsEachContainingElementInTurn)
{
    MainWindow& w = window(kFindText);
    w.Skin_EditField()->setSelStart(0);
    // The point (60, 30) is on the button's right and bottom edges: inside.
    w.FindElement(60, 30, 0, 0, false);
    EXPECT_TRUE(selectedLines(w).startsWith(QLatin1String("<button")));
    EXPECT_TRUE(selectedLines(w).endsWith(QLatin1String("</button>\n")));
    // Next: the panel written "<panel", then the bare "<browser>".
    w.FindElement(60, 30, 0, 0, false);
    EXPECT_TRUE(selectedLines(w).startsWith(QLatin1String("<panel id=\"p\">")));
    w.FindElement(60, 30, 0, 0, false);
    EXPECT_TRUE(selectedLines(w).startsWith(QLatin1String("<browser>")));
    EXPECT_TRUE(host.messages.isEmpty());
}

TEST_F(MainWindowTextToolsTest, FindElementAsksOnceToStartAgainFromTheTop)
{
    MainWindow& w = window(kFindText);
    w.Skin_EditField()->setSelStart(int(kFindText.size()));
    host.queueMessage(MessageAnswer::Action);
    w.FindElement(150, 150, 10, 10, false);
    ASSERT_EQ(host.messages.size(), 1);
    // The "..." stands for the rest of y's value: it takes the place of its closing quote.
    const QString expected = QStringLiteral("The text \"x=\"150\" y=\"150...\" could not be found.") +
                             Module1::RC +
                             QStringLiteral("Do you want to start the search again from the beginning?");
    EXPECT_EQ(host.messages[0].message, expected);
    EXPECT_EQ(host.messages[0].actionButton, Language::Lng(QStringLiteral("Yes")));
    EXPECT_EQ(host.messages[0].alternateButton, Language::Lng(QStringLiteral("No")));
    EXPECT_TRUE(selectedLines(w).startsWith(QLatin1String("<browser>")));

    // Nothing holds this one: the second pass after "Yes" says that nothing was found.
    host.queueMessage(MessageAnswer::Action);
    host.queueMessage(MessageAnswer::Action);
    w.FindElement(500, 500, 0, 0, false);
    ASSERT_EQ(host.messages.size(), 3);
    EXPECT_EQ(host.messages.last().message, Language::Lng(QStringLiteral("NothingFound")));
    EXPECT_EQ(w.Skin_EditField()->SelStart(), 1);
    EXPECT_EQ(w.Skin_EditField()->SelLength(), 0);
}

// Each search goes on from just behind the start of the element found last, so the elements a
// found panel holds are reached in turn, then the ones after it; a button's caption text is the
// button's own part and is never found; "Yes" starts again from the top.
TEST_F(MainWindowTextToolsTest, FindElementReachesTheElementsInsideTheOneFoundLast)
{
    const QString text = QStringLiteral("<skin>\n"
                                        "<panel name=\"p\">\n"
                                        "<pos x=\"0\" y=\"0\"/>\n"
                                        "<size width=\"100\" height=\"100\"/>\n"
                                        "<button action=\"b1\">\n"
                                        "<pos x=\"10\" y=\"10\"/>\n"
                                        "<size width=\"50\" height=\"20\"/>\n"
                                        "<text x=\"15\" y=\"12\" width=\"30\" height=\"10\"/>\n"
                                        "</button>\n"
                                        "<button action=\"b2\">\n"
                                        "<pos x=\"12\" y=\"12\"/>\n"
                                        "<size width=\"20\" height=\"20\"/>\n"
                                        "</button>\n"
                                        "</panel>\n"
                                        "<browser>\n"
                                        "<size width=\"200\" height=\"200\"/>\n"
                                        "<pos x=\"0\" y=\"0\"/>\n"
                                        "</browser>\n"
                                        "</skin>");
    MainWindow& w = window(text);
    w.Skin_EditField()->setSelStart(0);
    const char* const found[] = {"<panel name=\"p\">\n", "<button action=\"b1\">\n",
                                 "<button action=\"b2\">\n", "<browser>\n"};
    for (const char* first : found) {
        w.FindElement(20, 15, 0, 0, false);
        EXPECT_TRUE(selectedLines(w).startsWith(QLatin1String(first))) << first << "\n"
                                                                       << selectedLines(w).toStdString();
    }
    EXPECT_TRUE(host.messages.isEmpty());
    EXPECT_TRUE(selectedLines(w).endsWith(QLatin1String("</browser>\n")));
    // Nothing after the browser: "Yes" starts again from the top, at the panel.
    host.queueMessage(MessageAnswer::Action);
    w.FindElement(20, 15, 0, 0, false);
    EXPECT_EQ(host.messages.size(), 1);
    EXPECT_TRUE(selectedLines(w).startsWith(QLatin1String("<panel name=\"p\">\n")));
}

// ---- Picture highlighter ----

TEST_F(MainWindowTextToolsTest, HighlighterPaintsOverlaysAndClickTargetsSelectLines)
{
    const QString text =
        QStringLiteral("<skin>\n"                                 // 0
                       "<slider action=\"s\"/>\n"                 // 1 complete
                       "<button action=\"b\">\n"                  // 2
                       "<size width=\"2*10+5\" height=\"10\"/>\n" // 3
                       "<pos x=\"40\" y=\"30\"/>\n"               // 4
                       "<down x=\"+0\" y=\"+30\"/>\n"             // 5
                       "</button>\n"                              // 6
                       "<slider>\n"                               // 7
                       "<size width=\"10\" height=\"10\"/>\n"     // 8
                       "<pos x=\"5\" y=\"5\"/>\n"                 // 9
                       "</slider>\n"                              // 10
                       "<rhythmzone>\n<size width=\"9\" height=\"9\"/>\n<pos x=\"90\" y=\"90\"/>\n"
                       "</rhythmzone>\n"
                       "</skin>");
    MainWindow& w = window(text);
    QImage grey(120, 120, QImage::Format_ARGB32);
    grey.fill(QColor(100, 100, 100));
    w.Skin_Canvas()->setBackGround(Picture(grey));
    w.Skin_Canvas()->AllowRefresh = true;
    Module1::HighlightOption.clear();
    w.PictureHighLighter()->Run();
    QTRY_VERIFY_WITH_TIMEOUT(!w.PictureHighLighter()->IsRunning(), 30000);
    EXPECT_TRUE(host.messages.isEmpty());

    // #33FF99 at 68/255 over grey 100.
    const QColor expected((51 * 68 + 100 * 187 + 127) / 255, (255 * 68 + 100 * 187 + 127) / 255,
                          (153 * 68 + 100 * 187 + 127) / 255);
    const QColor inside = w.Skin_Canvas()->BackGround().image().pixelColor(41, 31);
    EXPECT_NEAR(inside.red(), expected.red(), 2);
    EXPECT_NEAR(inside.green(), expected.green(), 2);
    EXPECT_NEAR(inside.blue(), expected.blue(), 2);
    EXPECT_EQ(w.Skin_Canvas()->BackGround().image().pixelColor(65, 31), QColor(100, 100, 100));
    EXPECT_EQ(w.Skin_Canvas()->BackGround().image().pixelColor(91, 91), QColor(100, 100, 100));

    // Two click targets: the button (25 x 10 at 40, 30) and the second slider; the one-line
    // slider does not swallow the button.
    const auto& objects = w.Skin_Canvas()->DisplayObjects;
    ASSERT_EQ(objects.size(), 2u);
    auto button = std::dynamic_pointer_cast<DisplayObjectInvisible>(objects[0]);
    ASSERT_TRUE(button);
    EXPECT_EQ(QRect(button->X, button->Y, button->Width, button->Height), QRect(40, 30, 25, 10));
    const auto* lines = std::any_cast<TextSelection>(&button->Tag);
    ASSERT_TRUE(lines);
    EXPECT_EQ(lines->StartLine, 2);
    EXPECT_EQ(lines->EndLine, 6);

    // A click on the target reports it, and its lines are the element's.
    std::shared_ptr<DisplayObject> clicked;
    w.Skin_Canvas()->ObjectSelected = [&](const std::shared_ptr<DisplayObject>& object) { clicked = object; };
    w.resize(1280, 800);
    w.show();
    QTest::qWait(20);
    const double unit = w.Skin_Canvas()->Unit();
    const QPoint control(int(45 * unit) - w.Skin_Canvas()->scrollDeltaX(),
                         int(35 * unit) - w.Skin_Canvas()->scrollDeltaY());
    QTest::mouseClick(w.Skin_Canvas(), Qt::LeftButton, Qt::NoModifier, control);
    ASSERT_TRUE(clicked);
    const auto* clickedLines = std::any_cast<TextSelection>(&clicked->Tag);
    ASSERT_TRUE(clickedLines);
    EXPECT_EQ(clickedLines->StartLine, 2);
}

TEST_F(MainWindowTextToolsTest, HighlighterReadsWrappedTagsWholeAndSkipsComments)
{
    struct Case
    {
        const char* file;
        // The start lines of the elements that get an overlay.
        QList<int> starts;
    };
    // The published skin: the visual, both buttons, the text zone, the video, the multibutton,
    // the drop zone and the scratch wave; the slider's width "[SWIDTH]-10" is a placeholder
    // that reads as no width, and led, file list and text are no highlighted kinds.
    const Case cases[] = {
        {"skin/published_skin.xml", {10, 16, 25, 46, 50, 54, 70, 74}},
        // Wrapped start tags closed by "/>", a commented-out start tag and one in CDATA.
        {"skin/wrapped_tags_skin.xml", {5, 12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        MainWindow& w = window(TestFolders::readFile(TestFolders::dataFile(c.file)));
        w.Skin_Canvas()->setBackGround(Picture(2000, 1200));
        Module1::HighlightOption.clear();
        host.messages.clear();
        w.PictureHighLighter()->Run();
        QTRY_VERIFY_WITH_TIMEOUT(!w.PictureHighLighter()->IsRunning(), 30000);
        EXPECT_TRUE(host.messages.isEmpty());
        QList<int> starts;
        for (const auto& object : w.Skin_Canvas()->DisplayObjects)
            if (const auto* lines = std::any_cast<TextSelection>(&object->Tag))
                starts.append(lines->StartLine);
        EXPECT_EQ(starts, c.starts);
    }
}

TEST_F(MainWindowTextToolsTest, HighlighterFilterAndUnclosedElement)
{
    const QString text =
        QStringLiteral("<skin>\n"
                       "<slider PANNEL=\"deck\">\n<size width=\"10\" height=\"10\"/>\n"
                       "<pos x=\"5\" y=\"5\"/>\n</slider>\n"
                       "<button>\n<size width=\"10\" height=\"10\"/>\n<pos x=\"50\" y=\"5\"/>\n"
                       "</button>\n"
                       "<button>\n<size width=\"10\" height=\"10\"/>\n"
                       "</skin>");
    struct Case
    {
        QString option;
        int targets;
    };
    for (const Case& c : {Case{QStringLiteral("nopannel"), 1}, Case{QStringLiteral("pannel=\"deck\""), 1},
                          Case{QStringLiteral("pannel=\"other\""), 0}}) {
        SCOPED_TRACE(c.option.toStdString());
        MainWindow& w = window(text);
        w.Skin_Canvas()->setBackGround(Picture(100, 100));
        Module1::HighlightOption = c.option;
        host.messages.clear();
        host.queueMessage(MessageAnswer::Action);
        w.PictureHighLighter()->Run();
        QTRY_VERIFY_WITH_TIMEOUT(!w.PictureHighLighter()->IsRunning(), 30000);
        EXPECT_EQ(int(w.Skin_Canvas()->DisplayObjects.size()), c.targets);
        // The last button never closes: the scan stops there and says on which line it began.
        ASSERT_EQ(host.messages.size(), 1);
        EXPECT_EQ(host.messages[0].message, QStringLiteral("Error occured on line 10"));
    }
    Module1::HighlightOption.clear();
}

// Find Element and the picture highlighter read the markup's edges as the element layer's reader
// does. For each text: the lines of each overlay (and what the scan said), and what three Find
// Elements in a row at one place select (its lines; "*" when only its tags, not whole lines).
// Where they read otherwise before:
// - a "<!--" inside a quoted value blanked all up to the next "-->" as a comment: the highlighter
//   ran one button on over the panel after it (or found no end to it), and Find Element did not
//   reach into the panel;
// - a comment that never ends was kept: the highlighter marked the button after it, and Find
//   Element took a line that goes on with it for one the element does not have to itself;
// - a quoted value that crosses a line end ended at the first ">" in it: the highlighter read a
//   slider closed by "/>" on its next line as one that runs to a later "</slider>".
TEST_F(MainWindowTextToolsTest, FindElementAndHighlighterReadTheMarkupsEdges)
{
    struct Case
    {
        const char* name;
        const char* text;
        QPoint at;
        const char* read;
    };
    const Case cases[] = {
        // "<!--" inside a quoted value starts no comment.
        {"comment opener in a value",
         "<skin>\n<button action=\"a<!--b\">\n<pos x=\"0\" y=\"0\"/>\n<size width=\"10\" height=\"10\"/>\n"
         "</button>\n<panel name=\"p\">\n<pos x=\"20\" y=\"0\"/>\n<size width=\"100\" height=\"100\"/>\n"
         "<button action=\"c-->d\">\n<pos x=\"30\" y=\"10\"/>\n<size width=\"20\" height=\"20\"/>\n"
         "</button>\n</panel>\n</skin>",
         QPoint(35, 15), "hl 1-4 8-11 | find 5-12 none none"},
        {"comment opener in a value, a comment after it",
         "<skin>\n<button action=\"a<!--b\">\n<pos x=\"0\" y=\"0\"/>\n<size width=\"10\" height=\"10\"/>\n"
         "</button>\n<panel name=\"p\">\n<pos x=\"20\" y=\"0\"/>\n<size width=\"100\" height=\"100\"/>\n"
         "<button action=\"c\">\n<pos x=\"30\" y=\"10\"/>\n<size width=\"20\" height=\"20\"/>\n"
         "</button>\n<!-- d -->\n</panel>\n</skin>",
         QPoint(35, 15), "hl 1-4 8-11 | find 5-13 8-11 none"},
        // A comment that never ends runs to the text's end.
        {"unclosed comment",
         "<skin>\n<button action=\"b1\">\n<pos x=\"0\" y=\"0\"/>\n<size width=\"10\" height=\"10\"/>\n"
         "</button> <!-- note\n<button action=\"b2\">\n<pos x=\"30\" y=\"10\"/>\n"
         "<size width=\"20\" height=\"20\"/>\n</button>\n</skin>",
         QPoint(5, 5), "hl 1-4 | find 1-4 none none"},
        // A quoted value may hold ">", also over a line end.
        {"> in a value",
         "<skin>\n<slider action=\"a>\nb\">\n<pos x=\"0\" y=\"0\"/>\n<size width=\"10\" height=\"10\"/>\n"
         "</slider>\n<slider action=\"c>d\" />\n<slider action=\"c>\nd\"/>\n<slider>\n"
         "<pos x=\"40\" y=\"0\"/>\n<size width=\"10\" height=\"10\"/>\n</slider>\n</skin>",
         QPoint(5, 5), "hl 1-5 9-12 | find 1-5 none none"},
        // A tag that lost its ">" ends before the next "<".
        {"lost >",
         "<skin>\n<button action=\"b1\"\n<pos x=\"0\" y=\"0\"/>\n<size width=\"10\" height=\"10\"/>\n"
         "</button>\n<button>\n<pos x=\"0\" y=\"0\"/>\n<size width=\"20\" height=\"20\"/>\n</button>\n"
         "<slider action=\"s\"/\n</skin>",
         QPoint(5, 5), "hl 1-4 5-8 line 10 | find 5-8 none none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MainWindow& w = window(QString::fromUtf8(c.text));
        CodeEditField& editor = *w.Skin_EditField();
        w.Skin_Canvas()->setBackGround(Picture(200, 200));
        Module1::HighlightOption.clear();
        host.messages.clear();
        host.setDefaultMessageAnswer(MessageAnswer::Alternate);
        w.PictureHighLighter()->Run();
        QTRY_VERIFY_WITH_TIMEOUT(!w.PictureHighLighter()->IsRunning(), 30000);
        QStringList read{QStringLiteral("hl")};
        for (const auto& object : w.Skin_Canvas()->DisplayObjects)
            if (const auto* lines = std::any_cast<TextSelection>(&object->Tag))
                read << QStringLiteral("%1-%2").arg(lines->StartLine).arg(lines->EndLine);
        for (const MessageRequest& message : host.messages)
            read << message.message.mid(message.message.lastIndexOf(QLatin1String("line")));
        read << QStringLiteral("| find");
        editor.setSelStart(0);
        editor.setSelLength(0);
        for (int find = 0; find < 3; ++find) {
            w.FindElement(c.at.x(), c.at.y(), 0, 0, false);
            const int start = editor.SelStart();
            const int end = start + editor.SelLength();
            const bool whole = start == editor.CharPosAtLineNum(editor.LineNumAtCharPos(start)) &&
                               (end == int(editor.Text().size()) ||
                                end == editor.CharPosAtLineNum(editor.LineNumAtCharPos(end)));
            read << (editor.SelLength() == 0 ? QStringLiteral("none")
                                             : QStringLiteral("%1-%2%3")
                                                   .arg(editor.LineNumAtCharPos(start))
                                                   .arg(editor.LineNumAtCharPos(end - 1))
                                                   .arg(whole ? QString() : QStringLiteral("*")));
        }
        EXPECT_EQ(read.join(QLatin1Char(' ')).toStdString(), c.read);
    }
    host.setDefaultMessageAnswer(std::nullopt);
}

} // namespace
