#pragma once

#include <QDialog>
#include <QImage>
#include <QPointer>
#include <QStringList>

class MarkupCaption;
class QLabel;
class QTimer;

// The program's information window: the title with the logo, the version with the DJ
// application the skins are made for, slowly scrolling credits that stop under the pointer,
// the translator of the current language, two links for writing to the author and the
// copyright notice. There is at most one; closing it discards it.
class About_Window : public QDialog
{
public:
    explicit About_Window(QWidget* parent = nullptr);
    ~About_Window() override;

    // What the "About" menu option does: builds the window with the parent and shows it, or
    // only brings the open one to the front.
    static About_Window* ShowWindow(QWidget* parent);
    // The open window, if any.
    static About_Window* Instance() { return sInstance; }

    // The credit entries: a name, a tab and the contribution.
    QStringList Thanks;
    // Every frame of the credits is composed here, then copied onto the canvas.
    QImage ThanksPicture;
    // Baseline, in canvas pixels, of the first credit entry; entry i sits Spacing x i lower.
    int offset = 0;

    // The credits' line spacing at the usual font; a larger system font spaces them by its
    // own line height (Spacing), and the box shows five entries whatever the spacing (fewer on a
    // screen too low for the window).
    static constexpr int EntrySpacing = 15;
    int Spacing = EntrySpacing;

    MarkupCaption* StaticText2() const { return mStaticText2; }
    QLabel* Version_Text() const { return mVersionText; }
    MarkupCaption* StaticText3() const { return mStaticText3; }
    QTimer* Timer1() const { return mTimer1; }
    QLabel* StaticText1() const { return mStaticText1; }
    MarkupCaption* MarkupCaption1() const { return mMarkupCaption1; }
    QWidget* ThanksCanvas() const { return mThanksCanvas; }
    QLabel* StaticText5() const { return mStaticText5; }
    QLabel* StaticText4() const { return mStaticText4; }

    void Timer1_Action();
    void RefreshThanks();
    void StaticText2_MouseEnter();
    void StaticText2_MouseExit();
    void StaticText3_MouseEnter();
    void StaticText3_MouseExit();
    void ThanksCanvas_MouseEnter();
    void ThanksCanvas_MouseExit();

    // Text from a language file shown inside markup: its "[" can no longer open a tag, so a
    // translation cannot add links or styles.
    static QString MarkupEscape(const QString& text);
    // The two link addresses for a target DJ application (private message, forum topic).
    static QString PrivateMessageAddress(const QString& softwareVersion);
    static QString ForumTopicAddress(const QString& softwareVersion);

private:
    void Layout();
    void CreateControls();
    void StaticText2_Open();
    // Places the texts one below the other at the heights the window's font needs, and the
    // window's height below them: at the usual font the window's design places.
    void placeTexts();
    void Version_Text_Open();
    void StaticText3_Open();
    void StaticText1_Open();
    void MarkupCaption1_Open();
    void StaticText5_Open();
    void Event_Open();
    void changeEvent(QEvent* event) override;

    MarkupCaption* mStaticText2 = nullptr;
    QLabel* mVersionText = nullptr;
    MarkupCaption* mStaticText3 = nullptr;
    QTimer* mTimer1 = nullptr;
    QLabel* mStaticText1 = nullptr;
    MarkupCaption* mMarkupCaption1 = nullptr;
    QWidget* mThanksCanvas = nullptr;
    QLabel* mStaticText5 = nullptr;
    QLabel* mStaticText4 = nullptr;

    static QPointer<About_Window> sInstance;
};
