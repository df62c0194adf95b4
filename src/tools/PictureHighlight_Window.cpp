#include "tools/PictureHighlight_Window.h"

#include "canvas/PanView.h"
#include "controls/ElidedList.h"
#include "document/SkinDocument.h"
#include "editor/CodeEditField.h"
#include "editor/GapBuffer.h"
#include "language/Language.h"
#include "main_window/MainWindow.h"
#include "platform/CooperativeThread.h"
#include "platform/FontFit.h"
#include "platform/Strings.h"
#include "platform/WindowFrame.h"
#include "skin/Module1.h"
#include "tools/ToolWindowPlace.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace {

QPointer<PictureHighlight_Window> sSharedHighlight;

} // namespace

PictureHighlight_Window* PictureHighlight_Window::Shared(MainWindow& owner)
{
    if (!sSharedHighlight) {
        auto* palette = new PictureHighlight_Window(owner);
        if (!palette->Event_Open()) {
            delete palette;
            return nullptr;
        }
        sSharedHighlight = palette;
        // Over the picture it highlights, on the screen, rather than wherever the window system
        // puts a new window.
        ToolWindowPlace::overArea(*palette, owner.Skin_Canvas());
    }
    return sSharedHighlight;
}

PictureHighlight_Window* PictureHighlight_Window::Existing()
{
    return sSharedHighlight;
}

PictureHighlight_Window::PictureHighlight_Window(MainWindow& owner)
    : QWidget(&owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      mOwner(&owner)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(230, 283);
    // Wherever the window system puts it, the palette, frame and all, stays on the screen's free
    // area: moved there once its frame is known, and again when the frame changes.
    WindowFrame::whenFrameKnown(*this, [this] { FontFit::keepOnScreen(*this); });
    setWindowTitle(QString());

    mCheckBox1 = new QCheckBox(QStringLiteral("Highlight the Picture"), this);
    mCheckBox1->setGeometry(20, 14, 190, 20);
    mRadioButton1 = new QRadioButton(QStringLiteral("All Elements"), this);
    mRadioButton1->setGeometry(20, 48, 190, 20);
    mRadioButton2 = new QRadioButton(QStringLiteral("Elements not in a pannel"), this);
    mRadioButton2->setGeometry(20, 80, 190, 20);
    mRadioButton3 = new QRadioButton(QStringLiteral("Pannel :"), this);
    mRadioButton3->setGeometry(20, 111, 78, 20);
    mPannelPopupMenu = new ElidedList(this);
    mPannelPopupMenu->setGeometry(103, 110, 107, 20);
    mLabel1 = new QLabel(QStringLiteral("Tip: Click on the green highlights in the picture to select the "
                                        "corresponding XML code."),
                         this);
    mLabel1->setGeometry(20, 158, 190, 83);
    mLabel1->setWordWrap(true);
    mLabel1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    mLabel1->setTextInteractionFlags(Qt::NoTextInteraction);
    QPalette black = mLabel1->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    mLabel1->setPalette(black);
    // A tool window may get no close box from the window manager: the palette has its own.
    mCloseButton = new QPushButton(Language::Lng(QStringLiteral("Close")), this);
    mCloseButton->setGeometry(130, 249, 80, 22);
    mCloseButton->setAutoDefault(false);
    QObject::connect(mCloseButton, &QPushButton::clicked, this, [this] { close(); });
    CheckBox1_Open();
    RadioButton1_Open();
    RadioButton2_Open();
    Pannel_PopupMenu_Open();
    // Once the captions are translated.
    FontFit::scaleWithSystemFont(*this);

    QObject::connect(mCheckBox1, &QCheckBox::toggled, this, [this] { CheckBox1_Action(); });
    QObject::connect(mRadioButton1, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            RadioButton1_Action();
    });
    QObject::connect(mRadioButton2, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            RadioButton2_Action();
    });
    QObject::connect(mRadioButton3, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            RadioButton3_Action();
    });
    QObject::connect(mPannelPopupMenu, &QComboBox::currentIndexChanged, this,
                     [this] { Pannel_PopupMenu_Change(); });
    // A replaced text's panels are known once the document has read it, a second after the edit.
    QObject::connect(&owner.document(), &SkinDocument::scanned, this, [this] {
        if (!mRefillWhenScanned)
            return;
        mRefillWhenScanned = false;
        if (mTextDigest.isEmpty())
            mTextDigest = textDigest();
        Pannel_PopupMenu_Open();
    });
    mTextDigest = textDigest();
}

QString PictureHighlight_Window::textDigest() const
{
    if (!mOwner)
        return QString();
    GapBuffer* text = mOwner->Skin_EditField()->TextStorage();
    QStringView first;
    QStringView second;
    text->spans(0, text->Length(), first, second);
    return Strings::Md5Hex(first, second);
}

void PictureHighlight_Window::DocumentReplaced()
{
    startAfresh();
    // The new document's text comes into the editor after this notice: it is read with the list.
    mTextDigest.clear();
}

void PictureHighlight_Window::TextReplacedWhole()
{
    const QString digest = textDigest();
    if (digest == mTextDigest)
        return;
    startAfresh();
    mTextDigest = digest;
}

