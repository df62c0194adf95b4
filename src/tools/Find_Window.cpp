#include "tools/Find_Window.h"

#include "editor/CodeEditField.h"
#include "language/Language.h"
#include "main_window/MainWindow.h"
#include "platform/FontFit.h"
#include "platform/RedoKey.h"
#include "platform/WindowFrame.h"
#include "skin/Module1.h"
#include "tools/ToolWindowPlace.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <algorithm>

namespace {

QPointer<Find_Window> sSharedFind;
// The key some keyboards type for the Find shortcut.
const QChar kFindKey(0x00CA);

// Occurrences counted from the start, without overlap, letter case ignored.
int count(const QString& text, const QString& find)
{
    if (find.isEmpty())
        return 0;
    int n = 0;
    for (qsizetype at = text.indexOf(find, 0, Qt::CaseInsensitive); at >= 0;
         at = text.indexOf(find, at + find.size(), Qt::CaseInsensitive))
        ++n;
    return n;
}

CodeEditField* editor()
{
    MainWindow* main = MainWindow::existing();
    return main ? main->Skin_EditField() : nullptr;
}

} // namespace

Find_Window* Find_Window::Shared()
{
    if (!sSharedFind) {
        sSharedFind = new Find_Window(MainWindow::existing());
        if (MainWindow* main = MainWindow::existing())
            ToolWindowPlace::overArea(*sSharedFind, main->Skin_EditField());
        sSharedFind->show();
        sSharedFind->FocusFindField();
    }
    return sSharedFind;
}

Find_Window* Find_Window::Existing()
{
    return sSharedFind;
}

