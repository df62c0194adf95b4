// Every question the program can ask (a message with more than one button), asked the way the
// program asks it and shown in the desktop host's real message box, answered with Escape: Escape
// never gives the action. It answers Cancel where there is one, else what the question says
// Escape means, else the negative answer (No, Later), and the program does none of what the
// action would have done.
#include "MainWindowTestSupport.h"

#include "app/Translate_Window.h"
#include "editor/CodeEditField.h"
#include "platform/QtHost.h"
#include "settings/UpdateCheck.h"
#include "settings_window/SettingsWindow.h"
#include "support/ModalGuard.h"
#include "support/TestFolders.h"

#include <QAbstractButton>
#include <QDirIterator>
#include <QKeySequence>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTimer>

#include <functional>
#include <map>
#include <optional>

namespace {

// Questions go to QtHost's real message box, where Escape is pressed on the key the box has
// the keyboard in as soon as the box shows; notes of one button and the other dialogs are
// answered from the script.
class EscapingHost : public ScriptedHost
{
public:
    struct Asked
    {
        MessageRequest request;
        MessageAnswer answer;
        QStringList buttons; // the captions shown
    };
    QList<Asked> asked;

    MessageAnswer message(const MessageRequest& request) override
    {
        if (request.cancelButton.isEmpty() && request.alternateButton.isEmpty())
            return ScriptedHost::message(request);
        calls << QStringLiteral("question: ") + request.message;
        QStringList buttons;
        QTimer timer;
        timer.setInterval(5);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            QWidget* box = QApplication::activeModalWidget();
            if (!box || !box->isVisible())
                return;
            timer.stop();
            for (QAbstractButton* button : box->findChildren<QAbstractButton*>())
                if (button->isVisible())
                    buttons << button->text();
            QWidget* keys = box->focusWidget() ? box->focusWidget() : box;
            QTest::keyClick(keys, Qt::Key_Escape);
        });
        timer.start();
        QtHost desktop;
        const MessageAnswer answer = desktop.message(request);
        asked.append({request, answer, buttons});
        return answer;
    }
};

const char* answerName(MessageAnswer answer)
{
    switch (answer) {
    case MessageAnswer::Action:
        return "the action";
    case MessageAnswer::Cancel:
        return "Cancel";
    case MessageAnswer::Alternate:
        return "the other button";
    }
    return "?";
}

// The questions each source file of the program asks: the requests given a second button
// before they are shown.
std::map<QString, int> questionsInTheSources()
{
    std::map<QString, int> found;
    const QString sources = TestFolders::sourceFile(QStringLiteral("src"));
    QDirIterator it(sources, {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    const QRegularExpression declared(QStringLiteral("MessageRequest\\s+(\\w+)\\s*;"));
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.endsWith(QLatin1String("/QtHost.cpp")))
            continue;
        const QString text = TestFolders::readFile(path);
        QList<QRegularExpressionMatch> requests;
        for (auto m = declared.globalMatch(text); m.hasNext();)
            requests << m.next();
        for (int i = 0; i < requests.size(); ++i) {
            const qsizetype from = requests.at(i).capturedEnd();
            const qsizetype to = i + 1 < requests.size() ? requests.at(i + 1).capturedStart() : text.size();
            const QString body = text.mid(from, to - from);
            const QString name = requests.at(i).captured(1);
            if (body.contains(name + QStringLiteral(".cancelButton =")) ||
                body.contains(name + QStringLiteral(".alternateButton =")))
                ++found[QFileInfo(path).fileName()];
        }
    }
    return found;
}

class EscapeNeverSaysYes : public MainWindowFixture
{
protected:
    MainWindow& fresh()
    {
        window.reset();
        escaping.setDefaultMessageAnswer(MessageAnswer::Action);
        build();
        window->Event_Open();
        escaping.setDefaultMessageAnswer(std::nullopt);
        escaping.asked.clear();
        escaping.fileRequests.clear();
        escaping.openedUrls.clear();
        escaping.messages.clear();
        return *window;
    }

    QString doc(const QString& name) const { return folders.documents() + QLatin1Char('/') + name; }

