/*
 * Lets a translator fill in a language file beside the English texts, in a three-column table
 * whose first column, the key, has no width. mTable holds the data and the list shows it row for
 * row: typed text flows from the list to the table through itemChanged, and an opened file flows
 * back through ShowTranslations(). The delegate asks the table for each row's shading while
 * painting and remembers which cell is being edited, so that closing the editor can start the
 * checks on that cell. mTextHasChanged decides whether closing the window or opening a file asks
 * first, and mFileOpened feeds into the shading.
 */
#include "app/Translate_Window.h"

#include "app/FileTypes1.h"
#include "language/Language.h"
#include "platform/AppResources.h"
#include "platform/Folders.h"
#include "platform/Host.h"
#include "platform/WindowFrame.h"
#include "skin/Module1.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolTip>
#include <algorithm>

namespace {

// These numbers are also the order of the header labels and of the items set in Listbox1_Open(),
// so all three must change together.
constexpr int kKeyColumn = 0;
constexpr int kEnglishColumn = 1;
constexpr int kTranslationColumn = 2;

const QColor kSectionColor(219, 223, 255);
const QColor kSameAsEnglishColor(255, 204, 136);
const QColor kMissingColor(255, 136, 136);

// The list raises the window's handlers for what a plain table keeps to itself: an editor
// closing, the mouse, and its help tag.
class TranslationList : public QTableWidget
{
public:
    using QTableWidget::QTableWidget;

    // Each of these may stay empty; the overrides below test them before calling.
    std::function<void(QWidget* editor)> EditorClosed;
    std::function<void(const QPoint&)> Pressed;
    std::function<void(const QPoint&)> Moved;

protected:
    // The base class closes the editor first, so the handler runs when the cell is already out of
    // editing. It may then show messages or open another cell without meeting the old editor.
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override
    {
        QTableWidget::closeEditor(editor, hint);
        if (EditorClosed)
            EditorClosed(editor);
    }
    // The handler runs before the table reacts, so the help tag already holds the pressed cell's
    // text when the press changes the current cell and closes an open editor.
    void mousePressEvent(QMouseEvent* event) override
    {
        if (Pressed)
            Pressed(event->position().toPoint());
        QTableWidget::mousePressEvent(event);
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (Moved)
            Moved(event->position().toPoint());
        QTableWidget::mouseMoveEvent(event);
    }
    // Answering the tool tip event here keeps the table from looking up a tip for the single item.
    // An empty tip hides one still on screen, and true ends the handling of the event.
    bool viewportEvent(QEvent* event) override
    {
        // The help tag is the list's own, whatever cell the pointer rests on.
        if (event->type() == QEvent::ToolTip) {
            const auto* help = static_cast<QHelpEvent*>(event);
            if (toolTip().isEmpty())
                QToolTip::hideText();
            else
                QToolTip::showText(help->globalPos(), toolTip(), viewport());
            return true;
        }
        return QTableWidget::viewportEvent(event);
    }
};

// Paints the shading of each cell under the list's own text and selection, and hands the
// keys typed into a cell's editor to the window first.
class TranslationDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // An invalid colour means the cell gets no shading.
    std::function<QColor(int row)> Background;
    std::function<bool(int row, int column, int key)> KeyDown;
    // The cell whose editor is open, or -1 for none. StartEditing() sets both values and the
    // list's EditorClosed handler clears them; the delegate itself just passes them on.
    int EditingRow = -1;
    int EditingColumn = -1;

    // The colour is asked for on every paint and stored nowhere, so a repaint of the viewport is
    // enough to bring the shading up to date.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (Background) {
            const QColor color = Background(index.row());
            if (color.isValid())
                painter->fillRect(option.rect, color);
        }
        QStyledItemDelegate::paint(painter, option, index);
    }

protected:
    // The delegate is the event filter of its editors, so keys arrive here before the editor sees
    // them. When KeyDown returns true the key goes no further; otherwise the base class gives Tab,
    // Enter and Escape their usual effect.
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && KeyDown) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (KeyDown(EditingRow, EditingColumn, key->key()))
                return true;
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }
};

