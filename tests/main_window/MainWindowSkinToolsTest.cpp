/*
 * Runs the main window's skin commands through ribbon actions, a menu name, a key press or a
 * direct call, then checks the text, messages, files and opened addresses they leave behind. Each
 * test opens its window first, and all but the tutorial test put a small skin in the editor. An
 * answer to a message is queued on the host before the call that asks, because the call goes on
 * with that answer and the test checks its outcome on the next lines. The fetcher and the network
 * check are shared by the whole program, so the fixture puts them back after each test.
 */
#include "MainWindowTestSupport.h"
#include "canvas/PanView.h"
#include "document/SkinDocument.h"
#include "document/SkinTextFile.h"
#include "editor/CodeEditField.h"
#include "platform/Http.h"
#include "platform/TextFile.h"
#include "ribbon/CommandBand.h"
#include "ribbon/RibbonSection.h"
#include "ribbon/RibbonTab.h"
#include "settings/UpdateCheck.h"
#include "skin/Indent.h"
#include "skintext/SkinTextTools.h"

#include <QProgressBar>
#include <QScrollBar>

namespace {

class MainWindowSkinToolsTest : public MainWindowFixture
{
protected:
    // The tutorial test's fetcher holds references to that test's local variables, which are gone
    // by the time this runs, so it has to be removed before anything else could fetch. The base
    // class tears down last.
    void TearDown() override
    {
        Http::setFetcher(nullptr);
        UpdateCheck::NetworkAvailable = savedNetwork;
        MainWindowFixture::TearDown();
    }

    // Opens the window before asking it for its editor, and replaces the whole text. The reference
    // belongs to the window, so it is good only as long as that window lives.
    CodeEditField& editorWith(const QString& text)
    {
        open();
        CodeEditField& editor = *window->Skin_EditField();
        editor.setText(text);
        return editor;
    }

    // Gives an empty string when nothing was shown, so a comparison fails with a readable result
    // instead of reading the last item of an empty list.
    QString lastMessage() const { return host.messages.isEmpty() ? QString() : host.messages.last().message; }

    // The index of the ribbon tab that holds a section.
    int tabOf(const QString& section) const
    {
        const auto& tabs = window->Ribbon()->Tabs;
        for (int t = 0; t < tabs.size(); ++t)
            for (const auto& s : tabs.at(t)->Sections)
                if (s->Name == section)
                    return t;
        // No tab holds a section of that name.
        return -1;
    }