    // A translation typed into the translator's cell of a key, as the user types it.
    static void translate(Translate_Window& translator, const QString& key, const QString& text)
    {
        QTableWidget* list = translator.Listbox1();
        int row = -1;
        for (int i = 0; i < translator.Table().Rows.size(); ++i)
            if (translator.Table().Rows.at(i).Key == key)
                row = i;
        ASSERT_GE(row, 0);
        list->scrollToItem(list->item(row, 2));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(row, 2)).topLeft() + QPoint(3, 3));
        QLineEdit* field = nullptr;
        for (QLineEdit* f : list->viewport()->findChildren<QLineEdit*>())
            if (f->isVisible())
                field = f;
        ASSERT_NE(field, nullptr);
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
        QCoreApplication::processEvents();
    }

    struct Row
    {
        const char* question;
        const char* file; // where the program asks it
        // Asks the question the way the program asks it; checks that Escape did none of the action.
        std::function<void()> run;
    };
    // Every question of the program, each asked afresh.
    std::vector<Row> questions()
    {
        const std::vector<Row> rows = {
            {"save the changes before closing?", "DocumentFiles.cpp",
             [&] {
                 MainWindow& w = fresh();
                 w.Skin_EditField()->setText(skinText);
                 EXPECT_TRUE(w.Event_CancelClose(false)) << "the window closes";
                 EXPECT_TRUE(w.TextHasChanged());
                 EXPECT_EQ(quits, 0);
             }},
            {"save the changes before opening a picture?", "DocumentFiles.cpp",
             [&] {
                 MainWindow& w = fresh();
                 w.Skin_EditField()->setText(skinText);
                 w._FileOpenPicture_Action();
                 EXPECT_TRUE(escaping.fileRequests.isEmpty()) << "the open dialog came";
                 EXPECT_TRUE(w.TextHasChanged());
             }},
            {"the picture changed on disk: reload it?", "MainWindowTimers.cpp",
             [&] {
                 MainWindow& w = fresh();
                 const QString picture = writeSkinPicture(doc(QStringLiteral("skin.png")), 320, 400);
                 w.Open_Picture(picture, false);
                 const QColor shown = w.Skin_Canvas()->BackGround().pixel(5, 5);
                 QImage other(320, 400, QImage::Format_RGB32);
                 other.fill(QColor(250, 250, 10));
                 other.save(picture);
                 QFile file(picture);
                 ASSERT_TRUE(file.open(QIODevice::ReadWrite));
                 file.setFileTime(QDateTime::currentDateTime().addSecs(60),
                                  QFileDevice::FileModificationTime);
                 file.close();
                 w.UpdatePictureTimer_Action();
                 w.UpdatePictureTimer()->stop();
                 EXPECT_EQ(w.Skin_Canvas()->BackGround().pixel(5, 5), shown) << "the picture was reloaded";
                 // No: the change is not offered again.
                 EXPECT_EQ(w.SkinPictureDate, QFileInfo(picture).lastModified());
             }},
            {"start the search again from the beginning?", "MainWindowFind.cpp",
             [&] {
                 MainWindow& w = fresh();
                 CodeEditField& editor = *w.Skin_EditField();
                 editor.setText(skinText);
                 const int end = editor.TextLength();
                 editor.setSelStart(end);
                 editor.setSelLength(0);
                 w.Find(QStringLiteral("button"), QString());
                 EXPECT_EQ(editor.SelStart(), end) << "the search started again from the beginning";
                 EXPECT_EQ(editor.SelLength(), 0);
             }},
            {"Find Element: search again from the beginning?", "MainWindowFindElement.cpp",
             [&] {
                 MainWindow& w = fresh();
                 CodeEditField& editor = *w.Skin_EditField();
                 editor.setText(skinText);
                 const int below = editor.CharPosAtLineNum(3);
                 editor.setSelStart(below);
                 editor.setSelLength(0);
                 w.FindElement(15, 15, 5, 5, false);
                 EXPECT_EQ(editor.SelStart(), below) << "the element above was searched for";
                 EXPECT_EQ(editor.SelLength(), 0);
             }},
            {"open the recovered text?", "MainWindowRecovery.cpp",
             [&] {
                 MainWindow& w = fresh();
                 TestFolders::writeFile(RecoveryCopy::OldPath(),
                                        QStringLiteral("<skin>\n  <recovered/>\n</skin>\n"));
                 EXPECT_FALSE(w.OfferRecovery(QString(), true)) << "the copy was opened";
                 EXPECT_FALSE(w.Skin_EditField()->Text().contains(QLatin1String("recovered")));
                 // Escape keeps the copy for the next start and opens nothing.
                 EXPECT_TRUE(QFileInfo::exists(RecoveryCopy::OldPath()));
                 QFile::remove(RecoveryCopy::OldPath());
             }},
            {"convert a skin already at version 600?", "MainWindowTextTools.cpp",
             [&] {
                 MainWindow& w = fresh();
                 const QString text = QStringLiteral("<skin version=\"600\">\n  <panel/>\n</skin>\n");
                 w.Skin_EditField()->setText(text);
                 w.ConvertXMLv6();
                 EXPECT_EQ(w.Skin_EditField()->Text(), text);
             }},
            {"the produced skin replaces the open document?", "MainWindowTextTools.cpp",
             [&] {
                 MainWindow& w = fresh();
                 const QString xml =
                     TestFolders::writeFile(doc(QStringLiteral("made.xml")), QStringLiteral("old"));
                 w.document().PicturePath = writeSkinPicture(doc(QStringLiteral("made.png")), 320, 400);
                 w.document().Document = xml;
                 w.Skin_EditField()->setText(skinText);
                 w.Produce(QStringLiteral("Windows"));
                 EXPECT_EQ(TestFolders::readFile(xml), QStringLiteral("old"));
             }},
            {"restore the default settings?", "SettingsWindowXml.cpp",
             [&] {
                 MainWindow& w = fresh();
                 SettingsWindow& settings = SettingsWindow::Disp(w, 1);
                 settings.DefaultSettings_PushButton()->click();
                 EXPECT_TRUE(settings.isVisible()) << "the defaults were restored";
                 settings.close();
             }},
            {"a project's picture is missing: pick one?", "DocumentFilesOpen.cpp",
             [&] {
                 MainWindow& w = fresh();
                 const QString project = TestFolders::writeFile(
                     doc(QStringLiteral("lost.vxproj")),
                     QStringLiteral(
                         "<vxproj version=\"1.1\">\n<picture>\n  <RelativePath></RelativePath>\n"
                         "  <FullPath>/nowhere.png</FullPath>\n</picture>\n<skin>\n</skin>\n</vxproj>\n"));
                 w.OpenFile(project, true, false);
                 EXPECT_TRUE(escaping.fileRequests.isEmpty()) << "the picture dialog came";
             }},
            {"no picture of the same name: pick one?", "DocumentFilesOpen.cpp",
             [&] {
                 MainWindow& w = fresh();
                 const QString skin =
                     TestFolders::writeFile(doc(QStringLiteral("kit/MySkin.xml")),
                                            QStringLiteral("<skin width=\"40\" height=\"30\">\n</skin>\n"));
                 writeSkinPicture(doc(QStringLiteral("kit/artwork.png")), 40, 30);
                 w.OpenFile(skin, true, false);
                 EXPECT_TRUE(escaping.fileRequests.isEmpty()) << "the picture dialog came";
             }},
            {"a project without picture: save as XML?", "DocumentFilesSave.cpp",
             [&] {
                 MainWindow& w = fresh();
                 const QString project = TestFolders::writeFile(doc(QStringLiteral("bare.vxproj")),
                                                                QStringLiteral("old project"));
                 w.Skin_EditField()->setText(skinText);
                 EXPECT_FALSE(w.SaveFile(project, false, QString()));
                 EXPECT_TRUE(escaping.fileRequests.isEmpty()) << "the save dialog came";
                 EXPECT_EQ(TestFolders::readFile(project), QStringLiteral("old project"));
             }},
            {"half of a character: save anyway?", "DocumentFilesSave.cpp",
             [&] {
                 MainWindow& w = fresh();
                 const QString path =
                     TestFolders::writeFile(doc(QStringLiteral("half.xml")), QStringLiteral("old"));
                 w.Skin_EditField()->setText(QStringLiteral("<skin>\n<a name=\"") + QChar(0xD83D) +
                                             QStringLiteral("\"/>\n</skin>"));
                 EXPECT_FALSE(w.SaveFile(path, false, QString()));
                 EXPECT_EQ(TestFolders::readFile(path), QStringLiteral("old"));
             }},
            {"characters the encoding cannot hold: save as UTF-8?", "DocumentFilesSave.cpp",
             [&] {
                 MainWindow& w = fresh();
                 const QString path = doc(QStringLiteral("latin.xml"));
                 const QByteArray old("<skin name=\"\xE9\">\n</skin>\n");
                 ASSERT_FALSE(TestFolders::writeBytes(path, old).isEmpty());
                 escaping.queueMessage(MessageAnswer::Action); // the note on the encoding
                 w.OpenFile(path, false, false);
                 w.Skin_EditField()->setText(QStringLiteral("<skin name=\"\u00E9\u4E2D\">\n</skin>"));
                 EXPECT_FALSE(w.SaveFile(path, false, QString()));
                 EXPECT_EQ(TestFolders::readBytes(path), old);
             }},
            {"another program changed the file: save over it?", "DocumentFilesSave.cpp",
             [&] {
                 MainWindow& w = fresh();
                 const QString path = TestFolders::writeFile(doc(QStringLiteral("shared.xml")),
                                                             QStringLiteral("<skin>\n</skin>\n"));
                 w.OpenFile(path, false, false);
                 w.Skin_EditField()->setText(QStringLiteral("<skin>\n<mine/>\n</skin>"));
                 TestFolders::writeFile(path, QStringLiteral("<skin>\n<theirs/>\n</skin>\n"));
                 EXPECT_FALSE(w.SaveFile(path, false, QString()));
                 EXPECT_EQ(TestFolders::readFile(path), QStringLiteral("<skin>\n<theirs/>\n</skin>\n"));
             }},
            {"someone's skin text beside the project: replace it?", "DocumentFilesSave.cpp",
             [&] {
                 MainWindow& w = fresh();
                 const QString beside =
                     TestFolders::writeFile(doc(QStringLiteral("theirs.xml")), QStringLiteral("theirs"));
                 w.document().PicturePath = writeSkinPicture(doc(QStringLiteral("theirs.png")), 320, 400);
                 w.Skin_EditField()->setText(skinText);
                 // The project is saved; the file beside it is kept.
                 EXPECT_TRUE(w.SaveFile(doc(QStringLiteral("theirs.vxproj")), false, QString()));
                 EXPECT_EQ(TestFolders::readFile(beside), QStringLiteral("theirs"));
             }},
            {"a newer version: Download or Later?", "UpdateCheck.cpp",
             [&] {
                 fresh();
                 UpdateCheck::VersionFile offered;
                 offered.Version = QStringLiteral("9.0.0.0");
                 offered.DownloadUrl = UpdateCheck::Server + QStringLiteral("/download");
                 UpdateCheck::Offer(offered, QStringLiteral("Notes"), window.get());
                 EXPECT_TRUE(escaping.openedUrls.isEmpty()) << "the download was opened";
             }},
            {"an unhandled error: Quit or Continue?", "App.cpp",
             [&] {
                 fresh();
                 UnhandledError error;
                 error.Message = QStringLiteral("Something went wrong");
                 App::Event_UnhandledException(error);
                 EXPECT_EQ(quits, 0) << "the program quit";
             }},
            {"the translator: close without saving?", "Translate_Window.cpp",
             [&] {
                 fresh();
                 QPointer<Translate_Window> translator = new Translate_Window();
                 translator->setAttribute(Qt::WA_DeleteOnClose);
                 translator->show();
                 translate(*translator, QStringLiteral("Save"), QStringLiteral("Sichern"));
                 translator->close();
                 QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                 ASSERT_TRUE(translator) << "the window closed";
                 EXPECT_TRUE(translator->isVisible());
                 delete translator.data();
             }},
            {"the translator: replace the typed translations?", "Translate_Window.cpp",
             [&] {
                 fresh();
                 QPointer<Translate_Window> translator = new Translate_Window();
                 translator->show();
                 translate(*translator, QStringLiteral("Save"), QStringLiteral("Sichern"));
                 translator->OpenLangPushButton()->click();
                 EXPECT_TRUE(escaping.fileRequests.isEmpty()) << "the open dialog came";
                 delete translator.data();
             }},
            {"the translator: replace an existing language file?", "Translate_Window.cpp",
             [&] {
                 fresh();
                 QPointer<Translate_Window> translator = new Translate_Window();
                 translator->show();
                 translator->LangEditField()->setText(QStringLiteral("Deutsch"));
                 const QString bare = doc(QStringLiteral("Deutsch"));
                 TestFolders::writeFile(bare + QStringLiteral(".lng"), QStringLiteral("kept"));
                 escaping.queueFile(bare);
                 translator->SaveLangPushButton()->click();
                 EXPECT_EQ(TestFolders::readFile(bare + QStringLiteral(".lng")), QStringLiteral("kept"));
                 delete translator.data();
             }},
        };
        return rows;
    }

    const QString skinText =
        QStringLiteral("<skin>\n  <button x=\"10\" y=\"10\" width=\"40\" height=\"20\"/>\n"
                       "  <!-- the rest -->\n  <panel name=\"a\"/>\n</skin>\n");

    EscapingHost escaping;
};

} // namespace