// The flags are set as a whole, not added to the defaults, so a cell that is not editable can
// still be selected but refuses an editor.
QTableWidgetItem* makeItem(const QString& text, bool editable, bool bold)
{
    auto* item = new QTableWidgetItem(text);
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (editable)
        flags |= Qt::ItemIsEditable;
    item->setFlags(flags);
    if (bold) {
        QFont font = item->font();
        font.setBold(true);
        item->setFont(font);
    }
    return item;
}

// The cast is unchecked. It holds because _CreateControls0() gives the list a TranslationDelegate;
// a list with another delegate must not be passed in.
TranslationDelegate* delegateOf(QTableWidget* list)
{
    return static_cast<TranslationDelegate*>(list->itemDelegate());
}

} // namespace

// A QPointer turns null by itself when the window is deleted, which is how ShowWindow() notices
// that it has to create a new one.
QPointer<Translate_Window> Translate_Window::sInstance;

// Layout() sets the window's size, from which CreateControls() works out the positions, so it goes
// first. The limit to the screen comes last because CreateControls() may widen the window.
Translate_Window::Translate_Window(QWidget* parent) : QWidget(parent)
{
    Layout();
    CreateControls();
    // On a small screen (or at a large scale) the window is no larger than the screen's free
    // area less its frame.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        resize(size().boundedTo(WindowFrame::inside(screen->availableGeometry(), *this).size()));
}

Translate_Window::~Translate_Window() = default;

// One window is shared by all callers. A window that already has a parent keeps it, even if
// another one is passed later.
Translate_Window* Translate_Window::ShowWindow(QWidget* over)
{
    if (!sInstance) {
        sInstance = new Translate_Window();
        sInstance->setAttribute(Qt::WA_DeleteOnClose);
    }
    // Tied to the main window, it stays in front of it.
    if (over && !sInstance->parentWidget())
        sInstance->setParent(over->window(), sInstance->windowFlags());
    // setParent() hides a widget, so the window is brought back after it. The window flags are
    // passed along above because without them the window would become a child drawn inside its
    // parent.
    WindowFrame::bringBack(*sInstance);
    return sInstance;
}

void Translate_Window::Layout()
{
    setObjectName(QStringLiteral("Translate_Window"));
    setWindowTitle(QStringLiteral("Translate"));
    // A window of its own size with minimise and maximise buttons that stands above the main
    // window (a dialog's kind: the window system ties it to the window it is opened over).
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    resize(540, 343);
    setMinimumSize(64, 64);
}

void Translate_Window::CreateControls()
{
    _CreateControls0();
}

