#include "MainWindowTestSupport.h"
#include "canvas/PanView.h"
#include "document/SkinDocument.h"
#include "editor/AutocompleteOptions.h"
#include "editor/CodeEditField.h"
#include "editor/EditorWork.h"
#include "editor/TextLine.h"
#include "main_window/DocumentFiles.h"
#include "ribbon/CommandBand.h"
#include "ribbon/RibbonButton.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProgressBar>

#include <functional>
#include <vector>

namespace {

class MainWindowDocumentsTest : public MainWindowFixture
{
protected:
    void SetUp() override { MainWindowFixture::SetUp(); }
    QString docs(const QString& name) const { return folders.documents() + QLatin1Char('/') + name; }
};

TEST_F(MainWindowDocumentsTest, LaunchDocumentOpensWithItsPictureAndNamesTheTitle)
{
    const QString skin = copyData(QStringLiteral("skin/demo_saved.xml"), docs(QStringLiteral("Demo.xml")));
    writeSkinPicture(docs(QStringLiteral("Demo.png")), 1024, 768);
    App::OpenFile = skin;
    MainWindow& w = open();
    w.resize(1280, 800);
    w.show();
    QTest::qWait(50);

    EXPECT_TRUE(w.Skin_EditField()->Text().startsWith(QLatin1String("<?xml")));
    EXPECT_TRUE(w.Skin_EditField()->Text().contains(QLatin1String("\"Demo Rock & Roll\"")));
    EXPECT_EQ(w.Skin_Canvas()->BackGround().width(), 1024);
    EXPECT_EQ(w.PicturePath, docs(QStringLiteral("Demo.png")));
    EXPECT_EQ(w.Document, skin);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Demo - ") + Module1::mTitle);
    EXPECT_FALSE(w.TextHasChanged());
    EXPECT_FALSE(w.Progress_Bar()->isVisible());
    EXPECT_EQ(w.recentFiles().value(0), skin);
    saveScreenshot(w, QStringLiteral("main-window-opened-skin.png"));

    // The title follows the changed state (the ribbon's "Save" button comes with the ribbon's
    // command set).
    w.setTextHasChanged(true);
    EXPECT_TRUE(w.windowTitle().startsWith(QLatin1String("* Demo - ")));

    // Saving writes the file back as it was read.
    ASSERT_TRUE(w.SaveFile(skin, false, QString()));
    QFile saved(skin);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    QFile source(TestFolders::dataFile(QStringLiteral("skin/demo_saved.xml")));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), source.readAll());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Demo - ") + Module1::mTitle);
    w.hide();
}

TEST_F(MainWindowDocumentsTest, ProjectKeepsTheEditorsBookmarksAndScroll)
{
    MainWindow& w = open();
    QStringList lines{QStringLiteral("<skin version=\"8\">")};
    for (int i = 0; i < 60; ++i)
        lines << QStringLiteral("  <button action=\"play\" n=\"%1\" />").arg(i);
    lines << QStringLiteral("</skin>");
    w.Skin_EditField()->setText(lines.join(QLatin1Char('\n')));
    w.Open_Picture(writeSkinPicture(docs(QStringLiteral("p.png")), 320, 480), false);
    w.Skin_EditField()->AddBookmark(2);
    w.Skin_EditField()->AddBookmark(4);

    const QString project = docs(QStringLiteral("p.vxproj"));
    host.queueFile(project);
    ASSERT_TRUE(w.SaveFile(QString(), true, QStringLiteral("Project")));
    EXPECT_TRUE(QFileInfo::exists(docs(QStringLiteral("p.xml"))));
    EXPECT_TRUE(w.ProjectFile);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("p Project - ") + Module1::mTitle);

    w.Skin_EditField()->ClearBookmarks();
    w.Skin_EditField()->setText(QStringLiteral("<skin/>"));
    host.setDefaultMessageAnswer(MessageAnswer::Alternate);
    w.Ribbon_OpenRecent(project);
    host.setDefaultMessageAnswer(std::nullopt);
    EXPECT_EQ(w.Skin_EditField()->BookmarkList(), (QList<int>{2, 4}));
    EXPECT_EQ(w.Skin_EditField()->Text(), lines.join(QLatin1Char('\n')));
    EXPECT_EQ(w.Skin_Canvas()->BackGround().width(), 320);
}