TEST_F(EscapeNeverSaysYes, EveryQuestionOfTheProgram)
{
    escaping.onUnexpected = [](const QString& what) {
        ADD_FAILURE() << "Unexpected dialog: " << what.toStdString();
    };
    const ScopedHost mine(escaping);
    const ModalGuard guard;
    Language::ReadLanguage();

    std::map<QString, int> asked;
    for (const Row& row : questions()) {
        SCOPED_TRACE(row.question);
        row.run();
        ASSERT_EQ(escaping.asked.size(), 1) << "the question was not asked once";
        const EscapingHost::Asked& question = escaping.asked.first();
        EXPECT_GE(question.buttons.size(), 2) << question.buttons.join(QLatin1Char('|')).toStdString();
        EXPECT_NE(question.answer, MessageAnswer::Action)
            << "Escape answered " << answerName(question.answer) << " ("
            << question.buttons.join(QLatin1Char('|')).toStdString()
            << "): " << question.request.message.toStdString();
        EXPECT_EQ(question.answer, question.request.escape()) << answerName(question.answer);
        ++asked[QString::fromLatin1(row.file)];
    }
    window.reset();

    // The table holds every question the program's sources ask.
    for (const auto& [file, count] : questionsInTheSources())
        EXPECT_GE(asked[file], count)
            << file.toStdString() << " asks " << count << " questions, the table tries " << asked[file];
}