    // Copied when the fixture is constructed, which googletest does anew for each test, so it
    // holds the value from before the test body replaces it.
    std::function<bool()> savedNetwork = UpdateCheck::NetworkAvailable;
};

// Puts the program's own line end between the lines and none after the last one. A text that
// should end with a line end needs an empty last item.
QString joined(std::initializer_list<const char*> lines)
{
    QStringList list;
    for (const char* line : lines)
        list.append(QString::fromUtf8(line));
    return list.join(Module1::RC);
}

TEST_F(MainWindowSkinToolsTest, ConvertRewritesTheSkinAsOneUndoableEditAndReportsWarnings)
{
    const QString old = joined({R"(<skin name="Demo" version="500">)", R"(<button action="play" chan="1"/>)",
                                R"(<slider action="gain" dblclick="x"/>)", "</skin>"});
    CodeEditField& editor = editorWith(old);
    host.queueMessage(MessageAnswer::Action);
    window->Ribbon_Action(QStringLiteral("Edit"), QStringLiteral("Convert"));
    EXPECT_EQ(editor.Text(),
              joined({R"(<skin name="Demo" version="600">)", R"(<button action="deck 1 play" />)",
                      R"(<slider action="gain" dblclick="x"/>)", "</skin>"}));
    EXPECT_EQ(lastMessage(), QStringLiteral("Line 3 dblclick"));
    saveScreenshot(*window, QStringLiteral("skin-tools-converted.png"));
    EXPECT_TRUE(window->TextHasChanged());
    // A single Undo has to bring back both the old version number and the old button, which shows
    // that the conversion went in as one edit.
    editor.Undo();
    EXPECT_EQ(editor.Text(), old);
    // The question tested next is asked only of a skin already at version 600, so the converted
    // text is needed again.
    editor.Redo();

    // Version 600 already: the user is asked, and "No" leaves the text alone.
    const QString converted = editor.Text();
    host.queueMessage(MessageAnswer::Cancel);
    window->Ribbon_Action(QStringLiteral("Edit"), QStringLiteral("Convert"));
    EXPECT_EQ(editor.Text(), converted);
    EXPECT_TRUE(lastMessage().contains(QStringLiteral("600")));
    // An answer left in the queue would mean that one of the two messages was never shown.
    EXPECT_TRUE(host.allAnswersUsed());
}

TEST_F(MainWindowSkinToolsTest, CommentTogglesTheCaretLineAndKeepsTheSelectionInTheText)
{
    CodeEditField& editor = editorWith(joined({"<skin>", "  <button/>", "</skin>"}));
    // Offset 10 falls inside the second line, past the six characters of "<skin>" and its line
    // end. Nothing is selected, so Comment works on the whole line that holds the caret.
    editor.setSelStart(10);
    window->Ribbon_Action(QStringLiteral("Edit"), QStringLiteral("Comment"));
    EXPECT_EQ(editor.Text(), joined({"<skin>", "<!--  <button/>-->", "</skin>"}));
    EXPECT_EQ(editor.SelText(), QStringLiteral("<!--  <button/>-->"));
    window->Ribbon_Action(QStringLiteral("Edit"), QStringLiteral("Comment"));
    EXPECT_EQ(editor.Text(), joined({"<skin>", "  <button/>", "</skin>"}));
    EXPECT_EQ(editor.SelText(), QStringLiteral("  <button/>"));
    // Only the second toggle is taken back, so each Comment is an undo step of its own.
    editor.Undo();
    EXPECT_EQ(editor.Text(), joined({"<skin>", "<!--  <button/>-->", "</skin>"}));

    // Here the opening and closing markers share a dash: 4 and 3 characters would need 7, and the
    // text has 6.
    editor.setText(QStringLiteral("<!--->"));
    editor.SelectAll();
    window->Ribbon_Action(QStringLiteral("Edit"), QStringLiteral("Comment"));
    // Overlapping markers are no comment: the text is commented whole, and comes back.
    EXPECT_EQ(editor.Text(), QStringLiteral("<!--<!-~-~->-->"));
    EXPECT_EQ(editor.SelStart(), 0);
    // The opening marker takes 4, the text 8 and the closing marker 3. The text grew from 6 to 8
    // because each of the two gaps between its three dashes got a tilde, which keeps a double
    // dash, forbidden inside an XML comment, out of it.
    EXPECT_EQ(editor.SelLength(), 15);
    window->Ribbon_Action(QStringLiteral("Edit"), QStringLiteral("Comment"));
    // Taking the comment off also removes the tildes, so the text returns exactly.
    EXPECT_EQ(editor.Text(), QStringLiteral("<!--->"));
}

TEST_F(MainWindowSkinToolsTest, CtrlIIndentsTheSelectionAndKeepsTheTabShown)
{
    // The unit of indentation is set by the program's start-up.
    Indent::indentation = QStringLiteral("  ");
    CodeEditField& editor = editorWith(joined({"<skin>", "<panel>", "<button/>", "</panel>", "</skin>"}));
    showActive();
    // The first tab is not the one with the Edit section, so a shortcut that switched tabs would
    // change this value.
    window->Ribbon()->setValue(0);
    ASSERT_NE(tabOf(QStringLiteral("Edit")), 0);
    editor.setFocus();
    editor.SelectAll();
    // Read before the key press, to show afterwards that indenting did not scroll the view.
    const int firstLine = window->verticalSB()->value();
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    // The key goes to whichever widget has the focus, as a user's typing would, so the shortcut
    // itself is tested and not just the action behind it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_I, Qt::ControlModifier);
    // The root's children nest like any others.
    const QString indented = joined({"<skin>", "  <panel>", "    <button/>", "  </panel>", "</skin>"});
    EXPECT_EQ(editor.Text(), indented);
    EXPECT_EQ(editor.SelText(), indented);
    // A keyboard shortcut leaves the ribbon on the user's tab.
    EXPECT_EQ(window->Ribbon()->Value(), 0);
    saveScreenshot(*window, QStringLiteral("skin-tools-indented.png"));
    EXPECT_EQ(window->verticalSB()->value(), firstLine);
    editor.Undo();
    EXPECT_EQ(editor.Text(), joined({"<skin>", "<panel>", "<button/>", "</panel>", "</skin>"}));
}

TEST_F(MainWindowSkinToolsTest, StatisticsNeedAPictureAndReportTheSkin)
{
    // Button, button and BUTTON are one kind of element, so the report must count 3, and the
    // multibutton around the last must not add a fourth. The os values "mac" and "PC" give one
    // element for each platform.
    CodeEditField& editor =
        editorWith(joined({R"(<skin width="800" height="600">)", R"(<Button os="mac"/>)",
                           R"(<button os="PC"/>)", R"(<multibutton><BUTTON/></multibutton>)",
                           R"(<scratchwave/><scratch x="1"/><rhythmzone/>)", "</skin>"}));
    // Without a picture nothing is shown (an unexpected message fails the test).
    const qsizetype before = host.messages.size();
    window->Ribbon_Action(QStringLiteral("XML Options"), QStringLiteral("Stats"));
    EXPECT_EQ(host.messages.size(), before);

    const QString picture = writeSkinPicture(folders.documents() + QStringLiteral("/demo.png"), 320, 460);
    window->Open_Picture(picture, false);
    // Set after the picture is opened, and to a size other than the picture's 320x460, so the
    // report's first two lines cannot be mistaken for each other.
    document().Skin_Width = 800;
    document().Skin_Height = 600;
    host.queueMessage(MessageAnswer::Action);
    window->Ribbon_Action(QStringLiteral("XML Options"), QStringLiteral("Stats"));
    const QStringList report = lastMessage().split(Module1::RC);
    // The report ends with a line end, so splitting it gives 23 lines and an empty last item. The
    // test stops here on another count, since the checks below read by index up to 23.
    ASSERT_EQ(report.size(), 24);
    EXPECT_TRUE(report.at(0).endsWith(QStringLiteral(" : 800x600")));
    EXPECT_TRUE(report.at(1).endsWith(QStringLiteral(" : 320x460")));
    EXPECT_EQ(report.at(2), QStringLiteral("6 lines in XML"));
    EXPECT_EQ(report.at(5), QStringLiteral("-3 Button"));
    EXPECT_EQ(report.at(9), QStringLiteral("-1 Multibutton"));
    EXPECT_EQ(report.at(21), QStringLiteral("-1 Mac OS elements"));
    EXPECT_EQ(report.at(22), QStringLiteral("-1 PC elements"));
    EXPECT_EQ(report.at(23), QString());
    EXPECT_EQ(editor.LineCount(), 6);
}

TEST_F(MainWindowSkinToolsTest, VideoTutorialOpensTheAddressOfTheUsersLanguage)
{
    open();
    INI_Read_Write::Lang = QStringLiteral("French");
    QList<QUrl> asked;
    QList<int> timeouts;
    // One language a line, with a star between its name and its address.
    QString list =
        QStringLiteral("English*https://www.quorim.example/en\r\nFrench*https://www.quorim.example/fr\r\n");
    // The reply is handed over inside the call, so the test need not wait for it. The list is
    // captured by reference: changing it below changes the next reply without setting another
    // fetcher.
    Http::setFetcher([&](const QUrl& url, int timeoutMs, Http::Callback done) {
        asked.append(url);
        timeouts.append(timeoutMs);
        Http::Reply reply;
        // An emptied list stands for a failed fetch.
        reply.ok = !list.isEmpty();
        reply.text = list;
        done(reply);
    });
    UpdateCheck::NetworkAvailable = [] { return true; };
    window->Ribbon_Action(QStringLiteral("Help"), QStringLiteral("VideoTutorial"));
    ASSERT_EQ(host.openedUrls.size(), 1);
    EXPECT_EQ(host.openedUrls.last(), QUrl(QStringLiteral("https://www.quorim.example/fr")));
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.first().path(), QStringLiteral("/Vexlor/videotutorial.txt"));
    EXPECT_EQ(asked.first().scheme(), QStringLiteral("https"));
    EXPECT_EQ(timeouts.first(), 5000);

