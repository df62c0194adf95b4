#include "platform/QtHost.h"

#include "platform/WindowFrame.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// A key typed without Ctrl, Alt or Meta.
bool plainKey(const QKeyEvent* event)
{
    return !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

// A menu entry's caption as shown: without the marks of a key or a shortcut column.
QString shownCaption(const QAction* action)
{
    QString text = action->text().section(QLatin1Char('\t'), 0, 0);
    text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    return text.trimmed();
}

// A pop-up menu that takes letter keys: a letter no caption marks as its key moves to the next
// entry starting with it, and chooses the entry when it is the only one.
class LetterMenu : public QMenu
{
public:
    using QMenu::QMenu;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        const QString text = event->text();
        const bool plain = plainKey(event);
        if (plain && text.size() == 1 && text.at(0).isLetterOrNumber() && !marked(text.at(0))) {
            QList<QAction*> matches;
            for (QAction* action : actions()) {
                if (action->isVisible() && action->isEnabled() && !action->isSeparator() &&
                    shownCaption(action).startsWith(text, Qt::CaseInsensitive))
                    matches.append(action);
            }
            if (!matches.isEmpty()) {
                const qsizetype at = matches.indexOf(activeAction());
                QAction* next = matches.at((at + 1) % matches.size());
                setActiveAction(next);
                if (matches.size() == 1) {
                    QKeyEvent choose(QEvent::KeyPress, next->menu() ? Qt::Key_Right : Qt::Key_Return,
                                     Qt::NoModifier);
                    QMenu::keyPressEvent(&choose);
                }
                event->accept();
                return;
            }
        }
        QMenu::keyPressEvent(event);
    }

private:
    bool marked(QChar letter) const
    {
        for (const QAction* action : actions()) {
            const QKeySequence key = QKeySequence::mnemonic(action->text());
            if (!key.isEmpty() && key[0].key() == QKeySequence(QString(letter)).operator[](0).key())
                return true;
        }
        return false;
    }
};

// An entry the user can highlight and choose: no separator, nothing greyed or hidden.
bool choosable(const QAction* action)
{
    return !action->isSeparator() && action->isEnabled() && action->isVisible();
}

// A pop-up menu of values that searches as a list does: the typed letters go to Qt's own
// keyboard search over a list of the same captions (never shown), which finds the entry by
// prefix, typed quickly one after another, and the menu highlights what it found. Only Return
// or a click chooses.
class SearchingMenu : public QMenu
{
public:
    SearchingMenu()
    {
        // A list taller than the screen scrolls, as a list does, rather than spreading over
        // columns wider than the screen.
        auto* style = new ScrollingStyle;
        style->setParent(this);
        setStyle(style);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        const QString text = event->text();
        const bool plain = plainKey(event);
        if (plain && !text.isEmpty() && text.at(0).isPrint() && !text.at(0).isSpace()) {
            const QList<QAction*> entries = actions();
            if (mSearch.count() != entries.size()) {
                mSearch.clear();
                for (const QAction* action : entries) {
                    auto* item = new QListWidgetItem(shownCaption(action), &mSearch);
                    if (!choosable(action))
                        item->setFlags(Qt::NoItemFlags);
                }
            }
            // The search goes on from the highlighted entry, as a list's goes on from its
            // current row.
            const qsizetype at = entries.indexOf(activeAction());
            if (at != mSearch.currentRow()) {
                if (at < 0)
                    mSearch.setCurrentIndex(QModelIndex());
                else
                    mSearch.setCurrentRow(int(at));
            }
            mSearch.keyboardSearch(text);
            const int found = mSearch.currentRow();
            if (found >= 0 && found < entries.size() && entries.at(found) != activeAction()) {
                const QList<QAction*> choosable = choosableEntries();
                if (const qsizetype to = choosable.indexOf(entries.at(found)); to >= 0)
                    highlight(choosable, to);
            }
            event->accept();
            return;
        }
        // The arrows stop at the list's ends, and Home and End go to them, as in a list (a menu
        // would wrap round, and a Return meant to keep the last value would choose the first);
        // the page keys move by what the list shows.
        const int key = event->key();
        if (plain && (key == Qt::Key_Down || key == Qt::Key_Up || key == Qt::Key_Home || key == Qt::Key_End ||
                      key == Qt::Key_PageDown || key == Qt::Key_PageUp)) {
            const QList<QAction*> entries = choosableEntries();
            if (!entries.isEmpty()) {
                const qsizetype last = entries.size() - 1;
                const qsizetype at = entries.indexOf(activeAction());
                const qsizetype page = std::max<qsizetype>(shownEntries(entries) - 1, 1);
                // With nothing highlighted any of them starts at the first entry.
                qsizetype to = 0;
                if (at >= 0 && key == Qt::Key_End)
                    to = last;
                else if (at >= 0 && key == Qt::Key_Down)
                    to = std::min(at + 1, last);
                else if (at >= 0 && key == Qt::Key_Up)
                    to = std::max<qsizetype>(at - 1, 0);
                else if (at >= 0 && key == Qt::Key_PageDown)
                    to = std::min(at + page, last);
                else if (at >= 0 && key == Qt::Key_PageUp)
                    to = std::max<qsizetype>(at - page, 0);
                highlight(entries, to);
            }
            event->accept();
            return;
        }
        QMenu::keyPressEvent(event);
    }