TEST_F(MainWindowDocumentsTest, RemoteSetPagesSwitchFromTheRibbonMenu)
{
    TestFolders::writeFile(
        docs(QStringLiteral("set/pages.xml")),
        QStringLiteral(
            "<pages>\n<page x=\"0\" y=\"0\">main</page>\n<page x=\"1\" y=\"0\">fx</page>\n</pages>\n"));
    TestFolders::writeFile(docs(QStringLiteral("set/main.xml")),
                           QStringLiteral("<skin name=\"main\">\n</skin>\n"));
    TestFolders::writeFile(docs(QStringLiteral("set/fx.xml")),
                           QStringLiteral("<skin name=\"fx\">\n</skin>\n"));
    writeSkinPicture(docs(QStringLiteral("set/main.bmp")), 320, 480);
    writeSkinPicture(docs(QStringLiteral("set/fx.bmp")), 460, 320);
    MainWindow& w = open();
    w.OpenFile(docs(QStringLiteral("set/pages.xml")), true, false);
    EXPECT_TRUE(document().iRemote);
    ASSERT_EQ(document().Pages.size(), 2);
    EXPECT_EQ(w.Document, docs(QStringLiteral("set/main.xml")));
    EXPECT_EQ(w.iRemoteDocument, docs(QStringLiteral("set/pages.xml")));

    // The switcher's menu items carry the page's index as their tag.
    MenuEntry fx;
    fx.text = QStringLiteral("fx.xml");
    fx.tag = QStringLiteral("1");
    w.Ribbon_MenuAction(QStringLiteral("Remote"), QStringLiteral("SwitchPage"), fx);
    EXPECT_EQ(w.Document, docs(QStringLiteral("set/fx.xml")));
    EXPECT_EQ(document().CurrentPage, 1);
    EXPECT_EQ(w.Skin_Canvas()->BackGround().width(), 460);
    EXPECT_EQ(w.Skin_EditField()->Text(), QStringLiteral("<skin name=\"fx\">\n</skin>\n"));

    const QString single =
        TestFolders::writeFile(docs(QStringLiteral("single.xml")), QStringLiteral("<skin/>"));
    w.OpenFile(single, false, false);
    EXPECT_FALSE(document().iRemote);
    EXPECT_TRUE(document().Pages.isEmpty());
}

} // namespace

