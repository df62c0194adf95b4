#include "platform/Host.h"
#include "platform/QtHost.h"

#include "support/ModalGuard.h"
#include "support/ScriptedHost.h"
#include <optional>

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <functional>

namespace {

// A scripted host whose unexpected dialogs are collected instead of failing the test.
struct CollectingHost : ScriptedHost
{
    QStringList unexpectedDialogs;
    CollectingHost()
    {
        onUnexpected = [this](const QString& what) { unexpectedDialogs << what; };
    }
};

MessageRequest threeButtons()
{
    MessageRequest request;
    request.message = QStringLiteral("Save changes?");
    request.actionButton = QStringLiteral("Save");
    request.cancelButton = QStringLiteral("Cancel");
    request.alternateButton = QStringLiteral("Don't Save");
    return request;
}

// The entries of a list of values, the cell's value ticked.
QList<MenuEntry> valueEntries(const QStringList& captions, const QString& current)
{
    QList<MenuEntry> entries;
    for (const QString& caption : captions) {
        MenuEntry e;
        e.text = caption;
        e.checked = caption == current;
        entries << e;
    }
    return entries;
}

// Opens a list of values through Qt's own host, hands the shown menu to `use`, which ends it
// with a key, and returns what was chosen.
QString withValueList(const QList<MenuEntry>& entries, const std::function<void(QMenu&)>& use)
{
    QTimer timer;
    timer.setSingleShot(true);
    timer.setInterval(50);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) {
            timer.start();
            return;
        }
        use(*menu);
    });
    timer.start();
    QtHost host;
    return host.popupList(entries, QPoint(100, 100));
}

} // namespace

TEST(HostTest, ScriptedHostAnswersInQueueOrderAndRecordsEveryCall)
{
    CollectingHost host;
    host.queueMessage(MessageAnswer::Alternate);
    host.queueMessage(MessageAnswer::Cancel);
    host.queueFile(QStringLiteral("/tmp/a.xml"));
    host.queueFile(QStringLiteral("/tmp/b.xml"));
    host.queueColor(QColor(Qt::red));
    host.queueMenu(QStringLiteral("second"));
    host.queueModal([](QDialog& dialog) {
        dialog.setObjectName(QStringLiteral("seen"));
        return int(QDialog::Accepted);
    });
    EXPECT_FALSE(host.allAnswersUsed());

    EXPECT_EQ(host.message(threeButtons()), MessageAnswer::Alternate);
    EXPECT_EQ(host.message(threeButtons()), MessageAnswer::Cancel);
    FileRequest open;
    open.title = QStringLiteral("Open");
    EXPECT_EQ(host.openFile(open), QStringLiteral("/tmp/a.xml"));
    FileRequest save;
    save.title = QStringLiteral("Save As");
    EXPECT_EQ(host.saveFile(save), QStringLiteral("/tmp/b.xml"));
    EXPECT_EQ(host.pickColor(Qt::white, QStringLiteral("Colour")), QColor(Qt::red));
    MenuEntry first;
    first.text = QStringLiteral("First");
    MenuEntry second;
    second.text = QStringLiteral("Second");
    second.tag = QStringLiteral("second");
    EXPECT_EQ(host.popupMenu({first, MenuEntry::Separator(), second}, QPoint()), QStringLiteral("second"));
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Settings"));
    EXPECT_EQ(host.runModal(dialog), int(QDialog::Accepted));
    EXPECT_EQ(dialog.objectName(), QStringLiteral("seen"));
    host.beep();
    EXPECT_TRUE(host.openWithDefaultApplication(QStringLiteral("/tmp/Guide.pdf")));

    EXPECT_TRUE(host.allAnswersUsed());
    EXPECT_TRUE(host.unexpectedDialogs.isEmpty());
    EXPECT_EQ(host.calls,
              (QStringList{"message: Save changes?", "message: Save changes?", "openFile: Open",
                           "saveFile: Save As", "pickColor: Colour", "popupMenu: First|-|Second",
                           "runModal: Settings", "beep", "openWithDefaultApplication: /tmp/Guide.pdf"}));
    ASSERT_EQ(host.messages.size(), 2);
    EXPECT_EQ(host.messages[0].alternateButton, QStringLiteral("Don't Save"));
    EXPECT_EQ(host.beeps, 1);
    EXPECT_EQ(host.openedFiles, QStringList{"/tmp/Guide.pdf"});
}

