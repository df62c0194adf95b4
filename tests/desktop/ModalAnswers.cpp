#include "ModalAnswers.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QWindow>

ModalAnswers::ModalAnswers()
{
    mTimer.setInterval(50);
    connect(&mTimer, &QTimer::timeout, this, [this] { poll(); });
    mTimer.start();
}

void ModalAnswers::add(const QString& what, Answer answer)
{
    mQueue.append({what, std::move(answer)});
}

QString ModalAnswers::describe(QWidget* dialog)
{
    if (!dialog)
        return QString();
    QString text = QString::fromLatin1(dialog->metaObject()->className()) + QStringLiteral(" \"") +
                   dialog->windowTitle() + QLatin1Char('"');
    if (const auto* box = qobject_cast<QMessageBox*>(dialog))
        text += QStringLiteral(": ") + box->text();
    return text;
}

void ModalAnswers::poll()
{
    if (mBusy || mQueue.isEmpty())
        return;
    QWidget* dialog = QApplication::activeModalWidget();
    // A dialog is answered once it is on the screen; the one answered last may still be
    // closing.
    if (!dialog || dialog == mLast || !dialog->isVisible() || !dialog->windowHandle() ||
        !dialog->windowHandle()->isExposed())
        return;
    mBusy = true;
    mLast = dialog;
    const auto [what, answer] = mQueue.takeFirst();
    mAnswered << what + QStringLiteral(" <- ") + describe(dialog);
    answer(dialog);
    mBusy = false;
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
        if (QCompleter* completer = name->completer(); completer && completer->popup()->isVisible())
            completer->popup()->hide();
        if (before) {
            // The field as the user sees it, typed and painted.
            QTest::qWait(200);
            before(dialog);
        }
        QTest::keyClick(name, Qt::Key_Return);
    };
}