namespace {

// "New" asks before the text is lost, then leaves an empty, untitled and unchanged document
// with no picture on the canvas; the picture's file is kept for "ReloadPic".
TEST_F(MainWindowDocumentsTest, NewEmptiesTheDocumentAfterAsking)
{
    const QString skin = copyData(QStringLiteral("skin/demo_saved.xml"), docs(QStringLiteral("Demo.xml")));
    writeSkinPicture(docs(QStringLiteral("Demo.png")), 320, 240);
    MainWindow& w = open();
    w.OpenFile(skin, true, false);
    w.Skin_EditField()->setText(w.Skin_EditField()->Text() + QStringLiteral("<!-- more -->"));
    ASSERT_TRUE(w.TextHasChanged());
    const QString edited = w.Skin_EditField()->Text();
    host.messages.clear();
    Language::ReadLanguage(); // the English texts

    host.queueMessage(MessageAnswer::Cancel);
    w.Ribbon_Action(QStringLiteral("File"), QStringLiteral("New"));
    EXPECT_EQ(host.messages.size(), 1);
    // New replaces the document; it closes nothing.
    EXPECT_EQ(host.messages.last().message,
              QStringLiteral("Do you want to save the changes in \"%1\" before starting a new skin?")
                  .arg(w.SkinName));
    EXPECT_EQ(w.Skin_EditField()->Text(), edited);
    // Closing still asks before closing.
    host.queueMessage(MessageAnswer::Cancel);
    EXPECT_TRUE(w.SaveProtection());
    EXPECT_EQ(host.messages.last().message,
              QStringLiteral("Do you want to save the changes in \"%1\" before closing?").arg(w.SkinName));
    EXPECT_EQ(w.Document, skin);
    EXPECT_EQ(w.Skin_Canvas()->BackGround().width(), 320);

    host.queueMessage(MessageAnswer::Alternate);
    w.Ribbon_Action(QStringLiteral("File"), QStringLiteral("New"));
    EXPECT_TRUE(w.Skin_EditField()->Text().isEmpty());
    EXPECT_TRUE(w.Document.isEmpty());
    EXPECT_TRUE(w.SkinName.isEmpty());
    EXPECT_TRUE(w.Skin_Canvas()->BackGround().isNull());
    EXPECT_EQ(w.PicturePath, docs(QStringLiteral("Demo.png")));
    EXPECT_FALSE(w.TextHasChanged());
    EXPECT_EQ(w.windowTitle(), Module1::mTitle);
    // Nothing to save in the empty document: closing asks nothing.
    host.messages.clear();
    EXPECT_FALSE(w.SaveProtection());
    EXPECT_TRUE(host.messages.isEmpty());
}

// Ctrl+O and Open Picture with unsaved changes ask before opening, not before closing; "No"
// leaves the text in the window until the opened file replaces it, and while it is there it is
// still unsaved: the mark and the "Save" button stay.
TEST_F(MainWindowDocumentsTest, OpeningAsksBeforeOpeningAndNoKeepsTheTextMarkedUnsaved)
{
    const QString skin = copyData(QStringLiteral("skin/demo_saved.xml"), docs(QStringLiteral("Demo.xml")));
    writeSkinPicture(docs(QStringLiteral("Demo.png")), 320, 240);
    const QString lonePicture = writeSkinPicture(docs(QStringLiteral("pictures/Lone.png")), 200, 100);
    struct Case
    {
        const char* what;
        std::function<void(MainWindow&)> open;
        QString chosen; // what the open dialog is answered with
    };
    const Case cases[] = {
        {"Ctrl+O, dialog cancelled", [](MainWindow& w) { w._FileOpenXML_Action(); }, QString()},
        {"Open Picture, dialog cancelled", [](MainWindow& w) { w._FileOpenPicture_Action(); }, QString()},
        {"Open Picture of a picture without a skin text", [](MainWindow& w) { w._FileOpenPicture_Action(); },
         lonePicture},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        window.reset();
        MainWindow& w = open();
        w.OpenFile(skin, true, false);
        w.Skin_EditField()->setText(w.Skin_EditField()->Text() + QStringLiteral("<!-- more -->"));
        const QString edited = w.Skin_EditField()->Text();
        QTRY_VERIFY(w.Ribbon()->GetButton(QStringLiteral("Save"))->Enabled);
        host.messages.clear();
        Language::ReadLanguage(); // the English texts

        host.queueMessage(MessageAnswer::Alternate);
        host.queueFile(c.chosen);
        c.open(w);
        ASSERT_EQ(host.messages.size(), 1);
        EXPECT_EQ(host.messages.last().message,
                  QStringLiteral("Do you want to save the changes in \"%1\" before opening another file?")
                      .arg(w.SkinName));
        EXPECT_EQ(w.Skin_EditField()->Text(), edited);
        EXPECT_TRUE(w.TextHasChanged());
        // The button follows its requests, posted calls: it is read once they are delivered.
        QCoreApplication::sendPostedEvents();
        QApplication::processEvents();
        EXPECT_TRUE(w.Ribbon()->GetButton(QStringLiteral("Save"))->Enabled);
        // Still unsaved: closing asks, as before closing.
        host.queueMessage(MessageAnswer::Cancel);
        EXPECT_TRUE(w.SaveProtection());
        EXPECT_EQ(
            host.messages.last().message,
            QStringLiteral("Do you want to save the changes in \"%1\" before closing?").arg(w.SkinName));
    }
}

TEST_F(MainWindowDocumentsTest, ASkinWithoutAPictureDoesNotInheritThePreviousOne)
{
    const QString skin = copyData(QStringLiteral("skin/demo_saved.xml"), docs(QStringLiteral("Demo.xml")));
    writeSkinPicture(docs(QStringLiteral("Demo.png")), 320, 240);
    const QString noPic = TestFolders::writeFile(
        docs(QStringLiteral("NoPic.xml")), QStringLiteral("<skin name=\"Rock && Roll Deck\">\n</skin>\n"));
    MainWindow& w = open();
    w.OpenFile(skin, true, false);
    ASSERT_EQ(w.Skin_Canvas()->BackGround().width(), 320);

    // The folder holds the other skin's picture: the offer to pick a picture is declined.
    host.queueMessage(MessageAnswer::Cancel);
    w.OpenFile(noPic, true, false);
    EXPECT_EQ(w.SkinName, QStringLiteral("NoPic"));
    EXPECT_TRUE(w.Skin_Canvas()->BackGround().isNull());
    EXPECT_TRUE(w.PicturePath.isEmpty());

    // Saved as a project, it must not be tied to the other skin's picture: without one of its
    // own the save says why (the offer of an XML file is declined here).
    host.setDefaultMessageAnswer(MessageAnswer::Cancel);
    const QString project = docs(QStringLiteral("NoPic.vxproj"));
    EXPECT_FALSE(w.SaveFile(project, false, QString()));
    EXPECT_TRUE(host.messages.last().message.contains(QLatin1String("no picture")));
    QFile written(project);
    if (written.open(QIODevice::ReadOnly)) {
        EXPECT_FALSE(written.readAll().contains("Demo.png"));
    }
}

} // namespace