    // A list longer than the screen opens scrolled to its highlighted value.
    void showEvent(QShowEvent* event) override
    {
        QMenu::showEvent(event);
        const QList<QAction*> entries = choosableEntries();
        const qsizetype at = entries.indexOf(activeAction());
        if (at >= 0)
            highlight(entries, at);
    }

    // The highlighted entry stays when the pointer leaves the list, as a list's current item
    // does: the keys go on from it.
    void leaveEvent(QEvent* event) override
    {
        QAction* kept = activeAction();
        QMenu::leaveEvent(event);
        if (kept && !activeAction())
            setActiveAction(kept);
    }

private:
    QList<QAction*> choosableEntries() const
    {
        QList<QAction*> entries;
        for (QAction* action : actions())
            if (choosable(action))
                entries << action;
        return entries;
    }

    // How many of the entries the list shows whole.
    qsizetype shownEntries(const QList<QAction*>& entries) const
    {
        qsizetype shown = 0;
        for (QAction* action : entries)
            shown += rect().contains(actionGeometry(action)) ? 1 : 0;
        return shown;
    }

    // Highlights entry `to` and scrolls the list to show it: the menu scrolls only for its own
    // arrow keys, so the highlight is put beside the entry and the menu's own arrow takes it on.
    void highlight(const QList<QAction*>& entries, qsizetype to)
    {
        QAction* target = entries.at(to);
        if (rect().contains(actionGeometry(target)) || entries.size() < 2) {
            setActiveAction(target);
            return;
        }
        const bool fromAbove = to > 0;
        setActiveAction(entries.at(fromAbove ? to - 1 : to + 1));
        QKeyEvent step(QEvent::KeyPress, fromAbove ? Qt::Key_Down : Qt::Key_Up, Qt::NoModifier);
        QMenu::keyPressEvent(&step);
        if (activeAction() != target)
            setActiveAction(target);
    }

    class ScrollingStyle : public QProxyStyle
    {
    public:
        int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                      QStyleHintReturn* returnData) const override
        {
            if (hint == QStyle::SH_Menu_Scrollable)
                return 1;
            return QProxyStyle::styleHint(hint, option, widget, returnData);
        }
    };

    QListWidget mSearch;
};

void addEntries(QMenu* menu, const QList<MenuEntry>& entries)
{
    for (const MenuEntry& entry : entries) {
        if (entry.separator) {
            menu->addSeparator();
            continue;
        }
        if (!entry.children.isEmpty()) {
            auto* sub = new LetterMenu(entry.text, menu);
            sub->setIcon(entry.icon);
            menu->addMenu(sub);
            sub->setEnabled(entry.enabled);
            addEntries(sub, entry.children);
            continue;
        }
        // Text after a tab stands in the shortcut column, whether or not it names a key.
        QAction* action = menu->addAction(entry.icon, entry.shortcut.isEmpty()
                                                          ? entry.text
                                                          : entry.text + QLatin1Char('\t') + entry.shortcut);
        action->setEnabled(entry.enabled);
        if (entry.checked) {
            action->setCheckable(true);
            action->setChecked(true);
        }
        action->setData(entry.key());
    }
}