// The order matters: LayoutControls() uses every control without a null check, and the Open
// handlers after it start from the positions it has set.
void Translate_Window::_CreateControls0()
{
    auto* list = new TranslationList(this);
    list->setObjectName(QStringLiteral("Listbox1"));
    list->setToolTip(QString::fromLatin1(HelpTag));
    list->setColumnCount(3);
    list->setHorizontalHeaderLabels(
        {QStringLiteral("Value"), QStringLiteral("English"), QStringLiteral("...")});
    list->verticalHeader()->hide();
    // List rows: one line of text each, not the taller rows of a spreadsheet.
    list->verticalHeader()->setDefaultSectionSize(list->fontMetrics().height() + 6);
    list->setShowGrid(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The table's own triggers are off because cells are opened through StartEditing(), which
    // tells the delegate which cell it is.
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A row number in the list is used directly as an index into mTable.Rows, so sorting the list
    // would attach translations to the wrong keys.
    list->setSortingEnabled(false);
    // Without tracking, moves would be reported only while a button is held, and the pointer's
    // shape could not follow the cell under it.
    list->setMouseTracking(true);
    list->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    auto* delegate = new TranslationDelegate(list);
    delegate->Background = [this](int row) -> QColor {
        switch (mTable.Shading(row, mFileOpened)) {
        case TranslationTable::Shade::Section:
            return kSectionColor;
        case TranslationTable::Shade::SameAsEnglish:
            return kSameAsEnglishColor;
        case TranslationTable::Shade::Missing:
            return kMissingColor;
        case TranslationTable::Shade::Plain:
            break;
        }
        return QColor();
    };
    delegate->KeyDown = [this](int row, int column, int key) {
        return Listbox1_CellKeyDown(row, column, key);
    };
    list->setItemDelegate(delegate);
    // The cell is copied and cleared before the checks run, because they can show messages. A
    // further close during that time finds row -1 and does nothing.
    list->EditorClosed = [this, delegate](QWidget*) {
        const int row = delegate->EditingRow;
        const int column = delegate->EditingColumn;
        delegate->EditingRow = -1;
        delegate->EditingColumn = -1;
        if (row >= 0)
            Listbox1_CellLostFocus(row, column);
    };
    list->Pressed = [this](const QPoint& p) { Listbox1_MouseDown(p); };
    list->Moved = [this](const QPoint& p) { Listbox1_MouseMove(p); };
    connect(list, &QTableWidget::cellClicked, this,
            [this](int row, int column) { Listbox1_CellClick(row, column); });
    connect(list, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        // Skips changes made while the program fills the list, changes in the other two columns,
        // and rows the table does not have.
        if (mFilling || item->column() != kTranslationColumn || item->row() >= mTable.Rows.size())
            return;
        TranslationRow& row = mTable.Rows[item->row()];
        // Any typed change counts, however it came (keys, a paste, an input method).
        if (row.Translation != item->text())
            mTextHasChanged = true;
        row.Translation = item->text();
    });
    mList = list;

    mLabel = new QLabel(QStringLiteral("Language (in your own language)"), this);
    mLabel->setObjectName(QStringLiteral("StaticText1"));

    mLangField = new QLineEdit(this);
    mLangField->setObjectName(QStringLiteral("LangEditField"));
    connect(mLangField, &QLineEdit::textChanged, this, [this] { LangEditField_TextChange(); });

    mSaveButton = new QPushButton(QStringLiteral("Save"), this);
    mSaveButton->setObjectName(QStringLiteral("SaveLangPushButton"));
    connect(mSaveButton, &QPushButton::clicked, this, [this] { SaveLangPushButton_Action(); });

    mOpenButton = new QPushButton(QStringLiteral("Open"), this);
    mOpenButton->setObjectName(QStringLiteral("OpenLangPushButton"));
    connect(mOpenButton, &QPushButton::clicked, this, [this] { OpenLangPushButton_Action(); });

    mCheckBox = new QCheckBox(QStringLiteral("Fill in whitespace"), this);
    mCheckBox->setObjectName(QStringLiteral("CheckBox1"));
    // Though hidden, the check box still takes part in LayoutControls(), where its top edge helps
    // to limit the height of the list.
    mCheckBox->hide();

    setTabOrder(mList, mLangField);
    setTabOrder(mLangField, mSaveButton);
    setTabOrder(mSaveButton, mOpenButton);

    // Listbox1_Open() splits the list's width into columns and SaveLangPushButton_Open() keeps the
    // button's right edge, so both need the geometry set here.
    LayoutControls();
    Listbox1_Open();
    SaveLangPushButton_Open();
    OpenLangPushButton_Open();
    // A larger system font widens the window for the row of the language's name and buttons.
    const int row = mLabel->sizeHint().width() + mOpenButton->sizeHint().width() +
                    std::max(96, mLangField->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 8) + 60;
    // With label, field and button at their smallest the sum is 214 + 96 + 80 + 60 = 450, which
    // fits the 540 of Layout(). The 60 covers two margins of 20, the gap of 2 before the field and
    // 18 between field and button.
    if (row > width())
        resize(row, height());
}