// The sample a long line's width is estimated from and what a screen shows: far fewer
// characters than the long line below holds.
constexpr qint64 kScreenCharacters = 2 * TextLine::LongLineLimit;

namespace {

// Lines of one word of millions of characters: a word of "a" after a skin's opening, and a run
// of zero bytes after a skin (as a file cut short leaves them). lineStart is where the line
// starts in the text.
struct HugeLine
{
    const char* name;
    QByteArray bytes;
    qsizetype lineStart;
};

std::vector<HugeLine> hugeLinesOfOneWord()
{
    QByteArray skin("<skin name=\"huge\" version=\"8\">\n");
    while (skin.size() < 9 * 1024)
        skin += "  <button action=\"deck 1 play\" x=\"10\" y=\"20\" width=\"30\" height=\"40\"/>\n";
    return {
        {"one word of a", "<skin>" + QByteArray(5 * 1000 * 1000, 'a'), 0},
        {"a skin, then a run of zero bytes", skin + QByteArray(5 * 1000 * 1000, '\0'), skin.size()},
    };
}

} // namespace

// A key on a line of five million characters costs what the screen shows: the line is shown
// without colours, split again only around the key, one line is painted, and only the
// characters on screen are measured. The
// time a key takes is measured by bench_code_editor_input (BM_KeyOnAFiveMegabyteLine).
TEST_F(MainWindowDocumentsTest, ASkinOfOneFiveMegabyteLineLeavesTheKeysAnswering)
{
    QString line = QStringLiteral("<skin name=\"one line\" version=\"8\">");
    const QString element =
        QStringLiteral("<button action=\"deck 1 play\" x=\"10\" y=\"20\" width=\"30\" height=\"40\"/>");
    while (line.size() < 5 * 1000 * 1000)
        line += element;
    line += QStringLiteral("</skin>");
    const QString path = docs(QStringLiteral("oneline.xml"));
    TestFolders::writeFile(path, line);

    MainWindow& w = open();
    w.resize(1024, 700);
    w.show();
    EditorWork& work = EditorWork::counters();
    work.reset();
    w.OpenFile(path, false, false);
    ASSERT_EQ(w.Skin_EditField()->TextLength(), line.size());
    CodeEditField* editor = w.Skin_EditField();
    // What the opening left to do in the background, then one paint.
    QTest::qWait(300);
    editor->repaint();
    EXPECT_EQ(work.charactersColoured, 0);
    EXPECT_LT(work.charactersMeasured, kScreenCharacters);

    editor->setFocus();
    editor->changeSelection(40, 0, false);
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        work.reset();
        QTest::keyClick(editor, Qt::Key_A);
        QCoreApplication::processEvents();
        editor->repaint();
        EXPECT_EQ(work.charactersColoured, 0);
        EXPECT_GE(work.linesPainted, 1);
        EXPECT_LE(work.linesPainted, 3);
        // Nothing measures the whole line: what lies past the screen's right edge is estimated.
        EXPECT_LT(work.charactersMeasured, kScreenCharacters);
        // Nothing passes over the whole line: it is split again only around the key.
        EXPECT_LT(work.charactersSplit, kScreenCharacters);
    }
    EXPECT_EQ(editor->Text().mid(40, 3), QStringLiteral("aaa"));
    EXPECT_TRUE(w.TextHasChanged());
    saveScreenshot(w, QStringLiteral("one-long-line.png"));
}