TEST(HostTest, UnexpectedDialogsAreReportedAndAnsweredAsCancel)
{
    CollectingHost host;
    MessageRequest note;
    note.message = QStringLiteral("Done");
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("About"));
    FileRequest request;
    request.title = QStringLiteral("Choose");

    EXPECT_EQ(host.message(threeButtons()), MessageAnswer::Cancel);
    // A box with no cancel button can only be answered with its one button.
    EXPECT_EQ(host.message(note), MessageAnswer::Action);
    EXPECT_EQ(host.openFile(request), QString());
    EXPECT_EQ(host.saveFile(request), QString());
    EXPECT_EQ(host.selectFolder(request), QString());
    EXPECT_EQ(host.pickColor(Qt::black, QStringLiteral("Colour")), std::nullopt);
    EXPECT_EQ(host.popupMenu({}, QPoint()), QString());
    EXPECT_EQ(host.runModal(dialog), int(QDialog::Rejected));
    EXPECT_EQ(host.unexpectedDialogs.size(), 8);
    EXPECT_TRUE(host.unexpectedDialogs.first().contains(QStringLiteral("Save changes?")));
    EXPECT_TRUE(host.unexpectedDialogs.last().contains(QStringLiteral("About")));
}

TEST(HostTest, DefaultMessageAnswerReplacesTheReport)
{
    CollectingHost host;
    host.setDefaultMessageAnswer(MessageAnswer::Action);
    EXPECT_EQ(host.message(threeButtons()), MessageAnswer::Action);
    EXPECT_TRUE(host.unexpectedDialogs.isEmpty());
    host.setDefaultMessageAnswer(std::nullopt);
    host.message(threeButtons());
    EXPECT_EQ(host.unexpectedDialogs.size(), 1);
}

TEST(HostTest, AlertIsAOneButtonNote)
{
    CollectingHost host;
    host.queueMessage(MessageAnswer::Action);
    host.alert(QStringLiteral("File not found"), QStringLiteral("/tmp/x.xml"));
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_EQ(host.messages[0].message, QStringLiteral("File not found"));
    EXPECT_EQ(host.messages[0].explanation, QStringLiteral("/tmp/x.xml"));
    EXPECT_EQ(host.messages[0].actionButton, QStringLiteral("OK"));
    EXPECT_TRUE(host.messages[0].cancelButton.isEmpty());
}

