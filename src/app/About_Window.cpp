#include "app/About_Window.h"

#include "app/App.h"
#include "controls/MarkupCaption.h"
#include "language/Language.h"
#include "platform/BuildVersion.h"
#include "platform/FontFit.h"
#include "platform/Host.h"
#include "platform/Strings.h"
#include "platform/WindowFrame.h"
#include "settings/INI_Read_Write.h"
#include "skin/IconsModule.h"
#include "skin/Module1.h"

#include <QEnterEvent>
#include <QEvent>
#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int kCanvasWidth = 271;
constexpr int kCanvasHeight = 74;
// The column every text of the window stands in.
constexpr int kLeft = 20;
constexpr int kColumnWidth = 271;
// The row a one-line text takes at the usual font.
constexpr int kRowHeight = 20;
// The credits box shows this many entries.
constexpr int kShownEntries = 5;

const QColor kShadowColor(0xA0, 0xA0, 0xA0);

// Links take the palette's link colour, so that a dark palette keeps them readable.
QColor linkColour(const QWidget& widget)
{
    return widget.palette().color(QPalette::Link);
}

// The credits canvas draws nothing of its own: it keeps the last frame copied onto it, so an
// uncovered window shows it again while scrolling is paused.
class ThanksCanvasWidget : public QWidget
{
public:
    explicit ThanksCanvasWidget(QWidget* parent) : QWidget(parent) {}

    std::function<void()> MouseEnter;
    std::function<void()> MouseExit;

    void DrawPicture(const QImage& frame)
    {
        mFrame = frame;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (mFrame.isNull())
            return;
        QPainter painter(this);
        painter.drawImage(0, 0, mFrame);
    }
    void enterEvent(QEnterEvent*) override
    {
        if (MouseEnter)
            MouseEnter();
    }
    void leaveEvent(QEvent*) override
    {
        if (MouseExit)
            MouseExit();
    }

private:
    QImage mFrame;
};

QLabel* makeLabel(QWidget* parent, const char* name, const QRect& geometry, bool wrap)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setWordWrap(wrap);
    // Texts from settings and language files are shown as they are, never as markup.
    label->setTextFormat(Qt::PlainText);
    // The text takes the window's palette, like the background behind it.
    return label;
}

MarkupCaption* makeLink(QWidget* parent, const char* name, const QRect& geometry, int align, const char* tip)
{
    auto* caption = new MarkupCaption(parent);
    caption->setObjectName(QString::fromLatin1(name));
    caption->setGeometry(geometry);
    caption->setTextAlign(align);
    caption->setVAlign(0);
    caption->setTextColor(linkColour(*parent));
    caption->ShadowColor = kShadowColor;
    caption->Border = false;
    caption->Multiline = false;
    caption->setMargins(QStringLiteral("0"));
    caption->VerticalBackground = true;
    caption->setToolTip(QString::fromUtf8(tip));
    return caption;
}

// Swaps the first occurrence of one underline tag for the other, letter case ignored.
void swapTag(MarkupCaption& caption, const QString& from, const QString& to)
{
    QString text = caption.Text();
    const qsizetype at = text.indexOf(from, 0, Qt::CaseInsensitive);
    if (at < 0)
        return;
    text.replace(at, from.size(), to);
    caption.setText(text);
}

bool targetsPcdj(const QString& softwareVersion)
{
    return Strings::EqualsCI(softwareVersion, QStringLiteral("PCDJ VJ"));
}

} // namespace

QPointer<About_Window> About_Window::sInstance;

About_Window::About_Window(QWidget* parent) : QDialog(parent)
{
    Layout();
    CreateControls();
    Event_Open();
}

About_Window::~About_Window() = default;

About_Window* About_Window::ShowWindow(QWidget* parent)
{
    if (sInstance) {
        WindowFrame::bringBack(*sInstance);
        return sInstance;
    }
    sInstance = new About_Window(parent);
    sInstance->setAttribute(Qt::WA_DeleteOnClose);
    sInstance->show();
    // The window takes the keyboard, so Escape closes it (no window manager gives it otherwise).
    sInstance->raise();
    sInstance->activateWindow();
    return sInstance;
}

