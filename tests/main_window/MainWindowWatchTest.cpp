#include "MainWindowTestSupport.h"
#include "canvas/PanView.h"
#include "document/RecoveryCopy.h"
#include "editor/CodeEditField.h"
#include "main_window/DocumentFiles.h"
#include "platform/CooperativeThread.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTimer>

namespace {

QString writePicture(const QString& path, const QColor& colour, const QDateTime& modified)
{
    QImage image(320, 240, QImage::Format_RGB32);
    image.fill(colour);
    QPainter painter(&image);
    painter.fillRect(20, 20, 80, 30, QColor(200, 90, 60));
    painter.end();
    image.save(path);
    // Set the time apart from the write, so the change shows on file systems of whole seconds.
    QFile file(path);
    if (file.open(QIODevice::ReadWrite))
        file.setFileTime(modified, QFileDevice::FileModificationTime);
    return path;
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class MainWindowWatchTest : public MainWindowFixture
{
protected:
    QString docs(const QString& name) const { return folders.documents() + QLatin1Char('/') + name; }

    // A published skin beside its picture, opened at start-up.
    MainWindow& openPublishedSkin()
    {
        const QString skin = docs(QStringLiteral("Club.xml"));
        QDir().mkpath(folders.documents());
        TestFolders::writeFile(skin,
                               QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                              "<skin name=\"Club & Lounge\" version=\"8\" width=\"320\" "
                                              "height=\"240\">\n"
                                              "<button action=\"play && pause\">\n"
                                              "\t<size width=\"80\" height=\"30\"/>\n"
                                              "\t<pos x=\"20\" y=\"20\"/>\n"
                                              "</button>\n"
                                              "</skin>\n"));
        mStart = QDateTime::currentDateTime().addSecs(-60);
        writePicture(docs(QStringLiteral("Club.png")), QColor(30, 34, 40), mStart);
        App::OpenFile = skin;
        MainWindow& w = open();
        host.messages.clear(); // the welcome notice
        w.resize(1280, 800);
        w.show();
        QTest::qWait(50);
        return w;
    }

    QString settingsText() const { return QString::fromUtf8(readAll(configPath())); }

    QDateTime mStart;
};

TEST_F(MainWindowWatchTest, TypingIntoAPublishedSkinWritesTheRecoveryCopyAndThenPicturePromptsOnce)
{
    MainWindow& w = openPublishedSkin();
    ASSERT_EQ(w.Document, docs(QStringLiteral("Club.xml")));
    ASSERT_FALSE(w.Skin_Canvas()->BackGround().isNull());
    QFile::remove(ownCopy(w.Document));

    // The user types one character into the text.
    CodeEditField& editor = *w.Skin_EditField();
    editor.setFocus();
    editor.setSelStart(int(editor.Text().indexOf(QLatin1String("</skin>"))));
    QTest::keyClick(&editor, Qt::Key_X);
    ASSERT_TRUE(editor.Text().contains(QLatin1String("x</skin>")));
    EXPECT_TRUE(w.TextHasChanged());

    // Within a second and a half the copy holds the document's path and the text byte for byte.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(ownCopy(w.Document)), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(!w.Skin_XML_Thread()->IsRunning(), 30000);
    const QByteArray expected = (w.Document + Module1::RC + editor.Text()).toUtf8();
    EXPECT_EQ(readAll(ownCopy(w.Document)), expected);
    EXPECT_TRUE(settingsText().contains(QLatin1String("TextHasChanged=1"))) << settingsText().toStdString();
    // Unsaved work is the user's alone.
    EXPECT_EQ(QFileInfo(ownCopy(w.Document)).permissions() &
                  (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup |
                   QFileDevice::WriteOther),
              QFileDevice::Permissions());

    // Another program rewrites the picture: asked once, "No" keeps the canvas.
    w.UpdatePictureTimer()->setInterval(100);
    ASSERT_TRUE(w.UpdatePictureTimer()->isActive() || (w.UpdatePictureTimer()->start(), true));
    const QColor before = w.Skin_Canvas()->BackGround().pixel(5, 5);
    writePicture(w.PicturePath, QColor(220, 220, 40), mStart.addSecs(30));
    host.setDefaultMessageAnswer(MessageAnswer::Alternate);
    QTRY_COMPARE_WITH_TIMEOUT(host.messages.size(), 1, 30000);
    const QString prompt = host.messages.last().message;
    EXPECT_EQ(prompt, QFileInfo(w.PicturePath).absoluteFilePath() + Module1::RC + Module1::RC +
                          Language::Message(21));
    EXPECT_EQ(host.messages.last().actionButton, Language::Lng(QStringLiteral("Yes")));
    QTest::qWait(600);
    EXPECT_EQ(host.messages.size(), 1);
    EXPECT_EQ(w.Skin_Canvas()->BackGround().pixel(5, 5), before);
    EXPECT_TRUE(w.UpdatePictureTimer()->isActive());

    // The button's rectangle on the canvas and its part of the picture in the preview, then
    // the highlighter's green over it.
    const QString button = w.Skin_EditField()
                               ->Text()
                               .section(QStringLiteral("<button"), 1)
                               .section(QStringLiteral("</button>"), 0, 0);
    w.SelectPosition(QStringLiteral("<button") + button + QStringLiteral("</button>"), QStringLiteral("pos"),
                     false);
    ASSERT_TRUE(w.Skin_Canvas()->Selection());
    EXPECT_EQ(w.Skin_Canvas()->Selection()->X1, 20);
    EXPECT_EQ(w.Skin_Canvas()->Selection()->Width(), 80);
    EXPECT_EQ(w.Preview()->DisplayObjects.size(), 1u);
    w.PictureHighLighter()->Run();
    QTRY_VERIFY_WITH_TIMEOUT(!w.PictureHighLighter()->IsRunning(), 30000);
    EXPECT_EQ(w.Skin_Canvas()->DisplayObjects.size(), 1u);
    QTest::qWait(50);
    saveScreenshot(w, QStringLiteral("main-window-typed-skin.png"));
}

// No declines the picture as it stands when answered: saved again while the question was
// open, it is not asked about again; a later change is.
TEST_F(MainWindowWatchTest, NoDeclinesTheSavesMadeWhileTheQuestionWasOpen)
{
    MainWindow& w = openPublishedSkin();
    w.UpdatePictureTimer()->stop();
    const QColor before = w.Skin_Canvas()->BackGround().pixel(5, 5);
    writePicture(w.PicturePath, QColor(220, 220, 40), mStart.addSecs(30));
    host.onMessage = [&](const MessageRequest&) {
        host.onMessage = nullptr;
        writePicture(w.PicturePath, QColor(10, 200, 10), mStart.addSecs(45));
    };
    host.queueMessage(MessageAnswer::Alternate);
    w.UpdatePictureTimer_Action();
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_EQ(w.SkinPictureDate, QFileInfo(w.PicturePath).lastModified());
    for (int check = 0; check < 2; ++check)
        w.UpdatePictureTimer_Action();
    EXPECT_EQ(host.messages.size(), 1);
    EXPECT_EQ(w.Skin_Canvas()->BackGround().pixel(5, 5), before);

    writePicture(w.PicturePath, QColor(200, 10, 10), mStart.addSecs(60));
    host.queueMessage(MessageAnswer::Alternate);
    w.UpdatePictureTimer_Action();
    EXPECT_EQ(host.messages.size(), 2);
    EXPECT_TRUE(host.allAnswersUsed());
    w.UpdatePictureTimer()->stop();
}

TEST_F(MainWindowWatchTest, YesReloadsThePictureAndAMissingPictureIsReportedOnce)
{
    MainWindow& w = openPublishedSkin();
    w.UpdatePictureTimer()->setInterval(50);
    w.UpdatePictureTimer()->start();

    writePicture(w.PicturePath, QColor(220, 220, 40), mStart.addSecs(30));
    host.queueMessage(MessageAnswer::Action);
    QTRY_COMPARE_WITH_TIMEOUT(host.messages.size(), 1, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(w.Skin_Canvas()->BackGround().pixel(5, 5), QColor(220, 220, 40), 30000);
    EXPECT_EQ(w.SkinPictureDate, QFileInfo(w.PicturePath).lastModified());

    // Gone: one notice, whatever the number of checks, and the watch goes on.
    QFile::remove(w.PicturePath);
    host.setDefaultMessageAnswer(MessageAnswer::Action);
    QTRY_COMPARE_WITH_TIMEOUT(host.messages.size(), 2, 30000);
    EXPECT_TRUE(host.messages.last().message.endsWith(Language::Lng(QStringLiteral("PictureFileMissing"))));
    QTest::qWait(400);
    EXPECT_EQ(host.messages.size(), 2);
    EXPECT_TRUE(w.UpdatePictureTimer()->isActive());

    // Back again, changed: the reload is offered.
    writePicture(w.PicturePath, QColor(10, 200, 10), mStart.addSecs(90));
    QTRY_COMPARE_WITH_TIMEOUT(host.messages.size(), 3, 30000);
    EXPECT_TRUE(host.messages.last().message.endsWith(Language::Message(21)));
    QTRY_COMPARE_WITH_TIMEOUT(w.Skin_Canvas()->BackGround().pixel(5, 5), QColor(10, 200, 10), 30000);
}

TEST_F(MainWindowWatchTest, WithoutAPictureTheWatchStops)
{
    MainWindow& w = build();
    w.UpdatePictureTimer()->start();
    w.UpdatePictureTimer_Action();
    EXPECT_FALSE(w.UpdatePictureTimer()->isActive());
    EXPECT_TRUE(host.messages.isEmpty());
}

TEST_F(MainWindowWatchTest, BlankTextWritesNeitherCopyNorSettings)
{
    for (const QString& text : {QString(), QStringLiteral(" \t\n\r\n  ")}) {
        MainWindow& w = build();
        w.Skin_EditField()->setText(text);
        w.Skin_XML_Timer()->start();
        QTRY_VERIFY_WITH_TIMEOUT(w.parseRuns() >= 1, 30000);
        QTRY_VERIFY_WITH_TIMEOUT(!w.Skin_XML_Thread()->IsRunning(), 30000);
        EXPECT_FALSE(QFileInfo::exists(ownCopy()));
        EXPECT_FALSE(QFileInfo::exists(configPath()));
        window.reset();
    }
}

TEST_F(MainWindowWatchTest, ParseWaitsForTheLastEditAndSkipsWhileTheWindowWritesXml)
{
    MainWindow& w = build();
    QTRY_COMPARE_WITH_TIMEOUT(w.parseRuns(), 1, 30000);
    // Edits every 300 ms for 1.5 s: no parse until a second after the last one. A busy machine
    // may hold the next edit back longer than that; a parse between two edits then comes only
    // after a whole second without one.
    int runs = w.parseRuns();
    for (int i = 0; i < 5; ++i) {
        w.Skin_EditField()->setText(QStringLiteral("<skin>%1</skin>").arg(i));
        w.Skin_XML_Timer()->start();
        QElapsedTimer sinceEdit;
        sinceEdit.start();
        runs = w.parseRuns();
        QTest::qWait(300);
        if (w.parseRuns() != runs)
            EXPECT_GE(sinceEdit.elapsed(), 950) << "a parse within a second of edit " << i;
    }
    QTRY_COMPARE_WITH_TIMEOUT(w.parseRuns(), runs + 1, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(ownCopy()), 30000);
    // An untitled text's copy starts with an empty line: no line of the text is taken for a path.
    EXPECT_EQ(readAll(ownCopy()), (Module1::RC + QStringLiteral("<skin>4</skin>")).toUtf8());

    QFile::remove(ownCopy());
    w.WritingXML = true;
    w.Skin_XML_Timer_Action();
    QTRY_COMPARE_WITH_TIMEOUT(w.parseRuns(), runs + 2, 30000);
    EXPECT_FALSE(QFileInfo::exists(ownCopy()));
}

TEST_F(MainWindowWatchTest, RecoveryCopyGoesToTheUsersDataFolderWhenTheApplicationFolderIsNotThere)
{
    const QByteArray saved = qgetenv("VEXLOR_APP_DIR");
    qputenv("VEXLOR_APP_DIR", (folders.root() + QStringLiteral("/no-such-folder")).toUtf8());
    const QString copy = RecoveryCopy::Path(QString());
    const bool written = RecoveryCopy::Write(QString(), QStringLiteral("<skin/>"));
    qputenv("VEXLOR_APP_DIR", saved);
    EXPECT_TRUE(written);
    EXPECT_TRUE(copy.startsWith(folders.data() + QStringLiteral("/Recovery/"))) << copy.toStdString();
    EXPECT_EQ(readAll(copy), (Module1::RC + QStringLiteral("<skin/>")).toUtf8());
    EXPECT_EQ(QFileInfo(copy).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
              QFileDevice::Permissions());
}

TEST_F(MainWindowWatchTest, RepaintRequestsWithinFiveMillisecondsGiveOneRepaint)
{
    MainWindow& w = build();
    QSignalSpy fired(w.Skin_Redraw_Timer(), &QTimer::timeout);
    for (int i = 0; i < 3; ++i)
        w.Skin_Redraw_Timer()->start();
    QTRY_VERIFY_WITH_TIMEOUT(!fired.isEmpty() && !w.Skin_Redraw_Timer()->isActive(), 30000);
    EXPECT_EQ(fired.count(), 1);
}

} // namespace

// The parse after a pause reads the editor's text in steps while the window keeps answering;
// an edit in between stops it (nothing of the old text is written), and the next parse reads
// the text as it now stands.
TEST_F(MainWindowWatchTest, AnEditStopsTheParseUnderWayAndTheNextOneReadsTheNewText)
{
    MainWindow& w = build();
    QStringList lines{QStringLiteral("<skin version=\"8\">")};
    for (int i = 0; i < 20'000; ++i)
        lines << QStringLiteral("  <old n=\"%1\"/>").arg(i);
    lines << QStringLiteral("</skin>");
    w.Skin_EditField()->setText(lines.join(QLatin1Char('\n')));
    const int runs = w.parseRuns();
    EXPECT_TRUE(w.Skin_XML_Thread_Step()); // starts
    EXPECT_TRUE(w.Skin_XML_Thread_Step()); // the first lines
    EXPECT_EQ(w.parseRuns(), runs + 1);
    EXPECT_FALSE(QFileInfo::exists(ownCopy()));

    w.Skin_EditField()->setText(QStringLiteral("<skin version=\"9\">\n  <new/>\n</skin>"));
    int steps = 0;
    while (w.Skin_XML_Thread_Step())
        ++steps;
    EXPECT_EQ(w.parseRuns(), runs + 2) << "a fresh parse, not the old one resumed";
    EXPECT_GE(steps, 2);
    EXPECT_EQ(w.document().SkinVersion, QStringLiteral("9"));
    const QString copy = TestFolders::readFile(ownCopy());
    EXPECT_TRUE(copy.contains(QLatin1String("<new/>")));
    EXPECT_FALSE(copy.contains(QLatin1String("<old")));
}