    // A failed fetch, an address off the maker's hosts, and no network open the default one.
    const QUrl fallback(SkinTextTools::DefaultTutorialAddress());
    list.clear();
    window->Ribbon_Action(QStringLiteral("Help"), QStringLiteral("VideoTutorial"));
    EXPECT_EQ(host.openedUrls.last(), fallback);
    list = QStringLiteral("French*https://elsewhere.example/http");
    window->Ribbon_Action(QStringLiteral("Help"), QStringLiteral("VideoTutorial"));
    EXPECT_EQ(host.openedUrls.last(), fallback);
    UpdateCheck::NetworkAvailable = [] { return false; };
    window->Ribbon_Action(QStringLiteral("Help"), QStringLiteral("VideoTutorial"));
    EXPECT_EQ(host.openedUrls.last(), fallback);
    // Four clicks made three requests: without a network the default address is opened and nothing
    // is fetched.
    EXPECT_EQ(asked.size(), 3);
}

TEST_F(MainWindowSkinToolsTest, ProductionWritesBesideThePictureAndNeverOverIt)
{
    // Producing for Windows must keep the "#else" branch and drop the "#if" one. The bare "&" is
    // there to show that the written file has it escaped as "&amp;".
    CodeEditField& editor = editorWith(
        joined({"<skin>", "#if target MacOS", "<mac/>", "#else", "<pc a=\"x & y\"/>", "#end", "</skin>"}));
    const QString folder = folders.documents() + QStringLiteral("/demo.skin");
    QDir().mkpath(folder);
    const QString picture = writeSkinPicture(folder + QStringLiteral("/demo.png"), 320, 460);
    window->Open_Picture(picture, false);
    // The produced file takes the picture's folder and base name, with ".xml" as its ending.
    const QString output = folder + QStringLiteral("/demo.xml");
    ASSERT_TRUE(window->HandleMenu(QStringLiteral("FileProduceWindows")));
    QString written;
    ASSERT_TRUE(TextFile::ReadText(output, written));
    const QString signature = QString::fromLatin1(SkinTextFile::Signature);
    EXPECT_EQ(written, QStringList({"<skin>", signature, "<pc a=\"x &amp; y\"/>", signature, "</skin>", ""})
                           .join(Module1::RC));
    EXPECT_FALSE(window->Progress_Bar()->isVisible());
    // The editor's text keeps its directives, so the same skin can be produced for another
    // platform further down.
    EXPECT_EQ(editor.Text().count(QStringLiteral("#if")), 1);

    // A picture whose name ends in ".xml" would be overwritten: refused, the file kept.
    const QString odd = folder + QStringLiteral("/odd.xml");
    QFile::copy(picture, odd);
    window->PicturePath = odd;
    host.queueMessage(MessageAnswer::Action);
    window->Produce(QStringLiteral("MacOS"));
    EXPECT_TRUE(lastMessage().startsWith(QStringLiteral("A problem occurred when saving the file.")));
    // That it still loads as an image shows the picture's bytes were not replaced by skin text.
    EXPECT_FALSE(QImage(odd).isNull());

    // The open document itself: asked first; "No" writes nothing.
    window->PicturePath = picture;
    // Makes the file about to be produced the one that is open, which is what brings up the
    // question.
    window->Document = output;
    host.queueMessage(MessageAnswer::Cancel);
    window->Produce(QStringLiteral("MacOS"));
    QString again;
    ASSERT_TRUE(TextFile::ReadText(output, again));
    EXPECT_EQ(again, written);
    host.queueMessage(MessageAnswer::Action);
    window->Produce(QStringLiteral("MacOS"));
    ASSERT_TRUE(TextFile::ReadText(output, again));
    EXPECT_TRUE(again.contains(QStringLiteral("<mac/>")));

    // A folder that cannot be written to is reported.
    window->Document.clear();
    // This folder was never created, so the write has to fail.
    window->PicturePath = folders.documents() + QStringLiteral("/missing/demo.png");
    host.queueMessage(MessageAnswer::Action);
    window->Produce(QStringLiteral("MacOS"));
    EXPECT_TRUE(lastMessage().startsWith(QStringLiteral("A problem occurred when saving the file.")));
    EXPECT_TRUE(host.allAnswersUsed());
}