TEST(HostTest, OnlyWebAndMailLinksAreSafe)
{
    struct Case
    {
        const char* url;
        bool safe;
    };
    const Case cases[] = {
        {"http://example.com/skins", true},
        {"https://example.com/a?b=c", true},
        {"HTTPS://EXAMPLE.COM", true},
        {"mailto:someone@example.com", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com/file", false},
        {"smb://server/share", false},
        {"/usr/bin/xterm", false},
        {"example.com", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Host::isSafeUrl(QUrl(QString::fromUtf8(c.url))), c.safe) << c.url;
}

TEST(HostTest, UnsafeLinksAreNeverOpened)
{
    CollectingHost host;
    EXPECT_TRUE(host.openUrl(QUrl(QStringLiteral("https://example.com"))));
    EXPECT_FALSE(host.openUrl(QUrl(QStringLiteral("file:///etc/passwd"))));
    EXPECT_FALSE(host.openUrl(QUrl(QStringLiteral("javascript:alert(1)"))));
    EXPECT_EQ(host.openedUrls, QList<QUrl>{QUrl(QStringLiteral("https://example.com"))});
    EXPECT_EQ(host.calls.size(), 3);

    // The real host refuses them before anything reaches the desktop.
    QtHost real;
    EXPECT_FALSE(real.openUrl(QUrl(QStringLiteral("file:///etc/passwd"))));
    EXPECT_FALSE(real.openUrl(QUrl(QStringLiteral("javascript:alert(1)"))));
}

TEST(HostTest, ScopedHostInstallsAndRestores)
{
    Host* before = &Host::instance();
    CollectingHost outer;
    {
        ScopedHost scopeOuter(outer);
        EXPECT_EQ(&Host::instance(), &outer);
        CollectingHost inner;
        {
            ScopedHost scopeInner(inner);
            EXPECT_EQ(&Host::instance(), &inner);
            Host::instance().beep();
        }
        EXPECT_EQ(&Host::instance(), &outer);
        EXPECT_EQ(inner.beeps, 1);
        EXPECT_EQ(outer.beeps, 0);
    }
    EXPECT_EQ(&Host::instance(), before);
}

TEST(HostTest, ClipboardOfTheScriptedHostIsPrivate)
{
    CollectingHost host;
    host.setClipboardText(QStringLiteral("<Skin/>"));
    EXPECT_EQ(host.clipboardText(), QStringLiteral("<Skin/>"));
}

// The real message box, answered by a timer the moment it shows: Escape must mean Cancel when
// there is a cancel button, else what the question says Escape means, else the other button,
// never the action; each custom button gives its own answer.
TEST(HostTest, QtMessageBoxMapsButtonsAndEscape)
{
    struct Case
    {
        const char* name;
        bool withCancel;
        const char* press; // "Escape", "Return", or a button text to click
        MessageAnswer expected;
        std::optional<MessageAnswer> escape = std::nullopt; // the request's own Escape answer
    };
    const Case cases[] = {
        {"Escape with cancel", true, "Escape", MessageAnswer::Cancel},
        // Save and Don't Save: Escape does not save.
        {"Escape without cancel", false, "Escape", MessageAnswer::Alternate},
        {"Return", true, "Return", MessageAnswer::Action},
        {"click alternate", true, "Don't Save", MessageAnswer::Alternate},
        {"click cancel", true, "Cancel", MessageAnswer::Cancel},
        {"click action", true, "Save", MessageAnswer::Action},
        // A Yes/No question whose No is the alternate button: Escape is No.
        {"Escape as the alternate", false, "Escape", MessageAnswer::Alternate, MessageAnswer::Alternate},
        {"Return with Escape as the alternate", false, "Return", MessageAnswer::Action,
         MessageAnswer::Alternate},
        // Yes and No where Escape means neither (keep the copy, open nothing): Escape still
        // closes the box, with that answer.
        {"Escape meaning what no button says", false, "Escape", MessageAnswer::Cancel, MessageAnswer::Cancel},
        {"No where Escape means what no button says", false, "Don't Save", MessageAnswer::Alternate,
         MessageAnswer::Cancel},
        // A question may not make Escape its action.
        {"Escape asked to be the action", false, "Escape", MessageAnswer::Alternate, MessageAnswer::Action},
        // The close box answers as Escape does.
        {"close box without cancel", false, "close", MessageAnswer::Alternate},
        {"close box where Escape means what no button says", false, "close", MessageAnswer::Cancel,
         MessageAnswer::Cancel},
    };
    // A box the timer misses, or a press that does not close it, fails the test instead of
    // holding it in the box's event loop.
    const ModalGuard guard;
    for (const Case& c : cases) {
        MessageRequest request = threeButtons();
        request.message = QStringLiteral("<b>not bold</b>");
        if (!c.withCancel)
            request.cancelButton.clear();
        request.escapeAnswer = c.escape;
        QStringList buttonTexts;
        Qt::TextFormat format = Qt::RichText;
        QTimer timer;
        timer.setInterval(5);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            QMessageBox* box = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible())
                    box = b;
            if (!box)
                return;
            timer.stop();
            format = box->textFormat();
            for (QAbstractButton* button : box->buttons())
                if (button->isVisible())
                    buttonTexts << button->text();
            const QString press = QString::fromUtf8(c.press);
            if (press == QLatin1String("Escape"))
                QTest::keyClick(box, Qt::Key_Escape);
            else if (press == QLatin1String("Return"))
                QTest::keyClick(box, Qt::Key_Return);
            else if (press == QLatin1String("close"))
                box->close();
            else
                for (QAbstractButton* button : box->buttons())
                    if (button->text() == press)
                        button->click();
        });
        timer.start();
        QtHost host;
        EXPECT_EQ(host.message(request), c.expected) << c.name;
        EXPECT_EQ(format, Qt::PlainText) << c.name;
        buttonTexts.sort();
        QStringList expectedButtons{"Don't Save", "Save"};
        if (c.withCancel)
            expectedButtons << "Cancel";
        expectedButtons.sort();
        EXPECT_EQ(buttonTexts, expectedButtons) << c.name;
    }
}