namespace {

// A question shown in the desktop host's real message box, answered by a key pressed (as
// QTest presses it: shortcuts first) on whatever has the keyboard once the box shows.
struct KeyAnswered
{
    MessageAnswer answer = MessageAnswer::Action;
    QStringList shown;   // the captions of the buttons shown, with their access-key marks
    bool closed = false; // no modal window left once the host gave its answer
};

// Presses the key once in the modal window that shows next, as soon as it is shown and active
// (its access keys are shortcuts of the active window), on whatever has its keyboard; the
// captions of its buttons as shown.
class PressWhenShown
{
public:
    PressWhenShown(Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        mTimer.setInterval(5);
        QObject::connect(&mTimer, &QTimer::timeout, [this, key, modifiers] {
            QWidget* box = QApplication::activeModalWidget();
            if (!box || !box->isVisible() || !box->isActiveWindow())
                return;
            mTimer.stop();
            for (QAbstractButton* button : box->findChildren<QAbstractButton*>())
                if (button->isVisible())
                    shown << button->text();
            QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, key, modifiers);
        });
        mTimer.start();
    }
    QStringList shown;

private:
    QTimer mTimer;
};

KeyAnswered answerWithKey(const MessageRequest& request, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    KeyAnswered result;
    {
        const PressWhenShown press(key, modifiers);
        QtHost desktop;
        result.answer = desktop.message(request);
        result.shown = press.shown;
    }
    QCoreApplication::processEvents();
    result.closed = !QApplication::activeModalWidget();
    return result;
}

