#include "MainWindowTestSupport.h"

#include "canvas/PanView.h"
#include "controls/InfoStrip.h"
#include "document/SkinDocument.h"
#include "editor/CodeEditField.h"
#include "editor/LineManager.h"
#include "grid/AttrGridBox.h"
#include "platform/CooperativeThread.h"
#include "ribbon/CommandBand.h"
#include "ribbon/RibbonButton.h"
#include "ribbon/RibbonSection.h"
#include "ribbon/RibbonTab.h"
#include "settings/UpdateCheck.h"
#include "skin/PPTListModule.h"
#include "skintext/SkinTextTools.h"
#include "support/TestFolders.h"
#include "tools/Find_Window.h"
#include "tools/PictureHighlight_Window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>

namespace {

const char kSkin[] = "<skin name=\"Rough\" version=\"8\" width=\"120\" height=\"80\">\n"
                     "<button action=\"play\">\n"
                     "<size width=\"20\" height=\"20\"/>\n"
                     "<pos x=\"10\" y=\"10\"/>\n"
                     "</button>\n"
                     "</skin>\n";

class RoughEdgesTest : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        ASSERT_TRUE(PPTListModule::Open());
        Module1::HighlightOption.clear();
        Module1::FindString.clear();
        Module1::ReplaceString.clear();
    }
    void TearDown() override
    {
        delete Find_Window::Existing();
        delete PictureHighlight_Window::Existing();
        UpdateCheck::NetworkAvailable = savedNetwork;
        MainWindowFixture::TearDown();
        Module1::HighlightOption.clear();
        // The grid stores its rows into the templates: later tests start from the shipped ones.
        ASSERT_TRUE(PPTListModule::Open());
    }

    QString docs(const QString& name) const { return folders.documents() + QLatin1Char('/') + name; }

    // The skin and a white picture of it, opened as the user opens them.
    MainWindow& openSkin(const QString& name = QStringLiteral("Rough"))
    {
        TestFolders::writeFile(docs(name + QStringLiteral(".xml")), QString::fromLatin1(kSkin));
        QImage white(120, 80, QImage::Format_RGB32);
        white.fill(Qt::white);
        white.save(docs(name + QStringLiteral(".png")));
        if (!window)
            open();
        window->OpenFile(docs(name + QStringLiteral(".xml")), true, false);
        EXPECT_FALSE(window->Skin_Canvas()->BackGround().isNull());
        // The welcome notice of the opening is no message of the test's.
        host.messages.clear();
        return *window;
    }

    QString lastMessage() const { return host.messages.isEmpty() ? QString() : host.messages.last().message; }
    QString grid(const char* row) { return window->GetAttrGrid().CellValue(QLatin1String(row), false); }

    static int countOf(const QImage& image, const QColor& colour)
    {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += image.pixelColor(x, y).rgb() == colour.rgb() ? 1 : 0;
        return count;
    }

    std::function<bool()> savedNetwork = UpdateCheck::NetworkAvailable;
};

// Ctrl+S, Ctrl+I and Ctrl+F run their commands through the ribbon's buttons and leave the
// ribbon on whichever tab the user is on.
TEST_F(RoughEdgesTest, AShortcutLeavesTheRibbonOnTheUsersTab)
{
    MainWindow& w = open();
    showActive();
    w.Skin_EditField()->setText(QStringLiteral("<skin>\n<button/>\n</skin>"));
    QStringList actions;
    const auto previous = w.Ribbon()->Action;
    w.Ribbon()->Action = [&](const QString& s, const QString& k) { actions << s + QLatin1Char('/') + k; };
    const struct
    {
        Qt::Key key;
        const char* action;
    } keys[] = {{Qt::Key_S, "Save/Save"}, {Qt::Key_I, "Edit/Indent"}, {Qt::Key_F, "/Find"}};
    const int tabs = int(w.Ribbon()->Tabs.size());
    ASSERT_GE(tabs, 3);
    // A changed text enables Save; the button follows once events run.
    w.setTextHasChanged(true);
    QTRY_VERIFY_WITH_TIMEOUT(w.Ribbon()->GetButton(QStringLiteral("Save"))->Enabled, 30000);
    for (int tab = 0; tab < tabs; ++tab) {
        for (const auto& k : keys) {
            w.Ribbon()->setValue(tab);
            w.Skin_EditField()->setFocus();
            actions.clear();
            QTest::keyClick(QApplication::focusWidget(), k.key, Qt::ControlModifier);
            EXPECT_EQ(actions, QStringList{QLatin1String(k.action)}) << tab << " " << k.action;
            EXPECT_EQ(w.Ribbon()->Value(), tab) << k.action;
        }
    }
    w.Ribbon()->Action = previous;
}

