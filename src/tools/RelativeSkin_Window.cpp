/*
 * Copies a document's relative positions into an editable table when the dialog is built and
 * copies the rows back when it closes. Shared hands out one dialog and reuses it while it lives. A
 * click on an offset opens a cell editor, whose key presses pass a filter that asks
 * Listbox1_CellKeyDown. OK, Escape and the close box all end in closeEvent, where Listbox1_Close
 * stores the rows. Rows and entries are paired by index alone, so neither side may be reordered
 * while the dialog is open.
 */
#include "tools/RelativeSkin_Window.h"

#include "document/SkinDocument.h"
#include "language/Language.h"
#include "platform/FontFit.h"
#include "platform/WindowFrame.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>

namespace {

// Becomes null by itself when the dialog is deleted, so Shared and Existing never hand out a
// dangling pointer.
QPointer<RelativeSkin_Window> sShared;

// The editor of the offset cells refuses every key but a sign in first place and digits.
class OffsetKeyFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* edit = qobject_cast<QLineEdit*>(watched);
        const auto* key = static_cast<QKeyEvent*>(event);
        // Keys that carry no text, such as the arrows, go on to the editor untouched.
        if (!edit || key->text().isEmpty())
            return false;
        // True swallows the key press, so a refused character never reaches the line edit.
        return RelativeSkin_Window::Listbox1_CellKeyDown(edit->text(), edit->selectedText(), key->text());
    }
};

class OffsetDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        // The editor owns its filter, so the two are deleted together and nothing has to be freed
        // here.
        if (editor)
            editor->installEventFilter(new OffsetKeyFilter(editor));
        return editor;
    }
};

QTableWidgetItem* plainItem(const QString& text, bool editable)
{
    auto* item = new QTableWidgetItem(text);
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (editable)
        flags |= Qt::ItemIsEditable;
    item->setFlags(flags);
    return item;
}

} // namespace

// The parent and document count only when a dialog is created; while one exists, both arguments
// are ignored and it stays bound to its first document.
RelativeSkin_Window* RelativeSkin_Window::Shared(QWidget* parent, SkinDocument& document)
{
    if (!sShared)
        sShared = new RelativeSkin_Window(parent, document);
    WindowFrame::bringBack(*sShared);
    return sShared;
}

RelativeSkin_Window* RelativeSkin_Window::Existing()
{
    return sShared;
}

RelativeSkin_Window::RelativeSkin_Window(QWidget* parent, SkinDocument& document)
    : QWidget(parent, WindowFrame::dialogFlags()), mDocument(&document)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(300, 272);
    setWindowTitle(QStringLiteral("Graphic Relative Positions"));

    mList = new QTableWidget(0, 4, this);
    mList->setGeometry(20, 14, 260, 204);
    mList->setHorizontalHeaderLabels(
        {QStringLiteral(" "), QStringLiteral("Property"), QStringLiteral("X"), QStringLiteral("Y")});
    mList->verticalHeader()->hide();
    mList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mList->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mList->setSelectionMode(QAbstractItemView::SingleSelection);
    mList->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The built-in ways to start editing are off, which leaves the cellClicked connection below as
    // the one that opens an editor.
    mList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QHeaderView* header = mList->horizontalHeader();
    // This sets the mode of every column, so it has to come before the exceptions for columns 0
    // and 1.
    header->setSectionResizeMode(QHeaderView::Stretch);
    header->setSectionResizeMode(0, QHeaderView::Fixed);
    // The property names ("Mousemask", "Overselected") are shown whole; the offsets share the rest.
    header->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    header->resizeSection(0, 22);
    mList->setItemDelegateForColumn(2, new OffsetDelegate(mList));
    mList->setItemDelegateForColumn(3, new OffsetDelegate(mList));
    QObject::connect(mList, &QTableWidget::cellClicked, this,
                     [this](int row, int column) { Listbox1_CellClick(row, column); });

    mButton = new QPushButton(QStringLiteral("OK"), this);
    mButton->setGeometry(110, 230, 80, 22);
    mButton->setAutoDefault(false);
    QObject::connect(mButton, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
    setTabOrder(mList, mButton);
    FontFit::scaleWithSystemFont(*this);

    Listbox1_Open();
    Event_Open();
}

void RelativeSkin_Window::Event_Open()
{
    setWindowTitle(Language::Lng(QStringLiteral("Graphic Relative Positions")));
}

void RelativeSkin_Window::Listbox1_Open()
{
    mList->horizontalHeaderItem(1)->setText(Language::Lng(QStringLiteral("Property")));
    // Emptying the table first lets the list be filled again without doubling its rows.
    mList->setRowCount(0);
    if (!mDocument)
        return;
    for (const RelativePosition& entry : mDocument->RelativePos) {
        const int row = mList->rowCount();
        mList->insertRow(row);
        auto* check = new QTableWidgetItem;
        check->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        check->setCheckState(entry.Enabled ? Qt::Checked : Qt::Unchecked);
        mList->setItem(row, 0, check);
        mList->setItem(row, 1, plainItem(entry.Name, false));
        mList->setItem(row, 2, plainItem(entry.X, true));
        mList->setItem(row, 3, plainItem(entry.Y, true));
    }
}

bool RelativeSkin_Window::Listbox1_CellClick(int row, int column)
{
    // One click is enough to edit an offset.
    if (column == 2 || column == 3)
        mList->editItem(mList->item(row, column));
    return false;
}

bool RelativeSkin_Window::Listbox1_CellKeyDown(const QString& text, const QString& selected,
                                               const QString& key)
{
    // Codes below 32, such as Backspace (8) and Enter (13), are passed on to the editor.
    if (key.isEmpty() || key.at(0).unicode() < 32)
        return false;
    // A fully selected text counts as empty because the key will replace it. With "12" all
    // selected the sizes are 2 and 2, so "-" is accepted; with only "1" selected they are 1 and 2,
    // so just digits are.
    const bool first = text.isEmpty() || selected.size() == text.size();
    const QString allowed = first ? QStringLiteral("-+0123456789") : QStringLiteral("0123456789");
    return !allowed.contains(key.at(0));
}

void RelativeSkin_Window::Listbox1_Close()
{
    // Moving off the current cell hands a still open cell editor's text to its row first.
    mList->setCurrentItem(nullptr);
    // The smaller count bounds the loop should the document's list have changed size, and a
    // document already deleted gives 0 rows, so nothing is written.
    const int rows = mDocument ? qMin(mList->rowCount(), int(mDocument->RelativePos.size())) : 0;
    for (int i = 0; i < rows; ++i) {
        RelativePosition& entry = mDocument->RelativePos[i];
        entry.Enabled = mList->item(i, 0)->checkState() == Qt::Checked;
        entry.Name = mList->item(i, 1)->text();
        entry.X = mList->item(i, 2)->text();
        entry.Y = mList->item(i, 3)->text();
    }
    // Keeps closeEvent from storing the rows a second time.
    mStored = true;
}

void RelativeSkin_Window::PushButton1_Action()
{
    close();
}

void RelativeSkin_Window::closeEvent(QCloseEvent* event)
{
    if (!mStored)
        Listbox1_Close();
    event->accept();
    // The next use builds a new dialog, even before this one is deleted.
    if (sShared == this)
        sShared = nullptr;
}

void RelativeSkin_Window::keyPressEvent(QKeyEvent* event)
{
    // Escape closes the window as its close box does (a value being edited takes it first).
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Goes through closeEvent, so Escape stores the edits too.
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}
