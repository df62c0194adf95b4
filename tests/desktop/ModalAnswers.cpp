#include "ModalAnswers.h"

#include "grid/AttrGridSuggestion.h"
#include "support/ModalGuard.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QThread>
#include <QWindow>

#include <mutex>

namespace {

QList<ModalAnswers*> sAlive;
std::mutex sNotedMutex;
std::string sNoted;

bool completionShown(QLineEdit* field)
{
    const QCompleter* completer = field->completer();
    return completer && completer->popup() && completer->popup()->isVisible();
}

// The active window is one the dialog owns (a tool window over it).
bool ownWindowActive(const QWidget* dialog)
{
    for (const QWidget* w = QApplication::activeWindow(); w; w = w->parentWidget())
        if (w == dialog->window())
            return true;
    return false;
}

} // namespace

ModalAnswers::ModalAnswers()
{
    sAlive << this;
    mTimer.setInterval(50);
    connect(&mTimer, &QTimer::timeout, this, [this] { poll(); });
    mTimer.start();
}

ModalAnswers::~ModalAnswers()
{
    sAlive.removeAll(this);
    note();
}

void ModalAnswers::add(const QString& what, Answer answer)
{
    mQueue.append({what, std::move(answer)});
    note();
}

QStringList ModalAnswers::queued() const
{
    QStringList names;
    for (const auto& entry : mQueue)
        names << entry.first;
    return names;
}

QString ModalAnswers::describe(QWidget* dialog)
{
    return ModalGuard::describe(dialog);
}

QString ModalAnswers::state()
{
    QStringList lines;
    for (const ModalAnswers* answers : std::as_const(sAlive)) {
        lines << QStringLiteral("  answers given: ") + (answers->mAnswered.isEmpty()
                                                            ? QStringLiteral("none")
                                                            : answers->mAnswered.join(QStringLiteral(" | ")));
        lines << QStringLiteral("  answers still queued: ") +
                     (answers->mQueue.isEmpty() ? QStringLiteral("none")
                                                : answers->queued().join(QStringLiteral(" | ")));
    }
    return lines.isEmpty() ? QStringLiteral("  no dialog answers") : lines.join(QLatin1Char('\n'));
}

std::string ModalAnswers::lastNotedState()
{
    const std::lock_guard<std::mutex> lock(sNotedMutex);
    return sNoted;
}

void ModalAnswers::note() const
{
    const std::string text = state().toStdString();
    const std::lock_guard<std::mutex> lock(sNotedMutex);
    sNoted = text;
}

void ModalAnswers::poll()
{
    // A walk being stopped gets no more answers: its dialogs are closed instead.
    if (mPosted || ModalGuard::expired())
        return;
    // The pop-ups that hold an event loop of their own: a menu, and the grid's list asked for
    // by a cell's arrow. They have the keys from the moment they show.
    QWidget* dialog = QApplication::activePopupWidget();
    if (!qobject_cast<QMenu*>(dialog) && !qobject_cast<AttrGridSuggestion*>(dialog))
        dialog = nullptr;
    const bool menu = dialog != nullptr;
    if (!dialog)
        dialog = QApplication::activeModalWidget();
    if (mLast && !mLast->isVisible())
        mLast = nullptr;
    // A dialog is answered once it is on the screen; the one answered last may still be
    // closing, and one whose answer still runs waits for that answer to end.
    if (!dialog || dialog == mLast || mAnswering.contains(dialog) || !dialog->isVisible() ||
        !dialog->windowHandle() || !dialog->windowHandle()->isExposed())
        return;
    // Keys go to the active window: a name typed into a dialog that has not come to the front
    // yet would reach nothing (and its file list would keep what the name chose before). A
    // window of the dialog's own (its list of suggestions) holding the keyboard is the dialog's:
    // taking the keyboard back from it would close it.
    if (!menu && !dialog->isActiveWindow() && !ownWindowActive(dialog)) {
        dialog->activateWindow();
        return;
    }
    if (mQueue.isEmpty()) {
        if (!menu)
            notice(dialog);
        return;
    }
    mUnexpected = nullptr;
    const auto [what, answer] = mQueue.takeFirst();
    mLast = dialog;
    mPosted = true;
    const QPointer<QWidget> target(dialog);
    QMetaObject::invokeMethod(
        this, [this, target, what = what, answer = answer] { deliver(target, what, answer); },
        Qt::QueuedConnection);
}