QString About_Window::MarkupEscape(const QString& text)
{
    // A zero-width space after each "[" leaves the text looking the same, while no tag name
    // can start with it.
    QString escaped = text;
    escaped.replace(QLatin1Char('['), QStringLiteral("[\u200B"));
    return escaped;
}

// The addresses hold no hyphen and no blank: the markup reader ends a word at either, which
// would cut the link tag in two.
QString About_Window::PrivateMessageAddress(const QString& softwareVersion)
{
    return targetsPcdj(softwareVersion)
               ? QStringLiteral("https://www.pcdj.com/forum/ucp.php?i=pm&mode=compose&u=quorim")
               : QStringLiteral("https://www.virtualdj.com/user/Quorim/message.html");
}

QString About_Window::ForumTopicAddress(const QString& softwareVersion)
{
    return targetsPcdj(softwareVersion)
               ? QStringLiteral("https://www.pcdj.com/forum/viewtopic.php?t=vexlortool")
               : QStringLiteral("https://www.virtualdj.com/forums/vexlortool.html");
}

void About_Window::Layout()
{
    setObjectName(QStringLiteral("About_Window"));
    setWindowTitle(QString());
    setModal(false);
    setWindowFlags(WindowFrame::dialogFlags());
    setFixedSize(311, 354);
    // The labels fill their background with the window's colour only when the window names
    // one, so the system's default is named explicitly.
    QPalette own = palette();
    own.setColor(QPalette::Window, own.color(QPalette::Window));
    setPalette(own);
}

void About_Window::CreateControls()
{
    mStaticText2 =
        makeLink(this, "StaticText2", QRect(199, 275, 92, 20), 2,
                 "You will need to be loggued into VDJ's forum and be a Professional Edition User.");
    mVersionText = makeLabel(this, "Version_Text", QRect(20, 116, 271, 20), true);
    mStaticText3 = makeLink(this, "StaticText3", QRect(20, 275, 144, 20), 0,
                            "You will need to be loggued into VDJ's forum.");

    mTimer1 = new QTimer(this);
    mTimer1->setObjectName(QStringLiteral("Timer1"));
    mTimer1->setInterval(50);
    connect(mTimer1, &QTimer::timeout, this, [this] { Timer1_Action(); });

    mStaticText1 = makeLabel(this, "StaticText1", QRect(20, 249, 271, 20), false);
    mStaticText1->setText(QStringLiteral("Translated by Quorim"));

    mMarkupCaption1 = new MarkupCaption(this);
    mMarkupCaption1->setObjectName(QStringLiteral("MarkupCaption1"));
    mMarkupCaption1->setGeometry(20, 14, 271, 90);
    mMarkupCaption1->Border = true;
    mMarkupCaption1->BorderColor = QColor(0xB5, 0xB5, 0xB5);
    mMarkupCaption1->setTextAlign(2);
    mMarkupCaption1->setVAlign(1);
    mMarkupCaption1->Multiline = true;
    mMarkupCaption1->setTextColor(Qt::black);
    mMarkupCaption1->ShadowColor = kShadowColor;
    mMarkupCaption1->VerticalBackground = true;

    auto* canvas = new ThanksCanvasWidget(this);
    canvas->setObjectName(QStringLiteral("ThanksCanvas"));
    canvas->setGeometry(20, 168, kCanvasWidth, kCanvasHeight);
    canvas->MouseEnter = [this] { ThanksCanvas_MouseEnter(); };
    canvas->MouseExit = [this] { ThanksCanvas_MouseExit(); };
    mThanksCanvas = canvas;

    mStaticText5 = makeLabel(this, "StaticText5", QRect(20, 143, 271, 20), false);
    mStaticText4 = makeLabel(this, "StaticText4", QRect(20, 314, 271, 20), false);
    mStaticText4->setText(QStringLiteral("Copyright \u00A9 Quorim. All rights reserved."));

    mStaticText2->Open = [this] { StaticText2_Open(); };
    mStaticText2->MouseEnter = [this] { StaticText2_MouseEnter(); };
    mStaticText2->MouseExit = [this] { StaticText2_MouseExit(); };
    mStaticText3->Open = [this] { StaticText3_Open(); };
    mStaticText3->MouseEnter = [this] { StaticText3_MouseEnter(); };
    mStaticText3->MouseExit = [this] { StaticText3_MouseExit(); };
    mMarkupCaption1->Open = [this] { MarkupCaption1_Open(); };

    // The controls open in the order they were built; the window opens after them.
    mStaticText2->Event_Open();
    Version_Text_Open();
    mStaticText3->Event_Open();
    StaticText1_Open();
    mMarkupCaption1->Event_Open();
    StaticText5_Open();
    placeTexts();

    // Running from creation; its first tick comes once the window has opened.
    mTimer1->start();
}