// A button's caption with the access key Qt's own standard button of that caption carries
// ("&Yes", "&No", as the platform's theme names them in the running language), so that the
// program's questions answer Alt+N and N as Qt's own do; any other caption stays as it is.
QString withAccessKey(const QString& caption)
{
    if (caption.contains(QLatin1Char('&')))
        return caption;
    QDialogButtonBox standard;
    for (const QDialogButtonBox::StandardButton which :
         {QDialogButtonBox::Yes, QDialogButtonBox::No, QDialogButtonBox::YesToAll, QDialogButtonBox::NoToAll,
          QDialogButtonBox::Ok, QDialogButtonBox::Cancel, QDialogButtonBox::Save, QDialogButtonBox::Discard,
          QDialogButtonBox::Close, QDialogButtonBox::Abort, QDialogButtonBox::Retry,
          QDialogButtonBox::Ignore}) {
        const QString text = standard.addButton(which)->text();
        QString shown = text;
        shown.remove(QRegularExpression(QStringLiteral("&(?!&)")));
        if (shown == caption)
            return text;
    }
    return caption;
}

// A question's letter keys: a letter typed without Ctrl, Alt or Meta presses the button whose
// access key it is, as Qt's message box takes them (the long form's text has the keyboard, and
// a read-only text does nothing with letters).
class AccessLetters : public QObject
{
public:
    AccessLetters(QDialogButtonBox& buttons, QObject* parent) : QObject(parent), mButtons(buttons) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!plainKey(key) || key->key() < Qt::Key_A || key->key() > Qt::Key_Z)
            return false;
        for (QAbstractButton* button : mButtons.buttons()) {
            const QKeySequence access = button->shortcut();
            if (button->isVisible() && button->isEnabled() && !access.isEmpty() &&
                access[0].key() == Qt::Key(key->key())) {
                button->animateClick();
                return true;
            }
        }
        return false;
    }

private:
    QDialogButtonBox& mButtons;
};

// A message of more lines than this shows in a scrolling text: a message box grows with its
// text and a long report (a skin's error check) would reach far below the screen.
constexpr int kLongMessageLines = 20;
constexpr int kLongMessageCharacters = 2000;

bool isLong(const QString& text)
{
    return text.count(QLatin1Char('\n')) >= kLongMessageLines || text.size() > kLongMessageCharacters;
}

QStyle::StandardPixmap iconOf(MessageRequest::Icon icon)
{
    switch (icon) {
    case MessageRequest::Icon::Caution:
        return QStyle::SP_MessageBoxWarning;
    case MessageRequest::Icon::Stop:
        return QStyle::SP_MessageBoxCritical;
    default:
        return QStyle::SP_MessageBoxInformation;
    }
}

// The long form: the text read-only and selectable (so it can be copied) in a box that scrolls,
// the dialog no taller than two thirds of the screen it opens on, with the same buttons and
// answers as the message box.
// Runs a question; the window it came from has the keyboard again once it is answered, as a
// window manager would hand it back: without one the next key would reach no window.
void execHandingBack(QDialog& dialog)
{
    const QPointer<QWidget> asker = QApplication::activeWindow();
    dialog.exec();
    if (asker && asker->isVisible() && !QApplication::activeModalWidget())
        asker->activateWindow();
}