Find_Window::Find_Window(QWidget* parent) : QWidget(parent, WindowFrame::dialogFlags())
{
    setWindowTitle(QStringLiteral("Find and Replace"));
    StaticText1 = new QLabel(Language::Lng(QStringLiteral("Find")) + QStringLiteral(" :"), this);
    StaticText2 = new QLabel(Language::Lng(QStringLiteral("Replace")) + QStringLiteral(" :"), this);
    Find_EditField = new QComboBox(this);
    Replace_EditField = new QComboBox(this);
    for (QComboBox* field : {Find_EditField, Replace_EditField}) {
        field->setEditable(true);
        field->setInsertPolicy(QComboBox::NoInsert);
        // Typing never completes from the list.
        field->setCompleter(nullptr);
        field->setDuplicatesEnabled(true);
        // Ctrl+Y redoes, as in the program's other texts.
        RedoKey::install(*field);
    }
    FindButton = new QPushButton(Language::Lng(QStringLiteral("Find")), this);
    ReplaceButton = new QPushButton(Language::Lng(QStringLiteral("Replace")), this);
    ReplaceAllButton = new QPushButton(Language::Lng(QStringLiteral("ReplaceAll")), this);
    CancelButton = new QPushButton(Language::Lng(QStringLiteral("Cancel")), this);
    InfoStaticText = new QLabel(this);
    for (QLabel* label : {StaticText1, StaticText2, InfoStaticText})
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    InfoStaticText->hide();
    FindButton->setDefault(true);
    for (QPushButton* button : {FindButton, ReplaceButton, ReplaceAllButton}) {
        button->setEnabled(false);
        button->setAutoDefault(false);
    }
    CancelButton->setAutoDefault(false);

    layOut();
    setTabOrder(CancelButton, ReplaceAllButton);
    setTabOrder(ReplaceAllButton, ReplaceButton);
    setTabOrder(ReplaceButton, FindButton);
    setTabOrder(FindButton, Find_EditField);
    setTabOrder(Find_EditField, Replace_EditField);

    connect(Find_EditField, &QComboBox::editTextChanged, this, [this] { Find_EditField_TextChanged(); });
    connect(Replace_EditField, &QComboBox::editTextChanged, this,
            [this] { Replace_EditField_TextChanged(); });
    connect(FindButton, &QPushButton::clicked, this, [this] { FindButton_Action(); });
    connect(ReplaceButton, &QPushButton::clicked, this, [this] { ReplaceButton_Action(); });
    connect(ReplaceAllButton, &QPushButton::clicked, this, [this] { ReplaceAllButton_Action(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButton_Action(); });
    // Typed keys reach the combo box, which hands them to its line edit without the line
    // edit's filters: Return is caught on both.
    Find_EditField->installEventFilter(this);
    Find_EditField->lineEdit()->installEventFilter(this);
    FindButton->installEventFilter(this);

    // Opening: the translated title and the texts of the last use.
    setWindowTitle(Language::Lng(QStringLiteral("FindReplace")));
    Find_EditField->setEditText(Module1::FindString);
    Replace_EditField->setEditText(Module1::ReplaceString);
    Find_EditField_TextChanged();
    setFocusPolicy(Qt::StrongFocus);
}

Find_Window::~Find_Window() = default;

void Find_Window::FocusFindField()
{
    Find_EditField->setFocus();
    Find_EditField->lineEdit()->selectAll();
}

void Find_Window::Find_EditField_TextChanged()
{
    Module1::FindString = Find_EditField->currentText();
    InfoStaticText->hide();
    const bool any = !Module1::FindString.isEmpty();
    for (QPushButton* button : {ReplaceButton, ReplaceAllButton, FindButton})
        button->setEnabled(any);
}

void Find_Window::Replace_EditField_TextChanged()
{
    Module1::ReplaceString = Replace_EditField->currentText();
    InfoStaticText->hide();
}

void Find_Window::FindButton_Action()
{
    CodeEditField* field = editor();
    const QString find = Find_EditField->currentText();
    if (!field || find.isEmpty())
        return;
    MainWindow::existing()->Find(find, QString());
    setFocus();
    showFoundCount(*field, find);
    AddFindRow();
    FindButton->setFocus();
}

void Find_Window::ReplaceButton_Action()
{
    const QString find = Find_EditField->currentText();
    if (!editor() || find.isEmpty())
        return;
    MainWindow::existing()->Find(find, Replace_EditField->currentText());
    // The replacement changed the text: the count follows it.
    showFoundCount(*editor(), find);
    AddFindRow();
    AddReplaceRow();
}

void Find_Window::showFoundCount(CodeEditField& field, const QString& find)
{
    const QString text = field.Text();
    const int n = count(text, find);
    const int k = count(text.left(field.SelStart() + field.SelLength()), find);
    showInfo(QStringLiteral("%1/%2 ").arg(k).arg(n) + Language::Lng(QStringLiteral("Found")));
}

void Find_Window::ReplaceAllButton_Action()
{
    CodeEditField* field = editor();
    const QString find = Find_EditField->currentText();
    if (!field || find.isEmpty())
        return;
    const QString text = field->Text();
    const int n = count(text, find);
    // Nothing to replace leaves the text, its undo history and the changed mark alone;
    // otherwise all replacements are one step of the editor's undo.
    if (n > 0) {
        const QString replacement = Replace_EditField->currentText();
        QString replaced = text;
        replaced.replace(find, replacement, Qt::CaseInsensitive);
        // The view stays where the user was looking: the same first line and column, and the
        // caret beside the same text (moved by what the replacements before it changed).
        const int row = field->ScrollPosition();
        const int column = field->ScrollPositionX();
        const int caret = field->SelStart();
        const int before = count(text.left(caret), find);
        field->disableReset = true;
        field->setText(replaced);
        const qsizetype moved = qsizetype(before) * (replacement.size() - find.size());
        field->setSelStart(int(std::clamp<qsizetype>(caret + moved, 0, replaced.size())));
        field->setScrollPosition(row);
        field->setScrollPositionX(column);
    }
    showInfo(QString::number(n) + QLatin1Char(' ') + Language::Lng(QStringLiteral("Replacements")));
    AddFindRow();
    AddReplaceRow();
}

void Find_Window::CancelButton_Action()
{
    close();
}

void Find_Window::addRow(QComboBox& field)
{
    const QString text = field.currentText();
    const QSignalBlocker quiet(&field);
    for (int row = field.count() - 1; row >= 0; --row) {
        if (field.itemText(row).compare(text, Qt::CaseInsensitive) == 0)
            field.removeItem(row);
    }
    field.insertItem(0, text);
    // Inserting a row must not change the text being edited.
    field.setEditText(text);
}

void Find_Window::AddFindRow()
{
    addRow(*Find_EditField);
}

void Find_Window::AddReplaceRow()
{
    addRow(*Replace_EditField);
}

void Find_Window::Event_KeyDown(const QString& key)
{
    if (key == QString(kFindKey)) {
        if (MainWindow* main = MainWindow::existing())
            main->Find(Find_EditField->currentText(), QString());
        const QSignalBlocker quiet(Find_EditField);
        const QString text = Find_EditField->currentText();
        Find_EditField->addItem(text);
        Find_EditField->setEditText(text);
        setFocus();
    } else if (key == QString(QChar(27))) {
        hide();
    }
}

void Find_Window::Event_Close()
{
    Module1::FindString = Find_EditField->currentText();
    Module1::ReplaceString = Replace_EditField->currentText();
}

void Find_Window::closeEvent(QCloseEvent* event)
{
    // Closing only hides the window, so its texts and histories come back with it.
    Event_Close();
    hide();
    if (!QCoreApplication::closingDown())
        event->ignore();
}

void Find_Window::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // The keyboard goes back to the text it searched, as a window manager would hand it back;
    // without one it would stay with no window, and the next keys would go nowhere.
    if (MainWindow* main = MainWindow::existing();
        main && main->isVisible() && !QCoreApplication::closingDown())
        main->activateWindow();
}