// A line that is one word of millions of characters (a word of "a", a run of zero bytes after a
// skin) is laid out by what the screen shows: the width of what lies past the long-line limit is
// estimated, not measured character by character, and no glyph is looked up for each of them.
// So is the caret's place past the limit: a key typed at the line's end, the caret sent to its
// end and back, and a click near its end cost what the screen shows. The caret lands on screen
// where the click was, and the key's character at the end of the text.
// The time it takes is measured by bench_code_editor (BM_OpenAHugeLine,
// BM_KeystrokeAtTheEndOfALongLine).
TEST_F(MainWindowDocumentsTest, AHugeLineOfOneWordIsLaidOutByWhatTheScreenShows)
{
    MainWindow& w = open();
    w.resize(1024, 700);
    w.show();
    CodeEditField* editor = w.Skin_EditField();
    EditorWork& work = EditorWork::counters();
    int index = 0;
    for (const HugeLine& c : hugeLinesOfOneWord()) {
        SCOPED_TRACE(c.name);
        const QString path = docs(QStringLiteral("huge%1.xml").arg(index++));
        TestFolders::writeBytes(path, c.bytes);
        work.reset();
        w.OpenFile(path, false, false);
        ASSERT_EQ(editor->TextLength(), c.bytes.size());
        editor->repaint();
        EXPECT_LT(work.charactersMeasured, kScreenCharacters);

        // What the opening left to do in the background (the line's one split) is done.
        editor->finishHighlighting();
        editor->setFocus();
        editor->repaint();
        const int lineStart = static_cast<int>(c.lineStart);
        const auto caretPoint = [&] {
            int x = 0;
            int y = 0;
            editor->XYAtCharPos(editor->CaretPos(), x, y);
            return QPoint(x, y - editor->TextHeight() / 2);
        };
        const struct
        {
            const char* name;
            std::function<void()> act;
            std::function<void()> check;
        } steps[] = {
            {"Ctrl+End", [&] { QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier); },
             [&] { EXPECT_EQ(editor->CaretPos(), editor->TextLength()); }},
            {"a key at the end", [&] { QTest::keyClick(editor, Qt::Key_A); },
             [&] {
                 EXPECT_EQ(editor->TextLength(), c.bytes.size() + 1);
                 EXPECT_EQ(editor->Text().right(1), QStringLiteral("a"));
                 EXPECT_EQ(editor->CaretPos(), editor->TextLength());
             }},
            {"Home", [&] { QTest::keyClick(editor, Qt::Key_Home); },
             [&] { EXPECT_EQ(editor->CaretPos(), lineStart); }},
            {"End", [&] { QTest::keyClick(editor, Qt::Key_End); },
             [&] { EXPECT_EQ(editor->CaretPos(), editor->TextLength()); }},
            {"a click near the end",
             [&] {
                 // Halfway between the view's left edge and the caret at the line's end.
                 const QPoint end = caretPoint();
                 const QPoint at(end.x() / 2, end.y());
                 ASSERT_GT(end.x() - at.x(), editor->TextHeight());
                 QTest::mouseClick(editor, Qt::LeftButton, Qt::NoModifier, at);
                 EXPECT_LT(editor->CaretPos(), editor->TextLength());
                 EXPECT_GT(editor->CaretPos(), lineStart + TextLine::LongLineLimit);
                 EXPECT_NEAR(caretPoint().x(), at.x(), editor->TextHeight());
             },
             [] {}},
        };
        for (const auto& step : steps) {
            SCOPED_TRACE(step.name);
            work.reset();
            step.act();
            QCoreApplication::processEvents();
            editor->repaint();
            step.check();
            const QPoint caret = caretPoint();
            EXPECT_GE(caret.x(), 0);
            EXPECT_LT(caret.x(), editor->width());
            EXPECT_GE(work.linesPainted, 1);
            EXPECT_LT(work.charactersMeasured, kScreenCharacters);
            // Nor is the word split again at the key.
            EXPECT_LT(work.charactersSplit, kScreenCharacters);
        }
        editor->setText(QString());
    }
}