MessageAnswer longMessage(const MessageRequest& request)
{
    QDialog dialog(request.parent);
    dialog.setObjectName(QStringLiteral("LongMessage"));
    dialog.setAttribute(Qt::WA_QuitOnClose, false);
    dialog.setWindowTitle(request.title.isEmpty() ? QStringLiteral("Vexlor Tool") : request.title);
    auto* layout = new QVBoxLayout(&dialog);
    auto* top = new QHBoxLayout;
    if (request.icon != MessageRequest::Icon::None) {
        auto* icon = new QLabel(&dialog);
        icon->setPixmap(dialog.style()->standardIcon(iconOf(request.icon)).pixmap(32, 32));
        icon->setAlignment(Qt::AlignTop);
        top->addWidget(icon);
    }
    auto* text = new QPlainTextEdit(&dialog);
    text->setObjectName(QStringLiteral("LongMessageText"));
    text->setReadOnly(true);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    text->setPlainText(request.message);
    top->addWidget(text, 1);
    layout->addLayout(top, 1);
    if (!request.explanation.isEmpty()) {
        auto* explanation = new QLabel(request.explanation, &dialog);
        explanation->setTextFormat(Qt::PlainText);
        explanation->setWordWrap(true);
        layout->addWidget(explanation);
    }

    MessageAnswer answer = request.escape();
    auto* buttons = new QDialogButtonBox(&dialog);
    const auto addButton = [&](const QString& caption, QDialogButtonBox::ButtonRole role,
                               MessageAnswer given) {
        QPushButton* button = buttons->addButton(withAccessKey(caption), role);
        QObject::connect(button, &QPushButton::clicked, &dialog, [&dialog, &answer, given] {
            answer = given;
            dialog.done(QDialog::Accepted);
        });
        return button;
    };
    QPushButton* action =
        addButton(request.actionButton, QDialogButtonBox::AcceptRole, MessageAnswer::Action);
    if (!request.alternateButton.isEmpty())
        addButton(request.alternateButton, QDialogButtonBox::DestructiveRole, MessageAnswer::Alternate);
    if (!request.cancelButton.isEmpty())
        addButton(request.cancelButton, QDialogButtonBox::RejectRole, MessageAnswer::Cancel);
    action->setDefault(true);
    layout->addWidget(buttons);

    const QScreen* screen = request.parent ? request.parent->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const QFontMetrics metrics(text->font());
    const int wanted = metrics.lineSpacing() * int(request.message.count(QLatin1Char('\n')) + 2) + 120;
    dialog.resize(std::min(640, area.width() * 9 / 10), std::min(wanted, area.height() * 2 / 3));
    text->installEventFilter(new AccessLetters(*buttons, &dialog));
    text->setFocus();
    // Escape and the close box leave the answer Escape gives.
    execHandingBack(dialog);
    return answer;
}