void PictureHighlight_Window::startAfresh()
{
    if (!mOwner)
        return;
    // Unticking restores the clean picture and takes the click targets away; a box already
    // unticked left the picture clean, and a pass still running is stopped either way.
    if (mCheckBox1->isChecked())
        mCheckBox1->setChecked(false);
    else
        restore();
    // No choice shows, as in a palette just opened; the option stays in force.
    for (QRadioButton* button : {mRadioButton1, mRadioButton2, mRadioButton3}) {
        const QSignalBlocker blocker(button);
        button->setAutoExclusive(false);
        button->setChecked(false);
        button->setAutoExclusive(true);
    }
    Pannel_PopupMenu_Open();
    mRefillWhenScanned = true;
}

void PictureHighlight_Window::CheckBox1_Open()
{
    mCheckBox1->setText(Language::Lng(QStringLiteral("Highlight the Picture")));
}

void PictureHighlight_Window::RadioButton1_Open()
{
    mRadioButton1->setText(Language::Lng(QStringLiteral("All Elements")));
}

void PictureHighlight_Window::RadioButton2_Open()
{
    mRadioButton2->setText(Language::Lng(QStringLiteral("Elements not in a pannel")));
}

void PictureHighlight_Window::Pannel_PopupMenu_Open()
{
    // Filling it is no choice of the user's.
    const QSignalBlocker blocker(mPannelPopupMenu);
    mPannelPopupMenu->clear();
    for (const QString& id : mOwner ? mOwner->document().Pannel : QStringList())
        mPannelPopupMenu->addItem(id);
    const bool enabled = mPannelPopupMenu->count() > 0;
    mPannelPopupMenu->setEnabled(enabled);
    mRadioButton3->setEnabled(enabled);
}

bool PictureHighlight_Window::Event_Open()
{
    if (!mOwner || mOwner->Skin_Canvas()->BackGround().isNull())
        return false;
    takeCopy();
    return true;
}

void PictureHighlight_Window::takeCopy()
{
    const PanView& canvas = *mOwner->Skin_Canvas();
    if (canvas.BackGround().isNull()) {
        TempPicture = Picture();
        return;
    }
    TempPicture = Picture(canvas.BackGround().image().convertToFormat(QImage::Format_ARGB32));
    mCopiedSerial = canvas.BackGroundSerial();
}

bool PictureHighlight_Window::keepCopyCurrent()
{
    const PanView& canvas = *mOwner->Skin_Canvas();
    const Picture& picture = canvas.BackGround();
    if (!TempPicture.isNull() && !picture.isNull() && canvas.BackGroundSerial() == mCopiedSerial &&
        picture.image().size() == TempPicture.image().size())
        return true;
    // The picture was opened, reloaded or cleared since the copy: the one shown now has not
    // been painted on, and the old copy belongs to no picture shown any more.
    takeCopy();
    return false;
}

void PictureHighlight_Window::restore()
{
    if (!mOwner)
        return;
    // A pass still painting would draw over the restored picture.
    mOwner->PictureHighLighter()->Kill();
    if (!keepCopyCurrent() || TempPicture.isNull())
        return;
    QPainter painter(&mOwner->Skin_Canvas()->BackGround().image());
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, TempPicture.image());
}

void PictureHighlight_Window::HighlightSkin()
{
    if (!mCheckBox1->isChecked() || !mOwner)
        return;
    restore();
    mTextDigest = textDigest();
    mOwner->PictureHighLighter()->Run();
}

void PictureHighlight_Window::CheckBox1_Action()
{
    if (!mOwner)
        return;
    if (mCheckBox1->isChecked()) {
        // The picture is clean whenever the box is unticked: only a new picture needs a copy.
        mOwner->PictureHighLighter()->Kill();
        keepCopyCurrent();
        mTextDigest = textDigest();
        mOwner->PictureHighLighter()->Run();
        return;
    }
    restore();
    PanView& canvas = *mOwner->Skin_Canvas();
    canvas.RemoveObject(-1);
    canvas.repaint();
}

void PictureHighlight_Window::RadioButton1_Action()
{
    Module1::HighlightOption.clear();
    HighlightSkin();
}

void PictureHighlight_Window::RadioButton2_Action()
{
    Module1::HighlightOption = QStringLiteral("nopannel");
    HighlightSkin();
}

void PictureHighlight_Window::setPanelOption()
{
    Module1::HighlightOption =
        QStringLiteral("pannel=\"") + mPannelPopupMenu->currentText() + QLatin1Char('"');
}

void PictureHighlight_Window::RadioButton3_Action()
{
    setPanelOption();
    HighlightSkin();
}

void PictureHighlight_Window::Pannel_PopupMenu_Change()
{
    setPanelOption();
    HighlightSkin();
}

void PictureHighlight_Window::Event_Close()
{
    // The click targets stay; only the pixels go back, and the canvas shows them at once.
    if (!TempPicture.isNull())
        restore();
    if (mOwner)
        mOwner->Skin_Canvas()->update();
}

void PictureHighlight_Window::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void PictureHighlight_Window::closeEvent(QCloseEvent* event)
{
    Event_Close();
    event->accept();
    // The next use builds a new palette, even before this one is deleted.
    if (sSharedHighlight == this)
        sSharedHighlight = nullptr;
}