// A report of many lines (a skin's error check) shows in a scrolling, read-only text that can be
// copied, in a window that stays within the screen; its buttons answer as the message box's do.
TEST(HostTest, ALongMessageScrollsWithinTheScreenAndCanBeCopied)
{
    QStringList lines;
    for (int i = 1; i <= 800; ++i)
        lines << QStringLiteral("Tag <button> is not closed on line %1").arg(i);
    const QString report = lines.join(QLatin1Char('\n'));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case
    {
        const char* name;
        const char* press;
        MessageAnswer expected;
    };
    const Case cases[] = {
        {"OK", "OK", MessageAnswer::Action},
        {"Return", "Return", MessageAnswer::Action},
        {"Escape", "Escape", MessageAnswer::Cancel},
        {"Cancel", "Cancel", MessageAnswer::Cancel},
    };
    const ModalGuard guard;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MessageRequest request;
        request.message = report;
        request.icon = MessageRequest::Icon::Caution;
        request.cancelButton = QStringLiteral("Cancel");
        QRect frame;
        QString shownText;
        bool readOnly = false;
        bool scrolls = false;
        QString copied;
        QTimer timer;
        timer.setInterval(5);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (!dialog || !dialog->isVisible())
                return;
            timer.stop();
            frame = dialog->frameGeometry();
            auto* text = dialog->findChild<QPlainTextEdit*>();
            if (text) {
                shownText = text->toPlainText();
                readOnly = text->isReadOnly();
                scrolls = text->verticalScrollBar()->maximum() > 0;
                QGuiApplication::clipboard()->clear();
                QTest::keyClick(text, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(text, Qt::Key_C, Qt::ControlModifier);
                copied = QGuiApplication::clipboard()->text();
            }
            const QString press = QString::fromUtf8(c.press);
            if (press == QLatin1String("Escape") || press == QLatin1String("Return"))
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : dialog,
                                press == QLatin1String("Escape") ? Qt::Key_Escape : Qt::Key_Return);
            else
                for (QPushButton* button : dialog->findChildren<QPushButton*>())
                    if (button->text() == press)
                        button->click();
        });
        timer.start();
        QtHost host;
        EXPECT_EQ(host.message(request), c.expected);
        EXPECT_EQ(shownText, report);
        EXPECT_TRUE(readOnly);
        EXPECT_TRUE(scrolls);
        EXPECT_EQ(copied, report);
        EXPECT_LE(frame.height(), screen.height());
        EXPECT_LE(frame.width(), screen.width());
        EXPECT_TRUE(screen.contains(frame.topLeft())) << frame.x() << "," << frame.y();
    }
}

// The real pop-up menu takes letter keys: a letter moves to the next entry starting with it,
// and chooses at once the only one; a marked letter keeps its own meaning.
TEST(HostTest, PopUpMenusTakeLetterKeys)
{
    const auto entry = [](const char* text) {
        MenuEntry e;
        e.text = QString::fromLatin1(text);
        return e;
    };
    MenuEntry disabled = entry("Clear");
    disabled.enabled = false;
    const QList<MenuEntry> entries = {entry("Copy"),          entry("Cut"),   disabled,
                                      MenuEntry::Separator(), entry("Paste"), entry("Select &All")};
    struct Row
    {
        QList<Qt::Key> keys;
        const char* chosen;
    };
    const Row rows[] = {
        {{Qt::Key_P}, "Paste"},                                      // the only entry with a P
        {{Qt::Key_C, Qt::Key_C, Qt::Key_Return}, "Cut"},             // the second C; Clear is disabled
        {{Qt::Key_C, Qt::Key_C, Qt::Key_C, Qt::Key_Return}, "Copy"}, // round again
        {{Qt::Key_A}, "Select &All"},                                // the marked letter
        {{Qt::Key_Z, Qt::Key_Escape}, ""},                           // no entry: nothing happens
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.chosen);
        QTimer timer;
        timer.setSingleShot(true);
        timer.setInterval(50);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            QWidget* menu = QApplication::activePopupWidget();
            if (!menu) {
                timer.start();
                return;
            }
            for (const Qt::Key key : row.keys)
                if (QApplication::activePopupWidget() == menu)
                    QTest::keyClick(menu, key);
        });
        timer.start();
        QtHost host;
        EXPECT_EQ(host.popupMenu(entries, QPoint(100, 100)), QString::fromLatin1(row.chosen));
    }
}