// Runs once while the controls are created and again on every resize, so it works from the current
// window size alone and may be repeated freely.
void Translate_Window::LayoutControls()
{
    const int w = width();
    const int h = height();
    // The list grows with the window; the buttons keep their distance from the edges they
    // are attached to.
    // Each control is as large as its text needs, never smaller than drawn for the usual font.
    const QSize label = mLabel->sizeHint().expandedTo(QSize(214, 20));
    const QSize open = mOpenButton->sizeHint().expandedTo(QSize(80, 22));
    const int fieldHeight = std::max(22, mLangField->sizeHint().height());
    const int fieldWidth = std::max(96, mLangField->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 8);
    const int rowHeight = std::max({label.height(), open.height(), fieldHeight});
    mLabel->setGeometry(20, 13, label.width(), label.height());
    mLangField->setGeometry(20 + label.width() + 2, 12, fieldWidth, fieldHeight);
    mOpenButton->setGeometry(w - 20 - open.width(), 12, open.width(), open.height());
    // mSaveWidth is 80 until SaveLangPushButton_Open() has fitted the button to its translated
    // text; from then on that width is the minimum.
    const QSize save = mSaveButton->sizeHint().expandedTo(QSize(mSaveWidth, 22));
    const QSize check = mCheckBox->sizeHint().expandedTo(QSize(135, 20));
    mSaveButton->setGeometry(w - 20 - save.width(), h - 20 - save.height(), save.width(), save.height());
    mCheckBox->setGeometry(20, h - 14 - check.height(), check.width(), check.height());
    const int listTop = 12 + rowHeight + 11;
    const int listBottom = std::min(mSaveButton->y(), mCheckBox->y()) - 12;
    // At 540 x 343 with the smallest controls the list runs from 12 + 22 + 11 = 45 down to 301 -
    // 12 = 289, so it is 244 high. At the minimum height of 64 the bottom would be 10, above the
    // top, and the height is held at 0.
    mList->setGeometry(20, listTop, std::max(0, w - 40), std::max(0, listBottom - listTop));
}

void Translate_Window::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayoutControls();
}