// Closing the palette while its highlights show puts the clean picture on screen at once,
// whether by the close box, the Close button or Escape.
TEST_F(RoughEdgesTest, ThePictureHighlighterRepaintsTheCanvasAsItClosesByButtonOrEscape)
{
    MainWindow& w = openSkin();
    w.resize(MainWindow::DesignWidth, MainWindow::DesignHeight);
    showActive();
    PanView& canvas = *w.Skin_Canvas();
    int paints = 0;
    canvas.Refreshed = [&paints] { ++paints; };
    enum class How { CloseBox, Button, Escape };
    for (How how : {How::CloseBox, How::Button, How::Escape}) {
        w.Ribbon_Action(QStringLiteral("XML Options"), QStringLiteral("Matrix"));
        QPointer<PictureHighlight_Window> p = PictureHighlight_Window::Existing();
        ASSERT_TRUE(p);
        p->show();
        p->CheckBox1()->setChecked(true);
        QTRY_VERIFY_WITH_TIMEOUT(!w.PictureHighLighter()->IsRunning(), 30000);
        // The pass painted the button green on the picture.
        ASSERT_NE(canvas.BackGround().image().pixelColor(15, 15), QColor(Qt::white));
        QCoreApplication::processEvents();
        const QColor highlight = canvas.BackGround().image().pixelColor(15, 15);
        EXPECT_GT(countOf(canvas.grab().toImage(), highlight), 0);
        paints = 0;

        switch (how) {
        case How::CloseBox:
            p->close();
            break;
        case How::Button:
            ASSERT_NE(p->CloseButton(), nullptr);
            EXPECT_EQ(p->CloseButton()->text(), Language::Lng(QStringLiteral("Close")));
            EXPECT_TRUE(p->rect().contains(p->CloseButton()->geometry()));
            QTest::mouseClick(p->CloseButton(), Qt::LeftButton);
            break;
        case How::Escape:
            QTest::keyClick(p->CheckBox1(), Qt::Key_Escape);
            break;
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(PictureHighlight_Window::Existing(), nullptr) << int(how);
        EXPECT_EQ(canvas.BackGround().image().pixelColor(15, 15), QColor(Qt::white));
        // No zoom change or other event is needed: the canvas repaints by itself.
        QTRY_VERIFY_WITH_TIMEOUT(paints > 0, 30000);
        EXPECT_EQ(countOf(canvas.grab().toImage(), highlight), 0);
    }
}

// Find Element says "nothing found" in the interface language, from the text's start and after
// the question to start again, rather than saying nothing.
TEST_F(RoughEdgesTest, FindElementSaysNothingFound)
{
    MainWindow& w = openSkin();
    CodeEditField& editor = *w.Skin_EditField();
    const QString nothing = Language::Lng(QStringLiteral("NothingFound"));

    editor.setSelStart(0);
    editor.setSelLength(0);
    host.queueMessage(MessageAnswer::Action);
    w.FindElement(500, 500, 5, 5, false);
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_EQ(lastMessage(), nothing);
    EXPECT_EQ(editor.SelLength(), 0);

    // From the middle the user is asked first; searched again from the start, still nothing.
    host.messages.clear();
    editor.setSelStart(editor.CharPosAtLineNum(3));
    editor.setSelLength(0);
    host.queueMessage(MessageAnswer::Action);
    host.queueMessage(MessageAnswer::Action);
    w.FindElement(500, 500, 5, 5, false);
    ASSERT_EQ(host.messages.size(), 2);
    EXPECT_NE(host.messages.first().message, nothing);
    EXPECT_EQ(lastMessage(), nothing);

    // A placed element is found without a word.
    host.messages.clear();
    editor.setSelStart(0);
    w.FindElement(12, 12, 2, 2, false);
    EXPECT_TRUE(editor.SelText().startsWith(QLatin1String("<button")));
    EXPECT_TRUE(host.messages.isEmpty());
}

// Fold All Lines with folding switched off says so in the status strip, where the user looks
// after a command, without a question to answer; switched on, it folds and says nothing.
TEST_F(RoughEdgesTest, FoldAllLinesSaysInTheStatusStripWhenFoldingIsOff)
{
    MainWindow& w = openSkin();
    CodeEditField& editor = *w.Skin_EditField();
    editor.setEnableLineFoldings(false);
    w.show();
    const QImage before = w.macBar()->grab().toImage();
    w.Ribbon_Action(QStringLiteral("View"), QStringLiteral("Foldall"));
    EXPECT_TRUE(host.messages.isEmpty());
    EXPECT_EQ(w.macBar()->PartText(1), Language::Lng(QStringLiteral("FoldingIsOff")));
    // The English text names the setting that switches folding on.
    const QString english =
        TestFolders::readFile(TestFolders::sourceFile(QStringLiteral("resources/english.lng")));
    EXPECT_TRUE(
        english.contains(QRegularExpression(QStringLiteral("\\nFoldingIsOff=[^\\n]*Enable Line Foldings"))));
    EXPECT_NE(w.macBar()->grab().toImage(), before) << "the strip shows it";

    editor.setEnableLineFoldings(true);
    editor.finishHighlighting();
    w.Ribbon_Action(QStringLiteral("View"), QStringLiteral("Foldall"));
    EXPECT_TRUE(host.messages.isEmpty());
    int hidden = 0;
    for (int line = 0; line < editor.LineCount(); ++line)
        hidden += !editor.lines()->getLine(line)->visible;
    EXPECT_GT(hidden, 0);
}

// Without a browser, Video Tutorial says so instead of doing nothing visible.
TEST_F(RoughEdgesTest, VideoTutorialSaysWhenNoBrowserOpensIt)
{
    open();
    host.messages.clear();
    UpdateCheck::NetworkAvailable = [] { return false; };
    host.urlsOpen = false;
    host.queueMessage(MessageAnswer::Action);
    window->Ribbon_Action(QStringLiteral("Help"), QStringLiteral("VideoTutorial"));
    ASSERT_EQ(host.messages.size(), 1);
    // The interface language's text, naming the address that could not be opened.
    LangDictionary english;
    english.insert(QStringLiteral("NoBrowser"), QStringLiteral("No web browser could be found to open %url"));
    Language::LangList = english;
    host.queueMessage(MessageAnswer::Action);
    window->Ribbon_Action(QStringLiteral("Help"), QStringLiteral("VideoTutorial"));
    Language::LangList.reset();
    ASSERT_EQ(host.messages.size(), 2);
    EXPECT_EQ(lastMessage(), QStringLiteral("No web browser could be found to open ") +
                                 QUrl(SkinTextTools::DefaultTutorialAddress()).toDisplayString());
    EXPECT_EQ(host.messages.first().message, QStringLiteral("NoBrowser"));

    host.urlsOpen = true;
    window->Ribbon_Action(QStringLiteral("Help"), QStringLiteral("VideoTutorial"));
    EXPECT_EQ(host.messages.size(), 2);
    EXPECT_EQ(host.openedUrls.size(), 1);
}

// After a Replace the count follows the text: the replaced occurrence is no longer counted.
TEST_F(RoughEdgesTest, FindAndReplaceCountFollowsTheTextAfterAReplace)
{
    open();
    CodeEditField& editor = *window->Skin_EditField();
    editor.setText(QStringLiteral("knob knob knob knob"));
    editor.changeSelection(0, 0, false);
    Find_Window* find = Find_Window::Shared();
    find->Find_EditField->setEditText(QStringLiteral("knob"));
    find->FindButton_Action();
    EXPECT_EQ(find->InfoStaticText->text(), "1/4 Found");
    find->Replace_EditField->setEditText(QStringLiteral("fader"));
    find->ReplaceButton_Action();
    EXPECT_EQ(editor.Text(), "fader knob knob knob");
    EXPECT_EQ(find->InfoStaticText->text(), "1/3 Found");
    EXPECT_FALSE(find->InfoStaticText->isHidden());
    find->ReplaceButton_Action();
    EXPECT_EQ(find->InfoStaticText->text(), "1/2 Found");
}

// A project's title is its file's name, after the save and after reopening it alike; the file
// dialog starts in the folder used last.
TEST_F(RoughEdgesTest, SaveAsTitlesAProjectByItsFileAndTheDialogStartsInTheLastFolder)
{
    MainWindow& w = openSkin(QStringLiteral("skinpic"));
    QDir(folders.documents()).mkpath(QStringLiteral("projects"));
    const QString project = docs(QStringLiteral("projects/proj1.vxproj"));
    host.queueFile(project);
    w.Ribbon_Action(QStringLiteral("MenuButton"), QStringLiteral("SaveAs.SaveAsProject"));
    ASSERT_TRUE(QFileInfo::exists(project));
    const QString saved = w.windowTitle();
    EXPECT_EQ(saved, QStringLiteral("proj1 Project - ") + Module1::mTitle);

    // The next Save As opens where the project went.
    host.queueFile(QString());
    w.Ribbon_Action(QStringLiteral("MenuButton"), QStringLiteral("SaveAs.SaveAsXML"));
    ASSERT_FALSE(host.fileRequests.isEmpty());
    EXPECT_EQ(QDir(host.fileRequests.last().folder).canonicalPath(),
              QDir(docs(QStringLiteral("projects"))).canonicalPath());

    w.Ribbon_Action(QStringLiteral("File"), QStringLiteral("New"));
    host.setDefaultMessageAnswer(MessageAnswer::Alternate);
    w.Ribbon_OpenRecent(project);
    host.setDefaultMessageAnswer(std::nullopt);
    EXPECT_TRUE(w.ProjectFile);
    EXPECT_EQ(w.windowTitle(), saved);
}

// Open and New start the grid and the status bar afresh: nothing of the element shown before
// stays, and New does not give the skin that element's size.
TEST_F(RoughEdgesTest, OpenAndNewStartTheGridAndStatusBarAfresh)
{
    MainWindow& w = openSkin();
    w.resize(MainWindow::DesignWidth, MainWindow::DesignHeight);
    CodeEditField& editor = *w.Skin_EditField();
    // The button selected in the text: its rectangle, its grid rows, its status texts.
    const int start = int(editor.Text().indexOf(QLatin1String("<button")));
    const int end = int(editor.Text().indexOf(QLatin1String("</button>"))) + 9;
    editor.changeSelection(start, end - start, false);
    ASSERT_EQ(grid("action"), QStringLiteral("play"));
    ASSERT_EQ(grid("width"), QStringLiteral("20"));
    w.Skin_Canvas()->Selected = true;
    w.Skin_Canvas()->SelChanged(10, 10, 30, 30, false);
    ASSERT_FALSE(w.macBar()->PartText(3).isEmpty());
    w.macBar()->SetText(QStringLiteral("X:Y = 15:15"), 2, 0);

    struct Case
    {
        const char* what;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"open", [&] { openSkin(QStringLiteral("Other")); }},
        {"new", [&] { w.Ribbon_Action(QStringLiteral("File"), QStringLiteral("New")); }},
    };
    for (const Case& c : cases) {
        host.setDefaultMessageAnswer(MessageAnswer::Alternate);
        c.act();
        host.setDefaultMessageAnswer(std::nullopt);
        QCoreApplication::processEvents();
        EXPECT_FALSE(w.Skin_Canvas()->Selected) << c.what;
        EXPECT_NE(grid("action"), QStringLiteral("play")) << c.what;
        EXPECT_NE(grid("width"), QStringLiteral("20")) << c.what;
        EXPECT_NE(grid("height"), QStringLiteral("20")) << c.what;
        for (int part = 1; part <= 3; ++part)
            EXPECT_TRUE(w.macBar()->PartText(part).isEmpty()) << c.what << " part " << part;
        // Selected again for the next case.
        editor.changeSelection(0, 0, false);
        const int s = int(editor.Text().indexOf(QLatin1String("<button")));
        if (s >= 0) {
            editor.changeSelection(s, int(editor.Text().indexOf(QLatin1String("</button>"))) + 9 - s, false);
            w.Skin_Canvas()->Selected = true;
            w.Skin_Canvas()->SelChanged(10, 10, 30, 30, false);
        }
    }
}

} // namespace