// A list of values opens on the value the cell holds, as a combo box's list opens on its
// current item: that entry is highlighted, and Down goes on to the one after it.
TEST(HostTest, AValueListOpensWithTheCurrentValueHighlighted)
{
    QString atOpening;
    const QString chosen =
        withValueList(valueEntries({QStringLiteral("Horizontal"), QStringLiteral("Vertical"),
                                    QStringLiteral("Both"), QStringLiteral("None")},
                                   QStringLiteral("Vertical")),
                      [&](QMenu& menu) {
                          atOpening =
                              menu.activeAction() ? menu.activeAction()->text() : QStringLiteral("(none)");
                          QTest::keyClick(&menu, Qt::Key_Down);
                          QTest::keyClick(&menu, Qt::Key_Return);
                      });
    EXPECT_EQ(atOpening, QStringLiteral("Vertical"));
    EXPECT_EQ(chosen, QStringLiteral("Both"));
}

// A list of values moves as Qt's own list does: Down and Up stop at its ends, Home and End go
// to them, and the highlighted entry stays when the pointer leaves the list. The reference is a
// QListWidget of the same captions, on the same current entry, given the same keys.
TEST(HostTest, ValueListsMoveAsQtsOwnList)
{
    const QStringList captions = {QStringLiteral("horizontal"), QStringLiteral("vertical"),
                                  QStringLiteral("round"), QStringLiteral("circle")};
    const struct
    {
        const char* current; // the cell's value
        std::vector<Qt::Key> keys;
        bool leave; // the pointer leaves the list before the keys
    } rows[] = {
        {"circle", {Qt::Key_Down}, false},
        {"circle", {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up}, false},
        {"horizontal", {Qt::Key_Up}, false},
        {"vertical", {Qt::Key_Home}, false},
        {"vertical", {Qt::Key_End}, false},
        {"vertical", {Qt::Key_End, Qt::Key_Down}, false},
        {"round", {Qt::Key_Home, Qt::Key_Up, Qt::Key_Down}, false},
        {"circle", {}, true},
        {"circle", {Qt::Key_Up}, true},
        {"jazz", {Qt::Key_Down}, false},
        {"jazz", {Qt::Key_End}, false},
    };
    for (const auto& row : rows) {
        const QString current = QString::fromLatin1(row.current);
        SCOPED_TRACE(current.toStdString() + ", " + std::to_string(row.keys.size()) + " keys" +
                     (row.leave ? ", pointer left" : ""));
        QListWidget reference;
        reference.addItems(captions);
        if (captions.contains(current))
            reference.setCurrentRow(int(captions.indexOf(current)));
        for (const Qt::Key key : row.keys)
            QTest::keyClick(&reference, key);
        const QString expected = reference.currentItem() ? reference.currentItem()->text() : QString();

        QString highlighted;
        const QString chosen = withValueList(valueEntries(captions, current), [&](QMenu& menu) {
            if (row.leave) {
                QEvent leave(QEvent::Leave);
                QApplication::sendEvent(&menu, &leave);
            }
            for (const Qt::Key key : row.keys)
                QTest::keyClick(&menu, key);
            highlighted = menu.activeAction() ? menu.activeAction()->text() : QString();
            QTest::keyClick(&menu, Qt::Key_Escape);
        });
        EXPECT_TRUE(chosen.isEmpty());
        EXPECT_EQ(highlighted.toStdString(), expected.toStdString());
    }
}

