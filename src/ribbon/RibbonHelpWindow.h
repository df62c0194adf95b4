#pragma once

#include "platform/Picture.h"

#include <QString>
#include <QWidget>

#include <memory>

class CommandBand;
class QTimer;
class RibbonMenu;
class RibbonSection;

// The ribbon's borderless pop-up window. A tooltip is a window of its own that never takes the
// focus and closes itself 5 seconds after it was shown; one shared window, created on first
// use, shows the application menu and collapsed sections.
class RibbonHelpWindow : public QWidget
{
public:
    RibbonHelpWindow();
    ~RibbonHelpWindow() override;

    // The window shared by the application menu and collapsed sections, created on first use.
    static RibbonHelpWindow* Shared();
    // The shared window when it exists, without creating it.
    static RibbonHelpWindow* ExistingShared();

    // Shows a help text 260 pixels wide with its top-left corner at the screen point (x, y),
    // moved left to stay inside the screen: the title in bold, the text wrapped below it,
    // beside the picture when there is one.
    void ShowTooltip(int x, int y, const QString& title, const QString& text, const Picture& picture);
    // Shows the application menu below the band's top-left corner (x, y on the screen).
    void ShowMenu(int x, int y, CommandBand* band, const std::shared_ptr<RibbonMenu>& menu);
    // Shows a collapsed section expanded with its top-left corner at (x, y) on the screen.
    void ShowSection(int x, int y, CommandBand* band, const std::shared_ptr<RibbonSection>& section);
    void CloseWindow();

    bool TooltipMode() const { return mTooltipMode; }
    QString Title() const { return mTitle; }
    QString Text() const { return mText; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int textTop() const;

    QTimer* mTimer;
    bool mTooltipMode = false;
    QString mTitle;
    QString mText;
    Picture mPicture;
};
