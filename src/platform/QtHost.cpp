#include "platform/QtHost.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

namespace {

void addEntries(QMenu* menu, const QList<MenuEntry>& entries)
{
    for (const MenuEntry& entry : entries) {
        if (entry.separator) {
            menu->addSeparator();
            continue;
        }
        if (!entry.children.isEmpty()) {
            QMenu* sub = menu->addMenu(entry.icon, entry.text);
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

} // namespace

MessageAnswer QtHost::message(const MessageRequest& request)
{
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
    QPushButton* action = box.addButton(request.actionButton, QMessageBox::AcceptRole);
    QPushButton* cancel = nullptr;
    QPushButton* alternate = nullptr;
    if (!request.alternateButton.isEmpty())
        alternate = box.addButton(request.alternateButton, QMessageBox::DestructiveRole);
    if (!request.cancelButton.isEmpty())
        cancel = box.addButton(request.cancelButton, QMessageBox::RejectRole);
    const MessageAnswer onEscape = request.escape();
    if (onEscape == MessageAnswer::Cancel && cancel)
        box.setEscapeButton(cancel);
    else if (onEscape == MessageAnswer::Alternate && alternate)
        box.setEscapeButton(alternate);
    else
        box.setEscapeButton(action);
    box.setDefaultButton(action);
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    if (clicked && clicked == cancel)
        return MessageAnswer::Cancel;
    if (clicked && clicked == alternate)
        return MessageAnswer::Alternate;
    if (!clicked)
        return onEscape;
    return MessageAnswer::Action;
}

QString QtHost::openFile(const FileRequest& request)
{
    return QFileDialog::getOpenFileName(request.parent, request.title, request.folder, request.filter);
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
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

QString QtHost::selectFolder(const FileRequest& request)
{
    return QFileDialog::getExistingDirectory(request.parent, request.title, request.folder);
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
    QMenu menu;
    addEntries(&menu, entries);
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