// A list longer than the screen (the actions a button can run) scrolls: whatever key moves the
// highlight, the highlighted entry is shown, and the page keys move by what the list shows.
TEST(HostTest, ALongValueListShowsTheEntryTheKeysReach)
{
    QStringList captions;
    for (int i = 0; i < 400; ++i)
        captions << QStringLiteral("action_%1").arg(i, 3, 10, QLatin1Char('0'));
    const struct
    {
        const char* current;
        std::vector<Qt::Key> keys;
        const char* reached; // empty: past the first page, short of the end
    } rows[] = {
        {"action_300", {}, "action_300"},
        {"action_000", {Qt::Key_End}, "action_399"},
        {"action_200", {Qt::Key_End, Qt::Key_Up}, "action_398"},
        {"action_200", {Qt::Key_Home}, "action_000"},
        {"action_399", {Qt::Key_Home, Qt::Key_Down}, "action_001"},
        {"action_000", {Qt::Key_PageDown}, ""},
        {"action_399", {Qt::Key_PageUp}, ""},
        {"action_000", {Qt::Key_PageUp}, "action_000"},
        {"action_399", {Qt::Key_PageDown}, "action_399"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.current) + ", " + std::to_string(row.keys.size()) + " keys");
        QString highlighted;
        bool shown = false;
        withValueList(valueEntries(captions, QString::fromLatin1(row.current)), [&](QMenu& menu) {
            for (const Qt::Key key : row.keys)
                QTest::keyClick(&menu, key);
            QAction* active = menu.activeAction();
            highlighted = active ? active->text() : QString();
            shown = active && menu.rect().contains(menu.actionGeometry(active));
            QTest::keyClick(&menu, Qt::Key_Escape);
        });
        EXPECT_TRUE(shown) << highlighted.toStdString();
        if (*row.reached) {
            EXPECT_EQ(highlighted.toStdString(), row.reached);
        } else {
            EXPECT_NE(highlighted.toStdString(), row.current);
            EXPECT_NE(highlighted, QStringLiteral("action_000"));
            EXPECT_NE(highlighted, QStringLiteral("action_399"));
        }
    }
    // Letters typed find an entry far down the list, and show it.
    QString found;
    bool shown = false;
    withValueList(valueEntries(captions, QStringLiteral("action_000")), [&](QMenu& menu) {
        QTest::keyClicks(&menu, QStringLiteral("action_35"));
        QAction* active = menu.activeAction();
        found = active ? active->text() : QString();
        shown = active && menu.rect().contains(menu.actionGeometry(active));
        QTest::keyClick(&menu, Qt::Key_Escape);
    });
    EXPECT_EQ(found, QStringLiteral("action_350"));
    EXPECT_TRUE(shown);
}

// A list of values searches what is typed as Qt's own list does: letters typed one after
// another find the entry by prefix from the highlighted one, and nothing is chosen until Return.
// The reference is a QListWidget of the same captions, on the same current entry, given the same
// keys.
TEST(HostTest, ValueListsSearchTypedLettersAsQtsOwnList)
{
    const QStringList captions = {
        QStringLiteral("Browser"),  QStringLiteral("Button"),      QStringLiteral("Dropzone"),
        QStringLiteral("Grabzone"), QStringLiteral("Logo"),        QStringLiteral("Multibutton"),
        QStringLiteral("Pannel"),   QStringLiteral("Rhythm"),      QStringLiteral("RhythmZone"),
        QStringLiteral("Scratch"),  QStringLiteral("Scratchwave"), QStringLiteral("Slider"),
        QStringLiteral("Songpos"),  QStringLiteral("Textzone"),    QStringLiteral("Video"),
        QStringLiteral("Visual")};
    const QList<MenuEntry> entries = valueEntries(captions, QStringLiteral("Button"));
    const char* typed[] = {"Slider",  "Sl", "S",  "SS", "Sc", "Scratchw", "L",   "Logo",
                           "Rhythmz", "V",  "Vi", "b",  "bu", "x",        "Slx", "so"};
    for (const char* letters : typed) {
        const QString keys = QString::fromLatin1(letters);
        SCOPED_TRACE(letters);
        QListWidget reference;
        reference.addItems(captions);
        // Both lists open on the cell's value.
        reference.setCurrentRow(int(captions.indexOf(QStringLiteral("Button"))));
        QTest::keyClicks(&reference, keys);
        const QString expected = reference.currentItem() ? reference.currentItem()->text() : QString();

        QString highlighted;
        bool stillOpen = false;
        const QString chosen = withValueList(entries, [&](QMenu& menu) {
            QTest::keyClicks(&menu, keys);
            stillOpen = QApplication::activePopupWidget() == &menu;
            if (!stillOpen)
                return;
            highlighted = menu.activeAction() ? menu.activeAction()->text() : QString();
            QTest::keyClick(&menu, expected.isEmpty() ? Qt::Key_Escape : Qt::Key_Return);
        });
        EXPECT_TRUE(stillOpen) << "chosen while typing: " << chosen.toStdString();
        EXPECT_EQ(highlighted, expected);
        EXPECT_EQ(chosen, expected);
    }
}