void About_Window::placeTexts()
{
    const QFontMetricsF metrics(font());
    const int line = int(std::ceil(metrics.height()));
    // A one-line text's row: 20 pixels at the usual font, six more than a line of a larger one.
    const int row = std::max(kRowHeight, line + 6);
    // A text's height wrapped to the column: a larger font wraps rather than cutting it.
    const auto wrappedHeight = [&](QLabel& label) {
        label.setWordWrap(true);
        return std::max(row, label.heightForWidth(label.width()));
    };

    // The column is as wide as the widest credit needs, its name and its contribution two
    // spaces apart: a larger font widens the window rather than drawing them over each other.
    int column = kColumnWidth;
    for (const QString& entry : std::as_const(Thanks)) {
        const QString name = entry.section(QLatin1Char('\t'), 0, 0);
        const QString contribution = entry.section(QLatin1Char('\t'), 1, 1);
        column = std::max(column, int(std::ceil(metrics.horizontalAdvance(name + QStringLiteral("  ")) +
                                                metrics.horizontalAdvance(contribution))));
    }
    mMarkupCaption1->resize(column, mMarkupCaption1->height());
    mVersionText->resize(column, mVersionText->height());
    Module1::fixHeight(*mVersionText);

    // The window's texts one below the other, the credits box showing this many entries, the
    // gaps between the texts as designed or, when tight, smaller.
    const auto lay = [&](int entries, bool tight) {
        const auto gap = [tight](int designed) { return tight ? std::min(designed, 6) : designed; };
        int y = 116;
        const int versionHeight = mVersionText->height();
        y += std::max(kRowHeight, versionHeight) + gap(7);

        mStaticText5->setWordWrap(true);
        mStaticText5->setGeometry(kLeft, y, column, row);
        mStaticText5->resize(column, wrappedHeight(*mStaticText5));
        y += mStaticText5->height() + gap(5);

        // Whole entries, each a line of the font apart (15 pixels at the usual font).
        const int canvasHeight = entries * Spacing - 1;
        mThanksCanvas->setGeometry(kLeft, y, column, canvasHeight);
        y += canvasHeight + gap(7);

        // The translator's line keeps its own width up to the column's, and wraps beyond it.
        const int translatorNeeds = int(std::ceil(metrics.horizontalAdvance(mStaticText1->text())));
        mStaticText1->setWordWrap(false);
        mStaticText1->setGeometry(kLeft, y, std::min(column, translatorNeeds), row);
        if (translatorNeeds > column)
            mStaticText1->resize(column, wrappedHeight(*mStaticText1));
        y += std::max(kRowHeight, mStaticText1->height()) + gap(6);

        // The two links side by side, the forum's on the left; one above the other when the
        // font makes them too wide for that, so neither is cut.
        const int forumWidth =
            int(std::ceil(metrics.horizontalAdvance(Language::Lng(QStringLiteral("WriteOnForumTopic"))))) + 4;
        const int messageWidth =
            int(std::ceil(metrics.horizontalAdvance(Language::Lng(QStringLiteral("SendPM"))))) + 4;
        const int forumPlace = std::max(144, forumWidth);
        const int messagePlace = std::max(92, messageWidth);
        if (forumPlace + messagePlace + 8 <= column) {
            mStaticText3->setGeometry(kLeft, y, forumPlace, row);
            mStaticText2->setGeometry(kLeft + column - messagePlace, y, messagePlace, row);
            y += row;
        } else {
            mStaticText3->setGeometry(kLeft, y, column, row);
            y += row + 2;
            mStaticText2->setGeometry(kLeft, y, column, row);
            y += row;
        }
        y += gap(19);

        mStaticText4->setGeometry(kLeft, y, column, row);
        mStaticText4->resize(column, wrappedHeight(*mStaticText4));
        y += mStaticText4->height() + gap(20);
        return y;
    };
    Spacing = std::max(int(EntrySpacing), line + 1);
    // On a screen too low for the whole window the gaps close up, then the credits box shows
    // fewer entries: the window stays on the screen's free area.
    const QSize room = FontFit::roomOnScreen(*this);
    const int highest = room.isValid() ? room.height() : std::numeric_limits<int>::max();
    // The designed height is the least one, where the screen has it.
    const int least = std::min(354, highest);
    int height = 0;
    bool fits = false;
    for (int entries = kShownEntries; entries >= 1 && !fits; --entries) {
        for (const bool tight : {false, true}) {
            height = std::max(least, lay(entries, tight));
            fits = height <= highest;
            if (fits)
                break;
        }
    }
    setFixedSize(column + 2 * kLeft, std::min(height, std::max(highest, 1)));

    // The credits' picture takes the box's new size; the list starts over.
    if (!ThanksPicture.isNull() && ThanksPicture.size() != mThanksCanvas->size()) {
        ThanksPicture = QImage(mThanksCanvas->width(), mThanksCanvas->height(), QImage::Format_ARGB32);
        offset = Spacing;
        RefreshThanks();
    }
}

