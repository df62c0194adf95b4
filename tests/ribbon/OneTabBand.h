#pragma once

#include "RibbonTestSupport.h"
#include "ribbon/CommandBand.h"
#include "ribbon/RibbonButton.h"
#include "ribbon/RibbonMenu.h"
#include "ribbon/RibbonSection.h"
#include "ribbon/RibbonTab.h"

#include <QWidget>

#include <functional>
#include <initializer_list>
#include <memory>

// A section of large captioned buttons with round blue icons, each button named by its caption.
inline std::shared_ptr<RibbonSection> captionedSection(const QString& name, const QString& caption,
                                                       std::initializer_list<const char*> buttons)
{
    auto section = std::make_shared<RibbonSection>(name, caption, 0, false, 0, Picture(), true, true,
                                                   QString(), Picture());
    for (const char* button : buttons)
        section->Buttons << std::make_shared<RibbonButton>(
            QString::fromLatin1(button), QString::fromLatin1(button), roundIcon(32, QColor(0x2060C0)),
            roundIcon(16, QColor(0x2060C0)), 0, false, false, true, true, QString(), Picture());
    return section;
}

// A band across the top of window with one tab, "Home", that holds the section given when the
// band opens; style 3, as the main window sets it. The caller opens it with Event_Open.
inline CommandBand* oneTabBand(QWidget& window, std::function<std::shared_ptr<RibbonSection>()> section)
{
    window.resize(700, 200);
    auto* band = new CommandBand();
    band->setParent(&window);
    band->setGeometry(0, 0, 700, 116);
    band->Open = [band, section = std::move(section)] {
        band->setValue(0);
        band->HideButtonLeft = 99999;
        band->Menu = std::make_shared<RibbonMenu>(Picture(), true, 660, -1, -1, 1, 17);
        auto tab = std::make_shared<RibbonTab>(QStringLiteral("Home"), QStringLiteral("&Home"), true,
                                               Picture(), QString());
        tab->Sections << section();
        band->Tabs << tab;
        band->SetStyle(3);
    };
    return band;
}