// Runs a file dialog of Qt's own whole on the screen: it takes its size from its content and
// the font, which at a large font or scale would reach past a small screen, frame and buttons.
// The file it was answered with; empty when cancelled.
QString chosenFile(QFileDialog& dialog)
{
    WindowFrame::keepOnScreen(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

} // namespace

MessageAnswer QtHost::message(const MessageRequest& request)
{
    if (isLong(request.message))
        return longMessage(request);
    QMessageBox box(request.parent);
    // A box is never the program's last window: closing one while only the splash screen is
    // up (which does not count either) must not end the program.
    box.setAttribute(Qt::WA_QuitOnClose, false);
    // Texts may come from files or the network: never interpret them as markup.
    box.setTextFormat(Qt::PlainText);
    box.setWindowTitle(request.title.isEmpty() ? QStringLiteral("Vexlor Tool") : request.title);
    box.setText(request.message);
    box.setInformativeText(request.explanation);
    // QMessageBox leaves the explanation's format to guesswork and opens its links itself.
    if (auto* informative = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"))) {
        informative->setTextFormat(Qt::PlainText);
        informative->setOpenExternalLinks(false);
    }
    switch (request.icon) {
    case MessageRequest::Icon::None:
        box.setIcon(QMessageBox::NoIcon);
        break;
    case MessageRequest::Icon::Note:
        box.setIcon(QMessageBox::Information);
        break;
    case MessageRequest::Icon::Caution:
        box.setIcon(QMessageBox::Warning);
        break;
    case MessageRequest::Icon::Stop:
        box.setIcon(QMessageBox::Critical);
        break;
    }
    // Qt's message box presses a button by its access key, with Alt or without.
    QPushButton* action = box.addButton(withAccessKey(request.actionButton), QMessageBox::AcceptRole);
    QPushButton* cancel = nullptr;
    QPushButton* alternate = nullptr;
    if (!request.alternateButton.isEmpty())
        alternate = box.addButton(withAccessKey(request.alternateButton), QMessageBox::DestructiveRole);
    if (!request.cancelButton.isEmpty())
        cancel = box.addButton(withAccessKey(request.cancelButton), QMessageBox::RejectRole);
    const MessageAnswer onEscape = request.escape();
    QAbstractButton* escapeButton = onEscape == MessageAnswer::Cancel      ? cancel
                                    : onEscape == MessageAnswer::Alternate ? alternate
                                                                           : action;
    if (!escapeButton) {
        // Escape means what no button says (the recovery question's "keep the copy, open
        // nothing"): an unseen button stands for it, so Escape and the close box still close
        // the box rather than doing nothing or pressing Yes.
        QPushButton* unseen = box.addButton(QStringLiteral("Escape"), QMessageBox::RejectRole);
        unseen->setObjectName(QStringLiteral("EscapeAnswer"));
        unseen->hide();
        escapeButton = unseen;
    }
    box.setEscapeButton(escapeButton);
    box.setDefaultButton(action);
    execHandingBack(box);
    QAbstractButton* clicked = box.clickedButton();
    if (!clicked || clicked == escapeButton)
        return onEscape;
    if (clicked == cancel)
        return MessageAnswer::Cancel;
    if (clicked == alternate)
        return MessageAnswer::Alternate;
    return MessageAnswer::Action;
}

QString QtHost::openFile(const FileRequest& request)
{
    QFileDialog dialog(request.parent, request.title, request.folder, request.filter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return chosenFile(dialog);
}

QString QtHost::saveFile(const FileRequest& request)
{
    QString start = request.folder;
    if (!request.fileName.isEmpty())
        start = start.isEmpty() || QDir::isAbsolutePath(request.fileName)
                    ? request.fileName
                    : start + QLatin1Char('/') + request.fileName;
    QFileDialog dialog(request.parent, request.title, start, request.filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The dialog gives the extension itself, so its overwrite question names the real file.
    dialog.setDefaultSuffix(request.defaultSuffix);
    return chosenFile(dialog);
}

QString QtHost::selectFolder(const FileRequest& request)
{
    QFileDialog dialog(request.parent, request.title, request.folder);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    return chosenFile(dialog);
}

std::optional<QColor> QtHost::pickColor(const QColor& initial, const QString& title)
{
    const QColor chosen = QColorDialog::getColor(initial, nullptr, title);
    if (!chosen.isValid())
        return std::nullopt;
    return chosen;
}

QString QtHost::popupMenu(const QList<MenuEntry>& entries, const QPoint& globalPos)
{
    LetterMenu menu;
    addEntries(&menu, entries);
    QAction* chosen = menu.exec(globalPos);
    return chosen ? chosen->data().toString() : QString();
}

QString QtHost::popupList(const QList<MenuEntry>& entries, const QPoint& globalPos)
{
    SearchingMenu menu;
    addEntries(&menu, entries);
    // As a combo box's list opens on its current item, the list opens with the ticked value
    // highlighted: the arrow keys and a typed letter go on from it.
    const QList<QAction*> actions = menu.actions();
    const auto current = std::find_if(actions.begin(), actions.end(),
                                      [](const QAction* a) { return a->isChecked() && choosable(a); });
    if (current != actions.end())
        menu.setActiveAction(*current);
    QAction* chosen = menu.exec(globalPos);
    return chosen ? chosen->data().toString() : QString();
}

int QtHost::runModal(QDialog& dialog)
{
    // Like a message box, a modal window closing must not end the program.
    dialog.setAttribute(Qt::WA_QuitOnClose, false);
    return dialog.exec();
}

void QtHost::beep()
{
    QApplication::beep();
}

bool QtHost::openUrl(const QUrl& url)
{
    if (!isSafeUrl(url))
        return false;
    return QDesktopServices::openUrl(url);
}

bool QtHost::openWithDefaultApplication(const QString& path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void QtHost::setClipboardText(const QString& text)
{
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
}

QString QtHost::clipboardText()
{
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        return clipboard->text();
    return QString();
}

bool QtHost::hasSelectionClipboard()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard && clipboard->supportsSelection();
}

void QtHost::setSelectionClipboardText(const QString& text)
{
    if (hasSelectionClipboard())
        QGuiApplication::clipboard()->setText(text, QClipboard::Selection);
}

QString QtHost::selectionClipboardText()
{
    if (hasSelectionClipboard())
        return QGuiApplication::clipboard()->text(QClipboard::Selection);
    return QString();
}