void About_Window::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // A change of the system font while the window is open lays it out again.
    if (event->type() == QEvent::FontChange && mStaticText4) {
        Module1::fixHeight(*mVersionText);
        StaticText1_Open();
        placeTexts();
    }
}

void About_Window::StaticText2_Open()
{
    mStaticText2->StyledURL = true;
    mStaticText2->setText(QStringLiteral("[url=") + PrivateMessageAddress(INI_Read_Write::Software_Version) +
                          QStringLiteral("][/u][align=right][color=") + linkColour(*this).name() +
                          QStringLiteral("]") + MarkupEscape(Language::Lng(QStringLiteral("SendPM"))));
}

void About_Window::StaticText3_Open()
{
    mStaticText3->StyledURL = true;
    mStaticText3->setText(QStringLiteral("[url=") + ForumTopicAddress(INI_Read_Write::Software_Version) +
                          QStringLiteral("][/u][align=left][color=") + linkColour(*this).name() +
                          QStringLiteral("]") +
                          MarkupEscape(Language::Lng(QStringLiteral("WriteOnForumTopic"))));
}

void About_Window::StaticText2_MouseEnter()
{
    swapTag(*mStaticText2, QStringLiteral("[/u]"), QStringLiteral("[u]"));
}

void About_Window::StaticText2_MouseExit()
{
    swapTag(*mStaticText2, QStringLiteral("[u]"), QStringLiteral("[/u]"));
}

void About_Window::StaticText3_MouseEnter()
{
    swapTag(*mStaticText3, QStringLiteral("[/u]"), QStringLiteral("[u]"));
}

void About_Window::StaticText3_MouseExit()
{
    swapTag(*mStaticText3, QStringLiteral("[u]"), QStringLiteral("[/u]"));
}

void About_Window::Version_Text_Open()
{
    QString text = QStringLiteral("Version: ") + App::VersionNumber;
    if (!INI_Read_Write::Software_Version.isEmpty())
        text += QStringLiteral(" for ") + INI_Read_Write::Software_Version;
    mVersionText->setText(text);
    Module1::fixHeight(*mVersionText);
}

void About_Window::StaticText1_Open()
{
    mStaticText1->setText(Language::Lng(QStringLiteral("TranslatedBy")));
    Module1::fixWidth(*mStaticText1, 0, false);
    // The author's own credit belongs to the English and French texts only; a translation
    // that kept it would credit the wrong person.
    const QString& lang = INI_Read_Write::Lang;
    const bool authorsLanguage = Strings::EqualsCI(lang, QStringLiteral("EN")) ||
                                 Strings::EqualsCI(lang, QStringLiteral("English")) ||
                                 Strings::EqualsCI(lang, QStringLiteral("Fran\u00E7ais"));
    if (!authorsLanguage && mStaticText1->text().contains(QLatin1String("Quorim"), Qt::CaseInsensitive))
        mStaticText1->setText(QString());
}