// A word of millions of characters that starts past the long-line limit, after a skin's elements
// on the same line, shown from its start: the part of it past the screen's right edge is
// estimated, not measured.
TEST_F(MainWindowDocumentsTest, AHugeWordPastTheLongLineLimitIsMeasuredAsFarAsTheScreenShows)
{
    QByteArray line("<skin name=\"huge\" version=\"8\">");
    while (line.size() < TextLine::LongLineLimit + 5000)
        line += "<button action=\"deck 1 play\" x=\"10\" y=\"20\" width=\"30\" height=\"40\"/>";
    line += ' ';
    const int wordStart = static_cast<int>(line.size());
    line += QByteArray(5 * 1000 * 1000, 'a');
    const QString path = docs(QStringLiteral("hugeword.xml"));
    TestFolders::writeBytes(path, line);
    MainWindow& w = open();
    w.resize(1024, 700);
    w.show();
    w.OpenFile(path, false, false);
    CodeEditField* editor = w.Skin_EditField();
    ASSERT_EQ(editor->TextLength(), line.size());
    editor->setFocus();
    EditorWork& work = EditorWork::counters();
    work.reset();
    editor->changeSelection(wordStart + 10, 0, false);
    QTest::keyClick(editor, Qt::Key_Right);
    QCoreApplication::processEvents();
    editor->repaint();
    EXPECT_EQ(editor->CaretPos(), wordStart + 11);
    EXPECT_GE(work.linesPainted, 1);
    EXPECT_LT(work.charactersMeasured, kScreenCharacters);
}

TEST_F(MainWindowDocumentsTest, ALatin1SkinIsEditedAndSavedInItsOwnEncoding)
{
    const QString path = docs(QStringLiteral("latin.xml"));
    QByteArray bytes("<skin name=\"Caf\xE9\">\n  <text caption=\"");
    bytes += QByteArray(20, '\xE9');
    bytes += "\"/>\n</skin>\n";
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    MainWindow& w = open();
    host.queueMessage(MessageAnswer::Action); // the note that the file is not UTF-8
    w.OpenFile(path, false, false);
    ASSERT_EQ(shown(QStringLiteral("This file is not UTF-8: it was read as Windows-1252.")), 1);
    CodeEditField* editor = w.Skin_EditField();
    EXPECT_TRUE(editor->Text().contains(QStringLiteral("Caf\u00E9")));

    editor->changeSelection(static_cast<int>(editor->Text().indexOf(u'>')), 0, false);
    QTest::keyClicks(editor, QStringLiteral(" "));
    ASSERT_TRUE(w.SaveFile(path, false, QString()));
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray after = saved.readAll();
    EXPECT_TRUE(after.contains(QByteArray(20, '\xE9')));
    EXPECT_TRUE(after.contains("Caf\xE9 >") || after.contains("Caf\xE9\" >"));
    EXPECT_FALSE(after.contains("\xC3\xA9"));
    EXPECT_FALSE(after.contains("\xEF\xBF\xBD"));
    EXPECT_EQ(shown(QStringLiteral("This file is not UTF-8: it was read as Windows-1252.")), 1);
}