// Builds the rows once from the English texts. Every row gets an item in all three columns, which
// Listbox1_CellLostFocus() relies on when it reads the English cell without a check.
void Translate_Window::Listbox1_Open()
{
    mList->horizontalHeader()->setSectionResizeMode(kKeyColumn, QHeaderView::Fixed);
    mList->horizontalHeader()->setSectionsClickable(false);
    mList->setColumnWidth(kKeyColumn, 0);
    // The frame takes its width on both sides: a list 500 wide with a frame of 1 leaves 498, so
    // each column gets 249.
    const int half = (mList->width() - 2 * mList->frameWidth()) / 2;
    mList->setColumnWidth(kEnglishColumn, half);
    mList->setColumnWidth(kTranslationColumn, half);

    mTable.Fill(x_en::en());
    mFilling = true;
    mList->setRowCount(int(mTable.Rows.size()));
    for (int row = 0; row < mTable.Rows.size(); ++row) {
        const TranslationRow& r = mTable.Rows.at(row);
        const bool section = mTable.IsSection(row);
        mList->setItem(row, kKeyColumn, makeItem(r.Key, false, section));
        mList->setItem(row, kEnglishColumn, makeItem(r.English, false, section));
        // Section rows get a translation cell that cannot be edited, so they stay headings even if
        // an editor is requested for them.
        mList->setItem(row, kTranslationColumn, makeItem(QString(), !section, section));
    }
    mFilling = false;
    mList->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

// The reverse of the itemChanged handler: table to list. setText() raises itemChanged, and without
// mFilling a freshly opened file would count as unsaved typing.
void Translate_Window::ShowTranslations()
{
    mFilling = true;
    for (int row = 0; row < mTable.Rows.size(); ++row) {
        if (QTableWidgetItem* item = mList->item(row, kTranslationColumn))
            item->setText(mTable.Rows.at(row).Translation);
    }
    mFilling = false;
    mList->viewport()->update();
}

// Returns true when the click was dealt with. That includes a click on a section's translation
// cell, which opens nothing; clicks in the other columns or outside the table's rows give false.
bool Translate_Window::Listbox1_CellClick(int row, int column)
{
    if (column != kTranslationColumn || row < 0 || row >= mTable.Rows.size())
        return false;
    if (mTable.IsSection(row))
        return true;
    StartEditing(row, column);
    return true;
}

void Translate_Window::StartEditing(int row, int column)
{
    QTableWidgetItem* item = mList->item(row, column);
    if (!item)
        return;
    // Must come before the delegate is told the new cell. Changing the current cell closes the old
    // editor, whose handler reads the old position and resets it to -1. Going from row 4 to row 5,
    // it checks row 4 and clears the position, and then 5 is stored; the other way round row 5
    // would be checked and then forgotten.
    mList->setCurrentCell(row, column);
    auto* delegate = delegateOf(mList);
    delegate->EditingRow = row;
    delegate->EditingColumn = column;
    mList->editItem(item);
}

// Returns true when the key is used up and must not reach the editor. Every key counts as a change
// here, and Tab moves on to the row given by NextKeyRow().
bool Translate_Window::Listbox1_CellKeyDown(int row, int column, int key)
{
    mTextHasChanged = true;
    if (key != Qt::Key_Tab)
        return false;
    // On the last row Tab is swallowed, so the editor stays open instead of the focus moving on.
    if (row == mList->rowCount() - 1)
        return true;
    const int next = mTable.NextKeyRow(row);
    // With no further row to go to, Tab is left to the delegate's usual handling.
    if (next < 0)
        return false;
    // Moving the current cell commits and closes the open editor, which runs its checks.
    StartEditing(next, column);
    return true;
}

// Runs after the editor's text has been committed, so the item and mTable already hold the new
// translation whatever the checks say. An empty cell counts as not yet translated and is not
// checked.
void Translate_Window::Listbox1_CellLostFocus(int row, int column)
{
    if (row < 0 || row >= mTable.Rows.size() || column != kTranslationColumn || mTable.IsSection(row))
        return;
    const QTableWidgetItem* item = mList->item(row, column);
    const QString translation = item ? item->text() : QString();
    if (translation.isEmpty())
        return;
    const QString english = mList->item(row, kEnglishColumn)->text();
    // Each message is a request of its own, so a translation with two findings shows two messages
    // in turn.
    for (const QString& message : TranslationTable::Check(english, translation)) {
        MessageRequest request;
        request.message = message;
        request.parent = this;
        Host::instance().message(request);
    }
}

// The pressed cell's full text becomes the help tag, which makes texts wider than their column
// readable. A press beside the cells leaves the tag as it was.
void Translate_Window::Listbox1_MouseDown(const QPoint& position)
{
    if (const QTableWidgetItem* item = mList->itemAt(position))
        mList->setToolTip(item->text());
}

void Translate_Window::Listbox1_MouseMove(const QPoint& position)
{
    // A text containing a tab serves as help tag only until the pointer next moves, then the
    // general hint takes its place.
    if (mList->toolTip().contains(QLatin1Char('\t')))
        mList->setToolTip(QString::fromLatin1(HelpTagAfterTab));
    const QTableWidgetItem* item = mList->itemAt(position);
    const bool translationCell =
        item && item->column() == kTranslationColumn && !mTable.IsSection(item->row());
    mList->viewport()->setCursor(translationCell ? Qt::IBeamCursor : Qt::ArrowCursor);
}

// The name typed becomes the heading of the translation column. A name of blanks alone shows the
// dots, as at the start.
void Translate_Window::LangEditField_TextChange()
{
    const QString name = mLangField->text();
    mList->horizontalHeaderItem(kTranslationColumn)
        ->setText(name.trimmed().isEmpty() ? QStringLiteral("...") : name);
}

void Translate_Window::SaveLangPushButton_Open()
{
    mSaveButton->setText(Language::Lng(QStringLiteral("Save")));
    // The right edge is noted before the width changes, so the button grows to the left. With the
    // edge at 520, a button that becomes 100 wide moves to x = 420.
    const int right = mSaveButton->x() + mSaveButton->width();
    Module1::fixWidth(*mSaveButton, 0, 80, true);
    mSaveWidth = mSaveButton->width();
    mSaveButton->move(right - mSaveWidth, mSaveButton->y());
}

void Translate_Window::OpenLangPushButton_Open()
{
    mOpenButton->setText(Language::Lng(QStringLiteral("Open")));
}

QString Translate_Window::FileFilter() const
{
    return FileTypes1::DialogFilter({&FileTypes1::Lng()});
}

// The language name serves both as the proposed file name and as the name passed to the table's
// Save(), so a blank one is refused before any dialog opens.
void Translate_Window::SaveLangPushButton_Action()
{
    const QString name = mLangField->text();
    if (name.trimmed().isEmpty()) {
        Host::instance().alert(QStringLiteral("Please enter a language name"));
        mLangField->setFocus();
        return;
    }
    FileRequest request;
    request.fileName = name;
    // Where the program looks for languages first.
    request.folder = Folders::application();
    request.filter = FileFilter();
    request.parent = this;
    QString path = Host::instance().saveFile(request);
    // An empty path means that no file was chosen, and nothing changes.
    if (path.isEmpty())
        return;
    // A language file is only found again by its extension.
    if (QFileInfo(path).suffix().isEmpty()) {
        // The dialog was answered for the name without the extension, so the final name needs its
        // own question: "Dansk" becomes "Dansk.lng", which may already exist. A name with some
        // other extension is kept as typed.
        path += QStringLiteral(".lng");
        if (QFileInfo::exists(path)) {
            MessageRequest ask;
            ask.message = QStringLiteral("\"%1\" already exists.").arg(QFileInfo(path).fileName());
            ask.explanation = QStringLiteral("Do you want to replace it?");
            ask.actionButton = Language::Lng(QStringLiteral("Yes"));
            ask.cancelButton = Language::Lng(QStringLiteral("No"));
            ask.parent = this;
            if (Host::instance().message(ask) != MessageAnswer::Action)
                return;
        }
    }
    QString error;
    if (!mTable.Save(path, name, Module1::RC, &error)) {
        // The translations stay unsaved, so nothing is marked as saved either.
        Host::instance().alert(QStringLiteral("The language file could not be saved."), error);
        return;
    }
    // Reached only after a successful save. mFileOpened is an input of the shading, hence the
    // repaint that follows.
    mFileOpened = true;
    mTextHasChanged = false;
    mList->viewport()->update();
    // The new language is offered at once wherever languages are chosen.
    Language::RefreshAvailableLang();
}

void Translate_Window::OpenLangPushButton_Action()
{
    // Opening replaces every translation; work not yet saved is only replaced on request.
    if (mTextHasChanged) {
        MessageRequest ask;
        ask.message = QStringLiteral("You have changed some values without saving them.");
        ask.explanation =
            QStringLiteral("Do you want to replace them with the translations of a language file?");
        ask.actionButton = Language::Lng(QStringLiteral("Yes"));
        ask.cancelButton = Language::Lng(QStringLiteral("No"));
        ask.parent = this;
        // Anything but the action button, closing the message included, keeps the current work.
        if (Host::instance().message(ask) != MessageAnswer::Action)
            return;
    }
    FileRequest request;
    request.title = Language::Lng(QStringLiteral("SelectALanguageFile"));
    request.folder = QCoreApplication::applicationDirPath();
    request.filter = FileFilter();
    request.parent = this;
    const QString path = Host::instance().openFile(request);
    if (path.isEmpty())
        return;
    setCursor(Qt::WaitCursor);
    // The file is read whole before anything is replaced, so a file that cannot be read
    // leaves the translations as they were.
    TranslationTable::OpenedFile file;
    QString error;
    const bool read = TranslationTable::Read(path, file, &error);
    if (read) {
        // The table must be updated before ShowTranslations(), which copies from it. The name is
        // optional: a file without one leaves the field alone, while setting it also renames the
        // column through the field's textChanged signal.
        mTable.Apply(file);
        if (file.LanguageName)
            mLangField->setText(*file.LanguageName);
        ShowTranslations();
        mFileOpened = true;
    }
    // The normal pointer is restored before a failure is reported, so the message does not appear
    // under a wait cursor.
    unsetCursor();
    if (!read)
        Host::instance().alert(QStringLiteral("The language file could not be read."), error);
}

// True means that the window stays open. Without changes there is no question, and any answer
// other than the action button counts as staying.
bool Translate_Window::Event_CancelClose()
{
    if (!mTextHasChanged)
        return false;
    MessageRequest ask;
    ask.message = QStringLiteral("You have changed some values without saving them.") + Module1::RC +
                  Module1::RC + QStringLiteral("Do you really want to close the window?");
    ask.actionButton = Language::Lng(QStringLiteral("Yes"));
    ask.cancelButton = Language::Lng(QStringLiteral("No"));
    ask.parent = this;
    return Host::instance().message(ask) != MessageAnswer::Action;
}

void Translate_Window::keyPressEvent(QKeyEvent* event)
{
    // Escape closes the window as its close box does (a cell being edited takes it first).
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // close() leads to closeEvent(), so Escape asks the same question about unsaved changes.
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Ignoring the event keeps the window and its translations. Once it is accepted, a window made by
// ShowWindow() is deleted through WA_DeleteOnClose, and with it everything not saved.
void Translate_Window::closeEvent(QCloseEvent* event)
{
    if (Event_CancelClose()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}
