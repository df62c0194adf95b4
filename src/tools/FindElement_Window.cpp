/*
 * Lets the user type a rectangle as four numbers and passes it to the main window's element
 * search. Shared builds the dialog on first use and brings the same one back afterwards, until
 * closing clears the shared pointer. The constructor lays out the controls with fixed captions,
 * replaces some of them with translations, then scales everything to the system font. Each button
 * press reads the fields afresh, so no search state is kept here.
 */
#include "tools/FindElement_Window.h"

#include "canvas/PanView.h"
#include "language/Language.h"
#include "main_window/MainWindow.h"
#include "platform/FontFit.h"
#include "platform/Strings.h"
#include "platform/WindowFrame.h"
#include "skin/Module1.h"
#include "tools/ToolWindowPlace.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Becomes null by itself when the dialog is destroyed, for instance together with its parent main
// window, so Shared and Existing do not return a dangling pointer.
QPointer<FindElement_Window> sSharedFindElement;

QLabel* label(QWidget* parent, const QString& text, int left, int top, int width)
{
    auto* result = new QLabel(text, parent);
    result->setGeometry(left, top, width, 20);
    result->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return result;
}

QLineEdit* field(QWidget* parent, int left, int top)
{
    auto* result = new QLineEdit(parent);
    result->setGeometry(left, top, 80, 22);
    result->setAlignment(Qt::AlignLeft);
    return result;
}

} // namespace

FindElement_Window* FindElement_Window::Shared(MainWindow& owner)
{
    if (!sSharedFindElement) {
        sSharedFindElement = new FindElement_Window(owner);
        // Done for a new dialog only; later calls skip this placing.
        ToolWindowPlace::overArea(*sSharedFindElement, owner.Skin_Canvas());
    }
    // The window takes the keyboard, as a dialog opened by a command does (no window manager
    // gives it otherwise): Escape then closes it at once.
    WindowFrame::bringBack(*sSharedFindElement);
    return sSharedFindElement;
}

FindElement_Window* FindElement_Window::Existing()
{
    return sSharedFindElement;
}

FindElement_Window::FindElement_Window(MainWindow& owner)
    : QWidget(&owner, WindowFrame::dialogFlags()), mOwner(&owner)
{
    setAttribute(Qt::WA_DeleteOnClose);
    // Positions are absolute: the right column ends at 264 + 80 = 344 and the button at 80 + 22 =
    // 102, which leaves a margin of 20 pixels on both sides.
    setFixedSize(364, 122);
    setWindowTitle(QStringLiteral("Find Element"));
    mLabelX = label(this, QStringLiteral("X :"), 20, 14, 22);
    mTextX = field(this, 86, 12);
    mLabelY = label(this, QStringLiteral("Y :"), 198, 14, 22);
    mTextY = field(this, 264, 12);
    mLabelW = label(this, QStringLiteral("Width :"), 20, 48, 54);
    mTextW = field(this, 86, 46);
    mLabelH = label(this, QStringLiteral("Height :"), 198, 48, 54);
    mTextH = field(this, 264, 46);
    mButton = new QPushButton(QStringLiteral("&Find"), this);
    mButton->setGeometry(264, 80, 80, 22);
    mButton->setAutoDefault(false);
    mButton->setDefault(false);
    QObject::connect(mButton, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
    setTabOrder(mTextX, mTextY);
    setTabOrder(mTextY, mTextW);
    setTabOrder(mTextW, mTextH);
    setTabOrder(mTextH, mButton);

    TextSelectionColor2_Open();
    TextSelectionColor11_Open();
    PushButton1_Open();
    Event_Open();
    // Once the captions are translated.
    FontFit::scaleWithSystemFont(*this);
}

void FindElement_Window::TextSelectionColor2_Open()
{
    mLabelW->setText(Language::Lng(QStringLiteral("Width")) + QLatin1Char(':'));
}

void FindElement_Window::TextSelectionColor11_Open()
{
    mLabelH->setText(Language::Lng(QStringLiteral("Height")) + QLatin1Char(':'));
}

void FindElement_Window::PushButton1_Open()
{
    mButton->setText(Language::Lng(QStringLiteral("Find")));
}

void FindElement_Window::Event_Open()
{
    setWindowTitle(Language::Lng(QStringLiteral("Find Element")));
}

void FindElement_Window::Show(int x, int y, int w, int h)
{
    mTextX->setText(QString::number(x));
    mTextY->setText(QString::number(y));
    mTextW->setText(QString::number(w));
    mTextH->setText(QString::number(h));
}

int FindElement_Window::FieldValue(const QString& text)
{
    // Held to the 32-bit range: a typed "1e20" must not overflow the conversion.
    return Strings::ToInt(Module1::MathsVal(text));
}

void FindElement_Window::PushButton1_Action()
{
    // The pointer turns null once the main window is destroyed.
    if (!mOwner)
        return;
    // Unchanged fields send the same four numbers on every press, so stepping to the next element
    // is up to the main window.
    const int x = FieldValue(mTextX->text());
    const int y = FieldValue(mTextY->text());
    const int w = FieldValue(mTextW->text());
    const int h = FieldValue(mTextH->text());
    mOwner->FindElement(x, y, w, h, false);
}

void FindElement_Window::keyPressEvent(QKeyEvent* event)
{
    // Only a plain Escape closes; with a modifier held, the key goes to the base class.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void FindElement_Window::closeEvent(QCloseEvent* event)
{
    // Accepting lets the close proceed to the deletion set by WA_DeleteOnClose. Qt defers that
    // deletion, so the members can still be used here.
    event->accept();
    // The next use builds a new dialog, even before this one is deleted.
    if (sSharedFindElement == this)
        sSharedFindElement = nullptr;
}