// The skin text beside the project shares the produced skin's name here: the production asks
// before it replaces a file it did not write, and a No keeps the file and the saved project.
TEST_F(MainWindowSkinToolsTest, SavingAProjectProducesTheSkinAndAsksBeforeReplacingAFileItDidNotWrite)
{
    editorWith(joined({"<skin>", "#if target MacOS", "<mac/>", "#else", "<pc/>", "#end", "</skin>"}));
    const QString folder = folders.documents() + QStringLiteral("/auto");
    QDir().mkpath(folder);
    const QString picture = writeSkinPicture(folder + QStringLiteral("/auto.png"), 320, 460);
    window->Open_Picture(picture, false);
    const QString output = folder + QStringLiteral("/auto.xml");
    const QString project = folder + QStringLiteral("/auto.vxproj");
    // Reads the file afresh at each call, as raw bytes, so a changed line end would show too. A
    // file that cannot be opened gives an empty array.
    const auto bytes = [&] {
        QFile file(output);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };

    // The project's own skin text beside it keeps its directives.
    INI_Read_Write::AutoProduce = false;
    // With automatic production off, this leaves a file at the output path that no production
    // wrote, which the next save must ask about.
    ASSERT_TRUE(window->SaveFile(project, false, QString()));
    const QByteArray plain = bytes();
    EXPECT_TRUE(plain.contains("#if target MacOS"));

    INI_Read_Write::AutoProduce = true;
    INI_Read_Write::AutoProduceOS = QStringLiteral("Windows");
    // No: the file stays as it was, the project is saved all the same.
    host.queueMessage(MessageAnswer::Cancel);
    EXPECT_TRUE(window->SaveFile(project, false, QString()));
    EXPECT_TRUE(host.allAnswersUsed());
    EXPECT_TRUE(lastMessage().contains(QStringLiteral("auto.xml"))) << lastMessage().toStdString();
    EXPECT_EQ(bytes(), plain);
    // Refusing the production does not undo the save: the text counts as saved.
    EXPECT_FALSE(window->TextHasChanged());

    // Yes: the platform's skin replaces it.
    host.queueMessage(MessageAnswer::Action);
    ASSERT_TRUE(window->SaveFile(project, false, QString()));
    EXPECT_TRUE(host.allAnswersUsed());
    const QByteArray produced = bytes();
    EXPECT_TRUE(produced.contains("<pc/>"));
    EXPECT_FALSE(produced.contains("<mac/>"));

    // The file it produced itself is replaced unasked.
    const qsizetype asked = host.messages.size();
    window->Produce(QStringLiteral("MacOS"));
    // No answer is queued for this production, since no question may come.
    EXPECT_EQ(host.messages.size(), asked);
    EXPECT_TRUE(bytes().contains("<mac/>"));

    // Once another program changed it, it is asked about again.
    TestFolders::writeFile(output, QStringLiteral("<skin><other/></skin>"));
    const QByteArray other = bytes();
    host.queueMessage(MessageAnswer::Cancel);
    window->Produce(QStringLiteral("Windows"));
    EXPECT_TRUE(host.allAnswersUsed());
    // The count was taken before the unasked production, so the two productions together showed
    // exactly one message.
    EXPECT_EQ(host.messages.size(), asked + 1);
    EXPECT_EQ(bytes(), other);
    // The setting is shared by the program, and this class's TearDown does not put it back.
    INI_Read_Write::AutoProduce = false;
}

} // namespace