// Qt's own message box with its standard buttons, the same key pressed in it: the caption (as
// shown, without its mark) of the button it pressed.
QString qtAnswerToKey(QMessageBox::StandardButtons buttons, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QMessageBox reference;
    reference.setText(QStringLiteral("Save the changes?"));
    reference.setStandardButtons(buttons);
    const PressWhenShown press(key, modifiers);
    reference.exec();
    QAbstractButton* pressed = reference.clickedButton();
    return pressed ? pressed->text().remove(QRegularExpression(QStringLiteral("&(?!&)"))) : QString();
}

QString withoutMarks(QString caption)
{
    return caption.remove(QRegularExpression(QStringLiteral("&(?!&)")));
}

} // namespace

// Every question of the program, asked as the program asks it (and answered there with Escape),
// then shown again in the desktop host's real message box and answered with each access key Qt's
// own standard buttons carry, with Alt and without: Qt's own message box of the same standard
// buttons is the reference for what the key presses. The key gives the answer of the button of
// that caption and the box is gone; the captions shown are the program's, with the access key's
// mark alone added; a caption no standard button has (Download, Later, Quit) stays as it is. A
// question of a long text (the scrolling form) takes the same keys.
TEST_F(EscapeNeverSaysYes, EveryQuestionAnswersTheAccessKeysOfQtsStandardButtons)
{
    escaping.onUnexpected = [](const QString& what) {
        ADD_FAILURE() << "Unexpected dialog: " << what.toStdString();
    };
    const ScopedHost mine(escaping);
    const ModalGuard guard;
    Language::ReadLanguage();

    QList<MessageRequest> requests;
    for (const Row& row : questions()) {
        SCOPED_TRACE(row.question);
        row.run();
        ASSERT_EQ(escaping.asked.size(), 1) << "the question was not asked once";
        requests << escaping.asked.first().request;
        // Shown again once the window that asked is gone.
        requests.last().parent = nullptr;
    }
    window.reset();
    {
        // The scrolling form of a question.
        MessageRequest longQuestion = requests.first();
        for (int i = 0; i < 40; ++i)
            longQuestion.message += QStringLiteral("\nline %1 of a long question").arg(i);
        requests << longQuestion;
    }

    // The standard buttons whose captions the program's questions show, the way Qt names them.
    const QMessageBox::StandardButton standard[] = {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
    const auto standardOf = [&](const QString& caption) -> std::optional<QMessageBox::StandardButton> {
        QMessageBox names;
        for (const QMessageBox::StandardButton which : standard)
            if (withoutMarks(names.addButton(which)->text()) == caption)
                return which;
        return std::nullopt;
    };
    int keysTried = 0;
    for (const MessageRequest& request : requests) {
        SCOPED_TRACE(request.message.left(120).toStdString());
        const QList<QPair<QString, MessageAnswer>> captions = {
            {request.actionButton, MessageAnswer::Action},
            {request.cancelButton, MessageAnswer::Cancel},
            {request.alternateButton, MessageAnswer::Alternate}};
        QMessageBox::StandardButtons asStandard;
        for (const auto& [caption, answer] : captions)
            if (const auto which = standardOf(caption))
                asStandard |= *which;
        for (const auto& [caption, answer] : captions) {
            if (caption.isEmpty())
                continue;
            const auto which = standardOf(caption);
            // The access key of Qt's own button of this caption; none for a caption Qt has no
            // button of, or one whose button has no key (Cancel: Escape is its key).
            QKeySequence access;
            QString qtCaption;
            if (which) {
                QMessageBox names;
                QPushButton* qts = names.addButton(*which);
                access = qts->shortcut();
                qtCaption = qts->text();
            }
            for (const Qt::KeyboardModifiers modifiers :
                 {Qt::KeyboardModifiers(Qt::AltModifier), Qt::KeyboardModifiers(Qt::NoModifier)}) {
                if (access.isEmpty()) {
                    // Answered with Escape instead, only to see the captions shown.
                    const KeyAnswered shown = answerWithKey(request, Qt::Key_Escape, {});
                    EXPECT_TRUE(shown.shown.contains(caption))
                        << caption.toStdString() << " in "
                        << shown.shown.join(QLatin1Char('|')).toStdString();
                    break;
                }
                const Qt::Key key = access[0].key();
                SCOPED_TRACE(QKeySequence(key | modifiers).toString().toStdString());
                EXPECT_EQ(qtAnswerToKey(asStandard, key, modifiers), caption)
                    << "Qt's own box, the reference";
                const KeyAnswered given = answerWithKey(request, key, modifiers);
                ++keysTried;
                EXPECT_EQ(given.answer, answer)
                    << answerName(given.answer) << " for " << caption.toStdString();
                EXPECT_TRUE(given.closed) << "the box stayed";
                QStringList plain;
                for (const QString& shown : given.shown)
                    plain << withoutMarks(shown);
                EXPECT_TRUE(plain.contains(caption))
                    << caption.toStdString() << " in " << given.shown.join(QLatin1Char('|')).toStdString();
                EXPECT_TRUE(given.shown.contains(qtCaption))
                    << "the caption carries Qt's mark: " << given.shown.join(QLatin1Char('|')).toStdString();
            }
        }
    }
    // Yes and No in nearly every question, with Alt and without.
    EXPECT_GE(keysTried, 4 * 15);
}
