/*
 * Measures the contrast of the label texts in the contact and about windows and requires at least
 * 4.5 under a light and a dark palette. Colours come from the labels' palettes, so nothing has to
 * be shown.
 */
#include "AboutWindowFixture.h"

#include "app/About_Window.h"
#include "app/ContactWindow.h"
#include "skin/IconsModule.h"
#include "support/DarkPalette.h"

#include <QLabel>

#include <optional>

namespace {

class DarkPaletteFixture : public AboutWindowFixture
{
protected:
    // The label's text against the background it is drawn on: its own when it fills it, else
    // its window's.
    static double labelContrast(const QLabel& label)
    {
        const QWidget& ground =
            label.autoFillBackground() ? static_cast<const QWidget&>(label) : *label.window();
        return contrastRatio(label.palette().color(QPalette::WindowText),
                             ground.palette().color(QPalette::Window));
    }
};

} // namespace

TEST_F(DarkPaletteFixture, ContactAndAboutTextsAreReadableUnderLightAndDarkPalettes)
{
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark palette" : "light palette");
        // Declared before the windows, so the dark palette is in force when they are built and is
        // still there when they are destroyed. Leaving the round ends it.
        std::optional<ScopedDarkPalette> palette;
        if (dark)
            palette.emplace();
        ContactWindow contact;
        EXPECT_GE(labelContrast(*contact.StaticText1()), 4.5);
        auto* about = new About_Window();
        for (const QLabel* label : {about->StaticText1(), about->StaticText4(), about->StaticText5()})
            EXPECT_GE(labelContrast(*label), 4.5) << label->objectName().toStdString();
        delete about;
    }
}