void About_Window::MarkupCaption1_Open()
{
    const QImage icon = IconsModule::Ico(QStringLiteral("logo_about")).image();
    // A missing logo leaves the title without a picture, its text 10 pixels from the edge.
    mMarkupCaption1->Icon = icon;
    mMarkupCaption1->IconLeft = 5;
    mMarkupCaption1->IconTop = 5;
    mMarkupCaption1->RoundBorder = true;
    mMarkupCaption1->setMargins(QStringLiteral("5 5 5 ") + QString::number(icon.width() + 10));
    const BuildVersion version = BuildVersion::Current();
    mMarkupCaption1->setText(QStringLiteral("[align=center][b][Size=20][bevely=1]Vexlor") + Module1::RC +
                             QStringLiteral("[/size][color=#F0F0F0]Version ") +
                             QString::number(version.Major) + QLatin1Char('.') +
                             QString::number(version.Minor));
    // Setting the text takes the background colours its tags name, so the gradient is added
    // afterwards.
    mMarkupCaption1->BackColor.append(QColor(0xA4, 0xA4, 0xFF));
    mMarkupCaption1->BackColor.append(QColor(0x3C, 0x3C, 0xFF));
}

void About_Window::StaticText5_Open()
{
    mStaticText5->setText(Language::Lng(QStringLiteral("Special Thanks to:")));
}

void About_Window::Event_Open()
{
    Host::instance().beep();
    // The list starts in view, its first entry on the box's first line: the box is never empty.
    offset = Spacing;
    ThanksPicture = QImage(mThanksCanvas->width(), mThanksCanvas->height(), QImage::Format_ARGB32);
    ThanksPicture.fill(QColor(0xED, 0xED, 0xED));
    Thanks = {
        QStringLiteral("Quorim\tDevelopment"),           QStringLiteral("DJ Kestrel\tBeta testing"),
        QStringLiteral("Marlow\tSkin templates"),        QStringLiteral("Nadia V.\tGerman translation"),
        QStringLiteral("Tobias R.\tBeta testing"),       QStringLiteral("Ayla\tIcons"),
        QStringLiteral("Sven K.\tRemote skins"),         QStringLiteral("DJ Kestrel\tIdeas and feedback"),
        QStringLiteral("Elena M.\tSpanish translation"), QStringLiteral("Rico\tDocumentation"),
        QStringLiteral("The skinners' forum\tSupport"),
    };
    // The first frame is drawn now, not at the timer's first tick: a window that opens under
    // the pointer pauses the credits before they ever moved, and would show an empty box.
    placeTexts();
    RefreshThanks();
}

void About_Window::Timer1_Action()
{
    --offset;
    RefreshThanks();
}

void About_Window::RefreshThanks()
{
    if (ThanksPicture.isNull())
        return;
    {
        QPainter painter(&ThanksPicture);
        painter.setFont(font());
        painter.fillRect(ThanksPicture.rect(), QColor(0xED, 0xED, 0xED));
        painter.setPen(QColor(0, 0, 0));
        const QFontMetrics metrics = painter.fontMetrics();
        // The list runs round: a blank line after the last entry, then the first one again.
        const int period = Spacing * (int(Thanks.size()) + 1);
        for (int copy = 0; copy < 2; ++copy) {
            for (int i = 0; i < Thanks.size(); ++i) {
                const int baseline = offset + Spacing * i + copy * period;
                const QString name = Thanks.at(i).section(QLatin1Char('\t'), 0, 0);
                const QString contribution = Thanks.at(i).section(QLatin1Char('\t'), 1, 1);
                painter.drawText(0, baseline, name);
                painter.drawText(ThanksPicture.width() - metrics.horizontalAdvance(contribution), baseline,
                                 contribution);
            }
        }
    }
    static_cast<ThanksCanvasWidget*>(mThanksCanvas)->DrawPicture(ThanksPicture);
    // Once the list has moved up by a whole round, the next frame is the first one again.
    const int period = Spacing * (int(Thanks.size()) + 1);
    if (offset <= Spacing - period)
        offset += period;
}

void About_Window::ThanksCanvas_MouseEnter()
{
    mTimer1->stop();
}

void About_Window::ThanksCanvas_MouseExit()
{
    mTimer1->start();
}