namespace {

// Every window has a document of its own, and the window's views follow that document: a second
// window sees nothing of the first one's skin.
TEST_F(MainWindowDocumentsTest, EachWindowHasItsOwnDocument)
{
    MainWindow& w = open();
    const QString skin = TestFolders::writeFile(
        docs(QStringLiteral("mine.xml")),
        QStringLiteral("<skin version=\"700\" nbdecks=\"4\">\n<pannel id=\"fx\">\n</pannel>\n</skin>\n"));
    w.OpenFile(skin, false, false);
    EXPECT_EQ(w.document().Document, skin);
    EXPECT_EQ(w.document().nbdecks, 4);
    EXPECT_EQ(w.document().Pannel, QStringList{QStringLiteral("fx")});

    MainWindow other;
    EXPECT_TRUE(other.document().Document.isEmpty());
    EXPECT_TRUE(other.document().SkinVersion.isEmpty());
    EXPECT_EQ(other.document().nbdecks, 0);
    EXPECT_NE(&other.document(), &w.document());
}

// The title and the "Save" button answer the document, whoever changed it.
TEST_F(MainWindowDocumentsTest, TheTitleFollowsTheDocument)
{
    MainWindow& w = open();
    const QString skin =
        TestFolders::writeFile(docs(QStringLiteral("Follow.xml")), QStringLiteral("<skin/>\n"));
    w.OpenFile(skin, false, false);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Follow - ") + Module1::mTitle);
    w.document().setTextHasChanged(true);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("* Follow - ") + Module1::mTitle);
    w.document().setTextHasChanged(false);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Follow - ") + Module1::mTitle);
    w.document().SkinName = QStringLiteral("Renamed");
    w.document().notifyFileChanged();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Renamed - ") + Module1::mTitle);
}

// A project's constants are offered by the editor's autocomplete once the project is open, and
// are gone again after New.
TEST_F(MainWindowDocumentsTest, AProjectsConstantsJoinTheAutocomplete)
{
    MainWindow& w = open();
    const QString picture = writeSkinPicture(docs(QStringLiteral("c.png")), 320, 480);
    const QString project = TestFolders::writeFile(
        docs(QStringLiteral("c.vxproj")),
        QStringLiteral("<vxproj version=\"1.1\">\n<picture>\n  <FullPath>%1</FullPath>\n</picture>\n"
                       "<skin version=\"8\">\n</skin>\n<constant key=\"LEFT_COLUMN\" value=\"10\"/>\n"
                       "</vxproj>\n")
            .arg(picture));
    const auto offered = [&w] {
        return w.Skin_EditField_AutocompleteOptionsForPrefix(QStringLiteral("LEFT_C"))->Options;
    };
    EXPECT_TRUE(offered().isEmpty());
    w.OpenFile(project, true, false);
    EXPECT_EQ(w.document().Constants->value(QStringLiteral("LEFT_COLUMN")), QStringLiteral("10"));
    // The trie keeps the letter case of the path it shares with a built-in word ("left").
    EXPECT_TRUE(offered().contains(QStringLiteral("LEFT_COLUMN"), Qt::CaseInsensitive));

    host.setDefaultMessageAnswer(MessageAnswer::Alternate);
    w.Ribbon_Action(QStringLiteral("File"), QStringLiteral("New"));
    host.setDefaultMessageAnswer(std::nullopt);
    EXPECT_TRUE(w.document().Constants->isEmpty());
    EXPECT_TRUE(offered().isEmpty());
}

} // namespace