void Find_Window::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        CancelButton->click();
        return;
    }
    if (focusWidget() == this || !focusWidget()) {
        Event_KeyDown(event->text());
        return;
    }
    QWidget::keyPressEvent(event);
}

void Find_Window::layOut()
{
    // At the usual font the window is 571 x 122 as drawn: the captions in a column of 126
    // pixels, the fields 393 wide, four buttons of 93 below them; a larger font or a longer
    // translation widens the columns and the rows to what their texts need.
    for (QLabel* label : {StaticText1, StaticText2, InfoStaticText})
        label->setMinimumWidth(126);
    for (QComboBox* field : {Find_EditField, Replace_EditField})
        field->setMinimumWidth(393);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(7);
    buttons->addStretch(1);
    for (QPushButton* button : {CancelButton, ReplaceAllButton, ReplaceButton, FindButton}) {
        button->setMinimumWidth(std::max(93, button->sizeHint().width()));
        buttons->addWidget(button);
    }
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(20, 13, 20, 20);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(10);
    grid->addWidget(StaticText1, 0, 0);
    grid->addWidget(Find_EditField, 0, 1);
    grid->addWidget(StaticText2, 1, 0);
    grid->addWidget(Replace_EditField, 1, 1);
    grid->addWidget(InfoStaticText, 2, 0);
    grid->addLayout(buttons, 2, 1);
    grid->setColumnStretch(1, 1);
    fitToContents();
}

void Find_Window::fitToContents()
{
    layout()->activate();
    QSize wanted = layout()->sizeHint().expandedTo(QSize(571, 122));
    const QSize room = FontFit::roomOnScreen(*this);
    if (room.isValid() && wanted.width() > room.width()) {
        // On a screen narrower than the window as drawn, the drawn widths give way: the
        // captions and the buttons keep what their texts need, the fields take what is left.
        for (QLabel* label : {StaticText1, StaticText2, InfoStaticText})
            label->setMinimumWidth(0);
        for (QComboBox* field : {Find_EditField, Replace_EditField})
            field->setMinimumWidth(std::min(field->minimumWidth(), 120));
        for (QPushButton* button : {CancelButton, ReplaceAllButton, ReplaceButton, FindButton})
            button->setMinimumWidth(button->sizeHint().width());
        // The buttons take a row of their own, under the captions too.
        auto* grid = static_cast<QGridLayout*>(layout());
        if (QLayoutItem* row = grid->itemAtPosition(2, 1); row && row->layout()) {
            QLayout* buttons = row->layout();
            grid->removeItem(buttons);
            grid->addLayout(buttons, 3, 0, 1, 2);
        }
        layout()->invalidate();
        layout()->activate();
        const QSize hint = layout()->sizeHint();
        wanted =
            QSize(std::min(hint.width(), room.width()), hint.height()).expandedTo(layout()->minimumSize());
    }
    setFixedSize(wanted);
}

void Find_Window::showInfo(const QString& text)
{
    InfoStaticText->setText(text);
    InfoStaticText->show();
    // A longer count needs a wider caption column.
    if (InfoStaticText->sizeHint().width() > InfoStaticText->width())
        fitToContents();
}

bool Find_Window::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate) {
        const bool handled = QWidget::event(event);
        setFocus();
        FocusFindField();
        return handled;
    }
    return QWidget::event(event);
}

bool Find_Window::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    if (watched == Find_EditField || watched == Find_EditField->lineEdit()) {
        if (text == QStringLiteral("\r") || text == QStringLiteral("\n") || text == QString(kFindKey) ||
            key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            FindButton->click();
            return true;
        }
    } else if (watched == FindButton) {
        // After a Find every key but Escape finds again.
        if (key->key() != Qt::Key_Escape && !text.isEmpty()) {
            FindButton->click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