void ModalAnswers::deliver(const QPointer<QWidget>& dialog, const QString& what, const Answer& answer)
{
    mPosted = false;
    if (!dialog || !dialog->isVisible()) {
        // Closed by something else before its answer came: the answer waits for the next one.
        mQueue.prepend({what, answer});
        return;
    }
    mAnswered << what + QStringLiteral(" <- ") + describe(dialog);
    note();
    // The answer may open a question of its own and stay in its event loop until that is
    // answered: the search goes on meanwhile, as nothing here is held.
    const QPointer<ModalAnswers> self(this);
    mAnswering << dialog;
    answer(dialog);
    if (self)
        mAnswering.removeIf([&dialog](const QPointer<QWidget>& open) { return !open || open == dialog; });
}

void ModalAnswers::notice(QWidget* dialog)
{
    // While the walk's own code runs (no event loop of a dialog holds it) it may deal with the
    // window itself.
    if (QThread::currentThread()->loopLevel() == 0) {
        mUnexpected = nullptr;
        return;
    }
    if (mUnexpected != dialog) {
        mUnexpected = dialog;
        mUnexpectedUntil.setRemainingTime(mUnexpectedLimit);
        return;
    }
    if (!mUnexpectedUntil.hasExpired())
        return;
    mUnexpected = nullptr;
    const QString text = describe(dialog);
    mAnswered << QStringLiteral("(no answer expected) <- ") + text;
    note();
    ADD_FAILURE() << "a dialog came that the walk did not expect: " << text.toStdString();
    ModalGuard::closeAll();
}

ModalAnswers::Answer ModalAnswers::click(const QString& caption)
{
    return [caption](QWidget* dialog) {
        for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
            if (button->isVisible() && button->text().remove(QLatin1Char('&')) == caption) {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        }
        ADD_FAILURE() << "no button \"" << caption.toStdString() << "\" in "
                      << describe(dialog).toStdString();
        QTest::keyClick(dialog, Qt::Key_Escape);
    };
}

ModalAnswers::Answer ModalAnswers::escape()
{
    return [](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); };
}

ModalAnswers::Answer ModalAnswers::chooseMenuEntry(const QString& caption)
{
    return [caption](QWidget* popup) {
        auto* menu = qobject_cast<QMenu*>(popup);
        if (menu) {
            for (QAction* action : menu->actions()) {
                const QString text = action->text().remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0);
                if (!action->isSeparator() && text.startsWith(caption)) {
                    QTest::mouseMove(menu, menu->actionGeometry(action).center());
                    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier,
                                      menu->actionGeometry(action).center());
                    return;
                }
            }
        }
        ADD_FAILURE() << "no entry \"" << caption.toStdString() << "\" in " << describe(popup).toStdString();
        QTest::keyClick(popup, Qt::Key_Escape);
    };
}

ModalAnswers::Answer ModalAnswers::typeFileName(const QString& path,
                                                const std::function<void(QWidget*)>& before)
{
    return [path, before](QWidget* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!files || !name) {
            ADD_FAILURE() << "not Qt's own file dialog: " << describe(dialog).toStdString();
            QTest::keyClick(dialog, Qt::Key_Escape);
            return;
        }
        name->setFocus();
        name->selectAll();
        QTest::keyClick(name, Qt::Key_Backspace);
        QTest::keyClicks(name, path);
        // The name field's completion list would take the Return for itself.
        if (completionShown(name))
            name->completer()->popup()->hide();
        // A file still picked in the list goes before the typed name: the dialog must take the
        // name typed, not a file a part of it chose on the way.
        const QStringList chosen = files->selectedFiles();
        const QString typed = QFileInfo(path).fileName();
        if (chosen.size() != 1 || !QFileInfo(chosen.constFirst()).fileName().startsWith(typed)) {
            ADD_FAILURE() << "the file dialog would take \""
                          << chosen.join(QStringLiteral(", ")).toStdString() << "\" for the typed \""
                          << path.toStdString() << "\": " << describe(dialog).toStdString();
            QTest::keyClick(dialog, Qt::Key_Escape);
            return;
        }
        if (before) {
            // The field as the user sees it, typed and painted.
            dialog->repaint();
            before(dialog);
        }
        const QPointer<QWidget> open(dialog);
        QTest::keyClick(name, Qt::Key_Return);
        // A completion list that came late took the Return and left the dialog open.
        for (int attempt = 0; attempt < 3 && open && open->isVisible() && completionShown(name); ++attempt) {
            name->completer()->popup()->hide();
            QTest::keyClick(name, Qt::Key_Return);
        }
    };
}
